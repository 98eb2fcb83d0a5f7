// The whole program headless: from the base map into the archives, the settings (draw skip
// on), back to the hub for a Point return, back to the map and Esc; the save file then holds
// the new setting and the coins the return cost.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "persistence/persistence_fixture.h"
#include "persistence/save_file.h"
#include "state/campaign_state.h"
#include "state/settings_record.h"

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

TEST(ArchivesProgram, SettingsAndPointReturnReachTheSaveFile) {
  const std::string build = POKERONE_TEST_BUILD_DIR;
  const std::string dir = "/tmp/pokerone_archives_" + std::to_string(getpid());
  std::system(("rm -rf '" + dir + "'").c_str());
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  ASSERT_EQ(::symlink((build + u8"/データ").c_str(), (dir + u8"/データ").c_str()), 0);
  ::mkdir((dir + u8"/セーブデータ保存用").c_str(), 0755);
  ::mkdir((dir + u8"/リプレイ保存用").c_str(), 0755);
  FILE* f = std::fopen((dir + "/input.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(kScript, f);
  std::fclose(f);

  const std::string command = "cd '" + dir + "' && POKERONE_HEADLESS=1 POKERONE_INPUT=input.txt " +
                              "POKERONE_EXIT_AFTER=2000 '" + build + "/pokerone' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "Esc ends the program after saving";

  persistence_test::RestoreStartValues();
  SetNewGameValues();
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  LoadGameData();
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(g_SettingDrawSkip, 1);
  EXPECT_EQ(g_Coins, 85) << "the first day's 90 coins less the return's 5";
  EXPECT_EQ(g_Points, 0) << "a new game's records are worth nothing";
  std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace
