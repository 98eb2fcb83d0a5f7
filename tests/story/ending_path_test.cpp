// The ending as a player reaches it: the game started headless in a folder of its own, from a
// save written by the game itself in which the tenth episode stands at its pre-boss scene. The
// sortie into the tenth stage goes on from the boss's entry, the last boss falls, its story path
// plays the ending driven by an input script, the battle ends through the result screen on the
// base map, and Esc there saves. The captured frames show the pages, the fades, the epilogue
// and the roll; the save holds the finished episode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/battle_loop.h"
#include "common/screen_utils.h"
#include "capture_bmp.h"
#include "enemies/enemy_pool.h"
#include "persistence/config_file.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "shell/base_menu.h"
#include "stages/stage_framework.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "story/ending.h"
#include "story/scene_player.h"

namespace {

using story_test::Bmp;
using story_test::Rgb;

constexpr int kLastStageId = 9;

std::string BuildDir() {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  return dir != nullptr ? dir : "/tmp";
}
std::string GameDir() { return BuildDir() + "/ending_path_game"; }
std::string CaptureDir() { return GameDir() + "/cap"; }

// The presented frames of the run. The ending is the first thing presented: frame n is its
// frame n. Key 1 turns the dialogue pages on frames 100, 110, ... 240 (page 16, the fade, from
// frame 241), the fade ends on frame 370, key 1 turns the epilogue on frames 380, 390, ... 580,
// the roll runs from frame 582 (page 166) and its 2534th frame, 3115, is not presented. The
// result screen presents frame 3115 and key 2 leaves it; the base map follows and Esc ends it.
constexpr int kPageOneFrame = 95;
constexpr int kPageSixFrame = 145;
constexpr int kPageFifteenFrame = 235;
constexpr int kMidFadeFrame = 300;         // page 74: the white veil at 118
constexpr int kWhiteFrame = 369;           // page 143: the white veil full
constexpr int kFirstEpilogueFrame = 375;   // page 145
constexpr int kEleventhEpilogueFrame = 475; // page 155
constexpr int kLastEpilogueFrame = 575;    // page 165
constexpr int kClosingLineFrame = 600;     // page 184
constexpr int kGreyClosingFrame = 650;     // page 234: the black veil at 96
constexpr int kFirstRollLinesFrame = 816;  // page 400: the first line at y 340
constexpr int kProvidersFrame = 1416;      // page 1000
constexpr int kLibrariesFrame = 2116;      // page 1700
constexpr int kPilotFrame = 2596;          // page 2180: the pilot's line at y 240
constexpr int kLastLinesFrame = 2916;      // page 2500
constexpr int kLastRollFrame = 3114;       // page 2698
constexpr int kResultFrame = 3115;
constexpr int kBaseMapFrame = 3180;

std::string InputScript() {
  std::string s;
  for (int i = 0; i < ENDING_DIALOGUE_PAGES; ++i)
    s += "frame " + std::to_string(100 + 10 * i) + " key 0x02\n";
  for (int i = 0; i < ENDING_EPILOGUE_LINES; ++i)
    s += "frame " + std::to_string(380 + 10 * i) + " key 0x02\n";
  // Key 2, which the ending does not read, held until the result screen is left: a run that
  // reaches that screen early leaves it too, and ends on the base map instead of waiting there.
  s += "frames 1-3125 key 0x03\n";
  s += "frames 3190-3195 key 0x01\n"; // Esc on the base map saves and ends the program
  return s;
}

std::string CaptureList() {
  std::string frames;
  for (int f : {30, kPageOneFrame, kPageSixFrame, kPageFifteenFrame, kMidFadeFrame, kWhiteFrame,
                kFirstEpilogueFrame, kEleventhEpilogueFrame, kLastEpilogueFrame, kClosingLineFrame,
                kGreyClosingFrame, kFirstRollLinesFrame, kProvidersFrame, kLibrariesFrame,
                kPilotFrame, kLastLinesFrame, kLastRollFrame, kResultFrame, kBaseMapFrame})
    frames += (frames.empty() ? "" : ",") + std::to_string(f);
  return frames + ":" + CaptureDir() + "/f%05d.bmp";
}

void WriteFile(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// The entry of g_MusicHandles that is playing, or -1.
int PlayingTrack() {
  for (int i = 0; i < MUSIC_TRACK_COUNT; ++i)
    if (kit::g_Music.playingHandle >= 0 && g_MusicHandles[i] == kit::g_Music.playingHandle)
      return i;
  return -1;
}

// At the end of the child: where the run ended and what the save file holds.
void ReportAtExit() {
  const int scene = g_SceneId;
  SetNewGameValues();
  LoadGameData();
  std::fprintf(stderr, "scene %d saved progress %d %d best %d\n", scene,
               g_StoryProgress[kLastStageId], g_StoryProgress[kLastStageId - 1],
               g_StageBestScore[kLastStageId] > 0);
}

// The player's progress just before the ending: every episode finished but the tenth, whose
// boss scene was seen in a sortie that was lost; every stage map owned.
void StandBeforeTheEnding() {
  SetNewGameValues();
  for (int e = 0; e < EPISODE_COUNT; ++e) g_StoryProgress[e] = 3;
  g_StoryProgress[kLastStageId] = 2;
  for (int i = 0; i < 10; ++i) g_MapBookOwned[i] = 1;
  g_SettingBgmOff = 0;
}

// The child: the game's start-up in its own folder, the sortie, the battle from the boss's
// entry to the ending, and the base map.
[[noreturn]] void PlayToTheEnding() {
  if (::chdir(GameDir().c_str()) != 0) std::exit(6);
  LoadConfig();
  if (InitializeKit() != 0) std::exit(3);
  SetDrawTarget(-2);
  LoadAssetTables();
  StandBeforeTheEnding();
  if (SaveGameData() != 0) std::exit(4);
  // From here on as the game starts: the save read back by the game's own reader.
  SetNewGameValues();
  LoadGameData();
  ComputeCustomPoints();
  ApplyDailyRefresh();
  std::atexit(ReportAtExit);
  if (g_StoryProgress[kLastStageId] != 2 || PrepareSortie(kLastStageId) != 0) std::exit(5);

  InitBattle();
  ChooseOpeningScene();
  if (g_SceneId != 0) std::exit(7);
  // The stage's timeline has run up to its boss: the boss enters with its music, and the fight
  // ends with the shot that takes its last hit point.
  g_BattleFrame = kStageFrameTable[kLastStageId].bossFrame + 1;
  if (RunBossEntry(kLastStageId) != 1) std::exit(8);
  g_EnemyHp[0] = 0;
  while (RunBattleFrame() == 0) {
  }
  FinishBattle();
  // The ending track gave way to the result jingle and then to a track of the base map.
  const int track = PlayingTrack();
  std::fprintf(stderr, "menu track after the battle %d\n",
               track >= MUSIC_MENU_FIRST && track < MUSIC_TITLE);
  for (;;) RunBaseMenuFrame();
}

class EndingPath : public ::testing::Test {
 protected:
  void SetUp() override {
    std::system(("rm -rf '" + GameDir() + "'").c_str());
    ASSERT_EQ(::mkdir(GameDir().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(CaptureDir().c_str(), 0755), 0);
    const std::string data = u8"/データ";
    ASSERT_EQ(::symlink((BuildDir() + data).c_str(), (GameDir() + data).c_str()), 0);
    ASSERT_EQ(::mkdir((GameDir() + u8"/セーブデータ保存用").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((GameDir() + u8"/リプレイ保存用").c_str(), 0755), 0);
    // Window flag, the keys 1, 2, 3 and Space, pad buttons 1 to 4, and the pilot's name.
    WriteFile(GameDir() + "/config.ini", "1 1 2 3 36 0 1 2 3 テスト飛行士\n");
    WriteFile(GameDir() + "/input.txt", InputScript());
  }
  void TearDown() override {
    if (!HasFailure()) std::system(("rm -rf '" + GameDir() + "'").c_str());
  }
  Bmp Capture(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/f%05d.bmp", frame);
    Bmp bmp;
    EXPECT_TRUE(bmp.Load(CaptureDir() + name)) << "frame " << frame;
    return bmp;
  }
};

bool IsGrey(Rgb c, int v) { return c.r == v && c.g == v && c.b == v; }

// Pixels of the box that are near white and near black.
struct Tally {
  int white = 0, black = 0, other = 0;
};
Tally Count(const Bmp& b, int x0, int y0, int x1, int y1) {
  Tally t;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb c = b.At(x, y);
      if (c.r > 240 && c.g > 240 && c.b > 240) ++t.white;
      else if (c.r < 15 && c.g < 15 && c.b < 15) ++t.black;
      else ++t.other;
    }
  return t;
}

TEST_F(EndingPath, TheLastBossFallsTheEndingPlaysAndTheBaseMapSavesTheFinishedEpisode) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  ::setenv("POKERONE_INPUT", (GameDir() + "/input.txt").c_str(), 1);
  ::setenv("POKERONE_CAPTURE", CaptureList().c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "4000", 1); // a run that misses Esc ends without the report
  EXPECT_EXIT(PlayToTheEnding(), ::testing::ExitedWithCode(1),
              "menu track after the battle 1\nscene 100 saved progress 3 3 best 1\n");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_CAPTURE");
  ::unsetenv("POKERONE_INPUT");

  // Dialogue: the stage picture between the black bars, two lines of white text on the lower.
  for (int frame : {kPageOneFrame, kPageSixFrame, kPageFifteenFrame}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Bmp b = Capture(frame);
    EXPECT_EQ(Count(b, 0, 0, 640, 100).black, 640 * 100) << "top bar";
    EXPECT_LT(Count(b, 0, 100, 640, 320).black, 640 * 220 / 2) << "the stage picture";
    EXPECT_GT(Count(b, 20, 340, 620, 365).white, 200) << "first line";
    EXPECT_EQ(Count(b, 0, 400, 640, 480).white, 0) << "nothing below the second line";
  }
  // The fade: a grey veil over everything, then all white.
  EXPECT_TRUE(IsGrey(Capture(kMidFadeFrame).At(5, 5), 118));
  EXPECT_EQ(Count(Capture(kWhiteFrame), 0, 0, 640, 480).white, 640 * 480);
  // The epilogue: one line on the white screen at y 210, its edges dark.
  for (int frame : {kFirstEpilogueFrame, kEleventhEpilogueFrame, kLastEpilogueFrame}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Bmp b = Capture(frame);
    EXPECT_GT(Count(b, 0, 205, 640, 235).black, 50);
    EXPECT_EQ(Count(b, 0, 0, 640, 200).white, 640 * 200);
    EXPECT_EQ(Count(b, 0, 240, 640, 480).white, 640 * 240);
  }
  // The closing line, first on white, then darkened with the screen by the black veil.
  EXPECT_GT(Count(Capture(kClosingLineFrame), 200, 205, 440, 235).black, 50);
  const Bmp grey = Capture(kGreyClosingFrame);
  EXPECT_TRUE(IsGrey(grey.At(5, 5), 159));
  EXPECT_GT(Count(grey, 200, 205, 440, 235).black, 50);
  // The roll: white lines from x 60 on the black screen, nothing left of them.
  for (int frame : {kFirstRollLinesFrame, kProvidersFrame, kLibrariesFrame, kPilotFrame,
                    kLastLinesFrame}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Bmp b = Capture(frame);
    EXPECT_EQ(Count(b, 0, 0, 58, 480).black, 58 * 480);
    EXPECT_GT(Count(b, 60, 0, 640, 480).white, 300);
  }
  // The first line at y 340 on page 400, the pilot's at 240 on page 2180.
  EXPECT_GT(Count(Capture(kFirstRollLinesFrame), 60, 340, 300, 360).white, 100);
  EXPECT_EQ(Count(Capture(kFirstRollLinesFrame), 60, 0, 640, 330).white, 0);
  EXPECT_GT(Count(Capture(kPilotFrame), 60, 240, 400, 260).white, 100);
  // Page 2698: the last line has left the top; the screen is black.
  EXPECT_EQ(Count(Capture(kLastRollFrame), 0, 0, 640, 480).black, 640 * 480);
  // The result screen and the base map were presented.
  EXPECT_GT(Count(Capture(kResultFrame), 0, 0, 640, 480).other, 640 * 480 / 10);
  EXPECT_LT(Count(Capture(kBaseMapFrame), 0, 0, 640, 480).black, 640 * 480 / 2);
}

} // namespace
