#include "state/startup_config.h"

int g_WindowedFlag = 1;
int g_KeyBindings[GAME_KEY_COUNT] = {2, 3, 4, 57};       // the keys 1, 2, 3 and Space
int g_ArrowKeyCodes[GAME_KEY_COUNT] = {200, 208, 203, 205};
int g_PadBindings[GAME_KEY_COUNT] = {16, 32, 64, 128};   // pad buttons 1 to 4
char g_PilotName[PILOT_NAME_SIZE] = "";
int g_HiddenTitleUnlocked = 0;
