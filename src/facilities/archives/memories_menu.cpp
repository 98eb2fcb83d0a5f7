/*
 * Runs the memories screen: a board of scene cells that replay story scenes. Each MEMORY_SCENES
 * row gives a scene its cell, its stage, the story progress it needs, its panel line, and the
 * battle frame and background scroll values to load. Row 0 is empty, so scene numbers index the
 * table directly. Each frame draws every cell, open or locked, shows the panel of an offered scene
 * under the pointer, and on key 1 loads that scene with PrepareMemoryScene, plays it through
 * PlayStoryScene, and repaints the board through DrawMemoriesScreen.
 */
#include "facilities/archives/memories_menu.h"

#include <cstdio>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "facilities/archives/archives_draw.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/replay_state.h"
#include "state/work_registers.h"
#include "story/scene_player.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
constexpr int kBookIconMemories = 23;
// A battle frame of kKeep tells PrepareMemoryScene to leave g_BattleFrame as it is.
constexpr int kKeep = -1;

} // namespace

// Scene 18's second offset is 339 where its neighbour has 1280 - 881 = 399; kept as it is.
const MemoryScene MEMORY_SCENES[MEMORY_SCENE_COUNT + 1] = {
    {},
    {11, 0, 1, "１話開始時の", kKeep, 0, 1280, 0},
    {12, 0, 2, "１話ボス前の", kKeep, 1079, -201, 480},
    {13, 0, 3, "１話終了時の", kKeep, -929, 351, 480},
    {21, 1, 1, "２話開始時の", 0, 0, 1280, 0},
    {22, 1, 2, "２話ボス前の", 6201, -402, 878, 200},
    {23, 1, 3, "２話終了時の", 9048, -402, 878, 200},
    {31, 2, 1, "３話開始時の", 0, 0, 1280, 0},
    {32, 2, 2, "３話ボス前の", 6201, -1017, 263, -702},
    {33, 2, 3, "３話終了時の", 9306, 1033, -247, -702},
    {41, 3, 1, "４話開始時の", kKeep, 0, 1280, 0},
    {42, 3, 2, "４話ボス前の", kKeep, 1079, -201, 550},
    {43, 3, 3, "４話終了時の", kKeep, -392, 888, 550},
    {51, 4, 1, "５話開始時の", kKeep, 0, 1280, 0},
    {52, 4, 2, "５話ボス前の", kKeep, 550, -730, 300},
    {53, 4, 3, "５話終了時の", kKeep, 550, -730, 0},
    {15, 5, 1, "６話開始時の", kKeep, 0, 1280, 0},
    {16, 5, 2, "６話ボス前の", kKeep, -881, 399, 0},
    {17, 5, 3, "６話終了時の", kKeep, -881, 339, 0},
    {25, 6, 1, "７話開始時の", kKeep, 0, 1280, 0},
    {26, 6, 2, "７話ボス前の", kKeep, -1081, 199, -710},
    {27, 6, 3, "７話終了時の", kKeep, -1081, 199, -710},
    {35, 7, 1, "８話開始時の", kKeep, 0, 1280, 0},
    {36, 7, 2, "８話ボス前の", kKeep, 275, -1005, 0},
    {37, 7, 3, "８話終了時の", kKeep, 275, -1005, 0},
    {45, 8, 1, "９話開始時の", kKeep, 0, 1280, 0},
    {46, 8, 2, "９話ボス前の", kKeep, 1079, -201, 600},
    {47, 8, 3, "９話終了時の", kKeep, 1079, -201, 600},
    {55, 9, 1, "最終話開始時の", 0, 0, 1280, 0},
    {56, 9, 2, "最終話ボス前の", 901, -1160, 120, 60},
    {57, 9, 3, "最終話終了時の", 3001, 1080, -200, -620},
};

namespace {

// Uses the shared g_WorkValue as its loop counter, so it overwrites that value. Scenes not yet
// offered get the locked picture stretched over their cell.
void DrawSceneCells() {
  for (g_WorkValue = 1; g_WorkValue <= MEMORY_SCENE_COUNT; ++g_WorkValue) {
    const int cell = MEMORY_SCENES[g_WorkValue].cell;
    if (MemorySceneOffered(g_WorkValue))
      DrawMenuCell(cell, g_BookIcons[kBookIconMemories], 1);
    else
      DrawOverCell(cell, g_SystemIcons[ICON_LOCKED_CELL]);
  }
}

void DrawScenePanel(int scene) {
  char english[16];
  char japanese[24];
  // %02d pads the number to two digits, so scene 5 reads "Scene 05".
  std::snprintf(english, sizeof english, "Scene %02d", scene);
  std::snprintf(japanese, sizeof japanese, "シーン %02d", scene);
  DrawSmallWhiteText(kTextX, 55, english);
  DrawDefaultWhiteText(kTextX, 70, japanese);
  DrawSmallWhiteText(kTextX, 150, MEMORY_SCENES[scene].line);
  DrawSmallWhiteText(kTextX, 170, "デモを見ます");
}

} // namespace

// Returns 0 when no scene sits on the cell; callers test for 0 before asking whether the scene is
// offered.
int MemorySceneAtCell(int cell) {
  for (int n = 1; n <= MEMORY_SCENE_COUNT; ++n)
    if (MEMORY_SCENES[n].cell == cell) return n;
  return 0;
}

// A scene is offered once its stage's story progress reaches the scene's progress value. For
// example, scene 2 (stage 0, progress 2) needs g_StoryProgress[0] >= 2.
int MemorySceneOffered(int scene) {
  const MemoryScene& m = MEMORY_SCENES[scene];
  return g_StoryProgress[m.stageId] >= m.progress;
}

// Loads the scene's stage and scroll values into the globals. The battle frame is written only
// when it is not kKeep, so scenes 1..3 keep whatever g_BattleFrame already held.
void PrepareMemoryScene(int scene) {
  const MemoryScene& m = MEMORY_SCENES[scene];
  g_SceneId = scene;
  g_StageId = m.stageId;
  if (m.battleFrame != kKeep) g_BattleFrame = m.battleFrame;
  g_BgScrollX1 = m.scrollX1;
  g_BgScrollX2 = m.scrollX2;
  g_BgScrollY = m.scrollY;
}

namespace {

// The memories as a frame shows them, without the pointer.
void DrawMemoriesScreen() {
  DrawMenuBackground();
  DrawMenuPanel(kPanelX);
  DrawSceneCells();
  DrawMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_ARCHIVES);
  const int scene = MemorySceneAtCell(g_CursorCell);
  if (scene != 0 && MemorySceneOffered(scene)) DrawScenePanel(scene);
}

} // namespace

// Follows the same frame order as the archives hub; on key 2 it returns before the cursor moves or
// EndMenuFrame runs.
int RunMemoriesFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  DrawMenuPanel(kPanelX);
  DrawSceneCells();
  ReadMenuInput();
  if (MenuBackPressed()) return 1;
  StepMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_ARCHIVES);
  const int scene = MemorySceneAtCell(g_CursorCell);
  // Locked cells show no panel and ignore key 1.
  if (scene != 0 && MemorySceneOffered(scene)) {
    DrawScenePanel(scene);
    if (g_Buttons[0] == 1) {
      PlayMenuSound(SE_ENTER);
      PrepareMemoryScene(scene);
      // The scene plays inside this frame. The redraw after it restores the board before the
      // pointer is drawn and the frame ends.
      PlayStoryScene();
      RedrawMenuScreen(DrawMemoriesScreen);
    }
  }
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

void RunMemoriesMenu() {
  // Recording is turned off before any scene can play, and this function never turns it back on.
  g_ReplayRecording = 0;
  while (RunMemoriesFrame() == 0) {
  }
}
