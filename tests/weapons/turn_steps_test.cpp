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
};
constexpr TurnCase kTurns[] = {
    {15, 0.3926991f},   // pi / 8
    {35, 0.17453294f},  // pi / 18
    {51, TURN_STEP_10}, // 10 units
    {52, 0.34905475f},  // 20 units
};
constexpr int kFramesChecked = 16;

TEST_F(ShotTurnSteps, HeadingsFollowTheFloatSumOfTheirStepFromEveryStartAngle) {
  for (const TurnCase& c : kTurns) {
    const int drifted = test_support::StartAnglesThatDrift(
        c.step, kFramesChecked,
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
