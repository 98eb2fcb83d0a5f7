// The save file: layout, round trip, check value, the first start, damaged and crafted files,
// and writes that fail.
#include "persistence_fixture.h"

#include "persistence/link_page.h"
#include "state/loadout.h"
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
// check value was made to match.
TEST_F(SaveFile, DamagedFilesEndTheProgram) {
  SaveGameData();
  const std::vector<std::string> good = SplitLines(ReadDisk(SavePath()));
  struct Damage {
    const char* what;
    int line;            // 1-based; 0: replace the whole file
    const char* text;
    bool crafted;        // the check value recomputed over the edit
  };
  const Damage damages[] = {
      {"an edited number", 800, "1", false},
      {"an edited check value", 1194, "12345", false},
      {"a short file", 0, "1\n2\n3\n", false},
      {"text for a number", 500, "abc", false},
      {"a number with trailing text", 500, "0x", false},
      {"a huge number", 800, "99999999999999999999", false},
      {"a negative star stone", 19, "-1", true},
      {"a weapon type past the table", 74, "57", true},
      {"a part id past the table", 95, "64", true},
      {"a grant code past the table", 100, "21", true},
      {"a negative count", 135, "-1", true},
      {"a setting past its options", 1177, "4", true},
      {"story progress past its steps", 1166, "4", true},
      {"armor 0", 2, "0", true},
      {"a missing check value", 1194, "", false},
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
    EXPECT_EXIT(LoadGameData(), ::testing::ExitedWithCode(1), "") << d.what;
    EXPECT_EQ(ReadDisk(SavePath()), content) << "the file stays as it was: " << d.what;
  }
}

TEST_F(SaveFile, ARangeViolationWithAMatchingCheckValueIsStillRefused) {
  // Written by the game itself: star stone 13 with a check value computed over it.
  g_StarStoneId = 13;
  SaveGameData();
  RestoreStartValues();
  EXPECT_EXIT(LoadGameData(), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(g_StarStoneId, StartValues()[18]);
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
  EXPECT_EXIT(SaveGameData(), ::testing::ExitedWithCode(1), "");
  const std::vector<std::string> lines = SplitLines(ReadDisk(SavePath()));
  ASSERT_EQ(lines.size(), 1194u);
  EXPECT_EQ(lines[799], "4242");
}

} // namespace
