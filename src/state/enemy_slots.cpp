#include "state/enemy_slots.h"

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
