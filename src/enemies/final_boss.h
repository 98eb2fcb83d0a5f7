// The final boss's attack deck: the five attacks 0..4 in entries 0 to 4 of g_BossRushOrder,
// which the boss rush has no more use for once its last boss has come.
#pragma once

constexpr int FINAL_BOSS_DECK_SIZE = 5;

// Deals the deck from five draws of 0..4: each draw moves on cyclically past the attacks
// already dealt (as many scans as there are), so the deck is a permutation of 0..4.
void DealFinalBossDeck(const int (&draws)[FINAL_BOSS_DECK_SIZE]);

// Takes the attack in front entry j (0 or 1) to the back of the deck and returns it; the
// entries behind it move up one (the last one from entry 5 of the table, which is never
// written).
int TakeFromFinalBossDeck(int j);
