// Scans of the battle's slot pools four slots at a time, and the pool pass every update loop
// runs on them. Four ints side by side are a GCC and Clang vector extension: a comparison gives
// all ones in each lane where it holds, and LaneBits turns that into a bit per slot, the lowest
// slot in the lowest bit.
#pragma once

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "state/work_registers.h"

typedef int SlotLanes __attribute__((vector_size(16)));
constexpr int SLOT_LANES = 4;

inline SlotLanes LoadLanes(const int* at) {
  SlotLanes v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

inline SlotLanes SplatLanes(int v) { return SlotLanes{v, v, v, v}; }

// A bit per lane that is all ones: the sign bits, gathered by one instruction where SSE2 has it.
#if defined(__SSE2__)
inline int LaneBits(SlotLanes m) { return _mm_movemask_ps(_mm_castsi128_ps(__m128i(m))); }
#else
inline int LaneBits(SlotLanes m) {
  return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
}
#endif

// The lowest set bit's index.
inline int LowestBit(int bits) { return __builtin_ctz(unsigned(bits)); }

// The first index from `from` on whose value is at least 1 (a slot in use, where the pool
// marks use so), or `count`; `from` itself when it is already past the end.
inline int NextSlotInUse(const int* inUse, int from, int count) {
  if (from >= 0 && from < count) {
    if (inUse[from] >= 1) return from; // the pools fill from the front: often the very next
    int base = from / SLOT_LANES * SLOT_LANES;
    int bits = 0;
    if (base + SLOT_LANES <= count)
      bits = LaneBits(LoadLanes(inUse + base) > SplatLanes(0)) & ~((1 << (from - base)) - 1);
    while (bits == 0 && base + 2 * SLOT_LANES <= count) {
      base += SLOT_LANES;
      bits = LaneBits(LoadLanes(inUse + base) > SplatLanes(0));
    }
    if (bits != 0) return base + LowestBit(bits);
    if (base + SLOT_LANES <= count) from = base + SLOT_LANES;
  }
  // The tail of a pool whose size is not a whole number of blocks, one by one.
  while (from < count && inUse[from] < 1) ++from;
  return from;
}

// A pool pass: `update(slot)` for each slot in use when the loop reaches it, in slot order,
// with the slot in g_CurrentSlot. The same as
//   for (g_CurrentSlot = 0; g_CurrentSlot < count; ++g_CurrentSlot)
//     if (inUse[g_CurrentSlot] >= 1) update(g_CurrentSlot);
// down to a routine that moves g_CurrentSlot, which moves the loop, and the register's value
// at the end; only the free slots are passed over in a local index.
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
