// What every regular enemy, minion and pickup shares: drawing its sprite, leaving the field
// (with or without the escape bookkeeping) and dying (explosion, sound, score less the cut, EXP,
// kill counter, combo, kills). The routines act on the enemy in g_CurrentSlot.
#pragma once

#include "platform/kit.h"

// Score a gain of `base` is worth after the battle's score cut: (100 - cut) x base / 100.
int ScoreAfterCut(int base);

// Draws g_SpriteImages[sprite] at the enemy's centre (key colour transparent, not mirrored).
// A sprite outside the table is not drawn.
void DrawEnemySpriteNow(int sprite, double scale, float angle);
// The same; with drawing switched off nothing at all happens, so the call is left out: most
// regular enemies draw every frame, and a replay check skips every drawing.
inline void DrawEnemySprite(int sprite, double scale, float angle) {
  if (DrawingSkipped() == 0) DrawEnemySpriteNow(sprite, scale, angle);
}

// A boss or the weapon-trial dummy: while the slot was hit this frame (hit mask above 0) the
// body is drawn twice additively as a hit flash, otherwise once, opaque.
void DrawEnemySpriteWithHitFlash(int sprite, double scale, float angle);

// Frees the enemy's slot (contact damage 0) without any count; the routines below do the rest.
void FreeCurrentEnemySlot();
// An enemy leaving the field alive: slot freed, live count - 1, escapes + 1, combo reset.
void EscapeEnemy();
// A minion or pickup leaving: slot freed and live count - 1 only.
void DepartEnemy();

// The explosion at the enemy's position in the given style, scaled by its box.
void ExplodeEnemy(int style);
// The small-explosion death sound while g_SettingSoundEffects is below the limit (1: only with
// every sound on, 2: unless sounds are off; 0: never).
void PlayEnemyDeathSound(int settingLimit);

// The death of a regular enemy, in order: explosion of the style, death sound under its limit,
// slot freed, score (less the cut), EXP, kill counter, combo and combo total, kills, live count.
void KillRegularEnemy(int style, int soundLimit, int scoreBase, int exp, int counter);
// The death of a boss's minion: explosion of style 1, death sound under its limit, slot freed,
// its kill counter + 1, live count - 1. No score, EXP, combo or kill.
void KillMinion(int soundLimit, int counter);
// EXP paid by a kill or an item, stopping at the top of the int range (the save file keeps no
// negative EXP).
void AddExp(int amount);
// The last steps of every kill: kill counter + 1, combo + 1 and the new combo added to the
// combo total, kills + 1, live count - 1. A crystal dropper, which pays its score through the
// crystal, frees its slot, adds its EXP and drops the crystal itself before calling this.
void CountKill(int counter);
// The kill of an enemy that keeps its slot after it (a thrown weapon shot down falls on as a
// wreck): score less the cut, EXP, kill counter, combo and combo total, kills; no explosion,
// and the slot and the live count stay as they are.
void PayKillKeepingSlot(int scoreBase, int exp, int counter);
// The death of a crystal dropper: explosion of the style (no death sound), then in place of the
// score a score crystal of the given value at the enemy's position, with the EXP added just
// before the drop, then the kill's counts. With freeBeforeDrop the slot is freed before the
// crystal spawns, so the crystal can take the dying enemy's own slot; otherwise it is freed
// right after the drop. The live count ends unchanged (+1 crystal, -1 enemy).
void KillCrystalDropper(int style, int crystalValue, int exp, int counter, bool freeBeforeDrop);
