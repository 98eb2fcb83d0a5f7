// The common frame of the stage scripts: base stock, the seven reinforcement waves and their
// popups, drops by kills, the boss entry with its alarm, track and pre-boss scene, the stage
// music and the still background, and the medley's guards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "enemies/pools_fixture.h"
#include "platform/kit_audio.h"
#include "stages/stage_audio.h"
#include "stages/stage_framework.h"
#include "stages/timeline_fixture.h"
#include "state/asset_ids.h"
#include "state/player_state.h"
#include "state/popup_slots.h"
#include "story/story_fixture.h"
#include "story/story_progress.h"

namespace {

using stage_audio::LoadTestAudio;
using stage_audio::PlayingTrack;
using stage_audio::SoundPlays;

// Each test reads and writes the battle's shared globals directly. SetUp zeroes the ones these
// routines read, and the table-driven tests call SetUp again for each case so that no case sees
// what an earlier one left behind.
class StageFramework : public ::testing::Test {
protected:
  void SetUp() override {
    story_test::StartKitOnce();
    LoadTestAudio();
    g_KeyBindings[3] = story_test::kSkipKey;
    g_PadBindings[3] = story_test::kSkipPad;
    // Any track still playing from an earlier test is stopped, so PlayingTrack reads -1 until the
    // routine under test starts one.
    if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
    // The settings are zeroed after ClearBattleField, so whatever it leaves in them is overridden.
    ClearBattleField();
    g_SettingSoundEffects = 0;
    g_SettingBgmOff = 0;
    g_SettingBackground = 0;
    g_ReplayPlayback = 0;
    g_StageId = 0;
    // Frame 1 is the one frame on which PlayStageMusic starts a stage's track.
    g_BattleFrame = 1;
    timeline_test::ResetStageBookkeeping();
    // The first item dropped takes this type, as the first expected drop (0, 195) shows.
    g_NextItemType = 195;
    for (int& p : g_StoryProgress) p = 0;
    g_SceneId = 0;
    // s_calls is static and shared by every test, so it has to be emptied here.
    s_calls.clear();
  }
  // Keys scripted by the pre-boss scene test would otherwise carry on into later tests.
  void TearDown() override { kit::ClearActiveInputScript(); }

  // The boss that entered leaves the field again, so that the next entry can be tried.
  static void EmptyField() {
    // The sound setting is saved and put back around ClearBattleField, so a case that set it keeps
    // it for the next entry.
    const int sound = g_SettingSoundEffects;
    ClearBattleField();
    g_SettingSoundEffects = sound;
  }

  // What the script routines handed to the framework were asked to do, in order.
  static std::vector<std::pair<int, int>> s_calls;
  // Stock spawns are recorded as -1, paired with the live count at the time of the callback, which
  // tells them apart from wave ids.
  static void RecordStock() { s_calls.push_back({-1, g_LiveEnemyCount}); }
  static void RecordWave(int wave) { s_calls.push_back({wave, 0}); }
  // Drops are recorded as the drop's index k and the item type handed over.
  static void RecordDrop(int k, int item) { s_calls.push_back({k, item}); }
};
std::vector<std::pair<int, int>> StageFramework::s_calls;

// Each stage has a live-enemy limit that may change with the frame, and a last frame. Stage 0
// spawns with 9 live but not with 10, and not at frame 6000. Stage 1's limit is 5 at frame 1 but
// 24 at frame 5999. Stages 9, 19 and -1 never spawn.
TEST_F(StageFramework, StockFollowsEachStagesLimit) {
  struct Case {
    int stage, frame, live, due;
  } cases[] = {
      {0, 1, 9, 1},       {0, 1, 10, 0},      {0, 5999, 0, 1},    {0, 6000, 0, 0},
      {1, 1, 4, 1},       {1, 1, 5, 0},       {1, 5999, 23, 1},   {1, 5999, 24, 0},
      {2, 100, 10, 1},    {2, 100, 11, 0},    {6, 1200, 17, 1},   {6, 1200, 18, 0},
      {6, 6599, 25, 1},   {14, 5999, 15, 1},  {14, 5999, 16, 0},  {13, 7999, 40, 1},
      {17, 7199, 21, 1},  {17, 7199, 22, 0},  {18, 9799, 19, 1},  {18, 9800, 0, 0},
      {9, 1, 0, 0},       {19, 1, 0, 0},      {-1, 1, 0, 0},
  };
  // This loop does not call SetUp, because the frame and live count that StockSpawnDue reads are
  // set afresh in each case.
  for (const Case& c : cases) {
    g_BattleFrame = c.frame;
    g_LiveEnemyCount = c.live;
    EXPECT_EQ(StockSpawnDue(c.stage), c.due)
        << "stage " << c.stage << " frame " << c.frame << " live " << c.live;
  }
}

// With 3 live on stage 0, each call spawns once, raises the tally and clears the rush latch. With
// 10 live nothing spawns and the latch stays set.
TEST_F(StageFramework, AStockSpawnIsCountedAndReArmsTheRush) {
  g_RushLatch = 1;
  g_LiveEnemyCount = 3;
  RunBaseStock(0, RecordStock);
  RunBaseStock(0, RecordStock);
  ASSERT_EQ(s_calls.size(), 2u); // at most once per call, however empty the field
  EXPECT_EQ(g_StockSpawnTally, 2);
  EXPECT_EQ(g_RushLatch, 0);
  g_LiveEnemyCount = 10;
  g_RushLatch = 1;
  RunBaseStock(0, RecordStock);
  EXPECT_EQ(s_calls.size(), 2u);
  EXPECT_EQ(g_StockSpawnTally, 2);
  EXPECT_EQ(g_RushLatch, 1);
}

// The cases show how each trigger is consumed. Combo, no-damage and no-move clear their counter,
// for example 1000 becomes 0. Cut bullets and misses subtract one step: 37 becomes 12 on stage 0,
// 85 becomes 45 on stage 16, and 45 becomes 15 in the miss case. Stage 0's no-damage wave needs
// exactly 300, while stage 1 fires at 500.
TEST_F(StageFramework, EachWaveFiresOnItsTriggerConsumesItAndPostsItsText) {
  struct Case {
    int stage, wave, frame;
    int* counter;
    int value, fired, left;
    const char* text;
  } cases[] = {
      {0, WAVE_COMBO, 10, &g_ComboTotal, 999, 0, 999, "コンボ！"},
      {0, WAVE_COMBO, 10, &g_ComboTotal, 1000, 1, 0, "コンボ！"},
      {7, WAVE_COMBO, 10, &g_ComboTotal, 1999, 0, 1999, "コンボ！"},
      {0, WAVE_NO_DAMAGE, 10, &g_NoDamageFrames, 300, 1, 0, "ノダメ!"},
      {0, WAVE_NO_DAMAGE, 10, &g_NoDamageFrames, 301, 0, 301, "ノダメ!"}, // an exact match
      {1, WAVE_NO_DAMAGE, 10, &g_NoDamageFrames, 300, 0, 300, "ノダメ!"},
      {1, WAVE_NO_DAMAGE, 10, &g_NoDamageFrames, 500, 1, 0, "ノダメ!"},
      {0, WAVE_CUT_BULLETS, 10, &g_CutBulletCount, 37, 1, 12, "ゴエモン！"},
      {8, WAVE_CUT_BULLETS, 10, &g_CutBulletCount, 39, 0, 39, "ゴエモン！"},
      {16, WAVE_CUT_BULLETS, 10, &g_CutBulletCount, 85, 1, 45, "ゴエモン！"},
      {0, WAVE_NO_MOVE, 10, &g_NoMoveFrames, 250, 1, 0, "フドー！"},
      {8, WAVE_NO_MOVE, 10, &g_NoMoveFrames, 299, 0, 299, "フドー！"},
      {0, WAVE_NO_FIRE, 10, &g_NoFireFrames, 200, 1, 0, "ディフェン！"},
      {0, WAVE_MISS, 10, &g_EscapedCount, 45, 1, 15, "ミス！"},
      {17, WAVE_MISS, 10, &g_EscapedCount, 59, 0, 59, "ミス！"},
      {18, WAVE_MISS, 10, &g_EscapedCount, 30, 0, 30, "ミス！"},
      {18, WAVE_MISS, 10, &g_EscapedCount, 31, 1, 1, "ミス！"},
      {0, WAVE_COMBO, 6000, &g_ComboTotal, 5000, 0, 5000, "コンボ！"}, // phase over
      {9, WAVE_COMBO, 10, &g_ComboTotal, 5000, 0, 5000, "コンボ！"},   // no waves at all
  };
  for (const Case& c : cases) {
    SetUp();
    g_BattleFrame = c.frame;
    // g_Combo starts at 9, so the test can check that a combo wave resets it to 0.
    g_Combo = 9;
    *c.counter = c.value;
    RunReinforcementWaves(c.stage, RecordWave);
    const std::string what = "stage " + std::to_string(c.stage) + " wave " +
                             std::to_string(c.wave) + " at " + std::to_string(c.value);
    ASSERT_EQ(s_calls.size(), size_t(c.fired)) << what;
    if (c.fired) {
      EXPECT_EQ(s_calls[0].first, c.wave) << what;
    }
    EXPECT_EQ(*c.counter, c.left) << what;
    EXPECT_EQ(g_PopupTimer[0], c.fired ? 200 : 0) << what;
    if (c.fired) {
      EXPECT_EQ(g_PopupX[0], 640);
      EXPECT_STREQ(g_PopupText[0], c.text) << what;
      EXPECT_STREQ(ReinforcementText(c.wave), c.text);
    }
    // The array is indexed by wave id, so its order must follow the WAVE_ constants.
    const int tallies[] = {g_ComboReinforceTally, g_NoDamageReinforceTally, g_CutReinforceTally,
                           g_NoMoveReinforceTally, g_NoFireReinforceTally, g_RushReinforceTally,
                           g_MissReinforceTally};
    for (int w = 0; w < WAVE_COUNT; ++w)
      EXPECT_EQ(tallies[w], w == c.wave ? c.fired : 0) << what << " tally " << w;
    if (c.wave == WAVE_COMBO) {
      EXPECT_EQ(g_Combo, c.fired ? 0 : 9) << what;
    }
  }
}

// The rush fires when the live count reaches the stage's threshold: 50 on stage 0, 90 on stage 13.
// It then sets the latch, and while the latch is set the rush cannot fire. On stage 15 the rush
// can no longer fire from frame 6000.
TEST_F(StageFramework, TheRushFiresOnceUntilTheNextStockSpawn) {
  struct Case {
    int stage, frame, live, latch, fired;
  } cases[] = {{0, 10, 50, 0, 1},   {0, 10, 49, 0, 0},   {0, 10, 80, 1, 0},
               {13, 10, 89, 0, 0},  {13, 10, 90, 0, 1},  {15, 5999, 60, 0, 1},
               {15, 6000, 60, 0, 0}, {16, 6000, 60, 0, 0}, {17, 7199, 60, 0, 1}};
  for (const Case& c : cases) {
    SetUp();
    g_BattleFrame = c.frame;
    g_LiveEnemyCount = c.live;
    g_RushLatch = c.latch;
    RunReinforcementWaves(c.stage, RecordWave);
    EXPECT_EQ(s_calls.size(), size_t(c.fired)) << "stage " << c.stage << " frame " << c.frame;
    EXPECT_EQ(g_RushReinforceTally, c.fired);
    EXPECT_EQ(g_RushLatch, c.fired ? 1 : c.latch);
  }
  // Fired once, then held off by the latch until a stock spawn clears it.
  SetUp();
  g_LiveEnemyCount = 60;
  RunReinforcementWaves(0, RecordWave);
  RunReinforcementWaves(0, RecordWave);
  EXPECT_EQ(g_RushReinforceTally, 1);
  // Only a stock spawn clears the latch, so the third call fires the rush again.
  CountStockSpawn();
  RunReinforcementWaves(0, RecordWave);
  EXPECT_EQ(g_RushReinforceTally, 2);
}

// Slot 0 is still counting down, so the two popups take slots 1 and 2 in wave order, and slot 3
// stays free.
TEST_F(StageFramework, AnIdlePlayerGetsNoMoveThenNoFireInTheFirstFreePopupSlots) {
  g_BattleFrame = 200;
  g_NoMoveFrames = 200;
  g_NoFireFrames = 200;
  g_PopupTimer[0] = 57; // still showing
  RunReinforcementWaves(0, RecordWave);
  ASSERT_EQ(s_calls.size(), 2u);
  EXPECT_EQ(s_calls[0].first, WAVE_NO_MOVE);
  EXPECT_EQ(s_calls[1].first, WAVE_NO_FIRE);
  EXPECT_STREQ(g_PopupText[1], "フドー！");
  EXPECT_STREQ(g_PopupText[2], "ディフェン！");
  EXPECT_EQ(g_PopupTimer[0], 57);
  EXPECT_EQ(g_PopupTimer[3], 0);
  EXPECT_EQ(g_NoMoveFrames, 0);
  EXPECT_EQ(g_NoFireFrames, 0);
}

// A group that reads its own tally sees it before the raise, and a group's enemies count for
// the triggers tested after it.
int s_tallySeenByGroup = -1;
// When called for the combo wave, this callback notes the tally it sees and adds 50 live enemies.
// The added enemies are enough to set off the rush in the same call.
void SpawnBigComboGroup(int wave) {
  if (wave != WAVE_COMBO) return;
  s_tallySeenByGroup = g_ComboReinforceTally;
  g_LiveEnemyCount += 50; // as fifty spawns would
}

// Stage 7 skips combo at 1999 but fires at 2000. The group sees tally 4 before it rises to 5, and
// then the rush's popup follows in slot 1.
TEST_F(StageFramework, GroupsSpawnBeforeTheirTallyRisesAndFeedTheLaterTriggers) {
  g_ComboTotal = 2000;
  g_ComboReinforceTally = 4;
  g_BattleFrame = 10;
  RunReinforcementWaves(7, SpawnBigComboGroup);
  EXPECT_EQ(s_tallySeenByGroup, 4);
  EXPECT_EQ(g_ComboReinforceTally, 5);
  EXPECT_EQ(g_RushReinforceTally, 1);
  EXPECT_STREQ(g_PopupText[0], "コンボ！");
  EXPECT_STREQ(g_PopupText[1], "ラッシュ！");
}

// On stage 0, each count of 25 cut bullets is consumed in full, so each of the 22 calls fires.
// Once every popup slot is busy with timer 200, further popups are not posted, although the tally
// still rises.
TEST_F(StageFramework, FromTheTwentyFirstUnseenPopupOnNothingIsPosted) {
  g_BattleFrame = 10;
  for (int i = 0; i < 22; ++i) {
    g_CutBulletCount = 25;
    RunReinforcementWaves(0, RecordWave);
  }
  EXPECT_EQ(g_CutReinforceTally, 22); // the waves still come
  for (int i = 0; i < POPUP_SLOT_COUNT; ++i) EXPECT_EQ(g_PopupTimer[i], 200);
}

// Stage 0's first drop comes at 300 kills and takes g_NextItemType. The next drop waits for 600.
TEST_F(StageFramework, DropsFollowTheKillSchedule) {
  g_BattleFrame = 100;
  g_BattleKills = 299;
  RunItemDrops(0, RecordDrop);
  EXPECT_TRUE(s_calls.empty());
  g_BattleKills = 300;
  RunItemDrops(0, RecordDrop);
  RunItemDrops(0, RecordDrop); // the next one waits for 600
  ASSERT_EQ(s_calls.size(), 1u);
  EXPECT_EQ(s_calls[0], std::make_pair(0, 195));
  // A jump in kills lets several fall in one call: the third is the goggles.
  g_BattleKills = 1500;
  g_NextItemType = 197;
  RunItemDrops(0, RecordDrop);
  const std::vector<std::pair<int, int>> expected = {
      {0, 195}, {1, 197}, {2, 198}, {3, 197}, {4, 197}};
  EXPECT_EQ(s_calls, expected);
  EXPECT_EQ(g_ItemDropCount, 5);
  // From the ninth on, one EXP item per call at most (need-based in stage id 3).
  g_BattleKills = 5000;
  g_ItemDropCount = 8;
  s_calls.clear();
  RunItemDrops(0, RecordDrop);
  RunItemDrops(3, RecordDrop);
  ASSERT_EQ(s_calls.size(), 2u);
  EXPECT_EQ(s_calls[0], std::make_pair(8, 200));
  // Stage 3 takes item 197 here rather than 200.
  EXPECT_EQ(s_calls[1], std::make_pair(9, 197)); // K 250: 2500 kills for the tenth
  EXPECT_EQ(g_ItemDropCount, 10);
  // None at the phase end or later.
  g_BattleFrame = 6000;
  g_BattleKills = 100000;
  RunItemDrops(0, RecordDrop);
  EXPECT_EQ(g_ItemDropCount, 10);
}

// Stage 8's first drop comes at 400 kills, and stage 6's second also at 400. Stage 2 also counts
// frames: 200 kills at frame 1001 gives 1001 + 1000 = 2001. With nine drops, 3981 kills at frame
// 100 gives 20005, so the bound grows with the drop count.
TEST_F(StageFramework, EachStageMeasuresDropsByItsOwnStep) {
  struct Case {
    int stage, frame, kills, dropCount, due;
  } cases[] = {
      {8, 100, 399, 0, 0},    {8, 100, 400, 0, 1},   {6, 100, 400, 1, 1},
      {6, 100, 399, 1, 0},    {4, 100, 750, 2, 1},   {15, 100, 1800, 8, 1},
      {2, 2000, 0, 0, 0},     {2, 2001, 0, 0, 1},    // kills x 5 + frame > 2000
      {2, 1000, 200, 0, 0},   {2, 1001, 200, 0, 1},  {2, 100, 3981, 9, 1},
      {9, 100, 100000, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    g_BattleFrame = c.frame;
    g_BattleKills = c.kills;
    g_ItemDropCount = c.dropCount;
    RunItemDrops(c.stage, RecordDrop);
    EXPECT_EQ(g_ItemDropCount, c.dropCount + c.due)
        << "stage " << c.stage << " frame " << c.frame << " kills " << c.kills;
  }
}

// While g_StageId is the medley, scripts of other stages drop nothing, even past their kill steps.
TEST_F(StageFramework, InsideTheMedleyOnlyTheMedleysOwnScriptDrops) {
  g_StageId = MEDLEY_STAGE_ID;
  g_BattleFrame = 500;
  g_BattleKills = 300;
  RunItemDrops(0, RecordDrop);
  RunItemDrops(1, RecordDrop);
  EXPECT_TRUE(s_calls.empty());
  EXPECT_EQ(g_ItemDropCount, 0);
  RunItemDrops(MEDLEY_STAGE_ID, RecordDrop);
  EXPECT_EQ(g_ItemDropCount, 1);
}

// The dropped item is spawned as an enemy at x 640, so it counts toward g_LiveEnemyCount until it
// leaves the field.
void DropAtTheRightEdge(int, int item) { SpawnEnemy(item, g_BattleFrame, 640, 200); }

TEST_F(StageFramework, ABossWaitsForAnEmptyFieldAfterItsFrame) {
  g_PlayerX10 = 1000; // the ship far below the item's path
  g_PlayerY10 = 4000;
  g_PlayerHitWidth = g_PlayerHitHeight = 24;
  g_BattleFrame = 5999;
  g_BattleKills = 300;
  RunItemDrops(0, DropAtTheRightEdge); // an item drifting left from the right edge
  ASSERT_EQ(g_LiveEnemyCount, 1);
  int entered = 0, frame = 6000;
  // Each frame tries the entry first and then moves the enemies, so the entry sees the field as
  // the previous frame left it.
  for (; frame < 6600 && !entered; ++frame) {
    g_BattleFrame = frame;
    entered = RunBossEntry(0);
    UpdateEnemies();
  }
  // The item's 331st move, on frame 6330, takes it to x -22, off the field; the boss enters
  // on the next frame.
  EXPECT_EQ(entered, 1);
  // frame has already been stepped past the entry frame when the loop test stops it.
  EXPECT_EQ(frame - 1, 6331);
  EXPECT_EQ(g_SpawnX, 480);
  EXPECT_EQ(g_SpawnY, 180);
}

// On stage 0 the boss needs a frame past 6200, an empty field, no boss HP and hp of at least 0,
// and the clear timer is ignored. Stage 1 ignores boss HP but waits for the clear timer, and stage
// 7 waits for boss HP. Stage 9 enters after frame 900 and stage 18 after 10000. Stage 19 never
// enters.
TEST_F(StageFramework, TheEntryTestDependsOnTheStage) {
  struct Case {
    int stage, frame, live, bossMaxHp, clearTimer, hp, due;
  } cases[] = {
      {0, 6200, 0, 0, 0, 10, 0},     {0, 6201, 0, 0, 0, 10, 1},   {0, 6201, 1, 0, 0, 10, 0},
      {0, 6201, 0, 900, 0, 10, 0},   {0, 6201, 0, 0, 5, 10, 1},   {0, 6201, 0, 0, 0, 0, 1},
      {0, 6201, 0, 0, 0, -1, 0},     // a destroyed ship: no boss
      {1, 6201, 0, 900, 0, 10, 1},   {1, 6201, 0, 0, 3, 10, 0},   {6, 6801, 0, 900, 0, 10, 1},
      {7, 6201, 0, 900, 0, 10, 0},   {9, 901, 0, 0, 0, 10, 1},    {9, 900, 0, 0, 0, 10, 0},
      {18, 10001, 0, 0, 0, 10, 1},   {18, 10000, 0, 0, 0, 10, 0}, {19, 99999, 0, 0, 0, 10, 0},
  };
  for (const Case& c : cases) {
    g_BattleFrame = c.frame;
    g_LiveEnemyCount = c.live;
    g_BossMaxHp = c.bossMaxHp;
    g_ClearTimer = c.clearTimer;
    g_PlayerHp = c.hp;
    EXPECT_EQ(BossEntryDue(c.stage), c.due)
        << "stage " << c.stage << " frame " << c.frame << " live " << c.live << " boss HP "
        << c.bossMaxHp << " clear " << c.clearTimer << " hp " << c.hp;
  }
}

// The alarm plays for sound settings 0 and 1 but not 2. Each stage maps to its own track: 0 to 18,
// 9 to 27, 10 to 28, 18 to 36.
TEST_F(StageFramework, TheBossEntersWithTheAlarmAndItsTrackAsTheSettingsAllow) {
  struct Case {
    int stage, sound, bgmOff, alarms, track;
  } cases[] = {{0, 0, 0, 1, 18},  {0, 1, 0, 1, 18},  {0, 2, 0, 0, 18},
               {0, 0, 1, 0, -1},  // the alarm is silent with the music off
               {10, 0, 0, 1, 28}, {18, 0, 0, 1, 36}, {9, 0, 0, 1, 27}};
  for (const Case& c : cases) {
    SetUp();
    // Progress is set away from 1, the value at which the next test sees the scene play.
    g_StoryProgress[0] = 3;
    g_SettingSoundEffects = c.sound;
    g_SettingBgmOff = c.bgmOff;
    // The entry is due only after bossFrame, for example 6201 on stage 0.
    g_BattleFrame = kStageFrameTable[c.stage].bossFrame + 1;
    // The audio start counter rises with each sound started, so the difference counts alarm plays.
    const uint64_t before = SoundPlays();
    EXPECT_EQ(RunBossEntry(c.stage), 1);
    EXPECT_EQ(SoundPlays() - before, uint64_t(c.alarms)) << "stage " << c.stage;
    EXPECT_EQ(PlayingTrack(), c.track) << "stage " << c.stage;
    EXPECT_EQ(g_SpawnX, kStageFrameTable[c.stage].bossX);
    EXPECT_EQ(g_SpawnY, kStageFrameTable[c.stage].bossY);
  }
}

TEST_F(StageFramework, ThePreBossScenePlaysOncePerEpisodeAndNeverInAPlayback) {
  // The skip key is scripted as pressed, so the scene finishes inside the RunBossEntry call.
  story_test::ScriptKeys({{story_test::kSkipKey, 0, 1, 100000}});
  g_StoryProgress[0] = 1;
  g_BattleFrame = 6201;
  EXPECT_EQ(RunBossEntry(0), 1);
  // Episode 0's progress goes from 1 to 2, and at 2 the second entry below plays no scene.
  EXPECT_EQ(g_StoryProgress[0], 2);
  EXPECT_EQ(g_SceneId, SCENE_OVER); // played to its end
  EXPECT_EQ(PlayingTrack(), 18);    // the boss track was already on
  g_SceneId = 0;
  // The boss has to be removed, or the next entry would wait for an empty field.
  EmptyField();
  g_BattleFrame = 6202;
  EXPECT_EQ(RunBossEntry(0), 1);
  EXPECT_EQ(g_SceneId, 0);
  EXPECT_EQ(g_StoryProgress[0], 2);

  // A playback: the boss enters, the progress stays.
  g_StoryProgress[4] = 1;
  g_ReplayPlayback = 1;
  EmptyField();
  g_BattleFrame = 6201;
  EXPECT_EQ(RunBossEntry(4), 1);
  EXPECT_EQ(g_StoryProgress[4], 1);
  EXPECT_EQ(g_SceneId, 0);
  g_ReplayPlayback = 0;

  // Stages after the tenth have no scenes.
  EmptyField();
  g_BattleFrame = 7401;
  EXPECT_EQ(RunBossEntry(10), 1);
  EXPECT_EQ(g_SceneId, 0);
  // Entries on stage 0 and stage 10 left every other episode untouched. Episode 0 is skipped here
  // because it is at 2.
  for (int e = 1; e < EPISODE_COUNT; ++e) EXPECT_EQ(g_StoryProgress[e], e == 4 ? 1 : 0);
}

// Stage 9 has no track, so from stage 10 on the track number is one lower than the stage: 10 plays
// 9, and 18 plays 17. Stage 0's script run inside stage id 18 starts nothing.
TEST_F(StageFramework, TheStageTrackStartsOnFrameOneWithMusicOn) {
  struct Case {
    int stage, stageId, frame, bgmOff, track;
  } cases[] = {
      {0, 0, 1, 0, 0},   {0, 0, 2, 0, -1},  {0, 0, 1, 1, -1},  {8, 8, 1, 0, 8},
      {9, 9, 1, 0, -1},  {10, 10, 1, 0, 9}, {17, 17, 1, 0, 16}, {18, 18, 1, 0, 17},
      {0, 18, 1, 0, -1}, // stage id 0's script in the medley's first window
  };
  for (const Case& c : cases) {
    SetUp();
    g_StageId = c.stageId;
    g_BattleFrame = c.frame;
    g_SettingBgmOff = c.bgmOff;
    PlayStageMusic(c.stage);
    EXPECT_EQ(PlayingTrack(), c.track) << "stage " << c.stage << " in " << c.stageId;
  }
}

// Only setting 1 on stages 0 to 2 pins the background, at x 0 and 1280 with a y of each stage's
// own. Every other case leaves the marker values 37, 99 and 5 as they were.
TEST_F(StageFramework, TheFirstThreeStagesPinTheirBackgroundWhenScrollingIsOff) {
  struct Case {
    int stage, setting, x1, x2, y;
  } cases[] = {{0, 1, 0, 1280, 480}, {1, 1, 0, 1280, 200}, {2, 1, 0, 1280, -700},
               {0, 0, 37, 99, 5},    {0, 2, 37, 99, 5},    {3, 1, 37, 99, 5},
               {18, 1, 37, 99, 5}};
  for (const Case& c : cases) {
    g_BgScrollX1 = 37;
    g_BgScrollX2 = 99;
    g_BgScrollY = 5;
    g_SettingBackground = c.setting;
    PinStillBackground(c.stage);
    EXPECT_EQ(g_BgScrollX1, c.x1) << "stage " << c.stage << " setting " << c.setting;
    EXPECT_EQ(g_BgScrollX2, c.x2);
    EXPECT_EQ(g_BgScrollY, c.y);
  }
}

} // namespace
