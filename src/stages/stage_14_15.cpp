// The scripts of the fifteenth and sixteenth stages. The fifteenth burns: a ship that stays low
// on the screen gathers heat and loses HP for it, while frogs and crabs climb from the bottom
// edge and snow sprites stand in lines. The sixteenth sends fairies and angels from the right,
// devils from behind, forks from above and below and a king of demons every 500 frames. Every
// position that takes two draws draws y before x.
#include <initializer_list>

#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_drops.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"
#include "state/player_state.h"

namespace {

// ==== Stage id 14 ====

constexpr int kStage14 = 14;
constexpr int kGabriel = 69, kCarvedBear = 75, kSnowSprite = 82, kFrogger = 105;
constexpr int kRedFrogger = 107, kIceMan = 133, kFiddlerCrab = 150, kCrabClaw = 151;

constexpr int kCoolLine = 110;      // below this y (larger) the ship gathers heat
constexpr int kCooling = 10;        // heat lost every frame
constexpr int kHeatLimit = 48000;   // heat above this costs HP and starts over
constexpr int kHeatDamage = 20;

// The heat rule: a ship below the cool line gathers its depth below it as heat, the heat cools
// by 10 a frame, and heat past the limit costs 20 HP. Only in the stage's own battle, until the
// clear sequence starts or the ship is destroyed.
void RunHeat14() {
  if (g_ClearTimer != 0 || g_PlayerHp < 0 || g_StageId != kStage14) return;
  if (g_PlayerY > kCoolLine) g_StageHeat += g_PlayerY - kCoolLine;
  g_StageHeat -= kCooling;
  if (g_StageHeat < 0) g_StageHeat = 0;
  if (g_StageHeat > kHeatLimit) {
    g_PlayerHp -= kHeatDamage;
    g_StageHeat = 0;
  }
}

void SpawnFromBottom14(int type) { SpawnAtRandomX(type, 0, 640, 480); }

void SpawnStock14() { SpawnFromBottom14(kIceMan); }

// Five of a type in a row from a drawn start below the field, 30 pixels apart.
void SpawnCrabRow14(int type) {
  const int p = RandomUpTo(480);
  for (int i = 0; i <= 4; ++i) SpawnNow(type, p + 30 * i, 500);
}

void SpawnWave14(int wave) {
  switch (wave) {
    case WAVE_COMBO: {
      // Two columns of nine below the field.
      const int p = 20 + RandomUpTo(540);
      for (int i = 0; i <= 8; ++i) {
        SpawnNow(kCarvedBear, p, 530 + 60 * i);
        SpawnNow(kCarvedBear, p + 60, 530 + 60 * i);
      }
      break;
    }
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 5; ++i) SpawnNow(kSnowSprite, 20 + 120 * i, 50);
      break;
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 9; ++i) SpawnNow(kGabriel, 640 * i / 9, 480);
      break;
    case WAVE_NO_MOVE: SpawnCrabRow14(kFiddlerCrab); break;
    case WAVE_NO_FIRE: SpawnCrabRow14(kCrabClaw); break;
    case WAVE_RUSH:
      for (int i = 0; i <= 10; ++i) {
        SpawnFromBottom14(kFrogger);
        SpawnFromBottom14(kRedFrogger);
      }
      break;
    case WAVE_MISS: {
      const int p = 20 + RandomUpTo(600);
      for (int i = 0; i <= 5; ++i) SpawnNow(kCarvedBear, p, 530 + 90 * i);
      break;
    }
    default: break;
  }
}

// The first four items come up from the bottom edge, the later ones from the left or the right
// edge, each a little higher.
void SpawnDrop14(int k, int item) {
  if (k <= 3) {
    SpawnFromBottom14(item);
  } else {
    const int y = k <= 7 ? 240 - 40 * (k - 4) : 80;
    const int side = RandomUpTo(1);
    SpawnNow(item, 640 * side, y);
  }
}

// Frogs from the bottom all the time, with crab claws in the first half and fiddler crabs in
// the second.
void RunPhaseSpawns14() {
  const int f = g_BattleFrame;
  if (f < 3000) {
    if (f % 15 == 0) SpawnFromBottom14(kFrogger);
    if (f % 50 == 0) SpawnFromBottom14(kCrabClaw);
  } else if (f < kStageFrameTable[kStage14].phaseEnd) {
    if (f % 15 == 0) SpawnFromBottom14(kRedFrogger);
    if (f % 60 == 0) SpawnFromBottom14(kFiddlerCrab);
  }
}

// Snow sprites at frame f in columns at the given x, each on three heights 20 pixels apart
// from y0.
void ScheduleSnowColumns(int f, std::initializer_list<int> xs, int y0) {
  for (int x : xs)
    for (int j = 0; j < 3; ++j) SpawnAt(kSnowSprite, f, x, y0 + 20 * j);
}

// Fifteen snow sprites drawn as a line, one every 10 frames from x0 in steps of dx at y.
void ScheduleSnowLine(int start, int x0, int dx, int y) {
  for (int i = 0; i <= 14; ++i) SpawnAt(kSnowSprite, start + 10 * i, x0 + dx * i, y);
}

void RunSnowFormations14() {
  constexpr int kLow = 410, kHigh = 30;
  ScheduleSnowColumns(500, {120}, kLow);
  ScheduleSnowColumns(600, {320}, kLow);
  ScheduleSnowColumns(700, {520}, kLow);
  ScheduleSnowColumns(1500, {550, 580}, kLow);
  ScheduleSnowColumns(1600, {60, 90}, kLow);
  ScheduleSnowColumns(2000, {290, 320, 350}, kLow);
  ScheduleSnowLine(2500, 30, 30, 240);
  ScheduleSnowColumns(3000, {50, 320, 590}, kHigh);
  // Two enemies start on each point.
  for (int f : {3800, 3900, 4000}) ScheduleSnowColumns(f, {50, 50}, kHigh);
  ScheduleSnowLine(5000, 450, -30, 240);
  ScheduleSnowLine(5800, 450, -30, 30);
  ScheduleSnowLine(5800, 30, 30, 450);
}

void MoveBackground14() {
  const int f = g_BattleFrame;
  if (f % 5 == 0 && f < 6200) {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    if (f % 3 == 0) g_BgScrollY += 1;
  }
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 -= 3;
    g_BgScrollX2 -= 3;
    if (g_BgScrollY < 480) g_BgScrollY += 1;
  }
}

// ==== Stage id 15 ====

constexpr int kStage15 = 15;
constexpr int kTenshi = 28, kWaruima = 29, kForkSpoon = 32, kFairy = 35, kFairin = 36;
constexpr int kAngel = 51, kArchangel = 52, kArcher = 102, kTrumpeter = 103;
constexpr int kDemonKing = 148;

void SpawnStock15() { SpawnAtRandomY(kFairy, 640, 0, 480); }

void SpawnWave15(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      for (int n = 0; n < 5; ++n) {
        SpawnAtRandomY(kTenshi, 690, 0, 480);
        SpawnAtRandomY(kWaruima, -50, 0, 480);
      }
      break;
    case WAVE_NO_DAMAGE:
      for (int y : {120, 360, 240}) SpawnNow(kDemonKing, 680, y);
      break;
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 3; ++i) {
        SpawnAtRandomY(kAngel, 640 + 5 * i, 0, 480);
        SpawnAtRandomY(kArchangel, -5 * i, 0, 480);
      }
      break;
    case WAVE_NO_MOVE:
      for (int i = 0; i <= 3; ++i) SpawnAtRandomY(kTrumpeter, 640 + 10 * i, 0, 480);
      break;
    case WAVE_NO_FIRE:
      SpawnNow(kArcher, 120, 0);
      SpawnNow(kArcher, 540, 0);
      SpawnNow(kArcher, 120, 480);
      SpawnNow(kArcher, 540, 480);
      break;
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) SpawnAtRandomY(kFairin, 640 + 4 * i, 0, 480);
      break;
    case WAVE_MISS:
      for (int i = 0; i <= 4; ++i) SpawnNow(kForkSpoon, 640, 120 * i);
      break;
    default: break;
  }
}

// Fairies and angels from the right through the phase; tenshi and devils join, the devils from
// behind in the later two thirds.
void RunPhaseSpawns15() {
  const int f = g_BattleFrame;
  if (f < 2400) {
    if (f % 20 == 0) SpawnAtRandomY(kFairy, 640, 0, 480);
    if (f % 60 == 0) SpawnAtRandomY(kAngel, 640, 0, 480);
    if (f % 80 == 0) SpawnAtRandomY(kTenshi, 740, 0, 480);
  } else if (f < 4800) {
    if (f % 40 == 0) SpawnAtRandomY(kFairy, 640, 0, 480);
    if (f % 40 == 20) SpawnAtRandomY(kFairin, 640, 0, 480);
    if (f % 120 == 60) SpawnAtRandomY(kAngel, 640, 0, 480);
    if (f % 120 == 0) SpawnAtRandomY(kAngel, 740, 0, 480);
    if (f % 160 == 0) SpawnAtRandomY(kTenshi, 0, 0, 480);
    if (f % 160 == 80) SpawnAtRandomY(kWaruima, -100, 0, 480);
  } else if (f < kStageFrameTable[kStage15].phaseEnd) {
    if (f % 20 == 0) SpawnAtRandomY(kFairin, 640, 0, 480);
    if (f % 60 == 0) SpawnAtRandomY(kArchangel, 0, 0, 480);
    if (f % 80 == 0) SpawnAtRandomY(kWaruima, -100, 0, 480);
  }
}

constexpr int kAbove = -50, kBelow = 530;

// Forks above and below the field at frame f: each x of the list above, then below.
void ScheduleForkPairs(int f, std::initializer_list<int> xs) {
  for (int x : xs) {
    SpawnAt(kForkSpoon, f, x, kAbove);
    SpawnAt(kForkSpoon, f, x, kBelow);
  }
}

// Six forks 50 frames apart, moving in by 40 pixels each, alternating above and below.
void ScheduleForkZigzag(int start, int firstY, int secondY) {
  for (int i = 0; i <= 5; ++i)
    SpawnAt(kForkSpoon, start + 50 * i, 740 - 40 * i, i % 2 == 0 ? firstY : secondY);
}

void RunForkFormations15() {
  ScheduleForkPairs(300, {740});
  ScheduleForkPairs(500, {700});
  ScheduleForkPairs(700, {660});
  ScheduleForkZigzag(1500, kAbove, kBelow);
  ScheduleForkZigzag(2350, kBelow, kAbove);
  ScheduleForkPairs(3500, {680, 640, 600});
  ScheduleForkPairs(4500, {720, 680, 640, 600});
  ScheduleForkPairs(5500, {720, 680, 640, 600, 560});
  ScheduleForkPairs(6500, {760, 720, 680, 640, 600, 560});
}

constexpr ScheduledSpawn kDemonKings15[] = {
    {500, kDemonKing, 660, 0},    {1000, kDemonKing, 660, 120}, {1500, kDemonKing, 660, 240},
    {2000, kDemonKing, 660, 360}, {2500, kDemonKing, 660, 480}, {3000, kDemonKing, 660, 0},
    {3000, kDemonKing, 660, 480}, {3500, kDemonKing, 660, 120}, {3500, kDemonKing, 660, 360},
    {4000, kDemonKing, 660, 240}, {4000, kDemonKing, 660, 240}, {4500, kDemonKing, 660, 120},
    {4500, kDemonKing, 660, 360}, {5000, kDemonKing, 660, 0},   {5000, kDemonKing, 660, 480},
    {6000, kDemonKing, 660, 80},  {6000, kDemonKing, 660, 160}, {6000, kDemonKing, 660, 240},
    {6000, kDemonKing, 660, 320}, {6000, kDemonKing, 660, 400}, {7000, kDemonKing, 660, 80},
    {7000, kDemonKing, 660, 160}, {7000, kDemonKing, 660, 240}, {7000, kDemonKing, 660, 320},
    {7000, kDemonKing, 660, 400},
};

// The scenery races while it still sinks toward its lowest view, then flows on at 3 a frame.
void MoveBackground15() {
  if (g_BattleFrame < kStageFrameTable[kStage15].phaseEnd) {
    g_BgScrollX1 += 3;
    g_BgScrollX2 += 3;
    if (g_BgScrollY < 480) {
      g_BgScrollY += 1;
      g_BgScrollX1 += 7;
      g_BgScrollX2 += 7;
    }
  }
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 -= 4;
    g_BgScrollX2 -= 4;
    if (g_BgScrollY > 0) g_BgScrollY -= 2;
  }
}

} // namespace

int RunStageScript14() {
  RunHeat14();
  RunBaseStock(kStage14, SpawnStock14);
  RunReinforcementWaves(kStage14, SpawnWave14);
  RunPhaseSpawns14();
  RunIndexedTimeline<RunSnowFormations14>();
  RunItemDrops(kStage14, SpawnDrop14);
  RunBossEntry(kStage14);
  PlayStageMusic(kStage14);
  MoveBackground14();
  return 0;
}

int RunStageScript15() {
  RunBaseStock(kStage15, SpawnStock15);
  RunReinforcementWaves(kStage15, SpawnWave15);
  RunPhaseSpawns15();
  RunIndexedTimeline<RunForkFormations15>();
  RunIndexedSchedule<kDemonKings15>();
  RunItemDrops(kStage15, SpawnRightEdgeDrop);
  RunBossEntry(kStage15);
  PlayStageMusic(kStage15);
  MoveBackground15();
  return 0;
}
