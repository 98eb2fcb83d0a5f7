// The bosses of stages 16 to 18 and their minions: entry, the death sequence with its rewards
// and the boss rush's items, and each boss's laws where they can fail: the lances that cost the
// stage-18 boss its HP, its speeds and push by HP, its fans; the stage-17 boss harmless until
// its first rebound, its bombs by HP, its ring, the bombs' arcs and pillars; the stage-16 boss's
// wrap, crawl and rest, its fans, and the dark matter's spread, gathering and scattering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "common/screen_utils.h"
#include "enemies/late_boss_fixture.h"

namespace {

// Every test starts from LateBossTest built with 16180, and the looping tests call SetUp again at
// the top of each case to start over.
class Bosses16To18 : public LateBossTest {
protected:
  Bosses16To18() : LateBossTest(16180) {}
};

// Pretends that the field is full, so that a boss releases no lances or motes this frame.
void HoldBackMinions() { g_LiveEnemyCount = ENEMY_SLOT_COUNT; }

// One expected entry row: the type and spawn point passed to SpawnEnemy, then what slot 0 must
// hold afterwards.
struct EntryCase {
  int type, spawnX, spawnY;
  int hp, contact, width, height, flags, x, y, age, vy;
};
// The rows show each boss placing itself its own way: 181 keeps whatever spawn point it is given,
// even 0,0, while 183 enters at 800,240 already aged 30 and harmless, and 185 at 720,240; only 181
// starts with a downward vy of 3.
constexpr EntryCase kEntries[] = {
    {181, 480, 180, 100000, 30, 120, 70, 0, 480, 180, 0, 3},
    {181, 0, 0, 100000, 30, 120, 70, 0, 0, 0, 0, 3},
    {183, 480, 180, 60000, 20, 80, 50, ENEMY_FLAG_HARMLESS, 800, 240, 30, 0},
    {185, 480, 180, 56000, 1, 70, 90, 0, 720, 240, 0, 0},
};

TEST_F(Bosses16To18, EnterSlotZeroOfAnEmptyFieldWithTheirRows) {
  for (const EntryCase& c : kEntries) {
    SetUp();
    PlaceEnemy(3, 199, 50, 50, 0, 0); // an item still on the field holds the boss back
    SpawnEnemy(c.type, g_BattleFrame, c.spawnX, c.spawnY);
    // With the item present no slot is taken and g_BossMaxHp stays 0, so the refused spawn leaves
    // no trace of a boss fight.
    EXPECT_FALSE(EnemySlotInUse(0)) << c.type;
    EXPECT_EQ(g_BossMaxHp, 0);

    SetUp();
    // Filling g_BossWork with 99 before the spawn lets the loop below prove that entry zeroes
    // every work word instead of keeping old values.
    for (int& w : g_BossWork) w = 99;
    SpawnEnemy(c.type, g_BattleFrame, c.spawnX, c.spawnY);
    ASSERT_TRUE(EnemySlotInUse(0)) << c.type;
    EXPECT_EQ(g_EnemyType[0], c.type);
    EXPECT_EQ(g_EnemyHp[0], c.hp);
    EXPECT_EQ(g_BossMaxHp, c.hp);
    EXPECT_EQ(g_EnemyContactDamage[0], c.contact);
    EXPECT_EQ(g_EnemyHitWidth[0], c.width);
    EXPECT_EQ(g_EnemyHitHeight[0], c.height);
    EXPECT_EQ(g_EnemyFlags[0], c.flags) << c.type;
    EXPECT_EQ(g_EnemyX[0], c.x) << c.type;
    EXPECT_EQ(g_EnemyY[0], c.y) << c.type;
    EXPECT_EQ(g_EnemyAge[0], c.age) << c.type;
    EXPECT_EQ(g_EnemyVx[0], 0);
    EXPECT_EQ(g_EnemyVy[0], c.vy) << c.type;
    for (int w : g_BossWork) EXPECT_EQ(w, 0) << c.type;
    EXPECT_EQ(g_LiveEnemyCount, 1);
    // Entry must draw nothing from the random sequence, so seeded draws in later tests line up
    // with the boss's own.
    ExpectDrawsSinceSeed(0);
  }
}

// minionCounter and counter are indices into g_KillCounts, not types: 181's lances count at 183
// and the boss at 182, 183's bombs at 181 and the boss at 180, 185's motes at 179 and the boss at
// 178.
struct DeathCase {
  int type, hp, age, minion, minionCounter, counter;
};
// Each boss with its minions on the field: lances, a bomb thrown at age 100, motes.
constexpr DeathCase kDeaths[] = {
    {181, 100000, 0, 182, 183, 182},
    {183, 60000, 100, 184, 181, 180},
    {185, 56000, 0, 186, 179, 178},
};

TEST_F(Bosses16To18, DeathTakesTheMinionsRuns150FramesStartsTheClearAndPaysOnce) {
  for (const DeathCase& c : kDeaths) {
    SCOPED_TRACE(c.type);
    SetUp();
    g_ScoreCutPercent = 37;
    g_Combo = 4;
    SpawnEnemy(c.type, g_BattleFrame, 480, 180);
    g_EnemyAge[0] = c.age;
    // Three frames give each boss time to put at least one minion on the field before its HP is
    // forced below zero.
    Frames(3);
    const int minions = EnemiesOfType(c.minion);
    ASSERT_GE(minions, 1);
    g_EnemyHp[0] = -10;
    // The position is taken before the death frame so the 148 frames below can check that the body
    // stays put.
    const int x = g_EnemyX[0], y = g_EnemyY[0];
    Frames(1);
    EXPECT_EQ(EnemiesOfType(c.minion), 0) << "the minions die with the boss";
    EXPECT_EQ(g_KillCounts[c.minionCounter], minions);
    // The first frame at HP -10 clears the minions and starts g_ClearTimer at 1, leaving only the
    // boss counted.
    EXPECT_EQ(g_ClearTimer, 1);
    EXPECT_EQ(g_LiveEnemyCount, 1);
    FramesWithBullets(148);
    EXPECT_TRUE(EnemySlotInUse(0));
    EXPECT_EQ(g_EnemyX[0], x) << "a dying boss does not move";
    EXPECT_EQ(g_EnemyY[0], y);
    EXPECT_EQ(g_BattleScore, 0);
    // That is frame 150 of the sequence: only now is the slot freed, with score, money and the
    // boss kill booked together.
    FramesWithBullets(1);
    EXPECT_FALSE(EnemySlotInUse(0));
    EXPECT_EQ(g_BattleScore, 12600); // 20000 less 37 percent
    EXPECT_EQ(g_Capital, 10000);
    EXPECT_EQ(g_KillCounts[c.counter], 1);
    EXPECT_EQ(g_BattleKills, 1) << "the minions count no kill";
    // The combo set before the fight is still 4, so a boss death neither raises nor resets it.
    EXPECT_EQ(g_Combo, 4);
    EXPECT_EQ(g_LiveEnemyCount, 0);
    EXPECT_EQ(g_BossMaxHp, c.hp) << "kept outside the boss rush";
    FramesWithBullets(3);
    EXPECT_EQ(g_BattleScore, 12600) << "paid once";
  }
}

TEST_F(Bosses16To18, InTheBossRushTheirDeathDropsTheItemsAndCountsTheBoss) {
  for (const DeathCase& c : kDeaths) {
    for (int tomatoes : {0, 1}) {
      SetUp();
      g_StageId = BOSS_RUSH_STAGE_ID;
      g_BossRushTomatoes = tomatoes;
      // With HP 0 from the start the boss begins dying on its first frame, and the live counts
      // below leave no room for minions.
      SpawnEnemy(c.type, g_BattleFrame, 0, 0);
      g_EnemyHp[0] = 0;
      FramesWithBullets(BOSS_DEATH_FRAMES);
      EXPECT_EQ(g_ClearTimer, 0) << c.type;
      EXPECT_EQ(g_BossRushDefeated, 1);
      EXPECT_EQ(g_BossMaxHp, 0);
      EXPECT_EQ(g_KillCounts[c.counter], 1);
      // With no tomatoes the one object left is the repair item; with one tomato in stock a tomato
      // joins it, making 2.
      EXPECT_EQ(g_LiveEnemyCount, tomatoes > 0 ? 2 : 1) << "the repair item, and the tomato";
      EXPECT_EQ(EnemiesOfType(ITEM_TOMATO), tomatoes);
    }
  }
}

TEST_F(Bosses16To18, DeathSoundsOfTheBossesAndSilentMinions) {
  for (const DeathCase& c : kDeaths)
    for (int setting = 0; setting < 3; ++setting) {
      SetUp();
      SpawnEnemy(c.type, g_BattleFrame, 480, 180);
      g_EnemyAge[0] = c.age;
      Frames(3);
      g_EnemyHp[0] = 0;
      const int sounds = SoundsStartedBy(setting, [] { FramesWithBullets(BOSS_DEATH_FRAMES); });
      // Settings 0 and 1 both give 30 starts over the whole death and setting 2 none; since the
      // minions die within the same span and every boss gives the same 30, they add no sound.
      EXPECT_EQ(sounds, setting < 2 ? 30 : 0) << c.type << ", setting " << setting;
    }
}

// ---- Type 181 and its lances ----

TEST_F(Bosses16To18, Stage18BossPaysALanceEachFrameUntilTheFieldHoldsTwenty) {
  // Each frame the boss spends 80 HP to release one lance; at full HP the cap is 20 objects, boss
  // included, reached after 19 lances.
  SpawnEnemy(181, g_BattleFrame, 480, 180);
  for (int frame = 1; frame <= 19; ++frame) {
    Frames(1);
    EXPECT_EQ(g_EnemyHp[0], 100000 - 80 * frame) << frame;
    EXPECT_EQ(EnemiesOfType(182), frame);
  }
  Frames(1);
  EXPECT_EQ(g_EnemyHp[0], 98480) << "1520 HP for 19 lances, then no more";
  EXPECT_EQ(EnemiesOfType(182), 19);
  EXPECT_EQ(g_LiveEnemyCount, 20);
  // Every 2000 HP lost allows one more object on the field.
  g_EnemyHp[0] = 98000;
  // At 98000 the cap becomes 21: the first of these frames adds one lance for 80 HP and the second
  // finds the field full, so HP ends at 98000 - 80 = 97920.
  Frames(2);
  EXPECT_EQ(EnemiesOfType(182), 20);
  EXPECT_EQ(g_EnemyHp[0], 97920);
}

TEST_F(Bosses16To18, Stage18BossCanDieOfItsOwnLancesWithTheFullRewards) {
  SpawnEnemy(181, g_BattleFrame, 480, 180);
  g_EnemyHp[0] = 50;
  Frames(1);
  // HP 50 less the lance's 80 leaves -30 in the very frame the lance is made.
  EXPECT_EQ(g_EnemyHp[0], -30);
  EXPECT_EQ(EnemiesOfType(182), 0) << "the lance it made saw its boss down in its first update";
  EXPECT_EQ(g_KillCounts[183], 1);
  EXPECT_EQ(g_ClearTimer, 0) << "the death starts with the next frame";
  Frames(1);
  EXPECT_EQ(g_ClearTimer, 1);
  // The death runs BOSS_DEATH_FRAMES counting the frame that started the timer; this test sets no
  // g_ScoreCutPercent and expects the full 20000.
  FramesWithBullets(BOSS_DEATH_FRAMES - 1);
  EXPECT_FALSE(EnemySlotInUse(0));
  EXPECT_EQ(g_BattleScore, 20000);
  EXPECT_EQ(g_Capital, 10000);
  EXPECT_EQ(g_KillCounts[182], 1);
}

TEST_F(Bosses16To18, Stage18BossSpeedPushAndFanChargeGrowAsItsHpFalls) {
  struct Case {
    // Fields: HP, push added to g_PlayerX10 in one frame, vy after bouncing off the top, and the
    // per-frame addition to g_BossWork[0]. Every row fits integer division: push 30 - hp/5000, vy
    // 4 - hp/50000, charge 20 - hp/10000; 49999 gives 21, 4 and 16.
    int hp, push, vyAtTop, fanCharge;
  } cases[] = {{100000, 10, 2, 10}, {99999, 11, 3, 11}, {50000, 20, 3, 15},
               {49999, 21, 4, 16}, {4999, 30, 4, 20}};
  for (const Case& c : cases) {
    SetUp();
    SpawnEnemy(181, g_BattleFrame, 480, 180);
    // Minions are held back so lance payments do not change HP between the case's two frames.
    HoldBackMinions();
    g_EnemyHp[0] = c.hp;
    // Y 0 with vy -3 puts the boss at the top edge moving up, so one frame must turn it down at
    // the speed for its HP; y 480 with vy 3 checks the bottom.
    g_EnemyY[0] = 0;
    g_EnemyVy[0] = -3;
    g_PlayerX10 = 1000;
    Frames(1);
    EXPECT_EQ(g_EnemyVy[0], c.vyAtTop) << c.hp;
    EXPECT_EQ(g_PlayerX10, 1000 + c.push) << c.hp;
    EXPECT_EQ(g_BossWork[0], c.fanCharge) << c.hp;
    g_EnemyY[0] = 480;
    g_EnemyVy[0] = 3;
    Frames(1);
    EXPECT_EQ(g_EnemyVy[0], -c.vyAtTop) << c.hp;
  }
  // It sways 40 px about x 600, 2 units a frame.
  SetUp();
  SpawnEnemy(181, g_BattleFrame, 480, 180);
  HoldBackMinions();
  float angle = 0.0f;
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    // X comes from the angle before this frame's step, scaled by 40 and truncated toward zero; the
    // angle is advanced in double and rounded back to float so the exact comparison holds.
    ASSERT_EQ(g_EnemyX[0], 600 + int(double(std::cos(angle)) * 40)) << i;
    angle = float(double(angle) + 0.03490547f);
    ASSERT_EQ(g_EnemyAngle[0], angle);
  }
}

// At full HP the charge grows 10 a frame, so 200 frames reach exactly 2000 without firing and
// frame 201 fires.
TEST_F(Bosses16To18, Stage18BossFansThreeChargingBulletsEvery200FramesAtFullHp) {
  SpawnEnemy(181, g_BattleFrame, 480, 180);
  HoldBackMinions();
  Frames(200);
  EXPECT_EQ(BulletsOfType(12), 0);
  EXPECT_EQ(g_BossWork[0], 2000);
  Frames(1);
  const int x = g_EnemyX[0], y = g_EnemyY[0];
  for (int k = 0; k < 3; ++k)
    ExpectBullet(k, {12, 15, 20, 25240, 1, 4, -5, -5 + 5 * k, -10, 0, 10}, "fan");
  EXPECT_EQ(g_BulletX[0], x);
  EXPECT_EQ(g_BulletY[0], y);
  // Slot 3 empty means exactly three bullets; the charge is back to 10 after the volley instead of
  // keeping the excess.
  EXPECT_FALSE(BulletSlotInUse(3));
  EXPECT_EQ(g_BossWork[0], 10);
}

TEST_F(Bosses16To18, LancesOrbitMirroredAtTheEdgesThenFlyLeftAndLeaveQuietly) {
  PlaceBossStandIn(300, 350);
  // Seeding 7 twice replays the same two draws: the lance takes its orbit length from
  // RandomUpTo(400) and its start heading in degrees from RandomUpTo(360), in that order.
  SeedRandom(7);
  const int orbitFrames = RandomUpTo(400);
  const int degrees = RandomUpTo(360);
  SeedRandom(7);
  SpawnEnemyType182();
  const int lance = g_NewSlot;
  EXPECT_EQ(g_EnemyHp[lance], 1);
  EXPECT_EQ(g_EnemyContactDamage[lance], 20);
  EXPECT_EQ(g_EnemyHitWidth[lance], 60);
  EXPECT_EQ(g_EnemyHitHeight[lance], 28);
  EXPECT_EQ(g_EnemyFlags[lance], ENEMY_FLAG_SHOT_IMMUNE);
  EXPECT_EQ(g_EnemyParamA[lance], orbitFrames);
  EXPECT_EQ(g_EnemyAngle[lance], float(degrees * double(DEGREE_UNIT)));

  // Straight below the boss: 140 px down, mirrored back at y 494.
  struct Case {
    // Each row: boss y, lance angle, and the lance's y after one orbit update about a boss at x
    // 300.
    int bossY;
    float angle;
    int wantY;
  } cases[] = {{350, 1.5707964f, 490}, {360, 1.5707964f, 488}, {120, 4.712389f, -8},
               {200, 4.712389f, 60}};
  // With boss y 360 straight down the lance would stand at 500, 6 past 494, so it is put back at
  // 488; at boss y 350 it reaches 490 and stays.
  for (const Case& c : cases) {
    g_EnemyY[0] = c.bossY;
    g_EnemyAngle[lance] = c.angle;
    g_EnemyParamA[lance] = 10;
    UpdateSlot(lance);
    EXPECT_EQ(g_EnemyY[lance], c.wantY) << c.bossY;
    EXPECT_EQ(g_EnemyX[lance], 300 + int(double(std::cos(c.angle)) * 140));
    // ParamA counts orbit frames down by one per update, and the angle grows by the same step the
    // boss uses for its sway.
    EXPECT_EQ(g_EnemyParamA[lance], 9);
    EXPECT_EQ(g_EnemyAngle[lance], float(double(c.angle) + 0.03490547f));
  }
  // Its orbit over: one more orbit frame, then 5 px a frame to the left from where it was.
  g_EnemyParamA[lance] = 0;
  UpdateSlot(lance);
  const int x = g_EnemyX[lance], y = g_EnemyY[lance];
  UpdateSlot(lance);
  EXPECT_EQ(g_EnemyX[lance], x - 5);
  EXPECT_EQ(g_EnemyY[lance], y);
  // Leftward flight moves 5 a frame, so -115 becomes -120, still on, and the next update toward
  // -125 removes it.
  g_EnemyX[lance] = -115;
  UpdateSlot(lance);
  EXPECT_TRUE(EnemySlotInUse(lance)) << "x -120 is still on";
  UpdateSlot(lance);
  EXPECT_FALSE(EnemySlotInUse(lance));
  // Leaving counts neither as an escape nor as a kill; only the slot is freed.
  EXPECT_EQ(g_LiveEnemyCount, 1);
  EXPECT_EQ(g_EscapedCount, 0);
  EXPECT_EQ(g_KillCounts[183], 0);
}

// ---- Type 183 and its fire bombs ----

TEST_F(Bosses16To18, Stage17BossIsHarmlessUntilItFirstReboundsOffTheLeftEdge) {
  SpawnEnemy(183, g_BattleFrame, 0, 0);
  int frames = 0;
  // The loop is bounded at 400 frames so a boss that never rebounds fails instead of hanging.
  while (g_EnemyFlags[0] == ENEMY_FLAG_HARMLESS && frames < 400) {
    const int vxBefore = g_EnemyVx[0];
    Frames(1);
    ++frames;
    if (g_EnemyFlags[0] == ENEMY_FLAG_HARMLESS) {
      ASSERT_GE(g_EnemyX[0], 0) << frames;
      ASSERT_LE(g_EnemyVx[0], vxBefore) << "it only speeds up leftward before the rebound";
    }
  }
  // The first frame without the harmless flag is the rebound: x is already below 0, vx is +10 and
  // vy has magnitude 5.
  EXPECT_EQ(g_EnemyFlags[0], 0) << "flags 0 from the rebound on: touching it hurts";
  EXPECT_LT(g_EnemyX[0], 0);
  EXPECT_EQ(g_EnemyVx[0], 10);
  EXPECT_EQ(std::abs(g_EnemyVy[0]), 5);
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 200);
  // For 600 more frames the flag must never return; clearing other enemies and bullets each frame
  // keeps bombs and shots from filling the field during the check.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    ASSERT_EQ(g_EnemyFlags[0], 0);
    ClearAllButTheBoss();
    ClearBullets();
  }
}

TEST_F(Bosses16To18, Stage17BossThrowsMoreBombsAsItsHpFalls) {
  struct Case {
    int hp, bombs;
  } cases[] = {{60000, 1}, {40000, 1}, {39999, 2}, {20000, 2}, {19999, 3}};
  for (const Case& c : cases) {
    SetUp();
    SpawnEnemy(183, g_BattleFrame, 0, 0);
    g_EnemyHp[0] = c.hp;
    g_EnemyAge[0] = 100;
    g_EnemyX[0] = 400;
    Frames(31); // ages 100 to 130
    EXPECT_EQ(EnemiesOfType(184), c.bombs) << c.hp;
  }
}

TEST_F(Bosses16To18, Stage17BossFiresARingOfTenAndFourSlowHomersEvery200Frames) {
  SpawnEnemy(183, g_BattleFrame, 0, 0);
  g_EnemyAge[0] = 200;
  g_EnemyX[0] = 400;
  g_PlayerX = 120;
  g_PlayerY = 240;
  // Seed 3 is set twice so degrees equals the one draw the homers use.
  SeedRandom(3);
  const int degrees = RandomUpTo(360);
  SeedRandom(3);
  Frames(1);
  EXPECT_EQ(EnemiesOfType(184), 1) << "and a bomb at age 200";
  // Each ring bullet is turned a further pi/5 before it is compared, so the first sits pi/5 past
  // the aim at the ship and ten cover the circle.
  float a = AimAt(400, 240, 120, 240);
  for (int k = 0; k < 10; ++k) {
    ExpectBullet(k, {2, 10, 15, 0, 2, 29, 9, 0, 10, 90, 0}, "ring");
    a = float(double(a) + double(BATTLE_PI) / 5);
    EXPECT_EQ(g_BulletAngle[k], a) << k;
    EXPECT_EQ(g_BulletX[k], 400);
  }
  // The homers start from a random heading in degrees and step by pi/2, so four cover the circle;
  // slot 14 empty means 14 bullets in all.
  a = float(degrees * double(DEGREE_UNIT));
  for (int k = 10; k < 14; ++k) {
    ExpectBullet(k, {2, 10, 20, 12340, 2, 4, 5, 0, 15, 300, 0}, "homer");
    a = float(double(a) + double(BATTLE_PI) / 2);
    EXPECT_EQ(g_BulletAngle[k], a) << k;
  }
  EXPECT_FALSE(BulletSlotInUse(14));
  ExpectDrawsSince(3, 1); // only the homers' heading
}

TEST_F(Bosses16To18, FireBombsArcToTheirColumnMirroredAtTheSidesAndRiseLessFromAbove) {
  // Thrown at a ship level with the boss, and at one 200 px below.
  for (int shipY : {240, 440}) {
    SetUp();
    SpawnEnemy(183, g_BattleFrame, 0, 0);
    g_EnemyAge[0] = 100;
    g_EnemyX[0] = 400;
    g_PlayerX = 120;
    g_PlayerY = shipY;
    Frames(1);
    const int bomb = FirstOfType(184);
    ASSERT_GE(bomb, 0);
    // ParamA keeps the column the bomb left from, the boss's x, and ParamB the ship's x it was
    // thrown at.
    EXPECT_EQ(g_EnemyParamA[bomb], 400);
    EXPECT_EQ(g_EnemyParamB[bomb], 120);
    // The ship 200 px lower gets a weaker upward start, -8 instead of -10.
    EXPECT_EQ(g_EnemyVy[bomb], shipY == 240 ? -10 : -8) << "vy on its first frame";
    EXPECT_EQ(g_EnemyHp[bomb], 150);
    EXPECT_EQ(g_EnemyFlags[bomb], ENEMY_FLAG_SHOT_IMMUNE);
  }
  // vy -10 rises for 40 frames, 220 px in all.
  SetUp();
  PlaceBossStandIn(400, 240);
  // The bomb is built by hand: position 400,240, first parameter 400 as its start column and
  // second parameter -10 as its first vy.
  g_SpawnX = 400;
  g_SpawnY = 240;
  g_SpawnParam1 = 400;
  g_SpawnParam2 = -10;
  SpawnEnemyType184();
  const int bomb = g_NewSlot;
  for (int i = 0; i < 40; ++i) UpdateSlot(bomb);
  EXPECT_EQ(g_EnemyVy[bomb], 0);
  // 240 - 220 = 20 at the top of the arc, where vy reaches 0.
  EXPECT_EQ(g_EnemyY[bomb], 20);
  EXPECT_EQ(g_EnemyX[bomb], 400) << "thrown at its own column it flies straight";
  // Its column goes on past the target at the same rate and mirrors back at x 640 and at 0.
  struct Case {
    // Rows fit x = from + (to - from) * age / 100 reflected at the sides: 600 + 50 = 650, 10 past
    // 640, gives 630; 40 - 50 = -10 gives 10; 100 + 300 = 400 overshoots its target 300.
    int from, to, age, wantX;
  } cases[] = {{600, 700, 50, 630}, {40, -60, 50, 10}, {100, 300, 150, 400}};
  for (const Case& c : cases) {
    g_EnemyParamA[bomb] = c.from;
    g_EnemyParamB[bomb] = c.to;
    g_EnemyAge[bomb] = c.age;
    // Y 100 keeps each case in flight so only the column rule acts.
    g_EnemyY[bomb] = 100;
    UpdateSlot(bomb);
    EXPECT_EQ(g_EnemyX[bomb], c.wantX) << c.from << " " << c.to;
  }
}

TEST_F(Bosses16To18, ALandedBombBurnsAsANarrowingPillarFor20Frames) {
  for (int setting : {1, 2}) {
    SetUp();
    PlaceBossStandIn(400, 240);
    g_SpawnX = 300;
    g_SpawnY = 515;
    g_SpawnParam1 = 300;
    // From y 515 with vy 10 one update carries the bomb below 520, which lands it.
    g_SpawnParam2 = 10;
    SpawnEnemyType184();
    const int bomb = g_NewSlot;
    const int sounds = SoundsStartedBy(setting, [&] { UpdateSlot(bomb); });
    EXPECT_EQ(sounds, setting < 2 ? 1 : 0);
    EXPECT_EQ(g_EnemyParamC[bomb], 20) << "landed below y 520";
    // Each of the 20 burning updates narrows the hit box by 5 from 90 while it stays 640 tall at y
    // 320 on the landing column; after the 20th the slot is free.
    for (int k = 0; k < 20; ++k) {
      ASSERT_TRUE(EnemySlotInUse(bomb)) << k;
      UpdateSlot(bomb);
      EXPECT_EQ(g_EnemyHitWidth[bomb], 90 - 5 * k) << k;
      EXPECT_EQ(g_EnemyHitHeight[bomb], 640);
      EXPECT_EQ(g_EnemyY[bomb], 320);
      EXPECT_EQ(g_EnemyX[bomb], 300);
    }
    EXPECT_FALSE(EnemySlotInUse(bomb));
    EXPECT_EQ(g_LiveEnemyCount, 1);
    EXPECT_EQ(g_KillCounts[181], 0);
    EXPECT_EQ(g_EscapedCount, 0);
  }
}

// ---- Type 185 and its dark matter ----

TEST_F(Bosses16To18, Stage16BossWrapsOnItsFirstFrameAndTakesOneContactDamage) {
  SpawnEnemy(185, g_BattleFrame, 0, 0);
  // The first frame draws three numbers in this order: the fan delay under 300, the first mote's
  // heading and the new y under 480; seeding 11 twice replays them.
  SeedRandom(11);
  const int fan = RandomUpTo(300);
  RandomUpTo(360); // the first mote's heading
  const int y = RandomUpTo(480);
  SeedRandom(11);
  Frames(1);
  ExpectDrawsSince(11, 3);
  EXPECT_EQ(g_EnemyX[0], -60);
  EXPECT_EQ(g_EnemyY[0], y);
  // BossWork[0] holds the fan delay plus 100, the age phase at which the first fan is due.
  EXPECT_EQ(g_BossWork[0], fan + 100);
  EXPECT_EQ(g_EnemyParamC[0], 10);
  EXPECT_EQ(g_EnemyContactDamage[0], 1);
  const int mote = FirstOfType(186);
  ASSERT_GE(mote, 0);
  EXPECT_EQ(g_EnemyX[mote], 716) << "released where the boss stood before the wrap";
}

TEST_F(Bosses16To18, Stage16BossCrawlsByTimeAndHpAndRestsNearTheCycleStartAndAtItsEnd) {
  struct Case {
    // Rows: boss age and HP, then the one-frame move from 320,240. At full HP the direction
    // follows age in 1000-frame blocks: left, down, right, up; at 51000 and 28001 HP age 1100
    // moves right 4 instead, and at 28000 right 6. Ages 5, 460 and 1010 rest; 1011 moves.
    int age, hp, dx, dy;
  } cases[] = {
      {100, 56000, -4, 0}, {1100, 56000, 0, 4},  {2100, 56000, 4, 0},  {3100, 56000, 0, -4},
      {1100, 51000, 4, 0}, {1100, 28001, 4, 0}, {1100, 28000, 6, 0}, {5, 56000, 0, 0},
      {460, 56000, 0, 0},  {1010, 56000, 0, 0}, {1011, 56000, 0, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    SpawnEnemy(185, g_BattleFrame, 0, 0);
    HoldBackMinions();
    g_EnemyAge[0] = c.age;
    g_EnemyHp[0] = c.hp;
    // ParamC 10, as left by the first frame, means the boss stays at 320,240 plus its step with no
    // wrap; BossWork[0] 999 keeps the fan away.
    g_EnemyParamC[0] = 10;
    g_BossWork[0] = 999; // no fan
    g_EnemyX[0] = 320;
    g_EnemyY[0] = 240;
    Frames(1);
    EXPECT_EQ(g_EnemyX[0] - 320, c.dx) << c.age << " " << c.hp;
    EXPECT_EQ(g_EnemyY[0] - 240, c.dy) << c.age << " " << c.hp;
  }
}

TEST_F(Bosses16To18, Stage16BossFansTwiceACycleAt225FramesApartModulo450) {
  SpawnEnemy(185, g_BattleFrame, 0, 0);
  HoldBackMinions();
  g_EnemyParamC[0] = 10;
  // Phase 150 fires at ages 150 and 375 = 150 + 225, but not at 149, 151 or 376.
  g_BossWork[0] = 150;
  g_EnemyX[0] = 320;
  g_EnemyY[0] = 240;
  struct Case {
    int age;
    bool fan;
  } cases[] = {{149, false}, {150, true}, {151, false}, {375, true}, {376, false}};
  for (const Case& c : cases) {
    ClearBullets();
    g_EnemyAge[0] = c.age;
    Frames(1);
    EXPECT_EQ(BulletsOfType(16), c.fan ? 24 : 0) << c.age;
  }
  // The fan: 24 bullets toward the ship from where the boss crawled, their sweeps -150 to 195.
  ClearBullets();
  g_EnemyAge[0] = 150;
  g_EnemyX[0] = 320;
  Frames(1);
  const int x = g_EnemyX[0], y = g_EnemyY[0];
  for (int k = 0; k < 24; ++k) {
    ExpectBullet(k, {16, 20, 20, 40, 4, 4, x, y, 30, -150 + 15 * k, 100}, "swirl");
    EXPECT_EQ(g_BulletAngle[k], AimAt(x, y, g_PlayerX, g_PlayerY));
  }
  // With the first fan drawn at 225 the second falls on phase 0 of the same cycle.
  int seed = 0;
  // Seeds are tried from 1 until the first RandomUpTo(300) gives 125, so the phase redrawn at age
  // 1000 is 125 + 100 = 225; the search stops at 100000 and the assert fails if none matches.
  for (int s = 1; s < 100000 && seed == 0; ++s) {
    SeedRandom(s);
    if (RandomUpTo(300) == 125) seed = s;
  }
  ASSERT_NE(seed, 0);
  ClearBullets();
  g_EnemyAge[0] = 1000;
  SeedRandom(seed);
  Frames(1);
  EXPECT_EQ(g_BossWork[0], 225);
  EXPECT_EQ(BulletsOfType(16), 24);
}

TEST_F(Bosses16To18, Stage16BossKeepsTwelveObjectsOnTheFieldAndOneMoreFor8000HpLost) {
  for (int lost : {0, 8000}) {
    SetUp();
    SpawnEnemy(185, g_BattleFrame, 0, 0);
    g_EnemyHp[0] -= lost;
    // 30 frames fill the field either way: 11 motes beside the boss at full HP, 12 after 8000
    // lost.
    Frames(30);
    EXPECT_EQ(EnemiesOfType(186), 11 + lost / 8000) << lost;
  }
  // The gathering sound at phase 485, unless sounds are off.
  for (int setting : {1, 2}) {
    SetUp();
    SpawnEnemy(185, g_BattleFrame, 0, 0);
    HoldBackMinions();
    g_EnemyAge[0] = 485;
    EXPECT_EQ(SoundsStartedBy(setting, [] { Frames(1); }), setting < 2 ? 1 : 0);
  }
}

TEST_F(Bosses16To18, DarkMatterSpreadsAndWrapsRoundTheEdgesStillMoving) {
  PlaceBossStandIn(320, 240);
  g_SpawnX = 10;
  g_SpawnY = 200;
  // Param1 5 is the mote's speed and angle pi heads left.
  g_SpawnParam1 = 5;
  g_SpawnAngle = BATTLE_PI;
  SpawnEnemyType186();
  const int mote = g_NewSlot;
  EXPECT_EQ(g_EnemyHp[mote], 100);
  EXPECT_EQ(g_EnemyContactDamage[mote], 1);
  EXPECT_EQ(g_EnemyFlags[mote], ENEMY_FLAG_SHOT_IMMUNE);
  // The first update leaves x at 10, then each moves 5 left; the step that would reach -30 lands
  // at 660 instead and the mote keeps moving.
  const int wantX[] = {10, 5, 0, -5, -10, -15, -20, -25, 660, 655, 650};
  for (int k = 0; k < 11; ++k) {
    UpdateSlot(mote);
    EXPECT_EQ(g_EnemyX[mote], wantX[k]) << k;
    EXPECT_EQ(g_EnemyY[mote], 200) << k;
  }
  EXPECT_TRUE(EnemySlotInUse(mote));
  EXPECT_EQ(g_EnemyParamC[mote], 0);
}

TEST_F(Bosses16To18, DarkMatterFreezesAimsCollapsesOntoTheShipAndScattersAway) {
  PlaceBossStandIn(320, 240);
  g_PlayerX = 200;
  g_PlayerY = 300;
  g_SpawnX = 100;
  g_SpawnY = 240;
  g_SpawnParam1 = 5;
  g_SpawnAngle = 0.0f;
  // The mote's phase follows the boss's age, so starting the boss at 400 brings the changes at
  // 470, 485 and 500 within 100 steps.
  g_EnemyAge[0] = 400;
  SpawnEnemyType186();
  const int mote = g_NewSlot;
  auto step = [&] {
    UpdateSlot(mote);
    g_EnemyAge[0] += 1; // the boss ages after its minions here; only its age mod 500 counts
  };
  while (g_EnemyAge[0] < 470) step();
  // 70 steps from age 400 to 470, the first without movement, leave 69 moves of 5: 445.
  EXPECT_EQ(g_EnemyX[mote], 100 + 5 * 69);
  step(); // q 470
  EXPECT_EQ(g_EnemyParamC[mote], 1);
  while (g_EnemyAge[0] < 485) step();
  EXPECT_EQ(g_EnemyX[mote], 445) << "frozen";
  step(); // q 485: the ship's position becomes the origin
  // VX and VY are reused to hold that origin, 200,300, and ParamB keeps int(hypot(245, 60)) =
  // int(252.24...) = 252.
  EXPECT_EQ(g_EnemyVx[mote], 200);
  EXPECT_EQ(g_EnemyVy[mote], 300);
  EXPECT_EQ(g_EnemyAngle[mote], AimAt(200, 300, 445, 240));
  EXPECT_EQ(g_EnemyParamB[mote], int(std::hypot(245.0, 60.0)));
  while (g_EnemyAge[0] < 500) step();
  EXPECT_EQ(g_EnemyParamC[mote], 2);
  // ParamA 60 counts the collapse frames.
  EXPECT_EQ(g_EnemyParamA[mote], 60);
  // 60 frames onto the ship, the distance shrinking by a sixtieth each.
  double last = 1e9;
  for (int k = 0; k < 60; ++k) {
    step();
    const double d = std::hypot(double(g_EnemyX[mote] - 200), double(g_EnemyY[mote] - 300));
    // 1.5 of slack absorbs pixel rounding while still catching any real growth of the distance.
    EXPECT_LE(d, last + 1.5) << k;
    last = d;
  }
  EXPECT_LT(last, 6.0);
  EXPECT_EQ(g_EnemyParamC[mote], 3);
  // Then straight away from that point at 6 px a frame, gone at the first edge.
  step();
  step();
  const double d = std::hypot(double(g_EnemyX[mote] - 200), double(g_EnemyY[mote] - 300));
  // Two steps at 6 px leave about 12 from the collapse point.
  EXPECT_NEAR(d, 12.0, 1.5);
  int frames = 0;
  // Bounded at 200 steps so a mote that never reaches an edge fails instead of looping.
  while (EnemySlotInUse(mote) && frames < 200) {
    step();
    ++frames;
  }
  EXPECT_FALSE(EnemySlotInUse(mote));
  EXPECT_EQ(g_KillCounts[179], 0) << "it left; it did not die";
  EXPECT_EQ(g_EscapedCount, 0);
  EXPECT_EQ(g_LiveEnemyCount, 1);
}

TEST_F(Bosses16To18, DarkMatterDiesWithoutABossFightAndAfterAge700) {
  // Case 0 ends the boss fight by setting g_BossMaxHp to 0; case 1 ages the mote to 700, lets it
  // survive one update and expects it gone on the next.
  for (int which = 0; which < 2; ++which) {
    SetUp();
    PlaceBossStandIn(320, 240);
    g_SpawnX = 300;
    g_SpawnY = 200;
    g_SpawnParam1 = 0;
    SpawnEnemyType186();
    const int mote = g_NewSlot;
    if (which == 0) {
      g_BossMaxHp = 0;
    } else {
      g_EnemyAge[mote] = 700;
      UpdateSlot(mote);
      ASSERT_TRUE(EnemySlotInUse(mote)) << "age 700 still lives";
    }
    UpdateSlot(mote);
    EXPECT_FALSE(EnemySlotInUse(mote)) << which;
    // Either way the death is counted at g_KillCounts[179] but not in g_BattleKills.
    EXPECT_EQ(g_KillCounts[179], 1);
    EXPECT_EQ(g_BattleKills, 0);
  }
}

} // namespace
