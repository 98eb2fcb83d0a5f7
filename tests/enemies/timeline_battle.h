// A whole headless battle on a timeline of enemy spawns of its own, for the tests that bring a
// family of enemy types into a real battle: a stage id whose script spawns nothing, a sortie
// that sweeps the left of the field firing all three weapons, and the run that spawns the
// timeline's entries after each frame's passes and marks every type seen on the field.
#pragma once

#include <vector>

#include "battle/battle_input.h"
#include "battle/loop_fixture.h"
#include "enemies/bullets/spawn_args.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/startup_config.h"

namespace timeline_battle {

// A drill id past the boss drills: its script spawns nothing, so the timeline is the battle's
// only source of enemies.
constexpr int kScriptlessStageId = 50;

// One spawn: on `frame`, `type` at (x, y), with g_SpawnParam1 and g_SpawnAngle set as a stage
// script sets them for the types that read them.
struct Entry {
  int frame, type, x, y;
  int param1 = 0;
  float angle = 0.0f;
};

// All three weapons held for the whole battle; the ship sweeps up and down the left of the
// field and now and then forward and back.
inline std::vector<loop_test::Hold> SweepingSortie(int frames) {
  std::vector<loop_test::Hold> holds;
  for (int k = 0; k < 3; ++k) holds.push_back({g_KeyBindings[k], 0, 1, frames});
  for (int i = 0; i < frames / 100; ++i) {
    const int start = 1 + 100 * i;
    holds.push_back({i % 2 == 0 ? KEY_UP : KEY_DOWN, 0, start, start + 45});
    if (i % 5 == 2) holds.push_back({KEY_RIGHT, 0, start + 50, start + 70});
    if (i % 5 == 4) holds.push_back({KEY_LEFT, 0, start + 50, start + 70});
  }
  return holds;
}

// Starts a battle from the seed (kill counters cleared, EXP 0 for the score cut) and runs up to
// `frames` frames, spawning the timeline's entries after each frame's passes; returns the frames
// run (fewer only if the battle ended) and marks in `seen` every type seen on the field.
template <size_t N>
int RunTimeline(const Entry (&timeline)[N], int seed, int frames, std::vector<bool>* seen) {
  for (int& k : g_KillCounts) k = 0;
  g_Exp = 0;
  SeedRandom(seed);
  InitBattle();
  int run = 0;
  while (run < frames) {
    ++run;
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
  return run;
}

// Records a battle on the timeline: the scriptless stage, the strong loadout, the sweeping
// sortie's keys; returns the frames run and marks every type seen in `seen`.
template <size_t N>
int RecordBattle(const Entry (&timeline)[N], int seed, int frames, std::vector<bool>* seen) {
  g_StageId = kScriptlessStageId;
  loop_test::StrongLoadout();
  g_ReplayRecording = 1;
  loop_test::ScriptKeys(SweepingSortie(frames));
  const int run = RunTimeline(timeline, seed, frames, seen);
  kit::ClearActiveInputScript();
  return run;
}

// Right after RecordBattle: plays the recording back twice, each of which must end after the
// recorded frames in the recorded state.
template <size_t N>
void ExpectTwoExactPlaybacks(const Entry (&timeline)[N], int seed, int frames, int recorded) {
  const uint64_t hash = loop_test::BattleStateHash();
  const int endFrame = g_BattleFrame;
  loop_test::ExpectTwoExactPlaybacks(
      [&] { return RunTimeline(timeline, seed, frames, nullptr); }, recorded, endFrame, hash);
  g_ReplayPlayback = 0;
}

} // namespace timeline_battle
