// The two title screens shown before the base menu: the normal title (the logo assembling over
// a stream of coloured stars, health captions in fixed frame windows, the title music once) and
// the alternate title (the short title in a column, three large stars and a burst of sparks,
// the title music looped). Both run on the 200 particles of TitleParticles, count their frames
// in g_BattleFrame and run at the pace of the presentation (no PaceFrame).
#pragma once

// Normal title. Returns 0 when a game key (keyboard or pad) is down after frame 120, or after
// frame 4441 without a key. Esc or a closed window ends the process (exit code 1, no save).
int RunTitleScreen();
// Alternate title. Returns 0 when a game key is down after frame 120; it has no time limit.
// Esc or a closed window ends the process (exit code 1, no save).
int RunAltTitleScreen();

// ---- The steps of the two loops ----
constexpr int TITLE_LAST_FRAME = 4441;      // the normal title leaves here without a key
constexpr int TITLE_FIRST_LEAVE_FRAME = 121; // a game key counts from this frame on

// Particle set-up of each screen (draws from RandomUpTo in particle order).
void SetUpTitleParticles();
void SetUpAltTitleParticles();
// One frame of each screen for the frame in g_BattleFrame: caption, every particle drawn and
// then moved, the closing text. No presentation, no background.
void DrawTitleFrame();
void DrawAltTitleFrame();
// The caption of the normal title on a frame, nullptr outside every window.
const char* TitleCaption(int frame);
// 1 when any of the four game keys is down on the keyboard or on pad 1.
int AnyGameKeyDown();
