// The update laws of the bullet types that fill the pool in the busiest stages, as inline
// routines over the bullet in slot s (g_CurrentSlot). The bullet pass with drawing skipped runs
// them in place with kDrawDeferred true, so the most common bullets cost no call, no register
// saves, no reload of the slot and no test of the deferral; each type's UpdateEnemyBulletTypeNN
// runs the same routine with kDrawDeferred false, which draws through DrawEnemyBulletInPass.
// The laws themselves are written once, here.
#pragma once

#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_pool.h"

#define BULLET_LAW_INLINE __attribute__((always_inline)) inline

// The drawing step of a law: inside the deferred pass only the trail test and the owed mark.
template <bool kDrawDeferred>
BULLET_LAW_INLINE void DrawBulletOfLaw(int s) {
  if constexpr (kDrawDeferred) DrawEnemyBulletDeferred(s);
  else DrawEnemyBulletInPass();
}

// ---- Type 2: moves p1 whole pixels per frame and turns toward the ship by p3 tenths of a
// degree unit per frame while younger than p4 frames ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType02(int s) {
  const float a = g_BulletAngle[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  g_BulletX[s] = WrapAdd(g_BulletX[s], Along(u.cos, g_BulletParamA[s]));
  g_BulletY[s] = WrapAdd(g_BulletY[s], Along(u.sin, g_BulletParamA[s]));
  g_BulletAge[s] += 1;
  if (g_BulletAge[s] < g_BulletParamD[s]) {
    const float heading = WrapHeadingOnce(a);
    const float aim = AimFromBulletToShip(s);
    const double step = double(g_BulletParamC[s]) * double(DEGREE_UNIT) / 10;
    g_BulletAngle[s] = TurnTowardHeading(heading, aim, step);
  }
  // It may leave the field and come back while it still homes.
  if (BulletOutsideField(s) && g_BulletAge[s] > g_BulletParamD[s]) RemoveBullet(s);
  DrawBulletOfLaw<kDrawDeferred>(s);
}

// ---- Type 3: straight from a fixed origin at p1 tenths of a pixel per frame ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType03(int s) {
  const float a = g_BulletAngle[s];
  const int age = g_BulletAge[s];
  // Recomputed from the origin every frame, so truncation never accumulates.
  PlaceFromOrigin<10>(s, a, age, g_BulletParamC[s]);
  g_BulletAge[s] += 1;
  DrawBulletOfLaw<kDrawDeferred>(s);
  RemoveBulletOutsideField(s);
}

// ---- Type 4: straight from an origin in tenths of a pixel that drifts p3, p4 tenths per
// frame ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType04(int s) {
  const float a = g_BulletAngle[s];
  const int age = g_BulletAge[s];
  const HeadingUnit u = BulletHeadingUnit(s, a);
  const int speed = g_BulletParamC[s];
  g_BulletX[s] = WrapAdd(g_BulletParamA[s] / 10, AlongWhole<10>(u.cos, age, speed));
  g_BulletY[s] = WrapAdd(g_BulletParamB[s] / 10, AlongWhole<10>(u.sin, age, speed));
  g_BulletAge[s] += 1;
  g_BulletParamA[s] = WrapAdd(g_BulletParamA[s], g_BulletParamD[s]);
  g_BulletParamB[s] = WrapAdd(g_BulletParamB[s], g_BulletParamE[s]);
  DrawBulletOfLaw<kDrawDeferred>(s);
  RemoveBulletOutsideField(s);
}

// ---- Type 5: accelerating from its origin; distance C and speed E in thousandths of a pixel,
// the speed changing by p2 per frame from p1 ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType05(int s) {
  const float a = g_BulletAngle[s];
  PlaceFromOrigin<1000>(s, a, g_BulletParamC[s]);
  g_BulletAge[s] += 1;
  // The speed grows before it is added.
  g_BulletParamE[s] = WrapAdd(g_BulletParamE[s], g_BulletParamD[s]);
  g_BulletParamC[s] = WrapAdd(g_BulletParamC[s], g_BulletParamE[s]);
  DrawBulletOfLaw<kDrawDeferred>(s);
  // A bullet launched backward stays while its distance is 0 or less.
  if (BulletOutsideField(s) && g_BulletParamC[s] > 0) RemoveBullet(s);
}

// ---- Type 6: stands still and shrinks from its size to nothing over p1 frames (the trail
// piece) ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType06(int s) {
  const int life = g_BulletParamE[s] < 1 ? 1 : g_BulletParamE[s];
  const int size = int((long long)g_BulletParamC[s] * g_BulletParamD[s] / life);
  g_BulletHitWidth[s] = size;
  g_BulletHitHeight[s] = size;
  g_BulletParamD[s] -= 1;
  if (g_BulletParamD[s] <= 0) RemoveBullet(s);
  g_BulletAge[s] += 1;
  DrawBulletOfLaw<kDrawDeferred>(s);
}

// ---- Type 10: its speed eases by one tenth per frame from p1 to p2 tenths of a pixel ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType10(int s) {
  const float a = g_BulletAngle[s];
  PlaceFromOrigin<10>(s, a, g_BulletParamC[s]);
  g_BulletAge[s] += 1;
  g_BulletParamC[s] = WrapAdd(g_BulletParamC[s], g_BulletParamE[s]);
  if (g_BulletParamE[s] < g_BulletParamD[s]) g_BulletParamE[s] += 1;
  else if (g_BulletParamE[s] > g_BulletParamD[s]) g_BulletParamE[s] -= 1;
  DrawBulletOfLaw<kDrawDeferred>(s);
  // Only once the target speed is reached.
  if (BulletOutsideField(s) && g_BulletParamE[s] == g_BulletParamD[s]) RemoveBullet(s);
}

// ---- The bullets that change course once (types 11 and 14) ----
// Position on the current course, then the distance grows by the current speed.
BULLET_LAW_INLINE void MoveOnCourse(int s) {
  const float a = g_BulletAngle[s];
  PlaceFromOrigin<10>(s, a, g_BulletParamC[s]);
  g_BulletParamC[s] = WrapAdd(g_BulletParamC[s], g_BulletParamD[s]);
}
// A new course from where the bullet stands, at the speed after the change.
void RestartCourse(int s, float heading);

// ---- Type 11: at age p4 it turns to the absolute heading p3 (tenths of a degree unit) ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType11(int s) {
  MoveOnCourse(s);
  g_BulletAge[s] += 1;
  if (g_BulletAge[s] == g_BulletParamE[s])
    RestartCourse(s, float(double(g_BulletNextHeading[s]) * double(DEGREE_UNIT) / 10));
  DrawBulletOfLaw<kDrawDeferred>(s);
  RemoveBulletOutsideField(s);
}

// ---- Type 12: velocity (p1, p2) whole pixels per frame, (p3, p4) after age p5 ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType12(int s) {
  g_BulletX[s] = WrapAdd(g_BulletX[s], g_BulletParamA[s]);
  g_BulletY[s] = WrapAdd(g_BulletY[s], g_BulletParamB[s]);
  if (g_BulletAge[s] == g_BulletParamE[s]) {
    g_BulletParamA[s] = g_BulletParamC[s];
    g_BulletParamB[s] = g_BulletParamD[s];
  }
  g_BulletAge[s] += 1;
  DrawBulletOfLaw<kDrawDeferred>(s);
  RemoveBulletOutsideField(s);
}

// ---- Type 14: at age p3 it turns toward the ship and restarts from there at p2 ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType14(int s) {
  MoveOnCourse(s);
  g_BulletAge[s] += 1;
  if (g_BulletAge[s] == g_BulletParamE[s]) RestartCourse(s, AimFromBulletToShip(s));
  RemoveBulletOutsideField(s);
  DrawBulletOfLaw<kDrawDeferred>(s);
}

// ---- Type 15: straight at p1 tenths of a pixel per frame, gone at age p3 ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType15(int s) {
  const float a = g_BulletAngle[s];
  const int age = g_BulletAge[s];
  PlaceFromOrigin<10>(s, a, age, g_BulletParamC[s]);
  g_BulletAge[s] += 1;
  if (g_BulletAge[s] == g_BulletParamD[s]) RemoveBullet(s);
  DrawBulletOfLaw<kDrawDeferred>(s);
  RemoveBulletOutsideField(s);
}

// ---- Type 16: a ray whose direction sweeps by p3 degree units over p4 frames while its
// distance grows by p1 tenths of a pixel per frame, then flies straight ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType16(int s) {
  const float a = g_BulletAngle[s];
  const int age = g_BulletAge[s];
  const int sweepTime = g_BulletParamE[s];
  const double sweep = double(g_BulletParamD[s]) * double(DEGREE_UNIT);
  // age < sweepTime implies sweepTime > 0, so the division is safe.
  const float theta = age < sweepTime ? float(double(a) + sweep * age / sweepTime)
                                      : float(double(a) + sweep);
  PlaceFromOrigin<10>(s, theta, age, g_BulletParamC[s]);
  g_BulletAge[s] += 1;
  DrawBulletOfLaw<kDrawDeferred>(s);
  if (BulletOutsideField(s) && g_BulletAge[s] >= sweepTime) RemoveBullet(s);
}

// ---- Type 19: stands turning toward the ship for p3 frames, then flies along the last aim at
// p1 tenths of a pixel per frame ----
template <bool kDrawDeferred>
BULLET_LAW_INLINE void MoveBulletType19(int s) {
  if (g_BulletAge[s] < g_BulletParamE[s]) {
    g_BulletAngle[s] = AimFromBulletToShip(s);
  } else {
    g_BulletParamD[s] += 1;
    const float a = g_BulletAngle[s];
    PlaceFromOrigin<10>(s, a, g_BulletParamD[s], g_BulletParamC[s]);
  }
  g_BulletAge[s] += 1;
  DrawBulletOfLaw<kDrawDeferred>(s);
  if (BulletOutsideField(s) && (long long)g_BulletAge[s] > (long long)g_BulletParamE[s] + 50)
    RemoveBullet(s);
}

#undef BULLET_LAW_INLINE
