// The image store: BMP (through SDL) and JPEG (through libjpeg-turbo) files decoded to
// 0x00RRGGBB pixels, cell sheets cut into separate images, and the screen written back out as
// a 24-bit BMP.
#include <SDL.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "kit.h"
#include "kit_image.h"
#include "kit_internal.h"

namespace {

struct ImageRecord {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  std::vector<int> keyFreeStart, keyFreeEnd; // see kit::ImageView
};

std::vector<ImageRecord> g_Images;

constexpr int kMaxImageSide = 16384; // larger pictures are refused rather than allocated

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>* bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes->clear();
  unsigned char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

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
  }
  g_Images.push_back(std::move(image));
  return int(g_Images.size()) - 1;
}

bool DecodeBmp(const std::vector<unsigned char>& bytes, ImageRecord* image) {
  if (bytes.size() > size_t(INT32_MAX)) return false; // SDL takes the size as an int
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return false;
  bool ok = rgb->w > 0 && rgb->h > 0 && rgb->w <= kMaxImageSide && rgb->h <= kMaxImageSide &&
            SDL_LockSurface(rgb) == 0;
  if (ok) {
    image->width = rgb->w;
    image->height = rgb->h;
    image->pixels.resize(size_t(rgb->w) * size_t(rgb->h));
    for (int y = 0; y < rgb->h; ++y) {
      const uint32_t* row =
          reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(rgb->pixels) + size_t(y) * size_t(rgb->pitch));
      uint32_t* out = &image->pixels[size_t(y) * size_t(rgb->w)];
      for (int x = 0; x < rgb->w; ++x) out[x] = row[x] & 0x00FFFFFFu;
    }
    SDL_UnlockSurface(rgb);
  }
  SDL_FreeSurface(rgb);
  return ok;
}

// libjpeg reports fatal errors through error_exit, which must not return.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

// Every object with a destructor lives outside this routine, so the jump back from an error
// skips nothing but plain data.
bool DecodeJpegInto(const std::vector<unsigned char>& bytes, std::vector<uint32_t>* pixels,
                    std::vector<unsigned char>* gray, int* width, int* height) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.manager);
  err.manager.error_exit = JpegErrorExit;
  err.manager.emit_message = JpegSilence;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  const bool isGray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  if (!isGray && cinfo.num_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Decoded straight into the 32-bit layout: bytes B, G, R, X are 0xXXRRGGBB little-endian.
  cinfo.out_color_space = isGray ? JCS_GRAYSCALE : JCS_EXT_BGRX;
  jpeg_start_decompress(&cinfo);
  const int w = int(cinfo.output_width), h = int(cinfo.output_height);
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  pixels->assign(size_t(w) * size_t(h), 0);
  if (isGray) gray->resize(size_t(w));
  while (cinfo.output_scanline < cinfo.output_height) {
    const size_t y = cinfo.output_scanline;
    uint32_t* out = pixels->data() + y * size_t(w);
    JSAMPROW row = isGray ? gray->data() : reinterpret_cast<JSAMPROW>(out);
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    if (isGray) {
      for (int x = 0; x < w; ++x) out[x] = uint32_t((*gray)[size_t(x)]) * 0x010101u;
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

bool DecodeJpeg(const std::vector<unsigned char>& bytes, ImageRecord* image) {
  std::vector<unsigned char> gray;
  return DecodeJpegInto(bytes, &image->pixels, &gray, &image->width, &image->height);
}

bool DecodeFile(const char* path, ImageRecord* image) {
  if (!path) return false;
  std::vector<unsigned char> bytes;
  if (!ReadFileBytes(kit::Cp932ToUtf8(path), &bytes) || bytes.size() < 4) return false;
  if (bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, image);
  if (bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, image);
  return false;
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

} // namespace kit

int LoadImageFile(const char* path) {
  ImageRecord image;
  if (!DecodeFile(path, &image)) return -1;
  return AddImage(std::move(image));
}

int LoadImageCells(const char* path, int count, int across, int down, int cellWidth,
                   int cellHeight, int* handles) {
  if (!handles || count <= 0) return -1;
  for (int i = 0; i < count; ++i) handles[i] = -1;
  if (across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
  if (across > kMaxImageSide || down > kMaxImageSide || cellWidth > kMaxImageSide ||
      cellHeight > kMaxImageSide)
    return -1;
  if (int64_t(count) > int64_t(across) * down) return -1;
  ImageRecord sheet;
  if (!DecodeFile(path, &sheet)) return -1;
  if (int64_t(across) * cellWidth > sheet.width || int64_t(down) * cellHeight > sheet.height) return -1;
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
