// A whole headless battle with a timeline of its own that brings in every enemy type from 71 to
// 82 and from 85 to 105 (the dead tree sows its rammers), fought by a strong ship that sweeps
// the field firing; the recording is then played back twice and must end in the same state.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/enemy_routines.h"
#include "enemies/enemy_types.h"
#include "battle/battle_input.h"
#include "state/battle_state.h"
#include "state/player_state.h"

namespace {

using loop_test::BattleTest;
using loop_test::Hold;

// A drill id past the boss drills: its script spawns nothing, so the timeline below is the
// battle's only source of enemies.
constexpr int kScriptlessStageId = 50;
constexpr int kSeed = 7182;
constexpr int kBattleFrames = 3000;

struct Entry {
  int frame, type, x, y;
};
// The timeline: each type from the side its law brings it in from. The statue (72) comes with
// a scroll of 1 px a frame to the left, as the scenery of its stage would carry it.
constexpr Entry kTimeline[] = {
    {20, 71, 640, 150},   {40, 72, 520, 300},   {60, 73, 640, 100},   {80, 74, 420, 400},
    {100, 75, 300, 480},  {130, 76, 640, 350},  {150, 77, 0, 100},    {200, 78, 640, 120},
    {220, 79, 0, 360},    {260, 80, 0, 120},    {280, 81, 640, 360},  {320, 82, 450, 250},
    {380, 85, 640, 300},  {400, 86, 640, 80},   {420, 87, 640, 420},  {480, 88, 420, 150},
    {500, 89, 520, 330},  {560, 90, 640, 240},  {580, 91, 350, 0},    {620, 92, 0, 200},
    {660, 93, 640, 100},  {680, 93, 300, 480},  {700, 94, 640, 440},  {720, 95, 0, 440},
    {780, 96, 700, 240},  {820, 97, 250, 0},    {840, 98, 450, 0},    {880, 99, 400, 480},
    {900, 100, 500, 480}, {960, 101, 600, 300}, {1200, 102, 300, 480}, {1220, 102, 400, 0},
    {1260, 103, 640, 200}, {1300, 104, 500, 150}, {1340, 105, 350, 400}, {1700, 101, 560, 120},
};

class EnemyTimelineBattle71To105 : public BattleTest {
protected:
  // The strong loadout with a force of 120, so that the enemies live long enough to fire.
  static void Loadout() {
    loop_test::StrongLoadout();
    g_Force = 120;
  }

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

  // Mixes the enemies on the field (type, position, HP), the score and the ship's HP of the
  // frame into a running trace, so that a playback that strays and comes back still differs.
  static void TraceFrame(uint64_t* trace) {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i))
        for (int v : {i, g_EnemyType[i], g_EnemyX[i], g_EnemyY[i], g_EnemyHp[i]})
          loop_test::Mix(trace, v);
    loop_test::Mix(trace, g_BattleScore);
    loop_test::Mix(trace, g_PlayerHp);
  }

  // Runs the battle with the timeline's spawns after each frame's passes; returns the frames
  // run (fewer than asked only if the battle ended), marks every type seen on the field and
  // keeps the trace of every frame.
  static int RunTimeline(std::vector<bool>* seen, uint64_t* trace) {
    *trace = 0;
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
        if (e.type == 72) g_DirectionChanges = 1;
        SpawnEnemy(e.type, e.frame, e.x, e.y);
      }
      TraceFrame(trace);
      if (seen != nullptr)
        for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
          if (EnemySlotInUse(i)) (*seen)[g_EnemyType[i]] = true;
    }
    return frames;
  }
};

TEST_F(EnemyTimelineBattle71To105, EveryTypeFrom71To105AppearsAndThePlaybackEndsInTheRecordedState) {
  g_StageId = kScriptlessStageId;
  Loadout();
  g_ReplayRecording = 1;
  loop_test::ScriptKeys(SweepingSortie());
  std::vector<bool> seen(ENEMY_TYPE_LAST + 1, false);
  uint64_t trace = 0;
  const int frames = RunTimeline(&seen, &trace);
  kit::ClearActiveInputScript();
  EXPECT_EQ(frames, kBattleFrames) << "the ship lives through it";
  for (int type = 71; type <= 105; ++type) {
    if (type == 83 || type == 84) continue; // the mid-boss's minions come with their boss
    EXPECT_TRUE(seen[type]) << "type " << type;
  }
  EXPECT_TRUE(seen[38]) << "the dead tree's rammers";
  EXPECT_GT(g_BattleKills, 20);
  EXPECT_GE(g_KillCounts[67], 1) << "a dead tree went through its dying sequence";
  const uint64_t recorded = loop_test::BattleStateHash();
  const int endFrame = g_BattleFrame;

  loop_test::ExpectTwoExactPlaybacks(
      [trace] {
        uint64_t replayed = 0;
        const int ran = RunTimeline(nullptr, &replayed);
        EXPECT_EQ(replayed, trace) << "the same field in every frame";
        return ran;
      },
      frames, endFrame, recorded);
  g_ReplayPlayback = 0;
}

} // namespace
