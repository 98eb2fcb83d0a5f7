// The result screen: the payouts of a new best score and clear level, medals and kill-medal
// grades with the stored total kept equal to the records' worth, eligible and ineligible
// battles, the jingle by earnings, the EXP conversion, the map unlocks by totals, and the
// wait loop run in a child process with the kit's input script.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/battle_input.h"
#include "platform/kit.h"
#include "platform/kit_core_shared.h"
#include "shell/result_screen.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/stage_records.h"
#include "state/stage_records_rules.h"
#include "support/solid_stand_ins.h"

namespace {

class ResultScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetNewStageRecords();
    for (int& m : g_MapBookOwned) m = 0;
    g_MapBookOwned[0] = 1;
    g_Points = 1000;
    g_Capital = 2000;
    g_TotalPoints = 0;
    g_Exp = 12000;
    g_SettingExpConversion = 0;
    // An ineligible battle that meets no medal condition and has no medal value to speak of.
    g_MedalEligible = 0;
    g_StageId = 2;
    g_BattleScore = 120000;
    g_BattleFrame = 6000;
    g_BattleKills = 80;
    g_Level = 12;
    g_Armor = 200;
    g_Vernier = 50;
    g_Force = 100;
    g_PlayerHp = 10;
    g_NoPickupCounter = 0;
    g_NoSkillCounter = 0;
    for (int& u : g_SlotUnused) u = 0;
    g_CustomPoints = 400;
    g_StockSpawnTally = 0;
    g_ComboReinforceTally = g_NoDamageReinforceTally = g_CutReinforceTally = 0;
    g_NoMoveReinforceTally = g_NoFireReinforceTally = g_RushReinforceTally = 0;
    g_MissReinforceTally = 0;
    g_BossRushTomatoes = 0;
    g_AbilityLevel[6] = 0;
  }

  // The stored total must stay what the records are worth after every settlement.
  static void ExpectTotalKeptInStep() { EXPECT_EQ(g_TotalPoints, ComputeTotalPoints()); }
};

TEST_F(ResultScreenTest, FirstClearOfStage3PaysScoreAndLevelAndOpensStage4) {
  SettleResult();
  const int points = 360000 + 100000 + (300000 - 3000 * 12);
  EXPECT_EQ(g_ResultEarnings, points);
  EXPECT_EQ(g_Points, 1000 + points);
  EXPECT_EQ(g_Capital, 2000 + 240000 + 176000);
  EXPECT_EQ(g_StageBestScore[2], 120000);
  EXPECT_EQ(g_StageClearLevel[2], 12);
  EXPECT_EQ(g_MapBookOwned[3], 1);
  EXPECT_EQ(g_ResultNewBestScore, 1);
  EXPECT_EQ(g_ResultNewClearLevel, 1);
  EXPECT_EQ(g_TotalBestScore, 120000);
  EXPECT_EQ(g_TotalClearLevel, 1912);
  ExpectTotalKeptInStep();

  // The same battle again: nothing new, nothing paid.
  SettleResult();
  EXPECT_EQ(g_ResultEarnings, 0);
  EXPECT_EQ(g_ResultNewBestScore, 0);
  EXPECT_EQ(g_ResultNewClearLevel, 0);
  EXPECT_EQ(g_Points, 1000 + points);
  ExpectTotalKeptInStep();
}

TEST_F(ResultScreenTest, NextMapOpensOnlyOnTheFirstScoreOfStages1To9) {
  struct Case {
    int stageId;
    int storedBest;
    int mapOpened; // index of the map expected, -1: none
  };
  const Case cases[] = {{0, 0, 1}, {8, 0, 9}, {9, 0, -1}, {2, 50000, -1}};
  for (const Case& c : cases) {
    SetUp();
    g_StageId = c.stageId;
    g_StageBestScore[c.stageId] = c.storedBest;
    g_TotalPoints = ComputeTotalPoints();
    SettleResult();
    int opened = -1;
    for (int m = 1; m < MAP_BOOK_COUNT; ++m)
      if (g_MapBookOwned[m]) opened = m;
    EXPECT_EQ(opened, c.mapOpened) << "stage id " << c.stageId;
    ExpectTotalKeptInStep();
  }
}

TEST_F(ResultScreenTest, BetterScoreAndLevelPayTheDifferenceOfTheTerms) {
  struct Case {
    int storedBest, score, storedLevel, level;
    int points, capital;
  };
  const Case cases[] = {
      // Level 8 over 12: 3000 * 4 + 5000 * 4; over 9: 3000 + (20000 - 5000).
      {120000, 120000, 12, 8, 32000, 8000},
      {120000, 120000, 9, 8, 18000, 2000},
      // 90000 -> 150000: the quadratic part of the new score only.
      {90000, 150000, 8, 8, 180000 + 625000, 120000},
      // 150000 -> 160000: the quadratic parts of both.
      {150000, 160000, 8, 8, 30000 + 900000 - 625000, 20000},
      // 500000 -> 600000: a square past 32 bits (50000^2), paid as the records' worth grows.
      {500000, 600000, 8, 8, 300000 + 62500000 - 40000000, 200000},
      // A lower score and a higher level change nothing.
      {150000, 140000, 8, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    g_StageBestScore[2] = c.storedBest;
    g_StageClearLevel[2] = c.storedLevel;
    g_TotalPoints = ComputeTotalPoints();
    g_BattleScore = c.score;
    g_Level = c.level;
    SettleResult();
    EXPECT_EQ(g_ResultEarnings, c.points) << c.storedBest << " -> " << c.score;
    EXPECT_EQ(g_Points, 1000 + c.points);
    EXPECT_EQ(g_Capital, 2000 + c.capital);
    ExpectTotalKeptInStep();
  }
}

TEST_F(ResultScreenTest, EligibleBattlePaysNewMedalsAndClimbsSeveralGradesAtOnce) {
  g_StageBestScore[2] = 120000;
  g_StageClearLevel[2] = 12;
  g_StageMedalBlue[2] = 1; // held already: shown, not paid
  g_TotalPoints = ComputeTotalPoints();
  g_MedalEligible = 1;
  g_NoPickupCounter = 2;   // green
  g_PlayerHp = 150;        // blue: 300 / 260 >= 1
  g_CustomPoints = 400;    // no gold
  // Medal value: 120 (pickups) + 150 * 100 / 260 = 57 -> 177, plus 173 of tallies = 350.
  g_ComboReinforceTally = 173;
  SettleResult();
  EXPECT_EQ(g_MedalValue, 350);
  EXPECT_EQ(g_NoPickupCounter, 1) << "the counters stay normalised";

  const int medalsShown[5] = {1, 1, 0, 0, 0};
  const int medalsNew[5] = {1, 0, 0, 0, 0};
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(g_ResultMedalShown[m], medalsShown[m]) << "medal " << m;
    EXPECT_EQ(g_ResultMedalNew[m], medalsNew[m]) << "medal " << m;
  }
  EXPECT_EQ(g_StageMedalGreen[2], 1);
  for (int k = 0; k < KILL_GRADE_TIERS; ++k) {
    EXPECT_EQ(g_ResultGradeShown[k], k < 3) << "tier " << k + 1;
    EXPECT_EQ(g_ResultGradeNew[k], k < 3) << "tier " << k + 1;
  }
  EXPECT_EQ(g_StageKillMedal[2], 3);
  EXPECT_EQ(g_ResultEarnings, 50000 + 175000);
  EXPECT_EQ(g_Capital, 2000 + 50000 + 175000);
  ExpectTotalKeptInStep();
  EXPECT_EQ(g_RecMaxMedalValueLv5[2], 350);
  EXPECT_EQ(g_RecMaxMedalValue[2], 350);
  EXPECT_EQ(g_RecMinExpLv5[2], 12000);

  // Reaching tier 5 later from grade 3 climbs 4 and 5 and shows 1 to 5; a grade only rises
  // from the one below, and lower tiers are not paid again.
  g_NoPickupCounter = 2;
  g_ComboReinforceTally = 173 + 150;
  SettleResult();
  EXPECT_EQ(g_StageKillMedal[2], 5);
  EXPECT_EQ(g_ResultEarnings, 145000 + 205000);
  for (int k = 0; k < KILL_GRADE_TIERS; ++k) {
    EXPECT_EQ(g_ResultGradeShown[k], k < 5) << "tier " << k + 1;
    EXPECT_EQ(g_ResultGradeNew[k], k >= 3 && k < 5) << "tier " << k + 1;
  }
  ExpectTotalKeptInStep();

  // A weaker battle shows fewer tiers and never lowers the grade.
  g_ComboReinforceTally = 0;
  SettleResult();
  EXPECT_EQ(g_StageKillMedal[2], 5);
  ExpectTotalKeptInStep();
}

TEST_F(ResultScreenTest, IneligibleBattleShowsNoMedalOrGradeAndWritesOnlyTheSecondSet) {
  g_NoPickupCounter = 2;
  g_NoSkillCounter = 2;
  g_PlayerHp = 260;
  g_SlotUnused[0] = 1;
  g_CustomPoints = 100;
  g_ComboReinforceTally = 5000;
  SettleResult();
  for (int m = 0; m < 5; ++m) EXPECT_EQ(g_ResultMedalShown[m], 0) << "medal " << m;
  for (int k = 0; k < KILL_GRADE_TIERS; ++k) EXPECT_EQ(g_ResultGradeShown[k], 0);
  EXPECT_EQ(g_StageMedalGreen[2] + g_StageMedalBlue[2] + g_StageMedalViolet[2] +
                g_StageMedalCrimson[2] + g_StageMedalGold[2],
            0);
  EXPECT_EQ(g_StageKillMedal[2], 0);
  EXPECT_EQ(g_StageBestScore[2], 120000) << "best score and level still count";
  EXPECT_EQ(g_StageClearLevel[2], 12);
  EXPECT_EQ(g_RecMaxKills[2], 80);
  EXPECT_EQ(g_RecMaxKillsLv5[2], 0);
  EXPECT_EQ(g_RecBestTimeLv5[2], 999999);
  EXPECT_GT(g_MedalValue, 1000) << "the medal value is still computed for the record";
  ExpectTotalKeptInStep();
}

TEST_F(ResultScreenTest, SkillUsesAreShownFromTheCounterBeforeItIsNormalised) {
  const int cases[][2] = {{2, 0}, {1, 1}, {-7, 9}, {-10, 12}};
  for (const auto& c : cases) {
    g_NoSkillCounter = c[0];
    SettleResult();
    EXPECT_EQ(g_ResultSkillUses, c[1]) << "counter " << c[0];
  }
}

TEST(ResultJingle, ChosenByTheEarnings) {
  const int cases[][2] = {{0, 141},      {1, 140},      {9999, 140},   {10000, 143},
                          {39999, 143},  {40000, 142},  {159999, 142}, {160000, 144},
                          {639999, 144}, {640000, -1},  {5000000, -1}};
  for (const auto& c : cases) EXPECT_EQ(ResultJingleTrack(c[0]), c[1]) << "earnings " << c[0];
}

TEST(ResultExpConversion, ByTheSetting) {
  struct Case {
    int setting, exp;
    int capitalGain, expAfter, level;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},           {0, 15000, 45000, 0, 0},      {0, 15001, 45000, 1, 0},
      {0, 30000, 45000, 15000, 15}, {0, 30001, 45000, 15001, 15}, {0, 50001, 75000, 25001, 25},
      {1, 15000, 0, 15000, 15},  {2, 250000, 0, 250000, 99},
  };
  for (const Case& c : cases) {
    g_SettingExpConversion = c.setting;
    g_Exp = c.exp;
    g_Capital = 100;
    g_Level = 0;
    ConvertResultExp();
    EXPECT_EQ(g_Capital, 100 + c.capitalGain) << "EXP " << c.exp << " setting " << c.setting;
    EXPECT_EQ(g_Exp, c.expAfter) << "EXP " << c.exp;
    EXPECT_EQ(g_Level, c.level) << "EXP " << c.exp;
  }
  g_SettingExpConversion = 0;
}

TEST(ResultMapUnlocks, ByTheTotalsOnceStage10HasAScore) {
  struct Case {
    int stage10Best, totalBest, totalLevel;
    const char* owned; // maps 10..19
  };
  const Case cases[] = {
      {0, 2000000, 0, "0000000000"},
      {1, 499999, 1401, "0000000000"},
      {1, 500000, 1400, "1100000000"},
      {1, 1000000, 800, "1111110000"},
      {1, 1710000, 329, "1111111110"},
      {1, 1710000, 328, "1111111111"},
      {1, 1709999, 328, "1111111110"},
  };
  for (const Case& c : cases) {
    for (int& m : g_MapBookOwned) m = 0;
    g_StageBestScore[9] = c.stage10Best;
    g_TotalBestScore = c.totalBest;
    g_TotalClearLevel = c.totalLevel;
    UnlockMapsByTotals();
    std::string owned;
    for (int m = 10; m < 20; ++m) owned += g_MapBookOwned[m] ? '1' : '0';
    EXPECT_EQ(owned, c.owned) << c.totalBest << " / " << c.totalLevel;
  }
  // An owned map stays owned when the totals fall short.
  g_MapBookOwned[19] = 1;
  g_TotalBestScore = 0;
  g_TotalClearLevel = 2000;
  UnlockMapsByTotals();
  EXPECT_EQ(g_MapBookOwned[19], 1);
  SetNewStageRecords();
}

// ---- The one frame, drawn with solid stand-ins for the glyphs and icons ----

using stand_in::LoadSolidImage;
using stand_in::Rgb;

Rgb DigitColor(int d) { return {40 + 20 * d, 210, 77}; }   // digit row 6
Rgb LetterColor(int k) { return {20 + 9 * k, 30, 155}; }   // letter row 0
Rgb SystemIconColor(int n) { return {200, 10 + 2 * n, 60}; }
Rgb BookIconColor(int n) { return {60, 10 + 15 * n, 200}; }

// The back buffer, with the left and right columns' figures (15 x 20 glyphs, 19 apart).
class Screen : public stand_in::Screen {
public:
  std::string Digits(int unitsX, int y, int slots) const {
    return stand_in::Screen::Digits(unitsX, y, slots, 19, 15, 20, DigitColor);
  }
};

class ResultFrameTest : public ResultScreenTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    g_ColorWhite = MakeColor(255, 255, 255);
    g_ColorBlack = MakeColor(0, 0, 0);
    SetDefaultFontSize(20);
    for (int& h : g_DigitGlyphs) h = -1;
    for (int& h : g_LetterGlyphs) h = -1;
    for (int d = 0; d < 10; ++d) g_DigitGlyphs[60 + d] = LoadSolidImage(5, 4, DigitColor(d));
    for (int k = 0; k < 26; ++k) g_LetterGlyphs[k] = LoadSolidImage(5, 4, LetterColor(k));
    for (int n = 0; n < 90; ++n) g_SystemIcons[n] = LoadSolidImage(4, 4, SystemIconColor(n));
    for (int n = 0; n < 25; ++n) g_BookIcons[n] = LoadSolidImage(4, 4, BookIconColor(n));
  }
  static void TearDownTestSuite() { ShutdownKit(); }
};

TEST_F(ResultFrameTest, ValuesBadgesMedalsAndGradesLandWhereTheFrameShowsThem) {
  g_BattleScore = 120345;
  g_Level = 7;
  g_BattleFrame = 6000;
  g_BattleKills = 80;
  g_PlayerHp = 130;         // of 5 * 7 + 225 = 260: rate 500
  g_Armor = 225;
  g_ResultSkillUses = 3;
  g_CustomPoints = 7;       // all three digits: 007
  g_MedalValue = 450;
  g_ComboReinforceTally = 5;
  g_StockSpawnTally = 12345; // four digits at most: 2345
  ResetResultTally();
  g_ResultSkillUses = 3;
  g_ResultNewBestScore = 1;
  g_ResultMedalShown[0] = g_ResultMedalNew[0] = 1; // green, new: the badge covers it
  g_ResultMedalShown[3] = 1;                       // crimson, held already
  for (int k = 0; k < 7; ++k) g_ResultGradeShown[k] = 1;
  g_ResultGradeNew[2] = 1;                         // tier 3 reached in this battle
  g_SettingHideHelp = 1;
  ClearDrawTarget();
  DrawResultFrame();
  const Screen s;

  // The left column, every value ending on x 297.
  EXPECT_EQ(s.Digits(297, 50, 6), "120345");
  EXPECT_EQ(s.Digits(297, 80, 3), "7");
  EXPECT_EQ(s.Digits(297, 110, 7), "6000");
  EXPECT_EQ(s.Digits(297, 140, 7), "80");
  EXPECT_EQ(s.Digits(297, 170, 5), "500");
  EXPECT_EQ(s.Digits(297, 200, 4), "3");
  EXPECT_EQ(s.Digits(297, 230, 4), "007");
  EXPECT_EQ(s.Digits(297, 260, 5), "450");
  // Labels and title from the letter sheet.
  EXPECT_TRUE(s.At(50 + 7, 60) == LetterColor('S' - 'A'));
  EXPECT_TRUE(s.At(50 + 19 + 7, 270) == LetterColor('P' - 'A')) << "GPOINT";
  EXPECT_TRUE(s.At(185 + 7, 14) == LetterColor('C' - 'A'));
  EXPECT_TRUE(s.At(185 + 20 * 13 + 7, 20) == LetterColor('N' - 'A'));

  // The right column: icons 80..87 and their 4-digit tallies ending on x 547.
  EXPECT_TRUE(s.At(360, 20) == SystemIconColor(80));
  EXPECT_TRUE(s.At(443, 15 + 48 * 7 + 95) == SystemIconColor(87));
  EXPECT_EQ(s.Digits(547, 55, 5), "5");
  EXPECT_EQ(s.Digits(547, 55 + 48 * 7, 5), "2345");

  // New badge beside SCORE only.
  EXPECT_TRUE(s.At(160, 40) == SystemIconColor(88));
  EXPECT_TRUE(s.Black(160, 90)) << "no new clear level";

  // Medals: green under its badge, crimson plain, the others not shown.
  EXPECT_TRUE(s.At(63 + 5, 320) == SystemIconColor(88));
  EXPECT_TRUE(s.At(63 + 48 * 3 + 5, 320) == SystemIconColor(73));
  EXPECT_TRUE(s.Black(63 + 48 + 5, 320));
  EXPECT_TRUE(s.Black(63 + 48 * 4 + 5, 320));

  // Grade tiers overlap, each drawn over the one before: the left strip of each shows it.
  EXPECT_TRUE(s.At(67 + 5, 380) == BookIconColor(7)) << "tier 1";
  EXPECT_TRUE(s.At(105 + 5, 380) == SystemIconColor(88)) << "tier 3, new";
  EXPECT_TRUE(s.At(143 + 5, 380) == BookIconColor(11)) << "tier 5";
  EXPECT_TRUE(s.At(164 + 5, 380) == BookIconColor(12)) << "tier 6";
  EXPECT_TRUE(s.At(183 + 40, 380) == BookIconColor(12)) << "tier 7";
  EXPECT_TRUE(s.Black(240, 380)) << "tiers 8 to 10 not reached";
  EXPECT_FALSE(s.AnyLit(0, 447, 640, 480)) << "help hidden";

  ClearDrawTarget();
  g_SettingHideHelp = 0;
  DrawResultFrame();
  const Screen help;
  EXPECT_TRUE(help.AnyLit(20, 450, 300, 475)) << "key 1 to 3";
  EXPECT_TRUE(help.AnyLit(310, 450, 640, 475)) << "key 4";
}

// ---- The whole screen in a child process ----

std::string WriteScript(const std::string& name, const std::string& text) {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  const std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/result_input_" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  return path;
}

// Runs the screen after a first clear of stage 3 and reports what it left behind.
[[noreturn]] void RunScreenAndReport() {
  if (InitializeKit() != 0) std::exit(3);
  LoadAssetTables();
  g_SettingCommentOff = 1;
  g_ReplayRecording = 1;
  RunResultScreen();
  std::fprintf(stderr, "recording %d exp %d capital %d level %d best %d\n", g_ReplayRecording,
               g_Exp, g_Capital, g_Level, g_StageBestScore[2]);
  ShutdownKit();
  std::exit(0);
}

TEST_F(ResultScreenTest, LeavesOnKeys1To3EvenWhenHeldBeforeAndKey4WithThemSavesNothing) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The screen presents once; its wait loop reads script frame 2. EXP 12000 converts fully.
  const char* report = "recording 1 exp 0 capital 454000 level 0 best 120000";
  const char* scripts[] = {
      "frames 1-2 key 0x02\n",                  // key 1 held from the battle
      "frame 2 key 0x04\n",                     // key 3
      "frame 2 pad 32\n",                       // pad button 2 (game key 2)
      "frame 2 key 0x39\nframe 2 key 0x03\n",   // key 4 with key 2: leaves first
  };
  int n = 0;
  for (const char* script : scripts) {
    const std::string path = WriteScript(std::to_string(n++), script);
    ::setenv("POKERONE_INPUT", path.c_str(), 1);
    EXPECT_EXIT(RunScreenAndReport(), ::testing::ExitedWithCode(0), report) << script;
    ::unsetenv("POKERONE_INPUT");
    std::remove(path.c_str());
  }
}

TEST_F(ResultScreenTest, EscEndsTheProgramWithoutSaving) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::string path = WriteScript("esc", "frame 2 key 0x01\n");
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  EXPECT_EXIT(RunScreenAndReport(), ::testing::ExitedWithCode(1), "");
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
}

// Key 4 alone: the screen waits on. The screen presents nothing while it waits, so the script
// holds key 4 on the frame it waits on and presses key 1 only after kLeavePump message pumps;
// once key 1 let it leave, the child reports what the screen did. No clock is involved: the
// screen ends by its input however slowly the machine runs.
enum Key4Case { kFreeName, kEveryNameTaken, kBattleTooLong };
constexpr int kLeavePump = 40;

// 0 when the screen waited for key 1 and the replay is where the case wants it.
int ReplayVerdict(Key4Case which) {
  if (kit::MessagePumpsSincePresent() < kLeavePump) return 7; // left without keys 1 to 3
  const bool written = ::access(u8"リプレイ保存用/replay_00.txt", F_OK) == 0;
  const bool second = ::access(u8"リプレイ保存用/replay_01.txt", F_OK) == 0;
  switch (which) {
  case kFreeName: return written && !second && g_ReplayRecording == 0 ? 0 : 4; // once only
  case kEveryNameTaken: return g_ReplayRecording == 1 ? 0 : 5; // stays pending
  default: return !written && g_ReplayRecording == 1 ? 0 : 6;  // beyond the recorder
  }
}

std::string ReplayTestDir() {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/result_replay_test";
}

[[noreturn]] void SaveReplayWithKey4(Key4Case which) {
  if (InitializeKit() != 0) std::exit(3);
  LoadAssetTables();
  const std::string dir = ReplayTestDir();
  std::system(("rm -rf '" + dir + "'").c_str());
  if (::mkdir(dir.c_str(), 0755) != 0 || ::chdir(dir.c_str()) != 0) std::exit(6);
  ::mkdir(u8"リプレイ保存用", 0755);
  if (which == kEveryNameTaken) {
    for (int i = 0; i < 100; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, u8"リプレイ保存用/replay_%02d.txt", i);
      std::FILE* f = std::fopen(name, "wb");
      if (f != nullptr) std::fclose(f);
    }
  }
  if (which == kBattleTooLong) g_BattleFrame = REPLAY_MAX_FRAMES;
  g_SettingCommentOff = 1;
  g_ReplayRecording = 1;
  RunResultScreen();
  std::exit(ReplayVerdict(which));
}

TEST_F(ResultScreenTest, Key4SavesTheReplayOnceButNotWithoutAFreeNameOrForAnOverlongBattle) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::string path =
      WriteScript("key4", "frames 1-9 key 0x39\nframe 2 pumps " + std::to_string(kLeavePump) +
                              "-1000000 key 0x02\n");
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  EXPECT_EXIT(SaveReplayWithKey4(kFreeName), ::testing::ExitedWithCode(0), "") << "written";
  EXPECT_EXIT(SaveReplayWithKey4(kEveryNameTaken), ::testing::ExitedWithCode(0), "")
      << "no free name";
  EXPECT_EXIT(SaveReplayWithKey4(kBattleTooLong), ::testing::ExitedWithCode(0), "")
      << "a battle of 200000 frames";
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
  std::system(("rm -rf '" + ReplayTestDir() + "'").c_str());
}

} // namespace
