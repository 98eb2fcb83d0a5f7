// Records the pinned replays afresh: each battle kind named on the command line (every kind when
// none is named) is recorded as the benchmarks record it (the kinds the benchmarks fly with an
// armoured ship, which no replay file can hold, with a player's loadout and the pilot), written by the game's own SaveReplay,
// loaded back and played as the pinned-replay test plays it, and only when the playback ends
// where the recording ended (and the recording ended as its kind ends) are its file and its
// line of the ends table replaced. Prints one line per kind: its end, and whether it moved.
// Run by scripts/record_replays.sh; exit code 1 when any kind could not be pinned.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "replays/pinned_replays.h"
#include "state/settings_record.h"
#include "state/startup_config.h"

namespace {

// Records the kind, saves its replay and plays the file back; the file's bytes and its end, or
// an empty end with the reason in `why`.
bool PinKind(int stageId, std::string* bytes, std::string* end, std::string* why) {
  const kind_recordings::RecordedBattle rec = kind_recordings::Record(stageId, true);
  // A battle that ended by itself is pinned; one the frame limit cut is not. The player's
  // loadout loses the rush and the last drill: their pinned battles end in the ship's death.
  if (!rec.endedAsMeant && !(g_PlayerHp < 0 && rec.frames < kind_recordings::PlanOf(stageId).limit)) {
    *why = "the recording was cut at its frame limit (" + std::to_string(rec.frames) + " frames)";
    return false;
  }
  std::remove(pinned_replays::kSlotZeroPath);
  g_SettingCommentOff = 1; // the title and comments left blank, no questions asked
  std::snprintf(g_PilotName, sizeof g_PilotName, "pinned");
  if (SaveReplay() != 0) {
    *why = "SaveReplay did not write the replay";
    return false;
  }
  if (!pinned_replays::ReadWholeFile(pinned_replays::kSlotZeroPath, bytes) ||
      pinned_replays::LoadPinned(*bytes) != stageId) {
    *why = "the written replay was refused";
    return false;
  }
  *end = pinned_replays::PlayLoaded();
  char recorded[120];
  std::snprintf(recorded, sizeof recorded, "frames %d end %d ", rec.frames, rec.endFrame);
  char hash[40];
  std::snprintf(hash, sizeof hash, "hash %016llx", (unsigned long long)rec.hash);
  if (end->rfind(recorded, 0) != 0 || end->find(hash) == std::string::npos) {
    *why = "the replay file played back to another end than the recording: " + *end;
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  setenv("POKERONE_SOURCE_DIR", POKERONE_TEST_SOURCE_DIR, 0);
  if (!test_support::StartHeadlessKit()) return 3;
  std::vector<int> kinds;
  for (int i = 1; i < argc; ++i) {
    int found = -1;
    for (const BattleKind& kind : BATTLE_KINDS)
      if (std::strcmp(argv[i], kind.name) == 0) found = kind.stageId;
    if (found < 0) {
      std::fprintf(stderr, "record_pinned_replays: no battle kind %s\n", argv[i]);
      return 2;
    }
    kinds.push_back(found);
  }
  if (kinds.empty())
    for (const BattleKind& kind : BATTLE_KINDS) kinds.push_back(kind.stageId);

  const std::string folder = pinned_replays::PinnedFolder();
  std::string oldTable;
  pinned_replays::ReadWholeFile(pinned_replays::EndsPath(), &oldTable); // none yet: every kind new
  std::map<std::string, std::string> ends = pinned_replays::ReadEnds(oldTable);

  char pattern[] = "/tmp/record_pinned_XXXXXX";
  if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0 ||
      ::mkdir(u8"リプレイ保存用", 0755) != 0) {
    std::fprintf(stderr, "record_pinned_replays: no working folder\n");
    return 3;
  }
  ::mkdir(folder.c_str(), 0755);

  int failures = 0;
  for (int stageId : kinds) {
    const char* name = BATTLE_KINDS[stageId].name;
    std::string bytes, end, why;
    if (!PinKind(stageId, &bytes, &end, &why)) {
      std::printf("%-12s NOT PINNED: %s\n", name, why.c_str());
      ++failures;
      continue;
    }
    std::ofstream(pinned_replays::ReplayPath(stageId), std::ios::binary | std::ios::trunc) << bytes;
    const auto old = ends.find(name);
    const char* change = old == ends.end() ? "new" : old->second == end ? "same" : "MOVED";
    std::printf("%-12s %s  (%s)\n", name, end.c_str(), change);
    if (old != ends.end() && old->second != end) std::printf("%-12s was %s\n", "", old->second.c_str());
    ends[name] = end;
    std::fflush(stdout);
  }

  std::ofstream table(pinned_replays::EndsPath(), std::ios::binary | std::ios::trunc);
  table << "# The end each pinned replay plays back to (tests/replays/pinned_replays_test.cpp).\n"
           "# Written by scripts/record_replays.sh; a commit that changes a line says why.\n";
  for (const BattleKind& kind : BATTLE_KINDS) {
    const auto line = ends.find(kind.name);
    if (line != ends.end()) table << kind.name << " " << line->second << "\n";
  }
  std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
  return failures == 0 ? 0 : 1;
}
