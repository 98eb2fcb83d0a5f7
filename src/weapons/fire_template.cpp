/*
 * Fills shot-pool slots for the weapon fire routines. Fired shots get power, speed and carry
 * scaled by the spec level of the slot at g_WorkIndex. Child shots copy those stats from the shot
 * in g_CurrentSlot. Both kinds place the shot and zero its timer and work fields A to E.
 * FinishFire plays the volley's sound and resets g_BurstCount for the next volley.
 */
#include "weapons/weapon_family.h"

#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"

namespace {

int FiringSpecLevel() { return g_SlotSpecLevel[g_WorkIndex]; }

void ClearShotWork(int slot) {
  g_ShotTimer[slot] = 0;
  g_ShotParamA[slot] = 0;
  g_ShotParamB[slot] = 0;
  g_ShotParamC[slot] = 0;
  g_ShotParamD[slot] = 0;
  g_ShotParamE[slot] = 0;
}

void PlaceShot(int slot, int x, int y, int attr, int width, int height, float angle) {
  g_ShotX[slot] = x;
  g_ShotY[slot] = y;
  g_ShotAttr[slot] = attr;
  g_ShotHitWidth[slot] = width;
  g_ShotHitHeight[slot] = height;
  g_ShotAngle[slot] = angle;
  ClearShotWork(slot);
}

} // namespace

int FiredShotPower(int basePower) {
  // Each spec level adds 8 percent. For example, attack 10, base 40 and level 5 give
  // 10*40*140/10000 = 5 after truncation.
  return g_AttackPower * basePower * (8 * FiringSpecLevel() + 100) / 10000;
}

int FiredShotSpeedStat(int speedExtra) { return 5 * FiringSpecLevel() + g_SpeedStat + speedExtra; }

int FiredShotCarry(int carryExtra) { return g_CarryStat + 5 * FiringSpecLevel() + carryExtra; }

bool TaurusSkillRunning() { return g_SkillTimer > 0 && g_StarStoneId == 1; }

int SlashSpeedExtra(int extra) {
  const int s = FiredShotSpeedStat(extra);
  // While the skill runs, FillFiredShot adds the base FiredShotSpeedStat(0) back to the returned
  // extra, so the shot's stat becomes 2*FiredShotSpeedStat(extra). Otherwise the extra passes
  // through unchanged.
  return TaurusSkillRunning() ? 2 * s - FiredShotSpeedStat(0) : extra;
}

// A negative maximum is clamped to 0 before the draw.
int WeaponRandomUpTo(int max) { return RandomUpTo(max < 0 ? 0 : max); }

void FillFiredShot(int slot, int type, int basePower, int x, int y, int attr, int width,
                   int height, float angle, int speedExtra, int carryExtra) {
  g_ShotType[slot] = type;
  g_ShotPower[slot] = FiredShotPower(basePower);
  PlaceShot(slot, x, y, attr, width, height, angle);
  g_ShotSpeedStat[slot] = FiredShotSpeedStat(speedExtra);
  g_ShotCarry[slot] = FiredShotCarry(carryExtra);
}

void SetShotOriginAtShip(int slot) {
  g_ShotParamA[slot] = g_PlayerX;
  g_ShotParamB[slot] = g_PlayerY;
}

void FillChildShot(int slot, int x, int y, int attr, int width, int height, float angle) {
  const int carrier = g_CurrentSlot;
  g_ShotType[slot] = g_ShotType[carrier];
  g_ShotPower[slot] = g_ShotPower[carrier];
  PlaceShot(slot, x, y, attr, width, height, angle);
  g_ShotSpeedStat[slot] = g_ShotSpeedStat[carrier];
  g_ShotCarry[slot] = g_ShotCarry[carrier];
}

void PlayWeaponSound(int sound) {
  // The sound plays only when the setting is 0.
  if (g_SettingSoundEffects == 0) PlaySoundHandle(g_SoundHandles[sound], 1, 1);
}

void FinishFire(int sound) {
  PlayWeaponSound(sound);
  g_BurstCount = 0;
}
