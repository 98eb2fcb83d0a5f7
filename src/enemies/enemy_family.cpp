/*
 * Carries out what happens to the enemy in g_CurrentSlot when it is drawn, leaves or dies. The
 * death routines share the same steps in a fixed order: ExplodeEnemy loads the spawn globals and
 * spawns the explosion, the slot is freed by zeroing its contact damage, then score, EXP and the
 * kill counts are paid, and the live count is lowered last. The state they share is the battle
 * counters and the spawn globals, which ExplodeEnemy overwrites.
 */
#include "enemies/enemy_family.h"

#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/settings_record.h"
#include "state/spawn_args.h"
#include "state/stage_records_rules.h"
#include "state/work_registers.h"

// Multiplies before dividing, in int, so small gains survive: with a cut of 30 and a base of 5, 70
// x 5 / 100 gives 3. A cut of 0 returns the base unchanged.
int ScoreAfterCut(int base) { return (100 - g_ScoreCutPercent) * base / 100; }

void DrawEnemySpriteNow(int sprite, double scale, float angle) {
  if (sprite < 0 || sprite >= SPRITE_IMAGE_COUNT) return;
  const int slot = g_CurrentSlot;
  DrawImageRotated(g_EnemyX[slot], g_EnemyY[slot], scale, angle, g_SpriteImages[sprite], 1, 0);
}

void DrawEnemySpriteWithHitFlash(int sprite, double scale, float angle) {
  if (g_EnemyHitMask[g_CurrentSlot] > 0) {
    SetBlendMode(2, 255);
    DrawEnemySprite(sprite, scale, angle);
    DrawEnemySprite(sprite, scale, angle);
    SetBlendMode(0, 0);
  } else {
    DrawEnemySprite(sprite, scale, angle);
  }
}

// Only the contact damage is zeroed; position, HP and the other fields keep their values until
// FillEnemySlot reuses the slot.
void FreeCurrentEnemySlot() { g_EnemyContactDamage[g_CurrentSlot] = 0; }

void EscapeEnemy() {
  FreeCurrentEnemySlot();
  g_LiveEnemyCount -= 1;
  g_EscapedCount += 1;
  g_Combo = 0;
}

void DepartEnemy() {
  FreeCurrentEnemySlot();
  g_LiveEnemyCount -= 1;
}

void ExplodeEnemy(int style) {
  g_SpawnX = g_EnemyX[g_CurrentSlot];
  g_SpawnY = g_EnemyY[g_CurrentSlot];
  g_SpawnSprite = style;
  SpawnExplosion();
}

void PlayEnemyDeathSound(int settingLimit) {
  if (g_SettingSoundEffects < settingLimit)
    PlaySoundHandle(g_SoundHandles[SE_SMALL_EXPLOSION], 1, 1);
}

void AddExp(int amount) { AddClamped(&g_Exp, amount); }

namespace {
// The combo total grows by each combo reached, so three kills in a row from combo 0 add 1 + 2 + 3
// = 6.
void CountKillInPlace(int counter) {
  g_KillCounts[counter] += 1;
  g_Combo += 1;
  g_ComboTotal += g_Combo;
  g_BattleKills += 1;
}
} // namespace

void CountKill(int counter) {
  CountKillInPlace(counter);
  g_LiveEnemyCount -= 1;
}

void PayKillKeepingSlot(int scoreBase, int exp, int counter) {
  g_BattleScore += ScoreAfterCut(scoreBase);
  AddExp(exp);
  CountKillInPlace(counter);
}

void KillRegularEnemy(int style, int soundLimit, int scoreBase, int exp, int counter) {
  ExplodeEnemy(style);
  PlayEnemyDeathSound(soundLimit);
  FreeCurrentEnemySlot();
  PayKillKeepingSlot(scoreBase, exp, counter);
  g_LiveEnemyCount -= 1;
}

void KillMinion(int soundLimit, int counter) {
  ExplodeEnemy(1);
  PlayEnemyDeathSound(soundLimit);
  FreeCurrentEnemySlot();
  g_KillCounts[counter] += 1;
  g_LiveEnemyCount -= 1;
}

void KillCrystalDropper(int style, int crystalValue, int exp, int counter, bool freeBeforeDrop) {
  ExplodeEnemy(style); // also leaves the enemy's position in g_SpawnX, g_SpawnY for the crystal
  if (freeBeforeDrop) FreeCurrentEnemySlot();
  // The crystal's value goes into g_SpawnPower here, after ExplodeEnemy has already used the spawn
  // globals for the explosion.
  g_SpawnPower = crystalValue;
  AddExp(exp);
  SpawnEnemyType199();
  if (!freeBeforeDrop) FreeCurrentEnemySlot();
  CountKill(counter);
}
