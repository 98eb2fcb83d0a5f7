// ShotSlots: the 200-slot pool every player shot lives in, as parallel arrays indexed by slot.
// A slot is in use while its power is at least 1; the fire search and the shot pass both ask
// ShotSlotInUse. Slots are taken lowest first.
#pragma once

#include "state/battle_state.h"

constexpr int SHOT_SLOT_COUNT = 200;

// Attribute bits.
constexpr int SHOT_ATTR_PIERCE = 1;       // keeps its power after a hit
constexpr int SHOT_ATTR_ERASE = 2;        // erases enemy bullets it touches

// The arrays lie side by side in one record, so that a routine reaching several of them for one
// slot needs a single base address (in the position-independent game every separate array
// costs an address load of its own); each keeps its name as a reference to its field.
struct ShotSlotArrays {
  int power[SHOT_SLOT_COUNT];     // damage per hit; below 1 = free
  int type[SHOT_SLOT_COUNT];      // weapon type 1..56, the key of the shot pass
  int x[SHOT_SLOT_COUNT], y[SHOT_SLOT_COUNT]; // centre in pixels
  int hitWidth[SHOT_SLOT_COUNT], hitHeight[SHOT_SLOT_COUNT]; // 0 wide: no hits
  int attr[SHOT_SLOT_COUNT];      // SHOT_ATTR_* bits
  int timer[SHOT_SLOT_COUNT];     // age in frames as the type counts it
  float angle[SHOT_SLOT_COUNT];   // heading in radians (one type keeps a scale here)
  int speedStat[SHOT_SLOT_COUNT]; // speed stat fixed at fire
  int carry[SHOT_SLOT_COUNT];     // carry out of 200 fixed at fire
  int paramA[SHOT_SLOT_COUNT], paramB[SHOT_SLOT_COUNT];
  int paramC[SHOT_SLOT_COUNT], paramD[SHOT_SLOT_COUNT];
  int paramE[SHOT_SLOT_COUNT];
};
extern ShotSlotArrays g_ShotSlotArrays;
inline constexpr auto& g_ShotPower = g_ShotSlotArrays.power;
inline constexpr auto& g_ShotType = g_ShotSlotArrays.type;
inline constexpr auto& g_ShotX = g_ShotSlotArrays.x;
inline constexpr auto& g_ShotY = g_ShotSlotArrays.y;
inline constexpr auto& g_ShotHitWidth = g_ShotSlotArrays.hitWidth;
inline constexpr auto& g_ShotHitHeight = g_ShotSlotArrays.hitHeight;
inline constexpr auto& g_ShotAttr = g_ShotSlotArrays.attr;
inline constexpr auto& g_ShotTimer = g_ShotSlotArrays.timer;
inline constexpr auto& g_ShotAngle = g_ShotSlotArrays.angle;
inline constexpr auto& g_ShotSpeedStat = g_ShotSlotArrays.speedStat;
inline constexpr auto& g_ShotCarry = g_ShotSlotArrays.carry;
inline constexpr auto& g_ShotParamA = g_ShotSlotArrays.paramA;
inline constexpr auto& g_ShotParamB = g_ShotSlotArrays.paramB;
inline constexpr auto& g_ShotParamC = g_ShotSlotArrays.paramC;
inline constexpr auto& g_ShotParamD = g_ShotSlotArrays.paramD;
inline constexpr auto& g_ShotParamE = g_ShotSlotArrays.paramE;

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
