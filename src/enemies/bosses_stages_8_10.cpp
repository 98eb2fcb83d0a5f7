// The bosses of stages 8 to 10 and their minions: the twin wolves 21 and 22, which spring from
// wall to wall; type 23, five bullet curtains every 100 frames, whose erased bullets call the
// fire minions 24 and 25; type 26, the last story boss, which charges and runs eight patterns,
// with the dragon balls 27 that heal it when they reach it.
#include "common/turn_steps.h"
#include "enemies/boss_template.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "state/settings_record.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/player_state.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style; then the
// entry point, the episode whose closing scene follows, the capital paid and the HP held while
// dying.
constexpr BossRow kWhiteWolf{{21, 30000, 20, 90, 70, 0, 20, 10000, 0, 162, 3}, 640, 320, 7, 5000};
constexpr BossRow kBlackWolf{{22, 30000, 20, 90, 70, 0, 21, 10000, 0, 163, 3}, 0, 320, 7, 5000};
// Type 22 pays twice the capital when it takes the story path.
constexpr BossRow kBlackWolfStory{
    {22, 30000, 20, 90, 70, 0, 21, 10000, 0, 163, 3}, 0, 320, 7, 10000};
constexpr BossRow kDanmax{{23, 60000, 20, 100, 120, 0, 22, 20000, 0, 164, 3}, 640, 240, 8, 10000};
// Its score base is 100000 + 100 x the ship's HP at the moment of payment.
constexpr BossRow kDragoSoul{
    {26, 100000, 30, 58, 68, 0, 25, 100000, 0, 167, 3}, 640, 240, 9, 20000, -100000};
constexpr EnemyRow kHomura{24, 1, 20, 100, 50, ENEMY_FLAG_SHOT_IMMUNE, 23, 0, 0, 165, 1};
constexpr EnemyRow kKagutsuchi{25, 1, 25, 60, 200, ENEMY_FLAG_SHOT_IMMUNE, 24, 0, 0, 166, 1};
constexpr EnemyRow kDragoBall{27, 1, 10, 14, 14, ENEMY_FLAG_HARMLESS, 26, 0, 0, 168, 1};

constexpr int kMinionSoundLimit = 2; // these minions sound unless sound effects are off
constexpr int kChargeSound = 102;    // "mecha33.wav"

// Moves the enemy `distance` pixels along a heading.
void StepAlong(int slot, float heading, int distance) {
  g_EnemyX[slot] += AlongX(heading, distance);
  g_EnemyY[slot] += AlongY(heading, distance);
}

float AngleOffset(float a, double radians) { return float(double(a) + radians); }

} // namespace

// ---- Types 21 and 22 ----
// ParamA: the wall it clings to, numbered by the type; angle: that wall's orientation.
// Type 21: ParamB partner-down flag, ParamC rage. Type 22: ParamB rage, ParamC flag.
// The rage is 5 - HP / 6000; both values get 3 more while the partner is down.
// g_BossWork: [0] type 21's volley count, [1] type 22's.

namespace {

enum WallEdge { kRightWall, kFloor, kLeftWall, kCeiling };

struct Wolf {
  const BossRow* boss;
  const BossRow* storyBoss;
  WallEdge edgeOfWall[4]; // its wall numbers; the landing tests the edges in this order too
  int along;              // +1: it springs along a wall the way type 21 does, -1 the other way
  int volleyWork;         // its volley count in g_BossWork
  bool flagInParamB;
};

constexpr Wolf kWolves[2] = {
    {&kWhiteWolf, &kWhiteWolf, {kRightWall, kFloor, kLeftWall, kCeiling}, 1, 0, true},
    {&kBlackWolf, &kBlackWolfStory, {kLeftWall, kFloor, kRightWall, kCeiling}, -1, 1, false},
};

constexpr int kWolfVolleyPeriod = 150;
constexpr int kWolfVolleyRestartAlone = 50; // with the partner down: every 100 frames

int& WolfFlag(const Wolf& w, int slot) {
  return w.flagInParamB ? g_EnemyParamB[slot] : g_EnemyParamC[slot];
}

// The orientation of the wolf's image on each edge.
float WallAngle(WallEdge edge) {
  switch (edge) {
    case kRightWall: return -BATTLE_HALF_PI;
    case kFloor: return 0.0f;
    case kLeftWall: return BATTLE_HALF_PI;
    default: return BATTLE_PI;
  }
}

bool PastEdge(int slot, WallEdge edge) {
  switch (edge) {
    case kRightWall: return g_EnemyX[slot] > FIELD_WIDTH;
    case kFloor: return g_EnemyY[slot] > FIELD_HEIGHT;
    case kLeftWall: return g_EnemyX[slot] < 0;
    default: return g_EnemyY[slot] < 0;
  }
}

void DrawWolf(const Wolf& w, int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], w.boss->row.sprite, 2.0,
                   g_EnemyAngle[slot], alive);
}
void DrawWhiteWolf(int slot, int alive) { DrawWolf(kWolves[0], slot, alive); }
void DrawBlackWolf(int slot, int alive) { DrawWolf(kWolves[1], slot, alive); }

// Lands on a wall and springs off at once: away from it by 5 + a draw up to ParamB + 5, along it
// by 5 + a draw up to 5 + ParamC. The x velocity is drawn before the y velocity.
void LandOnWall(const Wolf& w, int slot, int wall) {
  const WallEdge edge = w.edgeOfWall[wall];
  g_EnemyParamA[slot] = wall;
  g_EnemyAngle[slot] = WallAngle(edge);
  const bool side = edge == kRightWall || edge == kLeftWall;
  if (edge == kRightWall) g_EnemyX[slot] = FIELD_WIDTH;
  if (edge == kLeftWall) g_EnemyX[slot] = 0;
  if (edge == kFloor) g_EnemyY[slot] = FIELD_HEIGHT;
  if (edge == kCeiling) g_EnemyY[slot] = 0;
  const int away = edge == kRightWall || edge == kFloor ? -1 : 1;
  const int along = (edge == kRightWall || edge == kCeiling ? 1 : -1) * w.along;
  const int spring = g_EnemyParamB[slot] + 5;
  const int drift = g_EnemyParamC[slot];
  if (side) {
    const int r = RandomUpTo(spring);
    g_EnemyVx[slot] = away * (5 + r);
    const int r5 = RandomUpTo(5);
    g_EnemyVy[slot] = along * (5 + r5 + drift);
    g_EnemyHitWidth[slot] = 70;
    g_EnemyHitHeight[slot] = 90;
  } else {
    const int r5 = RandomUpTo(5);
    g_EnemyVx[slot] = along * (5 + r5 + drift);
    const int r = RandomUpTo(spring);
    g_EnemyVy[slot] = away * (5 + r);
    g_EnemyHitWidth[slot] = 90;
    g_EnemyHitHeight[slot] = 70;
  }
}

// Two shots that accelerate to points level with the wolf and the ship: type 21's pair to the
// top and bottom edges, type 22's to the left and right edges.
void FireWolfPair(int slot, int pair) {
  AimBulletFromEnemy(slot, 10, 30, 20340, 0, 4);
  g_SpawnParam1 = 100;
  const int x = g_EnemyX[slot], y = g_EnemyY[slot];
  const int midX = (x + g_PlayerX) / 2, midY = (y + g_PlayerY) / 2;
  const int targets[2][2][2] = {{{midX, 0}, {midX, FIELD_HEIGHT}},
                                {{0, midY}, {FIELD_WIDTH, midY}}};
  for (const auto& t : targets[pair]) {
    g_SpawnAngle = AimAt(x, y, t[0], t[1]);
    SpawnEnemyBulletType28();
  }
}

void UpdateWolfAlive(int kind) {
  const Wolf& w = kWolves[kind];
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (kind == 0) g_EnemyAge[slot] += 1;
  const bool partnerDown = g_EnemyHp[0] <= 0 || g_EnemyHp[1] <= 0;
  const int rage = 5 - g_EnemyHp[slot] / 6000 + (partnerDown ? 3 : 0);
  const int flag = partnerDown ? 3 : 0;
  WolfFlag(w, slot) = flag;
  (w.flagInParamB ? g_EnemyParamC[slot] : g_EnemyParamB[slot]) = rage;
  if (kind == 1) g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] % 3 == 0) {
    switch (w.edgeOfWall[g_EnemyParamA[slot] & 3]) {
      case kRightWall: g_EnemyVx[slot] += 1; break;
      case kFloor: g_EnemyVy[slot] += 1; break;
      case kLeftWall: g_EnemyVx[slot] -= 1; break;
      case kCeiling: g_EnemyVy[slot] -= 1; break;
    }
  }
  int& count = g_BossWork[w.volleyWork];
  count += 1;
  if (count > kWolfVolleyPeriod) {
    FireWolfPair(slot, kind);
    if (flag != 0) FireWolfPair(slot, 1 - kind);
    count = flag != 0 ? kWolfVolleyRestartAlone : 0;
  }
  for (int wall = 0; wall < 4; ++wall)
    if (PastEdge(slot, w.edgeOfWall[wall])) LandOnWall(w, slot, wall);
  DrawWolf(w, slot, 1);
}

// The twin's death. The story path waits for both; the clear starts with the second to fall;
// the boss rush's items come once for the pair: from the wolf that saw its partner down while
// alive, or from type 21 when neither did (both fell in one frame).
bool RunWolfDeath(int kind) {
  const Wolf& w = kWolves[kind];
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] >= 1) return false;
  const bool bothDown = g_EnemyHp[0] < 1 && g_EnemyHp[1] < 1;
  if (bothDown && BossStoryPathDue(*w.boss)) {
    TakeBossStoryPath(*w.storyBoss);
    return true;
  }
  const int ownFlag = WolfFlag(w, slot);
  const bool rushStep = ownFlag != 0 || (kind == 0 && ownFlag == 0 && g_EnemyParamC[1] == 0);
  RunBossDeathSequenceFrame(*w.boss, kind == 0 ? DrawWhiteWolf : DrawBlackWolf,
                            bothDown && g_ClearTimer == 0, rushStep);
  return true;
}

// The twins make no empty-field test: the stage spawns them together, into slots 0 and 1.
void SpawnWolf(const BossRow& boss, float angle) {
  if (!FindFreeEnemySlot()) return;
  EnemySpawnValues v = BossSpawnValues(boss);
  v.angle = angle;
  FillBossSlot(v, {0, -75, 0, 0, 0});
}

} // namespace

int SpawnEnemyType021() {
  SpawnWolf(kWhiteWolf, 0.0f);
  return 0;
}

// The white wolf, slot 0: fires its pair to the top and bottom.
int UpdateEnemyType021() {
  if (!RunWolfDeath(0)) UpdateWolfAlive(0);
  return 0;
}

int SpawnEnemyType022() {
  SpawnWolf(kBlackWolf, BATTLE_PI);
  return 0;
}

// The black wolf, slot 1: fires its pair to the left and right, 75 frames after the white one.
int UpdateEnemyType022() {
  if (!RunWolfDeath(1)) UpdateWolfAlive(1);
  return 0;
}

// ---- Type 23 ----
// vx, vy: velocity, or the target point of the glide; ParamA: glide frame; ParamB, ParamC: the
// glide's start point. g_BossWork[k]: the accumulator of volley k.

namespace {

constexpr int kVolleyCount = 5;
constexpr int kVolleyPeriod = 100;
constexpr int kGlideFrames = 50;
constexpr int kGlideBands[4] = {0, 240, 120, 360};

void DrawDanmax(int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot] - 20, kDanmax.row.sprite, 2.0, 0.0f,
                   alive);
}

// Holds its ground above 40000 HP, bounces about the right part of the field down to 20001,
// then glides to a drawn point of the right edge every 50 frames.
void MoveDanmax(int slot, int hp) {
  int& x = g_EnemyX[slot];
  int& y = g_EnemyY[slot];
  if (hp > 40000) {
    if (x > 500) x -= 1;
    return;
  }
  if (hp > 20000) {
    x += g_EnemyVx[slot];
    y += g_EnemyVy[slot];
    if (x < 500) g_EnemyVx[slot] = 2;
    else if (x > FIELD_WIDTH) g_EnemyVx[slot] = -2;
    if (y < 0) g_EnemyVy[slot] = 2;
    else if (y > FIELD_HEIGHT) g_EnemyVy[slot] = -2;
    return;
  }
  if (g_EnemyParamA[slot] % kGlideFrames == 0) {
    const int tx = RandomUpTo(140);
    g_EnemyVx[slot] = 500 + tx;
    const int ty = RandomUpTo(120);
    g_EnemyVy[slot] = ty + kGlideBands[g_EnemyAge[slot] % 200 / 50];
    g_EnemyParamB[slot] = x;
    g_EnemyParamC[slot] = y;
    g_EnemyParamA[slot] = 0;
  }
  const int t = g_EnemyParamA[slot] += 1;
  x = (g_EnemyVx[slot] * t + (kGlideFrames - t) * g_EnemyParamB[slot]) / kGlideFrames;
  y = (g_EnemyVy[slot] * t + (kGlideFrames - t) * g_EnemyParamC[slot]) / kGlideFrames;
}

// The look of a volley, drawn first: red and erasable (colour 1, the code) when a draw up to
// 60000 falls below the HP, else blue and not erasable (colour 3, the code + 1).
void StartVolley(int slot, int code, int size) {
  const int roll = RandomUpTo(60000);
  const bool red = roll < g_EnemyHp[slot];
  AimBulletFromEnemy(slot, 10, size, red ? code : code + 1, red ? 1 : 3, 4);
}

void FireVolley(int slot, int k) {
  switch (k) {
    case 0: { // 18 arcs, sweeping alternately either way
      StartVolley(slot, 40, 8);
      g_SpawnParam1 = 20;
      g_SpawnParam4 = 50;
      const int base = RandomUpTo(360);
      for (int n = 0; n < 18; ++n) {
        g_SpawnAngle = EnemyDegreeUnitsPlus(base, (n + 1) * double(TURN_STEP_20));
        g_SpawnParam3 = n % 2 == 0 ? -365 : 365;
        SpawnEnemyBulletType16();
      }
      break;
    }
    case 1: // a ring of 36 whose outer bullets accelerate least
      StartVolley(slot, 90, 8);
      g_SpawnParam1 = 10;
      for (int n = 0; n < 36; ++n) {
        g_SpawnAngle = EnemyDegreeUnits(10 * n);
        g_SpawnParam2 = 36 - n / 2;
        SpawnEnemyBulletType05();
      }
      break;
    case 2: // ten that aim while they wait and launch one after another
      StartVolley(slot, 40, 15);
      g_SpawnParam1 = 90;
      for (int n = 0; n < 10; ++n) {
        g_SpawnParam3 = 100 + 5 * n;
        SpawnEnemyBulletType19();
      }
      break;
    case 3: { // 36 that drift together, then fan out at drawn speeds and frames
      StartVolley(slot, 90, 10);
      g_SpawnParam1 = 10;
      const int heading = RandomUpTo(360);
      g_SpawnAngle = EnemyDegreeUnits(heading);
      for (int n = 0; n < 36; ++n) {
        g_SpawnParam3 = 100 * n;
        const int speed = RandomUpTo(10);
        g_SpawnParam2 = 10 + speed;
        const int frame = RandomUpTo(50);
        g_SpawnParam4 = 150 + frame;
        SpawnEnemyBulletType11();
      }
      break;
    }
    default: { // a ring of 8 carried to the left
      StartVolley(slot, 90, 5);
      g_SpawnParam1 = 5;
      g_SpawnParam3 = -20;
      g_SpawnParam4 = 0;
      const int base = RandomUpTo(360);
      for (int n = 0; n < 8; ++n) {
        g_SpawnAngle = EnemyDegreeUnitsPlus(base, n * double(0.78537315f));
        SpawnEnemyBulletType04();
      }
      break;
    }
  }
}

} // namespace

int SpawnEnemyType023() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kDanmax);
  v.vx = 2;
  v.vy = 2;
  FillBossSlot(v, {0, 0, 0, 0, 0});
  g_CutBulletCount = 0;
  return 0;
}

// Five volleys every 100 frames, mostly red and erasable at full HP and mostly blue near death;
// every ten bullets the ship erases call a fire minion.
int UpdateEnemyType023() {
  if (RunBossDeath(kDanmax, DrawDanmax)) return 0;
  const int slot = g_CurrentSlot;
  const int hp = g_EnemyHp[slot];
  g_EnemyAge[slot] += 1;
  MoveDanmax(slot, hp);
  for (int k = 0; k < kVolleyCount; ++k) {
    if (g_BossWork[k] > kVolleyPeriod) {
      g_BossWork[k] -= kVolleyPeriod;
      FireVolley(slot, k);
    }
  }
  if (g_CutBulletCount > 10 && g_EnemyAge[slot] % 10 == 0) {
    g_CutBulletCount -= 10;
    g_SpawnParam1 = -5;
    const int drift = RandomUpTo(6);
    g_SpawnParam2 = drift - 3;
    SpawnMinionAt(g_EnemyX[slot], g_EnemyY[slot],
                  hp >= 30000 ? SpawnEnemyType024 : SpawnEnemyType025);
  }
  for (int k = 0; k < kVolleyCount; ++k) g_BossWork[k] += 1;
  DrawDanmax(slot, 1);
  return 0;
}

// ---- Type 24: a flame thrown with (g_SpawnParam1, g_SpawnParam2), pulled left ----

int SpawnEnemyType024() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kHomura, g_SpawnX, g_SpawnY);
  v.vx = g_SpawnParam1;
  v.vy = g_SpawnParam2;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType024() {
  if (MinionDiedThisFrame(kHomura, kMinionSoundLimit)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyAge[slot] % 3 == 0) g_EnemyVx[slot] -= 1;
  if (g_EnemyVy[slot] > 0) g_EnemyVy[slot] -= 1;
  else if (g_EnemyVy[slot] < 0) g_EnemyVy[slot] += 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kHomura.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -60) DepartEnemy();
  return 0;
}

// ---- Type 25: a pillar of fire sweeping left at 7 px/frame ----

int SpawnEnemyType025() {
  if (!FindFreeEnemySlot()) return 0;
  FillEnemySlot(SpawnValuesOf(kKagutsuchi, g_SpawnX, g_SpawnY));
  return 0;
}

int UpdateEnemyType025() {
  if (MinionDiedThisFrame(kKagutsuchi, kMinionSoundLimit)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= 7;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kKagutsuchi.sprite, 1.9, 0.0f);
  if (g_EnemyX[slot] < -60) DepartEnemy();
  return 0;
}

// ---- Type 26 ----
// ParamA: distance to the ship; ParamB: the pattern (0..3 low, 4..7 high).
// g_BossWork: [0] dash cycle count of the high patterns, [1] next low pattern, [2] HP of the last
// frame (and the next high pattern), [3] state: charge while at or below 0, else a pattern (its
// parity picks the side-step), [4] charge frames.

namespace {

constexpr int kPatternFrames = 300;
constexpr int kChargeLongest = 120;
constexpr int kChargeNoLongerEnds = 90; // from here only the longest charge ends it
constexpr int kDashCycleEnd = 30;
constexpr int kDashFrames = 20;

// (b, a) of the charge armed after each pattern: HP x b / 100000 + a frames to the next attack.
constexpr int kChargeArming[8][2] = {{-20, -15}, {-60, -45},  {-80, -60}, {-100, -75},
                                     {-60, -45}, {-60, -45}, {-60, -45}, {-60, -45}};

void DrawDragoSoul(int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], kDragoSoul.row.sprite, 1.0, 0.0f, alive);
}

float AimAtShip(int slot) { return AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY); }

void PlayChargeSound() {
  if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[kChargeSound], 1, 1);
}

// Faces the ship and gathers; a hit keeps it gathering five more frames and pushes it back. The
// charge ends when its count reaches 1, or at the latest after 120 frames, with a homing shot
// that leaves away from the ship and curves back.
void DragoCharge(int slot) {
  const int hp = g_EnemyHp[slot];
  g_EnemyAngle[slot] = AimAtShip(slot);
  g_BossWork[3] += 1;
  g_BossWork[4] += 1;
  if (hp < g_BossWork[2]) {
    if (g_BossWork[3] > -5) g_BossWork[3] = -5;
    StepAlong(slot, AngleOffset(g_EnemyAngle[slot], BATTLE_PI), 5);
  }
  if (g_BossWork[4] == kChargeNoLongerEnds) {
    g_BossWork[3] = -5000;
  } else if (g_BossWork[4] == kChargeLongest) {
    const int r = RandomUpTo(1);
    g_BossWork[3] = 2 + r;
    PlayChargeSound();
  } else if (g_BossWork[3] == 1) {
    const int r = RandomUpTo(1);
    g_BossWork[3] = 1 + r;
    PlayChargeSound();
  }
  if (g_BossWork[3] > 0) {
    AimBulletFromEnemy(slot, 10, 20, 12340, 4, 4);
    g_SpawnParam1 = (150000 - hp) / 30000 + 5;
    g_SpawnParam3 = (150000 - hp) / 30000 * 4 + 20;
    g_SpawnParam4 = 300;
    g_SpawnAngle = AimAt(g_PlayerX, g_PlayerY, g_EnemyX[slot], g_EnemyY[slot]);
    SpawnEnemyBulletType02();
  }
  if (g_EnemyX[slot] < 0) g_EnemyX[slot] += 20;
  if (g_EnemyX[slot] > FIELD_WIDTH) g_EnemyX[slot] -= 20;
  if (g_EnemyY[slot] < 0) g_EnemyY[slot] += 20;
  if (g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyY[slot] -= 20;
}

// After a high pattern the next low one (0, then onward by 1 or 2), else a high one from the
// last frame's HP; either way one draw.
void ChooseDragoPattern(int slot) {
  if (g_EnemyParamB[slot] > 3) {
    g_EnemyParamB[slot] = g_BossWork[1] % 4;
    const int r = RandomUpTo(2);
    g_BossWork[1] += 1 + r;
  } else {
    g_EnemyParamB[slot] = g_BossWork[2] % 4 + 4;
    const int r = RandomUpTo(2);
    g_BossWork[2] += 1 + r;
  }
  g_BossWork[0] = 0;
}

// Keeps between `nearer` and `farther` pixels of the ship, 10 px a frame.
void KeepDistance(int slot, int nearer, int farther) {
  const float a = g_EnemyAngle[slot];
  if (g_EnemyParamA[slot] < nearer) StepAlong(slot, AngleOffset(a, BATTLE_PI), 10);
  if (g_EnemyParamA[slot] > farther) StepAlong(slot, a, 10);
}

// Pattern 2: flies straight and bounces off each edge at a drawn angle, leaving a trail.
void DragoBounce(int slot, int hp) {
  g_EnemyFlags[slot] = ENEMY_FLAG_HARMLESS;
  StepAlong(slot, g_EnemyAngle[slot], 20);
  if (g_EnemyX[slot] < 0) {
    const int r = RandomUpTo(90);
    g_EnemyAngle[slot] = EnemyDegreeUnits(r);
    g_EnemyX[slot] = 0;
  }
  if (g_EnemyX[slot] > FIELD_WIDTH) {
    const int r = RandomUpTo(90);
    g_EnemyAngle[slot] = EnemyDegreeUnitsPlus(r, BATTLE_PI);
    g_EnemyX[slot] = FIELD_WIDTH;
  }
  if (g_EnemyY[slot] < 0) {
    const int r = RandomUpTo(90);
    g_EnemyAngle[slot] = EnemyDegreeUnitsPlus(-r, BATTLE_PI);
    g_EnemyY[slot] = 0;
  }
  if (g_EnemyY[slot] > FIELD_HEIGHT) {
    const int r = RandomUpTo(90);
    g_EnemyAngle[slot] = EnemyDegreeUnits(-r);
    g_EnemyY[slot] = FIELD_HEIGHT;
  }
  if (g_EnemyAge[slot] % (hp / 20000 + 6) == 0) {
    AimBulletFromEnemy(slot, 5, 20, 41, 3, 4);
    g_SpawnParam1 = 1000 - hp / 200;
    SpawnEnemyBulletType06();
  }
}

// Patterns 4 to 7: a dash away from the ship in the first 21 frames of every 31, across the
// wrapping field.
void DragoDash(int slot) {
  if (g_BossWork[0] == 0) {
    const int r = RandomUpTo(180);
    const float heading = float(double(g_EnemyAngle[slot]) + double(BATTLE_HALF_PI) +
                                double(r) * double(DEGREE_UNIT));
    g_EnemyVx[slot] = AlongX(heading, 10);
    g_EnemyVy[slot] = AlongY(heading, 10);
  }
  if (g_BossWork[0] <= kDashFrames) {
    g_EnemyX[slot] += g_EnemyVx[slot];
    g_EnemyY[slot] += g_EnemyVy[slot];
  }
  if (g_EnemyX[slot] < 0) g_EnemyX[slot] = FIELD_WIDTH;
  if (g_EnemyX[slot] > FIELD_WIDTH) g_EnemyX[slot] = 0;
  if (g_EnemyY[slot] < 0) g_EnemyY[slot] = FIELD_HEIGHT;
  if (g_EnemyY[slot] > FIELD_HEIGHT) g_EnemyY[slot] = 0;
}

void MoveDragoSoul(int slot, int hp) {
  const float a = g_EnemyAngle[slot];
  const bool even = g_BossWork[3] % 2 == 0;
  switch (g_EnemyParamB[slot]) {
    case 0:
      StepAlong(slot, AngleOffset(a, even ? BATTLE_HALF_PI : -BATTLE_HALF_PI), 10);
      KeepDistance(slot, 200 - hp / 1000, 320 - hp / 1000);
      break;
    case 1:
      StepAlong(slot, AngleOffset(a, even ? -BATTLE_HALF_PI : BATTLE_HALF_PI), 30);
      KeepDistance(slot, 300, 320);
      break;
    case 2: DragoBounce(slot, hp); break;
    case 3:
      g_EnemyX[slot] += 30;
      if (g_EnemyX[slot] > 760) {
        const int back = RandomUpTo(50);
        g_EnemyX[slot] = -120 - back;
        const int band = RandomUpTo(1);
        const int offset = RandomUpTo(60);
        g_EnemyY[slot] = 420 * band + offset;
      }
      break;
    default: DragoDash(slot); break;
  }
}

// A slow shot in a drawn direction (patterns 0 and 5).
void FireDragoDrift(int slot) {
  AimBulletFromEnemy(slot, 10, 10, 40, 1, 4);
  g_SpawnParam1 = 15;
  const int units = RandomUpTo(360);
  g_SpawnAngle = EnemyDegreeUnits(units);
  SpawnEnemyBulletType03();
}

// Pattern 3: below the middle a shot thrown upward that falls back, above it one thrown
// downward that rises back; none on the middle line itself.
void FireDragoThrown(int slot) {
  const int y = g_EnemyY[slot];
  if (y == 240) return;
  if (y > 240) AimBulletFromEnemy(slot, 15, 24, 15340, 1, 4);
  else AimBulletFromEnemy(slot, 10, 24, 20340, 1, 4);
  g_SpawnParam1 = 0;
  g_SpawnParam2 = y > 240 ? -5 : 5;
  g_SpawnParam3 = 20;
  if (y > 240) SpawnEnemyBulletType17();
  else SpawnEnemyBulletType18();
}

void SpawnDragoBall(int slot) { SpawnMinionAt(g_EnemyX[slot], g_EnemyY[slot], SpawnEnemyType027); }

void DragoAttacks(int slot, int hp) {
  const int age = g_EnemyAge[slot];
  const int cycle = g_BossWork[0];
  switch (g_EnemyParamB[slot]) {
    case 0:
      if (g_LiveEnemyCount < 30) SpawnDragoBall(slot);
      if (age % 5 == 0) FireDragoDrift(slot);
      break;
    case 1:
      if (age % 3 == 0 && age % kPatternFrames > 10 && age % kPatternFrames < 200) {
        AimBulletFromEnemy(slot, 15, 10, 0, 0, 14);
        g_SpawnParam1 = 100;
        g_SpawnParam3 = 100;
        SpawnEnemyBulletType19();
      }
      break;
    case 3:
      if (age % (hp / 50000 + 3) == 0) FireDragoThrown(slot);
      break;
    case 4:
      if (cycle == 25 || cycle == 30) {
        for (int i = 0; i < 4; ++i) {
          AimBulletFromEnemy(slot, 10, 15, 41, 3, 4);
          g_SpawnParam1 = 20;
          const int units = RandomUpTo(360);
          g_SpawnAngle = EnemyDegreeUnits(units);
          SpawnEnemyBulletType03();
        }
      }
      break;
    case 5:
      if (cycle > kDashFrames && g_LiveEnemyCount < ENEMY_SLOT_COUNT) SpawnDragoBall(slot);
      if (age % 5 == 0) FireDragoDrift(slot);
      break;
    case 6:
      if (cycle == 30) {
        AimBulletFromEnemy(slot, 15, 20, 340 + (30 - hp / 10000) * 1000, 1, 4);
        g_SpawnParam1 = 80;
        g_SpawnAngle = AimAtShip(slot);
        SpawnEnemyBulletType03();
      }
      break;
    case 7:
      if (cycle == 20 || cycle == 25 || cycle == 30) {
        AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
        const int units = RandomUpTo(360);
        g_SpawnAngle = EnemyDegreeUnits(units);
        g_SpawnParam1 = 50;
        g_SpawnParam2 = 50;
        g_SpawnParam3 = 50;
        SpawnEnemyBulletType14();
      }
      break;
    default: break;
  }
}

void DragoPatternFrame(int slot) {
  const int hp = g_EnemyHp[slot];
  AimAtShip(slot);
  g_EnemyParamA[slot] = TruncateToInt(g_AimDistance);
  if (g_EnemyAge[slot] % kPatternFrames == 0) ChooseDragoPattern(slot);
  g_BossWork[4] = 0;
  if (g_EnemyParamB[slot] != 2) g_EnemyAngle[slot] = AimAtShip(slot);
  g_EnemyAge[slot] += 1;
  MoveDragoSoul(slot, hp);
  const int pattern = g_EnemyParamB[slot];
  if (g_EnemyAge[slot] % kPatternFrames == 0 && pattern >= 0 && pattern < 8)
    g_BossWork[3] = hp * kChargeArming[pattern][0] / 100000 + kChargeArming[pattern][1];
  DragoAttacks(slot, hp);
  if (pattern >= 4) g_BossWork[0] = g_BossWork[0] >= kDashCycleEnd ? 0 : g_BossWork[0] + 1;
}

} // namespace

int SpawnEnemyType026() {
  if (!FindBossSlot()) return 0;
  FillBossSlot(SpawnValuesOf(kDragoSoul.row, g_SpawnX, g_SpawnY), {0, 0, 0, 0, 0});
  return 0;
}

// Alternates charges, which end in a homing shot, with 300-frame patterns.
int UpdateEnemyType026() {
  BossRow boss = kDragoSoul;
  boss.row.scoreBase = 100000 + 100 * g_PlayerHp;
  if (RunBossDeath(boss, DrawDragoSoul)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyFlags[slot] = 0;
  if (g_BossWork[3] <= 0) DragoCharge(slot);
  else DragoPatternFrame(slot);
  g_BossWork[2] = g_EnemyHp[slot];
  DrawDragoSoul(slot, 1);
  return 0;
}

// ---- Type 27: a dragon ball; ParamA distance to the boss, ParamB orbit speed, ParamC the
// orbit radius ----

int SpawnEnemyType027() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kDragoBall, g_SpawnX, g_SpawnY);
  const int rx = RandomUpTo(1);
  v.vx = 4 * rx - 2;
  const int ry = RandomUpTo(1);
  v.vy = 4 * ry - 2;
  const int orbit = RandomUpTo(20);
  v.paramB = 20 + orbit;
  FillEnemySlot(v);
  return 0;
}

// Orbits the boss during its pattern 0 (or the charge after it), drifts and bounces otherwise,
// and from age 50 flies into the boss, healing it by 50.
int UpdateEnemyType027() {
  if (MinionDiedThisFrame(kDragoBall, kMinionSoundLimit)) return 0;
  const int slot = g_CurrentSlot;
  const float toBoss = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_EnemyX[0], g_EnemyY[0]);
  const int distance = TruncateToInt(g_AimDistance);
  g_EnemyParamA[slot] = distance;
  g_EnemyParamC[slot] = 100;
  g_EnemyAngle[slot] = toBoss;
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] >= 50) {
    StepAlong(slot, toBoss, 10);
    if (distance < 40) {
      DepartEnemy();
      g_EnemyHp[0] += 50;
    }
  } else if (g_EnemyParamB[0] == 0) {
    StepAlong(slot, AngleOffset(toBoss, BATTLE_HALF_PI), g_EnemyParamB[slot]);
    if (distance < g_EnemyParamC[slot] - 20) StepAlong(slot, AngleOffset(toBoss, BATTLE_PI), 20);
    if (distance > g_EnemyParamC[slot] + 20) StepAlong(slot, toBoss, 20);
  } else {
    g_EnemyX[slot] += g_EnemyVx[slot];
    g_EnemyY[slot] += g_EnemyVy[slot];
    BounceInsideField(slot);
  }
  DrawEnemySprite(kDragoBall.sprite, 1.0, 0.0f);
  return 0;
}
