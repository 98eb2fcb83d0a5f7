// Regular enemies 134 to 140: a parachuting goblin, a sled and a trolley that circle the field's
// edges and become hittable only on their last run, a fire man and a floating face that zigzag
// and leave a shot behind when they die, a mouse, and a monkey that dashes in and tumbles away.
// All die silently.
#include <cmath>

#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kParaGoblin{134, 100, 20, 26, 30, 0, 132, 20, 2, 50, 1};
constexpr EnemyRow kSledGoblin{135, 200, 30, 0, 0, 0, 133, 80, 8, 56, 1};
constexpr EnemyRow kTrolleyGoblin{136, 200, 30, 0, 0, 0, 134, 80, 8, 55, 1};
constexpr EnemyRow kFireMan{137, 50, 15, 30, 50, 0, 135, 10, 1, 71, 1};
constexpr EnemyRow kFloatingFace{138, 30, 15, 50, 30, 0, 136, 30, 3, 45, 8};
constexpr EnemyRow kMouse{139, 80, 15, 18, 22, 0, 137, 10, 1, 106, 1};
constexpr EnemyRow kRightMonkey{140, 70, 20, 52, 30, 0, 138, 60, 6, 18, 1};

constexpr double kSwayStep = 0.01745273731648922; // one degree unit in double, times 10 per age
constexpr float kThreeHalfPi = 4.712389f;

// The box of the circling goblins on their last run, the only one on which they can be hit.
constexpr int kLastRunWidth = 40;
constexpr int kLastRunHeight = 60;

// The random straight shot a zigzagging enemy leaves where it died.
void LeaveRandomShot(int slot, int size, int color, int speed) {
  AimBulletFromEnemy(slot, 10, size, 40, color, 4);
  g_SpawnParam1 = speed;
  const int heading = RandomUpTo(360);
  g_SpawnAngle = EnemyDegreeUnits(heading);
  SpawnEnemyBulletType03();
}

} // namespace

// ---- Type 134: sways down under a parachute, 36 frames a sway ----

int SpawnEnemyType134() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(SpawnValuesOf(kParaGoblin, g_SpawnX, g_SpawnY));
  return 0;
}

int UpdateEnemyType134() {
  if (DiedSilentlyThisFrame(kParaGoblin)) return 0;
  const int slot = g_CurrentSlot;
  const float phase = float(g_EnemyAge[slot] * kSwayStep * 10.0);
  g_EnemyX[slot] += int(double(std::sin(phase)) * 3.0);
  g_EnemyY[slot] += 1;
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kParaGoblin.sprite, g_EnemyX[slot] + 8, g_EnemyY[slot] - 16, 0.0f, false);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 135: a sled that runs clockwise from the left edge, along the top, down the right
// edge and back along the bottom to the column in ParamC, then climbs out at the top. ParamA
// counts its runs (0 to 3); only on the last is its box open ----

int SpawnEnemyType135() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kSledGoblin, 0, g_SpawnY);
  v.vx = 3;
  v.paramC = g_SpawnX;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType135() {
  if (DiedSilentlyThisFrame(kSledGoblin)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  const int run = g_EnemyParamA[slot];
  if ((run == 0 || run == 3) && g_EnemyAge[slot] % 4 == 0) g_EnemyVy[slot] -= 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kSledGoblin.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyY[slot] < 20 && g_EnemyParamA[slot] == 0) {
    g_EnemyParamA[slot] = 1;
    g_EnemyVx[slot] = 10;
    g_EnemyVy[slot] = 0;
    g_EnemyY[slot] = 20;
  }
  if (g_EnemyX[slot] > 620) { // whatever the run: the right edge turns it downward
    g_EnemyVx[slot] = 0;
    g_EnemyVy[slot] = 10;
    g_EnemyAngle[slot] = BATTLE_HALF_PI;
    g_EnemyX[slot] = 620;
  }
  if (g_EnemyY[slot] > 460 && g_EnemyParamA[slot] == 1) {
    g_EnemyVx[slot] = -10;
    g_EnemyVy[slot] = 0;
    g_EnemyAngle[slot] = BATTLE_PI;
    g_EnemyY[slot] = 460;
    g_EnemyParamA[slot] = 2;
  }
  if (g_EnemyParamA[slot] == 2 && g_EnemyX[slot] < g_EnemyParamC[slot]) {
    g_EnemyVx[slot] = 0;
    g_EnemyX[slot] = g_EnemyParamC[slot];
    g_EnemyVy[slot] = 3;
    g_EnemyParamA[slot] = 3;
    g_EnemyAngle[slot] = kThreeHalfPi;
    g_EnemyHitWidth[slot] = kLastRunWidth;
    g_EnemyHitHeight[slot] = kLastRunHeight;
  }
  if (g_EnemyY[slot] < -60 && g_EnemyParamA[slot] == 3) EscapeEnemy();
  return 0;
}

// ---- Type 136: a trolley on the same clockwise circuit from the right edge: down, left along
// the bottom, up the left edge, right along the top to the column in ParamC, then it hops and
// falls out at the bottom. ParamA counts its runs; only on the last is its box open ----

int SpawnEnemyType136() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kTrolleyGoblin, 640, g_SpawnY);
  v.vx = -3;
  v.paramC = g_SpawnX;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType136() {
  if (DiedSilentlyThisFrame(kTrolleyGoblin)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  const int run = g_EnemyParamA[slot];
  if ((run == 0 || run == 3) && g_EnemyAge[slot] % 4 == 0) g_EnemyVy[slot] += 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kTrolleyGoblin.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyY[slot] > 460 && g_EnemyParamA[slot] == 0) {
    g_EnemyParamA[slot] = 1;
    g_EnemyVx[slot] = -10;
    g_EnemyVy[slot] = 0;
    g_EnemyY[slot] = 460;
  }
  if (g_EnemyX[slot] < 20) { // whatever the run: the left edge turns it upward
    g_EnemyVx[slot] = 0;
    g_EnemyVy[slot] = -10;
    g_EnemyAngle[slot] = BATTLE_HALF_PI;
    g_EnemyX[slot] = 20;
  }
  if (g_EnemyY[slot] < 20 && g_EnemyParamA[slot] == 1) {
    g_EnemyVx[slot] = 6;
    g_EnemyVy[slot] = 0;
    g_EnemyAngle[slot] = BATTLE_PI;
    g_EnemyY[slot] = 20;
    g_EnemyParamA[slot] = 2;
  }
  if (g_EnemyParamA[slot] == 2 && g_EnemyX[slot] > g_EnemyParamC[slot]) {
    g_EnemyVx[slot] = 0;
    g_EnemyX[slot] = g_EnemyParamC[slot];
    g_EnemyParamA[slot] = 3;
    g_EnemyVy[slot] = -3;
    g_EnemyAngle[slot] = kThreeHalfPi;
    g_EnemyHitWidth[slot] = kLastRunWidth;
    g_EnemyHitHeight[slot] = kLastRunHeight;
  }
  if (g_EnemyY[slot] > 540 && g_EnemyParamA[slot] == 3) EscapeEnemy();
  return 0;
}

// ---- Type 137: zigzags up-left and down-left in a 40-frame cycle, starting at phase 0 or 20;
// leaves a random shot where it dies ----

int SpawnEnemyType137() {
  if (!FindFreeEnemySlot()) return 0;
  const int phase = RandomUpTo(1);
  FillEnemySlot(SpawnValuesOf(kFireMan, g_SpawnX, g_SpawnY));
  g_EnemyAge[g_NewSlot] = phase * 20;
  return 0;
}

int UpdateEnemyType137() {
  const int slot = g_CurrentSlot;
  if (DiedSilentlyThisFrame(kFireMan)) {
    LeaveRandomShot(slot, 8, 1, 20);
    return 0;
  }
  // Up-left while the phase is below 10, down-left from 20 to 29, still otherwise; worked out
  // without branches, as a swarm of these sits at every phase of the cycle.
  const int phase = g_EnemyAge[slot] % 40;
  const int up = phase < 10 ? 1 : 0;
  const int down = phase > 19 && phase < 30 ? 1 : 0;
  g_EnemyX[slot] -= 5 * (up | down);
  g_EnemyY[slot] += 10 * (down - up);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kFireMan.sprite, 1.0, 0.0f);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 138: drops in steps of 8 px, swaying 10 px left or right, from a random phase of its
// 80-frame cycle; leaves a random shot where it dies ----

int SpawnEnemyType138() {
  if (!FindFreeEnemySlot()) return 0;
  const int phase = RandomUpTo(80);
  FillEnemySlot(SpawnValuesOf(kFloatingFace, g_SpawnX, g_SpawnY));
  g_EnemyAge[g_NewSlot] = phase;
  return 0;
}

int UpdateEnemyType138() {
  const int slot = g_CurrentSlot;
  if (DiedSilentlyThisFrame(kFloatingFace)) {
    LeaveRandomShot(slot, 15, 4, 30);
    return 0;
  }
  const int age = g_EnemyAge[slot];
  if (age % 40 < 10) {
    g_EnemyX[slot] += age % 80 > 39 ? 10 : -10;
    g_EnemyY[slot] += 8;
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kFloatingFace.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] > 500) EscapeEnemy();
  return 0;
}

// ---- Type 139: hops right for 20 frames (vy rising from -5 back to its start height), then
// creeps left for 20; drawn mirrored ----

int SpawnEnemyType139() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kMouse, g_SpawnX, g_SpawnY);
  v.vy = -5;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType139() {
  if (DiedSilentlyThisFrame(kMouse)) return 0;
  const int slot = g_CurrentSlot;
  if (g_EnemyAge[slot] % 40 > 19) {
    g_EnemyX[slot] -= 1;
    g_EnemyVy[slot] = -5;
  } else {
    g_EnemyX[slot] += 5;
    g_EnemyY[slot] += g_EnemyVy[slot];
    if (g_EnemyAge[slot] % 2 == 0) g_EnemyVy[slot] += 1;
  }
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kMouse.sprite, g_EnemyX[slot] - 6, g_EnemyY[slot], 0.0f, true);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 140: dashes 12 px a frame in from the right for 10 frames, fires once to the left,
// then tumbles away in an arc, drifting right ----

int SpawnEnemyType140() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kRightMonkey, g_SpawnX, g_SpawnY);
  v.vy = -5;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType140() {
  if (DiedSilentlyThisFrame(kRightMonkey)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age > 9) {
    g_EnemyY[slot] += g_EnemyVy[slot];
    g_EnemyX[slot] += 1;
    if (age % 10 == 0) g_EnemyVy[slot] += 1;
    TurnEnemy(slot, TURN_STEP_10);
    if (age == 10) {
      AimBulletFromEnemy(slot, 10, 15, 40, 2, 4);
      g_SpawnParam1 = 50;
      g_SpawnAngle = BATTLE_PI;
      SpawnEnemyBulletType03();
    }
  } else {
    g_EnemyX[slot] -= 12;
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kRightMonkey.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyX[slot] > 660 && g_EnemyAge[slot] > 30) EscapeEnemy();
  return 0;
}
