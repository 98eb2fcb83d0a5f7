/*
 * Implements the drawing vocabulary declared in sprites_art.h. Each helper turns canvas fractions
 * into pixels through the Canvas X, Y and R scalers, then calls the picture primitives on c.pic.
 * Sizes taken through R are clamped to small minimums, so thin parts still cover a pixel on tiny
 * sprites. Composite parts such as limbs, eyes, wings, tails and flames stack several primitives
 * in a fixed order, each painting over the last. Finish outlines c.pic with kOutline, and the
 * rotate helpers return new pictures instead of changing their input.
 */
#include "sprites_art.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

std::vector<std::pair<double, double>> ToPixels(const Canvas& c, Pts pts) {
  std::vector<std::pair<double, double>> v;
  v.reserve(pts.size());
  for (const auto& q : pts) v.emplace_back(c.X(q.first), c.Y(q.second));
  return v;
}

// For example, 0.02 on a 26-pixel shorter side is 0.52 pixels, which becomes 1.
double Width(const Canvas& c, double f) { return std::max(1.0, c.R(f)); }

} // namespace

void Ell(Canvas& c, double fx, double fy, double frx, double fry, Rgb col) {
  // Radii scale by width and height separately, unlike Dot and Ball: on a 60x28 canvas, frx 0.25
  // gives 15 pixels and fry 0.3 gives 8.4 pixels.
  ShadeEllipse(c.pic, c.X(fx), c.Y(fy), c.X(frx), c.Y(fry), col);
}

void Flat(Canvas& c, double fx, double fy, double frx, double fry, Rgb col) {
  FillEllipse(c.pic, c.X(fx), c.Y(fy), c.X(frx), c.Y(fry), col);
}

void Dot(Canvas& c, double fx, double fy, double fr, Rgb col) {
  double r = std::max(0.6, c.R(fr));
  FillEllipse(c.pic, c.X(fx), c.Y(fy), r, r, col);
}

void Ball(Canvas& c, double fx, double fy, double fr, Rgb col) {
  double r = std::max(0.6, c.R(fr));
  ShadeEllipse(c.pic, c.X(fx), c.Y(fy), r, r, col);
}

void Poly(Canvas& c, Pts pts, Rgb col) { ShadePolygon(c.pic, ToPixels(c, pts), col); }

void FlatPoly(Canvas& c, Pts pts, Rgb col) { FillPolygon(c.pic, ToPixels(c, pts), col); }

void Line(Canvas& c, double fx0, double fy0, double fx1, double fy1, double fwidth, Rgb col) {
  DrawLine(c.pic, c.X(fx0), c.Y(fy0), c.X(fx1), c.Y(fy1), Width(c, fwidth), col);
}

// Three layers, drawn in this order. First a full-width stroke at 0.62 brightness, shifted down a
// fifth of the width as the underside. Then a 70 percent stroke in the true colour, shifted up a
// tenth. Last a joint disc at the end point. With a 10-pixel width that gives a 10-pixel stroke at
// +2, a 7-pixel stroke at -1 and a disc of radius 5.5.
void Limb(Canvas& c, double fx0, double fy0, double fx1, double fy1, double fwidth, Rgb col) {
  double wpx = Width(c, fwidth);
  DrawLine(c.pic, c.X(fx0), c.Y(fy0) + wpx * 0.2, c.X(fx1), c.Y(fy1) + wpx * 0.2, wpx, Scale(col, 0.62));
  DrawLine(c.pic, c.X(fx0), c.Y(fy0) - wpx * 0.1, c.X(fx1), c.Y(fy1) - wpx * 0.1, std::max(1.0, wpx * 0.7),
           col);
  FillEllipse(c.pic, c.X(fx1), c.Y(fy1), wpx * 0.55, wpx * 0.55, Scale(col, 0.85));
}

void Shine(Canvas& c, double fx, double fy, double fr) {
  double r = std::max(0.6, c.R(fr));
  FillEllipse(c.pic, c.X(fx), c.Y(fy), r, r * 0.8, Rgb{250, 250, 245});
}

// The radius is floored at one pixel, and each style returns once drawn. Round and Angry share the
// white, iris and pupil layers, with iris and pupil nudged left and down; Angry then adds a brow.
void Eye(Canvas& c, double fx, double fy, double fr, Rgb iris, EyeStyle style) {
  double r = std::max(1.0, c.R(fr));
  double x = c.X(fx), y = c.Y(fy);
  switch (style) {
  case EyeStyle::Dot:
    FillEllipse(c.pic, x, y, r * 0.7, r * 0.8, kInk);
    if (r >= 1.8) c.pic.Set(int(x - r * 0.3), int(y - r * 0.35), kWhite);
    return;
  case EyeStyle::Glow:
    FillEllipse(c.pic, x, y, r * 1.15, r, Scale(iris, 0.55));
    FillEllipse(c.pic, x, y, r * 0.85, r * 0.7, iris);
    FillEllipse(c.pic, x - r * 0.2, y - r * 0.15, r * 0.4, r * 0.35, Mix(iris, kWhite, 0.8));
    return;
  case EyeStyle::Slit:
    FillEllipse(c.pic, x, y, r, r * 0.9, iris);
    FillEllipse(c.pic, x, y, std::max(0.6, r * 0.25), r * 0.8, kInk);
    return;
  case EyeStyle::Round:
  case EyeStyle::Angry:
    FillEllipse(c.pic, x, y, r * 0.85, r, kWhite);
    FillEllipse(c.pic, x - r * 0.2, y + r * 0.1, r * 0.55, r * 0.65, iris);
    FillEllipse(c.pic, x - r * 0.25, y + r * 0.1, r * 0.3, r * 0.38, kInk);
    if (r >= 2.0) c.pic.Set(int(x - r * 0.45), int(y - r * 0.3), kWhite);
    if (style == EyeStyle::Angry) {
      // A heavy brow slanting down towards the nose (the creature faces left).
      DrawLine(c.pic, x - r * 1.1, y - r * 1.0, x + r * 1.0, y - r * 0.35, std::max(1.0, r * 0.55), kInk);
    }
    return;
  }
}

// Splits the pixel span x0..x1 into count equal teeth that point down by len; a count below one
// returns before the division. For example, 0.06 to 0.3 on an 80-pixel width is 4.8 to 24 pixels,
// so 5 teeth are 3.84 pixels wide each.
void Fangs(Canvas& c, double fx0, double fx1, double fy, double flen, int count) {
  if (count < 1) return;
  double x0 = c.X(fx0), x1 = c.X(fx1), y = c.Y(fy), len = c.R(flen);
  double step = (x1 - x0) / count;
  for (int i = 0; i < count; ++i) {
    double a = x0 + step * i, b = a + step;
    FillPolygon(c.pic, {{a, y}, {b, y}, {(a + b) / 2, y + len}}, kWhite);
  }
}

void Mouth(Canvas& c, double fx0, double fy0, double fx1, double fy1, double fwidth) {
  Line(c, fx0, fy0, fx1, fy1, fwidth, Rgb{90, 20, 30});
}

void Horn(Canvas& c, double fx, double fy, double tx, double ty, double spread, Rgb col) {
  // Triangle from a root of the given width (perpendicular to the horn) to the tip.
  double x0 = c.X(fx), y0 = c.Y(fy), x1 = c.X(tx), y1 = c.Y(ty);
  // The length floor keeps the division finite when root and tip coincide; the triangle then
  // collapses to that point.
  double dx = x1 - x0, dy = y1 - y0, len = std::max(1e-6, std::hypot(dx, dy));
  // (nx, ny) is the unit normal to the horn axis, so the two base corners sit half the root width
  // either side of the root.
  double nx = -dy / len, ny = dx / len, s = c.R(spread) / 2;
  ShadePolygon(c.pic, {{x0 + nx * s, y0 + ny * s}, {x1, y1}, {x0 - nx * s, y0 - ny * s}}, col);
}

void BatWing(Canvas& c, double rootX, double rootY, double tipX, double tipY, double lowX, double lowY,
             Rgb col) {
  // Membrane with a scalloped trailing edge between the tip and the low corner.
  std::vector<std::pair<double, double>> pts{{c.X(rootX), c.Y(rootY)}, {c.X(tipX), c.Y(tipY)}};
  const int scallops = 3;
  for (int i = 1; i <= scallops; ++i) {
    double t = double(i) / scallops;
    double ex = tipX + (lowX - tipX) * t, ey = tipY + (lowY - tipY) * t;
    // Edge points fall at t = 1/3, 2/3 and 1 from tip to low corner, and each scallop middle sits
    // half a step earlier before being pulled in. The polygon is therefore root, tip, then
    // alternating middle and edge points, eight vertices in all.
    double mx = tipX + (lowX - tipX) * (t - 0.5 / scallops), my = tipY + (lowY - tipY) * (t - 0.5 / scallops);
    // Pull the middle of each scallop towards the root.
    mx += (rootX - mx) * 0.22;
    my += (rootY - my) * 0.22;
    pts.emplace_back(c.X(mx), c.Y(my));
    pts.emplace_back(c.X(ex), c.Y(ey));
  }
  ShadePolygon(c.pic, pts, col);
  DrawLine(c.pic, c.X(rootX), c.Y(rootY), c.X(tipX), c.Y(tipY), std::max(1.0, c.R(0.04)), Scale(col, 0.55));
}

void FeatherWing(Canvas& c, double rootX, double rootY, double tipX, double tipY, double lowX, double lowY,
                 Rgb col, int feathers) {
  Poly(c, {{rootX, rootY}, {tipX, tipY}, {lowX, lowY}}, col);
  // Feather tips along the trailing edge, each a small shaded ellipse.
  for (int i = 0; i < feathers; ++i) {
    // Feathers centre on equal slices of the trailing edge and are pulled 18 percent towards the
    // root. A feathers value of zero or less draws only the triangle and the leading-edge line.
    double t = (i + 0.5) / feathers;
    double ex = tipX + (lowX - tipX) * t, ey = tipY + (lowY - tipY) * t;
    double px = ex + (rootX - ex) * 0.18, py = ey + (rootY - ey) * 0.18;
    double rr = 0.55 * std::hypot(c.X(lowX - tipX), c.Y(lowY - tipY)) / feathers;
    ShadeEllipse(c.pic, c.X(px), c.Y(py), std::max(1.0, rr), std::max(1.0, rr * 1.3), Scale(col, 0.92));
  }
  DrawLine(c.pic, c.X(rootX), c.Y(rootY), c.X(tipX), c.Y(tipY), std::max(1.0, c.R(0.035)), Mix(col, kWhite, 0.4));
}

void Fin(Canvas& c, double ax, double ay, double bx, double by, double tipX, double tipY, Rgb col) {
  Poly(c, {{ax, ay}, {tipX, tipY}, {bx, by}}, col);
  // Rays.
  for (int i = 1; i <= 2; ++i) {
    double t = i / 3.0;
    double rx = ax + (bx - ax) * t, ry = ay + (by - ay) * t;
    Line(c, rx, ry, rx + (tipX - rx) * 0.8, ry + (tipY - ry) * 0.8, 0.02, Scale(col, 0.7));
  }
}

// Width is interpolated by point index, not by distance. Each segment is split into four
// sub-strokes, each at its starting width: a darker full stroke under a 60 percent stroke raised
// by a tenth of the width. Fewer than two points draw nothing.
void Tail(Canvas& c, Pts path, double fwidthStart, double fwidthEnd, Rgb col) {
  std::vector<std::pair<double, double>> v(path.begin(), path.end());
  if (v.size() < 2) return;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    double t0 = double(i) / (v.size() - 1), t1 = double(i + 1) / (v.size() - 1);
    double w0 = fwidthStart + (fwidthEnd - fwidthStart) * t0;
    double w1 = fwidthStart + (fwidthEnd - fwidthStart) * t1;
    // Sub-steps so the width tapers smoothly.
    for (int k = 0; k < 4; ++k) {
      double a = k / 4.0, b = (k + 1) / 4.0;
      double wa = w0 + (w1 - w0) * a;
      double xa = v[i].first + (v[i + 1].first - v[i].first) * a;
      double ya = v[i].second + (v[i + 1].second - v[i].second) * a;
      double xb = v[i].first + (v[i + 1].first - v[i].first) * b;
      double yb = v[i].second + (v[i + 1].second - v[i].second) * b;
      Line(c, xa, ya, xb, yb, wa, Scale(col, 0.7));
      Line(c, xa, ya - 0.1 * wa, xb, yb - 0.1 * wa, wa * 0.6, col);
    }
  }
}

void Flame(Canvas& c, double fx, double fy, double frx, double fry, double leanX, uint64_t seed,
           int tongues) {
  // Layers from the red rim to the white core; each layer a body ellipse plus tongues that rise
  // (towards -y) and lean sideways by leanX.
  const Rgb layers[4] = {{200, 40, 20}, {245, 110, 30}, {255, 200, 60}, {255, 250, 210}};
  for (int layer = 0; layer < 4; ++layer) {
    // Reseeding each layer gives every layer the same tongue heights, so inner tongues stay
    // aligned with outer ones as k shrinks through 1, 0.78, 0.56 and 0.34.
    Rng rng(seed);
    double k = 1.0 - layer * 0.22;
    double cx = fx + leanX * 0.1 * layer, cy = fy + fry * 0.12 * layer;
    Flat(c, cx, cy, frx * k, fry * 0.55 * k, layers[layer]);
    for (int t = 0; t < tongues; ++t) {
      // Bases spread evenly from -0.75 to 0.75; a single tongue stays centred, which also avoids
      // dividing by zero.
      double off = (tongues == 1) ? 0.0 : (double(t) / (tongues - 1) - 0.5) * 1.5;
      double height = rng.Range(0.75, 1.15);
      double bx = cx + off * frx * 0.7 * k;
      double tipX = bx + leanX * height * k + off * frx * 0.25;
      double tipY = cy - fry * height * k;
      double half = frx * k / std::max(1, tongues) * 1.3;
      FlatPoly(c, {{bx - half, cy}, {tipX, tipY}, {bx + half, cy}}, layers[layer]);
    }
  }
}

void Finish(Canvas& c) { Outline(c.pic, kOutline); }

// Pixel (x, y) moves to (height - 1 - y, x), so the source's top-left corner ends top-right.
Picture RotateCW(const Picture& p) {
  Picture out(p.height, p.width);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) out.At(p.height - 1 - y, x) = p.At(x, y);
  return out;
}

Picture RotateCCW(const Picture& p) {
  Picture out(p.height, p.width);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) out.At(y, p.width - 1 - x) = p.At(x, y);
  return out;
}

Picture Rotate180(const Picture& p) {
  Picture out(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) out.At(p.width - 1 - x, p.height - 1 - y) = p.At(x, y);
  return out;
}

} // namespace datagen
