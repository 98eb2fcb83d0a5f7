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

// The first index from `from` on whose value is at least 1 (a slot in use, where the pool
// marks use so), or `count`. Scans in a local index, so a pass skips free slots cheaply.
inline int NextSlotInUse(const int* inUse, int from, int count) {
  while (from < count && inUse[from] < 1) ++from;
  return from;
}

// A pool pass: `update(slot)` for each slot in use when the loop reaches it, in slot order,
// with the slot in g_CurrentSlot. The same as
//   for (g_CurrentSlot = 0; g_CurrentSlot < count; ++g_CurrentSlot)
//     if (inUse[g_CurrentSlot] >= 1) update(g_CurrentSlot);
// down to a routine that moves g_CurrentSlot, which moves the loop, and the register's value
// at the end.
template <class Update>
void RunPoolPass(const int* inUse, int count, Update update) {
  int slot = NextSlotInUse(inUse, 0, count);
  while (slot < count) {
    g_CurrentSlot = slot;
    update(slot);
    slot = NextSlotInUse(inUse, g_CurrentSlot + 1, count);
  }
  g_CurrentSlot = slot;
}
