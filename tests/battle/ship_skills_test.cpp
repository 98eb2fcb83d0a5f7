// Starting a skill (cost, duration, the decoy's draws) and the decoy's flight and hand-over.
#include <gtest/gtest.h>

#include "battle/ship_fixture.h"
#include "platform/kit.h"

namespace {

class ShipSkills : public ::testing::Test {
protected:
  void SetUp() override { ResetShipField(); }
};

TEST_F(ShipSkills, StartsOnlyOnKeyFourWithAFullGaugeAndNoSkillRunning) {
  struct Case {
    int button4, timer, gauge;
    bool starts;
  } cases[] = {
      {1, 0, 30000, true}, {1, 0, 45000, true}, {0, 0, 30000, false},
      {1, 3, 30000, false}, {1, 0, 29999, false},
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_StarStoneId = STONE_LEO;
    g_Button4 = c.button4;
    g_SkillTimer = c.timer;
    g_SkillGauge = c.gauge;
    ActivateSkill();
    EXPECT_EQ(g_SkillTimer, c.starts ? 320 : c.timer) << c.button4 << c.timer << c.gauge;
    EXPECT_EQ(g_SkillGauge, c.starts ? 0 : c.gauge);
    EXPECT_EQ(g_SkillCost, c.starts ? 36000 : 30000);
    EXPECT_EQ(g_NoSkillCounter, c.starts ? 1 : 2);
  }
}

TEST_F(ShipSkills, EachStartRaisesTheCostByAFifthAndLastsBySkillTime) {
  g_Button4 = 1;
  g_AbilityLevel[ABILITY_SKILL_TIME] = 4;
  g_StarStoneTime = 330;
  const int costs[] = {36000, 43200, 51840, 62208};
  for (int cost : costs) {
    g_SkillGauge = g_SkillCost;
    g_SkillTimer = 0;
    ActivateSkill();
    EXPECT_EQ(g_SkillTimer, 330); // (4 + 16) x 330 / 20
    EXPECT_EQ(g_SkillCost, cost);
  }
  EXPECT_EQ(g_NoSkillCounter, -2);
  g_AbilityLevel[ABILITY_SKILL_TIME] = 0;
  g_StarStoneTime = 333;
  EXPECT_EQ(SkillDuration(), 266);
}

// Only the decoy stone draws at its start: x speed first, then y, each +-5.
TEST_F(ShipSkills, DecoyStartDrawsTwoNumbersAndOtherStonesNone) {
  for (int seed = 1; seed <= 6; ++seed) {
    SeedRandom(seed);
    const int drawX = RandomUpTo(1);
    const int drawY = RandomUpTo(1);
    const int next = RandomUpTo(1000);
    SeedRandom(seed);
    const int first = RandomUpTo(1000);

    ResetShipField();
    PutShipAt(222, 111, 20, 20);
    g_StarStoneId = STONE_GEMINI;
    g_Button4 = 1;
    g_SkillGauge = 30000;
    SeedRandom(seed);
    ActivateSkill();
    EXPECT_EQ(g_DecoyVelX, drawX ? 5 : -5);
    EXPECT_EQ(g_DecoyVelY, drawY ? 5 : -5);
    EXPECT_EQ(g_DecoyPosX, 222);
    EXPECT_EQ(g_DecoyPosY, 111);
    EXPECT_EQ(g_DecoyTimer, DECOY_SHOW_FRAMES);
    EXPECT_EQ(RandomUpTo(1000), next);

    ResetShipField();
    g_StarStoneId = STONE_SCORPIO;
    g_Button4 = 1;
    g_SkillGauge = 30000;
    SeedRandom(seed);
    ActivateSkill();
    EXPECT_EQ(g_DecoyTimer, 0);
    EXPECT_EQ(RandomUpTo(1000), first);
  }
}

// One step of the decoy on each axis: move, turn away from the ship, hold to +-10, bounce.
TEST_F(ShipSkills, DecoyFliesAwayFromTheShipAndBounces) {
  struct Case {
    int pos, vel, ship;
    int posAfter, velAfter;
  } cases[] = {
      {636, 6, 100, 640, -7},   // reaches 642 with speed 7: put at 640, speed -7
      {634, 6, 100, 640, 7},    // exactly at the edge: no bounce
      {300, 10, 100, 310, 10},  // held to 10
      {300, -3, 400, 297, -4},
      {300, -10, 400, 290, -10},
      {300, 2, 302, 302, 1},    // level with the ship turns toward 0
      {3, -5, 300, 0, 6},       // below 0
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_StarStoneId = STONE_GEMINI;
    g_SkillTimer = 50;
    PutShipAt(c.ship, c.ship, 20, 20);
    g_DecoyPosX = c.pos;
    g_DecoyVelX = c.vel;
    // The y axis runs the same rule against the 480 edge.
    g_DecoyPosY = c.pos * 480 / 640;
    g_DecoyVelY = c.vel;
    UpdatePlayerStats();
    EXPECT_EQ(g_DecoyPosX, c.posAfter) << c.pos << " " << c.vel << " ship " << c.ship;
    EXPECT_EQ(g_DecoyVelX, c.velAfter) << c.pos << " " << c.vel << " ship " << c.ship;
    EXPECT_EQ(g_DecoyTimer, DECOY_SHOW_FRAMES);
    EXPECT_EQ(g_DecoyActive, 1);
    EXPECT_EQ(g_DecoyX, g_DecoyPosX);
    EXPECT_EQ(g_DecoyY, g_DecoyPosY);
  }
  ResetShipField();
  g_StarStoneId = STONE_GEMINI;
  g_SkillTimer = 50;
  PutShipAt(100, 240, 20, 20);
  g_DecoyPosY = 478;
  g_DecoyVelY = 4;
  UpdatePlayerStats();
  EXPECT_EQ(g_DecoyPosY, 480);
  EXPECT_EQ(g_DecoyVelY, -5);
}

// The skill's last frame still moves the decoy; it stays visible for 10 more frames.
TEST_F(ShipSkills, DecoyStaysVisibleTenFramesAfterTheSkill) {
  g_StarStoneId = STONE_GEMINI;
  g_SkillTimer = 1;
  g_DecoyPosX = 300;
  g_DecoyVelX = 3;
  UpdatePlayerStats();
  EXPECT_EQ(g_SkillTimer, 0);
  EXPECT_EQ(g_DecoyPosX, 303);
  EXPECT_EQ(g_DecoyTimer, DECOY_SHOW_FRAMES);
  g_DecoyActive = 0;
  for (int frame = 1; frame < DECOY_SHOW_FRAMES; ++frame) UpdatePlayerStats();
  EXPECT_EQ(g_DecoyTimer, 1);
  EXPECT_EQ(g_DecoyActive, 0);
  EXPECT_EQ(g_DecoyPosX, 303);
  UpdatePlayerStats();
  EXPECT_EQ(g_DecoyTimer, 0);
}

// The enemy passes see the decoy's position; afterwards the ship's own comes back from the
// tenths, which the decoy never touches.
TEST_F(ShipSkills, DecoyLendsItsPositionToTheEnemyPasses) {
  PutShipAt(150, 260, 20, 20);
  g_PlayerX10 = 1507;
  g_DecoyActive = 1;
  g_DecoyX = 400;
  g_DecoyY = 90;
  LendPositionToDecoy();
  EXPECT_EQ(g_PlayerX, 400);
  EXPECT_EQ(g_PlayerY, 90);
  EXPECT_EQ(g_PlayerX10, 1507);
  TakePositionBackFromDecoy();
  EXPECT_EQ(g_PlayerX, 150);
  EXPECT_EQ(g_PlayerY, 260);
  EXPECT_EQ(g_DecoyActive, 0);

  g_DecoyX = 400;
  LendPositionToDecoy(); // no decoy handed over: nothing moves
  EXPECT_EQ(g_PlayerX, 150);
}

} // namespace
