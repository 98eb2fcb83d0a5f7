// The star element's types 49 to 55: two main weapons (49, 50), two sub weapons (51, 52), two
// slash weapons (53, 54) and the meteor bomb (55); its second bomb, the satellites of type 56,
// has a file of its own. Types 50 and 53 are steered by the direction keys (or the stick) and
// 55 homes on enemies. Each fire routine fills its volley from the ship's position in
// g_PlayerX, g_PlayerY (type 49 also from a satellite's); each shot routine moves, draws and
// removes the shot in g_CurrentSlot.
#include <cmath>

#include "common/screen_utils.h"
#include "common/turn_steps.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/enemy_slots.h"
#include "state/input_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"
#include "weapons/enemy_targets.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"
#include "weapons/weapon_routines.h"
#include "weapons/weapon_steering.h"

namespace {

// Sounds (entries of g_SoundHandles).
constexpr int kSoundStars = 74, kSoundEdge = 75, kSoundAnnihilation = 76;
constexpr int kSoundAnnihilationDart = 77, kSoundPlasma = 78, kSoundPlasmaCollapse = 79;
constexpr int kSoundDoguu = 80, kSoundCalibur = 81, kSoundCaliburStroke = 82;
constexpr int kSoundMeteorTrail = 84, kSoundMeteors = 87;

// Cells of g_ShotSprites.
constexpr int kCellStar = 52, kCellEdge = 53, kCellAnnihilation = 54, kCellPlasma = 55;
constexpr int kCellDoguu = 56, kCellCalibur = 57, kCellMeteor = 58;

// The heading turned half a turn: the steered and thrown shots move along it.
float Reversed(float heading) { return float(double(heading) + double(BATTLE_PI)); }

// ---- Key aim (types 50 and 53) ----

// True in a frame in which the direction keys steer: left differs from right or up from down.
bool SteeringHeld() { return g_DirLeft != g_DirRight || g_DirUp != g_DirDown; }

// The direction opposite to the held keys (3 pi / 2 with none held); the shots move along the
// reverse of their heading, so they head where the keys point.
float KeyAim() { return AimAt(0, 0, g_DirLeft - g_DirRight, g_DirUp - g_DirDown); }

// In flight the stick aims instead of the keys when the stick setting is on.
float SteeringAim() {
  if (g_SettingAnalogStick == 1) return AimAt(0, 0, -g_StickX, -g_StickY);
  return KeyAim();
}

// A steered shot's heading in a frame: while a key is held it snaps onto the aim within step,
// or turns one step toward it.
void SteerShot(int slot, double step) {
  if (!SteeringHeld()) return;
  const float aim = SteeringAim();
  g_ShotAngle[slot] = SnapOrTurnToward(WrapShotAngle(g_ShotAngle[slot]), aim, step);
}

} // namespace

// ---- Type 49: three stars in a 30-unit fan from the ship toward the screen centre.
// A, B: origin; t: distance ----

int FireWeapon49() {
  for (g_NewSlot = 0; NextVolleySlot(3); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const float centre = AimAt(g_PlayerX, g_PlayerY, FIELD_WIDTH / 2, FIELD_HEIGHT / 2);
    const float heading = float(double(centre) + double(15 * k - 15) * double(DEGREE_UNIT));
    FillFiredShot(slot, 49, 38, 0, 0, 0, 36, 36, heading, 0, 50);
    g_ShotTimer[slot] = 20;
    SetShotOriginAtShip(slot);
    ++g_BurstCount;
  }
  FinishFire(kSoundStars);
  return 0;
}

int UpdateShot49() {
  const int slot = g_CurrentSlot;
  const double t = double(g_ShotTimer[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 150);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], t, speed, 200.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], t, speed, 200.0);
  g_ShotTimer[slot] += 20;
  if (ShotOutsideField(slot)) RemoveShot(slot);
  DrawShotCell(kCellStar, 2.0, g_ShotAngle[slot]);
  return 0;
}

// ---- Type 50: one edge that starts at rest in a random direction, gains speed every 10
// frames without limit and is steered by the keys or the stick. C: speed ----

namespace {
constexpr float kEdgeTurn = 0.10471642f; // 6 degree units
} // namespace

int FireWeapon50() {
  if (FindFreeShotSlot()) {
    const int slot = g_NewSlot;
    const int heading = RandomUpTo(360);
    FillFiredShot(slot, 50, 120, g_PlayerX, g_PlayerY, 0, 30, 30, ShotDegreeUnits(heading), 0, 50);
    SetShotOriginAtShip(slot);
  }
  FinishFire(kSoundEdge);
  return 0;
}

int UpdateShot50() {
  const int slot = g_CurrentSlot;
  const float along = Reversed(g_ShotAngle[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 150);
  g_ShotX[slot] += ShotOffsetX(along, g_ShotParamC[slot], speed, 200.0);
  g_ShotY[slot] += ShotOffsetY(along, g_ShotParamC[slot], speed, 200.0);
  if (g_ShotTimer[slot] % 10 == 0) g_ShotParamC[slot] += 1;
  g_ShotTimer[slot] += 1;
  SetShotOriginAtShip(slot); // kept up to date, read by nothing
  SteerShot(slot, kEdgeTurn);
  if (ShotOutsideMargin(slot, SHOT_WIDE_MARGIN)) RemoveShot(slot);
  DrawShotCell(kCellEdge, 1.5, TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)));
  return 0;
}

// ---- Type 51: twelve shots spiral out from the launch point, then all dart through the
// ship's position of that moment. A, B: origin; C: radius, then distance ----

namespace {
constexpr int kSpiralEnd = 24;
constexpr int kDartLeaveAge = 100;
constexpr int kDartMargin = 50;
} // namespace

int FireWeapon51() {
  for (g_NewSlot = 0; NextVolleySlot(12); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 51, 40, 0, 0, SHOT_ATTR_PIERCE, 35, 35,
                  float(double(k) * double(BATTLE_PI) / 6.0), 0, 0);
    SetShotOriginAtShip(slot);
    ++g_BurstCount;
  }
  FinishFire(kSoundAnnihilation);
  return 0;
}

int UpdateShot51() {
  const int slot = g_CurrentSlot;
  if (g_ShotTimer[slot] <= kSpiralEnd) {
    const double radius = double(g_ShotParamC[slot]);
    const double speed = double(g_ShotSpeedStat[slot] + 150);
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], radius * 2.0, speed, 360.0);
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], radius * 2.0, speed, 360.0);
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], TURN_STEP_10);
    g_ShotTimer[slot] += 1;
    g_ShotParamC[slot] += 4;
    if (g_ShotTimer[slot] == kSpiralEnd + 1) {
      g_ShotParamA[slot] = g_ShotX[slot];
      g_ShotParamB[slot] = g_ShotY[slot];
      g_ShotAngle[slot] = AimAt(g_ShotX[slot], g_ShotY[slot], g_PlayerX, g_PlayerY);
      g_ShotParamC[slot] = 0;
      PlayWeaponSound(kSoundAnnihilationDart);
    }
  } else {
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], g_ShotParamC[slot]);
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], g_ShotParamC[slot]);
    g_ShotParamC[slot] += 20;
    g_ShotTimer[slot] += 1;
    if (g_ShotTimer[slot] > kDartLeaveAge && ShotOutsideMargin(slot, kDartMargin)) RemoveShot(slot);
  }
  DrawShotCell(kCellAnnihilation, 2.0, g_ShotAngle[slot]);
  return 0;
}

// ---- Type 52: a ring spinning round the launch point whose radius reaches out to the ship's
// distance for 15 frames, holds, and collapses from age 61. A, B: centre; C: radius;
// D: the radius it moves toward the distance E ----

namespace {
constexpr int kReachEnd = 15;
constexpr int kCollapseFrom = 60;
constexpr int kPlasmaEnd = 100;
} // namespace

int FireWeapon52() {
  for (g_NewSlot = 0; NextVolleySlot(16); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 52, 20, 0, 0, SHOT_ATTR_PIERCE, 40, 40,
                  float(double(k) * double(BATTLE_PI) / 8.0), 0, 0);
    SetShotOriginAtShip(slot);
    ++g_BurstCount;
  }
  FinishFire(kSoundPlasma);
  return 0;
}

int UpdateShot52() {
  const int slot = g_CurrentSlot;
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], g_ShotParamC[slot]);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], g_ShotParamC[slot]);
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], TURN_STEP_20);
  if (g_ShotTimer[slot] < kReachEnd) {
    const long long dx = (long long)g_ShotParamA[slot] - g_PlayerX;
    const long long dy = (long long)g_ShotParamB[slot] - g_PlayerY;
    const int distance = TruncateToInt(std::sqrt(float(dx * dx + dy * dy)));
    g_ShotParamE[slot] = distance;
    const int s = g_ShotSpeedStat[slot];
    int& radius = g_ShotParamD[slot];
    if (distance - s / 7 < radius && radius < distance + s / 7) radius = distance;
    else if (radius < distance) radius += s / 5;
    else if (radius > distance) radius -= s / 5;
    g_ShotParamC[slot] = radius;
  }
  g_ShotTimer[slot] += 1;
  const int t = g_ShotTimer[slot];
  if (t == kCollapseFrom) PlayWeaponSound(kSoundPlasmaCollapse);
  if (t > kCollapseFrom) {
    g_ShotParamC[slot] = (kPlasmaEnd - t) * g_ShotParamD[slot] / 40;
    if (t > kPlasmaEnd) RemoveShot(slot);
  }
  DrawShotCell(kCellPlasma, 1.5, g_ShotAngle[slot]);
  return 0;
}

// ---- Type 53: two swords of ten pieces that grow from the ship, hold and shrink, swung by the
// keys or the stick. C: the piece's place along the blade; D: the blade's length ----

namespace {
constexpr float kSwordTurn = 0.15707463f; // 9 degree units
constexpr int kSwordGrowEnd = 12;
constexpr int kSwordShrinkFrom = 50;
} // namespace

int FireWeapon53() {
  const int speedExtra = SlashSpeedExtra(100);
  const double aim = KeyAim();
  for (g_NewSlot = 0; NextVolleySlot(20); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const float heading = float(aim + double(k / 10) * double(BATTLE_PI) + double(BATTLE_PI) / 2.0);
    FillFiredShot(slot, 53, 25, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, 40, 40, heading,
                  speedExtra, 100);
    g_ShotParamC[slot] = (k % 10) * 20;
    ++g_BurstCount;
  }
  FinishFire(kSoundDoguu);
  return 0;
}

int UpdateShot53() {
  const int slot = g_CurrentSlot;
  const float along = Reversed(g_ShotAngle[slot]);
  const int reach = g_ShotParamC[slot] * g_ShotParamD[slot] / 10 + 40;
  const double s = double(g_ShotSpeedStat[slot]);
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(along, reach, s, 200.0);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(along, reach, s, 200.0);
  if (g_ShotTimer[slot] < kSwordGrowEnd) g_ShotParamD[slot] += 1;
  if (g_ShotTimer[slot] > kSwordShrinkFrom) g_ShotParamD[slot] -= 1;
  if (g_ShotParamD[slot] < 1) RemoveShot(slot);
  g_ShotTimer[slot] += 1;
  SteerShot(slot, kSwordTurn);
  DrawShotCell(kCellDoguu, 2.0, TurnShotAngle(g_ShotAngle[slot], -double(SHOT_EIGHTH_TURN)));
  return 0;
}

// ---- Type 54: five stars of five blades, one group every 6 frames, spread from the ship for
// 20 frames, turn back across each other, and one blade per group thrusts off the field.
// The first star points from the screen centre toward the ship (kept in g_SpawnAngle).
// A, B: the stroke's origin; C: distance; E: index in the volley ----

namespace {
constexpr float kFifthTurn = 1.2566371f; // 2 pi / 5
constexpr float kCaliburTurnBack = 2.8274436f;
constexpr int kCaliburSide = 35;
constexpr int kSpreadEnd = 19;
constexpr int kThinOutAge = 35;
constexpr int kCaliburLeaveAge = 40;

// The blades that thrust on past the thinning: blade g of group g.
bool KeptBlade(int index) { return index % 6 == 0; }
} // namespace

int FireWeapon54() {
  g_SpawnAngle = AimAt(FIELD_WIDTH / 2, FIELD_HEIGHT / 2, g_PlayerX, g_PlayerY);
  const int speedExtra = SlashSpeedExtra(150);
  for (g_NewSlot = 0; NextVolleySlot(25); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const float heading = float(double(k) * double(kFifthTurn) + double(g_SpawnAngle));
    FillFiredShot(slot, 54, 40, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, 0, kCaliburSide, heading,
                  speedExtra, 0);
    g_ShotTimer[slot] = (k / 5) * -6 - 1;
    g_ShotParamE[slot] = k;
    ++g_BurstCount;
  }
  FinishFire(kSoundCalibur);
  return 0;
}

int UpdateShot54() {
  const int slot = g_CurrentSlot;
  if (g_ShotTimer[slot] < 0) {
    g_ShotTimer[slot] += 1;
    if (g_ShotTimer[slot] == 0) g_ShotHitWidth[slot] = kCaliburSide;
    return 0;
  }
  const float along = Reversed(g_ShotAngle[slot]);
  const double distance = double(g_ShotParamC[slot]);
  const double s = double(g_ShotSpeedStat[slot]);
  if (g_ShotTimer[slot] <= kSpreadEnd) {
    g_ShotX[slot] = g_PlayerX + ShotOffsetX(along, distance, s, 300.0);
    g_ShotY[slot] = g_PlayerY + ShotOffsetY(along, distance, s, 300.0);
    g_ShotParamC[slot] += 10;
    g_ShotTimer[slot] += 1;
    if (g_ShotTimer[slot] == kSpreadEnd) PlayWeaponSound(kSoundCaliburStroke);
    if (g_ShotTimer[slot] == kSpreadEnd + 1) {
      g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], -kCaliburTurnBack);
      g_ShotParamC[slot] = 0;
      g_ShotParamA[slot] = g_ShotX[slot];
      g_ShotParamB[slot] = g_ShotY[slot];
    }
  } else {
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(along, distance, s, 300.0);
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(along, distance, s, 300.0);
    g_ShotParamC[slot] += 25;
    g_ShotTimer[slot] += 1;
    const int t = g_ShotTimer[slot];
    if (t == kThinOutAge && !KeptBlade(g_ShotParamE[slot])) RemoveShot(slot);
    if (t > kThinOutAge) g_ShotParamC[slot] += 15;
    if (t > kCaliburLeaveAge && ShotOutsideMargin(slot, SHOT_WIDE_MARGIN)) RemoveShot(slot);
  }
  DrawShotCell(kCellCalibur, 2.0, TurnShotAngle(g_ShotAngle[slot], -double(SHOT_EIGHTH_TURN)));
  return 0;
}

// ---- Type 55: three big meteors (E = 0..2) that home on enemies for 200 frames, each trailed
// by eight afterimages (E = 3..26) that jump to their leader every 6 frames.
// Big: C the target enemy slot. Small: D the leader's shot slot. g_MeteorSlots holds each big
// meteor's shot slot from the fire, and a big meteor's new enemy slot once it changes target,
// so that the search skips whatever numbers it holds ----

namespace {
constexpr int kBigMeteors = 3;
constexpr int kMeteorHoming = 200;
constexpr int kTrailEnd = 220;
constexpr int kBigMeteorSide = 60, kSmallMeteorSide = 40;
constexpr int kMeteorGlow = 120;

// The next occupied enemy slot after the cursor in g_WorkValue; 100 when the search passes
// slot 99 without one.
void AdvanceMeteorCursor() {
  for (int i = g_WorkValue < 0 ? 0 : g_WorkValue + 1; i < ENEMY_SLOT_COUNT; ++i) {
    if (g_EnemyContactDamage[i] >= 1) {
      g_WorkValue = i;
      return;
    }
  }
  g_WorkValue = ENEMY_SLOT_COUNT;
}

bool HeldByMeteorSlots(int enemySlot) {
  for (int j = 0; j < METEOR_SLOT_COUNT; ++j)
    if (g_MeteorSlots[j] == enemySlot) return true;
  return false;
}

// A big meteor whose target is gone takes the first occupied enemy slot that g_MeteorSlots
// does not hold, if there is one. Returns whether it has a target slot to steer for.
bool KeepMeteorTarget(int slot) {
  const int target = g_ShotParamC[slot];
  if (IsEnemyTarget(target) && g_EnemyContactDamage[target] >= 1) return true;
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
    if (g_EnemyContactDamage[i] > 0 && !HeldByMeteorSlots(i)) {
      g_ShotParamC[slot] = i;
      g_MeteorSlots[g_ShotParamE[slot]] = i;
      return true;
    }
  }
  // Nothing new: a dead slot's last position still steers; no slot at all means straight on.
  return IsEnemyTarget(target);
}

// Meteors glow: drawn additively.
void DrawMeteor(double scale) {
  DrawShotCellBlended(2, kMeteorGlow, kCellMeteor, scale,
                      TurnShotAngle(g_ShotAngle[g_CurrentSlot], -double(SHOT_EIGHTH_TURN)));
}

void UpdateBigMeteor(int slot) {
  const int t = g_ShotTimer[slot];
  if (g_ShotParamE[slot] == 0 && t % 10 == 0) PlayWeaponSound(kSoundMeteorTrail);
  const double pace = 16.0 * double(g_ShotSpeedStat[slot] + 25) * 3.0;
  g_ShotX[slot] += ShotOffsetX(g_ShotAngle[slot], pace, 1.0, 375.0);
  g_ShotY[slot] += ShotOffsetY(g_ShotAngle[slot], pace, 1.0, 375.0);
  if (t < kMeteorHoming && KeepMeteorTarget(slot)) {
    const int target = g_ShotParamC[slot];
    const float heading = WrapShotAngle(g_ShotAngle[slot]);
    const float aim = AimAt(g_ShotX[slot], g_ShotY[slot], g_EnemyX[target], g_EnemyY[target]);
    const double turn = double(g_ShotSpeedStat[slot] + 10) * TURN_STEP_10 / 60.0;
    // The snap is followed by a turn in every case.
    const float snapped = HeadingWithin(heading, aim, turn) ? aim : heading;
    g_ShotAngle[slot] = TurnTowardAngle(snapped, aim, turn);
  }
  g_ShotTimer[slot] += 1;
  DrawMeteor(3.0);
}

void UpdateSmallMeteor(int slot) {
  const int leader = g_ShotParamD[slot];
  if (g_ShotTimer[slot] % 6 == 0 && leader >= 0 && leader < SHOT_SLOT_COUNT) {
    g_ShotX[slot] = g_ShotX[leader];
    g_ShotY[slot] = g_ShotY[leader];
    g_ShotAngle[slot] = g_ShotAngle[leader];
  }
  g_ShotTimer[slot] += 1;
  DrawMeteor(2.0);
  if (g_ShotTimer[slot] > kTrailEnd) RemoveShot(slot);
}
} // namespace

int FireWeapon55() {
  g_WorkValue = -1;
  for (g_NewSlot = 0; NextVolleySlot(27); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const bool big = k < kBigMeteors;
    const int side = big ? kBigMeteorSide : kSmallMeteorSide;
    const int heading = RandomUpTo(360);
    FillFiredShot(slot, 55, 15, g_PlayerX, g_PlayerY, SHOT_ATTR_PIERCE, side, side,
                  ShotDegreeUnits(heading), 0, 0);
    g_ShotTimer[slot] = big ? 0 : (k - kBigMeteors) / 3;
    g_ShotParamE[slot] = k;
    if (k < g_LiveEnemyCount) AdvanceMeteorCursor();
    g_ShotParamC[slot] = g_WorkValue;
    g_ShotParamD[slot] = g_MeteorSlots[k % kBigMeteors];
    if (big) g_MeteorSlots[k] = slot;
    ++g_BurstCount;
  }
  FinishFire(kSoundMeteors);
  return 0;
}

int UpdateShot55() {
  const int slot = g_CurrentSlot;
  if (g_ShotParamE[slot] < kBigMeteors) UpdateBigMeteor(slot);
  else UpdateSmallMeteor(slot);
  if (g_ShotTimer[slot] > kMeteorHoming && ShotOutsideField(slot)) RemoveShot(slot);
  return 0;
}
