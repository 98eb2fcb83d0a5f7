/*
 * Runs the star stone screen frame by frame. Each frame draws every stone cell and marks the
 * equipped stone; for an owned stone under the pointer it prints the stone's panel and, on key 1,
 * equips it.
 */
#include "garage/equipment/star_stone_menu.h"

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "garage/equipment/equip_draw.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/star_stone_table.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
constexpr int kLibra = 6; // its two effect lines stand one line lower

void DrawStones() {
  for (int k = 0; k < STAR_STONE_COUNT; ++k) {
    const int cell = STAR_STONE_TABLE[k].cell;
    const bool owned = StarStoneOwned(k);
    DrawOnCell(cell, g_SystemIcons[owned ? ICON_CELL_FRAME : ICON_LOCKED_CELL]);
    if (owned) DrawOnCell(cell, g_ZodiacIcons[k]);
  }
  // The equipped mark is drawn only for an id inside the table, over the stone's own picture.
  if (StarStoneIdValid(g_StarStoneId))
    DrawOnCell(STAR_STONE_TABLE[g_StarStoneId].cell, g_SystemIcons[ICON_EQUIPPED_STONE]);
}

void DrawStonePanel(int k) {
  const StarStoneRow& s = STAR_STONE_TABLE[k];
  DrawSmallWhite(kTextX, 55, s.english);
  DrawDefaultWhite(kTextX, 70, s.name);
  DrawSmallWhite(kTextX, 150, s.title);
  DrawSmallWhite(kTextX, 190, "発動時間");
  DrawSmallWhite(kTextX, 210, s.timeShown);
  // For Libra, the effect heading and its lines move down 20 pixels; empty effect lines are
  // skipped without closing the gap.
  const int effectY = k == kLibra ? 270 : 250;
  DrawSmallWhite(kTextX, effectY, "効果");
  for (int line = 0; line < 3; ++line)
    if (s.effects[line] != nullptr) DrawSmallWhite(kTextX, effectY + 20 + 20 * line, s.effects[line]);
}

} // namespace

int RunStarStoneFrame() {
  DrawMenuBackground();
  ReadMenuInput();
  // Leaving returns after the background is drawn, but before the counter and the stones.
  if (MenuBackPressed()) return 1;
  g_MenuFrameCounter += 1;
  DrawStones();
  DrawMenuCursor();
  DrawMenuPanel(kPanelX);
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_EQUIPMENT);
  const int k = StarStoneAtCell(g_CursorCell);
  if (k >= 0 && StarStoneOwned(k)) {
    DrawStonePanel(k);
    if (g_Buttons[0] == 1) {
      // Only the id and its time from the table change here; nothing is recomputed.
      g_StarStoneId = k;
      g_StarStoneTime = STAR_STONE_TABLE[k].time;
      PlayMenuSound(SE_EQUIP);
    }
  }
  DrawMenuPointer();
  EndEquipFrame();
  return 0;
}

int RunStarStoneMenu() {
  while (RunStarStoneFrame() == 0) {
  }
  return 0;
}
