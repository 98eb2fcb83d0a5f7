// The bosses of stages 5, 6, 7 and of the medley stage, with their minions: type 13, which keeps
// a rotating cross of immortal minions 14 about it; type 15, a bull that charges from side to
// side and stomps out falling bombs 16; type 17, a hand that flies in straight lines and leaves
// prints 18 that hurt it when they expire or are shot; type 19, a great fish that leaps up
// through the field and releases little fish 20 that swim back to it.
#include <cstdlib>

#include "common/turn_steps.h"
#include "enemies/boss_template.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style; then the
// entry point, the episode whose closing scene follows, the capital paid and the HP held while
// dying.
constexpr BossRow kBillionWind{
    {13, 80000, 20, 60, 110, 0, 13, 20000, 0, 184, 3}, 700, 240, BOSS_NO_EPISODE, 10000};
constexpr BossRow kMinotan{{15, 75000, 25, 126, 130, 0, 15, 20000, 0, 156, 3}, 750, 320, 4, 10000};
constexpr BossRow kBigHand{
    {17, 80000, 20, 90, 90, 0, 16, 20000, 0, 160, 3}, 640, 320, 6, 10000, -99999};
constexpr BossRow kKingSwimmy{
    {19, 50000, 30, 200, 160, 0, 18, 20000, 0, 158, 3}, 640, 100, 5, 10000};
constexpr EnemyRow kMillionWind{14, 444444, 20, 26, 26, ENEMY_FLAG_SHOT_IMMUNE, 14, 0, 0, 185, 1};
// Its body is bullet image 1, not a sprite.
constexpr EnemyRow kMegaton{16, 1, 15, 30, 30, ENEMY_FLAG_SHOT_IMMUNE, 1, 0, 0, 157, 1};
constexpr EnemyRow kMiniHand{18, 1, 15, 26, 26, 0, 17, 0, 0, 161, 1};
constexpr EnemyRow kSwimmy{20, 400, 20, 26, 26, 0, 19, 0, 0, 159, 1};

constexpr int kMinionSoundLimit = 2; // these minions sound unless sound effects are off
constexpr float kSwimmyFanStart = TURN_STEP_20; // the fan's first shot this far before the aim
constexpr float kSwimmyHomeTurn = 0.034905475f;

} // namespace

// ---- Type 13 ----
// ParamA: minions it wants about it.

namespace {

void DrawBillionWind(int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], kBillionWind.row.sprite, 2.0, 0.0f,
                   alive);
}

} // namespace

int SpawnEnemyType013() {
  if (!FindBossSlot()) return 0;
  FillBossSlot(BossSpawnValues(kBillionWind), {0, 0, 0, 0, 0});
  return 0;
}

// Creeps left as its wish for minions grows, bobs up and down, keeps one minion more than it has
// and sprays slow spinning shots along its turning angle.
int UpdateEnemyType013() {
  if (RunBossDeath(kBillionWind, DrawBillionWind)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  g_EnemyParamA[slot] = 12 - (hp - 5 * g_EnemyAge[slot]) / 7500;
  if (g_EnemyX[slot] > 560 - 20 * g_EnemyParamA[slot] && g_EnemyX[slot] > 320)
    g_EnemyX[slot] -= 1;
  g_EnemyY[slot] = 240 + AlongX(g_EnemyAngle[slot], 120);
  TurnEnemy(slot, DEGREE_UNIT);
  if (g_LiveEnemyCount < g_EnemyParamA[slot] + 1)
    SpawnMinionAt(g_EnemyX[slot], g_EnemyY[slot], SpawnEnemyType014);
  if (g_EnemyAge[slot] % 2 == 0) {
    AimBulletFromEnemy(slot, 10, 10, 41, 3, 4);
    const int extra = RandomUpTo(8);
    g_SpawnParam1 = 15 + extra;
    g_SpawnAngle = g_EnemyAngle[slot];
    SpawnEnemyBulletType03();
  }
  g_EnemyAge[slot] += 1;
  DrawBillionWind(slot, 1);
  return 0;
}

// ---- Type 14: an arm of type 13's cross; index k in ParamA, arm lengths in vx, vy ----

int SpawnEnemyType014() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kMillionWind, g_SpawnX, g_SpawnY);
  v.paramA = g_LiveEnemyCount - 1; // its place in the cross, taken before the count rises
  FillEnemySlot(v);
  return 0;
}

// Its HP returns to 1 every frame; it rides its arm of the cross, growing out 10 px a frame
// (harmless until fully out), and fires a backing-off shot at the ship every 200 boss frames.
int UpdateEnemyType014() {
  // Only the boss's death ends an arm: its own HP, whatever a ram took off it, is restored below.
  if (g_EnemyHp[0] < 1) {
    KillMinion(kMinionSoundLimit, kMillionWind.counter);
    return 0;
  }
  const int slot = g_CurrentSlot;
  g_EnemyHp[slot] = 1;
  if (g_EnemyAge[0] % 200 == 0) {
    AimBulletFromEnemy(slot, 10, 10, 20340, 1, 4);
    g_SpawnParam1 = -2000;
    g_SpawnParam2 = 90;
    g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
    SpawnEnemyBulletType05();
  }
  const int k = g_EnemyParamA[slot];
  const float arm = float(double(k) * double(BATTLE_HALF_PI) - double(g_EnemyAngle[0]) +
                          double(BATTLE_PI));
  g_EnemyX[slot] = g_EnemyX[0] + AlongX(arm, g_EnemyVx[slot]);
  g_EnemyY[slot] = g_EnemyY[0] + AlongY(arm, g_EnemyVy[slot]);
  const int length = 40 * k + 80;
  g_EnemyFlags[slot] = ENEMY_FLAG_SHOT_IMMUNE;
  if (g_EnemyVx[slot] < length) {
    g_EnemyVx[slot] += 10;
    g_EnemyFlags[slot] = ENEMY_FLAG_SHOT_IMMUNE | ENEMY_FLAG_HARMLESS;
  }
  if (g_EnemyVy[slot] < length) {
    g_EnemyVy[slot] += 10;
    g_EnemyFlags[slot] = ENEMY_FLAG_SHOT_IMMUNE | ENEMY_FLAG_HARMLESS;
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kMillionWind.sprite, 1.0, arm);
  return 0;
}

// ---- Type 15 ----
// ParamA: phase 1..5 (odd phases charge right, even ones left).
// g_BossWork: [0] bombs owed, [1] shots owed.

namespace {

int MinotanPhase(int hp) { return 5 - (hp - 1) / 15000; }

void DrawMinotan(int slot, int alive) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const int sprite = kMinotan.row.sprite;
  if (g_EnemyParamA[slot] % 2 != 0)
    DrawBossSpriteStretched(slot, x - 156, y - 96, x + 76, y + 96, sprite, alive);
  else
    DrawBossSpriteStretched(slot, x + 156, y - 96, x - 76, y + 96, sprite, alive);
}

// Floor and ceiling throw it back at a drawn speed and owe drawn bombs; the side walls turn its
// charge at a drawn speed without holding it inside.
void MinotanEdges(int slot, int p) {
  if (g_EnemyY[slot] < 0) {
    g_EnemyY[slot] = 0;
    const int speed = RandomUpTo(p);
    g_EnemyVy[slot] = speed + 3;
    const int bombs = RandomUpTo(p);
    g_BossWork[0] += bombs + p;
  }
  if (g_EnemyY[slot] > FIELD_HEIGHT) {
    g_EnemyY[slot] = FIELD_HEIGHT;
    const int speed = RandomUpTo(p);
    g_EnemyVy[slot] = -speed - 3;
    const int bombs = RandomUpTo(p);
    g_BossWork[0] += bombs + p;
  }
  if (g_EnemyX[slot] > FIELD_WIDTH) {
    const int speed = RandomUpTo(p);
    g_EnemyVx[slot] = -speed - 10;
  }
  if (g_EnemyX[slot] < 0) {
    const int speed = RandomUpTo(p);
    g_EnemyVx[slot] = speed + 10;
  }
}

} // namespace

int SpawnEnemyType015() {
  if (!FindBossSlot()) return 0;
  FillBossSlot(BossSpawnValues(kMinotan), {0, 0, 0, 0, 0});
  return 0;
}

// Walks in, then bounces between floor and ceiling while its charge speeds up to either side by
// phase; pays out owed bombs every 9 frames and owed aimed shots every 12.
int UpdateEnemyType015() {
  if (RunBossDeath(kMinotan, DrawMinotan)) return 0;
  const int slot = g_CurrentSlot;
  const int p = MinotanPhase(g_EnemyHp[slot]);
  if (p != g_EnemyParamA[slot]) g_EnemyVx[slot] = 0;
  g_EnemyParamA[slot] = p;
  const int age = g_EnemyAge[slot];
  if (age < 40) {
    g_EnemyX[slot] -= 5;
    if (age == 39) {
      g_EnemyVy[slot] = 4;
      g_EnemyVx[slot] = 0;
    }
  } else {
    g_EnemyX[slot] += g_EnemyVx[slot];
    g_EnemyY[slot] += g_EnemyVy[slot];
  }
  if (age % 5 == 0) g_EnemyVx[slot] += p % 2 != 0 ? 1 : -1;
  if (g_EnemyVx[slot] > 15) g_EnemyVx[slot] = 15;
  if (g_EnemyVx[slot] < -15) g_EnemyVx[slot] = -15;
  if (age % 9 == 0 && g_BossWork[0] > 0) {
    SpawnEnemyType016();
    g_BossWork[0] -= 1;
  }
  if (age % 12 == 0 && g_BossWork[1] > 0) {
    AimBulletFromEnemy(slot, 20, 30, 20390, 21, 31);
    g_SpawnParam1 = 80;
    g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
    SpawnEnemyBulletType03();
    g_BossWork[1] -= 1;
  }
  MinotanEdges(slot, p);
  if (age % 300 == 0) g_BossWork[1] = p + 2;
  g_EnemyAge[slot] += 1;
  DrawMinotan(slot, 1);
  return 0;
}

// ---- Type 16: a bomb falling from a drawn column, faster every 10 frames ----

int SpawnEnemyType016() {
  if (!FindFreeEnemySlot()) return 0;
  const int x = RandomUpTo(FIELD_WIDTH);
  EnemySpawnValues v = SpawnValuesOf(kMegaton, x, -20);
  v.vy = 5;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType016() {
  if (MinionDiedThisFrame(kMegaton, kMinionSoundLimit)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyAge[slot] % 10 == 0) g_EnemyVy[slot] += 1;
  g_EnemyAge[slot] += 1;
  DrawImageRotated(g_EnemyX[slot], g_EnemyY[slot], 2.0, 0.0, g_BulletSprites[kMegaton.sprite], 1,
                   0);
  if (g_EnemyY[slot] > FIELD_HEIGHT + 20) DepartEnemy();
  return 0;
}

// ---- Type 17 ----
// vx, vy: origin of the current line; ParamA: distance along it.
// g_BossWork[0]: rebounds since the last aimed one.

namespace {

constexpr int kHandAimedRebound = 5;

void DrawBigHand(int slot, int alive) {
  const float angle = float(double(g_EnemyAngle[slot]) + double(BATTLE_HALF_PI));
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], kBigHand.row.sprite, 2.0, angle, alive);
}

// A new line from the edge point (ox, oy): back into the field at a drawn angle from `base`,
// or, at every fifth rebound, straight at the ship with four homing shots.
void HandRebound(int slot, int ox, int oy, double base) {
  g_EnemyVx[slot] = ox;
  g_EnemyVy[slot] = oy;
  g_EnemyParamA[slot] = 0;
  g_BossWork[0] += 1;
  if (g_BossWork[0] < kHandAimedRebound) {
    const int units = RandomUpTo(180);
    g_EnemyAngle[slot] = EnemyDegreeUnitsPlus(units, base);
    return;
  }
  const float aim = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  g_EnemyAngle[slot] = aim;
  g_BossWork[0] = 0;
  AimBulletFromEnemy(slot, 10, 20, 24340, 7, 4);
  g_SpawnParam1 = 5;
  g_SpawnParam3 = 20;
  g_SpawnParam4 = 200;
  for (int k = 0; k < 4; ++k) {
    g_SpawnAngle = float(double(aim) + k * double(BATTLE_HALF_PI));
    SpawnEnemyBulletType02();
  }
}

// The four edges in order on the same position; at a corner both rebounds count and the later
// one sets the line.
void HandRebounds(int slot) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (x < 0) HandRebound(slot, 0, y, 4.712389f);
  if (x > FIELD_WIDTH) HandRebound(slot, FIELD_WIDTH, y, BATTLE_HALF_PI);
  if (y < 0) HandRebound(slot, x, 0, 0.0);
  if (y > FIELD_HEIGHT) HandRebound(slot, x, FIELD_HEIGHT, BATTLE_PI);
}

} // namespace

int SpawnEnemyType017() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kBigHand);
  v.vx = kBigHand.entryX;
  v.vy = kBigHand.entryY;
  const int units = RandomUpTo(180);
  v.angle = EnemyDegreeUnitsPlus(units, BATTLE_HALF_PI);
  FillBossSlot(v, {0, 0, 0, 0, 0});
  return 0;
}

// Flies along its line, faster as it loses HP and as the fight goes on, and leaves prints at a
// period that shrinks the same way.
int UpdateEnemyType017() {
  if (RunBossDeath(kBigHand, DrawBigHand)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] = g_EnemyVx[slot] + AlongX(a, g_EnemyParamA[slot]);
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(a, g_EnemyParamA[slot]);
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  g_EnemyParamA[slot] += 9 - (hp - 2 * age) / 15000;
  // Late in a very long fight the period passes through 0: no print in those frames.
  const int period = (hp - 2 * age) / 16000 + 5;
  if (period != 0 && age % period == 0) {
    g_SpawnParam1 = 100 - (hp - age) / 1000;
    g_SpawnAngle = g_EnemyAngle[slot];
    SpawnMinionAt(g_EnemyX[slot], g_EnemyY[slot], SpawnEnemyType018);
  }
  HandRebounds(slot);
  DrawBigHand(slot, 1);
  return 0;
}

// ---- Type 18: a hand print; its age counts its life down ----

namespace {

// One shot of a print in a drawn direction; the second, when asked, straight opposite.
void FirePrintShots(int slot, bool twoWays) {
  AimBulletFromEnemy(slot, 10, 20, 50, 2, 4);
  g_SpawnParam1 = 60;
  const int units = RandomUpTo(360);
  g_SpawnAngle = EnemyDegreeUnits(units);
  SpawnEnemyBulletType03();
  if (!twoWays) return;
  g_SpawnAngle = EnemyDegreeUnitsPlus(units, BATTLE_PI);
  SpawnEnemyBulletType03();
}

} // namespace

int SpawnEnemyType018() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kMiniHand, g_SpawnX, g_SpawnY);
  v.angle = g_SpawnAngle;
  FillEnemySlot(v);
  g_EnemyAge[g_NewSlot] = g_SpawnParam1;
  return 0;
}

// Stands still. Expiring, it fires one shot and takes 1 HP off the boss; shot down (or dying with
// the boss), it fires two and passes its own HP to the boss.
int UpdateEnemyType018() {
  const int slot = g_CurrentSlot;
  if (MinionDiedThisFrame(kMiniHand, kMinionSoundLimit)) {
    FirePrintShots(slot, true);
    g_EnemyHp[0] += g_EnemyHp[slot];
    return 0;
  }
  if (g_EnemyAge[slot] < 1) {
    FreeCurrentEnemySlot();
    FirePrintShots(slot, false);
    g_EnemyHp[0] -= 1;
    g_LiveEnemyCount -= 1;
  }
  g_EnemyAge[slot] -= 1;
  DrawEnemySprite(kMiniHand.sprite, 1.0, float(double(g_EnemyAngle[slot]) + double(BATTLE_HALF_PI)));
  return 0;
}

// ---- Type 19 ----
// ParamA: x speed factor.

namespace {

constexpr int kSwimmyRageHp = 25000;

void DrawKingSwimmy(int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], kKingSwimmy.row.sprite, 2.0, 0.0f,
                   alive);
}

// Passing the top it dives onto a ship right below it, or drops back slowly with a fan of five.
void KingSwimmyTop(int slot, int hp) {
  const int x = g_EnemyX[slot];
  g_EnemyY[slot] = 0;
  if (std::abs(g_PlayerX - x) < 150 && g_PlayerY > 150) {
    g_EnemyVy[slot] = hp >= kSwimmyRageHp ? 12 : 17;
    g_EnemyParamA[slot] = 2;
    return;
  }
  g_EnemyVy[slot] = 6;
  g_EnemyParamA[slot] = 5;
  AimBulletFromEnemy(slot, 15, 20, 0, 21, 4);
  g_SpawnParam1 = 40;
  const float aim = AimAt(x, 0, g_PlayerX, g_PlayerY);
  for (int k = 0; k < 5; ++k) {
    g_SpawnAngle = float(double(aim) - double(kSwimmyFanStart) + k * double(TURN_STEP_10));
    SpawnEnemyBulletType03();
  }
}

void ReleaseSwimmy(int x, int y, float angle, int turn) {
  g_SpawnAngle = angle;
  g_SpawnPower = turn;
  SpawnMinionAt(x, y, SpawnEnemyType020);
}

} // namespace

int SpawnEnemyType019() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kKingSwimmy);
  v.vx = -1;
  v.paramA = 10;
  FillBossSlot(v, {0, 0, 0, 0, 0});
  return 0;
}

// Swims across, rebounding from the sides, rises faster and faster and leaps past the top;
// releases pairs of little fish at the start of every 200 frames, more as it loses HP.
int UpdateEnemyType019() {
  if (RunBossDeath(kKingSwimmy, DrawKingSwimmy)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  g_EnemyX[slot] += g_EnemyVx[slot] * g_EnemyParamA[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyX[slot] < 0) {
    g_EnemyVx[slot] = 1;
    g_EnemyParamA[slot] = 5;
    g_EnemyX[slot] = 0;
  }
  if (g_EnemyX[slot] > FIELD_WIDTH) {
    g_EnemyVx[slot] = -1;
    g_EnemyParamA[slot] = 5;
    g_EnemyX[slot] = FIELD_WIDTH;
  }
  if (g_EnemyY[slot] < 0) KingSwimmyTop(slot, hp);
  const int age = g_EnemyAge[slot];
  if (age % 10 == 0 && age % 200 < (6 - (hp - 1) / 10000) * 10) {
    const int x = g_EnemyX[slot], y = g_EnemyY[slot];
    ReleaseSwimmy(x + 50, y + 30, 0.0f, 2);
    ReleaseSwimmy(x - 50, y + 30, BATTLE_PI, -2);
  }
  if (age % 6 == 0 || (hp < kSwimmyRageHp && age % 6 == 3)) g_EnemyVy[slot] -= 1;
  g_EnemyAge[slot] += 1;
  DrawKingSwimmy(slot, 1);
  return 0;
}

// ---- Type 20: a little fish; ParamA its turn per frame in degree units ----

int SpawnEnemyType020() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kSwimmy, g_SpawnX, g_SpawnY);
  v.paramA = g_SpawnPower;
  v.angle = g_SpawnAngle;
  FillEnemySlot(v);
  return 0;
}

// Swims a circle at 8 px/frame for 90 frames, then turns back to the king and rejoins it once
// within 100 px; held inside the screen.
int UpdateEnemyType020() {
  if (MinionDiedThisFrame(kSwimmy, kMinionSoundLimit)) return 0;
  const int slot = g_CurrentSlot;
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongX(a, 8);
  g_EnemyY[slot] += AlongY(a, 8);
  g_EnemyAngle[slot] = WrapHeadingOnce(a);
  const float toKing = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_EnemyX[0], g_EnemyY[0]);
  const float distance = g_AimDistance;
  if (g_EnemyAge[slot] <= 90)
    TurnEnemy(slot, double(g_EnemyParamA[slot]) * double(DEGREE_UNIT));
  else
    g_EnemyAngle[slot] = TurnTowardHeading(g_EnemyAngle[slot], toKing, kSwimmyHomeTurn);
  g_EnemyAge[slot] += 1;
  if (g_EnemyX[slot] < 0) g_EnemyX[slot] = 0;
  if (g_EnemyX[slot] > FIELD_WIDTH) g_EnemyX[slot] = FIELD_WIDTH;
  if (g_EnemyY[slot] < 0) g_EnemyY[slot] = 0;
  if (g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyY[slot] = FIELD_HEIGHT;
  if (g_EnemyAge[slot] > 90 && distance < 100.0f) DepartEnemy();
  DrawEnemySprite(kSwimmy.sprite, 1.0, EnemyDegreeUnits(10 * g_EnemyAge[slot]));
  return 0;
}
