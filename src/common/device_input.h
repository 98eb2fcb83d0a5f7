// The devices as read in one frame, and the game keys and directions they give: shared by the
// menu input and the battle's input routine.
#pragma once

#include "state/startup_config.h"

// Game keys and arrows are 0 or 1.
struct DeviceInput {
  int keys[GAME_KEY_COUNT];   // the keyboard keys bound to game keys 1-4
  int arrows[4];              // the arrow keys: up, down, left, right
  int pad;                    // pad 1 buttons: 1 down, 2 left, 4 right, 8 up, 16 << n button n+1
  int stickX, stickY;         // pad 1 stick
};

// Reads keyboard, pad and stick through the kit. Bindings are passed to the kit as they are:
// a code the kit does not know reads as up.
void SampleDeviceInput(DeviceInput* in);
// The game keys and directions from keyboard OR pad (the pad never clears a flag) as one bit
// each: game keys 1-4 in bits 0-3, up, down, left, right in bits 4-7 (the low byte of a replay
// word).
constexpr int GAME_KEY_UP_BIT = 16;
int GameKeyBits(const DeviceInput& in);
// The eight flags of InputState (g_Buttons, g_Button4, g_DirUp..g_DirRight) from such bits.
void SetGameKeysFromBits(int bits);
// Game keys and directions of InputState from the devices: the two above.
void SetGameKeysFromDevices(const DeviceInput& in);
