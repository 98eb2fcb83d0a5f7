#include "battle/battle_gauges.h"

#include <cmath>

#include "battle/ship.h"
#include "common/screen_utils.h"
#include "enemies/bullets/bullet_pool.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

// The supply term (37 - S) x S peaks at S = 18 and 19 and falls back to 0 at S = 37.
constexpr int kSupplyPeak = 37;
constexpr int kRegenBase = 800;
constexpr int kRegenPerLevel = 8;
constexpr double kRegenDivisor = 800.0;
// Extra energy per frame while a skill runs: R x 3 / 8000 (Leo), R x 6 / 8000 (Aquarius),
// R x (percent of HP lost) / 160000 (Libra).
constexpr int kSkillRegenDivisor = 8000;
constexpr int kLeoRegenFactor = 3;
constexpr int kAquariusRegenFactor = 6;
constexpr double kLibraRegenDivisor = 160000.0;
constexpr int kGaugeChargeBase = 10;
constexpr int kDamageEnergyFactor = 3;
constexpr int kDamageGaugeBase = 200;
constexpr int kDamageGaugePerLevel = 20;
constexpr int kBarrierRechargeDivisor = 5;  // a recharged barrier holds armor / 5
// The death fall's explosions: a random angle in whole radians and two radii.
constexpr int kDeathAngleDraw = 128;
constexpr int kDeathRadiusDraw = 50;
constexpr int kDeathExplosionEvery = 4;
constexpr int kDeathExplosionStyle = 1;
// The clear fly-out steers into this box (pixels) at 3 tenths per frame.
constexpr int kClearSteerStep = 30;
constexpr int kClearLeftX = 150, kClearRightX = 160;
constexpr int kClearTopY = 238, kClearBottomY = 242;

bool SoundsAllowedBelow(int setting) { return g_SettingSoundEffects < setting; }

void PlayBattleSound(int entry) { PlaySoundHandle(g_SoundHandles[entry], 1, 1); }

// Adds to a slot's energy in double precision and stores the float, as every energy gain does.
void AddEnergy(int slot, double amount) {
  g_SlotEnergy[slot] = float(double(g_SlotEnergy[slot]) + amount);
}

void RechargeBarrier() {
  if (g_Barrier <= 0 && g_BarrierRecharging == 0) {
    g_BarrierRecharging = 1;
    g_BarrierRechargeFrames = 0;
  }
  if (g_BarrierRecharging == 1) {
    g_BarrierRechargeFrames += 1;
    if (g_BarrierRechargeFrames >= BARRIER_RECHARGE_FRAMES) {
      g_Barrier = g_Armor / kBarrierRechargeDivisor;
      g_BarrierRecharging = 0;
    }
  }
}

} // namespace

int SlotRegenerationTerm(int slot) {
  const int supply = g_SlotSupplyLevel[slot];
  return ((kSupplyPeak - supply) * supply + kRegenPerLevel * g_Level + kRegenBase) *
         g_SlotRegenClass[slot];
}

int RegenerateGauges() {
  if (g_SkillTimer > 0) {
    for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
      const int regen = SlotRegenerationTerm(k);
      switch (g_StarStoneId) {
        case STONE_LEO: AddEnergy(k, regen * kLeoRegenFactor / kSkillRegenDivisor); break;
        case STONE_LIBRA: {
          const int lostPercent = 100 - g_PlayerHp * 100 / PlayerMaxHp();
          AddEnergy(k, double(regen * lostPercent) / kLibraRegenDivisor);
          break;
        }
        case STONE_AQUARIUS:
          AddEnergy(k, regen * kAquariusRegenFactor / kSkillRegenDivisor);
          break;
        default: break;
      }
    }
    g_SkillGauge = 0;
  }
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k)
    AddEnergy(k, double(SlotRegenerationTerm(k)) / kRegenDivisor);
  // The cap compares the integer part, so 10000.5 stays under a cap of 10000.
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k)
    if (TruncateToInt(g_SlotEnergy[k]) > g_SlotEnergyMax[k])
      g_SlotEnergy[k] = float(g_SlotEnergyMax[k]);
  if (g_SkillTimer == 0) g_SkillGauge += g_AbilityLevel[ABILITY_GAUGE_CHARGE] + kGaugeChargeBase;
  if (g_SkillGauge > g_SkillCost) {
    g_SkillGauge = g_SkillCost;
    // The sound marks the frame the gauge fills, once per fill.
    if (g_GaugeFullLatch == 0 && SoundsAllowedBelow(1)) PlayBattleSound(SE_GAUGE_FULL);
    g_GaugeFullLatch = 1;
  } else {
    g_GaugeFullLatch = 0;
  }
  RechargeBarrier();
  return 0;
}

int UpdateBattleTimers() {
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
    if (g_SlotCooldown[k] > 0) g_SlotCooldown[k] -= 1;
    if (g_SkillTimer > 0 && g_SlotCooldown[k] > 0) g_SlotCooldown[k] -= 1;
  }
  if (g_BlinkTimer > 0) g_BlinkTimer -= 1;
  if (g_LastFrameHp > g_PlayerHp) {
    if (SoundsAllowedBelow(2)) PlayBattleSound(SE_DAMAGE);
    g_NoDamageFrames = 0;
    const int lost = g_LastFrameHp - g_PlayerHp;
    for (int k = 0; k < WEAPON_SLOT_COUNT; ++k)
      AddEnergy(k, lost * kDamageEnergyFactor * g_AbilityLevel[ABILITY_DAMAGE_ENERGY]);
    // The cap is applied by the next regeneration.
    g_SkillGauge += lost * (kDamageGaugePerLevel * g_AbilityLevel[ABILITY_DAMAGE_GAUGE] +
                            kDamageGaugeBase);
  } else {
    g_NoDamageFrames += 1;
  }
  g_LastFrameHp = g_PlayerHp;
  return 0;
}

int UpdatePlayerDeath() {
  if (g_DeathTimer == 0 && g_PlayerHp < 0) {
    g_DeathTimer = 1;
    g_FallSpeed = DEATH_FALL_START_SPEED;
  }
  if (g_DeathTimer <= 0) return 0;
  g_DeathTimer += 1;
  g_PlayerY10 += g_FallSpeed;
  g_PlayerY = g_PlayerY10 / 10;
  g_FallSpeed += DEATH_FALL_GRAVITY;
  if (g_DeathTimer <= DEATH_EXPLOSION_LAST_FRAME && g_DeathTimer % kDeathExplosionEvery == 0) {
    // Three draws in this order; they stay in SpawnArgs for later spawners.
    g_SpawnAngle = float(RandomUpTo(kDeathAngleDraw));
    g_SpawnParam1 = RandomUpTo(kDeathRadiusDraw);
    g_SpawnParam2 = RandomUpTo(kDeathRadiusDraw);
    g_SpawnX = g_PlayerX + TruncateToInt(double(std::cos(g_SpawnAngle)) * g_SpawnParam1);
    g_SpawnY = g_PlayerY + TruncateToInt(double(std::sin(g_SpawnAngle)) * g_SpawnParam2);
    g_SpawnSprite = kDeathExplosionStyle;
    SpawnExplosion();
    // A full pool leaves g_NewSlot past the end: there is no explosion to scale then.
    if (g_NewSlot >= 0 && g_NewSlot < BULLET_SLOT_COUNT) g_BulletAngle[g_NewSlot] = 1.0f;
  }
  return 0;
}

int UpdateClearFlyOut() {
  if (g_ClearTimer <= 0 || g_PlayerHp < 0) return 0;
  g_ClearTimer += 1;
  if (g_ClearTimer < CLEAR_STEER_END) {
    if (g_PlayerX < kClearLeftX) g_PlayerX10 += kClearSteerStep;
    if (g_PlayerX > kClearRightX) g_PlayerX10 -= kClearSteerStep;
    if (g_PlayerY < kClearTopY) g_PlayerY10 += kClearSteerStep;
    if (g_PlayerY > kClearBottomY) g_PlayerY10 -= kClearSteerStep;
  } else {
    // Backs off to the left, slower and slower, then dashes right, faster and faster.
    g_PlayerX10 += g_ClearTimer - CLEAR_BACK_OFF_END;
    if (g_ClearTimer == CLEAR_BACK_OFF_END) g_ClearTimer = CLEAR_DASH_START;
  }
  g_PlayerX = g_PlayerX10 / 10;
  g_PlayerY = g_PlayerY10 / 10;
  if (g_ClearTimer >= CLEAR_LAST_FRAME) g_PlayerY10 = CLEAR_END_Y10;
  return 0;
}
