// Explosions: their scale at spawn, each style's life, frame pacing and drawn scale, and their
// run through the bullet pass.
#include <gtest/gtest.h>

#include "enemies/pools_fixture.h"

namespace {

class Explosions : public ::testing::Test {
protected:
  void SetUp() override { ClearBattleField(); }

  // Spawns one explosion of a style with the given current slot; returns its bullet slot.
  int Spawn(int style, int currentSlot) {
    g_SpawnX = 111;
    g_SpawnY = 222;
    g_SpawnSprite = style;
    g_CurrentSlot = currentSlot;
    SpawnExplosion();
    return g_NewSlot;
  }
};

TEST_F(Explosions, ScaleComesFromTheEnemyBoxOutsideBossFights) {
  PlaceEnemy(3, 1, 0, 0, 24, 24);
  PlaceEnemy(4, 1, 0, 0, 130, 130);
  EXPECT_FLOAT_EQ(g_BulletAngle[Spawn(1, 3)], 0.75f);
  EXPECT_FLOAT_EQ(g_BulletAngle[Spawn(1, 4)], float(260 / 64.0));
  g_BossMaxHp = 1;
  EXPECT_FLOAT_EQ(g_BulletAngle[Spawn(1, 4)], 1.0f);
}

TEST_F(Explosions, NoEnemySlotCurrentGivesScaleOne) {
  g_EnemyHitWidth[99] = 300; // nothing outside the pool may be read
  for (int current : {100, 200, -1}) EXPECT_FLOAT_EQ(g_BulletAngle[Spawn(1, current)], 1.0f);
}

TEST_F(Explosions, SpawnMakesAHarmlessSlotAndAFullPoolDropsIt) {
  g_BulletHitWidth[0] = 20;
  g_BulletCode[0] = 41;
  const int slot = Spawn(7, 200);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(g_BulletPower[0], 1);
  EXPECT_EQ(g_BulletHitWidth[0], 0);
  EXPECT_EQ(g_BulletHitHeight[0], 0);
  EXPECT_EQ(g_BulletCode[0], 0);
  EXPECT_EQ(g_BulletAge[0], 0);
  EXPECT_EQ(g_BulletX[0], 111);
  EXPECT_EQ(g_BulletY[0], 222);

  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 2;
  g_BulletX[5] = 5;
  EXPECT_EQ(Spawn(1, 200), BULLET_SLOT_COUNT);
  EXPECT_EQ(g_BulletX[5], 5);
}

TEST_F(Explosions, EveryStyleLivesItsLifeAndPacesItsFrames) {
  struct Case {
    int style, life, duration, cells;
  } cases[] = {{1, 30, 2, 16}, {2, 14, 2, 8},  {3, 34, 2, 16}, {4, 14, 2, 8},
               {5, 18, 2, 10}, {6, 30, 2, 16}, {7, 48, 4, 7},  {8, 10, 2, 6},
               {9, 14, 2, 8},  {10, 14, 2, 8}, {11, 14, 2, 8}, {0, 30, 2, 16},
               {12, 30, 2, 16}};
  for (const Case& c : cases) {
    EXPECT_EQ(ExplosionLife(c.style), c.life) << c.style;
    for (int age = 0; age <= c.life; ++age) {
      int cell = age / c.duration;
      if (cell >= c.cells) cell = c.cells - 1; // an animation longer than its sheet holds
      EXPECT_EQ(ExplosionCellAt(c.style, age), cell) << "style " << c.style << " age " << age;
    }

    // Through the bullet pass: drawn on ages 0..life, freed on the update at age life.
    ClearBattleField();
    const int slot = Spawn(c.style, 200);
    int updates = 0;
    while (BulletSlotInUse(slot) && updates < 100) {
      UpdateEnemyBullets();
      ++updates;
    }
    EXPECT_EQ(updates, c.life + 1) << c.style;
    EXPECT_EQ(g_BulletAge[slot], c.life + 1) << c.style;
  }
}

TEST_F(Explosions, DrawnScaleByStyle) {
  struct Case {
    int style;
    float s;
    double drawn;
  } cases[] = {{1, 0.75f, 0.75}, {4, 1.5f, 0.75}, {6, 1.5f, 1.0}, {7, 0.75f, 3.0},
               {7, 2.0f, 3.0},   {11, 2.0f, 2.0}, {40, 0.5f, 0.5}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ExplosionDrawScale(c.style, c.s), c.drawn) << c.style;
}

TEST_F(Explosions, BulletPassSkipsFreeSlots) {
  const int live = Spawn(1, 200);
  const int freed = Spawn(1, 200);
  const int negative = Spawn(1, 200);
  RemoveBullet(freed);
  g_BulletPower[negative] = -3; // below 1 is free for the pass as for the search
  UpdateEnemyBullets();
  EXPECT_EQ(g_BulletAge[live], 1);
  EXPECT_EQ(g_BulletAge[freed], 0);
  EXPECT_EQ(g_BulletAge[negative], 0);
  EXPECT_EQ(g_CurrentSlot, BULLET_SLOT_COUNT);
  EXPECT_EQ(Spawn(1, 200), freed);
  EXPECT_EQ(Spawn(1, 200), negative);
}

} // namespace
