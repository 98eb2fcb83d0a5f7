// Test automation: the capture list, the BMP the capture writes, and the switches driving the
// real game program headless (input script, capture, end after N frames).
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "e2e/child_process.h"
#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"
#include "support/scratch_folder.h"

namespace {

// The frame list runs up to the first colon and the path pattern is everything after it. Ranges
// include both ends, and a step counts from the range's start: 100-200/50 wants 100, 150 and 200
// but not 125 or 250.
TEST(CaptureList, ParsesFramesRangesAndSteps) {
  kit::CaptureList list;
  std::string error;
  ASSERT_TRUE(kit::ParseCaptureList("3,10-12,100-200/50:/tmp/a:b/shot_%05d.bmp", &list, &error))
      << error;
  EXPECT_EQ(list.pathPattern, "/tmp/a:b/shot_%05d.bmp") << "only the first colon separates";
  const struct {
    long long frame;
    bool wanted;
  } frames[] = {{2, false}, {3, true},    {4, false},  {10, true},  {12, true},
                {13, false}, {100, true}, {125, false}, {150, true}, {200, true}, {250, false}};
  for (const auto& f : frames) EXPECT_EQ(kit::CaptureWantsFrame(list, f.frame), f.wanted) << f.frame;
}

// Every text here must fail to parse and must also leave a non-empty message in error, so each
// refusal says why it happened.
TEST(CaptureList, RejectsBadListsAndUnsafePatterns) {
  const char* bad[] = {
      "30",                  // no path
      "30:",                 // empty path
      ":x.bmp",              // no frames
      "0:x.bmp",             // frames count from 1
      "9-3:x.bmp",           // reversed
      "1-9/0:x.bmp",         // zero step
      "1,,2:x.bmp",
      "5:shot_%s.bmp",       // only the frame number may be formatted
      "5:shot_%d_%d.bmp",
      "5:shot_%n.bmp",
      "5:shot_%.bmp",
      "5:shot_%123d.bmp",    // width up to two digits
  };
  for (const char* text : bad) {
    kit::CaptureList parsed;
    std::string error;
    EXPECT_FALSE(kit::ParseCaptureList(text, &parsed, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// The pattern is formatted with the frame number alone: %05d pads 30 to 00030, %% gives a literal
// %, and a pattern with no conversion names the same file for every frame.
TEST(CaptureList, NamesFilesByFrame) {
  const struct {
    const char* pattern;
    long long frame;
    const char* path;
  } cases[] = {
      {"s_%05d.bmp", 30, "s_00030.bmp"}, {"s_%d.bmp", 1234567, "s_1234567.bmp"},
      {"s_%3d.bmp", 7, "s_  7.bmp"},     {"100%%_%d.bmp", 2, "100%_2.bmp"},
      {"same.bmp", 9, "same.bmp"},
  };
  for (const auto& c : cases) {
    kit::CaptureList list;
    ASSERT_TRUE(kit::ParseCaptureList(std::string("1:") + c.pattern, &list, nullptr)) << c.pattern;
    EXPECT_EQ(kit::CapturePathForFrame(list, c.frame), c.path);
  }
}

TEST(CaptureList, WritesTheBackBufferAsA24BitBmp) {
  // Distinct corners and one mid pixel catch flipped rows, swapped channels and a shifted row.
  ClearDrawTarget();
  // Indexes the back buffer row by row, kScreenWidth pixels per row; the 639 and 479 corners
  // assume the 640 x 480 size checked below.
  auto at = [](int x, int y) -> uint32_t& { return kit::g_BackBuffer[y * kit::kScreenWidth + x]; };
  at(0, 0) = 0x112233;
  at(639, 0) = 0x445566;
  at(0, 479) = 0x778899;
  at(639, 479) = 0xAABBCC;
  at(320, 240) = 0xFF0001;
  const std::string path = test_support::ScratchFolder("automation") + "capture.bmp";
  ASSERT_TRUE(kit::WriteBackBufferBmp(path));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // 54 header bytes plus 3 bytes a pixel; a 640-pixel row is 1920 bytes, already a multiple of 4,
  // so no row padding is expected.
  EXPECT_EQ(st.st_size, 54 + 640 * 480 * 3);

  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  ASSERT_NE(loaded, nullptr) << SDL_GetError();
  // Converting to RGB888 makes each pixel one 32-bit word in the same 0xRRGGBB layout as the back
  // buffer, so values compare directly; pitch / 4 is then the pixels per row.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 640);
  EXPECT_EQ(image->h, 480);
  auto pixel = [&](int x, int y) {
    return static_cast<const uint32_t*>(image->pixels)[y * (image->pitch / 4) + x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(0, 0), 0x112233u);
  EXPECT_EQ(pixel(639, 0), 0x445566u);
  EXPECT_EQ(pixel(0, 479), 0x778899u);
  EXPECT_EQ(pixel(639, 479), 0xAABBCCu);
  EXPECT_EQ(pixel(320, 240), 0xFF0001u);
  // The neighbour of a set corner must stay at the cleared value, which catches a row written one
  // pixel off.
  EXPECT_EQ(pixel(1, 0), 0u);
  SDL_FreeSurface(image);
  std::remove(path.c_str());
  // Cleared again so later tests do not inherit these pixels.
  ClearDrawTarget();
}

// ---- The switches, on the game program itself ----
class GameSwitches : public ::testing::Test {
protected:
  // Skips when the game program is absent or not executable. Otherwise each test gets its own
  // fresh temporary folder, prepared for the game before it starts.
  void SetUp() override {
    game_ = testproc::BuildDir() + "/pokerone";
    if (access(game_.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game_;
    char name[] = "/tmp/kit_switches_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    ASSERT_TRUE(testproc::PrepareGameFolder(dir_));
  }
  void TearDown() override {
    // dir_ stays empty when SetUp skipped before mkdtemp, so nothing is removed then.
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str()); // the data link only
  }
  testproc::Outcome Run(const std::map<std::string, std::string>& extra) {
    // Every switch is listed with an empty value as a baseline, and extra overrides them by key.
    // Each run is given 60 seconds before Wait returns.
    std::map<std::string, std::string> env = {{"POKERONE_HEADLESS", "1"},
                                              {"SDL_AUDIODRIVER", "dummy"},
                                              {"POKERONE_INPUT", ""},
                                              {"POKERONE_CAPTURE", ""},
                                              {"POKERONE_EXIT_AFTER", ""},
                                              {"POKERONE_START_DATE", ""}};
    for (const auto& [k, v] : extra) env[k] = v;
    testproc::Child child = testproc::Start({game_}, dir_, env);
    return testproc::Wait(child, std::chrono::seconds(60));
  }
  bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }
  std::string game_, dir_;
};

// Capture 2-9/2 wants frames 2, 4, 6 and 8, but ending after frame 4 must stop it before 6. Frame
// 1 lies outside the list.
TEST_F(GameSwitches, ExitAfterAndCaptureCountPresentedFrames) {
  testproc::Outcome out = Run({{"POKERONE_EXIT_AFTER", "4"},
                               {"POKERONE_CAPTURE", "2-9/2:" + dir_ + "/f%02d.bmp"}});
  ASSERT_TRUE(out.exited) << out.log;
  EXPECT_EQ(out.exitCode, 0) << out.log;
  EXPECT_FALSE(Exists(dir_ + "/f01.bmp"));
  EXPECT_TRUE(Exists(dir_ + "/f02.bmp"));
  EXPECT_TRUE(Exists(dir_ + "/f04.bmp"));
  EXPECT_FALSE(Exists(dir_ + "/f06.bmp")) << "the program ended after frame 4";
}

TEST_F(GameSwitches, ScriptedEscapeEndsTheProgram) {
  // Esc is held from frame 3 on; every screen ends the program on it, long before frame 300.
  std::ofstream(dir_ + "/input.txt") << "# leave at once\nframes 3-300 key 0x01\n";
  testproc::Outcome out = Run({{"POKERONE_INPUT", dir_ + "/input.txt"},
                               {"POKERONE_EXIT_AFTER", "300"},
                               {"POKERONE_CAPTURE", "2,60:" + dir_ + "/f%03d.bmp"}});
  ASSERT_TRUE(out.exited) << out.log;
  EXPECT_EQ(out.exitCode, 1) << out.log; // the player quitting ends the process with code 1
  // Frame 2 shows the program ran before Esc took effect, and the missing frame 60 shows it ended
  // well before the 300-frame limit.
  EXPECT_TRUE(Exists(dir_ + "/f002.bmp"));
  EXPECT_FALSE(Exists(dir_ + "/f060.bmp")) << "the scripted Esc did not end the program";
}

TEST_F(GameSwitches, BadSwitchesStopTheStartWithAMessage) {
  // The second line misspells "key", so the script as a whole must be refused.
  std::ofstream(dir_ + "/bad.txt") << "frame 1 key 0x01\nframe 2 kye 0x01\n";
  const std::map<std::string, std::string> cases[] = {
      {{"POKERONE_INPUT", dir_ + "/bad.txt"}},
      {{"POKERONE_INPUT", dir_ + "/missing.txt"}},
      {{"POKERONE_CAPTURE", "5:" + dir_ + "/%s.bmp"}},
      {{"POKERONE_EXIT_AFTER", "ten"}},
      {{"POKERONE_START_DATE", "2024-02-30"}},
  };
  // Each case sets one bad switch: a bad script, a missing script, a pattern formatting something
  // other than the frame, a non-number and an impossible date. Each must end the process with a
  // non-zero code and a message starting "pokerone:".
  for (const auto& env : cases) {
    testproc::Outcome out = Run(env);
    ASSERT_TRUE(out.exited) << out.log;
    // Each map holds one entry, so this prints the bad value that was passed.
    EXPECT_NE(out.exitCode, 0) << env.begin()->second;
    EXPECT_NE(out.log.find("pokerone:"), std::string::npos) << out.log;
  }
}

} // namespace
