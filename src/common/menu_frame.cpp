/*
 * Draws the frame the menu screens share (background, panel, cells, cursor, help, pointer, glyph
 * numbers and words) through the kit's drawing calls. g_MenuFrameCounter, advanced by
 * StepMenuCursor, picks the cursor frame, and g_MenuQuitSaveHook lets CheckMenuQuit save before
 * exiting. Each translucent drawing is followed by SetBlendMode(0, 0), so later drawing is opaque.
 */
#include "common/menu_frame.h"

#include "common/screen_utils.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/input_state.h"
#include "state/settings_record.h"

int g_MenuFrameCounter = 0;
int (*g_MenuQuitSaveHook)() = nullptr;

namespace {

constexpr int kPanelWidth = 200;
constexpr int kPanelOpacity = 150;
constexpr int kPanelTextInset = 10;
constexpr int kMaxDecimalDigits = 10; // an int32 has at most ten

// The digit of weight 10^k of a value that is not negative.
int DigitOfWeight(int value, int k) {
  // Divides by ten k times, so a k past the value's digits yields 0; 345 with k 1 gives 34 % 10 =
  // 4.
  for (int i = 0; i < k; ++i) value /= 10;
  return value % 10;
}

} // namespace

int SheetCell(const int* sheet, int count, int index) {
  if (index < 0 || index >= count) return -1;
  return sheet[index];
}

void DrawPicture(int x1, int y1, int x2, int y2, int handle) {
  DrawImageStretched(x1, y1, x2, y2, handle, 1);
}

void DrawOnCell(int cell, int handle) {
  const int x = MenuCellLeft(cell);
  const int y = MenuCellTop(cell);
  DrawPicture(x, y, x + MENU_CELL_SIZE, y + MENU_CELL_SIZE, handle);
}

void DrawSmallWhite(int x, int y, const char* text) {
  DrawTextWithFont(x, y, text, g_ColorWhite, g_SmallFont, g_ColorBlack);
}

void DrawDefaultWhite(int x, int y, const char* text) {
  DrawTextDefaultFont(x, y, text, g_ColorWhite, g_ColorBlack);
}

void DrawMenuBackground() { DrawImageStretched(0, 0, 640, 480, g_MenuBackground, 0); }

void CheckMenuQuit(int saveFirst) {
  // Falls through only when ProcessMessage answers -1 or Esc reads 1; otherwise the frame goes on.
  if (ProcessMessage() != -1 && IsKeyDown(KEY_ESCAPE) != 1) return;
  if (saveFirst == 1 && g_MenuQuitSaveHook != nullptr) g_MenuQuitSaveHook();
  ExitProgram(1);
}

int MenuPanelColor() {
  const int color = g_SettingFrameColor;
  return color >= 0 && color < PANEL_IMAGE_COUNT ? color : 0;
}

void DrawMenuPanel(int panelX) {
  const int color = MenuPanelColor();
  // Both plates share opacity 150; the reset afterwards keeps later drawing opaque.
  SetBlendMode(1, kPanelOpacity);
  DrawImageStretched(panelX, 50, panelX + kPanelWidth, 100, g_PanelTitleImages[color], 1);
  DrawImageStretched(panelX, 130, panelX + kPanelWidth, 430, g_PanelBoardImages[color], 1);
  SetBlendMode(0, 0);
}

void DrawMenuCell(int cell, int iconHandle, int available) {
  const int x = MenuCellLeft(cell);
  const int y = MenuCellTop(cell);
  const int frame = available ? ICON_CELL_FRAME : ICON_LOCKED_CELL;
  DrawImageStretched(x, y, x + MENU_CELL_SIZE, y + MENU_CELL_SIZE, g_SystemIcons[frame], 1);
  DrawImageStretched(x, y, x + MENU_CELL_SIZE, y + MENU_CELL_SIZE, iconHandle, 1);
}

int MenuBackPressed() {
  if (g_Buttons[1] != 1) return 0;
  PlayMenuSound(SE_BACK);
  return 1;
}

int MenuCursorIcon(int frameCounter) {
  // Counter 41 gives 20 % 20 = 0, icon 45; counter 43 gives 21, icon 46.
  return ICON_CURSOR_FIRST + (frameCounter / 2) % ICON_CURSOR_FRAMES;
}

void DrawMenuCursor() {
  // Truncating division snaps the pointer to its cell's top-left corner: x 130 gives 48 * 2 = 96.
  const int x = MENU_CELL_SIZE * (g_CursorX / MENU_CELL_SIZE);
  const int y = MENU_CELL_SIZE * (g_CursorY / MENU_CELL_SIZE);
  DrawImageStretched(x, y, x + MENU_CELL_SIZE, y + MENU_CELL_SIZE,
                     g_SystemIcons[MenuCursorIcon(g_MenuFrameCounter)], 1);
}

void StepMenuCursor() {
  g_MenuFrameCounter += 1;
  DrawMenuCursor();
}

void DrawMenuHelp(const char* key1Text, const char* key4Text, const char* key2Text) {
  if (g_SettingHideHelp != 0) return;
  DrawDefaultWhite(20, 430, key1Text);
  DrawDefaultWhite(20, 450, key4Text);
  DrawDefaultWhite(270, 430, key2Text);
  DrawDefaultWhite(270, 450, MENU_HELP_CURSOR_SPEED);
}

void DrawPictureStage(int cx, int cy, int rx, int ry) {
  constexpr int kPlateOpacity = 170, kFloorOpacity = 90, kMark = 8;
  // The floor fills the lower quarter, from cy + ry / 2 to y1 - 1, one pixel inside the outline.
  const int x0 = cx - rx, y0 = cy - ry, x1 = cx + rx, y1 = cy + ry;
  SetBlendMode(1, kPlateOpacity);
  DrawRectangle(x0, y0, x1, y1, MakeColor(12, 18, 36), 1);
  SetBlendMode(1, kFloorOpacity);
  DrawRectangle(x0 + 1, cy + ry / 2, x1 - 1, y1 - 1, MakeColor(60, 90, 140), 1);
  SetBlendMode(0, 0);
  const int steel = MakeColor(110, 140, 190), light = MakeColor(190, 215, 250);
  DrawRectangle(x0, y0, x1, y1, steel, 0);
  // Each mark points inward: a corner on x0 steps +8 in x, one on x1 - 1 steps -8, and the same
  // for y.
  const int corners[4][2] = {{x0, y0}, {x1 - 1, y0}, {x0, y1 - 1}, {x1 - 1, y1 - 1}};
  for (const auto& c : corners) {
    const int dx = c[0] == x0 ? kMark : -kMark, dy = c[1] == y0 ? kMark : -kMark;
    DrawLineSegment(c[0], c[1], c[0] + dx, c[1], light);
    DrawLineSegment(c[0], c[1], c[0], c[1] + dy, light);
  }
}

void DrawPanelHeading(int panelX, const char* english, const char* japanese) {
  DrawSmallWhite(panelX + kPanelTextInset, 55, english);
  DrawDefaultWhite(panelX + kPanelTextInset, 70, japanese);
}

void DrawPanelLine(int panelX, int line, const char* text) {
  DrawSmallWhite(panelX + kPanelTextInset, 150 + 20 * line, text);
}

void DrawMenuPointer() {
  DrawImageRotated(g_CursorX + 12, g_CursorY + 12, 2.0, 0.0, g_SystemIcons[ICON_POINTER], 1, 0);
}

void RedrawMenuScreen(void (*drawScreen)()) {
  ClearDrawTarget();
  drawScreen();
}

void EndMenuFrame() {
  // The screenshot comes before PaceFrame, which may draw the frame-rate meter; the buffer is
  // cleared after presenting for the next frame.
  CheckScreenshotKey();
  PaceFrame();
  PresentBackBuffer();
  ClearDrawTarget();
}

void PlayMenuSound(int sound) {
  // Setting values 0 and 1 play the sound; 2 or more silence it.
  if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[sound], 1, 1);
}

void DrawDigitGlyph(int digit, int row, int x1, int y1, int x2, int y2) {
  if (digit < 0 || digit > 9 || row < 0 || row >= DIGIT_GLYPH_ROWS) return;
  DrawImageStretched(x1, y1, x2, y2, g_DigitGlyphs[10 * row + digit], 1);
}

int DigitGlyphCount(int value, int maxDigits) {
  int count = 1;
  long long weight = 10;
  // The weight is long long so reaching 10^10 cannot overflow; 1234 with maxDigits 3 stops at 3,
  // drawing 234.
  while (count < maxDigits && count < kMaxDecimalDigits && value > weight - 1) {
    count += 1;
    weight *= 10;
  }
  return count;
}

void DrawDigitNumber(int value, int maxDigits, int row, int unitsX, int y, int width,
                     int height, int pitch) {
  if (value < 0) return;
  const int count = DigitGlyphCount(value, maxDigits);
  for (int k = 0; k < count; ++k) {
    const int x = unitsX - pitch * k;
    DrawDigitGlyph(DigitOfWeight(value, k), row, x, y, x + width, y + height);
  }
}

void DrawPanelNumber(int value, int maxDigits, int unitsX, int y) {
  constexpr int kPanelDigitRow = 6;
  DrawDigitNumber(value, maxDigits, kPanelDigitRow, unitsX, y, 12, 16, 14);
}

void DrawDigitNumberPadded(int value, int digits, int row, int unitsX, int y, int width,
                           int height, int pitch) {
  if (value < 0) return;
  // With no count, value 7 and digits 3 draw 0, 0, 7, as DigitOfWeight yields 0 above the value.
  for (int k = 0; k < digits; ++k) {
    const int x = unitsX - pitch * k;
    DrawDigitGlyph(DigitOfWeight(value, k), row, x, y, x + width, y + height);
  }
}

void DrawLetterGlyph(int letter, int row, int x1, int y1, int x2, int y2) {
  if (letter < 0 || letter > 25 || row < 0 || row >= LETTER_GLYPH_ROWS) return;
  DrawImageStretched(x1, y1, x2, y2, g_LetterGlyphs[26 * row + letter], 1);
}

void DrawLetterWord(const char* word, int row, int x, int y, int width, int height, int pitch) {
  for (int k = 0; word[k] != '\0'; ++k) {
    const int left = x + pitch * k;
    // Only capitals map into 0..25; any other byte gives a value DrawLetterGlyph rejects, while
    // the position still advances.
    DrawLetterGlyph(word[k] - 'A', row, left, y, left + width, y + height);
  }
}
