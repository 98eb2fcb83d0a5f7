// Range checks over the battle's records: one checker per pool (shots, enemies, bullets and
// explosions, popups) over every slot in use, and one over the global indexes a battle uses
// (stage id, loadout, boss-rush order, work registers, the ship's gauges). Each appends a line
// per fault to a report; a battle is sound when none is added. The soak runs them after every
// frame of every battle.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_types.h"
#include "state/battle_kinds.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/enemy_slots.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/popup_slots.h"
#include "state/replay_state.h"
#include "state/slot_gauges.h"
#include "state/star_stone_table.h"
#include "state/weapon_table.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"

namespace pool_checks {

// How far beyond the 640 x 480 field an object may go, one field's size on each side, and for
// how many frames in a row it may stay further out. Objects leave the field by design (the
// halberd's thrust, explosions around the falling ship, enemies waiting to come in), but every
// pool frees what has left for good; one out there for ten seconds holds its slot forever.
constexpr int kReachX = FIELD_WIDTH, kReachY = FIELD_HEIGHT;
constexpr int kLingerFrames = 600;
constexpr int kFinalBossType = 188;

struct Report {
  std::vector<std::string> faults;
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    faults.push_back(line);
  }
  bool Clean() const { return faults.empty(); }
};

inline bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }
inline bool OnReach(int x, int y) {
  return Within(x, -kReachX, FIELD_WIDTH + kReachX) && Within(y, -kReachY, FIELD_HEIGHT + kReachY);
}

// Frames in a row each slot's object has spent beyond reach, carried from frame to frame of a
// battle (a new battle starts a new tracker).
struct Tracker {
  bool finalBossEntered = false; // it deals its attack deck into the boss-rush order
  int shots[SHOT_SLOT_COUNT] = {};
  int enemies[ENEMY_SLOT_COUNT] = {};
  int bullets[BULLET_SLOT_COUNT] = {};
};

// Counts a frame of the slot's object (in use or not) and tells whether it has now been
// beyond reach for longer than it may; told once per stay.
inline bool Lingers(int* frames, bool inUse, int x, int y) {
  if (!inUse || OnReach(x, y)) {
    *frames = 0;
    return false;
  }
  return ++*frames == kLingerFrames + 1;
}

// Shots in use: a weapon type of the table, not left beyond reach, known attribute bits, the
// carry fixed at fire not negative. (A box may be negative: it hits nothing.)
inline void CheckShots(Tracker* k, Report* r) {
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) {
    if (Lingers(&k->shots[i], ShotSlotInUse(i), g_ShotX[i], g_ShotY[i]))
      r->Add("shot %d (type %d): left at %d, %d", i, g_ShotType[i], g_ShotX[i], g_ShotY[i]);
    if (!ShotSlotInUse(i)) continue;
    if (!WeaponTypeValid(g_ShotType[i])) r->Add("shot %d: type %d", i, g_ShotType[i]);
    if ((g_ShotAttr[i] & ~(SHOT_ATTR_PIERCE | SHOT_ATTR_ERASE)) != 0)
      r->Add("shot %d (type %d): attributes %d", i, g_ShotType[i], g_ShotAttr[i]);
    if (g_ShotCarry[i] < 0) r->Add("shot %d (type %d): carry %d", i, g_ShotType[i], g_ShotCarry[i]);
  }
}

// Enemies in use: a type 1..201 other than 106, not left beyond reach, known flag bits, age
// and death timer not negative; the live count is the number of slots in use.
inline void CheckEnemies(Tracker* k, Report* r) {
  int inUse = 0;
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
    if (Lingers(&k->enemies[i], EnemySlotInUse(i), g_EnemyX[i], g_EnemyY[i]))
      r->Add("enemy %d (type %d): left at %d, %d", i, g_EnemyType[i], g_EnemyX[i], g_EnemyY[i]);
    if (!EnemySlotInUse(i)) continue;
    ++inUse;
    const int t = g_EnemyType[i];
    if (t == kFinalBossType) k->finalBossEntered = true;
    if (!Within(t, 1, ENEMY_TYPE_LAST) || t == 106) r->Add("enemy %d: type %d", i, t);
    if ((g_EnemyFlags[i] & ~(ENEMY_FLAG_HARMLESS | ENEMY_FLAG_SHOT_IMMUNE)) != 0)
      r->Add("enemy %d (type %d): flags %d", i, t, g_EnemyFlags[i]);
    if (g_EnemyAge[i] < 0) r->Add("enemy %d (type %d): age %d", i, t, g_EnemyAge[i]);
    if (g_EnemyDeathTimer[i] < 0)
      r->Add("enemy %d (type %d): death timer %d", i, t, g_EnemyDeathTimer[i]);
  }
  if (g_LiveEnemyCount != inUse)
    r->Add("enemy pool: live count %d with %d slots in use", g_LiveEnemyCount, inUse);
  if (g_BossMaxHp < 0) r->Add("enemy pool: boss maximum HP %d", g_BossMaxHp);
}

// Bullets and explosions in use: a type 1..50, not left beyond reach, a bullet's cell on the
// sheet, an explosion's style one of the eleven and its age within its life, age not negative.
// (A box may be negative, as a shrinking trail piece's: it hits nothing.)
inline void CheckBullets(Tracker* k, Report* r) {
  constexpr int kLastBulletType = 50;
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
    if (Lingers(&k->bullets[i], BulletSlotInUse(i), g_BulletX[i], g_BulletY[i]))
      r->Add("bullet %d (type %d): left at %d, %d", i, g_BulletType[i], g_BulletX[i], g_BulletY[i]);
    if (!BulletSlotInUse(i)) continue;
    const int t = g_BulletType[i];
    if (!Within(t, BULLET_TYPE_EXPLOSION, kLastBulletType)) r->Add("bullet %d: type %d", i, t);
    if (t == BULLET_TYPE_EXPLOSION) {
      const int style = g_BulletSprite[i];
      if (!Within(style, 1, EXPLOSION_STYLE_COUNT)) r->Add("explosion %d: style %d", i, style);
      else if (g_BulletAge[i] > ExplosionLife(style))
        r->Add("explosion %d (style %d): age %d past its life %d", i, style, g_BulletAge[i],
               ExplosionLife(style));
    } else if (!Within(g_BulletSprite[i], 0, BULLET_CELL_COUNT - 1)) {
      r->Add("bullet %d (type %d): cell %d", i, t, g_BulletSprite[i]);
    }
    if (g_BulletAge[i] < 0) r->Add("bullet %d (type %d): age %d", i, t, g_BulletAge[i]);
  }
}

// Popups: at most the 200 frames they are posted with, and a terminated text.
inline void CheckPopups(Report* r) {
  constexpr int kPostedFrames = 200;
  for (int i = 0; i < POPUP_SLOT_COUNT; ++i) {
    if (g_PopupTimer[i] > kPostedFrames) r->Add("popup %d: timer %d", i, g_PopupTimer[i]);
    bool terminated = false;
    for (char c : g_PopupText[i]) terminated = terminated || c == '\0';
    if (!terminated) r->Add("popup %d: text without its end", i);
  }
}

// The indexes a battle reads its tables with: the stage id (the one the battle was started
// with), the loadout's weapon types, star stone and parts, the level, the next pickup, the
// boss-rush order (a permutation of 0..17 until the final boss deals its deck of 0..4 into
// the first five entries), the background, the replay speed, the work registers (slot indexes
// up to the pool sizes, as a finished pass leaves them); the energy and the skill gauge not
// negative, the ship's HP within its maximum. (Energy and gauge may stand above their caps
// for a frame, and during the fall or the clear: the next regeneration caps them.)
inline void CheckGlobals(int stageId, const Tracker& k, Report* r) {
  if (!BattleKindIdValid(g_StageId) || g_StageId != stageId)
    r->Add("stage id %d in a battle of stage id %d", g_StageId, stageId);
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    if (!WeaponTypeValid(g_SlotWeaponType[s]))
      r->Add("weapon slot %d: type %d", s, g_SlotWeaponType[s]);
    if (!(g_SlotEnergy[s] >= 0.0f)) r->Add("weapon slot %d: energy %.1f", s, double(g_SlotEnergy[s]));
    if (g_SlotCooldown[s] < 0) r->Add("weapon slot %d: cooldown %d", s, g_SlotCooldown[s]);
  }
  if (!StarStoneIdValid(g_StarStoneId)) r->Add("star stone %d", g_StarStoneId);
  for (int p = 0; p < PART_SLOT_COUNT; ++p)
    if (!Within(g_PartSlotId[p], 0, PART_ID_COUNT - 1)) r->Add("part slot %d: part %d", p, g_PartSlotId[p]);
  constexpr int kLevelMax = 99;
  if (!Within(g_Level, 0, kLevelMax)) r->Add("level %d", g_Level);
  if (!Within(g_NextItemType, ITEM_PUDDING, ITEM_APPLE)) r->Add("next item type %d", g_NextItemType);
  bool taken[BOSS_RUSH_ORDER_COUNT] = {};
  for (int i = 0; i < BOSS_RUSH_ORDER_COUNT; ++i) {
    const int b = g_BossRushOrder[i];
    if (!Within(b, 0, BOSS_RUSH_ORDER_COUNT - 1)) {
      r->Add("boss rush order %d: %d", i, b);
    } else if (taken[b] && !k.finalBossEntered) {
      r->Add("boss rush order %d: %d again", i, b);
    }
    if (Within(b, 0, BOSS_RUSH_ORDER_COUNT - 1)) taken[b] = true;
  }
  if (!Within(g_BackgroundIndex, 0, BACKGROUND_IMAGE_COUNT - 1))
    r->Add("background %d", g_BackgroundIndex);
  bool speedKnown = false;
  for (int s : {4, 5, 6, 7, 8, 12, 16, 40}) speedKnown = speedKnown || g_ReplaySpeed == s;
  if (!speedKnown) r->Add("replay speed %d", g_ReplaySpeed);
  if (!Within(g_ScoreCutPercent, 0, 99)) r->Add("score cut %d%%", g_ScoreCutPercent);
  constexpr int kLargestPool = SHOT_SLOT_COUNT > BULLET_SLOT_COUNT ? SHOT_SLOT_COUNT : BULLET_SLOT_COUNT;
  if (!Within(g_CurrentSlot, 0, kLargestPool)) r->Add("current slot %d", g_CurrentSlot);
  if (!Within(g_NewSlot, 0, kLargestPool)) r->Add("new slot %d", g_NewSlot);
  if (g_PlayerHp > PlayerHpCap()) r->Add("ship HP %d above its maximum %d", g_PlayerHp, PlayerHpCap());
  if (g_SkillGauge < 0) r->Add("skill gauge %d", g_SkillGauge);
}

// Every checker, after a frame of a battle of the stage id.
inline void CheckAll(int stageId, Tracker* k, Report* r) {
  CheckShots(k, r);
  CheckEnemies(k, r);
  CheckBullets(k, r);
  CheckPopups(r);
  CheckGlobals(stageId, *k, r);
}

} // namespace pool_checks
