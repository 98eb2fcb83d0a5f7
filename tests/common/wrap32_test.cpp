// The 32-bit wrapping helpers: two's complement at both ends of the int range, the same in
// every build. In the sanitizer build (no -fwrapv) a helper written as plain signed
// arithmetic would be reported here as a signed overflow.
#include <gtest/gtest.h>

#include <climits>

#include "common/wrap32.h"

namespace {

TEST(Wrap32, SumsDifferencesAndProductsWrapAsTwosComplement) {
  struct Case {
    int a, b, sum, difference, product;
  } cases[] = {
      {INT_MAX, 1, INT_MIN, INT_MAX - 1, INT_MAX},
      {INT_MIN, -1, INT_MAX, INT_MIN + 1, INT_MIN},
      {INT_MAX, INT_MAX, -2, 0, 1},
      {INT_MIN, INT_MIN, 0, 0, 0},
      {0, INT_MIN, INT_MIN, INT_MIN, 0},  // 0 - INT_MIN wraps back to INT_MIN
      {300000000, 10, 300000010, 299999990, -1294967296},  // 3e9 wraps once
      {-7, 6, -1, -13, -42},              // inside the range nothing changes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(WrapSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ(WrapMul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
}

} // namespace
