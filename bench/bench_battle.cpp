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
// The battles are recorded once per run before they are measured, each to the end its kind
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

#include "battle/loop_fixture.h"
#include "enemies/bullets/bullet_routines.h"
#include "stages/stage_pilot.h"
#include "stages/stage_spawns.h"
#include "state/battle_kinds.h"
#include "state/replay_state.h"
#include "state/spawn_args.h"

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
  if (g_BackgroundImages[0] < 0) {
    std::fprintf(stderr, "bench_battle: no data folder next to the program\n");
    std::exit(1);
  }
  started = true;
}

// The settings the battle tests fly with: sound and music off, no draw skip, the opening scenes
// seen, the rest as a new game leaves them (the enemy hit boxes shown).
void NewGameSettings() {
  SetNewGameValues();
  g_Level = 0; // as a sortie leaves it
  g_SettingSoundEffects = 2;
  g_SettingBgmOff = 1;
  g_SettingDrawSkip = 0;
  for (int& seen : g_StoryProgress) seen = 1;
  for (int& k : g_KillCounts) k = 0;
  g_ReplayRecording = 0;
  g_ReplayPlayback = 0;
  g_ReplaySpeed = 4;
}

// Holds the keys from the next presented frame on: for one frame, or until further notice.
void HoldKeys(const std::vector<int>& keys, bool oneFrame) {
  const long long from = kit::PresentedFrames() + 1;
  const long long to = oneFrame ? from : from + 1000000000LL;
  std::string text;
  for (int key : keys)
    text += "frames " + std::to_string(from) + "-" + std::to_string(to) + " key " +
            std::to_string(key) + "\n";
  kit::InputScript script;
  std::string error;
  if (!kit::ParseInputScript(text, &script, &error)) std::abort();
  kit::SetActiveInputScript(script);
}

std::vector<int> WeaponKeys() { return {g_KeyBindings[0], g_KeyBindings[1], g_KeyBindings[2]}; }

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

constexpr int kFrameLimit = 30000;
constexpr int kRushFrameLimit = 150000;
constexpr int kTutorialFrameLimit = 20000;
constexpr int kTrialQuitFrame = 900; // the frame on which game key 4 ends the weapon trial
constexpr int kFollowForce = 60;     // strong, yet each boss fight lasts a thousand frames or more
constexpr int kPilotedDrills = 10;   // the later drills are flown by the armoured ship

// How the ship of a kind's battle is fitted and flown while it is recorded.
enum class Loadout { Reachable, Strong, NewGame };
enum class Flight {
  Pilot,      // the dodging pilot, every weapon firing
  FollowBoss, // armoured to take the hits, level with the boss, every weapon firing
  Lessons,    // the tutorial's lessons: a square flown twice, firing, the skill
};

struct Plan {
  Loadout loadout;
  int loadoutStage; // the stage id whose reachable loadout is fitted
  Flight flight;
  int seed;
  int limit;
};

// The numbered stages with the loadout a player has before them; the first ten drills with the
// loadout before the boss's stage, the later ones and the rush with the armoured ship; the
// trial with the new game's loadout until its quit key.
Plan PlanOf(int stageId) {
  switch (BATTLE_KINDS[stageId].kind) {
  case BATTLE_STAGE: return {Loadout::Reachable, stageId, Flight::Pilot, 4100 + stageId, kFrameLimit};
  case BATTLE_BOSS_RUSH: return {Loadout::Strong, 0, Flight::FollowBoss, 2302, kRushFrameLimit};
  case BATTLE_TUTORIAL: return {Loadout::NewGame, 0, Flight::Lessons, 2001, kTutorialFrameLimit};
  case BATTLE_WEAPON_TRIAL: return {Loadout::NewGame, 0, Flight::Pilot, 2101, kTrialQuitFrame + 100};
  case BATTLE_BOSS_DRILL: break;
  }
  const int drill = stageId - FIRST_DRILL_STAGE_ID + 1;
  if (drill <= kPilotedDrills)
    return {Loadout::Reachable, drill - 1, Flight::Pilot, 2200 + drill, kFrameLimit};
  return {Loadout::Strong, 0, Flight::FollowBoss, 2200 + drill, kFrameLimit};
}

struct RecordedBattle {
  int seed = 0;
  int frames = 0;   // RunBattleFrame calls up to the end
  int endFrame = 0; // g_BattleFrame at the end
  uint64_t hash = 0;
  bool cleared = false;
  bool endedAsMeant = false; // the end its kind ends by (see EndedAsMeant)
  std::vector<int> input;
};

// The spawn routines' argument block as the program starts. A battle may leave some of it as
// the last battle before it left it (the battle never reads those before writing them), and
// the end state compared holds the position and first two parameters, so a recording and its
// playbacks start from the same block whatever ran before them.
void ClearSpawnArgs() {
  g_SpawnX = g_SpawnY = g_SpawnPower = 0;
  g_SpawnAngle = 0.0f;
  g_SpawnParam1 = g_SpawnParam2 = g_SpawnParam3 = g_SpawnParam4 = g_SpawnParam5 = 0;
  g_SpawnSize = g_SpawnCode = g_SpawnSprite = g_SpawnColor = 0;
}

// The set-up before a battle of the kind: the settings, the spawn arguments, the plan's loadout
// and the stage.
void PrepareBattle(int stageId) {
  NewGameSettings();
  ClearSpawnArgs();
  const Plan plan = PlanOf(stageId);
  if (plan.loadout == Loadout::Reachable) stage_pilot::ReachableLoadout(plan.loadoutStage);
  if (plan.loadout == Loadout::Strong) loop_test::StrongLoadout(kFollowForce);
  g_StageId = stageId;
  if (BATTLE_KINDS[stageId].kind == BATTLE_STAGE && stageId < EPISODE_COUNT)
    g_StoryProgress[stageId] = 3; // the boss's scenes seen as well
}

// The boss that fights: slot 0, else the twin in slot 1; -1 when none.
int LivingBoss() {
  for (int slot = 0; slot < 2; ++slot)
    if (g_BossMaxHp > 0 && EnemySlotInUse(slot) && g_EnemyHp[slot] >= 1) return slot;
  return -1;
}

// The arrows toward a place level with the boss and 200 pixels to its left, within the left
// part of the field (so that the ship also gets behind a boss that comes in from the left).
void FollowBoss(std::vector<int>* keys) {
  int tx = 120, ty = 240;
  const int boss = LivingBoss();
  if (boss >= 0) {
    tx = std::min(std::max(g_EnemyX[boss] - 200, 40), 360);
    ty = std::min(std::max(g_EnemyY[boss], 20), 460);
  }
  if (g_PlayerX < tx - 6) keys->push_back(KEY_RIGHT);
  if (g_PlayerX > tx + 6) keys->push_back(KEY_LEFT);
  if (g_PlayerY < ty - 6) keys->push_back(KEY_DOWN);
  if (g_PlayerY > ty + 6) keys->push_back(KEY_UP);
}

// The tutorial's keys on a frame: the square, the weapons, the skill; nothing until the drain.
void Lessons(int frame, std::vector<int>* keys) {
  constexpr int kSquare[4] = {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT};
  if (frame >= 900 && frame < 1500) keys->push_back(kSquare[(frame - 900) / 75 % 4]);
  if ((frame >= 3000 && frame < 3200) || (frame >= 5800 && frame < 6000))
    for (int key : WeaponKeys()) keys->push_back(key);
  if (frame == 8050) keys->push_back(g_KeyBindings[3]);
}

// Game key 4 pressed on the trial's quit frame: it is read from the keyboard, not the recording,
// so a playback presses it again.
void ScriptTrialQuit() {
  const long long at = kit::PresentedFrames() + kTrialQuitFrame;
  const std::string text =
      "frames " + std::to_string(at) + "-" + std::to_string(at) + " key " + std::to_string(g_KeyBindings[3]) + "\n";
  kit::InputScript script;
  std::string error;
  if (!kit::ParseInputScript(text, &script, &error)) std::abort();
  kit::SetActiveInputScript(script);
}

// Whether the battle that just ended ended as its kind ends: a stage or drill by the clear after
// its boss's death, the rush by the clear after the last boss, the tutorial by the drain's fall
// without a clear, the trial by its quit key.
bool EndedAsMeant(int stageId, const RecordedBattle& b, int limit) {
  if (b.frames >= limit) return false;
  switch (BATTLE_KINDS[stageId].kind) {
  case BATTLE_TUTORIAL: return !b.cleared && g_PlayerHp < 0;
  case BATTLE_WEAPON_TRIAL: return b.frames == kTrialQuitFrame;
  default: return b.cleared;
  }
}

RecordedBattle Record(int stageId) {
  const Plan plan = PlanOf(stageId);
  RecordedBattle out;
  out.seed = plan.seed;
  PrepareBattle(stageId);
  for (int& word : g_ReplayInput) word = 0;
  g_ReplayRecording = 1;
  SeedRandom(out.seed);
  InitBattle();
  stage_pilot::Pilot pilot = stage_pilot::PilotBeforeStage(plan.loadoutStage);
  kit::g_SkipDrawing = true; // what is drawn never changes the battle
  while (out.frames < plan.limit) {
    std::vector<int> keys;
    if (plan.flight != Flight::Lessons) keys = WeaponKeys();
    if (plan.flight == Flight::Pilot) {
      std::vector<test_support::Hold> holds;
      pilot.Steer(&holds);
      for (const test_support::Hold& h : holds) keys.push_back(h.key);
    }
    if (plan.flight == Flight::FollowBoss) FollowBoss(&keys);
    if (plan.flight == Flight::Lessons) Lessons(g_BattleFrame + 1, &keys);
    if (BATTLE_KINDS[stageId].kind == BATTLE_WEAPON_TRIAL && g_BattleFrame + 1 == kTrialQuitFrame)
      keys.push_back(g_KeyBindings[3]);
    HoldKeys(keys, true);
    ++out.frames;
    if (RunBattleFrame() == 1) break;
  }
  kit::g_SkipDrawing = false;
  kit::ClearActiveInputScript();
  out.cleared = g_ClearTimer > 0;
  out.endFrame = g_BattleFrame;
  out.hash = loop_test::BattleStateHash();
  out.endedAsMeant = EndedAsMeant(stageId, out, plan.limit);
  g_ReplayRecording = 0;
  out.input.assign(g_ReplayInput, g_ReplayInput + std::min(out.endFrame + 2, REPLAY_MAX_FRAMES));
  return out;
}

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

// Plays the recorded battle back whole; false when it did not end as it was recorded.
bool PlayBack(int stageId, const RecordedBattle& battle) {
  PrepareBattle(stageId);
  std::copy(battle.input.begin(), battle.input.end(), g_ReplayInput);
  g_ReplayPlayback = 1;
  g_ReplaySpeed = 4;
  SeedRandom(battle.seed);
  InitBattle();
  if (BATTLE_KINDS[stageId].kind == BATTLE_WEAPON_TRIAL) ScriptTrialQuit();
  const int frames = loop_test::RunUntilEnd(PlanOf(stageId).limit);
  kit::ClearActiveInputScript();
  g_ReplayPlayback = 0;
  return frames == battle.frames && g_BattleFrame == battle.endFrame &&
         loop_test::BattleStateHash() == battle.hash;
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
