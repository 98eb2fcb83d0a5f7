// Whole headless battles of the first and second stage flown with the ship a new game sorties
// with (its weapons, parts and stats, its 30,000 EXP credited as level 30), steered by the pilot
// that dodges: what a new player meets is cleared, the result screen follows, and the recording
// plays back twice to the same end state. With POKERONE_STAGE_CAPTURE_DIR set, a run of the
// same stages saves a picture of each mid-battle and at its boss.
#include <gtest/gtest.h>

#include "stages/stage_battle.h"

namespace {

using stage_battle::StageRun;

const StageRun kRuns[] = {
    {"stage01", 0, {1, 2, 3, 4, 5, 6, 7, 8}, {150, 0}},
    {"stage02", 1, {30, 31, 38, 41, 43, 44, 46, 9, 10, 11}, {151, 0}},
};

using FirstStageBattles = stage_battle::StageBattles;

TEST_F(FirstStageBattles, EachStageWithTheNewGameShipReachesItsBossAndClear) {
  FlyEachWithAReachableLoadout(kRuns, 2000);
}

TEST_F(FirstStageBattles, CapturesOfEachStageMidBattleAndAtItsBoss) {
  CaptureEach(kRuns, [](int) { return 2500; });
}

} // namespace
