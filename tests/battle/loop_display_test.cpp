// The battle display: background choice and tint, the grid, label rows of the status row, the
// level-up rule, the skill bar's length, the boss bars and the popups' slide.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_display.h"
#include "battle/ship.h"
#include "loop_fixture.h"
#include "platform/kit_image.h"
#include "stages/stage_framework.h"
#include "state/popup_slots.h"

namespace {

using loop_test::BattleTest;

class Display : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    InitBattle();
    ClearDrawTarget();
  }
  static uint32_t Pixel(int x, int y) { return kit::g_BackBuffer[y * 640 + x]; }
};

TEST_F(Display, TrialAndDrillsAlwaysFlyOverTheGrid) {
  struct Case {
    int stageId, setting;
    bool grid;
  } cases[] = {{21, 0, true}, {41, 1, true}, {0, 2, true}, {0, 0, false}, {20, 1, false}};
  for (const Case& c : cases) {
    g_StageId = c.stageId;
    g_SettingBackground = c.setting;
    DrawRectangle(0, 0, 640, 480, MakeColor(10, 20, 30), 1);
    DrawStageBackground();
    const bool grid = Pixel(40, 101) == 0xFFFFFFu && Pixel(41, 101) == 0 &&
                      Pixel(41, 440) == 0xFFFFFFu && Pixel(600, 7) == 0xFFFFFFu;
    EXPECT_EQ(grid, c.grid) << "stage id " << c.stageId << " setting " << c.setting;
  }
}

TEST_F(Display, BackgroundIndexAndTintByStage) {
  struct Case {
    int stageId, frame, rushTimer, rushDefeated;
    int index, tint;
  } cases[] = {
      {0, 10, 149, 0, 0, 255},      {1, 3000, 149, 0, 6, 155},    {1, 7000, 149, 0, 6, 55},
      {2, 600, 149, 0, 6, 75},      {2, 6001, 149, 0, 6, 255},    {9, 500, 149, 0, 25, 50},
      {9, 1220, 149, 0, 25, 122},   {17, 5, 149, 0, 24, 122},     {20, 5, 149, 0, 1, 255},
      {19, 5, 300, 0, -1, 122},     {19, 5, 200, 0, -1, 78},      {19, 5, 22, 0, -1, 100},
      {19, 5, 300, 19, -1, 0},      {4, 5, 149, 19, 9, 0},
  };
  for (const Case& c : cases) {
    g_StageId = c.stageId;
    g_BattleFrame = c.frame;
    g_BossRushTimer = c.rushTimer;
    g_BossRushDefeated = c.rushDefeated;
    EXPECT_EQ(StageBackgroundIndex(c.stageId), c.index) << "stage id " << c.stageId;
    EXPECT_EQ(StageBackgroundTint(), c.tint)
        << "stage id " << c.stageId << " frame " << c.frame << " rush timer " << c.rushTimer;
  }
  // The offsets wrap within one mirrored pair of tiles.
  g_StageId = 3;
  g_BgScrollX1 = 1281, g_BgScrollX2 = -1290, g_BgScrollY = 961;
  DrawStageBackground();
  EXPECT_EQ(g_BgScrollX1, 1281 - 2560);
  EXPECT_EQ(g_BgScrollX2, -1290 + 2560);
  EXPECT_EQ(g_BgScrollY, 961 - 1920);
  EXPECT_EQ(g_BackgroundIndex, 2);
}

// Whether the background replaces every pixel, against what it draws over a marker colour:
// offsets that scroll the tiles together, offsets that part them, out-of-range offsets that
// one wrap leaves outside the pair, the grid (which clears) and a picture that is missing.
TEST_F(Display, BackgroundCoversTheScreenExactlyWhenNoMarkerShowsThrough) {
  const std::vector<uint32_t> picture(6 * 4, 0x00405060u);
  const int image = kit::CreateImageFromPixels(6, 4, picture.data());
  const int saved = g_BackgroundImages[2];
  g_BackgroundImages[2] = image;
  constexpr uint32_t kMarker = 0x00ABCDEFu;
  int covered = 0, parted = 0;
  for (int x1 = -5000; x1 <= 5000; x1 += 250)
    for (int apart : {1280, -1280, 0, 500, 1900, 2560, -4400})
      for (int y : {-2000, -961, -960, -700, -480, -1, 0, 300, 481, 959, 960, 1500}) {
        g_StageId = 3;
        g_SettingBackground = 0;
        g_BgScrollX1 = x1;
        g_BgScrollX2 = x1 + apart;
        g_BgScrollY = y;
        const bool covers = StageBackgroundCoversScreen();
        std::fill(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer), kMarker);
        DrawStageBackground();
        const long left = std::count(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer), kMarker);
        ASSERT_EQ(covers, left == 0) << "offsets " << x1 << ", " << x1 + apart << ", " << y;
        (covers ? covered : parted) += 1;
      }
  EXPECT_GT(covered, 100);
  EXPECT_GT(parted, 100);
  g_SettingBackground = 2;
  EXPECT_TRUE(StageBackgroundCoversScreen()) << "the grid";
  g_SettingBackground = 0;
  g_BgScrollX1 = 100;
  g_BgScrollX2 = 1380;
  g_BgScrollY = 0;
  EXPECT_TRUE(StageBackgroundCoversScreen());
  g_BackgroundImages[2] = -1;
  EXPECT_FALSE(StageBackgroundCoversScreen()) << "no picture";
  g_BackgroundImages[2] = saved;
}

// A frame whose background leaves part of the screen open still starts from a cleared screen.
TEST_F(Display, BattleFramesClearWhatTheBackgroundLeavesOpen) {
  const std::vector<uint32_t> picture(6 * 4, 0x00405060u);
  const int saved = g_BackgroundImages[2];
  g_BackgroundImages[2] = kit::CreateImageFromPixels(6, 4, picture.data());
  g_StageId = 3;
  InitBattle();
  g_BgScrollX1 = g_BgScrollX2 = -100; // both tiles start at x 100
  g_BgScrollY = 0;
  ASSERT_FALSE(StageBackgroundCoversScreen());
  std::fill(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer), 0x00ABCDEFu);
  for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(RunBattleFrame(), 0);
  EXPECT_EQ(Pixel(10, 100), 0u);
  EXPECT_EQ(Pixel(300, 100), 0x00405060u);
  g_BackgroundImages[2] = saved;
}

TEST_F(Display, LabelRowsOfLevelAndScore) {
  struct Case {
    int value, row;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{11, 1}, Case{50, 4}, Case{51, 5},
                        Case{61, 5}, Case{99, 5}})
    EXPECT_EQ(LevelLabelRow(c.value), c.row) << "level " << c.value;
  for (const Case& c : {Case{-5, 5}, Case{0, 5}, Case{19999, 5}, Case{20000, 4}, Case{45000, 3},
                        Case{100000, 0}, Case{150000, 0}})
    EXPECT_EQ(ScoreLabelRow(c.value), c.row) << "score " << c.value;
}

TEST_F(Display, LevelUpsRaiseHpOncePerThousandUpToTheMaximum) {
  // First frame of a battle with 30000 EXP and armor 290: +300, capped at 440.
  g_Exp = 30000;
  g_Armor = 290;
  g_PlayerHp = 290;
  g_LevelUpsCredited = 0;
  UpdateLevelAndStatusBar();
  EXPECT_EQ(g_Level, 30);
  EXPECT_EQ(g_DisplayLevel, 29);
  EXPECT_EQ(g_PlayerHp, 440);
  EXPECT_EQ(g_LevelUpsCredited, 30);
  // A new thousand during the battle: +10 HP, the maximum up by 5.
  g_PlayerHp = 200;
  g_Exp = 31000;
  UpdateLevelAndStatusBar();
  EXPECT_EQ(g_PlayerHp, 210);
  EXPECT_EQ(g_LevelUpsCredited, 31);
  UpdateLevelAndStatusBar();
  EXPECT_EQ(g_PlayerHp, 210);
  // The level stops at 99; EXP near the top of the range credits without wrapping.
  g_Exp = 2147483000;
  g_LevelUpsCredited = 2147482;
  g_PlayerHp = 0;
  UpdateLevelAndStatusBar();
  EXPECT_EQ(g_Level, 99);
  EXPECT_EQ(g_LevelUpsCredited, 2147483);
  EXPECT_EQ(g_PlayerHp, 10);
}

TEST_F(Display, SkillBarLength) {
  struct Case {
    const char* what;
    int timer, gauge, cost, stoneTime, level10, length;
  } cases[] = {
      {"half full", 0, 15000, 30000, 100, 0, 25},
      {"full", 0, 30000, 30000, 100, 0, 50},
      {"cost after many uses, in 64 bits", 0, 61439999, 61440000, 100, 0, 49},
      {"skill running, half its time", 40, 0, 30000, 100, 0, 25},
      {"skill time 0 does not divide by 0", 5, 0, 30000, 1, 0, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_SkillTimer = c.timer;
    g_SkillGauge = c.gauge;
    g_SkillCost = c.cost;
    g_StarStoneTime = c.stoneTime;
    g_AbilityLevel[ABILITY_SKILL_TIME] = c.level10;
    EXPECT_EQ(SkillBarLength(), c.length);
  }
}

TEST_F(Display, TwinBossesWithSlotOneDownShowOnlySlotZerosBar) {
  g_BossMaxHp = TWIN_BOSS_MAX_HP;
  g_BossHpDetail = 1;
  g_EnemyHp[0] = 20000;
  g_EnemyHp[1] = 0;
  g_DeathTimer = 1;  // no ship gauges in the way
  DrawBattleGauges();
  EXPECT_NE(Pixel(10, 465), 0u);
  EXPECT_NE(Pixel(425, 465), 0u);  // 20000 x 640 / 30000 = 426 pixels long
  EXPECT_EQ(Pixel(426, 465), 0u);
  EXPECT_EQ(Pixel(10, 475), 0u);
  // Without the detail the bar is full width whatever the HP.
  ClearDrawTarget();
  g_BossHpDetail = 0;
  g_EnemyHp[1] = 100;
  DrawBattleGauges();
  EXPECT_NE(Pixel(639, 465), 0u);
  EXPECT_NE(Pixel(639, 475), 0u);
}

TEST_F(Display, ProgressBarGrowsWithTheFrameAndSkipsTheRush) {
  g_DeathTimer = 1;
  g_StageId = 0;
  g_BattleFrame = 3000;  // half of 6000
  DrawBattleGauges();
  const uint32_t done = Pixel(300, 475), todo = Pixel(340, 475);
  EXPECT_NE(done, 0u);
  EXPECT_NE(todo, 0u);
  EXPECT_NE(done, todo);
  EXPECT_EQ(Pixel(319, 475), done);
  EXPECT_EQ(Pixel(320, 475), todo);
  ClearDrawTarget();
  g_StageId = 19;
  DrawBattleGauges();
  EXPECT_EQ(Pixel(300, 475), 0u);
  EXPECT_EQ(StageProgressFrames(9), 900);
  EXPECT_EQ(StageProgressFrames(18), 9800);
  EXPECT_EQ(StageProgressFrames(19), 0);
}

// A posted text takes the first free slot and at most 29 bytes, never half a two-byte
// character; with every slot busy nothing is posted.
TEST_F(Display, PopupPostingBoundsTheTextAndTakesTheFirstFreeSlot) {
  const std::string wide = "コンボ！コンボ！コンボ！コンボ！";  // 16 two-byte characters
  ASSERT_EQ(wide.size(), 32u);
  struct Case {
    std::string text;
    size_t kept;  // bytes stored before the terminator
  } cases[] = {
      {wide, 28},                 // 14 characters; the 15th would need bytes 29 and 30
      {"A" + wide, 29},           // one byte, then 14 characters
      {"ABC", 3},
      {std::string(40, 'x'), 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int i = 0; i < POPUP_SLOT_COUNT; ++i) g_PopupTimer[i] = 5;
    g_PopupTimer[7] = 0;
    g_PopupTimer[9] = -3;
    std::memset(g_PopupText[7], '#', POPUP_TEXT_SIZE);
    PostReinforcementPopup(c.text.c_str());
    EXPECT_EQ(g_PopupTimer[7], 200);
    EXPECT_EQ(g_PopupX[7], 640);
    EXPECT_EQ(g_PopupTimer[9], -3);
    EXPECT_EQ(std::string(g_PopupText[7]), c.text.substr(0, c.kept));
  }
  for (int i = 0; i < POPUP_SLOT_COUNT; ++i) g_PopupTimer[i] = 1;
  std::memcpy(g_PopupText[0], "old", 4);
  PostReinforcementPopup("new");
  for (int i = 0; i < POPUP_SLOT_COUNT; ++i) EXPECT_EQ(g_PopupTimer[i], 1) << i;
  EXPECT_STREQ(g_PopupText[0], "old");
}

TEST_F(Display, PopupSlidesInHoldsAndSlidesOut) {
  PostReinforcementPopup("コンボ！");
  const int slot = 0;
  ASSERT_EQ(g_PopupTimer[slot], 200);
  const int width = MeasureFormattedText("%s", g_PopupText[slot]);
  ASSERT_GT(width, 0);
  const int inSteps = (width + 2) / 3;  // 3 pixels a frame until the whole text shows
  UpdateReinforcementPopups();
  EXPECT_EQ(g_PopupX[slot], 637);
  for (int frame = 2; frame <= 100; ++frame) UpdateReinforcementPopups();
  EXPECT_EQ(g_PopupX[slot], 640 - 3 * inSteps);
  // It starts sliding out once 3 x timer < width and is back off screen as the timer ends.
  while (3 * (g_PopupTimer[slot] - 1) >= width) UpdateReinforcementPopups();
  EXPECT_EQ(g_PopupX[slot], 640 - 3 * inSteps);
  UpdateReinforcementPopups();
  EXPECT_EQ(g_PopupX[slot], 640 - 3 * inSteps + 3);
  while (g_PopupTimer[slot] > 0) UpdateReinforcementPopups();
  EXPECT_EQ(g_PopupX[slot], 640);
  UpdateReinforcementPopups();  // a free slot stays as it is
  EXPECT_EQ(g_PopupTimer[slot], 0);
}

// A slot measures each text it shows: a longer text posted after a short one slides in as far
// as its own width, also with drawing switched off (a replay check), after the default font
// grew between two battles, and after it changed back within a battle (same text, same slot).
TEST_F(Display, EachPopupTextSlidesInToItsOwnWidth) {
  const auto slideIn = [](const char* text) {
    PostReinforcementPopup(text);
    for (int frame = 1; frame <= 100; ++frame) UpdateReinforcementPopups();
    const int width = MeasureFormattedText("%s", text);
    EXPECT_EQ(g_PopupX[0], 640 - 3 * ((width + 2) / 3)) << text;
    while (g_PopupTimer[0] > 0) UpdateReinforcementPopups();
  };
  slideIn("ノーダメージ");
  slideIn("ノーダメージボーナス！！");
  kit::g_SkipDrawing = true;
  slideIn("ノーダメージ");
  kit::g_SkipDrawing = false;
  SetDefaultFontSize(28);
  InitBattle();
  slideIn("ノーダメージ");
  SetDefaultFontSize(20);
  slideIn("ノーダメージ");
}

} // namespace

namespace {

// A plain white picture in the overlay cells, made through the kit and loaded back.
void LoadWhiteOverlayCells() {
  static int handle = -1;
  if (handle < 0) {
    char path[] = "/tmp/loop_overlay_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ClearDrawTarget();
    DrawRectangle(0, 0, 24, 24, MakeColor(255, 255, 255), 1);
    // The file goes before anything is checked, so that a failed check leaves nothing behind.
    const int saved = SaveScreenToBmp(0, 0, 24, 24, path);
    if (saved == 0) handle = LoadImageFile(path);
    unlink(path);
    ASSERT_EQ(saved, 0);
    ASSERT_GE(handle, 0);
  }
  for (int cell : {4, 12, 13}) g_BulletSprites[cell] = handle;
}

class Overlay : public Display {};

TEST_F(Overlay, ShipBoxReachesTheFullOddSizeOthersTruncateBothHalves) {
  LoadWhiteOverlayCells();
  ClearDrawTarget();
  g_SettingEnemyHitboxView = 2;
  g_SettingShotHitboxView = 0;
  g_PlayerX = 100, g_PlayerY = 100;
  g_PlayerHitWidth = 25, g_PlayerHitHeight = 25;
  g_Barrier = 10;
  g_EnemyContactDamage[3] = 5;
  g_EnemyX[3] = 300, g_EnemyY[3] = 100;
  g_EnemyHitWidth[3] = 25, g_EnemyHitHeight[3] = 25;
  g_EnemyFlags[3] = ENEMY_FLAG_HARMLESS;
  DrawHitBoxOverlay();
  EXPECT_EQ(Pixel(88, 88), 0xFF0000u);   // red while the barrier holds
  EXPECT_EQ(Pixel(112, 112), 0xFF0000u); // x + 12 + 1: the whole 25 pixels
  EXPECT_EQ(Pixel(113, 100), 0u);
  EXPECT_EQ(Pixel(87, 100), 0u);
  EXPECT_EQ(Pixel(288, 88), 0x00FFFFu);  // cyan: harmless to touch
  EXPECT_EQ(Pixel(311, 100), 0x00FFFFu);
  EXPECT_EQ(Pixel(312, 100), 0u);        // 300 + 12: 24 pixels only
  ClearDrawTarget();
  g_Barrier = 0;
  g_EnemyFlags[3] = 0;
  g_SettingEnemyHitboxView = 0;
  DrawHitBoxOverlay();
  EXPECT_EQ(Pixel(100, 100), 0x00FF00u); // green once the barrier is broken
  EXPECT_EQ(Pixel(300, 100), 0u);        // enemy boxes off
}

TEST_F(Overlay, ShotAndBulletBoxesBySetting) {
  LoadWhiteOverlayCells();
  g_SettingEnemyHitboxView = 0;
  g_ShotPower[0] = 1, g_ShotX[0] = 400, g_ShotY[0] = 300;
  g_ShotHitWidth[0] = 10, g_ShotHitHeight[0] = 10;
  g_BulletPower[0] = 1, g_BulletX[0] = 500, g_BulletY[0] = 300;
  g_BulletHitWidth[0] = 10, g_BulletHitHeight[0] = 10;
  struct Case {
    int setting;
    bool shots, bullets;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    ClearDrawTarget();
    g_SettingShotHitboxView = c.setting;
    DrawHitBoxOverlay();
    EXPECT_EQ(Pixel(400, 300) != 0, c.shots) << "setting " << c.setting;
    EXPECT_EQ(Pixel(500, 300) != 0, c.bullets) << "setting " << c.setting;
  }
}

} // namespace
