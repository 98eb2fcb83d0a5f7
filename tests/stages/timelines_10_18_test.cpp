// The timelines of the eleventh to the nineteenth stage: the frames their rules pin, the twelfth
// stage's turning entry edge, the fifteenth's heat, the eighteenth's scroll speed and drift, the
// groups their waves send, where their items fall, how their backgrounds move, and the medley's
// windows, its own phase and its drops.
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

using timeline_test::ArmWave;
using timeline_test::DrawsOfScriptFrame;
using Spots = std::vector<std::pair<int, int>>;

// The timeline fixture with the kit started and the stage-specific fields of these stages
// (entry edge, turn timer and count, heat) as a battle starts them.
class LateTimelines : public timeline_test::Timelines {
protected:
  void SetUp() override {
    loop_test::StartKitOnce();
    timeline_test::Timelines::SetUp();
    g_EntryDirection = g_DirectionTimer = g_DirectionChanges = 0;
    g_StageHeat = 0;
    g_BattleKills = 0;
    g_EscapedCount = g_ComboTotal = 0;
    g_PlayerX = 100;
    g_PlayerY = 240;
  }

  // Keeps a run of a script free of the stock, the rush and the drops.
  static void Quiet() {
    g_LiveEnemyCount = 50;
    g_RushLatch = 1;
    g_ItemDropCount = 99;
  }
};

TEST_F(LateTimelines, EleventhStageStockEntersFurtherRightTheFullerTheField) {
  struct Case {
    int live, x;
  } cases[] = {{0, 640}, {3, 670}, {10, 740}, {11, -1}}; // 11: above the stock limit
  for (const Case& c : cases) {
    SetUp();
    g_LiveEnemyCount = c.live;
    g_ItemDropCount = 99;
    ScriptFrame(10, 7); // no phase spawn, formation or wave on frame 7
    EXPECT_EQ(Count(119), c.x < 0 ? 0 : 1) << c.live;
    if (c.x >= 0) {
      EXPECT_EQ(Count(119, c.x), 1) << c.live;
      EXPECT_EQ(Count(119, 640), c.x == 640 ? 1 : 0) << c.live;
    }
  }
}

TEST_F(LateTimelines, EleventhStagePhaseEndBringsOnlyAPinwheelOfSphinxes) {
  for (int seed : {1, 2, 3, 4}) {
    SetUp();
    SeedRandom(seed);
    g_LiveEnemyCount = 0; // the stock would enter now if the phase went on
    g_ComboTotal = 5000;
    g_ItemDropCount = 0;
    g_BattleKills = 5000;
    ScriptFrame(10, 7200);
    const Spots spots = SpotsOf(122);
    const Spots first = {{640, 120}, {120, 0}, {0, 360}, {480, 480}};
    const Spots second = {{640, 360}, {480, 0}, {0, 120}, {120, 480}};
    EXPECT_TRUE(spots == first || spots == second) << seed;
    EXPECT_EQ(TypesInSlotOrder().size(), 4u) << "no stock, wave, drop or phase spawn";
  }
}

TEST_F(LateTimelines, EleventhStageMummyColumnsEnterFromBehind) {
  Quiet();
  ScriptFrame(10, 3300);
  EXPECT_EQ(SpotsOf(121),
            (Spots{{-40, 0}, {-40, 60}, {-40, 120}, {-20, 0}, {-20, 60}, {-20, 120}}));
  SetUp();
  Quiet();
  ScriptFrame(10, 7000);
  EXPECT_EQ(Count(121, -40), 8);
  EXPECT_EQ(Count(121, -20), 8);
}

// Runs the twelfth stage's script over the frames first..last (the medley's when medley is
// set) and returns the frames on which an announcement started and a turn took effect.
struct TurnLog {
  std::vector<int> announced, turned;
};
TurnLog RunTurns(int stageId, int first, int last) {
  TurnLog log;
  for (int f = first; f <= last; ++f) {
    const int timer = g_DirectionTimer, changes = g_DirectionChanges;
    g_StageId = stageId;
    g_BattleFrame = f - 1;
    g_LiveEnemyCount = 50;
    g_RushLatch = 1;
    RunStageScript();
    if (timer < 10 && g_DirectionTimer >= 10) log.announced.push_back(f);
    if (g_DirectionChanges != changes) log.turned.push_back(f);
  }
  return log;
}

TEST_F(LateTimelines, TwelfthStageAnnouncesATurnEveryThousandAndTurns180FramesLater) {
  TurnLog log = RunTurns(11, 990, 2010);
  EXPECT_EQ(log.announced, (std::vector<int>{1001, 2001}));
  EXPECT_EQ(log.turned, (std::vector<int>{1180}));
  EXPECT_NE(g_EntryDirection, 0) << "a turn never keeps the edge";
  // Kills bring the announcement earlier, one frame per kill.
  SetUp();
  g_BattleKills = 25;
  log = RunTurns(11, 970, 1160);
  EXPECT_EQ(log.announced, (std::vector<int>{976}));
  EXPECT_EQ(log.turned, (std::vector<int>{1155}));
  // None starts from the phase end on; one under way completes, without its missiles.
  SetUp();
  g_DirectionTimer = 2 + 10 * 2; // two calls left, to edge 2
  g_DirectionChanges = 5;
  ClearBattleField();
  log = RunTurns(11, 6000, 6003);
  EXPECT_EQ(log.turned, (std::vector<int>{6001}));
  EXPECT_TRUE(log.announced.empty());
  EXPECT_EQ(g_EntryDirection, 2);
  EXPECT_EQ(Count(154), 0);
}

TEST_F(LateTimelines, TwelfthStageTurnsToEachOfTheThreeOtherEdges) {
  for (int edge = 0; edge < 4; ++edge) {
    std::vector<int> seen(4, 0);
    for (int seed = 1; seed <= 30; ++seed) {
      SetUp();
      SeedRandom(seed);
      g_EntryDirection = edge;
      RunTurns(11, 1001, 1001);
      ASSERT_GE(g_DirectionTimer, 10);
      seen[g_DirectionTimer % 10] += 1;
    }
    EXPECT_EQ(seen[edge], 0) << "a turn never keeps edge " << edge;
    for (int other = 0; other < 4; ++other) {
      if (other == edge) continue;
      EXPECT_GT(seen[other], 0) << edge << " to " << other;
    }
  }
}

TEST_F(LateTimelines, TwelfthStageTurnSendsTenMissilesFromOutsideTheNewEdge) {
  struct Case {
    int edge;
    int xLo, xHi, yLo, yHi;
  } cases[] = {
      {0, 640, 840, 1, 479}, {1, 1, 639, 480, 680}, {2, -200, 0, 1, 479}, {3, 1, 639, -200, 0}};
  for (const Case& c : cases) {
    SetUp();
    ClearBattleField();
    g_DirectionTimer = 10 + c.edge; // the last call of an announcement
    RunTurns(11, 1200, 1200);
    EXPECT_EQ(g_EntryDirection, c.edge);
    const Spots spots = SpotsOf(154);
    EXPECT_EQ(spots.size(), 10u) << c.edge;
    for (const auto& s : spots) {
      EXPECT_GE(s.first, c.xLo) << c.edge;
      EXPECT_LE(s.first, c.xHi) << c.edge;
      EXPECT_GE(s.second, c.yLo) << c.edge;
      EXPECT_LE(s.second, c.yHi) << c.edge;
    }
  }
}

// The drop point and the phase side are drawn on every frame of the phase, inside the medley
// too: three draws on a frame that spawns nothing (a full pool keeps the spawns' own out).
TEST_F(LateTimelines, TwelfthStageDrawsItsDropPointAndPhaseSideOnEveryPhaseFrame) {
  struct Case {
    int stageId, frame, draws;
  } cases[] = {
      {11, 7, 3}, {11, 5999, 3}, {11, 6001, 0}, {18, 4007, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    FillPool();
    g_RushLatch = 1;
    g_DirectionChanges = 9; // no announcement
    EXPECT_EQ(DrawsOfScriptFrame(c.stageId, c.frame), c.draws) << c.stageId << " " << c.frame;
  }
}

TEST_F(LateTimelines, TwelfthStagePhaseEnemiesNeverComeFromTheOppositeEdge) {
  // Entry edge right: the phase sides 1 (top), 2 (right itself) and 3 (bottom), never 0.
  int fromRight = 0;
  for (int seed = 1; seed <= 60; ++seed) {
    SetUp();
    SeedRandom(seed);
    Quiet();
    ScriptFrame(11, 2100); // a frame of helicopters, kamikazes and planes
    for (const auto& s : SpotsOf(160)) {
      EXPECT_FALSE(s.first == 0 && s.second == 479) << seed;
      if (s.first == 640) ++fromRight;
    }
  }
  EXPECT_GT(fromRight, 30) << "the entry edge itself two times in three";
}

TEST_F(LateTimelines, TwelfthStageWaveGroupsComeFromTheEntryEdge) {
  // The no-damage group along the bottom edge, one in each fifth of its width.
  g_EntryDirection = 1;
  Quiet();
  ArmWave(11, WAVE_NO_DAMAGE);
  ScriptFrame(11, 7);
  const Spots spots = SpotsOf(156);
  ASSERT_EQ(spots.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(spots[i].second, 480);
    EXPECT_GE(spots[i].first, 20 + 120 * i);
    EXPECT_LE(spots[i].first, 140 + 120 * i);
  }
  // The miss group beside the field near a top entry edge: x beyond its left or right.
  SetUp();
  g_EntryDirection = 3;
  Quiet();
  ArmWave(11, WAVE_MISS);
  ScriptFrame(11, 7);
  for (const auto& s : SpotsOf(153)) {
    EXPECT_TRUE(s.first <= 0 || (s.first >= 640 && s.first <= 740)) << s.first;
    EXPECT_LE(s.second, 119);
  }
}

TEST_F(LateTimelines, ThirteenthStageEndsItsPhaseWithAFigureOf33) {
  g_LiveEnemyCount = 0;
  g_ComboTotal = 5000;
  ScriptFrame(12, 7200);
  EXPECT_EQ(Count(163), 33);
  EXPECT_EQ(Count(161), 0) << "no stock";
  EXPECT_EQ(Count(163, 320), 8); // four full rows and four pairs
  EXPECT_EQ(Count(163, 480), 1); // the one in the middle of the second row
}

TEST_F(LateTimelines, ThirteenthStageScrollSpeedsUpAndSwaysByThousands) {
  struct Case {
    int frame, dx, dy;
  } cases[] = {{999, 3, 2},     {1000, 4, -2},   {2500, 5, 2},
               {7000, 10, -2},  {7199, 10, -2},  {7200, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    Quiet();
    ScriptFrame(12, c.frame);
    EXPECT_EQ(g_BgScrollX1, c.dx) << c.frame;
    EXPECT_EQ(g_BgScrollY, c.dy) << c.frame;
  }
}

// The side of each group by its tally (the no-fire group by the no-move wave's tally): the
// edge coordinate every member shares; the other one is drawn (kDrawn).
TEST_F(LateTimelines, FourteenthStageWavesAlternateTheirSides) {
  constexpr int kDrawn = -999;
  struct Case {
    int wave, tally, noMoveTally, type, x, y;
  } cases[] = {
      {WAVE_COMBO, 0, 0, 4, 660, kDrawn},        {WAVE_COMBO, 1, 0, 62, -20, kDrawn},
      {WAVE_COMBO, 2, 0, 4, 660, kDrawn},        {WAVE_NO_DAMAGE, 1, 0, 91, kDrawn, -20},
      {WAVE_NO_MOVE, 1, 1, 59, kDrawn, -20},     {WAVE_NO_MOVE, 3, 3, 59, kDrawn, 500},
      {WAVE_NO_FIRE, 7, 0, 90, 660, kDrawn},     {WAVE_NO_FIRE, 0, 1, 91, kDrawn, 500},
      {WAVE_NO_FIRE, 3, 2, 90, -20, kDrawn},     {WAVE_NO_FIRE, 0, 7, 91, kDrawn, -20},
      {WAVE_MISS, 1, 0, 90, -20, kDrawn},
  };
  for (const Case& c : cases) {
    SetUp();
    Quiet();
    ArmWave(13, c.wave);
    int* tallies[WAVE_COUNT] = {&g_ComboReinforceTally, &g_NoDamageReinforceTally,
                                &g_CutReinforceTally,   &g_NoMoveReinforceTally,
                                &g_NoFireReinforceTally, &g_RushReinforceTally,
                                &g_MissReinforceTally};
    g_NoMoveReinforceTally = c.noMoveTally;
    *tallies[c.wave] = c.tally;
    ScriptFrame(13, 7);
    const Spots spots = SpotsOf(c.type);
    ASSERT_FALSE(spots.empty()) << "wave " << c.wave << " tally " << c.tally;
    for (const auto& s : spots) {
      if (c.x != kDrawn) {
        EXPECT_EQ(s.first, c.x) << "wave " << c.wave << " tally " << c.tally;
      }
      if (c.y != kDrawn) {
        EXPECT_EQ(s.second, c.y) << "wave " << c.wave << " tally " << c.tally;
      }
    }
  }
}

TEST_F(LateTimelines, FourteenthStageWallsAndItsStillBackground) {
  // Frame 160: the corner walls and the phase's wall from the right.
  Quiet();
  ScriptFrame(13, 160);
  EXPECT_EQ(Count(170), 5);
  EXPECT_EQ(Count(170, 640), 1);
  // Frame 260: the two walls closing in from the right.
  SetUp();
  Quiet();
  ScriptFrame(13, 260);
  EXPECT_EQ(SpotsOf(170), (Spots{{700, 44}, {700, 436}}));
  struct Case {
    int frame, bossHp, dx, dy;
  } cases[] = {{10, 0, 5, 0}, {2500, 0, 0, -5}, {4500, 0, -5, 0}, {7999, 0, 0, 5},
               {8000, 0, 0, 0}, {9000, 70000, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    Quiet();
    g_BossMaxHp = c.bossHp;
    ScriptFrame(13, c.frame);
    EXPECT_EQ(g_BgScrollX1, c.dx) << c.frame;
    EXPECT_EQ(g_BgScrollY, c.dy) << c.frame;
  }
}

TEST_F(LateTimelines, FifteenthStageHeatBurnsAShipLowOnTheScreen) {
  struct Case {
    int stageId, y, clearTimer, startHeat, heat;
  } cases[] = {
      {14, 470, 0, 0, 350},   {14, 120, 0, 500, 500}, {14, 110, 0, 500, 490},
      {14, 50, 0, 5, 0},      {14, 470, 1, 0, 0},     {18, 470, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Quiet();
    g_PlayerY = c.y;
    g_ClearTimer = c.clearTimer;
    g_StageHeat = c.startHeat;
    ScriptFrame(c.stageId, c.stageId == 18 ? 5207 : 7);
    EXPECT_EQ(g_StageHeat, c.heat) << "stage " << c.stageId << " y " << c.y;
    EXPECT_EQ(g_PlayerHp, 100);
  }
  // At the bottom the heat costs 20 HP on every 138th frame.
  SetUp();
  g_PlayerY = 470;
  std::vector<int> hits;
  for (int f = 1; f <= 300; ++f) {
    Quiet();
    const int hp = g_PlayerHp;
    ScriptFrame(14, f);
    if (g_PlayerHp != hp) hits.push_back(f);
  }
  EXPECT_EQ(hits, (std::vector<int>{138, 276}));
  EXPECT_EQ(g_PlayerHp, 60);
}

TEST_F(LateTimelines, FifteenthStageSnowSpritesStartInPairs) {
  Quiet();
  ScriptFrame(14, 3900);
  EXPECT_EQ(SpotsOf(82), (Spots{{50, 30}, {50, 50}, {50, 70}, {50, 30}, {50, 50}, {50, 70}}));
}

TEST_F(LateTimelines, SixteenthStageRushStopsAt6000WhileTheOtherWavesGoOn) {
  for (int frame : {5999, 6001}) {
    SetUp();
    g_LiveEnemyCount = 60;
    g_RushLatch = 0;
    g_ItemDropCount = 99;
    g_EscapedCount = 30;
    ScriptFrame(15, frame);
    EXPECT_EQ(Count(36), frame < 6000 ? 31 : 0) << frame;
    EXPECT_EQ(Count(32), 5) << "the miss wave, frame " << frame;
  }
  SetUp();
  Quiet();
  ScriptFrame(15, 4000);
  EXPECT_EQ(SpotsOf(148), (Spots{{660, 240}, {660, 240}}));
}

TEST_F(LateTimelines, SeventeenthStageStockComesInPairsFromBehind) {
  g_LiveEnemyCount = 9;
  g_ItemDropCount = 99;
  ScriptFrame(16, 7);
  EXPECT_EQ(Count(45, 0), 1);
  EXPECT_EQ(Count(139, 0), 1);
  EXPECT_EQ(g_StockSpawnTally, 1);
  EXPECT_EQ(g_LiveEnemyCount, 11);
  // The zigzag of dragons pauses after its fifth and ends at the phase end.
  for (int frame : {6880, 6900, 7200}) {
    SetUp();
    Quiet();
    ScriptFrame(16, frame);
    EXPECT_EQ(Count(149), frame == 6900 ? 0 : 1) << frame;
  }
}

TEST_F(LateTimelines, EighteenthStageScrollSpeedAndDrift) {
  struct Case {
    int stageId, frame, startDrift, speed, drift, side; // side: x of the stock
  } cases[] = {
      {17, 1799, 0, 1, 0, 640},   {17, 1800, 0, 1, 1, 640},  {17, 2400, 1, -2, 1, 0},
      {17, 3600, 1, -2, -2, 0},   {17, 5400, -2, 3, 3, 640}, {17, 7200, 3, -4, 3, -1},
      {18, 6400, 1400, 3, 1, 640}, // the medley's window: the drift follows the speed's sign
  };
  for (const Case& c : cases) {
    SetUp();
    g_LiveEnemyCount = 0;
    g_DirectionTimer = c.startDrift;
    ScriptFrame(c.stageId, c.frame);
    EXPECT_EQ(g_DirectionChanges, c.speed) << c.frame;
    EXPECT_EQ(g_DirectionTimer, c.drift) << c.frame;
    EXPECT_EQ(g_BgScrollX1, c.speed) << c.frame;
    EXPECT_EQ(g_BgScrollY, c.drift) << c.frame;
    if (c.side >= 0) {
      EXPECT_EQ(Count(c.side == 640 ? 94 : 95, c.side), 1) << c.frame;
    }
  }
  // From the boss frame on the background stands still.
  SetUp();
  Quiet();
  ScriptFrame(17, 7400);
  EXPECT_EQ(g_BgScrollX1, 0);
}

TEST_F(LateTimelines, EighteenthStageShisaRideTheScroll) {
  struct Case {
    int frame, right, left;
  } cases[] = {{60, 1, 0}, {61, 0, 0}, {2407, 0, 1}, {2408, 0, 0}, {4806, 1, 0}, {4807, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    Quiet();
    ScriptFrame(17, c.frame);
    EXPECT_EQ(Count(72, 660), c.right) << c.frame;
    EXPECT_EQ(Count(72, -20), c.left) << c.frame;
  }
}

TEST_F(LateTimelines, MedleyHandsItsFramesToTheOtherStagesThenRunsItsOwnPhase) {
  // Frame 6799: the eighteenth stage's window, its stock from the right; 6800: the medley's
  // own ghosts from the bottom.
  g_LiveEnemyCount = 0;
  ScriptFrame(18, 6799);
  EXPECT_EQ(Count(94, 640), 1);
  EXPECT_EQ(Count(49), 0);
  SetUp();
  g_LiveEnemyCount = 0;
  ScriptFrame(18, 6800);
  EXPECT_EQ(Count(94), 0);
  EXPECT_EQ(Count(49), 1);
  EXPECT_EQ(SpotsOf(49)[0].second, 480);
  // The twelfth stage's window turns twice, at 4179 and 4359; its third announcement is cut
  // off by the window's end.
  SetUp();
  const TurnLog log = RunTurns(18, 4000, 4420);
  EXPECT_EQ(log.announced, (std::vector<int>{4000, 4180, 4360}));
  EXPECT_EQ(log.turned, (std::vector<int>{4179, 4359}));
  EXPECT_EQ(g_DirectionChanges, 2);
  // The window of the ninth stage's id is skipped: frame 3600 runs the eleventh stage's.
  SetUp();
  Quiet();
  ScriptFrame(18, 3600);
  EXPECT_EQ(Count(121), 6);
}

TEST_F(LateTimelines, MedleyDropsFallFromTheEdgeFartherFromTheShip) {
  struct Case {
    int k, shipX, shipY, frame, x, y, item;
  } cases[] = {
      {0, 100, 200, 7, 640, 200, 0},   {0, 400, 300, 7, 0, 300, 0},
      {1, 500, 100, 7, 500, 480, 0},   {1, 200, 300, 7, 200, 0, 0},
      {2, 100, 50, 6900, 640, 50, 198}, {3, 320, 240, 9799, 320, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    g_LiveEnemyCount = 50;
    g_RushLatch = 1;
    g_ItemDropCount = c.k;
    g_BattleKills = 300 * (c.k + 1);
    g_PlayerX = c.shipX;
    g_PlayerY = c.shipY;
    ScriptFrame(18, c.frame);
    const int slot = ItemSlot();
    ASSERT_GE(slot, 0) << "k " << c.k;
    EXPECT_EQ(g_EnemyX[slot], c.x) << "k " << c.k;
    EXPECT_EQ(g_EnemyY[slot], c.y) << "k " << c.k;
    if (c.item != 0) {
      EXPECT_EQ(g_EnemyType[slot], c.item);
    }
    EXPECT_EQ(g_ItemDropCount, c.k + 1);
  }
  // The window scripts drop nothing of their own (600 kills would make the third drop of the
  // seventh stage, whose window this is, due), and nothing drops from 9800 on.
  for (int frame : {2407, 9800}) {
    SetUp();
    g_LiveEnemyCount = 50;
    g_RushLatch = 1;
    g_BattleKills = 600;
    ScriptFrame(18, frame);
    EXPECT_EQ(g_ItemDropCount, frame < 9800 ? 2 : 0) << frame;
  }
}

TEST_F(LateTimelines, MedleyPlaysItsOwnTrackOnFrameOne) {
  stage_audio::LoadTestAudio();
  g_SettingBgmOff = 0;
  if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
  ScriptFrame(18, 1);
  EXPECT_EQ(stage_audio::PlayingTrack(), 17);
  ScriptFrame(10, 1);
  EXPECT_EQ(stage_audio::PlayingTrack(), 9);
  StopMusicHandle(kit::g_Music.playingHandle);
}

} // namespace
