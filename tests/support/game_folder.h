// Start-up as the game runs it, for tests that run the whole program in a child process: a
// fresh folder under the build directory with the default data linked in and the save and
// replay folders made, the kit started there, the assets loaded and the save file (or a new
// game) read.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/screen_utils.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/loadout.h"

namespace test_support {

inline std::string BuildDir() {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  return dir != nullptr ? dir : "/tmp";
}

// Exits with 6 when the folder cannot be made, 3 when the kit does not start.
inline void StartGameInFreshFolder(const std::string& dir) {
  std::system(("rm -rf '" + dir + "'").c_str());
  if (::mkdir(dir.c_str(), 0755) != 0 || ::chdir(dir.c_str()) != 0) std::exit(6);
  if (::symlink((BuildDir() + u8"/データ").c_str(), u8"データ") != 0) std::exit(6);
  ::mkdir(u8"セーブデータ保存用", 0755);
  ::mkdir(u8"リプレイ保存用", 0755);
  if (InitializeKit() != 0) std::exit(3);
  LoadAssetTables();
  SetNewGameValues();
  LoadGameData();
  ComputeCustomPoints();
  ApplyDailyRefresh();
}

} // namespace test_support
