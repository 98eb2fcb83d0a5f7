/*
 * Drawing primitives and file writers for Picture, where pure black is the transparent key. Every
 * fill colour passes through Visible so drawn pixels never become the key, while Outline and Blit
 * read black as empty space. Shapes are drawn by testing each pixel centre (x + 0.5, y + 0.5)
 * within a clipped bounding box. Shaded variants scale the colour by a factor that depends on
 * position, through Scale. WriteBmp and WriteJpeg write the finished picture row by row.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>

namespace datagen {

// Clamps to 0..255 and rounds to the nearest value by adding 0.5 before truncation, capped at 255:
// 127.6 gives 128, -3 gives 0 and 300 gives 255.
static uint8_t Clamp8(double v) { return uint8_t(std::clamp(v, 0.0, 255.0) + 0.5 > 255.0 ? 255.0 : std::clamp(v, 0.0, 255.0) + 0.5); }

Rgb Visible(Rgb c) {
  // Only exact black is lifted, to dark grey (8, 8, 8); a near-black colour such as (0, 0, 1)
  // already differs from the key and passes unchanged.
  if (c.r == 0 && c.g == 0 && c.b == 0) return Rgb{8, 8, 8};
  return c;
}

// Each channel is a + (b - a) * t, rounded by Clamp8: mixing (0, 0, 0) with (200, 100, 0) at t =
// 0.5 gives (100, 50, 0).
Rgb Mix(Rgb a, Rgb b, double t) {
  return Visible(Rgb{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t),
                     Clamp8(a.b + (b.b - a.b) * t)});
}

Rgb Scale(Rgb c, double k) { return Visible(Rgb{Clamp8(c.r * k), Clamp8(c.g * k), Clamp8(c.b * k)}); }

void FillRect(Picture& p, int x, int y, int w, int h, Rgb c) {
  c = Visible(c);
  for (int yy = std::max(0, y); yy < std::min(p.height, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(p.width, x + w); ++xx) p.At(xx, yy) = c;
}

static void EllipseImpl(Picture& p, double cx, double cy, double rx, double ry, Rgb c, bool shade) {
  if (rx <= 0 || ry <= 0) return;
  int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
  int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      double d = dx * dx + dy * dy;
      if (d > 1.0 || !p.Inside(x, y)) continue;
      if (!shade) {
        p.At(x, y) = Visible(c);
        continue;
      }
      // Light from the upper left.
      double lx = dx + 0.35, ly = dy + 0.35;
      double l = std::sqrt(lx * lx + ly * ly);
      // k is 1.25 at the light spot (dx = dy = -0.35, l = 0) and about 0.95 at the centre (l ≈
      // 0.49). It bottoms out at 0.41 once l reaches 1.4.
      double k = 1.25 - 0.6 * std::min(l, 1.4);
      p.At(x, y) = Scale(c, k);
    }
}

void FillEllipse(Picture& p, double cx, double cy, double rx, double ry, Rgb c) {
  EllipseImpl(p, cx, cy, rx, ry, c, false);
}
void ShadeEllipse(Picture& p, double cx, double cy, double rx, double ry, Rgb c) {
  EllipseImpl(p, cx, cy, rx, ry, c, true);
}

// Even-odd ray test: each edge crossed by the ray from (x, y) towards +x flips the result. j
// trails i and starts at the last vertex, so the closing edge counts. The half-open check skips
// horizontal edges, which keeps the divisor nonzero.
static bool InPolygon(const std::vector<std::pair<double, double>>& pts, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const auto& a = pts[i];
    const auto& b = pts[j];
    if ((a.second > y) != (b.second > y) &&
        x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first)
      in = !in;
  }
  return in;
}

static void PolygonImpl(Picture& p, const std::vector<std::pair<double, double>>& pts, Rgb c, bool shade) {
  if (pts.size() < 3) return;
  double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
  for (auto& q : pts) {
    minx = std::min(minx, q.first);
    maxx = std::max(maxx, q.first);
    miny = std::min(miny, q.second);
    maxy = std::max(maxy, q.second);
  }
  for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y)
    for (int x = int(std::floor(minx)); x <= int(std::ceil(maxx)); ++x) {
      if (!p.Inside(x, y) || !InPolygon(pts, x + 0.5, y + 0.5)) continue;
      if (!shade) {
        p.At(x, y) = Visible(c);
        continue;
      }
      // tx and ty run from 0 to 1 across the box, so the factor falls from 1.2 at the top-left
      // corner to 0.3 at the bottom-right. The max with 1.0 stops a box thinner than a pixel from
      // dividing by a tiny span.
      double tx = (x + 0.5 - minx) / std::max(1.0, maxx - minx);
      double ty = (y + 0.5 - miny) / std::max(1.0, maxy - miny);
      p.At(x, y) = Scale(c, 1.2 - 0.45 * (tx + ty));
    }
}

void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Rgb c) {
  PolygonImpl(p, pts, c, false);
}
void ShadePolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Rgb c) {
  PolygonImpl(p, pts, c, true);
}

void DrawLine(Picture& p, double x0, double y0, double x1, double y1, double width, Rgb c) {
  c = Visible(c);
  double len = std::hypot(x1 - x0, y1 - y0);
  // Two disc stamps per pixel of length leave no gaps. A zero-length line still stamps at both
  // ends (steps = 1).
  int steps = std::max(1, int(len * 2));
  double r = width / 2;
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    for (int yy = int(std::floor(y - r)); yy <= int(std::ceil(y + r)); ++yy)
      for (int xx = int(std::floor(x - r)); xx <= int(std::ceil(x + r)); ++xx) {
        double dx = xx + 0.5 - x, dy = yy + 0.5 - y;
        // The extra 0.25 lets hairlines of width 0 or 1 still hit the pixel under each point.
        if (dx * dx + dy * dy <= r * r + 0.25) p.Set(xx, yy, c);
      }
  }
}

void Outline(Picture& p, Rgb c) {
  c = Visible(c);
  // Neighbours are read from an untouched copy, so outline pixels painted in this pass don't count
  // as solid and can't thicken the band. Only the four edge neighbours count, and pixels beyond
  // the edge are empty.
  Picture src = p;
  auto solid = [&](int x, int y) {
    if (!src.Inside(x, y)) return false;
    const Rgb& q = src.At(x, y);
    return q.r || q.g || q.b;
  };
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
        p.At(x, y) = c;
}

void Blit(Picture& dst, const Picture& src, int x, int y) {
  for (int yy = 0; yy < src.height; ++yy)
    for (int xx = 0; xx < src.width; ++xx) {
      const Rgb& q = src.At(xx, yy);
      if (q.r || q.g || q.b) dst.Set(x + xx, y + yy, q);
    }
}

Picture MirrorX(const Picture& src) {
  Picture out(src.width, src.height);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) out.At(src.width - 1 - x, y) = src.At(x, y);
  return out;
}

static void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
static void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

bool WriteBmp(const std::string& path, const Picture& p) {
  // Each row is padded to a multiple of four bytes: width 5 needs 15 bytes, stored as 16.
  const uint32_t rowBytes = (uint32_t(p.width) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * uint32_t(p.height);
  std::vector<uint8_t> v;
  v.reserve(54 + imageBytes);
  v.push_back('B');
  v.push_back('M');
  Put32(v, 54 + imageBytes);
  Put32(v, 0);
  // The 54 bytes before the pixels are the 14-byte file header and the 40-byte info header.
  Put32(v, 54);
  Put32(v, 40);
  Put32(v, uint32_t(p.width));
  Put32(v, uint32_t(p.height)); // bottom-up rows
  Put16(v, 1);
  Put16(v, 24);
  Put32(v, 0);
  Put32(v, imageBytes);
  Put32(v, 2835);
  Put32(v, 2835);
  Put32(v, 0);
  Put32(v, 0);
  // A positive height means the rows are stored bottom-up, so the last picture row comes first,
  // each pixel as blue, green, red.
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) {
      const Rgb& c = p.At(x, y);
      v.push_back(c.b);
      v.push_back(c.g);
      v.push_back(c.r);
    }
    for (uint32_t k = uint32_t(p.width) * 3; k < rowBytes; ++k) v.push_back(0);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(v.data(), 1, v.size(), f) == v.size();
  // The result of fclose is checked too, so a failed final flush also returns false.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

bool WriteJpeg(const std::string& path, const Picture& p, int quality) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(p.width);
  cinfo.image_height = JDIMENSION(p.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE forces baseline-compatible quantisation tables.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(p.width) * 3);
  // Each row is copied into one reused RGB buffer. next_scanline advances as each row is written.
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = int(cinfo.next_scanline);
    for (int x = 0; x < p.width; ++x) {
      const Rgb& c = p.At(x, y);
      row[size_t(x) * 3] = c.r;
      row[size_t(x) * 3 + 1] = c.g;
      row[size_t(x) * 3 + 2] = c.b;
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

} // namespace datagen
