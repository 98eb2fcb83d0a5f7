// The enemy family: a kill's rewards and explosion, an escape, a minion's death.
#include <gtest/gtest.h>

#include "enemies/enemy_family.h"
#include "enemies/pools_fixture.h"
#include "state/player_state.h"

namespace {

// Each test starts from a field cleared by ClearBattleField, so the slots, the pools and the
// battle counters checked below begin empty.
class EnemyFamily : public ::testing::Test {
protected:
  void SetUp() override { ClearBattleField(); }
};

// Each case pays base * (100 - cut) / 100 in integer arithmetic: 10 with a cut of 37 gives 630 /
// 100 = 6, and 60 with a cut of 99 gives 60 / 100 = 0.
TEST_F(EnemyFamily, KillPaysScoreLessTheCut) {
  struct Case {
    int base, cut, score;
  } cases[] = {{10, 37, 6}, {60, 99, 0}, {60, 0, 60}, {250, 50, 125}};
  for (const Case& c : cases) {
    // Cleared per case because the score accumulates and slot 4 is reused by every case.
    ClearBattleField();
    g_ScoreCutPercent = c.cut;
    PlaceEnemy(4, 1, 100, 100, 24, 24);
    g_CurrentSlot = 4;
    KillRegularEnemy(1, 1, c.base, 0, 0);
    EXPECT_EQ(g_BattleScore, c.score) << c.base << " cut " << c.cut;
  }
}

TEST_F(EnemyFamily, KillPaysExpCounterComboAndFreesTheSlot) {
  PlaceEnemy(2, 5, 300, 150, 36, 48);
  g_Combo = 2;
  g_ComboTotal = 5;
  g_Exp = 1000;
  g_CurrentSlot = 2;
  // The checks below show explosion style 3, a base score of 40, 12 experience and kill-count
  // index 17.
  KillRegularEnemy(3, 1, 40, 12, 17);
  EXPECT_FALSE(EnemySlotInUse(2));
  EXPECT_EQ(g_Exp, 1012);
  EXPECT_EQ(g_KillCounts[17], 1);
  EXPECT_EQ(g_Combo, 3);
  EXPECT_EQ(g_ComboTotal, 8); // the new combo is added
  EXPECT_EQ(g_BattleKills, 1);
  EXPECT_EQ(g_LiveEnemyCount, 0);

  // Its explosion: at its position, in its style, scaled by its box (84 / 64).
  EXPECT_EQ(g_NewSlot, 0);
  EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION);
  EXPECT_EQ(g_BulletX[0], 300);
  EXPECT_EQ(g_BulletY[0], 150);
  EXPECT_EQ(g_BulletSprite[0], 3);
  // The scale is the dying box's width plus height over 64: (36 + 48) / 64 = 84 / 64 = 1.3125.
  EXPECT_FLOAT_EQ(g_BulletAngle[0], 1.3125f);
}

// A nonzero g_BossMaxHp marks a boss fight, where the explosion keeps scale 1 whatever the box.
TEST_F(EnemyFamily, KillDuringABossFightExplodesAtScaleOne) {
  g_BossMaxHp = 5000;
  PlaceEnemy(9, 5, 0, 0, 36, 48);
  g_CurrentSlot = 9;
  KillRegularEnemy(1, 1, 10, 1, 3);
  EXPECT_FLOAT_EQ(g_BulletAngle[g_NewSlot], 1.0f);
}

// Power 3 in every bullet slot leaves none free, so the explosion is dropped and g_NewSlot stays
// at BULLET_SLOT_COUNT, yet the score and the kill are still paid.
TEST_F(EnemyFamily, KillWithAFullBulletPoolStillPays) {
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 3;
  PlaceEnemy(0, 1, 0, 0, 24, 24);
  g_CurrentSlot = 0;
  KillRegularEnemy(1, 1, 10, 2, 0);
  EXPECT_EQ(g_NewSlot, BULLET_SLOT_COUNT);
  EXPECT_EQ(g_BattleScore, 10);
  EXPECT_EQ(g_BattleKills, 1);
}

// An escape frees the slot and counts in g_EscapedCount but pays no score; only the running combo
// is reset.
TEST_F(EnemyFamily, EscapeResetsTheComboButNotItsTotal) {
  PlaceEnemy(1, 30, -40, 100, 24, 24);
  g_Combo = 4;
  g_ComboTotal = 10;
  g_CurrentSlot = 1;
  EscapeEnemy();
  EXPECT_FALSE(EnemySlotInUse(1));
  EXPECT_EQ(g_Combo, 0);
  EXPECT_EQ(g_ComboTotal, 10);
  EXPECT_EQ(g_EscapedCount, 1);
  EXPECT_EQ(g_LiveEnemyCount, 0);
  EXPECT_EQ(g_BattleScore, 0);
}

// Slot 1 dies as a minion, counted only under kill index 151 with a style 1 explosion; slot 2
// departs with no explosion; of three live enemies only slot 0 remains, and neither end counts a
// battle kill, an escape or a combo step.
TEST_F(EnemyFamily, DepartureAndMinionDeathCountNoKillOrCombo) {
  PlaceEnemy(0, 8, 500, 240, 100, 100);
  PlaceEnemy(1, 10, 400, 100, 20, 20);
  PlaceEnemy(2, 196, 400, 100, 0, 0);
  g_Combo = 3;
  g_CurrentSlot = 1;
  KillMinion(2, 151);
  g_CurrentSlot = 2;
  DepartEnemy();
  EXPECT_EQ(g_KillCounts[151], 1);
  EXPECT_EQ(g_LiveEnemyCount, 1);
  EXPECT_EQ(g_Combo, 3);
  EXPECT_EQ(g_EscapedCount, 0);
  EXPECT_EQ(g_BattleKills, 0);
  EXPECT_EQ(g_BattleScore, 0);
  EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION); // the minion exploded, style 1
  EXPECT_EQ(g_BulletSprite[0], 1);
  EXPECT_FALSE(BulletSlotInUse(1));                  // the departure did not
}

// The dropper's 160 goes into the crystal's ParamA, not the score. With freeBeforeDrop the
// dropper's slot 3 is freed before the crystal is placed, so the crystal takes it; otherwise slots
// 0 to 3 are held and the crystal goes to 4. Either way the live count stays at 4, experience goes
// 7 + 20 = 27, the combo 1 to 2 and its total 1 + 2 = 3.
TEST_F(EnemyFamily, CrystalDropperPaysThroughItsCrystalAndKeepsTheLiveCount) {
  struct Case {
    bool freeBeforeDrop;
    int crystalSlot;
  } cases[] = {{true, 3}, {false, 4}}; // freed first: the crystal takes the enemy's own slot
  for (const Case& c : cases) {
    ClearBattleField();
    g_PlayerX = 100;
    g_ScoreCutPercent = 50;
    // Slots 0 to 2 are filled so that, with the dropper still in 3, the first free slot is 4.
    for (int s = 0; s < 3; ++s) PlaceEnemy(s, 106, 0, 0, 24, 24);
    PlaceEnemy(3, 28, 400, 250, 32, 32);
    g_Combo = 1;
    g_ComboTotal = 1;
    g_Exp = 7;
    g_SpawnPower = -1;
    g_CurrentSlot = 3;
    KillCrystalDropper(3, 160, 20, 30, c.freeBeforeDrop);
    EXPECT_EQ(g_NewSlot, c.crystalSlot) << c.freeBeforeDrop;
    EXPECT_EQ(g_EnemyType[c.crystalSlot], ITEM_SCORE_CRYSTAL) << c.freeBeforeDrop;
    EXPECT_EQ(g_EnemyX[c.crystalSlot], 400);
    EXPECT_EQ(g_EnemyY[c.crystalSlot], 250);
    EXPECT_EQ(g_EnemyParamA[c.crystalSlot], 160); // its value, paid only when collected
    EXPECT_EQ(EnemySlotInUse(3), c.freeBeforeDrop) << c.freeBeforeDrop;
    EXPECT_EQ(g_LiveEnemyCount, 4) << c.freeBeforeDrop; // +1 crystal, -1 enemy
    EXPECT_EQ(g_BattleScore, 0);
    EXPECT_EQ(g_Exp, 27);
    EXPECT_EQ(g_KillCounts[30], 1);
    EXPECT_EQ(g_Combo, 2);
    EXPECT_EQ(g_ComboTotal, 3);
    EXPECT_EQ(g_BattleKills, 1);
    EXPECT_EQ(g_BulletType[0], BULLET_TYPE_EXPLOSION); // explosion scaled by the dying box
    // The dropper's box is 32 by 32, so (32 + 32) / 64 = 1.0.
    EXPECT_FLOAT_EQ(g_BulletAngle[0], 1.0f);
  }
}

} // namespace
