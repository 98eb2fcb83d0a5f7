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
#include "state/enemy_slots.h"
#include "state/player_state.h"
#include "state/work_registers.h"
#include "support/silent_sound.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_routines.h"

namespace weapons_test {

using FireRoutine = int (*)();

// The fire routine of each weapon type 1..56 (entry 0 is none).
constexpr FireRoutine kFireOfType[57] = {
    nullptr,      FireWeapon01, FireWeapon02, FireWeapon03, FireWeapon04, FireWeapon05,
    FireWeapon06, FireWeapon07, FireWeapon08, FireWeapon09, FireWeapon10, FireWeapon11,
    FireWeapon12, FireWeapon13, FireWeapon14, FireWeapon15, FireWeapon16, FireWeapon17,
    FireWeapon18, FireWeapon19, FireWeapon20, FireWeapon21, FireWeapon22, FireWeapon23,
    FireWeapon24, FireWeapon25, FireWeapon26, FireWeapon27, FireWeapon28, FireWeapon29,
    FireWeapon30, FireWeapon31, FireWeapon32, FireWeapon33, FireWeapon34, FireWeapon35,
    FireWeapon36, FireWeapon37, FireWeapon38, FireWeapon39, FireWeapon40, FireWeapon41,
    FireWeapon42, FireWeapon43, FireWeapon44, FireWeapon45, FireWeapon46, FireWeapon47,
    FireWeapon48, FireWeapon49, FireWeapon50, FireWeapon51, FireWeapon52, FireWeapon53,
    FireWeapon54, FireWeapon55, FireWeapon56};

// Starts the headless kit once and gives every sound entry its own short silent clip.
inline void LoadSilentWeaponSounds() {
  static bool loaded = false;
  if (loaded) return;
  ASSERT_EQ(InitializeKit(), 0);
  for (int& handle : g_SoundHandles) handle = test_support::LoadSilentSound(kit::kMaxSoundCopies);
  loaded = true;
}

inline uint64_t SoundsStarted() { return kit::g_Audio.startCounter; }

// The sound entries started since the count stood at `before`, in the order they started. Each
// entry has its own clip, but a clip's copy that has finished playing is the one its next start
// takes, so an entry started again after its sound ended shows once: count repeated starts of
// one entry with ExpectOnlySoundSince.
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

// Since the count stood at `before`: `times` sounds started, every one of them entry `entry`.
inline void ExpectOnlySoundSince(uint64_t before, int entry, int times) {
  EXPECT_EQ(SoundsStarted() - before, uint64_t(times));
  for (int started : SoundEntriesSince(before)) EXPECT_EQ(started, entry);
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
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) g_EnemyContactDamage[i] = 0;
    g_LiveEnemyCount = 0;
    SeedRandom(2026);
  }

  // Occupies an enemy slot at (x, y) and counts it live, for the weapons that seek enemies.
  static void PlaceEnemy(int slot, int x, int y) {
    g_EnemyContactDamage[slot] = 10;
    g_EnemyX[slot] = x;
    g_EnemyY[slot] = y;
    g_LiveEnemyCount += 1;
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

  // The volley table's check of one fire into an empty pool, with Spec+ 0 in the firing slot
  // (speed stat 30 and carry 40 before the type's extras): `draws` random draws, `shots` shots
  // in the lowest slots, the first with the given box, every one of the type with the given
  // attribute, speed stat and carry, and g_BurstCount back at 0. Returns the live slots.
  static std::vector<int> ExpectVolley(int type, int shots, int draws, int attr, int width,
                                       int height, int speedExtra, int carryExtra) {
    EXPECT_EQ(DrawsMadeBy(kFireOfType[type]), draws);
    const std::vector<int> live = LiveSlots();
    EXPECT_EQ(int(live.size()), shots);
    if (!live.empty()) {
      EXPECT_EQ(live.back(), shots - 1) << "lowest slots first";
    }
    EXPECT_EQ(g_ShotHitWidth[0], width);
    EXPECT_EQ(g_ShotHitHeight[0], height);
    for (int slot : live) {
      EXPECT_EQ(g_ShotType[slot], type);
      EXPECT_EQ(g_ShotAttr[slot], attr);
      EXPECT_EQ(g_ShotSpeedStat[slot], 30 + speedExtra);
      EXPECT_EQ(g_ShotCarry[slot], 40 + carryExtra);
    }
    EXPECT_EQ(g_BurstCount, 0);
    return live;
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

// The volley tables: Spec+ 0 in the firing slot, so that a type's power is its base power.
class VolleyTableTest : public WeaponTest {
protected:
  void SetUp() override {
    WeaponTest::SetUp();
    g_SlotSpecLevel[1] = 0;
  }

  // The sounds one fire of `type` starts: `sounds` with every sound on, none with the setting
  // off, and `sounds` again into a full pool, where the fire makes no shot and `fullPoolDraws`
  // random draws.
  void ExpectFireSounds(int type, const std::vector<int>& sounds, int fullPoolDraws) {
    LoadSilentWeaponSounds();
    for (int setting : {0, 1}) {
      SetUp();
      g_SettingSoundEffects = setting;
      const uint64_t before = SoundsStarted();
      kFireOfType[type]();
      EXPECT_EQ(SoundEntriesSince(before), setting == 0 ? sounds : std::vector<int>{});
    }
    SetUp();
    g_SettingSoundEffects = 0;
    for (int i = 0; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 9;
    const uint64_t before = SoundsStarted();
    EXPECT_EQ(DrawsMadeBy(kFireOfType[type]), fullPoolDraws);
    EXPECT_EQ(SoundEntriesSince(before), sounds);
    EXPECT_EQ(g_BurstCount, 0);
  }
};

} // namespace weapons_test
