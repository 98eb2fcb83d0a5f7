// The save file: layout, round trip, check value, the first start, damaged and crafted files,
// and writes that fail.
#include "persistence_fixture.h"

#include <random>

#include "state/loadout.h"
#include "persistence/link_page.h"
#include "state/stage_records.h"

namespace {

using namespace persistence_test;

class SaveFile : public PersistenceTest {};

TEST_F(SaveFile, ANewGameWritesEveryLineAndACheckValueThatVerifies) {
  SaveGameData();
  const std::vector<std::string> lines = SplitLines(ReadDisk(SavePath()));
  ASSERT_EQ(lines.size(), 1194u);
  std::vector<int> values;
  for (int i = 0; i < 1193; ++i) values.push_back(std::stoi(lines[i]));
  EXPECT_EQ(values, LiveSaveValues());
  const int check = std::stoi(lines[1193]);
  EXPECT_GT(check, 0);
  EXPECT_EQ(static_cast<uint32_t>(check), CheckValueOf(values.data(), 1193));
  // The link page follows every save.
  EXPECT_TRUE(FileExists(u8"デジタル書籍.html"));
}

TEST_F(SaveFile, LinesHoldTheirFieldsInTheFixedOrder) {
  SetDistinctSaveValues();
  g_RecMinArmorLv5[0] = 321;
  g_RecMinArmor[0] = 654;
  g_Engine = -27;
  SaveGameData();
  const std::vector<std::string> lines = SplitLines(ReadDisk(SavePath()));
  ASSERT_EQ(lines.size(), 1194u);
  struct Line {
    int number;
    const int* field;
  };
  const Line table[] = {
      {1, &g_BaseArmor},           {2, &g_Armor},              {8, &g_Engine},
      {9, &g_ArmorUpperLimit},     {16, &g_EngineLowerLimit},  {17, &g_CustomPoints},
      {18, &g_StarStoneTime},      {19, &g_StarStoneId},       {20, &g_AbilityBaseLevel[0]},
      {21, &g_AbilityMaxLevel[0]}, {59, &g_AbilityMaxLevel[19]}, {60, &g_AbilityLevel[0]},
      {73, &g_AbilityLevel[13]},   {74, &g_SlotWeaponType[0]}, {80, &g_SlotMagazineLevel[0]},
      {81, &g_SlotWeaponType[1]},  {95, &g_PartSlotId[0]},     {102, &g_PartSlotAbilityC[0]},
      {103, &g_PartSlotId[1]},     {135, &g_PartOwned[0]},     {136, &g_PartEquipCount[0]},
      {262, &g_PartEquipCount[63]}, {263, &g_WeaponOwned[0]},  {319, &g_StarStoneOwned[0]},
      {332, &g_ItemOwned[0]},      {396, &g_MapBookOwned[0]},  {436, &g_KillCounts[0]},
      {635, &g_KillCounts[199]},   {636, &g_StageBestScore[0]}, {637, &g_StageClearLevel[0]},
      {638, &g_StageMedalGreen[0]}, {640, &g_StageMedalCrimson[0]}, {642, &g_StageMedalViolet[0]},
      {643, &g_StageKillMedal[0]}, {644, &g_StageBestScore[1]}, {796, &g_TotalBestScore},
      {798, &g_Exp},               {802, &g_Coins},            {803, &g_LastPlayDate[0]},
      {806, &g_RecMaxKillsLv5[0]}, {808, &g_RecMinArmorLv5[0]}, {809, &g_RecMaxArmorRateLv5[0]},
      {815, &g_RecMaxKills[0]},    {817, &g_RecMinArmor[0]},   {824, &g_RecMaxKillsLv5[1]},
      {1166, &g_StoryProgress[0]}, {1176, &g_Candy},           {1177, &g_SettingFrameColor},
      {1182, &g_SettingCommentOff}, {1186, &g_SettingTitleMode}, {1191, &g_SettingHideHelp},
      {1192, &g_LifetimeKills},    {1193, &g_TotalPoints},
  };
  for (const Line& line : table)
    EXPECT_EQ(lines[line.number - 1], std::to_string(*line.field)) << "line " << line.number;
  EXPECT_EQ(lines[807], "321");
  EXPECT_EQ(lines[816], "654");
  EXPECT_EQ(lines[7], "-27");
}

TEST_F(SaveFile, SaveThenLoadBringsBackEveryValue) {
  SetDistinctSaveValues();
  const std::vector<int> saved = LiveSaveValues();
  SaveGameData();
  RestoreStartValues();
  ASSERT_NE(LiveSaveValues(), saved);
  LoadGameData();
  EXPECT_EQ(LiveSaveValues(), saved);
  EXPECT_EQ(static_cast<uint32_t>(g_StoredChecksum), CheckValueOf(saved.data(), 1193));
}

TEST_F(SaveFile, AFirstStartLeavesAnEmptyFileAndKeepsTheValues) {
  LoadGameData();
  EXPECT_TRUE(FileExists(SavePath()));
  EXPECT_EQ(ReadDisk(SavePath()), "");
  EXPECT_EQ(LiveSaveValues(), StartValues());
  // The empty file of a start that ended before any save point: still a new game.
  WriteDisk(SavePath(), " \r\n\n");
  LoadGameData();
  EXPECT_EQ(LiveSaveValues(), StartValues());
}

TEST_F(SaveFile, PlusSignsLeadingZerosAndLineEndsDoNotMatter) {
  g_Capital = 123456;
  SaveGameData();
  std::vector<std::string> lines = SplitLines(ReadDisk(SavePath()));
  lines[799] = "+000123456";
  lines[0] = "  0" + lines[0] + "\r";
  WriteDisk(SavePath(), JoinLines(lines));
  RestoreStartValues();
  LoadGameData();
  EXPECT_EQ(g_Capital, 123456);
}

TEST_F(SaveFile, TheOverrideCpAcceptsAWrongCheckValue) {
  SaveGameData();
  std::vector<std::string> lines = SplitLines(ReadDisk(SavePath()));
  lines[16] = std::to_string(SAVE_CHECK_OVERRIDE_CP);
  lines[799] = "999999";
  WriteDisk(SavePath(), JoinLines(lines));
  LoadGameData();
  EXPECT_EQ(g_Capital, 999999);
  EXPECT_EQ(g_CustomPoints, SAVE_CHECK_OVERRIDE_CP);
}

// Line 1194 recomputed over the edited lines, as a crafted file would have it; lines that are
// no numbers are left as they are.
void RewriteCheckValue(std::vector<std::string>* lines) {
  std::vector<int> values;
  for (int i = 0; i < 1193; ++i) {
    char* end = nullptr;
    const long long v = std::strtoll((*lines)[i].c_str(), &end, 10);
    if (*end != '\0' || v < INT32_LOWEST || v > INT32_HIGHEST) return;
    values.push_back(static_cast<int>(v));
  }
  (*lines)[1193] = std::to_string(CheckValueOf(values.data(), 1193));
}

// Every damaged or crafted file shows the tamper notice and ends the program, also when its
// check value was made to match; the standard error output names the file and the reason.
TEST_F(SaveFile, DamagedFilesEndTheProgram) {
  SaveGameData();
  const std::vector<std::string> good = SplitLines(ReadDisk(SavePath()));
  constexpr const char* kBadLine = "a line is missing, is no number or holds a value outside";
  constexpr const char* kCheck = "the check value does not match";
  struct Damage {
    const char* what;
    int line;            // 1-based; 0: replace the whole file
    std::string text;
    bool crafted;        // the check value recomputed over the edit
    const char* reason;  // on the standard error output
  };
  const Damage damages[] = {
      {"an edited number", 800, "1", false, kCheck},
      {"an edited check value", 1194, "12345", false, kCheck},
      {"a short file", 0, "1\n2\n3\n", false, kBadLine},
      {"text for a number", 500, "abc", false, kBadLine},
      {"a number with trailing text", 500, "0x", false, kBadLine},
      {"a huge number", 800, "99999999999999999999", false, kBadLine},
      {"a negative star stone", 19, "-1", true, kBadLine},
      {"a weapon type past the table", 74, "57", true, kBadLine},
      {"a part id past the table", 95, "64", true, kBadLine},
      {"a grant code past the table", 100, "21", true, kBadLine},
      {"a negative count", 135, "-1", true, kBadLine},
      {"a setting past its options", 1177, "4", true, kBadLine},
      {"story progress past its steps", 1166, "4", true, kBadLine},
      {"armor 0", 2, "0", true, kBadLine},
      {"a missing check value", 1194, "", false, kBadLine},
      {"a file past any save's size", 0, std::string(300 * 1024, '1'), false,
       "larger than any save file the game writes"},
  };
  for (const Damage& d : damages) {
    std::vector<std::string> lines = good;
    std::string content;
    if (d.line == 0) {
      content = d.text;
    } else {
      lines[d.line - 1] = d.text;
      if (d.crafted) RewriteCheckValue(&lines);
      content = JoinLines(lines);
    }
    WriteDisk(SavePath(), content);
    EXPECT_EXIT(LoadGameData(), ::testing::ExitedWithCode(1),
                std::string("pokerone: refused /.*/qd_save.dat as altered: ") + d.reason)
        << d.what;
    EXPECT_EQ(ReadDisk(SavePath()), content) << "the file stays as it was: " << d.what;
  }
}

TEST_F(SaveFile, ARangeViolationWithAMatchingCheckValueIsStillRefused) {
  // Star stone 13 with a check value computed over it, as a crafted file would have it.
  SaveGameData();
  std::vector<std::string> lines = SplitLines(ReadDisk(SavePath()));
  lines[18] = "13";
  RewriteCheckValue(&lines);
  WriteDisk(SavePath(), JoinLines(lines));
  EXPECT_EXIT(LoadGameData(), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(g_StarStoneId, StartValues()[18]);
}

// The player's file is there but cannot be read: never a first start (which would save a new
// game over it at the sortie). Start-up and the save point both end the program with the notice
// of a file that cannot be opened, say where and why, and leave what is on disk as it was.
TEST_F(SaveFile, AFileThatCannotBeReadIsNeverTakenForAFirstStartNorReplaced) {
  SetDistinctSaveValues();
  SaveGameData();
  const std::string saved = ReadDisk(SavePath());
  for (const UnreadableWay& way : UnreadableWays()) {
    MakeUnreadable(way, SavePath(), SAVE_FILE_PATH, saved);
    const std::string before = DiskSnapshot(SavePath());
    EXPECT_EXIT(LoadGameData(), ::testing::ExitedWithCode(1),
                std::string("pokerone: cannot read /.*/qd_save.dat: ") + way.reason)
        << way.what;
    EXPECT_EXIT(SaveGameData(), ::testing::ExitedWithCode(1),
                std::string("pokerone: cannot write /.*/qd_save.dat: ") + way.reason)
        << way.what;
    EXPECT_EQ(DiskSnapshot(SavePath()), before) << way.what;
  }
}

// A save folder that is missing or may not be written: the start keeps the new game and says
// why it could not leave its empty file; the first save point shows its notice and says where
// and why.
TEST_F(SaveFile, AMissingOrReadOnlyFolderSaysWhereAndWhy) {
  const std::string folder = std::string("\\(folder /.*/") + kSaveFolder + "\\)";
  const struct {
    const char* what;
    int error; // 0: the folder is missing
    const char* reason;
  } cases[] = {{"a missing folder", 0, "No such file or directory "},
               {"a read-only folder", EROFS, "Read-only file system "},
               {"a folder without permission", EACCES, "Permission denied "}};
  for (const auto& c : cases) {
    SetKitFileOpenFailure(nullptr, 0);
    std::system((std::string("rm -rf '") + kSaveFolder + "'").c_str());
    if (c.error != 0) {
      ASSERT_EQ(::mkdir(kSaveFolder, 0755), 0);
      SetKitFileOpenFailure("セーブデータ保存用", c.error);
    }
    RestoreStartValues();
    const std::string report = std::string("pokerone: cannot create /.*/") + kSaveFolder +
                               "/qd_save.dat: " + c.reason + folder;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadGameData(), 0) << c.what;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(::testing::internal::RE::PartialMatch(said, report)) << c.what << ": " << said;
    EXPECT_EQ(LiveSaveValues(), StartValues()) << c.what;
    EXPECT_EXIT(SaveGameData(), ::testing::ExitedWithCode(1),
                std::string("pokerone: cannot write /.*/") + kSaveFolder + "/qd_save.dat: " +
                    c.reason + folder)
        << c.what;
    EXPECT_FALSE(FileExists(SavePath())) << c.what;
  }
}

TEST_F(SaveFile, AFailedWriteEndsTheProgramAndKeepsTheOldFile) {
  g_Capital = 111;
  SaveGameData();
  const std::string before = ReadDisk(SavePath());
  g_Capital = 222;
  EXPECT_EXIT(
      {
        FailWritesAfter(100); // the disk fills up after 100 bytes
        SaveGameData();
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ReadDisk(SavePath()), before);
}

TEST_F(SaveFile, ALinkPageThatCannotBeWrittenEndsTheProgramAfterACompleteSave) {
  ASSERT_EQ(::mkdir(u8"デジタル書籍.html", 0755), 0); // a folder in the page's place
  g_Capital = 4242;
  EXPECT_EXIT(SaveGameData(), ::testing::ExitedWithCode(1),
              std::string("pokerone: cannot write /.*/") + u8"デジタル書籍.html" +
                  ": not a regular file \\(a folder\\)");
  const std::vector<std::string> lines = SplitLines(ReadDisk(SavePath()));
  ASSERT_EQ(lines.size(), 1194u);
  EXPECT_EQ(lines[799], "4242");
}

// ---- Every save the game writes, it can read back ----

// A value for a field of the range [min, max]: often an end of the range or next to one, where
// writers and readers part first, otherwise anywhere in it.
int DrawWithin(std::mt19937* random, int min, int max) {
  const long long span = static_cast<long long>(max) - min;
  switch ((*random)() % 8) {
  case 0: return min;
  case 1: return max;
  case 2: return span > 0 ? min + 1 : min;
  case 3: return span > 0 ? max - 1 : max;
  default: return static_cast<int>(min + static_cast<long long>((*random)() % (span + 1)));
  }
}

// Saves the live values, puts other values in their place, loads the file and gives what came
// back; `said` receives what the save wrote to the standard error output. A file the reader
// refuses fails here (a child tries it first: the refusal ends the program).
void SaveAndLoadBack(std::vector<int>* back, std::string* said) {
  const std::vector<int> live = LiveSaveValues();
  ::testing::internal::CaptureStderr();
  SaveGameData();
  *said = ::testing::internal::GetCapturedStderr();
  RestoreStartValues();
  if (live == StartValues()) g_Capital ^= 1;
  ASSERT_EXIT(
      {
        LoadGameData();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "")
      << "the reader refuses the file the game wrote";
  LoadGameData();
  *back = LiveSaveValues();
}

TEST_F(SaveFile, EveryStateWithinTheRangesSavesAndLoadsBack) {
  std::mt19937 random(1194);
  FileField storage[SAVE_NUMBER_COUNT];
  FieldList fields;
  CollectSaveFields(&fields, storage);
  for (int state = 0; state < 150; ++state) {
    for (int i = 0; i < fields.count; ++i)
      *fields.fields[i].value = DrawWithin(&random, fields.fields[i].min, fields.fields[i].max);
    const std::vector<int> drawn = LiveSaveValues();
    std::vector<int> back;
    std::string said;
    SaveAndLoadBack(&back, &said);
    ASSERT_FALSE(HasFatalFailure()) << "state " << state;
    ASSERT_EQ(back, drawn) << "state " << state;
    ASSERT_EQ(said, "") << "state " << state;
  }
}

// The edges that play reaches, each from the state's own limits: a file holding all of them
// loads back whole. A range of the save table narrower than the game's own state fails here.
TEST_F(SaveFile, TheEdgesPlayReachesSaveAndLoadBack) {
  constexpr int kLevelTop = 99;      // g_Level: g_Exp / 1000, at most 99
  constexpr int kClearLevelNever = 100;
  constexpr int kStoryAllSeen = 3;
  const struct {
    const char* what;
    int* first;
    int count;
    int value;
  } edges[] = {
      {"capital at the top (additions saturate)", &g_Capital, 1, INT32_HIGHEST},
      {"Points at the top", &g_Points, 1, INT32_HIGHEST},
      {"total points at the top", &g_TotalPoints, 1, INT32_HIGHEST},
      {"coins at the top", &g_Coins, 1, INT32_HIGHEST},
      {"candy at its cap", &g_Candy, 1, CANDY_MAX},
      {"level 99", &g_Level, 1, kLevelTop},
      {"EXP at the int32 edge", &g_Exp, 1, INT32_HIGHEST},
      {"lifetime kills at the top", &g_LifetimeKills, 1, INT32_HIGHEST},
      {"total best score at the top", &g_TotalBestScore, 1, INT32_HIGHEST},
      {"total clear level of nothing cleared", &g_TotalClearLevel, 1, STAGE_COUNT * 100},
      {"every weapon owned", g_WeaponOwned, WEAPON_TYPE_COUNT, 1},
      {"every star stone owned", g_StarStoneOwned, STAR_STONE_COUNT, 1},
      {"every item owned", g_ItemOwned, ITEM_COUNT, 1},
      {"every map and record book owned", g_MapBookOwned, MAP_BOOK_COUNT, 1},
      {"many of every part", g_PartOwned, PART_ID_COUNT, 999},
      {"every part in all five slots", g_PartEquipCount, PART_ID_COUNT, PART_SLOT_COUNT},
      {"kill counters at the top", g_KillCounts, KILL_COUNTER_COUNT, INT32_HIGHEST},
      {"best scores at the top", g_StageBestScore, STAGE_COUNT, INT32_HIGHEST},
      {"every stage never cleared", g_StageClearLevel, STAGE_COUNT, kClearLevelNever},
      {"every kill medal at the top grade", g_StageKillMedal, STAGE_COUNT, KILL_MEDAL_GRADE_MAX},
      {"every medal", g_StageMedalViolet, STAGE_COUNT, 1},
      {"every story seen", g_StoryProgress, EPISODE_COUNT, kStoryAllSeen},
      {"base levels at the cap", g_AbilityBaseLevel, ABILITY_POSITION_COUNT, ABILITY_LEVEL_CAP},
      {"maximum levels at the cap", g_AbilityMaxLevel, ABILITY_POSITION_COUNT, ABILITY_LEVEL_CAP},
      {"effective levels with the parts' set bonus", g_AbilityLevel, ABILITY_LEVEL_COUNT,
       ABILITY_LEVEL_CAP + 5},
      {"Spec+ with the set bonus", g_SlotSpecLevel, WEAPON_SLOT_COUNT, ABILITY_LEVEL_CAP + 5},
      {"Supply+ with the set bonus", g_SlotSupplyLevel, WEAPON_SLOT_COUNT, ABILITY_LEVEL_CAP + 5},
      {"Magazine+ with the set bonus", g_SlotMagazineLevel, WEAPON_SLOT_COUNT,
       ABILITY_LEVEL_CAP + 5},
      {"the last weapon type", g_SlotWeaponType, WEAPON_SLOT_COUNT, WEAPON_TYPE_COUNT},
      {"the last star stone", &g_StarStoneId, 1, STAR_STONE_COUNT - 1},
      {"the last part id", g_PartSlotId, PART_SLOT_COUNT, PART_ID_COUNT - 1},
      {"the last grant code", g_PartSlotAbilityC, PART_SLOT_COUNT, ABILITY_POSITION_COUNT},
      {"part deltas at the bottom", g_PartSlotEngine, PART_SLOT_COUNT, INT32_LOWEST},
      {"armor 1", &g_Armor, 1, 1},
      {"records at the bottom", g_RecMinArmor, STAGE_COUNT, INT32_LOWEST},
      {"records at the top", g_RecBestTimeLv5, STAGE_COUNT, INT32_HIGHEST},
      {"CP at the bottom", &g_CustomPoints, 1, INT32_LOWEST},
      {"settings at their last option", &g_SettingShotHitboxView, 1, 3},
      {"title mode at its last option", &g_SettingTitleMode, 1, 2},
  };
  for (const auto& edge : edges)
    for (int i = 0; i < edge.count; ++i) edge.first[i] = edge.value;
  const std::vector<int> reached = LiveSaveValues();
  std::vector<int> back;
  std::string said;
  SaveAndLoadBack(&back, &said);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(back, reached);
  EXPECT_EQ(said, "") << "no value was brought within its range";
  for (const auto& edge : edges)
    for (int i = 0; i < edge.count; ++i) EXPECT_EQ(edge.first[i], edge.value) << edge.what;
}

// The writer keeps to the reader's ranges: a live value outside its range is stored at the
// nearest bound and reported, and the file loads instead of ending every later start. The live
// value itself is left alone.
TEST_F(SaveFile, AValueOutsideItsRangeIsStoredAtItsBoundAndTheFileLoads) {
  g_StarStoneId = 13;
  g_Level = 150;
  g_Exp = -5;
  g_Armor = 0;
  g_SettingFrameColor = 9;
  ::testing::internal::CaptureStderr();
  SaveGameData();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_StarStoneId, 13);
  EXPECT_EQ(g_Level, 150);
  EXPECT_EQ(said,
            "pokerone: qd_save.dat line 2: 0 is outside 1..2147483647, stored as 1\n"
            "pokerone: qd_save.dat line 19: 13 is outside 0..12, stored as 12\n"
            "pokerone: qd_save.dat line 798: -5 is outside 0..2147483647, stored as 0\n"
            "pokerone: qd_save.dat line 799: 150 is outside 0..99, stored as 99\n"
            "pokerone: qd_save.dat line 1177: 9 is outside 0..3, stored as 3\n");
  RestoreStartValues();
  LoadGameData();
  EXPECT_EQ(g_StarStoneId, 12);
  EXPECT_EQ(g_Level, 99);
  EXPECT_EQ(g_Exp, 0);
  EXPECT_EQ(g_Armor, 1);
  EXPECT_EQ(g_SettingFrameColor, 3);
}

} // namespace
