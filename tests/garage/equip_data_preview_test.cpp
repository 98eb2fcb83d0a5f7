// The equipment data screen's preview tells a file that holds a loadout from one that holds
// none by what the peek read, not by the engine figure: a saved loadout may have an engine of -1.
#include <gtest/gtest.h>

#include "garage/equipment/equip_data_menu.h"
#include "persistence/loadout_files.h"
#include "persistence/persistence_fixture.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/work_registers.h"
#include "support/screen_layout.h"

namespace {

class EquipDataPreview : public persistence_test::PersistenceTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    LoadAssetTables();
  }
  static void TearDownTestSuite() { ShutdownKit(); }
  // Pixels the preview draws in the panel below the comments.
  static int PreviewInk() {
    ClearDrawTarget();
    DrawLoadoutPreview();
    const layout::Frame f = layout::Snapshot();
    int n = 0;
    for (int y = 200; y < 430; ++y)
      for (int x = 450; x < 640; ++x) n += layout::At(f, x, y) != 0;
    return n;
  }
};

TEST_F(EquipDataPreview, ASavedLoadoutIsShownWhateverItsEngineAndAnEmptyFileIsNot) {
  g_WorkIndex = 4;
  PeekLoadoutFile(); // creates the empty file
  EXPECT_EQ(g_PreviewHeld, 0);
  EXPECT_EQ(PreviewInk(), 0) << "an empty file shows only its texts";

  for (int engine : {36, -1}) {
    g_Engine = engine; // below zero: the loadout has its engine error, yet it can be saved
    SaveLoadoutFile();
    g_PreviewHeld = 0;
    PeekLoadoutFile();
    EXPECT_EQ(g_PreviewHeld, 1) << engine;
    EXPECT_EQ(g_PreviewEngine, engine);
    EXPECT_GT(PreviewInk(), 500) << "engine " << engine << ": the stats and icons are shown";
  }

  // Texts without numbers hold no loadout either.
  persistence_test::WriteDisk(u8"セーブデータ保存用/soubi_04.eqp", "a　\nb　\nc　\nd　\n");
  PeekLoadoutFile();
  EXPECT_EQ(g_PreviewHeld, 0);
  EXPECT_EQ(PreviewInk(), 0);
}

} // namespace
