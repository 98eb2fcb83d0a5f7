// The bosses of stages 14 and 15 and the weapon trial's target: type 177, a bird that circles
// the field centre on a breathing ellipse, sweeping an invisible blade and spraying bullets
// from the centre; type 178, the target that takes every hit and shows the damage and the hits
// of each 1000-frame window; type 179, a lava giant that slides along the floor line, jumps,
// erupts in waves of lava bullets and keeps flares (180) rising from below.
#include "enemies/boss_hit_flash.h"
#include "enemies/boss_template.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style; then the
// entry point, the episode whose closing scene follows (none) and the capital paid. Type 177
// enters at the spawn point, which its first frame replaces.
constexpr BossRow kChickenBlood{{177, 70000, 30, 50, 50, 0, 173, 20000, 0, 175, 3}, 0, 0,
                                BOSS_NO_EPISODE, 10000};
constexpr EnemyRow kTrialChicken{178, 1000000, 60, 90, 90, ENEMY_FLAG_HARMLESS, 180, 0, 0, 149, 3};
constexpr BossRow kGrandFlare{{179, 90000, 30, 100, 120, 0, 174, 20000, 0, 176, 3}, 320, 580,
                              BOSS_NO_EPISODE, 10000};
constexpr EnemyRow kBlastFlare{180, 1, 20, 30, 50, ENEMY_FLAG_SHOT_IMMUNE, 23, 0, 0, 177, 1};

constexpr int kSilent = 0; // the flares' death sound limit: never

} // namespace

// ---- Type 177 ----
// ParamA: orbit size 10..80 (the boss stands at 320 + cos x 4 ParamA, 240 + sin x 3 ParamA);
// ParamB: pressure, + 1 a frame and + 1 more a frame in which it was hit; angle: on the orbit.
// g_BossWork[0]: the spray charge.

namespace {

constexpr int kCentreX = 320, kCentreY = 240;
constexpr int kBladeZones = 11;
constexpr int kSprayCost = 400;
constexpr int kReverseEvery = 1000; // the orbit turns back every 1000 frames of age
constexpr int kBreathFrames = 70;

// Eleven one-frame zones from near the centre out past the edge, along the orbit angle.
void SweepBlade(int slot) {
  const float a = g_EnemyAngle[slot];
  g_SpawnPower = 30;
  for (int k = 1; k <= kBladeZones; ++k) {
    g_SpawnX = kCentreX + AlongX(a, k, 40);
    g_SpawnY = kCentreY + AlongY(a, k, 30);
    SpawnEnemyBulletType30();
  }
}

// A bullet from the centre in a drawn direction, faster as the pressure grows.
void SprayFromCentre(int slot) {
  g_SpawnPower = 10;
  g_SpawnX = kCentreX;
  g_SpawnY = kCentreY;
  g_SpawnSize = 10;
  g_SpawnCode = 41;
  g_SpawnColor = 3;
  g_SpawnSprite = 4;
  g_SpawnParam1 = g_EnemyParamB[slot] / 500 + 20;
  const int heading = RandomUpTo(360);
  g_SpawnAngle = EnemyDegreeUnits(heading);
  SpawnEnemyBulletType03();
  g_BossWork[0] -= kSprayCost;
}

void DrawChickenBlood(int, int alive) {
  DrawBossSprite(kChickenBlood.row.sprite, 1.0, 0.0f, alive);
}

} // namespace

int SpawnEnemyType177() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kChickenBlood);
  v.x = g_SpawnX;
  v.y = g_SpawnY;
  // Two draws the update never reads, made for the order of every later draw.
  const int signX = RandomUpTo(1);
  v.vx = 2 * signX - 1;
  const int signY = RandomUpTo(1);
  v.vy = 2 * signY - 1;
  v.paramA = 80;
  FillBossSlot(v, {0, 0, 0, 0, 0});
  return 0;
}

int UpdateEnemyType177() {
  if (RunBossDeath(kChickenBlood, DrawChickenBlood)) return 0;
  const int slot = g_CurrentSlot;
  SweepBlade(slot);
  if (g_BossWork[0] >= 300) SprayFromCentre(slot);
  g_EnemyParamB[slot] += 1;
  g_BossWork[0] += g_EnemyParamB[slot] / 200 + 50;
  const double turn =
      g_EnemyParamB[slot] * double(DEGREE_UNIT) / 10000 + double(DEGREE_UNIT);
  const int age = g_EnemyAge[slot];
  TurnEnemy(slot, age % (2 * kReverseEvery) < kReverseEvery ? turn : -turn);
  g_EnemyParamA[slot] += age % (2 * kBreathFrames) < kBreathFrames ? -1 : 1;
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] = kCentreX + AlongX(a, g_EnemyParamA[slot], 4);
  g_EnemyY[slot] = kCentreY + AlongY(a, g_EnemyParamA[slot], 3);
  g_EnemyAge[slot] += 1;
  if (g_EnemyHitMask[slot] > 0) g_EnemyParamB[slot] += 1;
  DrawChickenBlood(slot, 1);
  return 0;
}

// ---- Type 178 ----
// The weapon trial's target. Its HP returns to 1,000,000 every frame; the damage and the hits
// of each window of 1000 frames (opened by the first hit) are summed and shown under it, frozen
// in red for 60 frames after the window, then cleared. A window that summed more than 1,000,000
// destroys it.
// ParamA: hits in the window; ParamB: damage in the window; ParamC: window timer (1000 at the
// opening, - 1 a frame, on below 0 between windows); vx: 1 while the sums are frozen.

namespace {

constexpr int kTrialHp = 1000000;
constexpr int kWindowFrames = 1000;
constexpr int kFrozenFrames = 60;
constexpr int kTextX = 300, kDamageTextY = 350, kHitsTextY = 380;

// The destroyed target: a large explosion, its counter and the live count; nothing paid.
void DestroyTrialTarget() {
  ExplodeEnemy(kTrialChicken.explosionStyle);
  FreeCurrentEnemySlot();
  g_KillCounts[kTrialChicken.counter] += 1;
  g_LiveEnemyCount -= 1;
}

// Counts the frame's hit into the open window (a frame with damage counts as one hit whatever
// the number of shots); the first hit after a window opens the next.
void CountTrialHit(int slot) {
  g_EnemyParamA[slot] += 1;
  g_EnemyParamB[slot] += kTrialHp - g_EnemyHp[slot];
  if (g_EnemyParamC[slot] < 0) g_EnemyParamC[slot] = kWindowFrames;
}

// The window's clock: the sums freeze when it runs out and are cleared 60 frames later, the
// target destroyed on the next frame if they passed its HP.
void RunTrialWindow(int slot) {
  g_EnemyParamC[slot] -= 1;
  if (g_EnemyParamC[slot] == 0) {
    g_EnemyVx[slot] = 1;
  } else if (g_EnemyParamC[slot] == -kFrozenFrames) {
    if (g_EnemyParamB[slot] > kTrialHp) g_EnemyHp[slot] = 0;
    g_EnemyVx[slot] = 0;
    g_EnemyParamA[slot] = 0;
    g_EnemyParamB[slot] = 0;
  }
}

} // namespace

int SpawnEnemyType178() {
  if (!FindBossSlot()) return 0; // only onto an empty field, like a boss
  FillEnemySlot(SpawnValuesOf(kTrialChicken, 320, 240));
  return 0;
}

int UpdateEnemyType178() {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] < 1) {
    DestroyTrialTarget();
    return 0;
  }
  if (g_EnemyHp[slot] < kTrialHp && g_EnemyVx[slot] == 0) CountTrialHit(slot);
  g_EnemyHp[slot] = kTrialHp;
  RunTrialWindow(slot);
  const int colour = g_EnemyVx[slot] == 0 ? g_ColorWhite : g_ColorRed;
  DrawFormattedText(kTextX, kDamageTextY, colour, "%d　ダメージ", g_EnemyParamB[slot]);
  DrawFormattedText(kTextX, kHitsTextY, colour, "%d　ＨＩＴ", g_EnemyParamA[slot]);
  g_EnemyAge[slot] += 1;
  DrawEnemySpriteWithHitFlash(kTrialChicken.sprite, 2.0, 0.0f);
  g_EnemyHitMask[slot] = 0;
  return 0;
}

// ---- Type 179 ----
// vx: speed along the floor; vy: vertical speed (+ 1 every 10 frames); ParamB: eruption timer
// (set to HP / 900 + 100 when one begins, - 1 a frame); ParamC: burst timer (set to
// HP / 9000 + 10 when a burst is charged, - 1 a frame).
// g_BossWork: [0] eruption charge, [1] burst charge.

namespace {

constexpr int kFloorY = 400;
constexpr int kRiseFrames = 80;
constexpr int kHeatStageId = 14; // its own stage burns it
constexpr int kHeatBurn = 5;
constexpr int kEruptionCharge = 10000;
constexpr int kBurstCharge = 1000;
constexpr int kFlareRowY = 580;
constexpr int kShakeAfterEruption = -50; // the body shakes while the eruption timer is above
constexpr int kEruptingSprite = 182;
constexpr int kSlamSpeed = 37;
constexpr int kJumpSpeed = -4;

// A wave of lava bullets rising from the bottom edge, one at a drawn place in each of n equal
// columns; n = 9 - HP / 22500 (5 at full HP, 9 below 22500). A column count that is not
// positive makes no wave: the width is divided by it only inside the loop.
void EruptionWave(int hp) {
  const int n = 9 - hp / 22500;
  g_SpawnPower = 10;
  g_SpawnSize = 30;
  g_SpawnCode = 20240;
  g_SpawnColor = 8;
  g_SpawnSprite = 4;
  g_SpawnY = FIELD_HEIGHT;
  g_SpawnParam1 = 0;
  g_SpawnParam2 = -8;
  g_SpawnParam3 = 15;
  for (int k = 0; k < n; ++k) {
    const int place = RandomUpTo(FIELD_WIDTH / n);
    g_SpawnX = place + k * FIELD_WIDTH / n;
    SpawnEnemyBulletType17();
  }
}

// Five straight bullets at the ship, faster and larger one after the other, then five arcs
// that bend more the longer the fight has lasted.
void AimedBurst(int slot) {
  AimBulletFromEnemy(slot, 10, 10, 40, 8, 4);
  g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  for (int k = 0; k < 5; ++k) {
    g_SpawnParam1 = 50 + 10 * k;
    SpawnEnemyBulletType03();
    g_SpawnSize += 5;
  }
  g_SpawnSize = 20;
  g_SpawnParam4 = 100;
  g_SpawnParam1 = 70;
  for (int k = 0; k < 5; ++k) {
    g_SpawnParam3 = (g_EnemyAge[slot] / 500) * (2 - k);
    SpawnEnemyBulletType16();
  }
}

// A flare rising from below the field at a drawn place.
void SpawnFlareAt(int x, int y) {
  g_SpawnX = x;
  g_SpawnY = y;
  SpawnEnemyType180();
}

// The jump's landing: 50 flares far below the field after an eruption, the eruption wave and
// the slam down to the floor line.
void SlamDown(int slot) {
  if (g_EnemyParamB[slot] > kShakeAfterEruption) {
    for (int i = 0; i < 50; ++i) {
      const int x = RandomUpTo(FIELD_WIDTH);
      const int y = RandomUpTo(1248);
      SpawnFlareAt(x, y + FIELD_HEIGHT);
    }
  }
  EruptionWave(g_EnemyHp[slot]);
  g_EnemyVy[slot] = kSlamSpeed;
}

// Shaking while it erupts (each draw makes its own two draws of the shake), at rest otherwise;
// the dying body stands still, drawn as erupting.
void DrawGrandFlare(int slot, int alive) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (!alive) {
    DrawEnemyBodyAt(kEruptingSprite, x + 50, y, 0.0f, false, 2.0);
  } else if (g_EnemyParamB[slot] > kShakeAfterEruption) {
    DrawBossBodyWithHitFlash(slot, alive, [&] {
      const int dy = RandomUpTo(20);
      const int dx = RandomUpTo(20);
      DrawEnemyBodyAt(kEruptingSprite, x + 40 + dx, y - 10 + dy, 0.0f, false, 2.0);
    });
  } else {
    DrawBossBodyWithHitFlash(slot, alive, [&] {
      DrawEnemyBodyAt(kGrandFlare.row.sprite, x + 50, y, 0.0f, false, 2.0);
    });
  }
}

} // namespace

int SpawnEnemyType179() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kGrandFlare);
  v.vx = -10;
  v.vy = 30;
  v.paramB = -100;
  FillBossSlot(v, {0, 0, 0, 0, 0});
  return 0;
}

int UpdateEnemyType179() {
  if (RunBossDeath(kGrandFlare, DrawGrandFlare)) return 0;
  const int slot = g_CurrentSlot;
  int& x = g_EnemyX[slot];
  int& y = g_EnemyY[slot];
  int& vx = g_EnemyVx[slot];
  int& vy = g_EnemyVy[slot];
  int& eruption = g_EnemyParamB[slot];
  int& burst = g_EnemyParamC[slot];
  const int age = g_EnemyAge[slot];
  if (eruption <= 0 && burst <= 0 && vy >= 40) x += vx;
  y += vy;
  if (age % 10 == 0) vy += 1;
  if (y > kFloorY && age > 40) y = kFloorY;
  if (age < kRiseFrames) y -= 3;
  if (g_StageId == kHeatStageId) g_EnemyHp[slot] -= kHeatBurn;
  const int hp = g_EnemyHp[slot];
  if (x < 0) vx = (90000 - hp) / 30000 + 4;
  if (x > FIELD_WIDTH) vx = -4 - (90000 - hp) / 30000;
  if (age % 20 == 0 && eruption <= 0 && g_LiveEnemyCount < 10) {
    const int dx = RandomUpTo(100);
    SpawnFlareAt(x - 100 + dx, kFlareRowY);
  }
  eruption -= 1;
  burst -= 1;
  if (burst <= 0 && vy >= 20) {
    if (eruption == 80) vy = kJumpSpeed;
    if (eruption == 0) EruptionWave(hp);
    g_BossWork[0] += 10;
    if (g_BossWork[0] > kEruptionCharge) {
      g_BossWork[0] -= kEruptionCharge;
      eruption = hp / 900 + 100;
    }
  }
  if (eruption <= 0 && vy >= 20) {
    if (burst == (hp / 9000 + 10) / 2) AimedBurst(slot);
    if (g_BossWork[1] > kBurstCharge) {
      g_BossWork[1] -= kBurstCharge;
      burst = hp / 9000 + 10;
    }
    g_BossWork[1] += 20 - hp / 9000;
  }
  if (eruption <= 0 && burst <= 0 && vy > 0) {
    if (age % 600 == 0) vy = kJumpSpeed;
    if (vy == 5) SlamDown(slot);
  }
  g_EnemyAge[slot] += 1;
  DrawGrandFlare(slot, 1);
  return 0;
}

// ---- Type 180: a flare that sinks a little, turns and rises, reaching 8 px a frame upward
// after 110 frames; it leaves above the field ----

int SpawnEnemyType180() {
  SpawnRowAtSpawnPoint(kBlastFlare, 0, 3, 0.0f);
  return 0;
}

int UpdateEnemyType180() {
  const int slot = g_CurrentSlot;
  if (MinionShouldDie(slot)) {
    KillMinion(kSilent, kBlastFlare.counter);
    return 0;
  }
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyAge[slot] % 10 == 0 && g_EnemyVy[slot] > -8) g_EnemyVy[slot] -= 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kBlastFlare.sprite, 0.5, BATTLE_HALF_PI);
  if (g_EnemyY[slot] < -120) DepartEnemy();
  return 0;
}
