// The pickup items: their drift from the spawn position, the collection box, each item's
// effect and counters, leaving the field, the boss rush's repair item and the score crystal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "enemies/enemy_routines.h"
#include "enemies/pools_fixture.h"
#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"
#include "state/loadout_state.h"
#include "state/player_state.h"
#include "state/slot_gauges.h"

namespace {

// A short silent WAV, loaded once as the pickup sound so that its plays can be counted.
int LoadTestSound() {
  static int handle = -2;
  if (handle != -2) return handle;
  std::vector<unsigned char> b;
  auto put = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF"); put(36 + 8, 4); tag("WAVE");
  tag("fmt "); put(16, 4); put(1, 2); put(1, 2); put(22050, 4); put(44100, 4); put(2, 2);
  put(16, 2);
  tag("data"); put(8, 4); put(0, 4); put(0, 4);
  // A file of this process's own: test programs run side by side.
  const std::string path = std::string(POKERONE_TEST_BUILD_DIR) + "/pickups_test_sound.wav." +
                           std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return handle = -1;
  const bool written = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  if (std::fclose(f) != 0 || !written) return handle = -1;
  handle = LoadSoundFile(path.c_str(), 3);
  std::remove(path.c_str());
  return handle;
}

class Pickups : public ::testing::Test {
protected:
  void SetUp() override {
    ClearBattleField();
    g_StageId = 0;
    g_BattleFrame = 100;
    SetShip(300, 240, 24, 24);
    g_Level = 0;
    g_Armor = 100;
    g_PlayerHp = 50;
    for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
      g_SlotEnergy[s] = 0.0f;
      g_SlotRegenClass[s] = s + 1;
    }
    g_SkillCost = 30000;
    g_SkillGauge = 0;
    g_SkillTimer = 0;
    g_StarStoneTime = 600;
    g_AbilityLevel[10] = 4;
    g_NoPickupCounter = 2;
    g_BossRushTomatoes = 3;
    g_BossHpDetail = 0;
    g_BlinkTimer = 0;
    g_Barrier = 0;
    g_BarrierRecharging = 1;
  }

  // The ship's own position (tenths) and the one the passes see, with its box.
  static void SetShip(int x, int y, int w, int h) {
    g_PlayerX10 = x * 10;
    g_PlayerY10 = y * 10;
    g_PlayerX = x;
    g_PlayerY = y;
    g_PlayerHitWidth = w;
    g_PlayerHitHeight = h;
  }

  // Spawns an item through the timed entry and returns its slot.
  static int Spawn(int type, int x, int y) {
    SpawnEnemy(type, g_BattleFrame, x, y);
    return g_NewSlot;
  }

  // An item resting at (x, y): spawned far from the ship, then placed without drift.
  static int Rest(int type, int x, int y) {
    const int slot = Spawn(type, 320, 600);
    g_EnemyX[slot] = x;
    g_EnemyY[slot] = y;
    g_EnemyVx[slot] = 0;
    g_EnemyVy[slot] = 0;
    return slot;
  }

  // An item right on the ship, collected by the next enemy pass.
  static void Collect(int type) {
    Rest(type, g_PlayerX10 / 10, g_PlayerY10 / 10);
    UpdateEnemies();
  }
};

TEST_F(Pickups, TheSpawnPositionChoosesTheDrift) {
  struct Case {
    int type, x, y, vx, vy;
  } cases[] = {
      {192, 0, 200, 2, 0},    {194, 640, 0, -2, 0}, // the x tests come first
      {195, 630, 0, 0, 2},    {196, 630, 480, 0, -2},
      {197, 300, 300, 0, -2}, {200, 0, 0, 2, 0},    {198, 640, 480, -2, 0},
      {201, 0, 100, 3, 0},    {201, 500, 0, 0, 3},  {193, 100, 480, 0, -2},
  };
  for (const Case& c : cases) {
    ClearBattleField();
    const int slot = Spawn(c.type, c.x, c.y);
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(g_EnemyType[slot], c.type);
    EXPECT_EQ(g_EnemyVx[slot], c.vx) << c.type << " at " << c.x << "," << c.y;
    EXPECT_EQ(g_EnemyVy[slot], c.vy) << c.type << " at " << c.x << "," << c.y;
    EXPECT_EQ(g_EnemyX[slot], c.x);
    EXPECT_EQ(g_EnemyY[slot], c.y);
    EXPECT_EQ(g_EnemyContactDamage[slot], 10);
    EXPECT_EQ(g_EnemyHp[slot], 50);
    EXPECT_EQ(g_EnemyHitWidth[slot], 0); // neither shot nor rammed
    EXPECT_EQ(g_EnemyHitHeight[slot], 0);
    EXPECT_EQ(g_LiveEnemyCount, 1);
  }
}

TEST_F(Pickups, AFullPoolDropsTheSpawnSilently) {
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) PlaceEnemy(s, 2, s, 0, 24, 24);
  for (int type = 192; type <= 201; ++type) {
    g_SpawnPower = 500;
    SpawnEnemy(type, g_BattleFrame, 320, 240);
    EXPECT_EQ(g_NewSlot, ENEMY_SLOT_COUNT) << type;
  }
  EXPECT_EQ(g_LiveEnemyCount, ENEMY_SLOT_COUNT);
  for (int s = 0; s < ENEMY_SLOT_COUNT; ++s) EXPECT_EQ(g_EnemyType[s], 2);
}

TEST_F(Pickups, TheCollectionBoxIsStrictAndWidenedBy24) {
  struct Case {
    int w, h, x, y;
    bool collected;
  } cases[] = {
      {24, 24, 135, 240, true},  {24, 24, 136, 240, false}, // 100 + 12 + 24 = 136
      {24, 24, 65, 240, true},   {24, 24, 64, 240, false},
      {24, 24, 100, 275, true},  {24, 24, 100, 276, false},
      {24, 24, 135, 275, true},  {24, 40, 100, 283, true},  {24, 40, 100, 284, false},
      {0, 0, 123, 263, true},    {0, 0, 124, 240, false},   {0, 0, 100, 216, false},
  };
  for (const Case& c : cases) {
    ClearBattleField();
    g_PlayerHp = 50;
    SetShip(100, 240, c.w, c.h);
    const int slot = Rest(192, c.x, c.y);
    UpdateEnemies();
    EXPECT_EQ(EnemySlotInUse(slot), !c.collected) << "box " << c.w << "x" << c.h << " item at "
                                                  << c.x << "," << c.y;
    EXPECT_EQ(g_PlayerHp, c.collected ? 100 : 50);
  }
}

TEST_F(Pickups, OnlyTheShipItselfCollectsNotTheDecoy) {
  SetShip(100, 240, 24, 24);
  g_PlayerX = 400; // the passes see the decoy here
  const int slot = Rest(192, 400, 240);
  UpdateEnemies();
  EXPECT_TRUE(EnemySlotInUse(slot));
  g_EnemyX[slot] = 110;
  UpdateEnemies();
  EXPECT_FALSE(EnemySlotInUse(slot));
}

TEST_F(Pickups, EveryCollectionCountsItsEntryAndMostLowerTheNoPickupCounter) {
  struct Case {
    int type, counter, noPickupDrop;
  } cases[] = {{192, 190, 1}, {193, 191, 1}, {194, 192, 1}, {195, 193, 1}, {196, 194, 1},
               {197, 195, 1}, {198, 196, 1}, {199, 197, 0}, {200, 198, 1}, {201, 199, 0}};
  for (const Case& c : cases) {
    SetUp();
    g_SpawnPower = 100;
    Collect(c.type);
    EXPECT_EQ(g_LiveEnemyCount, 0) << c.type;
    EXPECT_FALSE(EnemySlotInUse(0)) << c.type;
    for (int k = 0; k < KILL_COUNTER_COUNT; ++k)
      EXPECT_EQ(g_KillCounts[k], k == c.counter ? 1 : 0) << c.type << " counter " << k;
    EXPECT_EQ(g_NoPickupCounter, 2 - c.noPickupDrop) << c.type;
    EXPECT_EQ(g_BattleKills, 0);
    EXPECT_EQ(g_Combo, 0);
  }
}

TEST_F(Pickups, HpItemsHealAndCapAtTheMaximum) {
  struct Case {
    int type, armor, level, hp, after;
  } cases[] = {
      {192, 100, 0, 20, 70},   {192, 100, 0, 80, 100}, // capped at 5 x 0 + 100
      {193, 103, 2, 50, 72},   {193, 103, 2, 113, 113}, // + 103 / 5 + 2 = 22; full stays full
      {196, 103, 2, 50, 61},   {196, 100, 0, 95, 100},  // + (2 x 5 + 103) / 10 = 11
      {201, 100, 3, 1, 115},
  };
  for (const Case& c : cases) {
    SetUp();
    g_Armor = c.armor;
    g_Level = c.level;
    g_PlayerHp = c.hp;
    Collect(c.type);
    EXPECT_EQ(g_PlayerHp, c.after) << c.type << " from " << c.hp;
  }
}

TEST_F(Pickups, EnergyItemsFillEverySlotUnbounded) {
  struct Case {
    int type;
    float e0, e1, e2;
  } cases[] = {{194, 1000, 1000, 1000},
               {195, 200, 400, 600}, // 200 x class 1, 2, 3
               {196, 100, 200, 300},
               {201, 99999, 99999, 99999}};
  for (const Case& c : cases) {
    SetUp();
    g_SlotEnergyMax[0] = g_SlotEnergyMax[1] = g_SlotEnergyMax[2] = 100;
    Collect(c.type);
    EXPECT_FLOAT_EQ(g_SlotEnergy[0], c.e0) << c.type;
    EXPECT_FLOAT_EQ(g_SlotEnergy[1], c.e1) << c.type;
    EXPECT_FLOAT_EQ(g_SlotEnergy[2], c.e2) << c.type;
  }
}

TEST_F(Pickups, TheAppleFillsTheGaugeAndNeverStretchesASkillPastOneDuration) {
  // L = 4, stone time 600: a skill lasts (4 + 16) x 600 / 20 = 600 frames; the apple adds 400.
  struct Case {
    int timerBefore, timerAfter;
  } cases[] = {{0, 0}, {100, 500}, {250, 600}, {599, 600}, {-3, -3}};
  for (const Case& c : cases) {
    SetUp();
    g_SkillCost = 45000;
    g_SkillTimer = c.timerBefore;
    Collect(197);
    EXPECT_EQ(g_SkillGauge, 45000);
    EXPECT_EQ(g_SkillTimer, c.timerAfter) << "from " << c.timerBefore;
  }
}

TEST_F(Pickups, TheGogglesKillEveryEnemyAtItsNextUpdateButSpareOtherItems) {
  // Type 106 has no routine: the two stand in for a boss in slot 0 and an enemy, so only their
  // HP tells what the goggles did.
  PlaceEnemy(0, 106, 480, 180, 100, 100);
  g_EnemyHp[0] = 9000;
  PlaceEnemy(1, 106, 500, 100, 24, 24);
  const int goggles = Rest(198, 300, 240);
  const int other = Rest(192, 600, 100);
  g_PlayerHp = 40;
  UpdateEnemies();
  EXPECT_FALSE(EnemySlotInUse(goggles));
  for (int s : {0, 1, other}) EXPECT_EQ(g_EnemyHp[s], 0) << s;
  EXPECT_TRUE(EnemySlotInUse(other));
  EXPECT_EQ(g_BossHpDetail, 1);
  EXPECT_EQ(g_BlinkTimer, 180);
  EXPECT_EQ(g_Barrier, 100 / 10 + 30);
  EXPECT_EQ(g_BarrierRecharging, 0);
  EXPECT_EQ(g_PlayerHp, 40);
  UpdateEnemies(); // the item ignores its HP and drifts on
  EXPECT_TRUE(EnemySlotInUse(other));
}

TEST_F(Pickups, TheExpItemAndTheTomatoPayExpAndTheTomatoHalvesTheSkillCost) {
  struct Case {
    int cost, after;
  } cases[] = {{45000, 30000}, {80000, 40000}, {30000, 30000}, {60001, 30000}};
  for (const Case& c : cases) {
    SetUp();
    g_Exp = 500;
    g_SkillCost = c.cost;
    g_SkillGauge = 7;
    Collect(201);
    EXPECT_EQ(g_SkillCost, c.after) << c.cost;
    EXPECT_EQ(g_SkillGauge, c.after) << c.cost;
    EXPECT_EQ(g_Exp, 1500);
    EXPECT_EQ(g_BossRushTomatoes, 2);
    EXPECT_EQ(g_BossHpDetail, 1);
    EXPECT_EQ(g_Barrier, 40);
    EXPECT_EQ(g_BarrierRecharging, 0);
  }
  SetUp();
  g_Exp = 500;
  Collect(200);
  EXPECT_EQ(g_Exp, 1500);
  EXPECT_EQ(g_PlayerHp, 50); // the level and its HP follow in the status-bar pass
}

TEST_F(Pickups, AnItemLeavingTheFieldIsGoneWithoutEffectOrEscape) {
  g_Combo = 7;
  const int slot = Spawn(201, 640, 100); // drifts left at 3
  g_EnemyX[slot] = -18;
  UpdateEnemies(); // -21: outside the margin
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_LiveEnemyCount, 0);
  EXPECT_EQ(g_EscapedCount, 0);
  EXPECT_EQ(g_Combo, 7);
  EXPECT_EQ(g_BossRushTomatoes, 3); // an uncollected tomato is not used up
  EXPECT_EQ(g_PlayerHp, 50);

  // On the margin itself it stays; and one collected as it crosses counts out once.
  const int edge = Rest(192, 660, 500);
  UpdateEnemies();
  EXPECT_TRUE(EnemySlotInUse(edge));
  SetShip(5, 240, 24, 24);
  g_EnemyX[edge] = -19;
  g_EnemyY[edge] = 240;
  g_EnemyVx[edge] = -2;
  UpdateEnemies();
  EXPECT_FALSE(EnemySlotInUse(edge));
  EXPECT_EQ(g_LiveEnemyCount, 0);
  EXPECT_EQ(g_PlayerHp, 100);
}

TEST_F(Pickups, ThePickupSoundFollowsTheSoundSetting) {
  const int sound = LoadTestSound();
  ASSERT_GE(sound, 0);
  g_SoundHandles[SE_PICKUP] = sound;
  for (int setting : {0, 1, 2}) {
    g_SettingSoundEffects = setting;
    const uint64_t before = kit::g_Audio.startCounter;
    Collect(194);
    g_SpawnPower = 10;
    Rest(199, 300, 240);
    UpdateEnemies();
    EXPECT_EQ(kit::g_Audio.startCounter - before, setting < 2 ? 2u : 0u) << setting;
  }
}

TEST_F(Pickups, InTheBossRushTheRepairItemIsA99BoxDriftingTowardTheShip) {
  g_StageId = 19;
  struct Case {
    int x, y, shipX, vx, keptX, keptY;
  } cases[] = {{700, -30, 100, -2, 640, 0}, {50, 200, 300, 2, 50, 200},
               {-40, 520, 300, 2, 0, 480}, {300, 300, 300, -2, 300, 300}};
  for (const Case& c : cases) {
    ClearBattleField();
    SetShip(c.shipX, 240, 24, 24);
    g_PlayerX10 = 0; // the side is taken from the ship as the passes see it
    const int slot = Spawn(193, c.x, c.y);
    EXPECT_EQ(g_EnemyType[slot], ITEM_NINETY_NINE_BOX);
    EXPECT_EQ(g_EnemyVx[slot], c.vx) << c.x;
    EXPECT_EQ(g_EnemyVy[slot], 0);
    EXPECT_EQ(g_EnemyX[slot], c.keptX);
    EXPECT_EQ(g_EnemyY[slot], c.keptY);
  }
  // Collected, it counts and heals as a 99 box.
  SetUp();
  g_StageId = 19;
  Collect(193);
  EXPECT_EQ(g_KillCounts[194], 1);
  EXPECT_EQ(g_KillCounts[191], 0);
  EXPECT_EQ(g_PlayerHp, 60);
  // Outside the boss rush it stays a 15 short.
  SetUp();
  const int slot = Spawn(193, 700, -30);
  EXPECT_EQ(g_EnemyType[slot], 193);
  EXPECT_EQ(g_EnemyX[slot], 700);
}

class ScoreCrystal : public Pickups {
protected:
  int SpawnCrystal(int x, int y, int value) {
    g_SpawnX = x;
    g_SpawnY = y;
    g_SpawnPower = value;
    SpawnEnemyType199();
    return g_NewSlot;
  }
};

TEST_F(ScoreCrystal, FliesAwayFromTheShipThenTurnsBack) {
  SetShip(100, 240, 24, 24);
  const int slot = SpawnCrystal(400, 240, 160);
  EXPECT_EQ(g_EnemyVx[slot], 2);
  EXPECT_EQ(g_EnemyParamC[slot], -1);
  EXPECT_EQ(g_EnemyParamA[slot], 160);
  // Ages 1..9 at +2, then the speed falls by 1 every 10 frames.
  std::vector<int> xs;
  for (int f = 0; f < 60; ++f) {
    UpdateEnemies();
    xs.push_back(g_EnemyX[slot]);
  }
  EXPECT_EQ(xs[0], 402);
  EXPECT_EQ(xs[9], 420);  // age 10: moved, then vx 1
  EXPECT_EQ(xs[19], 430); // age 20: vx 0
  EXPECT_EQ(xs[29], 430); // age 30: vx -1
  EXPECT_EQ(xs[39], 420);
  EXPECT_EQ(g_EnemyY[slot], 240);

  // The ship on its right: the mirror image.
  ClearBattleField();
  SetShip(600, 240, 24, 24);
  const int right = SpawnCrystal(300, 100, 160);
  EXPECT_EQ(g_EnemyVx[right], -2);
  EXPECT_EQ(g_EnemyParamC[right], 1);
}

TEST_F(ScoreCrystal, IsPulledInNearTheShipAndCollectedByThePriorDistance) {
  SetShip(100, 240, 24, 24);
  g_ScoreCutPercent = 25;
  const int slot = SpawnCrystal(190, 240, 160); // d = 90 < 3 x 24 + 30
  UpdateEnemies();
  EXPECT_EQ(g_EnemyParamB[slot], (5 * 24 + 30 - 90) / 10); // 6
  EXPECT_EQ(g_EnemyX[slot], 184);
  EXPECT_EQ(g_EnemyVx[slot], 0);
  EXPECT_TRUE(EnemySlotInUse(slot));
  for (int f = 0; f < 20 && EnemySlotInUse(slot); ++f) UpdateEnemies();
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_BattleScore, 120); // 160 less a quarter
  EXPECT_EQ(g_KillCounts[197], 1);
  EXPECT_EQ(g_LiveEnemyCount, 0);
  EXPECT_EQ(g_NoPickupCounter, 2);
  EXPECT_EQ(g_BattleKills, 0);

  // At exactly w + 30 it is not yet taken.
  const int edge = SpawnCrystal(154, 240, 100);
  UpdateEnemies();
  EXPECT_TRUE(EnemySlotInUse(edge));
  EXPECT_EQ(g_BattleScore, 120);
}

TEST_F(ScoreCrystal, AfterFrame7200EveryCrystalHomesAt20PixelsAFrame) {
  SetShip(100, 240, 24, 24);
  const int slot = SpawnCrystal(600, 240, 60);
  g_BattleFrame = 7200; // on that frame a crystal out of the pull zone stays put
  UpdateEnemies();
  EXPECT_EQ(g_EnemyX[slot], 600);
  g_BattleFrame = 7201;
  UpdateEnemies();
  EXPECT_EQ(g_EnemyX[slot], 580);
  EXPECT_EQ(g_EnemyY[slot], 240);
  int frames = 1;
  while (EnemySlotInUse(slot) && frames < 100) {
    UpdateEnemies();
    ++frames;
  }
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_LE(frames, 26);
  EXPECT_EQ(g_BattleScore, 60);
}

TEST_F(ScoreCrystal, LeavesOnlyByItsXAndOnlyWhenOlderThan100) {
  SetShip(320, 240, 24, 24);
  // Out on the left early, it turns back and comes in again.
  const int early = SpawnCrystal(120, 240, 50);
  g_EnemyX[early] = -30;
  for (int f = 0; f < 60; ++f) UpdateEnemies();
  EXPECT_TRUE(EnemySlotInUse(early));
  EXPECT_EQ(g_EnemyX[early], 0); // -50 at age 10, -60 at 20, back to 0 at 60
  g_EnemyContactDamage[early] = 0;
  g_LiveEnemyCount = 0;

  // Held out on the left, with a y far below the field: gone once older than 100.
  const int slot = SpawnCrystal(120, 240, 50);
  g_EnemyX[slot] = -30;
  g_EnemyY[slot] = 900;
  g_EnemyVx[slot] = 0;
  g_EnemyParamC[slot] = 0;
  for (int f = 0; f < 100; ++f) UpdateEnemies();
  EXPECT_TRUE(EnemySlotInUse(slot)); // age 100: still in play
  UpdateEnemies();
  EXPECT_FALSE(EnemySlotInUse(slot));
  EXPECT_EQ(g_LiveEnemyCount, 0);
  EXPECT_EQ(g_BattleScore, 0);

  // Inside the field a crystal with a y far off stays, whatever its age.
  const int inside = SpawnCrystal(120, 240, 50);
  g_EnemyY[inside] = -900;
  g_EnemyVx[inside] = 0;
  g_EnemyParamC[inside] = 0;
  for (int f = 0; f < 150; ++f) UpdateEnemies();
  EXPECT_TRUE(EnemySlotInUse(inside));
}

} // namespace
