// The ice element: two main weapons (9, 10), two sub weapons (11, 12), two slash weapons
// (13, 14) and two bombs (15, 16). Each fire routine fills its volley from the ship's position in
// g_PlayerX, g_PlayerY; each shot routine moves, draws and removes the shot in g_CurrentSlot.
#include "common/turn_steps.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"
#include "weapons/weapon_routines.h"

namespace {

constexpr float kFiveEighthsTurn = 3.926991f;  // 5 pi / 4
constexpr float kTenthTurn = 0.62831855f;      // pi / 5
constexpr float kSixteenthTurn = 0.3926991f;   // pi / 8
constexpr float kTurn24th = 0.2617994f;        // pi / 12

constexpr int kIceElement = 1;

// Sounds (entries of g_SoundHandles).
constexpr int kSoundTundra = 12, kSoundAvalanche = 13, kSoundBubbles = 14, kSoundBomber = 15;
constexpr int kSoundBomberBurst = 16, kSoundGlacier = 17, kSoundSpear = 18;
constexpr int kSoundTunaOut = 20, kSoundTunaBack = 21, kSoundDragon = 22, kSoundDragonBreath = 23;

} // namespace

// ---- Type 9: four shots, a pair forward and a pair backward, drifting up and down; each turns
// back once at a side edge. A: x speed; B: drift direction; C: drift in 1/150 px; D: base line;
// E: turned flag. The heading field holds the draw scale ----

int FireWeapon09() {
  for (g_NewSlot = 0; NextVolleySlot(4); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 9, 18, g_PlayerX, g_PlayerY, 0, 60, 20, 2.0f, 0, 25);
    g_ShotParamA[slot] = 20 - (k / 2) * 40;
    g_ShotParamB[slot] = (k % 2) * 2 - 1;
    g_ShotParamD[slot] = g_PlayerY;
    ++g_BurstCount;
  }
  FinishFire(kSoundTundra);
  return 0;
}

int UpdateShot09() {
  const int slot = g_CurrentSlot;
  g_ShotParamC[slot] += (g_ShotSpeedStat[slot] + 50) * g_ShotParamB[slot] * 2;
  g_ShotX[slot] += g_ShotParamA[slot];
  g_ShotY[slot] = g_ShotParamC[slot] / 150 + g_ShotParamD[slot];
  if (g_ShotX[slot] < 0 || g_ShotX[slot] > FIELD_WIDTH) {
    if (g_ShotParamE[slot] == 1) RemoveShot(slot);
    g_ShotParamE[slot] = 1;
    g_ShotAngle[slot] = 1.0f;
    g_ShotParamB[slot] = 0;
    g_ShotParamA[slot] = -g_ShotParamA[slot];
    g_ShotHitWidth[slot] = 30;
    g_ShotHitHeight[slot] = 10;
    g_ShotPower[slot] /= 2;
  }
  DrawShotCell(9, g_ShotAngle[slot],
               g_ShotParamA[slot] > 0 ? SHOT_THREE_EIGHTHS_TURN : -SHOT_EIGHTH_TURN);
  return 0;
}

// ---- Type 10: five lumps thrown forward that slow, come back, are thrown once more from the
// left edge and come back again. A: x speed; B: base line; C: vertical slope; D: throws left ----

int FireWeapon10() {
  for (g_NewSlot = 0; NextVolleySlot(5); ++g_NewSlot) {
    const int slot = g_NewSlot;
    FillFiredShot(slot, 10, 48, g_PlayerX, 0, 0, 26, 20, 0.0f, 0, 0);
    const int speed = RandomUpTo(5);
    g_ShotParamA[slot] = speed + 8;
    g_ShotParamB[slot] = g_PlayerY;
    const int slope = RandomUpTo(201);
    g_ShotParamC[slot] = slope - 100;
    g_ShotParamD[slot] = 1;
    ++g_BurstCount;
  }
  FinishFire(kSoundAvalanche);
  return 0;
}

int UpdateShot10() {
  const int slot = g_CurrentSlot;
  const int s = g_ShotSpeedStat[slot];
  g_ShotX[slot] += g_ShotParamA[slot];
  g_ShotY[slot] = g_ShotParamC[slot] * g_ShotTimer[slot] * (s + 50) / 10000 + g_ShotParamB[slot];
  g_ShotTimer[slot] += 1;
  if (g_ShotTimer[slot] % 2 == 0) g_ShotParamA[slot] -= 1;
  if (g_ShotX[slot] < 1) {
    if (g_ShotParamD[slot] < 1) {
      RemoveShot(slot);
    } else {
      const int drawn = WeaponRandomUpTo(s);
      g_ShotParamA[slot] = (drawn + 2 * s + 220) / 20;
      g_ShotParamD[slot] -= 1;
      g_ShotX[slot] = 0;
    }
  }
  // The drift restarts, mirrored, from the edge it crossed.
  if (g_ShotY[slot] < 0) {
    g_ShotParamB[slot] = 0;
    g_ShotParamC[slot] = -g_ShotParamC[slot];
    g_ShotTimer[slot] = 0;
  }
  if (g_ShotY[slot] > FIELD_HEIGHT) {
    g_ShotParamB[slot] = FIELD_HEIGHT;
    g_ShotParamC[slot] = -g_ShotParamC[slot];
    g_ShotTimer[slot] = 0;
  }
  DrawShotCell(10, 1.0, g_ShotParamA[slot] < 0 ? 0.0f : BATTLE_PI);
  return 0;
}

// ---- Type 11: a ring of 32 bubbles that grows round the firing point for 20 frames, then its
// left half flies left and its right half right. A, B: centre; C: flight direction ----

namespace {
constexpr int kRingFrames = 20;
} // namespace

int FireWeapon11() {
  for (g_NewSlot = 0; NextVolleySlot(32); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const float heading =
        float(double(k) * double(BATTLE_PI) / 16.0 + double(SHOT_QUARTER_TURN));
    FillFiredShot(slot, 11, 20, g_PlayerX, g_PlayerY, 0, 30, 30, heading, 0, 50);
    SetShotOriginAtShip(slot);
    g_ShotParamC[slot] = (k / 16) * 2 - 1;
    ++g_BurstCount;
  }
  FinishFire(kSoundBubbles);
  return 0;
}

int UpdateShot11() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  if (t > kRingFrames - 1) {
    g_ShotX[slot] += 20 * g_ShotParamC[slot];
    if (g_ShotX[slot] < -FIELD_MARGIN || g_ShotX[slot] > FIELD_WIDTH + FIELD_MARGIN)
      RemoveShot(slot);
  } else {
    const double s = double(g_ShotSpeedStat[slot]);
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], t * 5.0, s, 50.0);
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], t * 5.0, s, 50.0);
  }
  g_ShotTimer[slot] += 1;
  DrawShotCell(11, 1.5, 0.0f);
  return 0;
}

// ---- Type 12: thirty-two pieces drift backward together, then burst into a spinning star.
// A, B: drift speed, then the burst centre; E: index in the volley, whose parity mirrors the
// star ----

namespace {
constexpr int kDriftEnd = 39;
constexpr int kStarEnd = 70;

// One burst piece: along cos(heading) across and cos(heading + pi/5) up or down (mirrored for
// odd pieces); past the left edge with the centre also left of it, set on the other side with a
// shallower spread (one axis over 150 instead of 50).
void PlaceStarPiece(int slot) {
  const float a = g_ShotAngle[slot];
  const double n = double(g_ShotTimer[slot] - (kDriftEnd + 1));
  const double S = double(g_ShotSpeedStat[slot] + 150);
  const int cx = g_ShotParamA[slot], cy = g_ShotParamB[slot];
  const bool even = g_ShotParamE[slot] % 2 == 0;
  const int spread = ShotOffsetX(TurnShotAngle(a, double(kTenthTurn)), n, S, 50.0);
  g_ShotX[slot] = cx + ShotOffsetX(a, n, S, 50.0);
  g_ShotY[slot] = even ? cy + spread : cy - spread;
  if (g_ShotX[slot] < 0 && cx < 0) {
    const float back = TurnShotAngle(a, double(BATTLE_PI));
    g_ShotX[slot] = cx + ShotOffsetX(back, n, S, even ? 150.0 : 50.0);
    g_ShotY[slot] = cy + ShotOffsetY(back, n, S, even ? 50.0 : 150.0);
  }
  const float facing = even ? float(double(SHOT_QUARTER_TURN) - double(a)) : a;
  DrawShotCell(13, 1.5, facing);
}
} // namespace

int FireWeapon12() {
  for (g_NewSlot = 0; NextVolleySlot(32); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 12, 45, g_PlayerX, g_PlayerY, SHOT_ATTR_PIERCE, 32, 32,
                  float(double(k) * double(BATTLE_PI) / 16.0), 0, 0);
    g_ShotParamE[slot] = k;
    ++g_BurstCount;
  }
  FinishFire(kSoundBomber);
  return 0;
}

int UpdateShot12() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  if (t <= kDriftEnd) {
    g_ShotX[slot] += g_ShotParamA[slot];
    if (t % 3 == 0) g_ShotParamA[slot] -= 1;
    DrawShotCell(12, 1.5, float(double(t) * double(BATTLE_PI) / 8.0));
    if (g_ShotX[slot] < 0 || t == kDriftEnd) {
      g_ShotTimer[slot] = kDriftEnd;
      g_ShotParamA[slot] = g_ShotX[slot];
      g_ShotParamB[slot] = g_ShotY[slot];
      if (g_ShotAngle[slot] == 0.0f) PlayWeaponSound(kSoundBomberBurst);
    }
  } else {
    PlaceStarPiece(slot);
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], TURN_STEP_5);
    if (t == kStarEnd) RemoveShot(slot);
  }
  g_ShotTimer[slot] += 1;
  return 0;
}

// ---- Type 13: a sword of seven points swung from straight up over the back of the ship and
// back again. C: turn direction; D: the point's distance factor; E: 0, then 1 for the second
// sprite. Only the fourth point (D = 9) is drawn ----

namespace {
constexpr int kGlacierTurnAge = 15;
constexpr int kGlacierEnd = 28;
constexpr int kGlacierDrawnPoint = 9;
} // namespace

int FireWeapon13() {
  const int box = TaurusSkillRunning() ? 80 : 40;
  const int speedExtra = SlashSpeedExtra(100);
  for (g_NewSlot = 0; NextVolleySlot(7); ++g_NewSlot) {
    const int slot = g_NewSlot;
    FillFiredShot(slot, 13, 70, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, box, box,
                  SHOT_THREE_QUARTER_TURN, speedExtra, 0);
    g_ShotParamC[slot] = -1;
    g_ShotParamD[slot] = 2 * g_BurstCount + 3;
    ++g_BurstCount;
  }
  FinishFire(kSoundGlacier);
  return 0;
}

int UpdateShot13() {
  const int slot = g_CurrentSlot;
  const int s = g_ShotSpeedStat[slot];
  const int reach = g_ShotParamD[slot];
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], reach, s, 10.0);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], reach, s, 10.0);
  g_ShotTimer[slot] += 1;
  if (g_ShotTimer[slot] == kGlacierTurnAge) {
    g_ShotParamC[slot] = 1;
    g_ShotParamE[slot] = 1;
  }
  if (g_ShotTimer[slot] > kGlacierEnd) RemoveShot(slot);
  if (reach == kGlacierDrawnPoint)
    DrawShotCell(14 + g_ShotParamE[slot], double(s * 8 / 150),
                 TurnShotAngle(g_ShotAngle[slot], double(SHOT_EIGHTH_TURN)));
  g_ShotAngle[slot] = TurnShotAngle(
      g_ShotAngle[slot], double(g_ShotParamC[slot]) * double(DEGREE_UNIT) * 40.0 / 3.0);
  return 0;
}

// ---- Type 14: two spears of six pieces swung round the ship for 31 frames, then thrust out,
// the first to the right and the second to the left. A, B: the firing point; C: the piece's
// radius; D: -1 for the first spear, +1 for the second. The age stays at 31 in the thrust.
// Only the fourth piece of each spear (C = 65) is drawn ----

namespace {
constexpr int kSpearSwingEnd = 30;
constexpr int kSpearDrawnPiece = 65;

double SpearScale(int slot) { return 4.0 * double(g_ShotHitWidth[slot]) / 20.0; }
} // namespace

int FireWeapon14() {
  const int speedExtra = SlashSpeedExtra(150);
  const int s = FiredShotSpeedStat(speedExtra);
  for (g_NewSlot = 0; NextVolleySlot(12); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const int side = s * (k % 6 == 5 ? 60 : 24) / 250; // the heads are wider
    const int spear = (k / 6) * 2 - 1;
    const float heading =
        float(double(spear) * double(SHOT_QUARTER_TURN) + double(BATTLE_PI));
    FillFiredShot(slot, 14, 60, g_PlayerX, g_PlayerY, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, side,
                  side, heading, speedExtra, 0);
    SetShotOriginAtShip(slot);
    g_ShotParamC[slot] = (k % 6) * 15 + 20;
    g_ShotParamD[slot] = spear;
    ++g_BurstCount;
  }
  FinishFire(kSoundSpear);
  return 0;
}

int UpdateShot14() {
  const int slot = g_CurrentSlot;
  const int radius = g_ShotParamC[slot];
  const int spear = g_ShotParamD[slot];
  if (g_ShotTimer[slot] <= kSpearSwingEnd) {
    const double s = double(g_ShotSpeedStat[slot]);
    g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], radius, s, 200.0);
    g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], radius, s, 200.0);
    g_ShotTimer[slot] += 1;
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], -TURN_STEP_15);
    if (radius == kSpearDrawnPiece)
      DrawShotCell(16, SpearScale(slot),
                   TurnShotAngle(g_ShotAngle[slot], double(kFiveEighthsTurn)));
  } else {
    g_ShotX[slot] -= 15 * spear;
    if (g_ShotX[slot] > 700 || g_ShotX[slot] < -60) RemoveShot(slot);
    if (radius == kSpearDrawnPiece)
      DrawShotCell(17, SpearScale(slot),
                   float(double(spear) * double(SHOT_QUARTER_TURN) + double(kFiveEighthsTurn)));
  }
  return 0;
}

// ---- Type 15: seventy fish cross the screen from a cloud far left of it and come back once.
// A: x speed (+30 out, -30 back); B: base line; the heading is the bob phase ----

namespace {
constexpr int kTunaSpeed = 30;
constexpr int kTunaTurnX = 940;

// Height around the ship of a fish: trunc(radius x sin(angle) x (s + 150) / 200), with the
// angle drawn first and then the radius, as the turn does it.
int TunaHeightOnTurn(int s) {
  const int angleUnits = RandomUpTo(360);
  const int radius = RandomUpTo(150);
  return TruncateToInt(double(radius) * double(std::sin(ShotDegreeUnits(angleUnits))) *
                       double(s + 150) / 200.0);
}
} // namespace

int FireWeapon15() {
  for (g_NewSlot = 0; NextVolleySlot(70); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const float place = ShotDegreeUnits(RandomUpTo(360));
    const int rx = RandomUpTo(250);
    const int ry = RandomUpTo(150);
    FillFiredShot(slot, 15, 80, 0, 0, 0, 50, 30, 0.0f, 0, 25);
    const double spread = double(g_ShotSpeedStat[slot] + 150);
    g_ShotX[slot] = ShotOffsetX(place, rx, spread, 200.0) - 500;
    g_ShotY[slot] = ShotOffsetY(place, ry, spread, 200.0) + g_PlayerY;
    g_ShotParamA[slot] = kTunaSpeed;
    g_ShotParamB[slot] = ShotOffsetY(place, ry) + g_PlayerY;
    g_ShotAngle[slot] = ShotDegreeUnits(RandomUpTo(360));
    ++g_BurstCount;
  }
  PlayWeaponSound(kSoundTunaOut);
  FinishFire(kSoundTunaBack);
  return 0;
}

int UpdateShot15() {
  const int slot = g_CurrentSlot;
  g_ShotX[slot] += g_ShotParamA[slot];
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], 30.0);
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kSixteenthTurn);
  if (g_ShotX[slot] > kTunaTurnX) {
    g_ShotParamB[slot] = TunaHeightOnTurn(g_ShotSpeedStat[slot]) + g_PlayerY;
    g_ShotParamA[slot] = -kTunaSpeed;
  }
  if (g_ShotParamA[slot] < 0 && g_ShotX[slot] < -FIELD_MARGIN) RemoveShot(slot);
  DrawShotCell(g_ShotParamA[slot] == -kTunaSpeed ? 18 : 19, 2.0, SHOT_EIGHTH_TURN);
  return 0;
}

// ---- Type 16: a dragon carrier (C = 0) that chases the ship breathing pairs of children left
// and right, then dives and leaves through the top; its breath is the children (C = 1).
// Carrier: A, B velocity. Child: B base line, D direction -1 or +1, E 1 when drawn unmirrored,
// the heading its wave phase ----

namespace {
constexpr int kDragonChase = 191; // frames beyond the speed stat
constexpr int kDragonSpeedLimit = 10;
constexpr int kDragonExitY = -200;

int PullToward(int speed, int from, int to) {
  speed += to < from ? -1 : 1;
  if (speed < -kDragonSpeedLimit) return -kDragonSpeedLimit;
  if (speed > kDragonSpeedLimit) return kDragonSpeedLimit;
  return speed;
}

// Two children into the lowest free slots. The carrier's fields are read from its slot each
// time: a carrier removed this frame leaves its slot free for a child (of power 0, not live).
void BreatheChildren(int carrier) {
  for (g_NewSlot = 0; NextVolleySlot(2); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const int dir = (k % 2) * 2 - 1;
    const int drawnY = RandomUpTo(100);
    const int y = g_ShotY[carrier] + drawnY - 50;
    const float phase = ShotDegreeUnits(RandomUpTo(360));
    FillChildShot(slot, g_ShotX[carrier] + 10 * dir, y, SHOT_ATTR_PIERCE, 60, 25, phase);
    g_ShotParamB[slot] = y;
    g_ShotParamC[slot] = 1;
    g_ShotParamD[slot] = dir;
    g_ShotParamE[slot] = k % 2;
    ++g_BurstCount;
  }
  g_BurstCount = 0;
}

void UpdateDragonCarrier(int slot) {
  DrawCarrierBody(g_ShotX[slot], g_ShotY[slot], 2.0, 0.0f, CarrierImage(kIceElement, 0),
                  g_ShotTimer[slot]);
  g_ShotX[slot] += g_ShotParamA[slot];
  g_ShotY[slot] += g_ShotParamB[slot];
  g_ShotTimer[slot] += 1;
  const int t = g_ShotTimer[slot];
  const int diveAge = g_ShotSpeedStat[slot] + kDragonChase;
  if (t < diveAge) {
    g_ShotParamA[slot] = PullToward(g_ShotParamA[slot], g_ShotX[slot], g_PlayerX);
    g_ShotParamB[slot] = PullToward(g_ShotParamB[slot], g_ShotY[slot], g_PlayerY);
  }
  if (t == diveAge) {
    g_ShotParamA[slot] = 0;
    g_ShotParamB[slot] = 30;
  }
  if (t > diveAge) {
    g_ShotParamB[slot] -= 1;
    if (g_ShotY[slot] < kDragonExitY) RemoveShot(slot);
    if (t % 4 == 0) PlayWeaponSound(kSoundDragonBreath);
  } else if (t % 8 == 0) {
    PlayWeaponSound(kSoundDragonBreath);
  }
  if (t % 2 == 1 && t < diveAge) return; // while chasing, breath only at even ages
  BreatheChildren(slot);
}

void UpdateDragonBreath(int slot) {
  g_ShotX[slot] += 10 * g_ShotParamD[slot];
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetX(g_ShotAngle[slot], 50.0);
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kTurn24th);
  const int handle = CarrierImage(kIceElement, 1);
  if (g_ShotParamE[slot] == 1) DrawImageAt(g_ShotX[slot] - 32, g_ShotY[slot] - 12, handle, 1);
  else DrawImageMirrored(g_ShotX[slot] - 32, g_ShotY[slot] - 12, handle, 1);
  if (g_ShotX[slot] < -30 || g_ShotX[slot] > FIELD_WIDTH + 30) RemoveShot(slot);
}
} // namespace

int FireWeapon16() {
  if (FindFreeShotSlot()) {
    const int slot = g_NewSlot;
    FillFiredShot(slot, 16, 33, g_PlayerX, g_PlayerY, 0, 0, 0, 0.0f, 0, 0);
    g_ShotParamE[slot] = 7;
  }
  FinishFire(kSoundDragon);
  return 0;
}

int UpdateShot16() {
  const int slot = g_CurrentSlot;
  if (g_ShotParamC[slot] == 0) UpdateDragonCarrier(slot);
  else UpdateDragonBreath(slot);
  return 0;
}
