// A whole headless battle with a timeline of its own that brings in every enemy type from 149 to
// 170, the entering ones from each of the four edges, fought by a strong ship that sweeps the
// field firing; the recording is then played back twice and must end in the same state.
#include <gtest/gtest.h>

#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/enemy_types.h"
#include "enemies/timeline_battle.h"
#include "state/campaign_state.h"

namespace {

using timeline_battle::Entry;

constexpr int kSeed = 14970;
constexpr int kBattleFrames = 3000;
// The barrel's spawn heading, as its stage gives it.
constexpr float kBarrelHeading = 3.1415927f;

// The timeline: the dragon and the crabs where their stages bring them, the machines of the
// later stages from every edge, the rest from the right or the edge their law needs.
constexpr Entry kTimeline[] = {
    {20, 149, 700, 120},   {60, 150, 400, 470},   {60, 151, 520, 470},   {120, 152, 0, 60},
    {120, 152, 640, 420},  {140, 152, 300, 0},    {140, 152, 200, 480},  {200, 153, 640, 80},
    {200, 153, 320, 480},  {260, 154, 640, 40},   {260, 154, 560, 0},    {320, 155, 0, 440},
    {320, 155, 600, 480},  {380, 156, 640, 200},  {380, 156, 420, 0},    {440, 157, 0, 30},
    {440, 157, 500, 480},  {500, 158, 640, 300},  {520, 159, 600, 0},    {520, 159, 640, 400},
    {600, 160, 640, 120},  {600, 160, 360, 480},  {720, 162, 640, 200},  {760, 163, 460, 200},
    {1000, 164, 640, 240}, {1060, 165, 640, 120}, {1060, 165, 640, 360}, {1150, 166, 640, 60},
    {1200, 167, 0, 400},   {1260, 168, 300, 480}, {1300, 169, 560, 100}, {1400, 170, 480, 0},
    {1700, 170, 560, 480}, {2000, 158, 300, 0},   {2100, 157, 640, 400},
    {700, 161, 640, 300, 0, kBarrelHeading},
};

using EnemyTimelineBattle149To170 = loop_test::BattleTest;

TEST_F(EnemyTimelineBattle149To170,
       EveryTypeFrom149To170AppearsAndThePlaybackEndsInTheRecordedState) {
  std::vector<bool> seen(ENEMY_TYPE_LAST + 1, false);
  const int frames = timeline_battle::RecordBattle(kTimeline, kSeed, kBattleFrames, &seen);
  EXPECT_EQ(frames, kBattleFrames) << "the ship lives through it";
  for (int type = 149; type <= 170; ++type) EXPECT_TRUE(seen[type]) << "type " << type;
  EXPECT_GT(g_BattleKills, 15);
  EXPECT_GE(g_KillCounts[139], 1) << "a bomber of 2000 HP shot down";
  timeline_battle::ExpectTwoExactPlaybacks(kTimeline, kSeed, kBattleFrames, frames);
}

} // namespace
