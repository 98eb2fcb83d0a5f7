// Whole headless battles of the fourth to the tenth stage: each runs its timeline to the boss
// and the clear, the result screen follows, and the recording plays back twice to the same end
// state. Each stage is flown twice: by the strong test loadout standing still with every
// weapon firing, and by a loadout a player can have by then, steered by a pilot that dodges.
// With POKERONE_STAGE_CAPTURE_DIR set, a run of the piloted battles over the default data saves
// a picture of each stage mid-battle and at its boss.
#include <gtest/gtest.h>

#include "stages/stage_battle.h"

namespace {

using stage_battle::StageRun;

const StageRun kRuns[] = {
    {"stage04", 3, {66, 67, 80, 81, 97, 98, 99, 100, 125, 126, 187}, {155, 0}},
    {"stage05", 4, {75, 85, 96, 109, 115, 131, 132, 146, 15}, {156, 0}},
    {"stage06", 5, {39, 40, 42, 53, 78, 79, 110, 111, 138, 19}, {158, 0}},
    {"stage07", 6, {54, 55, 56, 57, 134, 135, 136, 144, 145, 17}, {160, 0}},
    {"stage08", 7, {63, 70, 84, 86, 101, 108, 21, 22}, {162, 163}},
    {"stage09", 8, {71, 112, 113, 114, 116, 137, 23}, {164, 0}},
    {"stage10", 9, {194, 197, 198, 200, 26}, {167, 0}},
};

using LaterStageBattles = stage_battle::StageBattles;

TEST_F(LaterStageBattles, EachStageWithTheStrongLoadoutReachesItsBossAndClear) {
  FlyEachWithTheStrongLoadout(kRuns, 2300);
}

TEST_F(LaterStageBattles, EachStageWithAReachableLoadoutReachesItsBossAndClear) {
  FlyEachWithAReachableLoadout(kRuns, 2400);
}

// A picture of each stage mid-battle (frame 2500, the tenth stage 400) and at its boss (300
// frames after it entered).
TEST_F(LaterStageBattles, CapturesOfEveryStageMidBattleAndAtItsBoss) {
  CaptureEach(kRuns, [](int stageId) { return stageId == 9 ? 400 : 2500; });
}

} // namespace
