/*
 * Holds the out-of-line helpers of the bullet laws: the heading-memo refresh, the per-slot
 * course-change tables, aiming at the ship, effect-image drawing and the thrown bullets. Each
 * spawn helper calls StartBulletFromSpawnArgs first and then overwrites only the fields its type
 * keeps differently.
 */
#include "enemies/bullets/bullet_motion.h"

#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/player_state.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {
// g_EffectImages holds kan01 .. kan09 from this entry on.
constexpr int kFirstKanEffect = 14;
} // namespace

void RefreshHeadingUnitMemo(int slot, uint32_t bits, float heading) {
  const float c = std::cos(heading), s = std::sin(heading);
  g_BulletSlotArrays.headingBits[slot] = bits;
  g_BulletSlotArrays.headingCos[slot] = c;
  g_BulletSlotArrays.headingSin[slot] = s;
  g_BulletSlotArrays.headingUnitExact[slot] = AlongWholeExactUnit(c) && AlongWholeExactUnit(s);
}
int g_BulletNextSpeed[BULLET_SLOT_COUNT];
int g_BulletNextHeading[BULLET_SLOT_COUNT];

float AimFromBulletToShip(int slot) {
  return AimAt(g_BulletX[slot], g_BulletY[slot], g_PlayerX, g_PlayerY);
}

void DrawEffectBullet(int kanNumber, bool additive, double scale) {
  const int slot = g_CurrentSlot;
  if (additive) SetBlendMode(2, 255);
  DrawImageRotated(g_BulletX[slot], g_BulletY[slot], scale, 0.0,
                   g_EffectImages[kFirstKanEffect + kanNumber - 1], 1, 0);
  // The blend is reset even when `additive` was false, so the next drawing always meets blend 0.
  SetBlendMode(0, 0);
}

bool StartFromOrigin(int type) {
  if (!StartBulletFromSpawnArgs(type)) return false;
  const int s = g_NewSlot;
  g_BulletX[s] = 0;
  g_BulletY[s] = 0;
  g_BulletParamA[s] = g_SpawnX;
  g_BulletParamB[s] = g_SpawnY;
  return true;
}

void SpawnThrownBullet(int type) {
  if (!StartBulletFromSpawnArgs(type)) return;
  const int s = g_NewSlot;
  g_BulletAngle[s] = 0.0f;
  g_BulletParamA[s] = g_SpawnParam1;
  g_BulletParamB[s] = g_SpawnParam2;
  g_BulletParamD[s] = g_SpawnParam3;
}

void UpdateThrownBullet(int pullX, int pullY) {
  const int s = g_CurrentSlot;
  g_BulletX[s] = WrapAdd(g_BulletX[s], g_BulletParamA[s]);
  g_BulletY[s] = WrapAdd(g_BulletY[s], g_BulletParamB[s]);
  // Age is tested before its increment, so the pull lands at ages 0, 2, 4 and so on.
  if (g_BulletParamC[s] == 0 && g_BulletAge[s] % 2 == 0) {
    g_BulletParamA[s] = WrapAdd(g_BulletParamA[s], pullX);
    g_BulletParamB[s] = WrapAdd(g_BulletParamB[s], pullY);
  }
  g_BulletAge[s] += 1;
  DrawEnemyBulletInPass();
  const bool horizontal = pullX != 0;
  const int pull = horizontal ? pullX : pullY;
  const int at = horizontal ? g_BulletX[s] : g_BulletY[s];
  const int edge = horizontal ? FIELD_WIDTH : FIELD_HEIGHT;
  // Only the edge the pull points to counts: with pullX -1 the turn comes once x < 0, and x beyond
  // FIELD_WIDTH is ignored.
  const bool crossed = pull < 0 ? at < 0 : at > edge;
  if (g_BulletParamC[s] == 0 && crossed) {
    const int speed = g_BulletParamD[s];
    // The return velocity opposes the pull: a pull of -1 with p3 5 gives +5 along that axis.
    const int back = pull < 0 ? speed : WrapSub(0, speed);
    g_BulletParamC[s] = 1;
    g_BulletParamA[s] = horizontal ? back : 0;
    g_BulletParamB[s] = horizontal ? 0 : back;
  }
  // With C at 1, the pull and the edge test stop for good.
  if (g_BulletParamC[s] == 1) RemoveBulletOutsideField(s);
}
