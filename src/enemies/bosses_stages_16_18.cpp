// The bosses of stages 16 to 18 and their minions: type 181, which sways on the right side,
// travels up and down and keeps the field full of orbiting lances (182) at 80 of its own HP
// each while it pushes the ship toward itself; type 183, which swoops across the screen and
// throws fire bombs (184) that burst into pillars of fire; type 185, which crawls along the
// four directions wrapping round the edges and releases dark matter (186) that gathers on the
// ship at the end of every 500-frame cycle. None of them has a phase beyond what its HP speeds
// up; none takes the story path. The fire bomb and the dark matter also serve the final boss.
#include "enemies/boss_sound.h"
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
#include "state/spawn_args.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style; then the
// entry point, the episode whose closing scene follows and the capital paid.
constexpr BossRow kBahamutGaia{
    {181, 100000, 30, 120, 70, 0, 176, 20000, 0, 182, 3}, 480, 180, BOSS_NO_EPISODE, 10000};
constexpr BossRow kTiamat{{183, 60000, 20, 80, 50, ENEMY_FLAG_HARMLESS, 178, 20000, 0, 180, 3},
                          800, 240, BOSS_NO_EPISODE, 10000};
constexpr BossRow kAbyssBeast{
    {185, 56000, 1, 70, 90, 0, 175, 20000, 0, 178, 3}, 720, 240, BOSS_NO_EPISODE, 10000};
constexpr EnemyRow kEarthLance{182, 1, 20, 60, 28, ENEMY_FLAG_SHOT_IMMUNE, 183, 0, 0, 183, 1};
constexpr EnemyRow kFirePillar{184, 150, 20, 90, 90, ENEMY_FLAG_SHOT_IMMUNE, 184, 0, 0, 181, 1};
constexpr EnemyRow kDarkMatter{186, 100, 1, 30, 30, ENEMY_FLAG_SHOT_IMMUNE, 186, 0, 0, 179, 1};

constexpr int kSilent = 0;                 // the minions die without a sound
constexpr float kTwoUnits = 0.03490547f;   // 2 degree units: the sway and the lances' orbit
constexpr int kBombSound = 106;            // "bom34.wav": a bomb lands and bursts into a pillar
constexpr int kGatherSound = 105;          // "noise15.wav": the dark matter is about to gather

// Draws the body of a boss whose sprite sits on its centre.
void DrawBodyOf(const BossRow& boss, int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], boss.row.sprite, 1.0, 0.0f, alive);
}

// The spawn angle turned by step radians: the sum in double, stored in single precision.
void TurnSpawnAngle(double step) { g_SpawnAngle = float(double(g_SpawnAngle) + step); }

} // namespace

// ---- Type 181 ----
// vy: vertical speed; angle: sway phase; g_BossWork[0]: the fan charge.

namespace {

constexpr int kSwayCentreX = 600;
constexpr int kSwayWidth = 40;
constexpr int kLanceCost = 80;
constexpr int kFanCharge = 2000;

void DrawBahamutGaia(int slot, int alive) { DrawBodyOf(kBahamutGaia, slot, alive); }

// Three bullets from the boss up-left, left and down-left for 10 frames, then straight left at
// 10 px/frame.
void FireChargeFan(int slot) {
  AimBulletFromEnemy(slot, 15, 20, 25240, 1, 4);
  g_SpawnParam1 = -5;
  g_SpawnParam3 = -10;
  g_SpawnParam4 = 0;
  g_SpawnParam5 = 10;
  for (int dy = -5; dy <= 5; dy += 5) {
    g_SpawnParam2 = dy;
    SpawnEnemyBulletType12();
  }
}

} // namespace

int SpawnEnemyType181() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kBahamutGaia.row, g_SpawnX, g_SpawnY);
  v.vy = 3;
  FillBossSlot(v, {0, 0, 0, 0, 0});
  return 0;
}

int UpdateEnemyType181() {
  if (RunBossDeath(kBahamutGaia, DrawBahamutGaia)) return 0;
  const int slot = g_CurrentSlot;
  int& hp = g_EnemyHp[slot];
  g_EnemyX[slot] = kSwayCentreX + AlongX(g_EnemyAngle[slot], kSwayWidth);
  g_EnemyY[slot] += g_EnemyVy[slot];
  // Faster the lower its HP: 2 px/frame at full HP, 3 below it, 4 below 50000.
  if (g_EnemyY[slot] < 0) g_EnemyVy[slot] = 4 - hp / 50000;
  if (g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyVy[slot] = hp / 50000 - 4;
  // One lance a frame while the field holds fewer objects than 20 plus one per 2000 HP lost;
  // a lance lost to a full pool costs its HP all the same.
  if (g_LiveEnemyCount < (kBahamutGaia.row.hp - hp) / 2000 + 20) {
    SpawnEnemyType182();
    hp -= kLanceCost;
  }
  if (g_BossWork[0] >= kFanCharge) {
    FireChargeFan(slot);
    g_BossWork[0] -= kFanCharge;
  }
  g_PlayerX10 += 30 - hp / 5000; // tenths of a pixel toward the boss, more as it weakens
  g_BossWork[0] += 20 - hp / 10000;
  TurnEnemy(slot, kTwoUnits);
  g_EnemyAge[slot] += 1;
  DrawBahamutGaia(slot, 1);
  return 0;
}

// ---- Type 182: a lance on a 140-pixel orbit round the boss for ParamA frames, mirrored back
// at 14 pixels beyond the top and the bottom edge; then it flies left at 5 px/frame ----

namespace {
constexpr int kLanceOrbit = 140;
constexpr int kLanceOrbitFrames = 400;
constexpr int kLanceMirrorTop = -14, kLanceMirrorBottom = FIELD_HEIGHT + 14;
constexpr int kLanceGoneX = -120;
} // namespace

int SpawnEnemyType182() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kEarthLance, g_SpawnX, g_SpawnY);
  v.paramA = RandomUpTo(kLanceOrbitFrames);
  const int degrees = RandomUpTo(360);
  v.angle = EnemyDegreeUnits(degrees);
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType182() {
  if (MinionDiedThisFrame(kEarthLance, kSilent)) return 0;
  const int slot = g_CurrentSlot;
  if (g_EnemyParamA[slot] >= 0) {
    const float a = g_EnemyAngle[slot];
    g_EnemyX[slot] = g_EnemyX[0] + AlongX(a, kLanceOrbit);
    int y = g_EnemyY[0] + AlongY(a, kLanceOrbit);
    g_EnemyParamA[slot] -= 1;
    if (y < kLanceMirrorTop) y = 2 * kLanceMirrorTop - y;
    if (y > kLanceMirrorBottom) y = 2 * kLanceMirrorBottom - y;
    g_EnemyY[slot] = y;
  } else {
    g_EnemyX[slot] -= 5;
  }
  g_EnemyAge[slot] += 1;
  TurnEnemy(slot, kTwoUnits);
  DrawEnemySprite(kEarthLance.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < kLanceGoneX) DepartEnemy();
  return 0;
}

// ---- Type 183 ----
// vx, vy: velocity; the age starts at 30 and sets the 200-frame swoop: it moves for p 26..174
// (p = age mod 200), its x speed falling by 1 every 4 frames, and pauses for the rest, moving
// up or down at half speed.

namespace {

constexpr int kSwoopCycle = 200;
constexpr int kBodyDrawnAbove = 30;
constexpr int kReboundSpeed = 10;
constexpr int kBounceSpeed = 5;

void DrawTiamat(int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot] - kBodyDrawnAbove, kTiamat.row.sprite,
                   1.0, 0.0f, alive);
}

// A fire bomb from the boss toward the ship's column, rising faster the higher the ship.
void ThrowFireBomb(int slot) {
  g_SpawnParam2 = (g_PlayerY - g_EnemyY[slot]) / 100 - 10;
  g_SpawnParam1 = g_PlayerX;
  SpawnMinionAt(g_EnemyX[slot], g_EnemyY[slot], SpawnEnemyType184);
}

bool BombDue(int age, int hp) {
  const int p = age % 100;
  return p == 0 || (p == 15 && hp < 40000) || (p == 30 && hp < 20000);
}

// A ring of ten homing bullets starting from the aim at the ship, then four slow homers from a
// drawn heading.
void FireRingAndHomers(int slot) {
  AimBulletFromEnemy(slot, 10, 15, 0, 2, 29);
  g_SpawnParam1 = 9;
  g_SpawnParam3 = 10;
  g_SpawnParam4 = 90;
  g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  for (int k = 0; k < 10; ++k) {
    TurnSpawnAngle(double(BATTLE_PI) / 5);
    SpawnEnemyBulletType02();
  }
  AimBulletFromEnemy(slot, 10, 20, 12340, 2, 4);
  g_SpawnParam1 = 5;
  g_SpawnParam3 = 15;
  g_SpawnParam4 = 300;
  const int degrees = RandomUpTo(360);
  g_SpawnAngle = EnemyDegreeUnits(degrees);
  for (int k = 0; k < 4; ++k) {
    TurnSpawnAngle(double(BATTLE_PI) / 2);
    SpawnEnemyBulletType02();
  }
}

} // namespace

int SpawnEnemyType183() {
  if (!FindBossSlot()) return 0;
  FillBossSlot(BossSpawnValues(kTiamat), {0, 0, 0, 0, 0});
  g_EnemyAge[g_NewSlot] = 30;
  return 0;
}

int UpdateEnemyType183() {
  if (RunBossDeath(kTiamat, DrawTiamat)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  const int p = age % kSwoopCycle;
  if (p > 25 && p < 175) {
    g_EnemyX[slot] += g_EnemyVx[slot];
    if (age % 4 == 0) g_EnemyVx[slot] -= 1;
    g_EnemyY[slot] += g_EnemyVy[slot];
  } else {
    g_EnemyY[slot] += g_EnemyVy[slot] / 2;
  }
  // The rebound at the left edge; from the first one on touching it hurts.
  if (g_EnemyX[slot] < 0) {
    g_EnemyFlags[slot] = 0;
    g_EnemyVx[slot] = kReboundSpeed;
    if (g_EnemyVy[slot] == 0) {
      const int side = RandomUpTo(1);
      g_EnemyVy[slot] = kBounceSpeed * (2 * side - 1);
    }
  }
  if (g_EnemyY[slot] < 0) g_EnemyVy[slot] = kBounceSpeed;
  if (g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyVy[slot] = -kBounceSpeed;
  if (BombDue(age, g_EnemyHp[slot])) ThrowFireBomb(slot);
  if (age % kSwoopCycle == 0) FireRingAndHomers(slot);
  g_EnemyAge[slot] += 1;
  DrawTiamat(slot, 1);
  return 0;
}

// ---- Type 184: a fire bomb that arcs from the column it was thrown from (ParamA) to the
// target column (ParamB), reached at age 100, falling ever faster and mirrored back at the side
// edges; below the screen it becomes a full-height pillar that narrows to nothing in 20 frames
// (ParamC counts them) ----

namespace {
constexpr int kPillarFrames = 20;
constexpr int kBombLandsBelowY = 520;
constexpr int kPillarHeight = 640;
constexpr int kPillarCentreY = 320;
constexpr int kPillarSprite = 185;
constexpr int kFireTint = 50;

void FlyFireBomb(int slot) {
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] = (g_EnemyParamB[slot] * age + (100 - age) * g_EnemyParamA[slot]) / 100;
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (age % 4 == 3) g_EnemyVy[slot] += 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kFirePillar.sprite, 2.0, EnemyDegreeUnits(10.0 * g_EnemyAge[slot]));
  if (g_EnemyX[slot] < 0) g_EnemyX[slot] = -g_EnemyX[slot];
  if (g_EnemyX[slot] > FIELD_WIDTH) g_EnemyX[slot] = 2 * FIELD_WIDTH - g_EnemyX[slot];
  if (g_EnemyY[slot] > kBombLandsBelowY) {
    g_EnemyParamC[slot] = kPillarFrames;
    PlayBossSound(kBombSound);
  }
}

// The pillar's box is 5 px per frame left minus 10 wide: 0 and then -5 on its last two frames,
// where it touches nothing.
void BurnAsPillar(int slot) {
  g_EnemyHitHeight[slot] = kPillarHeight;
  g_EnemyHitWidth[slot] = 5 * g_EnemyParamC[slot] - 10;
  g_EnemyY[slot] = kPillarCentreY;
  g_EnemyParamC[slot] -= 1;
  if (g_EnemyParamC[slot] == 0) DepartEnemy();
  const int h = 5 * g_EnemyParamC[slot] / 2;
  const int x = g_EnemyX[slot];
  DrawImageStretched(x + h, 0, x - h, FIELD_HEIGHT, g_SpriteImages[kPillarSprite], 1);
}

} // namespace

int SpawnEnemyType184() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kFirePillar, g_SpawnX, g_SpawnY);
  v.vy = g_SpawnParam2;
  v.paramA = g_SpawnX;
  v.paramB = g_SpawnParam1;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType184() {
  if (MinionDiedThisFrame(kFirePillar, kSilent)) return 0;
  const int slot = g_CurrentSlot;
  SetDrawTint(kFireTint, kFireTint, kFireTint);
  if (g_EnemyParamC[slot] == 0) FlyFireBomb(slot);
  else BurnAsPillar(slot);
  SetDrawTint(255, 255, 255);
  return 0;
}

// ---- Type 185 ----
// ParamA: the direction count, which turns the crawl a quarter every 1000 frames and every
// 5000 HP lost (left, down, right, up); ParamB: the damage step (one per 7000 HP lost); ParamC:
// the half-width of the rest window near the start of each 500-frame cycle; g_BossWork[0]: the
// phase of the cycle's first fan.

namespace {

constexpr int kAbyssCycle = 500;
constexpr int kGatherPhase = 450;   // from here on it rests and releases nothing
constexpr int kGatherSoundPhase = 485;
constexpr int kSecondFanOffset = 225;
constexpr int kWrapMargin = 60;

void DrawAbyssBeast(int slot, int alive) { DrawBodyOf(kAbyssBeast, slot, alive); }

void Crawl(int slot) {
  const int step = 2 * (g_EnemyParamB[slot] / 4) + 4;
  switch (g_EnemyParamA[slot] % 4) {
    case 0: g_EnemyX[slot] -= step; break;
    case 1: g_EnemyY[slot] += step; break;
    case 2: g_EnemyX[slot] += step; break;
    case 3: g_EnemyY[slot] -= step; break;
    default: break;
  }
}

// 24 bullets leaving toward the ship at 3 px/frame, each bending by its own sweep from -150 to
// 195 degree units over 100 frames.
void FireSwirlFan(int slot) {
  AimBulletFromEnemy(slot, 20, 20, 40, 4, 4);
  g_SpawnAngle = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  g_SpawnParam1 = 30;
  g_SpawnParam4 = 100;
  g_SpawnParam3 = -150;
  for (int k = 0; k < 24; ++k) {
    SpawnEnemyBulletType16();
    g_SpawnParam3 += 15;
  }
}

// Past an edge by more than 60 px it comes back in at the opposite edge, at a drawn place
// along it; the four tests run in this order on what the previous ones left.
void WrapRound(int slot) {
  int& x = g_EnemyX[slot];
  int& y = g_EnemyY[slot];
  if (x < -kWrapMargin) {
    x = FIELD_WIDTH + kWrapMargin;
    y = RandomUpTo(FIELD_HEIGHT);
  }
  if (x > FIELD_WIDTH + kWrapMargin) {
    x = -kWrapMargin;
    y = RandomUpTo(FIELD_HEIGHT);
  }
  if (y < -kWrapMargin) {
    y = FIELD_HEIGHT + kWrapMargin;
    x = RandomUpTo(FIELD_WIDTH);
  }
  if (y > FIELD_HEIGHT + kWrapMargin) {
    y = -kWrapMargin;
    x = RandomUpTo(FIELD_WIDTH);
  }
}

} // namespace

int SpawnEnemyType185() {
  if (!FindBossSlot()) return 0;
  FillBossSlot(BossSpawnValues(kAbyssBeast), {0, 0, 0, 0, 0});
  return 0;
}

int UpdateEnemyType185() {
  if (RunBossDeath(kAbyssBeast, DrawAbyssBeast)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  const int age = g_EnemyAge[slot];
  const int p = age % kAbyssCycle;
  const int lost = kAbyssBeast.row.hp - hp;
  g_EnemyParamB[slot] = lost / 7000;
  g_EnemyParamA[slot] = (age + 11200 - hp / 5) / 1000;
  const int a = g_EnemyParamA[slot], c = g_EnemyParamC[slot];
  const bool resting = a - c < p && p < a + c;
  if (p < kGatherPhase && !resting) Crawl(slot);
  if (p == 0) {
    g_EnemyParamC[slot] = lost / 2800 + 10;
    g_BossWork[0] = RandomUpTo(300) + 100;
  }
  if (p < kGatherPhase && g_LiveEnemyCount < lost / 8000 + 12) {
    g_SpawnParam1 = 5;
    const int degrees = RandomUpTo(360);
    g_SpawnAngle = EnemyDegreeUnits(degrees);
    SpawnMinionAt(g_EnemyX[slot], g_EnemyY[slot], SpawnEnemyType186);
  }
  if (p == kGatherSoundPhase) PlayBossSound(kGatherSound);
  if (p == g_BossWork[0] || p == (g_BossWork[0] + kSecondFanOffset) % kGatherPhase)
    FireSwirlFan(slot);
  g_EnemyAge[slot] += 1;
  DrawAbyssBeast(slot, 1);
  WrapRound(slot);
  return 0;
}

// ---- Type 186: a mote of dark matter. It drifts out from its origin (vx, vy) along its
// heading, ParamA pixels away, growing by its speed ParamB; its states (ParamC) follow the age
// of the boss in slot 0: frozen at q 470 (q = that age mod 500), at q 485 it takes the ship's
// position as its new origin and its own distance from it, from q 499 it slides onto that point
// in 60 frames, then it shoots off in a drawn direction at 6 px/frame ----

namespace {

constexpr int kMoteSpreading = 0, kMoteFrozen = 1, kMoteCollapsing = 2, kMoteScattering = 3;
constexpr int kMoteFreezePhase = 470, kMoteAimPhase = 485, kMoteCollapsePhase = 499;
constexpr int kCollapseFrames = 60;
constexpr int kScatterSpeed = 6;
constexpr int kMoteLifetime = 700;

bool MoteShouldDie(int slot) {
  return g_BossMaxHp == 0 || g_EnemyAge[slot] > kMoteLifetime || g_EnemyHp[0] < 1;
}

void PlaceMote(int slot, int q) {
  const float a = g_EnemyAngle[slot];
  if (g_EnemyParamC[slot] == kMoteCollapsing) {
    const int dist = g_EnemyParamB[slot], left = g_EnemyParamA[slot];
    g_EnemyX[slot] = g_EnemyVx[slot] + AlongX(a, dist, left, kCollapseFrames);
    g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(a, dist, left, kCollapseFrames);
    g_EnemyParamA[slot] -= 1;
    if (g_EnemyParamA[slot] == 0) {
      g_EnemyParamC[slot] = kMoteScattering;
      const int degrees = RandomUpTo(360);
      g_EnemyAngle[slot] = EnemyDegreeUnits(degrees);
    }
  } else if (q < kMoteFreezePhase) {
    g_EnemyX[slot] = g_EnemyVx[slot] + AlongX(a, g_EnemyParamA[slot]);
    g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(a, g_EnemyParamA[slot]);
  }
}

void FollowTheGathering(int slot, int q) {
  if (q == kMoteFreezePhase) g_EnemyParamC[slot] = kMoteFrozen;
  if (q == kMoteAimPhase) {
    g_EnemyAngle[slot] = AimAt(g_PlayerX, g_PlayerY, g_EnemyX[slot], g_EnemyY[slot]);
    g_EnemyParamB[slot] = TruncateToInt(g_AimDistance);
    g_EnemyVx[slot] = g_PlayerX;
    g_EnemyVy[slot] = g_PlayerY;
  }
  if (q == kMoteCollapsePhase) {
    g_EnemyParamC[slot] = kMoteCollapsing;
    g_EnemyParamA[slot] = kCollapseFrames;
  }
}

// Past an edge the origin moves to the opposite side on the same line and the distance starts
// again, so a spreading mote wraps round; a collapsing or scattering one leaves instead. Each
// test runs only while the mote is still in its slot.
void WrapMote(int slot) {
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const int lo = -FIELD_MARGIN, right = FIELD_WIDTH + FIELD_MARGIN;
  const int bottom = FIELD_HEIGHT + FIELD_MARGIN;
  const int origins[4][2] = {{right, y}, {lo, y}, {x, bottom}, {x, lo}};
  const bool past[4] = {x < lo, x > right, y < lo, y > bottom};
  for (int edge = 0; edge < 4; ++edge) {
    if (!EnemySlotInUse(slot) || !past[edge]) continue;
    if (g_EnemyParamC[slot] >= kMoteCollapsing) DepartEnemy();
    g_EnemyVx[slot] = origins[edge][0];
    g_EnemyVy[slot] = origins[edge][1];
    g_EnemyParamA[slot] = 0;
  }
}

} // namespace

int SpawnEnemyType186() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kDarkMatter, g_SpawnX, g_SpawnY);
  v.vx = g_SpawnX;
  v.vy = g_SpawnY;
  v.paramB = g_SpawnParam1;
  v.angle = g_SpawnAngle;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType186() {
  const int slot = g_CurrentSlot;
  if (MoteShouldDie(slot)) {
    KillMinion(kSilent, kDarkMatter.counter);
    return 0;
  }
  const int q = g_EnemyAge[0] % kAbyssCycle;
  PlaceMote(slot, q);
  g_EnemyAge[slot] += 1;
  if (g_EnemyParamC[slot] == kMoteSpreading) g_EnemyParamA[slot] += g_EnemyParamB[slot];
  if (g_EnemyParamC[slot] == kMoteScattering) g_EnemyParamA[slot] += kScatterSpeed;
  FollowTheGathering(slot, q);
  SetBlendMode(3, 255);
  DrawEnemySprite(kDarkMatter.sprite, 1.0, float(5 * g_EnemyAge[slot]));
  SetBlendMode(0, 255);
  WrapMote(slot);
  return 0;
}
