// The timelines of the fourth to the tenth stage: the frames their formations and phase rules
// pin, the groups their waves send and the draws those make, where their items fall, how their
// backgrounds move, and the tenth stage's items and late boss.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/pools_fixture.h"
#include "stages/stage_audio.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/timeline_fixture.h"
#include "state/player_state.h"

namespace {

using timeline_test::DrawsOfScriptFrame;
using Spots = std::vector<std::pair<int, int>>;

// The timeline fixture with the kit started: the enemy pass draws, and the tenth stage's test
// plays its stand-in tracks.
class LaterTimelines : public timeline_test::Timelines {
protected:
  void SetUp() override {
    loop_test::StartKitOnce();
    timeline_test::Timelines::SetUp();
  }
};

// Keeps a run of a script free of the stock and the rush: the field counts as full, the rush
// as fired.
void NoStockNoRush() {
  g_LiveEnemyCount = 50;
  g_RushLatch = 1;
}

TEST_F(LaterTimelines, FourthStageFrame3000BringsThreeEnemiesOnEachOfThreeSpots) {
  NoStockNoRush();
  ScriptFrame(3, 3000);
  const Spots right = {{650, 50}, {700, 100}, {750, 150}};
  Spots expected;
  for (int round = 0; round < 3; ++round) expected.insert(expected.end(), right.begin(), right.end());
  EXPECT_EQ(SpotsOf(67), expected);
  SetUp();
  NoStockNoRush();
  ScriptFrame(3, 3500);
  const Spots left = {{-10, 50}, {-60, 100}, {-110, 150}};
  expected.clear();
  for (int round = 0; round < 3; ++round) expected.insert(expected.end(), left.begin(), left.end());
  EXPECT_EQ(SpotsOf(67), expected);
}

TEST_F(LaterTimelines, FourthStageFormationsByFrame) {
  struct Case {
    int frame, type;
    Spots spots;
  } cases[] = {
      {200, 66, {{-10, 430}, {-40, 430}, {-70, 430}, {-100, 430}, {-130, 430},
                 {-10, 460}, {-40, 460}, {-70, 460}, {-100, 460}, {-130, 460}}},
      {1000, 66, {{-10, 0}, {-10, 128}, {-10, 256}, {-10, 384}, {-10, 512}, {-10, 640}}},
      {2000, 66, {{650, 350}, {650, 400}, {650, 450}, {700, 350}, {700, 400}, {700, 450},
                  {750, 350}, {750, 400}, {750, 450}}},
      {4200, 67, {{-10, 440}}},            // the stream from the left, 21st of 21
      {4210, 67, {}},
      {6000, 67, {{650, 40}, {650, 90}, {650, 140}, {650, 190}, {650, 240}, {650, 290},
                  {650, 340}, {650, 390}, {650, 440}, {-10, 40}, {-10, 90}, {-10, 140},
                  {-10, 190}, {-10, 240}, {-10, 290}, {-10, 340}, {-10, 390}, {-10, 440}}},
      {1010, 99, {{50, 480}, {590, 480}}}, // the squids close in on both edges
      {2500, 99, {{50, 480}, {50, 520}, {50, 560}, {50, 600}, {590, 480}, {590, 520},
                  {590, 560}, {590, 600}}},
      {4160, 99, {{576, 480}}},            // the file from the left reaches x 576
      {5500, 99, {{576, 480}}},            // and starts back from it
      {5660, 99, {{64, 480}}},
  };
  for (const Case& c : cases) {
    SetUp();
    NoStockNoRush();
    ScriptFrame(3, c.frame);
    EXPECT_EQ(SpotsOf(c.type), c.spots) << "frame " << c.frame << " type " << c.type;
  }
}

TEST_F(LaterTimelines, FifthStageFrame1000BringsItsLionsBeforeItsColumnOfBears) {
  NoStockNoRush();
  ScriptFrame(4, 1000);
  const std::vector<int> types = TypesInSlotOrder();
  std::vector<int> lionsAndBears;
  for (int t : types)
    if (t == 96 || t == 75) lionsAndBears.push_back(t);
  EXPECT_EQ(lionsAndBears, (std::vector<int>{96, 96, 96, 75, 75, 75, 75, 75, 75, 75, 75, 75}));
  EXPECT_EQ(SpotsOf(96), (Spots{{960, 330}, {960, 380}, {960, 430}}));
  // The nine bears share one x, p + 60, and stand 60 px apart from 530 down.
  const Spots bears = SpotsOf(75);
  ASSERT_EQ(bears.size(), 9u);
  for (int j = 0; j < 9; ++j) {
    EXPECT_EQ(bears[j].first, bears[0].first);
    EXPECT_EQ(bears[j].second, 530 + 60 * j);
  }
  EXPECT_GE(bears[0].first, 60);
  EXPECT_LE(bears[0].first, 160);
}

// The bears' two draws are made on every call, also on frames without a spawn, and the
// unused draw of the fourth stage's cut-bullets group is made all the same.
TEST_F(LaterTimelines, DrawsMadeOnEveryCallStayInTheSequence) {
  struct Case {
    int stage, frame, draws;
  } cases[] = {
      {4, 7, 2},       // p and q only
      {4, 5999, 2},
      {4, 9000, 2},    // long after the grunt phase
      {4, 1000, 6},    // red hippo 1, boxer 1, centaur 2, p and q
      {3, 7, 0},       {5, 7, 0}, {6, 7, 0}, {7, 7, 0}, {8, 7, 0}, {9, 7, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    FillPool();
    g_RushLatch = 1;
    EXPECT_EQ(DrawsOfScriptFrame(c.stage, c.frame), c.draws)
        << "stage " << c.stage << " frame " << c.frame;
  }
}

TEST_F(LaterTimelines, WaveGroupsOfStagesFourToNineMakeTheirDraws) {
  struct Case {
    int stage, wave, draws;
  } cases[] = {
      // The cut-bullets group of the fourth stage draws one value it never uses.
      {3, WAVE_COMBO, 6},       {3, WAVE_NO_DAMAGE, 10}, {3, WAVE_CUT_BULLETS, 13},
      {3, WAVE_NO_MOVE, 1},     {3, WAVE_NO_FIRE, 0},    {3, WAVE_RUSH, 93},
      {3, WAVE_MISS, 6},
      // The fifth stage adds its two draws of every call.
      {4, WAVE_COMBO, 5},       {4, WAVE_NO_DAMAGE, 4},  {4, WAVE_CUT_BULLETS, 10},
      {4, WAVE_NO_MOVE, 10},    {4, WAVE_NO_FIRE, 6},    {4, WAVE_RUSH, 33},
      {4, WAVE_MISS, 3},
      {5, WAVE_COMBO, 0},       {5, WAVE_NO_DAMAGE, 5},  {5, WAVE_CUT_BULLETS, 10},
      {5, WAVE_NO_MOVE, 0},     {5, WAVE_NO_FIRE, 10},   {5, WAVE_RUSH, 31},
      {5, WAVE_MISS, 0},
      {6, WAVE_COMBO, 1},       {6, WAVE_NO_DAMAGE, 1},  {6, WAVE_CUT_BULLETS, 1},
      {6, WAVE_NO_MOVE, 30},    {6, WAVE_NO_FIRE, 30},   {6, WAVE_RUSH, 62},
      {6, WAVE_MISS, 2},
      {7, WAVE_COMBO, 1},       {7, WAVE_NO_DAMAGE, 0},  {7, WAVE_CUT_BULLETS, 11},
      {7, WAVE_NO_MOVE, 3},     {7, WAVE_NO_FIRE, 3},    {7, WAVE_RUSH, 31},
      {7, WAVE_MISS, 1},
      {8, WAVE_COMBO, 5},       {8, WAVE_NO_DAMAGE, 3},  {8, WAVE_CUT_BULLETS, 9},
      {8, WAVE_NO_MOVE, 0},     {8, WAVE_NO_FIRE, 20},   {8, WAVE_RUSH, 31},
      {8, WAVE_MISS, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    FillPool();
    g_RushLatch = 1;
    g_ItemDropCount = 99; // no drop due
    timeline_test::ArmWave(c.stage, c.wave);
    // Frame 7 has no phase spawn and no formation in any of these stages.
    EXPECT_EQ(DrawsOfScriptFrame(c.stage, 7), c.draws)
        << "stage " << c.stage << ", wave " << c.wave;
  }
}

// The first fish of the rush sits where the first three draws put it, its height's two
// before its side's; the fish draw for themselves when they spawn, so the later ones show the
// order no more (the count of the group's draws is tested above).
TEST_F(LaterTimelines, FourthStageRushDrawsItsHeightBeforeItsSide) {
  for (int seed : {31, 32, 33, 34}) {
    SetUp();
    SeedRandom(seed);
    const int low = RandomUpTo(1);
    const int dy = RandomUpTo(120);
    const int side = RandomUpTo(1);
    SeedRandom(seed);
    g_LiveEnemyCount = 50; // the rush's trigger, above the stock limit
    ScriptFrame(3, 7);
    ASSERT_EQ(Count(125), 16);
    ASSERT_EQ(Count(126), 15);
    EXPECT_EQ(SpotsOf(125)[0], std::make_pair(640 * side, 360 * low + dy)) << "seed " << seed;
  }
}

TEST_F(LaterTimelines, SixthStageStockTurnsToTheSecondDragonAtFrame3300) {
  struct Case {
    int frame, type;
  } cases[] = {{1, 39}, {3299, 39}, {3300, 40}, {6599, 40}, {6600, 0}};
  for (const Case& c : cases) {
    SetUp();
    ScriptFrame(5, c.frame);
    EXPECT_EQ(Count(39), c.type == 39 ? 1 : 0) << c.frame;
    EXPECT_EQ(Count(40), c.type == 40 ? 1 : 0) << c.frame;
    EXPECT_EQ(g_StockSpawnTally, c.type == 0 ? 0 : 1) << c.frame;
    if (c.type != 0) {
      EXPECT_EQ(YsOf(c.type), std::vector<int>{0}) << "from the top edge";
    }
  }
}

TEST_F(LaterTimelines, SixthStageSecondHalfChangesItsPhaseRules) {
  struct Case {
    int frame, type, count;
  } cases[] = {
      {3216, 79, 1}, // 67 x 48 in the first half: the kurama tengu
      {3400, 78, 0}, // not a multiple of 67
      {3400, 138, 1},
      {3417, 78, 1}, // 67 x 51 in the second half: the karasu tengu
      {3417, 79, 0},
      {3300, 111, 1}, // every 33 frames from 3300
      {3355, 111, 0}, // 55 x 61 was a first-half period
      {3325, 53, 0},  // the first half's remainder 25 of 50
      {3340, 53, 1},  // the second half's remainder 20 of 40
  };
  for (const Case& c : cases) {
    SetUp();
    NoStockNoRush();
    ScriptFrame(5, c.frame);
    EXPECT_EQ(Count(c.type), c.count) << "frame " << c.frame << " type " << c.type;
  }
}

TEST_F(LaterTimelines, SixthStageLastDragonOfTheStreamAt440WaitsUntilFrame5800) {
  for (int frame : {5500, 5525, 5550, 5575, 5600, 5800}) {
    SetUp();
    NoStockNoRush();
    ScriptFrame(5, frame);
    EXPECT_EQ(Count(42, 440), frame == 5600 ? 0 : 1) << frame;
  }
}

TEST_F(LaterTimelines, SeventhStageStockStepAddsThreeEnemies) {
  // The limit at frame 1 is 15 at most: fifteen on the field still let a step through, which
  // leaves eighteen.
  for (int i = 0; i < 15; ++i) PlaceEnemy(i, 106, 320, 240, 0, 0);
  ScriptFrame(6, 1);
  EXPECT_EQ(g_LiveEnemyCount, 18);
  EXPECT_EQ(g_StockSpawnTally, 1);
  const std::vector<int> types = TypesInSlotOrder();
  EXPECT_EQ(std::vector<int>(types.begin() + 15, types.end()), (std::vector<int>{134, 54, 55}));
  EXPECT_EQ(YsOf(134), std::vector<int>{0});
  for (int type : {54, 55}) {
    const int x = SpotsOf(type)[0].first;
    EXPECT_TRUE(x == 0 || x == 640) << x;
  }
  // One more on the field: no step.
  ScriptFrame(6, 2);
  EXPECT_EQ(g_LiveEnemyCount, 18);
  EXPECT_EQ(g_StockSpawnTally, 1);
  // The limit grows by one every 600 frames.
  SetUp();
  for (int i = 0; i < 16; ++i) PlaceEnemy(i, 106, 320, 240, 0, 0);
  ScriptFrame(6, 600);
  EXPECT_EQ(g_StockSpawnTally, 1);
}

TEST_F(LaterTimelines, SeventhStageMissRowAlwaysHasTwoDifferentGaps) {
  for (int seed = 1; seed <= 300; ++seed) {
    SetUp();
    SeedRandom(seed);
    g_LiveEnemyCount = 40; // counted without a slot: above the stock limit, below the rush
    g_EscapedCount = 30;
    ScriptFrame(6, 7);
    ASSERT_EQ(Count(57), 11) << "seed " << seed;
    EXPECT_NE(g_SpawnParam1, g_SpawnParam2);
    EXPECT_GE(g_SpawnParam1, 1);
    EXPECT_LE(g_SpawnParam1, 12);
    for (const auto& s : SpotsOf(57)) {
      EXPECT_NE(s.first, g_SpawnParam1 * 640 / 12) << "seed " << seed;
      EXPECT_NE(s.first, g_SpawnParam2 * 640 / 12) << "seed " << seed;
    }
  }
}

// The rush of the seventh stage puts its goblins far below the field; they walk across out of
// sight and leave the pool by their own exit test, so the field empties for the boss.
TEST_F(LaterTimelines, SeventhStageRushFarBelowLeavesThePoolByItself) {
  for (int frame : {4399, 4400}) {
    SetUp();
    g_LiveEnemyCount = 50; // the rush's trigger, counted without a slot
    ScriptFrame(6, frame);
    const int type = frame < 4400 ? 54 : 55;
    ASSERT_EQ(Count(type), 31) << frame;
    int below = 0;
    for (const auto& s : SpotsOf(type))
      if (s.second > 480) ++below;
    EXPECT_GE(below, 29) << frame;
    g_LiveEnemyCount = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i)) ++g_LiveEnemyCount;
    int frames = 0;
    while (Count(type) > 0 && frames < 1000) {
      UpdateEnemies();
      ++frames;
    }
    EXPECT_EQ(Count(type), 0) << frame;
    EXPECT_LE(frames, 340) << "the slowest walks 660 px at 2 px a frame";
  }
}

TEST_F(LaterTimelines, EighthStageComboGroupsCycleByTheirTally) {
  g_PlayerX = 123;
  const int ships[4] = {70, 63, 101, 70};
  for (int n = 0; n < 4; ++n) {
    const int tally = g_ComboReinforceTally;
    ClearBattleField();
    g_RushLatch = 1;
    g_ComboTotal = 2000;
    ScriptFrame(7, 7 + n);
    EXPECT_EQ(g_ComboReinforceTally, tally + 1);
    for (int ship : {70, 63, 101})
      EXPECT_EQ(Count(ship), ship == ships[n] ? 1 : 0) << "wave " << n << " type " << ship;
    EXPECT_EQ(SpotsOf(108), (Spots{{123, 0}, {123, 480}})) << "wave " << n;
  }
}

TEST_F(LaterTimelines, EighthStageFrame3000SwitchesItsNoDamageGroupAndPhaseRules) {
  struct Case {
    int frame, noDamageType;
  } cases[] = {{2999, 88}, {3000, 89}};
  for (const Case& c : cases) {
    SetUp();
    NoStockNoRush();
    g_NoDamageFrames = 300;
    ScriptFrame(7, c.frame);
    // The red ones enter from the top edge, the blue ones from the bottom, at the group's x.
    std::vector<int> xs;
    for (const auto& spot : SpotsOf(c.noDamageType)) xs.push_back(spot.first);
    EXPECT_EQ(xs, (std::vector<int>{500, 580, 580, 500})) << c.frame;
    EXPECT_EQ(Count(c.noDamageType == 88 ? 89 : 88), 0) << c.frame;
  }
  // The periods: piglets 40 then 35, homers in the first 50 frames of every 400 then 300, the
  // trents above and below every 200 then 180.
  struct PhaseCase {
    int frame, type, count;
  } phases[] = {
      {2960, 84, 1}, {3020, 84, 0}, {3020, 86, 1}, {2880, 86, 0},
      {3045, 84, 1}, // 35 x 87
      {2800, 108, 1}, {2900, 108, 1}, {3060, 108, 1}, {3150, 108, 1}, {3100, 108, 0},
  };
  for (const PhaseCase& c : phases) {
    SetUp();
    NoStockNoRush();
    ScriptFrame(7, c.frame);
    EXPECT_EQ(Count(c.type), c.count) << "frame " << c.frame << " type " << c.type;
  }
}

TEST_F(LaterTimelines, NinthStageFirstItemFallsAt400Kills) {
  NoStockNoRush();
  g_BattleKills = 399;
  ScriptFrame(8, 7);
  EXPECT_EQ(ItemSlot(), -1);
  EXPECT_EQ(g_ItemDropCount, 0);
  g_BattleKills = 400;
  ScriptFrame(8, 8);
  const int slot = ItemSlot();
  ASSERT_GE(slot, 0);
  EXPECT_EQ(g_ItemDropCount, 1);
  EXPECT_GE(g_EnemyType[slot], 192);
  EXPECT_LE(g_EnemyType[slot], 197);
  EXPECT_EQ(g_EnemyX[slot], 640);
  EXPECT_GE(g_EnemyY[slot], 120);
  EXPECT_LE(g_EnemyY[slot], 360);
}

TEST_F(LaterTimelines, NinthStageChickStreamsChangeAtFrames2000And4000) {
  struct Case {
    int frame, plain, grown;
  } cases[] = {{1980, 1, 0}, {4020, 0, 1}};
  for (const Case& c : cases) {
    SetUp();
    NoStockNoRush();
    ScriptFrame(8, c.frame);
    EXPECT_EQ(Count(112), c.plain) << c.frame;
    EXPECT_EQ(Count(113), c.grown) << c.frame;
  }
  // In the mixed range the kind is drawn after the height.
  int plain = 0, grown = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    SetUp();
    NoStockNoRush();
    SeedRandom(seed);
    const int y = RandomUpTo(480);
    const int kind = RandomUpTo(1);
    SeedRandom(seed);
    ScriptFrame(8, 2010);
    EXPECT_EQ(YsOf(112 + kind), std::vector<int>{y}) << "seed " << seed;
    (kind == 0 ? plain : grown) += 1;
  }
  EXPECT_GT(plain, 0);
  EXPECT_GT(grown, 0);
}

// The trio of a daruma, a salamander and a glider comes every 100, then 90, then 80 frames;
// the glider enters further left as the stage goes on.
TEST_F(LaterTimelines, NinthStageTrioPeriodsAndGliderBands) {
  struct Case {
    int frame, trios, gliderXMin;
  } cases[] = {{1900, 1, 430}, {1980, 0, 0}, {2070, 1, 220}, {2100, 0, 0},
               {4050, 0, 0},   {4080, 1, 0},  {5920, 1, 0}};
  for (const Case& c : cases) {
    SetUp();
    NoStockNoRush();
    ScriptFrame(8, c.frame);
    EXPECT_EQ(Count(71), c.trios) << c.frame;
    EXPECT_EQ(Count(116), c.trios) << c.frame;
    EXPECT_EQ(Count(114), c.trios) << c.frame;
    for (const auto& spot : SpotsOf(116)) EXPECT_TRUE(spot.second == 40 || spot.second == 440);
    if (c.trios == 1) {
      EXPECT_GE(SpotsOf(114)[0].first, c.gliderXMin) << c.frame;
    }
  }
}

// Exact positions for fixed seeds: a swapped draw order or a changed band moves the item. The
// bands, for reading the figures: stage 3 every drop at x 40..600 on the bottom edge; stage 4
// drops 0-2 at x 640, y 40..440, drops 3-7 on an edge at x 320 + 40 (k - 3) + 0..40, from drop
// 8 on x 520..560; stage 5 drops 0-2 on the top edge at x 80..560, drops 3-7 at a side by
// turns, from drop 8 at x 0 (even) or 640 (odd), y 10..50; stage 6 on the top edge, drops 0-2
// at x 160..480, later at x 80..160 or 480..560; stage 7 drops 0-2 at x 640, y 120..360, drops
// 3-7 on an edge at x 360 + 60 (k - 3) + 0..39, from drop 8 at x 630 on an edge; stage 8 as
// stage 7 but drop 3 at y 40..440 and drops 4-7 at x 540 + 20 (k - 4) + 0..39.
TEST_F(LaterTimelines, StagesFourToNineDropTheirItemsWhereTheirTablesSay) {
  struct Case {
    int stage, k, seed, item, x, y; // item 0: the need-based one, 192..197
  } cases[] = {
      {3, 0, 99, 0, 157, 480},  {3, 2, 99, 198, 157, 480}, {3, 8, 2024, 0, 367, 480},
      {4, 1, 99, 0, 640, 200},  {4, 3, 99, 0, 356, 0},      {4, 7, 2024, 0, 492, 480},
      {4, 9, 99, 200, 556, 0},
      {5, 0, 99, 0, 180, 0},    {5, 4, 99, 0, 0, 108},      {5, 7, 2024, 0, 640, 43},
      {5, 8, 99, 200, 0, 18},   {5, 9, 99, 200, 640, 18},
      {6, 1, 99, 0, 227, 0},    {6, 3, 99, 0, 122, 0},      {6, 9, 2024, 200, 542, 0},
      {7, 2, 99, 198, 640, 170}, {7, 4, 99, 0, 441, 0},     {7, 8, 2024, 200, 630, 480},
      {8, 3, 99, 0, 640, 123},  {8, 5, 2024, 0, 590, 480},  {8, 10, 99, 200, 630, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    SeedRandom(c.seed);
    g_ItemDropCount = c.k;
    g_BattleKills = kStageFrameTable[c.stage].dropStep * (c.k + 1);
    NoStockNoRush();
    ScriptFrame(c.stage, 7);
    const int slot = ItemSlot();
    ASSERT_GE(slot, 0) << "stage " << c.stage << " k " << c.k;
    if (c.item == 0) {
      EXPECT_GE(g_EnemyType[slot], 192) << "stage " << c.stage << " k " << c.k;
      EXPECT_LE(g_EnemyType[slot], 197) << "stage " << c.stage << " k " << c.k;
    } else {
      EXPECT_EQ(g_EnemyType[slot], c.item) << "stage " << c.stage << " k " << c.k;
    }
    EXPECT_EQ(g_EnemyX[slot], c.x) << "stage " << c.stage << " k " << c.k;
    EXPECT_EQ(g_EnemyY[slot], c.y) << "stage " << c.stage << " k " << c.k;
    EXPECT_EQ(g_ItemDropCount, c.k + 1);
  }
}

TEST_F(LaterTimelines, StagesFourToTenMoveTheirBackgrounds) {
  struct Case {
    int stage, frame, bossHp, startY, dx, y;
  } cases[] = {
      {3, 10, 0, 0, 1, 10},       {3, 6300, 50000, 0, -1, 0},  {3, 100, 50000, 0, 0, 10},
      {4, 10, 0, 0, 10, 1},       {4, 10, 0, 300, 10, 300},    {4, 6300, 50000, 5, 0, 4},
      {4, 6300, 50000, 0, 0, 0},
      {5, 10, 0, 480, 1, 479},    {5, 10, 0, 0, 1, 0},         {5, 6800, 50000, 9, 0, 9},
      {6, 10, 0, 0, 1, -10},      {6, 6600, 50000, 0, 0, 0},
      {7, 10, 0, 0, 5, 0},        {7, 6200, 0, 0, 0, 0},
      {8, 10, 0, 0, 1, 1},        {8, 11, 0, 0, 1, 0},         {8, 10, 0, 600, 1, 600},
      {8, 6200, 0, 0, 0, 0},
      {9, 900, 0, 0, 30, 15},     {9, 901, 0, 0, 1, 0},        {9, 902, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    FillPool(); // nothing spawns, no boss enters
    g_RushLatch = 1;
    g_ItemDropCount = 99;
    g_BossMaxHp = c.bossHp;
    g_BgScrollY = c.startY;
    g_SettingBackground = 1; // these stages move their offsets whatever the setting
    ScriptFrame(c.stage, c.frame);
    EXPECT_EQ(g_BgScrollX1, c.dx) << "stage " << c.stage << " frame " << c.frame;
    EXPECT_EQ(g_BgScrollX2, 1280 + c.dx) << "stage " << c.stage << " frame " << c.frame;
    EXPECT_EQ(g_BgScrollY, c.y) << "stage " << c.stage << " frame " << c.frame;
  }
}

TEST_F(LaterTimelines, TenthStageItemsThenTheBossOnTheFirstEmptyFrameAfter900) {
  stage_audio::LoadTestAudio();
  g_SettingBgmOff = 0;
  g_SettingSoundEffects = 2;
  if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
  ScriptFrame(9, 1);
  EXPECT_EQ(stage_audio::PlayingTrack(), -1) << "no stage track";
  struct Case {
    int frame;
    Spots spots;
    std::vector<int> types;
  } cases[] = {
      {100, {{640, 100}, {640, 240}, {640, 380}}, {194, 194, 194}},
      {200, {{640, 170}, {640, 310}}, {197, 198}},
      {300, {{640, 100}, {640, 240}, {640, 380}}, {200, 200, 200}},
      {150, {}, {}},
  };
  for (const Case& c : cases) {
    ClearBattleField();
    ScriptFrame(9, c.frame);
    Spots spots;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i)) spots.push_back({g_EnemyX[i], g_EnemyY[i]});
    EXPECT_EQ(spots, c.spots) << c.frame;
    EXPECT_EQ(TypesInSlotOrder(), c.types) << c.frame;
  }
  // At 900 the field is empty but it is too early; at 901 an item still on the field holds
  // the boss back; at 902 it is gone and the boss enters.
  ClearBattleField();
  ScriptFrame(9, 900);
  EXPECT_EQ(g_BossMaxHp, 0);
  PlaceEnemy(5, 200, 600, 240, 20, 20);
  ScriptFrame(9, 901);
  EXPECT_EQ(g_BossMaxHp, 0);
  EXPECT_EQ(stage_audio::PlayingTrack(), -1);
  ClearBattleField();
  ScriptFrame(9, 902);
  ASSERT_TRUE(EnemySlotInUse(0));
  EXPECT_EQ(g_EnemyType[0], 26);
  EXPECT_GT(g_BossMaxHp, 0);
  EXPECT_EQ(stage_audio::PlayingTrack(), 27);
  // Only once: the boss is in.
  ScriptFrame(9, 903);
  EXPECT_EQ(Count(26), 1);
  StopMusicHandle(kit::g_Music.playingHandle);
}

} // namespace
