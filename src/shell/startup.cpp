#include "shell/startup.h"

#include "platform/kit.h"
#include "shell/asset_tables.h"

int WinMain() {
  SetRunInBackground(1);
  SetWindowTitle("ぽけろね");
  SetHardwareDrawing(0);
  ChangeWindowMode(1);
  if (InitializeKit() == -1) return -1;
  SetDrawTarget(-2);
  LoadAssetTables();
  while (ProcessMessage() == 0 && IsKeyDown(KEY_ESCAPE) == 0) {
    DrawImageStretched(0, 0, 640, 480, g_MenuBackground, 0);
    PresentBackBuffer();
    ClearDrawTarget();
  }
  ShutdownKit();
  return 0;
}
