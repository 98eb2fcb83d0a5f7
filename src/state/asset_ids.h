// Entries of the sound table that the system itself plays (menus, results, battle events). The
// music ranges live beside the music table in asset_tables.h.
#pragma once

constexpr int SE_SMALL_EXPLOSION = 86;
constexpr int SE_BIG_EXPLOSION = 87;
constexpr int SE_DAMAGE = 88;
constexpr int SE_GAUGE_FULL = 89; // played at 12,000 Hz, lower than its file
constexpr int SE_PICKUP = 90;
constexpr int SE_COIN = 91;
constexpr int SE_BACK = 92;
constexpr int SE_ENTER = 93;
constexpr int SE_EQUIP = 94;
constexpr int SE_REFUSED = 95;
constexpr int SE_CONFIRM = 96;
constexpr int SE_CANDY = 97;
constexpr int SE_ALARM = 98;
