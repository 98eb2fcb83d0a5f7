// The earth element, weapon types 25 to 32: stones turning with the battle clock, spiralling
// knives, bouncing kunai, the leaf barrier, the flail, the catastrophe heads and their followers,
// the returning rocks and the tiger's claws.
#include <cmath>
#include <vector>

#include "common/screen_utils.h"
#include "weapons/weapons_fixture.h"

namespace {

class EarthWeapons : public weapons_test::WeaponTest {
protected:
  static double DistanceToShip(int slot) {
    return std::hypot(double(g_ShotX[slot] - g_PlayerX), double(g_ShotY[slot] - g_PlayerY));
  }
};

TEST_F(EarthWeapons, StonesFiredOneFrameApartTurnByTwiceKPlusThreeUnits) {
  g_BattleFrame = 700;
  FireWeapon25();
  float first[3];
  for (int k = 0; k < 3; ++k) first[k] = g_ShotAngle[k];
  SetUp();
  g_BattleFrame = 701;
  FireWeapon25();
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(g_ShotAngle[k] - first[k], 2 * (k + 3) * double(DEGREE_UNIT), 2e-4) << k;
  // A stone starts 15 (s + 100) / 75 from the firing point and moves 5 (s + 100) / 75 a frame.
  Frames(1);
  EXPECT_NEAR(std::hypot(g_ShotX[0] - 120.0, g_ShotY[0] - 240.0), 15 * 135 / 75.0, 1.5);
  Frames(1);
  EXPECT_NEAR(std::hypot(g_ShotX[0] - 120.0, g_ShotY[0] - 240.0), 20 * 135 / 75.0, 1.5);
}

TEST_F(EarthWeapons, KnivesSpiralForTheSmallerOfSAnd149PlusOneFramesThenFlyStraight) {
  struct Case {
    int speed, spiralFrames;
  } cases[] = {{30, 36}, {144, 150}, {195, 150}}; // s = 35, 149, 200
  for (const Case& c : cases) {
    SetUp();
    g_SpeedStat = c.speed;
    FireWeapon26();
    Frames(c.spiralFrames - 1);
    EXPECT_EQ(g_ShotParamA[0], 120) << c.speed << ": still spiralling round the firing point";
    Frames(1);
    const int x = g_ShotX[0], y = g_ShotY[0];
    EXPECT_EQ(g_ShotParamA[0], x) << c.speed << ": the flight starts where the spiral ended";
    EXPECT_EQ(g_ShotParamB[0], y) << c.speed;
    const float a = g_ShotAngle[0];
    Frames(1);
    EXPECT_EQ(g_ShotX[0], x + int(double(std::cos(a)) * 10)) << c.speed;
    EXPECT_EQ(g_ShotY[0], y + int(double(std::sin(a)) * 10)) << c.speed;
  }
}

TEST_F(EarthWeapons, KunaiBouncesAtMostTwiceAndACornerTakesBothAtOnce) {
  FireWeapon27();
  for (int slot = 1; slot < SHOT_SLOT_COUNT; ++slot) g_ShotPower[slot] = 0;
  // Heading down-right into the bottom-right corner.
  g_ShotParamA[0] = 630;
  g_ShotParamB[0] = 470;
  g_ShotAngle[0] = float(45 * double(DEGREE_UNIT));
  Frames(1);
  EXPECT_EQ(g_ShotParamC[0], 2);
  EXPECT_EQ(g_ShotTimer[0], 0);
  EXPECT_NEAR(g_ShotAngle[0], 3.1415927 + 45 * double(DEGREE_UNIT), 1e-5); // up-left
  const int removed = FramesUntilRemoved(0, 200);
  EXPECT_GT(removed, 0);
  EXPECT_EQ(g_ShotParamC[0], 2);
  EXPECT_TRUE(g_ShotX[0] < -80 || g_ShotY[0] < -80);
  // A knife flying straight right bounces off the right edge and then the left, and leaves.
  SetUp();
  FireWeapon27();
  for (int slot = 1; slot < SHOT_SLOT_COUNT; ++slot) g_ShotPower[slot] = 0;
  int bounces = 0, lastBounces = 0;
  while (ShotSlotInUse(0)) {
    Frames(1);
    if (g_ShotParamC[0] != lastBounces) {
      ++bounces;
      lastBounces = g_ShotParamC[0];
      EXPECT_TRUE(g_ShotX[0] > 640 || g_ShotX[0] < 0);
    }
  }
  EXPECT_EQ(bounces, 2);
  EXPECT_GT(g_ShotX[0], 720);
}

TEST_F(EarthWeapons, LeavesFollowTheShipAt80PixelsUntilAge99ThenFlyOff) {
  FireWeapon28();
  Frames(20);
  for (int f = 0; f < 60; ++f) {
    g_PlayerX += 3;
    g_PlayerY -= 2;
    Frames(1);
    for (int slot = 0; slot < 12; ++slot)
      EXPECT_NEAR(DistanceToShip(slot), 80.0, 4.5) << "frame " << f << " slot " << slot;
  }
  Frames(19); // age 99 done
  // Off along the tangent at (s + 50) / 10 px a frame (less what the truncations take).
  const double before = DistanceToShip(0);
  Frames(10);
  EXPECT_NEAR(DistanceToShip(0), std::hypot(before, 10 * 8.5), 8.0);
  EXPECT_GT(FramesUntilRemoved(0, 300), 0);
}

TEST_F(EarthWeapons, FlailHeadCirclesAt120PixelsWithItsLinksOnTheLineAndThenAllFlyOut) {
  weapons_test::LoadSilentWeaponSounds();
  FireWeapon29();
  g_SettingSoundEffects = 0;
  const uint64_t before = weapons_test::SoundsStarted();
  for (int t = 0; t < 120; ++t) {
    g_NewSlot = 200; // where a full pool leaves the search: the swing sound does not care
    Frames(1);
    if (t < 20) continue;
    EXPECT_NEAR(DistanceToShip(0), 120.0, 15.0) << "age " << t;
    for (int c = 1; c <= 4; ++c) {
      const double f = (5 - c) / 5.0;
      EXPECT_NEAR(g_ShotX[c], g_PlayerX + (g_ShotX[0] - g_PlayerX) * f, 2.0) << t << " " << c;
      EXPECT_NEAR(g_ShotY[c], g_PlayerY + (g_ShotY[0] - g_PlayerY) * f, 2.0) << t << " " << c;
    }
  }
  // The head's swing sound at ages 10, 30, ..., 110.
  weapons_test::ExpectOnlySoundSince(before, 40, 6);
  Frames(3);
  const double d1 = DistanceToShip(3);
  Frames(5);
  EXPECT_NEAR(DistanceToShip(3) - d1, 5 * 135 / 10.0, 5.0) << "radially out at s / 10";
  for (int k = 0; k < 5; ++k) EXPECT_GT(FramesUntilRemoved(k, 200), 0);
}

TEST_F(EarthWeapons, CatastropheFollowersVanishWithTheirHeadInTheSameFrame) {
  FireWeapon30();
  ASSERT_EQ(g_ShotParamD[9], 0);
  ASSERT_EQ(g_ShotParamD[10], 10);
  Frames(1);
  EXPECT_EQ(g_ShotX[0], 123);                       // the head goes out right
  EXPECT_EQ(g_ShotY[10], 243);                      // the second group's head goes down
  EXPECT_EQ(g_ShotX[5], (123 * 5 + 5 * 120) / 10); // a follower halfway to the ship
  int frames = 1;
  while (ShotSlotInUse(0) && frames < 500) {
    for (int f = 1; f < 10; ++f) ASSERT_TRUE(ShotSlotInUse(f)) << "frame " << frames;
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 71);
  for (int f = 0; f < 10; ++f) EXPECT_FALSE(ShotSlotInUse(f)) << f;
}

TEST_F(EarthWeapons, CatastropheHeadOnTheShipAtAge20IsFlungDownward) {
  FireWeapon30();
  Frames(20); // ages 0..19: the first head is 60 px right of the firing point
  g_PlayerX = 120 + 63; // where the head stands after its age-20 step
  Frames(1);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 1.5707964f);
  EXPECT_EQ(g_ShotX[0], 183);
  EXPECT_EQ(g_ShotY[0], 240 + 15 * 85 / 200);
  // Any other head is flung straight away from the ship: the third, left of it, to the left.
  EXPECT_FLOAT_EQ(g_ShotAngle[20], 3.1415927f);
  EXPECT_EQ(g_ShotX[20], 120 - 63 - 15 * 85 / 200);
}

TEST_F(EarthWeapons, QuakeRocksReturnOnceAt10DAndThoseBeyondTheEdgeGoAtOnceSilently) {
  weapons_test::LoadSilentWeaponSounds();
  FireWeapon31();
  for (int slot = 0; slot < SHOT_SLOT_COUNT; ++slot)
    if (slot != 64 && slot != 65) g_ShotPower[slot] = 0;
  g_SettingSoundEffects = 0;
  const uint64_t before = weapons_test::SoundsStarted();
  int returned65 = -1;
  for (int f = 1; f < 200 && ShotSlotInUse(64); ++f) {
    Frames(1);
    if (returned65 < 0 && g_ShotParamC[65] == 8) {
      returned65 = f;
      EXPECT_EQ(g_ShotParamA[65], 650);
      EXPECT_EQ(g_ShotParamB[65], 480); // odd D: from the bottom
      EXPECT_TRUE(ShotSlotInUse(65));
    } else if (returned65 > 0 && f == returned65 + 1) {
      EXPECT_FALSE(ShotSlotInUse(65)) << "removed in the frame after its return";
    }
    if (g_ShotParamC[64] == 8 && g_ShotTimer[64] == 16) {
      EXPECT_EQ(g_ShotX[64], 640); // back on the top edge at x = 640, falling along it
      EXPECT_EQ(g_ShotY[64], 0);
    }
  }
  EXPECT_GT(returned65, 0);
  weapons_test::ExpectOnlySoundSince(before, 44, 2);
}

TEST_F(EarthWeapons, TigerThrowsARingOf72ClawsAtAge300OnlyWhenSIsAMultipleOf3) {
  for (int speed : {76, 75}) { // s = 81, 80
    SetUp();
    g_SpeedStat = speed;
    FireWeapon32();
    int ringAge = -1, largest = 0;
    for (int f = 0; f <= 302; ++f) {
      // Kept round the middle, so that no claw starts outside the field.
      g_ShotX[0] = 320;
      g_ShotY[0] = 240;
      const std::vector<int> before = LiveSlots();
      const int age = g_ShotTimer[0];
      Frames(1);
      const std::vector<int> made = NewSlots(before);
      if (int(made.size()) > 8) ringAge = age;
      if (int(made.size()) > largest) largest = int(made.size());
      if (age % 3 == 0 && age < 288 && int(made.size()) == 8) {
        EXPECT_EQ(g_ShotParamD[made[0]], 0) << "reach 300 before age 288";
      }
      if (age == 288) {
        EXPECT_EQ(g_ShotParamD[made[0]], 300) << "reach 600 from age 288";
      }
    }
    if (speed == 76) {
      EXPECT_EQ(ringAge, 300);
      EXPECT_EQ(largest, 72);
    } else {
      EXPECT_EQ(ringAge, -1);
      EXPECT_EQ(largest, 8);
    }
    EXPECT_TRUE(ShotSlotInUse(0));
  }
}

} // namespace
