#include "shell/startup.h"

#include "garage/loadout.h"
#include "persistence/config_file.h"
#include "persistence/save_file.h"
#include "persistence/startup_config.h"
#include "platform/kit.h"
#include "shell/asset_tables.h"
#include "shell/campaign_state.h"
#include "shell/screen_utils.h"
#include "shell/title_screens.h"
#include "facilities/settings_record.h"

namespace {

// Stands in for the base map until it lands: the menu background until Esc or window close,
// after which the game is saved as the base map does.
void RunFirstScreen() {
  while (ProcessMessage() == 0 && IsKeyDown(KEY_ESCAPE) == 0) {
    DrawImageStretched(0, 0, 640, 480, g_MenuBackground, 0);
    CheckScreenshotKey();
    PaceFrame();
    PresentBackBuffer();
    ClearDrawTarget();
  }
}

} // namespace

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
  RunFirstScreen();
  SaveGameData();
  ShutdownKit();
  return 0;
}
