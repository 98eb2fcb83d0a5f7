/*
 * Runs the settings screen from the kOptions table, whose entries stand in SettingOptionId order
 * so an option id indexes it directly. SettingCell places value v of an option on a cell and
 * SettingAtCell reverses that. SettingValueOpen decides which values may be used and, through
 * SettingRowShown, whether a row shows at all. Each frame draws the plates and the current values,
 * reads input, then explains the open value under the pointer and makes it current on key 1. Most
 * options keep their own variable; FPS and caption share g_SettingOverlayFlags, 2 for FPS and 1
 * for caption.
 */
#include "facilities/archives/settings_menu.h"

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "facilities/archives/archives_draw.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/startup_config.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
constexpr int kBookIconSetUp = 21;
// Index of stage 10 in g_StageBestScore; the title row opens once that entry has a score.
constexpr int kStageTen = 9;
// The title row's third value, which also needs g_HiddenTitleUnlocked.
constexpr int kHiddenTitleValue = 2;

// One option: its row (1..8) and group, its values' captions, the panel heading and lines, and
// its lock: the set-up document (item number) that opens the values from `lockedFrom` on (0: the
// whole row; document 0: never locked).
struct SettingOption {
  int row;
  // 0: left group, on cells 1..4 of the row; 1: right group, on cells 5..8.
  int right;
  // At most 4, the size of captions and byValue.
  int count;
  const char* captions[4];
  const char* heading;
  const char* line1;       // nullptr: line 1 is the value's own line (byValue)
  const char* byValue[4];  // line 2 by value, or line 1 when line1 is nullptr
  int document;
  int lockedFrom;
};

// Example: frame colour has document 12 from value 2, so white and red are always open while blue
// and green need item 12 owned.
const SettingOption kOptions[SETTING_OPTION_COUNT] = {
    {1, 0, 4, {"枠の色・白", "枠の色・赤", "枠の色・青", "枠の色・緑"}, "枠色設定",
     "メッセージ枠の色を", {"白にします", "赤にします", "青にします", "緑にします"}, 12, 2},
    {2, 0, 4, {"敵当り判定・無し", "敵当り判定・１", "敵当り判定・２", "敵当り判定・３"},
     "敵当り判定設定", "敵の当り判定を",
     {"表示しない", "パターン１で表示", "パターン２で表示", "パターン３で表示"}, 13, 2},
    {3, 0, 3, {"増援表示・くっきり", "増援表示・半透明", "増援表示・無し"}, "増援表示設定",
     "増援ボーナスを", {"くっきり表示", "半透明で表示", "表示しない"}, 14, 2},
    {4, 0, 3, {"得点表示・くっきり", "得点表示・半透明", "得点表示・無し"}, "得点表示設定",
     "スコア、ＬＶを", {"くっきり表示", "半透明で表示", "表示しない"}, 15, 2},
    {5, 0, 3, {"効果音・通常", "効果音・自武器無し", "効果音・無し"}, "効果音設定", "効果音を",
     {"鳴らす", "自武器のみ鳴らさない", "全く鳴らさない"}, 16, 2},
    {6, 0, 3, {"ＬＶダウン・半減", "ＬＶダウン・０化", "ＬＶダウン・無し"}, "ＬＶＤＡＷＮ設定",
     "ＥＸＰを", {"クリア時半分換金", "戦闘後毎回換金", "勝手に換金しない"}, 17, 2},
    {7, 0, 3, {"背景・通常", "背景・固定", "背景・網線"}, "背景設定", nullptr,
     {"普通に表示する", "スクロールしない", "網線を表示"}, 0, 0},
    {8, 0, 2, {"操作説明・オン", "操作説明・オフ"}, "操作説明表示", "画面左下に",
     {"表示する", "表示しない"}, 0, 0},
    {1, 1, 2, {"ＦＰＳ表示・オフ", "ＦＰＳ表示・オン"}, "ＦＰＳ設定", "画面左上にＦＰＳを",
     {"表示しない", "表示する"}, 0, 0},
    {2, 1, 4,
     {"弾当り判定・自×敵×", "弾当り判定・自○敵×", "弾当り判定・自×敵○", "弾当り判定・自○敵○"},
     "弾当り判定設定", "自弾当り判定を", {"表示しない", "表示する", "表示しない", "表示する"}, 18, 0},
    {3, 1, 2, {"スティック・オフ", "スティック・オン"}, "スティック設定", "アナログスティック",
     {"操作オフにする", "操作オンにする"}, 19, 0},
    {4, 1, 2, {"ＢＧＭ・オン", "ＢＧＭ・オフ"}, "ＢＧＭ設定", nullptr,
     {"ＢＧＭを鳴らす", "ＢＧＭを鳴らさない"}, 20, 0},
    {5, 1, 2, {"コメント・オン", "コメント・オフ"}, "コメント設定", "コメント機能を",
     {"有効にします", "無効にします"}, 21, 0},
    {6, 1, 3, {"タイトル・スキップ", "タイトル・通常", "タイトル・没バージョン"}, "タイトル設定",
     nullptr, {"スキップする", "普通に表示", "没バージョンを表示"}, 0, 0},
    {7, 1, 2, {"(Ｃ)表示・オン", "(Ｃ)表示・オフ"}, "(Ｃ)設定", "キャプチャに(C)日付を",
     {"表示する", "表示しない"}, 22, 0},
    {8, 1, 2, {"描写スキップ・オフ", "描写スキップ・オン"}, "描写スキップ", nullptr, {"オフ", "オン"},
     0, 0},
};

// The variable of an option stored as it stands (the FPS and caption options share the packed
// flags and have none).
int* SettingVariable(int option) {
  // FPS and caption return nullptr; SettingCurrentValue and ChooseSettingValue handle both options
  // before they reach this.
  switch (option) {
  case SETTING_FRAME_COLOR: return &g_SettingFrameColor;
  case SETTING_ENEMY_HITBOX: return &g_SettingEnemyHitboxView;
  case SETTING_POPUP: return &g_SettingPopupView;
  case SETTING_SCORE: return &g_SettingScoreView;
  case SETTING_SOUND_EFFECTS: return &g_SettingSoundEffects;
  case SETTING_EXP_CONVERSION: return &g_SettingExpConversion;
  case SETTING_BACKGROUND: return &g_SettingBackground;
  case SETTING_HELP: return &g_SettingHideHelp;
  case SETTING_SHOT_HITBOX: return &g_SettingShotHitboxView;
  case SETTING_STICK: return &g_SettingAnalogStick;
  case SETTING_MUSIC: return &g_SettingBgmOff;
  case SETTING_COMMENT: return &g_SettingCommentOff;
  case SETTING_TITLE: return &g_SettingTitleMode;
  case SETTING_DRAW_SKIP: return &g_SettingDrawSkip;
  default: return nullptr;
  }
}

int ValueInRange(int option, int value) { return value >= 0 && value < kOptions[option].count; }

void StopAllMusic() {
  // g_NewSlot serves as the loop counter and is left at SETTING_MUSIC_STOPPED.
  for (g_NewSlot = 0; g_NewSlot < SETTING_MUSIC_STOPPED; ++g_NewSlot)
    StopMusicHandle(g_MusicHandles[g_NewSlot]);
}

int CaptionX(int option) { return kOptions[option].right ? 240 : 48; }
// Row 1 captions sit at y 76, row 8 captions at y 412.
int CaptionY(int option) { return 48 * kOptions[option].row + 28; }

// The set-up document's icon on its frame over the current value, and the value's caption.
void DrawCurrentValues() {
  for (int option = 0; option < SETTING_OPTION_COUNT; ++option) {
    if (!SettingRowShown(option)) continue;
    const int value = SettingCurrentValue(option);
    // A stored value outside the option's range has no cell of its own: no highlight there.
    if (!ValueInRange(option, value)) continue;
    DrawMenuCell(SettingCell(option, value), g_BookIcons[kBookIconSetUp], 1);
    DrawSmallWhiteText(CaptionX(option), CaptionY(option), kOptions[option].captions[value]);
  }
}

// Only open values get a plate; the cell of a locked value stays bare.
void DrawValuePlates() {
  for (int option = 0; option < SETTING_OPTION_COUNT; ++option)
    for (int value = 0; value < kOptions[option].count; ++value)
      if (SettingValueOpen(option, value))
        DrawOverCell(SettingCell(option, value), g_SystemIcons[ICON_LOCKED_CELL]);
}

void DrawLines(const char* const* lines, const int* ys, int n) {
  for (int i = 0; i < n; ++i) DrawSmallWhiteText(kTextX, ys[i], lines[i]);
}

// What some values add below the panel's first two lines.
void DrawValueExtras(int option, int value) {
  if (option == SETTING_ENEMY_HITBOX && value >= 1) {
    constexpr int kPreview[3] = {12, 4, 13};
    // Values 1..3 pick bullet sprites 12, 4 and 13 through value - 1, shown at twice size.
    DrawImageRotated(540, 240, 2.0, 0.0, g_BulletSprites[kPreview[value - 1]], 1, 0);
  } else if (option == SETTING_EXP_CONVERSION && value == 0) {
    static const char* const kLines[] = {"※ＥＸＰ１万５千以下", "の場合０に。", "※ＥＸＰ３万以下",
                                         "の場合１万５千換金に。"};
    static const int kYs[] = {210, 230, 270, 290};
    DrawLines(kLines, kYs, 4);
  } else if (option == SETTING_SHOT_HITBOX) {
    DrawSmallWhiteText(kTextX, 190, "敵弾当り判定を");
    DrawSmallWhiteText(kTextX, 210, (value & 2) ? "表示する" : "表示しない");
  } else if (option == SETTING_STICK && value == 1) {
    static const char* const kLines[] = {"※注",           "スティックが無い場合", "戦闘中移動出来なく",
                                         "なります",       "スティックの傾きで",   "速度の微調整が可能に"};
    static const int kYs[] = {190, 210, 230, 250, 270, 290};
    DrawLines(kLines, kYs, 6);
  } else if (option == SETTING_DRAW_SKIP && value == 1) {
    static const char* const kLines[] = {"処理が軽くなりますが", "カクカクします。"};
    static const int kYs[] = {190, 210};
    DrawLines(kLines, kYs, 2);
  }
}

void DrawValuePanel(int option, int value) {
  const SettingOption& o = kOptions[option];
  DrawPanelHeading(kPanelX, "Change", o.heading);
  if (o.line1 == nullptr) {
    DrawPanelLine(kPanelX, 0, o.byValue[value]);
  } else {
    DrawPanelLine(kPanelX, 0, o.line1);
    DrawPanelLine(kPanelX, 1, o.byValue[value]);
  }
  DrawValueExtras(option, value);
}

void HandlePointerValue() {
  int option = 0, value = 0;
  // Closed values and empty cells show no panel and ignore key 1.
  if (!SettingAtCell(g_CursorCell, &option, &value) || !SettingValueOpen(option, value)) return;
  DrawValuePanel(option, value);
  // Only a fresh press, value 1, chooses the value.
  if (g_Buttons[0] == 1) ChooseSettingValue(option, value);
}

} // namespace

int SettingCell(int option, int value) {
  const SettingOption& o = kOptions[option];
  // Frame colour (row 1, left) takes cells 11..14 and FPS (row 1, right) takes 15..16. With at
  // most four values per group, the two groups never share a cell.
  return 10 * o.row + (o.right ? 5 : 1) + value;
}

int SettingValueCount(int option) { return kOptions[option].count; }

int SettingAtCell(int cell, int* option, int* value) {
  // Linear search over every value of every option; since cells are unique, the first hit is the
  // only one.
  for (int o = 0; o < SETTING_OPTION_COUNT; ++o)
    for (int v = 0; v < kOptions[o].count; ++v)
      if (SettingCell(o, v) == cell) {
        *option = o;
        *value = v;
        return 1;
      }
  return 0;
}

int SettingCurrentValue(int option) {
  if (option == SETTING_FPS) return FrameRateShown() ? 1 : 0;
  if (option == SETTING_CAPTION) return ScreenshotCaptionHidden() != 0 ? 1 : 0;
  return *SettingVariable(option);
}

int SettingValueOpen(int option, int value) {
  // The title row ignores document and lockedFrom: none of its values opens until stage 10 has a
  // best score above 0.
  if (option == SETTING_TITLE) {
    if (g_StageBestScore[kStageTen] <= 0) return 0;
    return value != kHiddenTitleValue || g_HiddenTitleUnlocked != 0;
  }
  const SettingOption& o = kOptions[option];
  // Document 0 never locks. lockedFrom 0 locks the whole row, as for the stick option, whose row
  // stays hidden until item 19 is owned.
  if (o.document == 0 || value < o.lockedFrom) return 1;
  return g_ItemOwned[o.document] > 0;
}

int SettingRowShown(int option) { return SettingValueOpen(option, 0); }

void ChooseSettingValue(int option, int value) {
  switch (option) {
  case SETTING_FPS:
    // With the flags as the sum of 2 (FPS) and 1 (caption), 2 or more means FPS is on. Flags 3
    // with FPS turned off become 1, which keeps the caption part.
    if (value == 0 && g_SettingOverlayFlags >= 2) g_SettingOverlayFlags -= 2;
    if (value == 1 && g_SettingOverlayFlags < 2) g_SettingOverlayFlags += 2;
    return;
  case SETTING_CAPTION:
    // Caption is the odd part: flags 2 with caption turned on become 3.
    if (value == 0 && g_SettingOverlayFlags % 2 != 0) g_SettingOverlayFlags -= 1;
    if (value == 1 && g_SettingOverlayFlags % 2 == 0) g_SettingOverlayFlags += 1;
    return;
  case SETTING_MUSIC:
    g_SettingBgmOff = value;
    // Turning music off also stops handles 0..143 at once; turning it on starts nothing here.
    if (value == 1) StopAllMusic();
    return;
  default:
    *SettingVariable(option) = value;
  }
}

int RunSettingsFrame() {
  // Plates and current values are drawn before input is read, so a value chosen this frame shows
  // its highlight from the next frame.
  DrawMenuBackground();
  CheckMenuQuit(1);
  DrawMenuPanel(kPanelX);
  DrawValuePlates();
  DrawCurrentValues();
  ReadMenuInput();
  // Key 2 leaves before the cursor moves and without EndMenuFrame.
  if (MenuBackPressed()) return 1;
  StepMenuCursor();
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_ARCHIVES);
  HandlePointerValue();
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

void RunSettingsMenu() {
  // Each pass is one frame, until RunSettingsFrame reports key 2.
  while (RunSettingsFrame() == 0) {
  }
}
