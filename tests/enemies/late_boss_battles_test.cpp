// Whole headless battles against the bosses of stages 16 to 18 and the final boss, each alone on
// a test timeline (the boss spawned before the first frame where its stage or the boss rush
// brings it in), fought to its death by a strong loadout whose pilot follows the boss; each
// battle ends by the clear and is played back exactly, twice, from its recording. With
// POKERONE_BOSS_CAPTURE_DIR set, a run of the same battles over the default data saves pictures
// of every boss through its phases.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/loop_fixture.h"
#include "common/screen_utils.h"
#include "enemies/boss_template.h"
#include "state/asset_tables.h"

namespace {

using loop_test::BattleTest;
using loop_test::Hold;

struct BossBattle {
  const char* name;
  int stageId;
  int boss, counter;
  int spawnX, spawnY;       // where the stage script or the boss rush spawns it
  std::vector<int> minions; // types that must appear
  int (*phase)();           // the phase of the living boss in slot 0 (0..31)
  unsigned phases;          // the phases that must all be seen
};

// What marks each boss's phases: the stage-18 boss's vertical speed (3 once its first lance
// cost it HP, 4 below 50000), the stage-17 boss's bombs per 100 frames, the stage-16 boss's crawl direction, the
// final boss's HP phase.
int LanceBossSpeed() { return 4 - g_EnemyHp[0] / 50000; }
int BombRate() { return g_EnemyHp[0] >= 40000 ? 1 : g_EnemyHp[0] >= 20000 ? 2 : 3; }
int CrawlDirection() { return g_EnemyParamA[0] % 4; }
int FinalPhase() { return g_EnemyParamC[0]; }

const BossBattle kBattles[] = {
    {"stage18", 17, 181, 182, 480, 180, {182}, LanceBossSpeed, 0x18},
    {"stage17", 16, 183, 180, 480, 180, {184}, BombRate, 0xe},
    {"stage16", 15, 185, 178, 480, 180, {186}, CrawlDirection, 0xf},
    {"final", BOSS_RUSH_STAGE_ID, 188, 186, 0, 0, {190}, FinalPhase, 0x7},
};

constexpr int kLimit = 20000;
// Strong, yet weak enough that each fight lasts some thousand frames and shows every phase.
constexpr int kForce = 40;

class LateBossBattles : public BattleTest {
protected:
  // The test timeline: the boss alone, spawned before the first frame.
  static void StartBattle(const BossBattle& b, int seed) {
    g_StageId = b.stageId;
    SeedRandom(seed);
    InitBattle();
    SpawnEnemy(b.boss, g_BattleFrame, b.spawnX, b.spawnY);
  }

  // The pilot: every weapon key held, and the arrows steering the ship level with the boss and
  // a little to its left, within the left part of the field.
  static void PilotNextFrame(bool screenshot) {
    std::vector<Hold> holds = {{g_KeyBindings[0], 0, 1, 1},
                               {g_KeyBindings[1], 0, 1, 1},
                               {g_KeyBindings[2], 0, 1, 1}};
    if (screenshot) holds.push_back({KEY_F1, 0, 1, 1});
    if (EnemySlotInUse(0)) {
      int tx = g_EnemyX[0] - 200;
      if (tx < 40) tx = 40;
      if (tx > 360) tx = 360;
      int ty = g_EnemyY[0];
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
    loop_test::StrongLoadout();
    g_Force = kForce;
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

TEST_F(LateBossBattles, EachBossIsFoughtToItsDeathAndTheBattleReplaysExactly) {
  int seed = 16000;
  for (const BossBattle& b : kBattles) {
    SCOPED_TRACE(b.name);
    SetUp();
    ++seed;
    for (int& k : g_KillCounts) k = 0;
    unsigned seenPhases = 0;
    const Outcome out = Record(b, seed, [&] {
      if (!EnemySlotInUse(0) || g_EnemyType[0] != b.boss || g_EnemyHp[0] < 1) return false;
      const int phase = b.phase();
      if (phase >= 0 && phase < 32) seenPhases |= 1u << phase;
      return false;
    });
    EXPECT_LT(out.frames, kLimit) << "the battle ended";
    EXPECT_GT(g_ClearTimer, 0) << "ended by the clear";
    EXPECT_GE(g_PlayerHp, 0);
    EXPECT_EQ(g_KillCounts[b.counter], 1) << "the boss died once";
    EXPECT_EQ(seenPhases & b.phases, b.phases) << "phases seen " << seenPhases;
    for (int type : b.minions) EXPECT_TRUE(out.seen[type]) << "minion " << type << " appeared";
    std::printf("[ %s ] %d frames, score %d\n", b.name, out.frames, g_BattleScore);
    const int endFrame = g_BattleFrame;

    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run == 0 ? "first playback" : "second playback");
      for (int& k : g_KillCounts) k = 0;
      g_Exp = 0;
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
TEST_F(LateBossBattles, CapturesOfEveryBossThroughItsPhases) {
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
