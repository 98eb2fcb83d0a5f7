// Contact sheet: reads back every picture of the data folder (sprites, effect images, cell
// sheets, icons, glyphs, logo, backgrounds) and writes them side by side into
// $POKERONE_BUILD_DIR/contact_sheet.bmp, so a person can judge the art at a glance. Small
// pictures are doubled, large ones and the backgrounds shrunk; the key colour shows as dark
// slate so outlines stay visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "images_readback.h"

namespace {

namespace fs = std::filesystem;
using imgcheck::Image;
using imgcheck::Px;

fs::path BuildDir() {
  const char* d = std::getenv("POKERONE_BUILD_DIR");
  return d ? fs::path(d) : fs::current_path();
}

// Nearest-neighbour resize for enlarging, box average for shrinking.
Image Resized(const Image& src, int w, int h) {
  Image out;
  out.w = w;
  out.h = h;
  out.px.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = x * src.w / w, x1 = std::max(x0 + 1, (x + 1) * src.w / w);
      const int y0 = y * src.h / h, y1 = std::max(y0 + 1, (y + 1) * src.h / h);
      long r = 0, g = 0, b = 0, n = 0;
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
          const Px& p = src.At(xx, yy);
          r += p.r, g += p.g, b += p.b, ++n;
        }
      out.At(x, y) = Px{uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)};
    }
  return out;
}

struct Tile {
  std::string name;
  Image img;
};

TEST(ContactSheet, ShowsEveryPictureOfTheDataFolder) {
  const fs::path data = BuildDir() / "データ";
  const char* const folders[] = {"グラフィックス", "エフェクト・Ａ", "エフェクト・Ｂ", "アイコン", "文字数字", "ロゴ", "背景"};
  std::vector<Tile> tiles;
  for (const char* folder : folders) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data / folder, ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      const std::string ext = f.extension().string();
      if (ext != ".bmp" && ext != ".jpg") continue;
      Image img;
      const std::string err = ext == ".bmp" ? imgcheck::ReadBmp(f, img) : imgcheck::ReadJpeg(f, img);
      EXPECT_EQ(err, "") << f;
      if (!err.empty()) continue;
      if (ext == ".bmp")
        for (Px& p : img.px)
          if (p.Key()) p = Px{44, 48, 60};
      const int longest = std::max(img.w, img.h);
      if (ext == ".jpg") img = Resized(img, img.w / 4, img.h / 4);
      else if (longest <= 150 || (img.w <= 130 && img.h <= 440)) img = Resized(img, img.w * 2, img.h * 2); // small art, icon sheets
      else if (longest > 600) {
        const int k = (longest + 599) / 600;
        img = Resized(img, img.w / k, img.h / k);
      }
      tiles.push_back({f.filename().string(), std::move(img)});
    }
  }
  ASSERT_FALSE(tiles.empty()) << "no pictures under " << data;

  // Shelf packing: left to right, a new shelf when the row is full.
  constexpr int kWidth = 1800, kGap = 4;
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, shelf = 0;
  for (const Tile& t : tiles) {
    if (x + t.img.w + kGap > kWidth && x > kGap) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places.push_back({x, y});
    x += t.img.w + kGap;
    shelf = std::max(shelf, t.img.h);
  }
  Image sheet;
  sheet.w = kWidth;
  sheet.h = y + shelf + kGap;
  sheet.px.assign(size_t(sheet.w) * size_t(sheet.h), Px{16, 16, 20});
  for (size_t i = 0; i < tiles.size(); ++i)
    for (int yy = 0; yy < tiles[i].img.h; ++yy)
      for (int xx = 0; xx < tiles[i].img.w && places[i].x + xx < sheet.w; ++xx)
        sheet.At(places[i].x + xx, places[i].y + yy) = tiles[i].img.At(xx, yy);

  const fs::path out = BuildDir() / "contact_sheet.bmp";
  ASSERT_TRUE(imgcheck::WriteBmp(out, sheet)) << out;
  Image back;
  EXPECT_EQ(imgcheck::ReadBmp(out, back), "");
  EXPECT_EQ(back.w, sheet.w);
  EXPECT_EQ(back.h, sheet.h);
}

} // namespace
