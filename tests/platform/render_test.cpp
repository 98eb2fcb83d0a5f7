// Pixel tests of the software renderer: blend modes, tint, key colour, stretched, mirrored and
// rotated draws, clipping, lines and rectangles, on small pictures with exact expected pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "kit.h"
#include "kit_image.h"
#include "kit_internal.h"

namespace {

constexpr int W = kit::kScreenWidth;
constexpr int H = kit::kScreenHeight;
constexpr uint32_t kBackground = 0x00405060;

uint32_t& Px(int x, int y) { return kit::g_BackBuffer[size_t(y) * W + size_t(x)]; }

uint32_t Rgb(int r, int g, int b) { return uint32_t((r << 16) | (g << 8) | b); }

int MakeImage(int w, int h, const std::vector<uint32_t>& pixels) {
  return kit::CreateImageFromPixels(w, h, pixels.data());
}

// Distinct, never black colours for the pixels of a w x h picture.
std::vector<uint32_t> Numbered(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (int i = 0; i < w * h; ++i) px[size_t(i)] = Rgb(10 + i, 200 - i, 30 + 3 * i);
  return px;
}

class Render : public ::testing::Test {
protected:
  void SetUp() override {
    std::fill(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer), kBackground);
    SetBlendMode(0, 255);
    SetDrawTint(255, 255, 255);
  }
  void TearDown() override {
    SetBlendMode(0, 255);
    SetDrawTint(255, 255, 255);
  }
  // Every pixel outside [x0, x1) x [y0, y1) still has the background colour.
  static int ChangedOutside(int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if ((x < x0 || x >= x1 || y < y0 || y >= y1) && Px(x, y) != kBackground) ++changed;
    return changed;
  }
  static int ChangedAnywhere() { return ChangedOutside(0, 0, 0, 0); }
};

// The span routine against the reference rule, over random pixels, every mode, clamped
// parameters, tints and both skip values, with lengths that leave a tail after the 4-pixel steps.
TEST_F(Render, SpanMatchesReferenceRuleOverRandomInputs) {
  std::mt19937 rng(7);
  const bool wideByDefault = kit::UseWideSpans(true);
  for (bool wide : {false, true}) {
  if (kit::UseWideSpans(wide) != wide) continue; // no AVX2 here: the narrow path only
  SCOPED_TRACE(wide ? "eight-pixel steps" : "four-pixel steps");
  const int params[] = {-20, 0, 1, 77, 128, 200, 254, 255, 400};
  const int tints[][3] = {{255, 255, 255}, {0, 0, 0}, {128, 64, 255}, {255, 1, 254}, {300, -3, 90}};
  for (int mode = 0; mode < 4; ++mode)
    for (int param : params)
      for (const auto& tint : tints)
        for (uint32_t skip : {kit::kNoSkip, kit::kSkipKeyColour}) {
          SetBlendMode(mode, param);
          SetDrawTint(tint[0], tint[1], tint[2]);
          const int n = int(rng() % 45);
          std::vector<uint32_t> src(size_t(n) + 1), dst(size_t(n) + 1), expected;
          for (int i = 0; i < n; ++i) {
            src[size_t(i)] = rng() % 5 == 0 ? 0 : (rng() & 0x00FFFFFF);
            dst[size_t(i)] = rng() & 0x00FFFFFF;
          }
          expected = dst;
          for (int i = 0; i < n; ++i) {
            const uint32_t s = src[size_t(i)];
            if (s == skip) continue;
            kit::BlendPixel(&expected[size_t(i)], int(s >> 16), int((s >> 8) & 255), int(s & 255), 255);
          }
          kit::BlendSpan(dst.data(), src.data(), n, skip);
          ASSERT_EQ(dst, expected) << "mode " << mode << " param " << param << " tint " << tint[0]
                                   << "," << tint[1] << "," << tint[2] << " n " << n;
          // A fill is a span of one colour.
          const uint32_t colour = rng() & 0x00FFFFFF;
          std::vector<uint32_t> fill(size_t(n) + 1, 0x123456), fillExpected = fill;
          for (int i = 0; i < n; ++i)
            kit::BlendPixel(&fillExpected[size_t(i)], int(colour >> 16), int((colour >> 8) & 255), int(colour & 255), 255);
          kit::BlendFill(fill.data(), colour, n);
          ASSERT_EQ(fill, fillExpected) << "fill, mode " << mode << " param " << param;
          // A coverage span (text) is the fill's colour by a coverage per pixel, with runs of
          // zero coverage that leave whole steps of pixels alone.
          std::vector<uint8_t> coverage(size_t(n) + 8, 0);
          for (int i = 0; i < n; ++i) {
            const unsigned pick = rng() % 8;
            coverage[size_t(i)] = uint8_t(pick == 0 ? 255 : pick < 3 ? 0 : rng() % 256);
          }
          if (n >= 16)
            for (int i = 8; i < 16; ++i) coverage[size_t(i)] = 0;
          std::vector<uint32_t> covered = dst, coveredExpected = dst;
          for (int i = 0; i < n; ++i)
            if (coverage[size_t(i)] != 0)
              kit::BlendPixel(&coveredExpected[size_t(i)], int(colour >> 16), int((colour >> 8) & 255),
                              int(colour & 255), coverage[size_t(i)]);
          kit::BlendCoverage(covered.data(), coverage.data(), n, colour);
          ASSERT_EQ(covered, coveredExpected) << "coverage, mode " << mode << " param " << param << " n " << n;
        }
  }
  kit::UseWideSpans(wideByDefault);
}

// Each blend mode through a real draw, with parameters and tints beyond 0..255 clamped. The
// picture is 6 pixels wide so both the 4-pixel steps and the tail are covered.
TEST_F(Render, BlendModesTintAndClampedParameters) {
  struct Case {
    int mode, param, tintR, tintG, tintB;
    uint32_t src, dst, expected;
  };
  const Case cases[] = {
      {0, 17, 255, 255, 255, Rgb(200, 100, 0), Rgb(100, 100, 100), Rgb(200, 100, 0)},
      {1, 128, 255, 255, 255, Rgb(200, 100, 0), Rgb(100, 100, 100), Rgb(150, 100, 50)}, // truncates toward zero
      {1, 300, 255, 255, 255, Rgb(200, 100, 0), Rgb(100, 100, 100), Rgb(200, 100, 0)},
      {1, -5, 255, 255, 255, Rgb(200, 100, 0), Rgb(100, 100, 100), Rgb(100, 100, 100)},
      {2, 128, 255, 255, 255, Rgb(200, 100, 0), Rgb(100, 200, 250), Rgb(200, 250, 250)},
      {2, 300, 255, 255, 255, Rgb(200, 100, 10), Rgb(100, 200, 250), Rgb(255, 255, 255)}, // saturates
      {2, -1, 255, 255, 255, Rgb(200, 100, 10), Rgb(100, 200, 250), Rgb(100, 200, 250)},
      {3, 255, 255, 255, 255, Rgb(200, 100, 10), Rgb(100, 200, 250), Rgb(0, 100, 240)},   // saturates at 0
      {3, 999, 255, 255, 255, Rgb(200, 100, 10), Rgb(100, 200, 250), Rgb(0, 100, 240)},
      {3, 51, 255, 255, 255, Rgb(200, 100, 10), Rgb(100, 200, 250), Rgb(60, 180, 248)},
      {0, 255, 128, 300, -4, Rgb(200, 100, 50), Rgb(1, 2, 3), Rgb(100, 100, 0)},          // tint clamped
      {2, 255, 128, 0, 255, Rgb(200, 100, 50), Rgb(10, 20, 30), Rgb(110, 20, 80)},
      {1, 128, 128, 255, 255, Rgb(200, 100, 0), Rgb(100, 100, 100), Rgb(100, 100, 50)},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int x = 0; x < 8; ++x) Px(x, 3) = c.dst;
    const int img = MakeImage(6, 1, std::vector<uint32_t>(6, c.src));
    SetBlendMode(c.mode, c.param);
    SetDrawTint(c.tintR, c.tintG, c.tintB);
    EXPECT_EQ(DrawImageAt(1, 3, img, 1), 0);
    for (int x = 1; x < 7; ++x)
      EXPECT_EQ(Px(x, 3), c.expected) << "mode " << c.mode << " param " << c.param << " x " << x;
    EXPECT_EQ(Px(0, 3), c.dst);
    EXPECT_EQ(Px(7, 3), c.dst);
  }
}

TEST_F(Render, KeyColourIsTransparentOnlyWhenAsked) {
  const uint32_t a = Rgb(1, 2, 3), b = Rgb(200, 0, 0);
  const int img = MakeImage(5, 1, {a, 0, b, 0, a});
  DrawImageAt(10, 10, img, 1);
  const uint32_t withKey[] = {a, kBackground, b, kBackground, a};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Px(10 + i, 10), withKey[i]) << i;
  DrawImageAt(10, 11, img, 0);
  const uint32_t without[] = {a, 0, b, 0, a};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Px(10 + i, 11), without[i]) << i;
  // The same in the stretched, mirrored and rotated draws.
  DrawImageStretched(10, 12, 15, 13, img, 1);
  DrawImageMirrored(10, 13, img, 1);
  // The centre (2.5, 0.5) on (13, 15): pixel centres fall on source pixel borders and take the
  // pixel to their lower right, so the picture covers [10, 15) x [14, 15).
  DrawImageRotated(13, 15, 1.0, 0.0, img, 1, 0);
  for (int y = 12; y <= 14; ++y) {
    EXPECT_EQ(Px(11, y), kBackground) << y;
    EXPECT_EQ(Px(13, y), kBackground) << y;
  }
  EXPECT_EQ(Px(12, 12), b);
  EXPECT_EQ(Px(12, 13), b);
  EXPECT_EQ(Px(12, 14), b);
  EXPECT_EQ(ChangedOutside(10, 10, 15, 15), 0);
}

// Rows that start or end in the key colour, or hold nothing else, placed whole and cut by the
// left and right screen edges, plain and mirrored.
TEST_F(Render, KeyColourAtRowEndsWithClipping) {
  const uint32_t A = Rgb(9, 1, 1), B = Rgb(1, 9, 1), C = Rgb(1, 1, 9);
  const std::vector<uint32_t> px = {0, 0, 0, 0, 0, 0,  //
                                    0, A, 0, B, 0, 0,  //
                                    C, 0, 0, 0, 0, A};
  const int img = MakeImage(6, 3, px);
  for (int mirror = 0; mirror < 2; ++mirror)
    for (int x : {-5, -3, -1, 0, 7, 635, 637}) {
      SetUp();
      if (mirror) DrawImageMirrored(x, 2, img, 1);
      else DrawImageAt(x, 2, img, 1);
      for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 6; ++i) {
          const int sx = x + i;
          if (sx < 0 || sx >= W) continue;
          const uint32_t p = px[size_t(y * 6 + (mirror ? 5 - i : i))];
          EXPECT_EQ(Px(sx, 2 + y), p ? p : kBackground) << "mirror " << mirror << " x " << x << " at " << i << "," << y;
        }
      const int changed = ChangedAnywhere();
      int expected = 0;
      for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 6; ++i)
          expected += x + i >= 0 && x + i < W && px[size_t(y * 6 + (mirror ? 5 - i : i))] != 0;
      EXPECT_EQ(changed, expected) << "mirror " << mirror << " x " << x;
    }
}

TEST_F(Render, DrawAtAndMirroredPlaceTheTopLeftCorner) {
  const std::vector<uint32_t> px = Numbered(3, 2);
  const int img = MakeImage(3, 2, px);
  DrawImageAt(5, 7, img, 0);
  DrawImageMirrored(20, 7, img, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(Px(5 + x, 7 + y), px[size_t(y * 3 + x)]);
      EXPECT_EQ(Px(20 + x, 7 + y), px[size_t(y * 3 + 2 - x)]);
    }
  EXPECT_EQ(ChangedOutside(5, 7, 8, 9) - 6, 0);
}

// Reversed corners mirror the picture along that axis; nearest pixel under each pixel centre.
TEST_F(Render, StretchedDrawsScaleAndMirrorWithReversedCorners) {
  const std::vector<uint32_t> px = Numbered(2, 2);
  const int img = MakeImage(2, 2, px);
  struct Case {
    int x1, y1, x2, y2;
    bool mirrorX, mirrorY;
  };
  const Case cases[] = {{10, 20, 14, 26, false, false},
                        {14, 20, 10, 26, true, false},
                        {10, 26, 14, 20, false, true},
                        {14, 26, 10, 20, true, true}};
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(DrawImageStretched(c.x1, c.y1, c.x2, c.y2, img, 0), 0);
    for (int y = 20; y < 26; ++y)
      for (int x = 10; x < 14; ++x) {
        int u = (x - 10) / 2, v = (y - 20) / 3;
        if (c.mirrorX) u = 1 - u;
        if (c.mirrorY) v = 1 - v;
        EXPECT_EQ(Px(x, y), px[size_t(v * 2 + u)]) << c.x1 << "," << c.y1 << " at " << x << "," << y;
      }
    EXPECT_EQ(ChangedOutside(10, 20, 14, 26), 0);
  }
  // Shrinking takes the source pixel under each pixel centre: columns 1 and 3 of 4.
  SetUp();
  const int row = MakeImage(4, 1, {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0), Rgb(4, 0, 0)});
  DrawImageStretched(0, 0, 2, 1, row, 0);
  EXPECT_EQ(Px(0, 0), Rgb(2, 0, 0));
  EXPECT_EQ(Px(1, 0), Rgb(4, 0, 0));
  // A rectangle without width or height draws nothing.
  SetUp();
  DrawImageStretched(30, 30, 30, 40, img, 0);
  DrawImageStretched(30, 30, 40, 30, img, 0);
  EXPECT_EQ(ChangedAnywhere(), 0);
}

// Stretched draws against the rule pixel by pixel (nearest picture pixel under each pixel
// centre, then BlendPixel): pictures shown twice as wide (doubled four pixels at a time, from an
// odd or even column when clipped, mirrored or not) and at other widths (through the column
// map), twice as tall (an opaque draw copies the repeated rows), in every blend mode with and
// without tint (opaque tints changing back and forth on one picture) and key colour, over a
// screen of varied colours so that blends read it.
TEST_F(Render, StretchedDrawsMatchTheNearestPixelRule) {
  const int w = 38, h = 12;
  std::vector<uint32_t> px(size_t(w) * h);
  for (int i = 0; i < w * h; ++i) // distinct colours, the key colour here and there
    px[size_t(i)] = i % 7 == 0 ? 0 : Rgb(i % 256, (i * 7) % 256, 255 - i % 200);
  const int img = MakeImage(w, h, px);
  struct Place {
    int x1, y1, x2, y2;
  };
  // Twice the size, clipped on every side; then other widths, among them one and a half times
  // the size, where some pixel centres fall exactly between two picture pixels.
  const Place places[] = {{100, 50, 176, 74},  {176, 50, 100, 74},  {-9, 3, 67, 27},
                          {67, 27, -9, 3},     {-10, -4, 66, 20},   {600, 470, 676, 494},
                          {676, 470, 600, 494}, {-40, 0, 680, 480}, {3, 7, 60, 25},
                          {130, 200, 19, 160}, {200, 100, 211, 141}};
  struct Look {
    int mode, param, tintR, tintG, tintB, transparent;
  };
  const Look looks[] = {{0, 0, 255, 255, 255, 0},     {0, 0, 90, 200, 255, 0},
                        {1, 255, 255, 40, 128, 0},    {0, 0, 90, 200, 255, 0},
                        {1, 255, 255, 255, 255, 0},   {0, 0, 255, 255, 255, 1},
                        {1, 120, 255, 255, 255, 0},   {1, 200, 30, 255, 128, 1},
                        {2, 255, 255, 128, 0, 0},     {3, 90, 255, 255, 255, 1}};
  std::vector<uint32_t> screen(size_t(W) * H);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint32_t((i * 2654435761u) >> 8) & 0x00FFFFFF;
  const bool wideByDefault = kit::UseWideSpans(true);
  for (bool wide : {false, true})
    for (const Place& p : places)
      for (const Look& look : looks) {
        if (kit::UseWideSpans(wide) != wide) continue;
        std::copy(screen.begin(), screen.end(), kit::g_BackBuffer);
        SetBlendMode(look.mode, look.param);
        SetDrawTint(look.tintR, look.tintG, look.tintB);
        std::vector<uint32_t> expected = screen;
        const int left = std::min(p.x1, p.x2), top = std::min(p.y1, p.y2);
        const int width = std::abs(p.x2 - p.x1), height = std::abs(p.y2 - p.y1);
        for (int y = std::max(top, 0); y < std::min(top + height, H); ++y)
          for (int x = std::max(left, 0); x < std::min(left + width, W); ++x) {
            int u = int((2LL * (x - left) + 1) * w / (2LL * width));
            int v = int((2LL * (y - top) + 1) * h / (2LL * height));
            if (p.x2 < p.x1) u = w - 1 - u;
            if (p.y2 < p.y1) v = h - 1 - v;
            const uint32_t s = px[size_t(v * w + u)];
            if (look.transparent && s == 0) continue;
            kit::BlendPixel(&expected[size_t(y) * W + size_t(x)], int(s >> 16), int((s >> 8) & 255),
                            int(s & 255), 255);
          }
        EXPECT_EQ(DrawImageStretched(p.x1, p.y1, p.x2, p.y2, img, look.transparent), 0);
        int wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i) wrong += kit::g_BackBuffer[i] != expected[i];
        EXPECT_EQ(wrong, 0) << (wide ? "wide" : "narrow") << " steps, corners " << p.x1 << ","
                            << p.y1 << " " << p.x2 << "," << p.y2 << ", mode " << look.mode
                            << " tint " << look.tintR << " key " << look.transparent;
      }
  kit::UseWideSpans(wideByDefault);
}

// Quarter turns move whole pixels exactly: a 4 x 2 picture centred on (20, 10).
TEST_F(Render, RotationByQuarterTurnsMapsPixelsExactly) {
  const std::vector<uint32_t> px = Numbered(4, 2);
  const int img = MakeImage(4, 2, px);
  const double pi = 3.14159265358979323846;
  struct Case {
    double angle;
    int mirror;
    int x0, y0, x1, y1;
    // Source (u, v) for the screen pixel at offset (i, j) inside [x0, x1) x [y0, y1).
    int (*u)(int i, int j);
    int (*v)(int i, int j);
  };
  const Case cases[] = {
      {0, 0, 18, 9, 22, 11, [](int i, int) { return i; }, [](int, int j) { return j; }},
      {0, 1, 18, 9, 22, 11, [](int i, int) { return 3 - i; }, [](int, int j) { return j; }},
      // Clockwise: the top row ends up as the right-hand column.
      {pi / 2, 0, 19, 8, 21, 12, [](int, int j) { return j; }, [](int i, int) { return 1 - i; }},
      {pi / 2 + 6 * pi, 0, 19, 8, 21, 12, [](int, int j) { return j; }, [](int i, int) { return 1 - i; }},
      {pi, 0, 18, 9, 22, 11, [](int i, int) { return 3 - i; }, [](int, int j) { return 1 - j; }},
      {-pi / 2, 0, 19, 8, 21, 12, [](int, int j) { return 3 - j; }, [](int i, int) { return i; }},
      {3 * pi / 2, 0, 19, 8, 21, 12, [](int, int j) { return 3 - j; }, [](int i, int) { return i; }},
      // Mirrored first, then turned.
      {pi / 2, 1, 19, 8, 21, 12, [](int, int j) { return 3 - j; }, [](int i, int) { return 1 - i; }},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(DrawImageRotated(20, 10, 1.0, c.angle, img, 0, c.mirror), 0);
    for (int y = c.y0; y < c.y1; ++y)
      for (int x = c.x0; x < c.x1; ++x) {
        const int i = x - c.x0, j = y - c.y0;
        EXPECT_EQ(Px(x, y), px[size_t(c.v(i, j) * 4 + c.u(i, j))])
            << "angle " << c.angle << " mirror " << c.mirror << " at " << x << "," << y;
      }
    EXPECT_EQ(ChangedOutside(c.x0, c.y0, c.x1, c.y1), 0) << "angle " << c.angle;
  }
  // Scale 2 at 90 degrees: every source pixel becomes a 2 x 2 block.
  SetUp();
  DrawImageRotated(20, 10, 2.0, pi / 2, img, 0, 0);
  for (int y = 6; y < 14; ++y)
    for (int x = 18; x < 22; ++x)
      EXPECT_EQ(Px(x, y), px[size_t((1 - (x - 18) / 2) * 4 + (y - 6) / 2)]) << x << "," << y;
  EXPECT_EQ(ChangedOutside(18, 6, 22, 14), 0);
}

// Any angle and scale against a direct evaluation of the inverse mapping for every screen
// pixel, leaving out only pixels whose centre falls within a hair of a source pixel border. The
// picture's first column and last row are of the key colour, which a transparent draw leaves out.
TEST_F(Render, RotatedAndScaledDrawsMatchTheInverseMapping) {
  const int w = 5, h = 3;
  std::vector<uint32_t> px = Numbered(w, h);
  for (int y = 0; y < h; ++y) px[size_t(y * w)] = 0;
  for (int x = 0; x < w; ++x) px[size_t((h - 1) * w + x)] = 0;
  const int img = MakeImage(w, h, px);
  struct Case {
    int x, y;
    double scale, angle;
    int mirror;
    bool exact = false; // the formula is exact in doubles: pixel centres on borders count too
  };
  const Case cases[] = {{120, 80, 1.0, 0.0, 0, true}, // odd sizes: centres fall on borders
                        {121, 81, 1.0, 0.0, 1, true},
                        {100, 100, 10.0, 0.78539816339744830962, 0},
                        {50, 60, 1.7, 0.3, 0},
                        {300, 200, 0.6, -2.0, 1},
                        {200, 100, 2.5, 1.57079632679489661923, 1},
                        {3, 470, 7.0, 2.6, 0},  // partly off the bottom-left corner
                        {400, 300, -3.0, 0.4, 0}}; // a negative scale turns it half round
  const bool wideByDefault = kit::UseWideSpans(true);
  for (bool wide : {false, true})
  for (int transparent = 0; transparent < 2; ++transparent)
  for (const Case& c : cases) {
    if (kit::UseWideSpans(wide) != wide) continue;
    SetUp();
    DrawImageRotated(c.x, c.y, c.scale, c.angle, img, transparent, c.mirror);
    const double co = c.angle == 0 ? 1.0 : std::cos(c.angle), si = c.angle == 0 ? 0.0 : std::sin(c.angle);
    int compared = 0, drawn = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y;
        double u = w / 2.0 + (co * dx + si * dy) / c.scale;
        const double v = h / 2.0 + (-si * dx + co * dy) / c.scale;
        if (c.mirror) u = w - u;
        const double eps = 1e-6;
        if (!c.exact && (std::fabs(u - std::round(u)) < eps || std::fabs(v - std::round(v)) < eps)) continue;
        const bool inside = u >= 0 && v >= 0 && u < w && v < h;
        const uint32_t picture = inside ? px[size_t(int(std::floor(v)) * w + int(std::floor(u)))] : 0;
        const bool shown = inside && !(transparent && picture == 0);
        const uint32_t expected = shown ? picture : kBackground;
        ++compared;
        drawn += shown;
        ASSERT_EQ(Px(x, y), expected) << "scale " << c.scale << " angle " << c.angle << " key " << transparent
                                      << " at " << x << "," << y;
      }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(compared, W * H - 2000);
  }
  kit::UseWideSpans(wideByDefault);
}

// The eight-pixel walk of turned and scaled draws (gathering straight into the blend, each lane
// tested against the picture under a mask) gives exactly the pixels of the four-pixel path,
// which gathers a row and blends it as a span: every blend mode, tinted or not, with and without
// key colour, mirrored, clipped, narrow and wide. The picture has a border of key colour, wider
// on the left, that a transparent draw leaves out whole.
TEST_F(Render, TurnedDrawsGiveTheSamePixelsInBothStepWidths) {
  if (!kit::UseWideSpans(true)) GTEST_SKIP() << "no AVX2 here";
  const int w = 13, h = 9;
  std::vector<uint32_t> px(size_t(w) * h);
  for (int i = 0; i < w * h; ++i) {
    const int x = i % w, y = i / w;
    const bool border = x < 3 || x == w - 1 || y == 0;
    px[size_t(i)] = border || i % 5 == 0 ? 0 : Rgb(i * 2 % 256, 255 - i, 40 + i);
  }
  const int img = MakeImage(w, h, px);
  std::vector<uint32_t> screen(size_t(W) * H);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint32_t((i * 2246822519u) >> 7) & 0x00FFFFFF;
  struct Look {
    int mode, param, tintR, tintG, tintB;
  };
  const Look looks[] = {{0, 0, 255, 255, 255},   {0, 0, 200, 90, 30},   {1, 120, 255, 255, 255},
                        {1, 77, 10, 255, 180},   {2, 255, 255, 255, 255}, {2, 200, 128, 0, 255},
                        {3, 140, 255, 255, 255}, {3, 255, 60, 60, 250}};
  struct Turn {
    int x, y;
    double scale, angle;
  };
  const Turn turns[] = {{100, 100, 1.0, 0.3}, {320, 240, 2.0, 2.4},  {5, 8, 3.1, -0.9},
                        {636, 476, 1.7, 5.0}, {200, 300, 0.6, 1.0}, {400, 50, 7.3, 0.05}};
  for (const Look& look : looks)
    for (const Turn& t : turns)
      for (int transparent = 0; transparent < 2; ++transparent)
        for (int mirror = 0; mirror < 2; ++mirror) {
          std::vector<uint32_t> narrow;
          for (bool wide : {false, true}) {
            kit::UseWideSpans(wide);
            std::copy(screen.begin(), screen.end(), kit::g_BackBuffer);
            SetBlendMode(look.mode, look.param);
            SetDrawTint(look.tintR, look.tintG, look.tintB);
            DrawImageRotated(t.x, t.y, t.scale, t.angle, img, transparent, mirror);
            if (!wide) narrow.assign(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer));
          }
          int wrong = 0, drawn = 0;
          for (size_t i = 0; i < narrow.size(); ++i) {
            wrong += kit::g_BackBuffer[i] != narrow[i];
            drawn += narrow[i] != screen[i];
          }
          EXPECT_EQ(wrong, 0) << "mode " << look.mode << " tint " << look.tintR << " at " << t.x << ","
                              << t.y << " scale " << t.scale << " key " << transparent << " mirror " << mirror;
          EXPECT_GT(drawn, 0);
        }
  kit::UseWideSpans(true);
}

// Where a pixel centre maps exactly onto the picture's edge, the left and top edges count as
// inside and the right and bottom ones as outside: a 4 x 4 picture at a quarter of its size
// covers the one pixel whose centre maps onto its top-left corner (mirrored: onto its top-right
// corner, which the mirror turns into the left edge), in both step widths.
TEST_F(Render, TurnedDrawsTakeTheLeftAndTopEdgesAndLeaveTheRightAndBottom) {
  const std::vector<uint32_t> px = Numbered(4, 4);
  const int img = MakeImage(4, 4, px);
  const bool wideByDefault = kit::UseWideSpans(true);
  for (bool wide : {false, true})
    for (int mirror = 0; mirror < 2; ++mirror) {
      if (kit::UseWideSpans(wide) != wide) continue;
      SetUp();
      DrawImageRotated(200, 100, 0.25, 0.0, img, 0, mirror);
      const int x = mirror ? 200 : 199;
      EXPECT_EQ(Px(x, 99), px[0]) << "mirror " << mirror;
      EXPECT_EQ(ChangedOutside(x, 99, x + 1, 100), 0) << "mirror " << mirror;
    }
  kit::UseWideSpans(wideByDefault);
}

TEST_F(Render, RotationAt45DegreesWithScaleStandsTheSquareOnACorner) {
  // 2 x 2 picture scaled 10 times: the quadrants A B / C D turn to top, right, bottom, left.
  const uint32_t A = Rgb(255, 0, 0), B = Rgb(0, 255, 0), C = Rgb(0, 0, 255), D = Rgb(255, 255, 0);
  const int img = MakeImage(2, 2, {A, B, C, D});
  DrawImageRotated(100, 100, 10.0, 0.78539816339744830962, img, 1, 0);
  EXPECT_EQ(Px(100, 88), A);
  EXPECT_EQ(Px(111, 100), B);
  EXPECT_EQ(Px(99, 111), D);
  EXPECT_EQ(Px(88, 99), C);
  // The diamond reaches about 14.1 pixels from the centre along the axes, no further.
  EXPECT_EQ(Px(100, 86), A);
  EXPECT_EQ(Px(100, 84), kBackground);
  EXPECT_EQ(Px(113, 100), B);
  EXPECT_EQ(Px(116, 100), kBackground);
  EXPECT_EQ(Px(110, 89), kBackground); // beyond the edge between A and B
  EXPECT_EQ(ChangedOutside(85, 85, 116, 116), 0);
}

TEST_F(Render, RotationWithZeroOrBrokenScaleDrawsNothing) {
  const int img = MakeImage(4, 4, Numbered(4, 4));
  DrawImageRotated(100, 100, 0.0, 0.5, img, 0, 0);
  DrawImageRotated(100, 100, NAN, 0.5, img, 0, 0);
  DrawImageRotated(100, 100, 1.0, INFINITY, img, 0, 0);
  EXPECT_EQ(ChangedAnywhere(), 0);
}

// Draws that hang over each screen edge keep the visible part; draws wholly outside change
// nothing (and, in the sanitizer build, write nothing out of bounds).
TEST_F(Render, ClippingAtTheScreenEdges) {
  const std::vector<uint32_t> px = Numbered(4, 3);
  const int img = MakeImage(4, 3, px);
  const int corners[][2] = {{-2, -1}, {638, -2}, {-3, 478}, {637, 478}};
  for (const auto& at : corners) {
    SetUp();
    DrawImageAt(at[0], at[1], img, 0);
    DrawImageStretched(at[0], at[1], at[0] + 4, at[1] + 3, img, 0);
    for (int y = std::max(at[1], 0); y < std::min(at[1] + 3, H); ++y)
      for (int x = std::max(at[0], 0); x < std::min(at[0] + 4, W); ++x)
        EXPECT_EQ(Px(x, y), px[size_t((y - at[1]) * 4 + (x - at[0]))]) << x << "," << y;
    DrawImageMirrored(at[0], at[1], img, 0);
    for (int y = std::max(at[1], 0); y < std::min(at[1] + 3, H); ++y)
      for (int x = std::max(at[0], 0); x < std::min(at[0] + 4, W); ++x)
        EXPECT_EQ(Px(x, y), px[size_t((y - at[1]) * 4 + 3 - (x - at[0]))]) << x << "," << y;
  }
  SetUp();
  const int outside[][2] = {{640, 0}, {0, 480}, {-4, 100}, {100, -3}, {2147483000, 5},
                            {-2147483000, 5}, {5, 2147483000}, {5, -2147483000}};
  for (const auto& at : outside) {
    DrawImageAt(at[0], at[1], img, 0);
    DrawImageMirrored(at[0], at[1], img, 0);
    DrawImageStretched(at[0], at[1], at[0] + 4, at[1] + 3, img, 0);
    DrawImageStretched(at[0] + 4, at[1] + 3, at[0], at[1], img, 0);
    // A turned picture reaches further than its width: move it three pixels further out.
    const int rx = at[0] < 0 ? at[0] - 3 : at[0] >= W ? at[0] + 3 : at[0];
    const int ry = at[1] < 0 ? at[1] - 3 : at[1] >= H ? at[1] + 3 : at[1];
    DrawImageRotated(rx, ry, 1.0, 0.3, img, 0, 0);
    DrawRectangle(at[0], at[1], at[0] + 4, at[1] + 3, Rgb(9, 9, 9), 1);
  }
  DrawImageRotated(-50, -50, 5.0, 0.3, img, 0, 0);
  DrawLineSegment(-10, -10, -10, 500, Rgb(9, 9, 9));
  DrawLineSegment(700, 0, 900, 400, Rgb(9, 9, 9));
  EXPECT_EQ(ChangedAnywhere(), 0);
  // Huge pictures and rectangles covering the whole screen and beyond.
  DrawImageStretched(-2000000000, -2000000000, 2000000000, 2000000000, img, 0);
  DrawImageRotated(320, 240, 1e7, 1.0, img, 0, 0);
  DrawRectangle(-2147483647, -2147483647, 2147483647, 2147483647, Rgb(1, 1, 1), 0);
  SetUp();
  DrawLineSegment(-10, 5, 700, 5, Rgb(9, 9, 9));
  for (int x = 0; x < W; ++x) EXPECT_EQ(Px(x, 5), Rgb(9, 9, 9)) << x;
  EXPECT_EQ(ChangedOutside(0, 5, W, 6), 0);
}

TEST_F(Render, RandomDrawsStayInsideTheScreen) {
  // Mostly for the sanitizer build: any overrun of the back buffer or a picture shows there.
  std::mt19937 rng(11);
  const int img = MakeImage(7, 5, Numbered(7, 5));
  auto coord = [&] { return int(rng() % 1400) - 380; };
  for (int i = 0; i < 3000; ++i) {
    SetBlendMode(int(rng() % 4), int(rng() % 256));
    const int x = coord(), y = coord();
    switch (rng() % 6) {
    case 0: DrawImageAt(x, y, img, int(rng() % 2)); break;
    case 1: DrawImageMirrored(x, y, img, int(rng() % 2)); break;
    case 2: DrawImageStretched(x, y, coord(), coord(), img, int(rng() % 2)); break;
    case 3: DrawImageRotated(x, y, (rng() % 4000) / 100.0 - 20, (rng() % 1000) / 50.0 - 10, img, int(rng() % 2), int(rng() % 2)); break;
    case 4: DrawRectangle(x, y, coord(), coord(), int(rng() & 0xFFFFFF), int(rng() % 2)); break;
    default: DrawLineSegment(x, y, coord(), coord(), int(rng() & 0xFFFFFF)); break;
    }
  }
  for (uint32_t p : kit::g_BackBuffer) ASSERT_EQ(p >> 24, 0u);
}

TEST_F(Render, RectanglesFilledOutlinedEmptyAndReversed) {
  // Additive blending shows a pixel drawn twice (20 instead of 10).
  const uint32_t ten = Rgb(10, 10, 10);
  struct Case {
    int x1, y1, x2, y2, filled;
    const char* rows; // the 6 x 6 area from (100, 100), '#' drawn once
  };
  const Case cases[] = {
      {101, 101, 105, 104, 1, "......"
                              ".####."
                              ".####."
                              ".####."
                              "......"
                              "......"},
      {101, 101, 105, 105, 0, "......"
                              ".####."
                              ".#..#."
                              ".#..#."
                              ".####."
                              "......"},
      {101, 101, 103, 105, 0, "......"
                              ".##..."
                              ".##..."
                              ".##..."
                              ".##..."
                              "......"},
      {101, 102, 106, 103, 0, "......"
                              "......"
                              ".#####"
                              "......"
                              "......"
                              "......"},
      {103, 101, 103, 105, 1, "......"
                              "......"
                              "......"
                              "......"
                              "......"
                              "......"},
      {105, 104, 101, 101, 1, "......"
                              "......"
                              "......"
                              "......"
                              "......"
                              "......"},
      {105, 104, 101, 101, 0, "......"
                              "......"
                              "......"
                              "......"
                              "......"
                              "......"},
  };
  for (const Case& c : cases) {
    std::fill(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer), 0u);
    SetBlendMode(2, 255);
    EXPECT_EQ(DrawRectangle(c.x1, c.y1, c.x2, c.y2, int(ten), c.filled), 0);
    int drawn = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool on = c.rows[y * 6 + x] == '#';
        drawn += on;
        EXPECT_EQ(Px(100 + x, 100 + y), on ? ten : 0u)
            << "rect " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << x << "," << y;
      }
    int total = 0;
    for (uint32_t p : kit::g_BackBuffer) total += p != 0;
    EXPECT_EQ(total, drawn);
  }
  // An outline cut by the screen edge keeps only the sides that are on screen.
  SetUp();
  DrawRectangle(-5, 470, 10, 490, Rgb(1, 1, 1), 0);
  EXPECT_EQ(Px(0, 470), Rgb(1, 1, 1));
  EXPECT_EQ(Px(9, 470), Rgb(1, 1, 1));
  EXPECT_EQ(Px(9, 479), Rgb(1, 1, 1));
  EXPECT_EQ(Px(0, 479), kBackground);
  EXPECT_EQ(Px(8, 475), kBackground);
  EXPECT_EQ(ChangedOutside(0, 470, 10, 480), 0);
}

TEST_F(Render, LinesStopBeforeTheEndPoint) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {10, 10, 14, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {14, 10, 10, 10, {{14, 10}, {13, 10}, {12, 10}, {11, 10}}},
      {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}}},
      {10, 10, 10, 7, {{10, 10}, {10, 9}, {10, 8}}},
      {10, 10, 12, 14, {{10, 10}, {11, 11}, {11, 12}, {12, 13}}},
      {10, 10, 10, 10, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    SetBlendMode(1, 128);
    EXPECT_EQ(DrawLineSegment(c.x1, c.y1, c.x2, c.y2, int(Rgb(255, 255, 255))), 0);
    uint32_t expected = kBackground;
    kit::BlendPixel(&expected, 255, 255, 255, 255);
    for (const auto& p : c.pixels) EXPECT_EQ(Px(p.first, p.second), expected) << p.first << "," << p.second;
    EXPECT_EQ(ChangedOutside(0, 0, 0, 0), int(c.pixels.size()));
  }
  // A line running far past the screen stops where it leaves it.
  SetUp();
  DrawLineSegment(5, 10, 5, 2000000000, int(Rgb(1, 2, 3)));
  for (int y = 10; y < H; ++y) EXPECT_EQ(Px(5, y), Rgb(1, 2, 3)) << y;
  EXPECT_EQ(ChangedOutside(5, 10, 6, H), 0);
}

// Level and upright lines, drawn as spans, against the plain rule: one step at a time from the
// first point toward the second, each pixel on the screen blended by BlendPixel. Both
// directions, cut by every edge, wholly off screen, of no length and running far past the
// screen, under every blend mode, parameter and tint, in both span step widths.
TEST_F(Render, LevelAndUprightLinesMatchThePixelByPixelRule) {
  struct Line {
    int x1, y1, x2, y2;
  };
  const Line lines[] = {
      {0, 24, 640, 24},     {24, 0, 24, 480},      {639, 5, 3, 5},         {7, 479, 7, 0},
      {-30, 40, 33, 40},    {600, 41, 700, 41},    {50, -20, 50, 17},      {51, 470, 51, 900},
      {-5, 0, 645, 0},      {0, -5, 0, 485},       {639, 479, -1, 479},    {639, 479, 639, -1},
      {-50, 10, -1, 10},    {10, 480, 10, 999},    {700, 60, 640, 60},     {30, -1, 90, -1},
      {20, 20, 21, 20},     {20, 20, 20, 19},      {33, 33, 33, 33},       {-2000000000, 300, 2000000000, 300},
      {320, 2000000000, 320, -2000000000},
  };
  const int params[] = {0, 1, 128, 254, 255};
  const int tints[][3] = {{255, 255, 255}, {128, 64, 255}};
  std::mt19937 rng(11);
  std::vector<uint32_t> background(size_t(W) * H);
  for (uint32_t& p : background) p = rng() & 0x00FFFFFF;
  const bool wideByDefault = kit::UseWideSpans(true);
  for (bool wide : {false, true}) {
    if (kit::UseWideSpans(wide) != wide) continue;
    for (int mode = 0; mode < 4; ++mode)
      for (int param : params)
        for (const auto& tint : tints) {
          SetBlendMode(mode, param);
          SetDrawTint(tint[0], tint[1], tint[2]);
          const int colour = int(rng() & 0x00FFFFFF);
          for (const Line& l : lines) {
            std::vector<uint32_t> expected = background;
            if (mode == 0 || param != 0) {
              // Each screen pixel of the line's row or column from the first point up to, not
              // including, the second.
              const bool level = l.y1 == l.y2;
              const int64_t from = level ? l.x1 : l.y1, to = level ? l.x2 : l.y2;
              const int64_t across = level ? l.y1 : l.x1;
              const int length = level ? W : H, width = level ? H : W;
              for (int64_t c = 0; c < length && across >= 0 && across < width; ++c) {
                if (from < to ? (c < from || c >= to) : (c > from || c <= to)) continue;
                const size_t at = level ? size_t(across) * W + size_t(c) : size_t(c) * W + size_t(across);
                kit::BlendPixel(&expected[at], (colour >> 16) & 255, (colour >> 8) & 255, colour & 255, 255);
              }
            }
            std::copy(background.begin(), background.end(), std::begin(kit::g_BackBuffer));
            EXPECT_EQ(DrawLineSegment(l.x1, l.y1, l.x2, l.y2, colour), 0);
            const bool same = std::equal(expected.begin(), expected.end(), std::begin(kit::g_BackBuffer));
            ASSERT_TRUE(same) << "line " << l.x1 << "," << l.y1 << "-" << l.x2 << "," << l.y2 << " mode "
                              << mode << " param " << param << " tint " << tint[0] << (wide ? " wide" : " narrow");
          }
        }
  }
  kit::UseWideSpans(wideByDefault);
}

TEST_F(Render, InvalidHandlesDrawNothing) {
  for (int handle : {-1, -7, 1 << 30}) {
    EXPECT_EQ(DrawImageAt(10, 10, handle, 0), -1);
    EXPECT_EQ(DrawImageMirrored(10, 10, handle, 1), -1);
    EXPECT_EQ(DrawImageStretched(0, 0, 640, 480, handle, 0), -1);
    EXPECT_EQ(DrawImageRotated(320, 240, 2.0, 1.0, handle, 0, 1), -1);
    int w = 5, h = 6;
    EXPECT_EQ(GetImageSize(handle, &w, &h), -1);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 6);
  }
  EXPECT_EQ(ChangedAnywhere(), 0);
}

} // namespace
