// Regular enemies 107 to 116: a bouncing frog, a tree that pops out of an edge, a leaping
// centaur, two floating figures, two birds that burst when they grow old, a bomber that glides
// in and blows itself up, a boxer that steps back and lunges, and a salamander. All die
// silently; the two birds and the bomber also die of old age, which pays like a kill.
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_fans.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kRedFrog{107, 150, 25, 34, 40, 0, 105, 60, 6, 92, 1};
constexpr EnemyRow kTreant{108, 200, 15, 34, 60, ENEMY_FLAG_HARMLESS, 106, 150, 15, 66, 3};
constexpr EnemyRow kCentaur{109, 500, 20, 50, 60, 0, 107, 200, 20, 39, 3};
constexpr EnemyRow kGasFigure{110, 300, 20, 54, 60, 0, 108, 150, 15, 47, 8};
constexpr EnemyRow kMegaGas{111, 100, 20, 26, 60, 0, 109, 60, 6, 46, 8};
constexpr EnemyRow kChick{112, 50, 20, 26, 30, 0, 110, 20, 2, 68, 1};
constexpr EnemyRow kHen{113, 50, 20, 26, 30, 0, 111, 20, 2, 69, 1};
constexpr EnemyRow kBomber{114, 50, 20, 40, 40, 0, 112, 60, 6, 72, 4};
constexpr EnemyRow kBoxer{115, 400, 20, 50, 40, 0, 113, 80, 8, 37, 1};
constexpr EnemyRow kSalamander{116, 50, 20, 32, 30, 0, 114, 60, 6, 70, 1};

constexpr float kThreeHalfPi = 4.712389f;
// Written as the centaur's table gives it; 164 degree units would be 2.8622489.
constexpr float kCentaurFanStart = 2.862349f;
constexpr float kEightUnits = 0.1396219f;
constexpr float kEightyUnits = 1.396219f;
constexpr float kSixtyUnits = 1.0471642f;
constexpr float kBomberSpin = 0.6282985f; // 36 degree units per frame

constexpr int kFrogHop = -12;
constexpr int kBirdLastAge = 150;   // a bird older than this bursts
constexpr int kBomberLastAge = 99;  // the bomber blows up once older than this
constexpr int kBomberSpinFrames = 100;
constexpr int kBomberGlideSum = 5050; // 100 + 99 + ... + 1: the glide's full length

// The birds: x steps by dx, y by vy; every `period` frames vy turns by 1 toward the ship's
// height and is held within -limit..limit.
void MoveBird(int slot, int dx, int period, int limit) {
  g_EnemyX[slot] += dx;
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyAge[slot] % period == 0) {
    g_EnemyVy[slot] += g_PlayerY < g_EnemyY[slot] ? -1 : 1;
    if (g_EnemyVy[slot] < -limit) g_EnemyVy[slot] = -limit;
    if (g_EnemyVy[slot] > limit) g_EnemyVy[slot] = limit;
  }
  g_EnemyAge[slot] += 1;
}

// The shot a bursting bird leaves: straight, at `offset` + a drawn 0..120 degree units.
void LeaveBirdShot(int slot, int offset) {
  AimBulletFromEnemy(slot, 10, 16, 40, 1, 4);
  g_SpawnParam1 = 30;
  const int heading = RandomUpTo(120);
  g_SpawnAngle = EnemyDegreeUnits(heading + offset);
  SpawnEnemyBulletType03();
}

} // namespace

// ---- Type 107: hops toward the ship twice under gravity, then flies off upward ----

int SpawnEnemyType107() {
  SpawnRowAtSpawnPoint(kRedFrog, 0, kFrogHop, 0.0f);
  return 0;
}

int UpdateEnemyType107() {
  if (DiedSilentlyThisFrame(kRedFrog)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  // Gravity on even ages, until the second bounce.
  if (g_EnemyAge[slot] % 2 == 0 && g_EnemyParamA[slot] < 2) g_EnemyVy[slot] += 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kRedFrog.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20 || g_EnemyX[slot] > 660) {
    EscapeEnemy();
    return 0;
  }
  if (g_EnemyY[slot] > 500) { // a bounce off the bottom, turned toward the ship's side
    g_EnemyParamA[slot] += 1;
    g_EnemyY[slot] = 500;
    g_EnemyVx[slot] = g_EnemyX[slot] < g_PlayerX ? 1 : -1;
    g_EnemyVy[slot] = kFrogHop;
  }
  if (g_EnemyY[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 108: rises 40 px out of the bottom or top edge, sows seven shots that turn along the
// edge's normal, and sinks back after age 40 ----

int SpawnEnemyType108() {
  SpawnRowAtSpawnPoint(kTreant, 0, g_SpawnY > 239 ? 4 : -4, 0.0f);
  return 0;
}

int UpdateEnemyType108() {
  if (DiedSilentlyThisFrame(kTreant)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age < 10) g_EnemyY[slot] -= g_EnemyVy[slot];
  if (age > 40) g_EnemyY[slot] += g_EnemyVy[slot];
  if (age == 25) {
    AimBulletFromEnemy(slot, 15, 20, 40, 0, 4);
    g_SpawnParam2 = 0;
    g_SpawnParam3 = 0;
    g_SpawnParam5 = 10;
    g_SpawnParam4 = g_EnemyY[slot] > 239 ? -3 : 3;
    for (g_WorkValue = 0; g_WorkValue < 7; ++g_WorkValue) {
      g_SpawnParam1 = 3 - g_WorkValue;
      SpawnEnemyBulletType12();
    }
  }
  g_EnemyAge[slot] += 1;
  // Upside down in the upper part of the field.
  if (g_EnemyY[slot] > 320) DrawEnemySprite(kTreant.sprite, 1.0, 0.0f);
  else DrawEnemyBodyAt(kTreant.sprite, g_EnemyX[slot], g_EnemyY[slot], BATTLE_PI, true);
  if (g_EnemyY[slot] < -20 || g_EnemyY[slot] > 500) EscapeEnemy();
  return 0;
}

// ---- Type 109: leaps up and falls, dashing 55 px forward between ages 65 and 75 while it
// fires a fan of five homing shots at age 70 ----

int SpawnEnemyType109() {
  SpawnRowAtSpawnPoint(kCentaur, 10, -13, 0.0f);
  return 0;
}

int UpdateEnemyType109() {
  if (DiedSilentlyThisFrame(kCentaur)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyY[slot] += g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age > 64 && age <= 75) {
    if (age == 70) {
      AimBulletFromEnemy(slot, 15, 15, 0, 0, 8);
      g_SpawnParam1 = 10;
      g_SpawnParam3 = 5;
      g_SpawnParam4 = 50;
      FireEnemyFan(5, kCentaurFanStart, kEightUnits, SpawnEnemyBulletType02);
    }
    g_EnemyX[slot] += g_EnemyVx[slot];
    g_EnemyVx[slot] -= 1;
  }
  if ((age % 5 == 0 && age <= 60) || age % 10 == 0) g_EnemyVy[slot] += 1;
  DrawEnemySprite(kCentaur.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] > 500 && g_EnemyVy[slot] > 0) EscapeEnemy();
  return 0;
}

// ---- Type 110: sinks 1 px every second frame until age 200, then rises; a downward fan of
// three shots every 50 frames ----

int SpawnEnemyType110() {
  SpawnRowAtSpawnPoint(kGasFigure, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType110() {
  if (DiedSilentlyThisFrame(kGasFigure)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age % 2 == 0) g_EnemyY[slot] += age < 200 ? 1 : -1;
  if (age % 50 == 0) {
    AimBulletFromEnemy(slot, 10, 15, 40, 0, 4);
    g_SpawnParam1 = 50;
    FireEnemyFan(3, kEightyUnits, TURN_STEP_10, SpawnEnemyBulletType03);
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kGasFigure.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] < -20 && g_EnemyAge[slot] > 200) EscapeEnemy();
  return 0;
}

// ---- Type 111: drops at 3 px a frame; level with the ship it swerves at it, but only toward
// the side it faces (right when spawned in the left half, ParamA 1) ----

int SpawnEnemyType111() {
  SpawnRowAtSpawnPoint(kMegaGas, 0, 3, 0.0f, g_SpawnX <= 320 ? 1 : 0);
  return 0;
}

int UpdateEnemyType111() {
  if (DiedSilentlyThisFrame(kMegaGas)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  const bool facesRight = g_EnemyParamA[slot] == 1;
  DrawEnemyBodyAt(kMegaGas.sprite, g_EnemyX[slot], g_EnemyY[slot], 0.0f, facesRight);
  const int y = g_EnemyY[slot];
  if (g_PlayerY - 10 < y && y < g_PlayerY + 10) {
    if (!facesRight && g_PlayerX < g_EnemyX[slot]) {
      g_EnemyVx[slot] = -3;
      g_EnemyVy[slot] = 0;
    }
    if (facesRight && g_EnemyX[slot] < g_PlayerX) {
      g_EnemyVx[slot] = 3;
      g_EnemyVy[slot] = 0;
    }
  }
  const int x = g_EnemyX[slot];
  if (x < -120 || x > 760 || y > 500) EscapeEnemy();
  return 0;
}

// ---- Type 112: flies left for 100 frames and then right, steering toward the ship's height
// every 10 frames; bursts into one random shot in its 152nd update ----

int SpawnEnemyType112() {
  SpawnRowAtSpawnPoint(kChick, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType112() {
  const int slot = g_CurrentSlot;
  if (DiedOrAgedOutThisFrame(kChick, kBirdLastAge)) {
    LeaveBirdShot(slot, 120); // somewhere in the left-hand half
    return 0;
  }
  MoveBird(slot, g_EnemyAge[slot] > 99 ? 2 : -2, 10, 3);
  DrawEnemySprite(kChick.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 113: enters at the left edge, walks right for 100 frames and back, steering toward
// the ship's height every 20 frames; always bursts in its 152nd update unless shot first ----

int SpawnEnemyType113() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(SpawnValuesOf(kHen, 0, g_SpawnY));
  return 0;
}

int UpdateEnemyType113() {
  const int slot = g_CurrentSlot;
  if (DiedOrAgedOutThisFrame(kHen, kBirdLastAge)) {
    LeaveBirdShot(slot, -60); // somewhere in the right-hand half
    return 0;
  }
  MoveBird(slot, g_EnemyAge[slot] < 100 ? 1 : -1, 20, 2);
  DrawEnemySprite(kHen.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 114: glides in from the top or bottom edge (drawn at random) over the distance given
// as its spawn y, slowing as it spins, and blows up in its 101st update into six shots ----

int SpawnEnemyType114() {
  if (!FindFreeEnemySlot()) return 0;
  const int edge = RandomUpTo(1);
  EnemySpawnValues v = SpawnValuesOf(kBomber, g_SpawnX, edge * 480);
  v.vx = v.y < 241 ? 1 : 0; // 1: from the top
  v.vy = g_SpawnY;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType114() {
  const int slot = g_CurrentSlot;
  if (DiedOrAgedOutThisFrame(kBomber, kBomberLastAge)) {
    AimBulletFromEnemy(slot, 10, 8, 40, 1, 4);
    g_SpawnParam1 = 0;
    g_SpawnParam2 = 15;
    const int first = RandomUpTo(360);
    FireEnemyFan(6, EnemyDegreeUnits(first), kSixtyUnits, SpawnEnemyBulletType05);
    return 0;
  }
  // ParamA sums 100, 99, ... down to 1: the share of the glide done so far.
  const int glided = g_EnemyVy[slot] * g_EnemyParamA[slot] / kBomberGlideSum;
  g_EnemyY[slot] = g_EnemyVx[slot] != 0 ? glided : 480 - glided;
  if (g_EnemyAge[slot] < kBomberSpinFrames) {
    g_EnemyParamA[slot] += kBomberSpinFrames - g_EnemyAge[slot];
    TurnEnemy(slot, kBomberSpin);
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBomber.sprite, 1.0, g_EnemyAngle[slot]);
  return 0; // it never leaves
}

// ---- Type 115: walks left at 3 px a frame, hops back at age 60 and then lunges left, faster
// by 1 every 4 frames without bound ----

int SpawnEnemyType115() {
  SpawnRowAtSpawnPoint(kBoxer, -3, 0, 0.0f);
  return 0;
}

int UpdateEnemyType115() {
  if (DiedSilentlyThisFrame(kBoxer)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (age == 60) g_EnemyVx[slot] = 5;
  if (age > 59 && age % 4 == 2) g_EnemyVx[slot] -= 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBoxer.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 116: crawls left along the floor or the ceiling; the first time it passes the ship
// it fires three shots away from its wall that start backward and speed up ----

int SpawnEnemyType116() {
  SpawnRowAtSpawnPoint(kSalamander, -5, 0, 0.0f);
  return 0;
}

int UpdateEnemyType116() {
  if (DiedSilentlyThisFrame(kSalamander)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  const bool onFloor = g_EnemyY[slot] > 239;
  if (g_EnemyParamA[slot] == 0 && g_EnemyX[slot] < g_PlayerX) {
    g_EnemyParamA[slot] = 1;
    AimBulletFromEnemy(slot, 10, 8, 40, 1, 4);
    g_SpawnAngle = onFloor ? kThreeHalfPi : BATTLE_HALF_PI;
    g_SpawnParam2 = 30;
    for (g_WorkValue = 0; g_WorkValue < 3; ++g_WorkValue) {
      g_SpawnParam1 = -7 * g_WorkValue;
      SpawnEnemyBulletType10();
    }
  }
  g_EnemyAge[slot] += 1;
  if (onFloor) DrawEnemyBodyAt(kSalamander.sprite, g_EnemyX[slot], g_EnemyY[slot], BATTLE_PI, true);
  else DrawEnemySprite(kSalamander.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}
