// SlotGauges: per weapon slot in battle: energy, its cap, the cooldown and whether the slot has
// fired yet. InitBattle sets them; firing pays from the energy, the regeneration refills it.
#pragma once

#include "state/loadout_state.h"

extern float g_SlotEnergy[WEAPON_SLOT_COUNT];   // weapon energy
extern int g_SlotEnergyMax[WEAPON_SLOT_COUNT];  // 10000 + 1000 x magazine level
extern int g_SlotCooldown[WEAPON_SLOT_COUNT];   // frames until the slot may fire again
extern int g_SlotUnused[WEAPON_SLOT_COUNT];     // 1 until the slot first fires
