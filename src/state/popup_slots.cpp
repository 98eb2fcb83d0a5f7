/*
 * Zero-initialised storage, so every slot is free (timer below 1) until the first post.
 */
#include "state/popup_slots.h"

int g_PopupTimer[POPUP_SLOT_COUNT];
int g_PopupX[POPUP_SLOT_COUNT];
char g_PopupText[POPUP_SLOT_COUNT][POPUP_TEXT_SIZE];
