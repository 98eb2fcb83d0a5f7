// The result screen after a clear of one of the 20 stages: the battle's tallies on one still
// frame, the stage records, medals and kill-medal grades with their rewards, a jingle chosen by
// the earnings, the replay saved on key 4, and after leaving the EXP conversion and the stage
// maps unlocked by the campaign totals. It saves nothing itself.
#pragma once

constexpr int KILL_GRADE_TIERS = 10;

// What this screen paid in Points (it selects the jingle and finally adds to g_TotalPoints),
// and what it marks on its frame.
extern int g_ResultEarnings;
extern int g_ResultSkillUses;                       // star-stone skill uses, before the
                                                    // medal counters are normalised
extern int g_ResultNewBestScore;                    // 1: the score beat the stage's best
extern int g_ResultNewClearLevel;                   // 1: a new lowest clear level
extern int g_ResultMedalShown[5];                   // green, blue, violet, crimson, gold
extern int g_ResultMedalNew[5];                     // first awarded in this battle
extern int g_ResultGradeShown[KILL_GRADE_TIERS];    // tiers 1..10 at index 0..9
extern int g_ResultGradeNew[KILL_GRADE_TIERS];

// Shows the screen until game key 1, 2 or 3 is down. Esc or a closed window ends the program
// (exit code 1) without saving.
void RunResultScreen();

// ---- The steps of the screen, in its order ----
// Earnings and the frame's marks back to none; the skill uses of the battle kept for display.
void ResetResultTally();
// A score above the stage's best: the Points, earnings and capital of the new best, the next
// stage's map on a first clear of stages 1..9, the new best stored. Returns 1 when it was new.
int SettleBestScore();
// A level below the stage's clear level: its Points, earnings and capital, the level stored.
int SettleClearLevel();
// Medals of an eligible battle: shown when their condition holds, paid when new to the stage.
void SettleMedals();
// Grade tiers of an eligible battle by the medal value (computed first): each tier reached is
// shown; the grade climbs one step per tier reached from the grade below it, paying its step.
void SettleKillGrades();
// Everything above in the screen's order, then the totals, the record sets and the earnings
// added to g_TotalPoints.
void SettleResult();

// Music entry of the jingle for some earnings; -1: none (the battle's music keeps playing).
int ResultJingleTrack(int earnings);
// Converts EXP to capital when the setting converts half at a clear: all of it up to 15000,
// 15000 of it up to 30000, half of it above. Then the level from the EXP (at most 99).
void ConvertResultExp();
// Stage maps 11..20 by the totals, once stage 10 has a best score; an owned map stays owned.
void UnlockMapsByTotals();
// The one frame of the screen from the settled state.
void DrawResultFrame();
