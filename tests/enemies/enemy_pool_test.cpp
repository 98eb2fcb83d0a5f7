// The enemy pool: free-slot search, the spawn template, timed spawning, the boss entry rule and
// the enemy pass.
#include <gtest/gtest.h>

#include "enemies/pools_fixture.h"

namespace {

class EnemyPool : public ::testing::Test {
protected:
  void SetUp() override { ClearBattleField(); }
};

TEST_F(EnemyPool, SearchTakesTheFirstFreeSlotFromZero) {
  for (int s : {0, 1, 2, 4}) PlaceEnemy(s, 1, 0, 0, 24, 24);
  ASSERT_EQ(FindFreeEnemySlot(), 1);
  EXPECT_EQ(g_NewSlot, 3);
  g_EnemyContactDamage[1] = 0; // freed below the gap: taken first
  ASSERT_EQ(FindFreeEnemySlot(), 1);
  EXPECT_EQ(g_NewSlot, 1);
}

TEST_F(EnemyPool, FullPoolRefusesTheSpawnAndLeavesNewSlotAt100) {
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) PlaceEnemy(s, 2, s, 0, 24, 24);
  EXPECT_EQ(FindFreeEnemySlot(), 0);
  EXPECT_EQ(g_NewSlot, ENEMY_SLOT_COUNT);
  EXPECT_EQ(g_LiveEnemyCount, ENEMY_SLOT_COUNT);
}

TEST_F(EnemyPool, SpawnTemplateOverwritesEveryFieldOfTheOldOccupant) {
  g_EnemyAge[6] = 55;
  g_EnemyHitMask[6] = 16;
  g_EnemyDeathTimer[6] = 99;
  g_NewSlot = 6;
  EnemySpawnValues v{};
  v.type = 17; v.contactDamage = 30; v.hp = 900; v.x = 640; v.y = 200; v.flags = 3;
  v.vx = -2; v.vy = 1; v.hitWidth = 36; v.hitHeight = 48;
  v.paramA = 4; v.paramB = 5; v.paramC = 6; v.angle = 0.5f;
  FillEnemySlot(v);
  EXPECT_EQ(g_EnemyType[6], 17);
  EXPECT_EQ(g_EnemyContactDamage[6], 30);
  EXPECT_EQ(g_EnemyHp[6], 900);
  EXPECT_EQ(g_EnemyX[6], 640);
  EXPECT_EQ(g_EnemyY[6], 200);
  EXPECT_EQ(g_EnemyFlags[6], 3);
  EXPECT_EQ(g_EnemyVx[6], -2);
  EXPECT_EQ(g_EnemyVy[6], 1);
  EXPECT_EQ(g_EnemyHitWidth[6], 36);
  EXPECT_EQ(g_EnemyHitHeight[6], 48);
  EXPECT_EQ(g_EnemyParamA[6] * 100 + g_EnemyParamB[6] * 10 + g_EnemyParamC[6], 456);
  EXPECT_FLOAT_EQ(g_EnemyAngle[6], 0.5f);
  EXPECT_EQ(g_EnemyAge[6], 0);
  EXPECT_EQ(g_EnemyHitMask[6], 0);
  EXPECT_EQ(g_EnemyDeathTimer[6], 0);
  EXPECT_EQ(g_LiveEnemyCount, 1);
}

TEST_F(EnemyPool, SpawnEnemyOffItsFrameOnlyStoresThePosition) {
  g_BattleFrame = 119;
  SpawnEnemy(1, 120, 640, 200);
  EXPECT_EQ(g_SpawnX, 640);
  EXPECT_EQ(g_SpawnY, 200);
  g_BattleFrame = 121;
  SpawnEnemy(1, 120, 10, 20);
  EXPECT_EQ(g_SpawnX, 10);
  EXPECT_EQ(g_SpawnY, 20);
  EXPECT_EQ(g_LiveEnemyCount, 0);
  EXPECT_FALSE(EnemySlotInUse(0));
}

TEST_F(EnemyPool, TypesWithoutASpawnRoutineChangeNothingButThePosition) {
  g_BattleFrame = 50;
  for (int type : {106, 0, -3, 202}) {
    SpawnEnemy(type, 50, type, 2 * type);
    EXPECT_EQ(g_SpawnX, type);
    EXPECT_EQ(g_SpawnY, 2 * type);
    EXPECT_EQ(g_LiveEnemyCount, 0) << type;
  }
}

TEST_F(EnemyPool, BossEntersOnlyAnEmptyFieldAndSoTakesSlotZero) {
  PlaceEnemy(0, 196, 300, 300, 0, 0); // a pickup still drifting
  EXPECT_FALSE(BossMayEnter());
  g_EnemyContactDamage[0] = 0;
  g_LiveEnemyCount -= 1;
  ASSERT_TRUE(BossMayEnter());
  ASSERT_EQ(FindFreeEnemySlot(), 1);
  EXPECT_EQ(g_NewSlot, 0);
}

TEST_F(EnemyPool, EnemyPassClearsTheHitMaskOfEveryLiveSlotOnly) {
  PlaceEnemy(0, 106, 0, 0, 24, 24); // occupies its slot but has no routine
  PlaceEnemy(5, 3, 0, 0, 24, 24);
  for (int s : {0, 5, 7}) g_EnemyHitMask[s] = 9;
  UpdateEnemies();
  EXPECT_EQ(g_EnemyHitMask[0], 0);
  EXPECT_EQ(g_EnemyHitMask[5], 0);
  EXPECT_EQ(g_EnemyHitMask[7], 9); // a free slot is not visited
  EXPECT_EQ(g_CurrentSlot, ENEMY_SLOT_COUNT);
}

} // namespace
