// The wind element: two main weapons (17, 18), two sub weapons (19, 20), two slash weapons
// (21, 22) and two bombs (23, 24), firing mostly upward and downward. Each fire routine fills its
// volley from the ship's position in g_PlayerX, g_PlayerY; each shot routine moves, draws and
// removes the shot in g_CurrentSlot.
#include <climits>
#include <cstdlib>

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

constexpr float kTurn72nd = 0.08726647f;            // pi / 36
constexpr float kTurn40th = 0.15707964f;            // pi / 20
constexpr float kAeriaDrawTurn = 0.5933931f;        // 34 degree units
constexpr float kSevenEighthsTurn = 5.4977875f;     // 7 pi / 4

constexpr int kWindElement = 2;

// Sounds (entries of g_SoundHandles).
constexpr int kSoundAeria = 24, kSoundTwister = 25, kSoundThunder = 26, kSoundSiren = 27;
constexpr int kSoundGriffin = 28, kSoundSpears = 29, kSoundSpearsThrow = 30, kSoundStorm = 31;
constexpr int kSoundTurtle = 32, kSoundTurtleCall = 33;

} // namespace

// ---- Type 17: four shots fanned up or down by the ship's height at the fire. A, B: origin ----

namespace {
// The band of the ship's height: below `below`, the four headings of k = 0..3.
struct AeriaBand {
  int below;
  float heading[4];
};
constexpr AeriaBand kAeriaBands[5] = {
    {120, {ShotDegreeUnits(75), ShotDegreeUnits(85), ShotDegreeUnits(95), ShotDegreeUnits(105)}},
    {200,
     {SHOT_THREE_QUARTER_TURN, ShotDegreeUnits(75), ShotDegreeUnits(90), ShotDegreeUnits(105)}},
    {280, {ShotDegreeUnits(80), ShotDegreeUnits(100), ShotDegreeUnits(260), ShotDegreeUnits(280)}},
    {360, {SHOT_QUARTER_TURN, ShotDegreeUnits(255), ShotDegreeUnits(270), ShotDegreeUnits(285)}},
    {INT_MAX,
     {ShotDegreeUnits(255), ShotDegreeUnits(265), ShotDegreeUnits(275), ShotDegreeUnits(285)}},
};

const AeriaBand& AeriaBandOf(int y) {
  int b = 0;
  while (y >= kAeriaBands[b].below) ++b;
  return kAeriaBands[b];
}
} // namespace

int FireWeapon17() {
  const AeriaBand& band = AeriaBandOf(g_PlayerY);
  for (g_NewSlot = 0; NextVolleySlot(4); ++g_NewSlot) {
    const int slot = g_NewSlot;
    FillFiredShot(slot, 17, 25, 0, 0, 0, 30, 40, band.heading[g_BurstCount], 0, 25);
    SetShotOriginAtShip(slot);
    ++g_BurstCount;
  }
  FinishFire(kSoundAeria);
  return 0;
}

int UpdateShot17() {
  const int slot = g_CurrentSlot;
  const float a = g_ShotAngle[slot];
  const double t = double(g_ShotTimer[slot]);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(a, t, g_ShotSpeedStat[slot] + 150, 200.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(a, t);
  g_ShotTimer[slot] += 20;
  if (ShotOutsideField(slot)) RemoveShot(slot);
  DrawShotCell(20, 2.0, float(double(a) + double(BATTLE_PI) + kAeriaDrawTurn));
  return 0;
}

// ---- Type 18: two twisters rise and two fall, weaving round the firing x. A: centre line;
// C: -1 up, +1 down; D: turn rate in degree units per frame ----

int FireWeapon18() {
  for (g_NewSlot = 0; NextVolleySlot(4); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const int dir = (k % 2) * 2 - 1;
    FillFiredShot(slot, 18, 30, 0, g_PlayerY + 30 * dir, 0, 36, 36, 0.0f, 0, 25);
    g_ShotParamA[slot] = g_PlayerX;
    g_ShotParamC[slot] = dir;
    g_ShotParamD[slot] = (k / 2) * 30 - 15;
    ++g_BurstCount;
  }
  FinishFire(kSoundTwister);
  return 0;
}

int UpdateShot18() {
  const int slot = g_CurrentSlot;
  const float a = g_ShotAngle[slot];
  g_ShotX[slot] = ShotOffsetY(a, g_ShotSpeedStat[slot] + 50) / 2 + g_ShotParamA[slot];
  g_ShotY[slot] += std::abs(ShotOffsetY(a, 10.0)) * g_ShotParamC[slot];
  g_ShotAngle[slot] = TurnShotAngle(a, double(g_ShotParamD[slot]) * double(DEGREE_UNIT));
  if (g_ShotY[slot] < -FIELD_MARGIN || g_ShotY[slot] > FIELD_HEIGHT + FIELD_MARGIN)
    RemoveShot(slot);
  DrawShotCell(21, 2.0, 0.0f);
  return 0;
}

// ---- Type 19: twenty bolts fall one after another from above the screen around the firing x.
// The timer counts up to 1 while the bolt waits (its box is live up there) ----

int FireWeapon19() {
  const int s = FiredShotSpeedStat(0);
  for (g_NewSlot = 0; NextVolleySlot(20); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int spread = WeaponRandomUpTo(s + 151);
    const int x = g_PlayerX + spread - s / 2 - 75;
    const int height = RandomUpTo(101);
    FillFiredShot(slot, 19, 50, x, -height - 100, SHOT_ATTR_PIERCE, 40, 80, 0.0f, 0, 0);
    g_ShotTimer[slot] = -g_BurstCount;
    ++g_BurstCount;
  }
  FinishFire(kSoundThunder);
  return 0;
}

int UpdateShot19() {
  const int slot = g_CurrentSlot;
  if (g_ShotTimer[slot] > 0) g_ShotY[slot] += 60;
  else g_ShotTimer[slot] += 1;
  if (g_ShotY[slot] > FIELD_HEIGHT + FIELD_MARGIN) RemoveShot(slot);
  DrawShotCell(22, 4.0, 0.0f);
  return 0;
}

// ---- Type 20: a ring of twenty round the firing point, 2.25 times as tall as wide, that swells
// and collapses in 85 frames. A, B: centre; C: growth; D: radius ----

int FireWeapon20() {
  for (g_NewSlot = 0; NextVolleySlot(20); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const float heading = float(double(g_BurstCount) * double(BATTLE_PI) / 10.0);
    FillFiredShot(slot, 20, 30, 0, 0, SHOT_ATTR_ERASE, 36, 36, heading, 0, 0);
    SetShotOriginAtShip(slot);
    g_ShotParamC[slot] = 10;
    ++g_BurstCount;
  }
  FinishFire(kSoundSiren);
  return 0;
}

int UpdateShot20() {
  const int slot = g_CurrentSlot;
  const float a = g_ShotAngle[slot];
  const double radius = double(g_ShotParamD[slot]);
  const double s = double(g_ShotSpeedStat[slot] + 50);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(a, radius, s, 300.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetY(a, radius * 3.0, s, 400.0);
  g_ShotAngle[slot] = TurnShotAngle(a, kTurn72nd);
  g_ShotParamD[slot] += g_ShotParamC[slot];
  g_ShotTimer[slot] += 1;
  if (g_ShotTimer[slot] % 4 == 0) g_ShotParamC[slot] -= 1;
  if (g_ShotParamD[slot] < 0) RemoveShot(slot);
  DrawShotCell(23, 2.0, ShotDegreeUnits(double(g_BattleFrame) * 10.0));
  return 0;
}

// ---- Type 21: two tails of twelve links curl round the ship, spreading and closing.
// A: link index; B: spread; C: radius; D: start angle in units; E: turn in 1/75 units ----

namespace {
constexpr int kTailLinks = 12;
constexpr int kTailEnd = 60;
} // namespace

int FireWeapon21() {
  const int speedExtra = SlashSpeedExtra(50);
  for (g_NewSlot = 0; NextVolleySlot(2 * kTailLinks); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const int link = k % kTailLinks;
    FillFiredShot(slot, 21, 28, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, 30, 30, 0.0f,
                  speedExtra, 0);
    g_ShotTimer[slot] = 1;
    g_ShotParamA[slot] = link;
    g_ShotParamD[slot] = link * 5 + (k / kTailLinks) * 180;
    g_ShotParamE[slot] = link * 10 + 600;
    ++g_BurstCount;
  }
  FinishFire(kSoundGriffin);
  return 0;
}

int UpdateShot21() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  g_ShotParamC[slot] = g_ShotParamA[slot] * g_ShotParamB[slot] + 50;
  if (t < 30 && t % 2 == 0) g_ShotParamB[slot] += 1;
  if (t > 45) g_ShotParamB[slot] -= 1;
  // The position uses the angle the previous frame set.
  const double radius = double(g_ShotParamC[slot]);
  const double s = double(g_ShotSpeedStat[slot]);
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], radius, s, 250.0);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], radius, s, 100.0);
  g_ShotAngle[slot] = ShotDegreeUnits(g_ShotParamD[slot] - g_ShotParamE[slot] * t / 75);
  g_ShotTimer[slot] += 1;
  DrawShotCell(24, 1.5,
               float(double(g_ShotAngle[slot]) + double(BATTLE_PI) + TURN_STEP_10));
  if (g_ShotTimer[slot] == kTailEnd) RemoveShot(slot);
  return 0;
}

// ---- Type 22: two spears drawn apart above and below the ship, spun, then thrown sideways,
// away from the screen's middle. A: x of the throw; B: vertical offset, then the thrown y;
// C: -1 upper, +1 lower spear; D: distance from the spear's centre; E: throw direction.
// Each spear is drawn as two sprites from its piece with D = 35 ----

namespace {
constexpr int kPartEnd = 19;
constexpr int kSpinEnd = 41;
constexpr int kSpearsDrawnPiece = 35;

// The two sprites of a spear around its centre (cx, cy), pointing both ways along the heading.
void DrawSpearPair(int slot, int cx, int cy) {
  const float a = g_ShotAngle[slot];
  const double reach = double(g_ShotParamD[slot]);
  const double scale = double(g_ShotSpeedStat[slot] * 4 / 150);
  const float back = TurnShotAngle(a, double(BATTLE_PI));
  DrawShotCellAt(cx + ShotOffsetX(a, reach), cy + ShotOffsetY(a, reach), 25, scale,
                 TurnShotAngle(a, double(SHOT_THREE_EIGHTHS_TURN)));
  DrawShotCellAt(cx + ShotOffsetX(back, reach), cy + ShotOffsetY(back, reach), 25, scale,
                 TurnShotAngle(a, kSevenEighthsTurn));
}
} // namespace

int FireWeapon22() {
  const int box = TaurusSkillRunning() ? 60 : 30;
  const int speedExtra = SlashSpeedExtra(100);
  for (g_NewSlot = 0; NextVolleySlot(32); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    // Pairs of pieces alternate up and down: each spear is a line through its centre.
    const float heading =
        float(double(k / 2) * double(BATTLE_PI) - double(SHOT_QUARTER_TURN));
    FillFiredShot(slot, 22, 38, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, box, box, heading,
                  speedExtra, 0);
    g_ShotParamC[slot] = (k / 16) * 2 - 1;
    g_ShotParamD[slot] = (k % 16) * 5;
    ++g_BurstCount;
  }
  FinishFire(kSoundSpears);
  return 0;
}

int UpdateShot22() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  const double reach = double(g_ShotParamD[slot]);
  const double s = double(g_ShotSpeedStat[slot]);
  const bool drawn = g_ShotParamD[slot] == kSpearsDrawnPiece;
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], reach, s, 150.0);
  g_ShotY[slot] = g_PlayerY + g_ShotParamB[slot] + ShotOffsetY(g_ShotAngle[slot], reach, s, 150.0);
  if (t <= kPartEnd) {
    g_ShotParamB[slot] += 5 * g_ShotParamC[slot];
  } else if (t > kSpinEnd) {
    if (t == 50) g_ShotPower[slot] *= 2;
    if (t == 60) g_ShotPower[slot] = g_ShotPower[slot] / 2 + g_ShotPower[slot];
    g_ShotParamA[slot] += 20 * g_ShotParamE[slot];
    g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetX(g_ShotAngle[slot], reach, s, 150.0);
    g_ShotY[slot] = g_ShotParamB[slot];
    if (drawn) {
      if (t == kSpinEnd + 2) PlayWeaponSound(kSoundSpearsThrow);
      DrawSpearPair(slot, g_ShotParamA[slot], g_ShotParamB[slot]);
    }
    if (g_ShotX[slot] > 800 || g_ShotX[slot] < -160) RemoveShot(slot);
  } else {
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], double(SHOT_TWELFTH_TURN));
    if (t == kSpinEnd) {
      g_ShotParamA[slot] = g_PlayerX;
      g_ShotParamB[slot] = g_ShotY[slot];
      g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], -double(SHOT_TWELFTH_TURN));
      g_ShotParamE[slot] = g_PlayerX > FIELD_WIDTH / 2 - 1 ? -1 : 1;
    }
  }
  g_ShotTimer[slot] += 1;
  if (drawn && g_ShotTimer[slot] < kSpinEnd + 1)
    DrawSpearPair(slot, g_PlayerX, g_PlayerY + g_ShotParamB[slot]);
  return 0;
}

// ---- Type 23: a column of 48 particles over the screen's height swings left and right of the
// firing x, widening for 51 frames and then narrowing. A: centre line; C: the particle's
// period and width; D: amplitude ----

int FireWeapon23() {
  for (g_NewSlot = 0; NextVolleySlot(48); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int width = RandomUpTo(71);
    const float phase = ShotDegreeUnits(RandomUpTo(360));
    FillFiredShot(slot, 23, 40, 0, 10 * g_BurstCount, SHOT_ATTR_PIERCE, 40, 40, phase, 0, 0);
    g_ShotParamA[slot] = g_PlayerX;
    g_ShotParamC[slot] = width + 30;
    g_ShotParamE[slot] = 10;
    ++g_BurstCount;
  }
  FinishFire(kSoundStorm);
  return 0;
}

int UpdateShot23() {
  const int slot = g_CurrentSlot;
  const int width = g_ShotParamC[slot];
  g_ShotX[slot] = g_ShotParamA[slot] +
                  ShotOffsetX(g_ShotAngle[slot], double(width) * g_ShotParamD[slot],
                              g_ShotSpeedStat[slot] + 150, 30000.0);
  g_ShotParamD[slot] += g_ShotTimer[slot] <= 50 ? 5 : -5;
  g_ShotTimer[slot] += 1;
  g_ShotAngle[slot] =
      TurnShotAngle(g_ShotAngle[slot], double(100 - width) * double(BATTLE_PI) / 300.0);
  if (g_ShotParamD[slot] < 5) RemoveShot(slot);
  DrawShotCell(26, 2.0, 0.0f);
  return 0;
}

// ---- Type 24: a great body (C = 0) circles the ship on an ellipse twice as wide as tall and
// drops a pair of barrier children every frame (C = -1 and +1: their vertical acceleration).
// Body: D radius. Child: B vertical speed ----

namespace {
constexpr int kTurtleStay = 280; // frames beyond the speed stat
constexpr int kTurtleWiden = 200;

// Two children into the lowest free slots. A child writes only the fields it reads, and the
// body is read from its slot each time: a body removed this frame leaves its slot free for a
// child (of power 0, not live), and the body's last draw still finds its own age and angle.
void DropTurtleChildren(int body) {
  for (g_NewSlot = 0; NextVolleySlot(2); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int first = g_BurstCount == 0;
    g_ShotType[slot] = g_ShotType[body];
    g_ShotPower[slot] = g_ShotPower[body];
    g_ShotX[slot] = g_ShotX[body];
    g_ShotY[slot] = g_ShotY[body];
    g_ShotAttr[slot] = SHOT_ATTR_ERASE;
    g_ShotParamB[slot] = first ? 10 : -10;
    g_ShotParamC[slot] = first ? -1 : 1;
    g_ShotHitWidth[slot] = 31;
    g_ShotHitHeight[slot] = 46;
    g_ShotSpeedStat[slot] = g_ShotSpeedStat[body];
    g_ShotCarry[slot] = g_ShotCarry[body];
    ++g_BurstCount;
  }
}

void UpdateTurtleBody(int slot) {
  const int s = g_ShotSpeedStat[slot];
  const double radius = double(g_ShotParamD[slot]);
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], radius, 2.0);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], radius);
  if (g_ShotTimer[slot] < 20) g_ShotParamD[slot] += 5;
  if (g_ShotTimer[slot] > s + kTurtleWiden) g_ShotParamD[slot] += 3;
  if (g_ShotTimer[slot] > s + kTurtleStay) RemoveShot(slot);
  DropTurtleChildren(slot);
  if (g_ShotTimer[slot] % 10 == 0) PlayWeaponSound(kSoundTurtleCall);
  g_BurstCount = 0;
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], kTurn40th);
  g_ShotTimer[slot] += 1;
  DrawCarrierBody(g_ShotX[slot], g_ShotY[slot], 2.0, 0.0f, CarrierImage(kWindElement, 0),
                  g_ShotTimer[slot]);
}

void UpdateTurtleChild(int slot) {
  g_ShotParamB[slot] += g_ShotParamC[slot];
  g_ShotY[slot] += g_ShotParamB[slot];
  if (g_ShotY[slot] < -FIELD_MARGIN || g_ShotY[slot] > FIELD_HEIGHT + FIELD_MARGIN)
    RemoveShot(slot);
  DrawShotImage(g_ShotX[slot], g_ShotY[slot], 1.0, g_ShotParamC[slot] == -1 ? 0.0f : BATTLE_PI,
                CarrierImage(kWindElement, 1));
}
} // namespace

int FireWeapon24() {
  if (FindFreeShotSlot())
    FillFiredShot(g_NewSlot, 24, 44, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, 110, 170, 0.0f,
                  0, 0);
  FinishFire(kSoundTurtle);
  return 0;
}

int UpdateShot24() {
  const int slot = g_CurrentSlot;
  if (g_ShotParamC[slot] == 0) UpdateTurtleBody(slot);
  else UpdateTurtleChild(slot);
  return 0;
}
