// The script of the third stage, whose flight direction keeps turning round: a progress measure
// of kills and frames picks the direction phase, which chooses the side of the stock, the
// phase spawns and every wave group and drives the background; the item drops are paced by the
// same measure and each arrives with a column of enemies. Every position that takes two draws
// draws y before x.
#include <initializer_list>

#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"

namespace {

constexpr int kStageId = 2;
constexpr int kZako = 1, kMonkeyBanana = 33, kMonkeySword = 34, kGuzu = 37;
constexpr int kRightMonchi = 140, kLeftMonchi = 141, kLucigon = 142, kLucian = 143;

constexpr int kKillWeight = 5;
constexpr int kDirectionCycle = 3000;
constexpr int kLeftPhaseEnd = 1500;

// The stage's progress: five frames for every kill, plus the frames so far.
int StageProgress() { return g_BattleKills * kKillWeight + g_BattleFrame; }
int DirectionPhase() { return StageProgress() % kDirectionCycle; }
bool LeftPhase() { return DirectionPhase() < kLeftPhaseEnd; }

// y = base + R(spread), x = x0 + sign x R(xSpread): the draws in that order.
void SpawnScattered(int type, int x0, int sign, int xSpread, int yBase, int ySpread) {
  const int dy = RandomUpTo(ySpread);
  const int dx = RandomUpTo(xSpread);
  SpawnNow(type, x0 + sign * dx, yBase + dy);
}

void SpawnStock02() {
  const int y = RandomUpTo(480);
  if (LeftPhase()) SpawnNow(kGuzu, 0, y);
  else SpawnNow(kZako, 640, y);
}

void SpawnWave02(int wave) {
  if (wave == WAVE_MISS) {
    const int v = RandomUpTo(360);
    for (int i = 0; i <= 4; ++i) {
      if (LeftPhase()) SpawnNow(kLucian, -50, v + 30 * i);
      else SpawnNow(kLucigon, 690, v + 30 * i);
    }
    return;
  }
  const bool left = LeftPhase();
  switch (wave) {
    case WAVE_COMBO:
      if (left) {
        for (int i = 0; i <= 2; ++i) SpawnScattered(kRightMonchi, 690, 1, 50, 160 * i, 160);
        for (int i = 0; i <= 6; ++i) SpawnScattered(kLeftMonchi, 0, -1, 50, 69 * i, 69);
      } else {
        for (int i = 0; i <= 6; ++i) SpawnScattered(kRightMonchi, 640, 1, 50, 69 * i, 69);
        for (int i = 0; i <= 2; ++i) SpawnScattered(kLeftMonchi, -50, -1, 50, 160 * i, 160);
      }
      break;
    case WAVE_NO_DAMAGE:
      if (left) {
        SpawnAtRandomY(kLucigon, 690, 0, 480);
        for (int i = 0; i <= 2; ++i) SpawnAtRandomY(kLucian, -50, 160 * i, 160);
      } else {
        for (int i = 0; i <= 2; ++i) SpawnAtRandomY(kLucigon, 690, 160 * i, 160);
        SpawnAtRandomY(kLucian, -50, 0, 480);
      }
      break;
    case WAVE_CUT_BULLETS:
      if (left) {
        for (int i = 0; i < 10; ++i) SpawnScattered(kMonkeySword, -100, -1, 50, 0, 480);
        for (int i = 0; i < 5; ++i) SpawnScattered(kMonkeyBanana, 640, 1, 50, 0, 480);
      } else {
        for (int i = 0; i < 10; ++i) SpawnScattered(kMonkeyBanana, 740, 1, 50, 0, 480);
        for (int i = 0; i < 5; ++i) SpawnScattered(kMonkeySword, 0, -1, 50, 0, 480);
      }
      break;
    case WAVE_NO_MOVE:
      for (int i = 0; i <= 9; ++i) {
        if (left) SpawnScattered(kRightMonchi, 640, 1, 80, 48 * i, 40);
        else SpawnScattered(kLeftMonchi, 0, -1, 80, 48 * i, 40);
      }
      break;
    case WAVE_NO_FIRE:
      for (int i = 0; i < 15; ++i) {
        if (left) SpawnScattered(kMonkeyBanana, 640, 1, 120, 0, 480);
        else SpawnScattered(kMonkeySword, 0, -1, 120, 0, 480);
      }
      break;
    case WAVE_RUSH:
      for (int i = 0; i < 25; ++i) {
        if (left) SpawnScattered(kZako, 640, 1, 50, 0, 480);
        else SpawnScattered(kGuzu, 0, -1, 50, 0, 480);
      }
      break;
    default: break;
  }
}

// Each drop comes with a column of eleven monkeys on its side, then the item.
void SpawnDrop02(int k, int item) {
  const bool right = k % 2 == 0;
  for (int i = 0; i <= 10; ++i) {
    if (right) SpawnNow(kMonkeyBanana, 640, 48 * i);
    else SpawnNow(kMonkeySword, 0, 48 * i);
  }
  const int x = right ? 640 : 0;
  // The first five drops fall near the middle height, then further toward an edge.
  constexpr int kBase[5] = {220, 170, 120, 70, 40};
  constexpr int kEdgeJump[5] = {0, 100, 200, 300, 360};
  if (k < 5) {
    const int r = RandomUpTo(40);
    int y = kBase[k] + r;
    if (k > 0) {
      const int edge = RandomUpTo(1);
      y += kEdgeJump[k] * edge;
    }
    SpawnNow(item, x, y);
  } else {
    const int r = RandomUpTo(400);
    SpawnNow(item, x, 40 + r);
  }
}

void RunPhaseSpawns02() {
  const int f = g_BattleFrame;
  if (f >= 6000) return;
  const bool early = f < 3000;
  const int typePeriod = early ? 20 : 15;
  const int streamPeriod = early ? 22 : 16;
  // The monchi streams sweep the edge: their y walks across the field with the frame.
  const int sweep = early ? (2 * f) % 480 : (4 * f) % 480;
  if (LeftPhase()) {
    if (f % typePeriod == 0) {
      const int y = RandomUpTo(480);
      SpawnNow(kMonkeySword, 0, y);
    }
    if (f % streamPeriod == 0) SpawnNow(kLeftMonchi, 0, early ? sweep : 480 - sweep);
  } else {
    if (f % typePeriod == 0) {
      const int y = RandomUpTo(480);
      SpawnNow(kMonkeyBanana, 640, y);
    }
    if (f % streamPeriod == 0) SpawnNow(kRightMonchi, 640, early ? 480 - sweep : sweep);
  }
}

// Six at frame b: two columns x1 and x2 of three rows from y0, 30 px apart.
void ScheduleBlock(int type, int b, int x1, int x2, int y0) {
  for (int x : {x1, x2})
    for (int j = 0; j < 3; ++j) SpawnAt(type, b, x, y0 + 30 * j);
}

// Three on one row entering 6 frames apart from one side.
void ScheduleFile(int start, int y, bool rightSide) {
  for (int j = 0; j < 3; ++j) {
    if (rightSide) SpawnAt(kLucigon, start + 6 * j, 700 - 30 * j, y);
    else SpawnAt(kLucian, start + 6 * j, -60 + 30 * j, y);
  }
}

void ScheduleFiles(int start, int y0, int y1, int y2, bool rightSide) {
  ScheduleFile(start, y0, rightSide);
  ScheduleFile(start + 20, y1, rightSide);
  ScheduleFile(start + 40, y2, rightSide);
}

// Three columns of four, five frames apart, the first at the edge.
void ScheduleWall(int start, int y0, bool rightSide) {
  for (int column = 0; column < 3; ++column)
    for (int j = 0; j < 4; ++j) {
      const int y = y0 + 30 * j;
      if (rightSide) SpawnAt(kLucigon, start + 5 * column, 640 + 30 * column, y);
      else SpawnAt(kLucian, start + 5 * column, -30 * column, y);
    }
}

void RunFormations02() {
  ScheduleBlock(kLucigon, 300, 660, 700, 50);
  ScheduleBlock(kLucigon, 550, 660, 700, 210);
  ScheduleBlock(kLucigon, 750, 660, 700, 370);
  ScheduleBlock(kLucian, 1150, -20, -50, 50);
  ScheduleBlock(kLucian, 1400, -20, -50, 210);
  ScheduleBlock(kLucian, 1600, -20, -50, 370);
  ScheduleFiles(1900, 210, 240, 270, true);
  ScheduleFiles(2200, 10, 40, 70, true);
  ScheduleFiles(2300, 470, 440, 410, true);
  ScheduleFiles(2700, 210, 240, 270, false);
  ScheduleFiles(3000, 470, 430, 400, false);
  ScheduleFiles(3100, 10, 40, 70, false);
  ScheduleWall(3400, 380, true);
  ScheduleWall(3600, 10, true);
  ScheduleWall(3800, 195, true);
  ScheduleWall(4200, 10, false);
  ScheduleWall(4400, 380, false);
  ScheduleWall(4600, 195, false);
  // Two crossing diagonals of eleven files each.
  for (int j = 0; j <= 10; ++j) {
    ScheduleFile(5750 + 15 * j, 440 - 40 * j, false);
    ScheduleFile(5750 + 15 * j, 40 + 40 * j, true);
  }
}

// The scenery races backward for most of the left phase, slows before the turn, runs forward
// in the right phase and slows again before the next turn.
void MoveBackground02() {
  if (g_BattleFrame < 6200) {
    const int d = DirectionPhase();
    int step;
    if (d < 1300) step = -10;
    else if (d < kLeftPhaseEnd) step = -1;
    else if (d < 2800) step = 5;
    else step = 1;
    g_BgScrollX1 += step;
    g_BgScrollX2 += step;
    if (g_BgScrollY > -700) g_BgScrollY -= 3;
  }
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 -= 15;
    g_BgScrollX2 -= 15;
  }
  PinStillBackground(kStageId);
}

} // namespace

int RunStageScript02() {
  RunBaseStock(kStageId, SpawnStock02);
  RunReinforcementWaves(kStageId, SpawnWave02);
  RunItemDrops(kStageId, SpawnDrop02);
  RunPhaseSpawns02();
  RunIndexedTimeline<RunFormations02>();
  RunBossEntry(kStageId);
  PlayStageMusic(kStageId);
  MoveBackground02();
  return 0;
}
