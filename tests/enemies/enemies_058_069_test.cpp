// Regular enemy types 58 to 62 and 64 to 69, the rules that can fail on their own: the snails'
// young by age and edge, the direction a young copies from the slot being updated, the late
// exit of snails and young, the cannon's random curve and fan, the fishes' volleys, the
// turrets' shorter-way barrel turn, and the flyers' slide, pause, dash and charge.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "state/player_state.h"
#include "common/screen_utils.h"

namespace {

constexpr int kSeed = 5869;

class Enemies058To069 : public EnemyTypeTest {
protected:
  Enemies058To069() : EnemyTypeTest(kSeed) {}

  static int EnemiesOfType(int type) {
    int n = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) ++n;
    return n;
  }
};

TEST_F(Enemies058To069, SnailsCallTheirYoungInFromTheEdgeBehindThemOnTheirOwnAges) {
  struct Case {
    int type, x, y, young;
    int youngAges[5]; // the snail's update counts that bring one (0: none)
    int edgeX, edgeY; // where the young appear (-1: the snail's own coordinate)
    int youngVx, youngVy;
  } cases[] = {
      {58, 500, 200, 60, {20, 40, 60, 80, 0}, 660, -1, -1, 0},
      {58, 100, 200, 60, {20, 40, 60, 80, 0}, -20, -1, 1, 0},
      {59, 300, 100, 61, {1, 21, 41, 61, 81}, -1, -20, 0, 1},
      {59, 300, 400, 61, {1, 21, 41, 61, 81}, -1, 500, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.x << ", " << c.y);
    SetUp();
    const int slot = Spawn(c.type, c.x, c.y);
    int done = 0, count = 0;
    for (int update : c.youngAges) {
      if (update == 0) break;
      Frames(update - done - 1);
      EXPECT_EQ(EnemiesOfType(c.young), count) << "before update " << update;
      Frames(1);
      done = update;
      ++count;
      ASSERT_EQ(EnemiesOfType(c.young), count) << "on update " << update;
      // The newest young, in the next free slot, already made its first move this frame.
      const int y = count;
      EXPECT_EQ(g_EnemyType[y], c.young);
      EXPECT_EQ(g_EnemyVx[y], c.youngVx);
      EXPECT_EQ(g_EnemyVy[y], c.youngVy);
      EXPECT_EQ(g_EnemyAge[y], 1);
      EXPECT_EQ(g_EnemyX[y], (c.edgeX == -1 ? g_EnemyX[slot] : c.edgeX) + 5 * c.youngVx);
      EXPECT_EQ(g_EnemyY[y], (c.edgeY == -1 ? g_EnemyY[slot] : c.edgeY) + 5 * c.youngVy);
    }
    Frames(120 - done);
    EXPECT_EQ(count, c.type == 58 ? 4 : 5);
    EXPECT_EQ(EnemiesOfType(c.young), count) << "none after age 99";
    EXPECT_EQ(g_EscapedCount, 0) << "young coming in from outside are not escapes";
  }
}

TEST_F(Enemies058To069, YoungCopyTheDirectionOfTheSlotBeingUpdatedOrTakeMinusOne) {
  struct Case {
    int type, current, parentVx, parentVy, vx, vy;
  } cases[] = {
      {60, 5, 1, 7, 1, 0},    {60, 5, -1, 7, -1, 0},
      {61, 5, 7, 1, 0, 1},    {61, 5, 7, -1, 0, -1},
      {60, 100, 1, 1, -1, 0}, {61, 100, 1, 1, 0, -1}, // outside 0..99: no parent
      {60, -1, 1, 1, -1, 0},  {61, -1, 1, 1, 0, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    g_EnemyVx[5] = c.parentVx;
    g_EnemyVy[5] = c.parentVy;
    g_CurrentSlot = c.current;
    const int slot = Spawn(c.type, 300, 200);
    EXPECT_EQ(g_EnemyVx[slot], c.vx) << c.type << " from slot " << c.current;
    EXPECT_EQ(g_EnemyVy[slot], c.vy) << c.type << " from slot " << c.current;
  }
}

TEST_F(Enemies058To069, SnailsAndYoungLeaveOnlyFromTheirHundredAndFirstUpdate) {
  struct Case {
    int type;
    bool vertical;
    int outside; // held there on every update
  } cases[] = {{58, false, 700}, {58, false, -40}, {59, true, 520}, {59, true, -40},
               {60, false, 700}, {61, true, -40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.outside);
    SetUp();
    g_CurrentSlot = ENEMY_SLOT_COUNT;
    const int slot = Spawn(c.type, 300, 200);
    // The snails would call young: give them no room (the young's spawns are lost).
    for (int i = 1; i < ENEMY_SLOT_COUNT; ++i) PlaceEnemy(i, 106, 0, 0, 0, 0);
    int* at = c.vertical ? &g_EnemyY[slot] : &g_EnemyX[slot];
    for (int n = 1; n <= 100; ++n) {
      *at = c.outside;
      Frames(1);
      ASSERT_TRUE(EnemySlotInUse(slot)) << "update " << n;
    }
    EXPECT_EQ(g_LiveEnemyCount, ENEMY_SLOT_COUNT) << "a snail goes on without its young";
    *at = c.outside;
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot));
    EXPECT_EQ(g_EscapedCount, 1);
  }
}

TEST_F(Enemies058To069, CannonFiresOneRandomCurveOnItsFirstFrameAndAFanOfSixOnItsHundredFiftyFirst) {
  for (int seed = 1; seed <= 6; ++seed) {
    SetUp();
    SeedRandom(seed);
    const int drawn = RandomUpTo(40);
    SeedRandom(seed);
    const int slot = Spawn(62, 100, 300);
    Frames(1);
    ASSERT_EQ(BulletsOfType(16), 1);
    EXPECT_EQ(g_BulletPower[0], 10);
    EXPECT_EQ(g_BulletColor[0], 21);
    EXPECT_EQ(g_BulletParamC[0], 30);
    EXPECT_FLOAT_EQ(g_BulletAngle[0], 0.0f);
    EXPECT_EQ(g_BulletParamD[0], drawn - 20) << "seed " << seed;
    EXPECT_EQ(g_BulletParamE[0], std::abs(drawn - 20)) << "seed " << seed;
    EXPECT_EQ(g_EnemyX[slot], 101);
  }
  Frames(149);
  EXPECT_EQ(BulletsInUse(), 1);
  Frames(1);
  ASSERT_EQ(BulletsOfType(16), 7);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(g_BulletPower[1 + k], 12);
    EXPECT_EQ(g_BulletColor[1 + k], 22);
    EXPECT_EQ(g_BulletParamD[1 + k], -20 + 10 * k);
    EXPECT_EQ(g_BulletParamE[1 + k], 200);
    EXPECT_EQ(g_BulletParamA[1 + k], 251) << "from where it stands";
  }
  Frames(200);
  EXPECT_EQ(BulletsInUse(), 7);
}

TEST_F(Enemies058To069, FishSpitEvery72FramesOneStraightBulletOrAPairAstride) {
  struct Case {
    int type;
    int count;
    float headings[2];
  } cases[] = {{64, 1, {3.1415927f, 0}}, {65, 2, {3.2288563f, 3.0543292f}}};
  for (const Case& c : cases) {
    SetUp();
    Spawn(c.type, 600, 200);
    Frames(1);
    ASSERT_EQ(BulletsOfType(5), c.count) << c.type;
    for (int k = 0; k < c.count; ++k) {
      EXPECT_FLOAT_EQ(g_BulletAngle[k], c.headings[k]);
      EXPECT_EQ(g_BulletPower[k], 10);
      EXPECT_EQ(g_BulletHitWidth[k], 20);
      EXPECT_EQ(g_BulletCode[k], 40);
      EXPECT_EQ(g_BulletParamD[k], 50) << "the speed grows by 50 a frame";
      EXPECT_EQ(g_BulletParamE[k], 0) << "from a standstill";
    }
    Frames(71);
    EXPECT_EQ(BulletsInUse(), c.count);
    Frames(1);
    EXPECT_EQ(BulletsOfType(5), 2 * c.count);
  }
}

TEST_F(Enemies058To069, TurretsTurnTheirBarrelTowardTheShipTheShorterWayByAFixedStep) {
  struct Case {
    int type;
    double step;
  } cases[] = {{66, 0.0058175791}, {67, 0.0087263687}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    // From the right half it faces left and crawls left; the ship straight below pulls the
    // barrel clockwise-back toward pi / 2.
    SetUp();
    g_PlayerX = 500;
    g_PlayerY = 460;
    int slot = Spawn(c.type, 500, 240);
    EXPECT_EQ(g_EnemyVx[slot], -1);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 3.1415927f);
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], 499);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], float(3.1415927 - c.step));
    Frames(58);
    EXPECT_NEAR(g_EnemyAngle[slot], 3.1415927 - 59 * c.step, 1e-5);
    EXPECT_EQ(BulletsInUse(), 0);
    Frames(1); // age 60: a shot along the barrel
    ASSERT_EQ(BulletsOfType(3), 1);
    EXPECT_FLOAT_EQ(g_BulletAngle[0], g_EnemyAngle[slot]);
    EXPECT_EQ(g_BulletSprite[0], 18);
    EXPECT_EQ(g_BulletHitWidth[0], 15);
    EXPECT_EQ(g_BulletParamC[0], 50);
    EXPECT_EQ(g_BulletPower[0], 10);

    // From the left half it faces right (angle 0). With the ship exactly behind it (aim = pi =
    // angle + pi) the strict test fails and it turns by -step; then, wrapped below 2 pi, it
    // goes on down toward pi.
    SetUp();
    g_PlayerX = 100;
    g_PlayerY = 240;
    slot = Spawn(c.type, 300, 240);
    EXPECT_EQ(g_EnemyVx[slot], 1);
    ASSERT_EQ(AimAt(301, 240, 100, 240), 3.1415927f);
    Frames(1);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], float(-c.step));
    Frames(1);
    EXPECT_NEAR(g_EnemyAngle[slot], 6.2831855 - 2 * c.step, 1e-6);
  }
  // Each leaves past the bound ahead of it only.
  SetUp();
  int slot = Spawn(66, 300, 240);
  g_EnemyX[slot] = -100;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
  g_EnemyX[slot] = 660;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  slot = Spawn(67, 500, 240);
  g_EnemyX[slot] = -20;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
}

TEST_F(Enemies058To069, FlyersSlideInFromTheirSpawnHalfPauseThenDashOrCharge) {
  struct Case {
    int type, spawnY, vy;
    float angle;
  } cases[] = {
      {68, 239, 2, 3.1415927f}, {68, 240, -2, 0.0f},
      {69, 239, 2, 1.5707964f}, {69, 240, -2, 4.712389f},
  };
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, 300, c.spawnY);
    EXPECT_EQ(g_EnemyVy[slot], c.vy) << c.type << " at " << c.spawnY;
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], c.angle) << c.type << " at " << c.spawnY;
    Frames(49);
    EXPECT_EQ(g_EnemyY[slot], c.spawnY + 10 * c.vy) << "ten frames of slide, then still";
    EXPECT_EQ(g_EnemyX[slot], 300);
  }
  // 68 dashes on at 10 px per frame from its 52nd update.
  SetUp();
  int slot = Spawn(68, 300, 400);
  Frames(51);
  EXPECT_EQ(g_EnemyY[slot], 380);
  EXPECT_EQ(g_EnemyVy[slot], -10);
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 370);
  // It leaves only beyond 100 px past the edge it heads for.
  g_EnemyY[slot] = -89;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot)); // -99
  g_EnemyY[slot] = -91;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot)); // -101
  slot = Spawn(68, 300, 100);
  g_EnemyY[slot] = -300; // heading down: no exit at the top
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));

  // 69 aims on its 50th update and charges along that line, 8 px farther each frame.
  SetUp();
  slot = Spawn(69, 300, 100);
  Frames(49);
  EXPECT_EQ(g_EnemyY[slot], 120);
  Frames(1);
  const float line = AimAt(300, 120, 120, 240);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], line);
  EXPECT_EQ(g_EnemyX[slot], 300);
  EXPECT_EQ(g_EnemyY[slot], 120);
  g_PlayerX = 600; // the line does not follow the ship
  Frames(5);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], line);
  EXPECT_EQ(g_EnemyX[slot], 300 + int(double(std::cos(line)) * 40));
  EXPECT_EQ(g_EnemyY[slot], 120 + int(double(std::sin(line)) * 40));

  // Starting more than 100 px outside, 69 leaves during its slide.
  SetUp();
  slot = Spawn(69, 300, -103);
  Frames(1); // -101
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
  slot = Spawn(69, 300, -102);
  Frames(1); // -100
  EXPECT_TRUE(EnemySlotInUse(slot));
}

} // namespace
