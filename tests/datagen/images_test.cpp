// The generated pictures other than the numbered sprites: every cell sheet exactly its grid,
// every cell keyed with art in it, tinted pictures light and neutral, glyph sheets legible and
// consistent, backgrounds decodable at 640 x 480, the logo table complete, and the same bytes on
// every run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "images_readback.h"
#include "logo_glyphs.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using imgcheck::Image;
using imgcheck::Px;

fs::path DataDir(const fs::path& root) { return root / "データ"; }

fs::path BuildDir() {
  const char* d = std::getenv("POKERONE_BUILD_DIR");
  return d ? fs::path(d) : fs::current_path();
}

struct SheetGrid {
  const char* file;
  int cells, across, down, cw, ch;
};

// The cell sheets in the game's load order.
constexpr SheetGrid kSheets[] = {
    {"エフェクト・Ｂ/baku01.bmp", 16, 8, 2, 32, 32},
    {"エフェクト・Ｂ/baku02.bmp", 8, 8, 2, 32, 32},
    {"エフェクト・Ｂ/baku03.bmp", 16, 9, 2, 64, 64},
    {"エフェクト・Ｂ/baku04.bmp", 8, 4, 2, 128, 128},
    {"エフェクト・Ｂ/baku05.bmp", 10, 10, 1, 32, 32},
    {"エフェクト・Ｂ/baku06.bmp", 16, 8, 2, 96, 96},
    {"エフェクト・Ｂ/baku07.bmp", 7, 1, 7, 256, 64},
    {"エフェクト・Ｂ/baku08.bmp", 6, 6, 1, 32, 32},
    {"エフェクト・Ｂ/baku09.bmp", 8, 8, 1, 16, 16},
    {"エフェクト・Ｂ/baku10.bmp", 8, 8, 1, 32, 32},
    {"エフェクト・Ｂ/baku11.bmp", 8, 8, 1, 48, 48},
    {"エフェクト・Ａ/アイコン２.bmp", 32, 4, 8, 24, 24},
    {"エフェクト・Ａ/自武器エフェクト.bmp", 75, 5, 15, 24, 24},
    {"アイコン/武器アイコン.bmp", 60, 5, 12, 24, 24},
    {"アイコン/システムアイコン.bmp", 90, 5, 18, 24, 24},
    {"アイコン/パーツアイコン.bmp", 65, 5, 13, 24, 24},
    {"アイコン/スキルアイコン.bmp", 20, 5, 4, 24, 24},
    {"アイコン/フレームアイコン.bmp", 24, 4, 6, 24, 24},
    {"アイコン/１３星座アイコン.bmp", 15, 5, 3, 24, 24},
    {"アイコン/施設アイコン.bmp", 25, 5, 5, 24, 24},
    {"アイコン/アイテム本アイコン.bmp", 25, 5, 5, 24, 24},
    {"文字数字/英語.bmp", 156, 26, 6, 18, 13},
    {"文字数字/数字.bmp", 70, 10, 7, 12, 8},
};

const char* const kEffectImages[] = {
    "グラフィックス/火必２Ａ.bmp", "グラフィックス/火必２Ｂ.bmp", "グラフィックス/水必２Ａ.bmp",
    "グラフィックス/水必２Ｂ.bmp", "グラフィックス/風必２Ａ.bmp", "グラフィックス/風必２Ｂ.bmp",
    "グラフィックス/土必２Ａ.bmp", "グラフィックス/土必２Ｂ.bmp", "グラフィックス/光必２Ａ.bmp",
    "グラフィックス/光必２Ｂ.bmp", "グラフィックス/闇必２Ａ.bmp", "グラフィックス/闇必２Ｂ.bmp",
    "グラフィックス/星必２Ａ.bmp", "グラフィックス/星必２Ｂ.bmp", "エフェクト・Ｂ/kan01.bmp",
    "エフェクト・Ｂ/kan02.bmp",    "エフェクト・Ｂ/kan03.bmp",    "エフェクト・Ｂ/kan04.bmp",
    "エフェクト・Ｂ/kan05.bmp",    "エフェクト・Ｂ/kan06.bmp",    "エフェクト・Ｂ/kan07.bmp",
    "エフェクト・Ｂ/kan08.bmp",    "エフェクト・Ｂ/kan09.bmp",    "エフェクト・Ｂ/efe01.bmp",
};

std::vector<std::string> BackgroundFiles() {
  std::vector<std::string> v;
  for (int i = 0; i < 26; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "背景/haikei%02d.jpg", i);
    v.push_back(name);
  }
  v.push_back("背景/system.jpg");
  return v;
}

std::vector<std::string> PanelFiles() {
  std::vector<std::string> v;
  for (int i = 1; i <= 4; ++i) v.push_back("文字数字/but_5_" + std::to_string(i) + ".bmp");
  for (int i = 1; i <= 4; ++i) v.push_back("文字数字/board_1_" + std::to_string(i) + ".bmp");
  return v;
}

std::vector<std::string> LogoFiles() {
  std::vector<std::string> v;
  for (const char* n : kLogoGlyphFileNames) v.push_back(std::string("ロゴ/") + n + ".bmp");
  return v;
}

// Every picture this family writes, each parsed once for the whole suite.
class Images : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::vector<std::string> bmps;
    for (const SheetGrid& s : kSheets) bmps.push_back(s.file);
    for (const char* f : kEffectImages) bmps.push_back(f);
    for (const std::string& f : PanelFiles()) bmps.push_back(f);
    for (const std::string& f : LogoFiles()) bmps.push_back(f);
    for (const std::string& f : bmps) errors_[f] = imgcheck::ReadBmp(DataDir(BuildDir()) / f, images_[f]);
  }
  static const Image& Get(const std::string& file) {
    const std::string& err = errors_[file];
    EXPECT_EQ(err, "") << file;
    return images_[file];
  }
  static std::map<std::string, std::string> errors_;
  static std::map<std::string, Image> images_;
};
std::map<std::string, std::string> Images::errors_;
std::map<std::string, Image> Images::images_;

struct CellStats {
  int key = 0, art = 0;
};

CellStats CountCell(const Image& img, int x0, int y0, int w, int h) {
  CellStats s;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) (img.At(x, y).Key() ? s.key : s.art) += 1;
  return s;
}

// The shape of a cell: which pixels are art.
std::vector<bool> Mask(const Image& img, int x0, int y0, int w, int h) {
  std::vector<bool> m;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) m.push_back(!img.At(x, y).Key());
  return m;
}

TEST_F(Images, EverySheetIsExactlyItsGrid) {
  for (const SheetGrid& s : kSheets) {
    SCOPED_TRACE(s.file);
    const Image& img = Get(s.file);
    EXPECT_EQ(img.w, s.across * s.cw);
    EXPECT_EQ(img.h, s.down * s.ch);
  }
}

// Cells are cut row by row: every cell the game loads shows art on a key-colour ground, and the
// grid slots beyond the cell count (baku02's second row, baku03's last two) stay empty.
TEST_F(Images, EveryLoadedCellHoldsArtOnAKeyedGround) {
  for (const SheetGrid& s : kSheets) {
    const Image& img = Get(s.file);
    if (img.w != s.across * s.cw || img.h != s.down * s.ch) continue; // reported above
    const bool explosion = std::string(s.file).find("baku") != std::string::npos;
    for (int i = 0; i < s.across * s.down; ++i) {
      SCOPED_TRACE(std::string(s.file) + " cell " + std::to_string(i));
      const CellStats c = CountCell(img, (i % s.across) * s.cw, (i / s.across) * s.ch, s.cw, s.ch);
      if (i >= s.cells) {
        EXPECT_EQ(c.art, 0);
        continue;
      }
      EXPECT_GT(c.key, 0) << "no transparent pixel";
      // Fading explosion frames may be small; every other cell fills a fair part of itself.
      EXPECT_GE(c.art, explosion ? 1 : s.cw * s.ch / 20);
    }
  }
}

TEST_F(Images, SinglePicturesAreKeyedAndShapedForTheirDraws) {
  std::vector<std::string> files(std::begin(kEffectImages), std::end(kEffectImages));
  for (const std::string& f : PanelFiles()) files.push_back(f);
  for (const std::string& f : LogoFiles()) files.push_back(f);
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    const Image& img = Get(f);
    if (img.w == 0) continue;
    EXPECT_TRUE(img.At(0, 0).Key() && img.At(img.w - 1, img.h - 1).Key()) << "corners must be transparent";
    const CellStats c = CountCell(img, 0, 0, img.w, img.h);
    EXPECT_GE(c.art, img.w * img.h / 20);
  }
  // The water children are drawn unscaled from a corner 32 left and 12 above their centre.
  const Image& wave = Get("グラフィックス/水必２Ｂ.bmp");
  EXPECT_EQ(wave.w, 64);
  EXPECT_EQ(wave.h, 24);
  // Plates and boards keep the proportions of the rectangles they are stretched over.
  for (int i = 1; i <= 4; ++i) {
    const Image& plate = Get("文字数字/but_5_" + std::to_string(i) + ".bmp");
    const Image& board = Get("文字数字/board_1_" + std::to_string(i) + ".bmp");
    EXPECT_EQ(plate.w * 50, plate.h * 200) << "plate " << i;
    EXPECT_EQ(board.w * 300, board.h * 200) << "board " << i;
  }
  // The title places the logo glyphs on a fixed pitch, so they share one size.
  const Image& first = Get(LogoFiles()[0]);
  for (const std::string& f : LogoFiles()) {
    const Image& g = Get(f);
    EXPECT_EQ(g.w, first.w) << f;
    EXPECT_EQ(g.h, first.h) << f;
  }
}

// Pictures the game multiplies by a tint must be light and nearly grey, or the tint shows only
// as a dark smudge: all bullet cells, shot cell 4 (the ray, tinted white to red) and the star
// glyph of the title (tinted by the star palette).
TEST_F(Images, TintedPicturesAreLightAndNeutral) {
  struct Region {
    std::string file;
    int x, y, w, h;
  };
  std::vector<Region> regions;
  for (int i = 0; i < 32; ++i) regions.push_back({"エフェクト・Ａ/アイコン２.bmp", (i % 4) * 24, (i / 4) * 24, 24, 24});
  regions.push_back({"エフェクト・Ａ/自武器エフェクト.bmp", 4 * 24, 0, 24, 24});
  const Image& star = Get(LogoFiles()[kLogoStarGlyph]);
  regions.push_back({LogoFiles()[kLogoStarGlyph], 0, 0, star.w, star.h});
  for (const Region& r : regions) {
    SCOPED_TRACE(r.file + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
    const Image& img = Get(r.file);
    if (img.w < r.x + r.w || img.h < r.y + r.h) continue;
    int art = 0, grey = 0;
    long brightness = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const Px& p = img.At(x, y);
        if (p.Key()) continue;
        const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
        ++art;
        grey += (hi - lo <= 48) ? 1 : 0;
        brightness += hi;
      }
    ASSERT_GT(art, 0);
    EXPECT_GE(grey * 10, art * 9) << "too colourful to take a tint";
    EXPECT_GE(brightness / art, 150) << "too dark to take a tint";
  }
}

// The round enemy bullets keep a dark edge all round when a battle draws them turned and at a
// little over half their size (nearest sampling): a thin rim breaks up into specks there, and a
// tinted ball then reads like a player's shot of the same colour.
TEST_F(Images, BallBulletsKeepADarkEdgeAtTheirDrawnSize) {
  const Image& sheet = Get("エフェクト・Ａ/アイコン２.bmp");
  for (int cell : {1, 4}) {
    for (double scale : {0.55, 0.65, 0.75}) {
      for (double turn : {0.0, 0.4, 0.785, 1.2}) {
        SCOPED_TRACE("cell " + std::to_string(cell) + " scale " + std::to_string(scale) + " turn " + std::to_string(turn));
        const int x0 = (cell % 4) * 24, y0 = (cell / 4) * 24, n = 20;
        std::vector<Px> drawn(n * n);
        for (int v = 0; v < n; ++v)
          for (int u = 0; u < n; ++u) {
            const double dx = (u + 0.5 - n / 2.0) / scale, dy = (v + 0.5 - n / 2.0) / scale;
            const int sx = int(std::floor(12 + dx * std::cos(turn) + dy * std::sin(turn)));
            const int sy = int(std::floor(12 - dx * std::sin(turn) + dy * std::cos(turn)));
            if (sx >= 0 && sy >= 0 && sx < 24 && sy < 24) drawn[v * n + u] = sheet.At(x0 + sx, y0 + sy);
          }
        auto key = [&](int u, int v) { return u < 0 || v < 0 || u >= n || v >= n || drawn[v * n + u].Key(); };
        int edge = 0, light = 0;
        for (int v = 0; v < n; ++v)
          for (int u = 0; u < n; ++u) {
            if (key(u, v) || !(key(u - 1, v) || key(u + 1, v) || key(u, v - 1) || key(u, v + 1))) continue;
            const Px& p = drawn[v * n + u];
            ++edge;
            light += std::max({p.r, p.g, p.b}) > 130 ? 1 : 0;
          }
        ASSERT_GT(edge, 0);
        EXPECT_EQ(light, 0) << "of " << edge << " edge pixels";
      }
    }
  }
}

// The common and the small enemy ball read as a bright point inside a dark ring under any tint:
// the centre is white, the body halfway out is clearly dimmer, and every ray out of the centre
// ends in a dark pixel with a darkened one inside it (the body is lighter than 195).
TEST_F(Images, BallBulletsAreABrightCentreInsideADarkRing) {
  const Image& sheet = Get("エフェクト・Ａ/アイコン２.bmp");
  for (int cell : {4, 6}) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    const int x0 = (cell % 4) * 24, y0 = (cell / 4) * 24;
    auto value = [&](int x, int y) {
      const Px& p = sheet.At(x0 + x, y0 + y);
      return p.Key() ? -1 : std::max({int(p.r), int(p.g), int(p.b)});
    };
    ASSERT_GE(value(12, 12), 250) << "white centre";
    long half = 0;
    int rays = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        int len = 0;
        while (value(12 + dx * (len + 1), 12 + dy * (len + 1)) >= 0) ++len;
        ASSERT_GE(len, 3);
        EXPECT_LE(value(12 + dx * len, 12 + dy * len), 110) << "ray " << dx << "," << dy;
        EXPECT_LE(value(12 + dx * (len - 1), 12 + dy * (len - 1)), 165) << "ray " << dx << "," << dy;
        half += value(12 + dx * (len / 2), 12 + dy * (len / 2));
        ++rays;
      }
    EXPECT_LE(half / rays, value(12, 12) - 25) << "the body halfway out is as bright as the centre";
  }
}

// The player's shots that fly among the bosses' bullets lead with white: near the front of
// each, along the way the game turns it, stand pixels that are white, not gold. The sword is a
// thin blade and arc (drawn four times its size, a broad one is a gold mass), and a blast of
// the bomb's fans an open ring round a white core.
TEST_F(Images, PlayerShotsAreLitWhiteInFrontAndOpen) {
  const Image& sheet = Get("エフェクト・Ａ/自武器エフェクト.bmp");
  constexpr double kPi = 3.14159265358979;
  struct Facing {
    int cell;
    double angle; // screen angle of the cell's front, y down
  };
  auto origin = [](int cell) { return std::pair<int, int>{(cell % 5) * 24, (cell / 5) * 24}; };
  auto art = [&](int cell, int x, int y) {
    const auto o = origin(cell);
    return x >= 0 && y >= 0 && x < 24 && y < 24 && !sheet.At(o.first + x, o.second + y).Key();
  };
  // The bolt of the first fire weapon, the fireball, its burst shards, the bomb's blasts and the
  // sword.
  for (const Facing& f : {Facing{0, 0.0}, Facing{2, 0.0}, Facing{3, -3 * kPi / 4}, Facing{8, -3 * kPi / 4},
                          Facing{5, -0.698}, Facing{6, -0.698}}) {
    SCOPED_TRACE("cell " + std::to_string(f.cell));
    const auto o = origin(f.cell);
    double front = -1e9;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        if (art(f.cell, x, y)) front = std::max(front, (x + 0.5 - 12) * std::cos(f.angle) + (y + 0.5 - 12) * std::sin(f.angle));
    int white = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        if (!art(f.cell, x, y)) continue;
        const double along = (x + 0.5 - 12) * std::cos(f.angle) + (y + 0.5 - 12) * std::sin(f.angle);
        const Px& p = sheet.At(o.first + x, o.second + y);
        if (along >= front - 3.5 && std::min({p.r, p.g, p.b}) >= 215) ++white;
      }
    EXPECT_GE(white, 2) << "no white at the front";
  }
  for (int cell : {5, 6}) {
    int blocks = 0;
    for (int y = 0; y + 5 <= 24; ++y)
      for (int x = 0; x + 5 <= 24; ++x) {
        bool full = true;
        for (int v = 0; v < 5; ++v)
          for (int u = 0; u < 5; ++u) full = full && art(cell, x + u, y + v);
        blocks += full ? 1 : 0;
      }
    EXPECT_EQ(blocks, 0) << "cell " << cell << " has a broad mass";
  }
  // An open centre: key pixels that the key ground round the cell does not reach.
  std::vector<bool> outside(24 * 24, false);
  std::vector<std::pair<int, int>> todo;
  for (int k = 0; k < 24; ++k)
    for (const auto& e : {std::pair<int, int>{k, 0}, {k, 23}, {0, k}, {23, k}}) todo.push_back(e);
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= 24 || y >= 24 || outside[y * 24 + x] || art(8, x, y)) continue;
    outside[y * 24 + x] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  int enclosed = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) enclosed += !art(8, x, y) && !outside[y * 24 + x] ? 1 : 0;
  EXPECT_GE(enclosed, 8) << "the bomb's blast is a solid mass";
}

// Letters and digits: one shape per character, the same shapes in every colour row, and each
// row its own colour.
TEST_F(Images, GlyphSheetsRepeatOneLegibleFontInDistinctColours) {
  struct GlyphSheet {
    const char* file;
    int across, rows, cw, ch;
  };
  for (const GlyphSheet& g : {GlyphSheet{"文字数字/英語.bmp", 26, 6, 18, 13}, GlyphSheet{"文字数字/数字.bmp", 10, 7, 12, 8}}) {
    SCOPED_TRACE(g.file);
    const Image& img = Get(g.file);
    if (img.w != g.across * g.cw || img.h != g.rows * g.ch) continue;
    std::set<std::vector<bool>> shapes;
    for (int k = 0; k < g.across; ++k) shapes.insert(Mask(img, k * g.cw, 0, g.cw, g.ch));
    EXPECT_EQ(shapes.size(), size_t(g.across)) << "two characters share one shape";
    std::set<std::vector<int>> rowColours;
    for (int r = 0; r < g.rows; ++r) {
      long sum[3] = {0, 0, 0}, n = 0;
      for (int k = 0; k < g.across; ++k) {
        EXPECT_EQ(Mask(img, k * g.cw, r * g.ch, g.cw, g.ch), Mask(img, k * g.cw, 0, g.cw, g.ch))
            << "row " << r << " character " << k << " differs from row 0";
        for (int y = r * g.ch; y < (r + 1) * g.ch; ++y)
          for (int x = k * g.cw; x < (k + 1) * g.cw; ++x) {
            const Px& p = img.At(x, y);
            if (p.Key()) continue;
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, ++n;
          }
      }
      ASSERT_GT(n, 0);
      rowColours.insert({int(sum[0] / n / 8), int(sum[1] / n / 8), int(sum[2] / n / 8)});
    }
    EXPECT_EQ(rowColours.size(), size_t(g.rows)) << "two colour rows look alike";
  }
}

TEST(ImageFiles, BackgroundsDecodeTo640x480AndDiffer) {
  std::set<std::vector<uint8_t>> seen;
  for (const std::string& f : BackgroundFiles()) {
    SCOPED_TRACE(f);
    Image img;
    EXPECT_EQ(imgcheck::ReadJpeg(DataDir(BuildDir()) / f, img), "");
    EXPECT_EQ(img.w, 640);
    EXPECT_EQ(img.h, 480);
    EXPECT_TRUE(seen.insert(imgcheck::ReadAll(DataDir(BuildDir()) / f)).second) << "same file as another background";
  }
  Image junk;
  const fs::path bad = fs::path(test_support::ScratchFolder("datagen")) / "notjpeg.jpg";
  { std::ofstream(bad) << "not a picture"; }
  EXPECT_NE(imgcheck::ReadJpeg(bad, junk), "") << "the reader must refuse a broken file";
  fs::remove(bad);
}

// The logo table: one file per distinct glyph, the sixteen logo letters drawn from entries 0-11
// with every one of them used, entry 12 the star, the short title from entries 13-15.
TEST(ImageFiles, LogoTableNamesEveryGlyphOnce) {
  std::set<std::string> names(std::begin(kLogoGlyphFileNames), std::end(kLogoGlyphFileNames));
  EXPECT_EQ(names.size(), size_t(kLogoGlyphFileCount));
  EXPECT_EQ(std::string(kLogoGlyphFileNames[kLogoStarGlyph]), "★");
  std::set<int> used;
  for (int g : kLogoParticleGlyphs) {
    EXPECT_TRUE(g >= 0 && g <= 11) << g;
    used.insert(g);
  }
  EXPECT_EQ(used.size(), 12u) << "every letter entry is shown by some particle";
  for (int g : kShortTitleGlyphs) EXPECT_TRUE(g >= 13 && g <= 15) << g;
  for (const std::string& f : LogoFiles()) EXPECT_TRUE(fs::exists(DataDir(BuildDir()) / f)) << f;
}

// A second run of the generator writes every one of these pictures with the same bytes.
TEST(ImagesGenerator, IsDeterministic) {
  const fs::path gen = BuildDir() / "datagen";
  if (!fs::exists(gen)) GTEST_SKIP() << "no datagen next to the data";
  const fs::path out = fs::path(test_support::ScratchFolder("datagen")) / "images";
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string cmd = "\"" + gen.string() + "\" \"" + out.string() + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<std::string> files = BackgroundFiles();
  for (const SheetGrid& s : kSheets) files.push_back(s.file);
  for (const char* f : kEffectImages) files.push_back(f);
  for (const std::string& f : PanelFiles()) files.push_back(f);
  for (const std::string& f : LogoFiles()) files.push_back(f);
  for (const std::string& f : files) {
    const std::vector<uint8_t> fresh = imgcheck::ReadAll(DataDir(out) / f);
    EXPECT_FALSE(fresh.empty()) << f;
    EXPECT_TRUE(fresh == imgcheck::ReadAll(DataDir(BuildDir()) / f)) << f;
  }
  fs::remove_all(out);
}

} // namespace
