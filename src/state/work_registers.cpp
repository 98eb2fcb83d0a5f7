/*
 * Defines the shared loop and argument-passing globals, each starting at zero.
 */
#include "state/work_registers.h"

int g_CurrentSlot = 0;
int g_NewSlot = 0;
int g_WorkIndex = 0;
int g_WorkValue = 0;
int g_BurstCount = 0;
