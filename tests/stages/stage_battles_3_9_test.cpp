// Whole headless battles of the fourth to the tenth stage: each runs its timeline to the boss
// and the clear, the result screen follows, and the recording plays back twice to the same end
// state. Each stage is flown twice: by the strong test loadout standing still with every
// weapon firing, and by a loadout a player can have by then, steered by a pilot that dodges.
// With POKERONE_STAGE_CAPTURE_DIR set, a run of the piloted battles over the default data saves
// a picture of each stage mid-battle and at its boss.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/loop_fixture.h"
#include "common/screen_utils.h"
#include "stages/stage_framework.h"
#include "stages/stage_pilot.h"
#include "state/asset_tables.h"
#include "state/loadout.h"

namespace {

using loop_test::BattleTest;
using loop_test::Hold;

// What each stage must show: its grunt types, its boss (or both twins) and the database
// counters the bosses' deaths raise.
struct StageRun {
  const char* name;
  int stageId;
  std::vector<int> mustAppear;
  int bossCounters[2];
};

const StageRun kRuns[] = {
    {"stage04", 3, {66, 67, 80, 81, 97, 98, 99, 100, 125, 126, 187}, {155, 0}},
    {"stage05", 4, {75, 85, 96, 109, 115, 131, 132, 146, 15}, {156, 0}},
    {"stage06", 5, {39, 40, 42, 53, 78, 79, 110, 111, 138, 19}, {158, 0}},
    {"stage07", 6, {54, 55, 56, 57, 134, 135, 136, 144, 145, 17}, {160, 0}},
    {"stage08", 7, {63, 70, 84, 86, 101, 108, 21, 22}, {162, 163}},
    {"stage09", 8, {71, 112, 113, 114, 116, 137, 23}, {164, 0}},
    {"stage10", 9, {194, 197, 198, 200, 26}, {167, 0}},
};

constexpr int kLimit = 30000;

class LaterStageBattles : public BattleTest {
protected:
  struct Outcome {
    int frames = 0;
    int bossFrame = 0;
    uint64_t hash = 0;
    std::vector<bool> seen;
  };

  // Records a battle of the stage until it ends. With a pilot the ship is steered every
  // frame, else it stands still; every weapon fires all the time. onFrame runs after every
  // frame; when it returns true the screenshot key is pressed in the next frame.
  template <typename F>
  static Outcome Record(const StageRun& run, int seed, stage_pilot::Pilot* pilot, F onFrame) {
    g_StageId = run.stageId;
    g_StoryProgress[run.stageId] = 3;
    g_ReplayRecording = 1;
    SeedRandom(seed);
    InitBattle();
    Outcome out;
    out.seen.assign(ENEMY_TYPE_LAST + 1, false);
    bool screenshot = false;
    while (out.frames < kLimit) {
      std::vector<Hold> holds = {{g_KeyBindings[0], 0, 1, 1},
                                 {g_KeyBindings[1], 0, 1, 1},
                                 {g_KeyBindings[2], 0, 1, 1}};
      if (pilot != nullptr) pilot->Steer(&holds);
      if (screenshot) holds.push_back({KEY_F1, 0, 1, 1});
      loop_test::ScriptKeys(holds);
      ++out.frames;
      const int ended = RunBattleFrame();
      for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
        if (EnemySlotInUse(i)) out.seen[g_EnemyType[i]] = true;
      if (out.bossFrame == 0 && g_BossMaxHp > 0) out.bossFrame = g_BattleFrame;
      screenshot = onFrame() && !screenshot;
      if (ended == 1) break;
    }
    kit::ClearActiveInputScript();
    g_ReplayRecording = 0;
    out.hash = loop_test::BattleStateHash();
    return out;
  }

  // Records the stage's battle, checks that it reached the boss after the grunt phase and the
  // clear with the result screen next, then plays it back twice.
  static void RecordAndReplay(const StageRun& run, int seed, stage_pilot::Pilot* pilot) {
    for (int& k : g_KillCounts) k = 0;
    const Outcome out = Record(run, seed, pilot, [] { return false; });
    EXPECT_LT(out.frames, kLimit) << "the battle ended";
    EXPECT_GT(out.bossFrame, kStageFrameTable[run.stageId].bossFrame) << "after the grunt phase";
    EXPECT_GT(g_ClearTimer, 0) << "ended by the clear";
    EXPECT_GE(g_PlayerHp, 0);
    EXPECT_TRUE(BattleEndsWithResultScreen());
    for (int counter : run.bossCounters)
      if (counter != 0) EXPECT_EQ(g_KillCounts[counter], 1) << "boss counter " << counter;
    for (int type : run.mustAppear) EXPECT_TRUE(out.seen[type]) << "type " << type << " appeared";
    loop_test::ExpectTwoExactPlaybacks(seed, kLimit, out.frames, g_BattleFrame, out.hash);
  }
};

TEST_F(LaterStageBattles, EachStageWithTheStrongLoadoutReachesItsBossAndClear) {
  int seed = 2300;
  for (const StageRun& run : kRuns) {
    SCOPED_TRACE(run.name);
    SetUp();
    loop_test::StrongLoadout(600);
    RecordAndReplay(run, ++seed, nullptr);
  }
}

TEST_F(LaterStageBattles, EachStageWithAReachableLoadoutReachesItsBossAndClear) {
  int seed = 2400;
  for (const StageRun& run : kRuns) {
    SCOPED_TRACE(run.name);
    SetUp();
    stage_pilot::ReachableLoadout(run.stageId);
    ASSERT_EQ(stage_pilot::LoadoutErrorCount(), 0) << "a loadout the garage accepts";
    stage_pilot::Pilot pilot;
    RecordAndReplay(run, ++seed, &pilot);
  }
}

// A picture of each stage mid-battle (frame 2500) and at its boss (300 frames after it
// entered), taken with the screenshot key by the piloted run; skipped unless
// POKERONE_STAGE_CAPTURE_DIR names a folder to move them into.
TEST_F(LaterStageBattles, CapturesOfEveryStageMidBattleAndAtItsBoss) {
  const char* dir = std::getenv("POKERONE_STAGE_CAPTURE_DIR");
  if (dir == nullptr || dir[0] == '\0') GTEST_SKIP() << "no capture folder given";
  ASSERT_EQ(chdir(POKERONE_TEST_BUILD_DIR), 0);
  LoadAssetTables();
  for (const StageRun& run : kRuns) {
    SetUp();
    stage_pilot::ReachableLoadout(run.stageId);
    stage_pilot::Pilot pilot;
    int pictures = 0, bossFrame = 0;
    g_ScreenshotPath[0] = '\0';
    Record(run, 2500, &pilot, [&] {
      if (g_ScreenshotPath[0] != '\0') {
        char path[512];
        std::snprintf(path, sizeof path, "%s/%s_%05d.bmp", dir, run.name, g_BattleFrame);
        std::rename(g_ScreenshotPath, path);
        g_ScreenshotPath[0] = '\0';
        ++pictures;
      }
      if (bossFrame == 0 && g_BossMaxHp > 0) bossFrame = g_BattleFrame;
      const int mid = run.stageId == 9 ? 400 : 2500;
      return g_BattleFrame == mid || (bossFrame > 0 && g_BattleFrame == bossFrame + 300);
    });
    EXPECT_EQ(pictures, 2) << run.name;
  }
}

} // namespace
