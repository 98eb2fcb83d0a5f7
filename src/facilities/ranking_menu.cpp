/*
 * Draws the ranking screen each frame: animated headings, then one row for each of ten stages
 * starting at g_NewSlot. Each row is built from the stage record arrays and coloured by ScoreGrade
 * and LevelGrade. g_NewSlot holds the page and is shared state, so RunRankingMenu resets it on
 * entry. Each frame forces it back to 0 when it is neither 0 nor 10, or when the second page is
 * closed.
 */
#include "facilities/ranking_menu.h"

#include <cstdint>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/input_state.h"
#include "state/stage_records.h"
#include "state/work_registers.h"

namespace {

constexpr int kNumberRow = 6;
constexpr int kNeverCleared = 100;
constexpr int kLetterS = 18;
constexpr char kGradeLetters[] = "SABCDE";

// Letters of the headings with their x and the frames they lag behind the word's first letter.
struct HeadingLetter {
  char letter;
  int x;
  int delay;
};
constexpr HeadingLetter kHeadings[] = {
    {'S', 50, 0},   {'T', 69, 5},   {'A', 88, 10},  {'G', 107, 15}, {'E', 126, 20},
    {'A', 198, 0},  {'C', 217, 10}, {'E', 236, 20}, {'L', 327, 0},  {'V', 347, 20},
    {'S', 480, 0},  {'C', 499, 5},  {'O', 518, 10}, {'R', 537, 15}, {'E', 556, 20},
};

// Medal flags of a stage with their icons, left to right.
struct MedalColumn {
  const int* flags;
  int icon;
  int x;
};
const MedalColumn kMedals[] = {
    {g_StageMedalGreen, ICON_MEDAL_GREEN, 152},    {g_StageMedalBlue, ICON_MEDAL_BLUE, 162},
    {g_StageMedalViolet, ICON_MEDAL_VIOLET, 172},  {g_StageMedalCrimson, ICON_MEDAL_CRIMSON, 182},
    {g_StageMedalGold, ICON_MEDAL_GOLD, 192},
};

// Turns a grade 0..5 into a letter glyph index counted from A: grade 0 gives 'S' - 'A' = 18, and
// grade 5 gives 'E' - 'A' = 4.
int GradeLetter(int grade) { return kGradeLetters[grade] - 'A'; }

void DrawHeadings() {
  for (const HeadingLetter& h : kHeadings) {
    // Each letter changes colour row every 100 frames, lagging by its delay; frame 250 with delay
    // 20 gives row 2. The + 6 and the second % 6 keep the row in 0..5 when the quotient is
    // negative.
    const int row = ((g_MenuFrameCounter - h.delay) / 100 % 6 + 6) % 6;
    DrawLetterGlyph(h.letter - 'A', row, h.x, 64, h.x + 16, 88);
  }
}

void DrawKillMedal(int grade, int y) {
  if (grade <= 0) return;
  // Grades 1 to 6 pick icons 7 to 12, and any higher grade stays on 12; grade 7, for example, then
  // draws two S letters.
  const int icon = grade <= 6 ? 6 + grade : 12;
  DrawPicture(214, y, 238, y + 24, SHEET_CELL(g_BookIcons, icon));
  if (grade <= 5) {
    const int row = 6 - grade; // E in row 5 for grade 1 .. A in row 1 for grade 5
    DrawLetterGlyph(GradeLetter(row), row, 232, y + 12, 244, y + 24);
    return;
  }
  for (int i = 0; i < grade - 5 && i < 5; ++i)
    DrawLetterGlyph(kLetterS, 0, 232 + 12 * i, y + 12, 244 + 12 * i, y + 24);
}

void DrawStageRow(int s, int y) {
  // Stages without a best score leave their row blank.
  if (g_StageBestScore[s] <= 0) return;
  const int number = s + 1;
  DrawDigitGlyph(number / 10, kNumberRow, 71, y, 95, y + 28);
  DrawDigitGlyph(number % 10, kNumberRow, 97, y, 121, y + 28);
  const int scoreGrade = ScoreGrade(g_StageBestScore[s]);
  DrawLetterGlyph(GradeLetter(scoreGrade), scoreGrade, 587, y, 613, y + 28);
  DrawDigitNumber(g_StageBestScore[s], 6, scoreGrade, 552, y, 18, 28, 24);
  const int level = g_StageClearLevel[s];
  // A clear level of 100 or more means the stage was never cleared, so the level and its grade are
  // omitted.
  if (level < kNeverCleared) {
    const int levelGrade = LevelGrade(level);
    DrawLetterGlyph(GradeLetter(levelGrade), levelGrade, 364, y, 390, y + 28);
    DrawDigitNumberPadded(level, 2, levelGrade, 328, y, 18, 28, 24);
  }
  DrawKillMedal(g_StageKillMedal[s], y);
  for (const MedalColumn& m : kMedals)
    if (m.flags[s] == 1) DrawPicture(m.x, y, m.x + 24, y + 24, g_SystemIcons[m.icon]);
}

} // namespace

// Example: 75,000 reaches 60,000 but not 80,000, giving grade 2 (B).
int ScoreGrade(int bestScore) {
  if (bestScore >= 100000) return 0;
  if (bestScore >= 80000) return 1;
  if (bestScore >= 60000) return 2;
  if (bestScore >= 40000) return 3;
  if (bestScore >= 20000) return 4;
  return 5;
}

// Lower levels grade better: 15 gives 1 (A), and anything above 50 gives 5 (E).
int LevelGrade(int clearLevel) {
  if (clearLevel <= 10) return 0;
  if (clearLevel <= 20) return 1;
  if (clearLevel <= 30) return 2;
  if (clearLevel <= 40) return 3;
  if (clearLevel <= 50) return 4;
  return 5;
}

int RankingSecondPageOpen() {
  int64_t sum = 0; // twenty scores may pass the int32 range together
  for (int s = RANKING_PAGE_STAGES; s < STAGE_COUNT; ++s) sum += g_StageBestScore[s];
  return sum > 0 ? 1 : 0;
}

int RunRankingMenuFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  ReadMenuInput();
  if (MenuBackPressed()) return 1;
  if (g_Buttons[0] == 1) {
    // Toggles between 0 and 10, since 10 - 0 = 10 and 10 - 10 = 0.
    g_NewSlot = RANKING_PAGE_STAGES - g_NewSlot;
    PlayMenuSound(SE_ENTER);
  }
  const int open = RankingSecondPageOpen();
  // Undoes the toggle when stages 11 to 20 have no score, and repairs any other value left in
  // g_NewSlot.
  if (open == 0 || (g_NewSlot != 0 && g_NewSlot != RANKING_PAGE_STAGES)) g_NewSlot = 0;
  DrawMenuHelp(open ? "１キー　前半後半切替" : "１キー　使用しない", MENU_HELP_KEY4_UNUSED,
               MENU_HELP_BACK_TO_MAIN);
  DrawHeadings();
  // Rows are 34 pixels apart, starting at y = 98.
  for (int i = 0; i < RANKING_PAGE_STAGES; ++i) DrawStageRow(g_NewSlot + i, 98 + 34 * i);
  StepMenuCursor();
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

void RunRankingMenu() {
  g_NewSlot = 0;
  while (RunRankingMenuFrame() == 0) {
  }
}
