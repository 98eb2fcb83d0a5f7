#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"

namespace {
constexpr int kShotCellCount = int(sizeof(g_ShotSprites) / sizeof(g_ShotSprites[0]));
constexpr int kCarrierImageFirst = 0; // "2A" of element e at 2e, "2B" at 2e + 1
} // namespace

void DrawShotImage(int x, int y, double scale, float angle, int handle) {
  DrawImageRotated(x, y, scale, angle, handle, 1, 0);
}

void DrawShotCellAt(int x, int y, int cell, double scale, float angle) {
  if (cell < 0 || cell >= kShotCellCount) return;
  DrawShotImage(x, y, scale, angle, g_ShotSprites[cell]);
}

void DrawShotCell(int cell, double scale, float angle) {
  const int slot = g_CurrentSlot;
  DrawShotCellAt(g_ShotX[slot], g_ShotY[slot], cell, scale, angle);
}

int CarrierImage(int element, int variant) {
  return g_EffectImages[kCarrierImageFirst + 2 * element + variant];
}

void DrawShotCellBlended(int mode, int param, int cell, double scale, float angle) {
  SetBlendMode(mode, param);
  DrawShotCell(cell, scale, angle);
  SetBlendMode(0, 0);
}

void DrawShotImageBlended(int mode, int param, int x, int y, double scale, float angle,
                          int handle) {
  SetBlendMode(mode, param);
  DrawShotImage(x, y, scale, angle, handle);
  SetBlendMode(0, 0);
}

void DrawCarrierBody(int x, int y, double scale, float angle, int handle, int timer) {
  DrawShotImageBlended(1, 3 * timer, x, y, scale, angle, handle);
}
