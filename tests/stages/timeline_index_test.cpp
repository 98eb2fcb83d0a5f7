// The indexed timelines against the plain path: every stage's script run frame by frame, once
// with every timeline routine run in full on every frame and once through the frame indexes,
// must leave the same field, spawn point and generator after every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/loop_fixture.h"
#include "enemies/pools_fixture.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "stages/stage_timeline.h"
#include "stages/timeline_fixture.h"
#include "state/battle_state.h"
#include "state/spawn_args.h"

namespace {

// Past the last phase end and boss frame of every stage, and a stretch beyond the index.
constexpr int kLastFrame = 10400;
constexpr int kBeyondIndex[] = {TIMELINE_INDEX_FRAMES - 1, TIMELINE_INDEX_FRAMES,
                                TIMELINE_INDEX_FRAMES + 7, -1};

class TimelineIndexes : public timeline_test::Timelines {
protected:
  void SetUp() override {
    loop_test::StartKitOnce();
    timeline_test::Timelines::SetUp();
  }
  void TearDown() override { g_TimelinePlainPath = 0; }

  // The state after each frame of one pass over a stage's script, the field cleared before
  // every frame so that no spawn is lost to a full pool: the battle hash (with the spawn point
  // and the generator's next draw) and the types on the field.
  std::vector<uint64_t> Pass(int stageId, int plain) {
    timeline_test::Timelines::SetUp();
    g_SpawnX = g_SpawnY = -12345;
    g_StageHeat = g_EntryDirection = g_DirectionTimer = g_DirectionChanges = 0;
    g_TimelinePlainPath = plain;
    std::vector<uint64_t> out;
    auto frame = [&](int f) {
      ClearBattleField();
      ScriptFrame(stageId, f);
      uint64_t h = loop_test::BattleStateHash();
      for (int type : TypesInSlotOrder()) h = h * 1000003u + uint64_t(type);
      out.push_back(h);
    };
    for (int f = 0; f <= kLastFrame; ++f) frame(f);
    for (int f : kBeyondIndex) frame(f);
    // A restart: the first frames again.
    for (int f = 0; f <= 600; ++f) frame(f);
    g_TimelinePlainPath = 0;
    return out;
  }
};

TEST_F(TimelineIndexes, EveryStageSpawnsAndDrawsAsThePlainPathOnEveryFrame) {
  for (int stageId = 0; stageId < FRAMED_STAGE_COUNT; ++stageId) {
    const std::vector<uint64_t> plain = Pass(stageId, 1);
    const std::vector<uint64_t> indexed = Pass(stageId, 0);
    ASSERT_EQ(plain.size(), indexed.size());
    int firstDiffering = -1;
    for (size_t i = 0; i < plain.size() && firstDiffering < 0; ++i)
      if (plain[i] != indexed[i]) firstDiffering = int(i);
    EXPECT_EQ(firstDiffering, -1) << "stage id " << stageId;
  }
}

// A routine's index: its frames, the spawn point of its last entry, and a frame outside the
// index that makes the routine run in full on every frame.
void TwoEntries() {
  SpawnAt(1, 30, 5, 6);
  SpawnAt(1, 10, 7, 8);
}
void EntryBeyondTheIndex() {
  SpawnAt(1, 10, 1, 2);
  SpawnAt(1, TIMELINE_INDEX_FRAMES + 3, 3, 4);
}

TEST_F(TimelineIndexes, TheIndexRecordsFramesAndTheLastSpawnPointWithoutSpawning) {
  static TimelineIndex index;
  g_BattleFrame = 11;
  g_SpawnX = g_SpawnY = -1;
  RunTimeline(index, TwoEntries);
  EXPECT_EQ(g_LiveEnemyCount, 0);
  EXPECT_EQ(g_SpawnX, 7);
  EXPECT_EQ(g_SpawnY, 8);
  EXPECT_EQ(index.entries, 2);
  for (int f : {-1, 0, 9, 11, 29, 31, TIMELINE_INDEX_FRAMES}) EXPECT_EQ(TimelineFrameDue(index, f), 0) << f;
  EXPECT_EQ(TimelineFrameDue(index, 10), 1);
  EXPECT_EQ(TimelineFrameDue(index, 30), 1);

  static TimelineIndex beyond;
  g_BattleFrame = 11;
  RunTimeline(beyond, EntryBeyondTheIndex);
  EXPECT_EQ(beyond.unindexed, 1);
  for (int f : {-5, 11, 500}) EXPECT_EQ(TimelineFrameDue(beyond, f), 1) << f;
}

} // namespace
