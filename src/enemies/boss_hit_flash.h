// The hit flash of the bosses whose body is more than one plain sprite at their centre (drawn
// stretched, tinted, at an offset or shaking): the body's draw runs twice additively while the
// slot was hit this frame and the boss is alive, once opaque otherwise. A draw that makes
// random draws (a shaking body) makes them anew each time.
#pragma once

#include "enemies/enemy_family.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"

template <class Draw>
void DrawBossBodyWithHitFlash(int slot, int alive, Draw draw) {
  if (alive && g_EnemyHitMask[slot] > 0) {
    SetBlendMode(2, 255);
    draw();
    draw();
    SetBlendMode(0, 0);
  } else {
    draw();
  }
}

// The body of a boss drawn as its sprite at its centre: with the hit flash while alive, plain
// in the death sequence. Acts on g_CurrentSlot.
inline void DrawBossSprite(int sprite, double scale, float angle, int alive) {
  if (alive) DrawEnemySpriteWithHitFlash(sprite, scale, angle);
  else DrawEnemySprite(sprite, scale, angle);
}
