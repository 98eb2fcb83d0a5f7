// Regular enemies 95 to 105: a rabbit hopping right (95), a chimera that fires, charges and
// turns back (96), two falling turtles (97, 98), a squid rising in strokes (99), a sea serpent
// (100), the giant dead tree that sows rammers and dies in a 100-frame sequence (101), two
// weaving crystal droppers (102, 103), a harpy (104) and a frog (105). All die silently.
#include <cmath>

#include "common/turn_steps.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_draw_at.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "enemies/regular_enemy.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "common/screen_utils.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score (crystal value for the droppers), EXP,
// counter, explosion style.
constexpr EnemyRow kBlackRabbit{95, 50, 15, 26, 30, 0, 94, 20, 1, 115, 1};
constexpr EnemyRow kChimera{96, 300, 30, 50, 30, ENEMY_FLAG_HARMLESS, 95, 300, 30, 40, 3};
constexpr EnemyRow kTurtle{97, 60, 20, 46, 30, 0, 96, 15, 1, 22, 1};
constexpr EnemyRow kBounceTurtle{98, 80, 25, 46, 38, 0, 97, 50, 5, 23, 1};
constexpr EnemyRow kKraken{99, 200, 20, 40, 40, ENEMY_FLAG_HARMLESS, 98, 200, 20, 31, 3};
constexpr EnemyRow kLeviathan{100, 400, 20, 52, 62, 0, 99, 120, 12, 30, 3};
constexpr EnemyRow kDeadTreeKing{101, 6000, 20, 120, 200, ENEMY_FLAG_HARMLESS, 100, 1500, 150,
                                 67, 7};
constexpr EnemyRow kArcher{102, 90, 15, 26, 30, ENEMY_FLAG_HARMLESS, 101, 160, 8, 103, 1};
constexpr EnemyRow kTrumpeter{103, 120, 20, 26, 30, 0, 102, 200, 10, 104, 3};
constexpr EnemyRow kHarpy{104, 200, 20, 26, 36, ENEMY_FLAG_HARMLESS, 103, 150, 15, 120, 3};
constexpr EnemyRow kFrog{105, 100, 20, 30, 34, 0, 104, 50, 5, 91, 1};

constexpr float kThreeHalfPi = 4.712389f;
constexpr float kTwoAndHalfUnits = 0.043631844f;
constexpr float kChimeraFanStart = 0.19634955f; // the fan's first shot this far before the aim
constexpr float kHalfRingStep = 0.22439948f;    // pi / 14

constexpr EnemyShot kChimeraShot{20, 15, 0, 21, 4};
constexpr EnemyShot kInkShot{10, 15, 0, 9, 7};
constexpr EnemyShot kSeedShot{10, 15, 4340, 1, 4};
constexpr EnemyShot kRingShot{15, 20, 40, 0, 4};
constexpr EnemyShot kArrowShot{10, 10, 40, 1, 4};
constexpr EnemyShot kSongShot{10, 10, 40, 1, 4};
constexpr EnemyShot kFeatherShot{10, 20, 40, 1, 4};

// The turtles: from age 21 they fall under a pull of `gain` every `every` frames up to 8 px a
// frame, turning half a turn by age 56.
void FallLikeTurtle(int slot, int every, int gain) {
  const int age = g_EnemyAge[slot];
  if (age > 20) {
    g_EnemyY[slot] += g_EnemyVy[slot];
    if (age < 57) TurnEnemy(slot, TURN_STEP_5);
    if (age % every == 0 && g_EnemyVy[slot] < 8) g_EnemyVy[slot] += gain;
  }
  g_EnemyAge[slot] += 1;
}

// The weavers: five pixels a frame with the sine driving x and the cosine y, the heading
// swinging by `step` one way for the first half of each `period` frames and back for the rest.
void Weave(int slot, int period, double step) {
  const float a = g_EnemyAngle[slot];
  g_EnemyX[slot] += AlongY(a, 5.0);
  g_EnemyY[slot] += AlongX(a, 5.0);
  TurnEnemy(slot, g_EnemyAge[slot] % period > period / 2 - 1 ? -step : step);
}

// ---- Type 101: the dead tree's sown rammers, shots and death sequence ----

constexpr int kTreeDeathFrames = 100;
constexpr int kTreeDyingWidth = 48; // with height 0: its explosions at scale 0.75

// A rammer (type 38) spawned directly, 30 px before the tree.
void SowRammer(int slot) {
  g_SpawnX = g_EnemyX[slot] - 30;
  g_SpawnY = g_EnemyY[slot];
  SpawnEnemyType038();
}

// A frame of the dead tree's death sequence: harmless and shot-proof, two small explosions at
// one random point about it, a rammer every fifth frame, and at the hundredth frame the big
// explosion and the kill's payment.
void RunTreeDeathFrame(int slot) {
  g_EnemyFlags[slot] = ENEMY_FLAG_HARMLESS | ENEMY_FLAG_SHOT_IMMUNE;
  g_EnemyHitWidth[slot] = kTreeDyingWidth;
  g_EnemyHitHeight[slot] = 0;
  g_SpawnAngle = float(RandomUpTo(128)); // a whole number of radians
  g_EnemyParamA[slot] = RandomUpTo(120);
  g_EnemyParamB[slot] = RandomUpTo(120);
  g_SpawnX = g_EnemyX[slot] + AlongX(g_SpawnAngle, g_EnemyParamA[slot]);
  g_SpawnY = g_EnemyY[slot] + AlongY(g_SpawnAngle, g_EnemyParamB[slot]);
  g_SpawnSprite = 1;
  SpawnExplosion();
  g_EnemyDeathTimer[slot] += 1;
  SpawnExplosion();
  if (g_EnemyDeathTimer[slot] % 5 == 0) SowRammer(slot); // even at x 0 or less, unlike alive
  DrawEnemySprite(kDeadTreeKing.sprite, 2.0, 0.0f);
  if (g_EnemyDeathTimer[slot] == kTreeDeathFrames)
    KillRegularEnemy(kDeadTreeKing.explosionStyle, 0, kDeadTreeKing.scoreBase,
                     kDeadTreeKing.exp, kDeadTreeKing.counter);
}

} // namespace

// ---- Type 95: hops right, 44 px a hop ----

int SpawnEnemyType095() {
  SpawnRegularEnemy(kBlackRabbit);
  return 0;
}

int UpdateEnemyType095() {
  if (DiedSilentlyThisFrame(kBlackRabbit)) return 0;
  const int slot = g_CurrentSlot;
  HopLikeRabbit(slot, 4);
  DrawEnemySprite(kBlackRabbit.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 96: walks in at 3 px a frame, fires three aimed shots at ages 40 to 50, speeds up
// to 7 and from age 80 charges at 17 behind a fan of ten shots; past the left edge it turns
// and runs back right, leaving only after age 100 ----

int SpawnEnemyType096() {
  SpawnRegularEnemy(kChimera, g_SpawnX, g_SpawnY, -3, 0, 0, 0.0f);
  return 0;
}

int UpdateEnemyType096() {
  if (DiedSilentlyThisFrame(kChimera)) return 0;
  const int slot = g_CurrentSlot;
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (age == 40) g_EnemyVx[slot] -= 4;
  if (age == 80) g_EnemyVx[slot] -= 10;
  if (age == 40 || age == 45 || age == 50)
    FireStraightShot(slot, kChimeraShot, 80, AimFromEnemy(slot));
  if (age == 80) {
    LoadEnemyShot(slot, kChimeraShot);
    g_SpawnParam1 = 40;
    g_SpawnAngle = float(double(AimFromEnemy(slot)) - kChimeraFanStart);
    for (g_WorkValue = 0; g_WorkValue < 10; ++g_WorkValue) {
      SpawnEnemyBulletType03();
      g_SpawnAngle = float(double(g_SpawnAngle) + kTwoAndHalfUnits);
    }
  }
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kChimera.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < 0) g_EnemyVx[slot] = 5;
  if (g_EnemyX[slot] > 660 && g_EnemyAge[slot] > 100) EscapeEnemy();
  return 0;
}

// ---- Type 97: waits 21 frames, then falls, flipping over ----

int SpawnEnemyType097() {
  SpawnRegularEnemy(kTurtle);
  return 0;
}

int UpdateEnemyType097() {
  if (DiedSilentlyThisFrame(kTurtle)) return 0;
  const int slot = g_CurrentSlot;
  FallLikeTurtle(slot, 5, 1);
  DrawEnemySprite(kTurtle.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyY[slot] > 500) EscapeEnemy();
  return 0;
}

// ---- Type 98: falls as type 97, bounces once off the bottom edge and flies up out of the
// field at 10 px a frame (A, its pull, is 0 from the bounce on) ----

int SpawnEnemyType098() {
  SpawnRegularEnemy(kBounceTurtle, g_SpawnX, g_SpawnY, 0, 0, 1, 0.0f);
  return 0;
}

int UpdateEnemyType098() {
  if (DiedSilentlyThisFrame(kBounceTurtle)) return 0;
  const int slot = g_CurrentSlot;
  FallLikeTurtle(slot, 3, g_EnemyParamA[slot]);
  DrawEnemySprite(kBounceTurtle.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyY[slot] > 500) {
    g_EnemyVy[slot] = -10;
    g_EnemyParamA[slot] = 0;
    g_EnemyY[slot] = 500;
  }
  if (g_EnemyY[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 99: rises in a stroke every 150 frames, sinking slowly between strokes while it
// turns a full circle, and fires a ring of 18 shots at the start of each stroke but the first ----

int SpawnEnemyType099() {
  SpawnRegularEnemy(kKraken, g_SpawnX, g_SpawnY, 0, 0, 0, BATTLE_PI);
  return 0;
}

int UpdateEnemyType099() {
  if (DiedSilentlyThisFrame(kKraken)) return 0;
  const int slot = g_CurrentSlot;
  const int phase = g_EnemyAge[slot] % 150;
  if (phase <= 17) TurnEnemy(slot, TURN_STEP_10);
  else if (phase > 50 && phase <= 122) TurnEnemy(slot, kTwoAndHalfUnits);
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (phase == 0) g_EnemyVy[slot] = -10;
  if (g_EnemyAge[slot] % 6 == 0 && g_EnemyVy[slot] < 1) g_EnemyVy[slot] += 1;
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] % 150 == 0) {
    LoadEnemyShot(slot, kInkShot);
    g_SpawnParam1 = 50;
    const int first = RandomUpTo(360);
    g_SpawnAngle = EnemyDegreeUnits(first);
    for (g_WorkValue = 0; g_WorkValue < 18; ++g_WorkValue) {
      SpawnEnemyBulletType03();
      g_SpawnAngle = float(double(g_SpawnAngle) + TURN_STEP_20);
    }
  }
  DrawEnemySprite(kKraken.sprite, 1.0, g_EnemyAngle[slot]);
  if (g_EnemyY[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 100: rises 2 px a frame; it never attacks ----

int SpawnEnemyType100() {
  SpawnRegularEnemy(kLeviathan);
  return 0;
}

int UpdateEnemyType100() {
  if (DiedSilentlyThisFrame(kLeviathan)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyY[slot] -= 2;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kLeviathan.sprite, 1.0, 0.0f);
  if (g_EnemyY[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 101: a giant dead tree drifting up from the lower half or down from the upper,
// sowing a rammer every 30 frames while on the field, homing shots up and down at ages 90 and
// 180 and a half ring to the left at age 240. Shot down, it keeps its slot for a 100-frame
// death sequence and pays at its end ----

int SpawnEnemyType101() {
  SpawnRegularEnemy(kDeadTreeKing, g_SpawnX, g_SpawnY, 0, g_SpawnY > 239 ? -1 : 1, 0, 0.0f);
  return 0;
}

int UpdateEnemyType101() {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] < 1) {
    RunTreeDeathFrame(slot);
    return 0;
  }
  g_EnemyY[slot] += g_EnemyVy[slot];
  g_EnemyAge[slot] += 1;
  const int age = g_EnemyAge[slot];
  DrawEnemySprite(kDeadTreeKing.sprite, 2.0, 0.0f);
  if (age % 30 == 0 && g_EnemyX[slot] > 0) SowRammer(slot);
  if (age % 90 == 0 && age < 240) {
    LoadEnemyShot(slot, kSeedShot);
    g_SpawnParam1 = 5;
    g_SpawnParam3 = 20;
    g_SpawnParam4 = 180;
    g_SpawnAngle = BATTLE_HALF_PI;
    SpawnEnemyBulletType02();
    g_SpawnAngle = kThreeHalfPi;
    SpawnEnemyBulletType02();
  }
  if (age == 240) {
    LoadEnemyShot(slot, kRingShot);
    g_SpawnParam1 = -50;
    g_SpawnParam2 = 50;
    g_SpawnAngle = BATTLE_HALF_PI;
    for (g_WorkValue = 0; g_WorkValue < 15; ++g_WorkValue) {
      SpawnEnemyBulletType10();
      g_SpawnAngle = float(double(g_SpawnAngle) + kHalfRingStep);
    }
  }
  const int y = g_EnemyY[slot], vy = g_EnemyVy[slot];
  if ((y < -120 && vy < 0) || (y > 600 && vy > 0)) EscapeEnemy();
  return 0;
}

// ---- Type 102: weaves in half circles, upward from the lower half (A 1, drawn turned round)
// or downward from the upper; fires at the ship every fifth frame after age 130; leaves a
// crystal of 160 ----

int SpawnEnemyType102() {
  const bool fromBelow = g_SpawnY > 239;
  SpawnRegularEnemy(kArcher, g_SpawnX, g_SpawnY, 0, 0, fromBelow ? 1 : 0,
                    fromBelow ? BATTLE_HALF_PI : kThreeHalfPi);
  return 0;
}

int UpdateEnemyType102() {
  if (DropperDiedSilentlyThisFrame(kArcher)) return 0;
  const int slot = g_CurrentSlot;
  Weave(slot, 36, TURN_STEP_10);
  const int age = g_EnemyAge[slot];
  if (age % 5 == 0 && age > 130) FireStraightShot(slot, kArrowShot, 40, AimFromEnemy(slot));
  g_EnemyAge[slot] += 1;
  const bool fromBelow = g_EnemyParamA[slot] == 1;
  DrawEnemySprite(kArcher.sprite, 1.0, fromBelow ? BATTLE_PI : 0.0f);
  const int y = g_EnemyY[slot];
  if ((y < -20 && fromBelow) || (y > 500 && g_EnemyParamA[slot] == 0)) EscapeEnemy();
  return 0;
}

// ---- Type 103: weaves leftward in half loops and every 50 frames sends five sweeping rays;
// leaves a crystal of 200 ----

int SpawnEnemyType103() {
  SpawnRegularEnemy(kTrumpeter, g_SpawnX, g_SpawnY, 0, 0, 0, BATTLE_PI);
  return 0;
}

int UpdateEnemyType103() {
  if (DropperDiedSilentlyThisFrame(kTrumpeter)) return 0;
  const int slot = g_CurrentSlot;
  Weave(slot, 72, TURN_STEP_5);
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kTrumpeter.sprite, g_EnemyX[slot], g_EnemyY[slot] - 5, 0.0f, false);
  if (g_EnemyAge[slot] % 50 == 0) {
    LoadEnemyShot(slot, kSongShot);
    g_SpawnParam1 = 30;
    g_SpawnAngle = BATTLE_PI;
    g_SpawnParam4 = 300;
    g_SpawnParam3 = 180;
    for (g_WorkValue = 0; g_WorkValue < 5; ++g_WorkValue) {
      SpawnEnemyBulletType16();
      g_SpawnParam3 -= 90;
    }
  }
  if (g_EnemyX[slot] < -20) EscapeEnemy();
  return 0;
}

// ---- Type 104: drops in from the top edge to the spawn height (held in vy), fires three
// aimed shots once, then leaves right, speeding up to 10 px a frame ----

int SpawnEnemyType104() {
  SpawnRegularEnemy(kHarpy, g_SpawnX, 0, -2, g_SpawnY, 0, 0.0f);
  return 0;
}

int UpdateEnemyType104() {
  if (DiedSilentlyThisFrame(kHarpy)) return 0;
  const int slot = g_CurrentSlot;
  if (g_EnemyY[slot] < g_EnemyVy[slot]) {
    g_EnemyY[slot] += 5;
  } else {
    g_EnemyX[slot] += g_EnemyVx[slot];
    if (g_EnemyParamA[slot] == 0) {
      g_EnemyParamA[slot] = 1;
      LoadEnemyShot(slot, kFeatherShot);
      g_SpawnParam1 = 0;
      g_SpawnAngle = AimFromEnemy(slot);
      g_SpawnParam2 = 50;
      for (g_WorkValue = 0; g_WorkValue < 3; ++g_WorkValue) {
        g_SpawnParam2 += 10;
        SpawnEnemyBulletType05();
      }
    }
    if (g_EnemyAge[slot] % 5 == 0) g_EnemyVx[slot] += 1;
    if (g_EnemyVx[slot] > 10) g_EnemyVx[slot] = 10;
  }
  g_EnemyAge[slot] += 1;
  DrawEnemyBodyAt(kHarpy.sprite, g_EnemyX[slot] + 5, g_EnemyY[slot] - 5, 0.0f, false);
  if (g_EnemyX[slot] > 660) EscapeEnemy();
  return 0;
}

// ---- Type 105: one jump up and back down under a pull of 1 every fourth frame, one bounce
// off the bottom edge, then straight up and away at 8 px a frame ----

int SpawnEnemyType105() {
  SpawnRegularEnemy(kFrog, g_SpawnX, g_SpawnY, 0, -8, 0, 0.0f);
  return 0;
}

int UpdateEnemyType105() {
  if (DiedSilentlyThisFrame(kFrog)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyX[slot] += g_EnemyVx[slot];
  g_EnemyY[slot] += g_EnemyVy[slot];
  if (g_EnemyAge[slot] % 4 == 0 && g_EnemyParamA[slot] < 1) g_EnemyVy[slot] += 1;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kFrog.sprite, 1.0, 0.0f);
  if (g_EnemyX[slot] < -20 || g_EnemyX[slot] > 660) {
    EscapeEnemy();
    return 0;
  }
  if (g_EnemyY[slot] > 500) {
    g_EnemyParamA[slot] += 1;
    g_EnemyY[slot] = 500;
    g_EnemyVy[slot] = -8;
  }
  if (g_EnemyY[slot] < -20) EscapeEnemy();
  return 0;
}
