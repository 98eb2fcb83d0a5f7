// The dark element: two main weapons (41, 42), two sub weapons (43, 44), two slash weapons
// (45, 46) and two bombs (47, 48). Most of them seek enemies: they draw a random target among
// the occupied enemy slots (enemy_targets.h) and aim at it, home on it or centre their pattern
// on it. Each fire routine fills its volley from the ship's position in g_PlayerX, g_PlayerY
// (type 42 also from a satellite's); each shot routine moves, draws and removes the shot in
// g_CurrentSlot.
#include "common/screen_utils.h"
#include "common/turn_steps.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/enemy_slots.h"
#include "state/player_state.h"
#include "state/work_registers.h"
#include "weapons/enemy_targets.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"
#include "weapons/weapon_routines.h"
#include "weapons/weapon_steering.h"

namespace {

constexpr float kStepTwelfthPi = 0.2617994f;    // pi / 12
constexpr float kStep2 = 0.034905475f;          // 2 degree units
constexpr float kStepEighteenthPi = 0.17453294f; // pi / 18
constexpr float kStepTwentiethPi = 0.15707964f; // pi / 20

constexpr int kDarkElement = 5;

// Sounds (entries of g_SoundHandles).
constexpr int kSoundHaze = 60, kSoundFamiliars = 61, kSoundForce = 62, kSoundForceTurn = 63;
constexpr int kSoundSpears = 64, kSoundSpearsDart = 65, kSoundScythes = 66;
constexpr int kSoundScythesSweep = 67, kSoundChaos = 68, kSoundChaosSweep = 69;
constexpr int kSoundSpells = 70, kSoundSpellsLaunch = 71, kSoundSabers = 72;
constexpr int kSoundSabersBody = 73;

// Cells of g_ShotSprites.
constexpr int kCellHaze = 44, kCellFamiliar = 45, kCellForce = 46, kCellSpear = 48;
constexpr int kCellScythe = 49, kCellChaos = 50, kCellSpell = 51;

// The enemy's position a target names; a shot without a target keeps its own.
int TargetX(int target, int fallback) {
  return IsEnemyTarget(target) ? g_EnemyX[target] : fallback;
}
int TargetY(int target, int fallback) {
  return IsEnemyTarget(target) ? g_EnemyY[target] : fallback;
}

} // namespace

// ---- Type 41: one bolt straight toward where a random target stood at fire.
// A, B: origin; C: the step of the distance t per frame ----

int FireWeapon41() {
  const int target = DrawRandomEnemyTarget();
  if (FindFreeShotSlot()) {
    const int slot = g_NewSlot;
    const float heading = AimAtEnemyTarget(g_PlayerX, g_PlayerY, target);
    FillFiredShot(slot, 41, 90, g_PlayerX, g_PlayerY, 0, 26, 26, heading, 0, 0);
    g_ShotTimer[slot] = 30;
    SetShotOriginAtShip(slot);
    g_ShotParamC[slot] = 16;
  }
  FinishFire(kSoundHaze);
  return 0;
}

int UpdateShot41() {
  const int slot = g_CurrentSlot;
  const double t = double(g_ShotTimer[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 50);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], t, speed, 100.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], t, speed, 100.0);
  g_ShotTimer[slot] += g_ShotParamC[slot];
  if (ShotOutsideField(slot)) RemoveShot(slot);
  DrawShotCell(kCellHaze, 2.0, 0.0f);
  return 0;
}

// ---- Type 42: two familiars fly out in random directions, turn toward one shared target and
// lock on. C: the target; D: speed factor (1 while homing, 3 once locked) ----

namespace {
constexpr float kFamiliarLockWindow = 0.0436318f;
constexpr float kFamiliarTurn = 0.043631844f; // 2.5 degree units
constexpr int kFamiliarSide = 30;
constexpr int kFamiliarLockedSpeed = 3;
} // namespace

int FireWeapon42() {
  const int target = DrawRandomEnemyTarget();
  for (g_NewSlot = 0; NextVolleySlot(2); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int heading = RandomUpTo(360);
    FillFiredShot(slot, 42, 45, g_PlayerX, g_PlayerY, 0, 0, 0, ShotDegreeUnits(heading), 0, 0);
    g_ShotParamC[slot] = target;
    g_ShotParamD[slot] = 1;
    ++g_BurstCount;
  }
  FinishFire(kSoundFamiliars);
  return 0;
}

int UpdateShot42() {
  const int slot = g_CurrentSlot;
  const int s = g_ShotSpeedStat[slot];
  const double pace = 7.0 * double(g_ShotParamD[slot]) * double(s + 50);
  g_ShotX[slot] += ShotOffsetX(g_ShotAngle[slot], pace, 1.0, 100.0);
  g_ShotY[slot] += ShotOffsetY(g_ShotAngle[slot], pace, 1.0, 100.0);
  g_ShotAngle[slot] = WrapShotAngle(g_ShotAngle[slot]);
  g_ShotTimer[slot] += 1;
  const int t = g_ShotTimer[slot];
  // Without a target the familiar keeps its heading: it aims where it already flies.
  const int target = g_ShotParamC[slot];
  const float aim = IsEnemyTarget(target)
                        ? AimAt(g_ShotX[slot], g_ShotY[slot], g_EnemyX[target], g_EnemyY[target])
                        : g_ShotAngle[slot];
  if (HeadingWithin(g_ShotAngle[slot], aim, kFamiliarLockWindow) || t > s) {
    if (t <= s / 2) g_ShotAngle[slot] = aim;
    g_ShotParamD[slot] = kFamiliarLockedSpeed;
    g_ShotHitWidth[slot] = kFamiliarSide;
    g_ShotHitHeight[slot] = kFamiliarSide;
  }
  if (g_ShotParamD[slot] == 1) {
    g_ShotAngle[slot] = TurnTowardAngle(g_ShotAngle[slot], aim, kFamiliarTurn);
    if (g_ShotHitHeight[slot] > kFamiliarSide - 1) g_ShotHitWidth[slot] = kFamiliarSide;
    else g_ShotHitHeight[slot] += 1;
  }
  if (ShotOutsideField(slot)) RemoveShot(slot);
  DrawShotCellBlended(1, 9 * g_ShotHitHeight[slot], kCellFamiliar, 2.0, g_ShotAngle[slot]);
  return 0;
}

// ---- Type 43: a ring of eighteen born round a random target (round the ship without one)
// that opens, spins and collapses. A, B: centre; C: radius; D: the radius's speed ----

namespace {
constexpr int kForceTurnAge = 20;
} // namespace

int FireWeapon43() {
  const int target = DrawRandomEnemyTarget();
  const int centreX = TargetX(target, g_PlayerX);
  const int centreY = TargetY(target, g_PlayerY);
  for (g_NewSlot = 0; NextVolleySlot(18); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 43, 22, 0, 0, SHOT_ATTR_PIERCE, 36, 36,
                  float(double(k) * double(BATTLE_PI) / 9.0), 0, 25);
    g_ShotParamA[slot] = centreX;
    g_ShotParamB[slot] = centreY;
    g_ShotParamD[slot] = 10;
    ++g_BurstCount;
  }
  FinishFire(kSoundForce);
  return 0;
}

int UpdateShot43() {
  const int slot = g_CurrentSlot;
  const double radius = double(g_ShotParamC[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 100);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], radius, speed, 150.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], radius, speed, 150.0);
  if (g_ShotTimer[slot] == kForceTurnAge) PlayWeaponSound(kSoundForceTurn);
  if (g_ShotParamD[slot] < 1) g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStepTwelfthPi);
  g_ShotParamC[slot] += g_ShotParamD[slot];
  if (g_ShotTimer[slot] % 2 == 0) g_ShotParamD[slot] -= 1;
  if (g_ShotParamC[slot] < 0) RemoveShot(slot);
  g_ShotTimer[slot] += 1;
  DrawShotCell(kCellForce, 2.0, g_ShotAngle[slot]);
  return 0;
}

// ---- Type 44: sixteen spears burst out from the ship, then each darts at a random target of
// its own (straight right without one). A, B: origin; C: distance; D: its step per frame ----

namespace {
constexpr int kSpearDartAge = 21;
constexpr int kSpearDartSpeed = 20;
constexpr int kSpearLeaveAge = 60;
constexpr int kSpearMargin = 120;
} // namespace

int FireWeapon44() {
  for (g_NewSlot = 0; NextVolleySlot(16); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 44, 38, 0, 0, 0, 40, 40, float(double(k) * double(BATTLE_PI) / 8.0), 0, 25);
    SetShotOriginAtShip(slot);
    g_ShotParamD[slot] = 7;
    ++g_BurstCount;
  }
  FinishFire(kSoundSpears);
  return 0;
}

int UpdateShot44() {
  const int slot = g_CurrentSlot;
  const double distance = double(g_ShotParamC[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 50);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], distance, speed, 100.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], distance, speed, 100.0);
  if (g_ShotTimer[slot] == kSpearDartAge) {
    g_ShotParamA[slot] = g_ShotX[slot];
    g_ShotParamB[slot] = g_ShotY[slot];
    g_ShotParamC[slot] = 0;
    g_ShotParamD[slot] = kSpearDartSpeed;
    PlayWeaponSound(kSoundSpearsDart);
    const int target = DrawRandomEnemyTarget();
    g_ShotAngle[slot] = AimAtEnemyTarget(g_ShotX[slot], g_ShotY[slot], target);
  }
  g_ShotTimer[slot] += 1;
  g_ShotParamC[slot] += g_ShotParamD[slot];
  if (g_ShotTimer[slot] > kSpearLeaveAge && ShotOutsideMargin(slot, kSpearMargin)) RemoveShot(slot);
  DrawShotCell(kCellSpear, 2.0, TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)));
  return 0;
}

// ---- Types 45 and 46: blades round the ship that fade in while winding up for 24 frames,
// sweep the other way after it and fade out from age 71. C: the blades' opacity step count.
// 45, four scythes three box widths out; 46, eight blades on random ellipses (A, B radii) ----

namespace {
constexpr int kWindUpEnd = 24;
constexpr int kFadeOutFrom = 70;
constexpr int kBladeSide = 42;

// The box of a blade fired now: twice as large while the Taurus skill runs.
int BladeSide() { return TaurusSkillRunning() ? kBladeSide << 1 : kBladeSide; }

// Age, wind-up or sweep turn, the sweep sound at age 24, and the fade; a blade that has faded
// out is removed (and finishes its frame).
void StepBlade(int slot, double windUpTurn, double sweepTurn, int sweepSound) {
  g_ShotTimer[slot] += 1;
  const int t = g_ShotTimer[slot];
  if (t > kWindUpEnd) {
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], sweepTurn);
  } else {
    g_ShotParamC[slot] += 1;
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], windUpTurn);
    if (t == kWindUpEnd) PlayWeaponSound(sweepSound);
  }
  if (t > kFadeOutFrom) g_ShotParamC[slot] -= 1;
  if (g_ShotParamC[slot] < 0) RemoveShot(slot);
}
} // namespace

int FireWeapon45() {
  const int side = BladeSide();
  for (g_NewSlot = 0; NextVolleySlot(4); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 45, 25, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, side, side,
                  float(double(k) * double(BATTLE_PI) / 2.0), 0, 0);
    ++g_BurstCount;
  }
  FinishFire(kSoundScythes);
  return 0;
}

int UpdateShot45() {
  const int slot = g_CurrentSlot;
  const double pace = double(g_ShotSpeedStat[slot] + 20);
  StepBlade(slot, pace * double(kStep2) / 70.0, -(pace * double(kStepEighteenthPi) / 70.0),
            kSoundScythesSweep);
  const int width = g_ShotHitWidth[slot];
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], width, 3.0);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], width, 3.0);
  DrawShotCellBlended(1, 10 * g_ShotParamC[slot], kCellScythe, double(width / 20),
                      TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)));
  return 0;
}

int FireWeapon46() {
  const int side = BladeSide();
  const int speedExtra = SlashSpeedExtra(0);
  for (g_NewSlot = 0; NextVolleySlot(8); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 46, 31, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, side, side,
                  float(double(k) * double(BATTLE_PI) / 2.0), speedExtra, 0);
    const int s = g_ShotSpeedStat[slot];
    if (k <= 3) {
      const int across = RandomUpTo(50);
      g_ShotParamA[slot] = across + s + 40;
    } else {
      g_ShotParamA[slot] = s + 90;
    }
    const int down = RandomUpTo(50);
    g_ShotParamB[slot] = down + s + 40;
    ++g_BurstCount;
  }
  FinishFire(kSoundChaos);
  return 0;
}

int UpdateShot46() {
  const int slot = g_CurrentSlot;
  StepBlade(slot, -kStep2, -kStepTwentiethPi, kSoundChaosSweep);
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], g_ShotParamA[slot]);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], g_ShotParamB[slot]);
  DrawShotCellBlended(1, 12 * g_ShotParamC[slot], kCellChaos, double(g_ShotHitWidth[slot] / 20),
                      TurnShotAngle(g_ShotAngle[slot], double(SHOT_EIGHTH_TURN)));
  return 0;
}

// ---- Type 47: ninety-nine spells appear all over the field, turn to follow random targets
// for 60 frames without hitting, then launch along their last heading, ever faster.
// A, B: spawn point; C: distance; D: the target ----

namespace {
constexpr int kSpellLaunchAge = 60;
constexpr int kSpellSide = 40;
} // namespace

int FireWeapon47() {
  for (g_NewSlot = 0; NextVolleySlot(99); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int spawnX = RandomUpTo(640);
    const int spawnY = RandomUpTo(480);
    const int target = DrawRandomEnemyTarget();
    FillFiredShot(slot, 47, 44, 0, 0, 0, 0, kSpellSide, AimAtEnemyTarget(spawnX, spawnY, target), 0,
                  25);
    g_ShotParamA[slot] = spawnX;
    g_ShotParamB[slot] = spawnY;
    g_ShotParamD[slot] = target;
    ++g_BurstCount;
  }
  FinishFire(kSoundSpells);
  return 0;
}

int UpdateShot47() {
  const int slot = g_CurrentSlot;
  const double distance = double(g_ShotParamC[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 50);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], distance, speed, 1000.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], distance, speed, 1000.0);
  g_ShotTimer[slot] += 1;
  const int t = g_ShotTimer[slot];
  if (t == kSpellLaunchAge) {
    g_ShotHitWidth[slot] = kSpellSide;
    PlayWeaponSound(kSoundSpellsLaunch);
    g_ShotParamD[slot] = DrawRandomEnemyTarget();
  }
  if (t <= kSpellLaunchAge)
    g_ShotAngle[slot] = AimAtEnemyTarget(g_ShotX[slot], g_ShotY[slot], g_ShotParamD[slot]);
  else g_ShotParamC[slot] += t;
  if (ShotOutsideField(slot)) RemoveShot(slot);
  DrawShotCellBlended(1, 2 * t, kCellSpell, 2.0,
                      TurnShotAngle(g_ShotAngle[slot], double(SHOT_QUARTER_TURN)));
  return 0;
}

// ---- Type 48: a great body drifting across the field (C = 0, never hits) and fifteen sabers
// (C = 1..15) that approach unseen, then dash at random targets every 100 active frames,
// mirrored off the edges. A, B: the dash's origin; D: opacity; E: active frames ----

namespace {
constexpr int kBodyFadeOutAge = 299;
constexpr int kSaberSide = 50;
constexpr int kSaberDashFrames = 20;
constexpr int kSaberDashSpeed = 25;
constexpr int kSaberFadeIn = 51;
constexpr int kSaberFadeOutFrom = 200; // active frames beyond the speed stat
constexpr int kBodyWings = 9;          // the ninth image repeats the first
constexpr float kSaberDrawTurn = TURN_STEP_15; // drawn this far past a right angle to the heading

void UpdateSaberBody(int slot) {
  g_ShotTimer[slot] += 1;
  const int t = g_ShotTimer[slot];
  if (t % 10 == 0) PlayWeaponSound(kSoundSabersBody);
  if (t > kBodyFadeOutAge) {
    g_ShotParamE[slot] -= 3;
    g_ShotX[slot] += 4;
  } else {
    g_ShotParamE[slot] += 1;
    g_ShotX[slot] += 1;
  }
  if (g_ShotParamE[slot] < 0) RemoveShot(slot);
  SetBlendMode(1, 4 * g_ShotParamE[slot]);
  const int x = g_ShotX[slot], y = g_ShotY[slot];
  for (int i = 0; i < kBodyWings; ++i) {
    const double quarter = double(i) * double(BATTLE_PI) / 4.0;
    const float around = float(quarter + double(5 * t) * double(DEGREE_UNIT));
    const float facing = float(quarter + double(5 * t + 105) * double(DEGREE_UNIT));
    DrawShotImage(x + ShotOffsetX(around, 80.0), y + ShotOffsetY(around, 240.0), 1.0, facing,
                  CarrierImage(kDarkElement, 1));
  }
  DrawShotImage(x, y, 2.0, 0.0f, CarrierImage(kDarkElement, 0));
  SetBlendMode(0, 0);
}

void PlaceOnSaberLine(int slot) {
  const double t = double(g_ShotTimer[slot]);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], t);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], t);
}

// A new line for the saber from (x, y) along heading, its distance back at 0.
void RestartSaberLine(int slot, int x, int y, float heading) {
  g_ShotParamA[slot] = x;
  g_ShotParamB[slot] = y;
  g_ShotTimer[slot] = 0;
  g_ShotAngle[slot] = heading;
}

void UpdateSaber(int slot) {
  if (g_ShotTimer[slot] == 0) g_ShotHitWidth[slot] = kSaberSide;
  if (g_ShotTimer[slot] < 0) {
    PlaceOnSaberLine(slot);
    g_ShotTimer[slot] += 1;
    return;
  }
  PlaceOnSaberLine(slot);
  const int active = g_ShotParamE[slot] += 1;
  if (active <= kSaberFadeIn) g_ShotParamD[slot] += 5;
  if (active >= g_ShotSpeedStat[slot] + kSaberFadeOutFrom) g_ShotParamD[slot] -= 10;
  if (g_ShotParamD[slot] < 0) RemoveShot(slot);
  if (active % 100 > kSaberDashFrames - 1) {
    g_ShotTimer[slot] += 1;
    g_ShotHitWidth[slot] = 0;
  } else {
    g_ShotTimer[slot] += kSaberDashSpeed;
    g_ShotHitWidth[slot] = kSaberSide;
  }
  const int x = g_ShotX[slot], y = g_ShotY[slot];
  if (active % 100 == 0) {
    // Without a target the saber dashes on along its heading.
    const int target = DrawRandomEnemyTarget();
    const float heading =
        IsEnemyTarget(target) ? AimAt(x, y, g_EnemyX[target], g_EnemyY[target]) : g_ShotAngle[slot];
    RestartSaberLine(slot, x, y, heading);
  }
  if (x > FIELD_WIDTH || x < 0)
    RestartSaberLine(slot, (x / FIELD_WIDTH) * FIELD_WIDTH, y, MirrorShotAngleX(g_ShotAngle[slot]));
  if (y < 0 || y > FIELD_HEIGHT)
    RestartSaberLine(slot, x, (y / FIELD_HEIGHT) * FIELD_HEIGHT,
                     MirrorShotAngleY(g_ShotAngle[slot]));
  DrawShotImageBlended(
      1, g_ShotParamD[slot], x, y, 1.0,
      float(double(g_ShotAngle[slot]) + double(SHOT_QUARTER_TURN) + kSaberDrawTurn),
      CarrierImage(kDarkElement, 1));
}
} // namespace

int FireWeapon48() {
  for (g_NewSlot = 0; NextVolleySlot(16); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 48, 44, -40, FIELD_HEIGHT / 2, SHOT_ATTR_PIERCE, 0, kSaberSide,
                  float(double(k) * double(BATTLE_PI) / 8.0), 0, 0);
    g_ShotTimer[slot] = -6 * k;
    const int firstX = RandomUpTo(640);
    const int firstY = RandomUpTo(480);
    g_ShotParamA[slot] = firstX;
    g_ShotParamB[slot] = firstY;
    g_ShotParamC[slot] = k;
    ++g_BurstCount;
  }
  FinishFire(kSoundSabers);
  return 0;
}

int UpdateShot48() {
  const int slot = g_CurrentSlot;
  if (g_ShotParamC[slot] == 0) UpdateSaberBody(slot);
  else UpdateSaber(slot);
  return 0;
}
