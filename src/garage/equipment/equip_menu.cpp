/*
 * Runs the equipment department hub. Every frame draws the stat block, the star stone, custom-made
 * and data cells, the three weapon slots, the five part slots, the eleven latent abilities and the
 * nine weapon upgrades with their levels, plus a red line for each loadout error. The cell under
 * the pointer shows its texts. An entry cell opens its sub-screen on key 1, passing a weapon or
 * part slot in g_WorkIndex, and the hub is redrawn through DrawEquipScreen when it returns. Key 4,
 * with the stat minimums met, starts a weapon trial battle, and key 2 leaves only while no loadout
 * error flag is set.
 */
#include "garage/equipment/equip_menu.h"

#include <cstdio>

#include "battle/battle_loop.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "garage/equipment/custom_made_menu.h"
#include "garage/equipment/equip_data_menu.h"
#include "garage/equipment/equip_draw.h"
#include "garage/equipment/part_slot_menu.h"
#include "garage/equipment/star_stone_menu.h"
#include "garage/equipment/weapon_slot_menu.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/replay_state.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X_SHIFTED;
constexpr int kTextX = kPanelX + 10;
constexpr int kIconPlate = 89;
constexpr int kLevelPlate = 14;   // g_SkillIcons: the plate under a level number
constexpr int kBookCustomMade = 9;
constexpr int kBookData = 17;
// The system plate for each weapon slot, drawn over the cell frame.
constexpr int kWeaponPlate[WEAPON_SLOT_COUNT] = {14, 24, 19};
// System icon pairs for a part slot: the overfitted plates when more of the part are equipped than
// owned, otherwise the fitted ones.
constexpr int kPartOverfitted[2] = {2, 14};
constexpr int kPartFitted[2] = {3, 19};
constexpr int kErrorLineTop = 250;
constexpr int kHotBloodCell = 52;

// The four stat minimums the weapon trial needs (flags 0..3 test the same).
bool StatMinimumsHold() { return g_Armor >= 10 && g_Force >= 10 && g_Vernier >= 5 && g_Engine >= 0; }

bool LoadoutValid() {
  for (int f = 0; f < LOADOUT_ERROR_COUNT; ++f)
    if (g_LoadoutErrors[f] != 0) return false;
  return true;
}

// The cell's frame: the highlight (available) or the plain frame.
void DrawCellFrame(int cell, bool highlight) {
  DrawOnCell(cell, g_SystemIcons[highlight ? ICON_CELL_FRAME : ICON_LOCKED_CELL]);
}

int UpgradeLevel(int slot, int kind) {
  switch (kind) {
  case UPGRADE_SPEC: return g_SlotSpecLevel[slot];
  case UPGRADE_SUPPLY: return g_SlotSupplyLevel[slot];
  default: return g_SlotMagazineLevel[slot];
  }
}

// The level plate over a whole cell, then the level's digits at its bottom right (row 3, or
// row 1 for level 0; the tens only from 10 on).
void DrawCellLevel(int cell, int level) {
  const int x0 = MenuCellLeft(cell);
  const int y0 = MenuCellTop(cell);
  DrawOnCell(cell, g_SkillIcons[kLevelPlate]);
  const int shown = LevelForDrawing(level);
  // Level 12 draws 2 at x0 + 32 and 1 at x0 + 18, both in row 3. Level 0 draws a single 0 in row
  // 1.
  const int row = level != 0 ? 3 : 1;
  DrawDigitGlyph(shown % 10, row, x0 + 32, y0 + 32, x0 + 44, y0 + 48);
  if (shown >= 10) DrawDigitGlyph(shown / 10, row, x0 + 18, y0 + 32, x0 + 30, y0 + 48);
}

bool WeaponGroupsDiffer() {
  // With three slots this checks three pairs. Any two slots of the same WeaponKind make the weapon
  // frames lose their highlight.
  for (int a = 0; a < WEAPON_SLOT_COUNT; ++a)
    for (int b = a + 1; b < WEAPON_SLOT_COUNT; ++b)
      if (WeaponKind(g_SlotWeaponType[a]) == WeaponKind(g_SlotWeaponType[b])) return false;
  return true;
}

void DrawStatBlock() {
  const int values[4] = {g_Armor, g_Vernier, g_Force, g_Engine};
  // Engine may be 0, while the other three show ERR below 1.
  const int minimum[4] = {1, 1, 1, 0};
  for (int k = 0; k < 4; ++k) {
    const int top = 66 + 30 * k;
    DrawPicture(48, top, 96, top + 24, g_FrameIcons[k]);
    const int v = values[k];
    if (v < minimum[k]) {
      // E, R, R of letter row 2.
      DrawPicture(150, top, 160, top + 24, g_LetterGlyphs[56]);
      DrawPicture(164, top, 174, top + 24, g_LetterGlyphs[69]);
      DrawPicture(178, top, 188, top + 24, g_LetterGlyphs[69]);
      continue;
    }
    // Only the last three digits are drawn: 57 shows 0 5 7, and 1234 would show 2 3 4.
    DrawDigitGlyph((v / 100) % 10, 0, 150, top, 160, top + 24);
    DrawDigitGlyph((v / 10) % 10, 0, 164, top, 174, top + 24);
    DrawDigitGlyph(v % 10, 0, 178, top, 188, top + 24);
  }
}

// ---- Panels of the cells ----

// A cell that leads to a sub-screen (slot: the slot handed over in g_WorkIndex, -1 none).
struct EntryCell {
  int cell;
  const char* title;
  const char* name;
  const char* lines[2];
  int (*run)();
  int slot;
};

// Cells 15, 17 and 19 are on row 1. The weapon slots run down column 5 (35, 45, 55) and the part
// slots along row 7 (75..79).
constexpr EntryCell kEntryCells[] = {
    {15, "Custom-made", "カスタメイド", {"機体を", "カスタメイド"}, RunCustomMadeMenu, -1},
    {17, "Zodiac crystal", "星石換装", {"星石を換装", nullptr}, RunStarStoneMenu, -1},
    {19, "Equip data", "整備データ", {"整備データの", "保存と読み込み"}, RunEquipDataMenu, -1},
    {35, "1st arms", "武器壱換装", {"武器壱を換装", nullptr}, RunWeaponSlotMenu, 0},
    {45, "2nd arms", "武器弐換装", {"武器弐を換装", nullptr}, RunWeaponSlotMenu, 1},
    {55, "3rd arms", "武器参換装", {"武器参を換装", nullptr}, RunWeaponSlotMenu, 2},
    {75, "Parts of 1", "パーツⅠ換装", {"パーツⅠを換装", nullptr}, RunPartSlotMenu, 0},
    {76, "Parts of 2", "パーツⅡ換装", {"パーツⅡを換装", nullptr}, RunPartSlotMenu, 1},
    {77, "Parts of 3", "パーツⅢ換装", {"パーツⅢを換装", nullptr}, RunPartSlotMenu, 2},
    {78, "Parts of 4", "パーツⅣ換装", {"パーツⅣを換装", nullptr}, RunPartSlotMenu, 3},
    {79, "Parts of 5", "パーツⅤ換装", {"パーツⅤを換装", nullptr}, RunPartSlotMenu, 4},
};

// How a line of an effect cell turns the level L into its value.
enum ValueRule {
  VALUE_NONE,       // fixed text
  VALUE_TIMES,      // factor x L, printed as an integer
  // For example, L 4 gives 80.
  VALUE_SMALL_SIZE, // 100 - 5 x L
  // For example, L 4 gives 33 x 4 / 8 = 16.5, printed as 16.50.
  VALUE_SUPPLY,     // (37 - L) x L / 8 as a real number
  // The division is done on integers before the conversion, so L 3 gives 300 div 16 = 18, printed
  // as 18.0.
  VALUE_ENDLESS,    // L x 100 div 16, printed as a real number
};

struct EffectLine {
  const char* text; // nullptr: no line
  ValueRule rule;
  int factor;
};

// A cell that describes an effect: "Lv %d" at y 150, then up to four lines from y 170.
struct EffectCell {
  int cell;
  const char* title;
  const char* name;
  int ability;      // 1..11, or 0 for a weapon upgrade
  int slot, kind;   // the upgrade when ability is 0
  EffectLine lines[4];
};

constexpr EffectLine kNoLine = {nullptr, VALUE_NONE, 0};
constexpr EffectLine Text(const char* t) { return {t, VALUE_NONE, 0}; }
constexpr EffectLine Times(const char* t, int f) { return {t, VALUE_TIMES, f}; }

// A spec cell's lines: the attack text, 8 x L percent, the mobility text, then 5 x L.
#define SPEC_CELL(cell, en, ja, attack, mobility, s)                                           \
  {cell, en, ja, 0, s, UPGRADE_SPEC,                                                           \
   {Text(attack), Times("%d％ＵＰ", 8), Text(mobility), Times("%dＵＰ", 5)}}
#define SUPPLY_CELL(cell, en, ja, line, s)                                                     \
  {cell, en, ja, 0, s, UPGRADE_SUPPLY,                                                         \
   {Text(line), {"%.2f％ＵＰ", VALUE_SUPPLY, 0}, kNoLine, kNoLine}}
#define MAGAZINE_CELL(cell, en, ja, line, s)                                                   \
  {cell, en, ja, 0, s, UPGRADE_MAGAZINE, {Text(line), Times("%d％ＵＰ", 10), kNoLine, kNoLine}}

// The ability cells follow EquipAbilityCell (ability 1 on 42, 3 on 51, 11 on 73). The upgrade
// cells take rows 3..5 by slot and columns 7..9 by kind.
constexpr EffectCell kEffectCells[] = {
    SPEC_CELL(37, "Spec+ 1st", "スぺ改壱", "武器壱攻撃力＋", "武器壱武機動＋", 0),
    SPEC_CELL(47, "Spec+ 2nd", "スぺ改弐", "武器弐攻撃力＋", "武器弐武機動＋", 1),
    SPEC_CELL(57, "Spec+ 3rd", "スぺ改参", "武器参攻撃力＋", "武器参武機動＋", 2),
    SUPPLY_CELL(38, "Supply+ 1st", "サプ改壱", "武器壱補充力＋", 0),
    SUPPLY_CELL(48, "Supply+ 2nd", "サプ改弐", "武器弐補充力＋", 1),
    SUPPLY_CELL(58, "Supply+ 3rd", "サプ改参", "武器参補充力＋", 2),
    MAGAZINE_CELL(39, "Magazine+ 1st", "マガ改壱", "武器壱ＭＸＥＮ＋", 0),
    MAGAZINE_CELL(49, "Magazine+ 2nd", "マガ改弐", "武器弐ＭＸＥＮ＋", 1),
    MAGAZINE_CELL(59, "Magazine+ 3rd", "マガ改参", "武器参ＭＸＥＮ＋", 2),
    {42, "Latent ability", "超底力", 1, 0, 0,
     {Times("ダメ率×%d％", 10), Text("火力上昇"), kNoLine, kNoLine}},
    {43, "Guts fullpower", "ガッツ全開", 2, 0, 0,
     {Times("エネ率×%d％", 10), Text("火力上昇"), kNoLine, kNoLine}},
    {51, "Spirit barrier", "根性バリア", 3, 0, 0,
     {Times("無敵時間%d％＋", 10), kNoLine, kNoLine, kNoLine}},
    {52, "Hot-blood shield", "熱血シールド", 4, 0, 0,
     {Text("シールド発動中"), Times("被ダメ－%dＰ", 1), kNoLine, kNoLine}},
    {53, "Small size", "小さいず", 5, 0, 0,
     {{"当り判定%d％", VALUE_SMALL_SIZE, 0}, kNoLine, kNoLine, kNoLine}},
    {61, "Zero ctrl", "ゼロコン", 6, 0, 0,
     {Text("移動キー２連打で"), Text("ショートワープ"), kNoLine, kNoLine}},
    {62, "Pain absorption", "痛恨吸収", 7, 0, 0,
     {Times("ダメージ×%dＰ", 3), Text("エネルギー回復"), kNoLine, kNoLine}},
    {63, "Lightning wind", "疾風迅雷", 8, 0, 0,
     {Text("非攻撃時"), Times("機動%d％＋", 5), Text("非移動時"), Times("武機動%d％＋", 5)}},
    {71, "Instant turn", "瞬間ターン", 9, 0, 0,
     {Text("ＺＣチャージ速度"), Times("%d％上昇", 10), kNoLine, kNoLine}},
    {72, "Endless turn", "永遠ターン", 10, 0, 0,
     {Text("ＺＣ解放持続時間"), {"%.1f％上昇", VALUE_ENDLESS, 0}, kNoLine, kNoLine}},
    {73, "Reverse turn", "逆転ターン", 11, 0, 0,
     {Text("ＺＣブースト量"), Times("%d％上昇", 10), kNoLine, kNoLine}},
};
#undef SPEC_CELL
#undef SUPPLY_CELL
#undef MAGAZINE_CELL

void FormatEffectLine(const EffectLine& line, int level, char* out, int size) {
  switch (line.rule) {
  case VALUE_NONE: std::snprintf(out, size_t(size), "%s", line.text); break;
  case VALUE_TIMES: std::snprintf(out, size_t(size), line.text, line.factor * level); break;
  case VALUE_SMALL_SIZE: std::snprintf(out, size_t(size), line.text, 100 - 5 * level); break;
  case VALUE_SUPPLY:
    std::snprintf(out, size_t(size), line.text, double(37 - level) * double(level) / 8.0);
    break;
  case VALUE_ENDLESS: std::snprintf(out, size_t(size), line.text, double(level * 100 / 16)); break;
  }
}

// A linear search over the 20 effect cells. The first match wins, and any other cell answers
// nullptr.
const EffectCell* FindEffectCell(int cell) {
  for (const EffectCell& e : kEffectCells)
    if (e.cell == cell) return &e;
  return nullptr;
}

void DrawHeading(int cell, const char* title, const char* name) {
  // The long title of the hot-blood shield starts five pixels further left to fit the plate.
  DrawSmallWhite(cell == kHotBloodCell ? kTextX - 5 : kTextX, 55, title);
  DrawDefaultWhite(kTextX, 70, name);
}

void DrawEffectPanel(const EffectCell& e) {
  // g_AbilityLevel is indexed by ability number 1..11, while an upgrade reads its level by slot
  // and kind.
  const int level = e.ability != 0 ? g_AbilityLevel[e.ability] : UpgradeLevel(e.slot, e.kind);
  DrawHeading(e.cell, e.title, e.name);
  DrawSmallFormattedInt(kTextX, 150, "Lv %d", level);
  char text[64];
  // Each of the four lines goes through FormatEquipEffectLine, which finds the cell again. An
  // empty line is skipped and leaves a gap at its y.
  for (int k = 0; k < 4; ++k)
    if (FormatEquipEffectLine(e.cell, k, level, text, int(sizeof text)))
      DrawSmallWhite(kTextX, 170 + 20 * k, text);
}

void EnterSubScreen(const EntryCell& e) {
  // Only weapon and part entries hand over a slot. The others leave g_WorkIndex as it was.
  if (e.slot >= 0) g_WorkIndex = e.slot;
  PlayMenuSound(SE_ENTER);
  // The sub-screen runs its own frame loop to the end before this returns.
  e.run();
}

} // namespace

bool FormatEquipEffectLine(int cell, int line, int level, char* out, int size) {
  const EffectCell* e = FindEffectCell(cell);
  // An unknown cell, a line index outside 0..3 or an empty line answers false and leaves out
  // untouched.
  if (e == nullptr || line < 0 || line > 3 || e->lines[line].text == nullptr) return false;
  FormatEffectLine(e->lines[line], level, out, size);
  return true;
}

// Three abilities to a row, starting at row 4: ability 1 is on 42, 3 on 51, 4 on 52 and 11 on 73.
// Ability 0 would land on 41, the plate cell.
int EquipAbilityCell(int ability) { return 10 * (ability / 3 + 4) + ability % 3 + 1; }

// Rows 3..5 by slot and columns 7..9 by kind. For example, slot 1 with kind 2 gives 40 + 7 + 2 =
// 49, the Magazine+ 2nd cell.
int EquipUpgradeCell(int slot, int kind) { return 10 * (3 + slot) + 7 + kind; }

int PrepareWeaponTrial() {
  // Any g_Button4 value from 1 up counts here, not only 1 as in the other key tests.
  if (g_Button4 < 1 || !StatMinimumsHold()) return 0;
  // Returns 1 only after the battle is set up, and the caller must then run it.
  BeginNewBattle(WEAPON_TRIAL_STAGE_ID, 0);
  return 1;
}

void DrawEquipOverview() {
  // Star stone, custom-made and loadout-file cells.
  DrawCellFrame(EQUIP_CELL_STAR_STONE, StarStoneOwned(g_StarStoneId));
  DrawOnCell(EQUIP_CELL_STAR_STONE, SHEET_CELL(g_ZodiacIcons, g_StarStoneId));
  // The custom-made frame is highlighted only while CP is within CUSTOM_POINTS_MAX.
  DrawCellFrame(EQUIP_CELL_CUSTOM_MADE, g_CustomPoints <= CUSTOM_POINTS_MAX);
  DrawOnCell(EQUIP_CELL_CUSTOM_MADE, g_BookIcons[kBookCustomMade]);
  DrawCellFrame(EQUIP_CELL_DATA, true);
  DrawOnCell(EQUIP_CELL_DATA, g_BookIcons[kBookData]);

  // Weapon slots.
  const bool groupsDiffer = WeaponGroupsDiffer();
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    const int cell = EQUIP_CELL_WEAPON_FIRST + 10 * s;
    DrawCellFrame(cell, groupsDiffer);
    DrawOnCell(cell, g_SystemIcons[kWeaponPlate[s]]);
    DrawOnCell(cell, SHEET_CELL(g_WeaponIcons, g_SlotWeaponType[s] - 1));
  }

  // Part slots.
  const bool partsFine = g_LoadoutErrors[7] == 0;
  for (int p = 0; p < PART_SLOT_COUNT; ++p) {
    const int cell = EQUIP_CELL_PART_FIRST + p;
    const int id = g_PartSlotId[p];
    DrawCellFrame(cell, partsFine);
    // An id outside the equip-count table counts as nothing equipped.
    const int equipped = (id >= 0 && id < PART_EQUIP_COUNT_SIZE) ? g_PartEquipCount[id] : 0;
    const int* plates = equipped > PartOwnedCount(id) ? kPartOverfitted : kPartFitted;
    DrawOnCell(cell, g_SystemIcons[plates[0]]);
    DrawOnCell(cell, g_SystemIcons[plates[1]]);
    DrawOnCell(cell, SHEET_CELL(g_PartIcons, id));
  }

  // Cell 41 and the latent abilities.
  DrawOnCell(EQUIP_CELL_PLATE, g_SystemIcons[kIconPlate]);
  // An ability at level 0 gets the locked frame.
  for (int i = 1; i <= 11; ++i) {
    const int cell = EquipAbilityCell(i);
    DrawCellFrame(cell, g_AbilityLevel[i] != 0);
    DrawOnCell(cell, g_SkillIcons[i - 1]);
  }
  // Weapon upgrades.
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
    for (int k = UPGRADE_SPEC; k <= UPGRADE_MAGAZINE; ++k) {
      const int cell = EquipUpgradeCell(s, k);
      DrawCellFrame(cell, UpgradeLevel(s, k) != 0);
      DrawOnCell(cell, g_SkillIcons[11 + k]);
    }
  // Level numbers: abilities, then Spec+, Supply+ and Magazine+.
  for (int i = 1; i <= 11; ++i) DrawCellLevel(EquipAbilityCell(i), g_AbilityLevel[i]);
  for (int k = UPGRADE_SPEC; k <= UPGRADE_MAGAZINE; ++k)
    for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
      DrawCellLevel(EquipUpgradeCell(s, k), UpgradeLevel(s, k));

  DrawStatBlock();
}

void DrawLoadoutErrorLines() {
  // Each flag keeps its own line at 250 + 20 x f, so a clear flag leaves a blank line rather than
  // closing up the list.
  for (int f = 0; f < LOADOUT_ERROR_COUNT; ++f)
    if (g_LoadoutErrors[f] != 0)
      DrawTextWithFont(kTextX, kErrorLineTop + 20 * f, LOADOUT_ERROR_TEXTS[f], g_ColorRed,
                       g_SmallFont, g_ColorBlack);
}

namespace {

constexpr const char* kTrialHelp = "４キー　武器の試射";

// The texts of the cell under the pointer; the cell's sub-screen, if it opens one.
const EntryCell* DrawEquipCellTexts() {
  const int cell = g_CursorCell;
  // Entry cells are checked before effect cells. Only an entry cell is returned, since only an
  // entry cell opens a sub-screen.
  for (const EntryCell& e : kEntryCells) {
    if (e.cell != cell) continue;
    DrawHeading(e.cell, e.title, e.name);
    for (int k = 0; k < 2; ++k)
      if (e.lines[k] != nullptr) DrawSmallWhite(kTextX, 150 + 20 * k, e.lines[k]);
    return &e;
  }
  const EffectCell* e = FindEffectCell(cell);
  if (e != nullptr) DrawEffectPanel(*e);
  return nullptr;
}

// The equipment department as a frame shows it, without the pointer, with what a sub-screen
// may have changed.
void DrawEquipScreen() {
  DrawMenuBackground();
  DrawMenuHelp(MENU_HELP_DECIDE, kTrialHelp, MENU_HELP_BACK_TO_MAIN);
  // Recomputed before drawing, so a change made in the sub-screen shows in the redraw.
  RecomputeLoadout();
  DrawEquipOverview();
  DrawMenuCursor();
  DrawMenuPanel(kPanelX);
  DrawLoadoutErrorLines();
  DrawEquipCellTexts();
}

} // namespace

void HandleEquipCell() {
  const EntryCell* e = DrawEquipCellTexts();
  // The texts are drawn every frame, but only a fresh key 1 on an entry cell opens it.
  if (e == nullptr || g_Buttons[0] != 1) return;
  EnterSubScreen(*e);
  // After the sub-screen returns, the hub is redrawn without the pointer before the frame goes on.
  RedrawMenuScreen(DrawEquipScreen);
}

int RunEquipMenuFrame() {
  DrawMenuBackground();
  // The quit check runs at the start here because the frame ends with EndMenuFrame rather than
  // EndEquipFrame.
  CheckMenuQuit(0);
  if (PrepareWeaponTrial() == 1) {
    // The trial's last picture is in the back buffer: the frame goes on over a fresh
    // background.
    RunBattle();
    RedrawMenuScreen(DrawMenuBackground);
  }
  DrawMenuHelp(MENU_HELP_DECIDE, kTrialHelp, MENU_HELP_BACK_TO_MAIN);
  // The errors are recomputed before key 2 is read, so LoadoutValid judges the loadout as it
  // stands this frame.
  RecomputeLoadout();
  ReadMenuInput();
  // With any error flag set, key 2 only plays the refused sound, and the frame goes on as usual.
  if (g_Buttons[1] == 1) {
    if (LoadoutValid()) {
      PlayMenuSound(SE_BACK);
      return 1;
    }
    PlayMenuSound(SE_REFUSED);
  }
  DrawEquipOverview();
  StepMenuCursor();
  DrawMenuPanel(kPanelX);
  DrawLoadoutErrorLines();
  HandleEquipCell();
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

int RunEquipMenu() {
  // Replay recording is switched off before the first frame, and any frame may start a weapon
  // trial battle.
  g_ReplayRecording = 0;
  while (RunEquipMenuFrame() == 0) {
  }
  return 0;
}
