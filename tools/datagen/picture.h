// Pictures in memory and the drawing primitives the image generators share.
// Pure black (0, 0, 0) is the game's transparent key colour: backgrounds of sprites, icons and
// glyphs stay pure black and every visible pixel is kept above it (see Visible()).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels; // row-major

  Picture() = default;
  Picture(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgb& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Rgb& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  void Set(int x, int y, Rgb c) {
    if (Inside(x, y)) At(x, y) = c;
  }
};

// Deterministic generator for art and sound (not the game's battle generator).
class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return uint32_t(state_ >> 16);
  }
  double Unit() { return Next() / 4294967296.0; }         // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); } // [lo, hi]

private:
  uint64_t state_;
};

// A colour never pure black: the key colour is kept for transparency.
Rgb Visible(Rgb c);
Rgb Mix(Rgb a, Rgb b, double t); // t = 0 gives a, 1 gives b
Rgb Scale(Rgb c, double k);      // brightness factor, saturating

// Shapes. Shaded shapes light from the upper left: centre colour at the light spot, darker
// towards the far edge. Every shape keeps the key colour out (colours pass through Visible).
void FillRect(Picture& p, int x, int y, int w, int h, Rgb c);
void FillEllipse(Picture& p, double cx, double cy, double rx, double ry, Rgb c);
void ShadeEllipse(Picture& p, double cx, double cy, double rx, double ry, Rgb c);
void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Rgb c);
void ShadePolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Rgb c);
void DrawLine(Picture& p, double x0, double y0, double x1, double y1, double width, Rgb c);
// A dark outline one pixel wide around every non-black region (drawn onto black pixels only).
void Outline(Picture& p, Rgb c = {12, 12, 16});
// Copy src onto dst at (x, y), skipping pure black.
void Blit(Picture& dst, const Picture& src, int x, int y);
Picture MirrorX(const Picture& src);

// Files. Return false when the file could not be written. Paths are UTF-8.
bool WriteBmp(const std::string& path, const Picture& p);              // 24-bit
bool WriteJpeg(const std::string& path, const Picture& p, int quality); // baseline JPEG

} // namespace datagen
