// The loadout computation every garage screen uses to keep the loadout consistent: the CP, the
// clamp into the development limits, and the derivation of everything the battle reads, with
// the eight loadout error flags.
//
// The latent abilities have two numberings. The list position 1..20 orders the custom-made
// screen, g_AbilityBaseLevel, g_AbilityMaxLevel and the CP weights; positions 12..20 run by
// weapon slot (Spec+, Supply+, Magazine+ of slot 1, then of slot 2, then of slot 3). The grant
// code 1..20 is what a part's g_PartSlotAbilityA/B/C holds; codes 12..20 run by upgrade kind
// (Spec+ of slots 1, 2, 3, then Supply+, then Magazine+). Codes and positions 1..11 are the
// same abilities, whose effective levels are g_AbilityLevel[1..11].
#pragma once

#include "state/loadout_state.h"

constexpr int LOADOUT_ERROR_COUNT = 8;
constexpr int CUSTOM_POINTS_MAX = 400;
constexpr int ABILITY_LEVEL_CAP = 10;

// Flags of the last RecomputeLoadout, 0 or 1 each; the equipment department cannot be left
// while one is set.
extern int g_LoadoutErrors[LOADOUT_ERROR_COUNT];

// The line the equipment department shows for each raised flag.
constexpr const char* LOADOUT_ERROR_TEXTS[LOADOUT_ERROR_COUNT] = {
    "耐久性が１０未満",   // 0: current armor below 10
    "機動性が５未満",     // 1: current vernier below 5
    "火力が１０未満",     // 2: current force below 10
    "出力が０未満",       // 3: current engine below 0
    "カスタメイドエラー", // 4: base stat outside its limits, CP above 400, or a bad base level
    "同タイプ武器装備",   // 5: two weapon slots hold weapons of the same kind
    "存在しない装備",     // 6: a weapon or star stone not owned, or a part id outside the table
    "同パーツ装備",       // 7: a part fitted more often than it is owned
};

// CP weight of each list position (index = position - 1).
constexpr int ABILITY_CP_WEIGHT[ABILITY_POSITION_COUNT] = {5, 5, 3, 3, 3, 5, 2, 1, 3, 3,
                                                           3, 4, 4, 1, 4, 4, 1, 4, 4, 1};

// Weapon upgrade kinds.
constexpr int UPGRADE_SPEC = 0;
constexpr int UPGRADE_SUPPLY = 1;
constexpr int UPGRADE_MAGAZINE = 2;

// List position (12..20) of upgrade `kind` of weapon slot `slot` (0..2).
constexpr int UpgradePosition(int slot, int kind) { return 12 + 3 * slot + kind; }
// Grant code (12..20) of upgrade `kind` of weapon slot `slot` (0..2).
constexpr int UpgradeGrantCode(int slot, int kind) { return 12 + 3 * kind + slot; }

// The grant code of each list position, and the list position of each grant code (entry 0 of
// both: no ability).
constexpr int GRANT_CODE_OF_POSITION[ABILITY_POSITION_COUNT + 1] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 13, 16, 19, 14, 17, 20};
constexpr int POSITION_OF_GRANT_CODE[ABILITY_POSITION_COUNT + 1] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 13, 16, 19, 14, 17, 20};

// Kind of a weapon type within its element: 0 main, 1 sub, 2 slash, 3 bomb. No two weapon
// slots may hold weapons of the same kind.
constexpr int WeaponKind(int type) { return ((type - 1) % 8) / 2; }

// Fits weapon type `type` (1..56) into weapon slot `slot`: the type and its row's regen class,
// cost and interval, the figures a replay keeps and its reader checks against the same row.
void FitWeapon(int slot, int type);

// Ownership read through indexes that may come from a file: a weapon type outside 1..56 or a
// stone outside 0..12 is not owned; a part id outside 0..63 is owned 0 times.
bool WeaponTypeOwned(int type);
bool StarStoneOwned(int stone);
int PartOwnedCount(int partId);

// g_CpStatPart = base armor / 2 + base vernier + base force + base engine; g_CpAbilityPart = the
// weighted sum of the 20 base levels; g_CustomPoints = their sum.
void ComputeCustomPoints();

// Brings each base stat into its development limits (above the upper limit becomes the upper
// limit, then below the lower limit becomes the lower limit) and sets every base level above
// its developed maximum to 0.
void ClampLoadoutToLimits();

// Development limits of a new game (upper and lower alike) and the one latent ability (list
// position 6, index 5) whose maximum level starts at 0.
constexpr int NEW_ARMOR_LIMIT = 250;
constexpr int NEW_VERNIER_LIMIT = 50;
constexpr int NEW_FORCE_LIMIT = 100;
constexpr int NEW_ENGINE_LIMIT = 75;
constexpr int QUICK_DASH_INDEX = 5;
// Undoes every development: the eight limits back to the new-game values and every ability
// maximum level to 1 (that of the quick dash to 0). Base stats and levels are left to
// ClampLoadoutToLimits.
void ResetDevelopments();

// Derives the current stats, the effective ability and upgrade levels (part grants plus base
// levels, capped at 10, then the set bonuses of parts 57..63), the part equip counts and the
// eight error flags. Does not compute CP: flag 4 tests the g_CustomPoints last stored.
int RecomputeLoadout();
