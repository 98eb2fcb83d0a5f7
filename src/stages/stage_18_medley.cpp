// The script of the nineteenth stage, a medley of the other stages' enemies. Its first 6800
// frames hand each frame to the script of one other stage, in 400-frame windows that visit the
// first nine and the eleventh to eighteenth stages once each (with the real frame counter and
// this stage's id, so that none of them drops items or plays its track); then a phase of its
// own runs to frame 9800 before its boss. Its items are its own in both phases and come in from
// the edge farther from the ship, level with it. Every position that takes two draws draws y
// before x.
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_drops.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/battle_state.h"
#include "state/player_state.h"

namespace {

constexpr int kStage18 = MEDLEY_STAGE_ID;
constexpr int kMedleyWindow = 400;   // frames of each visited stage
constexpr int kOwnPhaseStart = 6800; // 17 windows
constexpr int kSecondHalf = 8300;    // the own phase's undead change here

constexpr int kMask = 48, kGhost = 49, kNightmare = 50, kRedOgre = 76, kBlueOgre = 77;
constexpr int kBeamGaze = 92, kFlyGaze = 93, kZombieA = 117, kZombieB = 118;

// The scripts of the windows, in visiting order: every stage but the tenth, which has no
// grunt phase to borrow.
using StageScript = int (*)();
constexpr StageScript kWindowScripts[] = {
    RunStageScript00, RunStageScript01, RunStageScript02, RunStageScript03, RunStageScript04,
    RunStageScript05, RunStageScript06, RunStageScript07, RunStageScript08, RunStageScript10,
    RunStageScript11, RunStageScript12, RunStageScript13, RunStageScript14, RunStageScript15,
    RunStageScript16, RunStageScript17,
};
constexpr int kWindowCount = sizeof kWindowScripts / sizeof kWindowScripts[0];
static_assert(kWindowCount * kMedleyWindow == kOwnPhaseStart, "each window comes once");

// The drop point: an even-numbered drop at the ship's height from the side edge farther from
// it, an odd-numbered one at its x from the farther of the top and bottom edges.
void KeepMedleyDropPoint() {
  if (g_ItemDropCount % 2 == 0) KeepDropPoint(g_PlayerX < 320 ? 640 : 0, g_PlayerY);
  else KeepDropPoint(g_PlayerX, g_PlayerY < 240 ? 480 : 0);
}

void SpawnDrop18(int k, int item) {
  if (k < 8) SpawnAtDropPoint(item);
  else SpawnAtRandomY(item, 640, 40, 400);
}

void RunDrops18() {
  if (g_BattleFrame >= kStageFrameTable[kStage18].phaseEnd) return;
  KeepMedleyDropPoint();
  RunItemDrops(kStage18, SpawnDrop18);
}

void SpawnStock18() { SpawnAtRandomX(kGhost, 0, 640, 480); }

void SpawnWave18(int wave) {
  switch (wave) {
    case WAVE_COMBO:
      for (int i = 0; i <= 4; ++i) SpawnNow(kMask, 640, 50 + 95 * i);
      break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 6; ++i) {
        const int edge = RandomUpTo(1);
        SpawnNow(kNightmare, 640 * i / 6, 480 * edge);
      }
      break;
    case WAVE_CUT_BULLETS:
      // Eight from all four edges.
      for (int n = 0; n < 2; ++n) {
        SpawnAtRandomX(kFlyGaze, 0, 640, 0);
        SpawnAtRandomX(kFlyGaze, 0, 640, 480);
        SpawnAtRandomY(kFlyGaze, 0, 0, 480);
        SpawnAtRandomY(kFlyGaze, 640, 0, 480);
      }
      break;
    case WAVE_NO_MOVE:
      for (int n = 0; n < 5; ++n) SpawnAtRandomY(kRedOgre, 640, 0, 480);
      break;
    case WAVE_NO_FIRE:
      for (int n = 0; n < 5; ++n) SpawnAtRandomY(kBlueOgre, 0, 0, 480);
      break;
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) SpawnAtRandomX(kGhost, 0, 640, 480 + 4 * i);
      break;
    case WAVE_MISS: {
      const int p = RandomUpTo(480);
      for (int i = 0; i <= 4; ++i) SpawnNow(kBeamGaze, 0, (p + 30 * i) % 480);
      break;
    }
    default: break;
  }
}

// Zombies every 30 frames, from the left or right edge in the first half and from the top or
// bottom in the second; fly gazes every 10 frames from the top, the bottom, the left and the
// right in turn.
void RunPhaseSpawns18() {
  const int f = g_BattleFrame;
  if (f >= kStageFrameTable[kStage18].phaseEnd) return;
  if (f % 30 == 0) {
    if (f < kSecondHalf) {
      const int y = RandomUpTo(480);
      const int side = RandomUpTo(1);
      SpawnNow(kZombieA, 640 * side, y);
    } else {
      SpawnAtTopOrBottom(kZombieB, 0, 640);
    }
  }
  switch (f % 40) {
    case 0: SpawnAtRandomX(kFlyGaze, 0, 640, 0); break;
    case 10: SpawnAtRandomX(kFlyGaze, 0, 640, 480); break;
    case 20: SpawnAtRandomY(kFlyGaze, 0, 0, 480); break;
    case 30: SpawnAtRandomY(kFlyGaze, 640, 0, 480); break;
    default: break;
  }
}

// R red ogres from the right, B blue ogres from the left.
constexpr int R = kRedOgre, B = kBlueOgre;
constexpr ScheduledSpawn kOgres18[] = {
    {7000, R, 640, 240}, {7000, B, 0, 240},
    {7300, R, 640, 100}, {7300, R, 640, 150}, {7300, R, 640, 200},
    {7600, B, 0, 280},   {7600, B, 0, 330},   {7600, B, 0, 380},
    {8000, R, 640, 96},  {8000, B, 0, 192},   {8000, R, 640, 288}, {8000, B, 0, 384},
    {8500, R, 640, 50},  {8500, R, 640, 100}, {8500, R, 640, 150}, {8500, R, 640, 200},
    {8500, R, 640, 250},
    {9000, B, 0, 230},   {9000, B, 0, 280},   {9000, B, 0, 330},   {9000, B, 0, 380},
    {9000, B, 0, 430},
};

// After the table, two columns that cross: the left one climbs, the right one descends, a
// pair every 20 frames, the last at the phase end.
void RunOgreFormations18() {
  RunSchedule(kOgres18);
  for (int i = 0; i <= 5; ++i) SpawnAt(kBlueOgre, 9700 + 20 * i, 0, 440 - 80 * i);
  for (int i = 0; i <= 5; ++i) SpawnAt(kRedOgre, 9700 + 20 * i, 640, 40 + 80 * i);
}

void MoveBackground18() {
  if (g_BattleFrame < kStageFrameTable[kStage18].phaseEnd) {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    g_BgScrollY += 1;
  }
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 += 5;
    g_BgScrollX2 += 5;
  }
}

} // namespace

int RunStageScript18() {
  RunDrops18();
  if (g_BattleFrame < kOwnPhaseStart) {
    kWindowScripts[(g_BattleFrame / kMedleyWindow) % kWindowCount]();
    PlayStageMusic(kStage18);
    return 0;
  }
  RunBaseStock(kStage18, SpawnStock18);
  RunReinforcementWaves(kStage18, SpawnWave18);
  RunPhaseSpawns18();
  RunIndexedTimeline<RunOgreFormations18>();
  RunBossEntry(kStage18);
  MoveBackground18();
  return 0;
}
