// The dark element, weapon types 41 to 48: the random target among the occupied enemy slots
// (and what each type does without one), the familiars' lock, the ring on the target, the
// spears' darts, the blades round the ship, the spells and the sabers mirrored at the edges.
#include <cmath>
#include <string>
#include <vector>

#include "common/screen_utils.h"
#include "enemies/enemy_pool.h"
#include "weapons/enemy_targets.h"
#include "weapons/weapons_fixture.h"

namespace {

class DarkWeapons : public weapons_test::WeaponTest {
protected:
  // The value the next RandomUpTo(n) gives, without taking it.
  static int PeekDraw(int n, int seed) {
    SeedRandom(seed);
    const int value = RandomUpTo(n);
    SeedRandom(seed);
    return value;
  }
};

TEST_F(DarkWeapons, RandomTargetWalkGivesTheFirstOccupiedSlotForDrawsZeroAndOne) {
  PlaceEnemy(4, 400, 100);
  PlaceEnemy(17, 500, 200);
  PlaceEnemy(60, 600, 300);
  EXPECT_EQ(EnemyTargetOfDraw(0), 4);
  EXPECT_EQ(EnemyTargetOfDraw(1), 4);
  EXPECT_EQ(EnemyTargetOfDraw(2), 17);
  EXPECT_EQ(EnemyTargetOfDraw(3), 60);
  // A live count above the slots in use may draw past them: no target.
  EXPECT_EQ(EnemyTargetOfDraw(4), NO_ENEMY_TARGET);
  // One occupied slot is always the target.
  SetUp();
  PlaceEnemy(99, 600, 300);
  EXPECT_EQ(EnemyTargetOfDraw(0), 99);
  EXPECT_EQ(EnemyTargetOfDraw(1), 99);
  // The draw is 0..live count, always made.
  SetUp();
  EXPECT_EQ(DrawsMadeBy(DrawRandomEnemyTarget), 1);
  EXPECT_EQ(EnemyTargetOfDraw(0), NO_ENEMY_TARGET);
}

TEST_F(DarkWeapons, BoltFliesAtTheDrawnTargetOrStraightRightWithoutOne) {
  for (int seed = 1; seed <= 12; ++seed) {
    SetUp();
    PlaceEnemy(4, 400, 100);
    PlaceEnemy(17, 500, 200);
    PlaceEnemy(60, 600, 300);
    const int target = EnemyTargetOfDraw(PeekDraw(3, seed));
    FireWeapon41();
    EXPECT_FLOAT_EQ(g_ShotAngle[0], AimAt(120, 240, g_EnemyX[target], g_EnemyY[target]))
        << "seed " << seed;
  }
  SetUp();
  FireWeapon41();
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 0.0f);
  Frames(1); // starts 30 x (s + 50) / 100 px out and steps 16 x (s + 50) / 100
  EXPECT_EQ(g_ShotX[0], 120 + 30 * 85 / 100);
  Frames(1);
  EXPECT_EQ(g_ShotX[0], 120 + 46 * 85 / 100);
  EXPECT_EQ(g_ShotY[0], 240);
}

TEST_F(DarkWeapons, FamiliarFacingItsTargetLocksAtOnceAndOneThatNeverDoesLocksAfterSFrames) {
  PlaceEnemy(0, 400, 240);
  FireWeapon42();
  // Heading already at the target (0, straight right): snapped, three times the speed.
  g_ShotAngle[0] = 0.02f;
  g_ShotAngle[1] = 3.0f; // facing away
  Frames(1);
  EXPECT_EQ(g_ShotParamD[0], 3);
  EXPECT_EQ(g_ShotHitWidth[0], 30);
  EXPECT_EQ(g_ShotHitHeight[0], 30);
  EXPECT_NEAR(g_ShotAngle[0], AimAt(g_ShotX[0], g_ShotY[0], 400, 240), 1e-6);
  const int x = g_ShotX[0];
  Frames(1);
  EXPECT_EQ(g_ShotX[0] - x, int(double(std::cos(g_ShotAngle[0])) * 7 * 3 * 85 / 100));
  // The other turns 2.5 units a frame and grows its box height 1 a frame, without hitting yet.
  EXPECT_EQ(g_ShotParamD[1], 1);
  EXPECT_EQ(g_ShotHitWidth[1], 0);
  EXPECT_EQ(g_ShotHitHeight[1], 2);
  // s = 40: unlocked at t = 41 it locks anyway, keeping its heading (t > s / 2: no snap).
  SetUp();
  g_SpeedStat = 35;
  PlaceEnemy(0, 400, 240);
  FireWeapon42();
  ASSERT_EQ(g_ShotSpeedStat[0], 40);
  g_CurrentSlot = 0;
  g_ShotTimer[0] = 40;
  g_ShotAngle[0] = 3.0f;
  g_ShotX[0] = 300;
  g_ShotY[0] = 240;
  UpdateShot42();
  EXPECT_EQ(g_ShotParamD[0], 3);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(3.0 + 0.0)); // kept, not turned
  // Without a target a familiar keeps its heading and flies straight.
  SetUp();
  FireWeapon42();
  const float heading = g_ShotAngle[0];
  Frames(3);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], heading);
}

TEST_F(DarkWeapons, ForceRingOnABossOpensToOneHundredAndIsGoneAtItsFortiethUpdate) {
  g_SpeedStat = 45; // s = 50
  PlaceEnemy(0, 500, 240);
  FireWeapon43();
  EXPECT_EQ(g_ShotParamA[0], 500);
  EXPECT_EQ(g_ShotParamB[0], 240);
  Frames(19); // the update at t = 18
  EXPECT_EQ(g_ShotParamC[9], 100);
  Frames(1);
  EXPECT_EQ(g_ShotX[9], 500 - 100); // k = 9 points left
  EXPECT_NEAR(g_ShotY[9], 240, 1);
  EXPECT_EQ(FramesUntilRemoved(9, 100), 21); // removed in its update at t = 40
  // Without a target the ring is centred on the ship.
  SetUp();
  FireWeapon43();
  EXPECT_EQ(g_ShotParamA[0], 120);
  EXPECT_EQ(g_ShotParamB[0], 240);
}

TEST_F(DarkWeapons, SpearsBurstOutThenEachDartsAtATargetOfItsOwn) {
  PlaceEnemy(3, 600, 50);
  FireWeapon44();
  Frames(21);
  EXPECT_EQ(DrawsMadeBy([] { Frames(1); }), 16); // a draw per spear at t = 21
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(g_ShotParamD[k], 20) << k;
    EXPECT_FLOAT_EQ(g_ShotAngle[k], AimAt(g_ShotParamA[k], g_ShotParamB[k], 600, 50)) << k;
  }
  // Without a target they dart straight right.
  SetUp();
  FireWeapon44();
  Frames(22);
  for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(g_ShotAngle[k], 0.0f) << k;
}

TEST_F(DarkWeapons, BladesWindUpFadeInSweepBackAndFadeOutAtTheNinetyFifthUpdate) {
  g_SpeedStat = 45; // s = 50
  FireWeapon45();
  Frames(1);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(70 * double(0.034905475f) / 70));
  EXPECT_EQ(g_ShotX[0], 120 + int(double(std::cos(g_ShotAngle[0])) * 42 * 3));
  Frames(24);
  const float swept = g_ShotAngle[0];
  Frames(1);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], float(double(swept) - 70 * double(0.17453294f) / 70));
  EXPECT_EQ(FramesUntilRemoved(0, 200), 95 - 26);
  // Chaos blades: random ellipses, 2 units a frame for 24 frames, then pi / 20.
  SetUp();
  FireWeapon46();
  EXPECT_EQ(g_ShotParamA[5], 35 + 90);
  EXPECT_GE(g_ShotParamB[5], 35 + 40);
  EXPECT_LE(g_ShotParamB[5], 35 + 90);
  const float start = g_ShotAngle[5];
  Frames(25);
  EXPECT_FLOAT_EQ(g_ShotAngle[5], [&] {
    float a = start;
    for (int i = 0; i < 24; ++i) a = float(double(a) - 0.034905475f);
    return float(double(a) - 0.15707964f);
  }());
  EXPECT_EQ(g_ShotY[5], 240 + int(double(std::sin(g_ShotAngle[5])) * g_ShotParamB[5]));
  EXPECT_EQ(FramesUntilRemoved(5, 200), 95 - 25);
}

TEST_F(DarkWeapons, SpellsFollowTheirTargetsPositionUnseenThenLaunchWithAFreshTarget) {
  PlaceEnemy(7, 500, 300);
  FireWeapon47();
  for (int k = 0; k < 99; k += 14) {
    EXPECT_EQ(g_ShotParamD[k], 7) << k;
    EXPECT_FLOAT_EQ(g_ShotAngle[k], AimAt(g_ShotParamA[k], g_ShotParamB[k], 500, 300)) << k;
  }
  // The target dies: the spells keep aiming at its last position until t = 60.
  g_EnemyContactDamage[7] = 0;
  g_LiveEnemyCount = 0;
  g_EnemyY[7] = 100;
  Frames(59);
  EXPECT_EQ(g_ShotHitWidth[0], 0);
  EXPECT_EQ(g_ShotX[0], g_ShotParamA[0]);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], AimAt(g_ShotX[0], g_ShotY[0], 500, 100));
  // At t = 60: the box, a fresh draw (none left: straight right), then off at growing speed.
  EXPECT_EQ(DrawsMadeBy([] {
              g_CurrentSlot = 0;
              UpdateShot47();
            }),
            1);
  EXPECT_EQ(g_ShotHitWidth[0], 40);
  EXPECT_EQ(g_ShotParamD[0], NO_ENEMY_TARGET);
  EXPECT_FLOAT_EQ(g_ShotAngle[0], 0.0f);
  g_CurrentSlot = 0;
  UpdateShot47();
  UpdateShot47();
  EXPECT_EQ(g_ShotParamC[0], 61 + 62);
}

TEST_F(DarkWeapons, SabersApproachUnseenDashAndRestartMirroredAtTheEdges) {
  FireWeapon48();
  EXPECT_EQ(g_ShotTimer[3], -18);
  EXPECT_EQ(g_ShotHitWidth[3], 0);
  Frames(19); // 18 frames of approach, then the first active frame: a dash along k x 22.5
  EXPECT_EQ(g_ShotHitWidth[3], 50);
  EXPECT_EQ(g_ShotX[3], g_ShotParamA[3]);
  EXPECT_EQ(g_ShotParamE[3], 1);
  EXPECT_EQ(g_ShotParamD[3], 5);
  EXPECT_EQ(g_ShotTimer[3], 25);
  // Reaching x = 655 in a dash: restarts from the edge 640 with the heading mirrored.
  g_CurrentSlot = 3;
  g_ShotParamA[3] = 630;
  g_ShotParamB[3] = 200;
  g_ShotTimer[3] = 25;
  g_ShotAngle[3] = 0.0f;
  UpdateShot48();
  EXPECT_EQ(g_ShotX[3], 655);
  EXPECT_EQ(g_ShotParamA[3], 640);
  EXPECT_EQ(g_ShotParamB[3], 200);
  EXPECT_EQ(g_ShotTimer[3], 0);
  EXPECT_FLOAT_EQ(g_ShotAngle[3], 3.1415927f);
  // Drifting to y = -1: restarts at B = 0, heading 2 pi - heading.
  g_ShotParamA[3] = 300;
  g_ShotParamB[3] = 0;
  g_ShotTimer[3] = 1;
  g_ShotAngle[3] = 4.712389f;
  g_ShotParamE[3] = 30; // drifting
  UpdateShot48();
  EXPECT_EQ(g_ShotY[3], -1);
  EXPECT_EQ(g_ShotParamB[3], 0);
  EXPECT_EQ(g_ShotParamA[3], 300);
  EXPECT_FLOAT_EQ(g_ShotAngle[3], float(double(6.2831855f) - double(4.712389f)));
  EXPECT_EQ(g_ShotHitWidth[3], 0);
  // Every 100 active frames a new target (none on the field: the heading stays).
  g_ShotParamE[3] = 99;
  g_ShotAngle[3] = 1.0f;
  EXPECT_EQ(DrawsMadeBy(UpdateShot48), 1);
  EXPECT_FLOAT_EQ(g_ShotAngle[3], 1.0f);
  EXPECT_EQ(g_ShotTimer[3], 0);
  PlaceEnemy(9, 320, 400);
  g_ShotParamE[3] = 199;
  UpdateShot48();
  EXPECT_FLOAT_EQ(g_ShotAngle[3], AimAt(g_ShotX[3], g_ShotY[3], 320, 400));
  // The body never hits and fades out 4 px a frame faster from age 300.
  EXPECT_EQ(g_ShotHitWidth[0], 0);
  g_CurrentSlot = 0;
  g_ShotTimer[0] = 299;
  g_ShotParamE[0] = 10;
  const int x = g_ShotX[0];
  UpdateShot48();
  EXPECT_EQ(g_ShotX[0], x + 4);
  EXPECT_EQ(g_ShotParamE[0], 7);
}

} // namespace
