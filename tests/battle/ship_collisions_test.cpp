// The collision passes: box edges, the barrier, blink, the three skills that act on contact,
// shot carry-through and hit bits, and bullet erasing.
#include <gtest/gtest.h>

#include "battle/collisions.h"
#include "battle/ship_fixture.h"

namespace {

class Collisions : public ::testing::Test {
protected:
  void SetUp() override { ResetShipField(); }
};

// Ship box against an enemy box, run through the real pass: the ship's box reaches its full
// width for odd sizes, every other box does not; shared edges touch; a 0 x 0 ship is a point.
TEST_F(Collisions, BoxEdgesDecideContact) {
  struct Case {
    int shipX, shipY, shipW, enemyX, enemyY, enemyW, enemyH;
    bool hit;
  } cases[] = {
      {120, 240, 24, 137, 240, 10, 10, true},  // ship right edge 132 = enemy left edge 132
      {120, 240, 24, 138, 240, 10, 10, false},
      {120, 240, 24, 103, 240, 10, 10, true},  // ship left edge 108 = enemy right edge 108
      {120, 240, 24, 102, 240, 10, 10, false},
      {120, 240, 24, 120, 257, 10, 10, true},  // bottom 252 = top 252
      {120, 240, 24, 120, 258, 10, 10, false},
      {100, 240, 21, 116, 240, 10, 10, true},  // odd ship width 21 at 100 spans 90..111
      {100, 240, 21, 117, 240, 10, 10, false},
      {100, 240, 21, 85, 240, 10, 10, true},
      {100, 240, 21, 84, 240, 10, 10, false},
      {100, 240, 21, 100, 256, 10, 10, true},  // and odd height 21 at 240 spans 230..251
      {100, 240, 21, 100, 257, 10, 10, false},
      {100, 240, 21, 100, 225, 10, 10, true},
      {100, 240, 21, 100, 224, 10, 10, false},
      {120, 240, 24, 103, 240, 11, 11, true},  // odd enemy width 11 spans only x-5..x+5
      {120, 240, 24, 102, 240, 11, 11, false},
      {100, 100, 0, 105, 100, 10, 10, true},   // a point on the enemy's edge
      {100, 100, 0, 106, 100, 10, 10, false},
      {100, 100, 0, 100, 100, 1, 1, true},     // a point on a 1-pixel box (half size 0)
  };
  for (const Case& c : cases) {
    ResetShipField();
    PutShipAt(c.shipX, c.shipY, c.shipW, c.shipW);
    PutEnemy(7, c.enemyX, c.enemyY, c.enemyW, c.enemyH);
    CollidePlayerEnemies();
    EXPECT_EQ(g_PlayerHp < 200, c.hit) << "ship " << c.shipW << " at " << c.shipX << ","
                                       << c.shipY << " enemy " << c.enemyW << " at "
                                       << c.enemyX << "," << c.enemyY;
    EXPECT_EQ(g_EnemyHitMask[7], c.hit ? HIT_MASK_RAM : 0);
  }
}

TEST_F(Collisions, ZeroWidthTakesObjectsOutOfEveryCollision) {
  PutEnemy(0, 120, 240, 0, 30);        // body without width
  PutBullet(0, 40, 120, 240, 0);       // an explosion-like slot
  CollidePlayerEnemies();
  CollidePlayerBullets();
  EXPECT_EQ(g_PlayerHp, 200);
  EXPECT_EQ(g_BlinkTimer, 0);
  EXPECT_EQ(g_BulletPower[0], 40);

  PutShot(0, 1, 50, 300, 300, 0);      // a shot without width
  PutEnemy(1, 300, 300, 20, 20);
  PutShot(1, 1, 50, 400, 300, 10);
  PutEnemy(2, 400, 300, 0, 20);        // an enemy without width
  PutShot(2, 1, 50, 120, 240, 0);
  g_ShotAttr[2] = SHOT_ATTR_ERASE;     // an eraser without width
  CollideShotsEnemies();
  EraseBulletsByShots();
  EXPECT_EQ(g_EnemyHp[1], 100);
  EXPECT_EQ(g_EnemyHp[2], 100);
  EXPECT_EQ(g_ShotPower[0], 50);
  EXPECT_EQ(g_ShotPower[1], 50);
  EXPECT_EQ(g_BulletPower[0], 40);
  EXPECT_EQ(g_CutBulletCount, 0);
}

// The barrier absorbs up to the absorption level per hit; the ship takes the rest but at least
// 1; the blink grows with the damage taken and the hit-blink level.
TEST_F(Collisions, EnemyBodyAgainstBarrier) {
  struct Case {
    int damage, absorb, barrier, blinkLevel;
    int lost, barrierAfter, blink;
  } cases[] = {
      {30, 5, 10, 0, 25, 5, 83},   // 25 x 10 / 3
      {30, 5, 10, 2, 25, 5, 100},  // 25 x 12 / 3
      {3, 5, 10, 0, 1, 8, 3},      // within the absorption: 1 HP, barrier loses damage - 1
      {5, 5, 10, 0, 1, 6, 3},
      {1, 5, 10, 0, 1, 10, 3},
      {30, 5, 0, 0, 30, 0, 100},   // broken barrier: the whole damage
      {30, 5, -4, 0, 30, -4, 100},
      {30, 0, 10, 0, 30, 10, 100}, // no absorption level: the barrier only turns the blink
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_AbilityLevel[ABILITY_BARRIER_ABSORB] = c.absorb;
    g_AbilityLevel[ABILITY_HIT_BLINK] = c.blinkLevel;
    g_Barrier = c.barrier;
    PutEnemy(3, 125, 245, 16, 16);
    g_EnemyContactDamage[3] = c.damage;
    CollidePlayerEnemies();
    const char* what = "damage/absorb/barrier";
    EXPECT_EQ(g_PlayerHp, 200 - c.lost) << what << c.damage << "/" << c.absorb << "/" << c.barrier;
    EXPECT_EQ(g_EnemyHp[3], 100 - c.lost) << c.damage;
    EXPECT_EQ(g_Barrier, c.barrierAfter) << c.damage;
    EXPECT_EQ(g_BlinkTimer, c.blink) << c.damage;
  }
}

TEST_F(Collisions, BulletAgainstBarrierKeepsOrLosesItsPower) {
  struct Case {
    int power, absorb, barrier;
    int lost, barrierAfter, powerAfter;
  } cases[] = {
      {30, 5, 10, 25, 5, 5},  // flies on with the absorbed part
      {3, 5, 10, 1, 8, 2},
      {1, 5, 10, 1, 10, 0},   // power 1 is removed
      {30, 5, 0, 30, 0, 0},
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_AbilityLevel[ABILITY_BARRIER_ABSORB] = c.absorb;
    g_Barrier = c.barrier;
    PutBullet(9, c.power, 118, 238, 6);
    CollidePlayerBullets();
    EXPECT_EQ(g_PlayerHp, 200 - c.lost) << c.power << "/" << c.barrier;
    EXPECT_EQ(g_Barrier, c.barrierAfter) << c.power << "/" << c.barrier;
    EXPECT_EQ(g_BulletPower[9], c.powerAfter) << c.power << "/" << c.barrier;
  }
}

TEST_F(Collisions, AtMostOneBodyAndOneBulletHitPerFrame) {
  PutEnemy(4, 120, 240, 20, 20);
  PutEnemy(5, 121, 240, 20, 20);
  PutBullet(0, 10, 120, 240, 8);
  PutBullet(1, 10, 120, 240, 8);
  CollidePlayerEnemies();
  CollidePlayerBullets();
  EXPECT_EQ(g_PlayerHp, 170);
  EXPECT_EQ(g_EnemyHp[4], 70);
  EXPECT_EQ(g_EnemyHp[5], 100);
  EXPECT_EQ(g_EnemyHitMask[5], 0);
  EXPECT_EQ(g_BulletPower[0], 10); // the blink from the body stops the bullet pass
  EXPECT_EQ(g_BulletPower[1], 10);

  ResetShipField();
  PutBullet(0, 10, 120, 240, 8);
  PutBullet(1, 10, 120, 240, 8);
  CollidePlayerBullets();
  EXPECT_EQ(g_PlayerHp, 190);
  EXPECT_EQ(g_BulletPower[0], 0);
  EXPECT_EQ(g_BulletPower[1], 10);
}

TEST_F(Collisions, BlinkingShipIsPassedThroughUnlessRammingOrAbsorbing) {
  struct Case {
    int stone, timer;
    int enemyHp, bulletPower;
  } cases[] = {
      {STONE_SERPENTARIUS, 0, 100, 20},   // stone equipped but not running
      {STONE_SERPENTARIUS, 5, 50, 20},    // rams through the blink, bullets still pass
      {STONE_PISCES, 5, 100, 0},          // absorbs through the blink, bodies still pass
      {STONE_VIRGO, 5, 100, 20},
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_StarStoneId = c.stone;
    g_SkillTimer = c.timer;
    g_BlinkTimer = 1;
    PutEnemy(0, 120, 240, 20, 20);
    PutBullet(0, 20, 120, 240, 8);
    CollidePlayerEnemies();
    CollidePlayerBullets();
    EXPECT_EQ(g_PlayerHp, 200) << c.stone << " timer " << c.timer;
    EXPECT_EQ(g_BlinkTimer, 1) << c.stone;
    EXPECT_EQ(g_EnemyHp[0], c.enemyHp) << c.stone << " timer " << c.timer;
    EXPECT_EQ(g_BulletPower[0], c.bulletPower) << c.stone << " timer " << c.timer;
  }
}

// Ramming skips free, dead and zero-width slots but not harmless ones, and leaves the ship whole.
TEST_F(Collisions, RammingHitsEveryLiveTouchingBody) {
  g_StarStoneId = STONE_SERPENTARIUS;
  g_SkillTimer = 3;
  for (int e = 0; e < 6; ++e) PutEnemy(e, 120, 240, 20, 20);
  g_EnemyFlags[1] = ENEMY_FLAG_HARMLESS;
  g_EnemyHitWidth[2] = 0;
  g_EnemyHp[3] = 0;
  g_EnemyContactDamage[4] = 0;
  g_EnemyX[5] = 500;
  g_EnemyHitMask[0] = 2;
  CollidePlayerEnemies();
  const int hp[6] = {50, 50, 100, 0, 100, 100};
  const int mask[6] = {2 + HIT_MASK_RAM, HIT_MASK_RAM, 0, 0, 0, 0};
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(g_EnemyHp[e], hp[e]) << "slot " << e;
    EXPECT_EQ(g_EnemyHitMask[e], mask[e]) << "slot " << e;
  }
  EXPECT_EQ(g_PlayerHp, 200);
  EXPECT_EQ(g_BlinkTimer, 0);
}

TEST_F(Collisions, HarmlessBodiesAreNotTouchedOutsideRamming) {
  PutEnemy(0, 120, 240, 20, 20);
  g_EnemyFlags[0] = ENEMY_FLAG_HARMLESS;
  CollidePlayerEnemies();
  EXPECT_EQ(g_PlayerHp, 200);
  EXPECT_EQ(g_EnemyHp[0], 100);
}

// Cancer refills the barrier each frame and raises the absorption by 100 for both ship passes,
// then takes the raise back.
TEST_F(Collisions, CancerRefillsAndAbsorbsForOneFrame) {
  g_StarStoneId = STONE_CANCER;
  g_SkillTimer = 10;
  g_AbilityLevel[ABILITY_BARRIER_ABSORB] = 5;
  g_Barrier = -20;
  g_BarrierRecharging = 1;
  PutBullet(3, 90, 120, 240, 8);
  CollidePlayerEnemies();
  EXPECT_EQ(g_Barrier, 200 / 10 + 30);
  EXPECT_EQ(g_BarrierRecharging, 0);
  EXPECT_EQ(g_AbilityLevel[ABILITY_BARRIER_ABSORB], 105);
  CollidePlayerBullets();
  EXPECT_EQ(g_PlayerHp, 199);          // 90 is within 105: one HP
  EXPECT_EQ(g_Barrier, 50 - 89);
  EXPECT_EQ(g_BulletPower[3], 89);
  EXPECT_EQ(g_AbilityLevel[ABILITY_BARRIER_ABSORB], 5);

  // Also undone when the bullet pass stops at once on a blinking ship.
  CollidePlayerEnemies();
  CollidePlayerBullets();
  EXPECT_EQ(g_AbilityLevel[ABILITY_BARRIER_ABSORB], 5);
}

TEST_F(Collisions, PiscesAbsorbsBulletsIntoEveryEnergy) {
  g_StarStoneId = STONE_PISCES;
  g_SkillTimer = 10;
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) g_SlotEnergy[k] = 100.0f + k;
  PutBullet(0, 50, 120, 240, 8);
  PutBullet(1, 7, 126, 246, 8);
  CollidePlayerBullets();
  EXPECT_EQ(g_BulletPower[0], 0);
  EXPECT_EQ(g_BulletPower[1], 0);
  for (int k = 0; k < WEAPON_SLOT_COUNT; ++k) EXPECT_FLOAT_EQ(g_SlotEnergy[k], 100 + k + 171);
  EXPECT_EQ(g_PlayerHp, 200);
}

// A non-piercing shot carries through with (power - enemy HP) x carry / 200, carry capped at
// 200; the enemy always loses the full power.
TEST_F(Collisions, ShotCarryThrough) {
  struct Case {
    int attr, power, carry, enemyHp;
    int hpAfter, powerAfter, carryAfter;
  } cases[] = {
      {0, 500, 150, 200, -300, 225, 150},
      {0, 500, 250, 200, -300, 300, 200},  // carry capped and stored
      {0, 500, 0, 200, -300, 0, 0},
      {0, 100, 200, 200, 100, 0, 200},     // weaker than the enemy: spent
      {SHOT_ATTR_PIERCE, 500, 250, 200, -300, 500, 250},
  };
  for (const Case& c : cases) {
    ResetShipField();
    PutShot(10, 1, c.power, 300, 200, 10);
    g_ShotAttr[10] = c.attr;
    g_ShotCarry[10] = c.carry;
    PutEnemy(20, 305, 200, 20, 20);
    g_EnemyHp[20] = c.enemyHp;
    CollideShotsEnemies();
    EXPECT_EQ(g_EnemyHp[20], c.hpAfter) << c.power << " carry " << c.carry << " attr " << c.attr;
    EXPECT_EQ(g_ShotPower[10], c.powerAfter) << c.power << " carry " << c.carry;
    EXPECT_EQ(g_ShotCarry[10], c.carryAfter) << c.power << " carry " << c.carry;
  }
}

// The enemy loop goes on after a hit: the rest hits the next enemy, and a spent shot still
// marks the enemies it touches.
TEST_F(Collisions, ShotCarriesOnThroughLaterSlotsInTheSameFrame) {
  PutShot(0, 3, 500, 300, 200, 10);
  for (int e = 0; e < 3; ++e) PutEnemy(e, 300, 200, 20, 20);
  g_EnemyHp[0] = 200;
  g_EnemyHp[1] = 400;
  g_EnemyHp[2] = 50;
  CollideShotsEnemies();
  EXPECT_EQ(g_EnemyHp[0], -300);
  EXPECT_EQ(g_EnemyHp[1], 100);
  EXPECT_EQ(g_EnemyHp[2], 50);
  EXPECT_EQ(g_ShotPower[0], 0);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(g_EnemyHitMask[e], 2) << "slot " << e;
}

TEST_F(Collisions, HitBitsAndPiercingRepeats) {
  struct Case {
    int type, attr, maskBefore;
    int hpAfter, maskAfter;
  } cases[] = {
      {1, 0, 0, 90, 1},
      {3, 0, 0, 90, 2},
      {5, 0, 0, 90, 4},
      {3, 0, 2, 90, 2},                  // a slot's bit is added once
      {9, 0, 8, 90, 16},                 // other types add 8 for every hit
      {3, SHOT_ATTR_PIERCE, 2, 100, 2},  // a piercing shot does not hit twice
      {3, SHOT_ATTR_PIERCE, 5, 90, 7},   // other slots' bits do not stop it
      {9, SHOT_ATTR_PIERCE, 8, 90, 16},  // no slot bit to stop a stray type
  };
  for (const Case& c : cases) {
    ResetShipField();
    PutShot(0, c.type, 10, 300, 200, 10);
    g_ShotAttr[0] = c.attr;
    PutEnemy(0, 300, 200, 20, 20);
    g_EnemyHitMask[0] = c.maskBefore;
    CollideShotsEnemies();
    EXPECT_EQ(g_EnemyHp[0], c.hpAfter) << "type " << c.type << " attr " << c.attr;
    EXPECT_EQ(g_EnemyHitMask[0], c.maskAfter) << "type " << c.type << " attr " << c.attr;
  }
}

// A loadout that repeats a weapon type (a crafted replay can carry one): every slot holding
// the type adds its own bit, and any of those bits stops a piercing shot.
TEST_F(Collisions, ARepeatedWeaponTypeMarksEverySlotHoldingIt) {
  struct Case {
    int attr, maskBefore;
    int hpAfter, maskAfter;
  } cases[] = {
      {0, 0, 90, 3},
      {0, 2, 90, 3},
      {SHOT_ATTR_PIERCE, 0, 90, 3},
      {SHOT_ATTR_PIERCE, 2, 100, 2},  // slot 2's bit alone stops it
      {SHOT_ATTR_PIERCE, 4, 90, 7},
  };
  for (const Case& c : cases) {
    ResetShipField();
    g_SlotWeaponType[0] = 3;
    g_SlotWeaponType[1] = 3;
    PutShot(0, 3, 10, 300, 200, 10);
    g_ShotAttr[0] = c.attr;
    PutEnemy(0, 300, 200, 20, 20);
    g_EnemyHitMask[0] = c.maskBefore;
    CollideShotsEnemies();
    EXPECT_EQ(g_EnemyHp[0], c.hpAfter) << "attr " << c.attr << " mask " << c.maskBefore;
    EXPECT_EQ(g_EnemyHitMask[0], c.maskAfter) << "attr " << c.attr << " mask " << c.maskBefore;
  }
}

TEST_F(Collisions, ShotsSkipImmuneDeadAndFreeEnemies) {
  PutShot(0, 1, 10, 300, 200, 10);
  for (int e = 0; e < 4; ++e) PutEnemy(e, 300, 200, 20, 20);
  g_EnemyFlags[0] = ENEMY_FLAG_SHOT_IMMUNE;
  g_EnemyHp[1] = 0;
  g_EnemyContactDamage[2] = 0;
  g_EnemyFlags[3] = ENEMY_FLAG_HARMLESS;   // harmless to touch is still a target
  CollideShotsEnemies();
  EXPECT_EQ(g_EnemyHp[0], 100);
  EXPECT_EQ(g_EnemyHp[1], 0);
  EXPECT_EQ(g_EnemyHp[2], 100);
  EXPECT_EQ(g_EnemyHp[3], 90);
  EXPECT_EQ(g_EnemyHitMask[0] + g_EnemyHitMask[1] + g_EnemyHitMask[2], 0);
}

TEST_F(Collisions, ErasingShotsRemoveEveryErasableBulletTheyTouch) {
  struct Case {
    int attr;
    bool erases;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {6, false}};
  for (const Case& c : cases) {
    ResetShipField();
    PutShot(0, 1, 40, 300, 200, 30);
    g_ShotAttr[0] = c.attr;
    PutBullet(0, 10, 300, 200, 6);
    PutBullet(1, 10, 315, 215, 0);    // no width
    PutBullet(2, 10, 310, 210, 6);
    g_BulletCode[2] = 1031;           // units digit 1: cannot be erased
    PutBullet(3, 10, 318, 218, 6);    // corner to corner: 315 = 315
    g_BulletCode[3] = 1020;
    PutBullet(4, 10, 319, 219, 6);
    EraseBulletsByShots();
    const int expected[5] = {c.erases ? 0 : 10, 10, 10, c.erases ? 0 : 10, 10};
    for (int b = 0; b < 5; ++b) EXPECT_EQ(g_BulletPower[b], expected[b]) << c.attr << " " << b;
    EXPECT_EQ(g_CutBulletCount, c.erases ? 2 : 0) << c.attr;
    EXPECT_EQ(g_ShotPower[0], 40);
  }
}

} // namespace
