// PopupSlots: the 20 reinforcement popups the stage scripts post and the battle display slides
// in, shows and slides out.
#pragma once

constexpr int POPUP_SLOT_COUNT = 20;
constexpr int POPUP_TEXT_SIZE = 30;

extern int g_PopupTimer[POPUP_SLOT_COUNT]; // frames left; free when below 1; 200 when posted
extern int g_PopupX[POPUP_SLOT_COUNT];     // x of the text; 640 (off screen) when posted
extern char g_PopupText[POPUP_SLOT_COUNT][POPUP_TEXT_SIZE];
