// The real window under a virtual X server: the caption, the picture as shown on screen (also
// scaled in a larger window), keys pressed through the X server reaching IsKeyDown, and the
// game program ending on Esc. Each test starts its own Xvfb on a free display and kills every
// child it started; without Xvfb and the X tools the tests are skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "e2e/child_process.h"
#include "kit.h"
#include "kit_internal.h"

namespace {

using namespace std::chrono_literals;

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// ---- The probe: this test program run as a tiny kit client in the child process ----
// Fills the back buffer with four coloured quarters framed by a white first row and column,
// presents it every frame and reports every key state change on standard output.
constexpr uint32_t kQuarterColours[4] = {0x00C02010, 0x0010C020, 0x002010C0, 0x00C0C000};
constexpr uint32_t kFrameColour = 0x00FFFFFF;

uint32_t ProbePixel(int x, int y) {
  if (x == 0 || y == 0) return kFrameColour;
  return kQuarterColours[(y >= kit::kScreenHeight / 2) * 2 + (x >= kit::kScreenWidth / 2)];
}

TEST(KitProbe, Run) {
  if (std::getenv("KIT_E2E_PROBE") == nullptr) GTEST_SKIP() << "only runs as a child process";
  SetWindowTitle("probe");
  ChangeWindowMode(1);
  if (InitializeKit() != 0) std::exit(3);
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x)
      kit::g_BackBuffer[y * kit::kScreenWidth + x] = ProbePixel(x, y);
  bool down[256] = {};
  std::printf("ready\n");
  std::fflush(stdout);
  while (ProcessMessage() == 0) {
    for (int code = 0; code < 256; ++code) {
      bool now = IsKeyDown(code) != 0;
      if (now != down[code]) std::printf("%s 0x%02x\n", now ? "down" : "up", code);
      down[code] = now;
    }
    std::fflush(stdout);
    PresentBackBuffer(); // POKERONE_EXIT_AFTER ends the probe at the latest
  }
  ShutdownKit();
  std::exit(0);
}

// ---- The fixture: one Xvfb per test ----
class RealWindow : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "import"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    // A display number from the process id, moved on past any display in use. The server
    // must be ours: one that exits at once lost the number to another server.
    for (int tries = 0; tries < 20 && display_ < 0; ++tries) {
      int n = 200 + (getpid() + tries * 37) % 700;
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (Exists(socket) || Exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      name_ = ":" + std::to_string(n);
      // -noreset: the server must not restart whenever its last client (a tool) leaves.
      xvfb_ = testproc::Start(
          {"Xvfb", name_, "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"}, "", {});
      bool exited = false;
      for (int i = 0; i < 400 && !exited && !Exists(socket); ++i) {
        std::this_thread::sleep_for(25ms);
        exited = waitpid(xvfb_.pid, nullptr, WNOHANG) != 0;
      }
      std::this_thread::sleep_for(100ms);
      exited = exited || waitpid(xvfb_.pid, nullptr, WNOHANG) != 0;
      if (!exited && Exists(socket)) {
        display_ = n;
      } else {
        if (!exited) testproc::Wait(xvfb_, 0ms); // kills it and removes its log
        else unlink(xvfb_.logPath.c_str());
        xvfb_ = testproc::Child();
      }
    }
    ASSERT_GE(display_, 0) << "could not start Xvfb on a free display";
  }

  void TearDown() override {
    if (child_.pid > 0) testproc::Wait(child_, 0ms); // kills it
    if (xvfb_.pid > 0) {
      kill(xvfb_.pid, SIGTERM);
      testproc::Wait(xvfb_, 3000ms);
    }
    if (!xvfb_.logPath.empty()) unlink(xvfb_.logPath.c_str());
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str()); // the data link only
  }

  // Runs an X tool against this display; its standard output.
  std::string X(const std::string& command) {
    return testproc::Capture("DISPLAY=" + name_ + " timeout 10 " + command + " 2>/dev/null");
  }

  // Runs a program on this display in a fresh game folder.
  void StartChild(const std::vector<std::string>& argv,
                  std::map<std::string, std::string> env = {}) {
    char name[] = "/tmp/kit_e2e_game_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    ASSERT_TRUE(testproc::PrepareGameFolder(folder_));
    env["DISPLAY"] = name_;
    env["POKERONE_HEADLESS"] = "0"; // "0", not unset: test programs default to headless
    env["POKERONE_INPUT"] = "";
    env["POKERONE_CAPTURE"] = "";
    env["SDL_AUDIODRIVER"] = "dummy";
    if (env.count("POKERONE_EXIT_AFTER") == 0) env["POKERONE_EXIT_AFTER"] = "1800"; // 30 s
    child_ = testproc::Start(argv, folder_, env);
  }

  void StartProbe() {
    std::string self = testproc::Capture("readlink -f /proc/" + std::to_string(getpid()) + "/exe");
    while (!self.empty() && self.back() == '\n') self.pop_back();
    StartChild({self, "--gtest_filter=KitProbe.Run"}, {{"KIT_E2E_PROBE", "1"}});
  }

  // The first visible top-level window, waited for up to 20 s; empty when none appears.
  std::string WaitForWindow() {
    for (int i = 0; i < 200; ++i) {
      std::string id = X("xdotool search --onlyvisible --name .");
      size_t end = id.find('\n');
      if (end != std::string::npos && end > 0) return id.substr(0, end);
      std::this_thread::sleep_for(100ms);
    }
    return "";
  }

  // The window as shown on screen, as a surface in 0x00RRGGBB.
  SDL_Surface* Screenshot(const std::string& window) {
    std::string path = "/tmp/kit_e2e_" + std::to_string(getpid()) + ".bmp";
    X("import -window " + window + " bmp3:" + path);
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    std::remove(path.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    return image;
  }

  static uint32_t PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
  }

  std::string Diagnosis() {
    return "display " + name_ + "\n--- program:\n" + testproc::ReadLog(child_) +
           "\n--- X server:\n" + testproc::ReadLog(xvfb_) + "\n--- windows:\n" +
           X("xwininfo -root -children");
  }

  // Waits until the child's output contains `text` (up to `limit`).
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (testproc::ReadLog(child_).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  int display_ = -1;
  std::string name_, folder_;
  testproc::Child xvfb_, child_;
};

TEST_F(RealWindow, GameShowsItsCaptionAndEndsOnEscape) {
  const std::string game = testproc::BuildDir() + "/pokerone";
  if (access(game.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game;
  StartChild({game});
  std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << Diagnosis();

  EXPECT_NE(X("xprop -id " + window + " _NET_WM_NAME").find("\"ぽけろね\""), std::string::npos);
  SDL_Surface* shot = Screenshot(window);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 480);
  if (Exists(testproc::BuildDir() + "/データ")) {
    // The first screen draws its background picture: the window must not stay blank. On a
    // loaded machine the picture may take a while to come up, so wait for it.
    int lit = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10000ms;
    while (lit <= 100 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(100ms);
      SDL_FreeSurface(shot);
      shot = Screenshot(window);
      ASSERT_NE(shot, nullptr);
      lit = 0;
      for (int y = 0; y < shot->h; y += 8)
        for (int x = 0; x < shot->w; x += 8) lit += PixelAt(shot, x, y) != 0;
    }
    EXPECT_GT(lit, 100) << "the window shows nothing";
  }
  SDL_FreeSurface(shot);

  X("xdotool windowfocus --sync " + window);
  X("xdotool key --delay 30 Escape");
  testproc::Outcome out = testproc::Wait(child_, 10000ms);
  EXPECT_TRUE(out.exited) << "Escape did not end the game\n" << out.log;
  EXPECT_EQ(out.exitCode, 1) << out.log; // the player quitting ends the process with code 1
}

TEST_F(RealWindow, PictureIsShownExactlyAndScaledByWholeFactors) {
  StartProbe();
  std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << Diagnosis();
  ASSERT_TRUE(WaitForOutput("ready", 10000ms));
  std::this_thread::sleep_for(300ms);

  SDL_Surface* shot = Screenshot(window);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 640);
  ASSERT_EQ(shot->h, 480);
  for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {319, 239}, {320, 1}, {639, 239}, {1, 240},
                      {319, 479}, {320, 240}, {639, 479}, {0, 300}, {500, 0}})
    EXPECT_EQ(PixelAt(shot, x, y), ProbePixel(x, y)) << x << "," << y;
  SDL_FreeSurface(shot);

  // 1300 x 1000: twice the size fits (1280 x 960), centred with black bars of 10 and 20.
  X("xdotool windowmove --sync " + window + " 0 0");
  X("xdotool windowsize --sync " + window + " 1300 1000");
  std::this_thread::sleep_for(500ms);
  shot = Screenshot(window);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 1300);
  ASSERT_EQ(shot->h, 1000);
  EXPECT_EQ(PixelAt(shot, 9, 500), 0u) << "left bar";
  EXPECT_EQ(PixelAt(shot, 650, 19), 0u) << "top bar";
  EXPECT_EQ(PixelAt(shot, 1290, 500), 0u) << "right bar";
  EXPECT_EQ(PixelAt(shot, 650, 980), 0u) << "bottom bar";
  for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {319, 239}, {320, 240}, {639, 479}, {0, 300}}) {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx)
        EXPECT_EQ(PixelAt(shot, 10 + 2 * x + dx, 20 + 2 * y + dy), ProbePixel(x, y))
            << x << "," << y << " (+" << dx << "," << dy << ")";
  }
  SDL_FreeSurface(shot);
}

TEST_F(RealWindow, KeysPressedThroughTheServerReachIsKeyDown) {
  StartProbe();
  std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << Diagnosis();
  ASSERT_TRUE(WaitForOutput("ready", 10000ms));
  X("xdotool windowfocus --sync " + window);

  // X key names and the key codes the game knows them by.
  const struct {
    const char* xName;
    int code;
  } keys[] = {{"a", KEY_A},         {"z", KEY_Z},       {"1", KEY_1},       {"space", KEY_SPACE},
              {"Return", KEY_RETURN}, {"Left", KEY_LEFT}, {"Down", KEY_DOWN}, {"F1", KEY_F1},
              {"F5", KEY_F5},       {"Shift_L", KEY_LSHIFT}};
  for (const auto& k : keys) {
    char down[16], up[16];
    std::snprintf(down, sizeof down, "down 0x%02x", k.code);
    std::snprintf(up, sizeof up, "up 0x%02x", k.code);
    X(std::string("xdotool keydown ") + k.xName);
    EXPECT_TRUE(WaitForOutput(down, 3000ms)) << k.xName;
    X(std::string("xdotool keyup ") + k.xName);
    EXPECT_TRUE(WaitForOutput(up, 3000ms)) << k.xName;
  }
  // A tap shorter than a frame is still seen.
  X("xdotool key --delay 0 x");
  EXPECT_TRUE(WaitForOutput("down 0x2d", 3000ms));

  std::string log = testproc::ReadLog(child_);
  EXPECT_EQ(log.find("down 0x00"), std::string::npos);
}

} // namespace

// The main road with real key presses: the title, the base map, a sortie into stage 1 (its
// opening scene skipped), a few seconds of battle, self-destruct, and back on the base map.
TEST_F(RealWindow, TitleBaseMapSortieSelfDestructAndBack) {
  const std::string game = testproc::BuildDir() + "/pokerone";
  if (access(game.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game;
  if (!Exists(testproc::BuildDir() + "/データ")) GTEST_SKIP() << "no data folder";
  StartChild({game}, {{"POKERONE_EXIT_AFTER", "6000"}});
  std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << Diagnosis();
  X("xdotool windowfocus --sync " + window);

  // Samples every 8th pixel of the window; how many are lit, and how many equal another shot.
  struct Shot {
    std::vector<uint32_t> pixels;
    int Lit() const {
      int n = 0;
      for (uint32_t p : pixels) n += p != 0;
      return n;
    }
    double SameAs(const Shot& other) const {
      int same = 0;
      for (size_t i = 0; i < pixels.size(); ++i) same += pixels[i] == other.pixels[i];
      return pixels.empty() ? 0.0 : double(same) / double(pixels.size());
    }
  };
  auto take = [&]() {
    Shot shot;
    SDL_Surface* s = Screenshot(window);
    if (s == nullptr) return shot;
    for (int y = 0; y < s->h; y += 8)
      for (int x = 0; x < s->w; x += 8) shot.pixels.push_back(PixelAt(s, x, y));
    SDL_FreeSurface(s);
    return shot;
  };
  auto tap = [&](const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += " " + key;
    X("xdotool key --delay 50" + keys);
  };

  // The base map's cell cursor: the only thing on the map that changes from frame to frame
  // (its colour cycles), over one 48-pixel cell of the 10 x 10 grid.
  auto cursorCell = [&](int* column, int* row) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      SDL_Surface* a = Screenshot(window);
      std::this_thread::sleep_for(40ms);
      SDL_Surface* b = Screenshot(window);
      int minX = 640, minY = 480, maxX = -1, maxY = -1;
      if (a != nullptr && b != nullptr && a->w == b->w && a->h == b->h)
        for (int y = 0; y < a->h; ++y)
          for (int x = 0; x < a->w; ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y)) {
              minX = std::min(minX, x);
              minY = std::min(minY, y);
              maxX = std::max(maxX, x);
              maxY = std::max(maxY, y);
            }
      if (a != nullptr) SDL_FreeSurface(a);
      if (b != nullptr) SDL_FreeSurface(b);
      // Only the cursor changes: the changes fit in one cell (the title changes everywhere).
      if (maxX >= 0 && maxX - minX < 48 && maxY - minY < 48) {
        *column = minX / 48;
        *row = minY / 48;
        return true;
      }
    }
    return false;
  };

  // The title takes a key from its frame 121 on; press until the base map shows (a loaded
  // machine may run the title slower than real time).
  std::this_thread::sleep_for(3000ms);
  Shot title = take();
  EXPECT_GT(title.Lit(), 1000) << "the title shows nothing";
  int column = 0, row = 0;
  bool onMap = false;
  for (int tries = 0; tries < 15 && !onMap; ++tries) {
    tap("1", 1);
    std::this_thread::sleep_for(800ms);
    onMap = cursorCell(&column, &row);
  }
  ASSERT_TRUE(onMap) << "the title did not give way to the base map";
  Shot map = take();
  EXPECT_GT(map.Lit(), 1000) << "the base map shows nothing";
  EXPECT_LT(map.SameAs(title), 0.7) << "the base map looks like the title";

  // Steer the pointer onto cell 10 (stage 1).
  bool onStageCell = false;
  for (int step = 0; step < 100 && !onStageCell; ++step) {
    ASSERT_TRUE(cursorCell(&column, &row)) << "no cell cursor on the base map";
    if (column > 0) tap("Left", 1);
    else if (row > 1) tap("Up", 1);
    else if (row < 1) tap("Down", 1);
    else onStageCell = true;
    std::this_thread::sleep_for(60ms);
  }
  ASSERT_TRUE(onStageCell) << "the pointer never reached the stage-1 cell";
  tap("1", 1);

  // The opening scene of the first sortie: game key 4 held skips it.
  std::this_thread::sleep_for(1000ms);
  X("xdotool keydown space"); // in the battle that follows, key 4 with an empty gauge does nothing
  std::this_thread::sleep_for(5000ms);
  X("xdotool keyup space");
  std::this_thread::sleep_for(2000ms);
  Shot battle = take();
  EXPECT_GT(battle.Lit(), 1000) << "the battle shows nothing";
  EXPECT_LT(battle.SameAs(map), 0.7) << "no battle started from the stage cell";

  // F5 destroys the ship; after its fall (240 frames) the base map is back.
  tap("F5", 1);
  bool back = false;
  for (int tries = 0; tries < 40 && !back; ++tries) {
    std::this_thread::sleep_for(500ms);
    back = take().SameAs(map) > 0.8;
  }
  EXPECT_TRUE(back) << "the base map did not come back after the battle";

  tap("Escape", 1);
  testproc::Outcome out = testproc::Wait(child_, 10000ms);
  EXPECT_TRUE(out.exited) << out.log;
  EXPECT_EQ(out.exitCode, 1) << out.log;
}
