// How the seeking weapons choose among the occupied enemy slots. A target is an enemy slot
// index only: a shot that keeps one keeps reading that slot's position, which may by then
// belong to a dead enemy or to a new occupant. NO_ENEMY_TARGET stands for "nothing found".
#pragma once

constexpr int NO_ENEMY_TARGET = -1;

// True for an index of the enemy pool (0..99); anything else is no target.
bool IsEnemyTarget(int target);

// The random target walk for a drawn value n: over the enemy slots 0..99, each occupied slot
// takes 1 off n and the walk stops there once n is below 1. So draws 0 and 1 give the first
// occupied slot and draw c the c-th; when the walk ends without stopping, NO_ENEMY_TARGET.
int EnemyTargetOfDraw(int n);
// One draw in 0..g_LiveEnemyCount (always made), walked as above.
int DrawRandomEnemyTarget();

// The angle from (x, y) toward the target's position, or straight right (toward the point 640
// px ahead) when there is no target. Leaves g_AimAngle and g_AimDistance as AimAt does.
float AimAtEnemyTarget(int x, int y, int target);
