// What the regular enemies from type 107 to 133 share beyond the family rules: a fan of bullets
// fired from one point, the death of the types that also die of old age, the body drawn by its
// top-left corner, and the exit of the types that leave only on the side they move toward.
#pragma once

#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

// Fires `count` bullets through `spawn` with the SpawnArgs already filled, the first at the
// heading `first` and each next one `step` radians further (summed in double, stored in single
// precision). The step is summed shot by shot, not taken as first + k x step. The volley counts
// in g_WorkValue.
inline void FireEnemyFan(int count, float first, double step, int (*spawn)()) {
  g_SpawnAngle = first;
  for (g_WorkValue = 0; g_WorkValue < count; ++g_WorkValue) {
    spawn();
    g_SpawnAngle = float(double(g_SpawnAngle) + step);
  }
}

// The opening of a type that dies of old age as well as of its wounds: when its HP is below 1 or
// its age (before this frame's step) is above lastAge it dies silently with its row's explosion,
// score and counter. The row's EXP is paid only when its HP is below the row's full HP, so an
// enemy that dies of age untouched gives none. True when it died; the caller then fires what it
// leaves behind.
inline bool DiedOrAgedOutThisFrame(const EnemyRow& row, int lastAge) {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] >= 1 && g_EnemyAge[slot] <= lastAge) return false;
  const int exp = g_EnemyHp[slot] < row.hp ? row.exp : 0;
  KillRegularEnemy(row.explosionStyle, 0, row.scoreBase, exp, row.counter);
  return true;
}

// Draws g_SpriteImages[sprite] with its top-left corner at (x, y), key colour transparent,
// mirrored left-right when asked. A sprite outside the table is not drawn.
inline void DrawEnemyByCorner(int sprite, int x, int y, bool mirrored) {
  if (sprite < 0 || sprite >= SPRITE_IMAGE_COUNT) return;
  if (mirrored) DrawImageMirrored(x, y, g_SpriteImages[sprite], 1);
  else DrawImageAt(x, y, g_SpriteImages[sprite], 1);
}

// The exit of a type that may stand beyond an edge on its way in: it has left only past the
// margin on the side its velocity carries it to.
inline bool LeftFieldAhead(int slot) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const int vx = g_EnemyVx[slot], vy = g_EnemyVy[slot];
  return (x < -20 && vx < 0) || (x > 660 && vx > 0) || (y < -20 && vy < 0) || (y > 500 && vy > 0);
}
