// What the kit's core files (window, input, time, files, random, automation) share among
// themselves and with the kit's own tests. Nothing outside src/platform/ and the kit's tests
// includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

namespace kit {

// ---- Random numbers (kit_random.cpp) ----
uint32_t RandomRawOutput(); // the next raw 32-bit output of the generator

// ---- Clock (kit_time.cpp) ----
constexpr long long kMicrosPerSecond = 1000000;
constexpr int kTicksPerSecond = 60;
// The kit's clock in microseconds: the virtual clock when headless, else the monotonic clock.
long long ClockMicros();
// The first 60 Hz tick boundary strictly after `micros`, in microseconds (rounded up).
long long NextTickMicros(long long micros);
// Waits until the clock reaches `micros` (headless: moves the virtual clock there at once).
void WaitUntilMicros(long long micros);
// Sets the virtual clock (tests only).
void SetVirtualClockMicros(long long micros);
// Headless, the wall clock (GetClockSeconds) and the local date (GetLocalDateTime) stand at a
// start date when the virtual clock is 0 and move with it. The default start date, and the
// form POKERONE_START_DATE takes: "YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss" (or a T between).
constexpr const char* kDefaultStartDate = "2024-04-01 12:00:00";
// A start date as seconds since 1970-01-01 00:00:00; false for a malformed or impossible date.
bool ParseStartDate(const std::string& text, long long* seconds);
// Sets the wall-clock second of virtual time 0 (tests only; PrepareStartDate at start).
void SetVirtualStartSeconds(long long seconds);
// Reads POKERONE_START_DATE (the default date when unset); false with a message when malformed.
bool PrepareStartDate(std::string* error);

// ---- Key and pad state (kit_input.cpp) ----
constexpr int kKeyCodeCount = 256;
// The SDL scancode of a DirectInput key code; 0 (SDL_SCANCODE_UNKNOWN) for codes outside
// 0..255 or codes no keyboard has.
int ScancodeForKeyCode(int keyCode);
// Starts a pump of the window events: forgets the taps seen by the previous one.
void BeginInputPump();
// Real devices: updates from one SDL event (keys, joystick arrival and removal).
void HandleInputEvent(const SDL_Event& event);
void OpenInputDevices();  // opens joypad 1 when present
void CloseInputDevices(); // closes the joypad and forgets every key held
// Pumps the window events when nothing has pumped them since the last wait, so that a loop
// that only polls keys and waits still sees fresh state.
void RefreshInputIfStale();
void NoteInputWait();   // a present, vertical blank or sleep happened
void MarkInputFresh();  // the window events were just pumped

// ---- Window (kit_core.cpp) ----
// Pumps the window events like PumpEvents, but keeps typed text for the next PumpEvents call
// that asks for it.
void PumpPendingEvents();
// ProcessMessage calls since the last present: how far a loop that waits without presenting
// (the battle's pause) has gone, for script entries that name a pump range.
long long MessagePumpsSincePresent();

// ---- Input script (kit_automation.cpp) ----
struct InputScriptEntry {
  enum Kind { Key, Pad, Stick, Text } kind = Key;
  long long first = 0, last = 0; // presented-frame range, inclusive
  // Optional: the entry holds only while the count of ProcessMessage calls since the last
  // present lies in this range ("frames 12 pumps 3-5 key 28"); otherwise at every count.
  bool hasPumps = false;
  long long pumpFirst = 0, pumpLast = 0;
  int value = 0;                 // key code or pad bits
  int stickX = 0, stickY = 0;
  std::string text; // UTF-8 typed text
};
struct InputScript {
  std::vector<InputScriptEntry> entries;
};
// Parses the whole script; on error returns false with a message naming the line.
bool ParseInputScript(const std::string& source, InputScript* out, std::string* error);

// The scripted input of one frame, already combined from every entry that covers it.
struct ScriptFrame {
  bool keys[kKeyCodeCount] = {};
  int padBits = 0;
  bool hasStick = false;
  int stickX = 0, stickY = 0;
};
// The state of a frame; `pumps` is the count of ProcessMessage calls since the last present
// (0 in the overload without it).
void ComputeScriptFrame(const InputScript& script, long long frame, long long pumps,
                        ScriptFrame* out);
void ComputeScriptFrame(const InputScript& script, long long frame, ScriptFrame* out);

// The active script: the one POKERONE_INPUT names (see PrepareAutomation), or one a test sets.
void SetActiveInputScript(const InputScript& script);
void ClearActiveInputScript();
bool HasActiveInputScript();
// The scripted state of the frame being prepared (PresentedFrames() + 1), at the current
// count of message pumps since the last present.
const ScriptFrame& CurrentScriptFrame();
// Scripted text due up to the frame being prepared and not yet delivered.
std::string TakeScriptedText();

// ---- Frame capture (kit_automation.cpp) ----
struct CaptureList {
  struct Range {
    long long first = 0, last = 0, step = 1;
  };
  std::vector<Range> ranges;
  std::string pathPattern; // one optional %d, %Nd or %0Nd for the frame number; %% is a %
};
bool ParseCaptureList(const std::string& source, CaptureList* out, std::string* error);
bool CaptureWantsFrame(const CaptureList& list, long long frame);
std::string CapturePathForFrame(const CaptureList& list, long long frame);
// Writes the whole back buffer as a 640 x 480 24-bit BMP to a UTF-8 path.
bool WriteBackBufferBmp(const std::string& utf8Path);
// Reads the input script and the capture list named by the automation settings; false with a
// message when either is missing or malformed. Called by InitializeKit.
bool PrepareAutomation(std::string* error);
// Called after each present: capture, then the end after N frames.
void ApplyFrameAutomation(long long presentedFrames);

// ---- Files (kit_files.cpp) ----
// A CP932 path as the UTF-8 name on disk.
std::string DiskPath(const char* cp932Path);

} // namespace kit
