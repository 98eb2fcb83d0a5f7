// Collision probes for the enemy-type tests: a shot laid on an enemy and the shot pass run, and
// the ship laid on an enemy and the body pass run. Call ResetShipField() (a quiet ship: no
// blink, barrier or skill) before spawning the enemies they probe.
#pragma once

#include "battle/ship_fixture.h"
#include "enemies/enemy_pool.h"
#include "battle/collisions.h"
#include "state/player_state.h"
#include "weapons/shot_pool.h"

namespace collision_probe {

// A 40-power shot of weapon type 1 on the enemy's centre, through the shot pass; true when the
// shot hit (it is used up), false when it passed on.
inline bool ShotHits(int slot) {
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 0;
  g_ShotType[0] = 1;
  g_ShotPower[0] = 40;
  g_ShotX[0] = g_EnemyX[slot];
  g_ShotY[0] = g_EnemyY[slot];
  g_ShotHitWidth[0] = 10;
  g_ShotHitHeight[0] = 10;
  g_ShotAttr[0] = 0;
  g_ShotCarry[0] = 0;
  CollideShotsEnemies();
  const bool hit = g_ShotPower[0] != 40;
  g_ShotPower[0] = 0;
  return hit;
}

// The ship (200 HP, not blinking) on the enemy's centre, through the body pass; the HP it lost.
// The ship goes back where it was.
inline int ShipLossOnTouch(int slot) {
  const int x = g_PlayerX, y = g_PlayerY;
  g_PlayerHp = 200;
  g_BlinkTimer = 0;
  PutShipAt(g_EnemyX[slot], g_EnemyY[slot], 24, 24);
  CollidePlayerEnemies();
  PutShipAt(x, y, 24, 24);
  return 200 - g_PlayerHp;
}

} // namespace collision_probe
