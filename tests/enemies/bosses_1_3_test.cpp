// The bosses of the first three stages and their minions: entry into slot 0 of an empty field,
// the phases their HP chooses, what they fire and summon, the 150-frame death sequence with its
// rewards, the boss rush's items, and the story path with its closing scene.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/battle_input.h"
#include "common/screen_utils.h"
#include "enemies/boss_fixture.h"
#include "enemies/boss_template.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/player_state.h"
#include "story/story_fixture.h"
#include "support/silent_sound.h"

namespace {

using boss_test::DistanceFrom;
using boss_test::ExpectBullet;
using boss_test::kUnchecked;

class Bosses : public boss_test::BossTest {};

// Gives the death and release sounds a short silent clip each, so that a test can count the
// sounds started.
void LoadSilentDeathSounds() {
  boss_test::LoadSilentSounds({SE_SMALL_EXPLOSION, SE_BIG_EXPLOSION, 100});
}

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

TEST_F(Bosses, EachVolleyCarriesItsPowerLookLawAndHeadings) {
  // Slime, phase 1: the spit (three fixed velocities, turned to (-10, 0) at age 30), then the
  // fan of 13 from straight down through left to straight up.
  SpawnEnemy(8, g_BattleFrame, 0, 0);
  g_EnemyAge[0] = 49;
  g_EnemyX[0] = 600;
  g_EnemyY[0] = 240;
  g_BossWork[0] = 60;
  g_PlayerY = 240;
  Frames(1);
  for (int i = 0; i < 3; ++i)
    ExpectBullet(i, {12, 15, 20, 20340, 24, 5, -7, 7 - 7 * i, -10, 0, 30}, "spit");
  for (int k = 0; k < 13; ++k) {
    ExpectBullet(3 + k, {3, 10, 15, 40, 5, 4, 598, 238, 70, 0, 0}, "fan");
    EXPECT_NEAR(g_BulletAngle[3 + k], 1.5707964 + k * 0.2617994, 1e-6);
  }
  EXPECT_FALSE(BulletSlotInUse(16));

  // Phase 2 at age 150: four homing shots on the diagonals, then the backing-off shot.
  SetUp();
  SpawnEnemy(8, g_BattleFrame, 0, 0);
  g_EnemyHp[0] = 30000;
  g_EnemyAge[0] = 149;
  g_EnemyX[0] = 300;
  g_EnemyY[0] = 200;
  Frames(1);
  for (int k = 0; k < 4; ++k) {
    ExpectBullet(k, {2, 15, 15, 12340, 1, 4, 5, 0, 20, 180, 0}, "homing");
    EXPECT_NEAR(g_BulletAngle[k], 0.7853982 + k * 1.5707964, 1e-6);
  }
  ExpectBullet(4, {5, 10, 10, 40, 8, 4, 303, 200, 0, 15, -1000}, "backing off");
  EXPECT_FALSE(BulletSlotInUse(5));

  // Phase 3 at age 200: 36 shots that gather toward the centre and at age 100 scatter at 20 or
  // 30 tenths, then one aimed shot at a drawn speed.
  SetUp();
  SpawnEnemy(8, g_BattleFrame, 0, 0);
  g_EnemyHp[0] = 100;
  g_EnemyAge[0] = 199;
  g_EnemyX[0] = 100;
  g_EnemyY[0] = 100;
  g_PlayerX = 600;
  g_PlayerY = 400;
  SeedRandom(8);
  const int extra = RandomUpTo(60);
  SeedRandom(8);
  Frames(1);
  const float toCentre = AimAt(104, 96, 320, 240);
  for (int k = 0; k < 36; ++k) {
    ExpectBullet(k, {11, 10, 10, 0, 1, 2, 104, 96, kUnchecked, kUnchecked, kUnchecked},
                 "gathering burst");
    EXPECT_FLOAT_EQ(g_BulletAngle[k], toCentre);
  }
  ExpectBullet(36, {3, 12, 20, 12340, 2, 4, 104, 96, 50 + extra, 0, 0}, "aimed");
  EXPECT_FLOAT_EQ(g_BulletAngle[36], AimAt(104, 96, 600, 400));
  EXPECT_FALSE(BulletSlotInUse(37));
  // Half a pixel a frame toward the centre; at age 100 each turns to 20 k units and flies on at
  // 2 px/frame (the first 18) or 3 (the others).
  g_BulletPower[36] = 0;
  for (int i = 0; i < 10; ++i) UpdateEnemyBullets();
  EXPECT_NEAR(DistanceFrom(0, 104, 96), 4.5, 1.5);
  for (int i = 10; i < 100; ++i) UpdateEnemyBullets();
  int turnX[36], turnY[36];
  for (int k = 0; k < 36; ++k) {
    EXPECT_NEAR(g_BulletAngle[k], 200 * k * double(DEGREE_UNIT) / 10, 1e-5) << k;
    turnX[k] = g_BulletX[k];
    turnY[k] = g_BulletY[k];
  }
  for (int i = 0; i < 10; ++i) UpdateEnemyBullets();
  for (int k : {0, 17, 18, 35})
    EXPECT_NEAR(DistanceFrom(k, turnX[k], turnY[k]), k < 18 ? 18.0 : 27.0, 1.5) << k;

  // Iimono at rage 4: a ring of 15 that moves at 20 tenths, re-aims at age 50 and flies on at
  // 70; the next ring is 45 frames away.
  SetUp();
  SpawnEnemy(9, g_BattleFrame, 0, 0);
  g_EnemyHp[0] = 14000;
  g_BossWork[2] = 14000;
  g_EnemyX[0] = 300; // the ring leaves from where it stands before its orbit step
  Frames(1);
  for (int k = 0; k < 15; ++k) {
    ExpectBullet(k, {14, 3, 20, 0, 0, 0, 300, 240, kUnchecked, kUnchecked, kUnchecked}, "ring");
    EXPECT_NEAR(g_BulletAngle[k], k * 6.2831855 / 15, 1e-6);
  }
  EXPECT_FALSE(BulletSlotInUse(15));
  EXPECT_EQ(g_BossWork[0], 1 - 45);
  g_PlayerX = 300;
  g_PlayerY = 40;
  for (int i = 0; i < 10; ++i) UpdateEnemyBullets();
  EXPECT_NEAR(DistanceFrom(0, 300, 240), 18.0, 1.5); // 2 px/frame at rage 4
  for (int i = 10; i < 50; ++i) UpdateEnemyBullets();
  const int rx = g_BulletX[0], ry = g_BulletY[0];
  EXPECT_FLOAT_EQ(g_BulletAngle[0], AimAt(rx, ry, 300, 40)); // re-aimed at age 50
  for (int i = 0; i < 10; ++i) UpdateEnemyBullets();
  EXPECT_NEAR(DistanceFrom(0, rx, ry), 63.0, 1.5); // then 7 px/frame

  // Monkey pausing at full HP: four shots of drawn life from 30 px out along its angle, the
  // first and the last on one heading.
  SetUp();
  SpawnEnemy(12, g_BattleFrame, 0, 0);
  Frames(60);
  ClearBullets();
  g_EnemyAngle[0] = 0.5f;
  g_BossWork[1] = 30;
  g_BattleFrame = 299;
  SeedRandom(12);
  int lives[4];
  for (int& life : lives) life = RandomUpTo(100);
  SeedRandom(12);
  const int x = g_EnemyX[0], y = g_EnemyY[0];
  Frames(1);
  const int sx = x + int(double(std::cos(0.5f)) * 30), sy = y + int(double(std::sin(0.5f)) * 30);
  for (int k = 0; k < 4; ++k) {
    // Life: the draw + the pause left (29) + (70000 - 50000) / 10000 x 20.
    ExpectBullet(k, {15, 1, 10, 0, 24, 14, sx, sy, 40, lives[k] + 29 + 40, 0}, "volley");
  }
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 0.5f);
  EXPECT_FLOAT_EQ(g_BulletAngle[3], float(0.5 + 6.2831855)); // a full turn on: one direction
  EXPECT_FALSE(BulletSlotInUse(4));
}

TEST_F(Bosses, MonkeyJumpsWrapsWhileJumpsAreLeftThenBouncesAndShootsAimlessly) {
  SpawnEnemy(12, g_BattleFrame, 0, 0);
  // Its spin of 10 units a frame is added in double and stored in single precision.
  float spin = 0.0f;
  for (int i = 1; i <= 60; ++i) {
    spin = float(double(spin) + 0.17452738f);
    Frames(1);
    ASSERT_EQ(g_EnemyAngle[0], spin) << "frame " << i;
  }

  // A jump: a drawn angle in whole radians, the x speed keeping its sign, power 5 + 10 while
  // more than one jump is left; an afterimage on the even age.
  ClearBullets();
  g_EnemyAge[0] = 19;
  g_BossWork[0] = 0;
  g_BossWork[1] = 0;
  g_EnemyParamA[0] = 3;
  g_EnemyVx[0] = -1;
  g_EnemyVy[0] = 0;
  g_EnemyX[0] = 300;
  g_EnemyY[0] = 240;
  SeedRandom(21);
  const float a = float(RandomUpTo(256));
  SeedRandom(21);
  Frames(1);
  EXPECT_EQ(g_EnemyParamB[0], 15);
  EXPECT_EQ(g_EnemyParamA[0], 2);
  EXPECT_FLOAT_EQ(g_SpawnAngle, a);
  EXPECT_EQ(g_EnemyVx[0], -(std::abs(int(double(std::cos(a)) * 15)) + 1));
  EXPECT_EQ(g_EnemyVy[0], int(double(std::sin(a)) * 15) - 2);
  ExpectBullet(0, {6, 5, 30, 90, 0, 4, 299, 240, 30, 50, 50}, "afterimage");
  EXPECT_FALSE(BulletSlotInUse(1));

  // With jumps left the field wraps: past the right edge to x 0.
  struct EdgeCase {
    int jumpsLeft, x, vx, wantX, wantVx;
  } edges[] = {{2, 638, 5, 0, 5}, {0, 638, 5, 640, -5}, {0, 2, -5, 0, 5}};
  for (const EdgeCase& c : edges) {
    ClearBullets();
    g_EnemyAge[0] = 20; // odd age next: no jump, no afterimage
    g_BossWork[1] = 0;
    g_EnemyParamA[0] = c.jumpsLeft;
    g_EnemyX[0] = c.x;
    g_EnemyVx[0] = c.vx;
    g_EnemyY[0] = 240;
    g_EnemyVy[0] = 0;
    Frames(1);
    EXPECT_EQ(g_EnemyX[0], c.wantX) << c.jumpsLeft << " " << c.x;
    EXPECT_EQ(g_EnemyVx[0], c.wantVx) << c.jumpsLeft << " " << c.x;
    EXPECT_EQ(BulletsOfType(6) + BulletsOfType(3), 0);
  }

  // Without jumps it shoots a fast shot in a drawn direction at every tenth age.
  ClearBullets();
  g_EnemyAge[0] = 29;
  g_BossWork[1] = 0;
  g_EnemyParamA[0] = 0;
  g_EnemyX[0] = 300;
  g_EnemyVx[0] = 1;
  SeedRandom(22);
  const int heading = RandomUpTo(360);
  SeedRandom(22);
  Frames(1);
  ExpectBullet(0, {3, 15, 20, 0, 25, 14, 301, g_EnemyY[0], 90, 0, 0}, "aimless");
  EXPECT_FLOAT_EQ(g_BulletAngle[0], float(heading * double(DEGREE_UNIT)));
}

TEST_F(Bosses, DeathSoundsOfTypes1To12FollowTheirSettingLimits) {
  LoadSilentDeathSounds();
  // Sounds started by one death, at settings 0, 1 and 2: the regular enemies and the minions
  // only with every sound on, the bosses every fifth frame of the sequence unless sounds are off.
  struct Case {
    int type, sounds[3];
  } cases[] = {
      {1, {1, 0, 0}},  {2, {1, 0, 0}},    {3, {1, 0, 0}},   {4, {1, 0, 0}},
      {5, {1, 0, 0}},  {6, {1, 0, 0}},    {7, {1, 0, 0}},   {8, {30, 30, 0}},
      {9, {30, 30, 0}}, {10, {1, 0, 0}},  {11, {1, 0, 0}},  {12, {30, 30, 0}},
  };
  for (const Case& c : cases) {
    const bool boss = c.type == 8 || c.type == 9 || c.type == 12;
    for (int setting = 0; setting < 3; ++setting) {
      SetUp();
      EXPECT_EQ(SoundsOfOneDeath(c.type, boss, setting), c.sounds[setting])
          << "type " << c.type << ", setting " << setting;
    }
  }
}

TEST_F(Bosses, IimonoReleaseSoundPlaysUnlessSoundsAreOff) {
  LoadSilentDeathSounds();
  for (int setting = 0; setting < 3; ++setting) {
    SetUp();
    SpawnEnemy(9, g_BattleFrame, 0, 0);
    g_EnemyParamA[0] = 1;
    g_EnemyAge[0] = 10;
    g_BossWork[0] = -100; // no ring this frame
    g_EnemyX[0] = 300;    // on the field, so that the minion stays
    g_SettingSoundEffects = setting;
    const uint64_t before = kit::g_Audio.startCounter;
    Frames(1);
    EXPECT_EQ(EnemiesOfType(11), 1);
    EXPECT_EQ(int(kit::g_Audio.startCounter - before), setting < 2 ? 1 : 0) << setting;
  }
  g_SettingSoundEffects = 2;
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
  } cases[] = {{50000, 4}, {33999, 5}, {16999, 6}, {85000, 0}}; // m = 0: no volley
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
