// The scripts of the first two stages: their stock enemy, the groups of the seven waves, the
// drop positions, the phase spawns by frame, the scheduled formations and the background.
// Every position that takes two draws draws y before x.
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"

namespace {

// ==== Stage id 0 ====

constexpr int kZako = 1, kRedBlaze = 2, kBlueBlaze = 3, kLightCannon = 4, kSkull = 5;
constexpr int kDivingSkull = 6, kCharger = 7;

// The stock zako enters at the right edge, x 640, at a random height over the field's 0..480.
void SpawnStock00() { SpawnAtRandomY(kZako, 640, 0, 480); }

// Wave ids other than the seven listed cases spawn nothing.
void SpawnWave00(int wave) {
  switch (wave) {
    case WAVE_COMBO: {
      // The spacing comes from integer math: i * 380 / 4 + 50 gives y 50, 145, 240, 335 and 430,
      // five cannons spread over the height.
      for (int i = 0; i <= 4; ++i) SpawnNow(kLightCannon, 640, i * 380 / 4 + 50);
      const int r = RandomUpTo(240);
      // One draw r places all four diving skulls in a column at x 30 below the bottom edge, 60 px
      // apart; with r = 100 they sit at y 580, 640, 700 and 760.
      for (int i = 0; i <= 3; ++i) SpawnNow(kDivingSkull, 30, 480 + r + 60 * i);
      break;
    }
    case WAVE_NO_DAMAGE:
      // The seven skulls are spread along the bottom edge: i * 640 / 6 truncates to x 0, 106, 213,
      // 320, 426, 533 and 640.
      for (int i = 0; i <= 6; ++i) SpawnNow(kDivingSkull, i * 640 / 6, 480);
      break;
    case WAVE_CUT_BULLETS:
      // Adding i % 2 to kSkull alternates skulls and diving skulls across ten evenly spaced x
      // values.
      for (int i = 0; i <= 9; ++i) SpawnNow(kSkull + i % 2, i * 640 / 9, 480);
      break;
    case WAVE_NO_MOVE:
    case WAVE_NO_FIRE: {
      // The two waves share one loop: no-move sends ten red blazes and no-fire sends twenty
      // chargers, each with its own y and then a 40 px x offset past the right edge.
      const int type = wave == WAVE_NO_MOVE ? kRedBlaze : kCharger;
      const int count = wave == WAVE_NO_MOVE ? 10 : 20;
      for (int i = 0; i < count; ++i) {
        const int y = RandomUpTo(480);
        const int dx = RandomUpTo(40);
        SpawnNow(type, 640 + dx, y);
      }
      break;
    }
    case WAVE_RUSH:
      // Thirty-one zakos enter 4 px apart, from x 640 to 760, so the rush arrives as a loose
      // stream.
      for (int i = 0; i <= 30; ++i) {
        const int y = RandomUpTo(480);
        SpawnNow(kZako, 640 + 4 * i, y);
      }
      break;
    case WAVE_MISS:
      // The wave alternates red and blue blazes on y 0, 53, 106 and so on up to 480.
      for (int i = 0; i <= 9; ++i) SpawnNow(kRedBlaze + i % 2, 640, i * 480 / 9);
      break;
    default: break;
  }
}

// k counts the drops. Drops 0 to 2 come in at the right edge with y 120 plus a draw up to 240, and
// drop 3 uses the wider 40 plus a draw up to 400.
void SpawnDrop00(int k, int item) {
  if (k <= 2) {
    const int r = RandomUpTo(240);
    SpawnNow(item, 640, 120 + r);
  } else if (k == 3) {
    const int r = RandomUpTo(400);
    SpawnNow(item, 640, 40 + r);
  } else if (k <= 7) {
    // At the top or the bottom edge, a little further right with each drop.
    SpawnAtTopOrBottom(item, 540 + 20 * (k - 4), 39);
  } else {
    // From the ninth drop on, the item may enter at any height on the right edge.
    const int y = RandomUpTo(480);
    SpawnNow(item, 640, y);
  }
}

void SpawnFromRight(int type) { SpawnAtRandomY(type, 640, 0, 480); }

void SpawnFromBottom(int type) { SpawnAtRandomX(type, 0, 640, 480); }

// The first half brings red blazes and skulls, the second blue blazes and diving skulls;
// chargers come all through. Frame 3000 belongs to neither half.
void RunPhaseSpawns00() {
  // RunPhaseSpawns00 runs only while the frame is below the stage's phaseEnd. Chargers come every
  // 15 frames up to frame 5999.
  const int f = g_BattleFrame;
  if (f < 3000 && f % 30 == 0) SpawnFromRight(kRedBlaze);
  if (f < 3000 && f % 25 == 0) SpawnFromBottom(kSkull);
  if (f < 6000 && f % 15 == 0) SpawnFromRight(kCharger);
  if (f > 3000 && f < 6000 && f % 30 == 0) SpawnFromRight(kBlueBlaze);
  if (f > 3000 && f < 6000 && f % 25 == 0) SpawnFromBottom(kDivingSkull);
}

// Four trios run at frames 1000, 1500, 2000 and 2500. In each, the middle cannon is at x 640, 20
// px ahead of its two flanks at 660.
constexpr ScheduledSpawn kCannonTrios00[] = {
    {1000, kLightCannon, 660, 100}, {1000, kLightCannon, 640, 240}, {1000, kLightCannon, 660, 380},
    {1500, kLightCannon, 660, 50},  {1500, kLightCannon, 640, 100}, {1500, kLightCannon, 660, 150},
    {2000, kLightCannon, 660, 330}, {2000, kLightCannon, 640, 380}, {2000, kLightCannon, 660, 430},
    {2500, kLightCannon, 660, 190}, {2500, kLightCannon, 640, 240}, {2500, kLightCannon, 660, 290},
};

// Thirteen cannons in a diamond round centre height c, its rows 40 frames apart.
void ScheduleCannonDiamond(int start, int c) {
  // Shorter rows are zero-padded, and kRowSizes bounds j so the padding is never read. With c =
  // 150 the middle row sits at y 50, 100, 150, 200 and 250.
  constexpr int kRowOffsets[5][5] = {
      {0}, {-50, 0, 50}, {-100, -50, 0, 50, 100}, {-50, 0, 50}, {0}};
  constexpr int kRowSizes[5] = {1, 3, 5, 3, 1};
  for (int row = 0; row < 5; ++row)
    for (int j = 0; j < kRowSizes[row]; ++j)
      SpawnAt(kLightCannon, start + 40 * row, 660, c + kRowOffsets[row][j]);
}

void RunCannonTimeline00() {
  RunSchedule(kCannonTrios00);
  // Thirteen cannons at y 0, 40, ... 480 enter 20 frames apart, from frame 2680 to 2920, forming a
  // file that walks down the field.
  for (int i = 0; i <= 12; ++i) SpawnAt(kLightCannon, 2680 + 20 * i, 660, 40 * i);
  // Each diamond spans 160 frames of rows, so the last one, starting at 4000, finishes at 4160.
  ScheduleCannonDiamond(3200, 150);
  ScheduleCannonDiamond(3700, 330);
  ScheduleCannonDiamond(4000, 240);
}

// The wall at frame 6000 is two staggered columns: x 660 on y 0 to 400 and x 680 on y 40 to 440,
// 80 px apart, plus one more cannon at 660, 480.
void RunFinalWall00() {
  for (int i = 0; i <= 5; ++i) {
    SpawnAt(kLightCannon, 6000, 660, 80 * i);
    SpawnAt(kLightCannon, 6000, 680, 80 * i + 40);
  }
  SpawnAt(kLightCannon, 6000, 660, 480);
}

void RunFormations00() {
  RunIndexedTimeline<RunCannonTimeline00>();
  const int f = g_BattleFrame;
  // Both bounds are exclusive, so pairs of cannons near the top and bottom appear on frames 4550
  // through 5450, which makes nineteen pairs. They are spawned directly rather than scheduled.
  if (f % 50 == 0 && f > 4500 && f < 5500) {
    SpawnNow(kLightCannon, 660, 80);
    SpawnNow(kLightCannon, 660, 400);
  }
  RunIndexedTimeline<RunFinalWall00>();
}

void MoveBackground00() {
  // Before frame 6200 both layers scroll 1 px per frame, and the height rises by 2 until it
  // reaches or passes 480.
  if (g_BattleFrame < 6200) {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    if (g_BgScrollY < 480) g_BgScrollY += 2;
  }
  // While a boss has hit points, the layers gain 2 more px per frame, so before frame 6200 they
  // move 3 px per frame.
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 += 2;
    g_BgScrollX2 += 2;
  }
  PinStillBackground(0);
}

// ==== Stage id 1 ====

constexpr int kOozeGreen = 30, kOozeBlack = 31, kCharger2 = 38, kCalciumX = 41;
constexpr int kImoriZard = 43, kYamoriZard = 44, kBeetle = 46;

void SpawnStock01() { SpawnAtRandomY(kBeetle, 640, 0, 480); }

// Six oozes of one kind in two rows near the top and bottom, with a shared random offset.
void SpawnOozeSix(int type, int x0, int step) {
  // The middle column is pulled 10 px in from the edges, at y 50 and 430 against 40 and 440. A
  // negative step, as in the no-fire wave, extends the block to the left.
  SpawnNow(type, x0, 40);
  SpawnNow(type, x0, 440);
  SpawnNow(type, x0 + step, 50);
  SpawnNow(type, x0 + step, 430);
  SpawnNow(type, x0 + 2 * step, 40);
  SpawnNow(type, x0 + 2 * step, 440);
}

void SpawnOozePair(int type, int x) {
  SpawnNow(type, x, 40);
  SpawnNow(type, x, 440);
}

void SpawnWave01(int wave) {
  switch (wave) {
    case WAVE_COMBO: {
      // Each pair draws its own r. Green pairs enter past the right edge and black pairs past the
      // left, and the second pair of each colour sits 30 px further out.
      int r = RandomUpTo(30);
      SpawnOozePair(kOozeGreen, 670 + r);
      r = RandomUpTo(30);
      SpawnOozePair(kOozeBlack, -30 - r);
      r = RandomUpTo(30);
      SpawnOozePair(kOozeGreen, 700 + r);
      r = RandomUpTo(30);
      SpawnOozePair(kOozeBlack, -60 - r);
      break;
    }
    case WAVE_NO_DAMAGE: {
      // A single draw offsets both black pairs. The nine zards alternate types and y steps by 60
      // from 0 to 480, with every second zard 40 px further right.
      const int r = RandomUpTo(50);
      SpawnOozePair(kOozeBlack, -r);
      SpawnOozePair(kOozeBlack, -r - 60);
      for (int i = 0; i <= 8; ++i) SpawnNow(kImoriZard + i % 2, 640 + 40 * (i % 2), i * 480 / 8);
      break;
    }
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 9; ++i) SpawnNow(kCharger2, 640, i * 480 / 9);
      break;
    case WAVE_NO_MOVE: {
      const int r = RandomUpTo(10);
      SpawnOozeSix(kOozeGreen, 640 + r, 10);
      break;
    }
    case WAVE_NO_FIRE: {
      const int r = RandomUpTo(10);
      SpawnOozeSix(kOozeBlack, -r, -10);
      break;
    }
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) {
        const int y = RandomUpTo(480);
        SpawnNow(kBeetle, 640 + 4 * i, y);
      }
      break;
    case WAVE_MISS:
      // The seven calcium x are 80 px apart in y, and every second one is 30 px further right.
      for (int i = 0; i <= 6; ++i) SpawnNow(kCalciumX, 640 + 30 * (i % 2), i * 480 / 6);
      break;
    default: break;
  }
}

// Items come in at the top or the bottom edge, further right with each drop; the EXP items
// from the ninth on near the right edge.
void SpawnDrop01(int k, int item) {
  // Drops 0 to 7 step 40 px right from x 300, so drop 7 enters at 580.
  if (k <= 7) SpawnAtTopOrBottom(item, 300 + 40 * k, 40);
  else SpawnAtTopOrBottom(item, 620, 19);
}

void RunPhaseSpawns01() {
  const int f = g_BattleFrame;
  // The rules split into three ranges, and from frame 6000 nothing spawns here. In the last range
  // the imori come at multiples of 60 and the yamori 30 frames later, so a zard enters every 30
  // frames.
  if (f < 2500) {
    if (f % 30 == 0) SpawnFromRight(kImoriZard);
    if (f % 60 == 0) SpawnFromRight(kCalciumX);
  } else if (f < 5000) {
    if (f % 30 == 0) SpawnFromRight(kYamoriZard);
    if (f % 50 == 0) SpawnFromRight(kCalciumX);
  } else if (f < 6000) {
    if (f % 10 == 0) SpawnFromRight(kCharger2);
    if (f % 60 == 0) SpawnFromRight(kImoriZard);
    if (f % 60 == 30) SpawnFromRight(kYamoriZard);
  }
}

// Short names keep the formation table one row per line: G green oozes, K black ones.
constexpr int G = kOozeGreen, K = kOozeBlack;
// At frame 3000 and frame 5000 a column of ten leaves a gap between y 120 and 360, and some of its
// members start beyond the field, at -40 and 520.
constexpr ScheduledSpawn kOozeFormations01[] = {
    {100, G, 640, 40},   {100, G, 660, 40},   {100, G, 680, 40},
    {300, G, 640, 440},  {300, G, 660, 440},  {300, G, 680, 440},
    {600, G, 640, 20},   {600, G, 660, 20},   {600, G, 640, 460},  {600, G, 660, 460},
    {1000, G, 640, 40},  {1000, G, 660, 40},  {1000, G, 680, 40},  {1000, G, 700, 40},
    {1300, G, 640, 440}, {1300, G, 660, 440}, {1300, G, 680, 440}, {1300, G, 700, 440},
    {1600, G, 640, 20},  {1600, G, 660, 20},  {1600, G, 680, 20},
    {1600, G, 640, 460}, {1600, G, 660, 460}, {1600, G, 680, 460},
    {2000, G, 640, 10},  {2000, G, 660, 30},  {2000, G, 680, 50},  {2000, G, 700, 30},
    {2000, G, 720, 10},
    {2400, G, 640, 470}, {2400, G, 660, 450}, {2400, G, 680, 430}, {2400, G, 700, 450},
    {2400, G, 720, 470},
    {3000, G, 660, -40}, {3000, G, 660, 0},   {3000, G, 660, 40},  {3000, G, 660, 80},
    {3000, G, 660, 120}, {3000, G, 660, 360}, {3000, G, 660, 400}, {3000, G, 660, 440},
    {3000, G, 660, 480}, {3000, G, 660, 520},
    {3300, K, 0, 40},    {3300, K, -20, 40},  {3300, K, -40, 40},
    {3600, K, 0, 440},   {3600, K, -20, 440}, {3600, K, -40, 440},
    {3900, K, 0, 40},    {3900, K, -10, 50},  {3900, K, -20, 60},  {3900, K, -30, 50},
    {3900, K, -40, 40},
    {4200, K, 0, 440},   {4200, K, -10, 430}, {4200, K, -20, 420}, {4200, K, -30, 430},
    {4200, K, -40, 440},
    {4500, K, 0, 40},    {4500, K, -20, 40},  {4500, K, -40, 40},
    {4500, K, 0, 440},   {4500, K, -20, 440}, {4500, K, -40, 440},
    {5000, K, -20, -40}, {5000, K, -20, 0},   {5000, K, -20, 40},  {5000, K, -20, 80},
    {5000, K, -20, 120}, {5000, K, -20, 360}, {5000, K, -20, 400}, {5000, K, -20, 440},
    {5000, K, -20, 480}, {5000, K, -20, 520},
};

// This stage scrolls 2 px per frame and its height rises by 1 up to 200, with no extra speed
// during the boss fight.
void MoveBackground01() {
  if (g_BattleFrame < 6200) {
    g_BgScrollX1 += 2;
    g_BgScrollX2 += 2;
    if (g_BgScrollY < 200) g_BgScrollY += 1;
  }
  PinStillBackground(1);
}

} // namespace

// The phase spawns run only while the frame is below this stage's phaseEnd. Music is started
// before the boss entry here, while stage 1's script runs the boss entry first. The script always
// returns 0.
int RunStageScript00() {
  RunBaseStock(0, SpawnStock00);
  RunReinforcementWaves(0, SpawnWave00);
  RunItemDrops(0, SpawnDrop00);
  if (g_BattleFrame < kStageFrameTable[0].phaseEnd) RunPhaseSpawns00();
  RunFormations00();
  PlayStageMusic(0);
  RunBossEntry(0);
  MoveBackground00();
  return 0;
}

int RunStageScript01() {
  RunBaseStock(1, SpawnStock01);
  RunReinforcementWaves(1, SpawnWave01);
  RunItemDrops(1, SpawnDrop01);
  if (g_BattleFrame < kStageFrameTable[1].phaseEnd) RunPhaseSpawns01();
  RunIndexedSchedule<kOozeFormations01>();
  RunBossEntry(1);
  PlayStageMusic(1);
  MoveBackground01();
  return 0;
}
