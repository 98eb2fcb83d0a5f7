// Enemy types 48 to 70 and the mid-bosses' minions 83 and 84, all in one table: each type's
// spawn values, where it stands after a fixed number of updates, what it fired and released in
// them, its kill (score less the cut or a crystal, EXP, its own counter, the explosion) and the
// random draws it made; a full pool that loses every spawn; and where and which way each one
// draws its sprite.
#include <gtest/gtest.h>

#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "enemies/sprite_probe.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/player_state.h"

namespace {

constexpr int kSeed = 4870;

class Enemies048To070 : public EnemyTypeTest {
protected:
  Enemies048To070() : EnemyTypeTest(kSeed) {}

  static int EnemiesOfType(int type) {
    int n = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) ++n;
    return n;
  }
};

enum KillKind {
  kFreesSlot,  // the death template: explosion, score, slot freed
  kCrystal,    // a crystal of the score value in place of the score
  kKeepsSlot,  // shot down: paid at once, the wreck stays in its slot
};

struct Row {
  int type, hp, contact, width, height, flags;
  int spawnX, spawnY, param1; // spawn point and g_SpawnParam1
  int frames;                 // updates before the checks
  int x, y;                   // where it stands after them (51, 52: with vy = +2)
  int bulletType, bullets;    // what it fired in them
  int minionType, minions;    // what it released in them
  int score, exp, counter, style;
  KillKind kill;
  int dyingFrames; // updates from the kill's HP to the payment
  int draws;       // random draws of the whole row
};

// Positions worked out from each type's law by hand (the turning ones with single-precision
// sines and cosines in a separate calculation).
constexpr Row kRows[] = {
    // 48: one px left per frame; crosses at age 0 and a plus at 60.
    {48, 200, 20, 50, 60, 1, 500, 200, 0, 61, 439, 200, 4, 8, 0, 0, 100, 10, 130, 3, kFreesSlot, 1, 0},
    // 49: weaves; shot-proof at spawn.
    {49, 1, 1, 26, 30, 3, 300, 200, 0, 20, 296, 153, 0, 0, 0, 0, 5, 1, 122, 8, kFreesSlot, 1, 0},
    // 50: rises to 430 from below and fires its homing shot on age 80.
    {50, 150, 20, 50, 40, 1, 300, 470, 0, 81, 300, 430, 2, 1, 0, 0, 100, 10, 129, 3, kFreesSlot, 1, 0},
    // 51, 52: drift 0, 1, 2, 3 px per frame sideways (-45 or +45 over 30 frames), 2 px vertically.
    {51, 150, 25, 30, 50, 0, 300, 200, 0, 30, 255, 260, 0, 0, 0, 0, 200, 15, 100, 3, kCrystal, 1, 1},
    {52, 150, 25, 30, 50, 0, 300, 200, 0, 30, 345, 260, 0, 0, 0, 0, 200, 15, 101, 3, kCrystal, 1, 1},
    // 53: climbs 480 px to the top edge, aims at the ship and backs off 81 px from it.
    {53, 250, 30, 0, 0, 0, 400, 480, 0, 60, 461, -52, 0, 0, 0, 0, 100, 10, 48, 3, kFreesSlot, 1, 0},
    // 54 walks left from the right half, 55 right from the left half.
    {54, 100, 10, 30, 30, 1, 500, 300, 0, 30, 440, 300, 0, 0, 0, 0, 10, 1, 51, 1, kFreesSlot, 1, 0},
    {55, 150, 10, 30, 30, 1, 100, 300, 0, 30, 190, 300, 0, 0, 0, 0, 15, 1, 52, 1, kFreesSlot, 1, 0},
    // 56, 57: thrown up at 11 px per frame, 1 slower every 8 frames: 262 px in 30 frames.
    {56, 100, 18, 0, 0, 0, 300, 400, 0, 30, 300, 138, 0, 0, 0, 0, 120, 12, 53, 4, kKeepsSlot, 1, 0},
    {57, 120, 20, 0, 0, 0, 300, 400, 0, 30, 300, 138, 0, 0, 0, 0, 150, 15, 54, 4, kKeepsSlot, 1, 0},
    // 58 to 61: 21 moving frames of 5 px in 41; young on ages 20, 40 (58) or 0, 20, 40 (59).
    {58, 150, 20, 28, 32, 0, 500, 200, 0, 41, 395, 200, 0, 0, 60, 2, 60, 6, 83, 3, kFreesSlot, 1, 0},
    {59, 150, 20, 28, 32, 0, 300, 100, 0, 41, 300, 205, 0, 0, 61, 3, 60, 6, 85, 3, kFreesSlot, 1, 0},
    {60, 50, 10, 20, 14, 0, 500, 200, 0, 41, 395, 200, 0, 0, 0, 0, 10, 1, 84, 1, kFreesSlot, 1, 0},
    {61, 50, 10, 20, 14, 0, 300, 300, 0, 41, 300, 195, 0, 0, 0, 0, 10, 1, 86, 1, kFreesSlot, 1, 0},
    // 62: one ray on its first frame, six on its 151st.
    {62, 200, 20, 36, 48, 1, 100, 300, 0, 151, 251, 300, 16, 7, 0, 0, 150, 15, 9, 3, kFreesSlot, 1, 1},
    // 63: crawls left along the top row; three crabs on age 36, three bullets on age 72.
    {63, 4000, 30, 160, 80, 1, 500, 0, 0, 73, 427, 0, 3, 3, 83, 3, 1500, 150, 62, 7, kFreesSlot, 100, 320},
    // 64, 65: wobble left; a volley on ages 0 and 72.
    {64, 120, 20, 40, 46, 0, 500, 200, 0, 73, 281, 200, 5, 2, 0, 0, 80, 8, 118, 1, kFreesSlot, 1, 0},
    {65, 150, 20, 52, 46, 0, 500, 200, 0, 73, 281, 200, 5, 4, 0, 0, 120, 12, 119, 3, kFreesSlot, 1, 0},
    // 66, 67: crawl left and fire along the barrel on age 60.
    {66, 150, 15, 34, 34, 1, 500, 300, 0, 60, 440, 300, 3, 1, 0, 0, 120, 12, 28, 3, kFreesSlot, 1, 0},
    {67, 150, 15, 34, 34, 1, 500, 300, 0, 60, 440, 300, 3, 1, 0, 0, 150, 15, 29, 3, kFreesSlot, 1, 0},
    // 68: 10 frames of 2 px up, a pause, then 10 px per frame from age 51.
    {68, 100, 25, 30, 30, 0, 300, 400, 0, 60, 300, 290, 0, 0, 0, 0, 60, 6, 77, 1, kFreesSlot, 1, 0},
    // 69: 10 frames of 2 px down, then on age 50 a charge at the ship, 80 px by age 60.
    {69, 70, 20, 30, 30, 0, 300, 100, 0, 60, 234, 164, 0, 0, 0, 0, 40, 4, 78, 1, kFreesSlot, 1, 0},
    // 70: drifts left; shots on ages 45 and 90, two piglets on 90.
    {70, 4000, 25, 140, 80, 1, 600, 240, 0, 91, 509, 240, 2, 2, 84, 2, 1500, 150, 60, 7, kFreesSlot, 100, 300},
    // 83: marches down from the top edge; 84 jumps up 84 px, then hops left.
    {83, 100, 15, 26, 30, 0, 300, 0, 1, 30, 300, 90, 0, 0, 0, 0, 10, 1, 61, 1, kFreesSlot, 1, 0},
    {84, 100, 20, 32, 36, 0, 300, 200, -4, 30, 226, 116, 0, 0, 0, 0, 10, 1, 59, 1, kFreesSlot, 1, 0},
};

TEST_F(Enemies048To070, EachTypeMovesFiresAndDiesAsItsTableRowSays) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type);
    SetUp();
    // Whether the angels' one draw comes out 1 (down first) or 0 (up first).
    const int firstDraw = RandomUpTo(1);
    SeedRandom(kSeed);
    // As a stage script spawns: outside the enemy pass.
    g_CurrentSlot = ENEMY_SLOT_COUNT;
    g_SpawnParam1 = r.param1;
    const int slot = Spawn(r.type, r.spawnX, r.spawnY);
    ASSERT_EQ(slot, 0);
    ExpectRowSpawned(slot, r.type, r.hp, r.contact, r.width, r.height, r.flags);

    Frames(r.frames);
    ASSERT_TRUE(EnemySlotInUse(slot));
    const bool up = (r.type == 51 || r.type == 52) && firstDraw == 0;
    EXPECT_EQ(g_EnemyX[slot], r.x);
    EXPECT_EQ(g_EnemyY[slot], up ? 2 * r.spawnY - r.y : r.y);
    EXPECT_EQ(BulletsInUse(), r.bullets);
    if (r.bullets > 0) {
      EXPECT_EQ(BulletsOfType(r.bulletType), r.bullets);
    }
    EXPECT_EQ(g_LiveEnemyCount, 1 + r.minions);
    if (r.minions > 0) {
      EXPECT_EQ(EnemiesOfType(r.minionType), r.minions);
    }
    EXPECT_EQ(g_EscapedCount, 0);

    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    const int live = g_LiveEnemyCount;
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    g_EnemyHp[slot] = -20; // one big hit: one death, one payment
    Frames(r.dyingFrames - 1);
    EXPECT_EQ(g_BattleKills, 0) << "paid only on the last dying frame";
    Frames(1);
    ExpectOneKillPaid(r.kill == kCrystal ? 0 : 63 * r.score / 100, r.exp, r.counter);
    EXPECT_TRUE(ExplosionAt(r.style, x, y)) << "style " << r.style << " at " << x << ", " << y;
    switch (r.kill) {
      case kFreesSlot:
        EXPECT_FALSE(EnemySlotInUse(slot));
        EXPECT_EQ(EnemiesOfType(r.type), 0);
        break;
      case kCrystal:
        // The dropper's own slot, freed first, holds the crystal.
        EXPECT_EQ(g_EnemyType[slot], ITEM_SCORE_CRYSTAL);
        EXPECT_EQ(g_EnemyParamA[slot], r.score);
        EXPECT_EQ(g_EnemyX[slot], x);
        EXPECT_EQ(g_EnemyY[slot], y);
        EXPECT_EQ(g_LiveEnemyCount, live);
        break;
      case kKeepsSlot:
        EXPECT_TRUE(EnemySlotInUse(slot));
        EXPECT_EQ(g_EnemyType[slot], r.type);
        EXPECT_EQ(g_LiveEnemyCount, live);
        break;
    }
    // The row made exactly its own draws.
    ExpectDrawsSinceSeed(r.draws);
  }
}

TEST_F(Enemies048To070, AFullPoolLosesEverySpawn) {
  // A lost spawn makes no draw either.
  ExpectFullPoolLosesEverySpawn(kRows);
}

TEST_F(Enemies048To070, EachTypeDrawsItsOwnSpriteAtItsPointAndTurnedAsItSays) {
  using namespace sprite_probe;
  const int strip = LoadStripImage();
  ASSERT_GE(strip, 0);
  ProbeSprites probe;
  const Pixel ref[3] = {GreenOfProbeAt100(strip, kCentred), GreenOfProbeAt100(strip, kCorner),
                        GreenOfProbeAt100(strip, kCornerMirrored)};
  for (const Pixel& p : ref) ASSERT_GE(p.x, 0);

  struct Case {
    int type, sprite, spawnX, spawnY;
    ProbeDraw draw;
    int dx, dy;     // the drawn point (the corner for the corner draws) from x, y
    bool facesBack; // red to the right of green: turned by a half turn or mirrored
  } cases[] = {
      {48, 47, 300, 200, kCentred, 0, 0, false},
      {49, 48, 300, 200, kCentred, 0, 0, false},
      {50, 49, 300, 470, kCentred, 0, -10, false}, // from below: upright, 10 px up
      {50, 49, 300, 10, kCentred, 0, 10, true},    // from above: upside down, 10 px down
      {51, 50, 300, 200, kCentred, 0, 0, false},
      {52, 51, 300, 200, kCentred, -5, 0, false},
      {53, 52, 300, 400, kCentred, 0, 0, false},   // heading pi, drawn turned by pi more
      {54, 53, 500, 300, kCorner, -25, -30, false},
      {54, 53, 100, 300, kCornerMirrored, -20, -30, true},
      {55, 54, 500, 300, kCorner, -35, -30, false},
      {55, 54, 100, 300, kCornerMirrored, -20, -30, true},
      {58, 57, 500, 200, kCentred, 0, 0, false},   // creeping left
      {58, 57, 100, 200, kCentred, 0, 0, true},    // creeping right: mirrored
      {59, 58, 300, 100, kCentred, 0, 0, false},
      {60, 59, 500, 200, kCentred, 0, 0, false},   // no parent: creeps left
      {61, 60, 300, 300, kCentred, 0, 0, false},
      {62, 61, 100, 300, kCentred, 0, 0, false},
      {64, 63, 500, 200, kCentred, 0, 0, false},
      {65, 64, 500, 200, kCentred, 0, 0, false},
      {68, 67, 300, 400, kCentred, 0, 0, false},   // from below: angle 0
      {68, 67, 300, 100, kCentred, 0, 0, true},    // from above: angle pi
      {69, 68, 300, 400, kCentred, 0, 0, false},   // 3 pi / 2 drawn a quarter turn on
      {69, 68, 300, 100, kCentred, 0, 0, true},    // pi / 2 drawn a quarter turn on
      {83, 82, 300, 480, kCentred, 0, 0, false},   // marching up: angle 0
      {83, 82, 300, 0, kCentred, 0, 0, true},      // marching down: upside down
      {84, 83, 300, 200, kCentred, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.spawnX << ", "
                                    << c.spawnY);
    SetUp();
    probe.Only(c.sprite, strip); // any other sprite index draws nothing
    g_CurrentSlot = ENEMY_SLOT_COUNT;
    g_SpawnParam1 = 0;
    const int slot = Spawn(c.type, c.spawnX, c.spawnY);
    ClearDrawTarget();
    Frames(1);
    const Pixel green = FindOnly(kGreen);
    const Pixel red = FindOnly(kRed);
    ASSERT_GE(green.x, 0);
    ASSERT_GE(red.x, 0);
    const bool turned = c.facesBack && c.draw == kCentred;
    EXPECT_NEAR(green.x - ref[c.draw].x, g_EnemyX[slot] + c.dx - 100, turned ? 1 : 0);
    EXPECT_NEAR(green.y - ref[c.draw].y, g_EnemyY[slot] + c.dy - 100, turned ? 1 : 0);
    EXPECT_EQ(red.x > green.x, c.facesBack);
  }
}

} // namespace
