// What every program that plays battles headless needs, with or without GoogleTest (the battle
// tests and the soak): the kit started headless with the fonts and colours the game sets at
// start-up, and a hash of the end state of a battle that two exact playbacks share.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "enemies/bullets/bullet_pool.h"
#include "platform/kit.h"
#include "platform/kit_core_shared.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/enemy_slots.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/slot_gauges.h"
#include "state/spawn_args.h"
#include "weapons/shot_pool.h"

namespace test_support {

// Starts the kit headless (unless the environment already chose) with the default font and
// the named colours; false when the kit does not start.
inline bool StartHeadlessKit() {
  setenv("POKERONE_HEADLESS", "1", 0);
  if (InitializeKit() != 0) return false;
  SetDefaultFontSize(20);
  SetDefaultFontThickness(5);
  SetDefaultFontType(3);
  g_ColorWhite = MakeColor(255, 255, 255);
  g_ColorBlack = MakeColor(0, 0, 0);
  g_ColorRed = MakeColor(255, 0, 0);
  g_ColorGreen = MakeColor(0, 255, 0);
  g_ColorBlue = MakeColor(0, 0, 255);
  g_ColorYellow = MakeColor(255, 255, 0);
  g_ColorGrey200 = MakeColor(200, 200, 200);
  g_ColorLightRed = MakeColor(255, 128, 128);
  g_ColorLightGreen = MakeColor(128, 255, 128);
  g_ColorLightBlue = MakeColor(128, 128, 255);
  return true;
}

// The next raw output of the generator: equal after two runs only when both made the same
// number of draws from the same seed.
inline uint32_t NextRawDraw() { return kit::RandomRawOutput(); }

inline void Mix(uint64_t* h, int64_t v) {
  *h ^= uint64_t(v) + 0x9e3779b97f4a7c15ull + (*h << 6) + (*h >> 2);
}
inline void MixFloat(uint64_t* h, float f) {
  uint32_t bits;
  static_assert(sizeof bits == sizeof f, "float is 32 bits");
  __builtin_memcpy(&bits, &f, sizeof bits);
  Mix(h, bits);
}

// Score, kills, frame, the ship, the gauges, the three pools and the generator.
inline uint64_t BattleStateHash() {
  uint64_t h = 0;
  for (int v : {g_BattleScore, g_BattleKills, g_BattleFrame, g_PlayerHp, g_PlayerX10, g_PlayerY10,
                g_Barrier, g_SkillGauge, g_SkillTimer, g_SkillCost, g_DeathTimer, g_ClearTimer,
                g_BlinkTimer, g_NoDamageFrames, g_NoMoveFrames, g_NoFireFrames, g_SpawnX,
                g_SpawnY, g_SpawnParam1, g_SpawnParam2})
    Mix(&h, v);
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
    MixFloat(&h, g_SlotEnergy[k]);
    Mix(&h, g_SlotCooldown[k]);
  }
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i)
    if (g_ShotPower[i] != 0) {
      Mix(&h, i);
      Mix(&h, g_ShotPower[i]);
      Mix(&h, g_ShotX[i]);
      Mix(&h, g_ShotY[i]);
    }
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
    if (g_EnemyContactDamage[i] != 0) {
      Mix(&h, i);
      Mix(&h, g_EnemyHp[i]);
      Mix(&h, g_EnemyX[i]);
      Mix(&h, g_EnemyY[i]);
    }
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
    if (g_BulletPower[i] != 0) {
      Mix(&h, i);
      Mix(&h, g_BulletPower[i]);
      Mix(&h, g_BulletType[i]);
      Mix(&h, g_BulletX[i]);
      Mix(&h, g_BulletY[i]);
    }
  Mix(&h, int64_t(NextRawDraw()));
  return h;
}

} // namespace test_support
