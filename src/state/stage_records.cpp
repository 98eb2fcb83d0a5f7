/*
 * Defines the per-stage records with their new-game values, and SetNewStageRecords restores
 * exactly those values. Highest-style records start at 0. Lowest-style records start at a ceiling:
 * 100 for clear level, 999 for stats and CP, and 999999 for time and EXP. A first clear therefore
 * replaces them whenever its value is strictly below the ceiling. The static initialisers and the
 * reset loop must keep identical values. g_MedalValue is defined here but is not reset.
 */
#include "state/stage_records.h"

// Initial values are the new-game values: nothing cleared, every "lowest" record at its
// ceiling so that the first clear replaces it.
#define STAGE_FILL(v) {v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v}
int g_StageBestScore[STAGE_COUNT] = {};
// STAGE_FILL spells out exactly 20 copies to match STAGE_COUNT. More copies would not compile, and
// fewer would leave the remaining stages at 0, which no lower value could replace.
int g_StageClearLevel[STAGE_COUNT] = STAGE_FILL(100);
int g_StageKillMedal[STAGE_COUNT] = {};
int g_StageMedalGreen[STAGE_COUNT] = {};
int g_StageMedalBlue[STAGE_COUNT] = {};
int g_StageMedalCrimson[STAGE_COUNT] = {};
int g_StageMedalGold[STAGE_COUNT] = {};
int g_StageMedalViolet[STAGE_COUNT] = {};

int g_RecMaxKillsLv5[STAGE_COUNT] = {};
int g_RecBestTimeLv5[STAGE_COUNT] = STAGE_FILL(999999);
int g_RecMinArmorLv5[STAGE_COUNT] = STAGE_FILL(999);
int g_RecMaxArmorRateLv5[STAGE_COUNT] = {};
int g_RecMinVernierLv5[STAGE_COUNT] = STAGE_FILL(999);
int g_RecMinForceLv5[STAGE_COUNT] = STAGE_FILL(999);
int g_RecMinExpLv5[STAGE_COUNT] = STAGE_FILL(999999);
int g_RecMinCpLv5[STAGE_COUNT] = STAGE_FILL(999);
int g_RecMaxMedalValueLv5[STAGE_COUNT] = {};
int g_RecMaxKills[STAGE_COUNT] = {};
int g_RecBestTime[STAGE_COUNT] = STAGE_FILL(999999);
int g_RecMinArmor[STAGE_COUNT] = STAGE_FILL(999);
int g_RecMaxArmorRate[STAGE_COUNT] = {};
int g_RecMinVernier[STAGE_COUNT] = STAGE_FILL(999);
int g_RecMinForce[STAGE_COUNT] = STAGE_FILL(999);
int g_RecMinExp[STAGE_COUNT] = STAGE_FILL(999999);
int g_RecMinCp[STAGE_COUNT] = STAGE_FILL(999);
int g_RecMaxMedalValue[STAGE_COUNT] = {};

#undef STAGE_FILL

// Resets the Lv5 set and the every-battle set together, to the same values as the initialisers
// above.
void SetNewStageRecords() {
  for (int s = 0; s < STAGE_COUNT; ++s) {
    g_StageBestScore[s] = 0;
    g_StageClearLevel[s] = 100;
    g_StageKillMedal[s] = 0;
    g_StageMedalGreen[s] = g_StageMedalBlue[s] = g_StageMedalCrimson[s] = 0;
    g_StageMedalGold[s] = g_StageMedalViolet[s] = 0;
    g_RecMaxKillsLv5[s] = g_RecMaxKills[s] = 0;
    g_RecBestTimeLv5[s] = g_RecBestTime[s] = 999999;
    g_RecMinArmorLv5[s] = g_RecMinArmor[s] = 999;
    g_RecMaxArmorRateLv5[s] = g_RecMaxArmorRate[s] = 0;
    g_RecMinVernierLv5[s] = g_RecMinVernier[s] = 999;
    g_RecMinForceLv5[s] = g_RecMinForce[s] = 999;
    g_RecMinExpLv5[s] = g_RecMinExp[s] = 999999;
    g_RecMinCpLv5[s] = g_RecMinCp[s] = 999;
    g_RecMaxMedalValueLv5[s] = g_RecMaxMedalValue[s] = 0;
  }
}

int g_MedalValue = 0;
