// The block scans of the slot pools: the next slot in use from any point, pools whose size is
// not a whole number of blocks, and the pool pass that must go exactly as the plain loop over
// g_CurrentSlot goes, also when a routine frees, fills or skips slots ahead of it.
#include <gtest/gtest.h>

#include <vector>

#include "common/slot_lanes.h"
#include "state/work_registers.h"

namespace {

TEST(SlotLanes, NextSlotInUseFromEveryPoint) {
  // In use: 1 and more. Slots 2, 7, 8 and 13 of 14 (the last two blocks partly a tail).
  const int pool[14] = {0, -5, 3, 0, 0, 0, 0, 1, 9, 0, 0, 0, 0, 1};
  const int expected[15] = {2, 2, 2, 7, 7, 7, 7, 7, 8, 13, 13, 13, 13, 13, 14};
  for (int from = 0; from <= 14; ++from)
    EXPECT_EQ(NextSlotInUse(pool, from, 14), expected[from]) << "from " << from;
  EXPECT_EQ(NextSlotInUse(pool, 20, 14), 20) << "past the end stays where it is";
  const int empty[8] = {};
  EXPECT_EQ(NextSlotInUse(empty, 0, 8), 8);
  EXPECT_EQ(NextSlotInUse(empty, 3, 3), 3);
}

// The plain loop the pool pass stands for.
template <class Update>
void PlainPass(int* pool, int count, Update update) {
  for (g_CurrentSlot = 0; g_CurrentSlot < count; ++g_CurrentSlot)
    if (pool[g_CurrentSlot] >= 1) update(pool, g_CurrentSlot);
}

TEST(SlotLanes, PoolPassGoesAsThePlainLoop) {
  // Each routine records the slots it visits and changes the pool or the register as a
  // routine of the game may: frees a later slot, fills a later slot, moves the loop on or
  // past the end.
  struct Case {
    const char* what;
    void (*routine)(int* pool, int slot);
  };
  const Case cases[] = {
      {"nothing", [](int*, int) {}},
      {"frees the slot after next",
       [](int* pool, int slot) {
         if (slot + 2 < 22) pool[slot + 2] = 0;
       }},
      {"fills a slot ahead",
       [](int* pool, int slot) {
         if (slot + 5 < 22) pool[slot + 5] = 1;
       }},
      {"moves the register on", [](int*, int slot) { if (slot == 4) g_CurrentSlot = 9; }},
      {"moves it past the end", [](int*, int slot) { if (slot == 9) g_CurrentSlot = 30; }},
      {"frees itself", [](int* pool, int slot) { pool[slot] = 0; }},
  };
  const std::vector<int> start = {0, 1, 0, 0, 2, 0, 0, 0, 0, 1, 1, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 7}; // 22 slots
  for (const Case& c : cases) {
    std::vector<int> plainPool = start, passPool = start;
    std::vector<int> plainSeen, passSeen;
    PlainPass(plainPool.data(), 22, [&](int* pool, int slot) {
      plainSeen.push_back(slot);
      c.routine(pool, slot);
    });
    const int plainEnd = g_CurrentSlot;
    g_CurrentSlot = -7;
    RunPoolPass(passPool.data(), 22, [&](int slot) {
      EXPECT_EQ(g_CurrentSlot, slot);
      passSeen.push_back(slot);
      c.routine(passPool.data(), slot);
    });
    EXPECT_EQ(passSeen, plainSeen) << c.what;
    EXPECT_EQ(passPool, plainPool) << c.what;
    EXPECT_EQ(g_CurrentSlot, plainEnd) << c.what;
  }
}

} // namespace
