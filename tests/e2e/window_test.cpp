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
#include "kit_audio.h"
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

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
}

// Samples every 8th pixel in both directions; how many are not black.
int LitSamples(SDL_Surface* s) {
  int lit = 0;
  for (int y = 0; y < s->h; y += 8)
    for (int x = 0; x < s->w; x += 8) lit += PixelAt(s, x, y) != 0;
  return lit;
}

// ---- The probe: this test program run as a tiny kit client in the child process ----
// Fills the back buffer with four coloured quarters framed by a white first row and column,
// presents it every frame and reports every key state change on standard output. With
// KIT_E2E_PROBE_WAIT set it waits like the battle's pause instead: one present, then only
// message pumps and vertical blanks, while the back buffer already holds another picture. With
// KIT_E2E_PROBE_AUDIO set it reports the sound device before and after its first present.
constexpr uint32_t kQuarterColours[4] = {0x00C02010, 0x0010C020, 0x002010C0, 0x00C0C000};
constexpr uint32_t kFrameColour = 0x00FFFFFF;
constexpr uint32_t kNotPresentedColour = 0x00FF00FF;

// Japanese, so that a title property written in the wrong encoding shows.
constexpr char kProbeCaption[] = "窓の試験";

std::string AudioDevice() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string(kit::g_Audio.device != 0 ? "open" : "none") + " on " +
         (driver != nullptr ? driver : "no driver");
}

uint32_t ProbePixel(int x, int y) {
  if (x == 0 || y == 0) return kFrameColour;
  return kQuarterColours[(y >= kit::kScreenHeight / 2) * 2 + (x >= kit::kScreenWidth / 2)];
}

TEST(KitProbe, Run) {
  if (std::getenv("KIT_E2E_PROBE") == nullptr) GTEST_SKIP() << "only runs as a child process";
  SetWindowTitle(kit::Utf8ToCp932(kProbeCaption).c_str());
  ChangeWindowMode(1);
  if (InitializeKit() != 0) std::exit(3);
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x)
      kit::g_BackBuffer[y * kit::kScreenWidth + x] = ProbePixel(x, y);
  if (std::getenv("KIT_E2E_PROBE_WAIT") != nullptr) {
    PresentBackBuffer();
    std::fill(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer), kNotPresentedColour);
    std::printf("ready\n");
    std::fflush(stdout);
    while (ProcessMessage() == 0) WaitVerticalBlank(2);
    ShutdownKit();
    std::exit(0);
  }
  if (std::getenv("KIT_E2E_PROBE_AUDIO") != nullptr) {
    std::printf("audio before the first present: %s\n", AudioDevice().c_str());
    PresentBackBuffer();
    std::printf("audio after the first present: %s\n", AudioDevice().c_str());
  }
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
    // No display until this server reports one: a test that starts a fresh server after
    // tearing one down must not go on with the name of the one that is gone.
    display_ = -1;
    name_.clear();
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "import"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    // A server can lose a race for a display number with another server starting at the same
    // moment ("server already running") and then report none. That is no fault of the window,
    // so a server that reports no display is stopped and a fresh one started; the failure
    // names what became of every attempt.
    std::string attempts;
    for (int attempt = 1; attempt <= kServerAttempts; ++attempt) {
      const std::string failure = StartServer();
      if (failure.empty()) {
        name_ = ":" + std::to_string(display_);
        return;
      }
      attempts += (attempt > 1 ? ";\n" : "") + std::string("attempt ") +
                  std::to_string(attempt) + ": " + failure;
    }
    FAIL() << "Xvfb reported no display in " << kServerAttempts << " attempts:\n" << attempts;
  }

  // Starts an Xvfb and waits until it reports its display (in display_) or ends. Empty when it
  // reported one; otherwise what went wrong, with the server's log, once the server and
  // everything it started are gone.
  std::string StartServer() {
    // The server picks a free display itself and writes its number on its standard output
    // once it takes connections: no guessing at free numbers, no waiting for a socket file.
    // -noreset: the server must not restart whenever its last client (a tool) leaves.
    xvfb_ = testproc::Start({"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24",
                             "-nolisten", "tcp", "-noreset"},
                            "", {});
    // A server that ends is seen at the next poll rather than at the end of the patience.
    // WNOWAIT leaves it unreaped, so that its process ID, and with it its process group, can
    // be no one else's until it is stopped below.
    bool ended = false;
    testproc::PollUntil(
        [&] {
          display_ = DisplayNumber(testproc::ReadLog(xvfb_));
          siginfo_t info = {};
          ended = display_ < 0 &&
                  waitid(P_PID, xvfb_.pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                  info.si_pid != 0;
          return display_ >= 0 || ended;
        },
        kPatience);
    if (display_ >= 0) return "";
    // Stop it as TearDown would a test's server, but at once: whatever it started goes with
    // its process group, then the server itself is reaped and its log read.
    kill(-xvfb_.pid, SIGKILL);
    kill(xvfb_.pid, SIGKILL);
    testproc::Outcome out = testproc::Wait(xvfb_, kPatience);
    std::string failure;
    if (ended) {
      failure = "Xvfb ended before reporting a display (";
      failure += out.signal != 0 ? "signal " + std::to_string(out.signal)
                                 : "exit code " + std::to_string(out.exitCode);
      failure += ")";
    } else {
      failure = "Xvfb reported no display within " + std::to_string(kPatience.count() / 1000) +
                " s";
    }
    while (!out.log.empty() && out.log.back() == '\n') out.log.pop_back();
    return failure + ": " + (out.log.empty() ? "(it wrote nothing)" : out.log);
  }

  // The display number Xvfb wrote: a line of digits alone among its messages; -1 before that.
  static int DisplayNumber(const std::string& log) {
    size_t start = 0;
    while (start < log.size()) {
      size_t end = log.find('\n', start);
      if (end == std::string::npos) return -1; // a line still being written
      std::string line = log.substr(start, end - start);
      if (!line.empty() && line.size() < 6 &&
          std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::stoi(line);
      start = end + 1;
    }
    return -1;
  }

  void TearDown() override {
    if (child_.pid > 0) testproc::Wait(child_, 0ms); // kills it
    if (xvfb_.pid > 0) {
      kill(xvfb_.pid, SIGTERM);
      testproc::Wait(xvfb_, kPatience);
    }
    if (!xvfb_.logPath.empty()) unlink(xvfb_.logPath.c_str());
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str()); // the data link only
    std::remove(ShotPath().c_str());
  }

  // Runs an X tool against this display; its standard output. The time limit only stops a
  // tool that hangs (a focus that never comes); callers check what the tools saw.
  std::string X(const std::string& command) {
    return testproc::Capture("DISPLAY=" + name_ + " timeout 30 " + command + " 2>/dev/null");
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
    env.emplace("SDL_AUDIODRIVER", "dummy"); // unless the test names a driver
    // Only a net against a child left behind: ten minutes of frames, the ctest limit.
    env["POKERONE_EXIT_AFTER"] = "36000";
    child_ = testproc::Start(argv, folder_, env);
  }

  void StartProbe(std::map<std::string, std::string> env = {}) {
    std::string self = testproc::Capture("readlink -f /proc/" + std::to_string(getpid()) + "/exe");
    while (!self.empty() && self.back() == '\n') self.pop_back();
    env["KIT_E2E_PROBE"] = "1";
    StartChild({self, "--gtest_filter=KitProbe.Run"}, env);
  }

  // The first visible top-level window; empty when none appears in time.
  std::string WaitForWindow() {
    std::string id;
    testproc::PollUntil(
        [&] {
          id = X("xdotool search --onlyvisible --name .");
          id = id.substr(0, id.find('\n'));
          return !id.empty();
        },
        kPatience, 100ms);
    return id;
  }

  // Where the latest screenshot of this test is written; it stays there while the test fails.
  static std::string ShotPath() {
    return "/tmp/kit_e2e_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bmp";
  }

  // The window as shown on screen, as a surface in 0x00RRGGBB.
  SDL_Surface* Screenshot(const std::string& window) {
    const std::string path = ShotPath();
    std::remove(path.c_str());
    X("import -window " + window + " bmp3:" + path);
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    return image;
  }

  // Screenshots until `seen` accepts one or the patience runs out. `seen` describes what it
  // found in its second argument. The accepted (or last) screenshot is handed back; a failed
  // wait keeps its file under ShotPath() and describes it in `found`.
  struct Look {
    SDL_Surface* shot = nullptr; // owned by the caller
    std::string found;
    explicit operator bool() const { return ok; }
    bool ok = false;
  };
  template <class Seen>
  Look WaitForPicture(const std::string& window, Seen seen) {
    Look look;
    look.ok = testproc::PollUntil(
        [&] {
          if (look.shot != nullptr) SDL_FreeSurface(look.shot);
          look.shot = Screenshot(window);
          if (look.shot == nullptr) {
            look.found = "no screenshot";
            return false;
          }
          look.found.clear();
          return seen(look.shot, &look.found);
        },
        kPatience, 100ms);
    if (!look.ok) {
      const std::string kept = ShotPath() + ".failed.bmp";
      std::rename(ShotPath().c_str(), kept.c_str());
      look.found += " after " + std::to_string(kPatience.count() / 1000) +
                    " s; last screenshot kept at " + kept;
    }
    return look;
  }

  void ShowsPictureExactlyAndScaled(const std::string& renderer, bool waiting);

  // Waits until both title properties read `utf8`: the UTF-8 one, and the legacy one that older
  // window managers read (compound text; xprop shows it in its locale's encoding). `seen` gets
  // what xprop showed last.
  bool ShowsCaption(const std::string& window, const std::string& utf8, std::string* seen) {
    return testproc::PollUntil(
        [&] {
          *seen = X("env LC_ALL=C.UTF-8 xprop -id " + window + " _NET_WM_NAME WM_NAME");
          return seen->find("_NET_WM_NAME(UTF8_STRING) = \"" + utf8 + "\"\n") != std::string::npos &&
                 seen->find("\nWM_NAME(COMPOUND_TEXT) = \"" + utf8 + "\"\n") != std::string::npos;
        },
        kPatience);
  }

  std::string Diagnosis() {
    return "display " + name_ + "\n--- program:\n" + testproc::ReadLog(child_) +
           "\n--- X server:\n" + testproc::ReadLog(xvfb_) + "\n--- windows:\n" +
           X("xwininfo -root -children");
  }

  // Waits until the child's output contains `text`.
  bool WaitForOutput(const std::string& text) {
    return testproc::PollUntil(
        [&] { return testproc::ReadLog(child_).find(text) != std::string::npos; }, kPatience);
  }

  // Every wait of these tests: far beyond what an idle machine needs, short of ctest's limit.
  static constexpr std::chrono::milliseconds kPatience = 60s;
  // Servers started for one SetUp before the test fails: one more after a server that reported
  // no display.
  static constexpr int kServerAttempts = 2;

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

  std::string caption;
  EXPECT_TRUE(ShowsCaption(window, "ぽけろね", &caption)) << "caption: " << caption;
  // The first screen draws its background picture: the window must not stay blank.
  const bool withData = Exists(testproc::BuildDir() + "/データ");
  Look look = WaitForPicture(window, [&](SDL_Surface* s, std::string* found) {
    *found = std::to_string(s->w) + " x " + std::to_string(s->h) + ", " +
             std::to_string(LitSamples(s)) + " lit samples";
    return s->w == 640 && s->h == 480 && (!withData || LitSamples(s) > 100);
  });
  EXPECT_TRUE(look) << "expected a 640 x 480 window showing a picture; saw " << look.found;
  SDL_FreeSurface(look.shot);

  X("xdotool windowfocus --sync " + window);
  X("xdotool key --delay 30 Escape");
  testproc::Outcome out = testproc::Wait(child_, kPatience);
  EXPECT_TRUE(out.exited) << "Escape did not end the game\n" << out.log;
  EXPECT_EQ(out.exitCode, 1) << out.log; // the player quitting ends the process with code 1
}

// Every way of presenting, with its caption: the one the kit chooses (without a GPU the window's
// surface, with one the accelerated renderer), SDL's software renderer and its OpenGL renderer
// (which makes the window anew), named through the environment.
TEST_F(RealWindow, PictureAndCaptionAreShownOnEveryPresentationPath) {
  for (const char* renderer : {"", "software", "opengl"}) {
    SCOPED_TRACE(renderer[0] != '\0' ? renderer : "the kit's choice");
    ShowsPictureExactlyAndScaled(renderer, false);
    if (HasFailure()) return;
    // A server that reports no display ends the test here, with its log: SetUp's own failure
    // only returns from SetUp.
    TearDown();
    ASSERT_NO_FATAL_FAILURE(SetUp());
  }
}

// A program that waits without presenting (the battle's pause) still shows its last presented
// frame, not the back buffer it has drawn on since, after every resize and after an expose.
TEST_F(RealWindow, AWaitingProgramShowsItsLastFrameAfterResizeAndExpose) {
  for (const char* renderer : {"", "software", "opengl"}) {
    SCOPED_TRACE(renderer[0] != '\0' ? renderer : "the kit's choice");
    ShowsPictureExactlyAndScaled(renderer, true);
    if (HasFailure()) return;
    TearDown();
    ASSERT_NO_FATAL_FAILURE(SetUp());
  }
}

void RealWindow::ShowsPictureExactlyAndScaled(const std::string& renderer, bool waiting) {
  std::map<std::string, std::string> env = {{"SDL_RENDER_DRIVER", renderer}};
  if (waiting) env["KIT_E2E_PROBE_WAIT"] = "1";
  StartProbe(env);
  std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << Diagnosis();
  ASSERT_TRUE(WaitForOutput("ready")) << Diagnosis();
  std::string caption;
  EXPECT_TRUE(ShowsCaption(window, kProbeCaption, &caption)) << "caption: " << caption;

  // The probe's picture at 1:1 (the server shows it once the first present reaches it).
  const std::pair<int, int> exact[] = {{0, 0},   {1, 1},     {319, 239}, {320, 1},
                                       {639, 239}, {1, 240}, {319, 479}, {320, 240},
                                       {639, 479}, {0, 300}, {500, 0}};
  auto mismatches = [&](SDL_Surface* s, int scale, int left, int top, std::string* found) {
    int wrong = 0;
    for (auto [x, y] : exact)
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
          const uint32_t seen = PixelAt(s, left + scale * x + dx, top + scale * y + dy);
          if (seen == ProbePixel(x, y)) continue;
          if (wrong++ < 4) {
            char text[96];
            std::snprintf(text, sizeof text, " (%d,%d)+(%d,%d): %06X, not %06X;", x, y, dx, dy,
                          seen, ProbePixel(x, y));
            *found += text;
          }
        }
    return wrong;
  };
  auto exactAt640 = [&](SDL_Surface* s, std::string* found) {
    *found = std::to_string(s->w) + " x " + std::to_string(s->h);
    return s->w == 640 && s->h == 480 && mismatches(s, 1, 0, 0, found) == 0;
  };
  Look look = WaitForPicture(window, exactAt640);
  EXPECT_TRUE(look) << "expected the probe's picture at 640 x 480; saw " << look.found;
  SDL_FreeSurface(look.shot);

  // 1300 x 1000: twice the size fits (1280 x 960), centred with black bars of 10 and 20.
  X("xdotool windowmove --sync " + window + " 0 0");
  X("xdotool windowsize --sync " + window + " 1300 1000");
  const std::pair<int, int> bars[] = {{9, 500}, {650, 19}, {1290, 500}, {650, 980}};
  look = WaitForPicture(window, [&](SDL_Surface* s, std::string* found) {
    *found = std::to_string(s->w) + " x " + std::to_string(s->h);
    if (s->w != 1300 || s->h != 1000) return false;
    int wrong = mismatches(s, 2, 10, 20, found);
    for (auto [x, y] : bars)
      if (PixelAt(s, x, y) != 0) {
        *found += " bar pixel " + std::to_string(x) + "," + std::to_string(y) + " not black;";
        ++wrong;
      }
    return wrong == 0;
  });
  EXPECT_TRUE(look) << "expected the picture twice its size between black bars; saw "
                    << look.found;
  SDL_FreeSurface(look.shot);

  // 400 x 300: smaller than the picture, which shrinks to fit it whole: each quarter's colour
  // in the middle of its quarter.
  X("xdotool windowsize --sync " + window + " 400 300");
  const int quarters[4][2] = {{100, 75}, {300, 75}, {100, 225}, {300, 225}};
  look = WaitForPicture(window, [&](SDL_Surface* s, std::string* found) {
    *found = std::to_string(s->w) + " x " + std::to_string(s->h);
    if (s->w != 400 || s->h != 300) return false;
    bool right = true;
    for (int q = 0; q < 4; ++q) {
      const uint32_t seen = PixelAt(s, quarters[q][0], quarters[q][1]);
      char text[64];
      std::snprintf(text, sizeof text, ", quarter %d %06X", q, seen);
      *found += text;
      right = right && seen == kQuarterColours[q];
    }
    return right;
  });
  EXPECT_TRUE(look) << "expected the picture shrunk into 400 x 300; saw " << look.found;
  SDL_FreeSurface(look.shot);

  // Back to 640 x 480, then hidden and shown again: the server keeps nothing of an unmapped
  // window, the program draws it anew.
  X("xdotool windowsize --sync " + window + " 640 480");
  look = WaitForPicture(window, exactAt640);
  EXPECT_TRUE(look) << "expected the probe's picture at 640 x 480 again; saw " << look.found;
  SDL_FreeSurface(look.shot);
  X("xdotool windowunmap --sync " + window);
  X("xdotool windowmap --sync " + window);
  look = WaitForPicture(window, exactAt640);
  EXPECT_TRUE(look) << "expected the probe's picture after an expose; saw " << look.found;
  SDL_FreeSurface(look.shot);
}

// Where the system's sound driver opens no device, the kit falls back to SDL's silent dummy
// driver; in a window only once the first picture is out, since switching drivers can wait for
// the first driver's device watcher (a tenth of a second with ALSA).
TEST_F(RealWindow, WithoutASoundDeviceTheDummyDriverTakesOverAfterTheFirstPresent) {
  StartProbe({{"KIT_E2E_PROBE_AUDIO", "1"},
              {"SDL_AUDIODRIVER", "disk"},
              {"SDL_DISKAUDIOFILE", "/nonexistent/kit_e2e/sound.raw"}});
  ASSERT_TRUE(WaitForOutput("ready")) << Diagnosis();
  const std::string log = testproc::ReadLog(child_);
  EXPECT_NE(log.find("audio before the first present: none on disk\n"), std::string::npos) << log;
  EXPECT_NE(log.find("audio after the first present: open on dummy\n"), std::string::npos) << log;
}

TEST_F(RealWindow, KeysPressedThroughTheServerReachIsKeyDown) {
  StartProbe();
  std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << Diagnosis();
  ASSERT_TRUE(WaitForOutput("ready")) << Diagnosis();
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
    EXPECT_TRUE(WaitForOutput(down)) << k.xName << ": expected \"" << down << "\"\n"
                                     << Diagnosis();
    X(std::string("xdotool keyup ") + k.xName);
    EXPECT_TRUE(WaitForOutput(up)) << k.xName << ": expected \"" << up << "\"\n" << Diagnosis();
  }
  // A tap shorter than a frame is still seen.
  X("xdotool key --delay 0 x");
  EXPECT_TRUE(WaitForOutput("down 0x2d")) << Diagnosis();

  std::string log = testproc::ReadLog(child_);
  EXPECT_EQ(log.find("down 0x00"), std::string::npos);
}

// The main road with real key presses: the title, the base map, a sortie into stage 1 (its
// opening scene skipped), some battle, a pause with the window resized, self-destruct, and back
// on the base map. Every step
// waits for the picture that shows it has happened.
TEST_F(RealWindow, TitleBaseMapSortieSelfDestructAndBack) {
  const std::string game = testproc::BuildDir() + "/pokerone";
  if (access(game.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game;
  if (!Exists(testproc::BuildDir() + "/データ")) GTEST_SKIP() << "no data folder";
  StartChild({game});
  std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty()) << Diagnosis();
  X("xdotool windowfocus --sync " + window);

  // Every 8th pixel of a screenshot, to compare whole screens.
  struct Shot {
    std::vector<uint32_t> pixels;
    explicit Shot(SDL_Surface* s = nullptr) {
      if (s == nullptr) return;
      for (int y = 0; y < s->h; y += 8)
        for (int x = 0; x < s->w; x += 8) pixels.push_back(PixelAt(s, x, y));
    }
    double SameAs(const Shot& other) const {
      if (pixels.empty() || pixels.size() != other.pixels.size()) return 0.0;
      int same = 0;
      for (size_t i = 0; i < pixels.size(); ++i) same += pixels[i] == other.pixels[i];
      return double(same) / double(pixels.size());
    }
  };
  // Waits for a picture, keeps it as a Shot, and stops the test with `expected` when none comes.
  auto waitFor = [&](const char* expected, Shot* shot, auto seen) {
    Look look = WaitForPicture(window, seen);
    *shot = Shot(look.shot);
    SDL_FreeSurface(look.shot);
    EXPECT_TRUE(look) << "expected " << expected << "; saw " << look.found << "\n"
                      << Diagnosis();
    return bool(look);
  };
  auto describeSame = [](double share, std::string* found) {
    *found = std::to_string(int(share * 100)) + "% of the samples alike";
  };
  auto tap = [&](const std::string& key) { X("xdotool key --delay 50 " + key); };

  // The base map's cell cursor: the only thing on the map that changes from frame to frame
  // (its colour cycles), over one 48-pixel cell of the 10 x 10 grid. Looks for it until
  // `limit` has passed.
  auto cursorCell = [&](int* column, int* row, std::chrono::milliseconds limit) {
    return testproc::PollUntil(
        [&] {
          SDL_Surface* a = Screenshot(window);
          std::this_thread::sleep_for(40ms); // at least two frames apart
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
          if (maxX < 0 || maxX - minX >= 48 || maxY - minY >= 48) return false;
          *column = minX / 48;
          *row = minY / 48;
          return true;
        },
        limit, 0ms);
  };

  Shot title, map, battle, after;
  const bool titleShown = waitFor("the title", &title, [&](SDL_Surface* s, std::string* found) {
    *found = std::to_string(LitSamples(s)) + " lit samples";
    return LitSamples(s) > 1000;
  });
  ASSERT_TRUE(titleShown);

  // The title takes a key only from its frame 121 on: press until the base map shows.
  int column = 0, row = 0;
  bool onMap = testproc::PollUntil(
      [&] {
        tap("1");
        return cursorCell(&column, &row, 3s);
      },
      kPatience, 0ms);
  ASSERT_TRUE(onMap) << "the title did not give way to the base map\n" << Diagnosis();
  const bool mapShown = waitFor("the base map", &map, [&](SDL_Surface* s, std::string* found) {
    const double same = Shot(s).SameAs(title);
    describeSame(same, found);
    *found += " with the title, " + std::to_string(LitSamples(s)) + " lit samples";
    return LitSamples(s) > 1000 && same < 0.7;
  });
  ASSERT_TRUE(mapShown);

  // Steer the pointer onto cell 10 (stage 1): column 0, row 1. The pointer wraps round at the
  // edges, so a step too far is made good from the other side.
  bool onStageCell = false;
  for (int step = 0; step < 200 && !onStageCell; ++step) {
    ASSERT_TRUE(cursorCell(&column, &row, kPatience))
        << "no cell cursor on the base map\n" << Diagnosis();
    if (column >= 5) tap("Right");
    else if (column > 0) tap("Left");
    else if (row >= 6 || row == 0) tap("Down");
    else if (row > 1) tap("Up");
    else onStageCell = true;
  }
  ASSERT_TRUE(onStageCell) << "the pointer never reached the stage-1 cell";
  tap("1");

  // The opening scene of the first sortie replaces the map; game key 4 held skips it (in the
  // battle that follows, key 4 with an empty gauge does nothing).
  Shot scene;
  const bool sceneShown = waitFor("the map to give way", &scene, [&](SDL_Surface* s, std::string* found) {
    const double same = Shot(s).SameAs(map);
    describeSame(same, found);
    *found += " with the base map";
    return same < 0.7;
  });
  ASSERT_TRUE(sceneShown) << "the stage cell started no sortie";
  X("xdotool keydown space");
  // Only the battle draws the stage's progress bar along the bottom: a blue strip (green
  // where the stage has run) over rows 470 to 480.
  auto progressBarShare = [](SDL_Surface* s) {
    int bar = 0, all = 0;
    for (int y : {472, 478})
      for (int x = 0; x < s->w; x += 8) {
        const uint32_t p = PixelAt(s, x, y);
        const int r = int(p >> 16), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        bar += (b >= 140 && r <= 90 && b >= g + 60) || (g >= 130 && r <= 90 && b <= 130);
        ++all;
      }
    return double(bar) / double(all);
  };
  const bool battleShown = waitFor("the battle", &battle, [&](SDL_Surface* s, std::string* found) {
    if (s->w != 640 || s->h != 480) return false;
    const double share = progressBarShare(s);
    *found = "a progress bar over " + std::to_string(int(share * 100)) + "% of the bottom rows";
    return share >= 0.6;
  });
  X("xdotool keyup space");
  ASSERT_TRUE(battleShown);
  EXPECT_LT(battle.SameAs(map), 0.7) << "the battle looks like the base map";

  // Enter pauses the battle: the picture stands still (screenshots a few frames apart alike).
  // Resized while paused, the window shows that picture twice its size between bars of 10 and
  // 20, and at 640 x 480 again as it was; a second Enter goes on with the battle.
  tap("Return");
  // Each poll's screenshot is compared with the one before it, a poll interval (several
  // frames) earlier. The picture must stand still over five polls in a row (half a second at
  // least): a busy machine may hold a running battle up for the span of one poll.
  SDL_Surface* paused = nullptr;
  int stillPolls = 0;
  const bool standsStill = testproc::PollUntil(
      [&] {
        SDL_Surface* before = paused;
        paused = Screenshot(window);
        const bool same = before != nullptr && paused != nullptr && paused->w == 640 &&
                          paused->h == 480 && Shot(before).SameAs(Shot(paused)) == 1.0;
        if (before != nullptr) SDL_FreeSurface(before);
        stillPolls = same ? stillPolls + 1 : 0;
        return stillPolls >= 5;
      },
      kPatience, 100ms);
  ASSERT_TRUE(standsStill) << "Enter did not pause the battle\n" << Diagnosis();
  // Pixels of the window that differ from the paused picture placed at (left, top), scaled.
  auto differences = [&](SDL_Surface* s, int scale, int left, int top, std::string* found) {
    int wrong = 0;
    for (int y = 0; y < 480; y += 4)
      for (int x = 0; x < 640; x += 4)
        wrong += PixelAt(s, left + scale * x + scale - 1, top + scale * y + scale - 1) !=
                 PixelAt(paused, x, y);
    *found = std::to_string(s->w) + " x " + std::to_string(s->h) + ", " + std::to_string(wrong) +
             " samples unlike the paused picture";
    return wrong;
  };
  X("xdotool windowmove --sync " + window + " 0 0"); // all of it on the 1600 x 1200 screen
  X("xdotool windowsize --sync " + window + " 1300 1000");
  Look look = WaitForPicture(window, [&](SDL_Surface* s, std::string* found) {
    *found = std::to_string(s->w) + " x " + std::to_string(s->h);
    return s->w == 1300 && s->h == 1000 && differences(s, 2, 10, 20, found) == 0;
  });
  EXPECT_TRUE(look) << "expected the paused picture twice its size; saw " << look.found;
  SDL_FreeSurface(look.shot);
  X("xdotool windowsize --sync " + window + " 640 480");
  look = WaitForPicture(window, [&](SDL_Surface* s, std::string* found) {
    *found = std::to_string(s->w) + " x " + std::to_string(s->h);
    return s->w == 640 && s->h == 480 && differences(s, 1, 0, 0, found) == 0;
  });
  EXPECT_TRUE(look) << "expected the paused picture at 640 x 480 again; saw " << look.found;
  SDL_FreeSurface(look.shot);
  SDL_FreeSurface(paused);
  tap("Return");

  // F5 destroys the ship; after its fall (240 frames) the base map is back.
  tap("F5");
  const bool mapBack = waitFor("the base map back", &after, [&](SDL_Surface* s, std::string* found) {
    const double same = Shot(s).SameAs(map);
    describeSame(same, found);
    *found += " with the base map before the sortie";
    return same > 0.8;
  });
  EXPECT_TRUE(mapBack) << "the base map did not come back after the battle";

  tap("Escape");
  testproc::Outcome out = testproc::Wait(child_, kPatience);
  EXPECT_TRUE(out.exited) << out.log;
  EXPECT_EQ(out.exitCode, 1) << out.log;
}

} // namespace
