// The database screen: the 201 fixed entries one at a time, stepped through with the number
// selector below the picture (one or ten at a time, wrapping from 200 to 0). Entries whose kill
// counter is still 0 are skipped, so the screen shows only kinds already met and entry 0, the
// player's machine with the campaign totals. It changes no saved state.
#pragma once

constexpr int DATABASE_ROW_CELL = 70; // first cell of the selector row
constexpr int DATABASE_FIGURE_COUNT = 10;

// The figures of the frame: filled by the entry drawn and drawn after it; -1 is absent (neither
// label nor digits drawn).
enum DatabaseFigure {
  DATABASE_FIGURE_KILLS,
  DATABASE_FIGURE_DURABILITY,
  DATABASE_FIGURE_SCORE,
  DATABASE_FIGURE_EXP,
  DATABASE_FIGURE_WIDTH,
  DATABASE_FIGURE_HEIGHT,
  DATABASE_FIGURE_ATTACK1, // attacks 1..4 follow
};
extern int g_DatabaseFigures[DATABASE_FIGURE_COUNT];

// Entry 0 always; entry 1..200 once its kill counter element is 1 or more.
int DatabaseEntrySeen(int position);
// The search for a seen entry from a position 0..200: forward it moves up (past 200 to 0),
// backward down (ending at 0 at the latest).
int SearchSeenEntry(int position, int forward);
// One frame's navigation of g_CurrentSlot with the pointer on `cell`: the selector's step, the
// wrap, then the search, forward when the cell lies right of the digits (above 74).
void StepDatabaseEntry(int cell, int key1, int key4Held, int frameCounter);

// The pictures of an entry within its drawing state, when the entry is seen.
void DrawDatabasePictures(int position);
// The panel of an entry: the number title, the column labels, the entry's texts (an entry whose
// counter is 0 draws nothing of its own) and its figures, which it fills first.
void DrawDatabasePanel(int position);

// Opened from the archives on entry 0; returns 0 when key 2 leaves. Quit saves.
int RunDatabaseMenu();
// One frame; 1 when key 2 left the screen.
int RunDatabaseFrame();
