// The part slot screen: the 64 parts on an 8 x 8 grid with the state of each (not owned, owned
// and not fitted, fitted, fitted more often than owned), the slots' parts tagged 1..5, the slot
// bar along the top, and for the owned part under the pointer its code, name, grant icons and a
// preview of how the four stats change if it replaces the current slot's part. Key 1 fits it
// into the current slot (g_WorkIndex, 0..4); key 4 steps the slot.
#pragma once

// The deltas of the owned part under the pointer, which the change preview reads.
extern int g_CandidatePartArmor;
extern int g_CandidatePartVernier;
extern int g_CandidatePartForce;
extern int g_CandidatePartEngine;

// Runs frames until key 2; the slot is in g_WorkIndex and stays there. Returns 0.
int RunPartSlotMenu();
// One frame; 1 when key 2 leaves (nothing of that frame is drawn).
int RunPartSlotFrame();
// Copies a part's row into a part slot and recomputes the loadout.
void FitPart(int slot, int partId);
// The preview of the candidate deltas against the current slot. Returns 0.
int DrawPartChangePreview();
