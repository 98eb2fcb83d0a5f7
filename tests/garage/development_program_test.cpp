// The whole program in a child process, driven by the kit's input script: from the title onto
// the base map, into the development department through its cell, a weapon bought, a second
// refused for want of capital, back to the base map, whose Esc writes the save file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "persistence/save_file.h"
#include "shell/base_menu.h"
#include "shell/title_screens.h"
#include "state/campaign_state.h"
#include "state/settings_record.h"
#include "support/game_folder.h"

namespace {

using test_support::BuildDir;

std::string GameDir() { return BuildDir() + "/development_program_game"; }

void ReportAtExit() {
  std::fprintf(stderr, "memory capital %d owned %d %d\n", g_Capital, g_WeaponOwned[26],
               g_WeaponOwned[28]);
  // A missing or unread file would leave these as they are.
  g_Capital = -1;
  g_WeaponOwned[26] = g_WeaponOwned[28] = -1;
  LoadGameData();
  std::fprintf(stderr, "file capital %d owned %d %d\n", g_Capital, g_WeaponOwned[26],
               g_WeaponOwned[28]);
}

[[noreturn]] void RunGameFromTitle() {
  test_support::StartGameInFreshFolder(GameDir());
  g_Capital = 150000; // one always-available weapon, not two
  g_SettingTitleMode = 1;
  std::atexit(ReportAtExit);
  RunTitleScreen();
  RunBaseMenu();
}

TEST(DevelopmentProgram, AWeaponBoughtFromTheBaseMapIsOwnedPaidForAndSaved) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The title leaves on frame 131; the pointer (216, 216) goes 50 pixels left onto cell 43, the
  // department, entered by key 1. There the pointer lies on cell 43 of the arms shop, good 26
  // (weapon type 27, 100,000): key 1 buys it. 100 pixels right, on good 28 (100,000 as well),
  // key 1 is refused with 50,000 left. Key 2 goes back to the base map; Esc saves and ends.
  const std::string path = BuildDir() + "/development_program_input";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("frame 131 key 0x02\n"
             "frames 140-149 key 0xCB\n"
             "frame 155 key 0x02\n"
             "frame 165 key 0x02\n"
             "frames 170-189 key 0xCD\n"
             "frame 195 key 0x02\n"
             "frame 200 key 0x03\n"
             "frame 210 key 0x01\n",
             f);
  std::fclose(f);
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "400", 1);
  EXPECT_EXIT(RunGameFromTitle(), ::testing::ExitedWithCode(1),
              "memory capital 50000 owned 1 0\n"
              "file capital 50000 owned 1 0");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
  std::system(("rm -rf '" + GameDir() + "'").c_str());
}

} // namespace
