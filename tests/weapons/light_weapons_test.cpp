// The light element, weapon types 33 to 40: how the blade turns forward, the wings cross back,
// the gears launch, the crosses fly out, the saber and the halberd swing, the rings open and
// the long bomb's body and carriers shoot their bolts.
#include <cmath>
#include <vector>

#include "state/spawn_args.h"
#include "weapons/weapons_fixture.h"

namespace {

class LightWeapons : public weapons_test::WeaponTest {};

TEST_F(LightWeapons, BladeTakesItsLongBoxAndFixedAngleWhenItsBackwardSpeedRunsOut) {
  FireWeapon33();
  g_ShotParamC[0] = 200; // the drift: y = B + C x t x (s + 50) / 10000 while flying backward
  Frames(1);
  EXPECT_EQ(g_ShotX[0], 110);
  EXPECT_EQ(g_ShotY[0], 240);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 0.5235821f);
  Frames(26);
  EXPECT_EQ(g_ShotHitWidth[0], 36);
  EXPECT_EQ(g_ShotY[0], 240 + 200 * 26 * 85 / 10000);
  Frames(1); // the 28th update, t = 27: the x speed reaches 0
  EXPECT_EQ(g_ShotParamA[0], 0);
  EXPECT_EQ(g_ShotHitWidth[0], 45);
  EXPECT_EQ(g_ShotHitHeight[0], 20);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 0.7853982f);
  const int frozenY = 240 + 200 * 27 * 85 / 10000;
  EXPECT_EQ(g_ShotY[0], frozenY);
  const int x = g_ShotX[0];
  Frames(12); // forward again, one more px per frame every third frame; y and angle stay
  EXPECT_EQ(g_ShotY[0], frozenY);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 0.7853982f);
  EXPECT_EQ(g_ShotX[0], x + 3 * 1 + 3 * 2 + 3 * 3);
  EXPECT_EQ(g_ShotHitWidth[0], 45);
}

TEST_F(LightWeapons, UpperWingJumpsFromZeroToTwentyDownAfterItsThirtiethUpdate) {
  FireWeapon34();
  ASSERT_EQ(g_ShotParamD[0], 1);
  ASSERT_EQ(g_ShotParamB[0], -15);
  ASSERT_EQ(g_ShotParamD[1], -1);
  Frames(29);
  EXPECT_EQ(g_ShotParamB[0], -1);
  EXPECT_EQ(g_ShotParamB[1], 1);
  Frames(1);
  EXPECT_EQ(g_ShotParamB[0], 20);
  EXPECT_EQ(g_ShotParamB[1], -20);
  const int y = g_ShotY[0];
  Frames(1);
  EXPECT_EQ(g_ShotY[0], y + 20);
  // Only the far edge of its own side removes a wing: the upper one leaves past the bottom.
  EXPECT_GT(FramesUntilRemoved(0, 100), 0);
  EXPECT_GT(g_ShotY[0], 500);
}

TEST_F(LightWeapons, GearRingGrowsToSixtyScaledByTheSpeedStatThenFliesOutAndBack) {
  for (int speed : {45, 95}) { // s = 50 and 100
    SetUp();
    g_SpeedStat = speed;
    FireWeapon35();
    Frames(31);
    // The update at t = 30 places the gears round the ship's centre at radius 60 (s + 100) / 150.
    const double reach = std::hypot(g_ShotX[3] - 120, g_ShotY[3] - 240);
    EXPECT_NEAR(reach, speed == 45 ? 60 : 80, 1.5) << "s " << speed + 5;
    EXPECT_EQ(g_ShotParamA[3], 120 + 30);
    Frames(1);
    EXPECT_EQ(g_ShotParamA[3], 120 + 30 + 29);
  }
  // It turns back at t = 60 and is removed once past x = -70.
  EXPECT_GT(FramesUntilRemoved(0, 200), 0);
  EXPECT_LT(g_ShotX[0], -70);
}

TEST_F(LightWeapons, CrossesSwirlBackToTheCentreThenFlyTheFourDiagonalsThirtyPixelsApart) {
  FireWeapon36();
  Frames(21); // t = 0..20: the radius rises to 55 and is back at 0
  EXPECT_EQ(g_ShotParamE[5], 0);
  Frames(1); // t = 21: onto the diagonals, rows 30 apart
  EXPECT_FLOAT_EQ(g_ShotAngle[5], float(double(BATTLE_PI) / 2 + double(BATTLE_PI) / 4));
  EXPECT_EQ(g_ShotParamE[5], 30);
  Frames(2);
  for (int k : {4, 5, 6, 7}) { // group 1: down and to the left, rows 0..3
    const int e = 30 * (k % 4) + 30;
    EXPECT_EQ(g_ShotX[k], 120 + int(double(std::cos(g_ShotAngle[k])) * e)) << k;
    EXPECT_EQ(g_ShotY[k], 240 + int(double(std::sin(g_ShotAngle[k])) * e)) << k;
  }
}

TEST_F(LightWeapons, SaberHiltsNeverChangeReachAndEveryPieceGoesAtTheFiftySecondUpdate) {
  FireWeapon37();
  ASSERT_EQ(g_ShotParamD[15], 0);
  ASSERT_EQ(g_ShotParamD[31], 0);
  Frames(16);
  EXPECT_EQ(g_ShotParamE[15], 40);
  EXPECT_EQ(g_ShotParamE[31], 40);
  EXPECT_EQ(g_ShotParamE[0], 60 + 16 * 15); // extended for 16 frames
  const float before = g_ShotAngle[0];
  Frames(2); // t = 17, 18: the sweep starts after the 17th update
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(double(before) + 0.20943284f));
  EXPECT_EQ(FramesUntilRemoved(0, 100), 52 - 18);
  EXPECT_EQ(g_ShotParamE[15], 40);
  EXPECT_TRUE(LiveSlots().empty());
}

TEST_F(LightWeapons, HalberdSpinsTwiceDoublesAtFiftyRisesAndSlamsDownAtFourTimesItsPower) {
  g_SpeedStat = -5; // s = 100
  FireWeapon38();
  ASSERT_EQ(g_ShotSpeedStat[4], 100);
  const int power = g_ShotPower[4];
  Frames(48); // the spin: two full turns, back to pointing up
  EXPECT_EQ(g_ShotX[4], 120 + int(double(std::cos(g_ShotAngle[4])) * 120 * 100 / 220));
  EXPECT_NEAR(g_ShotY[4], 240 - 54, 1); // the drawn point is 54 px from the ship
  Frames(1); // t = 48: the anchor 120 above the ship, less s, then 40 more up
  EXPECT_EQ(g_ShotParamD[4], 30);
  EXPECT_EQ(g_ShotParamB[4], 240 - 100 + 120 - 40);
  Frames(2);
  EXPECT_EQ(g_ShotPower[4], 2 * power);
  Frames(50); // t = 100: doubled again, turned to point down
  EXPECT_EQ(g_ShotPower[4], 4 * power);
  EXPECT_FLOAT_EQ(g_ShotAngle[4], 1.5707964f);
  EXPECT_GT(FramesUntilRemoved(4, 100), 0);
  EXPECT_GT(g_ShotY[4], 580);
  // A negative speed stat leaves a negative box and a speed stat raised to 0.
  SetUp();
  g_SpeedStat = -300; // s = -195
  FireWeapon38();
  EXPECT_EQ(g_ShotHitWidth[0], -195 * 30 / 200);
  EXPECT_EQ(g_ShotHitWidth[5], -195 * 60 / 200);
  EXPECT_EQ(g_ShotSpeedStat[0], 0);
}

TEST_F(LightWeapons, RingsOpenOneAfterAnotherTheFirstNeverAndEachGroupDrawsItsUnusedAngle) {
  // One draw per ring of five, before its first shot; the last ring's start angle is left in
  // g_SpawnAngle: the draw in units plus k x (pi / 2) / 5 at k = 65.
  SeedRandom(31);
  FireWeapon39();
  SeedRandom(31);
  int last = 0;
  for (int g = 0; g < 14; ++g) last = RandomUpTo(90);
  EXPECT_FLOAT_EQ(g_SpawnAngle,
                  float(last * double(DEGREE_UNIT) + 65 * (double(BATTLE_PI) / 2.0) / 5.0));
  // Ring 0 never opens: its first update already counts its wait below 0, the next moves it.
  Frames(1);
  EXPECT_EQ(g_ShotX[0], 120);
  EXPECT_EQ(g_ShotParamE[0], -1);
  Frames(1);
  EXPECT_EQ(g_ShotParamA[0], 100);
  // Ring 3 opens to radius 18 in 6 frames, then waits 10 frames before its centre moves.
  Frames(4);
  EXPECT_EQ(g_ShotParamD[15], 18);
  EXPECT_EQ(g_ShotParamA[15], 120);
  Frames(10);
  EXPECT_EQ(g_ShotParamA[15], 120);
  Frames(1);
  EXPECT_EQ(g_ShotParamA[15], 100);
  EXPECT_GT(FramesUntilRemoved(15, 200), 0);
  EXPECT_GT(g_ShotX[15], 680);
}

TEST_F(LightWeapons, LongBombBodyShootsFourBoltsEveryThirdFrameAndCarriersOneEverySixth) {
  FireWeapon40();
  // Frames 1 to 6: the body shoots at ages 3 and 6, the nine carriers at age 6.
  std::vector<int> live = LiveSlots();
  Frames(3);
  std::vector<int> made = NewSlots(live);
  ASSERT_EQ(int(made.size()), 4);
  const float heading = g_ShotAngle[0];
  const float turns[4] = {4.712389f, 3.1415927f, 1.5707964f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    const int bolt = made[size_t(i)];
    EXPECT_EQ(g_ShotParamC[bolt], 1);
    EXPECT_EQ(g_ShotAttr[bolt], 0);
    EXPECT_EQ(g_ShotHitWidth[bolt], 24);
    EXPECT_EQ(g_ShotHitHeight[bolt], 28);
    EXPECT_EQ(g_ShotPower[bolt], g_ShotPower[0]);
    EXPECT_EQ(g_ShotParamA[bolt], 120);
    EXPECT_EQ(g_ShotParamB[bolt], 480 - 6);
    EXPECT_FLOAT_EQ(g_ShotAngle[bolt], float(double(heading) - double(turns[i])));
    // Each bolt was updated in the same pass: 10 px a frame from its parent.
    EXPECT_EQ(g_ShotTimer[bolt], 10);
  }
  live = LiveSlots();
  Frames(3);
  EXPECT_EQ(int(NewSlots(live).size()), 4 + 9);
  // Past s + 210 frames every parent shoots every frame.
  for (int slot = 0; slot < 10; ++slot) g_ShotTimer[slot] = 35 + 211;
  for (int i = 10; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 0;
  live = LiveSlots();
  Frames(1);
  EXPECT_EQ(int(NewSlots(live).size()), 4 + 9);
  // The carriers end after their 331st update.
  SetUp();
  FireWeapon40();
  g_ShotTimer[1] = 330;
  g_CurrentSlot = 1;
  UpdateShot40();
  EXPECT_FALSE(ShotSlotInUse(1));
}

} // namespace
