/*
 * Defines the enemy pool storage; static zero-initialization leaves every slot free.
 */
#include "state/enemy_slots.h"

EnemySlotArrays g_EnemySlotArrays;

int g_LiveEnemyCount = 0;
int g_BossMaxHp = 0;
int g_BossWork[BOSS_WORK_COUNT] = {};
