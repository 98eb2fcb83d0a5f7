// The 13 star stones: the menu cell each stone lies on (the star stone screen and the crystal
// shop share it), its names, the activation time the loadout stores and the time shown (four
// fifths of it), and up to three lines on its skill. Stone k shows g_ZodiacIcons cell k.
#pragma once

#include "state/campaign_state.h"

struct StarStoneRow {
  int cell;
  const char* english;
  const char* name;
  const char* title;
  int time;              // stored in g_StarStoneTime when equipped
  const char* timeShown;
  const char* effects[3]; // nullptr: no further line
};

extern const StarStoneRow STAR_STONE_TABLE[STAR_STONE_COUNT];

constexpr bool StarStoneIdValid(int id) { return id >= 0 && id < STAR_STONE_COUNT; }
// The stone on a menu cell, or -1.
inline int StarStoneAtCell(int cell) {
  for (int k = 0; k < STAR_STONE_COUNT; ++k)
    if (STAR_STONE_TABLE[k].cell == cell) return k;
  return -1;
}
