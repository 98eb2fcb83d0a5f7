// Reading generated pictures back (header only, for the data tests and the contact sheet):
// 24-bit BMP parsing and writing with bounded reads, and JPEG decoding through libjpeg.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace imgcheck {

// Key() is true only for pure black (0,0,0); every other colour, however dark, counts as not the
// key.
struct Px {
  uint8_t r = 0, g = 0, b = 0;
  bool Key() const { return r == 0 && g == 0 && b == 0; }
};

struct Image {
  int w = 0, h = 0;
  std::vector<Px> px; // row-major, top row first
  // No bounds check: callers keep 0 <= x < w and 0 <= y < h, or the index runs past px.
  const Px& At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  Px& At(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// A missing or unreadable file yields an empty vector, which ReadBmp and ReadJpeg report as
// "missing or empty file".
inline std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Little-endian read of `bytes` bytes starting at `at`, highest byte first into the shift; e.g.
// bytes 36 00 00 00 give 54. The caller must keep at + bytes within v.
inline uint32_t Le(const std::vector<uint8_t>& v, size_t at, int bytes) {
  uint32_t x = 0;
  for (int i = bytes - 1; i >= 0; --i) x = (x << 8) | v[at + size_t(i)];
  return x;
}

// Parses an uncompressed bottom-up 24-bit BMP; returns an error text, empty on success.
inline std::string ParseBmp(const std::vector<uint8_t>& v, Image& out) {
  // 54 is the 14-byte file header plus the 40-byte BITMAPINFOHEADER, so every fixed field read
  // below is in range.
  if (v.size() < 54 || v[0] != 'B' || v[1] != 'M') return "not a BMP";
  if (Le(v, 2, 4) != v.size()) return "declared file size differs from the real size";
  if (Le(v, 14, 4) != 40) return "not a BITMAPINFOHEADER";
  const int32_t w = int32_t(Le(v, 18, 4)), h = int32_t(Le(v, 22, 4));
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return "bad dimensions";
  if (Le(v, 26, 2) != 1 || Le(v, 28, 2) != 24) return "not 24 bits per pixel";
  if (Le(v, 30, 4) != 0) return "compressed";
  // Rows are padded to a multiple of 4 bytes: w = 5 gives 15 bytes, rounded up to 16.
  const size_t off = Le(v, 10, 4), row = (size_t(w) * 3 + 3) & ~size_t(3);
  // With w and h capped at 8192 this sum cannot overflow, and it guarantees every pixel read below
  // lies inside v.
  if (off < 54 || off + row * size_t(h) > v.size()) return "pixel data truncated";
  out.w = w;
  out.h = h;
  out.px.assign(size_t(w) * size_t(h), Px{});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Stored rows run bottom-up, so picture row y is file row h-1-y; each pixel is stored blue,
      // green, red.
      const size_t at = off + row * size_t(h - 1 - y) + size_t(x) * 3;
      out.At(x, y) = Px{v[at + 2], v[at + 1], v[at]};
    }
  return "";
}

inline std::string ReadBmp(const std::filesystem::path& p, Image& out) {
  const std::vector<uint8_t> v = ReadAll(p);
  if (v.empty()) return "missing or empty file";
  return ParseBmp(v, out);
}

namespace detail {
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
// Replaces libjpeg's default exit so a decode error jumps back to the setjmp in ReadJpeg; the cast
// works because err.mgr is the first member of JpegError.
inline void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
} // namespace detail

// Decodes a JPEG file to RGB; returns an error text, empty on success.
inline std::string ReadJpeg(const std::filesystem::path& p, Image& out) {
  const std::vector<uint8_t> v = ReadAll(p);
  if (v.empty()) return "missing or empty file";
  jpeg_decompress_struct cinfo;
  detail::JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = detail::OnJpegError;
  std::vector<uint8_t> pixels; // declared before the jump point: no non-trivial locals skipped
  // setjmp returns nonzero only when OnJpegError jumps here, after which the decompressor is
  // destroyed.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return "not a valid JPEG";
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, v.data(), static_cast<unsigned long>(v.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Forcing RGB output makes every scanline exactly w * 3 bytes, which the buffer size below
  // relies on.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int w = int(cinfo.output_width), h = int(cinfo.output_height);
  pixels.resize(size_t(w) * size_t(h) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each scanline is written straight into its row of the packed buffer.
    JSAMPROW row = pixels.data() + size_t(cinfo.output_scanline) * size_t(w) * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  out.w = w;
  out.h = h;
  out.px.resize(size_t(w) * size_t(h));
  for (size_t i = 0; i < out.px.size(); ++i) out.px[i] = Px{pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2]};
  return "";
}

inline bool WriteBmp(const std::filesystem::path& p, const Image& img) {
  // Same row padding as ParseBmp; size is the 54 header bytes plus all padded rows, and padding
  // bytes stay zero.
  const uint32_t row = (uint32_t(img.w) * 3 + 3) & ~3u, size = 54 + row * uint32_t(img.h);
  std::vector<uint8_t> v(size, 0);
  auto put = [&](size_t at, uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
  };
  v[0] = 'B';
  v[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, uint32_t(img.w), 4);
  put(22, uint32_t(img.h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  // Offset 30 (compression) stays zero for uncompressed data.
  put(34, row * uint32_t(img.h), 4);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const size_t at = 54 + size_t(row) * size_t(img.h - 1 - y) + size_t(x) * 3;
      const Px& c = img.At(x, y);
      v[at] = c.b;
      v[at + 1] = c.g;
      v[at + 2] = c.r;
    }
  std::FILE* f = std::fopen(p.string().c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(v.data(), 1, v.size(), f) == v.size();
  // fclose is checked as well, since buffered data may fail to write only when the file is closed.
  return (std::fclose(f) == 0) && ok;
}

} // namespace imgcheck
