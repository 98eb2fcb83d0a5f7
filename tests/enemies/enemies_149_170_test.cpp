// Enemy types 149 to 170 in one table: each type's spawn values, where it stands after a fixed
// number of updates, what it fired in them, its kill (score less the cut, EXP, its own counter,
// the explosion) and its random draws; the velocity, facing and box each entering type takes
// from its edge; where and how turned each one draws its sprite; and the rules that fail on
// their own (the dragon's untouchable dive, the late exits, the target's kill without score,
// the helicopter's burst, the barrel's one chance, the raider's stand, the bouncer's right-only
// exit, the wall in the medley).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/ship_fixture.h"
#include "common/screen_utils.h"
#include "enemies/collision_probe.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "enemies/sprite_probe.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/player_state.h"

namespace {

// A seed whose first one-in-two draw comes out 0: the crabs start with their first sideways
// step and the barrel fires.
constexpr int kSeed = 14970;
constexpr double kUnit = 0.017452737; // one degree unit
constexpr float kPi = 3.1415927f;
constexpr float kThreeHalfPi = 4.712389f;

class Enemies149To170 : public EnemyTypeTest {
protected:
  Enemies149To170() : EnemyTypeTest(kSeed) {}
  void SetUp() override {
    EnemyTypeTest::SetUp();
    ResetShipField(); // a quiet ship at (120, 240) for the collision probes
    g_StageId = 0;
  }

  // The angles of the bullets of a type, in slot order.
  static std::vector<float> AnglesOf(int type) {
    std::vector<float> a;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] == type) a.push_back(g_BulletAngle[i]);
    return a;
  }
};

struct Row {
  int type, hp, contact, width, height, flags;
  int spawnX, spawnY;
  int frames;              // updates before the checks
  int x, y;                // where it stands after them
  int bulletType, bullets; // what it fired in them
  int score, exp, counter, style;
  int spawnDraws, draws; // random draws of the spawn, and of the whole row
};

// Positions worked out from each type's law by hand.
constexpr Row kRows[] = {
    // 149: dives 630 px in 70 frames, then recoils 3 px with its six homing shots.
    {149, 300, 20, 0, 0, 1, 700, 240, 71, 73, 240, 2, 6, 300, 30, 113, 3, 0, 0},
    // 150, 151: first step -2, reversed by the hop: 30 x 2 px right, 55 px up a hop.
    {150, 150, 20, 30, 30, 0, 300, 400, 30, 360, 345, 3, 5, 100, 10, 93, 3, 1, 1},
    {151, 120, 20, 30, 30, 0, 300, 400, 30, 360, 345, 10, 5, 90, 9, 94, 1, 1, 1},
    // 152 from the bottom edge up 2 px per frame; pays no score.
    {152, 50, 15, 26, 26, 0, 320, 480, 50, 320, 380, 0, 0, 0, 1, 131, 1, 0, 0},
    // 153 from the left edge, 3 px per frame; a fan of three on age 50.
    {153, 100, 20, 26, 30, 1, 0, 100, 50, 150, 100, 3, 3, 100, 10, 136, 3, 0, 0},
    // 154 from the right: speeds 1 to 9 five frames each, then 14 frames at 10: 365 px.
    {154, 250, 30, 110, 24, 0, 640, 300, 60, 275, 300, 0, 0, 100, 10, 135, 4, 0, 0},
    // 155 from the top, 3 px per frame; homing shots on ages 10, 20, 30, 40.
    {155, 150, 15, 40, 40, 1, 300, 0, 45, 300, 135, 2, 4, 150, 15, 137, 3, 0, 0},
    // 156 from the right: 20 frames in at 4, holds, 9 frames back out; five arcs on age 35.
    {156, 50, 15, 30, 52, 0, 640, 200, 60, 596, 200, 16, 5, 150, 15, 138, 3, 0, 0},
    // 157 from the right at 4 px per frame.
    {157, 250, 20, 30, 90, 0, 640, 200, 30, 520, 200, 0, 0, 100, 10, 134, 1, 0, 0},
    // 158 from the bottom at 1 px per frame; shots on ages 0, 20, 40.
    {158, 2000, 20, 60, 60, 0, 300, 480, 41, 300, 439, 3, 3, 300, 30, 139, 3, 0, 0},
    // 159 straight at the ship (left), 5 px per frame: age 95 on its 20th update.
    {159, 70, 20, 26, 26, 0, 600, 240, 20, 505, 240, 0, 0, 70, 7, 133, 1, 0, 0},
    // 160 from the right, 7 px per frame until its turn at age 50.
    {160, 70, 20, 26, 26, 1, 640, 240, 50, 290, 240, 0, 0, 50, 5, 132, 1, 0, 0},
    // 161 rolls left 2 px per frame; fires (draw 0), with a second draw for the heading.
    {161, 50, 15, 28, 28, 0, 600, 300, 30, 540, 300, 48, 1, 10, 1, 140, 1, 0, 2},
    // 162: 2 px left per frame; on its 36th update sin(350 units) x 10 = -1.7.
    {162, 150, 20, 40, 40, 0, 600, 240, 36, 528, 239, 0, 0, 50, 5, 141, 1, 0, 0},
    // 163: at its height from update 51; ten frames of 4 px right firing, then 9 of 1 px.
    {163, 250, 20, 40, 40, 1, 300, 240, 120, 349, 240, 45, 10, 150, 15, 142, 3, 0, 10},
    // 164: 60 px in, stands, fires its ring on age 20, then 6, 6, 6, 6, 5, 5, 5, 5, 4 back.
    {164, 300, 30, 40, 40, 0, 640, 240, 30, 628, 240, 49, 8, 400, 40, 143, 3, 0, 1},
    // 165 from the lower half: up-left, 5 x (1 + 2 + 3 + 4 + 5) + 4 x 6 = 99 px each way.
    {165, 160, 20, 40, 40, 0, 600, 240, 30, 501, 141, 0, 0, 50, 5, 144, 1, 0, 0},
    // 166 straight at the ship, 6 px per frame: age 114 on its 20th update; mines at 60, 120.
    {166, 200, 25, 40, 40, 0, 600, 240, 20, 486, 240, 47, 2, 80, 8, 145, 1, 0, 0},
    // 167: 20 frames of 1 px, 20 of 6, 5 of 1; three sparks as the surge starts.
    {167, 160, 15, 40, 40, 1, 100, 300, 45, 245, 300, 48, 3, 90, 9, 146, 1, 0, 3},
    // 168 rises 4 px per frame: at y 160 on age 60 (no shot), 120 on age 70 (one shot).
    {168, 170, 15, 40, 40, 1, 300, 400, 70, 300, 120, 46, 1, 110, 11, 147, 3, 0, 0},
    // 169: -4 once, -3 for 25 frames, -2 for 4; bounces off the bottom after update 25.
    {169, 350, 30, 40, 40, 0, 400, 240, 30, 313, 440, 50, 1, 400, 40, 148, 3, 0, 0},
    // 170 from the right at 2 px per frame.
    {170, 30000, 25, 64, 40, 0, 640, 240, 30, 580, 240, 0, 0, 250, 25, 89, 11, 0, 0},
};

TEST_F(Enemies149To170, EachTypeMovesFiresAndDiesAsItsTableRowSays) {
  ASSERT_EQ(RandomUpTo(1), 0) << "the table's seed";
  for (const Row& r : kRows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type);
    SetUp();
    g_CurrentSlot = ENEMY_SLOT_COUNT; // as a stage script spawns: outside the enemy pass
    const int slot = Spawn(r.type, r.spawnX, r.spawnY);
    ASSERT_EQ(slot, 0);
    ExpectRowSpawned(slot, r.type, r.hp, r.contact, r.width, r.height, r.flags);

    Frames(r.frames);
    ASSERT_TRUE(EnemySlotInUse(slot));
    EXPECT_EQ(g_EnemyX[slot], r.x);
    EXPECT_EQ(g_EnemyY[slot], r.y);
    EXPECT_EQ(BulletsInUse(), r.bullets);
    if (r.bullets > 0) {
      EXPECT_EQ(BulletsOfType(r.bulletType), r.bullets);
    }
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(g_EscapedCount, 0);

    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    g_EnemyHp[slot] = -20; // one big hit: one death, one payment
    Frames(2);
    EXPECT_FALSE(EnemySlotInUse(slot));
    EXPECT_EQ(g_LiveEnemyCount, 0);
    ExpectOneKillPaid(63 * r.score / 100, r.exp, r.counter);
    EXPECT_EQ(g_ComboTotal, 5);
    EXPECT_TRUE(ExplosionAt(r.style, x, y)) << "style " << r.style << " at " << x << ", " << y;
    ExpectDrawsSinceSeed(r.draws);

    SetUp();
    Spawn(r.type, r.spawnX, r.spawnY);
    ExpectDrawsSinceSeed(r.spawnDraws);
  }
}

TEST_F(Enemies149To170, AFullPoolLosesEverySpawnWithoutADraw) {
  ExpectFullPoolLosesEverySpawn(kRows);
}

TEST_F(Enemies149To170, EnteringTypesTakeVelocityFacingAndBoxFromTheirEdge) {
  struct Case {
    int type, x, y;
    int vx, vy;
    float angle;
    int width, height;
  } cases[] = {
      // x <= 0 is the left edge whatever y; x >= 640 the right; then y <= 0 the top; the rest
      // the bottom.
      {152, 0, -5, 2, 0, kThreeHalfPi, 26, 26},
      {152, 640, 0, -2, 0, BATTLE_HALF_PI, 26, 26},
      {152, 100, 0, 0, 2, 0.0f, 26, 26},
      {152, 320, 480, 0, -2, kPi, 26, 26},
      {152, 320, 200, 0, -2, kPi, 26, 26},
      // The gunboat and the missile keep angle 0 and turn only their drawing.
      {153, 0, 100, 3, 0, 0.0f, 26, 30},
      {153, 300, 480, 0, -3, 0.0f, 26, 30},
      {154, 0, 100, 1, 0, 0.0f, 110, 24},
      {154, 640, 100, -1, 0, 0.0f, 110, 24},
      {154, 300, 0, 0, 1, 0.0f, 24, 110},
      {154, 300, 480, 0, -1, 0.0f, 24, 110},
      {155, 640, 100, -3, 0, BATTLE_HALF_PI, 40, 40},
      {155, 300, 480, 0, -3, kPi, 40, 40},
      {156, 0, 100, 4, 0, kThreeHalfPi, 30, 52},
      {156, 300, 0, 0, 4, 0.0f, 52, 30},
      {157, 640, 200, -4, 0, BATTLE_HALF_PI, 30, 90},
      {157, 300, 490, 0, -4, kPi, 90, 30},
      {157, -50, 240, 4, 0, kThreeHalfPi, 30, 90},
      {158, 300, 0, 0, 1, 0.0f, 60, 60},
      {158, 0, 200, 1, 0, kThreeHalfPi, 60, 60},
      {170, 0, 240, 1, 0, kThreeHalfPi, 64, 40},
      {170, 700, 240, -1, 0, BATTLE_HALF_PI, 64, 40},
      {170, 300, -20, 0, 1, 0.0f, 40, 64},
      {170, 300, 480, 0, -1, kPi, 40, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.x << ", " << c.y);
    SetUp();
    const int slot = Spawn(c.type, c.x, c.y);
    EXPECT_EQ(g_EnemyX[slot], c.x);
    EXPECT_EQ(g_EnemyY[slot], c.y);
    EXPECT_EQ(g_EnemyVx[slot], c.vx);
    EXPECT_EQ(g_EnemyVy[slot], c.vy);
    EXPECT_EQ(g_EnemyAngle[slot], c.angle);
    EXPECT_EQ(g_EnemyHitWidth[slot], c.width);
    EXPECT_EQ(g_EnemyHitHeight[slot], c.height);
  }

  // The diver keeps its edge as quarter turns; the helicopter heads away from its edge.
  struct Side {
    int x, y, quarters;
    float heading;
  } sides[] = {{-10, 240, 3, 0.0f}, {0, 0, 3, 0.0f},     {700, 240, 1, kPi},
               {300, 10, 2, kThreeHalfPi}, {300, 0, 0, BATTLE_HALF_PI}};
  for (const Side& s : sides) {
    SetUp();
    EXPECT_EQ(g_EnemyParamA[Spawn(159, s.x, s.y)], s.quarters) << s.x << ", " << s.y;
    SetUp();
    EXPECT_EQ(g_EnemyAngle[Spawn(160, s.x, s.y)], s.heading) << s.x << ", " << s.y;
  }
  // The helicopter's spawn leaves vx and vy as the slot's last occupant left them.
  SetUp();
  g_EnemyVx[0] = -321;
  g_EnemyVy[0] = 654;
  const int heli = Spawn(160, 700, 240);
  ASSERT_EQ(heli, 0);
  EXPECT_EQ(g_EnemyVx[heli], -321);
  EXPECT_EQ(g_EnemyVy[heli], 654);
}

TEST_F(Enemies149To170, EachTypeDrawsItsOwnSpriteAtItsPointTurnedAsItSays) {
  using namespace sprite_probe;
  const int strip = LoadStripImage();
  ASSERT_GE(strip, 0);
  ProbeSprites probe;
  struct Case {
    int type, sprite, spawnX, spawnY;
    int dx, dy;   // the drawn centre from x, y
    double angle; // the drawing angle
  } cases[] = {
      {149, 147, 500, 240, 8, -4, 0.0},
      {150, 148, 300, 400, 0, 0, 0.0},
      {151, 149, 300, 400, 5, 7, 0.0},
      {152, 150, 0, 200, 0, 0, kThreeHalfPi},
      {152, 150, 640, 200, 0, 0, BATTLE_HALF_PI},
      {152, 150, 300, 0, 0, 0, 0.0},
      {152, 150, 300, 480, 0, 0, kPi},
      // The gunboat faces the middle of the field.
      {153, 151, 0, 100, 0, 0, 0.0},
      {153, 151, 0, 300, 0, 0, kPi},
      {153, 151, 200, 0, 0, 0, kThreeHalfPi},
      {153, 151, 400, 480, 0, 0, BATTLE_HALF_PI},
      // The missile faces along its line.
      {154, 152, 0, 200, 0, 0, kThreeHalfPi},
      {154, 152, 640, 200, 0, 0, BATTLE_HALF_PI},
      {154, 152, 300, 0, 0, 0, 0.0},
      {154, 152, 300, 480, 0, 0, kPi},
      {155, 153, 0, 200, 0, 0, kThreeHalfPi},
      {156, 154, 300, 0, 0, 0, 0.0},
      {157, 155, 640, 200, 0, 0, BATTLE_HALF_PI},
      {157, 155, 300, 490, 0, 0, kPi},
      {158, 156, 0, 240, 0, 0, kThreeHalfPi},
      // The diver faces away from its edge, whatever its heading.
      {159, 157, 600, 240, 0, 0, kPi},
      {159, 157, 0, 100, 0, 0, kThreeHalfPi},
      // The helicopter is drawn a half turn from its heading.
      {160, 158, 640, 240, 0, 0, double(kPi) + double(kPi)},
      {160, 158, 0, 240, 0, 0, kPi},
      {160, 158, 300, 0, 0, 0, double(BATTLE_HALF_PI) + double(kPi)},
      {161, 159, 600, 300, 0, 0, 0.0},
      {162, 160, 600, 240, 0, 0, 0.0},
      {163, 161, 300, 240, 0, 0, 0.0},
      {164, 162, 640, 240, 0, 0, 0.0},
      {165, 163, 600, 240, 0, 0, 0.0},
      {166, 164, 600, 240, 0, 0, 0.0},
      {167, 165, 100, 300, 0, 0, 0.0},
      {168, 166, 300, 400, 0, 0, 0.0},
      {169, 167, 400, 240, 0, 0, 0.0},
      // The wall is drawn a quarter turn back from its facing.
      {170, 168, 640, 240, 0, 0, 0.0},
      {170, 168, 300, 0, 0, 0, -double(BATTLE_HALF_PI)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.spawnX << ", "
                                    << c.spawnY);
    SetUp();
    probe.Only(c.sprite, strip); // any other sprite index draws nothing
    const int slot = Spawn(c.type, c.spawnX, c.spawnY);
    Frames(4); // well inside the screen
    ClearDrawTarget();
    Frames(1);
    const Pixel green = FindOnly(kGreen), red = FindOnly(kRed);
    ASSERT_GE(green.x, 0);
    ASSERT_GE(red.x, 0);
    // The same probe drawn where and as the type says.
    ClearDrawTarget();
    DrawImageRotated(g_EnemyX[slot] + c.dx, g_EnemyY[slot] + c.dy, 1.0, c.angle, strip, 1, 0);
    const Pixel wantGreen = FindOnly(kGreen), wantRed = FindOnly(kRed);
    EXPECT_EQ(green.x, wantGreen.x);
    EXPECT_EQ(green.y, wantGreen.y);
    EXPECT_EQ(red.x, wantRed.x);
    EXPECT_EQ(red.y, wantRed.y);
  }
}

TEST_F(Enemies149To170, VolleysLeaveAtTheirHeadingsWithTheirPowerAndSize) {
  struct Case {
    int type, spawnX, spawnY, frames;
    int bulletType, count;
    float first;
    double step; // added in double from one bullet to the next
    int power, size;
    const int* param = nullptr; // a bullet field that rises from bullet to bullet
    int paramFirst = 0, paramStep = 0;
  } cases[] = {
      // The crabs' fan upward and their rising line straight up.
      {150, 300, 400, 1, 3, 5, 4.5378118f, 0.08726369, 15, 10},
      {151, 300, 400, 1, 10, 5, kThreeHalfPi, 0.0, 15, 20, g_BulletParamE, 5, 5},
      // The launcher from the left sends its homing shot to its side: down.
      {155, 0, 200, 10, 2, 1, float(double(kThreeHalfPi) + double(kPi)), 0.0, 10, 20},
      // The raider from the top fires its arcs down into the field.
      {156, 300, 0, 36, 16, 5, float(0.0 + double(BATTLE_HALF_PI)), 0.0, 10, 20, g_BulletParamD, -20, 10},
      // The riser at y 110 on age 10 fires at the ship.
      {168, 300, 150, 10, 46, 1, AimAt(300, 110, 120, 240), 0.0, 10, 20},
      // The bouncer's homing bullet starts leftward.
      {169, 400, 240, 25, 50, 1, kPi, 0.0, 10, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    SetUp();
    Spawn(c.type, c.spawnX, c.spawnY);
    Frames(c.frames - 1);
    EXPECT_EQ(BulletsInUse(), 0);
    Frames(1);
    ASSERT_EQ(BulletsOfType(c.bulletType), c.count);
    const std::vector<float> a = AnglesOf(c.bulletType);
    float want = c.first;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(a[i], want) << i;
      EXPECT_EQ(g_BulletPower[i], c.power) << i;
      EXPECT_EQ(g_BulletHitWidth[i], c.size) << i;
      if (c.param != nullptr) {
        EXPECT_EQ(c.param[i], c.paramFirst + i * c.paramStep) << i;
      }
      want = float(double(want) + c.step);
    }
  }
}

TEST_F(Enemies149To170, DragonCannotBeHitUntilItsRecoilAndReleasesItsRingFromThere) {
  const int slot = Spawn(149, 700, 240);
  for (int n = 1; n <= 70; ++n) {
    Frames(1);
    ASSERT_FALSE(collision_probe::ShotHits(slot)) << "update " << n;
  }
  EXPECT_EQ(g_EnemyX[slot], 70);
  EXPECT_EQ(BulletsInUse(), 0);
  Frames(1);
  ASSERT_EQ(BulletsOfType(2), 6);
  const std::vector<float> angles = AnglesOf(2);
  float want = kThreeHalfPi;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(g_BulletX[i], 70) << i; // where the dive ended, before the recoil
    EXPECT_EQ(g_BulletY[i], 240) << i;
    EXPECT_EQ(g_BulletParamA[i], 6) << i;
    EXPECT_EQ(g_BulletParamD[i], 50) << i;
    EXPECT_EQ(angles[i], want) << i;
    want = float(double(want) + 0.62831855f);
  }
  EXPECT_EQ(g_EnemyHitWidth[slot], 42);
  EXPECT_EQ(g_EnemyHitHeight[slot], 54);
  EXPECT_TRUE(collision_probe::ShotHits(slot));
  // Recoil 3, 3, 2, 2, 2, 2, 1, ... then never faster left than 1 px per frame.
  Frames(30);
  const int x = g_EnemyX[slot];
  Frames(20);
  EXPECT_EQ(g_EnemyX[slot], x - 20);
}

TEST_F(Enemies149To170, CrabsHopOutAtTheTopAsAnEscape) {
  for (int type : {150, 151}) {
    SetUp();
    g_Combo = 3;
    g_ComboTotal = 9;
    const int slot = Spawn(type, 300, 300);
    Frames(30);
    EXPECT_EQ(g_EnemyY[slot], 245) << type;
    // 55 px a hop: from 245 it passes y -20 on the sixth hop.
    const int frames = FramesUntilGone(slot, 400);
    EXPECT_LT(frames, 200) << type;
    EXPECT_EQ(g_EscapedCount, 1) << type;
    EXPECT_EQ(g_Combo, 0) << type;
    EXPECT_EQ(g_ComboTotal, 9) << type;
  }
}

TEST_F(Enemies149To170, TargetPaysNoScoreButItsExpAndTheKill) {
  const int slot = Spawn(152, 320, 480);
  g_Combo = 2;
  g_EnemyHp[slot] = 0;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_BattleScore, 0);
  EXPECT_EQ(g_Exp, 1);
  EXPECT_EQ(g_Combo, 3);
  EXPECT_EQ(g_BattleKills, 1);
  EXPECT_EQ(g_KillCounts[131], 1);
}

TEST_F(Enemies149To170, GunboatFansItsThreeShotsTowardTheMiddle) {
  struct Case {
    int x, y;
    float base;
  } cases[] = {{0, 100, 0.0f},      {0, 239, 0.0f},        {0, 240, kPi},
               {0, 300, kPi},       {200, 0, kThreeHalfPi}, {319, 0, kThreeHalfPi},
               {320, 0, BATTLE_HALF_PI},   {400, 480, BATTLE_HALF_PI}};
  for (const Case& c : cases) {
    SetUp();
    Spawn(153, c.x, c.y);
    Frames(49);
    EXPECT_EQ(BulletsInUse(), 0);
    Frames(1);
    const std::vector<float> a = AnglesOf(3);
    ASSERT_EQ(a.size(), 3u);
    float want = float(double(c.base) + 1.3089553f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(a[i], want) << c.x << ", " << c.y << " shot " << i;
      want = float(double(want) + 0.26179105f);
    }
    Frames(99);
    EXPECT_EQ(BulletsOfType(3), 3);
    Frames(1);
    EXPECT_EQ(BulletsOfType(3), 6) << "again on age 150";
  }
}

TEST_F(Enemies149To170, MissileReachesTenPixelsPerFrameAndKeepsIt) {
  const int slot = Spawn(154, 0, 240);
  Frames(50);
  EXPECT_EQ(g_EnemyParamA[slot], 10);
  for (int i = 0; i < 10; ++i) {
    const int x = g_EnemyX[slot];
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], x + 10);
  }
}

TEST_F(Enemies149To170, LateExitTypesStayOutsideTheFieldUntilAge101) {
  // The plane from (-50, 240) is outside at once; at 4 px per frame it stands at 354 by age 101.
  int slot = Spawn(157, -50, 240);
  Frames(100);
  ASSERT_TRUE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 0);
  Frames(1);
  EXPECT_EQ(g_EnemyAge[slot], 101);
  EXPECT_EQ(g_EnemyX[slot], 354);

  // Held outside, it escapes on the update that makes it 101.
  SetUp();
  slot = Spawn(157, -50, 240);
  g_EnemyVx[slot] = 0;
  Frames(100);
  ASSERT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);

  // A target crossing from the bottom leaves once past y -20: 2 px per frame from 480.
  SetUp();
  slot = Spawn(152, 320, 480);
  EXPECT_EQ(FramesUntilGone(slot, 400), 251);
  EXPECT_EQ(g_EscapedCount, 1);

  // The wall leaves only 60 px beyond the edges.
  SetUp();
  slot = Spawn(170, 0, 240);
  g_EnemyX[slot] = 702;
  g_EnemyVx[slot] = -1;
  g_EnemyAge[slot] = 100;
  Frames(1); // x 700, age 101
  EXPECT_TRUE(EnemySlotInUse(slot));
  g_EnemyX[slot] = 699;
  g_EnemyVx[slot] = 1;
  Frames(1); // x 701
  EXPECT_FALSE(EnemySlotInUse(slot));
}

TEST_F(Enemies149To170, BomberFiresStraightAheadFromItsFirstUpdateEveryTwentyFrames) {
  Spawn(158, 640, 240);
  Frames(1);
  ASSERT_EQ(BulletsOfType(3), 1);
  EXPECT_EQ(g_BulletAngle[0], float(double(BATTLE_HALF_PI) + double(BATTLE_HALF_PI))) << "leftward";
  EXPECT_EQ(g_BulletParamA[0], 639) << "from where it moved to";
  Frames(19);
  EXPECT_EQ(BulletsOfType(3), 1);
  Frames(1);
  EXPECT_EQ(BulletsOfType(3), 2);
}

TEST_F(Enemies149To170, DiverAtTheShipsOwnPositionDivesStraightUp) {
  const int slot = Spawn(159, g_PlayerX, g_PlayerY);
  EXPECT_EQ(g_EnemyAngle[slot], kThreeHalfPi);
  Frames(3);
  EXPECT_EQ(g_EnemyX[slot], g_PlayerX);
  EXPECT_EQ(g_EnemyY[slot], g_PlayerY - 10);
}

TEST_F(Enemies149To170, HelicopterTurnsAboutFiringFiveAndLeavesTheWayItCame) {
  const int slot = Spawn(160, 640, 240);
  Frames(50);
  EXPECT_EQ(BulletsInUse(), 0);
  Frames(5);
  const std::vector<float> a = AnglesOf(3);
  ASSERT_EQ(a.size(), 5u);
  float heading = kPi;
  for (int i = 0; i < 5; ++i) {
    heading = float(double(heading) + 0.6282985f);
    EXPECT_EQ(a[i], float(2.0 * heading)) << i;
    if (i > 0) {
      EXPECT_NEAR(a[i] - a[i - 1], 72 * kUnit, 1e-5) << i;
    }
  }
  Frames(5);
  EXPECT_EQ(BulletsOfType(3), 5) << "no more";
  EXPECT_NEAR(g_EnemyAngle[slot], 2 * kPi, 1e-3) << "turned about";
  FramesUntilGone(slot, 200);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
  EXPECT_GT(g_EnemyX[slot], 660) << "back out on the right";
}

TEST_F(Enemies149To170, BarrelFiresAtMostOnceOnItsFirstUpdate) {
  int fired = 0, quiet = 0;
  for (int seed = 1; seed <= 12; ++seed) {
    SetUp();
    SeedRandom(seed);
    const int chance = RandomUpTo(1);
    const int spread = RandomUpTo(90);
    SeedRandom(seed);
    g_SpawnAngle = 1.0f;
    const int slot = Spawn(161, 600, 300);
    EXPECT_EQ(g_EnemyVx[slot], 2) << "trunc(5 cos 1)";
    EXPECT_EQ(g_EnemyVy[slot], 4) << "trunc(5 sin 1)";
    Frames(1);
    EXPECT_EQ(BulletsOfType(48), chance == 0 ? 1 : 0) << seed;
    if (chance == 0) {
      ++fired;
      EXPECT_EQ(g_BulletAngle[0], float((spread + 135) * double(DEGREE_UNIT))) << seed;
      EXPECT_EQ(g_BulletParamA[0], 598) << seed;
      EXPECT_EQ(g_BulletParamC[0], 5) << seed;
    } else {
      ++quiet;
    }
    Frames(100);
    EXPECT_LE(BulletsOfType(48), 1) << seed;
  }
  EXPECT_GT(fired, 0);
  EXPECT_GT(quiet, 0);
}

TEST_F(Enemies149To170, HeavyDropsToItsHeightInFiftyFrames) {
  const int slot = Spawn(163, 300, 240);
  EXPECT_EQ(g_EnemyY[slot], 0);
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 0);
  Frames(25);
  EXPECT_EQ(g_EnemyY[slot], 120);
  Frames(24);
  EXPECT_LT(g_EnemyY[slot], 240);
  Frames(1);
  EXPECT_EQ(g_EnemyY[slot], 240);
  Frames(40);
  EXPECT_EQ(g_EnemyY[slot], 240);
  // Its volley lands 30 px ahead of it.
  Frames(11);
  ASSERT_EQ(BulletsOfType(45), 1);
  EXPECT_EQ(g_BulletX[0], g_EnemyX[slot] - 30);
  EXPECT_EQ(g_BulletPower[0], 15);
}

TEST_F(Enemies149To170, RingRaiderStandsAt580FromUpdate10To21AndLeavesOnlyLeft) {
  const int slot = Spawn(164, 640, 240);
  Frames(9);
  EXPECT_EQ(g_EnemyX[slot], 586);
  for (int n = 10; n <= 21; ++n) {
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], 580) << "update " << n;
    EXPECT_EQ(BulletsOfType(49), n < 21 ? 0 : 8) << "update " << n;
  }
  // The ring: a random start, 45 units apart.
  SeedRandom(kSeed);
  const float first = float(RandomUpTo(360) * double(DEGREE_UNIT));
  const std::vector<float> a = AnglesOf(49);
  float want = first;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(a[i], want) << i;
    want = float(double(want) + 0.78537315f);
  }
  Frames(27); // age 48
  EXPECT_EQ(g_EnemyX[slot], 664);
  EXPECT_TRUE(EnemySlotInUse(slot)) << "past 660 on the right is no exit";
  FramesUntilGone(slot, 200);
  EXPECT_LT(g_EnemyX[slot], -20);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies149To170, ZigzagStartsAwayFromItsHalf) {
  struct Case {
    int y, dy;
  } cases[] = {{240, -1}, {239, 1}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(165, 600, c.y);
    Frames(2);
    EXPECT_EQ(g_EnemyX[slot], 599);
    EXPECT_EQ(g_EnemyY[slot], c.y + c.dy);
    Frames(29); // the next leg starts from rest the other way
    const int y = g_EnemyY[slot];
    Frames(1);
    EXPECT_EQ(g_EnemyY[slot], y - c.dy);
  }
}

TEST_F(Enemies149To170, MineLayerLeavesAMineEveryTenthUpdate) {
  const int slot = Spawn(166, 600, 240);
  Frames(9);
  EXPECT_EQ(BulletsOfType(47), 0);
  Frames(1);
  ASSERT_EQ(BulletsOfType(47), 1);
  EXPECT_EQ(g_BulletX[0], g_EnemyX[slot]);
  EXPECT_EQ(g_BulletPower[0], 25);
  Frames(9);
  EXPECT_EQ(BulletsOfType(47), 1);
  Frames(1);
  EXPECT_EQ(BulletsOfType(47), 2) << "on age 120";
}

TEST_F(Enemies149To170, RiserFiresOnlyAboveY160) {
  const int slot = Spawn(168, 300, 500);
  while (g_EnemyY[slot] >= 160) {
    Frames(1);
    ASSERT_EQ(BulletsInUse(), 0) << "at y " << g_EnemyY[slot];
  }
  Frames(20); // ages 90 and 100
  EXPECT_EQ(BulletsOfType(46), 2);
}

TEST_F(Enemies149To170, BouncerEscapesOnlyPastX660) {
  const int slot = Spawn(169, 60, 240);
  Frames(75);
  EXPECT_LT(g_EnemyX[slot], -20);
  EXPECT_TRUE(EnemySlotInUse(slot)) << "off the left edge it stays";
  const int x = g_EnemyX[slot];
  Frames(25); // a last step of 1 on age 75, then standing to age 100
  EXPECT_EQ(g_EnemyX[slot], x - 1);
  const int frames = FramesUntilGone(slot, 1000);
  EXPECT_LT(frames, 1000);
  EXPECT_GT(g_EnemyX[slot], 660);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies149To170, WallLetsShotsThroughOnlyInTheMedley) {
  for (int stage : {0, 13, 18, 19}) {
    SetUp();
    g_StageId = stage;
    const int slot = Spawn(170, 640, 240);
    EXPECT_EQ(g_EnemyFlags[slot], stage == 18 ? ENEMY_FLAG_SHOT_IMMUNE : 0) << stage;
    Frames(1);
    EXPECT_EQ(collision_probe::ShotHits(slot), stage != 18) << stage;
    EXPECT_EQ(g_EnemyHp[slot], stage == 18 ? 30000 : 29960) << stage;
  }
}

} // namespace
