/*
 * Draws the database screen, one entry at a time. Each frame steps g_CurrentSlot with the number
 * selector and SearchSeenEntry, then draws the entry's pictures, the selector, cursor and help,
 * and last the panel. The panel is built in two passes over g_DatabaseFigures. DrawDatabasePanel
 * sets every figure to -1, DrawEntry fills the figures the entry has, and DrawFigures draws only
 * those that are not -1, so a missing figure shows neither its label nor its digits. Entry 0 fills
 * no figures and prints four campaign totals instead.
 */
#include "facilities/archives/database_menu.h"

#include <cstdio>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "facilities/archives/archives_draw.h"
#include "facilities/archives/archives_menu.h"
#include "facilities/archives/database_entries.h"
#include "facilities/archives/number_selector.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/work_registers.h"

int g_DatabaseFigures[DATABASE_FIGURE_COUNT] = {};

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
// The x passed to DrawPanelNumber for the totals' digit rows; kFigureFields uses the same 612 for
// most figures.
constexpr int kUnitsX = 612;
constexpr int kTotalDigits = 10;
// StepDatabaseEntry searches backward when the pointer is on cell 74 or below, and forward when it
// is on a cell above 74.
constexpr int kLastBackwardCell = 74; // cells right of it search forward

// A figure's label (nullptr: none) and its digit field.
struct FigureField {
  const char* label;
  int labelX, labelY;
  int unitsX, y, digits;
};

// Indexed by DatabaseFigure. The last four are attack values 1..4 and have no label, because
// DrawEnemyEntry writes the armament names at y 280 + 20 * i, the same rows as these digit fields
// (280..340).
constexpr FigureField kFigureFields[DATABASE_FIGURE_COUNT] = {
    {"撃墜数", 460, 150, 612, 150, 7}, {"耐久性", 460, 170, 612, 170, 7},
    {"スコア", 460, 190, 612, 190, 6}, {"ＥＸＰ", 460, 210, 612, 210, 3},
    {"横幅", 460, 230, 527, 230, 3},   {"縦幅", 548, 230, 612, 230, 3},
    {nullptr, 0, 0, 612, 280, 3},      {nullptr, 0, 0, 612, 300, 3},
    {nullptr, 0, 0, 612, 320, 3},      {nullptr, 0, 0, 612, 340, 3},
};

constexpr int kMachineStageHalf = 40; // the showcase under entry 0's machine

// Entry 0's totals: label, its y and the y of the digit row below it.
struct TotalRow {
  const char* label;
  int labelY, digitsY;
  const int* value;
};

// Each value is read through its pointer at draw time, so the rows show whatever the globals hold
// then. g_DatabaseKillTotal is refreshed only by EnterArchivesMenu.
const TotalRow kTotals[4] = {
    {"総撃墜数", 150, 170, &g_DatabaseKillTotal},
    {"総スコア", 220, 240, &g_TotalBestScore},
    {"総レベル", 290, 310, &g_TotalClearLevel},
    {"総ポイント", 360, 380, &g_TotalPoints},
};

// Maps a picture's sheet and cell to an image handle; DATABASE_NONE and any other value give -1.
int SheetHandle(const DatabasePicture& p) {
  switch (p.sheet) {
  case DATABASE_SPRITE: return SHEET_CELL(g_SpriteImages, p.index);
  case DATABASE_SHOT: return SHEET_CELL(g_ShotSprites, p.index);
  case DATABASE_BULLET: return SHEET_CELL(g_BulletSprites, p.index);
  case DATABASE_EFFECT: return SHEET_CELL(g_EffectImages, p.index);
  default: return -1;
  }
}

void DrawDatabasePicture(const DatabasePicture& p) {
  if (p.sheet == DATABASE_NONE) return;
  DrawImageRotated(p.x, p.y, p.scale, p.angle, SheetHandle(p), 1, 0);
}

// Always paired with ResetDrawingState around an entry's pictures, so the blend mode or tint never
// carries over to the selector, cursor or texts drawn afterwards.
void SetDrawingState(int state) {
  switch (state) {
  case DATABASE_SUBTRACTIVE: SetBlendMode(3, 255); break;
  case DATABASE_DARKENED: SetDrawTint(50, 50, 50); break;
  case DATABASE_RED: SetDrawTint(255, 0, 0); break;
  default: break;
  }
}

// Undoes SetDrawingState: blend mode 0 after subtractive, a white tint after either tinted state;
// DATABASE_PLAIN needs nothing.
void ResetDrawingState(int state) {
  if (state == DATABASE_SUBTRACTIVE) SetBlendMode(0, 255);
  if (state == DATABASE_DARKENED || state == DATABASE_RED) SetDrawTint(255, 255, 255);
}

void DrawMachineEntry() {
  DrawDefaultWhiteText(kTextX, 70, DATABASE_MACHINE_NAME);
  for (const TotalRow& t : kTotals) {
    DrawSmallWhiteText(kTextX, t.labelY, t.label);
    DrawPanelNumber(*t.value, kTotalDigits, kUnitsX, t.digitsY);
  }
}

// The kill figure was already set by DrawEntry. An armament row with a null name is skipped, so
// its attack figure stays -1 and neither its name nor its value is drawn.
void DrawEnemyEntry(const DatabaseEnemy& e) {
  DrawDefaultWhiteText(kTextX, 70, e.name);
  g_DatabaseFigures[DATABASE_FIGURE_DURABILITY] = e.durability;
  g_DatabaseFigures[DATABASE_FIGURE_SCORE] = e.score;
  g_DatabaseFigures[DATABASE_FIGURE_EXP] = e.exp;
  g_DatabaseFigures[DATABASE_FIGURE_WIDTH] = e.width;
  g_DatabaseFigures[DATABASE_FIGURE_HEIGHT] = e.height;
  for (int i = 0; i < DATABASE_ARMAMENTS; ++i) {
    const DatabaseArmament& a = e.armaments[i];
    if (a.name == nullptr) continue;
    // Row i sits 20 pixels below row i-1, matching the attack fields' y values in kFigureFields.
    DrawSmallWhiteText(kTextX, 280 + 20 * i, a.name);
    g_DatabaseFigures[DATABASE_FIGURE_ATTACK1 + i] = a.attack;
  }
  DrawSmallWhiteText(kTextX, 390, e.stage);
}

// Effect lines stop at the first nullptr or after seven. A pickup fills no figure except kills.
void DrawPickupEntry(const DatabasePickup& p) {
  DrawDefaultWhiteText(kTextX, 70, p.name);
  DrawSmallWhiteText(kTextX, 190, "効果");
  for (int i = 0; i < DATABASE_EFFECT_LINES && p.effects[i] != nullptr; ++i)
    DrawSmallWhiteText(kTextX, 210 + 20 * i, p.effects[i]);
}

// An entry whose counter is 0 returns before setting any figure. Its panel then shows only the
// number title and, for 1..190, the column labels from DrawPanelTexts.
void DrawEntry(int position) {
  if (position == 0) {
    DrawMachineEntry();
    return;
  }
  const int element = DatabaseCounterElement(position);
  if (element < 0 || g_KillCounts[element] == 0) return;
  g_DatabaseFigures[DATABASE_FIGURE_KILLS] = g_KillCounts[element];
  // The two lookups cover disjoint ranges, so at most one of them draws.
  if (const DatabaseEnemy* e = DatabaseEnemyAt(position)) DrawEnemyEntry(*e);
  if (const DatabasePickup* p = DatabasePickupAt(position)) DrawPickupEntry(*p);
}

// Each field draws its label, if it has one, and then its digits, all skipped when the figure is
// -1.
void DrawFigures() {
  for (int k = 0; k < DATABASE_FIGURE_COUNT; ++k) {
    if (g_DatabaseFigures[k] < 0) continue;
    const FigureField& f = kFigureFields[k];
    if (f.label != nullptr) DrawSmallWhiteText(f.labelX, f.labelY, f.label);
    DrawPanelNumber(g_DatabaseFigures[k], f.digits, f.unitsX, f.y);
  }
}

void DrawPanelTexts(int position) {
  char title[16];
  // The digits are built one by one, so 7 reads "No-007" and 200 reads "No-200".
  std::snprintf(title, sizeof title, "No-%d%d%d", position / 100 % 10, position / 10 % 10,
                position % 10);
  DrawSmallWhiteText(kTextX, 55, title);
  // Column labels appear only for enemies 1..190; pickups and entry 0 have no armaments or stage.
  if (position >= 1 && position <= DATABASE_LAST_ENEMY) {
    DrawSmallWhiteText(kTextX, 258, "武装名");
    DrawSmallWhiteText(574, 258, "攻撃力");
    DrawSmallWhiteText(kTextX, 370, "登場ステージ");
  }
}

} // namespace

// Entry 0 counts as seen with no counter.
int DatabaseEntrySeen(int position) {
  if (position == 0) return 1;
  const int element = DatabaseCounterElement(position);
  return element >= 0 && g_KillCounts[element] >= 1 ? 1 : 0;
}

// The loop counter is the shared g_WorkValue, so this function overwrites it, and the search makes
// at most 201 tries. Entry 0 always stops the search. Going backward, it stops at 0 at the latest;
// going forward, stepping past 200 returns 0. For example, from 196 with 196..200 unseen, the
// search reaches 201 and gives 0.
int SearchSeenEntry(int position, int forward) {
  for (g_WorkValue = 0; g_WorkValue < DATABASE_ENTRY_COUNT; ++g_WorkValue) {
    if (position == 0 || DatabaseEntrySeen(position)) return position;
    position += forward ? 1 : -1;
    if (position >= DATABASE_ENTRY_COUNT) return 0;
  }
  return 0;
}

// Entry 0 draws a showcase of half-size 40 centred on (240, 240) under the machine picture.
void DrawDatabasePictures(int position) {
  if (position == 0) {
    DrawPictureStage(240, 240, kMachineStageHalf, kMachineStageHalf);
    DrawDatabasePicture(DATABASE_MACHINE_PICTURE);
    return;
  }
  // Unseen entries draw no picture, even though SearchSeenEntry normally keeps g_CurrentSlot on
  // seen ones.
  if (!DatabaseEntrySeen(position)) return;
  if (const DatabaseEnemy* e = DatabaseEnemyAt(position)) {
    SetDrawingState(e->drawingState);
    for (const DatabasePicture& p : e->pictures) DrawDatabasePicture(p);
    ResetDrawingState(e->drawingState);
  }
  if (const DatabasePickup* p = DatabasePickupAt(position)) DrawDatabasePicture(p->picture);
}

void DrawDatabasePanel(int position) {
  // Every figure is reset to -1 each frame, so figures from the previously shown entry never
  // appear on the current one.
  for (int& figure : g_DatabaseFigures) figure = -1;
  DrawPanelTexts(position);
  DrawEntry(position);
  DrawFigures();
}

// The search direction comes from the pointer's cell, not from the step. With the pointer right of
// cell 74 the search moves up past unseen entries; otherwise it moves down.
void StepDatabaseEntry(int cell, int key1, int key4Held, int frameCounter) {
  const int n = SteppedNumber(g_CurrentSlot, DATABASE_ENTRY_COUNT, DATABASE_ROW_CELL, cell, key1,
                              key4Held, frameCounter);
  g_CurrentSlot = SearchSeenEntry(n, cell > kLastBackwardCell);
}

// The entry's pictures come before the number row, the cursor and every text, so that a large
// picture (the fire pillar of entry 182 reaches from the top to the help lines) covers none of
// them.
int RunDatabaseFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  DrawMenuPanel(kPanelX);
  ReadMenuInput();
  // Leaving returns before the step and before EndMenuFrame.
  if (MenuBackPressed()) return 1;
  // Advanced before stepping and passed to the selector, which uses it to time the repeat while
  // key 4 is held.
  g_MenuFrameCounter += 1;
  StepDatabaseEntry(g_CursorCell, g_Buttons[0] == 1, Key4Held(), g_MenuFrameCounter);
  DrawDatabasePictures(g_CurrentSlot);
  DrawNumberSelector(DATABASE_ROW_CELL, g_CurrentSlot);
  DrawMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE, SELECTOR_HELP_KEY4, MENU_HELP_BACK_TO_ARCHIVES);
  // The panel comes last, after the pictures and the selector; it resets and refills
  // g_DatabaseFigures for this frame.
  DrawDatabasePanel(g_CurrentSlot);
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

int RunDatabaseMenu() {
  // Every visit starts at entry 0, the one entry that is always seen; the listening rooms also
  // reset g_CurrentSlot when they open.
  g_CurrentSlot = 0;
  while (RunDatabaseFrame() == 0) {
  }
  return 0;
}
