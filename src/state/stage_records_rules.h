// The rules over the stage records: the total points the records are worth, the medals and the
// kill-medal grade of a battle, its medal value, and the nine records kept per stage. The
// result screen applies them after a clear; the base menu compares the total with the stored
// one; the archives pay Points back by it.
#pragma once

#include <cstdint>

constexpr int MEDAL_COUNT = 5;           // green, blue, violet, crimson, gold
constexpr int MEDAL_REWARD = 50000;      // Points and capital of a medal's first award
constexpr int TOTAL_POINTS_LIMIT = 2147483647;
constexpr int QUADRATIC_SCORE_FLOOR = 100000; // best scores above it earn the quadratic part
constexpr int STAGE_ID_BOSS_RUSH = 19;

// Total grade bonus held at each kill-medal grade 0..10; one grade step pays the difference
// to the grade below.
constexpr int KILL_GRADE_BONUS[11] = {0,       25000,   80000,   175000,  320000, 525000,
                                      800000,  1200000, 1600000, 2000000, 2400000};

// Terms of the best score of stage `stageId`: 3 x score, plus the quadratic part above 100000
// (score / 10 - 10000, or score / 100 - 1000 on the boss rush, squared, then / 40).
int64_t BestScoreTerms(int stageId, int bestScore);
// Terms of a clear level: 3000 x (100 - level), plus 5000 x (10 - level)^2 below level 10.
int64_t ClearLevelTerms(int clearLevel);
// Bonus held at a grade; a grade outside 0..10 holds none.
int KillGradeBonus(int grade);
// Colour medals stage `stageId` holds.
int StageMedalCount(int stageId);
// Everything stage `stageId` is worth, in 64 bits.
int64_t StageTotalPoints(int stageId);
// The sum over the 20 stages, clamped to 0..2,147,483,647. A never-cleared stage adds 0.
int ComputeTotalPoints();

// Adds a 64-bit change to a 32-bit figure, stopping at the ends of the int range.
void AddClamped(int* target, int64_t delta);

// The per-stage array of one colour medal (0 green, 1 blue, 2 violet, 3 crimson, 4 gold).
int* StageMedalArray(int medal);
// Whether the battle just ended meets the condition of that medal.
int MedalConditionHolds(int medal);
// HP left as a rate of the maximum in thousandths.
int BattleHpRate();
// Normalises g_NoPickupCounter and g_NoSkillCounter to 1 (at most one use) or 0 and sets
// g_MedalValue from the battle's tallies, counters, CP, HP, unused slots, the boss rush's
// tomatoes and the quick-dash ability. Returns it.
int ComputeMedalValue();

// The nine records of stage `stageId` from the battle just ended: the Lv5 set when `eligibleSet`
// is 1, the set of every battle otherwise. A record moves only to a strictly better value.
void UpdateStageRecordSet(int stageId, int eligibleSet);
// g_TotalBestScore and g_TotalClearLevel from the 20 stages (each clamped to the int range).
void ComputeRecordTotals();
