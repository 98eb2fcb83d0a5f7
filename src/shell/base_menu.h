// The base map: a 10 x 10 grid of 48-pixel cells with the stage cells (sorties into stages 1 to
// 20), the facility cells and the replay-save cell, the coins, candy and EXP, the candy
// shortcut on key 4, and a panel on the right describing the cell under the pointer. On entry
// it checks the stored total points against the stage records and refunds every Point when
// they disagree.
#pragma once

// Cells of the map (cell = x / 48 + 10 * (y / 48) of the pointer).
constexpr int BASE_CELL_STAGE_FIRST = 10; // cells 10..29: stage ids 0..19
constexpr int BASE_CELL_EQUIP = 41;
constexpr int BASE_CELL_SHOP = 43;
constexpr int BASE_CELL_EXCHANGE = 45;
constexpr int BASE_CELL_REPLAY = 47;
constexpr int BASE_CELL_ARCHIVES = 52;
constexpr int BASE_CELL_DRILL = 54;
constexpr int BASE_CELL_RANKING = 56;
constexpr int BASE_CELL_REPLAY_SAVE = 58; // offered while a recording is pending
constexpr int BASE_STAGE_COUNT = 20;
constexpr int CANDY_SHORTCUT_COST = 5;
constexpr int CANDY_SHORTCUT_EXP = 5000;  // the highest EXP of a medal-eligible sortie

// The main menu after the title. Never returns: the program ends inside it when the player
// quits (the game is saved first).
[[noreturn]] void RunBaseMenu();

// ---- Its pieces ----
// Entry: a random menu track unless music is off, then the total-points check.
void EnterBaseMenu();
// Compares ComputeTotalPoints with g_TotalPoints and refunds every Point when they differ.
// Returns 1 when it refunded.
int CheckTotalPoints();
// Points and the stored total become `total`; development limits, ability maximums, base stats
// and levels return to the new-game limits and the CP is recomputed. The current stats and the
// effective levels stay as they were until the loadout is next recomputed.
void RefundAllPoints(int total);
// One frame of the map: draw, input, the cell under the pointer and its action, present.
void RunBaseMenuFrame();
// The map's items: facility icons (and the replay-save cell while a recording is pending), the
// cells of owned stage maps with their numbers, the coins, the candy and the EXP.
void DrawBaseMapItems();

// Coins a sortie into stage `stageId` (0..19) costs.
int SortieCoinCost(int stageId);
// A sortie up to the battle: pays the coins, saves with the EXP turned into capital (undone in
// memory), sets level 0 and the stage, draws the battle seed, stores the replay's start, snaps
// the loadout and seeds the generator for the battle. Too few coins: the refusal sound and
// nothing else, -1. Returns 0 when the battle may start.
int PrepareSortie(int stageId);
// PrepareSortie, then the battle. Returns -1 when refused.
int StartSortie(int stageId);
// Key 4: with at least 5 candy and EXP not 5000, the EXP is sold for 3 capital each, set to
// 5000 and 5 candy are eaten. Returns 1 when it acted.
int UseCandyShortcut();
// The replay-save cell's action: the pending recording is written; the cell stays offered when
// it could not be.
void SaveRecordingFromMenu();

// Coin icons: stacks of ten (72 x 72) and single coins (48 x 48). Left edge of stack m of t.
int CoinStackLeft(int stacks, int m);
// Corner of single coin n (0..8) beside `stacks` stacks: the lower row fills from the right,
// then the upper row.
void SingleCoinCorner(int stacks, int n, int* x, int* y);
