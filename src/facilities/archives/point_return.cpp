/*
 * Performs the Point return on a key 1 and key 4 press. Coins are paid, the developments are reset
 * and Points are rebuilt from the stage records. The stats, CP and loadout are then recomputed, in
 * that order.
 */
#include "facilities/archives/point_return.h"

#include "common/menu_frame.h"
#include "state/asset_ids.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/stage_records_rules.h"

int TryPointReturn() {
  if (g_Buttons[0] != 1 || g_Button4 != 1 || g_Coins < POINT_RETURN_COINS) return 0;
  PlayMenuSound(SE_CONFIRM);
  g_Points = 0;
  g_Coins -= POINT_RETURN_COINS;
  ResetDevelopments();
  g_Points = ComputeTotalPoints();
  g_TotalPoints = g_Points;
  ClampLoadoutToLimits();
  ComputeCustomPoints();
  RecomputeLoadout();
  return 1;
}
