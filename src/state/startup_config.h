// StartupConfig: window mode, the bindings of the four game keys on keyboard and pad, and the
// pilot name, read once from the configuration file at start-up and never saved. The values
// below are the defaults that stand when the file is missing or short.
#pragma once

constexpr int GAME_KEY_COUNT = 4;
constexpr int PILOT_NAME_SIZE = 36; // 35 bytes of text and the terminating zero

extern int g_WindowedFlag;                    // 1: a window; anything else: full screen
extern int g_KeyBindings[GAME_KEY_COUNT];     // key codes of game keys 1-4
extern int g_ArrowKeyCodes[GAME_KEY_COUNT];   // up, down, left, right (fixed)
extern int g_PadBindings[GAME_KEY_COUNT];     // pad-button masks of game keys 1-4
extern char g_PilotName[PILOT_NAME_SIZE];
extern int g_HiddenTitleUnlocked;             // 1 when the pilot name is the hidden one
