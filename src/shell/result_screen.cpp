/*
 * Settles a finished battle against the stage records and shows the result screen. SettleResult
 * zeroes the g_Result tally, then compares the score, the level, the medals and the kill grades
 * with the stored records. Each improvement is paid through PayReward, and each item is marked as
 * shown or new. DrawResultFrame reads those flags and draws the screen once. The wait loop then
 * polls keys 1 to 3 to leave, while key 4 saves the pending replay. Only after leaving are the EXP
 * converted into capital and the stage maps 11 to 20 unlocked by the record totals.
 */
#include "shell/result_screen.h"

#include "battle/battle_input.h"
#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "persistence/replay_files.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/stage_records_rules.h"
#include "state/startup_config.h"

// Sum of the Points paid in this result; it picks the jingle and is added to g_TotalPoints.
int g_ResultEarnings = 0;
int g_ResultSkillUses = 0;
int g_ResultNewBestScore = 0;
int g_ResultNewClearLevel = 0;
// Per medal: shown when its condition held this battle, new when first earned on this stage.
int g_ResultMedalShown[5] = {};
int g_ResultMedalNew[5] = {};
int g_ResultGradeShown[KILL_GRADE_TIERS] = {};
int g_ResultGradeNew[KILL_GRADE_TIERS] = {};

namespace {

constexpr int kLastStageWithNextMap = 8; // a first clear of stages 1..9 opens the next map
constexpr int kStage10 = 9;
// Cap on the level derived from EXP.
constexpr int kLevelMax = 99;
// Pause between key polls in the wait loop.
constexpr int kPollSleepMs = 16;
constexpr int kPlayOnce = 1;
constexpr int kGlyphRow = 0;   // letter glyph colour row
constexpr int kDigitRow = 6;   // digit glyph colour row (entries 60..69)
constexpr int kGlyphWidth = 15;
constexpr int kGlyphHeight = 20;
constexpr int kGlyphPitch = 19;
constexpr int kLeftUnitsX = 297;
constexpr int kIconNewBadge = 88;
constexpr int kIconTallyFirst = 80;
constexpr int kBookIconGradeFirst = 7;
constexpr int kBookIconGradeHigh = 12;

// One reward: Points and earnings by `points`, capital by `capital`.
void PayReward(int64_t points, int64_t capital) {
  AddClamped(&g_Points, points);
  AddClamped(&g_ResultEarnings, points);
  AddClamped(&g_Capital, capital);
}

// Stage maps 11..20 (map index 10..19) and what unlocks them.
struct MapUnlock {
  int map;
  int minBestScore;   // total best score at least this (0: no condition)
  int maxClearLevel;  // total clear level at most this (0: no condition)
};
// Each entry is checked on its own. Example: a total best score of 800000 and a total clear level
// of 1200 unlock maps 10, 11 and 12; map 13 needs 1100 or less.
constexpr MapUnlock kMapUnlocks[] = {
    {10, 500000, 0},  {11, 0, 1400},    {12, 750000, 0},  {13, 0, 1100},
    {14, 1000000, 0}, {15, 0, 800},     {16, 1250000, 0}, {17, 0, 540},
    {18, 1500000, 0}, {19, 1710000, 328},
};

// Left column rows: label, y, and how many digits the value may show.
struct ResultRow {
  const char* label;
  int y;
  int digits;
};
// Same order as the values array in DrawResultFrame.
constexpr ResultRow kRows[] = {
    {"SCORE", 50, 6},  {"LV", 80, 2},       {"TIME", 110, 6},     {"GEKITUI", 140, 6},
    {"DAMAGE", 170, 4}, {"ZCRYSTAL", 200, 3}, {"CUSTOM", 230, 3}, {"GPOINT", 260, 4},
};
// The CUSTOM row is drawn with DrawDigitNumberPadded; every other row uses DrawDigitNumber.
constexpr int kRowCustom = 6;
constexpr int kGradeIconX[KILL_GRADE_TIERS] = {67, 86, 105, 124, 143, 164, 183, 202, 221, 240};

void DrawBadge(int x, int y) {
  DrawImageStretched(x, y, x + 48, y + 48, g_SystemIcons[kIconNewBadge], 1);
}

void DrawLeftValue(int row, int value) {
  if (row == kRowCustom)
    DrawDigitNumberPadded(value, kRows[row].digits, kDigitRow, kLeftUnitsX, kRows[row].y,
                          kGlyphWidth, kGlyphHeight, kGlyphPitch);
  else
    DrawDigitNumber(value, kRows[row].digits, kDigitRow, kLeftUnitsX, kRows[row].y, kGlyphWidth,
                    kGlyphHeight, kGlyphPitch);
}

int GameKeyDown(int key) {
  // Key is 0 to 3. It counts as down when the keyboard binding is down or any bit of the pad
  // binding is set on pad 1.
  if (IsKeyDown(g_KeyBindings[key]) == 1) return 1;
  return (GetPadButtons(1) & g_PadBindings[key]) != 0;
}

} // namespace

void ResetResultTally() {
  g_ResultEarnings = 0;
  g_ResultSkillUses = 2 - g_NoSkillCounter;
  g_ResultNewBestScore = 0;
  g_ResultNewClearLevel = 0;
  for (int m = 0; m < MEDAL_COUNT; ++m) g_ResultMedalShown[m] = g_ResultMedalNew[m] = 0;
  for (int k = 0; k < KILL_GRADE_TIERS; ++k) g_ResultGradeShown[k] = g_ResultGradeNew[k] = 0;
}

// Only a strictly higher score counts. A first clear (best 0) of stages 1 to 9 also gives the next
// map. Example: best 40000 and score 52000 pay 24000 capital, plus the Points difference of
// BestScoreTerms.
int SettleBestScore() {
  const int s = g_StageId;
  const int best = g_StageBestScore[s];
  if (g_BattleScore <= best) return 0;
  if (best == 0 && s <= kLastStageWithNextMap) g_MapBookOwned[s + 1] = 1;
  PayReward(BestScoreTerms(s, g_BattleScore) - BestScoreTerms(s, best),
            2 * (int64_t(g_BattleScore) - best));
  g_StageBestScore[s] = g_BattleScore;
  g_ResultNewBestScore = 1;
  return 1;
}

// A lower level is better. Example: stored 30 and level 12 pay 36000 capital, plus the
// ClearLevelTerms difference.
int SettleClearLevel() {
  const int s = g_StageId;
  const int stored = g_StageClearLevel[s];
  if (g_Level >= stored) return 0;
  PayReward(ClearLevelTerms(g_Level) - ClearLevelTerms(stored),
            2000 * (int64_t(stored) - g_Level));
  g_StageClearLevel[s] = g_Level;
  g_ResultNewClearLevel = 1;
  return 1;
}

void SettleMedals() {
  if (g_MedalEligible != 1) return;
  for (int m = 0; m < MEDAL_COUNT; ++m) {
    if (!MedalConditionHolds(m)) continue;
    g_ResultMedalShown[m] = 1;
    int* held = StageMedalArray(m);
    // A medal already held on this stage is still shown, but it is paid only once.
    if (held[g_StageId] == 1) continue;
    held[g_StageId] = 1;
    PayReward(MEDAL_REWARD, MEDAL_REWARD);
    g_ResultMedalNew[m] = 1;
  }
}

// A tier is reached at 100 * k medal value. The stored grade climbs one tier at a time, and only
// from k - 1. Example: value 350 and stored grade 1 show tiers 1 to 3, and tiers 2 and 3 are new
// and paid.
void SettleKillGrades() {
  if (g_MedalEligible != 1) return;
  int* grade = &g_StageKillMedal[g_StageId];
  for (int k = 1; k <= KILL_GRADE_TIERS; ++k) {
    if (g_MedalValue < 100 * k) continue;
    g_ResultGradeShown[k - 1] = 1;
    if (*grade != k - 1) continue;
    *grade = k;
    const int step = KILL_GRADE_BONUS[k] - KILL_GRADE_BONUS[k - 1];
    PayReward(step, step);
    g_ResultGradeNew[k - 1] = 1;
  }
}

// SettleKillGrades reads g_MedalValue after ComputeMedalValue has run. g_TotalPoints gets the
// earnings last, after every PayReward of this result.
void SettleResult() {
  ResetResultTally();
  SettleBestScore();
  SettleClearLevel();
  SettleMedals();
  ComputeMedalValue();
  SettleKillGrades();
  ComputeRecordTotals();
  if (g_MedalEligible == 1) UpdateStageRecordSet(g_StageId, 1);
  UpdateStageRecordSet(g_StageId, 0);
  AddClamped(&g_TotalPoints, g_ResultEarnings);
}

int ResultJingleTrack(int earnings) {
  // Example: earnings of 25000 give MUSIC_JINGLE_FIRST + 3. At 640000 or more the result is -1,
  // and no jingle plays.
  if (earnings <= 0) return MUSIC_JINGLE_FIRST + 1;
  if (earnings < 10000) return MUSIC_JINGLE_FIRST;
  if (earnings < 40000) return MUSIC_JINGLE_FIRST + 3;
  if (earnings < 160000) return MUSIC_JINGLE_FIRST + 2;
  if (earnings < 640000) return MUSIC_JINGLE_FIRST + 4;
  return -1;
}

void ConvertResultExp() {
  // Only when conversion is on (setting 0). Example: 22000 EXP sell 15000 for a flat 45000,
  // leaving 7000, which is level 7. 41000 EXP sell half, 20500, for 61500 and leave level 20.
  if (g_SettingExpConversion == 0) {
    if (g_Exp <= 15000) {
      AddClamped(&g_Capital, 3 * int64_t(g_Exp));
      g_Exp = 0;
    } else if (g_Exp <= 30000) {
      AddClamped(&g_Capital, 45000);
      g_Exp -= 15000;
    } else {
      const int half = g_Exp / 2;
      AddClamped(&g_Capital, 3 * int64_t(half));
      g_Exp -= half;
    }
  }
  g_Level = g_Exp / 1000;
  if (g_Level > kLevelMax) g_Level = kLevelMax;
}

void UnlockMapsByTotals() {
  // Nothing unlocks before stage 10 has a best score. Maps already owned stay owned, because the
  // code only ever sets the flag.
  if (g_StageBestScore[kStage10] <= 0) return;
  for (const MapUnlock& u : kMapUnlocks) {
    const bool score = u.minBestScore == 0 || g_TotalBestScore >= u.minBestScore;
    const bool level = u.maxClearLevel == 0 || g_TotalClearLevel <= u.maxClearLevel;
    if (score && level) g_MapBookOwned[u.map] = 1;
  }
}

void DrawResultFrame() {
  DrawLetterWord("CONGRATULATION", kGlyphRow, 185, 10, kGlyphWidth, kGlyphHeight, 20);
  const int values[] = {g_BattleScore, g_Level, g_BattleFrame, g_BattleKills,
                        BattleHpRate(), g_ResultSkillUses, g_CustomPoints, g_MedalValue};
  for (int row = 0; row < int(sizeof(kRows) / sizeof(kRows[0])); ++row) {
    DrawLetterWord(kRows[row].label, kGlyphRow, 50, kRows[row].y, kGlyphWidth, kGlyphHeight,
                   kGlyphPitch);
    DrawLeftValue(row, values[row]);
  }

  const int tallies[8] = {g_ComboReinforceTally, g_NoDamageReinforceTally, g_CutReinforceTally,
                          g_NoMoveReinforceTally, g_NoFireReinforceTally, g_RushReinforceTally,
                          g_MissReinforceTally,   g_StockSpawnTally};
  for (int k = 0; k < 8; ++k) {
    DrawImageStretched(350, 15 + 48 * k, 444, 111 + 48 * k, g_SystemIcons[kIconTallyFirst + k],
                       1);
    DrawDigitNumber(tallies[k], 4, kDigitRow, 547, 55 + 48 * k, kGlyphWidth, kGlyphHeight,
                    kGlyphPitch);
  }

  if (g_ResultNewBestScore) DrawBadge(154, 22);
  if (g_ResultNewClearLevel) DrawBadge(154, 52);
  for (int m = 0; m < MEDAL_COUNT; ++m) {
    if (!g_ResultMedalShown[m]) continue;
    const int x = 63 + 48 * m;
    DrawImageStretched(x, 300, x + 48, 348, g_SystemIcons[ICON_MEDAL_GREEN + m], 1);
    if (g_ResultMedalNew[m]) DrawBadge(x, 300);
  }
  for (int k = 0; k < KILL_GRADE_TIERS; ++k) {
    if (!g_ResultGradeShown[k]) continue;
    const int x = kGradeIconX[k];
    // Tiers 1 to 5 have their own icons; tiers 6 to 10 share one.
    const int icon = k < 5 ? kBookIconGradeFirst + k : kBookIconGradeHigh;
    DrawImageStretched(x, 360, x + 48, 408, g_BookIcons[icon], 1);
    if (g_ResultGradeNew[k]) DrawBadge(x, 360);
  }

  if (g_SettingHideHelp == 0) {
    DrawTextDefaultFont(20, 450, "1,2,3キー　リザルトを抜ける", g_ColorWhite, g_ColorBlack);
    DrawTextDefaultFont(310, 450, "４キー　リプレイを取る", g_ColorWhite, g_ColorBlack);
  }
}

void RunResultScreen() {
  // The screen is drawn and presented once; the loop below only polls.
  ClearDrawTarget();
  SettleResult();
  DrawResultFrame();
  PresentBackBuffer();
  if (g_SettingBgmOff == 0) {
    const int track = ResultJingleTrack(g_ResultEarnings);
    if (track >= 0) PlayMusicHandle(g_MusicHandles[track], kPlayOnce);
  }

  // Key 4 acts once per press: a replay that could not be written stays pending, and a held
  // key must not ask again every pass.
  int key4Held = 0;
  for (;;) {
    if (GameKeyDown(0) || GameKeyDown(1) || GameKeyDown(2)) break;
    CheckScreenshotKey();
    const int key4 = GameKeyDown(3);
    // A replay longer than REPLAY_MAX_FRAMES is not offered.
    if (key4 && !key4Held && g_ReplayRecording == 1 && g_BattleFrame < REPLAY_MAX_FRAMES) {
      PlayMenuSound(SE_CONFIRM);
      if (SaveReplay() == 0) g_ReplayRecording = 0;
    }
    key4Held = key4;
    SleepMilliseconds(kPollSleepMs);
    CheckMenuQuit(0);
  }
  // The screen showed g_Level as it was before this conversion changes it.
  ConvertResultExp();
  UnlockMapsByTotals();
}
