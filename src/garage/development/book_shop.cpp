// The book shop, five goods to a row: the 20 stage maps (each follows the stage before it; the
// maps of stages 11 to 20 need stage 10 cleared and a total score, a total clear level or a
// lifetime kill count) and the 20 record books (each follows its stage's first clear).
#include "common/menu_frame.h"
#include "garage/development/shop_grid.h"
#include "garage/development/shops.h"
#include "garage/equipment/equip_draw.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/stage_records.h"
#include "state/work_registers.h"

namespace {

constexpr int kTextX = MENU_PANEL_X + 10;
constexpr int kMapCount = 20;
constexpr int kFirstLateMap = 10; // maps 10..19 need stage 10 cleared
constexpr int kMapPrice = 500000;
constexpr int kBookPrice = 30000;
constexpr int kClearedLevel = 99;
constexpr int kColumns = 5;

// The own condition of maps 10..19: S at least `score` (0: no such test), or the total clear
// level at most K / levelDivisor + levelBase (levelDivisor 0: no such test), or more lifetime
// kills than `kills`. Map 19 asks for both the score and the level.
struct LateMap {
  int64_t score;
  int levelDivisor, levelBase;
  int kills;
};
constexpr LateMap kLateMaps[10] = {
    {500000, 0, 0, 100000},   {0, 2000, 1400, 100000}, {750000, 0, 0, 200000},
    {0, 4000, 1100, 200000},  {1000000, 0, 0, 300000}, {0, 6000, 800, 300000},
    {1250000, 0, 0, 400000},  {0, 8000, 540, 400000},  {1500000, 0, 0, 500000},
    {1710000, 4000, 328, 500000},
};

struct MapText {
  const char* english;
  const char* name;
};
constexpr MapText kMapTexts[kMapCount] = {
    {"Map 01", "地図01"},
    {"Map 02", "地図02"},
    {"Map 3", "地図03"},
    {"Map 04", "地図04"},
    {"Map 05", "地図05"},
    {"Map 06", "地図06"},
    {"Map 07", "地図07"},
    {"Map 08", "地図08"},
    {"Map 09", "地図09"},
    {"Map 10", "地図10"},
    {"Map 11", "地図11"},
    {"Map 12", "地図12"},
    {"Map 13", "地図13"},
    {"Map 14", "地図14"},
    {"Map 15", "地図15"},
    {"Map 16", "地図16"},
    {"Map 17", "地図17"},
    {"Map 18", "地図18"},
    {"Map 19", "地図19"},
    {"Map 20", "地図20"},
};
struct BookText {
  const char* english;
  const char* name;
  const char* line0;
};
constexpr BookText kBookTexts[kMapCount] = {
    {"Guinneso book 01", "ギネソブック　01", "ステージ01の記録が"},
    {"Guinneso book 02", "ギネソブック　02", "ステージ02の記録が"},
    {"Guinneso book 03", "ギネソブック　03", "ステージ03の記録が"},
    {"Guinneso book 04", "ギネソブック 04", "ステージ04の記録が"},
    {"Guinneso book 05", "ギネソブック 05", "ステージ05の記録が"},
    {"Guinneso book 06", "ギネソブック 06", "ステージ06の記録が"},
    {"Guinneso bookb07", "ギネソブック 07", "ステージ07の記録が"},
    {"Guinneso book 08", "ギネソブック 08", "ステージ08の記録が"},
    {"Guinneso book 09", "ギネソブック 09", "ステージ09の記録が"},
    {"Guinneso book 10", "ギネソブック 10", "ステージ10の記録が"},
    {"Guinneso book 11", "ギネソブック 11", "ステージ11の記録が"},
    {"Guinneso book 12", "ギネソブック 12", "ステージ12の記録が"},
    {"Guinneso book 13", "ギネソブック 13", "ステージ13の記録が"},
    {"Guinneso book 14", "ギネソブック 14", "ステージ14の記録が"},
    {"Guinneso book 15", "ギネソブック 15", "ステージ15の記録が"},
    {"Guinneso book 16", "ギネソブック 16", "ステージ16の記録が"},
    {"Guinneso book 17", "ギネソブック 17", "ステージ17の記録が"},
    {"Guinneso book 18", "ギネソブック 18", "ステージ18の記録が"},
    {"Guinneso book 19", "ギネソブック 19", "ステージ19の記録が"},
    {"Guinneso book 20", "ギネソブック 20", "ステージ20の記録が"},
};

int BookIcon(int good) { return g_BookIcons[good / kMapCount]; }

bool LateMapUnlocked(const LateMap& m) {
  const int64_t s = ScoreAndKills();
  const int64_t k = g_LifetimeKills;
  const bool score = m.score == 0 || s >= m.score;
  const bool level =
      m.levelDivisor == 0 || int64_t(g_TotalClearLevel) <= k / m.levelDivisor + m.levelBase;
  const bool own = m.score != 0 && m.levelDivisor != 0 ? score && level
                   : m.score != 0                      ? score
                                                       : level;
  return own || k > m.kills;
}

} // namespace

int BookShopCell(int good) { return 11 + good % kColumns + 10 * (good / kColumns); }

bool BookGoodUnlocked(int good) {
  if (good == 0) return true;
  if (good < kFirstLateMap) return StageClearedByScore(good);
  if (good < kMapCount)
    return g_StageBestScore[9] > 0 && LateMapUnlocked(kLateMaps[good - kFirstLateMap]);
  return StageClearedAtLevel(good - kMapCount + 1, kClearedLevel);
}

int BookGoodPrice(int good) { return good < kMapCount ? kMapPrice : kBookPrice; }

int UpdateBookShopItem() {
  ShopPurchaseStep(g_MapBookOwned, MAP_BOOK_COUNT, false);
  const int i = g_WorkIndex;
  if (i >= 0 && i < kMapCount) {
    DrawSmallWhite(kTextX, 55, kMapTexts[i].english);
    DrawDefaultWhite(kTextX, 70, kMapTexts[i].name);
    DrawSmallWhite(kTextX, 150, "選択可能なステージが");
    DrawSmallWhite(kTextX, 170, "増えます");
  } else if (i >= kMapCount && i < MAP_BOOK_COUNT) {
    const BookText& b = kBookTexts[i - kMapCount];
    DrawSmallWhite(kTextX, 55, b.english);
    DrawDefaultWhite(kTextX, 70, b.name);
    DrawSmallWhite(kTextX, 150, b.line0);
    DrawSmallWhite(kTextX, 170, "詳しく見れます");
  }
  DrawShopMoneyPanel();
  return 0;
}

int UpdateBookShopTab() {
  static const ShopGrid kGrid = {MAP_BOOK_COUNT,   g_MapBookOwned, false,    BookShopCell,
                                 BookGoodUnlocked, BookGoodPrice,  BookIcon, UpdateBookShopItem,
                                 nullptr};
  RunShopGrid(kGrid);
  return 0;
}
