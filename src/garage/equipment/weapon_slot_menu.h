// The weapon slot screen: the 56 weapon types on a grid of 8 columns by 7 rows (one row per
// element), the cells of owned weapons coloured by the slot that holds them, the slots' weapons
// tagged F, S and T, and the identity texts and figures of the owned weapon under the pointer.
// Key 1 puts that weapon into the current slot (g_WorkIndex, 0..2); key 4 steps the slot.
#pragma once

// Runs frames until key 2; the slot to fill is in g_WorkIndex and stays there. Returns 0.
int RunWeaponSlotMenu();
// One frame; 1 when key 2 leaves (nothing of that frame is drawn).
int RunWeaponSlotFrame();

// The menu cell of weapon type t, and the type on a cell (0: none).
int WeaponCellOfType(int type);
int WeaponTypeAtCell(int cell);
