// Regular enemies 141 to 148: a monkey leaping in from the left, two gliders that pause and fan
// shots at the ship, two goblin riders that cannot be hit until they slow to fire, two buffaloes
// that tremble when hit and then charge, and a blinking demon that drops a score crystal.
// All die silently.
#include "common/screen_utils.h"
#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kLeftMonkey{141, 70, 20, 52, 30, 0, 139, 6, 6, 19, 1};
constexpr EnemyRow kGliderLeft{142, 250, 20, 40, 46, ENEMY_FLAG_HARMLESS, 140, 150, 10, 20, 3};
constexpr EnemyRow kGliderRight{143, 250, 20, 40, 46, ENEMY_FLAG_HARMLESS, 141, 150, 10, 21, 3};
constexpr EnemyRow kGoblinKnight{144, 150, 20, 0, 0, ENEMY_FLAG_HARMLESS, 142, 200, 20, 57, 3};
constexpr EnemyRow kGoblinPaladin{145, 150, 20, 0, 0, ENEMY_FLAG_HARMLESS, 143, 200, 20, 58, 3};
constexpr EnemyRow kBuffalo{146, 600, 30, 70, 44, 0, 144, 180, 18, 35, 3};
constexpr EnemyRow kBuffaloChaos{147, 600, 30, 70, 44, 0, 145, 180, 18, 36, 3};
constexpr EnemyRow kKingDemon{148, 300, 30, 30, 54, 0, 146, 0, 25, 105, 3};
constexpr int kKingDemonCrystal = 500;

constexpr float kThirtyUnits = 0.5235821f;  // 30 degree units
constexpr float kFourUnits = 0.06981095f;   // 4 degree units

// The riders' box once they slow down to fire.
constexpr int kRiderWidth = 26;
constexpr int kRiderHeight = 40;

constexpr int kTrembleFrames = 30;

float AimedFrom(int slot) { return AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY); }

// The glider's fan at age 101: seven straight shots 10 units apart, centred on the ship.
void FireGliderFan(int slot, int speed) {
  AimBulletFromEnemy(slot, 15, 15, 40, 0, 4);
  g_SpawnParam1 = speed;
  g_SpawnAngle = float(double(AimedFrom(slot)) - kThirtyUnits);
  for (g_WorkValue = 0; g_WorkValue < 7; ++g_WorkValue) {
    SpawnEnemyBulletType03();
    g_SpawnAngle = float(double(g_SpawnAngle) + TURN_STEP_10);
  }
}

// The two gliders: in for 20 frames, a pause to age 100, then back out with a speed that
// changes by `accel` every fifth age, and the fan at age 101.
void MoveGlider(int slot, int entryStep, int accel, int fanSpeed) {
  const int age = g_EnemyAge[slot];
  if (age < 20) {
    g_EnemyX[slot] += entryStep;
  } else if (age > 100) {
    g_EnemyX[slot] += g_EnemyVx[slot];
    if (age % 5 == 0) g_EnemyVx[slot] += accel;
  }
  if (age == 101) FireGliderFan(slot, fanSpeed);
}

// The riders: straight on at vx; at age 120 they slow to a quarter, open their box and fire
// through `volley`.
void MoveRider(int slot, void (*volley)(int)) {
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (g_EnemyAge[slot] == 120) {
    g_EnemyVx[slot] = g_EnemyVx[slot] / 4;
    g_EnemyHitWidth[slot] = kRiderWidth;
    g_EnemyHitHeight[slot] = kRiderHeight;
    volley(slot);
  }
}

// The knight: five shots 2 units apart around the ship.
void KnightVolley(int slot) {
  AimBulletFromEnemy(slot, 20, 20, 40, 0, 4);
  g_SpawnParam1 = 0;
  g_SpawnParam2 = 60;
  g_SpawnAngle = float(double(AimedFrom(slot)) - kFourUnits);
  const double twoUnits = double(EnemyDegreeUnits(2));
  for (g_WorkValue = 0; g_WorkValue < 5; ++g_WorkValue) {
    SpawnEnemyBulletType05();
    g_SpawnAngle = float(double(g_SpawnAngle) + twoUnits);
  }
}

// The paladin: five shots along one line at the ship, each starting later and faster.
void PaladinVolley(int slot) {
  AimBulletFromEnemy(slot, 10, 20, 40, 0, 4);
  g_SpawnAngle = AimedFrom(slot);
  for (g_WorkValue = 0; g_WorkValue < 5; ++g_WorkValue) {
    g_SpawnParam1 = 2 * g_WorkValue;
    g_SpawnParam2 = 30 + 10 * g_WorkValue;
    SpawnEnemyBulletType05();
  }
}

bool RiderLeftField(int slot) {
  const int x = g_EnemyX[slot];
  const int vx = g_EnemyVx[slot];
  return (x > 660 && vx > 0) || (x < -20 && vx < 0);
}

void DrawRider(int sprite, int slot) {
  DrawEnemyBodyAt(sprite, g_EnemyX[slot], g_EnemyY[slot], 0.0f, g_EnemyVx[slot] <= 0);
}

EnemySpawnValues RiderSpawn(const EnemyRow& row) {
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  v.vx = -4;
  return v;
}

// The buffaloes: walk at `walk` per frame (ParamA 1); once hit (ParamA 0) they tremble while
// ParamB counts down, then charge at `charge`. ParamC remembers the HP of the last frame.
EnemySpawnValues BuffaloSpawn(const EnemyRow& row) {
  EnemySpawnValues v = SpawnValuesOf(row, g_SpawnX, g_SpawnY);
  v.paramA = 1;
  v.paramB = kTrembleFrames;
  v.paramC = row.hp;
  return v;
}

void MoveBuffalo(int slot, int walk, int charge) {
  if (g_EnemyParamA[slot] == 1) {
    g_EnemyX[slot] += walk;
  } else if (g_EnemyParamA[slot] == 0) {
    if (g_EnemyParamB[slot] > 0) {
      g_EnemyParamB[slot] -= 1;
      const int dx = RandomUpTo(6);
      g_EnemyX[slot] += dx - 3;
      const int dy = RandomUpTo(6);
      g_EnemyY[slot] += dy - 3;
    } else {
      g_EnemyX[slot] += charge;
    }
  }
}

// A hit while walking or trembling (re)starts the tremble; hits during the charge change nothing.
void BuffaloHitReaction(int slot) {
  if (g_EnemyParamC[slot] > g_EnemyHp[slot] && g_EnemyParamB[slot] > 0) {
    g_EnemyParamB[slot] = kTrembleFrames;
    g_EnemyParamA[slot] = 0;
  }
  g_EnemyParamC[slot] = g_EnemyHp[slot];
}

} // namespace

// ---- Type 141: leaps in from the left for 10 frames, fires once to the right, then spins
// up and falls back in an arc, drifting left ----

int SpawnEnemyType141() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kLeftMonkey, g_SpawnX, g_SpawnY);
  v.vy = -5;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType141() {
  if (DiedSilentlyThisFrame(kLeftMonkey)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age < 10) {
    g_EnemyX[slot] += 12;
  } else {
    g_EnemyY[slot] += g_EnemyVy[slot];
    g_EnemyX[slot] -= 1;
    if (age % 10 == 0) g_EnemyVy[slot] += 1;
    TurnEnemy(slot, -TURN_STEP_10);
    if (age == 10) {
      AimBulletFromEnemy(slot, 10, 15, 40, 2, 4);
      g_SpawnParam1 = 50;
      g_SpawnAngle = 0.0f;
      SpawnEnemyBulletType03();
    }
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kLeftMonkey.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyX[slot] < -20 && g_EnemyAge[slot] > 30) EscapeEnemy();
  return 0;
}

// ---- Type 142: glides in from the right, pauses, fans seven shots at the ship and leaves to
// the right ----

int SpawnEnemyType142() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kGliderLeft, g_SpawnX, g_SpawnY);
  v.vx = -3;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType142() {
  if (DiedSilentlyThisFrame(kGliderLeft)) return 0;
  const int slot = g_CurrentSlot;
  MoveGlider(slot, -5, 1, 40);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kGliderLeft.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660 && g_EnemyAge[slot] > 150) EscapeEnemy();
  return 0;
}

// ---- Type 143: the same glider from the left, leaving to the left ----

int SpawnEnemyType143() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kGliderRight, g_SpawnX, g_SpawnY);
  v.vx = 3;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType143() {
  if (DiedSilentlyThisFrame(kGliderRight)) return 0;
  const int slot = g_CurrentSlot;
  MoveGlider(slot, 5, -1, 50);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kGliderRight.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20 && g_EnemyAge[slot] > 150) EscapeEnemy();
  return 0;
}

// ---- Type 144: a rider that cannot be hit until age 120, when it slows and fires a tight fan ----

int SpawnEnemyType144() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(RiderSpawn(kGoblinKnight));
  return 0;
}

int UpdateEnemyType144() {
  if (DiedSilentlyThisFrame(kGoblinKnight)) return 0;
  const int slot = g_CurrentSlot;
  MoveRider(slot, KnightVolley);
  g_EnemyAge[slot] += 1;
  DrawRider(kGoblinKnight.sprite, slot);
  if (RiderLeftField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 145: the same rider, firing a string of shots along one line ----

int SpawnEnemyType145() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(RiderSpawn(kGoblinPaladin));
  return 0;
}

int UpdateEnemyType145() {
  if (DiedSilentlyThisFrame(kGoblinPaladin)) return 0;
  const int slot = g_CurrentSlot;
  MoveRider(slot, PaladinVolley);
  g_EnemyAge[slot] += 1;
  DrawRider(kGoblinPaladin.sprite, slot);
  if (RiderLeftField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 146: walks left; a hit makes it tremble for 30 frames, then charge left ----

int SpawnEnemyType146() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(BuffaloSpawn(kBuffalo));
  return 0;
}

int UpdateEnemyType146() {
  if (DiedSilentlyThisFrame(kBuffalo)) return 0;
  const int slot = g_CurrentSlot;
  MoveBuffalo(slot, -2, -20);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBuffalo.sprite, 1.0, 0.0f);
  BuffaloHitReaction(slot);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 147: the same buffalo walking and charging right ----

int SpawnEnemyType147() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(BuffaloSpawn(kBuffaloChaos));
  return 0;
}

int UpdateEnemyType147() {
  if (DiedSilentlyThisFrame(kBuffaloChaos)) return 0;
  const int slot = g_CurrentSlot;
  MoveBuffalo(slot, 2, 20);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBuffaloChaos.sprite, 1.0, 0.0f);
  BuffaloHitReaction(slot);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 148: steps in, glides between random heights in 20-frame blinks (vx holds the height
// it leaves, vy the one it heads for), then swerves away left; fires a trailing shot to the
// left every 20 frames up to age 80; drops a score crystal ----

int SpawnEnemyType148() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(SpawnValuesOf(kKingDemon, g_SpawnX, g_SpawnY));
  return 0;
}

int UpdateEnemyType148() {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] < 1) {
    KillCrystalDropper(kKingDemon.explosionStyle, kKingDemonCrystal, kKingDemon.exp,
                       kKingDemon.counter, true);
    return 0;
  }
  const int age = g_EnemyAge[slot];
  if (age < 20) {
    g_EnemyX[slot] -= 4;
  } else if (age < 80) {
    const int m = age % 20;
    if (m == 0) {
      const int next = RandomUpTo(480);
      g_EnemyVy[slot] = next;
      g_EnemyVx[slot] = g_EnemyY[slot];
    }
    g_EnemyY[slot] = (20 - m) * g_EnemyVx[slot] / 20 + m * g_EnemyVy[slot] / 20;
  } else {
    g_EnemyX[slot] -= age / 4 - 23;
  }
  if (age % 20 == 0 && age <= 80) {
    AimBulletFromEnemy(slot, 15, 20, 20540, 4, 4);
    g_SpawnParam1 = 0;
    g_SpawnParam2 = 50;
    g_SpawnAngle = BATTLE_PI;
    SpawnEnemyBulletType05();
  }
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kKingDemon.sprite, g_EnemyX[slot] + 14, g_EnemyY[slot] - 5, 0.0f, false);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}
