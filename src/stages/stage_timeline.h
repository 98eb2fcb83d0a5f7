// The timelines of the stage scripts: routines of timed spawns whose frames and places are
// fixed in the code and that make no draws of their own. Such a routine called on every frame
// creates enemies only on the frames its entries name; on every other frame its only effect
// is the spawn point its last entry leaves in g_SpawnX, g_SpawnY. RunTimeline runs a routine
// in full on its own frames and, on the others, only leaves that spawn point, from an index of
// the routine's frames made once by a run that records instead of spawning.
#pragma once

#include <cstdint>

#include "enemies/enemy_pool.h"

// The index covers frames 0..TIMELINE_INDEX_FRAMES - 1; a routine with an entry outside them
// runs in full on every frame.
constexpr int TIMELINE_INDEX_FRAMES = 16384;

struct TimelineIndex {
  int built;      // 0 until the recording run
  int unindexed;  // 1: an entry's frame lies outside the index
  int entries;    // how many timed spawns one run makes
  int lastX, lastY; // the spawn point the routine's last entry leaves
  uint64_t due[TIMELINE_INDEX_FRAMES / 64]; // bit f: an entry names frame f
};

// The index being recorded, or nullptr while the routines spawn.
extern TimelineIndex* g_TimelineRecording;
// 1: RunTimeline runs every routine in full on every frame (the plain path, for comparison).
extern int g_TimelinePlainPath;

void RecordTimelineEntry(int frame, int x, int y);

// The timed spawn of a timeline routine: SpawnEnemy, or one entry of the index being recorded.
inline void SpawnAt(int type, int frame, int x, int y) {
  if (g_TimelineRecording != nullptr) {
    RecordTimelineEntry(frame, x, y);
    return;
  }
  SpawnEnemy(type, frame, x, y);
}

// 1 when an entry of the (built) index names frame f.
inline int TimelineFrameDue(const TimelineIndex& index, int f) {
  if (index.unindexed != 0 || f < 0 || f >= TIMELINE_INDEX_FRAMES) return index.unindexed;
  return int((index.due[f >> 6] >> (f & 63)) & 1u);
}

// Builds the index of routine on its first call (with nothing spawned or drawn), then runs
// the routine when one of its entries names g_BattleFrame and otherwise only leaves its last
// spawn point, exactly as the full run would.
void RunTimeline(TimelineIndex& index, void (*routine)());
