// Regular enemies 71 to 82 and 85 to 105: one table of each type's spawn values, where it
// stands after a fixed number of frames, what it has fired by then and what its kill pays; then
// the laws where they can fail: the doll's returning ring, the shot-proof statue, the ogres'
// four arrivals, the goblins' parting shots, the stars' turning sense, the snow child's
// boomerangs, the homing flier, the scorpion that turns back, the guards that die late, the
// statues, the looping gazer's edges, the chimera, the squid's ring, the dead tree's death
// sequence, the archer's crystal, the harpy's one volley and the frog's bounce.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_routines.h"
#include "battle/ship_fixture.h"
#include "enemies/pools_fixture.h"
#include "enemies/bullets/bullet_motion.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "battle/collisions.h"
#include "state/player_state.h"
#include "common/screen_utils.h"
#include "weapons/shot_pool.h"

namespace {

constexpr int kSeed = 7105;
constexpr double kUnit = 0.017452737; // one degree unit
constexpr float kPi = 3.1415927f;
constexpr float kThreeHalfPi = 4.712389f;

class Enemies071To105 : public EnemyTypeTest {
protected:
  Enemies071To105() : EnemyTypeTest(kSeed) {}
  void SetUp() override {
    EnemyTypeTest::SetUp();
    g_DirectionChanges = 0; // the scenery's scroll, which carries the statue (72)
    g_DirectionTimer = 0;
  }

  // The first bullet slot in use of a bullet type, or -1.
  static int FirstBullet(int type) {
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == type) return i;
    return -1;
  }

  // True when exactly `draws` random numbers were drawn since the generator was seeded with
  // kSeed.
  static bool DrawsSinceSeedAre(int draws) {
    const int next = RandomUpTo(1000000);
    SeedRandom(kSeed);
    for (int i = 0; i < draws; ++i) RandomUpTo(1);
    const bool same = RandomUpTo(1000000) == next;
    return same;
  }

  // Runs a dying dead tree (type 101) until its slot is free, clearing the small explosions of
  // its sequence after each frame as their short life would, so that the pool keeps room;
  // returns the frames run (at most 300).
  static int RunDyingTree(int slot) {
    int n = 0;
    while (EnemySlotInUse(slot) && g_EnemyType[slot] == 101 && n < 300) {
      Frames(1);
      ++n;
      for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
        if (BulletSlotInUse(i) && g_BulletType[i] == BULLET_TYPE_EXPLOSION && g_BulletSprite[i] == 1)
          RemoveBullet(i);
    }
    return n;
  }

  // The explosions in the bullet pool of a style at a point.
  static int ExplosionsAt(int style, int x, int y) {
    int n = 0;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == BULLET_TYPE_EXPLOSION &&
          g_BulletSprite[i] == style && g_BulletX[i] == x && g_BulletY[i] == y)
        ++n;
    return n;
  }
};

struct Look {
  int power, size, code, color, sprite;
};

struct Row {
  int type, spawnX, spawnY;
  int hp, contact, width, height, flags;
  int frames, x, y;    // where it stands after that many frames
  int shotType, shots; // the bullets of that type it has fired by then
  Look look;           // the first of them
  int score, crystal;  // score base, or the value of the crystal it leaves instead
  int exp, counter, style;
  int leftType, left;  // bullets it leaves where it dies
};

// The ship stands at (120, 240). Positions follow from each type's law: 73 dashes 120 px left
// and drifts back 34; 74 dashes 78 px up and drifts back 36; 75 climbs 100, then leaps 10 and
// 9 x 9; 76 and 77 reach their edge on their 42nd frame; 82 stands at its height from age 40;
// 85 ends a hop 100 px on; 87 hops twice; the guards (88, 89) reach their height at age 100;
// 92 surges 231 px; 96 walks 40 x 3 px and 11 x 7; 97 and 98 fall 27 and 63 px from age 21;
// 99 sinks back to 219 by age 150; 104 descends for 20 frames, then drifts 7 px left.
constexpr Row kRows[] = {
    {71, 600, 200, 150, 20, 30, 30, 0, 20, 555, 200, 0, 0, {}, 80, 0, 8, 73, 1, 11, 10},
    {72, 300, 200, 1, 10, 22, 28, 2, 10, 300, 200, 0, 0, {}, 300, 0, 30, 121, 3, 0, 0},
    {73, 500, 300, 250, 20, 34, 54, 1, 51, 414, 300, 4, 4, {10, 20, 40, 0, 4}, 150, 0, 15, 116,
     3, 0, 0},
    {74, 300, 300, 250, 20, 34, 54, 1, 50, 300, 258, 4, 4, {10, 20, 40, 0, 4}, 150, 0, 15, 117,
     3, 0, 0},
    {75, 300, 400, 500, 30, 74, 60, 0, 110, 300, 209, 0, 0, {}, 120, 0, 12, 38, 3, 0, 0},
    {76, 640, 200, 350, 20, 50, 60, 1, 42, 660, 200, 8, 1, {10, 10, 10340, 1, 4}, 150, 0, 15,
     127, 3, 0, 0},
    {77, 0, 200, 350, 20, 50, 60, 1, 42, -20, 200, 7, 1, {10, 10, 10340, 7, 4}, 150, 0, 15, 128,
     3, 0, 0},
    {78, 640, 100, 150, 20, 38, 44, 0, 60, 215, 65, 3, 3, {10, 15, 0, 20, 28}, 100, 0, 10, 43,
     3, 3, 1},
    {79, 640, 100, 100, 20, 38, 44, 0, 116, 74, 84, 3, 1, {10, 15, 0, 20, 28}, 90, 0, 9, 44, 1,
     3, 1},
    {80, 100, 100, 60, 20, 26, 30, 0, 60, 264, 154, 3, 2, {10, 15, 40, 25, 4}, 50, 0, 5, 26, 1,
     0, 0},
    {81, 540, 100, 60, 20, 26, 30, 0, 60, 376, 46, 3, 2, {10, 15, 40, 25, 4}, 50, 0, 5, 27, 1, 0,
     0},
    {82, 300, 200, 200, 20, 26, 30, 1, 56, 300, 200, 9, 2, {15, 10, 40, 0, 4}, 200, 0, 20, 95,
     3, 0, 0},
    {85, 600, 240, 100, 20, 34, 30, 0, 20, 500, 240, 0, 0, {}, 12, 0, 1, 32, 1, 0, 0},
    {86, 600, 100, 150, 20, 26, 30, 0, 30, 449, 131, 0, 0, {}, 80, 0, 8, 63, 1, 0, 0},
    {87, 600, 200, 200, 15, 40, 20, 0, 21, 516, 270, 3, 2, {5, 10, 0, 0, 3}, 100, 0, 10, 79, 3,
     0, 0},
    {88, 300, 200, 200, 20, 60, 46, 0, 101, 300, 200, 10, 5, {10, 20, 40, 0, 4}, 150, 0, 15, 64,
     3, 0, 0},
    {89, 300, 200, 200, 20, 60, 46, 0, 101, 300, 200, 5, 5, {10, 20, 40, 0, 4}, 150, 0, 15, 65,
     3, 0, 0},
    {90, 640, 200, 300, 20, 30, 60, 1, 61, 540, 200, 3, 1, {10, 30, 40, 1, 4}, 120, 0, 12, 87,
     3, 0, 0},
    {91, 300, 0, 300, 20, 60, 30, 1, 61, 300, 100, 3, 1, {10, 30, 40, 1, 4}, 120, 0, 12, 88, 3,
     0, 0},
    {92, 500, 300, 250, 15, 26, 60, 1, 30, 231, 300, 3, 1, {10, 20, 20340, 4, 4}, 150, 0, 15,
     125, 3, 0, 0},
    {93, 640, 100, 10, 15, 30, 30, 1, 70, 147, 298, 0, 0, {}, 10, 0, 1, 126, 1, 0, 0},
    {94, 600, 300, 50, 15, 26, 30, 0, 20, 556, 300, 0, 0, {}, 20, 0, 1, 114, 1, 0, 0},
    {95, 100, 300, 50, 15, 26, 30, 0, 20, 144, 300, 0, 0, {}, 20, 0, 1, 115, 1, 0, 0},
    {96, 600, 240, 300, 30, 50, 30, 1, 51, 407, 240, 3, 3, {20, 15, 0, 21, 4}, 300, 0, 30, 40,
     3, 0, 0},
    {97, 300, 100, 60, 20, 46, 30, 0, 40, 300, 127, 0, 0, {}, 15, 0, 1, 22, 1, 0, 0},
    {98, 300, 100, 80, 25, 46, 38, 0, 40, 300, 163, 0, 0, {}, 50, 0, 5, 23, 1, 0, 0},
    {99, 300, 400, 200, 20, 40, 40, 1, 150, 300, 219, 3, 18, {10, 15, 0, 9, 7}, 200, 0, 20, 31,
     3, 0, 0},
    {100, 300, 400, 400, 20, 52, 62, 0, 50, 300, 300, 0, 0, {}, 120, 0, 12, 30, 3, 0, 0},
    {101, 600, 300, 6000, 20, 120, 200, 1, 90, 600, 210, 2, 2, {10, 15, 4340, 1, 4}, 1500, 0,
     150, 67, 7, 0, 0},
    {102, 300, 480, 90, 15, 26, 30, 1, 140, 285, 110, 3, 1, {10, 10, 40, 1, 4}, 0, 160, 8, 103,
     1, 0, 0},
    {103, 600, 240, 120, 20, 26, 30, 0, 50, 476, 283, 16, 5, {10, 10, 40, 1, 4}, 0, 200, 10,
     104, 3, 0, 0},
    {104, 300, 100, 200, 20, 26, 36, 1, 26, 293, 100, 5, 3, {10, 20, 40, 1, 4}, 150, 0, 15, 120,
     3, 0, 0},
    {105, 300, 300, 100, 20, 30, 34, 0, 20, 300, 195, 0, 0, {}, 50, 0, 5, 91, 1, 0, 0},
};

TEST_F(Enemies071To105, EachTypeSpawnsMovesFiresAndDiesAsItsTableRowSays) {
  for (const Row& r : kRows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    SetUp();
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    const int slot = Spawn(r.type, r.spawnX, r.spawnY);
    ASSERT_EQ(slot, 0);
    EXPECT_TRUE(DrawsSinceSeedAre(0)) << "a spawn draws nothing";
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(g_EnemyType[slot], r.type);
    EXPECT_EQ(g_EnemyHp[slot], r.hp);
    EXPECT_EQ(g_EnemyContactDamage[slot], r.contact);
    EXPECT_EQ(g_EnemyHitWidth[slot], r.width);
    EXPECT_EQ(g_EnemyHitHeight[slot], r.height);
    EXPECT_EQ(g_EnemyFlags[slot], r.flags);
    EXPECT_EQ(g_EnemyAge[slot], 0);
    EXPECT_EQ(g_EnemyDeathTimer[slot], 0);

    Frames(r.frames);
    ASSERT_TRUE(EnemySlotInUse(slot));
    EXPECT_EQ(g_EnemyX[slot], r.x);
    EXPECT_EQ(g_EnemyY[slot], r.y);
    const int fired = r.shots == 0 ? 0 : BulletsOfType(r.shotType);
    EXPECT_EQ(fired, r.shots);
    EXPECT_EQ(BulletsInUse(), r.shots) << "no other bullet";
    if (r.shots > 0) {
      const int b = FirstBullet(r.shotType);
      EXPECT_EQ(g_BulletPower[b], r.look.power);
      EXPECT_EQ(g_BulletHitWidth[b], r.look.size);
      EXPECT_EQ(g_BulletCode[b], r.look.code);
      EXPECT_EQ(g_BulletColor[b], r.look.color);
      EXPECT_EQ(g_BulletSprite[b], r.look.sprite);
    }

    g_EnemyHp[slot] = -20; // one big hit: one death, one payment
    if (r.type == 101) {
      EXPECT_EQ(RunDyingTree(slot), 100) << "a 100-frame death sequence";
    } else {
      Frames(1);
      EXPECT_EQ(g_Combo, 5);
      if (r.crystal == 0) {
        EXPECT_FALSE(EnemySlotInUse(slot));
        EXPECT_EQ(g_LiveEnemyCount, 0);
      } else { // the crystal in the dropper's own slot, where it died
        EXPECT_EQ(g_EnemyType[slot], ITEM_SCORE_CRYSTAL);
        EXPECT_EQ(g_EnemyParamA[slot], r.crystal);
        EXPECT_EQ(g_EnemyX[slot], r.x);
        EXPECT_EQ(g_EnemyY[slot], r.y);
        EXPECT_EQ(g_LiveEnemyCount, 1);
      }
      EXPECT_EQ(BulletsInUse(), r.shots + 1 + r.left) << "its explosion and what it leaves";
      if (r.left > 0) {
        EXPECT_GE(BulletsOfType(r.leftType), r.left);
      }
    }
    EXPECT_EQ(g_BattleScore, 63 * r.score / 100);
    EXPECT_EQ(g_Exp, r.exp);
    EXPECT_EQ(g_KillCounts[r.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(ExplosionsAt(r.style, r.x, r.y), 1) << "exploded in its style where it stood";
  }
}


TEST_F(Enemies071To105, DarumaRollsBackOnceThenOutAndBurstsIntoARingThatTurnsTowardTheShip) {
  // vx climbs from -5 by one every fourth frame to 6 at age 40 and holds until past x 640; from
  // then on it rolls left at 5 for good.
  int slot = Spawn(71, 400, 200);
  Frames(41);
  EXPECT_EQ(g_EnemyX[slot], 415);
  EXPECT_EQ(g_EnemyVx[slot], 6);
  int n = 0;
  while (g_EnemyX[slot] <= 640 && n < 100) {
    EXPECT_EQ(g_EnemyVx[slot], 6);
    Frames(1);
    ++n;
  }
  EXPECT_EQ(g_EnemyVx[slot], -5);
  Frames(100);
  EXPECT_EQ(g_EnemyVx[slot], -5);

  // Shot down at (379, 100): ten bullets from there, 36 units apart from a random first
  // heading; at age 45 each turns to the heading toward the ship, 151 whole units.
  SeedRandom(kSeed);
  const int first = RandomUpTo(360);
  SetUp();
  slot = Spawn(71, 400, 100);
  Frames(5);
  ASSERT_EQ(g_EnemyX[slot], 379);
  g_EnemyHp[slot] = 0;
  Frames(1);
  ASSERT_EQ(BulletsOfType(11), 10);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(g_BulletParamA[i], 379);
    EXPECT_EQ(g_BulletParamB[i], 100);
    EXPECT_EQ(g_BulletPower[i], 10);
    EXPECT_EQ(g_BulletHitWidth[i], 12);
    EXPECT_EQ(g_BulletCode[i], 40);
    EXPECT_EQ(g_BulletColor[i], 1);
    EXPECT_EQ(g_BulletSprite[i], 4);
    EXPECT_EQ(g_BulletParamD[i], 6);     // speed out
    EXPECT_EQ(g_BulletNextSpeed[i], 30); // speed after the turn
    EXPECT_EQ(g_BulletParamE[i], 45);    // the age of the turn
    EXPECT_EQ(g_BulletNextHeading[i], 1510);
    EXPECT_NEAR(g_BulletAngle[i], (first + 36 * (i - 1)) * kUnit, 2e-5) << "bullet " << i;
  }

  // With four free bullet slots the explosion takes one and the ring gets the other three.
  SetUp();
  slot = Spawn(71, 400, 100);
  for (int i = 4; i < BULLET_SLOT_COUNT; ++i) {
    g_BulletPower[i] = 1;
    g_BulletType[i] = 60;
  }
  g_EnemyHp[slot] = 0;
  Frames(1);
  EXPECT_EQ(BulletsOfType(BULLET_TYPE_EXPLOSION), 1);
  EXPECT_EQ(BulletsOfType(11), 3);
  EXPECT_EQ(g_KillCounts[73], 1);
}

TEST_F(Enemies071To105, ShisaRidesTheScrollWrapsVerticallyAndOnlyARamDestroysIt) {
  ResetShipField(); // the ship at (120, 240), 24 x 24, no barrier, blink or skill
  g_ScoreCutPercent = 37;
  const int statue = Spawn(72, 300, 240);
  const int doll = Spawn(71, 300, 240);
  ASSERT_EQ(statue, 0);
  ASSERT_EQ(doll, 1);
  PutShot(0, 1, 500, 300, 240, 40); // a shot over both
  CollideShotsEnemies();
  EXPECT_EQ(g_EnemyHp[statue], 1) << "the shot passes through the statue";
  EXPECT_LT(g_EnemyHp[doll], 1) << "but not through the doll beside it";
  g_EnemyContactDamage[doll] = 0;
  g_LiveEnemyCount -= 1;

  PutShipAt(300, 240, 24, 24);
  CollidePlayerEnemies();
  EXPECT_EQ(g_PlayerHp, 190);
  EXPECT_LT(g_EnemyHp[statue], 1);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(statue));
  EXPECT_EQ(g_BattleScore, 189);
  EXPECT_EQ(g_Exp, 30);
  EXPECT_EQ(g_KillCounts[121], 1);

  // Carried 2 px left and 3 px up a frame: past the top it comes back at the bottom, past the
  // bottom at the top, and it leaves only sideways.
  SetUp();
  g_DirectionChanges = 2;
  g_DirectionTimer = 3;
  int slot = Spawn(72, 300, 10);
  Frames(8);
  EXPECT_EQ(g_EnemyY[slot], -14);
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 494);
  EXPECT_EQ(g_EnemyX[slot], 282);
  g_DirectionTimer = -1; // 495: one past the bottom bound
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], -14);
  g_DirectionTimer = 0;
  g_EnemyX[slot] = 20;
  EXPECT_EQ(FramesUntilGone(slot, 100), 21); // x = -22
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, CatThrowsOnItsFiftyFirstUpdateAndRaccoonOnItsFiftieth) {
  struct Case {
    int type, y, update;
  } cases[] = {{73, 240, 51}, {74, 300, 50}, {74, 100, 50}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, 400, c.y);
    int n = 0;
    while (BulletsOfType(4) == 0 && n < 100) {
      Frames(1);
      ++n;
    }
    EXPECT_EQ(n, c.update) << "type " << c.type;
    ASSERT_EQ(BulletsOfType(4), 4);
    const float aim = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
    const int dx = c.type == 73 ? 5 : 4;
    const int drifts[4][2] = {{dx, c.type == 73 ? 0 : 4},
                              {-dx, c.type == 73 ? 0 : 4},
                              {c.type == 73 ? 0 : 4, c.type == 73 ? 5 : -4},
                              {c.type == 73 ? 0 : -4, c.type == 73 ? -5 : -4}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(g_BulletAngle[i], aim);
      EXPECT_EQ(g_BulletParamC[i], 30);
      EXPECT_EQ(g_BulletParamD[i], drifts[i][0]) << c.type << " bullet " << i;
      EXPECT_EQ(g_BulletParamE[i], drifts[i][1]) << c.type << " bullet " << i;
    }
    if (c.type == 74) { // it dashes away from the half it started in
      EXPECT_EQ(g_EnemyY[slot] < c.y, c.y > 239);
    }
  }
}

TEST_F(Enemies071To105, BearCannotLeaveBefore201) {
  const int slot = Spawn(75, 300, 400);
  Frames(199);
  g_EnemyY[slot] = 700;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot)) << "far below, but not older than 200";
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, OgresAreThrownBackThreeTimesAndLeaveOnTheFourthArrival) {
  struct Case {
    int type, spawnX, edge, bulletType, bulletX, p1;
    bool downOnOdd;
  } cases[] = {{76, 640, 660, 8, 640, -7, true}, {77, 0, -20, 7, 0, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    SeedRandom(kSeed);
    int drawn[4];
    for (int& d : drawn) d = RandomUpTo(3);
    SetUp();
    const int slot = Spawn(c.type, c.spawnX, 240);
    int arrivals = 0, frames = 0;
    while (EnemySlotInUse(slot) && frames < 1000) {
      const int before = g_EnemyParamA[slot];
      Frames(1);
      ++frames;
      if (g_EnemyParamA[slot] == before) continue;
      ++arrivals;
      EXPECT_EQ(g_EnemyX[slot], c.edge);
      const int speed = drawn[arrivals - 1] + 3;
      EXPECT_EQ(g_EnemyVy[slot], (arrivals % 2 == 1) == c.downOnOdd ? speed : -speed);
      ASSERT_EQ(BulletsOfType(c.bulletType), arrivals);
      const int b = arrivals - 1;
      EXPECT_EQ(g_BulletX[b], c.bulletX);
      EXPECT_EQ(g_BulletY[b], g_EnemyY[slot]);
      EXPECT_EQ(g_BulletParamA[b], c.p1);
      EXPECT_EQ(g_BulletParamB[b], 0);
      EXPECT_EQ(g_BulletParamD[b], 5);
    }
    EXPECT_EQ(arrivals, 4);
    EXPECT_FALSE(EnemySlotInUse(slot));
    EXPECT_EQ(g_EscapedCount, 1);
    EXPECT_EQ(g_BattleKills, 0);
  }
}

TEST_F(Enemies071To105, GoblinsLeaveAnAimedShotWhenShotDownAndStayUntilTheirLoopIsFlown) {
  struct Case {
    int type, killAge, lastAge;
  } cases[] = {{78, 10, 80}, {79, 10, 130}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    SetUp();
    int slot = Spawn(c.type, 640, 100);
    Frames(c.killAge);
    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    g_EnemyHp[slot] = 0;
    Frames(1);
    ASSERT_EQ(BulletsOfType(3), 1);
    EXPECT_EQ(g_BulletParamA[1], x);
    EXPECT_EQ(g_BulletParamB[1], y);
    EXPECT_FLOAT_EQ(g_BulletAngle[1], AimAt(x, y, g_PlayerX, g_PlayerY));
    EXPECT_EQ(g_BulletParamC[1], 50);
    EXPECT_EQ(g_BulletColor[1], 20);
    EXPECT_EQ(g_BulletSprite[1], 28);

    // Beyond the right edge from the start, it stays until its age passes lastAge.
    SetUp();
    slot = Spawn(c.type, 700, 100);
    EXPECT_EQ(g_EnemyParamA[slot], 1);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], kPi);
    Frames(1);
    EXPECT_TRUE(EnemySlotInUse(slot));
    g_EnemyAge[slot] = c.lastAge - 1;
    g_EnemyX[slot] = 900;
    Frames(1);
    EXPECT_TRUE(EnemySlotInUse(slot));
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot));
    EXPECT_EQ(g_EscapedCount, 1);
  }

  // 78 loops one and a half turns between ages 46 and 75 with a random shot every fifth frame;
  // from the left half it enters heading right and turns the other way.
  SetUp();
  const int left = Spawn(78, 0, 300);
  EXPECT_EQ(g_EnemyParamA[left], -1);
  EXPECT_FLOAT_EQ(g_EnemyAngle[left], 0.0f);
  Frames(80);
  EXPECT_EQ(BulletsOfType(3), 6);
  EXPECT_NEAR(g_EnemyAngle[left], -30 * 0.31414926, 1e-4);

  // 79 fires once, aimed, at age 115.
  SetUp();
  const int crow = Spawn(79, 640, 100);
  Frames(114);
  EXPECT_EQ(BulletsOfType(3), 0);
  Frames(1);
  ASSERT_EQ(BulletsOfType(3), 1);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], AimAt(g_EnemyX[crow], g_EnemyY[crow], g_PlayerX, g_PlayerY));
  Frames(50);
  EXPECT_EQ(BulletsOfType(3), 1);
}

TEST_F(Enemies071To105, StarsLoopCounterClockwiseFromTheLowerHalfAndScatterFourShots) {
  struct Case {
    int type, x, y, turn, exitX;
    float heading;
  } cases[] = {{80, 100, 240, -1, 660, 0.0f}, {80, 100, 239, 1, 660, 0.0f},
               {81, 540, 240, -1, -20, kPi}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " at y " + std::to_string(c.y));
    SetUp();
    const int slot = Spawn(c.type, c.x, c.y);
    EXPECT_EQ(g_EnemyParamA[slot], c.turn);
    Frames(10);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], c.heading);
    Frames(1);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], float(c.heading + c.turn * double(0.15707463f)));
    Frames(119); // age 130: three loops of 40 steps of 9 units, then straight on
    EXPECT_EQ(BulletsOfType(3), 4);
    const float done = g_EnemyAngle[slot];
    EXPECT_NEAR(std::cos(done), std::cos(c.heading), 1e-3);
    Frames(1);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], done);
    FramesUntilGone(slot, 500);
    EXPECT_EQ(g_EscapedCount, 1);
    EXPECT_TRUE(c.exitX > 0 ? g_EnemyX[slot] > 660 : g_EnemyX[slot] < -20);
    EXPECT_EQ(BulletsOfType(3), 4);
  }
}

TEST_F(Enemies071To105, SnowChildRisesSendsFiveBoomerangsAwayFromTheShipAndWalksOff) {
  const int slot = Spawn(82, 300, 200);
  EXPECT_EQ(g_EnemyVy[slot], 280);
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 480);
  Frames(20);
  EXPECT_EQ(g_EnemyY[slot], 340);
  Frames(20);
  EXPECT_EQ(g_EnemyY[slot], 200);
  Frames(34); // to age 74
  ASSERT_EQ(BulletsOfType(9), 5);
  const float away = AimAt(120, 240, 300, 200);
  EXPECT_GT(std::cos(away), 0.9f) << "toward the right, where the ship is not";
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(g_BulletAngle[i], away);
    EXPECT_EQ(g_BulletParamC[i], 40);
    EXPECT_EQ(g_BulletParamD[i], 40);
  }
  Frames(7); // age 81 still stands
  EXPECT_EQ(g_EnemyX[slot], 300);
  Frames(1);
  EXPECT_EQ(g_EnemyX[slot], 298) << "x 300 is nearer the left side";
  FramesUntilGone(slot, 500);
  EXPECT_EQ(g_EnemyX[slot], -22);
  EXPECT_EQ(g_EscapedCount, 1);
  EXPECT_EQ(BulletsOfType(9), 5);

  SetUp();
  const int right = Spawn(82, 320, 300);
  Frames(83);
  EXPECT_EQ(g_EnemyX[right], 322);
}

TEST_F(Enemies071To105, HomingFlierTurnsUntilAge199AndCannotLeaveBefore201) {
  const int slot = Spawn(86, 600, 100);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], kPi);
  Frames(1); // 2 units toward the ship (below and left of it: clockwise from pi)
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], float(3.1415927 - 0.034905475f));
  Frames(149);
  g_EnemyX[slot] = -1000;
  Frames(49); // age 199: still turning
  const float last = g_EnemyAngle[slot];
  Frames(1);  // age 200: no more
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], last);
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EnemyAge[slot], 201);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, ScorpionFiresFourShotsAndOnceHurtWalksRightToItsOnlyExit) {
  SeedRandom(kSeed);
  int spread[4];
  for (int& s : spread) s = RandomUpTo(30);
  SetUp();
  int slot = Spawn(87, 600, 240);
  Frames(61);
  ASSERT_EQ(BulletsOfType(3), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(g_BulletAngle[i], 3.1415927 + (spread[i] - 15) * kUnit, 1e-6);
    EXPECT_EQ(g_BulletParamC[i], 50);
  }
  Frames(100);
  EXPECT_EQ(BulletsOfType(3), 4);

  // Hurt at x 300 it walks right and escapes past 660 only; hurt beyond the left edge it stays.
  SetUp();
  slot = Spawn(87, 300, 240);
  g_EnemyHp[slot] = 199;
  EXPECT_EQ(FramesUntilGone(slot, 500), 91);
  EXPECT_EQ(g_EnemyX[slot], 664);
  EXPECT_EQ(g_EscapedCount, 1);
  SetUp();
  slot = Spawn(87, -100, 240);
  g_EnemyHp[slot] = 150;
  Frames(10);
  EXPECT_TRUE(EnemySlotInUse(slot));
  SetUp();
  slot = Spawn(87, 700, 240); // unhurt beyond the right edge: walking in
  Frames(10);
  EXPECT_TRUE(EnemySlotInUse(slot));
}

TEST_F(Enemies071To105, GuardKilledAtAge30FiresItsFiveShotsAndPaysOnceAtAge101) {
  struct Case {
    int type, bulletType, counter;
  } cases[] = {{88, 10, 64}, {89, 5, 65}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    SetUp();
    g_ScoreCutPercent = 37;
    const int slot = Spawn(c.type, 300, 200);
    Frames(30);
    g_EnemyHp[slot] = 0;
    Frames(1);
    EXPECT_TRUE(EnemySlotInUse(slot));
    EXPECT_EQ(g_EnemyFlags[slot], ENEMY_FLAG_HARMLESS);
    EXPECT_EQ(g_BattleScore, 0);
    EXPECT_EQ(FramesUntilGone(slot, 500), 71); // the frames at ages 31 to 101
    EXPECT_EQ(g_EnemyAge[slot], 101);
    EXPECT_EQ(g_EnemyY[slot], 200);
    ASSERT_EQ(BulletsOfType(c.bulletType), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(g_BulletParamE[i], 10 * (i + 1)) << "starting speed age - 50";
      EXPECT_EQ(g_BulletParamD[i], 50);
    }
    EXPECT_EQ(ExplosionsAt(3, 300, 200), 1);
    EXPECT_EQ(g_BattleScore, 94);
    EXPECT_EQ(g_Exp, 15);
    EXPECT_EQ(g_KillCounts[c.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    Frames(5);
    EXPECT_EQ(g_BattleScore, 94);

    // Shot down after age 101 it dies at once; unharmed it leaves sideways after age 150.
    SetUp();
    int late = Spawn(c.type, 300, 200);
    Frames(120);
    g_EnemyHp[late] = 0;
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(late));
    SetUp();
    late = Spawn(c.type, 300, 200);
    EXPECT_LT(FramesUntilGone(late, 500), 500);
    EXPECT_EQ(g_EscapedCount, 1);
    EXPECT_TRUE(c.type == 88 ? g_EnemyX[late] > 740 : g_EnemyX[late] < -120);
  }
}

TEST_F(Enemies071To105, StatuesStepInFireFiveShotsAcrossAndWalkBackOut) {
  struct Case {
    int type, x, y, step, atX, atY;
    float shot;
  } cases[] = {
      {90, 640, 240, -1, 540, 240, kPi}, {90, 320, 240, -1, 220, 240, 0.0f}, // 320 > 319
      {90, 0, 240, 1, 100, 240, 0.0f},    {91, 300, 480, -1, 300, 380, kThreeHalfPi},
      {91, 300, 0, 1, 300, 100, BATTLE_HALF_PI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " from " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    SetUp();
    const int slot = Spawn(c.type, c.x, c.y);
    EXPECT_EQ(c.type == 90 ? g_EnemyVx[slot] : g_EnemyVy[slot], c.step);
    Frames(100);
    EXPECT_EQ(g_EnemyX[slot], c.type == 90 ? c.atX - 39 * c.step : c.atX);
    EXPECT_EQ(g_EnemyY[slot], c.type == 91 ? c.atY - 39 * c.step : c.atY);
    ASSERT_EQ(BulletsOfType(3), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(g_BulletAngle[i], c.shot);
    Frames(20);
    EXPECT_EQ(BulletsOfType(3), 5);
  }
  // A side statue beyond the edge stays until age 101; a top one leaves at once.
  SetUp();
  int slot = Spawn(90, -30, 240);
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
  SetUp();
  slot = Spawn(91, 300, -30);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, BeamGazeSurgesFromTheLeftEdgeFiringBackEveryFiftyFrames) {
  const int slot = Spawn(92, 333, 300);
  EXPECT_EQ(g_EnemyX[slot], 0);
  Frames(100);
  EXPECT_EQ(g_EnemyX[slot], 462);
  ASSERT_EQ(BulletsOfType(3), 2);
  EXPECT_EQ(g_BulletParamA[1], 231);
  EXPECT_FLOAT_EQ(g_BulletAngle[1], kPi);
  EXPECT_EQ(g_BulletParamC[1], 80);
  // The third surge starts at age 100 and passes 680 on its 18th frame (462 + 21 + ... + 4).
  EXPECT_EQ(FramesUntilGone(slot, 500), 18);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, FlyGazeEntersFromItsEdgeAndLoopsThreeQuartersOfATurnItsWay) {
  struct Case {
    int x, y, turn;
    float heading;
  } cases[] = {{640, 100, -1, kPi},     {640, 300, 1, kPi},          {0, 100, 1, 0.0f},
               {0, 300, -1, 0.0f},      {300, 0, -1, BATTLE_HALF_PI},       {400, 0, 1, BATTLE_HALF_PI},
               {300, 480, 1, kThreeHalfPi}, {400, 480, -1, kThreeHalfPi}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    SetUp();
    const int slot = Spawn(93, c.x, c.y);
    EXPECT_EQ(g_EnemyParamA[slot], c.turn);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], c.heading);
    Frames(40);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], c.heading);
    Frames(1);
    const float step = float(c.turn * double(0.0785373f));
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], float(double(c.heading) + double(step)));
    if (c.x != 0 && c.x != 640) continue; // from the top or bottom it loops out of the field
    Frames(59);
    EXPECT_NEAR(g_EnemyAngle[slot], c.heading + c.turn * 60 * 0.0785373, 1e-4);
    EXPECT_TRUE(EnemySlotInUse(slot));
    const float looped = g_EnemyAngle[slot];
    Frames(1);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], looped) << "straight on from age 101";
  }
}

TEST_F(Enemies071To105, RabbitsHopElevenFramesAndRestNine) {
  for (int type : {94, 95}) {
    SetUp();
    const int slot = Spawn(type, 320, 300);
    Frames(5);
    EXPECT_EQ(g_EnemyY[slot], 300 - 10 - 8 - 6 - 4 - 2);
    Frames(6);
    EXPECT_EQ(g_EnemyY[slot], 300);
    EXPECT_EQ(g_EnemyX[slot], type == 94 ? 276 : 364);
    Frames(9);
    EXPECT_EQ(g_EnemyX[slot], type == 94 ? 276 : 364);
    EXPECT_EQ(g_EnemyY[slot], 300);
  }
}

TEST_F(Enemies071To105, ChimeraFiresFromBeyondTheEdgeChargesBehindAFanAndTurnsBack) {
  const int slot = Spawn(96, 960, 240);
  Frames(51);
  EXPECT_EQ(BulletsOfType(3), 3);
  EXPECT_GT(g_BulletParamA[0], 640) << "fired from beyond the right edge";
  EXPECT_EQ(g_BulletParamC[0], 80);
  Frames(30); // age 80
  EXPECT_EQ(g_EnemyVx[slot], -17);
  ASSERT_EQ(BulletsOfType(3), 13);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(g_BulletAngle[3 + i], 3.1415927 - 0.19634955 + i * 0.043631844, 2e-6);
    EXPECT_EQ(g_BulletParamC[3 + i], 40);
  }
  int n = 0;
  while (g_EnemyX[slot] >= 0 && n < 200) {
    Frames(1);
    ++n;
  }
  EXPECT_EQ(g_EnemyVx[slot], 5);
  FramesUntilGone(slot, 500);
  EXPECT_GT(g_EnemyX[slot], 660);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, TurtlesFlipWhileFallingAndTheSecondBouncesOnceAndFliesOut) {
  int slot = Spawn(97, 300, 100);
  Frames(60);
  EXPECT_NEAR(g_EnemyAngle[slot], 36 * 0.08726369, 1e-5) << "half a turn over ages 21 to 56";
  EXPECT_LT(FramesUntilGone(slot, 500), 500);
  EXPECT_GT(g_EnemyY[slot], 500);
  EXPECT_EQ(g_EscapedCount, 1);

  SetUp();
  slot = Spawn(98, 300, 400);
  int n = 0;
  while (g_EnemyVy[slot] != -10 && n < 200) {
    Frames(1);
    ++n;
  }
  EXPECT_EQ(g_EnemyY[slot], 500);
  EXPECT_EQ(g_EnemyParamA[slot], 0);
  Frames(30);
  EXPECT_EQ(g_EnemyY[slot], 200) << "no pull after the bounce";
  EXPECT_EQ(FramesUntilGone(slot, 500), 23);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, KrakenFiresARingOf18EveryStrokeButTheFirst) {
  SeedRandom(kSeed);
  const int first = RandomUpTo(360);
  const int second = RandomUpTo(360);
  SetUp();
  const int slot = Spawn(99, 300, 450);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], kPi);
  Frames(149);
  EXPECT_EQ(BulletsOfType(3), 0);
  Frames(1);
  ASSERT_EQ(BulletsOfType(3), 18);
  for (int i = 0; i < 18; ++i) {
    EXPECT_NEAR(g_BulletAngle[i], (first + 20 * i) * kUnit, 2e-5);
    EXPECT_EQ(g_BulletParamC[i], 50);
    EXPECT_EQ(g_BulletColor[i], 9);
    EXPECT_EQ(g_BulletSprite[i], 7);
  }
  EXPECT_EQ(g_EnemyY[slot], 269);
  Frames(150);
  ASSERT_EQ(BulletsOfType(3), 36);
  EXPECT_NEAR(g_BulletAngle[18], second * kUnit, 2e-5);
}

TEST_F(Enemies071To105, DeadTreeDriftsSowsRammersFiresAndHalfRing) {
  int slot = Spawn(101, 600, 240);
  EXPECT_EQ(g_EnemyVy[slot], -1);
  SetUp();
  slot = Spawn(101, 600, 239);
  EXPECT_EQ(g_EnemyVy[slot], 1);
  Frames(30);
  ASSERT_EQ(g_EnemyType[1], 38);
  EXPECT_EQ(g_EnemyX[1], 570 - 10) << "sown 30 px before the tree, then moved in its pass";
  EXPECT_EQ(g_EnemyY[1], 269);

  SetUp();
  slot = Spawn(101, 600, 300);
  Frames(240);
  ASSERT_EQ(BulletsOfType(2), 4);
  for (int i : {0, 2}) {
    EXPECT_FLOAT_EQ(g_BulletAngle[i], BATTLE_HALF_PI);
    EXPECT_FLOAT_EQ(g_BulletAngle[i + 1], kThreeHalfPi);
  }
  int homing = 0;
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
    if (BulletSlotInUse(i) && g_BulletType[i] == 2) {
      EXPECT_EQ(g_BulletParamA[i], 5);
      EXPECT_EQ(g_BulletParamC[i], 20);
      EXPECT_EQ(g_BulletParamD[i], 180);
      ++homing;
    }
  EXPECT_EQ(homing, 4);
  ASSERT_EQ(BulletsOfType(10), 15);
  for (int i = 0; i < 15; ++i) {
    EXPECT_NEAR(g_BulletAngle[4 + i], 1.5707964 + i * 0.22439948, 2e-6);
    EXPECT_EQ(g_BulletParamE[4 + i], -50);
    EXPECT_EQ(g_BulletParamD[4 + i], 50);
  }
  EXPECT_EQ(g_EnemyY[slot], 60);

  // At x 0 or less it sows nothing while alive.
  SetUp();
  slot = Spawn(101, 0, 240);
  Frames(90);
  EXPECT_EQ(g_LiveEnemyCount, 1);
}

TEST_F(Enemies071To105, DeadTreeDiesInAHundredFramesSowingTwentyRammersAndPaysOnce) {
  g_ScoreCutPercent = 37;
  const int slot = Spawn(101, 0, 240); // sows nothing while alive, here
  Frames(10);
  g_EnemyHp[slot] = -5;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EnemyFlags[slot], ENEMY_FLAG_HARMLESS | ENEMY_FLAG_SHOT_IMMUNE);
  EXPECT_EQ(g_EnemyHitWidth[slot], 48);
  EXPECT_EQ(g_EnemyHitHeight[slot], 0);
  EXPECT_EQ(g_EnemyDeathTimer[slot], 1);
  ASSERT_EQ(BulletsOfType(BULLET_TYPE_EXPLOSION), 2);
  EXPECT_EQ(g_BulletX[0], g_BulletX[1]);
  EXPECT_EQ(g_BulletY[0], g_BulletY[1]);
  EXPECT_LE(std::abs(g_BulletX[0]), 120);
  EXPECT_LE(std::abs(g_BulletY[0] - 230), 120);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 0.75f) << "scaled by the 48 x 0 box";
  EXPECT_EQ(g_BattleScore, 0);
  EXPECT_EQ(RunDyingTree(slot), 99);
  EXPECT_EQ(g_EnemyDeathTimer[slot], 100);
  int rammers = 0;
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
    if (EnemySlotInUse(i) && g_EnemyType[i] == 38) ++rammers;
  EXPECT_EQ(rammers + g_EscapedCount, 20) << "every rammer sown is on the field or escaped";
  EXPECT_EQ(ExplosionsAt(7, 0, 230), 1);
  EXPECT_EQ(g_BattleScore, 945);
  EXPECT_EQ(g_Exp, 150);
  EXPECT_EQ(g_KillCounts[67], 1);
  EXPECT_EQ(g_BattleKills, 1);
  Frames(30);
  EXPECT_EQ(g_BattleScore, 945);
  EXPECT_EQ(g_KillCounts[67], 1);
  EXPECT_TRUE(DrawsSinceSeedAre(300)) << "an angle and two radii a frame";
}

TEST_F(Enemies071To105, ArcherWeavesAndFiresAfterAge130DrawingItsCrystalAtDeath) {
  const int up = Spawn(102, 300, 480);
  EXPECT_EQ(g_EnemyParamA[up], 1);
  EXPECT_FLOAT_EQ(g_EnemyAngle[up], BATTLE_HALF_PI);
  Frames(131);
  EXPECT_EQ(BulletsOfType(3), 0);
  Frames(5);
  ASSERT_EQ(BulletsOfType(3), 1);
  EXPECT_EQ(g_BulletParamC[0], 40);
  FramesUntilGone(up, 1000);
  EXPECT_LT(g_EnemyY[up], -20);
  EXPECT_EQ(g_EscapedCount, 1);

  SetUp();
  const int down = Spawn(102, 300, 0);
  EXPECT_EQ(g_EnemyParamA[down], 0);
  EXPECT_FLOAT_EQ(g_EnemyAngle[down], kThreeHalfPi);
  FramesUntilGone(down, 1000);
  EXPECT_GT(g_EnemyY[down], 500);
}

TEST_F(Enemies071To105, TrumpeterSendsFiveSweepingRaysEveryFiftyFrames) {
  const int slot = Spawn(103, 600, 240);
  Frames(49);
  EXPECT_EQ(BulletsOfType(16), 0);
  Frames(1);
  ASSERT_EQ(BulletsOfType(16), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g_BulletParamD[i], 180 - 90 * i);
    EXPECT_EQ(g_BulletParamE[i], 300);
    EXPECT_EQ(g_BulletParamC[i], 30);
    EXPECT_FLOAT_EQ(g_BulletAngle[i], kPi);
  }
  EXPECT_EQ(g_SpawnParam3, -270);
  FramesUntilGone(slot, 1000);
  EXPECT_LT(g_EnemyX[slot], -20);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, HarpyFiresThreeShotsOnceAtItsHeightAndLeavesRightAtUpToTen) {
  const int slot = Spawn(104, 300, 100);
  EXPECT_EQ(g_EnemyY[slot], 0);
  EXPECT_EQ(g_EnemyVy[slot], 100);
  Frames(20);
  EXPECT_EQ(g_EnemyY[slot], 100);
  EXPECT_EQ(BulletsInUse(), 0);
  Frames(1);
  ASSERT_EQ(BulletsOfType(5), 3);
  const float aim = AimAt(298, 100, g_PlayerX, g_PlayerY);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_BulletParamD[i], 60 + 10 * i);
    EXPECT_EQ(g_BulletParamE[i], 0);
    EXPECT_FLOAT_EQ(g_BulletAngle[i], aim);
  }
  int fastest = 0, n = 0;
  while (EnemySlotInUse(slot) && n < 500) {
    Frames(1);
    ++n;
    if (g_EnemyVx[slot] > fastest) fastest = g_EnemyVx[slot];
  }
  EXPECT_EQ(fastest, 10);
  EXPECT_EQ(BulletsOfType(5), 3);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies071To105, FrogBouncesOnceAndLeavesAtTheTop66FramesLater) {
  const int slot = Spawn(105, 300, 400);
  int n = 0;
  while (g_EnemyParamA[slot] == 0 && n < 500) {
    Frames(1);
    ++n;
  }
  EXPECT_EQ(g_EnemyY[slot], 500);
  EXPECT_EQ(g_EnemyVy[slot], -8);
  EXPECT_EQ(FramesUntilGone(slot, 500), 66);
  EXPECT_EQ(g_EnemyY[slot], -28);
  EXPECT_EQ(g_EscapedCount, 1);
}

} // namespace
