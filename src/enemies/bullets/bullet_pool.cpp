#include "enemies/bullets/bullet_pool.h"

#include "common/slot_lanes.h"
#include "state/battle_state.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {
// Zero everywhere but the heading memos, which start as the pair of heading +0: exactly (1, +0).
constexpr BulletSlotArrays InitialBulletSlotArrays() {
  BulletSlotArrays arrays{};
  for (int s = 0; s < BULLET_SLOT_COUNT; ++s) {
    arrays.headingCos[s] = 1.0f;
    arrays.headingUnitExact[s] = true;
  }
  return arrays;
}
} // namespace

BulletSlotArrays g_BulletSlotArrays = InitialBulletSlotArrays();

// Four slots at a time: the lanes whose power is below 1 (free, as BulletSlotInUse has it) give
// a bit each, the lowest slot in the lowest bit; the pool is a whole number of blocks.
static_assert(BULLET_SLOT_COUNT % SLOT_LANES == 0, "the free-slot search reads whole blocks");
int FindFreeBulletSlot() {
  for (int base = 0; base < BULLET_SLOT_COUNT; base += SLOT_LANES) {
    const int freeBits = LaneBits(LoadLanes(g_BulletPower + base) < SplatLanes(1));
    if (freeBits != 0) {
      g_NewSlot = base + LowestBit(freeBits);
      return 1;
    }
  }
  g_NewSlot = BULLET_SLOT_COUNT;
  return 0;
}

int StartBulletFromSpawnArgs(int type) {
  if (!FindFreeBulletSlot()) return 0;
  const int slot = g_NewSlot;
  g_BulletType[slot] = type;
  g_BulletPower[slot] = g_SpawnPower;
  g_BulletAge[slot] = 0;
  g_BulletCode[slot] = g_SpawnCode;
  g_BulletHitWidth[slot] = g_SpawnSize;
  g_BulletHitHeight[slot] = g_SpawnSize;
  g_BulletSprite[slot] = g_SpawnSprite;
  g_BulletColor[slot] = g_SpawnColor;
  g_BulletX[slot] = g_SpawnX;
  g_BulletY[slot] = g_SpawnY;
  g_BulletAngle[slot] = g_SpawnAngle;
  g_BulletParamA[slot] = 0;
  g_BulletParamB[slot] = 0;
  g_BulletParamC[slot] = 0;
  g_BulletParamD[slot] = 0;
  g_BulletParamE[slot] = 0;
  return 1;
}

int BulletTrailInterval(int code) { return code / 100 % 10; }
