#include "state/input_state.h"

int g_Buttons[3] = {};
int g_Button4 = 0;
int g_DirUp = 0, g_DirDown = 0, g_DirLeft = 0, g_DirRight = 0;
int g_StickX = 0, g_StickY = 0;
// Set at start-up: the key that left the title screens may still be down when the base map
// opens, and is no press there until it is released.
int g_MenuButtonLatch[3] = {1, 1, 1};
int g_CursorX = 216, g_CursorY = 216;
int g_CursorCell = 44;
