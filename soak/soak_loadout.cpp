#include "soak/soak_loadout.h"

#include "facilities/archives/settings_menu.h"
#include "garage/development/shops.h"
#include "garage/equipment/custom_made_menu.h"
#include "garage/equipment/part_slot_menu.h"
#include "garage/equipment/weapon_slot_menu.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/part_table.h"
#include "state/settings_record.h"
#include "state/star_stone_table.h"
#include "state/work_registers.h"

namespace soak {

namespace {

constexpr int kMainShopLastItem = 63;
constexpr int kStepsPerItemMax = 1000; // far more than any item's way to its bound

// The four base stats in the custom-made screen's order, with their limits.
struct Stat {
  int* base;
  const int* lower;
  const int* upper;
};
const Stat kStats[4] = {{&g_BaseArmor, &g_ArmorLowerLimit, &g_ArmorUpperLimit},
                        {&g_BaseVernier, &g_VernierLowerLimit, &g_VernierUpperLimit},
                        {&g_BaseForce, &g_ForceLowerLimit, &g_ForceUpperLimit},
                        {&g_BaseEngine, &g_EngineLowerLimit, &g_EngineUpperLimit}};
constexpr int kArmor = 0, kVernier = 1, kForce = 2, kEngine = 3;
constexpr int kPlus = 0, kMinus = 1; // custom-made buttons

// A value of the stat between lo and hi (inside its limits) on the custom-made steps: armor
// moves by 2 from an even start, so it stays even.
int StatValue(Random* random, int stat, int lo, int hi) {
  const int step = CustomMadeStep(stat, kPlus);
  const Stat& s = kStats[stat];
  if (lo < *s.lower) lo = *s.lower;
  if (hi > *s.upper) hi = *s.upper;
  if (hi < lo) hi = lo;
  const int v = random->Between(lo, hi);
  return v - (v - *s.lower) % step;
}

bool Taken(const int* chosen, int count, int id) {
  for (int q = 0; q < count; ++q)
    if (chosen[q] == id) return true;
  return false;
}

bool StatErrors() {
  for (int f = 0; f <= 3; ++f)
    if (g_LoadoutErrors[f] != 0) return true;
  return false;
}

bool AnyError() {
  for (int e : g_LoadoutErrors)
    if (e != 0) return true;
  return false;
}

// One custom-made step of a stat, kept only when it stays within the limits.
bool StepStat(int stat, int button) {
  const Stat& s = kStats[stat];
  const int next = *s.base + CustomMadeStep(stat, button);
  if (next < *s.lower || next > *s.upper) return false;
  *s.base = next;
  SettleCustomMade();
  return true;
}

// Raises the stats that are below the department's minimums (current armor 10, vernier 5,
// force 10, engine 0), one step at a time.
void RaiseToMinimums() {
  for (int guard = 0; guard < kStepsPerItemMax && StatErrors(); ++guard) {
    bool moved = false;
    for (int stat = kArmor; stat <= kEngine; ++stat)
      if (g_LoadoutErrors[stat] != 0) moved = StepStat(stat, kPlus) || moved;
    if (!moved) return;
  }
}

// Takes CP off until it is 400 or less: an ability level, or a small step of a stat that keeps
// its minimum. A strong ship gives up its armor and force last.
void BringCpWithin(Random* random, bool strong) {
  for (int guard = 0; guard < 20 * kStepsPerItemMax && g_CustomPoints > CUSTOM_POINTS_MAX;
       ++guard) {
    const int pick = random->Between(0, ABILITY_POSITION_COUNT + 3);
    if (pick < ABILITY_POSITION_COUNT) {
      if (g_AbilityBaseLevel[pick] > 0) {
        g_AbilityBaseLevel[pick] -= 1;
        SettleCustomMade();
      }
      continue;
    }
    int stat = pick - ABILITY_POSITION_COUNT;
    // A strong ship mostly pays with its vernier and engine.
    if (strong && (stat == kArmor || stat == kForce) && !random->OneIn(4))
      stat = stat == kArmor ? kVernier : kEngine;
    const Stat& s = kStats[stat];
    const int before = *s.base;
    if (!StepStat(stat, kMinus)) continue;
    if (StatErrors()) { // the step broke a minimum: undo it
      *s.base = before;
      SettleCustomMade();
    }
  }
}

} // namespace

int DevelopEverything() {
  SetNewGameValues();
  for (int& owned : g_WeaponOwned) owned = 1;
  for (int& owned : g_PartOwned) owned = 1;
  for (int& owned : g_StarStoneOwned) owned = 1;
  for (int& owned : g_ItemOwned) owned = 1;
  // The Main shop's own purchase: the pointer on the item, key 1 down, Points enough; each
  // turn of the tab buys one step while the item is below its cap (above its floor).
  const int soundSetting = g_SettingSoundEffects;
  g_SettingSoundEffects = 2; // no sound and no pause at a bound
  int bought = 0;
  for (int item = 1; item <= kMainShopLastItem; ++item) {
    if (MainShopPrice(item) == 0) continue; // no item on this number
    g_CursorCell = MainShopCell(item);
    for (int step = 0; step < kStepsPerItemMax; ++step) {
      g_Points = 2000000000;
      g_Buttons[0] = 1;
      UpdateMainShopTab();
      if (g_Points == 2000000000) break; // nothing more to buy here
      ++bought;
    }
  }
  g_Buttons[0] = 0;
  g_Points = 0;
  g_SettingSoundEffects = soundSetting;
  return bought;
}

bool RandomLoadout(Random* random, bool strong, const int weapons[3], int starStone) {
  constexpr int kAttempts = 200;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) FitWeapon(s, weapons[s]);
    g_StarStoneId = starStone;
    g_StarStoneTime = STAR_STONE_TABLE[starStone].time;
    // Five different parts; a strong ship takes the toughest of a dozen candidates.
    int chosen[PART_SLOT_COUNT];
    for (int p = 0; p < PART_SLOT_COUNT; ++p) {
      int best = -1, bestScore = -1000000;
      for (int c = 0; c < (strong ? 12 : 1); ++c) {
        const int id = random->Between(0, PART_ID_COUNT - 1);
        if (Taken(chosen, p, id)) continue;
        const PartRow& row = PART_TABLE[id];
        const int score = 2 * row.armor + 3 * row.force + row.vernier + row.engine;
        if (best < 0 || score > bestScore) best = id, bestScore = score;
      }
      for (int id = 0; best < 0; ++id) // every candidate was taken: the first free id
        if (!Taken(chosen, p, id)) best = id;
      chosen[p] = best;
      FitPart(p, best);
    }
    // Base stats: a strong ship high in armor and force, a weak one at the bottom of each.
    if (strong) {
      g_BaseArmor = StatValue(random, kArmor, *kStats[kArmor].upper * 6 / 10, *kStats[kArmor].upper);
      g_BaseVernier = StatValue(random, kVernier, 20, 60);
      g_BaseForce = StatValue(random, kForce, *kStats[kForce].upper / 2, *kStats[kForce].upper);
      g_BaseEngine = StatValue(random, kEngine, 10, 80);
      for (int i = 0; i < ABILITY_POSITION_COUNT; ++i)
        g_AbilityBaseLevel[i] = random->Between(0, g_AbilityMaxLevel[i]);
    } else {
      for (int stat = kArmor; stat <= kEngine; ++stat)
        *kStats[stat].base = StatValue(random, stat, *kStats[stat].lower, *kStats[stat].lower + 12);
      for (int i = 0; i < ABILITY_POSITION_COUNT; ++i)
        g_AbilityBaseLevel[i] = random->OneIn(4) ? random->Between(0, g_AbilityMaxLevel[i]) : 0;
    }
    SettleCustomMade();
    RaiseToMinimums();
    BringCpWithin(random, strong);
    if (!AnyError()) return true;
  }
  return false;
}

void RandomBattleSettings(Random* random) {
  constexpr int kOptions[] = {SETTING_ENEMY_HITBOX, SETTING_POPUP,      SETTING_SCORE,
                              SETTING_BACKGROUND,   SETTING_SHOT_HITBOX, SETTING_STICK,
                              SETTING_DRAW_SKIP,    SETTING_SOUND_EFFECTS};
  for (int option : kOptions) {
    const int value = random->Between(0, SettingValueCount(option) - 1);
    if (SettingValueOpen(option, value)) ChooseSettingValue(option, value);
  }
  ChooseSettingValue(SETTING_MUSIC, 1);
  ChooseSettingValue(SETTING_COMMENT, 1);
}

} // namespace soak
