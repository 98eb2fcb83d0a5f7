// The whole program in a child process, driven by the kit's input script: from the title onto
// the base map, into the equipment department, a weapon fitted, the department left and entered
// again, whose save point writes the new loadout into the save file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "persistence/save_file.h"
#include "state/loadout_state.h"
#include "support/game_from_title.h"

namespace {

std::string GameDir() { return test_support::GameBuildDir() + "/equipment_program_game"; }

void ReportAtExit() {
  std::fprintf(stderr, "memory weapons %d %d %d cost %d\n", g_SlotWeaponType[0],
               g_SlotWeaponType[1], g_SlotWeaponType[2], g_SlotCost[0]);
  // A missing or unread file would leave these as they are.
  for (int& type : g_SlotWeaponType) type = 0;
  g_SlotCost[0] = 0;
  LoadGameData();
  std::fprintf(stderr, "file weapons %d %d %d cost %d\n", g_SlotWeaponType[0],
               g_SlotWeaponType[1], g_SlotWeaponType[2], g_SlotCost[0]);
}

TEST(EquipmentProgram, AWeaponFittedInTheDepartmentReachesTheSaveFileAtTheNextSavePoint) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The title leaves on frame 131; the pointer (216, 216) goes 160 pixels left onto cell 41,
  // the department. There it goes to cell 35 (weapon slot 1), key 1; on cell 17 (type 7, owned
  // in a new game) key 1 fits it; key 2 twice leaves both screens; back on cell 41 key 1 saves
  // and enters again; Esc ends the program there without saving.
  const std::string path = test_support::GameBuildDir() + "/equipment_program_input";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("frame 131 key 0x02\n"
             "frames 140-171 key 0xCB\n"
             "frame 180 key 0x02\n"
             "frames 190-230 key 0xCD\n"
             "frames 233-241 key 0xC8\n"
             "frame 244 key 0x02\n"
             "frames 248-266 key 0xCD\n"
             "frames 269-287 key 0xC8\n"
             "frame 290 key 0x02\n"
             "frame 294 key 0x03\n"
             "frame 298 key 0x03\n"
             "frames 302-357 key 0xCB\n"
             "frames 360-387 key 0xD0\n"
             "frame 390 key 0x02\n"
             "frame 399 key 0x01\n",
             f);
  std::fclose(f);
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "600", 1);
  EXPECT_EXIT(test_support::RunGameFromTitle(GameDir(), ReportAtExit), ::testing::ExitedWithCode(1),
              "memory weapons 7 3 5 cost 10000\n"
              "file weapons 7 3 5 cost 10000");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
  std::system(("rm -rf '" + GameDir() + "'").c_str());
}

} // namespace
