// What the development department's shops share: the price and cap handed to an item panel, the
// purchase step of the selling panels, the money panel, and the three passes that draw a grid
// of goods (cell frames; every unlocked good with its panel, buyable highlight and icon; owned
// badges).
#pragma once

#include <cstdint>

// The price of the good being processed (capital; Points in the Main shop) and, in the Main
// shop, the highest or lowest value the owned parts allow for the item. The grids write them for
// every unlocked good in turn; the item panels and the money panel read them.
extern int g_ShopPrice;
extern int g_DevelopmentCap;

constexpr int ICON_OWNED_BADGE = 69;

// The price a step shows when it cannot be bought.
constexpr int SHOP_PRICE_UNBUYABLE = 99999999;

// S of the shops' rules: the total best score plus the lifetime kills, in 64 bits.
int64_t ScoreAndKills();
// Stage s (1..20) cleared by its best score (at least 1).
bool StageClearedByScore(int stage);
// Stage s (1..20) cleared at a clear level of at most `level`.
bool StageClearedAtLevel(int stage, int level);

// Whether a good with this owned value may still be bought: a count below 1 for parts, a flag
// of 0 for every other good.
bool ShopGoodForSale(int owned, bool countRule);

// The purchase step of a selling panel for good g_WorkIndex of an owned array of `count`
// entries: key 1 newly pressed, capital at least g_ShopPrice and the good for sale take the
// price, raise the owned entry by 1 and play the coin sound; answers 1 then. Anything else
// changes nothing and plays nothing.
int ShopPurchaseStep(int* owned, int count, bool countRule);

// Capital, Points and g_ShopPrice with their labels, in the lower right of the panel.
int DrawShopMoneyPanel();

// A shop of goods on menu cells. Every function takes the good's index 0..count-1.
struct ShopGrid {
  int count;
  int* owned;
  bool countRule;           // parts: for sale while the count is below 1
  int (*cellOf)(int good);  // menu cell number (column + 10 x row)
  bool (*unlocked)(int good);
  int (*price)(int good);
  int (*icon)(int good);    // picture handle
  int (*panel)();           // the item panel, run for the good under the pointer
  bool (*skipsHighlight)(int good); // nullptr: every unlocked good takes the buyable test
};

// One frame of a shop grid, in the three passes.
void RunShopGrid(const ShopGrid& grid);

// The 8-column grid cell of good i (11 + i mod 8 + 10 x (i div 8)).
int ShopEightWideCell(int good);
