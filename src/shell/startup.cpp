#include "shell/startup.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_loop.h"
#include "common/cp932_text.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "persistence/config_file.h"
#include "persistence/game_folder.h"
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

namespace {

constexpr int kMessageLeft = 40;
constexpr int kMessageWidth = 560;
constexpr int kMessageLineHeight = 26;
constexpr int kMessageMs = 60000; // the longest the message of a missing folder waits

// Draws a text that may be longer than a line (a path) over as many lines as it needs, each at
// most kMessageWidth pixels wide, broken after a slash where one fits. Returns the y below it.
int DrawWrappedLine(int y, const char* text, int color) {
  char line[256];
  while (*text != '\0') {
    int length = 0, afterSlash = 0;
    for (;;) {
      const bool pair = IsCp932LeadByte(static_cast<unsigned char>(text[length])) && text[length + 1] != '\0';
      const int step = pair ? 2 : 1;
      if (text[length] == '\0' || length + step >= int(sizeof line)) break;
      std::memcpy(line, text, size_t(length + step));
      line[length + step] = '\0';
      if (length > 0 && MeasureFormattedText("%s", line) > kMessageWidth) {
        if (afterSlash > 0) length = afterSlash;
        break;
      }
      length += step;
      if (text[length - 1] == '/') afterSlash = length; // never a second byte in CP932
    }
    std::memcpy(line, text, size_t(length));
    line[length] = '\0';
    DrawTextDefaultFont(kMessageLeft, y, line, color, 0);
    y += kMessageLineHeight;
    text += length;
  }
  return y;
}

bool AnyKeyOrButtonDown() {
  for (int code = 1; code < 256; ++code)
    if (IsKeyDown(code)) return true;
  return GetPadButtons(1) != 0;
}

// A message about the folder on screen: a heading, the folder it is about (absolute, wrapped),
// a hint of what to do and the last line. It stays until a key is pressed (a key held from the
// start must be let go first), the window is closed or a minute has passed. Returns whether
// the window was closed.
bool ShowFolderMessage(const char* heading, const char* label, const char* folderPath,
                       const char* const hint[], int hintLines, const char* lastLine) {
  char folder[512];
  if (GetKitAbsolutePath(folderPath, folder, sizeof folder) != 0)
    CopyTextBounded(folder, sizeof folder, folderPath);
  const int white = MakeColor(255, 255, 255);
  ClearDrawTarget();
  int y = 120;
  DrawTextDefaultFont(kMessageLeft, y, heading, MakeColor(255, 200, 80), 0);
  y += 2 * kMessageLineHeight;
  DrawTextDefaultFont(kMessageLeft, y, label, white, 0);
  y = DrawWrappedLine(y + kMessageLineHeight, folder, white) + kMessageLineHeight;
  for (int i = 0; i < hintLines; ++i) y = DrawWrappedLine(y, hint[i], white);
  DrawTextDefaultFont(kMessageLeft, y + kMessageLineHeight, lastLine, MakeColor(160, 160, 160), 0);
  const int start = GetMillisecondCount();
  bool released = false;
  while (GetMillisecondCount() - start < kMessageMs) {
    if (ProcessMessage() != 0) return true;
    const bool down = AnyKeyOrButtonDown();
    if (down && released) break;
    released = released || !down;
    PresentBackBuffer();
  }
  ClearDrawTarget();
  return false;
}

// A start that cannot go on shows why on screen; then the program ends with code 1. The caller
// has written the same on the standard error output.
[[noreturn]] void StopWithFolderMessage(const char* heading, const char* label,
                                        const char* folderPath, const char* const hint[],
                                        int hintLines) {
  ShowFolderMessage(heading, label, folderPath, hint, hintLines, "何かキーを押すと終了します");
  ShutdownKit();
  ExitProgram(1);
}

// Started outside the folder that holds the data folder, the game would show grey and black
// screens without a sound. It names the folder it looked in instead.
[[noreturn]] void StopForMissingDataFolder() {
  ReportKitFileFailure("cannot find the data folder", DATA_FOLDER);
  WriteKitMessage("the game reads its pictures, sounds and music from データ in the folder it is "
                  "started in: start it in the folder that holds データ (build/ after a build)");
  const char* const hint[] = {"ゲームは起動したフォルダの中の「データ」から",
                              "絵と音と音楽を読みます。「データ」のある",
                              "フォルダ（ビルドの後は build）で起動してください。"};
  StopWithFolderMessage("データフォルダが見つかりません", "探した場所：", DATA_FOLDER, hint, 3);
}

// Two games on one folder would both write its save, and the last to write would wipe out what
// the other did. A second game therefore ends before it reads or writes anything there. So does
// a game whose save (or another file) is a link into a folder another game holds.
[[noreturn]] void StopForFolderInUse() {
  // Through a link, the folder in use is the one the link leads into (named as the other game
  // knows it), not this game's own.
  const char* heldAt = GameFolderHeldAt();
  const char* heldThrough = GameFolderHeldThrough();
  const bool throughLink = heldThrough[0] != '\0';
  char folder[512];
  if (GetKitAbsolutePath("", folder, sizeof folder) != 0) CopyTextBounded(folder, sizeof folder, ".");
  char line[1200];
  if (throughLink)
    std::snprintf(line, sizeof line,
                  "another game is running with %s, where %s/%s leads: close that game first, or "
                  "start this one with a save of its own",
                  heldAt, folder, heldThrough);
  else
    std::snprintf(line, sizeof line,
                  "another game is running in %s (it holds %s): close that game first, or start "
                  "this one in another folder",
                  folder, FOLDER_LOCK_PATH);
  WriteKitMessage(line);
  const char* const hint[] = {"一つのフォルダで二つのゲームを同時に動かすと",
                              "セーブデータが失われるため、このゲームは",
                              "起動しません。先に起動したゲームを終了するか、",
                              "別のフォルダで起動してください。"};
  if (throughLink)
    StopWithFolderMessage("リンク先のフォルダで別のゲームが起動中です", "使用中のフォルダ：", heldAt,
                          hint, 4);
  StopWithFolderMessage("このフォルダでは別のゲームが起動中です", "使用中のフォルダ：", "", hint, 4);
}

// Without the folder's lock the game runs on, but nothing keeps a second game out and the
// leftovers of interrupted writes stay (they may be another game's writes in progress). The
// player learns it on screen, with the system's reason; the standard error output has had it.
void ShowFolderNotLocked() {
  char reason[160];
  std::snprintf(reason, sizeof reason, "理由：%s", GetKitFileFailure());
  const char* const hint[] = {reason, "同じフォルダで別のゲームを起動しないでください。",
                              "中断された書き込みの一時ファイルは消しません。"};
  if (ShowFolderMessage("このフォルダをロックできません", "セーブデータのフォルダ：",
                        FOLDER_LOCK_PATH, hint, 3, "何かキーを押すと続けます")) {
    ShutdownKit();
    ExitProgram(1); // the window closed, as on the title screen
  }
}

} // namespace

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
  if (GetKitFileState(DATA_FOLDER) == KIT_FILE_MISSING) StopForMissingDataFolder();
  const int lock = LockGameFolder();
  if (lock == FOLDER_LOCK_TAKEN) StopForFolderInUse();
  if (lock == FOLDER_LOCK_NONE) ShowFolderNotLocked();
  RemoveWriteLeftovers();
  LoadAssetTables();
  // SIGTERM or SIGINT during the loads ended them early: the game ends here, before it reads
  // the save or shows a screen.
  if (StopRequested() != 0) ExitProgram(1);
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
