/*
 * Small draw helpers for shots. One picks an element's carrier image from g_EffectImages. The
 * others wrap a shot draw in a blend mode and reset it to 0, 0 afterward, so later draws are
 * unaffected.
 */
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"

namespace {
constexpr int kCarrierImageFirst = 0; // "2A" of element e at 2e, "2B" at 2e + 1
} // namespace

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
  // The blend parameter is three times the timer, for example 60 at timer 20.
  DrawShotImageBlended(1, 3 * timer, x, y, scale, angle, handle);
}
