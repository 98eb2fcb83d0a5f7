// The movement rules the shot routines share: offsets along a heading (single-precision cosine
// and sine, the products in double, one truncation toward zero at the end), heading steps, and
// the fold of a path back into the field at its right edge.
#pragma once

#include <cmath>

#include "common/screen_utils.h"
#include "state/battle_state.h"

// cos(heading) x f1 x f2 / div, evaluated in double in that order and truncated toward zero.
inline int ShotOffsetX(float heading, double f1, double f2 = 1.0, double div = 1.0) {
  return TruncateToInt(double(std::cos(heading)) * f1 * f2 / div);
}
// sin(heading) x f1 x f2 / div, as ShotOffsetX.
inline int ShotOffsetY(float heading, double f1, double f2 = 1.0, double div = 1.0) {
  return TruncateToInt(double(std::sin(heading)) * f1 * f2 / div);
}

// A heading turned by step radians: the sum in double, stored back in single precision.
inline float TurnShotAngle(float heading, double step) { return float(double(heading) + step); }

// Folds a point that passed the right edge back into the field (x > 640 becomes 1280 - x).
inline int FoldAtRightEdge(int x) { return x > FIELD_WIDTH ? 2 * FIELD_WIDTH - x : x; }
