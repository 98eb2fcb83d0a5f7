// The loadout the player takes into battle: LoadoutState (base and current stats, development
// limits, CP, star stone, latent-ability levels, part equip counts), WeaponSlots (the three
// weapon slots) and PartSlots (the five part slots). The garage chooses the base values;
// RecomputeLoadout derives the rest; the battle reads only the derived values.
#pragma once

constexpr int WEAPON_SLOT_COUNT = 3;
constexpr int PART_SLOT_COUNT = 5;
constexpr int ABILITY_POSITION_COUNT = 20; // latent abilities by list position 1..20
constexpr int ABILITY_LEVEL_COUNT = 14;    // effective levels, by ability number 1..11
constexpr int PART_EQUIP_COUNT_SIZE = 64;  // one counter per part id

// ---- LoadoutState ----
// Base stats (chosen on the custom-made screen) and current stats (base + part deltas).
extern int g_BaseArmor, g_BaseVernier, g_BaseForce, g_BaseEngine;
extern int g_Armor, g_Vernier, g_Force, g_Engine;
// Development limits of the base stats.
extern int g_ArmorUpperLimit, g_ArmorLowerLimit;
extern int g_VernierUpperLimit, g_VernierLowerLimit;
extern int g_ForceUpperLimit, g_ForceLowerLimit;
extern int g_EngineUpperLimit, g_EngineLowerLimit;
// CP of the loadout and its two terms as last computed.
extern int g_CustomPoints;
extern int g_CpStatPart;
extern int g_CpAbilityPart;
// Equipped star stone (0..12) and its activation time.
extern int g_StarStoneId;
extern int g_StarStoneTime;
// Chosen and developed levels by list position (index = position - 1).
extern int g_AbilityBaseLevel[ABILITY_POSITION_COUNT];
extern int g_AbilityMaxLevel[ABILITY_POSITION_COUNT];
// Effective levels of abilities 1..11 at entries 1..11; entry 0 counts empty grant codes;
// entries 12 and 13 are carried through the files but never computed.
extern int g_AbilityLevel[ABILITY_LEVEL_COUNT];
// Number of part slots holding each part id.
extern int g_PartEquipCount[PART_EQUIP_COUNT_SIZE];

// ---- WeaponSlots ----
extern int g_SlotWeaponType[WEAPON_SLOT_COUNT]; // 1..56
extern int g_SlotRegenClass[WEAPON_SLOT_COUNT];
extern int g_SlotCost[WEAPON_SLOT_COUNT];       // energy per shot
extern int g_SlotInterval[WEAPON_SLOT_COUNT];   // frames between shots
extern int g_SlotSpecLevel[WEAPON_SLOT_COUNT];
extern int g_SlotSupplyLevel[WEAPON_SLOT_COUNT];
extern int g_SlotMagazineLevel[WEAPON_SLOT_COUNT];

// ---- PartSlots ----
extern int g_PartSlotId[PART_SLOT_COUNT]; // part id 0..63
extern int g_PartSlotArmor[PART_SLOT_COUNT];
extern int g_PartSlotVernier[PART_SLOT_COUNT];
extern int g_PartSlotForce[PART_SLOT_COUNT];
extern int g_PartSlotEngine[PART_SLOT_COUNT];
// Grant codes of the abilities the part gives (0 = none).
extern int g_PartSlotAbilityA[PART_SLOT_COUNT];
extern int g_PartSlotAbilityB[PART_SLOT_COUNT];
extern int g_PartSlotAbilityC[PART_SLOT_COUNT];
