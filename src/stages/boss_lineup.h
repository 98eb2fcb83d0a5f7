// The twenty bosses that the boss rush and the boss drills bring alone, one for each stage of
// the menu: stage ids 0..18 the boss of that stage's own row, then the final boss. Each enters
// now at (0, 0); the bosses that place themselves go to their own entry point from there.
#pragma once

constexpr int LINEUP_BOSS_COUNT = 20;
constexpr int LINEUP_FINAL_BOSS = 19; // the final boss, after the medley's

// Spawns boss s (0..19) of the lineup now at (0, 0), the twins as two; nothing for any other s.
void SpawnLineupBoss(int s);
