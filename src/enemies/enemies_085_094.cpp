// Regular enemies 85 to 94: a lunging pig (85), a flier that homes on the ship for 200 frames
// (86), a scorpion that turns back once hurt (87), two guards that come down from the top or up
// from the bottom and die only once they have fired (88, 89), two stone statues that step in
// from an edge (90, 91), a gazer that surges right firing backward (92), a gazer that loops in
// from any edge (93) and a rabbit hopping left (94). All die silently.
#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "enemies/regular_enemy.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kBloodPig{85, 100, 20, 34, 30, 0, 84, 12, 1, 32, 1};
constexpr EnemyRow kShieldDragon{86, 150, 20, 26, 30, 0, 85, 80, 8, 63, 1};
constexpr EnemyRow kScorpion{87, 200, 15, 40, 20, 0, 86, 100, 10, 79, 3};
constexpr EnemyRow kRedGuard{88, 200, 20, 60, 46, 0, 87, 150, 15, 64, 3};
constexpr EnemyRow kBlueGuard{89, 200, 20, 60, 46, 0, 88, 150, 15, 65, 3};
constexpr EnemyRow kStoneStatue{90, 300, 20, 30, 60, ENEMY_FLAG_HARMLESS, 89, 120, 12, 87, 3};
constexpr EnemyRow kStoneIdol{91, 300, 20, 60, 30, ENEMY_FLAG_HARMLESS, 90, 120, 12, 88, 3};
constexpr EnemyRow kBeamGaze{92, 250, 15, 26, 60, ENEMY_FLAG_HARMLESS, 91, 150, 15, 125, 3};
constexpr EnemyRow kFlyGaze{93, 10, 15, 30, 30, ENEMY_FLAG_HARMLESS, 92, 10, 1, 126, 1};
constexpr EnemyRow kRabbit{94, 50, 15, 26, 30, 0, 93, 20, 1, 114, 1};

constexpr float kThreeHalfPi = 4.712389f;
constexpr float kHomingStep = 0.034905475f; // 2 degree units
constexpr float kFlyGazeStep = 0.0785373f;  // 4.5 degree units, a 270-degree loop in 60 frames

constexpr EnemyShot kScorpionShot{5, 10, 0, 0, 3};
constexpr EnemyShot kGuardShot{10, 20, 40, 0, 4};
constexpr EnemyShot kStatueShot{10, 30, 40, 1, 4};
constexpr EnemyShot kBeamShot{10, 20, 20340, 4, 4};

// ---- The two guards (88, 89): vy holds the height they travel to, vx their speed out ----

constexpr int kGuardDeathAge = 101; // a guard shot down earlier lives on, harmless, to this age

struct GuardLaw {
  bool fromBottom;   // rises from the bottom edge (89) instead of coming down from the top (88)
  int (*fire)();     // the bullet of its five shots
  int exitStep;      // +1: speeds up to the right, -1: to the left
};
constexpr GuardLaw kRedGuardLaw{false, SpawnEnemyBulletType10, 1};
constexpr GuardLaw kBlueGuardLaw{true, SpawnEnemyBulletType05, -1};

// The guards' opening: found with HP below 1 a guard becomes harmless to touch, and it dies and
// pays only from age 101 on; until then it goes on moving and firing.
bool GuardDiedThisFrame(const EnemyRow& row) {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] >= 1) return false;
  g_EnemyFlags[slot] = ENEMY_FLAG_HARMLESS;
  if (g_EnemyAge[slot] < kGuardDeathAge) return false;
  KillRegularEnemy(row.explosionStyle, 0, row.scoreBase, row.exp, row.counter);
  return true;
}

// Travels to its height over 100 frames with an aimed shot at ages 60 to 100, waits, then from
// age 151 speeds up sideways to 10 px a frame.
void MoveGuard(int slot, const GuardLaw& law) {
  const int age = g_EnemyAge[slot];
  if (age <= 100) {
    const int height = g_EnemyVy[slot];
    g_EnemyY[slot] = law.fromBottom ? 480 - (480 - height) * age / 100 : height * age / 100;
    if (age > 50 && age % 10 == 0) {
      LoadEnemyShot(slot, kGuardShot);
      g_SpawnParam1 = age - 50;
      g_SpawnParam2 = 50;
      g_SpawnAngle = AimFromEnemy(slot);
      law.fire();
    }
  }
  if (age > 150) {
    const int vx = g_EnemyVx[slot];
    const bool belowTop = law.exitStep > 0 ? vx < 10 : vx >= -9;
    if (age % 4 == 0 && belowTop) g_EnemyVx[slot] += law.exitStep;
    g_EnemyX[slot] += g_EnemyVx[slot];
  }
  g_EnemyAge[slot] += 1;
}

// ---- The two statues (90, 91): the sign of their step inward in vx or vy ----

bool StatueFiresAt(int age) { return age > 59 && age % 10 == 0 && age <= 100; }

// The statue's step: 5 px a frame inward for 20 frames, then from age 61 back out at 1 px.
int StatueStep(int age, int sign) {
  int step = 0;
  if (age < 20) step += 5 * sign;
  if (age > 60) step -= sign;
  return step;
}

} // namespace

// ---- Type 85: lunges left in 20-frame hops that slow to a stop ----

int SpawnEnemyType085() {
  SpawnRegularEnemy(kBloodPig);
  return 0;
}

int UpdateEnemyType085() {
  if (DiedSilentlyThisFrame(kBloodPig)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age % 20 == 0) {
    g_EnemyVy[slot] = -5;
    g_EnemyVx[slot] = -10;
  }
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (age % 2 == 0) {
    g_EnemyVy[slot] += 1;
    g_EnemyVx[slot] += 1;
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBloodPig.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -120) EscapeEnemy();
  return 0;
}

// ---- Type 86: flies at 6 px a frame, turning 2 units a frame toward the ship until age 200,
// then straight on; it cannot leave before age 201 ----

int SpawnEnemyType086() {
  SpawnRegularEnemy(kShieldDragon, g_SpawnX, g_SpawnY, 0, 0, 0, BATTLE_PI);
  return 0;
}

int UpdateEnemyType086() {
  if (DiedSilentlyThisFrame(kShieldDragon)) return 0;
  const int slot = g_CurrentSlot;
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongX(a, 6.0);
  g_EnemyY[slot] += AlongY(a, 6.0);
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] < 200) {
    const float heading = WrapHeadingOnce(g_EnemyAngle[slot]);
    const float aim = AimFromEnemy(slot);
    g_EnemyAngle[slot] = TurnTowardHeading(heading, aim, kHomingStep);
  }
  DrawEnemySprite(kShieldDragon.sprite, 1.0, g_EnemyAngle[slot] + BATTLE_PI);
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const bool away = x < -60 || x > 700 || y < -60 || y > 540;
  if (g_EnemyAge[slot] > 200 && away) EscapeEnemy();
  return 0;
}

// ---- Type 87: walks left hopping (a small hop while above the ship, a big one otherwise),
// firing roughly left at ages 0 to 60; once hurt it walks right, and it escapes only on the
// side it walks to ----

namespace {
constexpr int kScorpionFullHp = 200;
} // namespace

int SpawnEnemyType087() {
  SpawnRegularEnemy(kScorpion);
  return 0;
}

int UpdateEnemyType087() {
  if (DiedSilentlyThisFrame(kScorpion)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  const bool unhurt = g_EnemyHp[slot] == kScorpionFullHp;
  g_EnemyX[slot] += unhurt ? -4 : 4;
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (age % 20 == 0) g_EnemyVy[slot] = g_EnemyY[slot] < g_PlayerY ? -2 : -8;
  if (age % 2 == 0) g_EnemyVy[slot] += 1;
  if (age % 20 == 0 && age <= 60) {
    const int spread = RandomUpTo(30);
    const float heading = float(double(BATTLE_PI) + (spread - 15) * double(DEGREE_UNIT));
    FireStraightShot(slot, kScorpionShot, 50, heading);
  }
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kScorpion.sprite, g_EnemyX[slot], g_EnemyY[slot] - 8, 0.0f, false);
  const int hp = g_EnemyHp[slot];
  const int x = g_EnemyX[slot];
  if ((x < -20 && hp == kScorpionFullHp) || (x > 660 && hp < kScorpionFullHp)) EscapeEnemy();
  return 0;
}

// ---- Type 88: comes down from the top edge to the spawn height, fires five aimed easing
// shots, and from age 151 leaves to the right ----

int SpawnEnemyType088() {
  SpawnRegularEnemy(kRedGuard, g_SpawnX, 0, 0, g_SpawnY, 0, 0.0f);
  return 0;
}

int UpdateEnemyType088() {
  if (GuardDiedThisFrame(kRedGuard)) return 0;
  const int slot = g_CurrentSlot;
  MoveGuard(slot, kRedGuardLaw);
  DrawEnemySprite(kRedGuard.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 740) EscapeEnemy();
  return 0;
}

// ---- Type 89: rises from the bottom edge to the spawn height, fires five aimed accelerating
// shots, and from age 151 leaves to the left ----

int SpawnEnemyType089() {
  SpawnRegularEnemy(kBlueGuard, g_SpawnX, 480, 0, g_SpawnY, 0, 0.0f);
  return 0;
}

int UpdateEnemyType089() {
  if (GuardDiedThisFrame(kBlueGuard)) return 0;
  const int slot = g_CurrentSlot;
  MoveGuard(slot, kBlueGuardLaw);
  DrawEnemySprite(kBlueGuard.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -120) EscapeEnemy();
  return 0;
}

// ---- Type 90: steps 100 px in from a side edge (vx -1 from the right half), fires five shots
// across the field at ages 60 to 100 and walks back out ----

int SpawnEnemyType090() {
  SpawnRegularEnemy(kStoneStatue, g_SpawnX, g_SpawnY, g_SpawnX > 319 ? -1 : 1, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType090() {
  if (DiedSilentlyThisFrame(kStoneStatue)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += StatueStep(g_EnemyAge[slot], g_EnemyVx[slot]);
  g_EnemyAge[slot] += 1;
  if (StatueFiresAt(g_EnemyAge[slot]))
    FireStraightShot(slot, kStatueShot, 50, g_EnemyX[slot] > 319 ? BATTLE_PI : 0.0f);
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (g_EnemyVx[slot] == -1) DrawEnemyBodyAt(kStoneStatue.sprite, x, y, 0.0f, false);
  else DrawEnemyBodyAt(kStoneStatue.sprite, x - 3, y, 0.0f, true);
  if (g_EnemyAge[slot] > 100 && (x < -20 || x > 660)) EscapeEnemy();
  return 0;
}

// ---- Type 91: the statue of type 90 on the top or bottom edge (vy -1 from the lower half),
// lying on its side; it may leave the field at any age ----

int SpawnEnemyType091() {
  SpawnRegularEnemy(kStoneIdol, g_SpawnX, g_SpawnY, 0, g_SpawnY > 239 ? -1 : 1, 0, 0.0f);
  return 0;
}

int UpdateEnemyType091() {
  if (DiedSilentlyThisFrame(kStoneIdol)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyY[slot] += StatueStep(g_EnemyAge[slot], g_EnemyVy[slot]);
  g_EnemyAge[slot] += 1;
  if (StatueFiresAt(g_EnemyAge[slot]))
    FireStraightShot(slot, kStatueShot, 50, g_EnemyY[slot] > 239 ? kThreeHalfPi : BATTLE_HALF_PI);
  DrawEnemyBodyAt(kStoneIdol.sprite, g_EnemyX[slot] - 5, g_EnemyY[slot], kThreeHalfPi,
                  g_EnemyVy[slot] != 1);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 92: enters at the left edge and surges right every 50 frames (231 px a surge),
// firing a shot backward at the start of each ----

int SpawnEnemyType092() {
  SpawnRegularEnemy(kBeamGaze, 0, g_SpawnY, 0, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType092() {
  if (DiedSilentlyThisFrame(kBeamGaze)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (g_EnemyAge[slot] % 50 == 0) {
    g_EnemyVx[slot] = 22;
    FireStraightShot(slot, kBeamShot, 80, BATTLE_PI);
  }
  if (g_EnemyVx[slot] > 0) g_EnemyVx[slot] -= 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBeamGaze.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 680) EscapeEnemy();
  return 0;
}

// ---- Type 93: enters from the edge it is spawned on, flies straight for 40 frames, loops 270
// degrees in 60 (the sign in A), then flies straight out ----

int SpawnEnemyType093() {
  const int x = g_SpawnX, y = g_SpawnY;
  float heading;
  int turn;
  if (x == 640) {
    heading = BATTLE_PI;
    turn = y > 240 ? 1 : -1;
  } else if (x == 0) {
    heading = 0.0f;
    turn = y < 240 ? 1 : -1;
  } else if (y == 0) {
    heading = BATTLE_HALF_PI;
    turn = x > 320 ? 1 : -1;
  } else { // the bottom edge
    heading = kThreeHalfPi;
    turn = x < 320 ? 1 : -1;
  }
  SpawnRegularEnemy(kFlyGaze, x, y, 0, 0, turn, heading);
  return 0;
}

int UpdateEnemyType093() {
  if (DiedSilentlyThisFrame(kFlyGaze)) return 0;
  const int slot = g_CurrentSlot;
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongX(a, 10.0);
  g_EnemyY[slot] += AlongY(a, 10.0);
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age > 40 && age < 101) {
    const float step = float(g_EnemyParamA[slot] * double(kFlyGazeStep)); // a float step, then added
    TurnEnemy(slot, step);
  }
  DrawEnemySprite(kFlyGaze.sprite, 1.0, g_EnemyAngle[slot] + BATTLE_PI);
  if (EnemyOutsideField(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 94: hops left, 44 px a hop ----

int SpawnEnemyType094() {
  SpawnRegularEnemy(kRabbit);
  return 0;
}

int UpdateEnemyType094() {
  if (DiedSilentlyThisFrame(kRabbit)) return 0;
  const int slot = g_CurrentSlot;
  HopLikeRabbit(slot, -4);
  DrawEnemySprite(kRabbit.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}
