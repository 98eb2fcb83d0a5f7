// The update laws of the shot types that fill the pool in the busiest battles (the rays of type
// 4 and the blasts of type 7), as inline routines over the shot in `slot`. The shot pass with
// drawing skipped runs them in place with kDraws false, so the commonest shots cost no call and
// prepare no draw (a tint, a facing) that nothing would read; UpdateShot04 and UpdateShot07 run
// the same routines with kDraws true. The laws themselves are written once, here.
#pragma once

#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"

#define SHOT_LAW_INLINE __attribute__((always_inline)) inline

namespace shot_laws {

// Sounds of the fire element (entries of g_SoundHandles).
constexpr int kSoundRays = 4, kSoundBlaster = 8, kSoundBlasterFan = 9;

// A shot that only flies forward leaves past this x.
constexpr int kForwardExit = 660;
inline void RemoveShotPastRightExit(int slot) {
  if (g_ShotX[slot] > kForwardExit) RemoveShot(slot);
}

// ---- Type 4: three rays of five segments, diagonal for nine frames, then straight.
// C: ray 0 up, 1 straight, 2 down; D: segment, which also picks the tint ----
constexpr int kRayTurnAge = 9;

// Tints of the five segments of a ray, white to red.
struct Tint {
  int r, g, b;
};
constexpr Tint kRayTints[5] = {
    {255, 255, 255}, {255, 235, 166}, {252, 227, 114}, {249, 145, 74}, {241, 31, 7}};

inline float RayDrawAngle(int ray) {
  if (ray == 0) return -SHOT_EIGHTH_TURN;
  if (ray == 2) return SHOT_EIGHTH_TURN;
  return 0.0f;
}

inline void StepRay(int slot) {
  g_ShotX[slot] += 15;
  g_ShotY[slot] += 15 * g_ShotParamC[slot] - 15;
}

// The segment's tint is set for its draws only: every ray leaves the tint white, as it is set
// last in both forms.
template <bool kDraws>
SHOT_LAW_INLINE void MoveShotType04(int slot) {
  if constexpr (kDraws) {
    const int segment = g_ShotParamD[slot];
    const Tint tint = (segment >= 0 && segment < 5) ? kRayTints[segment] : kRayTints[0];
    SetDrawTint(tint.r, tint.g, tint.b);
  }
  const int t = g_ShotTimer[slot];
  if (t > 0 && t < kRayTurnAge + 1) {
    StepRay(slot);
    if constexpr (kDraws)
      DrawShotImage(g_ShotX[slot], g_ShotY[slot], double(g_ShotHitHeight[slot]) / 8.0,
                    RayDrawAngle(g_ShotParamC[slot]), g_ShotSprites[4]);
    if (g_ShotY[slot] < 0) g_ShotParamC[slot] = 2;
    if (g_ShotY[slot] > FIELD_HEIGHT) g_ShotParamC[slot] = 0;
    if (t == kRayTurnAge) {
      StepRay(slot);
      g_ShotHitWidth[slot] *= 3;
    }
  }
  if (t > kRayTurnAge) {
    g_ShotX[slot] += 20;
    if constexpr (kDraws)
      DrawShotImage(g_ShotX[slot], g_ShotY[slot], double(g_ShotHitHeight[slot]) / 8.0, 0.0f,
                    g_ShotSprites[4]);
  }
  g_ShotTimer[slot] += 1;
  RemoveShotPastRightExit(slot);
  SetDrawTint(255, 255, 255);
}

// ---- Type 7: seventy blasts in seven fans of ten, launched 10 frames apart from the ship.
// A, B: launch point; the timer counts up to 0 while the blast waits ----
constexpr float kFanFirstHeading = 1.0471976f; // pi / 3
constexpr int kBlastSide = 50;

// A blast keeps its heading from fire to exit: the memo keeps its cosine and sine by slot.
inline HeadingTrigMemo<SHOT_SLOT_COUNT> g_BlastTrig;

template <bool kDraws>
SHOT_LAW_INLINE void MoveShotType07(int slot) {
  if (g_ShotTimer[slot] < 0) {
    g_ShotTimer[slot] += 1;
    if (g_ShotTimer[slot] == 0) {
      g_ShotHitWidth[slot] = kBlastSide;
      g_ShotHitHeight[slot] = kBlastSide;
      g_ShotParamA[slot] = g_ShotX[slot] = g_PlayerX;
      g_ShotParamB[slot] = g_ShotY[slot] = g_PlayerY;
      if (g_ShotAngle[slot] == kFanFirstHeading) PlayWeaponSound(kSoundBlasterFan);
    }
    return;
  }
  g_ShotTimer[slot] += 1;
  const double t = double(g_ShotTimer[slot]);
  const double speed = double(g_ShotSpeedStat[slot] + 100);
  const HeadingTrig trig = g_BlastTrig.Of(unsigned(slot), g_ShotAngle[slot]);
  g_ShotX[slot] = g_ShotParamA[slot] + ShotOffsetAlong(trig.cos, t, speed, 9.0);
  g_ShotY[slot] = g_ShotParamB[slot] + ShotOffsetAlong(trig.sin, t, speed, 18.0);
  if constexpr (kDraws)
    DrawShotImage(g_ShotX[slot], g_ShotY[slot], 2.0,
                  TurnShotAngle(g_ShotAngle[slot], double(SHOT_THREE_EIGHTHS_TURN)),
                  g_ShotSprites[8]);
  if (ShotOutsideField(slot)) RemoveShot(slot);
}

} // namespace shot_laws
