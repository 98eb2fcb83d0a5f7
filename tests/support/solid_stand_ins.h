// Solid-colour stand-ins for glyph sheets and icons, and the back buffer read back through a
// screenshot, for tests that check where a screen draws what: give every sheet entry its own
// colour, draw, then ask which entry covers a pixel.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/kit.h"
#include "support/file_bytes.h"

namespace stand_in {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A scratch path of this test process's own (CTest runs test programs side by side).
inline std::string ScratchPath(const std::string& name) {
  return ::testing::TempDir() + "stand_in_" + std::to_string(::getpid()) + "_" + name;
}

// A w x h image of one colour, loaded through the kit from a 24-bit BMP. -1 on failure.
inline int LoadSolidImage(int w, int h, Rgb c) {
  const std::string path = ScratchPath("solid.bmp");
  if (!test_support::WriteBytes(path, test_support::Bmp24(w, h, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b))))
    return -1;
  const int handle = LoadImageFile(path.c_str());
  std::remove(path.c_str());
  return handle;
}

// The 640 x 480 back buffer as drawn so far.
class Screen {
public:
  Screen() {
    const std::string path = ScratchPath("screen.bmp");
    SaveScreenToBmp(0, 0, 640, 480, path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return;
    data_.resize(54 + 640 * 480 * 3);
    data_.resize(std::fread(&data_[0], 1, data_.size(), f));
    std::fclose(f);
    std::remove(path.c_str());
  }
  Rgb At(int x, int y) const {
    if (data_.size() < 54 + 640 * 480 * 3 || x < 0 || x > 639 || y < 0 || y > 479)
      return {-1, -1, -1};
    const size_t offset = size_t(Byte(10) | Byte(11) << 8);
    const size_t at = offset + size_t(479 - y) * 1920 + 3 * size_t(x);
    return {Byte(at + 2), Byte(at + 1), Byte(at)};
  }
  bool Black(int x, int y) const { return At(x, y) == Rgb{0, 0, 0}; }
  bool AnyLit(int x1, int y1, int x2, int y2) const {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (!Black(x, y)) return true;
    return false;
  }
  // A right-aligned figure of glyphs `width` x `height` wide on a pitch, read from `slots`
  // places ending at unitsX, highest first: "205", "" when nothing is drawn, '_' for a gap
  // inside the figure and '?' for a colour that is no digit. digitColor(d) is digit d's colour.
  template <typename DigitColor>
  std::string Digits(int unitsX, int y, int slots, int pitch, int width, int height,
                     DigitColor digitColor) const {
    std::string shown;
    for (int k = slots - 1; k >= 0; --k) {
      const Rgb c = At(unitsX - pitch * k + width / 2, y + height / 2);
      if (c == Rgb{0, 0, 0}) {
        if (!shown.empty()) shown += '_';
        continue;
      }
      char digit = '?';
      for (int d = 0; d < 10; ++d)
        if (c == digitColor(d)) digit = char('0' + d);
      shown += digit;
    }
    return shown;
  }

private:
  int Byte(size_t at) const { return static_cast<unsigned char>(data_[at]); }
  std::string data_;
};

} // namespace stand_in
