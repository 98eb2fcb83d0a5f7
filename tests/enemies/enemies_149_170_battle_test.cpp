// A whole headless battle with a timeline of its own that brings in every enemy type from 149 to
// 170, the entering ones from each of the four edges, fought by a strong ship that sweeps the
// field firing; the recording is then played back twice and must end in the same state.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_input.h"
#include "battle/loop_fixture.h"
#include "enemies/enemy_routines.h"
#include "state/campaign_state.h"
#include "state/player_state.h"

namespace {

using loop_test::BattleTest;
using loop_test::Hold;

// A drill id past the boss drills: its script spawns nothing, so the timeline below is the
// battle's only source of enemies.
constexpr int kScriptlessStageId = 50;
constexpr int kSeed = 14970;
constexpr int kBattleFrames = 3000;

struct Entry {
  int frame, type, x, y;
};
// The timeline: the dragon and the crabs where their stages bring them, the machines of the
// later stages from every edge, the rest from the right or the edge their law needs.
constexpr Entry kTimeline[] = {
    {20, 149, 700, 120},   {60, 150, 400, 470},   {60, 151, 520, 470},   {120, 152, 0, 60},
    {120, 152, 640, 420},  {140, 152, 300, 0},    {140, 152, 200, 480},  {200, 153, 640, 80},
    {200, 153, 320, 480},  {260, 154, 640, 40},   {260, 154, 560, 0},    {320, 155, 0, 440},
    {320, 155, 600, 480},  {380, 156, 640, 200},  {380, 156, 420, 0},    {440, 157, 0, 30},
    {440, 157, 500, 480},  {500, 158, 640, 300},  {520, 159, 600, 0},    {520, 159, 640, 400},
    {600, 160, 640, 120},  {600, 160, 360, 480},  {700, 161, 640, 300},  {720, 162, 640, 200},
    {760, 163, 460, 200},  {1000, 164, 640, 240}, {1060, 165, 640, 120}, {1060, 165, 640, 360},
    {1150, 166, 640, 60},  {1200, 167, 0, 400},   {1260, 168, 300, 480}, {1300, 169, 560, 100},
    {1400, 170, 480, 0},   {1700, 170, 560, 480}, {2000, 158, 300, 0},   {2100, 157, 640, 400},
};
// The barrel's spawn heading, as its stage gives it.
constexpr float kBarrelHeading = 3.1415927f;

class EnemyTimelineBattle149To170 : public BattleTest {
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
        g_SpawnAngle = kBarrelHeading;
        SpawnEnemy(e.type, e.frame, e.x, e.y);
      }
      if (seen != nullptr)
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
          if (EnemySlotInUse(i)) (*seen)[g_EnemyType[i]] = true;
    }
    return frames;
  }
};

TEST_F(EnemyTimelineBattle149To170,
       EveryTypeFrom149To170AppearsAndThePlaybackEndsInTheRecordedState) {
  g_StageId = kScriptlessStageId;
  loop_test::StrongLoadout();
  g_ReplayRecording = 1;
  loop_test::ScriptKeys(SweepingSortie());
  std::vector<bool> seen(ENEMY_TYPE_LAST + 1, false);
  const int frames = RunTimeline(&seen);
  kit::ClearActiveInputScript();
  EXPECT_EQ(frames, kBattleFrames) << "the ship lives through it";
  for (int type = 149; type <= 170; ++type) EXPECT_TRUE(seen[type]) << "type " << type;
  EXPECT_GT(g_BattleKills, 15);
  EXPECT_GE(g_KillCounts[139], 1) << "a bomber of 2000 HP shot down";
  const uint64_t recorded = loop_test::BattleStateHash();
  const int endFrame = g_BattleFrame;

  loop_test::ExpectTwoExactPlaybacks([] { return RunTimeline(nullptr); }, frames, endFrame,
                                     recorded);
  g_ReplayPlayback = 0;
}

} // namespace
