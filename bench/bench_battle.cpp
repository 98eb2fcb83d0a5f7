// The battle loop, headless with the generated data folder loaded:
// - BM_CrowdedBattleFrame/a/b/c: one whole battle frame (every pass, collisions, HUD, overlay,
//   pacing and presentation) over the fifth stage's background with the three pools kept full
//   of real types: weapons a, b and c refire from the three held keys whenever shots leave;
//   before every frame the enemy pool is topped up to 100 with regular enemy types of stages 1
//   to 10 (they move, fire, take hits, die and drop their items) and the bullet pool to 200
//   with straight and homing bullets of every cell and blend. The top-up is part of the
//   measured time. Goal: at most 2 ms median on one core. The loadouts: the three largest
//   volleys of types 9 to 32 (31, 15, 23) and of types 33 to 56 (47, 39, 37), the meteors
//   in all three slots (55), the costliest to draw, and three volleys of shots that erase the
//   bullets they touch (5, 13, 22), so that the eraser pass works on a full shot pool. The
//   counters give the shots, erasing shots, enemies and bullets in play in a frame on average,
//   and the bullets erased.
// - BM_StageBattle/<kind>: the recorded battle of each row of the battle-kind table (stages 1 to
//   18, the medley, the boss rush, the tutorial, the weapon trial and the 20 boss drills) played
//   back whole at the normal speed, drawing every frame (the headless kit does not wait): one
//   iteration is one battle, us_per_frame its mean. Goal: at most 150 us a frame.
// - BM_StageReplayCheck/<kind>: the same battles played back with every drawing operation
//   skipped by the kit, as a replay check runs them. Goal: at least 500,000 frames a second.
// The battles are recorded once per run before they are measured, flown as
// tests/support/battle_kind_recordings.h flies them (so are the pinned replays of
// tests/replays/, but for the kinds the armoured ship flies here), each to the end its kind
// ends by: a stage or a drill by the clear after its boss's death (the stages and the first ten
// drills with a loadout a player can have by then, steered by the stage tests' pilot; the later
// drills by an armoured ship that keeps level with the boss), the rush by the clear after its
// last boss, the tutorial by its pages and the drain, the trial by its quit key. A recording
// that ended otherwise, or a playback that does not end on the recording's end state, stops
// its benchmark with an error, so no benchmark times a battle that went elsewhere.
// BENCH_BATTLE_ENDS=1 prints how each recorded battle ended (frames, end state hash): two builds
// that play the game alike print the same lines.
// Run from anywhere: the program moves to its own folder, where the build keeps "データ".
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "enemies/bullets/bullet_routines.h"
#include "stages/stage_spawns.h"
#include "state/battle_kinds.h"
#include "state/replay_state.h"
#include "state/spawn_args.h"
#include "support/battle_kind_recordings.h"

namespace {

using kind_recordings::HoldKeys;
using kind_recordings::NewGameSettings;
using kind_recordings::PlayBack;
using kind_recordings::Record;
using kind_recordings::RecordedBattle;
using kind_recordings::WeaponKeys;

void StartHeadless() {
  static bool started = false;
  if (started) return;
  setenv("POKERONE_HEADLESS", "1", 1);
  char self[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string dir(self, size_t(n));
    dir.resize(dir.rfind('/'));
    if (chdir(dir.c_str()) != 0) std::abort();
  }
  if (InitializeKit() != 0) std::abort();
  LoadAssetTables();
  if (g_BackgroundImages[0] < 0) {
    std::fprintf(stderr, "bench_battle: no data folder next to the program\n");
    std::exit(1);
  }
  started = true;
}

// ---- The crowded frame ----

// Regular types of stages 1 to 10, by the stage they appear in.
constexpr int kCrowdTypes[] = {1,  2,   3,   4,   5,   6,   7,   8,   30,  31,  38,  41,  43,
                               44, 46,  33,  34,  37,  140, 141, 142, 143, 66,  67,  80,  81,
                               97, 98,  99,  100, 125, 126, 187, 75,  85,  96,  109, 115, 131,
                               132, 146, 39,  40,  42,  53,  78,  79,  110, 111, 138, 54,  55,
                               56, 57,  134, 135, 136, 144, 145, 84,  86,  101, 108, 71,  112,
                               113, 114, 116, 137};
constexpr int kCrowdTypeCount = int(sizeof kCrowdTypes / sizeof kCrowdTypes[0]);
constexpr int kCrowdStageId = 4;
constexpr int kCrowdRestartFrame = 5000; // before the stage's boss phase

struct CrowdCounts {
  long long shots = 0, erasers = 0, enemies = 0, bullets = 0, erased = 0;
};

void StartCrowdBattle(const int (&types)[3]) {
  NewGameSettings();
  for (int k = 0; k < 3; ++k) {
    g_SlotWeaponType[k] = types[k];
    g_SlotCost[k] = 0;
    g_SlotInterval[k] = 1;
  }
  g_StageId = kCrowdStageId;
  SeedRandom(12345678);
  InitBattle();
}

// Enemies of the next types in the right half of the field, bullets from the right edge
// toward the left in every cell, straight or homing, plain, alpha, additive or subtractive.
void TopUpCrowd(int* nextType, int* nextBullet) {
  for (int guard = 0; g_LiveEnemyCount < ENEMY_SLOT_COUNT && guard < ENEMY_SLOT_COUNT; ++guard) {
    const int k = (*nextType)++ % kCrowdTypeCount;
    SpawnNow(kCrowdTypes[k], 320 + (k * 37) % 300, 20 + (k * 53) % 440);
  }
  for (int guard = 0; FindFreeBulletSlot() && guard < BULLET_SLOT_COUNT; ++guard) {
    const int k = (*nextBullet)++;
    g_SpawnX = 400 + (k * 29) % 240;
    g_SpawnY = 10 + (k * 41) % 460;
    g_SpawnPower = 8;
    g_SpawnSize = 8 + k % 3 * 6;
    g_SpawnCode = k % 4 == 0 ? 1020 : 0;
    g_SpawnSprite = k % BULLET_CELL_COUNT;
    constexpr int kColours[] = {0, 3, 15, 22, 25, 31};
    g_SpawnColor = kColours[k % 6];
    g_SpawnAngle = BATTLE_PI + float(k % 9 - 4) * 0.1f;
    g_SpawnParam1 = 20 + k % 5 * 10;
    if (k % 3 == 0) {
      g_SpawnParam1 = 2 + k % 3;
      g_SpawnParam3 = 5;
      g_SpawnParam4 = 60;
      SpawnEnemyBulletType02();
    } else {
      SpawnEnemyBulletType03();
    }
  }
}

void BM_CrowdedBattleFrame(benchmark::State& state) {
  StartHeadless();
  const int types[3] = {int(state.range(0)), int(state.range(1)), int(state.range(2))};
  StartCrowdBattle(types);
  HoldKeys(WeaponKeys(), false);
  CrowdCounts counts;
  int nextType = 0, nextBullet = 0;
  for (auto _ : state) {
    TopUpCrowd(&nextType, &nextBullet);
    g_PlayerHp = 400;
    g_BlinkTimer = 1000; // the ship stays whole
    const int cutBefore = g_CutBulletCount;
    if (RunBattleFrame() != 0 || g_BattleFrame > kCrowdRestartFrame) StartCrowdBattle(types);
    counts.erased += std::max(g_CutBulletCount - cutBefore, 0);
    for (int i = 0; i < SHOT_SLOT_COUNT; ++i) {
      counts.shots += ShotSlotInUse(i) ? 1 : 0;
      counts.erasers += ShotSlotInUse(i) && (g_ShotAttr[i] & SHOT_ATTR_ERASE) != 0 ? 1 : 0;
    }
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) counts.enemies += EnemySlotInUse(i) ? 1 : 0;
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) counts.bullets += BulletSlotInUse(i) ? 1 : 0;
  }
  kit::ClearActiveInputScript();
  const double n = double(state.iterations());
  state.counters["shots"] = double(counts.shots) / n;
  state.counters["erasers"] = double(counts.erasers) / n;
  state.counters["erased"] = double(counts.erased) / n;
  state.counters["enemies"] = double(counts.enemies) / n;
  state.counters["bullets"] = double(counts.bullets) / n;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CrowdedBattleFrame)
    ->Args({31, 15, 23})
    ->Args({47, 39, 37})
    ->Args({55, 55, 55})
    ->Args({5, 13, 22})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// ---- Recorded battles of every kind ----

const RecordedBattle& RecordedKind(int stageId) {
  static std::array<RecordedBattle, BATTLE_KIND_COUNT> battles;
  static std::array<bool, BATTLE_KIND_COUNT> recorded{};
  if (!recorded[stageId]) {
    battles[stageId] = Record(stageId);
    recorded[stageId] = true;
    // BENCH_BATTLE_ENDS=1 prints each recording's end, so that two builds can be held to
    // the same battles.
    if (const char* ends = std::getenv("BENCH_BATTLE_ENDS"); ends && ends[0] == '1') {
      const RecordedBattle& b = battles[stageId];
      std::fprintf(stderr, "%s seed %d frames %d end %d cleared %d as-meant %d hash %016llx\n",
                   BATTLE_KINDS[stageId].name, b.seed, b.frames, b.endFrame, b.cleared ? 1 : 0,
                   b.endedAsMeant ? 1 : 0, (unsigned long long)b.hash);
    }
  }
  return battles[stageId];
}

void PlayKind(benchmark::State& state, int stageId, bool drawing) {
  StartHeadless();
  const RecordedBattle& battle = RecordedKind(stageId);
  if (!battle.endedAsMeant) {
    state.SkipWithError("the recorded battle did not end as its kind ends");
    return;
  }
  kit::g_SkipDrawing = !drawing;
  for (auto _ : state) {
    if (!PlayBack(stageId, battle)) {
      state.SkipWithError("the playback did not end as recorded");
      break;
    }
  }
  kit::g_SkipDrawing = false;
  const double frames = double(battle.frames) * double(state.iterations());
  state.counters["frames"] = battle.frames;
  if (drawing)
    state.counters["us_per_frame"] =
        benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  else
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// BM_StageBattle/<kind> and BM_StageReplayCheck/<kind> for every row of the battle-kind table.
void RegisterEveryKind(const std::string& prefix, bool drawing) {
  for (const BattleKind& kind : BATTLE_KINDS) {
    const int id = kind.stageId;
    benchmark::RegisterBenchmark((prefix + kind.name).c_str(),
                                 [id, drawing](benchmark::State& s) { PlayKind(s, id, drawing); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
  }
}
const bool kKindsRegistered = [] {
  RegisterEveryKind("BM_StageBattle/", true);
  RegisterEveryKind("BM_StageReplayCheck/", false);
  return true;
}();

} // namespace

BENCHMARK_MAIN();
