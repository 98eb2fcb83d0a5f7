/*
 * Chooses enemy slots for seeking shots by counting a random draw through the slots whose contact
 * damage is positive, and aims from a point toward the chosen slot.
 */
#include "weapons/enemy_targets.h"

#include "common/screen_utils.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/enemy_slots.h"

bool IsEnemyTarget(int target) { return target >= 0 && target < ENEMY_SLOT_COUNT; }

int EnemyTargetOfDraw(int n) {
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
    // Slots with zero or negative contact damage are skipped.
    if (g_EnemyContactDamage[i] <= 0) continue;
    n -= 1;
    if (n < 1) return i;
  }
  return NO_ENEMY_TARGET;
}

int DrawRandomEnemyTarget() {
  const int drawn = RandomUpTo(g_LiveEnemyCount);
  return EnemyTargetOfDraw(drawn);
}

float AimAtEnemyTarget(int x, int y, int target) {
  if (!IsEnemyTarget(target)) return AimAt(x, y, x + FIELD_WIDTH, y);
  return AimAt(x, y, g_EnemyX[target], g_EnemyY[target]);
}
