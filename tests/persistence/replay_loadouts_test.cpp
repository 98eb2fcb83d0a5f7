// Every weapon the garage can fit and every star stone it can equip give a replay that the replay
// room of the same build lists and loads: the loadout fitted as the weapon slot and star stone
// screens fit it, the sortie's recording saved as the result screen saves it and loaded as the
// replay room loads it. A replay whose slot figures or stone time the reader does not take for
// those of its weapons and stone is refused, so any figure the garage and the reader see
// differently shows here as a refused row.
#include "persistence_fixture.h"

#include "battle/battle_loop.h"
#include "persistence/replay_files.h"
#include "persistence/replay_scan.h"
#include "state/battle_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/replay_state.h"
#include "state/star_stone_table.h"
#include "state/startup_config.h"
#include "state/weapon_table.h"
#include "state/work_registers.h"

namespace {

using namespace persistence_test;

// The loadout values a replay keeps of each weapon slot and of the star stone.
struct FittedLoadout {
  int type[WEAPON_SLOT_COUNT], regenClass[WEAPON_SLOT_COUNT], cost[WEAPON_SLOT_COUNT];
  int interval[WEAPON_SLOT_COUNT];
  int stone, stoneTime;
  bool operator==(const FittedLoadout& o) const {
    for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
      if (type[s] != o.type[s] || regenClass[s] != o.regenClass[s] || cost[s] != o.cost[s] ||
          interval[s] != o.interval[s])
        return false;
    return stone == o.stone && stoneTime == o.stoneTime;
  }
};

FittedLoadout LiveLoadout() {
  FittedLoadout l{};
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    l.type[s] = g_SlotWeaponType[s];
    l.regenClass[s] = g_SlotRegenClass[s];
    l.cost[s] = g_SlotCost[s];
    l.interval[s] = g_SlotInterval[s];
  }
  l.stone = g_StarStoneId;
  l.stoneTime = g_StarStoneTime;
  return l;
}

// The star stone screen's choice of stone k.
void EquipStarStone(int k) {
  g_StarStoneId = k;
  g_StarStoneTime = STAR_STONE_TABLE[k].time;
}

class ReplayLoadouts : public PersistenceTest {
protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    std::strcpy(g_PilotName, "Ace");
    g_ReplaySortieTaken = 0;
  }
  // A sortie of stage 1 flown with the live loadout, its recording saved from the result screen,
  // then listed and loaded by the replay room over a cleared loadout. Empty when the replay
  // loaded with the loadout it was flown with; else what went wrong.
  static std::string SortieSavedAndPlayedBack() {
    const FittedLoadout fitted = LiveLoadout();
    BeginNewBattle(0, 1); // as the sortie starts: seed, start EXP, the stage recorded
    SnapshotReplayLoadout();
    g_BattleFrame = 40;
    for (int i = 0; i < 40; ++i) g_ReplayInput[i] = REPLAY_NEUTRAL_WORD + i;
    std::remove(DiskPath(kReplayFolder, "replay_00.txt").c_str());
    if (SaveReplay() != 0) return "not saved";
    g_ReplayRecording = 0;
    for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
      g_SlotWeaponType[s] = g_SlotRegenClass[s] = g_SlotCost[s] = g_SlotInterval[s] = 0;
    g_StarStoneId = g_StarStoneTime = 0;
    ScanReplayHeaders();
    if (g_ReplayExists[0] != 1) return "not listed by the replay room";
    g_CurrentSlot = 0;
    if (LoadReplay() != 0) return "refused by the replay room";
    if (!(LiveLoadout() == fitted)) return "loaded with another loadout";
    return "";
  }
};

TEST_F(ReplayLoadouts, EveryWeaponInEverySlotAndEveryStarStoneLoadsInTheReplayRoom) {
  std::vector<std::string> refused;
  int tried = 0;
  // The new game's loadout, before the garage fitted anything.
  SetNewGameValues();
  std::string why = SortieSavedAndPlayedBack();
  ++tried;
  if (!why.empty()) refused.push_back("the new game's loadout: " + why);

  // Sortie n flies types n + 1, n + 20 and n + 39 (wrapped round the 56) in slots 1, 2 and 3
  // and star stone n mod 13: over the 56 sorties every type sits in every slot once and every
  // stone is equipped.
  constexpr int kSlotStep = 19;
  for (int n = 0; n < WEAPON_TYPE_COUNT; ++n) {
    RestoreStartValues();
    SetNewGameValues();
    std::string loadout = "types";
    for (int slot = 0; slot < WEAPON_SLOT_COUNT; ++slot) {
      const int type = (n + kSlotStep * slot) % WEAPON_TYPE_COUNT + 1;
      FitWeapon(slot, type);
      loadout += " " + std::to_string(type) + " " + WeaponRowOf(type).code;
    }
    const int stone = n % STAR_STONE_COUNT;
    EquipStarStone(stone);
    loadout += std::string(" in slots 1-3, star stone ") + STAR_STONE_TABLE[stone].english;
    why = SortieSavedAndPlayedBack();
    ++tried;
    if (!why.empty()) refused.push_back(loadout + ": " + why);
  }

  EXPECT_EQ(tried, 1 + WEAPON_TYPE_COUNT);
  std::string list;
  for (const std::string& r : refused) list += "\n  " + r;
  EXPECT_TRUE(refused.empty()) << refused.size() << " of " << tried << " loadouts:" << list;
}

} // namespace
