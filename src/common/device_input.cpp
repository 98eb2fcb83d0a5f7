#include "common/device_input.h"

#include "common/slot_lanes.h"
#include "platform/kit.h"
#include "state/input_state.h"

void SampleDeviceInput(DeviceInput* in) {
  // Nothing held anywhere, as on every frame of a replay check: every answer below would be 0.
  if (AnyDeviceInput() == 0) {
    *in = DeviceInput{};
    return;
  }
  for (int k = 0; k < GAME_KEY_COUNT; ++k) in->keys[k] = IsKeyDown(g_KeyBindings[k]) != 0;
  for (int d = 0; d < 4; ++d) in->arrows[d] = IsKeyDown(g_ArrowKeyCodes[d]) != 0;
  in->pad = GetPadButtons(1);
  in->stickX = 0;
  in->stickY = 0;
  GetPadStick(&in->stickX, &in->stickY, 1);
}

// The keys and arrows four at a time, and the pad's part only with a button down: the battle
// reads this on every frame, mostly with nothing held.
int GameKeyBits(const DeviceInput& in) {
  static_assert(GAME_KEY_COUNT == SLOT_LANES, "four keys, four arrows");
  int bits = LaneBits(LoadLanes(in.keys) != SplatLanes(0)) |
             LaneBits(LoadLanes(in.arrows) != SplatLanes(0)) << 4;
  const int pad = in.pad;
  if (pad == 0) return bits;
  if (pad & 8) bits |= GAME_KEY_UP_BIT;
  if (pad & 1) bits |= GAME_KEY_UP_BIT << 1;
  if (pad & 2) bits |= GAME_KEY_UP_BIT << 2;
  if (pad & 4) bits |= GAME_KEY_UP_BIT << 3;
  for (int k = 0; k < 4; ++k)
    if (pad & g_PadBindings[k]) bits |= 1 << k;
  return bits;
}

void SetGameKeysFromBits(int bits) {
  g_Buttons[0] = bits & 1;
  g_Buttons[1] = (bits >> 1) & 1;
  g_Buttons[2] = (bits >> 2) & 1;
  g_Button4 = (bits >> 3) & 1;
  g_DirUp = (bits >> 4) & 1;
  g_DirDown = (bits >> 5) & 1;
  g_DirLeft = (bits >> 6) & 1;
  g_DirRight = (bits >> 7) & 1;
}

void SetGameKeysFromDevices(const DeviceInput& in) { SetGameKeysFromBits(GameKeyBits(in)); }
