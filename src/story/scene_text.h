// The pages of the story scenes as data, and the one routine every scene runs on them.
//
// A page holds one to four lines, drawn white at x 20, y 340, 370, 400 and 430 inside the
// bottom letterbox bar. A speech page starts with the speaker line ("　" and the name) and
// holds the speech in 「」 over the lines after it; a narration page holds paragraphs whose
// first line starts with "　". No line is longer than 70 bytes.
#pragma once

constexpr int SCENE_PAGE_LINES = 4;
constexpr int SCENE_LINE_MAX_BYTES = 70;
constexpr int SCENE_TEXT_X = 20;
constexpr int SCENE_TEXT_FIRST_Y = 340;
constexpr int SCENE_TEXT_LINE_STEP = 30;
constexpr int STORY_SCENE_COUNT = 29; // scenes with pages; the ending has its own routine

struct ScenePage {
  const char* lines[SCENE_PAGE_LINES]; // unused lines are nullptr
};

struct SceneText {
  const ScenePage* pages;
  int count;
};

// The pages of scene 1..29; {nullptr, 0} for any other id.
SceneText SceneTextOf(int sceneId);

// One frame of a scene with these pages: draws the page in g_WorkIndex, slides the bars out on
// the exit page (count + 1) and ends the scene when they are gone, jumps to the exit page while
// game key 4 is held, and turns one page on each press of game key 1.
void RunScenePages(const SceneText& text);

// Draws the lines of one page.
void DrawScenePage(const ScenePage& page);

// The scene routines.
void UpdateScene01(); void UpdateScene02(); void UpdateScene03();
void UpdateScene04(); void UpdateScene05(); void UpdateScene06();
void UpdateScene07(); void UpdateScene08(); void UpdateScene09();
void UpdateScene10(); void UpdateScene11(); void UpdateScene12();
void UpdateScene13(); void UpdateScene14(); void UpdateScene15();
void UpdateScene16(); void UpdateScene17(); void UpdateScene18();
void UpdateScene19(); void UpdateScene20(); void UpdateScene21();
void UpdateScene22(); void UpdateScene23(); void UpdateScene24();
void UpdateScene25(); void UpdateScene26(); void UpdateScene27();
void UpdateScene28(); void UpdateScene29();

// Each episode's file holds the tables of its three scenes.
extern const SceneText g_Scene01Text, g_Scene02Text, g_Scene03Text;
extern const SceneText g_Scene04Text, g_Scene05Text, g_Scene06Text;
extern const SceneText g_Scene07Text, g_Scene08Text, g_Scene09Text;
extern const SceneText g_Scene10Text, g_Scene11Text, g_Scene12Text;
extern const SceneText g_Scene13Text, g_Scene14Text, g_Scene15Text;
extern const SceneText g_Scene16Text, g_Scene17Text, g_Scene18Text;
extern const SceneText g_Scene19Text, g_Scene20Text, g_Scene21Text;
extern const SceneText g_Scene22Text, g_Scene23Text, g_Scene24Text;
extern const SceneText g_Scene25Text, g_Scene26Text, g_Scene27Text;
extern const SceneText g_Scene28Text, g_Scene29Text;
