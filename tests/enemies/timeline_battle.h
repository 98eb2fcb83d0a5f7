// Whole headless battles whose enemies come from a test timeline instead of a stage script: a
// drill id whose script spawns nothing, a sortie that sweeps the field firing all three
// weapons, and the run that spawns the timeline's entries frame by frame, the same way in the
// recording and in every playback.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_input.h"
#include "battle/battle_loop.h"
#include "battle/loop_fixture.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_types.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/spawn_args.h"
#include "state/startup_config.h"

namespace timeline_battle {

using loop_test::Hold;

// A drill id past the boss drills: its script spawns nothing, so the timeline is the battle's
// only source of enemies.
constexpr int kScriptlessStageId = 50;

// One spawn: on battle frame `frame`, `type` at (x, y), with g_SpawnParam1 and g_SpawnAngle set
// as a stage script sets them for the types that read them.
struct Entry {
  int frame, type, x, y;
  int param1 = 0;
  float angle = 0.0f;
};

// All three weapons held for the whole battle; the ship sweeps up and down the left of the
// field and now and then forward and back.
inline std::vector<Hold> SweepingSortie(int battleFrames) {
  std::vector<Hold> holds;
  for (int k = 0; k < 3; ++k) holds.push_back({g_KeyBindings[k], 0, 1, battleFrames});
  for (int i = 0; i < battleFrames / 100; ++i) {
    const int start = 1 + 100 * i;
    holds.push_back({i % 2 == 0 ? KEY_UP : KEY_DOWN, 0, start, start + 45});
    if (i % 5 == 2) holds.push_back({KEY_RIGHT, 0, start + 50, start + 70});
    if (i % 5 == 4) holds.push_back({KEY_LEFT, 0, start + 50, start + 70});
  }
  return holds;
}

// Runs a battle from `seed` (kill counters cleared, EXP 0 for the score cut) with the
// timeline's spawns after each frame's passes; returns the frames run (fewer than asked only if
// the battle ended) and marks in `seen` every type seen on the field.
template <class Timeline>
int RunTimeline(const Timeline& timeline, int seed, int battleFrames, std::vector<bool>* seen) {
  for (int& k : g_KillCounts) k = 0;
  g_Exp = 0;
  SeedRandom(seed);
  InitBattle();
  int frames = 0;
  while (frames < battleFrames) {
    ++frames;
    if (RunBattleFrame() == 1) break;
    for (const Entry& e : timeline) {
      if (e.frame != g_BattleFrame) continue;
      g_SpawnParam1 = e.param1;
      g_SpawnAngle = e.angle;
      SpawnEnemy(e.type, e.frame, e.x, e.y);
    }
    if (seen != nullptr)
      for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
        if (EnemySlotInUse(i)) (*seen)[g_EnemyType[i]] = true;
  }
  return frames;
}

// Records a battle on the timeline: the scriptless stage, the strong loadout, the sweeping
// sortie's keys; returns the frames run and marks every type seen in `seen`.
template <class Timeline>
int RecordBattle(const Timeline& timeline, int seed, int battleFrames, std::vector<bool>* seen) {
  g_StageId = kScriptlessStageId;
  loop_test::StrongLoadout();
  g_ReplayRecording = 1;
  loop_test::ScriptKeys(SweepingSortie(battleFrames));
  const int frames = RunTimeline(timeline, seed, battleFrames, seen);
  kit::ClearActiveInputScript();
  return frames;
}

// Right after RecordBattle: plays the recording back twice, each of which must end after the
// recorded frames in the recorded state.
template <class Timeline>
void ExpectTwoExactPlaybacks(const Timeline& timeline, int seed, int battleFrames,
                             int recordedFrames) {
  const uint64_t hash = loop_test::BattleStateHash();
  const int endFrame = g_BattleFrame;
  loop_test::ExpectTwoExactPlaybacks(
      [&] { return RunTimeline(timeline, seed, battleFrames, nullptr); }, recordedFrames,
      endFrame, hash);
  g_ReplayPlayback = 0;
}

// RecordBattle and ExpectTwoExactPlaybacks in one: returns the types seen on the field; the
// frames it ran are left in *frames.
template <class Timeline>
std::vector<bool> RecordAndReplay(const Timeline& timeline, int seed, int battleFrames,
                                  int* frames) {
  std::vector<bool> seen(ENEMY_TYPE_LAST + 1, false);
  *frames = RecordBattle(timeline, seed, battleFrames, &seen);
  ExpectTwoExactPlaybacks(timeline, seed, battleFrames, *frames);
  return seen;
}

} // namespace timeline_battle
