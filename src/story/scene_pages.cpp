/*
 * Maps story scene ids 1..29 to their page tables and runs one frame of a page-based scene.
 * RunScenePages draws the page in g_WorkIndex through DrawScenePage, slides the letterbox bars out
 * on the exit page, and sets g_SceneId to the over value once the top bar is gone; each scene
 * routine calls it once per frame from the scene player, which sets the advance flag it consumes.
 */
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/work_registers.h"
#include "story/scene_player.h"
#include "story/scene_text.h"

namespace {

// Entry 0 is null so that a scene id indexes the table directly.
constexpr const SceneText* kSceneTexts[STORY_SCENE_COUNT + 1] = {
    nullptr,
    &g_Scene01Text, &g_Scene02Text, &g_Scene03Text, &g_Scene04Text, &g_Scene05Text,
    &g_Scene06Text, &g_Scene07Text, &g_Scene08Text, &g_Scene09Text, &g_Scene10Text,
    &g_Scene11Text, &g_Scene12Text, &g_Scene13Text, &g_Scene14Text, &g_Scene15Text,
    &g_Scene16Text, &g_Scene17Text, &g_Scene18Text, &g_Scene19Text, &g_Scene20Text,
    &g_Scene21Text, &g_Scene22Text, &g_Scene23Text, &g_Scene24Text, &g_Scene25Text,
    &g_Scene26Text, &g_Scene27Text, &g_Scene28Text, &g_Scene29Text,
};

} // namespace

SceneText SceneTextOf(int sceneId) {
  // Ids outside 1..29 give no pages instead of reading past the table.
  if (sceneId < 1 || sceneId > STORY_SCENE_COUNT) return SceneText{nullptr, 0};
  const SceneText* text = kSceneTexts[sceneId];
  return text != nullptr ? *text : SceneText{nullptr, 0};
}

void DrawScenePage(const ScenePage& page) {
  for (int i = 0; i < SCENE_PAGE_LINES; ++i) {
    if (page.lines[i] == nullptr) continue;
    DrawTextDefaultFont(SCENE_TEXT_X, SCENE_TEXT_FIRST_Y + SCENE_TEXT_LINE_STEP * i,
                        page.lines[i], g_ColorWhite, 0);
  }
}

void RunScenePages(const SceneText& text) {
  // With four pages, page 5 is the exit page: it shows no text, only the bars sliding out.
  const int exitPage = text.count + 1;
  if (g_WorkIndex >= 1 && g_WorkIndex <= text.count) DrawScenePage(text.pages[g_WorkIndex - 1]);
  if (g_WorkIndex == exitPage) {
    // From the width of 940 that the slide-in leaves, the top bar drops to -120 on the 53rd exit
    // frame, and the scene ends there.
    g_LetterboxTopWidth -= SCENE_BAR_STEP;
    g_LetterboxBottomX += SCENE_BAR_STEP;
    if (g_LetterboxTopWidth < SCENE_BARS_GONE_WIDTH) g_SceneId = SCENE_OVER;
  }
  // The skip key counts while held; the advance flag only on the first frame of a press.
  if (g_WorkIndex > 0 && SceneSkipKeyDown() == 1) g_WorkIndex = exitPage;
  // The exit page is excluded, so a press can never move past it; a skip in the same frame has
  // already set the exit page.
  if (g_SceneAdvancePressed == 1 && g_WorkIndex > 0 && g_WorkIndex < exitPage) {
    g_WorkIndex += 1;
    g_SceneAdvancePressed = 0;
  }
}
