// InputState (this frame's game keys, directions, analog stick and the menu pointer), the
// battle's input routine, the packed per-frame replay word and ReplayState.
#pragma once

#include <cstdint>

#include "state/battle_state.h" // g_BattleFrame, g_StageId and the idle counters
#include "state/startup_config.h"

// ---- InputState ----
extern int g_Buttons[3];            // game keys 1-3 (index = weapon slot)
extern int g_Button4;               // game key 4
extern int g_DirUp, g_DirDown, g_DirLeft, g_DirRight;
extern int g_StickX, g_StickY;      // analog stick, -1000..1000 per axis, y down
extern int g_MenuButtonLatch[3];    // menus: keys 1, 2 and 4 held since their press
extern int g_CursorX, g_CursorY;    // menus: the pointer, 1..479 each
extern int g_CursorCell;            // menus: 48-pixel cell under the pointer, 0..99

// The devices as read in one frame. Game keys and arrows are 0 or 1.
struct DeviceInput {
  int keys[GAME_KEY_COUNT];   // the keyboard keys bound to game keys 1-4
  int arrows[4];              // the arrow keys: up, down, left, right
  int pad;                    // pad 1 buttons: 1 down, 2 left, 4 right, 8 up, 16 << n button n+1
  int stickX, stickY;         // pad 1 stick
};

// Reads keyboard, pad and stick through the kit. Bindings are passed to the kit as they are:
// a code the kit does not know reads as up.
void SampleDeviceInput(DeviceInput* in);
// Game keys and directions from keyboard OR pad (the pad never clears a flag).
void SetGameKeysFromDevices(const DeviceInput& in);

// ---- ReplayInputWord ----
// One word per battle frame: bits 0-3 game keys 1-4, bits 4-7 up, down, left, right, bits 8-18
// stick x + 1000, bits 19-29 stick y + 1000, bit 31 the self-destruct acted on that frame.
using ReplayInputWord = uint32_t;
constexpr int REPLAY_MAX_FRAMES = 200000;
constexpr ReplayInputWord REPLAY_SELF_DESTRUCT_BIT = 0x80000000u;

// Packs game keys 1-4, directions (up, down, left, right) and the stick (each axis clamped to
// -1000..1000) into a word.
ReplayInputWord PackReplayInputWord(const int keys[4], const int dirs[4], int stickX, int stickY);
// The reverse; the self-destruct bit is not part of any field.
void UnpackReplayInputWord(ReplayInputWord word, int keys[4], int dirs[4], int* stickX,
                           int* stickY);

// ---- ReplayState ----
extern int g_ReplayPlayback;   // 1: input comes from g_ReplayInput
extern int g_ReplayRecording;  // 1: this battle's words are recorded (and not saved yet)
extern int g_ReplayInput[REPLAY_MAX_FRAMES]; // ReplayInputWord bits, index = battle frame
extern int g_ReplaySpeed;      // 4 normal; 5-7 slow; 8, 12, 16, 40 fast
extern int g_RunSeed;          // battle seed, 0..99,999,999
extern int g_ReplayStartExp;   // g_Exp at the start of the recorded battle
extern int g_ReplayStageId;
extern int g_ReplayFrameCount; // words loaded for playback
extern int g_DisplayLevel;     // g_Level - 1 as of the last battle frame

// One controlled battle frame: devices into InputState, the playback speed keys (from frame 11),
// the stored word in place of the devices during a playback, the word recorded while
// recording (frames below 200,000 only), and the idle counters.
int ReadBattleInput();
// The same from given device readings.
void ApplyBattleInput(const DeviceInput& in);

// Self-destruct in replays. The word index is the battle frame under which that frame's input
// word was recorded or read. While recording, marks that word; during a playback, answers
// whether the word asks for the self-destruct.
void RecordReplaySelfDestruct(int wordIndex);
int ReplaySelfDestructRequested(int wordIndex);
