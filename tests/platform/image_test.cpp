// The image store: BMP and JPEG files, cell sheets, sizes, failures, and the screen written as
// a BMP and read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit.h"
#include "kit_image.h"
#include "kit_internal.h"

namespace {

uint32_t Rgb(int r, int g, int b) { return uint32_t((r << 16) | (g << 8) | b); }

std::string TempDir() {
  static std::string dir = [] {
    std::string pattern = ::testing::TempDir() + "image_test_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    return made ? std::string(made) + "/" : ::testing::TempDir();
  }();
  return dir;
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(f);
  return bytes;
}

void Put(std::vector<unsigned char>& v, uint32_t value, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 24-bit BMP, rows bottom-up (or top-down with a negative height), padded to 4 bytes.
std::vector<unsigned char> Bmp24(int w, int h, const std::vector<uint32_t>& px, bool topDown = false) {
  const uint32_t row = (uint32_t(w) * 3 + 3) & ~3u;
  std::vector<unsigned char> v = {'B', 'M'};
  Put(v, 54 + row * uint32_t(h), 4);
  Put(v, 0, 4);
  Put(v, 54, 4);
  Put(v, 40, 4);
  Put(v, uint32_t(w), 4);
  Put(v, topDown ? uint32_t(-h) : uint32_t(h), 4);
  Put(v, 1, 2);
  Put(v, 24, 2);
  Put(v, 0, 4);
  Put(v, row * uint32_t(h), 4);
  Put(v, 2835, 4);
  Put(v, 2835, 4);
  Put(v, 0, 4);
  Put(v, 0, 4);
  for (int i = 0; i < h; ++i) {
    const int y = topDown ? i : h - 1 - i;
    for (int x = 0; x < w; ++x) Put(v, px[size_t(y * w + x)], 3);
    for (uint32_t k = uint32_t(w) * 3; k < row; ++k) v.push_back(0xEE);
  }
  return v;
}

// An 8-bit palette BMP of the same picture (at most 256 colours).
std::vector<unsigned char> Bmp8(int w, int h, const std::vector<uint32_t>& palette, const std::vector<int>& index) {
  const uint32_t row = (uint32_t(w) + 3) & ~3u;
  const uint32_t offset = 54 + 4 * uint32_t(palette.size());
  std::vector<unsigned char> v = {'B', 'M'};
  Put(v, offset + row * uint32_t(h), 4);
  Put(v, 0, 4);
  Put(v, offset, 4);
  Put(v, 40, 4);
  Put(v, uint32_t(w), 4);
  Put(v, uint32_t(h), 4);
  Put(v, 1, 2);
  Put(v, 8, 2);
  Put(v, 0, 4);
  Put(v, row * uint32_t(h), 4);
  Put(v, 2835, 4);
  Put(v, 2835, 4);
  Put(v, uint32_t(palette.size()), 4);
  Put(v, 0, 4);
  for (uint32_t c : palette) Put(v, c, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) v.push_back(static_cast<unsigned char>(index[size_t(y * w + x)]));
    for (uint32_t k = uint32_t(w); k < row; ++k) v.push_back(0);
  }
  return v;
}

bool WriteJpeg(const std::string& path, int w, int h, const std::vector<uint32_t>& px, bool gray) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = gray ? 1 : 3;
  cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  cinfo.comp_info[0].h_samp_factor = 1; // full colour resolution: 8 x 8 blocks stay flat
  cinfo.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = int(cinfo.next_scanline);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = px[size_t(y * w + x)];
      if (gray) {
        row[size_t(x)] = static_cast<unsigned char>(p & 255);
      } else {
        row[size_t(x) * 3] = static_cast<unsigned char>(p >> 16);
        row[size_t(x) * 3 + 1] = static_cast<unsigned char>(p >> 8);
        row[size_t(x) * 3 + 2] = static_cast<unsigned char>(p);
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

std::vector<uint32_t> PixelsOf(int handle) {
  kit::ImageView view;
  if (!kit::FindImage(handle, &view)) return {};
  return std::vector<uint32_t>(view.pixels, view.pixels + size_t(view.width) * size_t(view.height));
}

std::vector<uint32_t> Numbered(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (int i = 0; i < w * h; ++i) px[size_t(i)] = Rgb(10 + 7 * i, 250 - 5 * i, (i * 37) & 255);
  return px;
}

TEST(Image, BmpFilesLoadExactly) {
  const std::vector<uint32_t> px = Numbered(3, 2); // 9 bytes per row: padding in the file
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {{"bottom_up.bmp", Bmp24(3, 2, px)}, {"top_down.bmp", Bmp24(3, 2, px, true)}};
  for (const Case& c : cases) {
    WriteBytes(TempDir() + c.name, c.bytes);
    const int handle = LoadImageFile((TempDir() + c.name).c_str());
    ASSERT_GE(handle, 0) << c.name;
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(handle, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(PixelsOf(handle), px) << c.name;
  }
  // Palette pictures come out as the same 32-bit colours; black stays pure black.
  const std::vector<uint32_t> palette = {0, Rgb(255, 0, 0), Rgb(1, 2, 3)};
  const std::vector<int> index = {0, 1, 2, 2, 1, 0};
  WriteBytes(TempDir() + "palette.bmp", Bmp8(3, 2, palette, index));
  const int handle = LoadImageFile((TempDir() + "palette.bmp").c_str());
  ASSERT_GE(handle, 0);
  EXPECT_EQ(PixelsOf(handle), (std::vector<uint32_t>{0, Rgb(255, 0, 0), Rgb(1, 2, 3), Rgb(1, 2, 3), Rgb(255, 0, 0), 0}));
}

TEST(Image, PathsArriveAsCp932AndAreFoundUnderUtf8Names) {
  const std::vector<uint32_t> px = Numbered(2, 2);
  WriteBytes(TempDir() + "背景画像.bmp", Bmp24(2, 2, px));
  const std::string cp932 = TempDir() + "\x94\x77\x8c\x69\x89\xe6\x91\x9c.bmp"; // 背景画像.bmp
  const int handle = LoadImageFile(cp932.c_str());
  ASSERT_GE(handle, 0);
  EXPECT_EQ(PixelsOf(handle), px);
}

TEST(Image, JpegFilesDecodeToThirtyTwoBits) {
  // Flat 8 x 8 blocks survive quality-100 compression within a step or two per channel.
  const int w = 16, h = 8;
  const uint32_t left = Rgb(200, 40, 90), right = Rgb(20, 180, 240);
  std::vector<uint32_t> px(size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y * w + x)] = x < 8 ? left : right;
  ASSERT_TRUE(WriteJpeg(TempDir() + "colour.jpg", w, h, px, false));
  std::vector<uint32_t> grayPx(size_t(w * h), Rgb(77, 77, 77));
  ASSERT_TRUE(WriteJpeg(TempDir() + "gray.jpg", w, h, grayPx, true));

  const struct {
    const char* name;
    const std::vector<uint32_t>& expected;
  } cases[] = {{"colour.jpg", px}, {"gray.jpg", grayPx}};
  for (const auto& c : cases) {
    const int handle = LoadImageFile((TempDir() + c.name).c_str());
    ASSERT_GE(handle, 0) << c.name;
    int gw = 0, gh = 0;
    GetImageSize(handle, &gw, &gh);
    EXPECT_EQ(gw, w);
    EXPECT_EQ(gh, h);
    const std::vector<uint32_t> got = PixelsOf(handle);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i] >> 24, 0u) << c.name << " " << i;
      for (int shift : {0, 8, 16})
        EXPECT_NEAR(int((got[i] >> shift) & 255), int((c.expected[i] >> shift) & 255), 3) << c.name << " " << i;
    }
  }
}

TEST(Image, UnreadableFilesGiveMinusOne) {
  WriteBytes(TempDir() + "empty.bmp", {});
  WriteBytes(TempDir() + "text.bmp", {'h', 'e', 'l', 'l', 'o', '\n'});
  std::vector<unsigned char> cut = Bmp24(4, 4, Numbered(4, 4));
  cut.resize(40);
  WriteBytes(TempDir() + "cut.bmp", cut);
  WriteBytes(TempDir() + "bad.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 2, 3, 4});
  for (const char* name : {"missing.bmp", "empty.bmp", "text.bmp", "cut.bmp", "bad.jpg"})
    EXPECT_EQ(LoadImageFile((TempDir() + name).c_str()), -1) << name;
  EXPECT_EQ(LoadImageFile(nullptr), -1);
  int handles[3] = {7, 7, 7};
  EXPECT_EQ(LoadImageCells((TempDir() + "missing.bmp").c_str(), 3, 3, 1, 2, 2, handles), -1);
  for (int h : handles) EXPECT_EQ(h, -1);
}

// A 9 x 2 grid of 3 x 2 cells holding 16 cells, cut row by row; each cell is filled with a
// colour that names it.
TEST(Image, CellSheetsAreCutRowByRow) {
  const int across = 9, down = 2, cw = 3, ch = 2;
  auto sheet = [&](int width, int height) {
    std::vector<uint32_t> px(size_t(width * height), Rgb(1, 1, 1));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int cell = (y / ch) * across + x / cw;
        if (x < across * cw && y < down * ch) px[size_t(y * width + x)] = Rgb(cell, 100 + x % cw, 200 + y % ch);
      }
    return px;
  };
  WriteBytes(TempDir() + "cells.bmp", Bmp24(27, 4, sheet(27, 4)));
  WriteBytes(TempDir() + "cells_wide.bmp", Bmp24(30, 5, sheet(30, 5)));
  for (const char* name : {"cells.bmp", "cells_wide.bmp"}) {
    int handles[17];
    std::fill(std::begin(handles), std::end(handles), 12345);
    ASSERT_EQ(LoadImageCells((TempDir() + name).c_str(), 16, across, down, cw, ch, handles), 0) << name;
    EXPECT_EQ(handles[16], 12345) << "wrote past count";
    for (int i = 0; i < 16; ++i) {
      ASSERT_GE(handles[i], 0);
      for (int j = 0; j < i; ++j) EXPECT_NE(handles[i], handles[j]);
      std::vector<uint32_t> expected;
      for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) expected.push_back(Rgb(i, 100 + x, 200 + y));
      EXPECT_EQ(PixelsOf(handles[i]), expected) << name << " cell " << i;
      int w = 0, h = 0;
      GetImageSize(handles[i], &w, &h);
      EXPECT_EQ(w, cw);
      EXPECT_EQ(h, ch);
    }
  }
  // A sheet smaller than the grid, or more cells than the grid has, fails with -1 handles.
  WriteBytes(TempDir() + "cells_narrow.bmp", Bmp24(26, 4, sheet(26, 4)));
  struct Case {
    const char* name;
    int count, across, down, cw, ch;
  };
  const Case failing[] = {{"cells_narrow.bmp", 16, 9, 2, 3, 2}, {"cells.bmp", 16, 9, 2, 3, 3},
                          {"cells.bmp", 19, 9, 2, 3, 2},        {"cells.bmp", 4, 0, 2, 3, 2},
                          {"cells.bmp", 4, 9, 2, -3, 2},        {"cells.bmp", 4, 70000, 70000, 1, 1}};
  for (const Case& c : failing) {
    int handles[19];
    std::fill(std::begin(handles), std::end(handles), 12345);
    EXPECT_EQ(LoadImageCells((TempDir() + c.name).c_str(), c.count, c.across, c.down, c.cw, c.ch, handles), -1)
        << c.name << " " << c.count;
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(handles[i], -1);
  }
}

TEST(Image, ScreenSavesAsBmpAndReadsBack) {
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x)
      kit::g_BackBuffer[y * kit::kScreenWidth + x] = Rgb(x & 255, y & 255, (x * 7 + y * 3) & 255);
  struct Case {
    int x1, y1, x2, y2;
    int left, top, width, height; // the part of the screen expected in the file
  };
  const Case cases[] = {{0, 0, 640, 480, 0, 0, 640, 480},
                        {3, 2, 8, 6, 3, 2, 5, 4}, // 15 bytes per row: padded
                        {-5, -5, 700, 500, 0, 0, 640, 480},
                        {630, 470, 641, 481, 630, 470, 10, 10}};
  for (const Case& c : cases) {
    const std::string path = TempDir() + "shot.bmp";
    ASSERT_EQ(SaveScreenToBmp(c.x1, c.y1, c.x2, c.y2, path.c_str()), 0);
    const std::vector<unsigned char> bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[28], 24) << "bits per pixel";
    const int handle = LoadImageFile(path.c_str());
    ASSERT_GE(handle, 0);
    int w = 0, h = 0;
    GetImageSize(handle, &w, &h);
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    const std::vector<uint32_t> got = PixelsOf(handle);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(got[size_t(y * w + x)], kit::g_BackBuffer[(c.top + y) * kit::kScreenWidth + c.left + x])
            << c.x1 << "," << c.y1 << " at " << x << "," << y;
  }
  // Nothing to save, or nowhere to save it: -1 and no file left behind.
  EXPECT_EQ(SaveScreenToBmp(10, 10, 10, 20, (TempDir() + "none.bmp").c_str()), -1);
  EXPECT_EQ(SaveScreenToBmp(700, 0, 800, 10, (TempDir() + "none.bmp").c_str()), -1);
  EXPECT_EQ(ReadBytes(TempDir() + "none.bmp").size(), 0u);
  EXPECT_EQ(SaveScreenToBmp(0, 0, 10, 10, (TempDir() + "no_such_folder/shot.bmp").c_str()), -1);
  // A second save replaces the first and leaves nothing else in the folder.
  const std::string folder = TempDir() + "again";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string path = folder + "/again.bmp";
  ASSERT_EQ(SaveScreenToBmp(0, 0, 640, 480, path.c_str()), 0);
  ASSERT_EQ(SaveScreenToBmp(0, 0, 2, 2, path.c_str()), 0);
  EXPECT_EQ(ReadBytes(path).size(), 54u + 8u * 2u);
  int entries = 0;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) entries += e->d_name[0] != '.';
    closedir(dir);
  }
  EXPECT_EQ(entries, 1);
}

} // namespace
