// ScenePlayerState and the scene player: a story scene runs in a frame loop of its own over the
// frozen stage picture, between two black letterbox bars that slide in, while its scene routine
// draws and turns the pages; the loop returns when the routine sets g_SceneId to 100.
//
// The page is kept in g_WorkIndex (0 while the bars slide in, then 1 onwards) and the frames
// since the start in g_WorkValue (1 on the first frame). The bars and the advance key's latch
// live in entries 0 and 1 of the title particles, which are idle while a scene plays.
#pragma once

#include "state/title_particles.h"

constexpr int SCENE_COUNT = 30;
constexpr int SCENE_OVER = 100;             // g_SceneId at or above this ends the player
constexpr int SCENE_SLIDE_FRAMES = 48;      // the first page shows on this frame
constexpr int SCENE_BAR_STEP = 20;          // pixels the bars move per frame, in and out
constexpr int SCENE_TOP_BAR_BOTTOM = 100;   // the top bar spans y 0..100
constexpr int SCENE_BOTTOM_BAR_TOP = 320;   // the bottom bar spans y 320..480
constexpr int SCENE_BARS_GONE_WIDTH = -100; // below this top width the slide-out is over

extern int g_SceneId; // 1..30 before the call; 100 once the scene is over; 0 at battle start

// Top bar: the black box (0, 0)-(g_LetterboxTopWidth, 100).
inline int& g_LetterboxTopWidth = g_ParticleX[0];
// Bottom bar: the black box (g_LetterboxBottomX, 320)-(640, 480).
inline int& g_LetterboxBottomX = g_ParticleX[1];
// 1: the advance key went down in the frame just ended; the scene routine that turns a page
// on it clears it.
inline int& g_SceneAdvancePressed = g_ParticleImage[0];
// 1: the advance key is still down since the frame in which it went down.
inline int& g_SceneAdvanceHeld = g_ParticleImage[1];

// Plays scene g_SceneId and returns when it is over. Esc or the closing of the window ends the
// program with code 1. An id without a scene routine returns at once.
void PlayStoryScene();

// The player in single frames, for callers that step it themselves: StartStoryScene sets the
// start values; StepStoryScene runs one frame and returns 1 in the frame in which the scene
// ended (that frame is neither presented nor cleared), else 0.
void StartStoryScene();
int StepStoryScene();

// The routine of scene id, or nullptr when the id has none.
using SceneRoutine = void (*)();
SceneRoutine SceneRoutineOf(int sceneId);

// Game key 1 (keyboard or pad 1) and game key 4 as the scene player reads them.
int SceneAdvanceKeyDown();
int SceneSkipKeyDown();
