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

// Headless, the wall clock and the local date stand at the start date at virtual time 0 and
// move with the virtual clock, so that the sortie's seed and the daily refresh repeat.
class VirtualDate : public VirtualClock {
protected:
  void TearDown() override {
    long long seconds = 0;
    ASSERT_TRUE(kit::ParseStartDate(kit::kDefaultStartDate, &seconds));
    kit::SetVirtualStartSeconds(seconds);
  }
  static void StartAt(const char* date) {
    long long seconds = 0;
    ASSERT_TRUE(kit::ParseStartDate(date, &seconds)) << date;
    kit::SetVirtualStartSeconds(seconds);
  }
  static std::vector<int> Now() {
    DateTime now{};
    EXPECT_EQ(GetLocalDateTime(&now), 0);
    return {now.year, now.month, now.day, now.hour, now.minute, now.second};
  }
};

TEST_F(VirtualDate, TheDefaultStartIsAFixedDateThatMovesWithTheVirtualClock) {
  EXPECT_EQ(Now(), (std::vector<int>{2024, 4, 1, 12, 0, 0}));
  EXPECT_EQ(GetClockSeconds(), 1711972800) << "2024-04-01 12:00:00 as seconds since 1970";
  SleepMilliseconds(999);
  EXPECT_EQ(GetClockSeconds(), 1711972800) << "whole seconds only";
  SleepMilliseconds(1);
  EXPECT_EQ(GetClockSeconds(), 1711972801);
  kit::SetVirtualClockMicros(12LL * 3600 * kit::kMicrosPerSecond - 1);
  EXPECT_EQ(Now(), (std::vector<int>{2024, 4, 1, 23, 59, 59}));
  PresentBackBuffer();
  EXPECT_EQ(Now(), (std::vector<int>{2024, 4, 2, 0, 0, 0})) << "a present crosses midnight";
  EXPECT_EQ(GetLocalDateTime(nullptr), -1);
}

TEST_F(VirtualDate, CalendarEdgesFollowTheGregorianRules) {
  struct Case {
    const char* start;
    long long elapsedSeconds;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"2024-02-28 23:59:59", 1, {2024, 2, 29, 0, 0, 0}},
      {"2023-02-28 23:59:59", 1, {2023, 3, 1, 0, 0, 0}},
      {"2100-02-28", 86400, {2100, 3, 1, 0, 0, 0}},
      {"2000-02-28T00:00:00", 86400, {2000, 2, 29, 0, 0, 0}},
      {"2025-12-31 23:00:00", 3600, {2026, 1, 1, 0, 0, 0}},
      {"1970-01-01", 0, {1970, 1, 1, 0, 0, 0}},
      {"2024-01-01", 366LL * 86400, {2025, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    StartAt(c.start);
    kit::SetVirtualClockMicros(c.elapsedSeconds * kit::kMicrosPerSecond);
    EXPECT_EQ(Now(), c.expected) << c.start << " + " << c.elapsedSeconds << " s";
  }
  StartAt("1970-01-02");
  kit::SetVirtualClockMicros(0);
  EXPECT_EQ(GetClockSeconds(), 86400);
}

TEST(StartDate, OnlyWholeValidDatesAreTaken) {
  const char* bad[] = {"",           "2024-4-01",           "2024-04-1",
                       "2024/04/01", "2024-02-30",          "2023-02-29",
                       "1969-12-31", "2024-13-01",          "2024-00-10",
                       "2024-04-01 ", "2024-04-01 24:00:00", "2024-04-01 12:60:00",
                       "2024-04-01 12:00",    "2024-04-01 12:00:00x", "２０２４-04-01"};
  for (const char* text : bad) {
    long long seconds = -7;
    EXPECT_FALSE(kit::ParseStartDate(text, &seconds)) << text;
    EXPECT_EQ(seconds, -7) << text;
  }
  long long seconds = 0;
  EXPECT_TRUE(kit::ParseStartDate("2000-02-29 23:59:59", &seconds));
  EXPECT_EQ(seconds, 951868799);
}

} // namespace
