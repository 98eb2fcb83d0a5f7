// The range checks the soak runs after every battle frame: a battle a few hundred frames in
// passes them, and each fault a pool or a global index can hold is reported by its checker
// (one case per law, each on that battle's state with the one field broken).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/loop_fixture.h"
#include "enemies/enemy_types.h"
#include "support/pool_checks.h"

namespace {

constexpr int kStageId = 2;

class PoolChecks : public loop_test::BattleTest {
protected:
  // A battle of the third stage 300 frames in, every weapon firing: shots, enemies and
  // bullets on the field.
  void SetUp() override {
    BattleTest::SetUp();
    loop_test::StrongLoadout(600);
    g_StageId = kStageId;
    InitBattle();
    loop_test::ScriptKeys({{g_KeyBindings[0], 0, 1, 300},
                           {g_KeyBindings[1], 0, 1, 300},
                           {g_KeyBindings[2], 0, 1, 300}});
    for (int n = 0; n < 300; ++n) RunBattleFrame();
    kit::ClearActiveInputScript();
  }

  static std::string Faults(pool_checks::Tracker* tracker) {
    pool_checks::Report report;
    pool_checks::CheckAll(kStageId, tracker, &report);
    std::string all;
    for (const std::string& f : report.faults) all += f + "\n";
    return all;
  }

  template <class Pred>
  static int FirstSlot(int count, Pred inUse) {
    for (int i = 0; i < count; ++i)
      if (inUse(i)) return i;
    return -1;
  }
};

TEST_F(PoolChecks, ABattleInProgressPassesAndEachBrokenFieldIsReported) {
  pool_checks::Tracker clean;
  ASSERT_EQ(Faults(&clean), "");
  const int shot = FirstSlot(SHOT_SLOT_COUNT, ShotSlotInUse);
  const int enemy = FirstSlot(ENEMY_SLOT_COUNT, EnemySlotInUse);
  const int bullet = FirstSlot(BULLET_SLOT_COUNT, BulletSlotInUse);
  ASSERT_GE(shot, 0);
  ASSERT_GE(enemy, 0);
  ASSERT_GE(bullet, 0);
  // The field to break (a reference and the value that breaks it) and the report it makes.
  // The first number past the last enemy type (a new type moves it on).
  const int pastLastType = ENEMY_TYPE_LAST + 1;
  const std::string pastLastFault = "type " + std::to_string(pastLastType);
  struct Case {
    int* field;
    int value;
    const char* fault;
  } cases[] = {
      {&g_ShotType[shot], 57, "type 57"},
      {&g_ShotAttr[shot], 4, "attributes 4"},
      {&g_ShotCarry[shot], -1, "carry -1"},
      {&g_EnemyType[enemy], 106, "type 106"},
      {&g_EnemyType[enemy], pastLastType, pastLastFault.c_str()},
      {&g_EnemyFlags[enemy], 4, "flags 4"},
      {&g_EnemyAge[enemy], -1, "age -1"},
      {&g_EnemyDeathTimer[enemy], -1, "death timer -1"},
      {&g_LiveEnemyCount, g_LiveEnemyCount + 1, "live count"},
      {&g_BossMaxHp, -1, "boss maximum HP -1"},
      {&g_BulletType[bullet], 51, "type 51"},
      {&g_BulletAge[bullet], -1, "age -1"},
      {&g_PopupTimer[3], 201, "popup 3: timer 201"},
      {&g_StageId, kStageId + 1, "stage id 3"},
      {&g_SlotWeaponType[1], 0, "weapon slot 1: type 0"},
      {&g_SlotCooldown[2], -1, "weapon slot 2: cooldown -1"},
      {&g_StarStoneId, STAR_STONE_COUNT, "star stone 13"},
      {&g_PartSlotId[4], PART_ID_COUNT, "part slot 4: part 64"},
      {&g_Level, 100, "level 100"},
      {&g_NextItemType, ITEM_PUDDING - 1, "next item type 191"},
      {&g_BossRushOrder[5], 18, "boss rush order 5: 18"},
      {&g_BossRushOrder[6], g_BossRushOrder[7], "boss rush order 7"},
      {&g_BackgroundIndex, BACKGROUND_IMAGE_COUNT, "background 26"},
      {&g_ReplaySpeed, 9, "replay speed 9"},
      {&g_ScoreCutPercent, 100, "score cut 100%"},
      {&g_CurrentSlot, 201, "current slot 201"},
      {&g_NewSlot, -1, "new slot -1"},
      {&g_PlayerHp, PlayerHpCap() + 1, "above its maximum"},
      {&g_SkillGauge, -1, "skill gauge -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const int kept = *c.field;
    *c.field = c.value;
    pool_checks::Tracker tracker;
    EXPECT_NE(Faults(&tracker).find(c.fault), std::string::npos) << Faults(&tracker);
    *c.field = kept;
    EXPECT_EQ(Faults(&tracker), "");
  }
}

TEST_F(PoolChecks, BulletCellsExplosionStylesLivesPopupTextsAndEnergy) {
  const int bullet = FirstSlot(BULLET_SLOT_COUNT, [](int i) {
    return BulletSlotInUse(i) && g_BulletType[i] != BULLET_TYPE_EXPLOSION;
  });
  ASSERT_GE(bullet, 0);
  pool_checks::Tracker tracker;
  g_BulletSprite[bullet] = BULLET_CELL_COUNT;
  EXPECT_NE(Faults(&tracker).find("cell 32"), std::string::npos);
  // The same slot as an explosion: its style, then its age against the style's life.
  g_BulletType[bullet] = BULLET_TYPE_EXPLOSION;
  g_BulletSprite[bullet] = EXPLOSION_STYLE_COUNT + 1;
  EXPECT_NE(Faults(&tracker).find("style 12"), std::string::npos);
  g_BulletSprite[bullet] = 3;
  g_BulletAge[bullet] = ExplosionLife(3);
  EXPECT_EQ(Faults(&tracker), "");
  g_BulletAge[bullet] = ExplosionLife(3) + 1;
  EXPECT_NE(Faults(&tracker).find("past its life"), std::string::npos);
  RemoveBullet(bullet);

  for (char& c : g_PopupText[7]) c = 'x';
  EXPECT_NE(Faults(&tracker).find("popup 7: text without its end"), std::string::npos);
  g_PopupText[7][0] = '\0';

  g_SlotEnergy[0] = -0.5f;
  EXPECT_NE(Faults(&tracker).find("weapon slot 0: energy"), std::string::npos);
  // Above the cap it is not a fault: the next regeneration caps it.
  g_SlotEnergy[0] = float(g_SlotEnergyMax[0] + 500);
  EXPECT_EQ(Faults(&tracker), "");
}

// An object may leave the field for a while (the halberd's thrust, explosions around the
// falling ship); only one left beyond reach for more than 600 frames in a row is reported,
// once. A repeated value in the boss-rush order is one only until the final boss deals its
// deck into the first five entries.
TEST_F(PoolChecks, ObjectsLeftBeyondReachAndTheOrderAfterTheFinalBoss) {
  const int shot = FirstSlot(SHOT_SLOT_COUNT, ShotSlotInUse);
  ASSERT_GE(shot, 0);
  pool_checks::Tracker tracker;
  g_ShotY[shot] = -FIELD_HEIGHT - 1;
  for (int n = 0; n < pool_checks::kLingerFrames; ++n) ASSERT_EQ(Faults(&tracker), "") << n;
  EXPECT_NE(Faults(&tracker).find("left at"), std::string::npos);
  EXPECT_EQ(Faults(&tracker), "") << "told once";
  g_ShotY[shot] = -FIELD_HEIGHT; // back on reach: the count starts again
  EXPECT_EQ(Faults(&tracker), "");
  EXPECT_EQ(tracker.shots[shot], 0);

  const int enemy = FirstSlot(ENEMY_SLOT_COUNT, EnemySlotInUse);
  ASSERT_GE(enemy, 0);
  g_BossRushOrder[16] = g_BossRushOrder[17];
  EXPECT_NE(Faults(&tracker).find("again"), std::string::npos);
  const int type = g_EnemyType[enemy];
  g_EnemyType[enemy] = pool_checks::kFinalBossType;
  EXPECT_EQ(Faults(&tracker), "");
  g_EnemyType[enemy] = type;
  EXPECT_EQ(Faults(&tracker), "") << "the final boss entered in this battle";
}

} // namespace
