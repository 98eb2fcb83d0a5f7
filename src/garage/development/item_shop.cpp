// The item shop: music and sound packs and set-up documents once stage 10 or 20 is cleared, and
// electronic books that follow each stage's clear level.
#include "common/menu_frame.h"
#include "garage/development/shop_grid.h"
#include "garage/development/shops.h"
#include "garage/equipment/equip_draw.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/work_registers.h"

namespace {

constexpr int kTextX = MENU_PANEL_X + 10;
constexpr int kPackCount = 23;      // goods 0..22: packs and documents
constexpr int kStrategyFirst = 23;  // goods 23..42: stage s at 22 + s, clear level at most 30
constexpr int kExtraFirst = 43;     // goods 43..62: stage s at 42 + s, clear level at most 10
constexpr int kLastPostscript = 63; // stage 20 cleared
// Clear-level bounds of the book tiers: a stage passes when its recorded clear level is at most
// the bound, so the strategy tier's 30 admits more than the extra tier's 10.
constexpr int kStrategyLevel = 30;
constexpr int kExtraLevel = 10;
constexpr int kClearedLevel = 99;
// Price and g_BookIcons cell shared by every good from 23 on; goods below 23 take both from
// kPacks.
constexpr int kBookPrice = 150000;
constexpr int kBookIcon = 4;
// Third body line of every book, drawn at y 190 with the empty second line above it.
constexpr const char* kBookLink = "電子書籍のリンク追加";

// A pack or document: the stage whose clear opens it, its price and its g_BookIcons cell.
struct PackOffer {
  // Stage number, 1-based, whose best score must be at least 1 for the good to open.
  int stage;
  int price;
  int icon;
};
// Indexed by good 0..22: good 2, for example, opens once stage 10 has a score, costs 500,000 and
// shows g_BookIcons[5]; icons 5, 6 and 21 group the music packs, sound packs and set-up documents.
constexpr PackOffer kPacks[kPackCount] = {
    {10, 40000, 5},  {10, 50000, 5},  {10, 500000, 5}, {10, 35000, 5},  {20, 45000, 5},
    {20, 50000, 5},  {10, 42000, 6},  {10, 45000, 6},  {10, 45000, 6},  {10, 45000, 6},
    {20, 45000, 6},  {20, 102000, 6}, {10, 10000, 21}, {10, 10000, 21}, {10, 10000, 21},
    {10, 10000, 21}, {10, 10000, 21}, {10, 300000, 21}, {10, 10000, 21}, {10, 10000, 21},
    {10, 10000, 21}, {10, 10000, 21}, {10, 10000, 21},
};

// English title, Japanese name and up to three body lines of each item.
struct ItemText {
  const char* english;
  const char* name;
  // A null line leaves its row blank instead of closing up the rest: line n is drawn at y 150 + 20
  // x n, so a book's link lands at 190 with 170 empty.
  const char* lines[3];
};
// Indexed by good, in the order the unlock and price rules split into tiers: 0..22 packs and
// documents, 23..42 stage books, then 43..63 extra books, catalogs and postscripts.
constexpr ItemText kTexts[ITEM_COUNT] = {
    {"Music 1", "音楽①", {"音楽室で聴ける", "ＢＧＭを８曲追加", nullptr}}, // 0
    {"Music 2", "音楽②", {"音楽室で聴ける", "ＢＧＭを１０曲追加", nullptr}}, // 1
    {"Music 3", "音楽③", {"音楽室で聴ける", "ＢＧＭを１００曲追加", nullptr}}, // 2
    {"Music 4", "音楽④", {"音楽室で聴ける", "ＢＧＭを７曲追加", nullptr}}, // 3
    {"Music 5", "音楽⑤", {"音楽室で聴ける", "ＢＧＭを９曲追加", nullptr}}, // 4
    {"Music 6", "音楽⑥", {"音楽室で聴ける", "ＢＧＭを１０曲追加", nullptr}}, // 5
    {"Sound 1", "効果音①", {"効果音室で聴ける", "ＳＥを１４個追加", nullptr}}, // 6
    {"Sound 2", "効果音②", {"効果音室で聴ける", "ＳＥを１５個追加", nullptr}}, // 7
    {"Sound 3", "効果音③", {"効果音室で聴ける", "ＳＥを１５個追加", nullptr}}, // 8
    {"Sound 4", "効果音④", {"効果音室で聴ける", "ＳＥを１５個追加", nullptr}}, // 9
    {"Sound 5", "効果音⑤", {"効果音室で聴ける", "ＳＥを１５個追加", nullptr}}, // 10
    {"Sound 6", "効果音⑥", {"効果音室で聴ける", "ＳＥを３４個追加", nullptr}}, // 11
    {"Set up 1", "設定変更①", {"設定可能な", "枠の色追加", nullptr}}, // 12
    {"Set up 2", "設定変更②", {"設定可能な", "当り判定表示の追加", nullptr}}, // 13
    {"Set up 3", "設定変更③", {"増援メッセージの", "非表示設定が可能に", nullptr}}, // 14
    {"Set up 4", "設定変更④", {"スコアとＬＶの", "非表示設定が可能に", nullptr}}, // 15
    {"Set up 5", "設定変更⑤", {"効果音を消す", "設定が可能に", nullptr}}, // 16
    {"Set up 6", "設定変更⑥", {"ＥＸＰ低下の", "無効設定が可能に", nullptr}}, // 17
    {"Set up 7", "設定変更⑦", {"自武器敵武器当り判定の", "表示設定が可能に", nullptr}}, // 18
    {"Set up 8", "設定変更⑧", {"スティック操作が", "設定可能になる", nullptr}}, // 19
    {"Set up 9", "設定変更⑨", {"ＢＧＭのオンオフが", "設定可能になる", nullptr}}, // 20
    {"Set up 10", "設定変更⑩", {"リプレイ、", "カスタメイドデーデ", "のコメント設定が可能に"}}, // 21
    {"Set up 11", "設定変更⑪", {"（Ｃ）の非表示設定が", "可能に", nullptr}}, // 22, in two lines to fit
    {"A road of ACE 1", "撃墜王への道１巻", {"ステージ01の攻略本", nullptr, kBookLink}}, // 23
    {"A road of ACE 2", "撃墜王への道２巻", {"ステージ02の攻略本", nullptr, kBookLink}}, // 24
    {"A road of ACE 3", "撃墜王への道３巻", {"ステージ03の攻略本", nullptr, kBookLink}}, // 25
    {"A road of ACE 4", "撃墜王への道４巻", {"ステージ04の攻略本", nullptr, kBookLink}}, // 26
    {"A road of ACE 5", "撃墜王への道５巻", {"ステージ05の攻略本", nullptr, kBookLink}}, // 27
    {"A road of ACE 6", "撃墜王への道６巻", {"ステージ06の攻略本", nullptr, kBookLink}}, // 28
    {"A road of ACE 7", "撃墜王への道７巻", {"ステージ07の攻略本", nullptr, kBookLink}}, // 29
    {"A road of ACE 8", "撃墜王への道８巻", {"ステージ08の攻略本", nullptr, kBookLink}}, // 30
    {"A road of ACE 9", "撃墜王への道９巻", {"ステージ09の攻略本", nullptr, kBookLink}}, // 31
    {"A road of ACE 10", "撃墜王への道10巻", {"ステージ10の攻略本", nullptr, kBookLink}}, // 32
    {"A road of ACE 11", "撃墜王への道11巻", {"ステージ11の攻略本", nullptr, kBookLink}}, // 33
    {"A road of ACE 12", "撃墜王への道12巻", {"ステージ12の攻略本", nullptr, kBookLink}}, // 34
    {"A road of ACE 13", "撃墜王への道13巻", {"ステージ13の攻略本", nullptr, kBookLink}}, // 35
    {"A road of ACE 14", "撃墜王への道14巻", {"ステージ14の攻略本", nullptr, kBookLink}}, // 36
    {"A road of ACE 15", "撃墜王への道15巻", {"ステージ15の攻略本", nullptr, kBookLink}}, // 37
    {"A road of ACE 16", "撃墜王への道16巻", {"ステージ16の攻略本", nullptr, kBookLink}}, // 38
    {"A road of ACE 17", "撃墜王への道17巻", {"ステージ17の攻略本", nullptr, kBookLink}}, // 39
    {"A road of ACE 18", "撃墜王への道18巻", {"ステージ18の攻略本", nullptr, kBookLink}}, // 40
    {"A road of ACE 19", "撃墜王への道19巻", {"ステージ19の攻略本", nullptr, kBookLink}}, // 41
    {"A road of ACE 20", "撃墜王への道20巻", {"ステージ20の攻略本", nullptr, kBookLink}}, // 42
    {"A road of ACE 21", "撃墜王への道21巻", {"攻略本～番外１", nullptr, kBookLink}}, // 43
    {"A road of ACE 22", "撃墜王への道22巻", {"攻略本～番外２", nullptr, kBookLink}}, // 44
    {"A road of ACE 23", "撃墜王への道23巻", {"攻略本～番外３", nullptr, kBookLink}}, // 45
    {"A road of ACE 24", "撃墜王への道24巻", {"攻略本～番外４", nullptr, kBookLink}}, // 46
    {"A road of ACE 25", "撃墜王への道25巻", {"攻略本～番外５", nullptr, kBookLink}}, // 47
    {"An arms catalog 1", "武器カタログ～火", {"紅蓮武器のカタログ", nullptr, kBookLink}}, // 48
    {"An arms catalog 2", "武器カタログ～水", {"氷雨武器のカタログ", nullptr, kBookLink}}, // 49
    {"An arms catalog 3", "武器カタログ～風", {"風雷武器のカタログ", nullptr, kBookLink}}, // 50
    {"An arms catalog 4", "武器カタログ～土", {"大地武器のカタログ", nullptr, kBookLink}}, // 51
    {"An arms catalog 5", "武器カタログ～光", {"光神武器のカタログ", nullptr, kBookLink}}, // 52
    {"An arms catalog 6", "武器カタログ～闇", {"冥暗武器のカタログ", nullptr, kBookLink}}, // 53
    {"An arms catalog 7", "武器カタログ～星", {"天星武器のカタログ", nullptr, kBookLink}}, // 54
    {"A postscript 1", "後書　その１", {"あとがき", nullptr, kBookLink}}, // 55
    {"A postscript 2", "後書　その２", {"あとがき", nullptr, kBookLink}}, // 56
    {"A postscript 3", "後書　その３", {"あとがき", nullptr, kBookLink}}, // 57
    {"A postscript 4", "後書　その４", {"あとがき", nullptr, kBookLink}}, // 58
    {"A postscript 5", "後書　その５", {"あとがき", nullptr, kBookLink}}, // 59
    {"A postscript 6", "後書　その６", {"あとがき", nullptr, kBookLink}}, // 60
    {"A postscript 7", "後書　その７", {"あとがき", nullptr, kBookLink}}, // 61
    {"A postscript 8", "後書　その８", {"あとがき", nullptr, kBookLink}}, // 62
    {"A postscript 9", "後書　その９", {"あとがき", nullptr, kBookLink}}, // 63
};

// Good 7 reads kPacks[7].icon, which is 6, giving g_BookIcons[6]; good 40 takes g_BookIcons[4].
int ItemIcon(int good) { return g_BookIcons[good < kPackCount ? kPacks[good].icon : kBookIcon]; }

} // namespace

// Tiers are tested in index order, each branch taking what the earlier ones left: good 30 needs
// stage 8 at level 30 or lower, good 50 needs stage 8 at level 10 or lower, and good 63 or above
// needs stage 20 at level 99 or lower.
bool ItemGoodUnlocked(int good) {
  if (good < kPackCount) return StageClearedByScore(kPacks[good].stage);
  if (good < kExtraFirst) return StageClearedAtLevel(good - kStrategyFirst + 1, kStrategyLevel);
  if (good < kLastPostscript) return StageClearedAtLevel(good - kExtraFirst + 1, kExtraLevel);
  return StageClearedAtLevel(20, kClearedLevel);
}

int ItemGoodPrice(int good) { return good < kPackCount ? kPacks[good].price : kBookPrice; }

// RunShopGrid calls this only while the pointer is on an unlocked good, after setting g_WorkIndex
// and g_ShopPrice to that good, so the purchase and the money panel both use its price; with
// countRule false a good sells only while its count is exactly 0.
int UpdateItemShopItem() {
  ShopPurchaseStep(g_ItemOwned, ITEM_COUNT, false);
  const int i = g_WorkIndex;
  // The range check guards the kTexts lookup; the money panel is drawn either way.
  if (i >= 0 && i < ITEM_COUNT) {
    DrawSmallWhite(kTextX, 55, kTexts[i].english);
    DrawDefaultWhite(kTextX, 70, kTexts[i].name);
    for (int n = 0; n < 3; ++n)
      if (kTexts[i].lines[n] != nullptr) DrawSmallWhite(kTextX, 150 + 20 * n, kTexts[i].lines[n]);
  }
  DrawShopMoneyPanel();
  return 0;
}

// Built on the first call; with no skipsHighlight routine every unlocked good is checked for the
// can-buy frame, and goods are placed by GridCell through ShopEightWideCell.
int UpdateItemShopTab() {
  static const ShopGrid kGrid = {ITEM_COUNT,       g_ItemOwned,   false,    ShopEightWideCell,
                                 ItemGoodUnlocked, ItemGoodPrice, ItemIcon, UpdateItemShopItem,
                                 nullptr};
  RunShopGrid(kGrid);
  return 0;
}
