// SpawnArgs: the argument block a caller fills before it runs a spawn routine (enemy, bullet,
// explosion). Spawn routines take no arguments and only read these; every field keeps its value
// until the next write, so a caller spawning in a loop changes only what differs between calls.
#pragma once

extern int g_SpawnX, g_SpawnY;   // position in pixels (SpawnEnemy always stores both)
extern int g_SpawnPower;         // damage of the next bullet; value of a score crystal
extern float g_SpawnAngle;       // heading in radians
extern int g_SpawnParam1, g_SpawnParam2, g_SpawnParam3, g_SpawnParam4, g_SpawnParam5;
extern int g_SpawnSize;          // side of a bullet's square hit box
extern int g_SpawnCode;          // bullet behaviour code
extern int g_SpawnSprite;        // bullet cell 0..31, or the explosion style 1..11
extern int g_SpawnColor;         // bullet colour code
