// The star-stone skills: the start on game key 4, the per-frame effect of each stone on the
// ship's stats and the decoy's flight.
#include "battle/battle_input.h"
#include "battle/ship.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"

namespace {

// value x num / den, the product formed before the truncating division.
int Scaled(int value, int num, int den) { return value * num / den; }

// One axis of the decoy: after the move the speed turns one step away from the ship (a decoy
// level with the ship turns toward 0), is held to -10..10, and the position bounces off 0 and
// the edge with its speed reversed.
void StepDecoyAxis(int* pos, int* vel, int ship, int edge) {
  *pos += *vel;
  *vel += *pos > ship ? 1 : -1;
  if (*vel > DECOY_MAX_SPEED) *vel = DECOY_MAX_SPEED;
  if (*vel < -DECOY_MAX_SPEED) *vel = -DECOY_MAX_SPEED;
  if (*pos < 0) {
    *pos = 0;
    *vel = -*vel;
  } else if (*pos > edge) {
    *pos = edge;
    *vel = -*vel;
  }
}

} // namespace

int SkillDuration() {
  return (g_AbilityLevel[ABILITY_SKILL_TIME] + 16) * g_StarStoneTime / 20;
}

void StepDecoy() {
  g_DecoyTimer = DECOY_SHOW_FRAMES;
  StepDecoyAxis(&g_DecoyPosX, &g_DecoyVelX, g_PlayerX, FIELD_WIDTH);
  StepDecoyAxis(&g_DecoyPosY, &g_DecoyVelY, g_PlayerY, FIELD_HEIGHT);
  g_DecoyActive = 1;
  g_DecoyX = g_DecoyPosX;
  g_DecoyY = g_DecoyPosY;
}

void ApplySkillEffect() {
  switch (g_StarStoneId) {
  case STONE_ARIES:
    g_PlayerHitWidth = 0;
    g_PlayerHitHeight = 0;
    break;
  case STONE_TAURUS:
    g_PlayerHitWidth = TAURUS_BOX;
    g_PlayerHitHeight = TAURUS_BOX;
    g_AttackPower = Scaled(g_AttackPower, 3, 2);
    g_CarryStat = Scaled(g_CarryStat, 15, 10);
    break;
  case STONE_GEMINI:
    StepDecoy();
    break;
  case STONE_LEO:
    g_AttackPower = Scaled(g_AttackPower, 13, 10);
    g_CarryStat = Scaled(g_CarryStat, 13, 10);
    break;
  case STONE_VIRGO:
    g_BlinkTimer = SKILL_END_BLINK;
    break;
  case STONE_LIBRA: {
    const int lost = 100 - PlayerHpPercent();
    g_AttackPower += lost * g_AttackPower / 200;
    g_CarryStat += lost * g_CarryStat / 200;
    g_MoveSpeed += lost * g_MoveSpeed / 200;
    g_SpeedStat += lost * g_SpeedStat / 200;
    break;
  }
  case STONE_SCORPIO:
    g_AttackPower = Scaled(g_AttackPower, 7, 4);
    g_CarryStat = Scaled(g_CarryStat, 7, 4);
    break;
  case STONE_SAGITTARIUS:
    g_AttackPower = Scaled(g_AttackPower, 13, 10);
    g_MoveSpeed = Scaled(g_MoveSpeed, 15, 10);
    g_SpeedStat = Scaled(g_SpeedStat, 15, 10);
    g_CarryStat = Scaled(g_CarryStat, 13, 10);
    break;
  case STONE_CAPRICORN:
    g_SpeedStat += 100;
    g_CarryStat += 100;
    break;
  default: // Cancer, Aquarius, Pisces and Serpentarius act in the collisions and gauges
    break;
  }
}

int ActivateSkill() {
  if (g_Button4 != 1 || g_SkillTimer != 0 || g_SkillGauge < g_SkillCost) return 0;
  g_SkillTimer = SkillDuration();
  g_SkillGauge = 0;
  g_SkillCost += g_SkillCost / 5;
  if (g_StarStoneId == STONE_GEMINI) {
    g_DecoyTimer = DECOY_SHOW_FRAMES;
    g_DecoyPosX = g_PlayerX;
    g_DecoyPosY = g_PlayerY;
    const int drawX = RandomUpTo(1);
    g_DecoyVelX = 5 * (2 * drawX - 1);
    const int drawY = RandomUpTo(1);
    g_DecoyVelY = 5 * (2 * drawY - 1);
  }
  g_NoSkillCounter -= 1;
  return 0;
}
