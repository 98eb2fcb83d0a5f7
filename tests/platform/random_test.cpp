// The random generator: exact sequences for known seeds (replays depend on them), the first
// draw of an unseeded generator, and the draw arithmetic at its limits.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kit.h"
#include "kit_core_shared.h"

namespace {

std::vector<int> Draws(int count, int max) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(RandomUpTo(max)); // one draw per statement
  return out;
}

TEST(Random, KnownSeedsGiveTheRecordedSequences) {
  SeedRandom(4357);
  std::vector<uint32_t> raw;
  for (int i = 0; i < 5; ++i) raw.push_back(kit::RandomRawOutput());
  EXPECT_EQ(raw, (std::vector<uint32_t>{2867219139u, 1585203162u, 3113124129u, 2953900839u,
                                        2463794868u}));

  SeedRandom(4357);
  EXPECT_EQ(Draws(10, 99), (std::vector<int>{66, 36, 72, 68, 57, 81, 27, 83, 13, 95}));

  SeedRandom(12345678);
  EXPECT_EQ(Draws(3, 99999999), (std::vector<int>{48494216, 12698043, 24506232}));
  EXPECT_EQ(Draws(5, 17), (std::vector<int>{1, 17, 6, 4, 16}));
}

TEST(Random, SequenceContinuesAcrossStateRefills) {
  // Every 624 outputs the state is twisted anew; outputs 623-628 and 1247-1250 of seed 4357
  // come from three different state blocks (figures from an independent generator).
  SeedRandom(4357);
  std::vector<uint32_t> raw;
  for (int i = 0; i < 1250; ++i) raw.push_back(kit::RandomRawOutput());
  EXPECT_EQ(std::vector<uint32_t>(raw.begin() + 622, raw.begin() + 628),
            (std::vector<uint32_t>{3161948893u, 589403970u, 1044672925u, 1965277612u,
                                   1713774522u, 1215426812u}));
  EXPECT_EQ(std::vector<uint32_t>(raw.begin() + 1246, raw.end()),
            (std::vector<uint32_t>{1122754487u, 330565676u, 4125320456u, 249078999u}));
}

TEST(Random, EveryDrawConsumesOneOutputEvenAtTheLimits) {
  SeedRandom(4357);
  EXPECT_EQ(RandomUpTo(0), 0); // a draw whose value is always 0 still moves the sequence
  EXPECT_EQ(RandomUpTo(99), 36);

  // The widest range: n + 1 must not overflow; the result is the output's top 31 bits.
  SeedRandom(4357);
  uint32_t raw = kit::RandomRawOutput();
  SeedRandom(4357);
  EXPECT_EQ(RandomUpTo(INT_MAX), int(raw >> 1));
}

TEST(Random, UnseededGeneratorStartsFromSeed4357) {
  // Runs in a fresh process so that no earlier draw of this test program has seeded it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int a = RandomUpTo(99);
        int b = RandomUpTo(99);
        std::exit(a == 66 && b == 36 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
