// The two mid-bosses and their minions: an anglerfish that crawls along the top or the bottom
// of the field sending crabs across it (63 with 83), and a pig gunship that drifts in from the
// right releasing piglets (70 with 84). The mid-bosses are regular enemies, harmless to touch:
// they take any slot, need no empty field and can escape. Out of HP they stay in their slot for
// a 100-frame dying sequence, exploding all over and still releasing minions, and pay their kill
// on its last frame. The minions are regular enemies of their own and outlive their parent.
// None of them plays a sound.
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style (for the
// mid-bosses the style of the last explosion of their sequence).
constexpr EnemyRow kAnglerfish{63, 4000, 30, 160, 80, ENEMY_FLAG_HARMLESS, 62, 1500, 150, 62, 7};
constexpr EnemyRow kPigGunship{70, 4000, 25, 140, 80, ENEMY_FLAG_HARMLESS, 69, 1500, 150, 60, 7};
constexpr EnemyRow kCrab{83, 100, 15, 26, 30, 0, 82, 10, 1, 61, 1};
constexpr EnemyRow kPiglet{84, 100, 20, 32, 36, 0, 83, 10, 1, 59, 1};

constexpr double kMidBossScale = 2.0;
constexpr int kDyingFrames = 100;
constexpr int kBodyExplosionStyle = 1;
constexpr int kDyingBoxWidth = 48; // with no height: the body's explosions at scale 0.75
constexpr int kExplosionTurnDraw = 128;   // the heading is a whole number of radians
constexpr int kExplosionRadiusDraw = 120;
constexpr float kThreeHalvesPi = 4.712389f;

// The opening of every dying update: shots pass through the body, touching it is harmless, and
// its box shrinks to the one that sizes the body's explosions.
void MakeBodyIntangible(int slot) {
  g_EnemyFlags[slot] = ENEMY_FLAG_HARMLESS | ENEMY_FLAG_SHOT_IMMUNE;
  g_EnemyHitWidth[slot] = kDyingBoxWidth;
  g_EnemyHitHeight[slot] = 0;
}

// One explosion of style 1 at a random point of the body: its heading and its two radii (kept
// in ParamA and ParamB) are drawn in that order.
void ExplodeOnBody(int slot) {
  const int turn = RandomUpTo(kExplosionTurnDraw);
  g_SpawnAngle = float(turn);
  g_EnemyParamA[slot] = RandomUpTo(kExplosionRadiusDraw);
  g_EnemyParamB[slot] = RandomUpTo(kExplosionRadiusDraw);
  g_SpawnX = g_EnemyX[slot] + AlongX(g_SpawnAngle, g_EnemyParamA[slot]);
  g_SpawnY = g_EnemyY[slot] + AlongY(g_SpawnAngle, g_EnemyParamB[slot]);
  g_SpawnSprite = kBodyExplosionStyle;
  SpawnExplosion();
}

// The end of the sequence on its 100th frame: the big explosion and the kill of the row.
void FinishDyingOnLastFrame(const EnemyRow& row) {
  if (g_EnemyDeathTimer[g_CurrentSlot] != kDyingFrames) return;
  KillRegularEnemy(row.explosionStyle, 0, row.scoreBase, row.exp, row.counter);
}

} // namespace

// ---- Type 63: crawls one pixel per frame toward the far side along the row it was spawned on
// (held in vy), bobbing 40 px. Every 72 frames it fires three bullets from its edge across the
// field and, half a cycle later, sends three crabs in from that edge ----

namespace {
constexpr int kBobHeight = 40;
constexpr int kAnglerCycle = 72;
constexpr int kAnglerCrabPhase = 36;
constexpr int kTrioSpacing = 30;
constexpr int kHangingDownToY = 320; // down to this row it hangs from the ceiling
// The row that splits the field between the bottom and the top edge for crabs and bullets:
// while alive, and (lower) while dying.
constexpr int kLivingEdgeSplitY = 240;
constexpr int kDyingEdgeSplitY = 320;
constexpr int kDyingCrabEvery = 5;
constexpr int kDyingCrabSpread = 200;

// Sets the spawn row and the crab's parameter for the edge a crab or bullet comes from: the
// bottom edge when the fish is on or below the split row, the top edge otherwise. True for the
// bottom.
bool LoadEdge(int y, int splitY) {
  const bool bottom = y >= splitY;
  g_SpawnParam1 = bottom ? 0 : 1;
  g_SpawnY = bottom ? 480 : 0;
  return bottom;
}

void DrawAnglerfish(int slot) {
  const bool hanging = g_EnemyY[slot] <= kHangingDownToY;
  const bool headingLeft = g_EnemyVx[slot] < 0;
  DrawEnemyBodyAt(kAnglerfish.sprite, g_EnemyX[slot], g_EnemyY[slot], hanging ? BATTLE_PI : 0.0f,
                  hanging ? headingLeft : !headingLeft, kMidBossScale);
}

void SendCrabTrio(int slot) {
  LoadEdge(g_EnemyY[slot], kLivingEdgeSplitY);
  g_SpawnX = g_EnemyX[slot] - kTrioSpacing;
  for (int i = 0; i < 3; ++i) {
    SpawnEnemyType083();
    g_SpawnX += kTrioSpacing;
  }
}

void FireBulletTrio(int slot) {
  AimBulletFromEnemy(slot, 10, 25, 40, 1, 4);
  const bool bottom = LoadEdge(g_EnemyY[slot], kLivingEdgeSplitY);
  g_SpawnParam1 = 30;
  g_SpawnAngle = bottom ? kThreeHalvesPi : BATTLE_HALF_PI;
  g_SpawnX = g_EnemyX[slot] - kTrioSpacing;
  for (int i = 0; i < 3; ++i) {
    SpawnEnemyBulletType03();
    g_SpawnX += kTrioSpacing;
  }
}

void UpdateDyingAnglerfish(int slot) {
  MakeBodyIntangible(slot);
  g_EnemyDeathTimer[slot] += 1;
  ExplodeOnBody(slot);
  if (g_EnemyDeathTimer[slot] % kDyingCrabEvery == 0) {
    const int drawn = RandomUpTo(kDyingCrabSpread);
    g_SpawnX = g_EnemyX[slot] + drawn - kDyingCrabSpread / 2;
    LoadEdge(g_EnemyY[slot], kDyingEdgeSplitY);
    SpawnEnemyType083();
  }
  FinishDyingOnLastFrame(kAnglerfish);
  DrawAnglerfish(slot);
}
} // namespace

int SpawnEnemyType063() {
  SpawnRowAtSpawnPoint(kAnglerfish, g_SpawnX > 319 ? -1 : 1, g_SpawnY, 0.0f);
  return 0;
}

int UpdateEnemyType063() {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] < 1) {
    UpdateDyingAnglerfish(slot);
    return 0;
  }
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(g_EnemyAngle[slot], kBobHeight);
  TurnEnemy(slot, TURN_STEP_5);
  g_EnemyAge[slot] += 1;
  DrawAnglerfish(slot);
  const int phase = g_EnemyAge[slot] % kAnglerCycle;
  if (phase == kAnglerCrabPhase) SendCrabTrio(slot);
  if (phase == 0) FireBulletTrio(slot);
  const bool gone = g_EnemyVx[slot] < 0 ? g_EnemyX[slot] < -120 : g_EnemyX[slot] > 760;
  if (gone) EscapeEnemy();
  return 0;
}

// ---- Type 70: drifts left one pixel per frame; every 90 frames two piglets jump out of it,
// one up and one down, and every 45 a homing shot leaves it to the right (the piglets first
// when both fall on one frame) ----

namespace {
constexpr int kPigletEvery = 90;
constexpr int kGunshipShotEvery = 45;
constexpr int kPigletJump = 4;
constexpr int kDyingPigletEvery = 10;
constexpr int kDyingPigletJump = 5;

// Two piglets at the gunship, jumping up at `jump` px per frame, then down.
void ReleasePigletPair(int slot, int jump) {
  g_SpawnX = g_EnemyX[slot];
  g_SpawnY = g_EnemyY[slot];
  g_SpawnParam1 = -jump;
  SpawnEnemyType084();
  g_SpawnParam1 = jump;
  SpawnEnemyType084();
}

void DrawGunship() { DrawEnemySprite(kPigGunship.sprite, kMidBossScale, 0.0f); }

void UpdateDyingGunship(int slot) {
  MakeBodyIntangible(slot);
  ExplodeOnBody(slot);
  if (g_EnemyDeathTimer[slot] % kDyingPigletEvery == 0) ReleasePigletPair(slot, kDyingPigletJump);
  g_EnemyDeathTimer[slot] += 1;
  FinishDyingOnLastFrame(kPigGunship);
  DrawGunship();
}
} // namespace

int SpawnEnemyType070() {
  SpawnRowAtSpawnPoint(kPigGunship, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType070() {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] < 1) {
    UpdateDyingGunship(slot);
    return 0;
  }
  g_EnemyX[slot] -= 1;
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age % kPigletEvery == 0) ReleasePigletPair(slot, kPigletJump);
  if (age % kGunshipShotEvery == 0) {
    AimBulletFromEnemy(slot, 10, 15, 4340, 1, 4);
    g_SpawnParam1 = 5;
    g_SpawnAngle = 0.0f;
    g_SpawnParam3 = 20;
    g_SpawnParam4 = 180;
    SpawnEnemyBulletType02();
  }
  DrawGunship();
  if (g_EnemyX[slot] < -120) EscapeEnemy();
  return 0;
}

// ---- Type 83: a crab marching 3 px per frame away from the edge it starts on, drawn upside
// down while marching down; g_SpawnParam1 is kept in ParamA ----

namespace {
constexpr int kCrabSpeed = 3;
} // namespace

int SpawnEnemyType083() {
  const int vy = g_SpawnY <= 240 ? kCrabSpeed : -kCrabSpeed;
  SpawnRowAtSpawnPoint(kCrab, 0, vy, 0.0f, g_SpawnParam1);
  return 0;
}

int UpdateEnemyType083() {
  if (DiedSilentlyThisFrame(kCrab)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyY[slot] += g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kCrab.sprite, 1.0, g_EnemyVy[slot] > 0 ? BATTLE_PI : 0.0f);
  if (g_EnemyY[slot] < -120 || g_EnemyY[slot] > 600) EscapeEnemy();
  return 0;
}

// ---- Type 84: a piglet that jumps out at g_SpawnParam1 px per frame for 21 frames (none with
// 0: it starts at age 21), then hops left every 21 frames, each hop starting at 10 px per frame
// and slowing by 1 every second frame; it stays within rows 0 to 480 ----

namespace {
constexpr int kJumpFrames = 21;
constexpr int kHopSpeed = -10;
} // namespace

int SpawnEnemyType084() {
  if (!SpawnRowAtSpawnPoint(kPiglet, 0, g_SpawnParam1, 0.0f)) return 0;
  if (g_SpawnParam1 == 0) g_EnemyAge[g_NewSlot] = kJumpFrames;
  return 0;
}

int UpdateEnemyType084() {
  if (DiedSilentlyThisFrame(kPiglet)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age < kJumpFrames) {
    g_EnemyY[slot] += g_EnemyVy[slot];
  } else {
    if (age % kJumpFrames == 0) g_EnemyVx[slot] = kHopSpeed;
    g_EnemyX[slot] += g_EnemyVx[slot];
    if (age % 2 == 0) g_EnemyVx[slot] += 1;
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kPiglet.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] < 0) g_EnemyY[slot] = 0;
  if (g_EnemyY[slot] > 480) g_EnemyY[slot] = 480;
  if (g_EnemyX[slot] < -120) EscapeEnemy();
  return 0;
}
