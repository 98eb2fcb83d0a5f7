// The six shops of the development department. Each tab routine runs once per frame while its
// tab is current and always returns 0; each item panel runs for the good under the pointer with
// g_WorkIndex and g_ShopPrice set (the Main shop's also with g_DevelopmentCap), buys it on key 1
// where the shop sells for capital, describes it and draws the money panel. The unlock rules and
// prices are evaluated afresh in every frame from the campaign and stage records.
#pragma once

// ---- Arms shop: the 56 weapon types, good i = type i + 1 ----
int UpdateArmsShopTab();
int UpdateArmsShopItem();
bool ArmsGoodUnlocked(int good);
int ArmsGoodPrice(int good);

// ---- Parts shop: the 64 parts by id, each behind its stage's best score ----
int UpdatePartsShopTab();
int UpdatePartsShopItem();
bool PartsGoodUnlocked(int good);
int PartsGoodPrice(int good);

// ---- Main shop: development limits and maximum levels, for Points ----
int UpdateMainShopTab();
int DrawMainShopItem();
// The cap (floor for a lower limit) and the price of the next step of a Main shop item
// (1, 2, 4, 5, 17, 18, 20, 21, 33..58 as laid out); a number that is no item answers 0.
int MainShopCap(int item);
int MainShopPrice(int item);
// The menu cell of a Main shop item (11 + item mod 8 + 10 x (item div 8)).
int MainShopCell(int item);

// ---- Crystal shop: the 13 star stones on a staggered layout ----
int UpdateCrystalShopTab();
int UpdateCrystalShopItem();
bool CrystalGoodUnlocked(int good);
int CrystalGoodPrice(int good);

// ---- Item shop: music and sound packs, set-up documents and electronic books ----
int UpdateItemShopTab();
int UpdateItemShopItem();
bool ItemGoodUnlocked(int good);
int ItemGoodPrice(int good);

// ---- Book shop: the 20 stage maps and the 20 record books, five to a row ----
int UpdateBookShopTab();
int UpdateBookShopItem();
bool BookGoodUnlocked(int good);
int BookGoodPrice(int good);
int BookShopCell(int good);
