// Regular enemies 117 to 126: two zombies that get up again until they have been killed 30
// times, a skeleton swordsman and a skeleton archer, a shuffling mummy, a sphinx that fires
// turning crosses, a shadow wing that dives past the ship, a sea horse that turns toward the
// ship, and two fish that fire up or down at the ship's side. All die silently.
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
#include "state/campaign_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style. The
// zombies pay their score per life lost and their EXP with the last; their explosion is that of
// a life lost, the last one being kZombieLastStyle.
constexpr EnemyRow kZombieWalker{117, 1, 1, 30, 36, 0, 115, 5, 10, 123, 8};
constexpr EnemyRow kZombieClimber{118, 1, 1, 30, 36, 0, 116, 5, 10, 124, 8};
constexpr EnemyRow kSkeletonSword{119, 50, 30, 30, 40, 0, 117, 20, 1, 75, 1};
constexpr EnemyRow kSkeletonBow{120, 50, 20, 30, 40, 0, 118, 40, 4, 76, 1};
constexpr EnemyRow kMummy{121, 3000, 20, 34, 60, 0, 119, 300, 30, 81, 3};
constexpr EnemyRow kSphinx{122, 1000, 20, 50, 80, ENEMY_FLAG_HARMLESS, 120, 500, 50, 82, 3};
constexpr EnemyRow kShadowWing{123, 100, 20, 26, 30, 0, 121, 40, 4, 80, 1};
constexpr EnemyRow kSeaHorse{124, 150, 25, 44, 18, 0, 122, 90, 9, 110, 1};
constexpr EnemyRow kRedFish{125, 60, 20, 52, 30, 0, 123, 60, 6, 24, 1};
constexpr EnemyRow kBlueFish{126, 60, 20, 52, 30, 0, 124, 60, 6, 25, 1};

constexpr int kZombieLives = 30;
constexpr int kZombieLastStyle = 3;
constexpr int kZombieStep = 10;

// The sea horse's box once it has turned upright.
constexpr int kSeaHorseTurnedWidth = 18;
constexpr int kSeaHorseTurnedHeight = 50;

constexpr float kQuarterPi = 0.7853982f;
constexpr float kThreeHalfPi = 4.712389f;
// The archer's and the blue fish's first headings as their table gives them; 170, 260 and 80
// degree units would be 2.9669653, 4.5377116 and 1.3962190.
constexpr float kArcherFanStart = 2.9670653f;
constexpr float kBlueFishUpFanStart = 4.537862f;
constexpr float kBlueFishDownFanStart = 1.396269f;

// The opening of a zombie's update. A zombie whose HP fell below 1 explodes and pays the score
// of a life, then gets up where it lies with 1 HP and its age back at 0; the last of its 30
// lives instead frees the slot and pays its EXP and the kill. True when it is gone.
bool ZombieGoneThisFrame(const EnemyRow& row) {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] >= 1) return false;
  ExplodeEnemy(g_EnemyParamA[slot] < 2 ? kZombieLastStyle : row.explosionStyle);
  g_BattleScore += ScoreAfterCut(row.scoreBase);
  g_EnemyAge[slot] = 0;
  g_EnemyHp[slot] = 1;
  g_EnemyParamA[slot] -= 1;
  if (g_EnemyParamA[slot] != 0) return false;
  FreeCurrentEnemySlot();
  g_Exp += row.exp;
  CountKill(row.counter);
  return true;
}

// A zombie's update: it gets up or is gone, steps by its velocity twice every 20 frames (ages 0
// and 1 of each cycle), is drawn `drawDy` px down from its centre, and escapes past the margin
// of 40 px on the axis it walks along. With `turnsToWalk` its picture, which faces left, is
// drawn mirrored unless it walks left.
void UpdateZombie(const EnemyRow& row, int drawDy, bool turnsToWalk) {
  if (ZombieGoneThisFrame(row)) return;
  const int slot = g_CurrentSlot;
  if (g_EnemyAge[slot] % 20 <= 1) {
    g_EnemyX[slot] += g_EnemyVx[slot];
    g_EnemyY[slot] += g_EnemyVy[slot];
  }
  g_EnemyAge[slot] += 1;
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const bool mirrored = turnsToWalk && g_EnemyVx[slot] != -kZombieStep;
  DrawEnemyBodyAt(row.sprite, x, y + drawDy, 0.0f, mirrored);
  const bool gone = g_EnemyVx[slot] != 0 ? x < -40 || x > 680 : y < -40 || y > 520;
  if (gone) EscapeEnemy();
}

// The skeletons' jump (ages 50 to 99): up at vy, pulled down by 1 every 5 frames.
void SkeletonJump(int slot) {
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyAge[slot] % 5 == 3) g_EnemyVy[slot] += 1;
}

// The skeletons start with the jump's speed.
void SpawnSkeleton(const EnemyRow& row) { SpawnRowAtSpawnPoint(row, 0, -5, 0.0f); }

// A straight fish shot (type 3) at the SpawnArgs' heading.
void AimFishShot(int slot) {
  AimBulletFromEnemy(slot, 10, 15, 40, 4, 4);
  g_SpawnParam1 = 50;
}

} // namespace

// ---- Type 117: walks sideways toward the far half, 10 px at a time, and gets up 29 times ----

int SpawnEnemyType117() {
  const int vx = g_SpawnX > 319 ? -kZombieStep : kZombieStep;
  SpawnRowAtSpawnPoint(kZombieWalker, vx, 0, 0.0f, kZombieLives);
  return 0;
}

int UpdateEnemyType117() {
  UpdateZombie(kZombieWalker, 0, true);
  return 0;
}

// ---- Type 118: the same zombie walking up or down toward the far half ----

int SpawnEnemyType118() {
  const int vy = g_SpawnY > 239 ? -kZombieStep : kZombieStep;
  SpawnRowAtSpawnPoint(kZombieClimber, 0, vy, 0.0f, kZombieLives);
  return 0;
}

int UpdateEnemyType118() {
  UpdateZombie(kZombieClimber, -8, false);
  return 0;
}

// ---- Type 119: walks left for 50 frames, jumps for 50, then charges left at 10 px a frame ----

int SpawnEnemyType119() {
  SpawnSkeleton(kSkeletonSword);
  return 0;
}

int UpdateEnemyType119() {
  if (DiedSilentlyThisFrame(kSkeletonSword)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age <= 49) g_EnemyX[slot] -= 4;
  else if (age > 99) g_EnemyX[slot] -= 10;
  else SkeletonJump(slot);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kSkeletonSword.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 120: walks left for 50 frames, jumps for 50, fires three homing arrows back to the
// left at age 100 and retreats right in little hops ----

int SpawnEnemyType120() {
  SpawnSkeleton(kSkeletonBow);
  return 0;
}

int UpdateEnemyType120() {
  if (DiedSilentlyThisFrame(kSkeletonBow)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age <= 49) {
    g_EnemyX[slot] -= 4;
  } else if (age > 99) {
    if (age == 100) g_EnemyVy[slot] = -5;
    if (age % 5 == 0) g_EnemyVy[slot] += 1; // at age 100 too, so its first hop starts at -4
    g_EnemyX[slot] += 4;
    g_EnemyY[slot] += g_EnemyVy[slot];
  } else {
    SkeletonJump(slot);
  }
  if (age == 100) {
    AimBulletFromEnemy(slot, 10, 10, 0, 0, 8);
    g_SpawnParam1 = 8;
    g_SpawnParam3 = 5;
    g_SpawnParam4 = 90;
    FireEnemyFan(3, kArcherFanStart, TURN_STEP_10, SpawnEnemyBulletType02);
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kSkeletonBow.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660 && g_EnemyAge[slot] > 50) EscapeEnemy();
  return 0;
}

// ---- Type 121: shuffles right, 20 px in each 20 frames (0, 0, 1, 1, ... 4, 4, then still) ----

int SpawnEnemyType121() {
  SpawnRowAtSpawnPoint(kMummy, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType121() {
  if (DiedSilentlyThisFrame(kMummy)) return 0;
  const int slot = g_CurrentSlot;
  const int phase = g_EnemyAge[slot] % 20;
  if (phase < 10) g_EnemyX[slot] += phase / 2;
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kMummy.sprite, g_EnemyX[slot] - 5, g_EnemyY[slot], 0.0f, false);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 122: crosses the field in a straight line from the edge it enters at; every 48
// frames when moving vertically, every 64 when moving horizontally, it fires a cross of four
// shots that turn to a fixed heading, upright and diagonal crosses in turn from a drawn start ----

int SpawnEnemyType122() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kSphinx, g_SpawnX, g_SpawnY);
  if (g_SpawnX >= 640) v.vx = -2;
  else if (g_SpawnX <= 0) v.vx = 2;
  else v.vy = g_SpawnY >= 480 ? -2 : 2;
  v.paramA = RandomUpTo(1);
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType122() {
  if (DiedSilentlyThisFrame(kSphinx)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  const bool vertical = age % 48 == 0 && g_EnemyVx[slot] == 0 && age < 230;
  const bool horizontal = age % 64 == 0 && g_EnemyVy[slot] == 0 && age < 310;
  if (vertical || horizontal) {
    AimBulletFromEnemy(slot, 10, 20, 0, 0, 4);
    g_SpawnParam1 = 5;
    g_SpawnParam2 = 50;
    g_SpawnParam4 = 50;
    const bool diagonal = g_EnemyParamA[slot] % 2 != 0;
    g_SpawnAngle = diagonal ? kQuarterPi : BATTLE_HALF_PI;
    g_SpawnParam3 = diagonal ? -450 : 0;
    for (g_WorkValue = 0; g_WorkValue < 4; ++g_WorkValue) {
      g_SpawnAngle = float(double(g_SpawnAngle) + double(BATTLE_HALF_PI)); // a quarter turn
      g_SpawnParam3 += 900;
      SpawnEnemyBulletType11();
    }
    g_EnemyParamA[slot] += 1;
  }
  DrawEnemyBodyAt(kSphinx.sprite, g_EnemyX[slot] - 18, g_EnemyY[slot], 0.0f, false);
  if (LeftFieldAhead(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 123: flies left until it passes the ship's column, then dives toward the nearer
// edge and curves back out at the far one (ParamB is the pull: -1 in the lower half) ----

int SpawnEnemyType123() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kShadowWing, g_SpawnX, g_SpawnY);
  v.vx = -5;
  v.paramB = g_SpawnY > 239 ? -1 : 1;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType123() {
  if (DiedSilentlyThisFrame(kShadowWing)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyParamA[slot] == 0 && g_EnemyX[slot] < g_PlayerX) {
    g_EnemyVx[slot] = 0;
    g_EnemyParamA[slot] = 1;
    g_EnemyVy[slot] = g_EnemyY[slot] > 239 ? 5 : -5;
  }
  if (g_EnemyParamA[slot] == 1 && g_EnemyAge[slot] % 4 == 0) g_EnemyVy[slot] += g_EnemyParamB[slot];
  g_EnemyAge[slot] += 1;
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const int pull = g_EnemyParamB[slot];
  if (g_EnemyParamA[slot] == 0) DrawEnemyBodyAt(kShadowWing.sprite, x + 5, y - 2, 0.0f, false);
  else if (pull == 1) DrawEnemyBodyAt(kShadowWing.sprite, x, y - 5, -BATTLE_HALF_PI, false);
  else DrawEnemyBodyAt(kShadowWing.sprite, x, y + 5, BATTLE_HALF_PI, false);
  if (x < -20 || (y < -20 && pull < 0) || (y > 500 && pull > 0)) EscapeEnemy();
  return 0;
}

// ---- Type 124: swims right until it passes the ship's column, then turns upright and swims
// up or down toward the ship's height (ParamB: 0 level, 1 down, 2 up) ----

int SpawnEnemyType124() {
  SpawnRowAtSpawnPoint(kSeaHorse, 5, 0, 0.0f);
  return 0;
}

int UpdateEnemyType124() {
  if (DiedSilentlyThisFrame(kSeaHorse)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyParamA[slot] == 0 && g_PlayerX < g_EnemyX[slot]) {
    g_EnemyVx[slot] = 0;
    const bool down = g_EnemyY[slot] < g_PlayerY;
    g_EnemyVy[slot] = down ? 5 : -5;
    g_EnemyParamB[slot] = down ? 1 : 2;
    g_EnemyHitWidth[slot] = kSeaHorseTurnedWidth;
    g_EnemyHitHeight[slot] = kSeaHorseTurnedHeight;
    g_EnemyParamA[slot] = 1;
  }
  g_EnemyAge[slot] += 1;
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const int heading = g_EnemyParamB[slot];
  if (heading == 0) DrawEnemyBodyAt(kSeaHorse.sprite, x - 11, y - 12, 0.0f, true);
  else if (heading == 1) DrawEnemyBodyAt(kSeaHorse.sprite, x + 12, y - 10, BATTLE_HALF_PI, true);
  else if (heading == 2) DrawEnemyBodyAt(kSeaHorse.sprite, x - 12, y + 10, kThreeHalfPi, true);
  if (x > 680 || y < -40 || y > 520) EscapeEnemy();
  return 0;
}

// ---- Type 125: swims across at 3 px a frame and fires straight up or down toward the ship's
// side every 60 frames ----

int SpawnEnemyType125() {
  SpawnRowAtSpawnPoint(kRedFish, g_SpawnX <= 320 ? 3 : -3, 0, 0.0f);
  return 0;
}

int UpdateEnemyType125() {
  if (DiedSilentlyThisFrame(kRedFish)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyAge[slot] += 1;
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  // Facing left its corner stands 2 px further left than mirrored, as its table gives it.
  if (g_EnemyVx[slot] < 0) DrawEnemyByCorner(kRedFish.sprite, x - 27, y - 20, false);
  else DrawEnemyByCorner(kRedFish.sprite, x - 25, y - 20, true);
  if (g_EnemyAge[slot] % 60 == 0) {
    AimFishShot(slot);
    g_SpawnAngle = g_PlayerY < y ? kThreeHalfPi : BATTLE_HALF_PI;
    SpawnEnemyBulletType03();
  }
  if (LeftFieldAhead(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 126: swims across at 4 px a frame and fires a fan of three toward the ship's side
// at a drawn age (ParamA, 0 to 80) and 160 frames later ----

int SpawnEnemyType126() {
  if (!FindFreeEnemySlot()) return 0;
  const int firstVolley = RandomUpTo(80); // drawn only when the spawn takes a slot
  EnemySpawnValues v = SpawnValuesOf(kBlueFish, g_SpawnX, g_SpawnY);
  v.vx = g_SpawnX <= 320 ? 4 : -4;
  v.paramA = firstVolley;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType126() {
  if (DiedSilentlyThisFrame(kBlueFish)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyAge[slot] += 1;
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  DrawEnemyByCorner(kBlueFish.sprite, x - 25, y - 30, g_EnemyVx[slot] >= 0);
  const int age = g_EnemyAge[slot];
  if (age == g_EnemyParamA[slot] || age == g_EnemyParamA[slot] + 160) {
    AimFishShot(slot);
    const float first = g_PlayerY < y ? kBlueFishUpFanStart : kBlueFishDownFanStart;
    FireEnemyFan(3, first, TURN_STEP_10, SpawnEnemyBulletType03);
  }
  if (LeftFieldAhead(slot)) EscapeEnemy();
  return 0;
}
