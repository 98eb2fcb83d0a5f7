// Whole headless battles against each boss of stages 4 to 10 and of the medley, alone on a
// test timeline (the boss spawned before the first frame at its stage's entry point), fought to
// its death by a strong loadout whose pilot follows the boss; each battle ends by the clear and
// is played back exactly, twice, from its recording. With POKERONE_BOSS_CAPTURE_DIR set, a run
// of the same battles over the default data saves pictures of every boss through its phases.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/boss_battles.h"

namespace {

using boss_battle::BossBattle;

// What marks each boss's phases: the mermaid's form, the bull's phase, the hand's rebound
// count (up to the aimed fifth), the white wolf's partner-down flag, the curtain boss's movement
// by HP, the dragon's pattern (8: charging), the wind's wish for minions.
int MermaidForm() { return g_EnemyParamA[0]; }
int BullPhase() { return g_EnemyParamA[0]; }
int HandRebounds() { return g_BossWork[0]; }
int WolfPartnerFlag() { return g_EnemyParamB[0]; }
int DanmaxMovement() { return g_EnemyHp[0] > 40000 ? 0 : g_EnemyHp[0] > 20000 ? 1 : 2; }
int DragoPattern() { return g_BossWork[3] <= 0 ? 8 : g_EnemyParamB[0]; }
int WindWish() { return g_EnemyParamA[0]; }

const std::vector<BossBattle> kBattles = {
    {"stage4", 3, {187, 0}, {155, 0}, {}, MermaidForm, 0xf},
    {"stage5", 4, {15, 0}, {156, 0}, {16}, BullPhase, 0x3e},
    {"stage6", 5, {19, 0}, {158, 0}, {20}, nullptr, 0},
    {"stage7", 6, {17, 0}, {160, 0}, {18}, HandRebounds, 0x1f},
    {"stage8", 7, {21, 22}, {162, 163}, {}, WolfPartnerFlag, 0x9},
    {"stage9", 8, {23, 0}, {164, 0}, {}, DanmaxMovement, 0x7},
    {"stage10", 9, {26, 0}, {167, 0}, {27}, DragoPattern, 0x1ff},
    {"medley", 18, {13, 0}, {184, 0}, {14}, WindWish, 0x1ffc},
};

class BossBattles : public boss_battle::BossBattleTest {
protected:
  BossBattles() : BossBattleTest(20) {}
};

TEST_F(BossBattles, EachBossIsFoughtToItsDeathAndTheBattleReplaysExactly) {
  FightEachToItsDeathAndReplay(kBattles, 4100);
}

TEST_F(BossBattles, CapturesOfEveryBossThroughItsPhases) { CaptureEachThroughItsPhases(kBattles); }

} // namespace
