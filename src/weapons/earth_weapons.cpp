// The earth element: two main weapons (25, 26), two sub weapons (27, 28), two slash weapons
// (29, 30) and two bombs (31, 32), firing in all directions round the ship. Each fire routine
// fills its volley from the ship's position in g_PlayerX, g_PlayerY; each shot routine moves,
// draws and removes the shot in g_CurrentSlot. Types 28, 29 and 30 keep their pieces on a
// circle round the ship or on a line to it by aiming between the ship and the piece.
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "common/screen_utils.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"
#include "weapons/weapon_routines.h"

namespace {

constexpr float kStep12 = 0.20943284f; // 12 degree units

constexpr int kEarthElement = 3;

// Sounds (entries of g_SoundHandles).
constexpr int kSoundStones = 34, kSoundKnives = 35, kSoundKunai = 36, kSoundLeaves = 37;
constexpr int kSoundFlail = 39, kSoundFlailSwing = 40, kSoundCatastropheTurn = 41;
constexpr int kSoundCatastrophe = 42, kSoundQuake = 43, kSoundQuakeReturn = 44;
constexpr int kSoundTiger = 45, kSoundTigerRoar = 46;

// The angle from the ship to the piece and the whole distance between them.
float AimFromShip(int slot) { return AimAt(g_PlayerX, g_PlayerY, g_ShotX[slot], g_ShotY[slot]); }
int AimedDistance() { return TruncateToInt(g_AimDistance); }

// Moves the shot by trunc(cos a x f1 / div), trunc(sin a x f1 / div).
void StepAlong(int slot, float a, double f1, double div) {
  g_ShotX[slot] += ShotOffsetX(a, f1, 1.0, div);
  g_ShotY[slot] += ShotOffsetY(a, f1, 1.0, div);
}

} // namespace

// ---- Type 25: three stones thrown straight out, their directions turning with the battle
// clock at different rates. A, B: origin ----

int FireWeapon25() {
  for (g_NewSlot = 0; NextVolleySlot(3); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const float heading = float(double(g_BattleFrame) * double(DEGREE_UNIT) * (k + 3) * 2.0 +
                                double(k) * double(BATTLE_PI) * 2.0 / 3.0);
    FillFiredShot(slot, 25, 12, 0, 0, 0, 24, 24, heading, 0, 0);
    g_ShotTimer[slot] = 15;
    SetShotOriginAtShip(slot);
    ++g_BurstCount;
  }
  FinishFire(kSoundStones);
  return 0;
}

int UpdateShot25() {
  const int slot = g_CurrentSlot;
  const float a = g_ShotAngle[slot];
  const double t = double(g_ShotTimer[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 100);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(a, t, speed, 75.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(a, t, speed, 75.0);
  g_ShotTimer[slot] += 5;
  if (ShotOutsideField(slot)) RemoveShot(slot);
  DrawShotCell(27, 1.5, a);
  return 0;
}

// ---- Type 26: four knives spiral out from the firing point for min(s, 149) + 1 frames, then
// fly straight on. A, B: spiral centre, then the start of the flight; C: flight distance ----

namespace {
constexpr int kSpiralLongest = 149;

double KnifeTurn(int s) { return double(s + 50) * double(DEGREE_UNIT) / 50.0; }
} // namespace

int FireWeapon26() {
  const int s = FiredShotSpeedStat(0);
  for (g_NewSlot = 0; NextVolleySlot(4); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const float heading =
        float(double(g_BurstCount) * double(BATTLE_PI) / 2.0 +
              double(g_BattleFrame) * double(DEGREE_UNIT) * double(s + 50) / 50.0);
    FillFiredShot(slot, 26, 26, 0, 0, 0, 30, 30, heading, 0, 0);
    SetShotOriginAtShip(slot);
    ++g_BurstCount;
  }
  FinishFire(kSoundKnives);
  return 0;
}

int UpdateShot26() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  const int s = g_ShotSpeedStat[slot];
  const float a = g_ShotAngle[slot];
  if (t > s || t > kSpiralLongest) {
    g_ShotParamC[slot] += 10;
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(a, g_ShotParamC[slot]);
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(a, g_ShotParamC[slot]);
    if (ShotOutsideField(slot)) RemoveShot(slot);
  } else {
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(a, 10 * t + 30);
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(a, 10 * t + 30);
    g_ShotAngle[slot] = TurnShotAngle(a, KnifeTurn(s));
    if (t == s || t == kSpiralLongest) {
      g_ShotParamA[slot] = g_ShotX[slot];
      g_ShotParamB[slot] = g_ShotY[slot];
    }
  }
  g_ShotTimer[slot] += 1;
  DrawShotCell(28, 1.5, 0.0f);
  return 0;
}

// ---- Type 27: thirty-six knives in all directions, bouncing off the screen edges up to twice.
// A, B: origin of the current leg; C: bounces so far ----

namespace {
constexpr int kKunaiBounces = 2;

void BounceKunai(int slot, float heading) {
  g_ShotParamC[slot] += 1;
  g_ShotParamA[slot] = g_ShotX[slot];
  g_ShotParamB[slot] = g_ShotY[slot];
  g_ShotTimer[slot] = 0;
  g_ShotAngle[slot] = heading;
}
} // namespace

int FireWeapon27() {
  for (g_NewSlot = 0; NextVolleySlot(36); ++g_NewSlot) {
    const int slot = g_NewSlot;
    FillFiredShot(slot, 27, 27, 0, 0, 0, 24, 24, ShotDegreeUnits(10 * g_BurstCount), 0, 0);
    SetShotOriginAtShip(slot);
    ++g_BurstCount;
  }
  FinishFire(kSoundKunai);
  return 0;
}

int UpdateShot27() {
  const int slot = g_CurrentSlot;
  g_ShotTimer[slot] += 20;
  const double t = double(g_ShotTimer[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 150);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], t, speed, 200.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], t, speed, 200.0);
  DrawShotCell(29, 1.5, TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)));
  const int x = g_ShotX[slot], y = g_ShotY[slot];
  if ((x > FIELD_WIDTH || x < 0) && g_ShotParamC[slot] < kKunaiBounces)
    BounceKunai(slot, MirrorShotAngleX(g_ShotAngle[slot]));
  if ((y < 0 || y > FIELD_HEIGHT) && g_ShotParamC[slot] < kKunaiBounces)
    BounceKunai(slot, MirrorShotAngleY(g_ShotAngle[slot]));
  if (x > 720 || x < -80 || y < -80 || y > 560) RemoveShot(slot);
  return 0;
}

// ---- Type 28: twelve leaves circle the ship at 80 px as a barrier until age 99, then fly off
// along the tangent. A, B: the firing point; C: the distance measured this frame ----

namespace {
constexpr int kLeafOrbitEnd = 100;
constexpr int kLeafRadius = 80;
} // namespace

int FireWeapon28() {
  for (g_NewSlot = 0; NextVolleySlot(12); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int dx = RandomUpTo(10);
    const int dy = RandomUpTo(10);
    FillFiredShot(slot, 28, 75, g_PlayerX + dx - 5, g_PlayerY + dy - 5, SHOT_ATTR_ERASE, 40, 40,
                  0.0f, 0, 0);
    SetShotOriginAtShip(slot);
    ++g_BurstCount;
  }
  FinishFire(kSoundLeaves);
  return 0;
}

int UpdateShot28() {
  const int slot = g_CurrentSlot;
  g_ShotTimer[slot] += 1;
  const int t = g_ShotTimer[slot];
  if (t < kLeafOrbitEnd) {
    g_ShotAngle[slot] = AimAt(g_ShotX[slot], g_ShotY[slot], g_PlayerX, g_PlayerY);
    g_ShotParamC[slot] = AimedDistance();
  }
  const float toShip = g_ShotAngle[slot];
  StepAlong(slot, TurnShotAngle(toShip, double(SHOT_QUARTER_TURN)),
            g_ShotSpeedStat[slot] + 50, 10.0);
  if (t < kLeafOrbitEnd) {
    // Back onto the circle, by the error measured before the step.
    const int d = g_ShotParamC[slot];
    if (d < kLeafRadius) StepAlong(slot, toShip, -(kLeafRadius - d), 1.0);
    if (d > kLeafRadius) StepAlong(slot, toShip, d - kLeafRadius, 1.0);
  }
  const int x = g_ShotX[slot], y = g_ShotY[slot];
  if ((x > 680 || x < -40 || y < -40 || y > 520) && t > kLeafOrbitEnd) RemoveShot(slot);
  DrawShotCell(30, 2.0, float(double(g_BattleFrame) * 10.0 * double(DEGREE_UNIT) + slot));
  return 0;
}

// ---- Type 29: a flail: a head (C = 0) circles the ship at 120 px on a chain of four links
// (C = 1..4) until age 119, then all five pieces are thrown outward. E: the head's slot in a
// link; the head keeps its distance to the ship there ----

namespace {
constexpr int kFlailOrbitEnd = 120;
constexpr int kFlailRadius = 120;

void UpdateFlailHead(int slot) {
  const int s = g_ShotSpeedStat[slot];
  const float a = AimFromShip(slot);
  const int d = AimedDistance();
  StepAlong(slot, TurnShotAngle(a, double(SHOT_QUARTER_TURN)), s, 5.0);
  if (d < kFlailRadius) StepAlong(slot, a, kFlailRadius - d, 2.0);
  if (d > kFlailRadius) StepAlong(slot, a, -(d - kFlailRadius), 2.0);
  g_ShotAngle[slot] = AimFromShip(slot);
  g_ShotParamE[slot] = AimedDistance();
  DrawShotCell(31, 2.0, TurnShotAngle(g_ShotAngle[slot], double(SHOT_EIGHTH_TURN)));
  if (g_ShotTimer[slot] % 20 == 10) PlayWeaponSound(kSoundFlailSwing);
}

// A link sits on the line from the ship to its head at (5 - C) / 5 of the head's distance. The
// head, in the lowest slot of the volley, has already stepped this frame and cannot have been
// removed while in orbit.
void UpdateFlailLink(int slot) {
  const int head = g_ShotParamE[slot];
  const double reach = double(g_ShotParamE[head]) * (5 - g_ShotParamC[slot]);
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[head], reach, 1.0, 5.0);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[head], reach, 1.0, 5.0);
  DrawShotCell(32, 2.0, 0.0f);
}

void UpdateThrownFlail(int slot) {
  if (g_ShotTimer[slot] == kFlailOrbitEnd + 1) g_ShotAngle[slot] = AimFromShip(slot);
  StepAlong(slot, g_ShotAngle[slot], g_ShotSpeedStat[slot], 10.0);
  if (g_ShotParamC[slot] == 0)
    DrawShotCell(31, 2.0, TurnShotAngle(g_ShotAngle[slot], -double(SHOT_EIGHTH_TURN)));
  else
    DrawShotCell(32, 2.0, 0.0f);
  const int x = g_ShotX[slot], y = g_ShotY[slot];
  if (x > 700 || x < -60 || y > 540 || y < -60) RemoveShot(slot);
}
} // namespace

int FireWeapon29() {
  const int speedExtra = SlashSpeedExtra(100);
  for (g_NewSlot = 0; NextVolleySlot(5); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    if (k == 0) g_WorkValue = slot; // the head
    FillFiredShot(slot, 29, 25, g_PlayerX, g_PlayerY, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, 40, 40,
                  BATTLE_PI, speedExtra, 0);
    g_ShotParamC[slot] = k;
    g_ShotParamD[slot] = 25;
    g_ShotParamE[slot] = g_WorkValue;
    ++g_BurstCount;
  }
  FinishFire(kSoundFlail);
  return 0;
}

int UpdateShot29() {
  const int slot = g_CurrentSlot;
  if (g_ShotTimer[slot] >= kFlailOrbitEnd) UpdateThrownFlail(slot);
  else if (g_ShotParamC[slot] == 0) UpdateFlailHead(slot);
  else UpdateFlailLink(slot);
  g_ShotTimer[slot] += 1;
  return 0;
}

// ---- Type 30: four heads (C = 0) go out right, down, left and up, each trailing nine followers
// (C = 1..9) on the line to the ship; at age 20 they are flung out, at 70 they stop and then
// home on the ship until they reach it. A, B: the head's velocity, then A its speed;
// D: the head's slot ----

namespace {
constexpr int kHeadOutEnd = 20;
constexpr int kHeadStop = 70;

struct Offset {
  int dx, dy;
};
constexpr Offset kHeadDirections[4] = {{3, 0}, {0, 3}, {-3, 0}, {0, -3}};

double CatastropheScale(int slot) { return double(g_ShotHitWidth[slot] / 20); }

void UpdateCatastropheHead(int slot) {
  const int t = g_ShotTimer[slot];
  if (t <= kHeadOutEnd) {
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kStep12);
    g_ShotX[slot] += g_ShotParamA[slot];
    g_ShotY[slot] += g_ShotParamB[slot];
    if (t == kHeadOutEnd) {
      g_ShotParamA[slot] = 15;
      // A head standing exactly on the ship is flung downward.
      const bool onShip = g_ShotX[slot] == g_PlayerX && g_ShotY[slot] == g_PlayerY;
      g_ShotAngle[slot] = onShip ? SHOT_QUARTER_TURN : AimFromShip(slot);
      PlayWeaponSound(kSoundCatastropheTurn);
    }
  }
  if (t == kHeadStop) g_ShotParamA[slot] = 0;
  if (t > kHeadStop) {
    g_ShotAngle[slot] = AimAt(g_ShotX[slot], g_ShotY[slot], g_PlayerX, g_PlayerY);
    g_ShotParamA[slot] += 1;
  }
  if (t > kHeadOutEnd - 1)
    StepAlong(slot, g_ShotAngle[slot],
              double(g_ShotParamA[slot]) * (g_ShotSpeedStat[slot] + 50), 200.0);
  g_ShotTimer[slot] += 1;
  // Home: the distance measured before this frame's step has fallen below the speed.
  if (g_ShotTimer[slot] >= kHeadStop + 1 && g_AimDistance < float(g_ShotParamA[slot]))
    RemoveShot(slot);
  else
    DrawShotCell(33, CatastropheScale(slot), ShotDegreeUnits(g_ShotTimer[slot] * 22.0));
}

// A follower sits at C / 10 of the way from the ship to its head, and vanishes once the head's
// slot no longer holds a live shot of this type (its head lies in a lower slot, so it has
// already stepped this frame).
void UpdateCatastropheFollower(int slot) {
  const int head = g_ShotParamD[slot];
  const int c = g_ShotParamC[slot];
  g_ShotX[slot] = (g_ShotX[head] * c + (10 - c) * g_PlayerX) / 10;
  g_ShotY[slot] = (g_ShotY[head] * c + (10 - c) * g_PlayerY) / 10;
  g_ShotTimer[slot] += 1;
  DrawShotCell(33, CatastropheScale(slot), ShotDegreeUnits(g_ShotTimer[slot] * 11.0));
  if (!(ShotSlotInUse(head) && g_ShotType[head] == 30)) RemoveShot(slot);
}
} // namespace

int FireWeapon30() {
  const int grow = TaurusSkillRunning() ? 2 : 1;
  for (const Offset& dir : kHeadDirections) {
    g_BurstCount = 0;
    for (g_NewSlot = 0; NextVolleySlot(10); ++g_NewSlot) {
      const int slot = g_NewSlot;
      const int k = g_BurstCount;
      const float start = ShotDegreeUnits(RandomUpTo(360)); // overwritten at age 20, still drawn
      const int side = grow * (k == 0 ? 60 : 20);
      FillFiredShot(slot, 30, 70, g_PlayerX, g_PlayerY, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, side,
                    side, start, 0, 0);
      if (k == 0) g_WorkValue = slot; // the head
      else g_ShotPower[slot] /= 3;
      g_ShotParamA[slot] = dir.dx;
      g_ShotParamB[slot] = dir.dy;
      g_ShotParamC[slot] = k;
      g_ShotParamD[slot] = g_WorkValue;
      ++g_BurstCount;
    }
  }
  FinishFire(kSoundCatastrophe);
  return 0;
}

int UpdateShot30() {
  const int slot = g_CurrentSlot;
  if (g_ShotParamC[slot] == 0) UpdateCatastropheHead(slot);
  else UpdateCatastropheFollower(slot);
  return 0;
}

// ---- Type 31: two rings of 36 rocks thrown out from the firing point; a rock leaving the
// screen comes back once from the top (even D) or bottom (odd D) at x = 10D. A, B: origin;
// C: extra step after the return; D: index in the volley ----

int FireWeapon31() {
  for (g_NewSlot = 0; NextVolleySlot(72); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const float heading = float(double((k % 36) * 10) * double(DEGREE_UNIT) +
                                double((k / 36) * 5) * double(DEGREE_UNIT));
    FillFiredShot(slot, 31, 80, 0, 0, 0, 40, 40, heading, 0, 0);
    g_ShotTimer[slot] = (k / 36) * 40; // the second ring starts further out
    SetShotOriginAtShip(slot);
    g_ShotParamD[slot] = k;
    ++g_BurstCount;
  }
  FinishFire(kSoundQuake);
  return 0;
}

int UpdateShot31() {
  const int slot = g_CurrentSlot;
  const double t = double(g_ShotTimer[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 100);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], t, speed, 150.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], t, speed, 150.0);
  g_ShotTimer[slot] = g_ShotParamC[slot] + g_ShotTimer[slot] + 8;
  const int x = g_ShotX[slot], y = g_ShotY[slot];
  if (x < 0 || x > FIELD_WIDTH || y < 0 || y > FIELD_HEIGHT) {
    const int d = g_ShotParamD[slot];
    g_ShotParamA[slot] = 10 * d;
    g_ShotParamB[slot] = (d % 2) * FIELD_HEIGHT;
    g_ShotAngle[slot] = float(double((-d) % 2) * double(BATTLE_PI) + double(SHOT_QUARTER_TURN));
    g_ShotTimer[slot] = 0;
    if (g_ShotParamC[slot] != 0) RemoveShot(slot);
    else g_ShotParamC[slot] = 8;
    if (ShotSlotInUse(slot)) PlayWeaponSound(kSoundQuakeReturn);
  }
  DrawShotCell(35, 2.0, g_ShotAngle[slot]);
  return 0;
}

// ---- Type 32: a tiger body (C = 0) races round the screen bouncing off lines 20 px outside it
// and throws a star of eight claws (C = 1) every third frame; when s is a multiple of 3 its last
// throw is a ring of 72. Body: E bounces. Claw: A, B origin; D its reach beyond 300 ----

namespace {
constexpr int kTigerSpeed = 19;
constexpr int kTigerThrowEnd = 219;  // the last throw, beyond the speed stat
constexpr int kTigerRoarEnd = 240;
constexpr int kTigerSideEnd = 250;
constexpr int kTigerRing = -64;      // burst count that makes 72 claws in one throw
constexpr int kClawReach = 300;

void ThrowClaws(int body) {
  const int t = g_ShotTimer[body];
  const bool ring = t >= g_ShotSpeedStat[body] + kTigerThrowEnd;
  for (g_NewSlot = 0; NextVolleySlot(8); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const int units = ring ? 5 * k : 45 * k + 5 * g_BattleFrame;
    const int x = g_ShotX[body], y = g_ShotY[body];
    FillChildShot(slot, 0, 0, SHOT_ATTR_PIERCE, 24, 28, ShotDegreeUnits(units));
    g_ShotParamA[slot] = x;
    g_ShotParamB[slot] = y;
    g_ShotParamC[slot] = 1;
    g_ShotParamD[slot] = (t / 288) * kClawReach;
    ++g_BurstCount;
  }
}

void UpdateTigerBody(int slot) {
  const int s = g_ShotSpeedStat[slot];
  StepAlong(slot, g_ShotAngle[slot], kTigerSpeed, 1.0);
  const int t = g_ShotTimer[slot];
  if (t % 15 == 0 && t < s + kTigerRoarEnd) PlayWeaponSound(kSoundTigerRoar);
  if (g_ShotX[slot] > FIELD_WIDTH + FIELD_MARGIN || g_ShotX[slot] < -FIELD_MARGIN) {
    g_ShotAngle[slot] = MirrorShotAngleX(g_ShotAngle[slot]);
    g_ShotParamE[slot] += 1;
    if (t > s + kTigerSideEnd) RemoveShot(slot);
  }
  if (g_ShotY[slot] < -FIELD_MARGIN || g_ShotY[slot] > FIELD_HEIGHT + FIELD_MARGIN) {
    g_ShotAngle[slot] = MirrorShotAngleY(g_ShotAngle[slot]);
    g_ShotParamE[slot] += 1;
    if (t > s + kTigerRoarEnd) RemoveShot(slot);
  }
  if (t % 3 == 0 && t < s + kTigerThrowEnd + 1) {
    if (t >= s + kTigerThrowEnd) g_BurstCount = kTigerRing;
    ThrowClaws(slot);
    g_BurstCount = 0;
  }
  g_ShotTimer[slot] += 1;
  DrawCarrierBody(g_ShotX[slot], g_ShotY[slot], 2.0,
                  TurnShotAngle(g_ShotAngle[slot], -double(SHOT_EIGHTH_TURN)),
                  CarrierImage(kEarthElement, 0), g_ShotTimer[slot]);
}

void UpdateTigerClaw(int slot) {
  const float a = g_ShotAngle[slot];
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(a, g_ShotTimer[slot]);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(a, g_ShotTimer[slot]);
  if (g_ShotParamD[slot] + kClawReach < g_ShotTimer[slot]) RemoveShot(slot);
  g_ShotTimer[slot] += 10;
  if (ShotOutsideField(slot)) RemoveShot(slot);
  DrawShotImage(g_ShotX[slot], g_ShotY[slot], 1.0, a, CarrierImage(kEarthElement, 1));
}
} // namespace

int FireWeapon32() {
  if (FindFreeShotSlot()) {
    const int slot = g_NewSlot;
    const int drawn = RandomUpTo(4);
    const float heading =
        float(double(drawn) * double(SHOT_EIGHTH_TURN) + double(SHOT_TWELFTH_TURN));
    FillFiredShot(slot, 32, 33, g_PlayerX, g_PlayerY, SHOT_ATTR_PIERCE, 100, 100, heading, 0, 0);
  }
  FinishFire(kSoundTiger);
  return 0;
}

int UpdateShot32() {
  const int slot = g_CurrentSlot;
  if (g_ShotParamC[slot] == 0) UpdateTigerBody(slot);
  else UpdateTigerClaw(slot);
  return 0;
}
