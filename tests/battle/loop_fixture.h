// What the battle-loop tests share: the headless kit started once, a new-game loadout with
// sounds and music off and the opening scenes already seen, keys scripted over the frames the
// battle is about to present, and a hash of the end state of a battle.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/battle_input.h"
#include "battle/battle_loop.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "platform/kit_core_shared.h"
#include "platform/kit_internal.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/popup_slots.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"
#include "support/headless_battle.h"
#include "support/script_keys.h"
#include "weapons/shot_pool.h"

namespace loop_test {

inline void StartKitOnce() {
  static bool started = false;
  if (started) return;
  ASSERT_TRUE(test_support::StartHeadlessKit());
  started = true;
}

using test_support::Hold;
using test_support::ScriptKeys;

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartKitOnce();
    kit::ClearActiveInputScript();
    SetNewGameValues();
    g_Level = 0; // as a sortie leaves it
    g_ReplayPlayback = 0;
    g_ReplayRecording = 0;
    for (int& word : g_ReplayInput) word = 0;
    g_SettingSoundEffects = 2;
    g_SettingBgmOff = 1;
    g_SettingDrawSkip = 0;
    g_SettingPopupView = 0;
    g_SettingScoreView = 0;
    g_SettingBackground = 0;
    g_SettingExpConversion = 2;
    g_SettingAnalogStick = 0;
    for (int& seen : g_StoryProgress) seen = 1;
    g_PauseLatch = 0;
    g_StageId = 0;
    SeedRandom(20261212);
  }
  void TearDown() override { kit::ClearActiveInputScript(); }
};

// A loadout strong enough to clear a stage standing still at the start: tough armor, the given
// force, a main weapon, the rays and the blaster, all free to fire.
inline void StrongLoadout(int force) {
  g_Armor = 100000;
  g_Force = force;
  g_Vernier = 30;
  g_Engine = 10;
  g_Exp = 0;
  g_StarStoneId = 0;
  constexpr int kTypes[3] = {1, 4, 7};
  constexpr int kIntervals[3] = {4, 12, 90};
  for (int k = 0; k < 3; ++k) {
    g_SlotWeaponType[k] = kTypes[k];
    g_SlotCost[k] = 0;
    g_SlotInterval[k] = kIntervals[k];
    g_SlotSpecLevel[k] = 0;
  }
}

// Runs battle frames until the battle ends; returns the number of frames run (limit + 1 when
// it did not end within the limit).
inline int RunUntilEnd(int limit) {
  for (int n = 1; n <= limit; ++n)
    if (RunBattleFrame() == 1) return n;
  return limit + 1;
}

// The strong loadout with a strong force.
inline void StrongLoadout() { StrongLoadout(600); }

using test_support::BattleStateHash;
using test_support::Mix;
using test_support::MixFloat;
using test_support::NextRawDraw;

// Plays a recorded battle back twice from its seed, each run from the recording's EXP (0 unless
// given; it sets the score cut and the levels credited) and level 0 (as a sortie leaves it: the
// first frame's energy regeneration reads it) with the kill counters cleared, and expects each
// to end after the same number of frames in the same state.
inline void ExpectTwoExactPlaybacks(int seed, int limit, int frames, int endFrame, uint64_t hash,
                                    int startExp = 0) {
  g_ReplayRecording = 0;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first playback" : "second playback");
    for (int& k : g_KillCounts) k = 0;
    g_Exp = startExp;
    g_Level = 0;
    g_ReplayPlayback = 1;
    SeedRandom(seed);
    InitBattle();
    EXPECT_EQ(RunUntilEnd(limit), frames);
    EXPECT_EQ(g_BattleFrame, endFrame);
    EXPECT_EQ(BattleStateHash(), hash);
  }
  g_ReplayPlayback = 0;
}

// Plays a recorded battle back twice: `play` starts the playback (flags, seed, InitBattle and
// whatever the battle needs besides its recorded input) and returns the frames it ran; each run
// must end on the recording's frame count, battle frame and end state.
template <class Play>
void ExpectTwoExactPlaybacks(Play play, int frames, int endFrame, uint64_t hash) {
  g_ReplayRecording = 0;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first playback" : "second playback");
    g_Level = 0; // as the replay menu leaves it
    g_ReplayPlayback = 1;
    EXPECT_EQ(play(), frames);
    EXPECT_EQ(g_BattleFrame, endFrame);
    EXPECT_EQ(BattleStateHash(), hash);
  }
}

} // namespace loop_test
