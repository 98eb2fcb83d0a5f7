/*
 * Searches the enemy pool for a free slot and fills it for a spawn. The two are called in that
 * order, with the search leaving the chosen index in g_NewSlot for the fill.
 */
#include "enemies/enemy_pool.h"

#include "state/work_registers.h"

int FindFreeEnemySlot() {
  for (g_NewSlot = 0; g_NewSlot < ENEMY_SLOT_COUNT; ++g_NewSlot)
    if (!EnemySlotInUse(g_NewSlot)) return 1;
  return 0;
}

// Writes whatever slot g_NewSlot names without checking it, so it needs a search that returned 1
// just before.
void FillEnemySlot(const EnemySpawnValues& v) {
  const int slot = g_NewSlot;
  g_EnemyType[slot] = v.type;
  g_EnemyContactDamage[slot] = v.contactDamage;
  g_EnemyHp[slot] = v.hp;
  g_EnemyX[slot] = v.x;
  g_EnemyY[slot] = v.y;
  g_EnemyAge[slot] = 0;
  g_EnemyFlags[slot] = v.flags;
  g_EnemyHitMask[slot] = 0;
  g_EnemyDeathTimer[slot] = 0;
  g_EnemyVx[slot] = v.vx;
  g_EnemyVy[slot] = v.vy;
  g_EnemyHitWidth[slot] = v.hitWidth;
  g_EnemyHitHeight[slot] = v.hitHeight;
  g_EnemyParamA[slot] = v.paramA;
  g_EnemyParamB[slot] = v.paramB;
  g_EnemyParamC[slot] = v.paramC;
  g_EnemyAngle[slot] = v.angle;
  g_LiveEnemyCount += 1;
}
