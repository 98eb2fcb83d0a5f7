// The Point return: for 5 coins every development bought with Points is undone and the Points
// become the total the stage records are worth, to be spent again.
#pragma once

constexpr int POINT_RETURN_COINS = 5;

// Keys 1 and 4 newly pressed in the same frame with at least 5 coins: the confirm sound, 5 coins
// paid, the developments reset, g_Points and g_TotalPoints set to ComputeTotalPoints, the base
// stats and levels clamped, CP and the loadout recomputed. Returns 1 when it was made; otherwise
// nothing happens and no sound plays.
int TryPointReturn();
