// Start-up loading against the generated default data folder (the tests run in the build
// directory, next to it), and start-up without any data at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kit.h"
#include "state/asset_tables.h"

namespace {

class AssetTablesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    LoadAssetTables();
  }
  static void TearDownTestSuite() { ShutdownKit(); }
};

template <int N> void ExpectAllLoaded(const int (&table)[N], const char* name) {
  for (int i = 0; i < N; ++i) EXPECT_NE(table[i], -1) << name << "[" << i << "]";
}

TEST_F(AssetTablesTest, EveryHandleOfTheDefaultDataLoads) {
  ExpectAllLoaded(g_SpriteImages, "g_SpriteImages");
  ExpectAllLoaded(g_BackgroundImages, "g_BackgroundImages");
  EXPECT_NE(g_MenuBackground, -1);
  ExpectAllLoaded(g_EffectImages, "g_EffectImages");
  ExpectAllLoaded(g_PanelTitleImages, "g_PanelTitleImages");
  ExpectAllLoaded(g_PanelBoardImages, "g_PanelBoardImages");
  ExpectAllLoaded(g_LogoGlyphs, "g_LogoGlyphs");
  ExpectAllLoaded(g_ExplosionFrames1, "g_ExplosionFrames1");
  ExpectAllLoaded(g_ExplosionFrames2, "g_ExplosionFrames2");
  ExpectAllLoaded(g_ExplosionFrames3, "g_ExplosionFrames3");
  ExpectAllLoaded(g_ExplosionFrames4, "g_ExplosionFrames4");
  ExpectAllLoaded(g_ExplosionFrames5, "g_ExplosionFrames5");
  ExpectAllLoaded(g_ExplosionFrames6, "g_ExplosionFrames6");
  ExpectAllLoaded(g_ExplosionFrames7, "g_ExplosionFrames7");
  ExpectAllLoaded(g_ExplosionFrames8, "g_ExplosionFrames8");
  ExpectAllLoaded(g_ExplosionFrames9, "g_ExplosionFrames9");
  ExpectAllLoaded(g_ExplosionFrames10, "g_ExplosionFrames10");
  ExpectAllLoaded(g_ExplosionFrames11, "g_ExplosionFrames11");
  ExpectAllLoaded(g_BulletSprites, "g_BulletSprites");
  ExpectAllLoaded(g_ShotSprites, "g_ShotSprites");
  ExpectAllLoaded(g_WeaponIcons, "g_WeaponIcons");
  ExpectAllLoaded(g_SystemIcons, "g_SystemIcons");
  ExpectAllLoaded(g_PartIcons, "g_PartIcons");
  ExpectAllLoaded(g_SkillIcons, "g_SkillIcons");
  ExpectAllLoaded(g_FrameIcons, "g_FrameIcons");
  ExpectAllLoaded(g_ZodiacIcons, "g_ZodiacIcons");
  ExpectAllLoaded(g_FacilityIcons, "g_FacilityIcons");
  ExpectAllLoaded(g_BookIcons, "g_BookIcons");
  ExpectAllLoaded(g_LetterGlyphs, "g_LetterGlyphs");
  ExpectAllLoaded(g_DigitGlyphs, "g_DigitGlyphs");
  ExpectAllLoaded(g_MusicHandles, "g_MusicHandles");
  ExpectAllLoaded(g_SoundHandles, "g_SoundHandles");
  EXPECT_NE(g_SmallFont, -1);
}

TEST_F(AssetTablesTest, CellsHaveTheirGridSize) {
  struct Case {
    const int* table;
    int count, width, height;
  } cases[] = {
      {g_ExplosionFrames3, 16, 64, 64}, {g_ExplosionFrames7, 7, 256, 64},
      {g_BulletSprites, 32, 24, 24},    {g_LetterGlyphs, 156, 18, 13},
      {g_DigitGlyphs, 70, 12, 8},       {g_ShotSprites, 75, 24, 24},
  };
  for (const Case& c : cases)
    for (int i = 0; i < c.count; ++i) {
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(c.table[i], &w, &h), 0);
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
    }
}

// Start-up with no data folder at all still reaches the first screen and runs. The folders the
// game writes into exist (u8 literals: names on disk are UTF-8).
TEST(StartUp, RunsWithoutAnyDataFile) {
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  const std::string dir = ::testing::TempDir() + "pokerone_nodata";
  const std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "' && cd '" + dir +
                          "' && mkdir -p shot " + u8"セーブデータ保存用 リプレイ保存用" +
                          " && POKERONE_HEADLESS=1 POKERONE_EXIT_AFTER=30 '" + build +
                          "/pokerone' >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

} // namespace
