// What every weapon type shares: the fire template (damage, speed stat and carry from the firing
// weapon slot in g_WorkIndex, the Taurus skill, the sound, the volley counter) and the drawing
// of shots. The volley search itself is NextVolleySlot (shot_pool.h).
#pragma once

#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"

// Element of a weapon type (0 fire .. 6 star; type 56 counts as star) and its class 0..7.
inline int WeaponElement(int type) { return type >= 56 ? 6 : (type - 1) / 8; }
inline int WeaponClass(int type) { return (type - 1) % 8; }

// Damage of a new shot: g_AttackPower x base x (8L + 100) / 10000 in 32-bit integers, in that
// order, with L = g_SlotSpecLevel of weapon slot g_WorkIndex.
int FiredShotPower(int basePower);
// Speed stat of a new shot: 5L + g_SpeedStat + the type's extra.
int FiredShotSpeedStat(int speedExtra);
// Carry of a new shot: g_CarryStat + 5L + the type's extra.
int FiredShotCarry(int carryExtra);
// True while the skill of star stone 1 runs: slash weapons fired now double some values.
bool TaurusSkillRunning();
// The extra a slash weapon hands to the fire template: its speed stat is base + extra, and
// twice that when the Taurus skill runs at the fire.
int SlashSpeedExtra(int extra);

// A weapon's random draw in 0..max. A bound below 0 (a bound that grows with a negative speed
// stat) still makes its one draw, as a draw in 0..0.
int WeaponRandomUpTo(int max);

// Fills a new shot with every field a fire sets: type, power from the base, position, box,
// attribute, heading, speed stat and carry from the extras; timer 0 and A to E 0, which the
// type then overwrites as it needs.
void FillFiredShot(int slot, int type, int basePower, int x, int y, int attr, int width,
                   int height, float angle, int speedExtra, int carryExtra);
// A and B of a new shot := the ship's position, the origin or centre the shot moves from.
void SetShotOriginAtShip(int slot);
// Fills a child of the carrier in g_CurrentSlot: the carrier's type, power, speed stat and
// carry, the given position, box, attribute and heading; timer 0 and A to E 0.
void FillChildShot(int slot, int x, int y, int attr, int width, int height, float angle);

// Plays a weapon sound (entry of g_SoundHandles) while the sound-effect setting is 0.
void PlayWeaponSound(int sound);
// End of every fire routine: its sound once (also when no shot was made), g_BurstCount 0.
void FinishFire(int sound);

// True while drawing is on. A shot routine prepares the arguments of a draw (its facing, a
// second position) only then: a replay check skips every draw, and those values feed nothing
// else.
inline bool ShotDrawsOn() { return DrawingSkipped() == 0; }

// Draws any image centred on (x, y) with the shots' drawing convention (key colour
// transparent, not mirrored). Inline: a skipped draw costs one test in the shot routine.
inline void DrawShotImage(int x, int y, double scale, float angle, int handle) {
  DrawImageRotated(x, y, scale, angle, handle, 1, 0);
}
// Draws cell `cell` of g_ShotSprites centred on (x, y) at the given scale and angle, or on the
// shot in g_CurrentSlot. A cell outside the sheet is not drawn.
inline void DrawShotCellAt(int x, int y, int cell, double scale, float angle) {
  constexpr int cellCount = int(sizeof(g_ShotSprites) / sizeof(g_ShotSprites[0]));
  if (cell < 0 || cell >= cellCount) return;
  DrawShotImage(x, y, scale, angle, g_ShotSprites[cell]);
}
inline void DrawShotCell(int cell, double scale, float angle) {
  const int slot = g_CurrentSlot;
  DrawShotCellAt(g_ShotX[slot], g_ShotY[slot], cell, scale, angle);
}
// The "2A" (variant 0) or "2B" (variant 1) bomb image of an element, from g_EffectImages.
int CarrierImage(int element, int variant);
// The same draws with a blend mode and parameter (the kit clamps it), then opaque drawing again.
void DrawShotCellBlended(int mode, int param, int cell, double scale, float angle);
void DrawShotImageBlended(int mode, int param, int x, int y, double scale, float angle,
                          int handle);
// A carrier body fading in: alpha 3 x timer (the kit clamps it at 255), drawn, blend reset.
void DrawCarrierBody(int x, int y, double scale, float angle, int handle, int timer);
