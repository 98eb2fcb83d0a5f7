// The timelines of the first three stages: their phase spawns and formations by frame, the
// groups their waves send, where their items fall, the third stage's turning direction, and
// whole headless battles of each that end with the boss shot down and the clear, replayed
// exactly from their recordings.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_input.h"
#include "battle/loop_fixture.h"
#include "enemies/enemy_routines.h"
#include "enemies/enemy_types.h"
#include "enemies/pools_fixture.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/timeline_fixture.h"
#include "state/player_state.h"
#include "state/popup_slots.h"

namespace {

using timeline_test::Timelines;

TEST_F(Timelines, FirstStagePhaseSpawnsSwitchHalvesAroundFrame3000) {
  struct Case {
    int frame;
    int red, blue, skull, diver, charger;
  } cases[] = {
      {2850, 1, 0, 1, 0, 1}, // both first-half rules and the chargers
      {3000, 0, 0, 0, 0, 1}, // frame 3000 belongs to neither half
      {3025, 0, 0, 0, 1, 0}, // the second half shows first with a diving skull
      {3030, 0, 1, 0, 0, 1},
      {6000, 0, 0, 0, 0, 0}, // the grunt phase is over
  };
  for (const Case& c : cases) {
    SetUp();
    ScriptFrame(0, c.frame);
    EXPECT_EQ(Count(2), c.red) << c.frame;
    EXPECT_EQ(Count(3), c.blue) << c.frame;
    EXPECT_EQ(Count(5), c.skull) << c.frame;
    EXPECT_EQ(Count(6), c.diver) << c.frame;
    EXPECT_EQ(Count(7), c.charger) << c.frame;
    EXPECT_EQ(Count(1), c.frame < 6000 ? 1 : 0) << "the stock, frame " << c.frame;
  }
}

TEST_F(Timelines, FirstStageFormationsOfLightCannons) {
  struct Case {
    int frame;
    std::vector<int> ys; // of the cannons entering at x 660
  } cases[] = {
      {1000, {100, 380}},
      {2700, {40}},                         // the diagonal line, second step
      {3280, {50, 100, 150, 200, 250}},     // the widest row of the diamond round 150
      {3740, {280, 330, 380}},
      {4550, {80, 400}},                    // the pairs every 50 frames
      {4525, {}},
      {6000, {0, 80, 160, 240, 320, 400, 480}}, // the wall's column at 660
  };
  for (const Case& c : cases) {
    SetUp();
    ScriptFrame(0, c.frame);
    std::vector<int> ys;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == 4 && g_EnemyX[i] == 660) ys.push_back(g_EnemyY[i]);
    EXPECT_EQ(ys, c.ys) << c.frame;
  }
  SetUp();
  ScriptFrame(0, 6000);
  EXPECT_EQ(Count(4), 13); // the zigzag wall
  EXPECT_EQ(Count(4, 680), 6);
}

TEST_F(Timelines, FirstStageWaveGroups) {
  struct Case {
    const char* what;
    int* counter;
    int value;
    int type, count;
  } cases[] = {
      {"combo: five cannons", &g_ComboTotal, 1000, 4, 5},
      {"combo: four diving skulls", &g_ComboTotal, 1000, 6, 4},
      {"no damage: seven diving skulls", &g_NoDamageFrames, 300, 6, 7},
      {"cut bullets: skulls", &g_CutBulletCount, 25, 5, 5},
      {"cut bullets: diving skulls", &g_CutBulletCount, 25, 6, 5},
      {"no move: red blazes", &g_NoMoveFrames, 200, 2, 10},
      {"no fire: chargers", &g_NoFireFrames, 200, 7, 20},
      {"miss: red blazes", &g_EscapedCount, 30, 2, 5},
      {"miss: blue blazes", &g_EscapedCount, 30, 3, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    *c.counter = c.value;
    ScriptFrame(0, 7); // a frame without phase spawns or formations
    EXPECT_EQ(Count(c.type), c.count) << c.what;
  }
  // The combo's cannons stand in a column at the right edge, evenly spaced.
  SetUp();
  g_ComboTotal = 1000;
  ScriptFrame(0, 7);
  EXPECT_EQ(YsOf(4), (std::vector<int>{50, 145, 240, 335, 430}));
}

// Exact positions for two fixed seeds: every drop draws its y (the edge) before its x, so a
// swapped order or a changed band moves the item. The bands, for reading the figures: stage 0
// drops 0-2 at x 640, y 120..360; drop 3 y 40..440; drops 4-7 on an edge, x 540 + 20 (k - 4)
// + 0..39; later ones y 0..480. Stage 1 on an edge, x 300 + 40 k + 0..40, from drop 8 on
// x 620..639.
TEST_F(Timelines, FirstTwoStagesDropTheirItemsWhereTheirTablesSay) {
  struct Case {
    int stage, k, seed, item, x, y; // item 0: the need-based one, 192..197
  } cases[] = {
      {0, 0, 99, 0, 640, 170},  {0, 2, 2024, 198, 640, 260}, {0, 3, 99, 0, 640, 123},
      {0, 4, 99, 0, 561, 0},    {0, 4, 2024, 0, 570, 480},   {0, 7, 2024, 0, 630, 480},
      {0, 8, 99, 200, 640, 100}, {1, 0, 99, 0, 321, 0},      {1, 0, 2024, 0, 331, 480},
      {1, 5, 2024, 0, 531, 480}, {1, 2, 99, 198, 401, 0},    {1, 9, 2024, 200, 635, 480},
      {1, 9, 99, 200, 630, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    SeedRandom(c.seed);
    g_ItemDropCount = c.k;
    g_BattleKills = 300 * (c.k + 1);
    g_LiveEnemyCount = 50; // no stock spawn, no rush
    g_RushLatch = 1;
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

TEST_F(Timelines, FirstStageDrawsInTheWrittenOrder) {
  // Frame 30: the stock (y), a red blaze (y) and a charger (y) from the right: three draws.
  SeedRandom(5);
  const int stockY = RandomUpTo(480);
  const int redY = RandomUpTo(480);
  const int chargerY = RandomUpTo(480);
  SetUp();
  SeedRandom(5);
  ScriptFrame(0, 30);
  EXPECT_EQ(YsOf(1), std::vector<int>{stockY});
  ASSERT_EQ(Count(2), 1);
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
    if (EnemySlotInUse(i) && g_EnemyType[i] == 2) {
      EXPECT_EQ(g_EnemyVy[i], redY); // its base line
    }
  }
  EXPECT_EQ(YsOf(7), std::vector<int>{chargerY});
}

TEST_F(Timelines, FirstTwoStagesScrollAndPinTheirBackground) {
  struct Case {
    int stage, frame, bossHp, scrollY, x1, y;
  } cases[] = {
      {0, 10, 0, 0, 1, 2},       {0, 10, 0, 479, 1, 481},  {0, 10, 0, 480, 1, 480},
      {0, 6300, 64000, 480, 2, 480}, {0, 100, 64000, 0, 3, 2},
      {1, 10, 0, 0, 2, 1},       {1, 10, 0, 200, 2, 200},  {1, 6300, 60000, 200, 0, 200},
  };
  for (const Case& c : cases) {
    SetUp();
    g_BossMaxHp = c.bossHp;
    g_BgScrollY = c.scrollY;
    g_LiveEnemyCount = 50;
    g_RushLatch = 1;
    ScriptFrame(c.stage, c.frame);
    EXPECT_EQ(g_BgScrollX1, c.x1) << c.stage << " " << c.frame;
    EXPECT_EQ(g_BgScrollX2, 1280 + c.x1) << c.stage << " " << c.frame;
    EXPECT_EQ(g_BgScrollY, c.y) << c.stage << " " << c.frame;
  }
}

TEST_F(Timelines, ThirdStageTurnsWithKillsAndFrames) {
  struct Case {
    int kills, frame, bossHp, step;
  } cases[] = {
      {0, 1, 0, -10},     // left phase, racing backward
      {0, 1300, 0, -1},   // slowing before the turn
      {0, 1500, 0, 5},    // right phase
      {0, 2800, 0, 1},
      {100, 1, 0, -10},   // M = 501
      {300, 1, 0, 5},     // M = 1501: kills turned it already
      {600, 1, 0, -10},   // M = 3001: and back again
      {0, 6300, 50000, -15},
  };
  for (const Case& c : cases) {
    SetUp();
    g_BattleKills = c.kills;
    g_BossMaxHp = c.bossHp;
    g_LiveEnemyCount = 50;
    g_RushLatch = 1;
    g_ItemDropCount = 99; // no drop due
    ScriptFrame(2, c.frame);
    EXPECT_EQ(g_BgScrollX1, c.step) << c.kills << " kills, frame " << c.frame;
    EXPECT_EQ(g_BgScrollY, c.frame < 6200 ? -3 : 0);
  }
}

TEST_F(Timelines, ThirdStageDropsFallByProgressWithAColumnFirst) {
  g_LiveEnemyCount = 50;
  g_RushLatch = 1;
  ScriptFrame(2, 2000); // M exactly 2000: nothing yet
  EXPECT_EQ(g_ItemDropCount, 0);
  EXPECT_EQ(ItemSlot(), -1);
  ScriptFrame(2, 2001);
  EXPECT_EQ(g_ItemDropCount, 1);
  const int first = ItemSlot();
  ASSERT_GE(first, 0);
  EXPECT_EQ(g_EnemyX[first], 640);
  EXPECT_GE(g_EnemyY[first], 220);
  EXPECT_LE(g_EnemyY[first], 260);
  // The second by kills: 800 kills and frame 3 make M = 4003 > 4000.
  SetUp();
  g_LiveEnemyCount = 50;
  g_RushLatch = 1;
  g_ItemDropCount = 1;
  g_BattleKills = 800;
  ScriptFrame(2, 3);
  const int second = ItemSlot();
  ASSERT_GE(second, 0);
  EXPECT_EQ(g_EnemyX[second], 0);
  const int y = g_EnemyY[second];
  EXPECT_TRUE((y >= 170 && y <= 210) || (y >= 270 && y <= 310)) << y;
}

using timeline_test::DrawsOfScriptFrame;

TEST_F(Timelines, WaveGroupsOfTheThreeStagesMakeTheirDraws) {
  struct Case {
    int stage, wave, draws;
  } cases[] = {
      {0, WAVE_COMBO, 1},        {0, WAVE_NO_DAMAGE, 0}, {0, WAVE_CUT_BULLETS, 0},
      {0, WAVE_NO_MOVE, 20},     {0, WAVE_NO_FIRE, 40},  {0, WAVE_RUSH, 31},
      {0, WAVE_MISS, 0},
      {1, WAVE_COMBO, 4},        {1, WAVE_NO_DAMAGE, 1}, {1, WAVE_CUT_BULLETS, 0},
      {1, WAVE_NO_MOVE, 1},      {1, WAVE_NO_FIRE, 1},   {1, WAVE_RUSH, 31},
      {1, WAVE_MISS, 0},
      // The third stage's groups draw alike in both phases.
      {2, WAVE_COMBO, 20},       {2, WAVE_NO_DAMAGE, 4}, {2, WAVE_CUT_BULLETS, 30},
      {2, WAVE_NO_MOVE, 20},     {2, WAVE_NO_FIRE, 30},  {2, WAVE_RUSH, 50},
      {2, WAVE_MISS, 1},
  };
  for (const Case& c : cases) {
    for (int kills : {0, 300}) { // the third stage: M = 7 (left phase) or 1507 (right phase)
      if (c.stage != 2 && kills != 0) continue;
      SetUp();
      g_BattleKills = kills;
      g_LiveEnemyCount = 50; // above every stock limit
      g_RushLatch = 1;
      g_ItemDropCount = 99;  // no drop due
      timeline_test::ArmWave(c.stage, c.wave);
      FillPool(); // only the script's draws are counted
      // Frame 7 has no phase spawn and no formation in any of the three stages.
      EXPECT_EQ(DrawsOfScriptFrame(c.stage, 7), c.draws)
          << "stage " << c.stage << ", wave " << c.wave << ", kills " << kills;
    }
  }
}

TEST_F(Timelines, ThirdStageRushDrawsEachYBeforeItsX) {
  SeedRandom(77);
  int ys[25], xs[25];
  for (int i = 0; i < 25; ++i) {
    ys[i] = RandomUpTo(480);
    xs[i] = 640 + RandomUpTo(50);
  }
  SeedRandom(77);
  g_LiveEnemyCount = 50;
  g_ItemDropCount = 99;
  ScriptFrame(2, 7); // left phase: 25 zakos from the right
  int n = 0;
  for (int i = 0; i < ENEMY_SLOT_COUNT && n < 25; ++i) {
    if (!EnemySlotInUse(i) || g_EnemyType[i] != 1) continue;
    EXPECT_EQ(g_EnemyY[i], ys[n]) << n;
    EXPECT_EQ(g_EnemyX[i], xs[n]) << n;
    ++n;
  }
  EXPECT_EQ(n, 25);
}

// The item's y for two fixed seeds is exact: the offset is drawn before the edge jump, so a
// swapped order moves it. The bands, for reading the figures: drops 0-4 at 220, 170, 120, 70,
// 40 plus 0..40, drops 1-4 jumping 100, 200, 300, 360 toward the bottom edge on the second
// draw; from drop 5 on 40..440.
TEST_F(Timelines, ThirdStageDropsAlternateSidesAndReachTheEdges) {
  struct Case {
    int k, seed, item, x, draws, y;
  } cases[] = {
      {0, 99, 0, 640, 1, 228},   {1, 99, 0, 0, 2, 278},     {1, 5, 0, 0, 2, 189},
      {2, 99, 198, 640, 2, 328}, {2, 5, 198, 640, 2, 139},  {3, 5, 0, 0, 2, 89},
      {4, 99, 0, 640, 2, 408},   {4, 5, 0, 640, 2, 59},     {5, 99, 0, 0, 1, 123},
      {7, 5, 0, 0, 1, 232},      {8, 99, 200, 640, 1, 123}, {9, 5, 200, 0, 1, 232},
  };
  for (const Case& c : cases) {
    // The script's own draws, counted with a full pool so that no spawn draws for itself; the
    // lost drop still counts.
    SetUp();
    g_ItemDropCount = c.k;
    g_BattleKills = 400 * (c.k + 1); // M = 2000 (k + 1) + 7
    g_RushLatch = 1;
    FillPool();
    EXPECT_EQ(DrawsOfScriptFrame(2, 7), c.draws) << "k " << c.k;
    EXPECT_EQ(g_ItemDropCount, c.k + 1);
    // Where the item falls.
    SetUp();
    SeedRandom(c.seed);
    g_ItemDropCount = c.k;
    g_BattleKills = 400 * (c.k + 1);
    g_RushLatch = 1;
    g_LiveEnemyCount = 50;
    ScriptFrame(2, 7);
    const int slot = ItemSlot();
    ASSERT_GE(slot, 0) << "k " << c.k;
    if (c.item == 0) {
      EXPECT_GE(g_EnemyType[slot], 192) << "k " << c.k;
      EXPECT_LE(g_EnemyType[slot], 197) << "k " << c.k;
    } else {
      EXPECT_EQ(g_EnemyType[slot], c.item) << "k " << c.k;
    }
    EXPECT_EQ(g_EnemyX[slot], c.x) << "k " << c.k;
    EXPECT_EQ(g_EnemyY[slot], c.y) << "k " << c.k << " seed " << c.seed;
    EXPECT_EQ(g_ItemDropCount, c.k + 1);
  }
}

// ---- Whole battles ----

using loop_test::BattleTest;
using loop_test::Hold;

class StageBattles : public BattleTest {
protected:
  // Fire all the time with all three weapon keys.
  static void HoldAllWeapons(int frames) {
    loop_test::ScriptKeys({{g_KeyBindings[0], 0, 1, frames},
                           {g_KeyBindings[1], 0, 1, frames},
                           {g_KeyBindings[2], 0, 1, frames}});
  }

  struct Outcome {
    int frames;
    uint64_t hash;
    int endFrame;
  };

  // Records a battle of the stage, then checks that two playbacks reproduce it.
  static Outcome RecordAndReplay(int stageId, int seed, const std::vector<int>& mustAppear) {
    constexpr int kLimit = 12000;
    g_StageId = stageId;
    g_StoryProgress[stageId] = 3;
    loop_test::StrongLoadout(600);
    g_ReplayRecording = 1;
    SeedRandom(seed);
    InitBattle();
    HoldAllWeapons(kLimit);
    std::vector<bool> seen(ENEMY_TYPE_LAST + 1, false);
    int frames = 0;
    bool bossIn = false;
    int bossFrame = 0;
    while (frames < kLimit) {
      ++frames;
      const int ended = RunBattleFrame();
      for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
        if (EnemySlotInUse(i)) seen[g_EnemyType[i]] = true;
      if (!bossIn && g_BossMaxHp > 0) {
        bossIn = true;
        bossFrame = g_BattleFrame;
      }
      if (ended == 1) break;
    }
    kit::ClearActiveInputScript();
    Outcome out{frames, loop_test::BattleStateHash(), g_BattleFrame};
    EXPECT_LT(frames, kLimit) << "the battle ended";
    EXPECT_TRUE(bossIn);
    EXPECT_GT(bossFrame, kStageFrameTable[stageId].bossFrame) << "after the grunt phase";
    EXPECT_GT(g_ClearTimer, 0) << "ended by the clear";
    EXPECT_GE(g_PlayerHp, 0);
    EXPECT_EQ(g_KillCounts[kStageFrameTable[stageId].bossType == 8    ? 150
                           : kStageFrameTable[stageId].bossType == 9 ? 151
                                                                      : 154],
              1);
    EXPECT_TRUE(BattleEndsWithResultScreen());
    for (int type : mustAppear) EXPECT_TRUE(seen[type]) << "type " << type << " appeared";

    loop_test::ExpectTwoExactPlaybacks(seed, kLimit, frames, out.endFrame, out.hash);
    return out;
  }
};

TEST_F(StageBattles, FirstStagePlaysWholeAndReplaysExactly) {
  for (int& k : g_KillCounts) k = 0;
  RecordAndReplay(0, 1201, {1, 2, 3, 4, 5, 6, 7, 8});
}

// Every grunt type of the timeline, the boss and (second stage) the minions it releases.
TEST_F(StageBattles, SecondStagePlaysWholeAndReplaysExactly) {
  for (int& k : g_KillCounts) k = 0;
  RecordAndReplay(1, 1202, {30, 31, 38, 41, 43, 44, 46, 9, 10, 11});
}

TEST_F(StageBattles, ThirdStagePlaysWholeAndReplaysExactly) {
  for (int& k : g_KillCounts) k = 0;
  RecordAndReplay(2, 1203, {1, 33, 34, 37, 140, 141, 142, 143, 12});
}

} // namespace
