#include "story/scene_player.h"

#include "common/screen_utils.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/startup_config.h"
#include "state/work_registers.h"
#include "story/ending.h"
#include "story/scene_text.h"
#include "story/stage_background.h"

int g_SceneId = 0;

// Fallback for programs that link the scene player without the battle display (the battle
// display's strong definition replaces it): the current background picture stretched over the
// screen, or nothing when the index names no picture.
__attribute__((weak)) void DrawStageBackground() {
  if (g_BackgroundIndex < 0 || g_BackgroundIndex >= BACKGROUND_IMAGE_COUNT) return;
  DrawImageStretched(0, 0, 640, 480, g_BackgroundImages[g_BackgroundIndex], 0);
}

namespace {

// Scene n runs entry n; the ending (30) has a routine of its own.
constexpr SceneRoutine kSceneRoutines[SCENE_COUNT + 1] = {
    nullptr,
    UpdateScene01, UpdateScene02, UpdateScene03, UpdateScene04, UpdateScene05, UpdateScene06,
    UpdateScene07, UpdateScene08, UpdateScene09, UpdateScene10, UpdateScene11, UpdateScene12,
    UpdateScene13, UpdateScene14, UpdateScene15, UpdateScene16, UpdateScene17, UpdateScene18,
    UpdateScene19, UpdateScene20, UpdateScene21, UpdateScene22, UpdateScene23, UpdateScene24,
    UpdateScene25, UpdateScene26, UpdateScene27, UpdateScene28, UpdateScene29, UpdateScene30,
};

int GameKeyDown(int gameKey) {
  if (IsKeyDown(g_KeyBindings[gameKey]) == 1) return 1;
  return (GetPadButtons(1) & g_PadBindings[gameKey]) != 0 ? 1 : 0;
}

} // namespace

SceneRoutine SceneRoutineOf(int sceneId) {
  if (sceneId < 1 || sceneId > SCENE_COUNT) return nullptr;
  return kSceneRoutines[sceneId];
}

int SceneAdvanceKeyDown() { return GameKeyDown(0); }
int SceneSkipKeyDown() { return GameKeyDown(3); }

void StartStoryScene() {
  g_LetterboxTopWidth = 0;
  g_LetterboxBottomX = 640;
  g_SceneAdvancePressed = 0;
  g_SceneAdvanceHeld = 0;
  g_WorkIndex = 0;
  g_WorkValue = 0;
}

int StepStoryScene() {
  DrawStageBackground();
  g_WorkValue += 1;
  if (g_WorkValue == SCENE_SLIDE_FRAMES) g_WorkIndex = 1;
  DrawRectangle(0, 0, g_LetterboxTopWidth, SCENE_TOP_BAR_BOTTOM, g_ColorBlack, 1);
  DrawRectangle(g_LetterboxBottomX, SCENE_BOTTOM_BAR_TOP, 640, 480, g_ColorBlack, 1);
  if (g_WorkValue < SCENE_SLIDE_FRAMES) {
    g_LetterboxTopWidth += SCENE_BAR_STEP;
    g_LetterboxBottomX -= SCENE_BAR_STEP;
  }
  if (SceneRoutine routine = SceneRoutineOf(g_SceneId)) routine();
  if (g_SceneId >= SCENE_OVER) return 1;

  // The latch: 1 only in the first frame of a press, so a held key turns one page.
  g_SceneAdvancePressed = SceneAdvanceKeyDown();
  if (g_SceneAdvancePressed == 0) g_SceneAdvanceHeld = 0;
  if (g_SceneAdvancePressed == 1 && g_SceneAdvanceHeld == 1) g_SceneAdvancePressed = 0;
  if (g_SceneAdvancePressed == 1) g_SceneAdvanceHeld = 1;

  CheckScreenshotKey();
  PaceFrame();
  PresentBackBuffer();
  ClearDrawTarget();
  if (ProcessMessage() == -1 || IsKeyDown(KEY_ESCAPE) == 1) {
    ShutdownKit();
    ExitProgram(1);
  }
  return 0;
}

void PlayStoryScene() {
  // An id with no routine would never end its loop.
  if (SceneRoutineOf(g_SceneId) == nullptr) return;
  StartStoryScene();
  while (StepStoryScene() == 0) {
  }
}
