// Where the built screens put their pieces, with the default data and the real fonts: nothing a
// screen draws covers its own texts, and its pictures keep out of one another. The base map
// runs whole in a child process and is read back from its captured frames; the result screen's
// frame is drawn in this process, once whole and once with pictures set aside.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "images_readback.h"
#include "platform/kit.h"
#include "shell/base_menu.h"
#include "shell/result_screen.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/stage_records_rules.h"
#include "support/screen_layout.h"

namespace {

using layout::Box;
using layout::Covered;
using layout::Frame;
using layout::Hidden;

std::string BuildDir() {
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  return dir != nullptr ? dir : "/tmp";
}

// ---- Base map ----

std::string MapDir() { return BuildDir() + "/screen_layout_map"; }
std::string ReturnDir() { return BuildDir() + "/screen_layout_return"; }

// A new game's base map in a fresh folder (dir) until the kit's frame limit ends the program.
[[noreturn]] void RunBaseMap(int hideHelp, const std::string& dir = MapDir()) {
  if (::chdir(dir.c_str()) != 0) std::exit(6);
  if (InitializeKit() != 0) std::exit(3);
  LoadAssetTables();
  SetNewGameValues();
  ComputeCustomPoints();
  g_SettingHideHelp = hideHelp;
  g_SettingBgmOff = 1;
  RunBaseMenu();
}

// Frame 2 of the base map as captured, help shown or hidden.
Frame CaptureBaseMap(int hideHelp) {
  const std::string dir = MapDir();
  std::system(("rm -rf '" + dir + "'").c_str());
  ::mkdir(dir.c_str(), 0755);
  ::symlink((BuildDir() + u8"/データ").c_str(), (dir + u8"/データ").c_str());
  ::mkdir((dir + u8"/セーブデータ保存用").c_str(), 0755);
  const std::string capture = dir + "/frame.bmp";
  ::setenv("POKERONE_CAPTURE", ("2:" + capture).c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "2", 1);
  EXPECT_EXIT(RunBaseMap(hideHelp), ::testing::ExitedWithCode(0), "");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_CAPTURE");
  imgcheck::Image img;
  EXPECT_EQ(imgcheck::ReadBmp(capture, img), "");
  Frame f(640 * 480, 0);
  if (img.w == 640 && img.h == 480)
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const imgcheck::Px& p = img.At(x, y);
        f[size_t(y) * 640 + x] = uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
      }
  std::system(("rm -rf '" + dir + "'").c_str());
  return f;
}

TEST(ScreenLayout, BaseMapHelpLinesKeepToTheirColumns) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The help lines are what differs between the map with help and without.
  const Frame shown = CaptureBaseMap(0);
  const Frame hidden = CaptureBaseMap(1);
  const Box help{0, 420, 640, 480};
  const std::vector<bool> ink = layout::DifferingColumns(shown, hidden, help);
  auto inkIn = [&](int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += ink[size_t(x)];
    return n;
  };
  // Two columns of lines, from x 20 and from x 270, each drawn whole: the left column's
  // longest line ("４キー　アメショートカット") ends well before the right one begins, and the
  // right one ends on the screen.
  EXPECT_GT(inkIn(18, 60), 20);
  EXPECT_GT(inkIn(200, 250), 20) << "the left column's long line";
  EXPECT_EQ(inkIn(254, 268), 0) << "a gap before the right column";
  EXPECT_GT(inkIn(268, 300), 20);
  EXPECT_GT(inkIn(460, 500), 20) << "the right column's long line";
  EXPECT_EQ(inkIn(520, 640), 0);
}

// The frame the map presents when another screen hands back to it shows the map, not the
// pointer over what that screen left in the back buffer (a sortie leaves its last battle
// picture or the result, the ranking the part of its frame drawn before key 2 left it). The
// pointer goes from (216, 216) to the ranking's cell 56 and key 1 opens it on frame 30; key 2
// leaves it on frame 40. Left of the panel and away from the pointer's cell (where both
// screens animate the cursor), every frame is the map's (as frame 50 shows it) or the
// ranking's (as frame 35 does).
TEST(ScreenLayout, TheMapFrameAfterAnotherScreenShowsTheMap) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::string dir = ReturnDir();
  std::system(("rm -rf '" + dir + "'").c_str());
  ::mkdir(dir.c_str(), 0755);
  ::symlink((BuildDir() + u8"/データ").c_str(), (dir + u8"/データ").c_str());
  ::mkdir((dir + u8"/セーブデータ保存用").c_str(), 0755);
  const std::string script = dir + "/keys.txt";
  std::FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("frames 2-19 key 0xCD\nframes 20-27 key 0xD0\nframe 30 key 0x02\n"
             "frame 40 key 0x03\n",
             f);
  std::fclose(f);
  ::setenv("POKERONE_INPUT", script.c_str(), 1);
  ::setenv("POKERONE_CAPTURE", ("28-50:" + dir + "/frame_%d.bmp").c_str(), 1);
  ::setenv("POKERONE_EXIT_AFTER", "50", 1);
  EXPECT_EXIT(RunBaseMap(0, dir), ::testing::ExitedWithCode(0), "");
  ::unsetenv("POKERONE_EXIT_AFTER");
  ::unsetenv("POKERONE_CAPTURE");
  ::unsetenv("POKERONE_INPUT");
  auto frame = [&](int n) {
    imgcheck::Image img;
    EXPECT_EQ(imgcheck::ReadBmp(dir + "/frame_" + std::to_string(n) + ".bmp", img), "");
    return img;
  };
  const Box pointerCell{280, 230, 350, 300};
  auto sameLeftOfPanel = [&](const imgcheck::Image& a, const imgcheck::Image& b) {
    if (a.w != 640 || b.w != 640 || a.h != 480 || b.h != 480) return false;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 440; ++x) {
        if (x >= pointerCell.x0 && x < pointerCell.x1 && y >= pointerCell.y0 && y < pointerCell.y1)
          continue;
        const imgcheck::Px &p = a.At(x, y), &q = b.At(x, y);
        if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
      }
    return true;
  };
  const imgcheck::Image map = frame(50), ranking = frame(35);
  ASSERT_FALSE(sameLeftOfPanel(map, ranking)) << "the two screens differ";
  for (int n = 28; n <= 50; ++n) {
    const imgcheck::Image shown = frame(n);
    EXPECT_TRUE(sameLeftOfPanel(shown, map) || sameLeftOfPanel(shown, ranking))
        << "frame " << n << " is neither the map nor the ranking";
  }
  if (!HasFailure()) std::system(("rm -rf '" + dir + "'").c_str());
}

// ---- Result screen ----

class ResultLayout : public layout::RealDataTest {
protected:
  void SetUp() override {
    // Every piece the frame can show, with the widest values its digits allow.
    g_StageId = 0;
    g_BattleScore = 999999;
    g_Level = 99;
    g_BattleFrame = 999999;
    g_BattleKills = 999999;
    g_Armor = 250;
    g_PlayerHp = 745;
    g_ResultSkillUses = 2;
    g_CustomPoints = 999;
    g_MedalValue = 9999;
    g_ComboReinforceTally = g_NoDamageReinforceTally = g_CutReinforceTally = 9999;
    g_NoMoveReinforceTally = g_NoFireReinforceTally = g_RushReinforceTally = 9999;
    g_MissReinforceTally = g_StockSpawnTally = 9999;
    g_ResultNewBestScore = g_ResultNewClearLevel = 1;
    for (int m = 0; m < MEDAL_COUNT; ++m) g_ResultMedalShown[m] = g_ResultMedalNew[m] = 1;
    for (int k = 0; k < KILL_GRADE_TIERS; ++k) g_ResultGradeShown[k] = g_ResultGradeNew[k] = 1;
    g_SettingHideHelp = 0;
  }

  static Frame Draw() {
    ClearDrawTarget();
    DrawResultFrame();
    return layout::Snapshot();
  }
};

TEST_F(ResultLayout, NoPictureCoversATextAndNoneCoversAnother) {
  const Frame whole = Draw();
  // The texts alone: title, labels, values, tallies and help, every picture set aside.
  Frame texts;
  {
    Hidden tallies(&g_SystemIcons[70], 19), grades(&g_BookIcons[7], 6);
    texts = Draw();
  }
  const layout::Coverage textCover = Covered(texts, whole, 0);
  EXPECT_GT(textCover.drawn, 3000);
  EXPECT_EQ(textCover.covered, 0) << "a picture lies on a text";

  // Each tally tile alone keeps every pixel in the whole column of tiles.
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("tally " + std::to_string(k));
    Frame alone;
    {
      Hidden before(&g_SystemIcons[80], k), after(&g_SystemIcons[81 + k], 7 - k);
      Hidden medals(&g_SystemIcons[70], 5), badge(&g_SystemIcons[88], 1), grades(&g_BookIcons[7], 6);
      alone = Draw();
    }
    const layout::Coverage c = Covered(alone, whole, 0, Box{340, 0, 460, 480});
    EXPECT_GT(c.drawn, 1000);
    EXPECT_EQ(c.covered, 0);
  }

  // The medals and grades as drawn without a single new badge keep nearly all their pixels
  // under the badges (a grade's edge column may lie under the next grade's edge).
  Frame unbadged;
  {
    Hidden badge(&g_SystemIcons[88], 1);
    unbadged = Draw();
  }
  const layout::Coverage medals = Covered(unbadged, whole, 0, Box{60, 296, 310, 328});
  EXPECT_GT(medals.drawn, 500);
  EXPECT_EQ(medals.covered, 0) << "a badge hides a medal";
  const layout::Coverage grades = Covered(unbadged, whole, 0, Box{60, 356, 310, 388});
  EXPECT_GT(grades.drawn, 1000);
  EXPECT_EQ(grades.covered, 0) << "a badge hides a grade";

  // Each grade alone keeps nearly all its pixels when every tier is shown.
  for (int k = 0; k < KILL_GRADE_TIERS; ++k) {
    SCOPED_TRACE("grade tier " + std::to_string(k + 1));
    for (int j = 0; j < KILL_GRADE_TIERS; ++j) g_ResultGradeShown[j] = g_ResultGradeNew[j] = j == k;
    const Frame alone = Draw();
    for (int j = 0; j < KILL_GRADE_TIERS; ++j) g_ResultGradeShown[j] = g_ResultGradeNew[j] = 1;
    const layout::Coverage c = Covered(alone, whole, 0, Box{60, 356, 310, 388});
    EXPECT_GT(c.drawn, 200);
    EXPECT_LE(c.covered * 10, c.drawn) << "the next tier hides this one";
  }
}

} // namespace
