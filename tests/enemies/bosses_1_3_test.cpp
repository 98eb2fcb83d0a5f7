// The bosses of the first three stages and their minions: entry into slot 0 of an empty field,
// the phases their HP chooses, what they fire and summon, the 150-frame death sequence with its
// rewards, the boss rush's items, and the story path with its closing scene.
#include <gtest/gtest.h>

#include "enemies/boss_template.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "shell/battle_input.h"
#include "shell/player_state.h"
#include "story/story_fixture.h"

namespace {

class Bosses : public ::testing::Test {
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

  static int EnemiesOfType(int type) {
    int n = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) ++n;
    return n;
  }

  static int BulletsOfType(int type) {
    int n = 0;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == type) ++n;
    return n;
  }

  static void ClearBullets() {
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 0;
  }
};

struct BossCase {
  int type, hp, contact, width, height, x, y, counter, episode;
  int work[BOSS_WORK_COUNT];
};
constexpr BossCase kBosses[] = {
    {8, 64000, 25, 130, 130, 700, 240, 150, 0, {0, 0, 0, 0, 0}},
    {9, 60000, 30, 120, 120, 800, 240, 151, 1, {0, 0, 60000, 0, 0}},
    {12, 50000, 25, 52, 62, 640, 240, 154, 2, {0, 60, 60, 0, 0}},
};

TEST_F(Bosses, EnterSlotZeroOfAnEmptyFieldAtTheirEntryPoint) {
  for (const BossCase& b : kBosses) {
    SetUp();
    PlaceEnemy(5, 199, 50, 50, 0, 0); // an item still on the field holds the boss back
    SpawnEnemy(b.type, g_BattleFrame, 0, 0);
    EXPECT_EQ(g_LiveEnemyCount, 1) << "type " << b.type;
    EXPECT_EQ(g_BossMaxHp, 0);
    EXPECT_FALSE(EnemySlotInUse(0));

    SetUp();
    for (int i = 0; i < BOSS_WORK_COUNT; ++i) g_BossWork[i] = 99;
    SpawnEnemy(b.type, g_BattleFrame, 0, 0);
    ASSERT_TRUE(EnemySlotInUse(0)) << "type " << b.type;
    EXPECT_EQ(g_EnemyType[0], b.type);
    EXPECT_EQ(g_EnemyHp[0], b.hp);
    EXPECT_EQ(g_BossMaxHp, b.hp);
    EXPECT_EQ(g_EnemyContactDamage[0], b.contact);
    EXPECT_EQ(g_EnemyHitWidth[0], b.width);
    EXPECT_EQ(g_EnemyHitHeight[0], b.height);
    EXPECT_EQ(g_EnemyFlags[0], 0);
    EXPECT_EQ(g_EnemyX[0], b.x) << "type " << b.type;
    EXPECT_EQ(g_EnemyY[0], b.y) << "type " << b.type;
    for (int i = 0; i < BOSS_WORK_COUNT; ++i)
      EXPECT_EQ(g_BossWork[i], b.work[i]) << "type " << b.type << " work " << i;
    EXPECT_EQ(g_LiveEnemyCount, 1);
  }
}

TEST_F(Bosses, DeathSequenceRuns150FramesStartsTheClearAndPaysOnce) {
  for (const BossCase& b : kBosses) {
    SetUp();
    g_ScoreCutPercent = 37;
    g_Combo = 6;
    g_Exp = 100;
    SpawnEnemy(b.type, g_BattleFrame, 0, 0);
    Frames(3);
    g_EnemyHp[0] = -50;
    const int x = g_EnemyX[0], y = g_EnemyY[0];
    ClearBullets();
    Frames(1);
    EXPECT_EQ(g_ClearTimer, 1) << "type " << b.type;
    EXPECT_EQ(BulletsOfType(BULLET_TYPE_EXPLOSION), 4) << "two batches with slots 0, 1 free";
    FramesWithBullets(148);
    EXPECT_TRUE(EnemySlotInUse(0)) << "type " << b.type;
    EXPECT_EQ(g_EnemyX[0], x) << "a dying boss does not move";
    EXPECT_EQ(g_EnemyY[0], y);
    EXPECT_EQ(g_BattleScore, 0);
    FramesWithBullets(1);
    EXPECT_FALSE(EnemySlotInUse(0)) << "type " << b.type;
    EXPECT_EQ(g_EnemyDeathTimer[0], BOSS_DEATH_FRAMES);
    EXPECT_EQ(g_BattleScore, 12600) << "type " << b.type;
    EXPECT_EQ(g_Capital, 10000);
    EXPECT_EQ(g_KillCounts[b.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Exp, 100);   // no EXP
    EXPECT_EQ(g_Combo, 6);   // no combo
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_BossMaxHp, b.hp); // kept outside the boss rush
    bool bigExplosion = false;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == BULLET_TYPE_EXPLOSION && g_BulletSprite[i] == 7)
        bigExplosion = true;
    EXPECT_TRUE(bigExplosion) << "type " << b.type;
    Frames(5);
    EXPECT_EQ(g_BattleScore, 12600) << "paid once";
  }
}

TEST_F(Bosses, DeathExplosionBatchesFollowTheBulletSlotsTheyTake) {
  struct Case {
    bool slot0, slot1;
    int explosions, draws;
  } cases[] = {{false, false, 4, 12}, {true, true, 2, 6}, {true, false, 2, 6}, {false, true, 2, 6}};
  for (const Case& c : cases) {
    SetUp();
    SpawnEnemy(8, g_BattleFrame, 0, 0);
    g_EnemyHp[0] = 0;
    g_BulletPower[0] = c.slot0 ? 5 : 0;
    g_BulletPower[1] = c.slot1 ? 5 : 0;
    g_BulletType[0] = g_BulletType[1] = 3; // bullets, not explosions
    SeedRandom(5);
    g_CurrentSlot = 0;
    UpdateEnemyType008();
    const int next = RandomUpTo(1000000);
    SeedRandom(5);
    for (int i = 0; i < c.draws; ++i) RandomUpTo(7);
    EXPECT_EQ(RandomUpTo(1000000), next) << c.explosions;
    EXPECT_EQ(BulletsOfType(BULLET_TYPE_EXPLOSION), c.explosions);
  }
}

TEST_F(Bosses, BossRushDeathDropsTheItemsCountsTheBossAndLeavesNoClear) {
  for (int tomatoes : {0, 2}) {
    SetUp();
    g_StageId = BOSS_RUSH_STAGE_ID;
    g_BossRushTomatoes = tomatoes;
    SpawnEnemy(12, g_BattleFrame, 0, 0);
    g_EnemyHp[0] = 0;
    Frames(BOSS_DEATH_FRAMES);
    EXPECT_EQ(g_ClearTimer, 0);
    EXPECT_EQ(g_BossRushDefeated, 1);
    EXPECT_EQ(g_BossMaxHp, 0);
    EXPECT_EQ(g_LiveEnemyCount, tomatoes > 0 ? 2 : 1) << "repair item, and the tomato";
    EXPECT_EQ(EnemiesOfType(201), tomatoes > 0 ? 1 : 0);
  }
}

TEST_F(Bosses, StoryPathPaysPlaysTheClosingSceneAndEndsTheBattleInOneFrame) {
  story_test::StartKitOnce();
  g_KeyBindings[3] = story_test::kSkipKey;
  for (const BossCase& b : kBosses) {
    SetUp();
    g_ScoreCutPercent = 37;
    g_StoryProgress[b.episode] = 2;
    SpawnEnemy(b.type, g_BattleFrame, 0, 0);
    g_EnemyHp[0] = 0;
    const int frame = g_BattleFrame;
    story_test::ScriptKeys({{story_test::kSkipKey, 0, 1, 5000}});
    UpdateEnemies();
    kit::ClearActiveInputScript();
    EXPECT_EQ(g_SceneId, SCENE_OVER) << "the closing scene played to its end";
    EXPECT_EQ(g_StoryProgress[b.episode], 3);
    EXPECT_EQ(g_BattleEndRequest, 1);
    EXPECT_EQ(g_BattleFrame, frame + 300);
    EXPECT_EQ(g_BattleScore, 12600);
    EXPECT_EQ(g_Capital, 10000);
    EXPECT_EQ(g_KillCounts[b.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    // No explosion, no clear sequence; the slot stays taken.
    EXPECT_EQ(BulletsOfType(BULLET_TYPE_EXPLOSION), 0);
    EXPECT_EQ(g_ClearTimer, 0);
    EXPECT_TRUE(EnemySlotInUse(0));
    EXPECT_EQ(g_LiveEnemyCount, 1);
  }
  // In a playback the death sequence runs instead.
  SetUp();
  g_StoryProgress[0] = 2;
  g_ReplayPlayback = 1;
  SpawnEnemy(8, g_BattleFrame, 0, 0);
  g_EnemyHp[0] = 0;
  Frames(1);
  EXPECT_EQ(g_StoryProgress[0], 2);
  EXPECT_EQ(g_ClearTimer, 1);
  g_ReplayPlayback = 0;
}

TEST_F(Bosses, SlimeEntersSpitsAtALevelShipFansAndDriftsRightInPhaseTwo) {
  SpawnEnemy(8, g_BattleFrame, 0, 0);
  g_PlayerY = 0; // out of the spit's line
  Frames(51);
  EXPECT_EQ(g_EnemyX[0], 598);
  EXPECT_EQ(BulletsOfType(3), 13); // the fan at age 50
  EXPECT_EQ(BulletsOfType(12), 0);
  g_PlayerY = g_EnemyY[0] - 2 * 1 + 10; // level with it after its next step
  Frames(1);
  EXPECT_EQ(BulletsOfType(12), 3);
  EXPECT_EQ(g_BossWork[0], 1); // reset by the spit, then counted
  // Phase 2 by HP: 3 px/frame to the right, back in on the left at a random height.
  g_EnemyHp[0] = 39999;
  g_EnemyX[0] = 695;
  const int age = g_EnemyAge[0];
  Frames(1);
  EXPECT_EQ(g_EnemyX[0], 698);
  Frames(1);
  EXPECT_EQ(g_EnemyX[0], -100);
  EXPECT_EQ(g_EnemyAge[0], age + 2);
}

TEST_F(Bosses, SlimeInPhaseThreeRingsSoonerTheNearerTheShip) {
  SpawnEnemy(8, g_BattleFrame, 0, 0);
  g_EnemyHp[0] = 100;
  g_PlayerX = 324 + 30; // 30 px from where it steps each frame: a ring once the count's
  g_PlayerY = 240 - 4;  // square passes 900 + 100
  g_BossWork[0] = 0;
  int frames = 0;
  while (BulletsOfType(26) == 0 && frames < 100) {
    g_EnemyX[0] = 320;
    g_EnemyY[0] = 240;
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(BulletsOfType(26), 10);
  EXPECT_EQ(frames, 17); // 2 per frame, tested after the first: 33 squared - 100 > 900
  EXPECT_EQ(g_BossWork[0], 1);
}

TEST_F(Bosses, IimonoRingsShedsMinionsWhenHitAndItsMinionsDieWithIt) {
  SpawnEnemy(9, g_BattleFrame, 0, 0);
  Frames(1);
  EXPECT_EQ(BulletsOfType(14), 3); // rage 0: three bullets standing still
  EXPECT_EQ(g_BossWork[0], 1 - 25);
  EXPECT_EQ(g_EnemyX[0], 320 + 500); // on its orbit, outside the field until it has entered
  EXPECT_EQ(g_EnemyParamC[0], 499);
  // Each frame in which it lost HP sheds one small minion.
  g_EnemyParamC[0] = 100; // near the centre, so that the minions stay on the field
  for (int i = 0; i < 3; ++i) {
    g_EnemyHp[0] -= 100;
    Frames(1);
  }
  EXPECT_EQ(EnemiesOfType(10), 3);
  // The big minions come once 200 frames passed without one.
  g_BossWork[1] = 199;
  g_EnemyAge[0] = 40;
  Frames(1);
  EXPECT_EQ(EnemiesOfType(11), 1);
  EXPECT_EQ(g_EnemyParamA[0], 4); // rage 1 at 59700 HP, + 4, one released
  EXPECT_EQ(g_BossWork[1], 0);
  // The boss falls: every minion explodes in its next update and pays nothing but its counter.
  const int score = g_BattleScore, kills = g_BattleKills;
  const int small = EnemiesOfType(10), big = EnemiesOfType(11);
  g_EnemyHp[0] = 0;
  Frames(1);
  EXPECT_EQ(EnemiesOfType(10), 0);
  EXPECT_EQ(EnemiesOfType(11), 0);
  EXPECT_EQ(g_KillCounts[152], small);
  EXPECT_EQ(g_KillCounts[153], big);
  EXPECT_EQ(g_BattleScore, score);
  EXPECT_EQ(g_BattleKills, kills);
  EXPECT_EQ(g_LiveEnemyCount, 1);
}

TEST_F(Bosses, MinionsSpawnAsTheirRowsFlyAndLeaveWithoutAnEscape) {
  PlaceEnemy(0, 106, 320, 240, 0, 0); // a live boss stand-in in slot 0 (a type without routines)
  g_SpawnX = 300;
  g_SpawnY = 200;
  g_SpawnAngle = 0.0f;
  SpawnEnemyType010();
  const int small = g_NewSlot;
  g_SpawnParam1 = -15;
  SpawnEnemyType011();
  const int big = g_NewSlot;
  EXPECT_EQ(g_EnemyHp[small], 10);
  EXPECT_EQ(g_EnemyContactDamage[small], 10);
  EXPECT_EQ(g_EnemyHitWidth[small], 26);
  EXPECT_EQ(g_EnemyHitHeight[small], 26);
  EXPECT_EQ(g_EnemyHp[big], 300);
  EXPECT_EQ(g_EnemyContactDamage[big], 20);
  EXPECT_EQ(g_EnemyHitWidth[big], 30);
  EXPECT_EQ(g_EnemyHitHeight[big], 30);
  Frames(2);
  EXPECT_EQ(g_EnemyX[small], 303); // 3 px/frame from its origin, from age 0
  EXPECT_EQ(g_EnemyX[big], 270);
  Frames(18);
  EXPECT_TRUE(EnemySlotInUse(big)); // x = 0 is still inside
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(big)); // left past x = 0
  EXPECT_TRUE(EnemySlotInUse(small));
  EXPECT_EQ(g_EscapedCount, 0);
  EXPECT_EQ(g_LiveEnemyCount, 2);
  // A minion's own death pays only its counter.
  g_EnemyHp[small] = 0;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(small));
  EXPECT_EQ(g_KillCounts[152], 1);
  EXPECT_EQ(g_BattleScore, 0);
  EXPECT_EQ(g_BattleKills, 0);
  EXPECT_EQ(g_Combo, 0);
  EXPECT_EQ(g_LiveEnemyCount, 1);
}

TEST_F(Bosses, MonkeyWalksInThenSpinsOutVolleysWhoseSizeFollowsItsHp) {
  SpawnEnemy(12, g_BattleFrame, 0, 0);
  Frames(60);
  EXPECT_EQ(g_EnemyX[0], 460); // walked in 180 px, holding still otherwise
  EXPECT_EQ(g_BossWork[2], 0);
  struct Case {
    int hp, bullets;
  } cases[] = {{50000, 4}, {33999, 5}, {16999, 6}};
  for (const Case& c : cases) {
    ClearBullets();
    g_EnemyHp[0] = c.hp;
    g_BossWork[1] = 30;
    g_BossWork[0] = 0;
    g_BattleFrame = 299; // the pass makes it 300, a multiple of 3
    Frames(1);
    EXPECT_EQ(BulletsOfType(15), c.bullets) << c.hp;
    EXPECT_EQ(g_EnemyAge[0], 19);
    EXPECT_EQ(g_EnemyVy[0], 0);
  }
  // Off the third frame it only holds still.
  ClearBullets();
  Frames(1);
  EXPECT_EQ(BulletsOfType(15), 0);
}

} // namespace
