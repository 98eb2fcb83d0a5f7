// Regular enemies 71 to 82: a rolling doll that bursts into a returning ring (71), a shot-proof
// statue fixed to the scrolling scenery (72), a cat and a raccoon that dash in spurts and throw
// a spreading cross (73, 74), a bear that climbs and leaps (75), two ogres thrown back from
// their edge three times (76, 77), two goblins that loop (78, 79), two stars that fly three
// loops (80, 81) and a snow child that rises from the ground (82). All die silently.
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
#include "common/screen_utils.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style.
constexpr EnemyRow kDaruma{71, 150, 20, 30, 30, 0, 70, 80, 8, 73, 1};
constexpr EnemyRow kShisa{72, 1, 10, 22, 28, ENEMY_FLAG_SHOT_IMMUNE, 71, 300, 30, 121, 3};
constexpr EnemyRow kLuckyCat{73, 250, 20, 34, 54, ENEMY_FLAG_HARMLESS, 72, 150, 15, 116, 3};
constexpr EnemyRow kRaccoon{74, 250, 20, 34, 54, ENEMY_FLAG_HARMLESS, 73, 150, 15, 117, 3};
constexpr EnemyRow kCarvedBear{75, 500, 30, 74, 60, 0, 74, 120, 12, 38, 3};
constexpr EnemyRow kRedOgre{76, 350, 20, 50, 60, ENEMY_FLAG_HARMLESS, 75, 150, 15, 127, 3};
constexpr EnemyRow kBlueOgre{77, 350, 20, 50, 60, ENEMY_FLAG_HARMLESS, 76, 150, 15, 128, 3};
constexpr EnemyRow kKuramaTengu{78, 150, 20, 38, 44, 0, 77, 100, 10, 43, 3};
constexpr EnemyRow kCrowTengu{79, 100, 20, 38, 44, 0, 78, 90, 9, 44, 1};
constexpr EnemyRow kStarmy{80, 60, 20, 26, 30, 0, 79, 50, 5, 26, 1};
constexpr EnemyRow kStaryu{81, 60, 20, 26, 30, 0, 80, 50, 5, 27, 1};
constexpr EnemyRow kSnowChild{82, 200, 20, 26, 30, ENEMY_FLAG_HARMLESS, 81, 200, 20, 95, 3};

constexpr float kEighteenUnits = 0.31414926f; // the goblins' loop step
constexpr float kNineUnits = 0.15707463f;     // the stars' loop step
constexpr float kRingStep = 0.62829852f;      // 36 degree units between the doll's ring bullets

constexpr EnemyShot kRingShot{10, 12, 40, 1, 4};
constexpr EnemyShot kCrossShot{10, 20, 40, 0, 4};
constexpr EnemyShot kOgreShot{10, 10, 10340, 1, 4};
constexpr EnemyShot kBlueOgreShot{10, 10, 10340, 7, 4};
constexpr EnemyShot kTenguShot{10, 15, 0, 20, 28};
constexpr EnemyShot kStarShot{10, 15, 40, 25, 4};
constexpr EnemyShot kBoomerang{15, 10, 40, 0, 4};

// The four bullets of a spreading cross: each one's drift (p3, p4) in tenths of a pixel.
struct Drift {
  int x, y;
};
constexpr Drift kSquareCross[4] = {{5, 0}, {-5, 0}, {0, 5}, {0, -5}};
constexpr Drift kDiagonalCross[4] = {{4, 4}, {-4, 4}, {4, -4}, {-4, -4}};

// Four drifting bullets (type 4) at the ship, each drifting its own way as it flies.
void ThrowSpreadingCross(int slot, const Drift (&drifts)[4]) {
  LoadEnemyShot(slot, kCrossShot);
  g_SpawnParam1 = 30;
  g_SpawnAngle = AimFromEnemy(slot);
  for (const Drift& d : drifts) {
    g_SpawnParam3 = d.x;
    g_SpawnParam4 = d.y;
    SpawnEnemyBulletType04();
  }
}

// ---- The two ogres (76, 77): A counts their arrivals at their edge ----

struct OgreLaw {
  int charge;        // vx of each charge: away from its edge
  int edge;          // an arrival: past x > edge on the right, x < edge on the left
  int throwX;        // where the thrown bullet starts
  int throwP1;       // its speed out, against the pull
  const EnemyShot* shot;
  int (*spawnBullet)();
  bool downOnOdd;    // the drift after the odd arrivals goes down
};
constexpr OgreLaw kRedOgreLaw{-10, 660, 640, -7, &kOgreShot, SpawnEnemyBulletType08, true};
constexpr OgreLaw kBlueOgreLaw{10, -20, 0, 7, &kBlueOgreShot, SpawnEnemyBulletType07, false};
constexpr int kOgreLastArrival = 4;

// A charge slowing by one every second frame until it swings back across its edge; each
// arrival is held at the edge, throws a bullet from there at the ogre's height (out at p1, back
// along the row at 5 px a frame once it crosses the edge) and restarts the charge with a random
// drift of 3 to 6 px a frame, down and up by turns. The fourth arrival takes it away. The
// bullet and the random drift do not depend on each other, so one order serves both ogres.
void MoveOgre(const EnemyRow& row, const OgreLaw& law) {
  const int slot = g_CurrentSlot;
  const int pull = law.charge < 0 ? 1 : -1;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyAge[slot] % 2 == 0) g_EnemyVx[slot] += pull;
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(row.sprite, g_EnemyX[slot], g_EnemyY[slot], 0.0f, law.charge > 0);
  const bool arrived = law.charge < 0 ? g_EnemyX[slot] > law.edge : g_EnemyX[slot] < law.edge;
  if (!arrived) return;
  g_EnemyParamA[slot] += 1;
  g_EnemyVx[slot] = law.charge;
  g_EnemyX[slot] = law.edge;
  const int speed = RandomUpTo(3) + 3;
  const bool down = (g_EnemyParamA[slot] % 2 == 1) == law.downOnOdd;
  g_EnemyVy[slot] = down ? speed : -speed;
  LoadEnemyShot(slot, *law.shot);
  g_SpawnX = law.throwX;
  g_SpawnParam1 = law.throwP1;
  g_SpawnParam2 = 0;
  g_SpawnParam3 = 5;
  law.spawnBullet();
  if (g_EnemyParamA[slot] == kOgreLastArrival) EscapeEnemy();
}

// The goblins: into the field from the side they start on, turning with the sign in A.
void SpawnTengu(const EnemyRow& row) {
  const int turn = g_SpawnX < 321 ? -1 : 1;
  const float heading = g_SpawnX > 320 ? BATTLE_PI : 0.0f;
  SpawnRegularEnemy(row, g_SpawnX, g_SpawnY, 0, 0, turn, heading);
}

void MoveAlongHeading(int slot, double speed) {
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongX(a, speed);
  g_EnemyY[slot] += AlongY(a, speed);
}

bool OutsideSides(int slot) { return g_EnemyX[slot] < -20 || g_EnemyX[slot] > 660; }

// Both goblins leave an aimed shot where they die.
void FireTenguShot(int slot) { FireStraightShot(slot, kTenguShot, 50, AimFromEnemy(slot)); }

// The goblins' opening: shot down, a goblin dies and leaves its aimed shot.
bool TenguDiedThisFrame(const EnemyRow& row) {
  if (!DiedSilentlyThisFrame(row)) return false;
  FireTenguShot(g_CurrentSlot);
  return true;
}

struct TenguLaw {
  double speed;               // px a frame along the heading
  int turnAfter, turnBefore;  // it turns 18 units a frame while turnAfter < age < turnBefore
  int leaveAge;               // it cannot leave the field younger than this
  void (*fire)(int slot, int age); // called on each turning frame
};

// 78 scatters a random shot every fifth frame of its loop.
void ScatterTenguShot(int slot, int age) {
  if (age % 5 != 0) return;
  const int heading = RandomUpTo(360);
  FireStraightShot(slot, kTenguShot, 50, EnemyDegreeUnits(heading));
}

// 79 fires one aimed shot halfway through its turn.
void AimTenguShotAt115(int slot, int age) {
  if (age == 115) FireTenguShot(slot);
}

constexpr TenguLaw kKuramaLaw{10.0, 45, 76, 81, ScatterTenguShot};
constexpr TenguLaw kCrowLaw{5.0, 110, 121, 131, AimTenguShotAt115};

// A goblin's frame: along its heading, the turn (the sign in A) and its shots, drawn mirrored
// when it came from the left, and the exit at the sides once it is old enough.
void FlyTengu(const EnemyRow& row, const TenguLaw& law) {
  const int slot = g_CurrentSlot;
  MoveAlongHeading(slot, law.speed);
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age > law.turnAfter && age < law.turnBefore) {
    TurnEnemy(slot, g_EnemyParamA[slot] * double(kEighteenUnits));
    law.fire(slot, age);
  }
  DrawEnemyBodyAt(row.sprite, g_EnemyX[slot], g_EnemyY[slot], 0.0f, g_EnemyParamA[slot] != 1);
  if (OutsideSides(slot) && age >= law.leaveAge) EscapeEnemy();
}

// The stars: A = -1 (counter-clockwise on screen) from the lower half, 1 from the upper.
void SpawnStar(const EnemyRow& row, float heading) {
  SpawnRegularEnemy(row, g_SpawnX, g_SpawnY, 0, 0, g_SpawnY > 239 ? -1 : 1, heading);
}

// A star's frame: ten pixels along its heading, a random shot at ages 30, 60, 90 and 120, and
// three loops between ages 11 and 130. The shot and the turn do not depend on each other, so
// one order serves both stars.
void MoveStar(int slot) {
  MoveAlongHeading(slot, 10.0);
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  if (age % 30 == 0 && age < 131) {
    const int heading = RandomUpTo(360);
    FireStraightShot(slot, kStarShot, 50, EnemyDegreeUnits(heading));
  }
  if (age > 10 && age < 131) TurnEnemy(slot, g_EnemyParamA[slot] * double(kNineUnits));
}

} // namespace

// ---- Type 71: rolls in, is slowed to a roll back right, then rolls out left for good; shot
// down, it bursts into a ring of ten bullets that all turn toward where the ship was ----

int SpawnEnemyType071() {
  SpawnRegularEnemy(kDaruma, g_SpawnX, g_SpawnY, -5, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType071() {
  const int slot = g_CurrentSlot;
  if (DiedSilentlyThisFrame(kDaruma)) {
    LoadEnemyShot(slot, kRingShot);
    g_SpawnParam1 = 6;
    g_SpawnParam2 = 30;
    // The heading to the ship in tenths of a degree unit, cut to whole units.
    g_SpawnParam3 = TruncateToInt(double(AimFromEnemy(slot)) / double(DEGREE_UNIT)) * 10;
    g_SpawnParam4 = 45;
    const int first = RandomUpTo(360);
    g_SpawnAngle = EnemyDegreeUnits(first);
    for (int i = 0; i < 10; ++i) {
      SpawnEnemyBulletType11();
      g_SpawnAngle = float(double(g_SpawnAngle) + kRingStep);
    }
    return 0;
  }
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (age % 4 == 0 && age <= 40) g_EnemyVx[slot] += 1;
  TurnEnemy(slot, g_EnemyVx[slot] * double(DEGREE_UNIT));
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kDaruma.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyX[slot] > 640) g_EnemyVx[slot] = -5;
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 72: a statue carried by the scenery's scroll; shots pass through it, so only a ram
// destroys it. It wraps from one vertical edge to the other and leaves only sideways ----

int SpawnEnemyType072() {
  SpawnRegularEnemy(kShisa);
  return 0;
}

int UpdateEnemyType072() {
  if (DiedSilentlyThisFrame(kShisa)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] -= g_DirectionChanges;
  g_EnemyY[slot] -= g_DirectionTimer;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kShisa.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] > 494) g_EnemyY[slot] = -14;
  if (g_EnemyY[slot] < -14) g_EnemyY[slot] = 494;
  if (OutsideSides(slot)) EscapeEnemy();
  return 0;
}

// ---- Type 73: a 15-pixel dash left every 50 frames that slows to a drift right; throws a
// spreading cross at the ship on its 51st frame ----

int SpawnEnemyType073() {
  SpawnRegularEnemy(kLuckyCat);
  return 0;
}

int UpdateEnemyType073() {
  if (DiedSilentlyThisFrame(kLuckyCat)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (g_EnemyVx[slot] < 1) g_EnemyVx[slot] += 1;
  if (age % 50 == 0) g_EnemyVx[slot] = -15;
  if (age == 50) ThrowSpreadingCross(slot, kSquareCross); // the old age, one frame after 74's
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kLuckyCat.sprite, g_EnemyX[slot] + 8, g_EnemyY[slot], 0.0f, false);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 74: the same dashes along the vertical, away from the nearer of the top and bottom
// halves (A = 1 from the lower half); throws a diagonal cross on its 50th frame ----

int SpawnEnemyType074() {
  SpawnRegularEnemy(kRaccoon, g_SpawnX, g_SpawnY, 0, 0, g_SpawnY > 239 ? 1 : -1, 0.0f);
  return 0;
}

int UpdateEnemyType074() {
  if (DiedSilentlyThisFrame(kRaccoon)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyY[slot] += g_EnemyVy[slot] * g_EnemyParamA[slot];
  if (g_EnemyVy[slot] < 1) g_EnemyVy[slot] += 1;
  if (g_EnemyAge[slot] % 50 == 0) g_EnemyVy[slot] = -12;
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] == 50) ThrowSpreadingCross(slot, kDiagonalCross); // the new age
  DrawEnemyBodyAt(kRaccoon.sprite, g_EnemyX[slot] + 8, g_EnemyY[slot], 0.0f, false);
  if (g_EnemyY[slot] > 560 || g_EnemyY[slot] < -80) EscapeEnemy();
  return 0;
}

// ---- Type 75: climbs a pixel a frame for 100 frames, then leaps up at 10 pixels a frame,
// slowing by one every 10 frames, and falls back out below ----

int SpawnEnemyType075() {
  SpawnRegularEnemy(kCarvedBear);
  return 0;
}

int UpdateEnemyType075() {
  if (DiedSilentlyThisFrame(kCarvedBear)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  if (age < 100) g_EnemyVy[slot] = -1;
  if (age == 100) g_EnemyVy[slot] = -10;
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (age % 10 == 0) g_EnemyVy[slot] += 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kCarvedBear.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] > 600 && g_EnemyAge[slot] > 200) EscapeEnemy();
  return 0;
}

// ---- Type 76: charges left at 10 px a frame, slowing until it swings back out right; each
// arrival past x 660 throws a bullet from the edge and restarts the charge with a random
// drift, alternately down and up; the fourth arrival is its escape ----

int SpawnEnemyType076() {
  SpawnRegularEnemy(kRedOgre, g_SpawnX, g_SpawnY, kRedOgreLaw.charge, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType076() {
  if (DiedSilentlyThisFrame(kRedOgre)) return 0;
  MoveOgre(kRedOgre, kRedOgreLaw);
  return 0;
}

// ---- Type 77: type 76 mirrored: charges right from the left edge, drawn mirrored; its first
// drift goes up ----

int SpawnEnemyType077() {
  SpawnRegularEnemy(kBlueOgre, g_SpawnX, g_SpawnY, kBlueOgreLaw.charge, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType077() {
  if (DiedSilentlyThisFrame(kBlueOgre)) return 0;
  MoveOgre(kBlueOgre, kBlueOgreLaw);
  return 0;
}

// ---- Type 78: flies in at 10 px a frame, loops one and a half turns between ages 46 and 75
// scattering a random shot every fifth frame, and flies out; leaves an aimed shot when shot
// down. It cannot leave before age 81 ----

int SpawnEnemyType078() {
  SpawnTengu(kKuramaTengu);
  return 0;
}

int UpdateEnemyType078() {
  if (TenguDiedThisFrame(kKuramaTengu)) return 0;
  FlyTengu(kKuramaTengu, kKuramaLaw);
  return 0;
}

// ---- Type 79: flies in at 5 px a frame, turns back in half a turn between ages 111 and 120
// with one aimed shot at age 115; leaves an aimed shot when shot down. It cannot leave before
// age 131 ----

int SpawnEnemyType079() {
  SpawnTengu(kCrowTengu);
  return 0;
}

int UpdateEnemyType079() {
  if (TenguDiedThisFrame(kCrowTengu)) return 0;
  FlyTengu(kCrowTengu, kCrowLaw);
  return 0;
}

// ---- Type 80: heads right, flies three loops, scattering shots, and leaves right ----

int SpawnEnemyType080() {
  SpawnStar(kStarmy, 0.0f);
  return 0;
}

int UpdateEnemyType080() {
  if (DiedSilentlyThisFrame(kStarmy)) return 0;
  const int slot = g_CurrentSlot;
  MoveStar(slot);
  DrawEnemySprite(kStarmy.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 81: type 80 heading left, drawn 3 px left of its centre; leaves left ----

int SpawnEnemyType081() {
  SpawnStar(kStaryu, BATTLE_PI);
  return 0;
}

int UpdateEnemyType081() {
  if (DiedSilentlyThisFrame(kStaryu)) return 0;
  const int slot = g_CurrentSlot;
  MoveStar(slot);
  DrawEnemyBodyAt(kStaryu.sprite, g_EnemyX[slot] - 3, g_EnemyY[slot], 0.0f, false);
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 82: rises from the bottom edge to its spawn height over 40 frames (vy holds the
// height, A the rise step), sends five boomerangs at ages 50 to 70 and from age 81 walks off
// toward the nearer side ----

int SpawnEnemyType082() {
  SpawnRegularEnemy(kSnowChild, g_SpawnX, g_SpawnY, 0, 480 - g_SpawnY, 0, 0.0f);
  return 0;
}

int UpdateEnemyType082() {
  if (DiedSilentlyThisFrame(kSnowChild)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] = 480 - g_EnemyVy[slot] * g_EnemyParamA[slot] / 40;
  if (age < 40) g_EnemyParamA[slot] += 1;
  if (age > 80) g_EnemyVx[slot] = g_EnemyX[slot] > 319 ? 2 : -2;
  if (age > 49 && age < 75 && age % 5 == 0) {
    LoadEnemyShot(slot, kBoomerang);
    g_SpawnParam1 = 40;
    g_SpawnParam2 = 40;
    // From the ship toward the child, so away from the ship; the boomerang turns back toward
    // the ship once it leaves the field.
    g_SpawnAngle = AimAt(g_PlayerX, g_PlayerY, g_EnemyX[slot], g_EnemyY[slot]);
    SpawnEnemyBulletType09();
  }
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kSnowChild.sprite, g_EnemyX[slot], g_EnemyY[slot], 0.0f, g_EnemyX[slot] < 320);
  if (OutsideSides(slot)) EscapeEnemy();
  return 0;
}
