// Explosion animations (cell sheets baku01..baku11) and the single effect images: the bomb
// pictures of the seven elements, the large effect images kan01..kan09 and the beam piece efe01.
// Glows are cut to the key colour below a small brightness, so no dark fringe shows when a
// picture is drawn opaque with the key colour transparent.
#include <algorithm>
#include <cmath>

#include "images_common.h"
#include "images_parts.h"

namespace datagen::img {
namespace {

// Builds an Rgb from int channels by casting each to uint8_t; every call in this file passes
// values from 0 to 255.
constexpr Rgb C(int r, int g, int b) { return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)}; }

// ---- Explosions ----

struct BlastStyle {
  // The four colours form the heat ramp that HeatColour walks from hottest (core) down to coolest
  // (smokeColour); smokeColour is also the tint that late frames blend towards.
  Rgb core, mid, outer, smokeColour;
  double ring;      // shock ring strength (0 none)
  int sparks;       // flying sparks
  double smoke;     // how much the body turns to smoke as it fades (0..1)
  // Horizontal distances are divided by this before any radius test, so the blast is stretchX
  // times wider than tall; maxR also uses w / stretchX so a wide cell still fits.
  double stretchX;  // horizontal stretch of the body (wide blasts)
  double lumpiness; // noise on the outline
};

// Heat 0..1 to a colour through smoke, outer, mid, core.
Rgb HeatColour(const BlastStyle& s, double h) {
  // Three linear bands: below 0.3 smoke to outer, below 0.65 outer to mid, then mid to core. For
  // example h = 0.5 lands 0.2 / 0.35 ≈ 0.57 of the way from outer to mid.
  if (h < 0.3) return Lerp(s.smokeColour, s.outer, h / 0.3);
  if (h < 0.65) return Lerp(s.outer, s.mid, (h - 0.3) / 0.35);
  return Lerp(s.mid, s.core, (h - 0.65) / 0.35);
}

// One frame of a blast at time t (0 first frame .. 1 last) into a cell.
Picture BlastFrame(int w, int h, double t, const BlastStyle& s, uint32_t seed) {
  Picture p(w, h);
  const double cx = w / 2.0, cy = h / 2.0;
  // Largest ball radius, held to 92% of the half cell after undoing the stretch. A 32 x 32 cell
  // gives 16 * 0.92 = 14.72; baku07 (256 x 64, stretch 3.6) gives min(71.1, 64) / 2 * 0.92 =
  // 29.44.
  const double maxR = std::min(w / s.stretchX, double(h)) / 2.0 * 0.92;
  // Ease-out growth: fast at first, flat at the end. At t = 0.5, grow = 1 - 0.25 = 0.75.
  const double grow = 1 - (1 - t) * (1 - t);
  // The radius runs from 0.22 maxR on the first frame to 0.92 maxR on the last.
  const double R = maxR * (0.22 + 0.7 * grow);
  // Heat falls from 1 at t = 0 to 0 at t = 1, a little slower than linear early on.
  const double heat = std::pow(1 - t, 0.8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampling at pixel centres (+0.5) keeps the ball symmetric about the cell centre, and
      // dividing dx by stretchX measures distance in unstretched space.
      const double dx = (x + 0.5 - cx) / s.stretchX, dy = y + 0.5 - cy;
      const double a = std::atan2(dy, dx);
      // Noise is sampled on a circle of radius 2.2 around (5, 5) by angle, so the outline changes
      // smoothly with angle and closes without a seam. The t * 1.5 term makes the outline change
      // from frame to frame.
      const double edge = 1 + s.lumpiness * (Noise(std::cos(a) * 2.2 + 5, std::sin(a) * 2.2 + 5 + t * 1.5, seed) - 0.5);
      // d is the distance as a fraction of the lumpy radius; pixels with d >= 1 are skipped and
      // keep whatever the new Picture held.
      const double d = std::hypot(dx, dy) / (R * edge);
      if (d >= 1) continue;
      // Billows inside the ball; late frames break up into smoke holes.
      const double n = Fbm(dx / (R * 0.5) + 9, dy / (R * 0.5) + 9 + t * 2, seed + 7, 3);
      // Body strength falls off as 1 - d² towards the rim, and the billow noise scales it between
      // 0.7 and 1.3 times.
      const double body = (1 - d * d) * (0.7 + 0.6 * n);
      // From mid-life on, pixels whose noise is below a rising threshold are dropped, which opens
      // holes. At t = 0.8 the threshold is 0.33; at t = 1 it is 0.55.
      if (t > 0.5 && n < (t - 0.5) * 1.1) continue;
      // The 0.35 floor keeps some colour in the last frames when heat reaches 0; the clamp keeps
      // HeatColour inside its 0..1 bands.
      double hh = std::clamp(body * (0.35 + heat), 0.0, 1.0);
      Rgb c = HeatColour(s, hh);
      // The smoke blend starts at t = 0.35 and reaches full weight (times s.smoke) at t ≈ 0.975.
      // Styles with smoke 0 keep their pure heat colours.
      if (s.smoke > 0) c = Lerp(c, Scale(s.smokeColour, 0.8 + 0.5 * n), s.smoke * std::clamp((t - 0.35) * 1.6, 0.0, 1.0));
      // fade stays 1 until t = 2/3, then drops to 0 at t = 1, so brightness ends at 40%.
      const double fade = std::clamp((1 - t) * 3, 0.0, 1.0);
      p.At(x, y) = Scale(c, 0.4 + 0.6 * fade);
    }
  // The ring only shows between 5% and 80% of the animation.
  if (s.ring > 0 && t > 0.05 && t < 0.8) {
    // The ring radius moves outward from 0.35 maxR to 0.95 maxR at t = 0.8.
    const double rr = maxR * (0.35 + 0.75 * t);
    // The shock ring is light added to what lies under it, so it fades out instead of darkening.
    const double half = std::max(0.8, maxR * 0.05 * (1 - t));
    const Rgb rc = Lerp(s.core, s.mid, t);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double d = std::fabs(std::hypot((x + 0.5 - cx) / s.stretchX, y + 0.5 - cy) - rr);
        // Coverage is 1 within half - 0.5 of the ring line and falls linearly to 0 over the next
        // pixel, which smooths the edge.
        const double cover = std::clamp(half + 0.5 - d, 0.0, 1.0);
        // Ring light falls as (1 - t)² on top of the coverage.
        if (cover > 0) AddLight(p, x, y, rc, cover * s.ring * (1 - t) * (1 - t));
      }
  }
  // Each frame rebuilds the generator from the same seed, and each loop pass draws the same four
  // values even when it skips. Each spark therefore keeps its angle, speed, size and lifetime
  // across every frame of the sheet.
  Rng rng(seed * 31 + 5);
  for (int i = 0; i < s.sparks; ++i) {
    const double a = rng.Range(0, 2 * kPi), speed = rng.Range(0.5, 1.05), size = rng.Range(0.6, 1.4);
    const double r = maxR * speed * (0.2 + 0.85 * grow);
    // Each spark dies at its own random time between 0.6 and 1.0. For example, with limit 0.8 at t
    // = 0.4, life = 0.5.
    const double life = 1 - t / rng.Range(0.6, 1.0);
    if (life <= 0) continue;
    // The angle's x offset is multiplied back by stretchX so sparks spread over the same ellipse
    // as the body.
    const double sx = cx + r * std::cos(a) * s.stretchX, sy = cy + r * std::sin(a);
    // The spark radius never goes below 1.5 px, so sparks stay visible in the 16 x 16 cells of
    // baku09.
    Glow(p, sx, sy, std::max(1.5, maxR * 0.12 * size), s.core, life * 1.2, 1.2);
  }
  // The first frames flash white in the middle.
  if (t < 0.3) Glow(p, cx, cy, R * 0.9, C(255, 255, 240), (0.3 - t) / 0.3, 1.5);
  // Dim glow tails below the threshold 26 turn into the key colour, so no dark fringe shows around
  // the blast.
  KeyClean(p, 26);
  return p;
}

// Describes one sheet file: cells frames laid left to right in rows of across cells, each cell cw
// x ch pixels, all drawn with one style and one seed.
struct SheetGrid {
  const char* file;
  int cells, across, down, cw, ch;
  BlastStyle style;
  uint32_t seed;
};

// Field order is core, mid, outer, smokeColour, ring, sparks, smoke, stretchX, lumpiness.
const BlastStyle kFire{C(255, 250, 210), C(255, 190, 60), C(220, 70, 20), C(90, 80, 78), 0.0, 6, 0.6, 1.0, 0.45};
const BlastStyle kPlasma{C(240, 250, 255), C(120, 200, 255), C(40, 80, 220), C(50, 60, 110), 0.8, 8, 0.0, 1.0, 0.25};
const BlastStyle kBig{C(255, 255, 220), C(255, 200, 80), C(230, 80, 30), C(100, 90, 90), 0.7, 10, 0.7, 1.0, 0.5};
const BlastStyle kHuge{C(255, 255, 230), C(255, 210, 100), C(240, 90, 40), C(110, 100, 100), 1.0, 16, 0.6, 1.0, 0.55};
const BlastStyle kGreen{C(240, 255, 230), C(140, 255, 120), C(40, 170, 60), C(50, 90, 60), 0.6, 6, 0.0, 1.0, 0.3};
const BlastStyle kViolet{C(255, 230, 255), C(230, 120, 255), C(120, 40, 200), C(70, 50, 100), 0.9, 12, 0.3, 1.0, 0.5};
const BlastStyle kWide{C(255, 255, 235), C(255, 210, 110), C(240, 100, 40), C(110, 95, 95), 0.0, 14, 0.5, 3.6, 0.5};
const BlastStyle kSmoke{C(230, 225, 220), C(170, 165, 160), C(120, 115, 112), C(80, 78, 76), 0.0, 3, 0.9, 1.0, 0.6};
const BlastStyle kSpark{C(255, 255, 240), C(255, 230, 120), C(255, 150, 40), C(140, 80, 40), 0.0, 4, 0.0, 1.0, 0.2};
const BlastStyle kShock{C(230, 255, 255), C(140, 230, 255), C(60, 140, 220), C(40, 70, 110), 1.4, 0, 0.0, 1.0, 0.1};
const BlastStyle kCharge{C(255, 255, 240), C(255, 220, 120), C(255, 120, 60), C(120, 60, 40), 0.5, 6, 0.0, 1.0, 0.2};

// Each sheet has its own seed, so sheets that share a size still get different noise and sparks.
const SheetGrid kExplosionSheets[] = {
    {"エフェクト・Ｂ/baku01.bmp", 16, 8, 2, 32, 32, kFire, 101},
    {"エフェクト・Ｂ/baku02.bmp", 8, 8, 2, 32, 32, kPlasma, 102},
    {"エフェクト・Ｂ/baku03.bmp", 16, 9, 2, 64, 64, kBig, 103},
    {"エフェクト・Ｂ/baku04.bmp", 8, 4, 2, 128, 128, kHuge, 104},
    {"エフェクト・Ｂ/baku05.bmp", 10, 10, 1, 32, 32, kGreen, 105},
    {"エフェクト・Ｂ/baku06.bmp", 16, 8, 2, 96, 96, kViolet, 106},
    {"エフェクト・Ｂ/baku07.bmp", 7, 1, 7, 256, 64, kWide, 107},
    {"エフェクト・Ｂ/baku08.bmp", 6, 6, 1, 32, 32, kSmoke, 108},
    {"エフェクト・Ｂ/baku09.bmp", 8, 8, 1, 16, 16, kSpark, 109},
    {"エフェクト・Ｂ/baku10.bmp", 8, 8, 1, 32, 32, kShock, 110},
    {"エフェクト・Ｂ/baku11.bmp", 8, 8, 1, 48, 48, kCharge, 111},
};

// ---- Effect images ----

Rgb Hot(Rgb base, double k) { return Lerp(base, C(255, 255, 255), k); }

// Light added only where the picture already has art, so no halo grows onto the key colour.
void Bloom(Picture& p, double cx, double cy, double r, Rgb c, double strength) {
  // The glow is drawn into a separate blank picture first, so it can be added selectively below.
  Picture light(p.width, p.height);
  Glow(light, cx, cy, r, c, strength);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    Rgb& q = p.pixels[i];
    // Only pixels that are not pure black get the extra light; black pixels stay untouched.
    if (q.r || q.g || q.b) q = Add(q, light.pixels[i]);
  }
}

// A flame tongue from (x0, y0) towards (x1, y1).
void FlameTongue(Picture& p, double x0, double y0, double x1, double y1, double width, Rgb c) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  // (nx, ny) is the unit normal to the tongue's direction; the triangle's base is 2 * width across
  // at (x0, y0) and it narrows to a point at (x1, y1).
  const double nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
  ShadePolygon(p, {{x0 + nx * width, y0 + ny * width}, {x1, y1}, {x0 - nx * width, y0 - ny * width}}, c);
}

Picture Phoenix() { // 64 x 64, faces right
  Picture p(64, 64);
  const Rgb fire = C(255, 140, 40), gold = C(255, 210, 80);
  // Five tongues fan left from the body to x = 2..10, y = 22..46, alternating between two flame
  // colours.
  for (int i = 0; i < 5; ++i) FlameTongue(p, 26, 34, 2 + i * 2, 22 + i * 6, 5, i % 2 ? fire : C(240, 90, 30)); // tail
  ShadePolygon(p, {{30, 30}, {14, 4}, {24, 8}, {34, 6}, {42, 26}}, fire);      // upper wing
  ShadePolygon(p, {{30, 38}, {16, 60}, {26, 56}, {36, 58}, {42, 40}}, C(240, 110, 40)); // lower wing
  ShadeEllipse(p, 36, 34, 14, 8, gold);
  ShadeEllipse(p, 50, 29, 7, 6, gold);
  FillPolygon(p, {{55, 27}, {63, 30}, {55, 32}}, C(255, 240, 180)); // beak
  FlameTongue(p, 48, 25, 44, 14, 2.5, C(255, 90, 40));               // crest
  Disc(p, 52, 28, 1.6, C(120, 30, 20));
  Bloom(p, 38, 33, 20, C(255, 200, 120), 0.5);
  Outline(p, C(120, 40, 10));
  KeyClean(p, 20);
  return p;
}

Picture FireBall(int w, int h) { // comet head to the right
  Picture p(w, h);
  // Six tongues run from the head at 0.6 w back to near the left edge, spread in y by (i - 2.5) *
  // 0.1 h, that is from -0.25 h to +0.25 h. Their green channel rises from 90 to 165.
  for (int i = 0; i < 6; ++i) FlameTongue(p, w * 0.6, h / 2.0, 2 + i, h / 2.0 + (i - 2.5) * h * 0.1, h * 0.22, C(240, 90 + i * 15, 30));
  ShadeEllipse(p, w * 0.62, h / 2.0, w * 0.26, h * 0.26, C(255, 190, 60));
  Glow(p, w * 0.62, h / 2.0, w * 0.22, C(255, 255, 220), 1.0);
  KeyClean(p, 20);
  return p;
}

Picture WaterDragon() { // 64 x 64, head to the right
  Picture p(64, 64);
  const Rgb blue = C(70, 150, 240), light = C(150, 210, 255);
  // 26 overlapping ellipses trace one full sine period from x = 6 to 40; their radius grows from 4
  // at the tail to 6 at the neck.
  for (int i = 0; i < 26; ++i) { // coiled body
    const double t = i / 25.0;
    const double x = 6 + t * 34, y = 40 + 12 * std::sin(t * 2 * kPi);
    ShadeEllipse(p, x, y, 6 - 2 * (1 - t), 6 - 2 * (1 - t), blue);
  }
  // Eight triangular fins sit along the back, each 4 px higher than the body's sine at that point.
  for (int i = 0; i < 8; ++i) FillPolygon(p, {{8.0 + i * 4, 36 + 12 * std::sin(i / 8.0 * 2 * kPi) - 4}, {10.0 + i * 4, 28 + 12 * std::sin(i / 8.0 * 2 * kPi)}, {12.0 + i * 4, 36 + 12 * std::sin(i / 8.0 * 2 * kPi) - 4}}, light);
  ShadeEllipse(p, 46, 28, 11, 9, blue);                                          // head
  ShadePolygon(p, {{50, 24}, {63, 27}, {62, 33}, {50, 34}}, blue);              // snout
  FillPolygon(p, {{52, 33}, {62, 34}, {54, 38}}, light);                        // jaw
  FlameTongue(p, 42, 22, 30, 8, 2.5, light);                                    // horn
  FlameTongue(p, 46, 21, 40, 6, 2, light);
  Disc(p, 52, 27, 2, C(255, 240, 120));
  // The pupil is shifted 0.5 px forward inside the larger eye disc.
  Disc(p, 52.5, 27, 0.9, C(30, 30, 60));
  DrawLine(p, 62, 30, 63, 40, 1.2, light); // whisker
  Outline(p, C(20, 50, 110));
  KeyClean(p, 16);
  return p;
}

Picture WaterJet() { // 64 x 24 wave rolling to the right
  Picture p(64, 24);
  for (int x = 0; x < 64; ++x) {
    // The crest is an arch peaking at y = 5 in the middle, with a small ripple of amplitude 2 that
    // repeats about every 31 px.
    const double top = 12 - 7 * std::sin(x / 64.0 * kPi) - 2 * std::sin(x / 5.0);
    for (int y = int(top); y < 22; ++y) {
      // k runs from 0 at the crest to 1 at row 22, grading from pale foam to deep blue.
      const double k = (y - top) / (22 - top);
      p.At(x, y) = Visible(Lerp(C(200, 235, 255), C(40, 110, 220), k));
    }
  }
  for (int i = 0; i < 6; ++i) Disc(p, 48 + i * 2.5, 6 + (i % 2) * 3, 1.6, C(230, 250, 255));
  Outline(p, C(20, 50, 120));
  KeyClean(p, 12);
  return p;
}

Picture Tornado(int w, int h, Rgb c, uint32_t seed) { // funnel widening upwards, striped by its spin
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    // t is 1 at the top row and near 0 at the bottom, so the funnel widens upward.
    const double t = 1 - (y + 0.5) / h;
    // Half-width grows from 0.07 w at the bottom to 0.44 w at the top; for w = 56 that is about
    // 3.9 px to 24.6 px.
    const double half = w * (0.07 + 0.37 * t * t);
    // The centre line wobbles with noise along y. The wobble is strongest at the narrow bottom and
    // vanishes at the top.
    const double mid = w / 2.0 + (Noise(y / 12.0, 0.5, seed) - 0.5) * w * 0.3 * (1 - t);
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5 - mid) / half;
      if (std::fabs(u) >= 1) continue;
      // Adding y * 0.45 to the phase slants the stripes row by row, which suggests spin.
      const double stripe = 0.5 + 0.5 * std::sin(u * 4 + y * 0.45);
      // round peaks at the funnel's centre line and reaches 0 at its sides, so stripes fade toward
      // the edges like a curved surface.
      const double round = std::sqrt(1 - u * u);
      p.At(x, y) = Visible(Lerp(Scale(c, 0.55), C(255, 255, 255), 0.15 + 0.6 * stripe * round));
    }
  }
  Outline(p, Scale(c, 0.3));
  KeyClean(p, 16);
  return p;
}

Picture Lightning(int w, int h) {
  Picture p(w, h);
  // Six points zig-zag from the top edge down to the bottom row.
  const std::vector<std::pair<double, double>> pts = {{w * 0.55, 0},         {w * 0.3, h * 0.35},
                                                       {w * 0.62, h * 0.42}, {w * 0.35, h * 0.75},
                                                       {w * 0.6, h * 0.7},   {w * 0.45, h - 1.0}};
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // The wide blue stroke is drawn first and the thin white core goes on top of it; the reverse
    // order would cover the core.
    DrawLine(p, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, 5, C(120, 160, 255));
    DrawLine(p, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, 2, C(255, 255, 255));
  }
  KeyClean(p, 20);
  return p;
}

Picture EarthTiger() { // 50 x 50, a stone tiger head
  Picture p(50, 50);
  const Rgb amber = C(220, 150, 60), dark = C(110, 60, 25);
  ShadePolygon(p, {{8, 6}, {18, 12}, {10, 20}}, amber);
  ShadePolygon(p, {{42, 6}, {32, 12}, {40, 20}}, amber);
  ShadeEllipse(p, 25, 27, 19, 17, amber);
  FillEllipse(p, 25, 36, 10, 7, C(245, 225, 180));
  for (int k = 0; k < 3; ++k) {
    DrawLine(p, 7, 20 + k * 5, 14, 22 + k * 5, 2, dark);
    DrawLine(p, 43, 20 + k * 5, 36, 22 + k * 5, 2, dark);
  }
  DrawLine(p, 25, 11, 25, 17, 2, dark);
  FillPolygon(p, {{14, 24}, {22, 23}, {20, 28}}, C(255, 240, 120));
  FillPolygon(p, {{36, 24}, {28, 23}, {30, 28}}, C(255, 240, 120));
  FillPolygon(p, {{22, 32}, {28, 32}, {25, 35}}, C(90, 40, 30));
  FillPolygon(p, {{19, 39}, {22, 39}, {20.5, 45}}, C(255, 255, 245));
  FillPolygon(p, {{28, 39}, {31, 39}, {29.5, 45}}, C(255, 255, 245));
  Outline(p, C(70, 35, 10));
  KeyClean(p, 12);
  return p;
}

Picture Claws() { // 24 x 28, three slashes facing right
  Picture p(24, 28);
  for (int k = 0; k < 3; ++k) {
    const double y = 8 + k * 7;
    for (int i = 0; i < 12; ++i) {
      const double t = i / 11.0;
      // Along each slash the disc radius shrinks from 3.1 to 0.7 and the colour brightens to
      // white, and the centre bows by up to 4 px.
      Disc(p, 4 + t * 17, y + 4 * std::sin(t * kPi) - 2, 2.4 * (1 - t) + 0.7, Lerp(C(255, 220, 150), C(255, 255, 255), t));
    }
  }
  Outline(p, C(120, 70, 20));
  KeyClean(p, 12);
  return p;
}

Picture HolyEmblem(int s) {
  Picture p(s, s);
  const double c = s / 2.0;
  for (int i = 0; i < 12; ++i) {
    // Twelve rays sit 30 degrees apart. Each is a triangle with its base 0.1 rad to either side at
    // 0.2 s and its tip at 0.49 s, and they alternate between two golds.
    const double a = i * kPi / 6;
    FillPolygon(p, {{c + std::cos(a - 0.1) * s * 0.2, c + std::sin(a - 0.1) * s * 0.2},
                    {c + std::cos(a) * s * 0.49, c + std::sin(a) * s * 0.49},
                    {c + std::cos(a + 0.1) * s * 0.2, c + std::sin(a + 0.1) * s * 0.2}},
                i % 2 ? C(255, 230, 150) : C(255, 250, 220));
  }
  Ring(p, c, c, s * 0.28, s * 0.05, C(255, 220, 100));
  ShadeEllipse(p, c, c, s * 0.2, s * 0.2, C(255, 245, 200));
  // These two rectangles make a cross over the central disc.
  FillRect(p, int(c - s * 0.03), int(c - s * 0.15), int(s * 0.06) + 1, int(s * 0.3), C(255, 200, 80));
  FillRect(p, int(c - s * 0.1), int(c - s * 0.06), int(s * 0.2), int(s * 0.06) + 1, C(255, 200, 80));
  Glow(p, c, c, s * 0.45, C(255, 240, 180), 0.4);
  KeyClean(p, 20);
  return p;
}

Picture LightOrb(int s, Rgb c) {
  Picture p(s, s);
  Glow(p, s / 2.0, s / 2.0, s * 0.5, c, 1.2, 1.5);
  Glow(p, s / 2.0, s / 2.0, s * 0.22, C(255, 255, 255), 1.0, 1.0);
  // Two thin lines through the centre form a cross glint in a lightened copy of c.
  DrawLine(p, s / 2.0, 1, s / 2.0, s - 1.0, 1.2, Hot(c, 0.7));
  DrawLine(p, 1, s / 2.0, s - 1.0, s / 2.0, 1.2, Hot(c, 0.7));
  KeyClean(p, 24);
  return p;
}

Picture DarkOrb(int s) {
  Picture p(s, s);
  const double c = s / 2.0;
  Glow(p, c, c, s * 0.5, C(150, 60, 220), 1.0, 1.3);
  ShadeEllipse(p, c, c, s * 0.3, s * 0.3, C(120, 50, 170));
  FillEllipse(p, c, c, s * 0.16, s * 0.08, C(255, 220, 255));
  FillEllipse(p, c, c, s * 0.05, s * 0.075, C(120, 0, 60));
  for (int i = 0; i < 8; ++i) {
    // The eight spikes are slanted: each starts at angle a at 0.32 s and ends 0.4 rad further
    // round at 0.47 s.
    const double a = i * kPi / 4 + 0.3;
    DrawLine(p, c + std::cos(a) * s * 0.32, c + std::sin(a) * s * 0.32, c + std::cos(a + 0.4) * s * 0.47,
             c + std::sin(a + 0.4) * s * 0.47, 2, C(190, 110, 255));
  }
  KeyClean(p, 24);
  return p;
}

Picture DarkSaber(int s) { // blade pointing up
  Picture p(s, s);
  const double c = s / 2.0;
  FillPolygon(p, {{c, 2}, {c + 4, s * 0.2}, {c + 3.5, s * 0.72}, {c - 3.5, s * 0.72}, {c - 4, s * 0.2}}, C(200, 140, 255));
  DrawLine(p, c, 4, c, s * 0.7, 1.5, C(250, 235, 255));
  // The guard and grip have fixed pixel sizes (guard 21 px wide), so they only line up with the
  // blade at sizes near the 50 px used here.
  FillRect(p, int(c - 10), int(s * 0.72), 21, 4, C(170, 150, 90));
  FillRect(p, int(c - 2), int(s * 0.72) + 4, 5, int(s * 0.18), C(90, 60, 120));
  Disc(p, c + 0.5, s * 0.95, 3, C(200, 170, 90));
  Outline(p, C(50, 20, 80));
  KeyClean(p, 16);
  return p;
}

Picture StarImage(int s, Rgb c) {
  Picture p(s, s);
  // The star's centre sits 1 px below the middle of the picture.
  ShadePolygon(p, StarPoints(s / 2.0, s / 2.0 + 1, s * 0.45, s * 0.19, 5, -kPi / 2), c);
  Disc(p, s / 2.0 - 2, s / 2.0 - 1, s * 0.08, Hot(c, 0.8));
  Outline(p, Scale(c, 0.35));
  KeyClean(p, 20);
  return p;
}

Picture SpikedBall(int s) {
  Picture p(s, s);
  const double c = s / 2.0;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    FillPolygon(p, {{c + std::cos(a - 0.25) * s * 0.3, c + std::sin(a - 0.25) * s * 0.3},
                    {c + std::cos(a) * s * 0.49, c + std::sin(a) * s * 0.49},
                    {c + std::cos(a + 0.25) * s * 0.3, c + std::sin(a + 0.25) * s * 0.3}},
                C(200, 200, 210));
  }
  ShadeEllipse(p, c, c, s * 0.33, s * 0.33, C(140, 140, 155));
  Disc(p, c - s * 0.1, c - s * 0.1, s * 0.07, C(230, 230, 240));
  Outline(p, C(30, 30, 40));
  KeyClean(p, 12);
  return p;
}

Picture ChainLink(int s) {
  Picture p(s, s);
  // A thick grey ring is drawn first, then a thin light ring shifted 1 px up-left as a highlight.
  Ring(p, s / 2.0, s / 2.0, s * 0.32, s * 0.16, C(170, 170, 185));
  Ring(p, s / 2.0 - 1, s / 2.0 - 1, s * 0.32, s * 0.05, C(235, 235, 245));
  Outline(p, C(30, 30, 40));
  KeyClean(p, 12);
  return p;
}

Picture EnergyOrb(int s, Rgb c, bool ring) {
  Picture p(s, s);
  Glow(p, s / 2.0, s / 2.0, s * 0.5, c, 1.0, 1.6);
  Glow(p, s / 2.0, s / 2.0, s * 0.25, C(255, 255, 255), 0.9, 1.2);
  // The optional ring sits at 0.4 s with a fixed thickness of 1.5 px.
  if (ring) Ring(p, s / 2.0, s / 2.0, s * 0.4, 1.5, Hot(c, 0.4), 0.9);
  KeyClean(p, 22);
  return p;
}

Picture Sparkle(int s, Rgb c) {
  Picture p(s, s);
  const double m = s / 2.0;
  FillPolygon(p, StarPoints(m, m, s * 0.48, s * 0.1, 4, -kPi / 2), c);
  // A second, smaller four-point star turned 45 degrees fills the gaps between the first star's
  // points.
  FillPolygon(p, StarPoints(m, m, s * 0.3, s * 0.08, 4, -kPi / 4), Hot(c, 0.3));
  Glow(p, m, m, s * 0.3, C(255, 255, 255), 0.9);
  KeyClean(p, 22);
  return p;
}

Picture BeamPiece(int s) { // horizontal band from edge to edge, so pieces join into a beam
  Picture p(s, s);
  for (int y = 0; y < s; ++y) {
    // d is the row's distance from the middle, scaled so the band ends at 0.45 s each side; rows
    // outside it are skipped.
    const double d = std::fabs(y + 0.5 - s / 2.0) / (s * 0.45);
    if (d >= 1) continue;
    // The centre 30% of the band is pure white; farther out the colour shades from light cyan to
    // violet.
    const Rgb c = d < 0.3 ? C(255, 255, 255) : Lerp(C(150, 230, 255), C(120, 60, 255), (d - 0.3) / 0.7);
    for (int x = 0; x < s; ++x) {
      // The phase advances 4π as x goes from 0 to s, so the ripple matches at the left and right
      // edges and pieces tile without a seam.
      const double ripple = 0.85 + 0.15 * std::sin((x + y * 0.5) * 2 * kPi / s * 2);
      p.At(x, y) = Scale(c, ripple * (1 - d * d * 0.6));
    }
  }
  KeyClean(p, 20);
  return p;
}

// Pairs an output path with a maker that takes no arguments.
struct EffectFile {
  const char* file;
  Picture (*make)();
};

// These wrappers fix each picture's size and colours so every maker matches EffectFile's
// no-argument pointer type.
Picture E_FireA() { return Phoenix(); }
Picture E_FireB() { return FireBall(40, 40); }
Picture E_WaterA() { return WaterDragon(); }
Picture E_WaterB() { return WaterJet(); }
Picture E_WindA() { return Tornado(56, 86, C(150, 240, 190), 401); }
Picture E_WindB() { return Lightning(31, 46); }
Picture E_EarthA() { return EarthTiger(); }
Picture E_EarthB() { return Claws(); }
Picture E_LightA() { return HolyEmblem(64); }
Picture E_LightB() { return LightOrb(32, C(255, 230, 130)); }
Picture E_DarkA() { return DarkOrb(64); }
Picture E_DarkB() { return DarkSaber(50); }
Picture E_StarA() { return StarImage(30, C(255, 230, 90)); }
Picture E_StarB() { return StarImage(30, C(140, 200, 255)); }
Picture E_Kan01() { return SpikedBall(40); }
Picture E_Kan02() { return ChainLink(20); }
Picture E_Kan03() { return EnergyOrb(30, C(255, 140, 50), false); }
Picture E_Kan04() { return EnergyOrb(30, C(80, 200, 255), true); }
Picture E_Kan05() { return Sparkle(20, C(120, 255, 140)); }
Picture E_Kan06() { return EnergyOrb(20, C(200, 100, 255), true); }
Picture E_Kan07() { return EnergyOrb(28, C(255, 80, 80), true); }
Picture E_Kan08() { return Sparkle(28, C(110, 150, 255)); }
Picture E_Kan09() { return EnergyOrb(28, C(255, 230, 90), false); }
Picture E_Efe01() { return BeamPiece(30); }

// Order matters: the first kBombPictureCount entries are the element pictures that get player shot
// colours when written.
constexpr EffectFile kEffectFiles[] = {
    {"グラフィックス/火必２Ａ.bmp", E_FireA},   {"グラフィックス/火必２Ｂ.bmp", E_FireB},
    {"グラフィックス/水必２Ａ.bmp", E_WaterA},  {"グラフィックス/水必２Ｂ.bmp", E_WaterB},
    {"グラフィックス/風必２Ａ.bmp", E_WindA},   {"グラフィックス/風必２Ｂ.bmp", E_WindB},
    {"グラフィックス/土必２Ａ.bmp", E_EarthA},  {"グラフィックス/土必２Ｂ.bmp", E_EarthB},
    {"グラフィックス/光必２Ａ.bmp", E_LightA},  {"グラフィックス/光必２Ｂ.bmp", E_LightB},
    {"グラフィックス/闇必２Ａ.bmp", E_DarkA},   {"グラフィックス/闇必２Ｂ.bmp", E_DarkB},
    {"グラフィックス/星必２Ａ.bmp", E_StarA},   {"グラフィックス/星必２Ｂ.bmp", E_StarB},
    {"エフェクト・Ｂ/kan01.bmp", E_Kan01},      {"エフェクト・Ｂ/kan02.bmp", E_Kan02},
    {"エフェクト・Ｂ/kan03.bmp", E_Kan03},      {"エフェクト・Ｂ/kan04.bmp", E_Kan04},
    {"エフェクト・Ｂ/kan05.bmp", E_Kan05},      {"エフェクト・Ｂ/kan06.bmp", E_Kan06},
    {"エフェクト・Ｂ/kan07.bmp", E_Kan07},      {"エフェクト・Ｂ/kan08.bmp", E_Kan08},
    {"エフェクト・Ｂ/kan09.bmp", E_Kan09},      {"エフェクト・Ｂ/efe01.bmp", E_Efe01},
};

// This is the number of leading kEffectFiles entries that are bomb pictures; it must track that
// table's layout.
constexpr int kBombPictureCount = 14;

} // namespace

Picture BombPicture(int element) {
  // One maker per element, the A picture of each, in the same element order as kEffectFiles.
  static Picture (*const kMakers[7])() = {E_FireA, E_WaterA, E_WindA, E_EarthA, E_LightA, E_DarkA, E_StarA};
  // Out-of-range elements are clamped rather than rejected: -3 gives fire, 9 gives star.
  Picture p = kMakers[std::clamp(element, 0, 6)]();
  PlayerShotColours(p);
  return p;
}

bool GenerateExplosionSheets(const std::string& dataDir) {
  bool ok = true;
  for (const SheetGrid& s : kExplosionSheets) {
    Picture sheet = NewSheet(s.across, s.down, s.cw, s.ch);
    for (int i = 0; i < s.cells; ++i) {
      // Frames are spread evenly from t = 0 to t = 1; a 16-cell sheet steps by 1/15. A single cell
      // would get t = 0 and avoid a division by zero.
      const double t = s.cells > 1 ? double(i) / (s.cells - 1) : 0.0;
      // Every frame gets the sheet's seed, so noise and sparks carry on smoothly from cell to
      // cell.
      PutCell(sheet, i, s.across, BlastFrame(s.cw, s.ch, t, s.style, s.seed));
    }
    // WriteBmp is called before && ok, so a failed write still lets the remaining sheets be
    // written; the result reports any failure.
    ok = WriteBmp(DataPath(dataDir, s.file), sheet) && ok;
  }
  return ok;
}

bool GenerateEffectImages(const std::string& dataDir) {
  bool ok = true;
  for (const EffectFile& e : kEffectFiles) {
    Picture p = e.make();
    // The fourteen element pictures (two per element) are what the bomb weapons fire.
    if (&e - kEffectFiles < kBombPictureCount) PlayerShotColours(p);
    ok = WriteBmp(DataPath(dataDir, e.file), p) && ok;
  }
  return ok;
}

} // namespace datagen::img
