/*
 * Runs the part slot screen one frame at a time. Each frame reads input, sets the current slot in
 * g_WorkIndex, and draws the part grid, the slot tags and the slot bar. For an owned part under
 * the pointer, it loads the part's four stat deltas into the g_CandidatePart values, shows its
 * texts and grant icons, fits it on key 1, and then draws the change preview. FitPart recomputes
 * the loadout at once, so the preview drawn later in the same frame already reads the new stats.
 */
#include "garage/equipment/part_slot_menu.h"

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "garage/equipment/equip_draw.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/part_table.h"
#include "state/work_registers.h"

// These keep the last owned part's values when the pointer moves away; the preview is drawn only
// in frames that have just set them.
int g_CandidatePartArmor = 0;
int g_CandidatePartVernier = 0;
int g_CandidatePartForce = 0;
int g_CandidatePartEngine = 0;

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
constexpr int kIconPreviewFrame = 89;
constexpr int kSlotTagDigit = 61; // digit glyphs 61..65: the digits 1..5 of row 6
constexpr int kGrantTop = 192;
constexpr int kGrantSize = 24;
constexpr int kUpgradeKindIcon = 11; // g_SkillIcons 11..13: Spec+, Supply+, Magazine+
constexpr int kWeaponSlotTag = 15;   // g_SkillIcons 15..17: weapon slots 1..3
// Cell colours: owned and not fitted; fitted no more often than owned; fitted more often.
constexpr int kOwnedFree[2] = {7, 39};
constexpr int kFitted[2] = {3, 19};
constexpr int kOverfitted[2] = {2, 14};

// Every id gets the locked cell first, and an owned id is then covered with a colour pair and its
// icon. With 2 fitted of 1 owned the pair is kOverfitted, with 1 of 2 it is kFitted, and with 0
// fitted it is kOwnedFree.
void DrawGrid() {
  for (int id = 0; id < PART_ID_COUNT; ++id) {
    const int cell = GridCell(id);
    DrawOnCell(cell, g_SystemIcons[ICON_LOCKED_CELL]);
    const int owned = g_PartOwned[id];
    if (owned == 0) continue;
    const int equipped = g_PartEquipCount[id];
    const int* colours = equipped == 0 ? kOwnedFree : equipped > owned ? kOverfitted : kFitted;
    DrawOnCell(cell, g_SystemIcons[colours[0]]);
    DrawOnCell(cell, g_SystemIcons[colours[1]]);
    DrawOnCell(cell, g_PartIcons[id]);
  }
}

void DrawSlotTags() {
  for (int j = 0; j < PART_SLOT_COUNT; ++j) {
    const int id = g_PartSlotId[j];
    if (!PartIdInTable(id)) continue; // an id from a file outside the grid has no cell
    // Tags sit on the part's 48-pixel grid cell and shift 9 pixels per slot, so several slots
    // holding one part stay apart. For example, id 10 is column 2, row 1, and slot 0's small tag
    // spans x 146..154, y 136..144.
    const int c = id % 8, r = id / 8;
    const int glyph = g_DigitGlyphs[kSlotTagDigit + j];
    // The current slot's tag is 16 pixels square, around the same centre as the 8-pixel tag of the
    // other slots.
    if (j == g_WorkIndex)
      DrawPicture(46 + 48 * c + 9 * j, 84 + 48 * r, 62 + 48 * c + 9 * j, 100 + 48 * r, glyph);
    else
      DrawPicture(50 + 48 * c + 9 * j, 88 + 48 * r, 58 + 48 * c + 9 * j, 96 + 48 * r, glyph);
  }
}

void DrawSlotBar() {
  for (int j = 0; j < PART_SLOT_COUNT; ++j) {
    const int icon = SHEET_CELL(g_PartIcons, g_PartSlotId[j]);
    // The current slot fills its whole 48-pixel box; the others are drawn at half size in the
    // middle of the box.
    if (j == g_WorkIndex)
      DrawPicture(48 * j, 0, 48 * j + 48, 48, icon);
    else
      DrawPicture(48 * j + 12, 12, 48 * j + 36, 36, icon);
  }
}

void DrawGrantIcon(int x, int skillCell) {
  DrawPicture(x, kGrantTop, x + kGrantSize, kGrantTop + kGrantSize, g_SkillIcons[skillCell]);
}

// The grant codes of an ordinary part, or the set bonus of parts 57..63, as icons.
void DrawGrantIcons(int id) {
  const PartRow& row = PART_TABLE[id];
  if (id < PART_SET_BONUS_FIRST) {
    const int codes[3] = {row.grantA, row.grantB, row.grantC};
    for (int k = 0; k < 3; ++k) {
      const int code = codes[k];
      // Codes 1..11 are abilities, shown as icon code - 1. Codes 12..20 encode an upgrade kind as
      // (code - 12) / 3 and a weapon slot as (code - 12) % 3, so 17 shows Supply+ (icon 12) tagged
      // slot 3 (icon 17). Any other code draws nothing.
      if (code >= 1 && code <= 11) DrawGrantIcon(460 + 30 * k, code - 1);
      if (code >= 12 && code <= 20) DrawGrantIcon(460 + 30 * k, kUpgradeKindIcon + (code - 12) / 3);
    }
    // The slot tags go on in a second pass, so each one lies over the upgrade icon already at its
    // position.
    for (int k = 0; k < 3; ++k)
      if (codes[k] >= 12 && codes[k] <= 20)
        DrawGrantIcon(460 + 30 * k, kWeaponSlotTag + (codes[k] - 12) % 3);
    return;
  }
  if (id <= 61) {
    for (int k = 0; k < 5; ++k) DrawGrantIcon(460 + 30 * k, id - PART_SET_BONUS_FIRST);
    return;
  }
  // Part 62: abilities 9, 10, 11; part 63: the three upgrades of weapon slot 1.
  const int first = id == 62 ? 8 : kUpgradeKindIcon;
  // Nine icons 20 pixels apart, with each of the three icons drawn three times in a row (k / 3).
  for (int k = 0; k < 9; ++k) DrawGrantIcon(450 + 20 * k, first + k / 3);
  if (id == 63)
    for (int k = 0; k < 9; ++k) DrawGrantIcon(450 + 20 * k, kWeaponSlotTag);
}

// The digits of a magnitude at the hundreds, tens and units places (hundreds only above 99,
// tens only above 9).
void DrawMagnitude(int value, int hundredsX, int y, int color) {
  if (value > 99) DrawDefaultDigit(hundredsX, y, value / 100, color);
  if (value > 9) DrawDefaultDigit(hundredsX + 10, y, value / 10, color);
  DrawDefaultDigit(hundredsX + 20, y, value, color);
}

} // namespace

// No bounds are checked, so slot must be a part slot and partId a table row; the loadout is
// recomputed before anything draws again.
void FitPart(int slot, int partId) {
  const PartRow& row = PART_TABLE[partId];
  g_PartSlotId[slot] = partId;
  g_PartSlotArmor[slot] = row.armor;
  g_PartSlotVernier[slot] = row.vernier;
  g_PartSlotForce[slot] = row.force;
  g_PartSlotEngine[slot] = row.engine;
  g_PartSlotAbilityA[slot] = row.grantA;
  g_PartSlotAbilityB[slot] = row.grantB;
  g_PartSlotAbilityC[slot] = row.grantC;
  RecomputeLoadout();
}

int DrawPartChangePreview() {
  DrawPicture(462, 132, 534, 204, g_SystemIcons[kIconPreviewFrame]);
  const int slot = g_WorkIndex;
  const int candidate[4] = {g_CandidatePartArmor, g_CandidatePartVernier, g_CandidatePartForce,
                            g_CandidatePartEngine};
  const int current[4] = {g_Armor, g_Vernier, g_Force, g_Engine};
  const int slotDelta[4] = {g_PartSlotArmor[slot], g_PartSlotVernier[slot],
                            g_PartSlotForce[slot], g_PartSlotEngine[slot]};
  // A current stat below its floor here is drawn grey, with a minus sign when it is negative.
  const int minimum[4] = {10, 5, 10, 0};
  const char* letters[4] = {"耐", "機", "火", "出"};
  const char* labels[4] = {"耐久", "機動", "火力", "出力"};
  const int rowX[4] = {460, 502, 543, 585};

  for (int k = 0; k < 4; ++k) {
    const int d = candidate[k];
    const int x = rowX[k];
    // The first block shows the candidate's own deltas: blue when positive, red when negative, and
    // white with ± at zero. Only the tens and units are drawn.
    const char* sign = d > 0 ? "＋" : d < 0 ? "－" : "±";
    g_TextColor = d > 0 ? MakeColor(0, 0, 255) : d < 0 ? MakeColor(255, 0, 0) : g_ColorWhite;
    DrawTextWithFont(x, 266, sign, g_TextColor, g_SmallFont, g_ColorBlack);
    DrawSmallWhite(x + 12, 241, letters[k]);
    const int magnitude = d < 0 ? -d : d;
    if (magnitude > 9) DrawDefaultDigit(x + 15, 266, magnitude / 10, g_TextColor);
    DrawDefaultDigit(x + 25, 266, magnitude, g_TextColor);
  }

  for (int k = 0; k < 4; ++k) {
    const int y = 300 + 30 * k;
    const int d = candidate[k], s = slotDelta[k], v = current[k];
    // The colour compares the candidate's delta with the delta of the part being replaced, not the
    // sign of the result.
    g_TextColor = d > s ? MakeColor(50, 50, 255) : d < s ? MakeColor(255, 50, 50) : g_ColorWhite;
    DrawDefaultWhite(460, y, labels[k]);
    DrawDefaultWhite(560, y, "→");
    if (v >= minimum[k]) {
      DrawMagnitude(v, 520, y, g_ColorWhite);
    } else {
      if (v < 0) DrawDefaultColored(510, y, "－", g_ColorGrey50);
      DrawMagnitude(v < 0 ? -v : v, 520, y, g_ColorGrey50);
    }
    // The new value drops the current slot part's delta and adds the candidate's. For example,
    // armor 30 with a slot part of +5 and a candidate of +8 gives 30 - 5 + 8 = 33, in blue since 8
    // > 5.
    const int n = v - s + d;
    if (n < 0) DrawDefaultColored(580, y, "－", g_TextColor);
    DrawMagnitude(n < 0 ? -n : n, 590, y, g_TextColor);
  }
  return 0;
}

int RunPartSlotFrame() {
  ReadMenuInput();
  if (MenuBackPressed()) return 1;
  if (g_Button4 == 1) g_WorkIndex += 1;
  // Key 4 steps the slot and wraps from 4 back to 0; the same test also resets any index outside
  // 0..4 on entry.
  if (g_WorkIndex > PART_SLOT_COUNT - 1 || g_WorkIndex < 0) g_WorkIndex = 0;
  g_MenuFrameCounter += 1;
  DrawGrid();
  DrawSlotTags();
  DrawSlotBar();
  DrawMenuCursor();
  DrawMenuPanel(kPanelX);
  DrawMenuHelp(MENU_HELP_DECIDE, "４キー　スロット変更", MENU_HELP_BACK_TO_EQUIPMENT);

  const int cell = g_CursorCell;
  const int id = GridIndexAtCell(cell, PART_ID_COUNT);
  const bool ownedPart = id >= 0 && g_PartOwned[id] != 0;
  // Key 1 on cells 0..4 picks that slot; this runs before the fitting below reads g_WorkIndex.
  if (cell >= 0 && cell < PART_SLOT_COUNT && g_Buttons[0] == 1) g_WorkIndex = cell;
  if (ownedPart) {
    const PartRow& row = PART_TABLE[id];
    g_CandidatePartArmor = row.armor;
    g_CandidatePartVernier = row.vernier;
    g_CandidatePartForce = row.force;
    g_CandidatePartEngine = row.engine;
    DrawSmallWhite(kTextX, 55, row.code);
    DrawDefaultWhite(kTextX, 70, row.name);
    DrawGrantIcons(id);
    if (g_Buttons[0] == 1) {
      FitPart(g_WorkIndex, id);
      PlayMenuSound(SE_EQUIP);
    }
  }
  DrawMenuPointer();
  if (ownedPart) DrawPartChangePreview();

  CheckScreenshotKey();
  PaceFrame();
  PresentBackBuffer();
  // The next frame's background is drawn right after the present, so each frame starts on a
  // cleared screen.
  DrawMenuBackground();
  CheckMenuQuit(0);
  return 0;
}

int RunPartSlotMenu() {
  while (RunPartSlotFrame() == 0) {
  }
  return 0;
}
