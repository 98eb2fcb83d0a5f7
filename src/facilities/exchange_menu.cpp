/*
 * Runs the exchange screen one frame at a time: each frame draws the grid of offers and the four
 * balances, finds the offer whose three cells hold the cursor, shows its terms in the panel and,
 * when g_Buttons[0] is 1, carries it out. The balances are shared campaign globals, and Balance
 * maps a currency to the one an exchange changes. Sums are clamped to the int32 range when an
 * exchange happens. The level derived from EXP and the caps are applied later in the same frame,
 * so the order of steps in RunExchangeMenuFrame matters.
 */
#include "facilities/exchange_menu.h"

#include <climits>
#include <cstdio>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "platform/kit.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kCandyIcon = 24; // g_FacilityIcons
constexpr int kAllExpAmountCell = 83;
constexpr int kLetterA = 0, kLetterL = 11;

constexpr const char* kCoinExp = "コイン→ＥＸＰ";
constexpr const char* kCoinCapital = "コイン→資金";
constexpr const char* kExpCapital = "ＥＸＰ→資金";
constexpr const char* kCoinCandy = "コイン→あめ";
constexpr const char* kCapitalCandy = "資金→あめ";
constexpr const char* kCandyExp = "あめ→ＥＸＰ";

// Icon and digit colour row of each currency.
int CurrencyIcon(int currency) {
  switch (currency) {
  case EXCHANGE_COINS: return g_SystemIcons[ICON_COIN];
  case EXCHANGE_EXP: return g_SystemIcons[ICON_EXP];
  case EXCHANGE_CAPITAL: return g_SystemIcons[ICON_CAPITAL];
  default: return g_FacilityIcons[kCandyIcon];
  }
}
// Indexed by ExchangeCurrency value, so its order must follow the enum: coins row 0, EXP 3,
// capital 2, candy 4.
constexpr int kCurrencyRow[4] = {0, 3, 2, 4};

// Any currency other than the first three resolves to the candy balance, as CurrencyIcon does for
// icons.
int* Balance(int currency) {
  switch (currency) {
  case EXCHANGE_COINS: return &g_Coins;
  case EXCHANGE_EXP: return &g_Exp;
  case EXCHANGE_CAPITAL: return &g_Capital;
  default: return &g_Candy;
  }
}

// A sum kept within the int32 range (the caps are applied afterwards).
int AddWithin32(int a, int64_t b) {
  // Example: a = 99,999,999 and b = 6,000,000,000 give a sum beyond INT_MAX, so INT_MAX is
  // returned and ApplyExchangeCaps later lowers it to 99,999,999.
  const int64_t sum = int64_t(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return int(sum);
}

// An amount on the grid: 8 x 13 digits, the last at (left + 35, top + 30), 10 pixels apart,
// on a dark plate a pixel or two wider than the digits, so that small digits read over the
// bright icon under them.
constexpr int kAmountPlateOpacity = 190;
void DrawGridAmount(int cell, int value, int row) {
  const int unitsX = MenuCellLeft(cell) + 35, y = MenuCellTop(cell) + 30;
  // Negative values get no plate. Example: 9000 has four digits, so the first digit sits 30 pixels
  // left of the units digit, and the plate runs from 2 pixels before it to 2 pixels past the
  // 8-pixel-wide units digit.
  if (value >= 0) {
    const int firstX = unitsX - 10 * (DigitGlyphCount(value, 10) - 1);
    SetBlendMode(1, kAmountPlateOpacity);
    DrawRectangle(firstX - 2, y - 1, unitsX + 10, y + 14, g_ColorBlack, 1);
    SetBlendMode(0, 0);
  }
  DrawDigitNumber(value, 10, row, unitsX, y, 8, 13, 10);
}

void DrawBalances() {
  // Rows are 33 pixels apart. Coins and candy use large 22 x 28 digits, while EXP and capital use
  // narrow 11 x 28 digits so that eight places fit.
  const int order[4] = {EXCHANGE_COINS, EXCHANGE_EXP, EXCHANGE_CAPITAL, EXCHANGE_CANDY};
  for (int i = 0; i < 4; ++i)
    DrawPicture(456, 268 + 33 * i, 504, 316 + 33 * i, CurrencyIcon(order[i]));
  DrawDigitNumber(g_Coins, 2, kCurrencyRow[EXCHANGE_COINS], 578, 278, 22, 28, 24);
  DrawDigitNumber(g_Exp, 8, kCurrencyRow[EXCHANGE_EXP], 589, 311, 11, 28, 12);
  DrawDigitNumber(g_Capital, 8, kCurrencyRow[EXCHANGE_CAPITAL], 589, 344, 11, 28, 12);
  DrawDigitNumber(g_Candy, 4, kCurrencyRow[EXCHANGE_CANDY], 578, 377, 22, 28, 24);
}

void DrawOfferPanel(const ExchangeOffer& o) {
  DrawPanelHeading(kPanelX, o.english, o.japanese);
  // The all-EXP offer's lines are format strings filled with the EXP on hand and three times it.
  // The second value is widened to 64 bits and passed as long long to match %lld, and snprintf
  // truncates to the 64-byte buffer.
  if (o.price == EXCHANGE_ALL_EXP) {
    char line[64];
    std::snprintf(line, sizeof line, o.paysLine, g_Exp);
    DrawPanelLine(kPanelX, 0, line);
    std::snprintf(line, sizeof line, o.receivesLine, (long long)(3 * int64_t(g_Exp)));
    DrawPanelLine(kPanelX, 1, line);
  } else {
    DrawPanelLine(kPanelX, 0, o.paysLine);
    DrawPanelLine(kPanelX, 1, o.receivesLine);
  }
  DrawPanelLine(kPanelX, 2, "交換します");
  DrawPanelLine(kPanelX, 4, "レート");
  DrawPanelLine(kPanelX, 5, o.rateLine);
}

} // namespace

void DrawExchangeOffers() {
  for (int k = 0; k < EXCHANGE_OFFER_COUNT; ++k) {
    const ExchangeOffer& o = EXCHANGE_OFFERS[k];
    DrawOnCell(o.cell, CurrencyIcon(o.pays));
    DrawOnCell(o.cell + 1, g_SystemIcons[ICON_ARROW]);
    DrawOnCell(o.cell + 2, CurrencyIcon(o.receives));
    if (o.price == EXCHANGE_ALL_EXP) {
      const int row = kCurrencyRow[EXCHANGE_EXP];
      DrawLetterGlyph(kLetterA, row, 63, 414, 71, 427);
      DrawLetterGlyph(kLetterL, row, 73, 414, 81, 427);
      DrawLetterGlyph(kLetterL, row, 83, 414, 91, 427);
      // 3 x EXP in units of 10,000: the digits the whole amount has, four at most, so that
      // 10,002 shows as 0002.
      const int64_t capital = 3 * int64_t(g_Exp);
      // Example: 50,000 EXP gives 150,000 capital, drawn as 15 over cell 83.
      DrawDigitNumber(int(capital / 10000), 4, kCurrencyRow[EXCHANGE_CAPITAL],
                      MenuCellLeft(kAllExpAmountCell) + 35, MenuCellTop(kAllExpAmountCell) + 30,
                      8, 13, 10);
      // Skips DrawGridAmount because this offer's shownPrice and shownAmount are both 0.
      continue;
    }
    // shownPrice and shownAmount are the short figures on the grid; for example, offer 41 shows 10
    // coins and 90 for 900,000 capital.
    DrawGridAmount(o.cell, o.shownPrice, kCurrencyRow[o.pays]);
    DrawGridAmount(o.cell + 2, o.shownAmount, kCurrencyRow[o.receives]);
  }
}

// Offers start in two columns of cells, 11..81 and 15..85, and each covers three cells in a row,
// so no two offers overlap; ExchangeOfferAtCell relies on that.
const ExchangeOffer EXCHANGE_OFFERS[EXCHANGE_OFFER_COUNT] = {
    {11, "Coin-Exp", kCoinExp, EXCHANGE_COINS, 2, EXCHANGE_EXP, 9000, "コイン２枚を",
     "ＥＸＰ９０００と", "１：４５００", 2, 9},
    {21, "Coin-Exp", kCoinExp, EXCHANGE_COINS, 5, EXCHANGE_EXP, 25000, "コイン５枚を",
     "ＥＸＰ２５０００と", "１：５０００", 5, 25},
    {31, "Coin-Exp", kCoinExp, EXCHANGE_COINS, 10, EXCHANGE_EXP, 55000, "コイン１０枚を",
     "ＥＸＰ５５０００と", "１：５５００", 10, 55},
    {41, "Coin-Capital", kCoinCapital, EXCHANGE_COINS, 10, EXCHANGE_CAPITAL, 900000,
     "コイン１０枚を", "資金９０万と", "１：９万", 10, 90},
    {51, "Coin-Capital", kCoinCapital, EXCHANGE_COINS, 30, EXCHANGE_CAPITAL, 3000000,
     "コイン３０枚を", "資金３００万と", "１：１０万", 30, 300},
    {61, "Exp-Capital", kExpCapital, EXCHANGE_EXP, 10000, EXCHANGE_CAPITAL, 30000,
     "ＥＸＰ１００００を", "資金３００００と", "１：３", 10, 3},
    {71, "Exp-Capital", kExpCapital, EXCHANGE_EXP, 30000, EXCHANGE_CAPITAL, 90000,
     "ＥＸＰ３００００を", "資金９００００と", "１：３", 30, 9},
    {81, "Exp-Capital", kExpCapital, EXCHANGE_EXP, EXCHANGE_ALL_EXP, EXCHANGE_CAPITAL,
     EXCHANGE_ALL_EXP, "ＥＸＰ%dを", "資金%lldと", "１：３", 0, 0},
    {15, "Coin-Candy", kCoinCandy, EXCHANGE_COINS, 1, EXCHANGE_CANDY, 2, "コイン１枚を",
     "あめ２個と", "１：２", 1, 2},
    {25, "Coin-Candy", kCoinCandy, EXCHANGE_COINS, 10, EXCHANGE_CANDY, 20, "コイン１０枚を",
     "あめ２０個と", "１：２", 10, 20},
    {35, "Coin-Candy", kCoinCandy, EXCHANGE_COINS, 30, EXCHANGE_CANDY, 60, "コイン３０枚を",
     "あめ６０個と", "１：２", 30, 60},
    {45, "Capital-Candy", kCapitalCandy, EXCHANGE_CAPITAL, 150000, EXCHANGE_CANDY, 2,
     "資金１５万を", "あめ２個と", "１５万：２", 15, 2},
    {55, "Capital-Candy", kCapitalCandy, EXCHANGE_CAPITAL, 1500000, EXCHANGE_CANDY, 20,
     "資金１５０万を", "あめ２０個と", "１５万：２", 150, 20},
    {65, "Capital-Candy", kCapitalCandy, EXCHANGE_CAPITAL, 4500000, EXCHANGE_CANDY, 60,
     "資金４５０万を", "あめ６０個と", "１５万：２", 450, 60},
    {75, "Candy-Exp", kCandyExp, EXCHANGE_CANDY, 5, EXCHANGE_EXP, 5000, "あめ５個を",
     "ＥＸＰ５０００と", "１：１０００", 5, 5},
    {85, "Candy-Exp", kCandyExp, EXCHANGE_CANDY, 10, EXCHANGE_EXP, 10000, "あめ１０個を",
     "ＥＸＰ１００００と", "１：１０００", 10, 10},
};

int ExchangeOfferAtCell(int cell) {
  for (int k = 0; k < EXCHANGE_OFFER_COUNT; ++k) {
    const int first = EXCHANGE_OFFERS[k].cell;
    // Example: cell 17 lies in 15..17 and returns index 8, while cell 14 lies in no offer and
    // gives -1.
    if (cell >= first && cell <= first + 2) return k;
  }
  return -1;
}

int CarryOutExchange(int k) {
  const ExchangeOffer& o = EXCHANGE_OFFERS[k];
  int* paid = Balance(o.pays);
  int* received = Balance(o.receives);
  // The all-EXP offer ignores its price and amount fields. It needs at least 1 EXP, converts all
  // of it at three capital each, and resets both EXP and the level to 0.
  if (o.price == EXCHANGE_ALL_EXP) {
    if (g_Exp < 1) {
      PlayMenuSound(SE_REFUSED);
      return 0;
    }
    g_Capital = AddWithin32(g_Capital, 3 * int64_t(g_Exp));
    g_Exp = 0;
    g_Level = 0;
    PlayMenuSound(SE_COIN);
    return 1;
  }
  // A refused exchange leaves both balances untouched. The price is subtracted without a clamp
  // because it cannot exceed the balance just checked.
  if (*paid < o.price) {
    PlayMenuSound(SE_REFUSED);
    return 0;
  }
  *paid -= o.price;
  *received = AddWithin32(*received, o.amount);
  PlayMenuSound(SE_COIN);
  return 1;
}

void ApplyExchangeCaps() {
  // The level is recomputed from EXP every frame: 25,000 EXP gives level 25, and 150,000 gives
  // 150, which is cut to 99. Coins and EXP have no cap here.
  g_Level = g_Exp / 1000;
  if (g_Level > EXCHANGE_LEVEL_CAP) g_Level = EXCHANGE_LEVEL_CAP;
  if (g_Capital > EXCHANGE_CAPITAL_CAP) g_Capital = EXCHANGE_CAPITAL_CAP;
  if (g_Candy > EXCHANGE_CANDY_CAP) g_Candy = EXCHANGE_CANDY_CAP;
}

int RunExchangeMenuFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  ReadMenuInput();
  if (MenuBackPressed()) return 1;
  DrawExchangeOffers();
  StepMenuCursor();
  DrawMenuPanel(kPanelX);
  DrawBalances();
  DrawMenuHelp(MENU_HELP_DECIDE, MENU_HELP_KEY4_UNUSED, MENU_HELP_BACK_TO_MAIN);
  // The panel and balances are already drawn by this point, so a purchase made this frame shows
  // its new balances from the next frame on.
  const int k = ExchangeOfferAtCell(g_CursorCell);
  if (k >= 0) {
    DrawOfferPanel(EXCHANGE_OFFERS[k]);
    if (g_Buttons[0] == 1) CarryOutExchange(k);
  }
  // Runs after CarryOutExchange so that a sum clamped to INT_MAX is brought under its cap before
  // the frame ends.
  ApplyExchangeCaps();
  DrawMenuPointer();
  EndMenuFrame();
  return 0;
}

void RunExchangeMenu() {
  while (RunExchangeMenuFrame() == 0) {
  }
}
