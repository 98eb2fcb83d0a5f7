// What the bosses of the last stages share beside the boss template: the body drawn at a point
// (mirrored or not) with the hit flash while alive, and the sounds they play unless sounds are
// off.
#pragma once

#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/settings_record.h"

// Draws a boss's body sprite centred at (x, y), scale 1.0, angle 0. alive 1: a hit this frame
// draws it twice additively and sets the blend back to opaque; alive 0 (the death sequence):
// once, plain.
inline void DrawBossBodyAt(int slot, int sprite, int x, int y, bool mirrored, int alive) {
  if (alive && g_EnemyHitMask[slot] > 0) {
    SetBlendMode(2, 255);
    DrawEnemyBodyAt(sprite, x, y, 0.0f, mirrored);
    DrawEnemyBodyAt(sprite, x, y, 0.0f, mirrored);
    SetBlendMode(0, 0);
  } else {
    DrawEnemyBodyAt(sprite, x, y, 0.0f, mirrored);
  }
}

// One of the bosses' sound entries, played while g_SettingSoundEffects is below 2.
inline void PlayBossSound(int entry) {
  if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[entry], 1, 1);
}
