/*
 * Small drawing and cell helpers shared by the equipment screens: text in a colour or from a
 * format, the 8-column grid's cell arithmetic and its inverse, level clamping for digits, and the
 * frame end.
 */
#include "garage/equipment/equip_draw.h"

#include <cstdio>

#include "common/menu_frame.h"
#include "platform/kit.h"
#include "state/asset_tables.h"

void DrawDefaultColored(int x, int y, const char* text, int color) {
  DrawTextDefaultFont(x, y, text, color, g_ColorBlack);
}

void DrawSmallFormattedInt(int x, int y, const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  DrawSmallWhite(x, y, text);
}

void DrawDefaultDigit(int x, int y, int digit, int color) {
  char text[4];
  std::snprintf(text, sizeof text, "%d", digit % 10);
  DrawDefaultColored(x, y, text, color);
}

int GridCell(int index) { return 11 + 10 * (index / 8) + index % 8; }

int GridIndexAtCell(int cell, int count) {
  // Columns 0 and 9 lie outside the grid. Cell 23 gives 8 x 1 + 2 = 10, and an index outside
  // 0..count-1 answers -1.
  if (cell % 10 < 1 || cell % 10 > 8) return -1;
  const int index = 8 * (cell / 10 - 1) + cell % 10 - 1;
  return index >= 0 && index < count ? index : -1;
}

int LevelForDrawing(int level) {
  if (level < 0) return 0;
  if (level > 99) return 99;
  return level;
}

void EndEquipFrame() {
  EndMenuFrame();
  CheckMenuQuit(0);
}
