// The movement rules the shot routines share: the angles every element uses, offsets along a
// heading (single-precision cosine and sine, the products in double, one truncation toward zero
// at the end), heading steps, and the fold of a path back into the field at its right edge.
#pragma once

#include <cmath>

#include "common/heading_trig_memo.h"
#include "common/screen_utils.h"
#include "common/turn_steps.h"
#include "state/battle_state.h"

// Angles as the exact single-precision values the routines add or draw at.
constexpr float SHOT_QUARTER_TURN = 1.5707964f;       // pi / 2
constexpr float SHOT_EIGHTH_TURN = 0.7853982f;        // pi / 4
constexpr float SHOT_THREE_EIGHTHS_TURN = 2.3561945f; // 3 pi / 4
constexpr float SHOT_TWELFTH_TURN = 0.5235988f;       // pi / 6
constexpr float SHOT_THREE_QUARTER_TURN = 4.712389f;  // 3 pi / 2, straight up
constexpr float SHOT_FULL_TURN = 6.2831855f;          // 2 pi

// n degree units in radians, as the single-precision angle a shot stores.
constexpr float ShotDegreeUnits(double n) { return float(n * double(DEGREE_UNIT)); }

// A single-precision cosine or sine x f1 x f2 / div, evaluated in double in that order and
// truncated toward zero.
inline int ShotOffsetAlong(float cosOrSin, double f1, double f2 = 1.0, double div = 1.0) {
  return TruncateToInt(double(cosOrSin) * f1 * f2 / div);
}
// cos(heading) x f1 x f2 / div, as ShotOffsetAlong.
inline int ShotOffsetX(float heading, double f1, double f2 = 1.0, double div = 1.0) {
  return ShotOffsetAlong(std::cos(heading), f1, f2, div);
}
// sin(heading) x f1 x f2 / div, as ShotOffsetAlong.
inline int ShotOffsetY(float heading, double f1, double f2 = 1.0, double div = 1.0) {
  return ShotOffsetAlong(std::sin(heading), f1, f2, div);
}

// A heading turned by step radians: the sum in double, stored back in single precision.
inline float TurnShotAngle(float heading, double step) { return float(double(heading) + step); }

// The heading mirrored at a side edge (pi - heading) and at the top or bottom (2 pi - heading).
inline float MirrorShotAngleX(float heading) { return float(double(BATTLE_PI) - double(heading)); }
inline float MirrorShotAngleY(float heading) {
  return float(double(SHOT_FULL_TURN) - double(heading));
}

// Folds a point that passed the right edge back into the field (x > 640 becomes 1280 - x).
inline int FoldAtRightEdge(int x) { return x > FIELD_WIDTH ? 2 * FIELD_WIDTH - x : x; }
