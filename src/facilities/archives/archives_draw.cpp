/*
 * Drawing helpers the archives screens share: one stretches a picture over a whole menu cell, and
 * the other two draw white text, with black as the last colour, in the small or the default font.
 */
#include "facilities/archives/archives_draw.h"

#include "common/menu_frame.h"
#include "platform/kit.h"
#include "state/asset_tables.h"

void DrawOverCell(int cell, int handle) {
  // The picture's rectangle runs from the cell's top-left corner across MENU_CELL_SIZE in each
  // direction, so it covers the cell exactly.
  const int x = MenuCellLeft(cell);
  const int y = MenuCellTop(cell);
  DrawImageStretched(x, y, x + MENU_CELL_SIZE, y + MENU_CELL_SIZE, handle, 1);
}

void DrawSmallWhiteText(int x, int y, const char* text) {
  DrawTextWithFont(x, y, text, g_ColorWhite, g_SmallFont, g_ColorBlack);
}

void DrawDefaultWhiteText(int x, int y, const char* text) {
  DrawTextDefaultFont(x, y, text, g_ColorWhite, g_ColorBlack);
}
