// The scripts of the last three story stages. The eighth sends piglets hopping in from the
// right, bursts of homers, trents that pop out of the top and bottom edges and now and then one
// of three big enemies, whose kind in the combo wave turns with each such wave; the twin
// wolves end it. The ninth burns: birds, rolling darumas, salamanders crawling along floor and
// ceiling and self-destructing gliders, with raised wave thresholds and no formations. The
// tenth is short: three rounds of items, then the final boss once the field is empty. Every
// position that takes two draws draws y before x.
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/spawn_args.h"

namespace {

// An item at x 630, at the top or the bottom edge (one draw).
void SpawnAtRightTopOrBottom(int item) {
  const int edge = RandomUpTo(1);
  SpawnNow(item, 630, 480 * edge);
}

// ==== Stage id 7 ====

constexpr int kStage07 = 7;
constexpr int kAnkouun = 63, kButaBokan = 70, kGobuta = 84, kShildra = 86, kAkain = 88;
constexpr int kAoin = 89, kKareking = 101, kTrent = 108;

// The piglet reads its first spawn argument; the script clears it before it spawns one.
void ClearGobutaArgument() { g_SpawnParam1 = 0; }

void SpawnStock07() {
  ClearGobutaArgument();
  SpawnAtRandomY(kGobuta, 640, 0, 480);
}

// The combo wave's big enemy, by the combo waves so far: the pig bomber, the anglerfish at a
// corner (its height's draw before its side's), or the dead-tree king above or below.
void SpawnComboShip07() {
  switch (g_ComboReinforceTally % 3) {
    case 0: SpawnAtRandomY(kButaBokan, 680, 120, 240); break;
    case 1: {
      const int low = RandomUpTo(1);
      const int right = RandomUpTo(1);
      SpawnNow(kAnkouun, 720 * right - 40, 480 * low);
      break;
    }
    default: {
      const int low = RandomUpTo(1);
      SpawnNow(kKareking, 480, 680 * low - 100);
      break;
    }
  }
}

// Three at x 600 in bands of 100 from y 80 (one draw each).
void SpawnThreeInBands(int type) {
  for (int i = 0; i < 3; ++i) SpawnAtRandomY(type, 600, 80 + 100 * i, 100);
}

void SpawnWave07(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      SpawnComboShip07();
      SpawnNow(kTrent, g_PlayerX, 0);
      SpawnNow(kTrent, g_PlayerX, 480);
      break;
    case WAVE_NO_DAMAGE: {
      const int type = g_BattleFrame < 3000 ? kAkain : kAoin;
      SpawnNow(type, 500, 60);
      SpawnNow(type, 580, 180);
      SpawnNow(type, 580, 300);
      SpawnNow(type, 500, 420);
      break;
    }
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 10; ++i) SpawnAtRandomY(kShildra, 640 + 4 * i, 0, 480);
      break;
    case WAVE_NO_MOVE: SpawnThreeInBands(kAoin); break;
    case WAVE_NO_FIRE: SpawnThreeInBands(kAkain); break;
    case WAVE_RUSH:
      ClearGobutaArgument();
      for (int i = 0; i <= 30; ++i) SpawnAtRandomY(kGobuta, 640 + 4 * i, 0, 480);
      break;
    case WAVE_MISS: {
      const int dx = RandomUpTo(540);
      SpawnNow(kTrent, 50 + dx, 0);
      SpawnNow(kTrent, 50 + dx, 480);
      break;
    }
    default: break;
  }
}

void SpawnDrop07(int k, int item) {
  if (k <= 2) SpawnAtRandomY(item, 640, 120, 240);
  else if (k <= 7) SpawnAtTopOrBottom(item, 360 + 60 * (k - 3), 39);
  else SpawnAtRightTopOrBottom(item);
}

// One range of the phase rules: the piglets' period, the homers' burst (every tenth frame
// while the frame within `burstCycle` is below 50) and the trents' period, above at remainder
// 0 and below at half the period.
struct PhaseRange07 {
  int until;
  int gobutaPeriod, burstCycle, trentPeriod;
};
constexpr PhaseRange07 kPhaseRanges07[] = {{3000, 40, 400, 200}, {6000, 35, 300, 180}};

void RunPhaseSpawns07() {
  const int f = g_BattleFrame;
  for (const PhaseRange07& r : kPhaseRanges07) {
    if (f >= r.until) continue;
    ClearGobutaArgument();
    if (f % r.gobutaPeriod == 0) SpawnAtRandomY(kGobuta, 640, 0, 480);
    if (f % 10 == 0 && f % r.burstCycle < 50) SpawnAtRandomY(kShildra, 640, 0, 480);
    if (f % r.trentPeriod == 0) SpawnAtRandomX(kTrent, 50, 540, 0);
    if (f % r.trentPeriod == r.trentPeriod / 2) SpawnAtRandomX(kTrent, 50, 540, 480);
    return;
  }
}

constexpr int B = kButaBokan, A = kAnkouun, K = kKareking;
constexpr ScheduledSpawn kShips07[] = {
    {500, B, 740, 100},
    {800, B, 740, 380},
    {1100, B, 740, 240},
    {1800, A, 680, 0},    {1800, A, 680, 480},
    {2500, K, 480, -100}, {2500, K, 480, 580},
    {3200, B, 740, 240},
    {3500, B, 740, 380},
    {3800, B, 740, 100},
    {4400, B, 740, 100},  {4400, B, 740, 380},  {4400, B, 740, 240},
    {5100, A, 680, 0},    {5100, A, 680, 480},  {5100, A, -40, 0},    {5100, A, -40, 480},
    {5800, K, 480, -100}, {5800, K, 480, 580},  {5800, K, 580, -100}, {5800, K, 580, 580},
};

void MoveBackground07() {
  if (g_BattleFrame < 6200) {
    g_BgScrollX1 += 5;
    g_BgScrollX2 += 5;
  }
}

// ==== Stage id 8 ====

constexpr int kStage08 = 8;
constexpr int kDaruma = 71, kKokko = 112, kKokkei = 113, kJibaku = 114, kSalamander = 116;
constexpr int kIfrit = 128, kFireMan = 137;

void SpawnStock08() { SpawnAtRandomY(kFireMan, 640, 0, 480); }

// The height of a salamander on the floor or the ceiling (one draw).
int FloorOrCeiling() {
  const int low = RandomUpTo(1);
  return 400 * low + 40;
}

void SpawnWave08(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      for (int i = 0; i < 5; ++i) SpawnAtRandomY(kDaruma, 640, 0, 480);
      break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 2; ++i) SpawnAtRandomY(kIfrit, 640, 90 + 100 * i, 100);
      break;
    case WAVE_CUT_BULLETS:
      // Two draws make the height (nearer the middle), then the x.
      for (int i = 0; i < 3; ++i) {
        const int y1 = RandomUpTo(240);
        const int y2 = RandomUpTo(240);
        const int x = RandomUpTo(640);
        SpawnNow(kJibaku, x, y1 + y2);
      }
      break;
    case WAVE_NO_MOVE:
      for (int i = 0; i <= 3; ++i) {
        SpawnNow(kSalamander, 640 + 40 * i, 40);
        SpawnNow(kSalamander, 640 + 40 * i, 440);
      }
      break;
    case WAVE_NO_FIRE:
      for (int i = 0; i < 10; ++i) {
        SpawnAtRandomY(kKokko, 640, 0, 480);
        SpawnAtRandomY(kKokkei, 640, 0, 480);
      }
      break;
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) SpawnAtRandomY(kFireMan, 640 + 4 * i, 0, 480);
      break;
    case WAVE_MISS: {
      const int y = FloorOrCeiling();
      for (int i = 0; i <= 5; ++i) SpawnNow(kSalamander, 640 + 40 * i, y);
      break;
    }
    default: break;
  }
}

// The chicks' stream: the first range only the plain chick, the second either kind (the y's
// draw before the kind's), the third only the grown one.
void SpawnChick08(int range) {
  if (range == 1) {
    const int y = RandomUpTo(480);
    const int grown = RandomUpTo(1);
    SpawnNow(kKokko + grown, 640, y);
  } else {
    SpawnAtRandomY(range == 0 ? kKokko : kKokkei, 640, 0, 480);
  }
}

// One range of the phase rules: the trio's period and where its glider may appear.
struct PhaseRange08 {
  int until;
  int trioPeriod;
  int jibakuX, jibakuXSpread;
};
constexpr PhaseRange08 kPhaseRanges08[] = {
    {2000, 100, 430, 210}, {4000, 90, 220, 420}, {6000, 80, 0, 640}};

void RunPhaseSpawns08() {
  const int f = g_BattleFrame;
  for (int range = 0; range < 3; ++range) {
    const PhaseRange08& r = kPhaseRanges08[range];
    if (f >= r.until) continue;
    if (f % 30 == 0) SpawnChick08(range);
    if (f % r.trioPeriod == 0) {
      // A daruma, a salamander on the floor or the ceiling, and a glider further left as the
      // stage goes on.
      SpawnAtRandomY(kDaruma, 640, 0, 480);
      const int salamanderY = FloorOrCeiling();
      SpawnNow(kSalamander, 640, salamanderY);
      const int y = RandomUpTo(480);
      const int dx = RandomUpTo(r.jibakuXSpread);
      SpawnNow(kJibaku, r.jibakuX + dx, y);
    }
    return;
  }
}

void SpawnDrop08(int k, int item) {
  if (k <= 2) SpawnAtRandomY(item, 640, 120, 240);
  else if (k == 3) SpawnAtRandomY(item, 640, 40, 400);
  else if (k <= 7) SpawnAtTopOrBottom(item, 540 + 20 * (k - 4), 39);
  else SpawnAtRightTopOrBottom(item);
}

void MoveBackground08() {
  if (g_BattleFrame < 6200) {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    if (g_BattleFrame % 10 == 0 && g_BgScrollY < 600) g_BgScrollY += 1;
  }
}

// ==== Stage id 9 ====

constexpr int kStage09 = 9;
constexpr ScheduledSpawn kItems09[] = {
    {100, ITEM_DRAGON_KILLER, 640, 100}, {100, ITEM_DRAGON_KILLER, 640, 240},
    {100, ITEM_DRAGON_KILLER, 640, 380},
    {200, ITEM_APPLE, 640, 170},         {200, ITEM_GOGGLES, 640, 310},
    {300, ITEM_EXP, 640, 100},           {300, ITEM_EXP, 640, 240},
    {300, ITEM_EXP, 640, 380},
};

// A rush through the scenery until the boss may come, then a slow drift.
void MoveBackground09() {
  if (g_BattleFrame <= kStageFrameTable[kStage09].bossFrame) {
    g_BgScrollX1 += 30;
    g_BgScrollX2 += 30;
    g_BgScrollY += 15;
  } else {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    if (g_BattleFrame % 2 == 0) g_BgScrollY += 1;
  }
}

} // namespace

int RunStageScript07() {
  RunBaseStock(kStage07, SpawnStock07);
  RunReinforcementWaves(kStage07, SpawnWave07);
  RunItemDrops(kStage07, SpawnDrop07);
  RunPhaseSpawns07();
  RunIndexedSchedule<kShips07>();
  RunBossEntry(kStage07);
  PlayStageMusic(kStage07);
  MoveBackground07();
  return 0;
}

int RunStageScript08() {
  RunBaseStock(kStage08, SpawnStock08);
  RunReinforcementWaves(kStage08, SpawnWave08);
  RunPhaseSpawns08();
  RunItemDrops(kStage08, SpawnDrop08);
  RunBossEntry(kStage08);
  PlayStageMusic(kStage08);
  MoveBackground08();
  return 0;
}

// No stock, waves, drops or stage track: the items, the boss and the background.
int RunStageScript09() {
  RunIndexedSchedule<kItems09>();
  RunBossEntry(kStage09);
  MoveBackground09();
  return 0;
}
