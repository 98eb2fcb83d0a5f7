// Run-length coded BMP files (RLE8, RLE4): the codes the loader walks before SDL decodes them,
// the files it refuses for codes that pass the picture's edge, the honest files that load pixel
// for pixel, and what such a file is charged.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "kit.h"
#include "kit_data_files.h"
#include "kit_image.h"
#include "kit_internal.h"
#include "support/file_bytes.h"
#include "support/refusal_lines.h"
#include "support/scratch_folder.h"

namespace {

using test_support::Bytes;
using test_support::PutU16;
using test_support::PutU32;

std::string Folder() { return test_support::ScratchFolder("bmp_runs"); }

// Sixteen colours, none of them black but the first: a pixel no code wrote is index 0.
uint32_t Colour(int index) {
  return index == 0 ? 0 : uint32_t(((index * 53) & 255) << 16 | ((index * 101) & 255) << 8 | (index * 29 + 7));
}

// A run-coded BMP of width x height (a negative height: rows top-down) with a palette of 16
// colours (4 bits) or 256 (8 bits) and the run codes given.
Bytes RunCodedBmp(int width, int height, int bits, const Bytes& codes) {
  const uint32_t colours = bits == 4 ? 16 : 256;
  const uint32_t offset = 14 + 40 + 4 * colours;
  Bytes file = {'B', 'M'};
  PutU32(&file, offset + uint32_t(codes.size()));
  PutU32(&file, 0);
  PutU32(&file, offset);
  PutU32(&file, 40);
  PutU32(&file, uint32_t(width));
  PutU32(&file, uint32_t(height));
  PutU16(&file, 1);
  PutU16(&file, bits);
  PutU32(&file, bits == 4 ? 2 : 1); // RLE4, RLE8
  PutU32(&file, uint32_t(codes.size()));
  PutU32(&file, 2835);
  PutU32(&file, 2835);
  PutU32(&file, colours);
  PutU32(&file, 0);
  for (uint32_t i = 0; i < colours; ++i) PutU32(&file, Colour(int(i)));
  file.insert(file.end(), codes.begin(), codes.end());
  return file;
}

Bytes Repeated(const Bytes& piece, size_t times) {
  Bytes out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// How an encoder ends the last row: with an end of line and then the end of bitmap (ImageMagick),
// or with the end of bitmap alone.
enum class Ending { kEndOfLineThenEnd, kEnd };

// A picture's colour indices as an encoder writes them, row by row from the last: three or more
// equal pixels in an encoded run, other pixels in absolute runs of 3 to 255 (padded to a whole
// 16-bit word), one or two left over in encoded runs of their own, an end of line after each row.
// A 4-bit encoded run repeats one index in both halves of its byte.
Bytes EncodeRuns(int w, int h, const std::vector<int>& index, int bits, Ending ending) {
  Bytes out;
  auto encoded = [&](int n, int p) { out.insert(out.end(), {uint8_t(n), uint8_t(bits == 4 ? p << 4 | p : p)}); };
  for (int y = h - 1; y >= 0; --y) {
    const int* row = &index[size_t(y) * size_t(w)];
    for (int x = 0; x < w;) {
      int run = 1;
      while (x + run < w && run < 255 && row[x + run] == row[x]) ++run;
      if (run >= 3) {
        encoded(run, row[x]);
        x += run;
        continue;
      }
      int end = x;
      while (end < w && end - x < 255 &&
             !(end + 2 < w && row[end] == row[end + 1] && row[end] == row[end + 2]))
        ++end;
      const int n = end - x;
      if (n < 3) {
        for (; x < end; ++x) encoded(1, row[x]);
        continue;
      }
      out.insert(out.end(), {0, uint8_t(n)});
      size_t bytes = 0;
      for (int i = 0; i < n; i += bits == 4 ? 2 : 1, ++bytes) {
        if (bits == 8) out.push_back(uint8_t(row[x + i]));
        else out.push_back(uint8_t(row[x + i] << 4 | (i + 1 < n ? row[x + i + 1] : 0)));
      }
      if (bytes % 2 != 0) out.push_back(0);
      x = end;
    }
    if (y > 0 || ending == Ending::kEndOfLineThenEnd) out.insert(out.end(), {0, 0});
  }
  out.insert(out.end(), {0, 1});
  return out;
}

// A picture with runs of every length and stretches of no run, in `colours` colours.
std::vector<int> Pattern(int w, int h, int colours) {
  std::vector<int> index(size_t(w) * size_t(h));
  uint32_t noise = 99;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      const bool plain = (y + x / 7) % 3 != 0;
      index[size_t(y) * size_t(w) + size_t(x)] =
          int(plain ? uint32_t((x / (1 + y % 5) + y) % colours) : (noise >> 24) % uint32_t(colours));
    }
  return index;
}

std::vector<uint32_t> PixelsOf(int handle) {
  kit::ImageView view;
  if (!kit::FindImage(handle, &view)) return {};
  return std::vector<uint32_t>(view.pixels, view.pixels + size_t(view.width) * size_t(view.height));
}

int Load(const std::string& path, std::string* said) {
  int handle = -1;
  *said = test_support::StderrOf([&] { handle = LoadImageFile(path.c_str()); });
  return handle;
}

Bytes ReadFile(const std::string& path) {
  Bytes bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
    std::fclose(f);
  }
  return bytes;
}

constexpr char kPastEdge[] = "BMP: its run codes pass the picture's edge (a damaged file)";
constexpr char kCutShort[] = "BMP: its run codes end before the end-of-bitmap code (a file cut short)";

// SDL writes a run-coded picture a pixel at a time from the last row up, into rows the width
// rounded up to 4 pixels (the row's span), and leaves out only the pixels that land outside the
// picture's memory: a run past a row's span lands in the row below, and one past the picture
// loops over every pixel for nothing. Every code that would take a pixel, a delta or an end of
// line past those bounds is refused by name before SDL reads it; the same codes one step short
// of them load. The picture is 5 x 3 (a span of 8) unless the case says otherwise.
TEST(BmpRuns, CodesThatPassThePicturesEdgeAreRefusedByName) {
  const Bytes eol = {0, 0}, end = {0, 1};
  const Bytes threeRows = Joined({eol, eol, eol});
  // 80 KB of codes that do nothing (deltas of 0, 0): the codes after them lie past the first
  // bytes the loader reads (64 KB), and are walked once the file is read whole.
  const Bytes idle = Repeated({0, 2, 0, 0}, 20000);
  const struct Case {
    const char* name;
    int bits, width, height;
    Bytes codes;
    const char* reason; // null: loads
  } cases[] = {
      {"an encoded run to the end of the row's padding", 8, 5, 3, Joined({{8, 1}, end}), nullptr},
      {"an encoded run one pixel past it", 8, 5, 3, Joined({{9, 1}, end}), kPastEdge},
      {"two runs that together pass it", 8, 5, 3, Joined({{5, 1}, {4, 2}, end}), kPastEdge},
      {"a run of 255 pixels on a picture 16 wide", 8, 16, 16, Joined({{255, 7}, end}), kPastEdge},
      {"a run on the second row past it", 8, 5, 3, Joined({{5, 1}, eol, {9, 1}, end}), kPastEdge},
      {"an absolute run to the end of the padding", 8, 5, 3, Joined({{0, 8, 1, 2, 3, 4, 5, 6, 7, 8}, end}), nullptr},
      {"an absolute run past it", 8, 5, 3, Joined({{0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, end}), kPastEdge},
      {"a delta to the end of the row's padding", 8, 5, 3, Joined({{0, 2, 8, 0}, end}), nullptr},
      {"a delta past it", 8, 5, 3, Joined({{0, 2, 9, 0}, end}), kPastEdge},
      {"a delta to the row past the last", 8, 5, 3, Joined({{0, 2, 3, 3}, end}), nullptr},
      {"a delta beyond that row", 8, 5, 3, Joined({{0, 2, 0, 4}, end}), kPastEdge},
      {"a pixel on the row past the last", 8, 5, 3, Joined({threeRows, {1, 1}, end}), kPastEdge},
      {"an absolute run on the row past the last", 8, 5, 3, Joined({threeRows, {0, 3, 1, 2, 3, 0}, end}), kPastEdge},
      {"an end of line after the last row, then the end of bitmap", 8, 5, 3, Joined({threeRows, end}), nullptr},
      {"a second end of line after the last row", 8, 5, 3, Joined({threeRows, eol, end}), kPastEdge},
      {"a flood of ends of line", 8, 16, 16, Joined({Repeated(eol, 5000), end}), kPastEdge},
      {"codes that end without the end of bitmap", 8, 5, 3, Joined({{5, 1}, eol}), kCutShort},
      {"an absolute run cut short", 8, 5, 3, {0, 4, 1, 2}, kCutShort},
      {"codes past the edge beyond the first bytes read", 8, 5, 3, Joined({idle, {9, 1}, end}), kPastEdge},
      {"RLE4: an encoded run to the end of the padding", 4, 5, 3, Joined({{8, 0x12}, end}), nullptr},
      {"RLE4: an encoded run past it", 4, 5, 3, Joined({{9, 0x12}, end}), kPastEdge},
      {"RLE4: an absolute run to the end of the padding", 4, 5, 3, Joined({{0, 8, 0x12, 0x34, 0x56, 0x78}, end}), nullptr},
      {"RLE4: an absolute run past it", 4, 5, 3, Joined({{0, 9, 0x12, 0x34, 0x56, 0x78, 0x90, 0}, end}), kPastEdge},
      {"RLE4: an absolute run of an odd count, padded", 4, 5, 3, Joined({{0, 3, 0x12, 0x30}, {2, 0x45}, end}), nullptr},
      {"RLE4: runs of 255 pixels on a picture 16 wide", 4, 16, 16, Joined({Repeated({255, 7}, 100), end}), kPastEdge},
      {"RLE4: a delta beyond the row past the last", 4, 5, 3, Joined({{0, 2, 0, 2}, {0, 2, 0, 2}, end}), kPastEdge},
      {"a picture 0 pixels wide", 8, 0, 3, Joined({threeRows, end}), "picture of 0 x 3 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Folder() + "edge.bmp";
    ASSERT_TRUE(test_support::WriteBytes(path, RunCodedBmp(c.width, c.height, c.bits, c.codes)));
    std::string said;
    const int handle = Load(path, &said);
    if (c.reason == nullptr) {
      EXPECT_GE(handle, 0) << said;
      EXPECT_EQ(said, "");
      if (handle >= 0) kit::ForgetImagesFrom(handle);
    } else {
      EXPECT_EQ(handle, -1);
      EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
    }
  }
}

// Files as encoders write them load to the picture they were made from, pixel for pixel: both
// depths, widths whose rows end within a word, rows longer than a run, the last row ended by an
// end of line and the end of bitmap or by the end of bitmap alone, rows top-down, and deltas
// within the picture (the pixels they pass over keep the first colour).
TEST(BmpRuns, HonestRunCodesLoadPixelForPixel) {
  struct Case {
    std::string name;
    int width, height, bits;
    Bytes codes;
    std::vector<uint32_t> expected;
  };
  std::vector<Case> cases;
  for (int bits : {8, 4})
    for (const auto& size : {std::pair<int, int>{1, 1}, {5, 3}, {13, 7}, {37, 4}, {300, 2}, {64, 64}})
      for (Ending ending : {Ending::kEndOfLineThenEnd, Ending::kEnd}) {
        const int w = size.first, h = size.second;
        const std::vector<int> index = Pattern(w, h, bits == 4 ? 16 : 256);
        std::vector<uint32_t> expected;
        for (int i : index) expected.push_back(Colour(i));
        cases.push_back({"RLE" + std::to_string(bits) + " " + std::to_string(w) + " x " + std::to_string(h) +
                             (ending == Ending::kEnd ? ", the last row ended by the end of bitmap" : ""),
                         w, h, bits, EncodeRuns(w, h, index, bits, ending), expected});
      }
  // Deltas on a 6 x 4 picture: two pixels, a delta of 2 right and 1 up, a pixel, then a delta to
  // the row past the last and the end of bitmap. RLE4 makes the same of the same codes but for
  // each byte's two indices.
  for (int bits : {8, 4}) {
    const uint8_t a = bits == 4 ? 0x33 : 3, b = bits == 4 ? 0x55 : 5;
    std::vector<uint32_t> expected(6 * 4, 0);
    expected[3 * 6 + 0] = expected[3 * 6 + 1] = Colour(3); // the last row, read first
    expected[2 * 6 + 4] = Colour(5);
    cases.push_back({"RLE" + std::to_string(bits) + " with deltas", 6, 4, bits,
                     {2, a, 0, 2, 2, 1, 1, b, 0, 2, 0, 3, 0, 1}, expected});
  }
  // Rows top-down: SDL decodes run codes from the last row up whatever the height's sign, and so
  // did the loader before it walked them.
  {
    const std::vector<int> index = Pattern(9, 5, 256);
    std::vector<uint32_t> expected;
    for (int i : index) expected.push_back(Colour(i));
    cases.push_back({"RLE8 rows top-down", 9, -5, 8, EncodeRuns(9, 5, index, 8, Ending::kEndOfLineThenEnd), expected});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Folder() + "honest.bmp";
    ASSERT_TRUE(test_support::WriteBytes(path, RunCodedBmp(c.width, c.height, c.bits, c.codes)));
    std::string said;
    const int handle = Load(path, &said);
    ASSERT_GE(handle, 0) << said;
    EXPECT_EQ(said, "");
    int w = 0, h = 0;
    GetImageSize(handle, &w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, std::abs(c.height));
    EXPECT_EQ(PixelsOf(handle), c.expected);
    kit::ForgetImagesFrom(handle);
  }
}

// ImageMagick codes each row's padding too, up to the row's span: its files load as the picture
// they were made from at every width the padding takes.
TEST(BmpRuns, ImageMagicksRunCodedFilesLoadPixelForPixel) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "ImageMagick's convert is not installed";
  for (const auto& size : {std::pair<int, int>{1, 1}, {2, 3}, {3, 2}, {257, 5}}) {
    const int w = size.first, h = size.second;
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const std::vector<int> index = Pattern(w, h, 200);
    std::vector<uint32_t> expected;
    Bytes ppm;
    const std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    ppm.insert(ppm.end(), head.begin(), head.end());
    for (int i : index) {
      expected.push_back(Colour(i));
      ppm.insert(ppm.end(), {uint8_t(Colour(i) >> 16), uint8_t(Colour(i) >> 8), uint8_t(Colour(i))});
    }
    const std::string plain = Folder() + "plain.ppm", path = Folder() + "magick.bmp";
    ASSERT_TRUE(test_support::WriteBytes(plain, ppm));
    ASSERT_EQ(std::system(("convert " + plain + " -type palette -compress RLE BMP3:" + path + " 2>/dev/null").c_str()), 0);
    const Bytes file = ReadFile(path);
    ASSERT_GE(file.size(), 34u);
    ASSERT_EQ(file[30], 1) << "not RLE8";
    std::string said;
    const int handle = Load(path, &said);
    ASSERT_GE(handle, 0) << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(PixelsOf(handle), expected);
    kit::ForgetImagesFrom(handle);
  }
}

// SDL reads run codes a byte a call: a run-coded file's bytes are charged at their own rate,
// whatever its codes, and its first bytes tell it. A file whose codes pass the edge within its
// first bytes is refused before the rest is read, and costs their reading alone; one whose codes
// pass it later costs the reading of the whole file, and never SDL's decoding.
TEST(BmpRuns, ARunCodedFilesFirstBytesTellWhatItsLoadCharges) {
  const Bytes end = {0, 1};
  const Bytes nothing = Repeated({0, 2, 0, 0}, 256 * 1024); // 1 MB of deltas of 0, 0
  const int64_t first = int64_t(kit::kFirstReadBytes);
  const struct Case {
    const char* name;
    int width, height, bits;
    Bytes codes;
    bool loads;
    bool refusedFromFirstBytes;
  } cases[] = {
      {"an RLE8 picture", 300, 200, 8, EncodeRuns(300, 200, Pattern(300, 200, 256), 8, Ending::kEndOfLineThenEnd), true, false},
      {"an RLE4 picture", 333, 217, 4, EncodeRuns(333, 217, Pattern(333, 217, 16), 4, Ending::kEnd), true, false},
      {"1 MB of deltas that move nowhere", 16, 16, 8, Joined({nothing, end}), true, false},
      {"1 MB after the end of bitmap", 16, 16, 8, Joined({end, nothing}), true, false},
      {"runs off the picture from the first code", 16, 16, 8, Repeated({255, 7}, 512 * 1024), false, true},
      {"runs off the picture after 1 MB", 16, 16, 4, Joined({nothing, {255, 7}, end}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = RunCodedBmp(c.width, c.height, c.bits, c.codes);
    const std::string path = Folder() + "charged.bmp";
    ASSERT_TRUE(test_support::WriteBytes(path, file));
    kit::FileCost cost;
    kit::EstimatePictureFile(file.data(), std::min(file.size(), kit::kFirstReadBytes), file.size(), &cost);
    BeginFileAllowance();
    std::string said;
    const int handle = Load(path, &said);
    const int64_t charged = kit::StartWorkCharged() - kit::kWorkPerFile;
    EndFileAllowance();
    EXPECT_EQ(handle >= 0, c.loads) << said;
    const int64_t size = int64_t(file.size());
    const int64_t pixels = int64_t(c.width) * c.height;
    if (c.loads) {
      EXPECT_EQ(charged, size * kit::kWorkPerBmpRunByte + pixels * kit::kWorkPerBmpPixel);
      EXPECT_EQ(cost.work, charged);
      kit::ForgetImagesFrom(handle);
    } else if (c.refusedFromFirstBytes) {
      EXPECT_EQ(charged, first * kit::kWorkPerBmpByte);
      EXPECT_EQ(cost.work, charged);
    } else {
      EXPECT_EQ(charged, size * kit::kWorkPerBmpByte);
      EXPECT_EQ(cost.work, size * kit::kWorkPerBmpRunByte + pixels * kit::kWorkPerBmpPixel);
    }
  }
  EXPECT_GT(kit::kWorkPerBmpRunByte, kit::kWorkPerBmpByte);
}

// The walk over a long file's codes looks for a stop request every megabyte: one that comes in
// ends the load there, and the file is dropped unnamed. The codes pass the edge at their end, 3 MB
// on: a walk that went on would refuse the file by name, and SDL never reads them.
TEST(BmpRuns, AStopRequestEndsTheWalkOverRunCodesAtItsNextMegabyte) {
  const Bytes codes = Joined({Repeated({0, 2, 0, 0}, 3 * 256 * 1024), {255, 7}, {0, 1}});
  const std::string path = Folder() + "long.bmp";
  ASSERT_TRUE(test_support::WriteBytes(path, RunCodedBmp(16, 16, 8, codes)));
  static long long s_steps;
  s_steps = 0;
  kit::CatchStopSignals();
  kit::WatchBmpSteps([](long long step) {
    s_steps = step;
    if (step == 2) std::raise(SIGTERM);
  });
  BeginFileAllowance();
  std::string said;
  const int handle = Load(path, &said);
  EndFileAllowance();
  kit::WatchBmpSteps(nullptr);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(said, "");
  EXPECT_EQ(StopRequested(), 1);
  EXPECT_EQ(s_steps, 2); // the walk's second megabyte
  kit::ForgetStopSignal();
}

} // namespace
