// The equipment data screen: the 20 loadout files on their cells, a save or load mode (key 4
// switches; every visit opens in save mode), the texts and a preview of the file under the
// pointer, and key 1 saving into or loading from that file. Every frame fits the loadout to the
// current limits and recomputes it, so a loaded loadout is clamped at once.
#pragma once

// Runs frames until key 2. Returns 0.
int RunEquipDataMenu();
// One frame; 1 when key 2 leaves.
int RunEquipDataFrame();

// The cell of file n (1..20), and the file on a cell (0: none).
int EquipDataCell(int fileNumber);
int EquipDataFileAtCell(int cell);
// The preview of the file last peeked (nothing of a file without a loadout).
void DrawLoadoutPreview();
