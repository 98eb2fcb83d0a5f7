// Whole headless battles against the bosses of stages 16 to 18 and the final boss, each alone
// on a test timeline (the boss spawned before the first frame where its stage's script or the
// boss rush brings it in), fought to its death by a strong loadout whose pilot follows the boss;
// each battle ends by the clear, the final boss's in the boss rush too, and is played back
// exactly, twice, from its recording. With POKERONE_BOSS_CAPTURE_DIR set, a run of the same
// battles over the default data saves pictures of every boss through its phases.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/boss_battles.h"

namespace {

using boss_battle::BossBattle;

// What marks each boss's phases: the stage-18 boss's vertical speed (3 once its first lance
// cost it HP, 4 below 50000), the stage-17 boss's bombs per 100 frames, the stage-16 boss's
// crawl direction, the final boss's HP phase.
int LanceBossSpeed() { return 4 - g_EnemyHp[0] / 50000; }
int BombRate() { return g_EnemyHp[0] >= 40000 ? 1 : g_EnemyHp[0] >= 20000 ? 2 : 3; }
int CrawlDirection() { return g_EnemyParamA[0] % 4; }
int FinalPhase() { return g_EnemyParamC[0]; }

const std::vector<BossBattle> kBattles = {
    {"stage18", 17, {181, 0}, {182, 0}, {182}, LanceBossSpeed, 0x18},
    {"stage17", 16, {183, 0}, {180, 0}, {184}, BombRate, 0xe},
    {"stage16", 15, {185, 0}, {178, 0}, {186}, CrawlDirection, 0xf},
    {"final", BOSS_RUSH_STAGE_ID, {188, 0}, {186, 0}, {190}, FinalPhase, 0x7},
};

class LateBossBattles : public boss_battle::BossBattleTest {
protected:
  LateBossBattles() : BossBattleTest(40) {}
};

TEST_F(LateBossBattles, EachBossIsFoughtToItsDeathAndTheBattleReplaysExactly) {
  FightEachToItsDeathAndReplay(kBattles, 16000);
}

TEST_F(LateBossBattles, CapturesOfEveryBossThroughItsPhases) {
  CaptureEachThroughItsPhases(kBattles);
}

} // namespace
