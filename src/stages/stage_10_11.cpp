// The scripts of the eleventh and twelfth stages. The eleventh sends skeleton warriors whose
// entry point moves further right the fuller the field is, mummies in columns from behind and
// sphinxes from every side. The twelfth turns the edge its enemies enter from three times a
// thousand frames, announced by blinking arrows for 180 frames; its phase enemies come from
// that edge or a neighbouring one. Every position that takes two draws draws y before x.
#include <initializer_list>

#include "common/menu_frame.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_drops.h"
#include "stages/stage_framework.h"
#include "stages/stage_spawns.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"

namespace {

// ==== Stage id 10 ====

constexpr int kStage10 = 10;
constexpr int kGabrion = 68, kGabriel = 69, kScorpion = 87, kSkeletonSword = 119;
constexpr int kSkeletonBow = 120, kMummy = 121, kSphinx = 122, kShadowWing = 123;

// The fuller the field, the further right the stock enemy enters.
void SpawnStock10() { SpawnAtRandomY(kSkeletonSword, 640 + 10 * g_LiveEnemyCount, 0, 480); }

// Two sphinxes on opposite edges; r picks the pair of edges and which half each one takes.
void SpawnSphinxPair10() {
  const int r = RandomUpTo(3);
  switch (r) {
    case 0:
      SpawnAtRandomX(kSphinx, 0, 240, 0);
      SpawnAtRandomX(kSphinx, 400, 240, 480);
      break;
    case 1:
      SpawnAtRandomX(kSphinx, 0, 240, 480);
      SpawnAtRandomX(kSphinx, 400, 240, 0);
      break;
    case 2:
      SpawnAtRandomY(kSphinx, 0, 0, 160);
      SpawnAtRandomY(kSphinx, 640, 320, 160);
      break;
    default:
      SpawnAtRandomY(kSphinx, 0, 320, 160);
      SpawnAtRandomY(kSphinx, 640, 0, 160);
      break;
  }
}

// Nine gabrions along the top or the bottom edge with two random gaps: the edge, then the
// first gap, then the second.
void SpawnGappedRow10() {
  const int edge = RandomUpTo(1);
  const int gap1 = 1 + RandomUpTo(4);
  const int gap2 = 6 + RandomUpTo(4);
  for (int i = 0; i <= 10; ++i)
    if (i != gap1 && i != gap2) SpawnNow(kGabrion, 64 * i, 480 * edge);
}

void SpawnWave10(int wave) {
  switch (wave) {
    case WAVE_COMBO: SpawnSphinxPair10(); break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 9; ++i) SpawnAtRandomY(kSkeletonBow, 650 + 5 * i, 0, 480);
      break;
    case WAVE_CUT_BULLETS:
      for (int i = 0; i <= 4; ++i) {
        SpawnNow(kShadowWing, 640 + 40 * i, 440);
        SpawnNow(kShadowWing, 640 + 40 * i, 40);
      }
      break;
    case WAVE_NO_MOVE:
      for (int i = 0; i <= 3; ++i) {
        SpawnNow(kGabriel, 480 + 40 * i, 0);
        SpawnNow(kGabriel, 480 + 40 * i, 480);
      }
      break;
    case WAVE_NO_FIRE:
      for (int i = 0; i <= 4; ++i) SpawnNow(kScorpion, 640, 40 + 100 * i);
      break;
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) SpawnAtRandomY(kSkeletonSword, 640 + 4 * i, 0, 480);
      break;
    case WAVE_MISS: SpawnGappedRow10(); break;
    default: break;
  }
}

// Three scorpions from the right at random heights.
void SpawnScorpionTrio10() {
  for (int n = 0; n < 3; ++n) SpawnAtRandomY(kScorpion, 640, 0, 480);
}

// Gabrions and shadow wings come from the bottom in the first third, from the top in the
// second and from either in the last; gabriels join from the second third on, scorpions come in
// threes ever more often.
void RunPhaseSpawns10() {
  const int f = g_BattleFrame;
  if (f < 2400) {
    if (f % 50 == 0) SpawnAtRandomX(kGabrion, 0, 640, 480);
    if (f % 50 == 25) SpawnAtRandomY(kShadowWing, 640, 400, 40);
    if (f % 200 == 0) SpawnScorpionTrio10();
  } else if (f < 4800) {
    if (f % 50 == 0) SpawnAtRandomX(kGabrion, 0, 640, 0);
    if (f % 50 == 25) SpawnAtRandomY(kShadowWing, 640, 40, 40);
    if (f % 80 == 0) SpawnAtTopOrBottom(kGabriel, 320, 320);
    if (f % 175 == 0) SpawnScorpionTrio10();
  } else if (f < kStageFrameTable[kStage10].phaseEnd) {
    if (f % 50 == 0) SpawnAtTopOrBottom(kGabrion, 0, 640);
    if (f % 50 == 25) {
      const int edge = RandomUpTo(1);
      const int dy = RandomUpTo(40);
      SpawnNow(kShadowWing, 640, 360 * edge + dy + 40);
    }
    if (f % 80 == 0) SpawnAtTopOrBottom(kGabriel, 0, 640);
    if (f % 150 == 0) SpawnScorpionTrio10();
  }
}

// Two columns of mummies from behind, at x -40 and then at x -20, on the listed heights.
struct MummyColumns {
  int frame;
  int count;
  int ys[8];
};
constexpr MummyColumns kMummyColumns10[] = {
    {1000, 6, {0, 60, 120, 360, 420, 480}},
    {1900, 6, {180, 240, 300, 360, 420, 480}},
    {2700, 6, {0, 60, 120, 180, 240, 300}},
    {3300, 3, {0, 60, 120}},
    {3600, 3, {180, 240, 300}},
    {3900, 3, {360, 420, 480}},
    {4500, 5, {0, 180, 240, 300, 480}},
    {4900, 5, {0, 60, 120, 300, 360}},
    {5300, 5, {120, 180, 360, 420, 480}},
    {6000, 7, {120, 180, 240, 300, 360, 420, 480}},
    {6500, 7, {0, 60, 120, 180, 240, 300, 360}},
    {7000, 8, {0, 60, 120, 180, 300, 360, 420, 480}},
};

void RunMummyColumns10() {
  for (const MummyColumns& c : kMummyColumns10) {
    if (g_BattleFrame != c.frame) continue;
    for (int x : {-40, -20})
      for (int j = 0; j < c.count; ++j) SpawnNow(kMummy, x, c.ys[j]);
  }
}

constexpr ScheduledSpawn kSphinxes10[] = {
    {500, kSphinx, 640, 240},  {800, kSphinx, 320, 480},  {1100, kSphinx, 320, 0},
    {1400, kSphinx, 0, 240},   {1800, kSphinx, 640, 100}, {1800, kSphinx, 640, 180},
    {2300, kSphinx, 0, 300},   {2300, kSphinx, 0, 380},   {2800, kSphinx, 140, 0},
    {2800, kSphinx, 200, 0},   {3300, kSphinx, 440, 480}, {3300, kSphinx, 500, 480},
    {4000, kSphinx, 0, 60},    {4000, kSphinx, 0, 120},   {4000, kSphinx, 0, 180},
    {4800, kSphinx, 580, 0},   {4800, kSphinx, 520, 0},   {4800, kSphinx, 460, 0},
    {5600, kSphinx, 60, 480},  {5600, kSphinx, 120, 480}, {5600, kSphinx, 180, 480},
    {6400, kSphinx, 640, 300}, {6400, kSphinx, 640, 360}, {6400, kSphinx, 640, 420},
};

// At the phase end itself, four sphinxes from all four edges, in one of two pinwheels.
void SpawnClosingSphinxes10() {
  if (g_BattleFrame != kStageFrameTable[kStage10].phaseEnd) return;
  const int r = RandomUpTo(1);
  if (r == 0) {
    SpawnNow(kSphinx, 640, 120);
    SpawnNow(kSphinx, 120, 0);
    SpawnNow(kSphinx, 0, 360);
    SpawnNow(kSphinx, 480, 480);
  } else {
    SpawnNow(kSphinx, 640, 360);
    SpawnNow(kSphinx, 480, 0);
    SpawnNow(kSphinx, 0, 120);
    SpawnNow(kSphinx, 120, 480);
  }
}

void MoveBackground10() {
  if (g_BattleFrame < kStageFrameTable[kStage10].phaseEnd) {
    g_BgScrollX1 += 1;
    g_BgScrollX2 += 1;
    if (g_BgScrollY < 480) g_BgScrollY += 1;
  }
  if (g_BossMaxHp > 0) {
    g_BgScrollX1 += 10;
    g_BgScrollX2 += 10;
    if (g_BgScrollY > -140) g_BgScrollY -= 2;
  }
}

// ==== Stage id 11 ====

constexpr int kStage11 = 11;
constexpr int kTarget = 152, kSmallPlane = 153, kMissile = 154, kLauncher = 155;
constexpr int kEscapee = 156, kPlane = 157, kBomb = 158, kKamikaze = 159, kHelicopter = 160;

// The entry edges, clockwise from the right.
[[maybe_unused]] constexpr int EDGE_RIGHT = 0, EDGE_BOTTOM = 1, EDGE_LEFT = 2, EDGE_TOP = 3;
constexpr int kTurnEvery = 1000;        // progress (frames + kills) per turn
constexpr int kAnnouncement = 1800;     // 180 calls of 10, the new edge in the last digit
constexpr int kNoAnnouncement = 10;     // the timer is below this between announcements
constexpr int kArrowScale = 3;

bool Stage11Turns() { return g_BattleFrame < kStageFrameTable[kStage11].phaseEnd; }

// A point on entry edge d, one draw: (640, 1..479) right, (1..639, 480) bottom, and so on.
void EdgePoint(int d, int* x, int* y) {
  const bool vertical = d == EDGE_RIGHT || d == EDGE_LEFT;
  const int r = RandomUpTo(vertical ? 478 : 638);
  switch (d) {
    case EDGE_RIGHT: *x = 640; *y = 1 + r; break;
    case EDGE_BOTTOM: *x = 1 + r; *y = 480; break;
    case EDGE_LEFT: *x = 0; *y = 1 + r; break;
    default: *x = 1 + r; *y = 0; break;
  }
}

// At a drawn point of entry edge d.
void SpawnAtEdge(int type, int d) {
  int x, y;
  EdgePoint(d, &x, &y);
  SpawnNow(type, x, y);
}

// A point up to 200 pixels outside entry edge d: along the edge, then the depth, y before x.
void SpawnOutsideEdge(int type, int d) {
  const bool vertical = d == EDGE_RIGHT || d == EDGE_LEFT;
  if (vertical) {
    const int y = 1 + RandomUpTo(478);
    const int depth = RandomUpTo(200);
    SpawnNow(type, d == EDGE_RIGHT ? 640 + depth : -depth, y);
  } else {
    const int depth = RandomUpTo(200);
    const int x = 1 + RandomUpTo(638);
    SpawnNow(type, x, d == EDGE_BOTTOM ? 480 + depth : -depth);
  }
}

// In the i-th stretch of entry edge d: at a drawn point base + stretch x i + R(stretch) along
// the edge (y on a left or right edge, x on a top or bottom one), depth pixels outside it.
void SpawnInStretch(int type, int d, int i, int base, int stretch, int depth) {
  const int along = base + stretch * i + RandomUpTo(stretch);
  switch (d) {
    case EDGE_RIGHT: SpawnNow(type, 640 + depth, along); break;
    case EDGE_BOTTOM: SpawnNow(type, along, 480 + depth); break;
    case EDGE_LEFT: SpawnNow(type, -depth, along); break;
    default: SpawnNow(type, along, -depth); break;
  }
}

// The arrows that announce the new edge n, pointing the way its enemies will fly.
void DrawEntryArrows(int n) {
  const double pi = double(BATTLE_PI);
  const int icon = g_SystemIcons[ICON_ARROW];
  const bool vertical = n == EDGE_RIGHT || n == EDGE_LEFT;
  const int count = vertical ? 5 : 7;
  for (int j = 1; j <= count; ++j) {
    switch (n) {
      case EDGE_RIGHT: DrawImageRotated(600, 80 * j, kArrowScale, pi, icon, 1, 0); break;
      case EDGE_BOTTOM: DrawImageRotated(80 * j, 440, kArrowScale, -pi / 2, icon, 1, 0); break;
      case EDGE_LEFT: DrawImageRotated(40, 80 * j, kArrowScale, 0.0, icon, 1, 0); break;
      default: DrawImageRotated(80 * j, 40, kArrowScale, pi / 2, icon, 1, 0); break;
    }
  }
}

// Each thousand of progress (frames plus kills) announces a turn to one of the three other
// edges; the announcement counts down 180 calls with the arrows blinking, then the turn takes
// effect and, before the phase end, ten missiles burst in from outside the new edge.
void RunTurning11() {
  const int d = g_EntryDirection;
  if (g_BattleFrame + g_BattleKills > kTurnEvery * (g_DirectionChanges + 1) &&
      g_DirectionTimer < kNoAnnouncement && Stage11Turns()) {
    const int step = RandomUpTo(2);
    g_DirectionTimer = kAnnouncement + (d + 1 + step) % 4;
  }
  if (g_DirectionTimer < kNoAnnouncement) return;
  g_DirectionTimer -= 10;
  const int n = g_DirectionTimer % 10;
  if ((g_DirectionTimer / 10) % 20 < 10) DrawEntryArrows(n);
  if (g_DirectionTimer >= kNoAnnouncement) return;
  g_EntryDirection = n;
  g_DirectionChanges += 1;
  if (Stage11Turns())
    for (int j = 0; j < 10; ++j) SpawnOutsideEdge(kMissile, n);
}

void SpawnStock11() { SpawnAtEdge(kTarget, g_EntryDirection); }

// Small planes just beyond the field's top or bottom near a left or right entry edge, or
// beyond its left or right near a top or bottom one.
void SpawnSmallPlane11(int d) {
  if (d == EDGE_RIGHT || d == EDGE_LEFT) {
    const int side = RandomUpTo(1);
    const int beyond = RandomUpTo(100);
    const int dx = RandomUpTo(159);
    SpawnNow(kSmallPlane, (d == EDGE_RIGHT ? 480 : 0) + dx, 580 * side - beyond);
  } else {
    const int dy = RandomUpTo(119);
    const int side = RandomUpTo(1);
    const int beyond = RandomUpTo(100);
    SpawnNow(kSmallPlane, 740 * side - beyond, (d == EDGE_BOTTOM ? 360 : 0) + dy);
  }
}

void SpawnWave11(int wave) {
  const int d = g_EntryDirection;
  const bool vertical = d == EDGE_RIGHT || d == EDGE_LEFT;
  switch (wave) {
    case WAVE_COMBO:
      for (int i = 0; i <= 1; ++i) SpawnInStretch(kBomb, d, i, 1, vertical ? 239 : 319, 100);
      break;
    case WAVE_NO_DAMAGE:
      for (int i = 0; i <= 4; ++i)
        SpawnInStretch(kEscapee, d, i, vertical ? 15 : 20, vertical ? 90 : 120, 0);
      break;
    case WAVE_CUT_BULLETS:
      for (int n = 0; n < 10; ++n) SpawnAtEdge(kKamikaze, d);
      break;
    case WAVE_NO_MOVE:
      // The third stretch starts past the end of the edge.
      for (int i = 0; i <= 2; ++i) SpawnInStretch(kLauncher, d, i, 1, vertical ? 239 : 319, 0);
      break;
    case WAVE_NO_FIRE:
      for (int n = 0; n < 10; ++n) SpawnOutsideEdge(kPlane, d);
      break;
    case WAVE_RUSH:
      for (int i = 0; i <= 30; ++i) SpawnAtEdge(kTarget, d);
      break;
    case WAVE_MISS:
      for (int n = 0; n < 10; ++n) SpawnSmallPlane11(d);
      break;
    default: break;
  }
}

// The drop point is drawn on every frame of the phase, also when nothing drops; the first
// eight drops fall there.
void SpawnDrop11(int k, int item) {
  if (k < 8) SpawnAtDropPoint(item);
  else SpawnAtRandomY(item, 640, 0, 480);
}

void RunDrops11() {
  if (!Stage11Turns()) return;
  int x, y;
  EdgePoint(g_EntryDirection, &x, &y);
  KeepDropPoint(x, y);
  RunItemDrops(kStage11, SpawnDrop11);
}

// The phase sides have a numbering of their own: 0 the lower left corner, 1 the top, 2 the
// right, 3 the bottom; side (d + 2) mod 4 is entry edge d itself.
void SpawnAtPhaseSide(int type, int s) {
  switch (s) {
    case 0: SpawnNow(type, 0, 479); break;
    case 1: SpawnAtRandomX(type, 1, 638, 0); break;
    case 2: SpawnAtRandomY(type, 640, 1, 478); break;
    default: SpawnAtRandomX(type, 1, 638, 480); break;
  }
}

// Every call of the phase draws its side: the entry edge with chance 2/3, else one of its
// two neighbours, never the opposite edge. Helicopters, kamikazes, escapees and planes come
// from it, more often in the second half.
void RunPhaseSpawns11() {
  if (!Stage11Turns()) return;
  const int d = g_EntryDirection;
  const int step = RandomUpTo(2);
  int s = (d + 1 + step) % 4;
  const int entry = RandomUpTo(1);
  if (entry == 0) s = (d + 2) % 4;
  const int f = g_BattleFrame;
  const bool early = f < 3000;
  if (f % (early ? 35 : 25) == 0) SpawnAtPhaseSide(kHelicopter, s);
  if (f % (early ? 30 : 20) == 0) SpawnAtPhaseSide(kKamikaze, s);
  if (f % (early ? 80 : 70) == 0) SpawnAtPhaseSide(kEscapee, s);
  if (f % (early ? 50 : 40) == 0) SpawnAtPhaseSide(kPlane, s);
}

// Before the phase end the field scrolls against the entry edge; in the boss fight it follows
// the boss's heading when that is one of the four straight ones.
void MoveBackground11() {
  int dx = 0, dy = 0;
  if (Stage11Turns()) {
    switch (g_EntryDirection) {
      case EDGE_RIGHT: dx = -3; break;
      case EDGE_BOTTOM: dy = -3; break;
      case EDGE_LEFT: dx = 3; break;
      default: dy = 3; break;
    }
  } else if (g_BossMaxHp > 0) {
    // Compared as the single-precision values the boss sets.
    const float heading = g_EnemyAngle[0];
    if (heading == 0.0f) dx = 3;
    else if (heading == BATTLE_PI / 2) dy = 3;
    else if (heading == BATTLE_PI) dx = -3;
    else if (heading == 3 * BATTLE_PI / 2) dy = -3;
  }
  g_BgScrollX1 += dx;
  g_BgScrollX2 += dx;
  g_BgScrollY += dy;
}

} // namespace

int RunStageScript10() {
  RunBaseStock(kStage10, SpawnStock10);
  RunReinforcementWaves(kStage10, SpawnWave10);
  RunPhaseSpawns10();
  RunMummyColumns10();
  RunIndexedSchedule<kSphinxes10>();
  SpawnClosingSphinxes10();
  RunItemDrops(kStage10, SpawnRightEdgeDrop);
  RunBossEntry(kStage10);
  PlayStageMusic(kStage10);
  MoveBackground10();
  return 0;
}

int RunStageScript11() {
  RunTurning11();
  RunBaseStock(kStage11, SpawnStock11);
  RunReinforcementWaves(kStage11, SpawnWave11);
  RunDrops11();
  RunPhaseSpawns11();
  RunBossEntry(kStage11);
  PlayStageMusic(kStage11);
  MoveBackground11();
  return 0;
}
