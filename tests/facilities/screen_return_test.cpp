// The frame a menu screen presents when something it started hands back to it: a battle, a
// story scene or another menu screen leaves its last picture in the back buffer, and the menu
// must show its own picture under the pointer again, never the pointer over what was left.
// Each case runs one screen whole in a child process from a new game, with an input script that
// starts the other screen and lets it end, and reads the captured frames back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "common/menu_frame.h"
#include "facilities/archives/archives_menu.h"
#include "facilities/archives/memories_menu.h"
#include "facilities/drill_menu.h"
#include "facilities/replay_menu.h"
#include "images_readback.h"
#include "persistence/replay_scan.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/settings_record.h"
#include "support/screen_layout.h"

namespace {

std::string BuildDir() {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  return dir != nullptr ? dir : "/tmp";
}
std::string SourceDir() {
  const char* dir = std::getenv("POKERONE_SOURCE_DIR");
  return dir != nullptr ? dir : ".";
}

// One screen's return. The pointer stands at (x, y) on the cell that starts the other screen,
// and at (backX, backY) when it is back (a battle puts it back to where a menu starts it);
// `parent` is a frame of the screen alone (before key 1), `child` a frame of the other screen
// when that is a menu screen with the same pointer (0 for a battle or a scene, which draw none).
struct ReturnCase {
  const char* name;
  int x, y, backX, backY;
  const char* script;
  int first, last; // captured frames; the program ends after `last`
  int parent, child;
  void (*prepare)(const std::string& dir); // files the case needs, or nullptr
  void (*run)();
};

void RunDrill() { RunDrillMenu(); }
void RunReplayRoom() {
  ScanReplayHeaders();
  RunReplayMenu();
}
void RunArchives() { RunArchivesMenu(); }
void RunMemoriesWithScenes() {
  g_StoryProgress[0] = 3; // the first episode's scenes have been seen
  RunMemoriesMenu();
}
void CopyPinnedReplay(const std::string& dir) {
  std::system(("cp '" + SourceDir() + "/tests/replays/pinned/stage01.txt' '" + dir +
               u8"/リプレイ保存用/replay_00.txt'")
                  .c_str());
}

// Keys: 0x02 key 1, 0x03 key 2, 0x39 key 4 (Space), 0x3F the self-destruct key.
const ReturnCase kCases[] = {
    // The weapon trial (cell 12): key 1, then key 4 ends it, back in the drill menu.
    {"drill_battle", 110, 60, 216, 216, "frame 5 key 0x02\nframes 40-45 key 0x39\n", 2, 200, 4, 0, nullptr,
     RunDrill},
    // Slot 00 (cell 11) played back, destroyed by the live key, back in the replay room.
    {"replay_playback", 60, 60, 216, 216, "frame 5 key 0x02\nframes 20-30 key 0x3F\n", 2, 400, 4, 0,
     CopyPinnedReplay, RunReplayRoom},
    // The archives' sub-screens: open with key 1 on frame 5, leave with key 2 on frame 15.
    {"archives_music_room", 70, 60, 70, 60, "frame 5 key 0x02\nframe 15 key 0x03\n", 2, 25, 4,
     12, nullptr, RunArchives},
    {"archives_sound_room", 110, 60, 110, 60, "frame 5 key 0x02\nframe 15 key 0x03\n", 2, 25, 4, 12,
     nullptr, RunArchives},
    {"archives_database", 158, 60, 158, 60, "frame 5 key 0x02\nframe 15 key 0x03\n", 2, 25, 4, 12, nullptr,
     RunArchives},
    {"archives_settings", 206, 60, 206, 60, "frame 5 key 0x02\nframe 15 key 0x03\n", 2, 25, 4, 12, nullptr,
     RunArchives},
    {"archives_records", 254, 60, 254, 60, "frame 5 key 0x02\nframe 15 key 0x03\n", 2, 25, 4, 12, nullptr,
     RunArchives},
    {"archives_memories", 302, 60, 302, 60, "frame 5 key 0x02\nframe 15 key 0x03\n", 2, 25, 4, 12, nullptr,
     RunArchives},
    // The memories' first scene (cell 11) played and skipped with key 4.
    {"memories_scene", 70, 60, 70, 60, "frame 5 key 0x02\nframes 30-400 key 0x39\n", 2, 500, 4, 0,
     nullptr, RunMemoriesWithScenes},
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

std::string CaseDir(const ReturnCase& c) { return BuildDir() + "/screen_return_" + c.name; }

[[noreturn]] void RunCase(const ReturnCase& c) {
  if (::chdir(CaseDir(c).c_str()) != 0) std::exit(6);
  if (InitializeKit() != 0) std::exit(3);
  LoadAssetTables();
  SetNewGameValues();
  ComputeCustomPoints();
  g_SettingHideHelp = 0;
  g_SettingBgmOff = 1;
  g_CursorX = c.x;
  g_CursorY = c.y;
  c.run();
  std::exit(7); // the screen was left before the frame limit
}

// Where the pointer draws itself: its opaque pixels at (x, y) and their colours, from the pointer
// drawn over black and over white.
struct PointerMask {
  std::vector<int> at;
  std::vector<uint32_t> colour;
};
PointerMask MaskOfPointer(int x, int y) {
  g_CursorX = x;
  g_CursorY = y;
  layout::Fill(0x000000);
  DrawMenuPointer();
  const layout::Frame onBlack = layout::Snapshot();
  layout::Fill(0xFFFFFF);
  DrawMenuPointer();
  const layout::Frame onWhite = layout::Snapshot();
  PointerMask m;
  for (size_t i = 0; i < onBlack.size(); ++i)
    if (onBlack[i] == onWhite[i]) {
      m.at.push_back(int(i));
      m.colour.push_back(onBlack[i]);
    }
  return m;
}

uint32_t Rgb(const imgcheck::Image& img, int i) {
  const imgcheck::Px& p = img.px[size_t(i)];
  return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
}

bool HasPointer(const imgcheck::Image& img, const PointerMask& m) {
  for (size_t k = 0; k < m.at.size(); ++k)
    if (Rgb(img, m.at[k]) != m.colour[k]) return false;
  return true;
}

// Whether (x, y) lies in the cell under the pointer at (px, py) or under the pointer itself
// (where the cursor animates).
bool NearPointer(int x, int y, int px, int py) {
  const int cx = px / 48 * 48, cy = py / 48 * 48;
  return x >= std::min(cx, px - 12) && x < std::max(cx + 48, px + 36) &&
         y >= std::min(cy, py - 12) && y < std::max(cy + 48, py + 36);
}

// The same picture left of the panel, away from both places of the pointer.
bool SameScreen(const imgcheck::Image& a, const imgcheck::Image& b, const ReturnCase& c) {
  if (a.w != 640 || b.w != 640 || a.h != 480 || b.h != 480) return false;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 440; ++x) {
      if (NearPointer(x, y, c.x, c.y) || NearPointer(x, y, c.backX, c.backY)) continue;
      const imgcheck::Px &p = a.At(x, y), &q = b.At(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
    }
  return true;
}

// Every captured frame that shows the pointer is the screen's own picture (or, for a menu screen
// it opened, that screen's), and the screen was left and came back.
class ScreenReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ScreenReturn, TheScreenShowsItsOwnPictureUnderThePointerWhenAnotherHandsBack) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const ReturnCase& c = GetParam();
  const std::string dir = CaseDir(c);
  std::system(("rm -rf '" + dir + "'").c_str());
  ::mkdir(dir.c_str(), 0755);
  ::symlink((BuildDir() + u8"/データ").c_str(), (dir + u8"/データ").c_str());
  ::mkdir((dir + u8"/セーブデータ保存用").c_str(), 0755);
  ::mkdir((dir + u8"/リプレイ保存用").c_str(), 0755);
  if (c.prepare != nullptr) c.prepare(dir);
  const std::string script = dir + "/keys.txt";
  std::FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(c.script, f);
  std::fclose(f);
  ::setenv("POKERONE_INPUT", script.c_str(), 1);
  ::setenv("POKERONE_CAPTURE",
           (std::to_string(c.first) + "-" + std::to_string(c.last) + ":" + dir + "/frame_%d.bmp")
               .c_str(),
           1);
  ::setenv("POKERONE_EXIT_AFTER", std::to_string(c.last).c_str(), 1);
  EXPECT_EXIT(RunCase(c), ::testing::ExitedWithCode(0), "");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_CAPTURE");
  ::unsetenv("POKERONE_INPUT");

  ASSERT_EQ(InitializeKit(), 0);
  LoadAssetTables();
  const PointerMask there = MaskOfPointer(c.x, c.y), back = MaskOfPointer(c.backX, c.backY);
  ShutdownKit();
  auto hasPointer = [&](const imgcheck::Image& img) {
    return HasPointer(img, there) || HasPointer(img, back);
  };
  auto frame = [&](int n) {
    imgcheck::Image img;
    EXPECT_EQ(imgcheck::ReadBmp(dir + "/frame_" + std::to_string(n) + ".bmp", img), "");
    return img;
  };
  ASSERT_GT(there.at.size(), 100u);
  const imgcheck::Image parent = frame(c.parent);
  ASSERT_TRUE(HasPointer(parent, there));
  imgcheck::Image child;
  if (c.child != 0) {
    child = frame(c.child);
    ASSERT_FALSE(SameScreen(parent, child, c)) << "the two screens differ";
  }
  bool left = false;
  for (int n = c.first; n <= c.last; ++n) {
    const imgcheck::Image shown = frame(n);
    const bool own = SameScreen(shown, parent, c);
    const bool other = c.child != 0 && SameScreen(shown, child, c);
    if (!own) left = true;
    EXPECT_FALSE(hasPointer(shown) && !own && !other)
        << "frame " << n << " shows the pointer over another picture";
  }
  EXPECT_TRUE(left) << "the other screen never showed";
  EXPECT_TRUE(SameScreen(frame(c.last), parent, c)) << "the screen did not come back";
  if (!HasFailure()) std::system(("rm -rf '" + dir + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenReturn, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
