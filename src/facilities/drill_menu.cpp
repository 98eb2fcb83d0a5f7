/*
 * Runs the drill menu: a weapon-trial cell, a basic-drill cell and 20 boss-drill cells. The panel
 * explains the offered drill under the pointer and shows the boss pictures on a showcase; boss
 * drill n is offered once stage n has a best score. Key 1, or key 4 on the single DRILL_KEY4_BOSS
 * drill, goes through PrepareDrill, which pays and saves before the battle begins. RunBattle then
 * plays the battle, and the menu is redrawn through DrawDrillScreen.
 */
#include "facilities/drill_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "battle/battle_loop.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/replay_state.h"
#include "state/stage_records.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kDrillIcon = 8; // g_FacilityIcons
constexpr int kTrialCell = 12;
constexpr int kBasicCell = 14;
constexpr int kPictureY = 320;
// The showcase under a drill's pictures: this far beyond the farthest picture's centre, and up
// and down from the pictures' line.
constexpr int kStageReach = 36, kStageHalfHeight = 36;

struct Picture {
  int sprite;
  int x;
};
// The boss pictures of each drill (sprite -1: none), drawn in this order.
struct DrillPictures {
  Picture p[4];
};
constexpr Picture kNo = {-1, 0};
// One picture centred at x 550.
#define ONE(sprite) {{{sprite, 550}, kNo, kNo, kNo}}
// Entry n - 1 belongs to boss drill n; drill 4 shows four pictures and drill 8 shows two.
constexpr DrillPictures kBossPictures[DRILL_BOSS_COUNT] = {
    ONE(8),   ONE(9),   ONE(12),
    {{{187, 510}, {188, 530}, {189, 570}, {190, 590}}},
    ONE(15),  ONE(18),  ONE(16),
    {{{20, 590}, {21, 510}, kNo, kNo}},
    ONE(22),  ONE(25),  ONE(172), ONE(169), ONE(171), ONE(173), ONE(182),
    ONE(175), ONE(178), ONE(176), ONE(13),  ONE(179),
};
#undef ONE
constexpr int kTrialSprite = 180;

void DrawPictureAt(int sprite, int x) {
  DrawImageRotated(x, kPictureY, 1.0, 0.0, SHEET_CELL(g_SpriteImages, sprite), 1, 0);
}

// A boss drill's stage id is DRILL_TRIAL_STAGE_ID + n, so this gives back n.
int BossDrillNumber(int stageId) { return stageId - DRILL_TRIAL_STAGE_ID; }

void DrawDrillCells() {
  DrawMenuCell(kTrialCell, g_FacilityIcons[kDrillIcon], 1);
  DrawMenuCell(kBasicCell, g_FacilityIcons[kDrillIcon], 1);
  for (int n = 1; n <= DRILL_BOSS_COUNT; ++n) {
    const int offered = DrillOffered(DRILL_TRIAL_STAGE_ID + n);
    // Drills not offered get no icon and are drawn as not offered.
    DrawMenuCell(BossDrillCell(n), offered ? g_FacilityIcons[kDrillIcon] : -1, offered);
  }
}

void DrawDrillPanel(int stageId) {
  if (stageId == DRILL_TRIAL_STAGE_ID) {
    DrawPanelHeading(kPanelX, "A shooting gallery", "武器試射");
    DrawPanelLine(kPanelX, 0, "装備中の武器の");
    DrawPanelLine(kPanelX, 1, "試射を行います");
    DrawPanelLine(kPanelX, 3, "整備部メインで４キー");
    DrawPanelLine(kPanelX, 4, "を押すのと同じです");
    DrawPictureStage(550, kPictureY, kStageReach, kStageHalfHeight);
    DrawPictureAt(kTrialSprite, 550);
    return;
  }
  if (stageId == DRILL_BASIC_STAGE_ID) {
    DrawPanelHeading(kPanelX, "Basic drill", "基本操作訓練");
    DrawPanelLine(kPanelX, 0, "基本的な");
    DrawPanelLine(kPanelX, 1, "操作の説明を受けます");
    return;
  }
  const int n = BossDrillNumber(stageId);
  char english[24], japanese[32], line[32];
  std::snprintf(english, sizeof english, "Boss drill %02d", n);
  std::snprintf(japanese, sizeof japanese, "ボスドリル %02d", n);
  std::snprintf(line, sizeof line, "ステージ%02dボスと", n);
  DrawPanelHeading(kPanelX, english, japanese);
  DrawPanelLine(kPanelX, 0, line);
  DrawPanelLine(kPanelX, 1, "対戦します");
  DrawPanelLine(kPanelX, 3, DrillPrice(stageId) == 2 ? "必要コイン　２枚" : "必要コイン　１枚");
  int reach = 0;
  for (const Picture& p : kBossPictures[n - 1].p)
    if (p.sprite >= 0) reach = std::max(reach, std::abs(p.x - 550));
  DrawPictureStage(550, kPictureY, reach + kStageReach, kStageHalfHeight);
  for (const Picture& p : kBossPictures[n - 1].p)
    if (p.sprite >= 0) DrawPictureAt(p.sprite, p.x);
}

} // namespace

// Drills 1..5 sit on cells 31..35, 6..10 on 41..45, 11..15 on 61..65 and 16..20 on 71..75.
int BossDrillCell(int n) {
  if (n <= 5) return 30 + n;
  if (n <= 10) return 35 + n;
  if (n <= 15) return 50 + n;
  return 55 + n;
}

int DrillStageAtCell(int cell) {
  if (cell == kTrialCell) return DRILL_TRIAL_STAGE_ID;
  if (cell == kBasicCell) return DRILL_BASIC_STAGE_ID;
  for (int n = 1; n <= DRILL_BOSS_COUNT; ++n)
    if (BossDrillCell(n) == cell) return DRILL_TRIAL_STAGE_ID + n;
  return -1;
}

int DrillPrice(int stageId) {
  // Any stage id at or below the trial's costs nothing; drills 10 and 20 cost two coins, the
  // others one.
  if (stageId <= DRILL_TRIAL_STAGE_ID) return 0;
  const int n = BossDrillNumber(stageId);
  return n == 10 || n == 20 ? 2 : 1;
}

int DrillOffered(int stageId) {
  if (stageId == DRILL_TRIAL_STAGE_ID || stageId == DRILL_BASIC_STAGE_ID) return 1;
  const int n = BossDrillNumber(stageId);
  if (n < 1 || n > DRILL_BOSS_COUNT) return 0;
  // Boss drill n needs stage n, index n - 1, to have a best score above 0.
  return g_StageBestScore[n - 1] > 0 ? 1 : 0;
}

int PrepareDrill(int stageId, int soundOnRefusal) {
  const int price = DrillPrice(stageId);
  // With too few coins, nothing is paid and -1 returns; the refusal sound plays only when asked
  // for.
  if (g_Coins < price) {
    if (soundOnRefusal == 1) PlayMenuSound(SE_REFUSED);
    return -1;
  }
  g_Coins -= price;
  SaveGameData(); // the coins already paid, EXP as it is
  // The alarm sounds after the seed is drawn; playing it draws nothing.
  BeginNewBattle(stageId, 0);
  // Free drills start without the alarm.
  if (price > 0) PlayMenuSound(SE_ALARM);
  return 0;
}

namespace {

// The drill menu as a frame shows it, without the pointer.
void DrawDrillScreen() {
  // Draws the same parts as RunDrillMenuFrame, but with no quit check and no input read, and with
  // DrawMenuCursor in place of StepMenuCursor.
  DrawMenuBackground();
  DrawMenuPanel(kPanelX);
  DrawDrillCells();
  DrawMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_MAIN);
  const int stageId = DrillStageAtCell(g_CursorCell);
  if (stageId >= 0 && DrillOffered(stageId)) DrawDrillPanel(stageId);
}

} // namespace

int RunDrillMenuFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  DrawMenuPanel(kPanelX);
  DrawDrillCells();
  ReadMenuInput();
  if (MenuBackPressed()) return 1;
  StepMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_MAIN);
  const int stageId = DrillStageAtCell(g_CursorCell);
  if (stageId >= 0 && DrillOffered(stageId)) {
    DrawDrillPanel(stageId);
    // Key 4 starts only boss drill DRILL_KEY4_BOSS, and a key-4 start without enough coins stays
    // silent.
    const int key4 = stageId == DRILL_TRIAL_STAGE_ID + DRILL_KEY4_BOSS && g_Button4 == 1;
    if ((g_Buttons[0] == 1 || key4) && PrepareDrill(stageId, g_Buttons[0] == 1 ? 1 : 0) == 0) {
      // The battle runs inside this frame; the menu is then drawn again before the pointer.
      RunBattle();
      RedrawMenuScreen(DrawDrillScreen);
    }
  }
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

void RunDrillMenu() {
  // One frame per pass, until key 2.
  while (RunDrillMenuFrame() == 0) {
  }
}
