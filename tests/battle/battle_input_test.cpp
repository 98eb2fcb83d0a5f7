// The battle's input: devices into flags, the packed replay word, recording and playback,
// the playback speed keys and the idle counters.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "battle/battle_input.h"
#include "common/screen_utils.h"
#include "state/settings_record.h"
#include "state/startup_config.h"

namespace {

DeviceInput NoInput() { return DeviceInput{{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0}; }

void SetDefaultBindings() {
  const int keys[4] = {2, 3, 4, 57}, pads[4] = {16, 32, 64, 128};
  for (int k = 0; k < 4; ++k) g_KeyBindings[k] = keys[k], g_PadBindings[k] = pads[k];
}

class BattleInput : public ::testing::Test {
protected:
  void SetUp() override {
    SetDefaultBindings();
    g_ReplayPlayback = 0;
    g_ReplayRecording = 0;
    g_ReplaySpeed = 4;
    g_SettingAnalogStick = 0;
    g_BattleFrame = 0;
    g_MoveHoldoff = g_NoMoveFrames = g_FireHoldoff = g_NoFireFrames = 0;
  }
  void TearDown() override {
    SetDefaultBindings();
    g_ReplayPlayback = 0;
    g_ReplayRecording = 0;
  }
};

std::vector<int> Flags() {
  return {g_Buttons[0], g_Buttons[1], g_Buttons[2], g_Button4,
          g_DirUp,      g_DirDown,    g_DirLeft,    g_DirRight};
}

TEST(ReplayWord, PacksAndUnpacksEveryField) {
  struct Case {
    const char* name;
    int keys[4], dirs[4], stickX, stickY;
    uint32_t word;
    int unpackedX, unpackedY;
  };
  const Case cases[] = {
      {"key 1, right, stick centred", {1, 0, 0, 0}, {0, 0, 0, 1}, 0, 0, 524544129u, 0, 0},
      {"nothing, stick up-left", {0, 0, 0, 0}, {0, 0, 0, 0}, -1000, -1000, 0u, -1000, -1000},
      {"everything, stick down-right", {1, 1, 1, 1}, {1, 1, 1, 1}, 1000, 1000,
       255u + (2000u << 8) + (2000u << 19), 1000, 1000},
      {"key 4 and up, stick tilted", {0, 0, 0, 1}, {1, 0, 0, 0}, -250, 731,
       8u + 16u + (750u << 8) + (1731u << 19), -250, 731},
      {"a stick beyond its range is clamped", {0, 1, 0, 0}, {0, 0, 1, 0}, 5000, -5000,
       2u + 64u + (2000u << 8), 1000, -1000},
  };
  for (const Case& c : cases) {
    const uint32_t word = PackReplayInputWord(c.keys, c.dirs, c.stickX, c.stickY);
    EXPECT_EQ(word, c.word) << c.name;
    EXPECT_EQ(word >> 30, 0u) << c.name;
    int keys[4], dirs[4], x, y;
    UnpackReplayInputWord(word, keys, dirs, &x, &y);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(keys[i], c.keys[i]) << c.name;
      EXPECT_EQ(dirs[i], c.dirs[i]) << c.name;
    }
    EXPECT_EQ(x, c.unpackedX) << c.name;
    EXPECT_EQ(y, c.unpackedY) << c.name;
  }
}

TEST_F(BattleInput, SelfDestructIsMarkedWhileRecordingAndReadInPlayback) {
  const int keys[4] = {0, 1, 0, 0}, dirs[4] = {0, 0, 1, 0};
  const uint32_t word = PackReplayInputWord(keys, dirs, 999, 1000);
  g_ReplayInput[7] = int(word);
  g_ReplayInput[8] = int(word);

  RecordReplaySelfDestruct(7); // not recording: nothing
  EXPECT_EQ(uint32_t(g_ReplayInput[7]), word);
  g_ReplayRecording = 1;
  RecordReplaySelfDestruct(7);
  RecordReplaySelfDestruct(-1);
  RecordReplaySelfDestruct(REPLAY_MAX_FRAMES);
  EXPECT_EQ(uint32_t(g_ReplayInput[7]), word | REPLAY_SELF_DESTRUCT_BIT);
  g_ReplayRecording = 0;

  // The mark changes no field of the word.
  int k[4], d[4], x, y;
  UnpackReplayInputWord(uint32_t(g_ReplayInput[7]), k, d, &x, &y);
  EXPECT_EQ(std::vector<int>(k, k + 4), std::vector<int>(keys, keys + 4));
  EXPECT_EQ(std::vector<int>(d, d + 4), std::vector<int>(dirs, dirs + 4));
  EXPECT_EQ(x, 999);
  EXPECT_EQ(y, 1000);

  EXPECT_EQ(ReplaySelfDestructRequested(7), 0); // not playing back
  g_ReplayPlayback = 1;
  EXPECT_EQ(ReplaySelfDestructRequested(7), 1);
  EXPECT_EQ(ReplaySelfDestructRequested(8), 0); // an unmarked word, as in every older file
  EXPECT_EQ(ReplaySelfDestructRequested(-1), 0);
  EXPECT_EQ(ReplaySelfDestructRequested(REPLAY_MAX_FRAMES), 0);

  // Played back, the marked word gives the same input as the unmarked one.
  g_SettingAnalogStick = 1;
  for (int frame : {7, 8}) {
    g_BattleFrame = frame;
    ApplyBattleInput(NoInput());
    EXPECT_EQ(Flags(), (std::vector<int>{0, 1, 0, 0, 0, 0, 1, 0})) << frame;
    EXPECT_EQ(g_StickX, 999) << frame;
    EXPECT_EQ(g_StickY, 1000) << frame;
  }
}

TEST_F(BattleInput, RecordsTheWordOfEveryFrameBelow200000) {
  g_ReplayRecording = 1;
  DeviceInput in = NoInput();
  in.keys[0] = 1;
  in.arrows[3] = 1;
  g_ReplayInput[5] = -1;
  g_BattleFrame = 5;
  ApplyBattleInput(in);
  // The stick readings are stored whether or not the stick setting is on.
  EXPECT_EQ(uint32_t(g_ReplayInput[5]), 524544129u);

  g_ReplayInput[REPLAY_MAX_FRAMES - 1] = 0;
  g_BattleFrame = REPLAY_MAX_FRAMES - 1;
  ApplyBattleInput(in);
  EXPECT_EQ(uint32_t(g_ReplayInput[REPLAY_MAX_FRAMES - 1]), 524544129u);

  // Beyond the buffer the battle goes on with live input and nothing is written.
  g_ReplayInput[REPLAY_MAX_FRAMES - 1] = 0;
  in.arrows[3] = 0;
  in.arrows[2] = 1;
  g_BattleFrame = REPLAY_MAX_FRAMES;
  ApplyBattleInput(in);
  EXPECT_EQ(g_ReplayInput[REPLAY_MAX_FRAMES - 1], 0);
  EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(BattleInput, PlaybackTakesKeysFromTheWordAndTheStickOnlyWithTheSetting) {
  const int keys[4] = {0, 0, 0, 1}, dirs[4] = {0, 1, 0, 0};
  g_ReplayInput[30] = int(PackReplayInputWord(keys, dirs, -400, 300));
  g_ReplayPlayback = 1;
  g_BattleFrame = 30;
  DeviceInput in = NoInput();
  in.keys[0] = 1;
  in.arrows[0] = 1;
  in.stickX = 100;
  in.stickY = -100;

  ApplyBattleInput(in);
  EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(g_StickX, 100); // stick setting off: the device's stick stays
  EXPECT_EQ(g_StickY, -100);

  g_SettingAnalogStick = 1;
  ApplyBattleInput(in);
  EXPECT_EQ(g_StickX, -400);
  EXPECT_EQ(g_StickY, 300);

  // Beyond the buffer a playback continues with live input.
  g_BattleFrame = REPLAY_MAX_FRAMES;
  ApplyBattleInput(in);
  EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(g_StickX, 100);
}

TEST_F(BattleInput, PadAndKeyboardAreCombined) {
  DeviceInput in = NoInput();
  in.pad = 32; // the binding of game key 2
  ApplyBattleInput(in);
  EXPECT_EQ(Flags(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
  in.pad = 0; // released: the next frame starts again from the keyboard
  ApplyBattleInput(in);
  EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));

  in.pad = 8 | 1 | 2 | 4 | 128; // all four directions and game key 4
  ApplyBattleInput(in);
  EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1}));

  // Any mask may be bound; a pad button sharing a bit with a binding sets its key.
  g_PadBindings[0] = 4096 | 8192;
  in = NoInput();
  in.pad = 8192;
  in.arrows[0] = in.arrows[1] = 1; // up and down at once: both flags
  ApplyBattleInput(in);
  EXPECT_EQ(Flags(), (std::vector<int>{1, 0, 0, 0, 1, 1, 0, 0}));
}

TEST_F(BattleInput, PlaybackSpeedKeysActFromFrame11AndTheLastTestedWins) {
  struct Case {
    const char* name;
    int frame;
    int keys[4], arrows[4];
    int speed;
  };
  const Case cases[] = {
      {"frame 10 ignores the keys", 10, {0, 0, 0, 0}, {0, 0, 0, 1}, 4},
      {"right", 11, {0, 0, 0, 0}, {0, 0, 0, 1}, 40},
      {"right beats everything", 11, {1, 1, 1, 1}, {1, 1, 1, 1}, 40},
      {"key 2", 11, {0, 1, 0, 0}, {0, 0, 0, 0}, 5},
      {"key 3", 12, {0, 0, 1, 0}, {0, 0, 0, 0}, 6},
      {"key 4 over key 1", 500, {1, 0, 0, 1}, {0, 0, 0, 0}, 7},
      {"up", 11, {0, 0, 0, 0}, {1, 0, 0, 0}, 12},
      {"down", 11, {0, 0, 0, 0}, {0, 1, 0, 0}, 16},
      {"left over down", 11, {0, 0, 0, 0}, {0, 1, 1, 0}, 8},
      {"no key keeps the speed", 11, {0, 0, 0, 0}, {0, 0, 0, 0}, 4},
  };
  for (const Case& c : cases) {
    g_ReplaySpeed = 4;
    g_BattleFrame = c.frame;
    DeviceInput in = NoInput();
    for (int i = 0; i < 4; ++i) in.keys[i] = c.keys[i], in.arrows[i] = c.arrows[i];
    ApplyBattleInput(in);
    EXPECT_EQ(g_ReplaySpeed, c.speed) << c.name;
  }

  // In a playback the devices choose the speed while the word drives the ship.
  const int keys[4] = {0, 0, 0, 0}, dirs[4] = {0, 0, 0, 1};
  g_ReplayInput[20] = int(PackReplayInputWord(keys, dirs, 0, 0));
  g_ReplayPlayback = 1;
  g_BattleFrame = 20;
  DeviceInput in = NoInput();
  in.keys[1] = 1;
  ApplyBattleInput(in);
  EXPECT_EQ(g_ReplaySpeed, 5);
  EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(BattleInput, IdleCountersStartOnTheTenthQuietFrame) {
  DeviceInput active = NoInput();
  active.arrows[2] = 1;
  active.keys[2] = 1;
  DeviceInput quiet = NoInput();
  quiet.keys[3] = 1; // game key 4 is not firing

  ApplyBattleInput(active);
  std::vector<int> moves, fires;
  for (int frame = 1; frame <= 12; ++frame) {
    ApplyBattleInput(quiet);
    moves.push_back(g_NoMoveFrames);
    fires.push_back(g_NoFireFrames);
  }
  const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
  EXPECT_EQ(moves, expected);
  EXPECT_EQ(fires, expected);
  EXPECT_LE(g_MoveHoldoff, 0);
  EXPECT_LE(g_FireHoldoff, 0);

  // Moving again holds the counter off but does not reset it: the scripts do that.
  ApplyBattleInput(active);
  EXPECT_EQ(g_NoMoveFrames, 3);
  EXPECT_EQ(g_NoFireFrames, 3);
  EXPECT_EQ(g_MoveHoldoff, 9);
  EXPECT_EQ(g_FireHoldoff, 9);
}

// Bindings come from a file the player edits: any number reaches the kit, which answers "up"
// for codes it does not know.
TEST_F(BattleInput, BindingsOfAnyNumberReadAsUpThroughTheKit) {
  if (std::getenv("POKERONE_HEADLESS") == nullptr || std::getenv("POKERONE_INPUT") != nullptr)
    GTEST_SKIP() << "needs the headless kit without an input script";
  const int bindings[4] = {-1, 256, 100000, INT_MIN};
  for (int k = 0; k < 4; ++k) g_KeyBindings[k] = bindings[k], g_PadBindings[k] = 0;
  g_BattleFrame = 50;
  ReadBattleInput();
  EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g_StickX, 0);
  EXPECT_EQ(g_StickY, 0);
  ReadMenuInput();
  EXPECT_EQ(Flags(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
