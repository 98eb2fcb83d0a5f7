// The shot pass's search over the pool and the heading memo the shot routines read their
// cosines and sines from: both must answer exactly as the plain loop and the library do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/kit.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_motion.h"
#include "weapons/weapon_routines.h"
#include "weapons/weapons_fixture.h"

namespace {

std::uint32_t Bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

class ShotPass : public weapons_test::WeaponTest {};

// Twin shots (type 1) add their speed to C once per update: a slot's C tells how often the
// pass ran it. Every pattern runs against the plain loop's answer: each slot in use (power at
// least 1) is updated once, nothing else, and the loop register ends at 200.
TEST_F(ShotPass, UpdatesExactlyTheSlotsInUseWhereverTheGapsFall) {
  struct Case {
    const char* name;
    std::vector<int> live;
  } cases[] = {
      {"empty pool", {}},
      {"only the last slot", {199}},
      {"only the first slot", {0}},
      {"ends of runs of 16", {15, 16, 31, 32, 47, 184, 185}},
      {"last slots of a 16-run before the tail", {183, 191, 192, 196}},
      {"dense front", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"gaps of one to five", {0, 2, 5, 9, 14, 20, 21, 196, 198}},
      {"scattered", {3, 20, 37, 64, 100, 128, 150, 171, 198}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int s = 0; s < SHOT_SLOT_COUNT; ++s) {
      // Free slots hold what a removal or a hit leaves: 0 or a negative power.
      g_ShotPower[s] = s % 3 == 0 ? 0 : -5;
      g_ShotType[s] = 1;
      g_ShotParamC[s] = 0;
      g_ShotSpeedStat[s] = 0;
      g_ShotY[s] = 240;
    }
    for (int s : c.live) g_ShotPower[s] = 7;
    UpdatePlayerShots();
    for (int s = 0; s < SHOT_SLOT_COUNT; ++s) {
      const bool live = g_ShotPower[s] >= 1 || g_ShotParamC[s] != 0;
      const bool expected = std::find(c.live.begin(), c.live.end(), s) != c.live.end();
      EXPECT_EQ(live, expected) << c.name << ", slot " << s;
      if (expected) {
        EXPECT_EQ(g_ShotParamC[s], 200) << c.name << ", slot " << s; // one update
      }
    }
    EXPECT_EQ(g_CurrentSlot, SHOT_SLOT_COUNT) << c.name;
  }
}

// A shot whose type has no routine (a crafted loadout or a stray value) is passed over
// without effect, and the shots around it still move.
TEST_F(ShotPass, ShotOfAnUnknownTypeDoesNothing) {
  const int strayTypes[] = {0, -1, 57, 1000};
  for (int slot = 0; slot < 4; ++slot) {
    g_ShotPower[slot] = 5;
    g_ShotType[slot] = strayTypes[slot];
    g_ShotX[slot] = 77;
    g_ShotParamC[slot] = 0;
  }
  g_ShotPower[4] = 5;
  g_ShotType[4] = 1;
  g_ShotParamC[4] = 0;
  g_ShotSpeedStat[4] = 0;
  UpdatePlayerShots();
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(g_ShotX[slot], 77) << slot;
    EXPECT_EQ(g_ShotParamC[slot], 0) << slot;
    EXPECT_TRUE(ShotSlotInUse(slot)) << slot;
  }
  EXPECT_EQ(g_ShotParamC[4], 200);
}

// Whatever entry a heading is looked up in, and whatever that entry held before, the memo
// gives the library's bits: signed zeros, NaN, infinities, the smallest and largest floats
// and headings that share one entry by turns.
TEST(HeadingTrigMemo, GivesTheLibrarysBitsForEveryHeadingAndEntry) {
  const float inf = std::numeric_limits<float>::infinity();
  const float headings[] = {0.0f,
                            -0.0f,
                            BATTLE_PI,
                            -BATTLE_PI,
                            SHOT_FULL_TURN,
                            1e-45f,
                            -1e-45f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            123456.78f,
                            inf,
                            -inf,
                            std::numeric_limits<float>::quiet_NaN()};
  HeadingTrigMemo<4> memo;
  const unsigned indices[] = {0, 1, 3, 4, 1000}; // 4 and beyond share the last entry
  for (int round = 0; round < 2; ++round) {
    for (unsigned index : indices) {
      for (float h : headings) {
        const HeadingTrig trig = memo.Of(index, h);
        EXPECT_EQ(Bits(trig.cos), Bits(std::cos(h))) << "heading " << h << ", entry " << index;
        EXPECT_EQ(Bits(trig.sin), Bits(std::sin(h))) << "heading " << h << ", entry " << index;
      }
    }
  }
}

// Fragments of type 3 whose headings differ from the ones a volley walks (a heading another
// shot left in the same memo entry) still move by their own heading, in the sweep and in the
// burst.
TEST_F(ShotPass, ExplodeFragmentsMoveByTheirOwnHeadingWhateverTheMemoHolds) {
  FireWeapon03();
  Frames(45); // the walked headings of ages 0..44 are in the memo
  struct Case {
    int age;
    float heading;
  } cases[] = {{3, 0.25f}, {3, -0.0f}, {3, 2.0f}, {20, BATTLE_PI}, {40, 0.25f}, {40, -1.5f}};
  for (const Case& c : cases) {
    SetUp();
    FireWeapon03();
    Frames(c.age);
    const int slot = 0;
    ASSERT_EQ(g_ShotTimer[slot], c.age);
    g_ShotAngle[slot] = c.heading;
    int x, y;
    if (c.age <= 36) {
      x = g_ShotParamA[slot] + ShotOffsetX(c.heading, 200.0);
      y = g_ShotParamB[slot] + ShotOffsetY(c.heading, 100.0);
    } else {
      const double reach = g_ShotParamE[slot], speed = g_ShotSpeedStat[slot] + 100;
      x = g_ShotParamA[slot] + ShotOffsetX(c.heading, reach, speed, 150.0);
      y = g_ShotParamB[slot] + ShotOffsetY(c.heading, reach, speed, 150.0);
    }
    Frames(1);
    EXPECT_EQ(g_ShotX[slot], FoldAtRightEdge(x)) << c.age << " " << c.heading;
    EXPECT_EQ(g_ShotY[slot], y) << c.age << " " << c.heading;
  }
}


// With drawing skipped the pass runs the rays (type 4) and blasts (type 7) in place: from the
// same pool, frame after frame, it must leave every shot field, the loop register and the
// tint exactly as the drawn pass does. Each volley is fired from near the top, the middle and
// the bottom (rays folding at the edges), with the ship moving so that the waiting blasts
// launch from new points.
TEST_F(ShotPass, SkippedDrawingMovesRaysAndBlastsAsTheDrawnPass) {
  for (const int shipY : {20, 240, 460}) {
    SCOPED_TRACE(shipY);
    SetUp();
    g_PlayerY = shipY;
    FireWeapon04();
    FireWeapon07();
    const ShotSlotArrays start = g_ShotSlotArrays;
    struct Run {
      ShotSlotArrays shots;
      int currentSlot, tintR, tintG, tintB;
    };
    const auto run = [&](bool skip) {
      g_ShotSlotArrays = start;
      g_PlayerX = 120;
      SetDrawTint(10, 20, 30); // the rays leave the tint white in both forms
      kit::g_SkipDrawing = skip;
      for (int f = 0; f < 90; ++f) {
        g_PlayerX += 3;
        UpdatePlayerShots();
        if (f == 20) FireWeapon04();
      }
      kit::g_SkipDrawing = false;
      return Run{g_ShotSlotArrays, g_CurrentSlot, kit::g_DrawState.tintR, kit::g_DrawState.tintG,
                 kit::g_DrawState.tintB};
    };
    const Run drawn = run(false), skipped = run(true);
    EXPECT_EQ(std::memcmp(&drawn.shots, &skipped.shots, sizeof drawn.shots), 0);
    EXPECT_EQ(skipped.currentSlot, drawn.currentSlot);
    EXPECT_EQ(skipped.tintR, drawn.tintR);
    EXPECT_EQ(skipped.tintG, drawn.tintG);
    EXPECT_EQ(skipped.tintB, drawn.tintB);
  }
}

} // namespace
