// Start-up loading against the generated default data folder (the tests run in the build
// directory, next to it), and the game started with a data folder that is missing or empty.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "e2e/child_process.h"

#include "platform/kit.h"
#include "platform/kit_data_files.h"
#include "platform/kit_internal.h"
#include "state/asset_tables.h"

namespace {

class AssetTablesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    refused_ = LoadAssetTables();
  }
  static void TearDownTestSuite() { ShutdownKit(); }
  static int refused_;
};
int AssetTablesTest::refused_ = -1;

template <int N> void ExpectAllLoaded(const int (&table)[N], const char* name) {
  for (int i = 0; i < N; ++i) EXPECT_NE(table[i], -1) << name << "[" << i << "]";
}

TEST_F(AssetTablesTest, EveryHandleOfTheDefaultDataLoads) {
  EXPECT_EQ(refused_, 0);
  ExpectAllLoaded(g_SpriteImages, "g_SpriteImages");
  ExpectAllLoaded(g_BackgroundImages, "g_BackgroundImages");
  EXPECT_NE(g_MenuBackground, -1);
  ExpectAllLoaded(g_EffectImages, "g_EffectImages");
  ExpectAllLoaded(g_PanelTitleImages, "g_PanelTitleImages");
  ExpectAllLoaded(g_PanelBoardImages, "g_PanelBoardImages");
  ExpectAllLoaded(g_LogoGlyphs, "g_LogoGlyphs");
  ExpectAllLoaded(g_ExplosionFrames1, "g_ExplosionFrames1");
  ExpectAllLoaded(g_ExplosionFrames2, "g_ExplosionFrames2");
  ExpectAllLoaded(g_ExplosionFrames3, "g_ExplosionFrames3");
  ExpectAllLoaded(g_ExplosionFrames4, "g_ExplosionFrames4");
  ExpectAllLoaded(g_ExplosionFrames5, "g_ExplosionFrames5");
  ExpectAllLoaded(g_ExplosionFrames6, "g_ExplosionFrames6");
  ExpectAllLoaded(g_ExplosionFrames7, "g_ExplosionFrames7");
  ExpectAllLoaded(g_ExplosionFrames8, "g_ExplosionFrames8");
  ExpectAllLoaded(g_ExplosionFrames9, "g_ExplosionFrames9");
  ExpectAllLoaded(g_ExplosionFrames10, "g_ExplosionFrames10");
  ExpectAllLoaded(g_ExplosionFrames11, "g_ExplosionFrames11");
  ExpectAllLoaded(g_BulletSprites, "g_BulletSprites");
  ExpectAllLoaded(g_ShotSprites, "g_ShotSprites");
  ExpectAllLoaded(g_WeaponIcons, "g_WeaponIcons");
  ExpectAllLoaded(g_SystemIcons, "g_SystemIcons");
  ExpectAllLoaded(g_PartIcons, "g_PartIcons");
  ExpectAllLoaded(g_SkillIcons, "g_SkillIcons");
  ExpectAllLoaded(g_FrameIcons, "g_FrameIcons");
  ExpectAllLoaded(g_ZodiacIcons, "g_ZodiacIcons");
  ExpectAllLoaded(g_FacilityIcons, "g_FacilityIcons");
  ExpectAllLoaded(g_BookIcons, "g_BookIcons");
  ExpectAllLoaded(g_LetterGlyphs, "g_LetterGlyphs");
  ExpectAllLoaded(g_DigitGlyphs, "g_DigitGlyphs");
  ExpectAllLoaded(g_MusicHandles, "g_MusicHandles");
  ExpectAllLoaded(g_SoundHandles, "g_SoundHandles");
  EXPECT_NE(g_SmallFont, -1);
}

TEST_F(AssetTablesTest, CellsHaveTheirGridSize) {
  struct Case {
    const int* table;
    int count, width, height;
  } cases[] = {
      {g_ExplosionFrames3, 16, 64, 64}, {g_ExplosionFrames7, 7, 256, 64},
      {g_BulletSprites, 32, 24, 24},    {g_LetterGlyphs, 156, 18, 13},
      {g_DigitGlyphs, 70, 12, 8},       {g_ShotSprites, 75, 24, 24},
  };
  for (const Case& c : cases)
    for (int i = 0; i < c.count; ++i) {
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(c.table[i], &w, &h), 0);
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
    }
}

// Files the start's allowance of file work cannot afford are left out alone, as if missing:
// the cheaper files after them still load, and the files left out are named in one line a kind
// (how many, the first, by its absolute path) instead of one by one. The music and the sounds
// each keep a share of their own, so costly pictures or tracks never starve the sound effects.
// The default data under allowances that afford a tenth of a second of pictures, and next to
// nothing of any kind.
TEST(StartAllowance, FilesItCannotAffordAreLeftOutAloneAndNamedInOneLineAKind) {
  ASSERT_EQ(InitializeKit(), 0);
  char folder[512] = "";
  ASSERT_EQ(GetKitAbsolutePath(DATA_FOLDER, folder, sizeof folder), 0);
  const struct {
    const char* name;
    int64_t allowance;
    bool picturesLeft, tracksLeft, soundsLeft;
  } cases[] = {
      {"a tenth of a second for the pictures", kit::kMusicShare + kit::kSoundShare + 100 * 1000 * 1000,
       true, false, false},
      {"a unit for each kind", 3, true, true, true},
  };
  static constexpr const char* kKinds[3] = {"pictures", "tracks", "sounds"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SetStartWorkAllowance(c.allowance);
    testing::internal::CaptureStderr();
    const int refused = LoadAssetTables();
    const std::string said = testing::internal::GetCapturedStderr();
    kit::SetStartWorkAllowance(0);
    const bool expected[3] = {c.picturesLeft, c.tracksLeft, c.soundsLeft};
    int leftInAll = 0;
    for (int k = 0; k < 3; ++k) {
      char first[256] = "";
      const int left = FilesLeftUnread(k, first, sizeof first);
      leftInAll += left;
      EXPECT_EQ(left > 0, expected[k]) << kKinds[k];
      if (left == 0) {
        EXPECT_EQ(said.find(std::string(" ") + kKinds[k] + " were left unread"), std::string::npos) << said;
        continue;
      }
      const std::string line = "pokerone: " + std::to_string(left) + " " + kKinds[k] +
                               " were left unread, the first " + kit::Cp932ToUtf8(folder) +
                               kit::Cp932ToUtf8(first).substr(kit::Cp932ToUtf8(DATA_FOLDER).size()) +
                               ": loading them would take the start more work than it allows; "
                               "the game goes on without them\n";
      EXPECT_NE(said.find(line), std::string::npos) << said;
    }
    EXPECT_EQ(refused, leftInAll);
    // Nothing else is said: one line a kind that lost files, no file named on its own.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'),
              std::count(std::begin(expected), std::end(expected), true)) << said;
    if (!c.tracksLeft) ExpectAllLoaded(g_MusicHandles, "g_MusicHandles");
    if (!c.soundsLeft) ExpectAllLoaded(g_SoundHandles, "g_SoundHandles");
    if (c.picturesLeft && !c.tracksLeft) {
      EXPECT_NE(g_SpriteImages[0], -1); // the first fit
    }
  }
  ShutdownKit();
}

// ---- Start-up with a data folder that is wrong ----

class StartUp : public ::testing::Test {
protected:
  void SetUp() override {
    game_ = testproc::BuildDir() + "/pokerone";
    if (access(game_.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game_;
    char name[] = "/tmp/pokerone_startup_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    for (const char* sub : {u8"/セーブデータ保存用", u8"/リプレイ保存用", "/shot"})
      ASSERT_EQ(mkdir((dir_ + sub).c_str(), 0755), 0);
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  testproc::Outcome Run(const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> env = {{"POKERONE_HEADLESS", "1"}, {"POKERONE_INPUT", ""},
                                              {"POKERONE_CAPTURE", ""},   {"POKERONE_EXIT_AFTER", ""},
                                              {"POKERONE_START_DATE", ""}};
    for (const auto& [k, v] : extra) env[k] = v;
    testproc::Child child = testproc::Start({game_}, dir_, env);
    return testproc::Wait(child, std::chrono::seconds(120));
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  std::string game_, dir_;
};

// Started where there is no data folder (from the repository root, say), the game names the
// folder it looked in, on the standard error output and on screen, and ends with code 1 before
// it loads anything.
TEST_F(StartUp, AMissingDataFolderIsNamedAndEndsTheGameWithCodeOne) {
  const std::string shot = dir_ + "/message.bmp";
  testproc::Outcome out = Run({{"POKERONE_CAPTURE", "2:" + shot}});
  ASSERT_TRUE(out.exited) << out.log;
  EXPECT_EQ(out.exitCode, 1) << out.log;
  EXPECT_NE(out.log.find(u8"pokerone: cannot find the data folder " + dir_ + u8"/データ: "), std::string::npos)
      << out.log;
  EXPECT_EQ(out.log.find("cannot load"), std::string::npos) << out.log;
  // The message is on screen: text among the black.
  std::ifstream in(shot, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 54u + 640u * 480u * 3u);
  int lit = 0;
  for (size_t i = 54; i < bytes.size(); i += 3) lit += bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 0;
  EXPECT_GT(lit, 2000);
}

// With an empty data folder the game runs without pictures and sounds, as with any file
// missing, but names every file it could not use, with the reason, and counts them at the end.
TEST_F(StartUp, EveryDataFileThatCannotBeUsedIsNamedAndCounted) {
  ASSERT_EQ(mkdir((dir_ + u8"/データ").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir_ + u8"/データ/背景").c_str(), 0755), 0);
  std::ofstream(dir_ + u8"/データ/背景/system.jpg") << "\x89PNG\r\n\x1A\n";
  testproc::Outcome out = Run({{"POKERONE_EXIT_AFTER", "30"}});
  ASSERT_TRUE(out.exited) << out.log;
  EXPECT_EQ(out.exitCode, 0) << out.log;
  for (const char* line : {u8"cannot load データ/背景/system.jpg: a PNG picture, not BMP or JPEG\n",
                           u8"cannot load データ/背景/haikei00.jpg: missing\n",
                           u8"cannot load データ/グラフィックス/0000.bmp: missing\n",
                           u8"cannot load データ/エフェクト・Ｂ/baku01.bmp: missing\n",
                           u8"cannot load データ/効果音/", u8"cannot load データ/ＢＧＭ/"})
    EXPECT_NE(out.log.find(std::string("pokerone: ") + line), std::string::npos) << line;
  const int refused = Count(out.log, "pokerone: cannot load ");
  const std::string count = std::to_string(refused) + " of the " + std::to_string(refused) + u8" files of " +
                            dir_ + u8"/データ could not be used";
  EXPECT_EQ(Count(out.log, "pokerone: " + count), 1) << out.log;
  EXPECT_GT(refused, 500);
}

} // namespace
