// The 191 single sprites of the default data folder: present, exact sizes, transparent
// backgrounds, visible art, light where the game tints them, and the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Image size per sprite index: the hit box divided by the draw scale, or the chosen size for
// the sprites the game stretches.
struct Expected {
  int index, w, h;
};
constexpr Expected kSizes[191] = {
    {0, 24, 24}, {1, 32, 32}, {2, 32, 32}, {3, 36, 48}, {4, 34, 34}, {5, 34, 34}, {6, 24, 24}, {7, 32, 34},
    {8, 26, 26}, {9, 60, 60}, {10, 26, 26}, {11, 15, 15}, {12, 52, 54}, {13, 30, 55}, {14, 26, 26}, {15, 116, 96},
    {16, 45, 45}, {17, 26, 26}, {18, 100, 80}, {19, 26, 26}, {20, 45, 35}, {21, 45, 35}, {22, 50, 60}, {23, 100, 50},
    {24, 32, 105}, {25, 58, 68}, {26, 14, 14}, {27, 14, 30}, {28, 14, 30}, {29, 40, 44}, {30, 40, 44}, {31, 40, 40},
    {32, 32, 36}, {33, 32, 36}, {34, 14, 34}, {35, 14, 34}, {36, 24, 24}, {37, 32, 34}, {38, 26, 30}, {39, 26, 30},
    {40, 60, 50}, {41, 60, 60}, {42, 60, 28}, {43, 60, 28}, {44, 26, 16}, {45, 30, 20}, {46, 40, 20}, {47, 50, 60},
    {48, 26, 30}, {49, 50, 40}, {50, 30, 50}, {51, 30, 50}, {52, 40, 40}, {53, 50, 60}, {54, 60, 60}, {55, 40, 40},
    {56, 50, 50}, {57, 28, 32}, {58, 28, 32}, {59, 20, 14}, {60, 20, 14}, {61, 36, 48}, {62, 80, 40}, {63, 40, 46},
    {64, 52, 46}, {65, 34, 34}, {66, 34, 34}, {67, 30, 30}, {68, 30, 30}, {69, 70, 40}, {70, 30, 30}, {71, 22, 28},
    {72, 34, 54}, {73, 34, 54}, {74, 74, 60}, {75, 50, 60}, {76, 50, 60}, {77, 38, 44}, {78, 38, 44}, {79, 26, 30},
    {80, 26, 30}, {81, 26, 30}, {82, 26, 30}, {83, 32, 36}, {84, 34, 30}, {85, 26, 30}, {86, 40, 20}, {87, 60, 46},
    {88, 60, 46}, {89, 30, 60}, {90, 30, 60}, {91, 26, 60}, {92, 30, 30}, {93, 26, 30}, {94, 26, 30}, {95, 50, 30},
    {96, 46, 30}, {97, 46, 38}, {98, 40, 40}, {99, 52, 62}, {100, 60, 100}, {101, 26, 30}, {102, 26, 30}, {103, 26, 36},
    {104, 30, 34}, {105, 34, 40}, {106, 34, 60}, {107, 50, 60}, {108, 54, 60}, {109, 26, 60}, {110, 26, 30}, {111, 26, 30},
    {112, 40, 40}, {113, 50, 40}, {114, 32, 30}, {115, 30, 36}, {116, 30, 36}, {117, 30, 40}, {118, 30, 40}, {119, 34, 60},
    {120, 50, 80}, {121, 26, 30}, {122, 44, 18}, {123, 54, 40}, {124, 50, 60}, {125, 50, 50}, {126, 80, 60}, {127, 44, 26},
    {128, 44, 26}, {129, 40, 36}, {130, 40, 36}, {131, 20, 50}, {132, 26, 30}, {133, 40, 60}, {134, 40, 60}, {135, 30, 50},
    {136, 50, 30}, {137, 18, 22}, {138, 52, 30}, {139, 52, 30}, {140, 40, 46}, {141, 40, 46}, {142, 26, 40}, {143, 26, 40},
    {144, 70, 44}, {145, 70, 44}, {146, 30, 54}, {147, 42, 54}, {148, 30, 30}, {149, 30, 30}, {150, 26, 26}, {151, 26, 30},
    {152, 24, 110}, {153, 40, 40}, {154, 52, 30}, {155, 90, 30}, {156, 60, 60}, {157, 26, 26}, {158, 26, 26}, {159, 28, 28},
    {160, 40, 40}, {161, 40, 40}, {162, 40, 40}, {163, 40, 40}, {164, 40, 40}, {165, 40, 40}, {166, 40, 40}, {167, 40, 40},
    {168, 64, 40}, {169, 60, 60}, {170, 26, 26}, {171, 80, 80}, {172, 64, 88}, {173, 50, 50}, {174, 50, 60}, {175, 70, 90},
    {176, 120, 70}, {177, 50, 24}, {178, 80, 50}, {179, 70, 70}, {180, 45, 45}, {181, 28, 28}, {182, 50, 60}, {183, 60, 28},
    {184, 45, 45}, {185, 48, 240}, {186, 30, 30}, {187, 45, 50}, {188, 45, 50}, {189, 40, 50}, {190, 40, 50},
};

struct Rgb {
  int r, g, b;
};

struct Bmp {
  int w = 0, h = 0;
  std::vector<Rgb> px; // row-major, top row first
  bool Key(int x, int y) const {
    const Rgb& c = px[size_t(y) * w + x];
    return c.r == 0 && c.g == 0 && c.b == 0;
  }
};

uint32_t Le(const std::vector<uint8_t>& v, size_t at, int bytes) {
  uint32_t x = 0;
  for (int i = bytes - 1; i >= 0; --i) x = (x << 8) | v[at + size_t(i)];
  return x;
}

std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Parses an uncompressed bottom-up 24-bit BMP; returns an error text or "" on success.
std::string ParseBmp(const std::vector<uint8_t>& v, Bmp& out) {
  if (v.size() < 54 || v[0] != 'B' || v[1] != 'M') return "not a BMP";
  if (Le(v, 2, 4) != v.size()) return "declared file size differs from the real size";
  if (Le(v, 14, 4) != 40) return "not a BITMAPINFOHEADER";
  int32_t w = int32_t(Le(v, 18, 4)), h = int32_t(Le(v, 22, 4));
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return "bad dimensions";
  if (Le(v, 26, 2) != 1 || Le(v, 28, 2) != 24) return "not 24 bits per pixel";
  if (Le(v, 30, 4) != 0) return "compressed";
  size_t off = Le(v, 10, 4), row = (size_t(w) * 3 + 3) & ~size_t(3);
  if (off < 54 || off + row * size_t(h) > v.size()) return "pixel data truncated";
  out.w = w;
  out.h = h;
  out.px.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t at = off + row * size_t(h - 1 - y) + size_t(x) * 3;
      out.px[size_t(y) * w + x] = Rgb{v[at + 2], v[at + 1], v[at]};
    }
  return "";
}

fs::path BuildDir() {
  const char* d = std::getenv("POKERONE_BUILD_DIR");
  return d ? fs::path(d) : fs::current_path();
}

fs::path SpritePath(const fs::path& root, int index) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.bmp", index);
  return root / "データ" / "グラフィックス" / name;
}

class Sprites : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    for (const Expected& e : kSizes) {
      Bmp b;
      std::string err = ParseBmp(ReadAll(SpritePath(BuildDir(), e.index)), b);
      errors_[e.index] = err;
      if (err.empty()) images_[e.index] = std::move(b);
    }
  }
  static const Bmp* Get(int index) {
    auto it = images_.find(index);
    return it == images_.end() ? nullptr : &it->second;
  }
  static std::map<int, std::string> errors_;
  static std::map<int, Bmp> images_;
};
std::map<int, std::string> Sprites::errors_;
std::map<int, Bmp> Sprites::images_;

TEST_F(Sprites, EveryFileIsA24BitBmpOfItsSize) {
  for (const Expected& e : kSizes) {
    SCOPED_TRACE("sprite " + std::to_string(e.index));
    ASSERT_EQ(errors_[e.index], "");
    const Bmp* b = Get(e.index);
    EXPECT_EQ(b->w, e.w);
    EXPECT_EQ(b->h, e.h);
  }
}

TEST_F(Sprites, BackgroundIsKeyColourAndArtIsVisible) {
  for (const Expected& e : kSizes) {
    SCOPED_TRACE("sprite " + std::to_string(e.index));
    const Bmp* b = Get(e.index);
    ASSERT_NE(b, nullptr);
    // The four corners are background in every design, so the key colour shows there.
    int keyCorners = b->Key(0, 0) + b->Key(b->w - 1, 0) + b->Key(0, b->h - 1) + b->Key(b->w - 1, b->h - 1);
    EXPECT_GE(keyCorners, 1);
    size_t visible = 0;
    for (const Rgb& c : b->px) visible += (c.r || c.g || c.b);
    // A real figure covers a fair part of its box, and leaves some of it transparent.
    EXPECT_GE(visible, b->px.size() / 8);
    EXPECT_LT(visible, b->px.size());
  }
}

// Sprites the game draws through a tint, a brightness fade or a subtractive blend keep the
// channels that the tint lets through bright, or they would vanish on screen. Measured over
// the body of the figure: the dark outline and inked details are left out.
TEST_F(Sprites, TintedSpritesAreLightInTheChannelsTheTintKeeps) {
  struct Case {
    int index;
    int minR, minG, minB; // least mean value per channel over the visible pixels
  } cases[] = {
      {0, 0, 150, 150},     // the ship turns cyan when the skill is ready
      {172, 130, 130, 130}, // faded in through grey
      {179, 150, 150, 150}, // faded by brightness
      {181, 170, 0, 0},     // tinted pure red for the red variant
      {184, 170, 170, 170}, // tinted to dark grey
      {185, 170, 170, 170}, // tinted to dark grey
      {186, 170, 170, 170}, // subtracted from the screen
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("sprite " + std::to_string(k.index));
    const Bmp* b = Get(k.index);
    ASSERT_NE(b, nullptr);
    double r = 0, g = 0, bl = 0;
    size_t n = 0;
    for (const Rgb& c : b->px)
      if (c.r > 40 || c.g > 40 || c.b > 40) {
        r += c.r;
        g += c.g;
        bl += c.b;
        ++n;
      }
    ASSERT_GT(n, 0u);
    EXPECT_GE(r / n, k.minR);
    EXPECT_GE(g / n, k.minG);
    EXPECT_GE(bl / n, k.minB);
  }
}

// Two sprites of one size with the same pixels would mean one design standing in for another.
TEST_F(Sprites, NoTwoSpritesAreTheSamePicture) {
  for (int i = 0; i < 191; ++i)
    for (int j = i + 1; j < 191; ++j) {
      const Bmp* a = Get(i);
      const Bmp* b = Get(j);
      ASSERT_TRUE(a && b);
      if (a->w != b->w || a->h != b->h) continue;
      bool same = true;
      for (size_t k = 0; k < a->px.size() && same; ++k)
        same = a->px[k].r == b->px[k].r && a->px[k].g == b->px[k].g && a->px[k].b == b->px[k].b;
      EXPECT_FALSE(same) << "sprites " << i << " and " << j;
    }
}

// A second run of the generator writes the same bytes.
TEST(SpritesGenerator, IsDeterministic) {
  fs::path gen = BuildDir() / "datagen";
  ASSERT_TRUE(fs::exists(gen));
  fs::path out = fs::path(test_support::ScratchFolder("datagen")) / "sprites";
  fs::remove_all(out);
  fs::create_directories(out);
  std::string cmd = "\"" + gen.string() + "\" \"" + out.string() + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (int i = 0; i < 191; ++i) {
    SCOPED_TRACE("sprite " + std::to_string(i));
    std::vector<uint8_t> fresh = ReadAll(SpritePath(out, i));
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == ReadAll(SpritePath(BuildDir(), i)));
  }
  fs::remove_all(out);
}

} // namespace
