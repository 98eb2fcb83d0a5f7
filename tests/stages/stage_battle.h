// Whole headless battles of a stage for the stage tests: a battle recorded with every weapon
// firing, the ship standing still or steered by the pilot, checked to reach its boss after the
// grunt phase and to end by the clear with the result screen next, then played back twice to
// the same end state; and pictures of a stage mid-battle and at its boss.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/enemy_types.h"
#include "common/screen_utils.h"
#include "stages/stage_framework.h"
#include "stages/stage_pilot.h"
#include "state/asset_tables.h"

namespace stage_battle {

using loop_test::Hold;

// What a stage must show: its grunt types, its boss (or both twins) and the database counters
// the bosses' deaths raise.
struct StageRun {
  const char* name;
  int stageId;
  std::vector<int> mustAppear;
  int bossCounters[2];
};

constexpr int kLimit = 30000;

struct Outcome {
  int startExp = 0; // the EXP the battle started from
  int frames = 0;
  int bossFrame = 0;
  uint64_t hash = 0;
  std::vector<bool> seen;
};

// Records a battle of the stage until it ends. With a pilot the ship is steered every frame,
// else it stands still; every weapon fires all the time. onFrame runs after every frame; when
// it returns true the screenshot key is pressed in the next frame.
template <typename F>
Outcome Record(const StageRun& run, int seed, stage_pilot::Pilot* pilot, F onFrame) {
  g_StageId = run.stageId;
  if (run.stageId < 10) g_StoryProgress[run.stageId] = 3;
  g_ReplayRecording = 1;
  SeedRandom(seed);
  Outcome out;
  out.startExp = g_Exp;
  InitBattle();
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
inline void RecordAndReplay(const StageRun& run, int seed, stage_pilot::Pilot* pilot) {
  for (int& k : g_KillCounts) k = 0;
  const Outcome out = Record(run, seed, pilot, [] { return false; });
  EXPECT_LT(out.frames, kLimit) << "the battle ended";
  EXPECT_GT(out.bossFrame, kStageFrameTable[run.stageId].bossFrame) << "after the grunt phase";
  EXPECT_GT(g_ClearTimer, 0) << "ended by the clear";
  EXPECT_GE(g_PlayerHp, 0);
  EXPECT_TRUE(BattleEndsWithResultScreen());
  for (int counter : run.bossCounters) {
    if (counter == 0) continue;
    EXPECT_EQ(g_KillCounts[counter], 1) << "boss counter " << counter;
  }
  for (int type : run.mustAppear) EXPECT_TRUE(out.seen[type]) << "type " << type << " appeared";
  loop_test::ExpectTwoExactPlaybacks(seed, kLimit, out.frames, g_BattleFrame, out.hash,
                                     out.startExp);
}

// Pictures of the stage at frame `mid` and 300 frames after its boss entered, taken with the
// screenshot key by a piloted run over the default data and moved into dir as
// <name>_<frame>.bmp. Returns the number of pictures taken.
inline int CaptureMidBattleAndBoss(const StageRun& run, int mid, const char* dir) {
  stage_pilot::ReachableLoadout(run.stageId);
  stage_pilot::Pilot pilot = stage_pilot::PilotBeforeStage(run.stageId);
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
    return g_BattleFrame == mid || (bossFrame > 0 && g_BattleFrame == bossFrame + 300);
  });
  return pictures;
}

// The folder named by POKERONE_STAGE_CAPTURE_DIR, or nullptr; with one, the working folder
// becomes the build folder and the default data is loaded.
inline const char* CaptureFolder() {
  const char* dir = std::getenv("POKERONE_STAGE_CAPTURE_DIR");
  if (dir == nullptr || dir[0] == '\0') return nullptr;
  if (chdir(POKERONE_TEST_BUILD_DIR) != 0) {
    ADD_FAILURE() << "cannot enter the build folder";
    return nullptr;
  }
  LoadAssetTables();
  return dir;
}

// The battle-loop fixture with each stage of a list flown in turn, each run from a fresh set-up
// with its own seed (firstSeed + 1 for the first).
class StageBattles : public loop_test::BattleTest {
protected:
  template <size_t N>
  void FlyEachWithTheStrongLoadout(const StageRun (&runs)[N], int firstSeed) {
    int seed = firstSeed;
    for (const StageRun& run : runs) {
      SCOPED_TRACE(run.name);
      SetUp();
      loop_test::StrongLoadout(600);
      RecordAndReplay(run, ++seed, nullptr);
    }
  }

  template <size_t N>
  void FlyEachWithAReachableLoadout(const StageRun (&runs)[N], int firstSeed) {
    int seed = firstSeed;
    for (const StageRun& run : runs) {
      SCOPED_TRACE(run.name);
      SetUp();
      stage_pilot::ReachableLoadout(run.stageId);
      ASSERT_EQ(stage_pilot::LoadoutErrorCount(), 0) << "a loadout the garage accepts";
      stage_pilot::Pilot pilot = stage_pilot::PilotBeforeStage(run.stageId);
      RecordAndReplay(run, ++seed, &pilot);
    }
  }

  // Two pictures of each stage, mid (frame mid(stage id)) and at its boss; skipped unless
  // POKERONE_STAGE_CAPTURE_DIR names a folder to move them into.
  template <size_t N, typename Mid>
  void CaptureEach(const StageRun (&runs)[N], Mid mid) {
    const char* dir = CaptureFolder();
    if (dir == nullptr) GTEST_SKIP() << "no capture folder given";
    for (const StageRun& run : runs) {
      SetUp();
      EXPECT_EQ(CaptureMidBattleAndBoss(run, mid(run.stageId), dir), 2) << run.name;
    }
  }
};

} // namespace stage_battle
