// The base map: the sortie (coin cost, the save with the EXP as capital, the seed, the replay's
// start), the candy shortcut, the total-points check and its refund, the coin icons, and the
// whole program from the title through the map into a battle, run in a child process with the
// kit's input script.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/battle_input.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "persistence/persistence_fixture.h"
#include "persistence/replay_files.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "shell/base_menu.h"
#include "shell/title_screens.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/stage_records_rules.h"
#include "state/work_registers.h"
#include "support/game_from_title.h"
#include "support/solid_stand_ins.h"

namespace {

using persistence_test::PersistenceTest;

class BaseMenuTest : public PersistenceTest {
protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    SetNewStageRecords();
    g_ReplayRecording = 0;
    g_ReplayPlayback = 0;
    g_ReplaySortieTaken = 0;
  }
  void TearDown() override {
    g_ReplayRecording = 0;
    SetNewStageRecords();
    persistence_test::RestoreStartValues();
    PersistenceTest::TearDown();
  }
};

TEST_F(BaseMenuTest, SortieSavesTheExpAsCapitalButFliesWithItAndStartsRecording) {
  g_Coins = 90;
  g_Exp = 30000;
  g_Capital = 500000;
  g_Level = 30;
  const int clockBefore = GetClockSeconds();
  ASSERT_EQ(PrepareSortie(0), 0);
  const int clockAfter = GetClockSeconds();
  EXPECT_EQ(g_Coins, 86);
  EXPECT_EQ(g_Exp, 30000);
  EXPECT_EQ(g_Capital, 500000);
  EXPECT_EQ(g_Level, 0);
  EXPECT_EQ(g_StageId, 0);
  EXPECT_EQ(g_ReplayRecording, 1);
  EXPECT_EQ(g_ReplayPlayback, 0);
  EXPECT_EQ(g_ReplayStartExp, 30000);
  EXPECT_EQ(g_ReplayStageId, 0);
  EXPECT_EQ(g_ReplaySortieTaken, 1) << "the loadout of the sortie is kept for the replay";
  EXPECT_GE(g_RunSeed, 0);
  EXPECT_LE(g_RunSeed, 99999999);

  // The generator stands just after seeding with the battle seed.
  const int first = RandomUpTo(1000000);
  SeedRandom(g_RunSeed);
  EXPECT_EQ(RandomUpTo(1000000), first);

  // The battle seed is the first draw after seeding with the calendar second of the sortie,
  // so two sorties within one second fly the same battle.
  bool fromClock = false;
  for (int second = clockBefore; second <= clockAfter; ++second) {
    SeedRandom(second);
    if (RandomUpTo(99999999) == g_RunSeed) fromClock = true;
  }
  EXPECT_TRUE(fromClock) << "seed " << g_RunSeed;

  // The file holds the state after the payment with the EXP already turned into capital.
  LoadGameData();
  EXPECT_EQ(g_Coins, 86);
  EXPECT_EQ(g_Exp, 0);
  EXPECT_EQ(g_Capital, 590000);
}

TEST_F(BaseMenuTest, TooFewCoinsRefuseWithoutPayingOrSaving) {
  struct Case {
    int stageId, coins;
    bool flies;
  };
  const Case cases[] = {
      {0, 4, true},   {0, 3, false},  {17, 4, true}, {18, 5, false},
      {18, 6, true},  {19, 27, false}, {19, 28, true},
  };
  for (const Case& c : cases) {
    std::remove(SavePath().c_str());
    g_ReplayRecording = 0;
    g_StageId = 5;
    g_Coins = c.coins;
    g_Exp = 700;
    const int result = PrepareSortie(c.stageId);
    EXPECT_EQ(result, c.flies ? 0 : -1) << "stage id " << c.stageId << " coins " << c.coins;
    EXPECT_EQ(g_Coins, c.flies ? 0 : c.coins) << "stage id " << c.stageId;
    EXPECT_EQ(persistence_test::FileExists(SavePath()), c.flies) << "stage id " << c.stageId;
    EXPECT_EQ(g_ReplayRecording, c.flies ? 1 : 0);
    EXPECT_EQ(g_StageId, c.flies ? c.stageId : 5);
    EXPECT_EQ(g_Exp, 700);
  }
}

TEST_F(BaseMenuTest, CandyShortcutSellsTheExpAndSetsItTo5000) {
  struct Case {
    int key4, exp, candy;
    int acted, capitalGain, expAfter, candyAfter;
  };
  const Case cases[] = {
      {1, 1200, 5, 1, 3600, 5000, 0},
      {1, 9000, 7, 1, 27000, 5000, 2},
      {1, 5000, 9, 0, 0, 5000, 9},    // already 5000
      {1, 1200, 4, 0, 0, 1200, 4},    // too little candy
      {0, 1200, 5, 0, 0, 1200, 5},    // key 4 not pressed
  };
  for (const Case& c : cases) {
    g_Button4 = c.key4;
    g_Exp = c.exp;
    g_Candy = c.candy;
    g_Capital = 1000;
    EXPECT_EQ(UseCandyShortcut(), c.acted) << "EXP " << c.exp << " candy " << c.candy;
    EXPECT_EQ(g_Capital, 1000 + c.capitalGain) << "EXP " << c.exp;
    EXPECT_EQ(g_Exp, c.expAfter);
    EXPECT_EQ(g_Candy, c.candyAfter);
  }
  g_Button4 = 0;
}

TEST_F(BaseMenuTest, ReplaySaveCellClearsTheRecordingOnlyOnceAReplayWasWritten) {
  using persistence_test::DiskPath;
  using persistence_test::kReplayFolder;
  g_BattleFrame = 3;
  g_ReplayRecording = 1;
  SaveRecordingFromMenu();
  EXPECT_EQ(g_ReplayRecording, 0);
  EXPECT_TRUE(persistence_test::FileExists(DiskPath(kReplayFolder, "replay_00.txt")));

  // Every one of the 100 names taken: nothing is written and the cell stays offered.
  for (int i = 1; i < 100; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "replay_%02d.txt", i);
    persistence_test::WriteDisk(DiskPath(kReplayFolder, name), "taken\n");
  }
  const std::string before = persistence_test::ReadDisk(DiskPath(kReplayFolder, "replay_99.txt"));
  g_ReplayRecording = 1;
  SaveRecordingFromMenu();
  EXPECT_EQ(g_ReplayRecording, 1);
  EXPECT_EQ(persistence_test::ReadDisk(DiskPath(kReplayFolder, "replay_99.txt")), before);
}

// A player who developed limits and abilities with Points.
void SetUpDevelopedLoadout() {
  g_ArmorUpperLimit = 400;
  g_ArmorLowerLimit = 200;
  g_VernierUpperLimit = 80;
  g_VernierLowerLimit = 40;
  g_ForceUpperLimit = 150;
  g_ForceLowerLimit = 100;
  g_EngineUpperLimit = 60;
  g_EngineLowerLimit = 20;
  g_BaseArmor = 380;
  g_BaseVernier = 45;
  g_BaseForce = 140;
  g_BaseEngine = 30;
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i) {
    g_AbilityMaxLevel[i] = 3;
    g_AbilityBaseLevel[i] = 0;
  }
  g_AbilityBaseLevel[0] = 1; // within the new maximum: kept
  g_AbilityBaseLevel[1] = 3; // above it: 0
  g_AbilityBaseLevel[5] = 1; // the quick dash: its maximum becomes 0
  g_Armor = 420;
  g_AbilityLevel[1] = 3;
}

TEST_F(BaseMenuTest, MatchingTotalLeavesPointsAndDevelopmentAlone) {
  g_StageBestScore[0] = 150000;
  g_StageClearLevel[0] = 8;
  g_TotalPoints = 1371000;
  g_Points = 1234;
  SetUpDevelopedLoadout();
  EXPECT_EQ(CheckTotalPoints(), 0);
  EXPECT_EQ(g_Points, 1234);
  EXPECT_EQ(g_ArmorUpperLimit, 400);
  EXPECT_EQ(g_BaseArmor, 380);
  EXPECT_EQ(g_AbilityBaseLevel[1], 3);
}

TEST_F(BaseMenuTest, DifferentTotalRefundsEveryPointAndUndoesTheDevelopment) {
  g_StageBestScore[0] = 150000;
  g_StageClearLevel[0] = 8;
  g_TotalPoints = 1371001;
  g_Points = 1234;
  SetUpDevelopedLoadout();
  EXPECT_EQ(CheckTotalPoints(), 1);
  EXPECT_EQ(g_TotalPoints, 1371000);
  EXPECT_EQ(g_Points, 1371000);
  const int limits[8] = {g_ArmorUpperLimit,   g_ArmorLowerLimit, g_VernierUpperLimit,
                         g_VernierLowerLimit, g_ForceUpperLimit, g_ForceLowerLimit,
                         g_EngineUpperLimit,  g_EngineLowerLimit};
  const int expectedLimits[8] = {250, 250, 50, 50, 100, 100, 75, 75};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(limits[k], expectedLimits[k]) << "limit " << k;
  EXPECT_EQ(g_BaseArmor, 250);
  EXPECT_EQ(g_BaseVernier, 50);
  EXPECT_EQ(g_BaseForce, 100);
  EXPECT_EQ(g_BaseEngine, 75);
  for (int i = 0; i < ABILITY_POSITION_COUNT; ++i)
    EXPECT_EQ(g_AbilityMaxLevel[i], i == 5 ? 0 : 1) << "ability " << i;
  EXPECT_EQ(g_AbilityBaseLevel[0], 1);
  EXPECT_EQ(g_AbilityBaseLevel[1], 0);
  EXPECT_EQ(g_AbilityBaseLevel[5], 0);
  EXPECT_EQ(g_CpStatPart, 125 + 50 + 100 + 75);
  EXPECT_EQ(g_CpAbilityPart, 5);
  EXPECT_EQ(g_CustomPoints, 355);
  // The loadout is not recomputed here.
  EXPECT_EQ(g_Armor, 420);
  EXPECT_EQ(g_AbilityLevel[1], 3);
}

TEST(BaseMenuCoins, StacksOfTenAndSingleCoinsFillingTheLowerRowFromTheRight) {
  // 9 coins: five in the lower row from the right, then four in the upper row.
  const int x9[9] = {114, 99, 84, 69, 54, 114, 99, 84, 69};
  for (int n = 0; n < 9; ++n) {
    int x = 0, y = 0;
    SingleCoinCorner(0, n, &x, &y);
    EXPECT_EQ(x, x9[n]) << "coin " << n;
    EXPECT_EQ(y, n < 5 ? 302 : 278) << "coin " << n;
  }
  // 23 coins: two stacks, the later one further left, and three singles beside them.
  EXPECT_EQ(CoinStackLeft(2, 0), 64);
  EXPECT_EQ(CoinStackLeft(2, 1), 39);
  for (int n = 0; n < 3; ++n) {
    int x = 0, y = 0;
    SingleCoinCorner(2, n, &x, &y);
    EXPECT_EQ(x, 164 - 15 * n) << "coin " << n;
    EXPECT_EQ(y, 302);
  }
}

// ---- The map's items, drawn with solid stand-ins for the icons and digit glyphs ----

using stand_in::Rgb;

Rgb DigitColor(int d) { return {40 + 20 * d, 210, 77}; } // digit row 6
Rgb FacilityColor(int n) { return {10 + 9 * n, 120, 240}; }
Rgb SystemIconColor(int n) { return {200, 10 + 2 * n, 60}; }
Rgb BookIconColor(int n) { return {60, 10 + 8 * n, 200}; }

class BaseMapDrawTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    for (int& h : g_DigitGlyphs) h = -1;
    for (int d = 0; d < 10; ++d)
      g_DigitGlyphs[60 + d] = stand_in::LoadSolidImage(3, 4, DigitColor(d));
    for (int n = 0; n < 25; ++n) {
      g_FacilityIcons[n] = stand_in::LoadSolidImage(4, 4, FacilityColor(n));
      g_BookIcons[n] = stand_in::LoadSolidImage(4, 4, BookIconColor(n));
    }
    for (int n = 0; n < 90; ++n)
      g_SystemIcons[n] = stand_in::LoadSolidImage(4, 4, SystemIconColor(n));
  }
  static void TearDownTestSuite() { ShutdownKit(); }
  void TearDown() override {
    g_ReplayRecording = 0;
    persistence_test::RestoreStartValues();
  }
};

TEST_F(BaseMapDrawTest, OwnedStagesFacilitiesCoinsCandyAndExpLandOnTheirCells) {
  for (int& m : g_MapBookOwned) m = 0;
  g_MapBookOwned[0] = g_MapBookOwned[2] = g_MapBookOwned[19] = 1;
  g_ReplayRecording = 1;
  g_Coins = 23;
  g_Candy = 305;
  g_Exp = 40012;
  ClearDrawTarget();
  DrawBaseMapItems();
  const stand_in::Screen s;
  auto digits = [&s](int unitsX, int y, int slots) {
    return s.Digits(unitsX, y, slots, 24, 24, 24, DigitColor);
  };

  // Stage cells of owned maps: the record-book icon and the two-digit stage number (12 x 16
  // glyphs at the cell's bottom left, the tens digit always drawn).
  struct StageCell {
    int cell;
    bool owned;
    int tens, ones;
  };
  const StageCell stages[] = {{10, true, 0, 1}, {11, false, 0, 0}, {12, true, 0, 3},
                              {29, true, 2, 0}, {28, false, 0, 0}};
  for (const StageCell& c : stages) {
    const int x = 48 * (c.cell % 10), y = 48 * (c.cell / 10);
    if (!c.owned) {
      EXPECT_FALSE(s.AnyLit(x, y, x + 48, y + 48)) << "cell " << c.cell;
      continue;
    }
    EXPECT_TRUE(s.At(x + 40, y + 10) == BookIconColor(24)) << "cell " << c.cell;
    EXPECT_TRUE(s.At(x + 6, y + 40) == DigitColor(c.tens)) << "cell " << c.cell;
    EXPECT_TRUE(s.At(x + 14 + 6, y + 40) == DigitColor(c.ones)) << "cell " << c.cell;
    EXPECT_TRUE(s.At(x + 13, y + 40) == BookIconColor(24)) << "a gap between the digits";
  }

  // Facility cells, the later icon of a pair on top; the replay-save cell while recording.
  const int facilityCell[7] = {41, 43, 45, 47, 52, 54, 56};
  const int topIcon[7] = {0, 2, 4, 6, 7, 9, 11};
  for (int k = 0; k < 7; ++k) {
    const int x = 48 * (facilityCell[k] % 10), y = 48 * (facilityCell[k] / 10);
    EXPECT_TRUE(s.At(x + 24, y + 24) == FacilityColor(topIcon[k])) << "cell " << facilityCell[k];
  }
  EXPECT_TRUE(s.At(384 + 24, 240 + 24) == SystemIconColor(88)) << "replay-save cell";

  // 23 coins: two stacks of ten and three single coins; then the EXP and candy icons.
  EXPECT_TRUE(s.At(45, 290) == FacilityColor(18));
  EXPECT_TRUE(s.At(200, 320) == FacilityColor(19));
  EXPECT_TRUE(s.At(60, 370) == SystemIconColor(65));
  EXPECT_TRUE(s.At(60, 420) == FacilityColor(24));
  EXPECT_EQ(digits(216, 396, 5), "305");
  EXPECT_EQ(digits(216, 348, 6), "40012");

  // No recording, no coins, nothing counted: the cell, the coins and the leading digits go.
  g_ReplayRecording = 0;
  g_Coins = 0;
  g_Candy = 0;
  g_Exp = 0;
  ClearDrawTarget();
  DrawBaseMapItems();
  const stand_in::Screen empty;
  EXPECT_FALSE(empty.AnyLit(384, 240, 432, 288)) << "replay-save cell";
  EXPECT_FALSE(empty.AnyLit(0, 288, 480, 336)) << "coins";
  EXPECT_EQ(empty.Digits(216, 396, 5, 24, 24, 24, DigitColor), "0");
  EXPECT_EQ(empty.Digits(216, 348, 6, 24, 24, 24, DigitColor), "0");
}

// ---- The program in a child process ----

std::string BuildDir() {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  return dir != nullptr ? dir : "/tmp";
}

// One folder per test, so that tests run side by side do not share files.
std::string GameDir(const std::string& name) { return BuildDir() + "/base_menu_game_" + name; }

std::string WriteScript(const std::string& name, const std::string& text) {
  const std::string path = BuildDir() + "/base_menu_input_" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  return path;
}

// At the end of the child: the live state, then what the save file holds.
void ReportAtExit() {
  std::fprintf(stderr,
               "memory coins %d exp %d capital %d level %d recording %d stage %d newslot %d\n",
               g_Coins, g_Exp, g_Capital, g_Level, g_ReplayRecording, g_StageId, g_NewSlot);
  // Fewer than 100 map frames pass before any sortie of these scripts.
  std::fprintf(stderr, "map frames after a battle %d destroyed %d\n", g_MenuFrameCounter > 300,
               g_PlayerHp < 0);
  LoadGameData();
  std::fprintf(stderr, "file coins %d exp %d capital %d\n", g_Coins, g_Exp, g_Capital);
}

// Start-up as the game runs it in this test's own folder, then the title and the base map.
[[noreturn]] void RunGameFromTitle(const std::string& name) {
  test_support::RunGameFromTitle(GameDir(name), ReportAtExit);
}

TEST(BaseMenuProgram, FromTheTitleThePointerOnCell10AndKey1StartASortieIntoStage1) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The title leaves on frame 130; the pointer (216, 216) goes 200 pixels left and 125 up to
  // (16, 91), cell 10; key 1 there. The kit ends the program 40 frames into the battle.
  const std::string path = WriteScript("sortie",
                                       "frame 131 key 0x02\n"
                                       "frames 140-179 key 0xCB\n"
                                       "frames 180-204 key 0xC8\n"
                                       "frames 210-211 key 0x02\n");
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "250", 1);
  EXPECT_EXIT(RunGameFromTitle("sortie"), ::testing::ExitedWithCode(0),
              "memory coins 86 exp 30000 capital 500000 level 0 recording 1 stage 0 .*\n"
              "file coins 86 exp 0 capital 590000");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
  std::system(("rm -rf '" + GameDir("sortie") + "'").c_str());
}

TEST(BaseMenuProgram, AStageWhoseMapIsNotOwnedDoesNothing) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // Cell 11 (stage 2, its map not owned yet): the pointer 135 pixels left and 125 up, (81, 91).
  const std::string path = WriteScript("locked",
                                       "frame 131 key 0x02\n"
                                       "frames 140-166 key 0xCB\n"
                                       "frames 180-204 key 0xC8\n"
                                       "frames 210-211 key 0x02\n");
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "250", 1);
  EXPECT_EXIT(RunGameFromTitle("locked"), ::testing::ExitedWithCode(0),
              "memory coins 90 exp 30000 capital 500000 level 30 recording 0 ");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
  std::system(("rm -rf '" + GameDir("locked") + "'").c_str());
}

TEST(BaseMenuProgram, EscSavesAndEndsTheProgram) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // A few frames on the map with the candy shortcut (no candy: nothing), then Esc. The coin
  // icons leave g_NewSlot at 9 for the screens that follow the map.
  const std::string path = WriteScript("esc",
                                       "frame 131 key 0x02\n"
                                       "frame 140 key 0x39\n"
                                       "frame 150 key 0x01\n");
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  EXPECT_EXIT(RunGameFromTitle("esc"), ::testing::ExitedWithCode(1),
              "memory coins 90 exp 30000 capital 500000 level 30 recording 0 .* newslot 9\n"
              "map frames after a battle 0 .*\n"
              "file coins 90 exp 30000 capital 500000");
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
  std::system(("rm -rf '" + GameDir("esc") + "'").c_str());
}

TEST(BaseMenuProgram, ASelfDestructedSortieReturnsToTheMapWithTheReplayPending) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The sortie of the first test; key 4 skips the opening scene, F5 destroys the ship, and the
  // map runs on until the kit ends the program.
  const std::string path = WriteScript("trip",
                                       "frame 131 key 0x02\n"
                                       "frames 140-179 key 0xCB\n"
                                       "frames 180-204 key 0xC8\n"
                                       "frames 210-211 key 0x02\n"
                                       "frames 215-300 key 0x39\n"
                                       "frames 400-410 key 0x3F\n");
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "1500", 1);
  EXPECT_EXIT(RunGameFromTitle("trip"), ::testing::ExitedWithCode(0),
              "memory coins 86 .* recording 1 stage 0 newslot 9\n"
              "map frames after a battle 1 destroyed 1\n"
              "file coins 86 exp 0 capital 590000");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
  std::system(("rm -rf '" + GameDir("trip") + "'").c_str());
}

} // namespace
