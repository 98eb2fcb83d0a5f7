// Helpers of the regular enemies that die silently and draw their body away from their centre,
// mirrored or enlarged: the silent death tests that open their updates, and the body draw at a
// point.
#pragma once

#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/work_registers.h"

// The common opening of a silent regular enemy's update: a slot whose HP fell below 1 dies with
// its row's explosion, score, EXP and counter (no sound), and nothing else of it runs this frame.
inline bool DiedSilentlyThisFrame(const EnemyRow& row) {
  if (g_EnemyHp[g_CurrentSlot] >= 1) return false;
  KillRegularEnemy(row.explosionStyle, 0, row.scoreBase, row.exp, row.counter);
  return true;
}

// The same opening for a crystal dropper: its row's explosion and EXP, and in place of the score
// a crystal of the row's score value. freeFirst frees the slot before the crystal spawns, so the
// crystal always finds a slot; otherwise the crystal spawns while the slot is still taken.
inline bool DroppedCrystalThisFrame(const EnemyRow& row, bool freeFirst) {
  if (g_EnemyHp[g_CurrentSlot] >= 1) return false;
  KillCrystalDropper(row.explosionStyle, row.scoreBase, row.exp, row.counter, freeFirst);
  return true;
}

// Draws g_SpriteImages[sprite] centred at (x, y), key colour transparent, at the angle and
// scale, mirrored when asked. A sprite outside the table is not drawn.
inline void DrawEnemyBodyAt(int sprite, int x, int y, float angle, bool mirrored,
                            double scale = 1.0) {
  if (sprite < 0 || sprite >= SPRITE_IMAGE_COUNT) return;
  DrawImageRotated(x, y, scale, angle, g_SpriteImages[sprite], 1, mirrored ? 1 : 0);
}
