// The pinned replays: one replay file of every battle kind, written by the game's own writer
// (SaveReplay) from the battles tests/support/battle_kind_recordings.h records, kept in
// tests/replays/pinned/ as <kind>.txt; the end each must play back to, one line per kind in
// tests/replays/pinned/ends.txt, with the whole battle's running digest
// (tests/support/battle_digest.h); and the digest's character of every frame, in
// tests/replays/pinned/frames/<kind>.txt. The test plays each file back as the replay room does;
// the recorder (record_pinned_replays, run by scripts/record_replays.sh) writes them afresh.
#pragma once

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "persistence/replay_files.h"
#include "state/battle_kinds.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/enemy_slots.h"
#include "state/player_state.h"
#include "state/work_registers.h"
#include "support/battle_digest.h"
#include "support/battle_kind_recordings.h"
#include "support/headless_battle.h"

namespace pinned_replays {

// Where the pinned files stand in the source tree.
inline std::string PinnedFolder() {
  const char* source = std::getenv("POKERONE_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/tests/replays/pinned";
}
inline std::string ReplayPath(int stageId) {
  return PinnedFolder() + "/" + BATTLE_KINDS[stageId].name + ".txt";
}
inline std::string EndsPath() { return PinnedFolder() + "/ends.txt"; }
inline std::string FramesFolder() { return PinnedFolder() + "/frames"; }
inline std::string FramesPath(int stageId) {
  return FramesFolder() + "/" + BATTLE_KINDS[stageId].name + ".txt";
}

// How a battle that just ended ended, as one line: the RunBattleFrame calls and the battle frame
// it ended on, clear, death or quit, the score, kills and EXP, and the end state's hash; for the
// weapon trial the damage and hits its target counted; then the whole battle's digest. Taken
// once per battle: the hash takes the generator's next output.
inline std::string EndOfBattle(int frames, const test_support::BattleDigest& digest) {
  const char* how = g_ClearTimer > 0 ? "clear" : g_PlayerHp < 0 ? "death" : "quit";
  const int score = g_BattleScore, kills = g_BattleKills, exp = g_Exp, frame = g_BattleFrame;
  const uint64_t hash = test_support::BattleStateHash();
  char line[260];
  int at = std::snprintf(line, sizeof line,
                         "frames %d end %d %s score %d kills %d exp %d hash %016" PRIx64, frames,
                         frame, how, score, kills, exp, hash);
  if (BATTLE_KINDS[g_StageId].kind == BATTLE_WEAPON_TRIAL) {
    // The target is the trial's only enemy; its window's sums (hits in A, damage in B) are not
    // part of the end state's hash.
    int damage = -1, hits = -1;
    for (int slot = 0; slot < ENEMY_SLOT_COUNT && damage < 0; ++slot)
      if (EnemySlotInUse(slot)) {
        damage = g_EnemyParamB[slot];
        hits = g_EnemyParamA[slot];
      }
    at += std::snprintf(line + at, sizeof line - at, " damage %d hits %d", damage, hits);
  }
  std::snprintf(line + at, sizeof line - at, " digest %016" PRIx64, digest.Whole());
  return line;
}

// The file's bytes; false when it cannot be opened.
inline bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *bytes = out.str();
  return true;
}

// The ends table: "<kind> <end>" per line, by kind name.
inline std::map<std::string, std::string> ReadEnds(const std::string& text) {
  std::map<std::string, std::string> ends;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
    ends[line.substr(0, space)] = line.substr(space + 1);
  }
  return ends;
}

// The replay room's first slot, as a path on disk (relative to the working folder).
inline const char* kSlotZeroPath = u8"リプレイ保存用/replay_00.txt";
constexpr int kStageLine = 9; // a replay file's stage id: after five texts, score, level, frames

// The stage id a replay file's stage line names; -1 when it names none.
inline int StageLineOf(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string line;
  for (int n = 1; n <= kStageLine; ++n)
    if (!std::getline(in, line)) return -1;
  char* end = nullptr;
  const long id = std::strtol(line.c_str(), &end, 10);
  if (line.empty() || *end != '\0' || !BattleKindIdValid(int(id))) return -1;
  return int(id);
}

// The bytes with the stage line replaced.
inline std::string WithStageLine(const std::string& bytes, int stageId) {
  size_t start = 0;
  for (int n = 1; n < kStageLine; ++n) start = bytes.find('\n', start) + 1;
  const size_t end = bytes.find('\n', start);
  return bytes.substr(0, start) + std::to_string(stageId) + bytes.substr(end);
}

// Puts the file in the replay room's first slot of the working folder and loads it with the
// room's own LoadReplay, as StartReplayPlayback does, over the new-game loadout and settings.
// The game records no replay of the tutorial, the trial or a drill, and LoadReplay refuses a
// file whose stage line names one: such a file is loaded with the first stage's id on that line
// and plays the battle kind its line named. Returns the stage id, or -1 when the file was
// refused.
inline int LoadPinned(const std::string& bytes) {
  kind_recordings::NewGameSettings();
  kind_recordings::ClearSpawnArgs();
  const int stageId = StageLineOf(bytes);
  if (stageId < 0) return -1;
  const std::string loadable = BattleKindIsSortie(stageId) ? bytes : WithStageLine(bytes, 0);
  {
    std::ofstream out(kSlotZeroPath, std::ios::binary | std::ios::trunc);
    out << loadable;
    if (!out) return -1;
  }
  g_Level = 0; // a playback starts from level 0
  g_CurrentSlot = 0;
  if (LoadReplay() != 0) return -1;
  g_ReplayStageId = stageId;
  return stageId;
}

// A playback: its end line and the digest's character of every frame.
struct Playback {
  std::string end;
  std::string frames;
};

// Plays the loaded replay to its end as StartReplayPlayback starts it, with drawing skipped (the
// trial's quit key pressed again: the trial reads it from the keyboard), the digest taken after
// every frame.
inline Playback PlayLoaded() {
  const int stageId = g_ReplayStageId;
  g_StageId = stageId;
  g_ReplayPlayback = 1;
  g_ReplayRecording = 0;
  SeedRandom(g_RunSeed);
  InitBattle();
  if (BATTLE_KINDS[stageId].kind == BATTLE_WEAPON_TRIAL) kind_recordings::ScriptTrialQuit();
  kit::g_SkipDrawing = true;
  test_support::BattleDigest digest;
  const int limit = kind_recordings::PlanOf(stageId).limit;
  int frames = limit + 1; // as loop_test::RunUntilEnd counts a battle the limit cut
  for (int n = 1; n <= limit; ++n) {
    const int ended = RunBattleFrame();
    digest.TakeFrame();
    if (ended == 1) {
      frames = n;
      break;
    }
  }
  kit::g_SkipDrawing = false;
  kit::ClearActiveInputScript();
  g_ReplayPlayback = 0;
  return {EndOfBattle(frames, digest), digest.Frames()};
}

// The frames file: a comment line, then the characters, 64 frames a line (line k holds frames
// 64k + 1 .. 64k + 64), so that a frame is found by eye.
constexpr int kFramesPerLine = 64;
inline std::string FramesFileText(const char* kind, const std::string& frames) {
  std::string text = std::string("# ") + kind +
                     ": the running digest's character after each battle frame, " +
                     std::to_string(kFramesPerLine) + " frames a line\n";
  for (size_t at = 0; at < frames.size(); at += kFramesPerLine)
    text += frames.substr(at, kFramesPerLine) + "\n";
  return text;
}
inline std::string FramesOfFileText(const std::string& text) {
  std::string frames;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') frames += line;
  return frames;
}

// The first frame (1 = the first RunBattleFrame call) whose character differs, a frame one
// playback has and the other has not included; 0 when the two are alike.
inline int FirstFrameApart(const std::string& played, const std::string& recorded) {
  const size_t common = std::min(played.size(), recorded.size());
  for (size_t i = 0; i < common; ++i)
    if (played[i] != recorded[i]) return int(i) + 1;
  return played.size() == recorded.size() ? 0 : int(common) + 1;
}

} // namespace pinned_replays
