// Total points from the stage records (the per-stage terms, the 64-bit quadratic part and the
// clamp of the sum), the medal value of a battle with the normalisation of its counters, and
// the two record sets.
#include <gtest/gtest.h>

#include <climits>

#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/slot_gauges.h"
#include "state/stage_records.h"
#include "state/stage_records_rules.h"

namespace {

// Restores every stage record to its new-game value before each TEST_F, so records written by one
// test do not reach the next; the plain TEST cases get no such reset.
class TotalPointsTest : public ::testing::Test {
protected:
  void SetUp() override { SetNewStageRecords(); }
};

TEST_F(TotalPointsTest, NewGameRecordsAreWorthNothing) {
  // With best score 0 and clear level 100 on every stage, each stage is worth 0, since
  // ClearLevelTerms(100) is 0.
  EXPECT_EQ(ComputeTotalPoints(), 0);
  for (int s = 0; s < STAGE_COUNT; ++s) EXPECT_EQ(StageTotalPoints(s), 0) << "stage id " << s;
}

TEST_F(TotalPointsTest, StageOneExampleAddsAllSixTerms) {
  g_StageBestScore[0] = 150000;  // 450000 + 625000
  g_StageClearLevel[0] = 8;      // 276000 + 20000
  g_StageMedalGreen[0] = 1;      // two medals: 100000
  g_StageMedalGold[0] = 1;
  g_StageKillMedal[0] = 3;       // 175000
  EXPECT_EQ(BestScoreTerms(0, 150000), 450000 + 625000);
  EXPECT_EQ(ClearLevelTerms(8), 276000 + 20000);
  // 450000 + 625000 + 276000 + 20000 + 100000 + 175000 = 1646000 for stage 0.
  EXPECT_EQ(ComputeTotalPoints(), 1646000);

  // The same records on another stage below 20 are worth the same; the stages add up.
  g_StageBestScore[7] = 150000;
  g_StageClearLevel[7] = 8;
  // Blue and violet here instead of green and gold, yet the two medals are still worth 100000.
  g_StageMedalBlue[7] = 1;
  g_StageMedalViolet[7] = 1;
  g_StageKillMedal[7] = 3;
  EXPECT_EQ(ComputeTotalPoints(), 2 * 1646000);
}

TEST_F(TotalPointsTest, QuadraticPartStartsAbove100000AndIsSmallerOnTheBossRush) {
  struct Case {
    int stageId;
    int score;
    int64_t quadratic;
  };
  // The quadratic part is BestScoreTerms minus 3 * score. The cases fit (score − 100000)² / 4000
  // on ordinary stages: 100² / 4000 = 2, 10² rounds down to 0, 50000² / 4000 = 625000. Stage 19
  // gives a hundredth of that, 6250.
  const Case cases[] = {
      {0, 100000, 0}, {0, 100010, 0}, {0, 100100, 2}, {0, 150000, 625000},
      {19, 100000, 0}, {19, 100010, 0}, {19, 100100, 0}, {19, 150000, 6250},
      {18, 150000, 625000}, // the medley is an ordinary stage here
  };
  for (const Case& c : cases)
    EXPECT_EQ(BestScoreTerms(c.stageId, c.score) - 3 * int64_t(c.score), c.quadratic)
        << "stage id " << c.stageId << " score " << c.score;
}

TEST_F(TotalPointsTest, ClearLevelTermsGrowQuadraticallyBelowLevel10) {
  // The cases fit 3000 * (100 − L), plus 5000 * (10 − L)² below level 10: level 8 gives 276000 +
  // 20000, level 0 gives 300000 + 500000.
  const int64_t expected[][2] = {{100, 0},      {12, 264000}, {10, 270000},
                                 {9, 278000},   {8, 296000},  {0, 800000}};
  for (const auto& e : expected)
    EXPECT_EQ(ClearLevelTerms(int(e[0])), e[1]) << "level " << e[0];
}

TEST_F(TotalPointsTest, LargeBestScoresNeitherWrapNorTurnTheTotalNegative) {
  // 563410 is the first score whose square no longer fits 32 bits: 46341^2 = 2147488281.
  EXPECT_EQ(BestScoreTerms(0, 563410), 3 * 563410LL + 2147488281LL / 40);
  // The 64-bit quadratic term reaches the total without wrapping around.
  g_StageBestScore[0] = 563410;
  EXPECT_EQ(ComputeTotalPoints(), 3 * 563410 + 2147488281 / 40);

  // INT_MAX on every stage goes far past the int range, so the total comes back as
  // TOTAL_POINTS_LIMIT and not a wrapped negative.
  for (int s = 0; s < STAGE_COUNT; ++s) g_StageBestScore[s] = INT_MAX;
  EXPECT_EQ(ComputeTotalPoints(), TOTAL_POINTS_LIMIT);
}

// AddClamped takes a 64-bit delta and saturates at INT_MIN and INT_MAX; a delta of −2^40 shows the
// delta itself may be larger than any int.
TEST(AddClamped, StopsAtTheEndsOfTheIntRange) {
  int v = INT_MAX - 5;
  AddClamped(&v, 10);
  EXPECT_EQ(v, INT_MAX);
  v = INT_MIN + 5;
  AddClamped(&v, -10);
  EXPECT_EQ(v, INT_MIN);
  v = 7;
  AddClamped(&v, -(int64_t(1) << 40));
  EXPECT_EQ(v, INT_MIN);
  v = 7;
  AddClamped(&v, 3);
  EXPECT_EQ(v, 10);
}

// ---- Medal value ----

// A battle with every term of the medal value nonzero.
void SetUpBattle() {
  g_StageId = 4;
  g_StockSpawnTally = 149;              // 149 / 50 = 2
  g_ComboReinforceTally = 1;
  g_NoDamageReinforceTally = 2;
  g_CutReinforceTally = 3;
  g_NoMoveReinforceTally = 4;
  g_NoFireReinforceTally = 5;
  g_RushReinforceTally = 6;
  g_MissReinforceTally = 7;             // tallies: 2 + 28 = 30
  g_NoSkillCounter = 2;
  g_NoPickupCounter = 1;                // 120 + 120
  g_CustomPoints = 350;                 // 4 * 50 = 200
  g_Level = 10;
  g_Armor = 150;                        // max HP 200
  g_PlayerHp = 101;                     // 101 * 100 / 200 = 50
  g_SlotUnused[0] = 0;
  g_SlotUnused[1] = 1;                  // 300
  g_SlotUnused[2] = 0;
  g_BossRushTomatoes = 2;               // not the boss rush: nothing
  g_AbilityLevel[6] = 1;                // 20
}

// Tallies 30, two counters at 120 each, CP 200, HP rate 50, the unused slot 300 and ability 6's
// 20; the sum is also stored in g_MedalValue.
TEST(MedalValue, AddsEveryTermOfTheBattle) {
  SetUpBattle();
  EXPECT_EQ(ComputeMedalValue(), 30 + 240 + 200 + 50 + 300 + 20);
  EXPECT_EQ(g_MedalValue, 840);

  // On the boss rush, with the slot and ability terms turned off, the two tomatoes add 200.
  SetUpBattle();
  g_StageId = STAGE_ID_BOSS_RUSH;
  g_SlotUnused[1] = 0;
  g_AbilityLevel[6] = 0;
  g_CustomPoints = 450; // above 400 the CP term is negative
  EXPECT_EQ(ComputeMedalValue(), 30 + 240 - 200 + 50 + 200);
}

TEST(MedalValue, CountersBecomeOneWithAtMostOneUseAndZeroOtherwise) {
  // Pairs of counter value and what it is normalised to: at least 1 becomes 1, 0 or below becomes
  // 0, and each counter at 1 adds 120.
  const int cases[][2] = {{2, 1}, {1, 1}, {0, 0}, {-1, 0}, {-7, 0}};
  for (const auto& c : cases) {
    SetUpBattle();
    g_NoSkillCounter = c[0];
    g_NoPickupCounter = c[0];
    // ComputeMedalValue writes the normalised counters back into the globals, which is what the
    // next two checks read.
    const int v = ComputeMedalValue();
    EXPECT_EQ(g_NoSkillCounter, c[1]) << "counter " << c[0];
    EXPECT_EQ(g_NoPickupCounter, c[1]) << "counter " << c[0];
    EXPECT_EQ(v, 30 + 240 * c[1] + 200 + 50 + 300 + 20) << "counter " << c[0];
  }
}

// Level 0 and armor 0 give a maximum HP of 0; the HP term becomes 0 instead of a division, leaving
// the other five terms.
TEST(MedalValue, ZeroMaximumHpDoesNotDivideByZero) {
  SetUpBattle();
  g_Level = 0;
  g_Armor = 0;
  g_PlayerHp = 0;
  EXPECT_EQ(ComputeMedalValue(), 30 + 240 + 200 + 300 + 20);
  EXPECT_EQ(BattleHpRate(), 0);
}

// Condition 0 needs the pickup counter above 1, condition 1 HP of at least half the maximum,
// condition 2 the skill counter above 1, condition 3 slot 1 unused, and condition 4 CP of at most
// 300.
TEST(MedalConditions, FollowTheBattlesFinalState) {
  SetUpBattle();
  g_NoPickupCounter = 2;
  EXPECT_TRUE(MedalConditionHolds(0));
  g_NoPickupCounter = 1;
  EXPECT_FALSE(MedalConditionHolds(0)) << "one support pickup";
  g_PlayerHp = 100; // exactly half of 200
  EXPECT_TRUE(MedalConditionHolds(1));
  g_PlayerHp = 99;
  EXPECT_FALSE(MedalConditionHolds(1));
  EXPECT_TRUE(MedalConditionHolds(2));
  g_NoSkillCounter = 1;
  EXPECT_FALSE(MedalConditionHolds(2));
  EXPECT_TRUE(MedalConditionHolds(3));
  g_SlotUnused[1] = 0;
  EXPECT_FALSE(MedalConditionHolds(3));
  g_CustomPoints = 300;
  EXPECT_TRUE(MedalConditionHolds(4));
  g_CustomPoints = 301;
  EXPECT_FALSE(MedalConditionHolds(4));
}

// ---- Record sets ----

TEST_F(TotalPointsTest, RecordSetsMoveOnlyToStrictlyBetterValuesAndOnlyTheChosenSet) {
  // Armor 150 and HP 101 give a maximum of 200, so the armor-rate record is 101 * 1000 / 200 =
  // 505.
  SetUpBattle();
  g_BattleKills = 50;
  g_BattleFrame = 7000;
  g_Vernier = 60;
  g_Force = 90;
  g_Exp = 4000;
  g_MedalValue = 840;
  // The second argument picks the set: 0 the ordinary records, 1 the Lv5 ones.
  UpdateStageRecordSet(4, 0);
  EXPECT_EQ(g_RecMaxKills[4], 50);
  EXPECT_EQ(g_RecBestTime[4], 7000);
  EXPECT_EQ(g_RecMaxArmorRate[4], 505);
  EXPECT_EQ(g_RecMinArmor[4], 150);
  EXPECT_EQ(g_RecMinVernier[4], 60);
  EXPECT_EQ(g_RecMinForce[4], 90);
  EXPECT_EQ(g_RecMinExp[4], 4000);
  EXPECT_EQ(g_RecMinCp[4], 350);
  EXPECT_EQ(g_RecMaxMedalValue[4], 840);
  EXPECT_EQ(g_RecMaxKillsLv5[4], 0) << "the Lv5 set is not touched";
  EXPECT_EQ(g_RecBestTimeLv5[4], 999999);
  EXPECT_EQ(g_RecMaxKills[3], 0) << "other stages are not touched";

  // A worse battle changes nothing; a better one moves every record.
  g_BattleKills = 49;
  g_BattleFrame = 7001;
  g_PlayerHp = 100;
  g_Armor = 151;
  g_Exp = 4001;
  g_MedalValue = 839;
  UpdateStageRecordSet(4, 0);
  EXPECT_EQ(g_RecMaxKills[4], 50);
  EXPECT_EQ(g_RecBestTime[4], 7000);
  EXPECT_EQ(g_RecMinArmor[4], 150);
  EXPECT_EQ(g_RecMinExp[4], 4000);
  EXPECT_EQ(g_RecMaxMedalValue[4], 840);

  // The same weaker battle still beats the Lv5 set's new-game values, so every Lv5 record moves.
  UpdateStageRecordSet(4, 1);
  EXPECT_EQ(g_RecMaxKillsLv5[4], 49);
  EXPECT_EQ(g_RecBestTimeLv5[4], 7001);
  EXPECT_EQ(g_RecMinArmorLv5[4], 151);
  EXPECT_EQ(g_RecMaxMedalValueLv5[4], 839);
}

TEST_F(TotalPointsTest, RecordTotalsSumTheTwentyStages) {
  // New-game records give a best-score total of 0 and a clear-level total of 2000, 100 per stage.
  ComputeRecordTotals();
  EXPECT_EQ(g_TotalBestScore, 0);
  EXPECT_EQ(g_TotalClearLevel, 2000);
  g_StageBestScore[0] = 120000;
  g_StageBestScore[19] = 30000;
  g_StageClearLevel[3] = 12;
  ComputeRecordTotals();
  EXPECT_EQ(g_TotalBestScore, 150000);
  // 1912 = 2000 − (100 − 12), since only stage 3's level changed.
  EXPECT_EQ(g_TotalClearLevel, 1912);
}

} // namespace
