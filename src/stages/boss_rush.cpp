// The boss rush's script: twenty bosses one after another and nothing else. The eighteen pool
// bosses come in the battle's drawn order around two fixed places (the tenth stage's boss tenth,
// the final boss last). Between bosses a timer runs: halfway the alarm and the next position's
// track announce the boss, and once it is full the boss enters as soon as the field is empty;
// a panel shows what is left and who comes next. While a boss dies the enemy bullets vanish,
// and the background follows the position, changing 130 frames after a kill.
#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "stages/boss_lineup.h"
#include "stages/stage_dispatch.h"
#include "stages/stage_framework.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"

namespace {

constexpr int kRushBosses = 20;
constexpr int kTenthPosition = 9;       // always the tenth stage's boss
constexpr int kPoolBosses = BOSS_RUSH_ORDER_COUNT;
constexpr int kEntryFrame = 300;        // no boss enters before the frame after it
constexpr int kTimerFull = 300;
constexpr int kAnnounceAt = 150;
constexpr int kOldBackgroundUntil = 130; // the beaten boss's background stays this long
constexpr int kFirstBossTrack = 18;     // position n plays the boss track of stage id n

constexpr int kPanelX = 60;
constexpr int kRestBossY = 360, kRestTomatoY = 380, kNextBossY = 420, kBossNameY = 440;

// The panel's name of each boss of the lineup (twenty, by stage on the menu).
constexpr const char* kBossNames[LINEUP_BOSS_COUNT] = {
    "No01 ゼラチナマスター", "No02 イイモノ", "No03 サルテンタイセー", "No04 マーメイド４",
    "No05 ミノタン", "No06 キングスイーミ", "No07 ビッグハンド", "No08 ハクオオカミ＆コクオオカミ",
    "No09 ダンマックス", "No10 ドラゴソウル", "No11 アヌビス", "No12 ヨウサイン",
    "No13 カタクナダム", "No14 チキンブラッド", "No15 グランドフレア", "No16 アビスビースト",
    "No17 ティアマト", "No18 バハムートガイア", "No19 ビリオンウィンド", "Final ビッグソウル",
};

// The background of each position while its boss is coming or fighting: the image of the
// stage whose boss track plays there, the x offsets' step and the y offset.
constexpr int kRisingY = -99999; // y rises by 1 each frame instead of being set
struct RushBackground {
  int index, xStep, y;
};
constexpr RushBackground kBackgrounds[kRushBosses - 1] = {
    {0, 1, 320}, {6, 1, 0},  {6, 3, 0},    {2, 1, 320},  {9, 1, 320},       // positions 0-4
    {15, 1, 0},  {12, 1, 0}, {18, 1, 320}, {17, 1, 320}, {25, 1, kRisingY}, // 5-9
    {16, 1, 0},  {21, 1, 0}, {11, 1, 0},   {19, 1, 0},   {4, 1, 0},         // 10-14
    {14, 1, 0},  {22, 1, 0}, {24, 1, 0},   {20, 1, 0},                      // 15-18
};

// The lineup boss of position n (0..19), or -1: around the tenth and the last, the pool bosses
// in the drawn order, each taking the place of its stage in the lineup.
int LineupBossOfPosition(int n) {
  if (n == kTenthPosition || n == LINEUP_FINAL_BOSS) return n;
  int entry = -1;
  if (n >= 0 && n < kTenthPosition) entry = n;
  else if (n > kTenthPosition && n < LINEUP_FINAL_BOSS) entry = n - 1;
  if (entry < 0) return -1;
  const int v = g_BossRushOrder[entry];
  if (v < 0 || v >= kPoolBosses) return -1;
  return v < kTenthPosition ? v : v + 1;
}

bool BossOnField() { return g_BossMaxHp != 0; }

// Once the timer is full and the field empty, the next boss enters and the timer restarts.
void EnterNextBoss() {
  if (g_BattleFrame <= kEntryFrame || BossOnField() || g_LiveEnemyCount != 0 ||
      g_BossRushTimer != kTimerFull)
    return;
  SpawnLineupBoss(LineupBossOfPosition(g_BossRushDefeated));
  g_BossRushTimer = 0;
}

void CountRestFrames() {
  if (!BossOnField() && g_BossRushTimer < kTimerFull) g_BossRushTimer += 1;
}

// The track follows the position, whichever boss comes there.
void AnnounceNextBoss() {
  if (g_BossRushTimer != kAnnounceAt || BossOnField()) return;
  const int n = g_BossRushDefeated;
  if (n < 0 || n >= kRushBosses) return;
  AnnounceBoss(kFirstBossTrack + n);
}

void DrawRestPanel() {
  if (BossOnField()) return;
  const int n = g_BossRushDefeated;
  DrawFormattedText(kPanelX, kRestBossY, g_ColorWhite, "Rest boss   %d", kRushBosses - n);
  DrawFormattedText(kPanelX, kRestTomatoY, g_ColorWhite, "Rest tomato %d", g_BossRushTomatoes);
  DrawTextDefaultFont(kPanelX, kNextBossY, "Next boss", g_ColorWhite, 0);
  const int boss = LineupBossOfPosition(n);
  if (boss >= 0) DrawTextDefaultFont(kPanelX, kBossNameY, kBossNames[boss], g_ColorWhite, 0);
}

// While the boss in slot 0 runs its death sequence every enemy bullet vanishes; explosions
// play on.
void ClearBulletsWhileBossDies() {
  if (!(g_BossMaxHp > 0 && g_EnemyHp[0] <= 0 && g_EnemyContactDamage[0] > 0)) return;
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
    if (g_BulletType[i] != BULLET_TYPE_EXPLOSION) RemoveBullet(i);
}

// The row of the position just beaten for 130 frames after a kill, else of the current one;
// past the last row (after the 19th boss) the background stays as it is.
void MoveRushBackground() {
  const int t = g_BossRushTimer;
  const int k = t >= 1 && t <= kOldBackgroundUntil ? g_BossRushDefeated - 1 : g_BossRushDefeated;
  if (k < 0 || k >= kRushBosses - 1) return;
  const RushBackground& row = kBackgrounds[k];
  g_BackgroundIndex = row.index;
  g_BgScrollX1 += row.xStep;
  g_BgScrollX2 += row.xStep;
  if (row.y == kRisingY) g_BgScrollY += 1;
  else g_BgScrollY = row.y;
}

} // namespace

int RunBossRushScript() {
  EnterNextBoss();
  CountRestFrames();
  AnnounceNextBoss();
  DrawRestPanel();
  ClearBulletsWhileBossDies();
  MoveRushBackground();
  return 0;
}
