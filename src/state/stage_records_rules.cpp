/*
 * Computes what the stage records are worth and folds a finished battle into them.
 * ComputeTotalPoints adds four things for each stage: the best-score terms, the clear-level terms,
 * MEDAL_REWARD per colour medal held, and the kill-grade bonus. The sum is kept in 64 bits and
 * clamped to int only at the end. Medals 0 and 2 hold only while their counter is still 2, and
 * ComputeMedalValue rewrites that 2 to 1, so those checks must run first. ComputeMedalValue must
 * also run before UpdateStageRecordSet, which copies g_MedalValue into the medal-value records.
 */
#include "state/stage_records_rules.h"

#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/slot_gauges.h"
#include "state/stage_records.h"

namespace {

constexpr int kClearLevelNever = 100;
constexpr int kQuadraticLevelFloor = 10;
constexpr int kStockTallyDivisor = 50;
constexpr int kQuickDashAbility = 6;

int64_t Square(int64_t v) { return v * v; }

// The lower bound is written as -2147483647 - 1 because 2147483648 is not an int literal.
int ClampToInt(int64_t v) {
  if (v > 2147483647LL) return 2147483647;
  if (v < -2147483648LL) return -2147483647 - 1;
  return int(v);
}

// 2 (never used) becomes 1, below 0 becomes 0: 1 with at most one use.
int NormaliseUseCounter(int counter) {
  // After this, a counter is only 0 or 1, so the medal value adds at most 120 for each counter.
  if (counter == 2) return 1;
  if (counter < 0) return 0;
  return counter;
}

int AnySlotUnused() {
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
    if (g_SlotUnused[s] == 1) return 1;
  return 0;
}

void KeepHigher(int* record, int value) {
  if (value > *record) *record = value;
}

void KeepLower(int* record, int value) {
  if (value < *record) *record = value;
}

} // namespace

int64_t BestScoreTerms(int stageId, int bestScore) {
  int64_t terms = 3 * int64_t(bestScore);
  if (bestScore > QUADRATIC_SCORE_FLOOR) {
    // Example: a best score of 200000 gives 600000 + (20000 - 10000)^2 / 40 = 3100000, or on the
    // boss rush 600000 + (2000 - 1000)^2 / 40 = 625000. A score of exactly 100000 earns only
    // 300000.
    const int64_t base = stageId == STAGE_ID_BOSS_RUSH ? int64_t(bestScore / 100) - 1000
                                                       : int64_t(bestScore / 10) - 10000;
    terms += Square(base) / 40;
  }
  return terms;
}

int64_t ClearLevelTerms(int clearLevel) {
  // Example: level 5 gives 3000 x 95 + 5000 x 25 = 410000, level 10 gives 270000, and the
  // never-cleared level 100 gives 0.
  int64_t terms = 3000 * (int64_t(kClearLevelNever) - clearLevel);
  if (clearLevel < kQuadraticLevelFloor)
    terms += 5000 * Square(int64_t(kQuadraticLevelFloor) - clearLevel);
  return terms;
}

int KillGradeBonus(int grade) {
  // This range check keeps the lookup inside the 11-entry KILL_GRADE_BONUS.
  if (grade < 0 || grade > KILL_MEDAL_GRADE_MAX) return 0;
  return KILL_GRADE_BONUS[grade];
}

int StageMedalCount(int stageId) {
  int count = 0;
  for (int m = 0; m < MEDAL_COUNT; ++m)
    if (StageMedalArray(m)[stageId] == 1) count += 1;
  return count;
}

int64_t StageTotalPoints(int stageId) {
  return BestScoreTerms(stageId, g_StageBestScore[stageId]) +
         ClearLevelTerms(g_StageClearLevel[stageId]) +
         int64_t(MEDAL_REWARD) * StageMedalCount(stageId) +
         KillGradeBonus(g_StageKillMedal[stageId]);
}

int ComputeTotalPoints() {
  int64_t total = 0;
  for (int s = 0; s < STAGE_COUNT; ++s) total += StageTotalPoints(s);
  if (total < 0) return 0;
  if (total > TOTAL_POINTS_LIMIT) return TOTAL_POINTS_LIMIT;
  return int(total);
}

void AddClamped(int* target, int64_t delta) { *target = ClampToInt(int64_t(*target) + delta); }

int* StageMedalArray(int medal) {
  switch (medal) {
  case 0: return g_StageMedalGreen;
  case 1: return g_StageMedalBlue;
  case 2: return g_StageMedalViolet;
  case 3: return g_StageMedalCrimson;
  default: return g_StageMedalGold;
  }
}

int MedalConditionHolds(int medal) {
  switch (medal) {
  case 0: return g_NoPickupCounter == 2;
  // Holds at half of the maximum or more, rounded up. With a maximum of 25, HP 13 gives 26 / 25 =
  // 1 and passes, while HP 12 gives 0 and fails.
  case 1: return 2 * g_PlayerHp / PlayerMaxHp() >= 1;
  case 2: return g_NoSkillCounter == 2;
  case 3: return AnySlotUnused();
  default: return g_CustomPoints <= 300;
  }
}

int BattleHpRate() { return g_PlayerHp * 1000 / PlayerMaxHp(); }

int ComputeMedalValue() {
  g_NoPickupCounter = NormaliseUseCounter(g_NoPickupCounter);
  g_NoSkillCounter = NormaliseUseCounter(g_NoSkillCounter);
  // The stock tally counts one per full 50, so a tally of 149 adds 2.
  int v = g_StockSpawnTally / kStockTallyDivisor + g_ComboReinforceTally +
          g_NoDamageReinforceTally + g_CutReinforceTally + g_NoMoveReinforceTally +
          g_NoFireReinforceTally + g_RushReinforceTally + g_MissReinforceTally;
  v += 120 * g_NoSkillCounter + 120 * g_NoPickupCounter;
  // CP above 400 subtracts: CP 450 adds -200.
  v += 4 * (400 - g_CustomPoints);
  v += g_PlayerHp * 100 / PlayerMaxHp();
  if (AnySlotUnused()) v += 300;
  if (g_StageId == STAGE_ID_BOSS_RUSH) v += 100 * g_BossRushTomatoes;
  if (g_AbilityLevel[kQuickDashAbility] >= 1) v += 20;
  g_MedalValue = v;
  return v;
}

void UpdateStageRecordSet(int stageId, int eligibleSet) {
  const int s = stageId;
  const int hpRate = BattleHpRate();
  if (eligibleSet == 1) {
    KeepHigher(&g_RecMaxKillsLv5[s], g_BattleKills);
    KeepLower(&g_RecBestTimeLv5[s], g_BattleFrame);
    KeepHigher(&g_RecMaxArmorRateLv5[s], hpRate);
    KeepLower(&g_RecMinArmorLv5[s], g_Armor);
    KeepLower(&g_RecMinVernierLv5[s], g_Vernier);
    KeepLower(&g_RecMinForceLv5[s], g_Force);
    KeepLower(&g_RecMinExpLv5[s], g_Exp);
    KeepLower(&g_RecMinCpLv5[s], g_CustomPoints);
    KeepHigher(&g_RecMaxMedalValueLv5[s], g_MedalValue);
  } else {
    KeepHigher(&g_RecMaxKills[s], g_BattleKills);
    KeepLower(&g_RecBestTime[s], g_BattleFrame);
    KeepHigher(&g_RecMaxArmorRate[s], hpRate);
    KeepLower(&g_RecMinArmor[s], g_Armor);
    KeepLower(&g_RecMinVernier[s], g_Vernier);
    KeepLower(&g_RecMinForce[s], g_Force);
    KeepLower(&g_RecMinExp[s], g_Exp);
    KeepLower(&g_RecMinCp[s], g_CustomPoints);
    KeepHigher(&g_RecMaxMedalValue[s], g_MedalValue);
  }
}

void ComputeRecordTotals() {
  int64_t scores = 0, levels = 0;
  for (int s = 0; s < STAGE_COUNT; ++s) {
    scores += g_StageBestScore[s];
    levels += g_StageClearLevel[s];
  }
  // A never-cleared stage adds 100 to the total clear level, so a new game totals 2000.
  g_TotalBestScore = ClampToInt(scores);
  g_TotalClearLevel = ClampToInt(levels);
}
