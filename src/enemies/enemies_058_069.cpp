// Regular enemies, types 58 to 62 and 64 to 69: two snails that creep in bursts and send their
// young in from the edge behind them (58 with 60, 59 with 61), a cannon that creeps right firing
// curving shots (62), two fish that wobble left spitting slow bullets (64, 65), two turrets that
// crawl along turning their barrel toward the ship (66, 67), and two flyers that slide in from
// an edge, pause, and dash on (68) or charge at the ship (69). None of them plays a death sound.
#include <cstdlib>

#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/player_state.h"
#include "common/screen_utils.h"
#include "common/turn_steps.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kWhiteSnail{58, 150, 20, 28, 32, 0, 57, 60, 6, 83, 3};
constexpr EnemyRow kBlackSnail{59, 150, 20, 28, 32, 0, 58, 60, 6, 85, 3};
constexpr EnemyRow kWhiteYoung{60, 50, 10, 20, 14, 0, 59, 10, 1, 84, 1};
constexpr EnemyRow kBlackYoung{61, 50, 10, 20, 14, 0, 60, 10, 1, 86, 1};
constexpr EnemyRow kLeftCannon{62, 200, 20, 36, 48, ENEMY_FLAG_HARMLESS, 61, 150, 15, 9, 3};
constexpr EnemyRow kMermaid{64, 120, 20, 40, 46, 0, 63, 80, 8, 118, 1};
constexpr EnemyRow kGoldfish{65, 150, 20, 52, 46, 0, 64, 120, 12, 119, 3};
constexpr EnemyRow kShaggyTurret{66, 150, 15, 34, 34, ENEMY_FLAG_HARMLESS, 65, 120, 12, 28, 3};
constexpr EnemyRow kMossTurret{67, 150, 15, 34, 34, ENEMY_FLAG_HARMLESS, 66, 150, 15, 29, 3};
constexpr EnemyRow kChomper{68, 100, 25, 30, 30, 0, 67, 60, 6, 77, 1};
constexpr EnemyRow kChomperCharger{69, 70, 20, 30, 30, 0, 68, 40, 4, 78, 1};

constexpr float kThreeHalvesPi = 4.712389f;

} // namespace

// ---- Types 58 to 61: creep 5 px per frame for ten frames, then rest for ten, along x (58, 60)
// or y (59, 61), in the direction held in vx or vy. A snail sends young of its own colour in
// from the edge behind it every 20 frames of its first 100; the young take its direction. None
// of the four leaves before its 101st frame, so they may start outside the field ----

namespace {
constexpr int kCreepCycle = 20;
constexpr int kCreepFrames = 10; // moving frames at the start of each cycle
constexpr int kCreepStep = 5;
constexpr int kYoungUntilAge = 100;
constexpr int kSnailEscapeAge = 101;

// Moves one creep step by the age as it stands when called.
void Creep(int slot, int* coordinate, int direction) {
  if (g_EnemyAge[slot] % kCreepCycle < kCreepFrames) *coordinate += kCreepStep * direction;
}

bool SnailMayLeave(int slot, int coordinate, int low, int high) {
  return (coordinate < low || coordinate > high) && g_EnemyAge[slot] >= kSnailEscapeAge;
}

// The direction a young snail copies from the slot being updated (its parent); -1 when the
// spawn does not come from an enemy's update.
int ParentDirection(const int (&field)[ENEMY_SLOT_COUNT]) {
  if (g_CurrentSlot < 0 || g_CurrentSlot >= ENEMY_SLOT_COUNT) return -1;
  return field[g_CurrentSlot];
}

// The horizontal creepers (58, 60): creep and age; their finish draws them mirrored when heading
// right and tests the exit.
void CreepAcross() {
  const int slot = g_CurrentSlot;
  Creep(slot, &g_EnemyX[slot], g_EnemyVx[slot]);
  g_EnemyAge[slot] += 1;
}

void FinishAcross(const EnemyRow& row) {
  const int slot = g_CurrentSlot;
  DrawEnemyBodyAt(row.sprite, g_EnemyX[slot], g_EnemyY[slot], 0.0f, g_EnemyVx[slot] == 1);
  if (SnailMayLeave(slot, g_EnemyX[slot], -20, 660)) EscapeEnemy();
}

// The vertical creepers (59, 61) draw unmirrored.
void FinishUpDown(const EnemyRow& row) {
  const int slot = g_CurrentSlot;
  DrawEnemySprite(row.sprite, 1.0, 0.0f);
  if (SnailMayLeave(slot, g_EnemyY[slot], -20, 500)) EscapeEnemy();
}
} // namespace

// Type 58: creeps toward the far side and calls a young on its frames 20, 40, 60 and 80.
int SpawnEnemyType058() {
  SpawnRowAtSpawnPoint(kWhiteSnail, g_SpawnX > 319 ? -1 : 1, 0, 0.0f);
  return 0;
}

int UpdateEnemyType058() {
  if (DiedSilentlyThisFrame(kWhiteSnail)) return 0;
  const int slot = g_CurrentSlot;
  CreepAcross();
  const int age = g_EnemyAge[slot];
  if (age % kCreepCycle == 0 && age < kYoungUntilAge) {
    g_SpawnX = g_EnemyVx[slot] == 1 ? -20 : 660;
    g_SpawnY = g_EnemyY[slot];
    SpawnEnemyType060();
  }
  FinishAcross(kWhiteSnail);
  return 0;
}

// Type 59: creeps toward the far edge vertically and calls a young on its frames 0 to 80.
int SpawnEnemyType059() {
  SpawnRowAtSpawnPoint(kBlackSnail, 0, g_SpawnY > 239 ? -1 : 1, 0.0f);
  return 0;
}

int UpdateEnemyType059() {
  if (DiedSilentlyThisFrame(kBlackSnail)) return 0;
  const int slot = g_CurrentSlot;
  Creep(slot, &g_EnemyY[slot], g_EnemyVy[slot]);
  const int age = g_EnemyAge[slot];
  if (age % kCreepCycle == 0 && age < kYoungUntilAge) {
    g_SpawnX = g_EnemyX[slot];
    g_SpawnY = g_EnemyVy[slot] == 1 ? -20 : 500;
    SpawnEnemyType061();
  }
  g_EnemyAge[slot] += 1;
  FinishUpDown(kBlackSnail);
  return 0;
}

// Type 60: 58's young, creeping in its parent's direction.
int SpawnEnemyType060() {
  const int direction = ParentDirection(g_EnemyVx);
  SpawnRowAtSpawnPoint(kWhiteYoung, direction, 0, 0.0f);
  return 0;
}

int UpdateEnemyType060() {
  if (DiedSilentlyThisFrame(kWhiteYoung)) return 0;
  CreepAcross();
  FinishAcross(kWhiteYoung);
  return 0;
}

// Type 61: 59's young, creeping in its parent's vertical direction.
int SpawnEnemyType061() {
  const int direction = ParentDirection(g_EnemyVy);
  SpawnRowAtSpawnPoint(kBlackYoung, 0, direction, 0.0f);
  return 0;
}

int UpdateEnemyType061() {
  if (DiedSilentlyThisFrame(kBlackYoung)) return 0;
  const int slot = g_CurrentSlot;
  Creep(slot, &g_EnemyY[slot], g_EnemyVy[slot]);
  g_EnemyAge[slot] += 1;
  FinishUpDown(kBlackYoung);
  return 0;
}

// ---- Type 62: creeps right one pixel per frame; on its first frame it fires one ray that
// curves by a random -20..20 degree units, on its 150th a fan of six ----

namespace {
constexpr int kCannonFanAge = 150;
constexpr int kCannonFanCount = 6;

void FireCannonRay(int slot, int power, int colour) {
  AimBulletFromEnemy(slot, power, 20, 0, colour, 4);
  g_SpawnParam1 = 30;
  g_SpawnAngle = 0.0f;
}
} // namespace

int SpawnEnemyType062() {
  SpawnRowAtSpawnPoint(kLeftCannon, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType062() {
  if (DiedSilentlyThisFrame(kLeftCannon)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age == 0) {
    FireCannonRay(slot, 10, 21);
    const int drawn = RandomUpTo(40);
    g_SpawnParam3 = drawn - 20;
    g_SpawnParam4 = std::abs(g_SpawnParam3);
    SpawnEnemyBulletType16();
  } else if (age == kCannonFanAge) {
    FireCannonRay(slot, 12, 22);
    g_SpawnParam4 = 200;
    g_SpawnParam3 = -20;
    for (int i = 0; i < kCannonFanCount; ++i) {
      SpawnEnemyBulletType16();
      g_SpawnParam3 += 10;
    }
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kLeftCannon.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Types 64, 65: wobble left at 3 px per frame, swaying 6 px with a phase that grows by 20
// degree units per frame, and every 72 frames spit slow accelerating bullets to the left: one
// (64) or a pair 5 degree units either side of straight left (65) ----

namespace {
constexpr int kFishSpitEvery = 72;
constexpr float kFishPairHeadings[2] = {3.2288563f, 3.0543292f}; // pi + 5 and pi - 5 units

// Wobbles and, on a spitting frame, loads the bullet's arguments; true when it spits.
bool WobbleFish(int slot) {
  g_EnemyX[slot] += AlongY(g_EnemyAngle[slot], 6) - 3;
  TurnEnemy(slot, TURN_STEP_20);
  if (g_EnemyAge[slot] % kFishSpitEvery != 0) return false;
  AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
  g_SpawnParam1 = 0;
  g_SpawnParam2 = 50;
  return true;
}

void FinishFish(const EnemyRow& row) {
  const int slot = g_CurrentSlot;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(row.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
}
} // namespace

int SpawnEnemyType064() {
  SpawnRowAtSpawnPoint(kMermaid, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType064() {
  if (DiedSilentlyThisFrame(kMermaid)) return 0;
  if (WobbleFish(g_CurrentSlot)) {
    g_SpawnAngle = BATTLE_PI;
    SpawnEnemyBulletType05();
  }
  FinishFish(kMermaid);
  return 0;
}

int SpawnEnemyType065() {
  SpawnRowAtSpawnPoint(kGoldfish, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType065() {
  if (DiedSilentlyThisFrame(kGoldfish)) return 0;
  if (WobbleFish(g_CurrentSlot)) {
    for (float heading : kFishPairHeadings) {
      g_SpawnAngle = heading;
      SpawnEnemyBulletType05();
    }
  }
  FinishFish(kGoldfish);
  return 0;
}

// ---- Types 66, 67: crawl one pixel per frame toward the far side, turning the barrel by a
// fixed step toward the ship the shorter way, and fire along the barrel every 60 frames. The
// barrel of 67 turns half again as fast ----

namespace {
constexpr int kTurretFireEvery = 60;
constexpr float kBarrelDrawTurn = 2.3561945f; // the sprite's barrel points 3 pi / 4 off

void SpawnTurret(const EnemyRow& row) {
  const bool fromRight = g_SpawnX > 319;
  SpawnRowAtSpawnPoint(row, fromRight ? -1 : 1, 0, fromRight ? BATTLE_PI : 0.0f);
}

void UpdateTurret(const EnemyRow& row, double turnStep) {
  if (DiedSilentlyThisFrame(row)) return;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyAge[slot] += 1;
  const float heading = WrapHeadingOnce(g_EnemyAngle[slot]);
  const float aim = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  g_EnemyAngle[slot] = TurnTowardHeading(heading, aim, turnStep);
  if (g_EnemyAge[slot] % kTurretFireEvery == 0) {
    AimBulletFromEnemy(slot, 10, 15, 0, 1, 18);
    g_SpawnParam1 = 50;
    g_SpawnAngle = g_EnemyAngle[slot];
    SpawnEnemyBulletType03();
  }
  DrawEnemySprite(row.sprite, 1.0, float(double(g_EnemyAngle[slot]) + kBarrelDrawTurn));
  const bool gone = g_EnemyVx[slot] < 0 ? g_EnemyX[slot] < -20 : g_EnemyX[slot] > 660;
  if (gone) EscapeEnemy();
}
} // namespace

int SpawnEnemyType066() {
  SpawnTurret(kShaggyTurret);
  return 0;
}

int UpdateEnemyType066() {
  UpdateTurret(kShaggyTurret, 0.0058175791f); // a third of a degree unit
  return 0;
}

int SpawnEnemyType067() {
  SpawnTurret(kMossTurret);
  return 0;
}

int UpdateEnemyType067() {
  UpdateTurret(kMossTurret, 0.0087263687f); // half a degree unit
  return 0;
}

// ---- Types 68, 69: slide in 2 px per frame from the bottom (spawned below 240) or the top for
// ten frames and wait. On frame 50, 68 dashes on along its line at 10 px per frame; 69 aims at
// the ship and charges along that line, 8 px farther each frame ----

namespace {
constexpr int kSlideFrames = 10;
constexpr int kDashAge = 50;
constexpr int kDashFactor = 5;
constexpr int kChargeStep = 8;

// The slide speed: up from the lower half, down from the upper.
int SlideSpeedFrom(int spawnY) { return spawnY > 239 ? -2 : 2; }
} // namespace

int SpawnEnemyType068() {
  const int vy = SlideSpeedFrom(g_SpawnY);
  SpawnRowAtSpawnPoint(kChomper, 0, vy, vy < 0 ? 0.0f : BATTLE_PI);
  return 0;
}

int UpdateEnemyType068() {
  if (DiedSilentlyThisFrame(kChomper)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age < kSlideFrames || age > kDashAge) g_EnemyY[slot] += g_EnemyVy[slot];
  if (age == kDashAge) g_EnemyVy[slot] *= kDashFactor;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kChomper.sprite, 1.0, g_EnemyAngle[slot]);
  const bool gone = g_EnemyVy[slot] < 0 ? g_EnemyY[slot] < -100 : g_EnemyY[slot] > 580;
  if (gone) EscapeEnemy();
  return 0;
}

int SpawnEnemyType069() {
  const int vy = SlideSpeedFrom(g_SpawnY);
  SpawnRowAtSpawnPoint(kChomperCharger, 0, vy, vy < 0 ? kThreeHalvesPi : BATTLE_HALF_PI);
  return 0;
}

int UpdateEnemyType069() {
  if (DiedSilentlyThisFrame(kChomperCharger)) return 0;
  const int slot = g_CurrentSlot;
  if (g_EnemyAge[slot] < kSlideFrames) g_EnemyY[slot] += g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] >= kDashAge) {
    if (g_EnemyAge[slot] == kDashAge) AimChargeAtShip(slot);
    ChargeStep(slot, kChargeStep);
  }
  DrawEnemySprite(kChomperCharger.sprite, 1.0,
                  float(double(g_EnemyAngle[slot]) + double(BATTLE_HALF_PI)));
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (y < -100 || y > 580 || x < -100 || x > 740) EscapeEnemy();
  return 0;
}
