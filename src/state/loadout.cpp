/*
 * Keeps the garage's loadout consistent. FitWeapon copies a weapon row into a slot,
 * ComputeCustomPoints totals CP from base stats and weighted base levels, and ClampLoadoutToLimits
 * and ResetDevelopments pull base values back into the development limits. RecomputeLoadout
 * derives current stats, effective ability and upgrade levels, part equip counts and the eight
 * error flags from the base values and part slots. It reads g_CustomPoints as stored, so
 * ComputeCustomPoints must run first for flag 4 to match the current loadout.
 */
#include "state/loadout.h"

#include "state/campaign_state.h"
#include "state/part_table.h"
#include "state/star_stone_table.h"
#include "state/weapon_table.h"

int g_LoadoutErrors[LOADOUT_ERROR_COUNT] = {};

namespace {

// The upgrade level array of one kind.
int* UpgradeLevels(int kind) {
  // Any kind other than 0 or 1 selects the Magazine+ array; ApplyGrantCode passes only 0..2.
  switch (kind) {
  case UPGRADE_SPEC: return g_SlotSpecLevel;
  case UPGRADE_SUPPLY: return g_SlotSupplyLevel;
  default: return g_SlotMagazineLevel;
  }
}

// One grant code of a fitted part: codes 0..11 raise that g_AbilityLevel entry (0 only counts
// empty codes), 12..20 raise the weapon upgrade they name; any other code grants nothing.
void ApplyGrantCode(int code) {
  if (code >= 0 && code < 12) {
    g_AbilityLevel[code] += 1;
  } else if (code >= 12 && code <= 20) {
    // Grant codes run by kind, then slot: code 16 gives (16 - 12) / 3 = 1 (Supply+) and (16 - 12)
    // % 3 = 1, the second weapon slot.
    UpgradeLevels((code - 12) / 3)[(code - 12) % 3] += 1;
  }
}

// A linear scan, so a part fitted in two slots still yields its set bonus once.
bool PartFitted(int partId) {
  for (int p = 0; p < PART_SLOT_COUNT; ++p)
    if (g_PartSlotId[p] == partId) return true;
  return false;
}

bool OutsideLimits(int value, int lower, int upper) { return value > upper || value < lower; }

// The upper bound is applied first, so when lower exceeds upper the result is lower: 300 with
// limits 250..200 becomes 200, then 250.
int ClampToLimits(int value, int lower, int upper) {
  if (value > upper) value = upper;
  if (value < lower) value = lower;
  return value;
}

bool PartIdValid(int partId) { return PartIdInTable(partId); }

} // namespace

void FitWeapon(int slot, int type) {
  const WeaponRow& row = WeaponRowOf(type);
  g_SlotWeaponType[slot] = type;
  g_SlotRegenClass[slot] = row.regenClass;
  g_SlotCost[slot] = row.cost;
  g_SlotInterval[slot] = row.interval;
}

// The range test short-circuits, so g_WeaponOwned is never indexed at type - 1 outside the table.
bool WeaponTypeOwned(int type) { return WeaponTypeValid(type) && g_WeaponOwned[type - 1] != 0; }

bool StarStoneOwned(int stone) {
  return StarStoneIdValid(stone) && g_StarStoneOwned[stone] != 0;
}

int PartOwnedCount(int partId) { return PartIdInTable(partId) ? g_PartOwned[partId] : 0; }

// New-game defaults give 250 / 2 + 50 + 100 + 75 = 350 plus weighted base levels 50, exactly 400,
// which does not raise flag 4.
void ComputeCustomPoints() {
  g_CpStatPart = g_BaseArmor / 2 + g_BaseVernier + g_BaseForce + g_BaseEngine;
  int abilityPart = 0;
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i)
    abilityPart += g_AbilityBaseLevel[i] * ABILITY_CP_WEIGHT[i];
  g_CpAbilityPart = abilityPart;
  g_CustomPoints = g_CpStatPart + g_CpAbilityPart;
}

// Upper and lower limits become equal, so the next ClampLoadoutToLimits forces each base stat to
// that single value.
void ResetDevelopments() {
  g_ArmorUpperLimit = g_ArmorLowerLimit = NEW_ARMOR_LIMIT;
  g_VernierUpperLimit = g_VernierLowerLimit = NEW_VERNIER_LIMIT;
  g_ForceUpperLimit = g_ForceLowerLimit = NEW_FORCE_LIMIT;
  g_EngineUpperLimit = g_EngineLowerLimit = NEW_ENGINE_LIMIT;
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i) g_AbilityMaxLevel[i] = 1;
  g_AbilityMaxLevel[QUICK_DASH_INDEX] = 0;
}

void ClampLoadoutToLimits() {
  g_BaseArmor = ClampToLimits(g_BaseArmor, g_ArmorLowerLimit, g_ArmorUpperLimit);
  g_BaseVernier = ClampToLimits(g_BaseVernier, g_VernierLowerLimit, g_VernierUpperLimit);
  g_BaseForce = ClampToLimits(g_BaseForce, g_ForceLowerLimit, g_ForceUpperLimit);
  g_BaseEngine = ClampToLimits(g_BaseEngine, g_EngineLowerLimit, g_EngineUpperLimit);
  // A base level above its maximum drops to 0, not to the maximum: level 3 with maximum 1 becomes
  // 0. Negative levels are left for flag 4.
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i)
    if (g_AbilityBaseLevel[i] > g_AbilityMaxLevel[i]) g_AbilityBaseLevel[i] = 0;
}

int RecomputeLoadout() {
  // Current stats.
  g_Armor = g_BaseArmor;
  // New-game parts trace as 50 + 16 + 1 = 67 vernier and 75 - 15 - 12 - 12 + 4 - 4 = 36 engine.
  g_Vernier = g_BaseVernier;
  g_Force = g_BaseForce;
  g_Engine = g_BaseEngine;
  for (int p = 0; p < PART_SLOT_COUNT; ++p) {
    g_Armor += g_PartSlotArmor[p];
    g_Vernier += g_PartSlotVernier[p];
    g_Force += g_PartSlotForce[p];
    g_Engine += g_PartSlotEngine[p];
  }

  // Effective levels: part grants, then base levels, then the cap.
  for (int n = 0; n <= 11; ++n) g_AbilityLevel[n] = 0;
  // These are zeroed first because ApplyGrantCode and the base-level pass only add.
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    g_SlotSpecLevel[s] = 0;
    g_SlotSupplyLevel[s] = 0;
    g_SlotMagazineLevel[s] = 0;
  }
  // Each part holds three codes; with every code empty, g_AbilityLevel[0] ends at 15.
  for (int p = 0; p < PART_SLOT_COUNT; ++p) {
    ApplyGrantCode(g_PartSlotAbilityA[p]);
    ApplyGrantCode(g_PartSlotAbilityB[p]);
    ApplyGrantCode(g_PartSlotAbilityC[p]);
  }
  for (int n = 1; n <= 11; ++n) g_AbilityLevel[n] += g_AbilityBaseLevel[n - 1];
  // Positions run by slot: Supply+ of the second slot is position 12 + 3 + 1 = 16, base level
  // index 15.
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    g_SlotSpecLevel[s] += g_AbilityBaseLevel[UpgradePosition(s, UPGRADE_SPEC) - 1];
    g_SlotSupplyLevel[s] += g_AbilityBaseLevel[UpgradePosition(s, UPGRADE_SUPPLY) - 1];
    g_SlotMagazineLevel[s] += g_AbilityBaseLevel[UpgradePosition(s, UPGRADE_MAGAZINE) - 1];
  }
  // The cap applies before the set bonuses, so those can push a level past 10: level 10 plus the
  // part 57 bonus gives 15.
  for (int n = 1; n <= 11; ++n)
    if (g_AbilityLevel[n] > ABILITY_LEVEL_CAP) g_AbilityLevel[n] = ABILITY_LEVEL_CAP;
  for (int kind = UPGRADE_SPEC; kind <= UPGRADE_MAGAZINE; ++kind) {
    int* levels = UpgradeLevels(kind);
    for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
      if (levels[s] > ABILITY_LEVEL_CAP) levels[s] = ABILITY_LEVEL_CAP;
  }

  // Set bonuses, once per fitted part id, after the cap.
  for (int n = 1; n <= 5; ++n)
    if (PartFitted(56 + n)) g_AbilityLevel[n] += 5; // parts 57..61: abilities 1..5
  if (PartFitted(62)) {
    g_AbilityLevel[9] += 3;
    g_AbilityLevel[10] += 3;
    g_AbilityLevel[11] += 3;
  }
  // Only the first weapon slot gains this bonus.
  if (PartFitted(63)) {
    g_SlotSpecLevel[0] += 3;
    g_SlotSupplyLevel[0] += 3;
    g_SlotMagazineLevel[0] += 3;
  }

  // Part equip counts. A part id outside the table counts nowhere (it raises flag 6 below).
  for (int id = 0; id < PART_EQUIP_COUNT_SIZE; ++id) g_PartEquipCount[id] = 0;
  // Duplicates count once per slot, which flag 7 compares with ownership.
  for (int p = 0; p < PART_SLOT_COUNT; ++p)
    if (PartIdValid(g_PartSlotId[p])) g_PartEquipCount[g_PartSlotId[p]] += 1;

  // Error flags.
  for (int f = 0; f < LOADOUT_ERROR_COUNT; ++f) g_LoadoutErrors[f] = 0;
  // These thresholds test current stats, after part deltas.
  if (g_Armor < 10) g_LoadoutErrors[0] = 1;
  if (g_Vernier < 5) g_LoadoutErrors[1] = 1;
  if (g_Force < 10) g_LoadoutErrors[2] = 1;
  if (g_Engine < 0) g_LoadoutErrors[3] = 1;

  // The limit tests are strict; a base stat equal to either limit passes.
  bool customError = OutsideLimits(g_BaseArmor, g_ArmorLowerLimit, g_ArmorUpperLimit) ||
                     OutsideLimits(g_BaseVernier, g_VernierLowerLimit, g_VernierUpperLimit) ||
                     OutsideLimits(g_BaseForce, g_ForceLowerLimit, g_ForceUpperLimit) ||
                     OutsideLimits(g_BaseEngine, g_EngineLowerLimit, g_EngineUpperLimit) ||
                     g_CustomPoints > CUSTOM_POINTS_MAX;
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i)
    if (g_AbilityBaseLevel[i] > g_AbilityMaxLevel[i] || g_AbilityBaseLevel[i] < 0)
      customError = true;
  if (customError) g_LoadoutErrors[4] = 1;

  // Checks the pairs (0,1), (0,2) and (1,2). Type 1 is kind (0 % 8) / 2 = 0 and type 9 is (8 % 8)
  // / 2 = 0, so fitting both raises flag 5.
  for (int a = 0; a < WEAPON_SLOT_COUNT; ++a)
    for (int b = a + 1; b < WEAPON_SLOT_COUNT; ++b)
      if (WeaponKind(g_SlotWeaponType[a]) == WeaponKind(g_SlotWeaponType[b]))
        g_LoadoutErrors[5] = 1;

  bool missing = !StarStoneOwned(g_StarStoneId);
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
    if (!WeaponTypeOwned(g_SlotWeaponType[s])) missing = true;
  for (int p = 0; p < PART_SLOT_COUNT; ++p)
    if (!PartIdValid(g_PartSlotId[p])) missing = true;
  if (missing) g_LoadoutErrors[6] = 1;

  // Part ids outside the table were counted nowhere, so they raise only flag 6.
  for (int id = 0; id < PART_ID_COUNT; ++id)
    if (g_PartOwned[id] < g_PartEquipCount[id]) g_LoadoutErrors[7] = 1;
  // Always 0; the outcome lies in the flags.
  return 0;
}
