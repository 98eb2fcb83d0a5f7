// The whole program headless: from the base map into the archives, the settings (draw skip
// on), back to the hub for a Point return, back to the map and Esc; the save file then holds
// the new setting and the coins the return cost. And from the base map into the database over a
// save with some kinds met: its steps, wraps and key-4 repeat land on the entries they should,
// as the panels of the captured frames show, and leaving saves the kill counters unchanged.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/menu_frame.h"
#include "facilities/archives/archives_menu.h"
#include "facilities/archives/database_entries.h"
#include "facilities/archives/database_menu.h"
#include "persistence/persistence_fixture.h"
#include "platform/kit_internal.h"
#include "persistence/save_file.h"
#include "state/campaign_state.h"
#include "state/settings_record.h"
#include "support/scratch_folder.h"
#include "support/screen_layout.h"

namespace {

// The pointer starts on the map at (216, 216); each arrow key frame moves it 5 pixels.
constexpr const char* kScript =
    "frame 131 key 0x02\n"          // leave the title
    "frames 140-159 key 0xCB\n"     // left 100
    "frames 160-167 key 0xD0\n"     // down 40: the archives cell 52 at (116, 256)
    "frame 175 key 0x02\n"          // into the hub
    "frames 185-204 key 0xCD\n"     // right 100
    "frames 205-242 key 0xC8\n"     // up 190: the settings cell 14 at (216, 66)
    "frame 250 key 0x02\n"          // into the settings
    "frames 255-274 key 0xCD\n"     // right 100
    "frames 275-344 key 0xD0\n"     // down 350: draw skip on, cell 86 at (316, 416)
    "frame 350 key 0x02\n"          // chosen
    "frame 355 key 0x03\n"          // back to the hub
    "frames 360-375 key 0xCD\n"     // right 80
    "frames 376-445 key 0xC8\n"     // up 350: the Point return cell 18 at (396, 66)
    "frame 450 key 0x02\n"          // keys 1 and 4 together
    "frame 450 key 0x39\n"
    "frame 460 key 0x03\n"          // back to the map
    "frame 470 key 0x01\n";         // Esc: save and end

// A fresh game folder beside the default data with the input script in it.
void MakeGameFolder(const std::string& dir, const char* script) {
  const std::string build = POKERONE_TEST_BUILD_DIR;
  std::system(("rm -rf '" + dir + "'").c_str());
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  ASSERT_EQ(::symlink((build + u8"/データ").c_str(), (dir + u8"/データ").c_str()), 0);
  ::mkdir((dir + u8"/セーブデータ保存用").c_str(), 0755);
  ::mkdir((dir + u8"/リプレイ保存用").c_str(), 0755);
  FILE* f = std::fopen((dir + "/input.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(script, f);
  std::fclose(f);
}

// Runs the game headless in the folder with its script (and captures); its exit code.
int RunGame(const std::string& dir, const std::string& captures = "") {
  const std::string build = POKERONE_TEST_BUILD_DIR;
  std::string command = "cd '" + dir + "' && POKERONE_HEADLESS=1 POKERONE_INPUT=input.txt ";
  if (!captures.empty()) command += "POKERONE_CAPTURE='" + captures + "' ";
  command += "POKERONE_EXIT_AFTER=2000 '" + build + "/pokerone' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Saves or loads the game's state as the file in the folder's save folder.
void InFolder(const std::string& dir, int (*action)()) {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  action();
  ASSERT_EQ(chdir(here), 0);
}

TEST(ArchivesProgram, SettingsAndPointReturnReachTheSaveFile) {
  const std::string dir = test_support::ScratchFolder("archives_program") + "archives";
  MakeGameFolder(dir, kScript);
  EXPECT_EQ(RunGame(dir), 1) << "Esc ends the program after saving";

  persistence_test::RestoreStartValues();
  SetNewGameValues();
  InFolder(dir, LoadGameData);
  EXPECT_EQ(g_SettingDrawSkip, 1);
  EXPECT_EQ(g_Coins, 85) << "the first day's 90 coins less the return's 5";
  EXPECT_EQ(g_Points, 0) << "a new game's records are worth nothing";
  std::system(("rm -rf '" + dir + "'").c_str());
}

// Into the database and through its paths; capture N shows the frame after the step of N - 2.
constexpr const char* kDatabaseScript =
    "frame 131 key 0x02\n"          // leave the title
    "frames 140-159 key 0xCB\n"     // left 100
    "frames 160-167 key 0xD0\n"     // down 40: the archives cell 52 at (116, 256)
    "frame 175 key 0x02\n"          // into the hub
    "frames 185-194 key 0xCD\n"     // right 50
    "frames 195-232 key 0xC8\n"     // up 190: the database cell 13 at (166, 66)
    "frame 240 key 0x02\n"          // into the database, on entry 0
    "frames 245-303 key 0xD0\n"     // down 295: back one, cell 73 at (166, 361)
    "frame 310 key 0x02\n"          // back one from 0: the highest seen entry
    "frames 315-344 key 0xCD\n"     // right 150: forward one, cell 76 at (316, 361)
    "frame 350 key 0x02\n"          // forward one from 200 wraps to 0
    "frame 355 key 0x02\n"          // on to 1
    "frame 360 key 0x02\n"          // on to 3, past the unmet 2
    "frames 365-374 key 0xCD\n"     // right 50: forward ten, cell 77 at (366, 361)
    "frame 380 key 0x02\n"          // 13, searched on to 84
    "frame 385 key 0x02\n"          // 94, searched on to 151
    "frame 390 key 0x02\n"          // 161, searched on to 197
    "frames 395-402 key 0x39\n"     // key 4 held 8 frames: two steps, 6 then 94, to 84 and 151
    "frame 410 key 0x03\n"          // back to the hub
    "frame 420 key 0x03\n"          // back to the map
    "frame 430 key 0x01\n";         // Esc: save and end

// The entries met in the save the run starts from: counter element and count.
struct Met {
  int position, count;
};
constexpr Met kMet[] = {{1, 3}, {3, 1}, {84, 2}, {151, 1}, {197, 5}, {200, 1}};

void SetMetCounters() {
  for (int& n : g_KillCounts) n = 0;
  for (const Met& m : kMet) g_KillCounts[DatabaseCounterElement(m.position)] = m.count;
}

// The frame's colours as the back buffer holds them, from a 640 x 480 24-bit BMP.
std::vector<uint32_t> ReadCapture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<uint32_t> frame;
  if (bytes.size() < 54 + 640 * 480 * 3) return frame;
  const size_t offset = bytes[10] | bytes[11] << 8 | bytes[12] << 16;
  frame.resize(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const unsigned char* p = &bytes[offset + size_t(479 - y) * 1920 + size_t(x) * 3];
      frame[size_t(y) * 640 + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  return frame;
}

class DatabaseProgram : public layout::RealDataTest {};

TEST_F(DatabaseProgram, StepsWrapsAndKeyFourLandOnTheSeenEntries) {
  const std::string dir = test_support::ScratchFolder("archives_program") + "database";
  MakeGameFolder(dir, kDatabaseScript);
  persistence_test::RestoreStartValues();
  SetNewGameValues();
  SetMetCounters();
  InFolder(dir, SaveGameData);
  EXPECT_EQ(RunGame(dir, "312,352,357,362,382,387,392,405:" + dir + "/f%d.bmp"), 1)
      << "Esc ends the program after saving";

  // The panel of each capture (right of x 450, above the help lines) as this process draws it
  // for the entry the step should have reached.
  EnterArchivesMenu();
  struct Shot {
    int frame, position;
  };
  for (const Shot& s : {Shot{312, 200}, Shot{352, 0}, Shot{357, 1}, Shot{362, 3}, Shot{382, 84},
                        Shot{387, 151}, Shot{392, 197}, Shot{405, 151}}) {
    const std::vector<uint32_t> shown = ReadCapture(dir + "/f" + std::to_string(s.frame) + ".bmp");
    ASSERT_EQ(shown.size(), size_t(640 * 480)) << s.frame;
    DrawMenuBackground();
    DrawMenuPanel(MENU_PANEL_X);
    DrawDatabasePictures(s.position);
    DrawDatabasePanel(s.position);
    const layout::Frame expected = layout::Snapshot();
    int differing = 0;
    for (int y = 0; y < 420; ++y)
      for (int x = MENU_PANEL_X; x < 640; ++x)
        differing += shown[size_t(y) * 640 + x] != layout::At(expected, x, y);
    EXPECT_EQ(differing, 0) << "frame " << s.frame << " shows entry " << s.position;
  }

  persistence_test::RestoreStartValues();
  SetNewGameValues();
  InFolder(dir, LoadGameData);
  for (const Met& m : kMet)
    EXPECT_EQ(g_KillCounts[DatabaseCounterElement(m.position)], m.count) << m.position;
  for (int& n : g_KillCounts) n = 0;
  std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace
