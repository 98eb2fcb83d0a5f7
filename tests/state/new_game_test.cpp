// The state a first start leaves in force: the values every record holds before any code
// runs, then the new-game values, the CP and the first daily refresh.
#include <gtest/gtest.h>

#include "battle/battle_input.h"
#include "common/screen_utils.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/startup_config.h"

namespace {

// Taken before main runs, so no test has changed them yet.
struct AtStart {
  // lastPlayYear keeps only element 0 of g_LastPlayDate, which is all the snapshot records of the
  // last play date.
  int coins, totalClearLevel, lastPlayYear, exp, capital;
  int baseArmor, baseVernier, baseForce, baseEngine;
  // Upper and then lower limit for armor, vernier, force and engine, in the order kAtStart's
  // initializer lists them.
  int limits[8];
  int starStoneId, starStoneTime;
  // The settings are kept in initializer order, so the expected array in the defaults test must
  // keep the same order; for example, index 13 is g_SettingCommentOff.
  int settings[15];
  int windowed, keys[4], arrows[4], pads[4];
  // The snapshot records only whether the pilot name starts with a terminator, not the name
  // itself.
  bool pilotNameEmpty;
  int replaySpeed, cursorX, cursorY, cursorCell, msPer60Frames;
};

// As a namespace-scope object it is filled once, so later tests can restore from it (coins, for
// one) whatever earlier tests in the binary did to the globals.
const AtStart kAtStart = {
    g_Coins, g_TotalClearLevel, g_LastPlayDate[0], g_Exp, g_Capital,
    g_BaseArmor, g_BaseVernier, g_BaseForce, g_BaseEngine,
    {g_ArmorUpperLimit, g_ArmorLowerLimit, g_VernierUpperLimit, g_VernierLowerLimit,
     g_ForceUpperLimit, g_ForceLowerLimit, g_EngineUpperLimit, g_EngineLowerLimit},
    g_StarStoneId, g_StarStoneTime,
    {g_SettingFrameColor, g_SettingEnemyHitboxView, g_SettingShotHitboxView, g_SettingPopupView,
     g_SettingScoreView, g_SettingSoundEffects, g_SettingExpConversion, g_SettingAnalogStick,
     g_SettingBgmOff, g_SettingOverlayFlags, g_SettingBackground, g_SettingDrawSkip,
     g_SettingHideHelp, g_SettingCommentOff, g_SettingTitleMode},
    g_WindowedFlag,
    {g_KeyBindings[0], g_KeyBindings[1], g_KeyBindings[2], g_KeyBindings[3]},
    {g_ArrowKeyCodes[0], g_ArrowKeyCodes[1], g_ArrowKeyCodes[2], g_ArrowKeyCodes[3]},
    {g_PadBindings[0], g_PadBindings[1], g_PadBindings[2], g_PadBindings[3]},
    g_PilotName[0] == '\0',
    g_ReplaySpeed, g_CursorX, g_CursorY, g_CursorCell, g_MsPer60Frames,
};

// The assertions read only the snapshot, so the result does not depend on which tests ran before.
TEST(NewGame, RecordsHoldTheirDefaultsBeforeAnyCodeRuns) {
  EXPECT_EQ(kAtStart.coins, 60);
  EXPECT_EQ(kAtStart.totalClearLevel, 2000);
  EXPECT_EQ(kAtStart.lastPlayYear, 0);
  EXPECT_EQ(kAtStart.baseArmor, 250);
  EXPECT_EQ(kAtStart.baseVernier, 50);
  EXPECT_EQ(kAtStart.baseForce, 100);
  EXPECT_EQ(kAtStart.baseEngine, 75);
  // Each upper and lower limit starts equal to its base value: 250 armor, 50 vernier, 100 force,
  // 75 engine.
  const int limits[8] = {250, 250, 50, 50, 100, 100, 75, 75};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kAtStart.limits[i], limits[i]) << i;
  EXPECT_EQ(kAtStart.starStoneId, 4);
  EXPECT_EQ(kAtStart.starStoneTime, 500);
  // Frame colour white, enemy boxes pattern 1, popups and score translucent, comment prompts
  // off, the normal title; everything else 0.
  const int settings[15] = {0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(kAtStart.settings[i], settings[i]) << "setting " << i;
  EXPECT_EQ(kAtStart.windowed, 1);
  // Expected key, arrow-key and pad codes, compared with the snapshot position by position.
  const int keys[4] = {2, 3, 4, 57}, arrows[4] = {200, 208, 203, 205}, pads[4] = {16, 32, 64, 128};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(kAtStart.keys[k], keys[k]);
    EXPECT_EQ(kAtStart.arrows[k], arrows[k]);
    EXPECT_EQ(kAtStart.pads[k], pads[k]);
  }
  EXPECT_TRUE(kAtStart.pilotNameEmpty);
  EXPECT_EQ(kAtStart.replaySpeed, 4);
  EXPECT_EQ(kAtStart.cursorX, 216);
  EXPECT_EQ(kAtStart.cursorY, 216);
  EXPECT_EQ(kAtStart.cursorCell, 44);
  EXPECT_EQ(kAtStart.msPer60Frames, 1000);
}

// The expectations hold for start-up's order of calls: new-game values, then CP from them, then
// the daily refresh at a fixed date-time so its outcome does not depend on the clock.
TEST(NewGame, FirstStartWithoutASaveFile) {
  // Back to the start-up values this test relies on, then start-up's own order.
  g_Coins = kAtStart.coins;
  // All three date elements are zeroed, although the snapshot checked only element 0.
  g_LastPlayDate[0] = g_LastPlayDate[1] = g_LastPlayDate[2] = 0;
  g_Candy = 0;
  g_LifetimeKills = 0;
  g_BaseArmor = 250, g_BaseVernier = 50, g_BaseForce = 100, g_BaseEngine = 75;
  // The owned tables and ability levels are cleared, so the later checks see only what start-up
  // grants, for example weapons 1, 3, 5 and 7.
  for (int& v : g_WeaponOwned) v = 0;
  for (int& v : g_PartOwned) v = 0;
  for (int& v : g_StarStoneOwned) v = 0;
  for (int& v : g_MapBookOwned) v = 0;
  for (int& v : g_AbilityLevel) v = 0;
  // Records a damaged run might have left: the new game sets every one of them.
  for (int s = 0; s < STAGE_COUNT; ++s) {
    // 7 differs from every expected value (0, 100, 999 and 999999), so any record the new game
    // fails to set shows up as a failure.
    g_StageBestScore[s] = g_StageKillMedal[s] = g_StageMedalGold[s] = 7;
    g_StageClearLevel[s] = g_RecBestTimeLv5[s] = g_RecBestTime[s] = 7;
    g_RecMinArmorLv5[s] = g_RecMinCp[s] = g_RecMinExpLv5[s] = g_RecMinExp[s] = 7;
    g_RecMaxKills[s] = g_RecMaxMedalValueLv5[s] = 7;
  }
  SetNewGameValues();
  ComputeCustomPoints();
  ApplyDailyRefreshOn(DateTime{2026, 12, 12, 10, 0, 0});

  EXPECT_EQ(g_Coins, 90);
  EXPECT_EQ(g_Candy, 0);
  EXPECT_EQ(g_LifetimeKills, 0);
  EXPECT_EQ(g_Exp, 30000);
  EXPECT_EQ(g_Level, 30);
  EXPECT_EQ(g_Capital, 500000);
  EXPECT_EQ(g_Points, 0);
  // 400 is the CP that ComputeCustomPoints derives from the new-game loadout.
  EXPECT_EQ(g_CustomPoints, 400);
  // Armor 290 is above the base of 250 and engine 36 is below the base of 75, so the effective
  // values are not copies of the bases.
  EXPECT_EQ(g_Armor, 290);
  EXPECT_EQ(g_Vernier, 67);
  EXPECT_EQ(g_Force, 122);
  EXPECT_EQ(g_Engine, 36);
  // Per slot: weapon type, regen class, cost and interval of the three starting weapons; slot 0
  // holds type 1 with cost 20 and interval 4.
  const int weapons[3] = {1, 3, 5}, regen[3] = {2, 10, 10}, cost[3] = {20, 1300, 1500},
            interval[3] = {4, 25, 28};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(g_SlotWeaponType[s], weapons[s]);
    EXPECT_EQ(g_SlotRegenClass[s], regen[s]);
    EXPECT_EQ(g_SlotCost[s], cost[s]);
    EXPECT_EQ(g_SlotInterval[s], interval[s]);
    EXPECT_EQ(g_SlotSpecLevel[s], 1);
    EXPECT_EQ(g_SlotSupplyLevel[s], 1);
    EXPECT_EQ(g_SlotMagazineLevel[s], 1);
  }
  const int partIds[5] = {0, 10, 20, 39, 41};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(g_PartSlotId[p], partIds[p]);
  // Weapon types count from 1 but g_WeaponOwned is indexed from 0, hence t - 1; the bool
  // comparison counts as 0 or 1.
  for (int t = 1; t <= WEAPON_TYPE_COUNT; ++t)
    EXPECT_EQ(g_WeaponOwned[t - 1], t == 1 || t == 3 || t == 5 || t == 7) << "weapon " << t;
  // The owned parts are exactly the five ids equipped in g_PartSlotId.
  for (int id = 0; id < PART_ID_COUNT; ++id)
    EXPECT_EQ(g_PartOwned[id], id == 0 || id == 10 || id == 20 || id == 39 || id == 41) << id;
  // Stone 4 being owned matches g_StarStoneId being 4.
  for (int s = 0; s < STAR_STONE_COUNT; ++s)
    EXPECT_EQ(g_StarStoneOwned[s], s == 0 || s == 4 || s == 8) << "stone " << s;
  for (int m = 0; m < MAP_BOOK_COUNT; ++m) EXPECT_EQ(g_MapBookOwned[m], m == 0) << "map " << m;
  EXPECT_EQ(g_StarStoneId, 4);
  EXPECT_EQ(g_StarStoneTime, 500);
  // Maximum-style records start at 0 and minimum or best-time records at 999999 or 999, so a first
  // result below those values replaces them; clear level starts at 100.
  for (int s = 0; s < STAGE_COUNT; ++s) {
    EXPECT_EQ(g_StageBestScore[s], 0) << "stage " << s;
    EXPECT_EQ(g_StageClearLevel[s], 100) << "stage " << s;
    EXPECT_EQ(g_StageKillMedal[s], 0) << "stage " << s;
    EXPECT_EQ(g_StageMedalGold[s], 0) << "stage " << s;
    EXPECT_EQ(g_RecMaxKills[s], 0) << "stage " << s;
    EXPECT_EQ(g_RecMaxMedalValueLv5[s], 0) << "stage " << s;
    EXPECT_EQ(g_RecBestTimeLv5[s], 999999) << "stage " << s;
    EXPECT_EQ(g_RecBestTime[s], 999999) << "stage " << s;
    EXPECT_EQ(g_RecMinExpLv5[s], 999999) << "stage " << s;
    EXPECT_EQ(g_RecMinExp[s], 999999) << "stage " << s;
    EXPECT_EQ(g_RecMinArmorLv5[s], 999) << "stage " << s;
    EXPECT_EQ(g_RecMinCp[s], 999) << "stage " << s;
  }
  // Every ability position has maximum level 1 except position 5, which has 0.
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i) EXPECT_EQ(g_AbilityMaxLevel[i], i != 5) << i;
  // These levels are set by start-up itself, since g_AbilityLevel was cleared to zeros before the
  // calls.
  const int effective[12] = {0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0};
  for (int n = 0; n < 12; ++n) EXPECT_EQ(g_AbilityLevel[n], effective[n]) << "ability " << n;

  // What start-up leaves is what the garage's own computation derives: nothing to correct.
  RecomputeLoadout();
  // RecomputeLoadout must reproduce start-up's values and leave every loadout error flag at 0.
  EXPECT_EQ(g_Armor, 290);
  EXPECT_EQ(g_Engine, 36);
  for (int n = 1; n < 12; ++n) EXPECT_EQ(g_AbilityLevel[n], effective[n]) << "ability " << n;
  for (int f = 0; f < LOADOUT_ERROR_COUNT; ++f) EXPECT_EQ(g_LoadoutErrors[f], 0) << "flag " << f;
}

} // namespace
