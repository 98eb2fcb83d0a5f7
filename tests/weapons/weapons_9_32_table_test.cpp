// Weapon types 9 to 32 (ice, wind, earth), one row each: what one fire into an empty pool puts
// on the field, with which power, box, attribute, speed stat and carry, how many random draws it
// makes and which sounds it plays.
#include <vector>

#include "weapons/weapons_fixture.h"

namespace {

using weapons_test::kFireOfType;

struct Row {
  int type, shots, power, draws;
  std::vector<int> sounds;
  int attr, width, height, speedExtra, carryExtra;
};

// Attack 100 and Spec+ 0: the power is the base power. Speed stat 30, carry 40 before extras.
const Row kRows[] = {
    {9, 4, 18, 0, {12}, 0, 60, 20, 0, 25},
    {10, 5, 48, 10, {13}, 0, 26, 20, 0, 0},
    {11, 32, 20, 0, {14}, 0, 30, 30, 0, 50},
    {12, 32, 45, 0, {15}, 1, 32, 32, 0, 0},
    {13, 7, 70, 0, {17}, 3, 40, 40, 100, 0},
    {14, 12, 60, 0, {18}, 3, 17, 17, 150, 0}, // box s x 24 / 250 with s = 180
    {15, 70, 80, 280, {20, 21}, 0, 50, 30, 0, 25},
    {16, 1, 33, 0, {22}, 0, 0, 0, 0, 0},
    {17, 4, 25, 0, {24}, 0, 30, 40, 0, 25},
    {18, 4, 30, 0, {25}, 0, 36, 36, 0, 25},
    {19, 20, 50, 40, {26}, 1, 40, 80, 0, 0},
    {20, 20, 30, 0, {27}, 2, 36, 36, 0, 0},
    {21, 24, 28, 0, {28}, 3, 30, 30, 50, 0},
    {22, 32, 38, 0, {29}, 3, 30, 30, 100, 0},
    {23, 48, 40, 96, {31}, 1, 40, 40, 0, 0},
    {24, 1, 44, 0, {32}, 3, 110, 170, 0, 0},
    {25, 3, 12, 0, {34}, 0, 24, 24, 0, 0},
    {26, 4, 26, 0, {35}, 0, 30, 30, 0, 0},
    {27, 36, 27, 0, {36}, 0, 24, 24, 0, 0},
    {28, 12, 75, 24, {37}, 2, 40, 40, 0, 0},
    {29, 5, 25, 0, {39}, 3, 40, 40, 100, 0},
    {30, 40, 70, 40, {42}, 3, 60, 60, 0, 0}, // the first head; its followers differ
    {31, 72, 80, 0, {43}, 0, 40, 40, 0, 0},
    {32, 1, 33, 1, {45}, 1, 100, 100, 0, 0},
};

class WeaponTable : public weapons_test::VolleyTableTest {};

TEST_F(WeaponTable, EachFirePutsItsVolleyWithItsPowerStatsBoxAndDraws) {
  for (const Row& r : kRows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    SetUp();
    const std::vector<int> live = ExpectVolley(r.type, r.shots, r.draws, r.attr, r.width,
                                               r.height, r.speedExtra, r.carryExtra);
    EXPECT_EQ(g_ShotPower[0], r.power);
    for (int slot : live) {
      // Every piece has the volley's power but type 30's followers, which keep a third.
      const bool follower = r.type == 30 && g_ShotParamC[slot] != 0;
      EXPECT_EQ(g_ShotPower[slot], follower ? r.power / 3 : r.power) << "slot " << slot;
    }
  }
}

TEST_F(WeaponTable, EachFirePlaysItsSoundsOnlyWithEverySoundOnAndAlsoIntoAFullPool) {
  for (const Row& r : kRows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    ExpectFireSounds(r.type, r.sounds, 0); // a full pool: no shot, no draw
  }
}

// Slash weapons fired while the Taurus skill runs keep doubled values: 13 and 22 double their
// speed stat and their box, 14, 21 and 29 their speed stat (14's boxes follow it), 30 its boxes.
TEST_F(WeaponTable, TaurusSkillDoublesWhatEachSlashWeaponLists) {
  struct Case {
    int type, speed;
    int slotA, widthA, slotB, widthB;
  } cases[] = {
      {13, 2 * 130, 0, 80, 6, 80},  {14, 2 * 180, 0, 360 * 24 / 250, 5, 360 * 60 / 250},
      {21, 2 * 80, 0, 30, 23, 30},  {22, 2 * 130, 0, 60, 31, 60},
      {29, 2 * 130, 0, 40, 4, 40},  {30, 30, 0, 120, 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    SetUp();
    g_SkillTimer = 5;
    g_StarStoneId = 1;
    kFireOfType[c.type]();
    EXPECT_EQ(g_ShotSpeedStat[c.slotB], c.speed);
    EXPECT_EQ(g_ShotHitWidth[c.slotA], c.widthA);
    EXPECT_EQ(g_ShotHitHeight[c.slotA], c.widthA);
    EXPECT_EQ(g_ShotHitWidth[c.slotB], c.widthB);
  }
}

} // namespace
