// The scripts of the thirteenth and fourteenth stages. The thirteenth sends warriors from the
// right in ever denser ranks, lines of sentinels across the field, and ends its phase with a
// figure of 33 of them while its scenery speeds up and sways. The fourteenth turns the edge its
// phase enemies come from every 2000 frames, alternates the sides of its waves and keeps sending
// walls that cannot be destroyed. Every position that takes two draws draws y before x.
#include <initializer_list>

#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_drops.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"

namespace {

// ==== Stage id 12 ====

constexpr int kStage12 = 12;
constexpr int kAbarel = 161, kShirushim = 162, kMomoshiki = 163, kJinu = 164, kSaiku = 165;
constexpr int kOrof = 166, kIkam = 167, kShimoruguru = 168, kRenbee = 169;

void SpawnStock12() { SpawnAtRandomY(kAbarel, 640, 0, 480); }

// Type 162 or 165 by one draw, made after the position's.
void SpawnEitherFootSoldier(int x, int y) {
  const int kind = RandomUpTo(1);
  SpawnNow(kShirushim + 3 * kind, x, y);
}

void SpawnWave12(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      for (int i = 0; i <= 4; ++i) SpawnAtRandomY(kMomoshiki, 460 + 40 * i, 0, 480);
      break;
    case WAVE_NO_DAMAGE:
      SpawnNow(kJinu, 640, 100);
      SpawnNow(kRenbee, 640, 380);
      break;
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 9; ++i) SpawnAtRandomY(kOrof, 640 + 9 * i, 0, 480);
      break;
    case WAVE_NO_MOVE:
      for (int n = 0; n < 3; ++n) SpawnAtRandomY(kIkam, 0, 0, 480);
      break;
    case WAVE_NO_FIRE:
      for (int i = 0; i <= 4; ++i) SpawnNow(kShimoruguru, 160 * i, 500);
      break;
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) {
        const int y = RandomUpTo(480);
        SpawnEitherFootSoldier(640 + 4 * i, y);
      }
      break;
    case WAVE_MISS:
      for (int i = 0; i <= 9; ++i) SpawnEitherFootSoldier(640 + 12 * i, 480 * i / 9);
      break;
    default: break;
  }
}

void SpawnDiver12() { SpawnAtRandomX(kShimoruguru, 0, 640, 500); }

// Foot soldiers from the right, one kind and then both and then the other ever faster; divers
// rise from below the field all through.
void RunPhaseSpawns12() {
  const int f = g_BattleFrame;
  if (f < 2400) {
    if (f % 40 == 0) SpawnAtRandomY(kShirushim, 640, 0, 480);
    if (f % 120 == 0) SpawnDiver12();
  } else if (f < 4800) {
    if (f % 70 == 0) SpawnAtRandomY(kShirushim, 640, 0, 480);
    if (f % 70 == 35) SpawnAtRandomY(kSaiku, 640, 0, 480);
    if (f % 100 == 0) SpawnDiver12();
  } else if (f < kStageFrameTable[kStage12].phaseEnd) {
    if (f % 30 == 0) SpawnAtRandomY(kSaiku, 640, 0, 480);
    if (f % 80 == 0) SpawnDiver12();
  }
}

// Three sentinels in a column at x, 40 or 50 pixels apart from y0, all at frame f.
void ScheduleSentinelTrio(int f, int x, int y0, int step) {
  for (int j = 0; j < 3; ++j) SpawnAt(kMomoshiki, f, x, y0 + step * j);
}

// The closing figure at the phase end: full rows of six on y 40, 140, 290 and 440, one in the
// middle of y 90, and pairs at the ends of y 190, 240, 340 and 390.
void ScheduleSentinelFigure12(int f) {
  constexpr int kRowX[6] = {320, 384, 448, 512, 576, 640};
  auto fullRow = [f, &kRowX](int y) {
    for (int x : kRowX) SpawnAt(kMomoshiki, f, x, y);
  };
  auto endPair = [f](int y) {
    SpawnAt(kMomoshiki, f, 320, y);
    SpawnAt(kMomoshiki, f, 640, y);
  };
  fullRow(40);
  SpawnAt(kMomoshiki, f, 480, 90);
  fullRow(140);
  endPair(190);
  endPair(240);
  fullRow(290);
  endPair(340);
  endPair(390);
  fullRow(440);
}

void RunSentinelFormations12() {
  ScheduleSentinelTrio(500, 480, 50, 50);
  ScheduleSentinelTrio(1000, 480, 330, 50);
  ScheduleSentinelTrio(1500, 480, 190, 50);
  for (int i = 0; i <= 8; ++i) SpawnAt(kMomoshiki, 2000 + 30 * i, 480 + 20 * i, 40 + 50 * i);
  for (int i = 0; i <= 8; ++i) SpawnAt(kMomoshiki, 2700 + 30 * i, 480 + 20 * i, 440 - 50 * i);
  ScheduleSentinelTrio(4000, 540, 0, 40);
  ScheduleSentinelTrio(4050, 540, 240, 40);
  ScheduleSentinelTrio(4100, 540, 120, 40);
  ScheduleSentinelTrio(4150, 540, 360, 40);
  ScheduleSentinelTrio(5500, 540, 360, 40);
  ScheduleSentinelTrio(5550, 540, 120, 40);
  ScheduleSentinelTrio(5600, 540, 240, 40);
  ScheduleSentinelTrio(5650, 540, 0, 40);
  ScheduleSentinelFigure12(kStageFrameTable[kStage12].phaseEnd);
}

// Squids from behind, all at the left edge.
struct SquidRow {
  int frame, count;
  int ys[5];
};
constexpr SquidRow kSquids12[] = {
    {1000, 3, {100, 200, 300}},           {2000, 3, {180, 280, 380}},
    {3000, 4, {100, 200, 300, 400}},      {4000, 4, {80, 180, 280, 380}},
    {5000, 5, {100, 150, 200, 250, 300}}, {6000, 5, {230, 280, 330, 380, 430}},
};

void RunSquidFormations12() {
  for (const SquidRow& row : kSquids12)
    for (int j = 0; j < row.count; ++j) SpawnAt(kIkam, row.frame, 0, row.ys[j]);
}

// The scenery speeds up by one every thousand frames and sways up and down, turning at the
// same frames.
void MoveBackground12() {
  const int f = g_BattleFrame;
  if (f < kStageFrameTable[kStage12].phaseEnd) {
    const int thousands = f / 1000;
    g_BgScrollX1 += thousands + 3;
    g_BgScrollX2 += thousands + 3;
    g_BgScrollY += thousands % 2 == 0 ? 2 : -2;
  }
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 += 8;
    g_BgScrollX2 += 8;
    g_BgScrollY -= 4;
  }
}

// ==== Stage id 13 ====

constexpr int kStage13 = 13;
constexpr int kZako = 1, kRightCannon = 4, kGuzu = 37, kWhiteSnail = 58, kBlackSnail = 59;
constexpr int kLeftCannon = 62, kStoneStatue = 90, kStoneIdol = 91, kMonolithWall = 170;

// The edges of the field, as the stage's quarters turn through them.
constexpr int SIDE_RIGHT = 0, SIDE_TOP = 1, SIDE_LEFT = 2, SIDE_BOTTOM = 3;

// A zako from the right or a guzu from the left; the choice is drawn before the height.
void SpawnStock13() {
  const int r = RandomUpTo(1);
  if (r == 0) SpawnAtRandomY(kZako, 640, 0, 480);
  else SpawnAtRandomY(kGuzu, 0, 0, 480);
}

// At a random place along a side: the right and left at x 640 and 0, the top and bottom at
// y 0 and 480, offset by `outside` pixels beyond the edge.
void SpawnAlongSide(int type, int side, int outside) {
  switch (side) {
    case SIDE_RIGHT: SpawnAtRandomY(type, 640 + outside, 0, 480); break;
    case SIDE_TOP: SpawnAtRandomX(type, 0, 640, -outside); break;
    case SIDE_LEFT: SpawnAtRandomY(type, -outside, 0, 480); break;
    default: SpawnAtRandomX(type, 0, 640, 480 + outside); break;
  }
}

// Five or six of a type in a wrapped line from a drawn start p, 30 pixels apart: across the
// field at y when horizontal, down the field at x otherwise.
void SpawnWrappedLine(int type, int count, int pSpread, bool horizontal, int edge) {
  const int p = RandomUpTo(pSpread);
  for (int i = 0; i < count; ++i) {
    if (horizontal) SpawnNow(type, (p + 30 * i) % 640, edge);
    else SpawnNow(type, edge, (p + 30 * i) % 480);
  }
}

// The no-move and no-fire groups turn through four sides, each with its type, by the number of
// no-move waves so far: count of them along the turn's side, 20 pixels outside it.
struct SideTurn {
  int type, side;
};
constexpr SideTurn kSnailTurns13[4] = {
    {kWhiteSnail, SIDE_RIGHT}, {kBlackSnail, SIDE_TOP}, {kWhiteSnail, SIDE_LEFT},
    {kBlackSnail, SIDE_BOTTOM}};
constexpr SideTurn kStoneTurns13[4] = {
    {kStoneStatue, SIDE_RIGHT}, {kStoneIdol, SIDE_BOTTOM}, {kStoneStatue, SIDE_LEFT},
    {kStoneIdol, SIDE_TOP}};

void SpawnTurningGroup(const SideTurn (&turns)[4], int count) {
  const SideTurn& turn = turns[g_NoMoveReinforceTally % 4];
  for (int n = 0; n < count; ++n) SpawnAlongSide(turn.type, turn.side, 20);
}

// The other groups alternate their side with their own tally, read before the wave raises it.
void SpawnWave13(int wave) {
  switch (wave) {
    case WAVE_COMBO: {
      const bool first = g_ComboReinforceTally % 2 == 0;
      for (int i = 0; i <= 4; ++i)
        SpawnNow(first ? kRightCannon : kLeftCannon, first ? 660 : -20, 50 + 95 * i);
      break;
    }
    case WAVE_NO_DAMAGE:
      SpawnWrappedLine(kStoneIdol, 5, 520, true, g_NoDamageReinforceTally % 2 == 0 ? 500 : -20);
      break;
    case WAVE_CUT_BULLETS:
      SpawnWrappedLine(kWhiteSnail, 6, 330, false, g_CutReinforceTally % 2 == 0 ? 660 : -20);
      break;
    case WAVE_NO_MOVE: SpawnTurningGroup(kSnailTurns13, 5); break;
    case WAVE_NO_FIRE: SpawnTurningGroup(kStoneTurns13, 4); break;
    case WAVE_RUSH:
      for (int i = 0; i <= 5; ++i) {
        SpawnAtRandomY(kZako, 640 + 6 * i, 0, 480);
        SpawnAtRandomY(kGuzu, -6 * i, 0, 480);
      }
      break;
    case WAVE_MISS:
      SpawnWrappedLine(kStoneStatue, 5, 360, false, g_MissReinforceTally % 2 == 0 ? 660 : -20);
      break;
    default: break;
  }
}

// The drops alternate between the right and the left edge.
void SpawnDrop13(int k, int item) {
  constexpr int kTopOrBottomX[4] = {540, 80, 580, 40};
  switch (k) {
    case 0:
    case 2: SpawnAtRandomY(item, 640, 120, 240); break;
    case 1: SpawnAtRandomY(item, 0, 120, 240); break;
    case 3: SpawnAtRandomY(item, 0, 40, 400); break;
    case 4:
    case 5:
    case 6:
    case 7: SpawnAtTopOrBottom(item, kTopOrBottomX[k - 4], 39); break;
    default: SpawnAtRandomY(item, 640 * (g_ItemDropCount % 2), 40, 440); break;
  }
}

// Each quarter of the phase has its own edge: right, top, left, bottom. Snails, stone figures
// and a wall come from it, the figures half as often as the snails.
void RunPhaseSpawns13() {
  struct Quarter {
    int snail, snailEvery, stone, stoneEvery, side;
  };
  constexpr Quarter kQuarters[4] = {
      {kWhiteSnail, 50, kStoneStatue, 100, SIDE_RIGHT},
      {kBlackSnail, 45, kStoneIdol, 90, SIDE_TOP},
      {kWhiteSnail, 40, kStoneStatue, 80, SIDE_LEFT},
      {kBlackSnail, 35, kStoneIdol, 70, SIDE_BOTTOM},
  };
  const int f = g_BattleFrame;
  if (f >= kStageFrameTable[kStage13].phaseEnd) return;
  const Quarter& q = kQuarters[f / 2000];
  if (f % q.snailEvery == 0) SpawnAlongSide(q.snail, q.side, 0);
  if (f % q.stoneEvery == 0) SpawnAlongSide(q.stone, q.side, 0);
  if (f % 40 == 0) SpawnAlongSide(kMonolithWall, q.side, 0);
}

// Walls besides the phase's: two closing in from the right, a file down the middle, a line
// sweeping from behind, crossings from the left and from below, and one from each corner every
// 160 frames.
void RunWalls13() {
  const int f = g_BattleFrame;
  if (f > 200 && f < 1800 && f % 80 == 20) {
    SpawnNow(kMonolithWall, 700, f / 60 + 40);
    SpawnNow(kMonolithWall, 700, 440 - f / 60);
  }
  if (f > 2000 && f < 3800 && f % 80 == 0) SpawnNow(kMonolithWall, 320, -60);
  if (f > 4000 && f < 5800 && f % 80 == 0)
    SpawnNow(kMonolithWall, -60, (f / 80) % 4 >= 2 ? f / 60 + 40 : 440 - f / 60);
  if (f > 6000 && f < 7800 && f % 80 == 0) {
    if ((f / 80) % 5 < 2) SpawnNow(kMonolithWall, -60, 240);
    if ((f / 80) % 4 < 2) SpawnNow(kMonolithWall, 320, 500);
  }
  if (f < 7800 && f % 160 == 0) {
    SpawnNow(kMonolithWall, -60, 10);
    SpawnNow(kMonolithWall, 700, 470);
    SpawnNow(kMonolithWall, 630, -60);
    SpawnNow(kMonolithWall, 10, 540);
  }
}

// The scenery flows away from the quarter's edge; from the phase end on it stands still.
void MoveBackground13() {
  const int f = g_BattleFrame;
  if (f >= kStageFrameTable[kStage13].phaseEnd) return;
  switch (f / 2000) {
    case 0: g_BgScrollX1 += 5; g_BgScrollX2 += 5; break;
    case 1: g_BgScrollY -= 5; break;
    case 2: g_BgScrollX1 -= 5; g_BgScrollX2 -= 5; break;
    default: g_BgScrollY += 5; break;
  }
}

} // namespace

int RunStageScript12() {
  RunBaseStock(kStage12, SpawnStock12);
  RunReinforcementWaves(kStage12, SpawnWave12);
  RunPhaseSpawns12();
  RunIndexedTimeline<RunSentinelFormations12>();
  RunIndexedTimeline<RunSquidFormations12>();
  RunItemDrops(kStage12, SpawnRightEdgeDrop);
  RunBossEntry(kStage12);
  PlayStageMusic(kStage12);
  MoveBackground12();
  return 0;
}

int RunStageScript13() {
  RunBaseStock(kStage13, SpawnStock13);
  RunReinforcementWaves(kStage13, SpawnWave13);
  RunPhaseSpawns13();
  RunWalls13();
  RunItemDrops(kStage13, SpawnDrop13);
  RunBossEntry(kStage13);
  PlayStageMusic(kStage13);
  MoveBackground13();
  return 0;
}
