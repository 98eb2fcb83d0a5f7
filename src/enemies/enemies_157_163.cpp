// Regular enemies 157 to 163: a plane (157) and a bomber firing ahead (158) that come in from
// whichever edge they are spawned on, a diver at where the ship was (159), a helicopter that
// turns about firing a five-way burst and flies back (160), a barrel that may fire once (161),
// a sine-wave flyer (162) and a heavy that drops in from the top and backs off to the right
// firing large bullets (163). All die silently.
#include "common/screen_utils.h"
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_motion.h"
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
// 157 is that of a sideways mover.
constexpr EnemyRow kPlane{157, 250, 20, 30, 90, 0, 155, 100, 10, 134, 1};
constexpr EnemyRow kBomber{158, 2000, 20, 60, 60, 0, 156, 300, 30, 139, 3};
constexpr EnemyRow kKamikaze{159, 70, 20, 26, 26, 0, 157, 70, 7, 133, 1};
constexpr EnemyRow kHelicopter{160, 70, 20, 26, 26, ENEMY_FLAG_HARMLESS, 158, 50, 5, 132, 1};
constexpr EnemyRow kBarrel{161, 50, 15, 28, 28, 0, 159, 10, 1, 140, 1};
constexpr EnemyRow kSineFlyer{162, 150, 20, 40, 40, 0, 160, 50, 5, 141, 1};
constexpr EnemyRow kHeavy{163, 250, 20, 40, 40, ENEMY_FLAG_HARMLESS, 161, 150, 15, 142, 3};

} // namespace

// ---- Type 157: a plane flying in from its edge at 4 px per frame, facing its way ----

int SpawnEnemyType157() {
  SpawnEntering(kPlane, 4, kFaceAwayFromEdge, kTurnedBoxUpOrDown);
  return 0;
}

int UpdateEnemyType157() {
  if (DiedSilentlyThisFrame(kPlane)) return 0;
  const int slot = g_CurrentSlot;
  MoveByVelocity(slot);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kPlane.sprite, 1.0, g_EnemyAngle[slot]);
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 158: a bomber crawling in from its edge at 1 px per frame, firing one shot straight
// ahead every 20 frames from its first ----

int SpawnEnemyType158() {
  SpawnEntering(kBomber, 1, kFaceAwayFromEdge, kSameBox);
  return 0;
}

int UpdateEnemyType158() {
  if (DiedSilentlyThisFrame(kBomber)) return 0;
  const int slot = g_CurrentSlot;
  MoveByVelocity(slot);
  if (g_EnemyAge[slot] % 20 == 0) {
    AimBulletFromEnemy(slot, 10, 30, 40, 1, 4);
    g_SpawnParam1 = 25;
    // The sprite faces a quarter turn before the heading.
    g_SpawnAngle = float(double(g_EnemyAngle[slot]) + double(BATTLE_HALF_PI));
    SpawnEnemyBulletType03();
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBomber.sprite, 1.0, g_EnemyAngle[slot]);
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 159: dives at 5 px per frame along the line from its spawn point to where the ship
// was then (origin in vx, vy; the edge it came from in ParamA, which turns its sprite) ----

int SpawnEnemyType159() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kKamikaze, g_SpawnX, g_SpawnY);
  v.vx = g_SpawnX;
  v.vy = g_SpawnY;
  v.paramA = EntryEdgeOf(g_SpawnX, g_SpawnY);
  v.angle = AimAt(g_SpawnX, g_SpawnY, g_PlayerX, g_PlayerY);
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType159() {
  if (DiedSilentlyThisFrame(kKamikaze)) return 0;
  const int slot = g_CurrentSlot;
  PlaceOnRayFromOrigin(slot, 1); // the age grows by 5 a frame
  g_EnemyAge[slot] += 5;
  DrawEnemySprite(kKamikaze.sprite, 1.0, kEntryFacing[g_EnemyParamA[slot] & 3]);
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 160: a helicopter flying 7 px per frame away from its edge; on ages 50 to 54 it
// turns 36 degree units a frame, firing a bullet each time at twice its new heading, and flies
// back the way it came ----

namespace {
constexpr float kRotorTurn = 0.6282985f; // 36 degree units
} // namespace

int SpawnEnemyType160() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kHelicopter, g_SpawnX, g_SpawnY);
  v.angle = kEntryHeading[EntryEdgeOf(g_SpawnX, g_SpawnY)];
  // It never reads its velocity fields, and its spawn leaves them as they were.
  v.vx = g_EnemyVx[g_NewSlot];
  v.vy = g_EnemyVy[g_NewSlot];
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType160() {
  if (DiedSilentlyThisFrame(kHelicopter)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += AlongX(g_EnemyAngle[slot], 7);
  g_EnemyY[slot] += AlongY(g_EnemyAngle[slot], 7);
  const int age = g_EnemyAge[slot];
  if (age > 49 && age < 55) {
    TurnEnemy(slot, kRotorTurn);
    AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
    g_SpawnParam1 = 25;
    // Twice the heading: the five bullets lie 72 degree units apart.
    g_SpawnAngle = float(2.0 * double(g_EnemyAngle[slot]));
    SpawnEnemyBulletType03();
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kHelicopter.sprite, 1.0,
                  float(double(g_EnemyAngle[slot]) + double(BATTLE_PI)));
  if (LateExitDue(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 161: a barrel rolling left 2 px per frame that, on one chance in two, fires one
// bullet leftward after its first frame ----

int SpawnEnemyType161() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kBarrel, g_SpawnX, g_SpawnY);
  // Kept from the spawn heading; the barrel never reads them.
  v.vx = AlongX(g_SpawnAngle, 5);
  v.vy = AlongY(g_SpawnAngle, 5);
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType161() {
  if (DiedSilentlyThisFrame(kBarrel)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= 2;
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] == 1) {
    const int chance = RandomUpTo(1);
    if (chance == 0) FireLeftwardSpark(slot);
  }
  DrawEnemySprite(kBarrel.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 162: flies left 2 px per frame on a sine wave of 10 px about its spawn height, one
// wave in 36 frames ----

namespace {
constexpr int kWaveHeight = 10;
} // namespace

int SpawnEnemyType162() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kSineFlyer, g_SpawnX, g_SpawnY);
  v.vy = g_SpawnY; // the base line
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType162() {
  if (DiedSilentlyThisFrame(kSineFlyer)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= 2;
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(g_EnemyAngle[slot], kWaveHeight);
  TurnEnemy(slot, TURN_STEP_10);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kSineFlyer.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 163: drops from the top edge to its spawn height in 50 frames (the height in vy, the
// frames so far in ParamA); from age 101 it backs off right 4 px per frame for ten frames, firing
// a large bullet leftward each frame, then drifts right 1 px per frame until it leaves ----

namespace {
constexpr int kDropFrames = 50;
constexpr int kBackOffFrom = 101;
constexpr int kVolleyUntil = 111;
} // namespace

int SpawnEnemyType163() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kHeavy, g_SpawnX, 0);
  v.vy = g_SpawnY;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType163() {
  if (DiedSilentlyThisFrame(kHeavy)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyY[slot] = g_EnemyVy[slot] * g_EnemyParamA[slot] / kDropFrames;
  if (g_EnemyParamA[slot] < kDropFrames) g_EnemyParamA[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age >= kBackOffFrom) {
    g_EnemyX[slot] += 1;
    if (age < kVolleyUntil) {
      g_EnemyX[slot] += 3;
      g_SpawnX = g_EnemyX[slot] - 30;
      g_SpawnY = g_EnemyY[slot];
      g_SpawnPower = 15;
      g_SpawnCode = 0;
      g_SpawnParam1 = 0;
      const int drawn = RandomUpTo(5);
      g_SpawnParam2 = drawn - 10;
      SpawnEnemyBulletType45();
    }
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kHeavy.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660 && g_EnemyAge[slot] > 120) EscapeEnemy();
  return 0;
}
