// One game per folder: while a game runs, a second one started in its folder ends at once with
// a message naming the folder (code 1) and touches nothing there; a game that was killed leaves
// no lock behind, and the next start clears what its interrupted writes left; a game that
// cannot lock says so and clears nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "e2e/child_process.h"

namespace {

using namespace std::chrono_literals;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// True while some process holds the lock on `path` (this one tries it and lets go at once).
bool LockHeld(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

class FolderLock : public ::testing::Test {
protected:
  void SetUp() override {
    game_ = testproc::BuildDir() + "/pokerone";
    if (::access(game_.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game_;
    char name[] = "/tmp/pokerone_lock_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    // The folders the game writes into and the build's data folder linked in (u8 literals:
    // names on disk are UTF-8, while this file's plain literals become CP932).
    for (const char* sub : {u8"/セーブデータ保存用", u8"/リプレイ保存用", "/shot"})
      ASSERT_EQ(::mkdir((folder_ + sub).c_str(), 0755), 0) << sub;
    ASSERT_EQ(::symlink((testproc::BuildDir() + u8"/データ").c_str(),
                        (folder_ + u8"/データ").c_str()),
              0);
    lock_ = folder_ + u8"/セーブデータ保存用"; // the lock is the save folder's own
  }
  void TearDown() override {
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str()); // the data link only
  }
  // A headless game in the folder (or in `in`); `env` adds to the headless switches.
  testproc::Child Start(std::map<std::string, std::string> env, const std::string& in = "") {
    env.emplace("POKERONE_HEADLESS", "1");
    env.emplace("SDL_AUDIODRIVER", "dummy");
    env.emplace("POKERONE_INPUT", "");
    env.emplace("POKERONE_CAPTURE", "");
    env.emplace("POKERONE_EXIT_AFTER", "");
    return testproc::Start({game_}, in.empty() ? folder_ : in, env);
  }
  std::string game_, folder_, lock_;
};

TEST_F(FolderLock, ASecondGameIsRefusedWhileTheFirstRunsAndAKilledOneBlocksNothing) {
  // The first game runs on (no end is scripted) once it holds the folder.
  testproc::Child first = Start({});
  ASSERT_TRUE(testproc::PollUntil([&] { return LockHeld(lock_); }, 120s))
      << testproc::ReadLog(first);
  const std::string save = folder_ + u8"/セーブデータ保存用/qd_save.dat";
  ASSERT_TRUE(testproc::PollUntil([&] { return Exists(save); }, 120s));
  // What an interrupted write would leave, put there while the first game runs: only a game
  // that holds the folder may clear it.
  const std::string leftover = folder_ + u8"/セーブデータ保存用/qd_save.dat.pokerone-write-Ab12Cd";
  std::ofstream(leftover) << "part of a save";
  const std::string saveBefore = ReadBytes(save);

  testproc::Child second = Start({{"POKERONE_CAPTURE", "1:" + folder_ + "/refused.bmp"}});
  const testproc::Outcome refused = testproc::Wait(second, 120s);
  EXPECT_TRUE(refused.exited) << refused.log;
  EXPECT_EQ(refused.exitCode, 1) << refused.log;
  EXPECT_NE(refused.log.find("pokerone: another game is running in " + folder_ + " "),
            std::string::npos)
      << refused.log;
  EXPECT_TRUE(Exists(folder_ + "/refused.bmp")) << "the message was on screen";
  EXPECT_TRUE(Exists(leftover)) << "the refused game touched the folder";
  EXPECT_EQ(ReadBytes(save), saveBefore);
  EXPECT_TRUE(LockHeld(lock_)) << "the first game still holds the folder";

  // The first game is killed: its lock goes with it, and the next start runs and clears the
  // leftover.
  const testproc::Outcome killed = testproc::Wait(first, 0ms);
  EXPECT_EQ(killed.signal, SIGKILL);
  testproc::Child next = Start({{"POKERONE_EXIT_AFTER", "30"}});
  const testproc::Outcome ran = testproc::Wait(next, 120s);
  EXPECT_TRUE(ran.exited) << ran.log;
  EXPECT_EQ(ran.exitCode, 0) << ran.log;
  EXPECT_FALSE(Exists(leftover));
}

// A second game folder whose save is a link to the first's save is the same folder: its game is
// refused while the first runs, and names the folder in use (the first game's save folder, where
// the link leads), not its own.
TEST_F(FolderLock, AGameWhoseSaveLeadsIntoAHeldFolderNamesThatFolder) {
  testproc::Child first = Start({});
  ASSERT_TRUE(testproc::PollUntil([&] { return LockHeld(lock_); }, 120s))
      << testproc::ReadLog(first);
  const std::string save = folder_ + u8"/セーブデータ保存用/qd_save.dat";
  ASSERT_TRUE(testproc::PollUntil([&] { return Exists(save); }, 120s));
  const std::string saveBefore = ReadBytes(save);

  const std::string other = folder_ + "/other";
  for (const char* sub : {"", u8"/セーブデータ保存用", u8"/リプレイ保存用", "/shot"})
    ASSERT_EQ(::mkdir((other + sub).c_str(), 0755), 0) << sub;
  ASSERT_EQ(::symlink((testproc::BuildDir() + u8"/データ").c_str(), (other + u8"/データ").c_str()),
            0);
  ASSERT_EQ(::symlink(save.c_str(), (other + u8"/セーブデータ保存用/qd_save.dat").c_str()), 0);
  char* real = ::realpath(folder_.c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  const std::string realFolder = real;
  std::free(real);

  testproc::Child second =
      Start({{"POKERONE_CAPTURE", "1:" + other + "/refused.bmp"}}, other);
  const testproc::Outcome refused = testproc::Wait(second, 120s);
  EXPECT_TRUE(refused.exited) << refused.log;
  EXPECT_EQ(refused.exitCode, 1) << refused.log;
  EXPECT_NE(refused.log.find("pokerone: another game is running with " + realFolder +
                             u8"/セーブデータ保存用, where " + realFolder +
                             u8"/other/セーブデータ保存用/qd_save.dat leads: "),
            std::string::npos)
      << refused.log;
  EXPECT_TRUE(Exists(other + "/refused.bmp")) << "the message was on screen";
  EXPECT_EQ(ReadBytes(save), saveBefore);
  EXPECT_TRUE(LockHeld(lock_)) << "the first game still holds the folder";
  testproc::Wait(first, 0ms);
}

// Without a save folder no lock can be taken: the game says so on screen and on the standard
// error output with the system's reason, runs on, and removes no leftover (it may be another
// game's write in progress).
TEST_F(FolderLock, AGameThatCannotLockSaysSoOnScreenAndRemovesNothing) {
  ASSERT_EQ(::rmdir((folder_ + u8"/セーブデータ保存用").c_str()), 0);
  const std::string leftover = folder_ + u8"/リプレイ保存用/replay_00.txt.pokerone-write-Ab12Cd";
  std::ofstream(leftover) << "part of a replay";
  const std::string shot = folder_ + "/notice.bmp";
  // Enter on frames 5 to 10 lets the game go on past the notice.
  std::ofstream(folder_ + "/input.txt") << "frames 5-10 key 0x1C\n";
  testproc::Child game = Start({{"POKERONE_EXIT_AFTER", "120"},
                                {"POKERONE_CAPTURE", "2:" + shot},
                                {"POKERONE_INPUT", folder_ + "/input.txt"}});
  const testproc::Outcome ran = testproc::Wait(game, 120s);
  EXPECT_TRUE(ran.exited) << ran.log;
  EXPECT_EQ(ran.exitCode, 0) << ran.log;
  EXPECT_NE(ran.log.find("pokerone: cannot lock (a second game in this folder is not kept out) " +
                         folder_ + u8"/セーブデータ保存用: No such file or directory\n"),
            std::string::npos)
      << ran.log;
  EXPECT_TRUE(Exists(leftover));
  // The notice's heading is drawn in its own colour.
  const std::string picture = ReadBytes(shot);
  ASSERT_GT(picture.size(), 54u);
  int headingPixels = 0;
  for (size_t at = 54; at + 3 <= picture.size(); at += 3)
    if (picture.compare(at, 3, std::string("\x50\xC8\xFF", 3)) == 0) ++headingPixels;
  EXPECT_GT(headingPixels, 50) << "no notice on screen";
}

} // namespace
