/*
 * Shared machinery of the development shops: RunShopGrid draws a grid described by a ShopGrid of
 * callbacks, and the purchase step and money panel are what a good's panel routine calls. For each
 * unlocked good RunShopGrid sets g_WorkIndex and g_ShopPrice before calling the panel, so
 * ShopPurchaseStep and DrawShopMoneyPanel act on that good. g_ShopPrice and g_DevelopmentCap are
 * globals that the Main shop also sets. The stage tests take 1-based stage numbers.
 */
#include "garage/development/shop_grid.h"

#include "common/menu_frame.h"
#include "garage/equipment/equip_draw.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/stage_records.h"
#include "state/work_registers.h"

int g_ShopPrice = 0;
int g_DevelopmentCap = 0;

namespace {

constexpr int kMoneyDigits = 8;
constexpr int kMoneyUnitsX = 601;
constexpr int kMoneyDigitWidth = 11;
constexpr int kMoneyDigitPitch = 12;
constexpr int kMoneyDigitHeight = 28;

struct MoneyRow {
  int label;    // g_SystemIcons cell
  int labelTop;
  int glyphRow; // colour row of the digit glyphs
  int top;
};
constexpr MoneyRow kMoneyRows[3] = {
    {ICON_SHOP_CAPITAL, 312, 0, 320},
    {ICON_SHOP_POINT, 344, 1, 352},
    {ICON_SHOP_PRICE, 376, 2, 384},
};

} // namespace

int64_t ScoreAndKills() { return int64_t(g_TotalBestScore) + g_LifetimeKills; }

// Stage s reads index s - 1, so stage 1 is the first record.
bool StageClearedByScore(int stage) { return g_StageBestScore[stage - 1] >= 1; }

bool StageClearedAtLevel(int stage, int level) { return g_StageClearLevel[stage - 1] <= level; }

// With countRule a negative count also counts as for sale; without it only a count of exactly 0
// does.
bool ShopGoodForSale(int owned, bool countRule) { return countRule ? owned < 1 : owned == 0; }

// Returns 1 after a purchase; capital equal to the price is enough and leaves 0.
int ShopPurchaseStep(int* owned, int count, bool countRule) {
  const int i = g_WorkIndex;
  if (i < 0 || i >= count) return 0;
  if (g_Buttons[0] != 1 || g_Capital < g_ShopPrice || !ShopGoodForSale(owned[i], countRule))
    return 0;
  g_Capital -= g_ShopPrice;
  owned[i] += 1;
  PlayMenuSound(SE_COIN);
  return 1;
}

int DrawShopMoneyPanel() {
  const int values[3] = {g_Capital, g_Points, g_ShopPrice};
  for (int r = 0; r < 3; ++r) {
    const MoneyRow& row = kMoneyRows[r];
    DrawPicture(466, row.labelTop, 514, row.labelTop + 48, g_SystemIcons[row.label]);
    DrawDigitNumber(values[r], kMoneyDigits, row.glyphRow, kMoneyUnitsX, row.top,
                    kMoneyDigitWidth, kMoneyDigitHeight, kMoneyDigitPitch);
  }
  return 0;
}

// Three passes so the layers stack: every cell first gets the locked frame, each unlocked good
// then draws its can-buy frame and icon over it, and the owned badge goes on last, even on owned
// goods that are locked.
void RunShopGrid(const ShopGrid& grid) {
  for (int i = 0; i < grid.count; ++i) DrawOnCell(grid.cellOf(i), g_SystemIcons[ICON_LOCKED_CELL]);
  for (int i = 0; i < grid.count; ++i) {
    if (!grid.unlocked(i)) continue;
    const int cell = grid.cellOf(i);
    g_WorkIndex = i;
    g_ShopPrice = grid.price(i);
    if (g_CursorCell == cell) grid.panel();
    const bool tested = grid.skipsHighlight == nullptr || !grid.skipsHighlight(i);
    if (tested && g_Capital >= g_ShopPrice && ShopGoodForSale(grid.owned[i], grid.countRule))
      DrawOnCell(cell, g_SystemIcons[ICON_CELL_FRAME]);
    DrawOnCell(cell, grid.icon(i));
  }
  for (int i = 0; i < grid.count; ++i)
    if (grid.owned[i] > 0) DrawOnCell(grid.cellOf(i), g_SystemIcons[ICON_OWNED_BADGE]);
}

int ShopEightWideCell(int good) { return GridCell(good); }
