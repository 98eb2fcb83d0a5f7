// Whole headless battles of the battle modes, each recorded with a pilot and played back
// exactly, twice: the tutorial to its drain and fall, the weapon trial to its quit key, every
// boss drill to its boss's death, and the boss rush through its bosses to its end, with the
// coins it refunds. With POKERONE_MODE_CAPTURE_DIR set, a run of the same battles over the
// default data saves pictures of each mode mid-battle and at its bosses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "battle/loop_fixture.h"
#include "common/screen_utils.h"
#include "enemies/boss_template.h"
#include "stages/stage_pilot.h"
#include "state/asset_tables.h"
#include "state/battle_kinds.h"

namespace {

using loop_test::Hold;

constexpr int kBossRush = BOSS_RUSH_STAGE_ID, kTutorial = TUTORIAL_STAGE_ID;
constexpr int kTrial = WEAPON_TRIAL_STAGE_ID, kFirstDrill = FIRST_DRILL_STAGE_ID;
// Strong, yet weak enough that each boss fight lasts a thousand frames or more.
constexpr int kForce = 60;

// Where the pictures go, or nullptr when none are asked for.
const char* CaptureDir() {
  const char* dir = std::getenv("POKERONE_MODE_CAPTURE_DIR");
  return dir != nullptr && dir[0] != '\0' ? dir : nullptr;
}

class ModeBattles : public loop_test::BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    if (CaptureDir() != nullptr) {
      static bool loaded = false;
      ASSERT_EQ(chdir(POKERONE_TEST_BUILD_DIR), 0);
      if (!loaded) LoadAssetTables();
      loaded = true;
    }
  }

  // The keys of the next frame: every weapon key, the arrows, and the screenshot key when
  // asked. With a pilot the ship dodges; without one (a ship armoured to take the hits) it
  // follows the boss, level with it and 200 pixels to its left within the left part of the
  // field, so that it also gets behind a boss that comes in from the left.
  static std::vector<Hold> PilotKeys(stage_pilot::Pilot* pilot, bool screenshot) {
    std::vector<Hold> holds = {{g_KeyBindings[0], 0, 1, 1},
                               {g_KeyBindings[1], 0, 1, 1},
                               {g_KeyBindings[2], 0, 1, 1}};
    if (screenshot) holds.push_back({KEY_F1, 0, 1, 1});
    if (pilot != nullptr) {
      pilot->Steer(&holds);
      return holds;
    }
    int tx = 120, ty = 240;
    const int boss = LivingBoss();
    if (boss >= 0) {
      tx = std::min(std::max(g_EnemyX[boss] - 200, 40), 360);
      ty = std::min(std::max(g_EnemyY[boss], 20), 460);
    }
    if (g_PlayerX < tx - 6) holds.push_back({KEY_RIGHT, 0, 1, 1});
    if (g_PlayerX > tx + 6) holds.push_back({KEY_LEFT, 0, 1, 1});
    if (g_PlayerY < ty - 6) holds.push_back({KEY_DOWN, 0, 1, 1});
    if (g_PlayerY > ty + 6) holds.push_back({KEY_UP, 0, 1, 1});
    return holds;
  }

  // The boss that fights: slot 0, else the twin in slot 1; -1 when none.
  static int LivingBoss() {
    for (int slot = 0; slot < 2; ++slot)
      if (g_BossMaxHp > 0 && EnemySlotInUse(slot) && g_EnemyHp[slot] >= 1) return slot;
    return -1;
  }

  // Moves a screenshot taken in the last frame into the capture folder under the mode's name.
  static void KeepScreenshot(const char* name) {
    if (g_ScreenshotPath[0] == '\0') return;
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s_%05d.bmp", CaptureDir(), name, g_BattleFrame);
    std::rename(g_ScreenshotPath, path);
    g_ScreenshotPath[0] = '\0';
  }

  struct Recording {
    int frames;
    int endFrame;
    uint64_t hash;
  };

  // Records a battle of the kind from the seed until it ends or the limit: before each frame
  // `keys` gives the frame's keys (and `wantPicture` whether to press the screenshot key, when
  // pictures are asked for); `after` runs after each frame.
  template <class Keys, class WantPicture, class After>
  static Recording Record(int stageId, int seed, int limit, const char* name, Keys keys,
                          WantPicture wantPicture, After after) {
    g_StageId = stageId;
    for (int& k : g_KillCounts) k = 0;
    g_Exp = 0;
    g_ReplayRecording = 1;
    g_ScreenshotPath[0] = '\0';
    SeedRandom(seed);
    InitBattle();
    int frames = 0;
    bool shot = false;
    while (frames < limit) {
      const bool picture = CaptureDir() != nullptr && !shot && wantPicture(g_BattleFrame + 1);
      loop_test::ScriptKeys(keys(picture));
      ++frames;
      const int ended = RunBattleFrame();
      shot = picture;
      if (CaptureDir() != nullptr) KeepScreenshot(name);
      after();
      if (ended == 1) break;
    }
    kit::ClearActiveInputScript();
    g_ReplayRecording = 0;
    return {frames, g_BattleFrame, loop_test::BattleStateHash()};
  }
};

// ---- Tutorial ----

// The keys of the tutorial's lessons: a square flown twice, firing, the skill; then nothing
// until the drain.
std::vector<Hold> TutorialKeys(int frame, bool picture) {
  constexpr int kSquare[4] = {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT};
  std::vector<Hold> holds;
  if (picture) holds.push_back({KEY_F1, 0, 1, 1});
  if (frame >= 900 && frame < 1500) holds.push_back({kSquare[(frame - 900) / 75 % 4], 0, 1, 1});
  if ((frame >= 3000 && frame < 3200) || (frame >= 5800 && frame < 6000))
    for (int k = 0; k < 3; ++k) holds.push_back({g_KeyBindings[k], 0, 1, 1});
  if (frame == 8050) holds.push_back({g_KeyBindings[3], 0, 1, 1});
  return holds;
}

TEST_F(ModeBattles, TheTutorialRunsToItsDrainAndFallsWithoutResultScreen) {
  constexpr int kSeed = 2001, kLimit = 20000;
  int destroyedAt = 0, hpBeforeDrain = -1;
  const Recording r = Record(
      kTutorial, kSeed, kLimit, "tutorial",
      [](bool picture) { return TutorialKeys(g_BattleFrame + 1, picture); },
      [](int f) { return f == 100 || f == 2100 || f == 5900 || f == 8100 || f == 12810; },
      [&] {
        if (g_BattleFrame == 12799) hpBeforeDrain = g_PlayerHp;
        if (destroyedAt == 0 && g_PlayerHp < 0) destroyedAt = g_BattleFrame;
        ASSERT_EQ(g_LiveEnemyCount, 0) << "frame " << g_BattleFrame;
      });
  EXPECT_LT(r.frames, kLimit);
  ASSERT_GE(hpBeforeDrain, 0);
  EXPECT_EQ(destroyedAt, 12800 + hpBeforeDrain / 10) << "destroyed by the drain alone";
  EXPECT_GT(r.endFrame, destroyedAt) << "after the fall";
  EXPECT_GE(g_PlayerY10, BATTLE_END_Y10);
  EXPECT_FALSE(BattleEndsWithResultScreen());
  loop_test::ExpectTwoExactPlaybacks(kSeed, kLimit, r.frames, r.endFrame, r.hash);
}

// ---- Weapon trial ----

TEST_F(ModeBattles, TheWeaponTrialTakesFireUntilKeyFourEndsIt) {
  constexpr int kSeed = 2101, kQuit = 900, kLimit = 2000;
  stage_pilot::Pilot pilot;
  auto keys = [&](bool picture) {
    std::vector<Hold> holds = PilotKeys(&pilot, picture);
    if (g_BattleFrame + 1 == kQuit) holds.push_back({g_KeyBindings[3], 0, 1, 1});
    return holds;
  };
  int mostHits = 0;
  const Recording r = Record(
      kTrial, kSeed, kLimit, "trial", keys, [](int f) { return f == 400; },
      [&] {
        if (EnemySlotInUse(0) && g_EnemyParamA[0] > mostHits) mostHits = g_EnemyParamA[0];
      });
  EXPECT_EQ(r.frames, kQuit);
  EXPECT_EQ(g_EnemyType[0], 178);
  EXPECT_TRUE(EnemySlotInUse(0)) << "the target never dies";
  EXPECT_GT(mostHits, 100) << "it counted the hits";
  EXPECT_GE(g_PlayerHp, 0);
  EXPECT_FALSE(BattleEndsWithResultScreen());
  // Key 4 is read from the keyboard, not the recording: each playback presses it again.
  loop_test::ExpectTwoExactPlaybacks(
      [&] {
        for (int& k : g_KillCounts) k = 0;
        g_Exp = 0;
        SeedRandom(kSeed);
        InitBattle();
        loop_test::ScriptKeys({{g_KeyBindings[3], 0, kQuit, kQuit}});
        return loop_test::RunUntilEnd(kLimit);
      },
      r.frames, r.endFrame, r.hash);
  g_ReplayPlayback = 0;
}

// ---- Boss drills ----

struct Drill {
  int number;
  std::vector<int> bosses;
};
void PrintTo(const Drill& d, std::ostream* os) { *os << "drill " << d.number; }

class BossDrills : public ModeBattles, public ::testing::WithParamInterface<Drill> {};

TEST_P(BossDrills, TheDrillsBossIsFoughtToItsDeathAndTheBattleReplaysExactly) {
  const Drill& d = GetParam();
  const int stageId = kFirstDrill + d.number - 1;
  constexpr int kLimit = 30000;
  const int seed = 2200 + d.number;
  char name[16];
  std::snprintf(name, sizeof name, "drill%02d", d.number);
  // The first ten drills with the loadout a player has before the boss's stage, steered by
  // the dodging pilot; the later ones with the strong loadout, following the boss.
  stage_pilot::Pilot pilot;
  stage_pilot::Pilot* steer = nullptr;
  if (d.number <= 10) {
    stage_pilot::ReachableLoadout(d.number - 1);
    ASSERT_EQ(stage_pilot::LoadoutErrorCount(), 0);
    steer = &pilot;
  } else {
    loop_test::StrongLoadout(kForce);
  }
  int tenth = 10;
  std::vector<bool> seen(2, false);
  const Recording r = Record(
      stageId, seed, kLimit, name, [&](bool picture) { return PilotKeys(steer, picture); },
      [&](int) {
        if (!EnemySlotInUse(0) || g_BossMaxHp <= 0) return false;
        const int now = g_EnemyHp[0] * 10 / g_BossMaxHp;
        const bool due = (now < tenth && now % 3 == 0) || g_EnemyDeathTimer[0] == 75;
        if (now < tenth) tenth = now;
        return due;
      },
      [&] {
        for (size_t i = 0; i < d.bosses.size(); ++i)
          if (EnemySlotInUse(int(i)) && g_EnemyType[i] == d.bosses[i]) seen[i] = true;
      });
  EXPECT_LT(r.frames, kLimit) << "the battle ended";
  for (size_t i = 0; i < d.bosses.size(); ++i) EXPECT_TRUE(seen[i]) << "boss " << d.bosses[i];
  EXPECT_GT(g_ClearTimer, 0) << "ended by the clear";
  EXPECT_GE(g_PlayerHp, 0);
  EXPECT_EQ(g_BossHpDetail, 1);
  EXPECT_FALSE(BattleEndsWithResultScreen()) << "no result screen after a drill";
  loop_test::ExpectTwoExactPlaybacks(seed, kLimit, r.frames, r.endFrame, r.hash);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDrill, BossDrills,
    ::testing::Values(Drill{1, {8}}, Drill{2, {9}}, Drill{3, {12}}, Drill{4, {187}},
                      Drill{5, {15}}, Drill{6, {19}}, Drill{7, {17}}, Drill{8, {21, 22}},
                      Drill{9, {23}}, Drill{10, {26}}, Drill{11, {175}}, Drill{12, {171}},
                      Drill{13, {173}}, Drill{14, {177}}, Drill{15, {179}}, Drill{16, {185}},
                      Drill{17, {183}}, Drill{18, {181}}, Drill{19, {13}}, Drill{20, {188}}),
    [](const ::testing::TestParamInfo<Drill>& info) {
      return "Drill" + std::to_string(info.param.number);
    });

// ---- Boss rush ----

class BossRushBattle : public ModeBattles {
protected:
  // Records a rush until it ends, self-destructing on the frame after the given number of
  // bosses have fallen; the types that entered are left in `entered`, in order.
  Recording RecordRush(int seed, int limit, int bosses, std::vector<int>* entered) {
    loop_test::StrongLoadout(kForce);
    int destructAt = 0;
    bool bossIn = false;
    return Record(
        kBossRush, seed, limit, "rush",
        [&](bool picture) {
          std::vector<Hold> holds = PilotKeys(nullptr, picture);
          if (destructAt != 0 && g_BattleFrame + 1 >= destructAt) holds.push_back({KEY_F5, 0, 1, 1});
          return holds;
        },
        [&](int f) { return LivingBoss() >= 0 ? f % 600 == 0 : f % 300 == 200; },
        [&] {
          if (LivingBoss() >= 0 && !bossIn) entered->push_back(g_EnemyType[0]);
          bossIn = LivingBoss() >= 0;
          if (destructAt == 0 && g_BossRushDefeated >= bosses) destructAt = g_BattleFrame + 1;
        });
  }
};

TEST_F(BossRushBattle, ARushCutShortRefundsTheBossesNotBeaten) {
  constexpr int kSeed = 2301, kLimit = 20000, kBosses = 3;
  std::vector<int> entered;
  const Recording r = RecordRush(kSeed, kLimit, kBosses, &entered);
  EXPECT_LT(r.frames, kLimit);
  EXPECT_EQ(g_BossRushDefeated, kBosses);
  EXPECT_EQ(int(entered.size()), kBosses);
  EXPECT_LT(g_PlayerHp, 0) << "self-destructed";
  EXPECT_FALSE(BattleEndsWithResultScreen());
  g_Coins = 100;
  ApplyEndOfBattleRules();
  EXPECT_EQ(g_Coins, 100 + 20 - kBosses);
  loop_test::ExpectTwoExactPlaybacks(kSeed, kLimit, r.frames, r.endFrame, r.hash);
}

TEST_F(BossRushBattle, TheWholeRushEndsByTheFinalBossesClear) {
  constexpr int kSeed = 2302, kLimit = 150000;
  std::vector<int> entered;
  const Recording r = RecordRush(kSeed, kLimit, 99, &entered);
  EXPECT_LT(r.frames, kLimit);
  EXPECT_EQ(g_BossRushDefeated, 20);
  ASSERT_EQ(entered.size(), 20u);
  EXPECT_EQ(entered[9], 26);
  EXPECT_EQ(entered[19], 188);
  EXPECT_GT(g_ClearTimer, 0);
  EXPECT_GE(g_PlayerHp, 0);
  EXPECT_TRUE(BattleEndsWithResultScreen());
  g_Coins = 100;
  ApplyEndOfBattleRules();
  EXPECT_EQ(g_Coins, 100);
  loop_test::ExpectTwoExactPlaybacks(kSeed, kLimit, r.frames, r.endFrame, r.hash);
}

} // namespace
