// The bosses of stages 11 to 15, their minions and the weapon trial's target: entry into slot
// 0 of an empty field, the death sequence with its rewards and the minions dying with their
// boss, and per boss the rules that decide its moves and what it fires: the fortress's passes
// and launchers, the dam's pressures and hammers, the jackal's fades and beam, the bird's orbit
// and blade, the target's damage windows, the lava giant's heat, eruptions and flares.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "common/screen_utils.h"
#include "enemies/boss_template.h"
#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/collision_probe.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "enemies/sprite_probe.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_tables.h"
#include "state/player_state.h"
#include "story/story_fixture.h"
#include "support/silent_sound.h"

namespace {

constexpr double kU = double(DEGREE_UNIT); // the degree unit as the routines widen it
constexpr double kPi = double(BATTLE_PI);

class LateBosses : public EnemyTypeTest {
protected:
  LateBosses() : EnemyTypeTest(1115) {}

  void SetUp() override {
    ResetShipField(); // a quiet ship for the collision probes
    EnemyTypeTest::SetUp();
    g_StageId = 50; // a drill id with no script of its own
    g_ClearTimer = 0;
    g_Capital = 0;
    g_ReplayPlayback = 0;
    for (int e = 0; e < EPISODE_COUNT; ++e) g_StoryProgress[e] = 2; // no story path may run
    g_BossRushDefeated = 0;
    g_BossRushTomatoes = 0;
    g_SpawnSprite = 0;
    g_BattleEndRequest = 0;
  }

  // Spawns a boss as its stage does and moves it to (x, y) before its first frame.
  static void SpawnBossAt(int type, int x, int y) {
    SpawnEnemy(type, g_BattleFrame, 0, 0);
    g_EnemyX[0] = x;
    g_EnemyY[0] = y;
  }

  // The first slot holding a live enemy of the type, or -1.
  static int SlotOfType(int type) {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) return i;
    return -1;
  }

  // Frees every enemy slot but the boss's.
  static void ClearAllButTheBoss() {
    for (int i = 1; i < ENEMY_SLOT_COUNT; ++i) g_EnemyContactDamage[i] = 0;
    g_LiveEnemyCount = 1;
  }

  static void ClearBullets() {
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 0;
  }

  // A stand-in boss in slot 0 for the minion tests: a type without routines, alive.
  static void PlaceBossStandIn(int x, int y) { PlaceEnemy(0, 106, x, y, 0, 0); }
};

// ---- Entry and death, every boss alike ----

struct Entry {
  int type, hp, contact, width, height, x, y, vx, vy, paramA, paramB;
  float angle;
  int work[BOSS_WORK_COUNT];
  int counter;
};
constexpr Entry kEntries[] = {
    {171, 80000, 10, 120, 120, 1000, 0, 0, 0, 2, 100, 0.0f, {0, 80000, 0, 0, 0}, 171},
    {173, 50000, 30, 80, 80, 640, 320, 7, 0, 0, 0, 3.1415927f, {0, 0, 0, 50000, 0}, 173},
    {175, 40000, 20, 0, 0, 900, 240, 0, 0, 255, 0, 0.0f, {0, 40000, 0, 10000, 0}, 169},
    {177, 70000, 30, 50, 50, 480, 180, 0, 0, 80, 0, 0.0f, {0, 0, 0, 0, 0}, 175},
    {179, 90000, 30, 100, 120, 320, 580, -10, 30, 0, -100, 0.0f, {0, 0, 0, 0, 0}, 176},
};

TEST_F(LateBosses, EnterSlotZeroOfAnEmptyFieldWithTheirRowAndWorkValues) {
  for (const Entry& b : kEntries) {
    SetUp();
    PlaceEnemy(5, ITEM_SCORE_CRYSTAL, 50, 50, 0, 0); // anything on the field holds a boss back
    SpawnEnemy(b.type, g_BattleFrame, 480, 180);
    EXPECT_EQ(g_LiveEnemyCount, 1) << "type " << b.type;
    EXPECT_EQ(g_BossMaxHp, 0);

    SetUp();
    for (int& w : g_BossWork) w = 99;
    SpawnEnemy(b.type, g_BattleFrame, 480, 180); // only type 177 takes the spawn point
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
    if (b.type == 177) {
      // Two draws the bird never reads, one each way.
      EXPECT_EQ(std::abs(g_EnemyVx[0]), 1);
      EXPECT_EQ(std::abs(g_EnemyVy[0]), 1);
      ExpectDrawsSinceSeed(2);
    } else {
      EXPECT_EQ(g_EnemyVx[0], b.vx) << "type " << b.type;
      EXPECT_EQ(g_EnemyVy[0], b.vy) << "type " << b.type;
      ExpectDrawsSinceSeed(0);
    }
    EXPECT_EQ(g_EnemyParamA[0], b.paramA) << "type " << b.type;
    EXPECT_EQ(g_EnemyParamB[0], b.paramB) << "type " << b.type;
    EXPECT_EQ(g_EnemyParamC[0], 0);
    EXPECT_EQ(g_EnemyAngle[0], b.angle) << "type " << b.type;
    for (int i = 0; i < BOSS_WORK_COUNT; ++i)
      EXPECT_EQ(g_BossWork[i], b.work[i]) << "type " << b.type << " work " << i;
  }
}

// Launches one minion of each kind beside the boss in slot 0 (their spawns read the spawn
// point, angle and speed).
void SpawnEveryMinion() {
  g_PlayerX = 100;
  g_PlayerY = 240;
  g_SpawnX = 320;
  g_SpawnY = 240;
  g_SpawnAngle = 0.0f;
  g_SpawnParam1 = 3;
  SpawnEnemyType172();
  SpawnEnemyType174();
  SpawnEnemyType176();
  SpawnEnemyType180();
}

TEST_F(LateBosses, DeathRuns150FramesPaysTheRowOnceAndTakesTheMinionsAlong) {
  for (const Entry& b : kEntries) {
    SCOPED_TRACE(testing::Message() << "type " << b.type);
    SetUp();
    g_ScoreCutPercent = 37;
    g_Exp = 100;
    g_Combo = 4;
    SpawnEnemy(b.type, g_BattleFrame, 480, 180);
    Frames(3);
    ClearAllButTheBoss();
    SpawnEveryMinion();
    EXPECT_EQ(g_LiveEnemyCount, 5);
    g_EnemyHp[0] = -50;
    const int x = g_EnemyX[0], y = g_EnemyY[0];
    Frames(1);
    EXPECT_EQ(g_ClearTimer, 1) << "the clear starts with the sequence";
    EXPECT_EQ(g_LiveEnemyCount, 1) << "every minion died with its boss";
    for (int counter : {172, 174, 170, 177}) EXPECT_EQ(g_KillCounts[counter], 1) << counter;
    Frames(148);
    EXPECT_TRUE(EnemySlotInUse(0));
    EXPECT_EQ(g_EnemyX[0], x) << "a dying boss does not move";
    EXPECT_EQ(g_EnemyY[0], y);
    EXPECT_EQ(g_BattleScore, 0);
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(0));
    EXPECT_EQ(g_BattleScore, 12600) << "20000 less a cut of 37";
    EXPECT_EQ(g_Capital, 10000);
    EXPECT_EQ(g_KillCounts[b.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Exp, 100);
    EXPECT_EQ(g_Combo, 4);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_BattleEndRequest, 0) << "no story path, whatever the story progress";

    // In the boss rush: the repair item and the tomato, the defeat counted, no clear.
    SetUp();
    g_StageId = BOSS_RUSH_STAGE_ID;
    g_BossRushTomatoes = 1;
    SpawnEnemy(b.type, g_BattleFrame, 480, 180);
    g_EnemyHp[0] = 0;
    Frames(BOSS_DEATH_FRAMES);
    EXPECT_EQ(g_ClearTimer, 0);
    EXPECT_EQ(g_BossRushDefeated, 1);
    EXPECT_EQ(g_BossMaxHp, 0);
    EXPECT_EQ(g_LiveEnemyCount, 2);
    EXPECT_EQ(EnemiesOfType(ITEM_TOMATO), 1);
  }
}

// ---- Type 171: the fortress ----

TEST_F(LateBosses, FortressJumpsToAnotherSideAndStops297PixelsIn) {
  struct SideRest {
    int x, y; // -1: the drawn coordinate
    float angle;
  };
  const SideRest rest[4] = {{543, -1, 0.0f}, {-1, 97, 4.712389f}, {97, -1, 3.1415927f},
                            {-1, 383, 1.5707964f}};
  for (int from = 0; from < 4; ++from) {
    bool seen[3] = {false, false, false};
    for (int seed = 1; seed < 40; ++seed) {
      SetUp();
      SpawnEnemy(171, g_BattleFrame, 0, 0);
      g_EnemyParamA[0] = from;
      // The turn, then the place along the new side: y on the left and right, x above and below.
      SeedRandom(seed);
      const int turn = RandomUpTo(2);
      const int side = (from + turn + 1) % 4;
      const int drawn = RandomUpTo(side % 2 == 0 ? 240 : 360);
      SeedRandom(seed);
      Frames(1);
      seen[turn] = true;
      ASSERT_NE(g_EnemyParamA[0], from);
      ASSERT_EQ(g_EnemyParamA[0], side) << "from " << from << " turn " << turn;
      EXPECT_EQ(g_EnemyAngle[0], rest[side].angle);
      // Off the field on the new side, then 99 frames in at 3 px.
      Frames(99);
      EXPECT_EQ(g_EnemyX[0], rest[side].x >= 0 ? rest[side].x : 180 + drawn) << side;
      EXPECT_EQ(g_EnemyY[0], rest[side].y >= 0 ? rest[side].y : 120 + drawn) << side;
      const int x = g_EnemyX[0], y = g_EnemyY[0];
      Frames(20);
      EXPECT_EQ(g_EnemyX[0], x) << "at rest";
      EXPECT_EQ(g_EnemyY[0], y);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "every turn drawn from side " << from;
  }
}

TEST_F(LateBosses, FortressRestsUntilDamagePressesTheNextPass) {
  SpawnEnemy(171, g_BattleFrame, 0, 0);
  // Undamaged, each corner volley spends more pressure than the frames between bring.
  for (int i = 0; i < 2000; ++i) {
    Frames(1);
    ClearAllButTheBoss();
  }
  EXPECT_LT(g_EnemyParamB[0], -1800) << "still at rest";
  EXPECT_LE(g_BossWork[0], 10000);
  const int x = g_EnemyX[0], y = g_EnemyY[0];
  g_EnemyHp[0] -= 10000;
  Frames(1); // the damage becomes pressure
  EXPECT_GT(g_BossWork[0], 10000);
  Frames(1); // a pass starts and it moves out
  EXPECT_EQ(g_EnemyParamB[0], 199);
  EXPECT_EQ(std::abs(g_EnemyX[0] - x) + std::abs(g_EnemyY[0] - y), 3);
}

TEST_F(LateBosses, FortressLaunchersComeFasterWhileItMovesAndAsItsHpFalls) {
  struct Case {
    int hp;
    bool moving;
    int volleys; // in 720 frames
  } cases[] = {{80000, true, 720 / 18}, {80000, false, 720 / 72}, {9999, true, 720 / 10},
               {9999, false, 720 / 40}};
  for (const Case& c : cases) {
    SetUp();
    SpawnEnemy(171, g_BattleFrame, 0, 0);
    int launchers = 0;
    for (int i = 0; i < 720; ++i) {
      g_EnemyHp[0] = c.hp;
      g_BossWork[1] = c.hp;
      g_BossWork[0] = 0;
      g_EnemyParamB[0] = c.moving ? 150 : -10;
      g_EnemyX[0] = 320;
      g_EnemyY[0] = 240;
      Frames(1);
      launchers += EnemiesOfType(172);
      ClearAllButTheBoss();
    }
    EXPECT_EQ(launchers, 4 * c.volleys) << c.hp << (c.moving ? " moving" : " at rest");
  }
}

TEST_F(LateBosses, FortressCornerBulletsHomeOutwardFromTheCornersAndSpendPressure) {
  SpawnBossAt(171, 320, 240);
  g_EnemyAge[0] = 80;
  g_EnemyParamB[0] = -10;
  g_BossWork[0] = 500;
  g_BattleFrame = 99; // the pass makes it 100
  Frames(1);
  ASSERT_EQ(BulletsOfType(2), 4);
  const double f = 100 * kU;
  struct Corner {
    int x, y, quarters;
  } corners[] = {{240, 160, 5}, {400, 160, 7}, {400, 320, 1}, {240, 320, 3}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g_BulletX[k], corners[k].x) << k;
    EXPECT_EQ(g_BulletY[k], corners[k].y) << k;
    EXPECT_EQ(g_BulletAngle[k], float(f + corners[k].quarters * kPi / 4.0)) << k;
    EXPECT_EQ(g_BulletPower[k], 10);
    EXPECT_EQ(g_BulletHitWidth[k], 15);
    EXPECT_EQ(g_BulletCode[k], 12340);
    EXPECT_EQ(g_BulletColor[k], 1);
    EXPECT_EQ(g_BulletSprite[k], 4);
    EXPECT_EQ(g_BulletParamA[k], 4);   // px a frame
    EXPECT_EQ(g_BulletParamC[k], 12);  // turn, tenths of a unit
    EXPECT_EQ(g_BulletParamD[k], 180); // homing frames
  }
  EXPECT_EQ(g_BossWork[0], 500 - (80000 / 1600 + 50) + 1);
  // Without the pressure, no volley.
  ClearBullets();
  g_EnemyAge[0] = 160;
  g_BossWork[0] = 100;
  Frames(1);
  EXPECT_EQ(BulletsOfType(2), 0);
}

TEST_F(LateBosses, LauncherAcceleratesAtTheShipsOldPlaceAndOutlivesAge100OffTheField) {
  PlaceBossStandIn(320, 240);
  g_PlayerX = 100;
  g_PlayerY = 200;
  g_SpawnX = 300;
  g_SpawnY = 200;
  SpawnEnemyType172();
  const int s = g_NewSlot;
  EXPECT_EQ(g_EnemyHp[s], 100);
  EXPECT_EQ(g_EnemyContactDamage[s], 20);
  EXPECT_EQ(g_EnemyHitWidth[s], 26);
  EXPECT_FLOAT_EQ(g_EnemyAngle[s], 3.1415927f);
  g_PlayerY = 400; // it keeps its line
  // n x (n - 1) / 20 px after the (n + 1)th update: 45 tenths after the 11th.
  Frames(11);
  EXPECT_EQ(g_EnemyX[s], 296);
  EXPECT_EQ(g_EnemyY[s], 200);
  Frames(10); // 190 tenths
  EXPECT_EQ(g_EnemyX[s], 281);

  // Launched off the field, it stays until its age passes 100, and leaves with no escape.
  SetUp();
  PlaceBossStandIn(320, 240);
  g_PlayerX = -400;
  g_PlayerY = 240;
  g_SpawnX = -50;
  g_SpawnY = 240;
  SpawnEnemyType172();
  const int t = g_NewSlot;
  Frames(100);
  EXPECT_TRUE(EnemySlotInUse(t));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(t));
  EXPECT_EQ(g_EscapedCount, 0);
  EXPECT_EQ(g_KillCounts[172], 0);
  EXPECT_EQ(g_LiveEnemyCount, 1);
}

// ---- Type 173: the dam and its hammers ----

TEST_F(LateBosses, DamThrowsOnlyWhileFewerThanTwoObjectsAreOnTheField) {
  g_PlayerX = 120;
  g_PlayerY = 240;
  SpawnBossAt(173, 320, 240);
  g_BossWork[0] = 12000; // above the cost of HP / 10 + 5000 = 10000
  PlaceEnemy(7, 106, 600, 50, 0, 0); // a second object on the field
  Frames(1);
  EXPECT_EQ(EnemiesOfType(174), 0) << "two objects: no throw";
  EXPECT_EQ(g_BossWork[0], 12000 + (400 - 200) / 4);

  // Alone: one hammer at the ship, speed 3 at full HP.
  SetUp();
  SpawnBossAt(173, 320, 240);
  g_BossWork[0] = 12000;
  Frames(1);
  ASSERT_EQ(EnemiesOfType(174), 1);
  const int h = SlotOfType(174);
  EXPECT_EQ(g_EnemyVx[h], 3);
  EXPECT_FLOAT_EQ(g_EnemyAngle[h], 3.1415927f);
  EXPECT_EQ(g_EnemyFlags[h], ENEMY_FLAG_SHOT_IMMUNE);
  EXPECT_EQ(g_BossWork[0], 2000 + 50);
  // The hammer out blocks the next throw.
  g_BossWork[0] = 50000;
  Frames(1);
  EXPECT_EQ(EnemiesOfType(174), 1);

  // With more than HP / 3 + 15000 left after the first, four more in the four directions.
  SetUp();
  SpawnBossAt(173, 320, 240);
  g_BossWork[0] = 10000 + 31667;
  Frames(1);
  EXPECT_EQ(EnemiesOfType(174), 5);
  // The aimed one, then the aim again and three quarter turns on, each added in double.
  float turn = 3.1415927f;
  int k = 0;
  for (int i = 1; i < ENEMY_SLOT_COUNT; ++i) {
    if (!EnemySlotInUse(i) || g_EnemyType[i] != 174) continue;
    EXPECT_EQ(g_EnemyAngle[i], turn) << "hammer " << k;
    if (k++ > 0) turn = float(double(turn) + double(1.5707964f));
  }
  EXPECT_EQ(g_BossWork[0], 50) << "emptied, then the distance's gain";
  // One short of it: the single hammer only.
  SetUp();
  SpawnBossAt(173, 320, 240);
  g_BossWork[0] = 10000 + 31666;
  Frames(1);
  EXPECT_EQ(EnemiesOfType(174), 1);
}

TEST_F(LateBosses, DamHammersSpeedUpAsItsHpFalls) {
  struct Case {
    int hp, speed;
  } cases[] = {{50000, 3}, {40001, 3}, {40000, 4}, {20001, 4}, {20000, 5}, {1, 5}};
  for (const Case& c : cases) {
    SetUp();
    SpawnEnemy(173, g_BattleFrame, 0, 0);
    g_EnemyHp[0] = c.hp;
    g_BossWork[3] = c.hp;
    g_BossWork[0] = 1000000;
    Frames(1);
    const int h = SlotOfType(174);
    ASSERT_GE(h, 1) << c.hp;
    EXPECT_EQ(g_EnemyVx[h], c.speed) << c.hp;
  }
}

TEST_F(LateBosses, DamPressuresFollowTheShipsDistanceTheFramesAndTheDamage) {
  struct Case {
    int shipX;
    int throwGain, fireGain;
  } cases[] = {{220, 75, 0}, {20, 25, 100}, {-280, 50, 400}};
  for (const Case& c : cases) {
    SetUp();
    g_PlayerX = c.shipX;
    g_PlayerY = 240;
    SpawnBossAt(173, 320, 240);
    g_BossWork[3] = 50000 + 300; // 300 damage since the last frame
    Frames(1);
    EXPECT_EQ(g_BossWork[0], c.throwGain) << c.shipX;
    EXPECT_EQ(g_BossWork[1], c.fireGain) << c.shipX;
    EXPECT_EQ(g_BossWork[2], 2 + 300) << "2 a frame at full HP and the damage";
    EXPECT_EQ(g_BossWork[3], 50000);
  }
  // At 30000 HP the frames add 6; a rage of 7000 piles up throw and fire pressure.
  SetUp();
  SpawnEnemy(173, g_BattleFrame, 0, 0);
  g_PlayerX = 120;
  g_EnemyX[0] = 320;
  g_EnemyY[0] = 240;
  g_EnemyHp[0] = 30000;
  g_BossWork[3] = 30000;
  g_BossWork[2] = 7000;
  Frames(1);
  EXPECT_EQ(g_BossWork[0], 99999 + 50);
  EXPECT_EQ(g_BossWork[1], 30000);
  EXPECT_EQ(g_BossWork[2], 6);
}

TEST_F(LateBosses, DamFiresAtADrawnPointNearTheShipEveryFifthFrameUnderPressure) {
  g_PlayerX = 220;
  g_PlayerY = 240;
  SpawnBossAt(173, 320, 240);
  g_EnemyAge[0] = 4;
  g_BossWork[1] = 5500; // HP / 20 + 3000
  SeedRandom(73);
  const int dy = RandomUpTo(200);
  const int dx = RandomUpTo(200);
  SeedRandom(73);
  Frames(1);
  ASSERT_EQ(BulletsOfType(44), 1);
  EXPECT_EQ(g_BulletPower[0], 10);
  EXPECT_EQ(g_BulletParamC[0], 10) << "px a frame";
  EXPECT_EQ(g_BulletAngle[0], AimAt(320, 240, 220 + dx - 100, 240 + dy - 100));
  EXPECT_EQ(g_BossWork[1], 0);
  // Off the fifth frame, or short of the cost, it holds fire.
  for (int age : {5, 9}) {
    ClearBullets();
    g_EnemyAge[0] = age;
    g_BossWork[1] = age == 5 ? 5500 : 5499;
    Frames(1);
    EXPECT_EQ(BulletsOfType(44), 0) << age;
  }
}

TEST_F(LateBosses, DamTakesANewSpeedAndHeadingEvery50FramesByTheShipsDistance) {
  struct Case {
    int hp, shipX, speed;
    int kind; // 0 away, 1 circling, 2 toward
    double side;
  } cases[] = {{50000, 220, 6, 0, -1.0}, {45000, 20, 6, 1, 1.0}, {30000, -180, 7, 2, -1.0},
               {9999, 220, 8, 0, 1.0}};
  for (const Case& c : cases) {
    SetUp();
    g_PlayerX = c.shipX;
    g_PlayerY = 240;
    SpawnBossAt(173, 320, 240);
    g_EnemyHp[0] = c.hp;
    g_BossWork[3] = c.hp;
    g_EnemyVx[0] = 0; // holds still this frame
    g_EnemyAge[0] = 49;
    SeedRandom(17);
    const int r = RandomUpTo(c.kind == 1 ? 90 : 45);
    SeedRandom(17);
    Frames(1);
    EXPECT_EQ(g_EnemyVx[0], c.speed) << c.hp;
    double want;
    if (c.kind == 0) want = double(AimAt(c.shipX, 240, 320, 240)) + c.side * (r * kU);
    else if (c.kind == 1)
      want = double(AimAt(c.shipX, 240, 320, 240)) + c.side * (r * kU + kPi / 4.0);
    else want = double(AimAt(320, 240, c.shipX, 240)) - c.side * (r * kU);
    EXPECT_EQ(g_EnemyAngle[0], float(want)) << c.hp;
  }
}

TEST_F(LateBosses, DamAndHammerBounceOffTheEdgesOntoThem) {
  struct Case {
    int x, y, wantX, wantY;
    bool mirrorX, mirrorY;
  } cases[] = {{646, 240, 640, 240, true, false},
               {-3, 240, 0, 240, true, false},
               {320, 485, 320, 480, false, true},
               {320, -2, 320, 0, false, true},
               {640, 480, 640, 480, false, false}};
  for (int type : {173, 174}) {
    for (const Case& c : cases) {
      SetUp();
      int s = 0;
      if (type == 173) {
        SpawnEnemy(173, g_BattleFrame, 0, 0);
      } else {
        PlaceBossStandIn(320, 240);
        g_SpawnX = 320;
        g_SpawnY = 240;
        g_SpawnParam1 = 0; // standing still
        g_SpawnAngle = 0.0f;
        SpawnEnemyType174();
        s = g_NewSlot;
      }
      g_EnemyVx[s] = 0;
      g_EnemyAngle[s] = 0.3f;
      g_EnemyX[s] = c.x;
      g_EnemyY[s] = c.y;
      Frames(1);
      EXPECT_EQ(g_EnemyX[s], c.wantX) << type << " " << c.x << "," << c.y;
      EXPECT_EQ(g_EnemyY[s], c.wantY) << type << " " << c.x << "," << c.y;
      float want = 0.3f;
      if (c.mirrorX) want = float(kPi - double(0.3f));
      if (c.mirrorY) want = float(double(6.2831855f) - double(0.3f));
      EXPECT_EQ(g_EnemyAngle[s], want) << type << " " << c.x << "," << c.y;
    }
  }
}

TEST_F(LateBosses, HammerFliesOutTurnsBackTracesItsChainAndIsCaught) {
  PlaceBossStandIn(320, 240);
  g_SpawnX = 320;
  g_SpawnY = 240;
  g_SpawnParam1 = 3;
  g_SpawnAngle = 1.5707964f; // straight down
  SpawnEnemyType174();
  const int h = g_NewSlot;
  EXPECT_EQ(g_EnemyHp[h], 1);
  EXPECT_EQ(g_EnemyContactDamage[h], 30);
  EXPECT_EQ(g_EnemyHitWidth[h], 40);
  Frames(1);
  EXPECT_EQ(g_EnemyY[h], 246) << "twice its speed a frame";
  // Nine one-frame zones of power 10 between the boss and the hammer.
  ASSERT_EQ(BulletsOfType(43), 9);
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(g_BulletX[k - 1], 320 * k / 10 + (10 - k) * 320 / 10) << k;
    EXPECT_EQ(g_BulletY[k - 1], 240 * k / 10 + (10 - k) * 246 / 10) << k;
    EXPECT_EQ(g_BulletPower[k - 1], 10);
    EXPECT_EQ(g_BulletHitWidth[k - 1], 20);
  }
  // Out until its age passes 450 / 4 = 112; then it turns to the boss and speeds up on even
  // ages.
  g_EnemyX[h] = 320;
  g_EnemyY[h] = 400;
  g_EnemyAge[h] = 112;
  Frames(1);
  EXPECT_EQ(g_EnemyY[h], 406) << "still outward at age 112";
  Frames(1);
  EXPECT_FLOAT_EQ(g_EnemyAngle[h], 4.712389f) << "back toward the boss at age 113";
  EXPECT_EQ(g_EnemyVx[h], 3) << "odd age: no speed-up";
  Frames(1);
  EXPECT_EQ(g_EnemyVx[h], 4);
  // Caught within 30 px: it leaves without a count.
  g_EnemyX[h] = 340;
  g_EnemyY[h] = 240;
  g_EnemyVx[h] = 10;
  g_EnemyAge[h] = 200;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(h));
  EXPECT_EQ(g_KillCounts[174], 0);
  EXPECT_EQ(g_EscapedCount, 0);
  EXPECT_EQ(g_LiveEnemyCount, 1);
  // A speed of 0 or -1 skips the tests that divide by it.
  g_SpawnX = 100;
  g_SpawnY = 100;
  for (int speed : {0, -1}) {
    g_SpawnParam1 = speed;
    SpawnEnemyType174();
    const int z = g_NewSlot;
    g_EnemyAge[z] = 500;
    Frames(2);
    EXPECT_TRUE(EnemySlotInUse(z)) << speed;
  }
}

// ---- Type 175: the jackal and its beam ----

TEST_F(LateBosses, JackalCannotBeHitUntilItsFirstFadeInEnds) {
  SpawnEnemy(175, g_BattleFrame, 0, 0);
  // Frame 2 starts the fade-out from x 900; it reappears at (480, 240) on frame 19 and is
  // back in full on frame 36.
  for (int frame = 1; frame <= 36; ++frame) {
    Frames(1);
    const bool back = frame == 36;
    EXPECT_EQ(g_EnemyHitWidth[0], back ? 50 : 0) << "frame " << frame;
    EXPECT_EQ(g_EnemyHitHeight[0], back ? 70 : 0) << "frame " << frame;
    EXPECT_EQ(collision_probe::ShotHits(0), back) << "frame " << frame;
    g_EnemyHp[0] = 40000;
    if (frame < 19) {
      EXPECT_EQ(g_EnemyX[0], 900) << "frame " << frame;
    }
    if (frame == 19) {
      EXPECT_EQ(g_EnemyX[0], 480);
      EXPECT_EQ(g_EnemyY[0], 240);
      EXPECT_EQ(g_EnemyParamA[0], 0);
    }
  }
  EXPECT_EQ(g_EnemyParamA[0], 255);
  EXPECT_EQ(g_EnemyParamB[0], 0);
  EXPECT_EQ(g_BossWork[3], 10000 - 2000) << "the ring credit at full HP";
  // It fades out again from the next teleport on and cannot be hit while it fades.
  g_BossWork[0] = 30000;
  Frames(2);
  EXPECT_EQ(g_EnemyParamB[0], -15);
  EXPECT_FALSE(collision_probe::ShotHits(0));
}

TEST_F(LateBosses, JackalFadesInToADrawnDiagonalAndPaysItsRingCredit) {
  struct Case {
    int hp, speed, bounceSpeed, lowestCost, highestCost;
  } cases[] = {{40000, 3, 2, 2000, 2000}, {20001, 3, 2, 3000, 4000}, {20000, 4, 3, 3000, 4000},
               {100, 4, 3, 3995, 5990}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBossAt(175, 320, 240);
    g_EnemyHp[0] = c.hp;
    g_BossWork[1] = c.hp;
    g_EnemyAge[0] = 60;
    g_EnemyParamA[0] = 240;
    g_EnemyParamB[0] = 15;
    g_BossWork[3] = 100000;
    Frames(1);
    EXPECT_EQ(g_EnemyParamB[0], 0) << c.hp;
    EXPECT_EQ(std::abs(g_EnemyVx[0]), c.speed) << c.hp;
    EXPECT_EQ(std::abs(g_EnemyVy[0]), c.speed) << c.hp;
    const int cost = 100000 - g_BossWork[3];
    EXPECT_GE(cost, c.lowestCost) << c.hp;
    EXPECT_LE(cost, c.highestCost) << c.hp;
    // Past the left edge it turns back at the slower speed.
    g_EnemyX[0] = -1;
    g_EnemyVx[0] = -c.speed;
    Frames(1);
    EXPECT_EQ(g_EnemyVx[0], c.bounceSpeed) << c.hp;
  }
}

TEST_F(LateBosses, JackalRoamingFiresItsRingHomingShotAndScatter) {
  SpawnBossAt(175, 320, 240);
  g_EnemyAge[0] = 30; // the update makes it 31: no scatter
  g_BossWork[0] = -1000000;
  g_BossWork[3] = -1;
  g_BossWork[4] = 30001 - (1500 - 40000 / 80);
  SeedRandom(9);
  RandomUpTo(1024); // the roaming draw; the ring draws nothing at its spawn
  const int offset = RandomUpTo(90);
  SeedRandom(9);
  Frames(1);
  EXPECT_EQ(BulletsOfType(29), 10) << "the ring";
  EXPECT_EQ(g_BossWork[3], 9999);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(g_BulletCode[i], 20340);
    EXPECT_EQ(g_BulletHitWidth[i], 20);
    EXPECT_EQ(g_BulletParamC[i], 5) << "px a frame";
  }
  ASSERT_EQ(BulletsOfType(2), 1) << "the homing shot";
  EXPECT_EQ(g_BulletSprite[10], 29);
  EXPECT_EQ(g_BulletParamA[10], 10);
  EXPECT_EQ(g_BulletParamC[10], 10);
  EXPECT_EQ(g_BulletParamD[10], 100);
  EXPECT_EQ(g_BulletAngle[10],
            float(double(AimAt(320, 240, 120, 240)) - kPi / 4.0 + offset * kU));
  EXPECT_EQ(g_BossWork[4], 1);
  // Every tenth age a slow bullet that lives 334 frames at full HP.
  ClearBullets();
  g_EnemyAge[0] = 39;
  Frames(1);
  ASSERT_EQ(BulletsOfType(15), 1);
  EXPECT_EQ(g_BulletParamC[0], 20);
  EXPECT_EQ(g_BulletParamD[0], 500 - 40000 / 240);
  EXPECT_EQ(g_BulletCode[0], 41);
}

TEST_F(LateBosses, JackalBeamTracksGlowsAndFiresItsSegments) {
  g_PlayerX = 100;
  g_PlayerY = 240;
  SpawnBossAt(175, 320, 240);
  g_EnemyParamC[0] = 500;
  g_BossWork[0] = -1000000; // no teleport
  int tracked = 0, glowing = 0, segments = 0, frames = 0;
  float aim = 0.0f;
  do {
    g_PlayerY = 100 + frames; // the ship moves on
    Frames(1);
    ++frames;
    EXPECT_EQ(g_EnemyX[0], 320) << "it holds still";
    const float a = g_EnemyAngle[0];
    if (a == AimAt(320, 240, g_PlayerX, g_PlayerY)) {
      ++tracked;
      aim = a;
    }
    EXPECT_EQ(a, aim) << "the aim holds after tracking, frame " << frames;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == BULLET_TYPE_EXPLOSION) {
        EXPECT_EQ(g_BulletSprite[i], 11);
        ++glowing;
      }
    ClearBullets();
    for (int i = 1; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == 176 &&
          g_EnemyX[i] == 320 + AlongX(a, 30) + AlongX(a, 50)) {
        EXPECT_EQ(g_EnemyAngle[i], a);
        ++segments;
      }
  } while (g_BossWork[2] > 0 && frames < 500);
  EXPECT_EQ(tracked, 19);
  EXPECT_EQ(glowing, 40);
  EXPECT_EQ(segments, 119);
  EXPECT_EQ(frames, 160);
  EXPECT_EQ(g_EnemyParamC[0], 0) << "roaming frames count anew";
}

TEST_F(LateBosses, BeamSegmentFlies50PixelsAFrameWithoutAgeingAndLeavesPast60) {
  PlaceBossStandIn(320, 240);
  g_SpawnX = 300;
  g_SpawnY = 240;
  g_SpawnAngle = 3.1415927f;
  SpawnEnemyType176();
  const int s = g_NewSlot;
  EXPECT_EQ(g_EnemyFlags[s], ENEMY_FLAG_SHOT_IMMUNE);
  EXPECT_EQ(g_EnemyHitWidth[s], 90);
  EXPECT_EQ(g_EnemyContactDamage[s], 30);
  Frames(7);
  EXPECT_TRUE(EnemySlotInUse(s));
  EXPECT_EQ(g_EnemyX[s], -50);
  EXPECT_EQ(g_EnemyAge[s], 0);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(s));
  EXPECT_EQ(g_KillCounts[170], 0);
}

TEST_F(LateBosses, JackalFacesTheShipMirroredAndIsTintedByItsBrightness) {
  const int probe = sprite_probe::LoadStripImage();
  ASSERT_GE(probe, 0);
  sprite_probe::ProbeSprites sprites;
  sprites.Only(172, probe);
  struct Case {
    int shipX, brightness;
    bool mirrored;
  } cases[] = {{100, 255, false}, {500, 255, true}, {100, 120, false}};
  for (const Case& c : cases) {
    SetUp();
    g_PlayerX = c.shipX;
    SpawnBossAt(175, 320, 240);
    g_BossWork[0] = -1000000;
    g_EnemyParamA[0] = c.brightness;
    ClearDrawTarget();
    Frames(1);
    // The probe's red quarter: left of the centre as drawn, right of it mirrored.
    const sprite_probe::Blob red = sprite_probe::FindAll(uint32_t(c.brightness) << 16);
    ASSERT_GT(red.count, 0) << c.shipX << " " << c.brightness;
    EXPECT_EQ(red.x > 320, c.mirrored) << c.shipX;
    EXPECT_EQ(sprite_probe::FindAll(sprite_probe::kRed).count > 0, c.brightness == 255);
  }
}

TEST_F(LateBosses, JackalSoundsPlayUnlessSoundsAreOff) {
  story_test::StartKitOnce();
  g_SoundHandles[103] = test_support::LoadSilentSound(3);
  g_SoundHandles[104] = test_support::LoadSilentSound(3);
  for (int setting = 0; setting < 3; ++setting) {
    SetUp();
    g_SettingSoundEffects = setting;
    SpawnEnemy(175, g_BattleFrame, 0, 0);
    uint64_t before = kit::g_Audio.startCounter;
    Frames(19); // faded out: the fade sound
    EXPECT_EQ(int(kit::g_Audio.startCounter - before), setting < 2 ? 1 : 0) << setting;
    Frames(17);
    g_EnemyParamC[0] = 500;
    g_BossWork[0] = -1000000;
    before = kit::g_Audio.startCounter;
    Frames(1); // the charge sound
    EXPECT_EQ(int(kit::g_Audio.startCounter - before), setting < 2 ? 1 : 0) << setting;
  }
  g_SettingSoundEffects = 2;
}

// ---- Type 177: the bird ----

TEST_F(LateBosses, BirdReversesItsOrbitAtAges1000And2000AndBreathes) {
  SpawnEnemy(177, g_BattleFrame, 480, 180);
  struct Case {
    int age;
    double sign;
  } cases[] = {{998, 1}, {999, 1}, {1000, -1}, {1001, -1}, {1999, -1},
               {2000, 1}, {2999, 1}, {3000, -1}};
  for (const Case& c : cases) {
    g_EnemyAge[0] = c.age;
    g_EnemyAngle[0] = 1.0f;
    g_EnemyParamB[0] = 999; // 1000 after the frame's count
    Frames(1);
    const double step = 1000 * kU / 10000 + kU;
    EXPECT_EQ(g_EnemyAngle[0], float(1.0 + c.sign * step)) << "age " << c.age;
  }
  // Breathing: the orbit shrinks from 80 to 10 over 70 frames and grows back over 70.
  SetUp();
  SpawnEnemy(177, g_BattleFrame, 480, 180);
  Frames(1);
  EXPECT_EQ(g_EnemyParamA[0], 79);
  const float a = g_EnemyAngle[0];
  EXPECT_EQ(g_EnemyX[0], 320 + int(double(std::cos(a)) * 79 * 4));
  EXPECT_EQ(g_EnemyY[0], 240 + int(double(std::sin(a)) * 79 * 3));
  Frames(69);
  EXPECT_EQ(g_EnemyParamA[0], 10);
  Frames(70);
  EXPECT_EQ(g_EnemyParamA[0], 80);
}

TEST_F(LateBosses, BirdSweepsItsBladeAndSpraysFasterTheMoreItIsHit) {
  SpawnEnemy(177, g_BattleFrame, 480, 180);
  g_EnemyAngle[0] = 0.5f;
  Frames(1);
  // Eleven zones of power 30 along the angle before the turn.
  ASSERT_EQ(BulletsOfType(30), 11);
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(g_BulletX[k - 1], 320 + int(double(std::cos(0.5f)) * k * 40)) << k;
    EXPECT_EQ(g_BulletY[k - 1], 240 + int(double(std::sin(0.5f)) * k * 30)) << k;
    EXPECT_EQ(g_BulletPower[k - 1], 30);
  }
  // The spray: on the seventh frame, then every eighth.
  SetUp();
  SpawnEnemy(177, g_BattleFrame, 480, 180);
  int sprays = 0;
  for (int frame = 1; frame <= 31; ++frame) {
    ClearBullets();
    Frames(1);
    const bool due = frame == 7 || frame == 15 || frame == 23 || frame == 31;
    ASSERT_EQ(BulletsOfType(3), due ? 1 : 0) << "frame " << frame;
    if (!due) continue;
    ++sprays;
    const int s = 11; // after the blade
    EXPECT_EQ(g_BulletParamA[s], 320);
    EXPECT_EQ(g_BulletParamB[s], 240);
    EXPECT_EQ(g_BulletParamC[s], 20) << "tenths of a px";
    EXPECT_EQ(g_BulletCode[s], 41);
    EXPECT_EQ(g_BulletHitWidth[s], 10);
  }
  EXPECT_EQ(sprays, 4);
  // Hit on every frame, the pressure doubles: 2000 after 1000 frames, and 24 tenths.
  SetUp();
  SpawnEnemy(177, g_BattleFrame, 480, 180);
  for (int i = 0; i < 1000; ++i) {
    ClearBullets();
    g_EnemyHitMask[0] = 1;
    Frames(1);
  }
  EXPECT_EQ(g_EnemyParamB[0], 2000);
  g_BossWork[0] = 300;
  ClearBullets();
  Frames(1);
  ASSERT_EQ(BulletsOfType(3), 1);
  EXPECT_EQ(g_BulletParamC[11], 24);
}

// ---- Type 178: the weapon trial's target ----

// Lays shots of a power on the target in slot s and runs the shot pass.
void HitTargetWith(int s, int shots, int power) {
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 0;
  for (int i = 0; i < shots; ++i) {
    g_ShotType[i] = 1;
    g_ShotPower[i] = power;
    g_ShotX[i] = g_EnemyX[s];
    g_ShotY[i] = g_EnemyY[s];
    g_ShotHitWidth[i] = 10;
    g_ShotHitHeight[i] = 10;
    g_ShotAttr[i] = 0;
    g_ShotCarry[i] = 0;
  }
  CollideShotsEnemies();
}

TEST_F(LateBosses, TargetEntersAnEmptyFieldWithoutTheBossState) {
  PlaceEnemy(5, ITEM_SCORE_CRYSTAL, 50, 50, 0, 0);
  SpawnEnemy(178, g_BattleFrame, 0, 0);
  EXPECT_EQ(EnemiesOfType(178), 0);
  SetUp();
  for (int& w : g_BossWork) w = 99;
  SpawnEnemy(178, g_BattleFrame, 0, 0);
  ASSERT_TRUE(EnemySlotInUse(0));
  EXPECT_EQ(g_EnemyHp[0], 1000000);
  EXPECT_EQ(g_EnemyContactDamage[0], 60);
  EXPECT_EQ(g_EnemyHitWidth[0], 90);
  EXPECT_EQ(g_EnemyFlags[0], ENEMY_FLAG_HARMLESS);
  EXPECT_EQ(g_EnemyX[0], 320);
  EXPECT_EQ(g_EnemyY[0], 240);
  EXPECT_EQ(g_BossMaxHp, 0);
  EXPECT_EQ(g_BossWork[0], 99);
}

TEST_F(LateBosses, TargetSumsTheDamageAndTheHitFramesOfAWindowThenFreezesAndClears) {
  SpawnEnemy(178, g_BattleFrame, 0, 0);
  Frames(5);
  EXPECT_EQ(g_EnemyParamC[0], -5) << "idle: the timer runs on below 0";
  // Three shots of 40 in one frame: 120 damage, one hit; a window opens.
  HitTargetWith(0, 3, 40);
  EXPECT_EQ(g_EnemyHp[0], 1000000 - 120);
  Frames(1);
  EXPECT_EQ(g_EnemyParamA[0], 1);
  EXPECT_EQ(g_EnemyParamB[0], 120);
  EXPECT_EQ(g_EnemyParamC[0], 999);
  EXPECT_EQ(g_EnemyHp[0], 1000000);
  // Hits go on counting through the window's last frame.
  for (int i = 0; i < 998; ++i) {
    HitTargetWith(0, 1, 10);
    Frames(1);
  }
  EXPECT_EQ(g_EnemyVx[0], 0);
  HitTargetWith(0, 1, 10);
  Frames(1);
  EXPECT_EQ(g_EnemyParamC[0], 0);
  EXPECT_EQ(g_EnemyVx[0], 1) << "frozen";
  EXPECT_EQ(g_EnemyParamA[0], 1000);
  EXPECT_EQ(g_EnemyParamB[0], 120 + 999 * 10);
  // While frozen, hits neither count nor open a window.
  for (int i = 0; i < 59; ++i) {
    HitTargetWith(0, 1, 500);
    Frames(1);
  }
  EXPECT_EQ(g_EnemyParamA[0], 1000);
  EXPECT_EQ(g_EnemyParamB[0], 10110);
  EXPECT_EQ(g_EnemyParamC[0], -59);
  HitTargetWith(0, 1, 500);
  Frames(1);
  EXPECT_EQ(g_EnemyParamA[0], 0) << "cleared 60 frames after the window";
  EXPECT_EQ(g_EnemyParamB[0], 0);
  EXPECT_EQ(g_EnemyVx[0], 0);
  EXPECT_EQ(g_EnemyParamC[0], -60);
  // A hit between windows opens the next at once and counts in it.
  Frames(30);
  HitTargetWith(0, 1, 70);
  Frames(1);
  EXPECT_EQ(g_EnemyParamC[0], 999);
  EXPECT_EQ(g_EnemyParamB[0], 70);
  EXPECT_EQ(g_EnemyParamA[0], 1);
  EXPECT_TRUE(EnemySlotInUse(0));
}

TEST_F(LateBosses, TargetFallsToAWindowOfMoreThanAMillionSixtyFramesAfterItCloses) {
  for (int lastDamage : {1, 2}) {
    SetUp();
    g_BattleScore = 0;
    SpawnEnemy(178, g_BattleFrame, 0, 0);
    Frames(1); // idle: the timer below 0
    g_EnemyHp[0] = 1; // 999,999 damage opens the window
    Frames(1);
    g_EnemyHp[0] = 1000000 - lastDamage;
    Frames(1);
    EXPECT_EQ(g_EnemyParamB[0], 999999 + lastDamage);
    Frames(998 + 59);
    EXPECT_EQ(g_EnemyParamC[0], -59);
    EXPECT_TRUE(EnemySlotInUse(0));
    Frames(1); // cleared at -60; a sum above a million leaves HP 0
    EXPECT_EQ(g_EnemyHp[0], lastDamage == 2 ? 0 : 1000000) << lastDamage;
    g_SpawnSprite = 11; // whatever the last spawn left
    ClearBullets();
    Frames(1);
    if (lastDamage == 1) {
      EXPECT_TRUE(EnemySlotInUse(0)) << "exactly a million does not destroy it";
      continue;
    }
    EXPECT_FALSE(EnemySlotInUse(0));
    EXPECT_EQ(g_KillCounts[149], 1);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_BattleScore, 0);
    EXPECT_EQ(g_BattleKills, 0);
    ASSERT_EQ(BulletsOfType(BULLET_TYPE_EXPLOSION), 1);
    EXPECT_EQ(g_BulletSprite[0], 3) << "a large explosion of its own style";
  }
  // More than a million in one frame: destroyed by the next update.
  SetUp();
  SpawnEnemy(178, g_BattleFrame, 0, 0);
  g_EnemyHp[0] = -5;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(0));
  EXPECT_EQ(g_KillCounts[149], 1);
}

// ---- Types 179 and 180: the lava giant and its flares ----

TEST_F(LateBosses, LavaGiantBurnsFiveHpAFrameOnlyInStageFifteen) {
  for (int stageId : {14, 13, BOSS_RUSH_STAGE_ID, 36}) {
    SetUp();
    g_StageId = stageId;
    SpawnEnemy(179, g_BattleFrame, 0, 0);
    Frames(10);
    EXPECT_EQ(g_EnemyHp[0], stageId == 14 ? 90000 - 50 : 90000) << "stage id " << stageId;
  }
}

TEST_F(LateBosses, LavaGiantRisesJumpsAtOnceAndSlamsDownWithAWave) {
  SpawnEnemy(179, g_BattleFrame, 0, 0);
  Frames(1);
  EXPECT_EQ(g_EnemyVy[0], -4) << "a jump at age 0";
  EXPECT_EQ(EnemiesOfType(180), 1) << "a flare on age 0";
  int frames = 1;
  while (g_EnemyVy[0] != 37 && frames < 200) {
    EXPECT_EQ(BulletsOfType(17), 0);
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 91) << "falling at 5 on its 91st frame";
  EXPECT_EQ(BulletsOfType(17), 5);
  EXPECT_EQ(EnemiesOfType(180), 5) << "the stream only: no 50 flares before an eruption";
}

TEST_F(LateBosses, EruptionWaveHasOneLavaBulletInEachColumn) {
  struct Case {
    int hp, bullets;
  } cases[] = {{90000, 5}, {22500, 8}, {22499, 9}, {202500, 0}};
  for (const Case& c : cases) {
    SetUp();
    SpawnBossAt(179, 320, 400);
    g_EnemyHp[0] = c.hp;
    g_EnemyAge[0] = 5;
    g_EnemyVy[0] = 40;
    g_EnemyParamB[0] = 1; // 0 after this frame's count: the wave
    g_EnemyParamC[0] = -5;
    SeedRandom(1115);
    Frames(1);
    ASSERT_EQ(BulletsOfType(17), c.bullets) << c.hp;
    for (int k = 0; k < c.bullets; ++k) {
      EXPECT_GE(g_BulletX[k], k * 640 / c.bullets) << c.hp << " column " << k;
      EXPECT_LE(g_BulletX[k], k * 640 / c.bullets + 640 / c.bullets) << c.hp;
      EXPECT_EQ(g_BulletY[k], 480);
      EXPECT_EQ(g_BulletParamA[k], 0);
      EXPECT_EQ(g_BulletParamB[k], -8);
      EXPECT_EQ(g_BulletParamD[k], 15);
      EXPECT_EQ(g_BulletPower[k], 10);
      EXPECT_EQ(g_BulletHitWidth[k], 30);
      EXPECT_EQ(g_BulletCode[k], 20240);
    }
    ExpectDrawsSinceSeed(c.bullets + 2); // and the shaking body's two
  }
}

TEST_F(LateBosses, LavaGiantBouncesOffTheWallsFasterAsItsHpFalls) {
  struct Case {
    int hp, speed;
  } cases[] = {{90000, 4}, {60001, 4}, {60000, 5}, {30000, 6}, {1, 6}};
  for (const Case& c : cases) {
    for (int x : {-1, 641}) {
      SetUp();
      SpawnEnemy(179, g_BattleFrame, 0, 0);
      g_EnemyHp[0] = c.hp;
      g_EnemyAge[0] = 101;
      g_EnemyVy[0] = 0;
      g_EnemyX[0] = x;
      g_EnemyY[0] = 400;
      Frames(1);
      EXPECT_EQ(g_EnemyVx[0], x < 0 ? c.speed : -c.speed) << c.hp << " at " << x;
    }
  }
}

TEST_F(LateBosses, LavaGiantBurstsAtTheShipWithArcsThatBendAsTheFightGoesOn) {
  g_PlayerX = 100;
  g_PlayerY = 300;
  SpawnEnemy(179, g_BattleFrame, 0, 0);
  g_EnemyAge[0] = 1001; // arcs of 2 x (2 - k) units
  g_EnemyX[0] = 320;
  g_EnemyY[0] = 400;
  g_EnemyVy[0] = 25;
  g_EnemyParamB[0] = -100;
  g_EnemyParamC[0] = 11; // 10 after the count: half of HP / 9000 + 10 at full HP
  Frames(1);
  ASSERT_EQ(BulletsOfType(3), 5);
  ASSERT_EQ(BulletsOfType(16), 5);
  const float aim = AimAt(320, 400, 100, 300);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(g_BulletParamC[k], 50 + 10 * k) << "tenths a frame";
    EXPECT_EQ(g_BulletHitWidth[k], 10 + 5 * k);
    EXPECT_EQ(g_BulletAngle[k], aim);
    EXPECT_EQ(g_BulletCode[k], 40);
    EXPECT_EQ(g_BulletColor[k], 8);
    EXPECT_EQ(g_BulletHitWidth[5 + k], 20);
    EXPECT_EQ(g_BulletParamC[5 + k], 70);
    EXPECT_EQ(g_BulletParamD[5 + k], 2 * (2 - k)) << "sweep, units";
    EXPECT_EQ(g_BulletParamE[5 + k], 100) << "sweep frames";
  }
  // A charge above 1000 sets the next burst's timer.
  ClearBullets();
  g_BossWork[1] = 1001;
  g_EnemyParamC[0] = -3;
  Frames(1);
  EXPECT_EQ(g_EnemyParamC[0], 90000 / 9000 + 10);
  EXPECT_EQ(g_BossWork[1], 1 + 20 - 10);
}

TEST_F(LateBosses, LavaGiantLandingAfterAnEruptionRaisesFiftyFlaresFarBelow) {
  for (int eruption : {-10, -60}) {
    SetUp();
    SpawnBossAt(179, 320, 300);
    g_EnemyAge[0] = 7;
    g_EnemyVy[0] = 5;
    g_EnemyParamB[0] = eruption + 1;
    g_EnemyParamC[0] = 1;
    Frames(1);
    EXPECT_EQ(g_EnemyVy[0], 37) << "the slam";
    EXPECT_EQ(BulletsOfType(17), 5);
    const int flares = EnemiesOfType(180);
    EXPECT_EQ(flares, eruption > -50 ? 50 : 0) << eruption;
    EXPECT_EQ(g_LiveEnemyCount, 1 + flares);
    for (int i = 1; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == 180) {
        // Already moved down 3 in this frame's pass.
        EXPECT_GE(g_EnemyY[i], 480 + 3);
        EXPECT_LE(g_EnemyY[i], 480 + 1248 + 3);
      }
  }
  // The stream holds back while 10 objects are on the field.
  SetUp();
  SpawnEnemy(179, g_BattleFrame, 0, 0);
  for (int i = 1; i < 10; ++i) PlaceEnemy(i, 106, 300, 300, 0, 0);
  Frames(1);
  EXPECT_EQ(EnemiesOfType(180), 0);
}

TEST_F(LateBosses, FlareSinksTurnsRisesAt8AndLeavesAboveTheField) {
  PlaceBossStandIn(320, 240);
  g_SpawnX = 300;
  g_SpawnY = 500;
  SpawnEnemyType180();
  const int s = g_NewSlot;
  EXPECT_EQ(g_EnemyFlags[s], ENEMY_FLAG_SHOT_IMMUNE);
  EXPECT_EQ(g_EnemyHitWidth[s], 30);
  EXPECT_EQ(g_EnemyHitHeight[s], 50);
  Frames(1);
  EXPECT_EQ(g_EnemyY[s], 503);
  EXPECT_EQ(g_EnemyVy[s], 2);
  Frames(100);
  EXPECT_EQ(g_EnemyVy[s], -8) << "after 101 updates";
  const int y = g_EnemyY[s];
  Frames(10);
  EXPECT_EQ(g_EnemyY[s], y - 80);
  while (g_EnemyY[s] >= -120 && EnemySlotInUse(s)) Frames(1);
  EXPECT_FALSE(EnemySlotInUse(s));
  EXPECT_EQ(g_KillCounts[177], 0);
  EXPECT_EQ(g_LiveEnemyCount, 1);
}

} // namespace
