// Weapon type 56: seven satellites that spiral out from the ship, fly the paths of their
// elements and fire each element's main weapon from where they stand, for the weapon slot that
// fired the bomb.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "enemies/enemy_pool.h"
#include "state/spawn_args.h"
#include "weapons/weapons_fixture.h"

namespace {

class SatelliteBomb : public weapons_test::WeaponTest {
protected:
  // One satellite of the given element alone in slot 0, at age t, fired from weapon slot 1.
  static void OneSatellite(int element, int t) {
    FireWeapon56();
    for (int i = 1; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 0;
    g_ShotParamC[0] = element;
    g_ShotTimer[0] = t;
  }

  static void UpdateSlot0() {
    g_CurrentSlot = 0;
    UpdateShot56();
  }
};

constexpr int kSatelliteTypes[7] = {1, 9, 17, 25, 33, 42, 49};
constexpr int kBase[7] = {40, 18, 25, 12, 35, 45, 38};

TEST_F(SatelliteBomb, SatellitesFireTheMainWeaponsOfTheirElementsForTheBombsWeaponSlot) {
  g_SlotSpecLevel[0] = 7;
  g_SlotSpecLevel[1] = 3; // the bomb's slot: L = 3
  g_SlotSpecLevel[2] = 9;
  FireWeapon56();
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(g_ShotParamC[k], k);
    EXPECT_EQ(g_ShotParamD[k], 1);
  }
  Frames(50); // the spiral: 10 px a frame out from the ship, no weapon fired
  EXPECT_EQ(LiveSlots().size(), 7u);
  EXPECT_EQ(g_ShotParamE[0], 500);
  EXPECT_NEAR(std::hypot(g_ShotX[3] - 120, g_ShotY[3] - 240), 490, 1.5);
  std::set<int> seen;
  for (int frame = 0; frame < 16; ++frame) {
    g_WorkIndex = 0;
    g_PlayerX = 200;
    g_PlayerY = 300;
    const std::vector<int> before = LiveSlots();
    Frames(1);
    // After the pass the ship is back where it was; g_WorkIndex names the bomb's slot once a
    // satellite has fired.
    EXPECT_EQ(g_PlayerX, 200);
    EXPECT_EQ(g_PlayerY, 300);
    const std::vector<int> made = NewSlots(before);
    if (!made.empty()) {
      EXPECT_EQ(g_WorkIndex, 1);
    }
    for (int slot : made) {
      const int type = g_ShotType[slot];
      int element = 0;
      while (element < 7 && kSatelliteTypes[element] != type) ++element;
      ASSERT_LT(element, 7) << "type " << type;
      seen.insert(type);
      EXPECT_EQ(g_ShotPower[slot], 100 * kBase[element] * (8 * 3 + 100) / 10000) << type;
    }
  }
  EXPECT_EQ(seen, std::set<int>(std::begin(kSatelliteTypes), std::end(kSatelliteTypes)));
}

TEST_F(SatelliteBomb, ASatelliteFiresFromItsOwnPositionAndPutsTheShipBack) {
  OneSatellite(4, 52); // light: jumps into the left half on even ages and throws a blade
  g_SpawnX = g_SpawnY = -1;
  EXPECT_EQ(DrawsMadeBy(UpdateSlot0), 3); // x, y, then the blade's drift
  EXPECT_GE(g_ShotX[0], 0);
  EXPECT_LE(g_ShotX[0], 320);
  ASSERT_TRUE(ShotSlotInUse(1));
  EXPECT_EQ(g_ShotType[1], 33);
  EXPECT_EQ(g_ShotParamB[1], g_ShotY[0]); // the blade's base line: the satellite's y
  EXPECT_EQ(g_SpawnX, 120);               // the ship's position was kept there
  EXPECT_EQ(g_SpawnY, 240);
  EXPECT_EQ(g_PlayerX, 120);
  EXPECT_EQ(g_PlayerY, 240);
  // The dark satellite makes a fresh random-target draw for its two familiars each time.
  SetUp();
  OneSatellite(5, 52);
  EXPECT_EQ(DrawsMadeBy(UpdateSlot0), 3);
  EXPECT_EQ(g_ShotType[1], 42);
  EXPECT_EQ(g_ShotType[2], 42);
}

TEST_F(SatelliteBomb, LightSatelliteThrowsItsLastBladeInTheFrameItIsRemoved) {
  OneSatellite(4, 500);
  UpdateSlot0();
  // The satellite is gone and its blade took the slot it freed, the lowest free one.
  EXPECT_TRUE(ShotSlotInUse(0));
  EXPECT_EQ(g_ShotType[0], 33);
  // Into a full pool a satellite makes no shot, but its weapon's sound still plays.
  weapons_test::LoadSilentWeaponSounds();
  SetUp();
  OneSatellite(4, 498);
  for (int i = 1; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 9;
  g_SettingSoundEffects = 0;
  const uint64_t before = weapons_test::SoundsStarted();
  UpdateSlot0();
  EXPECT_EQ(weapons_test::SoundEntriesSince(before), std::vector<int>{47});
  EXPECT_EQ(g_ShotPower[1], 9);
}

TEST_F(SatelliteBomb, EachSatelliteEndsWhereItsPathLeavesItsBounds) {
  // Updates each satellite lives: light to t = 500, earth until its radius passes 200
  // (t = 550), dark until its spiral passes 499 (t = 525), wind until past x = 660 (t = 632).
  struct Case {
    int element, updates;
  } cases[] = {{4, 501}, {3, 551}, {5, 526}, {2, 633}};
  for (const Case& c : cases) {
    SCOPED_TRACE("element " + std::to_string(c.element));
    SetUp();
    OneSatellite(c.element, 0);
    int updates = 0;
    // The last volley may take the satellite's own slot in the frame it ends.
    while (updates < 1000 && ShotSlotInUse(0) && g_ShotType[0] == 56) {
      ++updates;
      UpdateSlot0();
      for (int i = 1; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 0; // room for every volley
    }
    EXPECT_EQ(updates, c.updates);
  }
  // The dark satellite laps the field twice and reaches the centre at t = 425.
  SetUp();
  OneSatellite(5, 0);
  for (int t = 0; t <= 425; ++t) {
    UpdateSlot0();
    for (int i = 1; i < SHOT_SLOT_COUNT; ++i) g_ShotPower[i] = 0;
    if (t == 103) {
      EXPECT_EQ(g_ShotX[0], 590);
    }
    if (t == 141) {
      EXPECT_EQ(g_ShotY[0], 430);
    }
    if (t == 398) {
      EXPECT_EQ(g_ShotX[0], 50);
      EXPECT_EQ(g_ShotY[0], 240);
    }
  }
  EXPECT_EQ(g_ShotX[0], 320);
  EXPECT_EQ(g_ShotY[0], 240);
}

} // namespace
