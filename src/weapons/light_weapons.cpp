// The light element: two main weapons (33, 34), two sub weapons (35, 36), two slash weapons
// (37, 38) and two bombs (39, 40). Each fire routine fills its volley from the ship's position
// in g_PlayerX, g_PlayerY (type 33 also from a satellite's, which moves it there); each shot
// routine moves, draws and removes the shot in g_CurrentSlot.
#include "common/screen_utils.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"
#include "weapons/weapon_routines.h"

namespace {

constexpr float kStep30 = 0.5235821f;        // 30 degree units
constexpr float kStepEighteenthPi = 0.17453294f; // pi / 18
constexpr float kStep12 = 0.20943284f;       // 12 degree units
constexpr float kStepTwelfthPi = 0.2617994f; // pi / 12
constexpr float kStepEighthPi = 0.3926991f;  // pi / 8

constexpr int kLightElement = 4;

// Sounds (entries of g_SoundHandles).
constexpr int kSoundBlade = 47, kSoundWings = 48, kSoundGears = 49, kSoundGearsLaunch = 50;
constexpr int kSoundCross = 51, kSoundSaber = 53, kSoundHalberd = 54, kSoundHalberdThrust = 55;
constexpr int kSoundRings = 56, kSoundLongBell = 58, kSoundBolt = 59;

// Cells of g_ShotSprites.
constexpr int kCellBlade = 36, kCellWing = 37, kCellGear = 38, kCellCross = 39;
constexpr int kCellHilt = 40, kCellSaber = 41, kCellHalberd = 42, kCellRing = 43, kCellBolt = 47;

// k steps of `step` radians as the single-precision angle a shot stores.
float Steps(int k, double step) { return float(double(k) * step); }

} // namespace

// ---- Type 33: one blade thrown backward that slows, turns and races forward.
// A: x velocity; B: base line; C: vertical drift ----

namespace {
constexpr int kBladeThrow = -10;
} // namespace

int FireWeapon33() {
  if (FindFreeShotSlot()) {
    const int slot = g_NewSlot;
    FillFiredShot(slot, 33, 35, g_PlayerX, 0, 0, 36, 36, 0.0f, 0, 25);
    g_ShotParamA[slot] = kBladeThrow;
    g_ShotParamB[slot] = g_PlayerY;
    const int drift = RandomUpTo(401);
    g_ShotParamC[slot] = drift - 200;
  }
  FinishFire(kSoundBlade);
  return 0;
}

int UpdateShot33() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  g_ShotX[slot] += g_ShotParamA[slot];
  if (g_ShotParamA[slot] < 0)
    g_ShotY[slot] =
        g_ShotParamC[slot] * t * (g_ShotSpeedStat[slot] + 50) / 10000 + g_ShotParamB[slot];
  if (t % 3 == 0) g_ShotParamA[slot] += 1;
  if (g_ShotParamA[slot] == 0) {
    g_ShotHitWidth[slot] = 45;
    g_ShotHitHeight[slot] = 20;
    g_ShotAngle[slot] = SHOT_EIGHTH_TURN;
  }
  if (g_ShotParamA[slot] < 0) g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStep30);
  g_ShotTimer[slot] += 1;
  if (g_ShotX[slot] > FIELD_WIDTH + FIELD_MARGIN) RemoveShot(slot);
  DrawShotCell(kCellBlade, 1.5, g_ShotAngle[slot]);
  return 0;
}

// ---- Type 34: two wings that curve away from the ship's row and cross back.
// A: origin x; B: y velocity; C: horizontal drift; D: +1 upper wing, -1 lower wing ----

namespace {
constexpr int kWingSpeedAfterTurn = 20;
} // namespace

int FireWeapon34() {
  for (g_NewSlot = 0; NextVolleySlot(2); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 34, 35, 0, g_PlayerY, 0, 30, 40, 0.0f, 0, 25);
    g_ShotParamA[slot] = g_PlayerX;
    g_ShotParamB[slot] = 30 * k - 15;
    const int drift = RandomUpTo(201);
    g_ShotParamC[slot] = drift - 100;
    g_ShotParamD[slot] = k == 0 ? 1 : -1;
    ++g_BurstCount;
  }
  FinishFire(kSoundWings);
  return 0;
}

int UpdateShot34() {
  const int slot = g_CurrentSlot;
  const int side = g_ShotParamD[slot];
  g_ShotX[slot] = g_ShotParamC[slot] * g_ShotTimer[slot] * (g_ShotSpeedStat[slot] + 50) / 5000 +
                  g_ShotParamA[slot];
  g_ShotY[slot] += g_ShotParamB[slot];
  g_ShotTimer[slot] += 1;
  if (g_ShotTimer[slot] % 2 == 0) g_ShotParamB[slot] += side;
  if (g_ShotParamB[slot] == 0) g_ShotParamB[slot] = kWingSpeedAfterTurn * side;
  if ((g_ShotY[slot] < -FIELD_MARGIN && side == -1) ||
      (g_ShotY[slot] > FIELD_HEIGHT + FIELD_MARGIN && side == 1))
    RemoveShot(slot);
  const float facing = g_ShotParamB[slot] < 0 ? SHOT_THREE_EIGHTHS_TURN : -SHOT_EIGHTH_TURN;
  DrawShotCell(kCellWing, 1.5, facing);
  return 0;
}

// ---- Type 35: a ring of eight gears carried by the ship, launched forward, returning.
// A, B: ring centre; C: radius; D: the centre's launch speed; E: index in the volley ----

namespace {
constexpr int kGearsLaunchAge = 29;
constexpr int kGearsExitX = -70;
} // namespace

int FireWeapon35() {
  for (g_NewSlot = 0; NextVolleySlot(8); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 35, 21, 0, 0, SHOT_ATTR_PIERCE, 32, 32, Steps(k, SHOT_EIGHTH_TURN), 0, 0);
    SetShotOriginAtShip(slot);
    g_ShotParamD[slot] = 60;
    g_ShotParamE[slot] = k;
    ++g_BurstCount;
  }
  FinishFire(kSoundGears);
  return 0;
}

int UpdateShot35() {
  const int slot = g_CurrentSlot;
  const double radius = double(g_ShotParamC[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 100);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], radius, speed, 150.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], radius, speed, 150.0);
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStepEighteenthPi);
  if (g_ShotTimer[slot] > kGearsLaunchAge) {
    g_ShotParamA[slot] += g_ShotParamD[slot];
  } else {
    g_ShotParamC[slot] += 2;
    SetShotOriginAtShip(slot);
    if (g_ShotParamE[slot] == 0 && g_ShotTimer[slot] == kGearsLaunchAge)
      PlayWeaponSound(kSoundGearsLaunch);
  }
  g_ShotTimer[slot] += 1;
  g_ShotParamD[slot] -= 1;
  if (g_ShotX[slot] < kGearsExitX && g_ShotTimer[slot] > 60) RemoveShot(slot);
  DrawShotCell(kCellGear, 2.0, 0.0f);
  return 0;
}

// ---- Type 36: sixteen shots swirl on tall and wide ellipses round the launch point, then fly
// out along the four diagonals. A, B: centre; C: group (diagonal); D: row; E: radius ----

namespace {
constexpr int kSwirlEnd = 21;
} // namespace

int FireWeapon36() {
  for (g_NewSlot = 0; NextVolleySlot(16); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 36, 55, 0, 0, SHOT_ATTR_PIERCE, 32, 32,
                  float(double(k) * double(BATTLE_PI) / 8.0), 0, 0);
    SetShotOriginAtShip(slot);
    g_ShotParamC[slot] = k / 4;
    g_ShotParamD[slot] = k % 4;
    ++g_BurstCount;
  }
  FinishFire(kSoundCross);
  return 0;
}

int UpdateShot36() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  const double radius = double(g_ShotParamE[slot]);
  if (t <= kSwirlEnd) {
    const bool wide = g_ShotParamD[slot] % 2 != 0;
    const double speed = double(g_ShotSpeedStat[slot] + 100);
    g_ShotX[slot] =
        g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], radius, speed, wide ? 200.0 : 50.0);
    g_ShotY[slot] =
        g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], radius, speed, wide ? 50.0 : 200.0);
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStepEighteenthPi);
    g_ShotParamE[slot] += 10 - t;
    if (t == kSwirlEnd) {
      g_ShotAngle[slot] =
          float(double(g_ShotParamC[slot]) * double(BATTLE_PI) / 2.0 + double(BATTLE_PI) / 4.0);
      g_ShotParamE[slot] = 30 * g_ShotParamD[slot];
    }
  } else {
    g_ShotParamE[slot] += 15;
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], g_ShotParamE[slot]);
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], g_ShotParamE[slot]);
    if (ShotOutsideField(slot)) RemoveShot(slot);
  }
  g_ShotTimer[slot] += 1;
  DrawShotCell(kCellCross, 2.0, 0.0f);
  return 0;
}

// ---- Type 37: two blades of sixteen pieces round the ship that extend, sweep clockwise and
// retract. D: the piece's extension rate (0 for the hilt); E: its reach ----

namespace {
constexpr int kSaberExtendEnd = 17;
constexpr int kSaberSweepFrom = 17;
constexpr int kSaberRetractFrom = 35;
constexpr int kSaberEnd = 52;
constexpr int kHiltReach = 40;
} // namespace

int FireWeapon37() {
  const int speedExtra = SlashSpeedExtra(100);
  for (g_NewSlot = 0; NextVolleySlot(32); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const float heading =
        float(double(k / 16) * double(BATTLE_PI) + double(SHOT_THREE_QUARTER_TURN));
    FillFiredShot(slot, 37, 38, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, 40, 40, heading,
                  speedExtra, 0);
    g_ShotParamB[slot] = -30;
    g_ShotParamD[slot] = 15 - k % 16;
    g_ShotParamE[slot] = kHiltReach;
    if (g_ShotParamD[slot] != 0) g_ShotParamE[slot] += 20;
    ++g_BurstCount;
  }
  FinishFire(kSoundSaber);
  return 0;
}

int UpdateShot37() {
  const int slot = g_CurrentSlot;
  const int reach = g_ShotParamE[slot];
  const int s = g_ShotSpeedStat[slot];
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], reach * s / 225 + 20);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], reach * s / 450 + 20);
  g_ShotTimer[slot] += 1;
  const int t = g_ShotTimer[slot];
  if (t > kSaberSweepFrom) g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStep12);
  if (t > kSaberRetractFrom) g_ShotParamE[slot] -= g_ShotParamD[slot];
  if (t == kSaberEnd) RemoveShot(slot);
  if (t < kSaberExtendEnd) g_ShotParamE[slot] += g_ShotParamD[slot];
  if (g_ShotParamE[slot] == kHiltReach) {
    DrawShotCell(kCellHilt, 2.0, TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)));
  } else {
    const float outward = AimAt(g_PlayerX, g_PlayerY, g_ShotX[slot], g_ShotY[slot]);
    DrawShotCell(kCellSaber, 2.0, outward);
  }
  return 0;
}

// ---- Type 38: a halberd of eight points spun twice round the ship, thrust up, then slammed
// down. A, B: the thrust's anchor; C: index in the volley; D: the point's distance ----

namespace {
constexpr int kSpinEnd = 47;
constexpr int kThrustAge = 48;
constexpr int kSlamAge = 100;
constexpr int kHalberdExitY = 580;
constexpr int kSpinDrawnPoint = 120;
constexpr int kThrustDrawnPoint = 30;
constexpr int kThrustSoundPoint = 10;
} // namespace

int FireWeapon38() {
  const int speedExtra = SlashSpeedExtra(100);
  const int s = FiredShotSpeedStat(speedExtra);
  for (g_NewSlot = 0; NextVolleySlot(8); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    // The box follows the speed stat before a negative one is raised to 0.
    const int side = (k == 5 ? s * 60 : s * 30) / 200;
    FillFiredShot(slot, 38, 66, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, side, side,
                  SHOT_THREE_QUARTER_TURN, speedExtra, 0);
    if (g_ShotSpeedStat[slot] < 0) g_ShotSpeedStat[slot] = 0;
    g_ShotParamC[slot] = k;
    g_ShotParamD[slot] = 20 * k + 40;
    ++g_BurstCount;
  }
  FinishFire(kSoundHalberd);
  return 0;
}

int UpdateShot38() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  const int s = g_ShotSpeedStat[slot];
  int drawnPoint;
  if (t <= kSpinEnd) {
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], -kStepTwelfthPi);
    g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], g_ShotParamD[slot], s, 220.0);
    g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], g_ShotParamD[slot], s, 220.0);
    drawnPoint = kSpinDrawnPoint;
  } else {
    if (t == kThrustAge) {
      g_ShotParamD[slot] -= 90;
      g_ShotParamA[slot] = g_PlayerX;
      g_ShotParamB[slot] = g_PlayerY - s + 120;
      if (g_ShotParamD[slot] == kThrustSoundPoint) PlayWeaponSound(kSoundHalberdThrust);
    }
    if (t > kSlamAge - 1) g_ShotParamB[slot] += 60;
    else g_ShotParamB[slot] -= 40;
    g_ShotX[slot] =
        g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], g_ShotParamD[slot], s, 220.0);
    g_ShotY[slot] =
        g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], g_ShotParamD[slot], s, 220.0);
    if (t == 50 || t == kSlamAge) g_ShotPower[slot] *= 2;
    if (t == kSlamAge) g_ShotAngle[slot] = SHOT_QUARTER_TURN;
    if (t > 82 && g_ShotY[slot] > kHalberdExitY) RemoveShot(slot);
    drawnPoint = kThrustDrawnPoint;
  }
  g_ShotTimer[slot] += 1;
  if (g_ShotParamD[slot] == drawnPoint)
    DrawShotCell(kCellHalberd, double(s * 6 / 200),
                 TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)));
  return 0;
}

// ---- Type 39: fourteen rings of five open one after another, wait, and leave backward, then
// forward. A, B: ring centre; C: the centre's x velocity; D: radius; E: opening, then wait ----

namespace {
constexpr float kFifthTurn = 1.2566371f; // 2 pi / 5
constexpr int kRingExitX = 680;
} // namespace

int FireWeapon39() {
  for (g_NewSlot = 0; NextVolleySlot(70); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    // Each ring's start forms an angle no shot reads; its draw keeps the sequence of the rest
    // of the battle, and spawns that follow may inherit the angle.
    if (k % 5 == 0) {
      const int drawn = RandomUpTo(90);
      g_SpawnAngle =
          float(double(drawn) * double(DEGREE_UNIT) + double(k) * (double(BATTLE_PI) / 2.0) / 5.0);
    }
    FillFiredShot(slot, 39, 75, 0, 0, 0, 36, 36, Steps(k % 5, kFifthTurn), 0, 25);
    SetShotOriginAtShip(slot);
    g_ShotParamC[slot] = -20;
    g_ShotParamE[slot] = (k / 5) * 3;
    ++g_BurstCount;
  }
  FinishFire(kSoundRings);
  return 0;
}

int UpdateShot39() {
  const int slot = g_CurrentSlot;
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStepEighthPi);
  const double radius = double(g_ShotParamD[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 50);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], radius, speed, 100.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], radius, speed, 100.0);
  if (g_ShotParamD[slot] < 2 * g_ShotParamE[slot]) {
    g_ShotParamD[slot] += 3;
  } else {
    if (g_ShotParamE[slot] < 0) {
      g_ShotParamA[slot] += g_ShotParamC[slot];
      g_ShotParamC[slot] += 1;
    }
    g_ShotParamE[slot] -= 1;
  }
  if (g_ShotX[slot] > kRingExitX) RemoveShot(slot);
  DrawShotCell(kCellRing, 2.0, TurnShotAngle(g_ShotAngle[slot], double(SHOT_QUARTER_TURN)));
  return 0;
}

// ---- Type 40: a body rising from the bottom edge and nine carriers spiralling out from the
// screen centre, all shooting bolts (the children, C = 1) that fly straight.
// Body and carriers: B the body's vertical speed once it sinks; D the carrier's polar angle in
// degree units; E 0 for the body, 1..9 for the carriers. Bolts: A, B their origin ----

namespace {
constexpr int kLongBodyLinger = 210; // frames beyond the speed stat before the late phase
constexpr int kLongCarrierEnd = 330;
constexpr int kLongBodyExitY = -100;
constexpr int kBoltWidth = 24, kBoltHeight = 28;
constexpr int kBodyBolts = 4;
// The body's four bolts leave at its heading minus these.
constexpr float kBodyBoltTurns[kBodyBolts] = {SHOT_THREE_QUARTER_TURN, BATTLE_PI, SHOT_QUARTER_TURN,
                                              0.0f};

bool InLatePhase(int slot) { return g_ShotTimer[slot] > g_ShotSpeedStat[slot] + kLongBodyLinger; }

// Bolts of the parent in g_CurrentSlot, each into the first free slot: one at the parent's
// heading for a carrier, four a quarter turn apart for the body. The bolt sound plays once.
void ShootBolts(int parent, bool body) {
  const int count = body ? kBodyBolts : 1;
  for (g_NewSlot = 0; NextVolleySlot(count); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const double turn = body ? double(kBodyBoltTurns[g_BurstCount]) : 0.0;
    FillChildShot(slot, g_ShotX[parent], g_ShotY[parent], 0, kBoltWidth, kBoltHeight,
                  float(double(g_ShotAngle[parent]) - turn));
    g_ShotParamA[slot] = g_ShotX[parent];
    g_ShotParamB[slot] = g_ShotY[parent];
    g_ShotParamC[slot] = 1;
    ++g_BurstCount;
  }
  g_BurstCount = 0;
  PlayWeaponSound(kSoundBolt);
}

void UpdateLongBody(int slot) {
  g_ShotY[slot] -= 2;
  const int heading = RandomUpTo(360);
  g_ShotAngle[slot] = ShotDegreeUnits(heading);
  g_ShotTimer[slot] += 1;
  if (InLatePhase(slot)) {
    g_ShotY[slot] += g_ShotParamB[slot];
    if (g_ShotTimer[slot] % 2 == 0) g_ShotParamB[slot] -= 1;
    if (g_ShotY[slot] < kLongBodyExitY) RemoveShot(slot);
  }
  DrawCarrierBody(g_ShotX[slot], g_ShotY[slot], 2.0, 0.0f, CarrierImage(kLightElement, 0),
                  g_ShotTimer[slot]);
  const int t = g_ShotTimer[slot];
  if (t % 6 == 0 || InLatePhase(slot) || t % 3 == 0) ShootBolts(slot, true);
}

void UpdateLongCarrier(int slot) {
  const float polar = ShotDegreeUnits(g_ShotParamD[slot]);
  const double t = double(g_ShotTimer[slot]);
  g_ShotX[slot] = FIELD_WIDTH / 2 + ShotOffsetX(polar, t, 4.0, 3.0);
  g_ShotY[slot] = FIELD_HEIGHT / 2 + ShotOffsetY(polar, t);
  g_ShotTimer[slot] += 1;
  g_ShotParamD[slot] += 1;
  g_ShotAngle[slot] = AimAt(g_ShotX[slot], g_ShotY[slot], g_PlayerX, g_PlayerY);
  if (g_ShotTimer[slot] > kLongCarrierEnd) RemoveShot(slot);
  DrawCarrierBody(g_ShotX[slot], g_ShotY[slot], 1.0, 0.0f, CarrierImage(kLightElement, 1),
                  g_ShotTimer[slot]);
  if (g_ShotTimer[slot] % 6 == 0 || InLatePhase(slot)) ShootBolts(slot, false);
}

void UpdateLongBolt(int slot) {
  const double t = double(g_ShotTimer[slot]);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], t);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], t);
  g_ShotTimer[slot] += 10;
  DrawShotCell(kCellBolt, 1.5, TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)));
  if (ShotOutsideField(slot)) RemoveShot(slot);
}
} // namespace

int FireWeapon40() {
  for (g_NewSlot = 0; NextVolleySlot(10); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 40, 24, g_PlayerX, FIELD_HEIGHT, SHOT_ATTR_PIERCE, 0, 0, 0.0f, 0, 25);
    g_ShotParamB[slot] = 25;
    g_ShotParamD[slot] = 40 * k;
    g_ShotParamE[slot] = k;
    ++g_BurstCount;
  }
  FinishFire(kSoundLongBell);
  return 0;
}

int UpdateShot40() {
  const int slot = g_CurrentSlot;
  if (g_ShotParamC[slot] != 0) UpdateLongBolt(slot);
  else if (g_ShotParamE[slot] == 0) UpdateLongBody(slot);
  else UpdateLongCarrier(slot);
  return 0;
}
