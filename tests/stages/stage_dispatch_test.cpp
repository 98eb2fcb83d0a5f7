// The stage-script pass: the need-based choice of the next pickup and the frame counter.
#include <gtest/gtest.h>

#include "enemies/pools_fixture.h"
#include "stages/stage_dispatch.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/slot_gauges.h"

namespace {

// A ship of max HP 300 (level 0, armor 300).
void SetShip(int hp, float energy0, float energy1, float energy2, int drops) {
  g_Level = 0;
  g_Armor = 300;
  g_PlayerHp = hp;
  g_SlotEnergy[0] = energy0;
  g_SlotEnergy[1] = energy1;
  g_SlotEnergy[2] = energy2;
  g_ItemDropCount = drops;
}

// The energy rows sit at the borders where the choice flips: energy totals of 20099 and 20100
// separate type 194 from 196, and 20199 and 20200 separate 196 from 197.
TEST(NextItemType, ChosenFromTheFourNeeds) {
  struct Case {
    const char* what;
    int hp;
    float e0, e1, e2;
    int drops, type;
  } cases[] = {
      {"full HP, energy 20099", 300, 10000, 10000, 99, 0, 194},
      {"full HP, energy 20100", 300, 10000, 10000, 100, 0, 196},
      {"full HP, energy 20199", 300, 10000, 10000, 199, 0, 196},
      {"full HP, energy 20200", 300, 10000, 10000, 200, 0, 197},
      {"full HP, no energy", 300, 0, 0, 0, 0, 194},
      {"energy need after two drops", 300, 0, 0, 0, 2, 195},
      {"low HP, full energy", 30, 10000, 10000, 10000, 0, 192},
      {"low HP after two drops", 30, 10000, 10000, 10000, 2, 193},
      {"HP need ties with mixed need and variety", 200, 10000, 10000, 10000, 0, 192},
      {"mixed need leads", 120, 6000, 6000, 6000, 9, 196},
      {"full HP and full energy", 300, 10000, 10000, 10000, 0, 197},
      {"variety spent by many drops", 300, 10000, 10000, 10000, 12, 196},
  };
  for (const Case& c : cases) {
    SetShip(c.hp, c.e0, c.e1, c.e2, c.drops);
    ChooseNextItemType();
    // ChooseNextItemType also leaves the four needs in globals, and the failure message prints
    // them to show why a type won.
    EXPECT_EQ(g_NextItemType, c.type)
        << c.what << ": needs " << g_NeedHp << " " << g_NeedEnergy << " " << g_NeedBoth << " "
        << g_NeedOther;
  }
}

TEST(NextItemType, NeedsAreIntegerFormulas) {
  // The energies have fractions, so the expected values are built from whole-number parts. For
  // example, the 1335.25 total counts as 13 in the energy need.
  SetShip(100, 1234.5f, 100.25f, 0.5f, 3); // E = 1335.25
  ChooseNextItemType();
  EXPECT_EQ(g_NeedHp, 300 - 100 * 300 / 300);
  EXPECT_EQ(g_NeedEnergy, 300 - 13);
  EXPECT_EQ(g_NeedBoth, 350 - 50 - 6);
  EXPECT_EQ(g_NeedOther, 70);
}

TEST(RunStageScript, FirstCallSeesFrameOneAndAnyStageIdRuns) {
  SetShip(300, 0, 0, 0, 0);
  for (int id : {0, 18, 19, 20, 21, 41, 42, -5}) {
    // The cleared field starts the frame counter afresh for each id. RunStageScript adds 1 before
    // its script runs, so the first call sees frame 1, even for negative ids and ids past the
    // stage tables.
    ClearBattleField();
    g_StageId = id;
    RunStageScript();
    EXPECT_EQ(g_BattleFrame, 1) << id;
    RunStageScript();
    EXPECT_EQ(g_BattleFrame, 2) << id;
  }
}

} // namespace
