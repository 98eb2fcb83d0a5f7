// Regular enemies 164 to 170: a raider that darts in, stands to fire a ring of seekers and drifts
// back before leaving left (164), a zigzag (165), a diver at where the ship was that lays mines
// (166), a crawler that surges right firing backward (167), a riser that fires at the ship
// (168), a bouncer that slows, stands and leaves right ever faster (169), and a slow wall of
// 30000 HP that comes in from its edge (170). All die silently.
#include "common/screen_utils.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "enemies/later_enemies.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style. The box of
// 170 is that of a sideways mover.
constexpr EnemyRow kRingRaider{164, 300, 30, 40, 40, 0, 162, 400, 40, 143, 3};
constexpr EnemyRow kZigzag{165, 160, 20, 40, 40, 0, 163, 50, 5, 144, 1};
constexpr EnemyRow kMineLayer{166, 200, 25, 40, 40, 0, 164, 80, 8, 145, 1};
constexpr EnemyRow kSurger{167, 160, 15, 40, 40, ENEMY_FLAG_HARMLESS, 165, 90, 9, 146, 1};
constexpr EnemyRow kRiser{168, 170, 15, 40, 40, ENEMY_FLAG_HARMLESS, 166, 110, 11, 147, 3};
constexpr EnemyRow kBouncer{169, 350, 30, 40, 40, 0, 167, 400, 40, 148, 3};
constexpr EnemyRow kWall{170, 30000, 25, 64, 40, 0, 168, 250, 25, 89, 11};

} // namespace

// ---- Type 164: darts left 6 px per frame for ten frames, stands until age 20 and fires a ring
// of eight seekers, then drifts right slowing by 1 every fourth frame and leaves to the left
// ever faster ----

namespace {
constexpr int kDartFrames = 10;
constexpr int kRingAge = 20;
constexpr float kEighthTurn = 0.78537315f; // 45 degree units

void FireSeekerRing(int slot) {
  PlaceBulletAtEnemy(slot, 10);
  g_SpawnCode = 0;
  const int first = RandomUpTo(360);
  g_SpawnAngle = EnemyDegreeUnits(first);
  for (int i = 0; i < 8; ++i) {
    if (i > 0) g_SpawnAngle = float(double(g_SpawnAngle) + kEighthTurn);
    SpawnEnemyBulletType49();
  }
}
} // namespace

int SpawnEnemyType164() {
  SpawnRowAtSpawnPoint(kRingRaider, 6, 0, 0.0f);
  return 0;
}

int UpdateEnemyType164() {
  if (DiedSilentlyThisFrame(kRingRaider)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age < kDartFrames) g_EnemyX[slot] -= 6;
  if (age > kRingAge) {
    g_EnemyX[slot] += g_EnemyVx[slot];
    if (age % 4 == 0) g_EnemyVx[slot] -= 1;
  }
  if (age == kRingAge) FireSeekerRing(slot);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kRingRaider.sprite, 1.0, 0.0f);
  // Only the left edge: its drift back right past x 660 does not remove it.
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 165: zigzags left in 30-frame legs, each starting from rest with the vertical sign
// flipped (ParamA) and gaining (-1, +-1) every fifth frame ----

int SpawnEnemyType165() {
  SpawnRowAtSpawnPoint(kZigzag, 0, 0, 0.0f, g_SpawnY > 239 ? 1 : -1);
  return 0;
}

int UpdateEnemyType165() {
  if (DiedSilentlyThisFrame(kZigzag)) return 0;
  const int slot = g_CurrentSlot;
  MoveByVelocity(slot);
  const int age = g_EnemyAge[slot];
  if (age % 30 == 0) {
    g_EnemyVx[slot] = 0;
    g_EnemyVy[slot] = 0;
    g_EnemyParamA[slot] = -g_EnemyParamA[slot];
  }
  if (age % 5 == 0) {
    g_EnemyVx[slot] -= 1;
    g_EnemyVy[slot] += g_EnemyParamA[slot];
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kZigzag.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 166: dives at 6 px per frame along the line from its spawn point (kept in vx, vy) to
// where the ship was then, leaving a mine every tenth frame ----

int SpawnEnemyType166() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kMineLayer, g_SpawnX, g_SpawnY);
  v.vx = g_SpawnX;
  v.vy = g_SpawnY;
  v.angle = AimAt(g_SpawnX, g_SpawnY, g_PlayerX, g_PlayerY);
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType166() {
  if (DiedSilentlyThisFrame(kMineLayer)) return 0;
  const int slot = g_CurrentSlot;
  PlaceOnRayFromOrigin(slot, 1); // the age grows by 6 a frame
  g_EnemyAge[slot] += 6;
  DrawEnemySprite(kMineLayer.sprite, 1.0, 0.0f);
  if (g_EnemyAge[slot] % 60 == 0) {
    // A standing blast: it reads no other argument.
    PlaceBulletAtEnemy(slot, 25);
    SpawnEnemyBulletType47();
  }
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 167: crawls right 1 px per frame for 20 frames, then surges 6 px per frame for 20,
// firing three sparks leftward as each surge starts ----

int SpawnEnemyType167() {
  SpawnRowAtSpawnPoint(kSurger, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType167() {
  if (DiedSilentlyThisFrame(kSurger)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyAge[slot] % 40 > 19 ? 6 : 1;
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] % 40 == 20)
    for (int i = 0; i < 3; ++i) FireLeftwardSpark(slot); // a draw of its own for each
  DrawEnemySprite(kSurger.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 168: rises 4 px per frame and, once above y 160, fires at the ship every tenth
// frame ----

namespace {
constexpr int kRiserFireBelow = 160;
} // namespace

int SpawnEnemyType168() {
  SpawnRowAtSpawnPoint(kRiser, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType168() {
  if (DiedSilentlyThisFrame(kRiser)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyY[slot] -= 4;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kRiser.sprite, 1.0, 0.0f);
  if (g_EnemyAge[slot] % 10 == 0 && g_EnemyY[slot] < kRiserFireBelow) {
    PlaceBulletAtEnemy(slot, 10);
    g_SpawnParam1 = 6;
    g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
    SpawnEnemyBulletType46();
  }
  if (g_EnemyY[slot] < -40) EscapeEnemy();
  return 0;
}

// ---- Type 169: bounces between the top and bottom edges at 10 px per frame while its sideways
// speed rises by 1 every 25 frames from -4 (it slows, stands from age 76 to 100, then leaves
// right ever faster), firing a homing bullet every 25 frames ----

int SpawnEnemyType169() {
  SpawnRowAtSpawnPoint(kBouncer, -4, 10, 0.0f);
  return 0;
}

int UpdateEnemyType169() {
  if (DiedSilentlyThisFrame(kBouncer)) return 0;
  const int slot = g_CurrentSlot;
  MoveByVelocity(slot);
  if (g_EnemyAge[slot] % 25 == 0) g_EnemyVx[slot] += 1;
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] % 25 == 0) {
    // The homing bullet sets its own heading and speed.
    PlaceBulletAtEnemy(slot, 10);
    SpawnEnemyBulletType50();
  }
  DrawEnemySprite(kBouncer.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] < 0 || g_EnemyY[slot] > 480) g_EnemyVy[slot] = -g_EnemyVy[slot];
  // Only the right edge: drifting off the left does not remove it.
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 170: a wall crossing the field at 2 px per frame away from its edge; in the medley
// the ship's shots pass through it ----

namespace {
constexpr int kMedleyStageId = 18;
constexpr int kWallMargin = 60; // it leaves only once wholly outside
} // namespace

int SpawnEnemyType170() {
  if (!SpawnEntering(kWall, 1, kFaceAwayFromEdge, kTurnedBoxUpOrDown)) return 0;
  if (g_StageId == kMedleyStageId) g_EnemyFlags[g_NewSlot] = ENEMY_FLAG_SHOT_IMMUNE;
  return 0;
}

int UpdateEnemyType170() {
  if (DiedSilentlyThisFrame(kWall)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += 2 * g_EnemyVx[slot];
  g_EnemyY[slot] += 2 * g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  // The wall's picture is drawn a quarter turn back from its facing.
  DrawEnemySprite(kWall.sprite, 1.0, float(double(g_EnemyAngle[slot]) - double(BATTLE_HALF_PI)));
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (g_EnemyAge[slot] > 100 && (x < -kWallMargin || x > 640 + kWallMargin ||
                                 y < -kWallMargin || y > 480 + kWallMargin))
    EscapeEnemy();
  return 0;
}
