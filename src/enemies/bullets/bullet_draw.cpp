#include "enemies/bullets/bullet_pool.h"
#include "enemies/bullets/bullet_routines.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

struct Tint {
  int r, g, b;
};
// Tints by the units digit of the colour code.
constexpr Tint kColorTints[10] = {
    {255, 255, 255}, {255, 50, 50},  {50, 255, 50},   {50, 50, 255}, {255, 0, 255},
    {255, 255, 0},   {100, 100, 100}, {0, 255, 255},  {255, 155, 0}, {0, 0, 0},
};

// Cell groups of the bullet sheet: bit 0 diagonal (drawn turned back by an eighth turn),
// bit 1 large (drawn at 1.5 times the scale).
constexpr int kDiagonal = 1;
constexpr int kLarge = 2;
constexpr int kCellKinds[BULLET_CELL_COUNT] = {
    0, 0, kDiagonal, kDiagonal, 0, 0, 0, 0,
    kDiagonal | kLarge, kDiagonal | kLarge, kDiagonal | kLarge, kDiagonal | kLarge,
    kDiagonal | kLarge, kDiagonal | kLarge, 0, 0,
    0, 0, 0, kDiagonal, kLarge, kLarge, kDiagonal, 0,
    kDiagonal, kDiagonal, kDiagonal, kDiagonal, kDiagonal | kLarge, kDiagonal | kLarge,
    kDiagonal, 0,
};

constexpr float kDiagonalTurn = 0.78537315f;
constexpr double kLargeCellFactor = 1.5;
constexpr int kTrailCodeBase = 20;   // a trail piece's code: its parent's units digit + 20

bool CellInSheet(int cell) { return cell >= 0 && cell < BULLET_CELL_COUNT; }

} // namespace

// Fills SpawnArgs for the trail piece of the bullet in a slot and lays it.
void LayBulletTrailPiece(int slot) {
  const int code = g_BulletCode[slot];
  g_SpawnPower = g_BulletPower[slot];
  g_SpawnX = g_BulletX[slot];
  g_SpawnY = g_BulletY[slot];
  g_SpawnCode = code % 10 + kTrailCodeBase;
  g_SpawnSize = g_BulletHitWidth[slot];
  g_SpawnParam1 = code / 1000;
  g_SpawnSprite = BULLET_COMMON_CELL;
  g_SpawnColor = g_BulletColor[slot];
  // The piece itself is a type-6 bullet; its spawn is called here once that type is written.
  SpawnEnemyBulletType06();
}

void BulletColorTint(int color, int* r, int* g, int* b) {
  const int digit = color % 10;
  const Tint t = digit >= 0 ? kColorTints[digit] : Tint{0, 0, 0};
  *r = t.r;
  *g = t.g;
  *b = t.b;
}

int BulletColorBlend(int color, int* mode, int* param) {
  if (color < 10) return 0;
  if (color < 20) {
    *mode = 1;
    *param = 120;
  } else if (color < 30) {
    *mode = 2;
    *param = 255;
  } else {
    *mode = 3;
    *param = 255;
  }
  return 1;
}

bool BulletCellIsDiagonal(int cell) { return CellInSheet(cell) && (kCellKinds[cell] & kDiagonal); }
bool BulletCellIsLarge(int cell) { return CellInSheet(cell) && (kCellKinds[cell] & kLarge); }

double BulletDrawAngle(int slot) {
  const int spin = BulletCodeSpin(g_BulletCode[slot]);
  if (spin != 0) return double(spin * g_BulletAge[slot]) * double(DEGREE_UNIT);
  float angle = g_BulletAngle[slot];
  if (BulletCellIsDiagonal(g_BulletSprite[slot])) angle -= kDiagonalTurn;
  angle += BATTLE_PI;
  return angle;
}

double BulletDrawScale(int slot) {
  double scale = g_BulletHitWidth[slot] / 20.0;
  if (BulletCellIsLarge(g_BulletSprite[slot])) scale *= kLargeCellFactor;
  return scale;
}

namespace {

// The bullet's sprite with its tint, blend, scale and angle.
void DrawBulletSprite(int slot) {
  int r = 255, g = 255, b = 255;
  BulletColorTint(g_BulletColor[slot], &r, &g, &b);
  SetDrawTint(r, g, b);
  int mode = 0, param = 0;
  if (BulletColorBlend(g_BulletColor[slot], &mode, &param)) SetBlendMode(mode, param);
  const int cell = g_BulletSprite[slot];
  if (CellInSheet(cell))
    DrawImageRotated(g_BulletX[slot], g_BulletY[slot], BulletDrawScale(slot),
                     BulletDrawAngle(slot), g_BulletSprites[cell], 1, 0);
}

} // namespace

bool g_BulletDrawResetsDeferred = false;
bool g_BulletDrawResetOwed = false;

void DeferBulletDrawResets() {
  g_BulletDrawResetsDeferred = DrawingSkipped() != 0;
  g_BulletDrawResetOwed = false;
}

void MakeOwedBulletDrawReset() {
  if (g_BulletDrawResetOwed) {
    SetBlendMode(0, 0);
    SetDrawTint(255, 255, 255);
  }
  g_BulletDrawResetsDeferred = false;
  g_BulletDrawResetOwed = false;
}

int DrawEnemyBullet() {
  const int slot = g_CurrentSlot;
  const bool deferred = g_BulletDrawResetsDeferred;
  if (!deferred && !DrawingSkipped()) DrawBulletSprite(slot);
  if (BulletLaysTrailAt(g_BulletCode[slot], g_BulletAge[slot])) LayBulletTrailPiece(slot);
  if (deferred) {
    g_BulletDrawResetOwed = true;
    return 0;
  }
  SetBlendMode(0, 0);
  SetDrawTint(255, 255, 255);
  return 0;
}
