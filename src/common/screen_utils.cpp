#include "common/screen_utils.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "common/menu_frame.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/settings_record.h"

int g_FrameMs = 0;
int g_LastFrameStamp = 0;
int g_MsAccumulator = 0;
int g_PacedFrames = 0;
int g_MsPer60Frames = 1000; // the meter shows 60.0 until 60 frames were measured
int g_FrameMeterStarted = 0;

int g_MenuInputRead = 0;

int g_ScreenshotLatch = 0;
DateTime g_ScreenshotTime = {};
char g_ScreenshotPath[SCREENSHOT_PATH_SIZE] = "";

float g_AimDistance = 0.0f;
float g_AimAngle = 0.0f;
float g_AimCosine = 0.0f;

DateTime g_Today = {};

namespace {

constexpr int kFrameTargetMs = 15;
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;

// Keys 1, 2 and 4 of the menus read 1 only on the first frame of a press.
void FilterFirstPress(int* key, int* latch) {
  if (*key == 0) *latch = 0;
  else if (*latch == 1) *key = 0;
  if (*key == 1) *latch = 1;
}

// A pointer coordinate that left 1..479 comes back at the other side.
int WrapPointer(int v) {
  if (v >= 480) return 1;
  if (v <= 0) return 479;
  return v;
}

// Appends the low `count` decimal digits of value at *out.
char* AppendDigits(char* out, int value, int count) {
  int divisor = 1;
  for (int i = 1; i < count; ++i) divisor *= 10;
  for (; divisor > 0; divisor /= 10) {
    int digit = (value / divisor) % 10;
    *out++ = char('0' + (digit < 0 ? -digit : digit));
  }
  return out;
}

// The dated caption of a screenshot in the small font, white on black: the name over the
// date, both right-aligned in the bottom right corner. The menus' help lines end left of it
// (the right column from x 270 or 310 ends by x 540) and the side panel above y 430, and a
// battle keeps that corner free of text.
constexpr int kCaptionRight = 634;
constexpr int kCaptionDateY = 462, kCaptionNameY = 446;

void DrawCaptionLine(int y, const char* text) {
  // The default font is measured; the small font is three quarters of its size.
  const int width = MeasureFormattedText("%s", text) * 3 / 4;
  DrawTextWithFont(kCaptionRight - width, y, text, g_ColorWhite, g_SmallFont, g_ColorBlack);
}

void DrawScreenshotCaption(const DateTime& time) {
  char date[32];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", time.year, time.month, time.day);
  DrawCaptionLine(kCaptionNameY, "(C)ぽけろね");
  DrawCaptionLine(kCaptionDateY, date);
}

// The tutorial marks its screenshots with four sprites at the screen's edges.
void DrawTutorialScreenshotFrame() {
  DrawImageRotated(20, 0, 1.0, kPi, g_SpriteImages[13], 1, 0);
  DrawImageRotated(0, 440, 1.0, kPi / 2, g_SpriteImages[117], 1, 0);
  DrawImageRotated(630, 480, 1.0, 0.0, g_SpriteImages[48], 1, 0);
  DrawImageRotated(640, 40, 1.0, 3 * kPi / 2, g_SpriteImages[115], 1, 0);
}

// The frame-rate meter at the top left corner, where a battle's status row begins with "LV":
// white in the small font on the status row's dark navy edge, so that it reads over the row's
// letters and a bright sky and leaves the lower half of the letters under it in view.
void DrawFrameRate() {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 60000.0 / g_MsPer60Frames);
  DrawTextWithFont(0, 0, text, g_ColorWhite, g_SmallFont, MakeColor(30, 40, 70));
}

bool DateLater(const DateTime& today, const int stored[3]) {
  if (today.year != stored[0]) return today.year > stored[0];
  if (today.month != stored[1]) return today.month > stored[1];
  return today.day > stored[2];
}

void StoreToday(const DateTime& today) {
  g_LastPlayDate[0] = today.year;
  g_LastPlayDate[1] = today.month;
  g_LastPlayDate[2] = today.day;
}

} // namespace

void ApplyMenuInput(const DeviceInput& in) {
  SetGameKeysFromDevices(in);
  g_StickX = in.stickX;
  g_StickY = in.stickY;
  FilterFirstPress(&g_Buttons[0], &g_MenuButtonLatch[0]);
  FilterFirstPress(&g_Buttons[1], &g_MenuButtonLatch[1]);
  FilterFirstPress(&g_Button4, &g_MenuButtonLatch[2]);

  const int held = g_DirUp + g_DirDown + g_DirLeft + g_DirRight;
  int step = held % 2 == 1 ? 5 : 3;
  if (g_Buttons[2]) step *= 2;
  if (g_DirUp) g_CursorY -= step;
  if (g_DirDown) g_CursorY += step;
  if (g_DirLeft) g_CursorX -= step;
  if (g_DirRight) g_CursorX += step;
  g_CursorX = WrapPointer(g_CursorX);
  g_CursorY = WrapPointer(g_CursorY);
  g_CursorCell = g_CursorX / 48 + 10 * (g_CursorY / 48);
}

int ReadMenuInput() {
  DeviceInput in;
  SampleDeviceInput(&in);
  ApplyMenuInput(in);
  g_MenuInputRead = 1;
  return 0;
}

void HoldMenuLatchesOnScreensWithoutMenuInput() {
  if (g_MenuInputRead == 0)
    for (int& latch : g_MenuButtonLatch) latch = 1;
  g_MenuInputRead = 0;
}

int PaceFrame() {
  HoldMenuLatchesOnScreensWithoutMenuInput();
  const int now = GetMillisecondCount();
  g_FrameMs = now - g_LastFrameStamp;
  g_LastFrameStamp = GetMillisecondCount();
  if (g_FrameMeterStarted == 0) {
    // The first paced frame follows the unpaced title screens: its span is no frame period.
    // It only starts the measurement and takes a whole frame's sleep.
    g_FrameMeterStarted = 1;
    g_FrameMs = 0;
  } else {
    g_MsAccumulator += g_FrameMs;
    g_PacedFrames += 1;
    if (g_PacedFrames % 60 == 0) {
      g_MsPer60Frames = g_MsAccumulator < 1 ? 1 : g_MsAccumulator;
      g_MsAccumulator = 0;
    }
  }
  if (kFrameTargetMs - g_FrameMs > 0) SleepMilliseconds(kFrameTargetMs - g_FrameMs);
  if (FrameRateShown()) DrawFrameRate();
  return 0;
}

void FormatScreenshotPath(const DateTime& time, char path[SCREENSHOT_PATH_SIZE]) {
  char* out = path;
  for (const char* p = "shot/"; *p; ++p) *out++ = *p;
  out = AppendDigits(out, time.year, 4);
  out = AppendDigits(out, time.month, 2);
  out = AppendDigits(out, time.day, 2);
  out = AppendDigits(out, time.hour, 2);
  out = AppendDigits(out, time.minute, 2);
  out = AppendDigits(out, time.second, 2);
  for (const char* p = ".bmp"; *p; ++p) *out++ = *p;
  *out = '\0';
}

void HandleScreenshotKey(int f1Down) {
  if (!f1Down) {
    g_ScreenshotLatch = 0;
    return;
  }
  if (g_ScreenshotLatch > 0) return;
  GetLocalDateTime(&g_ScreenshotTime);
  FormatScreenshotPath(g_ScreenshotTime, g_ScreenshotPath);
  if (!ScreenshotCaptionHidden()) DrawScreenshotCaption(g_ScreenshotTime);
  if (g_StageId == 20) DrawTutorialScreenshotFrame();
  g_ScreenshotLatch = 1;
  // A picture that could not be written (no shot folder, a full or read-only disk) is refused
  // aloud and reported with its path and the reason; only a written one gets the coin sound and
  // the pause that shows it was taken.
  if (SaveScreenToBmp(0, 0, 640, 480, g_ScreenshotPath) != 0) {
    ReportKitFileFailure("cannot write", g_ScreenshotPath);
    PlayMenuSound(SE_REFUSED);
    return;
  }
  PlayMenuSound(SE_COIN);
  SleepMilliseconds(1000);
}

int CheckScreenshotKey() {
  HandleScreenshotKey(IsKeyDown(KEY_F1));
  return 0;
}

float AimAt(int x1, int y1, int x2, int y2) {
  const long long dx = (long long)x1 - x2;
  const long long dy = (long long)y1 - y2;
  float d = std::sqrt(float(dx * dx + dy * dy));
  if (d == 0.0f) d = 1.0f;
  g_AimDistance = d;
  float c = float(double(dx) / double(d));
  // Rounding may push the cosine a hair beyond 1; acos would give NaN there.
  if (c > 1.0f) c = 1.0f;
  if (c < -1.0f) c = -1.0f;
  g_AimCosine = c;
  float angle;
  if (y1 >= y2) angle = std::acos(c) + kPi;
  else angle = (kTwoPi - std::acos(c)) + kPi;
  if (angle >= kTwoPi) angle -= kTwoPi;
  g_AimAngle = angle;
  return angle;
}

void ApplyDailyRefreshOn(const DateTime& today) {
  if (g_LastPlayDate[0] == 0) {
    g_Coins = 90;
    StoreToday(today);
    return;
  }
  if (!DateLater(today, g_LastPlayDate)) return;
  g_Candy += 2 * g_Coins; // the unspent coins become candy
  g_Coins = 60;
  StoreToday(today);
  if (g_Candy > CANDY_MAX) g_Candy = CANDY_MAX;
  g_LifetimeKills += 10000;
}

int ApplyDailyRefresh() {
  GetLocalDateTime(&g_Today);
  ApplyDailyRefreshOn(g_Today);
  return 0;
}
