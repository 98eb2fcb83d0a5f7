/*
 * Builds generated art from per-pixel helpers. Blend mixes a colour in by coverage through Lerp,
 * and AddLight adds light with saturation; both skip pixels outside the picture. Disc, Ring and
 * Glow write only through these two helpers. A pixel with all three channels zero is the key
 * colour: Shrink, KeyClean and PlayerShotColours leave it transparent and pass the art they keep
 * through Visible. Noise and Fbm hash seeded integer lattice points, which can wrap so backgrounds
 * tile. StrokeChar and BlockText both read one glyph table through GlyphRows.
 */
#include "images_common.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace datagen::img {

std::string DataPath(const std::string& dataDir, const char* rel) { return dataDir + "/" + rel; }

Picture NewSheet(int across, int down, int cw, int ch) { return Picture(across * cw, down * ch); }

void PutCell(Picture& sheet, int index, int across, const Picture& cell) {
  // Turns the cell index into a pixel origin using the cell's own size. For example, index 5 with
  // across 4 is column 1, row 1, so the origin is (cell.width, cell.height).
  const int ox = (index % across) * cell.width, oy = (index / across) * cell.height;
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x)
      if (sheet.Inside(ox + x, oy + y)) sheet.At(ox + x, oy + y) = cell.At(x, y);
}

// Adding 0.5 before truncating rounds to the nearest value, and the clamp saturates. For example,
// 12.4 becomes 12 and 300 becomes 255.
static uint8_t Sat(double v) { return uint8_t(std::clamp(v + 0.5, 0.0, 255.0)); }

// The channels are summed as ints, so 200 + 100 gives 255 rather than wrapping to 44.
Rgb Add(Rgb a, Rgb b) { return Rgb{Sat(a.r + b.r), Sat(a.g + b.g), Sat(a.b + b.b)}; }

Rgb Lerp(Rgb a, Rgb b, double t) {
  // The clamp stops Lerp from extrapolating. For example, a.r = 100, b.r = 200 and t = 0.25 give
  // 125.
  t = std::clamp(t, 0.0, 1.0);
  return Rgb{Sat(a.r + (b.r - a.r) * t), Sat(a.g + (b.g - a.g) * t), Sat(a.b + (b.b - a.b) * t)};
}

void Blend(Picture& p, int x, int y, Rgb c, double a) {
  // Zero or negative coverage leaves the pixel untouched. Coverage above 1 is capped below, so the
  // result never overshoots c.
  if (!p.Inside(x, y) || a <= 0) return;
  Rgb& d = p.At(x, y);
  d = Lerp(d, c, std::min(a, 1.0));
}

void AddLight(Picture& p, int x, int y, Rgb c, double k) {
  if (!p.Inside(x, y) || k <= 0) return;
  Rgb& d = p.At(x, y);
  // The light is scaled by k and then saturated. For example, d.r = 200, c.r = 100 and k = 0.8
  // give 280, stored as 255.
  d = Rgb{Sat(d.r + c.r * k), Sat(d.g + c.g * k), Sat(d.b + c.b * k)};
}

void Glow(Picture& p, double cx, double cy, double r, Rgb c, double strength, double falloff) {
  if (r <= 0) return;
  // Bounding box of the circle, clipped to the picture. Floor and ceil keep partly covered pixels
  // inside it.
  const int x0 = std::max(0, int(std::floor(cx - r))), x1 = std::min(p.width - 1, int(std::ceil(cx + r)));
  const int y0 = std::max(0, int(std::floor(cy - r))), y1 = std::min(p.height - 1, int(std::ceil(cy + r)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // The distance is measured from the pixel centre (hence the +0.5) and divided by r. With
      // falloff 2, d = 0.5 adds strength * 0.25.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d >= 1) continue;
      AddLight(p, x, y, c, strength * std::pow(1 - d, falloff));
    }
}

void Disc(Picture& p, double cx, double cy, double r, Rgb c, double alpha) {
  if (r <= 0) return;
  // The extra one-pixel margin is needed because the coverage ramp reaches half a pixel past r.
  const int x0 = std::max(0, int(std::floor(cx - r - 1))), x1 = std::min(p.width - 1, int(std::ceil(cx + r + 1)));
  const int y0 = std::max(0, int(std::floor(cy - r - 1))), y1 = std::min(p.height - 1, int(std::ceil(cy + r + 1)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Pixels with d up to r - 0.5 are fully covered and pixels from r + 0.5 outward get nothing.
      // For example, r = 4 and d = 4.2 give coverage 0.3.
      const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
      Blend(p, x, y, c, cover * alpha);
    }
}

void Ring(Picture& p, double cx, double cy, double r, double width, Rgb c, double alpha) {
  const double ro = r + width / 2;
  const int x0 = std::max(0, int(std::floor(cx - ro - 1))), x1 = std::min(p.width - 1, int(std::ceil(cx + ro + 1)));
  const int y0 = std::max(0, int(std::floor(cy - ro - 1))), y1 = std::min(p.height - 1, int(std::ceil(cy + ro + 1)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Here d is the distance from the ring's centre-line circle. The same half-pixel ramp is
      // applied around a band of half-width width / 2.
      const double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
      const double cover = std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
      Blend(p, x, y, c, cover * alpha);
    }
}

std::vector<std::pair<double, double>> StarPoints(double cx, double cy, double rOuter, double rInner, int points,
                                                  double angle) {
  std::vector<std::pair<double, double>> v;
  // Makes 2 * points vertices, alternating a tip and a notch, pi / points apart. Five points give
  // 10 vertices 36 degrees apart; zero or fewer points give an empty list.
  for (int i = 0; i < points * 2; ++i) {
    const double a = angle + kPi * i / points;
    const double r = (i % 2) ? rInner : rOuter;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return v;
}

std::vector<std::pair<double, double>> Placed(const std::vector<std::pair<double, double>>& rel, double cx, double cy,
                                              double angle, double scale) {
  std::vector<std::pair<double, double>> v;
  const double c = std::cos(angle), s = std::sin(angle);
  for (auto& q : rel) {
    const double x = q.first * scale, y = q.second * scale;
    // Each point is scaled, then rotated, then moved to (cx, cy). Because screen y points down, a
    // positive angle turns clockwise on screen.
    v.push_back({cx + x * c - y * s, cy + x * s + y * c});
  }
  return v;
}

void Gear(Picture& p, double cx, double cy, double r, Rgb c) {
  std::vector<std::pair<double, double>> v;
  for (int i = 0; i < 32; ++i) {
    const double a = i * kPi / 16;
    // Uses 32 vertices 11.25 degrees apart, and (i / 2) % 2 alternates pairs of vertices. Vertices
    // 0 and 1 sit at r and vertices 2 and 3 at 0.72 r, giving 8 teeth, each two vertices wide.
    const double rr = (i / 2) % 2 ? r * 0.72 : r;
    v.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  ShadePolygon(p, v, c);
  // The hub is a disc of 0.3 r in Scale(c, 0.55), drawn over the wheel.
  Disc(p, cx, cy, r * 0.3, Scale(c, 0.55));
}

Picture Shrink(const Picture& src, int w, int h) {
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Finds the source span for a target column. For example, src.width 10 and w 4 give x = 1 a
      // span from 2 to 5. The max keeps at least one source pixel when enlarging.
      const int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
      const int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
      int art = 0, all = 0, r = 0, g = 0, b = 0;
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
          const Rgb& c = src.At(xx, yy);
          ++all;
          // Key pixels count toward the area but not toward the colour average.
          if (!(c.r || c.g || c.b)) continue;
          ++art;
          r += c.r, g += c.g, b += c.b;
        }
      // A third of the area is enough: 3 art pixels out of 9 produce art. Anything less stays key
      // colour.
      if (art * 3 >= all && art > 0) out.At(x, y) = Visible(Rgb{uint8_t(r / art), uint8_t(g / art), uint8_t(b / art)});
    }
  return out;
}

void KeyClean(Picture& p, int threshold) {
  for (Rgb& c : p.pixels) {
    // Only the brightest channel is tested. With threshold 40, the pixel (30, 20, 10) becomes key
    // colour.
    const int m = std::max({c.r, c.g, c.b});
    if (m < threshold) c = Rgb{};
    else c = Visible(c);
  }
}

void PlayerShotColours(Picture& p) {
  struct Stop {
    double at;
    Rgb c;
  };
  static const Stop kRamp[] = {{0.0, {60, 28, 6}},       {0.3, {165, 85, 10}}, {0.6, {255, 195, 40}},
                               {0.85, {255, 240, 140}}, {1.0, {255, 255, 235}}};
  for (Rgb& c : p.pixels) {
    if (!(c.r || c.g || c.b)) continue;
    // Lifted towards the pale end: a shot reads white-hot with an amber edge, which no tint of
    // the enemies' bullets (saturated colours over a dark rim) gives.
    const double luma = std::pow((0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0, 0.65);
    // Steps k forward to the first stop at or above luma, stopping at the last stop. For example,
    // luma 0.7 gives k = 3, which blends the 0.6 and 0.85 stops with t = 0.4. Luma 0 gives the
    // first stop exactly.
    size_t k = 1;
    while (k + 1 < std::size(kRamp) && luma > kRamp[k].at) ++k;
    const Stop& a = kRamp[k - 1];
    const Stop& b = kRamp[k];
    c = Visible(Lerp(a.c, b.c, (luma - a.at) / (b.at - a.at)));
  }
}

static double Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits and divides by 2^24, so the result lies in [0, 1).
  return (h & 0xFFFFFF) / double(0x1000000);
}

double Noise(double x, double y, uint32_t seed, int px, int py) {
  const double fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  const double tx = x - fx, ty = y - fy;
  // Quintic easing: no visible lattice creases when a background is stretched.
  const double sx = tx * tx * tx * (tx * (tx * 6 - 15) + 10), sy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
  // A true modulo for negative lattice indices: -1 with period 8 gives 7. A period of zero or less
  // turns wrapping off.
  auto wrap = [](int v, int period) { return period > 0 ? ((v % period) + period) % period : v; };
  const int x0 = wrap(ix, px), x1 = wrap(ix + 1, px), y0 = wrap(iy, py), y1 = wrap(iy + 1, py);
  const double a = Hash(x0, y0, seed), b = Hash(x1, y0, seed), c = Hash(x0, y1, seed), d = Hash(x1, y1, seed);
  // Blends the four corner hashes bilinearly with the eased weights. Those weights stay in [0, 1],
  // so the result stays within the corner values.
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

double Fbm(double x, double y, uint32_t seed, int octaves, int px, int py) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed offset. The periods double along with the coordinates, so
    // every layer tiles with the same period in the caller's units.
    sum += amp * Noise(x, y, seed + uint32_t(o) * 101u, px, py);
    norm += amp;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    amp *= 0.5;
  }
  // The sum is divided by the total amplitude, so the result stays in [0, 1] for any octave count
  // above zero.
  return sum / norm;
}

namespace {

// Holds one character and seven row masks, read by GlyphRows.
struct GlyphDef {
  char ch;
  uint8_t rows[7];
};

// 5 x 7 letter shapes, bit 4 the leftmost column.
constexpr GlyphDef kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04}}, {'x', {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
};

} // namespace

const uint8_t* GlyphRows(char ch) {
  // Linear search, where the first match wins. Characters not in the table, such as lowercase
  // letters other than 'x', give nullptr.
  for (const GlyphDef& g : kGlyphs)
    if (g.ch == ch) return g.rows;
  return nullptr;
}

void StrokeChar(Picture& p, char ch, double x, double y, double sx, double sy, double r, Rgb c) {
  const uint8_t* rows = GlyphRows(ch);
  if (!rows) return;
  auto on = [&](int col, int row) {
    // Cells outside the 5 x 7 grid count as unset, so the neighbour tests below need no edge
    // cases.
    if (col < 0 || col > 4 || row < 0 || row > 6) return false;
    return ((rows[row] >> (4 - col)) & 1) != 0;
  };
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col) {
      if (!on(col, row)) continue;
      const double px = x + col * sx, py = y + row * sy;
      Disc(p, px, py, r, c);
      // Links run only right and down, so each joint between set cells is drawn once.
      if (on(col + 1, row)) DrawLine(p, px, py, px + sx, py, 2 * r, c);
      if (on(col, row + 1)) DrawLine(p, px, py, px, py + sy, 2 * r, c);
      // Diagonals only where no orthogonal path joins the two cells.
      if (on(col + 1, row + 1) && !on(col + 1, row) && !on(col, row + 1))
        DrawLine(p, px, py, px + sx, py + sy, 2 * r, c);
      if (on(col - 1, row + 1) && !on(col - 1, row) && !on(col, row + 1))
        DrawLine(p, px, py, px - sx, py + sy, 2 * r, c);
    }
}

void BlockText(Picture& p, const char* s, int x, int y, int bw, int bh, Rgb c) {
  // Each character advances 6 blocks: five columns of glyph plus one gap. A character with no
  // glyph still takes its space.
  for (; *s; ++s, x += 6 * bw) {
    const uint8_t* rows = GlyphRows(*s);
    if (!rows) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if ((rows[row] >> (4 - col)) & 1) FillRect(p, x + col * bw, y + row * bh, bw, bh, c);
  }
}

} // namespace datagen::img
