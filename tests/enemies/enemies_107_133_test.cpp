// Enemy types 107 to 133 in tables: each type's spawn values, where it stands after a fixed
// number of updates, what it fired in them, its kill (score less the cut, EXP, its own counter,
// the explosion, what it leaves behind) and its random draws; where and how each one leaves the
// field; a full pool that loses every spawn; and where and which way each one draws itself.
#include <gtest/gtest.h>

#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "enemies/sprite_probe.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/player_state.h"

namespace {

constexpr int kSeed = 10733;
constexpr int kBomber = 114; // enters from the edge its spawn draws

class Enemies107To133 : public EnemyTypeTest {
protected:
  Enemies107To133() : EnemyTypeTest(kSeed) {}

  // The bomber's y for the top-edge value of a row: mirrored when its spawn drew the bottom.
  static int BomberY(int slot, int fromTop) {
    return g_EnemyVx[slot] != 0 ? fromTop : 480 - fromTop;
  }
};

enum KillKind {
  kFreesSlot, // the death template
  kLifeLost,  // a zombie gets up again: the score of a life, nothing else
};

struct Row {
  int type, hp, contact, width, height, flags;
  int spawnX, spawnY;
  int spawnDraws;          // random draws of the spawn
  int frames;              // updates before the checks
  int x, y;                // where it stands after them (114: from the top edge)
  int bulletType, bullets; // what it fired in them
  int score, exp, counter, style;
  KillKind kill;
  int shotsLeft;  // bullets its death leaves besides the explosion
  int laterDraws; // random draws of the updates and the death
};

// Positions worked out from each type's law in a separate calculation; the ship stands at
// (120, 240).
constexpr Row kRows[] = {
    // 107: a hop of -12 under gravity, a bounce off y 500 toward the ship's side.
    {107, 150, 25, 34, 40, 0, 400, 300, 0, 80, 382, 365, 0, 0, 60, 6, 92, 1, kFreesSlot, 0, 0},
    // 108: 40 px out of the bottom edge; seven shots at age 25.
    {108, 200, 15, 34, 60, 1, 300, 500, 0, 30, 300, 460, 12, 7, 150, 15, 66, 3, kFreesSlot, 0, 0},
    // 109: the leap, the 55 px dash and five homing shots at age 70.
    {109, 500, 20, 50, 60, 0, 300, 400, 0, 80, 355, -60, 2, 5, 200, 20, 39, 3, kFreesSlot, 0, 0},
    // 110: 1 px down every second frame; fans at ages 0, 50 and 100.
    {110, 300, 20, 54, 60, 0, 300, 100, 0, 101, 300, 151, 3, 9, 150, 15, 47, 8, kFreesSlot, 0, 0},
    // 111: falls to the ship's height, then swerves left at it.
    {111, 100, 20, 26, 60, 0, 500, 100, 0, 70, 422, 232, 0, 0, 60, 6, 46, 8, kFreesSlot, 0, 0},
    // 112: 100 frames left, 51 right, steering toward y 240; one shot and one draw at its death.
    {112, 50, 20, 26, 30, 0, 600, 100, 0, 151, 502, 190, 0, 0, 20, 2, 68, 1, kFreesSlot, 1, 1},
    // 113: from x 0 whatever the spawn x, already level with the ship.
    {113, 50, 20, 26, 30, 0, 300, 300, 0, 151, 49, 300, 0, 0, 20, 2, 69, 1, kFreesSlot, 1, 1},
    // 114: 200 px in from its edge; 3724 of 5050 of the way after 50 updates.
    {114, 50, 20, 40, 40, 0, 300, 200, 1, 50, 300, 147, 0, 0, 60, 6, 72, 4, kFreesSlot, 6, 1},
    // 115: 3 px a frame left, the hop back at age 60, then faster and faster.
    {115, 400, 20, 50, 40, 0, 600, 240, 0, 80, 467, 240, 0, 0, 80, 8, 37, 1, kFreesSlot, 0, 0},
    // 116: passes the ship's column after 37 frames and fires three.
    {116, 50, 20, 32, 30, 0, 300, 460, 0, 40, 100, 460, 10, 3, 60, 6, 70, 1, kFreesSlot, 0, 0},
    // 117, 118: 10 px twice every 20 frames; one kill costs them one of 30 lives.
    {117, 1, 1, 30, 36, 0, 500, 200, 0, 41, 450, 200, 0, 0, 5, 0, 123, 8, kLifeLost, 0, 0},
    {118, 1, 1, 30, 36, 0, 300, 100, 0, 41, 300, 150, 0, 0, 5, 0, 124, 8, kLifeLost, 0, 0},
    // 119: walks 200 px, jumps back down near its height, charges at 10 px a frame.
    {119, 50, 30, 30, 40, 0, 600, 300, 0, 120, 200, 285, 0, 0, 20, 1, 75, 1, kFreesSlot, 0, 0},
    // 120: the same walk and jump, three arrows at age 100, then hops back right.
    {120, 50, 20, 30, 40, 0, 600, 300, 0, 120, 480, 235, 2, 3, 40, 4, 76, 1, kFreesSlot, 0, 0},
    // 121: 20 px in each 20 frames.
    {121, 3000, 20, 34, 60, 0, 100, 240, 0, 45, 144, 240, 0, 0, 300, 30, 81, 3, kFreesSlot, 0, 0},
    // 122: up from the bottom edge at 2 px a frame; crosses at ages 48, 96, 144 and 192.
    {122, 1000, 20, 50, 80, 1, 320, 480, 1, 200, 320, 80, 11, 16, 500, 50, 82, 3, kFreesSlot, 0, 0},
    // 123: left until past the ship's column, then the dive from the lower half.
    {123, 100, 20, 26, 30, 0, 400, 300, 0, 60, 115, 312, 0, 0, 40, 4, 80, 1, kFreesSlot, 0, 0},
    // 124: right until past the ship's column, then down toward its height.
    {124, 150, 25, 44, 18, 0, 0, 100, 0, 40, 125, 175, 0, 0, 90, 9, 110, 1, kFreesSlot, 0, 0},
    // 125: 3 px a frame right; shots at ages 60 and 120.
    {125, 60, 20, 52, 30, 0, 100, 300, 0, 130, 490, 300, 3, 2, 60, 6, 24, 1, kFreesSlot, 0, 0},
    // 126: 4 px a frame right; its fan at the drawn age (1 to 80 with this seed).
    {126, 60, 20, 52, 30, 0, 100, 100, 1, 81, 424, 100, 3, 3, 60, 6, 25, 1, kFreesSlot, 0, 0},
    // 127: from x 0 braking from 10 px a frame, back at 10 after age 100; the fan at 82.
    {127, 250, 20, 50, 50, 0, 300, 200, 0, 110, 164, 200, 11, 7, 150, 15, 111, 3, kFreesSlot, 0, 0},
    // 128: 80 px in, a shot every 5 frames from age 20 to 95 (two draws each), then the lunge.
    {128, 500, 30, 80, 60, 0, 600, 240, 0, 120, 566, 240, 11, 16, 200, 20, 74, 3, kFreesSlot, 0, 32},
    // 129, 130: strokes to the right; one shot in the first frame.
    {129, 100, 20, 44, 26, 0, 100, 240, 0, 130, 334, 183, 10, 1, 60, 6, 108, 1, kFreesSlot, 0, 0},
    {130, 120, 25, 44, 26, 0, 100, 240, 0, 130, 425, 248, 10, 1, 80, 8, 109, 1, kFreesSlot, 0, 0},
    // 131, 132: 50 px in each 30 frames; a shot with one draw at ages 0, 60 and 120.
    {131, 150, 20, 40, 36, 0, 100, 100, 0, 130, 350, 100, 3, 3, 80, 8, 33, 1, kFreesSlot, 0, 3},
    {132, 150, 20, 40, 36, 0, 500, 100, 1, 130, 250, 100, 3, 3, 80, 8, 34, 1, kFreesSlot, 0, 3},
    // 133: rises faster and faster; killed old, it leaves nothing.
    {133, 50, 20, 20, 50, 0, 300, 480, 0, 60, 300, 337, 0, 0, 10, 1, 90, 8, kFreesSlot, 0, 0},
};

TEST_F(Enemies107To133, EachTypeMovesFiresAndDiesAsItsTableRowSays) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type);
    SetUp();
    // As a stage script spawns: outside the enemy pass.
    g_CurrentSlot = ENEMY_SLOT_COUNT;
    const int slot = Spawn(r.type, r.spawnX, r.spawnY);
    ASSERT_EQ(slot, 0);
    ExpectDrawsSinceSeed(r.spawnDraws); // makes one draw of its own
    ExpectRowSpawned(slot, r.type, r.hp, r.contact, r.width, r.height, r.flags);
    EXPECT_EQ(g_EnemyAge[slot], 0);

    Frames(r.frames);
    ASSERT_TRUE(EnemySlotInUse(slot));
    EXPECT_EQ(g_EnemyX[slot], r.x);
    EXPECT_EQ(g_EnemyY[slot], r.type == kBomber ? BomberY(slot, r.y) : r.y);
    EXPECT_EQ(BulletsInUse(), r.bullets);
    if (r.bullets > 0) {
      EXPECT_EQ(BulletsOfType(r.bulletType), r.bullets);
    }
    EXPECT_EQ(g_EscapedCount, 0);

    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    g_EnemyHp[slot] = -20; // one big hit: one death, one payment
    Frames(1);
    EXPECT_EQ(g_BattleScore, 63 * r.score / 100);
    EXPECT_TRUE(ExplosionAt(r.style, x, y)) << "style " << r.style << " at " << x << ", " << y;
    EXPECT_EQ(BulletsInUse(), r.bullets + 1 + r.shotsLeft);
    if (r.kill == kFreesSlot) {
      EXPECT_FALSE(EnemySlotInUse(slot));
      EXPECT_EQ(g_LiveEnemyCount, 0);
      EXPECT_EQ(g_Exp, r.exp);
      EXPECT_EQ(g_KillCounts[r.counter], 1);
      EXPECT_EQ(g_BattleKills, 1);
      EXPECT_EQ(g_Combo, 5);
    } else {
      // Up again where it fell, with 1 HP, a life less, and one step of its new cycle made.
      EXPECT_TRUE(EnemySlotInUse(slot));
      EXPECT_EQ(g_LiveEnemyCount, 1);
      EXPECT_EQ(g_EnemyHp[slot], 1);
      EXPECT_EQ(g_EnemyParamA[slot], 29);
      EXPECT_EQ(g_EnemyAge[slot], 1);
      EXPECT_EQ(g_Exp, 0);
      EXPECT_EQ(g_KillCounts[r.counter], 0);
      EXPECT_EQ(g_BattleKills, 0);
      EXPECT_EQ(g_Combo, 4);
    }
    // The row made exactly its own draws (one more for the check after the spawn).
    ExpectDrawsSinceSeed(r.spawnDraws + 1 + r.laterDraws);
  }
}

TEST_F(Enemies107To133, AFullPoolLosesEverySpawnAndItsDraw) {
  FillEnemyPool();
  for (const Row& r : kRows) ExpectSpawnLost(r.type, r.spawnX, r.spawnY);
  ExpectDrawsSinceSeed(0);
}

enum Leaving {
  kEscapes, // past its bound: an escape that resets the combo
  kBursts,  // of old age: paid as a kill
};

struct Exit {
  int type, spawnX, spawnY;
  int frames;              // updates until its slot is free
  int x, y;                // where it stood then (114: from the top edge)
  int bulletType, bullets; // everything it fired in its life
  Leaving how;
};

constexpr Exit kExits[] = {
    {107, 400, 300, 155, 307, -28, 0, 0, kEscapes},   // risen past the top after two bounces
    {108, 300, 500, 52, 300, 504, 12, 7, kEscapes},   // sunk back below the bottom
    {109, 300, 400, 181, 355, 501, 2, 5, kEscapes},   // fallen below, falling
    {110, 300, 100, 641, 300, -21, 3, 39, kEscapes},  // out at the top after age 200
    {111, 500, 100, 251, -121, 232, 0, 0, kEscapes},  // past -120 after its swerve
    {111, 200, 100, 134, 200, 502, 0, 0, kEscapes},   // facing right with the ship to its left
    {112, 600, 100, 152, 502, 190, 3, 1, kBursts},
    {113, 300, 300, 152, 49, 300, 3, 1, kBursts},
    {114, 300, 200, 101, 300, 199, 5, 6, kBursts},
    {115, 600, 240, 144, -29, 240, 0, 0, kEscapes},
    {116, 300, 460, 65, -25, 460, 10, 3, kEscapes},
    {116, 300, 20, 65, -25, 20, 10, 3, kEscapes},
    {117, 500, 200, 541, -50, 200, 0, 0, kEscapes},   // past -40
    {117, 100, 200, 581, 690, 200, 0, 0, kEscapes},   // past 680
    {118, 300, 100, 421, 300, 530, 0, 0, kEscapes},   // past 520
    {118, 300, 400, 441, 300, -50, 0, 0, kEscapes},   // past -40
    {119, 600, 300, 143, -30, 285, 0, 0, kEscapes},
    {120, 600, 300, 166, 664, 424, 2, 3, kEscapes},   // back past 660
    {121, 100, 240, 563, 661, 240, 0, 0, kEscapes},
    {122, 320, 480, 251, 320, -22, 11, 16, kEscapes}, // four crosses on the way up
    {122, 200, 0, 251, 200, 502, 11, 16, kEscapes},
    {122, 640, 200, 331, -22, 200, 11, 16, kEscapes}, // four crosses on the way left
    {122, 0, 100, 331, 662, 100, 11, 16, kEscapes},
    {123, 400, 300, 129, 115, -24, 0, 0, kEscapes},   // out at the top
    {123, 400, 100, 135, 115, 510, 0, 0, kEscapes},   // out at the bottom
    {124, 0, 100, 110, 125, 525, 0, 0, kEscapes},
    {124, 0, 400, 114, 125, -45, 0, 0, kEscapes},
    {125, 100, 300, 187, 661, 300, 3, 3, kEscapes},
    {125, 600, 100, 207, -21, 100, 3, 3, kEscapes},
    {126, 100, 100, 141, 664, 100, 3, 3, kEscapes},
    {127, 300, 200, 129, -26, 200, 11, 7, kEscapes},
    {128, 600, 240, 190, -29, 240, 11, 16, kEscapes},
    {129, 100, 240, 327, 662, 192, 10, 1, kEscapes},
    {130, 100, 240, 243, 666, 277, 10, 1, kEscapes},
    {131, 100, 100, 333, 665, 100, 3, 6, kEscapes},   // six shots at most
    {132, 500, 100, 305, -25, 100, 3, 6, kEscapes},
    {133, 300, 480, 107, 300, -30, 0, 0, kEscapes},
};

TEST_F(Enemies107To133, EachTypeLeavesPastItsOwnBoundOrBurstsOfAge) {
  for (const Exit& e : kExits) {
    SCOPED_TRACE(testing::Message() << "type " << e.type << " from " << e.spawnX << ", "
                                    << e.spawnY);
    SetUp();
    g_CurrentSlot = ENEMY_SLOT_COUNT;
    const int slot = Spawn(e.type, e.spawnX, e.spawnY);
    g_Combo = 3;
    EXPECT_EQ(FramesUntilGone(slot, 2000), e.frames);
    EXPECT_EQ(g_EnemyX[slot], e.x);
    EXPECT_EQ(g_EnemyY[slot], e.type == kBomber ? BomberY(slot, e.y) : e.y);
    EXPECT_EQ(BulletsOfType(e.bulletType), e.bullets);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_EscapedCount, e.how == kEscapes ? 1 : 0);
    EXPECT_EQ(g_Combo, e.how == kEscapes ? 0 : 4);
    EXPECT_EQ(g_BattleKills, e.how == kEscapes ? 0 : 1);
    EXPECT_EQ(g_Exp, 0) << "nothing earned without a hit";
  }
}

// The probe drawn at (100, 100) at an angle, mirrored or not: where its green and red pixels
// land.
struct ProbeMarks {
  sprite_probe::Pixel green, red;
};
ProbeMarks ProbeAt100(int probe, float angle, bool mirrored) {
  ClearDrawTarget();
  DrawImageRotated(100, 100, 1.0, angle, probe, 1, mirrored ? 1 : 0);
  return {sprite_probe::FindOnly(sprite_probe::kGreen), sprite_probe::FindOnly(sprite_probe::kRed)};
}

TEST_F(Enemies107To133, EachTypeDrawsItsOwnSpriteAtItsPointAndTurnedAsItSays) {
  using namespace sprite_probe;
  const int strip = LoadStripImage();
  ASSERT_GE(strip, 0);
  ProbeSprites probe;
  const Pixel corner = GreenOfProbeAt100(strip, kCorner);
  const Pixel cornerMirrored = GreenOfProbeAt100(strip, kCornerMirrored);
  ASSERT_GE(corner.x, 0);
  ASSERT_GE(cornerMirrored.x, 0);

  constexpr float kPi = 3.1415927f, kHalfPi = 1.5707964f, kThreeHalfPi = 4.712389f;
  constexpr float kOwnAngle = 99.0f; // drawn at the enemy's own angle
  struct Case {
    int type, sprite, spawnX, spawnY, frames;
    ProbeDraw draw;
    int dx, dy;  // the drawn point (the corner for the corner draws) from x, y
    float angle; // centred draws only
    bool mirrored;
  } cases[] = {
      {107, 105, 400, 300, 1, kCentred, 0, 0, 0.0f, false},
      {108, 106, 300, 470, 1, kCentred, 0, 0, 0.0f, false},  // low: upright
      {108, 106, 300, 0, 1, kCentred, 0, 0, kPi, true},       // high: upside down
      {109, 107, 300, 400, 1, kCentred, 0, 0, 0.0f, false},
      {110, 108, 300, 100, 1, kCentred, 0, 0, 0.0f, false},
      {111, 109, 500, 100, 1, kCentred, 0, 0, 0.0f, false},   // faces left
      {111, 109, 200, 100, 1, kCentred, 0, 0, 0.0f, true},    // faces right
      {112, 110, 600, 100, 1, kCentred, 0, 0, 0.0f, false},
      {113, 111, 0, 300, 10, kCentred, 0, 0, 0.0f, false},
      {114, 112, 300, 200, 5, kCentred, 0, 0, kOwnAngle, false}, // half a turn spun
      {115, 113, 600, 240, 1, kCentred, 0, 0, 0.0f, false},
      {116, 114, 300, 460, 1, kCentred, 0, 0, kPi, true},     // on the floor
      {116, 114, 300, 20, 1, kCentred, 0, 0, 0.0f, false},    // on the ceiling
      {117, 115, 500, 200, 1, kCentred, 0, 0, 0.0f, false},   // walking left
      {117, 115, 100, 200, 1, kCentred, 0, 0, 0.0f, true},    // walking right
      {118, 116, 300, 100, 1, kCentred, 0, -8, 0.0f, false},
      {119, 117, 600, 300, 1, kCentred, 0, 0, 0.0f, false},
      {120, 118, 600, 300, 1, kCentred, 0, 0, 0.0f, false},
      {121, 119, 100, 240, 1, kCentred, -5, 0, 0.0f, false},
      {122, 120, 320, 470, 1, kCentred, -18, 0, 0.0f, false},
      {123, 121, 400, 300, 1, kCentred, 5, -2, 0.0f, false},      // before its dive
      {123, 121, 400, 300, 57, kCentred, 0, 5, kHalfPi, false},   // diving from the lower half
      {123, 121, 400, 100, 57, kCentred, 0, -5, -kHalfPi, false}, // diving from the upper half
      {124, 122, 40, 100, 1, kCentred, -11, -12, 0.0f, true},       // swimming right
      {124, 122, 40, 100, 17, kCentred, 12, -10, kHalfPi, true},    // turned down
      {124, 122, 40, 400, 17, kCentred, -12, 10, kThreeHalfPi, true}, // turned up
      {125, 123, 600, 100, 1, kCorner, -27, -20, 0.0f, false},
      {125, 123, 100, 100, 1, kCornerMirrored, -25, -20, 0.0f, true},
      {126, 124, 600, 100, 1, kCorner, -25, -30, 0.0f, false},
      {126, 124, 100, 100, 1, kCornerMirrored, -25, -30, 0.0f, true},
      {127, 125, 300, 200, 82, kCentred, 0, 0, kOwnAngle, false}, // rolled a quarter turn
      {128, 126, 600, 240, 1, kCentred, 0, 0, 0.0f, false},
      {129, 127, 100, 240, 1, kCentred, -4, 0, 0.0f, true},
      {130, 128, 100, 240, 1, kCentred, -4, 0, 0.0f, true},
      {131, 129, 100, 100, 1, kCentred, 0, 0, 0.0f, false},
      {132, 130, 500, 100, 1, kCentred, 0, 0, 0.0f, false},   // its drawn angle is not shown
      {133, 131, 300, 400, 1, kCentred, 0, 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.spawnX << ", "
                                    << c.spawnY << " after " << c.frames);
    SetUp();
    probe.Only(c.sprite, strip); // any other sprite index draws nothing
    g_CurrentSlot = ENEMY_SLOT_COUNT;
    const int slot = Spawn(c.type, c.spawnX, c.spawnY);
    Frames(c.frames - 1);
    ClearDrawTarget();
    Frames(1);
    const Pixel green = FindOnly(kGreen);
    const Pixel red = FindOnly(kRed);
    ASSERT_GE(green.x, 0);
    ASSERT_GE(red.x, 0);
    const int px = g_EnemyX[slot] + c.dx - 100, py = g_EnemyY[slot] + c.dy - 100;
    if (c.draw == kCentred) {
      const float angle = c.angle == kOwnAngle ? g_EnemyAngle[slot] : c.angle;
      if (c.angle == kOwnAngle) {
        EXPECT_NE(angle, 0.0f);
      }
      const ProbeMarks ref = ProbeAt100(strip, angle, c.mirrored);
      ASSERT_GE(ref.green.x, 0);
      ASSERT_GE(ref.red.x, 0);
      EXPECT_EQ(green.x - ref.green.x, px);
      EXPECT_EQ(green.y - ref.green.y, py);
      EXPECT_EQ(red.x - ref.red.x, px);
      EXPECT_EQ(red.y - ref.red.y, py);
    } else {
      const Pixel ref = c.draw == kCorner ? corner : cornerMirrored;
      EXPECT_EQ(green.x - ref.x, px);
      EXPECT_EQ(green.y - ref.y, py);
      EXPECT_EQ(red.x > green.x, c.mirrored);
    }
  }
}

} // namespace
