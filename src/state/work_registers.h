// WorkRegisters: the shared loop and argument-passing globals. A pass loop puts the object it
// is processing into g_CurrentSlot; a spawn or fire routine reports the slot it filled in
// g_NewSlot; g_WorkIndex carries the firing weapon slot, a menu item, a scene page or a file
// number. No routine relies on a value another left in them unless its caller says so.
#pragma once

extern int g_CurrentSlot;
extern int g_NewSlot;
extern int g_WorkIndex;
extern int g_WorkValue;
extern int g_BurstCount;

