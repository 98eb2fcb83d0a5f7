#include "common/device_input.h"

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

void SetGameKeysFromDevices(const DeviceInput& in) {
  g_Buttons[0] = in.keys[0];
  g_Buttons[1] = in.keys[1];
  g_Buttons[2] = in.keys[2];
  g_Button4 = in.keys[3];
  g_DirUp = in.arrows[0];
  g_DirDown = in.arrows[1];
  g_DirLeft = in.arrows[2];
  g_DirRight = in.arrows[3];
  if (in.pad & 8) g_DirUp = 1;
  if (in.pad & 1) g_DirDown = 1;
  if (in.pad & 2) g_DirLeft = 1;
  if (in.pad & 4) g_DirRight = 1;
  for (int k = 0; k < 3; ++k)
    if (in.pad & g_PadBindings[k]) g_Buttons[k] = 1;
  if (in.pad & g_PadBindings[3]) g_Button4 = 1;
}
