// The scripts of the fourth and fifth stages. The fourth drops its turtles from the top edge,
// raises squids and leviathans from the bottom one and sends fish in from both sides; every
// item it drops rises from the bottom. The fifth sends its lions in from far right and raises
// a column of nine carved bears from below the field on twelve fixed frames. Every position
// that takes two draws draws y before x.
#include <initializer_list>

#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"
#include "state/spawn_args.h"

namespace {

// ==== Stage id 3 ====

constexpr int kStage03 = 3;
constexpr int kJaranmo = 66, kMojaran = 67, kStarmy = 80, kStaryu = 81, kTurtle = 97;
constexpr int kComplexTurtle = 98, kKraaken = 99, kLeviathan = 100, kRedFish = 125;
constexpr int kBlueFish = 126;

void SpawnStock03() { SpawnAtRandomX(kTurtle, 0, 640, 0); }

void SpawnWave03(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      for (int i = 0; i <= 5; ++i) SpawnAtRandomY(kMojaran, 640 * (i % 2), 0, 480);
      break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 9; ++i) SpawnAtRandomX(kLeviathan, 0, 640, 480 + 20 * i);
      break;
    case WAVE_CUT_BULLETS:
      RandomUpTo(128); // a draw the group makes and never uses
      for (int i = 0; i < 6; ++i) {
        SpawnAtRandomY(kStarmy, -100, 0, 480);
        SpawnAtRandomY(kStaryu, 740, 0, 480);
      }
      break;
    case WAVE_NO_MOVE: {
      const int r = RandomUpTo(128);
      for (int i = 0; i <= 4; ++i) SpawnNow(kComplexTurtle, r + 128 * i, 0);
      break;
    }
    case WAVE_NO_FIRE:
      SpawnNow(kKraaken, 40, 480);
      SpawnNow(kKraaken, 600, 480);
      break;
    case WAVE_RUSH:
      // Near the top or the bottom, at either edge: y's R(1) and R(120), then x's R(1).
      for (int i = 0; i <= 30; ++i) {
        const int low = RandomUpTo(1);
        const int dy = RandomUpTo(120);
        const int side = RandomUpTo(1);
        SpawnNow(kRedFish + i % 2, 640 * side, 360 * low + dy);
      }
      break;
    case WAVE_MISS:
      for (int i = 0; i <= 5; ++i) SpawnAtRandomY(kJaranmo, 640 * (i % 2), 360, 120);
      break;
    default: break;
  }
}

// Every item rises from the bottom edge.
void SpawnDrop03(int, int item) { SpawnAtRandomX(item, 40, 560, 480); }

void RunPhaseSpawns03() {
  const int f = g_BattleFrame;
  if (f < 3000) {
    if (f % 30 == 0) SpawnAtEitherEdge(kRedFish, 0, 480);
    if (f % 50 == 25) SpawnAtRandomY(kStarmy, -80, 0, 480);
    if (f % 50 == 0) SpawnAtRandomY(kStaryu, 720, 0, 480);
  } else if (f < 6000) {
    if (f % 30 == 0) SpawnAtEitherEdge(kBlueFish, 0, 480);
    if (f % 40 == 0) SpawnAtRandomX(kLeviathan, 0, 640, 500);
    if (f % 40 == 0) SpawnAtRandomX(kComplexTurtle, 0, 640, 0);
  }
}

// Two rows of five at y 430 and 460, 30 px apart from x0 in the direction of step.
void ScheduleLowRows(int frame, int x0, int step) {
  for (int y : {430, 460})
    for (int i = 0; i < 5; ++i) SpawnAt(kJaranmo, frame, x0 + step * i, y);
}

// Three columns of three at y 350, 400 and 450, 50 px apart from x0.
void ScheduleLowBlock(int frame, int x0, int step) {
  for (int i = 0; i < 3; ++i)
    for (int y : {350, 400, 450}) SpawnAt(kJaranmo, frame, x0 + step * i, y);
}

// Three enemies on each of three spots of a diagonal.
void ScheduleTripleDiagonal(int frame, int x0, int step) {
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 3; ++i) SpawnAt(kMojaran, frame, x0 + step * i, 50 + 50 * i);
}

void RunFormations03() {
  ScheduleLowRows(200, -10, -30);
  ScheduleLowRows(600, 650, 30);
  for (int i = 0; i <= 5; ++i) SpawnAt(kJaranmo, 1000, -10, 128 * i);
  for (int i = 0; i <= 5; ++i) SpawnAt(kJaranmo, 1400, 650, 128 * i);
  ScheduleLowBlock(2000, 650, 50);
  ScheduleLowBlock(2600, -10, -50);
  ScheduleTripleDiagonal(3000, 650, 50);
  ScheduleTripleDiagonal(3500, -10, -50);
  for (int i = 0; i <= 20; ++i) SpawnAt(kMojaran, 4000 + 10 * i, -10, 440);
  for (int i = 0; i <= 20; ++i) SpawnAt(kMojaran, 5000 + 10 * i, 650, 440);
  for (int i = 0; i <= 8; ++i) SpawnAt(kMojaran, 6000, 650, 40 + 50 * i);
  for (int i = 0; i <= 8; ++i) SpawnAt(kMojaran, 6000, -10, 40 + 50 * i);
  // The squids rise in pairs that close in on both edges, then in two towers.
  for (int i = 0; i < 3; ++i) {
    SpawnAt(kKraaken, 1000 + 10 * i, 100 - 50 * i, 480);
    SpawnAt(kKraaken, 1000 + 10 * i, 540 + 50 * i, 480);
  }
  for (int x : {50, 590})
    for (int y : {480, 520, 560, 600}) SpawnAt(kKraaken, 2500, x, y);
  // A file across the bottom from left to right, then back.
  for (int i = 0; i <= 8; ++i) SpawnAt(kKraaken, 4000 + 20 * i, 64 + 64 * i, 480);
  for (int i = 0; i <= 8; ++i) SpawnAt(kKraaken, 5660 - 20 * i, 64 + 64 * i, 480);
}

// The scenery drifts and the sea's surface rolls past; the drawer wraps the height. In the
// boss fight the drift turns back.
void MoveBackground03() {
  if (g_BattleFrame < 6200) {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    g_BgScrollY += 10;
  }
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 -= 1;
    g_BgScrollX2 -= 1;
  }
}

// ==== Stage id 4 ====

constexpr int kStage04 = 4;
constexpr int kCarvedBear = 75, kBlubuta = 85, kChimeraLion = 96, kCentaur = 109;
constexpr int kBoxer = 115, kBlackHippo = 131, kRedHippo = 132, kBuffalo = 146;
constexpr int kBuffaChaos = 147;

void SpawnStock04() { SpawnAtRandomY(kBlubuta, 640, 0, 480); }

// A centaur below the bottom edge at x = xBase + R(xSpread), y = 480 + R(480): y's draw first.
void SpawnCentaurBelow(int xBase, int xSpread) {
  const int dy = RandomUpTo(480);
  const int dx = RandomUpTo(xSpread);
  SpawnNow(kCentaur, xBase + dx, 480 + dy);
}

void SpawnWave04(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      for (int i = 0; i <= 4; ++i) SpawnNow(kBuffalo, 640, i * 380 / 4 + 50);
      for (int i = 0; i <= 2; ++i) SpawnAtRandomY(kBuffaChaos, 0, 160 * i, 160);
      break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 1; ++i) SpawnAtRandomY(kChimeraLion, 740, 240 * i, 240);
      break;
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 7; ++i) SpawnAtRandomY(kBoxer, 640 + 50 * i, 0, 480);
      break;
    case WAVE_NO_MOVE:
      for (int i = 0; i < 4; ++i) {
        const int dy = RandomUpTo(360);
        const int dx = RandomUpTo(80);
        SpawnNow(kCentaur, 520 + dx, 520 + dy);
      }
      break;
    case WAVE_NO_FIRE:
      for (int i = 0; i <= 1; ++i) {
        SpawnAtRandomY(kBlackHippo, 0, 320 * i, 160);
        SpawnAtRandomY(kRedHippo, 640, 320 * i, 160);
      }
      break;
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) SpawnAtRandomY(kBlubuta, 640 + 4 * i, 0, 480);
      break;
    case WAVE_MISS: {
      const int r = RandomUpTo(91);
      for (int i = 0; i <= 6; ++i) SpawnNow(kCarvedBear, r + 96 * i, 530);
      break;
    }
    default: break;
  }
}

// The first three at the right edge; then at the top or the bottom edge, further right with
// each drop (the edge's draw first); the EXP items from the ninth on near the right.
void SpawnDrop04(int k, int item) {
  if (k <= 2) SpawnAtRandomY(item, 640, 40, 400);
  else if (k <= 7) SpawnAtTopOrBottom(item, 320 + 40 * (k - 3), 40);
  else SpawnAtTopOrBottom(item, 520, 40);
}

// One range of the phase rules: the periods of the hippos and buffaloes, the boxers' burst
// bound (spawns on every tenth frame while the frame within its 200 is at most the bound) and
// where the centaur rises.
struct PhaseRange04 {
  int until;
  int blackHippoPeriod; // 0: none
  int buffaloPeriod;
  int burstBound;
  int centaurPeriod, centaurX, centaurXSpread;
};
constexpr PhaseRange04 kPhaseRanges04[] = {
    {3000, 0, 80, 30, 200, 320, 280},
    {5000, 400, 72, 40, 150, 400, 200},
    {6000, 200, 64, 50, 100, 500, 140},
};

void RunPhaseSpawns04() {
  const int f = g_BattleFrame;
  for (const PhaseRange04& r : kPhaseRanges04) {
    if (f >= r.until) continue;
    if (f % 100 == 0) SpawnAtRandomY(kRedHippo, 640, 0, 480);
    if (r.blackHippoPeriod > 0 && f % r.blackHippoPeriod == 0)
      SpawnAtRandomY(kBlackHippo, 0, 0, 480);
    if (f % r.buffaloPeriod == 0) SpawnAtRandomY(kBuffalo, 640, 0, 480);
    if (f % 10 == 0 && f % 200 <= r.burstBound) SpawnAtRandomY(kBoxer, 640, 0, 480);
    if (f % r.centaurPeriod == 0) SpawnCentaurBelow(r.centaurX, r.centaurXSpread);
    return;
  }
}

// One chimera lion at x 960 on each of the frames, at y.
void ScheduleLions(int firstFrame, int frameStep, int count, int y) {
  for (int j = 0; j < count; ++j) SpawnAt(kChimeraLion, firstFrame + frameStep * j, 960, y);
}

// The frames on which a column of nine bears enters below the bottom edge, with the x of each:
// the base of the column plus p (the first seven) or q (the last five).
struct BearColumn {
  int frame, xBase, useQ;
};
constexpr BearColumn kBearColumns04[] = {
    {1000, 60, 0},  {1600, 210, 0}, {2300, 360, 0}, {2900, 510, 0}, {3500, 60, 0},
    {4000, 140, 0}, {4500, 220, 0}, {5000, 160, 1}, {5200, 40, 1},  {5400, 160, 1},
    {5600, 40, 1},  {5800, 160, 1},
};

void RunLions04() {
  for (int y : {50, 80, 110}) SpawnAt(kChimeraLion, 500, 960, y);
  for (int y : {330, 380, 430}) SpawnAt(kChimeraLion, 1000, 960, y);
  ScheduleLions(1500, 10, 3, 240);
  ScheduleLions(2000, 10, 3, 50);
  ScheduleLions(2500, 10, 3, 430);
  for (int frame : {3500, 3520})
    for (int y : {240, 50, 430}) SpawnAt(kChimeraLion, frame, 960, y);
  for (int j = 0; j <= 4; ++j) SpawnAt(kChimeraLion, 4500 + 10 * j, 960, 80 + 80 * j);
  for (int j = 0; j <= 4; ++j) SpawnAt(kChimeraLion, 4800 + 10 * j, 960, 400 - 80 * j);
  for (int y : {20, 40, 60, 80, 400, 420, 440, 460}) SpawnAt(kChimeraLion, 6000, 960, y);
}

int BearColumnEnters(int f) {
  for (const BearColumn& c : kBearColumns04)
    if (c.frame == f) return 1;
  return 0;
}

void RunFormations04() {
  RunIndexedTimeline<RunLions04>();
  // The bears' two offsets are drawn on every call, whether a column enters or not.
  const int p = RandomUpTo(100);
  const int q = RandomUpTo(120);
  if (g_TimelinePlainPath == 0 && BearColumnEnters(g_BattleFrame) == 0) {
    // Only the spawn point of the last bear of the last column remains.
    const BearColumn& last = kBearColumns04[sizeof kBearColumns04 / sizeof kBearColumns04[0] - 1];
    g_SpawnX = last.xBase + (last.useQ != 0 ? q : p);
    g_SpawnY = 530 + 60 * 8;
    return;
  }
  for (int j = 0; j <= 8; ++j)
    for (const BearColumn& c : kBearColumns04)
      SpawnAt(kCarvedBear, c.frame, c.xBase + (c.useQ != 0 ? q : p), 530 + 60 * j);
}

// The scenery races past and sinks a little; in the boss fight it stands and rises back.
void MoveBackground04() {
  if (g_BattleFrame < 6200) {
    g_BgScrollX1 += 10;
    g_BgScrollX2 += 10;
    if (g_BgScrollY < 300) g_BgScrollY += 1;
  }
  if (g_BossMaxHp > 0 && g_BgScrollY > 0) g_BgScrollY -= 1;
}

} // namespace

int RunStageScript03() {
  RunBaseStock(kStage03, SpawnStock03);
  RunReinforcementWaves(kStage03, SpawnWave03);
  RunItemDrops(kStage03, SpawnDrop03);
  RunPhaseSpawns03();
  RunIndexedTimeline<RunFormations03>();
  RunBossEntry(kStage03);
  PlayStageMusic(kStage03);
  MoveBackground03();
  return 0;
}

int RunStageScript04() {
  RunBaseStock(kStage04, SpawnStock04);
  RunReinforcementWaves(kStage04, SpawnWave04);
  RunPhaseSpawns04();
  RunFormations04();
  RunItemDrops(kStage04, SpawnDrop04);
  RunBossEntry(kStage04);
  PlayStageMusic(kStage04);
  MoveBackground04();
  return 0;
}
