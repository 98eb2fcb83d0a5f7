// The whole program for a child process of a test: start-up as the game runs it, in a fresh
// folder beside the default data, then the title and the base map until the kit's frame limit,
// Esc or a crash ends the process. Used inside EXPECT_EXIT with the kit's input script.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/screen_utils.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "shell/base_menu.h"
#include "shell/title_screens.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/settings_record.h"

namespace test_support {

// The build folder (the data folder lives there).
inline std::string GameBuildDir() {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  return dir != nullptr ? dir : "/tmp";
}

// Runs the program in `dir` (emptied first); `atExit` reports the state when it ends.
[[noreturn]] inline void RunGameFromTitle(const std::string& dir, void (*atExit)()) {
  std::system(("rm -rf '" + dir + "'").c_str());
  if (::mkdir(dir.c_str(), 0755) != 0 || ::chdir(dir.c_str()) != 0) std::exit(6);
  if (::symlink((GameBuildDir() + u8"/データ").c_str(), u8"データ") != 0) std::exit(6);
  ::mkdir(u8"セーブデータ保存用", 0755);
  ::mkdir(u8"リプレイ保存用", 0755);
  if (InitializeKit() != 0) std::exit(3);
  LoadAssetTables();
  SetNewGameValues();
  LoadGameData();
  ComputeCustomPoints();
  ApplyDailyRefresh();
  g_SettingTitleMode = 1;
  std::atexit(atExit);
  RunTitleScreen();
  RunBaseMenu();
}

} // namespace test_support
