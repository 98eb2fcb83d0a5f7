// The image store: BMP (through SDL) and JPEG (through libjpeg-turbo) files decoded to
// 0x00RRGGBB pixels, cell sheets cut into separate images, and the screen written back out as
// a 24-bit BMP; and what a picture file will cost the start, told from its first bytes. A
// picture that cannot be used is named with the reason on the standard error output.
#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "kit.h"
#include "kit_data_files.h"
#include "kit_image.h"
#include "kit_internal.h"
#include "kit_jpeg_scans.h"

namespace {

struct ImageRecord {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  std::vector<int> keyFreeStart, keyFreeEnd; // see kit::ImageView
  int keyFreeLeft = 0, keyFreeTop = 0, keyFreeRight = 0, keyFreeBottom = 0;
};

std::vector<ImageRecord> g_Images;

// Images made from pixels in memory (tests, benchmarks) may be this large; loaded files are held
// to kit::kMaxPictureSide.
constexpr int kMaxImageSide = 16384;

// The bytes the stored images take, and the budget loads are held to.
int64_t g_ImageBytes = 0;
int64_t g_Budget = kit::kPictureBudgetBytes;

// What a stored picture of width x height takes: its pixels and the spans of each row.
int64_t KeptBytes(int64_t width, int64_t height) {
  return width * height * int64_t(sizeof(uint32_t)) + 2 * height * int64_t(sizeof(int));
}

int64_t BytesOf(const ImageRecord& image) { return KeptBytes(image.width, image.height); }

int64_t Megabytes(int64_t bytes) { return (bytes + (1 << 20) - 1) >> 20; }

// Whether a load may take `bytes` more at its peak; the reason when it may not.
bool WithinBudget(int64_t bytes, std::string* reason) {
  if (g_ImageBytes + bytes <= g_Budget) return true;
  *reason = "the pictures would take more than the " + std::to_string(Megabytes(g_Budget)) +
            " MB they may (" + std::to_string(Megabytes(g_ImageBytes)) + " MB in use, this one " +
            std::to_string(Megabytes(bytes)) + " MB more)";
  return false;
}

// Stores an image and returns its handle. The memory is the caller's to have checked; a store
// that fails for want of it throws std::bad_alloc, which the loaders catch.
int AddImage(ImageRecord&& image) {
  image.keyFreeStart.assign(size_t(image.height), 0);
  image.keyFreeEnd.assign(size_t(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    const uint32_t* row = &image.pixels[size_t(y) * size_t(image.width)];
    int start = 0, end = image.width;
    while (start < end && row[start] == 0) ++start;
    while (end > start && row[end - 1] == 0) --end;
    image.keyFreeStart[size_t(y)] = start;
    image.keyFreeEnd[size_t(y)] = end;
    if (start == end) continue;
    if (image.keyFreeRight == 0) { // the first row with other colours
      image.keyFreeLeft = start;
      image.keyFreeTop = y;
    }
    image.keyFreeLeft = std::min(image.keyFreeLeft, start);
    image.keyFreeRight = std::max(image.keyFreeRight, end);
    image.keyFreeBottom = y + 1;
  }
  g_Images.push_back(std::move(image));
  g_ImageBytes += BytesOf(g_Images.back());
  return int(g_Images.size()) - 1;
}

std::string PictureSize(int64_t width, int64_t height) {
  return "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

std::string SizeReason(int64_t width, int64_t height) {
  return PictureSize(width, height) + " (1 to " + std::to_string(kit::kMaxPictureSide) +
         " on a side are read)";
}

bool SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kit::kMaxPictureSide && height <= kit::kMaxPictureSide;
}

// Asks the system to back the whole 2 MB pages within a large buffer not yet touched with huge
// pages: the first use of memory costs a fault a page, about 3.5 ns a byte in all on a busy
// machine in 4 KB pages, several times less in 2 MB ones. Smaller buffers are left as they are.
constexpr uintptr_t kHugePageBytes = uintptr_t(2) << 20;
void AdviseHugePages(void* data, size_t bytes) {
  if (bytes < 2 * kHugePageBytes) return;
  const uintptr_t from = reinterpret_cast<uintptr_t>(data);
  const uintptr_t start = (from + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const uintptr_t end = (from + bytes) & ~(kHugePageBytes - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// Asks the system to back a buffer of 4 KB pages not yet touched in one call rather than a fault a
// page: on a virtual machine each fault is several times dearer than the page it brings (7 to 12
// ns a byte seen, against 3 to 4.5 for the same pages populated at once). Systems older than Linux
// 5.14 refuse the advice, and the pages come a fault at a time as before.
constexpr size_t kPopulateFromBytes = 64 * 1024;
void PopulatePages(void* data, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr uintptr_t kPage = 4096;
  if (bytes < kPopulateFromBytes || bytes >= 2 * kHugePageBytes) return;
  const uintptr_t from = reinterpret_cast<uintptr_t>(data);
  const uintptr_t start = (from + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (from + bytes) & ~(kPage - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

// Sizes a vector without letting std::bad_alloc pass: the decoder below must not be left by an
// exception. False when there is no memory for it.
template <class T>
bool SizeVector(std::vector<T>* v, size_t n) noexcept {
  try {
    if (n > v->capacity()) {
      std::vector<T>().swap(*v);
      v->reserve(n);
      AdviseHugePages(v->data(), n * sizeof(T));
      PopulatePages(v->data(), n * sizeof(T));
    }
    v->assign(n, T());
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// A decoded picture's pixels, 4 bytes each.
int64_t PixelBytes(int64_t width, int64_t height) { return width * height * 4; }

// One channel of a bit-field pixel format.
struct BitField {
  Uint32 mask;
  Uint8 shift;
  int bits;
};

BitField FieldOf(Uint32 mask, Uint8 shift) { return {mask, shift, __builtin_popcount(mask)}; }

// The channel as 8 bits: narrower channels repeat their bits (5-bit 24, 11000, becomes
// 11000110, 198; a full channel becomes 255), wider ones keep their top 8.
inline uint32_t Widen(Uint32 pixel, const BitField& field) {
  const uint32_t value = (pixel & field.mask) >> field.shift;
  if (field.bits >= 8) return value >> (field.bits - 8);
  if (field.bits == 0) return 0;
  uint32_t out = 0;
  int filled = 0;
  for (; filled < 8; filled += field.bits) out = (out << field.bits) | value;
  return out >> (filled - 8);
}

// SDL decodes a BMP in one call, reading the file through an SDL_RWops as it goes: a row of
// pixels a read, or a byte a read where the pixels are run-length coded. The kit hands it the file
// through its memory reader with each read counted, and every kBmpStepBytes of reads (a read
// counting kBmpReadCallBytes besides its bytes, since one byte of a run can make 255 pixels) it
// asks StartWorkInterrupted whether a stop request or the file's processor time ends the decode;
// when it must end, the reads fail and SDL gives the picture up.
constexpr size_t kBmpStepBytes = 1024 * 1024;
constexpr size_t kBmpReadCallBytes = 64;

struct BmpSource {
  size_t(SDLCALL* read)(SDL_RWops*, void*, size_t, size_t) = nullptr; // the memory reader's
  size_t sinceCheck = 0; // the bytes of reads since the last check
  long long steps = 0;
  const char* interrupted = nullptr; // why the decode was ended, or null
};
BmpSource g_BmpSource;

// The tests' watcher of the BMP decoder's steps (kit::WatchBmpSteps).
void (*g_BmpStepWatcher)(long long step) = nullptr;

// A step of a BMP's decoding: the watcher sees it, and the start says whether the decode must end.
bool BmpStepInterrupted() {
  if (g_BmpStepWatcher != nullptr) g_BmpStepWatcher(++g_BmpSource.steps);
  g_BmpSource.interrupted = kit::StartWorkInterrupted();
  return g_BmpSource.interrupted != nullptr;
}

size_t SDLCALL ReadBmpStep(SDL_RWops* rw, void* to, size_t size, size_t count) {
  BmpSource& src = g_BmpSource;
  src.sinceCheck += kBmpReadCallBytes + size * count;
  if (src.interrupted == nullptr && src.sinceCheck >= kBmpStepBytes) {
    src.sinceCheck = 0;
    BmpStepInterrupted();
  }
  return src.interrupted != nullptr ? 0 : src.read(rw, to, size, count);
}

// Whether the copy of a decoded picture must end: looked at every 256 rows.
bool CopyInterrupted(int y) {
  if ((y & 255) != 255 || g_BmpSource.interrupted != nullptr) return g_BmpSource.interrupted != nullptr;
  return BmpStepInterrupted();
}

// The colour of every pixel of a surface of `Bytes` bytes a pixel as its own format gives it,
// alpha left out: palette entries as they stand, bit fields widened as the common tools widen
// them.
template <int Bytes>
bool CopySurfacePixels(const SDL_Surface* surface, ImageRecord* image) {
  const SDL_PixelFormat* f = surface->format;
  const BitField red = FieldOf(f->Rmask, f->Rshift), green = FieldOf(f->Gmask, f->Gshift),
                 blue = FieldOf(f->Bmask, f->Bshift);
  const SDL_Palette* palette = f->palette;
  for (int y = 0; y < surface->h; ++y) {
    if (CopyInterrupted(y)) return false;
    const unsigned char* row =
        static_cast<const unsigned char*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    uint32_t* out = &image->pixels[size_t(y) * size_t(surface->w)];
    for (int x = 0; x < surface->w; ++x) {
      const unsigned char* p = row + size_t(x) * Bytes;
      Uint32 value = p[0]; // little-endian
      if (Bytes > 1) value |= Uint32(p[1]) << 8;
      if (Bytes > 2) value |= Uint32(p[2]) << 16;
      if (Bytes > 3) value |= Uint32(p[3]) << 24;
      if (palette != nullptr) {
        const SDL_Color c =
            value < Uint32(palette->ncolors) ? palette->colors[value] : SDL_Color{0, 0, 0, 0};
        out[x] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
      } else {
        out[x] = (Widen(value, red) << 16) | (Widen(value, green) << 8) | Widen(value, blue);
      }
    }
  }
  return true;
}

// A BMP file's header as the loader judges it: the picture's size (rows counted as a number,
// whichever way they run) and its pixels' depth and coding.
struct BmpHeader {
  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0;
  uint32_t offset = 0; // where SDL starts to read the pixels, from the start of the file
};

// Run-length coding: 8-bit pixels (RLE8) and 4-bit pixels (RLE4).
constexpr uint32_t kBmpRle8 = 1, kBmpRle4 = 2;

bool RunCoded(const BmpHeader& header) {
  return header.compression == kBmpRle8 || header.compression == kBmpRle4;
}

// Reads and judges a BMP header from the file's first `got` bytes of its `length`, before its
// pixels are read and before SDL allocates the picture. The smallest header (14 bytes, then 12 for
// the OS/2 one) must be whole: SDL reads the bytes a shorter file lacks as zeros or leftovers and
// allocates whatever size they make.
bool ReadBmpHeader(const unsigned char* b, size_t got, size_t length, BmpHeader* header,
                   std::string* reason) {
  if (got < 26 || length < 26) {
    *reason = "BMP: header cut short";
    return false;
  }
  auto le = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
    return v;
  };
  const bool core = le(14, 4) == 12; // the OS/2 header: 16-bit sizes
  const int64_t w = core ? int64_t(le(18, 2)) : int64_t(int32_t(le(18, 4)));
  const int64_t h = core ? int64_t(le(20, 2)) : int64_t(int32_t(le(22, 4)));
  const int64_t side = h < 0 ? -h : h;
  if (!SizeAllowed(w, side)) {
    *reason = SizeReason(w, side);
    return false;
  }
  const uint32_t bits = core ? le(24, 2) : got >= 30 ? le(28, 2) : 0;
  const uint32_t compression = core || got < 34 ? 0 : le(30, 4);
  // Run-length coding is defined for 8-bit pixels (1) and 4-bit pixels (2) only. SDL decodes
  // it for other depths too, and then a few bytes make a picture of any size its header
  // declares (a 36-byte file, 16384 x 16375 pixels of 16 bits: seconds and 1.5 GB).
  if ((compression == kBmpRle8 && bits != 8) || (compression == kBmpRle4 && bits != 4)) {
    *reason = "BMP: run-length coding of " + std::to_string(bits) + "-bit pixels";
    return false;
  }
  // SDL reads the pixels from the offset the header gives (0: the file's start, its headers read
  // as pixels) and refuses a file that ends before them, but only after it was read whole and,
  // where its rows are read as they stand (every coding but run-length), after allocating the
  // whole picture.
  const uint32_t offset = le(10, 4);
  if (compression != kBmpRle8 && compression != kBmpRle4 && bits >= 1 && bits <= 32) {
    const uint64_t rowBytes = (uint64_t(w) * bits + 31) / 32 * 4;
    const uint64_t needed = rowBytes * uint64_t(side);
    if (uint64_t(offset) + needed > length) {
      *reason = "BMP: cut short (its pixels take " + std::to_string(needed) + " bytes)";
      return false;
    }
  }
  if (offset != 0 && offset >= length) {
    *reason = "BMP: its pixels would start at byte " + std::to_string(offset) +
              ", past the end of its " + std::to_string(length) + " bytes";
    return false;
  }
  header->width = w;
  header->height = side;
  header->bits = bits;
  header->compression = compression;
  header->offset = offset;
  return true;
}

// What decoding a BMP takes besides the picture as it is kept: SDL's picture in its own depth, and
// a copy widened to 32 bits when its pixels are smaller than a byte.
int64_t BmpDecodeBytes(const BmpHeader& header) {
  const int64_t w = header.width, side = header.height;
  const uint32_t bits = header.bits;
  const int64_t sdlRow = bits >= 8 && bits <= 32 ? w * int64_t(bits / 8) : w;
  return sdlRow * side + (bits < 8 ? PixelBytes(w, side) : 0);
}

// SDL decodes a run-coded picture into a picture of 8 bits a pixel whose rows are the width
// rounded up to 4 bytes (its span), from the last row up, a byte of the file a read. Each run,
// encoded or absolute, writes its count of pixels on from where the codes left off; an end of
// line moves to the start of the row above; a delta moves right and up by its two bytes; the
// end-of-bitmap code ends the decode, and what follows it is never read. SDL loops over every
// pixel of every run and only leaves out those that would land outside its picture's memory: a
// file of runs off the picture makes it loop over millions of pixels a megabyte for nothing, and
// a run past a row's span lands in the row below. So a run-coded file's codes are walked before
// SDL reads them, and a file is refused whose codes would write anywhere but within their row:
//  - a run must end within the span of its row, on a row of the picture;
//  - a delta must land within the span, on a row of the picture or on the row just past the last;
//  - an end of line may move at most to that row just past the last (honest encoders write one
//    after the last row, and then the end of bitmap), where no pixel is written.
// ImageMagick's runs cover each row's span, its padding included. A file whose codes end before
// the end-of-bitmap code is cut short: SDL refuses it once it reads past the end, and so is it
// refused here. Within those bounds no code moves back (but an end of line, which moves up), so
// SDL's loop writes each pixel of the span at most once: the pixels are charged with the
// picture's, and what a run-coded file costs beyond a plain one is SDL's reading of its codes
// (kWorkPerBmpRunByte), deltas that move nowhere the most of it.
enum class RunCodes { kHonest, kPastEdge, kCutShort, kInterrupted };

// Walks the codes of a run-coded picture in the file's first `size` bytes (`whole`: the whole
// file; otherwise a code they cut is left unjudged). `stepEnds` is asked every kBmpStepBytes of
// codes whether the walk must end.
template <class StepEnds>
RunCodes WalkRunCodes(const unsigned char* b, size_t size, const BmpHeader& header, bool whole,
                      StepEnds stepEnds) {
  const int64_t span = (header.width + 3) & ~int64_t(3), rows = header.height;
  const bool fourBits = header.compression == kBmpRle4;
  const RunCodes cut = whole ? RunCodes::kCutShort : RunCodes::kHonest;
  int64_t x = 0, y = 0; // the next pixel, y counted from the last row up
  size_t at = header.offset, nextStep = at + kBmpStepBytes;
  for (;;) {
    if (at >= nextStep) {
      if (stepEnds()) return RunCodes::kInterrupted;
      nextStep = at + kBmpStepBytes;
    }
    if (size < at + 2) return cut;
    const unsigned count = b[at], code = b[at + 1];
    if (count != 0) { // an encoded run: `count` pixels of the next byte's colours
      if (y >= rows || x + count > span) return RunCodes::kPastEdge;
      x += count;
      at += 2;
      continue;
    }
    switch (code) {
    case 0: // end of line
      if (++y > rows) return RunCodes::kPastEdge;
      x = 0;
      at += 2;
      break;
    case 1: // end of bitmap
      return RunCodes::kHonest;
    case 2: // delta: right, then up
      if (size < at + 4) return cut;
      x += b[at + 2];
      y += b[at + 3];
      if (x > span || y > rows) return RunCodes::kPastEdge;
      at += 4;
      break;
    default: { // an absolute run of `code` pixels, its bytes padded to a whole 16-bit word
      if (y >= rows || x + code > span) return RunCodes::kPastEdge;
      const size_t bytes = fourBits ? (code + 1) / 2 : code;
      const size_t taken = 2 + bytes + (bytes & 1);
      if (size < at + taken) return cut;
      x += code;
      at += taken;
      break;
    }
    }
  }
}

// Whether a run-coded file whose codes walked as `walk` can go to SDL; the reason when not.
bool RunCodesUsable(RunCodes walk, std::string* reason) {
  switch (walk) {
  case RunCodes::kHonest: return true;
  case RunCodes::kPastEdge:
    *reason = "BMP: its run codes pass the picture's edge (a damaged file)";
    break;
  case RunCodes::kCutShort:
    *reason = "BMP: its run codes end before the end-of-bitmap code (a file cut short)";
    break;
  case RunCodes::kInterrupted: *reason = g_BmpSource.interrupted; break;
  }
  return false;
}

// The work a BMP costs once its bytes are read: its pixels, and for a run-coded file the rest of
// its bytes' rate.
int64_t BmpDecodeWork(const BmpHeader& header, size_t fileBytes) {
  const int64_t runBytes =
      RunCoded(header) ? int64_t(fileBytes) * (kit::kWorkPerBmpRunByte - kit::kWorkPerBmpByte) : 0;
  return header.width * header.height * kit::kWorkPerBmpPixel + runBytes;
}

// Every BMP layout SDL reads: 1, 4, 8, 16, 24 and 32 bits, RLE, bit fields, the OS/2 and the
// V4 and V5 headers, rows bottom-up or top-down.
// `alsoNeeded` is what the caller stores besides the picture before the picture goes (a sheet's
// cells), counted against the budget with it.
bool DecodeBmp(const std::vector<unsigned char>& bytes, ImageRecord* image, int64_t alsoNeeded,
               std::string* reason) {
  BmpHeader header;
  if (!ReadBmpHeader(bytes.data(), bytes.size(), bytes.size(), &header, reason)) return false;
  g_BmpSource = BmpSource();
  if (RunCoded(header) &&
      !RunCodesUsable(WalkRunCodes(bytes.data(), bytes.size(), header, true, BmpStepInterrupted),
                      reason))
    return false;
  const int64_t peak =
      BmpDecodeBytes(header) + PixelBytes(header.width, header.height) + alsoNeeded;
  if (!WithinBudget(peak, reason)) return false;
  if (!kit::ChargeStartWork(kit::DataShare::kPictures, BmpDecodeWork(header, bytes.size()))) {
    *reason = kit::kLeftUnreadReason;
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (rw != nullptr) {
    g_BmpSource.read = rw->read;
    rw->read = ReadBmpStep;
  }
  SDL_Surface* loaded = rw != nullptr ? SDL_LoadBMP_RW(rw, 1) : nullptr;
  // Pixels smaller than a byte are widened by SDL first.
  SDL_Surface* surface = loaded;
  if (loaded != nullptr && loaded->format->BitsPerPixel < 8)
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  bool ok = surface != nullptr && SDL_LockSurface(surface) == 0;
  if (ok && !SizeVector(&image->pixels, size_t(surface->w) * size_t(surface->h))) {
    SDL_UnlockSurface(surface);
    *reason = "BMP: no memory for its pixels";
    ok = false;
  } else if (ok) {
    image->width = surface->w;
    image->height = surface->h;
    switch (surface->format->BytesPerPixel) {
    case 1: ok = CopySurfacePixels<1>(surface, image); break;
    case 2: ok = CopySurfacePixels<2>(surface, image); break;
    case 3: ok = CopySurfacePixels<3>(surface, image); break;
    default: ok = CopySurfacePixels<4>(surface, image); break;
    }
    SDL_UnlockSurface(surface);
  }
  // A decode ended by a stop request or the file's time limit is not refused for anything the
  // file holds.
  if (!ok) {
    *reason = g_BmpSource.interrupted != nullptr ? std::string(g_BmpSource.interrupted)
              : reason->empty() ? std::string("BMP: ") + SDL_GetError()
                                : *reason;
    image->pixels.clear();
    image->pixels.shrink_to_fit();
  }
  if (surface != loaded) SDL_FreeSurface(surface);
  SDL_FreeSurface(loaded);
  return ok;
}

// The decoder reads the file through a source of the kit's own (UseStepSource, below).
struct JpegStepSource {
  jpeg_source_mgr manager;
  const unsigned char* data = nullptr;
  size_t size = 0;
  size_t given = 0; // the bytes handed to the decoder so far
};

// libjpeg reports fatal errors through error_exit, which must not return. Of the warnings the
// first is noted: a file cut short decodes, with its missing part grey, and says so. The scans
// the decoder begins are entered in a ledger of their own as they come.
struct JpegError {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  char warning[JMSG_LENGTH_MAX];
  kit::JpegScanLedger ledger; // the scans the decoder has begun
  long long steps = 0;        // the decoder's steps so far
  JpegStepSource source;
  bool leftUnread = false; // the start's allowance could not afford the decoding
};

// The tests' watcher of the decoder's steps (kit::WatchJpegSteps).
void (*g_JpegStepWatcher)(long long step) = nullptr;

void JpegErrorExit(j_common_ptr cinfo) {
  JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
  cinfo->err->format_message(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Called by the decoder before each step of its input and output, a row of blocks at most: a
// stop request or the file's processor time ends the decoding here, and every scan it begins is
// entered again as it comes, the file's own account of them aside, so that one the checks refuse
// is stopped before it is decoded.
void JpegWatchSteps(j_common_ptr cinfo) {
  const j_decompress_ptr decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
  JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (g_JpegStepWatcher != nullptr) g_JpegStepWatcher(++err->steps);
  if (const char* why = kit::StartWorkInterrupted()) {
    std::snprintf(err->message, sizeof err->message, "%s", why);
    std::longjmp(err->jump, 1);
  }
  if (decompress->input_scan_number <= err->ledger.scans) return;
  if (kit::EnterJpegScan(*decompress, kit::CurrentJpegScan(*decompress), &err->ledger,
                         err->message, sizeof err->message) != kit::JpegScanVerdict::kTaken)
    std::longjmp(err->jump, 1);
}

// The decoder is handed the file in steps, so that a stop request and the file's processor time
// are looked at between them however it spends its bytes: one by one over fill bytes, or a whole
// segment at a time. The end of the file is met as libjpeg's own memory source meets it: with a
// warning and an end of picture, so that a file cut short is decoded as far as it goes.
constexpr size_t kDecoderStepBytes = 64 * 1024;
const JOCTET kEndOfPicture[2] = {0xFF, JPEG_EOI};

void StepSourceStart(j_decompress_ptr) {}
void StepSourceEnd(j_decompress_ptr) {}

boolean StepSourceFill(j_decompress_ptr cinfo) {
  JpegStepSource* src = reinterpret_cast<JpegStepSource*>(cinfo->src);
  JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (g_JpegStepWatcher != nullptr) g_JpegStepWatcher(++err->steps);
  if (const char* why = kit::StartWorkInterrupted()) {
    std::snprintf(err->message, sizeof err->message, "%s", why);
    std::longjmp(err->jump, 1);
  }
  if (src->given >= src->size) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->manager.next_input_byte = kEndOfPicture;
    src->manager.bytes_in_buffer = 2;
    return TRUE;
  }
  const size_t n = std::min(kDecoderStepBytes, src->size - src->given);
  src->manager.next_input_byte = src->data + src->given;
  src->manager.bytes_in_buffer = n;
  src->given += n;
  return TRUE;
}

// Skips the bytes of a segment the decoder does not keep: the steps within it are passed over
// without being handed to the decoder.
void StepSourceSkip(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  JpegStepSource* src = reinterpret_cast<JpegStepSource*>(cinfo->src);
  size_t n = size_t(count);
  if (n <= src->manager.bytes_in_buffer) {
    src->manager.next_input_byte += n;
    src->manager.bytes_in_buffer -= n;
    return;
  }
  n -= src->manager.bytes_in_buffer;
  src->manager.bytes_in_buffer = 0;
  src->given += std::min(n, src->size - src->given);
}

void UseStepSource(j_decompress_ptr cinfo, JpegStepSource* src, const unsigned char* data,
                   size_t size) {
  src->manager.init_source = StepSourceStart;
  src->manager.fill_input_buffer = StepSourceFill;
  src->manager.skip_input_data = StepSourceSkip;
  src->manager.resync_to_restart = jpeg_resync_to_restart;
  src->manager.term_source = StepSourceEnd;
  src->manager.next_input_byte = nullptr;
  src->manager.bytes_in_buffer = 0;
  src->data = data;
  src->size = size;
  src->given = 0;
  cinfo->src = &src->manager;
}

// The work decoding a JPEG costs the start's allowance once its markers are known (its bytes were
// charged as they were read, at the rate of a sequential file): the rest of a progressive file's
// rate for its bytes, the scans' blocks and coefficients, and the output.
int64_t JpegDecodeWork(const jpeg_decompress_struct& cinfo, const kit::JpegScanLedger& scans,
                       size_t bytes) {
  int64_t frameBlocks = 0;
  for (int c = 0; c < cinfo.num_components; ++c)
    frameBlocks += int64_t(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks;
  const bool progressive = cinfo.progressive_mode;
  const int64_t byteWork = progressive ? kit::kWorkPerProgressiveJpegByte - kit::kWorkPerJpegByte : 0;
  return int64_t(bytes) * byteWork + scans.blocks * kit::kWorkPerScanBlock +
         scans.bandCoefficients * kit::kWorkPerBandCoefficient +
         scans.arithmeticCoefficients * kit::kWorkPerArithmeticCoefficient +
         frameBlocks * (progressive ? kit::kWorkPerProgressiveFrameBlock : kit::kWorkPerFrameBlock) +
         int64_t(cinfo.image_width) * int64_t(cinfo.image_height) * kit::kWorkPerPixel;
}

// The memory a JPEG decoder takes for the whole picture's coefficients, which a file of more
// than one scan needs: 64 coefficients of 2 bytes per block of each component, the blocks
// rounded up to whole units of the component's sampling.
int64_t JpegCoefficientBytes(const jpeg_decompress_struct& cinfo, bool multipleScans) {
  if (!multipleScans) return 0;
  int64_t bytes = 0;
  for (int c = 0; c < cinfo.num_components; ++c) {
    const jpeg_component_info& comp = cinfo.comp_info[c];
    const int64_t across = (int64_t(comp.width_in_blocks) + comp.h_samp_factor - 1) /
                           comp.h_samp_factor * comp.h_samp_factor;
    const int64_t down = (int64_t(comp.height_in_blocks) + comp.v_samp_factor - 1) /
                         comp.v_samp_factor * comp.v_samp_factor;
    bytes += across * down * int64_t(DCTSIZE2 * sizeof(JCOEF));
  }
  return bytes;
}

void JpegNoteWarning(j_common_ptr cinfo, int level) {
  JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (level < 0 && err->warning[0] == '\0') cinfo->err->format_message(cinfo, err->warning);
}

// A CMYK pixel as RGB. Adobe's writers store the inks inverted (255 is no ink) and say so in
// their marker; plain CMYK stores the ink itself.
inline uint32_t CmykToRgb(const unsigned char* p, bool inverted) {
  int c = p[0], m = p[1], y = p[2], k = p[3];
  if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
  auto channel = [k](int ink) { return uint32_t((ink * k + 127) / 255); };
  return (channel(c) << 16) | (channel(m) << 8) | channel(y);
}

// Whether a reason is one of StartWorkInterrupted's, with which the start drops a file rather
// than refuses it (a file the allowance cannot afford is JpegError::leftUnread).
bool Dropped(const char* reason) {
  return std::strcmp(reason, kit::kOutOfTimeReason) == 0 ||
         std::strcmp(reason, kit::kStoppedReason) == 0;
}

// The channels the loader reads: grey, colour and CMYK (or YCCK), which the decoder tells from
// their count.
bool JpegChannelsRead(int components) {
  return components == 1 || components == 3 || components == 4;
}

// Every object with a destructor lives outside this routine, so the jump back from an error
// skips nothing but plain data. Colour, greyscale and CMYK (or YCCK) files, baseline,
// progressive or arithmetic-coded, at any subsampling.
bool DecodeJpegInto(const std::vector<unsigned char>& bytes, std::vector<uint32_t>* pixels,
                    std::vector<unsigned char>* rowBuffer, int* width, int* height,
                    int64_t alsoNeeded, JpegError* err) {
  jpeg_decompress_struct cinfo;
  cinfo.err = jpeg_std_error(&err->manager);
  err->manager.error_exit = JpegErrorExit;
  err->manager.emit_message = JpegNoteWarning;
  err->message[0] = err->warning[0] = '\0';
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  err->progress.progress_monitor = JpegWatchSteps;
  cinfo.progress = &err->progress;
  UseStepSource(&cinfo, &err->source, bytes.data(), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  // The size is looked at before the decoder allocates anything for the picture (a progressive
  // file gets whole-image buffers when the decompression starts).
  if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
    std::snprintf(err->message, sizeof err->message, "%s",
                  SizeReason(cinfo.image_width, cinfo.image_height).c_str());
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  {
    std::string reason;
    const bool multipleScans = jpeg_has_multiple_scans(&cinfo);
    const int64_t peak = PixelBytes(cinfo.image_width, cinfo.image_height) +
                         JpegCoefficientBytes(cinfo, multipleScans) + alsoNeeded;
    if (!WithinBudget(peak, &reason)) {
      std::snprintf(err->message, sizeof err->message, "%s", reason.c_str());
      jpeg_destroy_decompress(&cinfo);
      return false;
    }
  }
  const bool isGray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  const bool isCmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  if (!JpegChannelsRead(cinfo.num_components)) {
    std::snprintf(err->message, sizeof err->message, "%d colour channels", cinfo.num_components);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  kit::JpegScanLedger scans;
  if (!kit::CheckJpegScans(cinfo, bytes.data(), bytes.size(),
                           err->source.given - cinfo.src->bytes_in_buffer, err->message,
                           sizeof err->message, &scans)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  if (!kit::ChargeStartWork(kit::DataShare::kPictures,
                            JpegDecodeWork(cinfo, scans, bytes.size()))) {
    err->leftUnread = true;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Colour decodes straight into the 32-bit layout: bytes B, G, R, X are 0xXXRRGGBB
  // little-endian. Grey and CMYK go through a row of their own.
  cinfo.out_color_space = isGray ? JCS_GRAYSCALE : isCmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_start_decompress(&cinfo);
  const int w = int(cinfo.output_width), h = int(cinfo.output_height); // the size checked above
  const bool inverted = isCmyk && cinfo.saw_Adobe_marker;
  if (!SizeVector(pixels, size_t(w) * size_t(h)) || !SizeVector(rowBuffer, size_t(w) * 4)) {
    std::snprintf(err->message, sizeof err->message, "no memory for its pixels");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    uint32_t* out = pixels->data() + size_t(cinfo.output_scanline) * size_t(w);
    JSAMPROW row = isGray || isCmyk ? rowBuffer->data() : reinterpret_cast<JSAMPROW>(out);
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    const unsigned char* in = rowBuffer->data();
    if (isGray) {
      for (int x = 0; x < w; ++x) out[x] = uint32_t(in[x]) * 0x010101u;
    } else if (isCmyk) {
      for (int x = 0; x < w; ++x) out[x] = CmykToRgb(in + 4 * x, inverted);
    } else {
      for (int x = 0; x < w; ++x) out[x] &= 0x00FFFFFFu;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  *width = w;
  *height = h;
  return true;
}

bool DecodeJpeg(const char* path, const std::vector<unsigned char>& bytes, ImageRecord* image,
                int64_t alsoNeeded, std::string* reason) {
  std::vector<unsigned char> row;
  JpegError err;
  if (!DecodeJpegInto(bytes, &image->pixels, &row, &image->width, &image->height, alsoNeeded,
                      &err)) {
    // A file left unread, out of time or dropped at a stop request is not refused for anything
    // it holds.
    *reason = err.leftUnread              ? std::string(kit::kLeftUnreadReason)
              : Dropped(err.message)      ? std::string(err.message)
                                          : std::string("JPEG: ") + err.message;
    return false;
  }
  if (err.warning[0] != '\0')
    kit::ReportPartlyLoadedFile(path, std::string("JPEG: ") + err.warning);
  return true;
}

bool IsBmp(const unsigned char* first, size_t got) {
  return got >= 2 && first[0] == 'B' && first[1] == 'M';
}

bool IsJpeg(const unsigned char* first, size_t got) {
  return got >= 3 && first[0] == 0xFF && first[1] == 0xD8 && first[2] == 0xFF;
}

// What a byte of a picture file costs as it is read, by its format.
int64_t PictureWorkPerByte(const unsigned char* first, size_t got) {
  return IsBmp(first, got) ? kit::kWorkPerBmpByte
         : IsJpeg(first, got) ? kit::kWorkPerJpegByte
                              : kit::kWorkPerByteRead;
}

// A file in neither format is refused from its first bytes, and a BMP is judged by its header
// (and a run-coded one by its codes within those bytes), before the rest of either is read.
bool PictureHeaderUsable(const unsigned char* first, size_t got, size_t length,
                         std::string* reason) {
  if (!IsBmp(first, got) && !IsJpeg(first, got)) {
    *reason = kit::ForeignFormatReason(std::vector<unsigned char>(first, first + std::min<size_t>(got, 16)),
                                       "BMP or JPEG");
    return false;
  }
  if (!IsBmp(first, got)) return true;
  BmpHeader header;
  if (!ReadBmpHeader(first, got, length, &header, reason)) return false;
  // A run-coded file whose codes pass the picture's edge within these bytes is refused before
  // the rest is read.
  return !RunCoded(header) ||
         RunCodesUsable(WalkRunCodes(first, got, header, got >= length, [] { return false; }),
                        reason);
}

// The bytes of the file being loaded, their memory held from one load to the next until the start
// has read its files (kit::ReleasePictureScratch): the pictures of a start are read into one
// buffer, which grows to the largest of them. Fresh memory costs more than most of the work done
// with it: the first use of a page was seen to cost about 3.5 ns a byte on a busy machine, against
// 0.05 to write it again. A read that fails once the file is open gives the buffer back.
std::vector<unsigned char> g_FileBytes;

// Reads and decodes a picture by its content: a BMP or a JPEG, whatever its name. False, with
// the reason, when it cannot be used. `alsoNeeded` as for DecodeBmp.
bool DecodeFile(const char* path, ImageRecord* image, int64_t alsoNeeded, std::string* reason) {
  std::vector<unsigned char>& bytes = g_FileBytes;
  kit::DataFileRead how;
  how.share = kit::DataShare::kPictures;
  how.workPerByte = PictureWorkPerByte;
  how.checkFirstBytes = PictureHeaderUsable;
  if (!kit::ReadDataFile(path, &bytes, reason, how)) return false;
  // The read refused a file in neither format from its first bytes (PictureHeaderUsable).
  if (IsBmp(bytes.data(), bytes.size())) return DecodeBmp(bytes, image, alsoNeeded, reason);
  return DecodeJpeg(path, bytes, image, alsoNeeded, reason);
}

void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

namespace kit {

bool FindImage(int handle, ImageView* view) {
  if (handle < 0 || size_t(handle) >= g_Images.size()) return false;
  const ImageRecord& image = g_Images[size_t(handle)];
  if (image.pixels.empty()) return false;
  view->width = image.width;
  view->height = image.height;
  view->pixels = image.pixels.data();
  view->keyFreeStart = image.keyFreeStart.data();
  view->keyFreeEnd = image.keyFreeEnd.data();
  view->keyFreeLeft = image.keyFreeLeft;
  view->keyFreeTop = image.keyFreeTop;
  view->keyFreeRight = image.keyFreeRight;
  view->keyFreeBottom = image.keyFreeBottom;
  return true;
}

int CreateImageFromPixels(int width, int height, const uint32_t* pixels) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide || !pixels) return -1;
  ImageRecord image;
  image.width = width;
  image.height = height;
  image.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
  for (uint32_t& p : image.pixels) p &= 0x00FFFFFFu;
  return AddImage(std::move(image));
}

void ForgetImagesFrom(int handle) {
  if (handle < 0) return;
  while (g_Images.size() > size_t(handle)) {
    g_ImageBytes -= BytesOf(g_Images.back());
    g_Images.pop_back();
  }
}

void WatchJpegSteps(void (*watcher)(long long step)) { g_JpegStepWatcher = watcher; }

void WatchBmpSteps(void (*watcher)(long long step)) { g_BmpStepWatcher = watcher; }

void ReleasePictureScratch() {
  g_FileBytes.clear();
  g_FileBytes.shrink_to_fit();
}

void SetPictureBudget(int64_t bytes) { g_Budget = bytes > 0 ? bytes : kPictureBudgetBytes; }

int64_t PictureBytesInUse() { return g_ImageBytes; }

} // namespace kit

// The loaders below end in a handle or a refusal that names the file: a decoder that finds no
// memory says so, and a store that finds none throws std::bad_alloc, which they catch.
int LoadImageFile(const char* path) {
  try {
    ImageRecord image;
    std::string reason;
    if (!DecodeFile(path, &image, 0, &reason)) {
      kit::ReportUnusableFile(path, reason);
      return -1;
    }
    return AddImage(std::move(image));
  } catch (const std::bad_alloc&) {
    kit::ReportUnusableFile(path, "no memory for it");
    return -1;
  }
}

int LoadImageCells(const char* path, int count, int across, int down, int cellWidth,
                   int cellHeight, int* handles) {
  if (!handles || count <= 0) return -1;
  for (int i = 0; i < count; ++i) handles[i] = -1;
  if (across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0 || across > kMaxImageSide ||
      down > kMaxImageSide || cellWidth > kMaxImageSide || cellHeight > kMaxImageSide ||
      int64_t(count) > int64_t(across) * down) {
    kit::ReportUnusableFile(path, "no such grid of cells");
    return -1;
  }
  const size_t firstHandle = g_Images.size();
  try {
    ImageRecord sheet;
    std::string reason;
    const int64_t cells = int64_t(count) * (PixelBytes(cellWidth, cellHeight) + 8 * cellHeight);
    if (!DecodeFile(path, &sheet, cells, &reason)) {
      kit::ReportUnusableFile(path, reason);
      return -1;
    }
    if (int64_t(across) * cellWidth > sheet.width || int64_t(down) * cellHeight > sheet.height) {
      kit::ReportUnusableFile(path, PictureSize(sheet.width, sheet.height) + ", smaller than its " +
                                        std::to_string(across) + " x " + std::to_string(down) +
                                        " cells of " + std::to_string(cellWidth) + " x " +
                                        std::to_string(cellHeight));
      return -1;
    }
    for (int i = 0; i < count; ++i) {
      const int left = (i % across) * cellWidth, top = (i / across) * cellHeight;
      ImageRecord cell;
      cell.width = cellWidth;
      cell.height = cellHeight;
      cell.pixels.resize(size_t(cellWidth) * size_t(cellHeight));
      for (int y = 0; y < cellHeight; ++y) {
        const uint32_t* from = &sheet.pixels[size_t(top + y) * size_t(sheet.width) + size_t(left)];
        std::memcpy(&cell.pixels[size_t(y) * size_t(cellWidth)], from, size_t(cellWidth) * sizeof(uint32_t));
      }
      handles[i] = AddImage(std::move(cell));
    }
    return 0;
  } catch (const std::bad_alloc&) {
    // The sheet is taken whole or not at all.
    kit::ForgetImagesFrom(int(firstHandle));
    for (int i = 0; i < count; ++i) handles[i] = -1;
    kit::ReportUnusableFile(path, "no memory for it");
    return -1;
  }
}

int GetImageSize(int handle, int* width, int* height) {
  kit::ImageView view;
  if (!kit::FindImage(handle, &view)) return -1;
  if (width) *width = view.width;
  if (height) *height = view.height;
  return 0;
}

int SaveScreenToBmp(int x1, int y1, int x2, int y2, const char* path) {
  if (!path) return -1;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > kit::kScreenWidth) x2 = kit::kScreenWidth;
  if (y2 > kit::kScreenHeight) y2 = kit::kScreenHeight;
  if (x2 <= x1 || y2 <= y1) return -1;
  const int w = x2 - x1, h = y2 - y1;
  const uint32_t rowBytes = (uint32_t(w) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * uint32_t(h);
  std::vector<unsigned char> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + imageBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);  // pixel data offset
  PutLe(out, 40, 4);  // info header size
  PutLe(out, uint32_t(w), 4);
  PutLe(out, uint32_t(h), 4); // positive: rows bottom-up
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);   // no compression
  PutLe(out, imageBytes, 4);
  PutLe(out, 2835, 4); // 72 dpi
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = y2 - 1; y >= y1; --y) {
    const uint32_t* row = &kit::g_BackBuffer[size_t(y) * kit::kScreenWidth];
    for (int x = x1; x < x2; ++x) {
      const uint32_t p = row[x];
      out.push_back(static_cast<unsigned char>(p));
      out.push_back(static_cast<unsigned char>(p >> 8));
      out.push_back(static_cast<unsigned char>(p >> 16));
    }
    for (uint32_t k = uint32_t(w) * 3; k < rowBytes; ++k) out.push_back(0);
  }
  // Written whole through a temporary file, so a failed save never leaves a damaged file.
  return WriteWholeFile(path, reinterpret_cast<const char*>(out.data()), int(out.size()));
}

// What loading a picture file charges at most, told from its first bytes as the loader would
// judge them: a file refused from them costs their reading, any other its bytes at its format's
// rate, and then a BMP its pixels and, run-coded, the rest of its bytes' rate (exactly, unless
// codes past the first bytes are refused), a JPEG its decoding with the scans of a usual file of
// its frame (JpegDecodeWork). A JPEG whose frame header lies past the first bytes (metadata
// before it) is walked to it through `look` (kit::FindJpegFrameHeader) and costed the same way,
// every byte of its metadata read at its rate, since the load reads the whole file; without a look,
// or where the walk cannot reach it, as the largest the loader takes. One whose frame the decoder
// or the loader refuses, or which has none, costs the reading alone.
void kit::EstimatePictureFile(const unsigned char* first, size_t got, size_t length,
                              kit::FileCost* cost, kit::DataFileLook* look) {
  *cost = kit::FileCost();
  if (length > kMaxDataFileBytes || got == 0) return; // refused unread, or empty
  const int64_t rate = PictureWorkPerByte(first, got);
  std::string reason;
  if (!PictureHeaderUsable(first, got, length, &reason)) {
    cost->work = int64_t(got) * rate;
    return;
  }
  cost->work = int64_t(length) * rate;
  if (IsBmp(first, got)) {
    BmpHeader header;
    ReadBmpHeader(first, got, length, &header, &reason); // judged usable above
    cost->work += BmpDecodeWork(header, length);
    cost->keptBytes = KeptBytes(header.width, header.height);
    cost->peakBytes = BmpDecodeBytes(header);
    return;
  }
  kit::JpegFrameHeader header;
  switch (kit::ReadJpegFrameHeader(first, got, &header)) {
  case kit::JpegFrameSeen::kFrame: break;
  case kit::JpegFrameSeen::kRefused: return;
  case kit::JpegFrameSeen::kNotWithin:
    if (got >= length) return; // the whole file, and no frame in it
    switch (look != nullptr ? kit::FindJpegFrameHeader(first, got, look, &header)
                            : kit::JpegFrameSeen::kNotWithin) {
    case kit::JpegFrameSeen::kFrame: break;
    case kit::JpegFrameSeen::kRefused: return;
    case kit::JpegFrameSeen::kNotWithin: kit::LargestJpegFrame(&header); break;
    }
    break;
  }
  const jpeg_decompress_struct& frame = header.frame;
  if (!SizeAllowed(frame.image_width, frame.image_height) ||
      !JpegChannelsRead(frame.num_components))
    return;
  kit::JpegScanLedger scans = kit::UsualJpegScans(frame);
  // A file whose scans pass the bound is refused before it is decoded.
  scans.arithmeticCoefficients =
      std::min(scans.arithmeticCoefficients, kit::kMaxJpegArithmeticCoefficients);
  cost->work += JpegDecodeWork(frame, scans, length);
  cost->keptBytes = KeptBytes(frame.image_width, frame.image_height);
  cost->peakBytes =
      JpegCoefficientBytes(frame, frame.progressive_mode || !header.firstScanHoldsAll);
}

int64_t kit::PictureMemoryLeft() { return g_Budget - g_ImageBytes; }
