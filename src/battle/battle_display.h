// What the battle shows besides the objects themselves: the scrolling stage background (also
// behind the story scenes), the gauges around the ship with the progress or boss bar, the top
// status row with the level-up rule, and the reinforcement popups. Each routine returns 0.
#pragma once

#include "story/stage_background.h" // DrawStageBackground

constexpr int BACKGROUND_TILE_WIDTH = 1280;
constexpr int BACKGROUND_TILE_HEIGHT = 960;
constexpr int TWIN_BOSS_MAX_HP = 30000;    // g_BossMaxHp of the twin bosses
constexpr int STATUS_LEVEL_MAX = 99;

// The background image of a stage id, or -1 for the ids whose script chooses it.
int StageBackgroundIndex(int stageId);
// Whether DrawStageBackground, drawn now with the opaque blend mode, replaces every pixel of the
// screen: the grid (it clears first), or tiles of a loaded picture that leave no gap.
bool StageBackgroundCoversScreen();
// The brightness every channel of the background is tinted with on this frame.
int StageBackgroundTint();
// Frames of the stage progress bar's full length for stage ids 0..18; 0 for other ids.
int StageProgressFrames(int stageId);
// The letter-glyph row of the LV and EXP labels for a level (rows 0..5).
int LevelLabelRow(int level);
// The letter-glyph row of the SCORE label for a score (rows 0..5).
int ScoreLabelRow(int score);
// Length in pixels of the skill bar (0..50 outside rounding): the remaining skill time while
// the skill runs, else the gauge's share of the cost.
int SkillBarLength();

// The skill, HP and energy bars around the ship (not while it falls), then the boss HP bar in a
// boss fight or the stage progress bar.
int DrawBattleGauges();
// The level from the EXP with +10 HP for every new thousand, then the top status row.
int UpdateLevelAndStatusBar();
// Counts down, slides and draws the reinforcement popups.
int UpdateReinforcementPopups();
// Makes the popups measure their texts afresh (InitBattle: the font may have changed).
void ForgetPopupWidths();
