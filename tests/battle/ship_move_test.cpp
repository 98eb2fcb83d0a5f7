// Moving the ship: key steps, the stick, the clamp to the screen, the quick dash and the
// afterimage ring.
#include <gtest/gtest.h>

#include "battle/ship_fixture.h"

namespace {

class ShipMove : public ::testing::Test {
protected:
  void SetUp() override {
    ResetShipField();
    PutShipAt(300, 200, 20, 20);
    g_MoveSpeed = 50;
  }
  void Hold(int up, int down, int left, int right) {
    g_DirUp = up;
    g_DirDown = down;
    g_DirLeft = left;
    g_DirRight = right;
  }
};

// One or three directions step 14/10 of the move step, two or four the step itself.
TEST_F(ShipMove, KeysStepByTheNumberOfDirectionsHeld) {
  struct Case {
    int up, down, left, right;
    int dx10, dy10;
  } cases[] = {
      {0, 0, 0, 1, 70, 0},   {0, 0, 1, 0, -70, 0}, {1, 0, 0, 0, 0, -70},
      {0, 1, 0, 0, 0, 70},   {1, 0, 1, 0, -50, -50}, {0, 1, 0, 1, 50, 50},
      {1, 1, 0, 0, 0, 0},    {1, 1, 1, 0, -70, 0},   {1, 1, 1, 1, 0, 0},
      {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Hold(c.up, c.down, c.left, c.right);
    MovePlayer();
    EXPECT_EQ(g_PlayerX10, 3000 + c.dx10) << c.up << c.down << c.left << c.right;
    EXPECT_EQ(g_PlayerY10, 2000 + c.dy10) << c.up << c.down << c.left << c.right;
    EXPECT_EQ(g_PlayerX, g_PlayerX10 / 10);
    EXPECT_EQ(g_PlayerY, g_PlayerY10 / 10);
  }
}

TEST_F(ShipMove, StickReplacesTheKeys) {
  g_SettingAnalogStick = 1;
  Hold(1, 0, 1, 0);
  g_StickX = 1000;
  g_StickY = -333;
  MovePlayer();
  EXPECT_EQ(g_PlayerX10, 3070);
  EXPECT_EQ(g_PlayerY10, 2000 - 23); // 50 x 14 x 333 / 10000 = 23
  EXPECT_EQ(g_PlayerY, 197);
}

// The box stays on the 640 x 480 screen: centre at least 5 x box tenths from each edge.
TEST_F(ShipMove, ClampKeepsTheBoxOnTheScreen) {
  struct Case {
    int box, x10, y10, up, down, left, right;
    int x10After, y10After;
  } cases[] = {
      {24, 125, 2000, 0, 0, 1, 0, 120, 2000},
      {24, 6275, 2000, 0, 0, 0, 1, 6280, 2000},
      {24, 3000, 4700, 0, 1, 0, 0, 3000, 4680},
      {24, 3000, 130, 1, 0, 0, 0, 3000, 120},
      {0, 30, 30, 1, 0, 1, 0, 0, 0},         // a 0 x 0 box reaches the corners
      {0, 6390, 4790, 0, 1, 0, 1, 6400, 4800},
      {75, 400, 400, 1, 0, 1, 0, 375, 375},  // the Taurus box: 37.5 pixels from the edges
      {75, 6000, 4500, 0, 1, 0, 1, 6025, 4425},
      {21, 0, 4800, 0, 0, 0, 0, 105, 4695},  // odd box: 5 x 21 tenths
  };
  for (const Case& c : cases) {
    SetUp();
    PutShipAt(0, 0, c.box, c.box);
    g_PlayerX10 = c.x10;
    g_PlayerY10 = c.y10;
    Hold(c.up, c.down, c.left, c.right);
    MovePlayer();
    EXPECT_EQ(g_PlayerX10, c.x10After) << "box " << c.box << " from " << c.x10;
    EXPECT_EQ(g_PlayerY10, c.y10After) << "box " << c.box << " from " << c.y10;
  }
}

// A double tap: press, release, press the same pattern within the window. The jump changes
// only the tenths.
TEST_F(ShipMove, QuickDashJumpsByLevelAndDirections) {
  struct Case {
    int level, up, down, left, right;
    int dx10, dy10;
  } cases[] = {
      {1, 0, 0, 1, 0, -1400, 0},      // one direction: (level + 1) x 700
      {2, 1, 0, 0, 1, 1500, -1500},   // a diagonal: (level + 1) x 500 on each axis
      {0, 0, 0, 1, 0, 0, 0},          // no ability, no dash
      {1, 1, 1, 1, 0, -1400, 0},      // three directions count as odd
  };
  for (const Case& c : cases) {
    SetUp();
    PutShipAt(320, 240, 0, 0);
    g_AbilityLevel[ABILITY_QUICK_DASH] = c.level;
    Hold(c.up, c.down, c.left, c.right);
    UpdateQuickDash();
    Hold(0, 0, 0, 0);
    UpdateQuickDash();
    Hold(c.up, c.down, c.left, c.right);
    UpdateQuickDash();
    EXPECT_EQ(g_PlayerX10, 3200 + c.dx10) << "level " << c.level;
    EXPECT_EQ(g_PlayerY10, 2400 + c.dy10) << "level " << c.level;
    EXPECT_EQ(g_PlayerX, 320);
  }
}

TEST_F(ShipMove, QuickDashNeedsTheSecondPressWithinSevenFramesOfTheRelease) {
  struct Case {
    int releasedFrames;
    bool dashes;
  } cases[] = {{1, true}, {7, true}, {8, false}};
  for (const Case& c : cases) {
    SetUp();
    g_AbilityLevel[ABILITY_QUICK_DASH] = 1;
    Hold(0, 0, 0, 1);
    UpdatePlayerStats();
    Hold(0, 0, 0, 0);
    for (int i = 0; i < c.releasedFrames; ++i) UpdatePlayerStats();
    Hold(0, 0, 0, 1);
    UpdatePlayerStats();
    EXPECT_EQ(g_PlayerX10, c.dashes ? 4400 : 3000) << c.releasedFrames;
  }
}

// A press is remembered from its second held frame (or its first, when no release came
// before); the next press of the same pattern within the window jumps.
TEST_F(ShipMove, QuickDashWantsTheSamePatternAndRestsTenFrames) {
  g_AbilityLevel[ABILITY_QUICK_DASH] = 1;
  auto press = [&](int left, int right, int frames) {
    Hold(0, 0, left, right);
    for (int i = 0; i < frames; ++i) UpdateQuickDash();
    Hold(0, 0, 0, 0);
    UpdateQuickDash();
  };
  press(1, 0, 2);
  press(0, 1, 2);                   // right after left: not a double tap, but remembered
  EXPECT_EQ(g_PlayerX10, 3000);
  press(0, 1, 1);
  EXPECT_EQ(g_PlayerX10, 4400);     // the second right
  press(0, 1, 2);
  press(0, 1, 1);
  EXPECT_EQ(g_PlayerX10, 4400);     // taps during the 10-frame rest do nothing
  for (int i = 0; i < 10; ++i) UpdateQuickDash();
  press(0, 1, 2);
  press(0, 1, 1);
  EXPECT_EQ(g_PlayerX10, 5800);
  press(0, 1, 1);                   // a one-frame tap right after a release is not remembered
  for (int i = 0; i < 10; ++i) UpdateQuickDash();
  press(0, 1, 1);
  press(0, 1, 1);
  EXPECT_EQ(g_PlayerX10, 5800);
}

// Afterimages are laid behind the direction of travel while a skill runs, straight behind
// during the clear fly-out, and each lives 10 frames.
TEST_F(ShipMove, AfterimagesFollowTheSkillAndTheFlyOut) {
  struct Case {
    int skillTimer, clearTimer, up, down, left, right;
    bool laid;
    int x, y;
  } cases[] = {
      {5, 0, 0, 0, 0, 1, true, 280, 200},
      {5, 0, 1, 0, 1, 0, true, 320, 220},
      {5, 0, 0, 0, 0, 0, true, 280, 200},
      {0, 161, 1, 0, 0, 0, true, 280, 200},
      {0, 160, 0, 0, 0, 0, false, 0, 0},
      {0, 0, 0, 0, 0, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    g_BattleFrame = 23;
    g_SkillTimer = c.skillTimer;
    g_ClearTimer = c.clearTimer;
    g_TrailX[3] = g_TrailY[3] = 0;
    Hold(c.up, c.down, c.left, c.right);
    DrawPlayer();
    EXPECT_EQ(g_TrailLife[3], c.laid ? 9 : 0) << c.skillTimer << "/" << c.clearTimer;
    EXPECT_EQ(g_TrailX[3], c.x) << c.skillTimer << "/" << c.clearTimer;
    EXPECT_EQ(g_TrailY[3], c.y) << c.skillTimer << "/" << c.clearTimer;
  }
}

} // namespace
