// The memories screen: which scenes the story progress offers, where they stand, the battle
// values set before a scene, and the pending replay cleared on entry.
#include <gtest/gtest.h>

#include "facilities/archives/memories_menu.h"
#include "persistence/persistence_fixture.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/replay_state.h"
#include "state/settings_record.h"
#include "story/scene_player.h"
#include "support/screen_layout.h"
#include "support/script_keys.h"

namespace {

TEST(MemoriesScenes, TheProgressOfAnEpisodeOffersItsScenesInOrder) {
  for (int& p : g_StoryProgress) p = 0;
  for (int n = 1; n <= MEMORY_SCENE_COUNT; ++n) EXPECT_EQ(MemorySceneOffered(n), 0) << n;
  // Progress p offers the first p scenes of episode 1, three scenes to an episode. Scene 30
  // belongs to episode 10, which is why it reads g_StoryProgress[9].
  for (int progress = 1; progress <= 3; ++progress) {
    g_StoryProgress[0] = progress;
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(MemorySceneOffered(n), n <= progress ? 1 : 0);
    EXPECT_EQ(MemorySceneOffered(4), 0) << "episode 2 untouched";
  }
  g_StoryProgress[9] = 3;
  EXPECT_EQ(MemorySceneOffered(30), 1);
}

TEST(MemoriesScenes, EpisodesStandInTwoColumnsOfFiveRows) {
  struct Case {
    int scene, cell;
  };
  // Cells are row * 10 + column. Episodes 1..5 take columns 1..3 of rows 1..5 and episodes 6..10
  // take columns 5..7. For example, scene 13 opens episode 5, so it sits in cell 51.
  for (const Case& c : {Case{1, 11}, Case{3, 13}, Case{13, 51}, Case{16, 15}, Case{18, 17},
                        Case{28, 55}, Case{30, 57}}) {
    EXPECT_EQ(MEMORY_SCENES[c.scene].cell, c.cell) << c.scene;
    EXPECT_EQ(MemorySceneAtCell(c.cell), c.scene);
  }
  // Cells 14 and 58 fall between or past the columns and hold no scene.
  EXPECT_EQ(MemorySceneAtCell(14), 0);
  EXPECT_EQ(MemorySceneAtCell(58), 0);
  for (int n = 1; n <= MEMORY_SCENE_COUNT; ++n) {
    // For scene 18, stageId is 20 / 3 - 1 = 5 and progress is 18 - 15 = 3.
    EXPECT_EQ(MEMORY_SCENES[n].stageId, (n + 2) / 3 - 1) << n;
    EXPECT_EQ(MEMORY_SCENES[n].progress, n - 3 * ((n + 2) / 3 - 1)) << n;
  }
}

TEST(MemoriesScenes, TheBattleValuesOfTheScenesPicture) {
  g_BattleFrame = 4321;
  PrepareMemoryScene(18);
  EXPECT_EQ(g_SceneId, 18);
  EXPECT_EQ(g_StageId, 5);
  EXPECT_EQ(g_BattleFrame, 4321) << "kept";
  EXPECT_EQ(g_BgScrollX1, -881);
  EXPECT_EQ(g_BgScrollX2, 339) << "the table's own offset";
  EXPECT_EQ(g_BgScrollY, 0);
  // Unlike scene 18, scene 29 sets the battle frame as well as the scrolls.
  PrepareMemoryScene(29);
  EXPECT_EQ(g_StageId, 9);
  EXPECT_EQ(g_BattleFrame, 901);
  EXPECT_EQ(g_BgScrollX1, -1160);
  EXPECT_EQ(g_BgScrollX2, 120);
  EXPECT_EQ(g_BgScrollY, 60);
}

class MemoriesScreen : public layout::RealDataTest {};

TEST_F(MemoriesScreen, EnteringAndLeavingAtOnceClearsThePendingReplay) {
  persistence_test::RestoreStartValues();
  SetNewGameValues();
  g_SettingSoundEffects = 2;
  // Cleared latches make the scripted key 2 read as a fresh press on the very first frame.
  for (int& latch : g_MenuButtonLatch) latch = 0;
  g_ReplayRecording = 1;
  test_support::ScriptKeys({{0x03, 0, 1, 1}});
  RunMemoriesMenu();
  test_support::ScriptKeys({});
  EXPECT_EQ(g_ReplayRecording, 0);
}

} // namespace
