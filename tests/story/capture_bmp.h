// A 640 x 480 24-bit BMP as the kit writes screenshots and captures, read back pixel by pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace story_test {

struct Rgb {
  int r, g, b;
};

struct Bmp {
  std::vector<unsigned char> bytes;
  // Reads the whole file. It is accepted only with the BM tag, width 640, height ±480, 24 bits per
  // pixel, and 480 rows of 1920 bytes (640 × 3) after the pixel offset. A missing file yields no
  // bytes and false.
  bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes.size() >= 54 && bytes[0] == 'B' && bytes[1] == 'M' && Width() == 640 &&
           (Height() == 480 || Height() == -480) && bytes[28] == 24 &&
           bytes.size() >= size_t(Field(10)) + size_t(480) * 1920;
  }
  // Little-endian 32-bit field at byte offset at.
  int32_t Field(int at) const {
    return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 |
                   uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24);
  }
  int Width() const { return Field(18); }
  int Height() const { return Field(22); }
  Rgb At(int x, int y) const {
    // A positive height stores rows bottom-up, hence 479 − y; a negative height stores them
    // top-down. Each pixel's bytes are blue, green, red.
    const int row = Height() > 0 ? 479 - y : y;
    const size_t at = size_t(Field(10)) + size_t(row) * 1920 + size_t(x) * 3;
    return Rgb{bytes[at + 2], bytes[at + 1], bytes[at]};
  }
};

} // namespace story_test
