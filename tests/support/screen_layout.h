// For tests of where a screen's pieces land: snapshots of the back buffer, and the handles of
// some pictures set aside for one draw (a draw with handle -1 draws nothing), so that a piece
// drawn alone can be compared with the whole screen: a piece whose pixels the whole screen
// shows otherwise was drawn over.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "state/asset_tables.h"

namespace layout {

using Frame = std::vector<uint32_t>;

inline Frame Snapshot() {
  return Frame(kit::g_BackBuffer, kit::g_BackBuffer + kit::kScreenWidth * kit::kScreenHeight);
}

inline void Fill(uint32_t colour) {
  std::fill(kit::g_BackBuffer, kit::g_BackBuffer + kit::kScreenWidth * kit::kScreenHeight, colour);
}

inline uint32_t At(const Frame& f, int x, int y) { return f[size_t(y) * kit::kScreenWidth + x]; }

struct Box {
  int x0, y0, x1, y1; // right and bottom exclusive
};
constexpr Box kScreen{0, 0, 640, 480};

// Pixels `part` drew (those that are not `ground`) inside the box, and how many of them
// `whole` shows in another colour.
struct Coverage {
  int drawn = 0, covered = 0;
};
inline Coverage Covered(const Frame& part, const Frame& whole, uint32_t ground, Box box = kScreen) {
  Coverage c;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      if (At(part, x, y) == ground) continue;
      ++c.drawn;
      c.covered += At(whole, x, y) != At(part, x, y);
    }
  return c;
}

// Columns in [x0, x1) where `a` and `b` differ in some row of [y0, y1).
inline std::vector<bool> DifferingColumns(const Frame& a, const Frame& b, Box box) {
  std::vector<bool> cols(kit::kScreenWidth, false);
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x)
      if (At(a, x, y) != At(b, x, y)) cols[size_t(x)] = true;
  return cols;
}

// Sets `count` picture handles from `first` to -1 until it goes out of scope.
class Hidden {
public:
  Hidden(int* first, int count) : first_(first), saved_(first, first + count) {
    std::fill(first, first + count, -1);
  }
  ~Hidden() { std::copy(saved_.begin(), saved_.end(), first_); }
  Hidden(const Hidden&) = delete;
  Hidden& operator=(const Hidden&) = delete;

private:
  int* first_;
  std::vector<int> saved_;
};

// A suite that draws with the default data folder beside the tests: the kit started once for
// the suite and every picture, sheet and font of the game loaded.
class RealDataTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    LoadAssetTables();
  }
  static void TearDownTestSuite() { ShutdownKit(); }
};

} // namespace layout
