#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

// How a style draws its scale s.
enum ExplosionScaleKind { kScaleAsIs, kScaleHalf, kScaleTwoThirds, kScaleFixedThree };

struct ExplosionStyle {
  const int* cells;   // the style's sheet in AssetTables
  int cellCount;
  int frameDuration;  // updates per cell
  ExplosionScaleKind scaleKind;
};

// Styles 1..11 at entries 0..10.
constexpr ExplosionStyle kExplosionStyles[EXPLOSION_STYLE_COUNT] = {
    {g_ExplosionFrames1, 16, 2, kScaleAsIs},
    {g_ExplosionFrames2, 8, 2, kScaleAsIs},
    {g_ExplosionFrames3, 16, 2, kScaleAsIs},
    {g_ExplosionFrames4, 8, 2, kScaleHalf},
    {g_ExplosionFrames5, 10, 2, kScaleAsIs},
    {g_ExplosionFrames6, 16, 2, kScaleTwoThirds},
    {g_ExplosionFrames7, 7, 4, kScaleFixedThree},
    {g_ExplosionFrames8, 6, 2, kScaleAsIs},
    {g_ExplosionFrames9, 8, 2, kScaleAsIs},
    {g_ExplosionFrames10, 8, 2, kScaleAsIs},
    {g_ExplosionFrames11, 8, 2, kScaleAsIs},
};

// A style outside 1..11 plays as style 1.
const ExplosionStyle& StyleOf(int style) {
  if (style < 1 || style > EXPLOSION_STYLE_COUNT) style = 1;
  return kExplosionStyles[style - 1];
}

// The scale of a new explosion: 1.0 during a boss fight, and when g_CurrentSlot names no enemy
// (the ship's death fall runs outside the enemy pass); otherwise the exploding enemy's box.
float NewExplosionScale() {
  if (g_BossMaxHp != 0) return 1.0f;
  if (g_CurrentSlot < 0 || g_CurrentSlot >= ENEMY_SLOT_COUNT) return 1.0f;
  return float((g_EnemyHitWidth[g_CurrentSlot] + g_EnemyHitHeight[g_CurrentSlot]) / 64.0);
}

} // namespace

int ExplosionCellAt(int style, int age) {
  const ExplosionStyle& s = StyleOf(style);
  int cell = age / s.frameDuration;
  if (cell < 0) cell = 0;
  if (cell > s.cellCount - 1) cell = s.cellCount - 1;
  return cell;
}

double ExplosionDrawScale(int style, float scale) {
  switch (StyleOf(style).scaleKind) {
    case kScaleHalf: return double(scale) / 2;
    case kScaleTwoThirds: return double(scale) * 2 / 3;
    case kScaleFixedThree: return 3.0;
    case kScaleAsIs: break;
  }
  return scale;
}

int SpawnExplosion() {
  if (!FindFreeBulletSlot()) return 0;
  const int slot = g_NewSlot;
  g_BulletType[slot] = BULLET_TYPE_EXPLOSION;
  g_BulletPower[slot] = 1;
  g_BulletX[slot] = g_SpawnX;
  g_BulletY[slot] = g_SpawnY;
  g_BulletAge[slot] = 0;
  g_BulletCode[slot] = 0;
  g_BulletParamA[slot] = 0;
  g_BulletParamB[slot] = 0;
  g_BulletParamC[slot] = 0;
  g_BulletParamD[slot] = 0;
  g_BulletParamE[slot] = 0;
  g_BulletHitWidth[slot] = 0;
  g_BulletHitHeight[slot] = 0;
  g_BulletAngle[slot] = NewExplosionScale();
  g_BulletSprite[slot] = g_SpawnSprite;
  return 0;
}

int UpdateExplosion() {
  const int slot = g_CurrentSlot;
  const int style = g_BulletSprite[slot];
  if (!DrawingSkipped()) {
    const int cell = ExplosionCellAt(style, g_BulletAge[slot]);
    DrawImageRotated(g_BulletX[slot], g_BulletY[slot],
                     ExplosionDrawScale(style, g_BulletAngle[slot]), 0.0,
                     StyleOf(style).cells[cell], 1, 0);
  }
  // Freed on the update at which the age reaches the style's life.
  UpdateExplosionUndrawn(slot);
  return 0;
}
