// The mid-bosses 63 and 70 and their minions 83 and 84: the 100-update dying sequence (slot
// kept, shot-proof and harmless, 101 explosions, the minions it still sows, the draws it makes,
// the kill paid on its last update), the edges the anglerfish's crabs and bullets come from
// alive and dying, how each mid-boss draws itself, the gunship's piglets-then-shot order, and
// the minions' own laws.
#include <gtest/gtest.h>

#include <cstdlib>

#include "enemies/collision_probe.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "enemies/sprite_probe.h"
#include "platform/kit.h"
#include "state/player_state.h"

namespace {

using collision_probe::ShipLossOnTouch;
using collision_probe::ShotHits;

constexpr int kSeed = 6370;

class MidBosses : public EnemyTypeTest {
protected:
  MidBosses() : EnemyTypeTest(kSeed) {}
  void SetUp() override {
    EnemyTypeTest::SetUp();
    ResetShipField(); // a quiet ship for the collision probes
  }

  static int EnemiesOfType(int type) {
    int n = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) ++n;
    return n;
  }
  // The newest enemies of a type, by slot from the highest.
  static int NewestOfType(int type, int skip = 0) {
    for (int i = ENEMY_SLOT_COUNT - 1; i >= 0; --i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type && skip-- == 0) return i;
    return -1;
  }
};

struct MidBoss {
  int type, x, y;
  int minion, minionsSown; // minions released by the sequence
  int counter;
  int draws; // random draws of the sequence
};
constexpr MidBoss kMidBosses[] = {
    {63, 500, 100, 83, 20, 62, 100 * 3 + 20},
    {70, 500, 240, 84, 20, 60, 100 * 3},
};

TEST_F(MidBosses, AKilledMidBossKeepsItsSlotForAHundredUpdatesAndPaysOnlyOnTheLast) {
  for (const MidBoss& m : kMidBosses) {
    SCOPED_TRACE(testing::Message() << "type " << m.type);
    SetUp();
    PlaceEnemy(0, 106, 0, 0, 0, 0); // it needs no empty field and takes any slot
    const int slot = Spawn(m.type, m.x, m.y);
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(g_BossMaxHp, 0) << "no boss fight";
    Frames(3);
    const int x = g_EnemyX[slot], y = g_EnemyY[slot], age = g_EnemyAge[slot];
    const int live = g_LiveEnemyCount;
    const int minions = EnemiesOfType(m.minion);
    ASSERT_EQ(BulletsInUse(), 0);
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    g_EnemyHp[slot] = 0;
    for (int n = 1; n <= 99; ++n) {
      Frames(1);
      ASSERT_TRUE(EnemySlotInUse(slot)) << "dying update " << n;
    }
    EXPECT_EQ(g_EnemyDeathTimer[slot], 99);
    EXPECT_EQ(g_EnemyFlags[slot], ENEMY_FLAG_HARMLESS | ENEMY_FLAG_SHOT_IMMUNE);
    EXPECT_EQ(g_EnemyHitWidth[slot], 48);
    EXPECT_EQ(g_EnemyHitHeight[slot], 0);
    EXPECT_EQ(g_EnemyX[slot], x) << "the body stays where it was";
    EXPECT_EQ(g_EnemyY[slot], y);
    EXPECT_EQ(g_EnemyAge[slot], age) << "age no longer counts";
    EXPECT_FALSE(ShotHits(slot)) << "shots fly through";
    EXPECT_EQ(ShipLossOnTouch(slot), 0);
    EXPECT_EQ(g_LiveEnemyCount, live + EnemiesOfType(m.minion) - minions);
    EXPECT_EQ(g_BattleKills, 0);
    EXPECT_EQ(g_KillCounts[m.counter], 0);
    EXPECT_EQ(g_BattleScore, 0);
    EXPECT_EQ(g_Exp, 0);
    Frames(1);
    EXPECT_FALSE(EnemySlotInUse(slot));
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_KillCounts[m.counter], 1);
    EXPECT_EQ(g_BattleScore, 63 * 1500 / 100);
    EXPECT_EQ(g_Exp, 150);
    EXPECT_EQ(g_Combo, 5);
    EXPECT_EQ(g_EscapedCount, 0);
    EXPECT_EQ(EnemiesOfType(m.minion) - minions, m.minionsSown);
    EXPECT_EQ(g_LiveEnemyCount, live - 1 + m.minionsSown);
    // 100 small ones about the body at three quarters, and the big one on it.
    EXPECT_EQ(ExplosionsOfStyle(1), 100);
    ASSERT_EQ(ExplosionsOfStyle(7), 1);
    EXPECT_EQ(BulletsInUse(), 101);
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
      if (!BulletSlotInUse(i)) continue;
      if (g_BulletSprite[i] == 7) {
        EXPECT_EQ(g_BulletX[i], x);
        EXPECT_EQ(g_BulletY[i], y);
      } else {
        EXPECT_FLOAT_EQ(g_BulletAngle[i], 0.75f) << "its scale";
        EXPECT_LE(std::abs(g_BulletX[i] - x), 120);
        EXPECT_LE(std::abs(g_BulletY[i] - y), 120);
      }
    }
    ExpectDrawsSinceSeed(m.draws); // exactly the sequence's
  }
}

TEST_F(MidBosses, TheAnglerfishSowsNoCrabOnItsFirstDyingUpdateTheGunshipAPairOfPiglets) {
  Spawn(63, 500, 100);
  const int gunship = Spawn(70, 500, 240);
  Frames(1);
  const int crabs = EnemiesOfType(83), piglets = EnemiesOfType(84);
  g_EnemyHp[0] = 0;
  g_EnemyHp[gunship] = 0;
  Frames(1);
  EXPECT_EQ(EnemiesOfType(83), crabs);
  ASSERT_EQ(EnemiesOfType(84), piglets + 2);
  EXPECT_EQ(g_EnemyVy[NewestOfType(84, 1)], -5);
  EXPECT_EQ(g_EnemyVy[NewestOfType(84)], 5);
  Frames(4);
  EXPECT_EQ(EnemiesOfType(83), crabs + 1) << "the first crab on the fifth";
  EXPECT_EQ(EnemiesOfType(84), piglets + 2);
  Frames(5);
  EXPECT_EQ(EnemiesOfType(84), piglets + 2);
  Frames(1);
  EXPECT_EQ(EnemiesOfType(84), piglets + 4) << "the second pair on the eleventh";
}

TEST_F(MidBosses, AnAnglerfishBetweenRows240And319SendsItsLivingCrabsUpAndItsDyingCrabsDown) {
  const int slot = Spawn(63, 500, 280);
  Frames(35);
  EXPECT_EQ(EnemiesOfType(83), 0);
  Frames(1); // age 36: three crabs at x - 30, x, x + 30 from the bottom edge
  const int x = g_EnemyX[slot];
  EXPECT_EQ(x, 464);
  EXPECT_EQ(g_EnemyY[slot], 283);
  ASSERT_EQ(EnemiesOfType(83), 3);
  for (int k = 0; k < 3; ++k) {
    const int crab = 1 + k;
    EXPECT_EQ(g_EnemyX[crab], x - 30 + 30 * k);
    EXPECT_EQ(g_EnemyVy[crab], -3);
    EXPECT_EQ(g_EnemyY[crab], 480 - 3) << "updated in the frame it came";
    EXPECT_EQ(g_EnemyParamA[crab], 0);
  }
  Frames(36); // age 72: three bullets from the bottom edge, upward
  ASSERT_EQ(BulletsOfType(3), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(g_BulletParamA[k], g_EnemyX[slot] - 30 + 30 * k);
    EXPECT_EQ(g_BulletParamB[k], 480);
    EXPECT_FLOAT_EQ(g_BulletAngle[k], 4.712389f);
    EXPECT_EQ(g_BulletHitWidth[k], 25);
    EXPECT_EQ(g_BulletCode[k], 40);
    EXPECT_EQ(g_BulletParamC[k], 30);
    EXPECT_EQ(g_BulletPower[k], 10);
  }
  ASSERT_LT(g_EnemyY[slot], 320);
  ASSERT_GE(g_EnemyY[slot], 240);
  g_EnemyHp[slot] = 0;
  Frames(5);
  const int crab = NewestOfType(83);
  EXPECT_EQ(g_EnemyVy[crab], 3) << "dying, it splits the edges at 320";
  EXPECT_EQ(g_EnemyY[crab], 0 + 3);
  EXPECT_EQ(g_EnemyParamA[crab], 1);
  EXPECT_LE(std::abs(g_EnemyX[crab] - g_EnemyX[slot]), 100);
}

TEST_F(MidBosses, TheAnglerfishCrawlsTowardTheFarSideBobbingAndHangsFromTheCeilingUpTo320) {
  struct Case {
    int x, vx;
  } cases[] = {{319, 1}, {320, -1}};
  for (const Case& c : cases) {
    SetUp();
    const int slot = Spawn(63, c.x, 480);
    EXPECT_EQ(g_EnemyVx[slot], c.vx);
    EXPECT_EQ(g_EnemyVy[slot], 480);
    Frames(19); // the 19th update sees 18 steps of 5 units: a quarter bob
    EXPECT_EQ(g_EnemyX[slot], c.x + 19 * c.vx);
    EXPECT_EQ(g_EnemyY[slot], 480 + 40);
    Frames(36);
    EXPECT_EQ(g_EnemyY[slot], 480 - 40);
  }
  // It leaves only past the bound ahead of it, alive.
  SetUp();
  int slot = Spawn(63, 100, 0);
  g_EnemyX[slot] = -500;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
  g_EnemyX[slot] = 760;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  slot = Spawn(63, 500, 0);
  g_EnemyX[slot] = -120;
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
  // Dying, it never escapes.
  slot = Spawn(63, 500, 0);
  g_EnemyHp[slot] = 0;
  g_EnemyX[slot] = -500;
  Frames(100);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
  EXPECT_EQ(g_KillCounts[62], 1);
}

TEST_F(MidBosses, MidBossesDrawTwiceTheirSizeTheAnglerfishHangingFromTheCeilingUpToRow320) {
  using namespace sprite_probe;
  const int strip = LoadStripImage();
  ASSERT_GE(strip, 0);
  ProbeSprites probe;
  struct Case {
    int type, sprite, spawnX, spawnY;
    bool redRight;   // red to the right of green: turned or mirrored left-right
    bool upsideDown; // green in the lower half: turned by pi, or turned and mirrored
  } cases[] = {
      {63, 62, 500, 100, false, true}, // crawling left on the ceiling: turned and mirrored
      {63, 62, 100, 100, true, true},  // crawling right on the ceiling: turned
      {63, 62, 100, 400, true, false}, // crawling right on the floor: mirrored
      {63, 62, 500, 400, false, false},
      {63, 62, 500, 320, false, true}, // row 320 still hangs (the bob's first frame is 0)
      {70, 69, 500, 240, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.spawnX << ", "
                                    << c.spawnY);
    SetUp();
    probe.Only(c.sprite, strip);
    const int slot = Spawn(c.type, c.spawnX, c.spawnY);
    ClearDrawTarget();
    Frames(1);
    const Blob green = FindAll(kGreen), red = FindAll(kRed);
    EXPECT_EQ(green.count, 4) << "each probe pixel drawn 2 x 2";
    EXPECT_EQ(red.count, 4);
    EXPECT_EQ(red.x > green.x, c.redRight);
    EXPECT_EQ(green.y > g_EnemyY[slot], c.upsideDown);
    EXPECT_LE(std::abs(green.x - g_EnemyX[slot]), 3.0);
    EXPECT_LE(std::abs(green.y - g_EnemyY[slot]), 2.0);
  }
}

TEST_F(MidBosses, TheGunshipReleasesItsPigletsBeforeItsShotOnAgesThatAreMultiplesOf90) {
  const int slot = Spawn(70, 740, 240);
  Frames(44);
  EXPECT_EQ(BulletsInUse(), 0);
  Frames(1);
  ASSERT_EQ(BulletsOfType(2), 1);
  EXPECT_EQ(g_BulletPower[0], 10);
  EXPECT_EQ(g_BulletHitWidth[0], 15);
  EXPECT_EQ(g_BulletCode[0], 4340);
  EXPECT_EQ(g_BulletParamA[0], 5);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 0.0f);
  EXPECT_EQ(g_BulletParamC[0], 20);
  EXPECT_EQ(g_BulletParamD[0], 180);
  EXPECT_EQ(EnemiesOfType(84), 0);
  Frames(45);
  EXPECT_EQ(g_EnemyX[slot], 740 - 90);
  EXPECT_EQ(BulletsOfType(2), 2);
  ASSERT_EQ(EnemiesOfType(84), 2);
  EXPECT_EQ(g_EnemyVy[1], -4);
  EXPECT_EQ(g_EnemyVy[2], 4);
  // The shot's arguments were set after the piglets' jump speed.
  EXPECT_EQ(g_SpawnParam1, 5);
  EXPECT_EQ(g_BulletParamA[1], 5);
  // It leaves past -120, alive.
  g_EnemyX[slot] = -119;
  Frames(1);
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

TEST_F(MidBosses, ADyingMidBossInAFullPoolLosesItsMinionsAndStillDiesOnTime) {
  const int slot = Spawn(70, 500, 240);
  for (int i = 1; i < ENEMY_SLOT_COUNT; ++i) PlaceEnemy(i, 106, 0, 0, 0, 0);
  g_EnemyHp[slot] = 0;
  Frames(99);
  EXPECT_TRUE(EnemySlotInUse(slot));
  EXPECT_EQ(g_LiveEnemyCount, ENEMY_SLOT_COUNT);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_KillCounts[60], 1);
  EXPECT_EQ(g_LiveEnemyCount, ENEMY_SLOT_COUNT - 1);
}

TEST_F(MidBosses, CrabsMarchAwayFromTheirEdgeAndKeepTheirParameter) {
  struct Case {
    int y, param, vy;
  } cases[] = {{240, 1, 3}, {241, 0, -3}};
  for (const Case& c : cases) {
    SetUp();
    g_SpawnParam1 = c.param;
    const int slot = Spawn(83, 300, c.y);
    EXPECT_EQ(g_EnemyVy[slot], c.vy) << "from " << c.y;
    EXPECT_EQ(g_EnemyParamA[slot], c.param);
    Frames(10);
    EXPECT_EQ(g_EnemyY[slot], c.y + 10 * c.vy);
  }
  // Beyond 120 px past either edge it escapes.
  SetUp();
  int slot = Spawn(83, 300, 100);
  g_EnemyY[slot] = 597;
  Frames(1); // 600
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1); // 603
  EXPECT_FALSE(EnemySlotInUse(slot));
  slot = Spawn(83, 300, 300);
  g_EnemyY[slot] = -117;
  Frames(1); // -120
  EXPECT_TRUE(EnemySlotInUse(slot));
  Frames(1); // -123
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 2);
}

TEST_F(MidBosses, PigletsJumpOutThenHopLeftAndStayBetweenRows0And480) {
  // With no jump speed it starts hopping at once.
  g_SpawnParam1 = 0;
  int slot = Spawn(84, 300, 200);
  EXPECT_EQ(g_EnemyAge[slot], 21);
  Frames(1);
  EXPECT_EQ(g_EnemyX[slot], 290);
  EXPECT_EQ(g_EnemyY[slot], 200);
  // Each hop of 21 frames: 10, 10, 9, 9, ..., 1, 1, 0 - then the next.
  Frames(20);
  EXPECT_EQ(g_EnemyX[slot], 300 - 2 * 55);
  Frames(1);
  EXPECT_EQ(g_EnemyX[slot], 300 - 2 * 55 - 10);

  // Jumping toward the top edge it stops at row 0; toward the bottom at 480.
  struct Case {
    int y, jump, after8, stop;
  } cases[] = {{30, -4, 0, 0}, {460, 4, 480, 480}, {200, 4, 232, 284}};
  for (const Case& c : cases) {
    SetUp();
    g_SpawnParam1 = c.jump;
    slot = Spawn(84, 300, c.y);
    EXPECT_EQ(g_EnemyVy[slot], c.jump);
    Frames(8);
    EXPECT_EQ(g_EnemyY[slot], c.after8) << "from " << c.y;
    Frames(13);
    EXPECT_EQ(g_EnemyY[slot], c.stop) << "from " << c.y;
    EXPECT_EQ(g_EnemyX[slot], 300) << "no hop during the jump";
    Frames(1);
    EXPECT_EQ(g_EnemyX[slot], 290);
  }
  // It leaves past -120.
  SetUp();
  g_SpawnParam1 = 0;
  slot = Spawn(84, -115, 200);
  Frames(1);
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_EscapedCount, 1);
}

} // namespace
