// Names and comments typed at the prompts, driven by the kit's input script. The kit reads the
// script once per process, so each case runs in a fresh child process that starts the kit
// with the script and reports through its exit code.
#include "persistence_fixture.h"

#include "persistence/loadout_files.h"
#include "persistence/replay_files.h"
#include "platform/kit.h"
#include "state/startup_config.h"
#include "state/work_registers.h"

namespace {

using namespace persistence_test;

class PromptAnswers : public PersistenceTest {
protected:
  // Frames count the kit's presented frames; Enter is pressed anew for every answer.
  void UseScript(const std::string& script) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::string path = dir_ + "/input.txt";
    WriteDisk(path, script);
    ::setenv("POKERONE_INPUT", path.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("POKERONE_INPUT");
    PersistenceTest::TearDown();
  }
  // Ends the child: cleans its folder up and exits with 0 when `ok`.
  [[noreturn]] void Finish(bool ok) {
    TearDown();
    std::exit(ok ? 0 : 3);
  }
};

TEST_F(PromptAnswers, TypedTitleThenAnEmptyCommentEndsTheQuestions) {
  UseScript(u8"frame 1 text \"abc\"\nframe 3 key 28\nframe 5 key 28\n");
  EXPECT_EXIT(
      {
        if (InitializeKit() != 0) Finish(false);
        g_SettingCommentOff = 0;
        std::strcpy(g_PilotName, "Ace");
        g_BattleFrame = 3;
        SnapshotReplayLoadout();
        const bool saved = SaveReplay() == 0;
        const std::vector<std::string> lines =
            SplitLines(ReadDisk(DiskPath(kReplayFolder, "replay_00.txt")));
        ShutdownKit();
        Finish(saved && lines.size() == 58u && lines[1] == "abc　" && lines[2] == "　　" &&
               lines[3] == "　　" && lines[4] == "　　" &&
               std::strcmp(g_ReplayTitles[0], "abc") == 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PromptAnswers, EveryLoadoutTextTypedIsStoredAsOneToken) {
  UseScript(u8"frame 1 text \"a b\"\nframe 3 key 28\n"
            u8"frame 5 text \"ぽけ\"\nframe 7 key 28\n"
            u8"frame 9 text \"c\"\nframe 11 key 28\n"
            u8"frame 13 text \"d\"\nframe 15 key 28\n");
  EXPECT_EXIT(
      {
        if (InitializeKit() != 0) Finish(false);
        g_SettingCommentOff = 0;
        g_WorkIndex = 4;
        SaveLoadoutFile();
        const std::vector<std::string> lines =
            SplitLines(ReadDisk(DiskPath(kSaveFolder, "soubi_04.eqp")));
        LoadLoadoutFile();
        ShutdownKit();
        Finish(lines.size() == 110u && lines[0] == "a　b　" && lines[1] == "ぽけ　" &&
               lines[2] == "c　" && lines[3] == "d　" &&
               std::strcmp(g_EquipSetNames[3], "a　b　") == 0);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
