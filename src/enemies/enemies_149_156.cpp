// Regular enemies 149 to 156: a dragon that dives in untouchable and recoils releasing a ring of
// homing shots (149), two crabs that hop up and out of the field (150, 151), and five machines
// that come in from whichever edge they are spawned on and face their way: a target (152), a
// gunboat firing toward the middle (153), a missile speeding up along its line (154), a launcher
// of homing shots (155) and a raider that darts in, fires an arc volley and backs out (156).
// All die silently.
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "enemies/later_enemies.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style. The boxes
// of 154 and 156 are those of a sideways mover; 149 starts without one.
constexpr EnemyRow kDragon{149, 300, 20, 0, 0, ENEMY_FLAG_HARMLESS, 147, 300, 30, 113, 3};
constexpr EnemyRow kFiddlerCrab{150, 150, 20, 30, 30, 0, 148, 100, 10, 93, 3};
constexpr EnemyRow kClawCrab{151, 120, 20, 30, 30, 0, 149, 90, 9, 94, 1};
// A target pays no score, only its EXP and the kill's counts.
constexpr EnemyRow kTarget{152, 50, 15, 26, 26, 0, 150, 0, 1, 131, 1};
constexpr EnemyRow kGunboat{153, 100, 20, 26, 30, ENEMY_FLAG_HARMLESS, 151, 100, 10, 136, 3};
constexpr EnemyRow kMissile{154, 250, 30, 110, 24, 0, 152, 100, 10, 135, 4};
constexpr EnemyRow kLauncher{155, 150, 15, 40, 40, ENEMY_FLAG_HARMLESS, 153, 150, 15, 137, 3};
constexpr EnemyRow kRaider{156, 50, 15, 30, 52, 0, 154, 150, 15, 138, 3};

constexpr float kThreeHalfPi = 4.712389f;

// Adds step radians to the angle of the next bullet (the sum in double, kept in single).
void TurnSpawnAngle(double step) { g_SpawnAngle = float(double(g_SpawnAngle) + step); }

} // namespace

// ---- Type 149: dives left ever faster with no box; at age 70 it releases six homing shots,
// takes its box and recoils right, then drifts left at 1 px per frame ----

namespace {
constexpr int kDragonRecoilAge = 70;
constexpr int kDragonBoxWidth = 42;
constexpr int kDragonBoxHeight = 54;
constexpr float kTenthTurn = 0.62831855f;

void ReleaseDragonRing(int slot) {
  AimBulletFromEnemy(slot, 10, 15, 0, 1, 29);
  g_SpawnParam1 = 6;
  g_SpawnParam3 = 10;
  g_SpawnParam4 = 50;
  g_SpawnAngle = kThreeHalfPi; // the first straight up, each next a tenth of a turn on
  for (g_WorkValue = 0; g_WorkValue < 6; ++g_WorkValue) {
    if (g_WorkValue > 0) TurnSpawnAngle(kTenthTurn);
    SpawnEnemyBulletType02();
  }
}
} // namespace

int SpawnEnemyType149() {
  SpawnRowAtSpawnPoint(kDragon, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType149() {
  if (DiedSilentlyThisFrame(kDragon)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age == kDragonRecoilAge) {
    g_EnemyVx[slot] = 3;
    ReleaseDragonRing(slot);
    g_EnemyHitWidth[slot] = kDragonBoxWidth;
    g_EnemyHitHeight[slot] = kDragonBoxHeight;
  }
  if (age > kDragonRecoilAge && g_EnemyVx[slot] < -1) g_EnemyVx[slot] = -1;
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (age % 4 == 0) g_EnemyVx[slot] -= 1;
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kDragon.sprite, g_EnemyX[slot] + 8, g_EnemyY[slot] - 4, 0.0f, false);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Types 150, 151: crabs that hop every 30 frames (vy -7, the sideways step reversed),
// falling back 1 px per frame faster every third frame, 55 px higher per hop until they leave
// at the top; a fan (150) or a rising line (151) of five shots on their first frame ----

namespace {
constexpr int kHopEvery = 30;
constexpr int kHopSpeed = -7;

// Spawns a crab whose sideways step is draw x spread - 2 (one draw).
void SpawnCrab(const EnemyRow& row, int spread) {
  if (!FindFreeEnemySlot()) return;
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  const int drawn = RandomUpTo(1);
  v.vx = drawn * spread - 2;
  FillEnemySlot(v);
}

// The crabs' hop; returns true on the first frame, when they fire.
bool HopCrab(int slot) {
  const int age = g_EnemyAge[slot];
  if (age % kHopEvery == 0) {
    g_EnemyVx[slot] = -g_EnemyVx[slot];
    g_EnemyVy[slot] = kHopSpeed;
  }
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (age % 3 == 0) g_EnemyVy[slot] += 1;
  return age == 0;
}
} // namespace

int SpawnEnemyType150() {
  SpawnCrab(kFiddlerCrab, 6); // -2 or 4
  return 0;
}

int UpdateEnemyType150() {
  if (DiedSilentlyThisFrame(kFiddlerCrab)) return 0;
  const int slot = g_CurrentSlot;
  if (HopCrab(slot)) {
    AimBulletFromEnemy(slot, 15, 10, 40, 8, 4);
    g_SpawnParam1 = 30;
    g_SpawnAngle = 4.5378118f; // an upward fan, 5 degree units apart
    for (g_WorkValue = 0; g_WorkValue < 5; ++g_WorkValue) {
      if (g_WorkValue > 0) TurnSpawnAngle(TURN_STEP_5);
      SpawnEnemyBulletType03();
    }
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kFiddlerCrab.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] < -20) EscapeEnemy();
  return 0;
}

int SpawnEnemyType151() {
  SpawnCrab(kClawCrab, 4); // -2 or 2
  return 0;
}

int UpdateEnemyType151() {
  if (DiedSilentlyThisFrame(kClawCrab)) return 0;
  const int slot = g_CurrentSlot;
  if (HopCrab(slot)) {
    AimBulletFromEnemy(slot, 15, 20, 40, 7, 4);
    g_SpawnParam2 = 50;
    g_SpawnAngle = kThreeHalfPi; // straight up, each next one starting faster
    for (g_WorkValue = 0; g_WorkValue < 5; ++g_WorkValue) {
      g_SpawnParam1 = 5 * (g_WorkValue + 1);
      SpawnEnemyBulletType10();
    }
  }
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kClawCrab.sprite, g_EnemyX[slot] + 5, g_EnemyY[slot] + 7, 0.0f, false);
  if (g_EnemyY[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 152: a target crossing the field at 2 px per frame from its edge ----

int SpawnEnemyType152() {
  SpawnEntering(kTarget, 2, kFaceAwayFromEdge, kSameBox);
  return 0;
}

int UpdateEnemyType152() {
  if (DiedSilentlyThisFrame(kTarget)) return 0;
  const int slot = g_CurrentSlot;
  MoveByVelocity(slot);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kTarget.sprite, 1.0, g_EnemyAngle[slot]);
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 153: a gunboat crossing at 3 px per frame, turned toward the middle of the field,
// which it fires a fan of three shots at on ages 50, 150, ... ----

namespace {
constexpr float kGunboatFanStart = 1.3089553f; // 75 degree units

// Faces the middle: a sideways mover from the upper half down (0), from the lower half up (pi);
// an up-or-down mover from the left half right (3 pi/2), from the right half left (pi/2).
float GunboatFacing(int slot) {
  if (g_EnemyVx[slot] != 0) return g_EnemyY[slot] < 240 ? 0.0f : BATTLE_PI;
  return g_EnemyX[slot] < 320 ? kThreeHalfPi : BATTLE_HALF_PI;
}
} // namespace

int SpawnEnemyType153() {
  // Its box stays 26 x 30 whichever way its drawing is turned, as its table row gives it.
  SpawnEntering(kGunboat, 3, kAngleZero, kSameBox);
  return 0;
}

int UpdateEnemyType153() {
  if (DiedSilentlyThisFrame(kGunboat)) return 0;
  const int slot = g_CurrentSlot;
  MoveByVelocity(slot);
  g_EnemyAge[slot] += 1;
  const float facing = GunboatFacing(slot);
  DrawEnemySprite(kGunboat.sprite, 1.0, facing);
  if (g_EnemyAge[slot] % 100 == 50) {
    AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
    g_SpawnParam1 = 30;
    g_SpawnAngle = float(double(facing) + kGunboatFanStart);
    for (g_WorkValue = 0; g_WorkValue < 3; ++g_WorkValue) {
      if (g_WorkValue > 0) TurnSpawnAngle(TURN_STEP_15);
      SpawnEnemyBulletType03();
    }
  }
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 154: a missile that starts still and speeds up by 1 px per frame every fifth frame
// to 10 along its line (the unit direction in vx, vy, the speed in ParamA, ParamB) ----

namespace {
constexpr int kMissileBoostUntil = 50;

// The sprite, drawn facing down, turned along the direction: down 0, up pi, right 3 pi/2,
// left pi/2.
float MissileFacing(int slot) {
  if (g_EnemyVx[slot] == 0) return g_EnemyVy[slot] > 0 ? 0.0f : BATTLE_PI;
  return g_EnemyVx[slot] > 0 ? kThreeHalfPi : BATTLE_HALF_PI;
}
} // namespace

int SpawnEnemyType154() {
  SpawnEntering(kMissile, 1, kAngleZero, kTurnedBoxUpOrDown);
  return 0;
}

int UpdateEnemyType154() {
  if (DiedSilentlyThisFrame(kMissile)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyParamA[slot];
  g_EnemyY[slot] += g_EnemyParamB[slot];
  const int age = g_EnemyAge[slot];
  if (age < kMissileBoostUntil && age % 5 == 0) {
    g_EnemyParamA[slot] += g_EnemyVx[slot];
    g_EnemyParamB[slot] += g_EnemyVy[slot];
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kMissile.sprite, 1.0, MissileFacing(slot));
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 155: a launcher crossing at 3 px per frame that sends a homing shot out to its side
// (a quarter turn clockwise from its course) on ages 10, 20, 30 and 40 ----

int SpawnEnemyType155() {
  SpawnEntering(kLauncher, 3, kFaceAwayFromEdge, kSameBox);
  return 0;
}

int UpdateEnemyType155() {
  if (DiedSilentlyThisFrame(kLauncher)) return 0;
  const int slot = g_CurrentSlot;
  MoveByVelocity(slot);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kLauncher.sprite, 1.0, g_EnemyAngle[slot]);
  const int age = g_EnemyAge[slot];
  if (age == 10 || age == 20 || age == 30 || age == 40) {
    AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
    g_SpawnParam1 = 4;
    g_SpawnParam3 = 50;
    g_SpawnParam4 = 30;
    g_SpawnAngle = float(double(g_EnemyAngle[slot]) + double(BATTLE_PI));
    SpawnEnemyBulletType02();
  }
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 156: a raider that darts in at 4 px per frame for 20 frames, holds, fires five arcs
// bending up to 20 degree units either way on age 35, and backs out from age 51 ----

namespace {
constexpr int kRaiderDartUntil = 20;
constexpr int kRaiderFireAge = 35;
constexpr int kRaiderBackFrom = 51;
} // namespace

int SpawnEnemyType156() {
  SpawnEntering(kRaider, 4, kFaceAwayFromEdge, kTurnedBoxUpOrDown);
  return 0;
}

int UpdateEnemyType156() {
  if (DiedSilentlyThisFrame(kRaider)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age < kRaiderDartUntil) {
    g_EnemyX[slot] += g_EnemyVx[slot];
    g_EnemyY[slot] += g_EnemyVy[slot];
  } else if (age >= kRaiderBackFrom) {
    g_EnemyX[slot] -= g_EnemyVx[slot];
    g_EnemyY[slot] -= g_EnemyVy[slot];
  }
  if (age == kRaiderFireAge) {
    AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
    g_SpawnParam1 = 30;
    g_SpawnParam4 = 50;
    g_SpawnAngle = float(double(g_EnemyAngle[slot]) + double(BATTLE_HALF_PI));
    for (g_WorkValue = 0; g_WorkValue < 5; ++g_WorkValue) {
      g_SpawnParam3 = 10 * g_WorkValue - 20;
      SpawnEnemyBulletType16();
    }
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kRaider.sprite, 1.0, g_EnemyAngle[slot]);
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}
