// The enemy pool: free-slot search, the spawn template, timed spawning, the boss entry rule and
// the enemy pass.
#include <gtest/gtest.h>

#include "enemies/enemy_types.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "state/player_state.h"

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
  // The first number past the last type: a new type raises ENEMY_TYPE_LAST and moves it on.
  for (int type : {106, 0, -3, ENEMY_TYPE_LAST + 1}) {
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
  PlaceEnemy(8, 106, 0, 0, 24, 24);
  g_EnemyContactDamage[8] = -1; // below 1 is free for the pass as for the search
  for (int s : {0, 5, 7, 8}) g_EnemyHitMask[s] = 9;
  UpdateEnemies();
  EXPECT_EQ(g_EnemyHitMask[0], 0);
  EXPECT_EQ(g_EnemyHitMask[5], 0);
  EXPECT_EQ(g_EnemyHitMask[7], 9); // a free slot is not visited
  EXPECT_EQ(g_EnemyHitMask[8], 9);
  EXPECT_EQ(g_CurrentSlot, ENEMY_SLOT_COUNT);
}

TEST_F(EnemyPool, SpawnEnemyOnItsFrameFillsTheLowestFreeSlotsInCallOrder) {
  PlaceEnemy(1, 106, 0, 0, 24, 24);
  g_BattleFrame = 120;
  SpawnEnemy(1, 120, 640, 200);
  SpawnEnemy(7, 120, 600, 100);
  SpawnEnemy(1, 121, 10, 10); // a later frame's call spawns nothing yet
  EXPECT_EQ(g_EnemyType[0], 1);
  EXPECT_EQ(g_EnemyX[0], 640);
  EXPECT_EQ(g_EnemyY[0], 200);
  EXPECT_EQ(g_EnemyType[2], 7);
  EXPECT_EQ(g_NewSlot, 2);
  EXPECT_FALSE(EnemySlotInUse(3));
  EXPECT_EQ(g_LiveEnemyCount, 3);
}

TEST_F(EnemyPool, SpawnIntoAFullPoolChangesNothing) {
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) PlaceEnemy(s, 106, s, 0, 24, 24);
  g_BattleFrame = 9;
  SpawnEnemy(1, 9, 640, 200);
  EXPECT_EQ(g_NewSlot, ENEMY_SLOT_COUNT);
  EXPECT_EQ(g_LiveEnemyCount, ENEMY_SLOT_COUNT);
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) ASSERT_EQ(g_EnemyType[s], 106) << s;
}

TEST_F(EnemyPool, BossSpawnWaitsForAnEmptyFieldAndThenTakesSlotZero) {
  g_BattleFrame = 300;
  PlaceEnemy(4, 196, 300, 300, 0, 0); // a pickup still drifting, slots 0..3 free
  SpawnEnemy(8, 300, 0, 0);
  EXPECT_FALSE(EnemySlotInUse(0));
  EXPECT_EQ(g_BossMaxHp, 0);
  EXPECT_EQ(g_LiveEnemyCount, 1);

  g_EnemyContactDamage[4] = 0; // the item is gone
  g_LiveEnemyCount = 0;
  SpawnEnemy(8, 300, 0, 0);
  EXPECT_EQ(g_EnemyType[0], 8);
  EXPECT_EQ(g_BossMaxHp, g_EnemyHp[0]);
  EXPECT_GT(g_BossMaxHp, 0);
  EXPECT_EQ(g_LiveEnemyCount, 1);
}

TEST_F(EnemyPool, EnemyWhoseHpFellFarBelowZeroDiesOnceAndPaysOnce) {
  g_BattleFrame = 1;
  SpawnEnemy(1, 1, 320, 240);
  g_EnemyHp[0] = -20; // from 50 in one frame
  UpdateEnemies();
  UpdateEnemies();
  EXPECT_FALSE(EnemySlotInUse(0));
  EXPECT_EQ(g_BattleKills, 1);
  EXPECT_EQ(g_BattleScore, 10);
  EXPECT_EQ(g_KillCounts[0], 1);
  EXPECT_EQ(g_LiveEnemyCount, 0);
}

// A boss's update summons a minion into the lowest free slot: above the boss the minion takes
// its first step in the same pass, below it only in the next frame.
TEST_F(EnemyPool, SpawnDuringThePassIsUpdatedInThatPassOnlyWhenItLandsAboveTheSpawner) {
  struct Case {
    bool slotOneFree;
    int minionSlot, minionAge;
  } cases[] = {{true, 1, 0}, {false, 4, 1}};
  for (const Case& c : cases) {
    ClearBattleField();
    SeedRandom(5);
    g_PlayerX = 100;
    g_PlayerY = 240;
    PlaceEnemy(0, 106, 0, 0, 24, 24); // stands in for the boss slot the minion watches
    if (!c.slotOneFree) PlaceEnemy(1, 106, 0, 0, 24, 24);
    PlaceEnemy(2, 106, 0, 0, 24, 24);
    PlaceEnemy(3, 9, 400, 240, 100, 100); // type 9 sheds a small minion on a frame it was hit
    for (int i = 0; i < BOSS_WORK_COUNT; ++i) g_BossWork[i] = 0;
    g_BossWork[2] = g_EnemyHp[3] + 1; // its HP of the last frame: hit since
    UpdateEnemies();
    ASSERT_EQ(g_EnemyType[c.minionSlot], 10) << c.slotOneFree;
    EXPECT_EQ(g_EnemyAge[c.minionSlot], c.minionAge) << c.slotOneFree;
    UpdateEnemies();
    EXPECT_EQ(g_EnemyAge[c.minionSlot], c.minionAge + 1) << c.slotOneFree;
  }
}

} // namespace
