/*
 * Runs the archives hub: a grid of facility cells plus a board of earned title cells.
 * EnterArchivesMenu fills the title flags and the kill total once, then RunArchivesFrame repeats
 * until key 2 makes it return 1. Each frame draws the background, panel and cells, reads input,
 * moves the cursor, and lets HandlePointerCell show the panel under the pointer and open a
 * facility on key 1. When a facility's own loop returns, RedrawMenuScreen repaints the hub through
 * DrawArchivesScreen, which repeats the frame's drawing without the pointer.
 */
#include "facilities/archives/archives_menu.h"

#include <algorithm>
#include <cstdint>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "facilities/archives/archives_draw.h"
#include "facilities/archives/database_menu.h"
#include "facilities/archives/listening_rooms.h"
#include "facilities/archives/memories_menu.h"
#include "facilities/archives/point_return.h"
#include "facilities/archives/settings_menu.h"
#include "facilities/archives/stage_records_menu.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"

// Kept as an int so the database's total rows can point at it the same way they point at the other
// campaign totals.
int g_DatabaseKillTotal = 0;
int g_ArchiveTitleFlags[TITLE_COUNT] = {};

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
// A facility with fewer lines leaves the rest of its lines array as nullptr.
constexpr int kFacilityLines = 8;

// A facility cell: its icon (g_BookIcons), panel texts and the screen it opens (nullptr: the
// Point return, which acts on keys 1 and 4 together).
struct ArchivesFacility {
  int cell;
  int icon;
  const char* english;
  const char* name;
  // Unset trailing entries are nullptr from aggregate initialisation; DrawFacilityPanel draws them
  // as empty strings, so all eight panel lines are drawn every time.
  const char* lines[kFacilityLines];
  // Only the Point return's row holds nullptr, and HandlePointerCell tests for that cell before
  // calling open, so a null open is never called.
  void (*open)();
};

// These wrappers fit each screen to open's void() type; RunDatabaseMenu returns an int, which is
// dropped here.
void OpenDatabase() { RunDatabaseMenu(); }
void OpenStageRecords() { RunStageRecordsMenu(); }
void OpenSettings() { RunSettingsMenu(); }

// FacilityAtCell returns the first row whose cell matches, so each cell must appear only once. The
// order of the rows only decides the order in which the cells are drawn.
constexpr ArchivesFacility kFacilities[] = {
    {ARCHIVES_CELL_MUSIC, 5, "music room", "音楽室", {"ＢＧＭを聴く"}, RunMusicRoom},
    {ARCHIVES_CELL_SOUND, 6, "sound effect", "ＳＥ室", {"効果音を聴く"}, RunSoundRoom},
    {ARCHIVES_CELL_DATABASE, 2, "Data base", "データベース", {"メカのデータを見る"}, OpenDatabase},
    {ARCHIVES_CELL_SETTINGS, 21, "Set up", "設定変更", {"各種設定の変更をする"}, OpenSettings},
    {ARCHIVES_CELL_RECORDS,
     1,
     "Log",
     "記録",
     {"各ステージの詳細な記録", "を閲覧する"},
     OpenStageRecords},
    {ARCHIVES_CELL_MEMORIES, 23, "Memories", "思ひ出", {"一度みたデモシーン", "を回想する"},
     RunMemoriesMenu},
    {ARCHIVES_CELL_POINT_RETURN,
     22,
     "Point return",
     "Point回収",
     {"物質開発で使用した", "Pointを回収する。", "", "１キーと４キーを", "同時に押すと、回収",
      "します。", "", "※コインを５枚使います"},
     nullptr},
};

// Facility icons are drawn first, then the earned mark over each title cell whose flag is set;
// unearned title cells get nothing from this function.
void DrawArchivesCells() {
  for (const ArchivesFacility& f : kFacilities)
    DrawMenuCell(f.cell, g_BookIcons[f.icon], 1);
  // The title cells come from TitleCell(i), so the board's layout lives outside this table.
  for (int i = 0; i < TITLE_COUNT; ++i)
    if (g_ArchiveTitleFlags[i]) DrawOverCell(TitleCell(i), g_SystemIcons[ICON_TITLE_EARNED]);
}

void DrawFacilityPanel(const ArchivesFacility& f) {
  DrawPanelHeading(kPanelX, f.english, f.name);
  for (int line = 0; line < kFacilityLines; ++line)
    DrawPanelLine(kPanelX, line, f.lines[line] != nullptr ? f.lines[line] : "");
}

// Condition and difficulty sit at fixed y positions: the label at 150, two condition rows at 170
// and 190, then the difficulty label at 230 and its value at 250.
void DrawTitlePanel(int title) {
  const TitleRow& t = TITLE_TABLE[title];
  DrawPanelHeading(kPanelX, t.english, t.name);
  DrawSmallWhiteText(kTextX, 150, "条件");
  DrawSmallWhiteText(kTextX, 170, t.condition[0]);
  DrawSmallWhiteText(kTextX, 190, t.condition[1]);
  DrawSmallWhiteText(kTextX, 230, "取得難度");
  DrawSmallWhiteText(kTextX, 250, t.difficulty);
}

// A linear search over the facility rows; it returns nullptr for title cells and empty cells.
const ArchivesFacility* FacilityAtCell(int cell) {
  for (const ArchivesFacility& f : kFacilities)
    if (f.cell == cell) return &f;
  return nullptr;
}

// The panel of the cell under the pointer: a facility's or an earned title's.
void DrawPointerCellPanel() {
  if (const ArchivesFacility* f = FacilityAtCell(g_CursorCell)) {
    DrawFacilityPanel(*f);
    return;
  }
  // A negative result means no title sits on the cell. It is tested before the flag lookup, so the
  // flag array is never indexed with a negative value.
  const int title = TitleAtCell(g_CursorCell);
  if (title >= 0 && g_ArchiveTitleFlags[title]) DrawTitlePanel(title);
}

// The archives as a frame shows them, without the pointer.
void DrawArchivesScreen() {
  DrawMenuBackground();
  DrawMenuPanel(kPanelX);
  DrawArchivesCells();
  DrawMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_MAIN);
  DrawPointerCellPanel();
}

// Key 1 on a facility opens its screen, and this frame then shows the archives again; the Point
// return acts on keys 1 and 4 together, on this screen.
void HandlePointerCell() {
  // The panel is drawn before any facility opens, so the frame that opens a screen also shows that
  // facility's text first.
  DrawPointerCellPanel();
  const ArchivesFacility* f = FacilityAtCell(g_CursorCell);
  if (f == nullptr) return;
  // The Point return is checked before the key-1 test, so it is reached on every frame the pointer
  // rests on it, and key 1 alone opens nothing there.
  if (f->cell == ARCHIVES_CELL_POINT_RETURN) {
    TryPointReturn();
    return;
  }
  // A facility opens only when g_Buttons[0] is exactly 1.
  if (g_Buttons[0] != 1) return;
  PlayMenuSound(SE_ENTER);
  // Runs the facility's whole loop inside this hub frame. Afterwards the redraw restores the hub's
  // picture before this frame draws its pointer and ends.
  f->open();
  RedrawMenuScreen(DrawArchivesScreen);
}

} // namespace

// Title flags are computed fresh on every entry, so titles earned since the last visit appear.
void EnterArchivesMenu() {
  ComputeTitleFlags(g_ArchiveTitleFlags);
  // The counters are summed in 64 bits so that 190 int counters cannot overflow. The sum is then
  // clamped into int's range: for example, two counters at INT32_MAX give a sum above INT32_MAX,
  // which is stored as INT32_MAX.
  int64_t total = 0;
  for (int i = 0; i < DATABASE_ENEMY_ENTRIES; ++i) total += g_KillCounts[i];
  g_DatabaseKillTotal = int(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

int RunArchivesFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  DrawMenuPanel(kPanelX);
  DrawArchivesCells();
  ReadMenuInput();
  // Leaving returns before the cursor moves, the help is drawn or EndMenuFrame runs for this
  // frame.
  if (MenuBackPressed()) return 1;
  StepMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_MAIN);
  HandlePointerCell();
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

void RunArchivesMenu() {
  EnterArchivesMenu();
  // The loop body is empty: all the work happens in RunArchivesFrame, which returns nonzero only
  // when key 2 leaves.
  while (RunArchivesFrame() == 0) {
  }
}
