// The enemy-bullet laws run through the bullet pass: positions after a few frames, removal at
// the field margin and by age, homing turns, course changes, trails, and the full pool.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "state/player_state.h"

namespace {

using SpawnRoutine = int (*)();

const float kPi = 3.1415927f;
const double kDeg = double(0.017452737f);

class BulletLaws : public ::testing::Test {
protected:
  void SetUp() override {
    ClearBattleField();
    g_PlayerX = 100;
    g_PlayerY = 240;
    g_SpawnPower = 10;
    g_SpawnSize = 10;
    g_SpawnCode = 0;
    g_SpawnSprite = 4;
    g_SpawnColor = 0;
    g_SpawnAngle = 0.0f;
    g_SpawnParam1 = g_SpawnParam2 = g_SpawnParam3 = g_SpawnParam4 = g_SpawnParam5 = 0;
  }

  // Spawns one bullet at (x, y) and returns its slot.
  int Fire(SpawnRoutine spawn, int x, int y) {
    g_SpawnX = x;
    g_SpawnY = y;
    spawn();
    return g_NewSlot;
  }

  // Runs the bullet pass n times.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateEnemyBullets();
  }
};

// ---- One table over the laws: position and life after a number of frames ----

struct LawCase {
  const char* what;
  SpawnRoutine spawn;
  int x, y;
  float angle;
  int p1, p2, p3, p4, p5;
  int frames;
  int expectX, expectY;
  bool alive;
};

TEST_F(BulletLaws, PositionsAndRemovalAfterSomeFrames) {
  const LawCase cases[] = {
      // Straight: drawn at its origin first, 5 pixels a frame leftward, freed past -20.
      {"3 first frame", SpawnEnemyBulletType03, 600, 240, kPi, 50, 0, 0, 0, 0, 1, 600, 240, true},
      {"3 third frame", SpawnEnemyBulletType03, 600, 240, kPi, 50, 0, 0, 0, 0, 3, 590, 240, true},
      {"3 on the margin", SpawnEnemyBulletType03, 600, 240, kPi, 50, 0, 0, 0, 0, 125, -20, 240, true},
      {"3 past the margin", SpawnEnemyBulletType03, 600, 240, kPi, 50, 0, 0, 0, 0, 126, -25, 240, false},
      // Homing without homing time: straight in whole pixels; outside but still homing stays.
      {"2 straight", SpawnEnemyBulletType02, 320, 240, 0.0f, 4, 0, 50, 0, 0, 3, 332, 240, true},
      {"2 outside while homing", SpawnEnemyBulletType02, 655, 240, 0.0f, 10, 0, 0, 5, 0, 1, 665, 240, true},
      {"2 outside at its homing age", SpawnEnemyBulletType02, 655, 240, 0.0f, 10, 0, 0, 1, 0, 1, 665, 240, true},
      {"2 outside after homing", SpawnEnemyBulletType02, 655, 240, 0.0f, 10, 0, 0, 1, 0, 2, 675, 240, false},
      // Drifting origin: 1 pixel right and 2 up per frame under a 5-pixel straight flight.
      {"4 drifting", SpawnEnemyBulletType04, 100, 100, 0.0f, 50, 0, 10, -20, 0, 3, 112, 96, true},
      // Launched backward: outside the margin yet kept while its distance is not above 0.
      {"5 backward outside", SpawnEnemyBulletType05, -15, 240, 0.0f, -1000, 50, 0, 0, 0, 21, -24, 240, true},
      // Accelerating: the speed grows before it is added, so the distance runs 0, 1.5, 3.5,
      // 6 pixels (in the other order it would run 0, 1, 2.5, 4.5).
      {"5 accelerating", SpawnEnemyBulletType05, 100, 240, 0.0f, 1000, 500, 0, 0, 0, 4, 106, 240, true},
      {"5 forward outside", SpawnEnemyBulletType05, 655, 240, 0.0f, 10000, 0, 0, 0, 0, 2, 665, 240, false},
      // Thrown and pulled back: returns horizontally at p3 once it crosses its edge.
      {"7 returns", SpawnEnemyBulletType07, 5, 100, 0.0f, -3, 2, 5, 0, 0, 3, 3, 104, true},
      {"8 returns", SpawnEnemyBulletType08, 635, 100, 0.0f, 3, 2, 5, 0, 0, 3, 637, 104, true},
      // Straight at 10 pixels a frame; no restart with p2 = 0, freed past the margin.
      {"9 plain on margin", SpawnEnemyBulletType09, 600, 240, 0.0f, 100, 0, 0, 0, 0, 7, 660, 240, true},
      {"9 plain past margin", SpawnEnemyBulletType09, 600, 240, 0.0f, 100, 0, 0, 0, 0, 8, 670, 240, false},
      // With p2 it restarts at x = 650 toward the ship on the left, at 3 pixels a frame.
      {"9 restarts", SpawnEnemyBulletType09, 600, 240, 0.0f, 100, 30, 0, 0, 0, 8, 647, 240, true},
      // Easing from 0 to 50 tenths: outside the margin early, freed only when the speed is 50.
      {"10 outside easing", SpawnEnemyBulletType10, 650, 240, 0.0f, 0, 50, 0, 0, 0, 17, 662, 240, true},
      {"10 still easing", SpawnEnemyBulletType10, 650, 240, 0.0f, 0, 50, 0, 0, 0, 49, 762, 240, true},
      {"10 eased", SpawnEnemyBulletType10, 650, 240, 0.0f, 0, 50, 0, 0, 0, 50, 767, 240, false},
      // Half a pixel a frame for 50 frames, then toward 180 degree units at 6 pixels a frame.
      {"11 before turn", SpawnEnemyBulletType11, 320, 240, 0.0f, 5, 60, 1800, 50, 0, 50, 344, 240, true},
      {"11 after turn", SpawnEnemyBulletType11, 320, 240, 0.0f, 5, 60, 1800, 50, 0, 52, 338, 240, true},
      // A speed beyond three digits or below 0 moves the bullet as it says.
      {"11 fast", SpawnEnemyBulletType11, 320, 240, 0.0f, 1500, 0, 0, 1000, 0, 3, 620, 240, true},
      {"11 backward", SpawnEnemyBulletType11, 320, 240, 0.0f, -50, 0, 0, 1000, 0, 3, 310, 240, true},
      // Second velocity from the frame after age p5.
      {"12 switches", SpawnEnemyBulletType12, 100, 100, 0.0f, 2, 0, 0, 3, 2, 5, 106, 106, true},
      // Straight that dies at age p3 wherever it is.
      {"15 before its end", SpawnEnemyBulletType15, 320, 240, 0.0f, 10, 0, 30, 0, 0, 29, 348, 240, true},
      {"15 at its end", SpawnEnemyBulletType15, 320, 240, 0.0f, 10, 0, 30, 0, 0, 30, 349, 240, false},
      // No sweep time: straight along a + 180 degree units from the start.
      {"16 no sweep", SpawnEnemyBulletType16, 320, 240, 0.0f, 100, 0, 180, 0, 0, 3, 300, 240, true},
      // Sweeping 90 degree units over 10 frames at 10 pixels a frame: at age 5 it is 50 pixels
      // out at 45 degree units, at age 10 straight below, and from then on it flies straight.
      {"16 mid sweep", SpawnEnemyBulletType16, 320, 240, 0.0f, 100, 0, 90, 10, 0, 6, 355, 275, true},
      {"16 swept", SpawnEnemyBulletType16, 320, 240, 0.0f, 100, 0, 90, 10, 0, 11, 320, 340, true},
      {"16 straight on", SpawnEnemyBulletType16, 320, 240, 0.0f, 100, 0, 90, 10, 0, 14, 320, 370, true},
      // Still sweeping: outside the margin but kept.
      {"16 sweeping outside", SpawnEnemyBulletType16, 655, 240, 0.0f, 100, 0, 0, 1000, 0, 2, 665, 240, true},
      // Falls, bounces at the bottom and rises at p3; thrown up past the top before its bounce.
      {"17 bounces", SpawnEnemyBulletType17, 320, 470, 0.0f, 0, 5, 10, 0, 0, 3, 320, 471, true},
      // After the bounce it rises at p3 without gravity and the top margin frees it.
      {"17 rising on the margin", SpawnEnemyBulletType17, 320, 470, 0.0f, 0, 5, 10, 0, 0, 52, 320, -19, true},
      {"17 rising past the margin", SpawnEnemyBulletType17, 320, 470, 0.0f, 0, 5, 10, 0, 0, 53, 320, -29, false},
      {"17 outside before bounce", SpawnEnemyBulletType17, 320, 10, 0.0f, 0, -40, 10, 0, 0, 1, 320, -30, true},
      {"18 bounces", SpawnEnemyBulletType18, 320, 10, 0.0f, 0, -5, 10, 0, 0, 3, 320, 9, true},
      // Charge: 0, 1, 2, 3, 4 pixels leftward; y is never tested.
      {"45 charge", SpawnEnemyBulletType45, 100, 2000, 0.0f, 0, 0, 0, 0, 0, 5, 90, 2000, true},
      // Straight from the origin in whole pixels a frame.
      {"46 straight", SpawnEnemyBulletType46, 100, 100, 0.0f, 6, 0, 0, 0, 0, 3, 112, 100, true},
      {"48 straight", SpawnEnemyBulletType48, 100, 100, 0.0f, 5, 0, 0, 0, 0, 3, 110, 100, true},
      {"48 past margin", SpawnEnemyBulletType48, 650, 100, 0.0f, 5, 0, 0, 0, 0, 4, 665, 100, false},
      // The blast lives 14 frames and goes on its 15th.
      {"47 blast", SpawnEnemyBulletType47, 200, 200, 0.0f, 0, 0, 0, 0, 0, 14, 200, 200, true},
      {"47 blast over", SpawnEnemyBulletType47, 200, 200, 0.0f, 0, 0, 0, 0, 0, 15, 200, 200, false},
  };
  for (const LawCase& c : cases) {
    SetUp();
    g_SpawnAngle = c.angle;
    g_SpawnParam1 = c.p1;
    g_SpawnParam2 = c.p2;
    g_SpawnParam3 = c.p3;
    g_SpawnParam4 = c.p4;
    g_SpawnParam5 = c.p5;
    const int slot = Fire(c.spawn, c.x, c.y);
    ASSERT_EQ(slot, 0) << c.what;
    Frames(c.frames);
    EXPECT_EQ(g_BulletX[slot], c.expectX) << c.what;
    EXPECT_EQ(g_BulletY[slot], c.expectY) << c.what;
    EXPECT_EQ(BulletSlotInUse(slot), c.alive) << c.what;
    EXPECT_EQ(g_BulletAge[slot], c.frames) << c.what;
  }
}

// ---- Turning ----

TEST_F(BulletLaws, HomingTurnsOneStepTowardTheShipWhileItHomes) {
  const double step = 50 * kDeg / 10;
  g_SpawnParam1 = 0; // standing still isolates the turn
  g_SpawnParam3 = 50;
  g_SpawnParam4 = 3;
  g_PlayerX = 320;
  g_PlayerY = 400; // straight below: turns toward +y
  int s = Fire(SpawnEnemyBulletType02, 320, 240);
  Frames(1);
  EXPECT_FLOAT_EQ(g_BulletAngle[s], float(step));

  SetUp();
  g_SpawnParam3 = 50;
  g_SpawnParam4 = 3;
  g_PlayerX = 320;
  g_PlayerY = 100; // straight above: turns the other way, through 0 and round to 2 pi
  s = Fire(SpawnEnemyBulletType02, 320, 240);
  Frames(1);
  EXPECT_FLOAT_EQ(g_BulletAngle[s], float(-step));
  Frames(1);
  EXPECT_NEAR(g_BulletAngle[s], 6.2831855 - 2 * step, 1e-5);
  Frames(5); // homing time over: the heading holds
  EXPECT_NEAR(g_BulletAngle[s], 6.2831855 - 2 * step, 1e-5);
}

TEST_F(BulletLaws, SteeredBulletAlwaysTurnsTowardItsFixedHeading) {
  g_SpawnParam3 = 100; // 10 degree units a frame
  g_SpawnParam4 = 25;  // toward 25 degree units
  const int s = Fire(SpawnEnemyBulletType13, 320, 240);
  Frames(3);
  EXPECT_NEAR(g_BulletAngle[s], 30 * kDeg, 1e-5);
  Frames(1); // it never snaps onto the heading: it weaves about it
  EXPECT_NEAR(g_BulletAngle[s], 20 * kDeg, 1e-5);
  Frames(1);
  EXPECT_NEAR(g_BulletAngle[s], 30 * kDeg, 1e-5);
}

TEST_F(BulletLaws, SlowHomerWeavesOneDegreeAFrameUntilAge99ThenHolds) {
  // The ship dead ahead to the left: a tie at pi turns it up, then back, every frame.
  const int s = Fire(SpawnEnemyBulletType50, 600, 240);
  Frames(1);
  EXPECT_NEAR(g_BulletAngle[s], kPi + kDeg, 1e-5);
  Frames(1);
  EXPECT_NEAR(g_BulletAngle[s], kPi, 1e-5);
  Frames(97);
  const float held = g_BulletAngle[s];
  Frames(10);
  EXPECT_EQ(g_BulletAngle[s], held);
  EXPECT_EQ(g_BulletParamD[s], 10); // top speed from age 100
  EXPECT_EQ(g_BulletY[s], 240);
  EXPECT_LT(g_BulletX[s], 600);
}

TEST_F(BulletLaws, AimingBulletStandsForItsTimeThenFliesAndOnlyThenLeaves) {
  // Outside the field to the right, the ship further right: it aims at 0 and flies away.
  g_PlayerX = 2000;
  g_SpawnAngle = 2.0f;
  g_SpawnParam1 = 50;
  g_SpawnParam3 = 100;
  const int s = Fire(SpawnEnemyBulletType19, 670, 240);
  Frames(100);
  EXPECT_EQ(g_BulletX[s], 670);
  EXPECT_FLOAT_EQ(g_BulletAngle[s], 0.0f);
  Frames(1);
  EXPECT_EQ(g_BulletX[s], 675);
  Frames(49);
  EXPECT_TRUE(BulletSlotInUse(s)); // age 150
  Frames(1);
  EXPECT_FALSE(BulletSlotInUse(s)); // age 151
}

TEST_F(BulletLaws, ReAimingBulletRestartsTowardTheShipAtItsAge) {
  g_SpawnParam1 = 20; // 2 pixels a frame
  g_SpawnParam2 = 50; // 5 afterwards
  g_SpawnParam3 = 10;
  g_PlayerX = 338;
  g_PlayerY = 440;
  const int s = Fire(SpawnEnemyBulletType14, 320, 240);
  Frames(10);
  EXPECT_EQ(g_BulletX[s], 338);
  EXPECT_NEAR(g_BulletAngle[s], kPi / 2, 1e-5);
  Frames(2);
  EXPECT_EQ(g_BulletX[s], 338);
  EXPECT_EQ(g_BulletY[s], 245);
}

// ---- Throws, bounces and reflections ----

TEST_F(BulletLaws, ThrownBulletComesBackAndLeavesOnlyAfterItsReturn) {
  g_SpawnParam1 = 3;
  g_SpawnParam2 = 1;
  g_SpawnParam3 = 5;
  const int s = Fire(SpawnEnemyBulletType07, 100, 100);
  int frames = 0;
  while (g_BulletParamC[s] == 0 && frames < 1000) {
    Frames(1);
    ++frames;
    ASSERT_TRUE(BulletSlotInUse(s));
  }
  ASSERT_EQ(g_BulletParamC[s], 1);
  EXPECT_LT(g_BulletX[s], 0);
  const int y = g_BulletY[s];
  for (int i = 0; i < 10; ++i) {
    const int x = g_BulletX[s];
    Frames(1);
    EXPECT_EQ(g_BulletX[s], x + 5);
    EXPECT_EQ(g_BulletY[s], y);
  }
  Frames(200);
  EXPECT_FALSE(BulletSlotInUse(s));
}

TEST_F(BulletLaws, ReflectingBulletReflectsOnceOffTheFirstEdgeItMeets) {
  struct Case {
    const char* what;
    int x, y;
    float angle;
    bool sideEdge;
  } cases[] = {{"top edge first", 320, 20, float(-30 * kDeg), false},
               {"side edge first", 630, 240, float(-10 * kDeg), true}};
  for (const Case& c : cases) {
    SetUp();
    g_SpawnAngle = c.angle;
    g_SpawnParam1 = 100;
    const int s = Fire(SpawnEnemyBulletType28, c.x, c.y);
    int frames = 0;
    while (g_BulletParamD[s] == 1 && frames < 500) {
      Frames(1);
      ++frames;
    }
    ASSERT_EQ(g_BulletParamD[s], 0) << c.what;
    const float mirrored = c.sideEdge ? kPi - c.angle : 6.2831855f - c.angle;
    EXPECT_FLOAT_EQ(g_BulletAngle[s], mirrored) << c.what;
    EXPECT_EQ(g_BulletAge[s], 0) << c.what; // from rest at the reflection point
    EXPECT_EQ(g_BulletParamA[s], g_BulletX[s]) << c.what;
    EXPECT_EQ(g_BulletParamB[s], g_BulletY[s]) << c.what;
    while (BulletSlotInUse(s) && frames < 2000) {
      Frames(1);
      ++frames;
      EXPECT_FLOAT_EQ(g_BulletAngle[s], mirrored) << c.what; // no second reflection
    }
    EXPECT_FALSE(BulletSlotInUse(s)) << c.what;
    EXPECT_TRUE(OutsideFieldMargin(g_BulletX[s], g_BulletY[s])) << c.what;
  }
}

// ---- Spiral, scatter, beam and zones ----

TEST_F(BulletLaws, SpiralFollowsTheBossAndClosesOnItsSixtyFourthFrame) {
  PlaceEnemy(0, 8, 300, 200, 60, 60);
  g_SpawnCode = 40;
  const int s = Fire(SpawnEnemyBulletType26, 0, 0);
  const int radii[] = {0, 10, 20, 30, 39, 48, 57, 65};
  for (int r : radii) {
    EXPECT_EQ(g_BulletParamC[s], r); // the radius of the coming frame
    Frames(1);
    const double dx = g_BulletX[s] - g_EnemyX[0], dy = g_BulletY[s] - g_EnemyY[0];
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), r, 1.5);
  }
  Frames(23);
  EXPECT_EQ(g_BulletParamC[s] - g_BulletParamD[s], 165); // radius of the 31st frame
  g_EnemyX[0] = 500; // the boss moves: the ring goes with it
  g_EnemyY[0] = 100;
  Frames(32);
  EXPECT_TRUE(BulletSlotInUse(s));
  Frames(1);
  EXPECT_FALSE(BulletSlotInUse(s));
  EXPECT_EQ(g_BulletX[s], 500);
  EXPECT_EQ(g_BulletY[s], 100);
}

TEST_F(BulletLaws, ScatterIsAimedFiveTimesAndKeptOutsideUntilAge120) {
  SeedRandom(1234);
  g_PlayerX = 3000; // far right: it keeps flying out of the field
  g_SpawnParam1 = 2;
  const int s = Fire(SpawnEnemyBulletType29, 670, 240);
  Frames(119);
  EXPECT_TRUE(BulletSlotInUse(s));
  Frames(1);
  EXPECT_FALSE(BulletSlotInUse(s));

  // Inside the field it is re-aimed at ages 0, 30, 60, 90 and 120: five draws of 0..120.
  SetUp();
  SeedRandom(1234);
  g_PlayerX = 320;
  g_SpawnParam1 = 2;
  Fire(SpawnEnemyBulletType29, 200, 240);
  Frames(200);
  const int next = RandomUpTo(1000000);
  SeedRandom(1234);
  for (int i = 0; i < 5; ++i) RandomUpTo(120);
  EXPECT_EQ(next, RandomUpTo(1000000));
}

TEST_F(BulletLaws, BeamSegmentAndZoneStandForOneFrame) {
  for (SpawnRoutine spawn : {SpawnEnemyBulletType30, SpawnEnemyBulletType43}) {
    SetUp();
    g_SpawnColor = 7;
    const int s = Fire(spawn, 50, 60);
    Frames(1);
    EXPECT_TRUE(BulletSlotInUse(s));
    EXPECT_EQ(g_BulletAge[s], 1);
    EXPECT_FALSE(BulletCodeErasable(g_BulletCode[s]));
    Frames(1);
    EXPECT_FALSE(BulletSlotInUse(s));
  }
  EXPECT_EQ(g_BulletHitWidth[0], 20); // the zone
  const int ages[][2] = {{899, 0}, {900, 1}, {1999, 1}, {2000, 0}};
  PlaceEnemy(0, 177, 320, 240, 60, 60);
  for (const auto& a : ages) {
    SetUp();
    g_EnemyContactDamage[0] = 10;
    g_EnemyAge[0] = a[0];
    const int s = Fire(SpawnEnemyBulletType30, 50, 60);
    EXPECT_EQ(g_BulletHitWidth[s], 24);
    Frames(1);
    EXPECT_EQ(g_BulletColor[s], a[1]) << "boss age " << a[0];
  }
}

// ---- Accelerating seeker ----

TEST_F(BulletLaws, SeekerCreepsThenTurnsToTheShipAtAge50KeepingItsSpeed) {
  g_PlayerX = 320;
  g_PlayerY = 440;
  const int s = Fire(SpawnEnemyBulletType49, 320, 240);
  Frames(13);
  EXPECT_EQ(g_BulletX[s], 320); // steps below a whole pixel stay 0
  Frames(1);
  EXPECT_EQ(g_BulletX[s], 321);
  Frames(37);
  EXPECT_EQ(g_BulletAngle[s], AimAt(g_BulletX[s], g_BulletY[s], 320, 440));
  EXPECT_EQ(g_BulletParamC[s], 204);
  Frames(1);
  EXPECT_EQ(g_BulletParamC[s], 206); // 2 fiftieths a frame from now on
}

// ---- Trails ----

TEST_F(BulletLaws, TrailPiecesShrinkToNothingOverTheirLife) {
  struct Case {
    int life;
    int widths[4];
    int updates; // freed on this update
  } cases[] = {{4, {20, 15, 10, 5}, 4}, {1, {20}, 1}, {0, {20}, 1}, {-3, {20}, 1}};
  for (const Case& c : cases) {
    SetUp();
    g_SpawnSize = 20;
    g_SpawnParam1 = c.life;
    const int s = Fire(SpawnEnemyBulletType06, 80, 90);
    for (int i = 0; i < c.updates; ++i) {
      Frames(1);
      EXPECT_EQ(g_BulletHitWidth[s], c.widths[i]) << "life " << c.life;
      EXPECT_EQ(g_BulletHitHeight[s], c.widths[i]) << "life " << c.life;
      EXPECT_EQ(BulletSlotInUse(s), i + 1 < c.updates) << "life " << c.life;
      EXPECT_EQ(g_BulletX[s], 80);
    }
  }
}

TEST_F(BulletLaws, TrailCodeLaysPiecesThatStandShrinkAndGo) {
  struct Case {
    int code, pieceCode;
  } cases[] = {{20340, 20}, {16341, 21}};
  for (const Case& c : cases) {
    SetUp();
    g_SpawnCode = c.code;
    g_SpawnSize = 20;
    g_SpawnColor = 24;
    g_SpawnParam1 = 50;
    const int life = c.code / 1000;
    Fire(SpawnEnemyBulletType03, 100, 200);
    Frames(3); // the first piece is laid at age 3, above its parent: already updated once
    ASSERT_TRUE(BulletSlotInUse(1)) << c.code;
    EXPECT_EQ(g_BulletType[1], 6);
    EXPECT_EQ(g_BulletCode[1], c.pieceCode);
    EXPECT_EQ(g_BulletPower[1], 10);
    EXPECT_EQ(g_BulletColor[1], 24);
    EXPECT_EQ(g_BulletX[1], 110);
    EXPECT_EQ(g_BulletHitWidth[1], 20);
    EXPECT_EQ(g_BulletAge[1], 1);
    Frames(1);
    EXPECT_EQ(g_BulletHitWidth[1], 20 * (life - 1) / life);
    Frames(1);
    EXPECT_FALSE(BulletSlotInUse(2)); // age 5: no piece
    Frames(1);
    EXPECT_TRUE(BulletSlotInUse(2)); // age 6
    EXPECT_EQ(g_BulletX[2], 125);
    Frames(life - 4); // the first piece's last update
    EXPECT_FALSE(BulletSlotInUse(1)) << c.code;
    EXPECT_EQ(g_BulletX[1], 110); // it never moved
  }
}

TEST_F(BulletLaws, TrailShotLaysHarmfulPiecesThatShrinkAndGoAtTheirTwentiethUpdate) {
  g_SpawnAngle = 0.0f;
  g_SpawnParam1 = 10;
  const int head = Fire(SpawnEnemyBulletType44, 100, 240);
  Frames(1);
  EXPECT_EQ(g_BulletX[head], 100);
  Frames(1);
  EXPECT_EQ(g_BulletX[head], 110);
  EXPECT_FALSE(BulletSlotInUse(1));
  Frames(1);
  EXPECT_EQ(g_BulletX[head], 120);
  ASSERT_TRUE(BulletSlotInUse(1));
  EXPECT_EQ(g_BulletType[1], 44);
  EXPECT_EQ(g_BulletPower[1], 1);
  EXPECT_EQ(g_BulletX[1], 120);
  EXPECT_EQ(g_BulletHitWidth[1], 28); // updated in the same pass
  Frames(13);
  EXPECT_EQ(g_BulletHitWidth[1], 2); // 14th update: still hurts
  Frames(1);
  EXPECT_EQ(g_BulletHitWidth[1], 0);
  Frames(4);
  EXPECT_TRUE(BulletSlotInUse(1));
  EXPECT_EQ(g_BulletX[1], 120);
  Frames(1);
  EXPECT_FALSE(BulletSlotInUse(1)); // 20th update
  EXPECT_EQ(g_BulletHitWidth[head], 30);
  EXPECT_EQ(g_BulletParamD[head], 20);
}

TEST_F(BulletLaws, TrailShotWeakenedToPowerOneBecomesAPiece) {
  g_SpawnParam1 = 10;
  const int head = Fire(SpawnEnemyBulletType44, 100, 240);
  Frames(1);
  g_BulletPower[head] = 1; // as the barrier leaves it
  Frames(2);
  EXPECT_FALSE(BulletSlotInUse(1)); // lays nothing
  EXPECT_EQ(g_BulletHitWidth[head], 26);
  EXPECT_EQ(g_BulletParamD[head], 18);
  EXPECT_EQ(g_BulletX[head], 120); // it keeps its flight
}

// ---- The pool ----

TEST_F(BulletLaws, EverySpawnIntoAFullPoolIsLostAndUnusedNumbersTakeNoSlot) {
  const SpawnRoutine bullets[] = {
      SpawnEnemyBulletType02, SpawnEnemyBulletType03, SpawnEnemyBulletType04,
      SpawnEnemyBulletType05, SpawnEnemyBulletType06, SpawnEnemyBulletType07,
      SpawnEnemyBulletType08, SpawnEnemyBulletType09, SpawnEnemyBulletType10,
      SpawnEnemyBulletType11, SpawnEnemyBulletType12, SpawnEnemyBulletType13,
      SpawnEnemyBulletType14, SpawnEnemyBulletType15, SpawnEnemyBulletType16,
      SpawnEnemyBulletType17, SpawnEnemyBulletType18, SpawnEnemyBulletType19,
      SpawnEnemyBulletType26, SpawnEnemyBulletType28, SpawnEnemyBulletType29,
      SpawnEnemyBulletType30, SpawnEnemyBulletType43, SpawnEnemyBulletType44,
      SpawnEnemyBulletType45, SpawnEnemyBulletType46, SpawnEnemyBulletType47,
      SpawnEnemyBulletType48, SpawnEnemyBulletType49, SpawnEnemyBulletType50,
  };
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
    g_BulletPower[i] = 3;
    g_BulletType[i] = 1;
  }
  for (SpawnRoutine spawn : bullets) {
    g_NewSlot = -1;
    spawn();
    EXPECT_EQ(g_NewSlot, BULLET_SLOT_COUNT);
  }
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
    ASSERT_EQ(g_BulletPower[i], 3);
    ASSERT_EQ(g_BulletType[i], 1);
  }

  ClearBattleField();
  const SpawnRoutine unused[] = {SpawnEnemyBulletType20, SpawnEnemyBulletType25,
                                 SpawnEnemyBulletType27, SpawnEnemyBulletType31,
                                 SpawnEnemyBulletType42};
  for (SpawnRoutine spawn : unused) spawn();
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) EXPECT_FALSE(BulletSlotInUse(i));
}

TEST_F(BulletLaws, SpecialTypesTakeTheirOwnBoxAndCode) {
  struct Case {
    SpawnRoutine spawn;
    int size, code;
  } cases[] = {{SpawnEnemyBulletType43, 20, 1}, {SpawnEnemyBulletType44, 30, 0},
               {SpawnEnemyBulletType45, 30, 0}, {SpawnEnemyBulletType46, 20, 0},
               {SpawnEnemyBulletType47, 20, 0}, {SpawnEnemyBulletType48, 14, 0},
               {SpawnEnemyBulletType49, 14, 0}, {SpawnEnemyBulletType50, 14, 0}};
  g_SpawnSize = 99;
  g_SpawnCode = 12341;
  for (const Case& c : cases) {
    const int s = Fire(c.spawn, 10, 10);
    EXPECT_EQ(g_BulletHitWidth[s], c.size);
    EXPECT_EQ(g_BulletHitHeight[s], c.size);
    EXPECT_EQ(g_BulletCode[s], c.code);
    RemoveBullet(s);
  }
}

} // namespace
