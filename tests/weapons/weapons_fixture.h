// What the weapon-type tests share: an empty shot pool with the ship at (120, 240) and known
// stats, the shot pass run frame by frame, a count of the random draws a call makes, and
// silent sound clips in every sound entry so that a test can tell which sounds started.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "state/settings_record.h"
#include "state/loadout_state.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_tables.h"
#include "battle/battle_input.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"
#include "support/silent_sound.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_routines.h"

namespace weapons_test {

using FireRoutine = int (*)();

// Starts the headless kit once and gives every sound entry its own short silent clip.
inline void LoadSilentWeaponSounds() {
  static bool loaded = false;
  if (loaded) return;
  ASSERT_EQ(InitializeKit(), 0);
  for (int& handle : g_SoundHandles) handle = test_support::LoadSilentSound(kit::kMaxSoundCopies);
  loaded = true;
}

inline uint64_t SoundsStarted() { return kit::g_Audio.startCounter; }

// The sound entries started since the count stood at `before`, in the order they started (each
// entry has its own clip; an entry started more often than its clip has copies, 32, is
// undercounted).
inline std::vector<int> SoundEntriesSince(uint64_t before) {
  std::vector<std::pair<uint64_t, int>> started;
  for (int entry = 0; entry < SOUND_EFFECT_COUNT; ++entry) {
    const int handle = g_SoundHandles[entry];
    if (handle < 0 || handle >= int(kit::g_Audio.clips.size())) continue;
    for (const kit::SoundVoice& v : kit::g_Audio.clips[size_t(handle)].voices)
      if (v.startSerial > before) started.push_back({v.startSerial, entry});
  }
  std::sort(started.begin(), started.end());
  std::vector<int> entries;
  for (const auto& s : started) entries.push_back(s.second);
  return entries;
}

class WeaponTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_SettingSoundEffects = 2;
    for (int i = 0; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 0;
    g_BurstCount = 0;
    g_AttackPower = 100;
    g_SpeedStat = 30;
    g_CarryStat = 40;
    g_SkillTimer = 0;
    g_StarStoneId = 0;
    for (int s = 0; s < 3; ++s) g_SlotSpecLevel[s] = 0;
    g_SlotSpecLevel[1] = 1; // the firing slot: s = 35, carry 45
    g_WorkIndex = 1;
    g_PlayerX = 120;
    g_PlayerY = 240;
    g_DirUp = g_DirDown = 0;
    g_BattleFrame = 0;
    SeedRandom(2026);
  }

  static std::vector<int> LiveSlots() {
    std::vector<int> live;
    for (int i = 0; i < SHOT_SLOT_COUNT; ++i)
      if (ShotSlotInUse(i)) live.push_back(i);
    return live;
  }

  // Live slots that were not live in `before`: the shots a frame made.
  static std::vector<int> NewSlots(const std::vector<int>& before) {
    std::vector<int> made;
    for (int slot : LiveSlots())
      if (std::find(before.begin(), before.end(), slot) == before.end()) made.push_back(slot);
    return made;
  }

  // Runs the shot pass n times, one battle frame each.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++g_BattleFrame;
      UpdatePlayerShots();
    }
  }

  // Frames until slot's shot is removed (at most limit); the number of passes it took.
  static int FramesUntilRemoved(int slot, int limit) {
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (!ShotSlotInUse(slot)) return n;
    }
    return -1;
  }

  // How many random draws a call made: the generator's next value after it, found in a
  // freshly seeded sequence.
  template <typename Call>
  static int DrawsMadeBy(Call call) {
    SeedRandom(4242);
    call();
    const int next = RandomUpTo(1000000000);
    SeedRandom(4242);
    for (int n = 0; n < 400; ++n)
      if (RandomUpTo(1000000000) == next) return n;
    return -1;
  }
};

} // namespace weapons_test
