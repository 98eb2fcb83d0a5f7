// The battle's status row with the default data: its labels, numbers and medal icons keep out
// of one another, and every glyph and medal is ringed by a dark edge, so the row reads over any
// stage background (the backgrounds run from night skies to bright sea and snow).
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_display.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/settings_record.h"
#include "state/slot_gauges.h"
#include "support/screen_layout.h"

namespace {

using layout::Box;
using layout::Frame;
using layout::Hidden;

constexpr Box kRow{0, 0, 640, 30};

class StatusRowLayout : public layout::RealDataTest {
protected:
  void SetUp() override {
    // The widest row: a two-digit level, eight EXP digits, seven score digits, all five medals.
    g_SettingScoreView = 0;
    g_Exp = 45678901;
    g_LevelUpsCredited = 99;
    g_BattleScore = 8888888;
    g_MedalEligible = 1;
    g_NoPickupCounter = 2;
    g_NoSkillCounter = 2;
    g_PlayerHp = PlayerHpCap();
    g_SlotUnused[0] = 1;
    g_CpMargin = 3;
  }
  void TearDown() override {
    g_MedalEligible = 0;
    g_SlotUnused[0] = 0;
  }

  static Frame Draw(uint32_t ground) {
    layout::Fill(ground);
    UpdateLevelAndStatusBar();
    return layout::Snapshot();
  }
};

TEST_F(StatusRowLayout, LabelsNumbersAndMedalsKeepApart) {
  const Frame whole = Draw(0);
  Frame texts, letters, digits;
  {
    Hidden medals(&g_SystemIcons[70], 5);
    texts = Draw(0);
    {
      Hidden d(g_DigitGlyphs, 70);
      letters = Draw(0);
    }
    Hidden l(g_LetterGlyphs, 156);
    digits = Draw(0);
  }
  const layout::Coverage t = layout::Covered(texts, whole, 0, kRow);
  EXPECT_GT(t.drawn, 1500);
  EXPECT_EQ(t.covered, 0) << "a medal lies on a label or a number";
  // Labels and numbers share no pixel.
  int shared = 0;
  for (int y = kRow.y0; y < kRow.y1; ++y)
    for (int x = kRow.x0; x < kRow.x1; ++x) shared += layout::At(letters, x, y) != 0 && layout::At(digits, x, y) != 0;
  EXPECT_EQ(shared, 0);
  // Each medal alone keeps all its pixels beside the other four.
  for (int m = 0; m < 5; ++m) {
    SCOPED_TRACE("medal " + std::to_string(m));
    Frame alone;
    {
      Hidden before(&g_SystemIcons[70], m), after(&g_SystemIcons[71 + m], 4 - m);
      alone = Draw(0);
    }
    const layout::Coverage c = layout::Covered(alone, whole, 0, Box{540, 0, 640, 30});
    EXPECT_GT(c.drawn, 80);
    EXPECT_EQ(c.covered, 0);
  }
}

TEST_F(StatusRowLayout, EveryGlyphAndMedalIsRingedByADarkEdge) {
  // Drawn over a colour no art of the row uses, the row's outermost pixels are all dark and
  // its bodies bright: over a light background the edge frames the glyphs, over a dark one the
  // bodies stand out.
  const uint32_t ground = 0xFF00FF;
  const Frame row = Draw(ground);
  int edge = 0, lightEdge = 0, bright = 0;
  auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 255); };
  for (int y = kRow.y0; y < kRow.y1; ++y)
    for (int x = kRow.x0; x < kRow.x1; ++x) {
      const uint32_t p = layout::At(row, x, y);
      if (p == ground) continue;
      const int hi = std::max({channel(p, 16), channel(p, 8), channel(p, 0)});
      bright += hi >= 200;
      const bool outer = (x > 0 && layout::At(row, x - 1, y) == ground) ||
                         (x < 639 && layout::At(row, x + 1, y) == ground) ||
                         (y > 0 && layout::At(row, x, y - 1) == ground) ||
                         layout::At(row, x, y + 1) == ground;
      if (!outer) continue;
      ++edge;
      if (hi > 110) {
        ++lightEdge;
        ADD_FAILURE() << "light edge pixel at " << x << "," << y;
        if (lightEdge > 10) return;
      }
    }
  EXPECT_GT(edge, 500);
  EXPECT_GT(bright, 800);
}

} // namespace
