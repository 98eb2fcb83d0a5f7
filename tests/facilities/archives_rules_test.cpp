// The archives' rules without drawing: the 24 titles at their boundaries, the Point return,
// the settings' locks and packed options, and the stage records' values and sums.
#include <gtest/gtest.h>

#include <vector>

#include "facilities/archives/archive_titles.h"
#include "facilities/archives/archives_menu.h"
#include "facilities/archives/point_return.h"
#include "facilities/archives/settings_menu.h"
#include "facilities/archives/stage_records_menu.h"
#include "persistence/persistence_fixture.h"
#include "shell/base_menu.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/stage_records_rules.h"
#include "state/startup_config.h"

namespace {

// Resets to the start values and a new game, then zeroes the kill counters, owned documents and
// hidden-title flag that the title, lock and point rules read. It also clears keys 1 to 4, so
// every case starts from one state and TryPointReturn sees no press unless a test sets one.
void NewGame() {
  persistence_test::RestoreStartValues();
  SetNewGameValues();
  ComputeRecordTotals();
  for (int& k : g_KillCounts) k = 0;
  g_LifetimeKills = 0;
  for (int& n : g_ItemOwned) n = 0;
  g_HiddenTitleUnlocked = 0;
  g_SettingSoundEffects = 2;
  g_Buttons[0] = g_Buttons[1] = g_Buttons[2] = 0;
  g_Button4 = 0;
}

// Writes `value` into every one of the STAGE_COUNT entries, so `stages` must hold at least that
// many ints.
void Fill(int* stages, int value) {
  for (int s = 0; s < STAGE_COUNT; ++s) stages[s] = value;
}

// The 20 entries summing to `sum`.
void FillSum(int* stages, int sum) {
  // The remainder goes to entry 0 so the sum is exact: 599 over 20 stages gives 29 each and 29 +
  // 19 = 48 in entry 0, 29 × 20 + 19 = 599.
  Fill(stages, sum / STAGE_COUNT);
  stages[0] += sum % STAGE_COUNT;
}

// Every ability maximum goes to 10 and each upper limit is raised with its lower limit at 0. Title
// 7's missed case differs only by an engine lower limit of 1.
void DevelopEverything() {
  for (int& m : g_AbilityMaxLevel) m = 10;
  g_ArmorUpperLimit = 500;
  g_VernierUpperLimit = 100;
  g_ForceUpperLimit = 200;
  g_EngineUpperLimit = 150;
  g_ArmorLowerLimit = g_VernierLowerLimit = g_ForceLowerLimit = g_EngineLowerLimit = 0;
}

// Sets every medal colour to 1 on every stage through StageMedalArray, and the kill medal to 10.
// Title 15's missed case drops only stage index 12 to 9.
void AllMedals() {
  for (int m = 0; m < MEDAL_COUNT; ++m) Fill(StageMedalArray(m), 1);
  Fill(g_StageKillMedal, 10);
}

// Each title's rule just met and just missed.
struct TitleCase {
  // `met` sets the least state that earns the title and `missed` the nearest state that does not.
  // Both run after NewGame, so each writes only what its rule reads.
  int title;
  void (*met)();
  void (*missed)();
};

// Covers titles 0 to 22, and title 23 is checked on its own. Some cases show the direction of a
// rule. Title 3 is earned at 3,330,000 and not at 3,329,999. Title 5 is earned at a total clear
// level of 60 and missed at 61. Titles 0 and 1 swap the best score between indexes 9 and 19.
const TitleCase kTitleCases[] = {
    {0, [] { g_StageBestScore[9] = 1; }, [] { g_StageBestScore[19] = 1; }},
    {1, [] { g_StageBestScore[19] = 1; }, [] { g_StageBestScore[9] = 1; }},
    {2, [] { Fill(g_StageBestScore, 100000); },
     [] { Fill(g_StageBestScore, 100000), g_StageBestScore[7] = 99999; }},
    {3, [] { g_TotalBestScore = 3330000; }, [] { g_TotalBestScore = 3329999; }},
    {4, [] { Fill(g_StageClearLevel, 10); },
     [] { Fill(g_StageClearLevel, 10), g_StageClearLevel[19] = 11; }},
    {5, [] { g_TotalClearLevel = 60; }, [] { g_TotalClearLevel = 61; }},
    {6, [] { for (int& k : g_KillCounts) k = 1; },
     [] { for (int& k : g_KillCounts) k = 1; g_KillCounts[199] = 0; }},
    {7, DevelopEverything, [] { DevelopEverything(), g_EngineLowerLimit = 1; }},
    {8, [] { Fill(g_StageMedalGreen, 1); }, [] { Fill(g_StageMedalGreen, 1), g_StageMedalGreen[3] = 0; }},
    {9, [] { Fill(g_StageMedalBlue, 1); }, [] { Fill(g_StageMedalBlue, 1), g_StageMedalBlue[3] = 0; }},
    {10, [] { Fill(g_StageMedalViolet, 1); },
     [] { Fill(g_StageMedalViolet, 1), g_StageMedalViolet[3] = 0; }},
    {11, [] { Fill(g_StageMedalCrimson, 1); },
     [] { Fill(g_StageMedalCrimson, 1), g_StageMedalCrimson[3] = 0; }},
    {12, [] { Fill(g_StageMedalGold, 1); }, [] { Fill(g_StageMedalGold, 1), g_StageMedalGold[3] = 0; }},
    {13, [] { Fill(g_StageKillMedal, 1); }, [] { Fill(g_StageKillMedal, 1), g_StageKillMedal[0] = 0; }},
    {14, [] { Fill(g_StageKillMedal, 6); }, [] { Fill(g_StageKillMedal, 6), g_StageKillMedal[0] = 5; }},
    {15, AllMedals, [] { AllMedals(), g_StageKillMedal[12] = 9; }},
    {16, [] { FillSum(g_RecBestTimeLv5, 200000); }, [] { FillSum(g_RecBestTimeLv5, 200001); }},
    {17, [] { FillSum(g_RecMinArmorLv5, 599); }, [] { FillSum(g_RecMinArmorLv5, 600); }},
    {18, [] { FillSum(g_RecMinForceLv5, 999); }, [] { FillSum(g_RecMinForceLv5, 1000); }},
    // The condition line names 400; the rule asks for less than 300.
    {19, [] { FillSum(g_RecMinVernierLv5, 299); }, [] { FillSum(g_RecMinVernierLv5, 300); }},
    {20, [] { FillSum(g_RecMaxArmorRateLv5, 16000); }, [] { FillSum(g_RecMaxArmorRateLv5, 15999); }},
    {21, [] { FillSum(g_RecMaxKillsLv5, 40000); }, [] { FillSum(g_RecMaxKillsLv5, 39999); }},
    {22, [] { g_LifetimeKills = 1000000; }, [] { g_LifetimeKills = 999999; }},
};

// Copies the TITLE_COUNT flags that ComputeTitleFlags fills into a vector, so a whole set compares
// in one EXPECT_EQ.
std::vector<int> Earned() {
  int flags[TITLE_COUNT];
  ComputeTitleFlags(flags);
  return std::vector<int>(flags, flags + TITLE_COUNT);
}

TEST(ArchiveTitles, ANewGameEarnsNone) {
  NewGame();
  EXPECT_EQ(Earned(), std::vector<int>(TITLE_COUNT, 0));
}

// Each case runs twice from a fresh new game. Only its own title's flag is checked, so other
// titles may change with it.
TEST(ArchiveTitles, EachRuleAtItsBoundary) {
  for (const TitleCase& c : kTitleCases) {
    NewGame();
    c.met();
    EXPECT_EQ(Earned()[c.title], 1) << "title " << c.title << " met";
    NewGame();
    c.missed();
    EXPECT_EQ(Earned()[c.title], 0) << "title " << c.title << " missed";
  }
}

// Every rule except 7, 15 and 22 is met first, and title 23 stays 0. Adding the medals and the
// development still leaves it at 0. Only the lifetime kills then turn all TITLE_COUNT flags to 1,
// so title 23 depends on at least those three.
TEST(ArchiveTitles, TheLastNeedsAllOthers) {
  NewGame();
  for (const TitleCase& c : kTitleCases)
    if (c.title != 15 && c.title != 7 && c.title != 22) c.met();
  EXPECT_EQ(Earned()[23], 0) << "titles 7, 15, 22 missing";
  AllMedals();
  DevelopEverything();
  EXPECT_EQ(Earned()[23], 0) << "title 22 missing";
  g_LifetimeKills = 1000000;
  EXPECT_EQ(Earned(), std::vector<int>(TITLE_COUNT, 1));
}

// The expected cells fit rows 3, 5 and 7 with eight titles each from column 1. Title 23 is in
// group 2, row 7, column 1 + 7, giving 78. Cell 57 is group 1, column 7, giving title 8 + 6 = 14.
// Cell 39 is past the eighth column and cell 18 is on no title row, so both give -1.
TEST(ArchiveTitles, CellsRunInThreeRowsOfEight) {
  EXPECT_EQ(TitleCell(0), 31);
  EXPECT_EQ(TitleCell(7), 38);
  EXPECT_EQ(TitleCell(8), 51);
  EXPECT_EQ(TitleCell(23), 78);
  EXPECT_EQ(TitleAtCell(57), 14);
  EXPECT_EQ(TitleAtCell(39), -1);
  EXPECT_EQ(TitleAtCell(18), -1);
}

// ---- Point return ----

void ExampleStage(int s) {
  // Gives one stage a full record set: score, clear level, every medal colour and kill medal 6.
  g_StageBestScore[s] = 200000;
  g_StageClearLevel[s] = 5;
  for (int m = 0; m < MEDAL_COUNT; ++m) StageMedalArray(m)[s] = 1;
  g_StageKillMedal[s] = 6;
}

// The same record set is worth 4,560,000 on index 0 but 2,085,000 on index 19, so a stage's points
// depend on its index.
TEST(PointReturn, TheStageExamplesAreWorthTheirTotals) {
  NewGame();
  EXPECT_EQ(ComputeTotalPoints(), 0);
  ExampleStage(0);
  EXPECT_EQ(ComputeTotalPoints(), 4560000);
  NewGame();
  ExampleStage(19);
  EXPECT_EQ(ComputeTotalPoints(), 2085000);
}

// Points 7 and total 123 differ from any computed value, so the test shows they are replaced, not
// added to. Armor 12345 marks the loadout, so a recomputation shows as a change.
void Developed() {
  DevelopEverything();
  g_Points = 7;
  g_TotalPoints = 123;
  g_BaseArmor = 480;
  g_BaseVernier = 20;
  g_AbilityBaseLevel[0] = 2;
  g_AbilityBaseLevel[1] = 1;
  g_AbilityBaseLevel[5] = 1; // the quick dash
  g_Armor = 12345;
}

// After the return, upper and lower limits meet at 250, 50, 100 and 75. Ability maximums become 1,
// except position 5, which becomes 0. Base levels above their new maximum drop to 0 and the rest
// stay. Points and total both become ComputeTotalPoints' 4,560,000.
TEST(PointReturn, FiveCoinsUndoEveryDevelopmentAndPayTheTotal) {
  NewGame();
  ExampleStage(0);
  Developed();
  g_Coins = 5;
  g_Buttons[0] = 1;
  g_Button4 = 1;
  ASSERT_EQ(TryPointReturn(), 1);
  EXPECT_EQ(g_Coins, 0);
  EXPECT_EQ(g_Points, 4560000);
  EXPECT_EQ(g_TotalPoints, 4560000);
  EXPECT_EQ(g_ArmorUpperLimit, 250);
  EXPECT_EQ(g_ArmorLowerLimit, 250);
  EXPECT_EQ(g_VernierUpperLimit, 50);
  EXPECT_EQ(g_VernierLowerLimit, 50);
  EXPECT_EQ(g_ForceUpperLimit, 100);
  EXPECT_EQ(g_ForceLowerLimit, 100);
  EXPECT_EQ(g_EngineUpperLimit, 75);
  EXPECT_EQ(g_EngineLowerLimit, 75);
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i)
    EXPECT_EQ(g_AbilityMaxLevel[i], i == 5 ? 0 : 1) << i;
  EXPECT_EQ(g_BaseArmor, 250);
  EXPECT_EQ(g_BaseVernier, 50);
  EXPECT_EQ(g_AbilityBaseLevel[0], 0) << "level 2 above maximum 1";
  EXPECT_EQ(g_AbilityBaseLevel[1], 1) << "level 1 survives";
  EXPECT_EQ(g_AbilityBaseLevel[5], 0) << "the quick dash's maximum is 0";
  // Recomputing CP and the loadout again changes nothing, which shows TryPointReturn already did
  // both.
  const int cp = g_CustomPoints;
  ComputeCustomPoints();
  EXPECT_EQ(g_CustomPoints, cp) << "CP recomputed";
  const int armor = g_Armor;
  EXPECT_NE(armor, 12345) << "loadout recomputed";
  RecomputeLoadout();
  EXPECT_EQ(g_Armor, armor);
  EXPECT_EQ(CheckTotalPoints(), 0) << "the main menu's check finds no difference";
}

// Four coins, or only one of key 1 and key 4, returns 0. Coins, points, limits and base armor stay
// as Developed left them.
TEST(PointReturn, NeedsFiveCoinsAndBothKeysInOneFrame) {
  struct Case {
    int coins, key1, key4;
  };
  for (const Case& c : {Case{4, 1, 1}, Case{5, 1, 0}, Case{5, 0, 1}}) {
    NewGame();
    ExampleStage(0);
    Developed();
    g_Coins = c.coins;
    g_Buttons[0] = c.key1;
    g_Button4 = c.key4;
    EXPECT_EQ(TryPointReturn(), 0);
    EXPECT_EQ(g_Coins, c.coins);
    EXPECT_EQ(g_Points, 7);
    EXPECT_EQ(g_ArmorUpperLimit, 500);
    EXPECT_EQ(g_BaseArmor, 480);
  }
}

// ---- Settings ----

// What opens each value: 0 nothing needed, 12..22 that document, -1 stage 10 cleared, -2 stage
// 10 cleared and the hidden title.
constexpr int kOpens[SETTING_OPTION_COUNT][4] = {
    {0, 0, 12, 12},     // frame colour
    {0, 0, 13, 13},     // enemy hit boxes
    {0, 0, 14},         // popups
    {0, 0, 15},         // score display
    {0, 0, 16},         // sound effects
    {0, 0, 17},         // EXP conversion
    {0, 0, 0},          // background
    {0, 0},             // help lines
    {0, 0},             // FPS
    {18, 18, 18, 18},   // shot and bullet hit boxes
    {19, 19},           // stick
    {20, 20},           // music
    {21, 21},           // comments
    {-1, -1, -2},       // title
    {22, 22},           // caption
    {0, 0},             // draw skip
};

// Every value's lock against the table, given what is owned.
void ExpectLocks(int document, int stageTen, int hidden, const char* what) {
  // Rows shorter than four values are zero-filled in kOpens but never read, since `v` stops at
  // SettingValueCount(o).
  for (int o = 0; o < SETTING_OPTION_COUNT; ++o)
    for (int v = 0; v < SettingValueCount(o); ++v) {
      const int need = kOpens[o][v];
      // Need 0 is always open and a positive need opens only for the one owned document. -1 needs
      // stage 10 cleared, and -2 also needs the hidden flag.
      const int open = need == 0 || need == document || (need == -1 && stageTen) ||
                       (need == -2 && stageTen && hidden);
      EXPECT_EQ(SettingValueOpen(o, v), open) << what << ": option " << o << " value " << v;
    }
}

// Each document from 12 to 22 is owned alone, so any value it opens outside its own table entries
// fails.
TEST(SettingsLocks, EachDocumentOpensItsValuesOnly) {
  NewGame();
  ExpectLocks(0, 0, 0, "nothing owned");
  for (int d = 12; d <= 22; ++d) {
    NewGame();
    g_ItemOwned[d] = 1;
    ExpectLocks(d, 0, 0, "one document");
  }
}

// Stage 10 counts as cleared here through a best score on index 9. The hidden flag alone opens
// nothing and leaves the title row hidden.
TEST(SettingsLocks, TheTitleRowNeedsStageTenAndTheHiddenFlagItsThirdValue) {
  NewGame();
  g_HiddenTitleUnlocked = 1;
  ExpectLocks(0, 0, 1, "flag without stage 10");
  EXPECT_EQ(SettingRowShown(SETTING_TITLE), 0);
  NewGame();
  g_StageBestScore[9] = 1;
  ExpectLocks(0, 1, 0, "stage 10 without the flag");
  g_HiddenTitleUnlocked = 1;
  ExpectLocks(0, 1, 1, "both");
}

// SettingAtCell returns 1 and fills option and value only for a cell holding a value. Cell 34
// would be the popups' fourth value and gives 0.
TEST(SettingsCells, RowsAndGroupsPlaceEveryValue) {
  EXPECT_EQ(SettingCell(SETTING_FRAME_COLOR, 0), 11);
  EXPECT_EQ(SettingCell(SETTING_DRAW_SKIP, 1), 86);
  EXPECT_EQ(SettingCell(SETTING_TITLE, 2), 67);
  EXPECT_EQ(SettingCell(SETTING_HELP, 1), 82);
  int option = -1, value = -1;
  ASSERT_EQ(SettingAtCell(36, &option, &value), 1);
  EXPECT_EQ(option, SETTING_STICK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(SettingAtCell(34, &option, &value), 0) << "popups have three values";
  EXPECT_EQ(SettingAtCell(17, &option, &value), 0);
}

// FPS owns bit 2 and caption bit 1 of g_SettingOverlayFlags. Each choice sets or clears only its
// own bit, so the trace runs 0, 2, 3, 3, 2, 0.
TEST(SettingsChoice, FpsAndCaptionShareOneInteger) {
  NewGame();
  g_SettingOverlayFlags = 0;
  ChooseSettingValue(SETTING_FPS, 1);
  EXPECT_EQ(g_SettingOverlayFlags, 2);
  ChooseSettingValue(SETTING_CAPTION, 1);
  EXPECT_EQ(g_SettingOverlayFlags, 3);
  ChooseSettingValue(SETTING_FPS, 1);
  EXPECT_EQ(g_SettingOverlayFlags, 3);
  ChooseSettingValue(SETTING_CAPTION, 0);
  EXPECT_EQ(g_SettingOverlayFlags, 2);
  ChooseSettingValue(SETTING_FPS, 0);
  EXPECT_EQ(g_SettingOverlayFlags, 0);
  EXPECT_EQ(SettingCurrentValue(SETTING_FPS), 0);
  ChooseSettingValue(SETTING_FRAME_COLOR, 3);
  EXPECT_EQ(g_SettingFrameColor, 3);
  ChooseSettingValue(SETTING_TITLE, 0);
  EXPECT_EQ(g_SettingTitleMode, 0);
}

// ---- Stage records ----

TEST(StageRecordsValues, ANewGameShowsTheStartValuesAndSumsThemInFull) {
  // StageRecordValue takes a stage, a record kind and a set. As the messages name them, kind 0 is
  // score, 2 maximum kills, 3 best time and 5 minimum armor. Set 0 holds the level-5 records and
  // set 1 every battle.
  NewGame();
  EXPECT_EQ(StageRecordValue(4, 3, 0), 999999) << "best time, level-5 set";
  EXPECT_EQ(StageRecordValue(4, 5, 0), 999) << "minimum armor";
  EXPECT_EQ(StageRecordValue(4, 2, 0), 0) << "maximum kills";
  // 20 stages × 999,999 = 19,999,980, summed without a cap.
  EXPECT_EQ(StageRecordTotal(3, 0), 19999980);
  g_RecBestTime[4] = 1234;
  EXPECT_EQ(StageRecordValue(4, 3, 1), 1234) << "the set of every battle";
  g_StageBestScore[4] = 777;
  EXPECT_EQ(StageRecordValue(4, 0, 0), 777);
  EXPECT_EQ(StageRecordValue(4, 0, 1), 777) << "score is the same in both sets";
  EXPECT_EQ(RecordsStageCell(0), 11);
  EXPECT_EQ(RecordsStageCell(19), 45);
  EXPECT_EQ(RecordsStageAtCell(25), 9);
  EXPECT_EQ(RecordsStageAtCell(16), -1);
}

} // namespace
