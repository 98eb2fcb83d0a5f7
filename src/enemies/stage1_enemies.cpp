// The regular enemies of the first stage, types 1 to 7. Each spawns at g_SpawnX, g_SpawnY and
// dies with a small explosion sound while every sound effect is on.
#include <cstdlib>

#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

constexpr int kDeathSoundLimit = 1; // the death sound plays only while the setting is 0

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kZako{1, 50, 20, 24, 24, 0, 6, 10, 1, 0, 1};
constexpr EnemyRow kRedBlaze{2, 70, 15, 32, 32, 0, 1, 60, 6, 2, 1};
constexpr EnemyRow kBlueBlaze{3, 70, 15, 32, 32, 0, 2, 60, 6, 3, 1};
constexpr EnemyRow kLightCannon{4, 200, 20, 36, 48, ENEMY_FLAG_HARMLESS, 3, 150, 15, 8, 3};
constexpr EnemyRow kSkull{5, 100, 25, 34, 34, 0, 5, 50, 5, 4, 1};
constexpr EnemyRow kDivingSkull{6, 100, 25, 34, 34, 0, 4, 70, 7, 5, 1};
constexpr EnemyRow kCharger{7, 80, 30, 32, 34, 0, 7, 50, 5, 6, 1};


// The common opening of every update: a slot whose HP fell below 1 dies instead and nothing
// else of it runs this frame.
bool DiedThisFrame(const EnemyRow& row) {
  if (g_EnemyHp[g_CurrentSlot] >= 1) return false;
  KillRegularEnemy(row.explosionStyle, kDeathSoundLimit, row.scoreBase, row.exp, row.counter);
  return true;
}

} // namespace

// ---- Type 1: drifts left at 2 px/frame, turning; its age never advances ----

int SpawnEnemyType001() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(SpawnValuesOf(kZako, g_SpawnX, g_SpawnY));
  return 0;
}

int UpdateEnemyType001() {
  if (DiedThisFrame(kZako)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= 2;
  TurnEnemy(slot, TURN_STEP_5);
  DrawEnemySprite(kZako.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 2: weaves 50 px about its spawn height (held in vy) and sprays six random shots ----

int SpawnEnemyType002() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kRedBlaze, g_SpawnX, 0);
  v.vy = g_SpawnY;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType002() {
  if (DiedThisFrame(kRedBlaze)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= 2;
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(g_EnemyAngle[slot], 50.0);
  g_EnemyAge[slot] += 1;
  TurnEnemy(slot, TURN_STEP_5);
  DrawEnemySprite(kRedBlaze.sprite, 1.0, 0.0f);
  if (g_EnemyAge[slot] % 30 == 29 && g_EnemyAge[slot] < 200) {
    AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
    g_SpawnParam1 = 30;
    const int heading = RandomUpTo(360);
    g_SpawnAngle = EnemyDegreeUnits(heading);
    SpawnEnemyBulletType03();
  }
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 3: flies in, slows and turns back right, bouncing off the top and bottom; fires
// three shots that spread out as they speed up ----

int SpawnEnemyType003() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kBlueBlaze, g_SpawnX, g_SpawnY);
  v.vx = -5;
  const int drawn = RandomUpTo(2);
  v.vy = 6 * drawn - 3;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType003() {
  if (DiedThisFrame(kBlueBlaze)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBlueBlaze.sprite, 1.0, 0.0f);
  const int age = g_EnemyAge[slot];
  if (age == 10 || age == 90) {
    AimBulletFromEnemy(slot, 15, 20, 40, 7, 4);
    g_SpawnAngle = BATTLE_PI;
    g_SpawnParam2 = 50;
    for (int startSpeed = 10; startSpeed >= 0; startSpeed -= 5) {
      g_SpawnParam1 = startSpeed;
      SpawnEnemyBulletType10();
    }
  }
  if (age % 10 == 0) g_EnemyVx[slot] += 1;
  if (g_EnemyX[slot] > 660) {
    EscapeEnemy();
    return 0;
  }
  if (g_EnemyY[slot] < 0 || g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyVy[slot] = -g_EnemyVy[slot];
  return 0;
}

// ---- Type 4: a slow gun platform, harmless to touch, that fires curving arcs ----

int SpawnEnemyType004() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(SpawnValuesOf(kLightCannon, g_SpawnX, g_SpawnY));
  return 0;
}

int UpdateEnemyType004() {
  if (DiedThisFrame(kLightCannon)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= 1;
  DrawEnemySprite(kLightCannon.sprite, 1.0, 0.0f);
  if (g_EnemyAge[slot] == 0) {
    AimBulletFromEnemy(slot, 10, 20, 0, 21, 4);
    g_SpawnParam1 = 30;
    g_SpawnAngle = BATTLE_PI;
    const int drawn = RandomUpTo(40);
    g_SpawnParam3 = drawn - 20;
    g_SpawnParam4 = std::abs(g_SpawnParam3);
    SpawnEnemyBulletType16();
  }
  if (g_EnemyAge[slot] == 150) {
    AimBulletFromEnemy(slot, 12, 20, 0, 22, 4);
    g_SpawnParam1 = 30;
    g_SpawnAngle = BATTLE_PI;
    g_SpawnParam3 = -20;
    g_SpawnParam4 = 200;
    for (g_WorkIndex = 0; g_WorkIndex < 6; ++g_WorkIndex) {
      SpawnEnemyBulletType16();
      g_SpawnParam3 += 10;
    }
  }
  g_EnemyAge[slot] += 1;
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 5: a spinning skull that rises, then falls, bouncing off the side edges ----

int SpawnEnemyType005() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kSkull, g_SpawnX, g_SpawnY);
  const int drawn = RandomUpTo(2);
  v.vx = 2 * drawn - 1;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType005() {
  if (DiedThisFrame(kSkull)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyAge[slot] % 10 == 0) g_EnemyVy[slot] += g_EnemyAge[slot] < 70 ? -1 : 1;
  g_EnemyAge[slot] += 1;
  TurnEnemy(slot, TURN_STEP_5);
  DrawEnemySprite(kSkull.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyX[slot] < 0 || g_EnemyX[slot] > FIELD_WIDTH) g_EnemyVx[slot] = -g_EnemyVx[slot];
  if (g_EnemyY[slot] > 500) EscapeEnemy();
  return 0;
}

// ---- Type 6: rises from below the screen, slowing into a climb, then dives straight at where
// the ship was at its launch. ParamA: 0 rising, 1 launched; vx, vy hold the launch point ----

namespace {
constexpr int kDiveSpeed = 7;
constexpr int kDiveLaunchSpeed = -10;
constexpr int kDiveEscapeAge = 101;
} // namespace

int SpawnEnemyType006() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kDivingSkull, g_SpawnX, g_SpawnY);
  v.angle = -BATTLE_HALF_PI;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType006() {
  if (DiedThisFrame(kDivingSkull)) return 0;
  const int slot = g_CurrentSlot;
  const float drawTurn = BATTLE_HALF_PI;
  if (g_EnemyParamA[slot] == 0) {
    g_EnemyY[slot] += g_EnemyVy[slot];
    if (g_EnemyAge[slot] % 10 == 0) g_EnemyVy[slot] -= 1;
    g_EnemyAge[slot] += 1;
    DrawEnemySprite(kDivingSkull.sprite, 1.0, float(double(g_EnemyAngle[slot]) + drawTurn));
    if (g_EnemyVy[slot] == kDiveLaunchSpeed) {
      g_EnemyVx[slot] = g_EnemyX[slot];
      g_EnemyVy[slot] = g_EnemyY[slot];
      g_EnemyParamA[slot] = 1;
      g_EnemyAge[slot] = 0;
      g_EnemyAngle[slot] = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
    }
  } else {
    PlaceOnRayFromOrigin(slot, kDiveSpeed);
    g_EnemyAge[slot] += 1;
    DrawEnemySprite(kDivingSkull.sprite, 1.0, float(double(g_EnemyAngle[slot]) + drawTurn));
  }
  if (g_EnemyAge[slot] >= kDiveEscapeAge && EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 7: darts in, pauses for 40 frames, then charges ----

int SpawnEnemyType007() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kCharger, g_SpawnX, g_SpawnY);
  v.vx = -5;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType007() {
  if (DiedThisFrame(kCharger)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (g_EnemyAge[slot] == 20) g_EnemyVx[slot] = 0;
  if (g_EnemyAge[slot] == 60) g_EnemyVx[slot] = -12;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kCharger.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < 0) EscapeEnemy();
  return 0;
}
