// Stage backgrounds (640 x 480 JPEG). The game stretches each to a 1280 x 960 tile and lays
// the tiles mirror-wise in both directions, so every edge meets its own mirror image and the
// pattern never shows a seam; the scenes only avoid shapes that would look wrong mirrored
// (lettering, one-sided light).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "images_common.h"
#include "images_parts.h"

namespace datagen::img {
namespace {

// Every scene paints a picture of exactly this size: the helpers below loop over columns 0 to W-1
// and rows 0 to H-1 without asking the picture for its size, and GenerateBackgrounds creates each
// Picture from these two values. Scene coordinates are pixels in this frame, with y growing
// downward.
constexpr int W = 640, H = 480;

// Converts each int by plain truncation to uint8_t, so an argument outside 0..255 wraps instead of
// clamping (256 would become 0); being constexpr, it can build colours at compile time.
constexpr Rgb C(int r, int g, int b) { return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)}; }

// Vertical gradient through colour stops at heights 0..1.
void VGrad(Picture& p, std::initializer_list<std::pair<double, Rgb>> stops) {
  std::vector<std::pair<double, Rgb>> s(stops);
  for (int y = 0; y < H; ++y) {
    // Samples at the centre of the row: row 0 gives t = 0.5 / 480, about 0.001, and the last row
    // 479.5 / 480, about 0.999.
    const double t = (y + 0.5) / H;
    // Rows past the last stop keep this colour; DesertDunes, whose last stop is at 0.45, gets its
    // flat lower half this way.
    Rgb c = s.back().second;
    // Takes the first segment, in list order, that holds t, so the stops must be listed by rising
    // height.
    for (size_t i = 0; i + 1 < s.size(); ++i)
      if (t >= s[i].first && t <= s[i + 1].first) {
        // The max keeps two stops at the same height from dividing by zero. Example: stops at 0
        // and 0.55 and row 132 give t of about 0.277 and a fraction of about 0.50, halfway between
        // the two colours.
        c = Lerp(s[i].second, s[i + 1].second, (t - s[i].first) / std::max(1e-9, s[i + 1].first - s[i].first));
        break;
      }
    // Rows above the first stop take its colour; without this they would keep the last stop's
    // colour chosen above.
    if (t < s.front().first) c = s.front().second;
    for (int x = 0; x < W; ++x) p.At(x, y) = c;
  }
}

// Per-pixel paint: f(x, y, current colour) returns the new colour.
void Paint(Picture& p, const std::function<Rgb(int, int, Rgb)>& f) {
  // Visits each pixel once, top row first, handing f only that pixel's current colour, so f layers
  // over what earlier steps painted but never sees neighbouring pixels.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) p.At(x, y) = f(x, y, p.At(x, y));
}

// Soft clouds: coverage from fractal noise above `cover`, weighted by a vertical band.
void Clouds(Picture& p, uint32_t seed, double scale, double cover, Rgb lit, Rgb shade, double y0, double y1,
            double opacity = 1.0) {
  Paint(p, [&](int x, int y, Rgb c) {
    const double t = (y + 0.5) / H;
    // Rows outside the band from y0 to y1, both fractions of the height, are left untouched.
    if (t < y0 || t > y1) return c;
    // A weight that rises from 0 at either band edge to 1 in its middle, so clouds thin out toward
    // the top and bottom of the band.
    const double band = std::sin((t - y0) / (y1 - y0) * kPi);
    // Dividing y by only 0.6 of the scale makes the noise change faster downward than across, so
    // cloud shapes come out wider than tall.
    const double n = Fbm(x / scale, y / (scale * 0.6), seed, 5);
    // Only noise above cover shows. Example: cover 0.5, n 0.7 and band 1 give 0.2 / 0.5 x 2.2 =
    // 0.88; any n at or below cover leaves the sky as it was.
    double a = (n - cover) / (1 - cover) * 2.2 * band;
    if (a <= 0) return c;
    a = std::min(1.0, a);
    // Samples the same noise 0.12 of the scale lower; where density grows downward the underside
    // takes the shade colour: under - n of 0.15 gives 1.0, full shade, and equal values give 0.4.
    // opacity then scales the whole mix.
    const double under = Fbm(x / scale, (y + scale * 0.12) / (scale * 0.6), seed, 5);
    return Lerp(c, Lerp(lit, shade, std::clamp((under - n) * 4 + 0.4, 0.0, 1.0)), a * opacity);
  });
}

void Stars(Picture& p, uint32_t seed, int count, double y1 = 1.0, Rgb tint = C(255, 255, 255)) {
  // The fixed seed keeps the stars the same on every run; each star draws in a set order (x, y,
  // brightness, size test, size, tint), so an added draw moves every later star.
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // y1 limits the stars to the top fraction of the height: 0.5 keeps them in rows 0 to 240.
    const double x = rng.Range(0, W), y = rng.Range(0, H * y1);
    const double b = rng.Range(0.25, 1.0);
    // About 6 percent of the stars are large, 1.5 to 3 pixels, the rest 0.6 to 1.2, and the glow
    // radius is 1.8 times that size.
    const double size = rng.Unit() < 0.06 ? rng.Range(1.5, 3.0) : rng.Range(0.6, 1.2);
    Glow(p, x, y, size * 1.8, Lerp(tint, C(255, 255, 255), rng.Unit()), b, 1.5);
  }
}

// Fills everything below a noisy ridge line.
void Ridge(Picture& p, uint32_t seed, double baseY, double amp, double period, Rgb top, Rgb bottom, int octaves = 4) {
  for (int x = 0; x < W; ++x) {
    // A noise value of 0.3 puts the ridge at baseY and higher noise lifts it. Example: baseY 260,
    // amp 60 and noise 0.55 give h = 260 - 15 = 245.
    const double h = baseY - amp * (Fbm(x / period, 0.5, seed, octaves) - 0.3);
    for (int y = std::max(0, int(h)); y < H; ++y) {
      // Shades from top at the ridge to bottom at the last row; the max keeps the divisor at least
      // 1 when the ridge sits near the bottom.
      const double t = std::clamp((y - h) / std::max(1.0, H - h), 0.0, 1.0);
      // Partial coverage on the ridge's top pixel smooths the edge: h = 245.3 gives row 245 a
      // cover of 0.7 and every row below it 1.
      const double cover = std::clamp(y + 1 - h, 0.0, 1.0);
      Blend(p, x, y, Lerp(top, bottom, t), cover);
    }
  }
}

// Multiplies the picture by a noise texture: grain for rock, metal, ground.
void Grain(Picture& p, uint32_t seed, double scale, double depth, int octaves = 4) {
  Paint(p, [&](int x, int y, Rgb c) {
    const double n = Fbm(x / scale, y / scale, seed, octaves);
    // The factor is 1 - depth + 2 x depth x n: n = 0.5 leaves the colour as it was, and depth 0.12
    // spreads it from 0.88 to 1.12 for n from 0 to 1.
    return Scale(c, 1 - depth + 2 * depth * n);
  });
}

void Rect(Picture& p, double x, double y, double w, double h, Rgb c, double a = 1.0) {
  // Clipped to the picture, with the corners cut to whole pixels by int() and the right and bottom
  // edges excluded: x 12.7 with w 10 covers columns 12 to 21.
  for (int yy = std::max(0, int(y)); yy < std::min(H, int(y + h)); ++yy)
    for (int xx = std::max(0, int(x)); xx < std::min(W, int(x + w)); ++xx) Blend(p, xx, yy, c, a);
}

// Sea below the horizon with glints.
void Sea(Picture& p, uint32_t seed, double horizon, Rgb near, Rgb far, Rgb glint) {
  Paint(p, [&](int x, int y, Rgb c) {
    // horizon is in pixels; rows above it keep their colour.
    if (y < horizon) return c;
    const double t = (y - horizon) / (H - horizon);
    // The power 0.7 moves the colour from far to near quickly just below the horizon and slowly
    // toward the bottom.
    Rgb s = Lerp(far, near, std::pow(t, 0.7));
    // The noise is sampled far more coarsely across than down, and both spans grow with t, so
    // glints are long flat streaks that get larger toward the viewer.
    const double n = Noise(x / (6 + 40 * t), y / (1.5 + 6 * t), seed);
    // Example: n = 0.92 mixes the glint in at 0.5.
    if (n > 0.72) s = Lerp(s, glint, (n - 0.72) * 2.5);
    // The sea replaces whatever lay below the horizon instead of blending with it, so anything
    // meant to stand on the water must be drawn after Sea.
    return s;
  });
}

// ---- The scenes ----

void IslandRadarBase(Picture& p) { // haikei00
  // The last stop's height, 0.62, is the horizon later passed to Sea, so the sky gradient ends
  // where the water starts.
  VGrad(p, {{0, C(70, 130, 210)}, {0.55, C(170, 210, 240)}, {0.62, C(200, 225, 245)}});
  Clouds(p, 11, 120, 0.5, C(255, 255, 255), C(170, 185, 210), 0.02, 0.5);
  Sea(p, 12, 0.62 * H, C(20, 80, 140), C(60, 130, 190), C(220, 240, 255));
  // The island: a low green hill with a sandy rim, a radar dish and a mast.
  for (int x = 0; x < W; ++x) {
    // Distance from the island's centre at x 330 in half-widths of 230; only columns 101 to 559
    // pass the test below.
    const double d = (x - 330) / 230.0;
    if (std::fabs(d) >= 1) continue;
    // A half-ellipse up to 70 pixels tall, its height scaled per column by 0.8 to 1.2 for noise
    // from 0 to 1.
    const double h = 0.62 * H - 70 * std::sqrt(1 - d * d) * (0.8 + 0.4 * Noise(x / 30.0, 1, 13));
    // Runs 8 pixels past the horizon so the island overlaps the sea; rows up to 291 are grass and
    // rows 292 to 304 are sand.
    for (int y = int(h); y < int(0.62 * H) + 8; ++y) {
      const bool sand = y > 0.62 * H - 6;
      Rgb c = sand ? C(220, 200, 140) : Lerp(C(70, 150, 70), C(40, 100, 50), (y - h) / 70.0);
      Blend(p, x, y, Scale(c, 0.85 + 0.3 * Noise(x / 5.0, y / 5.0, 14)), 1);
    }
  }
  // Mast, building and two windows; the dish ellipses come after the mast so they cover its top,
  // and the red beacon sits on the end of the antenna line.
  Rect(p, 300, 190, 10, 70, C(200, 200, 205));
  Rect(p, 280, 250, 60, 25, C(170, 175, 185));
  Rect(p, 286, 256, 10, 8, C(60, 90, 120));
  Rect(p, 324, 256, 10, 8, C(60, 90, 120));
  FillEllipse(p, 305, 188, 26, 12, C(225, 228, 235));
  FillEllipse(p, 305, 184, 20, 7, C(160, 165, 175));
  DrawLine(p, 305, 188, 318, 170, 2, C(200, 200, 205));
  Glow(p, 318, 170, 4, C(255, 60, 40), 1.0);
  Rect(p, 380, 200, 4, 70, C(150, 150, 160));
  Glow(p, 382, 198, 5, C(255, 80, 60), 1.0);
}

void TrainingHangar(Picture& p) { // haikei01
  VGrad(p, {{0, C(40, 55, 75)}, {1, C(25, 35, 50)}});
  Grain(p, 21, 60, 0.12);
  Paint(p, [](int x, int y, Rgb c) {
    const bool line = (x % 80 < 2) || (y % 80 < 2);
    const bool fine = (x % 20 == 0) || (y % 20 == 0);
    if (line) return Lerp(c, C(90, 160, 210), 0.6);
    if (fine) return Lerp(c, C(70, 110, 150), 0.25);
    return c;
  });
  // Eight ceiling lamps 80 pixels apart, from x 40 to x 600.
  for (int i = 0; i < 8; ++i) {
    const double x = 40 + i * 80;
    Glow(p, x, 40, 30, C(120, 180, 255), 0.35);
    Rect(p, x - 12, 36, 24, 6, C(200, 230, 255));
  }
  Rect(p, 0, 420, W, 60, C(50, 55, 60));
  for (int x = 0; x < W; x += 40) {
    // Each 40-pixel band of the floor strip is 20 slanted lines whose bottoms sit 12 pixels left
    // of their tops; x / 40 alternates the bands, the first dark and the next yellow.
    for (int k = 0; k < 20; ++k) DrawLine(p, x + k, 425, x + k - 12, 475, 1, (x / 40) % 2 ? C(230, 190, 40) : C(40, 40, 45));
  }
}

void ExplodingBase(Picture& p) { // haikei02: a military base going up in flames
  VGrad(p, {{0, C(60, 25, 25)}, {0.55, C(160, 70, 35)}, {1, C(60, 30, 30)}});
  Clouds(p, 31, 90, 0.45, C(90, 80, 80), C(40, 35, 38), 0.0, 0.7);
  // Hangars, bunkers and towers of grey steel with hazard stripes and lit windows.
  Rng rng(32);
  const Rgb steel = C(75, 80, 88), light = C(115, 120, 128);
  for (int i = 0; i < 4; ++i) { // hangars: half-barrel roofs
    // Four hangars 160 pixels apart, standing on the ground line at row 440.
    const double cx = 80 + i * 160, r = rng.Range(55, 70), base = 440;
    for (int y = int(base - r); y < int(base); ++y)
      for (int x = int(cx - r); x < int(cx + r); ++x) {
        // The half-disc above base: pixels outside the unit circle are skipped, and brightness
        // peaks on the centre line, falling toward 0.8 of steel at the sides.
        const double dx = (x - cx) / r, dy = (base - y) / r;
        if (dx * dx + dy * dy > 1) continue;
        // Ribs 2 pixels wide every 12 pixels, counted from the hangar's left edge.
        const bool rib = (x - int(cx - r)) % 12 < 2;
        Blend(p, x, y, rib ? light : Scale(steel, 0.8 + 0.3 * (1 - std::fabs(dx))), 1);
      }
    Rect(p, cx - r * 0.4, base - r * 0.45, r * 0.8, r * 0.45, C(35, 32, 38));
  }
  for (int i = 0; i < 3; ++i) { // control towers
    // Control towers at x 150, 320 and 490.
    const double x = 150 + i * 170;
    Rect(p, x, 240, 16, 200, steel);
    Rect(p, x - 14, 220, 44, 26, light);
    Rect(p, x - 10, 226, 36, 10, C(255, 190, 90));
  }
  Rect(p, 0, 440, W, 40, C(55, 55, 60));
  for (int x = 0; x < W; x += 24) {
    const Rgb stripe = (x / 24) % 2 ? C(230, 180, 40) : C(40, 40, 45);
    // Each stripe is a parallelogram leaning left, 12 pixels wide and 24 apart, the colours
    // alternating.
    FillPolygon(p, {{double(x), 440}, {x + 12.0, 440}, {x + 4.0, 452}, {x - 8.0, 452}}, stripe);
  }
  // Grain is applied after the buildings but before the fires, so the flames stay smooth.
  Grain(p, 33, 25, 0.1);
  // Fires and blasts.
  for (int i = 0; i < 12; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(230, 450);
    // A wide orange halo first, then a small pale core on top at the same spot.
    Glow(p, x, y, rng.Range(40, 90), C(255, 130, 40), 0.8);
    Glow(p, x, y, rng.Range(12, 26), C(255, 245, 190), 1.0);
    for (int k = 0; k < 6; ++k) { // drawn size first, then the rise, then the sideways step
      const double r = rng.Range(8, 16), dy = rng.Range(10, 60), dx = rng.Range(-20, 20);
      Glow(p, x + dx, y - dy, r, C(255, 160, 60), 0.6);
    }
  }
  // A thinner smoke layer at 0.7 opacity over the middle of the picture, drawn last so it veils
  // the fires.
  Clouds(p, 34, 60, 0.55, C(60, 55, 55), C(25, 22, 25), 0.2, 0.8, 0.7);
}

void DesertDunes(Picture& p) { // haikei03
  VGrad(p, {{0, C(120, 170, 230)}, {0.45, C(240, 220, 190)}});
  Glow(p, 320, 90, 160, C(255, 240, 200), 0.5);
  // Three dune ridges drawn from back to front, each lower, with a shorter noise period and darker
  // colours, so each nearer dune covers the base of the one behind.
  Ridge(p, 41, 260, 60, 220, C(230, 190, 120), C(200, 150, 90));
  Ridge(p, 42, 340, 50, 160, C(215, 170, 100), C(180, 125, 70));
  Ridge(p, 43, 420, 40, 120, C(200, 150, 85), C(160, 105, 60));
  Grain(p, 44, 8, 0.05, 2);
}

void LavaInferno(Picture& p) { // haikei04
  Paint(p, [](int x, int y, Rgb) {
    const double n = Fbm(x / 90.0, y / 90.0, 51, 5);
    // crack measures how far a second noise field lies from its middle, so cracks follow the lines
    // where that field crosses 0.5.
    const double crack = std::fabs(Fbm(x / 60.0, y / 60.0, 52, 4) - 0.5);
    Rgb rock = Lerp(C(40, 20, 18), C(90, 45, 30), n);
    // Within 0.05 of those lines the rock glows yellow, from 0.05 to 0.1 red: crack 0.025 gives an
    // even yellow-rock mix.
    if (crack < 0.05) rock = Lerp(C(255, 220, 90), rock, crack / 0.05);
    else if (crack < 0.1) rock = Lerp(C(200, 60, 10), rock, (crack - 0.05) / 0.05);
    // Heat grows with the square of the height, so only the lowest rows get near the full 0.45
    // orange wash; row 240 gets about 0.25 x 0.45, roughly 0.11.
    const double heat = std::pow((y + 0.5) / H, 2);
    return Lerp(rock, C(255, 110, 20), heat * 0.45);
  });
  Rng rng(53);
  for (int i = 0; i < 70; ++i) { // drawn size first, then y, then x
    const double r = rng.Range(1.5, 4), y = rng.Range(0, H), x = rng.Range(0, W);
    Glow(p, x, y, r, C(255, 200, 80), 1.0);
  }
}

void Forest(Picture& p) { // haikei05
  VGrad(p, {{0, C(150, 200, 230)}, {0.5, C(210, 230, 210)}});
  Ridge(p, 61, 220, 80, 200, C(90, 140, 110), C(70, 120, 90));
  Rng rng(62);
  // Three rows of trees, farthest first; each later layer sits 70 pixels lower and darker and
  // covers the one behind.
  for (int layer = 0; layer < 3; ++layer) {
    const Rgb col = layer == 0 ? C(50, 110, 70) : layer == 1 ? C(35, 85, 50) : C(25, 60, 35);
    for (int i = 0; i < 26; ++i) {
      // Trees may stand up to 20 pixels beyond either edge, so cut trees appear at both sides; the
      // base row is 300, 370 or 440 plus up to 30.
      const double x = rng.Range(-20, W + 20), base = 300 + layer * 70 + rng.Range(0, 30), h = rng.Range(90, 150);
      // A triangle whose width is 0.6 of its height.
      FillPolygon(p, {{x, base - h}, {x - h * 0.3, base}, {x + h * 0.3, base}}, col);
      Rect(p, x - 3, base, 6, 14, C(70, 45, 30));
    }
  }
  // The ground strip is painted after the trees, so it hides whatever they drew from row 440 down,
  // the nearest layer's trunks included.
  Rect(p, 0, 440, W, 40, C(40, 75, 40));
  Grain(p, 63, 12, 0.06, 2);
}

void MineShaft(Picture& p) { // haikei06
  Paint(p, [](int x, int y, Rgb) {
    const double n = Fbm(x / 70.0, y / 70.0, 71, 5);
    const double m = Noise(x / 9.0, y / 9.0, 72);
    Rgb c = Lerp(C(35, 25, 20), C(95, 70, 50), n);
    // Ore flecks appear only where the fine noise and the coarse rock noise are both high; m = 0.9
    // mixes the ore colour in at 0.4.
    if (m > 0.8 && n > 0.5) c = Lerp(c, C(200, 170, 90), (m - 0.8) * 4); // ore flecks
    return c;
  });
  // Timber frames, a rail track and lanterns.
  for (int i = 0; i < 4; ++i) {
    // Posts at x 40, 200, 360 and 520, each with a lighter strip, a crossbeam 98 pixels wide and a
    // lantern 39 pixels to its right.
    const double x = 40 + i * 160;
    Rect(p, x, 60, 18, 380, C(110, 75, 40));
    Rect(p, x + 4, 60, 3, 380, C(150, 105, 60));
    Rect(p, x - 40, 60, 98, 16, C(120, 82, 45));
    Glow(p, x + 9 + 30, 110, 70, C(255, 180, 80), 0.5);
    FillEllipse(p, x + 39, 110, 5, 8, C(255, 230, 150));
  }
  Rect(p, 0, 440, W, 40, C(45, 35, 30));
  for (int x = 0; x < W; x += 24) Rect(p, x, 450, 14, 8, C(100, 70, 40));
  // The rails at rows 446 to 448 and 462 to 464 border the sleepers at rows 450 to 457.
  Rect(p, 0, 446, W, 3, C(170, 170, 180));
  Rect(p, 0, 462, W, 3, C(170, 170, 180));
  Grain(p, 73, 6, 0.08, 2);
}

void DeepSea(Picture& p) { // haikei07
  VGrad(p, {{0, C(30, 90, 140)}, {1, C(5, 20, 50)}});
  Paint(p, [](int x, int y, Rgb c) {
    // Adding y / 160 to x tilts the noise bands like light shafts; only noise above 0.6 adds
    // light.
    const double ray = Noise(x / 40.0 + y / 160.0, 0.5, 81);
    // The (1 - y / H) factor fades the rays to nothing at the bottom row.
    return Lerp(c, C(120, 200, 230), std::max(0.0, ray - 0.6) * 0.6 * (1 - y / double(H)));
  });
  Ridge(p, 82, 430, 60, 140, C(40, 60, 70), C(20, 30, 40));
  Rng rng(83);
  for (int i = 0; i < 60; ++i) { // drawn size first, then y, then x
    const double r = rng.Range(1.5, 4), y = rng.Range(0, H), x = rng.Range(0, W);
    Ring(p, x, y, r, 1, C(150, 210, 240), 0.6);
  }
}

void NightCity(Picture& p) { // haikei08
  VGrad(p, {{0, C(10, 12, 40)}, {0.7, C(50, 30, 80)}, {1, C(90, 50, 90)}});
  Stars(p, 91, 120, 0.5);
  Rng rng(92);
  // Two rows of buildings; the second is drawn over the first, up to 60 pixels shorter and darker.
  for (int layer = 0; layer < 2; ++layer)
    for (double x = -10; x < W; x += rng.Range(30, 60)) {
      const double w = rng.Range(25, 55), h = rng.Range(100, 260) - layer * 60;
      const Rgb body = layer ? C(20, 20, 35) : C(35, 32, 55);
      Rect(p, x, H - h, w, h, body);
      // Windows sit on a grid of 8 by 10 pixel cells; a cell is lit with a 35 percent chance and
      // then takes a warm or cold colour evenly, lit cells using one more draw, so the window
      // pattern shifts every later building.
      for (double wy = H - h + 8; wy < H; wy += 10)
        for (double wx = x + 4; wx < x + w - 4; wx += 8)
          if (rng.Unit() < 0.35) Rect(p, wx, wy, 4, 5, rng.Unit() < 0.5 ? C(255, 220, 130) : C(160, 210, 255));
    }
}

void UndergroundLab(Picture& p) { // haikei09
  VGrad(p, {{0, C(30, 40, 45)}, {1, C(20, 28, 30)}});
  Paint(p, [](int x, int y, Rgb c) {
    // Dark seams 2 pixels wide every 64 pixels across and 48 down, with 2 lighter pixels beside
    // each.
    if (x % 64 < 2 || y % 48 < 2) return C(15, 20, 22);
    if (x % 64 < 4 || y % 48 < 4) return Lerp(c, C(70, 85, 90), 0.6);
    return c;
  });
  Grain(p, 101, 30, 0.1);
  // Pipes along the ceiling and floor, and glowing specimen tanks.
  for (int k = 0; k < 3; ++k) {
    const double y = 20 + k * 16;
    for (int yy = 0; yy < 10; ++yy) Rect(p, 0, y + yy, W, 1, Scale(C(110, 120, 115), 0.6 + 0.5 * std::sin(yy / 10.0 * kPi)));
  }
  // Four tanks 160 pixels apart, starting at x 60.
  for (int i = 0; i < 4; ++i) {
    const double x = 60 + i * 160;
    Glow(p, x + 30, 300, 110, C(60, 255, 150), 0.35);
    Rect(p, x, 200, 60, 190, C(40, 120, 90));
    // Repaints only the tank's inner 52 by 170 pixels; the liquid lightens from left to right and
    // bubbles show where noise passes 0.85, the i x 10 shift giving each tank its own bubbles.
    Paint(p, [&](int px, int py, Rgb c) {
      if (px < x + 4 || px >= x + 56 || py < 210 || py >= 380) return c;
      const double bub = Noise(px / 4.0, py / 4.0 + i * 10, 102);
      return Lerp(Lerp(C(70, 220, 150), C(150, 255, 200), (px - x) / 60.0), C(230, 255, 240), bub > 0.85 ? 0.8 : 0);
    });
    // Metal caps at top and bottom, drawn after the liquid so they frame it.
    Rect(p, x - 6, 190, 72, 14, C(130, 140, 145));
    Rect(p, x - 6, 386, 72, 18, C(130, 140, 145));
  }
  Rect(p, 0, 430, W, 50, C(45, 55, 58));
}

void DuskClouds(Picture& p) { // haikei10
  VGrad(p, {{0, C(60, 50, 120)}, {0.5, C(230, 130, 110)}, {1, C(250, 200, 140)}});
  Clouds(p, 111, 140, 0.45, C(255, 190, 160), C(120, 80, 120), 0.1, 1.0);
}

void SengokuCastle(Picture& p) { // haikei11
  VGrad(p, {{0, C(60, 40, 90)}, {0.45, C(230, 120, 70)}, {0.7, C(250, 190, 110)}});
  Glow(p, 320, 230, 120, C(255, 230, 160), 0.7);
  Clouds(p, 121, 110, 0.6, C(230, 140, 110), C(110, 60, 90), 0.05, 0.5, 0.8);
  Ridge(p, 122, 270, 110, 180, C(90, 60, 90), C(70, 50, 80));
  // A castle keep: stacked roofs on a stone base.
  const Rgb dark = C(40, 25, 40), roof = C(55, 40, 60);
  FillPolygon(p, {{240, 400}, {400, 400}, {380, 340}, {260, 340}}, C(70, 60, 70));
  for (int k = 0; k < 3; ++k) {
    // Three tiers, each 40 pixels higher with a half-width 20 smaller: walls centred on x 320 at
    // rows 340, 300 and 260 with half-widths 85, 65 and 45, every roof overhanging its wall by 25
    // pixels on each side.
    const double y = 340 - k * 40, hw = 85 - k * 20;
    Rect(p, 320 - hw + 15, y - 30, 2 * hw - 30, 30, C(215, 205, 195));
    FillPolygon(p, {{320 - hw - 10, y - 26}, {320 + hw + 10, y - 26}, {320 + hw - 20, y - 44}, {320 - hw + 20, y - 44}}, roof);
  }
  // The top roof peaks at row 200 above the smallest tier.
  FillPolygon(p, {{290, 224}, {350, 224}, {320, 200}}, roof);
  // A dark foreground ridge with only 3 octaves, so the hills in front stay smooth.
  Ridge(p, 123, 420, 40, 60, dark, C(25, 15, 25), 3);
}

void OpenSpace(Picture& p) { // haikei12
  Paint(p, [](int x, int y, Rgb) {
    // Two nebula fields at different scales: only noise above 0.45 and above 0.55 tints the black,
    // the +7 shift keeping the second field apart from the first.
    const double n = Fbm(x / 160.0, y / 160.0, 131, 5);
    const double m = Fbm(x / 90.0 + 7, y / 90.0, 132, 4);
    Rgb c = C(4, 6, 18);
    c = Lerp(c, C(60, 30, 110), std::max(0.0, n - 0.45) * 2.2);
    c = Lerp(c, C(30, 110, 160), std::max(0.0, m - 0.55) * 2.0);
    return c;
  });
  Stars(p, 133, 420);
  Disc(p, 470, 340, 60, C(170, 120, 90));
  // Over the planet disc: stripes from noise that changes only with y, and a shadow that starts at
  // x 440 and deepens to its 0.85 cap at about x 500.
  Paint(p, [](int x, int y, Rgb c) {
    const double d = std::hypot(x - 470.0, y - 340.0);
    if (d > 60) return c;
    const double band = Noise(0.5, y / 8.0, 134);
    return Lerp(Scale(c, 0.8 + 0.4 * band), C(10, 8, 15), std::clamp((x - 470.0 + 30) / 70.0, 0.0, 0.85));
  });
}

void Aurora(Picture& p) { // haikei13
  VGrad(p, {{0, C(5, 10, 30)}, {1, C(20, 40, 60)}});
  Stars(p, 141, 200);
  Paint(p, [](int x, int y, Rgb c) {
    // The curtain's centre line wanders around row 160, one sine cycle about every 565 pixels,
    // with noise added.
    const double wave = 160 + 60 * std::sin(x / 90.0) + 30 * Noise(x / 50.0, 0.5, 142);
    const double d = (y - wave) / 70.0;
    // The curtain spans from 70 pixels above that line to 105 below it.
    if (d < -1 || d > 1.5) return c;
    const double streak = 0.5 + 0.5 * Noise(x / 6.0, 0.5, 143);
    // Opacity rises linearly from the top edge to the line and falls more slowly below it, times
    // the vertical streaks; d = -0.5 gives 0.5 x streak x 0.8.
    const double a = (d < 0 ? 1 + d : 1 - d / 1.5) * streak * 0.8;
    // Green on and below the line, turning violet toward the top edge.
    return Lerp(c, Lerp(C(60, 255, 160), C(160, 80, 255), std::clamp(-d, 0.0, 1.0)), a);
  });
  Ridge(p, 144, 420, 50, 120, C(15, 20, 30), C(8, 10, 18));
}

void MoonCrystal(Picture& p) { // haikei14
  VGrad(p, {{0, C(5, 5, 20)}, {1, C(20, 20, 45)}});
  Stars(p, 151, 300);
  // A planet at (500, 110) with radius 46, repainted below: land where the noise passes 0.55, sea
  // elsewhere, and a shadow from x 485 up to 0.8 at x 533.
  Disc(p, 500, 110, 46, C(60, 120, 220));
  Paint(p, [](int x, int y, Rgb c) {
    const double d = std::hypot(x - 500.0, y - 110.0);
    if (d > 46) return c;
    const double land = Fbm(x / 18.0, y / 18.0, 152, 3);
    Rgb e = land > 0.55 ? C(90, 160, 90) : C(50, 110, 210);
    return Lerp(e, C(10, 15, 40), std::clamp((x - 500.0 + 15) / 60.0, 0.0, 0.8));
  });
  Ridge(p, 153, 320, 70, 200, C(170, 170, 185), C(90, 90, 110));
  // Below row 300 the ground darkens by 30 percent wherever the crack noise passes 0.75.
  Paint(p, [](int x, int y, Rgb c) {
    if (y < 300) return c;
    const double cr = Noise(x / 30.0, y / 20.0, 154);
    return cr > 0.75 ? Scale(c, 0.7) : c;
  });
  Rng rng(155);
  for (int i = 0; i < 12; ++i) {
    // Crystals stand on rows 360 to 470, 30 to 80 pixels tall with a half-width of a quarter of
    // the height; the glow goes first so each crystal sits in its own light.
    const double x = rng.Range(0, W), base = rng.Range(360, 470), h = rng.Range(30, 80), w = h * 0.25;
    Glow(p, x, base - h / 2, h, C(120, 200, 255), 0.35);
    ShadePolygon(p, {{x, base - h}, {x + w, base - h * 0.6}, {x + w * 0.7, base}, {x - w * 0.7, base}, {x - w, base - h * 0.6}},
                 C(170, 230, 255));
  }
}

void Stratosphere(Picture& p) { // haikei15
  // The last stop at 0.75 leaves every row below 360 pale, behind the planet's rim.
  VGrad(p, {{0, C(2, 4, 20)}, {0.35, C(20, 40, 110)}, {0.6, C(70, 140, 220)}, {0.75, C(200, 230, 255)}});
  Stars(p, 161, 150, 0.3);
  // The curve of the planet below.
  Paint(p, [](int x, int y, Rgb c) {
    const double cy = 1900, r = 1530;
    // The planet is a circle centred 1900 pixels down with radius 1530, so its rim crosses x 320
    // at row 370 and the picture edges near row 404, a gentle curve.
    const double d = std::hypot(x - 320.0, y - cy) - r;
    // The 14 pixels above the rim form a glowing atmosphere that fades out with distance.
    if (d > 14) return c;
    if (d > 0) return Lerp(c, C(180, 220, 255), 1 - d / 14);
    const double n = Fbm(x / 70.0, y / 25.0, 162, 4);
    Rgb g = n > 0.55 ? C(240, 245, 250) : Lerp(C(40, 90, 160), C(60, 120, 80), Noise(x / 120.0, y / 40.0, 163));
    // Haze mixes in at 0.7 for the first 9 pixels inside the rim and fades to none 30 pixels in.
    return Lerp(g, C(150, 200, 240), std::clamp(1 + d / 30, 0.0, 0.7));
  });
}

void DeimosZone(Picture& p) { // haikei16
  VGrad(p, {{0, C(20, 5, 15)}, {0.6, C(70, 25, 30)}, {1, C(40, 15, 20)}});
  Stars(p, 171, 140, 0.5, C(255, 200, 180));
  // A moon at (150, 120) with radius 70, then mottled by noise to between 0.7 and 1.2 of its
  // colour.
  Disc(p, 150, 120, 70, C(190, 80, 50));
  Paint(p, [](int x, int y, Rgb c) {
    const double d = std::hypot(x - 150.0, y - 120.0);
    if (d > 70) return c;
    return Scale(c, 0.7 + 0.5 * Fbm(x / 12.0, y / 12.0, 172, 3));
  });
  Ridge(p, 173, 330, 90, 150, C(120, 80, 70), C(60, 35, 35));
  Paint(p, [](int x, int y, Rgb c) {
    if (y < 280) return c;
    const double crater = Noise(x / 40.0, y / 18.0, 174);
    // Craters on rows 280 and below: noise above 0.7 darkens to 0.65, and the thin band from 0.65
    // to 0.7 brightens by a quarter as a rim.
    return crater > 0.7 ? Scale(c, 0.65) : (crater > 0.65 ? Scale(c, 1.25) : c);
  });
}

void RedBurningStar(Picture& p) { // haikei17: the boiling surface of a red star
  Paint(p, [](int x, int y, Rgb) {
    const double n = Fbm(x / 80.0, y / 80.0, 181, 6);
    // ridge is 1 where the noise crosses 0.5 and falls on both sides; the 14th power keeps only
    // the crest: 0.9 gives about 0.23, times 0.6 about 0.14.
    const double ridge = 1 - std::fabs(2 * Fbm(x / 45.0, y / 45.0, 182, 4) - 1);
    const double grain = Noise(x / 5.0, y / 5.0, 184);
    Rgb c = Lerp(C(90, 6, 10), C(235, 70, 25), n);
    // Bright granules only where grain passes 0.55, stronger where the base noise is high.
    c = Lerp(c, C(255, 170, 70), std::max(0.0, grain - 0.55) * 1.6 * n);
    return Lerp(c, C(255, 225, 130), std::pow(ridge, 14) * 0.6);
  });
  // Dark spots with a soft rim.
  Rng rng(183);
  for (int i = 0; i < 5; ++i) {
    const double cx = rng.Range(60, 580), cy = rng.Range(60, 420), r = rng.Range(14, 34);
    Paint(p, [&](int x, int y, Rgb c) {
      // Spots are ellipses wider than tall, y being stretched by 1.3; inside d < 1 the colour
      // drops to 0.35, then returns linearly to full at d = 1.8: d = 1.4 gives 0.675.
      const double d = std::hypot(x - cx, (y - cy) * 1.3) / r;
      if (d > 1.8) return c;
      return Scale(c, d < 1 ? 0.35 : 0.35 + 0.65 * (d - 1) / 0.8);
    });
  }
  // The glows continue the same generator after the spots, so a change to the spots moves every
  // glow.
  for (int i = 0; i < 40; ++i) { // drawn size first, then y, then x
    const double r = rng.Range(12, 30), y = rng.Range(0, H), x = rng.Range(0, W);
    Glow(p, x, y, r, C(255, 200, 90), 0.35);
  }
}

void InvincibleFleet(Picture& p) { // haikei18
  VGrad(p, {{0, C(40, 50, 80)}, {0.5, C(170, 120, 110)}, {0.58, C(230, 170, 120)}});
  Clouds(p, 191, 130, 0.55, C(220, 150, 130), C(90, 70, 90), 0.02, 0.5, 0.9);
  Sea(p, 192, 0.58 * H, C(30, 40, 60), C(110, 90, 100), C(250, 200, 150));
  // Warship silhouettes on the horizon.
  Rng rng(193);
  for (int i = 0; i < 5; ++i) {
    // Five ships about 130 pixels apart, each 2 to 30 pixels below the horizon and scaled by s,
    // which multiplies every offset below.
    const double x = 30 + i * 130 + rng.Range(-10, 10), y = 0.58 * H + rng.Range(2, 30), s = rng.Range(0.6, 1.1);
    const Rgb hull = C(45, 40, 55);
    // Hull, bridge, tower, two gun barrels as lines and a light at the tower's top, all in one
    // silhouette colour.
    FillPolygon(p, {{x, y}, {x + 110 * s, y}, {x + 100 * s, y + 10 * s}, {x + 8 * s, y + 10 * s}}, hull);
    Rect(p, x + 35 * s, y - 14 * s, 30 * s, 14 * s, hull);
    Rect(p, x + 45 * s, y - 26 * s, 10 * s, 12 * s, hull);
    DrawLine(p, x + 20 * s, y - 6 * s, x + 5 * s, y - 10 * s, 2, hull);
    DrawLine(p, x + 75 * s, y - 6 * s, x + 95 * s, y - 10 * s, 2, hull);
    Glow(p, x + 50 * s, y - 28 * s, 4, C(255, 220, 140), 0.9);
  }
}

void UnbreakableWall(Picture& p) { // haikei19
  Paint(p, [](int x, int y, Rgb) {
    // Bricks 80 by 40 with every other row shifted 40 pixels; bx and by are the position inside
    // the brick.
    const int row = y / 40;
    const int off = (row % 2) * 40;
    const int bx = (x + off) % 80, by = y % 40;
    const double n = Fbm(x / 25.0, y / 25.0, 201, 4);
    Rgb stone = Lerp(C(80, 78, 90), C(130, 125, 140), n);
    // id is the same for every pixel of one brick, so each brick gets one brightness factor, 0.85
    // to 1.15, from the noise at id x 0.37.
    const uint32_t id = uint32_t((x + off) / 80) * 31u + uint32_t(row) * 17u;
    stone = Scale(stone, 0.85 + 0.3 * Noise(id * 0.37, 0.5, 202));
    // Tested in order: 3 pixels of dark mortar on the top and left, then 3 lit pixels, then 3
    // shaded pixels on the right and bottom (bx 77 to 79, by 37 to 39).
    if (bx < 3 || by < 3) return C(30, 28, 35);
    if (bx < 6 || by < 6) return Scale(stone, 1.2);
    if (bx > 76 || by > 36) return Scale(stone, 0.7);
    return stone;
  });
}

void ZakoMedley(Picture& p) { // haikei20
  Paint(p, [](int x, int y, Rgb) {
    const double cx = x - 320.0, cy = y - 240.0;
    const double a = std::atan2(cy, cx), r = std::hypot(cx, cy);
    // s repeats eight times around the centre and turns as the radius grows, giving eight spiral
    // arms.
    const double s = std::sin(a * 8 + r / 30.0);
    const double hue = r / 400.0 + 0.1 * s;
    const Rgb a1 = C(60, 20, 90), a2 = C(20, 60, 110), a3 = C(110, 30, 70);
    // The colour runs through three tones in turn, one full cycle per 400 pixels of radius,
    // shifted along the arms by s.
    const double t = std::fmod(hue * 3, 3.0);
    Rgb c = t < 1 ? Lerp(a1, a2, t) : t < 2 ? Lerp(a2, a3, t - 1) : Lerp(a3, a1, t - 2);
    // Brightness from 0.5 to 1.1, following the arms.
    return Scale(c, 0.8 + 0.3 * s);
  });
  Stars(p, 211, 160, 1.0, C(255, 180, 255));
}

void Vortex360(Picture& p) { // haikei21
  Paint(p, [](int x, int y, Rgb) {
    const double cx = x - 320.0, cy = y - 240.0;
    const double r = std::hypot(cx, cy), a = std::atan2(cy, cx);
    // The angle turns one radian per 90 pixels of radius, so the noise, sampled around a circle of
    // radius 2 in noise space, twists into a spiral.
    const double swirl = a + r / 90.0;
    const double n = Fbm(std::cos(swirl) * 2 + 5 + r / 120.0, std::sin(swirl) * 2 + 5, 221, 4);
    // The sky darkens outward and reaches its darkest at radius 400, the distance from the centre
    // to each corner.
    Rgb sky = Lerp(C(90, 150, 230), C(30, 60, 140), std::min(1.0, r / 400.0));
    return Lerp(sky, C(240, 245, 255), std::clamp((n - 0.45) * 2.5, 0.0, 0.9));
  });
}

void BrightSky(Picture& p) { // haikei22
  VGrad(p, {{0, C(40, 110, 220)}, {1, C(150, 200, 250)}});
  Clouds(p, 231, 150, 0.5, C(255, 255, 255), C(180, 195, 225), 0.0, 1.0);
  // A finer second layer with higher cover, only in the lower 70 percent of the height.
  Clouds(p, 232, 70, 0.62, C(255, 255, 255), C(200, 210, 235), 0.3, 1.0);
}

void CoralReef(Picture& p) { // haikei23
  VGrad(p, {{0, C(60, 170, 200)}, {1, C(20, 80, 120)}});
  Paint(p, [](int x, int y, Rgb c) {
    // Caustics form a bright web where two noise fields nearly agree, a difference below 0.08,
    // fading toward the bottom.
    const double caust = std::fabs(Noise(x / 25.0, y / 25.0, 241) - Noise(x / 25.0 + 3, y / 25.0, 242));
    return Lerp(c, C(200, 250, 255), std::max(0.0, 0.08 - caust) * 4 * (1 - y / double(H)));
  });
  Ridge(p, 243, 410, 50, 100, C(200, 180, 140), C(150, 130, 100));
  Rng rng(244);
  for (int i = 0; i < 18; ++i) {
    const double x = rng.Range(0, W), base = rng.Range(400, 470);
    const Rgb col = i % 3 == 0 ? C(250, 120, 140) : i % 3 == 1 ? C(250, 180, 80) : C(170, 110, 220);
    for (int b = 0; b < 5; ++b) {
      // Branches point upward: the angle stays within 0.8 radian of straight up, so sin is
      // negative and each branch ends above its base; the colour cycles with i % 3.
      const double a = -kPi / 2 + rng.Range(-0.8, 0.8), len = rng.Range(20, 50);
      DrawLine(p, x, base, x + len * std::cos(a), base + len * std::sin(a), rng.Range(3, 6), col);
    }
  }
}

void MeteorNight(Picture& p) { // haikei24
  VGrad(p, {{0, C(8, 10, 35)}, {0.7, C(30, 30, 80)}, {1, C(60, 40, 90)}});
  Stars(p, 251, 260);
  Rng rng(252);
  for (int i = 0; i < 16; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(0, 320), len = rng.Range(40, 110);
    // Each trail is 30 glows running up and to the left from the head (0.8 and 0.6 of len),
    // shrinking from 5 to 3 pixels and fading from 0.5 to nothing; the head is drawn last, on top.
    for (int k = 0; k < 30; ++k) {
      const double t = k / 29.0;
      Glow(p, x - len * t * 0.8, y - len * t * 0.6, 3 + 2 * (1 - t), C(255, 230, 180), (1 - t) * 0.5);
    }
    Glow(p, x, y, 5, C(255, 255, 230), 1.0);
  }
  Ridge(p, 253, 410, 40, 160, C(25, 20, 45), C(15, 10, 30));
  // A shrine gate silhouette.
  const Rgb gate = C(90, 25, 30);
  // A shrine gate: posts at x 270 and 360, a top beam from x 255 to 385 and a tie beam below it.
  Rect(p, 270, 330, 10, 90, gate);
  Rect(p, 360, 330, 10, 90, gate);
  Rect(p, 255, 322, 130, 10, gate);
  Rect(p, 265, 344, 110, 7, gate);
}

void AceArena(Picture& p) { // haikei25
  // The glow at row 330 sits near the brightest stop of the gradient; the two cloud layers split
  // the sky at 0.6 of the height.
  VGrad(p, {{0, C(20, 20, 60)}, {0.55, C(200, 90, 70)}, {0.75, C(255, 170, 90)}, {1, C(120, 60, 60)}});
  Glow(p, 320, 330, 140, C(255, 220, 150), 0.6);
  Clouds(p, 261, 120, 0.52, C(255, 160, 120), C(80, 40, 70), 0.0, 0.6);
  Clouds(p, 262, 60, 0.55, C(180, 90, 90), C(60, 30, 50), 0.6, 1.0);
}

void SystemBackground(Picture& p) { // system.jpg: calm and dim, so panels and text read over it
  VGrad(p, {{0, C(18, 30, 58)}, {1, C(8, 14, 30)}});
  Paint(p, [](int x, int y, Rgb c) {
    // A faint hexagonal lattice.
    const double s = 24.0;
    // Skewed coordinates: fq and fr are fractions along two axes and fs the distance from the line
    // fq + fr = 1, so edge is small along three families of lines, which get a 0.35 lighter tint.
    const double q = (x * 0.57735 - y / 3.0) / s * 1.5, r = y * 2.0 / 3.0 / s * 1.5;
    const double fq = q - std::floor(q), fr = r - std::floor(r), fs = std::fabs(fq + fr - 1);
    const double edge = std::min({fq, 1 - fq, fr, 1 - fr, fs});
    // A broad glow at up to 0.5 strength brightens the dark blue unevenly.
    const double glow = Fbm(x / 200.0, y / 200.0, 271, 3);
    c = Lerp(c, C(40, 70, 120), glow * 0.5);
    return edge < 0.04 ? Lerp(c, C(70, 110, 170), 0.35) : c;
  });
}

// One background: its path below the data folder and the function that paints it onto a blank
// picture.
struct Scene {
  const char* file;
  void (*draw)(Picture&);
};

// One entry per background file, written in this order.
constexpr Scene kScenes[] = {
    {"背景/haikei00.jpg", IslandRadarBase}, {"背景/haikei01.jpg", TrainingHangar},
    {"背景/haikei02.jpg", ExplodingBase},   {"背景/haikei03.jpg", DesertDunes},
    {"背景/haikei04.jpg", LavaInferno},     {"背景/haikei05.jpg", Forest},
    {"背景/haikei06.jpg", MineShaft},       {"背景/haikei07.jpg", DeepSea},
    {"背景/haikei08.jpg", NightCity},       {"背景/haikei09.jpg", UndergroundLab},
    {"背景/haikei10.jpg", DuskClouds},      {"背景/haikei11.jpg", SengokuCastle},
    {"背景/haikei12.jpg", OpenSpace},       {"背景/haikei13.jpg", Aurora},
    {"背景/haikei14.jpg", MoonCrystal},     {"背景/haikei15.jpg", Stratosphere},
    {"背景/haikei16.jpg", DeimosZone},      {"背景/haikei17.jpg", RedBurningStar},
    {"背景/haikei18.jpg", InvincibleFleet}, {"背景/haikei19.jpg", UnbreakableWall},
    {"背景/haikei20.jpg", ZakoMedley},      {"背景/haikei21.jpg", Vortex360},
    {"背景/haikei22.jpg", BrightSky},       {"背景/haikei23.jpg", CoralReef},
    {"背景/haikei24.jpg", MeteorNight},     {"背景/haikei25.jpg", AceArena},
    {"背景/system.jpg", SystemBackground},
};

} // namespace

bool GenerateBackgrounds(const std::string& dataDir) {
  bool ok = true;
  for (const Scene& s : kScenes) {
    // A fresh picture for each scene, so nothing carries over from one scene to the next.
    Picture p(W, H);
    s.draw(p);
    // WriteJpeg runs before ok is tested, so a failed write still lets every later scene be
    // written; the result is false when any write failed.
    ok = WriteJpeg(DataPath(dataDir, s.file), p, 88) && ok;
  }
  return ok;
}

} // namespace datagen::img
