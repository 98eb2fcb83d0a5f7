// The check value rule shared by the save file and the loadout files.
#include <gtest/gtest.h>

#include <vector>

#include "persistence/check_value.h"
#include "persistence/loadout_files.h"
#include "persistence/save_file.h"

namespace {

TEST(CheckValue, StaysInsideOffsetAndModulusWhateverTheNumbers) {
  const int zeroProduct = -static_cast<int>(CHECK_ADDEND); // makes W * (n + addend) zero
  const std::vector<std::vector<int>> inputs = {
      {},
      {0},
      {zeroProduct},
      {zeroProduct, zeroProduct, zeroProduct},
      {INT32_LOWEST, INT32_HIGHEST, -1, 1},
      std::vector<int>(1193, 999999),
  };
  for (const std::vector<int>& in : inputs) {
    const uint32_t check = CheckValueOf(in.data(), static_cast<int>(in.size()));
    EXPECT_GE(check, CHECK_OFFSET);
    EXPECT_LE(check, CHECK_OFFSET + CHECK_MODULUS - 1);
    EXPECT_GT(static_cast<int>(check), 0); // prints as a plain non-negative decimal
  }
}

// Files written by one build are read by every later one, so the value itself is fixed: the
// product and the sum wrap at 32 bits before the remainder is taken.
TEST(CheckValue, KnownValuesWrapAt32Bits) {
  struct Case {
    std::vector<int> numbers;
    uint32_t check;
  };
  const Case cases[] = {
      {{}, 20130613u},
      {{0}, 500639124u},
      {{-7919}, 104729u},
      {{5, -3}, 1005308885u},
      {{INT32_HIGHEST, INT32_LOWEST}, 1792763258u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckValueOf(c.numbers.data(), static_cast<int>(c.numbers.size())), c.check)
        << c.numbers.size() << " numbers";
}

TEST(CheckValue, ChangingAnyOneNumberOrTheOrderChangesTheValue) {
  std::vector<int> values;
  for (int i = 0; i < 105; ++i) values.push_back(i * 37 - 500);
  const uint32_t original = CheckValueOf(values.data(), 105);
  for (int i = 0; i < 105; ++i) {
    for (int delta : {1, -1, 1000}) {
      std::vector<int> edited = values;
      edited[i] += delta;
      EXPECT_NE(CheckValueOf(edited.data(), 105), original) << "number " << i << " + " << delta;
    }
  }
  std::vector<int> swapped = values;
  std::swap(swapped[3], swapped[4]);
  EXPECT_NE(CheckValueOf(swapped.data(), 105), original);
}

TEST(CheckValue, TheNamedRoutinesCoverTheLiveValuesOfEachFile) {
  FileField saveStorage[SAVE_NUMBER_COUNT];
  FieldList saveFields;
  CollectSaveFields(&saveFields, saveStorage);
  ASSERT_EQ(saveFields.count, SAVE_NUMBER_COUNT);
  std::vector<int> save(SAVE_NUMBER_COUNT);
  CollectFieldValues(saveFields, save.data());
  ComputeSaveCheckValue();
  EXPECT_EQ(g_ChecksumWork, CheckValueOf(save.data(), SAVE_NUMBER_COUNT));

  FileField loadoutStorage[LOADOUT_NUMBER_COUNT];
  FieldList loadoutFields;
  CollectLoadoutFields(&loadoutFields, loadoutStorage);
  ASSERT_EQ(loadoutFields.count, LOADOUT_NUMBER_COUNT);
  std::vector<int> loadout(LOADOUT_NUMBER_COUNT);
  CollectFieldValues(loadoutFields, loadout.data());
  ComputeLoadoutCheckValue();
  EXPECT_EQ(g_ChecksumWork, CheckValueOf(loadout.data(), LOADOUT_NUMBER_COUNT));
}

} // namespace
