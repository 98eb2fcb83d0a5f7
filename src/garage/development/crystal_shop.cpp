// The crystal shop: the 13 star stones on the star stone screen's staggered cells. Stones 0, 4
// and 8 are always on sale; every other stone opens while the total clear level is at most its
// bound m plus one for every 100 x m lifetime kills.
#include "common/menu_frame.h"
#include "garage/development/shop_grid.h"
#include "garage/development/shops.h"
#include "garage/equipment/equip_draw.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/star_stone_table.h"
#include "state/work_registers.h"

namespace {

constexpr int kTextX = MENU_PANEL_X + 10;
constexpr int kStonePrice = 300000;
constexpr int kSerpentarius = 12;
constexpr int kSerpentariusPrice = 1000000;

// Bound m of each stone; 0: always on sale.
constexpr int kBound[STAR_STONE_COUNT] = {0, 560, 1820, 1280, 0, 1640, 920, 380, 0, 1100, 1460, 740, 200};

// The shop's title of each stone and its phrase of one or two lines.
struct CrystalText {
  const char* title;
  const char* phrase[2];
};
constexpr CrystalText kTexts[STAR_STONE_COUNT] = {
    {"牡羊座の星石", {"物質を縮小させる", "力を持つ"}}, // 0 "Aries"
    {"牡牛座の星石", {"物質を巨大化させる", "力を持つ"}}, // 1 "Taurus"
    {"双子座の星石", {"幻影を見せる", "力を持つ"}}, // 2 "Gemini"
    {"蟹座の星石", {"損傷を軽減する", "力を持つ"}}, // 3 "Cancer"
    {"獅子座の星石", {"性能を引き出す", "力を持つ"}}, // 4 "Leo"
    {"乙女座の星石", {"攻撃を無効にする", "力を持つ"}}, // 5 "Virgo"
    {"天秤座の星石", {"逆境を跳ね返す", "力を持つ"}}, // 6 "Libra"
    {"さそり座の星石", {"一撃必殺の", "力を持つ"}}, // 7 "Scorpio"
    {"射手座の星石", {"高速機動な", "力を持つ"}}, // 8 "Sagittarius"
    {"山羊座の星石", {"兵器を強化する", "力を持つ"}}, // 9 "Capricorn"
    {"水瓶座の星石", {"気力を回復する", "力を持つ"}}, // 10 "Aquarius"
    {"魚座の星石", {"全てを呑み込む", "力を持つ"}}, // 11 "Pisces"
    {"蛇遣座の星石", {"破壊の力を持つ", nullptr}}, // 12 "Serpentarius"
};

int CrystalCell(int good) { return STAR_STONE_TABLE[good].cell; }
int CrystalIcon(int good) { return g_ZodiacIcons[good]; }

} // namespace

bool CrystalGoodUnlocked(int good) {
  const int m = kBound[good];
  if (m == 0) return true;
  return int64_t(g_TotalClearLevel) <= int64_t(g_LifetimeKills) / (100 * m) + m;
}

int CrystalGoodPrice(int good) { return good == kSerpentarius ? kSerpentariusPrice : kStonePrice; }

int UpdateCrystalShopItem() {
  ShopPurchaseStep(g_StarStoneOwned, STAR_STONE_COUNT, false);
  const int k = g_WorkIndex;
  if (StarStoneIdValid(k)) {
    DrawSmallWhite(kTextX, 55, STAR_STONE_TABLE[k].english);
    DrawDefaultWhite(kTextX, 70, STAR_STONE_TABLE[k].name);
    DrawSmallWhite(kTextX, 150, kTexts[k].title);
    for (int n = 0; n < 2; ++n)
      if (kTexts[k].phrase[n] != nullptr) DrawSmallWhite(kTextX, 190 + 20 * n, kTexts[k].phrase[n]);
  }
  DrawShopMoneyPanel();
  return 0;
}

int UpdateCrystalShopTab() {
  static const ShopGrid kGrid = {STAR_STONE_COUNT, g_StarStoneOwned, false, CrystalCell,
                                 CrystalGoodUnlocked, CrystalGoodPrice, CrystalIcon,
                                 UpdateCrystalShopItem, nullptr};
  RunShopGrid(kGrid);
  return 0;
}
