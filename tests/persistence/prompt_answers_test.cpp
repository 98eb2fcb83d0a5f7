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

// The colour of the back buffer at (x, y) in a 640 x 480 24-bit BMP of the kit's captures.
uint32_t CapturedPixel(const std::string& bmp, int x, int y) {
  const size_t at = 54 + size_t(479 - y) * 1920 + 3 * size_t(x);
  if (bmp.size() < at + 3) return 0xFFFFFFFFu;
  return uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 1])) << 8 |
         uint8_t(bmp[at]);
}

// Each loadout prompt says under its entry what it asks for: the lines under the entry show a
// label in its own colour on a dark band, and the name's label differs from comment 1's. The
// band and the label keep to the entry's line and below it, and to the width of their text:
// the file cells above the entry and the preview beside it stay as they were.
TEST_F(PromptAnswers, EachLoadoutPromptShowsItsLabelUnderTheEntryAndHidesNothingAbove) {
  UseScript(u8"frame 1 text \"a\"\nframe 3 key 28\nframe 5 text \"b\"\nframe 7 key 28\n"
            u8"frame 9 key 28\n");
  // Kept as the parent set it: the child that runs the prompts has a folder of its own.
  ::setenv("POKERONE_CAPTURE", ("2,5:" + dir_ + "/prompt_%d.bmp").c_str(), 0);
  EXPECT_EXIT(
      {
        if (InitializeKit() != 0) Finish(false);
        g_SettingCommentOff = 0;
        g_WorkIndex = 4;
        DrawRectangle(0, 0, 640, 480, MakeColor(200, 200, 200), 1); // a bright screen
        SaveLoadoutFile();
        ShutdownKit();
        Finish(true);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("POKERONE_CAPTURE");
  const std::string name = ReadDisk(dir_ + "/prompt_2.bmp");
  const std::string comment = ReadDisk(dir_ + "/prompt_5.bmp");
  ASSERT_EQ(name.size(), 54u + 1920u * 480u);
  ASSERT_EQ(comment.size(), name.size());
  constexpr uint32_t kLabel = 0xFFE080, kScreen = 0xC8C8C8;
  int labelPixels = 0, differing = 0;
  for (int y = 420; y < 470; ++y)
    for (int x = 40; x < 440; ++x) {
      labelPixels += CapturedPixel(name, x, y) == kLabel;
      differing += CapturedPixel(name, x, y) != CapturedPixel(comment, x, y);
    }
  EXPECT_GT(labelPixels, 200) << "the name's label in the lines under the entry";
  EXPECT_GT(differing, 200) << "comment 1 has a label of its own";
  // The band: the bright screen beside the label is darkened.
  EXPECT_LT(CapturedPixel(name, 36, 440) & 0xFF, 0x40u);
  EXPECT_EQ(CapturedPixel(name, 430, 440), kScreen) << "right of the band";
  // Nothing above the entry's band (the loadout files' cells end at y 384), nothing at the
  // right where the file's preview stands.
  for (const std::string* shot : {&name, &comment}) {
    int changed = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (y < 392 || x >= 440) changed += CapturedPixel(*shot, x, y) != kScreen;
    EXPECT_EQ(changed, 0) << (shot == &name ? "name" : "comment 1");
  }
}

} // namespace
