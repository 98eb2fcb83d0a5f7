// Enemy-bullet types 11 to 19: the bullets that change course once (fixed heading, second
// velocity, re-aim), the steered one, the short-lived straight one, the sweeping ray, the
// bouncing pair and the one that aims while standing.
#include "enemies/bullets/bullet_laws_inline.h"
#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/bullets/bullet_routines.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

// Both course-changing bullets start the same way: from the spawn position with distance 0,
// speed p1 tenths of a pixel per frame and speed p2 after the change, each kept in a field of
// its own (any value moves the bullet as it says, none is cut by a modulo).
bool SpawnCourseChanger(int type) {
  if (!StartBulletFromSpawnArgs(type)) return false;
  const int s = g_NewSlot;
  g_BulletParamA[s] = g_SpawnX;
  g_BulletParamB[s] = g_SpawnY;
  g_BulletParamD[s] = g_SpawnParam1;
  g_BulletNextSpeed[s] = g_SpawnParam2;
  return true;
}

} // namespace

void RestartCourse(int s, float heading) {
  g_BulletParamA[s] = g_BulletX[s];
  g_BulletParamB[s] = g_BulletY[s];
  g_BulletParamC[s] = 0;
  g_BulletParamD[s] = g_BulletNextSpeed[s];
  g_BulletAngle[s] = heading;
}

// ---- Type 11: at age p4 it turns to the absolute heading p3 (tenths of a degree unit) ----
int SpawnEnemyBulletType11() {
  if (!SpawnCourseChanger(11)) return 0;
  g_BulletParamE[g_NewSlot] = g_SpawnParam4;
  g_BulletNextHeading[g_NewSlot] = g_SpawnParam3;
  return 0;
}

int UpdateEnemyBulletType11() {
  MoveBulletType11<false>(g_CurrentSlot);
  return 0;
}

// ---- Type 12: velocity (p1, p2) whole pixels per frame, (p3, p4) after age p5 ----
int SpawnEnemyBulletType12() {
  if (!StartBulletFromSpawnArgs(12)) return 0;
  const int s = g_NewSlot;
  g_BulletAngle[s] = 0.0f;
  g_BulletParamA[s] = g_SpawnParam1;
  g_BulletParamB[s] = g_SpawnParam2;
  g_BulletParamC[s] = g_SpawnParam3;
  g_BulletParamD[s] = g_SpawnParam4;
  g_BulletParamE[s] = g_SpawnParam5;
  return 0;
}

int UpdateEnemyBulletType12() {
  MoveBulletType12<false>(g_CurrentSlot);
  return 0;
}

// ---- Type 13: p1 whole pixels per frame, always turning by p3 tenths of a degree unit per
// frame toward the fixed heading p4 degree units ----
int SpawnEnemyBulletType13() {
  if (!StartBulletFromSpawnArgs(13)) return 0;
  const int s = g_NewSlot;
  g_BulletParamA[s] = g_SpawnParam1;
  g_BulletParamC[s] = g_SpawnParam3;
  g_BulletParamD[s] = g_SpawnParam4;
  return 0;
}

int UpdateEnemyBulletType13() {
  const int s = g_CurrentSlot;
  const float a = g_BulletAngle[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  g_BulletX[s] = WrapAdd(g_BulletX[s], Along(u.cos, g_BulletParamA[s]));
  g_BulletY[s] = WrapAdd(g_BulletY[s], Along(u.sin, g_BulletParamA[s]));
  g_BulletAge[s] += 1;
  const float target = float(double(g_BulletParamD[s]) * double(DEGREE_UNIT));
  const double step = double(g_BulletParamC[s]) * double(DEGREE_UNIT) / 10;
  g_BulletAngle[s] = TurnTowardHeading(WrapHeadingOnce(a), target, step);
  RemoveBulletOutsideField(s);
  DrawEnemyBulletInPass();
  return 0;
}

// ---- Type 14: at age p3 it turns toward the ship and restarts from there at p2 ----
int SpawnEnemyBulletType14() {
  if (!SpawnCourseChanger(14)) return 0;
  g_BulletParamE[g_NewSlot] = g_SpawnParam3;
  return 0;
}

int UpdateEnemyBulletType14() {
  MoveBulletType14<false>(g_CurrentSlot);
  return 0;
}

// ---- Type 15: straight at p1 tenths of a pixel per frame, gone at age p3 ----
int SpawnEnemyBulletType15() {
  if (!StartFromOrigin(15)) return 0;
  const int s = g_NewSlot;
  g_BulletParamC[s] = g_SpawnParam1;
  g_BulletParamD[s] = g_SpawnParam3;
  return 0;
}

int UpdateEnemyBulletType15() {
  MoveBulletType15<false>(g_CurrentSlot);
  return 0;
}

// ---- Type 16: a ray whose direction sweeps by p3 degree units over p4 frames while its
// distance grows by p1 tenths of a pixel per frame, then flies straight ----
int SpawnEnemyBulletType16() {
  if (!StartFromOrigin(16)) return 0;
  const int s = g_NewSlot;
  g_BulletParamC[s] = g_SpawnParam1;
  g_BulletParamD[s] = g_SpawnParam3;
  g_BulletParamE[s] = g_SpawnParam4;
  return 0;
}

int UpdateEnemyBulletType16() {
  MoveBulletType16<false>(g_CurrentSlot);
  return 0;
}

// ---- Types 17 and 18: thrown with velocity (p1, p2) and pulled by 1 every second frame, down
// (17) or up (18); on crossing the bottom (17) or top (18) it goes straight back at p3 ----
int SpawnEnemyBulletType17() {
  SpawnThrownBullet(17);
  return 0;
}
int UpdateEnemyBulletType17() {
  UpdateThrownBullet(0, +1);
  return 0;
}
int SpawnEnemyBulletType18() {
  SpawnThrownBullet(18);
  return 0;
}
int UpdateEnemyBulletType18() {
  UpdateThrownBullet(0, -1);
  return 0;
}

// ---- Type 19: stands turning toward the ship for p3 frames, then flies along the last aim at
// p1 tenths of a pixel per frame ----
int SpawnEnemyBulletType19() {
  if (!StartBulletFromSpawnArgs(19)) return 0;
  const int s = g_NewSlot;
  g_BulletParamA[s] = g_SpawnX;
  g_BulletParamB[s] = g_SpawnY;
  g_BulletParamC[s] = g_SpawnParam1;
  g_BulletParamE[s] = g_SpawnParam3;
  return 0;
}

int UpdateEnemyBulletType19() {
  MoveBulletType19<false>(g_CurrentSlot);
  return 0;
}
