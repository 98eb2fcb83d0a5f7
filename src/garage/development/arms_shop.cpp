// The arms shop: the sixteen even goods 0..30 are always on sale; 39 others open as the total
// best score plus the lifetime kills reaches their threshold; the last weapon asks for a total
// best score well above the total clear level.
#include <cstdio>

#include "common/menu_frame.h"
#include "garage/development/shop_grid.h"
#include "garage/development/shops.h"
#include "garage/equipment/equip_draw.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/weapon_table.h"
#include "state/work_registers.h"

namespace {

constexpr int kTextX = MENU_PANEL_X + 10;
constexpr int kAlwaysPrice = 100000;
constexpr int kLastGood = 55;
constexpr int64_t kLastGoodScore = 2400000;
constexpr int64_t kLastGoodLevelWeight = 4000;
constexpr int kLastGoodPrice = 2000000;
constexpr int kGood1Price = 148000; // not 100,000 + its threshold / 10

// Threshold of S for each good; 0: always on sale (and good 55's own rule).
constexpr int kThreshold[WEAPON_TYPE_COUNT] = {
    0,       240000,  0,       2100000, 0,       1560000, 0,       720000,  // 0-7
    0,       2160000, 0,       300000,  0,       780000,  0,       1620000, // 8-15
    0,       960000,  0,       480000,  0,       1680000, 0,       2220000, // 16-23
    0,       540000,  0,       1020000, 0,       2280000, 0,       1740000, // 24-31
    600000,  1440000, 120000,  1080000, 360000,  1800000, 840000,  2400000, // 32-39
    420000,  1860000, 180000,  1140000, 660000,  1500000, 900000,  2340000, // 40-47
    1200000, 1920000, 1260000, 1980000, 1320000, 2040000, 1380000, 0,       // 48-55
};

// The weapons every new game owns: never highlighted as buyable.
bool NewGameWeapon(int good) { return good == 0 || good == 2 || good == 4 || good == 6; }

int ArmsIcon(int good) { return g_WeaponIcons[good]; }

void DrawFigureLine(int y, const char* label, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%5d", value);
  DrawSmallWhite(kTextX, y, label);
  DrawSmallWhite(560, y, text);
}

} // namespace

bool ArmsGoodUnlocked(int good) {
  if (good == kLastGood)
    return int64_t(g_TotalBestScore) - kLastGoodLevelWeight * g_TotalClearLevel >= kLastGoodScore;
  return ScoreAndKills() >= kThreshold[good];
}

int ArmsGoodPrice(int good) {
  if (good == kLastGood) return kLastGoodPrice;
  if (good == 1) return kGood1Price;
  return kAlwaysPrice + kThreshold[good] / 10;
}

int UpdateArmsShopItem() {
  ShopPurchaseStep(g_WeaponOwned, WEAPON_TYPE_COUNT, false);
  const int type = g_WorkIndex + 1;
  if (WeaponTypeValid(type)) {
    const WeaponRow& row = WeaponRowOf(type);
    DrawSmallWhite(kTextX, 55, row.code);
    DrawDefaultWhite(kTextX, 70, row.name);
    DrawSmallWhite(kTextX, 150, row.shopLine);
    char kind[64];
    std::snprintf(kind, sizeof kind, "%s・%s", WeaponKindWord(type),
                  WeaponFamilyWord(row.shopFamily));
    DrawSmallWhite(kTextX, 170, kind);
    DrawFigureLine(190, "破壊力", WeaponDestructivePower(row));
    DrawFigureLine(210, "効率", WeaponEfficiency(row));
    DrawSmallWhite(kTextX, 240, WeaponDirectionLine(row.direction));
    DrawSmallWhite(kTextX, 260, WeaponReachLine(row.reach));
    DrawSmallWhite(kTextX, 280, WeaponAreaLine(row.area));
  }
  DrawShopMoneyPanel();
  return 0;
}

int UpdateArmsShopTab() {
  static const ShopGrid kGrid = {WEAPON_TYPE_COUNT, g_WeaponOwned, false, ShopEightWideCell,
                                 ArmsGoodUnlocked,  ArmsGoodPrice, ArmsIcon, UpdateArmsShopItem,
                                 NewGameWeapon};
  RunShopGrid(kGrid);
  return 0;
}
