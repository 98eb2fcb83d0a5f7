// The fire element, weapon types 1 to 8: what one fire puts on the field and how the shots move,
// wait, turn, burst and leave.
#include <cmath>
#include <vector>

#include "battle/battle_input.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/work_registers.h"
#include "weapons/shot_pool.h"
#include "weapons/weapon_family.h"
#include "weapons/weapon_routines.h"
#include "weapons/weapons_fixture.h"

namespace {

using weapons_test::kFireOfType;
using weapons_test::LoadSilentWeaponSounds;
using weapons_test::SoundsStarted;

class FireWeapons : public weapons_test::WeaponTest {};

TEST_F(FireWeapons, EachFirePutsItsVolleyWithItsPowerStatsBoxAndDraws) {
  struct Row {
    int type, shots, base, attr, width, height, speedExtra, carryExtra, draws;
  } rows[] = {
      {1, 2, 40, 0, 50, 20, 0, 50, 0},
      {2, 1, 49, 0, 40, 30, 0, 25, 1},
      {3, 16, 30, 1, 40, 40, 0, 0, 0},
      {4, 15, 55, 1, 12, 12, 0, 0, 0}, // box s / 5 + 5 with s = 35
      {5, 6, 60, 3, 40, 40, 150, 0, 0},
      {6, 16, 22, 3, 26, 22, 200, 0, 0},
      {7, 70, 80, 2, 0, 0, 0, 50, 0},
      {8, 1, 33, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SetUp();
    EXPECT_EQ(DrawsMadeBy(kFireOfType[r.type]), r.draws) << "type " << r.type;
    const std::vector<int> live = LiveSlots();
    ASSERT_EQ(int(live.size()), r.shots) << "type " << r.type;
    EXPECT_EQ(live.back(), r.shots - 1) << "lowest slots first";
    for (int slot : live) {
      EXPECT_EQ(g_ShotType[slot], r.type);
      EXPECT_EQ(g_ShotPower[slot], 100 * r.base * 108 / 10000) << "type " << r.type;
      EXPECT_EQ(g_ShotAttr[slot], r.attr) << "type " << r.type;
      EXPECT_EQ(g_ShotHitWidth[slot], r.width) << "type " << r.type;
      EXPECT_EQ(g_ShotHitHeight[slot], r.height) << "type " << r.type;
      EXPECT_EQ(g_ShotSpeedStat[slot], 35 + r.speedExtra) << "type " << r.type;
      EXPECT_EQ(g_ShotCarry[slot], 45 + r.carryExtra) << "type " << r.type;
    }
    EXPECT_EQ(g_BurstCount, 0) << "type " << r.type;
  }
}

TEST_F(FireWeapons, EachFirePlaysItsSoundOnceAndOnlyWithEverySoundOn) {
  LoadSilentWeaponSounds();
  for (int type = 1; type <= 8; ++type) {
    for (int setting : {0, 1}) {
      SetUp();
      g_SettingSoundEffects = setting;
      const uint64_t before = SoundsStarted();
      kFireOfType[type]();
      EXPECT_EQ(SoundsStarted() - before, setting == 0 ? 1u : 0u) << "type " << type;
    }
    // A full pool still plays it.
    SetUp();
    g_SettingSoundEffects = 0;
    for (int i = 0; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 9;
    const uint64_t before = SoundsStarted();
    kFireOfType[type]();
    EXPECT_EQ(SoundsStarted() - before, 1u) << "type " << type;
  }
}

TEST_F(FireWeapons, ShotsInFlightPlayTheirOwnSoundsAtTheirMoments) {
  LoadSilentWeaponSounds();
  struct Case {
    int type, frames, sounds;
  } cases[] = {
      {1, 30, 0}, {2, 30, 0}, {4, 30, 0}, {6, 70, 0},
      {3, 80, 1},   // the burst, by the first fragment only
      {5, 30, 1},   // the turn of the swing
      {7, 70, 7},   // one per fan at its launch
      {8, 190, 5},  // s = 35: every 60 frames of the carrier, and the burst in two frames
  };
  for (const Case& c : cases) {
    SetUp();
    kFireOfType[c.type]();
    g_SettingSoundEffects = 0;
    const uint64_t before = SoundsStarted();
    Frames(c.frames);
    EXPECT_EQ(SoundsStarted() - before, uint64_t(c.sounds)) << "type " << c.type;
  }
}

TEST_F(FireWeapons, TaurusSkillDoublesTheSlashSpeedStatAndWidensTheSword) {
  g_SkillTimer = 10;
  g_StarStoneId = 1;
  FireWeapon05();
  EXPECT_EQ(g_ShotSpeedStat[0], 2 * (35 + 150));
  EXPECT_EQ(g_ShotHitWidth[0], 80);
  EXPECT_EQ(g_ShotHitHeight[0], 80);
  SetUp();
  g_SkillTimer = 10;
  g_StarStoneId = 1;
  FireWeapon06();
  EXPECT_EQ(g_ShotSpeedStat[0], 2 * (35 + 200));
  SetUp();
  g_SkillTimer = 10;
  g_StarStoneId = 2; // another stone's skill changes nothing
  FireWeapon05();
  EXPECT_EQ(g_ShotSpeedStat[0], 35 + 150);
  EXPECT_EQ(g_ShotHitWidth[0], 40);
}

TEST_F(FireWeapons, TwinShotsFlyStraightThirtyPixelsApartAndAShortPoolKeepsTheUpperOne) {
  FireWeapon01();
  Frames(1);
  EXPECT_EQ(g_ShotY[0], 225);
  EXPECT_EQ(g_ShotY[1], 255);
  EXPECT_EQ(g_ShotX[0], (1200 + 235) / 10);
  Frames(1);
  EXPECT_EQ(g_ShotX[1], (1200 + 470) / 10);
  EXPECT_EQ(FramesUntilRemoved(0, 100), 22); // x = (1200 + 235 n) / 10 passes 660 at n = 24

  SetUp();
  for (int i = 0; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = i == 77 ? 0 : 5;
  FireWeapon01();
  EXPECT_EQ(g_ShotType[77], 1);
  EXPECT_EQ(g_ShotY[77], 225);
}

TEST_F(FireWeapons, BreathStartsBackwardIsPulledToTheShipAndBouncesOffTheTop) {
  FireWeapon02();
  EXPECT_GE(g_ShotParamA[0], -5);
  EXPECT_LE(g_ShotParamA[0], 0);
  EXPECT_GE(g_ShotParamB[0], -10);
  EXPECT_LE(g_ShotParamB[0], 10);
  // A flame below the ship is pulled up; one above it is pushed down.
  g_ShotParamA[0] = -5;
  g_ShotParamB[0] = 0;
  g_ShotY[0] = 300;
  g_BattleFrame = 2; // an even frame: the x speed steps up
  UpdatePlayerShots();
  EXPECT_EQ(g_ShotParamC[0], 1800 - 5 * 10 * 135 / 150);
  EXPECT_EQ(g_ShotParamA[0], -4);
  EXPECT_EQ(g_ShotParamB[0], -1);
  // Past the top the vertical speed turns downward.
  g_ShotY[0] = 5;
  g_ShotParamB[0] = -8;
  Frames(1);
  EXPECT_EQ(g_ShotY[0], -3);
  EXPECT_EQ(g_ShotParamB[0], 7); // pulled to -7, then reflected
}

TEST_F(FireWeapons, ExplodeFragmentsMeetFoldedAtTheRightEdgeAndBurstUntilAge73) {
  g_PlayerX = 400;
  FireWeapon03();
  Frames(37); // ages 0..36: the sweep
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(g_ShotParamA[k], 800) << k;      // the burst centre, beyond the edge
    EXPECT_LE(g_ShotX[k], 640) << k;           // folded back into the field
    EXPECT_GE(g_ShotX[k], 478) << k;           // at the far end of the ellipse
    EXPECT_NEAR(g_ShotY[k], 240, 2) << k;
    EXPECT_FLOAT_EQ(g_ShotAngle[k], float(k * double(BATTLE_PI) / 8.0)) << k;
  }
  // Burst: the fragment heading right from the centre 800 is folded back to the left of it.
  Frames(10);
  EXPECT_LT(g_ShotX[0], 480);
  EXPECT_EQ(FramesUntilRemoved(0, 100), 74 - 47); // the update at age 73 removes it
  EXPECT_TRUE(LiveSlots().empty());
}

TEST_F(FireWeapons, CerberusSegmentsWaitTurnAtTheTopEdgeAndThenFlyStraight) {
  g_PlayerY = 50;
  FireWeapon04();
  // Ray 0 (up), segment 0 in slot 0; its segment 4 waits 12 frames in slot 4, live at launch.
  Frames(1);
  EXPECT_EQ(g_ShotX[0], 150); // age 0: no step yet
  EXPECT_EQ(g_ShotX[4], 150);
  Frames(4);                  // steps at ages 1..4: y 35, 20, 5, -10
  EXPECT_EQ(g_ShotY[0], -10);
  EXPECT_EQ(g_ShotParamC[0], 2); // turned down
  Frames(1);
  EXPECT_EQ(g_ShotY[0], 5);
  EXPECT_EQ(g_ShotX[4], 150); // still waiting
  Frames(4);                  // ages 6..9; the age-9 frame steps twice and widens the box
  EXPECT_EQ(g_ShotX[0], 150 + 15 * 10);
  EXPECT_EQ(g_ShotY[0], 5 + 15 * 5);
  EXPECT_EQ(g_ShotHitWidth[0], 36);
  EXPECT_EQ(g_ShotHitHeight[0], 12);
  Frames(1);
  EXPECT_EQ(g_ShotX[0], 320); // straight at 20 px/frame
  EXPECT_EQ(g_ShotY[0], 80);
  // The straight ray's first segment never turns.
  EXPECT_EQ(g_ShotY[5], 50);
}

TEST_F(FireWeapons, SwordSwingsFourteenFramesForwardAndFourteenBack) {
  FireWeapon05();
  ASSERT_EQ(g_ShotParamC[0], 45);
  ASSERT_EQ(g_ShotParamC[5], 120);
  Frames(1);
  const int s = 35 + 150;
  EXPECT_EQ(g_ShotX[0], 120 + int(double(std::cos(-2.3561945f)) * 45 * s / 200));
  Frames(13);
  const float atTurn = g_ShotAngle[2];
  EXPECT_NEAR(atTurn, -2.3561945 + 14 * 0.34905475, 1e-5);
  Frames(13);
  EXPECT_NEAR(g_ShotAngle[2], atTurn - 13 * 0.34905475, 1e-5);
  EXPECT_EQ(int(LiveSlots().size()), 6);
  Frames(1); // the 28th update ends the swing
  EXPECT_TRUE(LiveSlots().empty());
}

TEST_F(FireWeapons, WireIsWhippedByTheKeysWithinItsLinksFreedomAndShrinksAway) {
  FireWeapon06();
  ASSERT_EQ(g_ShotParamE[7], 4 * 7 * 7);
  struct Case {
    int up, down, from, to;
  } cases[] = {
      {0, 0, 13, 13},   // no key: unchanged
      {1, 0, 20, 9},    // -6, then -5 more while still positive
      {1, 0, 3, -3},    // -6 lands below zero: no extra push
      {0, 1, -20, -9},
      {0, 1, 18, 20},   // clamped
      {1, 0, -18, -20},
  };
  for (const Case& c : cases) {
    g_DirUp = c.up;
    g_DirDown = c.down;
    g_ShotParamB[7] = c.from;
    g_CurrentSlot = 7;
    const int t = g_ShotTimer[7], stretch = g_ShotParamC[7];
    UpdateShot06();
    EXPECT_EQ(g_ShotParamB[7], c.to) << c.up << c.down << " from " << c.from;
    g_ShotTimer[7] = t;
    g_ShotParamC[7] = stretch;
  }
  // Each link is held within 4 D^2 C / 100 px of its row: the root on it, the tip far off.
  SetUp();
  FireWeapon06();
  Frames(11); // stretched to C = 110
  g_ShotY[0] = g_ShotY[7] = 1000;
  g_ShotY[8] = g_ShotY[15] = -1000;
  Frames(1);  // x from C = 110, then C = 108 for the bound
  EXPECT_EQ(g_ShotY[0], 210);
  EXPECT_EQ(g_ShotY[7], 210 + 196 * 108 / 100);
  EXPECT_EQ(g_ShotY[8], 270);
  EXPECT_EQ(g_ShotY[15], 270 - 196 * 108 / 100);
  EXPECT_EQ(g_ShotX[7], 120 + 7 * 235 * 110 / 1000 + 30);
  EXPECT_EQ(FramesUntilRemoved(0, 100), 66 - 12); // C falls below 1 at age 65
}

TEST_F(FireWeapons, BlasterFansLaunchTenFramesApartFromTheShipOfTheirOwnLaunch) {
  g_PlayerX = 100;
  g_PlayerY = 200;
  FireWeapon07();
  EXPECT_EQ(g_ShotTimer[0], -1);
  EXPECT_EQ(g_ShotTimer[69], -61);
  EXPECT_FLOAT_EQ(g_ShotAngle[9], float(1.0471976 - 9 * 12 * double(DEGREE_UNIT)));
  Frames(1);
  EXPECT_EQ(g_ShotHitWidth[0], 50);
  EXPECT_EQ(g_ShotParamA[0], 100);
  EXPECT_EQ(g_ShotHitWidth[10], 0); // the next fan still waits, out of the collisions
  g_PlayerX = 150;
  g_PlayerY = 300;
  Frames(10);
  EXPECT_EQ(g_ShotParamA[10], 150);
  EXPECT_EQ(g_ShotParamB[10], 300);
  EXPECT_EQ(g_ShotHitWidth[10], 50);
  // A launched blast: origin + cos x t x (s + 100) / 9 across, sin x t x (s + 100) / 18 down.
  const float a = g_ShotAngle[0];
  EXPECT_EQ(g_ShotX[0], 100 + int(double(std::cos(a)) * 10 * 135 / 9));
  EXPECT_EQ(g_ShotY[0], 200 + int(double(std::sin(a)) * 10 * 135 / 18));
}

TEST_F(FireWeapons, PhoenixShedsOneFlameEveryOtherFrameAndBurstsIntoFiftyOnce) {
  for (int speed : {30, 31}) { // s even and odd
    SetUp();
    g_SlotSpecLevel[1] = 0;
    g_SpeedStat = speed;
    FireWeapon08();
    const int burstAge = speed + 150;
    int burstFrame = -1;
    for (int t = 1; t <= burstAge + 4; ++t) {
      Frames(1);
      int made = 0, child = -1;
      for (int i = 1; i < SHOT_SLOT_COUNT; ++i) {
        if (ShotSlotInUse(i) && g_ShotTimer[i] == 1) {
          ++made;
          child = i;
        }
      }
      if (made == 50) {
        burstFrame = t;
        EXPECT_EQ(g_ShotType[child], 8);
        EXPECT_EQ(g_ShotParamC[child], 1);
        EXPECT_EQ(g_ShotAttr[child], SHOT_ATTR_PIERCE);
        EXPECT_EQ(g_ShotHitWidth[child], 40);
        EXPECT_EQ(g_ShotHitHeight[child], 40);
        EXPECT_EQ(g_ShotPower[child], g_ShotPower[0]);
        EXPECT_EQ(g_ShotSpeedStat[child], speed);
      } else {
        EXPECT_EQ(made, (t % 2 == 0 && t < burstAge - 1) ? 1 : 0) << "s " << speed << " t " << t;
      }
    }
    EXPECT_EQ(burstFrame, speed % 2 == 0 ? burstAge : burstAge - 1) << "s " << speed;
  }
}

TEST_F(FireWeapons, PhoenixFlameDrawsSpeedThenSlopeAndTheCarrierLeavesToTheRight) {
  FireWeapon08();
  // Frame 2 sheds the first flame: x speed then slope, both from the generator.
  Frames(1);
  SeedRandom(99);
  Frames(1);
  SeedRandom(99);
  const int back = RandomUpTo(1000);
  const int slope = RandomUpTo(300);
  EXPECT_EQ(g_ShotParamA[1], -back + 25);
  EXPECT_EQ(g_ShotParamE[1], slope - 150);
  EXPECT_EQ(g_ShotParamD[1], 100 * (120 - 2) + 5000 - back);
  // The carrier hovers s + 150 frames drifting back, then races right and leaves.
  const int removed = FramesUntilRemoved(0, 1000);
  EXPECT_GT(removed, 35 + 150 - 2);
  EXPECT_GT(g_ShotX[0], 750);
}

} // namespace
