// The star element, weapon types 49 to 55: the fan toward the screen centre, the edge and the
// swords steered by the keys or the stick, the darts through the ship's position, the plasma
// ring's reach, the thinning of the star blades and the homing meteors with their trails.
#include <cmath>
#include <string>
#include <vector>

#include "common/screen_utils.h"
#include "enemies/enemy_pool.h"
#include "state/spawn_args.h"
#include "weapons/weapons_fixture.h"

namespace {

class StarWeapons : public weapons_test::WeaponTest {
protected:
  void SetUp() override {
    WeaponTest::SetUp();
    g_DirLeft = g_DirRight = 0;
    g_StickX = g_StickY = 0;
    g_SettingAnalogStick = 0;
    for (int& m : g_MeteorSlots) m = 0;
  }

  static float Units(double n) { return float(n * double(DEGREE_UNIT)); }
};

TEST_F(StarWeapons, StarsFanFifteenUnitsEitherSideOfTheScreenCentre) {
  FireWeapon49();
  EXPECT_FLOAT_EQ(g_ShotAngle[1], 0.0f);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], Units(-15));
  EXPECT_FLOAT_EQ(g_ShotAngle[2], Units(15));
  Frames(2); // 20 (s + 150) / 200 px out, then as much again each frame
  EXPECT_EQ(g_ShotX[1], 120 + 40 * 185 / 200);
  EXPECT_EQ(g_ShotY[1], 240);
}

TEST_F(StarWeapons, EdgeKeepsItsHeadingWithoutKeysAndTurnsSixUnitsTowardTheHeldDirection) {
  FireWeapon50();
  g_ShotAngle[0] = 1.0f;
  Frames(12);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 1.0f);
  EXPECT_EQ(g_ShotParamC[0], 2); // one step of speed every 10 frames, from t = 0
  // Holding right aims at pi: the edge then moves right along its reversed heading.
  g_DirRight = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(1.0 + 0.10471642f));
  g_ShotAngle[0] = 3.1f;
  Frames(1);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 3.1415927f); // within 6 units: snapped
  const int x = g_ShotX[0];
  Frames(1);
  EXPECT_GT(g_ShotX[0], x);
  // With the stick setting on, the stick aims while a key is held.
  g_SettingAnalogStick = 1;
  g_StickX = 0;
  g_StickY = -1000; // pushed up: the heading turns to point down, so the edge moves up
  g_ShotAngle[0] = 1.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], AimAt(0, 0, 0, 1000));
}

TEST_F(StarWeapons, AnnihilationDartsAllCrossTheShipsPositionAtAgeTwentyFive) {
  FireWeapon51();
  Frames(24);
  g_PlayerX = 300;
  g_PlayerY = 100;
  Frames(1);
  for (int k = 0; k < 12; ++k)
    EXPECT_FLOAT_EQ(g_ShotAngle[k], AimAt(g_ShotParamA[k], g_ShotParamB[k], 300, 100)) << k;
  // Not removed before t = 101, even far outside the field.
  g_ShotParamA[0] = 2000;
  Frames(75);
  EXPECT_TRUE(ShotSlotInUse(0));
  Frames(1);
  EXPECT_FALSE(ShotSlotInUse(0));
}

TEST_F(StarWeapons, PlasmaRingReachesForTheShipsDistanceThenHoldsAndCollapses) {
  // The ship stays on the launch point: the radius stays 0 until the end at t = 100.
  FireWeapon52();
  Frames(50);
  EXPECT_EQ(g_ShotX[3], 120);
  EXPECT_EQ(g_ShotY[3], 240);
  EXPECT_EQ(FramesUntilRemoved(3, 100), 51);
  // The ship 100 px away: the radius moves s / 5 = 7 a frame toward it, snapping within s / 7.
  SetUp();
  FireWeapon52();
  g_PlayerX = 220;
  Frames(14);
  EXPECT_EQ(g_ShotParamD[0], 14 * 7);
  Frames(1);
  EXPECT_EQ(g_ShotParamD[0], 100);
  g_PlayerX = 500;
  Frames(45); // held at t = 15..60
  EXPECT_EQ(g_ShotParamC[0], 100);
  Frames(1);
  EXPECT_EQ(g_ShotParamC[0], (100 - 61) * 100 / 40);
}

TEST_F(StarWeapons, SwordsPointLeftAndRightWithoutKeysAndSwingNineUnitsTowardTheKeys) {
  FireWeapon53();
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(4.712389 + 0.0 + double(BATTLE_PI) / 2));
  Frames(12);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(4.712389 + double(BATTLE_PI) / 2));
  EXPECT_LT(g_ShotX[9], 120 - 100); // k < 10 points left
  EXPECT_GT(g_ShotX[19], 120 + 100);
  EXPECT_EQ(g_ShotY[9], 240);
  // Placed before it grows, piece j of a sword of length D stands (20 j D / 10 + 40) s / 200
  // px out; the swords grow for 12 frames and end at t = 62.
  EXPECT_EQ(g_ShotX[19], 120 + int(double(std::cos(float(g_ShotAngle[19] + double(BATTLE_PI)))) *
                                   (180 * 11 / 10 + 40) * 135 / 200));
  EXPECT_EQ(FramesUntilRemoved(0, 100), 63 - 12);
  // Fired with right held: down and up, then both swing toward pointing right.
  SetUp();
  g_DirRight = 1;
  FireWeapon53();
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(double(BATTLE_PI) + double(BATTLE_PI) / 2));
  Frames(1);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(double(BATTLE_PI) * 1.5 - 0.15707463f));
  Frames(10);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 3.1415927f);
  EXPECT_FLOAT_EQ(g_ShotAngle[19], 3.1415927f);
}

TEST_F(StarWeapons, CaliburKeepsOneBladePerGroupPastAgeThirtyFive) {
  g_PlayerX = 320;
  g_PlayerY = 400;
  FireWeapon54();
  EXPECT_FLOAT_EQ(g_SpawnAngle, AimAt(320, 240, 320, 400));
  EXPECT_EQ(g_ShotTimer[24], -25);
  // Group g waits 6 g + 1 frames; 35 frames later only its blade g is left.
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    for (int g = 0; g < 5; ++g) {
      if (frame != 6 * g + 1 + 35) continue;
      std::vector<int> kept;
      for (int k = 5 * g; k < 5 * g + 5; ++k)
        if (ShotSlotInUse(k)) kept.push_back(g_ShotParamE[k]);
      EXPECT_EQ(kept, std::vector<int>{6 * g}) << "group " << g;
    }
  }
  // The kept blades run off the field and leave past the wide margin.
  EXPECT_GT(FramesUntilRemoved(24, 100), 0);
  EXPECT_TRUE(g_ShotX[24] < -100 || g_ShotX[24] > 740 || g_ShotY[24] < -100 || g_ShotY[24] > 580);
}

TEST_F(StarWeapons, MeteorsTakeTheOccupiedSlotsInOrderAndTrailTheirLeaders) {
  PlaceEnemy(5, 500, 100);
  PlaceEnemy(9, 500, 200);
  FireWeapon55();
  EXPECT_EQ(g_WorkValue, 9);
  EXPECT_EQ(g_ShotParamC[0], 5);
  EXPECT_EQ(g_ShotParamC[1], 9);
  EXPECT_EQ(g_ShotParamC[2], 9); // the rest keep the last one
  EXPECT_EQ(g_ShotParamC[26], 9);
  EXPECT_EQ((std::vector<int>{g_MeteorSlots[0], g_MeteorSlots[1], g_MeteorSlots[2]}),
            (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(g_ShotParamD[4], 1); // small meteor 4 trails big meteor 1
  EXPECT_EQ(g_ShotTimer[26], 7);
  // The small meteors jump to their leader at their own ages 0, 6, 12...
  Frames(1);
  EXPECT_EQ(g_ShotX[3], g_ShotX[0]);
  EXPECT_FLOAT_EQ(g_ShotAngle[3], g_ShotAngle[0]);
  const int x = g_ShotX[3];
  Frames(5);
  EXPECT_EQ(g_ShotX[3], x);
  Frames(1);
  EXPECT_EQ(g_ShotX[3], g_ShotX[0]);
  // A trail ends after its update at t = 220.
  g_CurrentSlot = 3;
  g_ShotX[0] = g_ShotY[0] = 300;
  g_ShotTimer[3] = 219;
  UpdateShot55();
  EXPECT_TRUE(ShotSlotInUse(3));
  UpdateShot55();
  EXPECT_FALSE(ShotSlotInUse(3));
}

TEST_F(StarWeapons, BigMeteorWhoseTargetDiesTakesTheFirstSlotOutsideTheMeteorSlots) {
  PlaceEnemy(50, 600, 400);
  FireWeapon55();
  ASSERT_EQ(g_ShotParamC[0], 50);
  // Slot 1 holds an enemy but g_MeteorSlots holds 1 (a big meteor's shot slot): skipped.
  PlaceEnemy(1, 300, 300);
  PlaceEnemy(70, 100, 100);
  g_EnemyContactDamage[50] = 0;
  Frames(1);
  EXPECT_EQ(g_ShotParamC[0], 70);
  EXPECT_EQ(g_MeteorSlots[0], 70);
  // Nothing else left: it keeps its dead slot and steers for its last position.
  g_EnemyContactDamage[1] = 0;
  g_EnemyContactDamage[70] = 0;
  g_EnemyX[70] = 640;
  g_EnemyY[70] = 240;
  Frames(1);
  EXPECT_EQ(g_ShotParamC[0], 70);
  // With no enemy at fire the meteors have no target and fly straight on.
  SetUp();
  FireWeapon55();
  EXPECT_EQ(g_ShotParamC[0], -1);
  const float heading = g_ShotAngle[0];
  Frames(5);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], heading);
  // A live count above the occupied slots runs the cursor past 99: target gone, search again.
  SetUp();
  PlaceEnemy(3, 600, 240);
  g_LiveEnemyCount = 5;
  FireWeapon55();
  EXPECT_EQ(g_ShotParamC[0], 3);
  EXPECT_EQ(g_ShotParamC[1], ENEMY_SLOT_COUNT);
  Frames(1);
  EXPECT_EQ(g_ShotParamC[1], 3);
}

TEST_F(StarWeapons, BigMeteorSnapsOntoItsAimAndStillTurnsOneStep) {
  PlaceEnemy(5, 600, 240);
  FireWeapon55();
  g_ShotAngle[0] = 0.01f;
  g_ShotY[0] = 240;
  g_CurrentSlot = 0;
  UpdateShot55();
  const double turn = (35 + 10) * double(0.17452738f) / 60;
  // The aim is 0: snapped onto it, then turned by -turn (below pi: the aim is not ahead).
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(0.0 - turn));
}

} // namespace
