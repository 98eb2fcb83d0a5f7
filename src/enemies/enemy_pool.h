// The enemy pool's routines over EnemySlots (state/enemy_slots.h): the spawn search and
// template, the timed spawn of the stage scripts and the enemy pass, with the enemy and pickup
// types. Slot 0 holds the boss: a boss enters only an empty field.
#pragma once

#include "state/battle_state.h"
#include "state/enemy_slots.h"
#include "state/spawn_args.h"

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

// The spawn routine of a type at g_SpawnX, g_SpawnY. Type 106 and values outside
// 1..ENEMY_TYPE_LAST (enemies/enemy_types.h) spawn nothing.
void SpawnEnemyOfTypeNow(int type);
// The timed spawn of the stage scripts: stores x and y in g_SpawnX, g_SpawnY on every call and
// runs the spawn routine of the type only when frame is g_BattleFrame. Inline: a script that runs
// in full calls it for every entry of its timeline (the stage scripts' frame index runs them in
// full only on frames that have an entry).
inline int SpawnEnemy(int type, int frame, int x, int y) {
  g_SpawnX = x;
  g_SpawnY = y;
  if (frame == g_BattleFrame) SpawnEnemyOfTypeNow(type);
  return 0;
}
// The enemy pass: for slots 0 to 99 in order, each slot in use when the loop reaches it runs its
// type's update routine and then has its hit mask cleared.
int UpdateEnemies();
