// The final boss, type 188, and its own minions 189 to 191. The boss fights with a deck of
// five attacks in three phases of its HP: each attack is drawn from the two front entries of
// the deck, runs to its end age and goes to the back; the phase is fixed at the draw. Its
// fifteen patterns jump about with a fade, fire the bullets of earlier bosses and summon their
// minions (the beam segments 176, the flares 180, the fire bombs 184 and the dark matter 186)
// besides its own border runners (189), red spirals (190) and crossing needles (191). Its death
// pays for the ship's HP and the tomatoes left and ends the battle with a clear, in the boss
// rush too. A jump to a point whose both coordinates are drawn draws y before x.
#include "enemies/final_boss.h"

#include "common/turn_steps.h"
#include "enemies/boss_sound.h"
#include "enemies/boss_template.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_family.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/spawn_args.h"
#include "state/stage_records_rules.h"
#include "state/work_registers.h"

namespace {

// Rows: type, HP, contact, box, flags, sprite, score, EXP, counter, explosion style; then the
// entry point, the episode whose closing scene follows and the capital paid. The boss's score
// is figured at its death.
constexpr BossRow kBigSoul{{188, 150000, 20, 70, 70, ENEMY_FLAG_HARMLESS, 179, 0, 0, 186, 3},
                           900, 240, BOSS_NO_EPISODE, 20000};
constexpr EnemyRow kDaikon{189, 1, 20, 26, 26, ENEMY_FLAG_SHOT_IMMUNE, 181, 0, 0, 187, 1};
constexpr EnemyRow kBeniDaikon{190, 1, 30, 30, 30, ENEMY_FLAG_SHOT_IMMUNE, 181, 0, 0, 188, 1};
constexpr EnemyRow kCrossNeedle{191, 1, 15, 24, 50, ENEMY_FLAG_SHOT_IMMUNE, 177, 0, 0, 189, 1};

constexpr int kSilent = 0; // the minions die without a sound

// Sound entries.
constexpr int kTurnSound = 102;    // "mecha33.wav": the arms reverse their turn
constexpr int kFadeSound = 104;    // "sha00.wav": the body fades in after a jump
constexpr int kGatherSound = 105;  // "noise15.wav": the dark matter is about to gather
constexpr int kRiseSound = 107;    // "sha_5.wav": a jump along the bottom
constexpr int kSummonSound = 108;  // "shoot13.wav": border runners or red spirals

constexpr int kFullBrightness = 255; // the fade runs while the brightness is below this
constexpr int kFadeStep = 10;
constexpr int kJumpBrightness = 120; // the body reaches its target on the fade's 12th frame
constexpr int kPhase1Hp = 100000, kPhase2Hp = 50000;

// Angles.
constexpr double kHalfPi = BATTLE_HALF_PI; // in double: this boss's heading sums are double
constexpr double kPi = double(BATTLE_PI);
constexpr float kNeedleDown = 4.712389f; // 3 pi / 2
constexpr float kNeedleUp = 1.5707964f;  // pi / 2
constexpr float kThirtyUnits = 0.5235821f;
constexpr float kSevenAndHalfUnits = 0.13089553f;
constexpr float kOneTwentyUnits = 2.0943284f;
constexpr float kThreeUnits = 0.05235821f;

double Units(int n) { return n * double(DEGREE_UNIT); }

// The spawn angle turned by step radians: the sum in double, stored in single precision.
void TurnSpawnAngle(double step) { g_SpawnAngle = float(double(g_SpawnAngle) + step); }

// A drawn heading of 0..359 degree units into the spawn angle.
void DrawSpawnHeading() {
  const int degrees = RandomUpTo(360);
  g_SpawnAngle = EnemyDegreeUnits(degrees);
}

void DrawBigSoul(int slot, int alive) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], kBigSoul.row.sprite, 1.0, 0.0f, alive,
                   g_BossWork[3] != 0 ? 1 : 0);
}

// A jump: the body fades out at once and fades in again at (x, y), where it lands on the
// fade's twelfth frame.
void JumpTo(int slot, int x, int y) {
  g_EnemyParamA[slot] = 0;
  g_EnemyVx[slot] = x;
  g_EnemyVy[slot] = y;
}

// The attack is over once its age reaches n; the next frame draws a new one.
void EndAt(int slot, int n) {
  if (g_EnemyAge[slot] == n) g_BossWork[4] = 1;
}

// To one side of the field by where the ship is: the left (80, 240) while the ship is on the
// right half, the right (560, 240) otherwise; the facing flag says which.
void JumpAwayFromShip(int slot) {
  const bool left = g_PlayerX > 320;
  JumpTo(slot, left ? 80 : 560, 240);
  g_BossWork[3] = left ? 1 : 0;
}

// To the left point while the facing flag is 0, otherwise to the right point; the flag turns
// round.
void JumpToOtherSide(int slot, int leftX, int rightX, int y) {
  if (g_BossWork[3] == 0) {
    JumpTo(slot, leftX, y);
    g_BossWork[3] = 1;
  } else {
    JumpTo(slot, rightX, y);
    g_BossWork[3] = 0;
  }
}

// ---- Phase 0 ----

// Jumps from side to side every 40 frames, 20 frames after each a ring of 12 easing bullets.
void RingJumps(int slot) {
  const int age = g_EnemyAge[slot];
  if (age % 40 == 0) {
    const int y = RandomUpTo(360) + 60;
    JumpToOtherSide(slot, 120, 520, y);
  }
  if (age % 40 == 20) {
    AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
    g_SpawnParam1 = -10;
    g_SpawnParam2 = 50;
    const int degrees = RandomUpTo(360);
    const double first = Units(degrees);
    // The ring's headings are first + k x step, each from the first (not summed shot by shot).
    for (int k = 0; k < 12; ++k) {
      g_SpawnAngle = float(first + k * double(kThirtyUnits));
      SpawnEnemyBulletType10();
    }
  }
  EndAt(slot, 300);
}

// From the side away from the ship, a stream of bullets that scatter up and down for 10
// frames and then run across toward the other side.
void AimedStream(int slot) {
  const int age = g_EnemyAge[slot];
  if (age == 0) JumpAwayFromShip(slot);
  if (age % 6 == 0 && age > 13) {
    AimBulletFromEnemy(slot, 10, 20, 16341, 3, 4);
    g_SpawnParam1 = 0;
    const int dy = RandomUpTo(48);
    g_SpawnParam2 = dy - 24;
    g_SpawnParam3 = g_EnemyX[slot] < 320 ? 8 : -8;
    g_SpawnParam4 = 0;
    g_SpawnParam5 = 10;
    SpawnEnemyBulletType12();
  }
  EndAt(slot, 200);
}

// From the centre, four arms of bullets that turn one way from age 100 and the other way after
// a drawn delay.
void RotatingArms(int slot) {
  const int age = g_EnemyAge[slot];
  if (age == 0) {
    JumpTo(slot, 320, 240);
    const int quarter = RandomUpTo(3);
    g_EnemyAngle[slot] = EnemyDegreeUnits(quarter * 90);
    g_BossWork[0] = RandomUpTo(90);
  }
  const int turn = 4 * g_BossWork[3] - 2;
  if (age > 100) TurnEnemy(slot, Units(turn));
  if (age == g_BossWork[0] + 178) PlayBossSound(kTurnSound);
  if (age > g_BossWork[0] + 190) TurnEnemy(slot, -Units(2 * turn));
  if (age > 50 && age % 4 == 0) {
    AimBulletFromEnemy(slot, 10, 20, 41, 3, 4);
    g_SpawnParam1 = 80;
    const float a = g_EnemyAngle[slot];
    for (int k = 0; k < 4; ++k) {
      if (k == 1) {
        g_SpawnCode = 40;
        g_SpawnColor = 1;
      }
      g_SpawnAngle = float(double(a) + k * kHalfPi);
      SpawnEnemyBulletType03();
    }
  }
  EndAt(slot, 370);
}

// Jumps every 40 frames to the top band (every 80) or the bottom band, facing the nearer side,
// and fires a ring of 9 bullets that re-aim at the ship.
void BandJumps(int slot) {
  const int age = g_EnemyAge[slot];
  g_BossWork[3] = g_EnemyX[slot] < 320 ? 1 : 0;
  if (age % 40 == 0) {
    const int x = RandomUpTo(520) + 60;
    JumpTo(slot, x, age % 80 == 0 ? 80 : 400);
    AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
    g_SpawnParam1 = 20;
    g_SpawnParam2 = 50;
    g_SpawnParam3 = 40;
    for (int k = 0; k < 9; ++k) {
      g_SpawnAngle = EnemyDegreeUnits(40 * k);
      SpawnEnemyBulletType14();
    }
  }
  EndAt(slot, 300);
}

// Jumps within one half every 140 frames; every 40 frames four thrown bullets close in on the
// ship from the four edges.
void ClosingWalls(int slot) {
  const int age = g_EnemyAge[slot];
  if (age % 140 == 0) {
    const int spread = RandomUpTo(320);
    const int x = g_BossWork[3] == 0 ? spread + 320 : spread;
    const int y = RandomUpTo(480);
    JumpTo(slot, x, y);
  }
  if (age % 40 == 20) {
    g_SpawnPower = 10;
    g_SpawnSize = 20;
    g_SpawnCode = 15340;
    g_SpawnColor = 1;
    g_SpawnSprite = 4;
    g_SpawnParam3 = 10;
    struct Wall {
      int x, y, vx, vy;
      int (*spawn)();
    };
    const Wall walls[4] = {{0, g_PlayerY, 5, 0, SpawnEnemyBulletType07},
                           {FIELD_WIDTH, g_PlayerY, -5, 0, SpawnEnemyBulletType08},
                           {g_PlayerX, FIELD_HEIGHT, 0, -5, SpawnEnemyBulletType17},
                           {g_PlayerX, 0, 0, 5, SpawnEnemyBulletType18}};
    for (const Wall& w : walls) {
      g_SpawnX = w.x;
      g_SpawnY = w.y;
      g_SpawnParam1 = w.vx;
      g_SpawnParam2 = w.vy;
      w.spawn();
    }
  }
  EndAt(slot, 300);
}

// ---- Phase 1 ----

// A jump to a drawn point, a shiver that sheds dark matter, a dash at the ship, and a jump to
// one side that moves its age on by 200, so that the dark matter gathers at ages 470 to 499.
void DarkMatterDash(int slot) {
  const int age = g_EnemyAge[slot];
  if (age == 0) {
    // y is drawn before x, as for every point a battle draws.
    const int y = RandomUpTo(480);
    const int x = RandomUpTo(640);
    JumpTo(slot, x, y);
    g_BossWork[3] = g_EnemyVx[slot] > 320 ? 0 : 1;
  }
  if (age > 40 && age <= 80) {
    const int dx = RandomUpTo(2);
    g_EnemyX[slot] += dx - 1;
    const int dy = RandomUpTo(2);
    g_EnemyY[slot] += dy - 1;
    if (age < 60) {
      g_SpawnParam1 = 5;
      DrawSpawnHeading();
      SpawnMinionAt(g_EnemyX[slot], g_EnemyY[slot], SpawnEnemyType186);
    }
    if (age == 80)
      g_EnemyAngle[slot] = AimAt(g_EnemyX[slot], g_EnemyY[slot], g_PlayerX, g_PlayerY);
  }
  if (age > 100 && age < 250) {
    g_EnemyX[slot] += AlongX(g_EnemyAngle[slot], 15);
    g_EnemyY[slot] += AlongY(g_EnemyAngle[slot], 15);
  }
  if (age == 250) {
    JumpTo(slot, g_PlayerX > 320 ? 80 : 560, 240);
    g_EnemyAge[slot] += 200;
  }
  if (g_EnemyAge[slot] % 500 == 485) PlayBossSound(kGatherSound);
  EndAt(slot, 600);
}

// From beyond the left edge it sweeps right along the top or the bottom, then from beyond the
// right edge back left along the other band, dropping needles above and below it; then a
// jump to one side.
void NeedleSweeps(int slot) {
  const int age = g_EnemyAge[slot];
  if (age == 0) {
    const int band = RandomUpTo(1);
    const int behind = RandomUpTo(100);
    JumpTo(slot, -behind, band * 400 + 40);
    g_BossWork[3] = 1;
  }
  if (age == 113) {
    const int beyond = RandomUpTo(100);
    JumpTo(slot, beyond + FIELD_WIDTH, g_EnemyY[slot] > 240 ? 40 : 440);
    g_BossWork[3] = 0;
  }
  if (age == 263) JumpAwayFromShip(slot);
  if (age > 13 && age < 213 && age % 5 == 0) {
    g_SpawnParam2 = 2 * (age % 2) - 1; // below the boss on odd ages, above on even ones
    SpawnMinionAt(g_EnemyX[slot], g_EnemyY[slot] + 30 * g_SpawnParam2, SpawnEnemyType191);
  }
  if (age >= 13 && age < 113) g_EnemyX[slot] += 10;
  if (age >= 113 && age < 213) g_EnemyX[slot] -= 10;
  EndAt(slot, 430);
}

// Jumps along the bottom every 100 frames while fire bombs rise straight up from the bottom
// edge every 10 frames and flares every 4.
void RisingFire(int slot) {
  const int age = g_EnemyAge[slot];
  if (age % 100 == 0 && age < 250) {
    const int x = RandomUpTo(600) + 20;
    JumpTo(slot, x, 400);
    g_BossWork[3] = g_EnemyVx[slot] < 320 ? 1 : 0;
    PlayBossSound(kRiseSound);
  }
  if (age % 10 == 0 && age < 200) {
    const int x = RandomUpTo(640);
    g_SpawnParam2 = -10;
    g_SpawnParam1 = x; // it rises straight up from the bottom edge
    SpawnMinionAt(x, FIELD_HEIGHT, SpawnEnemyType184);
  }
  if (age % 4 == 0 && age < 200) {
    const int x = RandomUpTo(640);
    SpawnMinionAt(x, 580, SpawnEnemyType180);
  }
  EndAt(slot, 300);
}

// From the centre, three beams 30 units apart that sweep round a drawn way.
void SweepingBeams(int slot) {
  const int age = g_EnemyAge[slot];
  if (age == 0) JumpTo(slot, 320, 240);
  if (age > 13 && age <= 60) {
    g_BossWork[3] = RandomUpTo(1);
    g_EnemyAngle[slot] = g_BossWork[3] == 0 ? BATTLE_PI : 0.0f;
  }
  if (age > 80 && age < 260) {
    const double a = g_EnemyAngle[slot];
    const float beams[3] = {float(a), float(a - Units(30)), float(a + Units(30))};
    for (float b : beams) {
      g_SpawnAngle = b;
      SpawnMinionAt(g_EnemyX[slot] + AlongX(b, 40), g_EnemyY[slot] + AlongY(b, 40),
                    SpawnEnemyType176);
    }
    TurnEnemy(slot, Units(g_BossWork[3] == 0 ? 5 : -5));
  }
  EndAt(slot, 300);
}

// Jumps to a drawn corner every 13 frames and sends two border runners round the edges from
// there, turning faster as the attack goes on.
void BorderRunners(int slot) {
  const int age = g_EnemyAge[slot];
  if (age % 13 == 0 && age < 130) {
    g_EnemyParamA[slot] = 0;
    DrawSpawnHeading();
    const int right = RandomUpTo(1);
    g_EnemyVx[slot] = right * 570 + 35;
    const int bottom = RandomUpTo(1);
    g_EnemyVy[slot] = bottom * 410 + 35;
    g_BossWork[3] = g_EnemyVx[slot] == 35 ? 1 : 0;
    g_SpawnParam2 = age / 10 + 1;
    SpawnMinionAt(g_EnemyVx[slot], g_EnemyVy[slot], SpawnEnemyType189);
    g_SpawnParam2 = age / 10 + 14;
    SpawnMinionAt(g_EnemyVx[slot], g_EnemyVy[slot], SpawnEnemyType189);
    PlayBossSound(kSummonSound);
  }
  EndAt(slot, 300);
}

// ---- Phase 2: a jump to the other side; the ship pulled toward the boss or pushed away by
// turns of 1000 battle frames; red spirals at age 150, more the lower the HP; then each
// attack's own fire ----

void PullAndSpirals(int slot) {
  const int age = g_EnemyAge[slot];
  if (age == 0) JumpToOtherSide(slot, 120, 520, 240);
  const float a = AimAt(g_PlayerX, g_PlayerY, g_EnemyX[slot], g_EnemyY[slot]);
  g_EnemyAngle[slot] = a;
  const int dx = AlongX(a, 20), dy = AlongY(a, 20);
  if (g_BattleFrame / 1000 % 2 == 0) {
    g_PlayerX10 += dx;
    g_PlayerY10 += dy;
  } else {
    g_PlayerX10 -= dx;
    g_PlayerY10 -= dy;
  }
  if (age == 150) {
    DrawSpawnHeading();
    PlayBossSound(kSummonSound);
    SpawnEnemyType190();
    const int hp = g_EnemyHp[slot];
    const int more = hp < 20000 ? 3 : hp < 35000 ? 2 : 1;
    const double step = hp < 20000 ? kHalfPi : hp < 35000 ? double(kOneTwentyUnits) : kPi;
    for (int k = 0; k < more; ++k) {
      TurnSpawnAngle(step);
      SpawnEnemyType190();
    }
  }
}

void ScatterFire(int slot) {
  const int age = g_EnemyAge[slot];
  if (age > 20 && age < 200) {
    AimBulletFromEnemy(slot, 10, 10, 41, 3, 4);
    const int slow = RandomUpTo(30);
    g_SpawnParam1 = -slow;
    const int fast = RandomUpTo(10);
    g_SpawnParam2 = fast + 20;
    DrawSpawnHeading();
    SpawnEnemyBulletType10();
  }
}

void TurningFire(int slot) {
  const int age = g_EnemyAge[slot];
  if (age > 20 && age < 200 && age % 2 == 0) {
    AimBulletFromEnemy(slot, 10, 20, 1, 3, 4);
    g_SpawnParam1 = 5;
    g_SpawnParam2 = 60;
    const int turn = g_BattleFrame % 360;
    g_SpawnAngle = EnemyDegreeUnits(4 * turn);
    g_SpawnParam3 = 40 * turn % 3600;
    const int delay = RandomUpTo(90);
    g_SpawnParam4 = delay + 60;
    SpawnEnemyBulletType11();
  }
}

void HomingPairs(int slot) {
  const int age = g_EnemyAge[slot];
  if (age % 25 == 24 && age < 249) {
    AimBulletFromEnemy(slot, 10, 20, 12340, 1, 4);
    g_SpawnParam1 = 5;
    g_SpawnParam3 = 15;
    g_SpawnParam4 = 300;
    DrawSpawnHeading();
    SpawnEnemyBulletType02();
    TurnSpawnAngle(kPi);
    SpawnEnemyBulletType02();
  }
}

void RingBursts(int slot) {
  const int age = g_EnemyAge[slot];
  if (age % 40 == 20 && age < 200) {
    AimBulletFromEnemy(slot, 10, 20, 40, 1, 4);
    g_SpawnParam1 = 0;
    double first = 0.0;
    if (age % 80 == 20) {
      g_SpawnCode = 41;
      g_SpawnColor = 3;
      g_SpawnParam2 = 15;
    } else {
      const int extra = RandomUpTo(15);
      g_SpawnParam2 = extra + 25;
      first = kSevenAndHalfUnits;
    }
    // first + k x step, as the boss's other rings.
    for (int k = 0; k < 24; ++k) {
      g_SpawnAngle = float(first + k * double(TURN_STEP_15));
      SpawnEnemyBulletType10();
    }
  }
}

void CirclingAimers(int slot) {
  const int age = g_EnemyAge[slot];
  if (age > 20 && age < 200) {
    AimBulletFromEnemy(slot, 10, 20, 41, 3, 4);
    g_SpawnParam1 = 120;
    g_SpawnParam3 = 100;
    const float b = float(double(g_BattleFrame) * Units(26 * g_BossWork[3] - 13));
    g_SpawnX = g_EnemyX[slot] + AlongX(b, 30);
    g_SpawnY = g_EnemyY[slot] + AlongY(b, 30);
    SpawnEnemyBulletType19();
  }
}

void PhaseTwo(int slot, void (*fire)(int)) {
  PullAndSpirals(slot);
  fire(slot);
  EndAt(slot, 300);
}
void PhaseTwoScatter(int slot) { PhaseTwo(slot, ScatterFire); }
void PhaseTwoTurning(int slot) { PhaseTwo(slot, TurningFire); }
void PhaseTwoHoming(int slot) { PhaseTwo(slot, HomingPairs); }
void PhaseTwoRings(int slot) { PhaseTwo(slot, RingBursts); }
void PhaseTwoAimers(int slot) { PhaseTwo(slot, CirclingAimers); }

using Pattern = void (*)(int slot);
constexpr int kPhaseCount = 3;
constexpr Pattern kPatterns[kPhaseCount][FINAL_BOSS_DECK_SIZE] = {
    {RingJumps, AimedStream, RotatingArms, BandJumps, ClosingWalls},
    {DarkMatterDash, NeedleSweeps, RisingFire, SweepingBeams, BorderRunners},
    {PhaseTwoScatter, PhaseTwoTurning, PhaseTwoHoming, PhaseTwoRings, PhaseTwoAimers},
};

// The next attack from the deck, with the phase of the HP it starts at; touching the boss
// hurts only in phase 1.
void DrawNextAttack(int slot) {
  const int j = RandomUpTo(1);
  g_EnemyParamB[slot] = TakeFromFinalBossDeck(j);
  g_BossWork[4] = 0;
  g_EnemyAge[slot] = 0;
  const int hp = g_EnemyHp[slot];
  g_EnemyParamC[slot] = hp > kPhase1Hp ? 0 : hp > kPhase2Hp ? 1 : 2;
  g_EnemyFlags[slot] = g_EnemyParamC[slot] == 1 ? 0 : ENEMY_FLAG_HARMLESS;
}

// The brightness climbs 10 a frame up to 260 after a jump, with the fade sound on its second
// frame and the move to the target point on its twelfth.
void FadeAndJump(int slot) {
  int& brightness = g_EnemyParamA[slot];
  if (brightness >= kFullBrightness) return;
  if (brightness == kFadeStep) PlayBossSound(kFadeSound);
  brightness += kFadeStep;
  if (brightness == kJumpBrightness) {
    g_EnemyX[slot] = g_EnemyVx[slot];
    g_EnemyY[slot] = g_EnemyVy[slot];
  }
}

// The score of the kill: 200000 and 100 for every point of the ship's HP and, for every tomato
// left, 100 for every point of the ship's full HP, less the score cut. The sum is formed in 64
// bits and added stopping at the top of the score, so no loadout can overflow it.
void PayFinalBossScore() {
  const int64_t fullHp = 5LL * g_Level + g_Armor;
  const int64_t base = 100LL * g_PlayerHp + 100LL * fullHp * g_BossRushTomatoes + 200000;
  AddClamped(&g_BattleScore, base * (100 - g_ScoreCutPercent) / 100);
}

// The death sequence of the boss template, except that it starts the clear in every stage
// (the boss rush too) and ends with the boss's own score and its count as the rush's last
// boss, without the rush's items.
void RunFinalBossDeath(int slot) {
  RunBossDeathSequenceFrame(kBigSoul, DrawBigSoul, 1, 0);
  if (g_EnemyDeathTimer[slot] == 1) g_ClearTimer = 1;
  if (g_EnemyDeathTimer[slot] == BOSS_DEATH_FRAMES) {
    PayFinalBossScore();
    g_BossRushDefeated += 1;
  }
}

} // namespace

void DealFinalBossDeck(const int (&draws)[FINAL_BOSS_DECK_SIZE]) {
  for (int i = 0; i < FINAL_BOSS_DECK_SIZE; ++i) {
    int v = draws[i];
    // i scans over the attacks dealt so far move the draw past every one of them.
    for (int pass = 0; pass < i; ++pass)
      for (int j = 0; j < i; ++j)
        if (g_BossRushOrder[j] == v) v = (v + 1) % FINAL_BOSS_DECK_SIZE;
    g_BossRushOrder[i] = v;
  }
}

int TakeFromFinalBossDeck(int j) {
  const int attack = g_BossRushOrder[j];
  for (int k = j; k < FINAL_BOSS_DECK_SIZE; ++k) g_BossRushOrder[k] = g_BossRushOrder[k + 1];
  g_BossRushOrder[FINAL_BOSS_DECK_SIZE - 1] = attack;
  return attack;
}

// ---- Type 188 ----
// ParamA: brightness 0..260 (0 starts a fade with a jump to vx, vy); ParamB: the attack;
// ParamC: its phase; age: frames since the attack began; angle: aim or sweep;
// g_BossWork: [0] a drawn delay, [3] facing (1: mirrored; also a side or turn), [4] 1 when the
// attack is over.

int SpawnEnemyType188() {
  if (!FindBossSlot()) return 0;
  EnemySpawnValues v = BossSpawnValues(kBigSoul);
  v.vx = 320;
  v.vy = 240;
  FillBossSlot(v, {0, 0, 0, 0, 0});
  int draws[FINAL_BOSS_DECK_SIZE];
  for (int& d : draws) d = RandomUpTo(FINAL_BOSS_DECK_SIZE - 1);
  DealFinalBossDeck(draws);
  return 0;
}

int UpdateEnemyType188() {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] < 1) {
    RunFinalBossDeath(slot);
    return 0;
  }
  if (g_BossWork[4] > 0) DrawNextAttack(slot);
  FadeAndJump(slot);
  const int phase = g_EnemyParamC[slot], attack = g_EnemyParamB[slot];
  if (phase >= 0 && phase < kPhaseCount && attack >= 0 && attack < FINAL_BOSS_DECK_SIZE)
    kPatterns[phase][attack](slot);
  g_EnemyAge[slot] += 1;
  const int brightness = g_EnemyParamA[slot]; // the kit holds a tint above 255 at full
  SetDrawTint(brightness, brightness, brightness);
  DrawBigSoul(slot, 1);
  SetDrawTint(255, 255, 255);
  return 0;
}

// ---- Type 189: a border runner. While the boss's age is below 160 it runs round the
// ellipse through the four edges, turning ParamA units a frame (a quarter turn more at 159);
// it waits till 180, then aims at the centre and crosses the screen through it to the opposite
// border, where it leaves. It does not die with the boss ----

namespace {
constexpr int kRunnerWaitFrom = 160, kRunnerCrossFrom = 181;
} // namespace

int SpawnEnemyType189() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kDaikon, g_SpawnX, g_SpawnY);
  v.paramA = g_SpawnParam2;
  v.angle = g_SpawnAngle;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType189() {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] < 1) {
    KillMinion(kSilent, kDaikon.counter);
    return 0;
  }
  const int bossAge = g_EnemyAge[0];
  float drawAngle;
  if (bossAge < kRunnerWaitFrom) {
    const float a = g_EnemyAngle[slot];
    g_EnemyX[slot] = 320 + AlongX(a, 320);
    g_EnemyY[slot] = 240 + AlongY(a, 240);
    TurnEnemy(slot, Units(g_EnemyParamA[slot]));
    if (bossAge == kRunnerWaitFrom - 1) TurnEnemy(slot, kHalfPi);
    drawAngle = g_EnemyAngle[slot];
  } else if (bossAge < kRunnerCrossFrom) {
    drawAngle = g_EnemyAngle[slot];
  } else {
    if (bossAge == kRunnerCrossFrom) {
      g_EnemyAngle[slot] = AimAt(g_EnemyX[slot], g_EnemyY[slot], 320, 240);
      g_EnemyParamB[slot] = -80;
    }
    const float a = g_EnemyAngle[slot];
    g_EnemyX[slot] = 320 + AlongX(a, g_EnemyParamB[slot], 4);
    g_EnemyY[slot] = 240 + AlongY(a, g_EnemyParamB[slot], 3);
    g_EnemyParamB[slot] += 3;
    drawAngle = float(double(a) - kHalfPi);
  }
  DrawEnemySprite(kDaikon.sprite, 1.0, drawAngle);
  g_EnemyAge[slot] += 1;
  if (EnemyOutsideField(slot)) DepartEnemy();
  return 0;
}

// ---- Type 190: a red spiral out of the boss's position at the spawn, 2.4 px further each
// frame while its heading turns back 3 units a frame; gone after 500 frames ----

int SpawnEnemyType190() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kBeniDaikon, 320, 240);
  v.vx = g_EnemyX[0];
  v.vy = g_EnemyY[0];
  v.angle = g_SpawnAngle;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType190() {
  if (MinionDiedThisFrame(kBeniDaikon, kSilent)) return 0;
  const int slot = g_CurrentSlot;
  const float a = g_EnemyAngle[slot];
  const int age = g_EnemyAge[slot];
  g_EnemyX[slot] = g_EnemyVx[slot] + AlongX(a, age, 12, 5);
  g_EnemyY[slot] = g_EnemyVy[slot] + AlongY(a, age, 12, 5);
  TurnEnemy(slot, -kThreeUnits);
  g_EnemyAge[slot] += 1;
  SetDrawTint(255, 0, 0);
  DrawEnemySprite(kBeniDaikon.sprite, 1.0, float(double(g_EnemyAngle[slot]) + kPi));
  SetDrawTint(255, 255, 255);
  if (g_EnemyAge[slot] > 500) DepartEnemy();
  return 0;
}

// ---- Type 191: a crossing needle. It darts 800 px off the screen from the boss in 80 frames,
// reappears at a drawn column beyond the opposite edge, creeps across at 1 px/frame till age
// 240 and darts out again. vy: +1 down, -1 up. It does not die with the boss ----

int SpawnEnemyType191() {
  if (!FindFreeEnemySlot()) return 0;
  EnemySpawnValues v = SpawnValuesOf(kCrossNeedle, g_SpawnX, g_SpawnY);
  const int aside = RandomUpTo(200);
  v.vx = g_PlayerX + aside - 100; // kept, never read
  v.vy = g_SpawnParam2;
  FillEnemySlot(v);
  return 0;
}

int UpdateEnemyType191() {
  const int slot = g_CurrentSlot;
  if (g_EnemyHp[slot] < 1) {
    KillMinion(kSilent, kCrossNeedle.counter);
    return 0;
  }
  const int age = g_EnemyAge[slot];
  const int dir = g_EnemyVy[slot];
  if (age == 80) {
    g_EnemyX[slot] = RandomUpTo(640);
    g_EnemyY[slot] = dir < 0 ? 580 : -100;
  }
  g_EnemyY[slot] += age < 80 || age >= 240 ? 10 * dir : dir;
  g_EnemyAge[slot] += 1;
  DrawEnemySprite(kCrossNeedle.sprite, 1.0, dir > 0 ? kNeedleDown : kNeedleUp);
  const int y = g_EnemyY[slot];
  if ((y < -FIELD_MARGIN || y > FIELD_HEIGHT + FIELD_MARGIN) && g_EnemyAge[slot] > 280)
    DepartEnemy();
  return 0;
}
