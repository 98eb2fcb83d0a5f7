// The database: which entries are seen and where the navigation stops (the search, the wrap at
// 201, key 4's repeat), the figures the regular enemies take from the battle (spawned and shot
// down) and the seven entries whose figures differ from it, entry 0's totals on the panel, and
// the hub's database cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/menu_frame.h"
#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "facilities/archives/archives_menu.h"
#include "facilities/archives/database_entries.h"
#include "facilities/archives/database_menu.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/work_registers.h"
#include "support/menu_test_start.h"
#include "support/screen_layout.h"
#include "support/script_keys.h"

namespace {

// Scan codes the scripted keys use: key 1 chooses and key 2 goes back, as the hub test below does.
constexpr int kKey1 = 0x02, kKey2 = 0x03;
// Pointer cells on the database screen, numbered row * 10 + column as the hub test places the
// cursor. Row 7 holds the steps either side of the entry number, which takes 74 and 75, so only
// 72, 73, 76 and 77 step.
constexpr int kBackTen = 72, kBackOne = 73, kDigits = 74, kForwardOne = 76, kForwardTen = 77;

void ClearCounters() {
  for (int& n : g_KillCounts) n = 0;
}
// An entry counts as seen when its own counter element is non-zero. The position goes through
// DatabaseCounterElement so that the moved ranges set the element they read rather than position -
// 1.
void See(int position) { g_KillCounts[DatabaseCounterElement(position)] = 1; }

// Kill counters are shared by every test of the program: each test here starts and ends with
// them cleared.
class CountersCleared : public ::testing::Test {
protected:
  void SetUp() override { ClearCounters(); }
  void TearDown() override { ClearCounters(); }
};
using DatabaseNavigation = CountersCleared;
using DatabaseEntries = CountersCleared;

// One key-1 step from `from` with the pointer on `cell`; the entry it lands on.
int StepFrom(int from, int cell) {
  g_CurrentSlot = from;
  // The arguments are the cell, key 1 newly pressed, key 4 held, and the menu frame. A key-1 press
  // on frame 1 makes exactly one step, with no help from key 4's repeat.
  StepDatabaseEntry(cell, 1, 0, 1);
  return g_CurrentSlot;
}

TEST_F(DatabaseNavigation, StepsWrapAt201AndStopOnSeenEntries) {
  ClearCounters();
  struct Case {
    const char* what;
    int from, cell, to;
  };
  // With every counter cleared, entry 0 is the only seen entry. Every search from any start ends
  // there: forward by wrapping past 200, backward by running down.
  const Case kNothingSeen[] = {
      {"forward runs past 200 to 0", 0, kForwardOne, 0},
      {"forward ten too", 195, kForwardTen, 0},
      {"backward runs down to 0", 0, kBackOne, 0},
      {"back ten down to 0", 3, kBackTen, 0},
  };
  for (const Case& c : kNothingSeen) EXPECT_EQ(StepFrom(c.from, c.cell), c.to) << c.what;

  for (int p : {5, 17, 150, 190, 198}) See(p);
  // Steps wrap modulo 201. Back ten from 3 gives -7, which wraps to 194; that entry is unseen, so
  // the search runs down to the seen 190. Forward ten from 195 gives 205 - 201 = 4, which is
  // unseen, so the search runs up to 5.
  const Case kSome[] = {
      {"back one from 0 lands on the highest seen", 0, kBackOne, 198},
      {"forward one from the highest seen lands on 0", 198, kForwardOne, 0},
      {"forward one to the next seen", 5, kForwardOne, 17},
      {"back one to the one before", 150, kBackOne, 17},
      {"forward ten from 195 wraps to 4, then on to 5", 195, kForwardTen, 5},
      {"back ten from 3 wraps to 194, then down to 190", 3, kBackTen, 190},
      {"forward ten from 5 to 15, then on to 17", 5, kForwardTen, 17},
      {"back ten from 17 to 7, then down to 5", 17, kBackTen, 5},
  };
  for (const Case& c : kSome) EXPECT_EQ(StepFrom(c.from, c.cell), c.to) << c.what;
  // The digit cells, their row neighbours and cells of other rows leave the shown entry where it
  // is.
  for (int cell : {kDigits, 75, 70, 71, 78, 79, 11, 99})
    EXPECT_EQ(StepFrom(17, cell), 17) << "no step on cell " << cell;
}

TEST_F(DatabaseNavigation, TheMovedRangesShowTheirOwnCounters) {
  ClearCounters();
  g_KillCounts[83] = 1; // positions 84..101 show elements 131..148, 102..149 show 83..130
  // Position 84 reads element 131, not 83, so setting element 83 marks position 102 instead.
  EXPECT_EQ(DatabaseEntrySeen(84), 0);
  EXPECT_EQ(DatabaseEntrySeen(102), 1);
  EXPECT_EQ(StepFrom(83, kForwardOne), 102) << "84 passed over, whatever element 83 holds";
  g_KillCounts[131] = 1;
  EXPECT_EQ(StepFrom(83, kForwardOne), 84);
  struct Case {
    int position, element;
  };
  // Below 84 and from 150 on, the element is position - 1. Positions 84..101 add 47 and 102..149
  // subtract 19, so the two blocks swap places in the counter array.
  for (const Case& c : {Case{83, 82}, Case{84, 131}, Case{101, 148}, Case{102, 83},
                        Case{149, 130}, Case{150, 149}, Case{200, 199}})
    EXPECT_EQ(DatabaseCounterElement(c.position), c.element) << c.position;
  // Positions outside 1..200 have no element. Entry 0 is seen all the same, which is why it stops
  // every search.
  EXPECT_EQ(DatabaseCounterElement(0), -1);
  EXPECT_EQ(DatabaseCounterElement(201), -1);
  EXPECT_EQ(DatabaseEntrySeen(0), 1) << "entry 0 needs no counter";
}

TEST_F(DatabaseNavigation, KeyFourHeldStepsOnEveryFourthFrame) {
  ClearCounters();
  // With everything seen, each step moves exactly one entry, so the count of steps reads straight
  // off g_CurrentSlot.
  for (int p = 1; p < DATABASE_ENTRY_COUNT; ++p) See(p);
  g_CurrentSlot = 10;
  for (int frame = 1; frame <= 12; ++frame) {
    const int before = g_CurrentSlot;
    // Key 4 held without key 1 steps only on frames that are multiples of 4.
    StepDatabaseEntry(kForwardOne, 0, 1, frame);
    EXPECT_EQ(g_CurrentSlot - before, frame % 4 == 0 ? 1 : 0) << "frame " << frame;
  }
  EXPECT_EQ(g_CurrentSlot, 13) << "frames 4, 8 and 12";
  // Frame 16 is also a key-4 repeat frame, yet back ten moves from 13 to 3 only once, so a press
  // and the repeat together make a single step.
  StepDatabaseEntry(kBackTen, 1, 1, 16);
  EXPECT_EQ(g_CurrentSlot, 3) << "one step a frame with both keys";
}

// What the battle makes of a type: its spawn's HP, box and contact (0 when harmless), and what
// shooting it down pays (score with no cut, or its crystal's value) and which counter it counts.
struct BattleFigures {
  int durability, score, exp, width, height, ramming, counter;
};

BattleFigures FlyAndShootDown(int type) {
  // Spawns the enemy at x 500 with the player at x 120, well apart, so nothing touches it during
  // the kill.
  ClearBattleField();
  g_PlayerX = 120;
  g_PlayerY = 240;
  SpawnEnemy(type, 0, 500, 240);
  // g_NewSlot is the slot the spawn just filled.
  const int slot = g_NewSlot;
  BattleFigures f{};
  f.durability = g_EnemyHp[slot];
  f.width = g_EnemyHitWidth[slot];
  f.height = g_EnemyHitHeight[slot];
  f.ramming = (g_EnemyFlags[slot] & ENEMY_FLAG_HARMLESS) ? 0 : g_EnemyContactDamage[slot];
  // Negative HP makes the next UpdateEnemies treat the enemy as shot down, which pays its score
  // and EXP and may drop a crystal.
  g_EnemyHp[slot] = -20;
  UpdateEnemies();
  f.score = g_BattleScore;
  // A crystal's value is counted as score, so for a crystal dropper the figure is what the crystal
  // pays.
  for (int i = 0; i < ENEMY_SLOT_COUNT; ++i)
    if (EnemySlotInUse(i) && g_EnemyType[i] == ITEM_SCORE_CRYSTAL) f.score += g_EnemyParamA[i];
  f.exp = g_Exp;
  f.counter = -1;
  // Takes the last counter in index order that holds exactly 1, or -1 when none does.
  for (int c = 0; c < KILL_COUNTER_COUNT; ++c)
    if (g_KillCounts[c] == 1) f.counter = c;
  return f;
}

TEST_F(DatabaseEntries, RegularEnemiesShowTheFiguresTheyHaveInBattle) {
  struct Case {
    int position, type;
  };
  // A plain one, harmless ones (ramming 0), ones of the moved counter ranges, a crystal dropper.
  for (const Case& c : {Case{2, 37}, Case{4, 3}, Case{10, 62}, Case{85, 160}, Case{110, 105},
                        Case{121, 32}, Case{146, 76}, Case{149, 48}}) {
    const DatabaseEnemy& e = *DatabaseEnemyAt(c.position);
    const BattleFigures b = FlyAndShootDown(c.type);
    EXPECT_EQ(e.durability, b.durability) << c.position;
    EXPECT_EQ(e.score, b.score) << c.position;
    EXPECT_EQ(e.exp, b.exp) << c.position;
    EXPECT_EQ(e.width, b.width) << c.position;
    EXPECT_EQ(e.height, b.height) << c.position;
    // Armament slot 0 is always the ramming, and its attack is the contact damage, or 0 for
    // harmless types.
    EXPECT_STREQ(e.armaments[0].name, "体当たり") << c.position;
    EXPECT_EQ(e.armaments[0].attack, b.ramming) << c.position;
    EXPECT_EQ(DatabaseCounterElement(c.position), b.counter) << c.position;
  }
}

// The attacks of the bullets a type fires in its first `frames` frames (explosions left out).
std::set<int> FiredPowers(int type, int frames) {
  ClearBattleField();
  g_PlayerX = 120;
  g_PlayerY = 240;
  // A fixed seed makes any random firing repeat from run to run.
  SeedRandom(2727);
  SpawnEnemy(type, 0, 500, 240);
  std::set<int> powers;
  for (int frame = 1; frame <= frames; ++frame) {
    // Advanced by hand, since only UpdateEnemies runs here and not a whole battle frame.
    ++g_BattleFrame;
    UpdateEnemies();
    // A bullet still in flight is met again on later frames, but the set keeps each power only
    // once.
    for (int i = 0; i < BULLET_SLOT_COUNT; ++i)
      if (BulletSlotInUse(i) && g_BulletType[i] != BULLET_TYPE_EXPLOSION)
        powers.insert(g_BulletPower[i]);
  }
  return powers;
}

TEST_F(DatabaseEntries, TheWeaponsOfARegularEnemyHitAsItsBulletsDo) {
  struct Case {
    int position, type;
  };
  for (const Case& c : {Case{4, 3}, Case{10, 62}, Case{14, 30}, Case{29, 66}, Case{25, 125},
                        Case{65, 88}, Case{41, 96}, Case{58, 144}, Case{59, 145}}) {
    const DatabaseEnemy& e = *DatabaseEnemyAt(c.position);
    std::set<int> listed;
    // Slot 1 onward are the weapons. Empty slots have no name, and listed attacks are compared as
    // a set, so order and repeats don't matter.
    for (int i = 1; i < DATABASE_ARMAMENTS; ++i)
      if (e.armaments[i].name != nullptr) listed.insert(e.armaments[i].attack);
    EXPECT_EQ(FiredPowers(c.type, 200), listed) << c.position;
  }
}

TEST_F(DatabaseEntries, SevenEntriesDifferFromTheBattleInTheirListedFigure) {
  struct Case {
    int position, type;
    const char* name;
    BattleFigures shown; // durability, score, EXP, width, height, ramming
  };
  const Case kCases[] = {
      {20, 141, "レフトモンチー", {70, 60, 6, 52, 30, 20, 0}},
      {38, 115, "ボクサイズ", {400, 80, 8, 50, 30, 20, 0}},
      {47, 111, "メガスー", {100, 60, 6, 40, 40, 20, 0}},
      {53, 55, "ゴブケン", {100, 15, 1, 30, 30, 0, 0}},
      {84, 152, "マト", {50, 10, 1, 26, 26, 15, 0}},
      {123, 103, "ラッパー", {100, 200, 10, 26, 30, 20, 0}},
      {129, 124, "タツノオトシ", {150, 90, 9, 50, 18, 25, 0}},
  };
  for (const Case& c : kCases) {
    const DatabaseEnemy& e = *DatabaseEnemyAt(c.position);
    EXPECT_STREQ(e.name, c.name);
    // The six figures in the order durability, score, EXP, width, height and ramming, the same
    // order as `battle` and `listed`.
    const int shown[6] = {e.durability, e.score, e.exp, e.width, e.height, e.armaments[0].attack};
    const BattleFigures b = FlyAndShootDown(c.type);
    const int battle[6] = {b.durability, b.score, b.exp, b.width, b.height, b.ramming};
    const int listed[6] = {c.shown.durability, c.shown.score, c.shown.exp,
                           c.shown.width,      c.shown.height, c.shown.ramming};
    int differing = 0;
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(shown[k], listed[k]) << c.name << " figure " << k;
      // The listed figures must all match the table, while only one of them needs to differ from
      // the battle for the entry to pass.
      differing += shown[k] != battle[k];
    }
    EXPECT_GE(differing, 1) << c.name << " shows a figure of its own";
    // The counter still follows the battle even where a shown figure doesn't.
    EXPECT_EQ(DatabaseCounterElement(c.position), b.counter) << c.name;
  }
}

TEST_F(DatabaseEntries, EveryEntryHasItsPartsWithinTheirRanges) {
  for (int p = 1; p <= DATABASE_LAST_ENEMY; ++p) {
    const DatabaseEnemy& e = *DatabaseEnemyAt(p);
    EXPECT_NE(e.name, nullptr) << p;
    EXPECT_NE(e.stage, nullptr) << p;
    EXPECT_NE(e.pictures[0].sheet, DATABASE_NONE) << p;
    EXPECT_STREQ(e.armaments[0].name, "体当たり") << p;
    // Up to 149, every entry pays at least 1 EXP and has a box of at least 14 by 14.
    if (p <= 149) {
      EXPECT_GE(e.exp, 1) << p;
      EXPECT_GE(e.width, 14) << p;
      EXPECT_GE(e.height, 14) << p;
    }
  }
  EXPECT_STREQ(DatabaseEnemyAt(1)->name, "ザコ");
  EXPECT_STREQ(DatabaseEnemyAt(149)->name, "カメン");
  EXPECT_STREQ(DatabaseEnemyAt(190)->name, "クロスニードル");
  EXPECT_STREQ(DatabasePickupAt(191)->name, "プディング");
  EXPECT_STREQ(DatabasePickupAt(200)->effects[6], "ＥＸＰ＋１０００");
  // From 191 on the entries are pickups. Each accessor returns null for the other kind's
  // positions.
  EXPECT_EQ(DatabaseEnemyAt(191), nullptr);
  EXPECT_EQ(DatabasePickupAt(190), nullptr);
}

TEST_F(DatabaseEntries, ArmamentCountsAndWeaponNamesInOrderOfFirstUse) {
  // Every weapon name but the ramming, in the order the entries first use it.
  const std::vector<std::string> kNames = {
      "射撃・赤", "連射・水", "拡散砲・緑", "射撃・紫", "射撃・緑", "拡散砲・白",
      "射撃・黄", "狙撃・赤", "拡散砲・黒", "誘導弾・白", "拡散砲・赤", "射撃・白",
      "狙撃・白", "追尾弾・赤", "連射・赤", "弾・灰", "滅・黄", "斎・白",
      "熱・赤", "粒・緑", "斎・赤", "拡散砲・橙", "連射・白", "射撃・水",
      "誘導弾・赤", "連射・青", "追尾弾・橙", "射撃・強", "射撃・中", "射撃・弱",
      "卵弾・白", "衝撃波・黄", "衝撃波・紫", "残像・白", "弾幕・赤", "弾幕・青",
      "狙撃・橙", "追尾弾", "跳弾・白", "射撃・青", "火射武・桃", "鎖・灰",
      "壁・白", "拡散砲・紫", "追尾弾・緑", "誘導弾・緑"};
  ASSERT_EQ(kNames.size(), 46u);
  std::vector<std::string> firstUses;
  int withCount[DATABASE_ARMAMENTS + 1] = {};
  std::vector<int> withFour;
  for (int p = 1; p <= DATABASE_LAST_ENEMY; ++p) {
    const DatabaseEnemy& e = *DatabaseEnemyAt(p);
    int count = 0;
    while (count < DATABASE_ARMAMENTS && e.armaments[count].name != nullptr) ++count;
    // Indexed by count from 0 to DATABASE_ARMAMENTS, hence the extra element.
    withCount[count] += 1;
    if (count == 4) withFour.push_back(p);
    for (int i = 1; i < count; ++i) {
      const std::string name = e.armaments[i].name;
      // Each name is recorded at its first appearance only, so the list keeps the order of first
      // use across entries 1..190.
      if (std::find(firstUses.begin(), firstUses.end(), name) == firstUses.end())
        firstUses.push_back(name);
      EXPECT_GE(e.armaments[i].attack, 0) << p;
      EXPECT_LE(e.armaments[i].attack, 30) << p;
    }
  }
  // The counts sum to 190, which is every enemy entry. None is at 0, so each entry has at least
  // the ramming.
  EXPECT_EQ(withCount[0], 0);
  EXPECT_EQ(withCount[1], 81);
  EXPECT_EQ(withCount[2], 97);
  EXPECT_EQ(withCount[3], 8);
  EXPECT_EQ(withCount[4], 4);
  EXPECT_EQ(withFour, (std::vector<int>{151, 155, 168, 170}));
  EXPECT_EQ(firstUses, kNames);
}

class DatabaseScreen : public layout::RealDataTest {
protected:
  void SetUp() override {
    test_support::StartMenuTestFromNewGame();
    ClearCounters();
  }
  void TearDown() override {
    test_support::ScriptKeys({});
    ClearCounters();
  }
  static layout::Frame Panel(int position) {
    layout::Fill(0);
    // Besides drawing, this fills g_DatabaseFigures, which the tests below read.
    DrawDatabasePictures(position);
    DrawDatabasePanel(position);
    return layout::Snapshot();
  }
};

TEST_F(DatabaseScreen, EntryZeroWritesItsFourTotalsRightAligned) {
  struct Total {
    int* value;
    int digitsY;
  };
  const Total kTotals[] = {{&g_DatabaseKillTotal, 170}, {&g_TotalBestScore, 240},
                           {&g_TotalClearLevel, 310}, {&g_TotalPoints, 380}};
  for (const Total& t : kTotals) {
    // All four totals are reset before each one so that only the total under test changes between
    // the two panels.
    for (const Total& u : kTotals) *u.value = 0;
    const layout::Frame zero = Panel(0);
    *t.value = 100;
    const layout::Frame hundred = Panel(0);
    EXPECT_EQ(g_DatabaseFigures[DATABASE_FIGURE_KILLS], -1) << "entry 0 sets no figure";
    // In this row the hundreds cell (584..596) and the tens cell (598..610) fill; the units 0
    // stays and nothing else changes, in this row or anywhere above or below it.
    const std::vector<bool> cols =
        layout::DifferingColumns(zero, hundred, {0, t.digitsY, 640, t.digitsY + 16});
    int hundreds = 0, tens = 0;
    for (int x = 0; x < 640; ++x) {
      if (!cols[size_t(x)]) continue;
      hundreds += x >= 584 && x < 596;
      tens += x >= 598 && x < 610;
      EXPECT_TRUE((x >= 584 && x < 596) || (x >= 598 && x < 610)) << t.digitsY << " x " << x;
    }
    EXPECT_GT(hundreds, 0) << t.digitsY;
    EXPECT_GT(tens, 0) << t.digitsY;
    const layout::Box above{0, 0, 640, t.digitsY}, below{0, t.digitsY + 16, 640, 480};
    for (const layout::Box& box : {above, below}) {
      const std::vector<bool> elsewhere = layout::DifferingColumns(zero, hundred, box);
      for (int x = 0; x < 640; ++x) EXPECT_FALSE(elsewhere[size_t(x)]) << t.digitsY << " x " << x;
    }
  }
}

TEST_F(DatabaseScreen, AnEntryFillsItsFiguresAndAPickupOnlyItsCount) {
  ClearCounters();
  // Eight digits, to check that a large count comes through whole.
  g_KillCounts[DatabaseCounterElement(151)] = 12345678;
  Panel(151);
  const int expected[DATABASE_FIGURE_COUNT] = {12345678, 64000, 20000, 0, 130, 130,
                                               25,       15,    12,    10};
  for (int k = 0; k < DATABASE_FIGURE_COUNT; ++k) EXPECT_EQ(g_DatabaseFigures[k], expected[k]) << k;
  // Position 153 shows only one armament figure; the next figure stays -1.
  g_KillCounts[DatabaseCounterElement(153)] = 2;
  Panel(153);
  EXPECT_EQ(g_DatabaseFigures[DATABASE_FIGURE_ATTACK1], 10);
  EXPECT_EQ(g_DatabaseFigures[DATABASE_FIGURE_ATTACK1 + 1], -1) << "one armament only";
  // Pickup position 197 reads element 196. It shows only the count, and every other figure stays
  // -1.
  g_KillCounts[196] = 7;
  Panel(197);
  EXPECT_EQ(g_DatabaseFigures[DATABASE_FIGURE_KILLS], 7);
  for (int k = 1; k < DATABASE_FIGURE_COUNT; ++k) EXPECT_EQ(g_DatabaseFigures[k], -1) << k;
  // With counters cleared, entry 5 is unmet and sets no figure.
  Panel(5);
  EXPECT_EQ(g_DatabaseFigures[DATABASE_FIGURE_KILLS], -1) << "an unmet entry draws nothing";
}

TEST_F(DatabaseScreen, TheDrawingStatesEndReset) {
  ClearCounters();
  for (int p : {180, 182, 189}) {
    // Marked seen first, so that the pictures are actually drawn.
    See(p);
    DrawDatabasePictures(p);
    EXPECT_EQ(kit::g_DrawState.blendMode, 0) << p;
    EXPECT_EQ(kit::g_DrawState.tintR, 255) << p;
    EXPECT_EQ(kit::g_DrawState.tintG, 255) << p;
    EXPECT_EQ(kit::g_DrawState.tintB, 255) << p;
  }
}

TEST_F(DatabaseScreen, TheHubOpensItOnEntryZeroAndKeyTwoComesBack) {
  ClearCounters();
  See(17);
  EnterArchivesMenu();
  g_CurrentSlot = 17;
  // Cells are 48 pixels square, ten to a row. Adding 24 puts the pointer at the centre of the
  // database cell.
  g_CursorX = 48 * (ARCHIVES_CELL_DATABASE % 10) + 24;
  g_CursorY = 48 * (ARCHIVES_CELL_DATABASE / 10) + 24;
  const int before = g_MenuFrameCounter;
  // Key 1 on frame 1 opens the database, and key 2 on frame 3 leaves it again.
  test_support::ScriptKeys({{kKey1, 0, 1, 1}, {kKey2, 0, 3, 3}});
  EXPECT_EQ(RunArchivesFrame(), 0);
  test_support::ScriptKeys({});
  EXPECT_EQ(g_MenuFrameCounter - before, 3) << "the hub's frame and two database frames before key 2";
  EXPECT_EQ(g_CurrentSlot, 0) << "opened on entry 0 whatever was shown before";
}

} // namespace
