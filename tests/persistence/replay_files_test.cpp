// Replay files: writing the pending recording, the first free name, long battles, the sortie
// snapshot, loading for a playback, refused files, and the header scan.
#include "persistence_fixture.h"

#include "persistence/replay_files.h"
#include "persistence/replay_scan.h"
#include "state/battle_state.h"
#include "state/loadout.h"
#include "state/startup_config.h"
#include "state/work_registers.h"


namespace {

using namespace persistence_test;

class ReplayFiles : public PersistenceTest {
protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    std::strcpy(g_PilotName, "Ace");
    g_ReplaySortieTaken = 0;
    for (int s = 0; s < REPLAY_LIST_COUNT; ++s) {
      g_ReplayExists[s] = 0;
      std::strcpy(g_ReplayTitles[s], "old");
    }
  }
  static std::string FilePath(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "replay_%02d.txt", slot);
    return DiskPath(kReplayFolder, name);
  }
  // A battle of `frames` frames just recorded at a sortie.
  static void Record(int frames) {
    g_BattleFrame = frames;
    g_BattleScore = 123456;
    g_BattleKills = 321;
    g_DisplayLevel = 29;
    g_RunSeed = 98765432;
    g_ReplayStartExp = 30000;
    g_ReplayStageId = 7;
    g_SettingAnalogStick = 1;
    for (int i = 0; i < REPLAY_MAX_FRAMES; ++i)
      g_ReplayInput[i] = REPLAY_NEUTRAL_WORD + (i % 256);
    g_ReplayInput[3] = static_cast<int>(0x80000000u | 0x15); // the self-destruct bit prints negative
    SnapshotReplayLoadout();
  }
  static std::vector<std::string> FileLines(int slot) { return SplitLines(ReadDisk(FilePath(slot))); }
};

TEST_F(ReplayFiles, ARecordingIsWrittenLineByLineAndLoadsBack) {
  Record(1000);
  ASSERT_EQ(SaveReplay(), 0);
  const std::vector<std::string> lines = FileLines(0);
  ASSERT_EQ(lines.size(), 55u + 1000u);
  EXPECT_EQ(lines[0], "Ace　");
  for (int i = 1; i < 5; ++i) EXPECT_EQ(lines[i], "　　"); // comments off
  const std::vector<std::string> head(lines.begin() + 5, lines.begin() + 13);
  EXPECT_EQ(head, (std::vector<std::string>{"123456", "29", "1000", "7", "321", "1", "3", "5"}));
  EXPECT_EQ(lines[13], std::to_string(g_Armor));
  EXPECT_EQ(lines[40], std::to_string(g_StarStoneId));
  EXPECT_EQ(lines[42], "1");        // stick setting
  EXPECT_EQ(lines[43], "98765432"); // seed
  EXPECT_EQ(lines[44], "30000");    // start EXP
  EXPECT_EQ(lines[45], "2");        // regeneration class, cost, interval of slot 1
  EXPECT_EQ(lines[46], "20");
  EXPECT_EQ(lines[47], "4");
  EXPECT_EQ(lines[54], "500");      // star stone time
  EXPECT_EQ(lines[58], std::to_string(static_cast<int>(0x80000015u)));
  EXPECT_STREQ(g_ReplayTitles[0], "　");

  // The playback: the file's loadout, stick, seed and start EXP replace the live ones.
  const std::vector<int> recordedWords(g_ReplayInput, g_ReplayInput + 1000);
  const int armor = g_Armor;
  g_Armor = 500;
  g_SlotWeaponType[0] = 9;
  g_SettingAnalogStick = 0;
  g_Exp = 1;
  g_RunSeed = 0;
  for (int i = 0; i < REPLAY_MAX_FRAMES; ++i) g_ReplayInput[i] = 77;
  g_CurrentSlot = 0;
  ASSERT_EQ(LoadReplay(), 0);
  EXPECT_EQ(g_Armor, armor);
  EXPECT_EQ(g_SlotWeaponType[0], 1);
  EXPECT_EQ(g_SettingAnalogStick, 1);
  EXPECT_EQ(g_Exp, 30000);
  EXPECT_EQ(g_RunSeed, 98765432);
  EXPECT_EQ(g_ReplayStageId, 7);
  EXPECT_EQ(g_ReplayFrameCount, 1000);
  EXPECT_STREQ(g_ReplayPilotNames[0], "Ace　");
  EXPECT_STREQ(g_ReplayTitles[0], "　　");
  EXPECT_EQ(g_ReplayHdrKills[0], 321);
  EXPECT_EQ(std::vector<int>(g_ReplayInput, g_ReplayInput + 1000), recordedWords);
  EXPECT_EQ(g_ReplayInput[1000], REPLAY_NEUTRAL_WORD);
  EXPECT_EQ(g_ReplayInput[REPLAY_MAX_FRAMES - 1], REPLAY_NEUTRAL_WORD);
}

TEST_F(ReplayFiles, AnEmptyTitleAnswerBlanksTitleAndComments) {
  g_SettingCommentOff = 0; // headless, the prompt answers with an empty text
  Record(10);
  ASSERT_EQ(SaveReplay(), 0);
  const std::vector<std::string> lines = FileLines(0);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(lines[i], "　　");
}

TEST_F(ReplayFiles, TheFirstFreeNameIsTakenGapsFirst) {
  for (int slot : {0, 1, 2, 5}) WriteDisk(FilePath(slot), "");
  Record(5);
  ASSERT_EQ(SaveReplay(), 0);
  EXPECT_TRUE(FileExists(FilePath(3)));
  EXPECT_FALSE(FileExists(FilePath(4)));

  // With every listable name in use the replay goes to 64, past the rows of the browser.
  for (int slot = 0; slot < 64; ++slot) WriteDisk(FilePath(slot), "");
  Record(5);
  ASSERT_EQ(SaveReplay(), 0);
  EXPECT_EQ(FileLines(64).size(), 60u);
  EXPECT_STREQ(g_ReplayTitles[63], "old");
}

TEST_F(ReplayFiles, WithEveryNameTakenTheRecordingStaysPending) {
  for (int slot = 0; slot < 100; ++slot) WriteDisk(FilePath(slot), "x");
  Record(5);
  EXPECT_EQ(SaveReplay(), -1);
  EXPECT_EQ(g_ReplaySortieTaken, 1);
  for (int slot = 0; slot < 100; ++slot) EXPECT_EQ(ReadDisk(FilePath(slot)), "x");
  // Once a name is free it can still be saved.
  std::remove(FilePath(42).c_str());
  EXPECT_EQ(SaveReplay(), 0);
  EXPECT_EQ(FileLines(42).size(), 60u);
}

TEST_F(ReplayFiles, AWriteThatFailsLeavesNoFileAndKeepsTheRecording) {
  Record(5000);
  EXPECT_EXIT(
      {
        FailWritesAfter(1000);
        std::exit(SaveReplay() == -1 && g_ReplaySortieTaken == 1 ? 7 : 0);
      },
      ::testing::ExitedWithCode(7), "");
  EXPECT_FALSE(FileExists(FilePath(0)));
}

TEST_F(ReplayFiles, ALongBattleKeepsItsFrameCountAndAtMostTheBufferOfWords) {
  Record(250000);
  ASSERT_EQ(SaveReplay(), 0);
  const std::vector<std::string> lines = FileLines(0);
  ASSERT_EQ(lines.size(), 55u + 200000u);
  EXPECT_EQ(lines[7], "250000");
  g_CurrentSlot = 0;
  g_ReplayInput[REPLAY_MAX_FRAMES - 1] = 0;
  ASSERT_EQ(LoadReplay(), 0);
  EXPECT_EQ(g_ReplayFrameCount, 250000);
  EXPECT_EQ(g_ReplayInput[REPLAY_MAX_FRAMES - 1], REPLAY_NEUTRAL_WORD + (199999 % 256));
}

TEST_F(ReplayFiles, TheReplayHoldsTheLoadoutOfTheSortie) {
  g_DisplayLevel = -1;
  Record(20);
  g_DisplayLevel = -1; // a battle that ended at level 0
  // Screens visited after the battle change the loadout and the stick setting.
  g_SlotWeaponType[0] = 9;
  g_SlotCost[0] = 24;
  g_Armor = 777;
  g_SettingAnalogStick = 0;
  ASSERT_EQ(SaveReplay(), 0);
  const std::vector<std::string> lines = FileLines(0);
  EXPECT_EQ(lines[6], "-1");
  EXPECT_EQ(lines[10], "1");
  EXPECT_EQ(lines[13], "290");
  EXPECT_EQ(lines[42], "1");
  EXPECT_EQ(lines[46], "20");
}

TEST_F(ReplayFiles, AFileThatFailsItsChecksIsRefusedWithNothingChanged) {
  Record(50);
  ASSERT_EQ(SaveReplay(), 0);
  const std::vector<std::string> good = FileLines(0);
  struct Damage {
    const char* what;
    int line; // 1-based
    const char* text;
  };
  const Damage damages[] = {
      {"armor 0", 14, "0"},
      {"stage id 20", 9, "20"},
      {"a negative stage id", 9, "-1"},
      {"a weapon type past the table", 11, "57"},
      {"a cost the weapon does not have", 47, "21"},
      {"a regeneration class the weapon does not have", 46, "0"},
      {"an interval the weapon does not have", 48, "0"},
      {"a star stone time the stone does not have", 55, "400"},
      {"a star stone past the table", 41, "13"},
      {"a seed past its range", 44, "100000000"},
      {"a negative frame count", 8, "-5"},
      {"a level line past its range", 7, "99"},
      {"text for a number", 20, "abc"},
      {"a word that is no number", 70, "1e5"},
      {"a header cut short", 30, ""},
  };
  g_CurrentSlot = 0;
  for (const Damage& d : damages) {
    std::vector<std::string> lines = good;
    lines[d.line - 1] = d.text;
    if (d.line == 30) lines.resize(30);
    WriteDisk(FilePath(0), JoinLines(lines));
    RestoreStartValues();
    for (int i = 0; i < REPLAY_MAX_FRAMES; ++i) g_ReplayInput[i] = 5;
    g_ReplayFrameCount = 3;
    g_ReplayStageId = 4;
    std::strcpy(g_ReplayTitles[0], "before");
    EXPECT_EQ(LoadReplay(), -1) << d.what;
    EXPECT_EQ(LiveSaveValues(), StartValues()) << d.what;
    EXPECT_EQ(g_ReplayFrameCount, 3) << d.what;
    EXPECT_EQ(g_ReplayStageId, 4) << d.what;
    EXPECT_EQ(g_ReplayInput[0] + g_ReplayInput[REPLAY_MAX_FRAMES - 1], 10) << d.what;
    EXPECT_STREQ(g_ReplayTitles[0], "before") << d.what;
  }
}

TEST_F(ReplayFiles, AShortWordListReadsAsNeutralPastItsEnd) {
  Record(100);
  ASSERT_EQ(SaveReplay(), 0);
  std::vector<std::string> lines = FileLines(0);
  lines.resize(55 + 40);
  WriteDisk(FilePath(0), JoinLines(lines));
  g_CurrentSlot = 0;
  ASSERT_EQ(LoadReplay(), 0);
  EXPECT_EQ(g_ReplayFrameCount, 100);
  EXPECT_EQ(g_ReplayInput[39], REPLAY_NEUTRAL_WORD + 39);
  EXPECT_EQ(g_ReplayInput[40], REPLAY_NEUTRAL_WORD);
}

TEST_F(ReplayFiles, AFileGoneSinceTheScanEndsTheProgram) {
  g_CurrentSlot = 12;
  EXPECT_EXIT(LoadReplay(), ::testing::ExitedWithCode(1), "");
}

TEST_F(ReplayFiles, TheScanListsIntactFilesOnly) {
  Record(30);
  ASSERT_EQ(SaveReplay(), 0); // replay_00
  std::rename(FilePath(0).c_str(), FilePath(5).c_str());
  Record(40);
  ASSERT_EQ(SaveReplay(), 0); // replay_00 again
  WriteDisk(FilePath(7), "");                     // empty
  WriteDisk(FilePath(8), "Ace　\nt\n");           // damaged
  WriteDisk(FilePath(64), ReadDisk(FilePath(0))); // never listed
  ScanReplayHeaders();
  for (int s = 0; s < REPLAY_LIST_COUNT; ++s)
    EXPECT_EQ(g_ReplayExists[s], (s == 0 || s == 5) ? 1 : 0) << "slot " << s;
  EXPECT_EQ(g_ReplayHdrFrames[5], 30);
  EXPECT_EQ(g_ReplayHdrFrames[0], 40);
  EXPECT_EQ(g_ReplayHdrStage[0], 7);
  EXPECT_EQ(g_ReplayHdrLevel[0], 29);
  EXPECT_EQ(g_ReplayHdrWeapon3[0], 5);
  EXPECT_EQ(g_ReplayHdrArmor[0], g_Armor);
  EXPECT_EQ(g_ReplayHdrAbility[1][0], g_AbilityLevel[1]);
  EXPECT_EQ(g_ReplayHdrMagazine[2][0], g_SlotMagazineLevel[2]);
  EXPECT_EQ(g_ReplayHdrStick[0], 1);
  EXPECT_STREQ(g_ReplayPilotNames[0], "Ace　");

  // A file deleted after a scan drops out; what was read of it stays unseen.
  std::remove(FilePath(5).c_str());
  ScanReplayHeaders();
  EXPECT_EQ(g_ReplayExists[5], 0);
  EXPECT_EQ(g_ReplayHdrFrames[5], 30);
  // Scanning leaves nothing open: the next save still finds the first free name.
  for (int i = 0; i < 50; ++i) ScanReplayHeaders();
  EXPECT_EQ(SaveReplay(), 0);
  EXPECT_TRUE(FileExists(FilePath(1)));
}

TEST_F(ReplayFiles, OverlongTextsAreCutToTheirRows) {
  Record(10);
  ASSERT_EQ(SaveReplay(), 0);
  std::vector<std::string> lines = FileLines(0);
  lines[0] = std::string(29, 'p') + "　"; // a 29-byte pilot name with its full-width space
  lines[1] = std::string(59, 't') + "　";
  WriteDisk(FilePath(0), JoinLines(lines));
  ScanReplayHeaders();
  ASSERT_EQ(g_ReplayExists[0], 1);
  EXPECT_EQ(std::string(g_ReplayPilotNames[0]), std::string(29, 'p'));
  EXPECT_EQ(std::string(g_ReplayTitles[0]), std::string(59, 't'));
  g_CurrentSlot = 0;
  ASSERT_EQ(LoadReplay(), 0);
  EXPECT_EQ(std::string(g_ReplayPilotNames[0]), std::string(29, 'p'));
}

// A name where something stands that cannot be read is taken: the replay goes to the next free
// name, the unreadable one is not listed, and playing it ends the program saying where and why.
// What stands there is never touched.
TEST_F(ReplayFiles, ANameThatCannotBeReadIsTakenAndNeverReplaced) {
  Record(20);
  ASSERT_EQ(SaveReplay(), 0);
  const std::string saved = ReadDisk(FilePath(0));
  char gamePath[REPLAY_PATH_SIZE];
  ReplayFilePath(0, gamePath);
  for (const UnreadableWay& way : UnreadableWays()) {
    std::remove(FilePath(1).c_str());
    MakeUnreadable(way, FilePath(0), gamePath, saved);
    const std::string before = DiskSnapshot(FilePath(0));
    Record(30);
    ASSERT_EQ(SaveReplay(), 0) << way.what;
    EXPECT_EQ(FileLines(1).size(), 55u + 30u) << way.what;
    ScanReplayHeaders();
    EXPECT_EQ(g_ReplayExists[0], 0) << way.what;
    EXPECT_EQ(g_ReplayExists[1], 1) << way.what;
    g_CurrentSlot = 0;
    EXPECT_EXIT(LoadReplay(), ::testing::ExitedWithCode(1),
                std::string("pokerone: cannot read /.*/replay_00.txt: ") + way.reason)
        << way.what;
    EXPECT_EQ(DiskSnapshot(FilePath(0)), before) << way.what;
  }
}

// A replay folder that may not be written: the refusal, the recording kept, and the reason on
// the standard error output.
TEST_F(ReplayFiles, AFolderThatCannotBeWrittenSaysWhereAndWhy) {
  SetKitFileOpenFailure("リプレイ保存用", EACCES);
  Record(20);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SaveReplay(), -1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(::testing::internal::RE::PartialMatch(
      said, std::string("pokerone: cannot write /.*/") + kReplayFolder +
                "/replay_00.txt: Permission denied \\(folder /.*/" + kReplayFolder + "\\)"))
      << said;
  EXPECT_EQ(g_ReplaySortieTaken, 1);
  EXPECT_FALSE(FileExists(FilePath(0)));
}

} // namespace
