// A whole headless battle with a timeline of its own that brings in every enemy type from 48 to
// 70 (the snails' young and the mid-bosses' crabs and piglets come with their parents), fought
// by a strong ship that sweeps the field firing; the recording is then played back twice and
// must end in the same state.
#include <gtest/gtest.h>

#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/enemy_routines.h"
#include "battle/battle_input.h"
#include "state/player_state.h"

namespace {

using loop_test::BattleTest;
using loop_test::Hold;

// A drill id past the boss drills: its script spawns nothing, so the timeline below is the
// battle's only source of enemies.
constexpr int kScriptlessStageId = 50;
constexpr int kSeed = 4870;
constexpr int kBattleFrames = 3000;

struct Entry {
  int frame, type, x, y, param1;
};
// The timeline: each type from the side its law brings it in from. The mid-bosses come on the
// top and bottom rows and from beyond the right edge, as their stage places them.
constexpr Entry kTimeline[] = {
    {20, 48, 640, 120, 0},   {40, 49, 620, 300, 0},   {60, 50, 400, 480, 0},
    {70, 50, 520, 0, 0},     {100, 51, 600, 200, 0},  {100, 52, 500, 300, 0},
    {160, 53, 500, 480, 0},  {200, 54, 640, 440, 0},  {200, 55, 0, 400, 0},
    {240, 56, 400, 460, 0},  {240, 57, 500, 460, 0},  {300, 58, 0, 60, 0},
    {300, 59, 400, 0, 0},    {420, 62, 0, 400, 0},    {480, 64, 640, 150, 0},
    {480, 65, 640, 330, 0},  {560, 66, 640, 100, 0},  {560, 67, 0, 380, 0},
    {640, 68, 450, 480, 0},  {640, 69, 550, 0, 0},    {760, 63, 640, 0, 0},
    {1100, 70, 740, 240, 0}, {1150, 84, 600, 300, 0}, {1500, 63, 0, 480, 0},
    {1900, 70, 740, 120, 0},
};

class EnemyTimelineBattle : public BattleTest {
protected:
  // All three weapons held; the ship sweeps up and down the left of the field and now and
  // then forward and back.
  static std::vector<Hold> SweepingSortie() {
    std::vector<Hold> holds;
    for (int k = 0; k < 3; ++k) holds.push_back({g_KeyBindings[k], 0, 1, kBattleFrames});
    for (int i = 0; i < kBattleFrames / 100; ++i) {
      const int start = 1 + 100 * i;
      holds.push_back({i % 2 == 0 ? KEY_UP : KEY_DOWN, 0, start, start + 45});
      if (i % 5 == 2) holds.push_back({KEY_RIGHT, 0, start + 50, start + 70});
      if (i % 5 == 4) holds.push_back({KEY_LEFT, 0, start + 50, start + 70});
    }
    return holds;
  }

  // Runs the battle with the timeline's spawns after each frame's passes; returns the frames
  // run (fewer than asked only if the battle ended) and marks every type seen on the field.
  static int RunTimeline(std::vector<bool>* seen) {
    for (int& k : g_KillCounts) k = 0;
    g_Exp = 0; // the score cut follows the starting EXP
    SeedRandom(kSeed);
    InitBattle();
    int frames = 0;
    while (frames < kBattleFrames) {
      ++frames;
      if (RunBattleFrame() == 1) break;
      for (const Entry& e : kTimeline) {
        if (e.frame != g_BattleFrame) continue;
        g_SpawnParam1 = e.param1;
        SpawnEnemy(e.type, e.frame, e.x, e.y);
      }
      if (seen != nullptr)
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
          if (EnemySlotInUse(i)) (*seen)[g_EnemyType[i]] = true;
    }
    return frames;
  }
};

TEST_F(EnemyTimelineBattle, EveryTypeFrom48To70AppearsAndThePlaybackEndsInTheRecordedState) {
  g_StageId = kScriptlessStageId;
  loop_test::StrongLoadout();
  g_ReplayRecording = 1;
  loop_test::ScriptKeys(SweepingSortie());
  std::vector<bool> seen(ENEMY_TYPE_LAST + 1, false);
  const int frames = RunTimeline(&seen);
  kit::ClearActiveInputScript();
  EXPECT_EQ(frames, kBattleFrames) << "the ship lives through it";
  for (int type = 48; type <= 70; ++type) EXPECT_TRUE(seen[type]) << "type " << type;
  EXPECT_TRUE(seen[83]);
  EXPECT_TRUE(seen[84]);
  // The mid-bosses were shot down and went through their dying sequence.
  EXPECT_GE(g_KillCounts[62], 1) << "an anglerfish";
  EXPECT_GE(g_KillCounts[60], 1) << "a gunship";
  EXPECT_GT(g_BattleKills, 20);
  const uint64_t recorded = loop_test::BattleStateHash();
  const int endFrame = g_BattleFrame;

  loop_test::ExpectTwoExactPlaybacks([] { return RunTimeline(nullptr); }, frames, endFrame,
                                     recorded);
  g_ReplayPlayback = 0;
}

} // namespace
