// The rules the enemy routines share: each type's table row and the spawn and death that read
// it, offsets along a heading, heading steps in degree units, the weave and the charge at the
// ship, the field bounds the exit tests use, and the filling of SpawnArgs for a bullet fired
// from an enemy.
#pragma once

#include <cmath>
#include <cstdlib>

#include "common/screen_utils.h"
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_motion.h"
#include "enemies/enemy_pool.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

// One row of a type's table: what its spawn gives the slot and what its death pays.
struct EnemyRow {
  int type, hp, contactDamage, hitWidth, hitHeight, flags;
  int sprite;
  int scoreBase, exp, counter; // score before the cut, EXP, index into g_KillCounts
  int explosionStyle;
};

// The spawn values of a row at (x, y); every other field 0, for the type to set.
inline EnemySpawnValues SpawnValuesOf(const EnemyRow& row, int x, int y) {
  EnemySpawnValues v{};
  v.type = row.type;
  v.contactDamage = row.contactDamage;
  v.hp = row.hp;
  v.x = x;
  v.y = y;
  v.flags = row.flags;
  v.hitWidth = row.hitWidth;
  v.hitHeight = row.hitHeight;
  return v;
}

// The spawn of a regular type: the first free slot gets the row's values at (x, y) with the
// type's own velocity, work value A and angle, every other field 0. False, with nothing
// changed, when the pool is full and the spawn is lost.
inline bool SpawnRegularEnemy(const EnemyRow& row, int x, int y, int vx, int vy, int paramA,
                              float angle) {
  if (!FindFreeEnemySlot()) return false;
  EnemySpawnValues v = SpawnValuesOf(row, x, y);
  v.vx = vx;
  v.vy = vy;
  v.paramA = paramA;
  v.angle = angle;
  FillEnemySlot(v);
  return true;
}

// The same at the spawn point (g_SpawnX, g_SpawnY), for the types that take it as it stands.
inline bool SpawnRowAtSpawnPoint(const EnemyRow& row, int vx, int vy, float angle,
                                 int paramA = 0) {
  return SpawnRegularEnemy(row, g_SpawnX, g_SpawnY, vx, vy, paramA, angle);
}

// n degree units in radians, as the single-precision angle the routines store.
inline float EnemyDegreeUnits(double n) { return float(n * double(DEGREE_UNIT)); }
// n degree units plus an offset in radians, summed in double and stored in single precision.
inline float EnemyDegreeUnitsPlus(double n, double radians) {
  return float(n * double(DEGREE_UNIT) + radians);
}

// The enemy's angle turned by step radians: the sum in double, stored back in single precision.
inline void TurnEnemy(int slot, double step) {
  g_EnemyAngle[slot] = float(double(g_EnemyAngle[slot]) + step);
}

// Places the enemy on a straight path from the origin held in vx, vy: origin + trunc(cos a x
// age x speed), the same with sin, with the age as it stands when called.
inline void PlaceOnRayFromOrigin(int slot, int speed) {
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] = g_EnemyVx[slot] + AlongX(a, g_EnemyAge[slot], speed);
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(a, g_EnemyAge[slot], speed);
}

// The weave of the enemies that swing their heading to and fro: a step of `speed` pixels with
// the sine on x and the cosine on y, then the heading turned by -turn in the last 18 frames of
// every 36 (by the age as it stands when called) and by +turn in the first 18.
inline void WeaveEnemy(int slot, int speed, double turn) {
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongY(a, speed);
  g_EnemyY[slot] += AlongX(a, speed);
  TurnEnemy(slot, g_EnemyAge[slot] % 36 > 17 ? -turn : turn);
}

// The start of a charge at the ship: the enemy's position becomes the origin held in vx, vy and
// its heading the aim from there at the ship. The line is fixed from here on.
inline void AimChargeAtShip(int slot) {
  g_EnemyVx[slot] = g_EnemyX[slot];
  g_EnemyVy[slot] = g_EnemyY[slot];
  g_EnemyAngle[slot] = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
}

// One frame of a charge: the enemy stands ParamA pixels from its origin along its heading, then
// ParamA grows by `step` (it starts at 0, so the first frame stands on the origin).
inline void ChargeStep(int slot, int step) {
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] = g_EnemyVx[slot] + AlongX(a, g_EnemyParamA[slot]);
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(a, g_EnemyParamA[slot]);
  g_EnemyParamA[slot] += step;
}

// Holds the enemy inside the field: past an edge (right, left, bottom, top in this order) it is
// put back on the edge and its velocity on that axis turned back into the field.
inline void BounceInsideField(int slot) {
  int& x = g_EnemyX[slot];
  int& y = g_EnemyY[slot];
  if (x > FIELD_WIDTH) {
    x = FIELD_WIDTH;
    g_EnemyVx[slot] = -std::abs(g_EnemyVx[slot]);
  }
  if (x < 0) {
    x = 0;
    g_EnemyVx[slot] = std::abs(g_EnemyVx[slot]);
  }
  if (y > FIELD_HEIGHT) {
    y = FIELD_HEIGHT;
    g_EnemyVy[slot] = -std::abs(g_EnemyVy[slot]);
  }
  if (y < 0) {
    y = 0;
    g_EnemyVy[slot] = std::abs(g_EnemyVy[slot]);
  }
}

// The common exit bound of the enemies: the centre outside -20..660 x -20..500.
inline bool EnemyOutsideField(int slot) {
  return OutsideFieldMargin(g_EnemyX[slot], g_EnemyY[slot]);
}

// The minion's death test: its own HP or the boss's in slot 0 has fallen below 1.
inline bool MinionShouldDie(int slot) { return g_EnemyHp[slot] < 1 || g_EnemyHp[0] < 1; }

// Fills the SpawnArgs of a bullet fired from the enemy's centre: position, power, square box,
// behaviour code, colour code and cell. The caller then sets the heading and the law's own
// parameters and calls the bullet spawn.
inline void AimBulletFromEnemy(int slot, int power, int size, int code, int color, int sprite) {
  g_SpawnX = g_EnemyX[slot];
  g_SpawnY = g_EnemyY[slot];
  g_SpawnPower = power;
  g_SpawnSize = size;
  g_SpawnCode = code;
  g_SpawnColor = color;
  g_SpawnSprite = sprite;
}
