// Pictures drawn for the place the game shows them: the result screen's tallies, medals,
// grades and new badge inside the room their spacing leaves, the player's shots in one colour
// family apart from the enemies' bullets, and letters whose edge survives the status row's
// squeeze.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "images_readback.h"

namespace {

namespace fs = std::filesystem;
using imgcheck::Image;
using imgcheck::Px;

fs::path DataFile(const char* rel) {
  const char* d = std::getenv("POKERONE_BUILD_DIR");
  return (d ? fs::path(d) : fs::current_path()) / "データ" / rel;
}

Image Load(const char* rel) {
  Image img;
  EXPECT_EQ(imgcheck::ReadBmp(DataFile(rel), img), "") << rel;
  return img;
}

struct Box {
  int x0, y0, x1, y1; // inclusive; x1 < x0 when there is no art
  bool Empty() const { return x1 < x0; }
};

// The box around the art of a cell of a sheet with cells of cw x ch, `across` to a row.
Box ArtBox(const Image& img, int cell, int across, int cw, int ch) {
  Box b{cw, ch, -1, -1};
  const int cx = (cell % across) * cw, cy = (cell / across) * ch;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (cx + x < img.w && cy + y < img.h && !img.At(cx + x, cy + y).Key()) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

// The result screen doubles the 24-pixel icons (or stretches a tally four times) and spaces
// them closer than that: the art must stay in the part of the cell the spacing leaves it.
TEST(PlacedArt, ResultScreenIconsStayInsideTheirSpacing) {
  const Image system = Load("アイコン/システムアイコン.bmp");
  const Image books = Load("アイコン/アイテム本アイコン.bmp");
  ASSERT_EQ(system.w, 5 * 24);
  ASSERT_EQ(books.w, 5 * 24);
  const struct {
    const char* what;
    const Image& sheet;
    int first, last;
    Box room; // the cell rows and columns the art may use
  } cases[] = {
      // 48 apart at four times: rows 7-17 keep each tally off its neighbours and the title.
      {"tally", system, 80, 87, {0, 7, 23, 17}},
      // 13 apart in the status row, unscaled.
      {"medal", system, 70, 74, {0, 0, 12, 23}},
      // 19 apart at twice the size, the badge's tag under them.
      {"grade", books, 7, 12, {0, 0, 9, 13}},
      // Beside a value on the SCORE and LV rows, under a medal's disc or a grade.
      {"new badge", system, 88, 88, {0, 14, 17, 22}},
  };
  for (const auto& c : cases)
    for (int cell = c.first; cell <= c.last; ++cell) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(cell));
      const Box b = ArtBox(c.sheet, cell, 5, 24, 24);
      ASSERT_FALSE(b.Empty());
      EXPECT_GE(b.x0, c.room.x0);
      EXPECT_GE(b.y0, c.room.y0);
      EXPECT_LE(b.x1, c.room.x1);
      EXPECT_LE(b.y1, c.room.y1);
      // Each fills most of its room: no shrunken speck.
      EXPECT_GE(b.x1 - b.x0 + 1, (c.room.x1 - c.room.x0 + 1) * 3 / 4);
      EXPECT_GE(b.y1 - b.y0 + 1, (c.room.y1 - c.room.y0 + 1) * 3 / 4);
    }
  // A medal's disc keeps clear of the badge drawn over it: the medal above row 14 is whole.
  for (int cell = 70; cell <= 74; ++cell) {
    int disc = 0;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 13; ++x) disc += !system.At((cell % 5) * 24 + x, (cell / 5) * 24 + y).Key();
    EXPECT_GE(disc, 100) << "medal " << cell;
  }
}

// Every weapon's shot (the shot sheet's cells 0-58 but the ray, which the game tints, and the
// fourteen element pictures) is gold: warm, never red, so the ship's fire reads apart from the
// enemies' bullets, which are grey art the game tints (red most often).
TEST(PlacedArt, PlayerShotsShareOneGoldFamily) {
  const Image sheet = Load("エフェクト・Ａ/自武器エフェクト.bmp");
  ASSERT_EQ(sheet.w, 5 * 24);
  std::vector<std::pair<std::string, Image>> pictures;
  for (const char* element : {"火", "水", "風", "土", "光", "闇", "星"})
    for (const char* form : {"Ａ", "Ｂ"}) {
      const std::string rel = std::string("グラフィックス/") + element + "必２" + form + ".bmp";
      pictures.push_back({rel, Load(rel.c_str())});
    }
  auto check = [](const std::string& what, const Image& img, int x0, int y0, int w, int h) {
    int lit = 0, gold = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const Px& p = img.At(x, y);
        if (p.Key()) continue;
        ++lit;
        gold += p.r >= p.g && p.g >= p.b && p.g * 100 >= p.r * 45;
      }
    EXPECT_GT(lit, 0) << what;
    EXPECT_EQ(gold, lit) << what;
  };
  for (int cell = 0; cell <= 58; ++cell)
    if (cell != 4) check("shot " + std::to_string(cell), sheet, (cell % 5) * 24, (cell / 5) * 24, 24, 24);
  for (const auto& [rel, img] : pictures) check(rel, img, 0, 0, img.w, img.h);
}

// The status row squeezes the 18-pixel letters into 12, dropping every third column: a letter
// keeps its dark edge only where that edge is two pixels wide. Every row of every letter starts
// and ends with two dark pixels.
TEST(PlacedArt, LettersKeepATwoPixelDarkEdgeAtTheSides) {
  const Image letters = Load("文字数字/英語.bmp");
  ASSERT_EQ(letters.w, 26 * 18);
  auto dark = [](const Px& p) { return std::max({p.r, p.g, p.b}) <= 110; };
  for (int cell = 0; cell < 26 * 6; ++cell) {
    const int cx = (cell % 26) * 18, cy = (cell / 26) * 13;
    for (int y = 0; y < 13; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < 18; ++x)
        if (!letters.At(cx + x, cy + y).Key()) {
          if (first < 0) first = x;
          last = x;
        }
      if (first < 0) continue;
      const bool edged = last - first >= 3 && dark(letters.At(cx + first, cy + y)) &&
                         dark(letters.At(cx + first + 1, cy + y)) && dark(letters.At(cx + last, cy + y)) &&
                         dark(letters.At(cx + last - 1, cy + y));
      // The top and bottom rows may be edge alone.
      const bool allEdge = std::all_of(&letters.At(cx + first, cy + y), &letters.At(cx + last, cy + y) + 1, dark);
      EXPECT_TRUE(edged || allEdge) << "letter " << char('A' + cell % 26) << " colour row " << cell / 26
                                    << " pixel row " << y;
    }
  }
}

} // namespace
