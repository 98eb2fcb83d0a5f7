// Drop positions that several stage timelines share.
#pragma once

#include "state/spawn_args.h"
#include "platform/kit.h"
#include "stages/stage_spawns.h"

// Items that come in at the right edge: the first three near the middle height, the fourth
// anywhere along the edge, the next four at the top or the bottom edge, a little further right
// with each, and the EXP items after them at the top or the bottom near the right edge.
inline void SpawnRightEdgeDrop(int k, int item) {
  if (k <= 2) {
    SpawnAtRandomY(item, 640, 120, 240);
  } else if (k == 3) {
    SpawnAtRandomY(item, 640, 40, 400);
  } else if (k <= 7) {
    SpawnAtTopOrBottom(item, 540 + 20 * (k - 4), 39);
  } else {
    const int edge = RandomUpTo(1);
    SpawnNow(item, 630, 480 * edge);
  }
}

// A script that picks its drop point before its drops keeps it in g_SpawnX and g_SpawnY, which
// every spawn sets to its own position: the drops of one frame all fall there.
inline void KeepDropPoint(int x, int y) {
  g_SpawnX = x;
  g_SpawnY = y;
}
inline void SpawnAtDropPoint(int item) { SpawnNow(item, g_SpawnX, g_SpawnY); }
