#include "battle/battle_display.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "battle/battle_input.h"
#include "battle/ship.h"
#include "common/slot_lanes.h"
#include "common/screen_utils.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_kinds.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/popup_slots.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/work_registers.h"

namespace {

constexpr int kBossRushId = BOSS_RUSH_STAGE_ID;
constexpr int kFirstGridId = WEAPON_TRIAL_STAGE_ID;     // the weapon trial and the drills fly over the grid
constexpr int kGridBackgroundSetting = 2;
constexpr int kGridStep = 40;

// Background image by stage id 0..20; -1 where the script chooses it (the boss rush).
constexpr int kStageBackground[] = {0,  6,  6,  2, 9,  15, 12, 18, 17, 25, 16,
                                    21, 11, 19, 4, 14, 22, 24, 20, -1, 1};
constexpr int kStageBackgroundCount = int(sizeof kStageBackground / sizeof kStageBackground[0]);

// Frames of a full progress bar by stage id 0..18.
constexpr int kStageProgressFrames[] = {6000, 6000, 6000, 6000, 6000, 6600, 6600,
                                        6000, 6000, 900,  7200, 6000, 7200, 8000,
                                        6000, 7200, 7200, 7200, 9800};
constexpr int kProgressStageCount =
    int(sizeof kStageProgressFrames / sizeof kStageProgressFrames[0]);

// Background tints.
constexpr int kDimTint = 122;
constexpr int kFullTint = 255;
constexpr int kDuskTint = 55;          // stage id 1 darkens to it, stage id 2 starts from it
constexpr int kDuskFrames = 6000;
constexpr int kDuskFramesPerStep = 30;
constexpr int kFadeInFrames = 1220;    // stage id 9 fades in over these frames
constexpr int kFadeInFramesPerStep = 10;
constexpr int kRushDefeatedAll = 19;   // the rush goes black once 19 bosses are beaten

bool DimStage(int stageId) {
  switch (stageId) {
    case 7: case 8: case 9: case 11: case 13: case 14: case 16: case 17: case 18: return true;
    default: return false;
  }
}

// Each offset is kept within one mirrored pair of tiles either way.
int WrapOffset(int offset, int half) {
  if (offset > half) return offset - 2 * half;
  if (offset < -half) return offset + 2 * half;
  return offset;
}

void DrawGrid() {
  ClearDrawTarget();
  for (int y = kGridStep; y < FIELD_HEIGHT; y += kGridStep)
    DrawLineSegment(0, y, FIELD_WIDTH, y, g_ColorWhite);
  for (int x = kGridStep; x < FIELD_WIDTH; x += kGridStep)
    DrawLineSegment(x, 0, x, FIELD_HEIGHT, g_ColorWhite);
}

// ---- Gauges ----
constexpr int kBarLength = 50;
constexpr int kBossBarWidth = 640;
constexpr int kGaugeAlpha = 122;
constexpr int kFullGaugeGreyStep = 10;
constexpr int kFullGaugeGreyCycle = 25;

// A divisor read from the loadout or the skill state; a crafted value of 0 must not stop the
// battle.
int64_t AtLeastOne(int64_t value) { return value < 1 ? 1 : value; }

int HpBarColor(int hp, int maxHp) {
  const int percent = hp * 100 / maxHp;
  if (percent >= 100) return g_ColorBlue;
  if (percent >= 50) return g_ColorGreen;
  if (percent >= 25) return g_ColorYellow;
  return g_ColorRed;
}

void DrawShipGauges() {
  const int x = g_PlayerX, y = g_PlayerY;
  DrawRectangle(x - 20, y - 35, x + 32, y - 20, g_ColorBlack, 0);
  DrawRectangle(x + 30, y - 10, x + 82, y + 10, g_ColorBlack, 0);
  DrawRectangle(x - 20, y + 20, x + 32, y + 36, g_ColorBlack, 0);
  DrawRectangle(x - 20, y + 25, x + 32, y + 31, g_ColorBlack, 0);

  int skillColor;
  if (g_SkillTimer > 0) {
    skillColor = g_BattleFrame % 2 == 0 ? g_ColorWhite : g_ColorBlack;
  } else if (g_SkillGauge < g_SkillCost) {
    skillColor = g_ColorGrey200;
  } else {
    const int v = g_BattleFrame % kFullGaugeGreyCycle * kFullGaugeGreyStep;
    skillColor = MakeColor(v, v, v);
  }
  DrawRectangle(x - 19, y - 34, x - 19 + SkillBarLength(), y - 21, skillColor, 1);

  const int maxHp = PlayerMaxHp();
  DrawRectangle(x + 31, y - 9, x + 31 + g_PlayerHp * kBarLength / maxHp, y + 9,
                HpBarColor(g_PlayerHp, maxHp), 1);

  const int energyColor[WEAPON_SLOT_COUNT] = {g_ColorLightRed, g_ColorLightGreen,
                                              g_ColorLightBlue};
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
    const int64_t len = int64_t(TruncateToInt(g_SlotEnergy[k])) * kBarLength /
                        AtLeastOne(g_SlotEnergyMax[k]);
    const int top = y + 21 + 5 * k;
    DrawRectangle(x - 19, top, x - 19 + int(len), top + 4, energyColor[k], 1);
  }
}

int BossBarLength(int hp) {
  if (g_BossHpDetail != 1) return kBossBarWidth;
  return int(int64_t(hp) * kBossBarWidth / g_BossMaxHp);
}

// Green above half, yellow above a quarter, red above 0; nothing at 0 or less.
void DrawBossBar(int hp, int maxHp, int top, int bottom) {
  if (hp <= 0) return;
  const int color = hp > maxHp / 2 ? g_ColorGreen : hp > maxHp / 4 ? g_ColorYellow : g_ColorRed;
  DrawRectangle(0, top, BossBarLength(hp), bottom, color, 1);
}

void DrawBossOrProgressBar() {
  if (g_BossMaxHp > 0) {
    if (g_BossMaxHp == TWIN_BOSS_MAX_HP) {
      DrawBossBar(g_EnemyHp[0], TWIN_BOSS_MAX_HP, 460, 470);
      DrawBossBar(g_EnemyHp[1], TWIN_BOSS_MAX_HP, 471, 481);
    } else {
      DrawBossBar(g_EnemyHp[0], g_BossMaxHp, 460, 481);
    }
    return;
  }
  const int frames = StageProgressFrames(g_StageId);
  if (frames == 0) return;
  const int len = int(int64_t(g_BattleFrame) * kBossBarWidth / frames);
  DrawRectangle(0, 470, len, 481, g_ColorGreen, 1);
  DrawRectangle(len, 470, kBossBarWidth, 481, g_ColorBlue, 1);
}

// ---- Status row ----
constexpr int kLetterRowCells = 26;
constexpr int kLetterRows = 6;
constexpr int kDigitRow = 6;
constexpr int kGlyphWidth = 12;
constexpr int kGlyphStep = 14;
constexpr int kRowTop = 2, kRowBottom = 26;
constexpr int kStatusAlpha = 150;
constexpr int kLevelsPerLabelRow = 10;
constexpr int kScorePerLabelRow = 20000;
constexpr int kExpPerLevel = 1000;
constexpr int kHpPerLevelUp = 10;

// Glyphs outside their sheet are not drawn.
void DrawLetter(int x, int row, char letter) {
  const int cell = kLetterRowCells * row + (letter - 'A');
  if (row < 0 || row >= kLetterRows || cell < 0 || cell >= kLetterRowCells * kLetterRows)
    return;
  DrawImageStretched(x, kRowTop, x + kGlyphWidth, kRowBottom, g_LetterGlyphs[cell], 1);
}

void DrawLabel(int x, int row, const char* letters) {
  for (int i = 0; letters[i] != '\0'; ++i) DrawLetter(x + kGlyphStep * i, row, letters[i]);
}

void DrawDigit(int x, int digit) {
  if (digit < 0 || digit > 9) return;
  DrawImageStretched(x, kRowTop, x + kGlyphWidth, kRowBottom,
                     g_DigitGlyphs[10 * kDigitRow + digit], 1);
}

// The value's last `count` decimal digits, the highest first.
void DrawNumber(int x, int value, int count) {
  int power = 1;
  for (int i = 1; i < count; ++i) power *= 10;
  for (int i = 0; i < count; ++i, power /= 10) DrawDigit(x + kGlyphStep * i, value / power % 10);
}

void CreditLevelUps() {
  for (;;) {
    g_Level = g_Exp / kExpPerLevel;
    if (g_Level > STATUS_LEVEL_MAX) g_Level = STATUS_LEVEL_MAX;
    // In 64 bits: the next thousand must not wrap for an EXP near the top of the range.
    if (int64_t(g_Exp) < int64_t(kExpPerLevel) * (int64_t(g_LevelUpsCredited) + 1)) break;
    g_PlayerHp += kHpPerLevelUp;
    g_LevelUpsCredited += 1;
    if (g_PlayerHp > PlayerHpCap()) g_PlayerHp = PlayerHpCap();
  }
}

void DrawMedalIcons() {
  if (g_MedalEligible != 1) return;
  if (g_NoPickupCounter == 2) DrawImageAt(560, kRowTop, g_SystemIcons[70], 1);
  if (g_PlayerHp >= PlayerHpCap() / 2) DrawImageAt(573, kRowTop, g_SystemIcons[71], 1);
  if (g_NoSkillCounter == 2) DrawImageAt(586, kRowTop, g_SystemIcons[72], 1);
  bool unusedSlot = false;
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) unusedSlot = unusedSlot || g_SlotUnused[k] != 0;
  if (unusedSlot) DrawImageAt(599, kRowTop, g_SystemIcons[73], 1);
  if (g_CpMargin >= 2) DrawImageAt(612, kRowTop, g_SystemIcons[74], 1);
}

void DrawStatusRow() {
  if (g_SettingScoreView == 2) return;
  if (DrawingSkipped()) { // only the blend is left as the row leaves it
    SetBlendMode(0, 0);
    return;
  }
  if (g_SettingScoreView == 1) SetBlendMode(1, kStatusAlpha);
  const int row = LevelLabelRow(g_Level);
  DrawLabel(2, row, "LV");
  DrawNumber(36, g_Level, 2);
  DrawLabel(86, row, "EXP");
  DrawNumber(184, g_Exp, 8);
  DrawLabel(368, ScoreLabelRow(g_BattleScore), "SCORE");
  DrawNumber(458, g_BattleScore, 7);
  DrawMedalIcons();
  SetBlendMode(0, 0);
}

// ---- Popups ----
constexpr int kPopupLineHeight = 24;
constexpr int kPopupStep = 3;
constexpr int kPopupAlpha = 150;

// The width of each popup's text as last measured, with the text and the default font it was
// measured for: a popup shows the same text for 200 frames, and measuring it anew every frame
// cost more than the rest of a replay check's frame. The widths are also forgotten at every
// battle's start.
struct PopupWidth {
  bool known = false;
  char text[POPUP_TEXT_SIZE] = {};
  int fontGeneration = 0; // DefaultFontGeneration() when measured
  int width = 0;
};
PopupWidth g_PopupWidths[POPUP_SLOT_COUNT];

// `font`: DefaultFontGeneration() now.
int PopupTextWidth(int i, int font) {
  PopupWidth& w = g_PopupWidths[i];
  if (!w.known || w.fontGeneration != font ||
      std::memcmp(w.text, g_PopupText[i], POPUP_TEXT_SIZE) != 0) {
    w.width = MeasureFormattedText("%s", g_PopupText[i]);
    std::memcpy(w.text, g_PopupText[i], POPUP_TEXT_SIZE);
    w.fontGeneration = font;
    w.known = true;
  }
  return w.width;
}

} // namespace

int StageBackgroundIndex(int stageId) {
  if (stageId < 0 || stageId >= kStageBackgroundCount) return -1;
  return kStageBackground[stageId];
}

int StageProgressFrames(int stageId) {
  if (stageId < 0 || stageId >= kProgressStageCount) return 0;
  return kStageProgressFrames[stageId];
}

int StageBackgroundTint() {
  int tint = kFullTint;
  if (DimStage(g_StageId)) tint = kDimTint;
  switch (g_StageId) {
    case 1:
      tint = g_BattleFrame <= kDuskFrames ? kFullTint - g_BattleFrame / kDuskFramesPerStep
                                          : kDuskTint;
      break;
    case 2:
      tint = g_BattleFrame <= kDuskFrames ? kDuskTint + g_BattleFrame / kDuskFramesPerStep
                                          : kFullTint;
      break;
    case 9:
      if (g_BattleFrame < kFadeInFrames) tint = g_BattleFrame / kFadeInFramesPerStep;
      break;
    case kBossRushId:
      // Darkens after a boss falls and brightens toward the next.
      if (g_BossRushTimer > 2 * kDimTint) tint = kDimTint;
      else if (g_BossRushTimer > kDimTint) tint = g_BossRushTimer - kDimTint;
      else tint = kDimTint - g_BossRushTimer;
      break;
    default: break;
  }
  if (g_BossRushDefeated >= kRushDefeatedAll) tint = 0;
  return tint;
}

namespace {

// The image the background shows after DrawStageBackground has chosen it, or -1 for none: an
// index a script left outside the table draws nothing.
int StageBackgroundImage() {
  const int index = StageBackgroundIndex(g_StageId);
  const int shown = index >= 0 ? index : g_BackgroundIndex;
  return shown >= 0 && shown < BACKGROUND_IMAGE_COUNT ? g_BackgroundImages[shown] : -1;
}

bool GridBackground() {
  return g_StageId >= kFirstGridId || g_SettingBackground == kGridBackgroundSetting;
}

// Where the four tiles lie for wrapped offsets: tile A from ax and tile B (mirrored left-right)
// from bx across, both from top down, and both again mirrored top-bottom between flipTop and
// flipBottom (reversed corners mirror the image).
struct BackgroundTiles {
  int ax, bx, top, flipTop, flipBottom;
};

BackgroundTiles TilesAt(int scrollX1, int scrollX2, int scrollY) {
  const int h = BACKGROUND_TILE_HEIGHT, top = -scrollY;
  // The mirrored pair lies above the first pair, or below it.
  return {-scrollX1, -scrollX2, top, scrollY < 0 ? top : top + 2 * h, scrollY < 0 ? top - h : top + h};
}

// Whether two runs of `length` from a and from b together cover [0, limit).
bool RunsCover(int a, int b, int length, int limit) {
  auto alone = [&](int from) { return from <= 0 && from + length >= limit; };
  if (alone(a) || alone(b)) return true;
  if (a > b) std::swap(a, b);
  return a <= 0 && b <= a + length && b + length >= limit;
}

} // namespace

void DrawStageBackground() {
  const int index = StageBackgroundIndex(g_StageId);
  if (index >= 0) g_BackgroundIndex = index;
  if (GridBackground()) {
    DrawGrid();
    return;
  }
  g_BgScrollX1 = WrapOffset(g_BgScrollX1, BACKGROUND_TILE_WIDTH);
  g_BgScrollX2 = WrapOffset(g_BgScrollX2, BACKGROUND_TILE_WIDTH);
  g_BgScrollY = WrapOffset(g_BgScrollY, BACKGROUND_TILE_HEIGHT);
  if (DrawingSkipped()) { // the tiles draw nothing: only the tint they leave behind is kept
    SetDrawTint(kFullTint, kFullTint, kFullTint);
    return;
  }
  const int tint = StageBackgroundTint();
  SetDrawTint(tint, tint, tint);
  const int image = StageBackgroundImage();
  const int w = BACKGROUND_TILE_WIDTH, h = BACKGROUND_TILE_HEIGHT;
  const BackgroundTiles t = TilesAt(g_BgScrollX1, g_BgScrollX2, g_BgScrollY);
  DrawImageStretched(t.ax, t.top, t.ax + w, t.top + h, image, 0);
  DrawImageStretched(t.bx + w, t.top, t.bx, t.top + h, image, 0);
  DrawImageStretched(t.ax, t.flipTop, t.ax + w, t.flipBottom, image, 0);
  DrawImageStretched(t.bx + w, t.flipTop, t.bx, t.flipBottom, image, 0);
  SetDrawTint(kFullTint, kFullTint, kFullTint);
}

bool StageBackgroundCoversScreen() {
  if (GridBackground()) return true; // the grid starts with a clear of its own
  int width = 0, height = 0;
  if (GetImageSize(StageBackgroundImage(), &width, &height) != 0 || width <= 0 || height <= 0)
    return false;
  const int w = BACKGROUND_TILE_WIDTH, h = BACKGROUND_TILE_HEIGHT;
  const BackgroundTiles t = TilesAt(WrapOffset(g_BgScrollX1, w), WrapOffset(g_BgScrollX2, w),
                                    WrapOffset(g_BgScrollY, h));
  const int flipped = t.flipTop < t.flipBottom ? t.flipTop : t.flipBottom;
  return RunsCover(t.ax, t.bx, w, FIELD_WIDTH) && RunsCover(t.top, flipped, h, FIELD_HEIGHT);
}

int LevelLabelRow(int level) {
  const int row = (level - 1) / kLevelsPerLabelRow;
  if (row < 0) return 0;
  return row > kLetterRows - 1 ? kLetterRows - 1 : row;
}

int ScoreLabelRow(int score) {
  if (score <= 0) return kLetterRows - 1;
  if (score > (kLetterRows - 1) * kScorePerLabelRow) return 0;
  return kLetterRows - 1 - score / kScorePerLabelRow;
}

int SkillBarLength() {
  if (g_SkillTimer > 0)
    return int(int64_t(g_SkillTimer) * kBarLength / AtLeastOne(SkillDuration()));
  if (g_SkillGauge < g_SkillCost)
    return int(int64_t(g_SkillGauge) * 10000 / AtLeastOne(g_SkillCost) / 200);
  return kBarLength;
}

int DrawBattleGauges() {
  const bool drawing = DrawingSkipped() == 0; // the bars only draw
  if (drawing && g_DeathTimer == 0) DrawShipGauges();
  SetBlendMode(1, kGaugeAlpha);
  if (drawing) DrawBossOrProgressBar();
  SetBlendMode(0, 0);
  return 0;
}

int UpdateLevelAndStatusBar() {
  CreditLevelUps();
  g_DisplayLevel = g_Level - 1;
  DrawStatusRow();
  return 0;
}

void ForgetPopupWidths() {
  for (PopupWidth& w : g_PopupWidths) w.known = false;
}

int UpdateReinforcementPopups() {
  if (g_SettingPopupView == 1) SetBlendMode(1, kPopupAlpha);
  const bool drawing = DrawingSkipped() == 0;
  const int font = DefaultFontGeneration(); // neither measuring nor drawing changes the font
  // Most of the slots are free on most frames: the pass looks at four timers at a time.
  RunPoolPass(g_PopupTimer, POPUP_SLOT_COUNT, [drawing, font](int i) {
    g_PopupTimer[i] -= 1;
    const int width = PopupTextWidth(i, font);
    if (3 * g_PopupTimer[i] < width) g_PopupX[i] += kPopupStep;           // sliding out
    else if (g_PopupX[i] > FIELD_WIDTH - width) g_PopupX[i] -= kPopupStep; // sliding in
    if (drawing)
      DrawFormattedText(g_PopupX[i], kPopupLineHeight * i, g_ColorWhite, "%s", g_PopupText[i]);
  });
  SetBlendMode(0, 0);
  return 0;
}
