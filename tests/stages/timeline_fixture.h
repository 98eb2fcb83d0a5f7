// What the stage timeline tests share: a clean field with the music off and every story scene
// seen, one run of a stage's script as a given frame would make it, counts and places of what
// it spawned, and the number of random draws one run makes.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "enemies/pools_fixture.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "state/player_state.h"
#include "state/popup_slots.h"
#include "state/replay_state.h"

namespace timeline_test {

// What a stage's script reads and counts besides the field: the clear timer, a living ship,
// the drops so far, the wave triggers, the rush latch, the eight tallies and the popups.
inline void ResetStageBookkeeping() {
  g_ClearTimer = 0;
  g_PlayerHp = 100;
  g_ItemDropCount = 0;
  g_NoDamageFrames = g_NoMoveFrames = g_NoFireFrames = g_CutBulletCount = 0;
  g_RushLatch = 0;
  g_StockSpawnTally = g_ComboReinforceTally = g_NoDamageReinforceTally = 0;
  g_CutReinforceTally = g_NoMoveReinforceTally = g_NoFireReinforceTally = 0;
  g_RushReinforceTally = g_MissReinforceTally = 0;
  for (int i = 0; i < POPUP_SLOT_COUNT; ++i) g_PopupTimer[i] = 0;
}

// Sets the trigger of a wave to the stage's own threshold (the rush: its latch open), so that
// the next run of the script sends the wave's group.
inline void ArmWave(int stageId, int wave) {
  const StageFrameValues& s = kStageFrameTable[stageId];
  switch (wave) {
    case WAVE_COMBO: g_ComboTotal = s.comboAt; break;
    case WAVE_NO_DAMAGE: g_NoDamageFrames = s.noDamageAt; break;
    case WAVE_CUT_BULLETS: g_CutBulletCount = s.cutAt; break;
    case WAVE_NO_MOVE: g_NoMoveFrames = s.noMoveAt; break;
    case WAVE_NO_FIRE: g_NoFireFrames = s.noFireAt; break;
    case WAVE_RUSH: g_RushLatch = 0; break;
    default: g_EscapedCount = s.missAt; break;
  }
}

class Timelines : public ::testing::Test {
protected:
  void SetUp() override {
    ClearBattleField();
    g_SettingBgmOff = 1;
    g_SettingBackground = 0;
    g_ReplayPlayback = 0;
    ResetStageBookkeeping();
    g_NextItemType = 192;
    for (int& p : g_StoryProgress) p = 3;
    g_BgScrollX1 = 0;
    g_BgScrollX2 = 1280;
    g_BgScrollY = 0;
    SeedRandom(99);
  }

  // Runs the stage's script once as frame f would (the script pass adds 1 first).
  static void ScriptFrame(int stageId, int f) {
    g_StageId = stageId;
    g_BattleFrame = f - 1;
    RunStageScript();
  }

  static int Count(int type, int x = -9999) {
    int n = 0;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type && (x == -9999 || g_EnemyX[i] == x)) ++n;
    return n;
  }

  static std::vector<int> YsOf(int type) {
    std::vector<int> ys;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) ys.push_back(g_EnemyY[i]);
    return ys;
  }

  // The places of the enemies of a type, in slot order.
  static std::vector<std::pair<int, int>> SpotsOf(int type) {
    std::vector<std::pair<int, int>> spots;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] == type) spots.push_back({g_EnemyX[i], g_EnemyY[i]});
    return spots;
  }

  // The types on the field, in slot order.
  static std::vector<int> TypesInSlotOrder() {
    std::vector<int> types;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i)) types.push_back(g_EnemyType[i]);
    return types;
  }

  // The one item on the field (types 192..201): its slot, or -1.
  static int ItemSlot() {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
      if (EnemySlotInUse(i) && g_EnemyType[i] >= 192) return i;
    return -1;
  }

  // A full enemy pool (of type 106, which does nothing) takes the spawns' own draws out, so
  // that only the script's are counted; a live count of 50 is above every stock limit.
  static void FillPool() {
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) PlaceEnemy(i, 106, 320, 240, 0, 0);
    g_LiveEnemyCount = 50;
  }
};

// How many random draws one run of a stage's script makes at frame f: the generator's next
// value after it, found in a freshly seeded sequence.
inline int DrawsOfScriptFrame(int stageId, int f) {
  SeedRandom(2468);
  g_StageId = stageId;
  g_BattleFrame = f - 1;
  RunStageScript();
  const int next = RandomUpTo(1000000000);
  SeedRandom(2468);
  for (int n = 0; n < 400; ++n)
    if (RandomUpTo(1000000000) == next) return n;
  return -1;
}

} // namespace timeline_test
