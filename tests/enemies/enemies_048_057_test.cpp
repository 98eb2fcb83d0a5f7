// Regular enemy types 48 to 57, the rules that can fail on their own: the mask's three sheds,
// the ghost's shot-proof start, the nightmare's 100-frame life and its shot at the middle, the
// angels' bounce and late exit, the hawk's boxless climb and fixed dive line, the goblins' side
// rule, and the thrown weapons' rise, fall, shot-down wreck and leaving.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/collision_probe.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "state/player_state.h"
#include "common/screen_utils.h"

namespace {

using collision_probe::ShipLossOnTouch;
using collision_probe::ShotHits;

class Enemies048To057 : public EnemyTypeTest {
protected:
  Enemies048To057() : EnemyTypeTest(4857) {}
  void SetUp() override {
    EnemyTypeTest::SetUp();
    ResetShipField(); // a quiet ship for the collision probes
  }
};

TEST_F(Enemies048To057, MaskShedsCrossesThenAPlusThenCrossesAndNothingMore) {
  const int slot = Spawn(48, 600, 200);
  struct Shed {
    int frames; // updates before it, from the previous shed
    int drifts[4][2];
  } sheds[] = {
      {1, {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}},
      {60, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}},
      {60, {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}},
  };
  int fired = 0;
  for (const Shed& s : sheds) {
    Frames(s.frames - 1);
    EXPECT_EQ(BulletsInUse(), fired);
    Frames(1);
    ASSERT_EQ(BulletsOfType(4), fired + 4);
    for (int k = 0; k < 4; ++k) {
      const int b = fired + k;
      EXPECT_EQ(g_BulletPower[b], 10);
      EXPECT_EQ(g_BulletHitWidth[b], 20);
      EXPECT_EQ(g_BulletCode[b], 40);
      EXPECT_EQ(g_BulletColor[b], 1);
      EXPECT_EQ(g_BulletSprite[b], 4);
      EXPECT_EQ(g_BulletParamC[b], 10);
      EXPECT_FLOAT_EQ(g_BulletAngle[b], 3.1415927f);
      EXPECT_EQ(g_BulletParamA[b], 10 * g_EnemyX[slot]) << "from where it stands";
      EXPECT_EQ(g_BulletParamD[b], s.drifts[k][0]) << "bullet " << k << " of shed " << fired / 4;
      EXPECT_EQ(g_BulletParamE[b], s.drifts[k][1]) << "bullet " << k << " of shed " << fired / 4;
    }
    fired += 4;
  }
  Frames(300); // age 180 is not a shed
  EXPECT_EQ(BulletsInUse(), 12);
  EXPECT_TRUE(EnemySlotInUse(slot));
}

TEST_F(Enemies048To057, GhostIsShotProofForItsFirstTenUpdatesAndNeverHurtsToTouch) {
  const int slot = Spawn(49, 300, 200);
  EXPECT_EQ(g_EnemyFlags[slot], ENEMY_FLAG_HARMLESS | ENEMY_FLAG_SHOT_IMMUNE);
  for (int n = 1; n <= 10; ++n) {
    Frames(1);
    EXPECT_FALSE(ShotHits(slot)) << "update " << n;
  }
  EXPECT_EQ(g_EnemyHp[slot], 1);
  EXPECT_EQ(ShipLossOnTouch(slot), 0);
  Frames(1);
  EXPECT_EQ(g_EnemyFlags[slot], ENEMY_FLAG_HARMLESS);
  EXPECT_EQ(ShipLossOnTouch(slot), 0) << "its contact damage of 1 is never dealt";
  EXPECT_TRUE(ShotHits(slot));
  EXPECT_LT(g_EnemyHp[slot], 1);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_KillCounts[122], 1);
}

TEST_F(Enemies048To057, GhostWeavesAndLeavesTheFieldOnAnySide) {
  // Heading pi / 2 at first: down the screen, the turn swinging it right, then back.
  const int slot = Spawn(49, 300, 200);
  Frames(1);
  EXPECT_EQ(g_EnemyX[slot], 305); // the sine of pi / 2 on x
  EXPECT_EQ(g_EnemyY[slot], 200); // and its cosine, a hair below 0, on y
  g_EnemyY[slot] = 501;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies048To057, NightmareLeavesOnItsHundredAndFirstUpdateWhereverItIs) {
  g_Combo = 7;
  const int slot = Spawn(50, 300, 300); // in the middle: neither edge rule moves it
  Frames(80);
  EXPECT_EQ(g_EnemyY[slot], 300);
  EXPECT_EQ(BulletsInUse(), 0);
  Frames(1); // age 80: the homing shot toward the middle of the screen, not the ship
  ASSERT_EQ(BulletsOfType(2), 1);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], AimAt(300, 300, 320, 240));
  EXPECT_EQ(g_BulletPower[0], 10);
  EXPECT_EQ(g_BulletHitWidth[0], 20);
  EXPECT_EQ(g_BulletColor[0], 8);
  EXPECT_EQ(g_BulletSprite[0], 29);
  EXPECT_EQ(g_BulletParamA[0], 6);
  EXPECT_EQ(g_BulletParamC[0], 10);
  EXPECT_EQ(g_BulletParamD[0], 90);
  EXPECT_EQ(g_EnemyY[slot], 300);
  Frames(1); // withdraws downward, 15 px per frame
  EXPECT_EQ(g_EnemyY[slot], 315);
  Frames(18);
  // Below 430 the entry rule pulls it back 5 px a frame too: 435 on update 90, then 10 px a
  // frame from 445.
  EXPECT_EQ(g_EnemyY[slot], 445 + 9 * 10);
  EXPECT_TRUE(EnemySlotInUse(slot)) << "100 updates";
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
  EXPECT_EQ(g_Combo, 0);
  EXPECT_EQ(g_LiveEnemyCount, 0);

  // From the top edge it sinks in to row 50, then withdraws upward.
  SetUp();
  const int top = Spawn(50, 300, 20);
  Frames(6);
  EXPECT_EQ(g_EnemyY[top], 50);
  Frames(75);
  EXPECT_EQ(g_EnemyY[top], 50);
  Frames(1);
  EXPECT_EQ(g_EnemyY[top], 35);
}

TEST_F(Enemies048To057, AngelsTurnAtTheMarginsAndCannotLeaveBeforeTheirHundredAndFirstUpdate) {
  // Both vertical directions come from the one draw.
  bool seen[2] = {false, false};
  for (int seed = 1; seed <= 8; ++seed) {
    SeedRandom(seed);
    const int drawn = RandomUpTo(1);
    SeedRandom(seed);
    const int slot = Spawn(51, 300, 200);
    EXPECT_EQ(g_EnemyVy[slot], drawn * 4 - 2) << "seed " << seed;
    seen[drawn] = true;
    g_EnemyContactDamage[slot] = 0;
    g_LiveEnemyCount = 0;
  }
  EXPECT_TRUE(seen[0] && seen[1]);

  // Moving down at 2 it reaches 501 and turns on that same frame.
  SetUp();
  int slot = Spawn(51, 300, 499);
  g_EnemyVy[slot] = 2;
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 501);
  EXPECT_EQ(g_EnemyVy[slot], -2);
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 499);

  // Past x = 660 (51) or x = -20 (52) it stays until its age passes 100.
  struct Case {
    int type, x;
  } cases[] = {{51, 700}, {52, -60}};
  for (const Case& c : cases) {
    SetUp();
    slot = Spawn(c.type, c.x, 200);
    for (int n = 1; n <= 100; ++n) {
      g_EnemyX[slot] = c.x;
      Frames(1);
      ASSERT_TRUE(EnemySlotInUse(slot)) << c.type << ", update " << n;
    }
    g_EnemyX[slot] = c.x;
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot)) << c.type;
    EXPECT_EQ(g_EscapedCount, 1);
  }
  // The other side is no exit: 51 at the left edge stays.
  SetUp();
  slot = Spawn(51, -60, 200);
  g_EnemyAge[slot] = 200;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
}

TEST_F(Enemies048To057, HawkHasNoBoxWhileItClimbsAndDivesAlongTheLineOfItsFortiethUpdate) {
  const int slot = Spawn(53, 400, 480);
  Frames(39);
  EXPECT_EQ(g_EnemyY[slot], 480 - 39 * 12);
  EXPECT_EQ(g_EnemyHitWidth[slot], 0);
  EXPECT_FALSE(ShotHits(slot)) << "no box: it cannot be hit";
  EXPECT_EQ(ShipLossOnTouch(slot), 0) << "nor hurt";
  EXPECT_EQ(g_EnemyHp[slot], 250);
  Frames(1);
  const float line = AimAt(400, 0, 120, 240);
  EXPECT_EQ(g_EnemyY[slot], 0);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], line);
  EXPECT_EQ(g_EnemyVx[slot], 400);
  EXPECT_EQ(g_EnemyVy[slot], 0);
  EXPECT_EQ(g_EnemyHitWidth[slot], 40);
  EXPECT_EQ(g_EnemyHitHeight[slot], 40);
  EXPECT_EQ(ShipLossOnTouch(slot), 30);
  // The ship moves; the line stays. At age 90 it stands farthest back: -1275 tenths.
  g_PlayerX = 600;
  g_PlayerY = 50;
  Frames(51);
  EXPECT_EQ(g_EnemyParamA[slot], -1275);
  EXPECT_EQ(g_EnemyX[slot], 400 + int(double(std::cos(line)) * -1275 / 10));
  EXPECT_EQ(g_EnemyY[slot], 0 + int(double(std::sin(line)) * -1275 / 10));
  EXPECT_TRUE(OutsideFieldMargin(g_EnemyX[slot], g_EnemyY[slot]));
  EXPECT_TRUE(EnemySlotInUse(slot)) << "no exit before age 201";
  Frames(50); // back on the origin after age 140
  EXPECT_EQ(g_EnemyX[slot], 400);
  EXPECT_EQ(g_EnemyY[slot], 0);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], line);
  // Then along the line through the ship's old place, ever faster, until it leaves.
  const int n = FramesUntilGone(slot, 200);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_GE(g_EnemyAge[slot], 201);
  EXPECT_EQ(g_EnemyAge[slot], 141 + n);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies048To057, GoblinsWalkTowardTheFarHalfHarmlesslyAndLeaveOnlyAhead) {
  struct Case {
    int type, x, vx;
  } cases[] = {{54, 319, 2}, {54, 320, -2}, {55, 319, 3}, {55, 320, -3}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, c.x, 300);
    EXPECT_EQ(g_EnemyVx[slot], c.vx) << c.type << " at " << c.x;
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], c.x + c.vx);
    EXPECT_EQ(ShipLossOnTouch(slot), 0);
    EXPECT_TRUE(ShotHits(slot));
  }
  // Type 55 leaves vy as the slot's last occupant left it; type 54 clears it.
  for (const int type : {54, 55}) {
    SetUp();
    g_EnemyVy[0] = 1234;
    const int slot = Spawn(type, 500, 300);
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(g_EnemyVy[slot], type == 55 ? 1234 : 0) << type;
  }
  // A goblin walking right stays when put past the left bound, and leaves past 660.
  SetUp();
  int slot = Spawn(54, 100, 300);
  g_EnemyX[slot] = -100;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
  g_EnemyX[slot] = 659;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  slot = Spawn(55, 500, 300);
  g_EnemyX[slot] = -18;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
}

// The thrown weapons' phases, by type: the frame that first gives them a box, its side, the
// spin's sign, and whether they leave the field on any side or only at the bottom.
struct Thrown {
  int type, boxUpdate, box;
  double spin;
  bool anySide;
  int score, exp, counter;
};
constexpr Thrown kThrown[] = {
    {56, 81, 40, 0.31414926, false, 120, 12, 53},
    {57, 82, 50, -0.31414926, true, 150, 15, 54},
};

TEST_F(Enemies048To057, ThrownWeaponsRiseSpinningWithoutABoxAndFallOpenToShots) {
  for (const Thrown& t : kThrown) {
    SCOPED_TRACE(testing::Message() << "type " << t.type);
    SetUp();
    const int slot = Spawn(t.type, 300, 460);
    EXPECT_EQ(g_EnemyVy[slot], -11);
    Frames(t.boxUpdate - 1);
    EXPECT_EQ(g_EnemyHitWidth[slot], 0);
    EXPECT_NEAR(g_EnemyAngle[slot], (t.boxUpdate - 1) * t.spin, 1e-4);
    EXPECT_FALSE(ShotHits(slot));
    Frames(1);
    EXPECT_EQ(g_EnemyVy[slot], 0);
    EXPECT_EQ(g_EnemyHitWidth[slot], t.box);
    EXPECT_EQ(g_EnemyHitHeight[slot], t.box);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 0.0f);
    // 11, then 8 frames each of 10, 9, ..., 1: the top of the throw.
    const int top = g_EnemyY[slot];
    EXPECT_EQ(top, 460 - (11 + 8 * (10 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1)));
    // Never shot, it falls out at the bottom: one escape, the combo reset.
    g_Combo = 3;
    const int n = FramesUntilGone(slot, 400);
    EXPECT_LT(n, 400);
    EXPECT_GT(g_EnemyY[slot], 500);
    EXPECT_EQ(g_EscapedCount, 1);
    EXPECT_EQ(g_Combo, 0);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_BattleKills, 0);
  }
}

TEST_F(Enemies048To057, AShotDownWeaponPaysOnceThenFallsAsAHarmfulWreckWithoutAnEscape) {
  for (const Thrown& t : kThrown) {
    SCOPED_TRACE(testing::Message() << "type " << t.type);
    SetUp();
    g_ScoreCutPercent = 37;
    const int slot = Spawn(t.type, 300, 460);
    Frames(t.boxUpdate + 5);
    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    EXPECT_TRUE(ShotHits(slot));
    g_EnemyHp[slot] = -5;
    g_Combo = 2;
    Frames(1);
    EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
    EXPECT_EQ(g_BulletSprite[0], 4);
    EXPECT_EQ(g_BulletX[0], x);
    EXPECT_EQ(g_BulletY[0], y);
    EXPECT_EQ(g_BattleScore, 63 * t.score / 100);
    EXPECT_EQ(g_Exp, t.exp);
    EXPECT_EQ(g_KillCounts[t.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Combo, 3);
    EXPECT_EQ(g_ComboTotal, 3);
    EXPECT_TRUE(EnemySlotInUse(slot)) << "the wreck keeps its slot";
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(g_EnemyParamA[slot], 1);
    EXPECT_EQ(g_EnemyFlags[slot], ENEMY_FLAG_SHOT_IMMUNE);
    EXPECT_EQ(g_EnemyY[slot], y - 1) << "knocked up by 1";
    const float a = g_EnemyAngle[slot];
    EXPECT_NE(a, 0.0f) << "spinning again";
    Frames(1);
    EXPECT_EQ(g_EnemyHp[slot], 9999);
    EXPECT_FALSE(ShotHits(slot)) << "shots pass through the wreck";
    EXPECT_EQ(ShipLossOnTouch(slot), t.type == 56 ? 18 : 20) << "it still hurts";
    EXPECT_NEAR(g_EnemyAngle[slot], a + t.spin, 1e-5);
    // It falls out, leaving without an escape and without a second payment.
    const int n = FramesUntilGone(slot, 400);
    EXPECT_LT(n, 400);
    EXPECT_EQ(g_EscapedCount, 0);
    EXPECT_EQ(g_Combo, 3);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_KillCounts[t.counter], 1);
    EXPECT_EQ(g_BattleScore, 63 * t.score / 100);
  }
}

TEST_F(Enemies048To057, TheHammerLeavesOnAnySideTheAxeOnlyThroughTheBottom) {
  const int axe = Spawn(56, -30, 300);
  const int hammer = Spawn(57, -30, 300);
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(axe));
  EXPECT_FALSE(EnemySlotInUse(hammer));
  EXPECT_EQ(g_EscapedCount, 1);
}

} // namespace
