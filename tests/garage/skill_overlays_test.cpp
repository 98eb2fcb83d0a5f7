// The ability and upgrade icons under what the screens draw over them: the equipment hub's level
// plate and digits, and the weapon slot badges of the Main shop and the custom-made screen. Each
// screen is drawn three times with the default data: with neither the icons nor the overlays,
// with the icons alone, and whole. The icons' pixels are those the second adds to the first;
// the whole screen must show every one of them unchanged.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "facilities/replay_menu.h"
#include "garage/development/development_menu.h"
#include "garage/development/shops.h"
#include "garage/equipment/custom_made_menu.h"
#include "garage/equipment/equip_menu.h"
#include "images_readback.h"
#include "persistence/persistence_fixture.h"
#include "persistence/replay_scan.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/settings_record.h"
#include "state/work_registers.h"
#include "support/screen_layout.h"
#include "support/script_keys.h"

namespace {

constexpr int kLevelPlate = 14;   // the hub's plate under a level
constexpr int kUpgradeFirst = 11; // Spec+, Supply+, Magazine+
constexpr int kSlotBadgeFirst = 15; // weapon slots 1..3

struct Handles {
  int* first;
  int count;
};

struct IconCoverage {
  int iconPixels = 0, covered = 0;
};

// The screen drawn with `icons` and `overlays` set aside, with the overlays alone set aside, and
// whole.
struct Drawings {
  layout::Frame bare, iconsAlone, whole;

  Drawings(const std::function<layout::Frame()>& draw, std::vector<Handles> icons,
           const std::vector<Handles>& overlays) {
    auto hide = [](const std::vector<Handles>& sets) {
      std::vector<std::unique_ptr<layout::Hidden>> held;
      for (const Handles& h : sets) held.push_back(std::make_unique<layout::Hidden>(h.first, h.count));
      return held;
    };
    {
      icons.insert(icons.end(), overlays.begin(), overlays.end());
      auto held = hide(icons);
      bare = draw();
    }
    {
      auto held = hide(overlays);
      iconsAlone = draw();
    }
    whole = draw();
  }

  // The icons' pixels inside the box, and how many of them the whole screen changes.
  IconCoverage In(layout::Box box) const {
    IconCoverage c;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) {
        if (layout::At(iconsAlone, x, y) == layout::At(bare, x, y)) continue;
        ++c.iconPixels;
        c.covered += layout::At(whole, x, y) != layout::At(iconsAlone, x, y);
      }
    return c;
  }
};

// A screen that draws and presents in one frame, read back from the screenshot it takes.
// The screenshot key writes into shot/ of the working folder under a name made of the virtual
// time, which is the same in every test process started together: the picture is taken in a
// folder of this process's own, so that two tests run at once never read or remove each
// other's.
layout::Frame PresentedFrame(const std::function<void()>& frame) {
  char folder[] = "/tmp/skill_overlays_XXXXXX";
  char home[4096];
  if (mkdtemp(folder) == nullptr || getcwd(home, sizeof home) == nullptr ||
      mkdir((std::string(folder) + "/shot").c_str(), 0755) != 0 || chdir(folder) != 0) {
    ADD_FAILURE() << "no folder of its own for the screenshot";
    return layout::Frame(640 * 480, 0);
  }
  g_MenuFrameCounter = 0; // the cursor's animation the same in every picture
  g_ScreenshotPath[0] = '\0';
  g_ScreenshotLatch = 0;
  test_support::ScriptKeys({{KEY_F1, 0, 1, 1}});
  frame();
  test_support::ScriptKeys({});
  imgcheck::Image img;
  EXPECT_EQ(imgcheck::ReadBmp(g_ScreenshotPath, img), "");
  std::remove(g_ScreenshotPath);
  EXPECT_EQ(chdir(home), 0);
  rmdir((std::string(folder) + "/shot").c_str());
  rmdir(folder);
  layout::Frame f(640 * 480, 0);
  if (img.w == 640 && img.h == 480)
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const imgcheck::Px& p = img.At(x, y);
        f[size_t(y) * 640 + x] = uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
      }
  return f;
}

layout::Box CellBox(int cell) {
  const int x = MenuCellLeft(cell), y = MenuCellTop(cell);
  return {x, y, x + MENU_CELL_SIZE, y + MENU_CELL_SIZE};
}

class SkillOverlays : public layout::RealDataTest {
protected:
  void SetUp() override {
    persistence_test::RestoreStartValues();
    SetNewGameValues();
    ComputeCustomPoints();
    RecomputeLoadout();
    g_SettingHideHelp = 0;
  }
};

// The hub with levels of one and two digits and level 0 (drawn in another row of digits).
TEST_F(SkillOverlays, HubLevelPlateAndDigitsLeaveTheIconsWhole) {
  for (int i = 1; i <= 11; ++i) g_AbilityLevel[i] = i % 3 == 0 ? 0 : i % 3 == 1 ? 7 : 18;
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    g_SlotSpecLevel[s] = 18;
    g_SlotSupplyLevel[s] = s == 0 ? 0 : 5;
    g_SlotMagazineLevel[s] = 12;
  }
  auto draw = [] {
    ClearDrawTarget();
    DrawEquipOverview();
    return layout::Snapshot();
  };
  const Drawings hub(draw, {{g_SkillIcons, kLevelPlate}},
                     {{g_SkillIcons + kLevelPlate, 1}, {g_DigitGlyphs, 70}});
  std::vector<int> cells;
  for (int i = 1; i <= 11; ++i) cells.push_back(EquipAbilityCell(i));
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
    for (int k = 0; k < 3; ++k) cells.push_back(EquipUpgradeCell(s, k));
  for (int cell : cells) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    const IconCoverage c = hub.In(CellBox(cell));
    EXPECT_GE(c.iconPixels, 300) << "the icon shows large enough to read";
    EXPECT_EQ(c.covered, 0);
  }
}

// The nine upgrade cells of the Main shop (upgrade tag, then the slot badge over it) and of the
// custom-made screen (the same, with the level plate on the cell below).
TEST_F(SkillOverlays, SlotBadgesLeaveTheUpgradeTagsWhole) {
  auto mainShop = [] {
    ClearDrawTarget();
    g_CursorX = g_CursorY = 470; // off the goods
    UpdateMainShopTab();
    return layout::Snapshot();
  };
  // The custom-made screen draws and presents in one frame: it is read back from a screenshot.
  auto customMade = [] {
    g_CursorX = g_CursorY = 470;
    return PresentedFrame([] { RunCustomMadeFrame(); });
  };
  const struct {
    const char* screen;
    std::function<layout::Frame()> draw;
    int cells; // upgrade cells the screen shows
  } cases[] = {{"Main shop", mainShop, 9}, {"custom-made", customMade, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const Drawings screen(c.draw, {{g_SkillIcons + kUpgradeFirst, 3}},
                          {{g_SkillIcons + kSlotBadgeFirst, 3}});
    int shown = 0;
    for (int cell = 0; cell < 100; ++cell) {
      const IconCoverage cov = screen.In(CellBox(cell));
      if (cov.iconPixels == 0) continue;
      ++shown;
      EXPECT_GE(cov.iconPixels, 300) << "cell " << cell;
      EXPECT_EQ(cov.covered, 0) << "cell " << cell;
    }
    EXPECT_EQ(shown, c.cells);
  }
}

// The replay browser's second page draws each upgrade at the icons' own size (24 pixels), the
// slot badge under the tag, and the level's digits over the lower half: tens of two-digit
// levels as well as units leave the nine tags whole.
TEST_F(SkillOverlays, ReplayLevelDigitsLeaveTheUpgradeTagsWhole) {
  const int slot = 0;
  g_ReplayExists[slot] = 1;
  for (int w = 0; w < WEAPON_SLOT_COUNT; ++w) {
    g_ReplayHdrSpec[w][slot] = 18;
    g_ReplayHdrSupply[w][slot] = 5;
    g_ReplayHdrMagazine[w][slot] = 20;
  }
  g_WorkIndex = 1; // the page with the icons
  g_CursorX = g_CursorY = 60; // over the slot's cell
  auto replayPage = [] { return PresentedFrame([] { RunReplayMenuFrame(); }); };
  const Drawings page(replayPage, {{g_SkillIcons + kUpgradeFirst, 3}}, {{g_DigitGlyphs, 70}});
  const IconCoverage c = page.In({556, 302, 556 + 3 * 24, 302 + 3 * 24});
  EXPECT_GE(c.iconPixels, 9 * 80) << "the nine tags drawn";
  EXPECT_EQ(c.covered, 0);
  g_ReplayExists[slot] = 0;
}

// The same page's eleven ability icons (three to a row from x 460, y 302), each with a level of
// two digits over its lower half: no digit touches an icon.
TEST_F(SkillOverlays, ReplayLevelDigitsLeaveTheAbilityIconsWhole) {
  const int slot = 0;
  g_ReplayExists[slot] = 1;
  for (int k = 1; k <= 11; ++k) g_ReplayHdrAbility[k][slot] = 18;
  g_WorkIndex = 1;
  g_CursorX = g_CursorY = 60;
  auto replayPage = [] { return PresentedFrame([] { RunReplayMenuFrame(); }); };
  const Drawings page(replayPage, {{g_SkillIcons, 11}}, {{g_DigitGlyphs, 70}});
  for (int k = 1; k <= 11; ++k) {
    const int x = 460 + 24 * (k % 3), y = 302 + 24 * (k / 3);
    const IconCoverage c = page.In({x, y, x + 24, y + 24});
    EXPECT_GE(c.iconPixels, 60) << "ability " << k << " drawn";
    EXPECT_EQ(c.covered, 0) << "ability " << k;
  }
  for (int k = 1; k <= 11; ++k) g_ReplayHdrAbility[k][slot] = 0;
  g_ReplayExists[slot] = 0;
}

} // namespace
