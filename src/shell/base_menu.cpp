/*
 * Runs the base map menu, one frame per call of RunBaseMenuFrame, after EnterBaseMenu has started
 * the menu music and checked the total points. Each frame draws the background, reads input, draws
 * the map items and moves the cursor, then runs the candy shortcut, the replay-save cell and the
 * cell under the pointer. The kStagePanels, kFacilityPanels and kFacilityIcons tables give each
 * cell its panel and icons. Key 1 on an owned stage cell goes through PrepareSortie, which pays
 * the coins and saves, and then RunBattle. Key 1 on a facility cell calls that department's menu.
 * When another screen has run, the map is repainted through DrawBaseMapScreen before the pointer
 * is drawn. DrawCoins uses the global g_NewSlot as its loop counter and always leaves it at 9.
 */
#include "shell/base_menu.h"

#include <cstdint>

#include "battle/battle_input.h"
#include "battle/battle_loop.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "facilities/archives/archives_menu.h"
#include "facilities/drill_menu.h"
#include "facilities/exchange_menu.h"
#include "facilities/ranking_menu.h"
#include "facilities/replay_menu.h"
#include "garage/development/development_menu.h"
#include "garage/equipment/equip_menu.h"
#include "persistence/replay_files.h"
#include "persistence/save_file.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/stage_records_rules.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X_SHIFTED;
constexpr int kTextX = MENU_PANEL_X_SHIFTED + 10;
// Colour row of the digit glyphs, the same row the result screen uses for its numbers.
constexpr int kDigitRow = 6;
// Play mode passed to PlayMusicHandle for the menu track; the result jingle passes 1 instead.
constexpr int kPlayLoop = 3;
// Bound passed to RandomUpTo; the result is added to MUSIC_MENU_FIRST to pick the track.
constexpr int kMenuTrackDraw = 99;
constexpr int kIconNewBadge = 88;
constexpr int kBookIconStage = 24;
constexpr int kFacilityIconStack = 18;
constexpr int kFacilityIconCoin = 19;
constexpr int kFacilityIconCandy = 24;
// A pile of ten coins becomes a stack, so 0 to 9 single coins are shown; SingleCoinCorner mirrors
// slot n to 9 - n.
constexpr int kSingleCoinSlots = 10;


// One portrait: an index into g_SpriteImages and the position handed to DrawImageRotated. An image
// of -1 is skipped.
struct BossPortrait {
  int image;
  int x;
  int y;
};

// A stage cell's panel: title, compass (above, middle, below; nullptr: no line), grunt time,
// coin line, cost and up to four boss portraits (image -1: none).
struct StagePanel {
  const char* title;
  const char* above;
  const char* middle;
  const char* below;
  const char* time;
  const char* coinLine;
  int coins;
  BossPortrait bosses[4];
};

constexpr const char* kCoins4 = "必要コイン　４枚";
constexpr BossPortrait kNone = {-1, 0, 0};
// One portrait at (570, 330), with the other three slots empty.
#define BOSS(img) {{img, 570, 330}, kNone, kNone, kNone}

// Indexed by stage id; the coins field is also the sortie cost read by SortieCoinCost. Stage 9 has
// no upper or lower compass line. The last entry's null compass and time are never read, because
// DrawStagePanel draws kBossRushLines for it instead.
constexpr StagePanel kStagePanels[BASE_STAGE_COUNT] = {
    {"勇者降臨", "上×", "出現　左×　☆右", "下○", "６０００", kCoins4, 4, BOSS(8)},
    {"黒い穴", "上×", "出現　左△　☆右", "下×", "６０００", kCoins4, 4, BOSS(9)},
    {"訓練と実戦", "上×", "出現　左○　○右", "下×", "６０００", kCoins4, 4, BOSS(12)},
    {"偽りの嘘", "上△", "出現　左○　○右", "下△", "６０００", kCoins4, 4,
     {{187, 530, 330}, {188, 550, 330}, {189, 590, 330}, {190, 610, 330}}},
    {"ロボロボ", "上×", "出現　左△　○右", "下△", "６０００", kCoins4, 4, BOSS(15)},
    {"大気圏突破", "上☆", "出現　左×　×右", "下×", "６６００", kCoins4, 4, BOSS(18)},
    {"無重力の宇宙で", "上☆", "出現　左△　△右", "下×", "６６００", kCoins4, 4, BOSS(16)},
    {"無敵艦隊", "上△", "出現　左△　☆右", "下△", "６０００", kCoins4, 4,
     {{20, 610, 330}, {21, 530, 330}, kNone, kNone}},
    {"真っ赤に燃える星", "上△", "出現　左○　☆右", "下△", "６０００", kCoins4, 4, BOSS(22)},
    {"撃墜王", nullptr, "出現　　ボスのみ", nullptr, "０", kCoins4, 4, BOSS(25)},
    {"ゾーンofデイモス", "上△", "出現　左△　○右", "下△", "７２００", kCoins4, 4, BOSS(172)},
    {"３６０°", "上○", "出現　左○　○右", "下○", "６０００", kCoins4, 4, BOSS(169)},
    {"時は戦国", "上△", "出現　左△　☆右", "下△", "７２００", kCoins4, 4, BOSS(171)},
    {"壊せない壁", "上○", "出現　左○　○右", "下○", "８０００", kCoins4, 4, BOSS(173)},
    {"灼熱煉獄", "上×", "出現　左×　×右", "下☆", "６０００", kCoins4, 4,
     {{182, 570, 320}, kNone, kNone, kNone}},
    {"ムーンクリスタル", "上×", "出現　左○　☆右", "下×", "７２００", kCoins4, 4, BOSS(175)},
    {"バックアタック", "上×", "出現　左☆　×右", "下×", "７２００", kCoins4, 4, BOSS(178)},
    {"狛犬流星群", "上△", "出現　左○　☆右", "下△", "７２００", kCoins4, 4, BOSS(176)},
    {"ザコメドレー2007", "上☆", "出現　左☆　☆右", "下☆", "９８００", "必要コイン　６枚", 6,
     BOSS(13)},
    {"撃墜王への道", nullptr, nullptr, nullptr, nullptr, "必要コイン　２８枚", 28, BOSS(179)},
};
#undef BOSS

// Index of the last table entry, the one whose panel shows kBossRushLines.
constexpr int kBossRushStage = 19;
constexpr const char* kBossRushLines[4] = {"ボス２０連戦", "トマトは３つまで", "倒された場合は",
                                           "コインが一部戻る"};
// y of each kBossRushLines line, all drawn at kTextX.
constexpr int kBossRushLineY[4] = {180, 210, 240, 260};

// A facility cell's panel: headings and up to four description lines.
struct FacilityPanel {
  // Matched against the pointer's cell by FindFacilityPanel. Lines left out of an initializer are
  // null and are not drawn.
  int cell;
  const char* english;
  const char* japanese;
  const char* lines[4];
};

constexpr FacilityPanel kFacilityPanels[] = {
    {BASE_CELL_EQUIP, "Equip", "整備部", {"武器、パーツ、", "星石の換装等", "を行います"}},
    {BASE_CELL_SHOP, "Shop", "開発部", {"兵器、部品の開発", "などを行います"}},
    {BASE_CELL_EXCHANGE, "Change", "換金部", {"コインやＥＸＰ", "を換金します"}},
    {BASE_CELL_REPLAY, "Replay", "映像部", {"リプレイを見ます"}},
    {BASE_CELL_ARCHIVES,
     "Status",
     "資料部",
     {"設定変更", "音楽、ＳＥ試聴", "デモシーン閲覧", "等"}},
    {BASE_CELL_DRILL, "Drill", "訓練部", {"ボスとの模擬戦が", "出来ます"}},
    {BASE_CELL_RANKING,
     "Score",
     "番付部",
     {"ハイスコアや", "クリアＬＶや", "獲得勲章の", "確認をします"}},
};

// Facility icons over their cells (second icon -1: none).
struct FacilityIcon {
  int cell;
  int first;
  int second;
};
// Indices into g_FacilityIcons; where there is a second icon, it is drawn over the first on the
// same cell.
constexpr FacilityIcon kFacilityIcons[] = {
    {BASE_CELL_EQUIP, 0, -1},    {BASE_CELL_SHOP, 1, 2},  {BASE_CELL_EXCHANGE, 3, 4},
    {BASE_CELL_REPLAY, 5, 6},    {BASE_CELL_ARCHIVES, 7, -1}, {BASE_CELL_DRILL, 8, 9},
    {BASE_CELL_RANKING, 10, 11},
};

// White text in the small font, with black as the second colour.
void DrawSmallText(int x, int y, const char* text) {
  DrawTextWithFont(x, y, text, g_ColorWhite, g_SmallFont, g_ColorBlack);
}

// Stretches the image over the whole MENU_CELL_SIZE square of the cell.
void DrawIconOverCell(int cell, int handle) {
  const int x = MenuCellLeft(cell);
  const int y = MenuCellTop(cell);
  DrawImageStretched(x, y, x + MENU_CELL_SIZE, y + MENU_CELL_SIZE, handle, 1);
}

// Any nonzero entry counts as owned; the result is 0 or 1.
int MapOwned(int stageId) { return g_MapBookOwned[stageId] != 0; }

void DrawFacilityIcons() {
  for (const FacilityIcon& f : kFacilityIcons) {
    DrawIconOverCell(f.cell, g_FacilityIcons[f.first]);
    if (f.second >= 0) DrawIconOverCell(f.cell, g_FacilityIcons[f.second]);
  }
  // While a recording is pending, the replay-save cell shows the replay icon (index 5) with the
  // new badge over it.
  if (g_ReplayRecording == 1) {
    DrawIconOverCell(BASE_CELL_REPLAY_SAVE, g_FacilityIcons[5]);
    DrawIconOverCell(BASE_CELL_REPLAY_SAVE, g_SystemIcons[kIconNewBadge]);
  }
}

// Maps that are not owned leave their cells blank. The number is drawn as two digit glyphs in the
// cell's lower part, for example stage id 11 gives 12: a 1 at x..x+12 and a 2 at x+14..x+26.
void DrawStageCells() {
  for (int i = 0; i < BASE_STAGE_COUNT; ++i) {
    if (!MapOwned(i)) continue;
    const int cell = BASE_CELL_STAGE_FIRST + i;
    const int x = MenuCellLeft(cell);
    const int y = MenuCellTop(cell);
    DrawIconOverCell(cell, g_BookIcons[kBookIconStage]);
    const int number = i + 1;
    DrawDigitGlyph(number / 10, kDigitRow, x, y + 32, x + 12, y + 48);
    DrawDigitGlyph(number % 10, kDigitRow, x + 14, y + 32, x + 26, y + 48);
  }
}

// A negative count draws as zero. Example: 37 coins give 3 stacks, at x 89, 64 and 39 from
// CoinStackLeft, and 7 singles. Singles 0 to 4 go in the lower row at x 189, 174, 159, 144 and
// 129, y 302. Singles 5 and 6 start the upper row at x 189 and 174, y 278.
void DrawCoins() {
  const int coins = g_Coins < 0 ? 0 : g_Coins;
  const int stacks = coins / 10;
  const int singles = coins % 10;
  for (int m = 0; m < stacks; ++m) {
    const int x = CoinStackLeft(stacks, m);
    DrawImageStretched(x, 276, x + 72, 276 + 72, g_FacilityIcons[kFacilityIconStack], 1);
  }
  for (g_NewSlot = 0; g_NewSlot < singles; ++g_NewSlot) {
    int x = 0, y = 0;
    SingleCoinCorner(stacks, g_NewSlot, &x, &y);
    DrawImageStretched(x, y, x + 48, y + 48, g_FacilityIcons[kFacilityIconCoin], 1);
  }
  // The development department reads 9 here after the base map's frames.
  g_NewSlot = kSingleCoinSlots - 1;
}

void DrawCandyAndExp() {
  DrawImageStretched(48, 384, 96, 432, g_FacilityIcons[kFacilityIconCandy], 1);
  // Candy is drawn with 4 digits and EXP with 6 digits, both right of their 48-pixel icons.
  DrawDigitNumber(g_Candy, 4, kDigitRow, 216, 396, 24, 24, 24);
  DrawImageStretched(48, 336, 96, 384, g_SystemIcons[ICON_EXP], 1);
  DrawDigitNumber(g_Exp, 6, kDigitRow, 216, 348, 24, 24, 24);
}

// "Stage NN" and "ステージ　NN".
void DrawStageHeadings(int stageId) {
  const int number = stageId + 1;
  char english[] = "Stage 00";
  english[6] = char('0' + number / 10);
  english[7] = char('0' + number % 10);
  char japanese[] = "ステージ　00";
  // The length in bytes without the terminator; the last two bytes are the ASCII "00", so they are
  // replaced however the characters before them are encoded. For example, stage id 4 gives "Stage
  // 05".
  const int len = int(sizeof(japanese)) - 1;
  japanese[len - 2] = char('0' + number / 10);
  japanese[len - 1] = char('0' + number % 10);
  DrawPanelHeading(kPanelX, english, japanese);
}

// Stage 9 has a null above and below, so only its middle line shows; the grunt-time label and
// value follow for every stage but 19.
void DrawStagePanel(int stageId) {
  const StagePanel& p = kStagePanels[stageId];
  DrawStageHeadings(stageId);
  DrawPanelLine(kPanelX, 0, p.title);
  if (stageId == kBossRushStage) {
    for (int k = 0; k < 4; ++k) DrawSmallText(kTextX, kBossRushLineY[k], kBossRushLines[k]);
  } else {
    if (p.above != nullptr) DrawSmallText(560, 180, p.above);
    DrawSmallText(kTextX, 195, p.middle);
    if (p.below != nullptr) DrawSmallText(560, 210, p.below);
    DrawSmallText(kTextX, 240, "ザコ戦闘時間");
    DrawSmallText(kTextX, 260, p.time);
  }
  DrawSmallText(kTextX, 390, p.coinLine);
  // Boss portraits appear only once the stage's best score is above zero.
  if (g_StageBestScore[stageId] > 0) {
    for (const BossPortrait& b : p.bosses)
      if (b.image >= 0) DrawImageRotated(b.x, b.y, 1.0, 0.0, g_SpriteImages[b.image], 1, 0);
  }
}

// Linear search; returns nullptr for stage cells, the replay-save cell and empty cells.
const FacilityPanel* FindFacilityPanel(int cell) {
  for (const FacilityPanel& f : kFacilityPanels)
    if (f.cell == cell) return &f;
  return nullptr;
}

void DrawFacilityPanel(const FacilityPanel& f) {
  DrawPanelHeading(kPanelX, f.english, f.japanese);
  for (int line = 0; line < 4; ++line)
    if (f.lines[line] != nullptr) DrawPanelLine(kPanelX, line, f.lines[line]);
}

// Key 1 on a facility cell. The equipment department is entered after a save (it ends the
// program without saving on Esc); the development department saves on Esc itself, and opens on
// its first shop because this frame leaves g_NewSlot at 9; the replay browser lists the files as
// they are now; the cells of facilities that do not exist refuse. True when a facility ran.
bool EnterFacility(int cell) {
  if (cell == BASE_CELL_EQUIP) {
    SaveGameData();
    PlayMenuSound(SE_ENTER);
    RunEquipMenu();
    return true;
  }
  if (cell == BASE_CELL_EXCHANGE) {
    PlayMenuSound(SE_ENTER);
    RunExchangeMenu();
    return true;
  }
  if (cell == BASE_CELL_RANKING) {
    PlayMenuSound(SE_ENTER);
    RunRankingMenu();
    return true;
  }
  if (cell == BASE_CELL_DRILL) {
    PlayMenuSound(SE_ENTER);
    RunDrillMenu();
    return true;
  }
  if (cell == BASE_CELL_REPLAY) {
    ScanReplayHeaders();
    PlayMenuSound(SE_ENTER);
    RunReplayMenu();
    return true;
  }
  if (cell == BASE_CELL_SHOP) {
    PlayMenuSound(SE_ENTER);
    RunDevelopmentMenu();
    return true;
  }
  if (cell == BASE_CELL_ARCHIVES) {
    PlayMenuSound(SE_ENTER);
    RunArchivesMenu();
    return true;
  }
  // Any other cell gets the refusal sound and false, so the map is not repainted.
  PlayMenuSound(SE_REFUSED);
  return false;
}

// The replay-save cell's panel, while a recording waits to be saved: true when it was drawn.
bool DrawReplaySavePanel() {
  // The panel needs both a pending recording and the pointer on the replay-save cell.
  if (g_ReplayRecording != 1 || g_CursorCell != BASE_CELL_REPLAY_SAVE) return false;
  DrawPanelHeading(kPanelX, "Replay save", "リプレイ保存");
  DrawSmallText(kTextX, 150, "今回のリプレイを");
  DrawSmallText(kTextX, 165, "保存します");
  return true;
}

void HandleReplaySaveCell() {
  // The panel is drawn on every frame the pointer is there; the save itself runs only on a key 1
  // press, because of short-circuit evaluation.
  if (DrawReplaySavePanel() && g_Buttons[0] == 1) SaveRecordingFromMenu();
}

// The panel of the stage or facility cell under the pointer, if any.
void DrawPointerCellPanel() {
  // Cells below BASE_CELL_STAGE_FIRST give a negative id. An unowned stage cell shows nothing and
  // does not fall through to the facility lookup.
  const int stageId = g_CursorCell - BASE_CELL_STAGE_FIRST;
  if (stageId >= 0 && stageId < BASE_STAGE_COUNT) {
    if (MapOwned(stageId)) DrawStagePanel(stageId);
    return;
  }
  if (const FacilityPanel* f = FindFacilityPanel(g_CursorCell)) DrawFacilityPanel(*f);
}

// The cell under the pointer: its panel, and key 1's action. True when that action ran another
// screen (a sortie with its battle and result, or a facility): the back buffer then holds that
// screen's last picture, not the map.
bool HandlePointerCell() {
  const int cell = g_CursorCell;
  DrawPointerCellPanel();
  const int stageId = cell - BASE_CELL_STAGE_FIRST;
  if (stageId >= 0 && stageId < BASE_STAGE_COUNT)
    return MapOwned(stageId) && g_Buttons[0] == 1 && StartSortie(stageId) == 0;
  return FindFacilityPanel(cell) != nullptr && g_Buttons[0] == 1 && EnterFacility(cell);
}

void DrawBaseMenuHelp() {
  DrawMenuHelp("１キー　出撃、決定。", "４キー　アメショートカット", "２キー　使用しない");
}

// The map as a frame shows it, without the pointer.
void DrawBaseMapScreen() {
  // Passed to RedrawMenuScreen. It reads no input and does not step the cursor, so repainting does
  // not act on keys again.
  DrawMenuBackground();
  DrawBaseMapItems();
  DrawMenuCursor();
  DrawMenuPanel(kPanelX);
  DrawBaseMenuHelp();
  DrawReplaySavePanel();
  DrawPointerCellPanel();
}

} // namespace

// For example, stage id 18 costs 6, stage id 19 costs 28, and every other stage costs 4.
int SortieCoinCost(int stageId) { return kStagePanels[stageId].coins; }

// Stacks run right to left, 25 pixels apart, so the 72-pixel images overlap. With 2 stacks, m = 0
// is at 64 and m = 1 at 39.
int CoinStackLeft(int stacks, int m) { return 25 * stacks - 25 * m + 14; }

void SingleCoinCorner(int stacks, int n, int* x, int* y) {
  // k % 5 gives the column and k / 5 the row. Mirroring n makes slot 0 the rightmost coin of the
  // lower row (k = 9), at x = 25 * stacks + 114.
  const int k = kSingleCoinSlots - 1 - n;
  *x = 25 * stacks + 15 * (k % 5) + 54;
  *y = 278 + 24 * (k / 5);
}

// g_Points is set to the whole total, so every spent Point comes back. The CP is recomputed only
// after the developments are reset and the loadout is clamped.
void RefundAllPoints(int total) {
  g_TotalPoints = total;
  g_Points = total;
  ResetDevelopments();
  ClampLoadoutToLimits();
  ComputeCustomPoints();
}

int CheckTotalPoints() {
  const int total = ComputeTotalPoints();
  if (total == g_TotalPoints) return 0;
  RefundAllPoints(total);
  return 1;
}

void EnterBaseMenu() {
  // With music off, only the points check runs.
  if (g_SettingBgmOff == 0) {
    const int track = MUSIC_MENU_FIRST + RandomUpTo(kMenuTrackDraw);
    PlayMusicHandle(g_MusicHandles[track], kPlayLoop);
  }
  CheckTotalPoints();
}

int PrepareSortie(int stageId) {
  const int cost = SortieCoinCost(stageId);
  // Example: 20 coins cannot pay the 28 of the last stage. Nothing is deducted and no save is
  // made.
  if (g_Coins < cost) {
    PlayMenuSound(SE_REFUSED);
    return -1;
  }
  g_Coins -= cost;

  // The file gets the EXP as capital; memory keeps both as they were.
  const int exp = g_Exp;
  const int capital = g_Capital;
  // Each EXP gives 3 capital. The product is taken in int64_t so it cannot overflow int before
  // AddClamped.
  AddClamped(&g_Capital, 3 * int64_t(exp));
  g_Exp = 0;
  SaveGameData();
  g_Capital = capital;
  g_Exp = exp;

  BeginNewBattle(stageId, 1);
  SnapshotReplayLoadout(); // after the seed and start EXP, which the replay keeps with it
  return 0;
}

int StartSortie(int stageId) {
  if (PrepareSortie(stageId) != 0) return -1;
  // Returns 0 after the battle, so HandlePointerCell repaints the map over the last picture of the
  // battle and the result screens.
  RunBattle();
  return 0;
}

int UseCandyShortcut() {
  // At exactly 5000 EXP nothing is spent. EXP above 5000 is also sold and brought down to 5000.
  // Example: EXP 1200 and candy 7 give capital +3600, EXP 5000 and candy 2.
  if (g_Button4 != 1 || g_Candy < CANDY_SHORTCUT_COST || g_Exp == CANDY_SHORTCUT_EXP) return 0;
  AddClamped(&g_Capital, 3 * int64_t(g_Exp));
  g_Exp = CANDY_SHORTCUT_EXP;
  g_Candy -= CANDY_SHORTCUT_COST;
  PlayMenuSound(SE_CANDY);
  return 1;
}

void SaveRecordingFromMenu() {
  PlayMenuSound(SE_CONFIRM);
  // Only a 0 result from SaveReplay clears the pending flag; otherwise the cell and its panel stay
  // offered.
  if (SaveReplay() == 0) g_ReplayRecording = 0;
}

void DrawBaseMapItems() {
  DrawFacilityIcons();
  DrawStageCells();
  DrawCoins();
  DrawCandyAndExp();
}

// The candy shortcut runs after DrawBaseMapItems, so its new candy and EXP show from the next
// frame. The pointer is drawn last, over the panels and any repainted map.
void RunBaseMenuFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  ReadMenuInput();
  DrawBaseMapItems();
  StepMenuCursor();
  DrawMenuPanel(kPanelX);
  UseCandyShortcut();
  DrawBaseMenuHelp();
  HandleReplaySaveCell();
  // After a sortie or facility the back buffer holds that screen's last picture, so the map is
  // rebuilt with DrawBaseMapScreen before the pointer is drawn.
  if (HandlePointerCell()) RedrawMenuScreen(DrawBaseMapScreen);
  DrawMenuPointer();
  EndMenuFrame();
}

void RunBaseMenu() {
  EnterBaseMenu();
  // Never leaves the loop; CheckMenuQuit inside each frame is where the program can end.
  for (;;) RunBaseMenuFrame();
}
