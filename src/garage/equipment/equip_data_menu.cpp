/*
 * Runs the loadout file screen frame by frame. The twenty files sit five to a row on odd rows
 * 1..7. The file under the pointer is peeked into the preview globals through g_WorkIndex and
 * described. On key 1 it is saved or loaded according to g_CurrentSlot. Because g_WorkIndex is
 * cleared at the start of each frame, the preview is drawn only while the pointer is on a file.
 */
#include "garage/equipment/equip_data_menu.h"

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "garage/equipment/equip_draw.h"
#include "persistence/loadout_files.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
// The glyph row used for the file numbers and for the preview's level digits.
constexpr int kDigitRow = 6;
constexpr int kModeSave = 0;
constexpr int kModeLoad = 1;
constexpr int kBookSave = 13;
constexpr int kBookLoad = 14;
constexpr int kUpgradeKindIcon = 11;
constexpr int kWeaponSlotTag = 15;
constexpr int kIcon = 24;

void DrawFiles() {
  for (int n = 1; n <= LOADOUT_FILE_COUNT; ++n) {
    const int cell = EquipDataCell(n);
    const int x = MenuCellLeft(cell), y = MenuCellTop(cell);
    DrawOnCell(cell, g_SystemIcons[ICON_CELL_FRAME]);
    // The book icon shows the current mode, load or save.
    DrawOnCell(cell, g_BookIcons[g_CurrentSlot == kModeLoad ? kBookLoad : kBookSave]);
    DrawDigitGlyph(n / 10, kDigitRow, x, y, x + 12, y + 16);
    DrawDigitGlyph(n % 10, kDigitRow, x + 13, y, x + 25, y + 16);
  }
}

// A 24-pixel icon with a level over its lower half (tens only from 10 on).
void DrawLevelIcon(int x, int y, int level) {
  const int shown = LevelForDrawing(level);
  if (shown > 9) DrawDigitGlyph(shown / 10, kDigitRow, x, y + 12, x + 12, y + 24);
  DrawDigitGlyph(shown % 10, kDigitRow, x + 12, y + 12, x + 24, y + 24);
}

void DrawPreviewStat(const char* label, int x, int y, int value, int unitsX) {
  DrawSmallWhite(x, y, label);
  DrawPanelNumber(value, 3, unitsX, y);
}

} // namespace

int EquipDataCell(int fileNumber) {
  const int i = fileNumber - 1;
  // File 1 is on cell 11 and file 6 on 31. File 20 is on 75 (row 1 + 2 x 3, column 5). The even
  // rows stay empty.
  return 10 * (1 + 2 * (i / 5)) + 1 + i % 5;
}

int EquipDataFileAtCell(int cell) {
  const int row = cell / 10, column = cell % 10;
  // Even rows and columns outside 1..5 answer 0. Cell 31 gives 5 x 1 + 1 = 6, the inverse of
  // EquipDataCell.
  if (row < 1 || row > 7 || row % 2 == 0 || column < 1 || column > 5) return 0;
  return 5 * (row / 2) + column;
}

void DrawLoadoutPreview() {
  // A file without a loadout shows only its name and comments.
  if (g_PreviewHeld == 0) return;
  DrawPreviewStat("耐久", 460, 280, g_PreviewArmor, 527);
  DrawPreviewStat("機動", 460, 300, g_PreviewVernier, 527);
  DrawPreviewStat("火力", 545, 280, g_PreviewForce, 612);
  DrawPreviewStat("出力", 545, 300, g_PreviewEngine, 612);
  for (int id = 1; id <= 11; ++id) {
    if (g_PreviewAbility[id] <= 0) continue;
    // Abilities are laid three to a row by id mod 3 and id div 3: id 1 lands at x 484, y 326, and
    // id 3 at x 460, y 350. A level of 0 or below leaves its place empty.
    const int x = 460 + kIcon * (id % 3), y = 326 + kIcon * (id / 3);
    DrawPicture(x, y, x + kIcon, y + kIcon, g_SkillIcons[id - 1]);
    DrawLevelIcon(x, y, g_PreviewAbility[id]);
  }
  for (int s = 0; s < 3; ++s) {
    const int levels[3] = {g_PreviewSpec[s], g_PreviewSupply[s], g_PreviewMagazine[s]};
    for (int k = 0; k < 3; ++k) {
      if (levels[k] <= 0) continue;
      // Upgrades take one row per slot and one column per kind. Each stacks the slot tag, the kind
      // icon and the level.
      const int x = 556 + kIcon * k, y = 326 + kIcon * s;
      DrawPicture(x, y, x + kIcon, y + kIcon, g_SkillIcons[kWeaponSlotTag + s]);
      DrawPicture(x, y, x + kIcon, y + kIcon, g_SkillIcons[kUpgradeKindIcon + k]);
      DrawLevelIcon(x, y, levels[k]);
    }
  }
  const int weaponX[3] = {457, 500, 543};
  for (int s = 0; s < 3; ++s)
    DrawPicture(weaponX[s], 224, weaponX[s] + 48, 272, SHEET_CELL(g_WeaponIcons, g_PreviewWeapon[s] - 1));
  DrawPicture(586, 224, 634, 272, SHEET_CELL(g_ZodiacIcons, g_PreviewStarStone));
}

int RunEquipDataFrame() {
  DrawMenuBackground();
  ReadMenuInput();
  // Key 2 leaves before anything is drawn or clamped.
  if (MenuBackPressed()) return 1;
  if (g_Button4 == 1) g_CurrentSlot = g_CurrentSlot == kModeSave ? kModeLoad : kModeSave;
  g_MenuFrameCounter += 1;
  // Cleared every frame, so a pointer off the files leaves no file chosen and skips the preview.
  g_WorkIndex = 0;
  DrawFiles();
  DrawMenuCursor();
  DrawMenuPanel(kPanelX);
  const int n = EquipDataFileAtCell(g_CursorCell);
  if (n != 0) {
    g_WorkIndex = n;
    // PeekLoadoutFile is called right after g_WorkIndex is set to the file under the pointer.
    PeekLoadoutFile();
    const int i = n - 1;
    DrawSmallWhite(kTextX, 55, g_CurrentSlot == kModeLoad ? "Load" : "Save");
    DrawDefaultWhite(kTextX, 70, g_EquipSetNames[i]);
    DrawSmallWhite(kTextX, 150, g_EquipSetComment1[i]);
    DrawSmallWhite(kTextX, 170, g_EquipSetComment2[i]);
    DrawSmallWhite(kTextX, 190, g_EquipSetComment3[i]);
    if (g_Buttons[0] == 1) {
      if (g_CurrentSlot == kModeLoad)
        LoadLoadoutFile();
      else
        SaveLoadoutFile();
      PlayMenuSound(SE_ENTER);
    }
  }
  // The key help comes after the file's prompts: the lines under the file cells are theirs while
  // they are open (their keys are not the screen's then), so none of it stands under their band.
  DrawMenuHelp(MENU_HELP_DECIDE, "４キー　保存／読込の切替", MENU_HELP_BACK_TO_EQUIPMENT);
  // Only a file under the pointer, already peeked this frame, gets a preview.
  if (g_WorkIndex > 0) DrawLoadoutPreview();
  // Because this runs every frame, a freshly loaded loadout is fitted to the current limits before
  // it is drawn again.
  ClampLoadoutToLimits();
  ComputeCustomPoints();
  RecomputeLoadout();
  DrawMenuPointer();
  EndEquipFrame();
  return 0;
}

int RunEquipDataMenu() {
  g_CurrentSlot = kModeSave;
  while (RunEquipDataFrame() == 0) {
  }
  return 0;
}
