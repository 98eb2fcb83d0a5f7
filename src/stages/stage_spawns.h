// The kinds of spawn every stage timeline makes: a spawn in this very frame, the common
// random positions (each draws y before x), and a spawn scheduled at a literal frame (SpawnAt:
// it creates the enemy only on its own frame), with a table form for lists. A routine of
// scheduled spawns runs through the index of its frames (RunIndexedTimeline,
// RunIndexedSchedule), which skips it on the frames none of its entries names.
#pragma once

#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/stage_timeline.h"
#include "state/battle_state.h"

// A spawn in this very frame.
inline void SpawnNow(int type, int x, int y) { SpawnEnemy(type, g_BattleFrame, x, y); }

// At x, y = yBase + R(ySpread): one draw.
inline void SpawnAtRandomY(int type, int x, int yBase, int ySpread) {
  const int dy = RandomUpTo(ySpread);
  SpawnNow(type, x, yBase + dy);
}

// At x = xBase + R(xSpread), y: one draw.
inline void SpawnAtRandomX(int type, int xBase, int xSpread, int y) {
  const int dx = RandomUpTo(xSpread);
  SpawnNow(type, xBase + dx, y);
}

// At the left or the right edge (x 0 or 640), y = yBase + R(ySpread): the y draw, then the
// side's R(1).
inline void SpawnAtEitherEdge(int type, int yBase, int ySpread) {
  const int dy = RandomUpTo(ySpread);
  const int side = RandomUpTo(1);
  SpawnNow(type, 640 * side, yBase + dy);
}

// At the top or the bottom edge (y 0 or 480), x = xBase + R(xSpread): the edge's R(1), then x's
// draw.
inline void SpawnAtTopOrBottom(int type, int xBase, int xSpread) {
  const int edge = RandomUpTo(1);
  const int dx = RandomUpTo(xSpread);
  SpawnNow(type, xBase + dx, 480 * edge);
}

// Anywhere on the field: y = R(480), then x = R(640).
inline void SpawnAnywhere(int type) {
  const int y = RandomUpTo(480);
  const int x = RandomUpTo(640);
  SpawnNow(type, x, y);
}

// A spawn at a fixed frame of the timeline.
struct ScheduledSpawn {
  int frame, type, x, y;
};

// Makes every scheduled spawn of the list in its order.
template <int N>
void RunSchedule(const ScheduledSpawn (&list)[N]) {
  for (const ScheduledSpawn& s : list) SpawnAt(s.type, s.frame, s.x, s.y);
}

// A timeline routine run through its own index (see RunTimeline).
template <void (*routine)()>
void RunIndexedTimeline() {
  static TimelineIndex index;
  RunTimeline(index, routine);
}

// A schedule list run as a timeline through its own index.
template <const auto& list>
void RunIndexedSchedule() {
  static TimelineIndex index;
  RunTimeline(index, [] { RunSchedule(list); });
}
