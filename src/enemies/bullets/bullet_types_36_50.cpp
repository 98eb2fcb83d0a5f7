// Enemy-bullet types 36 to 50: the bullets drawn as effect images of their own (zones, blasts,
// straight shots with and without a trail, the charge, the accelerating and the slow homing
// shot). Numbers 36 to 42 name no bullet: their routines take no slot and do nothing.
#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/bullets/bullet_routines.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

constexpr int kTrailHeadLife = 20;   // type 44: life and drawn size of a piece, 20 / 15 for a head
constexpr int kTrailPiecePower = 1;  // a type-44 bullet of this power is a trail piece
constexpr int kTrailInterval = 3;
constexpr int kTrailShrink = 2;
constexpr int kChargeTopSpeed = -10; // type 45, pixels per frame
constexpr int kBlastLife = 15;       // type 47
constexpr int kSeekerStartAccel = 4; // type 49, fiftieths of a pixel per frame
constexpr int kSeekerLateAccel = 2;
constexpr int kSeekerAimAge = 50;
constexpr int kSeekerMarginAge = 120;
constexpr int kHomerTopSpeed = 10;   // type 50
constexpr int kHomerTurnAges = 100;

// The special types' common spawn: the common fields, then a square box, a code and a heading
// of the type's own.
bool StartEffectBullet(int type, int size, int code, float heading) {
  if (!StartBulletFromSpawnArgs(type)) return false;
  const int s = g_NewSlot;
  g_BulletHitWidth[s] = size;
  g_BulletHitHeight[s] = size;
  g_BulletCode[s] = code;
  g_BulletAngle[s] = heading;
  return true;
}

// Types 44, 46 and 48 start at their origin (kept in A, B) with speed p1 pixels per frame.
bool StartOriginShot(int type, int size) {
  if (!StartEffectBullet(type, size, 0, g_SpawnAngle)) return false;
  const int s = g_NewSlot;
  g_BulletParamA[s] = g_SpawnX;
  g_BulletParamB[s] = g_SpawnY;
  g_BulletParamC[s] = g_SpawnParam1;
  return true;
}

// Position at distance age x speed from the origin, then the age advances.
void MoveFromOrigin(int s) {
  const float a = g_BulletAngle[s];
  const int age = g_BulletAge[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  g_BulletX[s] = WrapAdd(Along(u.cos, age, g_BulletParamC[s]), g_BulletParamA[s]);
  g_BulletY[s] = WrapAdd(Along(u.sin, age, g_BulletParamC[s]), g_BulletParamB[s]);
  g_BulletAge[s] += 1;
}

} // namespace

// ---- Types without a bullet ----
int SpawnEnemyBulletType36() { return 0; }
int UpdateEnemyBulletType36() { return 0; }
int SpawnEnemyBulletType37() { return 0; }
int UpdateEnemyBulletType37() { return 0; }
int SpawnEnemyBulletType38() { return 0; }
int UpdateEnemyBulletType38() { return 0; }
int SpawnEnemyBulletType39() { return 0; }
int UpdateEnemyBulletType39() { return 0; }
int SpawnEnemyBulletType40() { return 0; }
int UpdateEnemyBulletType40() { return 0; }
int SpawnEnemyBulletType41() { return 0; }
int UpdateEnemyBulletType41() { return 0; }
int SpawnEnemyBulletType42() { return 0; }
int UpdateEnemyBulletType42() { return 0; }

// ---- Type 43: a zone standing for one frame of collisions, not erasable ----
int SpawnEnemyBulletType43() {
  StartEffectBullet(43, 20, 1, 0.0f);
  return 0;
}

int UpdateEnemyBulletType43() {
  const int s = g_CurrentSlot;
  if (g_BulletAge[s] == 1) {
    RemoveBullet(s);
    return 0;
  }
  g_BulletAge[s] += 1;
  DrawEffectBullet(2, false, 1.0);
  return 0;
}

// ---- Type 44: straight from its origin at p1 pixels per frame, laying every third frame a
// standing piece of power 1 that shrinks by 2 a frame and goes at its 20th update. A bullet of
// this type with power 1 is such a piece, whatever made it so ----
int SpawnEnemyBulletType44() {
  if (!StartOriginShot(44, 30)) return 0;
  g_BulletParamD[g_NewSlot] = kTrailHeadLife;
  return 0;
}

int UpdateEnemyBulletType44() {
  const int s = g_CurrentSlot;
  MoveFromOrigin(s);
  if (g_BulletPower[s] == kTrailPiecePower) {
    g_BulletParamD[s] -= 1;
    g_BulletHitWidth[s] -= kTrailShrink;
    g_BulletHitHeight[s] -= kTrailShrink;
    if (g_BulletParamD[s] < 1) RemoveBullet(s);
  } else if (g_BulletAge[s] % kTrailInterval == 0) {
    // The other SpawnArgs keep what they held.
    g_SpawnX = g_BulletX[s];
    g_SpawnY = g_BulletY[s];
    g_SpawnPower = kTrailPiecePower;
    g_SpawnParam1 = 0;
    SpawnEnemyBulletType44();
  }
  DrawEffectBullet(3, true, g_BulletParamD[s] / 15.0);
  RemoveBulletOutsideField(s);
  return 0;
}

// ---- Type 45: a charge to the left, speeding up by 1 to 10 pixels per frame; only the left
// margin frees it ----
int SpawnEnemyBulletType45() {
  if (!StartEffectBullet(45, 30, 0, 0.0f)) return 0;
  g_BulletParamA[g_NewSlot] = 0;
  return 0;
}

int UpdateEnemyBulletType45() {
  const int s = g_CurrentSlot;
  g_BulletX[s] = WrapAdd(g_BulletX[s], g_BulletParamA[s]);
  if (g_BulletParamA[s] > kChargeTopSpeed) g_BulletParamA[s] -= 1;
  g_BulletAge[s] += 1;
  DrawEffectBullet(4, true, 1.0);
  if (g_BulletX[s] < -FIELD_MARGIN) RemoveBullet(s);
  return 0;
}

// ---- Types 46 and 48: straight from their origin at p1 pixels per frame ----
int SpawnEnemyBulletType46() {
  if (StartOriginShot(46, 20)) {
    g_BulletX[g_NewSlot] = 0;
    g_BulletY[g_NewSlot] = 0;
  }
  return 0;
}

int UpdateEnemyBulletType46() {
  const int s = g_CurrentSlot;
  MoveFromOrigin(s);
  DrawEffectBullet(5, true, 1.0);
  RemoveBulletOutsideField(s);
  return 0;
}

int SpawnEnemyBulletType48() {
  if (StartOriginShot(48, 14)) {
    g_BulletX[g_NewSlot] = 0;
    g_BulletY[g_NewSlot] = 0;
  }
  return 0;
}

int UpdateEnemyBulletType48() {
  const int s = g_CurrentSlot;
  MoveFromOrigin(s);
  DrawEffectBullet(7, true, 0.5);
  RemoveBulletOutsideField(s);
  return 0;
}

// ---- Type 47: a standing blast that hurts for 14 frames and is drawn on its 15th ----
int SpawnEnemyBulletType47() {
  StartEffectBullet(47, 20, 0, 0.0f);
  return 0;
}

int UpdateEnemyBulletType47() {
  const int s = g_CurrentSlot;
  g_BulletAge[s] += 1;
  if (g_BulletAge[s] == kBlastLife) RemoveBullet(s);
  DrawEffectBullet(6, true, 1.0);
  return 0;
}

// ---- Type 49: speed in fiftieths of a pixel from 0, growing by 4 a frame; at age 50 it turns
// to the ship and grows by 2 from then on; the margin frees it after age 120 ----
int SpawnEnemyBulletType49() {
  if (!StartEffectBullet(49, 14, 0, g_SpawnAngle)) return 0;
  g_BulletParamC[g_NewSlot] = 0;
  g_BulletParamD[g_NewSlot] = kSeekerStartAccel;
  return 0;
}

int UpdateEnemyBulletType49() {
  const int s = g_CurrentSlot;
  const float a = g_BulletAngle[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  g_BulletX[s] = WrapAdd(g_BulletX[s], AlongWhole<50>(u.cos, g_BulletParamC[s]));
  g_BulletY[s] = WrapAdd(g_BulletY[s], AlongWhole<50>(u.sin, g_BulletParamC[s]));
  g_BulletParamC[s] = WrapAdd(g_BulletParamC[s], g_BulletParamD[s]);
  if (g_BulletAge[s] == kSeekerAimAge) {
    g_BulletAngle[s] = AimFromBulletToShip(s);
    g_BulletParamD[s] = kSeekerLateAccel;
  }
  g_BulletAge[s] += 1;
  DrawEffectBullet(8, true, 0.5);
  if (BulletOutsideField(s) && g_BulletAge[s] > kSeekerMarginAge) RemoveBullet(s);
  return 0;
}

// ---- Type 50: starts leftward at speed 0, one pixel per frame faster every 10 frames up to
// 10, turning one degree unit a frame toward the ship until age 99 ----
int SpawnEnemyBulletType50() {
  if (!StartEffectBullet(50, 14, 0, BATTLE_PI)) return 0;
  g_BulletParamD[g_NewSlot] = 0;
  return 0;
}

int UpdateEnemyBulletType50() {
  const int s = g_CurrentSlot;
  const float a = g_BulletAngle[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  g_BulletX[s] = WrapAdd(g_BulletX[s], Along(u.cos, g_BulletParamD[s]));
  g_BulletY[s] = WrapAdd(g_BulletY[s], Along(u.sin, g_BulletParamD[s]));
  g_BulletAge[s] += 1;
  if (g_BulletAge[s] % 10 == 0 && g_BulletParamD[s] < kHomerTopSpeed) g_BulletParamD[s] += 1;
  if (g_BulletAge[s] < kHomerTurnAges) {
    const float heading = WrapHeadingOnce(a);
    const float aim = AimFromBulletToShip(s);
    g_BulletAngle[s] = TurnTowardHeading(heading, aim, double(DEGREE_UNIT));
  }
  DrawEffectBullet(9, true, 0.5);
  RemoveBulletOutsideField(s);
  return 0;
}
