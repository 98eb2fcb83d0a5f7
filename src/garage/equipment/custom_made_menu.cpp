/*
 * Runs the custom-made screen one frame at a time. Each frame draws the ability grid, the base
 * stats with their sixteen step buttons, the level digits and the CP total, then lets the cell
 * under the pointer act. Stat buttons sit on rows 1..4, columns 4..7 (cell 14 is armor +, cell 47
 * engine --) and step a base stat through kStats. Ability cells 50..89 raise or lower a base
 * level. Edits go straight into the loadout globals, and SettleCustomMade then clamps, wraps,
 * recounts CP and recomputes in the same frame, so the next frame draws settled values.
 */
#include "garage/equipment/custom_made_menu.h"

#include <cstdio>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "garage/equipment/equip_draw.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X_SHIFTED;
constexpr int kTextX = kPanelX + 10;
constexpr int kLevelPlate = 18;   // g_SkillIcons: the plate under an ability's level
constexpr int kUpgradeKindIcon = 11;
constexpr int kWeaponSlotTag = 15;
constexpr int kRepeatFrames = 5;  // key 4 held repeats a stat step every fifth frame

// One row of stat buttons: the four texts for each button and the globals its panel reads. Of
// these, base is the only one written, by HandleStatCell.
struct StatCells {
  const char* english[4];
  const char* titles[4];
  const char* steps[4];
  const char* formats[4]; // base, current, upper limit, lower limit
  int* base;
  const int* current;
  const int* upper;
  const int* lower;
  int top; // y of the base stat's digits
};

const StatCells kStats[4] = {
    {{"Armor +", "Armor -", "Armor ++", "Armor --"},
     {"アーマー強化", "アーマー弱化", "アーマー改良", "アーマー改悪"},
     {"耐久性＋２", "耐久性－２", "耐久性＋２０", "耐久性－２０"},
     {"基本耐久 %d", "現在耐久 %d", "耐久上限 %d", "耐久下限 %d"},
     &g_BaseArmor, &g_Armor, &g_ArmorUpperLimit, &g_ArmorLowerLimit, 60},
    {{"Vernier +", "Vernier -", "Vernier ++", "Vernier --"},
     {"バーニア強化", "バーニア弱化", "バーニア改良", "バーニア改悪"},
     {"機動性＋１", "機動性－１", "機動性＋１０", "機動性－１０"},
     {"基本機動 %d", "現在機動 %d", "機動上限 %d", "機動下限 %d"},
     &g_BaseVernier, &g_Vernier, &g_VernierUpperLimit, &g_VernierLowerLimit, 108},
    {{"Force +", "Force -", "Force ++", "Force --"},
     {"フォース強化", "フォース弱化", "フォース改良", "フォース改悪"},
     {"火力＋１", "火力－１", "火力＋１０", "火力－１０"},
     {"基本火力 %d", "現在火力 %d", "火力上限 %d", "火力下限 %d"},
     &g_BaseForce, &g_Force, &g_ForceUpperLimit, &g_ForceLowerLimit, 156},
    {{"Engine +", "Engine -", "Engine ++", "Engine --"},
     {"エンジン強化", "エンジン弱化", "エンジン改良", "エンジン改悪"},
     {"出力＋１", "出力－１", "出力＋１０", "出力－１０"},
     {"基本出力 %d", "現在出力 %d", "出力上限 %d", "出力下限 %d"},
     &g_BaseEngine, &g_Engine, &g_EngineUpperLimit, &g_EngineLowerLimit, 202},
};
constexpr const char* kCpLines[4] = {"ＣＰ＋１", "ＣＰ－１", "ＣＰ＋１０", "ＣＰ－１０"};
// The y spans of the four stat frame pictures that DrawAbilityIcons draws at x 0..96, one for each
// stat.
constexpr int kPlateTop[4] = {48, 96, 144, 192};
constexpr int kPlateBottom[4] = {96, 144, 196, 240};

// Names by list position: English, Japanese, and the Japanese of the panel's small line.
struct AbilityName {
  const char* english;
  const char* japanese;
  const char* small;
};
// Indexed by list position minus 1. Positions 12..20 are the weapon upgrades: spec, supply and
// magazine for each of the three slots in turn.
constexpr AbilityName kAbilityNames[ABILITY_POSITION_COUNT] = {
    {"Latent ability", "超底力", "超底力"},
    {"Guts full power", "ガッツ全開", "ガッツ全開"},
    {"Spirit barrier", "根性バリア", "根性バリア"},
    {"Hot-blood shield", "熱血シールド", "熱血シールド"},
    {"Small size", "小さいず", "小さいず"},
    {"Zero ctrl", "ゼロコン", "ゼロコン"},
    {"Pain absorption", "痛恨吸収", "痛恨吸収"},
    {"Lightning wind", "疾風迅雷", "疾風迅雷"},
    {"Instant turn", "瞬間ターン", "瞬間ターン"},
    {"Endless turn", "永遠ターン", "永遠ターン"},
    {"Reverse turn", "逆転ターン", "逆転ターン"},
    {"Spec+ 1st", "スぺ改壱", "スペ改壱"},
    {"Supply+ 1st", "サプ改壱", "サプ改壱"},
    {"Magazine+ 1st", "マガ改壱", "マガ改壱"},
    {"Spec+ 2nd", "スぺ改弐", "スぺ改弐"},
    {"Supply+ 2nd", "サプ改弐", "サプ改弐"},
    {"Magazine+ 2nd", "マガ改弐", "マガ改弐"},
    {"Spec+ 3rd", "スぺ改参", "スぺ改参"},
    {"Supply+ 3rd", "サプ改参", "サプ改参"},
    {"Magazine+ 3rd", "マガ改参", "マガ改参"},
};
// Indexed by ABILITY_CP_WEIGHT, so a weight must lie in 0..9.
constexpr const char* kFullWidthDigits[10] = {"０", "１", "２", "３", "４",
                                              "５", "６", "７", "８", "９"};

// The icon cell of list position p (1..20) and the plate cell below it.
int AbilityCell(int p) {
  // Positions 1..10 fill row 5 and positions 11..20 fill row 7, so the plates fall on rows 6 and
  // 8. For example, p 1 gives cell 50, p 11 gives 70 and p 20 gives 79.
  const int i = p - 1;
  return 10 * (i < 10 ? 5 : 7) + i % 10;
}

// List position of an ability cell or the plate below it, or 0.
int AbilityAtCell(int cell) {
  // The icon row and the plate row map to the same position: cells 53 and 63 both answer 4, and
  // cell 89 answers 20.
  if (cell >= 50 && cell <= 69) return cell % 10 + 1;
  if (cell >= 70 && cell <= 89) return cell % 10 + 11;
  return 0;
}

// The effective level a position feeds.
int EffectiveLevel(int p) {
  // g_AbilityLevel is indexed from 1 by position, unlike the 0-based g_AbilityBaseLevel.
  if (p <= 11) return g_AbilityLevel[p];
  // For the upgrades, j counts three per slot. For example, p 15 gives j 3, slot 1 and kind j mod
  // 3 = 0, which kAbilityNames lists as the spec upgrade.
  const int j = p - 12;
  const int slot = j / 3;
  switch (j % 3) {
  case UPGRADE_SPEC: return g_SlotSpecLevel[slot];
  case UPGRADE_SUPPLY: return g_SlotSupplyLevel[slot];
  default: return g_SlotMagazineLevel[slot];
  }
}

void DrawAbilityIcons() {
  for (int p = 1; p <= ABILITY_POSITION_COUNT; ++p) {
    const int cell = AbilityCell(p);
    // A base level of 0 shows the locked frame instead of the plain one.
    DrawOnCell(cell, g_SystemIcons[g_AbilityBaseLevel[p - 1] == 0 ? ICON_LOCKED_CELL
                                                                   : ICON_CELL_FRAME]);
  }
  for (int k = 0; k < 4; ++k) DrawPicture(0, kPlateTop[k], 96, kPlateBottom[k], g_FrameIcons[k]);
  for (int p = 1; p <= ABILITY_POSITION_COUNT; ++p) {
    const int cell = AbilityCell(p);
    if (p <= 11) {
      DrawOnCell(cell, g_SkillIcons[p - 1]);
    } else {
      const int j = p - 12;
      DrawOnCell(cell, g_SkillIcons[kUpgradeKindIcon + j % 3]);
      DrawOnCell(cell, g_SkillIcons[kWeaponSlotTag + j / 3]);
    }
    // Every position, ability or upgrade, takes the level plate in the cell below its icon.
    DrawOnCell(cell + 10, g_SkillIcons[kLevelPlate]);
  }
}

void DrawBaseStatsAndButtons() {
  for (int k = 0; k < 4; ++k) {
    const int top = kStats[k].top;
    DrawDigitNumberPadded(*kStats[k].base, 3, 0, 130, top, 10, 24, 14);
  }
  // k walks row by row over rows 1..4 and columns 4..7, the same cells HandleCustomMadeCell reads
  // as stat and button. For example, k 5 lands on cell 25 (vernier -) with frame icon 13.
  for (int k = 0; k < 16; ++k) DrawOnCell(14 + 10 * (k / 4) + k % 4, g_FrameIcons[8 + k]);
}

void DrawLevels() {
  for (int p = 1; p <= ABILITY_POSITION_COUNT; ++p) {
    const int i = p - 1;
    const int x = 48 * (i % 10);
    const int y0 = i < 10 ? 288 : 384;
    // The maximum is drawn small in glyph row 1 at the lower right and the base level large on the
    // left. Both are clamped to 0..99 first, so a two-digit value splits into tens and units.
    const int maximum = LevelForDrawing(g_AbilityMaxLevel[i]);
    if (maximum >= 10) {
      DrawDigitGlyph(maximum / 10, 1, x + 36, y0 + 36, x + 44, y0 + 46);
      DrawDigitGlyph(maximum % 10, 1, x + 44, y0 + 36, x + 52, y0 + 46);
    } else {
      DrawDigitGlyph(maximum, 1, x + 40, y0 + 36, x + 52, y0 + 46);
    }
    const int base = LevelForDrawing(g_AbilityBaseLevel[i]);
    if (base >= 10) {
      DrawDigitGlyph(base / 10, 0, x, y0 + 10, x + 18, y0 + 30);
      DrawDigitGlyph(base % 10, 0, x + 18, y0 + 10, x + 36, y0 + 30);
    } else {
      // A base level of 0 is drawn in glyph row 1 instead of row 0.
      DrawDigitGlyph(base, base == 0 ? 1 : 0, x + 6, y0 + 10, x + 30, y0 + 30);
    }
  }
}

void DrawCustomPoints() {
  DrawDigitNumber(g_CustomPoints, 4, 0, 64, 10, 20, 30, 22);
  DrawPicture(65, -5, 113, 43, g_SkillIcons[kLevelPlate]);
  // The CP ceiling is drawn from the fixed digits 4, 0, 0 rather than from a value.
  const int limit[3] = {4, 0, 0};
  for (int k = 0; k < 3; ++k) DrawDigitGlyph(limit[k], 1, 115 + 17 * k, 20, 130 + 17 * k, 40);
}

bool StatStepDue() {
  // A fresh press of key 1 always steps. The latch alone steps only on frames whose counter is a
  // multiple of 5.
  if (g_Buttons[0] == 1) return true;
  return g_MenuButtonLatch[2] == 1 && g_MenuFrameCounter % kRepeatFrames == 0;
}

void HandleStatCell(int stat, int button) {
  const StatCells& s = kStats[stat];
  DrawSmallWhite(kTextX, 55, s.english[button]);
  DrawDefaultWhite(kTextX, 70, s.titles[button]);
  DrawSmallWhite(kTextX, 150, s.steps[button]);
  DrawSmallWhite(kTextX, 170, kCpLines[button]);
  DrawSmallFormattedInt(kTextX, 210, s.formats[0], *s.base);
  DrawSmallFormattedInt(kTextX, 230, s.formats[1], *s.current);
  char text[64];
  std::snprintf(text, sizeof text, s.formats[2], *s.upper);
  DrawTextWithFont(kTextX, 250, text, g_ColorBlue, g_SmallFont, g_ColorBlack);
  std::snprintf(text, sizeof text, s.formats[3], *s.lower);
  DrawTextWithFont(kTextX, 270, text, g_ColorRed, g_SmallFont, g_ColorBlack);
  // No limit is checked here: armor ++ adds 20 at once, and the limits are left to
  // SettleCustomMade later in the same frame.
  if (StatStepDue()) *s.base += CustomMadeStep(stat, button);
}

void HandleAbilityCell(int p) {
  const int i = p - 1;
  const AbilityName& n = kAbilityNames[i];
  DrawSmallWhite(kTextX, 55, n.english);
  DrawDefaultWhite(kTextX, 70, n.japanese);
  DrawSmallWhite(kTextX, 150, n.small);
  char text[64];
  // The weight is shown as one full-width digit after the CP times LV text.
  std::snprintf(text, sizeof text, "ＣＰ　ＬＶ×%s", kFullWidthDigits[ABILITY_CP_WEIGHT[i]]);
  DrawSmallWhite(kTextX, 170, text);
  DrawSmallFormattedInt(kTextX, 210, "基本ＬＶ　%d", g_AbilityBaseLevel[i]);
  DrawSmallFormattedInt(kTextX, 230, "現在ＬＶ　%d", EffectiveLevel(p));
  DrawSmallFormattedInt(kTextX, 250, "上限ＬＶ　%d", g_AbilityMaxLevel[i]);
  // Key 1 and key 4 may both act in one frame and cancel out. A level pushed below 0 is wrapped to
  // its maximum by SettleCustomMade.
  if (g_Buttons[0] == 1) g_AbilityBaseLevel[i] += 1;
  if (g_Button4 == 1) g_AbilityBaseLevel[i] -= 1;
}

void HandleCustomMadeCell() {
  const int cell = g_CursorCell;
  const int row = cell / 10, column = cell % 10;
  // Stat buttons are tested first. Any other cell goes to the ability lookup, and a cell that is
  // neither does nothing.
  if (row >= 1 && row <= 4 && column >= 4 && column <= 7) {
    HandleStatCell(row - 1, column - 4);
    return;
  }
  const int p = AbilityAtCell(cell);
  if (p != 0) HandleAbilityCell(p);
}

} // namespace

int CustomMadeStep(int stat, int button) {
  // Armor steps twice as far as the others: stat 0 with button 2 gives 20, and stat 3 with button
  // 3 gives -10. The button must lie in 0..3 to index steps.
  const int small = stat == 0 ? 2 : 1;
  const int steps[4] = {small, -small, 10 * small, -10 * small};
  return steps[button];
}

void SettleCustomMade() {
  // CP is counted only after the limits and the wrap have settled the levels. RecomputeLoadout
  // runs last so the derived values follow the final base values.
  ClampLoadoutToLimits();
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i)
    if (g_AbilityBaseLevel[i] < 0) g_AbilityBaseLevel[i] = g_AbilityMaxLevel[i];
  ComputeCustomPoints();
  RecomputeLoadout();
}

int RunCustomMadeFrame() {
  DrawMenuBackground();
  ReadMenuInput();
  // The counter advances before any cell acts, which paces the repeat in StatStepDue.
  g_MenuFrameCounter += 1;
  // Leaving skips the drawing and the settle step but still recomputes the loadout.
  if (MenuBackPressed()) {
    RecomputeLoadout();
    return 1;
  }
  DrawAbilityIcons();
  DrawBaseStatsAndButtons();
  DrawLevels();
  DrawCustomPoints();
  DrawMenuPanel(kPanelX);
  DrawMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE,
               g_CursorY < 240 ? "４キー　１キー連打効果" : "４キー　オプションＬＶ－",
               MENU_HELP_BACK_TO_EQUIPMENT);
  // The cell acts after the panel is drawn, so its texts lie on top. It acts before the settle
  // step, so its change is settled in the same frame.
  HandleCustomMadeCell();
  SettleCustomMade();
  DrawMenuPointer();
  EndEquipFrame();
  return 0;
}

int RunCustomMadeMenu() {
  // Each frame that returns 0 keeps the screen open, and the last frame's return value is not
  // passed on.
  while (RunCustomMadeFrame() == 0) {
  }
  return 0;
}
