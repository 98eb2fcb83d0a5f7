// Records the pinned replays afresh: each battle kind named on the command line (every kind when
// none is named) is recorded as the benchmarks record it (the kinds the benchmarks fly with an
// armoured ship, which no replay file can hold, with a player's loadout and the pilot), written
// by the game's own SaveReplay, loaded back and played as the pinned-replay test plays it, and
// only when the playback ends where the recording ended (and the recording ended as its kind
// ends) are its file, its frames file and its line of the ends table replaced. Prints one line
// per kind: its end, and whether it moved; a battle whose digest moved is MOVED even when its
// end is the same, with the first frame that moved.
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

// Records the kind, saves its replay and plays the file back; the file's bytes and the
// playback, or false with the reason in `why`.
bool PinKind(int stageId, std::string* bytes, pinned_replays::Playback* played,
             std::string* why) {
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
  *played = pinned_replays::PlayLoaded();
  const std::string* end = &played->end;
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

// The end line up to the end state's hash: how the battle ended, without the trial's counts and
// the digest of the way there.
std::string EndBeforeDigest(const std::string& end) {
  const size_t hash = end.find(" hash ");
  return hash == std::string::npos ? end : end.substr(0, hash + 6 + 16);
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

  ::mkdir(pinned_replays::FramesFolder().c_str(), 0755);

  int failures = 0;
  for (int stageId : kinds) {
    const char* name = BATTLE_KINDS[stageId].name;
    std::string bytes, why;
    pinned_replays::Playback played;
    if (!PinKind(stageId, &bytes, &played, &why)) {
      std::printf("%-12s NOT PINNED: %s\n", name, why.c_str());
      ++failures;
      continue;
    }
    std::string oldFrames;
    const bool hadFrames =
        pinned_replays::ReadWholeFile(pinned_replays::FramesPath(stageId), &oldFrames);
    std::ofstream(pinned_replays::ReplayPath(stageId), std::ios::binary | std::ios::trunc) << bytes;
    std::ofstream(pinned_replays::FramesPath(stageId), std::ios::binary | std::ios::trunc)
        << pinned_replays::FramesFileText(name, played.frames);
    const std::string& end = played.end;
    const auto old = ends.find(name);
    const char* change = old == ends.end() ? "new" : old->second == end ? "same" : "MOVED";
    std::printf("%-12s %s  (%s)\n", name, end.c_str(), change);
    if (std::strcmp(change, "MOVED") == 0) {
      std::printf("%-12s was %s\n", "", old->second.c_str());
      if (hadFrames) {
        const int apart = pinned_replays::FirstFrameApart(
            played.frames, pinned_replays::FramesOfFileText(oldFrames));
        if (apart > 0) std::printf("%-12s the frames moved from frame %d on\n", "", apart);
      }
      if (EndBeforeDigest(end) == EndBeforeDigest(old->second))
        std::printf("%-12s the end is the same: the battle moved on the way\n", "");
    }
    ends[name] = end;
    std::fflush(stdout);
  }

  std::ofstream table(pinned_replays::EndsPath(), std::ios::binary | std::ios::trunc);
  table << "# The end each pinned replay plays back to (tests/replays/pinned_replays_test.cpp),\n"
           "# the whole battle's digest last; frames/<kind>.txt holds the digest of each frame.\n"
           "# Written by scripts/record_replays.sh; a commit that changes a line says why.\n";
  for (const BattleKind& kind : BATTLE_KINDS) {
    const auto line = ends.find(kind.name);
    if (line != ends.end()) table << kind.name << " " << line->second << "\n";
  }
  std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
  return failures == 0 ? 0 : 1;
}
