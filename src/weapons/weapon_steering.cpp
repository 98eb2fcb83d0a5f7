/*
 * Keeps shot headings in [0, 2 pi) and steps them toward an aim; SnapOrTurnToward tests the window
 * before turning, so a near aim lands exactly.
 */
#include "weapons/weapon_steering.h"

#include "state/battle_state.h"
#include "weapons/weapon_motion.h"

float WrapShotAngle(float heading) {
  if (heading >= SHOT_FULL_TURN) return float(double(heading) - double(SHOT_FULL_TURN));
  if (heading < 0.0f) return float(double(heading) + double(SHOT_FULL_TURN));
  return heading;
}

float TurnTowardAngle(float heading, float aim, double step) {
  const double h = heading, a = aim, pi = BATTLE_PI;
  bool grow;
  // For example, heading 4.0 and aim 1.0 take the second branch: 0.858 < 1.0 < 4.0, so the heading
  // shrinks.
  if (h < pi) grow = h < a && a < h + pi;
  else grow = !(h - pi < a && a < h);
  return TurnShotAngle(heading, grow ? step : -step);
}

bool HeadingWithin(float heading, float aim, double window) {
  return double(aim) - window < double(heading) && double(heading) < double(aim) + window;
}

float SnapOrTurnToward(float heading, float aim, double step) {
  if (HeadingWithin(heading, aim, step)) return aim;
  return TurnTowardAngle(heading, aim, step);
}
