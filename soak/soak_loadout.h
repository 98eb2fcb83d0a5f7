// The soak's garage: a campaign that owns everything and has developed every limit and level
// as far as the Main shop lets it, and random loadouts within what the equipment department
// accepts (no loadout error flag), strong or weak, with given weapons and star stone.
#pragma once

#include "soak/soak_random.h"

namespace soak {

// A new game that owns every weapon, part, star stone and set-up document, developed by
// buying every step the Main shop sells (its caps follow the parts owned). Returns the number
// of steps bought.
int DevelopEverything();

// Fits the three weapon types (of three different kinds), the star stone and five different
// parts, chooses base stats and ability levels in their developed ranges (high armor and force
// for a strong ship, the lowest stats the department accepts for a weak one), and brings the
// CP within 400. Returns false when no accepted loadout was found.
bool RandomLoadout(Random* random, bool strong, const int weapons[3], int starStone);

// The battle options of the settings screen (hit boxes, popups, score row, background, stick,
// draw skip, sound effects) at random open values; music stays off, comments off.
void RandomBattleSettings(Random* random);

} // namespace soak
