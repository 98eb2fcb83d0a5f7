/*
 * Holds the shot arrays and the meteor record, and the two free-slot searches, which both leave
 * their slot in g_NewSlot.
 */
#include "weapons/shot_pool.h"

#include "state/battle_state.h"
#include "state/work_registers.h"

ShotSlotArrays g_ShotSlotArrays;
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
  // This is reached only at a free slot, so the burst count is tested there.
  return g_BurstCount < count;
}
