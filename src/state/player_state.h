// PlayerState: the ship in battle: HP, position (tenths of a pixel and whole pixels), hit box,
// the stats new shots inherit, blink and barrier, the star-stone skill, the decoy, the death
// fall, the quick dash and the afterimage ring. InitBattle sets them; the ship's routines keep
// them frame by frame.
#pragma once

constexpr int PLAYER_TRAIL_COUNT = 10;

extern int g_PlayerHp;                     // maximum 5 x g_Level + g_Armor; below 0: destroyed
extern int g_PlayerX10, g_PlayerY10;       // the ship's own centre in tenths of a pixel
extern int g_PlayerX, g_PlayerY;           // centre in pixels as the passes see it (the decoy's
                                           // position during the enemy passes of a decoy skill)
extern int g_PlayerHitWidth, g_PlayerHitHeight;
extern int g_MoveSpeed;                    // movement step in tenths of a pixel per frame
extern int g_AttackPower;                  // this frame's attack power, scales new shots' damage
extern int g_SpeedStat;                    // this frame's speed stat given to new shots
extern int g_CarryStat;                    // this frame's carry given to new shots, >= 0
extern int g_BlinkTimer;                   // frames without damage
extern int g_Barrier, g_BarrierRecharging, g_BarrierRechargeFrames;
extern int g_SkillCost, g_SkillGauge, g_SkillTimer; // g_SkillTimer > 0: the skill runs
extern int g_DecoyActive, g_DecoyX, g_DecoyY;
extern int g_DecoyTimer, g_DecoyPosX, g_DecoyPosY, g_DecoyVelX, g_DecoyVelY;
extern int g_DeathTimer, g_FallSpeed;
extern int g_LastFrameHp;
extern int g_DashPattern, g_DashWindow, g_DashReleased, g_DashCooldown;
extern int g_TrailX[PLAYER_TRAIL_COUNT], g_TrailY[PLAYER_TRAIL_COUNT];
extern int g_TrailLife[PLAYER_TRAIL_COUNT];
extern int g_GaugeFullLatch;

// The ship's maximum HP, 5 x level + armor, as the cap of its HP (a crafted loadout may make
// it 0 or less).
int PlayerHpCap();
// The same maximum as a divisor, never below 1: a crafted replay or loadout with armor 0 must
// not stop the battle.
int PlayerMaxHp();
// HP as a whole percent of the maximum, truncated toward zero (negative once destroyed).
int PlayerHpPercent();
