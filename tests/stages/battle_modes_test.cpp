// The scripts of the battle modes frame by frame: the tutorial's pages and drain, the boss
// rush's entries, timer, announcement, panel, bullet clearing and background, and the weapon
// trial's and the boss drills' opponents, detail bar and quit key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/pools_fixture.h"
#include "stages/boss_lineup.h"
#include "stages/stage_audio.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "state/battle_kinds.h"

namespace {

using loop_test::Hold;
using loop_test::RunUntilEnd;
using loop_test::ScriptKeys;
using stage_audio::PlayingTrack;
using stage_audio::SoundPlays;

constexpr int kBossRush = BOSS_RUSH_STAGE_ID, kTutorial = TUTORIAL_STAGE_ID;
constexpr int kTrial = WEAPON_TRIAL_STAGE_ID;

using Screen = std::vector<uint32_t>;

// The back buffer after `draw` on a cleared screen.
template <class Draw>
Screen ScreenAfter(Draw draw) {
  ClearDrawTarget();
  draw();
  return Screen(kit::g_BackBuffer, kit::g_BackBuffer + kit::kScreenWidth * kit::kScreenHeight);
}

struct Text {
  int x, y;
  std::string text;
};

// The screen that holds these texts in white, edge colour 0, and nothing else.
Screen ScreenOfTexts(const std::vector<Text>& texts) {
  return ScreenAfter([&] {
    for (const Text& t : texts) DrawTextDefaultFont(t.x, t.y, t.text.c_str(), g_ColorWhite, 0);
  });
}

class BattleModes : public loop_test::BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    stage_audio::LoadTestAudio();
    if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
    g_KeyBindings[3] = KEY_SPACE;
    g_PadBindings[3] = 128;
  }

  // A battle of the kind, set up as at its start, whose frames the tests run one pass at a time.
  static void Start(int stageId) {
    g_StageId = stageId;
    InitBattle();
  }

  // The stage-script pass of the next frame on a cleared screen; returns what it drew.
  static Screen ScriptFrame() { return ScreenAfter([] { RunStageScript(); }); }

  // The stage-script pass of frame f.
  static Screen ScriptFrameAt(int f) {
    g_BattleFrame = f - 1;
    return ScriptFrame();
  }

  // Types in use in slots 0 and 1 (0 for a free slot).
  static std::vector<int> FirstTwoSlots() {
    std::vector<int> types;
    for (int i = 0; i < 2; ++i) types.push_back(EnemySlotInUse(i) ? g_EnemyType[i] : 0);
    return types;
  }
};

// ---- Tutorial ----

TEST_F(BattleModes, TutorialShowsThePageOfEachFrameWindowUnderTheNavigatorsName) {
  struct Case {
    int frame;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"操作説明へようこそ。"}},
      {199, {"操作説明へようこそ。"}},
      {200, {"これから簡単な操作説明を行います。", "説明が不要でしたら、自爆して下さい。"}},
      {2000,
       {"初期装備は以下の通りです。", "１、フレイムツヴァイ",
        "前方に弾丸で攻撃、威力が高く、スピードも速い。", "最も弾切れしにくいメイン武器。"}},
      {8549, {"機体が２倍の速度で動けるようになり", "時間の流れが２分の１に感じられます。"}},
      {8550, {"効果はゲージが無くなるまで続き", "持続時間は星石の種類によって違います"}},
      {12799, {"自爆しないつもりですね・・・・"}},
      {12800, {"びぃむ"}},
      {40000, {"びぃむ"}},
  };
  for (const Case& c : cases) {
    Start(kTutorial);
    std::vector<Text> want = {{40, 340, "ナビゲーター"}};
    for (size_t k = 0; k < c.lines.size(); ++k) want.push_back({40, 370 + 25 * int(k), c.lines[k]});
    EXPECT_TRUE(ScriptFrameAt(c.frame) == ScreenOfTexts(want)) << "frame " << c.frame;
  }
}

TEST_F(BattleModes, TutorialDrainsTheShipFromFrame12800UntilItIsDestroyed) {
  Start(kTutorial);
  SeedRandom(1);
  const uint32_t seeded = loop_test::NextRawDraw();
  SeedRandom(1);
  g_PlayerHp = 95;
  ScriptFrameAt(12799);
  EXPECT_EQ(g_PlayerHp, 95);
  std::vector<int> hp;
  for (int i = 0; i < 12; ++i) {
    ScriptFrame();
    hp.push_back(g_PlayerHp);
  }
  EXPECT_EQ(hp, (std::vector<int>{85, 75, 65, 55, 45, 35, 25, 15, 5, -5, -5, -5}));
  // A ship left at exactly 0 is drained once more.
  g_PlayerHp = 20;
  hp.clear();
  for (int i = 0; i < 4; ++i) {
    ScriptFrame();
    hp.push_back(g_PlayerHp);
  }
  EXPECT_EQ(hp, (std::vector<int>{10, 0, -10, -10}));
  // Seventeen frames: the background drifted by one a frame, and nothing else came.
  EXPECT_EQ(g_BgScrollX1, 17);
  EXPECT_EQ(g_BgScrollX2, 1280 + 17);
  EXPECT_EQ(g_BgScrollY, 0);
  EXPECT_EQ(g_LiveEnemyCount, 0);
  EXPECT_EQ(g_BossMaxHp, 0);
  EXPECT_EQ(PlayingTrack(), -1);
  EXPECT_EQ(loop_test::NextRawDraw(), seeded) << "no draws";
}

// ---- Boss rush ----

class BossRush : public BattleModes {
protected:
  void SetUp() override {
    BattleModes::SetUp();
    g_SettingSoundEffects = 0;
    g_SettingBgmOff = 0;
    Start(kBossRush);
    // Positions 0..8 bring pool boss 17 - n, positions 10..18 pool boss 18 - n (the twins at 11).
    for (int i = 0; i < BOSS_RUSH_ORDER_COUNT; ++i) g_BossRushOrder[i] = 17 - i;
  }

  // Clears the field and sets the rush to wait at position n with the timer at t.
  static void WaitAt(int n, int t) {
    ClearBattleField();
    g_SettingSoundEffects = 0;
    g_BossRushDefeated = n;
    g_BossRushTimer = t;
  }
};

TEST_F(BossRush, TheFirstBossIsAnnouncedOnFrameOneAndEntersOnFrame301) {
  const uint64_t before = SoundPlays();
  ScriptFrame();
  EXPECT_EQ(g_BossRushTimer, 150);
  EXPECT_EQ(SoundPlays() - before, 1u) << "the alarm";
  EXPECT_EQ(PlayingTrack(), 18);
  for (int f = 2; f <= 300; ++f) {
    ScriptFrame();
    ASSERT_EQ(g_BossMaxHp, 0) << "frame " << f;
    ASSERT_EQ(g_BossRushTimer, f <= 150 ? 149 + f : 300) << "frame " << f;
  }
  EXPECT_EQ(SoundPlays() - before, 1u);
  EXPECT_EQ(FirstTwoSlots(), (std::vector<int>{0, 0}));
  ScriptFrame();
  EXPECT_EQ(FirstTwoSlots(), (std::vector<int>{13, 0})) << "pool boss 17, the medley's";
  EXPECT_GT(g_BossMaxHp, 0);
  EXPECT_EQ(g_BossRushTimer, 0);
}

TEST_F(BossRush, AnythingAliveHoldsTheNextBossBackWithTheTrackAlreadyPlaying) {
  WaitAt(11, 149);
  g_BattleFrame = 1000;
  PlaceEnemy(5, 196, 600, 240, 10, 10); // the beaten boss's repair item
  g_LiveEnemyCount = 1;
  for (int i = 0; i < 400; ++i) ScriptFrame();
  EXPECT_EQ(g_BossRushTimer, 300);
  EXPECT_EQ(g_BossMaxHp, 0);
  EXPECT_EQ(PlayingTrack(), 29);
  g_EnemyContactDamage[5] = 0;
  g_LiveEnemyCount = 0;
  ScriptFrame();
  EXPECT_EQ(FirstTwoSlots(), (std::vector<int>{21, 22})) << "the twins, as one position";
  EXPECT_EQ(g_BattleFrame, 1401);
}

TEST_F(BossRush, TheTimerCountsOnlyWithoutABossAndStopsWhenFull) {
  struct Case {
    int bossMaxHp, before, after;
  } cases[] = {{0, 0, 1}, {0, 149, 150}, {0, 299, 300}, {0, 300, 300}, {5000, 0, 0},
               {5000, 120, 120}};
  for (const Case& c : cases) {
    WaitAt(3, c.before);
    g_BossMaxHp = c.bossMaxHp;
    g_LiveEnemyCount = 1; // no entry
    ScriptFrameAt(500);
    EXPECT_EQ(g_BossRushTimer, c.after) << c.bossMaxHp << " " << c.before;
  }
}

TEST_F(BossRush, TheAnnouncementPlaysThePositionsTrackAsTheSettingsAllow) {
  struct Case {
    int n, effects, bgmOff, alarms, track;
  } cases[] = {
      {0, 0, 0, 1, 18},  {5, 1, 0, 1, 23},  {19, 0, 0, 1, 37},
      {3, 2, 0, 0, 21},  // effects off: the track alone
      {3, 0, 1, 0, -1},  // music off: neither, whatever the effects
      {3, 1, 1, 0, -1},
  };
  for (const Case& c : cases) {
    if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
    WaitAt(c.n, 149);
    g_SettingSoundEffects = c.effects;
    g_SettingBgmOff = c.bgmOff;
    const uint64_t before = SoundPlays();
    ScriptFrameAt(700);
    EXPECT_EQ(SoundPlays() - before, uint64_t(c.alarms)) << "position " << c.n;
    EXPECT_EQ(PlayingTrack(), c.track) << "position " << c.n;
    ScriptFrame(); // t = 151: no second announcement
    EXPECT_EQ(SoundPlays() - before, uint64_t(c.alarms)) << "position " << c.n;
  }
}

TEST_F(BossRush, ThePanelShowsTheBossesLeftTheTomatoesAndTheNextBoss) {
  struct Case {
    int n, tomatoes;
    const char* rest;
    const char* tomato;
    const char* name;
  } cases[] = {
      {0, 3, "Rest boss   20", "Rest tomato 3", "No19 ビリオンウィンド"},
      {9, 2, "Rest boss   11", "Rest tomato 2", "No10 ドラゴソウル"},
      {10, 1, "Rest boss   10", "Rest tomato 1", "No09 ダンマックス"},
      {11, 1, "Rest boss   9", "Rest tomato 1", "No08 ハクオオカミ＆コクオオカミ"},
      {18, 0, "Rest boss   2", "Rest tomato 0", "No01 ゼラチナマスター"},
      {19, 0, "Rest boss   1", "Rest tomato 0", "Final ビッグソウル"},
  };
  for (const Case& c : cases) {
    WaitAt(c.n, 200);
    g_BossRushTomatoes = c.tomatoes;
    g_LiveEnemyCount = 1;
    const Screen want = ScreenOfTexts(
        {{60, 360, c.rest}, {60, 380, c.tomato}, {60, 420, "Next boss"}, {60, 440, c.name}});
    EXPECT_TRUE(ScriptFrameAt(900) == want) << "position " << c.n;
  }
  // No panel while a boss is on the field, the final boss included.
  for (int n : {0, 19, 20}) {
    WaitAt(n, 0);
    g_BossMaxHp = 80000;
    EXPECT_TRUE(ScriptFrameAt(900) == ScreenOfTexts({})) << "position " << n;
  }
}

TEST_F(BossRush, EachPoolBossComesOnceAroundTheTenthStagesBossAndTheFinalBoss) {
  // The lineup by pool value: the stage bosses of stage ids 0..8 and 10..18.
  const std::vector<std::vector<int>> pool = {
      {8, 0},   {9, 0},   {12, 0},  {187, 0}, {15, 0},  {19, 0},  {17, 0},  {21, 22}, {23, 0},
      {175, 0}, {171, 0}, {173, 0}, {177, 0}, {179, 0}, {185, 0}, {183, 0}, {181, 0}, {13, 0}};
  for (int seed : {1, 77, 2024}) {
    SeedRandom(seed);
    InitBattle();
    // The final boss takes the order's first entries over for its own use.
    const std::vector<int> order(g_BossRushOrder, g_BossRushOrder + BOSS_RUSH_ORDER_COUNT);
    std::vector<std::vector<int>> came;
    for (int n = 0; n < 20; ++n) {
      WaitAt(n, 300);
      ScriptFrameAt(400);
      came.push_back(FirstTwoSlots());
    }
    EXPECT_EQ(came[9], (std::vector<int>{26, 0})) << "seed " << seed;
    EXPECT_EQ(came[19], (std::vector<int>{188, 0})) << "seed " << seed;
    for (int n = 0; n < 19; ++n) {
      if (n == 9) continue;
      EXPECT_EQ(came[n], pool[order[n < 9 ? n : n - 1]])
          << "seed " << seed << ", position " << n;
    }
    std::vector<std::vector<int>> poolCame(came.begin(), came.begin() + 9);
    poolCame.insert(poolCame.end(), came.begin() + 10, came.begin() + 19);
    std::sort(poolCame.begin(), poolCame.end());
    std::vector<std::vector<int>> sortedPool = pool;
    std::sort(sortedPool.begin(), sortedPool.end());
    EXPECT_EQ(poolCame, sortedPool) << "each pool boss once, seed " << seed;
  }
}

TEST_F(BossRush, EnemyBulletsVanishWhileTheBossInSlotZeroDies) {
  struct Case {
    const char* what;
    int bossMaxHp, slot0Hp, slot0Contact, slot1Hp;
    bool cleared;
  } cases[] = {
      {"slot 0 dying", 90000, 0, 30, 0, true},
      {"slot 0 alive", 90000, 1, 30, 0, false},
      {"slot 0 free", 90000, 0, 0, 0, false},
      {"no boss", 0, 0, 30, 0, false},
      {"only the twin in slot 1 dying", 90000, 500, 30, -3, false},
  };
  for (const Case& c : cases) {
    WaitAt(4, 0);
    g_BossMaxHp = c.bossMaxHp;
    PlaceEnemy(0, 21, 400, 200, 60, 60);
    g_EnemyHp[0] = c.slot0Hp;
    g_EnemyContactDamage[0] = c.slot0Contact;
    PlaceEnemy(1, 22, 400, 300, 60, 60);
    g_EnemyHp[1] = c.slot1Hp;
    g_LiveEnemyCount = 2;
    const int types[4] = {5, BULLET_TYPE_EXPLOSION, 12, 2};
    for (int i = 0; i < 4; ++i) {
      g_BulletType[10 + i] = types[i];
      g_BulletPower[10 + i] = 1 + (i == 2 ? 4 : 0);
    }
    ScriptFrameAt(900);
    for (int i = 0; i < 4; ++i) {
      const bool kept = !c.cleared || types[i] == BULLET_TYPE_EXPLOSION;
      EXPECT_EQ(BulletSlotInUse(10 + i), kept) << c.what << ", bullet type " << types[i];
    }
  }
}

TEST_F(BossRush, TheBackgroundFollowsThePositionAndChanges130FramesAfterAKill) {
  constexpr int kUnchanged = -1;
  struct Case {
    int n, t;
    int index, step, y; // y after the frame, from 7; index kUnchanged: nothing moves
  } cases[] = {
      {0, 0, 0, 1, 320},      {1, 130, 0, 1, 320},   {1, 131, 6, 1, 0},
      {2, 0, 6, 3, 0},        {3, 1, 6, 3, 0},       {3, 200, 2, 1, 320},
      {9, 0, 25, 1, 8},       {10, 50, 25, 1, 8},    {10, 131, 16, 1, 0},
      {18, 0, 20, 1, 0},      {19, 100, 20, 1, 0},   {19, 131, kUnchanged, 0, 7},
      {19, 0, kUnchanged, 0, 7}, {20, 0, kUnchanged, 0, 7}, {20, 60, kUnchanged, 0, 7},
  };
  for (const Case& c : cases) {
    WaitAt(c.n, c.t);
    g_BossMaxHp = 1; // the timer holds still
    g_BackgroundIndex = 99;
    g_BgScrollX1 = 10;
    g_BgScrollX2 = 1290;
    g_BgScrollY = 7;
    ScriptFrameAt(900);
    EXPECT_EQ(g_BackgroundIndex, c.index == kUnchanged ? 99 : c.index) << c.n << " " << c.t;
    EXPECT_EQ(g_BgScrollX1, 10 + c.step) << c.n << " " << c.t;
    EXPECT_EQ(g_BgScrollX2, 1290 + c.step) << c.n << " " << c.t;
    EXPECT_EQ(g_BgScrollY, c.y) << c.n << " " << c.t;
  }
}

// ---- The table of battle kinds ----

// What plays every battle (the mode tests, the soak) walks the table: row i is stage id i, the
// numbered stages are the framed ones, each boss of the lineup has its drill, and the names
// tell the rows apart.
TEST(BattleKinds, TheTableHoldsEveryStageIdOnceInTheDispatchOrder) {
  static_assert(NUMBERED_STAGE_COUNT == FRAMED_STAGE_COUNT, "the numbered stages are framed");
  static_assert(BOSS_DRILL_COUNT == LINEUP_BOSS_COUNT, "a drill for each boss of the lineup");
  std::vector<std::string> names;
  for (int id = 0; id < BATTLE_KIND_COUNT; ++id) {
    const BattleKind& row = BATTLE_KINDS[id];
    EXPECT_EQ(row.stageId, id);
    const BattleKindClass want = id < NUMBERED_STAGE_COUNT    ? BATTLE_STAGE
                                 : id == BOSS_RUSH_STAGE_ID    ? BATTLE_BOSS_RUSH
                                 : id == TUTORIAL_STAGE_ID     ? BATTLE_TUTORIAL
                                 : id == WEAPON_TRIAL_STAGE_ID ? BATTLE_WEAPON_TRIAL
                                                               : BATTLE_BOSS_DRILL;
    EXPECT_EQ(row.kind, want) << "stage id " << id;
    EXPECT_EQ(BattleKindIsSortie(id), want == BATTLE_STAGE || want == BATTLE_BOSS_RUSH) << id;
    EXPECT_EQ(std::count(names.begin(), names.end(), row.name), 0) << row.name;
    names.push_back(row.name);
  }
  EXPECT_EQ(BATTLE_KINDS[FIRST_DRILL_STAGE_ID + BOSS_DRILL_COUNT - 1].name, std::string("drill20"));
  EXPECT_FALSE(BattleKindIdValid(BATTLE_KIND_COUNT));
  EXPECT_FALSE(BattleKindIdValid(-1));
}

// ---- Weapon trial and boss drills ----

TEST_F(BattleModes, EachDrillBringsItsOpponentAloneOnFrameOne) {
  struct Case {
    int stageId;
    std::vector<int> slots;
  } cases[] = {
      {21, {178, 0}}, {22, {8, 0}},    {23, {9, 0}},    {24, {12, 0}},   {25, {187, 0}},
      {26, {15, 0}},  {27, {19, 0}},   {28, {17, 0}},   {29, {21, 22}},  {30, {23, 0}},
      {31, {26, 0}},  {32, {175, 0}},  {33, {171, 0}},  {34, {173, 0}},  {35, {177, 0}},
      {36, {179, 0}}, {37, {185, 0}},  {38, {183, 0}},  {39, {181, 0}},  {40, {13, 0}},
      {41, {188, 0}}, {42, {0, 0}},    {50, {0, 0}},    {-5, {0, 0}},
  };
  for (const Case& c : cases) {
    Start(c.stageId);
    ScriptFrameAt(1);
    EXPECT_EQ(FirstTwoSlots(), c.slots) << "stage id " << c.stageId;
    // Those that do not place themselves stand where the script put them.
    const int type = c.slots[0];
    if (type == 26 || type == 177 || type == 181 || type == 187) {
      EXPECT_EQ(g_EnemyX[0], 0) << "type " << type;
      EXPECT_EQ(g_EnemyY[0], 0) << "type " << type;
    }
    ClearBattleField();
    ScriptFrameAt(2);
    EXPECT_EQ(FirstTwoSlots(), (std::vector<int>{0, 0})) << "stage id " << c.stageId;
  }
}

TEST_F(BattleModes, TheDrillsShowTheBossBarInDetailFromFrameOne) {
  for (int stageId : {21, 22, 29, 41, 50}) {
    Start(stageId);
    EXPECT_EQ(g_BossHpDetail, 0);
    ScriptFrameAt(1);
    EXPECT_EQ(g_BossHpDetail, 1) << "stage id " << stageId;
    g_BossHpDetail = 0;
    ScriptFrameAt(5000);
    EXPECT_EQ(g_BossHpDetail, 1) << "stage id " << stageId;
  }
}

// How many draws one script pass at frame f makes.
int DrawsOfScriptFrame(int f) {
  SeedRandom(2468);
  g_BattleFrame = f - 1;
  RunStageScript();
  const uint32_t next = loop_test::NextRawDraw();
  SeedRandom(2468);
  for (int n = 0; n < 50; ++n)
    if (loop_test::NextRawDraw() == next) return n;
  return -1;
}

TEST_F(BattleModes, TheDrillScriptItselfDrawsNothing) {
  for (int stageId = 21; stageId <= 50; ++stageId) {
    Start(stageId);
    for (int f : {2, 599, 600, 601, 1200, 6000})
      EXPECT_EQ(DrawsOfScriptFrame(f), 0) << "stage id " << stageId << ", frame " << f;
  }
}

TEST_F(BattleModes, TheTrialShowsItsCaption) {
  Start(kTrial);
  ScriptFrameAt(1);
  EXPECT_TRUE(ScriptFrame() ==
              ScreenOfTexts({{40, 380, "武器試射モード"}, {40, 410, "４キーで終了します"}}));
  Start(22);
  EXPECT_TRUE(ScriptFrameAt(2) == ScreenOfTexts({})) << "a drill shows none";
}

TEST_F(BattleModes, TheTrialEndsByGameKeyFourFromFrame31) {
  struct Case {
    const char* what;
    int stageId, key, pad, first, last, ends; // ends: the frame the battle ends, 0 none by 100
  } cases[] = {
      {"key held from frame 1", kTrial, KEY_SPACE, 0, 1, 40, 31},
      {"pad held from frame 1", kTrial, 0, 128, 1, 40, 31},
      {"released before frame 31", kTrial, KEY_SPACE, 128, 1, 30, 0},
      {"pressed on frame 60", kTrial, KEY_SPACE, 0, 60, 60, 60},
      {"another key", kTrial, KEY_C, 16, 1, 80, 0},
      {"not in a drill", 22, KEY_SPACE, 128, 1, 80, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loop_test::StrongLoadout();
    Start(c.stageId);
    ScriptKeys({{c.key, c.pad, c.first, c.last}});
    const int frames = RunUntilEnd(100);
    EXPECT_EQ(frames, c.ends == 0 ? 101 : c.ends);
    EXPECT_GE(g_PlayerHp, 0);
  }
  // The binding, not the key: with game key 4 on C, C ends the trial.
  g_KeyBindings[3] = KEY_C;
  Start(kTrial);
  ScriptKeys({{KEY_C, 0, 1, 50}});
  EXPECT_EQ(RunUntilEnd(100), 31);
}

} // namespace
