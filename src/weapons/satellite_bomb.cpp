// Type 56, the star element's second bomb: seven satellites, one per element, spiral out from
// the ship, then each flies a set path of its element and fires that element's main weapon
// (types 1, 9, 17, 25, 33, 42 and 49) from its own position, as if the ship stood there and
// the weapon slot that fired the bomb held that weapon.
// C: the satellite's element (0 fire .. 6 star); D: the weapon slot that fired the bomb;
// A, B: a path's anchor or centre; E: a path's radius or distance.
#include "common/screen_utils.h"
#include "common/turn_steps.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"
#include "weapons/weapon_routines.h"

namespace {

constexpr float kStep6 = 0.10471642f;  // 6 degree units

constexpr int kStarElement = 6;
constexpr int kSoundSatellites = 85;

constexpr int kSatellites = 7;
constexpr int kSpiralEnd = 50; // the age from which each satellite follows its element's path
constexpr int kSatelliteSide = 30;

enum Element { kFire, kIce, kWind, kEarth, kLight, kDark, kStar };

using FireRoutine = int (*)();

// Fires a weapon from the satellite: the ship's position is kept in g_SpawnX, g_SpawnY while
// the satellite's stands in for it, and g_WorkIndex names the weapon slot that fired the bomb
// (and keeps naming it afterwards). Only the whole-pixel position moves.
void FireFromSatellite(int slot, FireRoutine fire) {
  g_SpawnX = g_PlayerX;
  g_SpawnY = g_PlayerY;
  g_PlayerX = g_ShotX[slot];
  g_PlayerY = g_ShotY[slot];
  g_WorkIndex = g_ShotParamD[slot];
  fire();
  g_PlayerX = g_SpawnX;
  g_PlayerY = g_SpawnY;
}

// Fires every `period` frames of age t.
void FireEvery(int slot, int t, int period, FireRoutine fire) {
  if (t % period == 0) FireFromSatellite(slot, fire);
}

// A circle of radius A about a centre that descends (fire) or rises (ice) by 1 px per frame
// until age 450; then the circle shrinks to nothing and the centre eases on, stands and leaves.
// `sign` is +1 for the fire satellite (down, then off the top) and -1 for the ice one.
void CircleAndLeave(int slot, int t, int sign) {
  int& radius = g_ShotParamA[slot];
  int& centreY = g_ShotParamB[slot];
  if (t < 451) {
    centreY += sign;
  } else {
    if (radius > 0) radius -= 4;
    centreY -= sign * ((t - 500) / 10);
    const bool gone =
        sign > 0 ? g_ShotY[slot] < -FIELD_MARGIN : g_ShotY[slot] > FIELD_HEIGHT + FIELD_MARGIN;
    if (gone) RemoveShot(slot);
  }
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], TURN_STEP_10);
}

void FlyFire(int slot, int t) {
  if (t == kSpiralEnd) {
    g_ShotParamA[slot] = 100;
    g_ShotParamB[slot] = 0;
    g_ShotAngle[slot] = SHOT_THREE_QUARTER_TURN;
  }
  CircleAndLeave(slot, t, 1);
  const int radius = g_ShotParamA[slot];
  g_ShotX[slot] = radius + ShotOffsetX(g_ShotAngle[slot], radius) + 20;
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], radius);
  FireEvery(slot, t, 4, FireWeapon01);
}

void FlyIce(int slot, int t) {
  if (t == kSpiralEnd) {
    g_ShotParamA[slot] = 100;
    g_ShotParamB[slot] = FIELD_HEIGHT;
    g_ShotAngle[slot] = SHOT_THREE_QUARTER_TURN;
  }
  CircleAndLeave(slot, t, -1);
  const int radius = g_ShotParamA[slot];
  g_ShotX[slot] = 620 - radius + ShotOffsetX(g_ShotAngle[slot], radius);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], radius);
  FireEvery(slot, t, 15, FireWeapon09);
}

// The wind satellite's four crossings: from each corner to the opposite one, in turn.
struct Crossing {
  int age, fromX, fromY, toX, toY;
};
constexpr Crossing kCrossings[4] = {
    {50, 0, 0, 640, 480}, {130, 0, 480, 640, 0}, {210, 640, 480, 0, 0}, {290, 640, 0, 0, 480}};
constexpr int kCrossingsEnd = 369;

void FlyWind(int slot, int t) {
  for (const Crossing& c : kCrossings) {
    if (t != c.age) continue;
    g_ShotParamA[slot] = c.fromX;
    g_ShotParamB[slot] = c.fromY;
    g_ShotParamE[slot] = 0;
    g_ShotAngle[slot] = AimAt(c.fromX, c.fromY, c.toX, c.toY);
  }
  if (t <= kCrossingsEnd) {
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], g_ShotParamE[slot]);
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], g_ShotParamE[slot]);
    g_ShotParamE[slot] += 12;
  } else {
    if (t == kCrossingsEnd + 1) {
      g_ShotX[slot] = FIELD_WIDTH;
      g_ShotY[slot] = FIELD_HEIGHT / 2;
    }
    g_ShotX[slot] += (t - 500) / 10;
    if (g_ShotX[slot] > FIELD_WIDTH + FIELD_MARGIN) RemoveShot(slot);
  }
  FireEvery(slot, t, 4, FireWeapon17);
}

void FlyEarth(int slot, int t) {
  if (t == kSpiralEnd) {
    g_ShotAngle[slot] = 0.0f;
    g_ShotParamE[slot] = 160;
  }
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], TURN_STEP_5);
  if (t > kCrossingsEnd) g_ShotParamE[slot] += 2;
  else g_ShotParamE[slot] -= 1;
  const int radius = g_ShotParamE[slot];
  g_ShotX[slot] = FIELD_WIDTH / 2 + ShotOffsetX(g_ShotAngle[slot], radius, 2.0);
  g_ShotY[slot] = FIELD_HEIGHT / 2 + ShotOffsetY(g_ShotAngle[slot], radius, 1.5);
  if (radius > 200) RemoveShot(slot);
  FireEvery(slot, t, 4, FireWeapon25);
}

constexpr int kLightEnd = 500;

void FlyLight(int slot, int t) {
  if (t % 2 == 0) {
    const int x = RandomUpTo(320);
    g_ShotX[slot] = x;
    const int y = RandomUpTo(480);
    g_ShotY[slot] = y;
  }
  if (t == kLightEnd) RemoveShot(slot);
  FireEvery(slot, t, 2, FireWeapon33);
}

// The dark satellite's lap: p = (age - 50) % 184 runs right, down, left and up.
constexpr int kLapLength = 184;
constexpr int kLapsEnd = 398;
constexpr int kToCentreEnd = 425;
constexpr int kDarkSpiralEnd = 499;

void FlyDark(int slot, int t) {
  if (t == kSpiralEnd) {
    g_ShotX[slot] = 0;
    g_ShotY[slot] = 50;
    g_ShotParamE[slot] = 0;
  }
  if (t < kSpiralEnd + 5) g_ShotX[slot] += 10;
  if (t <= kLapsEnd) {
    const int p = (t - kSpiralEnd) % kLapLength;
    if (p < 54) g_ShotX[slot] += 10;
    else if (p < 92) g_ShotY[slot] += 10;
    else if (p < 146) g_ShotX[slot] -= 10;
    else g_ShotY[slot] -= 10;
  } else if (t <= kToCentreEnd) {
    g_ShotX[slot] += 10;
  } else {
    const int radius = g_ShotParamE[slot];
    g_ShotX[slot] = FIELD_WIDTH / 2 + ShotOffsetX(g_ShotAngle[slot], radius, 2.0);
    g_ShotY[slot] = FIELD_HEIGHT / 2 + ShotOffsetY(g_ShotAngle[slot], radius, 1.5);
    g_ShotParamE[slot] += 5;
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], TURN_STEP_5);
    if (g_ShotParamE[slot] > kDarkSpiralEnd) RemoveShot(slot);
  }
  FireEvery(slot, t, 4, FireWeapon42);
}

constexpr float kStarFirstTurn = 2.8273435f; // 162 degree units
constexpr float kStarPointTurn = 2.513194f;  // 144 degree units
constexpr int kStarStroke = 25;
constexpr int kStarStrokesEnd = 500;

void FlyStar(int slot, int t) {
  if (t == kSpiralEnd) {
    const int start = RandomUpTo(360);
    const float toStart = ShotDegreeUnits(start);
    g_ShotParamA[slot] = FIELD_WIDTH / 2 + ShotOffsetX(toStart, 230.0);
    g_ShotParamB[slot] = FIELD_HEIGHT / 2 + ShotOffsetY(toStart, 230.0);
    g_ShotParamE[slot] = 0;
    g_ShotAngle[slot] = TurnShotAngle(toStart, kStarFirstTurn);
  }
  if ((t - kSpiralEnd) % kStarStroke == kStarStroke - 1 && t < kStarStrokesEnd) {
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStarPointTurn);
    g_ShotParamE[slot] = 0;
    g_ShotParamA[slot] = g_ShotX[slot];
    g_ShotParamB[slot] = g_ShotY[slot];
  }
  g_ShotParamE[slot] += 20;
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], g_ShotParamE[slot]);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], g_ShotParamE[slot]);
  if (ShotOutsideMargin(slot, SHOT_WIDE_MARGIN)) RemoveShot(slot);
  FireEvery(slot, t, 4, FireWeapon49);
}

// The first 50 frames: every satellite spirals out from the ship, 10 px a frame, 6 units a
// frame round, without firing.
void SpiralOut(int slot) {
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], g_ShotParamE[slot]);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], g_ShotParamE[slot]);
  g_ShotParamE[slot] += 10;
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStep6);
}

} // namespace

int FireWeapon56() {
  for (g_NewSlot = 0; NextVolleySlot(kSatellites); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 56, 30, g_PlayerX, g_PlayerY, SHOT_ATTR_PIERCE, kSatelliteSide,
                  kSatelliteSide, float(double(k) * 2.0 * double(BATTLE_PI) / kSatellites), 0, 0);
    g_ShotParamC[slot] = k;
    g_ShotParamD[slot] = g_WorkIndex;
    ++g_BurstCount;
  }
  FinishFire(kSoundSatellites);
  return 0;
}

int UpdateShot56() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  if (t < kSpiralEnd) {
    SpiralOut(slot);
  } else {
    switch (g_ShotParamC[slot]) {
      case kFire: FlyFire(slot, t); break;
      case kIce: FlyIce(slot, t); break;
      case kWind: FlyWind(slot, t); break;
      case kEarth: FlyEarth(slot, t); break;
      case kLight: FlyLight(slot, t); break;
      case kDark: FlyDark(slot, t); break;
      case kStar: FlyStar(slot, t); break;
      default: break;
    }
  }
  g_ShotTimer[slot] += 1;
  DrawShotImage(g_ShotX[slot], g_ShotY[slot], 1.0, 0.0f, CarrierImage(kStarElement, 0));
  return 0;
}
