/*
 * Spawns a lineup boss: id 19 as enemy type 188, every other id through SpawnStageBoss.
 */
#include "stages/boss_lineup.h"

#include "enemies/enemy_pool.h"
#include "stages/stage_framework.h"
#include "state/battle_state.h"

namespace {

constexpr int kFinalBossType = 188;

} // namespace

void SpawnLineupBoss(int s) {
  // The final boss is spawned directly, stamped with the current battle frame.
  if (s == LINEUP_FINAL_BOSS) SpawnEnemy(kFinalBossType, g_BattleFrame, 0, 0);
  else SpawnStageBoss(s, 0, 0);
}
