// The script of the weapon trial and the twenty boss drills: the opponent enters on frame 1 and
// the battle ends by its death, the ship's or, in the trial, by game key 4. The trial's target
// is a dummy that never dies; drill d fights the boss of the d-th stage of the menu alone. The
// boss HP bar is shown in detail throughout.
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/boss_lineup.h"
#include "stages/stage_dispatch.h"
#include "state/asset_tables.h"
#include "state/battle_kinds.h"
#include "state/battle_state.h"
#include "state/startup_config.h"

namespace {

constexpr int kTrialStageId = WEAPON_TRIAL_STAGE_ID;
constexpr int kFirstDrillStageId = FIRST_DRILL_STAGE_ID; // drill 01; drill d is stage id 21 + d
constexpr int kTrialTarget = 178;
constexpr int kQuitKey = 3;            // game key 4
constexpr int kQuitLockFrames = 30;    // key 4 does nothing before the frame after this
constexpr int kTextX = 40, kModeY = 380, kHelpY = 410;

// The trial's caption, and its end by game key 4, read from the keyboard and pad 1 directly.
void RunTrialFrame() {
  DrawTextDefaultFont(kTextX, kModeY, "武器試射モード", g_ColorWhite, 0);
  DrawTextDefaultFont(kTextX, kHelpY, "４キーで終了します", g_ColorWhite, 0);
  if (g_BattleFrame <= kQuitLockFrames) return;
  if (IsKeyDown(g_KeyBindings[kQuitKey]) != 0 ||
      (GetPadButtons(1) & g_PadBindings[kQuitKey]) != 0)
    g_BattleEndRequest = 1;
}

// The opponent of the battle kind, now: the dummy for the trial, the drill's boss (both twins
// for drill 08) for the drills; any other stage id brings none.
void SpawnOpponent() {
  if (g_StageId == kTrialStageId) {
    SpawnEnemy(kTrialTarget, g_BattleFrame, 0, 0);
    return;
  }
  SpawnLineupBoss(g_StageId - kFirstDrillStageId); // none past the twentieth drill
}

} // namespace

int RunDrillScript() {
  g_BossHpDetail = 1;
  if (g_StageId == kTrialStageId) RunTrialFrame();
  if (g_BattleFrame == 1) SpawnOpponent();
  return 0;
}
