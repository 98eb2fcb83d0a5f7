// One recorded battle of every battle kind, as the benchmarks and the pinned replays fly them:
// the settings the battle tests use, a loadout a player can have at that point (or an armoured
// ship for the later drills and the rush) and the tests' pilots, each battle flown to the end its
// kind ends by. Also the end of a battle as the pinned replays compare it.
// A stage or a drill ends by the clear after its boss's death (the stages and the first ten
// drills with the loadout a player has by then, steered by the stage tests' pilot; the later
// drills by an armoured ship that keeps level with the boss), the rush by the clear after its
// last boss, the tutorial by its pages and the drain, the trial by its quit key.
#pragma once

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/loop_fixture.h"
#include "persistence/replay_files.h"
#include "stages/stage_pilot.h"
#include "state/battle_kinds.h"
#include "state/replay_state.h"
#include "state/spawn_args.h"

namespace kind_recordings {

// The settings the battle tests fly with: sound and music off, no draw skip, the opening scenes
// seen, the rest as a new game leaves them (the enemy hit boxes shown).
inline void NewGameSettings() {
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
inline void HoldKeys(const std::vector<int>& keys, bool oneFrame) {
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

inline std::vector<int> WeaponKeys() {
  return {g_KeyBindings[0], g_KeyBindings[1], g_KeyBindings[2]};
}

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
// With `asAPlayer`, the kinds the armoured ship flies (a loadout no replay file can hold: its
// weapons fire for free) are flown as a player flies them instead: the loadout before the
// drill's stage (before the last stage for the rush and the drills beyond the stages) and the
// pilot.
inline Plan PlanOf(int stageId, bool asAPlayer = false) {
  if (asAPlayer) {
    Plan plan = PlanOf(stageId);
    if (plan.loadout == Loadout::Strong) {
      const int drill = stageId - FIRST_DRILL_STAGE_ID + 1;
      const int lastStage = NUMBERED_STAGE_COUNT - 2;
      plan.loadout = Loadout::Reachable;
      plan.loadoutStage = stageId == BOSS_RUSH_STAGE_ID ? lastStage : std::min(drill - 1, lastStage);
      plan.flight = Flight::Pilot;
    }
    return plan;
  }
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
inline void ClearSpawnArgs() {
  g_SpawnX = g_SpawnY = g_SpawnPower = 0;
  g_SpawnAngle = 0.0f;
  g_SpawnParam1 = g_SpawnParam2 = g_SpawnParam3 = g_SpawnParam4 = g_SpawnParam5 = 0;
  g_SpawnSize = g_SpawnCode = g_SpawnSprite = g_SpawnColor = 0;
}

// The set-up before a battle of the kind: the settings, the spawn arguments, the plan's loadout
// and the stage.
inline void PrepareBattle(int stageId, bool asAPlayer = false) {
  NewGameSettings();
  ClearSpawnArgs();
  const Plan plan = PlanOf(stageId, asAPlayer);
  if (plan.loadout == Loadout::Reachable) stage_pilot::ReachableLoadout(plan.loadoutStage);
  if (plan.loadout == Loadout::Strong) loop_test::StrongLoadout(kFollowForce);
  g_StageId = stageId;
  if (BATTLE_KINDS[stageId].kind == BATTLE_STAGE && stageId < EPISODE_COUNT)
    g_StoryProgress[stageId] = 3; // the boss's scenes seen as well
}

// The boss that fights: slot 0, else the twin in slot 1; -1 when none.
inline int LivingBoss() {
  for (int slot = 0; slot < 2; ++slot)
    if (g_BossMaxHp > 0 && EnemySlotInUse(slot) && g_EnemyHp[slot] >= 1) return slot;
  return -1;
}

// The arrows toward a place level with the boss and 200 pixels to its left, within the left
// part of the field (so that the ship also gets behind a boss that comes in from the left).
inline void FollowBoss(std::vector<int>* keys) {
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
inline void Lessons(int frame, std::vector<int>* keys) {
  constexpr int kSquare[4] = {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT};
  if (frame >= 900 && frame < 1500) keys->push_back(kSquare[(frame - 900) / 75 % 4]);
  if ((frame >= 3000 && frame < 3200) || (frame >= 5800 && frame < 6000))
    for (int key : WeaponKeys()) keys->push_back(key);
  if (frame == 8050) keys->push_back(g_KeyBindings[3]);
}

// Game key 4 pressed on the trial's quit frame: it is read from the keyboard, not the recording,
// so a playback presses it again.
inline void ScriptTrialQuit() {
  const long long at = kit::PresentedFrames() + kTrialQuitFrame;
  const std::string text = "frames " + std::to_string(at) + "-" + std::to_string(at) + " key " +
                           std::to_string(g_KeyBindings[3]) + "\n";
  kit::InputScript script;
  std::string error;
  if (!kit::ParseInputScript(text, &script, &error)) std::abort();
  kit::SetActiveInputScript(script);
}

// Whether the battle that just ended ended as its kind ends: a stage or drill by the clear after
// its boss's death, the rush by the clear after the last boss, the tutorial by the drain's fall
// without a clear, the trial by its quit key.
inline bool EndedAsMeant(int stageId, const RecordedBattle& b, int limit) {
  if (b.frames >= limit) return false;
  switch (BATTLE_KINDS[stageId].kind) {
  case BATTLE_TUTORIAL: return !b.cleared && g_PlayerHp < 0;
  case BATTLE_WEAPON_TRIAL: return b.frames == kTrialQuitFrame;
  default: return b.cleared;
  }
}

// Records a battle of the kind to its end with drawing skipped. Before it starts, the values a
// sortie stores for its replay file are taken as a sortie takes them (the seed, the EXP it
// starts from, the stage, the loadout), so that SaveReplay can write the recording afterwards;
// g_ReplayInput keeps the words until the next battle.
inline RecordedBattle Record(int stageId, bool asAPlayer = false) {
  const Plan plan = PlanOf(stageId, asAPlayer);
  RecordedBattle out;
  out.seed = plan.seed;
  PrepareBattle(stageId, asAPlayer);
  g_RunSeed = out.seed;
  g_ReplayStartExp = g_Exp;
  g_ReplayStageId = stageId;
  SnapshotReplayLoadout();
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

// Plays the recorded battle back whole from its words; false when it did not end as it was
// recorded.
inline bool PlayBack(int stageId, const RecordedBattle& battle) {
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

} // namespace kind_recordings
