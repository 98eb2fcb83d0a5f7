// What the tests of the late bosses add to the boss tests' fixture: the ship level with the
// middle and the generator seeded with the test's own seed, the first slot of a type, the field
// and the bullets cleared between volleys, a live stand-in for the boss in slot 0, one update of
// a minion, the count of the draws made since a seed, and of the sounds started.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "enemies/boss_fixture.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_ids.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"

using boss_test::ExpectBullet;
using boss_test::FiredBullet;
using boss_test::kUnchecked;

class LateBossTest : public boss_test::BossTest {
protected:
  explicit LateBossTest(int seed) : seed_(seed) {}

  void SetUp() override {
    BossTest::SetUp();
    g_PlayerY = 240;
    SeedRandom(seed_);
    for (int i = 0; i < kSavedCount; ++i) saved_[i] = *kSaved[i];
  }
  // The ship's state these tests push about or pay by comes back after each test.
  void TearDown() override {
    for (int i = 0; i < kSavedCount; ++i) *kSaved[i] = saved_[i];
  }

  // Expects that exactly `draws` random numbers were drawn since the generator was seeded with
  // `seed` (each draw takes one output whatever its range).
  static void ExpectDrawsSince(int seed, int draws) {
    const int next = RandomUpTo(1000000);
    SeedRandom(seed);
    for (int i = 0; i < draws; ++i) RandomUpTo(1);
    EXPECT_EQ(RandomUpTo(1000000), next) << draws << " draws";
  }
  // The same since SetUp seeded it.
  void ExpectDrawsSinceSeed(int draws) const { ExpectDrawsSince(seed_, draws); }

  // The first slot holding a live enemy of the type, or -1.
  static int FirstOfType(int type) {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) return i;
    return -1;
  }

  // Frees every slot but the boss's, as if everything else had left.
  static void ClearAllButTheBoss() {
    for (int i = 1; i < ENEMY_SLOT_COUNT; ++i) g_EnemyContactDamage[i] = 0;
    g_LiveEnemyCount = EnemySlotInUse(0) ? 1 : 0;
  }

  // A live object of a type without routines in slot 0, standing in for the boss its minions
  // watch.
  static void PlaceBossStandIn(int x, int y) {
    PlaceEnemy(0, 106, x, y, 0, 0);
    g_BossMaxHp = 1000;
  }

  // Runs the routine of the minion in a slot once, as the enemy pass would.
  static void UpdateSlot(int slot) {
    g_CurrentSlot = slot;
    switch (g_EnemyType[slot]) {
      case 182: UpdateEnemyType182(); break;
      case 184: UpdateEnemyType184(); break;
      case 186: UpdateEnemyType186(); break;
      case 189: UpdateEnemyType189(); break;
      case 190: UpdateEnemyType190(); break;
      case 191: UpdateEnemyType191(); break;
      default: FAIL() << "no routine for type " << g_EnemyType[slot];
    }
    g_EnemyHitMask[slot] = 0;
  }

  // Sounds started by `run` at the effects setting, with the late bosses' sound entries given
  // a silent clip.
  template <class Run>
  static int SoundsStartedBy(int setting, Run run) {
    boss_test::LoadSilentSounds({SE_BIG_EXPLOSION, 102, 104, 105, 106, 107, 108});
    g_SettingSoundEffects = setting;
    const uint64_t before = kit::g_Audio.startCounter;
    run();
    const int started = int(kit::g_Audio.startCounter - before);
    g_SettingSoundEffects = 2;
    return started;
  }

private:
  static constexpr int kSavedCount = 5;
  static inline int* const kSaved[kSavedCount] = {&g_PlayerX10, &g_PlayerY10, &g_PlayerHp,
                                                  &g_Armor, &g_Level};
  int seed_;
  int saved_[kSavedCount] = {};
};
