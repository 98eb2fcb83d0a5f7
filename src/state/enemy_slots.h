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

// The arrays lie side by side in one record, so that a routine reaching several of them for one
// slot needs a single base address (in the position-independent game every separate array
// costs an address load of its own); each keeps its name as a reference to its field.
struct EnemySlotArrays {
  int contactDamage[ENEMY_SLOT_COUNT]; // damage on contact; below 1 = free
  int type[ENEMY_SLOT_COUNT];
  int hp[ENEMY_SLOT_COUNT];            // alive while at least 1
  int x[ENEMY_SLOT_COUNT], y[ENEMY_SLOT_COUNT];
  int vx[ENEMY_SLOT_COUNT], vy[ENEMY_SLOT_COUNT];
  int age[ENEMY_SLOT_COUNT];
  int hitWidth[ENEMY_SLOT_COUNT], hitHeight[ENEMY_SLOT_COUNT];
  int flags[ENEMY_SLOT_COUNT];         // ENEMY_FLAG_* bits
  int hitMask[ENEMY_SLOT_COUNT];       // this frame's hits (1, 2, 4 slots, 8, 16)
  int deathTimer[ENEMY_SLOT_COUNT];
  float angle[ENEMY_SLOT_COUNT];
  int paramA[ENEMY_SLOT_COUNT], paramB[ENEMY_SLOT_COUNT];
  int paramC[ENEMY_SLOT_COUNT];
};
extern EnemySlotArrays g_EnemySlotArrays;
inline constexpr auto& g_EnemyContactDamage = g_EnemySlotArrays.contactDamage;
inline constexpr auto& g_EnemyType = g_EnemySlotArrays.type;
inline constexpr auto& g_EnemyHp = g_EnemySlotArrays.hp;
inline constexpr auto& g_EnemyX = g_EnemySlotArrays.x;
inline constexpr auto& g_EnemyY = g_EnemySlotArrays.y;
inline constexpr auto& g_EnemyVx = g_EnemySlotArrays.vx;
inline constexpr auto& g_EnemyVy = g_EnemySlotArrays.vy;
inline constexpr auto& g_EnemyAge = g_EnemySlotArrays.age;
inline constexpr auto& g_EnemyHitWidth = g_EnemySlotArrays.hitWidth;
inline constexpr auto& g_EnemyHitHeight = g_EnemySlotArrays.hitHeight;
inline constexpr auto& g_EnemyFlags = g_EnemySlotArrays.flags;
inline constexpr auto& g_EnemyHitMask = g_EnemySlotArrays.hitMask;
inline constexpr auto& g_EnemyDeathTimer = g_EnemySlotArrays.deathTimer;
inline constexpr auto& g_EnemyAngle = g_EnemySlotArrays.angle;
inline constexpr auto& g_EnemyParamA = g_EnemySlotArrays.paramA;
inline constexpr auto& g_EnemyParamB = g_EnemySlotArrays.paramB;
inline constexpr auto& g_EnemyParamC = g_EnemySlotArrays.paramC;

extern int g_LiveEnemyCount;          // slots in use, pickups included
extern int g_BossMaxHp;               // starting HP of the boss on the field; 0: no boss fight
extern int g_BossWork[BOSS_WORK_COUNT];

inline bool EnemySlotInUse(int slot) { return g_EnemyContactDamage[slot] >= 1; }
