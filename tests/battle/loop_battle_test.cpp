// Whole battles through the loop, headless: how a battle ends (self-destruct, clear, end
// request), the end-of-battle rules, the boss-rush order, presentation under draw skip and fast
// playback, and a recorded battle played back from its words and seed.
#include <algorithm>

#include "battle/battle_display.h"
#include "battle/ship.h"
#include "common/screen_utils.h"
#include "enemies/boss_template.h"
#include "enemies/enemy_family.h"
#include "enemies/pools_fixture.h"
#include "loop_fixture.h"
#include "state/stage_records.h"
#include "story/scene_player.h"
#include "support/solid_stand_ins.h"

namespace {

using loop_test::BattleTest;
using loop_test::Hold;
using loop_test::RunUntilEnd;
using loop_test::ScriptKeys;

class BattleLoop : public BattleTest {};

TEST_F(BattleLoop, TutorialSelfDestructOnFrameOneEndsAfterFrame239WithScoreZero) {
  constexpr int kSeed = 777;
  // The reference: the same seed advanced by 18 shuffle draws and 59 x 3 explosion draws.
  SeedRandom(kSeed);
  for (int i = 0; i < 195; ++i) RandomUpTo(1);
  const uint32_t after195 = loop_test::NextRawDraw();

  g_StageId = 20;
  const int killsBefore = g_LifetimeKills;
  SeedRandom(kSeed);
  ScriptKeys({{KEY_F5, 0, 1, 1}});
  RunBattle();

  EXPECT_EQ(g_BattleFrame, 239);
  EXPECT_EQ(g_BattleScore, 0);
  EXPECT_GT(g_DeathTimer, 0);
  EXPECT_GE(g_PlayerY10, BATTLE_END_Y10);
  EXPECT_FALSE(BattleEndsWithResultScreen());
  EXPECT_EQ(g_LifetimeKills, killsBefore);
  EXPECT_EQ(loop_test::NextRawDraw(), after195);
}

// Key 2 held through a battle's end (a drill's, started by key 1 in its menu) does not act as
// a new press in the menu frame that goes on after the battle: it would leave the menu.
TEST_F(BattleLoop, AGameKeyHeldThroughTheEndIsNoPressInTheMenuAfterIt) {
  for (int& latch : g_MenuButtonLatch) latch = 0;
  ScriptKeys({{KEY_1, 0, 1, 1}});
  ReadMenuInput();
  ASSERT_EQ(g_Buttons[0], 1) << "key 1 starts the battle";
  g_StageId = 20;
  ScriptKeys({{KEY_F5, 0, 1, 1}, {KEY_2, 0, 100, 100000}});
  RunBattle();
  PaceFrame(); // the menu frame that started the battle ends
  PresentBackBuffer();
  ReadMenuInput();
  EXPECT_EQ(g_Buttons[1], 0) << "key 2, held since the battle, is no press";
  PaceFrame();
  PresentBackBuffer();
  ScriptKeys({});
  ReadMenuInput();
  EXPECT_EQ(g_Buttons[1], 0);
  PaceFrame();
  PresentBackBuffer();
  ScriptKeys({{KEY_2, 0, 1, 1}});
  ReadMenuInput();
  EXPECT_EQ(g_Buttons[1], 1) << "pressed anew after its release";
}

TEST_F(BattleLoop, PadButtonNineDestroysTheShipToo) {
  g_StageId = 21;
  InitBattle();
  ScriptKeys({{0, SELF_DESTRUCT_PAD_BIT, 3, 3}});
  EXPECT_EQ(RunUntilEnd(3), 4);  // not ended within three frames
  EXPECT_EQ(g_PlayerHp, -1);
  EXPECT_EQ(g_DeathTimer, 0);    // the fall starts on the next frame
  EXPECT_EQ(RunUntilEnd(1000), 238);
}

TEST_F(BattleLoop, AClearEnds298FramesAfterTheBossDeathFrame) {
  InitBattle();
  ASSERT_EQ(RunUntilEnd(9), 10);
  // The boss dies during frame 10: its death sets the clear timer, which the same frame
  // advances.
  g_ClearTimer = 1;
  EXPECT_EQ(RunUntilEnd(1000), 299);
  EXPECT_EQ(g_BattleFrame, 10 + 298);
  EXPECT_EQ(g_PlayerY10, 90000);
  EXPECT_EQ(g_DeathTimer, 0);
  EXPECT_EQ(FinalBattleScore(g_BattleScore, g_PlayerHp), 1); // a clear with no score scores 1
  EXPECT_TRUE(BattleEndsWithResultScreen());
}

TEST_F(BattleLoop, SelfDestructDuringTheFlyOutEndsByTheFallWithoutResultScreen) {
  InitBattle();
  g_ClearTimer = 1;
  g_BattleScore = 5000;
  ScriptKeys({{KEY_F5, 0, 200, 200}});
  const int frames = RunUntilEnd(1000);
  EXPECT_GT(frames, 299);  // the fly-out froze and the fall took over
  EXPECT_GT(g_DeathTimer, 0);
  EXPECT_LT(g_ClearTimer, 500);
  FinishBattle();
  EXPECT_EQ(g_BattleScore, 0);
  EXPECT_FALSE(BattleEndsWithResultScreen());
}

TEST_F(BattleLoop, AFrameRunsWholeBeforeTheEndTest) {
  // A falling ship already past the end: the frame still runs its passes (the fall moves it
  // on) before the end test.
  InitBattle();
  g_PlayerHp = -1;
  g_DeathTimer = 2;
  g_FallSpeed = 10;
  g_PlayerY10 = BATTLE_END_Y10;
  EXPECT_EQ(RunBattleFrame(), 1);
  EXPECT_EQ(g_BattleFrame, 1);
  EXPECT_EQ(g_PlayerY10, BATTLE_END_Y10 + 10);
  InitBattle();
  EndBattle();
  EXPECT_EQ(RunBattleFrame(), 1);
  EXPECT_EQ(g_BattleFrame, 1);
}

TEST_F(BattleLoop, EndOfBattleRules) {
  struct Case {
    const char* what;
    int stageId, hp, deathTimer, score, defeated, conversion;
    int wantScore, wantResult, wantCoins, wantCapital, wantExp;
  };
  // Coins start at 100, capital at 1000, EXP at 2000, kills 7 in the battle.
  const Case cases[] = {
      {"clear of stage 1 with no score", 0, 50, 0, 0, 0, 2, 1, 1, 100, 1000, 2000},
      {"clear keeps a positive score", 5, 50, 0, 1234, 0, 2, 1234, 1, 100, 1000, 2000},
      {"destroyed ship scores 0", 5, -1, 240, 1234, 0, 2, 0, 0, 100, 1000, 2000},
      {"all EXP converted below id 20", 3, 50, 0, 10, 0, 1, 10, 1, 100, 7000, 0},
      {"no conversion for the tutorial", 20, 50, 0, 10, 0, 1, 10, 0, 100, 1000, 2000},
      {"boss rush refunds 20 with none beaten", 19, -1, 240, 10, 0, 2, 0, 0, 120, 1000, 2000},
      {"boss rush refunds 0 with all beaten", 19, 50, 0, 10, 20, 2, 10, 1, 100, 1000, 2000},
      {"drill has no result screen", 30, 50, 0, 10, 0, 2, 10, 0, 100, 1000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_StageId = c.stageId;
    g_PlayerHp = c.hp;
    g_DeathTimer = c.deathTimer;
    g_BattleScore = c.score;
    g_BossRushDefeated = c.defeated;
    g_SettingExpConversion = c.conversion;
    g_Coins = 100, g_Capital = 1000, g_Exp = 2000, g_LifetimeKills = 50, g_BattleKills = 7;
    EXPECT_EQ(BattleEndsWithResultScreen(), c.wantResult == 1);
    EXPECT_EQ(FinalBattleScore(g_BattleScore, g_PlayerHp), c.wantScore);
    ApplyEndOfBattleRules(); // the result screen has its own tests
    EXPECT_EQ(g_BattleScore, c.score);
    EXPECT_EQ(g_Coins, c.wantCoins);
    EXPECT_EQ(g_Capital, c.wantCapital);
    EXPECT_EQ(g_Exp, c.wantExp);
    EXPECT_EQ(g_LifetimeKills, 57);
  }
}

// A cleared stage goes through the result screen (left here with game key 1 held), which
// writes the stage's records; a destroyed ship never sees it.
TEST_F(BattleLoop, AClearedStageGoesThroughTheResultScreen) {
  struct Case {
    const char* what;
    int hp, deathTimer, wantBest;
  } cases[] = {{"cleared", 50, 0, 4321}, {"destroyed", -1, 240, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetNewGameValues();
    g_StageId = 2;
    g_PlayerHp = c.hp;
    g_DeathTimer = c.deathTimer;
    g_BattleScore = 4321;
    ScriptKeys({{KEY_1, 0, 1, 5}});
    FinishBattle();
    kit::ClearActiveInputScript();
    EXPECT_EQ(g_StageBestScore[2], c.wantBest);
  }
}

// Converting a huge EXP never wraps the capital into a negative (unsaveable) value.
TEST_F(BattleLoop, ExpConversionStopsAtTheLargestCapital) {
  g_StageId = 0;
  g_SettingExpConversion = 1;
  g_Capital = 1000;
  g_Exp = 1000000000;
  ApplyEndOfBattleRules();
  EXPECT_EQ(g_Capital, 2147483647);
  EXPECT_EQ(g_Exp, 0);
}

// Capital and EXP near the top of the int range (the EXP conversion already stops the capital
// there) stay at the top when a battle pays more: a wrap would turn them negative, and the save
// file refuses negative values.
TEST_F(BattleLoop, RewardsStopAtTheTopOfTheIntRange) {
  constexpr int kTop = 2147483647;
  InitBattle();
  g_Capital = kTop - 100;
  g_Exp = kTop - 3;
  const BossRow boss{{106, 1, 1, 10, 10, 0, 0, 100, 50, 0, 1}, 480, 240, BOSS_NO_EPISODE, 5000};
  g_NewSlot = 0;
  FillEnemySlot(SpawnValuesOf(boss.row, 480, 240));
  g_CurrentSlot = 0;
  FinishBossDeath(boss, 1);
  EXPECT_EQ(g_Capital, kTop) << "the boss's capital";

  PlaceEnemy(1, 1, 300, 200, 10, 10);
  g_CurrentSlot = 1;
  KillRegularEnemy(1, 0, 10, 20, 0);
  EXPECT_EQ(g_Exp, kTop) << "a kill's EXP";
  g_Exp = kTop - 3;
  PlaceEnemy(2, 2, 300, 200, 10, 10);
  g_CurrentSlot = 2;
  KillCrystalDropper(1, 100, 20, 0, true);
  EXPECT_EQ(g_Exp, kTop) << "a crystal dropper's EXP";

  // The EXP item and the tomato, collected on the ship.
  for (int item : {ITEM_EXP, ITEM_TOMATO}) {
    ClearBattleField();
    g_Exp = kTop - 3;
    SpawnEnemy(item, g_BattleFrame, g_PlayerX, g_PlayerY);
    UpdateEnemies();
    EXPECT_EQ(g_Exp, kTop) << "item " << item;
  }
}

TEST_F(BattleLoop, MenuMusicDrawIsMadeOnlyForTheStagesWithMusicOn) {
  for (int stageId : {0, 19, 20, 25}) {
    for (int bgmOff : {0, 1}) {
      g_StageId = stageId;
      g_SettingBgmOff = bgmOff;
      SeedRandom(5);
      ApplyEndOfBattleRules();
      const uint32_t after = loop_test::NextRawDraw();
      SeedRandom(5);
      if (bgmOff == 0 && stageId < 20) RandomUpTo(99);
      EXPECT_EQ(after, loop_test::NextRawDraw()) << "stage id " << stageId << " bgm off " << bgmOff;
    }
  }
}

TEST_F(BattleLoop, OpeningSceneOnlyOnTheFirstSortieOfAStoryStageOutsidePlayback) {
  struct Case {
    const char* what;
    int stageId, progress, playback, wantScene, wantProgress;
  } cases[] = {
      {"first sortie of stage 1", 0, 0, 0, 1, 1},
      {"first sortie of stage 10", 9, 0, 0, 28, 1},
      {"seen before", 4, 1, 0, 0, 1},
      {"after the boss scene", 4, 3, 0, 0, 3},
      {"never in a playback", 2, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_StageId = c.stageId;
    g_StoryProgress[c.stageId] = c.progress;
    g_ReplayPlayback = c.playback;
    g_SceneId = 55;
    ChooseOpeningScene();
    EXPECT_EQ(g_SceneId, c.wantScene);
    EXPECT_EQ(g_StoryProgress[c.stageId], c.wantProgress);
  }
  for (int stageId : {10, 19, 20, 41}) {
    g_StageId = stageId;
    g_ReplayPlayback = 0;
    ChooseOpeningScene();
    EXPECT_EQ(g_SceneId, 0) << stageId;
  }
}

TEST_F(BattleLoop, BossRushOrderIsAPermutationForEveryBattleKindAndTakes18Draws) {
  for (int stageId = 0; stageId <= 41; ++stageId) {
    for (int seed : {1, 2, 99, 123456, 99999999}) {
      SeedRandom(seed);
      for (int i = 0; i < 18; ++i) RandomUpTo(1);
      const uint32_t after18 = loop_test::NextRawDraw();
      g_StageId = stageId;
      SeedRandom(seed);
      InitBattle();
      EXPECT_EQ(loop_test::NextRawDraw(), after18);
      int sorted[BOSS_RUSH_ORDER_COUNT];
      std::copy(g_BossRushOrder, g_BossRushOrder + BOSS_RUSH_ORDER_COUNT, sorted);
      std::sort(sorted, sorted + BOSS_RUSH_ORDER_COUNT);
      for (int i = 0; i < BOSS_RUSH_ORDER_COUNT; ++i)
        ASSERT_EQ(sorted[i], i) << "stage id " << stageId << " seed " << seed;
    }
  }
}

TEST_F(BattleLoop, BossRushCandidateMovesCyclicallyToTheFirstFreeValue) {
  // Each entry is the first value not yet taken at or after its draw, counted cyclically.
  SeedRandom(4242);
  int draws[BOSS_RUSH_ORDER_COUNT];
  for (int& d : draws) d = RandomUpTo(17);
  SeedRandom(4242);
  ShuffleBossRushOrder();
  bool taken[BOSS_RUSH_ORDER_COUNT] = {};
  for (int i = 0; i < BOSS_RUSH_ORDER_COUNT; ++i) {
    int v = draws[i];
    while (taken[v]) v = (v + 1) % BOSS_RUSH_ORDER_COUNT;
    EXPECT_EQ(g_BossRushOrder[i], v) << "entry " << i;
    taken[v] = true;
  }
}

TEST_F(BattleLoop, InitBattleSetsTheStartingValues) {
  g_Exp = 5001;
  g_CustomPoints = 340;
  g_StageId = 5;
  g_SlotMagazineLevel[0] = 2, g_SlotMagazineLevel[1] = 1, g_SlotMagazineLevel[2] = 0;
  g_Engine = 20;
  g_Armor = 290;
  // Leftovers of an earlier battle.
  g_ShotPower[199] = 5, g_BulletPower[3] = 2, g_EnemyContactDamage[0] = 9, g_PopupTimer[4] = 7;
  g_BattleScore = 99, g_ClearTimer = 300, g_DeathTimer = 12, g_ReplaySpeed = 40;
  g_MeteorSlots[2] = 150;  // a meteor volley's slots, which a short volley would not overwrite
  InitBattle();
  EXPECT_EQ(g_ScoreCutPercent, 11);  // ceil(5001 / 500)
  EXPECT_EQ(g_MedalEligible, 0);
  EXPECT_EQ(g_CpMargin, 2);
  EXPECT_EQ(g_PlayerHp, 290);
  EXPECT_EQ(g_PlayerX10, 1200);
  EXPECT_EQ(g_PlayerY10, 2400);
  EXPECT_EQ(g_Barrier, 59);
  EXPECT_EQ(g_SlotEnergyMax[0], 12000);
  EXPECT_EQ(g_SlotEnergyMax[1], 11000);
  EXPECT_FLOAT_EQ(g_SlotEnergy[0], 25000);
  EXPECT_FLOAT_EQ(g_SlotEnergy[1], 1000 * (20 - 5 - 2) + 3000);
  EXPECT_FLOAT_EQ(g_SlotEnergy[2], 1000 * (20 - 12 - 2 - 1) + 1000);
  EXPECT_EQ(g_BgScrollY, 480);
  EXPECT_EQ(g_BgScrollX2, 1280);
  EXPECT_EQ(g_ShotPower[199], 0);
  EXPECT_EQ(g_BulletPower[3], 0);
  EXPECT_EQ(g_EnemyContactDamage[0], 0);
  EXPECT_EQ(g_PopupTimer[4], 0);
  EXPECT_EQ(g_MeteorSlots[2], 0);
  EXPECT_EQ(g_BattleScore, 0);
  EXPECT_EQ(g_ClearTimer, 0);
  EXPECT_EQ(g_DeathTimer, 0);
  EXPECT_EQ(g_ReplaySpeed, 4);
  EXPECT_EQ(g_BossRushTomatoes, 3);
  EXPECT_EQ(g_BossRushTimer, 149);

  // Low engines raise every start to its floor; 99 percent at most is cut.
  g_Engine = 0;
  g_Exp = 1000000;
  InitBattle();
  EXPECT_FLOAT_EQ(g_SlotEnergy[0], 5000);
  EXPECT_FLOAT_EQ(g_SlotEnergy[1], 3000);
  EXPECT_FLOAT_EQ(g_SlotEnergy[2], 1000);
  EXPECT_EQ(g_ScoreCutPercent, 99);
  g_Exp = 500;
  InitBattle();
  EXPECT_EQ(g_ScoreCutPercent, 1);
  EXPECT_EQ(g_MedalEligible, 1);
}

TEST_F(BattleLoop, DrawSkipPresentsOnlyEvenFramesOutsideASkill) {
  g_SettingDrawSkip = 1;
  InitBattle();
  for (int frame = 1; frame <= 20; ++frame) {
    const long long before = kit::PresentedFrames();
    ASSERT_EQ(RunBattleFrame(), 0);
    ASSERT_EQ(g_SkillTimer, 0);
    EXPECT_EQ(kit::PresentedFrames() - before, frame % 2 == 0 ? 1 : 0) << "frame " << frame;
  }
  struct Case {
    int frame, drawSkip, skillTimer;
    bool presented;
  } cases[] = {{1, 0, 0, true}, {1, 1, 0, false}, {2, 1, 0, true}, {3, 1, 5, true}};
  for (const Case& c : cases)
    EXPECT_EQ(BattleFramePresented(c.frame, c.drawSkip, c.skillTimer), c.presented);
}

TEST_F(BattleLoop, PlaybackCode40PresentsEveryTenthFrame) {
  g_ReplayPlayback = 1;
  InitBattle();
  g_ReplaySpeed = 40;
  std::vector<int> presented;
  for (int frame = 1; frame <= 60; ++frame) {
    const long long before = kit::PresentedFrames();
    ASSERT_EQ(RunBattleFrame(), 0);
    if (kit::PresentedFrames() != before) presented.push_back(g_BattleFrame);
  }
  EXPECT_EQ(presented, (std::vector<int>{10, 20, 30, 40, 50, 60}));
  struct Case {
    int frame, speed;
    bool skipped;
  } cases[] = {{7, 4, false}, {7, 8, true}, {8, 8, false}, {9, 12, false}, {10, 12, true},
               {12, 16, false}, {13, 16, true}, {5, 2, false}, {5, -7, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PlaybackFrameSkipped(c.frame, c.speed), c.skipped)
        << "frame " << c.frame << " speed " << c.speed;
}

TEST_F(BattleLoop, SlowPlaybackFallsBackToNormalOnceTheShipIsDestroyed) {
  g_ReplayPlayback = 1;
  InitBattle();
  g_ReplaySpeed = 6;
  ASSERT_EQ(RunBattleFrame(), 0);
  EXPECT_EQ(g_ReplaySpeed, 6);
  g_ReplayInput[1] = int(REPLAY_SELF_DESTRUCT_BIT);  // the word of frame 2
  ASSERT_EQ(RunBattleFrame(), 0);
  EXPECT_EQ(g_PlayerHp, -1);
  EXPECT_EQ(g_ReplaySpeed, 4);
}

TEST_F(BattleLoop, ASkillLetsAPiercingShotHitTheSameEnemyTwiceInOneFrame) {
  // One standing enemy (type 106 has no routine) under one piercing shot of slot 1's weapon
  // (type 1 moves 20 pixels right per update, staying on the wide enemy): a slot's type, so
  // that its hit bit stops a second hit until the mask is cleared between the two passes.
  auto hpLostInOneFrame = [](int skillTimer) {
    InitBattle();
    EnemySpawnValues v{};
    v.type = 106;
    v.contactDamage = 5;
    v.hp = 100000;
    v.x = 500;
    v.y = 100;
    v.hitWidth = 200;
    v.hitHeight = 40;
    g_NewSlot = 0;
    FillEnemySlot(v);
    EXPECT_EQ(g_SlotWeaponType[0], 1);
    g_ShotPower[0] = 30;
    g_ShotType[0] = g_SlotWeaponType[0];
    g_ShotParamC[0] = 4800;
    g_ShotSpeedStat[0] = 0;
    g_ShotX[0] = 480;
    g_ShotY[0] = 100;
    g_ShotHitWidth[0] = 10;
    g_ShotHitHeight[0] = 10;
    g_ShotAttr[0] = SHOT_ATTR_PIERCE;
    g_ShotCarry[0] = 0;
    g_StarStoneId = STONE_SCORPIO;
    g_SkillTimer = skillTimer;
    EXPECT_EQ(RunBattleFrame(), 0);
    return 100000 - g_EnemyHp[0];
  };
  const int once = hpLostInOneFrame(0);
  ASSERT_GT(once, 0);
  EXPECT_EQ(hpLostInOneFrame(100), 2 * once);
}

TEST_F(BattleLoop, EscEndsTheProgramWithCodeOne) {
  // The child runs the test afresh: the kit's worker threads do not survive a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  InitBattle();
  // The test follows the present, so it reads the keys of the next presented frame.
  ScriptKeys({{KEY_ESCAPE, 0, 2, 2}});
  EXPECT_EXIT(RunBattleFrame(), ::testing::ExitedWithCode(1), "");
}

// ---- Pause ----

// Activates a script given line by line; Frame(base, n) starts a line for the nth frame
// presented after `base`.
void ScriptLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  kit::InputScript script;
  std::string error;
  ASSERT_TRUE(kit::ParseInputScript(text, &script, &error)) << error;
  kit::SetActiveInputScript(script);
}

std::string Frame(long long base, int n) { return "frame " + std::to_string(base + n) + " "; }

TEST_F(BattleLoop, PauseWaitsForANewPressAndTheHeldKeyActsOnce) {
  InitBattle();
  const long long base = kit::PresentedFrames();
  const std::string enter = "key " + std::to_string(KEY_RETURN);
  const std::string pad10 = "pad " + std::to_string(PAUSE_PAD_BIT);
  const std::string esc = "key " + std::to_string(KEY_ESCAPE);
  // While paused the script stays on the frame after the pause's present; "pumps" counts the
  // pause loop's message pumps on that frame.
  ScriptLines({
      Frame(base, 2) + enter,                   // frame 2 pauses
      Frame(base, 3) + "pumps 0-1 " + enter,    // still held: no resume
      Frame(base, 3) + "pumps 4 " + enter,      // released at pumps 2-3, pressed anew: resume
      Frame(base, 4) + enter,                   // held on into frame 3: no second pause
      Frame(base, 6) + pad10,                   // frame 5 pauses by the pad
      Frame(base, 7) + "pumps 0-5 " + pad10,    // the held pad keeps the latch...
      Frame(base, 7) + "pumps 2-3 " + enter,    // ...so Enter pressed meanwhile does not resume
      Frame(base, 7) + "pumps 8 " + pad10,      // released at pumps 6-7, pressed anew: resume
      // A pause that never ends meets Esc and exits instead of hanging.
      "frames " + std::to_string(base + 1) + "-" + std::to_string(base + 20) + " pumps 40-99 " +
          esc,
  });
  struct Step {
    int presents;  // presents this frame made: 2 when it paused (the pause's and its own)
    int latch;     // g_PauseLatch after the frame
    long long minWaitTicks; // 60 Hz ticks the frame waited at least
  } steps[] = {{1, 0, 0}, {2, 1, 8}, {1, 1, 0}, {1, 0, 0}, {2, 1, 16}, {1, 0, 0}};
  for (int i = 0; i < int(sizeof steps / sizeof steps[0]); ++i) {
    SCOPED_TRACE("battle frame " + std::to_string(i + 1));
    const long long presentsBefore = kit::PresentedFrames();
    const long long clockBefore = kit::ClockMicros();
    ASSERT_EQ(RunBattleFrame(), 0);
    EXPECT_EQ(g_BattleFrame, i + 1);  // nothing of the battle runs while paused
    EXPECT_EQ(kit::PresentedFrames() - presentsBefore, steps[i].presents);
    EXPECT_EQ(g_PauseLatch, steps[i].latch);
    EXPECT_GE(kit::ClockMicros() - clockBefore,
              steps[i].minWaitTicks * kit::kMicrosPerSecond / kit::kTicksPerSecond);
  }
}

// The pause label is red on a black edge over a bright field, not blended the way the frame's
// last draw (the additive hit-box overlay) left the blend mode.
TEST_F(BattleLoop, ThePauseLabelIsOpaqueRedOnABlackEdgeOverABrightField) {
  const int savedBackground = g_BackgroundImages[0];
  g_BackgroundImages[0] = stand_in::LoadSolidImage(BACKGROUND_TILE_WIDTH, BACKGROUND_TILE_HEIGHT,
                                                   {170, 210, 250});
  ASSERT_GE(g_BackgroundImages[0], 0);
  g_StageId = 0;
  InitBattle();
  const long long base = kit::PresentedFrames();
  const std::string enter = "key " + std::to_string(KEY_RETURN);
  ScriptLines({Frame(base, 1) + enter, Frame(base, 2) + "pumps 4 " + enter});
  ASSERT_EQ(RunBattleFrame(), 0);
  int red = 0, edge = 0;
  for (int y = 195; y < 235; ++y)
    for (int x = 250; x < 400; ++x) {
      const uint32_t c = kit::g_BackBuffer[y * 640 + x];
      red += c == 0xFF0000u;
      edge += c == 0u;
    }
  EXPECT_GT(red, 100) << "the letters in pure red";
  EXPECT_GT(edge, 100) << "around them a black edge";
  g_BackgroundImages[0] = savedBackground;
}

TEST_F(BattleLoop, EscDuringThePauseEndsTheProgramWithCodeOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  InitBattle();
  const long long base = kit::PresentedFrames();
  ScriptLines({Frame(base, 1) + "key " + std::to_string(KEY_RETURN),
               Frame(base, 2) + "pumps 3 key " + std::to_string(KEY_ESCAPE)});
  EXPECT_EXIT(RunBattleFrame(), ::testing::ExitedWithCode(1), "");
}

// ---- Record and play back ----

// Two enemies that never move (type 106 has no routine) and a standing bullet on the ship's
// line, so the recording takes damage and breaks the barrier; a skill gauge close to full.
void PlaceObstacles() {
  EnemySpawnValues v{};
  v.type = 106;
  v.contactDamage = 15;
  v.hp = 100;
  v.hitWidth = 30;
  v.hitHeight = 30;
  for (int i = 0; i < 2; ++i) {
    g_NewSlot = i;
    v.x = 320 + 140 * i;
    v.y = 240;
    FillEnemySlot(v);
  }
  g_BulletPower[0] = 7;
  g_BulletType[0] = 60;  // no routine: it stands still
  g_BulletX[0] = 220;
  g_BulletY[0] = 240;
  g_BulletHitWidth[0] = 16;
  g_BulletHitHeight[0] = 16;
  g_BulletCode[0] = 1;
  g_SkillGauge = 29000;
}

// Back and forth along the obstacles' line with the weapons, weaving up and down, the skill
// key once the gauge is full, the pad for a while, then F5.
std::vector<Hold> ScriptedSortie() {
  std::vector<Hold> holds;
  for (int i = 0; i < 20; ++i) {
    const int start = 1 + 120 * i;
    holds.push_back({i % 2 == 0 ? KEY_RIGHT : KEY_LEFT, 0, start, start + 80});
    holds.push_back({i % 3 == 0 ? KEY_UP : KEY_DOWN, 0, start + 70, start + 78});
    holds.push_back({g_KeyBindings[i % 3], 0, start + 5, start + 100});
  }
  holds.push_back({g_KeyBindings[3], 0, 300, 320});
  holds.push_back({0, 8 | 4, 1500, 1560});  // pad up and right
  holds.push_back({KEY_F5, 0, 2500, 2500});
  return holds;
}

// The recording just ended: each of two playbacks from the seed and the start EXP, with
// `prepare` run after InitBattle as in the recording, must end as it did.
template <class Prepare>
void ExpectPlaybacksOfTheRecording(int seed, int startExp, int limit, Prepare prepare,
                                   int recordedFrames) {
  const uint64_t recorded = loop_test::BattleStateHash();
  const int endFrame = g_BattleFrame;
  loop_test::ExpectTwoExactPlaybacks(
      [=] {
        g_Exp = startExp;
        SeedRandom(seed);
        InitBattle();
        prepare();
        return RunUntilEnd(limit);
      },
      recordedFrames, endFrame, recorded);
}

TEST_F(BattleLoop, PlaybackFromWordsAndSeedReproducesTheRecordedBattleTwice) {
  constexpr int kSeed = 31415926;
  g_StageId = 3;
  g_ReplayRecording = 1;
  const int startExp = g_Exp; // the stage's kills add to it; a playback starts from it again
  // Stale marks of an older recording must not reach this one's words.
  for (int i = 2400; i < 3000; ++i) g_ReplayInput[i] = int(REPLAY_SELF_DESTRUCT_BIT);
  SeedRandom(kSeed);
  InitBattle();
  PlaceObstacles();
  ScriptKeys(ScriptedSortie());
  int recordedFrames = 0;
  bool hit = false, skill = false;
  while (recordedFrames < 5000) {
    const int hpBefore = g_PlayerHp;
    ++recordedFrames;
    if (RunBattleFrame() == 1) break;
    hit = hit || (g_PlayerHp < hpBefore && g_PlayerHp >= 0);
    skill = skill || g_SkillTimer > 0;
  }
  kit::ClearActiveInputScript();
  // The recording met the obstacles and used the skill, so the playback has work to repeat.
  EXPECT_TRUE(hit);
  EXPECT_TRUE(skill);
  ASSERT_LE(recordedFrames, 5000);
  EXPECT_GE(recordedFrames, 2500 + 230);  // ended by the fall after F5
  EXPECT_NE(g_ReplayInput[2499] & int(REPLAY_SELF_DESTRUCT_BIT), 0);
  ExpectPlaybacksOfTheRecording(kSeed, startExp, 5000, PlaceObstacles, recordedFrames);
}

// A battle recorded right after another and played back right after itself: the directions the
// earlier battle (or the recording) held on its last frame must not reach the first frame's
// quick dash. The recording starts after a battle that ended with left held, the playbacks
// after the recording, which ended with up and right held: the pattern of the double tap that
// the recording makes on frames 2 and 3.
TEST_F(BattleLoop, ABattleAfterAnotherPlaysBackAsRecorded) {
  constexpr int kSeed = 27182818, kFrames = 40;
  g_AbilityLevel[ABILITY_QUICK_DASH] = 3;
  g_StageId = 3;
  // The earlier battle, left with the left key held.
  SeedRandom(kSeed + 1);
  InitBattle();
  ScriptKeys({{KEY_LEFT, 0, 1, 5}});
  EXPECT_EQ(RunUntilEnd(5), 6);
  kit::ClearActiveInputScript();
  ASSERT_EQ(g_DirLeft, 1);

  // The recording: nothing held on frame 1, then up and right to the end.
  const int startExp = g_Exp;
  g_ReplayRecording = 1;
  SeedRandom(kSeed);
  InitBattle();
  ScriptKeys({{KEY_UP, 0, 2, kFrames}, {KEY_RIGHT, 0, 2, kFrames}});
  EXPECT_EQ(RunUntilEnd(kFrames), kFrames + 1);
  kit::ClearActiveInputScript();
  ASSERT_EQ(g_DirUp + g_DirRight, 2);
  ExpectPlaybacksOfTheRecording(kSeed, startExp, kFrames, [] {}, kFrames + 1);
}

} // namespace
