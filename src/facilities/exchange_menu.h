// The exchange: sixteen fixed offers between coins, EXP, capital and candy on the cell grid,
// the four balances in the panel, and every frame the level from EXP and the caps.
#pragma once

#include <cstdint>

enum ExchangeCurrency { EXCHANGE_COINS, EXCHANGE_EXP, EXCHANGE_CAPITAL, EXCHANGE_CANDY };

constexpr int EXCHANGE_OFFER_COUNT = 16;
constexpr int EXCHANGE_CAPITAL_CAP = 99999999;
constexpr int EXCHANGE_CANDY_CAP = 9999;
constexpr int EXCHANGE_LEVEL_CAP = 99;
constexpr int EXCHANGE_ALL_EXP = -1; // the offer that pays all EXP for three times as much capital

struct ExchangeOffer {
  int cell;        // the first of its three cells
  const char* english;
  const char* japanese;
  int pays;        // ExchangeCurrency
  int price;       // EXCHANGE_ALL_EXP: all EXP, at least 1
  int receives;
  int amount;      // EXCHANGE_ALL_EXP: 3 x EXP
  const char* paysLine;
  const char* receivesLine;
  const char* rateLine;
  int shownPrice;  // the amounts on the grid
  int shownAmount;
};
extern const ExchangeOffer EXCHANGE_OFFERS[EXCHANGE_OFFER_COUNT];

// The offer whose three cells hold `cell`, or -1.
int ExchangeOfferAtCell(int cell);
// Carries out offer k when its price can be paid (the coin sound) or refuses (the refusal
// sound, nothing changed). Sums are taken in 64 bits and kept within the int32 range; the caps
// follow in ApplyExchangeCaps. Returns 1 when the exchange took place.
int CarryOutExchange(int k);
// Level = EXP / 1000 at most 99; capital at most 99,999,999; candy at most 9,999.
void ApplyExchangeCaps();
// The grid: each offer's icons and amounts (the all-EXP offer's from the EXP on hand).
void DrawExchangeOffers();
// One frame; returns 1 when key 2 left it.
int RunExchangeMenuFrame();
void RunExchangeMenu();
