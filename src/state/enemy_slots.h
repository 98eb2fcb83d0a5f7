// EnemySlots: the 100-slot pool of every enemy, boss, minion and pickup, as parallel arrays
// indexed by slot, with its companions (live count, the boss's maximum HP and work values).
// A slot is in use while its contact damage is at least 1. The enemy family spawns and updates
// them (enemies/enemy_pool.h); the battle's passes and the seeking weapons read them.
#pragma once

constexpr int ENEMY_SLOT_COUNT = 100;
constexpr int BOSS_WORK_COUNT = 5;

// Flag bits.
constexpr int ENEMY_FLAG_HARMLESS = 1;   // touching it does not hurt the ship
constexpr int ENEMY_FLAG_SHOT_IMMUNE = 2; // the ship's shots pass through it

extern int g_EnemyContactDamage[ENEMY_SLOT_COUNT]; // damage on contact; below 1 = free
extern int g_EnemyType[ENEMY_SLOT_COUNT];
extern int g_EnemyHp[ENEMY_SLOT_COUNT];            // alive while at least 1
extern int g_EnemyX[ENEMY_SLOT_COUNT], g_EnemyY[ENEMY_SLOT_COUNT];
extern int g_EnemyVx[ENEMY_SLOT_COUNT], g_EnemyVy[ENEMY_SLOT_COUNT];
extern int g_EnemyAge[ENEMY_SLOT_COUNT];
extern int g_EnemyHitWidth[ENEMY_SLOT_COUNT], g_EnemyHitHeight[ENEMY_SLOT_COUNT];
extern int g_EnemyFlags[ENEMY_SLOT_COUNT];         // ENEMY_FLAG_* bits
extern int g_EnemyHitMask[ENEMY_SLOT_COUNT];       // this frame's hits (1, 2, 4 slots, 8, 16)
extern int g_EnemyDeathTimer[ENEMY_SLOT_COUNT];
extern float g_EnemyAngle[ENEMY_SLOT_COUNT];
extern int g_EnemyParamA[ENEMY_SLOT_COUNT], g_EnemyParamB[ENEMY_SLOT_COUNT];
extern int g_EnemyParamC[ENEMY_SLOT_COUNT];

extern int g_LiveEnemyCount;          // slots in use, pickups included
extern int g_BossMaxHp;               // starting HP of the boss on the field; 0: no boss fight
extern int g_BossWork[BOSS_WORK_COUNT];

inline bool EnemySlotInUse(int slot) { return g_EnemyContactDamage[slot] >= 1; }
