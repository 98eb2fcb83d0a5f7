#include "facilities/replay_menu.h"

#include "battle/battle_loop.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "persistence/replay_files.h"
#include "persistence/replay_scan.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/replay_state.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
constexpr int kDigitRow = 6;
constexpr int kReplayIcon = 5; // g_FacilityIcons
constexpr int kSpecIcon = 11, kSupplyIcon = 12, kMagazineIcon = 13, kUpgradeBase = 15;
constexpr int kShownAbilities = 11; // effective abilities 1..11

constexpr int kUnitsX = 612;
constexpr int kRightEdge = 634; // texts end left of it

// A level over the lower half of a 24-pixel icon: 12 x 12 digits, the tens only above 9.
void DrawIconLevel(int level, int x, int y) {
  if (level > 9) DrawDigitGlyph(level / 10 % 10, kDigitRow, x, y + 12, x + 12, y + 24);
  DrawDigitGlyph(level % 10, kDigitRow, x + 12, y + 12, x + 24, y + 24);
}

void DrawSlotCells() {
  for (int n = 0; n < REPLAY_LIST_COUNT; ++n) {
    const int x = 48 + 48 * (n % 8);
    const int y = 48 + 48 * (n / 8);
    if (g_ReplayExists[n] == 0) {
      DrawPicture(x, y, x + 48, y + 48, g_SystemIcons[ICON_LOCKED_CELL]);
      continue;
    }
    DrawPicture(x, y, x + 48, y + 48, g_SystemIcons[ICON_CELL_FRAME]);
    DrawPicture(x, y, x + 48, y + 48, g_FacilityIcons[kReplayIcon]);
    DrawDigitGlyph(n / 10, kDigitRow, x + 23, y + 32, x + 35, y + 48);
    DrawDigitGlyph(n % 10, kDigitRow, x + 36, y + 32, x + 48, y + 48);
  }
}

void DrawHeaderIcons(int n) {
  const int weapons[3] = {g_ReplayHdrWeapon1[n], g_ReplayHdrWeapon2[n], g_ReplayHdrWeapon3[n]};
  for (int w = 0; w < 3; ++w) {
    const int x = 457 + 43 * w;
    DrawPicture(x, 144, x + 48, 192, SHEET_CELL(g_WeaponIcons, weapons[w] - 1));
  }
  DrawPicture(586, 144, 634, 192, SHEET_CELL(g_ZodiacIcons, g_ReplayHdrStarStone[n]));
}

void DrawHeaderPage0(int n) {
  DrawSmallWhite(kTextX, 200, "ステージ");
  DrawPanelNumber(g_ReplayHdrStage[n] + 1, 2, kUnitsX, 200);
  DrawSmallWhite(kTextX, 220, "レベル");
  DrawPanelNumber(g_ReplayHdrLevel[n] + 1, 2, kUnitsX, 220);
  DrawSmallWhite(kTextX, 240, "スコア");
  DrawPanelNumber(g_ReplayHdrScore[n], 6, kUnitsX, 240);
  DrawSmallWhite(kTextX, 260, "タイム");
  DrawPanelNumber(g_ReplayHdrFrames[n], 7, kUnitsX, 260);
  DrawSmallWhite(kTextX, 280, "撃墜数");
  DrawPanelNumber(g_ReplayHdrKills[n], 5, kUnitsX, 280);
  DrawSmallWhite(kTextX, 300, "スティック");
  DrawSmallWhite(595, 300, g_ReplayHdrStick[n] == 0 ? "オフ" : "オン");
  DrawSmallWhite(kTextX, 330, g_ReplayTitles[n]);
  DrawSmallWhite(kTextX, 350, g_ReplayComment1[n]);
  DrawSmallWhite(kTextX, 370, g_ReplayComment2[n]);
  DrawSmallWhite(kTextX, 390, g_ReplayComment3[n]);
}

void DrawHeaderPage1(int n) {
  DrawSmallWhite(kTextX, 200, "ＣＰ");
  DrawPanelNumber(g_ReplayHdrCp[n], 3, kUnitsX, 200);
  DrawSmallWhite(kTextX, 220, "耐久");
  DrawPanelNumber(g_ReplayHdrArmor[n], 3, kUnitsX, 220);
  DrawSmallWhite(kTextX, 240, "機動");
  DrawPanelNumber(g_ReplayHdrVernier[n], 3, kUnitsX, 240);
  DrawSmallWhite(kTextX, 260, "火力");
  DrawPanelNumber(g_ReplayHdrForce[n], 3, kUnitsX, 260);
  DrawSmallWhite(kTextX, 280, "出力");
  DrawPanelNumber(g_ReplayHdrEngine[n], 3, kUnitsX, 280);
  for (int k = 1; k <= kShownAbilities; ++k) {
    const int level = g_ReplayHdrAbility[k][n];
    if (level <= 0) continue;
    const int x = 460 + 24 * (k % 3);
    const int y = 302 + 24 * (k / 3);
    DrawPicture(x, y, x + 24, y + 24, g_SkillIcons[k - 1]);
    DrawIconLevel(level, x, y);
  }
  for (int w = 0; w < 3; ++w) {
    const int y = 302 + 24 * w;
    const int levels[3] = {g_ReplayHdrSpec[w][n], g_ReplayHdrSupply[w][n],
                           g_ReplayHdrMagazine[w][n]};
    const int marks[3] = {kSpecIcon, kSupplyIcon, kMagazineIcon};
    for (int u = 0; u < 3; ++u) {
      if (levels[u] <= 0) continue;
      const int x = 556 + 24 * u;
      DrawPicture(x, y, x + 24, y + 24, g_SkillIcons[kUpgradeBase + w]);
      DrawPicture(x, y, x + 24, y + 24, g_SkillIcons[marks[u]]);
      DrawIconLevel(levels[u], x, y);
    }
  }
}

// The pilot name from (kTextX, 70) in the default font. A name may be 30 bytes, 15 full-width
// characters, half as wide again as the panel: a name wider than the panel is drawn in the
// same face made smaller in proportion, on the same middle line, so that the whole name shows.
void DrawPilotName(const char* name) {
  constexpr int kNameRoom = kRightEdge - kTextX;
  constexpr int kDefaultSize = 20, kDefaultThickness = 5, kEdgedAntiAliased = 3;
  constexpr int kSmallestSize = 8;
  const int width = MeasureFormattedText("%s", name);
  if (width <= kNameRoom) {
    DrawDefaultWhite(kTextX, 70, name);
    return;
  }
  int size = kDefaultSize * kNameRoom / width; // widths grow with the size
  if (size < kSmallestSize) size = kSmallestSize;
  const int font = CreateFontToHandle(GAME_FONT_FACE, size, kDefaultThickness, kEdgedAntiAliased);
  DrawTextWithFont(kTextX, 70 + (kDefaultSize - size) / 2, name, g_ColorWhite, font,
                   g_ColorBlack);
}

} // namespace

void DrawReplayHeader(int n) {
  DrawSmallWhite(kTextX, 55, "Pilot name");
  DrawPilotName(g_ReplayPilotNames[n]);
  DrawHeaderIcons(n);
  if (g_WorkIndex == 0)
    DrawHeaderPage0(n);
  else
    DrawHeaderPage1(n);
}

int ReplaySlotAtCell(int cell) {
  const int c = cell % 10;
  const int r = cell / 10;
  if (cell < 0 || c < 1 || c > 8 || r < 1 || r > 8) return -1;
  return c + 8 * r - 9;
}

int StartReplayPlayback(int slot) {
  SaveGameData();
  const int level = g_Level;
  g_CurrentSlot = slot;
  g_Level = 0; // a playback starts from level 0, as the sortie it recorded did
  if (LoadReplay() != 0) {
    g_Level = level; // refused (LoadReplay played the refusal sound and changed nothing)
    return -1;
  }
  // Not BeginNewBattle: the seed, stage and start EXP are the file's, not new ones.
  g_StageId = g_ReplayStageId;
  g_ReplayPlayback = 1;
  g_ReplayRecording = 0;
  SeedRandom(g_RunSeed);
  RunBattle(); // reloads the saved game at its end
  return 0;
}

namespace {

// The replay room as a frame shows it, without the pointer.
void DrawReplayScreen() {
  DrawMenuBackground();
  DrawSlotCells();
  DrawMenuCursor();
  DrawMenuPanel(kPanelX);
  DrawMenuHelp(MENU_HELP_DECIDE, "４キー　表示項目変更", MENU_HELP_BACK_TO_MAIN);
  const int slot = ReplaySlotAtCell(g_CursorCell);
  if (slot >= 0 && g_ReplayExists[slot] != 0) DrawReplayHeader(slot);
}

} // namespace

int RunReplayMenuFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  ReadMenuInput();
  if (MenuBackPressed()) return 1;
  if (g_Button4 == 1) g_WorkIndex = (g_WorkIndex + 1) % REPLAY_MENU_PAGES;
  DrawSlotCells();
  StepMenuCursor();
  DrawMenuPanel(kPanelX);
  DrawMenuHelp(MENU_HELP_DECIDE, "４キー　表示項目変更", MENU_HELP_BACK_TO_MAIN);
  const int slot = ReplaySlotAtCell(g_CursorCell);
  if (slot >= 0 && g_ReplayExists[slot] != 0) {
    DrawReplayHeader(slot);
    if (g_Buttons[0] == 1) {
      // The battle's loops use the work index as a counter: the page is kept across it.
      const int page = g_WorkIndex;
      const int played = StartReplayPlayback(slot) == 0;
      g_WorkIndex = page;
      if (played) RedrawMenuScreen(DrawReplayScreen);
    }
  }
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

void RunReplayMenu() {
  g_WorkIndex = 0;
  while (RunReplayMenuFrame() == 0) {
  }
}
