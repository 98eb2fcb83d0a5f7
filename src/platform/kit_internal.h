// State and helpers shared by the files of the kit. Nothing outside src/platform/ includes this,
// except the kit's own tests and benchmarks.
#pragma once

#include <pthread.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>

#include "kit.h"

namespace kit {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The back buffer: 640 x 480 pixels, row-major, 0x00RRGGBB.
extern uint32_t g_BackBuffer[kScreenWidth * kScreenHeight];

// The blend mode and tint (g_DrawState) and the switch that skips drawing (g_SkipDrawing) are
// declared in kit.h.

// Test automation read from the environment once (see README, "Testing switches").
struct Automation {
  bool headless = false;     // POKERONE_HEADLESS=1: no window, no audio device, no waiting
  std::string inputScript;   // POKERONE_INPUT: path of the input script
  std::string captureSpec;   // POKERONE_CAPTURE: frames to write as images
  long long exitAfter = -1;  // POKERONE_EXIT_AFTER: end the process after N presented frames
};
const Automation& GetAutomation();
bool IsHeadless();
bool IsKitStarted();
// Number of frames presented so far (PresentBackBuffer calls).
long long PresentedFrames();

// Blends one source pixel into *dst by the current blend mode. (r, g, b) is the source colour
// before the tint; coverage (0..255) is the source pixel's own opacity (anti-aliased text
// edges; 255 for image and shape pixels). The reference rule every drawing routine follows:
//   tinted s = s * tint / 255;
//   mode 0 (opaque):      d = d + (s - d) * coverage / 255
//   mode 1 (alpha p):     d = d + (s - d) * (coverage * p / 255) / 255
//   mode 2 (additive p):  d = min(255, d + s * (coverage * p / 255) / 255)
//   mode 3 (subtract p):  d = max(0,   d - s * (coverage * p / 255) / 255)
// with every division truncating.
inline void BlendPixel(uint32_t* dst, int r, int g, int b, int coverage) {
  const DrawState& st = g_DrawState;
  r = r * st.tintR / 255;
  g = g * st.tintG / 255;
  b = b * st.tintB / 255;
  int a = st.blendMode == 0 ? coverage : coverage * st.blendParam / 255;
  int dr = int((*dst >> 16) & 255), dg = int((*dst >> 8) & 255), db = int(*dst & 255);
  switch (st.blendMode) {
  case 2:
    dr += r * a / 255;
    dg += g * a / 255;
    db += b * a / 255;
    if (dr > 255) dr = 255;
    if (dg > 255) dg = 255;
    if (db > 255) db = 255;
    break;
  case 3:
    dr -= r * a / 255;
    dg -= g * a / 255;
    db -= b * a / 255;
    if (dr < 0) dr = 0;
    if (dg < 0) dg = 0;
    if (db < 0) db = 0;
    break;
  default:
    dr += (r - dr) * a / 255;
    dg += (g - dg) * a / 255;
    db += (b - db) * a / 255;
    break;
  }
  *dst = uint32_t((dr << 16) | (dg << 8) | db);
}

// ---- Text encodings (kit_charset.cpp) ----
std::string Cp932ToUtf8(const char* text);
std::string Utf8ToCp932(const std::string& text);
std::u32string Cp932ToUtf32(const char* text);
// Bytes in the CP932 character starting with this byte: 2 for lead bytes 0x81-0x9F and
// 0xE0-0xFC, otherwise 1.
int Cp932CharBytes(unsigned char lead);
// Length of the longest prefix of text that fits in maxBytes bytes without splitting a
// double-byte character.
size_t Cp932FitLength(const char* text, size_t maxBytes);
// Writes a UTF-8 text into a caller's buffer of `capacity` bytes (at least 1) as CP932, cut on
// a character boundary to fit with its terminating zero.
void CopyAsCp932(const std::string& utf8, char* buffer, int capacity);

// ---- Start and stop of the parts, called by InitializeKit / ShutdownKit ----
bool StartText();
void StopText();
bool StartAudio(); // never fails the kit: falls back to SDL's dummy driver, then to silence
void StartDummyAudio(); // the fallback to the dummy driver, after the first present
void StopAudio();
// What a start loaded, freed by ShutdownKit once the audio device is closed and the music's
// renderer gone, so that a later start in the process finds the budgets of the pictures and the
// sounds whole. The handles given before name nothing from then on; the next start gives them
// again from 0.
// Every loaded sound (kit_mixer.cpp). The clips are taken out under the audio lock, so that
// even with a device open no callback reads one as it goes.
void FreeLoadedSounds();
// Every stored picture, the picture loader's scratch and the renderer's copies made from
// pictures (kit_render.cpp).
void FreeLoadedPictures();
// The renderer's copies made from pictures (the tinted copies, the kept draws, the tinted
// picture): they are found by handle, so a handle given again to another picture must not find
// them. FreeLoadedPictures drops them; so must anything else that gives a handle again.
void ForgetPictureCopies();
// The exit code the process ends with should StopAudio find the audio thread stuck (ExitProgram
// notes it before the kit shuts down).
void NoteExitCode(int code);

// Whether SIGTERM or SIGINT has asked the program to end (async-signal-safe to read; the kit's
// own handler sets it). The loaders then read no further file and a decode in progress stops
// within a row of blocks; the next pump closes the window, which ends the game.
bool StopSignalled();
// The reason a load cut short by a stop request gives (not reported: the program is ending).
inline constexpr char kStoppedReason[] = "stopped: the program is ending";
// For tests: forgets a stop request, so that the test program goes on as before it.
void ForgetStopSignal();
// Installs the kit's handler of SIGTERM and SIGINT (once; a signal the process was started
// ignoring stays ignored).
void CatchStopSignals();

// Starts a thread of the kit's own with SIGTERM and SIGINT blocked from its first instruction (a
// new thread inherits its creator's mask, which is put back at once), so that a stop request is
// handled by the main thread, which loads the files and runs the game.
// For tests: a routine each such thread calls first, on itself; null for none.
using KitThreadWatcher = void (*)();
void WatchKitThreads(KitThreadWatcher watcher);
KitThreadWatcher KitThreadsWatcher();

template <class Routine>
std::thread StartThreadWithoutStopSignals(Routine&& routine) {
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, &before);
  std::thread thread([routine = std::forward<Routine>(routine)]() mutable {
    if (const KitThreadWatcher watcher = KitThreadsWatcher()) watcher();
    routine();
  });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

// Handles every pending window event: updates the key, pad and window state, notes a close
// request, and appends typed text (UTF-8) to *typed when given. Returns false once the window
// was closed.
bool PumpEvents(std::string* typed);

// Virtual clock of the headless mode, in microseconds; advanced by sleeps, vertical blanks and
// presents instead of waiting.
void AdvanceClockMicros(long long micros);

} // namespace kit
