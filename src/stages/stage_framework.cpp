#include "stages/stage_framework.h"

#include "common/cp932_text.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/popup_slots.h"
#include "state/settings_record.h"
#include "story/story_progress.h"

namespace {

constexpr int kGogglesDrop = 2;     // the third drop is always the mass-kill goggles
constexpr int kNeedBasedDrops = 8;  // drops 0..7 (but the goggles) are need-based
constexpr int kKillsAndTimeWeight = 5; // one kill counts as five frames of progress

constexpr const char* kWaveTexts[WAVE_COUNT] = {
    "コンボ！", "ノダメ!", "ゴエモン！", "フドー！", "ディフェン！", "ラッシュ！", "ミス！",
};

// The phase end of a row as the waves see it: the rush wave may stop earlier.
// The two tests below are inlined into RunReinforcementWaves's pass, where each wave is a
// constant and the switch folds away.
__attribute__((always_inline)) inline int WaveEnd(const StageFrameValues& s, int wave) {
  return wave == WAVE_RUSH ? s.rushUntil : s.phaseEnd;
}

__attribute__((always_inline)) inline int WaveTriggerHolds(const StageFrameValues& s, int wave) {
  switch (wave) {
    case WAVE_COMBO: return g_ComboTotal >= s.comboAt;
    case WAVE_NO_DAMAGE: return g_NoDamageFrames == s.noDamageAt;
    case WAVE_CUT_BULLETS: return g_CutBulletCount >= s.cutAt;
    case WAVE_NO_MOVE: return g_NoMoveFrames >= s.noMoveAt;
    case WAVE_NO_FIRE: return g_NoFireFrames >= s.noFireAt;
    case WAVE_RUSH: return g_LiveEnemyCount >= s.rushAt && g_RushLatch == 0;
    case WAVE_MISS: return g_EscapedCount >= s.missAt;
    default: return 0;
  }
}

void ConsumeWaveTrigger(const StageFrameValues& s, int wave) {
  switch (wave) {
    case WAVE_COMBO:
      g_ComboTotal = 0;
      g_Combo = 0;
      g_ComboReinforceTally += 1;
      break;
    case WAVE_NO_DAMAGE:
      g_NoDamageFrames = 0;
      g_NoDamageReinforceTally += 1;
      break;
    case WAVE_CUT_BULLETS:
      g_CutBulletCount -= s.cutTaken;
      g_CutReinforceTally += 1;
      break;
    case WAVE_NO_MOVE:
      g_NoMoveFrames = 0;
      g_NoMoveReinforceTally += 1;
      break;
    case WAVE_NO_FIRE:
      g_NoFireFrames = 0;
      g_NoFireReinforceTally += 1;
      break;
    case WAVE_RUSH:
      g_RushLatch = 1;
      g_RushReinforceTally += 1;
      break;
    case WAVE_MISS:
      g_EscapedCount -= s.missTaken;
      g_MissReinforceTally += 1;
      break;
    default: break;
  }
}

// ReinforcementDue and CompleteReinforcement of one wave.
__attribute__((always_inline)) inline void RunWave(const StageFrameValues& s, int wave,
                                                   void (*spawnGroup)(int wave)) {
  if (g_BattleFrame >= WaveEnd(s, wave) || WaveTriggerHolds(s, wave) == 0) return;
  if (spawnGroup != nullptr) spawnGroup(wave);
  ConsumeWaveTrigger(s, wave);
  PostReinforcementPopup(kWaveTexts[wave]);
}

} // namespace

const StageFrameValues* StageFrameOf(int stageId) {
  if (stageId < 0 || stageId >= FRAMED_STAGE_COUNT) return nullptr;
  return &kStageFrameTable[stageId];
}

// ---- Base stock ----

int StockSpawnDue(int stageId) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr || s->stockMode == STOCK_NONE) return 0;
  if (g_BattleFrame >= s->phaseEnd) return 0;
  int limit = s->stockLimit;
  if (s->stockFramesPerStep > 0) limit += g_BattleFrame / s->stockFramesPerStep;
  if (s->stockMode == STOCK_BELOW) return g_LiveEnemyCount < limit;
  return g_LiveEnemyCount <= limit;
}

void CountStockSpawn() {
  g_StockSpawnTally += 1;
  g_RushLatch = 0;
}

void RunBaseStock(int stageId, void (*spawnStock)()) {
  if (StockSpawnDue(stageId) == 0) return;
  if (spawnStock != nullptr) spawnStock();
  CountStockSpawn();
}

// ---- Reinforcement waves ----

const char* ReinforcementText(int wave) {
  if (wave < 0 || wave >= WAVE_COUNT) return nullptr;
  return kWaveTexts[wave];
}

void PostReinforcementPopup(const char* text) {
  for (int slot = 0; slot < POPUP_SLOT_COUNT; ++slot) {
    if (g_PopupTimer[slot] >= 1) continue;
    g_PopupTimer[slot] = 200;
    g_PopupX[slot] = 640;
    CopyTextBounded(g_PopupText[slot], POPUP_TEXT_SIZE, text);
    return;
  }
}

int ReinforcementDue(int stageId, int wave) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr || wave < 0 || wave >= WAVE_COUNT) return 0;
  if (g_BattleFrame >= WaveEnd(*s, wave)) return 0;
  return WaveTriggerHolds(*s, wave);
}

void CompleteReinforcement(int stageId, int wave) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr || wave < 0 || wave >= WAVE_COUNT) return;
  ConsumeWaveTrigger(*s, wave);
  PostReinforcementPopup(kWaveTexts[wave]);
}

// ReinforcementDue and CompleteReinforcement for each wave, with the stage's row looked up once.
void RunReinforcementWaves(int stageId, void (*spawnGroup)(int wave)) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr) return;
  // Every stage runs this every frame: the waves are unrolled so that each one's test is a
  // comparison or two, with no jump through the switch. In wave order, as one wave's spawn and
  // reset may change the next one's test.
  static_assert(WAVE_COUNT == 7, "one line per wave");
  RunWave(*s, 0, spawnGroup);
  RunWave(*s, 1, spawnGroup);
  RunWave(*s, 2, spawnGroup);
  RunWave(*s, 3, spawnGroup);
  RunWave(*s, 4, spawnGroup);
  RunWave(*s, 5, spawnGroup);
  RunWave(*s, 6, spawnGroup);
}

// ---- Item drops ----

int DropItemType(int stageId, int k) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (k == kGogglesDrop) return ITEM_GOGGLES;
  if (k < kNeedBasedDrops || (s != nullptr && s->sharedDrops != 0)) return g_NextItemType;
  return ITEM_EXP;
}

int DropDue(int stageId, int k) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr) return 0;
  const int mark = s->dropStep * (k + 1);
  switch (s->dropMode) {
    case DROPS_BY_KILLS: return g_BattleKills >= mark;
    case DROPS_BY_KILLS_AND_TIME:
      return g_BattleKills * kKillsAndTimeWeight + g_BattleFrame > mark;
    default: return 0;
  }
}

void RunItemDrops(int stageId, void (*spawnDrop)(int k, int itemType)) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr || s->dropMode == DROPS_NONE) return;
  // The medley runs other stages' scripts inside its battle; only its own script drops there.
  if (g_StageId == MEDLEY_STAGE_ID && stageId != MEDLEY_STAGE_ID) return;
  if (g_BattleFrame >= s->phaseEnd) return;
  // Drop k is due only while k drops have been made, so the pass starts at the count and stops
  // at the first drop not due (no drop spawn changes the count).
  for (int k = g_ItemDropCount < 0 ? 0 : g_ItemDropCount; k < kNeedBasedDrops; ++k) {
    if (g_ItemDropCount != k || DropDue(stageId, k) == 0) break;
    if (spawnDrop != nullptr) spawnDrop(k, DropItemType(stageId, k));
    g_ItemDropCount += 1;
  }
  const int k = g_ItemDropCount;
  if (k >= kNeedBasedDrops && DropDue(stageId, k) != 0) {
    if (spawnDrop != nullptr) spawnDrop(k, DropItemType(stageId, k));
    g_ItemDropCount += 1;
  }
}

// ---- Boss entry ----

int BossEntryDue(int stageId) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr) return 0;
  if (g_BattleFrame <= s->bossFrame || g_LiveEnemyCount != 0) return 0;
  const int entryOpen = s->entryByClearTimer != 0 ? g_ClearTimer == 0 : g_BossMaxHp == 0;
  return entryOpen && g_PlayerHp >= 0;
}

int RunBossEntryNow(int stageId) {
  if (BossEntryDue(stageId) == 0) return 0;
  const StageFrameValues& s = kStageFrameTable[stageId];
  SpawnStageBoss(stageId, s.bossX, s.bossY);
  AnnounceBoss(s.bossTrack);
  PlayEpisodeScene(stageId, SCENE_PRE_BOSS);
  return 1;
}

void SpawnStageBoss(int stageId, int x, int y) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr) return;
  SpawnEnemy(s->bossType, g_BattleFrame, x, y);
  if (s->secondBossType != 0) SpawnEnemy(s->secondBossType, g_BattleFrame, x, y);
}

void AnnounceBoss(int track) {
  // The alarm belongs to the music: it stays silent when the music is off.
  if (g_SettingSoundEffects != 2 && g_SettingBgmOff == 0)
    PlaySoundHandle(g_SoundHandles[SE_ALARM], 1, 1);
  if (g_SettingBgmOff == 0 && track >= 0 && track < MUSIC_TRACK_COUNT)
    PlayMusicHandle(g_MusicHandles[track], 3);
}

// ---- Music and background ----

void PlayStageMusicNow(int stageId) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr || s->stageTrack == NO_TRACK) return;
  if (g_BattleFrame != 1 || g_SettingBgmOff != 0) return;
  if (stageId == 0 && g_StageId != 0) return;
  PlayMusicHandle(g_MusicHandles[s->stageTrack], 3);
}

void PinStillBackgroundNow(int stageId) {
  const StageFrameValues* s = StageFrameOf(stageId);
  if (s == nullptr || s->stillBackgroundY == STILL_BACKGROUND_NONE) return;
  if (g_SettingBackground != 1) return;
  g_BgScrollX1 = 0;
  g_BgScrollX2 = 1280;
  g_BgScrollY = s->stillBackgroundY;
}
