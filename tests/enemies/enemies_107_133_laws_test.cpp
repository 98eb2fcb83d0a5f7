// The laws of enemy types 107 to 133 that the tables do not pin down: the deaths of old age and
// what they pay, the bomber's glide and its six shots, the frog's two bounces, the volleys (their
// timing, headings and the bullets' own values), the zombies' 30 lives, the sphinx's crosses,
// the fish's aim at the ship's side, the merman's late escape, the fire spirit's shots that all
// turn together and the ice man's shot when it dies young.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/bullets/bullet_motion.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "state/player_state.h"
#include "common/screen_utils.h"

namespace {

// Every test starts from this seed, so the enemies' random draws repeat run after run; where a
// test must know a draw, it makes that draw itself first and then reseeds with kSeed so the enemy
// draws the same value again.
constexpr int kSeed = 10734;
// Headings are checked as a count of these units times kUnit; for example, the bomber's spin after
// 100 updates at 36 units each is 3600 × kUnit.
constexpr double kUnit = 0.017452737; // one degree unit
// The heading the cases near the bottom edge expect; the cases near the top expect BATTLE_HALF_PI
// instead.
constexpr float kThreeHalfPi = 4.712389f;

// The loops below call SetUp() again at the start of each case to clear the pools and scores
// between cases; every case then relies on that clean state.
class Enemies107To133Laws : public EnemyTypeTest {
protected:
  // The base fixture gets the seed here, and every test's predicted draws are taken against it.
  Enemies107To133Laws() : EnemyTypeTest(kSeed) {}

  // How a bullet looks and hits: its type, power, box side, behaviour code, colour and cell.
  struct Look {
    // size is checked against both the hit width and the hit height, because each bullet here has
    // a square box.
    int type, power, size, code, color, sprite;
  };
  // The ASSERT on the slot ends only this helper, not the calling test, so a missing bullet is
  // reported once and the remaining fields of that slot are not checked.
  static void ExpectLook(int slot, const Look& look) {
    SCOPED_TRACE(testing::Message() << "bullet slot " << slot);
    ASSERT_TRUE(BulletSlotInUse(slot));
    EXPECT_EQ(g_BulletType[slot], look.type);
    EXPECT_EQ(g_BulletPower[slot], look.power);
    EXPECT_EQ(g_BulletHitWidth[slot], look.size);
    EXPECT_EQ(g_BulletHitHeight[slot], look.size);
    EXPECT_EQ(g_BulletCode[slot], look.code);
    EXPECT_EQ(g_BulletColor[slot], look.color);
    EXPECT_EQ(g_BulletSprite[slot], look.sprite);
  }

  // The first seed from 1 on whose first draw of 0..range comes out `value`.
  static int SeedWhoseFirstDrawIs(int range, int value) {
    // Tries seeds 1, 2, 3 and so on and returns the first match; the loop ends only if `value` can
    // come out of a draw over 0..range, as 0 and 1 do when range is 1.
    for (int seed = 1;; ++seed) {
      // The generator is left reseeded with one draw already used; callers that need a fresh start
      // reseed with the returned seed, while the bomber test uses the next draw to predict its
      // first shot.
      SeedRandom(seed);
      if (RandomUpTo(range) == value) return seed;
    }
  }
};

// The score check works out to 63 × 20 / 100 = 12: a 37 percent cut leaves 63 percent of the 20
// points.
TEST_F(Enemies107To133Laws, BirdsBurstOnTheir152ndUpdateAndPayEXPOnlyIfHit) {
  struct Case {
    // hp is the health set just after the spawn: 50 means untouched, which pays no EXP, and 49
    // means hit once, which pays 2; offset is added to the drawn heading.
    int type, spawnX, spawnY, hp, offset, counter, exp;
  } cases[] = {
      {112, 600, 100, 50, 120, 68, 0}, // untouched: no EXP
      {113, 300, 300, 49, -60, 69, 2}, // hit once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    SetUp();
    // This draw over 0..120, made straight after SetUp, is the value the burst will draw once the
    // generator is reseeded.
    const int heading = RandomUpTo(120); // the burst's draw, its only one
    SeedRandom(kSeed);
    g_ScoreCutPercent = 37;
    g_Combo = 2;
    const int slot = Spawn(c.type, c.spawnX, c.spawnY);
    g_EnemyHp[slot] = c.hp;
    // After 151 updates the bird is still there and has not fired; on the 152nd it bursts.
    Frames(151);
    ASSERT_TRUE(EnemySlotInUse(slot));
    EXPECT_EQ(BulletsInUse(), 0);
    // The position is taken before the final update, and the burst shot starts from it.
    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot));
    EXPECT_EQ(g_BattleScore, 63 * 20 / 100);
    EXPECT_EQ(g_Exp, c.exp);
    EXPECT_EQ(g_KillCounts[c.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    // The kill raises the combo from 2 to 3, and the combo total follows it.
    EXPECT_EQ(g_Combo, 3);
    EXPECT_EQ(g_ComboTotal, 3);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_EscapedCount, 0);
    // The explosion takes slot 0, so the burst shot is the first bullet after it, in slot 1.
    EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
    EXPECT_EQ(g_BulletSprite[0], 1);
    ExpectLook(1, {3, 10, 16, 40, 1, 4});
    EXPECT_EQ(g_BulletParamC[1], 30);
    EXPECT_EQ(g_BulletParamA[1], x);
    EXPECT_EQ(g_BulletParamB[1], y);
    // For example, a draw of 30 with offset 120 gives 150 × kUnit; with offset -60 it gives -30 ×
    // kUnit.
    EXPECT_FLOAT_EQ(g_BulletAngle[1], float((heading + c.offset) * kUnit));
    EXPECT_EQ(BulletsInUse(), 2);
  }
}

// Draw 0 puts the bomber at the top edge, y = 0, with Vx 1; draw 1 puts it at the bottom, y = 480,
// with Vx 0. Vy holds the 200 px it glides in.
TEST_F(Enemies107To133Laws, BomberGlidesInFromTheDrawnEdgeAndBlowsUpInItsHundredAndFirstUpdate) {
  struct Case {
    int edge;    // the spawn's draw: 0 the top, 1 the bottom
    int lastY;   // where it stands from update 100 on
    int hp, exp; // its HP before the last update and the EXP that pays
  } cases[] = {{0, 199, 50, 0}, {1, 281, 49, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edge " << c.edge);
    SetUp();
    // Picks a seed whose first draw over 0..1 selects the edge; the draw that follows over 0..360
    // is the first shot's heading, so it is read right here before reseeding.
    const int seed = SeedWhoseFirstDrawIs(1, c.edge);
    const int first = RandomUpTo(360);
    SeedRandom(seed);
    g_ScoreCutPercent = 37;
    // The x of 300 never changes during the glide; only y moves.
    const int slot = Spawn(114, 300, 200);
    EXPECT_EQ(g_EnemyY[slot], 480 * c.edge);
    EXPECT_EQ(g_EnemyVx[slot], 1 - c.edge);
    EXPECT_EQ(g_EnemyVy[slot], 200);
    Frames(1);
    EXPECT_EQ(g_EnemyY[slot], 480 * c.edge); // nothing glided yet
    Frames(99); // update 100: 200 x 5049 / 5050 of the way
    // 200 × 5049 / 5050 truncates to 199, so the bomber ends at y = 199 coming from the top and at
    // 480 − 199 = 281 coming from the bottom.
    EXPECT_EQ(g_EnemyY[slot], c.lastY);
    EXPECT_EQ(g_EnemyX[slot], 300);
    EXPECT_NEAR(g_EnemyAngle[slot], 100 * 36 * kUnit, 1e-4);
    EXPECT_EQ(BulletsInUse(), 0);
    g_EnemyHp[slot] = c.hp;
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot));
    // 63 × 60 / 100 = 37 points after the cut.
    EXPECT_EQ(g_BattleScore, 63 * 60 / 100);
    EXPECT_EQ(g_Exp, c.exp);
    EXPECT_EQ(g_KillCounts[72], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_BulletSprite[0], 4); // the explosion
    EXPECT_EQ(g_BulletY[0], c.lastY);
    // The six shots are spaced 60 units apart from the drawn heading, so a first heading of 10
    // gives 10, 70, 130, 190, 250 and 310 units.
    for (int k = 0; k < 6; ++k) {
      ExpectLook(1 + k, {5, 10, 8, 40, 1, 4});
      EXPECT_EQ(g_BulletParamE[1 + k], 0) << k;  // starting speed
      EXPECT_EQ(g_BulletParamD[1 + k], 15) << k; // added each frame
      EXPECT_EQ(g_BulletParamB[1 + k], c.lastY) << k;
      EXPECT_NEAR(g_BulletAngle[1 + k], (first + 60 * k) * kUnit, 2e-6) << k;
    }
    EXPECT_EQ(BulletsInUse(), 7);
  }
}

// The frog starts with ParamA at 0 and each bounce adds one; both wait loops share one cap of 500
// frames, so a frog that never bounces fails the test instead of hanging it.
TEST_F(Enemies107To133Laws, FrogBouncesTwiceTowardTheShipsSideThenRisesWithoutGravity) {
  const int slot = Spawn(107, 400, 300);
  int frames = 0;
  while (g_EnemyParamA[slot] == 0 && frames < 500) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(g_EnemyParamA[slot], 1);
  EXPECT_EQ(g_EnemyY[slot], 500);
  EXPECT_EQ(g_EnemyVx[slot], -1); // the ship is to its left
  EXPECT_EQ(g_EnemyVy[slot], -12);
  // Moving the ship now shows that the second bounce picks its side afresh instead of keeping the
  // first bounce's Vx.
  g_PlayerX = 600; // now to its right
  while (g_EnemyParamA[slot] == 1 && frames < 500) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(g_EnemyParamA[slot], 2);
  EXPECT_EQ(g_EnemyY[slot], 500);
  EXPECT_EQ(g_EnemyVx[slot], 1);
  // After 43 frames rising 12 px a frame the frog is at 500 − 516 = −16 and still in play; one
  // frame later it is at −28 and has been counted as escaped.
  for (int i = 1; i <= 43; ++i) { // up at 12 px a frame, never pulled back
    Frames(1);
    ASSERT_EQ(g_EnemyY[slot], 500 - 12 * i) << i;
    ASSERT_EQ(g_EnemyParamA[slot], 2);
  }
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1); // y = -28
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

// The tree comes 40 px out from the edge it spawns on (470 to 430, or 10 to 50) and fires at age
// 26; the shots' later y speed points back toward that edge's side of the screen, −3 from the
// bottom and 3 from the top.
TEST_F(Enemies107To133Laws, TreeRisesSowsSevenShotsAtAge25AndSinksBack) {
  struct Case {
    int spawnY, up, turnY; // height 40 px out, and the shots' later y speed
  } cases[] = {{470, 430, -3}, {10, 50, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.spawnY);
    SetUp();
    const int slot = Spawn(108, 300, c.spawnY);
    Frames(25);
    EXPECT_EQ(g_EnemyY[slot], c.up);
    EXPECT_EQ(BulletsInUse(), 0);
    Frames(1);
    ASSERT_EQ(BulletsInUse(), 7);
    for (int k = 0; k < 7; ++k) {
      ExpectLook(k, {12, 15, 20, 40, 0, 4});
      EXPECT_EQ(g_BulletX[k], 300);
      EXPECT_EQ(g_BulletY[k], c.up);
      // Sideways speeds run from 3 down to −3 across the seven shots.
      EXPECT_EQ(g_BulletParamA[k], 3 - k); // spread sideways
      EXPECT_EQ(g_BulletParamB[k], 0);
      EXPECT_EQ(g_BulletParamC[k], 0); // then straight along the edge's normal
      EXPECT_EQ(g_BulletParamD[k], c.turnY);
      EXPECT_EQ(g_BulletParamE[k], 10);
    }
    Frames(15); // still out to age 40
    EXPECT_EQ(g_EnemyY[slot], c.up);
    Frames(1);
    // Once past age 40 the tree sinks a tenth of the way back each frame: 430 + 40 / 10 = 434 from
    // the bottom, and 50 − 40 / 10 = 46 from the top.
    EXPECT_EQ(g_EnemyY[slot], c.up + (c.spawnY - c.up) / 10);
    EXPECT_EQ(BulletsInUse(), 7);
  }
}

// The dash steps shrink by one each update, 10 + 9 + … + 1 = 55 px in all, moving the centaur from
// 300 to 355.
TEST_F(Enemies107To133Laws, CentaurDashes55PixelsAndFansFiveHomingShotsAtAge70) {
  const int slot = Spawn(109, 300, 400);
  Frames(64);
  EXPECT_EQ(g_EnemyX[slot], 300);
  Frames(5); // ages 65 to 69: 10 + 9 + 8 + 7 + 6
  EXPECT_EQ(g_EnemyX[slot], 340);
  EXPECT_EQ(BulletsInUse(), 0);
  Frames(1);
  ASSERT_EQ(BulletsInUse(), 5);
  for (int k = 0; k < 5; ++k) {
    ExpectLook(k, {2, 15, 15, 0, 0, 8});
    EXPECT_EQ(g_BulletX[k], 340); // fired before this frame's dash step
    EXPECT_EQ(g_BulletParamA[k], 10);
    EXPECT_EQ(g_BulletParamC[k], 5);
    EXPECT_EQ(g_BulletParamD[k], 50);
    // The five shots are spaced 8 units apart, since 8 × kUnit = 0.1396219.
    EXPECT_NEAR(g_BulletAngle[k], 2.862349 + k * 0.1396219, 2e-6) << k;
  }
  // The volley is fired before the step of 5 is taken; the steps 4 + 3 + 2 + 1 then finish the
  // dash at 355, and after that x stays put.
  EXPECT_EQ(g_EnemyX[slot], 345);
  Frames(20);
  EXPECT_EQ(g_EnemyX[slot], 355);
  EXPECT_EQ(BulletsInUse(), 5);
}

TEST_F(Enemies107To133Laws, GasFigureFansDownAndMegaGasSwervesOnlyTheWayItFaces) {
  const int gas = Spawn(110, 300, 100);
  Frames(1);
  ASSERT_EQ(BulletsInUse(), 3);
  for (int k = 0; k < 3; ++k) {
    ExpectLook(k, {3, 10, 15, 40, 0, 4});
    EXPECT_EQ(g_BulletParamC[k], 50);
    // The fan starts at 80 units and spreads in steps of 10 units, both times kUnit.
    EXPECT_NEAR(g_BulletAngle[k], 1.396219 + k * 0.17452738, 2e-6) << k;
  }
  EXPECT_EQ(g_EnemyY[gas], 101);

  // Facing left with the ship to its right: it passes the ship's height and falls out.
  SetUp();
  g_PlayerX = 600;
  const int mega = Spawn(111, 400, 100);
  EXPECT_EQ(g_EnemyParamA[mega], 0);
  // It takes 134 frames to leave, going straight down at x = 400 and ending at y = 502.
  EXPECT_EQ(FramesUntilGone(mega, 500), 134);
  EXPECT_EQ(g_EnemyX[mega], 400);
  EXPECT_EQ(g_EnemyY[mega], 502);
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(Enemies107To133Laws, SalamanderFiresOnceAsItPassesTheShipAwayFromItsWall) {
  struct Case {
    int spawnY;
    float heading;
  } cases[] = {{460, kThreeHalfPi}, {20, BATTLE_HALF_PI}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.spawnY);
    SetUp();
    Spawn(116, 300, c.spawnY);
    // The salamander moves 5 px a frame from 300, so it is at 120 after 36 frames and at 115 after
    // 37, which is the x the shots carry in ParamA.
    Frames(36); // x = 120: not yet past
    EXPECT_EQ(BulletsInUse(), 0);
    Frames(1);
    ASSERT_EQ(BulletsInUse(), 3);
    for (int k = 0; k < 3; ++k) {
      ExpectLook(k, {10, 10, 8, 40, 1, 4});
      // The shots start at speeds 0, −7 and −14 and gain 30 each frame, so they set off at
      // different times along one heading.
      EXPECT_EQ(g_BulletParamE[k], -7 * k); // starting backward
      EXPECT_EQ(g_BulletParamD[k], 30);
      EXPECT_FLOAT_EQ(g_BulletAngle[k], c.heading);
      EXPECT_EQ(g_BulletParamA[k], 115);
    }
    Frames(20);
    EXPECT_EQ(BulletsInUse(), 3);
  }
}

// Health of 0 and of −50 both count as a death. Each death but the last gets the zombie up again
// with 1 HP and age 1, takes one of ParamA's lives and pays 63 × 5 / 100 = 3 points, with no EXP,
// no kill and no change to the combo.
TEST_F(Enemies107To133Laws, ZombiesGetUp29TimesAndPayTheirEXPAndKillOnlyWithTheThirtiethLife) {
  struct Case {
    int type, counter;
  } cases[] = {{117, 123}, {118, 124}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    SetUp();
    g_ScoreCutPercent = 37;
    g_Combo = 2;
    const int slot = Spawn(c.type, 300, 200);
    for (int k = 1; k < 30; ++k) {
      g_EnemyHp[slot] = k % 2 == 0 ? 0 : -50;
      Frames(1);
      ASSERT_TRUE(EnemySlotInUse(slot)) << "kill " << k;
      EXPECT_EQ(g_EnemyHp[slot], 1);
      EXPECT_EQ(g_EnemyParamA[slot], 30 - k);
      EXPECT_EQ(g_EnemyAge[slot], 1);
      EXPECT_EQ(g_BattleScore, 3 * k);
    }
    EXPECT_EQ(g_Exp, 0);
    EXPECT_EQ(g_BattleKills, 0);
    EXPECT_EQ(g_KillCounts[c.counter], 0);
    EXPECT_EQ(g_Combo, 2);
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(ExplosionsOfStyle(8), 29);
    EXPECT_EQ(ExplosionsOfStyle(3), 0);
    // The 30th death is a real kill: the score is 30 × 3 = 90 and EXP, kill count and combo are
    // all paid, with one style-3 explosion on top of the 29 style-8 ones.
    g_EnemyHp[slot] = 0;
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot));
    EXPECT_EQ(g_BattleScore, 30 * (63 * 5 / 100));
    EXPECT_EQ(g_Exp, 10);
    EXPECT_EQ(g_KillCounts[c.counter], 1);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_Combo, 3);
    EXPECT_EQ(g_ComboTotal, 3);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(ExplosionsOfStyle(3), 1);
    EXPECT_EQ(ExplosionsOfStyle(8), 29);
  }
}

// Coming back up resets the zombie's age, and it takes a 10 px step at age 0, at age 1 and next at
// age 20, so a revival gives two steps in a row.
TEST_F(Enemies107To133Laws, RevivedZombieStepsTwiceAtOnceAndKeepsWhatItPaidWhenItEscapes) {
  const int slot = Spawn(117, 500, 200);
  Frames(5);
  EXPECT_EQ(g_EnemyX[slot], 480);
  g_EnemyHp[slot] = 0;
  Frames(1); // up again at age 0: a step
  EXPECT_EQ(g_EnemyX[slot], 470);
  Frames(1); // age 1: a step
  EXPECT_EQ(g_EnemyX[slot], 460);
  Frames(18);
  EXPECT_EQ(g_EnemyX[slot], 460);
  Frames(1); // age 20
  EXPECT_EQ(g_EnemyX[slot], 450);

  // Killed 10 times on its way right, it walks out: the 10 lives stay paid, nothing else.
  SetUp();
  g_Combo = 6;
  const int walker = Spawn(117, 100, 200);
  for (int k = 0; k < 10; ++k) {
    g_EnemyHp[walker] = 0;
    Frames(1);
  }
  EXPECT_EQ(g_EnemyParamA[walker], 20);
  // The cap of 2000 frames keeps the test finite; the walker leaves past x = 680, which resets the
  // combo of 6 to 0 and pays no kill and no EXP.
  EXPECT_LT(FramesUntilGone(walker, 2000), 2000);
  EXPECT_GT(g_EnemyX[walker], 680);
  EXPECT_EQ(g_BattleScore, 50);
  EXPECT_EQ(g_EscapedCount, 1);
  EXPECT_EQ(g_Combo, 0);
  EXPECT_EQ(g_Exp, 0);
  EXPECT_EQ(g_BattleKills, 0);
  EXPECT_EQ(g_KillCounts[123], 0);
}

// The three arrows are spaced 10 units apart, and the volley comes on the 101st update.
TEST_F(Enemies107To133Laws, SkeletonArcherFiresThreeHomingArrowsAtAge100AndHopsBack) {
  const int slot = Spawn(120, 600, 300);
  Frames(100);
  EXPECT_EQ(BulletsInUse(), 0);
  const int y = g_EnemyY[slot];
  Frames(1);
  ASSERT_EQ(BulletsInUse(), 3);
  for (int k = 0; k < 3; ++k) {
    ExpectLook(k, {2, 10, 10, 0, 0, 8});
    EXPECT_EQ(g_BulletParamA[k], 8);
    EXPECT_EQ(g_BulletParamC[k], 5);
    EXPECT_EQ(g_BulletParamD[k], 90);
    EXPECT_NEAR(g_BulletAngle[k], 2.9670653 + k * 0.17452738, 2e-6) << k;
  }
  EXPECT_EQ(g_EnemyVy[slot], -4); // -5, then the pull of age 100
  EXPECT_EQ(g_EnemyY[slot], y - 4);
  EXPECT_EQ(g_EnemyX[slot], 404);
}

// Both draws are run from both spawns; the draw stored in ParamA sets whether the first cross is
// upright (0) or diagonal (1), and later crosses alternate between the two.
TEST_F(Enemies107To133Laws, SphinxFiresCrossesOnItsBeatUprightAndDiagonalInTurn) {
  struct Case {
    int spawnX, spawnY, beat, volleys;
  } cases[] = {{320, 480, 48, 4}, {640, 200, 64, 4}};
  for (int draw = 0; draw <= 1; ++draw) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "from " << c.spawnX << ", " << c.spawnY << ", draw "
                                      << draw);
      SetUp();
      SeedRandom(SeedWhoseFirstDrawIs(1, draw));
      const int slot = Spawn(122, c.spawnX, c.spawnY);
      EXPECT_EQ(g_EnemyParamA[slot], draw);
      int fired = 0;
      while (EnemySlotInUse(slot)) {
        Frames(1);
        const int age = g_EnemyAge[slot];
        // Frames that add no bullet are skipped; any frame that fires must add exactly one cross
        // of 4, at an age that is a multiple of the beat.
        if (BulletsInUse() == fired) continue;
        ASSERT_EQ(BulletsInUse(), fired + 4) << "age " << age;
        EXPECT_EQ(age % c.beat, 0) << "age " << age;
        const int volley = fired / 4;
        const bool diagonal = (draw + volley) % 2 == 1;
        for (int k = 0; k < 4; ++k) {
          const int b = fired + k;
          ExpectLook(b, {11, 10, 20, 0, 0, 4});
          EXPECT_EQ(g_BulletParamD[b], 5);
          EXPECT_EQ(g_BulletNextSpeed[b], 50);
          EXPECT_EQ(g_BulletParamE[b], 50);
          // For example, draw 1 makes volley 0 diagonal, with next headings 450, 1350, 2250 and
          // 3150, and makes volley 1 upright, with 900, 1800, 2700 and 3600.
          EXPECT_EQ(g_BulletNextHeading[b], (diagonal ? 450 : 900) + 900 * k);
          const double start = diagonal ? 0.7853982 : 1.5707964;
          EXPECT_NEAR(g_BulletAngle[b], start + 1.5707964 * (k + 1), 2e-6) << k;
        }
        fired += 4;
      }
      EXPECT_EQ(fired, 4 * c.volleys);
      EXPECT_EQ(g_EscapedCount, 1);
    }
  }
}

// The sea horse swims right at 5 px a frame from x = 40, which puts it at 120 after 16 frames; on
// the 17th it reaches 125, stops, turns upright and reshapes its box from 44 × 18 to 18 × 50.
TEST_F(Enemies107To133Laws, SeaHorseTurnsUprightTowardTheShipsHeightOnceItPassesIt) {
  struct Case {
    int spawnY, vy, heading;
  } cases[] = {{100, 5, 1}, {400, -5, 2}, {240, -5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.spawnY);
    SetUp();
    const int slot = Spawn(124, 40, c.spawnY);
    Frames(16); // x = 120: not yet past the ship
    EXPECT_EQ(g_EnemyVx[slot], 5);
    EXPECT_EQ(g_EnemyHitWidth[slot], 44);
    EXPECT_EQ(g_EnemyHitHeight[slot], 18);
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], 125);
    EXPECT_EQ(g_EnemyVx[slot], 0);
    EXPECT_EQ(g_EnemyVy[slot], c.vy);
    EXPECT_EQ(g_EnemyParamB[slot], c.heading);
    EXPECT_EQ(g_EnemyHitWidth[slot], 18);
    EXPECT_EQ(g_EnemyHitHeight[slot], 50);
    // The ship is then moved to the other side of the sea horse's height, and Vy stays as it was.
    g_PlayerY = 2 * c.spawnY; // the turn is made once
    Frames(1);
    EXPECT_EQ(g_EnemyVy[slot], c.vy);
  }
}

// The red fish fires one shot on its 60th update, downward when spawned at y = 100 and upward when
// spawned at y = 400.
TEST_F(Enemies107To133Laws, FishFireUpOrDownTowardTheShipsSide) {
  struct Case {
    int spawnY;
    float heading;
  } cases[] = {{100, BATTLE_HALF_PI}, {400, kThreeHalfPi}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "red fish at " << c.spawnY);
    SetUp();
    Spawn(125, 600, c.spawnY);
    Frames(59);
    EXPECT_EQ(BulletsInUse(), 0);
    Frames(1);
    ASSERT_EQ(BulletsInUse(), 1);
    ExpectLook(0, {3, 10, 15, 40, 4, 4});
    EXPECT_EQ(g_BulletParamC[0], 50);
    EXPECT_FLOAT_EQ(g_BulletAngle[0], c.heading);
  }

  // A blue fish held in place with its volley age at 80 fires at ages 80 and 240 only.
  struct Fan {
    int spawnY;
    double first;
  } fans[] = {{100, 1.396269}, {400, 4.537862}};
  for (const Fan& f : fans) {
    SCOPED_TRACE(testing::Message() << "blue fish at " << f.spawnY);
    SetUp();
    const int slot = Spawn(126, 300, f.spawnY);
    // Setting ParamA to 80 sets the age of the first volley, and zeroing Vx keeps the fish on
    // screen long enough for the later checks.
    g_EnemyParamA[slot] = 80;
    g_EnemyVx[slot] = 0;
    Frames(79);
    EXPECT_EQ(BulletsInUse(), 0);
    Frames(1);
    ASSERT_EQ(BulletsInUse(), 3);
    for (int k = 0; k < 3; ++k) {
      ExpectLook(k, {3, 10, 15, 40, 4, 4});
      EXPECT_EQ(g_BulletParamC[k], 50);
      EXPECT_NEAR(g_BulletAngle[k], f.first + k * 0.17452738, 2e-6) << k;
    }
    // The second volley comes 160 frames after the first, at age 240, and none follows in the next
    // 300 frames.
    Frames(159);
    EXPECT_EQ(BulletsInUse(), 3);
    Frames(1);
    EXPECT_EQ(BulletsInUse(), 6);
    Frames(300);
    EXPECT_EQ(BulletsInUse(), 6);
  }
}

TEST_F(Enemies107To133Laws, MermanBrakesFansSevenAtAge82AndEscapesOnlyAfterAge100) {
  const int slot = Spawn(127, 300, 200);
  // The merman enters from x = 0 whatever x it was spawned at.
  EXPECT_EQ(g_EnemyX[slot], 0);
  // The nine four-frame sums add up to 189, which is where it stands after 36 frames with Vx down
  // to 1.
  Frames(36); // braked by 1 every 4 frames: 37 + 33 + ... + 5
  EXPECT_EQ(g_EnemyX[slot], 189);
  EXPECT_EQ(g_EnemyVx[slot], 1);
  Frames(45);
  EXPECT_EQ(BulletsInUse(), 0);
  Frames(1); // age 82
  ASSERT_EQ(BulletsInUse(), 7);
  for (int k = 0; k < 7; ++k) {
    ExpectLook(k, {11, 10, 20, 40, 1, 4});
    EXPECT_EQ(g_BulletParamD[k], 10);
    EXPECT_EQ(g_BulletNextSpeed[k], 50);
    EXPECT_EQ(g_BulletNextHeading[k], 0);
    EXPECT_EQ(g_BulletParamE[k], 50);
    // The seven shots fan from π/2 down to −π/2 in steps of π/6.
    EXPECT_NEAR(g_BulletAngle[k], 1.5707964 - k * 0.5235988, 2e-6) << k;
  }
  // The roll goes in steps of 0.08726369, 18 of them by age 82 and 35 by age 99, and then stops.
  EXPECT_NEAR(g_EnemyAngle[slot], -18 * 0.08726369, 1e-5);
  Frames(17); // age 99: the roll is over
  const float rolled = g_EnemyAngle[slot];
  EXPECT_NEAR(rolled, -35 * 0.08726369, 1e-5);
  Frames(1);
  EXPECT_FLOAT_EQ(g_EnemyAngle[slot], rolled);
  EXPECT_EQ(BulletsInUse(), 7);

  // Beyond the left edge before age 100 it stays.
  SetUp();
  const int early = Spawn(127, 300, 200);
  Frames(50);
  g_EnemyX[early] = -40;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(early));
  EXPECT_EQ(g_EscapedCount, 0);
}

// Each shot takes two draws, its speed and then its spread; all 32 are made here first, then the
// seed is reset so the spirit draws the same values.
TEST_F(Enemies107To133Laws, FireSpiritSowsSixteenShotsThatAllTurnAtItsAge100) {
  int speed[16], spread[16];
  for (int i = 0; i < 16; ++i) {
    speed[i] = RandomUpTo(30); // the speed before the heading
    spread[i] = RandomUpTo(180);
  }
  SeedRandom(kSeed);
  const int slot = Spawn(128, 600, 240);
  Frames(100); // 21 steps of 4 px in, the last at age 20
  // 600 − 21 × 4 = 516.
  EXPECT_EQ(g_EnemyX[slot], 516);
  ASSERT_EQ(BulletsInUse(), 16);
  for (int i = 0; i < 16; ++i) {
    ExpectLook(i, {11, 15, 20, 40, 1, 4});
    EXPECT_EQ(g_BulletParamD[i], speed[i] + 5) << i;
    EXPECT_EQ(g_BulletNextSpeed[i], 32);
    EXPECT_NEAR(g_BulletAngle[i], 1.5707964 + spread[i] * kUnit, 2e-6) << i;
    EXPECT_EQ(g_BulletNextHeading[i], 1800);
    // Shot i is fired at age 20 + 5i with a countdown of 80 − 5i, so every shot turns at age 100;
    // for example shot 3 is fired at 35 with 65 left.
    EXPECT_EQ(g_BulletParamE[i], 80 - 5 * i) << i; // fired at age 20 + 5i: turns at 100
  }
  Frames(2); // the hop back from age 101
  EXPECT_EQ(g_EnemyX[slot], 521);
  EXPECT_EQ(BulletsInUse(), 16);
}

// The two squid types differ only in the shot's colour and its target speed; both fire to the
// right from their spawn x of 100.
TEST_F(Enemies107To133Laws, SquidsFireOneEasingShotRightInTheirFirstFrame) {
  struct Case {
    int type, color, speed;
  } cases[] = {{129, 7, 50}, {130, 5, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    SetUp();
    Spawn(c.type, 100, 240);
    Frames(1);
    ASSERT_EQ(BulletsInUse(), 1);
    ExpectLook(0, {10, 10, 20, 40, c.color, 4});
    EXPECT_EQ(g_BulletParamE[0], 0);
    EXPECT_EQ(g_BulletParamD[0], c.speed);
    EXPECT_FLOAT_EQ(g_BulletAngle[0], 0.0f);
    EXPECT_EQ(g_BulletParamA[0], 100);
  }
}

TEST_F(Enemies107To133Laws, HipposFireWithin45UnitsOfTheShip) {
  struct Case {
    int type, spawnX, spawnDraws;
  } cases[] = {{131, 300, 0}, {132, 500, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    SetUp();
    // Type 132 makes one 0..360 draw at spawn before its spread draw, so it is skipped here to
    // keep the prediction lined up.
    for (int i = 0; i < c.spawnDraws; ++i) RandomUpTo(360);
    const int spread = RandomUpTo(90);
    SeedRandom(kSeed);
    const int slot = Spawn(c.type, c.spawnX, 100);
    Frames(1);
    ASSERT_EQ(BulletsInUse(), 1);
    ExpectLook(0, {3, 10, 15, 40, 4, 4});
    EXPECT_EQ(g_BulletParamC[0], 50);
    EXPECT_EQ(g_BulletParamA[0], g_EnemyX[slot]); // fired after the trot step
    const float aim = AimAt(g_EnemyX[slot], 100, g_PlayerX, g_PlayerY);
    // The heading is the aim minus 45 units plus a spread of 0..90 units, so it always falls
    // within 45 units on either side of the ship's direction.
    EXPECT_NEAR(g_BulletAngle[0], aim - 0.7853982 + spread * kUnit, 2e-6);
  }
}

// The weak shot is left only when the ice man dies at age 39; at age 40 only the explosion is
// left.
TEST_F(Enemies107To133Laws, IceManKilledBeforeAge40LeavesAWeakShotStraightUp) {
  for (int age : {39, 40}) {
    SCOPED_TRACE(testing::Message() << "age " << age);
    SetUp();
    const int slot = Spawn(133, 300, 450);
    Frames(age);
    g_EnemyHp[slot] = 0;
    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot));
    EXPECT_EQ(g_BulletSprite[0], 8); // the explosion
    if (age < 40) {
      ASSERT_EQ(BulletsInUse(), 2);
      ExpectLook(1, {3, 3, 10, 0, 0, 4});
      EXPECT_EQ(g_BulletParamC[1], 50);
      EXPECT_EQ(g_BulletParamA[1], x);
      EXPECT_EQ(g_BulletParamB[1], y);
      // 4.7122393 is 270 × kUnit.
      EXPECT_FLOAT_EQ(g_BulletAngle[1], 4.7122393f);
    } else {
      EXPECT_EQ(BulletsInUse(), 1);
    }
  }
}

} // namespace
