// The 20 loadout files: saving, loading, the preview, and what empty, damaged or hand-edited
// files do.
#include "persistence_fixture.h"

#include "persistence/loadout_files.h"
#include "state/loadout.h"
#include "state/work_registers.h"

namespace {

using namespace persistence_test;

class LoadoutFiles : public PersistenceTest {
protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    for (int row = 0; row < LOADOUT_FILE_COUNT; ++row) {
      std::snprintf(g_EquipSetNames[row], LOADOUT_NAME_SIZE, "装備%02d", row + 1);
      std::strcpy(g_EquipSetComment1[row], "コメント１");
      std::strcpy(g_EquipSetComment2[row], "コメント２");
      std::strcpy(g_EquipSetComment3[row], "コメント３");
    }
  }
  static std::string FilePath(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "soubi_%02d.eqp", n);
    return DiskPath(kSaveFolder, name);
  }
  static std::vector<int> LiveLoadout() {
    FileField storage[LOADOUT_NUMBER_COUNT];
    FieldList fields;
    CollectLoadoutFields(&fields, storage);
    std::vector<int> v(LOADOUT_NUMBER_COUNT);
    CollectFieldValues(fields, v.data());
    return v;
  }
  static void SetLoadout(const std::vector<int>& v) {
    FileField storage[LOADOUT_NUMBER_COUNT];
    FieldList fields;
    CollectLoadoutFields(&fields, storage);
    StoreFieldValues(fields, v.data());
  }
  // A loadout unlike the new game's in every number, within every range.
  static std::vector<int> OtherLoadout() {
    FileField storage[LOADOUT_NUMBER_COUNT];
    FieldList fields;
    CollectLoadoutFields(&fields, storage);
    std::vector<int> v(LOADOUT_NUMBER_COUNT);
    for (int i = 0; i < fields.count; ++i) {
      const FileField& f = fields.fields[i];
      v[i] = f.min < 0 ? -(i + 3) : f.min + (i + 2) % (f.max - f.min + 1);
      if (v[i] == *f.value) v[i] = f.min < 0 ? v[i] - 1 : f.min + (v[i] - f.min + 1) % (f.max - f.min + 1);
    }
    return v;
  }
};

// The globals of lines 5..109 in the order of the file's layout, written out here on their own
// so that a field moved in the code's table shows.
std::vector<int*> LayoutOfLines5To109() {
  std::vector<int*> layout = {&g_BaseArmor, &g_Armor, &g_BaseVernier, &g_Vernier,
                              &g_BaseForce, &g_Force, &g_BaseEngine,  &g_Engine};
  for (int& level : g_AbilityLevel) layout.push_back(&level);     // effective levels first,
  for (int& level : g_AbilityBaseLevel) layout.push_back(&level); // then the base levels
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
    layout.insert(layout.end(), {&g_SlotWeaponType[s], &g_SlotRegenClass[s], &g_SlotCost[s],
                                 &g_SlotInterval[s], &g_SlotSupplyLevel[s], &g_SlotSpecLevel[s],
                                 &g_SlotMagazineLevel[s]});
  layout.insert(layout.end(), {&g_StarStoneId, &g_StarStoneTime}); // the id before the time
  for (int p = 0; p < PART_SLOT_COUNT; ++p)
    layout.insert(layout.end(), {&g_PartSlotId[p], &g_PartSlotArmor[p], &g_PartSlotVernier[p],
                                 &g_PartSlotForce[p], &g_PartSlotEngine[p], &g_PartSlotAbilityA[p],
                                 &g_PartSlotAbilityB[p], &g_PartSlotAbilityC[p]});
  return layout;
}

// Every field holds a value of its own, so a field written on another line, or two swapped,
// fails.
TEST_F(LoadoutFiles, EveryLineHoldsItsFieldInTheFixedOrder) {
  const std::vector<int*> layout = LayoutOfLines5To109();
  ASSERT_EQ(layout.size(), 105u);
  std::vector<int> values;
  for (size_t k = 0; k < layout.size(); ++k) {
    const int value = static_cast<int>(k % 2 == 0 ? 1000 + 37 * k : -(2000 + 41 * k));
    *layout[k] = value;
    values.push_back(value);
  }
  g_WorkIndex = 7;
  std::strcpy(g_EquipSetNames[6], "名前");
  std::strcpy(g_EquipSetComment1[6], "一");
  std::strcpy(g_EquipSetComment2[6], "二");
  std::strcpy(g_EquipSetComment3[6], "三");
  SaveLoadoutFile();
  const std::vector<std::string> lines = SplitLines(ReadDisk(FilePath(7)));
  ASSERT_EQ(lines.size(), 110u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"名前　", "一　", "二　", "三　"}));
  for (size_t k = 0; k < values.size(); ++k)
    EXPECT_EQ(lines[4 + k], std::to_string(values[k])) << "line " << 5 + k;
  EXPECT_EQ(lines[109], std::to_string(CheckValueOf(values.data(), 105)));
}

TEST_F(LoadoutFiles, SaveThenLoadGivesBackEveryNumber) {
  g_WorkIndex = 7;
  const std::vector<int> saved = LiveLoadout();
  SaveLoadoutFile();
  const std::vector<std::string> lines = SplitLines(ReadDisk(FilePath(7)));
  ASSERT_EQ(lines.size(), 110u);
  EXPECT_EQ(lines[0], "装備07　");
  EXPECT_EQ(lines[3], "コメント３　");

  SetLoadout(OtherLoadout());
  std::strcpy(g_EquipSetNames[6], "x");
  LoadLoadoutFile();
  EXPECT_EQ(LiveLoadout(), saved);
  // The name comes back with the full-width space it was written with.
  EXPECT_STREQ(g_EquipSetNames[6], "装備07　");
}

TEST_F(LoadoutFiles, ResavingWithoutPromptsGrowsTheTextsWithinTheirRows) {
  g_WorkIndex = 1;
  for (int round = 0; round < 30; ++round) {
    SaveLoadoutFile();
    LoadLoadoutFile();
  }
  // 装備01 is 6 bytes; one "　" per round until the 30-byte row is full.
  EXPECT_EQ(std::strlen(g_EquipSetNames[0]), 30u);
  EXPECT_EQ(std::string(g_EquipSetNames[0]).substr(0, 6), "装備01");
  EXPECT_EQ(std::strlen(g_EquipSetComment1[0]), 60u);
}

TEST_F(LoadoutFiles, AnEmptyAnswerToTheNamePromptBlanksEveryText) {
  // Headless, the prompt answers with an empty text.
  g_SettingCommentOff = 0;
  g_WorkIndex = 20;
  SaveLoadoutFile();
  const std::vector<std::string> lines = SplitLines(ReadDisk(FilePath(20)));
  ASSERT_EQ(lines.size(), 110u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i], "　　") << "line " << i + 1;
}

TEST_F(LoadoutFiles, PeekingAMissingFileCreatesItEmptyAndShowsItEmpty) {
  g_WorkIndex = 7;
  g_PreviewEngine = 55;
  g_PreviewArmor = g_PreviewVernier = g_PreviewForce = 9;
  for (int& w : g_PreviewWeapon) w = 9;
  g_PreviewStarStone = 11;
  PeekLoadoutFile();
  EXPECT_TRUE(FileExists(FilePath(7)));
  EXPECT_EQ(ReadDisk(FilePath(7)), "");
  EXPECT_EQ(g_PreviewEngine, -1);
  EXPECT_EQ(g_PreviewArmor + g_PreviewVernier + g_PreviewForce, 0);
  for (int w : g_PreviewWeapon) EXPECT_EQ(w, 0);
  EXPECT_EQ(g_PreviewStarStone, 11); // what the empty file lacks stays
  EXPECT_STREQ(g_EquipSetNames[6], "装備07");
}

TEST_F(LoadoutFiles, PeekingASavedFileShowsItsTextsAndFigures) {
  g_WorkIndex = 3;
  SaveLoadoutFile();
  std::strcpy(g_EquipSetNames[2], "other");
  PeekLoadoutFile();
  EXPECT_STREQ(g_EquipSetNames[2], "装備03　");
  EXPECT_EQ(g_PreviewArmor, g_Armor);
  EXPECT_EQ(g_PreviewVernier, g_Vernier);
  EXPECT_EQ(g_PreviewForce, g_Force);
  EXPECT_EQ(g_PreviewEngine, g_Engine);
  for (int i = 0; i < ABILITY_LEVEL_COUNT; ++i) EXPECT_EQ(g_PreviewAbility[i], g_AbilityLevel[i]);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(g_PreviewWeapon[s], g_SlotWeaponType[s]);
    EXPECT_EQ(g_PreviewSupply[s], g_SlotSupplyLevel[s]);
    EXPECT_EQ(g_PreviewSpec[s], g_SlotSpecLevel[s]);
    EXPECT_EQ(g_PreviewMagazine[s], g_SlotMagazineLevel[s]);
  }
  EXPECT_EQ(g_PreviewStarStone, g_StarStoneId);
}

TEST_F(LoadoutFiles, LoadingNothingChangesNothing) {
  const std::vector<int> live = LiveLoadout();
  // A missing file, then the empty file a preview leaves, then texts without numbers.
  g_WorkIndex = 5;
  LoadLoadoutFile();
  EXPECT_FALSE(FileExists(FilePath(5)));
  PeekLoadoutFile();
  LoadLoadoutFile();
  WriteDisk(FilePath(5), "a　\nb　\n");
  LoadLoadoutFile();
  EXPECT_EQ(LiveLoadout(), live);
  EXPECT_STREQ(g_EquipSetNames[4], "装備05"); // nothing loaded, not even the texts
  // File numbers outside 1..20 touch nothing.
  for (int n : {0, 21, -1}) {
    g_WorkIndex = n;
    SaveLoadoutFile();
    LoadLoadoutFile();
    PeekLoadoutFile();
  }
  EXPECT_EQ(LiveLoadout(), live);
}

TEST_F(LoadoutFiles, EditedTextsLoadButEditedNumbersEndTheProgram) {
  g_WorkIndex = 2;
  const std::vector<int> saved = LiveLoadout();
  SaveLoadoutFile();
  std::vector<std::string> lines = SplitLines(ReadDisk(FilePath(2)));

  // Texts are not covered by the check: a hand-written name longer than the row is cut.
  std::vector<std::string> edited = lines;
  edited[0] = "ぽけろねぽけろねぽけろねぽけろねぽけろね"; // 40 bytes
  WriteDisk(FilePath(2), JoinLines(edited));
  SetLoadout(OtherLoadout());
  LoadLoadoutFile();
  EXPECT_EQ(LiveLoadout(), saved);
  EXPECT_STREQ(g_EquipSetNames[1], "ぽけろねぽけろねぽけろねぽけろ"); // 30 bytes

  struct Damage {
    const char* what;
    int line;
    const char* text;
    bool crafted; // line 110 recomputed over the edit, as a crafted file would have it
  };
  const Damage damages[] = {
      {"an edited stat", 5, "251", false},
      {"an edited check value", 110, "1", false},
      {"text for a number", 20, "x", false},
      {"a short file", 60, "", false},
      {"a weapon type past the table", 47, "0", false},
      // Values used as indices, each with a check value that matches.
      {"a negative effective level", 13, "-1", true},
      {"a base level past the cap", 27, "11", true},
      {"weapon type 57", 47, "57", true},
      {"star stone 13", 68, "13", true},
      {"part id 64", 70, "64", true},
      {"a negative part id", 78, "-1", true},
      {"grant code 21", 75, "21", true},
  };
  for (const Damage& d : damages) {
    std::vector<std::string> damaged = lines;
    damaged[d.line - 1] = d.text;
    if (d.line == 60) damaged.resize(60);
    if (d.crafted) {
      std::vector<int> numbers;
      for (int i = 4; i < 109; ++i) numbers.push_back(std::stoi(damaged[i]));
      damaged[109] = std::to_string(CheckValueOf(numbers.data(), 105));
    }
    WriteDisk(FilePath(2), JoinLines(damaged));
    SetLoadout(saved);
    EXPECT_EXIT(LoadLoadoutFile(), ::testing::ExitedWithCode(1), "") << d.what;
    if (d.crafted) {
      // The preview shows a file with such a value as empty instead of reading past a table.
      g_PreviewStarStone = 4;
      PeekLoadoutFile();
      EXPECT_EQ(g_PreviewEngine, -1) << d.what;
      EXPECT_EQ(g_PreviewStarStone, 4) << d.what;
    }
  }
}

TEST_F(LoadoutFiles, AFailedWriteEndsTheProgramAndKeepsTheOldFile) {
  g_WorkIndex = 9;
  SaveLoadoutFile();
  const std::string before = ReadDisk(FilePath(9));
  g_BaseArmor = 1;
  EXPECT_EXIT(
      {
        FailWritesAfter(50);
        SaveLoadoutFile();
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ReadDisk(FilePath(9)), before);
}

// A loadout file that is there but cannot be read is not a missing file: a mere look from the
// equipment data screen, a load and a save each end the program, say where and why, and leave
// what is on disk as it was.
TEST_F(LoadoutFiles, AFileThatCannotBeReadIsNeverEmptiedNorReplaced) {
  g_WorkIndex = 4;
  SaveLoadoutFile();
  const std::string saved = ReadDisk(FilePath(4));
  char gamePath[LOADOUT_PATH_SIZE];
  LoadoutFilePath(4, gamePath);
  const std::string report = "pokerone: cannot read /.*/soubi_04.eqp: ";
  for (const UnreadableWay& way : UnreadableWays()) {
    MakeUnreadable(way, FilePath(4), gamePath, saved);
    const std::string before = DiskSnapshot(FilePath(4));
    EXPECT_EXIT(PeekLoadoutFile(), ::testing::ExitedWithCode(1), report + way.reason) << way.what;
    EXPECT_EXIT(LoadLoadoutFile(), ::testing::ExitedWithCode(1), report + way.reason) << way.what;
    EXPECT_EXIT(SaveLoadoutFile(), ::testing::ExitedWithCode(1), report + way.reason) << way.what;
    EXPECT_EQ(DiskSnapshot(FilePath(4)), before) << way.what;
  }
}

} // namespace
