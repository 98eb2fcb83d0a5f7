// The wind element, weapon types 17 to 24: headings by the ship's height, weaving, waiting
// bolts, the swelling ring, curling tails, thrown spears, the storm column and the turtle's
// barrier children.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "weapons/weapons_fixture.h"

namespace {

class WindWeapons : public weapons_test::WeaponTest {};

float Units(int n) { return float(n * double(DEGREE_UNIT)); }

TEST_F(WindWeapons, AeriaShotsTakeTheHeadingsOfTheShipsHeightBand) {
  struct Case {
    int y;
    float heading[4];
  } cases[] = {
      {119, {Units(75), Units(85), Units(95), Units(105)}},
      {120, {4.712389f, Units(75), Units(90), Units(105)}},
      {199, {4.712389f, Units(75), Units(90), Units(105)}},
      {200, {Units(80), Units(100), Units(260), Units(280)}},
      {279, {Units(80), Units(100), Units(260), Units(280)}},
      {280, {1.5707964f, Units(255), Units(270), Units(285)}},
      {359, {1.5707964f, Units(255), Units(270), Units(285)}},
      {360, {Units(255), Units(265), Units(275), Units(285)}},
  };
  for (const auto& c : cases) {
    SetUp();
    g_PlayerY = c.y;
    FireWeapon17();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(g_ShotAngle[k], c.heading[k]) << c.y << " k " << k;
  }
  // 20 px per frame along the heading, the horizontal part scaled by (s + 150) / 200.
  Frames(3);
  const float a = g_ShotAngle[1];
  EXPECT_EQ(g_ShotX[1], 120 + int(double(std::cos(a)) * 40 * 185 / 200));
  EXPECT_EQ(g_ShotY[1], 360 + int(double(std::sin(a)) * 40));
}

TEST_F(WindWeapons, TwistersWeaveRoundTheFiringXWhileTwoRiseAndTwoFall) {
  FireWeapon18();
  EXPECT_EQ(g_ShotY[0], 210);
  EXPECT_EQ(g_ShotY[1], 270);
  int lastUp = g_ShotY[0], lastDown = g_ShotY[1];
  for (int f = 0; f < 30; ++f) {
    Frames(1);
    EXPECT_LE(g_ShotY[0], lastUp);
    EXPECT_GE(g_ShotY[1], lastDown);
    lastUp = g_ShotY[0];
    lastDown = g_ShotY[1];
    for (int k = 0; k < 4; ++k) EXPECT_LE(std::abs(g_ShotX[k] - 120), (35 + 50) / 2);
  }
  EXPECT_LT(lastUp, 210 - 100);
  // The two of each direction weave in opposite senses.
  EXPECT_EQ(g_ShotX[0] - 120, -(g_ShotX[2] - 120));
  EXPECT_GT(FramesUntilRemoved(0, 200), 0);
  EXPECT_LT(g_ShotY[0], -20);
}

TEST_F(WindWeapons, BoltsWaitAboveTheScreenOneFrameMoreEachThenFall) {
  FireWeapon19();
  const int y5 = g_ShotY[5];
  EXPECT_LE(y5, -100);
  EXPECT_GE(y5, -201);
  for (int slot : LiveSlots()) {
    EXPECT_GE(g_ShotX[slot], 120 - 35 / 2 - 75);
    EXPECT_LE(g_ShotX[slot], 120 + 35 + 151 - 35 / 2 - 75);
  }
  Frames(6); // bolt 5 waits six frames with its box live up there
  EXPECT_EQ(g_ShotY[5], y5);
  EXPECT_EQ(g_ShotHitWidth[5], 40);
  Frames(1);
  EXPECT_EQ(g_ShotY[5], y5 + 60);
  // A speed stat below -151 still makes both draws of each bolt; the spread is then 0.
  SetUp();
  g_SpeedStat = -300; // s = -295
  EXPECT_EQ(DrawsMadeBy(FireWeapon19), 40);
  for (int slot : LiveSlots()) EXPECT_EQ(g_ShotX[slot], 120 - (-295 / 2) - 75);
}

TEST_F(WindWeapons, SirenRingLives85FramesWhateverTheSpeedStatAndPeaksAtRadius220) {
  for (int speed : {-45, 30, 300}) {
    SetUp();
    g_SpeedStat = speed;
    FireWeapon20();
    Frames(41);
    EXPECT_EQ(g_ShotParamD[0], 220) << speed;
    EXPECT_EQ(FramesUntilRemoved(0, 200), 85 - 41) << speed;
  }
}

TEST_F(WindWeapons, GriffinTailsSpreadToFourteenHoldAndCloseAndEndAtAge60) {
  FireWeapon21();
  Frames(1); // the first position uses angle 0: radius 50 scaled by s / 250 across
  EXPECT_EQ(g_ShotX[0], 120 + 50 * 85 / 250);
  EXPECT_EQ(g_ShotY[0], 240);
  Frames(27); // ages 1..28
  EXPECT_EQ(g_ShotParamB[0], 14);
  Frames(17); // ages 29..45: held
  EXPECT_EQ(g_ShotParamB[0], 14);
  EXPECT_EQ(g_ShotParamC[11], 11 * 14 + 50); // the tip's radius
  EXPECT_EQ(FramesUntilRemoved(0, 100), 14);
  EXPECT_EQ(g_ShotParamB[0], 0);
  EXPECT_TRUE(LiveSlots().empty());
}

TEST_F(WindWeapons, BrionacIsThrownRightWithTheShipAtX319AndLeftAtX320AndGrowsInPower) {
  for (int x : {319, 320}) {
    SetUp();
    g_PlayerX = x;
    FireWeapon22();
    const int power = g_ShotPower[0];
    Frames(42); // ages 0..41: parted, spun, frozen at 41
    EXPECT_EQ(g_ShotParamE[0], x == 319 ? 1 : -1);
    const int a = g_ShotParamA[0];
    Frames(1);
    EXPECT_EQ(g_ShotParamA[0], a + 20 * g_ShotParamE[0]);
    Frames(8); // age 50
    EXPECT_EQ(g_ShotPower[0], 2 * power);
    Frames(10); // age 60
    EXPECT_EQ(g_ShotPower[0], 2 * power / 2 + 2 * power);
  }
  // The spears part to 100 px above and below the ship.
  SetUp();
  FireWeapon22();
  Frames(20);
  EXPECT_EQ(g_ShotParamB[0], -100);
  EXPECT_EQ(g_ShotParamB[16], 100);
}

TEST_F(WindWeapons, StormParticlesWidenFor51FramesThenNarrowAndGoAfter102) {
  FireWeapon23();
  EXPECT_EQ(g_ShotY[47], 470);
  Frames(51);
  EXPECT_EQ(g_ShotParamD[0], 255);
  for (int slot : LiveSlots())
    EXPECT_LE(std::abs(g_ShotX[slot] - 120), g_ShotParamC[slot] * 255 * 185 / 30000 + 1);
  EXPECT_EQ(FramesUntilRemoved(0, 200), 102 - 51);
}

TEST_F(WindWeapons, TurtleDropsTwoBarrierChildrenEachFrameUntilItsLastFrame) {
  FireWeapon24();
  const int last = 35 + 280 + 2; // the update at age s + 281 removes it
  for (int t = 1; t <= last; ++t) {
    const std::vector<int> before = LiveSlots();
    Frames(1);
    EXPECT_EQ(ShotSlotInUse(0), t < last) << "age " << t;
    const std::vector<int> made = NewSlots(before);
    if (t <= 35 + 200) { // later the widening orbit may carry the body off the screen
      ASSERT_EQ(int(made.size()), 2) << "age " << t;
      EXPECT_EQ(g_ShotParamC[made[0]], -1);
      EXPECT_EQ(g_ShotParamC[made[1]], 1);
      EXPECT_EQ(g_ShotAttr[made[0]], SHOT_ATTR_ERASE);
      EXPECT_EQ(g_ShotPower[made[0]], g_ShotPower[0]);
    } else if (t == last) {
      EXPECT_TRUE(made.empty()) << "a removed body's children have power 0";
      EXPECT_EQ(g_ShotTimer[0], last) << "its slot still holds its own age";
    }
  }
  // The first child of a pair starts down at 10 px per frame and bends up; the second mirrors.
  SetUp();
  FireWeapon24();
  Frames(1);
  EXPECT_EQ(g_ShotY[1] - g_ShotY[0], 10 - 1);
  EXPECT_EQ(g_ShotY[2] - g_ShotY[0], -10 + 1);
}

} // namespace
