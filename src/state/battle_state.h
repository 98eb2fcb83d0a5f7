// BattleState: the per-battle values every pass of the battle frame shares (stage id, frame
// counter, score and kills, combo and idle counters, item drops, background offsets, the boss
// rush's counters, the reinforcement tallies). InitBattle sets them at the start of a battle.
// Also the battle field's bounds, which every pool's exit test uses.
#pragma once

// ---- The battle field ----
constexpr int FIELD_WIDTH = 640;
constexpr int FIELD_HEIGHT = 480;
constexpr int FIELD_MARGIN = 20;

// True when a point lies outside the field and its 20-pixel margin (x outside -20..660 or y
// outside -20..500), the common exit test of shots and bullets.
inline bool OutsideFieldMargin(int x, int y) {
  return x < -FIELD_MARGIN || x > FIELD_WIDTH + FIELD_MARGIN || y < -FIELD_MARGIN ||
         y > FIELD_HEIGHT + FIELD_MARGIN;
}

// ---- Angles of the battle routines (single precision, as every replay was computed) ----
constexpr float BATTLE_PI = 3.1415927f;
constexpr float BATTLE_HALF_PI = 1.5707964f;
static_assert(BATTLE_HALF_PI == BATTLE_PI / 2.0f, "a quarter turn is half of BATTLE_PI, exactly");
constexpr float DEGREE_UNIT = 0.017452737f;  // one degree unit, slightly below pi/180

// ---- BattleState ----
constexpr int BOSS_RUSH_ORDER_COUNT = 18;

extern int g_StageId;           // 0-17 stages 1-18, 18 medley, 19 boss rush, 20 tutorial,
                                // 21 weapon trial, 22-41 boss drills
extern int g_BattleFrame;       // +1 before each run of the stage script; 0 at battle start
extern int g_ClearTimer;        // 0, or frames of the running clear sequence
extern int g_BattleEndRequest;  // 1: leave the battle at the end of this frame
extern int g_BattleScore;
extern int g_BattleKills;
extern int g_ScoreCutPercent;   // 0..99, taken off every score gain
extern int g_MedalEligible;     // 1 when the battle started with at most 5000 EXP
extern int g_CpMargin;          // (400 - CP) / 30
extern int g_ItemDropCount;     // items dropped by kills in this battle
extern int g_NextItemType;      // 192..197, the pickup the next drop will be
extern int g_NeedHp, g_NeedEnergy, g_NeedBoth, g_NeedOther; // the needs behind it
extern int g_NoPickupCounter;   // 2 at start, -1 per support pickup collected
extern int g_NoSkillCounter;    // 2 at start, -1 per skill activation
extern int g_Combo, g_ComboTotal;
extern int g_RushLatch;         // 1 after a rush wave
extern int g_EscapedCount;      // enemies that left the field alive
extern int g_NoDamageFrames, g_NoMoveFrames, g_NoFireFrames, g_CutBulletCount;
extern int g_MoveHoldoff, g_FireHoldoff; // 10-frame hold-offs of the idle counters
extern int g_LevelUpsCredited;  // thousands of EXP already paid out as +10 HP
// Reinforcement tallies shown by the result screen.
extern int g_StockSpawnTally;
extern int g_ComboReinforceTally, g_NoDamageReinforceTally, g_CutReinforceTally;
extern int g_NoMoveReinforceTally, g_NoFireReinforceTally, g_RushReinforceTally;
extern int g_MissReinforceTally;
extern int g_BossHpDetail;      // 1: the boss HP bar is shown in detail
extern int g_BgScrollX1, g_BgScrollX2, g_BgScrollY; // background offsets in pixels
extern int g_BackgroundIndex;   // index into the 26 backgrounds
// Values of some stage scripts.
extern int g_StageHeat, g_EntryDirection, g_DirectionTimer, g_DirectionChanges;
// The boss rush.
extern int g_BossRushOrder[BOSS_RUSH_ORDER_COUNT];
extern int g_BossRushTomatoes, g_BossRushDefeated, g_BossRushTimer;
extern int g_PauseLatch;        // 1 while the pause key is held since it last acted
