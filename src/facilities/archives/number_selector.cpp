/*
 * Draws the three-digit selector row and turns one frame's pointer cell and keys into a stepped,
 * wrapped number. A caller passes the cell under the pointer, the key-1 press, Key4Held and its
 * frame counter to SteppedNumber, which takes the step from SelectorArrowStep and wraps it, then
 * shows the result with DrawNumberSelector.
 */
#include "facilities/archives/number_selector.h"

#include "common/menu_frame.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/startup_config.h"

namespace {

constexpr int kDigitRow = 6;
constexpr int kArrowBack = 69; // g_ShotSprites
constexpr int kArrowForward = 70;
constexpr int kRepeatFrames = 4;

} // namespace

void DrawNumberSelector(int rowCell, int number) {
  const int y = MenuCellTop(rowCell);
  // Only the last three digits show: 57 gives 0, 5, 7 and 1234 gives 2, 3, 4.
  const int digits[3] = {number / 100 % 10, number / 10 % 10, number % 10};
  for (int i = 0; i < 3; ++i)
    DrawDigitGlyph(digits[i], kDigitRow, 192 + 33 * i, y, 222 + 33 * i, y + 48);
  const int back = g_ShotSprites[kArrowBack];
  const int forward = g_ShotSprites[kArrowForward];
  DrawImageStretched(96, y, 120, y + 48, back, 1);
  DrawImageStretched(120, y, 144, y + 48, back, 1);
  DrawImageStretched(144, y, 192, y + 48, back, 1);
  DrawImageStretched(288, y, 336, y + 48, forward, 1);
  DrawImageStretched(336, y, 360, y + 48, forward, 1);
  DrawImageStretched(360, y, 384, y + 48, forward, 1);
}

int Key4Held() {
  if (IsKeyDown(g_KeyBindings[3]) == 1) return 1;
  return (GetPadButtons(1) & g_PadBindings[3]) != 0 ? 1 : 0;
}

int SelectorArrowStep(int rowCell, int cell) {
  switch (cell - rowCell) {
  case 2: return -10;
  case 3: return -1;
  case 6: return 1;
  case 7: return 10;
  default: return 0;
  }
}

int SteppedNumber(int number, int count, int rowCell, int cell, int key1, int key4Held,
                  int frameCounter) {
  const int step = SelectorArrowStep(rowCell, cell);
  // With key 4 held, frames 0, 4, 8 and so on make the step; the frames between do not.
  if (step != 0 && (key1 || (key4Held && frameCounter % kRepeatFrames == 0))) number += step;
  // A single add or subtract wraps the number while it starts in 0..count-1 and the step is no
  // larger than count: with count 100, 5 - 10 gives 95 and 95 + 10 gives 5.
  if (number < 0) number += count;
  if (number >= count) number -= count;
  return number;
}
