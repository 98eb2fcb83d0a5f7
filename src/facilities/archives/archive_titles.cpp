/*
 * Decides which of the archive titles are earned and places each title on a grid of cells.
 * TITLE_TABLE holds only the texts shown for a title. TitleRuleHolds tests one rule against
 * per-stage records, campaign totals and development limits through the small stage helpers.
 * ComputeTitleFlags runs every rule in order and derives the last title from the others. TitleCell
 * and TitleAtCell convert between a title index and its cell in both directions.
 */
#include "facilities/archives/archive_titles.h"

#include <cstdint>

#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/stage_records.h"

// Titles 17 to 19 read "以下" while their rules are strict, and title 19's line names 400 while
// its rule asks for a sum below 300: the texts are kept as the players know them.
const TitleRow TITLE_TABLE[TITLE_COUNT] = {
    {"Hero", "勇者", {"ステージ１０", "クリア"}, "Ｅ"},
    {"Veltnark", "撃墜王", {"ステージ２０", "クリア"}, "Ｄ"},
    {"Golden satan", "金色の悪魔", {"全ステージ", "スコアランクＳ"}, "Ｃ"},
    {"Darkness king", "闇の魔王", {"総スコア", "３３３万以上"}, "ＳＳＳ"},
    {"Golden angel", "金色の天使", {"全ステージ", "レベルランクＳ"}, "Ｃ"},
    {"Shine messiah", "光の救世主", {"総ＬＶ", "６０以下"}, "ＳＳＳ"},
    {"Pokerone master", "ぽけろねマスター", {"データベース", "コンプリート"}, "Ｃ"},
    {"Super doctor", "超博士", {"物質開発", "コンプリート"}, "ＳＳＳ"},
    {"Green whirlwind", "深緑の旋風", {"緑勲章", "コンプリート"}, "Ｂ"},
    {"Blue lightning", "蒼青の稲妻", {"青勲章", "コンプリート"}, "Ａ"},
    {"Violet shooting star", "明紫の流星", {"紫勲章", "コンプリート"}, "Ｂ"},
    {"Crimson Death", "真紅の死神", {"紅勲章", "コンプリート"}, "Ｓ"},
    {"Golden hero", "黄金の英雄", {"金勲章", "コンプリート"}, "Ｓ"},
    {"ACE ster", "撃墜の星", {"全ステージ", "撃墜勲章Ｅ以上"}, "Ｃ"},
    {"ACE gentleman", "撃墜紳士", {"全ステージ", "撃墜勲章Ｓ以上"}, "ＳＳ"},
    {"ACE baka", "熱血撃墜馬鹿", {"勲章", "コンプリート"}, "ＳＳＳＳ"},
    {"Speed ster", "神速の星", {"最速クリアタイム", "合計２０万以下"}, "Ｂ"},
    {"Spelunker", "古代スペランカ人", {"最低耐久", "合計６００以下"}, "Ｓ"},
    {"16hits master", "連射名人", {"最低火力", "合計１０００以下"}, "Ｓ"},
    {"90 pixel/sec", "秒速９０ピクセル", {"最低機動", "合計４００以下"}, "Ｓ"},
    {"Invincible king", "無敵王", {"最高耐久率", "合計１万６千以上"}, "ＳＳＳ"},
    {"Climax ACE", "撃墜無双", {"最高撃墜数", "合計４万以上"}, "Ｓ"},
    {"Trillion star", "兆星", {"総撃墜数", "１００万以上"}, "Ｃ"},
    {"ACE of ACE", "人の中の撃墜王", {"称号", "コンプリート"}, "ＳＳＳＳＳ"},
};

namespace {

// Title 14 needs every stage's kill medal grade to be at least this value.
constexpr int kKillMedalGradeS = 6;

// Every stage's entry of `values` at least `floor`.
bool EveryStageAtLeast(const int* values, int floor) {
  for (int s = 0; s < STAGE_COUNT; ++s)
    if (values[s] < floor) return false;
  return true;
}

// False as soon as one stage exceeds the ceiling; used by title 4 with a ceiling of 10.
bool EveryStageAtMost(const int* values, int ceiling) {
  for (int s = 0; s < STAGE_COUNT; ++s)
    if (values[s] > ceiling) return false;
  return true;
}

// A stage counts as set when its entry is nonzero, so any medal grade above 0 satisfies title 13.
bool EveryStageSet(const int* flags) {
  for (int s = 0; s < STAGE_COUNT; ++s)
    if (flags[s] == 0) return false;
  return true;
}

// Summed in 64 bits, so large per-stage records cannot overflow the total before it is compared.
int64_t StageSum(const int* values) {
  int64_t sum = 0;
  for (int s = 0; s < STAGE_COUNT; ++s) sum += values[s];
  return sum;
}

// Covers every element of g_KillCounts, including those from 190 onward that item pickups
// increment. Every item must therefore have been collected at least once.
bool DatabaseComplete() {
  for (int k : g_KillCounts)
    if (k == 0) return false;
  return true;
}

// Needs every ability at its maximum level, each stat's upper limit at or above its bound, and
// each lower limit at 0 or below.
bool DevelopmentComplete() {
  for (int m : g_AbilityMaxLevel)
    if (m < ABILITY_LEVEL_CAP) return false;
  return g_ArmorUpperLimit >= 500 && g_VernierUpperLimit >= 100 && g_ForceUpperLimit >= 200 &&
         g_EngineUpperLimit >= 150 && g_ArmorLowerLimit <= 0 && g_VernierLowerLimit <= 0 &&
         g_ForceLowerLimit <= 0 && g_EngineLowerLimit <= 0;
}

// Needs all five colour medals and the top kill medal grade on every stage.
bool EveryMedalComplete() {
  for (int s = 0; s < STAGE_COUNT; ++s) {
    if (g_StageMedalGreen[s] == 0 || g_StageMedalBlue[s] == 0 || g_StageMedalViolet[s] == 0 ||
        g_StageMedalCrimson[s] == 0 || g_StageMedalGold[s] == 0)
      return false;
    if (g_StageKillMedal[s] < KILL_MEDAL_GRADE_MAX) return false;
  }
  return true;
}

} // namespace

int TitleRuleHolds(int title) {
  switch (title) {
  // Elements 9 and 19 are the tenth and twentieth stages; any best score above 0 counts. Any other
  // index, including 23, returns 0.
  case 0: return g_StageBestScore[9] > 0;
  case 1: return g_StageBestScore[19] > 0;
  case 2: return EveryStageAtLeast(g_StageBestScore, 100000);
  case 3: return g_TotalBestScore >= 3330000;
  case 4: return EveryStageAtMost(g_StageClearLevel, 10);
  case 5: return g_TotalClearLevel <= 60;
  case 6: return DatabaseComplete();
  case 7: return DevelopmentComplete();
  case 8: return EveryStageSet(g_StageMedalGreen);
  case 9: return EveryStageSet(g_StageMedalBlue);
  case 10: return EveryStageSet(g_StageMedalViolet);
  case 11: return EveryStageSet(g_StageMedalCrimson);
  case 12: return EveryStageSet(g_StageMedalGold);
  case 13: return EveryStageSet(g_StageKillMedal);
  case 14: return EveryStageAtLeast(g_StageKillMedal, kKillMedalGradeS);
  case 15: return EveryMedalComplete();
  case 16: return StageSum(g_RecBestTimeLv5) <= 200000;
  case 17: return StageSum(g_RecMinArmorLv5) < 600;
  case 18: return StageSum(g_RecMinForceLv5) < 1000;
  case 19: return StageSum(g_RecMinVernierLv5) < 300;
  case 20: return StageSum(g_RecMaxArmorRateLv5) >= 16000;
  case 21: return StageSum(g_RecMaxKillsLv5) >= 40000;
  case 22: return g_LifetimeKills >= 1000000;
  default: return 0;
  }
}

void ComputeTitleFlags(int flags[TITLE_COUNT]) {
  int all = 1;
  // Only the first 23 rules are tested, and `all` stays 1 only while each of them holds. If title
  // 5 fails, for example, flag 23 is 0.
  for (int i = 0; i < TITLE_COUNT - 1; ++i) {
    flags[i] = TitleRuleHolds(i) ? 1 : 0;
    all &= flags[i];
  }
  flags[TITLE_COUNT - 1] = all;
}

// For title 13: 13 / 8 = 1 gives row 10 × 5 = 50, and 13 % 8 + 1 = 6, so the cell is 56.
int TitleCell(int title) { return 10 * (3 + 2 * (title / 8)) + title % 8 + 1; }

int TitleAtCell(int cell) {
  // Scans all 24 titles. Cells between the rows, such as 39 or 41, match none of them and give -1.
  for (int i = 0; i < TITLE_COUNT; ++i)
    if (TitleCell(i) == cell) return i;
  return -1;
}
