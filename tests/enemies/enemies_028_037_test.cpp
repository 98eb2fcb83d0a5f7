// Regular enemies of types 28 to 37: their table rows and deaths (score or crystal), the
// flyers' turn and single shot, the oozes' swing and wall shots, the fork's height chase, the
// monkeys' hops, the fairies' slanted swing, the spinner, where and how each draws itself, and
// the crystal of a dropper killed in a full pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "enemies/sprite_probe.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "state/asset_tables.h"
#include "state/player_state.h"

namespace {

class Enemies028To037 : public EnemyTypeTest {
protected:
  Enemies028To037() : EnemyTypeTest(2828) {}
};

struct Row {
  int type, hp, contact, width, height;
  int score;   // base score before the cut; 0 for a crystal dropper
  int crystal; // crystal value; 0 when the kill pays score
  int exp, counter, style;
};
constexpr Row kRows[] = {
    {28, 120, 20, 14, 30, 0, 160, 8, 98, 1},   {29, 120, 20, 14, 30, 0, 160, 8, 99, 1},
    {30, 250, 10, 40, 44, 120, 0, 12, 13, 3},  {31, 250, 10, 40, 44, 120, 0, 12, 14, 3},
    {32, 150, 25, 40, 40, 0, 140, 7, 102, 1},  {33, 100, 25, 32, 36, 60, 0, 6, 16, 1},
    {34, 100, 25, 32, 36, 60, 0, 6, 17, 1},    {35, 60, 20, 14, 34, 0, 30, 2, 96, 1},
    {36, 80, 20, 14, 34, 0, 60, 3, 97, 1},     {37, 50, 20, 24, 24, 10, 0, 1, 1, 1},
};

TEST_F(Enemies028To037, EachTypeSpawnsAndDiesAsItsTableRowSays) {
  for (const Row& r : kRows) {
    SetUp();
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    PlaceEnemy(0, 106, 0, 0, 24, 24); // keeps slot 0 until the kill, for the crystal
    const int slot = Spawn(r.type, 500, 200);
    ASSERT_EQ(slot, 1) << "type " << r.type;
    EXPECT_EQ(g_LiveEnemyCount, 2);
    EXPECT_EQ(g_EnemyType[slot], r.type);
    EXPECT_EQ(g_EnemyHp[slot], r.hp) << "type " << r.type;
    EXPECT_EQ(g_EnemyContactDamage[slot], r.contact) << "type " << r.type;
    EXPECT_EQ(g_EnemyHitWidth[slot], r.width) << "type " << r.type;
    EXPECT_EQ(g_EnemyHitHeight[slot], r.height) << "type " << r.type;
    EXPECT_EQ(g_EnemyFlags[slot], 0) << "type " << r.type;
    EXPECT_EQ(g_EnemyAge[slot], 0);

    Frames(3);
    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    g_EnemyContactDamage[0] = 0;
    g_LiveEnemyCount -= 1;
    g_EnemyHp[slot] = -20; // one big hit: one death, one payment
    Frames(1);
    EXPECT_EQ(g_BattleScore, 63 * r.score / 100) << "type " << r.type;
    EXPECT_EQ(g_Exp, r.exp) << "type " << r.type;
    EXPECT_EQ(g_KillCounts[r.counter], 1) << "type " << r.type;
    EXPECT_EQ(g_BattleKills, 1) << "type " << r.type;
    EXPECT_EQ(g_Combo, 5) << "type " << r.type;
    // The explosion where it died, in its style; no other bullet (none fires this early).
    EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION) << "type " << r.type;
    EXPECT_EQ(g_BulletSprite[0], r.style) << "type " << r.type;
    EXPECT_EQ(g_BulletX[0], x) << "type " << r.type;
    EXPECT_EQ(g_BulletY[0], y) << "type " << r.type;
    EXPECT_FALSE(BulletSlotInUse(1)) << "type " << r.type;
    if (r.crystal == 0) {
      EXPECT_FALSE(EnemySlotInUse(slot)) << "type " << r.type;
      EXPECT_EQ(g_LiveEnemyCount, 0) << "type " << r.type;
    } else {
      // The crystal in the first free slot, before the dropper's: not yet moved.
      const int crystal = 0;
      EXPECT_FALSE(EnemySlotInUse(slot)) << "type " << r.type;
      EXPECT_EQ(g_EnemyType[crystal], ITEM_SCORE_CRYSTAL) << "type " << r.type;
      EXPECT_EQ(g_EnemyParamA[crystal], r.crystal) << "type " << r.type;
      EXPECT_EQ(g_EnemyX[crystal], x) << "type " << r.type;
      EXPECT_EQ(g_EnemyY[crystal], y) << "type " << r.type;
      EXPECT_EQ(g_LiveEnemyCount, 1) << "type " << r.type; // the crystal alone
    }
  }
  // None of these types draws a random number.
  ExpectDrawsSinceSeed(0);
}

TEST_F(Enemies028To037, EachTypeDrawsItsOwnSpriteOnceAtItsOffsetAndTurnedAsItSays) {
  using namespace sprite_probe;
  const int strip = LoadStripImage();
  ASSERT_GE(strip, 0);
  ProbeSprites probe;
  const Pixel ref = GreenOfProbeAt100(strip, kCentred);
  ASSERT_GE(ref.x, 0);

  struct Case {
    int type, sprite, spawnY, dx, dy;
    bool facesBack; // drawn turned by a half turn: red to the right of green
  } cases[] = {
      {28, 27, 200, 5, 0, false},  {29, 28, 200, -10, 0, false}, {30, 29, 300, 0, 0, false},
      {30, 29, 100, 0, 0, true},   {31, 30, 100, 0, 0, true},    {32, 31, 200, 0, 0, false},
      {33, 32, 200, 5, -5, false}, {34, 33, 200, -5, -5, false}, {35, 34, 200, 7, -3, false},
      {36, 35, 200, 7, -2, false}, {37, 36, 200, 0, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    probe.Only(c.sprite, strip); // any other sprite index draws nothing
    const int slot = Spawn(c.type, 300, c.spawnY);
    ClearDrawTarget();
    Frames(1);
    const Pixel green = FindOnly(kGreen);
    const Pixel red = FindOnly(kRed);
    ASSERT_GE(green.x, 0) << "type " << c.type;
    ASSERT_GE(red.x, 0) << "type " << c.type;
    EXPECT_NEAR(green.x - ref.x, g_EnemyX[slot] + c.dx - 100, c.facesBack ? 1 : 0)
        << "type " << c.type;
    EXPECT_NEAR(green.y - ref.y, g_EnemyY[slot] + c.dy - 100, c.facesBack ? 1 : 0)
        << "type " << c.type;
    EXPECT_EQ(red.x > green.x, c.facesBack) << "type " << c.type << " at " << c.spawnY;
  }
}

TEST_F(Enemies028To037, DropperKilledInAFullPoolKeepsItsCrystalUnlessItDropsBeforeFreeing) {
  for (const Row& r : kRows) {
    if (r.crystal == 0) continue;
    ClearBattleField();
    for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) PlaceEnemy(s, 106, 0, 0, 24, 24);
    g_EnemyContactDamage[50] = 0; // the one free slot
    g_LiveEnemyCount -= 1;
    SpawnEnemy(r.type, g_BattleFrame, 300, 200);
    ASSERT_EQ(g_EnemyType[50], r.type);
    ASSERT_EQ(g_LiveEnemyCount, 100);
    // A spawn into the full pool is lost.
    SpawnEnemy(30, g_BattleFrame, 300, 200);
    EXPECT_EQ(g_NewSlot, ENEMY_SLOT_COUNT);
    EXPECT_EQ(g_LiveEnemyCount, 100);

    g_EnemyHp[50] = 0;
    Frames(1);
    EXPECT_EQ(g_KillCounts[r.counter], 1) << "type " << r.type;
    EXPECT_EQ(g_Exp, r.exp) << "type " << r.type;
    if (r.type == 32) {
      EXPECT_FALSE(EnemySlotInUse(50));
      EXPECT_EQ(g_LiveEnemyCount, 99);
    } else {
      EXPECT_TRUE(EnemySlotInUse(50)) << "type " << r.type;
      EXPECT_EQ(g_EnemyType[50], ITEM_SCORE_CRYSTAL) << "type " << r.type;
      EXPECT_EQ(g_EnemyParamA[50], r.crystal) << "type " << r.type;
      EXPECT_EQ(g_LiveEnemyCount, 100) << "type " << r.type;
    }
  }
}

TEST_F(Enemies028To037, FlyersTurnBackTowardTheSideOfTheirSpawnHeightAndFireOnceAtAge31) {
  constexpr double kStep = 0.078537318;
  struct Case {
    int type, spawnY, sign; // sign of the turn; a + turn from -pi or 0 swings upward
    int dx;                 // straight run per frame
    float shot;
  } cases[] = {
      {28, 240, -1, -5, 3.1415927f}, {28, 241, 1, -5, 3.1415927f},
      {29, 240, -1, 5, 0.0f},        {29, 239, 1, 5, 0.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    const int x0 = 320;
    const int slot = Spawn(c.type, x0, c.spawnY);
    EXPECT_EQ(g_EnemyParamA[slot], c.sign) << c.type << " at " << c.spawnY;
    Frames(30); // a straight run, level
    EXPECT_EQ(g_EnemyX[slot], x0 + 30 * c.dx);
    EXPECT_EQ(g_EnemyY[slot], c.spawnY);
    EXPECT_EQ(BulletsOfType(3), 0);
    Frames(1);
    ASSERT_EQ(BulletsOfType(3), 1);
    EXPECT_EQ(g_BulletPower[0], 10);
    EXPECT_EQ(g_BulletHitWidth[0], 20);
    EXPECT_EQ(g_BulletCode[0], 24640);
    EXPECT_EQ(g_BulletColor[0], 1);
    EXPECT_EQ(g_BulletSprite[0], 4);
    EXPECT_EQ(g_BulletParamC[0], 50);
    EXPECT_FLOAT_EQ(g_BulletAngle[0], c.shot);
    EXPECT_EQ(g_BulletParamA[0], x0 + 31 * c.dx) << "fired from where it is";
    Frames(20);
    // Mid-turn, type 28 turning with sign -1 and type 29 with sign +1 head down the screen.
    const int midY = g_EnemyY[slot];
    const bool wentDown = midY > c.spawnY;
    EXPECT_EQ(wentDown, (c.type == 28) == (c.sign == -1)) << c.type << " at " << c.spawnY;
    Frames(19); // age 70: the turn is complete
    const float start = c.type == 28 ? -3.1415927f : 0.0f;
    EXPECT_NEAR(g_EnemyAngle[slot], start + 40 * c.sign * kStep, 1e-5);
    const float a = g_EnemyAngle[slot];
    Frames(1); // no more turning
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], a);
    EXPECT_EQ(BulletsOfType(3), 1);
    // Now running back the other way, level.
    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot] - x, int(5.0 * double(std::cos(a))));
    EXPECT_EQ((g_EnemyX[slot] - x) * c.dx < 0, true) << c.type << " at " << c.spawnY;
    EXPECT_EQ(g_EnemyY[slot], y);
  }
}

TEST_F(Enemies028To037, FlyersCannotEscapeDuringTheirFirst70Frames) {
  struct Case {
    int type, x;
  } cases[] = {{28, 900}, {29, -300}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, c.x, 100);
    Frames(70);
    EXPECT_TRUE(EnemySlotInUse(slot)) << c.type;
    g_EnemyX[slot] = c.x; // still outside past age 70
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot)) << c.type;
    EXPECT_EQ(g_EscapedCount, 1);
    EXPECT_EQ(g_LiveEnemyCount, 0);
  }
  // Type 28 leaves only past 660, type 29 only past -20.
  SetUp();
  int slot = Spawn(28, 660, 100);
  g_EnemyAge[slot] = 80;
  g_EnemyAngle[slot] = 3.1415927f; // heading left: x = 655 after the frame
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
  SetUp();
  slot = Spawn(29, -15, 100);
  g_EnemyAge[slot] = 80;
  Frames(1); // heading right: x = -10
  EXPECT_TRUE(EnemySlotInUse(slot));
}

TEST_F(Enemies028To037, OozesCrawlSwingAboutTheirBaseLineAndFireAwayFromTheirWall) {
  struct Case {
    int type, spawnY;
    float rotation, shot;
    int dx;
  } cases[] = {
      {30, 240, 0.0f, -1.5707964f, -2},
      {30, 239, 3.1415927f, 1.5707963f, -2},
      {31, 400, 0.0f, -1.5707964f, 2},
      {31, 30, 3.1415927f, 1.5707963f, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, 320, c.spawnY);
    EXPECT_EQ(g_EnemyVy[slot], c.spawnY);
    EXPECT_FLOAT_EQ(g_EnemyAngle[slot], c.rotation) << c.type << " at " << c.spawnY;
    Frames(1);
    EXPECT_EQ(g_EnemyY[slot], c.spawnY); // the first frame sees age 0
    Frames(43);
    EXPECT_EQ(BulletsOfType(3), 0) << "not before the 45th update";
    Frames(1);
    ASSERT_EQ(BulletsOfType(3), 1) << c.type << " at " << c.spawnY;
    // The 45th frame sees age 44: 88 degree units, 20 x 0.9994 truncated.
    EXPECT_EQ(g_EnemyY[slot], c.spawnY + 19);
    EXPECT_EQ(g_EnemyX[slot], 320 + 45 * c.dx);
    EXPECT_EQ(g_BulletPower[0], 20);
    EXPECT_EQ(g_BulletCode[0], 0);
    EXPECT_EQ(g_BulletColor[0], 22);
    EXPECT_EQ(g_BulletParamC[0], 30);
    EXPECT_FLOAT_EQ(g_BulletAngle[0], c.shot);
    EXPECT_EQ(g_BulletParamB[0], c.spawnY + 19);
    Frames(45);
    EXPECT_EQ(g_EnemyY[slot], c.spawnY); // half a swing: back on the line
    EXPECT_EQ(BulletsOfType(3), 2);
  }
  // Each escapes past the bound on the side it crawls to; -20 and 660 are still on the field.
  SetUp();
  int slot = Spawn(30, -16, 300);
  Frames(2);
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  slot = Spawn(31, 656, 300);
  Frames(2);
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
}

TEST_F(Enemies028To037, ForkRushesInChasesTheShipsHeightAtUpTo10HoldsAndRushesOn) {
  struct Case {
    int spawnY, playerY, vyAfterChase, yAfterChase;
  } cases[] = {
      {470, 0, -10, 125},   // 0, -1, ..., -9, then 30 frames at the limit
      {10, 480, 10, 355},
  };
  for (const Case& c : cases) {
    SetUp();
    g_PlayerY = c.playerY;
    const int slot = Spawn(32, 640, c.spawnY);
    Frames(10);
    EXPECT_EQ(g_EnemyX[slot], 540);
    EXPECT_EQ(g_EnemyY[slot], c.spawnY);
    Frames(40);
    EXPECT_EQ(g_EnemyVy[slot], c.vyAfterChase);
    EXPECT_EQ(g_EnemyY[slot], c.yAfterChase);
    EXPECT_EQ(g_EnemyX[slot], 540);
    Frames(6); // ages 50 to 55: still
    EXPECT_EQ(g_EnemyX[slot], 540);
    EXPECT_EQ(g_EnemyY[slot], c.yAfterChase);
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], 530);
    EXPECT_EQ(g_EnemyY[slot], c.yAfterChase);
  }
  // The ship exactly at its height pulls it downward.
  SetUp();
  g_PlayerY = 240;
  int slot = Spawn(32, 640, 240);
  Frames(11);
  EXPECT_EQ(g_EnemyY[slot], 240);
  EXPECT_EQ(g_EnemyVy[slot], 1);
  // It leaves only past -40.
  SetUp();
  slot = Spawn(32, -30, 240);
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot)); // x = -40
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies028To037, MonkeysStandStillOnTheFirstFrameThenHopForwardAndBack) {
  // One forward hop of 20 frames lands back on the line; the back hop too.
  struct Case {
    int type, forward;
  } cases[] = {{33, -7}, {34, 7}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, 320, 200);
    EXPECT_EQ(g_EnemyY[slot], 215);
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], 320);
    EXPECT_EQ(g_EnemyY[slot], 215);
    EXPECT_EQ(g_EnemyVx[slot], c.forward);
    EXPECT_EQ(g_EnemyVy[slot], -5);
    // Gravity every second frame: 215, 210, 206, 202, 199, ... up to 190 at the top.
    const int ys[] = {210, 206, 202, 199, 196, 194, 192, 191, 190, 190};
    for (int i = 0; i < 10; ++i) {
      Frames(1);
      EXPECT_EQ(g_EnemyY[slot], ys[i]) << c.type << ", frame " << i + 2;
    }
    Frames(10);
    EXPECT_EQ(g_EnemyX[slot], 320 + 20 * c.forward);
    EXPECT_EQ(g_EnemyY[slot], 215);
    EXPECT_EQ(g_EnemyVx[slot], -c.forward / 7 * 2);
    EXPECT_EQ(g_EnemyVy[slot], -5);
    Frames(20);
    EXPECT_EQ(g_EnemyX[slot], 320 + 20 * c.forward - c.forward / 7 * 40);
    EXPECT_EQ(g_EnemyY[slot], 215);
    EXPECT_EQ(g_EnemyVx[slot], c.forward);
  }
  // 33 leaves past -20, 34 past 660.
  SetUp();
  int slot = Spawn(33, -13, 300);
  Frames(2);
  EXPECT_TRUE(EnemySlotInUse(slot)); // x = -20
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  slot = Spawn(34, 653, 300);
  Frames(2);
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
}

TEST_F(Enemies028To037, FairiesSwingAlongASlantAboutTheirBaseLine) {
  struct Case {
    int type;
    int x1, y1, x2, y2; // after one and two frames, from (300, 200)
  } cases[] = {
      {35, 303, 215, 305, 214}, // -2 + 5, 15; then -2 + 4, 14
      {36, 302, 220, 303, 219}, // -5 + 7, 20; then -5 + 6, 19
  };
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, 300, 200);
    EXPECT_EQ(g_EnemyVy[slot], 200);
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], c.x1) << c.type;
    EXPECT_EQ(g_EnemyY[slot], c.y1) << c.type;
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], c.x2) << c.type;
    EXPECT_EQ(g_EnemyY[slot], c.y2) << c.type;
    EXPECT_NEAR(g_EnemyAngle[slot], 2 * 0.26179105, 1e-6);
    // Over a whole swing it stays within its band about the line and drifts left.
    const int before = g_EnemyX[slot];
    for (int i = 0; i < 24; ++i) {
      Frames(1);
      EXPECT_LE(std::abs(g_EnemyY[slot] - 200), c.type == 35 ? 15 : 20);
    }
    EXPECT_LT(g_EnemyX[slot], before);
  }
  // 35 leaves only past -20 on the left; 36 on any side.
  SetUp();
  int slot = Spawn(35, 300, 200);
  g_EnemyVy[slot] = 600;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
  g_EnemyX[slot] = -30;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  slot = Spawn(36, 300, 200);
  g_EnemyVy[slot] = 600;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
}

TEST_F(Enemies028To037, SpinnerDriftsRightTurningBackAndLeavesTheFieldOnAnySide) {
  int slot = Spawn(37, 654, 100);
  Frames(3);
  EXPECT_EQ(g_EnemyX[slot], 660);
  EXPECT_EQ(g_EnemyY[slot], 100);
  EXPECT_EQ(g_EnemyAge[slot], 3);
  EXPECT_NEAR(g_EnemyAngle[slot], -3 * 0.08726369, 1e-6);
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  slot = Spawn(37, 300, -21);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
  EXPECT_EQ(g_LiveEnemyCount, 0);
}

} // namespace
