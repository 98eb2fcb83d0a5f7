// Weapon types 33 to 56 (light, dark, star and the satellites), one row each: what one fire
// into an empty pool puts on the field, with which power, box, attribute, speed stat and carry,
// how many random draws it makes, which sound it plays, and which sounds its shots play later.
#include <string>
#include <vector>

#include "enemies/enemy_pool.h"
#include "weapons/weapons_fixture.h"

namespace {

using weapons_test::kFireOfType;

struct Row {
  int type, shots, power, draws, fullPoolDraws, sound;
  int attr, width, height, speedExtra, carryExtra;
};

// Attack 100 and Spec+ 0: the power is the base power. Speed stat 30, carry 40 before extras.
// No enemy is on the field. The box is that of the volley's first shot.
const Row kRows[] = {
    {33, 1, 35, 1, 0, 47, 0, 36, 36, 0, 25},
    {34, 2, 35, 2, 0, 48, 0, 30, 40, 0, 25},
    {35, 8, 21, 0, 0, 49, 1, 32, 32, 0, 0},
    {36, 16, 55, 0, 0, 51, 1, 32, 32, 0, 0},
    {37, 32, 38, 0, 0, 53, 3, 40, 40, 100, 0},
    {38, 8, 66, 0, 0, 54, 3, 19, 19, 100, 0}, // box s x 30 / 200 with s = 130
    {39, 70, 75, 14, 0, 56, 0, 36, 36, 0, 25},
    {40, 10, 24, 0, 0, 58, 1, 0, 0, 0, 25},
    {41, 1, 90, 1, 1, 60, 0, 26, 26, 0, 0}, // the target is drawn before the search
    {42, 2, 45, 3, 1, 61, 0, 0, 0, 0, 0},
    {43, 18, 22, 1, 1, 62, 1, 36, 36, 0, 25},
    {44, 16, 38, 0, 0, 64, 0, 40, 40, 0, 25},
    {45, 4, 25, 0, 0, 66, 3, 42, 42, 0, 0},
    {46, 8, 31, 12, 0, 68, 3, 42, 42, 0, 0},
    {47, 99, 44, 297, 0, 70, 0, 0, 40, 0, 25},
    {48, 16, 44, 32, 0, 72, 1, 0, 50, 0, 0},
    {49, 3, 38, 0, 0, 74, 0, 36, 36, 0, 50},
    {50, 1, 120, 1, 0, 75, 0, 30, 30, 0, 50},
    {51, 12, 40, 0, 0, 76, 1, 35, 35, 0, 0},
    {52, 16, 20, 0, 0, 78, 1, 40, 40, 0, 0},
    {53, 20, 25, 0, 0, 80, 3, 40, 40, 100, 100},
    {54, 25, 40, 0, 0, 81, 3, 0, 35, 150, 0},
    {55, 27, 15, 27, 0, 87, 1, 60, 60, 0, 0},
    {56, 7, 30, 0, 0, 85, 1, 30, 30, 0, 0},
};

class LightDarkStarTable : public weapons_test::VolleyTableTest {};

TEST_F(LightDarkStarTable, EachFirePutsItsVolleyWithItsPowerStatsBoxAndDraws) {
  for (const Row& r : kRows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    SetUp();
    const std::vector<int> live = ExpectVolley(r.type, r.shots, r.draws, r.attr, r.width, r.height,
                                               r.speedExtra, r.carryExtra);
    for (int slot : live) EXPECT_EQ(g_ShotPower[slot], r.power) << "slot " << slot;
  }
}

TEST_F(LightDarkStarTable, EachFirePlaysItsSoundOnlyWithEverySoundOnAndAlsoIntoAFullPool) {
  for (const Row& r : kRows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    // Into a full pool 41 to 43 still draw their target.
    ExpectFireSounds(r.type, {r.sound}, r.fullPoolDraws);
  }
}

// The sounds the shots of one volley play in flight, within the given frames: the entry and
// how often (every shot of a volley that tests the moment plays it).
TEST_F(LightDarkStarTable, ShotsInFlightPlayTheirOwnSoundsAtTheirMoments) {
  weapons_test::LoadSilentWeaponSounds();
  struct Case {
    int type, frames, sound, times;
  } cases[] = {
      {35, 31, 50, 1},                    // the ring's launch, by its first gear only
      {38, 50, 55, 1},                    // the thrust, by one point
      {40, 3, 59, 1},                     // the body's first four bolts, one sound
      {43, 21, 63, 18},                   // the ring turns: every shot
      {44, 22, 65, 16},                   // the spears dart
      {45, 24, 67, 4},                    // the scythes sweep back
      {46, 24, 69, 8},  {47, 60, 71, 99}, // the spells launch
      {48, 30, 73, 3},                    // every 10 frames of the body
      {51, 25, 77, 12},                   // the darts turn to the ship
      {52, 60, 79, 16},                   // the ring collapses
      {54, 44, 82, 25},                   // each blade turns back, group by group
      {55, 21, 84, 3},                    // the first big meteor, every 10 frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    SetUp();
    kFireOfType[c.type]();
    g_SettingSoundEffects = 0;
    const uint64_t before = weapons_test::SoundsStarted();
    Frames(c.frames);
    weapons_test::ExpectOnlySoundSince(before, c.sound, c.times);
  }
}

// Slash weapons fired while the Taurus skill runs keep doubled values: 37, 46, 53 and 54 their
// speed stat, 38 its speed stat and the boxes that follow it, 45 and 46 their boxes.
TEST_F(LightDarkStarTable, TaurusSkillDoublesWhatEachSlashWeaponLists) {
  struct Case {
    int type, speed, width;
  } cases[] = {
      {37, 2 * 130, 40}, {38, 2 * 130, 260 * 30 / 200},
      {45, 30, 84},      {46, 2 * 30, 84},
      {53, 2 * 130, 40}, {54, 2 * 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    SetUp();
    g_SkillTimer = 5;
    g_StarStoneId = 1;
    kFireOfType[c.type]();
    EXPECT_EQ(g_ShotSpeedStat[0], c.speed);
    EXPECT_EQ(g_ShotHitWidth[0], c.width);
  }
}

} // namespace
