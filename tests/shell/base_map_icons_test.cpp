// The base map's facility icons under its coins: the stacks of ten and the single coins, drawn
// in the row below the facilities and reaching up into it, leave every pixel of every facility
// icon as drawn, for every count of coins a player can hold on the map.
#include <gtest/gtest.h>

#include <string>

#include "common/menu_frame.h"
#include "platform/kit.h"
#include "shell/base_menu.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/replay_state.h"
#include "support/screen_layout.h"

namespace {

constexpr int kFacilityIconCount = 12; // the facilities' cells and the replay-save cell
constexpr int kStackIcon = 18, kCoinIcon = 19;
static_assert(kCoinIcon == kStackIcon + 1, "the stack and the coin are hidden as one pair");

layout::Frame DrawItems() {
  ClearDrawTarget();
  DrawBaseMapItems();
  return layout::Snapshot();
}

class BaseMapIcons : public layout::RealDataTest {};

TEST_F(BaseMapIcons, CoinsLeaveTheFacilityIconsWhole) {
  const int savedCoins = g_Coins;
  g_ReplayRecording = 1; // the replay-save cell shown too
  layout::Frame bare, iconsAlone;
  const layout::Box facilities{0, MenuCellTop(41), 480, MenuCellTop(60)};
  for (int coins = 0; coins <= 99; ++coins) {
    SCOPED_TRACE("coins " + std::to_string(coins));
    g_Coins = coins;
    {
      layout::Hidden icons(g_FacilityIcons, kFacilityIconCount);
      layout::Hidden coinPictures(g_FacilityIcons + kStackIcon, 2);
      bare = DrawItems();
    }
    {
      layout::Hidden coinPictures(g_FacilityIcons + kStackIcon, 2);
      iconsAlone = DrawItems();
    }
    const layout::Frame whole = DrawItems();
    int iconPixels = 0, covered = 0;
    for (int y = facilities.y0; y < facilities.y1; ++y)
      for (int x = facilities.x0; x < facilities.x1; ++x) {
        if (layout::At(iconsAlone, x, y) == layout::At(bare, x, y)) continue;
        ++iconPixels;
        covered += layout::At(whole, x, y) != layout::At(iconsAlone, x, y);
      }
    EXPECT_GT(iconPixels, 8 * 600) << "the eight icon cells drawn";
    EXPECT_EQ(covered, 0);
  }
  g_ReplayRecording = 0;
  g_Coins = savedCoins;
}

} // namespace
