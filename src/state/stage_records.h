// StageRecords: per stage (index 0..19 for stages 1..20) the best result reached: best score,
// lowest clear level, the kill-medal grade, five colour medals, and nine records kept twice:
// for battles started with at most 5000 EXP (names ending in Lv5) and for every battle.
// The result screen is their only writer; the save file stores them.
#pragma once

constexpr int STAGE_COUNT = 20;
constexpr int KILL_MEDAL_GRADE_MAX = 10;

extern int g_StageBestScore[STAGE_COUNT];     // 0: never cleared
extern int g_StageClearLevel[STAGE_COUNT];    // lowest level of a clear; 100: never
extern int g_StageKillMedal[STAGE_COUNT];     // kill-medal grade 0..10
extern int g_StageMedalGreen[STAGE_COUNT];    // 1 once awarded
extern int g_StageMedalBlue[STAGE_COUNT];
extern int g_StageMedalCrimson[STAGE_COUNT];
extern int g_StageMedalGold[STAGE_COUNT];
extern int g_StageMedalViolet[STAGE_COUNT];

// Battles started at level 5 or below.
extern int g_RecMaxKillsLv5[STAGE_COUNT];
extern int g_RecBestTimeLv5[STAGE_COUNT];
extern int g_RecMinArmorLv5[STAGE_COUNT];
extern int g_RecMaxArmorRateLv5[STAGE_COUNT];
extern int g_RecMinVernierLv5[STAGE_COUNT];
extern int g_RecMinForceLv5[STAGE_COUNT];
extern int g_RecMinExpLv5[STAGE_COUNT];
extern int g_RecMinCpLv5[STAGE_COUNT];
extern int g_RecMaxMedalValueLv5[STAGE_COUNT];
// Every battle.
extern int g_RecMaxKills[STAGE_COUNT];
extern int g_RecBestTime[STAGE_COUNT];
extern int g_RecMinArmor[STAGE_COUNT];
extern int g_RecMaxArmorRate[STAGE_COUNT];
extern int g_RecMinVernier[STAGE_COUNT];
extern int g_RecMinForce[STAGE_COUNT];
extern int g_RecMinExp[STAGE_COUNT];
extern int g_RecMinCp[STAGE_COUNT];
extern int g_RecMaxMedalValue[STAGE_COUNT];

// Every record back to its new-game value: nothing cleared, no medal, grade 0, every "lowest"
// record at its ceiling.
void SetNewStageRecords();

// The medal value of the battle the result screen is showing; read by its grade steps and the
// two records of the highest medal value.
extern int g_MedalValue;
