// A whole headless battle with a timeline of its own that brings in every enemy type from 48 to
// 70 (the snails' young and the mid-bosses' crabs and piglets come with their parents), fought
// by a strong ship that sweeps the field firing; the recording is then played back twice and
// must end in the same state.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/timeline_battle.h"

namespace {

using loop_test::BattleTest;
using timeline_battle::Entry;

constexpr int kSeed = 4870;
constexpr int kBattleFrames = 3000;

// The timeline: each type from the side its law brings it in from. The mid-bosses come on the
// top and bottom rows and from beyond the right edge, as their stage places them.
const std::vector<Entry> kTimeline = {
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

using EnemyTimelineBattle = BattleTest;

TEST_F(EnemyTimelineBattle, EveryTypeFrom48To70AppearsAndThePlaybackEndsInTheRecordedState) {
  int frames = 0;
  const std::vector<bool> seen =
      timeline_battle::RecordAndReplay(kTimeline, kSeed, kBattleFrames, &frames);
  EXPECT_EQ(frames, kBattleFrames) << "the ship lives through it";
  for (int type = 48; type <= 70; ++type) EXPECT_TRUE(seen[type]) << "type " << type;
  EXPECT_TRUE(seen[83]);
  EXPECT_TRUE(seen[84]);
  // The mid-bosses were shot down and went through their dying sequence.
  EXPECT_GE(g_KillCounts[62], 1) << "an anglerfish";
  EXPECT_GE(g_KillCounts[60], 1) << "a gunship";
  EXPECT_GT(g_BattleKills, 20);
}

} // namespace
