// ShotSlots: the 200-slot pool every player shot lives in, as parallel arrays indexed by slot.
// A slot is in use while its power is at least 1; the fire search and the shot pass both ask
// ShotSlotInUse. Slots are taken lowest first.
#pragma once

#include "state/battle_state.h"

constexpr int SHOT_SLOT_COUNT = 200;

// Attribute bits.
constexpr int SHOT_ATTR_PIERCE = 1;       // keeps its power after a hit
constexpr int SHOT_ATTR_ERASE = 2;        // erases enemy bullets it touches

extern int g_ShotPower[SHOT_SLOT_COUNT];     // damage per hit; below 1 = free
extern int g_ShotType[SHOT_SLOT_COUNT];      // weapon type 1..56, the key of the shot pass
extern int g_ShotX[SHOT_SLOT_COUNT], g_ShotY[SHOT_SLOT_COUNT]; // centre in pixels
extern int g_ShotHitWidth[SHOT_SLOT_COUNT], g_ShotHitHeight[SHOT_SLOT_COUNT]; // 0 wide: no hits
extern int g_ShotAttr[SHOT_SLOT_COUNT];      // SHOT_ATTR_* bits
extern int g_ShotTimer[SHOT_SLOT_COUNT];     // age in frames as the type counts it
extern float g_ShotAngle[SHOT_SLOT_COUNT];   // heading in radians (one type keeps a scale here)
extern int g_ShotSpeedStat[SHOT_SLOT_COUNT]; // speed stat fixed at fire
extern int g_ShotCarry[SHOT_SLOT_COUNT];     // carry out of 200 fixed at fire
extern int g_ShotParamA[SHOT_SLOT_COUNT], g_ShotParamB[SHOT_SLOT_COUNT];
extern int g_ShotParamC[SHOT_SLOT_COUNT], g_ShotParamD[SHOT_SLOT_COUNT];
extern int g_ShotParamE[SHOT_SLOT_COUNT];

// Type 55's record: the shot slots of the three big meteors of its last volley, each replaced
// by that meteor's enemy slot when it changes target. InitBattle sets them to 0.
constexpr int METEOR_SLOT_COUNT = 3;
extern int g_MeteorSlots[METEOR_SLOT_COUNT];

inline bool ShotSlotInUse(int slot) { return g_ShotPower[slot] >= 1; }

// The common exit test: the shot's centre outside -20..660 x -20..500.
inline bool ShotOutsideField(int slot) { return OutsideFieldMargin(g_ShotX[slot], g_ShotY[slot]); }
// A wider exit test: the shot's centre more than `margin` pixels outside the field.
inline bool ShotOutsideMargin(int slot, int margin) {
  const int x = g_ShotX[slot], y = g_ShotY[slot];
  return x < -margin || x > FIELD_WIDTH + margin || y < -margin || y > FIELD_HEIGHT + margin;
}

// Frees a shot (its routine still finishes the frame).
inline void RemoveShot(int slot) { g_ShotPower[slot] = 0; }

constexpr int SHOT_WIDE_MARGIN = 100; // the wide margin of the slash, star and satellite shots

// Single-shot search: g_NewSlot runs up from 0 to the first free slot. Returns 1 when one was
// found, 0 with g_NewSlot at 200 when the pool is full.
int FindFreeShotSlot();

// Volley search. Moves g_NewSlot up from where it stands to the first free slot and answers
// whether the volley takes it: 0 when the pool ran out (g_NewSlot 200) or g_BurstCount has
// reached count (the search stops at that free slot). The count is tested only at a free slot,
// so a short pool drops the last shots of a volley. Use:
//   for (g_NewSlot = 0; NextVolleySlot(n); ++g_NewSlot) { fill shot k = g_BurstCount; ++g_BurstCount; }
int NextVolleySlot(int count);
