#include "stages/stage_timeline.h"

#include "state/battle_state.h"
#include "state/spawn_args.h"

TimelineIndex* g_TimelineRecording = nullptr;
int g_TimelinePlainPath = 0;

void RecordTimelineEntry(int frame, int x, int y) {
  TimelineIndex& index = *g_TimelineRecording;
  index.entries += 1;
  index.lastX = x;
  index.lastY = y;
  if (frame < 0 || frame >= TIMELINE_INDEX_FRAMES) {
    index.unindexed = 1;
    return;
  }
  index.due[frame >> 6] |= uint64_t(1) << (frame & 63);
}

void RunTimeline(TimelineIndex& index, void (*routine)()) {
  if (index.built == 0) {
    // The recording run touches neither the pools, the spawn point nor the generator: every
    // timed spawn of the routine only records.
    g_TimelineRecording = &index;
    routine();
    g_TimelineRecording = nullptr;
    index.built = 1;
  }
  if (g_TimelinePlainPath != 0 || TimelineFrameDue(index, g_BattleFrame) != 0) {
    routine();
    return;
  }
  if (index.entries == 0) return;
  g_SpawnX = index.lastX;
  g_SpawnY = index.lastY;
}
