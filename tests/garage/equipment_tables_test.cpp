// The weapon, part and star stone tables: the rows other screens and the files rely on, and the
// derived figures of the weapons.
#include <gtest/gtest.h>

#include <cstring>

#include "state/part_table.h"
#include "state/star_stone_table.h"
#include "state/weapon_table.h"

namespace {

// Each case pairs a weapon type with the count its label shows, whether that count is of shots,
// and the two derived figures. For type 4 the efficiency is the truncated whole number 696, not
// 697, so a change from truncation to rounding fails here.
TEST(WeaponTable, DerivedFiguresAndCountLabels) {
  struct Case {
    int type, shown;
    bool shots;
    int destructive, efficiency;
  };
  // Types 40 and 56 both show 999, one counted in shots and one not, so the count and its label
  // are checked apart from each other.
  const Case cases[] = {
      {1, 2, true, 80, 800},        {4, 19, false, 1045, 696}, // 696.67 truncated
      {40, 999, true, 23976, 1198}, {56, 999, false, 29970, 299},
      {33, 1, true, 35, 700},       {55, 195, false, 2925, 292},
  };
  for (const Case& c : cases) {
    const WeaponRow& row = WeaponRowOf(c.type);
    // The type is streamed into every message so that a failing expectation names the row it came
    // from.
    EXPECT_EQ(WeaponShownCount(row), c.shown) << "type " << c.type;
    EXPECT_EQ(WeaponCountIsShots(row), c.shots) << "type " << c.type;
    EXPECT_EQ(WeaponDestructivePower(row), c.destructive) << "type " << c.type;
    EXPECT_EQ(WeaponEfficiency(row), c.efficiency) << "type " << c.type;
  }
}

TEST(WeaponTable, RowsTheSlotsCopyAndTheTextsBuiltFromThem) {
  // The new-game slots: types 1, 3, 5 with regen classes 2, 10, 10, costs 20, 1300, 1500 and
  // intervals 4, 25, 28.
  const int types[3] = {1, 3, 5}, regen[3] = {2, 10, 10}, cost[3] = {20, 1300, 1500},
            interval[3] = {4, 25, 28};
  // These three rows are the ones the new-game slots copy: regen class, cost and interval are
  // checked for each in step.
  for (int k = 0; k < 3; ++k) {
    const WeaponRow& row = WeaponRowOf(types[k]);
    EXPECT_EQ(row.regenClass, regen[k]);
    EXPECT_EQ(row.cost, cost[k]);
    EXPECT_EQ(row.interval, interval[k]);
  }
  EXPECT_STREQ(WeaponRowOf(56).code, "TS-B-SR00");
  EXPECT_EQ(WeaponRowOf(56).cost, 20000);
  EXPECT_STREQ(WeaponRowOf(41).code, "MA-PUREY");
  EXPECT_STREQ(WeaponRowOf(51).name, "ア二ヒレーション");
  // Types 40 and 56 name different families on the two screens.
  EXPECT_STREQ(WeaponFamilyWord(WeaponRowOf(40).family), "通常");
  EXPECT_STREQ(WeaponFamilyWord(WeaponRowOf(40).shopFamily), "貫通");
  EXPECT_STREQ(WeaponFamilyWord(WeaponRowOf(56).family), "貫通");
  EXPECT_STREQ(WeaponFamilyWord(WeaponRowOf(56).shopFamily), "通常");
  EXPECT_STREQ(WeaponElementWord(56), "天星");
  EXPECT_STREQ(WeaponKindWord(56), "ボム");
  EXPECT_STREQ(WeaponKindWord(13), "ザンテツ");
  // For these four types the extra value must be zero.
  for (int t : {11, 26, 52, 56}) EXPECT_EQ(WeaponRowOf(t).extraValue, 0) << "type " << t;
  // The expected lines include their exact padding of full-width and half-width spaces, so any
  // change to the spacing fails here.
  EXPECT_STREQ(WeaponDirectionLine(WeaponRowOf(1).direction), "攻撃方向　　 前");
  EXPECT_STREQ(WeaponReachLine(WeaponRowOf(1).reach), "間合　　　    近中遠");
  EXPECT_STREQ(WeaponAreaLine(WeaponRowOf(7).area), "範囲　　　    大");
}

TEST(PartTable, RowsWithRepeatedCodesSetBonusesAndOddCodes) {
  const PartRow& p9 = PART_TABLE[9];
  EXPECT_EQ(p9.grantA, 4);
  EXPECT_EQ(p9.grantB, 4);
  EXPECT_EQ(p9.grantC, 4);
  // Part 57 is the first of the set-bonus range checked below, and its code is the odd one, a
  // single question mark.
  EXPECT_STREQ(PART_TABLE[57].code, "?");
  EXPECT_STREQ(PART_TABLE[10].code, "WC");
  const PartRow& p53 = PART_TABLE[53];
  EXPECT_EQ(p53.armor, 98);
  EXPECT_EQ(p53.vernier, -15);
  const PartRow& p40 = PART_TABLE[40];
  EXPECT_EQ(p40.engine, 14);
  EXPECT_EQ(p40.grantA, 7);
  // The new-game parts grant nothing; the set-bonus parts carry no grant codes.
  for (int id : {0, 10, 20, 39, 41})
    EXPECT_EQ(PART_TABLE[id].grantA, 0) << "part " << id;
  for (int id = 57; id < 64; ++id) EXPECT_EQ(PART_TABLE[id].grantA, 0) << "part " << id;
  // Part 63 carries a negative engine figure of -50, so engine values must be allowed below zero.
  EXPECT_EQ(PART_TABLE[63].engine, -50);
}

// Stones come in groups of five: the first three sit on odd columns of one row and the last two on
// even columns of the next. For example, stones 0 to 4 give cells 21, 23, 25, 32 and 34, and stone
// 5 starts the next group at 41.
TEST(StarStoneTable, CellsFollowTheStaggeredRuleAndTimesAreFourFifthsShown) {
  for (int k = 0; k < STAR_STONE_COUNT; ++k) {
    const int m = k % 5;
    const int cell = m <= 2 ? 10 * (2 * (k / 5) + 2) + 2 * m + 1 : 10 * (2 * (k / 5) + 3) + 2 * m - 4;
    EXPECT_EQ(STAR_STONE_TABLE[k].cell, cell) << "stone " << k;
    // StarStoneAtCell must be the exact inverse of the cell rule for every stone.
    EXPECT_EQ(StarStoneAtCell(cell), k);
  }
  // Stone 5 stores 300 but shows 240 in full-width digits, four fifths of the stored time.
  EXPECT_EQ(STAR_STONE_TABLE[5].time, 300);
  EXPECT_STREQ(STAR_STONE_TABLE[5].timeShown, "２４０");
  EXPECT_STREQ(STAR_STONE_TABLE[12].english, "Serpentarius");
  // Cell 22 lies between the cells of stones 0 and 1, so no stone is found there.
  EXPECT_EQ(StarStoneAtCell(22), -1);
}

} // namespace
