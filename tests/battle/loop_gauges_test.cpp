// Gauges, timers, the death fall and the clear fly-out: regeneration and its cap, the skill
// gauge's full signal, damage refunds, the barrier's recharge, the fall's random explosions.
#include <cmath>

#include "battle/battle_gauges.h"
#include "battle/ship.h"
#include "loop_fixture.h"

namespace {

using loop_test::BattleTest;

// Each test starts from a fresh battle with every slot empty at supply level 0, regeneration class
// 2 and a cap of 10000, with no abilities, level 0 and 300 of 300 HP, so the expected numbers
// below come from these values and each case's own.
class Gauges : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // InitBattle runs before the overrides, so the values the tests read are the ones set after
    // it.
    InitBattle();
    for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
      g_SlotSupplyLevel[k] = 0;
      g_SlotRegenClass[k] = 2;
      g_SlotEnergyMax[k] = 10000;
      g_SlotEnergy[k] = 0;
    }
    for (int& level : g_AbilityLevel) level = 0;
    g_Level = 0;
    g_Armor = 300;
    g_PlayerHp = 300;
  }
};

TEST_F(Gauges, RegenerationTermBySupplyLevelLevelAndClass) {
  struct Case {
    int supply, level, regenClass, term;
  } cases[] = {
      {0, 0, 2, 1600},           // 2 energy per frame
      {18, 0, 2, (342 + 800) * 2},
      {19, 0, 2, (342 + 800) * 2},
      {37, 0, 2, 1600},          // the supply term is back to 0
      {5, 10, 15, (32 * 5 + 80 + 800) * 15},
  };
  // Each case checks the term and then that one regeneration adds term / 800 energy: supply 0 at
  // class 2 gives 1600, so 100 becomes 102.
  for (const Case& c : cases) {
    g_SlotSupplyLevel[1] = c.supply;
    g_Level = c.level;
    g_SlotRegenClass[1] = c.regenClass;
    EXPECT_EQ(SlotRegenerationTerm(1), c.term) << "supply " << c.supply;
    g_SlotEnergy[1] = 100;
    RegenerateGauges();
    EXPECT_FLOAT_EQ(g_SlotEnergy[1], float(100 + c.term / 800.0)) << "supply " << c.supply;
  }
}

TEST_F(Gauges, EnergyIsCappedByItsIntegerPart) {
  struct Case {
    float before, after;
  } cases[] = {
      {9999.5f, 10000.0f},   // 10001.5: integer part above the cap
      {9998.5f, 10000.5f},   // integer part 10000 stays
      {20000.0f, 10000.0f},
  };
  // Slot 0 gains the base 2 per frame first: 9999.5 becomes 10001.5, whose integer part 10001 is
  // above the cap and is cut to 10000, while 10000.5 keeps its fraction.
  for (const Case& c : cases) {
    g_SlotEnergy[0] = c.before;
    RegenerateGauges();
    EXPECT_FLOAT_EQ(g_SlotEnergy[0], c.after) << c.before;
  }
}

TEST_F(Gauges, SkillBoostsOfLeoLibraAndAquarius) {
  g_SkillTimer = 50;
  g_SkillGauge = 12345;
  struct Case {
    int stone, hp;
    double extra;
  } cases[] = {
      {STONE_LEO, 300, 1600 * 3 / 8000},            // integer share: 0
      {STONE_AQUARIUS, 300, 1600 * 6 / 8000},       // 1
      {STONE_LIBRA, 150, 1600 * 50 / 160000.0},     // 0.5
      {STONE_LIBRA, 300, 0},
      {STONE_SCORPIO, 10, 0},
  };
  // Slot 2 starts at 1000 and gains the base 2 plus the stone's extra. Aquarius adds 1600 x 6 /
  // 8000 = 1, giving 1003. Libra adds 0.5 at 150 of 300 HP and nothing at full HP.
  for (const Case& c : cases) {
    g_StarStoneId = c.stone;
    g_PlayerHp = c.hp;
    g_SlotEnergy[2] = 1000;
    RegenerateGauges();
    EXPECT_FLOAT_EQ(g_SlotEnergy[2], float(1000 + c.extra + 2)) << "stone " << c.stone;
    EXPECT_EQ(g_SkillGauge, 0);  // held empty while the skill runs
  }
}

TEST_F(Gauges, FullGaugeIsClampedAndSignalledOncePerFill) {
  g_SkillCost = 30000;
  g_SkillGauge = 30000 - 5;
  g_AbilityLevel[ABILITY_GAUGE_CHARGE] = 0;
  // From 29995 the usual 10 per frame overshoots, so the gauge is clamped to the cost and the
  // latch is set.
  RegenerateGauges();
  EXPECT_EQ(g_SkillGauge, 30000);
  EXPECT_EQ(g_GaugeFullLatch, 1);
  RegenerateGauges();
  EXPECT_EQ(g_SkillGauge, 30000);
  EXPECT_EQ(g_GaugeFullLatch, 1);  // still full: no second signal
  g_SkillGauge = 0;                // emptied by a skill
  RegenerateGauges();
  EXPECT_EQ(g_SkillGauge, 10);
  EXPECT_EQ(g_GaugeFullLatch, 0);
  // Gauge-charge level 3 makes one frame add 13 instead of 10, taking 10 to 23.
  g_AbilityLevel[ABILITY_GAUGE_CHARGE] = 3;
  RegenerateGauges();
  EXPECT_EQ(g_SkillGauge, 23);
}

TEST_F(Gauges, BarrierBrokenOnOneFrameIsBackFiveHundredFramesLater) {
  g_Armor = 290;
  g_Barrier = -4;
  // Calls 1 to 499 leave the broken value and the recharging flag as they are.
  for (int frame = 1; frame < 500; ++frame) {
    RegenerateGauges();
    ASSERT_EQ(g_Barrier, -4) << frame;
    ASSERT_EQ(g_BarrierRecharging, 1);
  }
  RegenerateGauges();
  EXPECT_EQ(g_Barrier, 58);
  EXPECT_EQ(g_BarrierRecharging, 0);
}

TEST_F(Gauges, HpLostSinceTheLastFrameRefundsEnergyAndGauge) {
  g_LastFrameHp = 300;
  g_PlayerHp = 280;
  g_NoDamageFrames = 40;
  g_AbilityLevel[ABILITY_DAMAGE_ENERGY] = 2;
  g_SkillGauge = 100;
  // A 20 HP loss at damage-energy level 2 gives each slot 120 energy and the gauge 4000, clears
  // the no-damage count and records 280, so the next call sees no loss.
  UpdateBattleTimers();
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) EXPECT_FLOAT_EQ(g_SlotEnergy[k], 120);
  EXPECT_EQ(g_SkillGauge, 100 + 4000);
  EXPECT_EQ(g_NoDamageFrames, 0);
  EXPECT_EQ(g_LastFrameHp, 280);
  UpdateBattleTimers();  // no new loss
  EXPECT_EQ(g_NoDamageFrames, 1);
  EXPECT_EQ(g_SkillGauge, 4100);
}

TEST_F(Gauges, CooldownsRunTwiceAsFastInASkillAndStopAtZero) {
  g_SlotCooldown[0] = 5, g_SlotCooldown[1] = 1, g_SlotCooldown[2] = 0;
  g_BlinkTimer = 1;
  g_SkillTimer = 3;
  // While the skill runs, each cooldown drops by 2 and stops at zero: 5 becomes 3, 1 becomes 0 and
  // 0 stays 0.
  UpdateBattleTimers();
  EXPECT_EQ(g_SlotCooldown[0], 3);
  EXPECT_EQ(g_SlotCooldown[1], 0);
  EXPECT_EQ(g_SlotCooldown[2], 0);
  EXPECT_EQ(g_BlinkTimer, 0);
  g_SkillTimer = 0;
  UpdateBattleTimers();
  EXPECT_EQ(g_SlotCooldown[0], 2);
  EXPECT_EQ(g_BlinkTimer, 0);
}

TEST_F(Gauges, DeathFallDrawsThreeNumbersEveryFourthFrameIntoSpawnArgs) {
  constexpr int kSeed = 99;
  g_PlayerHp = -1;
  g_PlayerX = 300, g_PlayerY10 = 2400;
  SeedRandom(kSeed);
  UpdatePlayerDeath();  // timer 1 -> 2: rises
  EXPECT_EQ(g_DeathTimer, 2);
  EXPECT_EQ(g_PlayerY10, 2400 - 120);
  EXPECT_EQ(g_FallSpeed, -118);
  UpdatePlayerDeath();  // 3
  UpdatePlayerDeath();  // 4: an explosion
  SeedRandom(kSeed);
  // Reseeding replays the draws the fall made on frame 4, so the expected angle and radii are the
  // fall's own.
  const int a = RandomUpTo(128), r1 = RandomUpTo(50), r2 = RandomUpTo(50);
  const uint32_t next = loop_test::NextRawDraw();
  EXPECT_FLOAT_EQ(g_SpawnAngle, float(a));
  EXPECT_EQ(g_SpawnParam1, r1);
  EXPECT_EQ(g_SpawnParam2, r2);
  EXPECT_EQ(g_SpawnX, 300 + int(double(std::cos(float(a))) * r1));
  EXPECT_EQ(g_SpawnY, g_PlayerY + int(double(std::sin(float(a))) * r2));
  EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 1.0f);

  // Frames 5 to 7 draw nothing; the position follows the fall.
  SeedRandom(kSeed);
  // Three draws take the generator to where frame 4 left it. An unchanged next draw after frames 5
  // to 7 shows those frames drew nothing.
  for (int i = 0; i < 3; ++i) RandomUpTo(1);
  const int y10 = g_PlayerY10;
  for (int i = 0; i < 3; ++i) UpdatePlayerDeath();
  EXPECT_EQ(loop_test::NextRawDraw(), next);
  // The rise slows by 2 tenths a frame: 120 on frame 2, then 118 and 116, then 114, 112 and 110 on
  // frames 5 to 7.
  EXPECT_EQ(g_PlayerY10, y10 - 114 - 112 - 110);
  EXPECT_EQ(g_PlayerY, g_PlayerY10 / 10);
}

TEST_F(Gauges, DeathFallExplosionsStopAfterFrame400AndSurviveAFullPool) {
  g_PlayerHp = -1;
  g_DeathTimer = 399;
  // Power 1 in every slot fills the pool. The angle 0.5 shows whether a slot is overwritten.
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
    g_BulletPower[i] = 1;
    g_BulletAngle[i] = 0.5f;
  }
  SeedRandom(3);
  UpdatePlayerDeath();  // 400: draws, but the pool is full
  EXPECT_EQ(g_NewSlot, BULLET_SLOT_COUNT);
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) ASSERT_FLOAT_EQ(g_BulletAngle[i], 0.5f);
  SeedRandom(3);
  for (int i = 0; i < 3; ++i) RandomUpTo(1);
  const uint32_t afterOne = loop_test::NextRawDraw();
  SeedRandom(3);
  for (int i = 0; i < 3; ++i) RandomUpTo(1);
  // Frames 401 to 408 include two multiples of four, yet the generator stays where frame 400's
  // three draws left it.
  for (int i = 0; i < 8; ++i) UpdatePlayerDeath();  // 401..408: none
  EXPECT_EQ(loop_test::NextRawDraw(), afterOne);
}

TEST_F(Gauges, ClearFlyOutSteersBacksOffJumpsAndEnds) {
  g_ClearTimer = 1;
  g_PlayerX10 = 1000, g_PlayerX = 100;
  g_PlayerY10 = 3000, g_PlayerY = 300;
  UpdateClearFlyOut();
  EXPECT_EQ(g_ClearTimer, 2);
  // Outside the target box, each frame moves the ship 30 tenths toward it on each axis.
  EXPECT_EQ(g_PlayerX10, 1030);
  EXPECT_EQ(g_PlayerY10, 2970);
  // Inside the target box nothing moves.
  g_PlayerX10 = 1550, g_PlayerY10 = 2400, g_PlayerX = 155, g_PlayerY = 240;
  UpdateClearFlyOut();
  EXPECT_EQ(g_PlayerX10, 1550);
  EXPECT_EQ(g_PlayerY10, 2400);
  g_ClearTimer = 99;  // becomes 100: x tenths += 100 - 160
  UpdateClearFlyOut();
  EXPECT_EQ(g_PlayerX10, 1550 - 60);
  g_ClearTimer = 159;  // becomes 160: += 0, then the jump
  UpdateClearFlyOut();
  EXPECT_EQ(g_ClearTimer, 360);
  EXPECT_EQ(g_PlayerX10, 1490);
  UpdateClearFlyOut();
  // At 361 the step is 361 - 160 = 201 tenths.
  EXPECT_EQ(g_PlayerX10, 1490 + 201);
  g_ClearTimer = 498;
  UpdateClearFlyOut();
  EXPECT_EQ(g_PlayerY10, 2400);
  UpdateClearFlyOut();
  EXPECT_EQ(g_ClearTimer, 500);
  // Frame 500 sends y far off the field.
  EXPECT_EQ(g_PlayerY10, 90000);
  // A destroyed ship freezes the fly-out.
  g_ClearTimer = 200;
  g_PlayerHp = -1;
  // With HP below zero the timer does not advance.
  UpdateClearFlyOut();
  EXPECT_EQ(g_ClearTimer, 200);
}

} // namespace
