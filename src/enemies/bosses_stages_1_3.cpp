// The bosses of the first three stages and the minions of the second: type 8, a slime with
// three phases; type 9, which circles the field centre and releases minions 10 and 11; type
// 12, a monkey that jumps about and pauses to spin out bullets. Every phase is chosen each
// frame from the boss's current HP.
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
#include "state/settings_record.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style; then the
// entry point, the episode whose closing scene follows and the capital paid.
constexpr BossRow kGelatinMaster{
    {8, 64000, 25, 130, 130, 0, 8, 20000, 0, 150, 3}, 700, 240, 0, 10000};
constexpr BossRow kIimono{{9, 60000, 30, 120, 120, 0, 9, 20000, 0, 151, 3}, 800, 240, 1, 10000};
constexpr BossRow kSaltenTaisei{
    {12, 50000, 25, 52, 62, 0, 12, 20000, 0, 154, 3}, 640, 240, 2, 10000};
constexpr EnemyRow kKomono{10, 10, 10, 26, 26, 0, 10, 0, 0, 152, 1};
constexpr EnemyRow kOomono{11, 300, 20, 30, 30, 0, 11, 0, 0, 153, 1};

constexpr int kMinionSoundLimit = 1; // minions 10 and 11 sound only while every effect is on
constexpr int kMinionReleaseSound = 100;  // "bosu11_c.wav"

} // namespace

// ---- Type 8 ----
// g_BossWork[0] counts frames toward the spit and the ring.

namespace {

constexpr int kSlimePhase2Hp = 40000;
constexpr int kSlimePhase3Hp = 20000;

void DrawGelatinMaster(int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], kGelatinMaster.row.sprite, 5.0, 0.0f,
                   alive);
}

// Phase 1: enters from the right and sweeps up and down past the edges; spits three shots
// when the ship is level with it and fans 13 shots every 50 frames.
void GelatinPhase1(int slot) {
  if (g_EnemyAge[slot] <= 50) g_EnemyX[slot] -= 2;
  g_EnemyY[slot] += 2 * g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  if (g_BossWork[0] > 50 && g_PlayerY > g_EnemyY[slot] - 30 && g_PlayerY < g_EnemyY[slot] + 30) {
    AimBulletFromEnemy(slot, 15, 20, 20340, 24, 5);
    g_SpawnParam1 = -7;
    g_SpawnParam2 = 7;
    g_SpawnParam3 = -10;
    g_SpawnParam4 = 0;
    g_SpawnParam5 = 30;
    for (int i = 0; i < 3; ++i) {
      SpawnEnemyBulletType12();
      g_SpawnParam2 -= 7;
    }
    g_BossWork[0] = 0;
  }
  if (g_EnemyAge[slot] % 50 == 0) {
    AimBulletFromEnemy(slot, 10, 15, 40, 5, 4);
    g_SpawnParam1 = 70;
    for (int k = 0; k < 13; ++k) {
      g_SpawnAngle = float(double(BATTLE_PI / 2.0f) + k * double(0.2617994f));
      SpawnEnemyBulletType03();
    }
  }
  if (g_EnemyY[slot] < -20) g_EnemyVy[slot] = 1;
  if (g_EnemyY[slot] > 500) g_EnemyVy[slot] = -1;
}

// Phase 2: drifts right and reappears on the left at a random height; homing shots every 150
// frames and a backing-off accelerating shot every 10.
void GelatinPhase2(int slot) {
  g_EnemyX[slot] += 3 * g_EnemyVx[slot];
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] % 150 == 0) {
    AimBulletFromEnemy(slot, 15, 15, 12340, 1, 4);
    g_SpawnParam1 = 5;
    g_SpawnParam3 = 20;
    g_SpawnParam4 = 180;
    for (int k = 0; k < 4; ++k) {
      g_SpawnAngle = float(double(BATTLE_PI / 4.0f) + k * double(BATTLE_PI / 2.0f));
      SpawnEnemyBulletType02();
    }
  }
  if (g_EnemyAge[slot] % 10 == 0) {
    AimBulletFromEnemy(slot, 10, 10, 40, 8, 4);
    g_SpawnParam1 = -1000;
    g_SpawnParam2 = 15;
    const int heading = RandomUpTo(360);
    g_SpawnAngle = EnemyDegreeUnits(heading);
    SpawnEnemyBulletType05();
  }
  if (g_EnemyX[slot] > 700) {
    g_EnemyX[slot] = -100;
    g_EnemyY[slot] = RandomUpTo(480);
  }
}

// Phase 3: bounces about the screen at 4 px/frame; a 36-shot burst that gathers toward the
// centre and scatters, aimed shots, and a spiral ring that comes sooner the nearer the ship.
void GelatinPhase3(int slot) {
  g_EnemyX[slot] += 4 * g_EnemyVx[slot];
  g_EnemyY[slot] += 4 * g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  g_BossWork[0] += 1;
  if (g_EnemyAge[slot] % 200 == 0) {
    AimBulletFromEnemy(slot, 10, 10, 0, 1, 2);
    g_SpawnParam1 = 5;
    g_SpawnParam4 = 100;
    g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], 320, 240);
    for (g_WorkValue = 0; g_WorkValue < 36; ++g_WorkValue) {
      g_SpawnParam3 = 200 * g_WorkValue;
      g_SpawnParam2 = g_WorkValue < 18 ? 20 : 30;
      SpawnEnemyBulletType11();
    }
  }
  if (g_EnemyAge[slot] % 20 == 0) {
    AimBulletFromEnemy(slot, 12, 20, 12340, 2, 4);
    const int extra = RandomUpTo(60);
    g_SpawnParam1 = 50 + extra;
    g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
    SpawnEnemyBulletType03();
  }
  const int dx = g_PlayerX - g_EnemyX[slot];
  const int dy = g_PlayerY - g_EnemyY[slot];
  if (g_BossWork[0] * g_BossWork[0] - 100 > dx * dx + dy * dy) {
    AimBulletFromEnemy(slot, 15, 20, 40, 24, 4);
    const double base = double(g_BattleFrame) * 9.0 * double(DEGREE_UNIT);
    for (int k = 0; k < 10; ++k) {
      g_SpawnAngle = float(base + k * double(0.6282985f));
      SpawnEnemyBulletType26();
    }
    g_BossWork[0] = 0;
  }
  if (g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyVy[slot] = -1;
  if (g_EnemyY[slot] < 0) g_EnemyVy[slot] = 1;
  if (g_EnemyX[slot] < 0) g_EnemyVx[slot] = 1;
  if (g_EnemyX[slot] > FIELD_WIDTH) g_EnemyVx[slot] = -1;
}

} // namespace

int SpawnEnemyType008() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kGelatinMaster);
  v.vx = 1;
  v.vy = -1;
  FillBossSlot(v, {0, 0, 0, 0, 0});
  return 0;
}

int UpdateEnemyType008() {
  if (RunBossDeath(kGelatinMaster, DrawGelatinMaster)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  if (hp >= kSlimePhase2Hp) GelatinPhase1(slot);
  else if (hp >= kSlimePhase3Hp) GelatinPhase2(slot);
  else GelatinPhase3(slot);
  DrawGelatinMaster(slot, 1);
  g_BossWork[0] += 1;
  return 0;
}

// ---- Type 9 ----
// ParamA: big minions still to release; ParamB: rage 0..4; ParamC: orbit radius.
// g_BossWork: [0] ring timer, [1] frames since the last big minion, [2] HP of the last frame,
// [3], [4] shake offset.

namespace {

constexpr int kOrbitStart = 500;
constexpr int kOrbitFloor = 300;
constexpr int kOrbitHitLimit = 400;

void DrawIimono(int slot, int alive) {
  // It faces the field centre: turned round on the left half, drawn 30 px behind its facing,
  // shaken while it gathers a big minion (not while dying).
  const bool right = g_EnemyX[slot] > 320;
  const int x = g_EnemyX[slot] + (right ? -30 : 30) + (alive ? g_BossWork[3] : 0);
  const int y = g_EnemyY[slot] + (alive ? g_BossWork[4] : 0);
  DrawBossSpriteAt(slot, x, y, kIimono.row.sprite, 2.0, right ? 0.0f : BATTLE_PI, alive);
}

void ReleaseRing(int slot) {
  const int rage = g_EnemyParamB[slot];
  const int count = 3 * rage + 3;
  AimBulletFromEnemy(slot, 3, 20, 0, 0, 0);
  g_SpawnParam1 = 5 * rage;
  g_SpawnParam2 = 70;
  g_SpawnParam3 = 50;
  for (int k = 0; k < count; ++k) {
    g_SpawnAngle = float(double(k) * 2.0 * double(BATTLE_PI) / count);
    SpawnEnemyBulletType14();
  }
  g_BossWork[0] -= 5 * rage + 25;
}

void ReleaseBigMinion(int slot) {
  g_SpawnX = g_EnemyX[slot];
  g_SpawnY = g_EnemyY[slot];
  g_SpawnParam1 = g_EnemyX[slot] < 320 ? 15 : -15;
  SpawnEnemyType011();
  g_EnemyParamA[slot] -= 1;
  g_BossWork[1] = 0;
  if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[kMinionReleaseSound], 1, 1);
}

// Places the boss on its ellipse about the centre, folded back into the field; the right edge
// folds only after its entry.
void PlaceOnOrbit(int slot) {
  const float a = g_EnemyAngle[slot];
  int x = 320 + AlongX(a, g_EnemyParamC[slot]);
  int y = 240 + AlongY(a, g_EnemyParamC[slot], 4.0, 3.0);
  if (x < 0) x = -x;
  if (x > FIELD_WIDTH && g_EnemyAge[slot] > 150) x = 2 * FIELD_WIDTH - x;
  if (y < 0) y = -2 * y;
  if (y > FIELD_HEIGHT) y = 3 * FIELD_HEIGHT - 2 * y;
  g_EnemyX[slot] = x;
  g_EnemyY[slot] = y;
}

} // namespace

int SpawnEnemyType009() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kIimono);
  v.paramB = 1;
  v.paramC = kOrbitStart;
  FillBossSlot(v, {0, 0, kIimono.row.hp, 0, 0});
  return 0;
}

int UpdateEnemyType009() {
  if (RunBossDeath(kIimono, DrawIimono)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  g_EnemyParamB[slot] = 4 - hp / 15000;
  g_BossWork[0] += 1;
  g_BossWork[1] += 1;
  if (g_BossWork[1] > 150) {
    const int shakeX = RandomUpTo(20);
    g_BossWork[3] = shakeX - 10;
    const int shakeY = RandomUpTo(20);
    g_BossWork[4] = shakeY - 10;
  }
  if (g_BossWork[1] >= 200) {
    g_EnemyParamA[slot] = g_EnemyParamB[slot] + 4;
    g_BossWork[3] = 0;
    g_BossWork[4] = 0;
  }
  if (g_BossWork[0] > 0) ReleaseRing(slot);
  if (g_EnemyParamA[slot] > 0 && g_EnemyAge[slot] % 10 == 0) ReleaseBigMinion(slot);
  g_EnemyAge[slot] += 1;
  PlaceOnOrbit(slot);
  if (g_EnemyParamC[slot] > kOrbitFloor) g_EnemyParamC[slot] -= 1;
  if (g_EnemyParamC[slot] > kOrbitStart) g_EnemyParamC[slot] = kOrbitStart;
  const int rage = g_EnemyParamB[slot];
  if (hp >= g_BossWork[2]) {
    TurnEnemy(slot, double(rage + 2) * double(DEGREE_UNIT) / 9.0);
  } else {
    // Every frame in which it was hit it turns faster, widens its orbit and sheds a small minion.
    TurnEnemy(slot, double(rage + 1) * double(DEGREE_UNIT) / 3.0);
    if (g_EnemyParamC[slot] < kOrbitHitLimit) g_EnemyParamC[slot] += 2;
    g_SpawnX = g_EnemyX[slot];
    g_SpawnY = g_EnemyY[slot];
    g_SpawnAngle = float(g_BattleFrame);
    SpawnEnemyType010();
  }
  g_BossWork[2] = hp;
  DrawIimono(slot, 1);
  return 0;
}

// ---- Type 10: a small minion flying straight out of type 9 at 3 px/frame ----

int SpawnEnemyType010() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kKomono, g_SpawnX, g_SpawnY);
  v.vx = g_SpawnX;
  v.vy = g_SpawnY;
  v.angle = g_SpawnAngle;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType010() {
  if (MinionDiedThisFrame(kKomono, kMinionSoundLimit)) return 0;
  const int slot = g_CurrentSlot;
  PlaceOnRayFromOrigin(slot, 3);
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kKomono.sprite, 1.0, 0.0f);
  if (EnemyOutsideField(slot)) DepartEnemy();
  return 0;
}

// ---- Type 11: a big minion crossing to the far side at 15 px/frame ----

int SpawnEnemyType011() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kOomono, g_SpawnX, g_SpawnY);
  v.vx = g_SpawnParam1;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType011() {
  if (MinionDiedThisFrame(kOomono, kMinionSoundLimit)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  DrawEnemySprite(kOomono.sprite, 2.0, 0.0f);
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (x < 0 || x > FIELD_WIDTH || y < 0 || y > FIELD_HEIGHT) DepartEnemy();
  return 0;
}

// ---- Type 12 ----
// ParamA: jumps left in this run; ParamB: jump power.
// g_BossWork: [0] frames of the 301-frame cycle, [1] pause frames left, [2] entry walk left.

namespace {

constexpr int kMonkeyCycle = 300;

bool MonkeyPausing() { return g_BossWork[1] > 0; }

void DrawSaltenTaisei(int slot, int alive) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  // Facing left, the image is stretched into the mirrored box.
  const int left = g_EnemyVx[slot] >= 0 ? x - 52 : x + 52;
  const int right = g_EnemyVx[slot] >= 0 ? x + 52 : x - 52;
  DrawBossSpriteStretched(slot, left, y - 64, right, y + 44, kSaltenTaisei.row.sprite, alive);
}

void MonkeyJump(int slot) {
  const int drawn = RandomUpTo(256);
  const float a = float(drawn);
  g_SpawnAngle = a;
  const int power = g_EnemyParamB[slot];
  const int speed = std::abs(AlongX(a, power)) + 1;
  g_EnemyVx[slot] = g_EnemyVx[slot] >= 0 ? speed : -speed;
  g_EnemyVy[slot] = AlongY(a, power) - 2;
  g_EnemyParamA[slot] -= 1;
}

// While jumps are left the field wraps; afterwards the monkey bounces off the edges.
void MonkeyEdges(int slot) {
  int& x = g_EnemyX[slot];
  int& y = g_EnemyY[slot];
  if (g_EnemyParamA[slot] > 0) {
    if (x > FIELD_WIDTH) x = 0;
    if (x < 0) x = FIELD_WIDTH;
    if (y > FIELD_HEIGHT) y = 0;
    if (y < 0) y = FIELD_HEIGHT;
    return;
  }
  BounceInsideField(slot);
}

// A spinning volley of m + 1 bullets from 30 px out along the boss's angle; the first and the
// last share a heading. m divides the turn: at 0 (an HP beyond any this boss has) no volley.
void MonkeyVolley(int slot) {
  const int hp = g_EnemyHp[slot];
  const int m = 5 - hp / 17000;
  if (m == 0) return;
  const float a = g_EnemyAngle[slot];
  AimBulletFromEnemy(slot, 1, 10, 0, 24, 14);
  g_SpawnX = g_EnemyX[slot] + AlongX(a, 30.0);
  g_SpawnY = g_EnemyY[slot] + AlongY(a, 30.0);
  g_SpawnParam1 = 40;
  for (int k = 0; k <= m; ++k) {
    g_SpawnAngle = float(double(a) + 2.0 * double(BATTLE_PI) * k / m);
    const int life = RandomUpTo(100);
    g_SpawnParam3 = life + g_BossWork[1] + (70000 - hp) / 10000 * 20;
    SpawnEnemyBulletType15();
  }
}

} // namespace

int SpawnEnemyType012() {
  if (!FindBossSlot()) return 0;
  FillBossSlot(BossSpawnValues(kSaltenTaisei), {0, 60, 60, 0, 0});
  return 0;
}

int UpdateEnemyType012() {
  if (RunBossDeath(kSaltenTaisei, DrawSaltenTaisei)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  if (g_BossWork[2] > 0) {
    g_EnemyX[slot] -= 3;
    g_BossWork[2] -= 1;
  }
  if (g_BossWork[1] < 1) {
    g_EnemyX[slot] += g_EnemyVx[slot];
    g_EnemyY[slot] += g_EnemyVy[slot];
  }
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] % 5 == 0) g_EnemyVy[slot] += 1;
  g_EnemyParamB[slot] = (50000 - hp) / 10000 + 5;
  if (g_EnemyParamA[slot] > 1) g_EnemyParamB[slot] += 10;
  g_BossWork[0] += 1;
  g_BossWork[1] -= 1;
  if (g_BossWork[0] > kMonkeyCycle) {
    g_BossWork[0] = 0;
    g_EnemyParamA[slot] = 7 - hp / 10000;
    g_BossWork[1] = 5 * g_EnemyParamA[slot] + 100;
  }
  if (g_EnemyAge[slot] % 20 == 0 && !MonkeyPausing()) MonkeyJump(slot);
  MonkeyEdges(slot);
  if (MonkeyPausing() && g_BossWork[2] <= 0) {
    if (g_BattleFrame % 3 == 0) MonkeyVolley(slot);
    g_EnemyVy[slot] = 0;
    g_EnemyAge[slot] = 19;
  }
  if (!MonkeyPausing() && g_EnemyParamA[slot] > 0 && g_EnemyAge[slot] % 2 == 0) {
    AimBulletFromEnemy(slot, 5, 30, 90, 0, 4);
    g_SpawnParam1 = 50;
    SpawnEnemyBulletType06();
  }
  if (!MonkeyPausing() && g_EnemyParamA[slot] < 1 && g_EnemyAge[slot] % 10 == 0) {
    AimBulletFromEnemy(slot, 15, 20, 0, 25, 14);
    g_SpawnParam1 = 90;
    const int heading = RandomUpTo(360);
    g_SpawnAngle = EnemyDegreeUnits(heading);
    SpawnEnemyBulletType03();
  }
  TurnEnemy(slot, TURN_STEP_10);
  DrawSaltenTaisei(slot, 1);
  return 0;
}
