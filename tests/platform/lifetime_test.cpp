// The kit's lifetime, headless: window messages before the start, the sticky close, and a
// start that leaves the random generator unseeded so that headless runs repeat exactly.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "kit.h"
#include "kit_internal.h"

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
