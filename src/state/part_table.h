// The 64 parts by id: code, name, the four stat deltas a fitted part adds to the base stats and
// up to three grant codes (0 = none; nonzero codes first; a repeated code counts once per
// occurrence). Part id p sits in cell 11 + 10 x (p / 8) + p % 8 of the part grids and shows
// g_PartIcons cell p. Parts 57..63 carry set bonuses instead of grant codes.
#pragma once

#include "state/campaign_state.h"

struct PartRow {
  const char* code;
  const char* name;
  int armor, vernier, force, engine;
  int grantA, grantB, grantC;
};

extern const PartRow PART_TABLE[PART_ID_COUNT];

constexpr int PART_SET_BONUS_FIRST = 57;

constexpr bool PartIdInTable(int id) { return id >= 0 && id < PART_ID_COUNT; }
