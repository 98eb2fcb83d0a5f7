// The stage-script pass of the battle frame and the scripts it chooses between. Every script
// takes no arguments, runs once per battle frame and returns 0.
#pragma once

// Chooses this frame's need-based pickup (g_NextItemType) from the ship's HP, the weapons'
// energy and the items dropped so far, then adds 1 to g_BattleFrame and runs the script of
// g_StageId: 0..18 the numbered stages, 19 the boss rush, 20 the tutorial, any other id the
// drill script (the weapon trial and the boss drills).
int RunStageScript();
// The first step of RunStageScript: the four needs and the item type they choose.
void ChooseNextItemType();

int RunStageScript00();
int RunStageScript01();
int RunStageScript02();
int RunStageScript03();
int RunStageScript04();
int RunStageScript05();
int RunStageScript06();
int RunStageScript07();
int RunStageScript08();
int RunStageScript09();
int RunStageScript10();
int RunStageScript11();
int RunStageScript12();
int RunStageScript13();
int RunStageScript14();
int RunStageScript15();
int RunStageScript16();
int RunStageScript17();
int RunStageScript18();
int RunBossRushScript();
int RunTutorialScript();
int RunDrillScript();
