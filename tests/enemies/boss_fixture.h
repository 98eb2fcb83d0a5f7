// What the boss tests share: a clean field with the ship below the middle, every story episode
// closed and the boss rush's counters at 0; frames of the enemy pass alone or with the bullet
// pass; counts by type; the check of what one bullet spawn left in its slot; and silent clips
// for the sounds whose starts a test counts.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "enemies/boss_template.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "story/story_fixture.h"
#include "support/silent_sound.h"

namespace boss_test {

class BossTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearBattleField();
    g_PlayerX = 120;
    g_PlayerY = 400;
    g_StageId = 0;
    g_ClearTimer = 0;
    g_BattleEndRequest = 0;
    g_Capital = 0;
    g_ReplayPlayback = 0;
    g_CutBulletCount = 0;
    for (int e = 0; e < EPISODE_COUNT; ++e) g_StoryProgress[e] = 3;
    g_BossRushDefeated = 0;
    g_BossRushTomatoes = 0;
    SeedRandom(31337);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++g_BattleFrame;
      UpdateEnemies();
    }
  }

  // The enemy and bullet passes, so that explosions play out and free their slots.
  static void FramesWithBullets(int n) {
    for (int i = 0; i < n; ++i) {
      ++g_BattleFrame;
      UpdateEnemies();
      UpdateEnemyBullets();
    }
  }

  // Sounds started by one death at the effects setting: a boss (alone on the field) runs its
  // whole sequence; anything else, spawned at (300, 200) beside a live boss stand-in, dies in
  // one frame, of its own wounds or, withBoss, with the stand-in's.
  static int SoundsOfOneDeath(int type, bool boss, int setting, bool withBoss = false) {
    if (!boss) PlaceEnemy(0, 106, 320, 240, 0, 0); // a type without routines
    g_SpawnAngle = 0.0f;
    g_SpawnParam1 = -15;
    SpawnEnemy(type, g_BattleFrame, 300, 200);
    const int slot = g_NewSlot;
    EXPECT_TRUE(EnemySlotInUse(slot)) << "type " << type;
    g_EnemyHp[slot] = 0;
    if (withBoss) g_EnemyHp[0] = 0;
    g_SettingSoundEffects = setting;
    const uint64_t before = kit::g_Audio.startCounter;
    FramesWithBullets(boss ? BOSS_DEATH_FRAMES : 1);
    EXPECT_FALSE(EnemySlotInUse(slot)) << "type " << type;
    g_SettingSoundEffects = 2;
    return int(kit::g_Audio.startCounter - before);
  }

  static void ClearBullets() {
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 0;
  }
};

// What one bullet spawn left in its slot: the common look and the law's own values A to E
// (kUnchecked: a value the law keeps in a form of its own, checked by its motion instead).
constexpr int kUnchecked = -2147483647 - 1;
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
    if (want[i] == kUnchecked) continue;
    EXPECT_EQ(fields[i][slot], want[i]) << what << ", slot " << slot << ", value " << "ABCDE"[i];
  }
}

// Distance of a bullet from (x0, y0).
inline double DistanceFrom(int slot, int x0, int y0) {
  return std::hypot(double(g_BulletX[slot] - x0), double(g_BulletY[slot] - y0));
}

// Gives the listed sounds a short silent clip each, so that a test can count the sounds
// started (kit::g_Audio.startCounter).
inline void LoadSilentSounds(std::initializer_list<int> sounds) {
  story_test::StartKitOnce();
  static bool loaded[SOUND_EFFECT_COUNT] = {};
  for (int sound : sounds) {
    if (loaded[sound]) continue;
    g_SoundHandles[sound] = test_support::LoadSilentSound(3);
    loaded[sound] = true;
  }
}

} // namespace boss_test
