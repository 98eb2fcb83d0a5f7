// Weapon types 9 to 56 in whole headless battles of the first stage, three to a loadout: every
// type fires from its weapon slot and puts its shots on the field among the stage's enemies,
// and the recorded battle plays back twice to the same end state.
#include <string>
#include <vector>

#include "battle/loop_fixture.h"
#include "battle/battle_loop.h"

namespace {

using loop_test::BattleTest;

struct Loadout {
  int types[3];
};

// Fire intervals by class: main weapons often, bombs seldom.
constexpr int kClassInterval[8] = {6, 6, 20, 20, 35, 35, 150, 150};

class WeaponBattles : public BattleTest, public ::testing::WithParamInterface<Loadout> {
protected:
  // The loadout fitted directly: free to fire at the class interval, a ship that outlives
  // the stage's grunts.
  static void FitLoadout(const Loadout& l) {
    g_Armor = 100000;
    g_Force = 600;
    g_Exp = 0;
    g_StarStoneId = 0;
    for (int k = 0; k < 3; ++k) {
      g_SlotWeaponType[k] = l.types[k];
      g_SlotCost[k] = 0;
      g_SlotInterval[k] = kClassInterval[(l.types[k] - 1) % 8];
      g_SlotSpecLevel[k] = 0;
    }
  }
};

constexpr int kFireFrames = 700; // all three keys held; the ship destroys itself on the last
constexpr int kLimit = 2000;

TEST_P(WeaponBattles, EveryTypeFiresInTheFirstStageAndTheRecordingPlaysBackExactly) {
  const Loadout l = GetParam();
  const int seed = 1600 + l.types[0];
  g_StageId = 0;
  g_StoryProgress[0] = 3;
  FitLoadout(l);
  g_ReplayRecording = 1;
  SeedRandom(seed);
  InitBattle();
  loop_test::ScriptKeys({{g_KeyBindings[0], 0, 1, kFireFrames},
                         {g_KeyBindings[1], 0, 1, kFireFrames},
                         {g_KeyBindings[2], 0, 1, kFireFrames},
                         {KEY_F5, 0, kFireFrames, kFireFrames}});
  std::vector<int> mostShots(3, 0);
  int frames = 0;
  while (frames < kLimit) {
    ++frames;
    const int ended = RunBattleFrame();
    int count[3] = {0, 0, 0};
    for (int i = 0; i < SHOT_SLOT_COUNT; ++i)
      for (int k = 0; k < 3; ++k)
        if (ShotSlotInUse(i) && g_ShotType[i] == l.types[k]) ++count[k];
    for (int k = 0; k < 3; ++k)
      if (count[k] > mostShots[k]) mostShots[k] = count[k];
    if (ended == 1) break;
  }
  kit::ClearActiveInputScript();
  ASSERT_LT(frames, kLimit) << "the battle ended";
  EXPECT_GT(frames, kFireFrames);
  for (int k = 0; k < 3; ++k) EXPECT_GT(mostShots[k], 0) << "type " << l.types[k] << " fired";
  EXPECT_GT(g_BattleKills, 0) << "the shots met the stage's enemies";
  const int endFrame = g_BattleFrame;
  const uint64_t hash = loop_test::BattleStateHash();

  loop_test::ExpectTwoExactPlaybacks(seed, kLimit, frames, endFrame, hash);
}

std::string LoadoutName(const ::testing::TestParamInfo<Loadout>& info) {
  const Loadout& l = info.param;
  return "Types" + std::to_string(l.types[0]) + "To" + std::to_string(l.types[2]);
}

INSTANTIATE_TEST_SUITE_P(IceWindEarth, WeaponBattles,
                         ::testing::Values(Loadout{{9, 10, 11}}, Loadout{{12, 13, 14}},
                                           Loadout{{15, 16, 17}}, Loadout{{18, 19, 20}},
                                           Loadout{{21, 22, 23}}, Loadout{{24, 25, 26}},
                                           Loadout{{27, 28, 29}}, Loadout{{30, 31, 32}}),
                         LoadoutName);

INSTANTIATE_TEST_SUITE_P(LightDarkStar, WeaponBattles,
                         ::testing::Values(Loadout{{33, 34, 35}}, Loadout{{36, 37, 38}},
                                           Loadout{{39, 40, 41}}, Loadout{{42, 43, 44}},
                                           Loadout{{45, 46, 47}}, Loadout{{48, 49, 50}},
                                           Loadout{{51, 52, 53}}, Loadout{{54, 55, 56}}),
                         LoadoutName);

} // namespace
