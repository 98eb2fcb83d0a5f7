// What every boss shares: entry into slot 0 of an empty field with its maximum HP and work
// values, the hit flash, and the death: either the story path (the closing scene of its
// episode, then the battle ends) or the 150-frame death sequence that starts the stage clear
// and pays the rewards, with the repair item and the tomato of the boss rush.
#pragma once

#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "state/battle_kinds.h"

constexpr int BOSS_DEATH_FRAMES = 150;
constexpr int BOSS_NO_EPISODE = -1;  // a boss without a closing scene

// A boss's table row and what its death pays besides the row's score and counter.
struct BossRow {
  EnemyRow row;
  int entryX, entryY;
  int episode;  // stage id whose story progress the death reads; BOSS_NO_EPISODE for none
  int capital;  // capital paid by the kill in either path
  // HP written in every frame of the death sequence, for the bosses whose minions add HP to
  // slot 0: no heal can revive them. 0: the HP is left as it stands.
  int heldHp = 0;
};

// The boss spawn's opening: only on an empty field, and then into the first free slot (0).
// Returns 1 with the slot in g_NewSlot, or 0 when the boss may not enter yet.
int FindBossSlot();
// Fills the slot found by FindBossSlot from the values, sets g_BossMaxHp to the boss's HP and
// the five work values to the preset.
void FillBossSlot(const EnemySpawnValues& v, const int (&work)[BOSS_WORK_COUNT]);
// The spawn values of a boss at its entry point; the type sets its own further values.
EnemySpawnValues BossSpawnValues(const BossRow& boss);

// The common opening of a minion's update: when its own HP or its boss's (slot 0) has fallen
// below 1 it dies by the minion rule (explosion, the death sound under the limit, its counter)
// and nothing else of it runs this frame.
bool MinionDiedThisFrame(const EnemyRow& row, int soundLimit);
// A minion summoned by its boss at (x, y): the point in g_SpawnX, g_SpawnY, then the spawn.
void SpawnMinionAt(int x, int y, int (*spawn)());

// Draws a boss's sprite centred at (x, y) at the scale and angle, mirrored when asked; alive,
// a hit this frame draws it twice additively (the hit flash).
void DrawBossSpriteAt(int slot, int x, int y, int sprite, double scale, float angle, int alive,
                      int mirrored = 0);
// The same for a sprite stretched into the box (x1, y1)..(x2, y2); a box whose x1 lies right of
// x2 mirrors it.
void DrawBossSpriteStretched(int slot, int x1, int y1, int x2, int y2, int sprite, int alive);

// Draws a boss's body. alive 1: as in its alive frames, with the hit flash when the slot was
// hit this frame; alive 0: the death sequence's plain body.
using BossBodyDraw = void (*)(int slot, int alive);

// The opening of every boss update. While the boss's HP is at least 1 it returns 0 and the
// boss runs its alive part. Otherwise it runs this frame of the death (the story path or one
// step of the death sequence, drawing the body without the flash) and returns 1.
int RunBossDeath(const BossRow& boss, BossBodyDraw draw);

// The pieces of the death, for bosses whose death differs from the common one.
// 1 when the story path is due: the episode's progress stands at 2 outside a playback.
int BossStoryPathDue(const BossRow& boss);
// The story path in one frame: rewards, the closing scene, the end of the battle.
void TakeBossStoryPath(const BossRow& boss);
// Two explosions around the boss, repeated while the second took bullet slot 0 or 1.
void SpawnBossDeathExplosions(int slot);
// One frame of the death sequence: the held HP, the explosions, the big-explosion sound, the
// timer, the plain body; on the first frame the stage clear (outside the boss rush, and only
// when mayStartClear), on the last the rewards and, with takesRushStep, the boss rush's items.
void RunBossDeathSequenceFrame(const BossRow& boss, BossBodyDraw draw, int mayStartClear,
                               int takesRushStep);
// The rewards and the freeing of the slot at the end of the death sequence; with takesRushStep,
// in the boss rush, the repair item, the tomato and the count of the defeated boss.
void FinishBossDeath(const BossRow& boss, int takesRushStep);
