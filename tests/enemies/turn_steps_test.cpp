// The turns the enemies add to their headings every frame are single-precision constants, added
// in double and stored back in single precision: after each frame the heading equals the one
// accumulated in float, from each of the 360 whole-unit start angles. A step held as the nearest
// double of its decimal instead drifts one unit in the last place from some start angles.
#include <gtest/gtest.h>

#include "common/turn_steps.h"
#include "enemies/enemy_motion.h"
#include "enemies/pools_fixture.h"
#include "support/float_turns.h"

namespace {

class EnemyTurnSteps : public EnemyTypeTest {
protected:
  EnemyTurnSteps() : EnemyTypeTest(360) {}
};

struct TurnCase {
  int type;
  float step; // the turn per frame, as the type's own table gives it
  int x, y;   // a spawn point that keeps it on the field for the frames checked
};
constexpr TurnCase kTurns[] = {
    {1, TURN_STEP_5, 600, 240},    // 5 units
    {37, -TURN_STEP_5, 100, 240},  // 5 units back
    {35, TURN_STEP_15, 600, 240},  // 15 units
    {64, TURN_STEP_20, 600, 240},  // 20 units
    {162, TURN_STEP_10, 600, 240}, // 10 units
};
constexpr int kFramesChecked = 24;

TEST_F(EnemyTurnSteps, HeadingsFollowTheFloatSumOfTheirStepFromEveryStartAngle) {
  for (const TurnCase& c : kTurns) {
    int slot = 0;
    const int drifted = test_support::StartAnglesThatDrift(
        c.step, kFramesChecked,
        [&](float start) {
          SetUp();
          slot = Spawn(c.type, c.x, c.y);
          ASSERT_LT(slot, ENEMY_SLOT_COUNT) << c.type;
          g_EnemyAngle[slot] = start;
        },
        [&] {
          Frames(1);
          return g_EnemyAngle[slot];
        });
    EXPECT_EQ(drifted, 0) << "start angles of type " << c.type << " whose heading drifts";
  }
}

} // namespace
