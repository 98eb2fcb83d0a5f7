// InputState: this frame's game keys, directions, analog stick and the menu pointer, as the
// battle's input routine or the menu input leaves them.
#pragma once

extern int g_Buttons[3];            // game keys 1-3 (index = weapon slot)
extern int g_Button4;               // game key 4
extern int g_DirUp, g_DirDown, g_DirLeft, g_DirRight;
extern int g_StickX, g_StickY;      // analog stick, -1000..1000 per axis, y down
extern int g_MenuButtonLatch[3];    // menus: keys 1, 2 and 4 held since their press
extern int g_CursorX, g_CursorY;    // menus: the pointer, 1..479 each
extern int g_CursorCell;            // menus: 48-pixel cell under the pointer, 0..99
