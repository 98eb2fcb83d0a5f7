// Enemy-bullet types 2 to 10: homing, straight, drifting, accelerating, the shrinking trail
// piece, the thrown-and-returning pair, the edge-restarting and the easing bullets.
#include "enemies/bullets/bullet_laws_inline.h"
#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/bullets/bullet_routines.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

// ---- Type 2: moves p1 whole pixels per frame and turns toward the ship by p3 tenths of a
// degree unit per frame while younger than p4 frames ----
int SpawnEnemyBulletType02() {
  if (!StartBulletFromSpawnArgs(2)) return 0;
  const int s = g_NewSlot;
  g_BulletParamA[s] = g_SpawnParam1;
  g_BulletParamC[s] = g_SpawnParam3;
  g_BulletParamD[s] = g_SpawnParam4;
  return 0;
}

int UpdateEnemyBulletType02() {
  MoveBulletType02<false>(g_CurrentSlot);
  return 0;
}

// ---- Type 3: straight from a fixed origin at p1 tenths of a pixel per frame ----
int SpawnEnemyBulletType03() {
  if (!StartFromOrigin(3)) return 0;
  const int s = g_NewSlot;
  g_BulletParamC[s] = g_SpawnParam1;
  return 0;
}

int UpdateEnemyBulletType03() {
  MoveBulletType03<false>(g_CurrentSlot);
  return 0;
}

// ---- Type 4: straight from an origin in tenths of a pixel that drifts p3, p4 tenths per
// frame ----
int SpawnEnemyBulletType04() {
  if (!StartBulletFromSpawnArgs(4)) return 0;
  const int s = g_NewSlot;
  g_BulletX[s] = 0;
  g_BulletY[s] = 0;
  g_BulletParamA[s] = WrapMul(10, g_SpawnX);
  g_BulletParamB[s] = WrapMul(10, g_SpawnY);
  g_BulletParamC[s] = g_SpawnParam1;
  g_BulletParamD[s] = g_SpawnParam3;
  g_BulletParamE[s] = g_SpawnParam4;
  return 0;
}

int UpdateEnemyBulletType04() {
  MoveBulletType04<false>(g_CurrentSlot);
  return 0;
}

// ---- Type 5: accelerating from its origin; distance C and speed E in thousandths of a pixel,
// the speed changing by p2 per frame from p1 ----
int SpawnEnemyBulletType05() {
  if (!StartFromOrigin(5)) return 0;
  const int s = g_NewSlot;
  g_BulletParamD[s] = g_SpawnParam2;
  g_BulletParamE[s] = g_SpawnParam1;
  return 0;
}

int UpdateEnemyBulletType05() {
  MoveBulletType05<false>(g_CurrentSlot);
  return 0;
}

// ---- Type 6: stands still and shrinks from its size to nothing over p1 frames (the trail
// piece) ----
int SpawnEnemyBulletType06() {
  if (!StartBulletFromSpawnArgs(6)) return 0;
  const int s = g_NewSlot;
  // The life divides the size: a life below 1 is taken as 1.
  const int life = g_SpawnParam1 < 1 ? 1 : g_SpawnParam1;
  g_BulletAngle[s] = 0.0f;
  g_BulletParamA[s] = g_SpawnX;
  g_BulletParamB[s] = g_SpawnY;
  g_BulletParamC[s] = g_SpawnSize;
  g_BulletParamD[s] = life;
  g_BulletParamE[s] = life;
  return 0;
}

int UpdateEnemyBulletType06() {
  MoveBulletType06<false>(g_CurrentSlot);
  return 0;
}

// ---- Types 7 and 8: thrown with velocity (p1, p2) and pulled back by 1 every second frame;
// on crossing the left edge (7) or the right edge (8) it returns horizontally at p3 ----
int SpawnEnemyBulletType07() {
  SpawnThrownBullet(7);
  return 0;
}
int UpdateEnemyBulletType07() {
  UpdateThrownBullet(-1, 0);
  return 0;
}
int SpawnEnemyBulletType08() {
  SpawnThrownBullet(8);
  return 0;
}
int UpdateEnemyBulletType08() {
  UpdateThrownBullet(+1, 0);
  return 0;
}

// ---- Type 9: straight at a speed growing by p1 tenths per frame; on first leaving the screen
// it restarts from there toward the ship, growing by p2 (never when p2 is 0) ----
int SpawnEnemyBulletType09() {
  if (!StartFromOrigin(9)) return 0;
  const int s = g_NewSlot;
  g_BulletParamC[s] = g_SpawnParam1;
  g_BulletParamD[s] = g_SpawnParam2;
  return 0;
}

int UpdateEnemyBulletType09() {
  const int s = g_CurrentSlot;
  const float a = g_BulletAngle[s];
  PlaceFromOrigin<10>(s, a, g_BulletParamE[s]);
  g_BulletParamE[s] = WrapAdd(g_BulletParamE[s], g_BulletParamC[s]);
  g_BulletAge[s] += 1;
  DrawEnemyBulletInPass();
  const int x = g_BulletX[s], y = g_BulletY[s];
  const bool offScreen = x < 0 || x > FIELD_WIDTH || y < 0 || y > FIELD_HEIGHT;
  if (offScreen && g_BulletParamD[s] != 0) {
    g_BulletParamC[s] = g_BulletParamD[s];
    g_BulletParamD[s] = 0;
    g_BulletParamE[s] = 0;
    g_BulletParamA[s] = x;
    g_BulletParamB[s] = y;
    g_BulletAngle[s] = AimFromBulletToShip(s);
  }
  RemoveBulletOutsideField(s);
  return 0;
}

// ---- Type 10: its speed eases by one tenth per frame from p1 to p2 tenths of a pixel ----
int SpawnEnemyBulletType10() {
  if (!StartBulletFromSpawnArgs(10)) return 0;
  const int s = g_NewSlot;
  g_BulletParamA[s] = g_SpawnX;
  g_BulletParamB[s] = g_SpawnY;
  g_BulletParamD[s] = g_SpawnParam2;
  g_BulletParamE[s] = g_SpawnParam1;
  return 0;
}

int UpdateEnemyBulletType10() {
  MoveBulletType10<false>(g_CurrentSlot);
  return 0;
}
