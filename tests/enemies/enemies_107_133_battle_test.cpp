// A whole headless battle with a timeline of its own that brings in every enemy type from 107 to
// 133, fought by a strong ship that sweeps the field firing; the recording is then played back
// twice and must end in the same state.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/timeline_battle.h"

namespace {

using loop_test::BattleTest;
using timeline_battle::Entry;

constexpr int kSeed = 10735;
constexpr int kBattleFrames = 3000;

// The timeline: each type from the side its law brings it in from, the ones that enter from
// either side or edge from both; the zombies come twice and in pairs, so that some lose lives.
const std::vector<Entry> kTimeline = {
    {20, 107, 500, 470, 0},  {40, 108, 350, 470, 0},  {40, 108, 450, 10, 0},
    {80, 109, 400, 470, 0},  {120, 110, 450, 20, 0},  {160, 111, 500, 0, 0},
    {160, 111, 200, 0, 0},   {220, 112, 640, 150, 0}, {240, 113, 0, 350, 0},
    {300, 114, 300, 150, 0}, {330, 114, 450, 120, 0}, {360, 115, 640, 300, 0},
    {420, 116, 640, 460, 0}, {440, 116, 640, 20, 0},  {500, 117, 640, 240, 0},
    {500, 117, 640, 300, 0}, {560, 118, 300, 480, 0}, {560, 118, 450, 0, 0},
    {640, 119, 640, 400, 0}, {680, 120, 640, 350, 0}, {720, 121, 0, 300, 0},
    {800, 122, 320, 480, 0}, {900, 122, 640, 100, 0}, {960, 123, 640, 300, 0},
    {960, 123, 640, 120, 0}, {1040, 124, 0, 400, 0},  {1100, 125, 640, 200, 0},
    {1100, 125, 0, 320, 0},  {1160, 126, 640, 100, 0}, {1220, 127, 0, 250, 0},
    {1300, 128, 640, 240, 0}, {1400, 129, 0, 240, 0}, {1440, 130, 0, 350, 0},
    {1500, 131, 0, 150, 0},  {1500, 132, 640, 350, 0}, {1600, 133, 300, 480, 0},
    {1700, 117, 0, 200, 0},  {1700, 118, 200, 0, 0},   {1800, 126, 0, 300, 0},
    {1900, 112, 640, 300, 0}, {1900, 113, 0, 100, 0}, {2000, 122, 0, 380, 0},
};

using EnemyTimelineBattle107To133 = BattleTest;

TEST_F(EnemyTimelineBattle107To133, EveryTypeAppearsAndThePlaybackEndsInTheRecordedState) {
  int frames = 0;
  const std::vector<bool> seen =
      timeline_battle::RecordAndReplay(kTimeline, kSeed, kBattleFrames, &frames);
  EXPECT_EQ(frames, kBattleFrames) << "the ship lives through it";
  for (int type = 107; type <= 133; ++type) EXPECT_TRUE(seen[type]) << "type " << type;
  EXPECT_GT(g_BattleKills, 20);
}

} // namespace
