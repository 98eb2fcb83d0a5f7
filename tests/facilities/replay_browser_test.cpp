// The replay browser in-process: the header page chosen with key 4 survives a playback (the
// battle uses the work index as a loop counter), and a full-length pilot name stays inside the
// panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/menu_frame.h"
#include "facilities/replay_menu.h"
#include "persistence/persistence_fixture.h"
#include "persistence/replay_files.h"
#include "persistence/replay_scan.h"
#include "platform/kit.h"
#include "platform/kit_core_shared.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/replay_state.h"
#include "state/work_registers.h"
#include "support/screen_layout.h"
#include "support/script_keys.h"

namespace {

constexpr int kKey1 = 0x02;
constexpr int kFirstStage = 0;

class ReplayBrowser : public persistence_test::PersistenceTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    LoadAssetTables();
  }
  static void TearDownTestSuite() { ShutdownKit(); }
  void SetUp() override {
    PersistenceTest::SetUp();
    g_SettingSoundEffects = 2;
    g_SettingBgmOff = 1;
    for (int& latch : g_MenuButtonLatch) latch = 0;
  }
  void TearDown() override {
    test_support::ScriptKeys({});
    PersistenceTest::TearDown();
  }
  // Slot 00: a sortie of stage 1 that self-destructs on its first frame.
  static void SaveShortReplay(const char* pilot) {
    std::strcpy(g_PilotName, pilot);
    g_ReplaySortieTaken = 0;
    g_BattleFrame = 240;
    g_BattleScore = 0;
    g_BattleKills = 0;
    g_DisplayLevel = 0;
    g_RunSeed = 777;
    g_ReplayStartExp = g_Exp;
    g_ReplayStageId = kFirstStage;
    for (int i = 0; i < 240; ++i) g_ReplayInput[i] = REPLAY_NEUTRAL_WORD;
    g_ReplayInput[0] = int(REPLAY_NEUTRAL_WORD | REPLAY_SELF_DESTRUCT_BIT);
    SnapshotReplayLoadout();
    ASSERT_EQ(SaveReplay(), 0);
    ASSERT_EQ(ScanReplayHeaders(), 0);
    ASSERT_NE(g_ReplayExists[0], 0);
  }
  static void PointAt(int cell) {
    g_CursorX = 48 * (cell % 10) + 24;
    g_CursorY = 48 * (cell / 10) + 24;
  }
};

TEST_F(ReplayBrowser, APlaybackLeavesThePageAsSet) {
  SaveShortReplay("Ace");
  for (int page : {1, 0}) {
    g_WorkIndex = page;
    const long long presented = kit::PresentedFrames();
    PointAt(11); // slot 00
    for (int& latch : g_MenuButtonLatch) latch = 0;
    test_support::ScriptKeys({{kKey1, 0, 1, 1}});
    EXPECT_EQ(RunReplayMenuFrame(), 0);
    test_support::ScriptKeys({});
    EXPECT_EQ(g_ReplayPlayback, 1) << "the playback ran";
    EXPECT_GE(kit::PresentedFrames() - presented, 200) << "the whole battle was played";
    EXPECT_EQ(g_WorkIndex, page) << "the page shown before the playback";
  }
}

// The panel showing slot 00, whose pilot name is `name`.
layout::Frame PanelWithPilot(const char* name) {
  std::strcpy(g_ReplayPilotNames[0], name);
  g_WorkIndex = 0;
  ClearDrawTarget();
  DrawMenuPanel(MENU_PANEL_X);
  DrawReplayHeader(0);
  return layout::Snapshot();
}

TEST_F(ReplayBrowser, AFullLengthPilotNameStaysInsideThePanel) {
  SaveShortReplay("Ace");
  const layout::Frame none = PanelWithPilot("");
  // 30 bytes, 15 full-width characters; the two names differ in their last character only.
  const char* kNames[2] = {"ぽけろねぽけろねぽけろねぽけろ", "ぽけろねぽけろねぽけろねぽけね"};
  const layout::Frame a = PanelWithPilot(kNames[0]);
  const layout::Frame b = PanelWithPilot(kNames[1]);
  // The name keeps inside the panel's name board: left of x 636 and above y 95.
  const std::vector<bool> ink = layout::DifferingColumns(none, a, {450, 0, 640, 480});
  for (int x = 636; x < 640; ++x) EXPECT_FALSE(ink[size_t(x)]) << "the name reaches x " << x;
  EXPECT_TRUE(ink[462]) << "drawn from x 460";
  const std::vector<bool> below = layout::DifferingColumns(none, a, {450, 95, 640, 480});
  EXPECT_EQ(std::count(below.begin(), below.end(), true), 0) << "the name runs below its board";
  const std::vector<bool> last = layout::DifferingColumns(a, b, {450, 60, 640, 95});
  EXPECT_NE(std::count(last.begin(), last.end(), true), 0) << "the last character is shown";
  // A short name keeps the default font: as wide as the default font measures it.
  const layout::Frame ace = PanelWithPilot("Ace");
  const std::vector<bool> aceInk = layout::DifferingColumns(none, ace, {450, 0, 640, 480});
  int right = 0;
  for (int x = 0; x < 640; ++x)
    if (aceInk[size_t(x)]) right = x;
  EXPECT_NEAR(right, 460 + MeasureFormattedText("%s", "Ace"), 3);
}

} // namespace
