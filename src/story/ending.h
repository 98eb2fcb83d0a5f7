// The ending (scene 30): the last pages of the final duel, a fade to white in which the music
// stops, the epilogue on the white screen, and the staff roll that scrolls up while the screen
// fades to black under the ending music. The page (g_WorkIndex) doubles as the clock:
//
//   1..15      dialogue, one page per press of game key 1
//   16..144    the fade to white, one page per frame; the music stops at page 17
//   145..165   the epilogue, one line per page, one page per press of game key 1
//   166..2699  the closing line (to page 239), the ending music (from page 166), the fade to
//              black and the roll: one page per frame, 3 more while key 1 is held on the
//              keyboard and 3 more while its pad button is held
//   2700       the scene is over; game key 4 jumps here from any page above 0
//
// The letterbox bars stay where the slide-in left them; the veils cover them.
#pragma once

#include "story/scene_text.h"

constexpr int ENDING_SCENE_ID = 30;
constexpr int ENDING_DIALOGUE_PAGES = 15;
constexpr int ENDING_FADE_FIRST_PAGE = 16;
constexpr int ENDING_MUSIC_STOP_PAGE = 17;
constexpr int ENDING_EPILOGUE_FIRST_PAGE = 145;
constexpr int ENDING_EPILOGUE_LINES = 21;
constexpr int ENDING_ROLL_FIRST_PAGE = 166;
constexpr int ENDING_CLOSING_LINE_END_PAGE = 240; // the closing line shows below this page
constexpr int ENDING_LAST_PAGE = 2700;
constexpr int ENDING_ROLL_LINES = 54;
constexpr int ENDING_ROLL_X = 60;
constexpr int ENDING_EPILOGUE_Y = 210;
constexpr int ENDING_HELD_KEY_STEP = 3; // extra pages per frame for each held advance input

// One epilogue line, drawn at (x, 210).
struct EndingEpilogueLine {
  int x;
  const char* text;
};

// One line of the roll, drawn at (60, baseY - page). A null text is the pilot's line, the
// pilot name followed by "　さん".
struct EndingRollLine {
  int baseY;
  const char* text;
};

// The texts, for the tests: 15 dialogue pages (two lines at most), 21 epilogue lines, the
// closing line and the 54 roll lines in the order they are drawn.
extern const ScenePage g_EndingDialoguePages[ENDING_DIALOGUE_PAGES];
extern const EndingEpilogueLine g_EndingEpilogue[ENDING_EPILOGUE_LINES];
extern const char* const g_EndingClosingLine;
extern const EndingRollLine g_EndingRoll[ENDING_ROLL_LINES];

// One frame of the ending, run by the scene player while g_SceneId is 30.
void UpdateScene30();
