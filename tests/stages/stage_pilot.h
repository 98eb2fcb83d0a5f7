// A player's ship for whole-stage battles: the loadout a player can have before each story
// stage, and a pilot that steers it through the stage, dodging bullets and enemies while it
// keeps level with what it shoots at.
#pragma once

#include <cstdlib>
#include <vector>

#include "enemies/bullets/bullet_pool.h"
#include "enemies/enemy_pool.h"
#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/startup_config.h"
#include "support/hold.h"

namespace stage_pilot {

// ---- The loadout ----

// A part as its catalogue row lists it: the four stat deltas and up to three grant codes.
struct Part {
  int id, armor, vernier, force, engine, grantA, grantB, grantC;
};
constexpr Part kHaganeRx{0, 38, 0, 0, -15, 0, 0, 0};   // owned from a new game
constexpr Part kBenjo{10, 0, 16, 0, -12, 0, 0, 0};      // owned from a new game
constexpr Part kTebukuro{20, 0, 0, 16, -12, 0, 0, 0};   // owned from a new game
constexpr Part kBracelet{39, 0, 0, 0, 4, 0, 0, 0};      // owned from a new game
constexpr Part kStronger{41, 2, 1, 6, -4, 0, 0, 0};     // owned from a new game
constexpr Part kAblKatabira{4, 14, 4, 0, -10, 5, 0, 0}; // the first stage cleared, 50,000
constexpr Part kNabebuta91{7, 8, 2, 2, -10, 3, 4, 0};   // the second stage cleared, 50,000
constexpr Part kThunderR{14, 10, 10, 0, -15, 12, 0, 0}; // the fourth stage cleared, 50,000
constexpr Part kGolden{1, 42, 0, 0, -20, 4, 0, 0};      // 20,000 in the fifth stage, 75,000
constexpr Part kHandra{24, 0, 2, 10, -12, 13, 0, 0};    // 20,000 in the seventh, 75,000
constexpr Part kFullMail{3, 64, 0, 0, -32, 7, 7, 0};    // 60,000 in the third, 150,000
constexpr Part kKotetchan{21, 0, 0, 19, -18, 9, 0, 0};  // the tenth stage cleared, 50,000

// The five parts fitted before stage id s: the new-game parts, exchanged for the parts the
// Parts shop sells once the stages before are cleared (the fifth and seventh with a score of
// 20,000). The five of them cost 300,000 of the new game's 500,000 capital, and the engine
// stays above 0.
inline std::vector<Part> PartsBeforeStage(int stageId) {
  if (stageId <= 3) return {kHaganeRx, kAblKatabira, kNabebuta91, kTebukuro, kStronger};
  if (stageId == 4) return {kHaganeRx, kThunderR, kNabebuta91, kTebukuro, kStronger};
  if (stageId <= 6) return {kHaganeRx, kThunderR, kGolden, kTebukuro, kStronger};
  if (stageId <= 9) return {kHaganeRx, kGolden, kHandra, kTebukuro, kStronger};
  return {kFullMail, kGolden, kKotetchan, kStronger, kBracelet};
}

// A weapon as its catalogue row lists it: type, energy per shot, regeneration class and frames
// between shots.
struct Weapon {
  int type, cost, regenClass, interval;
};
constexpr Weapon kFlameZwei{1, 20, 2, 4};          // owned from a new game
constexpr Weapon kExplode{3, 1300, 10, 25};        // owned from a new game
constexpr Weapon kMegidoBlaster{7, 10000, 15, 60}; // owned from a new game
constexpr Weapon kPurpleHaze{41, 40, 2, 5};        // a score sum of 420,000, 142,000
constexpr Weapon kEvilForce{43, 1000, 10, 40};     // a score sum of 180,000, 118,000

// The three weapons flown before stage id s: the new game's twin shot and bomb with its
// blaster in place of the short-reaching sword; from the eleventh stage on, where enemies come
// from every side, a bolt and a ring that seek their targets, which the Arms shop sells once
// the best scores and kills of the first ten stages sum to 420,000.
constexpr int kFirstSeekingStage = 10;
inline std::vector<Weapon> WeaponsBeforeStage(int stageId) {
  if (stageId < kFirstSeekingStage) return {kFlameZwei, kExplode, kMegidoBlaster};
  return {kPurpleHaze, kEvilForce, kMegidoBlaster};
}

// The ship of a new game as its first sorties fly it: the built-in base stats, limits and star
// stone, the new game's weapons and parts, and its 30,000 EXP, which the battle credits as level
// 30 from the level 0 that every sortie starts at. The garage's recomputation changes nothing
// of it; it only fills the error flags that the tests read.
inline void NewGameSortieShip() {
  g_BaseArmor = NEW_ARMOR_LIMIT;
  g_BaseVernier = NEW_VERNIER_LIMIT;
  g_BaseForce = NEW_FORCE_LIMIT;
  g_BaseEngine = NEW_ENGINE_LIMIT;
  ResetDevelopments();
  g_StarStoneId = 4;
  g_StarStoneTime = 500;
  for (int s = 0; s < PART_SLOT_COUNT; ++s)
    g_PartSlotAbilityA[s] = g_PartSlotAbilityB[s] = g_PartSlotAbilityC[s] = 0;
  for (int& level : g_AbilityLevel) level = 0;
  SetNewGameValues();
  ComputeCustomPoints();
  RecomputeLoadout();
  g_Level = 0;
}

// Stage ids flown with the new game's ship: nothing better is for sale before they are cleared.
constexpr int kLastNewGameShipStage = 1;

// Before the third stage, the new game's ship (NewGameSortieShip). From it on, the new-game
// loadout (base stats and limits, the new-game star stone) with the stage's weapons and parts
// fitted, the EXP converted at the sortie, and everything the battle reads recomputed.
inline void ReachableLoadout(int stageId) {
  if (stageId <= kLastNewGameShipStage) {
    NewGameSortieShip();
    return;
  }
  SetNewGameValues();
  g_BaseArmor = g_ArmorUpperLimit = g_ArmorLowerLimit = 250;
  g_BaseVernier = g_VernierUpperLimit = g_VernierLowerLimit = 50;
  g_BaseForce = g_ForceUpperLimit = g_ForceLowerLimit = 100;
  g_BaseEngine = g_EngineUpperLimit = g_EngineLowerLimit = 75;
  g_StarStoneId = 4;
  const std::vector<Weapon> weapons = WeaponsBeforeStage(stageId);
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) {
    const Weapon& w = weapons[k];
    g_WeaponOwned[w.type - 1] = 1;
    g_SlotWeaponType[k] = w.type;
    g_SlotCost[k] = w.cost;
    g_SlotRegenClass[k] = w.regenClass;
    g_SlotInterval[k] = w.interval;
  }
  const std::vector<Part> parts = PartsBeforeStage(stageId);
  for (int s = 0; s < PART_SLOT_COUNT; ++s) {
    const Part& p = parts[s];
    g_PartOwned[p.id] = 1;
    g_PartSlotId[s] = p.id;
    g_PartSlotArmor[s] = p.armor;
    g_PartSlotVernier[s] = p.vernier;
    g_PartSlotForce[s] = p.force;
    g_PartSlotEngine[s] = p.engine;
    g_PartSlotAbilityA[s] = p.grantA;
    g_PartSlotAbilityB[s] = p.grantB;
    g_PartSlotAbilityC[s] = p.grantC;
  }
  ComputeCustomPoints();
  RecomputeLoadout();
  g_Exp = 0;
  g_Level = 0;
}

inline int LoadoutErrorCount() {
  int n = 0;
  for (int e : g_LoadoutErrors) n += e;
  return n;
}

// ---- The pilot ----

// Steers by looking ahead: for standing still and each of the eight directions it follows the
// ship and every bullet and harmful enemy (each moving on as it moved in the last frame) over
// the next frames, and takes the way that meets the fewest of them soonest; among safe ways it
// prefers the one that brings the ship to its target: an item to collect, else level with
// the boss or the nearest enemy ahead, at its home distance from the left edge. The star-stone
// skill waits for the boss.
class Pilot {
public:
  // With weapons that seek their own targets the ship needs no aim: it keeps to its home
  // and only dodges and collects items.
  explicit Pilot(bool weaponsSeek = false) : weaponsSeek_(weaponsSeek) {
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) bulletSeen_[i] = false;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) enemySeen_[i] = false;
  }

  // Adds the arrow keys of the next frame to holds.
  void Steer(std::vector<test_support::Hold>* holds) {
    Look();
    const int px = g_PlayerX10 / 10, py = g_PlayerY10 / 10;
    int tx, ty;
    Target(px, py, &tx, &ty);
    long best = CostOf(px, py, 0, 0, tx, ty); // standing still wins a tie
    int bestDx = 0, bestDy = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const long cost = CostOf(px, py, dx, dy, tx, ty);
        if (cost < best) {
          best = cost;
          bestDx = dx;
          bestDy = dy;
        }
      }
    if (bestDx < 0) holds->push_back({KEY_LEFT, 0, 1, 1});
    if (bestDx > 0) holds->push_back({KEY_RIGHT, 0, 1, 1});
    if (bestDy < 0) holds->push_back({KEY_UP, 0, 1, 1});
    if (bestDy > 0) holds->push_back({KEY_DOWN, 0, 1, 1});
    // The star-stone skill is kept for the boss and used as soon as it is ready there.
    if (g_BossMaxHp > 0 && g_SkillTimer == 0 && g_SkillGauge >= g_SkillCost)
      holds->push_back({g_KeyBindings[3], 0, 1, 1});
  }

private:
  static constexpr int kLookAhead = 16; // frames
  static constexpr int kMargin = 6;     // pixels kept clear around every box
  static constexpr int kHomeX = 110;
  static constexpr int kSweepX[3] = {60, 150, 240};
  static constexpr int kSweepFrames = 50;
  // The fire bomb that lands as a pillar where it was aimed, about 100 frames after the throw.
  static constexpr int kFireBomb = 184;
  static constexpr int kBombWarning = 70;
  static constexpr int kPillarHalfWidth = 50;
  // The stage whose heat burns a ship low on the screen, and the height the pilot keeps to
  // there: above y 110 the heat only cools.
  static constexpr int kHeatStageId = 14;
  static constexpr int kCoolTargetY = 80;

  struct Threat {
    int x, y, vx, vy, halfW, halfH;
  };

  // This frame's threats with their last motion.
  void Look() {
    threats_.clear();
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i) {
      const bool live = BulletSlotInUse(i) && g_BulletType[i] != BULLET_TYPE_EXPLOSION;
      if (live) {
        const int vx = bulletSeen_[i] ? g_BulletX[i] - bulletX_[i] : 0;
        const int vy = bulletSeen_[i] ? g_BulletY[i] - bulletY_[i] : 0;
        threats_.push_back({g_BulletX[i], g_BulletY[i], Clamp(vx, 60), Clamp(vy, 60),
                            g_BulletHitWidth[i] / 2 + 1, g_BulletHitHeight[i] / 2 + 1});
      }
      bulletSeen_[i] = live;
      bulletX_[i] = g_BulletX[i];
      bulletY_[i] = g_BulletY[i];
    }
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
      const bool live = EnemySlotInUse(i) && g_EnemyHp[i] >= 1 && g_EnemyType[i] < ITEM_PUDDING &&
                        (g_EnemyFlags[i] & ENEMY_FLAG_HARMLESS) == 0;
      if (live) {
        const int vx = enemySeen_[i] ? g_EnemyX[i] - enemyX_[i] : 0;
        const int vy = enemySeen_[i] ? g_EnemyY[i] - enemyY_[i] : 0;
        threats_.push_back({g_EnemyX[i], g_EnemyY[i], Clamp(vx, 60), Clamp(vy, 60),
                            g_EnemyHitWidth[i] / 2 + 2, g_EnemyHitHeight[i] / 2 + 2});
      }
      enemySeen_[i] = live;
      enemyX_[i] = g_EnemyX[i];
      enemyY_[i] = g_EnemyY[i];
      // A fire bomb about to land burns its target column from top to bottom.
      if (live && g_EnemyType[i] == kFireBomb && g_EnemyParamC[i] == 0 &&
          g_EnemyAge[i] >= kBombWarning)
        threats_.push_back({g_EnemyParamB[i], 240, 0, 0, kPillarHalfWidth, 240});
    }
  }

  // Where the ship wants to be, kept above the heat line in the burning stage.
  void Target(int px, int py, int* tx, int* ty) const {
    Goal(px, py, tx, ty);
    if (g_StageId == kHeatStageId && *ty > kCoolTargetY) *ty = kCoolTargetY;
  }

  // Where the ship would go: on the nearest item on the field, else (unless the weapons seek)
  // level with the boss a good way left of it, or level with the nearest enemy ahead at its
  // home distance.
  void Goal(int px, int py, int* tx, int* ty) const {
    *tx = kHomeX;
    *ty = 240;
    int nearest = 1 << 30;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
      if (!EnemySlotInUse(i) || g_EnemyType[i] < ITEM_PUDDING) continue;
      if (g_EnemyX[i] < 10 || g_EnemyX[i] > 630 || g_EnemyY[i] < 10 || g_EnemyY[i] > 470) continue;
      const int d = std::abs(g_EnemyX[i] - px) + std::abs(g_EnemyY[i] - py);
      if (d < nearest) {
        nearest = d;
        *tx = g_EnemyX[i];
        *ty = g_EnemyY[i];
      }
    }
    if (nearest < (1 << 30)) return;
    if (weaponsSeek_) {
      // In a boss fight the ship keeps moving through three columns, 50 frames in each, so
      // that what is aimed at its column lands where it was two moves before.
      if (g_BossMaxHp > 0) *tx = kSweepX[(g_BattleFrame / kSweepFrames) % 3];
      return;
    }
    if (g_BossMaxHp > 0 && EnemySlotInUse(0) && g_EnemyHp[0] >= 1) {
      *tx = g_EnemyX[0] - 240;
      if (*tx < 60) *tx = 60;
      if (*tx > 300) *tx = 300;
      *ty = g_EnemyY[0];
      return;
    }
    int bestD = 1 << 30;
    for (int i = 0; i < ENEMY_SLOT_COUNT; ++i) {
      if (!EnemySlotInUse(i) || g_EnemyHp[i] < 1 || g_EnemyType[i] >= ITEM_PUDDING) continue;
      if (g_EnemyX[i] < px + 20 || g_EnemyX[i] > 640 || g_EnemyY[i] < 0 || g_EnemyY[i] > 480)
        continue;
      const int d = std::abs(g_EnemyY[i] - py) + (g_EnemyX[i] - px) / 4;
      if (d < bestD) {
        bestD = d;
        *ty = g_EnemyY[i];
      }
    }
  }

  long CostOf(int px, int py, int dx, int dy, int tx, int ty) const {
    // The step from the loadout's vernier: the battle's own speed is not yet set before its
    // first frame.
    const int keys = (dx != 0) + (dy != 0);
    const int step10 = keys == 1 ? g_Vernier * 14 / 10 : g_Vernier;
    const int halfW = g_PlayerHitWidth / 2 + kMargin, halfH = g_PlayerHitHeight / 2 + kMargin;
    long cost = 0;
    int x = px, y = py;
    for (int t = 1; t <= kLookAhead; ++t) {
      x = Bound(px + dx * step10 * t / 10, 12, 628);
      y = Bound(py + dy * step10 * t / 10, 12, 468);
      for (const Threat& h : threats_) {
        const int hx = h.x + h.vx * t, hy = h.y + h.vy * t;
        if (std::abs(hx - x) < h.halfW + halfW && std::abs(hy - y) < h.halfH + halfH)
          cost += 100000L * (kLookAhead + 1 - t);
      }
    }
    cost += 8L * std::abs(y - ty) + 3L * std::abs(x - tx);
    // Hugging an edge leaves no way out.
    if (x <= 20 || x >= 620) cost += 400;
    if (y <= 20 || y >= 460) cost += 400;
    return cost;
  }

  static int Clamp(int v, int limit) { return v > limit ? limit : v < -limit ? -limit : v; }
  static int Bound(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

  bool weaponsSeek_;
  std::vector<Threat> threats_;
  bool bulletSeen_[BULLET_SLOT_COUNT];
  int bulletX_[BULLET_SLOT_COUNT] = {}, bulletY_[BULLET_SLOT_COUNT] = {};
  bool enemySeen_[ENEMY_SLOT_COUNT];
  int enemyX_[ENEMY_SLOT_COUNT] = {}, enemyY_[ENEMY_SLOT_COUNT] = {};
};

// The pilot for the loadout flown before stage id s.
inline Pilot PilotBeforeStage(int stageId) { return Pilot(stageId >= kFirstSeekingStage); }

} // namespace stage_pilot
