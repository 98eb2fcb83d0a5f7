// A replay check plays a recorded battle back with drawing switched off. The battle must go
// exactly as with drawing on, frame by frame: its state, the work registers the passes leave
// and the popups, which the drawing routines also move on.
#include <gtest/gtest.h>

#include "stages/stage_battle.h"

namespace {

using stage_battle::StageRun;

// What a frame leaves besides the end state: the registers and every popup. (The end state's
// hash is taken only at the end: it draws from the generator.)
void MixFrameTraces(uint64_t* h) {
  for (int v : {g_CurrentSlot, g_NewSlot, g_WorkIndex, g_SpawnX, g_SpawnY})
    loop_test::Mix(h, v);
  for (int i = 0; i < POPUP_SLOT_COUNT; ++i) {
    loop_test::Mix(h, g_PopupTimer[i]);
    if (g_PopupTimer[i] > 0) loop_test::Mix(h, g_PopupX[i]); // a free slot keeps an old place
  }
}

struct Playback {
  int frames = 0;
  uint64_t state = 0, traces = 0;
};

Playback PlayBack(int stageId, int seed, int startExp, bool skipDrawing) {
  for (int& k : g_KillCounts) k = 0;
  g_Exp = startExp;
  g_Level = 0;
  g_StageId = stageId;
  g_ReplayPlayback = 1;
  SeedRandom(seed);
  InitBattle();
  kit::g_SkipDrawing = skipDrawing;
  Playback out;
  while (out.frames < stage_battle::kLimit) {
    ++out.frames;
    const int ended = RunBattleFrame();
    MixFrameTraces(&out.traces);
    if (ended == 1) break;
  }
  kit::g_SkipDrawing = false;
  g_ReplayPlayback = 0;
  out.state = loop_test::BattleStateHash();
  return out;
}

// The first stage (trails of bullets, popups) and the ninth (the densest bullets), each flown
// by a reachable loadout and its pilot, with the hit boxes of the enemies shown (as a new game
// sets it) and then of the shots and bullets as well.
const StageRun kRuns[] = {
    {"stage01", 0, {}, {0, 0}},
    {"stage09", 8, {}, {0, 0}},
};
constexpr int kShotBoxViews[] = {0, 3};

using ReplayCheck = stage_battle::StageBattles;

TEST_F(ReplayCheck, RecordedStagesPlayBackAlikeWithDrawingSkipped) {
  int seed = 3300;
  for (int r = 0; r < 2; ++r) {
    const StageRun& run = kRuns[r];
    SCOPED_TRACE(run.name);
    SetUp();
    g_SettingPopupView = 1; // the popups drawn blended, the status row plain
    g_SettingShotHitboxView = kShotBoxViews[r];
    stage_pilot::ReachableLoadout(run.stageId);
    stage_pilot::Pilot pilot = stage_pilot::PilotBeforeStage(run.stageId);
    for (int& k : g_KillCounts) k = 0;
    const stage_battle::Outcome recorded =
        stage_battle::Record(run, ++seed, &pilot, [] { return false; });
    ASSERT_LT(recorded.frames, stage_battle::kLimit);
    const Playback drawn = PlayBack(run.stageId, seed, recorded.startExp, false);
    const Playback checked = PlayBack(run.stageId, seed, recorded.startExp, true);
    EXPECT_EQ(drawn.frames, recorded.frames);
    EXPECT_EQ(drawn.state, recorded.hash);
    EXPECT_EQ(checked.frames, drawn.frames);
    EXPECT_EQ(checked.state, drawn.state);
    EXPECT_EQ(checked.traces, drawn.traces);
  }
}

} // namespace
