// The battle loop, headless with the generated data folder loaded:
// - BM_FullBattleFrame: one whole battle frame (every pass, collisions, HUD, overlay, pacing and
//   presentation) with 200 shots, 100 enemies and 200 bullets live, drawing on. The pools are
//   refilled before every frame (part of the measured time; a few hundred stores). Goal: at most
//   2 ms median on one core.
// - BM_DensestWeaponsFrame/a/b/c: one whole battle frame, as above, with the shot pool kept
//   full by real weapons instead: the three keys held and weapon types a, b, c refiring whenever
//   shots leave. Enemies and bullets are refilled before every frame; the shots are not. Same
//   goal: at most 2 ms median. The loadouts: the three largest volleys of types 9 to 32 (rocks,
//   fish and storm particles, 31, 15, 23) and of types 33 to 56 (spells, rings and saber
//   pieces, 47, 39, 37), and the meteors in all three slots (55), the costliest to draw: the
//   pool full of additive sprites at two and three times their size.
// - BM_ReplayFrames: playback frames as a replay check runs them, from empty input words, at the
//   normal speed code (every frame paced and presented; the headless kit does not wait) and at
//   code 40 (nine frames in ten skip pacing and presentation). Goal: at least 20,000 frames/s.
// Run from anywhere: the program moves to its own folder, where the build keeps "データ".
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "battle/battle_input.h"
#include "battle/battle_loop.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "state/loadout_state.h"
#include "state/settings_record.h"
#include "state/startup_config.h"
#include "platform/kit.h"
#include "platform/kit_core_shared.h"
#include "platform/kit_internal.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"

namespace {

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
  started = true;
}

// The weapon types of the three slots, fitted free to fire every frame; 0 leaves the
// new-game loadout.
struct BenchLoadout {
  int types[3];
};

void StartBattle(int playback, BenchLoadout loadout = {{0, 0, 0}}) {
  SetNewGameValues();
  for (int k = 0; k < 3; ++k) {
    if (loadout.types[k] == 0) continue;
    g_SlotWeaponType[k] = loadout.types[k];
    g_SlotCost[k] = 0;
    g_SlotInterval[k] = 1;
  }
  g_Level = 0;
  g_SettingSoundEffects = 2;
  g_SettingBgmOff = 1;
  g_SettingDrawSkip = 0;
  g_SettingEnemyHitboxView = 1;
  g_SettingShotHitboxView = 3;
  for (int& seen : g_StoryProgress) seen = 1;
  g_StageId = 4;
  g_ReplayRecording = 0;
  g_ReplayPlayback = playback;
  for (int& word : g_ReplayInput) word = 0;
  SeedRandom(12345678);
  InitBattle();
}

// A crowded field away from the ship: enemies in a grid on the right, bullets half standing
// (no routine yet moves them) and half explosions playing.
void FillEnemiesAndBullets() {
  EnemySpawnValues v{};
  v.contactDamage = 10;
  v.hp = 1000000;
  v.hitWidth = 32;
  v.hitHeight = 28;
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
    g_NewSlot = i;
    v.type = 106;
    v.x = 260 + (i % 10) * 36;
    v.y = 40 + (i / 10) * 42;
    FillEnemySlot(v);
  }
  g_LiveEnemyCount = ENEMY_SLOT_COUNT;
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
    g_BulletPower[i] = 8;
    g_BulletType[i] = i % 2 == 0 ? BULLET_TYPE_EXPLOSION : 0;
    g_BulletX[i] = 250 + (i * 29) % 380;
    g_BulletY[i] = 20 + (i * 41) % 440;
    g_BulletHitWidth[i] = i % 2 == 0 ? 0 : 10;
    g_BulletHitHeight[i] = g_BulletHitWidth[i];
    g_BulletAge[i] = i % 8;
    g_BulletSprite[i] = 1 + i % 11;
    g_BulletAngle[i] = 1.0f;
    g_BulletCode[i] = 0;
  }
}

// The same field with shots crossing the enemies.
void FillPools() {
  FillEnemiesAndBullets();
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) {
    g_ShotPower[i] = 5;
    g_ShotType[i] = 0;  // stays where it is
    g_ShotX[i] = 250 + (i * 37) % 380;
    g_ShotY[i] = 30 + (i * 53) % 420;
    g_ShotHitWidth[i] = 12;
    g_ShotHitHeight[i] = 6;
    g_ShotAttr[i] = (i % 3 == 0 ? SHOT_ATTR_PIERCE : 0) | (i % 5 == 0 ? SHOT_ATTR_ERASE : 0);
    g_ShotCarry[i] = 100;
  }
}

void BM_FullBattleFrame(benchmark::State& state) {
  StartHeadless();
  StartBattle(0);
  for (auto _ : state) {
    FillPools();
    g_PlayerHp = 400;
    g_BlinkTimer = 1000;  // the ship stays whole
    if (RunBattleFrame() != 0 || g_BattleFrame > 150000) StartBattle(0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullBattleFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Holds game keys 1 to 3 from the next frame on, for as long as any benchmark runs.
void HoldWeaponKeys() {
  const long long from = kit::PresentedFrames() + 1;
  std::string text;
  for (int k = 0; k < 3; ++k)
    text += "frames " + std::to_string(from) + "-" + std::to_string(from + 1000000000LL) +
            " key " + std::to_string(g_KeyBindings[k]) + "\n";
  kit::InputScript script;
  std::string error;
  if (!kit::ParseInputScript(text, &script, &error)) std::abort();
  kit::SetActiveInputScript(script);
}

int LiveShots() {
  int n = 0;
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) n += ShotSlotInUse(i) ? 1 : 0;
  return n;
}

void BM_DensestWeaponsFrame(benchmark::State& state) {
  StartHeadless();
  const BenchLoadout densest = {
      {int(state.range(0)), int(state.range(1)), int(state.range(2))}};
  StartBattle(0, densest);
  HoldWeaponKeys();
  long long shots = 0;
  for (auto _ : state) {
    FillEnemiesAndBullets();
    g_PlayerHp = 400;
    g_BlinkTimer = 1000;  // the ship stays whole
    if (RunBattleFrame() != 0 || g_BattleFrame > 150000) StartBattle(0, densest);
    shots += LiveShots();
  }
  kit::ClearActiveInputScript();
  state.counters["shots"] = double(shots) / double(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DensestWeaponsFrame)
    ->Args({31, 15, 23})
    ->Args({47, 39, 37})
    ->Args({55, 55, 55})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReplayFrames(benchmark::State& state) {
  StartHeadless();
  StartBattle(1);
  const int speed = int(state.range(0));
  g_ReplaySpeed = speed;
  for (auto _ : state) {
    if (RunBattleFrame() != 0 || g_BattleFrame > 150000) {
      StartBattle(1);
      g_ReplaySpeed = speed;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReplayFrames)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

// Replay verification: the same frames with every drawing operation skipped by the kit.
void BM_ReplayFramesWithoutDrawing(benchmark::State& state) {
  kit::g_SkipDrawing = true;
  BM_ReplayFrames(state);
  kit::g_SkipDrawing = false;
}
BENCHMARK(BM_ReplayFramesWithoutDrawing)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
