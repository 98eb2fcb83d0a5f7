/*
 * Runs the weapon slot screen frame by frame. Each frame steps or keeps the slot in g_WorkIndex,
 * draws the type grid coloured by holder, and draws the slot tags. For an owned type under the
 * pointer, it prints the texts, fits the weapon into the current slot on key 1, and prints the
 * figures after the panel. Types count from 1, so a type's grid cell comes from GridCell at type -
 * 1.
 */
#include "garage/equipment/weapon_slot_menu.h"

#include <cstdio>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "garage/equipment/equip_draw.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/weapon_table.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;

// Cell colours of an owned weapon: held by slot 1, 2, 3, or by none.
constexpr int kSlotColours[WEAPON_SLOT_COUNT + 1][2] = {{2, 10}, {4, 20}, {3, 15}, {7, 35}};
// Tags F, S, T (letter glyph cells) and their rectangles relative to the cell's corner, for the
// other slots and, larger, for the current one.
constexpr int kTagGlyph[WEAPON_SLOT_COUNT] = {57, 122, 97};
constexpr int kTagSmall[WEAPON_SLOT_COUNT][4] = {{3, 27, 15, 43}, {15, 27, 33, 43}, {33, 27, 45, 43}};
constexpr int kTagLarge[WEAPON_SLOT_COUNT][4] = {{0, 19, 18, 43}, {12, 19, 36, 43}, {30, 19, 48, 43}};

void CellCorner(int type, int* cx, int* cy) {
  const int cell = WeaponCellOfType(type);
  *cx = MenuCellLeft(cell);
  *cy = MenuCellTop(cell);
}

void DrawGrid() {
  for (int t = 1; t <= WEAPON_TYPE_COUNT; ++t) {
    const int cell = WeaponCellOfType(t);
    DrawOnCell(cell, g_SystemIcons[ICON_LOCKED_CELL]);
    if (g_WeaponOwned[t - 1] == 0) continue;
    int holder = WEAPON_SLOT_COUNT;
    // Scanning from the last slot down leaves the lowest slot as the holder when one type sits in
    // several slots.
    for (int s = WEAPON_SLOT_COUNT - 1; s >= 0; --s)
      if (g_SlotWeaponType[s] == t) holder = s;
    DrawOnCell(cell, g_SystemIcons[kSlotColours[holder][0]]);
    DrawOnCell(cell, g_SystemIcons[kSlotColours[holder][1]]);
    DrawOnCell(cell, g_WeaponIcons[t - 1]);
  }
}

void DrawSlotTags() {
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    const int type = g_SlotWeaponType[s];
    if (!WeaponTypeValid(type)) continue; // a type from a file outside the grid has no cell
    int cx = 0, cy = 0;
    CellCorner(type, &cx, &cy);
    // The current slot's tag uses the larger rectangle, which is wider and reaches 8 pixels higher
    // than the small one.
    const int* r = s == g_WorkIndex ? kTagLarge[s] : kTagSmall[s];
    DrawPicture(cx + r[0], cy + r[1], cx + r[2], cy + r[3], g_LetterGlyphs[kTagGlyph[s]]);
  }
}

// The identity texts of an owned weapon.
void DrawWeaponTexts(int type) {
  const WeaponRow& row = WeaponRowOf(type);
  DrawSmallWhite(kTextX, 55, row.code);
  DrawDefaultWhite(kTextX, 70, row.name);
  char line[64];
  std::snprintf(line, sizeof line, "%s・%s・%s", WeaponElementWord(type), WeaponKindWord(type),
             WeaponFamilyWord(row.family));
  DrawSmallWhite(kTextX, 145, line);
  DrawSmallWhite(kTextX, 170, WeaponDirectionLine(row.direction));
  DrawSmallWhite(kTextX, 190, WeaponReachLine(row.reach));
  DrawSmallWhite(kTextX, 210, WeaponAreaLine(row.area));
  DrawSmallWhite(kTextX, 390, WeaponExtraWord(row.extraLabel));
}

void DrawFigure(int value, int columns, int y) {
  DrawPanelNumber(value, columns, 612, y);
}

// The figures of the owned weapon under the pointer (none: nothing).
void DrawFigureBlock(const WeaponRow* row) {
  // No figures are drawn for an empty pointer or for a weapon whose power is 0 or less.
  if (row == nullptr || row->power <= 0) return;
  DrawSmallWhite(kTextX, 240, "威力");
  DrawSmallWhite(kTextX, 260, WeaponCountIsShots(*row) ? "発射数" : "ヒット数");
  DrawSmallWhite(kTextX, 280, "消費");
  DrawSmallWhite(kTextX, 300, "補充");
  DrawSmallWhite(kTextX, 330, "破壊力");
  DrawSmallWhite(kTextX, 350, "効率");
  DrawSmallWhite(kTextX, 370, "連射");
  DrawFigure(row->power, 3, 240);
  DrawFigure(WeaponShownCount(*row), 3, 260);
  DrawFigure(row->cost, 5, 280);
  DrawFigure(row->regenClass, 2, 300);
  DrawFigure(WeaponDestructivePower(*row), 5, 330);
  DrawFigure(WeaponEfficiency(*row), 5, 350);
  DrawFigure(row->interval, 3, 370);
  // Only the low three digits of the extra value are shown, so 1250 shows as 250.
  DrawFigure(row->extraValue % 1000, 3, 390);
}

} // namespace

int WeaponCellOfType(int type) { return GridCell(type - 1); }

// Adding 1 turns the grid index back into a type, so an index of -1 comes out as 0, which the
// frame treats as no weapon.
int WeaponTypeAtCell(int cell) { return GridIndexAtCell(cell, WEAPON_TYPE_COUNT) + 1; }

int RunWeaponSlotFrame() {
  DrawMenuBackground();
  ReadMenuInput();
  g_MenuFrameCounter += 1;
  // Leaving is tested after the background and the counter but before the grid, so the last frame
  // shows only the background.
  if (MenuBackPressed()) return 1;
  if (g_Button4 == 1) g_WorkIndex += 1;
  if (g_WorkIndex > WEAPON_SLOT_COUNT - 1 || g_WorkIndex < 0) g_WorkIndex = 0;
  DrawGrid();
  DrawSlotTags();
  DrawMenuCursor();
  DrawMenuPanel(kPanelX);
  // This stays null unless an owned weapon is under the pointer, which leaves the figure block
  // empty.
  const WeaponRow* figures = nullptr;
  DrawMenuHelp(MENU_HELP_DECIDE, "４キー　スロット変更", MENU_HELP_BACK_TO_EQUIPMENT);
  const int type = WeaponTypeAtCell(g_CursorCell);
  if (type != 0 && g_WeaponOwned[type - 1] != 0) {
    DrawWeaponTexts(type);
    figures = &WeaponRowOf(type);
    if (g_Buttons[0] == 1) {
      // g_WorkIndex was already wrapped into 0..2 above, so FitWeapon always gets a real slot.
      FitWeapon(g_WorkIndex, type);
      PlayMenuSound(SE_EQUIP);
    }
  }
  DrawFigureBlock(figures);
  DrawMenuPointer();
  EndEquipFrame();
  return 0;
}

int RunWeaponSlotMenu() {
  while (RunWeaponSlotFrame() == 0) {
  }
  return 0;
}
