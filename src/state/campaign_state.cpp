#include "state/campaign_state.h"

#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/stage_records.h"

int g_Coins = 60; // the first daily refresh makes it 90
int g_Exp = 0;
int g_Level = 0;
int g_Capital = 0;
int g_Points = 0;
int g_Candy = 0;
int g_TotalPoints = 0;
int g_TotalBestScore = 0;
int g_TotalClearLevel = 2000;
int g_LifetimeKills = 0;
int g_LastPlayDate[3] = {0, 0, 0};
int g_WeaponOwned[WEAPON_TYPE_COUNT] = {};
int g_PartOwned[PART_ID_COUNT] = {};
int g_StarStoneOwned[STAR_STONE_COUNT] = {};
int g_ItemOwned[ITEM_COUNT] = {};
int g_MapBookOwned[MAP_BOOK_COUNT] = {};
int g_StoryProgress[EPISODE_COUNT] = {};
int g_KillCounts[KILL_COUNTER_COUNT] = {};

namespace {

// The new-game loadout: weapon types 1, 3, 5 and the five starting parts.
constexpr int kNewWeaponType[WEAPON_SLOT_COUNT] = {1, 3, 5};
constexpr int kNewPartId[PART_SLOT_COUNT] = {0, 10, 20, 39, 41};
constexpr int kNewPartArmor[PART_SLOT_COUNT] = {38, 0, 0, 0, 2};
constexpr int kNewPartVernier[PART_SLOT_COUNT] = {0, 16, 0, 0, 1};
constexpr int kNewPartForce[PART_SLOT_COUNT] = {0, 0, 16, 0, 6};
constexpr int kNewPartEngine[PART_SLOT_COUNT] = {-15, -12, -12, 4, -4};
// Base levels by list position 1..20 (index = position - 1).
constexpr int kNewAbilityBaseLevel[ABILITY_POSITION_COUNT] = {1, 1, 1, 1, 1, 0, 0, 1, 0, 1,
                                                              0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr int kNewOwnedWeaponTypes[] = {1, 3, 5, 7};
constexpr int kNewOwnedStarStones[] = {0, 4, 8};

} // namespace

void SetNewGameValues() {
  SetNewStageRecords(); // nothing cleared, every "lowest" record at its ceiling
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) FitWeapon(s, kNewWeaponType[s]);
  for (int p = 0; p < PART_SLOT_COUNT; ++p) {
    g_PartSlotId[p] = kNewPartId[p];
    g_PartSlotArmor[p] = kNewPartArmor[p];
    g_PartSlotVernier[p] = kNewPartVernier[p];
    g_PartSlotForce[p] = kNewPartForce[p];
    g_PartSlotEngine[p] = kNewPartEngine[p];
  }
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i) g_AbilityMaxLevel[i] = 1;
  g_AbilityMaxLevel[5] = 0; // the quick dash is developed later
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    g_SlotSupplyLevel[s] = 1;
    g_SlotSpecLevel[s] = 1;
    g_SlotMagazineLevel[s] = 1;
  }
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i) g_AbilityBaseLevel[i] = kNewAbilityBaseLevel[i];
  // Effective levels of abilities 1..11 follow the base levels (no part grants anything yet).
  for (int n = 1; n <= 11; ++n) g_AbilityLevel[n] = kNewAbilityBaseLevel[n - 1];
  g_MapBookOwned[0] = 1;
  for (int t : kNewOwnedWeaponTypes) g_WeaponOwned[t - 1] = 1;
  for (int p : kNewPartId) g_PartOwned[p] = 1;
  for (int s : kNewOwnedStarStones) g_StarStoneOwned[s] = 1;
  g_Armor = 290;
  g_Vernier = 67;
  g_Force = 122;
  g_Engine = 36;
  g_Capital = 500000;
  g_Points = 0;
  g_Exp = 30000;
  g_Level = 30;
}
