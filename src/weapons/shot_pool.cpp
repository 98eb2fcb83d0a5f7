#include "weapons/shot_pool.h"

#include "state/battle_state.h"
#include "state/work_registers.h"

int g_ShotPower[SHOT_SLOT_COUNT];
int g_ShotType[SHOT_SLOT_COUNT];
int g_ShotX[SHOT_SLOT_COUNT], g_ShotY[SHOT_SLOT_COUNT];
int g_ShotHitWidth[SHOT_SLOT_COUNT], g_ShotHitHeight[SHOT_SLOT_COUNT];
int g_ShotAttr[SHOT_SLOT_COUNT];
int g_ShotTimer[SHOT_SLOT_COUNT];
float g_ShotAngle[SHOT_SLOT_COUNT];
int g_ShotSpeedStat[SHOT_SLOT_COUNT];
int g_ShotCarry[SHOT_SLOT_COUNT];
int g_ShotParamA[SHOT_SLOT_COUNT], g_ShotParamB[SHOT_SLOT_COUNT];
int g_ShotParamC[SHOT_SLOT_COUNT], g_ShotParamD[SHOT_SLOT_COUNT];
int g_ShotParamE[SHOT_SLOT_COUNT];
int g_MeteorSlots[METEOR_SLOT_COUNT];

int FindFreeShotSlot() {
  for (g_NewSlot = 0; g_NewSlot < SHOT_SLOT_COUNT; ++g_NewSlot)
    if (!ShotSlotInUse(g_NewSlot)) return 1;
  return 0;
}

int NextVolleySlot(int count) {
  if (g_NewSlot < 0) g_NewSlot = 0;
  while (g_NewSlot < SHOT_SLOT_COUNT && ShotSlotInUse(g_NewSlot)) ++g_NewSlot;
  if (g_NewSlot >= SHOT_SLOT_COUNT) {
    g_NewSlot = SHOT_SLOT_COUNT;
    return 0;
  }
  return g_BurstCount < count;
}
