/*
 * Shows the stage records screen: a book cell per stage and a totals cell, with the panel filled
 * for the cell under the pointer. kRows pairs each panel row with two per-stage arrays, one for
 * battles started at level 5 or below and one for every battle. g_WorkIndex picks between them for
 * both the stage panel and the totals, and each key-4 press flips it. A stage panel needs that
 * stage's record book; the totals panel needs all 20.
 */
#include "facilities/archives/stage_records_menu.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/cp932_text.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "facilities/archives/archives_draw.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
// The book of stage s is entry 20 + s, so stage 19 uses entry 39.
constexpr int kRecordBookFirst = 20; // g_MapBookOwned entry of stage 1's record book
constexpr int kBookIconRecords = 1;
constexpr int kUnitsX = 612;
constexpr int kTotalDigits = 9;

struct RecordRow {
  const char* stageLabel;
  const char* totalLabel;
  int digits;
  const int* lv5; // the set of battles started at level 5 or below
  const int* any; // every battle
};

// The score and level rows point both sets at one array, so key 4 leaves those rows unchanged.
const RecordRow kRows[RECORD_ROWS] = {
    {"最高スコア", "スコア", 6, g_StageBestScore, g_StageBestScore},
    {"最低レベル", "レベル", 3, g_StageClearLevel, g_StageClearLevel},
    {"最高撃墜数", "撃墜数", 6, g_RecMaxKillsLv5, g_RecMaxKills},
    {"最短タイム", "タイム", 6, g_RecBestTimeLv5, g_RecBestTime},
    {"最高耐久率", "耐久率", 4, g_RecMaxArmorRateLv5, g_RecMaxArmorRate},
    {"最低耐久", "低耐久", 3, g_RecMinArmorLv5, g_RecMinArmor},
    {"最低機動", "低機動", 3, g_RecMinVernierLv5, g_RecMinVernier},
    {"最低火力", "低火力", 3, g_RecMinForceLv5, g_RecMinForce},
    {"最低経験", "低経験", 6, g_RecMinExpLv5, g_RecMinExp},
    {"最低ＣＰ", "低ＣＰ", 3, g_RecMinCpLv5, g_RecMinCp},
    {"最高勲章値", "勲章値", 4, g_RecMaxMedalValueLv5, g_RecMaxMedalValue},
};

// Row 0 sits at y 190, row 10 at y 390.
int RowY(int row) { return 190 + 20 * row; }

void DrawRecordNumber(int value, int digits, int y) {
  DrawPanelNumber(value, digits, kUnitsX, y);
}

void DrawSetLine() {
  DrawSmallWhiteText(kTextX, 150, g_WorkIndex == 0 ? "ＬＶ条件　開始時５以下" : "ＬＶ条件　無し");
}

int AllBooksOwned() {
  for (int s = 0; s < STAGE_COUNT; ++s)
    if (!RecordBookOwned(s)) return 0;
  return 1;
}

void DrawStagePanel(int stageId) {
  char name[32];
  // Stage id 0 is shown as stage 01.
  std::snprintf(name, sizeof name, "ステージ%02dの記録", stageId + 1);
  DrawPanelHeading(kPanelX, "Rividu", name);
  DrawSetLine();
  for (int row = 0; row < RECORD_ROWS; ++row) {
    DrawSmallWhiteText(kTextX, RowY(row), kRows[row].stageLabel);
    DrawRecordNumber(StageRecordValue(stageId, row, g_WorkIndex), kRows[row].digits, RowY(row));
  }
}

void DrawTotalsPanel() {
  DrawPanelHeading(kPanelX, "Rividu", "全ステージの合計");
  DrawSetLine();
  for (int row = 0; row < RECORD_ROWS; ++row) {
    DrawSmallWhiteText(kTextX, RowY(row), kRows[row].totalLabel);
    // A sum beyond the int range is pinned at its limit before the int conversion.
    const long long total = std::clamp<long long>(StageRecordTotal(row, g_WorkIndex), INT32_MIN,
                                                  INT32_MAX);
    DrawRecordNumber(int(total), kTotalDigits, RowY(row));
  }
}

// The key-4 line is wider in the default font than the room before the key-3 line at x 270.
// It is drawn in the default font like the other three, its characters set closer together
// (each advanced by its width less the same few pixels) so that it ends a space before x 270.
constexpr const char* kRecordsKey4Help = "４キー　ＬＶ条件有無、切り替え";
constexpr int kHelpLeft = 20, kHelpRightColumn = 270, kHelpGap = 8;

void DrawHelpLineWithin(int x, int y, const char* text, int room) {
  int count = 0;
  // Counts characters, taking a CP932 lead byte and its trail byte as one; a lead byte at the very
  // end counts alone.
  for (const char* p = text; *p != '\0'; p += IsCp932LeadByte(uint8_t(*p)) && p[1] != '\0' ? 2 : 1)
    ++count;
  const int width = MeasureFormattedText("%s", text);
  // Squeeze is the overrun divided over the count - 1 gaps, rounded up. For a 300-pixel line of 15
  // characters and room 242, it is (58 + 13) / 14 = 5, and 14 gaps of 5 take back 70 pixels, more
  // than the 58 over. A line that fits, or one of a single character, is drawn as measured.
  const int squeeze = width <= room || count < 2 ? 0 : (width - room + count - 2) / (count - 1);
  char glyph[3] = {};
  for (const char* p = text; *p != '\0';) {
    const int bytes = IsCp932LeadByte(uint8_t(*p)) && p[1] != '\0' ? 2 : 1;
    glyph[0] = p[0];
    glyph[1] = bytes == 2 ? p[1] : '\0';
    DrawDefaultWhite(x, y, glyph);
    x += MeasureFormattedText("%s", glyph) - squeeze;
    p += bytes;
  }
}

void DrawRecordsHelp() {
  DrawMenuHelp("１キー　使用しない", "", MENU_HELP_BACK_TO_ARCHIVES);
  // The key-4 line follows the hidden-help setting; DrawMenuHelp is called either way.
  if (g_SettingHideHelp != 0) return;
  DrawHelpLineWithin(kHelpLeft, 450, kRecordsKey4Help, kHelpRightColumn - kHelpGap - kHelpLeft);
}

void DrawBookCells() {
  for (int s = 0; s < STAGE_COUNT; ++s)
    DrawRecordsCell(RecordsStageCell(s), RecordBookOwned(s));
  DrawRecordsCell(RECORDS_CELL_TOTALS, AllBooksOwned());
}

} // namespace

void DrawRecordsCell(int cell, int owned) {
  if (owned)
    DrawMenuCell(cell, g_BookIcons[kBookIconRecords], 1);
  else
    DrawOverCell(cell, g_SystemIcons[ICON_LOCKED_CELL]);
}

// Stages 0..4 sit on cells 11..15, stage 5 on cell 21 and stage 19 on cell 45.
int RecordsStageCell(int stageId) { return 11 + stageId % 5 + 10 * (stageId / 5); }

int RecordsStageAtCell(int cell) {
  for (int s = 0; s < STAGE_COUNT; ++s)
    if (RecordsStageCell(s) == cell) return s;
  return -1;
}

int RecordBookOwned(int stageId) { return g_MapBookOwned[kRecordBookFirst + stageId] != 0; }

int StageRecordValue(int stageId, int row, int set) {
  const RecordRow& r = kRows[row];
  // Set 0 reads the level-5 array; any other set reads the all-battles array.
  return (set == 0 ? r.lv5 : r.any)[stageId];
}

long long StageRecordTotal(int row, int set) {
  long long sum = 0;
  for (int s = 0; s < STAGE_COUNT; ++s) sum += StageRecordValue(s, row, set);
  return sum;
}

int RunStageRecordsFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  DrawMenuPanel(kPanelX);
  ReadMenuInput();
  if (MenuBackPressed()) return 1;
  // The set is flipped before the panels are drawn, so the new set shows in the same frame.
  if (g_Button4 == 1) g_WorkIndex = 1 - g_WorkIndex;
  DrawBookCells();
  StepMenuCursor();
  DrawRecordsHelp();
  const int stageId = RecordsStageAtCell(g_CursorCell);
  // Locked books and cells holding no stage give no panel.
  if (stageId >= 0 && RecordBookOwned(stageId)) DrawStagePanel(stageId);
  if (g_CursorCell == RECORDS_CELL_TOTALS && AllBooksOwned()) DrawTotalsPanel();
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

void RunStageRecordsMenu() {
  // Each entry starts on set 0, whatever was shown last time.
  g_WorkIndex = 0;
  while (RunStageRecordsFrame() == 0) {
  }
}
