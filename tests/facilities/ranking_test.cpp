// The ranking's grades at their boundaries and its two pages.
#include <gtest/gtest.h>

#include "common/menu_frame.h"
#include "facilities/ranking_menu.h"
#include "persistence/persistence_fixture.h"
#include "state/input_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/work_registers.h"
#include "support/script_keys.h"

namespace {

TEST(RankingGrades, ScoreAndLevelGradesChangeAtTheirBoundaries) {
  struct Case {
    int value, scoreGrade, levelGrade;
  };
  // Score grade of `value` as a best score; level grade of `value` as a clear level.
  const Case cases[] = {{0, 5, 0},      {10, 5, 0},     {11, 5, 1},     {20, 5, 1},
                        {21, 5, 2},     {30, 5, 2},     {31, 5, 3},     {40, 5, 3},
                        {41, 5, 4},     {50, 5, 4},     {51, 5, 5},     {99, 5, 5},
                        {19999, 5, 5},  {20000, 4, 5},  {39999, 4, 5},  {40000, 3, 5},
                        {59999, 3, 5},  {60000, 2, 5},  {79999, 2, 5},  {80000, 1, 5},
                        {99999, 1, 5},  {100000, 0, 5}, {1234567, 0, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreGrade(c.value), c.scoreGrade) << "score " << c.value;
    EXPECT_EQ(LevelGrade(c.value), c.levelGrade) << "level " << c.value;
  }
}

class RankingPages : public ::testing::Test {
protected:
  void SetUp() override {
    persistence_test::RestoreStartValues();
    for (int s = 0; s < STAGE_COUNT; ++s) g_StageBestScore[s] = 0;
    g_SettingSoundEffects = 2;
    g_NewSlot = 0;
  }
  // One frame with key 1 newly pressed or not.
  static void Frame(bool key1) {
    for (int& latch : g_MenuButtonLatch) latch = 0;
    if (key1) test_support::ScriptKeys({{0x02, 0, 1, 1}});
    RunRankingMenuFrame();
    test_support::ScriptKeys({});
  }
};

TEST_F(RankingPages, Key1TurnsThePageOnlyOnceALaterStageHasABestScore) {
  g_StageBestScore[0] = 5000;
  Frame(true);
  EXPECT_EQ(g_NewSlot, 0) << "no later stage cleared: the first page stays";
  EXPECT_EQ(RankingSecondPageOpen(), 0);

  g_StageBestScore[10] = 1;
  EXPECT_EQ(RankingSecondPageOpen(), 1);
  Frame(true);
  EXPECT_EQ(g_NewSlot, 10);
  Frame(false);
  EXPECT_EQ(g_NewSlot, 10);
  Frame(true);
  EXPECT_EQ(g_NewSlot, 0);

  // Scores that pass the int32 range together still open the page.
  for (int s = 10; s < STAGE_COUNT; ++s) g_StageBestScore[s] = 2000000000;
  EXPECT_EQ(RankingSecondPageOpen(), 1);
}

} // namespace
