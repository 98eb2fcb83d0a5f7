// The enemy-bullet pool: the common spawn, the behaviour and colour codes, and the common
// drawing with its trails.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "enemies/pools_fixture.h"
#include "kit_internal.h"

namespace {

class BulletPool : public ::testing::Test {
protected:
  void SetUp() override {
    ClearBattleField();
    g_SpawnX = 320;
    g_SpawnY = 100;
    g_SpawnPower = 15;
    g_SpawnAngle = 2.0f;
    g_SpawnSize = 10;
    g_SpawnCode = 41;
    g_SpawnSprite = 8;
    g_SpawnColor = 21;
  }

  // A bullet in slot 0 for the drawing tests.
  void PlaceBullet(int code, int age, int width, int cell, int color) {
    g_SpawnCode = code;
    g_SpawnSize = width;
    g_SpawnSprite = cell;
    g_SpawnColor = color;
    ASSERT_EQ(StartBulletFromSpawnArgs(3), 1);
    g_BulletAge[g_NewSlot] = age;
    g_CurrentSlot = g_NewSlot;
  }
};

TEST_F(BulletPool, SpawnCopiesTheArgumentsIntoTheFirstFreeSlot) {
  g_BulletPower[0] = 4;
  g_BulletParamC[1] = 77;
  ASSERT_EQ(StartBulletFromSpawnArgs(3), 1);
  ASSERT_EQ(g_NewSlot, 1);
  EXPECT_EQ(g_BulletType[1], 3);
  EXPECT_EQ(g_BulletPower[1], 15);
  EXPECT_EQ(g_BulletX[1], 320);
  EXPECT_EQ(g_BulletY[1], 100);
  EXPECT_EQ(g_BulletHitWidth[1], 10);
  EXPECT_EQ(g_BulletHitHeight[1], 10);
  EXPECT_EQ(g_BulletCode[1], 41);
  EXPECT_EQ(g_BulletSprite[1], 8);
  EXPECT_EQ(g_BulletColor[1], 21);
  EXPECT_EQ(g_BulletAge[1], 0);
  EXPECT_FLOAT_EQ(g_BulletAngle[1], 2.0f);
  EXPECT_EQ(g_BulletParamC[1], 0);
}

TEST_F(BulletPool, FullPoolLosesTheBulletAndTheNextTakesTheLowestFreedSlot) {
  for (int i = 0; i < BULLET_SLOT_COUNT; ++i) g_BulletPower[i] = 1;
  g_BulletType[50] = 9;
  EXPECT_EQ(StartBulletFromSpawnArgs(3), 0);
  EXPECT_EQ(g_NewSlot, BULLET_SLOT_COUNT);
  EXPECT_EQ(g_BulletType[50], 9);
  RemoveBullet(120);
  RemoveBullet(50);
  ASSERT_EQ(StartBulletFromSpawnArgs(3), 1);
  EXPECT_EQ(g_NewSlot, 50);
}

// The search four slots at a time against the plain one, slot by slot: the only free slot at
// every place of the pool (each lane of each block, the last block included), free and used
// powers at their extremes, and a second free slot two on (in the same block or the next).
TEST_F(BulletPool, FreeSlotSearchFindsTheLowestFreeSlotAnywhere) {
  const int usedPowers[] = {1, 2, INT_MAX};
  const int freePowers[] = {0, -1, INT_MIN};
  for (int i = 0; i < 3; ++i) {
    for (int free = 0; free < BULLET_SLOT_COUNT; ++free) {
      for (int s = 0; s < BULLET_SLOT_COUNT; ++s) g_BulletPower[s] = usedPowers[(s + i) % 3];
      g_BulletPower[free] = freePowers[i];
      if (free + 2 < BULLET_SLOT_COUNT) g_BulletPower[free + 2] = 0;
      ASSERT_EQ(FindFreeBulletSlot(), 1) << free;
      ASSERT_EQ(g_NewSlot, free);
    }
  }
}

TEST_F(BulletPool, BehaviourCodeDigits) {
  struct Case {
    int code;
    bool erasable;
    int spin;
  } cases[] = {{0, true, 0}, {1, false, 0}, {40, true, 4}, {41, false, 4},
               {91, false, 9}, {16341, false, 4}, {20390, true, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(BulletCodeErasable(c.code), c.erasable) << c.code;
    EXPECT_EQ(BulletCodeSpin(c.code), c.spin) << c.code;
  }
}

TEST_F(BulletPool, TrailAgesFollowTheHundredsDigit) {
  struct Case {
    int code, age;
    bool lays;
  } cases[] = {
      {20340, 3, true}, {20340, 6, true}, {20340, 4, false}, {20340, 0, true},
      {20240, 5, false}, {20540, 10, true}, {340, 3, false}, // below 1000: never
      {1040, 0, false}, {5041, 7, false},                   // hundreds 0: never, no division
  };
  for (const Case& c : cases)
    EXPECT_EQ(BulletLaysTrailAt(c.code, c.age), c.lays) << c.code << " age " << c.age;
}

TEST_F(BulletPool, ColourCodeTintAndBlend) {
  struct Case {
    int color;
    int r, g, b;
    int blends, mode, param;
  } cases[] = {
      {0, 255, 255, 255, 0, 0, 0},  {9, 0, 0, 0, 0, 0, 0},      {5, 255, 255, 0, 0, 0, 0},
      {14, 255, 0, 255, 1, 1, 120}, {21, 255, 50, 50, 1, 2, 255}, {26, 100, 100, 100, 1, 2, 255},
      {38, 255, 155, 0, 1, 3, 255}, {7, 0, 255, 255, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int r = -1, g = -1, b = -1, mode = -1, param = -1;
    BulletColorTint(c.color, &r, &g, &b);
    EXPECT_EQ(r * 1000000 + g * 1000 + b, c.r * 1000000 + c.g * 1000 + c.b) << c.color;
    EXPECT_EQ(BulletColorBlend(c.color, &mode, &param), c.blends) << c.color;
    if (c.blends) {
      EXPECT_EQ(mode, c.mode) << c.color;
      EXPECT_EQ(param, c.param) << c.color;
    }
  }
}

TEST_F(BulletPool, DrawingScaleAndAngleByCell) {
  struct Case {
    int cell, width, code, age;
    float heading;
    double scale, angle;
  } cases[] = {
      {4, 10, 0, 0, 3.1415927f, 0.5, double(3.1415927f + 3.1415927f)},
      {8, 10, 0, 0, 0.0f, 0.75, double(-0.78537315f + 3.1415927f)},
      {20, 20, 0, 0, 1.0f, 1.5, double(1.0f + 3.1415927f)},
      {2, 20, 0, 0, 1.0f, 1.0, double(1.0f - 0.78537315f + 3.1415927f)},
      {4, 20, 40, 3, 1.0f, 1.0, 12 * double(0.017452737f)}, // spin replaces the heading
  };
  for (const Case& c : cases) {
    ClearBattleField();
    g_SpawnAngle = c.heading;
    PlaceBullet(c.code, c.age, c.width, c.cell, 0);
    EXPECT_DOUBLE_EQ(BulletDrawScale(0), c.scale) << "cell " << c.cell;
    EXPECT_DOUBLE_EQ(BulletDrawAngle(0), c.angle) << "cell " << c.cell;
  }
}

TEST_F(BulletPool, DrawLaysATrailPieceFromTheBullet) {
  PlaceBullet(20340, 3, 12, 9, 24);
  g_BulletX[0] = 55;
  g_BulletY[0] = 66;
  g_SpawnParam1 = -1;
  DrawEnemyBullet();
  EXPECT_EQ(g_SpawnCode, 20);
  EXPECT_EQ(g_SpawnParam1, 20); // life
  EXPECT_EQ(g_SpawnSize, 12);
  EXPECT_EQ(g_SpawnSprite, BULLET_COMMON_CELL);
  EXPECT_EQ(g_SpawnColor, 24);
  EXPECT_EQ(g_SpawnPower, 15);
  EXPECT_EQ(g_SpawnX, 55);
  EXPECT_EQ(g_SpawnY, 66);

  ClearBattleField();
  PlaceBullet(16341, 3, 12, 9, 24);
  DrawEnemyBullet();
  EXPECT_EQ(g_SpawnCode, 21); // the pieces of an unerasable bullet cannot be erased either
  EXPECT_EQ(g_SpawnParam1, 16);
}

TEST_F(BulletPool, DrawWithoutTrailOrWithABadCellLeavesSpawnArgsAlone) {
  const int cases[][2] = {{20340, 4}, {1040, 0}, {340, 3}};
  for (const auto& c : cases) {
    ClearBattleField();
    PlaceBullet(c[0], c[1], 10, 4, 0);
    g_SpawnCode = -7;
    DrawEnemyBullet();
    EXPECT_EQ(g_SpawnCode, -7) << c[0];
  }
  for (int cell : {-1, 32, 1000}) {
    ClearBattleField();
    PlaceBullet(0, 0, 10, cell, 0);
    DrawEnemyBullet(); // not drawn, no sheet entry outside 0..31 is read
    EXPECT_FALSE(BulletCellIsDiagonal(cell));
    EXPECT_FALSE(BulletCellIsLarge(cell));
  }
}

// With drawing off the pass makes its bullets' closing reset of blend and tint once, at its end:
// it must leave the drawing state as the pass with drawing on leaves it, whatever the pool holds
// (type 3 drawn with its colour, 43 and 45 plain and additive effects, 1 an explosion).
TEST_F(BulletPool, PassLeavesTheDrawingStateAsWithDrawingOn) {
  const std::vector<int> pools[] = {{}, {3}, {45}, {3, 45}, {45, 3}, {1}, {3, 1}, {43}, {43, 1}};
  for (const std::vector<int>& types : pools) {
    kit::DrawState left[2];
    for (int skip = 0; skip < 2; ++skip) {
      ClearBattleField();
      for (int type : types) {
        g_SpawnSprite = type == 1 ? 2 : 8;
        if (type == 1) SpawnExplosion();
        else ASSERT_EQ(StartBulletFromSpawnArgs(type), 1);
      }
      kit::g_DrawState = {1, 77, 10, 20, 30};
      kit::g_SkipDrawing = skip == 1;
      UpdateEnemyBullets();
      kit::g_SkipDrawing = false;
      left[skip] = kit::g_DrawState;
    }
    const std::string pool = ::testing::PrintToString(types);
    EXPECT_EQ(left[1].blendMode, left[0].blendMode) << pool;
    EXPECT_EQ(left[1].blendParam, left[0].blendParam) << pool;
    EXPECT_EQ(left[1].tintR, left[0].tintR) << pool;
    EXPECT_EQ(left[1].tintG, left[0].tintG) << pool;
    EXPECT_EQ(left[1].tintB, left[0].tintB) << pool;
  }
  // Outside the pass a bullet resets the state itself, drawing or not.
  PlaceBullet(0, 0, 10, 4, 21);
  kit::g_DrawState = {1, 77, 10, 20, 30};
  kit::g_SkipDrawing = true;
  DrawEnemyBullet();
  kit::g_SkipDrawing = false;
  EXPECT_EQ(kit::g_DrawState.blendMode, 0);
  EXPECT_EQ(kit::g_DrawState.tintG, 255);
}

TEST(FieldMargin, PointsOnTheMarginStay) {
  EXPECT_FALSE(OutsideFieldMargin(660, 500));
  EXPECT_FALSE(OutsideFieldMargin(-20, -20));
  EXPECT_TRUE(OutsideFieldMargin(661, 0));
  EXPECT_TRUE(OutsideFieldMargin(0, -21));
  EXPECT_TRUE(OutsideFieldMargin(0, 501));
  EXPECT_TRUE(OutsideFieldMargin(-21, 0));
}

} // namespace
