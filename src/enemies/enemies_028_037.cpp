// Regular enemies, types 28 to 37: two flyers that turn back (28, 29), two oozes crawling along
// the floor or the ceiling (30, 31), a fork that follows the ship's height (32), two hopping
// monkeys (33, 34), two swaying fairies (35, 36) and a slow spinner (37). None of them plays a
// death sound. Types 28, 29, 32, 35 and 36 pay their score as a score crystal.
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score (crystal value for the droppers), EXP,
// counter, explosion style.
constexpr EnemyRow kTurnerRight{28, 120, 20, 14, 30, 0, 27, 160, 8, 98, 1};
constexpr EnemyRow kTurnerLeft{29, 120, 20, 14, 30, 0, 28, 160, 8, 99, 1};
constexpr EnemyRow kOozeGreen{30, 250, 10, 40, 44, 0, 29, 120, 12, 13, 3};
constexpr EnemyRow kOozeBlack{31, 250, 10, 40, 44, 0, 30, 120, 12, 14, 3};
constexpr EnemyRow kFork{32, 150, 25, 40, 40, 0, 31, 140, 7, 102, 1};
constexpr EnemyRow kMonkeyLeft{33, 100, 25, 32, 36, 0, 32, 60, 6, 16, 1};
constexpr EnemyRow kMonkeyRight{34, 100, 25, 32, 36, 0, 33, 60, 6, 17, 1};
constexpr EnemyRow kFairy{35, 60, 20, 14, 34, 0, 34, 30, 2, 96, 1};
constexpr EnemyRow kFairyFast{36, 80, 20, 14, 34, 0, 35, 60, 3, 97, 1};
constexpr EnemyRow kSpinner{37, 50, 20, 24, 24, 0, 36, 10, 1, 1, 1};

constexpr float kPi = 3.1415927f;
constexpr float kTurnerStep = 0.078537318f; // 4.5 degree units: a half turn over 40 frames

// The slot that spawns take, or false when the pool is full and the spawn is lost.
bool TakeSlot() { return FindFreeEnemySlot() != 0; }

// The sprite drawn at an offset from the enemy's centre, scale 1, transparent, not mirrored.
void DrawSpriteAt(int sprite, int dx, int dy, float angle) {
  if (sprite < 0 || sprite >= SPRITE_IMAGE_COUNT) return;
  const int slot = g_CurrentSlot;
  DrawImageRotated(g_EnemyX[slot] + dx, g_EnemyY[slot] + dy, 1.0, angle, g_SpriteImages[sprite],
                   1, 0);
}

// ---- Types 28, 29: fly straight, make a half turn between ages 31 and 70 in the direction of
// the sign in ParamA, fire once at age 31, and cannot leave during their first 70 frames ----

void SpawnTurner(const EnemyRow& row, int turnSign, float heading) {
  if (!TakeSlot()) return;
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  v.paramA = turnSign;
  v.angle = heading;
  FillEnemySlot(v);
}

// Moves, turns and fires; the caller draws and tests the exit.
void MoveTurner(float shotHeading) {
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += AlongX(g_EnemyAngle[slot], 5.0);
  g_EnemyY[slot] += AlongY(g_EnemyAngle[slot], 10.0);
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age > 30 && age < 71) {
    TurnEnemy(slot, g_EnemyParamA[slot] * double(kTurnerStep));
    if (age == 31) {
      AimBulletFromEnemy(slot, 10, 20, 24640, 1, 4);
      g_SpawnParam1 = 50;
      g_SpawnAngle = shotHeading;
      SpawnEnemyBulletType03();
    }
  }
}

// ---- Types 30, 31: crawl along the base line held in vy, swinging 20 px every 180 frames, and
// fire away from the wall every 45 frames; angle 0 on the floor, pi on the ceiling ----

void SpawnOoze(const EnemyRow& row) {
  if (!TakeSlot()) return;
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  v.vy = g_SpawnY;
  v.angle = g_SpawnY >= 240 ? 0.0f : kPi;
  FillEnemySlot(v);
}

// dx is the crawl per frame; the ooze escapes past the bound on the side it crawls to.
void UpdateOoze(const EnemyRow& row, int dx) {
  if (DiedSilentlyThisFrame(row)) return;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += dx;
  const float swing = float(2.0 * g_EnemyAge[slot] * double(DEGREE_UNIT));
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(swing, 20.0);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(row.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyAge[slot] % 45 == 0) {
    AimBulletFromEnemy(slot, 20, 20, 0, 22, 4);
    g_SpawnParam1 = 30;
    g_SpawnAngle = float(double(g_EnemyAngle[slot]) - double(BATTLE_HALF_PI));
    SpawnEnemyBulletType03();
  }
  const bool gone = dx < 0 ? g_EnemyX[slot] < -20 : g_EnemyX[slot] > 660;
  if (gone) EscapeEnemy();
}

// ---- Types 33, 34: hop every 20 frames, alternately forward and back, under a gravity of 1
// every second frame; the hops are (vx, vy) = (forward, -5) and (back, -5) ----

void SpawnMonkey(const EnemyRow& row) {
  if (!TakeSlot()) return;
  FillEnemySlot(SpawnValuesOf(row, g_SpawnX, g_SpawnY + 15));
}

void MoveMonkey(int forward, int back) {
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  const int age = g_EnemyAge[slot];
  if (age % 2 != 0) g_EnemyVy[slot] += 1;
  if (age % 40 == 0) {
    g_EnemyVx[slot] = forward;
    g_EnemyVy[slot] = -5;
  }
  if (age % 40 == 20) {
    g_EnemyVx[slot] = back;
    g_EnemyVy[slot] = -5;
  }
  g_EnemyAge[slot] += 1;
}

// ---- Types 35, 36: drift left while swinging along a slant about the base line held in vy ----

void SpawnFairy(const EnemyRow& row) {
  if (!TakeSlot()) return;
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  v.vy = g_SpawnY;
  FillEnemySlot(v);
}

void MoveFairy(int drift, double swingX, double swingY) {
  const int slot = g_CurrentSlot;
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] -= drift;
  g_EnemyX[slot] += AlongX(a, swingX);
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongX(a, swingY); // the cosine again: a slanted swing
  TurnEnemy(slot, TURN_STEP_15);
  g_EnemyAge[slot] += 1;
}

} // namespace

// ---- Type 28: enters from the right heading left and turns back right ----

int SpawnEnemyType028() {
  SpawnTurner(kTurnerRight, g_SpawnY <= 240 ? -1 : 1, -kPi);
  return 0;
}

int UpdateEnemyType028() {
  if (DroppedCrystalThisFrame(kTurnerRight, true)) return 0;
  const int slot = g_CurrentSlot;
  MoveTurner(kPi);
  DrawSpriteAt(kTurnerRight.sprite, 5, 0, 0.0f);
  if (g_EnemyX[slot] > 660 && g_EnemyAge[slot] > 70) EscapeEnemy();
  return 0;
}

// ---- Type 29: enters from the left heading right and turns back left ----

int SpawnEnemyType029() {
  SpawnTurner(kTurnerLeft, g_SpawnY >= 240 ? -1 : 1, 0.0f);
  return 0;
}

int UpdateEnemyType029() {
  if (DroppedCrystalThisFrame(kTurnerLeft, true)) return 0;
  const int slot = g_CurrentSlot;
  MoveTurner(0.0f);
  DrawSpriteAt(kTurnerLeft.sprite, -10, 0, 0.0f);
  if (g_EnemyX[slot] < -20 && g_EnemyAge[slot] > 70) EscapeEnemy();
  return 0;
}

// ---- Type 30: crawls left ----

int SpawnEnemyType030() {
  SpawnOoze(kOozeGreen);
  return 0;
}

int UpdateEnemyType030() {
  UpdateOoze(kOozeGreen, -2);
  return 0;
}

// ---- Type 31: crawls right ----

int SpawnEnemyType031() {
  SpawnOoze(kOozeBlack);
  return 0;
}

int UpdateEnemyType031() {
  UpdateOoze(kOozeBlack, 2);
  return 0;
}

// ---- Type 32: rushes in for 10 frames, follows the ship's height for 40, holds for 6, then
// rushes on. Its crystal spawns while its own slot is still taken ----

int SpawnEnemyType032() {
  if (!TakeSlot()) return 0;
  FillEnemySlot(SpawnValuesOf(kFork, g_SpawnX, g_SpawnY));
  return 0;
}

int UpdateEnemyType032() {
  if (DroppedCrystalThisFrame(kFork, false)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age <= 9 || age >= 56) {
    g_EnemyX[slot] -= 10;
  } else if (age <= 49) {
    g_EnemyY[slot] += g_EnemyVy[slot];
    g_EnemyVy[slot] += g_PlayerY < g_EnemyY[slot] ? -1 : 1;
    if (g_EnemyVy[slot] < -10) g_EnemyVy[slot] = -10;
    if (g_EnemyVy[slot] > 10) g_EnemyVy[slot] = 10;
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kFork.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -40) EscapeEnemy();
  return 0;
}

// ---- Type 33: hops leftward ----

int SpawnEnemyType033() {
  SpawnMonkey(kMonkeyLeft);
  return 0;
}

int UpdateEnemyType033() {
  if (DiedSilentlyThisFrame(kMonkeyLeft)) return 0;
  const int slot = g_CurrentSlot;
  MoveMonkey(-7, 2);
  DrawSpriteAt(kMonkeyLeft.sprite, 5, -5, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 34: hops rightward ----

int SpawnEnemyType034() {
  SpawnMonkey(kMonkeyRight);
  return 0;
}

int UpdateEnemyType034() {
  if (DiedSilentlyThisFrame(kMonkeyRight)) return 0;
  const int slot = g_CurrentSlot;
  MoveMonkey(7, -2);
  DrawSpriteAt(kMonkeyRight.sprite, -5, -5, 0.0f);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 35: a slow fairy ----

int SpawnEnemyType035() {
  SpawnFairy(kFairy);
  return 0;
}

int UpdateEnemyType035() {
  if (DroppedCrystalThisFrame(kFairy, true)) return 0;
  const int slot = g_CurrentSlot;
  MoveFairy(2, 5.0, 15.0);
  DrawSpriteAt(kFairy.sprite, 7, -3, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 36: a faster fairy with a wider swing; it may leave the field on any side ----

int SpawnEnemyType036() {
  SpawnFairy(kFairyFast);
  return 0;
}

int UpdateEnemyType036() {
  if (DroppedCrystalThisFrame(kFairyFast, true)) return 0;
  const int slot = g_CurrentSlot;
  MoveFairy(5, 7.0, 20.0);
  DrawSpriteAt(kFairyFast.sprite, 7, -2, 0.0f);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 37: drifts right, spinning ----

int SpawnEnemyType037() {
  if (!TakeSlot()) return 0;
  FillEnemySlot(SpawnValuesOf(kSpinner, g_SpawnX, g_SpawnY));
  return 0;
}

int UpdateEnemyType037() {
  if (DiedSilentlyThisFrame(kSpinner)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += 2;
  g_EnemyAge[slot] += 1;
  TurnEnemy(slot, -TURN_STEP_5);
  DrawEnemySprite(kSpinner.sprite, 1.0, g_EnemyAngle[slot]);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}
