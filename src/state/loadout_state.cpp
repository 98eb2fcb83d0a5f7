/*
 * Storage of the loadout, weapon slots and part slots; base stats and limits start at the new-game
 * values, derived values at zero until RecomputeLoadout runs.
 */
#include "state/loadout_state.h"

// Each base stat equals both its limits, so ClampLoadoutToLimits leaves it unchanged.
int g_BaseArmor = 250, g_BaseVernier = 50, g_BaseForce = 100, g_BaseEngine = 75;
int g_Armor = 0, g_Vernier = 0, g_Force = 0, g_Engine = 0;
int g_ArmorUpperLimit = 250, g_ArmorLowerLimit = 250;
int g_VernierUpperLimit = 50, g_VernierLowerLimit = 50;
int g_ForceUpperLimit = 100, g_ForceLowerLimit = 100;
int g_EngineUpperLimit = 75, g_EngineLowerLimit = 75;
int g_CustomPoints = 0;
int g_CpStatPart = 0;
int g_CpAbilityPart = 0;
int g_StarStoneId = 4; // "Leo"
int g_StarStoneTime = 500;
int g_AbilityBaseLevel[ABILITY_POSITION_COUNT] = {};
// Every maximum starts at 0, so before SetNewGameValues or ResetDevelopments any positive base
// level raises flag 4.
int g_AbilityMaxLevel[ABILITY_POSITION_COUNT] = {};
int g_AbilityLevel[ABILITY_LEVEL_COUNT] = {};
int g_PartEquipCount[PART_EQUIP_COUNT_SIZE] = {};

int g_SlotWeaponType[WEAPON_SLOT_COUNT] = {};
int g_SlotRegenClass[WEAPON_SLOT_COUNT] = {};
int g_SlotCost[WEAPON_SLOT_COUNT] = {};
int g_SlotInterval[WEAPON_SLOT_COUNT] = {};
int g_SlotSpecLevel[WEAPON_SLOT_COUNT] = {};
int g_SlotSupplyLevel[WEAPON_SLOT_COUNT] = {};
int g_SlotMagazineLevel[WEAPON_SLOT_COUNT] = {};

int g_PartSlotId[PART_SLOT_COUNT] = {};
int g_PartSlotArmor[PART_SLOT_COUNT] = {};
int g_PartSlotVernier[PART_SLOT_COUNT] = {};
int g_PartSlotForce[PART_SLOT_COUNT] = {};
int g_PartSlotEngine[PART_SLOT_COUNT] = {};
int g_PartSlotAbilityA[PART_SLOT_COUNT] = {};
int g_PartSlotAbilityB[PART_SLOT_COUNT] = {};
int g_PartSlotAbilityC[PART_SLOT_COUNT] = {};
