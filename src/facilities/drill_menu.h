// The drill menu: the weapon trial and the basic drill, always free, and the twenty boss
// drills, each offered once its stage has a best score and paid with coins. A drill is seeded
// like a sortie, never recorded, and ends back in this menu.
#pragma once

#include "state/battle_kinds.h"

constexpr int DRILL_BASIC_STAGE_ID = TUTORIAL_STAGE_ID;
constexpr int DRILL_TRIAL_STAGE_ID = WEAPON_TRIAL_STAGE_ID;
constexpr int DRILL_BOSS_COUNT = BOSS_DRILL_COUNT;
constexpr int DRILL_KEY4_BOSS = 18; // the one boss drill that key 4 starts too

// The drill on a cell: its stage id (21 trial, 20 basic, 21 + n boss drill n), or -1.
int DrillStageAtCell(int cell);
// The cell of boss drill n (1..20).
int BossDrillCell(int n);
// Coins a drill costs: 0 for the trial and the basic drill, 2 for boss drills 10 and 20, else 1.
int DrillPrice(int stageId);
// 1 when the drill is offered: the trial and the basic drill always, boss drill n once stage n
// has a best score.
int DrillOffered(int stageId);
// Pays and prepares a drill (save, level 0, stage id, seed from the clock, no recording, the
// alarm for boss drills, the battle seed): 0 when the battle may start, -1 when refused (too
// few coins: the refusal sound when `soundOnRefusal` is 1).
int PrepareDrill(int stageId, int soundOnRefusal);
// One frame; returns 1 when key 2 left it.
int RunDrillMenuFrame();
void RunDrillMenu();
