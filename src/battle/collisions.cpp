// The collision passes. Every pass runs its loop in the shared work registers: the ship's
// passes in g_CurrentSlot, the shot passes the shot in g_CurrentSlot and the enemy or bullet
// in g_NewSlot.
#include "battle/collisions.h"

#include "battle/ship.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"

HitBox CentredBox(int x, int y, int width, int height) {
  return {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
}

HitBox ShipBox() {
  const int w = g_PlayerHitWidth;
  const int h = g_PlayerHitHeight;
  return {g_PlayerX - w / 2, g_PlayerY - h / 2, g_PlayerX + w / 2 + w % 2,
          g_PlayerY + h / 2 + h % 2};
}

bool BoxesTouch(const HitBox& a, const HitBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

int WeaponSlotMaskBits(int shotType) {
  int bits = 0;
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k)
    if (g_SlotWeaponType[k] == shotType) bits |= 1 << k;
  return bits;
}

namespace {

// Blink after a hit: (hit-blink level + 10) x damage / 3, formed in that order.
int HitBlink(int damage) {
  return (g_AbilityLevel[ABILITY_HIT_BLINK] + 10) * damage / 3;
}

// The ship's side of a touch of `damage` against the barrier: sets the blink and the barrier
// and returns the HP the ship loses. `*kept` gets what the attacker keeps of its damage
// (the bullet's power afterwards).
int AbsorbHit(int damage, int* kept) {
  const int absorb = g_AbilityLevel[ABILITY_BARRIER_ABSORB];
  if (g_Barrier > 0 && damage > absorb) {
    g_BlinkTimer = HitBlink(damage - absorb);
    g_Barrier -= absorb;
    *kept = absorb;
    return damage - absorb;
  }
  if (g_Barrier > 0) {
    g_BlinkTimer = (g_AbilityLevel[ABILITY_HIT_BLINK] + 10) / 3;
    g_Barrier -= damage - 1;
    *kept = damage - 1;
    return 1;
  }
  g_BlinkTimer = HitBlink(damage);
  *kept = 0;
  return damage;
}

} // namespace

int CollidePlayerEnemies() {
  const bool ramming = SkillRuns(STONE_SERPENTARIUS);
  if (SkillRuns(STONE_CANCER)) {
    g_AbilityLevel[ABILITY_BARRIER_ABSORB] += CANCER_ABSORB_BONUS;
    g_Barrier = g_Armor / 10 + 30;
    g_BarrierRecharging = 0;
  }
  const HitBox ship = ShipBox();
  for (g_CurrentSlot = 0; g_CurrentSlot < ENEMY_SLOT_COUNT; ++g_CurrentSlot) {
    const int e = g_CurrentSlot;
    if (g_BlinkTimer > 0 && !ramming) break;
    if (g_EnemyContactDamage[e] <= 0 || g_EnemyHp[e] <= 0 || g_EnemyHitWidth[e] <= 0) continue;
    if ((g_EnemyFlags[e] & ENEMY_FLAG_HARMLESS) != 0 && !ramming) continue;
    if (!BoxesTouch(ship, CentredBox(g_EnemyX[e], g_EnemyY[e], g_EnemyHitWidth[e],
                                     g_EnemyHitHeight[e])))
      continue;
    if (ramming) {
      g_EnemyHp[e] -= RAM_DAMAGE;
      g_EnemyHitMask[e] += HIT_MASK_RAM;
      continue;
    }
    int kept = 0;
    const int lost = AbsorbHit(g_EnemyContactDamage[e], &kept);
    g_PlayerHp -= lost;
    g_EnemyHp[e] -= lost;
    g_EnemyHitMask[e] += HIT_MASK_RAM;
  }
  return 0;
}

int CollidePlayerBullets() {
  const bool absorbing = SkillRuns(STONE_PISCES);
  const HitBox ship = ShipBox();
  for (g_CurrentSlot = 0; g_CurrentSlot < BULLET_SLOT_COUNT; ++g_CurrentSlot) {
    const int b = g_CurrentSlot;
    if (g_BlinkTimer > 0 && !absorbing) break;
    if (g_BulletPower[b] <= 0 || g_BulletHitWidth[b] <= 0) continue;
    if (!BoxesTouch(ship, CentredBox(g_BulletX[b], g_BulletY[b], g_BulletHitWidth[b],
                                     g_BulletHitHeight[b])))
      continue;
    if (absorbing) {
      for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) g_SlotEnergy[k] += 3 * g_BulletPower[b];
      if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[SE_PICKUP], 1, 1);
      g_BulletPower[b] = 0;
      continue;
    }
    int kept = 0;
    g_PlayerHp -= AbsorbHit(g_BulletPower[b], &kept);
    g_BulletPower[b] = kept;
  }
  if (SkillRuns(STONE_CANCER)) g_AbilityLevel[ABILITY_BARRIER_ABSORB] -= CANCER_ABSORB_BONUS;
  return 0;
}

int CollideShotsEnemies() {
  for (g_CurrentSlot = 0; g_CurrentSlot < SHOT_SLOT_COUNT; ++g_CurrentSlot) {
    const int s = g_CurrentSlot;
    if (g_ShotPower[s] <= 0 || g_ShotHitWidth[s] <= 0) continue;
    const bool pierces = (g_ShotAttr[s] & SHOT_ATTR_PIERCE) != 0;
    const int slotBits = WeaponSlotMaskBits(g_ShotType[s]);
    const HitBox shot = CentredBox(g_ShotX[s], g_ShotY[s], g_ShotHitWidth[s], g_ShotHitHeight[s]);
    for (g_NewSlot = 0; g_NewSlot < ENEMY_SLOT_COUNT; ++g_NewSlot) {
      const int e = g_NewSlot;
      if (g_EnemyHp[e] <= 0 || (g_EnemyFlags[e] & ENEMY_FLAG_SHOT_IMMUNE) != 0 ||
          g_EnemyContactDamage[e] == 0 || g_EnemyHitWidth[e] == 0)
        continue;
      if (pierces && (g_EnemyHitMask[e] & slotBits) != 0) continue;
      if (!BoxesTouch(shot, CentredBox(g_EnemyX[e], g_EnemyY[e], g_EnemyHitWidth[e],
                                       g_EnemyHitHeight[e])))
        continue;
      const int power = g_ShotPower[s];
      if (!pierces) {
        if (g_ShotCarry[s] > SHOT_CARRY_MAX) g_ShotCarry[s] = SHOT_CARRY_MAX;
        int rest = (power - g_EnemyHp[e]) * g_ShotCarry[s] / SHOT_CARRY_MAX;
        if (rest < 0) rest = 0;
        g_ShotPower[s] = rest;
      }
      g_EnemyHp[e] -= power;
      // Each slot's bit at most once per clearing; 8 for every hit of a type no slot holds.
      for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
        const int bit = 1 << k;
        if ((g_EnemyHitMask[e] & bit) == 0 && g_ShotType[s] == g_SlotWeaponType[k])
          g_EnemyHitMask[e] += bit;
      }
      if (slotBits == 0) g_EnemyHitMask[e] += HIT_MASK_OTHER;
    }
  }
  return 0;
}

int EraseBulletsByShots() {
  for (g_CurrentSlot = 0; g_CurrentSlot < SHOT_SLOT_COUNT; ++g_CurrentSlot) {
    const int s = g_CurrentSlot;
    if (g_ShotPower[s] <= 0 || g_ShotHitWidth[s] <= 0 || g_ShotAttr[s] / 2 != 1) continue;
    const HitBox shot = CentredBox(g_ShotX[s], g_ShotY[s], g_ShotHitWidth[s], g_ShotHitHeight[s]);
    for (g_NewSlot = 0; g_NewSlot < BULLET_SLOT_COUNT; ++g_NewSlot) {
      const int b = g_NewSlot;
      if (g_BulletHitWidth[b] <= 0 || !BulletCodeErasable(g_BulletCode[b]) ||
          g_BulletPower[b] <= 0)
        continue;
      if (!BoxesTouch(shot, CentredBox(g_BulletX[b], g_BulletY[b], g_BulletHitWidth[b],
                                       g_BulletHitHeight[b])))
        continue;
      g_BulletPower[b] = 0;
      g_CutBulletCount += 1;
    }
  }
  return 0;
}
