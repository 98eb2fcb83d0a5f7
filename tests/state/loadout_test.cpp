// The loadout computation: CP, the clamp into the development limits, and RecomputeLoadout's
// derived levels, set bonuses, equip counts and error flags.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "state/campaign_state.h"
#include "state/loadout.h"

namespace {

template <typename T, int N> void Fill(T (&a)[N], T v) {
  for (int i = 0; i < N; ++i) a[i] = v;
}

// A fresh start: the values before any code runs, then the new-game values and their CP.
void StartNewGame() {
  // The limits are set equal to the base values, so each stat sits exactly on both of its limits;
  // the flag cases below move a base by one and expect flag 4.
  g_BaseArmor = 250, g_BaseVernier = 50, g_BaseForce = 100, g_BaseEngine = 75;
  g_ArmorUpperLimit = g_ArmorLowerLimit = 250;
  g_VernierUpperLimit = g_VernierLowerLimit = 50;
  g_ForceUpperLimit = g_ForceLowerLimit = 100;
  g_EngineUpperLimit = g_EngineLowerLimit = 75;
  g_StarStoneId = 4;
  g_StarStoneTime = 500;
  // These globals outlive each test. Clearing levels, grants and ownership here means a case sees
  // only its own changes and the new-game values.
  Fill(g_AbilityLevel, 0);
  Fill(g_PartSlotAbilityA, 0);
  Fill(g_PartSlotAbilityB, 0);
  Fill(g_PartSlotAbilityC, 0);
  Fill(g_WeaponOwned, 0);
  Fill(g_PartOwned, 0);
  Fill(g_StarStoneOwned, 0);
  // CP is computed once here and stored. RecomputeLoadout reads that stored value, so later
  // changes to the bases leave it at 400 unless ComputeCustomPoints runs again.
  SetNewGameValues();
  ComputeCustomPoints();
}

// Abilities 1..11, then Spec+, Supply+ and Magazine+ of slots 1..3.
std::vector<int> Levels() {
  // The pointer range +1..+12 copies entries 1 through 11 only. Entry 0, which collects empty
  // grant codes, and entries 12 onward stay out, so the result always holds 20 values.
  std::vector<int> v(g_AbilityLevel + 1, g_AbilityLevel + 12);
  for (int s = 0; s < 3; ++s) v.push_back(g_SlotSpecLevel[s]);
  for (int s = 0; s < 3; ++s) v.push_back(g_SlotSupplyLevel[s]);
  for (int s = 0; s < 3; ++s) v.push_back(g_SlotMagazineLevel[s]);
  return v;
}

// Indices come out in ascending order, so comparing with a vector checks both which flags rose and
// that no other flag did.
std::vector<int> RaisedFlags() {
  std::vector<int> raised;
  for (int f = 0; f < LOADOUT_ERROR_COUNT; ++f)
    if (g_LoadoutErrors[f]) raised.push_back(f);
  return raised;
}

// Levels of the new-game loadout, in the order of Levels().
const std::vector<int> kNewGameLevels = {1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0,
                                         1, 1, 1, 1, 1, 1, 1, 1, 1};

TEST(Loadout, NewGameLoadoutIsCompleteAndValid) {
  StartNewGame();
  // The stat part is armor / 2 + vernier + force + engine: 125 + 50 + 100 + 75 = 350. Adding the
  // ability part of 50 gives 400, which sits exactly at the limit.
  EXPECT_EQ(g_CpStatPart, 350);
  EXPECT_EQ(g_CpAbilityPart, 50);
  EXPECT_EQ(g_CustomPoints, 400);
  RecomputeLoadout();
  EXPECT_EQ(g_Armor, 290);
  EXPECT_EQ(g_Vernier, 67);
  EXPECT_EQ(g_Force, 122);
  EXPECT_EQ(g_Engine, 36);
  EXPECT_EQ(Levels(), kNewGameLevels);
  EXPECT_EQ(RaisedFlags(), std::vector<int>{});
  int fitted = 0;
  for (int id = 0; id < PART_EQUIP_COUNT_SIZE; ++id) fitted += g_PartEquipCount[id];
  // The five part slots hold five different ids, so the total over all ids equals the slot count.
  EXPECT_EQ(fitted, 5);
  for (int id : {0, 10, 20, 39, 41}) EXPECT_EQ(g_PartEquipCount[id], 1) << id;
}

// The change field takes a captureless lambda. It runs after StartNewGame and before
// RecomputeLoadout.
struct FlagCase {
  const char* name;
  void (*change)();
  std::vector<int> raised;
};

// Most cases set a value one step on each side of a threshold. From these, armor below 10, vernier
// below 5, force 9 and engine below 0 raise flags 0 to 3.
TEST(Loadout, ErrorFlagsRiseExactlyWhenTheirTestFails) {
  const FlagCase cases[] = {
      {"CP at the limit", [] { g_CustomPoints = 400; }, {}},
      {"CP above the limit", [] { g_CustomPoints = 401; }, {4}},
      {"armor 9 after parts", [] { g_PartSlotArmor[0] = 9 - 250 - 2; }, {0}},
      {"armor 10 after parts", [] { g_PartSlotArmor[0] = 10 - 250 - 2; }, {}},
      {"vernier 4 after parts", [] { g_PartSlotVernier[1] = 4 - 50 - 1; }, {1}},
      {"vernier 5 after parts", [] { g_PartSlotVernier[1] = 5 - 50 - 1; }, {}},
      {"force 9 after parts", [] { g_PartSlotForce[2] = 9 - 100 - 6; }, {2}},
      {"engine -1 after parts", [] { g_PartSlotEngine[3] = 4 - 37; }, {3}},
      {"engine 0 after parts", [] { g_PartSlotEngine[3] = 4 - 36; }, {}},
      {"base armor above its upper limit", [] { g_BaseArmor = 251; }, {4}},
      {"base engine below its lower limit", [] { g_BaseEngine = 74; }, {4}},
      {"base vernier below its lower limit", [] { g_BaseVernier = 49; }, {4}},
      {"base force above its upper limit", [] { g_BaseForce = 101; }, {4}},
      // CP 405 by the base values now, but the flag tests the CP last computed (400).
      {"CP is tested as last stored", [] {
         // The limits now allow base 260, so no limit test fails. CP by the bases would be 130 +
         // 225 + 50 = 405, yet flag 4 stays down because the stored 400 is what gets tested.
         g_ArmorUpperLimit = 300;
         g_BaseArmor = 260;
       }, {}},
      {"base level above its maximum", [] { g_AbilityBaseLevel[5] = 1; }, {4}},
      {"negative base level", [] { g_AbilityBaseLevel[0] = -1; }, {4}},
      {"first weapons of two elements", [] {
         // A weapon type t is checked against g_WeaponOwned[t - 1]. Type 9 pairs with entry 8,
         // type 2 with entry 1 and type 15 with entry 14.
         g_WeaponOwned[8] = 1;
         g_SlotWeaponType[1] = 9;
       }, {5}},
      {"main and second main of one element", [] {
         g_SlotWeaponType[1] = 2;
         g_WeaponOwned[1] = 1;
       }, {5}},
      {"bombs in slots 2 and 3 are checked too", [] {
         g_SlotWeaponType[1] = 7;
         g_SlotWeaponType[2] = 15, g_WeaponOwned[14] = 1;
       }, {5}},
      {"weapon not owned", [] { g_SlotWeaponType[2] = 8; }, {6}},
      {"star stone not owned", [] { g_StarStoneId = 5; }, {6}},
      {"the same part in two slots, owned once", [] { g_PartSlotId[4] = 39; }, {7}},
      {"the same part in two slots, owned twice", [] {
         // The part rule compares how many slots hold an id with g_PartOwned for that id. Two
         // slots pass when two are owned.
         g_PartSlotId[4] = 39;
         g_PartOwned[39] = 2;
       }, {}},
      {"a part fitted but never bought", [] { g_PartSlotId[4] = 42; }, {7}},
      // Numbers that only a damaged or crafted file can hold.
      {"weapon type beyond the table", [] { g_SlotWeaponType[2] = 61; }, {6}},
      {"weapon type below the table", [] { g_SlotWeaponType[2] = -1; }, {6}},
      {"star stone beyond the table", [] { g_StarStoneId = 13; }, {6}},
      {"negative star stone", [] { g_StarStoneId = -1; }, {6}},
      {"part id beyond the table", [] { g_PartSlotId[4] = 64; }, {6}},
      {"negative part id", [] { g_PartSlotId[4] = -1000; }, {6}},
      {"everything at once", [] {
         // Every flag rises in this one call, so no flag test stops the others from running.
         g_PartSlotArmor[0] = -1000, g_PartSlotVernier[0] = -1000, g_PartSlotForce[0] = -1000;
         g_PartSlotEngine[0] = -1000, g_CustomPoints = 999, g_SlotWeaponType[1] = 1;
         g_StarStoneId = 1, g_PartSlotId[4] = 0;
       }, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  // Each case restarts from the new game, so no change carries over into the next case.
  for (const FlagCase& c : cases) {
    StartNewGame();
    c.change();
    RecomputeLoadout();
    EXPECT_EQ(RaisedFlags(), c.raised) << c.name;
  }
}

TEST(Loadout, PartEquipCountsAreCountedAfreshEachTime) {
  StartNewGame();
  RecomputeLoadout();
  // Part 58 fills three slots and part 0 fills two. The ids 10, 20, 39 and 41 from the first call
  // must read 0 now, not keep their old counts.
  for (int p = 0; p < 3; ++p) g_PartSlotId[p] = 58;
  g_PartSlotId[3] = g_PartSlotId[4] = 0;
  RecomputeLoadout();
  for (int id = 0; id < PART_EQUIP_COUNT_SIZE; ++id)
    EXPECT_EQ(g_PartEquipCount[id], id == 58 ? 3 : id == 0 ? 2 : 0) << "part " << id;
}

TEST(Loadout, RecomputeClearsFlagsOfAnEarlierCall) {
  StartNewGame();
  // Flag 4 from this first call must not survive into the second one.
  g_CustomPoints = 401;
  RecomputeLoadout();
  g_CustomPoints = 400;
  RecomputeLoadout();
  EXPECT_EQ(RaisedFlags(), std::vector<int>{});
}

struct LevelCase {
  const char* name;
  void (*change)();
  std::vector<int> levels; // in the order of Levels()
};

TEST(Loadout, EffectiveLevelsFromGrantsBaseLevelsCapAndSetBonuses) {
  const LevelCase cases[] = {
      {"magazine grants of all three slots", [] {
         // Grant codes 18, 19 and 20 are Magazine+ of slots 1 to 3, the last three entries of
         // Levels().
         g_PartSlotAbilityA[0] = 18, g_PartSlotAbilityB[0] = 19, g_PartSlotAbilityC[0] = 20;
       }, {1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2}},
      {"Spec+, Supply+ and Magazine+ grants of slot 1", [] {
         g_PartSlotAbilityA[0] = 12, g_PartSlotAbilityB[0] = 15, g_PartSlotAbilityC[0] = 18;
       }, {1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 2, 1, 1, 2, 1, 1, 2, 1, 1}},
      {"a code listed twice grants twice", [] {
         // Code 7 appears twice in one part and raises ability 7 from 0 to 2. Each listed code
         // adds one.
         g_PartSlotAbilityA[2] = 7, g_PartSlotAbilityC[2] = 7;
       }, {1, 1, 1, 1, 1, 0, 2, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"two slots with the same part grant twice", [] {
         g_PartSlotId[4] = 39;
         g_PartSlotAbilityA[3] = 11, g_PartSlotAbilityA[4] = 11;
       }, {1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"base 10 and a granting part are capped at 10", [] {
         // Base 10 plus one grant would be 11, but the effective level is capped at 10.
         g_AbilityBaseLevel[0] = 10;
         g_PartSlotAbilityA[0] = 1;
       }, {10, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"base 10 with set part 57 reaches 15", [] {
         g_AbilityBaseLevel[0] = 10;
         // Set part 57 adds 5 after the cap, so 10 becomes 15.
         g_PartSlotId[0] = 57;
       }, {15, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"a set bonus counts once however many slots hold the part", [] {
         // Ability 2 goes from 1 to 6. The bonus of 5 is added once, not three times.
         g_PartSlotId[0] = 58, g_PartSlotId[1] = 58, g_PartSlotId[2] = 58;
       }, {1, 6, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"set parts 59, 60 and 61", [] {
         g_PartSlotId[0] = 59, g_PartSlotId[1] = 60, g_PartSlotId[2] = 61;
       }, {1, 1, 6, 6, 6, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"set part 62 raises the three turns", [] { g_PartSlotId[4] = 62; },
       {1, 1, 1, 1, 1, 0, 0, 1, 3, 4, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"set part 63 raises the upgrades of slot 1 beyond the cap", [] {
         g_AbilityBaseLevel[11] = 12;
         // Base 12 is first capped to 10, then set part 63 adds 3, giving 13. Supply+ and
         // Magazine+ of slot 1 go from 1 to 4.
         g_PartSlotId[4] = 63;
       }, {1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 13, 1, 1, 4, 1, 1, 4, 1, 1}},
      {"codes outside 0..20 grant nothing", [] {
         g_PartSlotAbilityA[0] = 21, g_PartSlotAbilityB[0] = -1, g_PartSlotAbilityC[0] = 1000;
         // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
         // int.
         g_PartSlotAbilityA[1] = -2147483647 - 1;
       }, kNewGameLevels},
      {"no lower bound on a negative base level", [] { g_AbilityBaseLevel[1] = -3; },
       {1, -3, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const LevelCase& c : cases) {
    StartNewGame();
    c.change();
    RecomputeLoadout();
    EXPECT_EQ(Levels(), c.levels) << c.name;
  }
}

TEST(Loadout, EmptyGrantCodesCountIntoEntryZeroOnly) {
  StartNewGame();
  // Entries 12 and 13 sit outside Levels(). The test checks that RecomputeLoadout leaves them as
  // they are.
  g_AbilityLevel[12] = 7; // carried through the files, never computed
  g_AbilityLevel[13] = 8;
  RecomputeLoadout();
  // All fifteen grant codes of the five slots are 0 here, so entry 0 counts 5 × 3 = 15.
  EXPECT_EQ(g_AbilityLevel[0], 15);
  EXPECT_EQ(g_AbilityLevel[12], 7);
  EXPECT_EQ(g_AbilityLevel[13], 8);
  EXPECT_EQ(Levels(), kNewGameLevels);
}

// A base level at a list position and a part granting that position's code must raise the same
// effective level, and only that one.
TEST(Loadout, GrantCodesAndListPositionsNameTheSameAbilities) {
  // Positions are 1-based. A position p sets base index p - 1 but looks up
  // GRANT_CODE_OF_POSITION[p].
  for (int position = 1; position <= ABILITY_POSITION_COUNT; ++position) {
    StartNewGame();
    Fill(g_AbilityBaseLevel, 0);
    g_AbilityBaseLevel[position - 1] = 1;
    RecomputeLoadout();
    const std::vector<int> fromBase = Levels();

    StartNewGame();
    Fill(g_AbilityBaseLevel, 0);
    g_PartSlotAbilityB[2] = GRANT_CODE_OF_POSITION[position];
    RecomputeLoadout();
    EXPECT_EQ(Levels(), fromBase) << "position " << position;
    int total = 0;
    for (int v : fromBase) total += v;
    // A total of 1 shows that exactly one effective level rose.
    EXPECT_EQ(total, 1) << "position " << position;
    // POSITION_OF_GRANT_CODE must undo GRANT_CODE_OF_POSITION for every position.
    EXPECT_EQ(POSITION_OF_GRANT_CODE[GRANT_CODE_OF_POSITION[position]], position);
  }
  // The two orders of the upgrades: position 13 is Supply+ of slot 1, code 13 Spec+ of slot 2.
  EXPECT_EQ(GRANT_CODE_OF_POSITION[13], UpgradeGrantCode(0, UPGRADE_SUPPLY));
  // Grant codes group the upgrades by kind, with codes 12 to 14 for Spec+ of slots 1 to 3.
  // Positions group them by slot, with Spec+, Supply+ and Magazine+ of slot 1 at positions 12 to
  // 14.
  EXPECT_EQ(UpgradePosition(1, UPGRADE_SPEC), POSITION_OF_GRANT_CODE[13]);
}

TEST(Loadout, CustomPointsTerms) {
  struct Case {
    const char* name;
    void (*change)();
    int statPart, abilityPart;
  };
  const Case cases[] = {
      {"new game", [] {}, 350, 50},
      {"odd armor is halved toward zero", [] { g_BaseArmor = 251; }, 350, 50},
      {"negative armor is halved toward zero", [] { g_BaseArmor = -3; }, -1 + 225, 50},
      {"every base level 1", [] { Fill(g_AbilityBaseLevel, 1); }, 350, 63},
      {"one weight of each kind", [] {
         Fill(g_AbilityBaseLevel, 0);
         // Base index 5 weighs 5, index 6 weighs 2 and index 19 weighs 1.
         g_AbilityBaseLevel[5] = 2, g_AbilityBaseLevel[6] = 3, g_AbilityBaseLevel[19] = 10;
       }, 350, 2 * 5 + 3 * 2 + 10 * 1},
  };
  for (const Case& c : cases) {
    StartNewGame();
    c.change();
    ComputeCustomPoints();
    EXPECT_EQ(g_CpStatPart, c.statPart) << c.name;
    EXPECT_EQ(g_CpAbilityPart, c.abilityPart) << c.name;
    EXPECT_EQ(g_CustomPoints, c.statPart + c.abilityPart) << c.name;
  }
}

TEST(Loadout, ClampIntoTheDevelopmentLimits) {
  struct Case {
    const char* name;
    int upper, lower, base, expected;
  };
  const Case cases[] = {
      {"above the upper limit", 250, 250, 300, 250},
      {"below the lower limit", 250, 250, 200, 250},
      {"inside the limits", 300, 200, 260, 260},
      {"crossed limits: the lower wins", 100, 120, 110, 120},
  };
  for (const Case& c : cases) {
    StartNewGame();
    g_ArmorUpperLimit = g_VernierUpperLimit = g_ForceUpperLimit = g_EngineUpperLimit = c.upper;
    g_ArmorLowerLimit = g_VernierLowerLimit = g_ForceLowerLimit = g_EngineLowerLimit = c.lower;
    g_BaseArmor = g_BaseVernier = g_BaseForce = g_BaseEngine = c.base;
    ClampLoadoutToLimits();
    EXPECT_EQ(g_BaseArmor, c.expected) << c.name;
    EXPECT_EQ(g_BaseVernier, c.expected) << c.name;
    EXPECT_EQ(g_BaseForce, c.expected) << c.name;
    EXPECT_EQ(g_BaseEngine, c.expected) << c.name;
  }

  StartNewGame();
  g_AbilityMaxLevel[0] = 3;
  // A base level above its maximum drops to 0, not to the maximum.
  g_AbilityBaseLevel[0] = 4; // above its maximum: dropped to 0, not to the maximum
  g_AbilityMaxLevel[1] = 3;
  g_AbilityBaseLevel[1] = 3; // at its maximum: kept
  // Ability levels have no lower bound, so a negative level is not raised.
  g_AbilityBaseLevel[2] = -2; // a negative level is not raised
  ClampLoadoutToLimits();
  EXPECT_EQ(g_AbilityBaseLevel[0], 0);
  EXPECT_EQ(g_AbilityBaseLevel[1], 3);
  EXPECT_EQ(g_AbilityBaseLevel[2], -2);
  // Index 5 is 0 after the new game and must stay 0 when the clamp runs.
  EXPECT_EQ(g_AbilityBaseLevel[5], 0);
}

} // namespace
