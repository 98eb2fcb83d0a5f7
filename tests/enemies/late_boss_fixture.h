// What the tests of the late bosses share: a clean field outside the boss rush with every
// closing scene seen, counts of the enemies and bullets of a type, the bullet pass beside the
// enemy pass, the field and the bullets cleared between volleys, a live stand-in for the boss
// in slot 0, the fields one bullet spawn left, and a count of the sounds started.
#pragma once

#include <gtest/gtest.h>

#include "enemies/boss_template.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/player_state.h"
#include "state/replay_state.h"
#include "support/silent_sound.h"

class LateBossTest : public EnemyTypeTest {
protected:
  explicit LateBossTest(int seed) : EnemyTypeTest(seed) {}

  void SetUp() override {
    EnemyTypeTest::SetUp();
    g_StageId = 0;
    g_ClearTimer = 0;
    g_Capital = 0;
    g_ReplayPlayback = 0;
    for (int e = 0; e < EPISODE_COUNT; ++e) g_StoryProgress[e] = 3;
    g_BossRushDefeated = 0;
    g_BossRushTomatoes = 0;
  }

  static int EnemiesOfType(int type) {
    int n = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) ++n;
    return n;
  }

  // The first slot holding a live enemy of the type, or -1.
  static int FirstOfType(int type) {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) return i;
    return -1;
  }

  // The enemy and the bullet passes, so that explosions play out and free their slots.
  static void FramesWithBullets(int n) {
    for (int i = 0; i < n; ++i) {
      ++g_BattleFrame;
      UpdateEnemies();
      UpdateEnemyBullets();
    }
  }

  static void ClearBullets() {
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 0;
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

  // Expects that exactly `draws` random numbers were drawn since the generator was seeded with
  // `seed`.
  static void ExpectDrawsSince(int seed, int draws) {
    const int next = RandomUpTo(1000000);
    SeedRandom(seed);
    for (int i = 0; i < draws; ++i) RandomUpTo(1);
    EXPECT_EQ(RandomUpTo(1000000), next) << draws << " draws";
  }

  // Runs the routine of the enemy in a slot once, as the enemy pass would.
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

  // Sounds started by `run`, with the bosses' sound entries given a silent clip.
  template <class Run>
  static int SoundsStartedBy(int setting, Run run) {
    LoadSilentSounds();
    g_SettingSoundEffects = setting;
    const uint64_t before = kit::g_Audio.startCounter;
    run();
    const int started = int(kit::g_Audio.startCounter - before);
    g_SettingSoundEffects = 2;
    return started;
  }

private:
  static void LoadSilentSounds() {
    static bool loaded = false;
    if (loaded) return;
    setenv("POKERONE_HEADLESS", "1", 0);
    static bool kitStarted = InitializeKit() == 0;
    ASSERT_TRUE(kitStarted);
    const int clip = test_support::LoadSilentSound(8);
    for (int entry : {SE_BIG_EXPLOSION, 102, 104, 105, 106, 107, 108}) g_SoundHandles[entry] = clip;
    loaded = true;
  }
};

// What one bullet spawn left in its slot: the common look and the law's values A to E
// (kAnyValue: a value not checked).
constexpr int kAnyValue = -2147483647 - 1;
struct FiredBullet {
  int type, power, size, code, color, sprite;
  int a, b, c, d, e;
};

inline void ExpectBullet(int slot, const FiredBullet& f, const char* what) {
  ASSERT_TRUE(BulletSlotInUse(slot)) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletType[slot], f.type) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletPower[slot], f.power) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletHitWidth[slot], f.size) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletCode[slot], f.code) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletColor[slot], f.color) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletSprite[slot], f.sprite) << what << ", slot " << slot;
  const int* fields[5] = {g_BulletParamA, g_BulletParamB, g_BulletParamC, g_BulletParamD,
                          g_BulletParamE};
  const int want[5] = {f.a, f.b, f.c, f.d, f.e};
  for (int i = 0; i < 5; ++i) {
    if (want[i] == kAnyValue) continue;
    EXPECT_EQ(fields[i][slot], want[i]) << what << ", slot " << slot << ", value " << "ABCDE"[i];
  }
}
