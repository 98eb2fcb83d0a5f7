// The movement rules the enemy-bullet laws share: offsets along a heading, the heading turn of
// the homing bullets, the wrapping sums of the accumulating laws, the drawing of the bullets
// that show an effect image of their own, and the second values of the bullets that change
// course once (kept beside the pool so that no two of them share one field).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/screen_utils.h"
#include "common/wrap32.h"
#include "enemies/bullets/bullet_pool.h"
#include "state/battle_state.h"

constexpr float FULL_TURN = 6.2831855f;   // 2 pi in single precision

// Speed and heading a bullet takes when it changes course: the speed after the turn of the
// course-changing bullets and the absolute heading (tenths of a degree unit) of the one that
// turns to a fixed heading. Set by their spawns, read only by their own updates.
extern int g_BulletNextSpeed[BULLET_SLOT_COUNT];
extern int g_BulletNextHeading[BULLET_SLOT_COUNT];

// A cosine or sine of a heading times whole factors, evaluated in double in the order
// unit x f1 x f2 / div and truncated toward zero: the pixel offset of every law.
inline int Along(float unit, double f1, double f2 = 1.0, double div = 1.0) {
  return TruncateToInt(double(unit) * f1 * f2 / div);
}

// True when 1.0 / d in double is at least the exact 1/d (1.0 / d = m x 2^(e - 1075) with m the
// 53-bit significand and e the biased exponent, so the test is m x d >= 2^(1075 - e)).
constexpr bool ReciprocalRoundsUp(int d) {
  const uint64_t bits = __builtin_bit_cast(uint64_t, 1.0 / d);
  const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
  const int shift = 1075 - int(bits >> 52);
  return (unsigned __int128)m * unsigned(d) >= (unsigned __int128)1 << shift;
}

// Along with whole factors and a whole divisor D fixed at compile time, to the same result
// without a division wherever |f1 x f2| < 2^28 (every law's distances and speeds).
// Why it is the same: unit = m x 2^e with |m| < 2^24 and e <= -23, so p = unit x f1 x f2 is
// exact, below 2^52 x 2^e, and a multiple of 2^e. Where q = |p| / D is not a whole number, its
// distance to the whole numbers either side is at least 2^e / D, which is more than
//  - the half step of the doubles next to the whole number k above q (2^(log2 k - 53), as
//    k <= 2q < 2^(53 + e) / D; a q below 1/2 cannot reach k = 1 at all), so the division's
//    rounded quotient truncates as q does, and more than
//  - the error of p x (1.0 / D) (below q x 2^-52 < 2^e / D), so that product truncates as q
//    does.
// A whole q stays whole in p x (1.0 / D) where 1.0 / D rounds up (10, 50, 1000); elsewhere it
// may come out a hair below itself, and the exact comparison of (t + 1) x D with |p| sets it
// right.
constexpr int64_t ALONG_EXACT_FACTOR_LIMIT = int64_t(1) << 28;
// The conditions under which AlongWhole<D> needs no division: D above 1, |unit| <= 1 (false
// for NaN) and |f1 x f2| below the limit.
template <int D>
inline bool AlongWholeExactFactors(int f1, int f2) {
  const int64_t f = int64_t(f1) * f2;
  return D != 1 && f > -ALONG_EXACT_FACTOR_LIMIT && f < ALONG_EXACT_FACTOR_LIMIT;
}
inline bool AlongWholeExactUnit(float unit) { return std::fabs(unit) <= 1.0f; }
// AlongWhole<D> where those conditions hold.
template <int D>
inline int AlongWholeExact(float unit, int f1, int f2) {
  const double p = double(unit) * f1 * f2;
  if constexpr (ReciprocalRoundsUp(D)) return int(p * (1.0 / D));
  const double a = std::fabs(p);
  int t = int(a * (1.0 / D));
  if (double(t + 1) * D <= a) ++t;
  return p < 0 ? -t : t;
}
template <int D>
inline int AlongWhole(float unit, int f1, int f2 = 1) {
  static_assert(D >= 1 && D <= (1 << 20), "a small whole divisor");
  const double p = double(unit) * f1 * f2;
  if (D == 1) return TruncateToInt(p); // p / 1.0 is p
  if (!AlongWholeExactUnit(unit) || !AlongWholeExactFactors<D>(f1, f2))
    return TruncateToInt(p / D);
  return AlongWholeExact<D>(unit, f1, f2);
}

inline int AlongX(float heading, double f1, double f2 = 1.0, double div = 1.0) {
  return Along(std::cos(heading), f1, f2, div);
}
inline int AlongY(float heading, double f1, double f2 = 1.0, double div = 1.0) {
  return Along(std::sin(heading), f1, f2, div);
}

// The cosine and sine of a bullet's heading, as std::cos and std::sin give them. A bullet mostly
// keeps its heading from frame to frame, so the last pair is kept per slot (in the slot record)
// and given again while the heading is the same bit for bit: the values never differ from a
// fresh evaluation, and what a slot keeps from an earlier battle changes nothing. A slot starts
// with the pair of heading +0, which is exactly (1, +0). The memo also keeps whether both values
// pass AlongWholeExactUnit (false only where the heading is infinite or NaN), so the laws that
// place a bullet from its origin test that once per new heading instead of twice every frame.
struct HeadingUnit {
  float cos, sin;
};
// Evaluates the pair of a new heading into the slot's memo; out of line, as it runs only when
// the heading changes.
void RefreshHeadingUnitMemo(int slot, uint32_t bits, float heading);
inline HeadingUnit BulletHeadingUnit(int slot, float heading) {
  uint32_t bits;
  std::memcpy(&bits, &heading, sizeof bits);
  if (g_BulletSlotArrays.headingBits[slot] != bits) RefreshHeadingUnitMemo(slot, bits, heading);
  return {g_BulletSlotArrays.headingCos[slot], g_BulletSlotArrays.headingSin[slot]};
}
// AlongWholeExactUnit of both values BulletHeadingUnit gave last for the slot.
inline bool BulletHeadingUnitExact(int slot) { return g_BulletSlotArrays.headingUnitExact[slot]; }

// Places bullet s at its origin (A, B) plus the offset along `heading` of f1 x f2 / D pixels:
// the laws that recompute their position from the origin every frame, so that truncation never
// accumulates. Each coordinate wraps as 32 bits. Inline in every law: it runs for most
// bullets every frame.
template <int D>
__attribute__((always_inline)) inline void PlaceFromOrigin(int s, float heading, int f1,
                                                           int f2 = 1) {
  const HeadingUnit u = BulletHeadingUnit(s, heading);
  int dx, dy;
  // Both offsets share the factors, so the common case is tested once for the pair.
  if (AlongWholeExactFactors<D>(f1, f2) && BulletHeadingUnitExact(s)) {
    dx = AlongWholeExact<D>(u.cos, f1, f2);
    dy = AlongWholeExact<D>(u.sin, f1, f2);
  } else {
    dx = AlongWhole<D>(u.cos, f1, f2);
    dy = AlongWhole<D>(u.sin, f1, f2);
  }
  g_BulletX[s] = WrapAdd(g_BulletParamA[s], dx);
  g_BulletY[s] = WrapAdd(g_BulletParamB[s], dy);
}

// Starts a bullet of `type` from SpawnArgs that flies from a fixed origin, the spawn point, kept
// in A and B; its own position starts at (0, 0) until its first move. False when the pool is full.
bool StartFromOrigin(int type);

// The thrown bullets (types 7, 8, 17, 18): velocity (p1, p2) kept in A and B, pulled by
// (pullX, pullY) every second frame while C is 0; on crossing the field edge the pull points
// to, C becomes 1 and the bullet goes straight back along that axis at p3 (kept in D) until it
// leaves at the margin. One of pullX and pullY is 0.
void SpawnThrownBullet(int type);
void UpdateThrownBullet(int pullX, int pullY);

// A heading brought into [0, 2 pi) by one correction either way.
inline float WrapHeadingOnce(float a) {
  if (a >= FULL_TURN) a -= FULL_TURN;
  if (a < 0.0f) a += FULL_TURN;
  return a;
}

// One fixed step of the homing turn toward a target heading by the shorter side. The bullet
// never snaps onto the target, so it weaves about it; a target equal to the heading turns it
// by -step below pi and by +step from pi on.
inline float TurnTowardHeading(float a, float target, double step) {
  bool add;
  if (a < BATTLE_PI) add = a < target && target < a + BATTLE_PI;
  else add = !(a - BATTLE_PI < target && target < a);
  return float(double(a) + (add ? step : -step));
}

// The heading from the bullet in a slot toward the ship's aim point (the decoy's while it runs).
float AimFromBulletToShip(int slot);

// The common exit: frees the bullet when it is outside the field and its margin.
inline void RemoveBulletOutsideField(int slot) {
  if (BulletOutsideField(slot)) RemoveBullet(slot);
}

// Draws the bullet in g_CurrentSlot as its own effect image (kan number 2..9) at angle 0,
// opaque or additive, then sets the blend back to opaque.
void DrawEffectBullet(int kanNumber, bool additive, double scale);
