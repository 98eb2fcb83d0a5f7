// The per-frame helpers of every screen: menu input with its pointer, frame pacing with the
// frame-rate meter, the screenshot key, the aim between two points, and the daily refresh.
#pragma once

#include <climits>
#include <cmath>

#include "common/device_input.h"
#include "platform/kit.h"
#include "state/input_state.h"

// ---- Menu input ----
// Game keys 1, 2 and 4 read 1 only on the first frame of a press (g_MenuButtonLatch remembers
// the press); key 3 reads 1 while held and doubles the pointer's speed. The pointer moves 5
// pixels along one held direction, 3 along each of two, wraps inside the 480 x 480 square at
// the left of the screen, and g_CursorCell names its 48-pixel cell.
int ReadMenuInput();
// The same from given device readings.
void ApplyMenuInput(const DeviceInput& in);
// A key already down when a menu screen opens is no press until it is released. Screens that
// do not read the menu keys (a battle, a story scene) leave the latches as they were, so at
// the end of every frame that did not call ReadMenuInput all three latches are set: the next
// menu frame clears a latch whose key is up and ignores a key still held. PaceFrame calls it.
extern int g_MenuInputRead; // 1 from ReadMenuInput until the frame's PaceFrame
void HoldMenuLatchesOnScreensWithoutMenuInput();

// ---- Frame pacing ----
extern int g_FrameMs;         // milliseconds since the previous PaceFrame
extern int g_LastFrameStamp;
extern int g_MsAccumulator;
extern int g_PacedFrames;
extern int g_MsPer60Frames;   // milliseconds of the last 60 frames, at least 1
extern int g_FrameMeterStarted; // 0 until the first PaceFrame, which only takes the stamp
// Sleeps the rest of 15 ms since the previous call. The time stamp is taken before the sleep,
// so the sleep counts into the next frame's measure. Shows the frame rate when the setting
// asks for it. The first call measures nothing: it starts the measurement.
int PaceFrame();

// ---- Screenshots ----
constexpr int SCREENSHOT_PATH_SIZE = 24;
extern int g_ScreenshotLatch;
extern DateTime g_ScreenshotTime;
extern char g_ScreenshotPath[SCREENSHOT_PATH_SIZE];
// F1 saves the frame being built as "shot/YYYYMMDDhhmmss.bmp", once per press: the coin sound
// and a one-second pause when it is written; the refusal sound and a line on the standard error
// output (the path and the reason) when it cannot be.
int CheckScreenshotKey();
// The same with the state of F1 given.
void HandleScreenshotKey(int f1Down);
// "shot/" and the 14 digits of the date and time, then ".bmp".
void FormatScreenshotPath(const DateTime& time, char path[SCREENSHOT_PATH_SIZE]);

// ---- Aim ----
extern float g_AimDistance;
extern float g_AimAngle;
extern float g_AimCosine;
// Angle in [0, 2pi) of the direction from (x1, y1) to (x2, y2), 0 = right, growing clockwise
// on screen; equal points give 3pi/2. Leaves the distance (at least 1) in g_AimDistance.
float AimAt(int x1, int y1, int x2, int y2);

// Float to int, truncating toward zero; NaN gives 0 and values beyond the int range give its
// nearest end.
// Inline: every moving object calls it several times a frame.
inline int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return int(value);
}

// ---- Daily refresh ----
extern DateTime g_Today;
// Once a day at start-up: the first start ever sets 90 coins; a later day turns the unspent
// coins into twice as much candy (at most 9999), sets 60 coins and adds 10000 lifetime kills.
// A date equal to or before the stored one (a clock set back) changes nothing.
int ApplyDailyRefresh();
// The same for a given date.
void ApplyDailyRefreshOn(const DateTime& today);
