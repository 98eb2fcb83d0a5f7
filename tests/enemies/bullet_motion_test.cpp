// The division-free offsets of the bullet laws against the plain double division they stand
// for: units placed next to every whole-number quotient, where a wrong truncation would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "enemies/bullets/bullet_motion.h"
#include "enemies/bullets/bullet_pool.h"
#include "common/wrap32.h"

namespace {

// The offset as the laws wrote it first: unit x f1 x f2 / D in double, truncated.
int PlainAlong(float unit, int f1, int f2, int div) {
  return Along(unit, double(f1), double(f2), double(div));
}

template <int D>
int WholeAlong(float unit, int f1, int f2) {
  return AlongWhole<D>(unit, f1, f2);
}

using WholeRoutine = int (*)(float, int, int);

struct Divisor {
  int div;
  WholeRoutine whole;
};
// The laws' divisors, and 3 and 49, whose reciprocals round down (49 so far that 49 times it
// is below 1).
constexpr Divisor kDivisors[] = {{1, WholeAlong<1>},   {3, WholeAlong<3>},
                                 {49, WholeAlong<49>}, {10, WholeAlong<10>},
                                 {50, WholeAlong<50>}, {1000, WholeAlong<1000>}};

// Compares both at the floats nearest k x D / n and two floats either side, both signs, with
// n split into the factors (n, 1) and, where it divides, (n / split, split). Returns the number
// of units compared; records the first mismatch.
long long CompareAround(const Divisor& d, int n, long long k, int split) {
  long long compared = 0;
  const float centre = float(double(k) * d.div / n);
  float below = centre, above = centre;
  for (int step = 0; step < 2; ++step) {
    below = std::nextafter(below, -1.0f);
    above = std::nextafter(above, 2.0f);
  }
  for (float u = below; u <= above; u = std::nextafter(u, 2.0f)) {
    if (u > 1.0f) break;
    for (const float unit : {u, -u}) {
      for (const int sign : {1, -1}) {
        EXPECT_EQ(d.whole(unit, sign * n, 1), PlainAlong(unit, sign * n, 1, d.div))
            << "unit " << unit << " n " << sign * n << " D " << d.div;
        if (split > 1 && n % split == 0) {
          EXPECT_EQ(d.whole(unit, n / split, sign * split),
                    PlainAlong(unit, n / split, sign * split, d.div))
              << "unit " << unit << " factors " << n / split << " x " << sign * split;
        }
        compared += 1;
      }
    }
  }
  return compared;
}

TEST(AlongWhole, MatchesTheDivisionNextToEveryWholeQuotientForSmallFactors) {
  for (const Divisor& d : kDivisors) {
    long long compared = 0;
    const int largest = d.div == 1 ? 400 : 2500; // D = 1 has a quotient per step of n
    for (int n = 1; n <= largest; ++n)
      for (long long k = 0; k * d.div <= n; ++k) compared += CompareAround(d, n, k, 7);
    EXPECT_GT(compared, 10000) << "D " << d.div;
    if (HasFailure()) return;
  }
}

// Large factors up to the bound of the division-free path: the first, some middle and the last
// whole quotients of factors spread over the whole range, and the bound itself.
TEST(AlongWhole, MatchesTheDivisionForLargeFactorsUpToTheBound) {
  const int kLimit = int(ALONG_EXACT_FACTOR_LIMIT);
  for (const Divisor& d : kDivisors) {
    for (double grow = 3000; grow < 2.0 * kLimit; grow *= 1.37) {
      for (const int n : {int(std::min<double>(grow, kLimit + 1.0)), kLimit - 1, kLimit,
                          kLimit + 1}) {
        const long long last = n / d.div;
        for (const long long k : {0LL, 1LL, 2LL, last - 2, last - 1, last})
          if (k >= 0) CompareAround(d, n, k, 16);
        uint32_t pick = uint32_t(n); // a fixed spread of quotients in between
        for (int i = 0; i < 300 && last > 0; ++i) {
          pick = pick * 1664525u + 1013904223u;
          CompareAround(d, n, (long long)(pick % uint64_t(last + 1)), 16);
        }
      }
      if (HasFailure()) return;
    }
  }
}

// Just past the bound a product of the factors can leave the rounded quotient a step above the
// truncation: units and factors found so. Each needs the division.
TEST(AlongWhole, TakesTheDivisionPastTheBoundWhereTheQuotientRoundsUp) {
  struct Case {
    float unit;
    int f1, f2;
    int expected;
  };
  const Case cases[] = {{0.575810015f, 766703111, 1, 44147532},
                        {0.598120034f, 762748051, 1, 45621488},
                        {0.954504192f, 499321013, 1, 47660399},
                        {0.576030791f, 121128329, 7, 48841552}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlainAlong(c.unit, c.f1, c.f2, 10), c.expected);
    EXPECT_EQ(AlongWhole<10>(c.unit, c.f1, c.f2), c.expected);
    EXPECT_EQ(AlongWhole<10>(-c.unit, c.f1, c.f2), -c.expected);
  }
}

// Units and factors off the division-free path give the division's result as well.
TEST(AlongWhole, FallsBackToTheDivisionOutsideItsRange) {
  const float units[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.7071068f, 1e-30f, std::nanf(""),
                         INFINITY, 3.5f};
  const int factors[][2] = {{0, 5},       {INT_MAX, 1}, {INT_MIN, 1},   {INT_MAX, INT_MAX},
                            {INT_MIN, -1}, {1 << 14, 1 << 14}, {-(1 << 14), 1 << 14},
                            {123457, 4000}, {0, INT_MIN}};
  for (const Divisor& d : kDivisors)
    for (const float u : units)
      for (const auto& f : factors)
        EXPECT_EQ(d.whole(u, f[0], f[1]), PlainAlong(u, f[0], f[1], d.div))
            << "unit " << u << " factors " << f[0] << " x " << f[1] << " D " << d.div;
}

// PlaceFromOrigin against the plain formula, one slot placed through a run of headings, so
// that the memo of the slot passes from finite headings to infinite and NaN ones and back:
// the memo's note of which headings may skip the division must follow the heading.
template <int D>
void ComparePlacements(int slot) {
  const float headings[] = {0.0f,     -0.0f,     0.5f,  std::nanf(""), 0.5f,      INFINITY,
                            -INFINITY, 3.1415927f, 3.1415927f, -2.25f, std::nanf(""), 0.0f};
  const int factors[][2] = {{0, 1}, {7, 13}, {-250, 3}, {123457, 4000}, {INT_MAX, 1},
                            {INT_MIN, 1}};
  g_BulletParamA[slot] = 300;
  g_BulletParamB[slot] = INT_MAX; // the sum wraps as 32 bits
  for (const float h : headings) {
    for (const auto& f : factors) {
      PlaceFromOrigin<D>(slot, h, f[0], f[1]);
      const int dx = Along(std::cos(h), double(f[0]), double(f[1]), double(D));
      const int dy = Along(std::sin(h), double(f[0]), double(f[1]), double(D));
      EXPECT_EQ(g_BulletX[slot], WrapAdd(300, dx)) << "heading " << h << " D " << D;
      EXPECT_EQ(g_BulletY[slot], WrapAdd(INT_MAX, dy)) << "heading " << h << " D " << D;
    }
  }
}

TEST(PlaceFromOrigin, FollowsThePlainFormulaThroughChangingHeadings) {
  ComparePlacements<10>(7);
  ComparePlacements<1000>(8);
  ComparePlacements<1>(9);
}

} // namespace
