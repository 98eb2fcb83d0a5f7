/*
 * Defines the ship's battle globals, all zero until a battle sets them, and derives the HP maximum
 * from g_Level and g_Armor so the cap, the divisor and the percent always agree.
 */
#include "state/player_state.h"

#include "state/campaign_state.h"
#include "state/loadout_state.h"

int g_PlayerHp = 0;
int g_PlayerX10 = 0, g_PlayerY10 = 0;
int g_PlayerX = 0, g_PlayerY = 0;
int g_PlayerHitWidth = 0, g_PlayerHitHeight = 0;
int g_MoveSpeed = 0;
int g_AttackPower = 0;
int g_SpeedStat = 0;
int g_CarryStat = 0;
int g_BlinkTimer = 0;
int g_Barrier = 0, g_BarrierRecharging = 0, g_BarrierRechargeFrames = 0;
int g_SkillCost = 0, g_SkillGauge = 0, g_SkillTimer = 0;
int g_DecoyActive = 0, g_DecoyX = 0, g_DecoyY = 0;
int g_DecoyTimer = 0, g_DecoyPosX = 0, g_DecoyPosY = 0, g_DecoyVelX = 0, g_DecoyVelY = 0;
int g_DeathTimer = 0, g_FallSpeed = 0;
int g_LastFrameHp = 0;
int g_DashPattern = 0, g_DashWindow = 0, g_DashReleased = 0, g_DashCooldown = 0;
int g_TrailX[PLAYER_TRAIL_COUNT] = {}, g_TrailY[PLAYER_TRAIL_COUNT] = {};
int g_TrailLife[PLAYER_TRAIL_COUNT] = {};
int g_GaugeFullLatch = 0;

int PlayerHpCap() { return 5 * g_Level + g_Armor; }

int PlayerMaxHp() {
  const int maxHp = PlayerHpCap();
  return maxHp < 1 ? 1 : maxHp;
}

// Example: level 3 and armor 10 give a maximum of 25. HP 20 gives 80, and HP -3 gives -12 because
// the division truncates toward zero.
int PlayerHpPercent() { return g_PlayerHp * 100 / PlayerMaxHp(); }
