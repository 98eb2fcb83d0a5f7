// Regular enemy types 38 to 47: a rammer, two spinning dragons with a parting shot, a bone
// that speeds up as it is hurt, a dragon that spins shot-proof, two lizards, a mouse, a beetle
// and an octopus. None of them plays a death sound.
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kRammer{38, 80, 30, 32, 34, 0, 37, 60, 6, 7, 1};
constexpr EnemyRow kZetDragon{39, 50, 20, 26, 30, 0, 38, 10, 1, 41, 1};
constexpr EnemyRow kBlueZetDragon{40, 50, 25, 26, 30, 0, 39, 10, 1, 42, 1};
constexpr EnemyRow kCalciumX{41, 300, 30, 60, 50, 0, 40, 150, 15, 15, 1};
constexpr EnemyRow kSpinDragon{42, 200, 20, 60, 60, 0, 41, 120, 12, 49, 3};
constexpr EnemyRow kNewtLizard{43, 100, 20, 60, 28, 0, 42, 100, 10, 11, 3};
constexpr EnemyRow kGeckoLizard{44, 100, 20, 60, 28, 0, 43, 100, 10, 12, 3};
constexpr EnemyRow kMouse{45, 80, 15, 26, 16, 0, 44, 10, 1, 107, 1};
constexpr EnemyRow kBeetle{46, 40, 20, 30, 20, 0, 45, 10, 1, 10, 1};
constexpr EnemyRow kOctopus{47, 150, 20, 40, 20, 0, 46, 120, 12, 112, 3};


} // namespace

// ---- Type 38: darts in, pauses, then charges along the line to where the ship stood on its
// 31st frame. vx, vy hold the charge origin, ParamA the distance run so far ----

namespace {
constexpr int kRammerEntryEnd = 9;
constexpr int kRammerChargeAge = 31;
constexpr int kRammerChargeStep = 10;
constexpr int kRammerEscapeAge = 61;
} // namespace

int SpawnEnemyType038() {
  SpawnRowAtSpawnPoint(kRammer, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType038() {
  if (DiedSilentlyThisFrame(kRammer)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age <= kRammerEntryEnd) {
    g_EnemyX[slot] -= 10;
  } else if (age >= kRammerChargeAge) {
    if (age == kRammerChargeAge) AimChargeAtShip(slot);
    ChargeStep(slot, kRammerChargeStep);
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kRammer.sprite, 1.0, 0.0f);
  if (EnemyOutsideField(slot) && g_EnemyAge[slot] >= kRammerEscapeAge) EscapeEnemy();
  return 0;
}

// ---- Types 39 and 40: sink, slow to a climb, then fall spinning for good (ParamA 0 rising,
// 1 falling). Shot down young, they leave a parting shot ----

namespace {
constexpr float kDragonSpin = 0.57594031f; // 33 degree units per falling frame
constexpr int kDragonFallSpeed = 10;
constexpr int kPartingShotAge = 50;        // a kill younger than this fires

struct DragonLaw {
  int startVy;   // sinking speed at spawn
  int slowEvery; // frames between decelerations
  int fallAtVy;  // the climb speed that starts the fall
};
constexpr DragonLaw kZetLaw{5, 10, -5};
constexpr DragonLaw kBlueZetLaw{9, 3, -9};

void UpdateDragon(const EnemyRow& row, const DragonLaw& law) {
  const int slot = g_CurrentSlot;
  if (g_EnemyParamA[slot] == 0) {
    g_EnemyY[slot] += g_EnemyVy[slot];
    if (g_EnemyAge[slot] % law.slowEvery == 0) g_EnemyVy[slot] -= 1;
    if (g_EnemyVy[slot] == law.fallAtVy) {
      g_EnemyVy[slot] = kDragonFallSpeed;
      g_EnemyParamA[slot] = 1;
    }
  } else {
    g_EnemyY[slot] += kDragonFallSpeed;
    TurnEnemy(slot, kDragonSpin);
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(row.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyY[slot] > 500) EscapeEnemy();
}

// The parting shot from where the dragon died: a straight bullet at 5 px per frame.
void FirePartingShot(int slot, int power, float heading) {
  AimBulletFromEnemy(slot, power, 10, 0, 1, 4);
  g_SpawnParam1 = 50;
  g_SpawnAngle = heading;
  SpawnEnemyBulletType03();
}
} // namespace

int SpawnEnemyType039() {
  SpawnRowAtSpawnPoint(kZetDragon, 0, kZetLaw.startVy, 0.0f);
  return 0;
}

int UpdateEnemyType039() {
  const int slot = g_CurrentSlot;
  if (DiedSilentlyThisFrame(kZetDragon)) {
    if (g_EnemyAge[slot] < kPartingShotAge) FirePartingShot(slot, 1, 1.5707463f);
    return 0;
  }
  UpdateDragon(kZetDragon, kZetLaw);
  return 0;
}

int SpawnEnemyType040() {
  SpawnRowAtSpawnPoint(kBlueZetDragon, 0, kBlueZetLaw.startVy, 0.0f);
  return 0;
}

int UpdateEnemyType040() {
  const int slot = g_CurrentSlot;
  if (DiedSilentlyThisFrame(kBlueZetDragon)) {
    if (g_EnemyAge[slot] < kPartingShotAge) {
      const int drawn = RandomUpTo(90);
      FirePartingShot(slot, 2, EnemyDegreeUnits(drawn + 45));
    }
    return 0;
  }
  UpdateDragon(kBlueZetDragon, kBlueZetLaw);
  return 0;
}

// ---- Type 41: walks left, one pixel per frame more for every 30 HP it has lost ----

int SpawnEnemyType041() {
  SpawnRowAtSpawnPoint(kCalciumX, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType041() {
  if (DiedSilentlyThisFrame(kCalciumX)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= (kCalciumX.hp - g_EnemyHp[slot]) / 30 + 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kCalciumX.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 42: in each 50-frame cycle sinks for 25 frames, then spins in place for 25 with
// the ship's shots passing through it ----

namespace {
constexpr float kSpinDragonSpin = 0.62829852f; // 36 degree units per spinning frame
} // namespace

int SpawnEnemyType042() {
  SpawnRowAtSpawnPoint(kSpinDragon, 0, 0, 4.712389f);
  return 0;
}

int UpdateEnemyType042() {
  if (DiedSilentlyThisFrame(kSpinDragon)) return 0;
  const int slot = g_CurrentSlot;
  if (g_EnemyAge[slot] % 50 < 25) {
    g_EnemyY[slot] += 5;
    g_EnemyFlags[slot] = 0;
  } else {
    g_EnemyFlags[slot] = ENEMY_FLAG_SHOT_IMMUNE;
    TurnEnemy(slot, kSpinDragonSpin);
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kSpinDragon.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyY[slot] > 500) EscapeEnemy();
  return 0;
}

// ---- Types 43 and 44: waddle left, swaying, and every 36 frames spray one bullet in a random
// direction of the left half. Type 44 sways wider and fires from its first frame ----

namespace {
constexpr int kLizardFireEvery = 36;

void WaddleLizard(int sway) {
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += AlongY(g_EnemyAngle[slot], sway) - sway;
  TurnEnemy(slot, TURN_STEP_5);
}

void FireLizardShot(int slot) {
  if (g_EnemyAge[slot] % kLizardFireEvery != 0) return;
  AimBulletFromEnemy(slot, 10, 15, 40, 24, 4);
  g_SpawnParam1 = 50;
  const int drawn = RandomUpTo(180);
  g_SpawnAngle = float(drawn * double(DEGREE_UNIT) + double(BATTLE_HALF_PI));
  SpawnEnemyBulletType03();
}

void FinishLizard(const EnemyRow& row) {
  DrawEnemySprite(row.sprite, 1.0, 0.0f);
  if (g_EnemyX[g_CurrentSlot] < -20) EscapeEnemy();
}
} // namespace

int SpawnEnemyType043() {
  SpawnRowAtSpawnPoint(kNewtLizard, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType043() {
  if (DiedSilentlyThisFrame(kNewtLizard)) return 0;
  const int slot = g_CurrentSlot;
  WaddleLizard(3);
  g_EnemyAge[slot] += 1;
  FireLizardShot(slot);
  FinishLizard(kNewtLizard);
  return 0;
}

int SpawnEnemyType044() {
  SpawnRowAtSpawnPoint(kGeckoLizard, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType044() {
  if (DiedSilentlyThisFrame(kGeckoLizard)) return 0;
  const int slot = g_CurrentSlot;
  WaddleLizard(4);
  FireLizardShot(slot);
  g_EnemyAge[slot] += 1;
  FinishLizard(kGeckoLizard);
  return 0;
}

// ---- Type 45: scurries right, picking a new speed of 3 to 5 every 10 frames; drawn mirrored
// a little up and left of its centre ----

int SpawnEnemyType045() {
  SpawnRowAtSpawnPoint(kMouse, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType045() {
  if (DiedSilentlyThisFrame(kMouse)) return 0;
  const int slot = g_CurrentSlot;
  if (g_EnemyAge[slot] % 10 == 0) {
    const int drawn = RandomUpTo(2);
    g_EnemyVx[slot] = drawn + 3;
  }
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kMouse.sprite, g_EnemyX[slot] - 8, g_EnemyY[slot] - 6, 0.0f, true);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 46: weaves left in an S-curve, its heading swinging between pi and 2 pi ----

namespace {
} // namespace

int SpawnEnemyType046() {
  SpawnRowAtSpawnPoint(kBeetle, 0, 0, BATTLE_PI);
  return 0;
}

int UpdateEnemyType046() {
  if (DiedSilentlyThisFrame(kBeetle)) return 0;
  const int slot = g_CurrentSlot;
  WeaveEnemy(slot, 5, TURN_STEP_10);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBeetle.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 47: every 80 frames surges right and drifts back; on its 80th frame it releases a
// curtain of ten curving bullets ----

namespace {
constexpr int kOctopusCycle = 80;
constexpr int kOctopusCurtainAge = 80;

void FireOctopusCurtain(int slot) {
  AimBulletFromEnemy(slot, 15, 20, 0, 26, 7);
  g_SpawnParam1 = 20;
  g_SpawnAngle = BATTLE_PI;
  g_SpawnParam4 = 200;
  for (int w = 0; w <= 4; ++w) {
    g_SpawnParam3 = 180 - 10 * w;
    SpawnEnemyBulletType16();
    g_SpawnParam3 = 10 * w - 180;
    SpawnEnemyBulletType16();
  }
}
} // namespace

int SpawnEnemyType047() {
  SpawnRowAtSpawnPoint(kOctopus, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType047() {
  if (DiedSilentlyThisFrame(kOctopus)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age % kOctopusCycle == 0) g_EnemyVx[slot] = 10;
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (age % 5 == 0) g_EnemyVx[slot] -= 1;
  if (age == kOctopusCurtainAge) FireOctopusCurtain(slot);
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kOctopus.sprite, g_EnemyX[slot] - 19, g_EnemyY[slot] - 7, 0.0f, false);
  if (g_EnemyX[slot] > 680) EscapeEnemy();
  return 0;
}
