#include "persistence/file_fields.h"

#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/settings_record.h"
#include "state/stage_records.h"

namespace {

// Ranges of the loaded values. A level may exceed the cap of 10 by the set bonuses of parts.
constexpr int kLevelMax = ABILITY_LEVEL_CAP;
constexpr int kEffectiveLevelMax = ABILITY_LEVEL_CAP + 5;
constexpr int kGrantCodeMax = 20;
constexpr int kStoryProgressMax = 3;
constexpr int kPlayerLevelMax = 99;
constexpr int kClearLevelNever = 100;

void AddSettingField(FieldList* f, int* value, int optionCount) {
  AddField(f, value, 0, optionCount - 1);
}

// The seven fields of each weapon slot, slot by slot; both files hold them in this order.
void AddWeaponSlotFields(FieldList* f) {
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    AddField(f, &g_SlotWeaponType[s], 1, WEAPON_TYPE_COUNT);
    AddField(f, &g_SlotRegenClass[s]);
    AddField(f, &g_SlotCost[s]);
    AddField(f, &g_SlotInterval[s]);
    AddField(f, &g_SlotSupplyLevel[s], 0, kEffectiveLevelMax);
    AddField(f, &g_SlotSpecLevel[s], 0, kEffectiveLevelMax);
    AddField(f, &g_SlotMagazineLevel[s], 0, kEffectiveLevelMax);
  }
}

// The eight fields of each part slot, slot by slot; both files hold them in this order.
void AddPartSlotFields(FieldList* f) {
  for (int p = 0; p < PART_SLOT_COUNT; ++p) {
    AddField(f, &g_PartSlotId[p], 0, PART_ID_COUNT - 1);
    AddField(f, &g_PartSlotArmor[p]);
    AddField(f, &g_PartSlotVernier[p]);
    AddField(f, &g_PartSlotForce[p]);
    AddField(f, &g_PartSlotEngine[p]);
    AddField(f, &g_PartSlotAbilityA[p], 0, kGrantCodeMax);
    AddField(f, &g_PartSlotAbilityB[p], 0, kGrantCodeMax);
    AddField(f, &g_PartSlotAbilityC[p], 0, kGrantCodeMax);
  }
}

} // namespace

void CollectSaveFields(FieldList* f, FileField* storage) {
  StartFieldList(f, storage, SAVE_NUMBER_COUNT);
  // Lines 1-8: base and current stats. The current armor divides the HP rate of every battle.
  AddField(f, &g_BaseArmor);
  AddField(f, &g_Armor, 1);
  AddField(f, &g_BaseVernier);
  AddField(f, &g_Vernier);
  AddField(f, &g_BaseForce);
  AddField(f, &g_Force);
  AddField(f, &g_BaseEngine);
  AddField(f, &g_Engine);
  // Lines 9-16: development limits.
  AddField(f, &g_ArmorUpperLimit);
  AddField(f, &g_ArmorLowerLimit);
  AddField(f, &g_VernierUpperLimit);
  AddField(f, &g_VernierLowerLimit);
  AddField(f, &g_ForceUpperLimit);
  AddField(f, &g_ForceLowerLimit);
  AddField(f, &g_EngineUpperLimit);
  AddField(f, &g_EngineLowerLimit);
  // Lines 17-19: CP (serves only the check; recomputed at start-up), star stone time and id.
  AddField(f, &g_CustomPoints);
  AddField(f, &g_StarStoneTime);
  AddField(f, &g_StarStoneId, 0, STAR_STONE_COUNT - 1);
  // Lines 20-59: base and maximum level of each list position, interleaved.
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i) {
    AddField(f, &g_AbilityBaseLevel[i], 0, kLevelMax);
    AddField(f, &g_AbilityMaxLevel[i], 0, kLevelMax);
  }
  // Lines 60-73: effective levels.
  for (int i = 0; i < ABILITY_LEVEL_COUNT; ++i)
    AddField(f, &g_AbilityLevel[i], 0, kEffectiveLevelMax);
  // Lines 74-94: weapon slots.
  AddWeaponSlotFields(f);
  // Lines 95-134: part slots.
  AddPartSlotFields(f);
  // Lines 135-262: owned and fitted count of each part id.
  for (int i = 0; i < PART_ID_COUNT; ++i) {
    AddNonNegativeField(f, &g_PartOwned[i]);
    AddField(f, &g_PartEquipCount[i], 0, PART_SLOT_COUNT);
  }
  // Lines 263-635: owned goods and kill counters.
  for (int i = 0; i < WEAPON_TYPE_COUNT; ++i) AddNonNegativeField(f, &g_WeaponOwned[i]);
  for (int i = 0; i < STAR_STONE_COUNT; ++i) AddNonNegativeField(f, &g_StarStoneOwned[i]);
  for (int i = 0; i < ITEM_COUNT; ++i) AddNonNegativeField(f, &g_ItemOwned[i]);
  for (int i = 0; i < MAP_BOOK_COUNT; ++i) AddNonNegativeField(f, &g_MapBookOwned[i]);
  for (int i = 0; i < KILL_COUNTER_COUNT; ++i) AddNonNegativeField(f, &g_KillCounts[i]);
  // Lines 636-795: best score, clear level, medals and kill-medal grade of each stage.
  for (int s = 0; s < STAGE_COUNT; ++s) {
    AddNonNegativeField(f, &g_StageBestScore[s]);
    AddField(f, &g_StageClearLevel[s], 0, kClearLevelNever);
    AddNonNegativeField(f, &g_StageMedalGreen[s]);
    AddNonNegativeField(f, &g_StageMedalBlue[s]);
    AddNonNegativeField(f, &g_StageMedalCrimson[s]);
    AddNonNegativeField(f, &g_StageMedalGold[s]);
    AddNonNegativeField(f, &g_StageMedalViolet[s]);
    AddField(f, &g_StageKillMedal[s], 0, KILL_MEDAL_GRADE_MAX);
  }
  // Lines 796-805: totals, currencies and the date of the last daily refresh.
  AddNonNegativeField(f, &g_TotalBestScore);
  AddNonNegativeField(f, &g_TotalClearLevel);
  AddNonNegativeField(f, &g_Exp);
  AddField(f, &g_Level, 0, kPlayerLevelMax);
  AddNonNegativeField(f, &g_Capital);
  AddNonNegativeField(f, &g_Points);
  AddNonNegativeField(f, &g_Coins);
  for (int i = 0; i < 3; ++i) AddField(f, &g_LastPlayDate[i]);
  // Lines 806-1165: the nine records of each stage, the level-5 set first.
  for (int s = 0; s < STAGE_COUNT; ++s) {
    AddField(f, &g_RecMaxKillsLv5[s]);
    AddField(f, &g_RecBestTimeLv5[s]);
    AddField(f, &g_RecMinArmorLv5[s]);
    AddField(f, &g_RecMaxArmorRateLv5[s]);
    AddField(f, &g_RecMinVernierLv5[s]);
    AddField(f, &g_RecMinForceLv5[s]);
    AddField(f, &g_RecMinExpLv5[s]);
    AddField(f, &g_RecMinCpLv5[s]);
    AddField(f, &g_RecMaxMedalValueLv5[s]);
    AddField(f, &g_RecMaxKills[s]);
    AddField(f, &g_RecBestTime[s]);
    AddField(f, &g_RecMinArmor[s]);
    AddField(f, &g_RecMaxArmorRate[s]);
    AddField(f, &g_RecMinVernier[s]);
    AddField(f, &g_RecMinForce[s]);
    AddField(f, &g_RecMinExp[s]);
    AddField(f, &g_RecMinCp[s]);
    AddField(f, &g_RecMaxMedalValue[s]);
  }
  // Lines 1166-1176: story progress and candy.
  for (int i = 0; i < EPISODE_COUNT; ++i) AddField(f, &g_StoryProgress[i], 0, kStoryProgressMax);
  AddNonNegativeField(f, &g_Candy);
  // Lines 1177-1191: the settings, each within its options.
  AddSettingField(f, &g_SettingFrameColor, 4);
  AddSettingField(f, &g_SettingAnalogStick, 2);
  AddSettingField(f, &g_SettingSoundEffects, 3);
  AddSettingField(f, &g_SettingExpConversion, 3);
  AddSettingField(f, &g_SettingBgmOff, 2);
  AddSettingField(f, &g_SettingCommentOff, 2);
  AddSettingField(f, &g_SettingEnemyHitboxView, 4);
  AddSettingField(f, &g_SettingPopupView, 3);
  AddSettingField(f, &g_SettingScoreView, 3);
  AddSettingField(f, &g_SettingTitleMode, 3);
  AddSettingField(f, &g_SettingShotHitboxView, 4);
  AddSettingField(f, &g_SettingOverlayFlags, 4);
  AddSettingField(f, &g_SettingBackground, 3);
  AddSettingField(f, &g_SettingDrawSkip, 2);
  AddSettingField(f, &g_SettingHideHelp, 2);
  // Lines 1192-1193.
  AddNonNegativeField(f, &g_LifetimeKills);
  AddNonNegativeField(f, &g_TotalPoints);
}

void CollectLoadoutFields(FieldList* f, FileField* storage) {
  StartFieldList(f, storage, LOADOUT_NUMBER_COUNT);
  AddField(f, &g_BaseArmor);
  AddField(f, &g_Armor);
  AddField(f, &g_BaseVernier);
  AddField(f, &g_Vernier);
  AddField(f, &g_BaseForce);
  AddField(f, &g_Force);
  AddField(f, &g_BaseEngine);
  AddField(f, &g_Engine);
  for (int i = 0; i < ABILITY_LEVEL_COUNT; ++i)
    AddField(f, &g_AbilityLevel[i], 0, kEffectiveLevelMax);
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i) AddField(f, &g_AbilityBaseLevel[i], 0, kLevelMax);
  AddWeaponSlotFields(f);
  AddField(f, &g_StarStoneId, 0, STAR_STONE_COUNT - 1);
  AddField(f, &g_StarStoneTime);
  AddPartSlotFields(f);
}
