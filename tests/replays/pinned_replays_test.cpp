// A player's stored replays must keep playing the same battle in every later build: every battle
// kind's pinned replay file, written once by the game's own writer, is loaded as the replay room
// loads a replay and played to its end. Every frame must give the digest's character recorded
// beside it (tests/replays/pinned/frames/<kind>.txt): the test names the kind and the first frame
// that moved. And the end must be the end written in ends.txt (frames, the frame it ended on,
// clear, death or quit, score, kills, EXP, the end state's hash, the trial's damage and hits and
// the whole battle's digest). A change that moves a battle is recorded afresh with
// scripts/record_replays.sh, and its commit says which kinds moved and why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "replays/pinned_replays.h"

namespace {

class PinnedReplays : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(loop_test::StartKitOnce());
    char* cwd = ::getcwd(nullptr, 0);
    oldDir_ = cwd;
    std::free(cwd);
    char pattern[] = "/tmp/pinned_replays_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    ASSERT_EQ(::mkdir(u8"リプレイ保存用", 0755), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(oldDir_.c_str()), 0);
    ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
  }

  std::string oldDir_, dir_;
};

TEST_F(PinnedReplays, EveryBattleKindPlaysItsStoredFileFrameByFrameToTheEndWrittenBesideIt) {
  std::string table;
  ASSERT_TRUE(pinned_replays::ReadWholeFile(pinned_replays::EndsPath(), &table))
      << "no ends table at " << pinned_replays::EndsPath();
  const std::map<std::string, std::string> ends = pinned_replays::ReadEnds(table);
  for (const BattleKind& kind : BATTLE_KINDS) {
    SCOPED_TRACE(kind.name);
    const auto pinned = ends.find(kind.name);
    if (pinned == ends.end()) {
      ADD_FAILURE() << kind.name << ": no end in " << pinned_replays::EndsPath();
      continue;
    }
    const std::string path = pinned_replays::ReplayPath(kind.stageId);
    std::string bytes;
    if (!pinned_replays::ReadWholeFile(path, &bytes)) {
      ADD_FAILURE() << kind.name << ": no replay file " << path;
      continue;
    }
    if (pinned_replays::LoadPinned(bytes) != kind.stageId) {
      ADD_FAILURE() << kind.name << ": " << path << " was refused or names another battle kind";
      continue;
    }
    const pinned_replays::Playback played = pinned_replays::PlayLoaded();
    std::string framesText;
    if (!pinned_replays::ReadWholeFile(pinned_replays::FramesPath(kind.stageId), &framesText)) {
      ADD_FAILURE() << kind.name << ": no frames file " << pinned_replays::FramesPath(kind.stageId);
    } else {
      const std::string recorded = pinned_replays::FramesOfFileText(framesText);
      const int apart = pinned_replays::FirstFrameApart(played.frames, recorded);
      if (apart != 0)
        ADD_FAILURE() << kind.name << ": the battle moved on frame " << apart << " (played "
                      << played.frames.size() << " frames, recorded " << recorded.size() << ")";
    }
    EXPECT_EQ(played.end, pinned->second)
        << kind.name << ": the playback ended on frame " << g_BattleFrame << "\n  played   "
        << played.end << "\n  recorded " << pinned->second;
  }
}

} // namespace
