// The two title screens: particle set-up and its random draws, the logo and star motion of the
// normal title, the stages of the alternate title, and the whole loops driven by the kit's
// input script (when they leave, that they never pace, that Esc ends the program).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/screen_utils.h"
#include "datagen/logo_glyphs.h"
#include "platform/kit.h"
#include "shell/title_screens.h"
#include "state/asset_tables.h"
#include "state/battle_state.h"
#include "state/settings_record.h"
#include "state/title_particles.h"

namespace {

constexpr float kFourPi = 4.0f * 3.1415927f;

constexpr int kPalette[10][3] = {
    {255, 120, 120}, {120, 255, 120}, {120, 120, 255}, {120, 255, 255}, {255, 120, 255},
    {255, 255, 120}, {255, 231, 57},  {255, 136, 60},  {129, 204, 255}, {231, 158, 188},
};

class TitleParticlesTest : public ::testing::Test {
protected:
  // The kit is started once for the whole suite, so every test here draws into the same kit, which
  // is shut down only after the last test.
  static void SetUpTestSuite() { ASSERT_EQ(InitializeKit(), 0); }
  static void TearDownTestSuite() { ShutdownKit(); }
  void SetUp() override {
    for (int& h : g_LogoGlyphs) h = -1; // the motion is under test, not the pictures
  }

  // Each frame number is stored in g_BattleFrame before its draw, because the title draw functions
  // go by that counter to pick the stage of the motion; both ends of the range are run.
  static void RunNormalFrames(int first, int last) {
    for (int f = first; f <= last; ++f) {
      g_BattleFrame = f;
      DrawTitleFrame();
    }
  }
  static void RunAltFrames(int first, int last) {
    for (int f = first; f <= last; ++f) {
      g_BattleFrame = f;
      DrawAltTitleFrame();
    }
  }
};

// The generator is seeded twice with 4242 so the test can replay, draw by draw, what the set-up
// took from it.
TEST_F(TitleParticlesTest, NormalSetUpPlacesTheLogoAndDrawsOneRowPerStarInOrder) {
  SeedRandom(4242);
  SetUpTitleParticles();
  // The first draw after the set-up; replaying the expected draws and then drawing once more must
  // meet this value, which fixes how many draws the set-up made.
  const int after = RandomUpTo(1000000);

  SeedRandom(4242);
  // Particles 0 to 15 are the logo glyphs and 16 onward the stars; each star's x is spaced 8 apart
  // by index, so star 16 starts at -300 - 128 = -428.
  for (int i = 16; i < TITLE_PARTICLE_COUNT; ++i) {
    EXPECT_EQ(g_ParticleY[i], RandomUpTo(480)) << "star " << i;
    EXPECT_EQ(g_ParticleX[i], -300 - 8 * i) << "star " << i;
    EXPECT_FLOAT_EQ(g_ParticleScale[i], 0.5f);
    EXPECT_EQ(g_ParticleImage[i], kLogoStarGlyph);
    // The tint row is the star index modulo 10, so star 23 takes row 3, {120, 255, 255}.
    EXPECT_EQ(g_ParticleR[i], kPalette[i % 10][0]);
    EXPECT_EQ(g_ParticleG[i], kPalette[i % 10][1]);
    EXPECT_EQ(g_ParticleB[i], kPalette[i % 10][2]);
  }
  EXPECT_EQ(after, RandomUpTo(1000000)) << "one draw per star, none for the logo";
  // The star field starts off screen to the left.
  EXPECT_EQ(g_ParticleX[16], -428);
  EXPECT_EQ(g_ParticleX[199], -1892);

  // The logo glyphs start in two rows split at index 8, each row with a group off the right edge
  // and a group off the left.
  const int startX[16] = {840, 900, 960, 1020, 1080, -300, -240, -180,
                          820, 880, 940, 1000, -340, -280, -220, -160};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(g_ParticleX[i], startX[i]) << "glyph " << i;
    EXPECT_EQ(g_ParticleY[i], i < 8 ? 100 : 180) << "glyph " << i;
    EXPECT_EQ(g_ParticleImage[i], kLogoParticleGlyphs[i]);
    EXPECT_FLOAT_EQ(g_ParticleScale[i], 0.75f);
    // A sum of 765 over three channels of at most 255 means each glyph is tinted plain white.
    EXPECT_EQ(g_ParticleR[i] + g_ParticleG[i] + g_ParticleB[i], 3 * 255);
  }
}

TEST_F(TitleParticlesTest, LogoFliesInDuringFrames151To222AndEndsUpright) {
  SeedRandom(1);
  SetUpTitleParticles();
  int before[16];
  for (int i = 0; i < 16; ++i) before[i] = g_ParticleX[i];
  // Frames 1 to 150 must leave the glyphs where the set-up put them.
  RunNormalFrames(1, 150);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(g_ParticleX[i], before[i]) << "glyph " << i;

  RunNormalFrames(151, 222);
  // Every glyph covers 720 pixels over the 72 frames 151 to 222, for example glyph 0 from 840 to
  // 120 and glyph 5 from -300 to 420.
  const int endX[16] = {120, 180, 240, 300, 360, 420, 480, 540,
                        100, 160, 220, 280, 380, 440, 500, 560};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(g_ParticleX[i], endX[i]) << "glyph " << i;
    EXPECT_EQ(g_ParticleY[i], i < 8 ? 100 : 180) << "glyph " << i;
    EXPECT_NEAR(g_ParticleAngle[i], kFourPi, 1e-3) << "two full turns, glyph " << i;
  }
  // Later frames must not move a glyph that has arrived.
  RunNormalFrames(223, 300);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(g_ParticleX[i], endX[i]) << "glyph " << i;
}

TEST_F(TitleParticlesTest, StarsStreamRightAndOneThatPassesX2000ReappearsInTheBottomBand) {
  SeedRandom(7);
  SetUpTitleParticles();
  // With a step of 10, star 20 reaches 2005, past the limit, so it wraps this frame.
  g_ParticleX[20] = 1995; // steps 10 per frame
  g_ParticleX[21] = 1989; // steps 11: lands on 2000 exactly
  // Reseeding with 99 before the frame and again after it lets the test recompute the one draw the
  // wrap of star 20 takes for its band.
  SeedRandom(99);
  RunNormalFrames(1, 1);
  SeedRandom(99);
  const int band = RandomUpTo(60);
  EXPECT_EQ(g_ParticleX[20], -100);
  EXPECT_EQ(g_ParticleY[20], 430 + band);
  EXPECT_EQ(g_ParticleX[21], 2000);
  // Star 22 is untouched here: from -300 - 176 = -476 its step of 12 brings it to -464.
  EXPECT_EQ(g_ParticleX[22], -300 - 8 * 22 + 12);
  EXPECT_NEAR(g_ParticleAngle[22], 10 * DEGREE_UNIT, 1e-6);

  // A star standing on 2000 has not passed it; it wraps on its next step, with the next draw
  // of the generator.
  SeedRandom(55);
  // Frame 2 is the second step of star 21, which now passes 2000 and takes its band from the draw
  // replayed under seed 55.
  RunNormalFrames(2, 2);
  SeedRandom(55);
  const int band2 = RandomUpTo(60);
  EXPECT_EQ(g_ParticleX[21], -100);
  EXPECT_EQ(g_ParticleY[21], 430 + band2);
  // Every star's y stays within the field and its bottom band after the wraps.
  for (int i = 16; i < TITLE_PARTICLE_COUNT; ++i) {
    EXPECT_GE(g_ParticleY[i], 0) << "star " << i;
    EXPECT_LE(g_ParticleY[i], 490) << "star " << i;
  }
}

TEST_F(TitleParticlesTest, NormalCaptionWindowsExcludeTheirBounds) {
  struct Case {
    int frame;
    const char* text; // nullptr: no caption
  };
  // Each window is checked just inside and on its bounds; a frame on a bound gets no caption.
  const Case cases[] = {
      {1, "      ゲームを開始する前に"}, {299, "      ゲームを開始する前に"},
      {300, nullptr},                 {301, "             健康の"},
      {380, nullptr},                 {2350, "          (１５分程度)"},
      {4060, nullptr},                {4399, "             (終了)"},
      {4400, nullptr},                {4441, nullptr},
  };
  for (const Case& c : cases) {
    // TitleCaption gives a null pointer outside the windows, so those cases compare pointers and
    // the rest compare text.
    const char* got = TitleCaption(c.frame);
    if (c.text == nullptr) EXPECT_EQ(got, nullptr) << "frame " << c.frame;
    else EXPECT_STREQ(got, c.text) << "frame " << c.frame;
  }
}

TEST_F(TitleParticlesTest, AltSetUpDrawsXThenYThenAngleForEachSpark) {
  SeedRandom(31337);
  SetUpAltTitleParticles();
  const int after = RandomUpTo(1000000);

  SeedRandom(31337);
  // Sparks 0 to 192 each take three draws in this order: x offset, y offset, angle; spark 0 lands
  // at x 40 - dx and y dy + 440.
  for (int i = 0; i <= 192; ++i) {
    const int dx = RandomUpTo(720);
    const int dy = RandomUpTo(720);
    const int a = RandomUpTo(256);
    EXPECT_EQ(g_ParticleX[i], 40 - dx - 10 * i) << "spark " << i;
    EXPECT_EQ(g_ParticleY[i], dy + 10 * i + 440) << "spark " << i;
    EXPECT_FLOAT_EQ(g_ParticleAngle[i], float(a)) << "spark " << i;
    EXPECT_FLOAT_EQ(g_ParticleScale[i], 2.0f);
    EXPECT_EQ(g_ParticleR[i], kPalette[i % 10][0]);
    EXPECT_EQ(g_ParticleB[i], kPalette[i % 10][2]);
  }
  EXPECT_EQ(after, RandomUpTo(1000000)) << "three draws per spark and no others";

  // Particles 193 to 196 are the short title's glyphs, starting alternately off the right and the
  // left edge.
  const int glyphX[4] = {1040, -400, 1040, -400};
  const int glyphY[4] = {70, 170, 320, 420};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g_ParticleX[193 + k], glyphX[k]);
    EXPECT_EQ(g_ParticleY[193 + k], glyphY[k]);
    EXPECT_EQ(g_ParticleImage[193 + k], kShortTitleGlyphs[k]);
    EXPECT_EQ(g_ParticleG[193 + k], 20);
  }
  // Particles 197 to 199 are the three large stars, all starting at one point with their own tint
  // and scale.
  const int starTint[3][3] = {{0, 0, 0}, {255, 255, 255}, {255, 50, 205}};
  const float starScale[3] = {2.5f, 2.0f, 2.5f};
  for (int k = 0; k < 3; ++k) {
    const int i = 197 + k;
    EXPECT_EQ(g_ParticleX[i], -1680);
    EXPECT_EQ(g_ParticleY[i], 2240);
    EXPECT_NEAR(g_ParticleAngle[i], 1.39622f, 1e-5);
    EXPECT_EQ(g_ParticleR[i], starTint[k][0]);
    EXPECT_EQ(g_ParticleG[i], starTint[k][1]);
    EXPECT_EQ(g_ParticleB[i], starTint[k][2]);
    EXPECT_FLOAT_EQ(g_ParticleScale[i], starScale[k]);
    EXPECT_EQ(g_ParticleImage[i], kLogoStarGlyph);
  }
}

TEST_F(TitleParticlesTest, AltTitleStarsArriveSparksBurstAndTheShortTitleFormsAColumn) {
  SeedRandom(5);
  SetUpAltTitleParticles();
  // By frame 200 the three large stars stand at the centre of the 640 x 480 screen.
  RunAltFrames(1, 200);
  for (int i = 197; i <= 199; ++i) {
    EXPECT_EQ(g_ParticleX[i], 320) << "large star " << i;
    EXPECT_EQ(g_ParticleY[i], 240) << "large star " << i;
  }
  RunAltFrames(201, 299);
  EXPECT_EQ(g_ParticleX[197], 320) << "the large stars stop at frame 200";
  const int x191 = g_ParticleX[191], y191 = g_ParticleY[191];
  int tintBefore[193];
  for (int i = 0; i <= 192; ++i) tintBefore[i] = g_ParticleR[i];
  // Frames 201 to 299 are 99 frames, so spark 0's red of 255 reaches 255 + 297 = 552.
  EXPECT_EQ(tintBefore[0], 255 + 3 * 99) << "sparks brighten by 3 on frames 201-299";
  // Spark 191 keeps its set-up tint, row 1 of the palette because 191 % 10 is 1, and its place.
  EXPECT_EQ(tintBefore[191], kPalette[1][0]) << "191 and 192 stay as placed";
  EXPECT_EQ(g_ParticleX[191], x191);
  EXPECT_EQ(g_ParticleY[191], y191);

  // Frame 300: every spark goes dark, small and off screen with an upward heading, drawn in
  // particle order after the particle loop.
  SeedRandom(300);
  RunAltFrames(300, 300);
  SeedRandom(300);
  for (int i = 0; i <= 192; ++i) {
    const int degrees = RandomUpTo(180);
    EXPECT_EQ(g_ParticleX[i], -100) << "spark " << i;
    EXPECT_EQ(g_ParticleY[i], -100) << "spark " << i;
    EXPECT_FLOAT_EQ(g_ParticleScale[i], 0.2f);
    EXPECT_FLOAT_EQ(g_ParticleAngle[i], float(degrees) * DEGREE_UNIT + BATTLE_PI);
    EXPECT_EQ(g_ParticleR[i], tintBefore[i] - 300) << "spark " << i;
  }
  EXPECT_FLOAT_EQ(g_ParticleScale[199], 1.0f);

  RunAltFrames(301, 379);
  // Each large star shrinks by its own rate for 18 steps, for example 2.5 - 18 x 0.1125 = 0.475;
  // the rates are 0.045 times each starting scale.
  EXPECT_NEAR(g_ParticleScale[197], 2.5f - 18 * 0.1125f, 1e-4);
  EXPECT_NEAR(g_ParticleScale[198], 2.0f - 18 * 0.09f, 1e-4);
  EXPECT_NEAR(g_ParticleScale[199], 1.0f - 18 * 0.045f, 1e-4);
  EXPECT_EQ(g_ParticleX[0], -100) << "no spark moves before its placing frame";

  // Frame 380 places sparks 0-3 beside the four glyphs (as they stood before that frame's
  // move); from frame 381 they fly along their heading.
  int gx[4], gy[4];
  // The glyph places are taken before frame 380, since the sparks are placed beside the glyphs as
  // they stood before that frame moves them.
  for (int k = 0; k < 4; ++k) gx[k] = g_ParticleX[193 + k], gy[k] = g_ParticleY[193 + k];
  RunAltFrames(380, 380);
  for (int i = 0; i < 4; ++i) {
    // Even sparks go 60 to the right of their glyph, odd ones 60 to the left, and all 60 below.
    EXPECT_EQ(g_ParticleX[i], gx[i] + (i % 2 == 0 ? 60 : -60)) << "spark " << i;
    EXPECT_EQ(g_ParticleY[i], gy[i] + 60) << "spark " << i;
  }
  EXPECT_EQ(g_ParticleX[4], -100) << "spark 4 waits for frame 381";
  const int x0 = g_ParticleX[0], y0 = g_ParticleY[0], r0 = g_ParticleR[0];
  const float a0 = g_ParticleAngle[0];
  RunAltFrames(381, 381);
  // One step is 6 pixels along the heading, each axis cut to a whole number.
  EXPECT_EQ(g_ParticleX[0], x0 + int(double(std::cos(a0)) * 6));
  EXPECT_EQ(g_ParticleY[0], y0 + int(double(std::sin(a0)) * 6));
  EXPECT_LT(g_ParticleY[0], y0) << "an upward heading";
  EXPECT_EQ(g_ParticleR[0], r0 + 2);

  // By frame 430 the four glyphs stand in one column at x 320, after two full turns.
  RunAltFrames(382, 430);
  const int columnY[4] = {70, 170, 320, 420};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g_ParticleX[193 + k], 320) << "glyph " << k;
    EXPECT_EQ(g_ParticleY[193 + k], columnY[k]) << "glyph " << k;
    EXPECT_NEAR(g_ParticleAngle[193 + k], kFourPi, 1e-3) << "glyph " << k;
  }
}

TEST_F(TitleParticlesTest, AltSparksThatLeaveTheFieldComeBackBelowIt) {
  SeedRandom(8);
  SetUpAltTitleParticles();
  g_ParticleX[3] = 680; // steps 13: past 690
  g_ParticleY[3] = 300;
  g_ParticleX[4] = 0; // steps 14: above -50
  g_ParticleY[4] = -40;
  // Every other spark is parked far off, so that only sparks 3 and 4 are expected to take draws on
  // this frame.
  for (int i = 5; i <= 190; ++i) g_ParticleX[i] = -5000, g_ParticleY[i] = 5000;
  for (int i = 0; i < 3; ++i) g_ParticleX[i] = -5000, g_ParticleY[i] = 5000;
  // Each spark that leaves the field takes two draws, x then y: spark 3 comes back at x -draw and
  // y draw + 480.
  SeedRandom(12);
  RunAltFrames(1, 1);
  SeedRandom(12);
  const int x3 = RandomUpTo(640);
  const int y3 = RandomUpTo(640);
  const int x4 = RandomUpTo(640);
  const int y4 = RandomUpTo(640);
  EXPECT_EQ(g_ParticleX[3], -x3);
  EXPECT_EQ(g_ParticleY[3], y3 + 480);
  EXPECT_EQ(g_ParticleX[4], -x4);
  EXPECT_EQ(g_ParticleY[4], y4 + 480);
}

// ---- The whole loops, each in a fresh process that starts the kit with its input script ----

// The child process runs the test body again up to its case and rewrites the same file.
std::string WriteScript(const std::string& name, const std::string& text) {
  // Scripts go to the build folder named by POKERONE_BUILD_DIR, or to /tmp when it is unset.
  const char* dir = std::getenv("POKERONE_BUILD_DIR");
  const std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/title_input_" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  return path;
}

// Runs one title in the child and reports the frame it left on and the PaceFrame calls made.
[[noreturn]] void RunTitleAndReport(int alternate) {
  if (InitializeKit() != 0) std::exit(3);
  LoadAssetTables(); // the default data folder beside the tests: real glyphs and music
  // Only PaceFrame calls made by the title loop are counted, not any made while starting the kit
  // or loading the tables.
  const int paced = g_PacedFrames;
  if (alternate) RunAltTitleScreen();
  else RunTitleScreen();
  std::fprintf(stderr, "left at frame %d paced %d\n", g_BattleFrame, g_PacedFrames - paced);
  ShutdownKit();
  std::exit(0);
}

TEST(TitleLoops, LeaveOnAGameKeyFromFrame121OrNormalTitleAtFrame4441) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // Script frame N is read after N - 1 presents: the key test at the end of title frame f
  // sees script frame f + 1.
  struct Case {
    const char* what;
    int alternate;
    const char* script;
    const char* report;
  };
  // Each script frame is one later than the title frame it should end, as in pad button 4 on
  // script frame 501 leaving at frame 500.
  const Case cases[] = {
      {"key held from the start", 0, "frames 1-9999 key 0x02\n", "left at frame 121 paced 0"},
      {"pressed only on frame 121", 0, "frame 122 key 0x03\n", "left at frame 121 paced 0"},
      {"released before frame 121", 0, "frames 1-121 key 0x02\n", "left at frame 4441 paced 0"},
      {"no key at all", 0, "# nothing\n", "left at frame 4441 paced 0"},
      {"pad button 4", 0, "frame 501 pad 128\n", "left at frame 500 paced 0"},
      {"Space, game key 4", 0, "frame 301 key 0x39\n", "left at frame 300 paced 0"},
      {"alt: key held from the start", 1, "frames 1-9999 key 0x04\n",
       "left at frame 121 paced 0"},
      {"alt: no time limit", 1, "frame 5001 key 0x02\n", "left at frame 5000 paced 0"},
      {"alt: pad button 1", 1, "frame 200 pad 16\n", "left at frame 199 paced 0"},
  };
  // Each case writes its own numbered script, so a child reading the file finds only its own case.
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = WriteScript("case" + std::to_string(n++), c.script);
    ::setenv("POKERONE_INPUT", path.c_str(), 1);
    EXPECT_EXIT(RunTitleAndReport(c.alternate), ::testing::ExitedWithCode(0), c.report)
        << c.what;
    ::unsetenv("POKERONE_INPUT");
    std::remove(path.c_str());
  }
}

// Script frame 40 reaches the title at frame 39, before frame 121, so Esc ends the program with
// code 1 even where a game key would not yet end the title.
TEST(TitleLoops, EscEndsTheProgramFromEitherTitle) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::string path = WriteScript("esc", "frame 40 key 0x01\n");
  ::setenv("POKERONE_INPUT", path.c_str(), 1);
  EXPECT_EXIT(RunTitleAndReport(0), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(RunTitleAndReport(1), ::testing::ExitedWithCode(1), "");
  ::unsetenv("POKERONE_INPUT");
  std::remove(path.c_str());
}

} // namespace
