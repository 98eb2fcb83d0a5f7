#include "shell/startup.h"

#include "garage/loadout.h"
#include "persistence/config_file.h"
#include "persistence/save_file.h"
#include "persistence/startup_config.h"
#include "platform/kit.h"
#include "shell/asset_tables.h"
#include "shell/base_menu.h"
#include "shell/campaign_state.h"
#include "shell/screen_utils.h"
#include "shell/title_screens.h"
#include "facilities/settings_record.h"

int WinMain() {
  SetRunInBackground(1);
  LoadConfig();
  SetWindowTitle("ぽけろね");
  SetHardwareDrawing(0);
  if (g_WindowedFlag == 1) ChangeWindowMode(1);
  if (InitializeKit() == -1) return -1;
  SetDrawTarget(-2);
  LoadAssetTables();
  SetNewGameValues();
  LoadGameData();
  ComputeCustomPoints();
  ApplyDailyRefresh();
  if (g_SettingTitleMode == 1)
    RunTitleScreen();
  else if (g_SettingTitleMode == 2)
    RunAltTitleScreen();
  RunBaseMenu();
  // The base menu ends the program itself; should it ever come back, save and leave.
  SaveGameData();
  ShutdownKit();
  return 0;
}
