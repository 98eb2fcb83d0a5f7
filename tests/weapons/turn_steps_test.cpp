// The turns the shots add to their headings every frame are single-precision constants, added
// in double and stored back in single precision: after each pass the heading equals the one
// accumulated in float, from each of the 360 whole-unit start angles. A step held as the nearest
// double of its decimal instead drifts one unit in the last place from some start angles.
#include <gtest/gtest.h>

#include "common/turn_steps.h"
#include "support/float_turns.h"
#include "weapons/weapons_fixture.h"

namespace {

using weapons_test::kFireOfType;

class ShotTurnSteps : public weapons_test::WeaponTest {};

struct TurnCase {
  int type;
  float step; // the turn per frame, as the type's own law gives it
  int frames; // the frames checked: as long as the step holds from the fire
};
constexpr TurnCase kTurns[] = {
    {5, TURN_STEP_20, 14},   // 20 units: the sword's forward swing, before it swings back
    {14, -TURN_STEP_15, 16}, // 15 units back: the spears swung round the ship
    {15, 0.3926991f, 16},    // pi / 8
    {35, 0.17453294f, 16},   // pi / 18
    {51, TURN_STEP_10, 16},  // 10 units
    {52, TURN_STEP_20, 16},  // 20 units
};

TEST_F(ShotTurnSteps, HeadingsFollowTheFloatSumOfTheirStepFromEveryStartAngle) {
  for (const TurnCase& c : kTurns) {
    const int drifted = test_support::StartAnglesThatDrift(
        c.step, c.frames,
        [&](float start) {
          SetUp();
          kFireOfType[c.type]();
          ASSERT_TRUE(ShotSlotInUse(0)) << c.type;
          g_ShotAngle[0] = start;
        },
        [] {
          Frames(1);
          return g_ShotAngle[0];
        });
    EXPECT_EQ(drifted, 0) << "start angles of type " << c.type << " whose heading drifts";
  }
}

} // namespace
