// The fire element: two main weapons (1, 2), two sub weapons (3, 4), two slash weapons (5, 6)
// and two bombs (7, 8). Each fire routine fills its volley from the ship's position in
// g_PlayerX, g_PlayerY; each shot routine moves, draws and removes the shot in g_CurrentSlot.
#include <cstdlib>

#include "common/turn_steps.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/input_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"
#include "weapons/shot_laws_inline.h"
#include "weapons/weapon_routines.h"

namespace {

constexpr float kSwordDrawTurn = 0.6981095f; // 40 degree units

constexpr int kFireElement = 0;

// Sounds (entries of g_SoundHandles).
constexpr int kSoundTwin = 0, kSoundBreath = 1, kSoundExplode = 2, kSoundExplodeBurst = 3;
// kSoundRays, kSoundBlaster and kSoundBlasterFan (4, 8, 9) come with the laws of types 4 and 7.
constexpr int kSoundSwing = 5, kSoundSwingBack = 6, kSoundWire = 7;
constexpr int kSoundPhoenix = 10, kSoundPhoenixBurst = 11;
using namespace shot_laws;

} // namespace

// ---- Type 1: two parallel shots straight ahead, x kept in tenths of a pixel in C ----

int FireWeapon01() {
  for (g_NewSlot = 0; NextVolleySlot(2); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 1, 40, g_PlayerX, g_PlayerY + 30 * k - 15, 0, 50, 20, 0.0f, 0, 50);
    g_ShotParamC[slot] = 10 * g_PlayerX;
    ++g_BurstCount;
  }
  FinishFire(kSoundTwin);
  return 0;
}

int UpdateShot01() {
  const int slot = g_CurrentSlot;
  g_ShotParamC[slot] += g_ShotSpeedStat[slot] + 200;
  g_ShotX[slot] = g_ShotParamC[slot] / 10;
  DrawShotImage(g_ShotX[slot] + 10, g_ShotY[slot], 1.5, 0.0f, g_ShotSprites[0]);
  RemoveShotPastRightExit(slot);
  return 0;
}

// ---- Type 2: one flame that starts backward, is pulled to the ship's height, races forward.
// A and B are the x and y velocity, C the x in tenths of a pixel ----

int FireWeapon02() {
  if (FindFreeShotSlot()) {
    const int slot = g_NewSlot;
    const int drawn = RandomUpTo(180);
    const float heading = float(double(drawn) * double(DEGREE_UNIT) + double(SHOT_QUARTER_TURN));
    FillFiredShot(slot, 2, 49, g_PlayerX + 60, g_PlayerY, 0, 40, 30, heading, 0, 25);
    g_ShotParamA[slot] = ShotOffsetX(heading, 5.0);
    g_ShotParamB[slot] = ShotOffsetY(heading, 10.0);
    g_ShotParamC[slot] = 10 * g_PlayerX + 600;
  }
  FinishFire(kSoundBreath);
  return 0;
}

int UpdateShot02() {
  const int slot = g_CurrentSlot;
  g_ShotParamC[slot] += g_ShotParamA[slot] * 10 * (g_ShotSpeedStat[slot] + 100) / 150;
  g_ShotX[slot] = g_ShotParamC[slot] / 10;
  g_ShotY[slot] += g_ShotParamB[slot];
  if (g_BattleFrame % 2 == 0) g_ShotParamA[slot] += 1;
  if (g_ShotY[slot] < g_PlayerY) g_ShotParamB[slot] += 1;
  else g_ShotParamB[slot] -= 1;
  DrawShotImage(g_ShotX[slot], g_ShotY[slot], 1.5, SHOT_EIGHTH_TURN, g_ShotSprites[1]);
  RemoveShotPastRightExit(slot);
  if (g_ShotY[slot] < 0) g_ShotParamB[slot] = std::abs(g_ShotParamB[slot]);
  if (g_ShotY[slot] > FIELD_HEIGHT) g_ShotParamB[slot] = -std::abs(g_ShotParamB[slot]);
  return 0;
}

// ---- Type 3: sixteen fragments sweep round an ellipse ahead of the ship, meet and burst.
// A, B: centre; C: sweep direction -1 or +1; D: index in the volley; E: burst radius ----

namespace {
constexpr int kSweepEnd = 36;
constexpr int kBurstEnd = 72;

// Every volley walks the same headings: a fragment's sweep from pi by its direction, its burst
// from its index's start, one step a frame. The memo keeps them by frame and by direction
// (sweep) or index (burst); a shot whose heading is not the expected one only misses.
constexpr unsigned kSweepTrigEntries = 2 * (kSweepEnd + 1);
constexpr unsigned kBurstTrigEntries = 16 * (kBurstEnd + 2 - (kSweepEnd + 1));
HeadingTrigMemo<kSweepTrigEntries + kBurstTrigEntries> g_FragmentTrig;

// The draws, out of line: a replay check passes them by without keeping registers for them.
[[gnu::noinline]] void DrawSweepingFragment(int slot, int dir) {
  // Past the fold the fragment is drawn mirrored.
  const float heading = g_ShotAngle[slot];
  const bool folded = ShotOffsetX(heading, 200.0) + g_ShotParamA[slot] >= FIELD_WIDTH;
  const double facing = folded ? double(SHOT_EIGHTH_TURN) - double(heading)
                               : double(heading) + double(SHOT_EIGHTH_TURN);
  DrawShotImage(g_ShotX[slot], g_ShotY[slot], 2.0,
                float(facing + dir * double(SHOT_QUARTER_TURN)), g_ShotSprites[2]);
}

[[gnu::noinline]] void DrawBurstingFragment(int slot) {
  DrawShotImage(g_ShotX[slot], g_ShotY[slot], 2.0,
                TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)),
                g_ShotSprites[3]);
}

unsigned SweepTrigIndex(int t, int dir) { return 2 * unsigned(t) + (dir > 0 ? 1 : 0); }
unsigned BurstTrigIndex(int t, int index) {
  return kSweepTrigEntries + 16 * unsigned(t - (kSweepEnd + 1)) + (unsigned(index) & 15);
}
} // namespace

int FireWeapon03() {
  for (g_NewSlot = 0; NextVolleySlot(16); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 3, 30, 0, 0, SHOT_ATTR_PIERCE, 40, 40, BATTLE_PI, 0, 0);
    g_ShotParamA[slot] = g_PlayerX + 200;
    g_ShotParamB[slot] = g_PlayerY;
    g_ShotParamC[slot] = (k / 8) * 2 - 1;
    g_ShotParamD[slot] = k;
    ++g_BurstCount;
  }
  FinishFire(kSoundExplode);
  return 0;
}

int UpdateShot03() {
  const int slot = g_CurrentSlot;
  const int t = g_ShotTimer[slot];
  if (t <= kSweepEnd) {
    const int dir = g_ShotParamC[slot];
    const HeadingTrig trig = g_FragmentTrig.Of(SweepTrigIndex(t, dir), g_ShotAngle[slot]);
    g_ShotX[slot] = FoldAtRightEdge(g_ShotParamA[slot] + ShotOffsetAlong(trig.cos, 200.0));
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetAlong(trig.sin, 100.0);
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], dir * double(TURN_STEP_5));
    if (ShotDrawsOn()) DrawSweepingFragment(slot, dir);
    if (t == kSweepEnd) {
      g_ShotAngle[slot] = float(double(g_ShotParamD[slot]) * double(BATTLE_PI) / 8.0);
      g_ShotParamA[slot] += 200;
      if (g_ShotParamD[slot] == 0) PlayWeaponSound(kSoundExplodeBurst);
    }
  } else {
    const double reach = double(g_ShotParamE[slot]);
    const double speed = double(g_ShotSpeedStat[slot] + 100);
    const HeadingTrig trig =
        g_FragmentTrig.Of(BurstTrigIndex(t, g_ShotParamD[slot]), g_ShotAngle[slot]);
    g_ShotX[slot] =
        FoldAtRightEdge(g_ShotParamA[slot] + ShotOffsetAlong(trig.cos, reach, speed, 150.0));
    g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetAlong(trig.sin, reach, speed, 150.0);
    if (t < kBurstEnd) g_ShotParamE[slot] += 3;
    g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], TURN_STEP_5);
    if (t > kBurstEnd) RemoveShot(slot);
    if (ShotDrawsOn()) DrawBurstingFragment(slot);
  }
  g_ShotTimer[slot] += 1;
  return 0;
}

// ---- Type 4: three rays of five segments (the law in shot_laws_inline.h) ----

int FireWeapon04() {
  const int side = FiredShotSpeedStat(0) / 5 + 5;
  for (g_NewSlot = 0; NextVolleySlot(15); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 4, 55, g_PlayerX + 30, g_PlayerY, SHOT_ATTR_PIERCE, side, side, 0.0f, 0,
                  0);
    g_ShotTimer[slot] = -3 * (k % 5);
    g_ShotParamC[slot] = k / 5;
    g_ShotParamD[slot] = k % 5;
    ++g_BurstCount;
  }
  FinishFire(kSoundRays);
  return 0;
}

int UpdateShot04() {
  MoveShotType04<true>(g_CurrentSlot);
  return 0;
}

// ---- Type 5: a sword of six points on one line from the ship, swung 14 frames forward and
// 14 back. C: the point's distance; only the third point (C = 75) is drawn ----

namespace {
constexpr int kSwingTurnAge = 13;
constexpr int kSwingEnd = 27;
constexpr int kDrawnPoint = 75;

int SwordCell(int t) { return t > kSwingTurnAge ? 6 : 5; }
} // namespace

int FireWeapon05() {
  const bool taurus = TaurusSkillRunning();
  const int box = taurus ? 80 : 40;
  const int speedExtra = SlashSpeedExtra(150);
  g_BurstCount = 1;
  for (g_NewSlot = 0; NextVolleySlot(7); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    FillFiredShot(slot, 5, 60, 0, 0, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, box, box,
                  -SHOT_THREE_EIGHTHS_TURN, speedExtra, 0);
    g_ShotParamC[slot] = 15 * k + 30;
    ++g_BurstCount;
  }
  FinishFire(kSoundSwing);
  return 0;
}

int UpdateShot05() {
  const int slot = g_CurrentSlot;
  const int reach = g_ShotParamC[slot];
  const int s = g_ShotSpeedStat[slot];
  if (reach == kDrawnPoint && g_ShotTimer[slot] != 0) {
    DrawShotImage(g_ShotX[slot], g_ShotY[slot], 4.0,
                  TurnShotAngle(g_ShotAngle[slot], double(kSwordDrawTurn)),
                  g_ShotSprites[SwordCell(g_ShotTimer[slot])]);
  }
  g_ShotX[slot] = g_PlayerX + ShotOffsetX(g_ShotAngle[slot], reach, s, 200.0);
  g_ShotY[slot] = g_PlayerY + ShotOffsetY(g_ShotAngle[slot], reach, s, 200.0);
  const float swing = g_ShotTimer[slot] > kSwingTurnAge ? -TURN_STEP_20 : TURN_STEP_20;
  g_ShotAngle[slot] = TurnShotAngle(g_ShotAngle[slot], swing);
  g_ShotTimer[slot] += 1;
  if (reach == kDrawnPoint) {
    if (g_ShotTimer[slot] == kSwingTurnAge + 1) PlayWeaponSound(kSoundSwingBack);
    DrawShotImage(g_ShotX[slot], g_ShotY[slot], double(s * 5 / 200),
                  TurnShotAngle(g_ShotAngle[slot], double(kSwordDrawTurn)),
                  g_ShotSprites[SwordCell(g_ShotTimer[slot])]);
  }
  if (g_ShotTimer[slot] > kSwingEnd) RemoveShot(slot);
  return 0;
}

// ---- Type 6: two wires of eight links ahead of the ship, whipped with the up and down keys.
// A: row offset; B: common vertical speed; C: stretch; D: link index; E: vertical freedom ----

namespace {
constexpr int kWireStretchEnd = 10;
constexpr int kWireSpeedLimit = 20;
} // namespace

int FireWeapon06() {
  const int speedExtra = SlashSpeedExtra(200);
  for (g_NewSlot = 0; NextVolleySlot(16); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const int row = 60 * (k / 8) - 30;
    FillFiredShot(slot, 6, 22, g_PlayerX, g_PlayerY + row, SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE, 26,
                  22, BATTLE_PI, speedExtra, 0);
    g_ShotParamA[slot] = row;
    g_ShotParamD[slot] = k % 8;
    g_ShotParamE[slot] = 4 * g_ShotParamD[slot] * g_ShotParamD[slot];
    ++g_BurstCount;
  }
  FinishFire(kSoundWire);
  return 0;
}

int UpdateShot06() {
  const int slot = g_CurrentSlot;
  g_ShotX[slot] =
      g_PlayerX + g_ShotParamD[slot] * g_ShotSpeedStat[slot] * g_ShotParamC[slot] / 1000 + 30;
  g_ShotY[slot] += g_ShotParamB[slot];
  int& speed = g_ShotParamB[slot];
  if (g_DirUp == 1) {
    speed -= 6;
    if (speed > 0) speed -= 5;
  }
  if (g_DirDown == 1) {
    speed += 6;
    if (speed < 0) speed += 5;
  }
  if (speed < -kWireSpeedLimit) speed = -kWireSpeedLimit;
  if (speed > kWireSpeedLimit) speed = kWireSpeedLimit;
  if (g_ShotTimer[slot] <= kWireStretchEnd) g_ShotParamC[slot] += 10;
  else g_ShotParamC[slot] -= 2;
  if (g_ShotParamC[slot] < 1) RemoveShot(slot);
  g_ShotTimer[slot] += 1;
  const int stray = g_ShotParamE[slot] * g_ShotParamC[slot] / 100;
  const int row = g_PlayerY + g_ShotParamA[slot];
  if (g_ShotY[slot] > row + stray) g_ShotY[slot] = row + stray;
  if (g_ShotY[slot] < row - stray) g_ShotY[slot] = row - stray;
  DrawShotImage(g_ShotX[slot], g_ShotY[slot], 1.5, 0.0f, g_ShotSprites[7]);
  return 0;
}

// ---- Type 7: seventy blasts in seven fans of ten (the law in shot_laws_inline.h) ----

int FireWeapon07() {
  for (g_NewSlot = 0; NextVolleySlot(70); ++g_NewSlot) {
    const int slot = g_NewSlot;
    const int k = g_BurstCount;
    const float heading =
        float(double(kFanFirstHeading) - double(k % 10) * 12.0 * double(DEGREE_UNIT));
    FillFiredShot(slot, 7, 80, 0, 0, SHOT_ATTR_ERASE, 0, 0, heading, 0, 50);
    g_ShotTimer[slot] = -(k / 10) * 10 - 1;
    ++g_BurstCount;
  }
  FinishFire(kSoundBlaster);
  return 0;
}

int UpdateShot07() {
  MoveShotType07<true>(g_CurrentSlot);
  return 0;
}

// ---- Type 8: a phoenix carrier (C = 0) that hovers, sheds a flame every second frame, bursts
// into fifty and leaves; its flames are the children (C = 1).
// Carrier: A departure speed. Child: A x speed and D x in hundredths of a pixel, B base line,
// E vertical slope ----

namespace {
constexpr int kPhoenixHover = 150;     // frames beyond the speed stat
constexpr int kPhoenixBurst = -49;     // burst count that makes fifty children in one spray
constexpr int kPhoenixExit = 750;
constexpr int kFlameSide = 40;

void SprayFlames(int carrier) {
  for (g_NewSlot = 0; g_NewSlot < SHOT_SLOT_COUNT; ++g_NewSlot) {
    const int slot = g_NewSlot;
    if (ShotSlotInUse(slot)) continue;
    if (g_BurstCount == 1) break;
    FillChildShot(slot, g_ShotX[carrier] + 50, g_ShotY[carrier], SHOT_ATTR_PIERCE, kFlameSide,
                  kFlameSide, 0.0f);
    const int backward = RandomUpTo(1000);
    g_ShotParamA[slot] = -backward;
    g_ShotParamB[slot] = g_ShotY[carrier];
    g_ShotParamC[slot] = 1;
    g_ShotParamD[slot] = 100 * g_ShotX[carrier] + 5000;
    const int slope = RandomUpTo(300);
    g_ShotParamE[slot] = slope - 150;
    g_BurstCount += 1;
  }
}

void UpdatePhoenixCarrier(int slot) {
  DrawCarrierBody(g_ShotX[slot], g_ShotY[slot], 2.0, 0.0f, CarrierImage(kFireElement, 0),
                  g_ShotTimer[slot]);
  g_ShotTimer[slot] += 1;
  g_ShotX[slot] -= 1;
  const int t = g_ShotTimer[slot];
  const int burstAge = g_ShotSpeedStat[slot] + kPhoenixHover;
  if (t % 60 == 0) PlayWeaponSound(kSoundPhoenix);
  if (t == burstAge || t == burstAge - 1) {
    g_BurstCount = kPhoenixBurst;
    PlayWeaponSound(kSoundPhoenixBurst);
  }
  if (t >= burstAge) {
    g_ShotX[slot] += g_ShotParamA[slot];
    g_ShotParamA[slot] += 1;
    if (g_ShotX[slot] > kPhoenixExit) RemoveShot(slot);
  }
  if (t % 2 == 0 && t <= burstAge) SprayFlames(slot);
  g_BurstCount = 0;
}

void UpdatePhoenixFlame(int slot) {
  DrawShotImage(g_ShotX[slot] + 10, g_ShotY[slot], 1.0, SHOT_TWELFTH_TURN,
                CarrierImage(kFireElement, 1));
  g_ShotParamD[slot] += g_ShotParamA[slot];
  g_ShotX[slot] = g_ShotParamD[slot] / 100;
  g_ShotY[slot] = g_ShotParamB[slot] + g_ShotParamE[slot] * g_ShotTimer[slot] / 80;
  if (g_ShotY[slot] < 0) g_ShotY[slot] = -g_ShotY[slot];
  if (g_ShotY[slot] > FIELD_HEIGHT) g_ShotY[slot] = 2 * FIELD_HEIGHT - g_ShotY[slot];
  g_ShotTimer[slot] += 1;
  g_ShotParamA[slot] += 25;
  RemoveShotPastRightExit(slot);
}
} // namespace

int FireWeapon08() {
  if (FindFreeShotSlot()) {
    const int slot = g_NewSlot;
    FillFiredShot(slot, 8, 33, g_PlayerX, g_PlayerY, 0, 0, 0, 0.0f, 0, 0);
    g_ShotParamA[slot] = -10;
  }
  FinishFire(kSoundPhoenix);
  return 0;
}

int UpdateShot08() {
  const int slot = g_CurrentSlot;
  if (g_ShotParamC[slot] == 0) UpdatePhoenixCarrier(slot);
  else UpdatePhoenixFlame(slot);
  return 0;
}
