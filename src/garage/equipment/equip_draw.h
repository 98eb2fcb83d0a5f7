// Drawing pieces the equipment department's screens share: pictures chosen by an index that may
// come from a file (skipped when the index lies outside the sheet), texts in white or a colour,
// level digits, and the end of a frame with the quit test after presenting.
#pragma once

#include "common/menu_frame.h" // SheetCell, DrawPicture, DrawOnCell, DrawSmallWhite

void DrawDefaultColored(int x, int y, const char* text, int color);
// One integer printed with a printf format in the small font, white.
void DrawSmallFormattedInt(int x, int y, const char* format, int value);
// The digit d alone ("%d") in the default font and a colour.
void DrawDefaultDigit(int x, int y, int digit, int color);

// The 8-column grids of the weapon and part screens: entry i (0-based) on menu cell
// 11 + 10 x (i / 8) + i % 8, its rectangle from (48 + 48 x (i % 8), 48 + 48 x (i / 8)).
int GridCell(int index);
// The entry on a cell of a grid of `count` entries, or -1.
int GridIndexAtCell(int cell, int count);

// A level clamped to 0..99 for drawing its digits.
int LevelForDrawing(int level);

// The end of an equipment screen's frame: screenshot key, pacing, presentation, a cleared back
// buffer; then a closed window or Esc ends the program without saving.
void EndEquipFrame();
