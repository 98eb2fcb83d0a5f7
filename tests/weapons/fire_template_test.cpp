// The shot pool and the fire template: paying for a fire, the volley search over free slots,
// and the damage, speed stat and carry a new shot takes from its weapon slot.
#include <vector>

#include "battle/battle_input.h"
#include "platform/kit.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_routines.h"
#include "weapons/weapons_fixture.h"

namespace {

class FireTemplate : public weapons_test::WeaponTest {
protected:
  // The weapon test's field with every weapon slot idle, empty and at Spec+ 0.
  void SetUp() override {
    WeaponTest::SetUp();
    for (int s = 0; s < 3; ++s) {
      g_Buttons[s] = 0;
      g_SlotEnergy[s] = 0;
      g_SlotCost[s] = 0;
      g_SlotCooldown[s] = 0;
      g_SlotInterval[s] = 0;
      g_SlotUnused[s] = 1;
      g_SlotWeaponType[s] = 0;
      g_SlotSpecLevel[s] = 0;
    }
  }

  // Runs the fire template of a volley of `count` shots from weapon slot 0 and returns the
  // slots it filled, in the order of k.
  std::vector<int> FireVolley(int count) {
    std::vector<int> taken;
    g_WorkIndex = 0;
    for (g_NewSlot = 0; NextVolleySlot(count); ++g_NewSlot) {
      FillFiredShot(g_NewSlot, 1, 40, 100, 200 + g_BurstCount, 0, 8, 8, 0.0f, 0, 0);
      taken.push_back(g_NewSlot);
      ++g_BurstCount;
    }
    FinishFire(0);
    return taken;
  }
};

TEST_F(FireTemplate, PaysEnergyAndRestartsCooldownOnlyWhenTheSlotMayFire) {
  struct Case {
    const char* what;
    int key;
    float energy;
    int cost, cooldown, type;
    bool fires;
  } cases[] = {
      {"a weapon with its routine", 1, 100.0f, 20, 0, 1, true},
      {"type 0", 1, 100.0f, 20, 0, 0, true},
      {"a type above 56", 1, 100.0f, 20, 0, 57, true},
      {"energy exactly the cost", 1, 20.0f, 20, 0, 3, true},
      {"energy short by a fraction", 1, 19.5f, 20, 0, 3, false},
      {"cooldown running", 1, 100.0f, 20, 1, 3, false},
      {"key up", 0, 100.0f, 20, 0, 3, false},
  };
  for (const Case& c : cases) {
    SetUp();
    g_Buttons[1] = c.key;
    g_SlotEnergy[1] = c.energy;
    g_SlotCost[1] = c.cost;
    g_SlotCooldown[1] = c.cooldown;
    g_SlotInterval[1] = 25;
    g_SlotWeaponType[1] = c.type;
    FireWeapons();
    if (c.fires) {
      EXPECT_FLOAT_EQ(g_SlotEnergy[1], c.energy - c.cost) << c.what;
      EXPECT_EQ(g_SlotCooldown[1], 25) << c.what;
      EXPECT_EQ(g_SlotUnused[1], 0) << c.what;
    } else {
      EXPECT_FLOAT_EQ(g_SlotEnergy[1], c.energy) << c.what;
      EXPECT_EQ(g_SlotCooldown[1], c.cooldown) << c.what;
      EXPECT_EQ(g_SlotUnused[1], 1) << c.what;
    }
    EXPECT_EQ(g_SlotUnused[0], 1) << c.what; // the other slots are untouched
    EXPECT_EQ(g_SlotUnused[2], 1) << c.what;
  }
}

TEST_F(FireTemplate, AllThreeSlotsFireInTheSameFrame) {
  for (int s = 0; s < 3; ++s) {
    g_Buttons[s] = 1;
    g_SlotEnergy[s] = 5000.0f;
    g_SlotCost[s] = 100 * (s + 1);
    g_SlotInterval[s] = 4 + s;
  }
  FireWeapons();
  for (int s = 0; s < 3; ++s) {
    EXPECT_FLOAT_EQ(g_SlotEnergy[s], 5000.0f - 100 * (s + 1));
    EXPECT_EQ(g_SlotCooldown[s], 4 + s);
  }
}

TEST_F(FireTemplate, VolleyTakesTheLowestFreeSlotsInOrderOfK) {
  g_ShotPower[0] = 5;
  g_ShotPower[2] = 5;
  const std::vector<int> taken = FireVolley(3);
  EXPECT_EQ(taken, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(g_ShotY[1], 200); // k = 0
  EXPECT_EQ(g_ShotY[4], 202); // k = 2
  EXPECT_EQ(g_BurstCount, 0);
  EXPECT_EQ(g_NewSlot, 5); // the search stopped at the next free slot
}

TEST_F(FireTemplate, ShortPoolDropsTheLastShotsOfTheVolley) {
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = i == 150 ? 0 : 7;
  const std::vector<int> taken = FireVolley(2);
  ASSERT_EQ(taken, (std::vector<int>{150}));
  EXPECT_EQ(g_ShotY[150], 200); // the one shot made is k = 0
  EXPECT_EQ(g_NewSlot, SHOT_SLOT_COUNT);
  EXPECT_EQ(g_BurstCount, 0);

  EXPECT_TRUE(FireVolley(2).empty()); // full pool: nothing, no slot touched
  EXPECT_EQ(g_NewSlot, SHOT_SLOT_COUNT);
  EXPECT_EQ(FindFreeShotSlot(), 0);
  EXPECT_EQ(g_NewSlot, SHOT_SLOT_COUNT);
  g_ShotPower[42] = 0;
  EXPECT_EQ(FindFreeShotSlot(), 1);
  EXPECT_EQ(g_NewSlot, 42);
}

TEST_F(FireTemplate, PowerSpeedAndCarryFollowTheSpecLevelOfTheFiringSlot) {
  struct Case {
    int attack, base, level, power;
  } cases[] = {
      {100, 40, 0, 40},
      {100, 40, 5, 56},   // 100 x 40 x 140 / 10000
      {99, 40, 0, 39},    // 396000 / 10000 truncated
      {150, 13, 3, 24},   // 150 x 13 x 124 / 10000 = 24.18
      {-10, 40, 0, -4},   // truncation toward zero
  };
  for (const Case& c : cases) {
    g_AttackPower = c.attack;
    g_SlotSpecLevel[2] = c.level;
    g_WorkIndex = 2;
    FillFiredShot(7, 9, c.base, 0, 0, 0, 8, 8, 0.0f, 50, 25);
    EXPECT_EQ(g_ShotPower[7], c.power) << c.attack << " " << c.base << " L" << c.level;
    EXPECT_EQ(g_ShotSpeedStat[7], 5 * c.level + 30 + 50);
    EXPECT_EQ(g_ShotCarry[7], 40 + 5 * c.level + 25);
  }
}

TEST_F(FireTemplate, ShotOfPowerZeroIsAFreeSlotAndIsTakenAgain) {
  g_AttackPower = 1;
  g_WorkIndex = 0;
  FillFiredShot(0, 1, 40, 0, 0, 0, 8, 8, 0.0f, 0, 0); // 1 x 40 x 100 / 10000 = 0
  EXPECT_EQ(g_ShotPower[0], 0);
  EXPECT_FALSE(ShotSlotInUse(0));
  g_AttackPower = 100;
  EXPECT_EQ(FireVolley(1), (std::vector<int>{0}));
}

TEST_F(FireTemplate, FilledShotLeavesNothingOfThePreviousOccupant) {
  g_ShotTimer[3] = 99;
  g_ShotParamA[3] = g_ShotParamB[3] = g_ShotParamC[3] = g_ShotParamD[3] = g_ShotParamE[3] = 7;
  g_WorkIndex = 0;
  FillFiredShot(3, 12, 40, 10, 20, SHOT_ATTR_PIERCE, 30, 6, 1.5f, 0, 0);
  EXPECT_EQ(g_ShotType[3], 12);
  EXPECT_EQ(g_ShotX[3], 10);
  EXPECT_EQ(g_ShotY[3], 20);
  EXPECT_EQ(g_ShotAttr[3], SHOT_ATTR_PIERCE);
  EXPECT_EQ(g_ShotHitWidth[3], 30);
  EXPECT_EQ(g_ShotHitHeight[3], 6);
  EXPECT_FLOAT_EQ(g_ShotAngle[3], 1.5f);
  EXPECT_EQ(g_ShotTimer[3], 0);
  EXPECT_EQ(g_ShotParamA[3] | g_ShotParamB[3] | g_ShotParamC[3] | g_ShotParamD[3] |
                g_ShotParamE[3],
            0);
}

TEST_F(FireTemplate, ChildCopiesItsCarriersTypePowerAndStats) {
  g_ShotType[10] = 8;
  g_ShotPower[10] = 123;
  g_ShotSpeedStat[10] = 77;
  g_ShotCarry[10] = 88;
  g_CurrentSlot = 10;
  g_AttackPower = 1; // the ship's current stats play no part
  FillChildShot(4, 300, 100, SHOT_ATTR_PIERCE, 16, 16, 0.25f);
  EXPECT_EQ(g_ShotType[4], 8);
  EXPECT_EQ(g_ShotPower[4], 123);
  EXPECT_EQ(g_ShotSpeedStat[4], 77);
  EXPECT_EQ(g_ShotCarry[4], 88);
  EXPECT_EQ(g_ShotX[4], 300);
}

TEST_F(FireTemplate, TaurusIsStoneOneWhileItsSkillRuns) {
  struct Case {
    int timer, stone;
    bool on;
  } cases[] = {{1, 1, true}, {0, 1, false}, {5, 2, false}, {-1, 1, false}};
  for (const Case& c : cases) {
    g_SkillTimer = c.timer;
    g_StarStoneId = c.stone;
    EXPECT_EQ(TaurusSkillRunning(), c.on) << c.timer << " " << c.stone;
  }
}

// A carrier (type 8) sprays one child every other frame into the lowest free slot: above the
// carrier the child takes its first step in the same pass, below it only in the next frame.
TEST_F(FireTemplate, ChildMadeDuringTheShotPassMovesThisPassOnlyAboveItsCarrier) {
  struct Case {
    int carrierSlot, childSlot, childTimer;
  } cases[] = {{0, 1, 1}, {3, 1, 0}};
  for (const Case& c : cases) {
    SetUp();
    SeedRandom(11);
    for (int s = 0; s < c.carrierSlot; ++s)
      if (s != 1) {
        g_ShotPower[s] = 5; // live shots of a type without a routine
        g_ShotType[s] = 0;
      }
    const int k = c.carrierSlot;
    g_ShotType[k] = 8;
    g_ShotPower[k] = 10;
    g_ShotX[k] = 100;
    g_ShotY[k] = 240;
    g_ShotTimer[k] = 1; // its next step is an even age: it sprays
    g_ShotSpeedStat[k] = 100;
    g_ShotCarry[k] = 40;
    g_ShotParamA[k] = -10;
    g_ShotParamC[k] = 0; // the carrier itself
    UpdatePlayerShots();
    ASSERT_TRUE(ShotSlotInUse(c.childSlot)) << k;
    ASSERT_NE(g_ShotParamC[c.childSlot], 0) << k;
    EXPECT_EQ(g_ShotPower[c.childSlot], 10) << k;
    EXPECT_EQ(g_ShotTimer[c.childSlot], c.childTimer) << k;
    UpdatePlayerShots();
    EXPECT_EQ(g_ShotTimer[c.childSlot], c.childTimer + 1) << k;
  }
}

TEST(WeaponLayout, ElementAndClassOfAType) {
  struct Case {
    int type, element, cls;
  } cases[] = {{1, 0, 0}, {8, 0, 7}, {9, 1, 0}, {30, 3, 5}, {55, 6, 6}, {56, 6, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(WeaponElement(c.type), c.element) << c.type;
    EXPECT_EQ(WeaponClass(c.type), c.cls) << c.type;
  }
}

} // namespace
