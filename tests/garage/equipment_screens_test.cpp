// The equipment department's screens, one frame at a time with the default data: the hub's
// refusal and error lines, its stat block and panel figures, the weapon trial's start, and
// the weapon slot, part slot, star stone, custom-made and equipment data screens' keys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/menu_frame.h"
#include "garage/equipment/custom_made_menu.h"
#include "garage/equipment/equip_data_menu.h"
#include "garage/equipment/equip_menu.h"
#include "garage/equipment/part_slot_menu.h"
#include "garage/equipment/star_stone_menu.h"
#include "garage/equipment/weapon_slot_menu.h"
#include "persistence/loadout_files.h"
#include "persistence/persistence_fixture.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/loadout.h"
#include "state/loadout_state.h"
#include "state/replay_state.h"
#include "state/settings_record.h"
#include "state/spawn_args.h"
#include "state/work_registers.h"
#include "support/screen_layout.h"
#include "support/script_keys.h"

namespace {

constexpr int kKey1 = 0x02, kKey2 = 0x03, kKey4 = 0x39;

class EquipScreens : public layout::RealDataTest {
protected:
  void SetUp() override {
    persistence_test::RestoreStartValues();
    SetNewGameValues();
    ComputeCustomPoints();
    RecomputeLoadout();
    for (int& latch : g_MenuButtonLatch) latch = 0;
    g_SettingSoundEffects = 2;
    g_SettingHideHelp = 0;
  }
  // One frame of a screen with the pointer on `cell` and the keys newly pressed in it (the
  // latches released first, so that a key listed in two frames in a row counts twice).
  static int Frame(int (*frame)(), int cell, std::vector<int> keys = {}) {
    g_CursorX = 48 * (cell % 10) + 24;
    g_CursorY = 48 * (cell / 10) + 24;
    for (int& latch : g_MenuButtonLatch) latch = 0; // every listed key is a new press
    std::vector<test_support::Hold> holds;
    for (int k : keys) holds.push_back({k, 0, 1, 1});
    test_support::ScriptKeys(holds);
    const int result = frame();
    test_support::ScriptKeys({});
    return result;
  }
  // Pixels of exactly one colour inside a box of the back buffer.
  static int CountColour(const layout::Frame& f, layout::Box b, uint32_t colour) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) n += layout::At(f, x, y) == colour;
    return n;
  }
};

// ---- The hub ----

TEST_F(EquipScreens, Key2WithTwoWeaponsOfOneKindRefusesAndNamesTheCause) {
  g_SlotWeaponType[1] = 1; // two main weapons; everything else valid
  const int frameIcon = g_SystemIcons[ICON_LOCKED_CELL];
  const int highlight = g_SystemIcons[ICON_CELL_FRAME];
  // Only the frames of the weapon cells: their plates and icons set aside.
  layout::Hidden weapons(g_WeaponIcons, 60);
  const int plates[3] = {g_SystemIcons[14], g_SystemIcons[24], g_SystemIcons[19]};
  g_SystemIcons[14] = g_SystemIcons[24] = g_SystemIcons[19] = -1;

  ClearDrawTarget();
  EXPECT_EQ(Frame(RunEquipMenuFrame, 99, {kKey2}), 0) << "the hub stays";
  for (int f = 0; f < LOADOUT_ERROR_COUNT; ++f) EXPECT_EQ(g_LoadoutErrors[f], f == 5 ? 1 : 0);

  // Draw the overview once more and look at it before the frame is presented.
  ClearDrawTarget();
  DrawMenuPanel(MENU_PANEL_X_SHIFTED);
  DrawLoadoutErrorLines();
  const layout::Frame shown = layout::Snapshot();
  const uint32_t red = uint32_t(MakeColor(255, 0, 0));
  EXPECT_GT(CountColour(shown, {500, 350, 640, 368}, red), 20) << "同タイプ武器装備 at (500, 350)";
  for (int f = 0; f < LOADOUT_ERROR_COUNT; ++f) {
    if (f == 5) continue;
    EXPECT_EQ(CountColour(shown, {500, 250 + 20 * f, 640, 268 + 20 * f}, red), 0) << "flag " << f;
  }

  // The three weapon cells carry the plain frame, not the highlight.
  ClearDrawTarget();
  DrawEquipOverview();
  const layout::Frame withFrame = layout::Snapshot();
  g_SystemIcons[ICON_CELL_FRAME] = -1;
  g_SystemIcons[ICON_LOCKED_CELL] = -1;
  ClearDrawTarget();
  DrawEquipOverview();
  const layout::Frame bare = layout::Snapshot();
  g_SystemIcons[ICON_LOCKED_CELL] = frameIcon;
  ClearDrawTarget();
  DrawEquipOverview();
  const layout::Frame onlyPlain = layout::Snapshot();
  g_SystemIcons[ICON_CELL_FRAME] = highlight;
  for (int s = 0; s < 3; ++s) {
    const layout::Box cell{240, 144 + 48 * s, 288, 192 + 48 * s};
    int differs = 0, plainDiffers = 0;
    for (int y = cell.y0; y < cell.y1; ++y)
      for (int x = cell.x0; x < cell.x1; ++x) {
        differs += layout::At(withFrame, x, y) != layout::At(bare, x, y);
        plainDiffers += layout::At(withFrame, x, y) != layout::At(onlyPlain, x, y);
      }
    EXPECT_GT(differs, 0) << "slot " << s << " has a frame";
    EXPECT_EQ(plainDiffers, 0) << "slot " << s << " has the plain frame";
  }
  g_SystemIcons[14] = plates[0];
  g_SystemIcons[24] = plates[1];
  g_SystemIcons[19] = plates[2];

  // Mended, key 2 leaves.
  g_SlotWeaponType[1] = 3;
  EXPECT_EQ(Frame(RunEquipMenuFrame, 99, {kKey2}), 1);
}

TEST_F(EquipScreens, StatBlockShowsErrForArmorZeroAndDropsDigitsAboveThree) {
  g_BaseArmor = -40; // parts 0 and 41 add 40: current armor 0
  g_BaseVernier = 1000 - 17;
  RecomputeLoadout();
  ASSERT_EQ(g_Armor, 0);
  ASSERT_EQ(g_Vernier, 1000);
  const int e = g_LetterGlyphs[56], r = g_LetterGlyphs[69];
  ClearDrawTarget();
  DrawEquipOverview();
  const layout::Frame whole = layout::Snapshot();
  layout::Hidden letters(g_LetterGlyphs, 156);
  ClearDrawTarget();
  DrawEquipOverview();
  const layout::Frame noLetters = layout::Snapshot();
  (void)e;
  (void)r;
  int armorLetters = 0, vernierLetters = 0;
  for (int y = 66; y < 90; ++y)
    for (int x = 150; x < 188; ++x) armorLetters += layout::At(whole, x, y) != layout::At(noLetters, x, y);
  for (int y = 96; y < 120; ++y)
    for (int x = 150; x < 188; ++x) vernierLetters += layout::At(whole, x, y) != layout::At(noLetters, x, y);
  EXPECT_GT(armorLetters, 0) << "armor 0 shows ERR";
  EXPECT_EQ(vernierLetters, 0) << "vernier 1000 shows digits (000)";
}

TEST_F(EquipScreens, PanelFiguresAreComputedAsRealsBeforeFormatting) {
  struct Case {
    int cell, line, level;
    const char* text;
  };
  const Case cases[] = {
      {38, 1, 3, "12.75％ＵＰ"}, {58, 1, 0, "0.00％ＵＰ"},   {72, 1, 3, "18.0％上昇"},
      {53, 0, 2, "当り判定90％"}, {37, 1, 2, "16％ＵＰ"},    {37, 3, 2, "10ＵＰ"},
      {52, 1, 4, "被ダメ－4Ｐ"}, {61, 1, 5, "ショートワープ"}, {39, 0, 1, "武器壱ＭＸＥＮ＋"},
  };
  for (const Case& c : cases) {
    char text[64] = {};
    ASSERT_TRUE(FormatEquipEffectLine(c.cell, c.line, c.level, text, int(sizeof text)))
        << "cell " << c.cell;
    EXPECT_STREQ(text, c.text) << "cell " << c.cell;
  }
  char text[64];
  EXPECT_FALSE(FormatEquipEffectLine(38, 2, 1, text, int(sizeof text)));
  EXPECT_FALSE(FormatEquipEffectLine(35, 0, 1, text, int(sizeof text))) << "an entry cell";
}

TEST_F(EquipScreens, Key4StartsTheTrialOnTheFourMinimumsAlone) {
  // Current stats 10, 5, 10, 0 (parts included) and a star stone not owned: flag 6 is set but
  // does not block the trial.
  g_BaseArmor = 10 - 40;
  g_BaseVernier = 5 - 17;
  g_BaseForce = 10 - 22;
  g_BaseEngine = 0 + 39;
  g_StarStoneId = 1;
  RecomputeLoadout();
  ASSERT_EQ(g_Armor, 10);
  ASSERT_EQ(g_Vernier, 5);
  ASSERT_EQ(g_Force, 10);
  ASSERT_EQ(g_Engine, 0);
  ASSERT_EQ(g_LoadoutErrors[6], 1);
  g_Exp = 4321;
  g_Level = 7;
  g_StageId = 3;
  g_ReplayRecording = 1;
  g_Button4 = 0;
  EXPECT_EQ(PrepareWeaponTrial(), 0) << "no key 4";
  EXPECT_EQ(g_StageId, 3);
  g_Button4 = 1;
  EXPECT_EQ(PrepareWeaponTrial(), 1);
  EXPECT_EQ(g_StageId, WEAPON_TRIAL_STAGE_ID);
  EXPECT_EQ(g_StageId, 21);
  EXPECT_EQ(g_Level, 0);
  EXPECT_EQ(g_ReplayStartExp, 4321);
  EXPECT_EQ(g_ReplayStageId, 0);
  EXPECT_EQ(g_ReplayRecording, 0);
  EXPECT_EQ(g_ReplayPlayback, 0);
  EXPECT_GE(g_RunSeed, 0);
  EXPECT_LE(g_RunSeed, 99999999);

  // Any one minimum failing: nothing happens.
  int* bases[4] = {&g_BaseArmor, &g_BaseVernier, &g_BaseForce, &g_BaseEngine};
  for (int k = 0; k < 4; ++k) {
    *bases[k] -= 1;
    RecomputeLoadout();
    g_StageId = 3;
    EXPECT_EQ(PrepareWeaponTrial(), 0) << "stat " << k;
    EXPECT_EQ(g_StageId, 3);
    *bases[k] += 1;
  }
  g_Button4 = 0;
}

// ---- Weapon slot screen ----

TEST_F(EquipScreens, WeaponSlotKey4CyclesAndKey1FitsOnlyOwnedWeapons) {
  g_WorkIndex = 2;
  Frame(RunWeaponSlotFrame, 99, {kKey4});
  EXPECT_EQ(g_WorkIndex, 0) << "slot 3 goes to slot 1";
  Frame(RunWeaponSlotFrame, 99, {kKey4});
  EXPECT_EQ(g_WorkIndex, 1);

  // Type 7 (owned) on cell 17; key 4 and key 1 together: the slot advances first.
  Frame(RunWeaponSlotFrame, WeaponCellOfType(7), {kKey4, kKey1});
  EXPECT_EQ(g_WorkIndex, 2);
  EXPECT_EQ(g_SlotWeaponType[2], 7);
  EXPECT_EQ(g_SlotRegenClass[2], 15);
  EXPECT_EQ(g_SlotCost[2], 10000);
  EXPECT_EQ(g_SlotInterval[2], 60);
  EXPECT_EQ(g_SlotWeaponType[1], 3) << "the other slots keep theirs";

  // Type 2 is not owned; cells outside the grid hold nothing.
  Frame(RunWeaponSlotFrame, WeaponCellOfType(2), {kKey1});
  EXPECT_EQ(g_SlotWeaponType[2], 7);
  EXPECT_EQ(WeaponTypeAtCell(19), 0);
  EXPECT_EQ(WeaponTypeAtCell(81), 0);
  EXPECT_EQ(WeaponTypeAtCell(78), 56);
  EXPECT_EQ(WeaponTypeAtCell(10), 0);

  EXPECT_EQ(Frame(RunWeaponSlotFrame, 99, {kKey2}), 1);
  EXPECT_EQ(g_WorkIndex, 2) << "the slot stays in g_WorkIndex";
}

// ---- Part slot screen ----

TEST_F(EquipScreens, PartSlotFitsOwnedPartsAndKeepsTheCandidateOutOfTheBattleArguments) {
  g_WorkIndex = 4;
  Frame(RunPartSlotFrame, 99, {kKey4});
  EXPECT_EQ(g_WorkIndex, 0) << "part 5 goes to part 1";

  // Part 53 owned: fitted into slot 1 with its whole row, and the loadout recomputed.
  g_PartOwned[53] = 1;
  g_SpawnPower = 1234;
  Frame(RunPartSlotFrame, 11 + 10 * (53 / 8) + 53 % 8, {kKey1});
  EXPECT_EQ(g_PartSlotId[0], 53);
  EXPECT_EQ(g_PartSlotArmor[0], 98);
  EXPECT_EQ(g_PartSlotEngine[0], -15);
  EXPECT_EQ(g_Armor, 250 + 98 + 2);
  EXPECT_EQ(g_CandidatePartForce, -15);
  EXPECT_EQ(g_SpawnPower, 1234) << "the force delta has its own variable";

  // Part 1 is not owned: nothing.
  Frame(RunPartSlotFrame, 12, {kKey1});
  EXPECT_EQ(g_PartSlotId[0], 53);

  // The only copy of part 53 in a second slot: the same-part flag; slot-bar cell 3 chooses slot 4.
  Frame(RunPartSlotFrame, 3, {kKey1});
  EXPECT_EQ(g_WorkIndex, 3);
  Frame(RunPartSlotFrame, 11 + 10 * (53 / 8) + 53 % 8, {kKey1});
  EXPECT_EQ(g_PartSlotId[3], 53);
  EXPECT_EQ(g_LoadoutErrors[7], 1);
  EXPECT_EQ(Frame(RunPartSlotFrame, 99, {kKey2}), 1);
}

TEST_F(EquipScreens, PartPreviewColoursEachNewValueByTheCandidateAgainstTheSlot) {
  // Slot 1 holds part 0 (armor +38, engine -15); the candidate is part 53 (98, -15, -15, -15).
  g_WorkIndex = 0;
  g_CandidatePartArmor = 98;
  g_CandidatePartVernier = -15;
  g_CandidatePartForce = -15;
  g_CandidatePartEngine = -15;
  ClearDrawTarget();
  DrawPartChangePreview();
  const layout::Frame f = layout::Snapshot();
  const uint32_t better = uint32_t(MakeColor(50, 50, 255));
  const uint32_t worse = uint32_t(MakeColor(255, 50, 50));
  const uint32_t white = uint32_t(MakeColor(255, 255, 255));
  struct Row {
    int y;
    uint32_t colour;
  };
  const Row rows[4] = {{300, better}, {330, worse}, {360, worse}, {390, white}};
  for (const Row& r : rows) {
    const layout::Box newValue{580, r.y, 630, r.y + 22};
    EXPECT_GT(CountColour(f, newValue, r.colour), 5) << "row at y " << r.y;
    for (uint32_t other : {better, worse}) {
      if (other == r.colour) continue;
      EXPECT_EQ(CountColour(f, newValue, other), 0) << "row at y " << r.y;
    }
  }
  EXPECT_EQ(g_TextColor, int(white)) << "the colour of the last row stays";
}

// ---- Star stone screen ----

TEST_F(EquipScreens, StarStoneScreenEquipsOnlyOwnedStones) {
  // Virgo (stone 5, cell 41) is not owned: nothing.
  Frame(RunStarStoneFrame, 41, {kKey1});
  EXPECT_EQ(g_StarStoneId, 4);
  EXPECT_EQ(g_StarStoneTime, 500);
  // Sagittarius (stone 8, cell 52) is owned.
  Frame(RunStarStoneFrame, 52, {kKey1});
  EXPECT_EQ(g_StarStoneId, 8);
  EXPECT_EQ(g_StarStoneTime, 600);
  g_StarStoneOwned[5] = 1;
  Frame(RunStarStoneFrame, 41, {kKey1});
  EXPECT_EQ(g_StarStoneId, 5);
  EXPECT_EQ(g_StarStoneTime, 300);
  // Key 4 does nothing; key 2 leaves.
  Frame(RunStarStoneFrame, 52, {kKey4});
  EXPECT_EQ(g_StarStoneId, 5);
  EXPECT_EQ(Frame(RunStarStoneFrame, 99, {kKey2}), 1);
}

// ---- Custom-made screen ----

TEST_F(EquipScreens, CustomMadeStepsClampToTheLimitsAndKey4Repeats) {
  g_ArmorUpperLimit = 300;
  g_ArmorLowerLimit = 200;
  g_VernierUpperLimit = 80;
  g_VernierLowerLimit = 40;
  struct Case {
    int cell;
    int* base;
    int expected;
  };
  const Case cases[] = {
      {14, &g_BaseArmor, 252}, {16, &g_BaseArmor, 272}, {16, &g_BaseArmor, 292},
      {16, &g_BaseArmor, 300}, {14, &g_BaseArmor, 300}, {17, &g_BaseArmor, 280},
      {25, &g_BaseVernier, 49}, {27, &g_BaseVernier, 40}, {26, &g_BaseVernier, 50},
  };
  for (const Case& c : cases) {
    Frame(RunCustomMadeFrame, c.cell, {kKey1});
    EXPECT_EQ(*c.base, c.expected) << "cell " << c.cell;
  }
  EXPECT_EQ(g_CustomPoints, 280 / 2 + 50 + 100 + 75 + 50);
  EXPECT_EQ(g_LoadoutErrors[4], 1) << "CP 415 is allowed here and flagged for the hub";
  // Key 4 held over vernier + steps on every fifth frame of the menu counter.
  const int before = g_BaseVernier;
  g_CursorX = 48 * 4 + 24;
  g_CursorY = 48 * 2 + 24;
  test_support::ScriptKeys({{kKey4, 0, 1, 20}});
  int due = 0;
  for (int k = 0; k < 20; ++k) {
    RunCustomMadeFrame();
    if (g_MenuFrameCounter % 5 == 0) ++due;
  }
  test_support::ScriptKeys({});
  Frame(RunCustomMadeFrame, 99);
  EXPECT_EQ(due, 4);
  EXPECT_EQ(g_BaseVernier, before + due);
}

TEST_F(EquipScreens, CustomMadeLevelsWrapAtBothEnds) {
  g_AbilityMaxLevel[0] = 3;
  g_AbilityBaseLevel[0] = 3;
  Frame(RunCustomMadeFrame, 50, {kKey1});
  EXPECT_EQ(g_AbilityBaseLevel[0], 0) << "above the maximum becomes 0";
  Frame(RunCustomMadeFrame, 60, {kKey4}); // the plate below acts like the icon
  EXPECT_EQ(g_AbilityBaseLevel[0], 3) << "below 0 becomes the maximum";
  Frame(RunCustomMadeFrame, 50, {kKey1, kKey4});
  EXPECT_EQ(g_AbilityBaseLevel[0], 3) << "both keys cancel out";
  // Position 6 has maximum 0: key 1 goes to 1 and straight back to 0.
  Frame(RunCustomMadeFrame, 55, {kKey1});
  EXPECT_EQ(g_AbilityBaseLevel[5], 0);
  // Position 20 (Magazine+ of slot 3) on cell 79, through the plate below it.
  Frame(RunCustomMadeFrame, 89, {kKey4});
  EXPECT_EQ(g_AbilityBaseLevel[19], 0);
  EXPECT_EQ(g_AbilityBaseLevel[18], 1);
  EXPECT_EQ(g_SlotMagazineLevel[2], 0);
  EXPECT_EQ(g_SlotSupplyLevel[2], 1);
  EXPECT_EQ(g_CustomPoints, 400 + 2 * 5 - 1) << "position 1 two levels up, position 20 one down";
  EXPECT_EQ(Frame(RunCustomMadeFrame, 99, {kKey2}), 1);
}

// ---- Equipment data screen ----

class EquipDataScreen : public EquipScreens {
protected:
  void SetUp() override {
    EquipScreens::SetUp();
    char* cwd = ::getcwd(nullptr, 0);
    oldDir_ = cwd;
    std::free(cwd);
    char pattern[] = "/tmp/equip_data_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    ASSERT_EQ(::mkdir(u8"セーブデータ保存用", 0755), 0);
    g_SettingCommentOff = 1;
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(oldDir_.c_str()), 0);
    ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
  }
  std::string oldDir_, dir_;
};

TEST_F(EquipDataScreen, SaveThenLoadRestoresTheLoadoutAndTheLoadIsClamped) {
  g_CurrentSlot = 0;
  const int file3 = EquipDataCell(3);
  EXPECT_EQ(file3, 13);
  EXPECT_EQ(EquipDataFileAtCell(75), 20);
  EXPECT_EQ(EquipDataFileAtCell(21), 0);
  EXPECT_EQ(EquipDataFileAtCell(16), 0);

  // Hovering creates the empty file, which previews nothing but its texts.
  Frame(RunEquipDataFrame, file3);
  EXPECT_EQ(g_WorkIndex, 3);
  EXPECT_EQ(g_PreviewEngine, -1);
  ClearDrawTarget();
  DrawLoadoutPreview();
  EXPECT_EQ(CountColour(layout::Snapshot(), {450, 200, 640, 430}, 0), 190 * 230)
      << "an empty file draws no preview";

  g_WeaponOwned[6] = 1;
  FitWeapon(0, 7);
  Frame(RunEquipDataFrame, file3, {kKey1}); // save mode
  FitWeapon(0, 1);
  Frame(RunEquipDataFrame, file3, {kKey4}); // load mode
  EXPECT_EQ(g_CurrentSlot, 1);
  g_ArmorUpperLimit = 240; // a lower limit than the file's base armor of 250
  g_ArmorLowerLimit = 200;
  Frame(RunEquipDataFrame, file3, {kKey1});
  EXPECT_EQ(g_SlotWeaponType[0], 7);
  EXPECT_EQ(g_SlotCost[0], 10000);
  EXPECT_EQ(g_BaseArmor, 240) << "clamped in the frame that loaded it";
  EXPECT_EQ(g_Armor, 240 + 40);
  EXPECT_EQ(g_PreviewWeapon[0], 7);
  EXPECT_EQ(Frame(RunEquipDataFrame, 99, {kKey2}), 1);
}

} // namespace
