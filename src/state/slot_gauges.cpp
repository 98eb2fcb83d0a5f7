/*
 * Zero-initialised per-slot gauges, left unset until a battle fills each slot.
 */
#include "state/slot_gauges.h"

float g_SlotEnergy[WEAPON_SLOT_COUNT] = {};
int g_SlotEnergyMax[WEAPON_SLOT_COUNT] = {};
int g_SlotCooldown[WEAPON_SLOT_COUNT] = {};
int g_SlotUnused[WEAPON_SLOT_COUNT] = {};
