// The common frame of the numbered stages' scripts (stage ids 0..18): the per-stage table of
// phase end, boss frame, boss, tracks, stock limit and wave thresholds, and the steps every
// script runs in its own order: base stock, the seven reinforcement waves, item drops by kills,
// boss entry, stage music and the still-background pin.
//
// Every routine takes the id of the script calling it, not g_StageId: the medley (stage id 18)
// runs the other stages' scripts in windows of its own battle, and each of them keeps its own
// values there. A stage id outside 0..18 makes every routine do nothing.
//
// What a script spawns is its own: the routines that run a whole step take a routine of the
// script that makes the spawns (the stock enemy, a wave's group, a drop at its position).
#pragma once

#include "state/battle_state.h"    // g_BattleFrame
#include "state/enemy_slots.h"     // g_LiveEnemyCount
#include "state/settings_record.h" // g_SettingBackground

constexpr int FRAMED_STAGE_COUNT = 19; // stage ids 0..18
constexpr int MEDLEY_STAGE_ID = 18;

// How the live count is compared with the stock limit.
constexpr int STOCK_NONE = 0;     // the stage has no stock
constexpr int STOCK_BELOW = 1;    // live count < limit
constexpr int STOCK_AT_MOST = 2;  // live count <= limit

// How the drops measure progress.
constexpr int DROPS_NONE = 0;
constexpr int DROPS_BY_KILLS = 1;        // drop k due at kills >= step x (k + 1)
constexpr int DROPS_BY_KILLS_AND_TIME = 2; // drop k due at kills x 5 + frame > step x (k + 1)

struct StageFrameValues {
  int phaseEnd;       // stock, waves, drops and phase spawns run while the frame is below it
  int bossFrame;      // the boss may enter after this frame
  int bossType, secondBossType; // secondBossType 0: one boss
  int bossX, bossY;   // the position passed to the boss's spawn
  int entryByClearTimer; // 1: the boss enters while the clear timer is 0, else while no boss
                         // HP is set
  int stageTrack;     // entry of g_MusicHandles started on frame 1; -1: none
  int bossTrack;      // entry of g_MusicHandles started with the boss
  int stockMode;      // STOCK_*
  int stockLimit;     // limit, plus frame / stockFramesPerStep when that is above 0
  int stockFramesPerStep;
  int comboAt;        // combo total that calls the combo wave
  int noDamageAt;     // the no-damage run that calls its wave (an exact match)
  int cutAt, cutTaken;
  int noMoveAt, noFireAt;
  int rushAt;         // live count that calls the rush wave
  int rushUntil;      // the rush wave runs while the frame is below this
  int missAt, missTaken;
  int dropMode;       // DROPS_*
  int dropStep;
  int sharedDrops;    // 1: drops from the ninth on are need-based items too
  int stillBackgroundY; // y the offsets are pinned to under the no-scroll setting;
                        // STILL_BACKGROUND_NONE: the script moves them whatever the setting
};
constexpr int STILL_BACKGROUND_NONE = -99999;
constexpr int NO_TRACK = -1;

// Columns: T, B, boss, second boss, x, y, clear-timer entry, stage track, boss track,
// stock mode, limit, frames per step, combo, no damage, cut, taken, no move, no fire, rush,
// rush until, miss, taken, drop mode, step, shared drops, still y.
inline constexpr StageFrameValues kStageFrameTable[FRAMED_STAGE_COUNT] = {
    {6000, 6200, 8, 0, 480, 180, 0, 0, 18, STOCK_BELOW, 10, 0,
     1000, 300, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 300, 0, 480},
    {6000, 6200, 9, 0, 480, 180, 1, 1, 19, STOCK_BELOW, 5, 300,
     1000, 500, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 300, 0, 200},
    {6000, 6200, 12, 0, 480, 180, 1, 2, 20, STOCK_AT_MOST, 10, 0,
     1000, 300, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS_AND_TIME, 2000, 0, -700},
    {6000, 6200, 187, 0, 640, 240, 1, 3, 21, STOCK_AT_MOST, 10, 0,
     1000, 300, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 250, 1,
     STILL_BACKGROUND_NONE},
    {6000, 6200, 15, 0, 640, 240, 1, 4, 22, STOCK_AT_MOST, 10, 0,
     1000, 300, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 250, 0,
     STILL_BACKGROUND_NONE},
    {6600, 6800, 19, 0, 640, 240, 1, 5, 23, STOCK_BELOW, 15, 0,
     1000, 500, 25, 25, 200, 200, 50, 6600, 30, 30, DROPS_BY_KILLS, 300, 0,
     STILL_BACKGROUND_NONE},
    {6600, 6800, 17, 0, 640, 240, 1, 6, 24, STOCK_AT_MOST, 15, 600,
     1000, 300, 25, 25, 200, 200, 50, 6600, 30, 30, DROPS_BY_KILLS, 200, 0,
     STILL_BACKGROUND_NONE},
    {6000, 6200, 21, 22, 480, 180, 0, 7, 25, STOCK_AT_MOST, 10, 0,
     2000, 300, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 300, 0,
     STILL_BACKGROUND_NONE},
    {6000, 6200, 23, 0, 480, 180, 0, 8, 26, STOCK_BELOW, 20, 0,
     1000, 400, 40, 40, 300, 300, 50, 6000, 40, 40, DROPS_BY_KILLS, 400, 0,
     STILL_BACKGROUND_NONE},
    // Stage id 9: no grunt phase; only its own scheduled items, the boss and the background.
    {0, 900, 26, 0, 640, 240, 0, NO_TRACK, 27, STOCK_NONE, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, DROPS_NONE, 0, 0, STILL_BACKGROUND_NONE},
    {7200, 7400, 175, 0, 480, 180, 0, 9, 28, STOCK_AT_MOST, 10, 0,
     1000, 300, 25, 25, 200, 200, 50, 7200, 30, 30, DROPS_BY_KILLS, 250, 0,
     STILL_BACKGROUND_NONE},
    {6000, 6200, 171, 0, 480, 180, 0, 10, 29, STOCK_AT_MOST, 10, 0,
     1000, 300, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 300, 0,
     STILL_BACKGROUND_NONE},
    {7200, 7400, 173, 0, 480, 180, 0, 11, 30, STOCK_AT_MOST, 10, 0,
     1000, 300, 25, 25, 200, 200, 50, 7200, 30, 30, DROPS_BY_KILLS, 300, 0,
     STILL_BACKGROUND_NONE},
    {8000, 8200, 177, 0, 480, 180, 0, 12, 31, STOCK_AT_MOST, 40, 0,
     1000, 300, 25, 25, 200, 200, 90, 8000, 30, 30, DROPS_BY_KILLS, 300, 0,
     STILL_BACKGROUND_NONE},
    {6000, 6200, 179, 0, 480, 180, 0, 13, 32, STOCK_AT_MOST, 10, 1000,
     2000, 300, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 250, 0,
     STILL_BACKGROUND_NONE},
    {7200, 7400, 185, 0, 480, 180, 0, 14, 33, STOCK_AT_MOST, 20, 0,
     1000, 300, 25, 25, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 200, 0,
     STILL_BACKGROUND_NONE},
    {7200, 7400, 183, 0, 480, 180, 0, 15, 34, STOCK_BELOW, 10, 0,
     1000, 300, 40, 40, 200, 200, 50, 6000, 30, 30, DROPS_BY_KILLS, 300, 0,
     STILL_BACKGROUND_NONE},
    {7200, 7400, 181, 0, 480, 180, 0, 16, 35, STOCK_BELOW, 22, 0,
     1000, 300, 25, 25, 200, 200, 50, 7200, 60, 60, DROPS_BY_KILLS, 300, 0,
     STILL_BACKGROUND_NONE},
    {9800, 10000, 13, 0, 480, 180, 0, 17, 36, STOCK_BELOW, 20, 0,
     1000, 300, 25, 25, 200, 200, 50, 9800, 31, 30, DROPS_BY_KILLS, 300, 0,
     STILL_BACKGROUND_NONE},
};

// The row of a stage id, or nullptr outside 0..18.
const StageFrameValues* StageFrameOf(int stageId);

// ---- Base stock ----
// 1 when the stock spawn is due this frame: frame below the phase end and the live count within
// the stage's stock limit.
int StockSpawnDue(int stageId);
// The bookkeeping of a stock spawn: the stock tally + 1 and the rush wave re-armed.
void CountStockSpawn();
// The whole step: when due, spawnStock makes the stage's stock spawn, then it is counted.
void RunBaseStock(int stageId, void (*spawnStock)());

// ---- Reinforcement waves, in the order they are tested ----
constexpr int WAVE_COMBO = 0;
constexpr int WAVE_NO_DAMAGE = 1;
constexpr int WAVE_CUT_BULLETS = 2;
constexpr int WAVE_NO_MOVE = 3;
constexpr int WAVE_NO_FIRE = 4;
constexpr int WAVE_RUSH = 5;
constexpr int WAVE_MISS = 6;
constexpr int WAVE_COUNT = 7;

// The popup text of a wave (CP932), or nullptr outside 0..6.
const char* ReinforcementText(int wave);
// Posts text into the first free popup slot (timer 200, x 640, the text cut to 30 bytes on a
// character boundary). Nothing is posted when every slot is busy.
void PostReinforcementPopup(const char* text);
// 1 when the wave's trigger holds and the frame lies within the wave's time.
int ReinforcementDue(int stageId, int wave);
// Everything of a fired wave but its group: the trigger consumed, its tally + 1 and its popup
// posted. A group that reads its own tally is spawned before this.
void CompleteReinforcement(int stageId, int wave);
// The whole step: the seven waves in order; for each that is due, spawnGroup(wave) spawns the
// stage's group for it and the wave is completed. Several waves may fire in one frame, and
// each trigger is tested after the groups before it have spawned.
void RunReinforcementWaves(int stageId, void (*spawnGroup)(int wave));

// ---- Item drops by kills ----
// The item of drop k: the goggles for the third, the need-based item for the first eight, the
// EXP item after them (need-based in a stage with shared drops).
int DropItemType(int stageId, int k);
// 1 when drop k is due by the kills (and, in the stage measured so, the frame).
int DropDue(int stageId, int k);
// The whole step, while the frame is below the phase end: for k = 0..7 in turn, drop k falls
// when it is the next one and due; then one later drop when due. spawnDrop(k, item) spawns the
// item at the stage's position for drop k. Inside the medley only the medley's own script drops.
void RunItemDrops(int stageId, void (*spawnDrop)(int k, int itemType));

// ---- Boss entry ----
// 1 when the boss may enter: frame after the boss frame, empty field, the stage's entry test,
// the ship not destroyed.
int BossEntryDue(int stageId);
// The whole step: when due, the boss (two for the twins) is spawned at its position, the alarm
// and the boss track start as the settings allow, and the story stages play their pre-boss
// scene once per episode, never in a replay playback. Returns 1 when the boss entered.
// Scripts run this on every frame: a field with enemies left, as on nearly every frame, rules
// the entry out before the call.
int RunBossEntryNow(int stageId);
inline int RunBossEntry(int stageId) {
  return g_LiveEnemyCount != 0 ? 0 : RunBossEntryNow(stageId);
}
// Spawns the boss of a stage id's row now at (x, y): for the twins the first, then the second.
// Nothing outside 0..18.
void SpawnStageBoss(int stageId, int x, int y);
// The alarm and the boss track (an entry of g_MusicHandles, looped) that announce a boss: the
// alarm only when the sound effects are on and the music too, the track when the music is on.
void AnnounceBoss(int track);

// ---- Music and background ----
// On frame 1, with music on: the stage track. Stage id 0's track plays only in its own battle,
// not in the medley's first window; stage id 9 has none. Scripts run both of these on every
// frame: the frame and the setting that rule them out are tested before the call.
void PlayStageMusicNow(int stageId);
inline void PlayStageMusic(int stageId) {
  if (g_BattleFrame == 1) PlayStageMusicNow(stageId);
}
// Under the no-scroll background setting, pins the offsets to 0, 1280 and the stage's still y
// (stages that have one).
void PinStillBackgroundNow(int stageId);
inline void PinStillBackground(int stageId) {
  if (g_SettingBackground == 1) PinStillBackgroundNow(stageId);
}
