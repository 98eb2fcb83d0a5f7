// The image store: BMP and JPEG files, cell sheets, sizes, failures, and the screen written as
// a BMP and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit.h"
#include "kit_data_files.h"
#include "kit_image.h"
#include "kit_internal.h"
#include "kit_jpeg_scans.h"
#include "support/refusal_lines.h"
#include "support/scratch_folder.h"

namespace {

uint32_t Rgb(int r, int g, int b) { return uint32_t((r << 16) | (g << 8) | b); }

std::string TempDir() { return test_support::ScratchFolder("image_test"); }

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

// A JPEG file written by libjpeg at quality 100; `script`, when given, is its scans (the
// encoder checks that a progressive script refines every coefficient in order).
bool WriteJpeg(const std::string& path, int w, int h, const std::vector<uint32_t>& px, bool gray,
               bool arithmetic = false, bool progressive = false,
               const std::vector<jpeg_scan_info>& script = {}) {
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
  cinfo.arith_code = arithmetic ? TRUE : FALSE;
  cinfo.comp_info[0].h_samp_factor = 1; // full colour resolution: 8 x 8 blocks stay flat
  cinfo.comp_info[0].v_samp_factor = 1;
  if (progressive) jpeg_simple_progression(&cinfo);
  if (!script.empty()) {
    cinfo.scan_info = script.data();
    cinfo.num_scans = int(script.size());
  }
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

// ---- Pictures as common tools save them ----

bool OnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs ImageMagick's convert; whether it succeeded.
bool Convert(const std::string& arguments) {
  return std::system(("convert " + arguments + " 2>/dev/null").c_str()) == 0;
}

// The plain form ImageMagick converts from: a binary PPM.
void WritePpm(const std::string& path, int w, int h, const std::vector<uint32_t>& px) {
  std::vector<unsigned char> bytes;
  const std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  bytes.insert(bytes.end(), head.begin(), head.end());
  for (uint32_t p : px) bytes.insert(bytes.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
  WriteBytes(path, bytes);
}

// A 13 x 7 picture (rows of odd length are padded in BMP files) that uses every colour given,
// black (the key colour) among them.
std::vector<uint32_t> Picture(const std::vector<uint32_t>& colours) {
  std::vector<uint32_t> px(13 * 7);
  for (size_t i = 0; i < px.size(); ++i) px[i] = colours[(i * 7 + i / 13) % colours.size()];
  return px;
}

// Colours whose channels are all 0 or 255, and 125 whose channels all fit 5 bits exactly.
std::vector<uint32_t> EightColours() {
  std::vector<uint32_t> c;
  for (int i = 0; i < 8; ++i) c.push_back(Rgb(i & 1 ? 255 : 0, i & 2 ? 255 : 0, i & 4 ? 255 : 0));
  return c;
}
std::vector<uint32_t> FiveBitColours() {
  const int levels[] = {0, 66, 132, 198, 255};
  std::vector<uint32_t> c;
  for (int r : levels)
    for (int g : levels)
      for (int b : levels) c.push_back(Rgb(r, g, b));
  return c;
}

uint32_t LittleEndianAt(const std::vector<unsigned char>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | (at + size_t(i) < b.size() ? b[at + size_t(i)] : 0);
  return v;
}

TEST(ImageFiles, EveryBmpLayoutLoadsToThePixelsOfItsPlainForm) {
  if (!OnPath("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const std::vector<uint32_t> two = {0, Rgb(255, 128, 0)};
  const struct Case {
    const char* name;
    std::vector<uint32_t> colours;
    const char* options; // convert's, with the output format
    uint32_t header, bits, compression; // what the file must hold, to be sure of the layout
  } cases[] = {
      {"1-bit palette", two, "-type palette BMP3:", 40, 1, 0},
      {"4-bit palette", EightColours(), "-type palette BMP3:", 40, 4, 0},
      {"8-bit palette", FiveBitColours(), "-type palette -compress None BMP3:", 40, 8, 0},
      {"8-bit RLE", FiveBitColours(), "-type palette -compress RLE BMP3:", 40, 8, 1},
      {"16-bit 5-6-5", EightColours(), "-define bmp:subtype=RGB565 BMP:", 124, 16, 3},
      {"16-bit 5-5-5", FiveBitColours(), "-define bmp:subtype=RGB555 BMP:", 124, 16, 3},
      {"24-bit", FiveBitColours(), "-type truecolor BMP3:", 40, 24, 0},
      {"24-bit V5 header", FiveBitColours(), "-type truecolor BMP:", 124, 24, 0},
      {"32-bit with alpha", FiveBitColours(), "-type truecoloralpha BMP:", 124, 32, 3},
      {"OS/2 header", FiveBitColours(), "BMP2:", 12, 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> px = Picture(c.colours);
    const std::string plain = TempDir() + "plain.ppm", file = TempDir() + "layout.bmp";
    WritePpm(plain, 13, 7, px);
    ASSERT_TRUE(Convert(plain + " " + c.options + file));
    const std::vector<unsigned char> bytes = ReadBytes(file);
    const uint32_t header = LittleEndianAt(bytes, 14, 4);
    EXPECT_EQ(header, c.header);
    EXPECT_EQ(LittleEndianAt(bytes, header == 12 ? 24 : 28, 2), c.bits);
    if (header != 12) {
      EXPECT_EQ(LittleEndianAt(bytes, 30, 4), c.compression);
    }
    const int handle = LoadImageFile(file.c_str());
    ASSERT_GE(handle, 0);
    int w = 0, h = 0;
    GetImageSize(handle, &w, &h);
    EXPECT_EQ(w, 13);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(PixelsOf(handle), px);
  }
}

// Where the frame header (SOF) of a JPEG file starts, and which kind it is; 0 when none.
size_t FrameHeader(const std::vector<unsigned char>& b, int* kind) {
  for (size_t i = 2; i + 12 < b.size(); ++i)
    if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2 || b[i + 1] == 0xC9)) {
      *kind = b[i + 1];
      return i;
    }
  return 0;
}

// Flat 16 x 16 blocks come through every subsampling and quality-100 compression within a few
// steps per channel.
TEST(ImageFiles, EveryJpegLayoutLoadsCloseToItsPlainForm) {
  if (!OnPath("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const int w = 32, h = 16;
  std::vector<uint32_t> colour(size_t(w * h)), grey(size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      colour[size_t(y * w + x)] = x < 16 ? Rgb(200, 40, 90) : Rgb(20, 180, 240);
      grey[size_t(y * w + x)] = x < 16 ? Rgb(60, 60, 60) : Rgb(210, 210, 210);
    }
  const struct Case {
    const char* name;
    const std::vector<uint32_t>& plain;
    const char* options; // convert's; null: written here by libjpeg with arithmetic coding
    int frame, components, sampling; // the frame header's kind, components, first sampling
  } cases[] = {
      {"baseline 4:4:4", colour, "-sampling-factor 1x1", 0xC0, 3, 0x11},
      {"baseline 4:2:0", colour, "-sampling-factor 2x2", 0xC0, 3, 0x22},
      {"baseline 4:2:2", colour, "-sampling-factor 2x1", 0xC0, 3, 0x21},
      {"baseline 4:4:0", colour, "-sampling-factor 1x2", 0xC0, 3, 0x12},
      {"progressive", colour, "-interlace Plane -sampling-factor 2x2", 0xC2, 3, 0x22},
      {"greyscale", grey, "-colorspace Gray", 0xC0, 1, 0x11},
      {"CMYK", colour, "-colorspace CMYK", 0xC0, 4, 0x11},
      {"arithmetic", colour, nullptr, 0xC9, 3, 0x11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string plain = TempDir() + "plain.ppm", file = TempDir() + "layout.jpg";
    if (c.options != nullptr) {
      WritePpm(plain, w, h, c.plain);
      ASSERT_TRUE(Convert(plain + " -quality 100 " + c.options + " JPEG:" + file));
    } else {
      ASSERT_TRUE(WriteJpeg(file, w, h, c.plain, false, true));
    }
    const std::vector<unsigned char> bytes = ReadBytes(file);
    int kind = 0;
    const size_t frame = FrameHeader(bytes, &kind);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(kind, c.frame);
    EXPECT_EQ(bytes[frame + 9], c.components);
    EXPECT_EQ(bytes[frame + 11], c.sampling);
    const int handle = LoadImageFile(file.c_str());
    ASSERT_GE(handle, 0);
    const std::vector<uint32_t> got = PixelsOf(handle);
    ASSERT_EQ(got.size(), c.plain.size());
    // Upsampled colour blends across the edge between the blocks: the pixels next to it differ.
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
      for (int shift : {0, 8, 16})
        if (int(i) % w < 14 || int(i) % w >= 18)
        worst = std::max(worst, std::abs(int((got[i] >> shift) & 255) - int((c.plain[i] >> shift) & 255)));
    EXPECT_LE(worst, 3);
  }
}

// Every picture that cannot be used gives -1 and one line on the standard error output that
// names it and says why; a JPEG cut short loads what it holds and says so.
TEST(ImageFiles, PicturesThatCannotBeUsedAreNamedWithTheReason) {
  const std::string dir = TempDir();
  WriteBytes(dir + "empty.bmp", {});
  WriteBytes(dir + "text.bmp", {'h', 'e', 'l', 'l', 'o', '\n'});
  WriteBytes(dir + "png.bmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
  std::vector<unsigned char> cut = Bmp24(4, 4, Numbered(4, 4));
  cut.resize(40);
  WriteBytes(dir + "cut.bmp", cut);
  std::vector<unsigned char> huge = Bmp24(1, 1, {0});
  huge[18] = 0x70, huge[19] = 0x11, huge[20] = 0x01; // 70,000 pixels wide
  WriteBytes(dir + "huge.bmp", huge);
  WriteBytes(dir + "bad.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 2, 3, 4});
  mkdir((dir + "folder.bmp").c_str(), 0755);
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"missing.bmp", "missing"},
      {"empty.bmp", "empty file"},
      {"text.bmp", "not BMP or JPEG"},
      {"png.bmp", "a PNG picture, not BMP or JPEG"},
      {"cut.bmp", "BMP: "},
      {"huge.bmp", "picture of 70000 x 1 pixels"},
      {"bad.jpg", "JPEG: "},
      {"folder.bmp", "a folder, not a file"},
  };
  for (const auto& c : cases) {
    const std::string path = dir + c.name;
    const std::string said = test_support::StderrOf([&] { EXPECT_EQ(LoadImageFile(path.c_str()), -1) << c.name; });
    EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
  }
  EXPECT_EQ(LoadImageFile(nullptr), -1);

  // A cell sheet: its file, or a picture too small for its grid.
  WriteBytes(dir + "small.bmp", Bmp24(5, 2, Numbered(5, 2)));
  const struct {
    const char* name;
    const char* reason;
  } sheets[] = {{"missing.bmp", "missing"},
                {"small.bmp", "picture of 5 x 2 pixels, smaller than its 3 x 1 cells of 2 x 2"}};
  for (const auto& c : sheets) {
    int handles[3] = {7, 7, 7};
    const std::string path = dir + c.name;
    const std::string said =
        test_support::StderrOf([&] { EXPECT_EQ(LoadImageCells(path.c_str(), 3, 3, 1, 2, 2, handles), -1); });
    EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
    for (int h : handles) EXPECT_EQ(h, -1);
  }

  // The top rows of a JPEG cut short still show; the rest is grey. Below a flat top the picture
  // is noise, so that the cut falls among the pixels, past the file's tables.
  std::vector<uint32_t> px(64 * 64, Rgb(200, 40, 90));
  for (size_t i = 64 * 8; i < px.size(); ++i) px[i] = Rgb(int(i * 37) & 255, int(i * 91) & 255, int(i * 13) & 255);
  ASSERT_TRUE(WriteJpeg(dir + "whole.jpg", 64, 64, px, false));
  std::vector<unsigned char> jpeg = ReadBytes(dir + "whole.jpg");
  jpeg.resize(jpeg.size() / 2);
  WriteBytes(dir + "half.jpg", jpeg);
  int handle = -1;
  const std::string said = test_support::StderrOf([&] { handle = LoadImageFile((dir + "half.jpg").c_str()); });
  ASSERT_GE(handle, 0) << said;
  EXPECT_NE(said.find("pokerone: loaded only part of " + dir + "half.jpg: JPEG: "), std::string::npos) << said;
  EXPECT_NEAR(int(PixelsOf(handle)[0] >> 16), 200, 3);
}

// A JPEG file as its marker segments, in order: the start, every segment with its length (a
// scan with its coded data), the end.
std::vector<std::vector<unsigned char>> Segments(const std::vector<unsigned char>& b) {
  std::vector<std::vector<unsigned char>> parts = {{b[0], b[1]}};
  for (size_t i = 2; i + 3 < b.size();) {
    if (b[i] != 0xFF || b[i + 1] == 0xFF) {
      ++i;
      continue;
    }
    if (b[i + 1] == 0xD9) break;
    size_t end = i + 2 + (size_t(b[i + 2]) << 8 | b[i + 3]);
    if (b[i + 1] == 0xDA)
      while (end + 1 < b.size() && !(b[end] == 0xFF && b[end + 1] != 0 && (b[end + 1] & 0xF8) != 0xD0)) ++end;
    parts.emplace_back(b.begin() + long(i), b.begin() + long(end));
    i = end;
  }
  parts.push_back({0xFF, 0xD9});
  return parts;
}

std::vector<unsigned char> Joined(const std::vector<std::vector<unsigned char>>& parts) {
  std::vector<unsigned char> bytes;
  for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

bool IsScan(const std::vector<unsigned char>& part) { return part.size() > 1 && part[1] == 0xDA; }

// The file's segments up to its `scans`-th scan, and the end.
std::vector<unsigned char> FirstScans(const std::vector<unsigned char>& file, int scans) {
  std::vector<std::vector<unsigned char>> parts = Segments(file), kept;
  int seen = 0;
  for (const auto& part : parts) {
    if (IsScan(part) && ++seen > scans) break;
    kept.push_back(part);
  }
  kept.push_back({0xFF, 0xD9});
  return Joined(kept);
}

// The position in `parts` of the n-th scan (from 1).
size_t ScanAt(const std::vector<std::vector<unsigned char>>& parts, int n) {
  for (size_t i = 0; i < parts.size(); ++i)
    if (IsScan(parts[i]) && --n == 0) return i;
  return parts.size();
}

// The first scan names a Huffman table that no file may have (selector 5): the decoder stops
// with "Huffman table 0x05 was not defined" the moment it begins that scan. A file so marked
// that is refused for anything else was refused before any scan was decoded.
void MarkFirstScanUndecodable(std::vector<std::vector<unsigned char>>* parts) {
  std::vector<unsigned char>& scan = (*parts)[ScanAt(*parts, 1)];
  scan[6] = 0x50; // the first component's table selectors: DC 5, AC 0
}

int LoadPicture(const std::string& path, std::string* said) {
  int handle = -1;
  *said = test_support::StderrOf([&] { handle = LoadImageFile(path.c_str()); });
  return handle;
}

// The picture at `path` is read with nothing said (reason null), or refused by name for `reason`.
void ExpectReadOrRefused(const std::string& path, const char* reason) {
  std::string said;
  const int handle = LoadPicture(path, &said);
  if (reason == nullptr) {
    ASSERT_GE(handle, 0) << said;
    EXPECT_EQ(said, "");
    kit::ForgetImagesFrom(handle);
  } else {
    EXPECT_EQ(handle, -1);
    EXPECT_TRUE(test_support::NamesRefusedFile(said, path, reason));
  }
}

// A progressive JPEG's scans are work before the picture is read: every scan visits each block
// of 8 x 8 pixels of its channels, however few bytes it takes. A grey picture of 4096 x 4096
// pixels (262,144 blocks) whose coefficients are refined bit by bit from bit 10 (33 scans, in
// the order the encoder accepts) is read up to 32 scans, kit::kMaxJpegScanBlocks, and refused
// by name past them. The refusal comes before any scan is decoded: with its first scan made
// undecodable, the 32 scans stop the decoder at that scan, the 33 are refused for their blocks.
TEST(ImageFiles, AJpegWhoseScansWouldDecodeTooManyBlocksIsRefusedBeforeAnyIs) {
  const int side = 4096;
  constexpr int64_t kBlocks = int64_t(side / 8) * (side / 8);
  ASSERT_EQ(kit::kMaxJpegScanBlocks / kBlocks, 32);
  std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 10}, {1, {0}, 1, 5, 0, 10}, {1, {0}, 6, 63, 0, 10}};
  for (int bit = 9; bit >= 0; --bit)
    for (const auto& band : {std::pair<int, int>{0, 0}, {1, 5}, {6, 63}})
      script.push_back({1, {0}, band.first, band.second, bit + 1, bit});
  ASSERT_EQ(script.size(), 33u);
  const std::string dir = TempDir(), path = dir + "scans.jpg";
  ASSERT_TRUE(WriteJpeg(dir + "refined.jpg", side, side,
                        std::vector<uint32_t>(size_t(side) * side, Rgb(90, 90, 90)), true, false,
                        false, script));
  const std::vector<unsigned char> refined = ReadBytes(dir + "refined.jpg");
  const struct {
    int scans;
    bool undecodable;
    const char* reason; // null: read
  } cases[] = {
      {32, false, nullptr},
      {33, false, "JPEG: scans that decode more than 8388608 blocks of 8 x 8 pixels in all"},
      {32, true, "JPEG: Huffman table 0x05 was not defined"},
      {33, true, "JPEG: scans that decode more than 8388608 blocks of 8 x 8 pixels in all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scans) + (c.undecodable ? " scans, the first undecodable" : " scans"));
    std::vector<std::vector<unsigned char>> parts = Segments(FirstScans(refined, c.scans));
    if (c.undecodable) MarkFirstScanUndecodable(&parts);
    WriteBytes(path, Joined(parts));
    std::string said;
    const int handle = LoadPicture(path, &said);
    if (c.reason == nullptr) {
      ASSERT_GE(handle, 0) << said;
      EXPECT_EQ(said, "");
      EXPECT_EQ(PixelsOf(handle)[size_t(side) * side / 2], Rgb(90, 90, 90));
      kit::ForgetImagesFrom(handle);
    } else {
      EXPECT_EQ(handle, -1);
      EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
    }
  }
}

// Every scan is a pass over the picture's blocks of its channels: a file may hold 100 scans.
// An 8 x 8 grey picture whose DC coefficient is refined bit by bit from bit 10 and each AC
// coefficient in a scan of its own from bit 1 (137 scans, in the order the encoder accepts) is
// read up to its 100th scan and refused by name past it.
TEST(ImageFiles, AJpegOfMoreScansThanAPictureNeedsIsRefused) {
  std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 10}};
  for (int bit = 9; bit >= 0; --bit) script.push_back({1, {0}, 0, 0, bit + 1, bit});
  for (int k = 1; k < 64; ++k) script.push_back({1, {0}, k, k, 0, 1});
  for (int k = 1; k < 64; ++k) script.push_back({1, {0}, k, k, 1, 0});
  const std::string dir = TempDir(), path = dir + "scans.jpg";
  std::vector<uint32_t> ramp(64);
  for (int i = 0; i < 64; ++i) ramp[size_t(i)] = Rgb(4 * i, 4 * i, 4 * i);
  ASSERT_TRUE(WriteJpeg(dir + "many.jpg", 8, 8, ramp, true, false, false, script));
  const std::vector<unsigned char> many = ReadBytes(dir + "many.jpg");
  for (int scans : {100, 101, 137}) {
    SCOPED_TRACE(scans);
    WriteBytes(path, FirstScans(many, scans));
    std::string said;
    const int handle = LoadPicture(path, &said);
    if (scans <= kit::kMaxJpegScans) {
      ASSERT_GE(handle, 0) << said;
      EXPECT_EQ(said, "");
      kit::ForgetImagesFrom(handle);
    } else {
      EXPECT_EQ(handle, -1);
      EXPECT_TRUE(test_support::NamesRefusedFile(said, path, "JPEG: more than 100 scans"));
    }
  }
}

// A file whose scans the decoder could not follow is refused by name from its markers, before
// any scan is decoded: each case below is made from a good progressive file (grey, 64 x 64
// pixels, the encoder's six scans) whose first scan cannot be decoded, so a decoder that reached
// that scan would stop with its own message. The same for a sequential file of one scan per
// channel that scans a channel twice.
TEST(ImageFiles, AJpegWhoseScansCannotBeFollowedIsRefusedByNameBeforeAnyIsDecoded) {
  const std::string dir = TempDir(), path = dir + "damaged.jpg";
  const std::vector<uint32_t> px(64 * 64, Rgb(120, 120, 120));
  ASSERT_TRUE(WriteJpeg(dir + "good.jpg", 64, 64, px, true, false, true));
  const std::vector<std::vector<unsigned char>> good = Segments(ReadBytes(dir + "good.jpg"));
  ASSERT_EQ(ScanAt(good, 6) < good.size() && ScanAt(good, 7) == good.size(), true);
  // The scans of the encoder's grey progression: DC to bit 1; AC 1-5 and 6-63 to bit 2; AC
  // 1-63 from bit 2 to 1; DC from 1 to 0; AC 1-63 from 1 to 0.
  const std::vector<unsigned char>& frame = *std::find_if(good.begin(), good.end(), [](const auto& p) {
    return p[1] == 0xC2;
  });
  using Parts = std::vector<std::vector<unsigned char>>;
  const struct {
    const char* name;
    std::function<void(Parts*)> damage;
    const char* reason;
  } cases[] = {
      {"as written", [](Parts*) {}, "JPEG: Huffman table 0x05 was not defined"},
      {"a second frame header after scan 2",
       [&](Parts* p) { p->insert(p->begin() + long(ScanAt(*p, 3)), frame); },
       "JPEG: a second frame header (SOF marker) after scan 2"},
      {"scan 3 of a component the frame lacks", [](Parts* p) { (*p)[ScanAt(*p, 3)][5] = 9; },
       "JPEG: scan 3 names component 9, which the frame lacks"},
      {"the first AC scan twice",
       [](Parts* p) { p->insert(p->begin() + long(ScanAt(*p, 3)), (*p)[ScanAt(*p, 2)]); },
       "JPEG: scan 3 codes coefficient 1 of component 1 a second time: a progression that cannot be followed"},
      {"a refinement left out", [](Parts* p) { p->erase(p->begin() + long(ScanAt(*p, 4))); },
       "JPEG: scan 5 refines coefficient 1 of component 1 from bit 1, coded to bit 2: a progression that cannot be followed"},
      {"an AC scan before the DC scan",
       [](Parts* p) { std::swap((*p)[ScanAt(*p, 1)], (*p)[ScanAt(*p, 2)]); },
       "JPEG: scan 1 codes AC coefficients of component 1 before its DC coefficients"},
      {"a band past coefficient 63", [](Parts* p) { (*p)[ScanAt(*p, 3)][8] = 64; },
       "JPEG: scan 3 holds coefficients 6 to 64"},
      {"a refinement of two bits", [](Parts* p) { (*p)[ScanAt(*p, 4)][9] = 0x20; },
       "JPEG: scan 4 refines from bit 2 to bit 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Parts parts = good;
    c.damage(&parts);
    MarkFirstScanUndecodable(&parts);
    WriteBytes(path, Joined(parts));
    std::string said;
    EXPECT_EQ(LoadPicture(path, &said), -1);
    EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
  }

  // Sequential: one scan per channel, the first channel's scan repeated at the end.
  const std::vector<uint32_t> colour(64 * 64, Rgb(200, 40, 90));
  const std::vector<jpeg_scan_info> perChannel = {{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
  ASSERT_TRUE(WriteJpeg(dir + "channels.jpg", 64, 64, colour, false, false, false, perChannel));
  Parts parts = Segments(ReadBytes(dir + "channels.jpg"));
  std::string said;
  WriteBytes(path, Joined(parts));
  const int handle = LoadPicture(path, &said);
  ASSERT_GE(handle, 0) << said;
  EXPECT_EQ(said, "");
  kit::ForgetImagesFrom(handle);
  parts.insert(parts.end() - 1, parts[ScanAt(parts, 1)]);
  MarkFirstScanUndecodable(&parts);
  WriteBytes(path, Joined(parts));
  EXPECT_EQ(LoadPicture(path, &said), -1);
  EXPECT_TRUE(test_support::NamesRefusedFile(
      said, path, "JPEG: scan 4 holds component 1 again (a sequential file scans each component once)"));
}

// Arithmetic coding can make each coefficient cost a decision for every bit of its magnitude
// from a fraction of a byte, so its scans are held to kit::kMaxJpegArithmeticCoefficients
// coefficients (a sequential scan: 64 for each block of its channels; a progressive one: its
// band), counted before any scan is decoded. Grey pictures 4096 pixels wide: 2048 rows (131,072
// blocks, the bound exactly) are read, 2056 refused; Huffman-coded files of 4096 rows are read;
// in the encoder's progression, whose scans decode 191 coefficients of each block, 512 rows
// (6.3 million) are read and 1024 (12.5 million) refused.
TEST(ImageFiles, ArithmeticCodedScansAreHeldToTheCoefficientsTheyDecode) {
  ASSERT_EQ(kit::kMaxJpegArithmeticCoefficients, int64_t(4096 / 8) * (2048 / 8) * 64);
  const std::string dir = TempDir(), path = dir + "arithmetic.jpg";
  const struct {
    int height;
    bool arithmetic, progressive;
    const char* reason; // null: read
  } cases[] = {
      {2048, true, false, nullptr},
      {2056, true, false, "JPEG: arithmetic-coded scans that decode more than 8388608 coefficients in all"},
      {4096, false, false, nullptr},
      {4096, false, true, nullptr},
      {1024, true, true, "JPEG: arithmetic-coded scans that decode more than 8388608 coefficients in all"},
      {512, true, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " rows" + (c.arithmetic ? ", arithmetic" : ", Huffman") +
                 (c.progressive ? ", progressive" : ""));
    const std::vector<uint32_t> px(size_t(4096) * size_t(c.height), Rgb(70, 70, 70));
    ASSERT_TRUE(WriteJpeg(path, 4096, c.height, px, true, c.arithmetic, c.progressive));
    ExpectReadOrRefused(path, c.reason);
  }
}

// A stop request (SIGTERM or SIGINT, caught by the kit's handler) ends a JPEG decode at the
// decoder's next step, a row of blocks at most, and every load after it before the file is
// read; none of them is named as refused, since the program is ending, not refusing them.
TEST(ImageFiles, AStopRequestEndsADecodeAtItsNextStepAndEveryLoadAfterIt) {
  const std::string dir = TempDir();
  const int side = 1024;
  ASSERT_TRUE(WriteJpeg(dir + "large.jpg", side, side, std::vector<uint32_t>(size_t(side) * side, Rgb(9, 9, 9)),
                        true, false, true));
  WriteBytes(dir + "small.bmp", Bmp24(2, 2, Numbered(2, 2)));
  kit::CatchStopSignals();
  static long long s_steps = 0;
  static long long s_stopAt = 0;
  kit::WatchJpegSteps([](long long step) {
    s_steps = step;
    if (step == s_stopAt) std::raise(SIGTERM);
  });
  // Unstopped, the decode takes many steps.
  s_stopAt = -1;
  std::string said;
  const int whole = LoadPicture(dir + "large.jpg", &said);
  ASSERT_GE(whole, 0) << said;
  kit::ForgetImagesFrom(whole);
  const long long allSteps = s_steps;
  ASSERT_GT(allSteps, 100);
  s_stopAt = 20;
  EXPECT_EQ(LoadPicture(dir + "large.jpg", &said), -1);
  EXPECT_EQ(s_steps, 20);
  EXPECT_EQ(said, "");
  EXPECT_EQ(StopRequested(), 1);
  EXPECT_EQ(LoadPicture(dir + "small.bmp", &said), -1);
  EXPECT_EQ(said, "");
  kit::WatchJpegSteps(nullptr);
  kit::ForgetStopSignal();
  const int after = LoadPicture(dir + "small.bmp", &said);
  ASSERT_GE(after, 0) << said;
  kit::ForgetImagesFrom(after);
}

// The picture budget holds the decoder's own memory too: a progressive file keeps every
// coefficient of the picture while its scans come in (2 bytes for each of the 64 of a block of
// 8 x 8 pixels, half the 4 bytes a pixel takes when read). Under a budget of 5 MB more, a grey
// picture of 1024 x 1024 pixels (4 MB read) is taken from a baseline file and refused from a
// progressive one (6 MB).
TEST(ImageFiles, TheBudgetCountsAProgressiveJpegsCoefficients) {
  const int side = 1024;
  const std::vector<uint32_t> px(size_t(side) * side, Rgb(40, 40, 40));
  const std::string dir = TempDir();
  ASSERT_TRUE(WriteJpeg(dir + "baseline.jpg", side, side, px, true));
  ASSERT_TRUE(WriteJpeg(dir + "progressive.jpg", side, side, px, true, false, true));
  const int64_t start = kit::PictureBytesInUse();
  kit::SetPictureBudget(start + 5 * 1024 * 1024);
  int baseline = -1, progressive = -1;
  const std::string said = test_support::StderrOf([&] {
    baseline = LoadImageFile((dir + "baseline.jpg").c_str());
    if (baseline >= 0) kit::ForgetImagesFrom(baseline);
    progressive = LoadImageFile((dir + "progressive.jpg").c_str());
  });
  kit::SetPictureBudget(0);
  EXPECT_GE(baseline, 0) << said;
  EXPECT_EQ(progressive, -1);
  // The refusal names the budget in whole megabytes, rounded up, with what earlier tests of the
  // process still keep in the store.
  const int64_t budgetMegabytes = (start + 5 * 1024 * 1024 + (1 << 20) - 1) >> 20;
  EXPECT_TRUE(test_support::NamesRefusedFile(
      said, dir + "progressive.jpg",
      "JPEG: the pictures would take more than the " + std::to_string(budgetMegabytes) + " MB"));
  EXPECT_EQ(kit::PictureBytesInUse(), start);
}

// After its first scan the decoder stops at a marker it does not read (an unknown one, a frame of
// a kind it does not decode) and at a table segment whose length does not match what it holds or
// which holds a table it does not keep; such a file is refused by name from its markers, before
// any scan is decoded. Each case is put after scan 2 of a good progressive file (grey, 64 x 64,
// six scans) whose first scan cannot be decoded, so a decoder that reached it would stop with its
// own message; the same segments well formed, in a file that can be decoded, are read.
TEST(ImageFiles, AJpegWithAMarkerOrTableTheDecoderWouldStopAtIsRefusedBeforeAnyScanIsDecoded) {
  const std::string dir = TempDir(), path = dir + "marked.jpg";
  const std::vector<uint32_t> px(64 * 64, Rgb(120, 120, 120));
  ASSERT_TRUE(WriteJpeg(dir + "good.jpg", 64, 64, px, true, false, true));
  const std::vector<std::vector<unsigned char>> good = Segments(ReadBytes(dir + "good.jpg"));
  using Bytes = std::vector<unsigned char>;
  // A Huffman table of one code (AC table 3, which no scan uses), then the same with `extra`
  // bytes past it in the segment.
  auto huffman = [](int index, int length, int extra) {
    Bytes b = {0xFF, 0xC4, 0, static_cast<unsigned char>(length), static_cast<unsigned char>(index), 1};
    b.resize(b.size() + 15, 0);
    b.push_back(0x00);
    b.resize(b.size() + size_t(extra), 0);
    return b;
  };
  Bytes quantisation = {0xFF, 0xDB, 0, 67, 0x04};
  quantisation.resize(quantisation.size() + 64, 1);
  const struct {
    const char* name;
    Bytes segment;
    const char* reason; // null: read, from a file whose first scan can be decoded
  } cases[] = {
      {"an unknown marker (0xDF)", {0xFF, 0xDF, 0, 4, 0, 0}, "JPEG: a marker the decoder does not read (0xDF) after scan 2"},
      {"a reserved marker (0x02)", {0xFF, 0x02, 0, 4, 0, 0}, "JPEG: a marker the decoder does not read (0x02) after scan 2"},
      {"an extension marker (0xF0)", {0xFF, 0xF0, 0, 4, 0, 0}, "JPEG: a marker the decoder does not read (0xF0) after scan 2"},
      {"the JPG marker (0xC8)", {0xFF, 0xC8, 0, 4, 0, 0}, "JPEG: a marker the decoder does not read (0xC8) after scan 2"},
      {"a Huffman table with a byte to spare", huffman(0x13, 21, 1),
       "JPEG: a table segment (marker 0xC4) after scan 2 whose length does not match what it holds"},
      {"a Huffman table whose counts run past it", huffman(0x13, 19, -1),
       "JPEG: a Huffman table after scan 2 whose counts run past its segment"},
      {"a Huffman table numbered 4", huffman(0x14, 20, 0), "JPEG: a Huffman table numbered 0x14 after scan 2"},
      {"a quantisation table numbered 4", quantisation, "JPEG: a quantisation table numbered 4 after scan 2"},
      {"a restart interval of 4 bytes", {0xFF, 0xDD, 0, 6, 0, 0, 0, 0},
       "JPEG: a table segment (marker 0xDD) after scan 2 whose length does not match what it holds"},
      {"arithmetic conditioning of an odd length", {0xFF, 0xCC, 0, 5, 0x10, 5, 0},
       "JPEG: a table segment (marker 0xCC) after scan 2 whose length does not match what it holds"},
      {"a Huffman table", huffman(0x13, 20, 0), nullptr},
      {"a restart interval", {0xFF, 0xDD, 0, 4, 0, 0}, nullptr},
      {"a comment of no bytes", {0xFF, 0xFE, 0, 2}, nullptr},
  };
  auto check = [&](const Bytes& segment, const char* reason) {
    std::vector<std::vector<unsigned char>> parts = good;
    parts.insert(parts.begin() + long(ScanAt(parts, 3)), segment);
    if (reason != nullptr) MarkFirstScanUndecodable(&parts);
    WriteBytes(path, Joined(parts));
    ExpectReadOrRefused(path, reason);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    check(c.segment, c.reason);
  }
  // Every marker the decoder stops at, one by one: the reserved ones, JPG, the hierarchical
  // expansion and reference markers, and the JPEG extensions.
  std::vector<int> stops = {0xC8, 0xDE, 0xDF};
  for (int m = 0x02; m <= 0xBF; ++m) stops.push_back(m);
  for (int m = 0xF0; m <= 0xFD; ++m) stops.push_back(m);
  for (const int m : stops) {
    char name[16], reason[96];
    std::snprintf(name, sizeof name, "0x%02X", m);
    std::snprintf(reason, sizeof reason, "JPEG: a marker the decoder does not read (0x%02X) after scan 2", m);
    SCOPED_TRACE(name);
    check({0xFF, static_cast<unsigned char>(m), 0, 4, 0, 0}, reason);
  }
}

// The walk over a JPEG's markers before its first scan is decoded looks for a stop request every
// megabyte: a stop heard there ends the load at once, with nothing decoded and nothing named.
TEST(ImageFiles, AStopRequestEndsTheMarkerWalkAtItsNextMegabyte) {
  const std::string dir = TempDir(), path = dir + "walked.jpg";
  const std::vector<uint32_t> px(64 * 64, Rgb(90, 90, 90));
  ASSERT_TRUE(WriteJpeg(dir + "good.jpg", 64, 64, px, true, false, true));
  std::vector<std::vector<unsigned char>> parts = Segments(ReadBytes(dir + "good.jpg"));
  // 4 MB of comments after the first scan, which the walk passes over a segment at a time.
  for (int i = 0; i < 64; ++i) {
    std::vector<unsigned char> comment = {0xFF, 0xFE, 0xFF, 0xFF};
    comment.resize(0xFFFF + 2, 'c');
    parts.insert(parts.begin() + long(ScanAt(parts, 3)), comment);
  }
  WriteBytes(path, Joined(parts));
  static long long s_walkSteps, s_decoderSteps, s_decoderStepsAtWalk;
  kit::CatchStopSignals();
  kit::WatchMarkerWalkSteps([](long long step) {
    s_walkSteps = step;
    if (step == 1) s_decoderStepsAtWalk = s_decoderSteps;
    if (step == 2) std::raise(SIGTERM);
  });
  kit::WatchJpegSteps([](long long step) { s_decoderSteps = step; });
  s_walkSteps = s_decoderSteps = s_decoderStepsAtWalk = 0;
  std::string said;
  const int handle = LoadPicture(path, &said);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(s_walkSteps, 2);
  EXPECT_EQ(StopRequested(), 1);
  EXPECT_EQ(said, "");
  // The decoder took no step after the walk began: no scan was decoded.
  EXPECT_EQ(s_decoderSteps, s_decoderStepsAtWalk);
  kit::ForgetStopSignal();
  kit::WatchMarkerWalkSteps(nullptr);
  kit::WatchJpegSteps(nullptr);
  // Without the stop the same file loads.
  EXPECT_GE(LoadPicture(path, &said), 0) << said;
}

// Every file the start reads charges one allowance with its work, before the work is done: a
// picture refused from its first bytes, its header or its markers costs only what was read to
// find that out; a file the allowance cannot afford is left out alone, named by no line of its
// own; a stop request is heard between the steps of a read, of the JPEG decoder's input and of a
// BMP's decoding; and a picture that takes more processor time than its work allows is dropped
// alone, whatever its weights said, counted apart from those the allowance left out. After each
// case's picture a small BMP is loaded: it shows whether the pictures after it are still read.
constexpr long long kFileGraceForTest = 2 * 1000 * 1000; // 2 ms of processor time a file

// At a step of a load: a stop request, or work the weights did not foresee, the thread spinning
// well past what the file may take.
void StopOrTakeTime(bool slow) {
  if (!slow) {
    std::raise(SIGTERM);
    return;
  }
  timespec start, now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  do {
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  } while ((now.tv_sec - start.tv_sec) * 1000000000LL + (now.tv_nsec - start.tv_nsec) <
           (long long)(10 * kit::StartTimeScale() * double(kFileGraceForTest)));
}

TEST(ImageFiles, TheStartsFileWorkIsHeldToOneAllowance) {
  const std::string dir = TempDir();
  // The limits held far above what the honest loads take on a busy machine; the slowed loads burn
  // as many times longer.
  kit::SetStartSlownessForTests(kit::kSlownessForTimeTests);
  using Bytes = std::vector<unsigned char>;
  // A progressive grey picture with a marker the decoder stops at before its end, its first scan
  // undecodable: refused from its markers, it was never decoded.
  std::vector<unsigned char> tail;
  {
    const int side = 512;
    std::vector<uint32_t> noise(size_t(side) * side);
    for (size_t i = 0; i < noise.size(); ++i) {
      const int v = int(i * 37 % 251);
      noise[i] = Rgb(v, v, v);
    }
    EXPECT_TRUE(WriteJpeg(dir + "noise.jpg", side, side, noise, true, false, true));
    std::vector<std::vector<unsigned char>> parts = Segments(ReadBytes(dir + "noise.jpg"));
    MarkFirstScanUndecodable(&parts);
    parts.insert(parts.end() - 1, {0xFF, 0xDF, 0, 4, 0, 0});
    tail = Joined(parts);
  }
  // A BMP declaring 16384 x 16384 pixels of one bit, and an RLE-coded one whose pixels would
  // start past its end, each of 2 MB: refused from their first bytes.
  Bytes tooLarge = Bmp8(2, 2, {0, 0xFFFFFF}, {0, 1, 1, 0});
  tooLarge[18] = 0, tooLarge[19] = 0x40, tooLarge[22] = 0, tooLarge[23] = 0x40, tooLarge[28] = 1;
  tooLarge.resize(2 << 20, 0);
  Bytes offsetPastEnd = Bmp8(2, 2, {0, 0xFFFFFF}, {0, 1, 1, 0});
  offsetPastEnd[30] = 1; // run-length coded
  offsetPastEnd[10] = 0, offsetPastEnd[11] = 0, offsetPastEnd[12] = 0, offsetPastEnd[13] = 0x7F;
  offsetPastEnd.resize(2 << 20, 0);
  // A 24-bit BMP of 1024 x 1024 pixels (3 MB: its first bytes and three steps), and a small
  // JPEG whose start is followed by 1 MB of fill bytes, which the decoder reads one by one.
  const Bytes large = Bmp24(1024, 1024, std::vector<uint32_t>(1024 * 1024, Rgb(1, 2, 3)));
  // A BMP of one column, cheap, whose copy is looked at twice (every 256 rows).
  const Bytes tall = Bmp24(1, 512, std::vector<uint32_t>(512, Rgb(4, 5, 6)));
  const int64_t tallWork = int64_t(tall.size()) * kit::kWorkPerBmpByte + 512 * kit::kWorkPerBmpPixel;
  // A small grey JPEG of a few rows of blocks, which the decoder takes a step each.
  ASSERT_TRUE(WriteJpeg(dir + "strip.jpg", 8, 64, std::vector<uint32_t>(8 * 64, Rgb(7, 7, 7)), true));
  const Bytes strip = ReadBytes(dir + "strip.jpg");
  // Its bytes, its one scan and its output.
  const int64_t stripWork = int64_t(strip.size()) * kit::kWorkPerJpegByte + 8 * kit::kWorkPerScanBlock +
                            8 * 64 * kit::kWorkPerBandCoefficient + 8 * kit::kWorkPerFrameBlock +
                            8 * 64 * kit::kWorkPerPixel;
  const Bytes zeros(2 << 20, 0);
  ASSERT_TRUE(WriteJpeg(dir + "small.jpg", 16, 16, std::vector<uint32_t>(256, Rgb(50, 50, 50)), true));
  Bytes filled = ReadBytes(dir + "small.jpg");
  filled.insert(filled.begin() + 2, size_t(1) << 20, 0xFF);
  const int64_t kFirst = int64_t(kit::kFirstReadBytes);
  const int64_t largeBytesWork = int64_t(large.size()) * kit::kWorkPerBmpByte;
  const int64_t largeWork = largeBytesWork + 1024 * 1024 * kit::kWorkPerBmpPixel;
  const struct {
    const char* name;
    const Bytes* file;
    int64_t allowance; // for the picture past the work of every file, and past the sounds' and
                       // music's share; 0: the whole
    long long stopAtRead, stopAtDecoderStep; // a stop request at that step, 0: none
    const char* reason;                       // the refusal named; null: none named
    int64_t charged;                          // the work charged for the picture, past the work
                                              // of every file
    bool loaded, nextLoaded;
    long long stopAtBmpStep = 0; // a stop request at that step of a BMP's decoding
    bool slow = false; // the decoder's or the BMP's step takes processor time instead
  } cases[] = {
      {"a file in neither format, refused from its first bytes", &zeros, 0, 0, 0, "not BMP or JPEG",
       kFirst * kit::kWorkPerByteRead, false, true},
      {"a JPEG refused late, before any scan", &tail, 0, 0, 0,
       "JPEG: a marker the decoder does not read (0xDF) after scan 6",
       int64_t(tail.size()) * kit::kWorkPerJpegByte, false, true},
      {"a BMP too large, from its header", &tooLarge, 0, 0, 0,
       "picture of 16384 x 16384 pixels (1 to 4096 on a side are read)", kFirst * kit::kWorkPerBmpByte,
       false, true},
      {"a BMP whose pixels start past its end", &offsetPastEnd, 0, 0, 0,
       "BMP: its pixels would start at byte 2130706432, past the end of its 2097152 bytes",
       kFirst * kit::kWorkPerBmpByte, false, true},
      {"a BMP within the allowance", &large, largeWork, 0, 0, nullptr, largeWork, true, false},
      {"a BMP whose pixels the allowance cannot afford", &large, largeWork - 1, 0, 0, nullptr,
       largeBytesWork, false, true},
      {"a BMP whose bytes the allowance cannot afford: read no further than its first", &large,
       largeBytesWork - 1, 0, 0, nullptr, kFirst * kit::kWorkPerBmpByte, false, true},
      {"a stop request during a read", &large, 0, 2, 0, nullptr, largeBytesWork, false, false},
      {"a stop request while the decoder reads fill bytes", &filled, 0, 0, 3, nullptr,
       int64_t(filled.size()) * kit::kWorkPerJpegByte, false, false},
      {"a stop request while SDL decodes a BMP", &large, 0, 0, 0, nullptr, largeWork, false, false, 2},
      {"a stop request while a BMP's pixels are copied", &large, 0, 0, 0, nullptr, largeWork, false,
       false, 5},
      {"a BMP whose decoding takes longer than its work allows: it alone is dropped, and the "
       "next picture loads",
       &tall, 0, 0, 0, nullptr, tallWork, false, true, 1, true},
      {"a JPEG whose decoding takes longer than its work allows", &strip, 0, 0, 3, nullptr,
       stripWork, false, true, 0, true},
  };
  static long long s_readSteps, s_decoderSteps, s_stopAtRead, s_stopAtDecoderStep, s_bmpSteps,
      s_stopAtBmpStep;
  static bool s_slow;
  kit::CatchStopSignals();
  kit::WatchBmpSteps([](long long step) {
    s_bmpSteps = step;
    if (step == s_stopAtBmpStep) StopOrTakeTime(s_slow);
  });
  kit::WatchReadSteps([](long long step) {
    s_readSteps = step;
    if (step == s_stopAtRead) std::raise(SIGTERM);
  });
  kit::WatchJpegSteps([](long long step) {
    s_decoderSteps = step;
    if (step == s_stopAtDecoderStep) StopOrTakeTime(s_slow);
  });
  const std::string next = dir + "next.bmp";
  WriteBytes(next, Bmp24(2, 2, Numbered(2, 2)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "picture.dat";
    WriteBytes(path, *c.file);
    kit::SetStartWorkAllowance(
        c.allowance > 0 ? c.allowance + kit::kWorkPerFile + kit::kMusicShare + kit::kSoundShare : 0);
    kit::SetStartTimeGraces(c.slow ? kFileGraceForTest : 0, 0);
    BeginFileAllowance();
    s_readSteps = s_decoderSteps = s_bmpSteps = 0;
    s_stopAtBmpStep = c.stopAtBmpStep;
    s_slow = c.slow;
    s_stopAtRead = c.stopAtRead;
    s_stopAtDecoderStep = c.stopAtDecoderStep;
    std::string said;
    const int handle = LoadPicture(path, &said);
    EXPECT_EQ(kit::StartWorkCharged(), kit::kWorkPerFile + c.charged);
    int after = -1;
    said += test_support::StderrOf([&] { after = LoadImageFile(next.c_str()); });
    EXPECT_EQ(handle >= 0, c.loaded) << said;
    EXPECT_EQ(after >= 0, c.nextLoaded) << said;
    if (c.reason != nullptr)
      EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
    else
      EXPECT_EQ(said, "");
    char first[256] = "", firstForTime[256] = "";
    const int left = FilesLeftUnread(LEFT_UNREAD_PICTURES, first, sizeof first);
    const int leftForTime = FilesLeftForTime(LEFT_UNREAD_PICTURES, firstForTime, sizeof firstForTime);
    if (c.slow) {
      // Dropped at the step that took the time, and counted apart.
      EXPECT_EQ(c.stopAtBmpStep != 0 ? s_bmpSteps : s_decoderSteps,
                c.stopAtBmpStep != 0 ? c.stopAtBmpStep : c.stopAtDecoderStep);
      EXPECT_EQ(left, 0);
      EXPECT_EQ(leftForTime, 1);
      EXPECT_EQ(std::string(firstForTime), path);
    } else if (c.stopAtRead != 0 || c.stopAtDecoderStep != 0 || c.stopAtBmpStep != 0) {
      // Heard at the step it came in, before the next: nothing more was read or decoded.
      EXPECT_EQ(StopRequested(), 1);
      if (c.stopAtRead != 0) {
        EXPECT_EQ(s_readSteps, c.stopAtRead);
      } else if (c.stopAtDecoderStep != 0) {
        EXPECT_EQ(s_decoderSteps, c.stopAtDecoderStep);
      } else {
        EXPECT_EQ(s_bmpSteps, c.stopAtBmpStep);
      }
      EXPECT_EQ(left, 0);
      EXPECT_EQ(leftForTime, 0);
      kit::ForgetStopSignal();
    } else {
      // A picture the allowance cannot afford is left out alone: the small one after it still
      // loads while anything is left. Each left out is counted, the first named.
      const bool pictureLeft = !c.loaded && c.reason == nullptr;
      EXPECT_EQ(left, (pictureLeft ? 1 : 0) + (c.nextLoaded ? 0 : 1));
      EXPECT_EQ(leftForTime, 0);
      if (left > 0) {
        EXPECT_EQ(std::string(first), pictureLeft ? path : next);
      }
    }
    if (handle >= 0)
      kit::ForgetImagesFrom(handle);
    else if (after >= 0)
      kit::ForgetImagesFrom(after);
  }
  kit::WatchReadSteps(nullptr);
  kit::WatchJpegSteps(nullptr);
  kit::WatchBmpSteps(nullptr);
  kit::SetStartWorkAllowance(0);
  kit::SetStartTimeGraces(0, 0);
  kit::SetStartSlownessForTests(0);
  BeginFileAllowance();
  EndFileAllowance();
}

// ---- What a picture's first bytes tell of its load ----

// How a JPEG is written: `components` 1 (grey), 3 (colour, the luminance sampled `sampling`: 0x22
// for 4:2:0, 0x11 for 4:4:4) or 4 (CMYK); sequential, or progressive in libjpeg's default script
// (which jpegtran -progressive writes too) or in `script`.
struct JpegLayout {
  int components = 3;
  int sampling = 0x22;
  bool progressive = false, arithmetic = false;
  std::vector<jpeg_scan_info> script;
};

JpegLayout Layout(int components, int sampling, bool progressive, bool arithmetic = false,
                  std::vector<jpeg_scan_info> script = {}) {
  JpegLayout layout;
  layout.components = components;
  layout.sampling = sampling;
  layout.progressive = progressive;
  layout.arithmetic = arithmetic;
  layout.script = std::move(script);
  return layout;
}

// A photo-like picture (a gradient under noise) in that layout, at quality 90.
bool WritePhotoJpeg(const std::string& path, int w, int h, const JpegLayout& layout) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = layout.components;
  cinfo.in_color_space = layout.components == 1 ? JCS_GRAYSCALE : layout.components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  cinfo.arith_code = layout.arithmetic ? TRUE : FALSE;
  if (layout.components == 3) {
    cinfo.comp_info[0].h_samp_factor = layout.sampling >> 4;
    cinfo.comp_info[0].v_samp_factor = layout.sampling & 15;
  }
  if (layout.progressive) jpeg_simple_progression(&cinfo);
  if (!layout.script.empty()) {
    cinfo.scan_info = layout.script.data();
    cinfo.num_scans = int(layout.script.size());
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(w) * size_t(layout.components));
  uint32_t noise = 12345;
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = int(cinfo.next_scanline);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < layout.components; ++c) {
        noise = noise * 1103515245u + 12345u;
        const int v = (x * (c + 1) * 255 / w + y * 255 / h) / 2 + int(noise >> 27);
        row[size_t(x) * size_t(layout.components) + size_t(c)] = static_cast<unsigned char>(std::min(v, 255));
      }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

// A BMP of `bits` a pixel (1, 4 or 8 with a palette of as many colours, 16, 24 or 32 as they
// stand), rows bottom-up or top-down, its pixels a pattern.
std::vector<unsigned char> BmpOfBits(int w, int h, int bits, bool topDown = false) {
  const uint32_t row = (uint32_t(w) * uint32_t(bits) + 31) / 32 * 4;
  const uint32_t colours = bits <= 8 ? 1u << bits : 0;
  const uint32_t offset = 54 + 4 * colours;
  std::vector<unsigned char> v = {'B', 'M'};
  Put(v, offset + row * uint32_t(h), 4);
  Put(v, 0, 4);
  Put(v, offset, 4);
  Put(v, 40, 4);
  Put(v, uint32_t(w), 4);
  Put(v, topDown ? uint32_t(-h) : uint32_t(h), 4);
  Put(v, 1, 2);
  Put(v, uint32_t(bits), 2);
  Put(v, 0, 4);
  Put(v, row * uint32_t(h), 4);
  Put(v, 2835, 4);
  Put(v, 2835, 4);
  Put(v, colours, 4);
  Put(v, 0, 4);
  for (uint32_t c = 0; c < colours; ++c) Put(v, c * 0x010305u, 4);
  for (uint32_t i = 0; i < row * uint32_t(h); ++i) v.push_back(static_cast<unsigned char>(i * 7 / 3));
  return v;
}

// The pictures of a folder and the folders in it, their paths as found (UTF-8).
void PicturesUnder(const std::string& folder, std::vector<std::string>* paths) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      PicturesUnder(path, paths);
    } else {
      const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
      if (ext == ".bmp" || ext == ".jpg") paths->push_back(path);
    }
  }
  closedir(dir);
  std::sort(paths->begin(), paths->end());
}

// The scans mozjpeg writes, at their deepest: each component's DC coefficients in a scan of its
// own, then each one's AC coefficients in two bands to bit `lumaBit` (the luminance) or
// `chromaBit`, refined bit by bit to 0.
std::vector<jpeg_scan_info> MozjpegScans(int components, int lumaBit, int chromaBit) {
  std::vector<jpeg_scan_info> script;
  for (int c = 0; c < components; ++c) script.push_back({1, {c}, 0, 0, 0, 0});
  for (int c = 0; c < components; ++c) {
    const int bit = c == 0 ? lumaBit : chromaBit;
    script.push_back({1, {c}, 1, 8, 0, bit});
    script.push_back({1, {c}, 9, 63, 0, bit});
    for (int b = bit; b > 0; --b) script.push_back({1, {c}, 1, 63, b, b - 1});
  }
  return script;
}

// Before the start loads a picture, it tells from the file's first bytes and its length what the
// load will charge and keep. A BMP charges exactly what its header tells; a JPEG at most what its
// frame header tells of a usual file, and for the files the common encoders write (libjpeg's and
// jpegtran's progression, mozjpeg's scripts, sequential files) not half as much again. A file
// refused from its first bytes or its header charges exactly the reading told. The picture kept
// takes exactly the memory told, and a budget of what is told the load takes at its peak lets it
// load. The pictures of the default data folder are held to the same.
TEST(ImageFiles, APicturesFirstBytesTellWhatItsLoadCharges) {
  const std::string dir = TempDir() + "told/";
  mkdir(dir.c_str(), 0755);
  enum Told {
    kExactly,       // the charge and the memory kept as told
    kClose,         // at most as told, and not half as much again
    kAtMost,        // at most as told
  };
  struct Case {
    std::string name; // as the load is given it, CP932
    Told told;
    bool loads;
  };
  std::vector<Case> cases;
  auto add = [&](const std::string& name, const std::vector<unsigned char>& bytes, Told told, bool loads) {
    WriteBytes(dir + name, bytes);
    cases.push_back({dir + name, told, loads});
  };
  add("24-bit.bmp", BmpOfBits(640, 480, 24), kExactly, true);
  add("24-bit odd.bmp", BmpOfBits(333, 217, 24, true), kExactly, true);
  add("32-bit.bmp", BmpOfBits(256, 100, 32), kExactly, true);
  add("16-bit.bmp", BmpOfBits(99, 40, 16), kExactly, true);
  add("8-bit.bmp", BmpOfBits(768, 192, 8), kExactly, true);
  add("4-bit.bmp", BmpOfBits(301, 64, 4, true), kExactly, true);
  add("1-bit.bmp", BmpOfBits(1000, 20, 1), kExactly, true);
  add("large.bmp", BmpOfBits(2048, 1536, 24), kExactly, true);
  if (OnPath("convert")) {
    WritePpm(dir + "plain.ppm", 13, 7, Picture(FiveBitColours()));
    if (Convert(dir + "plain.ppm -type palette -compress RLE BMP3:" + dir + "rle.bmp"))
      cases.push_back({dir + "rle.bmp", kExactly, true});
    if (Convert(dir + "plain.ppm BMP2:" + dir + "os2.bmp")) cases.push_back({dir + "os2.bmp", kExactly, true});
  }
  // Refused from the first bytes or the header: the reading of the first bytes alone.
  std::vector<unsigned char> huge = BmpOfBits(16, 16, 24);
  huge[18] = 0x70, huge[19] = 0x11, huge[20] = 0x01; // 70,000 pixels wide
  huge.resize(100 * 1024, 0);
  add("huge.bmp", huge, kExactly, false);
  add("png.bmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}, kExactly, false);
  add("empty.bmp", {}, kExactly, false);
  const struct {
    const char* name;
    int w, h;
    JpegLayout layout;
  } jpegs[] = {
      {"colour 4:2:0", 640, 480, Layout(3, 0x22, false)},
      {"colour 4:2:0 odd", 333, 217, Layout(3, 0x22, false)},
      {"colour 4:4:4", 640, 480, Layout(3, 0x11, false)},
      {"colour 4:2:2", 500, 300, Layout(3, 0x21, false)},
      {"grey", 1024, 768, Layout(1, 0x11, false)},
      {"CMYK", 500, 300, Layout(4, 0x11, false)},
      {"HD colour 4:2:0", 1920, 1080, Layout(3, 0x22, false)},
      {"progressive 4:2:0", 640, 480, Layout(3, 0x22, true)},
      {"progressive 4:2:0 odd", 333, 217, Layout(3, 0x22, true)},
      {"progressive 4:4:4", 640, 480, Layout(3, 0x11, true)},
      {"progressive grey", 1024, 768, Layout(1, 0x11, true)},
      {"progressive CMYK", 500, 300, Layout(4, 0x11, true)},
      {"progressive HD 4:2:0", 1920, 1080, Layout(3, 0x22, true)},
      {"progressive small", 16, 16, Layout(3, 0x22, true)},
      {"mozjpeg 4:2:0", 640, 480, Layout(3, 0x22, true, false, MozjpegScans(3, 3, 2))},
      {"mozjpeg 4:4:4", 640, 480, Layout(3, 0x11, true, false, MozjpegScans(3, 3, 2))},
      {"mozjpeg grey", 1024, 768, Layout(1, 0x11, true, false, MozjpegScans(1, 3, 0))},
      {"mozjpeg CMYK", 500, 300, Layout(4, 0x11, true, false, MozjpegScans(4, 2, 2))},
      {"arithmetic 4:2:0", 640, 480, Layout(3, 0x22, false, true)},
      {"arithmetic progressive 4:2:0", 640, 480, Layout(3, 0x22, true, true)},
      {"arithmetic progressive grey", 512, 512, Layout(1, 0x11, true, true)},
  };
  for (const auto& j : jpegs) {
    const std::string path = dir + j.name + ".jpg";
    ASSERT_TRUE(WritePhotoJpeg(path, j.w, j.h, j.layout)) << j.name;
    cases.push_back({path, kClose, true});
  }
  // A JPEG whose frame header lies past the first bytes (application data of 70 KB before it):
  // told as the costliest picture, which it does not come near.
  {
    std::vector<unsigned char> bytes = ReadBytes(dir + "colour 4:2:0.jpg");
    std::vector<unsigned char> app = {0xFF, 0xE2, 0xFF, 0xFF};
    app.resize(0xFFFF + 2, 'a');
    bytes.insert(bytes.begin() + 2, app.begin(), app.end());
    bytes.insert(bytes.begin() + 2, app.begin(), app.end());
    WriteBytes(dir + "late frame.jpg", bytes);
    cases.push_back({dir + "late frame.jpg", kAtMost, true});
    kit::FileCost cost;
    kit::EstimatePictureFile(bytes.data(), kit::kFirstReadBytes, bytes.size(), &cost);
    EXPECT_EQ(cost.keptBytes, int64_t(kit::kMaxPictureSide) * kit::kMaxPictureSide * 4 + 8 * kit::kMaxPictureSide);
  }
  // A JPEG of two channels, which the loader reads whole and then refuses: the reading alone.
  {
    std::vector<unsigned char> bytes = ReadBytes(dir + "grey.jpg");
    int kind = 0;
    const size_t frame = FrameHeader(bytes, &kind);
    ASSERT_NE(frame, 0u);
    bytes[frame + 2] = 0, bytes[frame + 3] = 8 + 3 * 2; // the frame header's length
    bytes[frame + 9] = 2;
    const std::vector<unsigned char> second = {2, 0x11, 0};
    bytes.insert(bytes.begin() + long(frame) + 13, second.begin(), second.end());
    add("two channels.jpg", bytes, kExactly, false);
  }
  // The default data folder, when the build made one.
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  std::vector<std::string> defaults;
  if (build != nullptr) PicturesUnder(std::string(build) + "/データ", &defaults);
  for (const std::string& path : defaults) {
    const bool bmp = path.compare(path.size() - 4, 4, ".bmp") == 0;
    cases.push_back({kit::Utf8ToCp932(path), bmp ? kExactly : kClose, true});
  }
  for (const Case& c : cases) {
    const std::string disk = kit::Cp932ToUtf8(c.name.c_str());
    SCOPED_TRACE(disk);
    const std::vector<unsigned char> bytes = ReadBytes(disk);
    kit::FileCost cost;
    kit::EstimatePictureFile(bytes.data(), std::min(bytes.size(), kit::kFirstReadBytes), bytes.size(), &cost);
    BeginFileAllowance();
    const int64_t before = kit::PictureBytesInUse();
    int handle = -1;
    const std::string said = test_support::StderrOf([&] { handle = LoadImageFile(c.name.c_str()); });
    // The kit's own work for every file comes on top of what the loader tells.
    const int64_t charged = kit::StartWorkCharged() - kit::kWorkPerFile;
    EXPECT_EQ(handle >= 0, c.loads) << said;
    const int64_t kept = kit::PictureBytesInUse() - before;
    if (c.told == kExactly) {
      EXPECT_EQ(charged, cost.work);
    } else {
      EXPECT_LE(charged, cost.work);
    }
    if (c.told == kClose) {
      EXPECT_LE(cost.work * 2, charged * 3);
    }
    if (c.told == kAtMost) {
      EXPECT_LE(kept, cost.keptBytes);
    } else {
      EXPECT_EQ(kept, handle >= 0 ? cost.keptBytes : 0);
    }
    if (handle < 0) continue;
    kit::ForgetImagesFrom(handle);
    kit::SetPictureBudget(kit::PictureBytesInUse() + cost.keptBytes + cost.peakBytes);
    EXPECT_EQ(kit::PictureMemoryLeft(), cost.keptBytes + cost.peakBytes);
    const std::string underBudget = test_support::StderrOf([&] { handle = LoadImageFile(c.name.c_str()); });
    kit::SetPictureBudget(0);
    ASSERT_GE(handle, 0) << underBudget;
    kit::ForgetImagesFrom(handle);
  }
  EndFileAllowance();
  if (build != nullptr && defaults.empty()) {
    ADD_FAILURE() << "no pictures in " << build << "/データ";
  }
}

// ---- Metadata a photo carries before its frame header ----

using Bytes = std::vector<unsigned char>;

// A segment of application data or a comment: its marker, its length, `head` (the signature and
// fields of its kind), then text up to `bodyBytes` in all.
void PutSegment(Bytes* out, unsigned char marker, const std::string& head, size_t bodyBytes) {
  const size_t body = std::max(bodyBytes, head.size());
  ASSERT_LE(body + 2, 0xFFFFu);
  out->push_back(0xFF);
  out->push_back(marker);
  out->push_back(static_cast<unsigned char>((body + 2) >> 8));
  out->push_back(static_cast<unsigned char>(body + 2));
  out->insert(out->end(), head.begin(), head.end());
  for (size_t i = head.size(); i < body; ++i) out->push_back(static_cast<unsigned char>("<rdf:li> 0123456789 </rdf:li>\n"[i % 30]));
}

std::string Fields(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(char(b));
  return s;
}

// What a camera and an editor write after the start of picture: an EXIF segment with maker notes
// (12 KB), an XMP packet (20 KB) and an ICC profile of 64 KB over two segments, about 95 KB.
Bytes PhotoMetadata() {
  Bytes out;
  PutSegment(&out, 0xE1, std::string("Exif\0\0II*\0", 10) + Fields({8, 0, 0, 0}), 12 * 1024);
  PutSegment(&out, 0xE1, std::string("http://ns.adobe.com/xap/1.0/\0", 29) + "<?xpacket begin=", 20 * 1024);
  const size_t icc = 64 * 1024, chunk = 65519 - 14;
  for (size_t at = 0, n = 1; at < icc; at += chunk, ++n)
    PutSegment(&out, 0xE2, std::string("ICC_PROFILE\0", 12) + Fields({int(n), 2}),
               14 + std::min(chunk, icc - at));
  return out;
}

// The same, and an editor's document history of `extended` bytes in Extended XMP: segments of
// at most 65,400 bytes of it, each with the packet's digest, its whole length and its offset.
Bytes PhotoMetadataWithHistory(size_t extended) {
  Bytes out = PhotoMetadata();
  const std::string signature("http://ns.adobe.com/xmp/extension/\0", 35);
  const std::string digest = "0123456789ABCDEF0123456789ABCDEF";
  for (size_t at = 0; at < extended; at += 65400) {
    const std::string fields =
        Fields({int(extended >> 24) & 255, int(extended >> 16) & 255, int(extended >> 8) & 255,
                int(extended) & 255, int(at >> 24) & 255, int(at >> 16) & 255, int(at >> 8) & 255,
                int(at) & 255});
    const std::string head = signature + digest + fields;
    PutSegment(&out, 0xE1, head, head.size() + std::min<size_t>(65400, extended - at));
  }
  return out;
}

// `count` segments of `bodyBytes` each, of one marker.
Bytes ManySegments(unsigned char marker, size_t count, size_t bodyBytes) {
  Bytes out;
  for (size_t i = 0; i < count; ++i) PutSegment(&out, marker, "", bodyBytes);
  return out;
}

// The plan's look at a file: its first bytes, then a walk through the file open for reads.
kit::FileCost LookedAt(const std::string& path, int64_t* steps) {
  const Bytes bytes = ReadBytes(path);
  const int fd = ::open(path.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0) << path;
  kit::DataFileLook look(fd, bytes.size());
  kit::FileCost cost;
  kit::EstimatePictureFile(bytes.data(), std::min(bytes.size(), kit::kFirstReadBytes), bytes.size(),
                           &cost, &look);
  if (fd >= 0) ::close(fd);
  *steps = look.steps();
  return cost;
}

// A photo whose metadata comes before its frame header is told what it costs from a walk by its
// segments' lengths: the estimate of the same photo without its metadata and the reading of the
// metadata's bytes at the photo's rate, which is at least what its load charges, the frame and
// the memory as told without it. The walk is bounded however the segments are laid out: a flood of
// more of them than the look may read is told as the largest picture, and one that ends, or runs
// past the file's end, before any frame costs its reading alone, as its load does.
TEST(ImageFiles, APhotosMetadataIsWalkedToItsFrameHeader) {
  const std::string dir = TempDir() + "metadata/";
  mkdir(dir.c_str(), 0755);
  kit::SetStartSlownessForTests(kit::kMostSlowness); // a load is never dropped for its time here
  const std::string baseline = dir + "baseline.jpg", progressive = dir + "progressive.jpg";
  ASSERT_TRUE(WritePhotoJpeg(baseline, 1920, 1080, Layout(3, 0x22, false)));
  ASSERT_TRUE(WritePhotoJpeg(progressive, 1024, 768, Layout(3, 0x22, true)));
  enum Told { kFrame, kTheMost, kReadingAlone };
  Bytes lengthsZeroAndOne = ManySegments(0xE1, 2, 35 * 1024);
  for (int i = 0; i < 1000; ++i) {
    const Bytes short_ = {0xFF, 0xE1, 0, 0, 0xFF, 0xFF, 0xEC, 0, 1};
    lengthsZeroAndOne.insert(lengthsZeroAndOne.end(), short_.begin(), short_.end());
  }
  Bytes pastTheEnd = ManySegments(0xE1, 2, 35 * 1024);
  PutSegment(&pastTheEnd, 0xE1, "", 0xFFFF - 2);
  pastTheEnd.resize(pastTheEnd.size() - 60000);
  const struct {
    const char* name;
    std::string photo; // the photo after the metadata, or none
    Bytes metadata;
    Told told;
    int64_t mostSteps;
  } rows[] = {
      {"no metadata", baseline, {}, kFrame, 0},
      {"EXIF, XMP and ICC", baseline, PhotoMetadata(), kFrame, 4},
      {"a history in Extended XMP", baseline, PhotoMetadataWithHistory(900 * 1024), kFrame, 24},
      {"progressive, a history in Extended XMP", progressive, PhotoMetadataWithHistory(900 * 1024), kFrame, 24},
      {"20,000 empty segments", baseline, ManySegments(0xE5, 20000, 0),
       kFrame, 4 * 20000 / int64_t(kit::kJpegWalkReadBytes) + 2},
      {"a flood of 100,000 empty segments", baseline, ManySegments(0xE5, 100000, 0),
       kTheMost, kit::kMostLayoutSteps},
      {"segments of lengths 0 and 1", baseline, lengthsZeroAndOne, kFrame, 40},
      {"more segments than the look may read", baseline,
       ManySegments(0xFE, 2 * size_t(kit::kMostLayoutSteps), kit::kJpegWalkReadBytes + 10),
       kTheMost, kit::kMostLayoutSteps},
      {"metadata and no frame", "", PhotoMetadataWithHistory(200 * 1024), kReadingAlone, 8},
      {"a segment past the file's end", "", pastTheEnd, kReadingAlone, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Bytes photo = row.photo.empty() ? Bytes{0xFF, 0xD8} : ReadBytes(row.photo);
    Bytes file(photo.begin(), photo.begin() + 2);
    file.insert(file.end(), row.metadata.begin(), row.metadata.end());
    file.insert(file.end(), photo.begin() + 2, photo.end());
    const std::string path = dir + row.name + ".jpg";
    WriteBytes(path, file);
    int64_t steps = 0, unused = 0;
    const kit::FileCost cost = LookedAt(path, &steps);
    EXPECT_LE(steps, row.mostSteps);
    const int64_t extra = int64_t(row.metadata.size());
    if (row.told == kFrame) {
      const kit::FileCost bare = LookedAt(row.photo, &unused);
      const int64_t rate = row.photo == progressive ? kit::kWorkPerProgressiveJpegByte : kit::kWorkPerJpegByte;
      EXPECT_EQ(cost.work, bare.work + extra * rate);
      EXPECT_EQ(cost.keptBytes, bare.keptBytes);
      EXPECT_EQ(cost.peakBytes, bare.peakBytes);
    } else if (row.told == kTheMost) {
      EXPECT_EQ(steps, kit::kMostLayoutSteps);
      EXPECT_EQ(cost.keptBytes, int64_t(kit::kMaxPictureSide) * kit::kMaxPictureSide * 4 + 8 * kit::kMaxPictureSide);
    } else {
      EXPECT_EQ(cost.work, int64_t(file.size()) * kit::kWorkPerJpegByte);
      EXPECT_EQ(cost.keptBytes, 0);
    }
    BeginFileAllowance();
    int handle = -1;
    const std::string said = test_support::StderrOf([&] { handle = LoadImageFile(path.c_str()); });
    const int64_t charged = kit::StartWorkCharged() - kit::kWorkPerFile;
    EndFileAllowance();
    EXPECT_EQ(handle >= 0, row.told != kReadingAlone) << said;
    EXPECT_LE(charged, cost.work);
    if (row.told == kReadingAlone) {
      EXPECT_EQ(charged, cost.work);
    }
    if (handle >= 0) kit::ForgetImagesFrom(handle);
  }
  kit::SetStartSlownessForTests(0);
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
