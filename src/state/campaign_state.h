// CampaignState: the player's progress between battles: currencies, level, totals, owned goods,
// story progress and kill counters. Written whole to the save file at every save point.
#pragma once

constexpr int WEAPON_TYPE_COUNT = 56;  // g_WeaponOwned entry t - 1 for weapon type t
constexpr int PART_ID_COUNT = 64;
constexpr int STAR_STONE_COUNT = 13;
constexpr int ITEM_COUNT = 64;
constexpr int MAP_BOOK_COUNT = 40;     // 0-19 stage maps, 20-39 stage record books
constexpr int EPISODE_COUNT = 10;
constexpr int KILL_COUNTER_COUNT = 200;
constexpr int CANDY_MAX = 9999;

extern int g_Coins;             // paid for sorties and drills; refreshed daily
extern int g_Exp;               // EXP balance carried between battles
extern int g_Level;             // g_Exp / 1000, at most 99; 0 before every battle
extern int g_Capital;           // the shops' currency
extern int g_Points;            // development Points, spent in the Main shop
extern int g_Candy;             // at most CANDY_MAX
extern int g_TotalPoints;       // Points the stage records are worth
extern int g_TotalBestScore;    // sum of the 20 best scores
extern int g_TotalClearLevel;   // sum of the 20 lowest clear levels (2000: nothing cleared)
extern int g_LifetimeKills;
extern int g_LastPlayDate[3];   // year, month, day of the last daily refresh; year 0 = never
extern int g_WeaponOwned[WEAPON_TYPE_COUNT];
extern int g_PartOwned[PART_ID_COUNT];       // number owned of each part id
extern int g_StarStoneOwned[STAR_STONE_COUNT];
extern int g_ItemOwned[ITEM_COUNT];
extern int g_MapBookOwned[MAP_BOOK_COUNT];
extern int g_StoryProgress[EPISODE_COUNT];   // 0 none, 1 opening, 2 pre-boss, 3 closing seen
extern int g_KillCounts[KILL_COUNTER_COUNT]; // entry n at index n - 1

// The new-game stage records, loadout, owned goods and currencies, set at start-up before the
// save file is loaded over them (a missing save file leaves them in force). The fields it does not touch
// keep the values they have before any code runs.
void SetNewGameValues();
