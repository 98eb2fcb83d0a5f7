// The image store, the picture loaders' limits and the work their files charge the start, and the
// pixel spans the software renderer is built on. Shared by the kit's files, their tests and the
// benchmarks.
#pragma once

#include <cstdint>

namespace kit {

// Read-only view of a loaded image: width x height pixels, row-major, 0x00RRGGBB. For each row
// y, the pixels other than the key colour all lie in [keyFreeStart[y], keyFreeEnd[y]) (an
// empty range for a row of key colour only), so transparent draws can skip the rest; all of
// them lie in columns [keyFreeLeft, keyFreeRight) and rows [keyFreeTop, keyFreeBottom) (all 0
// for a picture of key colour only).
struct ImageView {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;
  const int* keyFreeStart = nullptr;
  const int* keyFreeEnd = nullptr;
  int keyFreeLeft = 0, keyFreeTop = 0, keyFreeRight = 0, keyFreeBottom = 0;
};

// The image behind a handle; false (view untouched) for -1 and every other unknown handle.
bool FindImage(int handle, ImageView* view);

// The largest picture file the loaders take, a side. The game draws on a 640 x 480 screen: a
// whole picture is drawn at most stretched over it (the largest default pictures are 640 x 480),
// a cell sheet only as far as its grid (the largest default grid is 768 x 192). Larger files are
// refused by name before anything is allocated for them.
constexpr int kMaxPictureSide = 4096;

// What every picture loaded from files may take together, in bytes: the default data folder takes
// about 40 MB, every background as a 1920 x 1080 photo about 220 MB more, and decoding the whole
// budget takes seconds at start. A load that would pass it, counted with what its decoding needs
// meanwhile, is refused by name; so is one the system has no memory for.
constexpr int64_t kPictureBudgetBytes = int64_t(512) * 1024 * 1024;

// The most scans a JPEG file may hold: the usual progressive files have 6 (grey) to 10 (colour);
// every further scan costs a pass over the whole picture.
constexpr int kMaxJpegScans = 100;

// The most blocks of 8 x 8 pixels the scans of a JPEG file may decode in all, each scan counting
// every block of the channels it holds, however few bytes it takes (a scan of nothing but
// end-of-band runs still visits each block): 8 passes over a 4096 x 4096 picture of four
// channels. The usual progressive files at 4096 x 4096 take 2.1 million (colour at half
// resolution), 3.7 million (colour at full resolution) and 6.3 million (CMYK). Such empty scans
// cost up to about 50 ns a block, so scans past the usual ones add at most about a third of a
// second to a picture; a file whose scans declare more than this is refused before any is
// decoded.
constexpr int64_t kMaxJpegScanBlocks = int64_t(8) * 4 * (4096 / 8) * (4096 / 8);

// The most coefficients the arithmetic-coded scans of a JPEG file may decode in all: a
// sequential scan all 64 of each block of its channels, a progressive one its band. The
// arithmetic coder can decode a large coefficient from a fraction of a bit, so its work does not
// follow its bytes: a file can make each coefficient cost a decision for every bit of its
// magnitude, over 100 ns, where a photo's cost about 30 ns. This many take about a second at
// most; in one sequential scan they are a picture of 2.8 million pixels in colour at full
// resolution, 5.6 million at half resolution, 2 million in CMYK or 8 million in grey (a
// progressive file decodes most coefficients more than once). Larger arithmetic-coded files are
// refused before any scan is decoded; Huffman-coded files (every usual JPEG) are not held to it.
constexpr int64_t kMaxJpegArithmeticCoefficients = int64_t(1) << 23;

// The work a picture charges to the start's allowance (kit_data_files.h), in its units: about a
// nanosecond of one core of the machine these were measured on, each a little above the most that
// kind of work was seen to cost there, in pictures of 4096 x 4096 made to cost the most of it.
// A byte of a BMP file, and a pixel of its picture (SDL's decoding and widening, the copy, the
// transparency spans, and the fresh memory each of them fills): 8 to 10 ns a byte and up to
// 38 ns a pixel were seen, by layout, the most for 32 bits a pixel without bit fields.
constexpr int64_t kWorkPerBmpByte = 10;
constexpr int64_t kWorkPerBmpPixel = 44;
// A byte of a run-length coded BMP (RLE8, RLE4), all told. SDL reads run codes a byte a call, and
// the codes that do least with their bytes cost it the most: a byte of codes was seen to cost 2 to
// 2.5 times a byte of a plain file as it is read, their pixels aside (3.5 times in single loads),
// in deltas of 0, 0, which move nowhere, runs of one pixel, absolute runs and deltas of one pixel.
// Charged at kWorkPerBmpByte as the file is read and the rest once its header shows it run-coded,
// for every byte of the file: its first bytes cannot tell where its codes end. A file whose codes
// would write past the picture's edge is refused before SDL reads any: SDL loops over every pixel
// of a run, on the picture or off it, up to 255 a code, and no weight of a byte would cover that.
constexpr int64_t kWorkPerBmpRunByte = 30;
// A byte of a JPEG file as it is read: the most a byte of coded data costs in a sequential file
// (12 ns seen). A progressive file's bytes cost more (each coefficient's bits are read in several
// scans, and a refinement is a decision a bit: 52 ns seen): the rest of their rate is charged once
// the file's markers show it progressive.
constexpr int64_t kWorkPerJpegByte = 16;
constexpr int64_t kWorkPerProgressiveJpegByte = 60;
// A block a scan visits (28 ns seen for a scan of nothing but end-of-band runs), and a
// coefficient of the scan's band in each (a refinement walks the band of every block, however
// few bits it holds: 0.5 ns seen).
constexpr int64_t kWorkPerScanBlock = 32;
constexpr int64_t kWorkPerBandCoefficient = 1;
// A coefficient an arithmetic-coded scan decodes (kMaxJpegArithmeticCoefficients: 130 ns seen).
constexpr int64_t kWorkPerArithmeticCoefficient = 130;
// The output: a block of the picture's channels turned into samples (a progressive file keeps
// every block's coefficients until the last scan and reads them back: 455 ns seen, against 20 in a
// sequential file), and a pixel as it is stored (11 to 12 ns seen in grey, colour and CMYK).
constexpr int64_t kWorkPerFrameBlock = 40;
constexpr int64_t kWorkPerProgressiveFrameBlock = 500;
constexpr int64_t kWorkPerPixel = 16;

// For tests: a routine the JPEG decoder calls at each step it takes (a row of blocks at most, or
// a step of its input), with the count of steps so far, before the decoder looks for a stop
// request; null for none.
void WatchJpegSteps(void (*watcher)(long long step));
// For tests: the same for a BMP's decoding (each megabyte of the walk over a run-coded file's
// codes, each megabyte of SDL's reads, each 256 rows copied).
void WatchBmpSteps(void (*watcher)(long long step));

// Gives back the memory the picture loader keeps from one file to the next while the start loads
// its pictures (the bytes of the largest file read so far).
void ReleasePictureScratch();

// For tests: the budget in place of kPictureBudgetBytes (0 restores it), and the bytes the
// stored images take now.
void SetPictureBudget(int64_t bytes);
int64_t PictureBytesInUse();

// Stores a copy of width x height pixels (the top byte of each is cleared) as a new image and
// returns its handle, or -1 when the size is not positive. Used by the loaders, the tests and
// the benchmarks.
int CreateImageFromPixels(int width, int height, const uint32_t* pixels);

// Drops every image from `handle` on, the newest first: a program that loads pictures by the
// thousand (the fuzz target of the loaders) gives their memory back. Earlier handles stay.
void ForgetImagesFrom(int handle);

// Source pixels equal to the skip value are left out of a span. Images never carry a top byte,
// so kNoSkip skips nothing; key colour transparency skips pure black (0).
constexpr uint32_t kNoSkip = 0xFF000000u;
constexpr uint32_t kSkipKeyColour = 0;

// Blends n source pixels into dst with the current blend mode and tint, pixel for pixel the
// same as BlendPixel with full coverage, leaving out every source pixel equal to skip.
void BlendSpan(uint32_t* dst, const uint32_t* src, int n, uint32_t skip);

// The same for n pixels of one colour (shapes).
void BlendFill(uint32_t* dst, uint32_t colour, int n);

// n pixels of one colour (0x00RRGGBB) blended by a coverage (0..255) per pixel with the current
// blend mode and tint, pixel for pixel the same as BlendPixel; coverage 0 leaves a pixel as it was.
void BlendCoverage(uint32_t* dst, const uint8_t* coverage, int n, uint32_t colour);

// Spans use eight-pixel AVX2 steps where the processor has them (the default there) and
// four-pixel SSE2 steps otherwise; both give the same pixels. Returns whether wide steps are
// now in use, so tests can run both paths.
bool UseWideSpans(bool wanted);

} // namespace kit
