// The drill menu's offers, prices and the start of a drill (without the battle itself).
#include <gtest/gtest.h>

#include "facilities/drill_menu.h"
#include "persistence/persistence_fixture.h"
#include "persistence/save_file.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/replay_state.h"
#include "state/stage_records.h"

namespace {

using DrillStart = persistence_test::PersistenceTest;

// Best scores are cleared before and after, so the offers depend only on what the loop sets. This
// also leaves no state for later tests.
TEST(DrillOffers, CellsPricesAndOffersFollowTheBestScores) {
  for (int s = 0; s < STAGE_COUNT; ++s) g_StageBestScore[s] = 0;
  EXPECT_EQ(DrillStageAtCell(12), DRILL_TRIAL_STAGE_ID);
  EXPECT_EQ(DrillStageAtCell(14), DRILL_BASIC_STAGE_ID);
  const int cells[DRILL_BOSS_COUNT] = {31, 32, 33, 34, 35, 41, 42, 43, 44, 45,
                                       61, 62, 63, 64, 65, 71, 72, 73, 74, 75};
  for (int n = 1; n <= DRILL_BOSS_COUNT; ++n) {
    EXPECT_EQ(BossDrillCell(n), cells[n - 1]);
    // Boss drill n is stage ID 21 + n and costs 2 coins for n = 10 and 20, 1 otherwise.
    EXPECT_EQ(DrillStageAtCell(cells[n - 1]), 21 + n);
    EXPECT_EQ(DrillPrice(21 + n), n == 10 || n == 20 ? 2 : 1) << "drill " << n;
    EXPECT_EQ(DrillOffered(21 + n), 0) << "no best score yet";
    // A best score on stage index n - 1 is what offers boss drill n.
    g_StageBestScore[n - 1] = 1;
    EXPECT_EQ(DrillOffered(21 + n), 1);
  }
  EXPECT_EQ(DrillPrice(DRILL_TRIAL_STAGE_ID), 0);
  EXPECT_EQ(DrillPrice(DRILL_BASIC_STAGE_ID), 0);
  EXPECT_EQ(DrillOffered(DRILL_TRIAL_STAGE_ID), 1);
  EXPECT_EQ(DrillOffered(DRILL_BASIC_STAGE_ID), 1);
  for (int cell : {0, 11, 13, 15, 30, 36, 46, 51, 66, 76, 99}) EXPECT_EQ(DrillStageAtCell(cell), -1);
  for (int s = 0; s < STAGE_COUNT; ++s) g_StageBestScore[s] = 0;
}

// PrepareDrill returns -1 and changes nothing when coins are short. On success it pays and sets
// the level to 0 and the stage ID. It also stops replay recording and playback, keeps the menu's
// EXP as the replay's start and draws a seed from 0 to 99,999,999.
TEST_F(DrillStart, ABossDrillPaysSavesAndStartsUnrecordedFromLevel0) {
  g_Coins = 1;
  g_Level = 42;
  g_Exp = 4321;
  g_ReplayRecording = 1;
  EXPECT_EQ(PrepareDrill(21 + 10, 1), -1) << "drill 10 costs two coins";
  EXPECT_EQ(g_Coins, 1);
  EXPECT_EQ(g_Level, 42);
  EXPECT_EQ(g_ReplayRecording, 1);

  ASSERT_EQ(PrepareDrill(21 + 3, 1), 0);
  EXPECT_EQ(g_Coins, 0);
  EXPECT_EQ(g_Level, 0);
  EXPECT_EQ(g_StageId, 24);
  EXPECT_EQ(g_ReplayRecording, 0);
  EXPECT_EQ(g_ReplayPlayback, 0);
  EXPECT_EQ(g_ReplayStageId, 0);
  EXPECT_EQ(g_ReplayStartExp, 4321);
  EXPECT_GE(g_RunSeed, 0);
  EXPECT_LE(g_RunSeed, 99999999);

  // The save was written with the coin paid and the level as it stood in the menu.
  g_Coins = 77;
  g_Level = 5;
  // Loading after overwriting coins and level gives back 0 coins and level 42. The save was
  // therefore written after paying and before the level reset.
  ASSERT_EQ(LoadGameData(), 0);
  EXPECT_EQ(g_Coins, 0);
  EXPECT_EQ(g_Level, 42);
  EXPECT_EQ(g_Exp, 4321);

  // The free drills start with no coins at all.
  g_Coins = 0;
  // The trial and basic drills start with 0 coins and leave the balance at 0.
  EXPECT_EQ(PrepareDrill(DRILL_TRIAL_STAGE_ID, 1), 0);
  EXPECT_EQ(g_StageId, DRILL_TRIAL_STAGE_ID);
  EXPECT_EQ(PrepareDrill(DRILL_BASIC_STAGE_ID, 1), 0);
  EXPECT_EQ(g_StageId, DRILL_BASIC_STAGE_ID);
  EXPECT_EQ(g_Coins, 0);
}

} // namespace
