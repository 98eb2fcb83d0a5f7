// Regular enemies, types 48 to 57: a drifting mask that sheds crosses of bullets (48), a ghost
// that cannot be shot at first (49), a nightmare that rises from an edge and fires one homing
// shot at the middle of the screen (50), two bouncing angels that leave score crystals (51, 52),
// a hawk that climbs, backs away and dives (53), two goblins that walk across harmlessly (54,
// 55), and a thrown axe and hammer that stay in play as falling wrecks after they are shot down
// (56, 57). None of them plays a death sound.
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/player_state.h"
#include "common/screen_utils.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score (crystal value for the droppers), EXP,
// counter, explosion style. Types 53, 56 and 57 start without a box and take it later.
constexpr EnemyRow kMask{48, 200, 20, 50, 60, ENEMY_FLAG_HARMLESS, 47, 100, 10, 130, 3};
constexpr EnemyRow kGhost{49, 1, 1, 26, 30, ENEMY_FLAG_HARMLESS | ENEMY_FLAG_SHOT_IMMUNE,
                          48, 5, 1, 122, 8};
constexpr EnemyRow kNightmare{50, 150, 20, 50, 40, ENEMY_FLAG_HARMLESS, 49, 100, 10, 129, 3};
constexpr EnemyRow kAngel{51, 150, 25, 30, 50, 0, 50, 200, 15, 100, 3};
constexpr EnemyRow kArchAngel{52, 150, 25, 30, 50, 0, 51, 200, 15, 101, 3};
constexpr EnemyRow kSkyHawk{53, 250, 30, 0, 0, 0, 52, 100, 10, 48, 3};
constexpr EnemyRow kGoblinSoldier{54, 100, 10, 30, 30, ENEMY_FLAG_HARMLESS, 53, 10, 1, 51, 1};
constexpr EnemyRow kGoblinSword{55, 150, 10, 30, 30, ENEMY_FLAG_HARMLESS, 54, 15, 1, 52, 1};
constexpr EnemyRow kGoblinAxe{56, 100, 18, 0, 0, 0, 55, 120, 12, 53, 4};
constexpr EnemyRow kGoblinHammer{57, 120, 20, 0, 0, 0, 56, 150, 15, 54, 4};


} // namespace

// ---- Type 48: drifts left one pixel per frame; on its frames 0, 60 and 120 it sheds four
// drifting bullets, a diagonal cross, then an upright plus, then a cross again ----

namespace {
constexpr int kMaskShedEvery = 60;
constexpr int kMaskShedUntil = 130; // no more sheds from this age on

struct Drift {
  int dx, dy; // tenths of a pixel per frame the bullet's origin drifts
};
constexpr Drift kCrossDrifts[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr Drift kPlusDrifts[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

void ShedMaskBullets(int slot, const Drift (&drifts)[4]) {
  AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
  g_SpawnParam1 = 10;
  g_SpawnAngle = BATTLE_PI;
  for (const Drift& d : drifts) {
    g_SpawnParam3 = d.dx;
    g_SpawnParam4 = d.dy;
    SpawnEnemyBulletType04();
  }
}
} // namespace

int SpawnEnemyType048() {
  SpawnRowAtSpawnPoint(kMask, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType048() {
  if (DiedSilentlyThisFrame(kMask)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= 1;
  const int age = g_EnemyAge[slot];
  if (age % kMaskShedEvery == 0 && age < kMaskShedUntil)
    ShedMaskBullets(slot, age == kMaskShedEvery ? kPlusDrifts : kCrossDrifts);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kMask.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 49: weaves along an S-curve; the ship's shots pass through it for its first 10
// frames, and touching it never hurts ----

namespace {
constexpr int kGhostShootableAge = 10;
} // namespace

int SpawnEnemyType049() {
  SpawnRowAtSpawnPoint(kGhost, 0, 0, BATTLE_HALF_PI);
  return 0;
}

int UpdateEnemyType049() {
  if (DiedSilentlyThisFrame(kGhost)) return 0;
  const int slot = g_CurrentSlot;
  if (g_EnemyAge[slot] == kGhostShootableAge) g_EnemyFlags[slot] = ENEMY_FLAG_HARMLESS;
  WeaveEnemy(slot, 5, TURN_STEP_10);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kGhost.sprite, 1.0, 0.0f);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 50: rises into the field from the bottom (or sinks in from the top), fires one
// homing shot toward the middle of the screen on its 80th frame, withdraws, and leaves after
// 100 frames wherever it is ----

namespace {
constexpr int kNightmareFireAge = 80;
constexpr int kNightmareLifetime = 100;
constexpr int kNightmareEntryStep = 5;
constexpr int kNightmareWithdrawStep = 15;
constexpr int kNightmareDrawOffset = 10;
} // namespace

int SpawnEnemyType050() {
  SpawnRowAtSpawnPoint(kNightmare, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType050() {
  if (DiedSilentlyThisFrame(kNightmare)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (g_EnemyY[slot] >= 240) {
    if (g_EnemyY[slot] > 430) g_EnemyY[slot] -= kNightmareEntryStep;
    if (age > kNightmareFireAge) g_EnemyY[slot] += kNightmareWithdrawStep;
  } else {
    if (g_EnemyY[slot] < 50) g_EnemyY[slot] += kNightmareEntryStep;
    if (age > kNightmareFireAge) g_EnemyY[slot] -= kNightmareWithdrawStep;
  }
  if (age == kNightmareFireAge) {
    AimBulletFromEnemy(slot, 10, 20, 0, 8, 29);
    g_SpawnParam1 = 6;
    g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], 320, 240);
    g_SpawnParam3 = 10;
    g_SpawnParam4 = 90;
    SpawnEnemyBulletType02();
  }
  g_EnemyAge[slot] += 1;
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (y >= 240) DrawEnemyBodyAt(kNightmare.sprite, x, y - kNightmareDrawOffset, 0.0f, false);
  else DrawEnemyBodyAt(kNightmare.sprite, x, y + kNightmareDrawOffset, BATTLE_PI, false);
  if (g_EnemyAge[slot] > kNightmareLifetime) EscapeEnemy();
  return 0;
}

// ---- Types 51, 52: bounce between the top and bottom edges at 2 px per frame while their
// sideways speed changes by 1 every 14 frames: 51 drifts left first and leaves right, 52 the
// other way. Neither leaves before its 101st frame; a kill leaves a crystal of 200 ----

namespace {
constexpr int kAngelSpeedStepEvery = 14;
constexpr int kAngelTurnAge = 90; // the sideways pull turns round from this age on
constexpr int kAngelEscapeAge = 100;

void SpawnAngel(const EnemyRow& row) {
  if (!FindFreeEnemySlot()) return;
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  const int drawn = RandomUpTo(1);
  v.vy = drawn * 4 - 2;
  FillEnemySlot(v);
}

// Moves; pullBefore is the sideways pull before the turning age, the opposite one after it.
void MoveAngel(int slot, int pullBefore) {
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  const int age = g_EnemyAge[slot];
  if (age % kAngelSpeedStepEvery == 0)
    g_EnemyVx[slot] += age < kAngelTurnAge ? pullBefore : -pullBefore;
  g_EnemyAge[slot] += 1;
}

// Past the top or bottom margin the vertical speed turns round; this runs after the exit test,
// on a slot that may just have escaped.
void BounceAngel(int slot) {
  if (g_EnemyY[slot] < -20 || g_EnemyY[slot] > 500) g_EnemyVy[slot] = -g_EnemyVy[slot];
}
} // namespace

int SpawnEnemyType051() {
  SpawnAngel(kAngel);
  return 0;
}

int UpdateEnemyType051() {
  if (DroppedCrystalThisFrame(kAngel, true)) return 0;
  const int slot = g_CurrentSlot;
  MoveAngel(slot, -1);
  DrawEnemySprite(kAngel.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660 && g_EnemyAge[slot] > kAngelEscapeAge) EscapeEnemy();
  BounceAngel(slot);
  return 0;
}

int SpawnEnemyType052() {
  SpawnAngel(kArchAngel);
  return 0;
}

int UpdateEnemyType052() {
  if (DroppedCrystalThisFrame(kArchAngel, true)) return 0;
  const int slot = g_CurrentSlot;
  MoveAngel(slot, 1);
  DrawEnemyBodyAt(kArchAngel.sprite, g_EnemyX[slot] - 5, g_EnemyY[slot], 0.0f, false);
  if (g_EnemyX[slot] < -20 && g_EnemyAge[slot] > kAngelEscapeAge) EscapeEnemy();
  BounceAngel(slot);
  return 0;
}

// ---- Type 53: climbs 12 px per frame without a box for 40 frames, then aims at the ship,
// backs away from it along that line and dives through; ParamA is the distance from the dive
// origin (vx, vy) in tenths of a pixel ----

namespace {
constexpr int kHawkClimbStep = 12;
constexpr int kHawkAimAge = 39;
constexpr int kHawkTurnAge = 90; // the distance falls until this age and grows after it
constexpr int kHawkBox = 40;
constexpr int kHawkEscapeAge = 201;
} // namespace

int SpawnEnemyType053() {
  SpawnRowAtSpawnPoint(kSkyHawk, 0, 0, BATTLE_PI);
  return 0;
}

int UpdateEnemyType053() {
  if (DiedSilentlyThisFrame(kSkyHawk)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age <= kHawkAimAge) {
    g_EnemyY[slot] -= kHawkClimbStep;
    if (age == kHawkAimAge) {
      AimChargeAtShip(slot);
      g_EnemyHitWidth[slot] = kHawkBox;
      g_EnemyHitHeight[slot] = kHawkBox;
    }
  } else {
    g_EnemyParamA[slot] += age - kHawkTurnAge;
    const float a = g_EnemyAngle[slot];
    g_EnemyX[slot] = g_EnemyVx[slot] + AlongX(a, g_EnemyParamA[slot], 1.0, 10);
    g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(a, g_EnemyParamA[slot], 1.0, 10);
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kSkyHawk.sprite, 1.0, float(double(g_EnemyAngle[slot]) + double(BATTLE_PI)));
  if (EnemyOutsideField(slot) && g_EnemyAge[slot] >= kHawkEscapeAge) EscapeEnemy();
  return 0;
}

// ---- Types 54, 55: walk across toward the far side, harmless to touch, drawn by their top-left
// corner and mirrored when walking right ----

namespace {
struct GoblinWalk {
  int speed;       // pixels per frame
  int leftCornerX; // corner offset from x when walking left
  bool keepsVy;    // the spawn leaves vy as the slot's last occupant left it (never read)
};
constexpr GoblinWalk kSoldierWalk{2, -25, false};
constexpr GoblinWalk kSwordWalk{3, -35, true};
constexpr int kGoblinCornerY = -30;
constexpr int kGoblinRightCornerX = -20;

void SpawnGoblin(const EnemyRow& row, const GoblinWalk& walk) {
  if (!FindFreeEnemySlot()) return;
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  v.vx = g_SpawnX > 319 ? -walk.speed : walk.speed;
  v.vy = walk.keepsVy ? g_EnemyVy[g_NewSlot] : 0;
  FillEnemySlot(v);
}

void UpdateGoblin(const EnemyRow& row, const GoblinWalk& walk) {
  if (DiedSilentlyThisFrame(row)) return;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyAge[slot] += 1;
  const bool left = g_EnemyVx[slot] < 0;
  if (row.sprite >= 0 && row.sprite < SPRITE_IMAGE_COUNT) {
    const int y = g_EnemyY[slot] + kGoblinCornerY;
    if (left) DrawImageAt(g_EnemyX[slot] + walk.leftCornerX, y, g_SpriteImages[row.sprite], 1);
    else DrawImageMirrored(g_EnemyX[slot] + kGoblinRightCornerX, y, g_SpriteImages[row.sprite], 1);
  }
  if (left ? g_EnemyX[slot] < -20 : g_EnemyX[slot] > 660) EscapeEnemy();
}
} // namespace

int SpawnEnemyType054() {
  SpawnGoblin(kGoblinSoldier, kSoldierWalk);
  return 0;
}

int UpdateEnemyType054() {
  UpdateGoblin(kGoblinSoldier, kSoldierWalk);
  return 0;
}

int SpawnEnemyType055() {
  SpawnGoblin(kGoblinSword, kSwordWalk);
  return 0;
}

int UpdateEnemyType055() {
  UpdateGoblin(kGoblinSword, kSwordWalk);
  return 0;
}

// ---- Types 56, 57: thrown up at 11 px per frame, slowed by 1 every 8 frames, spinning while
// they rise. Falling, they stop spinning and take a box; shot down (ParamA 1) they pay their
// kill at once and fall on as a spinning wreck that shots pass through, still hurting on
// contact, until they leave; only a weapon never shot down counts an escape ----

namespace {
constexpr int kThrowSpeed = -11;
constexpr int kGravityEvery = 8;
constexpr int kWreckHp = 9999;
constexpr int kWreckFallSpeed = -1; // a wreck first bounces up a little
constexpr float kThrownSpin = 0.31414926f; // 18 degree units per frame

struct ThrownLaw {
  double spin;         // turn per spinning frame
  int box;             // side of the falling box
  bool gravityFirst;   // the pull comes before (56) or after (57) the spin and box step
  bool leavesAnySide;  // 57 leaves the field on any side, 56 only through the bottom
};
constexpr ThrownLaw kAxeLaw{kThrownSpin, 40, true, false};
constexpr ThrownLaw kHammerLaw{-kThrownSpin, 50, false, true};

void SpawnThrown(const EnemyRow& row) { SpawnRowAtSpawnPoint(row, 0, kThrowSpeed, 0.0f); }

void PullThrown(int slot, int age) {
  if (age % kGravityEvery == 0) g_EnemyVy[slot] += 1;
}

void UpdateThrown(const EnemyRow& row, const ThrownLaw& law) {
  const int slot = g_CurrentSlot;
  if (g_EnemyParamA[slot] == 1) g_EnemyHp[slot] = kWreckHp;
  if (g_EnemyHp[slot] < 1 && g_EnemyParamA[slot] == 0) {
    ExplodeEnemy(row.explosionStyle);
    g_EnemyParamA[slot] = 1;
    g_EnemyFlags[slot] = ENEMY_FLAG_SHOT_IMMUNE;
    PayKillKeepingSlot(row.scoreBase, row.exp, row.counter);
    g_EnemyVy[slot] = kWreckFallSpeed;
  }
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (law.gravityFirst) PullThrown(slot, age);
  if (g_EnemyVy[slot] < 0 || g_EnemyParamA[slot] == 1) {
    TurnEnemy(slot, law.spin);
  } else {
    g_EnemyHitWidth[slot] = law.box;
    g_EnemyHitHeight[slot] = law.box;
    g_EnemyAngle[slot] = 0.0f;
  }
  if (!law.gravityFirst) PullThrown(slot, age);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(row.sprite, 1.0, g_EnemyAngle[slot]);
  const bool gone = law.leavesAnySide ? EnemyOutsideField(slot) : g_EnemyY[slot] > 500;
  if (!gone) return;
  if (g_EnemyParamA[slot] == 0) EscapeEnemy();
  else DepartEnemy();
}
} // namespace

int SpawnEnemyType056() {
  SpawnThrown(kGoblinAxe);
  return 0;
}

int UpdateEnemyType056() {
  UpdateThrown(kGoblinAxe, kAxeLaw);
  return 0;
}

int SpawnEnemyType057() {
  SpawnThrown(kGoblinHammer);
  return 0;
}

int UpdateEnemyType057() {
  UpdateThrown(kGoblinHammer, kHammerLaw);
  return 0;
}
