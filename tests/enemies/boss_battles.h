// Whole headless battles against bosses, each alone on a test timeline (the boss spawned before
// the first frame where its stage's script brings it in, or at (0, 0) as the boss rush and the
// drills do), fought to its death by a strong loadout whose pilot follows the boss: the check
// that each battle ends by the clear with the boss's kill, its phases and minions seen, and
// plays back exactly, twice, from its recording; and pictures of every boss through its phases
// when POKERONE_BOSS_CAPTURE_DIR names a folder to move them into.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/battle_loop.h"
#include "battle/loop_fixture.h"
#include "common/screen_utils.h"
#include "enemies/boss_template.h"
#include "enemies/enemy_types.h"
#include "stages/stage_framework.h"
#include "state/asset_tables.h"

namespace boss_battle {

using loop_test::Hold;

struct BossBattle {
  const char* name;
  int stageId;
  int bosses[2];              // the twins come as two
  int counters[2];
  std::vector<int> minions;   // types that must appear
  int (*phase)();             // the phase of the living boss in slot 0 (0..31), or nullptr
  unsigned phases;            // the phases that must all be seen
};

constexpr int kLimit = 20000;

class BossBattleTest : public loop_test::BattleTest {
protected:
  // force: strong, yet weak enough that each fight lasts some thousand frames and shows every
  // phase.
  explicit BossBattleTest(int force) : force_(force) {}

  // The test timeline: the boss (or both twins) spawned before the first frame at its stage's
  // entry point, as the stage's own script would once its grunts are gone, and the battle goes
  // on from the stage's boss frame, so that the script brings nothing of its grunt phase; at
  // (0, 0) in the boss rush and the drills.
  static void StartBattle(const BossBattle& b, int seed) {
    g_StageId = b.stageId;
    SeedRandom(seed);
    InitBattle();
    const bool framed = b.stageId < FRAMED_STAGE_COUNT;
    const int x = framed ? kStageFrameTable[b.stageId].bossX : 0;
    const int y = framed ? kStageFrameTable[b.stageId].bossY : 0;
    for (int type : b.bosses)
      if (type != 0) SpawnEnemy(type, g_BattleFrame, x, y);
    if (framed) g_BattleFrame = kStageFrameTable[b.stageId].bossFrame;
  }

  // The pilot: every weapon key held, and the arrows steering the ship level with the boss
  // (the living twin) and a little to its left, within the left part of the field.
  static void PilotNextFrame(bool screenshot) {
    int boss = 0;
    if (!(EnemySlotInUse(0) && g_EnemyHp[0] >= 1) && EnemySlotInUse(1) && g_EnemyHp[1] >= 1)
      boss = 1;
    std::vector<Hold> holds = {{g_KeyBindings[0], 0, 1, 1},
                               {g_KeyBindings[1], 0, 1, 1},
                               {g_KeyBindings[2], 0, 1, 1}};
    if (screenshot) holds.push_back({KEY_F1, 0, 1, 1});
    if (EnemySlotInUse(boss)) {
      int tx = g_EnemyX[boss] - 200;
      if (tx < 40) tx = 40;
      if (tx > 360) tx = 360;
      int ty = g_EnemyY[boss];
      if (ty < 20) ty = 20;
      if (ty > 460) ty = 460;
      if (g_PlayerX < tx - 6) holds.push_back({KEY_RIGHT, 0, 1, 1});
      if (g_PlayerX > tx + 6) holds.push_back({KEY_LEFT, 0, 1, 1});
      if (g_PlayerY < ty - 6) holds.push_back({KEY_DOWN, 0, 1, 1});
      if (g_PlayerY > ty + 6) holds.push_back({KEY_UP, 0, 1, 1});
    }
    loop_test::ScriptKeys(holds);
  }

  struct Outcome {
    int frames;
    uint64_t hash;
    std::vector<bool> seen;
  };

  // Records a piloted battle until it ends. onFrame runs after every frame; when it returns
  // true the pilot presses the screenshot key in the next frame.
  template <typename F>
  Outcome Record(const BossBattle& b, int seed, F onFrame) {
    loop_test::StrongLoadout(force_);
    g_ReplayRecording = 1;
    StartBattle(b, seed);
    Outcome out{0, 0, std::vector<bool>(ENEMY_TYPE_LAST + 1, false)};
    bool screenshot = false;
    while (out.frames < kLimit) {
      PilotNextFrame(screenshot);
      ++out.frames;
      const int ended = RunBattleFrame();
      for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
        if (EnemySlotInUse(i)) out.seen[g_EnemyType[i]] = true;
      screenshot = onFrame() && !screenshot;
      if (ended == 1) break;
    }
    kit::ClearActiveInputScript();
    g_ReplayRecording = 0;
    out.hash = loop_test::BattleStateHash();
    return out;
  }

  // Each boss fought to its death: the battle ends by the clear with the boss's kill, every
  // phase and minion asked for was seen, and two playbacks end in the recorded state.
  void FightEachToItsDeathAndReplay(const std::vector<BossBattle>& battles, int seed) {
    for (const BossBattle& b : battles) {
      SCOPED_TRACE(b.name);
      SetUp();
      ++seed;
      for (int& k : g_KillCounts) k = 0;
      unsigned seenPhases = 0;
      const Outcome out = Record(b, seed, [&] {
        if (b.phase == nullptr || !EnemySlotInUse(0) || g_EnemyHp[0] < 1) return false;
        const int phase = b.phase();
        if (phase >= 0 && phase < 32) seenPhases |= 1u << phase;
        return false;
      });
      EXPECT_LT(out.frames, kLimit) << "the battle ended";
      EXPECT_GT(g_ClearTimer, 0) << "ended by the clear";
      EXPECT_GE(g_PlayerHp, 0);
      EXPECT_TRUE(BattleEndsWithResultScreen());
      for (int i = 0; i < 2; ++i) {
        if (b.bosses[i] == 0) continue;
        EXPECT_EQ(g_KillCounts[b.counters[i]], 1) << "boss " << b.bosses[i];
      }
      EXPECT_EQ(seenPhases & b.phases, b.phases) << "phases seen " << seenPhases;
      for (int type : b.minions)
        EXPECT_TRUE(out.seen[type]) << "minion " << type << " appeared";
      const int endFrame = g_BattleFrame;

      for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first playback" : "second playback");
        for (int& k : g_KillCounts) k = 0;
        g_Exp = 0;
        g_Level = 0; // as the replay menu leaves it
        g_ReplayPlayback = 1;
        StartBattle(b, seed);
        EXPECT_EQ(loop_test::RunUntilEnd(kLimit), out.frames);
        EXPECT_EQ(g_BattleFrame, endFrame);
        EXPECT_EQ(loop_test::BattleStateHash(), out.hash);
      }
      g_ReplayPlayback = 0;
    }
  }

  // Pictures of each boss through its fight, taken with the screenshot key: every time its HP
  // passes another tenth, every 150 frames and halfway through its death; skipped unless
  // POKERONE_BOSS_CAPTURE_DIR names a folder to move them into.
  void CaptureEachThroughItsPhases(const std::vector<BossBattle>& battles) {
    const char* dir = std::getenv("POKERONE_BOSS_CAPTURE_DIR");
    if (dir == nullptr || dir[0] == '\0') GTEST_SKIP() << "no capture folder given";
    ASSERT_EQ(chdir(POKERONE_TEST_BUILD_DIR), 0);
    LoadAssetTables();
    for (const BossBattle& b : battles) {
      SetUp();
      int tenth = 10, pictures = 0;
      g_ScreenshotPath[0] = '\0';
      Record(b, 4200, [&] {
        if (g_ScreenshotPath[0] != '\0') {
          char path[512];
          std::snprintf(path, sizeof path, "%s/%s_%05d.bmp", dir, b.name, g_BattleFrame);
          std::rename(g_ScreenshotPath, path);
          g_ScreenshotPath[0] = '\0';
          ++pictures;
        }
        if (!EnemySlotInUse(0) || g_BossMaxHp <= 0) return false;
        const int nowTenth = g_EnemyHp[0] * 10 / g_BossMaxHp;
        const bool due = nowTenth < tenth || g_BattleFrame % 150 == 0 ||
                         g_EnemyDeathTimer[0] == 75;
        if (nowTenth < tenth) tenth = nowTenth;
        return due;
      });
      EXPECT_GT(pictures, 0) << b.name;
    }
  }

private:
  int force_;
};

} // namespace boss_battle
