// The equipment data screen's save prompts, drawn over the screen as the game draws it: the
// band of the name's prompt covers nothing above the entry's line, and the screen's key help
// leaves no trace on the prompt, neither through the band nor beside it. The kit reads its input
// script and capture list once per process, so the screen runs in a child process; its
// captures are written into the parent's folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/menu_frame.h"
#include "garage/equipment/equip_data_menu.h"
#include "persistence/persistence_fixture.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/settings_record.h"
#include "state/work_registers.h"
#include "support/screen_layout.h"

namespace {

using persistence_test::ReadDisk;
using persistence_test::WriteDisk;

// The colour at (x, y) of a 640 x 480 24-bit BMP of the kit's captures.
uint32_t CapturedPixel(const std::string& bmp, int x, int y) {
  const size_t at = 54 + size_t(479 - y) * 1920 + 3 * size_t(x);
  if (bmp.size() < at + 3) return 0xFFFFFFFFu;
  return uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 1])) << 8 |
         uint8_t(bmp[at]);
}

// Pixels of rows [y0, y1) in which two captures differ.
int DifferingPixels(const std::string& a, const std::string& b, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < 640; ++x) n += CapturedPixel(a, x, y) != CapturedPixel(b, x, y);
  return n;
}

// In the child: the screen in save mode with the pointer on file 1, one frame per call, first
// with the key help hidden and then shown. Key 1 opens the prompts; the script's Enter with
// nothing typed ends them. `spare` is a folder of the child's own to remove once the kit has
// read its script.
bool RunTwoSavesOnTheScreen(const std::string& build, const std::string& spare) {
  if (::chdir(build.c_str()) != 0 || InitializeKit() != 0) return false;
  if (!spare.empty()) std::system(("rm -rf '" + spare + "'").c_str());
  LoadAssetTables();
  char pattern[] = "/tmp/equip_prompt_child_XXXXXX";
  if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0 ||
      ::mkdir(persistence_test::kSaveFolder, 0755) != 0)
    return false;
  SetNewGameValues();
  ComputeCustomPoints();
  RecomputeLoadout();
  g_SettingCommentOff = 0;
  g_SettingSoundEffects = 2;
  g_CurrentSlot = 0; // save mode
  const int cell = EquipDataCell(1);
  g_CursorX = 48 * (cell % 10) + 24;
  g_CursorY = 48 * (cell / 10) + 24;
  for (int& latch : g_MenuButtonLatch) latch = 0; // key 1 in the first frame is a press
  const layout::Hidden pointer(&g_SystemIcons[ICON_POINTER], 1); // it moves with the device
  bool ok = true;
  for (int frame = 0; frame < 4; ++frame) {
    g_SettingHideHelp = frame == 0 ? 1 : 0;
    ok = ok && RunEquipDataFrame() == 0;
  }
  ShutdownKit();
  std::system((std::string("rm -rf '") + pattern + "'").c_str());
  return ok;
}

TEST(EquipDataPrompt, TheBandHidesNothingAboveTheEntryAndNoKeyHelpShowsOnThePrompt) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  char pattern[] = "/tmp/equip_prompt_test_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  struct Removed {
    std::string dir;
    ~Removed() { std::system(("rm -rf '" + dir + "'").c_str()); }
  } removed{dir};
  // Presents: 1 the prompt (help hidden), 3 the frame it ends in, 4 the screen with its help,
  // 5 the prompt again (help shown), 7 the frame it ends in.
  WriteDisk(dir + "/input.txt",
            "frame 1 key 0x02\nframe 3 key 0x1C\nframe 5 key 0x02\nframe 7 key 0x1C\n");
  ::setenv("POKERONE_INPUT", (dir + "/input.txt").c_str(), 1);
  // Kept as the parent set it: the child's own folder is another.
  ::setenv("POKERONE_CAPTURE", ("1,3,4,5,7:" + dir + "/shot_%d.bmp").c_str(), 0);
  const std::string shots = std::getenv("POKERONE_CAPTURE");
  const std::string folder = shots.substr(shots.find(':') + 1, shots.rfind('/') - shots.find(':'));
  const std::string spare = folder == dir + "/" ? "" : dir;
  EXPECT_EXIT(std::exit(RunTwoSavesOnTheScreen(build, spare) ? 0 : 3),
              ::testing::ExitedWithCode(0), "");
  ::unsetenv("POKERONE_CAPTURE");
  ::unsetenv("POKERONE_INPUT");
  const std::string quietPrompt = ReadDisk(folder + "shot_1.bmp");
  const std::string quietEnd = ReadDisk(folder + "shot_3.bmp");
  const std::string screen = ReadDisk(folder + "shot_4.bmp");
  const std::string prompt = ReadDisk(folder + "shot_5.bmp");
  for (const std::string* shot : {&quietPrompt, &quietEnd, &screen, &prompt})
    ASSERT_EQ(shot->size(), 54u + 1920u * 480u);

  // The entry stands at y 400 and its band reaches 8 pixels above it: the file cells and the
  // panel above are as the frame the prompt ends in shows them.
  EXPECT_EQ(DifferingPixels(quietPrompt, quietEnd, 0, 392), 0);
  // The band is the prompt's own ground: black, the screen nowhere showing through it (here
  // left of the entry and its label, from the screen's edge), with the label on it.
  int throughBand = 0;
  for (int y = 392; y < 456; ++y)
    for (int x = 0; x < 38; ++x) throughBand += CapturedPixel(prompt, x, y) != 0;
  EXPECT_EQ(throughBand, 0);
  int labelPixels = 0;
  for (int y = 420; y < 470; ++y)
    for (int x = 40; x < 440; ++x) labelPixels += CapturedPixel(prompt, x, y) == 0xFFE080;
  EXPECT_GT(labelPixels, 200);
  // The screen shows its key help in its own frames (rows 430 to 466, from x 20 to past 500),
  // but the prompt over it looks as over the screen without help: no letter of it shows
  // through the band, none stands cut at the band's edge.
  EXPECT_GT(DifferingPixels(screen, quietEnd, 428, 480), 500) << "the help is on the screen";
  EXPECT_EQ(DifferingPixels(prompt, quietPrompt, 392, 480), 0);
}

} // namespace
