// The battle loop: one loop in which every battle kind and every replay playback runs, frame by
// frame in a fixed pass order, with the end-of-battle rules around it. The caller sets
// g_StageId, the recording or playback flags and seeds the generator before RunBattle.
#pragma once

// ---- Keys the loop reads itself (kit key codes and pad-1 button bits) ----
constexpr int SELF_DESTRUCT_PAD_BIT = 4096; // pad button 9
constexpr int PAUSE_PAD_BIT = 8192;         // pad button 10

// The ship's tenths-of-pixel y at which a battle ends (the bottom of the death fall, or the
// value the clear fly-out sets on its last step).
constexpr int BATTLE_END_Y10 = 30000;

// The result screen that follows a clear (BattleEndsWithResultScreen). The main road installs
// it at start-up (InstallStartupHooks); while none is installed a battle ends without it.
extern void (*g_ResultScreenHook)();

// The start of every new battle (a sortie, a drill, the weapon trial): level 0, the stage id, a
// run seed drawn from a generator seeded with the clock, the EXP the battle starts from, the
// replay flags (a battle with `record` 1 is recorded for its stage; the others are neither
// recorded nor played back) and, last, the generator seeded with the run seed. A playback starts
// otherwise: its seed, stage and EXP come from the replay file (StartReplayPlayback).
void BeginNewBattle(int stageId, int record);
// Resets the per-battle state, plays the episode's opening scene, runs frames until the end of
// the battle is requested and applies the end-of-battle rules. Returns 0. Esc or a closed window
// ends the process (code 1) without saving.
int RunBattle();
// Resets every per-battle value (ship, gauges, pools, counters) and shuffles the boss-rush
// order, drawing 18 random numbers whatever the battle kind.
int InitBattle();
// Asks the loop to leave at the end of the current frame.
int EndBattle();

// The pieces RunBattle is made of, in its order.
// Sets g_SceneId to the episode's opening scene and marks it seen, when this is the first
// sortie into a story stage outside a playback; 0 otherwise.
void ChooseOpeningScene();
// One battle frame: every pass, the end test and, unless the battle ended in it, the
// self-destruct key, the hit-box overlay, the pause, the waits and the presentation.
// Returns 1 when the battle ended in this frame.
int RunBattleFrame();
// The end of a battle: the final score, the result screen after a clear of a stage, then the
// end-of-battle rules.
void FinishBattle();
// The end-of-battle rules that follow the result screen: EXP conversion, lifetime kills, menu
// music, the boss rush's coin refund and, after a playback, the reload of the saved game.
void ApplyEndOfBattleRules();

// True when the battle just ended is followed by the result screen: the ship was not destroyed
// and the stage id names one of the 20 stages (the tutorial, trial and drills have none).
bool BattleEndsWithResultScreen();
// The final score: 0 or less becomes 1, a destroyed ship scores 0.
int FinalBattleScore(int score, int playerHp);
// Whether a frame is presented: always outside draw skip, during a skill, and on even frames.
bool BattleFramePresented(int frame, int drawSkip, int skillTimer);
// Whether a playback frame is computed without waits, pacing or presentation (fast playback):
// the frame is not a multiple of the speed code / 4 (a divisor below 1 is taken as 1).
bool PlaybackFrameSkipped(int frame, int replaySpeed);

// Fills g_BossRushOrder with a permutation of 0..17: each draw in 0..17 moves on cyclically to
// the first value not taken yet.
void ShuffleBossRushOrder();
// Draws the hit boxes: the ship's always, the enemies', shots' and bullets' as the settings ask.
void DrawHitBoxOverlay();
