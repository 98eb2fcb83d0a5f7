// The bosses of stages 4 to 10 and of the medley with their minions: entry, the death sequence
// with its rewards, the boss rush's items and the story path for each; the twins' shared death;
// then per boss its phases, what it fires and summons, and its minions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "enemies/boss_fixture.h"
#include "enemies/boss_template.h"
#include "enemies/bullets/bullet_motion.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "battle/battle_input.h"
#include "state/player_state.h"
#include "common/screen_utils.h"
#include "story/story_fixture.h"

namespace {

using boss_test::ExpectBullet;
using boss_test::kUnchecked;

class LaterBosses : public boss_test::BossTest {
protected:
  void SetUp() override {
    BossTest::SetUp();
    g_PlayerHp = 250;
  }

  // Spawns as the stage scripts of stages 4 and 10 do: at (640, 240).
  static void SpawnBoss(int type) { SpawnEnemy(type, g_BattleFrame, 640, 240); }

  // The slot of the first live enemy of a type, or -1.
  static int SlotOf(int type) {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) return i;
    return -1;
  }
};

float Units(double n) { return float(n * double(DEGREE_UNIT)); }

// ---- What every boss of these stages shares ----

struct BossCase {
  int type, hp, contact, width, height, x, y, counter, episode, scoreBase, capital;
};
// Types 26 and 187 enter where they are put (here (640, 240)); the others at fixed points.
constexpr BossCase kBosses[] = {
    {13, 80000, 20, 60, 110, 700, 240, 184, -1, 20000, 10000},
    {15, 75000, 25, 126, 130, 750, 320, 156, 4, 20000, 10000},
    {17, 80000, 20, 90, 90, 640, 320, 160, 6, 20000, 10000},
    {19, 50000, 30, 200, 160, 640, 100, 158, 5, 20000, 10000},
    {23, 60000, 20, 100, 120, 640, 240, 164, 8, 20000, 10000},
    {26, 100000, 30, 58, 68, 640, 240, 167, 9, 100000 + 100 * 250, 20000},
    {187, 40000, 20, 0, 0, 640, 240, 155, 3, 20000, 10000},
};

TEST_F(LaterBosses, EnterSlotZeroOfAnEmptyFieldWithTheirRowAndWorkValues) {
  for (const BossCase& b : kBosses) {
    SetUp();
    PlaceEnemy(5, 199, 50, 50, 0, 0); // an item still on the field holds the boss back
    SpawnBoss(b.type);
    EXPECT_EQ(g_LiveEnemyCount, 1) << "type " << b.type;
    EXPECT_EQ(g_BossMaxHp, 0);

    SetUp();
    for (int i = 0; i < BOSS_WORK_COUNT; ++i) g_BossWork[i] = 99;
    g_CutBulletCount = 7;
    SpawnBoss(b.type);
    ASSERT_TRUE(EnemySlotInUse(0)) << "type " << b.type;
    EXPECT_EQ(g_EnemyType[0], b.type);
    EXPECT_EQ(g_EnemyHp[0], b.hp);
    EXPECT_EQ(g_BossMaxHp, b.hp);
    EXPECT_EQ(g_EnemyContactDamage[0], b.contact);
    EXPECT_EQ(g_EnemyHitWidth[0], b.width) << "type " << b.type;
    EXPECT_EQ(g_EnemyHitHeight[0], b.height);
    EXPECT_EQ(g_EnemyFlags[0], 0);
    EXPECT_EQ(g_EnemyX[0], b.x) << "type " << b.type;
    EXPECT_EQ(g_EnemyY[0], b.y) << "type " << b.type;
    for (int i = 0; i < BOSS_WORK_COUNT; ++i) EXPECT_EQ(g_BossWork[i], 0) << b.type;
    EXPECT_EQ(g_CutBulletCount, b.type == 23 ? 0 : 7) << "type 23 counts erased bullets anew";
  }
  // The boss rush and the drills hand (0, 0) to the two that take their position.
  for (int type : {26, 187}) {
    SetUp();
    SpawnEnemy(type, g_BattleFrame, 0, 0);
    EXPECT_EQ(g_EnemyX[0], 0);
    EXPECT_EQ(g_EnemyY[0], 0);
  }
}

TEST_F(LaterBosses, DeathSequenceRuns150FramesStartsTheClearAndPaysOnce) {
  for (const BossCase& b : kBosses) {
    SetUp();
    g_ScoreCutPercent = 37;
    g_Combo = 6;
    g_Exp = 100;
    SpawnBoss(b.type);
    Frames(3);
    g_EnemyHp[0] = -50;
    const int x = g_EnemyX[0], y = g_EnemyY[0];
    ClearBullets();
    Frames(1);
    EXPECT_EQ(g_ClearTimer, 1) << "type " << b.type;
    int bossExplosions = 0;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == BULLET_TYPE_EXPLOSION && g_BulletSprite[i] == 3)
        ++bossExplosions;
    EXPECT_EQ(bossExplosions, 4) << "two batches with slots 0, 1 free";
    FramesWithBullets(148);
    EXPECT_TRUE(EnemySlotInUse(0)) << "type " << b.type;
    EXPECT_EQ(g_EnemyX[0], x) << "a dying boss does not move";
    EXPECT_EQ(g_EnemyY[0], y);
    EXPECT_EQ(g_BattleScore, 0);
    FramesWithBullets(1);
    EXPECT_FALSE(EnemySlotInUse(0)) << "type " << b.type;
    EXPECT_EQ(g_BattleScore, 63 * b.scoreBase / 100) << "type " << b.type;
    EXPECT_EQ(g_Capital, b.capital) << "type " << b.type;
    EXPECT_EQ(g_KillCounts[b.counter], 1) << "type " << b.type;
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Exp, 100);
    EXPECT_EQ(g_Combo, 6);
    EXPECT_EQ(g_BossMaxHp, b.hp) << "kept outside the boss rush";
    Frames(5);
    EXPECT_EQ(g_BattleScore, 63 * b.scoreBase / 100) << "paid once";
  }
}

TEST_F(LaterBosses, TheLastBossPaysByTheShipsHpAtTheMomentOfPayment) {
  SpawnBoss(26);
  g_EnemyHp[0] = 0;
  Frames(BOSS_DEATH_FRAMES - 1);
  g_PlayerHp = 1234;
  Frames(1);
  EXPECT_EQ(g_BattleScore, 100000 + 123400);
}

TEST_F(LaterBosses, BossRushDeathDropsTheItemsCountsTheBossAndLeavesNoClear) {
  for (const BossCase& b : kBosses) {
    for (int tomatoes : {0, 2}) {
      SetUp();
      g_StageId = BOSS_RUSH_STAGE_ID;
      g_BossRushTomatoes = tomatoes;
      SpawnBoss(b.type);
      g_EnemyHp[0] = 0;
      Frames(BOSS_DEATH_FRAMES);
      EXPECT_EQ(g_ClearTimer, 0) << "type " << b.type;
      EXPECT_EQ(g_BossRushDefeated, 1) << "type " << b.type;
      EXPECT_EQ(g_BossMaxHp, 0);
      EXPECT_EQ(EnemiesOfType(ITEM_NINETY_NINE_BOX), 1) << "the repair item";
      EXPECT_EQ(EnemiesOfType(ITEM_TOMATO), tomatoes > 0 ? 1 : 0);
    }
  }
}

TEST_F(LaterBosses, StoryPathPaysPlaysTheClosingSceneAndEndsTheBattleInOneFrame) {
  story_test::StartKitOnce();
  g_KeyBindings[3] = story_test::kSkipKey;
  for (const BossCase& b : kBosses) {
    if (b.episode < 0) continue;
    SetUp();
    g_ScoreCutPercent = 37;
    g_StoryProgress[b.episode] = 2;
    SpawnBoss(b.type);
    g_EnemyHp[0] = 0;
    const int frame = g_BattleFrame;
    story_test::ScriptKeys({{story_test::kSkipKey, 0, 1, 5000}});
    UpdateEnemies();
    kit::ClearActiveInputScript();
    EXPECT_EQ(g_SceneId, SCENE_OVER) << "type " << b.type;
    EXPECT_EQ(g_StoryProgress[b.episode], 3);
    EXPECT_EQ(g_BattleEndRequest, 1);
    EXPECT_EQ(g_BattleFrame, frame + 300);
    EXPECT_EQ(g_BattleScore, 63 * b.scoreBase / 100) << "type " << b.type;
    EXPECT_EQ(g_Capital, b.capital);
    EXPECT_EQ(g_KillCounts[b.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(BulletsOfType(BULLET_TYPE_EXPLOSION), 0);
    EXPECT_EQ(g_ClearTimer, 0);
    EXPECT_TRUE(EnemySlotInUse(0));
    EXPECT_EQ(g_EnemyHp[0], 0) << "no HP held on the story path";
  }
  // The medley's boss has no closing scene: every episode at 2, it runs the death sequence.
  SetUp();
  for (int& p : g_StoryProgress) p = 2;
  SpawnBoss(13);
  g_EnemyHp[0] = 0;
  Frames(1);
  EXPECT_EQ(g_ClearTimer, 1);
  EXPECT_EQ(g_BattleEndRequest, 0);
  // In a playback the death sequence runs instead.
  SetUp();
  g_StoryProgress[3] = 2;
  g_ReplayPlayback = 1;
  SpawnBoss(187);
  g_EnemyHp[0] = 0;
  Frames(1);
  EXPECT_EQ(g_StoryProgress[3], 2);
  EXPECT_EQ(g_ClearTimer, 1);
}

TEST_F(LaterBosses, HandAndDragonHoldTheirHpThroughTheDeathSoNoHealRevivesThem) {
  struct Case {
    int type, held;
  } cases[] = {{17, -99999}, {26, -100000}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(c.type);
    g_EnemyHp[0] = -3;
    for (int i = 0; i < BOSS_DEATH_FRAMES - 1; ++i) {
      Frames(1);
      ASSERT_EQ(g_EnemyHp[0], c.held) << c.type << " frame " << i;
      g_EnemyHp[0] += 5000; // heals far beyond what its minions can give in a frame
    }
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(0));
    EXPECT_EQ(g_KillCounts[c.type == 17 ? 160 : 167], 1);
  }
  // Others keep the HP they died with.
  SetUp();
  SpawnBoss(15);
  g_EnemyHp[0] = -3;
  Frames(10);
  EXPECT_EQ(g_EnemyHp[0], -3);
}

TEST_F(LaterBosses, DeathSoundsFollowTheirSettingLimits) {
  boss_test::LoadSilentSounds({SE_SMALL_EXPLOSION, SE_BIG_EXPLOSION});
  // Sounds started by one death at settings 0, 1 and 2: the bosses every fifth frame of the
  // sequence unless sounds are off, the minions once unless sounds are off. The wind's arms (14)
  // die only with their boss.
  struct Case {
    int type, sounds[3];
  } cases[] = {{13, {30, 30, 0}}, {187, {30, 30, 0}}, {14, {1, 1, 0}}, {16, {1, 1, 0}},
               {18, {1, 1, 0}},   {20, {1, 1, 0}},    {24, {1, 1, 0}}, {25, {1, 1, 0}},
               {27, {1, 1, 0}}};
  for (const Case& c : cases) {
    const bool boss = c.type == 13 || c.type == 187;
    for (int setting = 0; setting < 3; ++setting) {
      SetUp();
      EXPECT_EQ(SoundsOfOneDeath(c.type, boss, setting, c.type == 14), c.sounds[setting])
          << "type " << c.type << ", setting " << setting;
    }
  }
}

// ---- Types 21 and 22: the twins ----

class Twins : public LaterBosses {
protected:
  static void SpawnTwins() {
    SpawnEnemy(21, g_BattleFrame, 480, 180);
    SpawnEnemy(22, g_BattleFrame, 480, 180);
  }
};

TEST_F(Twins, EnterSlotsZeroAndOneOnTheirWallsWithoutTheEmptyFieldTest) {
  PlaceEnemy(5, 199, 50, 50, 0, 0);
  g_BossWork[0] = 99;
  SpawnTwins();
  ASSERT_EQ(g_EnemyType[0], 21);
  ASSERT_EQ(g_EnemyType[1], 22);
  EXPECT_EQ(g_LiveEnemyCount, 3);
  EXPECT_EQ(g_BossMaxHp, 30000);
  const int work[BOSS_WORK_COUNT] = {0, -75, 0, 0, 0};
  for (int i = 0; i < BOSS_WORK_COUNT; ++i) EXPECT_EQ(g_BossWork[i], work[i]) << i;
  EXPECT_EQ(g_EnemyX[0], 640);
  EXPECT_EQ(g_EnemyY[0], 320);
  EXPECT_EQ(g_EnemyAngle[0], 0.0f);
  EXPECT_EQ(g_EnemyX[1], 0);
  EXPECT_EQ(g_EnemyY[1], 320);
  EXPECT_EQ(g_EnemyAngle[1], BATTLE_PI);
  for (int slot : {0, 1}) {
    EXPECT_EQ(g_EnemyHp[slot], 30000);
    EXPECT_EQ(g_EnemyContactDamage[slot], 20);
    EXPECT_EQ(g_EnemyHitWidth[slot], 90);
    EXPECT_EQ(g_EnemyHitHeight[slot], 70);
  }
}

TEST_F(Twins, VolleysComeEvery150FramesTheBlackOne75LaterAndFourEvery100AfterAPartnerFalls) {
  SpawnTwins();
  g_PlayerX = 100;
  g_PlayerY = 100;
  Frames(150);
  EXPECT_EQ(BulletsOfType(28), 0);
  const int x = g_EnemyX[0] + g_EnemyVx[0], y = g_EnemyY[0] + g_EnemyVy[0];
  Frames(1);
  ASSERT_EQ(BulletsOfType(28), 2) << "the white wolf's pair";
  // Aimed at the points level with the middle of it and the ship, on the top and bottom edges.
  ExpectBullet(0, {28, 10, 30, 20340, 0, 4, kUnchecked, kUnchecked, 100, 1, kUnchecked},
               "white pair");
  EXPECT_EQ(g_BulletAngle[0], AimAt(x, y, (x + 100) / 2, 0));
  EXPECT_EQ(g_BulletAngle[1], AimAt(x, y, (x + 100) / 2, 480));
  EXPECT_EQ(g_BossWork[0], 0);
  Frames(74);
  EXPECT_EQ(BulletsOfType(28), 2);
  Frames(1);
  EXPECT_EQ(BulletsOfType(28), 4) << "the black wolf's pair, 75 frames later";
  // The white wolf falls: the black one fires both pairs every 100 frames.
  ClearBullets();
  g_EnemyHp[0] = 0;
  g_BossWork[1] = 150;
  Frames(1);
  EXPECT_EQ(g_EnemyParamC[1], 3) << "its partner-down flag";
  EXPECT_EQ(BulletsOfType(28), 4) << "both pairs";
  EXPECT_EQ(g_BossWork[1], 50);
}

TEST_F(Twins, RageAndFlagAndTheSpringOffAWallFollowTheirDrawOrder) {
  SpawnTwins();
  // White wolf past the right wall at HP 12000: rage 5 - 2 = 3 in ParamC, flag 0 in ParamB.
  g_EnemyHp[0] = 12000;
  g_EnemyX[0] = 645;
  g_EnemyVx[0] = 0;
  g_EnemyVy[0] = 0;
  g_EnemyAge[0] = 1; // no pull this frame
  g_EnemyX[1] = 100;
  g_EnemyY[1] = 100;
  SeedRandom(77);
  const int spring = RandomUpTo(0 + 5);
  const int drift = RandomUpTo(5);
  SeedRandom(77);
  g_CurrentSlot = 0;
  UpdateEnemyType021();
  EXPECT_EQ(g_EnemyParamB[0], 0);
  EXPECT_EQ(g_EnemyParamC[0], 3);
  EXPECT_EQ(g_EnemyParamA[0], 0) << "its right wall";
  EXPECT_EQ(g_EnemyX[0], 640);
  EXPECT_FLOAT_EQ(g_EnemyAngle[0], -BATTLE_PI / 2);
  EXPECT_EQ(g_EnemyVx[0], -5 - spring);
  EXPECT_EQ(g_EnemyVy[0], drift + 3 + 5);
  EXPECT_EQ(g_EnemyHitWidth[0], 70);
  EXPECT_EQ(g_EnemyHitHeight[0], 90);

  // Black wolf past the floor with its partner down: rage 0 + 3 in ParamB (the spring's range),
  // flag 3 in ParamC (the drift); on the floor the x velocity (drift) is drawn first.
  g_EnemyHp[0] = 0;
  g_EnemyX[1] = 300;
  g_EnemyY[1] = 485;
  g_EnemyVx[1] = g_EnemyVy[1] = 0;
  g_EnemyAge[1] = 0;
  SeedRandom(78);
  const int drift2 = RandomUpTo(5);
  const int spring2 = RandomUpTo(3 + 5);
  SeedRandom(78);
  g_CurrentSlot = 1;
  UpdateEnemyType022();
  EXPECT_EQ(g_EnemyParamB[1], 3);
  EXPECT_EQ(g_EnemyParamC[1], 3);
  EXPECT_EQ(g_EnemyParamA[1], 1) << "the floor";
  EXPECT_EQ(g_EnemyY[1], 480);
  EXPECT_FLOAT_EQ(g_EnemyAngle[1], 0.0f);
  EXPECT_EQ(g_EnemyVx[1], drift2 + 3 + 5);
  EXPECT_EQ(g_EnemyVy[1], -5 - spring2);
  EXPECT_EQ(g_EnemyHitWidth[1], 90);
  EXPECT_EQ(g_EnemyHitHeight[1], 70);
}

TEST_F(Twins, TheSecondToFallStartsTheClearAndTheRushItemsComeOnceForThePair) {
  struct Case {
    bool sameFrame, whiteFirst;
  } cases[] = {{true, true}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    for (int stage : {7, BOSS_RUSH_STAGE_ID}) {
      SetUp();
      g_StageId = stage;
      g_BossRushTomatoes = 3;
      SpawnTwins();
      Frames(2);
      const int first = c.whiteFirst ? 0 : 1, second = 1 - first;
      g_EnemyHp[first] = 0;
      if (c.sameFrame) g_EnemyHp[second] = 0;
      Frames(1);
      EXPECT_EQ(g_ClearTimer, c.sameFrame && stage == 7 ? 1 : 0);
      if (!c.sameFrame) {
        Frames(40);
        g_EnemyHp[second] = 0;
        Frames(1);
        EXPECT_EQ(g_ClearTimer, stage == 7 ? 1 : 0) << "the second to fall";
      }
      Frames(2 * BOSS_DEATH_FRAMES);
      EXPECT_EQ(EnemiesOfType(21) + EnemiesOfType(22), 0);
      EXPECT_EQ(g_KillCounts[162], 1);
      EXPECT_EQ(g_KillCounts[163], 1);
      EXPECT_EQ(g_BattleScore, 2 * 10000);
      EXPECT_EQ(g_Capital, 2 * 5000);
      const bool rush = stage == BOSS_RUSH_STAGE_ID;
      EXPECT_EQ(g_BossRushDefeated, rush ? 1 : 0) << c.sameFrame << c.whiteFirst;
      EXPECT_EQ(EnemiesOfType(ITEM_NINETY_NINE_BOX), rush ? 1 : 0) << c.sameFrame << c.whiteFirst;
      EXPECT_EQ(EnemiesOfType(ITEM_TOMATO), rush ? 1 : 0) << c.sameFrame << c.whiteFirst;
    }
  }
}

TEST_F(Twins, StoryPathWaitsForBothAndPaysTheCapitalOfTheWolfThatTakesIt) {
  story_test::StartKitOnce();
  g_KeyBindings[3] = story_test::kSkipKey;
  struct Case {
    int whiteDownFrames; // frames the white wolf's death ran before the black one falls; -1: same
    int capital, counter;
  } cases[] = {{-1, 5000, 162}, {40, 5000, 162}, {BOSS_DEATH_FRAMES, 10000, 163}};
  for (const Case& c : cases) {
    SetUp();
    g_StoryProgress[7] = 2;
    SpawnTwins();
    g_EnemyHp[0] = 0;
    // The skip key throughout, so that a scene played too early ends and is seen.
    story_test::ScriptKeys({{story_test::kSkipKey, 0, 1, 100000}});
    if (c.whiteDownFrames > 0) {
      Frames(c.whiteDownFrames); // the white wolf alone runs its death sequence
      EXPECT_EQ(g_StoryProgress[7], 2);
      EXPECT_EQ(g_ClearTimer, 0);
    }
    const int capitalBefore = g_Capital;
    g_EnemyHp[1] = 0;
    Frames(1);
    kit::ClearActiveInputScript();
    EXPECT_EQ(g_StoryProgress[7], 3) << c.whiteDownFrames;
    EXPECT_EQ(g_BattleEndRequest, 1);
    EXPECT_EQ(g_Capital - capitalBefore, c.capital) << c.whiteDownFrames;
    EXPECT_EQ(g_KillCounts[c.counter], 1) << c.whiteDownFrames;
  }
}

// ---- Type 13 and its cross of minions 14 ----

TEST_F(LaterBosses, WindSpawnsItsFirstMinionOnFrameOneAndKeepsOneMoreThanItHas) {
  SpawnBoss(13);
  Frames(1);
  ASSERT_EQ(EnemiesOfType(14), 1) << "1 live object is below the wish of 2 + 1";
  const int m = SlotOf(14);
  EXPECT_EQ(g_EnemyParamA[m], 0) << "index k taken before the count rose";
  // Spawned after slot 0, it ran in the same pass: HP back to 1, its arm still growing.
  EXPECT_EQ(g_EnemyHp[m], 1);
  EXPECT_EQ(g_EnemyFlags[m], ENEMY_FLAG_SHOT_IMMUNE | ENEMY_FLAG_HARMLESS);
  EXPECT_EQ(g_EnemyVx[m], 10);
  Frames(1);
  EXPECT_EQ(EnemiesOfType(14), 2);
  EXPECT_EQ(g_EnemyParamA[SlotOf(14) + 1], 1);
  Frames(5);
  EXPECT_EQ(EnemiesOfType(14), 2) << "the wish stays 2 at full HP";
  // Losing HP raises the wish: 12 - 50000 / 7500 = 6.
  g_EnemyHp[0] = 50000 + 5 * g_EnemyAge[0];
  Frames(5);
  EXPECT_EQ(g_EnemyParamA[0], 6);
  EXPECT_EQ(EnemiesOfType(14), 6);
  // It creeps left while x > 560 - 20 x wish, and bobs 120 px about y 240.
  EXPECT_EQ(g_EnemyX[0], 700 - 12);
}

TEST_F(LaterBosses, WindMinionsHoldHpOneGrowTheirArmsAndDieOnlyWithTheBoss) {
  SpawnBoss(13);
  Frames(1);
  const int m = SlotOf(14);
  for (int i = 0; i < 8; ++i) {
    g_EnemyHp[m] = 77;
    Frames(1);
    ASSERT_EQ(g_EnemyHp[m], 1) << "back to 1 every frame";
    if (i < 7) {
      EXPECT_EQ(g_EnemyFlags[m], ENEMY_FLAG_SHOT_IMMUNE | ENEMY_FLAG_HARMLESS) << i;
    }
  }
  // Arm k = 0 is 80 long: out after 8 frames, harmful from then on.
  EXPECT_EQ(g_EnemyVx[m], 80);
  EXPECT_EQ(g_EnemyFlags[m], ENEMY_FLAG_SHOT_IMMUNE);
  Frames(1);
  const float arm = float(0.0 - double(g_EnemyAngle[0]) + double(BATTLE_PI));
  EXPECT_EQ(g_EnemyX[m], g_EnemyX[0] + int(double(std::cos(arm)) * 80));
  EXPECT_EQ(g_EnemyY[m], g_EnemyY[0] + int(double(std::sin(arm)) * 80));
  // Worn to 0 or rammed to -19 while the boss lives, an arm neither dies nor is counted, and the
  // boss grows no second arm on its spoke.
  for (const int hp : {0, -19}) {
    const int arms = EnemiesOfType(14);
    g_EnemyHp[m] = hp;
    Frames(1);
    EXPECT_TRUE(EnemySlotInUse(m)) << hp;
    EXPECT_EQ(g_EnemyHp[m], 1) << hp;
    EXPECT_EQ(EnemiesOfType(14), arms) << hp;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      EXPECT_FALSE(BulletSlotInUse(i) && g_BulletType[i] == BULLET_TYPE_EXPLOSION) << hp;
    EXPECT_EQ(g_KillCounts[185], 0) << hp;
    bool spokeTaken[ENEMY_SLOT_COUNT] = {};
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
      if (!EnemySlotInUse(i) || g_EnemyType[i] != 14) continue;
      const int k = g_EnemyParamA[i];
      ASSERT_TRUE(k >= 0 && k < ENEMY_SLOT_COUNT) << k;
      EXPECT_FALSE(spokeTaken[k]) << "two arms on spoke " << k << " after HP " << hp;
      spokeTaken[k] = true;
    }
  }
  // Its backing-off shot at every 200th frame of the boss's age.
  ClearBullets();
  g_EnemyAge[0] = 199;
  Frames(1);
  bool fired = false;
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
    if (BulletSlotInUse(i) && g_BulletType[i] == 5) {
      ExpectBullet(i, {5, 10, 10, 20340, 1, 4, kUnchecked, kUnchecked, 0, 90, -2000}, "back");
      fired = true;
    }
  EXPECT_TRUE(fired);
  // The boss falls: the minions explode in the same pass, paying only their counter.
  const int minions = EnemiesOfType(14);
  g_EnemyHp[0] = 0;
  Frames(1);
  EXPECT_EQ(EnemiesOfType(14), 0);
  EXPECT_EQ(g_KillCounts[185], minions);
  EXPECT_EQ(g_BattleKills, 0);
}

TEST_F(LaterBosses, WindSpraysSpinningShotsAlongItsAngleAtEvenAges) {
  SpawnBoss(13);
  SeedRandom(5);
  const int extra = RandomUpTo(8);
  SeedRandom(5);
  Frames(1);
  ExpectBullet(0, {3, 10, 10, 41, 3, 4, 699, 360, 15 + extra, 0, 0}, "spray");
  EXPECT_FLOAT_EQ(g_BulletAngle[0], DEGREE_UNIT);
  ClearBullets();
  Frames(1);
  EXPECT_EQ(BulletsOfType(3), 0) << "odd age";
}

// ---- Type 15 and its bombs 16 ----

TEST_F(LaterBosses, BullPhaseFollowsItsHpAndAPhaseChangeStopsItsCharge) {
  struct Case {
    int hp, phase;
  } cases[] = {{75000, 1}, {60001, 1}, {60000, 2}, {45001, 2}, {45000, 3},
               {30001, 3}, {30000, 4}, {15001, 4}, {15000, 5}, {1, 5}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(15);
    Frames(45);
    g_EnemyParamA[0] = c.phase; // no change: the charge speed is kept
    g_EnemyVx[0] = 7;
    g_EnemyHp[0] = c.hp;
    g_EnemyAge[0] = 46; // no speed step
    g_EnemyX[0] = 300;
    Frames(1);
    EXPECT_EQ(g_EnemyParamA[0], c.phase) << c.hp;
    EXPECT_EQ(g_EnemyVx[0], 7) << c.hp;
    g_EnemyHp[0] = c.hp - 15000; // the next phase (or past the last) stops the charge
    Frames(1);
    if (c.phase < 5) {
      EXPECT_EQ(g_EnemyVx[0], 0) << c.hp;
    }
  }
}

TEST_F(LaterBosses, BullWalksInStompsOutBombsAndPaysOutAimedShots) {
  SpawnBoss(15);
  Frames(40);
  EXPECT_EQ(g_EnemyX[0], 550) << "walked in 200 px";
  EXPECT_EQ(g_EnemyVy[0], 4);
  EXPECT_EQ(g_EnemyVx[0], 0);
  // A stomp on the floor owes p + a draw up to p bombs and throws it back up.
  g_EnemyY[0] = 478;
  g_EnemyVy[0] = 4;
  g_EnemyAge[0] = 41;
  g_BossWork[0] = 0;
  SeedRandom(9);
  const int speed = RandomUpTo(1);
  const int bombs = RandomUpTo(1);
  SeedRandom(9);
  Frames(1);
  EXPECT_EQ(g_EnemyY[0], 480);
  EXPECT_EQ(g_EnemyVy[0], -speed - 3);
  EXPECT_EQ(g_BossWork[0], bombs + 1);
  // Bombs fall at every ninth age while owed: from a drawn column at y -20, 5 px/frame, faster
  // every 10 frames, and leave below 500 without an escape.
  g_EnemyAge[0] = 45;
  g_EnemyY[0] = 240;
  Frames(1);
  const int bomb = SlotOf(16);
  ASSERT_GE(bomb, 0);
  EXPECT_EQ(g_BossWork[0], bombs);
  EXPECT_EQ(g_EnemyFlags[bomb], ENEMY_FLAG_SHOT_IMMUNE);
  EXPECT_EQ(g_EnemyHp[bomb], 1);
  EXPECT_EQ(g_EnemyContactDamage[bomb], 15);
  EXPECT_EQ(g_EnemyY[bomb], -20 + 5) << "a bomb after the boss moves in the same pass";
  // Shots: p + 2 owed at every 300th age, one aimed at the ship every 12th.
  g_EnemyAge[0] = 300;
  g_EnemyY[0] = 240;
  ClearBullets();
  Frames(1);
  EXPECT_EQ(g_BossWork[1], 3) << "owed after this frame's payment";
  EXPECT_EQ(BulletsOfType(3), 0);
  Frames(12);
  EXPECT_EQ(g_BossWork[1], 2);
  ASSERT_EQ(BulletsOfType(3), 1);
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
    if (!BulletSlotInUse(i) || g_BulletType[i] != 3) continue;
    ExpectBullet(i, {3, 20, 30, 20390, 21, 31, kUnchecked, kUnchecked, 80, 0, 0}, "aimed");
  }
  // Side walls turn the charge at 10 + a draw, without holding it inside.
  g_EnemyX[0] = 700;
  g_EnemyVx[0] = 3;
  g_EnemyAge[0] = 314;
  Frames(1);
  EXPECT_LE(g_EnemyVx[0], -10);
  EXPECT_GT(g_EnemyX[0], 640);
  int escaped = g_EscapedCount;
  for (int i = 0; i < 200 && EnemySlotInUse(bomb) && g_EnemyType[bomb] == 16; ++i) {
    g_EnemyX[0] = 300; // keep the boss in the field
    Frames(1);
  }
  EXPECT_EQ(g_EscapedCount, escaped);
}

// ---- Type 17 and its prints 18 ----

TEST_F(LaterBosses, HandLeavesPrintsAtAPeriodThatSkipsItsZero) {
  SpawnBoss(17);
  // Full HP at age 5: period (80000 - 10) / 16000 + 5 = 9; none at age 5.
  Frames(5);
  EXPECT_EQ(EnemiesOfType(18), 0);
  g_EnemyAge[0] = 8;
  g_EnemyX[0] = 300;
  g_EnemyVx[0] = 300;
  g_EnemyParamA[0] = 0;
  Frames(1);
  const int print = SlotOf(18);
  ASSERT_GE(print, 0);
  EXPECT_EQ(g_EnemyAge[print], 100 - (80000 - 9) / 1000 - 1) << "its life, less its first frame";
  EXPECT_EQ(g_EnemyAngle[print], g_EnemyAngle[0]);
  // Late in a very long fight the period passes through 0: no print, no fault.
  struct Case {
    int hp, age, prints;
  } cases[] = {{1, 44999, 0}, {1, 49999, 1}, {1, 50998, 1}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(17);
    g_EnemyHp[0] = c.hp;
    g_EnemyAge[0] = c.age; // the frame sees age + 1
    g_EnemyX[0] = g_EnemyVx[0] = 320;
    g_EnemyY[0] = g_EnemyVy[0] = 240;
    g_EnemyParamA[0] = 0;
    Frames(1);
    EXPECT_EQ(EnemiesOfType(18), c.prints) << c.age;
  }
}

TEST_F(LaterBosses, HandReboundsAtRandomAndEveryFifthTimeAimsWithFourHomingShots) {
  SpawnBoss(17);
  g_EnemyVx[0] = 10;
  g_EnemyVy[0] = 240;
  g_EnemyAngle[0] = BATTLE_PI;
  g_EnemyParamA[0] = 20; // at x -10: past the left edge
  g_EnemyAge[0] = 1;
  SeedRandom(3);
  const int units = RandomUpTo(180);
  SeedRandom(3);
  Frames(1);
  EXPECT_EQ(g_EnemyVx[0], 0);
  EXPECT_EQ(g_EnemyVy[0], 240);
  EXPECT_EQ(g_EnemyParamA[0], 0);
  EXPECT_EQ(g_BossWork[0], 1);
  EXPECT_FLOAT_EQ(g_EnemyAngle[0], float(units * double(DEGREE_UNIT) + 4.712389f));
  EXPECT_EQ(BulletsOfType(2), 0);
  // The fifth rebound, off the bottom.
  g_BossWork[0] = 4;
  g_EnemyVx[0] = 300;
  g_EnemyVy[0] = 470;
  g_EnemyAngle[0] = BATTLE_PI / 2;
  g_EnemyParamA[0] = 20;
  g_PlayerX = 100;
  g_PlayerY = 100;
  Frames(1);
  EXPECT_EQ(g_BossWork[0], 0);
  EXPECT_EQ(g_EnemyVy[0], 480);
  const float aim = AimAt(g_EnemyX[0], g_EnemyY[0], 100, 100);
  EXPECT_EQ(g_EnemyAngle[0], aim);
  ASSERT_EQ(BulletsOfType(2), 4);
  for (int k = 0; k < 4; ++k) {
    ExpectBullet(k, {2, 10, 20, 24340, 7, 4, 5, 0, 20, 200, 0}, "homing");
    EXPECT_FLOAT_EQ(g_BulletAngle[k], float(aim + k * double(BATTLE_PI / 2)));
  }
}

TEST_F(LaterBosses, PrintsHurtTheHandWhenTheyExpireOrAreShot) {
  SpawnBoss(17);
  g_EnemyAge[0] = 1000; // no print of its own in these frames
  g_EnemyHp[0] = 50000;
  g_SpawnX = 200;
  g_SpawnY = 200;
  g_SpawnAngle = 0.25f;
  g_SpawnParam1 = 2;
  SpawnEnemyType018();
  const int print = g_NewSlot;
  EXPECT_EQ(g_EnemyAge[print], 2);
  // Expiry: at age below 1 it fires one shot, takes 1 HP off the boss and leaves uncounted.
  const int hp = g_EnemyHp[0];
  g_CurrentSlot = print;
  UpdateEnemyType018();
  UpdateEnemyType018();
  EXPECT_TRUE(EnemySlotInUse(print));
  ClearBullets();
  const int live = g_LiveEnemyCount;
  UpdateEnemyType018();
  EXPECT_FALSE(EnemySlotInUse(print));
  EXPECT_EQ(g_EnemyHp[0], hp - 1);
  EXPECT_EQ(g_LiveEnemyCount, live - 1);
  EXPECT_EQ(g_KillCounts[161], 0);
  ASSERT_EQ(BulletsOfType(3), 1);
  ExpectBullet(0, {3, 10, 20, 50, 2, 4, 200, 200, 60, 0, 0}, "expiry");

  // Shot down to -40: two shots opposite, 40 off the boss, its counter.
  g_SpawnParam1 = 50;
  SpawnEnemyType018();
  const int shot = g_NewSlot;
  g_EnemyHp[shot] = -40;
  ClearBullets();
  SeedRandom(4);
  const int units = RandomUpTo(360);
  SeedRandom(4);
  g_CurrentSlot = shot;
  UpdateEnemyType018();
  EXPECT_EQ(g_EnemyHp[0], hp - 1 - 40);
  EXPECT_EQ(g_KillCounts[161], 1);
  EXPECT_EQ(BulletsOfType(3), 2);
  EXPECT_FLOAT_EQ(g_BulletAngle[1], Units(units));
  EXPECT_FLOAT_EQ(g_BulletAngle[2], float(units * double(DEGREE_UNIT) + BATTLE_PI));

  // Dying with the boss: it adds its 1 HP, which the held HP of the dying hand ignores.
  g_SpawnX = 400;
  SpawnEnemyType018();
  g_EnemyHp[0] = 0;
  Frames(1);
  EXPECT_EQ(EnemiesOfType(18), 0);
  EXPECT_EQ(g_EnemyHp[0], -99999 + 1);
  Frames(1);
  EXPECT_EQ(g_EnemyHp[0], -99999);
}

// ---- Type 19 and its little fish 20 ----

TEST_F(LaterBosses, KingDivesOntoAShipBelowElseDropsBackWithAFanOfFive) {
  struct Case {
    int shipX, shipY, hp;
    int vy, factor, fan;
  } cases[] = {{400, 300, 50000, 12, 2, 0}, {400, 300, 24999, 17, 2, 0},
               {551, 300, 50000, 6, 5, 5}, {400, 150, 50000, 6, 5, 5}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(19);
    g_EnemyX[0] = 400;
    g_EnemyVx[0] = 0;
    g_EnemyY[0] = 5;
    g_EnemyVy[0] = -10;
    g_EnemyAge[0] = 1;
    g_EnemyHp[0] = c.hp;
    g_PlayerX = c.shipX;
    g_PlayerY = c.shipY;
    Frames(1);
    EXPECT_EQ(g_EnemyY[0], 0);
    EXPECT_EQ(g_EnemyParamA[0], c.factor) << c.shipX << " " << c.shipY;
    EXPECT_EQ(g_EnemyVy[0], c.vy) << c.shipX << " " << c.shipY << " " << c.hp;
    EXPECT_EQ(BulletsOfType(3), c.fan);
    if (c.fan == 0) continue;
    const float aim = AimAt(400, 0, c.shipX, c.shipY);
    for (int k = 0; k < 5; ++k) {
      ExpectBullet(k, {3, 15, 20, 0, 21, 4, 400, 0, 40, 0, 0}, "fan");
      EXPECT_FLOAT_EQ(g_BulletAngle[k], float(aim - 0.34905475f + k * double(0.17452738f)));
    }
  }
}

TEST_F(LaterBosses, KingReleasesMoreLittleFishAsItLosesHp) {
  struct Case {
    int hp, pairs;
  } cases[] = {{50000, 2}, {40000, 3}, {10001, 5}, {10000, 6}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(19);
    int pairs = 0;
    for (int age = 0; age < 200; ++age) {
      g_EnemyHp[0] = c.hp;
      g_EnemyAge[0] = age;
      g_EnemyX[0] = 320;
      g_EnemyY[0] = 240;
      g_EnemyVy[0] = 0;
      const int before = g_LiveEnemyCount;
      g_CurrentSlot = 0;
      UpdateEnemyType019();
      pairs += (g_LiveEnemyCount - before) / 2;
      for (int i = 1; i < ENEMY_SLOT_COUNT; ++i) g_EnemyContactDamage[i] = 0;
      g_LiveEnemyCount = 1;
    }
    EXPECT_EQ(pairs, c.pairs) << c.hp;
  }
}

TEST_F(LaterBosses, LittleFishSwimACircleThenReturnToTheKingAndRejoinIt) {
  SpawnBoss(19);
  g_EnemyX[0] = 320;
  g_EnemyY[0] = 100;
  g_SpawnAngle = 0.0f;
  g_SpawnPower = 2;
  g_SpawnX = 370;
  g_SpawnY = 130;
  SpawnEnemyType020();
  const int fish = g_NewSlot;
  EXPECT_EQ(g_EnemyHp[fish], 400);
  EXPECT_EQ(g_EnemyParamA[fish], 2);
  g_CurrentSlot = fish;
  UpdateEnemyType020();
  EXPECT_EQ(g_EnemyX[fish], 378);
  EXPECT_FLOAT_EQ(g_EnemyAngle[fish], float(2 * double(DEGREE_UNIT)));
  // It leaves in the first frame past age 90 in which it is within 100 px of the king.
  int frames = 1;
  double distance = 0.0;
  while (EnemySlotInUse(fish) && frames < 2000) {
    if (g_EnemyAge[fish] > 90) {
      ASSERT_GE(distance, 100.0) << "still swimming at age " << g_EnemyAge[fish];
    }
    UpdateEnemyType020();
    distance = std::hypot(g_EnemyX[fish] - 320.0, g_EnemyY[fish] - 100.0);
    ASSERT_GE(g_EnemyX[fish], 0);
    ASSERT_LE(g_EnemyY[fish], 480);
    ++frames;
  }
  EXPECT_FALSE(EnemySlotInUse(fish));
  EXPECT_GT(frames, 91);
  EXPECT_LT(distance, 100.0);
  EXPECT_EQ(g_KillCounts[159], 0) << "it rejoins uncounted";
}

// ---- Type 23 and its fire minions 24, 25 ----

TEST_F(LaterBosses, CurtainBossFiresFiveVolleysTogetherRedAtFullHpBlueNearDeath) {
  struct Case {
    int hp, color, codes[5];
  } cases[] = {{60000, 1, {40, 90, 40, 90, 90}}, {1, 3, {41, 91, 41, 91, 91}}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(23);
    Frames(101);
    EXPECT_EQ(BulletsInUse(), 0);
    g_EnemyHp[0] = c.hp;
    Frames(1);
    EXPECT_EQ(BulletsOfType(16), 18);
    EXPECT_EQ(BulletsOfType(5), 36);
    EXPECT_EQ(BulletsOfType(19), 10);
    EXPECT_EQ(BulletsOfType(11), 36);
    EXPECT_EQ(BulletsOfType(4), 8);
    for (int k = 0; k < BOSS_WORK_COUNT; ++k) EXPECT_EQ(g_BossWork[k], 2) << k;
    const int types[5] = {16, 5, 19, 11, 4};
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
      if (!BulletSlotInUse(i)) continue;
      int k = 0;
      while (types[k] != g_BulletType[i]) ++k;
      EXPECT_EQ(g_BulletColor[i], c.color) << i;
      EXPECT_EQ(g_BulletCode[i], c.codes[k]) << i;
    }
  }
}

TEST_F(LaterBosses, CurtainVolleysCarryTheirLawsValues) {
  SpawnBoss(23);
  Frames(101);
  g_BossWork[1] = g_BossWork[2] = g_BossWork[3] = g_BossWork[4] = 0;
  SeedRandom(23);
  RandomUpTo(60000);
  const int base = RandomUpTo(360);
  SeedRandom(23);
  const int x = g_EnemyX[0] - 1, y = g_EnemyY[0];
  Frames(1);
  for (int n = 0; n < 18; ++n) {
    ExpectBullet(n, {16, 10, 8, 40, 1, 4, x, y, 20, n % 2 == 0 ? -365 : 365, 50}, "arc");
    EXPECT_FLOAT_EQ(g_BulletAngle[n], float(base * double(DEGREE_UNIT) + (n + 1) * double(0.34905475f)));
  }
  // The ring of 36 accelerating, the ten aimers, the 36 turners, the 8 drifters.
  SetUp();
  SpawnBoss(23);
  Frames(101);
  g_BossWork[0] = g_BossWork[2] = g_BossWork[3] = g_BossWork[4] = 0;
  Frames(1);
  for (int n = 0; n < 36; ++n) {
    ExpectBullet(n, {5, 10, 8, 90, 1, 4, kUnchecked, kUnchecked, 0, 36 - n / 2, 10}, "ring");
    EXPECT_FLOAT_EQ(g_BulletAngle[n], Units(10 * n));
  }
  SetUp();
  SpawnBoss(23);
  Frames(101);
  g_BossWork[0] = g_BossWork[1] = g_BossWork[3] = g_BossWork[4] = 0;
  Frames(1);
  for (int n = 0; n < 10; ++n)
    ExpectBullet(n, {19, 10, 15, 40, 1, 4, kUnchecked, kUnchecked, 90, 0, 100 + 5 * n}, "aim");
  SetUp();
  SpawnBoss(23);
  Frames(101);
  g_BossWork[0] = g_BossWork[1] = g_BossWork[2] = g_BossWork[4] = 0;
  SeedRandom(24);
  RandomUpTo(60000);
  const int heading = RandomUpTo(360);
  int speeds[36], starts[36];
  for (int n = 0; n < 36; ++n) {
    speeds[n] = RandomUpTo(10);
    starts[n] = RandomUpTo(50);
  }
  SeedRandom(24);
  Frames(1);
  for (int n = 0; n < 36; ++n) {
    ExpectBullet(n, {11, 10, 10, 90, 1, 4, kUnchecked, kUnchecked, 0, 10, 150 + starts[n]},
                 "turner");
    EXPECT_EQ(g_BulletNextSpeed[n], 10 + speeds[n]);
    EXPECT_EQ(g_BulletNextHeading[n], 100 * n);
    EXPECT_FLOAT_EQ(g_BulletAngle[n], Units(heading));
  }
  SetUp();
  SpawnBoss(23);
  Frames(101);
  g_BossWork[0] = g_BossWork[1] = g_BossWork[2] = g_BossWork[3] = 0;
  const int sx = g_EnemyX[0] - 1, sy = g_EnemyY[0];
  Frames(1);
  for (int n = 0; n < 8; ++n)
    ExpectBullet(n, {4, 10, 5, 90, 1, 4, 10 * sx, 10 * sy, 5, -20, 0}, "drifter");
}

TEST_F(LaterBosses, CurtainBossMovesByHpAndGlidesBetweenDrawnPoints) {
  SpawnBoss(23);
  Frames(200);
  EXPECT_EQ(g_EnemyX[0], 500) << "holds at 500 above 40000 HP";
  g_EnemyHp[0] = 30000;
  g_EnemyVx[0] = 2;
  g_EnemyVy[0] = 2;
  Frames(1);
  EXPECT_EQ(g_EnemyX[0], 502);
  EXPECT_EQ(g_EnemyY[0], 242);
  // Glide: every 50 frames a drawn target in the band of the age, reached on the 50th.
  g_EnemyHp[0] = 20000;
  g_EnemyAge[0] = 49; // the frame sees 50: band 240
  const int sx = g_EnemyX[0], sy = g_EnemyY[0];
  SeedRandom(11);
  const int tx = RandomUpTo(140);
  const int ty = RandomUpTo(120);
  SeedRandom(11);
  g_BossWork[0] = g_BossWork[1] = g_BossWork[2] = g_BossWork[3] = g_BossWork[4] = 0;
  Frames(1);
  EXPECT_EQ(g_EnemyVx[0], 500 + tx);
  EXPECT_EQ(g_EnemyVy[0], ty + 240);
  EXPECT_EQ(g_EnemyX[0], ((500 + tx) * 1 + 49 * sx) / 50);
  EXPECT_EQ(g_EnemyY[0], ((ty + 240) * 1 + 49 * sy) / 50);
  Frames(49);
  EXPECT_EQ(g_EnemyX[0], 500 + tx);
  EXPECT_EQ(g_EnemyY[0], ty + 240);
}

TEST_F(LaterBosses, EachTenErasedBulletsCallAFireMinionByTheBossHp) {
  struct Case {
    int hp, cut, minion, left;
  } cases[] = {{60000, 10, 0, 10}, {60000, 11, 24, 1}, {30000, 25, 24, 15}, {29999, 11, 25, 1}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(23);
    g_EnemyHp[0] = c.hp;
    g_EnemyAge[0] = 9; // the frame sees age 10
    g_CutBulletCount = c.cut;
    SeedRandom(2);
    const int drift = RandomUpTo(6);
    SeedRandom(2);
    Frames(1);
    EXPECT_EQ(g_CutBulletCount, c.left) << c.hp << " " << c.cut;
    EXPECT_EQ(EnemiesOfType(24) + EnemiesOfType(25), c.minion == 0 ? 0 : 1);
    if (c.minion == 0) continue;
    const int m = SlotOf(c.minion);
    ASSERT_GE(m, 0) << c.hp;
    if (c.minion == 24) {
      EXPECT_EQ(g_EnemyX[m], g_EnemyX[0] - 5) << "moved once in the same pass";
      EXPECT_EQ(g_EnemyVy[m], drift - 3 - (drift - 3 > 0) + (drift - 3 < 0));
    } else {
      EXPECT_EQ(g_EnemyX[m], g_EnemyX[0] - 7);
    }
    EXPECT_EQ(g_EnemyFlags[m], ENEMY_FLAG_SHOT_IMMUNE);
    // Both drift off to the left and leave uncounted past x -60.
    g_EnemyX[0] = 500;
    for (int i = 0; i < 400 && EnemySlotInUse(m); ++i) Frames(1);
    EXPECT_FALSE(EnemySlotInUse(m));
    EXPECT_EQ(g_EscapedCount, 0);
  }
}

// ---- Type 26 and its dragon balls 27 ----

TEST_F(LaterBosses, DragonChargesOnItsFirstFrameIntoAHomingShotThenRunsPatternFour) {
  g_PlayerX = 100;
  g_PlayerY = 240;
  SpawnBoss(26);
  Frames(1);
  EXPECT_GE(g_BossWork[3], 1);
  ASSERT_EQ(BulletsOfType(2), 1);
  ExpectBullet(0, {2, 10, 20, 12340, 4, 4, 5 + 50000 / 30000, 0, 50000 / 30000 * 4 + 20, 300, 0},
               "homing");
  EXPECT_FLOAT_EQ(g_BulletAngle[0], AimAt(100, 240, 640, 240)) << "leaves away from the ship";
  EXPECT_EQ(g_EnemyAge[0], 0) << "a charge frame does not age";
  Frames(1);
  EXPECT_EQ(g_EnemyParamB[0], 4) << "100000 modulo 4 is 0";
  EXPECT_EQ(g_EnemyAge[0], 1);
  EXPECT_EQ(g_BossWork[4], 0);
  // At the end of the pattern the charge is armed: HP x -60 / 100000 - 45.
  g_EnemyAge[0] = 299;
  Frames(1);
  EXPECT_EQ(g_BossWork[3], -60 - 45);
  // The next pattern after a high one is the next low one, from 0.
  g_BossWork[3] = 1;
  Frames(1);
  EXPECT_EQ(g_EnemyParamB[0], 0);
  EXPECT_GE(g_BossWork[1], 1);
}

TEST_F(LaterBosses, AHitStretchesTheChargeButItNeverLastsBeyond120Frames) {
  SpawnBoss(26);
  Frames(1);
  g_BossWork[3] = -50;
  g_BossWork[4] = 0;
  int frames = 0;
  while (g_BossWork[3] <= 0 && frames < 500) {
    g_EnemyHp[0] -= 10; // hit in every frame
    g_EnemyX[0] = 320;
    g_EnemyY[0] = 240;
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 120);
  // Unhit, a charge armed at -5 ends after 6 frames; a hit moves it 5 px away from the ship.
  g_BossWork[3] = -5;
  g_BossWork[4] = 0;
  g_PlayerX = 100;
  g_PlayerY = 240;
  g_EnemyX[0] = 320;
  g_EnemyY[0] = 240;
  g_BossWork[2] = g_EnemyHp[0] + 1;
  Frames(1);
  EXPECT_EQ(g_EnemyX[0], 325);
  EXPECT_EQ(g_BossWork[3], -5);
  for (int i = 0; i < 5; ++i) Frames(1);
  EXPECT_EQ(g_BossWork[3], 0);
  Frames(1);
  EXPECT_GE(g_BossWork[3], 1);
}

TEST_F(LaterBosses, DragonPatternsMoveAndFireAsTheirTableSays) {
  struct Case {
    int pattern, age, cycle;
    int bulletType, bullets, balls;
  } cases[] = {
      {0, 4, 0, 3, 1, 1},  // a ball every frame, a slow shot every fifth
      {1, 11, 0, 19, 1, 0}, // aimers every third frame inside 10..200
      {1, 200, 0, 19, 0, 0},
      {3, 4, 0, 18, 1, 0},  // above the middle: the thrown shot that rises back (period 5)
      {3, 5, 0, 18, 0, 0},
      {4, 5, 25, 3, 4, 0},  // four slow shots at cycle 25 and 30
      {5, 4, 21, 3, 1, 1},  // balls once the dash is over
      {6, 5, 30, 3, 1, 0},  // the aimed shot at cycle 30
      {7, 5, 20, 14, 1, 0}, // the re-aiming shot at 20, 25, 30
      {7, 5, 21, 14, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(26);
    Frames(1);
    ClearBullets();
    g_EnemyParamB[0] = c.pattern;
    g_EnemyAge[0] = c.age;
    g_BossWork[0] = c.cycle;
    g_BossWork[3] = 1;
    g_EnemyX[0] = 400;
    g_EnemyY[0] = 200;
    Frames(1);
    EXPECT_EQ(BulletsOfType(c.bulletType), c.bullets) << "pattern " << c.pattern << " " << c.age;
    EXPECT_EQ(EnemiesOfType(27), c.balls) << "pattern " << c.pattern;
    if (c.pattern >= 4) {
      EXPECT_EQ(g_BossWork[0], c.cycle == 30 ? 0 : c.cycle + 1) << "the 31-frame cycle";
    }
  }
  // Pattern 2 is harmless to touch and bounces; pattern 3 sweeps right and comes back in.
  SetUp();
  SpawnBoss(26);
  Frames(1);
  g_EnemyParamB[0] = 2;
  g_EnemyAge[0] = 7;
  g_EnemyAngle[0] = 0.0f;
  g_EnemyX[0] = 630;
  g_EnemyY[0] = 200;
  SeedRandom(26);
  const int r = RandomUpTo(90);
  SeedRandom(26);
  Frames(1);
  EXPECT_EQ(g_EnemyFlags[0], ENEMY_FLAG_HARMLESS);
  EXPECT_EQ(g_EnemyX[0], 640);
  EXPECT_FLOAT_EQ(g_EnemyAngle[0], float(r * double(DEGREE_UNIT) + BATTLE_PI));
  g_EnemyParamB[0] = 3;
  g_EnemyX[0] = 740;
  Frames(1);
  EXPECT_EQ(g_EnemyFlags[0], 0);
  EXPECT_LE(g_EnemyX[0], -120);
  EXPECT_TRUE(g_EnemyY[0] <= 60 || g_EnemyY[0] >= 420);
}

TEST_F(LaterBosses, DragonBallsOrbitDriftAndHealTheDragon50EachWhenTheyReachIt) {
  SpawnBoss(26);
  Frames(1);
  g_EnemyParamB[0] = 0;
  g_EnemyHp[0] = 70000;
  SeedRandom(27);
  const int rx = RandomUpTo(1);
  const int ry = RandomUpTo(1);
  const int orbit = RandomUpTo(20);
  SeedRandom(27);
  g_SpawnX = 500;
  g_SpawnY = 240;
  SpawnEnemyType027();
  const int ball = g_NewSlot;
  EXPECT_EQ(g_EnemyVx[ball], 4 * rx - 2);
  EXPECT_EQ(g_EnemyVy[ball], 4 * ry - 2);
  EXPECT_EQ(g_EnemyParamB[ball], 20 + orbit);
  EXPECT_EQ(g_EnemyFlags[ball], ENEMY_FLAG_HARMLESS);
  g_EnemyX[0] = 400;
  g_EnemyY[0] = 240;
  g_CurrentSlot = ball;
  UpdateEnemyType027();
  EXPECT_EQ(g_EnemyParamA[ball], 100);
  EXPECT_EQ(g_EnemyParamC[ball], 100);
  const float around = float(double(AimAt(500, 240, 400, 240)) + double(BATTLE_PI / 2));
  EXPECT_EQ(g_EnemyX[ball], 500 + int(double(std::cos(around)) * (20 + orbit)));
  // From age 50 it flies at the dragon and heals it on arrival.
  int frames = 0;
  while (EnemySlotInUse(ball) && frames < 200) {
    UpdateEnemyType027();
    ++frames;
  }
  EXPECT_FALSE(EnemySlotInUse(ball));
  EXPECT_EQ(g_EnemyHp[0], 70050);
  EXPECT_EQ(g_KillCounts[168], 0);
  // While the dragon runs another pattern the balls drift and bounce in the field.
  g_EnemyParamB[0] = 5;
  g_SpawnX = 638;
  SpawnEnemyType027();
  const int drifter = g_NewSlot;
  g_EnemyVx[drifter] = 2;
  g_CurrentSlot = drifter;
  UpdateEnemyType027();
  EXPECT_EQ(g_EnemyX[drifter], 640);
  UpdateEnemyType027();
  EXPECT_EQ(g_EnemyX[drifter], 640) << "held on the edge, turned back";
  EXPECT_EQ(g_EnemyVx[drifter], -2);
  UpdateEnemyType027();
  EXPECT_EQ(g_EnemyX[drifter], 638);
}

// ---- Type 187 ----

TEST_F(LaterBosses, MermaidRingsHoldMoreBulletsAsItLosesHp) {
  struct Case {
    int hp, bullets;
  } cases[] = {{40000, 12}, {36668, 12}, {36667, 13}, {6667, 22}, {1, 24}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(187);
    EXPECT_EQ(g_EnemyHitWidth[0], 0) << "no box before its first frame";
    g_EnemyHp[0] = c.hp;
    g_EnemyAge[0] = 15;
    SeedRandom(187);
    const int first = RandomUpTo(360);
    SeedRandom(187);
    Frames(1);
    EXPECT_EQ(BulletsOfType(3), c.bullets) << c.hp;
    EXPECT_EQ(g_EnemyHitWidth[0], 90);
    EXPECT_EQ(g_EnemyFlags[0], ENEMY_FLAG_HARMLESS);
    ExpectBullet(0, {3, 15, 10, 0, 1, 4, 640, 240, 20, 0, 0}, "ring");
    ExpectBullet(1, {3, 15, 10, 0, 1, 4, 640, 240, 40, 0, 0}, "ring");
    EXPECT_FLOAT_EQ(g_BulletAngle[0], Units(first));
    EXPECT_FLOAT_EQ(g_BulletAngle[1], float(double(Units(first)) + 6.282985f / c.bullets));
  }
}

TEST_F(LaterBosses, MermaidSpreadsEvery70FramesAtFullHpAnd55At10000) {
  struct Case {
    int hp, period;
  } cases[] = {{40000, 70}, {10000, 55}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBoss(187);
    g_EnemyParamA[0] = 3;
    g_EnemyHp[0] = c.hp;
    int fired[2] = {0, 0}, n = 0;
    for (int f = 0; f < 200 && n < 2; ++f) {
      ClearBullets();
      const int age = g_EnemyAge[0];
      Frames(1);
      if (BulletsOfType(11) > 0) fired[n++] = age;
    }
    ASSERT_EQ(n, 2) << c.hp;
    EXPECT_EQ(fired[0], 0);
    EXPECT_EQ(fired[1], c.period) << c.hp;
  }
  // Thirteen per spread, each turning later than the one before.
  SetUp();
  SpawnBoss(187);
  g_EnemyParamA[0] = 3;
  SeedRandom(13);
  int p = RandomUpTo(3600);
  SeedRandom(13);
  Frames(1);
  ASSERT_EQ(BulletsOfType(11), 13);
  for (int k = 0; k < 13; ++k) {
    ExpectBullet(k, {11, 10, 14, 1, 3, 2, 80, 613, 0, 5, 10 * k + 30}, "spread");
    EXPECT_FLOAT_EQ(g_BulletAngle[k], float((p / 10) * double(DEGREE_UNIT) + BATTLE_PI));
    p += 554;
    EXPECT_EQ(g_BulletNextHeading[k], p);
    EXPECT_EQ(g_BulletNextSpeed[k], 60);
  }
}

TEST_F(LaterBosses, MermaidChangesFormAfter300FramesOrAfterItsPasses) {
  boss_test::LoadSilentSounds({101});
  g_SettingSoundEffects = 1;
  SpawnBoss(187);
  // Form 0 peeks in from the right at a drawn height to x 560 and then from the left to x 80.
  Frames(10);
  EXPECT_EQ(g_EnemyX[0], 560);
  Frames(30);
  EXPECT_EQ(g_EnemyX[0], 80 - 10 + 10) << "in from x -20 since age 30";
  const uint64_t before = kit::g_Audio.startCounter;
  g_EnemyAge[0] = 299;
  Frames(1);
  EXPECT_EQ(g_EnemyAge[0], 0);
  EXPECT_TRUE(g_EnemyParamA[0] == 1 || g_EnemyParamA[0] == 3);
  EXPECT_EQ(int(kit::g_Audio.startCounter - before), 1) << "the form-change sound";
  // Form 1 starts at a drawn side at y 400, crossing at 8 px/frame; the first sweep lasts six
  // passes, every later one five.
  g_EnemyParamA[0] = 1;
  g_EnemyAge[0] = 0;
  g_EnemyParamB[0] = 0;
  Frames(1);
  EXPECT_EQ(g_EnemyY[0], 400);
  EXPECT_TRUE(g_EnemyX[0] == -80 || g_EnemyX[0] == 720) << "placed after this frame's move";
  EXPECT_EQ(g_EnemyVx[0], g_EnemyX[0] < 320 ? 8 : -8);
  EXPECT_EQ(g_EnemyHitWidth[0], 90);
  EXPECT_EQ(g_EnemyFlags[0], 0) << "harmful to touch";
  auto passesOfSweep = [] {
    int passes = 0;
    for (int f = 0; f < 2000 && g_EnemyParamA[0] == 1; ++f) {
      const int before = g_EnemyParamB[0];
      Frames(1);
      if (g_EnemyParamA[0] == 1 && g_EnemyParamB[0] == before + 1) ++passes;
    }
    return passes + 1; // the pass that ended the sweep
  };
  EXPECT_EQ(passesOfSweep(), 6);
  EXPECT_TRUE(g_EnemyParamA[0] == 0 || g_EnemyParamA[0] == 2);
  EXPECT_EQ(g_EnemyParamB[0], 1);
  g_EnemyParamA[0] = 1;
  g_EnemyAge[0] = 0;
  EXPECT_EQ(passesOfSweep(), 5);
  // Form 2 pops up at a drawn column (0..480) from y 540 to 440 and fans upward.
  g_EnemyParamA[0] = 2;
  g_EnemyAge[0] = 0;
  Frames(10);
  EXPECT_LE(g_EnemyX[0], 480);
  EXPECT_EQ(g_EnemyY[0], 440);
  EXPECT_EQ(g_EnemyHitWidth[0], 80);
  EXPECT_EQ(g_EnemyFlags[0], ENEMY_FLAG_HARMLESS);
  ClearBullets();
  Frames(5);
  EXPECT_EQ(BulletsOfType(3), 12);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], BATTLE_PI);
  EXPECT_FLOAT_EQ(g_BulletAngle[1], float(double(BATTLE_PI) + double(BATTLE_PI) / 12));
  // Form 3 rises from (80, 620) at 7 px/frame and reappears at a drawn column.
  g_EnemyParamA[0] = 3;
  g_EnemyAge[0] = 0;
  g_EnemyParamB[0] = 1;
  Frames(1);
  EXPECT_EQ(g_EnemyX[0], 80);
  EXPECT_EQ(g_EnemyY[0], 613);
  g_SettingSoundEffects = 2;
}

} // namespace
