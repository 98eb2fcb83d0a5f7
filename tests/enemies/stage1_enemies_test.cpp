// The regular enemies of the first stage, types 1 to 7: their table rows, a few frames of each
// one's motion, what each fires and when, and their deaths and escapes.
#include <gtest/gtest.h>

#include <cmath>

#include "common/screen_utils.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "state/player_state.h"

namespace {

class Stage1Enemies : public EnemyTypeTest {
protected:
  Stage1Enemies() : EnemyTypeTest(777) {}
};

struct Row {
  int type, hp, contact, width, height, flags, score, exp, counter, style;
};
constexpr Row kRows[] = {
    {1, 50, 20, 24, 24, 0, 10, 1, 0, 1},     {2, 70, 15, 32, 32, 0, 60, 6, 2, 1},
    {3, 70, 15, 32, 32, 0, 60, 6, 3, 1},     {4, 200, 20, 36, 48, 1, 150, 15, 8, 3},
    {5, 100, 25, 34, 34, 0, 50, 5, 4, 1},    {6, 100, 25, 34, 34, 0, 70, 7, 5, 1},
    {7, 80, 30, 32, 34, 0, 50, 5, 6, 1},
};

TEST_F(Stage1Enemies, EachTypeSpawnsAndDiesAsItsTableRowSays) {
  for (const Row& r : kRows) {
    SetUp();
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    const int slot = Spawn(r.type, 600, 200);
    ASSERT_EQ(slot, 0) << "type " << r.type;
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(g_EnemyType[slot], r.type);
    EXPECT_EQ(g_EnemyHp[slot], r.hp) << "type " << r.type;
    EXPECT_EQ(g_EnemyContactDamage[slot], r.contact) << "type " << r.type;
    EXPECT_EQ(g_EnemyHitWidth[slot], r.width) << "type " << r.type;
    EXPECT_EQ(g_EnemyHitHeight[slot], r.height) << "type " << r.type;
    EXPECT_EQ(g_EnemyFlags[slot], r.flags) << "type " << r.type;
    EXPECT_EQ(g_EnemyAge[slot], 0);
    EXPECT_EQ(g_EnemyDeathTimer[slot], 0);

    g_EnemyHp[slot] = -20; // a big hit: one death, one payment
    Frames(2);
    EXPECT_FALSE(EnemySlotInUse(slot)) << "type " << r.type;
    EXPECT_EQ(g_BattleScore, 63 * r.score / 100) << "type " << r.type;
    EXPECT_EQ(g_Exp, r.exp) << "type " << r.type;
    EXPECT_EQ(g_KillCounts[r.counter], 1) << "type " << r.type;
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Combo, 5);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    // The explosion, where it died, in its style and scaled by its box; nothing else fired.
    EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
    EXPECT_EQ(g_BulletSprite[0], r.style) << "type " << r.type;
    EXPECT_FLOAT_EQ(g_BulletAngle[0], float(r.width + r.height) / 64.0f) << "type " << r.type;
    EXPECT_FALSE(BulletSlotInUse(1)) << "type " << r.type;
  }
}

// What one bullet spawn left in its slot: the common look and the law's own values.
struct FiredBullet {
  int type, power, size, code, color, sprite;
  int c, d, e; // parameters C, D, E as the law stores them
};

void ExpectBullet(int slot, const FiredBullet& b, const char* what) {
  ASSERT_TRUE(BulletSlotInUse(slot)) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletType[slot], b.type) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletPower[slot], b.power) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletHitWidth[slot], b.size) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletHitHeight[slot], b.size) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletCode[slot], b.code) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletColor[slot], b.color) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletSprite[slot], b.sprite) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletParamC[slot], b.c) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletParamD[slot], b.d) << what << ", slot " << slot;
  EXPECT_EQ(g_BulletParamE[slot], b.e) << what << ", slot " << slot;
}

TEST_F(Stage1Enemies, WhatEachFiresCarriesItsPowerLookLawAndDraws) {
  // Type 2 at age 29: one straight shot at 3 px/frame in a drawn direction.
  SeedRandom(404);
  const int heading = RandomUpTo(360);
  SetUp();
  SeedRandom(404);
  Spawn(2, 600, 200);
  Frames(29);
  ExpectBullet(0, {3, 10, 20, 40, 1, 4, 30, 0, 0}, "red blaze");
  EXPECT_FLOAT_EQ(g_BulletAngle[0], float(heading * double(DEGREE_UNIT)));
  EXPECT_FALSE(BulletSlotInUse(1));

  // Type 3 at age 10: three shots leftward, start speeds 10, 5, 0 easing toward 50.
  SetUp();
  Spawn(3, 600, 240);
  Frames(10);
  for (int i = 0; i < 3; ++i) {
    ExpectBullet(i, {10, 15, 20, 40, 7, 4, 0, 50, 10 - 5 * i}, "blue blaze");
    EXPECT_FLOAT_EQ(g_BulletAngle[i], 3.1415927f);
  }
  EXPECT_FALSE(BulletSlotInUse(3));

  // Type 4: at age 0 one arc whose turn is drawn, spread over as many frames as its size; at
  // age 150 six arcs turning -20 to 30 units over 200 frames.
  SetUp();
  SeedRandom(405);
  const int turn = RandomUpTo(40) - 20;
  SeedRandom(405);
  Spawn(4, 600, 240);
  Frames(1);
  ExpectBullet(0, {16, 10, 20, 0, 21, 4, 30, turn, turn < 0 ? -turn : turn}, "cannon, age 0");
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 3.1415927f);
  g_BulletPower[0] = 0;
  Frames(150);
  for (int i = 0; i < 6; ++i) {
    ExpectBullet(i, {16, 12, 20, 0, 22, 4, 30, -20 + 10 * i, 200}, "cannon, age 150");
    EXPECT_FLOAT_EQ(g_BulletAngle[i], 3.1415927f);
  }
  EXPECT_FALSE(BulletSlotInUse(6));
}

TEST_F(Stage1Enemies, ZakoDriftsLeftTurningWithoutAgingAndEscapesPastMinus20) {
  const int slot = Spawn(1, 30, 100);
  Frames(3);
  EXPECT_EQ(g_EnemyX[slot], 24);
  EXPECT_EQ(g_EnemyAge[slot], 0);
  EXPECT_NEAR(g_EnemyAngle[slot], 3 * 0.08726369, 1e-6);
  g_Combo = 3;
  g_ComboTotal = 9;
  Frames(22); // x = -20: still on the field
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
  EXPECT_EQ(g_Combo, 0);
  EXPECT_EQ(g_ComboTotal, 9);
  EXPECT_EQ(g_LiveEnemyCount, 0);
}

TEST_F(Stage1Enemies, RedBlazeWeavesAboutItsSpawnHeightAndFiresSixShots) {
  const int slot = Spawn(2, 640, 200);
  EXPECT_EQ(g_EnemyY[slot], 0); // placed by its first frame
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 200);
  Frames(17);
  const float before = g_EnemyAngle[slot]; // 18 turns of 5 units: a quarter circle
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 200 + int(double(std::sin(before)) * 50));
  Frames(9);
  EXPECT_EQ(BulletsOfType(3), 0);
  Frames(1); // age 29
  EXPECT_EQ(BulletsOfType(3), 1);
  EXPECT_EQ(g_BulletParamA[0], 640 - 2 * 29) << "fired from its position";
  EXPECT_EQ(g_BulletParamC[0], 30);
  Frames(230);
  EXPECT_EQ(BulletsOfType(3), 6); // ages 29, 59, ..., 179
}

TEST_F(Stage1Enemies, BlueBlazeSlowsTurnsBackBouncesAndFiresTwoTrios) {
  const int slot = Spawn(3, 640, 240);
  const int vy = g_EnemyVy[slot];
  EXPECT_TRUE(vy == -3 || vy == 3 || vy == 9) << vy;
  EXPECT_EQ(g_EnemyVx[slot], -5);
  Frames(10);
  EXPECT_EQ(BulletsOfType(10), 3);
  EXPECT_EQ(g_EnemyVx[slot], -4);
  Frames(40);
  EXPECT_EQ(g_EnemyVx[slot], 0); // stopped at age 50
  EXPECT_EQ(g_EnemyX[slot], 640 - 10 * (5 + 4 + 3 + 2 + 1));
  Frames(40);
  EXPECT_EQ(BulletsOfType(10), 6);

  // Bounce at the bottom edge with a fast y speed.
  SetUp();
  const int b = Spawn(3, 640, 475);
  g_EnemyVy[b] = 9;
  Frames(1);
  EXPECT_EQ(g_EnemyY[b], 484);
  EXPECT_EQ(g_EnemyVy[b], -9);
}

TEST_F(Stage1Enemies, LightCannonIsHarmlessToTouchAndFiresOneArcThenSix) {
  const int slot = Spawn(4, 640, 300);
  EXPECT_EQ(g_EnemyFlags[slot], ENEMY_FLAG_HARMLESS);
  Frames(1);
  EXPECT_EQ(BulletsOfType(16), 1);
  Frames(149);
  EXPECT_EQ(BulletsOfType(16), 1);
  Frames(1); // age 150
  EXPECT_EQ(BulletsOfType(16), 7);
  EXPECT_EQ(g_EnemyX[slot], 640 - 151);
}

TEST_F(Stage1Enemies, SkullRisesThenFallsBouncingOffTheSidesAndEscapesBelow) {
  const int slot = Spawn(5, 320, 240);
  const int vx = g_EnemyVx[slot];
  EXPECT_TRUE(vx == -1 || vx == 1 || vx == 3) << vx;
  Frames(70);
  EXPECT_EQ(g_EnemyVy[slot], -7);
  Frames(1);
  EXPECT_EQ(g_EnemyVy[slot], -6); // from age 70 the pull is downward
  // Past a side edge the x speed reverses.
  g_EnemyX[slot] = 641;
  g_EnemyVx[slot] = 3;
  Frames(1);
  EXPECT_EQ(g_EnemyVx[slot], -3);
  g_EnemyY[slot] = 520;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Stage1Enemies, DivingSkullClimbsLaunchesAtTheShipAndEscapesOnlyAfter101Frames) {
  const int slot = Spawn(6, 300, 520);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], -1.5707964f);
  Frames(91); // the age-90 step brings the climb speed to -10
  ASSERT_EQ(g_EnemyParamA[slot], 1);
  EXPECT_EQ(g_EnemyAge[slot], 0);
  const int ox = g_EnemyX[slot], oy = g_EnemyY[slot];
  EXPECT_EQ(g_EnemyVx[slot], ox);
  EXPECT_EQ(g_EnemyVy[slot], oy);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], AimAt(ox, oy, 120, 240));
  g_PlayerX = 600; // aimed at the launch-time position only
  Frames(2);
  const float a = g_EnemyAngle[slot];
  EXPECT_EQ(g_EnemyX[slot], ox + int(double(std::cos(a)) * 1 * 7));
  EXPECT_EQ(g_EnemyY[slot], oy + int(double(std::sin(a)) * 1 * 7));
  // Off the field long before age 101, yet alive until then.
  Frames(98);
  EXPECT_TRUE(EnemySlotInUse(slot));
  EXPECT_LT(g_EnemyX[slot], -20);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Stage1Enemies, ChargerDartsInPausesFortyFramesThenChargesAndEscapesAtZero) {
  const int slot = Spawn(7, 640, 100);
  Frames(21);
  EXPECT_EQ(g_EnemyX[slot], 640 - 5 * 21);
  Frames(40);
  EXPECT_EQ(g_EnemyX[slot], 535);
  Frames(1);
  EXPECT_EQ(g_EnemyX[slot], 523);
  g_EnemyX[slot] = 12;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot)); // x = 0 is still on the field
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

} // namespace
