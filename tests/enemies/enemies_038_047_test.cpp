// Regular enemy types 38 to 47: their table rows, the rammer's fixed charge line, the dragons'
// rise and fall and their parting shots, the bone's damage-driven speed, the spinning dragon's
// shot-proof half cycle, the lizards' fire timing, the mouse's drawn speeds, the beetle's
// weave and the octopus's surge and single curtain.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/collisions.h"
#include "common/screen_utils.h"
#include "enemies/collision_probe.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "state/player_state.h"
#include "weapons/shot_pool.h"

namespace {

// Fixture for types 38 to 47. Looped tests call SetUp() again at the top of each case, because
// their expectations read slot 0 and count bullets and escapes from zero.
class Enemies038To047 : public EnemyTypeTest {
protected:
  Enemies038To047() : EnemyTypeTest(2024) {}
};

// Expected headings are rebuilt as a count of these units in double, then compared with the
// routines' float angles. For example, 90 units give 90 × 0.017452737 ≈ 1.5707463, which is the
// type 39 parting-shot heading below.
constexpr double kUnit = 0.017452737; // one degree unit in radians

// One spawn-table row. Score is the base before the cut, counter indexes g_KillCounts, and style
// is the sprite of the explosion left where the enemy dies.
struct Row {
  int type, hp, contact, width, height, score, exp, counter, style;
  int vy;      // vertical speed at spawn
  float angle; // angle at spawn
};
// Rows are in type order. Only the dragons 39 and 40 spawn with a vertical speed, and only 42
// (3π/2) and 46 (π) spawn with a turned angle.
constexpr Row kRows[] = {
    {38, 80, 30, 32, 34, 60, 6, 7, 1, 0, 0.0f},
    {39, 50, 20, 26, 30, 10, 1, 41, 1, 5, 0.0f},
    {40, 50, 25, 26, 30, 10, 1, 42, 1, 9, 0.0f},
    {41, 300, 30, 60, 50, 150, 15, 15, 1, 0, 0.0f},
    {42, 200, 20, 60, 60, 120, 12, 49, 3, 0, 4.712389f},
    {43, 100, 20, 60, 28, 100, 10, 11, 3, 0, 0.0f},
    {44, 100, 20, 60, 28, 100, 10, 12, 3, 0, 0.0f},
    {45, 80, 15, 26, 16, 10, 1, 107, 1, 0, 0.0f},
    {46, 40, 20, 30, 20, 10, 1, 10, 1, 0, 3.1415927f},
    {47, 150, 20, 40, 20, 120, 12, 112, 3, 0, 0.0f},
};

TEST_F(Enemies038To047, EachTypeSpawnsAndDiesAsItsTableRowSays) {
  for (const Row& r : kRows) {
    SetUp();
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    const int slot = Spawn(r.type, 300, 200);
    ASSERT_EQ(slot, 0) << "type " << r.type;
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(g_EnemyType[slot], r.type);
    EXPECT_EQ(g_EnemyX[slot], 300);
    EXPECT_EQ(g_EnemyY[slot], 200);
    EXPECT_EQ(g_EnemyHp[slot], r.hp) << "type " << r.type;
    EXPECT_EQ(g_EnemyContactDamage[slot], r.contact) << "type " << r.type;
    EXPECT_EQ(g_EnemyHitWidth[slot], r.width) << "type " << r.type;
    EXPECT_EQ(g_EnemyHitHeight[slot], r.height) << "type " << r.type;
    EXPECT_EQ(g_EnemyFlags[slot], 0) << "type " << r.type;
    EXPECT_EQ(g_EnemyVx[slot], 0) << "type " << r.type;
    EXPECT_EQ(g_EnemyVy[slot], r.vy) << "type " << r.type;
    EXPECT_EQ(g_EnemyParamA[slot], 0) << "type " << r.type;
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], r.angle) << "type " << r.type;

    // Old enough that neither dragon leaves a parting shot.
    g_EnemyAge[slot] = 50;
    // An HP of exactly 0 already counts as a kill.
    g_EnemyHp[slot] = 0;
    Frames(2);
    EXPECT_FALSE(EnemySlotInUse(slot)) << "type " << r.type;
    // With a 37 percent cut the kill pays 63 percent, truncated. For example, a 60-point row gives
    // 63 × 60 / 100 = 37.
    EXPECT_EQ(g_BattleScore, 63 * r.score / 100) << "type " << r.type;
    EXPECT_EQ(g_Exp, r.exp) << "type " << r.type;
    EXPECT_EQ(g_KillCounts[r.counter], 1) << "type " << r.type;
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Combo, 5);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
    EXPECT_EQ(g_BulletSprite[0], r.style) << "type " << r.type;
    // The explosion is the only bullet in use, so no type fires or leaves a shot when it dies at
    // age 50.
    EXPECT_EQ(BulletsInUse(), 1) << "type " << r.type;
  }
}

// With every slot filled by PlaceEnemy, each type's spawn leaves g_NewSlot at ENEMY_SLOT_COUNT and
// the live count unchanged.
TEST_F(Enemies038To047, AFullPoolLosesTheSpawn) {
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) PlaceEnemy(i, 1, 300, 200, 10, 10);
  for (const Row& r : kRows) {
    Spawn(r.type, 300, 200);
    EXPECT_EQ(g_NewSlot, ENEMY_SLOT_COUNT) << "type " << r.type;
  }
  EXPECT_EQ(g_LiveEnemyCount, ENEMY_SLOT_COUNT);
}

// The rammer moves 10 px left per frame for ages 0 to 9 (700 to 600) and holds through age 30. On
// age 31 it takes the heading to the ship and stores a speed of 10 in ParamA.
TEST_F(Enemies038To047, RammerEntersPausesThenChargesAlongALineFixedOnAge31) {
  g_PlayerX = 100;
  g_PlayerY = 400;
  const int slot = Spawn(38, 700, 100);
  Frames(10);
  EXPECT_EQ(g_EnemyX[slot], 600);
  Frames(21); // ages 10 to 30: holds still
  EXPECT_EQ(g_EnemyX[slot], 600);
  EXPECT_EQ(g_EnemyY[slot], 100);
  Frames(1); // age 31: aims and stands on the origin
  const float heading = AimAt(600, 100, 100, 400);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], heading);
  EXPECT_EQ(g_EnemyX[slot], 600);
  EXPECT_EQ(g_EnemyY[slot], 100);
  EXPECT_EQ(g_EnemyParamA[slot], 10);
  // The ship moves away; the line does not follow it.
  g_PlayerX = 600;
  g_PlayerY = 10;
  Frames(7);
  // These are seven frames at speed 10. The expected point is the age-31 origin plus the truncated
  // cos and sin of the whole 70, not the sum of seven truncated steps; here those two differ.
  const double d = 70;
  EXPECT_EQ(g_EnemyX[slot], 600 + int(double(std::cos(heading)) * d));
  EXPECT_EQ(g_EnemyY[slot], 100 + int(double(std::sin(heading)) * d));
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], heading);
  // It runs on until it crosses the margin, then escapes.
  g_Combo = 3;
  for (int i = 0; i < 200 && EnemySlotInUse(slot); ++i) {
    EXPECT_FALSE(OutsideFieldMargin(g_EnemyX[slot], g_EnemyY[slot]));
    Frames(1);
  }
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_TRUE(OutsideFieldMargin(g_EnemyX[slot], g_EnemyY[slot]));
  EXPECT_EQ(g_EscapedCount, 1);
  EXPECT_EQ(g_Combo, 0);
  EXPECT_EQ(g_LiveEnemyCount, 0);
}

// Aimed at x = -300, it charges away from the field. It is still kept after 60 updates although
// already past -20, and is removed on the 61st.
TEST_F(Enemies038To047, RammerOutsideTheFieldStaysUntilItsSixtyFirstUpdate) {
  // Spawned at the left edge, it enters farther out and charges away from the field.
  g_PlayerX = -300;
  g_PlayerY = 100;
  const int slot = Spawn(38, 0, 100);
  Frames(60);
  EXPECT_TRUE(EnemySlotInUse(slot));
  EXPECT_LT(g_EnemyX[slot], -20);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

// Each frame the dragons' y gains vy, and after the first frame vy is one lower, so they sink and
// then climb. On the fallAge update ParamA turns 1, vy becomes 10 and the angle resets to 0. From
// then on it drops 10 a frame while the angle gains 0.57594031 a frame.
TEST_F(Enemies038To047, DragonsSinkClimbThenFallSpinning) {
  struct Case {
    int type, firstVy, fallAge; // fallAge: the update on which ParamA turns 1
  } cases[] = {{39, 5, 90}, {40, 9, 51}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, 300, 100);
    Frames(1);
    EXPECT_EQ(g_EnemyY[slot], 100 + c.firstVy) << c.type;
    EXPECT_EQ(g_EnemyVy[slot], c.firstVy - 1) << c.type;
    Frames(c.fallAge - 1);
    EXPECT_EQ(g_EnemyParamA[slot], 0) << c.type;
    const int yBefore = g_EnemyY[slot];
    Frames(1); // climbs by the last rising speed and turns to the fall
    EXPECT_EQ(g_EnemyY[slot], yBefore - c.firstVy + 1) << c.type;
    EXPECT_EQ(g_EnemyParamA[slot], 1) << c.type;
    EXPECT_EQ(g_EnemyVy[slot], 10) << c.type;
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 0.0f) << c.type;
    Frames(2);
    // Two frames at vy 10 add 20.
    EXPECT_EQ(g_EnemyY[slot], yBefore - c.firstVy + 1 + 20) << c.type;
    EXPECT_NEAR(g_EnemyAngle[slot], 2 * 0.57594031, 1e-6) << c.type;
    // Falls off the bottom without a parting shot.
    for (int i = 0; i < 100 && EnemySlotInUse(slot); ++i) Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot)) << c.type;
    EXPECT_GT(g_EnemyY[slot], 500) << c.type;
    EXPECT_EQ(g_EscapedCount, 1) << c.type;
    EXPECT_EQ(BulletsInUse(), 0) << c.type;
  }
}

// Each age is run twice under seed 31. The first run only reads what RandomUpTo(90) yields, so the
// second can predict type 40's heading as (drawn + 45) units. Ages 0 and 49 leave the shot; age 50
// does not.
TEST_F(Enemies038To047, DragonsKilledBeforeAge50LeaveAPartingShot) {
  for (int type : {39, 40}) {
    for (int age : {0, 49, 50}) {
      SetUp();
      SeedRandom(31);
      const int drawn = RandomUpTo(90);
      SetUp();
      SeedRandom(31);
      const int slot = Spawn(type, 300, 100);
      Frames(age);
      const int x = g_EnemyX[slot];
      const int y = g_EnemyY[slot];
      g_EnemyHp[slot] = -3;
      Frames(1);
      EXPECT_FALSE(EnemySlotInUse(slot));
      EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
      if (age == 50) {
        EXPECT_EQ(BulletsInUse(), 1) << type << " at " << age;
        continue;
      }
      ASSERT_EQ(BulletsInUse(), 2) << type << " at " << age;
      EXPECT_EQ(g_BulletType[1], 3);
      EXPECT_EQ(g_BulletPower[1], type == 39 ? 1 : 2) << type;
      EXPECT_EQ(g_BulletHitWidth[1], 10);
      EXPECT_EQ(g_BulletHitHeight[1], 10);
      EXPECT_EQ(g_BulletCode[1], 0);
      EXPECT_EQ(g_BulletColor[1], 1);
      EXPECT_EQ(g_BulletSprite[1], 4);
      EXPECT_EQ(g_BulletParamC[1], 50);
      // The shot starts where the dragon died, at the x and y read just before the killing frame.
      EXPECT_EQ(g_BulletParamA[1], x);
      EXPECT_EQ(g_BulletParamB[1], y);
      const float heading = type == 39 ? 1.5707463f : float((drawn + 45) * kUnit);
      EXPECT_FLOAT_EQ(g_BulletAngle[1], heading) << type << " at " << age;
    }
  }
}

// The cases fit one extra step per 30 HP lost, (300 − hp) / 30 + 1. So 271 gives 1, 270 gives 2,
// 31 gives 9, and both 30 and 1 give 10.
TEST_F(Enemies038To047, BoneSpeedsUpWithTheDamageItTook) {
  struct Case {
    int hp, step;
  } cases[] = {{300, 1}, {271, 1}, {270, 2}, {31, 9}, {30, 10}, {1, 10}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(41, 400, 240);
    g_EnemyHp[slot] = c.hp;
    Frames(2);
    EXPECT_EQ(g_EnemyX[slot], 400 - 2 * c.step) << "HP " << c.hp;
    EXPECT_EQ(g_EnemyAge[slot], 2);
  }
  SetUp();
  // Spawned at -10 and moving 1 a frame, it reaches -20 after ten frames and is removed on the
  // eleventh, at -21.
  const int slot = Spawn(41, -10, 240);
  Frames(10); // x = -20: still on the field
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

// The spin dragon repeats a 50-frame cycle. For 25 frames it sinks 5 a frame (0 to 125) with no
// flags. For the next 25 it holds still and is shot-immune, while its angle gains 0.62829852 a
// frame, about 15.7 rad over that half.
TEST_F(Enemies038To047, SpinDragonSinksThenSpinsShotProofEachHalfCycle) {
  const int slot = Spawn(42, 300, 0);
  Frames(25);
  EXPECT_EQ(g_EnemyY[slot], 125);
  EXPECT_EQ(g_EnemyFlags[slot], 0);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 4.712389f);
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 125);
  EXPECT_EQ(g_EnemyFlags[slot], ENEMY_FLAG_SHOT_IMMUNE);
  EXPECT_NEAR(g_EnemyAngle[slot], 4.712389 + 0.62829852, 1e-6);
  Frames(24);
  EXPECT_EQ(g_EnemyY[slot], 125);
  EXPECT_NEAR(g_EnemyAngle[slot], 4.712389 + 25 * 0.62829852, 1e-4);
  Frames(1); // the next cycle sinks again and can be hit
  EXPECT_EQ(g_EnemyY[slot], 130);
  EXPECT_EQ(g_EnemyFlags[slot], 0);

  // A shot on it during each half: the spinning half lets it pass untouched.
  for (int shotProof : {0, 1}) {
    SetUp();
    const int s = Spawn(42, 300, 200);
    Frames(shotProof ? 30 : 10);
    EXPECT_EQ(collision_probe::ShotHits(s), !shotProof) << shotProof;
    EXPECT_EQ(g_EnemyHp[s], shotProof ? 200 : 160) << shotProof;
  }
  // Spawned at 480, it sinks to 500 after four frames and is kept. The fifth frame, at 505,
  // removes it.
  SetUp();
  const int low = Spawn(42, 300, 480);
  Frames(4);
  EXPECT_TRUE(EnemySlotInUse(low));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(low));
  EXPECT_EQ(g_EscapedCount, 1);
}

// On the first frame a lizard steps left by its sway while its angle gains 5 units (0.08726369).
// Type 43's first shot comes on frame 36 and type 44's on frame 1; each fires again 36 frames
// later.
TEST_F(Enemies038To047, LizardsFireOneRandomLeftwardShotEvery36Frames) {
  struct Case {
    int type, sway;
    int firstShotFrames; // frames run when the first shot appears
  } cases[] = {{43, 3, 36}, {44, 4, 1}};
  for (const Case& c : cases) {
    SetUp();
    // Two draws from seed 77 are read first. The two shots use them in order, each heading being
    // that many units past 1.5707964.
    SeedRandom(77);
    const int first = RandomUpTo(180);
    const int second = RandomUpTo(180);
    SetUp();
    SeedRandom(77);
    const int slot = Spawn(c.type, 600, 240);
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], 600 - c.sway) << c.type; // sin 0: only the walk
    EXPECT_NEAR(g_EnemyAngle[slot], 0.08726369, 1e-7);
    Frames(c.firstShotFrames - 2);
    EXPECT_EQ(BulletsInUse(), c.type == 44 ? 1 : 0) << c.type;
    if (c.type == 43) {
      Frames(1);
      EXPECT_EQ(BulletsInUse(), 1);
    }
    EXPECT_EQ(g_BulletType[0], 3);
    EXPECT_EQ(g_BulletPower[0], 10);
    EXPECT_EQ(g_BulletHitWidth[0], 15);
    EXPECT_EQ(g_BulletCode[0], 40);
    EXPECT_EQ(g_BulletColor[0], 24);
    EXPECT_EQ(g_BulletSprite[0], 4);
    EXPECT_EQ(g_BulletParamC[0], 50);
    EXPECT_EQ(g_BulletParamA[0], g_EnemyX[slot]) << c.type;
    EXPECT_EQ(g_BulletParamB[0], 240) << c.type;
    // This is computed in double and narrowed to float, to match the stored bullet angle.
    EXPECT_FLOAT_EQ(g_BulletAngle[0], float(first * kUnit + double(1.5707964f))) << c.type;
    Frames(35);
    EXPECT_EQ(BulletsInUse(), 1) << c.type;
    Frames(1);
    ASSERT_EQ(BulletsInUse(), 2) << c.type;
    EXPECT_FLOAT_EQ(g_BulletAngle[1], float(second * kUnit + double(1.5707964f))) << c.type;
  }
}

TEST_F(Enemies038To047, LizardEscapesPastTheLeftMargin) {
  const int slot = Spawn(43, -17, 240);
  Frames(1);
  EXPECT_EQ(g_EnemyX[slot], -20);
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

// The expected x adds three speeds of RandomUpTo(2) + 3, each run for 10 frames from x = 100. This
// matches one draw every 10 frames.
TEST_F(Enemies038To047, MouseRunsRightAtASpeedDrawnEvery10Frames) {
  SeedRandom(5);
  int expected = 100;
  for (int k = 0; k < 3; ++k) expected += 10 * (RandomUpTo(2) + 3);
  SetUp();
  SeedRandom(5);
  const int slot = Spawn(45, 100, 300);
  Frames(30);
  EXPECT_EQ(g_EnemyX[slot], expected);
  EXPECT_EQ(g_EnemyY[slot], 300);
  // With vx forced to 4, the next step lands on exactly 660, which is still kept; the step after
  // that crosses.
  g_EnemyX[slot] = 656;
  g_EnemyVx[slot] = 4;
  g_EnemyAge[slot] = 1;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot)); // 660: still on the field
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

// Heading π moves it 5 up with no x change, and 3π/2 moves it 5 left. Over 36 frames the angle
// swings 18 steps of 0.17452738 away from π and back, and x never grows.
TEST_F(Enemies038To047, BeetleWeavesLeftInAnSCurve) {
  const int slot = Spawn(46, 400, 240);
  Frames(1); // heading pi: straight up the screen, no sideways step
  EXPECT_EQ(g_EnemyX[slot], 400);
  EXPECT_EQ(g_EnemyY[slot], 235);
  int lastX = g_EnemyX[slot];
  for (int i = 1; i < 36; ++i) {
    Frames(1);
    EXPECT_LE(g_EnemyX[slot], lastX) << "frame " << i;
    lastX = g_EnemyX[slot];
    if (i == 17) {
      EXPECT_NEAR(g_EnemyAngle[slot], 3.1415927 + 18 * 0.17452738, 1e-5);
    }
  }
  EXPECT_NEAR(g_EnemyAngle[slot], 3.1415927, 1e-5); // back to pi after a whole weave
  EXPECT_LT(g_EnemyX[slot], 400 - 80); // about 3 px per frame, less the truncation
  EXPECT_NEAR(g_EnemyY[slot], 240, 10); // the weave is symmetric about its start height
  // From -15, one 5 px step left reaches -20, which is still kept; the next frame removes it.
  g_EnemyX[slot] = -15;
  g_EnemyAngle[slot] = 4.712389f; // heading straight left
  g_EnemyAge[slot] = 0;
  Frames(1);
  EXPECT_EQ(g_EnemyX[slot], -20);
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

// The octopus surges right for its first 46 frames and stands still through ages 46 to 50. After
// 80 frames it is 136 right of its start. Age 80 then releases its only curtain of bullets.
TEST_F(Enemies038To047, OctopusSurgesRightAndReleasesOneCurtainOnAge80) {
  const int slot = Spawn(47, 100, 240);
  Frames(46);
  const int parked = g_EnemyX[slot];
  Frames(5); // ages 46 to 50 stand still
  EXPECT_EQ(g_EnemyX[slot], parked);
  Frames(29);
  EXPECT_EQ(g_EnemyX[slot], 100 + 136);
  EXPECT_EQ(BulletsInUse(), 0);
  Frames(1); // age 80: the curtain, in pairs turning either way
  ASSERT_EQ(BulletsInUse(), 10);
  for (int w = 0; w < 5; ++w) {
    for (int side = 0; side < 2; ++side) {
      const int b = 2 * w + side;
      EXPECT_EQ(g_BulletType[b], 16);
      EXPECT_EQ(g_BulletPower[b], 15);
      EXPECT_EQ(g_BulletHitWidth[b], 20);
      EXPECT_EQ(g_BulletCode[b], 0);
      EXPECT_EQ(g_BulletColor[b], 26);
      EXPECT_EQ(g_BulletSprite[b], 7);
      EXPECT_EQ(g_BulletParamC[b], 20);
      // Pair w has turns of 180 − 10w and its negative. So w 0 gives 180 and -180, down to 140 and
      // -140 for w 4.
      EXPECT_EQ(g_BulletParamD[b], side == 0 ? 180 - 10 * w : 10 * w - 180) << b;
      EXPECT_EQ(g_BulletParamE[b], 200);
      EXPECT_FLOAT_EQ(g_BulletAngle[b], 3.1415927f);
      // Every curtain bullet starts 10 right of the 236 reached after 80 frames.
      EXPECT_EQ(g_BulletParamA[b], 100 + 136 + 10);
    }
  }
  // After 241 frames in all, it is 3 × 136 + 10 right of its start and still has exactly ten
  // bullets in use.
  Frames(160); // through ages 160 and 240: no second curtain
  EXPECT_EQ(BulletsInUse(), 10);
  EXPECT_EQ(g_EnemyX[slot], 100 + 3 * 136 + 10);

  // Spawned at 670 it reaches 680 and is kept, so its right bound lies beyond the 660 of
  // OutsideFieldMargin. The next frame removes it.
  SetUp();
  const int edge = Spawn(47, 670, 240);
  Frames(1); // 680: still on the field
  EXPECT_TRUE(EnemySlotInUse(edge));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(edge));
  EXPECT_EQ(g_EscapedCount, 1);
}

} // namespace
