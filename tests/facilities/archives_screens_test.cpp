// The archives' screens one frame at a time with the default data: the hub's entry values and
// the screens it opens, the settings' key 1 on locked and open values, music off, the panel of
// a stored frame colour outside its range, and the base map's archives cell.
#include <gtest/gtest.h>

#include <vector>

#include "common/menu_frame.h"
#include "facilities/archives/archives_menu.h"
#include "facilities/archives/settings_menu.h"
#include "facilities/archives/stage_records_menu.h"
#include "persistence/persistence_fixture.h"
#include "platform/kit.h"
#include "shell/base_menu.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/settings_record.h"
#include "state/work_registers.h"
#include "support/menu_test_start.h"
#include "support/screen_layout.h"
#include "support/script_keys.h"

namespace {

constexpr int kKey1 = 0x02, kKey2 = 0x03, kKey4 = 0x39;

class ArchivesScreens : public layout::RealDataTest {
protected:
  void SetUp() override {
    test_support::StartMenuTestFromNewGame();
    for (int& n : g_ItemOwned) n = 0;
  }
  void TearDown() override { test_support::ScriptKeys({}); }
  static void PointAt(int cell) {
    g_CursorX = 48 * (cell % 10) + 24;
    g_CursorY = 48 * (cell / 10) + 24;
  }
  // One frame with the pointer on `cell` and `keys` newly pressed in it.
  static int Frame(int (*frame)(), int cell, std::vector<int> keys = {}) {
    PointAt(cell);
    for (int& latch : g_MenuButtonLatch) latch = 0;
    std::vector<test_support::Hold> holds;
    for (int k : keys) holds.push_back({k, 0, 1, 1});
    test_support::ScriptKeys(holds);
    const int result = frame();
    test_support::ScriptKeys({});
    return result;
  }
};

TEST_F(ArchivesScreens, EntryCountsTheEnemyKillsOnly) {
  for (int i = 0; i < KILL_COUNTER_COUNT; ++i) g_KillCounts[i] = 2;
  EnterArchivesMenu();
  EXPECT_EQ(g_DatabaseKillTotal, 380) << "190 enemy entries, the 10 items left out";
  g_KillCounts[0] = 2147483647;
  g_KillCounts[1] = 2147483647;
  EnterArchivesMenu();
  EXPECT_EQ(g_DatabaseKillTotal, 2147483647) << "a sum past the int range stops at its end";
}

TEST_F(ArchivesScreens, KeyOneOpensTheSettingsAndKeyTwoComesBack) {
  EnterArchivesMenu();
  PointAt(ARCHIVES_CELL_SETTINGS);
  const int before = g_MenuFrameCounter;
  // Key 1 in the hub's frame; the settings screen's second frame reads key 2.
  test_support::ScriptKeys({{kKey1, 0, 1, 1}, {kKey2, 0, 3, 3}});
  EXPECT_EQ(RunArchivesFrame(), 0) << "the hub stays after the settings return";
  test_support::ScriptKeys({});
  EXPECT_EQ(g_MenuFrameCounter - before, 3) << "the hub's frame and two settings frames before key 2";
  EXPECT_EQ(Frame(RunArchivesFrame, 33, {kKey2}), 1) << "key 2 leaves the hub";
}

TEST_F(ArchivesScreens, StageRecordsSwitchTheSetWithKeyFour) {
  g_WorkIndex = 0;
  EXPECT_EQ(Frame(RunStageRecordsFrame, 99, {kKey4}), 0);
  EXPECT_EQ(g_WorkIndex, 1) << "key 4 switches off any stage cell as well";
  EXPECT_EQ(Frame(RunStageRecordsFrame, 11, {kKey4}), 0);
  EXPECT_EQ(g_WorkIndex, 0);
}

TEST_F(ArchivesScreens, KeyOneOnALockedValueChangesNothing) {
  EXPECT_EQ(Frame(RunSettingsFrame, 13, {kKey1}), 0);
  EXPECT_EQ(g_SettingFrameColor, 0) << "blue needs document 12";
  g_ItemOwned[12] = 1;
  EXPECT_EQ(Frame(RunSettingsFrame, 13, {kKey1}), 0);
  EXPECT_EQ(g_SettingFrameColor, 2);
  EXPECT_EQ(Frame(RunSettingsFrame, 46, {kKey1}), 0);
  EXPECT_EQ(g_SettingBgmOff, 0) << "music row needs document 20";
}

TEST_F(ArchivesScreens, MusicOffStopsEveryTrackButTheLastJingle) {
  g_ItemOwned[20] = 1;
  g_NewSlot = 0;
  EXPECT_EQ(Frame(RunSettingsFrame, 46, {kKey1}), 0);
  EXPECT_EQ(g_SettingBgmOff, 1);
  EXPECT_EQ(g_NewSlot, SETTING_MUSIC_STOPPED) << "handles 0..143 stopped";
  EXPECT_EQ(Frame(RunSettingsFrame, 45, {kKey1}), 0);
  EXPECT_EQ(g_SettingBgmOff, 0);
}

TEST_F(ArchivesScreens, AFrameColourOutsideItsRangeDrawsTheWhitePanel) {
  ClearDrawTarget();
  DrawMenuPanel(MENU_PANEL_X);
  const layout::Frame white = layout::Snapshot();
  for (int stored : {4, -1, 1000}) {
    g_SettingFrameColor = stored;
    EXPECT_EQ(MenuPanelColor(), 0);
    ClearDrawTarget();
    EXPECT_EQ(Frame(RunSettingsFrame, 99), 0);
    EXPECT_EQ(g_SettingFrameColor, stored) << "the stored value is kept";
    ClearDrawTarget();
    DrawMenuPanel(MENU_PANEL_X);
    EXPECT_TRUE(layout::Snapshot() == white) << stored;
  }
}

TEST_F(ArchivesScreens, TheBaseMapsArchivesCellOpensTheHub) {
  PointAt(BASE_CELL_ARCHIVES);
  g_KillCounts[0] = 5;
  g_DatabaseKillTotal = -1;
  // Key 1 on the map; the hub's second frame reads key 2 and returns to the map.
  test_support::ScriptKeys({{kKey1, 0, 1, 1}, {kKey2, 0, 3, 3}});
  RunBaseMenuFrame();
  test_support::ScriptKeys({});
  EXPECT_EQ(g_DatabaseKillTotal, 5) << "the hub was entered";
}

} // namespace
