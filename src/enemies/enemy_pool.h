// EnemySlots: the 100-slot pool of every enemy, boss, minion and pickup, as parallel arrays
// indexed by slot, with its companions (live count, the boss's maximum HP and work values).
// A slot is in use while its contact damage is at least 1; the spawn search and the enemy pass
// both ask EnemySlotInUse. Slot 0 holds the boss: a boss enters only an empty field.
#pragma once

constexpr int ENEMY_SLOT_COUNT = 100;
constexpr int ENEMY_TYPE_LAST = 201;   // types 1..201; there is no type 106
constexpr int BOSS_WORK_COUNT = 5;

// The pickup items among the types.
constexpr int ITEM_PUDDING = 192;        // HP + 50
constexpr int ITEM_FIFTEEN_SHORT = 193;  // 20 % of HP
constexpr int ITEM_DRAGON_KILLER = 194;  // energy + 1000 in each slot
constexpr int ITEM_SOUDAN = 195;         // energy by regeneration class
constexpr int ITEM_NINETY_NINE_BOX = 196; // 10 % of HP and energy by regeneration class
constexpr int ITEM_APPLE = 197;          // skill gauge full, or a longer skill
constexpr int ITEM_GOGGLES = 198;         // every enemy on the field loses its HP
constexpr int ITEM_SCORE_CRYSTAL = 199;
constexpr int ITEM_EXP = 200;             // EXP + 1000
constexpr int ITEM_TOMATO = 201;          // the boss rush's tomato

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

// Free-slot search of every spawn: g_NewSlot runs up from 0 to the first free slot. Returns 1
// when one was found (its index in g_NewSlot), 0 with g_NewSlot at 100 when the pool is full.
int FindFreeEnemySlot();

// The values a spawn routine gives its slot besides those every spawn sets alike (age 0, hit
// mask 0, death timer 0).
struct EnemySpawnValues {
  int type, contactDamage, hp;
  int x, y;
  int flags;
  int vx, vy;
  int hitWidth, hitHeight;
  int paramA, paramB, paramC;
  float angle;
};
// The spawn template after the search: fills slot g_NewSlot with the values and age 0, hit mask
// 0, death timer 0, then adds 1 to g_LiveEnemyCount. Callers draw random values into the
// record in field order before the call.
void FillEnemySlot(const EnemySpawnValues& v);
// A boss spawn's entry test: bosses enter only while nothing is on the field.
inline bool BossMayEnter() { return g_LiveEnemyCount <= 0; }

// The timed spawn of the stage scripts: stores x and y in g_SpawnX, g_SpawnY on every call and
// runs the spawn routine of the type only when frame is g_BattleFrame. Type 106 and values
// outside 1..201 spawn nothing.
int SpawnEnemy(int type, int frame, int x, int y);
// The enemy pass: for slots 0 to 99 in order, each slot in use when the loop reaches it runs its
// type's update routine and then has its hit mask cleared.
int UpdateEnemies();
