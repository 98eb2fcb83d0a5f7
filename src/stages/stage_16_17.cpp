// The scripts of the seventeenth and eighteenth stages. The seventeenth attacks from behind:
// nearly every enemy enters at the left edge, two with every stock step. The eighteenth drives
// a signed scroll speed that grows and turns every 2400 frames and a vertical drift set at
// three frames; the speed's sign decides from which side its stock, rush and shisa come. Every
// position that takes two draws draws y before x.
#include <cstdlib>
#include <initializer_list>

#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"

namespace {

// ==== Stage id 16 ====

constexpr int kStage16 = 16;
constexpr int kAlgernon = 45, kOctopus = 47, kSeahorse = 124, kMerman = 127, kSquid = 129;
constexpr int kThunderSquid = 130, kMouse = 139, kDrago = 149;

void SpawnFromBehind(int type) { SpawnAtRandomY(type, 0, 0, 480); }

// Two with every stock step.
void SpawnStock16() {
  SpawnFromBehind(kAlgernon);
  SpawnFromBehind(kMouse);
}

void SpawnWave16(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      SpawnAtRandomY(kDrago, 640, 60, 120);
      SpawnAtRandomY(kDrago, 690, 180, 120);
      SpawnAtRandomY(kDrago, 740, 300, 120);
      break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 4; ++i) SpawnNow(kOctopus, -40, 80 + 80 * i);
      break;
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 8; ++i) SpawnAtRandomY(kThunderSquid, -10 * i, 0, 480);
      break;
    case WAVE_NO_MOVE:
      for (int i = 0; i <= 8; ++i) SpawnAtRandomY(kSquid, -10 * i, 0, 480);
      break;
    case WAVE_NO_FIRE:
      for (int i = 0; i <= 2; ++i) {
        SpawnNow(kSeahorse, -30 - 30 * i, 40);
        SpawnNow(kSeahorse, -30 - 30 * i, 440);
      }
      break;
    case WAVE_RUSH:
      for (int n = 0; n < 15; ++n) SpawnStock16();
      break;
    case WAVE_MISS:
      for (int i = 0; i <= 2; ++i) SpawnAtRandomY(kMerman, 640, 160 * i, 160);
      break;
    default: break;
  }
}

void SpawnDrop16(int, int item) { SpawnAtRandomY(item, 0, 40, 400); }

// Everything of the phase comes from behind: squids, then squids and thunder squids, then
// thunder squids only, with octopuses and mermen ever more often.
void RunPhaseSpawns16() {
  const int f = g_BattleFrame;
  if (f < 2400) {
    if (f % 20 == 0) SpawnFromBehind(kSquid);
    if (f % 120 == 0) SpawnFromBehind(kOctopus);
    if (f % 100 == 0) SpawnFromBehind(kMerman);
  } else if (f < 4800) {
    if (f % 40 == 0) SpawnFromBehind(kSquid);
    if (f % 40 == 20) SpawnFromBehind(kThunderSquid);
    if (f % 115 == 0) SpawnFromBehind(kOctopus);
    if (f % 95 == 0) SpawnFromBehind(kMerman);
  } else if (f < kStageFrameTable[kStage16].phaseEnd) {
    if (f % 20 == 0) SpawnFromBehind(kThunderSquid);
    if (f % 110 == 0) SpawnFromBehind(kOctopus);
    if (f % 90 == 0) SpawnFromBehind(kMerman);
  }
}

// Seahorses at the left edge: a file of `count` one every 10 frames from `start`, alternating
// between two heights (one height when both are equal).
void ScheduleSeahorseFile(int start, int count, int evenY, int oddY) {
  for (int i = 0; i < count; ++i)
    SpawnAt(kSeahorse, start + 10 * i, 0, i % 2 == 0 ? evenY : oddY);
}

// Five seahorses at once, one on each fifth of the edge's height.
void ScheduleSeahorseColumn(int f) {
  for (int y : {40, 140, 240, 340, 440}) SpawnAt(kSeahorse, f, 0, y);
}

void RunSeahorseFormations16() {
  ScheduleSeahorseFile(300, 5, 40, 40);
  ScheduleSeahorseFile(600, 5, 440, 440);
  ScheduleSeahorseFile(1000, 10, 40, 440);
  ScheduleSeahorseFile(2500, 5, 240, 240);
  ScheduleSeahorseColumn(3000);
  ScheduleSeahorseFile(4000, 5, 140, 140);
  ScheduleSeahorseFile(4500, 5, 340, 340);
  ScheduleSeahorseFile(5500, 10, 140, 340);
  ScheduleSeahorseColumn(6200);
  ScheduleSeahorseColumn(6800);
  ScheduleSeahorseColumn(kStageFrameTable[kStage16].phaseEnd);
}

// The dragons come from the right; the last of them in a zigzag that closes on the middle,
// with a pause of 120 frames after its fifth.
constexpr ScheduledSpawn kDragos16[] = {
    {1000, kDrago, 700, 40},  {1100, kDrago, 700, 440}, {2000, kDrago, 700, 40},
    {2000, kDrago, 700, 80},  {2000, kDrago, 700, 120}, {2800, kDrago, 700, 360},
    {2800, kDrago, 700, 400}, {2800, kDrago, 700, 440}, {3600, kDrago, 700, 200},
    {3600, kDrago, 700, 240}, {3600, kDrago, 700, 280}, {4400, kDrago, 780, 40},
    {4400, kDrago, 740, 60},  {4400, kDrago, 700, 80},  {4400, kDrago, 700, 400},
    {4400, kDrago, 740, 420}, {4400, kDrago, 780, 440}, {5200, kDrago, 700, 80},
    {5200, kDrago, 700, 160}, {5200, kDrago, 700, 240}, {5200, kDrago, 700, 320},
    {5200, kDrago, 700, 400}, {6800, kDrago, 700, 30},  {6820, kDrago, 710, 450},
    {6840, kDrago, 720, 60},  {6860, kDrago, 730, 420}, {6880, kDrago, 740, 90},
    {7000, kDrago, 750, 390}, {7020, kDrago, 760, 120}, {7040, kDrago, 770, 360},
    {7060, kDrago, 780, 150}, {7080, kDrago, 790, 330}, {7100, kDrago, 800, 180},
    {7120, kDrago, 810, 300}, {7140, kDrago, 820, 210}, {7160, kDrago, 830, 270},
    {7200, kDrago, 850, 240},
};

void MoveBackground16() {
  const int f = g_BattleFrame;
  if (f < kStageFrameTable[kStage16].phaseEnd) {
    g_BgScrollX1 -= 3;
    g_BgScrollX2 -= 3;
    if (f % 2 == 0) g_BgScrollY += 1;
  }
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 -= 8;
    g_BgScrollX2 -= 8;
  }
}

// ==== Stage id 17 ====

constexpr int kStage17 = 17;
constexpr int kCharger2 = 38, kMermun = 64, kNishikin = 65, kShisa = 72, kBeckoningCat = 73;
constexpr int kKobanukuro = 74, kInabakun = 94, kKuroinaba = 95, kHarpy = 104;

constexpr int kSpeedPeriod = 2400; // the scroll speed grows by one and turns every 2400 frames

// The scroll speed and the vertical drift live in the fields the twelfth stage turns with:
// g_DirectionChanges the speed (pixels a frame, signed), g_DirectionTimer the drift. The speed
// is +1, -2, +3, -4 by 2400-frame range; the drift turns 1, -2, 3 at frames 1800, 3600 and
// 5400. Inside the medley the drift follows the speed's sign every frame instead.
void RunScrollState17() {
  const int f = g_BattleFrame;
  const int q = f / kSpeedPeriod + 1;
  const int sign = q % 2 == 1 ? 1 : -1;
  if (g_StageId == MEDLEY_STAGE_ID) g_DirectionTimer = sign;
  g_DirectionChanges = sign * q;
  if (f == 1800) g_DirectionTimer = 1;
  if (f == 3600) g_DirectionTimer = -2;
  if (f == 5400) g_DirectionTimer = 3;
}

bool ScrollingForward() { return g_DirectionChanges > 0; }

// Hares: the light ones from the right while the scroll runs forward, the dark ones from the
// left while it runs back.
void SpawnHare17(int i) {
  if (ScrollingForward()) SpawnAtRandomY(kInabakun, 640 + 8 * i, 0, 480);
  else SpawnAtRandomY(kKuroinaba, -8 * i, 0, 480);
}

void SpawnStock17() { SpawnHare17(0); }

void SpawnWave17(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      SpawnNow(kKobanukuro, 60, -40);
      SpawnNow(kKobanukuro, 580, -40);
      SpawnNow(kKobanukuro, 60, 520);
      SpawnNow(kKobanukuro, 580, 520);
      break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 4; ++i) SpawnNow(kBeckoningCat, 660, 50 + 95 * i);
      break;
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 8; ++i) SpawnNow(kCharger2, 640, 48 + 48 * i);
      break;
    case WAVE_NO_MOVE:
    case WAVE_NO_FIRE: {
      const bool noMove = wave == WAVE_NO_MOVE;
      for (int n = 0; n < (noMove ? 6 : 4); ++n) {
        const int y = RandomUpTo(480);
        const int dx = RandomUpTo(40);
        SpawnNow(noMove ? kMermun : kNishikin, 640 + dx, y);
      }
      break;
    }
    case WAVE_RUSH:
      for (int i = 0; i <= 14; ++i) SpawnHare17(i);
      break;
    case WAVE_MISS: {
      const int side = RandomUpTo(1);
      for (int n = 0; n < 5; ++n) SpawnAtRandomY(kHarpy, 120 + 400 * side, 0, 480);
      break;
    }
    default: break;
  }
}

void SpawnDrop17(int, int item) { SpawnAtRandomY(item, 640, 40, 400); }

// How often the shisa comes at scroll speed a: every base / a frames. The speed is never 0
// here, but a zero would make the period a division by zero, so the speed counts as at least
// 1 and the period as at least 1 frame.
int ShisaPeriod(int base, int speed) {
  int a = std::abs(speed);
  if (a < 1) a = 1;
  const int period = base / a;
  return period < 1 ? 1 : period;
}

// Shisa ride the scroll: from the right while its speed is odd, from the left while it is
// even, ever more often; mermun, nishikin and beckoning cats come from the right.
void RunPhaseSpawns17() {
  struct Range {
    int shisaBase, mermunEvery, nishikinEvery, catEvery;
  };
  constexpr Range kRanges[3] = {{60, 180, 180, 150}, {58, 165, 165, 140}, {56, 150, 150, 130}};
  const int f = g_BattleFrame;
  if (f >= kStageFrameTable[kStage17].phaseEnd) return;
  const Range& r = kRanges[f / kSpeedPeriod];
  const int a = std::abs(g_DirectionChanges);
  if (f % ShisaPeriod(r.shisaBase, a) == 0) SpawnAtRandomY(kShisa, a % 2 == 1 ? 660 : -20, 0, 480);
  const int third = r.mermunEvery / 3;
  if (f % r.mermunEvery == third || f % r.mermunEvery == 2 * third)
    SpawnAtRandomY(kMermun, 660, 0, 480);
  if (f % r.nishikinEvery == 0) SpawnAtRandomY(kNishikin, 660, 0, 480);
  if (f % r.catEvery == 0) SpawnAtRandomY(kBeckoningCat, 660, 0, 480);
}

// Kobanukuro above or below the field: at frame f, each x of the list at height y.
void ScheduleKobanukuro(int f, std::initializer_list<int> xs, int y) {
  for (int x : xs) SpawnAt(kKobanukuro, f, x, y);
}

void RunKobanukuroFormations17() {
  constexpr int kAbove = -20, kBelow = 500;
  ScheduleKobanukuro(300, {550, 600}, kAbove);
  ScheduleKobanukuro(900, {400, 450}, kBelow);
  ScheduleKobanukuro(1500, {250, 300}, kAbove);
  ScheduleKobanukuro(2100, {100, 150}, kBelow);
  ScheduleKobanukuro(3000, {40, 80, 120, 160}, kAbove);
  ScheduleKobanukuro(3100, {480, 520, 560, 600}, kBelow);
  ScheduleKobanukuro(4300, {150, 300, 450}, kAbove);
  ScheduleKobanukuro(4300, {190, 340, 490}, kBelow);
  ScheduleKobanukuro(5100, {120, 240, 360, 480}, kAbove);
  ScheduleKobanukuro(5100, {160, 280, 400, 520}, kBelow);
  // A row from the left along the top, then one from the right along the bottom.
  for (int i = 0; i <= 10; ++i) SpawnAt(kKobanukuro, 7000 + 10 * i, 20 + 60 * i, kAbove);
  for (int i = 0; i <= 10; ++i) SpawnAt(kKobanukuro, 7200 - 10 * i, 20 + 60 * i, kBelow);
}

// The scenery moves with the scroll speed and the drift until the boss frame, then stands still.
void MoveBackground17() {
  if (g_BattleFrame >= kStageFrameTable[kStage17].bossFrame) return;
  g_BgScrollX1 += g_DirectionChanges;
  g_BgScrollX2 += g_DirectionChanges;
  g_BgScrollY += g_DirectionTimer;
}

} // namespace

int RunStageScript16() {
  RunBaseStock(kStage16, SpawnStock16);
  RunReinforcementWaves(kStage16, SpawnWave16);
  RunPhaseSpawns16();
  RunIndexedTimeline<RunSeahorseFormations16>();
  RunIndexedSchedule<kDragos16>();
  RunItemDrops(kStage16, SpawnDrop16);
  RunBossEntry(kStage16);
  PlayStageMusic(kStage16);
  MoveBackground16();
  return 0;
}

int RunStageScript17() {
  RunScrollState17();
  RunBaseStock(kStage17, SpawnStock17);
  RunReinforcementWaves(kStage17, SpawnWave17);
  RunPhaseSpawns17();
  RunIndexedTimeline<RunKobanukuroFormations17>();
  RunItemDrops(kStage17, SpawnDrop17);
  RunBossEntry(kStage17);
  PlayStageMusic(kStage17);
  MoveBackground17();
  return 0;
}
