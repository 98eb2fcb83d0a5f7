#include "shell/startup.h"

#include "battle/battle_loop.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "persistence/config_file.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "shell/base_menu.h"
#include "shell/result_screen.h"
#include "shell/title_screens.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/settings_record.h"
#include "state/startup_config.h"

void InstallStartupHooks() {
  g_ResultScreenHook = RunResultScreen;
  g_MenuQuitSaveHook = SaveGameData;
}

int WinMain() {
  InstallStartupHooks();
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
