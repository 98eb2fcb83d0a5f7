// Whole headless battles of the eleventh to the nineteenth stage: each runs its timeline to the
// boss and the clear, the result screen follows, and the recording plays back twice to the same
// end state. Each stage is flown by the strong test loadout standing still with every weapon
// firing, and by a loadout a player can have by then, steered by a pilot that dodges. With
// POKERONE_STAGE_CAPTURE_DIR set, a run of the piloted battles over the default data saves a
// picture of each stage mid-battle and at its boss.
#include <gtest/gtest.h>

#include "stages/stage_battle.h"

namespace {

using stage_battle::StageRun;

const StageRun kRuns[] = {
    {"stage11", 10, {68, 69, 87, 119, 121, 122, 123, 175}, {169, 0}},
    {"stage12", 11, {152, 154, 156, 157, 159, 160, 171}, {171, 0}},
    {"stage13", 12, {161, 162, 163, 165, 167, 168, 173}, {173, 0}},
    {"stage14", 13, {1, 37, 58, 59, 90, 91, 170, 177}, {175, 0}},
    {"stage15", 14, {82, 105, 107, 133, 150, 151, 179}, {176, 0}},
    {"stage16", 15, {28, 29, 32, 35, 36, 51, 52, 148, 185}, {178, 0}},
    {"stage17", 16, {45, 47, 124, 127, 129, 130, 139, 149, 183}, {180, 0}},
    {"stage18", 17, {64, 65, 72, 73, 74, 94, 95, 181}, {182, 0}},
    // A phase enemy of most windows, then the medley's own.
    {"stage19", 18, {2, 43, 68, 160, 162, 170, 107, 36, 130, 72, 49, 76, 77, 93, 117, 118, 13},
     {184, 0}},
};

using LateStageBattles = stage_battle::StageBattles;

TEST_F(LateStageBattles, EachStageWithTheStrongLoadoutReachesItsBossAndClear) {
  FlyEachWithTheStrongLoadout(kRuns, 2600);
}

TEST_F(LateStageBattles, EachStageWithAReachableLoadoutReachesItsBossAndClear) {
  FlyEachWithAReachableLoadout(kRuns, 2700);
}

// A picture of each stage mid-battle (frame 2500) and at its boss (300 frames after it
// entered).
TEST_F(LateStageBattles, CapturesOfEveryStageMidBattleAndAtItsBoss) {
  CaptureEach(kRuns, [](int) { return 2500; });
}

} // namespace
