/*
 * Each field starts at zero and keeps its last written value across spawn calls.
 */
#include "state/spawn_args.h"

int g_SpawnX = 0, g_SpawnY = 0;
int g_SpawnPower = 0;
float g_SpawnAngle = 0.0f;
int g_SpawnParam1 = 0, g_SpawnParam2 = 0, g_SpawnParam3 = 0, g_SpawnParam4 = 0, g_SpawnParam5 = 0;
int g_SpawnSize = 0;
int g_SpawnCode = 0;
int g_SpawnSprite = 0;
int g_SpawnColor = 0;
