// BulletSlots: the 200 slots shared by enemy bullets and explosions, as parallel arrays indexed
// by slot. A slot is in use while its power is at least 1 (an explosion carries 1); the spawn
// searches and the bullet pass both ask BulletSlotInUse. Also the decimal behaviour and colour
// codes every bullet carries, the common bullet drawing and the explosions.
#pragma once

#include <cstdint>

#include "state/battle_state.h"
#include "state/work_registers.h"

constexpr int BULLET_SLOT_COUNT = 200;
constexpr int BULLET_TYPE_EXPLOSION = 1;   // 2..50 are bullet types
constexpr int BULLET_CELL_COUNT = 32;
constexpr int BULLET_COMMON_CELL = 4;      // the plain round cell, also every trail piece's
constexpr int EXPLOSION_STYLE_COUNT = 11;

// The arrays lie side by side in one record, so that a routine reaching several of them for one
// slot needs a single base address (in the position-independent game every separate array
// costs an address load of its own); each keeps its name as a reference to its field.
struct BulletSlotArrays {
  int power[BULLET_SLOT_COUNT];   // damage to the ship; below 1 = free
  int type[BULLET_SLOT_COUNT];    // 1 explosion, 2..50 bullet type
  int x[BULLET_SLOT_COUNT], y[BULLET_SLOT_COUNT];
  int hitWidth[BULLET_SLOT_COUNT], hitHeight[BULLET_SLOT_COUNT];
  int age[BULLET_SLOT_COUNT];
  int code[BULLET_SLOT_COUNT];    // behaviour code (below)
  float angle[BULLET_SLOT_COUNT]; // heading; an explosion's drawing scale
  int sprite[BULLET_SLOT_COUNT];  // cell 0..31; an explosion's style 1..11
  int color[BULLET_SLOT_COUNT];   // colour code (below)
  int paramA[BULLET_SLOT_COUNT], paramB[BULLET_SLOT_COUNT];
  int paramC[BULLET_SLOT_COUNT], paramD[BULLET_SLOT_COUNT];
  int paramE[BULLET_SLOT_COUNT];
  // The heading memo of the laws (BulletHeadingUnit, bullet_motion.h): the bits of the heading
  // last turned into a unit, its cosine and sine, and whether both may skip the division.
  uint32_t headingBits[BULLET_SLOT_COUNT];
  float headingCos[BULLET_SLOT_COUNT], headingSin[BULLET_SLOT_COUNT];
  bool headingUnitExact[BULLET_SLOT_COUNT];
};
extern BulletSlotArrays g_BulletSlotArrays;
inline constexpr auto& g_BulletPower = g_BulletSlotArrays.power;
inline constexpr auto& g_BulletType = g_BulletSlotArrays.type;
inline constexpr auto& g_BulletX = g_BulletSlotArrays.x;
inline constexpr auto& g_BulletY = g_BulletSlotArrays.y;
inline constexpr auto& g_BulletHitWidth = g_BulletSlotArrays.hitWidth;
inline constexpr auto& g_BulletHitHeight = g_BulletSlotArrays.hitHeight;
inline constexpr auto& g_BulletAge = g_BulletSlotArrays.age;
inline constexpr auto& g_BulletCode = g_BulletSlotArrays.code;
inline constexpr auto& g_BulletAngle = g_BulletSlotArrays.angle;
inline constexpr auto& g_BulletSprite = g_BulletSlotArrays.sprite;
inline constexpr auto& g_BulletColor = g_BulletSlotArrays.color;
inline constexpr auto& g_BulletParamA = g_BulletSlotArrays.paramA;
inline constexpr auto& g_BulletParamB = g_BulletSlotArrays.paramB;
inline constexpr auto& g_BulletParamC = g_BulletSlotArrays.paramC;
inline constexpr auto& g_BulletParamD = g_BulletSlotArrays.paramD;
inline constexpr auto& g_BulletParamE = g_BulletSlotArrays.paramE;

inline bool BulletSlotInUse(int slot) { return g_BulletPower[slot] >= 1; }
inline void RemoveBullet(int slot) { g_BulletPower[slot] = 0; }

// Free-slot search of every bullet and explosion spawn: g_NewSlot runs up from 0 to the first
// free slot. Returns 1 when one was found, 0 with g_NewSlot at 200 when the pool is full.
int FindFreeBulletSlot();
// The common bullet spawn: takes the first free slot and sets type, power, age 0, code, a square
// box of g_SpawnSize, sprite, colour, the position and heading from SpawnArgs and A to E 0; the
// type then sets what it keeps differently. Returns 0 (nothing changed) when the pool is full.
int StartBulletFromSpawnArgs(int type);

// The common exit test: the bullet's centre outside -20..660 x -20..500.
inline bool BulletOutsideField(int slot) {
  return OutsideFieldMargin(g_BulletX[slot], g_BulletY[slot]);
}

// ---- Behaviour code: units 1 = not erasable; tens = spin in degree units per frame;
// hundreds = trail interval and code / 1000 = trail life, for codes of 1000 or more ----
inline bool BulletCodeErasable(int code) { return code % 10 != 1; }
inline int BulletCodeSpin(int code) { return code / 10 % 10; }
// True when a bullet of this code lays a trail piece at this age. A code of 1000 or more
// whose hundreds digit is 0 lays none. Inline: the test is made for every bullet every frame,
// and codes below 1000 (most of them) answer at once.
int BulletTrailInterval(int code); // the hundreds digit
inline bool BulletLaysTrailAt(int code, int age) {
  if (code < 1000) return false;
  const int interval = BulletTrailInterval(code);
  if (interval == 0) return false;
  return age % interval == 0;
}

// ---- Colour code: units digit = tint, the whole value = blend ----
// The tint of a colour code (no tint: 255, 255, 255).
void BulletColorTint(int color, int* r, int* g, int* b);
// The blend of a colour code: 10-19 alpha 120, 20-29 additive, 30 and more subtractive.
// Returns 0 for codes below 10, which leave the blend as it is.
int BulletColorBlend(int color, int* mode, int* param);

// ---- Cells ----
bool BulletCellIsDiagonal(int cell);  // drawn turned back by 0.78537315 rad
bool BulletCellIsLarge(int cell);     // drawn at 1.5 times the scale
// Drawing angle of the bullet in a slot: heading (less the diagonal turn) + pi, or the spin
// angle of its code.
double BulletDrawAngle(int slot);
// Drawing scale of the bullet in a slot: width / 20, times 1.5 for a large cell.
double BulletDrawScale(int slot);
// Draws the bullet in g_CurrentSlot with its tint, blend, scale and angle and lays its trail
// piece when its code asks for one; leaves the blend opaque and the tint white. A cell outside
// the sheet is not drawn.
int DrawEnemyBullet();
// The bullet pass with drawing off: between the two calls DrawEnemyBullet leaves the blend and
// the tint alone, and the end makes the reset it owes once. Nothing draws in between and the
// pass's other drawing routines leave the blend opaque and the tint alone, so the state the next
// drawing meets is the same as with a reset per bullet.
void DeferBulletDrawResets();
void MakeOwedBulletDrawReset();
// True between those two calls while drawing is skipped; the owed flag is set once a bullet
// has been passed over in that time.
extern bool g_BulletDrawResetsDeferred;
extern bool g_BulletDrawResetOwed;
// Lays the trail piece of the bullet in a slot.
void LayBulletTrailPiece(int slot);
// DrawEnemyBullet of the bullet in `slot` (g_CurrentSlot) inside the deferred pass: all it does
// there is the trail test and the owed mark.
inline void DrawEnemyBulletDeferred(int slot) {
  if (BulletLaysTrailAt(g_BulletCode[slot], g_BulletAge[slot])) LayBulletTrailPiece(slot);
  g_BulletDrawResetOwed = true;
}
// DrawEnemyBullet as every bullet type calls it: inline, since inside the deferred pass (every
// replay check) it is DrawEnemyBulletDeferred.
inline int DrawEnemyBulletInPass() {
  if (!g_BulletDrawResetsDeferred) return DrawEnemyBullet();
  DrawEnemyBulletDeferred(g_CurrentSlot);
  return 0;
}

// ---- Explosions (type 1) ----
// Takes the first free slot for a harmless explosion of style g_SpawnSprite at g_SpawnX,
// g_SpawnY: power 1, box 0 x 0, age 0. Its scale is 1.0 during a boss fight or when
// g_CurrentSlot names no enemy slot, else the box of enemy g_CurrentSlot: (w + h) / 64.
int SpawnExplosion();
// Draws the explosion in g_CurrentSlot and frees it once its age reaches its life.
int UpdateExplosion();
// Per style (any style outside 1..11 plays as 1): the life in frames, the cell shown at an
// age (the last cell held once the animation outruns its sheet) and the drawn scale. The lives
// are a table here so that the bullet pass can run an undrawn explosion in place.
constexpr int EXPLOSION_LIVES[EXPLOSION_STYLE_COUNT] = {30, 14, 34, 14, 18, 30,
                                                       48, 10, 14, 14, 14};
inline int ExplosionLife(int style) {
  if (style < 1 || style > EXPLOSION_STYLE_COUNT) style = 1;
  return EXPLOSION_LIVES[style - 1];
}
// UpdateExplosion of the explosion in `slot` (g_CurrentSlot) while drawing is skipped.
inline void UpdateExplosionUndrawn(int slot) {
  if (g_BulletAge[slot] >= ExplosionLife(g_BulletSprite[slot])) RemoveBullet(slot);
  g_BulletAge[slot] += 1;
}
int ExplosionCellAt(int style, int age);
double ExplosionDrawScale(int style, float scale);

// The bullet pass: for slots 0 to 199 in order, each slot in use when the loop reaches it runs
// its type's update routine.
int UpdateEnemyBullets();
