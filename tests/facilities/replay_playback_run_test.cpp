// A recorded sortie played back from the replay browser is the same battle: the program flies
// stage 1 from the title, saves the replay on the base map, opens the browser, switches its
// page twice and plays slot 00. Every captured battle frame of the playback equals the frame
// the recording showed at the same battle frame, and the player's state after the playback is
// the one a run that quits in the browser instead of playing leaves in the save file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/child_process.h"

namespace {

// The sortie of the headless repeat test (stage 1, opening scene skipped with key 4, the ship
// fires and moves, F5 destroys it, the replay is saved on cell 58); then the pointer goes to
// the replay cell (47) and key 1 opens the browser; there it goes to slot 00 (cell 11), key 4
// twice leaves page 0 shown and key 1 on frame 2010 starts the playback.
constexpr const char* kSortieAndBrowser =
    "frame 131 key 0x02\n"
    "frames 140-179 key 0xCB\n"
    "frames 180-204 key 0xC8\n"
    "frames 210-211 key 0x02\n"
    "frames 215-300 key 0x39\n"
    "frames 320-1400 key 0x02\n"
    "frames 400-450 key 0xC8\n"
    "frames 600-700 key 0xD0\n"
    "frames 800-900 key 0x03\n"
    "frames 1450-1460 key 0x3F\n"
    "frames 1800-1836 key 0xCD\n"
    "frames 1840-1848 key 0xD0\n"
    "frames 1860-1861 key 0x02\n"
    "frames 1870-1879 key 0xCB\n"
    "frames 1880-1889 key 0xC8\n"
    "frame 1900 key 0x02\n"
    "frames 1910-1967 key 0xCB\n"
    "frames 1970-1998 key 0xC8\n"
    "frame 2003 key 0x39\n"
    "frame 2006 key 0x39\n";
constexpr const char* kPlay = "frame 2010 key 0x02\nframe 3600 key 0x01\n";
constexpr const char* kQuitInstead = "frame 2010 key 0x01\n";

// The recording's battle frame F shows at program frame F + 311 and the playback's at F + 2011
// (no opening scene in a playback).
constexpr int kPlaybackOffset = 1700;
constexpr int kBattleFrames[] = {312, 500, 650, 900, 1200, 1400, 1460};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ReplayPlaybackRun : public ::testing::Test {
protected:
  void SetUp() override {
    game_ = testproc::BuildDir() + "/pokerone";
    if (access(game_.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game_;
    char name[] = "/tmp/pokerone_playback_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
  }
  void TearDown() override {
    if (!root_.empty()) std::system(("rm -rf '" + root_ + "'").c_str()); // the data link only
  }
  // Runs the program in a fresh folder `name` with the script and captures; waits for its
  // scripted Esc (exit code 1).
  void Run(const std::string& name, const std::string& script, const std::string& captures) {
    const std::string dir = root_ + "/" + name;
    for (const std::string& sub : {std::string(), std::string(u8"/セーブデータ保存用"),
                                   std::string(u8"/リプレイ保存用"), std::string("/shot"),
                                   std::string("/cap")})
      ASSERT_EQ(mkdir((dir + sub).c_str(), 0755), 0) << dir + sub;
    ASSERT_EQ(symlink((testproc::BuildDir() + u8"/データ").c_str(), (dir + u8"/データ").c_str()),
              0);
    std::ofstream(dir + "/input.txt") << script;
    testproc::Child child = testproc::Start({game_}, dir,
                                            {{"POKERONE_HEADLESS", "1"},
                                             {"SDL_AUDIODRIVER", "dummy"},
                                             {"POKERONE_INPUT", dir + "/input.txt"},
                                             {"POKERONE_CAPTURE", captures},
                                             {"POKERONE_EXIT_AFTER", ""},
                                             {"POKERONE_START_DATE", ""}});
    const testproc::Outcome out = testproc::Wait(child, std::chrono::minutes(5));
    ASSERT_TRUE(out.exited) << name << ": " << out.log;
    ASSERT_EQ(out.exitCode, 1) << name << ": " << out.log;
  }
  std::string game_, root_;
};

TEST_F(ReplayPlaybackRun, PlaybackFromTheBrowserShowsTheRecordedBattleAndRestoresThePlayer) {
  std::string captures;
  for (int f : kBattleFrames)
    captures += std::to_string(f) + "," + std::to_string(f + kPlaybackOffset) + ",";
  captures += "2009:cap/f%05d.bmp";
  Run("play", std::string(kSortieAndBrowser) + kPlay, captures);
  Run("quit", std::string(kSortieAndBrowser) + kQuitInstead, "2009:cap/f%05d.bmp");

  const std::string play = root_ + "/play/";
  ASSERT_FALSE(ReadBytes(play + u8"リプレイ保存用/replay_00.txt").empty());
  for (int f : kBattleFrames) {
    const std::string recorded = ReadBytes(play + "cap/f" + (f < 1000 ? "00" : "0") +
                                           std::to_string(f) + ".bmp");
    const int p = f + kPlaybackOffset;
    const std::string played = ReadBytes(play + "cap/f0" + std::to_string(p) + ".bmp");
    ASSERT_FALSE(recorded.empty()) << "battle frame " << f;
    EXPECT_TRUE(recorded == played) << "recording frame " << f << " and playback frame " << p;
  }
  // Both runs stood in the browser with the same picture before key 1.
  EXPECT_TRUE(ReadBytes(play + "cap/f02009.bmp") == ReadBytes(root_ + "/quit/cap/f02009.bmp"));
  const std::string save = u8"セーブデータ保存用/qd_save.dat";
  const std::string afterPlayback = ReadBytes(play + save);
  ASSERT_FALSE(afterPlayback.empty());
  EXPECT_TRUE(afterPlayback == ReadBytes(root_ + "/quit/" + save))
      << "the playback left its traces in the player's state";
}

} // namespace
