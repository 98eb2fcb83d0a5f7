// Whole headless battles against each boss of stages 4 to 10 and of the medley, alone on a
// test timeline (the boss spawned before the first frame at its stage's entry point), fought to
// its death by a strong loadout whose pilot follows the boss; each battle ends by the clear and
// is played back exactly, twice, from its recording. With POKERONE_BOSS_CAPTURE_DIR set, a run
// of the same battles over the default data saves pictures of every boss through its phases.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/boss_template.h"
#include "state/asset_tables.h"
#include "battle/battle_loop.h"
#include "common/screen_utils.h"
#include "stages/stage_framework.h"

namespace {

using loop_test::BattleTest;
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

// What marks each boss's phases: the mermaid's form, the bull's phase, the hand's rebound
// count (up to the aimed fifth), the white wolf's partner-down flag, the curtain boss's movement
// by HP, the dragon's pattern (8: charging), the wind's wish for minions.
int MermaidForm() { return g_EnemyParamA[0]; }
int BullPhase() { return g_EnemyParamA[0]; }
int HandRebounds() { return g_BossWork[0]; }
int WolfPartnerFlag() { return g_EnemyParamB[0]; }
int DanmaxMovement() { return g_EnemyHp[0] > 40000 ? 0 : g_EnemyHp[0] > 20000 ? 1 : 2; }
int DragoPattern() { return g_BossWork[3] <= 0 ? 8 : g_EnemyParamB[0]; }
int WindWish() { return g_EnemyParamA[0]; }

const BossBattle kBattles[] = {
    {"stage4", 3, {187, 0}, {155, 0}, {}, MermaidForm, 0xf},
    {"stage5", 4, {15, 0}, {156, 0}, {16}, BullPhase, 0x3e},
    {"stage6", 5, {19, 0}, {158, 0}, {20}, nullptr, 0},
    {"stage7", 6, {17, 0}, {160, 0}, {18}, HandRebounds, 0x1f},
    {"stage8", 7, {21, 22}, {162, 163}, {}, WolfPartnerFlag, 0x9},
    {"stage9", 8, {23, 0}, {164, 0}, {}, DanmaxMovement, 0x7},
    {"stage10", 9, {26, 0}, {167, 0}, {27}, DragoPattern, 0x1ff},
    {"medley", 18, {13, 0}, {184, 0}, {14}, WindWish, 0x1ffc},
};

constexpr int kLimit = 20000;
// Strong, yet weak enough that each fight lasts some thousand frames and shows every phase.
constexpr int kForce = 20;

class BossBattles : public BattleTest {
protected:
  // The test timeline: the boss (or both twins) spawned at the stage's entry point before the
  // first frame, as the stage's own script would once its grunts are gone; the battle goes on
  // from the stage's boss frame, so that the script brings nothing of its grunt phase.
  static void StartBattle(const BossBattle& b, int seed) {
    g_StageId = b.stageId;
    SeedRandom(seed);
    InitBattle();
    const StageFrameValues& s = kStageFrameTable[b.stageId];
    for (int type : b.bosses)
      if (type != 0) SpawnEnemy(type, g_BattleFrame, s.bossX, s.bossY);
    g_BattleFrame = s.bossFrame;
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
  static Outcome Record(const BossBattle& b, int seed, F onFrame) {
    loop_test::StrongLoadout(kForce);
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
};

TEST_F(BossBattles, EachBossIsFoughtToItsDeathAndTheBattleReplaysExactly) {
  int seed = 4100;
  for (const BossBattle& b : kBattles) {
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
    for (int type : b.minions) EXPECT_TRUE(out.seen[type]) << "minion " << type << " appeared";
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
TEST_F(BossBattles, CapturesOfEveryBossThroughItsPhases) {
  const char* dir = std::getenv("POKERONE_BOSS_CAPTURE_DIR");
  if (dir == nullptr || dir[0] == '\0') GTEST_SKIP() << "no capture folder given";
  ASSERT_EQ(chdir(POKERONE_TEST_BUILD_DIR), 0);
  LoadAssetTables();
  for (const BossBattle& b : kBattles) {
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

} // namespace
