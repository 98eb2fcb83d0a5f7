// The scripts of the sixth and seventh stages, both with the longer grunt phase. The sixth
// climbs through the sky: its dragons and gas clouds enter at the top edge, its hawks climb
// from below, and its stock turns to the faster dragon halfway. The seventh floats in space
// among goblins: three of them per stock step, thrown axes and hammers from the bottom edge,
// sleds and trolleys on their circuits, and knights and paladins at both sides. Every position that takes two draws draws y before x.
#include <initializer_list>

#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"
#include "state/spawn_args.h"

namespace {

// ==== Stage id 5 ====

constexpr int kStage05 = 5;
constexpr int kZetRyu = 39, kBZetRyu = 40, kSpinDrago = 42, kSkyHawk = 53, kKarasuTengu = 78;
constexpr int kKuramaTengu = 79, kHitoGas = 110, kMegaGas = 111, kKaoGas = 138;

// From this frame on the stock is the stronger dragon and the second phase rules run.
constexpr int kSecondHalf05 = 3300;

void SpawnStock05() {
  SpawnAtRandomX(g_BattleFrame < kSecondHalf05 ? kZetRyu : kBZetRyu, 0, 640, 0);
}

void SpawnWave05(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      for (int i = 1; i <= 7; ++i) SpawnNow(kSpinDrago, 80 * i, -40);
      break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 4; ++i) SpawnAtRandomX(kHitoGas, 128 * i, 128, 0);
      break;
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 9; ++i) SpawnAtRandomX(kSkyHawk, 0, 640, 430 + 10 * i);
      break;
    case WAVE_NO_MOVE:
      // Left and right by turns, each higher above the top edge.
      for (int i = 0; i <= 5; ++i) SpawnNow(kMegaGas, 800 * (i % 2) - 80, -40 * i);
      break;
    case WAVE_NO_FIRE:
      // Left and right by turns, each a little further out: x 0, 650, -20, 670, ...
      for (int i = 0; i <= 9; ++i)
        SpawnAtRandomY(kKuramaTengu, (i % 2) * (20 * i + 640) - 10 * i, 0, 120);
      break;
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) SpawnAtRandomX(kZetRyu + i % 2, 0, 640, 480 + 10 * i);
      break;
    case WAVE_MISS:
      for (int i = 0; i <= 3; ++i) SpawnNow(kKarasuTengu, 640 * (i % 2), 40 * i);
      break;
    default: break;
  }
}

// Drops 3 to 7 come in from the sides by turns, each nearer the top.
struct SideDrop {
  int x, yBase;
};
constexpr SideDrop kSideDrops05[5] = {{640, 200}, {0, 100}, {640, 50}, {0, 30}, {640, 20}};

// The first three fall from the top; then from the sides, the EXP items from the ninth on at
// the left for even drops and the right for odd ones.
void SpawnDrop05(int k, int item) {
  if (k <= 2) SpawnAtRandomX(item, 80, 480, 0);
  else if (k <= 7) SpawnAtRandomY(item, kSideDrops05[k - 3].x, kSideDrops05[k - 3].yBase, 40);
  else SpawnAtRandomY(item, 640 * (k % 2), 10, 40);
}

// One range of the phase rules: the tengu type, the gas cloud's period and the hawks' period
// and remainder.
struct PhaseRange05 {
  int until;
  int tengu;
  int megaGasPeriod;
  int hawkPeriod, hawkAt;
};
constexpr PhaseRange05 kPhaseRanges05[] = {
    {kSecondHalf05, kKuramaTengu, 55, 50, 25},
    {6600, kKarasuTengu, 33, 40, 20},
};

void RunPhaseSpawns05() {
  const int f = g_BattleFrame;
  for (const PhaseRange05& r : kPhaseRanges05) {
    if (f >= r.until) continue;
    if (f % 50 == 0) SpawnAtRandomX(kKaoGas, 0, 640, 0);
    if (f % 67 == 0) SpawnAtRandomY(r.tengu, 640 * (f % 2), 0, 120);
    if (f % r.megaGasPeriod == 0) SpawnNow(kMegaGas, 560 * (f % 2) + 40, 0);
    if (f % r.hawkPeriod == r.hawkAt) SpawnAtRandomX(kSkyHawk, 0, 640, f / 200 + 480);
    return;
  }
}

// Streams of five spin dragons from the top edge, one every `spacing` frames.
struct DragoStream {
  int first, spacing, x;
};
constexpr DragoStream kDragoStreams05[] = {
    {300, 10, 100},  {600, 10, 540},  {900, 10, 150},  {1200, 10, 490}, {1500, 10, 200},
    {1800, 10, 440}, {2100, 10, 250}, {2400, 10, 390}, {2700, 10, 300}, {3000, 10, 340},
    {3600, 25, 100}, {3900, 25, 540}, {4300, 25, 150}, {4700, 25, 490}, {5100, 25, 200},
};

// The gas clouds at the top edge; the middle one at 6100 waits far right of the field.
constexpr int H = kHitoGas;
constexpr ScheduledSpawn kGasRows05[] = {
    {300, H, 40, 0},    {300, H, 600, 0},   {800, H, 80, 0},    {800, H, 600, 0},
    {1300, H, 40, 0},   {1300, H, 560, 0},  {1800, H, 80, 0},   {1800, H, 560, 0},
    {2300, H, 80, 0},   {2300, H, 520, 0},  {2800, H, 120, 0},  {2800, H, 560, 0},
    {3300, H, 120, 0},  {3300, H, 520, 0},
    {3600, H, 40, 0},   {3600, H, 100, 0},  {3600, H, 600, 0},
    {4100, H, 40, 0},   {4100, H, 540, 0},  {4100, H, 600, 0},
    {4600, H, 40, 0},   {4600, H, 160, 0},  {4600, H, 600, 0},
    {5100, H, 40, 0},   {5100, H, 480, 0},  {5100, H, 600, 0},
    {5600, H, 40, 0},   {5600, H, 220, 0},  {5600, H, 600, 0},
    {6100, H, 40, 0},   {6100, H, 1100, 0}, {6100, H, 600, 0},
    {6600, H, 80, 0},   {6600, H, 160, 0},  {6600, H, 240, 0},  {6600, H, 320, 0},
    {6600, H, 380, 0},  {6600, H, 440, 0},  {6600, H, 500, 0},  {6600, H, 560, 0},
};

void RunFormations05() {
  for (const DragoStream& s : kDragoStreams05)
    for (int j = 0; j < 5; ++j) SpawnAt(kSpinDrago, s.first + s.spacing * j, s.x, 0);
  // The stream at 440 waits longer for its last; the final two streams run side by side.
  for (int frame : {5500, 5525, 5550, 5575, 5800}) SpawnAt(kSpinDrago, frame, 440, 0);
  for (int x : {250, 390})
    for (int j = 0; j < 5; ++j) SpawnAt(kSpinDrago, 6100 + 25 * j, x, 0);
  RunSchedule(kGasRows05);
}

// The climb: the view drifts right and rises from the ground to the sky (from 480 to 0).
void MoveBackground05() {
  if (g_BattleFrame < 6800) {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    if (g_BgScrollY > 0) g_BgScrollY -= 1;
  }
}

// ==== Stage id 6 ====

constexpr int kStage06 = 6;
constexpr int kGobHei = 54, kGobKen = 55, kGobAxe = 56, kGobHammer = 57, kParaGob = 134;
constexpr int kSoriGob = 135, kToroGob = 136, kGobKnight = 144, kGobPaladin = 145;

// The rush sends sword goblins from this frame on.
constexpr int kLateRush06 = 4400;

// Three per step: a parachute goblin from the top, then the two walkers at either edge.
void SpawnStock06() {
  SpawnAtRandomX(kParaGob, 0, 640, 0);
  SpawnAtEitherEdge(kGobHei, 0, 480);
  SpawnAtEitherEdge(kGobKen, 0, 480);
}

// Five in a column at the left or the right edge (one draw).
void SpawnEdgeColumn(int type) {
  const int side = RandomUpTo(1);
  for (int i = 0; i <= 4; ++i) SpawnNow(type, 640 * side, 96 * i + 48);
}

// A row of eleven hammers along the bottom with two gaps: slot a in 1..12 and b two to eleven
// slots after it (modulo 13), so the gaps always differ. Both live in the spawn arguments.
void SpawnHammerRowWithGaps() {
  const int a = RandomUpTo(11);
  g_SpawnParam1 = a + 1;
  const int b = RandomUpTo(9);
  g_SpawnParam2 = (g_SpawnParam1 + b + 2) % 13;
  for (int i = 0; i <= 12; ++i) {
    if (i == g_SpawnParam1 || i == g_SpawnParam2) continue;
    SpawnNow(kGobHammer, i * 640 / 12, 480);
  }
}

void SpawnWave06(int wave) {
  switch (wave) {
    case WAVE_COMBO: SpawnEdgeColumn(kGobPaladin); break;
    case WAVE_NO_DAMAGE: SpawnEdgeColumn(kGobKnight); break;
    case WAVE_CUT_BULLETS: {
      int p = RandomUpTo(640);
      for (int i = 0; i <= 9; ++i) {
        SpawnNow(kGobAxe, p % 640, 480);
        p += 30;
      }
      break;
    }
    case WAVE_NO_MOVE:
      for (int i = 0; i < 15; ++i) SpawnAnywhere(kToroGob);
      break;
    case WAVE_NO_FIRE:
      for (int i = 0; i < 15; ++i) SpawnAnywhere(kSoriGob);
      break;
    case WAVE_RUSH: {
      // The height is drawn over 0..480 x frame: nearly all start far below the field and walk
      // across out of sight until their own exit test takes them.
      const int type = g_BattleFrame < kLateRush06 ? kGobHei : kGobKen;
      for (int i = 0; i <= 30; ++i) SpawnAtEitherEdge(type, 0, 480 * g_BattleFrame);
      break;
    }
    case WAVE_MISS: SpawnHammerRowWithGaps(); break;
    default: break;
  }
}

// Every item enters at the top edge: the first three near the middle, then at the left or the
// right (the side's draw before the offset's).
void SpawnDrop06(int k, int item) {
  if (k <= 2) {
    SpawnAtRandomX(item, 160, 320, 0);
    return;
  }
  const int side = RandomUpTo(1);
  const int dx = RandomUpTo(80);
  SpawnNow(item, 400 * side + dx + 80, 0);
}

void RunPhaseSpawns06() {
  const int f = g_BattleFrame;
  if (f < 2200) {
    if (f % 50 == 0) SpawnAtRandomX(kGobAxe, 0, 640, 480);
  } else if (f < kLateRush06) {
    if (f % 50 == 0) {
      const int p = RandomUpTo(640);
      SpawnNow(kGobAxe, p, 480);
      SpawnNow(kGobAxe, (p + 30) % 640, 480);
    }
  } else if (f < 6600) {
    if (f % 50 == 0) {
      const int p = RandomUpTo(580);
      SpawnNow(kGobHammer, p, 480);
      SpawnNow(kGobHammer, (p + 30) % 640, 480);
      SpawnNow(kGobHammer, (p + 60) % 640, 480);
    }
  }
  // Every thousand frames from 500, a swarm of sled and trolley goblins, larger each time.
  if (f < 6000 && f % 1000 == 500) {
    for (int i = 0; i <= f / 500 + 6; ++i) {
      SpawnAnywhere(kSoriGob);
      SpawnAnywhere(kToroGob);
    }
  }
}

// Short names keep the formation table one row per frame: N knights, P paladins.
constexpr int N = kGobKnight, P = kGobPaladin;
constexpr ScheduledSpawn kKnightFormations06[] = {
    {300, N, 640, 100},
    {600, P, 0, 100},
    {900, P, 640, 200},
    {1200, N, 0, 200},
    {1500, N, 640, 300},  {1500, P, 0, 300},
    {1800, P, 640, 330},  {1800, N, 640, 380},
    {2100, N, 0, 330},    {2100, N, 0, 380},
    {2400, P, 640, 230},  {2400, N, 640, 280},
    {2700, N, 0, 230},    {2700, P, 0, 280},
    {3000, P, 0, 130},    {3000, N, 0, 180},    {3000, N, 640, 130},  {3000, P, 640, 180},
    {3300, N, 640, 100},  {3300, P, 640, 100},
    {3600, N, 0, 100},    {3600, P, 0, 100},
    {3900, N, 640, 200},  {3900, P, 640, 200},
    {4200, N, 0, 200},    {4200, P, 0, 200},
    {4500, N, 640, 300},  {4500, P, 640, 300},  {4500, N, 0, 300},    {4500, P, 0, 300},
    {4800, N, 640, 330},  {4800, P, 640, 380},  {4800, N, 640, 330},  {4800, P, 640, 380},
    {5100, N, 0, 330},    {5100, P, 0, 380},    {5100, N, 0, 330},    {5100, P, 0, 380},
    {5400, N, 640, 230},  {5400, P, 640, 280},  {5400, N, 640, 230},  {5400, P, 640, 280},
    {5700, N, 0, 230},    {5700, P, 0, 280},    {5700, N, 0, 230},    {5700, P, 0, 280},
    {6000, N, 0, 130},    {6000, P, 0, 130},    {6000, N, 0, 180},    {6000, P, 0, 180},
    {6000, N, 640, 130},  {6000, P, 640, 130},  {6000, N, 640, 180},  {6000, P, 640, 180},
};

// Weightless drift: the view slides right and rolls downward without end (the drawer wraps it).
void MoveBackground06() {
  if (g_BattleFrame < 6600) {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    g_BgScrollY -= 10;
  }
}

} // namespace

int RunStageScript05() {
  RunBaseStock(kStage05, SpawnStock05);
  RunReinforcementWaves(kStage05, SpawnWave05);
  RunPhaseSpawns05();
  RunIndexedTimeline<RunFormations05>();
  RunItemDrops(kStage05, SpawnDrop05);
  RunBossEntry(kStage05);
  PlayStageMusic(kStage05);
  MoveBackground05();
  return 0;
}

int RunStageScript06() {
  RunBaseStock(kStage06, SpawnStock06);
  RunReinforcementWaves(kStage06, SpawnWave06);
  RunItemDrops(kStage06, SpawnDrop06);
  RunPhaseSpawns06();
  RunIndexedSchedule<kKnightFormations06>();
  RunBossEntry(kStage06);
  PlayStageMusic(kStage06);
  MoveBackground06();
  return 0;
}
