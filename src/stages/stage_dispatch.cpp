/*
 * Each battle frame, this picks the item a need-based drop will give, then runs one stage's
 * script. The item type is kept in g_NextItemType before the script runs, so any drop the script
 * makes in that frame uses it. The script is chosen by g_StageId.
 */
#include "stages/stage_dispatch.h"

#include "common/screen_utils.h"
#include "enemies/enemy_pool.h"
#include "state/battle_kinds.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/slot_gauges.h"

namespace {

// Items dropped before the cheaper second choices of HP and energy take over.
constexpr int kGenerousDrops = 2;

// Each script's case calls it once the script is written; until then the case does nothing.
void RunScriptOfStage(int stageId) {
  // Only one script runs per frame. Every id that has no case of its own goes to the drill script.
  // The scripts' return values are dropped.
  switch (stageId) {
    case 0: RunStageScript00(); break;
    case 1: RunStageScript01(); break;
    case 2: RunStageScript02(); break;
    case 3: RunStageScript03(); break;
    case 4: RunStageScript04(); break;
    case 5: RunStageScript05(); break;
    case 6: RunStageScript06(); break;
    case 7: RunStageScript07(); break;
    case 8: RunStageScript08(); break;
    case 9: RunStageScript09(); break;
    case 10: RunStageScript10(); break;
    case 11: RunStageScript11(); break;
    case 12: RunStageScript12(); break;
    case 13: RunStageScript13(); break;
    case 14: RunStageScript14(); break;
    case 15: RunStageScript15(); break;
    case 16: RunStageScript16(); break;
    case 17: RunStageScript17(); break;
    case 18: RunStageScript18(); break;
    case BOSS_RUSH_STAGE_ID: RunBossRushScript(); break;
    case TUTORIAL_STAGE_ID: RunTutorialScript(); break;
    default: RunDrillScript(); break;
  }
}

} // namespace

void ChooseNextItemType() {
  const int maxHp = PlayerMaxHp();
  const float energy = g_SlotEnergy[0] + g_SlotEnergy[1] + g_SlotEnergy[2];
  // Example: with 60 of 200 HP, the HP need is 300 - 18000 / 200 = 210. At full HP it is 0.
  g_NeedHp = 300 - g_PlayerHp * 300 / maxHp;
  g_NeedEnergy = 300 - TruncateToInt(energy / 100);
  g_NeedBoth = 350 - g_PlayerHp * 150 / maxHp - TruncateToInt(energy / 200);
  // This need falls by 10 with each item dropped: 100 before the first drop, 20 after eight.
  g_NeedOther = 100 - 10 * g_ItemDropCount;
  // Ties go to the earlier candidate.
  if (g_NeedHp >= g_NeedEnergy && g_NeedHp >= g_NeedBoth && g_NeedHp >= g_NeedOther)
    g_NextItemType = g_ItemDropCount < kGenerousDrops ? ITEM_PUDDING : ITEM_FIFTEEN_SHORT;
  else if (g_NeedEnergy >= g_NeedBoth && g_NeedEnergy >= g_NeedOther)
    g_NextItemType = g_ItemDropCount < kGenerousDrops ? ITEM_DRAGON_KILLER : ITEM_SOUDAN;
  else if (g_NeedBoth >= g_NeedOther)
    g_NextItemType = ITEM_NINETY_NINE_BOX;
  else
    g_NextItemType = ITEM_APPLE;
}

int RunStageScript() {
  // This runs before the frame counter advances, so a script's first frame sees g_BattleFrame as
  // 1.
  ChooseNextItemType();
  g_BattleFrame += 1;
  RunScriptOfStage(g_StageId);
  return 0;
}
