// The screens' helpers: menu input and pointer, frame pacing on the headless clock, the
// screenshot key, AimAt and the daily refresh.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "platform/kit_core_shared.h"
#include "platform/kit_internal.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/settings_record.h"
#include "state/startup_config.h"
#include "support/script_keys.h"

namespace {

DeviceInput NoInput() { return DeviceInput{{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0}; }

// Arrows in the order up, down, left, right.
DeviceInput Arrows(int up, int down, int left, int right, int key3 = 0) {
  DeviceInput in = NoInput();
  in.arrows[0] = up, in.arrows[1] = down, in.arrows[2] = left, in.arrows[3] = right;
  in.keys[2] = key3;
  return in;
}

bool Headless() {
  const char* v = std::getenv("POKERONE_HEADLESS");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

DateTime Day(int year, int month, int day) { return DateTime{year, month, day, 12, 0, 0}; }

// Puts the kit's headless date at `date` for one test (the virtual clock back to 0), and the
// default start date back afterwards.
struct VirtualDateAt {
  explicit VirtualDateAt(const char* date) { Start(date); }
  ~VirtualDateAt() { Start(kit::kDefaultStartDate); }
  static void Start(const char* date) {
    long long seconds = 0;
    EXPECT_TRUE(kit::ParseStartDate(date, &seconds)) << date;
    kit::SetVirtualStartSeconds(seconds);
    kit::SetVirtualClockMicros(0);
  }
};

bool FileExists(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

// Screenshots are named by the second they are taken in: each test takes its own in a
// private working folder, so that test programs running side by side cannot meet in "shot".
// The folder goes with whatever is in it, also when the test failed before removing its pictures.
class InPrivateFolder {
public:
  InPrivateFolder() {
    char pattern[] = "/tmp/pokerone_shot_XXXXXX";
    if (getcwd(home_, sizeof home_) != nullptr && mkdtemp(pattern) != nullptr &&
        chdir(pattern) == 0) {
      std::strcpy(folder_, pattern);
      mkdir("shot", 0755);
    }
  }
  ~InPrivateFolder() {
    if (folder_[0] == '\0') return;
    if (chdir(home_) != 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool ok() const { return folder_[0] != '\0'; }
  const char* path() const { return folder_; }

private:
  char home_[4096] = "";
  char folder_[64] = "";
};

TEST(MenuInput, PointerStepsWrapAndCells) {
  struct Case {
    const char* name;
    int x, y;
    DeviceInput in;
    int expectedX, expectedY, cell;
  };
  const Case cases[] = {
      {"right past the edge wraps to 1", 478, 100, Arrows(0, 0, 0, 1), 1, 100, 20},
      {"left past the edge wraps to 479", 3, 100, Arrows(0, 0, 1, 0), 479, 100, 29},
      {"down past the edge wraps to 1", 100, 478, Arrows(0, 1, 0, 0), 100, 1, 2},
      {"up onto 0 wraps to 479", 100, 5, Arrows(1, 0, 0, 0), 100, 479, 92},
      {"right onto 480 wraps to 1", 475, 479, Arrows(0, 0, 0, 1), 1, 479, 90},
      {"a diagonal moves 3 on each axis", 100, 150, Arrows(1, 0, 0, 1), 103, 147, 32},
      {"three directions move 5", 100, 100, Arrows(1, 0, 1, 1), 100, 95, 12},
      {"four directions cancel", 100, 100, Arrows(1, 1, 1, 1), 100, 100, 22},
      {"key 3 doubles a straight step", 100, 100, Arrows(0, 0, 0, 1, 1), 110, 100, 22},
      {"key 3 doubles a diagonal step", 100, 100, Arrows(0, 1, 1, 0, 1), 94, 106, 21},
      {"standing still", 100, 150, NoInput(), 100, 150, 32},
      {"the last cell", 479, 479, NoInput(), 479, 479, 99},
  };
  for (const Case& c : cases) {
    g_CursorX = c.x;
    g_CursorY = c.y;
    ApplyMenuInput(c.in);
    EXPECT_EQ(g_CursorX, c.expectedX) << c.name;
    EXPECT_EQ(g_CursorY, c.expectedY) << c.name;
    EXPECT_EQ(g_CursorCell, c.cell) << c.name;
  }
}

TEST(MenuInput, KeysOneTwoAndFourActOncePerPressKeyThreeWhileHeld) {
  g_MenuButtonLatch[0] = g_MenuButtonLatch[1] = g_MenuButtonLatch[2] = 0;
  g_PadBindings[3] = 128;
  DeviceInput held = NoInput();
  held.keys[0] = held.keys[1] = held.keys[2] = 1;
  held.pad = 128; // game key 4 from the pad
  std::vector<std::vector<int>> frames;
  for (const DeviceInput& in : {held, held, held, NoInput(), held}) {
    ApplyMenuInput(in);
    frames.push_back({g_Buttons[0], g_Buttons[1], g_Buttons[2], g_Button4,
                      g_MenuButtonLatch[0], g_MenuButtonLatch[1], g_MenuButtonLatch[2]});
  }
  const std::vector<std::vector<int>> expected = {
      {1, 1, 1, 1, 1, 1, 1}, // the press
      {0, 0, 1, 0, 1, 1, 1}, // held: only key 3 still reads
      {0, 0, 1, 0, 1, 1, 1},
      {0, 0, 0, 0, 0, 0, 0}, // released
      {1, 1, 1, 1, 1, 1, 1}, // pressed again
  };
  EXPECT_EQ(frames, expected);
}

// A key already down when a menu screen opens after frames that read no menu keys (a battle,
// a story scene) is no press until it is released; between two menu frames a new press acts
// at once.
TEST(MenuInput, AKeyDownWhenAMenuOpensAfterOtherScreensWaitsForItsRelease) {
  if (!Headless()) GTEST_SKIP() << "scripted keys need the headless kit";
  static bool started = false;
  if (!started) {
    ASSERT_EQ(InitializeKit(), 0);
  }
  started = true;
  const int savedOverlay = g_SettingOverlayFlags;
  g_SettingOverlayFlags = 0;
  const int key1 = g_KeyBindings[0], key2 = g_KeyBindings[1], key4 = g_KeyBindings[3];
  for (int& latch : g_MenuButtonLatch) latch = 0;
  // One frame: the menu keys read (or not), then the pacing and the present that end it.
  auto frame = [](bool menu, std::vector<int> keys) {
    std::vector<test_support::Hold> holds;
    for (int k : keys) holds.push_back({k, 0, 1, 1});
    test_support::ScriptKeys(holds);
    if (menu) ReadMenuInput();
    PaceFrame();
    PresentBackBuffer();
    return std::vector<int>{g_Buttons[0], g_Buttons[1], g_Button4};
  };
  struct Step {
    const char* what;
    bool menu;
    std::vector<int> keys;
    std::vector<int> reads; // keys 1, 2 and 4 as a menu frame reads them
  };
  const Step steps[] = {
      {"a menu frame, nothing held", true, {}, {0, 0, 0}},
      {"the next menu screen's first frame: a new press acts", true, {key1}, {1, 0, 0}},
      {"a battle frame: key 2 and key 4 pressed", false, {key2, key4}, {}},
      {"the battle's last frame", false, {key2, key4}, {}},
      {"the menu after the battle: the held keys do not act", true, {key2, key4}, {0, 0, 0}},
      {"still held", true, {key2}, {0, 0, 0}},
      {"released", true, {}, {0, 0, 0}},
      {"pressed anew: it acts", true, {key2, key4}, {0, 1, 1}},
      {"a story scene's frame, nothing held", false, {}, {}},
      {"the menu after it: a key up there acts when pressed", true, {}, {0, 0, 0}},
      {"pressed", true, {key1}, {1, 0, 0}},
  };
  for (const Step& step : steps) {
    const std::vector<int> reads = frame(step.menu, step.keys);
    if (step.menu) {
      EXPECT_EQ(reads, step.reads) << step.what;
    }
  }
  kit::ClearActiveInputScript();
  g_SettingOverlayFlags = savedOverlay;
}

TEST(PaceFrame, TheFirstPacedFrameStartsTheMeterWithoutTheTimeBeforeIt) {
  if (!Headless()) GTEST_SKIP() << "needs the kit's virtual clock";
  const int savedOverlay = g_SettingOverlayFlags;
  g_SettingOverlayFlags = 0;
  g_FrameMeterStarted = 0; // as at start-up: no frame paced yet
  g_LastFrameStamp = 0;
  g_PacedFrames = 0;
  g_MsAccumulator = 0;
  SleepMilliseconds(8000); // the title screens, which pace no frame
  for (int frame = 0; frame < 61; ++frame) {
    SleepMilliseconds(5);
    PaceFrame();
    if (frame == 0) {
      EXPECT_EQ(g_FrameMs, 0) << "the first paced frame measures nothing";
    }
  }
  // 5 ms of work a frame, each pair of frames 20 ms: 60 frames take about 600 ms, not the
  // title's 8 seconds on top.
  EXPECT_GE(g_MsPer60Frames, 590);
  EXPECT_LE(g_MsPer60Frames, 620);
  g_SettingOverlayFlags = savedOverlay;
}

TEST(PaceFrame, SleepsTheRestOf15MillisecondsCountedIntoTheNextFrame) {
  if (!Headless()) GTEST_SKIP() << "needs the kit's virtual clock";
  const int savedOverlay = g_SettingOverlayFlags;
  g_SettingOverlayFlags = 0;
  g_FrameMeterStarted = 1; // measuring from now on
  g_LastFrameStamp = GetMillisecondCount();
  g_PacedFrames = 0;
  g_MsAccumulator = 0;
  std::vector<int> measured, periods;
  int last = GetMillisecondCount();
  for (int frame = 0; frame < 60; ++frame) {
    SleepMilliseconds(5); // the frame's own work
    PaceFrame();
    measured.push_back(g_FrameMs);
    const int now = GetMillisecondCount();
    periods.push_back(now - last);
    last = now;
  }
  // Each frame: 5 ms of work, then a sleep of 10 ms after a short measure and none after a
  // long one, so the periods alternate and each pair adds up to 20 ms.
  EXPECT_EQ(std::vector<int>(measured.begin(), measured.begin() + 4),
            (std::vector<int>{5, 15, 5, 15}));
  EXPECT_EQ(std::vector<int>(periods.begin(), periods.begin() + 4),
            (std::vector<int>{15, 5, 15, 5}));
  // The 60th call stores the time of the 60 frames for the meter.
  EXPECT_EQ(g_MsPer60Frames, 600);
  EXPECT_EQ(g_MsAccumulator, 0);
  g_SettingOverlayFlags = savedOverlay;
}

TEST(Screenshot, PathHoldsTheDateAndTimeAsFourteenDigits) {
  struct Case {
    DateTime time;
    const char* path;
  };
  const Case cases[] = {
      {{2026, 3, 4, 9, 5, 3}, "shot/20260304090503.bmp"},
      {{2031, 12, 31, 23, 59, 59}, "shot/20311231235959.bmp"},
      {{987, 1, 2, 0, 0, 0}, "shot/09870102000000.bmp"},
  };
  for (const Case& c : cases) {
    char path[SCREENSHOT_PATH_SIZE];
    FormatScreenshotPath(c.time, path);
    EXPECT_STREQ(path, c.path);
  }
}

TEST(Screenshot, F1SavesOncePerPress) {
  if (!Headless()) GTEST_SKIP() << "the one-second pause needs the kit's virtual clock";
  InPrivateFolder folder;
  ASSERT_TRUE(folder.ok());
  const int savedSound = g_SettingSoundEffects;
  g_SettingSoundEffects = 2;
  g_ScreenshotLatch = 0;

  // The picture is named after the local date and time of the press.
  VirtualDateAt date("2026-03-04 09:05:03");
  HandleScreenshotKey(1);
  EXPECT_EQ(GetMillisecondCount(), 1000) << "a one-second pause after the picture";
  EXPECT_STREQ(g_ScreenshotPath, "shot/20260304090503.bmp");
  EXPECT_TRUE(FileExists(g_ScreenshotPath));
  std::remove(g_ScreenshotPath);

  HandleScreenshotKey(1); // still held
  EXPECT_FALSE(FileExists(g_ScreenshotPath));
  HandleScreenshotKey(0);
  HandleScreenshotKey(1); // pressed again, a second later
  EXPECT_STREQ(g_ScreenshotPath, "shot/20260304090504.bmp");
  EXPECT_TRUE(FileExists(g_ScreenshotPath));
  std::remove(g_ScreenshotPath);
  g_SettingSoundEffects = savedSound;
}

// A short silent WAV file, loaded as a sound of its own: which sound a screen started is told
// by the start serial of that sound's voices.
int LoadMarkerSound(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return -1;
  const unsigned char header[44] = {'R', 'I', 'F', 'F', 36 + 200, 0, 0, 0, 'W', 'A', 'V', 'E',
                                    'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                    0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0, 2, 0, 16, 0,
                                    'd', 'a', 't', 'a', 200, 0, 0, 0};
  const std::vector<unsigned char> samples(200, 0);
  std::fwrite(header, 1, sizeof header, f);
  std::fwrite(samples.data(), 1, samples.size(), f);
  std::fclose(f);
  const int handle = LoadSoundFile(path, 1);
  std::remove(path);
  return handle;
}

uint64_t LastStart(int handle) {
  uint64_t last = 0;
  for (const kit::SoundVoice& voice : kit::g_Audio.clips[size_t(handle)].voices)
    if (voice.startSerial > last) last = voice.startSerial;
  return last;
}

TEST(Screenshot, APictureThatCannotBeWrittenIsRefusedAndReported) {
  if (!Headless()) GTEST_SKIP() << "the one-second pause needs the kit's virtual clock";
  ASSERT_EQ(InitializeKit(), 0);
  InPrivateFolder folder;
  ASSERT_TRUE(folder.ok());
  const int savedSound = g_SettingSoundEffects, savedStage = g_StageId;
  const int savedCoin = g_SoundHandles[SE_COIN], savedRefused = g_SoundHandles[SE_REFUSED];
  g_SettingSoundEffects = 0;
  g_StageId = 0;
  g_SoundHandles[SE_COIN] = LoadMarkerSound("coin.wav");
  g_SoundHandles[SE_REFUSED] = LoadMarkerSound("refused.wav");
  ASSERT_GE(g_SoundHandles[SE_COIN], 0);
  ASSERT_GE(g_SoundHandles[SE_REFUSED], 0);
  VirtualDateAt date("2026-03-04 09:05:03");

  // Written: the coin sound and the pause.
  g_ScreenshotLatch = 0;
  const uint64_t before = kit::g_Audio.startCounter;
  HandleScreenshotKey(1);
  EXPECT_TRUE(FileExists(g_ScreenshotPath));
  std::remove(g_ScreenshotPath);
  EXPECT_GT(LastStart(g_SoundHandles[SE_COIN]), before);
  EXPECT_LE(LastStart(g_SoundHandles[SE_REFUSED]), before);
  EXPECT_EQ(GetMillisecondCount(), 1000);

  // No shot folder: the path and the system's reason, the refusal sound, no pause, and one
  // refusal per press.
  ASSERT_EQ(rmdir("shot"), 0);
  HandleScreenshotKey(0);
  const uint64_t failedAt = kit::g_Audio.startCounter;
  testing::internal::CaptureStderr();
  HandleScreenshotKey(1);
  HandleScreenshotKey(1); // still held
  const std::string err = testing::internal::GetCapturedStderr();
  mkdir("shot", 0755); // for the folder's own clean-up
  EXPECT_FALSE(FileExists(g_ScreenshotPath));
  EXPECT_NE(err.find(std::string("pokerone: cannot write ") + folder.path() +
                     "/shot/20260304090504.bmp: No such file or directory"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("pokerone:", err.find("pokerone:") + 1), std::string::npos) << err;
  EXPECT_GT(LastStart(g_SoundHandles[SE_REFUSED]), failedAt);
  EXPECT_LE(LastStart(g_SoundHandles[SE_COIN]), failedAt);
  EXPECT_EQ(GetMillisecondCount(), 1000) << "no pause for a picture that was not taken";

  g_SoundHandles[SE_COIN] = savedCoin;
  g_SoundHandles[SE_REFUSED] = savedRefused;
  g_SettingSoundEffects = savedSound;
  g_StageId = savedStage;
}

// White pixels of a 640 x 480 24-bit screenshot, inside and outside the rectangle
// x >= left, y >= top.
struct WhiteCount {
  int inside = 0, outside = 0;
  int rightmost = -1; // the rightmost column with a white pixel
};

WhiteCount CountWhitePixels(const char* path, int left, int top) {
  WhiteCount count;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return WhiteCount{-1, -1, -1};
  std::vector<unsigned char> bytes(54 + 1920 * 480);
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (got != bytes.size()) return WhiteCount{-1, -1, -1};
  const int offset = bytes[10] | bytes[11] << 8 | bytes[12] << 16;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const unsigned char* px = &bytes[offset + (479 - y) * 1920 + 3 * x]; // rows bottom-up
      if (px[0] < 250 || px[1] < 250 || px[2] < 250) continue;
      if (x >= left && y >= top) ++count.inside;
      else ++count.outside;
      if (x > count.rightmost) count.rightmost = x;
    }
  return count;
}

// The colours and fonts as start-up sets them: the caption is placed by measuring it.
void SetStartUpColoursAndFonts() {
  g_ColorWhite = MakeColor(255, 255, 255);
  g_ColorBlack = MakeColor(0, 0, 0);
  SetDefaultFontSize(20);
  SetDefaultFontThickness(5);
  SetDefaultFontFace("HGP創英角ﾎﾟｯﾌﾟ体");
  SetDefaultFontType(3);
  g_SmallFont = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 15, 3, 3);
}

TEST(Screenshot, DatedCaptionAtTheBottomRightUnlessTheSettingHidesIt) {
  if (!Headless()) GTEST_SKIP() << "the one-second pause needs the kit's virtual clock";
  ASSERT_EQ(InitializeKit(), 0);
  InPrivateFolder folder;
  ASSERT_TRUE(folder.ok());
  const int savedSound = g_SettingSoundEffects, savedOverlay = g_SettingOverlayFlags;
  const int savedFont = g_SmallFont, savedStage = g_StageId;
  g_SettingSoundEffects = 2;
  g_StageId = 0;
  SetStartUpColoursAndFonts();
  ASSERT_NE(g_SmallFont, -1);

  struct Case {
    int overlayFlags;
    bool captioned;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
    g_SettingOverlayFlags = c.overlayFlags;
    ClearDrawTarget();
    g_ScreenshotLatch = 0;
    HandleScreenshotKey(1);
    const WhiteCount white = CountWhitePixels(g_ScreenshotPath, 400, 440);
    std::remove(g_ScreenshotPath);
    EXPECT_EQ(white.outside, 0) << "overlay flags " << c.overlayFlags;
    if (c.captioned) {
      EXPECT_GT(white.inside, 50) << "overlay flags " << c.overlayFlags;
      // Right-aligned, and whole: it ends short of the frame's right edge.
      EXPECT_GT(white.rightmost, 580) << "overlay flags " << c.overlayFlags;
      EXPECT_LT(white.rightmost, 636) << "overlay flags " << c.overlayFlags;
    } else EXPECT_EQ(white.inside, 0) << "overlay flags " << c.overlayFlags;
  }
  ClearDrawTarget();
  g_SettingSoundEffects = savedSound;
  g_SettingOverlayFlags = savedOverlay;
  g_SmallFont = savedFont;
  g_StageId = savedStage;
}

// The caption is drawn into the frame on screen as well as into the file: it keeps clear of
// the help lines every menu shows at the bottom (the widest of each column, the result
// screen's line at x 310), with room around their letters.
TEST(Screenshot, TheCaptionKeepsClearOfTheHelpLines) {
  if (!Headless()) GTEST_SKIP() << "the one-second pause needs the kit's virtual clock";
  ASSERT_EQ(InitializeKit(), 0);
  InPrivateFolder folder;
  ASSERT_TRUE(folder.ok());
  const int savedSound = g_SettingSoundEffects, savedOverlay = g_SettingOverlayFlags;
  const int savedFont = g_SmallFont, savedHelp = g_SettingHideHelp;
  g_SettingSoundEffects = 2;
  g_SettingOverlayFlags = 0;
  g_SettingHideHelp = 0;
  SetStartUpColoursAndFonts();
  ASSERT_NE(g_SmallFont, -1);

  ClearDrawTarget();
  DrawMenuHelp("１キー　出撃、決定。", "４キー　アメショートカット", "２キー　メインメニューへ戻る");
  DrawTextDefaultFont(310, 450, "４キー　リプレイを取る", g_ColorWhite, g_ColorBlack);
  const std::vector<uint32_t> help(kit::g_BackBuffer, kit::g_BackBuffer + 640 * 480);
  g_ScreenshotLatch = 0;
  HandleScreenshotKey(1);
  std::remove(g_ScreenshotPath);
  constexpr int kRoom = 2;
  int captionPixels = 0, crowded = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (kit::g_BackBuffer[y * 640 + x] == help[size_t(y) * 640 + x]) continue;
      ++captionPixels;
      bool near = false;
      for (int dy = -kRoom; dy <= kRoom && !near; ++dy)
        for (int dx = -kRoom; dx <= kRoom && !near; ++dx) {
          const int hx = x + dx, hy = y + dy;
          if (hx < 0 || hx >= 640 || hy < 0 || hy >= 480) continue;
          near = (help[size_t(hy) * 640 + hx] & 0xFFFFFF) != 0;
        }
      crowded += near;
    }
  EXPECT_GT(captionPixels, 100);
  EXPECT_EQ(crowded, 0) << "caption pixels on or beside a help line's letters";
  ClearDrawTarget();
  g_SettingSoundEffects = savedSound;
  g_SettingOverlayFlags = savedOverlay;
  g_SettingHideHelp = savedHelp;
  g_SmallFont = savedFont;
}

TEST(AimAt, AnglesAndDistances) {
  constexpr double kPi = 3.14159265358979;
  struct Case {
    int x1, y1, x2, y2;
    double angle, distance;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 0.0, 10},          {0, 0, 0, 10, kPi / 2, 10},
      {0, 0, -10, 0, kPi, 10},         {0, 0, 0, -10, 3 * kPi / 2, 10},
      {5, 5, 5, 5, 3 * kPi / 2, 1},    {0, 0, 3, 4, std::atan2(4.0, 3.0), 5},
      {100, 100, 97, 96, kPi + std::atan2(4.0, 3.0), 5},
      {0, 0, 100, -1, 2 * kPi - std::atan2(1.0, 100.0), 100},
  };
  for (const Case& c : cases) {
    const float angle = AimAt(c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(angle, c.angle, 1e-5) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_EQ(g_AimAngle, angle);
    EXPECT_NEAR(g_AimDistance, c.distance, 1e-2);
  }
}

TEST(AimAt, AlwaysAnAngleInRangeNeverNaN) {
  const int coords[] = {-100000, -46341, -4097, -1, 0, 1, 3, 4096, 4097, 46341, 99999};
  for (int x1 : coords)
    for (int y1 : coords)
      for (int x2 : coords)
        for (int y2 : {0, 1, -1, 4097}) {
          const float angle = AimAt(x1, y1, x2, y2);
          ASSERT_FALSE(std::isnan(angle)) << x1 << "," << y1 << " -> " << x2 << "," << y2;
          ASSERT_GE(angle, 0.0f);
          ASSERT_LT(angle, 6.2831855f);
          ASSERT_GE(g_AimDistance, 1.0f);
        }
}

TEST(TruncateToInt, TowardZeroAndNaNToZero) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {
      {2.9, 2}, {-2.9, -2}, {0.0, 0}, {-0.5, 0}, {std::nan(""), 0},
      {1e20, 2147483647}, {-1e20, -2147483647 - 1}, {2147483646.5, 2147483646},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateToInt(c.value), c.expected) << c.value;
}

TEST(DailyRefresh, OncePerNewDayOnly) {
  struct Case {
    const char* name;
    int stored[3];
    int coins, candy;
    int today[3];
    int coinsAfter, candyAfter, killsAdded;
    bool dateStored;
  };
  const Case cases[] = {
      {"first start ever", {0, 0, 0}, 7, 0, {2026, 3, 4}, 90, 0, 0, true},
      {"a new day", {2026, 3, 4}, 7, 0, {2026, 3, 5}, 60, 14, 10000, true},
      {"the same day", {2026, 3, 4}, 7, 0, {2026, 3, 4}, 7, 0, 0, false},
      {"a later month, earlier day", {2026, 3, 31}, 7, 5, {2026, 4, 1}, 60, 19, 10000, true},
      {"a later year", {2026, 12, 31}, 0, 0, {2027, 1, 1}, 60, 0, 10000, true},
      {"clock set back a day", {2026, 3, 4}, 7, 0, {2026, 3, 3}, 7, 0, 0, false},
      {"clock set back a year", {2026, 1, 1}, 7, 0, {2025, 12, 31}, 7, 0, 0, false},
      {"candy is capped", {2026, 3, 4}, 7, 9990, {2026, 3, 5}, 60, 9999, 10000, true},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) g_LastPlayDate[i] = c.stored[i];
    g_Coins = c.coins;
    g_Candy = c.candy;
    g_LifetimeKills = 500;
    ApplyDailyRefreshOn(Day(c.today[0], c.today[1], c.today[2]));
    EXPECT_EQ(g_Coins, c.coinsAfter) << c.name;
    EXPECT_EQ(g_Candy, c.candyAfter) << c.name;
    EXPECT_EQ(g_LifetimeKills, 500 + c.killsAdded) << c.name;
    const int* date = c.dateStored ? c.today : c.stored;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_LastPlayDate[i], date[i]) << c.name;
  }
}

TEST(DailyRefresh, FollowsTheKitsDateAcrossMidnight) {
  if (!Headless()) GTEST_SKIP() << "needs the kit's virtual date";
  VirtualDateAt date("2026-03-04 23:59:30");
  g_LastPlayDate[0] = 2026, g_LastPlayDate[1] = 3, g_LastPlayDate[2] = 4;
  g_Coins = 7;
  g_Candy = 0;
  g_LifetimeKills = 0;
  ApplyDailyRefresh();
  EXPECT_EQ(g_Coins, 7) << "still the day of the last refresh";
  SleepMilliseconds(30000);
  ApplyDailyRefresh();
  EXPECT_EQ(g_Coins, 60);
  EXPECT_EQ(g_Candy, 14);
  EXPECT_EQ((std::vector<int>{g_LastPlayDate[0], g_LastPlayDate[1], g_LastPlayDate[2]}),
            (std::vector<int>{2026, 3, 5}));
}

TEST(DailyRefresh, ThreeConsecutiveDaysWithSevenCoinsLeft) {
  g_LastPlayDate[0] = 2026, g_LastPlayDate[1] = 2, g_LastPlayDate[2] = 27;
  g_Candy = 0;
  g_LifetimeKills = 0;
  const DateTime days[] = {Day(2026, 2, 28), Day(2026, 3, 1), Day(2026, 3, 2)};
  for (int d = 0; d < 3; ++d) {
    g_Coins = 7;
    ApplyDailyRefreshOn(days[d]);
    EXPECT_EQ(g_Coins, 60);
    EXPECT_EQ(g_Candy, 14 * (d + 1));
    EXPECT_EQ(g_LifetimeKills, 10000 * (d + 1));
  }
}

} // namespace
