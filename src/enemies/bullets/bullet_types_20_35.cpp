// Enemy-bullet types 20 to 35: the spiral around the boss, the reflecting bullet, the re-aimed
// scatter and the beam segment. The other numbers of this range name no bullet: their routines
// take no slot and do nothing.
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_pool.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

constexpr int kSpiralStartStep = 10;      // type 26: first growth of the radius
constexpr int kBeamSize = 24;             // type 30
constexpr int kBeamCode = 41;             // not erasable, spinning
constexpr int kScatterSpread = 120;       // type 29: 121 offsets of one degree unit
constexpr float kScatterHalfSpread = 1.0471976f; // 60 degrees
constexpr int kScatterAimInterval = 30;
constexpr int kScatterLastAim = 120;      // also the age from which the margin frees it

} // namespace

// ---- Types without a bullet ----
int SpawnEnemyBulletType20() { return 0; }
int UpdateEnemyBulletType20() { return 0; }
int SpawnEnemyBulletType21() { return 0; }
int UpdateEnemyBulletType21() { return 0; }
int SpawnEnemyBulletType22() { return 0; }
int UpdateEnemyBulletType22() { return 0; }
int SpawnEnemyBulletType23() { return 0; }
int UpdateEnemyBulletType23() { return 0; }
int SpawnEnemyBulletType24() { return 0; }
int UpdateEnemyBulletType24() { return 0; }
int SpawnEnemyBulletType25() { return 0; }
int UpdateEnemyBulletType25() { return 0; }
int SpawnEnemyBulletType27() { return 0; }
int UpdateEnemyBulletType27() { return 0; }
int SpawnEnemyBulletType31() { return 0; }
int UpdateEnemyBulletType31() { return 0; }
int SpawnEnemyBulletType32() { return 0; }
int UpdateEnemyBulletType32() { return 0; }
int SpawnEnemyBulletType33() { return 0; }
int UpdateEnemyBulletType33() { return 0; }
int SpawnEnemyBulletType34() { return 0; }
int UpdateEnemyBulletType34() { return 0; }
int SpawnEnemyBulletType35() { return 0; }
int UpdateEnemyBulletType35() { return 0; }

// ---- Type 26: circles enemy slot 0 (read anew every frame) at a radius that grows by 10,
// then by one less every third frame, and shrinks back; freed when the radius falls below 0 ----
int SpawnEnemyBulletType26() {
  if (!StartBulletFromSpawnArgs(26)) return 0;
  const int s = g_NewSlot;
  g_BulletX[s] = 0;
  g_BulletY[s] = 0;
  g_BulletParamC[s] = 0;
  g_BulletParamD[s] = kSpiralStartStep;
  return 0;
}

int UpdateEnemyBulletType26() {
  const int s = g_CurrentSlot;
  const float a = g_BulletAngle[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  g_BulletX[s] = WrapAdd(Along(u.cos, g_BulletParamC[s]), g_EnemyX[0]);
  g_BulletY[s] = WrapAdd(Along(u.sin, g_BulletParamC[s]), g_EnemyY[0]);
  g_BulletAge[s] += 1;
  g_BulletParamC[s] = WrapAdd(g_BulletParamC[s], g_BulletParamD[s]);
  if (g_BulletAge[s] % 3 == 0) g_BulletParamD[s] -= 1;
  if (g_BulletParamC[s] < 0) RemoveBullet(s);
  g_BulletAngle[s] = float(double(a) + TURN_STEP_5);
  DrawEnemyBulletInPass();
  return 0;
}

// ---- Type 28: from its origin at distance age x min(age, p1) / 10; reflects once off a
// screen edge and starts again from rest there ----
int SpawnEnemyBulletType28() {
  if (!StartFromOrigin(28)) return 0;
  const int s = g_NewSlot;
  g_BulletParamC[s] = g_SpawnParam1;
  g_BulletParamD[s] = 1; // reflections left
  return 0;
}

namespace {
void ReflectFrom(int s, float heading) {
  g_BulletParamD[s] = 0;
  g_BulletParamA[s] = g_BulletX[s];
  g_BulletParamB[s] = g_BulletY[s];
  g_BulletAge[s] = 0;
  g_BulletAngle[s] = heading;
}
} // namespace

int UpdateEnemyBulletType28() {
  const int s = g_CurrentSlot;
  const float a = g_BulletAngle[s];
  const int age = g_BulletAge[s];
  const int k = age < g_BulletParamC[s] ? age : g_BulletParamC[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  g_BulletX[s] = WrapAdd(AlongWhole<10>(u.cos, age, k), g_BulletParamA[s]);
  g_BulletY[s] = WrapAdd(AlongWhole<10>(u.sin, age, k), g_BulletParamB[s]);
  g_BulletAge[s] += 1;
  DrawEnemyBulletInPass();
  const int x = g_BulletX[s], y = g_BulletY[s];
  if (g_BulletParamD[s] == 1 && (x > FIELD_WIDTH || x < 0)) ReflectFrom(s, BATTLE_PI - a);
  if (g_BulletParamD[s] == 1 && (y < 0 || y > FIELD_HEIGHT)) ReflectFrom(s, FULL_TURN - a);
  RemoveBulletOutsideField(s);
  return 0;
}

// ---- Type 29: p1 pixels per frame, re-aimed within 60 degrees of the ship at ages 0, 30, 60,
// 90 and 120; the margin frees it only from age 120 on ----
int SpawnEnemyBulletType29() {
  if (!StartBulletFromSpawnArgs(29)) return 0;
  const int s = g_NewSlot;
  g_BulletAngle[s] = 0.0f;
  g_BulletParamC[s] = g_SpawnParam1;
  return 0;
}

int UpdateEnemyBulletType29() {
  const int s = g_CurrentSlot;
  const int age = g_BulletAge[s];
  if (age % kScatterAimInterval == 0 && age <= kScatterLastAim) {
    const float aim = AimFromBulletToShip(s);
    const int offset = RandomUpTo(kScatterSpread);
    g_BulletAngle[s] =
        float(double(aim) + offset * double(DEGREE_UNIT) - kScatterHalfSpread);
  }
  const float a = g_BulletAngle[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  g_BulletX[s] = WrapAdd(g_BulletX[s], Along(u.cos, g_BulletParamC[s]));
  g_BulletY[s] = WrapAdd(g_BulletY[s], Along(u.sin, g_BulletParamC[s]));
  g_BulletAge[s] += 1;
  if (BulletOutsideField(s) && g_BulletAge[s] >= kScatterLastAim) RemoveBullet(s);
  DrawEnemyBulletInPass();
  return 0;
}

// ---- Type 30: one segment of a beam, standing for one frame of collisions; red while the
// boss in slot 0 is in the last hundred frames of each thousand of its age ----
int SpawnEnemyBulletType30() {
  if (!StartBulletFromSpawnArgs(30)) return 0;
  const int s = g_NewSlot;
  g_BulletHitWidth[s] = kBeamSize;
  g_BulletHitHeight[s] = kBeamSize;
  g_BulletCode[s] = kBeamCode;
  g_BulletAngle[s] = 0.0f;
  g_BulletSprite[s] = BULLET_COMMON_CELL;
  g_BulletColor[s] = 0;
  return 0;
}

int UpdateEnemyBulletType30() {
  const int s = g_CurrentSlot;
  if (g_BulletAge[s] == 1) {
    RemoveBullet(s);
    return 0;
  }
  g_BulletAge[s] += 1;
  g_BulletColor[s] = g_EnemyAge[0] % 1000 >= 900 ? 1 : 0;
  DrawEnemyBulletInPass();
  return 0;
}
