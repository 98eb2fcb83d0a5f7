// Keyboard and joypad input. Keys are DirectInput key codes; the kit keeps its own key state,
// indexed by SDL scancode, from the window's key events. Joypad 1 is the first SDL joystick.
// While an input script runs, every answer is the script's state OR'ed with the real devices.
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"

namespace {

// Pairs a DirectInput key code with the SDL scancode at the same physical position; MakeKeyTable
// turns the list below into a lookup indexed by key code, so a scancode may appear under two codes
// (0x7E and 0xB3 both read as keypad comma).
struct KeyName {
  int keyCode; // DirectInput
  SDL_Scancode scancode;
};

// Every DirectInput code a keyboard has, by physical position.
constexpr KeyName kKeyNames[] = {
    {0x01, SDL_SCANCODE_ESCAPE},       {0x02, SDL_SCANCODE_1},
    {0x03, SDL_SCANCODE_2},            {0x04, SDL_SCANCODE_3},
    {0x05, SDL_SCANCODE_4},            {0x06, SDL_SCANCODE_5},
    {0x07, SDL_SCANCODE_6},            {0x08, SDL_SCANCODE_7},
    {0x09, SDL_SCANCODE_8},            {0x0A, SDL_SCANCODE_9},
    {0x0B, SDL_SCANCODE_0},            {0x0C, SDL_SCANCODE_MINUS},
    {0x0D, SDL_SCANCODE_EQUALS},       {0x0E, SDL_SCANCODE_BACKSPACE},
    {0x0F, SDL_SCANCODE_TAB},          {0x10, SDL_SCANCODE_Q},
    {0x11, SDL_SCANCODE_W},            {0x12, SDL_SCANCODE_E},
    {0x13, SDL_SCANCODE_R},            {0x14, SDL_SCANCODE_T},
    {0x15, SDL_SCANCODE_Y},            {0x16, SDL_SCANCODE_U},
    {0x17, SDL_SCANCODE_I},            {0x18, SDL_SCANCODE_O},
    {0x19, SDL_SCANCODE_P},            {0x1A, SDL_SCANCODE_LEFTBRACKET},
    {0x1B, SDL_SCANCODE_RIGHTBRACKET}, {0x1C, SDL_SCANCODE_RETURN},
    {0x1D, SDL_SCANCODE_LCTRL},        {0x1E, SDL_SCANCODE_A},
    {0x1F, SDL_SCANCODE_S},            {0x20, SDL_SCANCODE_D},
    {0x21, SDL_SCANCODE_F},            {0x22, SDL_SCANCODE_G},
    {0x23, SDL_SCANCODE_H},            {0x24, SDL_SCANCODE_J},
    {0x25, SDL_SCANCODE_K},            {0x26, SDL_SCANCODE_L},
    {0x27, SDL_SCANCODE_SEMICOLON},    {0x28, SDL_SCANCODE_APOSTROPHE},
    {0x29, SDL_SCANCODE_GRAVE},        {0x2A, SDL_SCANCODE_LSHIFT},
    {0x2B, SDL_SCANCODE_BACKSLASH},    {0x2C, SDL_SCANCODE_Z},
    {0x2D, SDL_SCANCODE_X},            {0x2E, SDL_SCANCODE_C},
    {0x2F, SDL_SCANCODE_V},            {0x30, SDL_SCANCODE_B},
    {0x31, SDL_SCANCODE_N},            {0x32, SDL_SCANCODE_M},
    {0x33, SDL_SCANCODE_COMMA},        {0x34, SDL_SCANCODE_PERIOD},
    {0x35, SDL_SCANCODE_SLASH},        {0x36, SDL_SCANCODE_RSHIFT},
    {0x37, SDL_SCANCODE_KP_MULTIPLY},  {0x38, SDL_SCANCODE_LALT},
    {0x39, SDL_SCANCODE_SPACE},        {0x3A, SDL_SCANCODE_CAPSLOCK},
    {0x3B, SDL_SCANCODE_F1},           {0x3C, SDL_SCANCODE_F2},
    {0x3D, SDL_SCANCODE_F3},           {0x3E, SDL_SCANCODE_F4},
    {0x3F, SDL_SCANCODE_F5},           {0x40, SDL_SCANCODE_F6},
    {0x41, SDL_SCANCODE_F7},           {0x42, SDL_SCANCODE_F8},
    {0x43, SDL_SCANCODE_F9},           {0x44, SDL_SCANCODE_F10},
    {0x45, SDL_SCANCODE_NUMLOCKCLEAR}, {0x46, SDL_SCANCODE_SCROLLLOCK},
    {0x47, SDL_SCANCODE_KP_7},         {0x48, SDL_SCANCODE_KP_8},
    {0x49, SDL_SCANCODE_KP_9},         {0x4A, SDL_SCANCODE_KP_MINUS},
    {0x4B, SDL_SCANCODE_KP_4},         {0x4C, SDL_SCANCODE_KP_5},
    {0x4D, SDL_SCANCODE_KP_6},         {0x4E, SDL_SCANCODE_KP_PLUS},
    {0x4F, SDL_SCANCODE_KP_1},         {0x50, SDL_SCANCODE_KP_2},
    {0x51, SDL_SCANCODE_KP_3},         {0x52, SDL_SCANCODE_KP_0},
    {0x53, SDL_SCANCODE_KP_PERIOD},    {0x56, SDL_SCANCODE_NONUSBACKSLASH},
    {0x57, SDL_SCANCODE_F11},          {0x58, SDL_SCANCODE_F12},
    {0x64, SDL_SCANCODE_F13},          {0x65, SDL_SCANCODE_F14},
    {0x66, SDL_SCANCODE_F15},          {0x70, SDL_SCANCODE_INTERNATIONAL2}, // kana
    {0x73, SDL_SCANCODE_INTERNATIONAL1}, // the ro key (\ _)
    {0x79, SDL_SCANCODE_INTERNATIONAL4}, // convert
    {0x7B, SDL_SCANCODE_INTERNATIONAL5}, // no convert
    {0x7D, SDL_SCANCODE_INTERNATIONAL3}, // yen
    {0x7E, SDL_SCANCODE_KP_COMMA},     {0x8D, SDL_SCANCODE_KP_EQUALS},
    {0x90, SDL_SCANCODE_AUDIOPREV},    {0x94, SDL_SCANCODE_LANG5}, // kanji
    {0x95, SDL_SCANCODE_STOP},         {0x99, SDL_SCANCODE_AUDIONEXT},
    {0x9C, SDL_SCANCODE_KP_ENTER},     {0x9D, SDL_SCANCODE_RCTRL},
    {0xA0, SDL_SCANCODE_AUDIOMUTE},    {0xA1, SDL_SCANCODE_CALCULATOR},
    {0xA2, SDL_SCANCODE_AUDIOPLAY},    {0xA4, SDL_SCANCODE_AUDIOSTOP},
    {0xAE, SDL_SCANCODE_VOLUMEDOWN},   {0xB0, SDL_SCANCODE_VOLUMEUP},
    {0xB2, SDL_SCANCODE_AC_HOME},      {0xB3, SDL_SCANCODE_KP_COMMA},
    {0xB5, SDL_SCANCODE_KP_DIVIDE},    {0xB7, SDL_SCANCODE_PRINTSCREEN},
    {0xB8, SDL_SCANCODE_RALT},         {0xC5, SDL_SCANCODE_PAUSE},
    {0xC7, SDL_SCANCODE_HOME},         {0xC8, SDL_SCANCODE_UP},
    {0xC9, SDL_SCANCODE_PAGEUP},       {0xCB, SDL_SCANCODE_LEFT},
    {0xCD, SDL_SCANCODE_RIGHT},        {0xCF, SDL_SCANCODE_END},
    {0xD0, SDL_SCANCODE_DOWN},         {0xD1, SDL_SCANCODE_PAGEDOWN},
    {0xD2, SDL_SCANCODE_INSERT},       {0xD3, SDL_SCANCODE_DELETE},
    {0xDB, SDL_SCANCODE_LGUI},         {0xDC, SDL_SCANCODE_RGUI},
    {0xDD, SDL_SCANCODE_APPLICATION},  {0xDE, SDL_SCANCODE_POWER},
    {0xDF, SDL_SCANCODE_SLEEP},        {0xE5, SDL_SCANCODE_AC_SEARCH},
    {0xE6, SDL_SCANCODE_AC_BOOKMARKS}, {0xE7, SDL_SCANCODE_AC_REFRESH},
    {0xE8, SDL_SCANCODE_AC_STOP},      {0xE9, SDL_SCANCODE_AC_FORWARD},
    {0xEA, SDL_SCANCODE_AC_BACK},      {0xEB, SDL_SCANCODE_COMPUTER},
    {0xEC, SDL_SCANCODE_MAIL},         {0xED, SDL_SCANCODE_MEDIASELECT},
};

// Indexed by DirectInput key code; every code not in kKeyNames keeps the zero it starts with,
// which is SDL_SCANCODE_UNKNOWN.
struct KeyTable {
  SDL_Scancode scancodes[kit::kKeyCodeCount] = {};
};

// Runs at compile time, so a key code at or past kKeyCodeCount in kKeyNames stops the build
// instead of writing out of bounds.
constexpr KeyTable MakeKeyTable() {
  KeyTable table;
  for (const KeyName& k : kKeyNames) table.scancodes[k.keyCode] = k.scancode;
  return table;
}
constexpr KeyTable kKeyTable = MakeKeyTable();

// A stick axis beyond half way counts as that direction.
constexpr int kDirectionThreshold = 500;
// The four directions take bits 0 to 3; button i takes bit 4 + i (16 << i), so with at most 28
// buttons the highest is bit 31 and every bit fits in a uint32_t.
constexpr int kPadDown = 1, kPadLeft = 2, kPadRight = 4, kPadUp = 8;
constexpr int kMaxPadButtons = 28; // bits 16 << 0 .. 16 << 27

// The button order of a recognised game controller: face buttons, shoulders, triggers,
// back, start, stick clicks, guide. The triggers are axes and count as pressed past half way.
constexpr int kLeftTriggerSlot = 6, kRightTriggerSlot = 7;
// The slot index is the button's bit: A in slot 0 is 16, start in slot 9 is 16 << 9 = 8192. Slots
// 6 and 7 hold no button and are read from the trigger axes instead.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,            SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,            SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,      SDL_CONTROLLER_BUTTON_INVALID, // the triggers
    SDL_CONTROLLER_BUTTON_BACK,         SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};
// Half of the trigger axis's positive range, 32767.
constexpr Sint16 kTriggerThreshold = 16384;

// One shared state for the single keyboard and the single pad, filled by HandleInputEvent and read
// by the query functions below.
struct InputState {
  bool keyDown[SDL_NUM_SCANCODES] = {};
  // Pressed since the last pump began: a tap that goes down and up between two frames is
  // still seen as down for one frame.
  bool keyTapped[SDL_NUM_SCANCODES] = {};
  // Changed only when a key's keyDown actually flips, so repeated key-down events for a held key
  // do not count it twice.
  int keysDown = 0;        // scancodes whose keyDown is set
  bool anyTapped = false;  // some keyTapped may be set
  SDL_Joystick* pad = nullptr;
  SDL_GameController* controller = nullptr; // set when the pad is a known controller
  SDL_JoystickID padId = -1;
  // Cleared by NoteInputWait and set by MarkInputFresh; while it is false, a query pumps events
  // first.
  bool fresh = false; // events pumped since the last wait
};
InputState g_Input;

// Only one pad is kept: while one is open, further devices are ignored. A device SDL knows as a
// game controller is opened through that interface, which gives mapped buttons; if it is not one,
// or opening it fails, it is opened as a plain joystick.
void OpenPad(int deviceIndex) {
  if (g_Input.pad != nullptr) return;
  if (SDL_IsGameController(deviceIndex)) {
    g_Input.controller = SDL_GameControllerOpen(deviceIndex);
    if (g_Input.controller != nullptr)
      g_Input.pad = SDL_GameControllerGetJoystick(g_Input.controller);
  }
  if (g_Input.pad == nullptr) g_Input.pad = SDL_JoystickOpen(deviceIndex);
  // The instance ID, not the device index, is what a removal event reports, so it is kept for the
  // match in HandleInputEvent.
  g_Input.padId = g_Input.pad != nullptr ? SDL_JoystickInstanceID(g_Input.pad) : -1;
}

// The joystick of a controller comes from SDL_GameControllerGetJoystick and belongs to the
// controller, so only the controller is closed in that case.
void ClosePad() {
  if (g_Input.controller != nullptr) SDL_GameControllerClose(g_Input.controller);
  else if (g_Input.pad != nullptr) SDL_JoystickClose(g_Input.pad);
  g_Input.controller = nullptr;
  g_Input.pad = nullptr;
  g_Input.padId = -1;
}

// Maps an axis of -32768..32767 to -1000..1000. For example, 16384 gives 16384000 / 32767 = 500,
// exactly kDirectionThreshold, and -32768 truncates to -1000; the clamp keeps the bounds in any
// case.
int ScaleAxis(int raw) { return std::clamp(raw * 1000 / 32767, -1000, 1000); }

// Reads (0, 0) with no pad. A controller gives its mapped left stick; a plain joystick gives axes
// 0 and 1, each only if the device has it.
void ReadRealStick(int* x, int* y) {
  *x = 0;
  *y = 0;
  if (g_Input.controller != nullptr) {
    *x = ScaleAxis(SDL_GameControllerGetAxis(g_Input.controller, SDL_CONTROLLER_AXIS_LEFTX));
    *y = ScaleAxis(SDL_GameControllerGetAxis(g_Input.controller, SDL_CONTROLLER_AXIS_LEFTY));
  } else if (g_Input.pad != nullptr) {
    if (SDL_JoystickNumAxes(g_Input.pad) > 0) *x = ScaleAxis(SDL_JoystickGetAxis(g_Input.pad, 0));
    if (SDL_JoystickNumAxes(g_Input.pad) > 1) *y = ScaleAxis(SDL_JoystickGetAxis(g_Input.pad, 1));
  }
}

// Combines stick and d-pad or hat into the same four direction bits, so either one sets a
// direction. A controller returns after its mapped buttons; only a plain joystick reads its hat
// and raw buttons.
uint32_t ReadRealPadBits() {
  if (g_Input.pad == nullptr) return 0;
  uint32_t bits = 0;
  int x, y;
  ReadRealStick(&x, &y);
  if (y >= kDirectionThreshold) bits |= kPadDown;
  if (x <= -kDirectionThreshold) bits |= kPadLeft;
  if (x >= kDirectionThreshold) bits |= kPadRight;
  if (y <= -kDirectionThreshold) bits |= kPadUp;
  if (g_Input.controller != nullptr) {
    SDL_GameController* c = g_Input.controller;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= kPadDown;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= kPadLeft;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= kPadRight;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= kPadUp;
    constexpr int kButtons = int(sizeof kControllerButtons / sizeof kControllerButtons[0]);
    for (int i = 0; i < kButtons; ++i) {
      bool down;
      if (i == kLeftTriggerSlot)
        down = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold;
      else if (i == kRightTriggerSlot)
        down = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold;
      else down = SDL_GameControllerGetButton(c, kControllerButtons[i]) != 0;
      // For example, the right trigger past half way, in slot 7, sets 16 << 7 = 2048.
      if (down) bits |= 16u << i;
    }
    return bits;
  }
  if (SDL_JoystickNumHats(g_Input.pad) > 0) {
    Uint8 hat = SDL_JoystickGetHat(g_Input.pad, 0);
    if (hat & SDL_HAT_DOWN) bits |= kPadDown;
    if (hat & SDL_HAT_LEFT) bits |= kPadLeft;
    if (hat & SDL_HAT_RIGHT) bits |= kPadRight;
    if (hat & SDL_HAT_UP) bits |= kPadUp;
  }
  // Buttons past the 28th are dropped so that 16u << i never shifts past bit 31.
  int buttons = std::min(SDL_JoystickNumButtons(g_Input.pad), kMaxPadButtons);
  for (int i = 0; i < buttons; ++i)
    if (SDL_JoystickGetButton(g_Input.pad, i)) bits |= 16u << i;
  return bits;
}

} // namespace

namespace kit {

// Returns SDL_SCANCODE_UNKNOWN both for a code outside the table and for a code the table does not
// list.
int ScancodeForKeyCode(int keyCode) {
  if (keyCode < 0 || keyCode >= kKeyCodeCount) return SDL_SCANCODE_UNKNOWN;
  return kKeyTable.scancodes[keyCode];
}

void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    int s = event.key.keysym.scancode;
    // This skips SDL_SCANCODE_UNKNOWN (0) and out-of-range values before they index the arrays.
    if (s <= 0 || s >= SDL_NUM_SCANCODES) break;
    const bool down = event.type == SDL_KEYDOWN;
    if (down != g_Input.keyDown[s]) g_Input.keysDown += down ? 1 : -1;
    g_Input.keyDown[s] = down;
    // A tap is set on key down and is not cleared on key up, so a press and release between two
    // pumps still reads as down until BeginInputPump clears it.
    if (down) {
      g_Input.keyTapped[s] = true;
      g_Input.anyTapped = true;
    }
    break;
  }
  case SDL_JOYDEVICEADDED:
    OpenPad(event.jdevice.which);
    break;
  case SDL_JOYDEVICEREMOVED:
    // A removal of any device other than the open pad is ignored, and a pad that is added later is
    // not opened until another add event arrives.
    if (g_Input.pad != nullptr && event.jdevice.which == g_Input.padId) ClosePad();
    break;
  default:
    break;
  }
}

// Does nothing unless the joystick subsystem was started. Device 0 becomes pad 1 when present.
void OpenInputDevices() {
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return;
  if (SDL_NumJoysticks() > 0) OpenPad(0);
}

// Resets every key, tap and count along with the pad, so no key stays held after a restart.
void CloseInputDevices() {
  ClosePad();
  g_Input = InputState();
}

// Most pumps follow a frame in which no key went down: the taps are then all clear already.
void BeginInputPump() {
  // anyTapped stays set until this clear, so a single flag saves a walk over every scancode.
  if (!g_Input.anyTapped) return;
  std::fill(std::begin(g_Input.keyTapped), std::end(g_Input.keyTapped), false);
  g_Input.anyTapped = false;
}

void NoteInputWait() { g_Input.fresh = false; }
void MarkInputFresh() { g_Input.fresh = true; }

// Pumps pending events only when none were marked since the last wait and the kit is running;
// before start, the state is read as it stands.
void RefreshInputIfStale() {
  if (!g_Input.fresh && IsKitStarted()) PumpPendingEvents();
}

} // namespace kit

// The range check comes first because the script frame's keys array is indexed by keyCode
// directly. A key counts as down when it is held, was tapped since the last pump, or is pressed in
// the current script frame.
int IsKeyDown(int keyCode) {
  if (keyCode < 0 || keyCode >= kit::kKeyCodeCount) return 0;
  kit::RefreshInputIfStale();
  int s = kit::ScancodeForKeyCode(keyCode);
  if (s != SDL_SCANCODE_UNKNOWN && (g_Input.keyDown[s] || g_Input.keyTapped[s])) return 1;
  if (kit::HasActiveInputScript() && kit::CurrentScriptFrame().keys[keyCode]) return 1;
  return 0;
}

// An open pad counts as input even with nothing pressed, as does any active script, whatever its
// frame holds.
int AnyDeviceInput() {
  kit::RefreshInputIfStale();
  return g_Input.keysDown > 0 || g_Input.anyTapped || g_Input.pad != nullptr ||
                 kit::HasActiveInputScript()
             ? 1
             : 0;
}

// Only pad 1 exists. The script's bits are OR'ed onto the real ones, so neither source can release
// a button the other presses.
int GetPadButtons(int pad) {
  if (pad != 1) return 0;
  kit::RefreshInputIfStale();
  uint32_t bits = ReadRealPadBits();
  if (kit::HasActiveInputScript()) bits |= uint32_t(kit::CurrentScriptFrame().padBits);
  return int(bits);
}

// Unlike the buttons, a script frame that has a stick replaces the real stick instead of adding to
// it. A null x or y is skipped; any pad but 1 reads (0, 0) and returns -1.
int GetPadStick(int* x, int* y, int pad) {
  int sx = 0, sy = 0;
  if (pad == 1) {
    kit::RefreshInputIfStale();
    ReadRealStick(&sx, &sy);
    if (kit::HasActiveInputScript() && kit::CurrentScriptFrame().hasStick) {
      sx = kit::CurrentScriptFrame().stickX;
      sy = kit::CurrentScriptFrame().stickY;
    }
  }
  if (x != nullptr) *x = sx;
  if (y != nullptr) *y = sy;
  return pad == 1 ? 0 : -1;
}
