// The ice element, weapon types 9 to 16: how the shots drift, turn back, grow, burst, swing and
// thrust, and how the dragon carrier breathes its children.
#include <cmath>
#include <string>
#include <vector>

#include "weapons/weapons_fixture.h"

namespace {

class IceWeapons : public weapons_test::WeaponTest {};

TEST_F(IceWeapons, TundraShotsTurnBackOnceAtASideEdgeWithHalfPowerAndLeaveAtTheNext) {
  g_PlayerX = 630;
  FireWeapon09();
  const int power = 100 * 18 * 108 / 10000;
  Frames(1);
  // The forward pair passes 640 in its first frame and turns.
  EXPECT_EQ(g_ShotX[0], 650);
  EXPECT_EQ(g_ShotParamA[0], -20);
  EXPECT_EQ(g_ShotPower[0], power / 2);
  EXPECT_EQ(g_ShotHitWidth[0], 30);
  EXPECT_EQ(g_ShotHitHeight[0], 10);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 1.0f); // the draw scale
  EXPECT_EQ(g_ShotY[0], 240 - 170 / 150); // drifted up once: (s + 50) x 2 in 1/150 px
  EXPECT_EQ(g_ShotY[1], 240 + 170 / 150);
  // From 650 back to below 0 takes 33 more frames, and that edge removes it.
  EXPECT_EQ(FramesUntilRemoved(0, 100), 33);
  // The backward pair crossed x < 0 after 32 frames and turned there, its drift frozen.
  EXPECT_EQ(g_ShotParamA[2], 20);
  EXPECT_EQ(g_ShotPower[2], power / 2);
  EXPECT_EQ(g_ShotX[2], 630 - 32 * 20 + 2 * 20);
  EXPECT_EQ(g_ShotY[2], 240 - 32 * 170 / 150);
}

TEST_F(IceWeapons, AvalancheRestartsItsDriftAtAnEdgeAndIsThrownOnceMoreFromTheLeft) {
  FireWeapon10();
  g_CurrentSlot = 0;
  // Crossing the bottom: the drift restarts from 480 with the opposite slope and age 0.
  g_ShotX[0] = 300;
  g_ShotParamA[0] = 5;
  g_ShotParamB[0] = 470;
  g_ShotParamC[0] = 100;
  g_ShotTimer[0] = 20;
  UpdateShot10();
  EXPECT_EQ(g_ShotY[0], 470 + 100 * 20 * 85 / 10000);
  EXPECT_EQ(g_ShotParamB[0], 480);
  EXPECT_EQ(g_ShotParamC[0], -100);
  EXPECT_EQ(g_ShotTimer[0], 0);
  // Back at the left edge with a throw left: thrown again at (draw in 0..s + 2s + 220) / 20,
  // one draw; a negative speed stat makes it a draw in 0..0.
  struct Case {
    int s, draws, speedLow, speedHigh;
  } cases[] = {{35, 1, (70 + 220) / 20, (105 + 220) / 20}, {-40, 1, 7, 7}};
  for (const Case& c : cases) {
    g_ShotSpeedStat[0] = c.s;
    g_ShotX[0] = 3;
    g_ShotParamA[0] = -5;
    g_ShotParamD[0] = 1;
    EXPECT_EQ(DrawsMadeBy(UpdateShot10), c.draws) << "s " << c.s;
    EXPECT_EQ(g_ShotX[0], 0);
    EXPECT_GE(g_ShotParamA[0], c.speedLow) << "s " << c.s;
    EXPECT_LE(g_ShotParamA[0], c.speedHigh) << "s " << c.s;
    EXPECT_EQ(g_ShotParamD[0], 0);
    EXPECT_TRUE(ShotSlotInUse(0));
  }
  // The second return removes it without a draw.
  g_ShotX[0] = 3;
  g_ShotParamA[0] = -5;
  EXPECT_EQ(DrawsMadeBy(UpdateShot10), 0);
  EXPECT_FALSE(ShotSlotInUse(0));
}

TEST_F(IceWeapons, BubbleRingGrowsForTwentyFramesThenItsHalvesFlyApart) {
  FireWeapon11();
  Frames(20); // ages 0..19: radius trunc(t x 5 x s / 50) = trunc(3.5 t)
  EXPECT_EQ(g_ShotY[0], 240 + 66);  // k = 0 points down
  EXPECT_EQ(g_ShotX[8], 120 - 66);  // k = 8 points left
  EXPECT_EQ(g_ShotX[24], 120 + 66); // k = 24 points right
  Frames(1);
  EXPECT_EQ(g_ShotX[8], 120 - 66 - 20); // the left half flies left
  EXPECT_EQ(g_ShotX[0], 120 - 20);
  EXPECT_EQ(g_ShotX[24], 120 + 66 + 20);
  EXPECT_EQ(g_ShotY[24], 240);
  EXPECT_EQ(FramesUntilRemoved(8, 10), 3); // 34 - 60 < -20
}

TEST_F(IceWeapons, ColdBomberNearTheLeftEdgeBurstsAtTheCrossingAndFoldsPiecesLeftOfIt) {
  g_PlayerX = 30;
  FireWeapon12();
  // x: 30, 29, 28, 27, 25, 23, 21, 18, 15, 12, 8, 4, 0, -5: the crossing at age 13.
  Frames(14);
  EXPECT_EQ(g_ShotParamA[0], -5);
  EXPECT_EQ(g_ShotParamB[0], 240);
  EXPECT_EQ(g_ShotTimer[0], 40);
  Frames(2); // n = 1: the piece heading right would still lie left of 0, so it is folded
  EXPECT_LT(g_ShotX[0], -5);
  Frames(9); // n = 10: it lies right of 0 and keeps its own side
  EXPECT_EQ(g_ShotX[0], -5 + int(double(std::cos(float(10 * 0.08726369))) * 10 * 185 / 50));
  // Ages 40..70 run from frame 15; the update at age 70, frame 45, removes it.
  EXPECT_EQ(FramesUntilRemoved(0, 100), 45 - 25);
  EXPECT_TRUE(LiveSlots().empty());
}

TEST_F(IceWeapons, GlacierSwordSwingsFourteenFramesOverTheBackAndBackAgain) {
  FireWeapon13();
  const int s = 35 + 100;
  Frames(1);
  EXPECT_EQ(g_ShotY[3], 240 - 9 * s / 10); // the drawn point (D = 9) starts straight up
  EXPECT_EQ(g_ShotX[3], 120);
  const double step = double(DEGREE_UNIT) * 40.0 / 3.0;
  Frames(13);
  EXPECT_NEAR(g_ShotAngle[3], 4.712389 - 14 * step, 1e-4); // anticlockwise on screen
  Frames(14);
  EXPECT_NEAR(g_ShotAngle[3], 4.712389, 1e-4);
  EXPECT_EQ(g_ShotParamE[3], 1); // the second sprite from age 15
  EXPECT_EQ(int(LiveSlots().size()), 7);
  Frames(1); // the 29th update ends it
  EXPECT_TRUE(LiveSlots().empty());
}

TEST_F(IceWeapons, GungnirThrustsItsFirstSpearRightAndItsSecondLeftKeepingAgeAndPower) {
  FireWeapon14();
  const int power = g_ShotPower[0];
  Frames(31); // the swing, ages 0..30
  const int x0 = g_ShotX[0], x6 = g_ShotX[6];
  Frames(10);
  EXPECT_EQ(g_ShotX[0], x0 + 150);
  EXPECT_EQ(g_ShotX[6], x6 - 150);
  EXPECT_EQ(g_ShotTimer[0], 31); // the thrust does not age the spear
  EXPECT_EQ(g_ShotPower[0], power);
  EXPECT_EQ(g_ShotHitWidth[5], 185 * 60 / 250); // the head
  EXPECT_EQ(g_ShotHitWidth[4], 185 * 24 / 250);
}

TEST_F(IceWeapons, TunaSchoolTurnsBackPastX940OnANewHeightAroundTheShip) {
  FireWeapon15();
  for (int slot : LiveSlots()) {
    EXPECT_LE(g_ShotX[slot], -500 + 250 * 185 / 200);
    EXPECT_GE(g_ShotX[slot], -500 - 250 * 185 / 200);
  }
  g_CurrentSlot = 0;
  g_ShotX[0] = 935;
  g_PlayerY = 300;
  SeedRandom(77);
  UpdateShot15();
  SeedRandom(77);
  const int units = RandomUpTo(360); // the angle is drawn before the radius
  const int radius = RandomUpTo(150);
  EXPECT_EQ(g_ShotParamA[0], -30);
  EXPECT_EQ(g_ShotParamB[0],
            int(double(radius) * double(std::sin(float(units * double(DEGREE_UNIT)))) * 185 /
                200) +
                300);
  // It swims back and leaves on the left.
  g_ShotX[0] = 10;
  UpdateShot15();
  EXPECT_TRUE(ShotSlotInUse(0));
  UpdateShot15();
  EXPECT_FALSE(ShotSlotInUse(0));
}

TEST_F(IceWeapons, DragonBreathesAtEvenAgesWhileChasingThenEveryFrameAndItsLastSprayIsDead) {
  for (int speed : {30, 31}) { // the dive at age s + 191 even or odd: it breathes either way
    SCOPED_TRACE("s " + std::to_string(speed + 5));
    SetUp();
    g_SpeedStat = speed;
    FireWeapon16();
    const int diveAge = speed + 5 + 191;
    int removedAt = -1;
    for (int t = 1; t < 800 && removedAt < 0; ++t) {
      const std::vector<int> before = LiveSlots();
      const int draws = DrawsMadeBy([] { Frames(1); });
      const std::vector<int> made = NewSlots(before);
      if (!ShotSlotInUse(0)) {
        removedAt = t;
        EXPECT_TRUE(made.empty()) << "children of a removed carrier have power 0";
        EXPECT_EQ(draws, 4) << "but their draws are made";
        break;
      }
      const int expected = (t < diveAge && t % 2 == 1) ? 0 : 2;
      ASSERT_EQ(int(made.size()), expected) << "age " << t;
      EXPECT_EQ(draws, 2 * expected) << "age " << t;
      if (expected == 2) {
        EXPECT_EQ(g_ShotParamD[made[0]], -1);
        EXPECT_EQ(g_ShotParamD[made[1]], 1);
        EXPECT_EQ(g_ShotAttr[made[0]], SHOT_ATTR_PIERCE);
        EXPECT_EQ(g_ShotHitWidth[made[0]], 60);
        EXPECT_EQ(g_ShotPower[made[0]], g_ShotPower[0]);
      }
    }
    EXPECT_GT(removedAt, diveAge);
    EXPECT_LT(g_ShotY[0], -200);
  }
}

TEST_F(IceWeapons, DragonChildDrawsItsHeightBeforeItsPhase) {
  FireWeapon16();
  Frames(1);
  SeedRandom(31);
  Frames(1); // age 2: the first pair
  SeedRandom(31);
  const int dy = RandomUpTo(100);
  const int phase = RandomUpTo(360);
  EXPECT_EQ(g_ShotParamB[1], g_ShotY[0] + dy - 50); // the carrier sprays after its step
  EXPECT_NEAR(g_ShotAngle[1], phase * double(DEGREE_UNIT) + 0.2617994, 1e-6); // one step on
}

} // namespace
