// A headless run repeats exactly: the same input script through the title, a sortie, a battle,
// the replay save, a screenshot and the saving quit, played by two game processes, leaves the
// same bytes in every file and the same captured frames. The battle's seed comes from the
// kit's wall clock, which headless follows the virtual clock from the start date.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "e2e/child_process.h"

namespace {

namespace fs = std::filesystem;

// Title left on frame 131; the pointer to cell 10 and key 1: a sortie into stage 1. Key 4
// skips the opening scene; the ship fires, moves and fires slot 2, then destroys itself with
// F5. Back on the map the pointer goes to the replay-save cell (58) and key 1 saves the
// replay; F1 takes a screenshot and Esc saves and ends the program.
constexpr const char* kScript =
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
    "frame 1900 key 0x3B\n"
    "frame 1950 key 0x01\n";

// Title, map, three battle frames, the map after the battle, the screenshot frame.
constexpr const char* kCaptures = "100,139,500,1000,1400,1800,1900:cap/f%05d.bmp";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file under the folder (the linked data folder left out), by relative path.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_symlink() || !e.is_regular_file()) continue;
    files[fs::relative(e.path(), folder).string()] = ReadBytes(e.path());
  }
  return files;
}

class HeadlessRepeat : public ::testing::Test {
protected:
  void SetUp() override {
    game_ = testproc::BuildDir() + "/pokerone";
    if (access(game_.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game_;
    char name[] = "/tmp/pokerone_repeat_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
    std::ofstream(root_ + "/input.txt") << kScript;
  }
  void TearDown() override {
    if (!root_.empty()) std::system(("rm -rf '" + root_ + "'").c_str()); // the data link only
  }
  // Starts one run in a fresh game folder; an empty start date leaves the default.
  testproc::Child Start(const std::string& name, const std::string& startDate) {
    const std::string dir = root_ + "/" + name;
    // The folders the game writes into and the build's data folder linked in (u8 literals:
    // names on disk are UTF-8, while this file's plain literals become CP932).
    for (const std::string& sub : {std::string(), std::string(u8"/セーブデータ保存用"),
                                   std::string(u8"/リプレイ保存用"), std::string("/shot"),
                                   std::string("/cap")})
      EXPECT_EQ(mkdir((dir + sub).c_str(), 0755), 0) << dir + sub;
    EXPECT_EQ(symlink((testproc::BuildDir() + u8"/データ").c_str(), (dir + u8"/データ").c_str()),
              0);
    return testproc::Start({game_}, dir,
                           {{"POKERONE_HEADLESS", "1"},
                            {"SDL_AUDIODRIVER", "dummy"},
                            {"POKERONE_INPUT", root_ + "/input.txt"},
                            {"POKERONE_CAPTURE", kCaptures},
                            {"POKERONE_EXIT_AFTER", ""},
                            {"POKERONE_START_DATE", startDate}});
  }
  // Waits for a run, which ends by the scripted Esc (code 1), and returns its files.
  std::map<std::string, std::string> Finish(testproc::Child& child, const std::string& name) {
    const testproc::Outcome out = testproc::Wait(child, std::chrono::minutes(5));
    EXPECT_TRUE(out.exited) << name << ": " << out.log;
    EXPECT_EQ(out.exitCode, 1) << name << ": " << out.log;
    return FolderFiles(root_ + "/" + name);
  }
  std::string game_, root_;
};

TEST_F(HeadlessRepeat, TwoRunsOfOneScriptLeaveTheSameFilesAndFrames) {
  testproc::Child first = Start("first", "");
  testproc::Child second = Start("second", "");
  testproc::Child later = Start("later", "2025-06-30 08:00:00");
  const std::map<std::string, std::string> a = Finish(first, "first");
  const std::map<std::string, std::string> b = Finish(second, "second");
  const std::map<std::string, std::string> c = Finish(later, "later");

  // The run went through the battle to the saves, the screenshot (named by the virtual date,
  // 31 seconds after the start) and every capture.
  const std::string save = u8"セーブデータ保存用/qd_save.dat";
  const std::string replay = u8"リプレイ保存用/replay_00.txt";
  for (const std::string& path :
       {save, replay, std::string("shot/20240401120031.bmp"), std::string("cap/f00500.bmp"),
        std::string("cap/f01900.bmp")})
    EXPECT_EQ(a.count(path), 1u) << path;

  ASSERT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    ASSERT_EQ(b.count(path), 1u) << path;
    EXPECT_TRUE(b.at(path) == bytes) << path << " differs between two runs of one script";
  }

  // Another start date flies another battle: the seed follows the clock.
  EXPECT_EQ(c.count("shot/20250630080031.bmp"), 1u);
  ASSERT_EQ(c.count(replay), 1u);
  EXPECT_NE(c.at(replay), a.at(replay));
}

} // namespace
