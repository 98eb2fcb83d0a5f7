#include "enemies/bullets/bullet_motion.h"

#include "platform/kit.h"
#include "shell/asset_tables.h"
#include "shell/player_state.h"
#include "shell/work_registers.h"

namespace {
// g_EffectImages holds kan01 .. kan09 from this entry on.
constexpr int kFirstKanEffect = 14;
} // namespace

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
  SetBlendMode(0, 0);
}
