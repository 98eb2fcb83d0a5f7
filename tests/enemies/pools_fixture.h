// A clean battle field for the pool tests: every pool free, counters zero, sounds off, no boss.
#pragma once

#include <gtest/gtest.h>

#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

inline void ClearBattleField() {
  g_SettingSoundEffects = 2;
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
    g_EnemyContactDamage[i] = 0;
    g_EnemyHitMask[i] = 0;
  }
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 0;
  for (int i = 0; i < KILL_COUNTER_COUNT; ++i) g_KillCounts[i] = 0;
  g_LiveEnemyCount = 0;
  g_BossMaxHp = 0;
  g_BattleFrame = 0;
  g_BattleScore = 0;
  g_BattleKills = 0;
  g_ScoreCutPercent = 0;
  g_Combo = 0;
  g_ComboTotal = 0;
  g_EscapedCount = 0;
  g_Exp = 0;
}

// Puts a live enemy of a type into a slot, as a spawn would.
inline void PlaceEnemy(int slot, int type, int x, int y, int w, int h) {
  g_NewSlot = slot;
  EnemySpawnValues v{};
  v.type = type;
  v.contactDamage = 10;
  v.hp = 5;
  v.x = x;
  v.y = y;
  v.hitWidth = w;
  v.hitHeight = h;
  FillEnemySlot(v);
}

// Objects on the field: bullets of a type, bullets of any type, enemies of a type.
inline int BulletsOfType(int type) {
  int n = 0;
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
    if (BulletSlotInUse(i) && g_BulletType[i] == type) ++n;
  return n;
}

inline int BulletsInUse() {
  int n = 0;
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
    if (BulletSlotInUse(i)) ++n;
  return n;
}

inline int EnemiesOfType(int type) {
  int n = 0;
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
    if (EnemySlotInUse(i) && g_EnemyType[i] == type) ++n;
  return n;
}

// The enemy-type tests: a clean field, the ship at (120, 240), the generator seeded with the
// fixture's own seed, and helpers that run the enemy pass alone (the bullet pass does not run,
// so every bullet fired stays in its slot to be counted).
class EnemyTypeTest : public ::testing::Test {
protected:
  explicit EnemyTypeTest(int seed) : seed_(seed) {}

  void SetUp() override {
    ClearBattleField();
    g_PlayerX = 120;
    g_PlayerY = 240;
    SeedRandom(seed_);
  }

  // Spawns one enemy the way a stage script does and returns its slot.
  static int Spawn(int type, int x, int y) {
    SpawnEnemy(type, g_BattleFrame, x, y);
    return g_NewSlot;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++g_BattleFrame;
      UpdateEnemies();
    }
  }

  // The fields a spawn fills from its type's table row, in the slot it took: one object more
  // on the field, alive, with no death sequence running.
  static void ExpectRowSpawned(int slot, int type, int hp, int contact, int width, int height,
                               int flags) {
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(g_EnemyType[slot], type);
    EXPECT_EQ(g_EnemyHp[slot], hp);
    EXPECT_EQ(g_EnemyContactDamage[slot], contact);
    EXPECT_EQ(g_EnemyHitWidth[slot], width);
    EXPECT_EQ(g_EnemyHitHeight[slot], height);
    EXPECT_EQ(g_EnemyFlags[slot], flags);
    EXPECT_EQ(g_EnemyDeathTimer[slot], 0);
  }

  // Fills every slot of the enemy pool, so that every later spawn is lost.
  static void FillEnemyPool() {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) PlaceEnemy(i, 106, 300, 200, 10, 10);
  }
  // A spawn into the full pool: no slot taken, the last slot and the live count untouched.
  static void ExpectSpawnLost(int type, int x, int y) {
    Spawn(type, x, y);
    EXPECT_EQ(g_NewSlot, ENEMY_SLOT_COUNT) << "type " << type;
    EXPECT_EQ(g_EnemyType[ENEMY_SLOT_COUNT - 1], 106) << "type " << type;
    EXPECT_EQ(g_LiveEnemyCount, ENEMY_SLOT_COUNT) << "type " << type;
  }

  // Expects one kill's pay from a field that had no kill before it and a combo of 4: the score
  // gain, the EXP, the kill counter, one kill and the combo raised to 5.
  static void ExpectOneKillPaid(int scoreGain, int exp, int counter) {
    EXPECT_EQ(g_BattleScore, scoreGain);
    EXPECT_EQ(g_Exp, exp);
    EXPECT_EQ(g_KillCounts[counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Combo, 5);
  }

  // With every slot taken, the spawn of each row's type (at the row's spawnX, spawnY) is lost
  // and makes no random draw.
  template <class Row, size_t N>
  void ExpectFullPoolLosesEverySpawn(const Row (&rows)[N]) {
    FillEnemyPool();
    for (const Row& r : rows) ExpectSpawnLost(r.type, r.spawnX, r.spawnY);
    ExpectDrawsSinceSeed(0);
  }

  // Explosions of a style in the bullet pool: how many, and whether one stands at (x, y).
  static int ExplosionsOfStyle(int style) {
    int n = 0;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == BULLET_TYPE_EXPLOSION &&
          g_BulletSprite[i] == style)
        ++n;
    return n;
  }
  static bool ExplosionAt(int style, int x, int y) {
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == BULLET_TYPE_EXPLOSION &&
          g_BulletSprite[i] == style && g_BulletX[i] == x && g_BulletY[i] == y)
        return true;
    return false;
  }

  // Expects that exactly `draws` random numbers were drawn since the fixture seeded the
  // generator (each draw takes one output whatever its range).
  void ExpectDrawsSinceSeed(int draws) const {
    const int next = RandomUpTo(1000000);
    SeedRandom(seed_);
    for (int i = 0; i < draws; ++i) RandomUpTo(1);
    EXPECT_EQ(RandomUpTo(1000000), next) << draws << " draws";
  }

  // Runs frames until the slot is freed or the limit passes; returns the frames run.
  static int FramesUntilGone(int slot, int limit) {
    int n = 0;
    while (EnemySlotInUse(slot) && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

private:
  int seed_;
};
