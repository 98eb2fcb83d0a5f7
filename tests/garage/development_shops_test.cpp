// The development department's shops: the unlock rules and prices of the five grid shops, the
// Main shop's caps, prices and steps, the tab row and its entry from the base map, purchases
// by key 1, and the panels' texts within the window.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "garage/development/development_menu.h"
#include "garage/development/shop_grid.h"
#include "garage/development/shops.h"
#include "persistence/persistence_fixture.h"
#include "platform/kit.h"
#include "shell/base_menu.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout_state.h"
#include "state/settings_record.h"
#include "state/stage_records.h"
#include "state/work_registers.h"
#include "support/screen_layout.h"
#include "support/script_keys.h"

namespace {

// Key codes as the input script names them: 0x02 is key 1, 0x03 key 2 and 0x39 key 4 (Space).
constexpr int kKey1 = 0x02, kKey2 = 0x03, kKey4 = 0x39;

class DevelopmentShops : public layout::RealDataTest {
protected:
  // Each test starts from a new game's unlocks and ownership (weapons 0, 2, 4 and 6, parts 0, 10,
  // 20, 39 and 41, map 0); the tests below count on them.
  void SetUp() override {
    persistence_test::RestoreStartValues();
    SetNewGameValues();
    // Clearing every latch keeps a latch from an earlier test out of this one's first frame.
    for (int& latch : g_MenuButtonLatch) latch = 0;
    g_SettingSoundEffects = 2;
    g_SettingHideHelp = 0;
    // g_NewSlot carries the department's tab from frame to frame; the tests set and read it as
    // TAB_ values.
    g_NewSlot = 0;
  }
  // One frame of a screen with the pointer on `cell` and the keys newly pressed in it.
  static int Frame(int (*frame)(), int cell, std::vector<int> keys = {}) {
    // Cells are numbered row by row, ten to a row, 48 pixels square, and the pointer goes to the
    // cell's centre: cell 65 puts it at (264, 312).
    g_CursorX = 48 * (cell % 10) + 24;
    g_CursorY = 48 * (cell / 10) + 24;
    for (int& latch : g_MenuButtonLatch) latch = 0;
    std::vector<test_support::Hold> holds;
    // All keys are scripted into the same frame, so {kKey1, kKey4} shows which of the two wins.
    for (int k : keys) holds.push_back({k, 0, 1, 1});
    test_support::ScriptKeys(holds);
    const int result = frame();
    // Cleared again so the next frame or test sees no key.
    test_support::ScriptKeys({});
    return result;
  }
  // Wraps the base map's frame to the int() signature Frame takes; its result is always 0.
  static int BaseMapFrame() {
    RunBaseMenuFrame();
    return 0;
  }
  // Goods whose rule holds, in ascending order: a new game's arms shop gives 0, 2, ..., 30.
  static std::vector<int> Unlocked(bool (*rule)(int), int count) {
    std::vector<int> goods;
    for (int i = 0; i < count; ++i)
      if (rule(i)) goods.push_back(i);
    return goods;
  }
};

// ---- The department's frame ----

TEST_F(DevelopmentShops, EveryEntryFromTheBaseMapOpensTheArmsShop) {
  g_NewSlot = TAB_BOOK; // where the last visit left off
  // No key is pressed, so the base map's frame only runs and leaves its value in g_NewSlot.
  Frame(BaseMapFrame, 99);
  EXPECT_EQ(g_NewSlot, 9) << "the base map's frame leaves 9 behind";
  // The department's first frame turns the value the base map left into the arms tab.
  Frame(RunDevelopmentFrame, 99);
  EXPECT_EQ(g_NewSlot, TAB_ARMS);
  g_NewSlot = -3; // nothing outside the six tabs is used as one
  Frame(RunDevelopmentFrame, 99);
  EXPECT_EQ(g_NewSlot, TAB_ARMS);
}

TEST_F(DevelopmentShops, Key4StepsThroughTheSixTabsAndKey1OnATabCellWins) {
  // The key-4 cycle: from the start value, six presses go through all six tabs and end on arms
  // again.
  const int order[] = {TAB_PARTS, TAB_MAIN, TAB_CRYSTAL, TAB_ITEM, TAB_BOOK, TAB_ARMS};
  for (int expected : order) {
    // The frame returns 0 while the department stays open.
    EXPECT_EQ(Frame(RunDevelopmentFrame, 99, {kKey4}), 0);
    EXPECT_EQ(g_NewSlot, expected);
  }
  Frame(RunDevelopmentFrame, 5, {kKey1});
  EXPECT_EQ(g_NewSlot, TAB_ITEM) << "the fifth tab cell";
  Frame(RunDevelopmentFrame, 6, {kKey1, kKey4});
  EXPECT_EQ(g_NewSlot, TAB_BOOK) << "key 1 on the sixth tab cell overrides key 4";
  // Key 2 leaves the department: the frame returns 1.
  EXPECT_EQ(Frame(RunDevelopmentFrame, 6, {kKey2}), 1);
}

TEST_F(DevelopmentShops, CapitalEqualToThePriceBuysOnceAndLeavesZero) {
  const int cell = ShopEightWideCell(8); // weapon type 9, on sale in a new game at 100,000
  // One short of the price: the purchase is refused and neither the capital nor the ownership
  // changes.
  g_Capital = 99999;
  Frame(RunDevelopmentFrame, cell, {kKey1});
  EXPECT_EQ(g_WeaponOwned[8], 0) << "one short: refused";
  EXPECT_EQ(g_Capital, 99999);
  g_Capital = 100000;
  // Capital equal to the price is enough, so the rule is capital at least the price.
  Frame(RunDevelopmentFrame, cell, {kKey1});
  EXPECT_EQ(g_WeaponOwned[8], 1);
  EXPECT_EQ(g_Capital, 0);
  g_Capital = 500000;
  // An owned weapon is neither bought nor charged again, however much capital there is.
  Frame(RunDevelopmentFrame, cell, {kKey1});
  EXPECT_EQ(g_WeaponOwned[8], 1) << "owned: never bought twice";
  EXPECT_EQ(g_Capital, 500000);
  // Good 0 is owned from a new game, so key 1 on it spends nothing.
  Frame(RunDevelopmentFrame, ShopEightWideCell(0), {kKey1});
  EXPECT_EQ(g_WeaponOwned[0], 1) << "a new game's weapon";
  EXPECT_EQ(g_Capital, 500000);
}

TEST_F(DevelopmentShops, ALockedGoodIsNeitherDescribedNorSold) {
  // Ample capital, so only the lock can refuse the purchase.
  g_Capital = 1000000;
  Frame(RunDevelopmentFrame, ShopEightWideCell(34), {kKey1}); // needs S = 120,000
  EXPECT_EQ(g_WeaponOwned[34], 0);
  EXPECT_EQ(g_Capital, 1000000);
}

// ---- Arms shop ----

TEST_F(DevelopmentShops, ArmsShopOpensWithTheTotalScorePlusKills) {
  std::vector<int> evens;
  for (int i = 0; i <= 30; i += 2) evens.push_back(i);
  EXPECT_EQ(Unlocked(ArmsGoodUnlocked, 56), evens) << "a new game: sixteen goods";
  // A new game owns only weapons 0, 2, 4 and 6 of the sixteen unlocked goods.
  for (int i = 0; i < 56; ++i) EXPECT_EQ(g_WeaponOwned[i], i == 0 || i == 2 || i == 4 || i == 6);
  for (int i : evens) EXPECT_EQ(ArmsGoodPrice(i), 100000);

  // S here is 100,000 + 19,999 = 119,999, one short of good 34's 120,000.
  g_TotalBestScore = 100000;
  g_LifetimeKills = 19999;
  EXPECT_EQ(Unlocked(ArmsGoodUnlocked, 56).size(), 16u);
  g_LifetimeKills = 20000; // S = 120,000
  EXPECT_TRUE(ArmsGoodUnlocked(34));
  EXPECT_EQ(ArmsGoodPrice(34), 112000);
  EXPECT_EQ(Unlocked(ArmsGoodUnlocked, 56).size(), 17u);
  // S = 240,000 opens good 1, priced at 148,000.
  g_LifetimeKills = 140000;
  EXPECT_TRUE(ArmsGoodUnlocked(1));
  EXPECT_EQ(ArmsGoodPrice(1), 148000) << "not 124,000";
  g_LifetimeKills = 2300000; // S = 2,400,000
  // At S = 2,400,000 all goods but the last are open; the last one uses the rule of the next test.
  EXPECT_EQ(Unlocked(ArmsGoodUnlocked, 56).size(), 55u);
  EXPECT_EQ(ArmsGoodPrice(39), 340000);
  EXPECT_FALSE(ArmsGoodUnlocked(55)) << "the kills do not count for the last weapon";

  // Sums that would pass the 32-bit range.
  g_TotalBestScore = INT_MAX;
  // INT_MAX + INT_MAX would wrap in int; the test expects all 56 open, so the sum must not come
  // out negative.
  g_LifetimeKills = INT_MAX;
  EXPECT_EQ(Unlocked(ArmsGoodUnlocked, 56).size(), 56u);
}

TEST_F(DevelopmentShops, TheLastWeaponWeighsTheScoreAgainstTheClearLevel) {
  struct Case {
    int score, level;
    bool open;
  } cases[] = {{2400000, 0, true}, {2400000, 1, false}, {2404000, 1, true},
               {INT_MAX, 2000, true}, {INT_MAX, INT_MAX, false}};
  // One clear level is made up by 4,000 more score (2,404,000 at level 1 opens it), and a level of
  // INT_MAX keeps it closed even against INT_MAX score, so the level's weight must not wrap.
  for (const Case& c : cases) {
    g_TotalBestScore = c.score;
    g_TotalClearLevel = c.level;
    EXPECT_EQ(ArmsGoodUnlocked(55), c.open) << c.score << " " << c.level;
  }
  EXPECT_EQ(ArmsGoodPrice(55), 2000000);
}

// ---- Parts shop ----

TEST_F(DevelopmentShops, PartsOpenByTheirStagesBestScores) {
  const std::vector<int> newGame = {0, 10, 20, 39, 41};
  // A new game's parts are unlocked and owned.
  EXPECT_EQ(Unlocked(PartsGoodUnlocked, 64), newGame);
  for (int id : newGame) EXPECT_EQ(g_PartOwned[id], 1);
  // A best score of 1 on stage 1 is enough to open part 4, at 50,000.
  g_StageBestScore[0] = 1;
  EXPECT_EQ(Unlocked(PartsGoodUnlocked, 64), (std::vector<int>{0, 4, 10, 20, 39, 41}));
  EXPECT_EQ(PartsGoodPrice(4), 50000);
  // 100,000 on stage 1 opens parts 30 and 57 as well.
  g_StageBestScore[0] = 100000;
  EXPECT_EQ(Unlocked(PartsGoodUnlocked, 64), (std::vector<int>{0, 4, 10, 20, 30, 39, 41, 57}));
  EXPECT_EQ(PartsGoodPrice(30), 200000);
  EXPECT_EQ(PartsGoodPrice(57), 500000);
  // Stage 10's best score of 79,999 opens part 21 but not 19, which needs 100,000, as does part
  // 62.
  g_StageBestScore[9] = 79999;
  EXPECT_TRUE(PartsGoodUnlocked(21));
  EXPECT_FALSE(PartsGoodUnlocked(19));
  g_StageBestScore[9] = 100000;
  EXPECT_TRUE(PartsGoodUnlocked(19));
  EXPECT_TRUE(PartsGoodUnlocked(62));
  EXPECT_EQ(PartsGoodPrice(62), 1000000);
  EXPECT_EQ(PartsGoodPrice(63), 1500000);
}

TEST_F(DevelopmentShops, APartOwnedTwiceIsNotSoldAgain) {
  g_NewSlot = TAB_PARTS;
  g_StageBestScore[0] = 1;
  // Part 4 is unlocked by the stage 1 score; an owned count of 2 is not bought again.
  g_PartOwned[4] = 2;
  g_Capital = 1000000;
  Frame(RunDevelopmentFrame, ShopEightWideCell(4), {kKey1});
  EXPECT_EQ(g_PartOwned[4], 2);
  EXPECT_EQ(g_Capital, 1000000);
  // With none owned, one purchase makes the count 1 and costs part 4's 50,000.
  g_PartOwned[4] = 0;
  Frame(RunDevelopmentFrame, ShopEightWideCell(4), {kKey1});
  EXPECT_EQ(g_PartOwned[4], 1);
  EXPECT_EQ(g_Capital, 950000);
}

// ---- Crystal shop ----

TEST_F(DevelopmentShops, StarStonesOpenAsTheTotalClearLevelFalls) {
  // Stones open as the total clear level falls: 200 opens all 13, and 201 closes stone 12.
  EXPECT_EQ(Unlocked(CrystalGoodUnlocked, 13), (std::vector<int>{0, 4, 8}));
  g_TotalClearLevel = 200;
  EXPECT_EQ(Unlocked(CrystalGoodUnlocked, 13).size(), 13u);
  g_TotalClearLevel = 201;
  EXPECT_FALSE(CrystalGoodUnlocked(12));
  // At a total clear level of 1,821, stone 2 opens at 182,000 kills and not at 181,999.
  g_TotalClearLevel = 1821;
  g_LifetimeKills = 181999;
  EXPECT_FALSE(CrystalGoodUnlocked(2));
  g_LifetimeKills = 182000;
  EXPECT_TRUE(CrystalGoodUnlocked(2));
  // At 561, stone 1 opens at 56,000 kills and not at 55,999.
  g_TotalClearLevel = 561;
  g_LifetimeKills = 55999;
  EXPECT_FALSE(CrystalGoodUnlocked(1));
  g_LifetimeKills = 56000;
  EXPECT_TRUE(CrystalGoodUnlocked(1));
  EXPECT_EQ(CrystalGoodPrice(11), 300000);
  EXPECT_EQ(CrystalGoodPrice(12), 1000000);

  // Stone 12 on cell 65, bought with exactly its price.
  g_NewSlot = TAB_CRYSTAL;
  // Level 200 unlocks stone 12, and capital equal to its 1,000,000 price buys it.
  g_TotalClearLevel = 200;
  g_Capital = 1000000;
  Frame(RunDevelopmentFrame, 65, {kKey1});
  EXPECT_EQ(g_StarStoneOwned[12], 1);
  EXPECT_EQ(g_Capital, 0);
}

// ---- Book shop ----

TEST_F(DevelopmentShops, MapsFollowTheStagesAndTheLateMapsNeedStage10) {
  // A new game has only map 0 unlocked, and owns it.
  EXPECT_EQ(Unlocked(BookGoodUnlocked, 40), (std::vector<int>{0}));
  EXPECT_EQ(g_MapBookOwned[0], 1);
  // A best score and clear level 40 on stage 3 open maps 3 and 22.
  g_StageBestScore[2] = 5;
  g_StageClearLevel[2] = 40;
  EXPECT_EQ(Unlocked(BookGoodUnlocked, 40), (std::vector<int>{0, 3, 22}));
  EXPECT_EQ(BookGoodPrice(3), 500000);
  EXPECT_EQ(BookGoodPrice(22), 30000);
  EXPECT_EQ(BookShopCell(3), 14);
  EXPECT_EQ(BookShopCell(22), 53);

  // Kills and S are both high, but without a best score on stage 10 maps 10 and 11 stay closed.
  g_LifetimeKills = 900000;
  g_TotalBestScore = 2000000;
  EXPECT_FALSE(BookGoodUnlocked(10)) << "stage 10 not cleared";
  g_StageBestScore[9] = 1;
  g_LifetimeKills = 100000;
  g_TotalBestScore = 0;
  EXPECT_FALSE(BookGoodUnlocked(10)) << "exactly 100,000 kills, S short of 500,000";
  EXPECT_FALSE(BookGoodUnlocked(11));
  // With stage 10 cleared, 100,001 kills open maps 10 and 11; map 12 takes more.
  g_LifetimeKills = 100001;
  EXPECT_TRUE(BookGoodUnlocked(10));
  EXPECT_TRUE(BookGoodUnlocked(11));
  EXPECT_FALSE(BookGoodUnlocked(12));

  // Map 19: the score and the level together, or more than 500,000 kills.
  g_LifetimeKills = 0;
  // With no kills, map 19 needs a total score of 1,710,000 and a total clear level of 328 or less
  // together.
  g_TotalBestScore = 1710000;
  g_TotalClearLevel = 329;
  EXPECT_FALSE(BookGoodUnlocked(19));
  g_TotalClearLevel = 328;
  EXPECT_TRUE(BookGoodUnlocked(19));
  g_TotalBestScore = 1709999;
  EXPECT_FALSE(BookGoodUnlocked(19));
  // More than 500,000 kills open map 19 whatever the level.
  g_LifetimeKills = 500001;
  g_TotalClearLevel = 2000;
  EXPECT_TRUE(BookGoodUnlocked(19));
}

// ---- Item shop ----

TEST_F(DevelopmentShops, ItemsFollowTheClearsOfStages10And20AndTheClearLevels) {
  // A new game unlocks no item.
  EXPECT_TRUE(Unlocked(ItemGoodUnlocked, 64).empty());
  // A best score on stage 10 opens eight goods below 12 and the eleven goods 12 to 22.
  g_StageBestScore[9] = 1;
  std::vector<int> stage10 = {0, 1, 2, 3, 6, 7, 8, 9};
  for (int i = 12; i <= 22; ++i) stage10.push_back(i);
  EXPECT_EQ(Unlocked(ItemGoodUnlocked, 64), stage10);
  g_StageBestScore[19] = 1;
  g_StageClearLevel[19] = 99;
  EXPECT_EQ(Unlocked(ItemGoodUnlocked, 64).size(), stage10.size() + 5) << "packs 4, 5, 10, 11, book 63";
  // Stage 1's clear level opens good 23 at 30 and good 43 only at 10 or lower.
  g_StageClearLevel[0] = 30;
  EXPECT_TRUE(ItemGoodUnlocked(23));
  EXPECT_FALSE(ItemGoodUnlocked(43));
  g_StageClearLevel[0] = 10;
  EXPECT_TRUE(ItemGoodUnlocked(43));
  EXPECT_EQ(ItemGoodPrice(17), 300000);
  EXPECT_EQ(ItemGoodPrice(2), 500000);
  EXPECT_EQ(ItemGoodPrice(12), 10000);
  EXPECT_EQ(ItemGoodPrice(63), 150000);
}

// ---- Main shop ----

TEST_F(DevelopmentShops, MainShopCapsOfANewGame) {
  const int items[] = {1, 2, 4, 5, 17, 18, 20, 21};
  const int caps[] = {320, 180, 64, 36, 128, 72, 96, 54};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(MainShopCap(items[k]), caps[k]) << "item " << items[k];
  EXPECT_EQ(MainShopCap(48), 0) << "zero ctrl without part 52";
  // Parts 0 to 8 and 53 raise item 1's cap to 500 and drop item 2's to 0.
  for (int p = 0; p <= 8; ++p) g_PartOwned[p] = 1;
  g_PartOwned[53] = 1;
  EXPECT_EQ(MainShopCap(1), 500);
  EXPECT_EQ(MainShopCap(2), 0);
  for (int p : {14, 15, 16, 30, 33}) g_PartOwned[p] = 1;
  EXPECT_EQ(MainShopCap(36), 10);
}

TEST_F(DevelopmentShops, EveryLimitItemCostsFromItsStartToItsBoundAsTabled) {
  // Each case raises or lowers one limit by `step` from `start` to `bound`; `first` is the price
  // at the start and `total` the sum of all the step prices.
  struct Case {
    int item;
    int* value;
    int start, bound, step, first, total;
  } cases[] = {
      {1, &g_ArmorUpperLimit, 250, 500, 2, 6506, 4961912},
      {2, &g_ArmorLowerLimit, 250, 0, -2, 6506, 4961912},
      {4, &g_VernierUpperLimit, 50, 100, 1, 6536, 2010048},
      {5, &g_VernierLowerLimit, 50, 0, -1, 6536, 2010048},
      {17, &g_ForceUpperLimit, 100, 200, 1, 6510, 3977929},
      {18, &g_ForceLowerLimit, 100, 0, -1, 6510, 3977929},
      {20, &g_EngineUpperLimit, 75, 150, 1, 6518, 2998164},
      {21, &g_EngineLowerLimit, 75, 0, -1, 6518, 2998164},
  };
  for (const Case& c : cases) {
    // The limit is put back after its case so later tests see the new game's value.
    const int saved = *c.value;
    *c.value = c.start;
    EXPECT_EQ(MainShopPrice(c.item), c.first) << "item " << c.item;
    long long total = 0;
    // For item 1 this prices 125 steps, 250 to 498, the last step costing 100,000.
    for (int v = c.start; v != c.bound; v += c.step) {
      *c.value = v;
      total += MainShopPrice(c.item);
    }
    *c.value = c.bound - c.step;
    EXPECT_EQ(MainShopPrice(c.item), 100000) << "last step of item " << c.item;
    *c.value = c.bound;
    EXPECT_EQ(MainShopPrice(c.item), SHOP_PRICE_UNBUYABLE);
    EXPECT_EQ(total, c.total) << "item " << c.item;
    *c.value = INT_MIN; // a damaged file: priced, never bought
    EXPECT_EQ(MainShopPrice(c.item), SHOP_PRICE_UNBUYABLE);
    *c.value = saved;
  }
}

TEST_F(DevelopmentShops, LevelStepsCostMoreForEachLevel) {
  // Each price is 10,000 more than the previous step's increase: 10,000, 20,000, 40,000, 70,000
  // and so on.
  const int prices[] = {10000, 20000, 40000, 70000, 110000, 160000, 220000, 290000, 370000, 460000};
  for (int m = 0; m < 10; ++m) {
    g_AbilityMaxLevel[0] = m;
    EXPECT_EQ(MainShopPrice(33), prices[m]) << "from level " << m;
  }
  // Level 10 is the top: no further step is sold.
  g_AbilityMaxLevel[0] = 10;
  EXPECT_EQ(MainShopPrice(33), SHOP_PRICE_UNBUYABLE);
}

TEST_F(DevelopmentShops, MainShopStepsSpendPointsWithinTheCap) {
  g_NewSlot = TAB_MAIN;
  // 6,506 is item 1's first price from 250, so the step takes the limit to 252 and leaves no
  // Points.
  g_Points = 6506;
  Frame(RunDevelopmentFrame, MainShopCell(1), {kKey1});
  EXPECT_EQ(g_ArmorUpperLimit, 252);
  EXPECT_EQ(g_Points, 0) << "Points equal to the price";

  g_Points = 100000000;
  // At the cap, key 1 changes neither the limit nor the Points.
  g_ArmorUpperLimit = 320; // the new game's cap
  Frame(RunDevelopmentFrame, MainShopCell(1), {kKey1});
  EXPECT_EQ(g_ArmorUpperLimit, 320);
  EXPECT_EQ(g_Points, 100000000);

  // Item 2 lowers by 2, down to its new game cap of 180.
  g_ArmorLowerLimit = 182;
  Frame(RunDevelopmentFrame, MainShopCell(2), {kKey1});
  EXPECT_EQ(g_ArmorLowerLimit, 180);

  g_PartOwned[16] = 1; // Spec+ of weapon slot 2: cap 5
  const int entry12 = g_AbilityMaxLevel[12];
  const int entry14 = g_AbilityMaxLevel[14];
  // Item 44 raises entry 14 of the levels and leaves entry 12 as it was.
  Frame(RunDevelopmentFrame, MainShopCell(44), {kKey1});
  EXPECT_EQ(g_AbilityMaxLevel[14], entry14 + 1);
  EXPECT_EQ(g_AbilityMaxLevel[12], entry12);

  g_AbilityMaxLevel[5] = 0;
  Frame(RunDevelopmentFrame, MainShopCell(48), {kKey1});
  EXPECT_EQ(g_AbilityMaxLevel[5], 0) << "zero ctrl's cap is 0 without part 52";
}

// ---- Panels ----

// Every description of every shop, drawn alone: nothing reaches the window's right edge, where
// the text would be cut off, and nothing overlaps the money panel's rows.
TEST_F(DevelopmentShops, EveryDescriptionFitsThePanel) {
  struct Shop {
    int (*panel)();
    std::vector<int> goods;
  };
  std::vector<int> all64, all56, all40, all13;
  for (int i = 0; i < 64; ++i) all64.push_back(i);
  all56.assign(all64.begin(), all64.begin() + 56);
  all40.assign(all64.begin(), all64.begin() + 40);
  all13.assign(all64.begin(), all64.begin() + 13);
  const std::vector<int> mainItems = {1,  2,  4,  5,  17, 18, 20, 21, 33, 34, 40, 41, 42, 48,
                                      49, 50, 56, 57, 58, 36, 37, 38, 44, 45, 46, 52, 53, 54};
  const Shop shops[] = {{UpdateArmsShopItem, all56},   {UpdatePartsShopItem, all64},
                        {DrawMainShopItem, mainItems}, {UpdateCrystalShopItem, all13},
                        {UpdateItemShopItem, all64},   {UpdateBookShopItem, all40}};
  layout::Hidden labels(&g_SystemIcons[ICON_SHOP_CAPITAL], 3);
  layout::Hidden digits(g_DigitGlyphs, 70);
  g_Buttons[0] = 0;
  // The widest eight-digit amounts, so the longest numbers a panel can show are drawn.
  g_Capital = 99999999;
  g_Points = 99999999;
  for (const Shop& s : shops) {
    for (int good : s.goods) {
      g_WorkIndex = good;
      g_ShopPrice = 99999999;
      // 500 is the largest cap the Main shop tests reach.
      g_DevelopmentCap = 500;
      // A black screen first, so any non-zero pixel is the panel's ink.
      layout::Fill(0);
      s.panel();
      const layout::Frame f = layout::Snapshot();
      int edge = 0, below = 0, drawn = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          if (layout::At(f, x, y) == 0) continue;
          ++drawn;
          // x 636 to 639 are the window's last four columns, and y 312 and below are the money
          // panel's rows.
          edge += x >= 636;
          below += y >= 312;
        }
      // A panel that drew nothing would pass the edge checks unnoticed.
      EXPECT_GT(drawn, 0) << "good " << good;
      EXPECT_EQ(edge, 0) << "panel " << (&s - shops) << " good " << good << " reaches the right edge";
      EXPECT_EQ(below, 0) << "good " << good << " runs into the money panel";
    }
  }
}

} // namespace
