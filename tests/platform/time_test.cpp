// The headless virtual clock: presents, vertical blanks and sleeps move it by exactly what
// they would have waited, on the kit's 60 Hz tick grid.
#include <gtest/gtest.h>

#include <vector>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"

namespace {

class VirtualClock : public ::testing::Test {
protected:
  void SetUp() override {
    if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
    kit::SetVirtualClockMicros(0);
  }
};

TEST_F(VirtualClock, PresentsStepOneSixtiethOfASecond) {
  std::vector<int> stamps;
  for (int i = 0; i < 60; ++i) {
    PresentBackBuffer();
    stamps.push_back(GetMillisecondCount());
  }
  EXPECT_EQ(std::vector<int>(stamps.begin(), stamps.begin() + 4), (std::vector<int>{16, 33, 50, 66}));
  for (size_t i = 1; i < stamps.size(); ++i) {
    int step = stamps[i] - stamps[i - 1];
    EXPECT_TRUE(step == 16 || step == 17) << "frame " << i << " took " << step;
  }
  EXPECT_EQ(kit::ClockMicros(), 1000000) << "60 frames are exactly one second, no drift";
}

TEST_F(VirtualClock, SleepsAdvanceExactly) {
  SleepMilliseconds(15);
  EXPECT_EQ(kit::ClockMicros(), 15000);
  SleepMilliseconds(0);
  SleepMilliseconds(-40);
  EXPECT_EQ(kit::ClockMicros(), 15000);
  SleepMilliseconds(3000);
  EXPECT_EQ(GetMillisecondCount(), 3015);
}

TEST_F(VirtualClock, WaitsEndOnTheNextTick) {
  // From part way into a tick, the first wait ends at that tick's end, not a full tick later.
  SleepMilliseconds(5);
  WaitVerticalBlank(1);
  EXPECT_EQ(kit::ClockMicros(), 16667);
  WaitVerticalBlank(2);
  EXPECT_EQ(kit::ClockMicros(), 50000);
  WaitVerticalBlank(0);
  EXPECT_EQ(kit::ClockMicros(), 50000);

  // A frame whose work overran a tick is shown at the next tick boundary.
  SleepMilliseconds(20); // 70,000: past tick 4 (66,667)
  PresentBackBuffer();
  EXPECT_EQ(kit::ClockMicros(), 83334);
}

TEST(LocalDate, FieldsAreInRange) {
  DateTime now;
  ASSERT_EQ(GetLocalDateTime(&now), 0);
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.minute >= 0 && now.minute <= 59);
  EXPECT_TRUE(now.second >= 0 && now.second <= 60);
  EXPECT_EQ(GetLocalDateTime(nullptr), -1);
}

} // namespace
