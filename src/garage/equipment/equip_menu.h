// The equipment department: the whole loadout on one screen (star stone, custom-made and
// loadout-file cells, three weapon slots with their upgrades, five part slots, eleven latent
// abilities, the four stats), the causes that make the loadout invalid, the five sub-screens,
// and the weapon trial on key 4. It cannot be left while the loadout is invalid.
#pragma once

#include "state/battle_kinds.h" // WEAPON_TRIAL_STAGE_ID, the stage id of the weapon trial

// Cells of the hub.
constexpr int EQUIP_CELL_CUSTOM_MADE = 15;
constexpr int EQUIP_CELL_STAR_STONE = 17;
constexpr int EQUIP_CELL_DATA = 19;
constexpr int EQUIP_CELL_WEAPON_FIRST = 35; // slots 1, 2, 3 on cells 35, 45, 55
constexpr int EQUIP_CELL_PART_FIRST = 75;   // slots 1..5 on cells 75..79
constexpr int EQUIP_CELL_PLATE = 41;

// Clears the pending replay recording and runs frames until key 2 leaves with every loadout
// error flag clear. Returns 0. Esc or a closed window ends the program without saving.
int RunEquipMenu();
// One frame of the hub; 1 when the player leaves.
int RunEquipMenuFrame();

// The hub's cell of ability i (1..11) and of upgrade kind k of weapon slot s.
int EquipAbilityCell(int ability);
int EquipUpgradeCell(int slot, int kind);

// The weapon trial's start: when key 4 was pressed and the four stat minimums hold, sets the
// level, the stage id and the seeds as a battle start needs them and answers 1; otherwise 0
// and nothing changes.
int PrepareWeaponTrial();
// The parts of a frame, in their order: the overview of the loadout, the error lines, and the
// panel of the cell under the pointer with its key-1 action.
void DrawEquipOverview();
void DrawLoadoutErrorLines();
void HandleEquipCell();
// Line `line` (0..3, from y 170) of an effect cell's panel for level L, as printed; false when
// the cell has no such line.
bool FormatEquipEffectLine(int cell, int line, int level, char* out, int size);
