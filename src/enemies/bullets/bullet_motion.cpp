#include "enemies/bullets/bullet_motion.h"

#include "enemies/bullets/spawn_args.h"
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

void PlaceFromOrigin(int s, float heading, double f1, double f2, double div) {
  g_BulletX[s] = WrapAdd(g_BulletParamA[s], AlongX(heading, f1, f2, div));
  g_BulletY[s] = WrapAdd(g_BulletParamB[s], AlongY(heading, f1, f2, div));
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
