// The ship's per-frame stats: latent abilities, hit box, idle bonuses, the running stone's
// effect and the skill's countdown.
#include <gtest/gtest.h>

#include "battle/ship_fixture.h"

namespace {

class ShipStats : public ::testing::Test {
protected:
  void SetUp() override { ResetShipField(); }
};

// Force 100, armor 200 at level 0: maximum HP 200.
TEST_F(ShipStats, LowHpAndEnergyAbilitiesRaiseAttackAndCarry) {
  struct Case {
    int hp, lowHpLevel, energyLevel;
    float energy0, energy1, energy2;
    int attack;
  } cases[] = {
      {200, 3, 2, 0, 0, 0, 100},             // full HP, no energy: nothing
      {0, 3, 0, 0, 0, 0, 130},               // HP 0: force x level / 10
      {100, 3, 0, 0, 0, 0, 115},
      {-10, 3, 0, 0, 0, 0, 131},             // -5 %: 105 % lost
      {200, 0, 2, 10000, 10000, 10000, 120}, // full energy: force x level / 10
      {200, 0, 2, 10000, 5000, 0, 110},
      {200, 0, 5, 9999.9f, 9999.9f, 9999.9f, 149}, // the float sum 29999.7 truncates to 29999
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_PlayerHp = c.hp;
    g_AbilityLevel[ABILITY_LOW_HP_ATTACK] = c.lowHpLevel;
    g_AbilityLevel[ABILITY_ENERGY_ATTACK] = c.energyLevel;
    g_SlotEnergy[0] = c.energy0;
    g_SlotEnergy[1] = c.energy1;
    g_SlotEnergy[2] = c.energy2;
    UpdatePlayerStats();
    EXPECT_EQ(g_AttackPower, c.attack) << "hp " << c.hp << " energy " << c.energy0;
    EXPECT_EQ(g_CarryStat, c.attack) << "hp " << c.hp;
    EXPECT_EQ(g_MoveSpeed, 50);
    EXPECT_EQ(g_SpeedStat, 50);
  }
}

TEST_F(ShipStats, HpIsCappedAtTheMaximumAndCarryNeverNegative) {
  g_Level = 4;
  g_PlayerHp = 900;
  g_Force = -30;
  UpdatePlayerStats();
  EXPECT_EQ(g_PlayerHp, 220);
  EXPECT_EQ(g_AttackPower, -30);
  EXPECT_EQ(g_CarryStat, 0);
  // The cap is the maximum itself, also where a crafted loadout makes it 0 or less (only its
  // use as a divisor is kept at 1 or more).
  const int armors[][2] = {{0, 0}, {-20, -20}, {1, 1}};
  for (const auto& a : armors) {
    g_Level = 0;
    g_Armor = a[0];
    g_PlayerHp = 10;
    UpdatePlayerStats();
    EXPECT_EQ(g_PlayerHp, a[1]) << "armor " << a[0];
  }
}

TEST_F(ShipStats, HitBoxShrinksWithTheSmallBoxLevel) {
  const int levels[][2] = {{0, 20}, {5, 15}, {19, 1}, {20, 0}, {35, 0}};
  for (const auto& l : levels) {
    g_AbilityLevel[ABILITY_SMALL_BOX] = l[0];
    PutShipAt(300, 300, 24, 24);
    UpdatePlayerStats();
    EXPECT_EQ(g_PlayerHitWidth, l[1]) << l[0];
    EXPECT_EQ(g_PlayerHitHeight, l[1]) << l[0];
  }
}

TEST_F(ShipStats, IdleBonusesAndTheSkillsDoubleStep) {
  struct Case {
    int moveHoldoff, fireHoldoff, skillTimer;
    int speedStat, moveSpeed;
  } cases[] = {
      {10, 10, 0, 50, 50},
      {0, 10, 0, 60, 50},    // not moved for 10 frames: speed stat + 50 x 4 / 20
      {10, 0, 0, 50, 60},    // not fired for 10 frames: step (4 + 20) x 50 / 20
      {-3, -1, 0, 60, 60},
      {10, 0, 5, 50, 120},   // the skill doubles the step after the bonus
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_StarStoneId = STONE_AQUARIUS; // no effect on the stats
    g_AbilityLevel[ABILITY_IDLE_BONUS] = 4;
    g_MoveHoldoff = c.moveHoldoff;
    g_FireHoldoff = c.fireHoldoff;
    g_SkillTimer = c.skillTimer;
    UpdatePlayerStats();
    EXPECT_EQ(g_SpeedStat, c.speedStat) << c.moveHoldoff << "/" << c.fireHoldoff;
    EXPECT_EQ(g_MoveSpeed, c.moveSpeed) << c.moveHoldoff << "/" << c.fireHoldoff;
  }
}

// Force 100, vernier 50, HP 100 of 200; the move step is already doubled by the running skill.
TEST_F(ShipStats, RunningStoneChangesTheStats) {
  struct Case {
    int stone;
    int attack, carry, move, speed, box;
  } cases[] = {
      {STONE_ARIES, 100, 100, 100, 50, 0},
      {STONE_TAURUS, 150, 150, 100, 50, 75},
      {STONE_GEMINI, 100, 100, 100, 50, 20},
      {STONE_CANCER, 100, 100, 100, 50, 20},
      {STONE_LEO, 130, 130, 100, 50, 20},
      {STONE_VIRGO, 100, 100, 100, 50, 20},
      {STONE_LIBRA, 125, 125, 125, 62, 20},  // 50 % lost: each + 50 x value / 200
      {STONE_SCORPIO, 175, 175, 100, 50, 20},
      {STONE_SAGITTARIUS, 130, 130, 150, 75, 20},
      {STONE_CAPRICORN, 100, 200, 100, 150, 20},
      {STONE_AQUARIUS, 100, 100, 100, 50, 20},
      {STONE_PISCES, 100, 100, 100, 50, 20},
      {STONE_SERPENTARIUS, 100, 100, 100, 50, 20},
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_PlayerHp = 100;
    g_StarStoneId = c.stone;
    g_SkillTimer = 5;
    UpdatePlayerStats();
    EXPECT_EQ(g_AttackPower, c.attack) << "stone " << c.stone;
    EXPECT_EQ(g_CarryStat, c.carry) << "stone " << c.stone;
    EXPECT_EQ(g_MoveSpeed, c.move) << "stone " << c.stone;
    EXPECT_EQ(g_SpeedStat, c.speed) << "stone " << c.stone;
    EXPECT_EQ(g_PlayerHitWidth, c.box) << "stone " << c.stone;
    EXPECT_EQ(g_BlinkTimer, c.stone == STONE_VIRGO ? 60 : 0) << "stone " << c.stone;
    EXPECT_EQ(g_SkillTimer, 4);
  }
  // An equipped stone does nothing while its skill does not run.
  ResetShipField();
  g_StarStoneId = STONE_SCORPIO;
  UpdatePlayerStats();
  EXPECT_EQ(g_AttackPower, 100);
  EXPECT_EQ(g_MoveSpeed, 50);
}

// The last frame of a skill still has the stone's effect and adds 60 blink frames; the gauge is
// held at 0 while the skill runs.
TEST_F(ShipStats, SkillEndsWithItsEffectAndExtraBlink) {
  g_StarStoneId = STONE_TAURUS;
  g_SkillTimer = 2;
  g_SkillGauge = 5000;
  g_BlinkTimer = 5;
  UpdatePlayerStats();
  EXPECT_EQ(g_SkillTimer, 1);
  EXPECT_EQ(g_SkillGauge, 0);
  EXPECT_EQ(g_BlinkTimer, 5);
  UpdatePlayerStats();
  EXPECT_EQ(g_SkillTimer, 0);
  EXPECT_EQ(g_BlinkTimer, 65);
  EXPECT_EQ(g_PlayerHitWidth, TAURUS_BOX);
  EXPECT_EQ(g_AttackPower, 150);
  EXPECT_EQ(g_MoveSpeed, 100);
  UpdatePlayerStats();
  EXPECT_EQ(g_PlayerHitWidth, 20);
  EXPECT_EQ(g_AttackPower, 100);
  EXPECT_EQ(g_MoveSpeed, 50);
  EXPECT_EQ(g_BlinkTimer, 65); // counted down by the timers, not here
}

} // namespace
