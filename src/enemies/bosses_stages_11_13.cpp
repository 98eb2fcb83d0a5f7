// The bosses of stages 11 to 13 and what they send out: type 175, a jackal that roams the field
// diagonally, fades out and back in elsewhere and charges a beam of segments (176); type 171, a
// fortress that passes in and out of the field from changing sides throwing launchers (172);
// type 173, a dam that keeps its distance from the ship and throws chained hammers (174). Their
// timing comes from pressure values fed by time, by the ship's distance and by the damage taken.
// The beam segments, launchers and hammers die with their boss and make no sound.
#include "common/heading_trig_memo.h"
#include "enemies/boss_hit_flash.h"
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
// entry point, the episode whose closing scene follows (none) and the capital paid. The minions'
// sprite column names an effect image where they draw one.
constexpr BossRow kAnubis{{175, 40000, 20, 0, 0, 0, 172, 20000, 0, 169, 3}, 900, 240,
                          BOSS_NO_EPISODE, 10000};
constexpr BossRow kYousain{{171, 80000, 10, 120, 120, 0, 169, 20000, 0, 171, 3}, 1000, 0,
                           BOSS_NO_EPISODE, 10000};
constexpr BossRow kKatakunaDam{{173, 50000, 30, 80, 80, 0, 171, 20000, 0, 173, 3}, 640, 320,
                               BOSS_NO_EPISODE, 10000};
constexpr EnemyRow kBurstCannon{176, 1, 30, 90, 90, ENEMY_FLAG_SHOT_IMMUNE, 23, 0, 0, 170, 1};
constexpr EnemyRow kLauncher{172, 100, 20, 26, 26, 0, 170, 0, 0, 172, 1};
constexpr EnemyRow kHammer{174, 1, 30, 40, 40, ENEMY_FLAG_SHOT_IMMUNE, 14, 0, 0, 174, 1};

constexpr int kSilent = 0; // the minions' death sound limit: never
constexpr int kBossSoundLimit = 2;
constexpr float kThreeHalvesPi = 4.712389f;

// Plays a boss's sound while the sound-effect setting lets it.
void PlayBossSound(int entry) {
  if (g_SettingSoundEffects < kBossSoundLimit) PlaySoundHandle(g_SoundHandles[entry], 1, 1);
}

} // namespace

// ---- Type 175 ----
// ParamA: brightness (the tint); ParamB: fade step (0 visible, -15 fading out, +15 fading in);
// ParamC: roaming frames since the last beam; vx, vy: roaming velocity; angle: the beam's aim.
// g_BossWork: [0] teleport pressure, [1] HP of the last frame, [2] beam timer, [3] ring
// credit, [4] homing-shot pressure.

namespace {

constexpr int kFadeStep = 15;
constexpr int kFullBrightness = 255;
constexpr int kVisibleWidth = 50, kVisibleHeight = 70;
constexpr int kTeleportCost = 20000;
constexpr int kBeamRoamFrames = 500;
constexpr int kBeamSegmentsBelow = 120; // the beam timer under which segments leave
constexpr int kFadeSound = 104;         // "sha00.wav"
constexpr int kChargeSound = 103;       // "noise20.wav"
constexpr int kMuzzleGlowStyle = 11;
constexpr int kHalfWidth = 32, kHalfHeight = 44; // the body stretched to 64 x 88

// 0 draws the body as it is, 1 mirrored (facing right, toward a ship on its right). Set by
// every alive frame outside a beam, read by the draw; nothing else uses it.
int g_AnubisFacing = 0;

// Busy: charging or firing the beam, or fading; then it neither roams nor fires.
bool AnubisBusy(int slot) { return g_BossWork[2] > 0 || g_EnemyParamB[slot] != 0; }

// The roaming speed on each axis after a fade-in: 3 from 20001 HP on, 4 below.
int AnubisSpeed(int hp) { return 4 - hp / 20001; }

void DrawAnubis(int slot, int alive) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const int left = g_AnubisFacing == 0 ? x - kHalfWidth : x + kHalfWidth;
  const int right = g_AnubisFacing == 0 ? x + kHalfWidth : x - kHalfWidth;
  const int image = g_SpriteImages[kAnubis.row.sprite];
  const int brightness = alive ? g_EnemyParamA[slot] : kFullBrightness;
  SetDrawTint(brightness, brightness, brightness);
  DrawBossBodyWithHitFlash(slot, alive, [&] {
    DrawImageStretched(left, y - kHalfHeight, right, y + kHalfHeight, image, 1);
  });
  SetDrawTint(255, 255, 255);
}

// One frame of a fade. Faded out, it moves to its new place (the field's right half on its
// first teleport) and starts to fade in; faded in, it can be hit again and roams off at its
// speed in a drawn diagonal, and the ring credit falls.
void AnubisFade(int slot) {
  const int hp = g_EnemyHp[slot];
  g_EnemyParamA[slot] += g_EnemyParamB[slot];
  if (g_EnemyParamA[slot] == 0) {
    if (g_EnemyAge[slot] > 50) {
      g_EnemyX[slot] = RandomUpTo(FIELD_WIDTH);
      g_EnemyY[slot] = RandomUpTo(FIELD_HEIGHT);
    } else {
      g_EnemyX[slot] = 480;
      g_EnemyY[slot] = 240;
    }
    g_EnemyParamB[slot] = kFadeStep;
    PlayBossSound(kFadeSound);
  } else if (g_EnemyParamA[slot] == kFullBrightness) {
    g_EnemyParamB[slot] = 0;
    g_EnemyHitWidth[slot] = kVisibleWidth;
    g_EnemyHitHeight[slot] = kVisibleHeight;
    const int signX = 2 * RandomUpTo(1) - 1;
    g_EnemyVx[slot] = signX * AnubisSpeed(hp);
    const int signY = 2 * RandomUpTo(1) - 1;
    g_EnemyVy[slot] = signY * AnubisSpeed(hp);
    const int spread = RandomUpTo(2000 - hp / 20);
    g_BossWork[3] -= spread + 4000 - hp / 20;
  }
}

// One roaming frame: the diagonal step with its bounces off the edges (slower than after a
// fade-in), the pressures, the beam charge after 500 roaming frames and the rare urge to leave.
void AnubisRoam(int slot) {
  const int hp = g_EnemyHp[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyX[slot] < 0) g_EnemyVx[slot] = 3 - hp / 20001;
  if (g_EnemyX[slot] > FIELD_WIDTH) g_EnemyVx[slot] = hp / 20001 - 3;
  if (g_EnemyY[slot] < 0) g_EnemyVy[slot] = 3 - hp / 20001;
  if (g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyVy[slot] = hp / 20001 - 3;
  g_BossWork[0] += g_BossWork[1] - hp;
  g_EnemyParamC[slot] += 1;
  g_BossWork[4] += 1500 - hp / 80;
  if (g_EnemyParamC[slot] > kBeamRoamFrames) {
    g_BossWork[2] = hp / 2000 + 140;
    g_BossWork[0] += kTeleportCost;
    g_EnemyParamC[slot] = 0;
    PlayBossSound(kChargeSound);
  }
  if (RandomUpTo(1024) == 0) g_BossWork[0] += kTeleportCost;
}

// Ten wandering bullets toward the ship, paid from the ring credit.
void AnubisRing(int slot) {
  AimBulletFromEnemy(slot, 10, 20, 20340, 1, 4);
  g_SpawnParam1 = 5;
  g_BossWork[3] += 10000;
  for (int k = 0; k < 10; ++k) SpawnEnemyBulletType29();
}

// A homing shot within 45 degree units either side of the ship.
void AnubisHomingShot(int slot) {
  AimBulletFromEnemy(slot, 10, 20, 0, 1, 29);
  g_SpawnParam1 = 10;
  g_SpawnParam3 = 10;
  g_SpawnParam4 = 100;
  g_BossWork[4] -= 30000;
  const float aim = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  const int offset = RandomUpTo(90);
  g_SpawnAngle =
      float(double(aim) - double(BATTLE_PI) / 4.0 + offset * double(DEGREE_UNIT));
  SpawnEnemyBulletType02();
}

// A slow bullet in a drawn direction that lives longer the lower the HP.
void AnubisScatter(int slot) {
  AimBulletFromEnemy(slot, 10, 20, 41, 3, 4);
  g_SpawnParam1 = 20;
  const int heading = RandomUpTo(360);
  g_SpawnAngle = EnemyDegreeUnits(heading);
  g_SpawnParam3 = 500 - g_EnemyHp[slot] / 240;
  SpawnEnemyBulletType15();
}

// The beam: the aim follows the ship in the first frames of the charge, the muzzle glows while
// the timer is 120 or more, then one segment a frame leaves the muzzle along the last aim.
void AnubisBeam(int slot) {
  const int timer = g_BossWork[2];
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (timer > g_EnemyHp[slot] / 4000 + 130)
    g_EnemyAngle[slot] = AimAt(x, y, g_PlayerX, g_PlayerY);
  const float a = g_EnemyAngle[slot];
  if (timer > 0 && timer < kBeamSegmentsBelow) {
    g_SpawnX = x + AlongX(a, 30);
    g_SpawnY = y + AlongY(a, 30);
    g_SpawnAngle = a;
    SpawnEnemyType176();
  } else if (timer >= kBeamSegmentsBelow) {
    g_SpawnX = x + AlongX(a, 50);
    g_SpawnY = y + AlongY(a, 50);
    g_SpawnSprite = kMuzzleGlowStyle;
    SpawnExplosion();
  }
}

} // namespace

int SpawnEnemyType175() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kAnubis);
  v.paramA = kFullBrightness;
  FillBossSlot(v, {0, kAnubis.row.hp, 0, 10000, 0});
  g_AnubisFacing = 0;
  return 0;
}

int UpdateEnemyType175() {
  if (RunBossDeath(kAnubis, DrawAnubis)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  if (g_EnemyParamB[slot] != 0) AnubisFade(slot);
  if (g_EnemyAge[slot] % 1200 == 0) g_BossWork[0] += 40000 - hp / 2;
  if (g_EnemyParamB[slot] == 0 && g_BossWork[0] > kTeleportCost && g_BossWork[2] <= 0) {
    g_EnemyParamB[slot] = -kFadeStep;
    g_BossWork[0] -= kTeleportCost;
    g_EnemyHitWidth[slot] = 0; // untouchable until it is back
    g_EnemyHitHeight[slot] = 0;
  }
  if (g_EnemyParamB[slot] == 0) g_BossWork[0] += 100;
  if (!AnubisBusy(slot)) AnubisRoam(slot);
  g_BossWork[1] = hp;
  g_EnemyAge[slot] += 1;
  if (g_BossWork[3] < 0 && !AnubisBusy(slot)) AnubisRing(slot);
  if (g_BossWork[4] > 30000 && !AnubisBusy(slot)) AnubisHomingShot(slot);
  if (g_EnemyAge[slot] % 10 == 0 && !AnubisBusy(slot)) AnubisScatter(slot);
  if (g_BossWork[2] > 0) g_BossWork[2] -= 1;
  else g_AnubisFacing = g_EnemyX[slot] > g_PlayerX ? 0 : 1;
  AnubisBeam(slot);
  DrawAnubis(slot, 1);
  return 0;
}

// ---- Type 176: a beam segment flying 50 px a frame along its heading; it does not age ----

int SpawnEnemyType176() {
  SpawnRowAtSpawnPoint(kBurstCannon, 0, 0, g_SpawnAngle);
  return 0;
}

int UpdateEnemyType176() {
  const int slot = g_CurrentSlot;
  if (MinionShouldDie(slot)) {
    KillMinion(kSilent, kBurstCannon.counter);
    return 0;
  }
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongX(a, 50);
  g_EnemyY[slot] += AlongY(a, 50);
  DrawImageRotated(g_EnemyX[slot], g_EnemyY[slot], 3.0, a, g_EffectImages[kBurstCannon.sprite], 1,
                   0);
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  if (x < -60 || x > FIELD_WIDTH + 60 || y < -60 || y > FIELD_HEIGHT + 60) DepartEnemy();
  return 0;
}

// ---- Type 171 ----
// ParamA: the side it comes in from (0 right, 1 top, 2 left, 3 bottom); ParamB: the pass
// timer (200..101 out, 100 the jump to a new side, 99..1 in, below: at rest); angle: facing.
// g_BossWork: [0] pressure, [1] HP of the last frame.

namespace {

constexpr int kPassStart = 200;
constexpr int kPassJump = 100;
constexpr int kPassStep = 3;
constexpr int kPassPressure = 10000;
constexpr int kCornerOffset = 80;

// The step of a pass along the side's axis: outward while leaving, inward while entering.
void StepAlongSide(int slot, int outward) {
  const int step = outward ? kPassStep : -kPassStep;
  switch (g_EnemyParamA[slot]) {
    case 0: g_EnemyX[slot] += step; break;
    case 1: g_EnemyY[slot] -= step; break;
    case 2: g_EnemyX[slot] -= step; break;
    default: g_EnemyY[slot] += step; break;
  }
}

// The jump to a side other than the last (one of the three others, drawn), off the field on
// that side at a drawn place along it, facing into the field's far side.
void JumpToNewSide(int slot) {
  const int turn = RandomUpTo(2);
  g_EnemyParamA[slot] = (g_EnemyParamA[slot] + turn + 1) % 4;
  switch (g_EnemyParamA[slot]) {
    case 0: {
      g_EnemyX[slot] = 840;
      const int y = RandomUpTo(240);
      g_EnemyY[slot] = 120 + y;
      g_EnemyAngle[slot] = 0.0f;
      break;
    }
    case 1: {
      const int x = RandomUpTo(360);
      g_EnemyX[slot] = 180 + x;
      g_EnemyY[slot] = -200;
      g_EnemyAngle[slot] = kThreeHalvesPi;
      break;
    }
    case 2: {
      g_EnemyX[slot] = -200;
      const int y = RandomUpTo(240);
      g_EnemyY[slot] = 120 + y;
      g_EnemyAngle[slot] = BATTLE_PI;
      break;
    }
    default: {
      const int x = RandomUpTo(360);
      g_EnemyX[slot] = 180 + x;
      g_EnemyY[slot] = 680;
      g_EnemyAngle[slot] = BATTLE_HALF_PI;
      break;
    }
  }
}

// Four launchers from the corners, in the order lower right, lower left, upper right, upper
// left.
void ThrowLaunchers(int slot) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  constexpr int kCorners[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (const auto& c : kCorners) {
    g_SpawnX = x + c[0] * kCornerOffset;
    g_SpawnY = y + c[1] * kCornerOffset;
    SpawnEnemyType172();
  }
}

// Four homing bullets from the corners, each leaving outward along its diagonal turned by the
// battle frame in degree units; they spend pressure.
void FireCornerBullets(int slot) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  AimBulletFromEnemy(slot, 10, 15, 12340, 1, 4);
  g_SpawnParam1 = 4;
  g_SpawnParam3 = 12;
  g_SpawnParam4 = 180;
  const double f = g_BattleFrame * double(DEGREE_UNIT);
  const double pi = double(BATTLE_PI);
  // Upper left, upper right, lower right, lower left, each with its outward quarter.
  constexpr int kCorners[4][3] = {{-1, -1, 5}, {1, -1, 7}, {1, 1, 1}, {-1, 1, 3}};
  for (const auto& c : kCorners) {
    g_SpawnX = x + c[0] * kCornerOffset;
    g_SpawnY = y + c[1] * kCornerOffset;
    g_SpawnAngle = float(f + c[2] * pi / 4.0);
    SpawnEnemyBulletType02();
  }
  g_BossWork[0] -= g_EnemyHp[slot] / 1600 + 50;
}

void DrawYousain(int slot, int alive) {
  DrawBossSprite(kYousain.row.sprite, 2.0, g_EnemyAngle[slot], alive);
}

} // namespace

int SpawnEnemyType171() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kYousain);
  v.paramA = 2;
  v.paramB = kPassJump;
  FillBossSlot(v, {0, kYousain.row.hp, 0, 0, 0});
  return 0;
}

int UpdateEnemyType171() {
  if (RunBossDeath(kYousain, DrawYousain)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  int& timer = g_EnemyParamB[slot];
  if (g_BossWork[0] > kPassPressure && timer < 0) {
    timer = kPassStart;
    g_BossWork[0] = 0;
  }
  if (timer >= kPassJump) {
    StepAlongSide(slot, 1);
    if (timer == kPassJump) JumpToNewSide(slot);
  }
  if (timer > 0 && timer < kPassJump) StepAlongSide(slot, 0);
  timer -= 1;
  const int age = g_EnemyAge[slot];
  if ((timer > 0 && age % (hp / 10000 + 10) == 0) || age % (4 * (hp / 10000) + 40) == 0)
    ThrowLaunchers(slot);
  if (age % 80 == 0 && g_BossWork[0] > 100) FireCornerBullets(slot);
  g_BossWork[0] += 1 + (g_BossWork[1] - hp);
  g_BossWork[1] = hp;
  g_EnemyAge[slot] += 1;
  DrawYousain(slot, 1);
  return 0;
}

// ---- Type 172: a launcher flying straight at where the ship was at its launch, gaining
// speed every frame: n x (n - 1) / 20 pixels after n frames ----

int SpawnEnemyType172() {
  const float aim = AimAt(g_SpawnX, g_SpawnY, g_PlayerX, g_PlayerY);
  SpawnRowAtSpawnPoint(kLauncher, g_SpawnX, g_SpawnY, aim);
  return 0;
}

namespace {
// A launcher keeps its heading from launch to departure, and a dozen fly at once.
HeadingTrigMemo<ENEMY_SLOT_COUNT> g_LauncherTrig;
} // namespace

int UpdateEnemyType172() {
  const int slot = g_CurrentSlot;
  if (MinionShouldDie(slot)) {
    KillMinion(kSilent, kLauncher.counter);
    return 0;
  }
  const float a = g_EnemyAngle[slot];
  const HeadingTrig trig = g_LauncherTrig.Of(unsigned(slot), a);
  g_EnemyX[slot] = g_EnemyVx[slot] + Along(trig.cos, g_EnemyParamA[slot], 1.0, 10.0);
  g_EnemyY[slot] = g_EnemyVy[slot] + Along(trig.sin, g_EnemyParamA[slot], 1.0, 10.0);
  g_EnemyParamA[slot] += g_EnemyAge[slot];
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kLauncher.sprite, 1.0, a);
  // Launched off the field, it lives until its age passes 100.
  if (EnemyOutsideField(slot) && g_EnemyAge[slot] > 100) DepartEnemy();
  return 0;
}

// ---- Type 173 ----
// vx: speed along the heading (angle).
// g_BossWork: [0] throw pressure, [1] fire pressure, [2] rage, [3] HP of the last frame.

namespace {

constexpr int kRageStep = 7000;
constexpr int kNearDistance = 200, kFarDistance = 400;
constexpr int kHeadingEvery = 50;

// Bounces off the field's edges: a centre past the left or right edge is set onto it and the
// heading mirrored across the vertical; past the top or bottom, across the horizontal.
void BounceOffFieldEdges(int slot) {
  int& x = g_EnemyX[slot];
  int& y = g_EnemyY[slot];
  if (x > FIELD_WIDTH || x < 0) {
    x = FIELD_WIDTH * (x / FIELD_WIDTH);
    g_EnemyAngle[slot] = float(double(BATTLE_PI) - double(g_EnemyAngle[slot]));
  }
  if (y < 0 || y > FIELD_HEIGHT) {
    y = FIELD_HEIGHT * (y / FIELD_HEIGHT);
    g_EnemyAngle[slot] = float(double(FULL_TURN) - double(g_EnemyAngle[slot]));
  }
}

// One hammer thrown from the boss at the aim in g_SpawnAngle with the speed in g_SpawnParam1.
void ThrowHammerFrom(int slot) {
  g_SpawnX = g_EnemyX[slot];
  g_SpawnY = g_EnemyY[slot];
  SpawnEnemyType174();
}

// A hammer at the ship, faster the lower the HP; with pressure piled up beyond its cost, four
// more in the four directions from the aim.
void ThrowHammers(int slot) {
  const int hp = g_EnemyHp[slot];
  g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  g_SpawnParam1 = (60000 - hp) / 20000 + 3;
  ThrowHammerFrom(slot);
  g_BossWork[0] -= hp / 10 + 5000;
  if (g_BossWork[0] > hp / 3 + 15000) {
    for (int k = 0; k < 4; ++k) {
      ThrowHammerFrom(slot);
      g_SpawnAngle = float(double(g_SpawnAngle) + double(BATTLE_HALF_PI));
    }
    g_BossWork[0] = 0;
  }
}

// A shot at 10 px a frame with a fading trail, at a drawn point within 100 px of the ship.
void FireAtShipArea(int slot) {
  g_SpawnX = g_EnemyX[slot];
  g_SpawnY = g_EnemyY[slot];
  g_SpawnParam1 = 10;
  g_SpawnPower = 10;
  const int dy = RandomUpTo(200);
  const int dx = RandomUpTo(200);
  g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX + dx - 100, g_PlayerY + dy - 100);
  SpawnEnemyBulletType44();
  g_BossWork[1] -= g_EnemyHp[slot] / 20 + 3000;
}

// Every 50 frames a new speed and heading: away from a near ship, circling at middle range,
// toward a far one; the turning side flips every 10000 HP.
void ChooseDamHeading(int slot, int distance) {
  const int hp = g_EnemyHp[slot];
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  g_EnemyVx[slot] = 8 - hp / 20000;
  const double side = hp % 20000 < 10000 ? 1.0 : -1.0;
  const double u = double(DEGREE_UNIT);
  if (distance < kNearDistance) {
    const float away = AimAt(g_PlayerX, g_PlayerY, x, y);
    const int r = RandomUpTo(45);
    g_EnemyAngle[slot] = float(double(away) + side * (r * u));
  } else if (distance < kFarDistance) {
    const float away = AimAt(g_PlayerX, g_PlayerY, x, y);
    const int r = RandomUpTo(90);
    g_EnemyAngle[slot] = float(double(away) + side * (r * u + double(BATTLE_PI) / 4.0));
  } else {
    const float toward = AimAt(x, y, g_PlayerX, g_PlayerY);
    const int r = RandomUpTo(45);
    g_EnemyAngle[slot] = float(double(toward) - side * (r * u));
  }
}

void DrawKatakunaDam(int, int alive) {
  DrawBossSprite(kKatakunaDam.row.sprite, 1.0, 0.0f, alive);
}

} // namespace

int SpawnEnemyType173() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kKatakunaDam);
  v.vx = 7;
  v.angle = BATTLE_PI;
  FillBossSlot(v, {0, 0, 0, kKatakunaDam.row.hp, 0});
  return 0;
}

int UpdateEnemyType173() {
  if (RunBossDeath(kKatakunaDam, DrawKatakunaDam)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  g_EnemyAge[slot] += 1;
  // Throws only onto an empty field: a hammer still out blocks the next.
  if (g_BossWork[0] >= hp / 10 + 5000 && g_LiveEnemyCount < 2) ThrowHammers(slot);
  if (g_BossWork[1] >= hp / 20 + 3000 && g_EnemyAge[slot] % 5 == 0) FireAtShipArea(slot);
  if (g_BossWork[2] >= kRageStep) {
    g_BossWork[0] += 99999;
    g_BossWork[1] += 30000;
    g_BossWork[2] -= kRageStep;
  }
  AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  const int d = TruncateToInt(g_AimDistance);
  if (d > kNearDistance) g_BossWork[1] += d - kNearDistance;
  if (d < kFarDistance) g_BossWork[0] += (kFarDistance - d) / 4;
  else g_BossWork[0] += (d - kFarDistance) / 4;
  g_BossWork[2] += (60000 - hp) / 5000 + (g_BossWork[3] - hp);
  g_BossWork[3] = hp;
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongX(a, g_EnemyVx[slot]);
  g_EnemyY[slot] += AlongY(a, g_EnemyVx[slot]);
  if (g_EnemyAge[slot] % kHeadingEvery == 0) ChooseDamHeading(slot, d);
  DrawKatakunaDam(slot, 1);
  BounceOffFieldEdges(slot);
  return 0;
}

// ---- Type 174: a hammer flying out at twice its speed, turning back to the boss once its age
// passes 450 / (speed + 1) and speeding up to 10; nine one-frame zones trace its chain to the
// boss, and the boss catches it within 30 px ----

int SpawnEnemyType174() {
  SpawnRowAtSpawnPoint(kHammer, g_SpawnParam1, 0, g_SpawnAngle);
  return 0;
}

int UpdateEnemyType174() {
  const int slot = g_CurrentSlot;
  if (MinionShouldDie(slot)) {
    KillMinion(kSilent, kHammer.counter);
    return 0;
  }
  int& speed = g_EnemyVx[slot];
  // The distance to the boss is measured only once the hammer has turned back; before that it
  // cannot be caught. A speed that would divide by zero skips its test.
  bool returning = false;
  float distance = 0.0f;
  if (speed + 1 != 0 && g_EnemyAge[slot] > 450 / (speed + 1)) {
    g_EnemyAngle[slot] = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_EnemyX[0], g_EnemyY[0]);
    returning = true;
    distance = g_AimDistance;
    if (speed < 10 && g_EnemyAge[slot] % 2 == 0) speed += 1;
  }
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongX(a, 2, speed);
  g_EnemyY[slot] += AlongY(a, 2, speed);
  g_EnemyAge[slot] += 1;
  const int bx = g_EnemyX[0], by = g_EnemyY[0];
  const int hx = g_EnemyX[slot], hy = g_EnemyY[slot];
  g_SpawnPower = 10;
  for (int k = 1; k <= 9; ++k) {
    g_SpawnX = bx * k / 10 + (10 - k) * hx / 10;
    g_SpawnY = by * k / 10 + (10 - k) * hy / 10;
    SpawnEnemyBulletType43();
  }
  DrawImageRotated(hx, hy, 1.0, 0.0, g_EffectImages[kHammer.sprite], 1, 0);
  BounceOffFieldEdges(slot);
  if (speed != 0 && g_EnemyAge[slot] > 450 / speed && returning && distance < 30.0f)
    DepartEnemy();
  return 0;
}
