/*
 * Runs the shared parts of every boss: entry into the free slot, the hit-flash drawing, and the
 * death. RunBossDeath is called at the top of each boss update. With HP below 1 it either takes
 * the story path in a single frame or steps the death sequence one frame per call. The sequence
 * explodes, sounds and draws the body, and at BOSS_DEATH_FRAMES FinishBossDeath pays and frees the
 * slot. g_SpawnX, g_SpawnY, g_SpawnAngle, g_SpawnSprite and g_NewSlot are shared spawn registers,
 * so each spawn sets them immediately before its call.
 */
#include "enemies/boss_template.h"

#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_family.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/replay_state.h"
#include "state/settings_record.h"
#include "state/spawn_args.h"
#include "state/stage_records_rules.h"
#include "state/work_registers.h"
#include "story/scene_player.h"

namespace {

// The story path is due at progress 2 and writes 3, so it cannot run twice for one episode.
constexpr int kStoryProgressBeforeClosing = 2;
constexpr int kStoryProgressClosed = 3;
constexpr int kStoryFrameSkip = 300;
constexpr int kDeathExplosionStyle = 3;
constexpr int kFinalExplosionStyle = 7;
constexpr int kTomatoItem = 201; // the full-restore tomato of the boss rush
constexpr int kTomatoX = 640, kTomatoY = 240;

// One explosion at a random point around the boss: angle, then the two radii, drawn in that
// order whatever the radii are used for.
void SpawnExplosionAround(int slot, int radiusBase, int radiusSpread) {
  // The angle is drawn before both radii, and the radii x then y, so the random sequence stays in
  // this order.
  const int turns = RandomUpTo(128);
  g_SpawnAngle = float(turns);
  const int rx = RandomUpTo(radiusSpread);
  const int ry = RandomUpTo(radiusSpread);
  g_SpawnX = g_EnemyX[slot] + AlongX(g_SpawnAngle, radiusBase + rx);
  g_SpawnY = g_EnemyY[slot] + AlongY(g_SpawnAngle, radiusBase + ry);
  g_SpawnSprite = kDeathExplosionStyle;
  SpawnExplosion();
}

void PayBossKill(const BossRow& boss) {
  g_BattleScore += ScoreAfterCut(boss.row.scoreBase);
  g_KillCounts[boss.row.counter] += 1;
  g_BattleKills += 1;
  // AddClamped is used because the capital stops at its top instead of wrapping.
  AddClamped(&g_Capital, boss.capital); // the capital stops at its top, never wraps
}

} // namespace

int FindBossSlot() {
  // BossMayEnter must pass before a free slot is taken, so a boss never shares the field.
  if (!BossMayEnter()) return 0;
  return FindFreeEnemySlot();
}

void FillBossSlot(const EnemySpawnValues& v, const int (&work)[BOSS_WORK_COUNT]) {
  FillEnemySlot(v);
  // g_BossMaxHp is taken from the spawn values, so it is the HP the boss enters with.
  g_BossMaxHp = v.hp;
  for (int i = 0; i < BOSS_WORK_COUNT; ++i) g_BossWork[i] = work[i];
}

bool MinionDiedThisFrame(const EnemyRow& row, int soundLimit) {
  if (!MinionShouldDie(g_CurrentSlot)) return false;
  KillMinion(soundLimit, row.counter);
  return true;
}

void SpawnMinionAt(int x, int y, int (*spawn)()) {
  g_SpawnX = x;
  g_SpawnY = y;
  spawn();
}

void DrawBossSpriteAt(int slot, int x, int y, int sprite, double scale, float angle, int alive,
                      int mirrored) {
  // An out-of-range sprite draws nothing rather than indexing past g_SpriteImages.
  if (sprite < 0 || sprite >= SPRITE_IMAGE_COUNT) return;
  const int image = g_SpriteImages[sprite];
  const int draws = alive && g_EnemyHitMask[slot] > 0 ? 2 : 1;
  if (draws == 2) SetBlendMode(2, 255);
  for (int i = 0; i < draws; ++i) DrawImageRotated(x, y, scale, angle, image, 1, mirrored);
  if (draws == 2) SetBlendMode(0, 0);
}

void DrawBossSpriteStretched(int slot, int x1, int y1, int x2, int y2, int sprite, int alive) {
  if (sprite < 0 || sprite >= SPRITE_IMAGE_COUNT) return;
  const int image = g_SpriteImages[sprite];
  const int draws = alive && g_EnemyHitMask[slot] > 0 ? 2 : 1;
  if (draws == 2) SetBlendMode(2, 255);
  for (int i = 0; i < draws; ++i) DrawImageStretched(x1, y1, x2, y2, image, 1);
  if (draws == 2) SetBlendMode(0, 0);
}

EnemySpawnValues BossSpawnValues(const BossRow& boss) {
  return SpawnValuesOf(boss.row, boss.entryX, boss.entryY);
}

int BossStoryPathDue(const BossRow& boss) {
  if (boss.episode < 0 || boss.episode >= EPISODE_COUNT) return 0;
  // An episode of BOSS_NO_EPISODE (-1) fails the range check, so such a boss always takes the
  // death sequence.
  return g_StoryProgress[boss.episode] == kStoryProgressBeforeClosing && g_ReplayPlayback == 0;
}

void TakeBossStoryPath(const BossRow& boss) {
  g_BattleFrame += kStoryFrameSkip;
  PayBossKill(boss);
  // For example, episode 2 plays scene 9.
  g_SceneId = 3 * (boss.episode + 1);
  g_StoryProgress[boss.episode] = kStoryProgressClosed;
  PlayStoryScene();
  g_BattleEndRequest = 1;
}

void SpawnBossDeathExplosions(int slot) {
  // The batch count rides on g_NewSlot, which each explosion overwrites with its bullet slot.
  for (g_NewSlot = 0; g_NewSlot <= 2; ++g_NewSlot) {
    SpawnExplosionAround(slot, 100, 50);
    SpawnExplosionAround(slot, 0, 100);
  }
}

void FinishBossDeath(const BossRow& boss, int takesRushStep) {
  // The slot is kept before FreeCurrentEnemySlot so the repair item can still read its x and y.
  const int slot = g_CurrentSlot;
  ExplodeEnemy(kFinalExplosionStyle);
  FreeCurrentEnemySlot();
  PayBossKill(boss);
  g_LiveEnemyCount -= 1;
  if (g_StageId != BOSS_RUSH_STAGE_ID || !takesRushStep) return;
  SpawnEnemy(ITEM_FIFTEEN_SHORT, g_BattleFrame, g_EnemyX[slot], g_EnemyY[slot]);
  g_BossRushDefeated += 1;
  g_BossMaxHp = 0;
  if (g_BossRushTomatoes > 0) SpawnEnemy(kTomatoItem, g_BattleFrame, kTomatoX, kTomatoY);
}

void RunBossDeathSequenceFrame(const BossRow& boss, BossBodyDraw draw, int mayStartClear,
                               int takesRushStep) {
  const int slot = g_CurrentSlot;
  if (boss.heldHp != 0) g_EnemyHp[slot] = boss.heldHp;
  SpawnBossDeathExplosions(slot);
  // The timer is read before its increment, so the sound plays on frames 0, 5, 10 and so on.
  if (g_EnemyDeathTimer[slot] % 5 == 0 && g_SettingSoundEffects < 2)
    PlaySoundHandle(g_SoundHandles[SE_BIG_EXPLOSION], 1, 1);
  g_EnemyDeathTimer[slot] += 1;
  draw(slot, 0);
  // The timer becomes 1 only on the sequence's first frame, so the clear starts once.
  if (g_EnemyDeathTimer[slot] == 1 && g_StageId != BOSS_RUSH_STAGE_ID && mayStartClear)
    g_ClearTimer = 1;
  if (g_EnemyDeathTimer[slot] == BOSS_DEATH_FRAMES) FinishBossDeath(boss, takesRushStep);
}

int RunBossDeath(const BossRow& boss, BossBodyDraw draw) {
  // Returning 0 lets the boss run its alive part this frame.
  if (g_EnemyHp[g_CurrentSlot] >= 1) return 0;
  if (BossStoryPathDue(boss)) {
    TakeBossStoryPath(boss);
    return 1;
  }
  RunBossDeathSequenceFrame(boss, draw, 1, 1);
  return 1;
}
