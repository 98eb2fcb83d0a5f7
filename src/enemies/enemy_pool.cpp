#include "enemies/enemy_pool.h"

#include "state/work_registers.h"

int g_EnemyContactDamage[ENEMY_SLOT_COUNT];
int g_EnemyType[ENEMY_SLOT_COUNT];
int g_EnemyHp[ENEMY_SLOT_COUNT];
int g_EnemyX[ENEMY_SLOT_COUNT], g_EnemyY[ENEMY_SLOT_COUNT];
int g_EnemyVx[ENEMY_SLOT_COUNT], g_EnemyVy[ENEMY_SLOT_COUNT];
int g_EnemyAge[ENEMY_SLOT_COUNT];
int g_EnemyHitWidth[ENEMY_SLOT_COUNT], g_EnemyHitHeight[ENEMY_SLOT_COUNT];
int g_EnemyFlags[ENEMY_SLOT_COUNT];
int g_EnemyHitMask[ENEMY_SLOT_COUNT];
int g_EnemyDeathTimer[ENEMY_SLOT_COUNT];
float g_EnemyAngle[ENEMY_SLOT_COUNT];
int g_EnemyParamA[ENEMY_SLOT_COUNT], g_EnemyParamB[ENEMY_SLOT_COUNT];
int g_EnemyParamC[ENEMY_SLOT_COUNT];

int g_LiveEnemyCount = 0;
int g_BossMaxHp = 0;
int g_BossWork[BOSS_WORK_COUNT] = {};

int FindFreeEnemySlot() {
  for (g_NewSlot = 0; g_NewSlot < ENEMY_SLOT_COUNT; ++g_NewSlot)
    if (!EnemySlotInUse(g_NewSlot)) return 1;
  return 0;
}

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
