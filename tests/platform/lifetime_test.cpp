// The kit's lifetime, headless: window messages before the start, the sticky close, and a
// start that leaves the random generator unseeded so that headless runs repeat exactly.
#include <gtest/gtest.h>

#include <atomic>

#include <SDL.h>

#include <dirent.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "kit.h"
#include "kit_internal.h"
#include "e2e/child_process.h"

namespace {

TEST(KitLifetime, MessagesBeforeTheStartAreHarmless) {
  ASSERT_FALSE(kit::IsKitStarted());
  EXPECT_EQ(ProcessMessage(), 0);
  std::string typed;
  EXPECT_TRUE(kit::PumpEvents(&typed));
  EXPECT_TRUE(typed.empty());
  EXPECT_EQ(ShutdownKit(), 0);
}

TEST(KitLifetime, CloseIsStickyUntilTheNextStart) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  ASSERT_EQ(InitializeKit(), 0);
  EXPECT_EQ(ProcessMessage(), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(ProcessMessage(), -1) << "a closed window stays closed";
  EXPECT_FALSE(kit::PumpEvents(nullptr));
  EXPECT_EQ(ShutdownKit(), 0);
  EXPECT_FALSE(kit::IsKitStarted());
  EXPECT_EQ(ProcessMessage(), 0);

  ASSERT_EQ(InitializeKit(), 0);
  EXPECT_EQ(ProcessMessage(), 0) << "a new start opens a new window";
  EXPECT_EQ(ShutdownKit(), 0);
}

// A headless run with drawing skipped reads SDL's queue only now and then; a quit request
// must still end it within a few dozen pumps, however the pumps fall against the spacing.
TEST(KitLifetime, AQuitReachesAHeadlessRunWithDrawingSkipped) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  ASSERT_EQ(InitializeKit(), 0);
  kit::g_SkipDrawing = true;
  for (int before : {0, 1, 40, 63}) {
    for (int i = 0; i < before; ++i) ASSERT_EQ(ProcessMessage(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    int pumps = 1;
    while (ProcessMessage() != -1 && pumps < 1000) ++pumps;
    EXPECT_LE(pumps, 64) << "after " << before << " quiet pumps";
    ShutdownKit();
    ASSERT_EQ(InitializeKit(), 0);
  }
  kit::g_SkipDrawing = false;
  EXPECT_EQ(ShutdownKit(), 0);
}

// A stop request (SIGTERM, SIGINT) is handled on the main thread, which loads the files and runs
// the game: every other thread of a started kit (the music's renderer, SDL's audio thread) has
// both signals blocked, so the process cannot pick one of them to run the handler. Read from
// each thread's status in /proc, and for a thread the kit starts, from its first instruction.
TEST(KitLifetime, EveryThreadButTheMainOneBlocksTheStopSignals) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  // The main thread takes them, as a game started from a shell does (a test runner may have
  // started this program with them blocked); its threads are made from it.
  sigset_t signals, before;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &signals, &before), 0);
  // Each thread the kit starts notes, on itself, whether it was born with both blocked: the
  // music's renderer while the kit runs, the mixer's watchdog while it shuts down.
  static std::atomic<int> s_born, s_bornBlocked;
  s_born = s_bornBlocked = 0;
  kit::WatchKitThreads([] {
    sigset_t mine;
    pthread_sigmask(SIG_BLOCK, nullptr, &mine);
    ++s_born;
    if (sigismember(&mine, SIGTERM) == 1 && sigismember(&mine, SIGINT) == 1) ++s_bornBlocked;
  });
  ASSERT_EQ(InitializeKit(), 0);
  const unsigned long long stop = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1));
  int others = 0;
  DIR* tasks = opendir("/proc/self/task");
  ASSERT_NE(tasks, nullptr);
  while (dirent* entry = readdir(tasks)) {
    const std::string tid = entry->d_name;
    if (tid == "." || tid == ".." || tid == std::to_string(getpid())) continue;
    std::ifstream status("/proc/self/task/" + tid + "/status");
    std::string line, name, blocked;
    while (std::getline(status, line)) {
      if (line.rfind("Name:", 0) == 0) name = line.substr(5);
      if (line.rfind("SigBlk:", 0) == 0) blocked = line.substr(7);
    }
    if (blocked.empty()) continue; // ended meanwhile
    ++others;
    EXPECT_EQ(std::stoull(blocked, nullptr, 16) & stop, stop) << "thread " << tid << name;
  }
  closedir(tasks);
  EXPECT_GE(others, 1) << "the music's renderer runs on a thread of its own";
  // The renderer notes itself when it first runs, which a busy machine may put off.
  EXPECT_TRUE(testproc::PollUntil([] { return s_born.load() >= 1; }, std::chrono::seconds(60),
                                  std::chrono::milliseconds(5)))
      << "the music's renderer";
  const int bornRunning = s_born;
  EXPECT_EQ(ShutdownKit(), 0);
  EXPECT_GE(s_born - bornRunning, 1) << "the mixer's watchdog, started as the device closes";
  EXPECT_EQ(s_bornBlocked.load(), s_born.load());
  kit::WatchKitThreads(nullptr);
  // The kit's threads are born with them blocked (the renderer's libraries may block more later).
  bool blockedAtBirth = false;
  kit::StartThreadWithoutStopSignals([&] {
    sigset_t mine;
    pthread_sigmask(SIG_BLOCK, nullptr, &mine);
    blockedAtBirth = sigismember(&mine, SIGTERM) == 1 && sigismember(&mine, SIGINT) == 1;
  }).join();
  EXPECT_TRUE(blockedAtBirth);
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  EXPECT_EQ(sigismember(&now, SIGTERM), 0) << "the main thread keeps taking them";
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

TEST(KitLifetime, HeadlessStartLeavesTheGeneratorUnseeded) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (InitializeKit() != 0) std::exit(2);
        int first = RandomUpTo(99);
        ShutdownKit();
        std::exit(first == 66 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
