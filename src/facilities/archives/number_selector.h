// The number selector of the archives' rooms and the database: a row of cells with three digits
// of the current number in the middle and arrows either side (back ten, back one, forward one,
// forward ten). Key 1 makes a step; key 4 held repeats it every fourth frame.
#pragma once

// The help line of key 4 on the screens with a selector.
constexpr const char* SELECTOR_HELP_KEY4 = "４キー　１キー連打効果";

// The current number as three digits (leading zeros) and the arrows on the row whose first cell
// (column 0) is rowCell.
void DrawNumberSelector(int rowCell, int number);
// Game key 4 held on the keyboard or on pad 1 (the key-4 press latch is not used).
int Key4Held();
// The step of an arrow cell of the row (-10, -1, +1, +10), or 0 for any other cell.
int SelectorArrowStep(int rowCell, int cell);
// The number after one frame's step, wrapped into 0..count-1: the step of the cell under the
// pointer is made on a key-1 press, or with key 4 held when the frame counter is a multiple of 4.
int SteppedNumber(int number, int count, int rowCell, int cell, int key1, int key4Held,
                  int frameCounter);
