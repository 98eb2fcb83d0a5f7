// Each boss of stages 11 to 15 fought to its death in a whole headless battle of its own: a
// timeline that brings in the boss alone, a tough ship that keeps level with the boss 200 px in
// front of it firing all three weapons, and the battle's end by the stage clear the death
// starts. The weapon trial's target is fired at until a window of more than a million damage
// destroys it. Each recording is then played back twice and must end in the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/enemy_routines.h"
#include "enemies/enemy_types.h"
#include "state/player_state.h"

namespace {

using loop_test::BattleTest;
using loop_test::Hold;

// A drill id past the boss drills: its script spawns nothing, so the timeline below is the
// battle's only source of enemies.
constexpr int kScriptlessStageId = 50;
constexpr int kSpawnFrame = 1;

struct Fight {
  int type, x, y;  // the spawn point the timeline gives (only type 177 reads it)
  int seed;
  int counter;     // its kill counter
  int minion;      // a type it sends out that must appear, 0 for none
  int force;       // the ship's force: low enough for a fight of some thousand frames
  int limit;       // frames at most
};
constexpr Fight kBossFights[] = {
    {175, 0, 0, 1175, 169, 176, 20, 20000},  {171, 0, 0, 1171, 171, 172, 20, 20000},
    {173, 0, 0, 1173, 173, 174, 20, 20000},  {177, 480, 180, 1177, 175, 0, 20, 20000},
    {179, 0, 0, 1179, 176, 180, 20, 20000},
};

class BossBattle : public BattleTest {
protected:
  // The keys of the next frame: all three weapons, and the arrows that bring the ship toward a
  // point 200 px to the left of the enemy in slot 0 at its height, kept inside the field.
  static void SteerTowardSlotZero() {
    std::vector<Hold> holds;
    for (int k = 0; k < 3; ++k) holds.push_back({g_KeyBindings[k], 0, 1, 1});
    if (EnemySlotInUse(0) && g_EnemyHp[0] >= 1) {
      const int tx = std::clamp(g_EnemyX[0] - 200, 30, 600);
      const int ty = std::clamp(g_EnemyY[0], 30, 450);
      if (g_PlayerX < tx - 8) holds.push_back({KEY_RIGHT, 0, 1, 1});
      if (g_PlayerX > tx + 8) holds.push_back({KEY_LEFT, 0, 1, 1});
      if (g_PlayerY < ty - 8) holds.push_back({KEY_DOWN, 0, 1, 1});
      if (g_PlayerY > ty + 8) holds.push_back({KEY_UP, 0, 1, 1});
    }
    loop_test::ScriptKeys(holds);
  }

  // Runs the battle until it ends or the limit, with the enemy spawned on its frame; the
  // recording steers the ship, a playback reads its recorded input. Returns the frames run and
  // marks every type seen on the field.
  static int RunFight(const Fight& f, bool steer, std::vector<bool>* seen) {
    for (int& k : g_KillCounts) k = 0;
    g_Exp = 0; // the score cut follows the starting EXP
    SeedRandom(f.seed);
    InitBattle();
    int frames = 0;
    while (frames < f.limit) {
      ++frames;
      if (steer) SteerTowardSlotZero();
      if (RunBattleFrame() == 1) break;
      SpawnEnemy(f.type, kSpawnFrame, f.x, f.y);
      if (seen != nullptr)
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
          if (EnemySlotInUse(i)) (*seen)[g_EnemyType[i]] = true;
    }
    kit::ClearActiveInputScript();
    return frames;
  }

  // Records the fight, then expects two playbacks to end on the same frame in the same state.
  static void RecordAndReplay(const Fight& f, std::vector<bool>* seen, int* frames) {
    g_StageId = kScriptlessStageId;
    loop_test::StrongLoadout();
    g_Force = f.force;
    g_ReplayRecording = 1;
    *frames = RunFight(f, true, seen);
    const uint64_t recorded = loop_test::BattleStateHash();
    const int endFrame = g_BattleFrame;
    const int score = g_BattleScore;
    loop_test::ExpectTwoExactPlaybacks([&] { return RunFight(f, false, nullptr); }, *frames,
                                       endFrame, recorded);
    EXPECT_EQ(g_BattleScore, score);
    g_ReplayPlayback = 0;
  }
};

TEST_F(BossBattle, EachBossIsFoughtToItsDeathAndThePlaybackEndsInTheRecordedState) {
  for (const Fight& f : kBossFights) {
    SCOPED_TRACE(testing::Message() << "boss " << f.type);
    SetUp();
    std::vector<bool> seen(ENEMY_TYPE_LAST + 1, false);
    int frames = 0;
    RecordAndReplay(f, &seen, &frames);
    EXPECT_LT(frames, f.limit) << "the battle ended";
    EXPECT_GT(frames, 1500) << "a fight long enough to see its moves";
    EXPECT_EQ(g_KillCounts[f.counter], 1) << "the boss died";
    EXPECT_GT(g_ClearTimer, 0) << "ended by the clear its death started";
    EXPECT_GE(g_PlayerHp, 0) << "the ship lived through it";
    if (f.minion != 0) {
      EXPECT_TRUE(seen[f.minion]) << "type " << f.minion;
    }
  }
}

TEST_F(BossBattle, TheTrialTargetFallsToAWindowOfMoreThanAMillionAndReplaysExactly) {
  // A force that sums somewhat more than a million damage in one window.
  const Fight target{178, 0, 0, 1178, 149, 0, 1000, 1300};
  int frames = 0;
  RecordAndReplay(target, nullptr, &frames);
  EXPECT_EQ(frames, target.limit) << "the trial goes on without an end of its own";
  EXPECT_EQ(g_KillCounts[149], 1) << "destroyed";
  EXPECT_FALSE(EnemySlotInUse(0));
  EXPECT_EQ(g_BattleScore, 0) << "it pays nothing";
}

} // namespace
