// Regular enemies 134 to 148: their table rows and deaths, the circuits of the sled and the
// trolley (hittable only on their last run), the zigzags, hops, dashes and leaps, the gliders'
// fans, the riders' late volleys, the buffaloes' tremble and charge, and the demon's blinks.
#include <gtest/gtest.h>

#include <cmath>

#include "common/screen_utils.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "state/player_state.h"

namespace {

// Converts a heading in units to the float radians the bullets carry. For example, 10 units is
// 0.17452737, which is the monkeys' tilt of about 0.17452738f checked below.
constexpr double kUnit = 0.017452737; // one degree unit

class Enemies134To148 : public EnemyTypeTest {
protected:
  // The base fixture is built with 2024. Every test whose result depends on random draws reseeds
  // with SeedRandom before spawning.
  Enemies134To148() : EnemyTypeTest(2024) {}
};

// One expected record per type. The stats are checked right after the spawn. score is paid before
// the cut, counter indexes the g_KillCounts entry the kill bumps, and style is the sprite of the
// death explosion.
struct Row {
  int type, hp, contact, width, height, flags, score, exp, counter, style;
};
// The rows cover 134 to 147; 148 dies into a crystal and is tested on its own. A width and height
// of 0 (135, 136, 144, 145) means the enemy starts with no hit box.
constexpr Row kRows[] = {
    {134, 100, 20, 26, 30, 0, 20, 2, 50, 1},   {135, 200, 30, 0, 0, 0, 80, 8, 56, 1},
    {136, 200, 30, 0, 0, 0, 80, 8, 55, 1},     {137, 50, 15, 30, 50, 0, 10, 1, 71, 1},
    {138, 30, 15, 50, 30, 0, 30, 3, 45, 8},    {139, 80, 15, 18, 22, 0, 10, 1, 106, 1},
    {140, 70, 20, 52, 30, 0, 60, 6, 18, 1},    {141, 70, 20, 52, 30, 0, 6, 6, 19, 1},
    {142, 250, 20, 40, 46, 1, 150, 10, 20, 3}, {143, 250, 20, 40, 46, 1, 150, 10, 21, 3},
    {144, 150, 20, 0, 0, 1, 200, 20, 57, 3},   {145, 150, 20, 0, 0, 1, 200, 20, 58, 3},
    {146, 600, 30, 70, 44, 0, 180, 18, 35, 3}, {147, 600, 30, 70, 44, 0, 180, 18, 36, 3},
};

TEST_F(Enemies134To148, EachTypeSpawnsAndDiesAsItsTableRowSays) {
  for (const Row& r : kRows) {
    // SetUp runs again for each row, so every type spawns into empty pools, takes slot 0 and
    // starts from zeroed globals.
    SetUp();
    g_SettingSoundEffects = 0; // every sound on: these die silently all the same
    // A cut of 37 pays 63 percent with integer division: for type 134, 63 x 20 / 100 = 12.
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    const int slot = Spawn(r.type, 300, 200);
    ASSERT_EQ(slot, 0) << "type " << r.type;
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(g_EnemyType[slot], r.type);
    EXPECT_EQ(g_EnemyHp[slot], r.hp) << "type " << r.type;
    EXPECT_EQ(g_EnemyContactDamage[slot], r.contact) << "type " << r.type;
    EXPECT_EQ(g_EnemyHitWidth[slot], r.width) << "type " << r.type;
    EXPECT_EQ(g_EnemyHitHeight[slot], r.height) << "type " << r.type;
    EXPECT_EQ(g_EnemyFlags[slot], r.flags) << "type " << r.type;

    // The position is read before death because the explosion must appear where the enemy stood.
    const int x0 = g_EnemyX[slot];
    // HP is set well below zero, and two updates allow for the death being seen at the end of an
    // update.
    g_EnemyHp[slot] = -40;
    Frames(2);
    EXPECT_FALSE(EnemySlotInUse(slot)) << "type " << r.type;
    EXPECT_EQ(g_BattleScore, 63 * r.score / 100) << "type " << r.type;
    EXPECT_EQ(g_Exp, r.exp) << "type " << r.type;
    EXPECT_EQ(g_KillCounts[r.counter], 1) << "type " << r.type;
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Combo, 5);
    EXPECT_EQ(g_LiveEnemyCount, 0) << "type " << r.type;
    // The explosion takes bullet slot 0, so a death shot can only land in slot 1.
    EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
    EXPECT_EQ(g_BulletSprite[0], r.style) << "type " << r.type;
    EXPECT_EQ(g_BulletX[0], x0) << "type " << r.type; // exploded where it stood
    // Only the fire man and the floating face leave a shot behind.
    EXPECT_EQ(BulletSlotInUse(1), r.type == 137 || r.type == 138) << "type " << r.type;
  }
}

TEST_F(Enemies134To148, FireManAndFloatingFaceLeaveARandomShotWhereTheyDie) {
  struct Case {
    int type, spawnDraws, size, color, speed;
  } cases[] = {{137, 1, 8, 1, 20}, {138, 1, 15, 4, 30}};
  for (const Case& c : cases) {
    SetUp();
    // The draws the spawn consumes are replayed here (a phase for 137, one draw up to 80 for 138).
    // The next draw is the heading of the death shot.
    SeedRandom(91);
    for (int i = 0; i < c.spawnDraws; ++i) RandomUpTo(c.type == 137 ? 1 : 80);
    const int heading = RandomUpTo(360);
    // The pools are reset and reseeded, so the real spawn and death see the same sequence that was
    // just replayed.
    SetUp();
    SeedRandom(91);
    const int slot = Spawn(c.type, 333, 222);
    g_EnemyHp[slot] = 0;
    Frames(1);
    ASSERT_TRUE(BulletSlotInUse(1)) << c.type;
    EXPECT_EQ(g_BulletType[1], 3) << c.type;
    EXPECT_EQ(g_BulletPower[1], 10) << c.type;
    EXPECT_EQ(g_BulletHitWidth[1], c.size) << c.type;
    EXPECT_EQ(g_BulletCode[1], 40) << c.type;
    EXPECT_EQ(g_BulletColor[1], c.color) << c.type;
    EXPECT_EQ(g_BulletSprite[1], 4) << c.type;
    EXPECT_EQ(g_BulletParamC[1], c.speed) << c.type;
    EXPECT_EQ(g_BulletParamA[1], 333) << c.type;
    // The expected angle is the drawn heading in units, times kUnit, rounded to float.
    EXPECT_FLOAT_EQ(g_BulletAngle[1], float(heading * kUnit)) << c.type;
  }

  // An escape at the bottom leaves nothing.
  SetUp();
  const int face = Spawn(138, 300, 495);
  g_EnemyAge[face] = 0;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(face));
  EXPECT_EQ(g_EscapedCount, 1);
  // An escape is not a death, so no type-3 shot appears.
  EXPECT_EQ(BulletsOfType(3), 0);
}

TEST_F(Enemies134To148, ParachuteGoblinSwaysAboutItsLineAndEscapesBelow) {
  const int slot = Spawn(134, 300, 100);
  // Sway steps trunc(3 sin(10 units x age)): 0, 0, 1, 1, 1, 2, 2, 2, 2 over the first nine.
  Frames(9);
  // The listed sway steps add up to 11, so x = 311, while y falls 1 px per frame.
  EXPECT_EQ(g_EnemyX[slot], 311);
  EXPECT_EQ(g_EnemyY[slot], 109);
  Frames(27); // one whole 36-frame sway: back on its line
  EXPECT_EQ(g_EnemyX[slot], 300);
  EXPECT_EQ(g_EnemyY[slot], 136);
  // From y 136 at 1 px per frame, y 501 is 365 updates away.
  EXPECT_EQ(FramesUntilGone(slot, 500), 365); // y = 501
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies134To148, SledGoblinCirclesClockwiseAndOpensItsBoxOnlyAtItsColumn) {
  const int slot = Spawn(135, 320, 300);
  // The spawn moves it to the left edge at its height and keeps the requested x, 320, in ParamC as
  // the column where it opens.
  EXPECT_EQ(g_EnemyX[slot], 0);
  EXPECT_EQ(g_EnemyY[slot], 300);
  EXPECT_EQ(g_EnemyVx[slot], 3);
  EXPECT_EQ(g_EnemyParamC[slot], 320);
  // Run 0 is already counted because the slot starts in it. The loop is capped at 1000 frames so a
  // broken circuit fails instead of hanging.
  int seen[4] = {1, 0, 0, 0};
  bool downRightEdge = false;
  int frames = 0;
  while (g_EnemyParamA[slot] < 3 && frames < 1000) {
    Frames(1);
    ++frames;
    const int run = g_EnemyParamA[slot];
    seen[run] = 1;
    if (run < 3) {
      // During runs 0 to 2 its box stays 0 x 0, so nothing can hit it.
      ASSERT_EQ(g_EnemyHitWidth[slot], 0) << "frame " << frames;
      ASSERT_EQ(g_EnemyHitHeight[slot], 0) << "frame " << frames;
    }
    // The top of the circuit runs at 10 px per frame along y 20. The right edge is x 620, going
    // down, facing a quarter turn.
    if (run == 1 && g_EnemyVx[slot] == 10) {
      EXPECT_EQ(g_EnemyY[slot], 20);
    }
    if (run == 1 && g_EnemyX[slot] == 620) {
      downRightEdge = true;
      EXPECT_EQ(g_EnemyVy[slot], 10);
      EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 1.5707964f);
    }
    // The bottom runs left along y 460, facing a half turn.
    if (run == 2 && g_EnemyVx[slot] == -10) {
      EXPECT_EQ(g_EnemyY[slot], 460);
      EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 3.1415927f);
    }
  }
  ASSERT_EQ(g_EnemyParamA[slot], 3);
  EXPECT_TRUE(seen[1] && seen[2] && downRightEdge);
  // On the last run it stops at its column on the bottom line, faces three quarters of a turn,
  // moves at vy 3 and gets its 40 x 60 box.
  EXPECT_EQ(g_EnemyX[slot], 320);
  EXPECT_EQ(g_EnemyY[slot], 460);
  EXPECT_EQ(g_EnemyVx[slot], 0);
  EXPECT_EQ(g_EnemyVy[slot], 3);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 4.712389f);
  EXPECT_EQ(g_EnemyHitWidth[slot], 40);
  EXPECT_EQ(g_EnemyHitHeight[slot], 60);
  // It sinks a little, then the growing pull carries it out at the top.
  Frames(1);
  EXPECT_GT(g_EnemyY[slot], 460);
  FramesUntilGone(slot, 1000);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_LT(g_EnemyY[slot], -60);
  // It leaves straight up its column, past y -60.
  EXPECT_EQ(g_EnemyX[slot], 320);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies134To148, TrolleyGoblinRunsTheTopAtSixAndDropsOutBelowItsColumn) {
  const int slot = Spawn(136, 400, 100);
  // The trolley enters from the right edge at 3 px per frame.
  EXPECT_EQ(g_EnemyX[slot], 640);
  EXPECT_EQ(g_EnemyVx[slot], -3);
  int frames = 0;
  while (g_EnemyParamA[slot] < 2 && frames < 1000) {
    Frames(1);
    ++frames;
    ASSERT_EQ(g_EnemyHitWidth[slot], 0) << "frame " << frames;
  }
  ASSERT_EQ(g_EnemyParamA[slot], 2);
  EXPECT_EQ(g_EnemyX[slot], 20); // came up the left edge
  EXPECT_EQ(g_EnemyY[slot], 20);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 3.1415927f);
  Frames(1);
  // On run 2 the top is crossed at 6 px per frame: 20 + 6 = 26, still with no box.
  EXPECT_EQ(g_EnemyX[slot], 26);
  EXPECT_EQ(g_EnemyHitWidth[slot], 0);
  while (g_EnemyParamA[slot] < 3 && frames < 1000) {
    Frames(1);
    ++frames;
  }
  // Run 3 begins at the spawn column with an upward hop of vy -3. It falls out past y 540.
  EXPECT_EQ(g_EnemyX[slot], 400);
  EXPECT_EQ(g_EnemyVy[slot], -3);
  EXPECT_EQ(g_EnemyHitWidth[slot], 40);
  EXPECT_EQ(g_EnemyHitHeight[slot], 60);
  Frames(1);
  EXPECT_LT(g_EnemyY[slot], 20); // the hop
  FramesUntilGone(slot, 1000);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_GT(g_EnemyY[slot], 540);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies134To148, FireManZigzagsFromTheDrawnPhase) {
  struct Case {
    int drawn, dy;
  } cases[] = {{0, -10}, {1, 10}}; // phase 20 starts on the descending half
  for (const Case& c : cases) {
    // Searches for the first seed whose one-in-two draw equals the wanted phase. The spawn then
    // sets the age to 0 or 20.
    int seed = 1;
    for (;; ++seed) {
      SeedRandom(seed);
      if (RandomUpTo(1) == c.drawn) break;
    }
    SetUp();
    SeedRandom(seed);
    const int slot = Spawn(137, 400, 240);
    EXPECT_EQ(g_EnemyAge[slot], 20 * c.drawn);
    Frames(10);
    // The zigzag moves 5 px left per frame. For drawn 0, y = 240 - 100 = 140, and for drawn 1, y =
    // 340.
    EXPECT_EQ(g_EnemyX[slot], 350) << c.drawn;
    EXPECT_EQ(g_EnemyY[slot], 240 + 10 * c.dy) << c.drawn;
    Frames(10); // the still quarter
    EXPECT_EQ(g_EnemyX[slot], 350) << c.drawn;
    Frames(10); // the other half brings it back to its height
    EXPECT_EQ(g_EnemyX[slot], 300) << c.drawn;
    EXPECT_EQ(g_EnemyY[slot], 240) << c.drawn;
  }
}

TEST_F(Enemies134To148, FloatingFaceStepsDownSwayingLeftThenRight) {
  const int slot = Spawn(138, 300, 100);
  g_EnemyAge[slot] = 0;
  Frames(10);
  // Ten frames of 10 px left and 8 px down take it from (300, 100) to (200, 180).
  EXPECT_EQ(g_EnemyX[slot], 200);
  EXPECT_EQ(g_EnemyY[slot], 180);
  Frames(30); // ages 10..39 hold still
  EXPECT_EQ(g_EnemyY[slot], 180);
  Frames(10); // ages 40..49 sway right
  EXPECT_EQ(g_EnemyX[slot], 300);
  // The right sway moves 10 px right and 8 px down per frame: (300, 260).
  EXPECT_EQ(g_EnemyY[slot], 260);
}

TEST_F(Enemies134To148, MouseHopsBackToItsHeightAndGains80PerCycle) {
  const int slot = Spawn(139, 100, 300);
  EXPECT_EQ(g_EnemyVy[slot], -5);
  Frames(10);
  EXPECT_LT(g_EnemyY[slot], 300);
  Frames(10);
  // The hop moves 5 px right per frame and returns to y 300 after 20 frames: +100.
  EXPECT_EQ(g_EnemyX[slot], 200);
  EXPECT_EQ(g_EnemyY[slot], 300);
  Frames(20);
  // The next 20 frames drift back 20 px. That gives a net of 80 per 40-frame cycle, after which
  // the hop restarts at vy -5.
  EXPECT_EQ(g_EnemyX[slot], 180);
  EXPECT_EQ(g_EnemyY[slot], 300);
  EXPECT_EQ(g_EnemyVy[slot], -5);
  // Placed at x 656 with its age reset, it leaves on the next update as an escape.
  g_EnemyX[slot] = 656;
  g_EnemyAge[slot] = 0;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies134To148, RightMonkeyDashesFiresLeftOnceAndEscapesOnlyPast660) {
  const int slot = Spawn(140, 640, 240);
  Frames(10);
  // The monkey dashes 12 px left per frame: 640 - 120 = 520.
  EXPECT_EQ(g_EnemyX[slot], 520);
  EXPECT_EQ(BulletsOfType(3), 0);
  Frames(1); // age 10
  ASSERT_EQ(BulletsOfType(3), 1);
  EXPECT_EQ(g_BulletPower[0], 10);
  EXPECT_EQ(g_BulletHitWidth[0], 15);
  EXPECT_EQ(g_BulletColor[0], 2);
  EXPECT_EQ(g_BulletParamC[0], 50);
  // The shot starts from 521, where the update left the monkey. From then on it drifts right 1 px
  // per frame while leaping (vy -4, tilted 10 units).
  EXPECT_EQ(g_BulletParamA[0], 521);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 3.1415927f);
  EXPECT_EQ(g_EnemyY[slot], 235);
  EXPECT_EQ(g_EnemyVy[slot], -4);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], 0.17452738f);
  Frames(139);
  EXPECT_EQ(BulletsOfType(3), 1);
  // 521 + 139 = 660 is not yet an exit, even far below the screen; 661 is the exit.
  EXPECT_EQ(g_EnemyX[slot], 660);
  EXPECT_GT(g_EnemyY[slot], 500); // long out of view, still in its slot
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EnemyX[slot], 661);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies134To148, LeftMonkeyLeapsInFromBeyondTheEdgeFiresRightAndEscapesLeft) {
  const int slot = Spawn(141, -100, 240);
  EXPECT_EQ(g_EnemyVy[slot], -5);
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot)) << "beyond -20 but younger than 31";
  Frames(9);
  // The monkey leaps in at 12 px per frame: -100 + 120 = 20.
  EXPECT_EQ(g_EnemyX[slot], 20);
  EXPECT_EQ(BulletsOfType(3), 0);
  Frames(1);
  ASSERT_EQ(BulletsOfType(3), 1);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 0.0f);
  EXPECT_EQ(g_BulletParamC[0], 50);
  EXPECT_EQ(g_BulletColor[0], 2);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], -0.17452738f);
  EXPECT_EQ(g_EnemyX[slot], 19);
  // It drifts left 1 px per frame after firing from 19. Reaching -21 takes 40 updates.
  EXPECT_EQ(FramesUntilGone(slot, 500), 40); // x = -21
  EXPECT_EQ(g_EnemyX[slot], -21);
  EXPECT_EQ(g_EscapedCount, 1);

  // With a cut of 50 its kill pays 3.
  SetUp();
  // A score of 6 at a cut of 50 pays 6 x 50 / 100 = 3.
  g_ScoreCutPercent = 50;
  const int k = Spawn(141, 100, 240);
  g_EnemyHp[k] = 0;
  Frames(1);
  EXPECT_EQ(g_BattleScore, 3);
}

TEST_F(Enemies134To148, GlidersPauseFanSevenShotsAtTheShipAndLeaveTheWayTheyCame) {
  struct Case {
    int type, x0, entered, speed, firstOut;
  } cases[] = {{142, 700, 600, 40, 597}, {143, -60, 40, 50, 43}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(c.type, c.x0, 100);
    Frames(20);
    // Both gliders enter at 5 px per frame: 700 to 600, and -60 to 40.
    EXPECT_EQ(g_EnemyX[slot], c.entered) << c.type;
    Frames(81); // to age 100: still
    EXPECT_EQ(g_EnemyX[slot], c.entered) << c.type;
    EXPECT_EQ(BulletsOfType(3), 0) << c.type;
    Frames(1); // age 101
    // On age 101 each glider fires and starts back out 3 px per frame the way it came.
    EXPECT_EQ(g_EnemyX[slot], c.firstOut) << c.type;
    ASSERT_EQ(BulletsOfType(3), 7) << c.type;
    // The fan is aimed from the position after that first step out, at the ship.
    const float aim = AimAt(c.firstOut, 100, g_PlayerX, g_PlayerY);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(g_BulletPower[i], 15);
      EXPECT_EQ(g_BulletHitWidth[i], 15);
      EXPECT_EQ(g_BulletColor[i], 0);
      EXPECT_EQ(g_BulletParamC[i], c.speed) << c.type;
      // Shot i is offset by (i - 3) x 10 units, so shot 3 is on the aim and shots 0 and 6 are 30
      // units to either side.
      EXPECT_NEAR(g_BulletAngle[i], aim + (i - 3) * 10 * kUnit, 2e-6) << c.type << " shot " << i;
    }
    const int frames = FramesUntilGone(slot, 1000);
    EXPECT_LT(frames, 1000) << c.type;
    EXPECT_EQ(g_EscapedCount, 1) << c.type;
    EXPECT_EQ(BulletsOfType(3), 7) << c.type;
  }
}

TEST_F(Enemies134To148, GoblinRidersAreUntouchableUntilTheySlowAndFireAtAge120) {
  for (int type : {144, 145}) {
    SetUp();
    const int slot = Spawn(type, 700, 200); // beyond 660 yet riding in: not an escape
    Frames(120);
    EXPECT_TRUE(EnemySlotInUse(slot));
    EXPECT_EQ(g_EnemyHitWidth[slot], 0) << type;
    EXPECT_EQ(g_EnemyHitHeight[slot], 0) << type;
    // The riders move 4 px left per frame with no box: 120 updates take them 480 px.
    EXPECT_EQ(g_EnemyX[slot], 700 - 480) << type;
    EXPECT_EQ(BulletsOfType(5), 0);
    Frames(1); // age 120
    // The age-120 update still moves 4 px, then slows to 1 px per frame, takes a 26 x 40 box and
    // fires five type-5 shots.
    EXPECT_EQ(g_EnemyX[slot], 216) << type;
    EXPECT_EQ(g_EnemyVx[slot], -1) << type;
    EXPECT_EQ(g_EnemyHitWidth[slot], 26) << type;
    EXPECT_EQ(g_EnemyHitHeight[slot], 40) << type;
    ASSERT_EQ(BulletsOfType(5), 5) << type;
    const float aim = AimAt(216, 200, g_PlayerX, g_PlayerY);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(g_BulletHitWidth[i], 20);
      EXPECT_EQ(g_BulletCode[i], 40);
      EXPECT_EQ(g_BulletColor[i], 0);
      if (type == 144) { // a tight fan, 2 units apart
        EXPECT_EQ(g_BulletPower[i], 20);
        EXPECT_EQ(g_BulletParamE[i], 0);
        EXPECT_EQ(g_BulletParamD[i], 60);
        EXPECT_NEAR(g_BulletAngle[i], aim + (i - 2) * 2 * kUnit, 2e-6) << "shot " << i;
      } else { // one line, each shot later and faster
        EXPECT_EQ(g_BulletPower[i], 10);
        EXPECT_EQ(g_BulletParamE[i], 2 * i);
        EXPECT_EQ(g_BulletParamD[i], 30 + 10 * i);
        EXPECT_FLOAT_EQ(g_BulletAngle[i], aim);
      }
    }
    // At 1 px per frame, from 216 to -21 takes 237 updates.
    EXPECT_EQ(FramesUntilGone(slot, 1000), 237) << type; // x = -21
    EXPECT_EQ(g_EscapedCount, 1);
  }

  // Riding right, the exit is past 660.
  SetUp();
  const int r = Spawn(144, 100, 200);
  // Forced to ride right, the rider goes from 658 to 662, past 660, on one update.
  g_EnemyVx[r] = 4;
  g_EnemyX[r] = 658;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(r));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies134To148, BuffaloWalksUntilHitThenTremblesAndCharges) {
  struct Case {
    int type, x0, walk, charge;
  } cases[] = {{146, 600, -2, -20}, {147, 40, 2, 20}};
  for (const Case& c : cases) {
    // Never hit: it walks the whole way.
    SetUp();
    const int w = Spawn(c.type, c.x0, 240);
    // While walking, ParamA is 1. ParamB is 30 and ParamC is 600.
    EXPECT_EQ(g_EnemyParamA[w], 1);
    EXPECT_EQ(g_EnemyParamB[w], 30);
    EXPECT_EQ(g_EnemyParamC[w], 600);
    Frames(100);
    EXPECT_EQ(g_EnemyX[w], c.x0 + 100 * c.walk) << c.type;
    EXPECT_EQ(g_EnemyY[w], 240);
    // At 2 px per frame, 211 updates cover 422 px: from 400 to -22, or from 240 to 662.
    EXPECT_EQ(FramesUntilGone(w, 1000), 211) << c.type; // 422 px on to x = -22 or 662
    EXPECT_EQ(g_EscapedCount, 1);

    // Hit twice 20 frames apart: 50 frames of tremble, then the charge.
    SetUp();
    SeedRandom(55);
    int dx[51], dy[51];
    // The tremble draws are taken in advance: each frame adds an x offset, then a y offset, each
    // from -3 to 3.
    for (int i = 1; i <= 50; ++i) {
      dx[i] = RandomUpTo(6) - 3; // x before y
      dy[i] = RandomUpTo(6) - 3;
    }
    SeedRandom(55);
    const int b = Spawn(c.type, c.x0, 240);
    g_EnemyHp[b] -= 10;
    Frames(1); // still a walking step; the hit is seen at its end
    // The hit ends the walk (ParamA 0), but the tremble count in ParamB is still 30 after this
    // update.
    EXPECT_EQ(g_EnemyParamA[b], 0);
    EXPECT_EQ(g_EnemyParamB[b], 30);
    int x = c.x0 + c.walk, y = 240;
    for (int i = 1; i <= 50; ++i) {
      // The second hit does not restart the tremble. Every one of the 50 frames follows the
      // pre-drawn sequence, and ParamB reaches 0 at the end.
      if (i == 20) g_EnemyHp[b] -= 10;
      Frames(1);
      x += dx[i];
      y += dy[i];
      ASSERT_EQ(g_EnemyX[b], x) << c.type << " tremble frame " << i;
      ASSERT_EQ(g_EnemyY[b], y) << c.type << " tremble frame " << i;
    }
    EXPECT_EQ(g_EnemyParamB[b], 0);
    g_EnemyHp[b] -= 10; // a hit during the charge changes nothing
    Frames(1);
    // The charge moves 20 px per frame in the walking direction and leaves y alone.
    EXPECT_EQ(g_EnemyX[b], x + c.charge) << c.type;
    EXPECT_EQ(g_EnemyY[b], y);
    EXPECT_EQ(g_EnemyParamB[b], 0);
    // By the first charge step, ParamC has gone from 600 to 570.
    EXPECT_EQ(g_EnemyParamC[b], 570);
    Frames(1);
    EXPECT_EQ(g_EnemyX[b], x + 2 * c.charge) << c.type;
  }
}

TEST_F(Enemies134To148, KingDemonStepsInBlinksBetweenHeightsFiresTrailsAndSwervesAway) {
  SeedRandom(8);
  // The two heights the demon will draw are replayed from seed 8 before the spawn reuses the same
  // sequence.
  const int h20 = RandomUpTo(480);
  const int h40 = RandomUpTo(480);
  SeedRandom(8);
  const int slot = Spawn(148, 600, 100);
  Frames(1);
  ASSERT_EQ(BulletsOfType(5), 1); // age 0
  EXPECT_EQ(g_BulletPower[0], 15);
  EXPECT_EQ(g_BulletHitWidth[0], 20);
  EXPECT_EQ(g_BulletCode[0], 20540);
  EXPECT_EQ(g_BulletColor[0], 4);
  EXPECT_EQ(g_BulletParamD[0], 50);
  EXPECT_EQ(g_BulletParamE[0], 0);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 3.1415927f);
  Frames(19);
  // The demon steps in 4 px per frame for 20 updates: 600 - 80 = 520.
  EXPECT_EQ(g_EnemyX[slot], 520);
  EXPECT_EQ(g_EnemyY[slot], 100);
  Frames(1); // age 20: sets off toward the first drawn height
  // During a blink, Vx holds the starting height and Vy the drawn target, not velocities. y moves
  // from one to the other over 20 updates.
  EXPECT_EQ(g_EnemyVy[slot], h20);
  EXPECT_EQ(g_EnemyVx[slot], 100);
  EXPECT_EQ(g_EnemyY[slot], 100);
  EXPECT_EQ(BulletsOfType(5), 2);
  Frames(7); // age 27: 13 x 100 / 20 + 7 x h / 20, each quotient truncated
  EXPECT_EQ(g_EnemyY[slot], 1300 / 20 + 7 * h20 / 20);
  Frames(12); // age 39
  EXPECT_EQ(g_EnemyY[slot], 100 / 20 + 19 * h20 / 20);
  Frames(1); // age 40: the next blink leaves from there
  // At age 40, the next blink starts from the truncated height reached at age 39, not from the
  // drawn target h20.
  EXPECT_EQ(g_EnemyVx[slot], 100 / 20 + 19 * h20 / 20);
  EXPECT_EQ(g_EnemyVy[slot], h40);
  EXPECT_EQ(g_EnemyX[slot], 520);
  Frames(40); // ages 41..80
  EXPECT_EQ(BulletsOfType(5), 5); // ages 0, 20, 40, 60, 80
  // 520 + 3 = 523. After the drift listed next, 523 + 9 + 8 + 4 = 544, then one step left gives
  // 543.
  EXPECT_EQ(g_EnemyX[slot], 523); // age 80 drifts right by 3
  Frames(12);                     // ages 81..92: right by 3 x 3, 2 x 4, 1 x 4, then 0
  EXPECT_EQ(g_EnemyX[slot], 523 + 3 * 3 + 2 * 4 + 1 * 4);
  Frames(4); // ages 93..96: 0, 0, 0, then left by 1
  EXPECT_EQ(g_EnemyX[slot], 543);
  EXPECT_EQ(BulletsOfType(5), 5);
  EXPECT_LT(FramesUntilGone(slot, 1000), 1000);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies134To148, KingDemonPaysThroughACrystalInItsOwnSlot) {
  g_ScoreCutPercent = 50;
  g_PlayerX = 100;
  const int slot = Spawn(148, 400, 250);
  g_EnemyHp[slot] = 0;
  Frames(1);
  // Its death turns its own slot into a score crystal at the same point with ParamA 500. The slot
  // stays live, so no score is paid directly.
  EXPECT_EQ(g_EnemyType[slot], ITEM_SCORE_CRYSTAL);
  EXPECT_EQ(g_EnemyX[slot], 400);
  EXPECT_EQ(g_EnemyY[slot], 250);
  EXPECT_EQ(g_EnemyParamA[slot], 500);
  EXPECT_EQ(g_BattleScore, 0);
  EXPECT_EQ(g_Exp, 25);
  // The kill still pays its 25 EXP and bumps counter 105, and the explosion uses sprite 3.
  EXPECT_EQ(g_KillCounts[105], 1);
  EXPECT_EQ(g_BattleKills, 1);
  EXPECT_EQ(g_LiveEnemyCount, 1);
  EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
  EXPECT_EQ(g_BulletSprite[0], 3);
}

} // namespace
