#include "state/popup_slots.h"

#include "common/cp932_text.h"

int g_PopupTimer[POPUP_SLOT_COUNT];
int g_PopupX[POPUP_SLOT_COUNT];
char g_PopupText[POPUP_SLOT_COUNT][POPUP_TEXT_SIZE];

void PostReinforcementPopup(const char* text) {
  for (int slot = 0; slot < POPUP_SLOT_COUNT; ++slot) {
    if (g_PopupTimer[slot] >= 1) continue;
    g_PopupTimer[slot] = 200;
    g_PopupX[slot] = 640;
    CopyTextBounded(g_PopupText[slot], POPUP_TEXT_SIZE, text);
    return;
  }
}
