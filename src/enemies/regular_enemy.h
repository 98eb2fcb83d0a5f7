// What many regular enemy types share beyond the family rules: the plain spawn at the spawn
// point, the heading from an enemy to the ship, and the look of a bullet (power, box, behaviour
// code, colour, cell) loaded into SpawnArgs.
#pragma once

#include "common/screen_utils.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "state/player_state.h"
#include "state/spawn_args.h"

// The spawn of a regular type at the spawn point with nothing of the type's own (the spawn at
// a point with its own values is SpawnRegularEnemy of enemies/enemy_motion.h).
inline bool SpawnRegularEnemy(const EnemyRow& row) {
  return SpawnRowAtSpawnPoint(row, 0, 0, 0.0f);
}

// The opening of a crystal dropper's update: a slot whose HP fell below 1 dies with its row's
// explosion and leaves a crystal of the row's value (no sound), freeing its slot first so that
// the crystal can take it; nothing else of it runs this frame.
inline bool DropperDiedSilentlyThisFrame(const EnemyRow& row) {
  if (g_EnemyHp[g_CurrentSlot] >= 1) return false;
  KillCrystalDropper(row.explosionStyle, row.scoreBase, row.exp, row.counter, true);
  return true;
}

// The heading from the enemy in a slot toward the ship.
inline float AimFromEnemy(int slot) {
  return AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
}

// How a bullet looks and hits: power, side of its square box, behaviour code, colour, cell.
struct EnemyShot {
  int power, size, code, color, sprite;
};

// Loads the shot's look and the enemy's centre into SpawnArgs; the caller sets the law's own
// parameters and the heading, then calls the bullet spawn.
inline void LoadEnemyShot(int slot, const EnemyShot& shot) {
  AimBulletFromEnemy(slot, shot.power, shot.size, shot.code, shot.color, shot.sprite);
}

// A straight bullet (type 3) from the enemy's centre at `speed` tenths of a pixel per frame.
inline void FireStraightShot(int slot, const EnemyShot& shot, int speed, float heading) {
  LoadEnemyShot(slot, shot);
  g_SpawnParam1 = speed;
  g_SpawnAngle = heading;
  SpawnEnemyBulletType03();
}

// The hopping rabbits: a hop of `dx` px a frame every 20 frames, 11 frames long (up at 10 px a
// frame, down under a pull of 2, landing at the height it left), then 9 frames of rest.
inline void HopLikeRabbit(int slot, int dx) {
  const int phase = g_EnemyAge[slot] % 20;
  if (phase <= 10) {
    g_EnemyX[slot] += dx;
    if (phase == 0) g_EnemyVy[slot] = -10;
    g_EnemyY[slot] += g_EnemyVy[slot];
    g_EnemyVy[slot] += 2;
  }
  g_EnemyAge[slot] += 1;
}
