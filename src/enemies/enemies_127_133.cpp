// Regular enemies 127 to 133: a merman that rushes in from the left edge and turns back, a fire
// spirit that sows turning shots, two squids that swim right in strokes, two hippos that trot
// across firing near the ship, and an ice man that rises faster and faster. All die silently.
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_fans.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "common/screen_utils.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kMerman{127, 250, 20, 50, 50, 0, 125, 150, 15, 111, 3};
constexpr EnemyRow kIfrit{128, 500, 30, 80, 60, 0, 126, 200, 20, 74, 3};
constexpr EnemyRow kSquid{129, 100, 20, 44, 26, 0, 127, 60, 6, 108, 1};
constexpr EnemyRow kThunderSquid{130, 120, 25, 44, 26, 0, 128, 80, 8, 109, 1};
constexpr EnemyRow kBlackHippo{131, 150, 20, 40, 36, 0, 129, 80, 8, 33, 1};
constexpr EnemyRow kRedHippo{132, 150, 20, 40, 36, 0, 130, 80, 8, 34, 1};
constexpr EnemyRow kIceMan{133, 50, 20, 20, 50, 0, 131, 10, 1, 90, 8};

constexpr float kQuarterPi = 0.7853982f;
// The merman's fan step as its table gives it, a true sixth of pi; 30 degree units would be
// 0.5235821.
constexpr float kMermanFanStep = -0.5235988f;
constexpr float kStraightUp = 4.7122393f;   // 270 degree units
constexpr int kIceManYoungAge = 40;          // dying younger, it leaves a shot

// A squid's stroke of `period` frames: in the first `half` it speeds up to the right (vx, in
// the opposite sign, falls by 1 every `pushEvery` ages) and upward (vy falls by 1 every
// `riseEvery` ages); in the rest it sinks at `sink` px a frame without moving sideways. Its only
// shot goes to the right in its first frame, slow at first and speeding up to `shotSpeed`.
struct Stroke {
  int period, half, pushEvery, riseEvery, sink;
  int shotColor, shotSpeed;
};
constexpr Stroke kSquidStroke{100, 50, 8, 10, 3, 7, 50};
constexpr Stroke kThunderSquidStroke{75, 25, 2, 5, 2, 5, 100};

// A squid's update: the silent death, the stroke, the body drawn mirrored 4 px to the left of
// its centre, and the exit past the right edge.
void UpdateSquid(const EnemyRow& row, const Stroke& s) {
  if (DiedSilentlyThisFrame(row)) return;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  const int age = g_EnemyAge[slot];
  const int phase = age % s.period;
  if (phase == 0) g_EnemyVy[slot] = 0;
  if (phase == s.half) {
    g_EnemyVx[slot] = 0;
    g_EnemyVy[slot] = s.sink;
  }
  if (phase < s.half) {
    if (age % s.pushEvery == 0) g_EnemyVx[slot] -= 1;
    if (age % s.riseEvery == 0) g_EnemyVy[slot] -= 1;
  }
  if (age == 0) {
    AimBulletFromEnemy(slot, 10, 20, 40, s.shotColor, 4);
    g_SpawnParam1 = 0;
    g_SpawnParam2 = s.shotSpeed;
    g_SpawnAngle = 0.0f;
    SpawnEnemyBulletType10();
  }
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(row.sprite, g_EnemyX[slot] - 4, g_EnemyY[slot], 0.0f, true);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
}

// A hippo's update: the silent death, a trot of `dx` in the first 10 of every 30 frames, every
// 60 frames up to age 300 a straight shot within 45 degree units of the ship, and the exit past
// the edge it trots toward.
void UpdateHippo(const EnemyRow& row, int dx) {
  if (DiedSilentlyThisFrame(row)) return;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age % 30 < 10) g_EnemyX[slot] += dx;
  if (age % 60 == 0 && age <= 300) {
    AimBulletFromEnemy(slot, 10, 15, 40, 4, 4);
    g_SpawnParam1 = 50;
    const float aim = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
    const int spread = RandomUpTo(90);
    g_SpawnAngle =
        float(double(aim) - double(kQuarterPi) + double(spread) * double(DEGREE_UNIT));
    SpawnEnemyBulletType03();
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(row.sprite, 1.0, 0.0f);
  if (dx > 0 ? g_EnemyX[slot] > 660 : g_EnemyX[slot] < -20) EscapeEnemy();
}

} // namespace

// ---- Type 127: rushes in from the left edge braking from 10 to 1 px a frame, rolls back
// between ages 65 and 99 firing a fan of seven at age 82, then runs left at 10 px a frame ----

int SpawnEnemyType127() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kMerman, 0, g_SpawnY);
  v.vx = 10;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType127() {
  if (DiedSilentlyThisFrame(kMerman)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (g_EnemyVx[slot] > 1 && g_EnemyAge[slot] % 4 == 0) g_EnemyVx[slot] -= 1;
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age > 64 && age < 100) {
    TurnEnemy(slot, -TURN_STEP_5);
    if (age == 82) {
      AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
      g_SpawnParam1 = 10;
      g_SpawnParam2 = 50;
      g_SpawnParam3 = 0;
      g_SpawnParam4 = 50;
      FireEnemyFan(7, BATTLE_HALF_PI, kMermanFanStep, SpawnEnemyBulletType11);
    }
  }
  if (age > 100) g_EnemyVx[slot] = -10;
  DrawEnemySprite(kMerman.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyX[slot] < -20 && age > 100) EscapeEnemy();
  return 0;
}

// ---- Type 128: walks in, stands from age 20 and sows a turning shot every 5 frames to age 95
// (all of them turn together at age 100), then hops back and lunges left without bound ----

int SpawnEnemyType128() {
  SpawnRowAtSpawnPoint(kIfrit, -4, 0, 0.0f);
  return 0;
}

int UpdateEnemyType128() {
  if (DiedSilentlyThisFrame(kIfrit)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (age == 20) g_EnemyVx[slot] = 0;
  if (age > 19 && age < 100 && age % 5 == 0) {
    AimBulletFromEnemy(slot, 15, 20, 40, 1, 4);
    const int speed = RandomUpTo(30);
    g_SpawnParam1 = speed + 5;
    g_SpawnParam2 = 32;
    const int spread = RandomUpTo(180); // into the left half
    g_SpawnAngle = float(double(BATTLE_HALF_PI) + double(spread) * double(DEGREE_UNIT));
    g_SpawnParam3 = 1800;
    g_SpawnParam4 = 100 - age;
    SpawnEnemyBulletType11();
  }
  if (age == 100) g_EnemyVx[slot] = 5;
  if (age > 99 && age % 4 == 2) g_EnemyVx[slot] -= 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kIfrit.sprite, 1.0, 0.0f);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 129: swims right in 100-frame strokes ----

int SpawnEnemyType129() {
  SpawnRowAtSpawnPoint(kSquid, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType129() {
  UpdateSquid(kSquid, kSquidStroke);
  return 0;
}

// ---- Type 130: the squid with a 75-frame stroke and a faster shot ----

int SpawnEnemyType130() {
  SpawnRowAtSpawnPoint(kThunderSquid, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType130() {
  UpdateSquid(kThunderSquid, kThunderSquidStroke);
  return 0;
}

// ---- Type 131: trots right ----

int SpawnEnemyType131() {
  SpawnRowAtSpawnPoint(kBlackHippo, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType131() {
  UpdateHippo(kBlackHippo, 5);
  return 0;
}

// ---- Type 132: trots left. Its spawn draws an angle that nothing reads, a draw that belongs to
// the battle's random sequence all the same ----

int SpawnEnemyType132() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kRedHippo, g_SpawnX, g_SpawnY);
  const int units = RandomUpTo(360);
  v.angle = EnemyDegreeUnits(units);
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType132() {
  UpdateHippo(kRedHippo, -5);
  return 0;
}

// ---- Type 133: rises, faster by 1 every 16 frames (by 2 after age 40); killed young it
// leaves a weak shot straight up ----

int SpawnEnemyType133() {
  SpawnRowAtSpawnPoint(kIceMan, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType133() {
  const int slot = g_CurrentSlot;
  if (DiedSilentlyThisFrame(kIceMan)) {
    if (g_EnemyAge[slot] < kIceManYoungAge) {
      AimBulletFromEnemy(slot, 3, 10, 0, 0, 4);
      g_SpawnParam1 = 50;
      g_SpawnAngle = kStraightUp;
      SpawnEnemyBulletType03();
    }
    return 0;
  }
  g_EnemyY[slot] += g_EnemyVy[slot];
  const int age = g_EnemyAge[slot];
  if (age % 16 == 0) g_EnemyVy[slot] -= 1;
  if (age % 16 == 8 && age > 40) g_EnemyVy[slot] -= 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kIceMan.sprite, 1.0, 0.0f);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}
