// Keyboard and joypad input: the DirectInput code table, key state from window events, and the
// input script (its parser and how its frames line up with presented frames).
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <map>
#include <string>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"

namespace {

// Each row pairs a key code with the SDL scancode the table must give it. Named KEY_ constants and
// bare hex codes are mixed, so both kinds of lookup are checked against one table.
TEST(KeyTable, KnownCodesMapToTheirKeys) {
  const struct {
    int code;
    SDL_Scancode scancode;
  } cases[] = {
      {KEY_ESCAPE, SDL_SCANCODE_ESCAPE}, {KEY_1, SDL_SCANCODE_1},
      {KEY_0, SDL_SCANCODE_0},           {KEY_BACK, SDL_SCANCODE_BACKSPACE},
      {KEY_TAB, SDL_SCANCODE_TAB},       {KEY_Q, SDL_SCANCODE_Q},
      {KEY_P, SDL_SCANCODE_P},           {KEY_RETURN, SDL_SCANCODE_RETURN},
      {KEY_LCONTROL, SDL_SCANCODE_LCTRL}, {KEY_A, SDL_SCANCODE_A},
      {KEY_L, SDL_SCANCODE_L},           {KEY_LSHIFT, SDL_SCANCODE_LSHIFT},
      {KEY_Z, SDL_SCANCODE_Z},           {KEY_M, SDL_SCANCODE_M},
      {KEY_RSHIFT, SDL_SCANCODE_RSHIFT}, {KEY_SPACE, SDL_SCANCODE_SPACE},
      {KEY_F1, SDL_SCANCODE_F1},         {KEY_F5, SDL_SCANCODE_F5},
      {KEY_F10, SDL_SCANCODE_F10},       {KEY_F11, SDL_SCANCODE_F11},
      {KEY_F12, SDL_SCANCODE_F12},       {KEY_UP, SDL_SCANCODE_UP},
      {KEY_LEFT, SDL_SCANCODE_LEFT},     {KEY_RIGHT, SDL_SCANCODE_RIGHT},
      {KEY_DOWN, SDL_SCANCODE_DOWN},     {0x37, SDL_SCANCODE_KP_MULTIPLY},
      {0x38, SDL_SCANCODE_LALT},         {0x47, SDL_SCANCODE_KP_7},
      {0x53, SDL_SCANCODE_KP_PERIOD},    {0x9C, SDL_SCANCODE_KP_ENTER},
      {0x9D, SDL_SCANCODE_RCTRL},        {0xB5, SDL_SCANCODE_KP_DIVIDE},
      {0xB8, SDL_SCANCODE_RALT},         {0xC7, SDL_SCANCODE_HOME},
      {0xD3, SDL_SCANCODE_DELETE},       {0x7D, SDL_SCANCODE_INTERNATIONAL3},
  };
  // std::hex changes only the failure message, so a wrong row is reported by its code in hex.
  for (const auto& c : cases)
    EXPECT_EQ(kit::ScancodeForKeyCode(c.code), c.scancode) << "key code 0x" << std::hex << c.code;
}

// The list holds gaps inside the table, codes just past its end (256, 0x11C) and both ends of int.
// IsKeyDown must also answer 0 for every one of them, so the key-state lookup has to bound-check
// negative and oversized codes itself rather than index with them.
TEST(KeyTable, UnknownAndOutOfRangeCodesGiveNothing) {
  for (int code : {INT_MIN, -1, 0x00, 0x54, 0x55, 0x59, 0x96, 0x97, 0xFF, 256, 0x11C, INT_MAX}) {
    EXPECT_EQ(kit::ScancodeForKeyCode(code), SDL_SCANCODE_UNKNOWN) << code;
    EXPECT_EQ(IsKeyDown(code), 0) << code;
  }
}

TEST(KeyTable, EveryKeyHasOneCode) {
  // A copy-and-paste slip in the table shows up as two codes on one physical key. The keypad
  // comma has two codes (Brazilian and Japanese keyboards) and is the only exception.
  std::map<int, int> owner;
  int mapped = 0;
  // Walks every code from 0 up to kKeyCodeCount - 1, so the count below covers the whole table.
  for (int code = 0; code < kit::kKeyCodeCount; ++code) {
    int s = kit::ScancodeForKeyCode(code);
    if (s == SDL_SCANCODE_UNKNOWN) continue;
    ++mapped;
    // The keypad comma still counts toward the mapped total; only the duplicate check skips it.
    if (s == SDL_SCANCODE_KP_COMMA) continue;
    // emplace leaves an existing entry alone and returns it, so on a clash it->second is the first
    // code that claimed the scancode.
    auto [it, fresh] = owner.emplace(s, code);
    EXPECT_TRUE(fresh) << "codes 0x" << std::hex << it->second << " and 0x" << code
                       << " both map to scancode " << std::dec << s;
  }
  // A floor, not an exact count, so adding keys to the table does not break this test.
  EXPECT_GE(mapped, 130); // a full keyboard with the Japanese keys and the media keys
}

// The event is zeroed apart from its type and scancode, so the handler under test may rely on
// those two fields alone.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  return e;
}

// Starts with a pump so a tap left over from an earlier test cannot make the first reads pass.
TEST(KeyState, FollowsKeyEventsAndKeepsATapForOneFrame) {
  kit::BeginInputPump();
  kit::HandleInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z));
  EXPECT_EQ(IsKeyDown(KEY_Z), 1);
  EXPECT_EQ(IsKeyDown(KEY_X), 0);
  kit::BeginInputPump();
  EXPECT_EQ(IsKeyDown(KEY_Z), 1) << "a held key stays down across pumps";
  kit::HandleInputEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_Z));
  kit::BeginInputPump();
  EXPECT_EQ(IsKeyDown(KEY_Z), 0);

  // Down and up within one pump: seen once, gone after the next pump.
  kit::HandleInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
  // Both events land before any pump: the release must not hide the press, so the key reads down
  // until the next BeginInputPump.
  kit::HandleInputEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN));
  EXPECT_EQ(IsKeyDown(KEY_RETURN), 1);
  kit::BeginInputPump();
  EXPECT_EQ(IsKeyDown(KEY_RETURN), 0);
}

// Whether any input exists, step by step; where none does, every read answers nothing. A key
// repeat, or a release of a key that was never down, must not leave a held key unseen.
TEST(KeyState, AnyDeviceInputOnlyWhileSomethingIsHeldOrTapped) {
  // x and y start at 1, so a GetPadStick that leaves them untouched fails the check. It must write
  // 0 when there is no input.
  const auto nothingReads = [] {
    for (int code = 0; code < kit::kKeyCodeCount; ++code)
      if (IsKeyDown(code) != 0) return false;
    int x = 1, y = 1;
    GetPadStick(&x, &y, 1);
    return GetPadButtons(1) == 0 && x == 0 && y == 0;
  };
  // Each row applies one action, then expects AnyDeviceInput to give its any value. The rows run
  // in order and each builds on the state left by the ones before.
  enum Step { Pump, Down, Up };
  const struct {
    Step step;
    SDL_Scancode key;
    int any;
  } steps[] = {
      {Pump, SDL_SCANCODE_UNKNOWN, 0},
      {Down, SDL_SCANCODE_Z, 1},
      {Pump, SDL_SCANCODE_UNKNOWN, 1}, // held
      {Down, SDL_SCANCODE_Z, 1},       // a key repeat
      {Up, SDL_SCANCODE_Z, 1},         // still tapped in this pump
      {Pump, SDL_SCANCODE_UNKNOWN, 0},
      {Up, SDL_SCANCODE_X, 0},         // never down
      {Down, SDL_SCANCODE_A, 1},
      {Pump, SDL_SCANCODE_UNKNOWN, 1}, // A is still held
      {Up, SDL_SCANCODE_A, 0},         // its tap went with the last pump
      {Pump, SDL_SCANCODE_UNKNOWN, 0},
  };
  int n = 0;
  for (const auto& s : steps) {
    // On pump rows the key field is unused.
    if (s.step == Pump) kit::BeginInputPump();
    else kit::HandleInputEvent(KeyEvent(s.step == Down ? SDL_KEYDOWN : SDL_KEYUP, s.key));
    EXPECT_EQ(AnyDeviceInput(), s.any) << "step " << n;
    // The full sweep over every key and the pad runs only where no input is expected. Where any is
    // 1, which key is down is covered by the other tests.
    if (s.any == 0) {
      EXPECT_TRUE(nothingReads()) << "step " << n;
    }
    ++n;
  }
  // After the last pump A is neither held nor tapped.
  EXPECT_EQ(IsKeyDown(KEY_A), 0);

  kit::InputScript script;
  // An empty source parses to a script with no entries, and a null error pointer is accepted. Yet
  // merely being active makes AnyDeviceInput answer 1.
  ASSERT_TRUE(kit::ParseInputScript("", &script, nullptr));
  kit::SetActiveInputScript(script);
  EXPECT_EQ(AnyDeviceInput(), 1) << "a script may hold anything";
  // Clearing the script returns AnyDeviceInput to the key state, which is empty by now.
  kit::ClearActiveInputScript();
  EXPECT_EQ(AnyDeviceInput(), 0);
}

// A virtual joystick stands in for pad 1: 2 axes, 15 buttons, 1 hat.
class Joypad : public ::testing::Test {
protected:
  // A failed ASSERT here returns only from Attach, not from the test, so the test body still runs
  // its own checks. OpenInputDevices must come after the virtual device is attached so that it
  // finds it.
  void Attach(SDL_JoystickType type) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(type, 2, 15, 1);
    ASSERT_GE(device_, 0) << SDL_GetError();
    kit::OpenInputDevices();
    // pad_ is the test's own handle on the same device, used only to drive its axes, hat and
    // buttons.
    pad_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    ASSERT_NE(pad_, nullptr);
  }
  // Kit closes its devices before the virtual one is detached and the subsystem shut down. The
  // closing expectation then checks that pad reads with no device give 0.
  void TearDown() override {
    kit::CloseInputDevices();
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    EXPECT_EQ(GetPadButtons(1), 0) << "no pad, no buttons";
  }
  // Every button is released before the listed ones are pressed, so each case starts clean.
  // SDL_JoystickUpdate makes the new values visible to the reads that follow.
  void Set(int x, int y, Uint8 hat, std::initializer_list<int> buttons) {
    SDL_JoystickSetVirtualAxis(pad_, 0, Sint16(x));
    SDL_JoystickSetVirtualAxis(pad_, 1, Sint16(y));
    SDL_JoystickSetVirtualHat(pad_, 0, hat);
    for (int b = 0; b < 15; ++b) SDL_JoystickSetVirtualButton(pad_, b, 0);
    for (int b : buttons) SDL_JoystickSetVirtualButton(pad_, b, 1);
    SDL_JoystickUpdate();
  }
  // -1 means nothing was attached, and TearDown then skips the detach.
  int device_ = -1;
  SDL_Joystick* pad_ = nullptr;
};

// Expected bits: down 1, left 2, right 4, up 8, and button index i at 16 << i. So buttons {0, 3}
// give 16 | 128. Stick values fit 1000/32767 scaling truncated toward zero: -16000 gives -488 and
// -17000 gives -518. Up needs a value between those.
TEST_F(Joypad, PlainJoystickButtonsHatAndStick) {
  Attach(SDL_JOYSTICK_TYPE_UNKNOWN);
  ASSERT_FALSE(SDL_IsGameController(device_));
  // Even with nothing pressed, an open pad makes AnyDeviceInput answer 1.
  EXPECT_EQ(AnyDeviceInput(), 1) << "an open pad may hold anything";
  const struct {
    int x, y;
    Uint8 hat;
    std::initializer_list<int> buttons;
    int bits, stickX, stickY;
  } cases[] = {
      {0, 0, SDL_HAT_CENTERED, {}, 0, 0, 0},
      {32767, 0, SDL_HAT_CENTERED, {}, 4, 1000, 0},         // right, full
      {-32768, 0, SDL_HAT_CENTERED, {}, 2, -1000, 0},       // left, clamped to -1000
      {0, 32767, SDL_HAT_CENTERED, {}, 1, 0, 1000},         // down is +y
      {0, -16000, SDL_HAT_CENTERED, {}, 0, 0, -488},        // under half way: no direction
      {0, -17000, SDL_HAT_CENTERED, {}, 8, 0, -518},        // beyond half way: up
      {0, 0, SDL_HAT_LEFTUP, {}, 2 | 8, 0, 0},              // the hat gives directions too
      {0, 0, SDL_HAT_CENTERED, {0, 3}, 16 | 128, 0, 0},     // buttons 1 and 4
      {0, 0, SDL_HAT_CENTERED, {8, 9}, 4096 | 8192, 0, 0},  // buttons 9 and 10
      {0, 0, SDL_HAT_CENTERED, {14}, 16 << 14, 0, 0},
  };
  for (const auto& c : cases) {
    Set(c.x, c.y, c.hat, c.buttons);
    // x and y start at 1 so that a read which writes nothing is caught. GetPadStick itself returns
    // 0 here.
    int x = 1, y = 1;
    EXPECT_EQ(GetPadButtons(1), c.bits) << c.x << "," << c.y << " hat " << int(c.hat);
    EXPECT_EQ(GetPadStick(&x, &y, 1), 0);
    EXPECT_EQ(x, c.stickX);
    EXPECT_EQ(y, c.stickY);
    EXPECT_EQ(GetPadButtons(2), 0) << "only pad 1 exists";
  }
}

TEST_F(Joypad, GameControllerButtonsInPadOrder) {
  // A recognised controller: face buttons are 1-4, shoulders 5-6, back 9, start 10, and the
  // d-pad gives the directions.
  Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
  ASSERT_TRUE(SDL_IsGameController(device_));
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad_));
  ASSERT_NE(controller, nullptr);
  const struct {
    SDL_GameControllerButton button;
    int bits;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, 16},          {SDL_CONTROLLER_BUTTON_Y, 128},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 256}, {SDL_CONTROLLER_BUTTON_BACK, 4096},
      {SDL_CONTROLLER_BUTTON_START, 8192},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},   {SDL_CONTROLLER_BUTTON_DPAD_UP, 8},
  };
  for (const auto& c : cases) {
    // The controller mapping says which raw button carries each controller button, so the test
    // presses that raw button. A bind to an axis or hat could not be pressed this way, hence the
    // ASSERT.
    SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller, c.button);
    ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_BUTTON) << int(c.button);
    Set(0, 0, SDL_HAT_CENTERED, {bind.value.button});
    EXPECT_EQ(GetPadButtons(1), c.bits) << SDL_GameControllerGetStringForButton(c.button);
  }
}

// The source mixes hex and decimal values, a CRLF line ending, escaped quotes inside quoted text
// and unquoted text running to the end of the line.
TEST(InputScript, ParsesEveryKindOfLine) {
  const std::string source =
      "# a comment, then a blank line\n"
      "\n"
      "frame 5 key 0x1C\n"
      "frames 10-20 key 44   # trailing comment\r\n"
      "frames 1-100 pad 0x2010\n"
      "frame 7 stick -1000 250\n"
      "frame 9 text \"Ace \\\"Pilot\\\"\"\n"
      "frame 12 text bare words\n";
  kit::InputScript script;
  std::string error;
  ASSERT_TRUE(kit::ParseInputScript(source, &script, &error)) << error;
  // The comment line and the blank line produce no entries, so eight lines give six.
  ASSERT_EQ(script.entries.size(), 6u);
  using E = kit::InputScriptEntry;
  const auto& e = script.entries;
  // A single frame sets both first and last to that frame.
  EXPECT_EQ(e[0].kind, E::Key);
  EXPECT_EQ(e[0].first, 5);
  EXPECT_EQ(e[0].last, 5);
  EXPECT_EQ(e[0].value, 0x1C);
  EXPECT_EQ(e[1].first, 10);
  EXPECT_EQ(e[1].last, 20);
  EXPECT_EQ(e[1].value, 44);
  EXPECT_EQ(e[2].kind, E::Pad);
  EXPECT_EQ(e[2].value, 0x2010);
  EXPECT_EQ(e[3].kind, E::Stick);
  EXPECT_EQ(e[3].stickX, -1000);
  EXPECT_EQ(e[3].stickY, 250);
  EXPECT_EQ(e[4].kind, E::Text);
  EXPECT_EQ(e[4].text, "Ace \"Pilot\"");
  EXPECT_EQ(e[5].text, "bare words");
}

TEST(InputScript, RejectsMalformedLinesNamingTheLine) {
  const char* bad[] = {
      "frame 0 key 1",         // frames count from 1
      "frames 20-10 key 1",    // reversed range
      "frame 5 key 256",       // beyond the key codes
      "frame 5 key -1",
      "frame 5 key 0x1G",
      "frame 5 stick 1001 0",  // beyond the stick range
      "frame 5 stick 10",      // missing y
      "frame 5 pad",           // missing bits
      "frame 5 mouse 1",       // unknown kind
      "frame 5 key 1 2",       // trailing junk
      "frame 5 text \"open",   // unterminated quote
      "frame x key 1",
      "press 5 key 1",
  };
  for (const char* line : bad) {
    kit::InputScript script;
    std::string error;
    EXPECT_FALSE(kit::ParseInputScript(std::string("frame 1 key 1\n") + line, &script, &error))
        << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << line << " -> " << error;
    EXPECT_TRUE(script.entries.empty()) << line;
  }
}

// Frame 3: both key ranges cover it and the two pad entries OR together, 1 | 16 = 17. Frame 4: the
// first key range and both pad entries have ended, and two stick lines overlap. Frame 6 lies past
// every stick line.
TEST(InputScript, FrameStateCombinesOverlappingEntries) {
  kit::InputScript script;
  ASSERT_TRUE(kit::ParseInputScript("frames 1-3 key 0x2C\n"
                                    "frames 3-4 key 0x2D\n"
                                    "frames 2-3 pad 1\n"
                                    "frame 3 pad 16\n"
                                    "frames 1-5 stick 100 200\n"
                                    "frame 4 stick -5 -6\n",
                                    &script, nullptr));
  // f is reused across calls, so ComputeScriptFrame must reset every field. 0x2C is set at frame 3
  // and must read false at frame 4.
  kit::ScriptFrame f;
  kit::ComputeScriptFrame(script, 3, &f);
  EXPECT_TRUE(f.keys[0x2C]);
  EXPECT_TRUE(f.keys[0x2D]);
  EXPECT_EQ(f.padBits, 17);
  kit::ComputeScriptFrame(script, 4, &f);
  EXPECT_FALSE(f.keys[0x2C]);
  EXPECT_EQ(f.padBits, 0);
  EXPECT_TRUE(f.hasStick);
  EXPECT_EQ(f.stickX, -5); // the later line wins
  EXPECT_EQ(f.stickY, -6);
  kit::ComputeScriptFrame(script, 6, &f);
  EXPECT_FALSE(f.hasStick);
}

TEST(InputScript, AnswersForTheFrameBeingPrepared) {
  // Frame N is the one drawn before the Nth present: its input is what the game reads after
  // N - 1 presents.
  const long long base = kit::PresentedFrames();
  // Frame numbers are offset from PresentedFrames, so the test holds whatever presents earlier
  // tests made.
  const std::string n1 = std::to_string(base + 1), n2 = std::to_string(base + 2);
  kit::InputScript script;
  ASSERT_TRUE(kit::ParseInputScript("frame " + n2 + " key 0x39\n" +
                                        "frame " + n1 + " pad 0x2000\n" +
                                        "frame " + n2 + " stick 1000 -1000\n",
                                    &script, nullptr));
  kit::SetActiveInputScript(script);
  int x = 7, y = 7;
  // Before any present the game reads frame base + 1, which has only the pad entry. The stick
  // reads 0, not the 7 left in x and y, because no stick line covers this frame.
  EXPECT_EQ(IsKeyDown(KEY_SPACE), 0);
  EXPECT_EQ(GetPadButtons(1), 0x2000);
  EXPECT_EQ(GetPadButtons(2), 0) << "only pad 1 exists";
  GetPadStick(&x, &y, 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  // One present moves reads to frame base + 2: the key and stick lines apply and the pad bits are
  // gone.
  PresentBackBuffer();
  EXPECT_EQ(IsKeyDown(KEY_SPACE), 1);
  EXPECT_EQ(GetPadButtons(1), 0);
  GetPadStick(&x, &y, 1);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, -1000);

  // Frame base + 3 has no entries, so nothing reads down.
  PresentBackBuffer();
  EXPECT_EQ(IsKeyDown(KEY_SPACE), 0);
  kit::ClearActiveInputScript();
}

TEST(InputScript, TypedTextArrivesOnceWhenTextIsAskedFor) {
  const long long base = kit::PresentedFrames();
  kit::InputScript script;
  ASSERT_TRUE(kit::ParseInputScript("frame " + std::to_string(base + 1) + " text abc\n" +
                                        "frame " + std::to_string(base + 2) + " text \"d e\"\n",
                                    &script, nullptr));
  kit::SetActiveInputScript(script);
  // The first take returns the text for frame base + 1, and the second returns nothing.
  EXPECT_EQ(kit::TakeScriptedText(), "abc");
  EXPECT_EQ(kit::TakeScriptedText(), "");
  PresentBackBuffer();
  PresentBackBuffer();
  // By now reads are at frame base + 3, yet frame base + 2's text is still delivered. So text
  // waits until it is taken rather than expiring with its frame.
  EXPECT_EQ(kit::TakeScriptedText(), "d e"); // late asking still gets it, once
  EXPECT_EQ(kit::TakeScriptedText(), "");
  kit::ClearActiveInputScript();
}

} // namespace
