// The Main shop: Points buy steps that widen the four stats' development limits and raise the
// maximum levels of the latent abilities and weapon upgrades. How far an item may go (its cap,
// or floor for a lower limit) follows the parts the player owns; each step costs more than the
// last, and a limit item's last step costs exactly 100,000.
#include <cstdint>

#include "common/menu_frame.h"
#include "garage/development/shop_grid.h"
#include "garage/development/shops.h"
#include "garage/equipment/equip_draw.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout_state.h"
#include "state/settings_record.h"
#include "state/work_registers.h"

namespace {

constexpr int kTextX = MENU_PANEL_X + 10;
constexpr int64_t kLimitPriceCeiling = 100000;
constexpr int64_t kLevelPriceCeiling = 500000;
constexpr int kLevelBound = 10;
constexpr int kBoundPauseMs = 500;
constexpr int kUpperIcon = 15; // g_BookIcons: upper and lower limit items
constexpr int kLowerIcon = 16;
constexpr int kUpgradeKindIcon = 11; // g_SkillIcons 11..13 Spec+, Supply+, Magazine+
constexpr int kWeaponSlotTag = 15;   // g_SkillIcons 15..17 weapon slots 1..3
// A limit far outside what the steps can reach (only a damaged file holds one) is priced as if
// it stood here: the price is far above the ceiling either way, and the squares stay in 64 bits.
constexpr int64_t kPricedValueReach = 1000000;

int Own(int part) { return g_PartOwned[part]; }

int OwnedAmong(int first, int last) {
  int n = 0;
  for (int p = first; p <= last; ++p) n += g_PartOwned[p] > 0;
  return n;
}

int64_t Clamped(int v) {
  const int64_t x = v;
  return x < -kPricedValueReach ? -kPricedValueReach : x > kPricedValueReach ? kPricedValueReach : x;
}

// Prices of the limit items from the current value.
int64_t ArmorUpperPrice(int64_t v) {
  return (2 * v - 496) * (2 * v - 495) / 3 + ((v / 2) - 125) * 10000 / 124 + 6500;
}
int64_t ArmorLowerPrice(int64_t v) {
  return (504 - 2 * v) * (505 - 2 * v) / 3 + (125 - (v / 2)) * 10000 / 124 + 6500;
}
int64_t VernierUpperPrice(int64_t v) {
  return (10 * v - 490) * (10 * v - 489) / 3 + (v - 50) * 10000 / 49 + 6500;
}
int64_t VernierLowerPrice(int64_t v) {
  return (510 - 10 * v) * (511 - 10 * v) / 3 + (50 - v) * 10000 / 49 + 6500;
}
int64_t ForceUpperPrice(int64_t v) {
  return (5 * v - 495) * (5 * v - 494) / 3 + (v - 100) * 10000 / 99 + 6500;
}
int64_t ForceLowerPrice(int64_t v) {
  return (505 - 5 * v) * (506 - 5 * v) / 3 + (100 - v) * 10000 / 99 + 6500;
}
int64_t EngineUpperPrice(int64_t v) {
  const int64_t a = (149 - v) * 20 / 3;
  return (500 - a) * (501 - a) / 3 + (v - 75) * 10000 / 74 + 6500;
}
int64_t EngineLowerPrice(int64_t v) {
  const int64_t a = (v - 1) * 20 / 3;
  return (500 - a) * (501 - a) / 3 + (75 - v) * 10000 / 74 + 6500;
}

// A development limit: its value, a step towards its bound, and the cap (upper) or floor
// (lower) base +- setWeight x own(setPart) +- rangeWeight x #own(rangeFirst..rangeLast).
struct LimitItem {
  int item;
  int* value;
  int step;
  int bound;
  int stat; // g_FrameIcons label: 0 armor, 1 vernier, 2 force, 3 engine
  int base, setPart, setWeight, rangeFirst, rangeLast, rangeWeight;
  int64_t (*price)(int64_t v);
  const char* english;
  const char* title;
  const char* effect;
  const char* valueLine;
};
constexpr LimitItem kLimits[] = {
    {1, &g_ArmorUpperLimit, 2, 500, 0, 310, 53, 100, 0, 8, 10, ArmorUpperPrice, "Armor Up+",
     "アーマー上限＋", "耐久の上限＋２", "現在の耐久上限 %d"},
    {2, &g_ArmorLowerLimit, -2, 0, 0, 190, 53, 100, 0, 8, 10, ArmorLowerPrice, "Armor Down+",
     "アーマー下限－", "耐久の下限－２", "現在の耐久下限 %d"},
    {4, &g_VernierUpperLimit, 1, 100, 1, 62, 54, 20, 9, 17, 2, VernierUpperPrice, "Vernier Up+",
     "バーニア上限＋", "機動の上限＋１", "現在の機動上限 %d"},
    {5, &g_VernierLowerLimit, -1, 0, 1, 38, 54, 20, 9, 17, 2, VernierLowerPrice,
     "Vernier Down+", "バーニア下限－", "機動の下限－１", "現在の機動下限 %d"},
    {17, &g_ForceUpperLimit, 1, 200, 2, 124, 55, 40, 18, 26, 4, ForceUpperPrice, "Force Up+",
     "フォース上限＋", "火力の上限＋１", "現在の火力上限 %d"},
    {18, &g_ForceLowerLimit, -1, 0, 2, 76, 55, 40, 18, 26, 4, ForceLowerPrice, "Force Down+",
     "フォース下限－", "火力の下限－１", "現在の火力下限 %d"},
    {20, &g_EngineUpperLimit, 1, 150, 3, 93, 56, 30, 0, 26, 1, EngineUpperPrice, "Engine Up+",
     "エンジン上限＋", "出力の上限＋１", "現在の出力上限 %d"},
    {21, &g_EngineLowerLimit, -1, 0, 3, 57, 56, 30, 0, 26, 1, EngineLowerPrice, "Engine Down+",
     "エンジン下限－", "出力の下限－１", "現在の出力下限 %d"},
};

// A maximum level: g_AbilityMaxLevel entry, cap 3 (or 0) plus weighted owned parts.
struct LevelItem {
  int item;
  int entry;
  int base;
  struct {
    int part, weight;
  } terms[5]; // weight 0: no term
  const char* english;
  const char* title;
  const char* effect;
};
constexpr LevelItem kLevels[] = {
    {33, 0, 3, {{17, 1}, {19, 2}, {44, 4}}, "Latent ability", "超底力 LV＋", "超底力のLV＋１"},
    {34, 1, 3, {{26, 2}, {28, 1}, {45, 4}}, "Guts full power", "ガッツ全開 LV＋",
     "ガッツ全開のLV＋１"},
    {40, 2, 3, {{5, 1}, {7, 1}, {8, 1}, {27, 1}, {49, 3}}, "Spirit barrier", "根性バリア LV＋",
     "根性バリアLV＋１"},
    {41, 3, 3, {{1, 1}, {7, 1}, {8, 2}, {9, 3}}, "Hot-blood shield", "熱血シールド LV＋",
     "熱血シールドLV＋１"},
    {42, 4, 3, {{4, 1}, {18, 2}, {50, 4}}, "Small size", "小さいず LV＋", "小さいずLV＋１"},
    {48, 5, 0, {{52, 10}}, "Zero ctrl", "ゼロコン LV＋", "ゼロコンLV＋１"},
    {49, 6, 3, {{3, 1}, {28, 2}, {40, 1}, {51, 3}}, "Pain absorption", "痛恨吸収 LV＋",
     "痛恨吸収LV＋１"},
    {50, 7, 3, {{11, 1}, {12, 2}, {13, 4}}, "Lightning wind", "疾風迅雷 LV＋", "疾風迅雷LV＋１"},
    {56, 8, 3, {{21, 1}, {23, 1}, {29, 2}, {46, 3}}, "Instant turn", "瞬間ターン LV＋",
     "瞬間ターンLV＋１"},
    {57, 9, 3, {{22, 2}, {29, 2}, {47, 3}}, "Endless turn", "永遠ターン LV＋",
     "永遠ターンLV＋１"},
    {58, 10, 3, {{23, 2}, {29, 2}, {48, 3}}, "Reverse turn", "逆転ターン LV＋",
     "逆転ターンLV＋１"},
    {36, 11, 3, {{14, 1}, {15, 1}, {16, 1}, {30, 1}, {33, 3}}, "Spec+ 1st", "スぺ改壱 LV＋",
     "スぺ改壱LV＋１"},
    {37, 12, 3, {{6, 2}, {30, 2}, {34, 3}}, "Supply+ 1st", "サプ改壱 LV＋", "サプ改壱LV＋１"},
    {38, 13, 3, {{2, 2}, {30, 2}, {35, 3}}, "Magazine+ 1st", "マガ改壱 LV＋", "マガ改壱LV＋１"},
    {44, 14, 3, {{15, 1}, {16, 2}, {24, 2}, {31, 2}}, "Spec+ 2nd", "スぺ改弐 LV＋",
     "スぺ改弐LV＋１"},
    {45, 15, 3, {{6, 2}, {31, 2}, {38, 3}}, "Supply+ 2nd", "サプ改弐 LV＋", "サプ改弐LV＋１"},
    {46, 16, 3, {{2, 2}, {31, 2}, {36, 3}}, "Magazine+ 2nd", "マガ改弐 LV＋", "マガ改弐LV＋１"},
    {52, 17, 3, {{16, 2}, {25, 3}, {32, 2}}, "Spec+ 3rd", "スペ改参 LV＋", "スペ改参LV＋１"},
    {53, 18, 3, {{6, 2}, {32, 2}, {38, 3}}, "Supply+ 3rd", "サプ改参 LV＋", "サプ改参LV＋１"},
    {54, 19, 3, {{2, 2}, {32, 2}, {37, 3}}, "Magazine+ 3rd", "マガ改参 LV+", "マガ改参LV＋１"},
};

// The row of an item number in one of the two tables, or nullptr.
template <typename Row, int N>
const Row* FindItem(const Row (&rows)[N], int item) {
  for (const Row& r : rows)
    if (r.item == item) return &r;
  return nullptr;
}
const LimitItem* FindLimit(int item) { return FindItem(kLimits, item); }
const LevelItem* FindLevel(int item) { return FindItem(kLevels, item); }

int LimitCap(const LimitItem& l) {
  const int sign = l.step > 0 ? 1 : -1;
  return l.base +
         sign * (l.setWeight * Own(l.setPart) + l.rangeWeight * OwnedAmong(l.rangeFirst, l.rangeLast));
}

int LevelCap(const LevelItem& l) {
  int cap = l.base;
  for (const auto& t : l.terms) cap += t.weight * Own(t.part);
  return cap;
}

int PriceShown(int64_t price, int64_t ceiling) {
  return price > ceiling ? SHOP_PRICE_UNBUYABLE : int(price);
}

int LimitPrice(const LimitItem& l) { return PriceShown(l.price(Clamped(*l.value)), kLimitPriceCeiling); }

int LevelPrice(const LevelItem& l) {
  const int64_t m = g_AbilityMaxLevel[l.entry];
  return PriceShown((m + 1) * m * 5000 + 10000, kLevelPriceCeiling);
}

// Key 1 on an item that can move, with Points enough: one step, and the sound (at the bound the
// confirmation and a pause of half a second).
void BuyStep(int* value, int step, int bound) {
  *value += step;
  g_Points -= g_ShopPrice;
  if (g_SettingSoundEffects >= 2) return;
  if (*value == bound) {
    PlayMenuSound(SE_CONFIRM);
    SleepMilliseconds(kBoundPauseMs);
  } else {
    PlayMenuSound(SE_COIN);
  }
}

// The common turn of an item once its index, cap and price are set: panel and purchase on the
// pointer's cell, then the highlight or the cell frame, then the icons.
void RunItem(int item, int* value, int step, int bound, bool (*canMove)(int v, int cap),
             void (*drawIcons)(int cell, const void* row), const void* row) {
  const int cell = MainShopCell(item);
  if (g_CursorCell == cell) {
    DrawMainShopItem();
    if (g_Points >= g_ShopPrice && g_Buttons[0] == 1 && canMove(*value, g_DevelopmentCap))
      BuyStep(value, step, bound);
  }
  const bool movable = canMove(*value, g_DevelopmentCap);
  const bool highlight = g_Points >= g_ShopPrice && movable;
  DrawOnCell(cell, g_SystemIcons[highlight ? ICON_CELL_FRAME : ICON_LOCKED_CELL]);
  if (*value == bound || movable) drawIcons(cell, row);
}

bool BelowCap(int v, int cap) { return v < cap; }
bool AboveFloor(int v, int floor) { return v > floor; }

void DrawLimitIcons(int cell, const void* row) {
  const LimitItem& l = *static_cast<const LimitItem*>(row);
  DrawOnCell(cell, g_BookIcons[l.step > 0 ? kUpperIcon : kLowerIcon]);
  const int x = MenuCellLeft(cell), y = MenuCellTop(cell);
  DrawPicture(x, y + MENU_CELL_SIZE / 2, x + MENU_CELL_SIZE, y + MENU_CELL_SIZE,
              g_FrameIcons[l.stat]);
}

void DrawLevelIcons(int cell, const void* row) {
  const LevelItem& l = *static_cast<const LevelItem*>(row);
  if (l.entry < 11) {
    DrawOnCell(cell, g_SkillIcons[l.entry]);
    return;
  }
  const int j = l.entry - 11; // weapon slot j / 3, kind j % 3
  DrawOnCell(cell, g_SkillIcons[kUpgradeKindIcon + j % 3]);
  DrawOnCell(cell, g_SkillIcons[kWeaponSlotTag + j / 3]);
}

bool LimitAtBound(const LimitItem& l) {
  return l.step > 0 ? *l.value >= l.bound : *l.value <= l.bound;
}

} // namespace

int MainShopCell(int item) { return GridCell(item); }

int MainShopCap(int item) {
  if (const LimitItem* l = FindLimit(item)) return LimitCap(*l);
  if (const LevelItem* l = FindLevel(item)) return LevelCap(*l);
  return 0;
}

int MainShopPrice(int item) {
  if (const LimitItem* l = FindLimit(item)) return LimitPrice(*l);
  if (const LevelItem* l = FindLevel(item)) return LevelPrice(*l);
  return 0;
}

int DrawMainShopItem() {
  const int item = g_WorkIndex;
  const char* english = nullptr;
  const char* title = nullptr;
  const char* effect = nullptr;
  const char* valueLine = "現在の上限 LV%d";
  const char* capLine = "開発上限 %d";
  int value = 0;
  if (const LimitItem* l = FindLimit(item)) {
    english = l->english, title = l->title, effect = l->effect, valueLine = l->valueLine;
    value = *l->value;
    if (l->step < 0) capLine = "開発下限 %d";
  } else if (const LevelItem* l = FindLevel(item)) {
    english = l->english, title = l->title, effect = l->effect;
    value = g_AbilityMaxLevel[l->entry];
  }
  if (english != nullptr) {
    DrawSmallWhite(kTextX, 55, english);
    DrawDefaultWhite(kTextX, 70, title);
    DrawSmallWhite(kTextX, 150, "カスタメイド可能な");
    DrawSmallWhite(kTextX, 170, effect);
    DrawSmallFormattedInt(kTextX, 210, valueLine, value);
    DrawSmallFormattedInt(kTextX, 250, capLine, g_DevelopmentCap);
  }
  DrawShopMoneyPanel();
  return 0;
}

int UpdateMainShopTab() {
  for (const LimitItem& l : kLimits) {
    g_WorkIndex = l.item;
    g_DevelopmentCap = LimitCap(l);
    g_ShopPrice = LimitPrice(l);
    RunItem(l.item, l.value, l.step, l.bound, l.step > 0 ? BelowCap : AboveFloor, DrawLimitIcons,
            &l);
  }
  for (const LevelItem& l : kLevels) {
    g_WorkIndex = l.item;
    g_DevelopmentCap = LevelCap(l);
    g_ShopPrice = LevelPrice(l);
    RunItem(l.item, &g_AbilityMaxLevel[l.entry], 1, kLevelBound, BelowCap, DrawLevelIcons, &l);
  }
  for (const LimitItem& l : kLimits)
    if (LimitAtBound(l)) DrawOnCell(MainShopCell(l.item), g_SystemIcons[ICON_OWNED_BADGE]);
  for (const LevelItem& l : kLevels)
    if (g_AbilityMaxLevel[l.entry] >= kLevelBound)
      DrawOnCell(MainShopCell(l.item), g_SystemIcons[ICON_OWNED_BADGE]);
  return 0;
}
