// The boss of stage 4, type 187, a mermaid of four forms that it switches between at random:
// two that peek in from the edges and fire rings or fans (harmless to touch) and two that sweep
// across the screen and fire spreads of turning bullets. Only its ring size, its spread period
// and its death follow its HP.
#include "enemies/boss_template.h"
#include "enemies/bullets/bullet_routines.h"
#include "enemies/enemy_motion.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_routines.h"
#include "state/settings_record.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/work_registers.h"

// ParamA: the form 0..3; ParamB: passes across the screen in forms 1 and 3; vx: the x speed of
// form 1; age: frames since the form began.

namespace {

// Row: type, HP, contact, box (set by the form), flags, sprite, score, EXP, counter, explosion
// style; then the entry point (it enters where the caller puts it), the episode whose closing
// scene follows and the capital paid.
constexpr BossRow kMermaid{{187, 40000, 20, 0, 0, 0, 187, 20000, 0, 155, 3}, 0, 0, 3, 10000};

constexpr int kFormChangeSound = 101; // "buble01.wav"
constexpr int kFormFrames = 300;      // the hovering forms last this long
constexpr int kPasses = 5;            // the sweeping forms end after more passes than this
constexpr float kFullTurnUnits = 6.282985f; // 360 degree units

// Sprites by form: the hovering ones 187 and 189, the sweeping ones 188 and 190.
constexpr int kFormSprite[4] = {187, 188, 189, 190};

// Bullets in a ring or fan: 12 at full HP, one more per 3333 HP lost.
int RingCount(int hp) { return (40000 - hp) / 3333 + 12; }

void DrawMermaidForm(int slot, int form, int mirrored) {
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], kFormSprite[form], 2.0, 0.0f, 1,
                   mirrored);
}

// The dying body cycles through the four forms, four frames each, unmirrored.
void DrawDyingMermaid(int slot, int) {
  const int sprite = kFormSprite[g_EnemyDeathTimer[slot] % 16 / 4];
  DrawBossSpriteAt(slot, g_EnemyX[slot], g_EnemyY[slot], sprite, 2.0, 0.0f, 0);
}

void SetBox(int slot, int width, int height) {
  g_EnemyHitWidth[slot] = width;
  g_EnemyHitHeight[slot] = height;
}

// The next form: 1 or 3 after a hovering form, 0 or 2 after a sweeping one.
void ChangeForm(int slot, int sweeping) {
  const int r = RandomUpTo(1);
  g_EnemyParamA[slot] = 2 * r + sweeping;
  if (g_SettingSoundEffects < 2) PlaySoundHandle(g_SoundHandles[kFormChangeSound], 1, 1);
}

// A hovering form's age: after 300 frames a sweeping form follows.
void AgeHoveringForm(int slot) {
  g_EnemyAge[slot] += 1;
  if (g_EnemyAge[slot] != kFormFrames) return;
  g_EnemyAge[slot] = 0;
  ChangeForm(slot, 1);
}

// A sweeping form's passes: after more than five a hovering form follows, and the count starts
// again at 1.
void EndSweepAfterPasses(int slot) {
  if (g_EnemyParamB[slot] <= kPasses) return;
  ChangeForm(slot, 0);
  g_EnemyAge[slot] = 0;
  g_EnemyParamB[slot] = 1;
}

// n straight shots of alternating speeds from `first`, `step` radians apart.
void FireFan(int slot, float first, double step) {
  const int n = RingCount(g_EnemyHp[slot]);
  AimBulletFromEnemy(slot, 15, 10, 0, 1, 4);
  g_SpawnAngle = first;
  for (int k = 0; k < n; ++k) {
    g_SpawnParam1 = k % 2 == 0 ? 20 : 40;
    SpawnEnemyBulletType03();
    g_SpawnAngle = float(double(g_SpawnAngle) + step / n);
  }
}

// Thirteen bullets backward at drawn, widening angles, each turning at its own age to a heading
// 55.4 units further on; every HP / 2000 + 50 frames of the form.
void FireSpread(int slot) {
  if (g_EnemyAge[slot] % (g_EnemyHp[slot] / 2000 + 50) != 0) return;
  AimBulletFromEnemy(slot, 10, 14, 1, 3, 2);
  g_SpawnParam1 = 5;
  g_SpawnParam2 = 60;
  int p = RandomUpTo(3600);
  for (int k = 0; k < 13; ++k) {
    g_SpawnAngle = EnemyDegreeUnitsPlus(p / 10, BATTLE_PI);
    p += 554;
    g_SpawnParam3 = p;
    g_SpawnParam4 = 10 * k + 30;
    SpawnEnemyBulletType11();
  }
}

// Form 0: peeks in from the right to x 560 and back out, then from the left to x 80, each time
// at a drawn height, and fires a ring halfway through each visit.
void PeekingForm(int slot) {
  SetBox(slot, 90, 100);
  g_EnemyFlags[slot] = ENEMY_FLAG_HARMLESS;
  const int age = g_EnemyAge[slot];
  if (age % 30 == 15) {
    const int first = RandomUpTo(360);
    FireFan(slot, EnemyDegreeUnits(first), kFullTurnUnits);
  }
  if (age % 60 == 0) {
    g_EnemyX[slot] = 660;
    g_EnemyY[slot] = RandomUpTo(FIELD_HEIGHT);
  } else if (age % 60 == 30) {
    g_EnemyX[slot] = -20;
    g_EnemyY[slot] = RandomUpTo(FIELD_HEIGHT);
  }
  const int m = age % 60;
  if (m < 10 || m >= 50) g_EnemyX[slot] -= 10;
  else if (m >= 20 && m < 40) g_EnemyX[slot] += 10;
  AgeHoveringForm(slot);
  DrawMermaidForm(slot, 0, g_EnemyX[slot] <= 320);
}

// Form 1: crosses the screen at 8 px/frame, at y 400 first and at a drawn height after each
// turn at the edges.
void CrossingForm(int slot) {
  SetBox(slot, 90, 100);
  g_EnemyX[slot] += g_EnemyVx[slot];
  if (g_EnemyAge[slot] == 0) {
    g_EnemyY[slot] = 400;
    const int side = RandomUpTo(1);
    g_EnemyX[slot] = 800 * side - 80;
    g_EnemyVx[slot] = g_EnemyX[slot] < 320 ? 8 : -8;
  }
  if (g_EnemyX[slot] < -80) {
    g_EnemyX[slot] = -80;
    g_EnemyVx[slot] = 8;
    g_EnemyY[slot] = RandomUpTo(FIELD_HEIGHT);
    g_EnemyParamB[slot] += 1;
  }
  if (g_EnemyX[slot] > 720) {
    g_EnemyX[slot] = 720;
    g_EnemyVx[slot] = -8;
    g_EnemyY[slot] = RandomUpTo(FIELD_HEIGHT);
    g_EnemyParamB[slot] += 1;
  }
  EndSweepAfterPasses(slot);
  FireSpread(slot);
  g_EnemyAge[slot] += 1;
  DrawMermaidForm(slot, 1, g_EnemyVx[slot] >= 0);
}

// Form 2: pops up from the bottom at a drawn column every 30 frames and fans out upward.
void PoppingForm(int slot) {
  SetBox(slot, 80, 100);
  g_EnemyFlags[slot] = ENEMY_FLAG_HARMLESS;
  const int phase = g_EnemyAge[slot] % 30;
  if (phase == 0) {
    g_EnemyX[slot] = RandomUpTo(FIELD_HEIGHT); // the column is drawn up to 480, as it always was
    g_EnemyY[slot] = 540;
  }
  if (phase < 10) g_EnemyY[slot] -= 10;
  else if (phase >= 20) g_EnemyY[slot] += 10;
  AgeHoveringForm(slot);
  if (g_EnemyAge[slot] % 30 == 15) FireFan(slot, BATTLE_PI, BATTLE_PI);
  DrawMermaidForm(slot, 2, 0);
}

// Form 3: rises from the bottom at 7 px/frame, first at x 80, then at drawn columns.
void RisingForm(int slot) {
  SetBox(slot, 80, 100);
  if (g_EnemyAge[slot] == 0) {
    g_EnemyY[slot] = 620;
    g_EnemyX[slot] = 80;
  }
  g_EnemyY[slot] -= 7;
  if (g_EnemyY[slot] < -80) {
    g_EnemyY[slot] = 620;
    g_EnemyX[slot] = RandomUpTo(FIELD_WIDTH);
    g_EnemyParamB[slot] += 1;
  }
  EndSweepAfterPasses(slot);
  FireSpread(slot);
  g_EnemyAge[slot] += 1;
  DrawMermaidForm(slot, 3, 1);
}

} // namespace

int SpawnEnemyType187() {
  if (!FindBossSlot()) return 0;
  FillBossSlot(SpawnValuesOf(kMermaid.row, g_SpawnX, g_SpawnY), {0, 0, 0, 0, 0});
  return 0;
}

int UpdateEnemyType187() {
  if (RunBossDeath(kMermaid, DrawDyingMermaid)) return 0;
  const int slot = g_CurrentSlot;
  g_EnemyFlags[slot] = 0;
  switch (g_EnemyParamA[slot]) {
    case 0: PeekingForm(slot); break;
    case 1: CrossingForm(slot); break;
    case 2: PoppingForm(slot); break;
    default: RisingForm(slot); break;
  }
  return 0;
}
