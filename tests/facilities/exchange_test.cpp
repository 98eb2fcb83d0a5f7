// The exchange's sixteen offers: what each pays and receives, the refusal of a short balance,
// the caps at their boundaries and the all-EXP offer.
#include <gtest/gtest.h>

#include <climits>

#include "common/menu_frame.h"
#include "facilities/exchange_menu.h"
#include "support/screen_layout.h"
#include "state/campaign_state.h"
#include "state/settings_record.h"

namespace {

class Exchange : public ::testing::Test {
protected:
  void SetUp() override {
    g_SettingSoundEffects = 2;
    Set(0, 0, 0, 0);
  }
  static void Set(int coins, int exp, int capital, int candy) {
    g_Coins = coins;
    g_Exp = exp;
    g_Capital = capital;
    g_Candy = candy;
    g_Level = 0;
  }
  static int Take(int k) {
    const int done = CarryOutExchange(k);
    ApplyExchangeCaps();
    return done;
  }
};

struct Rate {
  int cell;
  int coins, exp, capital, candy; // change of each balance
};
constexpr Rate kRates[EXCHANGE_OFFER_COUNT] = {
    {11, -2, 9000, 0, 0},       {21, -5, 25000, 0, 0},     {31, -10, 55000, 0, 0},
    {41, -10, 0, 900000, 0},    {51, -30, 0, 3000000, 0},  {61, 0, -10000, 30000, 0},
    {71, 0, -30000, 90000, 0},  {81, 0, -40000, 120000, 0}, {15, -1, 0, 0, 2},
    {25, -10, 0, 0, 20},        {35, -30, 0, 0, 60},       {45, 0, 0, -150000, 2},
    {55, 0, 0, -1500000, 20},   {65, 0, 0, -4500000, 60},  {75, 0, 5000, 0, -5},
    {85, 0, 10000, 0, -10},
};

TEST_F(Exchange, EachOfferPaysItsPriceAndReceivesItsAmountOnAllThreeCells) {
  for (int k = 0; k < EXCHANGE_OFFER_COUNT; ++k) {
    const Rate& r = kRates[k];
    for (int c = 0; c < 3; ++c) EXPECT_EQ(ExchangeOfferAtCell(r.cell + c), k) << r.cell + c;
    // Exactly the price on hand (all-EXP: 40,000 EXP) leaves the paid balance at 0.
    Set(-r.coins, r.cell == 81 ? 40000 : -r.exp, -r.capital, -r.candy);
    if (r.exp < 0 && r.cell != 81) g_Exp = -r.exp;
    const int coins = g_Coins, exp = g_Exp, capital = g_Capital, candy = g_Candy;
    ASSERT_EQ(Take(k), 1) << "offer on cell " << r.cell;
    EXPECT_EQ(g_Coins, coins + r.coins) << r.cell;
    EXPECT_EQ(g_Exp, exp + r.exp) << r.cell;
    EXPECT_EQ(g_Capital, capital + r.capital) << r.cell;
    EXPECT_EQ(g_Candy, candy + r.candy) << r.cell;
    EXPECT_EQ(g_Level, g_Exp / 1000) << r.cell;
  }
  for (int cell : {0, 10, 14, 18, 19, 90, 99, 4, 84}) EXPECT_EQ(ExchangeOfferAtCell(cell), -1);
}

TEST_F(Exchange, OneShortOfThePriceIsRefusedAndChangesNothing) {
  for (int k = 0; k < EXCHANGE_OFFER_COUNT; ++k) {
    const Rate& r = kRates[k];
    Set(r.coins < 0 ? -r.coins - 1 : 50, r.exp < 0 ? -r.exp - 1 : 7, 
        r.capital < 0 ? -r.capital - 1 : 11, r.candy < 0 ? -r.candy - 1 : 13);
    if (r.cell == 81) g_Exp = 0;
    const int coins = g_Coins, exp = g_Exp, capital = g_Capital, candy = g_Candy;
    EXPECT_EQ(CarryOutExchange(k), 0) << r.cell;
    EXPECT_EQ(g_Coins, coins);
    EXPECT_EQ(g_Exp, exp);
    EXPECT_EQ(g_Capital, capital);
    EXPECT_EQ(g_Candy, candy);
  }
}

TEST_F(Exchange, CapsCutTheExcessAtOnce) {
  Set(30, 0, 0, 9990);
  EXPECT_EQ(Take(ExchangeOfferAtCell(35)), 1); // 30 coins -> 60 candy
  EXPECT_EQ(g_Coins, 0);
  EXPECT_EQ(g_Candy, 9999);

  Set(30, 0, 99990000, 0);
  EXPECT_EQ(Take(ExchangeOfferAtCell(51)), 1); // 30 coins -> 3,000,000 capital
  EXPECT_EQ(g_Capital, 99999999);

  Set(2, 8500, 0, 0);
  EXPECT_EQ(Take(ExchangeOfferAtCell(11)), 1);
  EXPECT_EQ(g_Exp, 17500);
  EXPECT_EQ(g_Level, 17);
  Set(2, 95500, 0, 0);
  EXPECT_EQ(Take(ExchangeOfferAtCell(11)), 1);
  EXPECT_EQ(g_Level, 99) << "capped, not 104";

  // Sums beyond the int32 range stop at its end instead of wrapping.
  Set(2, INT_MAX - 100, 0, 0);
  EXPECT_EQ(Take(ExchangeOfferAtCell(11)), 1);
  EXPECT_EQ(g_Exp, INT_MAX);
  EXPECT_EQ(g_Level, 99);
}

TEST_F(Exchange, AllExpTurnsEveryPointIntoThreeCapitalIn64Bits) {
  Set(0, 1, 0, 0);
  g_Level = 5;
  EXPECT_EQ(Take(ExchangeOfferAtCell(81)), 1);
  EXPECT_EQ(g_Capital, 3);
  EXPECT_EQ(g_Exp, 0);
  EXPECT_EQ(g_Level, 0);
  EXPECT_EQ(Take(ExchangeOfferAtCell(81)), 0) << "no EXP left";

  // 3 x 900,000,000 passes the int32 range: capped, never negative.
  Set(0, 900000000, 5, 0);
  EXPECT_EQ(Take(ExchangeOfferAtCell(81)), 1);
  EXPECT_EQ(g_Capital, 99999999);
  EXPECT_EQ(g_Exp, 0);
}

// The all-EXP offer's received side (cell 83) writes 3 x EXP / 10,000 with as many digits as
// the whole amount has, four at most: every digit drawn alone, leading zeros included, is found
// again in the grid.
class AllExpCell : public layout::RealDataTest {};

TEST_F(AllExpCell, ShowsTheLastFourDigitsWithTheirLeadingZeros) {
  constexpr uint32_t kGround = 0x00FF00FF;
  constexpr int kCapitalRow = 2, kLeft = 144, kTop = 384; // cell 83
  const layout::Box cell{kLeft, kTop, kLeft + 48, kTop + 48};
  struct Case {
    int exp, shown, digits;
  };
  for (const Case& c : {Case{33340000, 2, 4}, Case{66666666, 9999, 4}, Case{3334000, 1000, 4},
                        Case{40000, 12, 2}, Case{1, 0, 1}}) {
    g_Exp = c.exp;
    layout::Fill(kGround);
    DrawDigitNumberPadded(c.shown, c.digits, kCapitalRow, kLeft + 35, kTop + 30, 8, 13, 10);
    const layout::Frame digits = layout::Snapshot();
    layout::Fill(kGround);
    DrawExchangeOffers();
    const layout::Frame grid = layout::Snapshot();
    const layout::Coverage seen = layout::Covered(digits, grid, kGround, cell);
    EXPECT_GT(seen.drawn, 0) << c.exp;
    EXPECT_EQ(seen.covered, 0) << "EXP " << c.exp << " shows " << c.shown << " in " << c.digits
                               << " digits";
  }
  g_Exp = 0;
}

} // namespace
