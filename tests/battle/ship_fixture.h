// A quiet battle field for the ship and collision tests: every pool free, the ship at (120, 240)
// with a 24 x 24 box, no blink, no barrier, no skill, no abilities, sounds off.
#pragma once

#include "battle/battle_input.h"
#include "battle/ship.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"

// Sets the tenths position and the pixel position together so they agree from the start, e.g. x
// 120 gives g_PlayerX10 1200 and g_PlayerX 120; the move tests read the tenths back against these.
inline void PutShipAt(int x, int y, int w, int h) {
  g_PlayerX10 = 10 * x;
  g_PlayerY10 = 10 * y;
  g_PlayerX = x;
  g_PlayerY = y;
  g_PlayerHitWidth = w;
  g_PlayerHitHeight = h;
}

// Zeroes the power, HP, damage and size fields of every enemy, bullet and shot slot, then sets the
// ship's stats, timers and inputs to fixed values. Each test calls it first, so the values must
// match what the tests expect.
inline void ResetShipField() {
  g_SettingSoundEffects = 2;
  g_SettingAnalogStick = 0;
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
    g_EnemyContactDamage[i] = 0;
    g_EnemyHp[i] = 0;
    g_EnemyFlags[i] = 0;
    g_EnemyHitMask[i] = 0;
    g_EnemyHitWidth[i] = 0;
    g_EnemyHitHeight[i] = 0;
  }
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
    g_BulletPower[i] = 0;
    g_BulletHitWidth[i] = 0;
    g_BulletCode[i] = 0;
  }
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) {
    g_ShotPower[i] = 0;
    g_ShotHitWidth[i] = 0;
    g_ShotAttr[i] = 0;
  }
  for (int i = 0; i < ABILITY_LEVEL_COUNT; ++i) g_AbilityLevel[i] = 0;
  // One weapon type per slot, each with no energy out of 10000, so energy abilities add nothing
  // until a test fills g_SlotEnergy.
  const int types[WEAPON_SLOT_COUNT] = {1, 3, 5};
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
    g_SlotWeaponType[k] = types[k];
    g_SlotEnergy[k] = 0.0f;
    g_SlotEnergyMax[k] = 10000;
  }
  g_Level = 0;
  // With level 0, armor 200 and force 100, the stats tests expect a maximum HP of 200 and an
  // attack of 100.
  g_Armor = 200;
  g_Force = 100;
  g_Vernier = 50;
  g_StarStoneId = STONE_ARIES;
  g_StarStoneTime = 400;
  g_PlayerHp = 200;
  PutShipAt(120, 240, 24, 24);
  g_BlinkTimer = 0;
  g_Barrier = 0;
  g_BarrierRecharging = 0;
  g_SkillTimer = 0;
  g_SkillGauge = 0;
  // The skill tests expect a cost of 30000 before any start, rising by a fifth on each start.
  g_SkillCost = SKILL_START_COST;
  g_DecoyTimer = 0;
  g_DecoyActive = 0;
  g_DashPattern = g_DashWindow = g_DashReleased = g_DashCooldown = 0;
  for (int i = 0; i < PLAYER_TRAIL_COUNT; ++i) g_TrailLife[i] = 0;
  g_Button4 = 0;
  g_DirUp = g_DirDown = g_DirLeft = g_DirRight = 0;
  g_StickX = g_StickY = 0;
  // A holdoff of 10 keeps the idle bonuses off; the stats tests drop it to 0 or below to turn them
  // on.
  g_MoveHoldoff = g_FireHoldoff = 10;
  g_CutBulletCount = 0;
  // Each skill start takes one off this count, so four starts from 2 leave -2.
  g_NoSkillCounter = 2;
  g_BattleFrame = 1;
  g_ClearTimer = 0;
}

// A live enemy body: 30 contact damage and 100 HP unless changed afterwards.
inline void PutEnemy(int slot, int x, int y, int w, int h) {
  g_EnemyContactDamage[slot] = 30;
  g_EnemyHp[slot] = 100;
  g_EnemyX[slot] = x;
  g_EnemyY[slot] = y;
  g_EnemyHitWidth[slot] = w;
  g_EnemyHitHeight[slot] = h;
  g_EnemyFlags[slot] = 0;
  g_EnemyHitMask[slot] = 0;
}

// A live erasable enemy bullet.
inline void PutBullet(int slot, int power, int x, int y, int size) {
  g_BulletPower[slot] = power;
  g_BulletX[slot] = x;
  g_BulletY[slot] = y;
  g_BulletHitWidth[slot] = size;
  g_BulletHitHeight[slot] = size;
  g_BulletCode[slot] = 0;
}

inline void PutShot(int slot, int type, int power, int x, int y, int size) {
  g_ShotType[slot] = type;
  g_ShotPower[slot] = power;
  g_ShotX[slot] = x;
  g_ShotY[slot] = y;
  g_ShotHitWidth[slot] = size;
  g_ShotHitHeight[slot] = size;
  g_ShotAttr[slot] = 0;
  g_ShotCarry[slot] = 200;
}
