// The two battle sprite sheets: enemy bullets (32 cells, light and neutral because the game tints
// them by colour code) and the player's shots (75 cells by weapon element, the pickup items and
// two menu arrows). Each cell is drawn in local coordinates whose +x axis is the direction the
// game expects the art to face, then turned into place.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "images_common.h"
#include "images_parts.h"

namespace datagen::img {
namespace {

using Pts = std::vector<std::pair<double, double>>;

constexpr Rgb C(int r, int g, int b) { return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)}; }

constexpr int kCell = 24;

// Facing directions (screen angles, y down).
constexpr double kRight = 0, kLeft = kPi, kUp = -kPi / 2, kUpLeft = -3 * kPi / 4, kUpRight = -kPi / 4,
                 kDownLeft = 3 * kPi / 4, kDownRight = kPi / 4;

// Local drawing frame: origin at the cell centre, +x along `angle`.
struct Frame {
  Picture& p;
  double angle;
  double cx = kCell / 2.0, cy = kCell / 2.0;
  std::pair<double, double> At(double x, double y) const {
    const double c = std::cos(angle), s = std::sin(angle);
    return {cx + x * c - y * s, cy + x * s + y * c};
  }
  void Poly(const Pts& pts, Rgb col, bool shade = true) const {
    Pts v = Placed(pts, cx, cy, angle);
    if (shade) ShadePolygon(p, v, col);
    else FillPolygon(p, v, col);
  }
  void Line(double x0, double y0, double x1, double y1, double w, Rgb col) const {
    auto a = At(x0, y0), b = At(x1, y1);
    DrawLine(p, a.first, a.second, b.first, b.second, w, col);
  }
  void Ball(double x, double y, double r, Rgb col) const {
    auto a = At(x, y);
    ShadeEllipse(p, a.first, a.second, r, r, col);
  }
  void Dot(double x, double y, double r, Rgb col) const {
    auto a = At(x, y);
    Disc(p, a.first, a.second, r, col);
  }
  void Oval(double x, double y, double rx, double ry, Rgb col, bool shade = true) const {
    // An ellipse along the frame's axis, sampled as a polygon so it turns with the frame.
    Pts v;
    for (int i = 0; i < 24; ++i) v.push_back({x + rx * std::cos(i * kPi / 12), y + ry * std::sin(i * kPi / 12)});
    Poly(v, col, shade);
  }
  void Light(double x, double y, double r, Rgb col, double k = 1.0) const {
    auto a = At(x, y);
    Glow(p, a.first, a.second, r, col, k);
  }
};

Picture Finish(Picture p, Rgb outline, int key = 16) {
  Outline(p, outline);
  KeyClean(p, key);
  return p;
}

Picture Glowing(Picture p, int key = 24) {
  KeyClean(p, key);
  return p;
}

// ---- Shared shapes (front along +x) ----

void Arrowhead(const Frame& f, Rgb c, double len = 10) {
  f.Poly({{len, 0}, {-len * 0.6, -len * 0.7}, {-len * 0.25, 0}, {-len * 0.6, len * 0.7}}, c);
}
void Needle(const Frame& f, Rgb c, double len = 10, double w = 2.2) {
  f.Poly({{len, 0}, {0, -w}, {-len, -w * 0.6}, {-len, w * 0.6}, {0, w}}, c);
}
void Blade(const Frame& f, Rgb blade, Rgb hilt, double len = 10) {
  f.Poly({{len, 0}, {len - 4, -2.6}, {-len * 0.35, -2.4}, {-len * 0.35, 2.4}, {len - 4, 2.6}}, blade);
  f.Line(-len * 0.35, -5, -len * 0.35, 5, 2.2, hilt);
  f.Line(-len * 0.35, 0, -len, 0, 2.6, hilt);
}
void Kunai(const Frame& f, Rgb c, Rgb grip) {
  f.Poly({{10, 0}, {2, -3.5}, {-1, 0}, {2, 3.5}}, c);
  f.Line(-1, 0, -7, 0, 2, grip);
  auto r = f.At(-9, 0);
  Ring(f.p, r.first, r.second, 2, 1.2, grip);
}
void Teardrop(const Frame& f, Rgb c, double len = 10, double r = 5) {
  Pts v;
  for (int i = 0; i <= 16; ++i) {
    const double a = kPi / 2 + i * kPi / 16;
    v.push_back({-len + r + r * std::cos(a), r * std::sin(a)});
  }
  v.push_back({len, 0});
  f.Poly(v, c);
}
void Comet(const Frame& f, Rgb head, Rgb tail) {
  for (int i = 0; i < 10; ++i) f.Light(-i * 1.1, 0, 5.5 - i * 0.4, tail, 0.35);
  f.Ball(4, 0, 4.5, head);
  f.Light(4, 0, 5, C(255, 255, 255), 0.8);
}
void Leaf(const Frame& f, Rgb c, Rgb vein) {
  f.Poly({{10, 0}, {4, -5}, {-4, -4.5}, {-9, 0}, {-4, 4.5}, {4, 5}}, c);
  f.Line(-9, 0, 9, 0, 1, vein);
}
void Feather(const Frame& f, Rgb c, Rgb shaft) {
  f.Poly({{10, 0}, {2, -4.5}, {-8, -3}, {-6, 0}, {-8, 3}, {2, 4.5}}, c);
  f.Line(-10, 0, 8, 0, 1, shaft);
  for (int i = -6; i < 6; i += 3) {
    f.Line(i, 0, i - 2, -3.5, 0.8, shaft);
    f.Line(i, 0, i - 2, 3.5, 0.8, shaft);
  }
}
void Shard(const Frame& f, Rgb c) {
  f.Poly({{10, 0}, {1, -4}, {-9, -1.5}, {-6, 2}, {2, 4}}, c);
  f.Line(-6, 0, 8, 0, 1, Lerp(c, C(255, 255, 255), 0.6));
}
void Snowflake(Picture& p, double cx, double cy, double r, Rgb c) {
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3;
    DrawLine(p, cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), 1.8, c);
    const double bx = cx + r * 0.6 * std::cos(a), by = cy + r * 0.6 * std::sin(a);
    DrawLine(p, bx, by, bx + r * 0.3 * std::cos(a + 0.8), by + r * 0.3 * std::sin(a + 0.8), 1.2, c);
    DrawLine(p, bx, by, bx + r * 0.3 * std::cos(a - 0.8), by + r * 0.3 * std::sin(a - 0.8), 1.2, c);
  }
  Disc(p, cx, cy, 1.6, c);
}

// ---- Enemy bullets (neutral, light) ----

const Rgb kWhite = C(255, 255, 255), kPale = C(225, 225, 230), kGrey = C(170, 170, 178), kRim = C(110, 110, 120);

// Lifts the darker shades of a neutral cell so the whole shape takes the game's tint: every
// shade lands between 160 and 255, so that a body inside its two-pixel dark rim stays light.
Picture Lightened(Picture p) {
  for (Rgb& c : p.pixels)
    if (c.r || c.g || c.b) c = Rgb{uint8_t(160 + c.r * 95 / 255), uint8_t(160 + c.g * 95 / 255), uint8_t(160 + c.b * 95 / 255)};
  return p;
}

Picture BulletShape(int i);

// The game tints a bullet by multiplying its colours, so a light body takes the tint's full
// colour; a dark rim round it stays dark in every tint. That rim sets the enemies' bullets apart
// from the player's shots (white-hot with an amber edge) whatever colour either shows, and
// keeps a bullet's outline on bright backgrounds.
const Rgb kBulletRim = C(66, 66, 72);

constexpr int kGlowBulletCells[] = {20, 28}; // soft glows: no rim

// The rim of a ball is three pixels deep: its outline and two rings of its own edge darkened. A
// battle draws the balls at a little over half their size, and a thinner rim breaks up into specks
// there, leaving a flat disc of the tint that reads like the player's own shots. The bright body
// inside the rim keeps the tint's full colour.
const Rgb kBulletInnerRim = C(84, 84, 92), kBulletMidRim = C(112, 112, 120);

// The balls, which have a body to spare for a deeper rim (a needle or a ring would keep too
// little to take the tint). The teardrop (5) and the ringed ball (7), whose bodies are narrow,
// keep a two-pixel rim. The common and the small ball are drawn from a profile (below).
constexpr int kBallBulletCells[] = {1, 5, 7};
constexpr int kThinRimBallCells[] = {5, 7};

// Darkens the shape's edge in rings, one pixel deep each, the outermost to c[0].
void DarkenEdge(Picture& p, const std::vector<Rgb>& c) {
  auto solid = [](const Picture& q, int x, int y) {
    if (!q.Inside(x, y)) return false;
    const Rgb& v = q.At(x, y);
    return v.r || v.g || v.b;
  };
  Picture src = p;
  for (const Rgb& shade : c) {
    Picture next = src;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (solid(src, x, y) && !(solid(src, x - 1, y) && solid(src, x + 1, y) && solid(src, x, y - 1) && solid(src, x, y + 1))) {
          p.At(x, y) = shade;
          next.At(x, y) = Rgb{};
        }
    src = next;
  }
}

// The common ball (4) and the small ball (6), the bullets nearly every boss fires, drawn from a
// radial profile: a small white centre, a light body that takes the tint, and a dark ring round
// it, each a clean circle so that no speck of the ring is lost when a battle draws the ball at a
// little over half its size. Under any tint the ball reads as a dark-ringed disc with a bright
// point, which no player shot (long, lit white at its front) looks like.
struct BallProfile {
  double centre, body, ring; // outer radii of the white centre, the body and the dark ring
};
constexpr BallProfile kCommonBall{3.4, 7.7, 10.6}, kSmallBall{2.2, 4.3, 6.4};

Picture RingedBall(const BallProfile& b) {
  Picture p(kCell, kCell);
  const double m = kCell / 2.0;
  // The ring darkens outwards, so its outermost pixels stay dark on any ground.
  const double ringDepth = b.ring - b.body;
  auto shade = [&](double d) {
    if (d < b.centre) return 255.0;
    if (d < b.body) return 214.0 - 14.0 * (d - b.centre) / (b.body - b.centre);
    const double k = (d - b.body) / ringDepth;
    return k < 0.34 ? 116.0 : k < 0.67 ? 84.0 : 62.0;
  };
  constexpr int kSub = 4;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double sum = 0;
      int in = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const double d = std::hypot(x + (sx + 0.5) / kSub - m, y + (sy + 0.5) / kSub - m);
          if (d >= b.ring) continue;
          sum += shade(d);
          ++in;
        }
      if (in * 2 < kSub * kSub) continue;
      const int v = int(std::lround(sum / in));
      p.At(x, y) = C(v, v, std::min(255, v + (v < 128 ? 8 : 0)));
    }
  return p;
}

Picture BulletCell(int i) {
  if (i == 4) return RingedBall(kCommonBall);
  if (i == 6) return RingedBall(kSmallBall);
  Picture p = Lightened(BulletShape(i));
  auto in = [i](const auto& cells) { return std::find(std::begin(cells), std::end(cells), i) != std::end(cells); };
  if (in(kThinRimBallCells)) DarkenEdge(p, {kBulletInnerRim});
  else if (in(kBallBulletCells)) DarkenEdge(p, {kBulletInnerRim, kBulletMidRim});
  if (std::find(std::begin(kGlowBulletCells), std::end(kGlowBulletCells), i) == std::end(kGlowBulletCells))
    Outline(p, kBulletRim);
  return p;
}

Picture BulletShape(int i) {
  Picture p(kCell, kCell);
  const double m = kCell / 2.0;
  switch (i) {
  case 0: Ring(p, m, m, 8, 3.2, kPale); Ring(p, m - 0.5, m - 0.5, 8, 1.2, kWhite); return Finish(p, kRim);
  case 1: { // the "bomb" enemy body
    ShadeEllipse(p, m, m + 1.5, 9.5, 9.5, C(200, 200, 210));
    FillRect(p, 9, 2, 6, 4, C(150, 150, 160));
    DrawLine(p, 12, 3, 16, 0.5, 1.5, C(200, 170, 120));
    Glow(p, 17, 1, 2.5, C(255, 200, 80), 1.0);
    Disc(p, m - 3.5, m - 2, 2.2, kWhite);
    return Finish(p, C(60, 60, 70));
  }
  case 2: Needle(Frame{p, kUpLeft}, kPale, 11, 2); return Finish(p, kRim);
  case 3: Arrowhead(Frame{p, kUpLeft}, kPale, 9); return Finish(p, kRim);
  case 5: Teardrop(Frame{p, kLeft}, kPale, 10, 5.5); Frame{p, kLeft}.Dot(-2, -1, 2, kWhite); return Finish(p, kRim);
  case 7: Ring(p, m, m, 9, 1.8, kGrey); Disc(p, m, m, 5.5, kPale); Disc(p, m - 1, m - 1, 2.5, kWhite); return Finish(p, kRim);
  case 8: Arrowhead(Frame{p, kUpLeft}, kPale, 11); Frame{p, kUpLeft}.Line(-9, 0, -2, 0, 2, kGrey); return Finish(p, kRim);
  case 9: Kunai(Frame{p, kUpLeft}, kPale, kGrey); return Finish(p, kRim);
  case 10: Leaf(Frame{p, kUpLeft}, kPale, kGrey); return Finish(p, kRim);
  case 11: Needle(Frame{p, kUpLeft}, kPale, 11, 3.2); Frame{p, kUpLeft}.Line(-10, 0, 6, 0, 1, kWhite); return Finish(p, kRim);
  case 12: // hit-box overlay: crosshair
    Ring(p, m, m, 8.5, 1.6, kPale);
    DrawLine(p, m, 1, m, 8, 1.4, kPale); DrawLine(p, m, 16, m, 23, 1.4, kPale);
    DrawLine(p, 1, m, 8, m, 1.4, kPale); DrawLine(p, 16, m, 23, m, 1.4, kPale);
    Disc(p, m, m, 1.5, kWhite);
    return Finish(p, kRim);
  case 13: // hit-box overlay: diamond
    FillPolygon(p, {{m, 1}, {23, m}, {m, 23}, {1, m}}, kGrey);
    FillPolygon(p, {{m, 5}, {19, m}, {m, 19}, {5, m}}, Rgb{1, 1, 1});
    Disc(p, m, m, 2.5, kWhite);
    for (auto& c : p.pixels)
      if (c.r == 1 && c.g == 1 && c.b == 1) c = Rgb{};
    return Finish(p, kRim);
  case 14: ShadePolygon(p, StarPoints(m, m + 1, 10, 4.2, 5, -kPi / 2), kPale); return Finish(p, kRim);
  case 15: ShadePolygon(p, {{m, 3}, {21, m}, {m, 21}, {3, m}}, kPale); return Finish(p, kRim);
  case 16: Snowflake(p, m, m, 9, kPale); return Finish(p, kRim);
  case 17: Frame{p, kLeft}.Poly({{9, 0}, {2, -5}, {-8, -2}, {-8, 2}, {2, 5}}, kPale); return Finish(p, kRim);
  case 18: Frame{p, kLeft}.Oval(0, 0, 9, 4.5, kPale); Frame{p, kLeft}.Dot(3, -1, 2, kWhite); return Finish(p, kRim);
  case 19: Needle(Frame{p, kUpLeft}, kPale, 9, 3); Frame{p, kUpLeft}.Poly({{-6, 0}, {-10, -4}, {-10, 4}}, kGrey); return Finish(p, kRim);
  case 20: Glow(p, m, m, 12, kPale, 0.6); Disc(p, m, m, 7, kPale); Disc(p, m - 1, m - 1, 4, kWhite); return Glowing(p, 30);
  case 21: ShadePolygon(p, StarPoints(m, m, 11, 5.5, 6, -kPi / 2), kPale); Disc(p, m, m, 3, kWhite); return Finish(p, kRim);
  case 22: Frame{p, kUpLeft}.Oval(0, 0, 11, 3, kPale); Frame{p, kUpLeft}.Line(-8, 0, 8, 0, 1.2, kWhite); return Finish(p, kRim);
  case 23: Frame{p, kLeft}.Poly({{9, 0}, {-7, -8}, {-7, 8}}, kPale); return Finish(p, kRim);
  case 24: Blade(Frame{p, kUpLeft}, kPale, kGrey); return Finish(p, kRim);
  case 25: Feather(Frame{p, kUpLeft}, kPale, kGrey); return Finish(p, kRim);
  case 26: Shard(Frame{p, kUpLeft}, kPale); return Finish(p, kRim);
  case 27: Teardrop(Frame{p, kUpLeft}, kPale, 10, 5); return Finish(p, kRim);
  case 28: Comet(Frame{p, kUpLeft}, kPale, kGrey); return Glowing(p, 30);
  case 29: Arrowhead(Frame{p, kUpLeft}, kPale, 11); Frame{p, kUpLeft}.Line(-10, 0, 0, 0, 2.4, kPale); return Finish(p, kRim);
  case 30: Needle(Frame{p, kUpLeft}, kGrey, 11, 1.6); Frame{p, kUpLeft}.Poly({{11, 0}, {5, -3.5}, {5, 3.5}}, kPale); return Finish(p, kRim);
  case 31: // spinning star blade (drawn additive)
    for (int k = 0; k < 4; ++k) {
      Frame f{p, k * kPi / 2};
      f.Poly({{11, 0}, {2, -4}, {0, 0}}, kPale);
    }
    Disc(p, m, m, 3.5, kWhite);
    return Finish(p, kRim);
  default: return p;
  }
}

// ---- Player shots by element ----

struct Element {
  Rgb main, hot, edge;
};
const Element kFire{C(255, 130, 40), C(255, 235, 150), C(130, 30, 10)};
const Element kIce{C(110, 190, 255), C(225, 248, 255), C(20, 60, 130)};
const Element kWind{C(110, 225, 140), C(225, 255, 225), C(20, 90, 40)};
const Element kEarth{C(185, 135, 75), C(240, 210, 150), C(80, 50, 20)};
const Element kLight{C(255, 235, 120), C(255, 255, 230), C(140, 110, 20)};
const Element kDark{C(165, 90, 230), C(240, 210, 255), C(60, 20, 90)};
const Element kStar{C(255, 215, 80), C(255, 250, 210), C(120, 80, 20)};

void Flame(const Frame& f, const Element& e, double len = 10, double w = 6) {
  f.Poly({{len, 0}, {len * 0.2, -w}, {-len * 0.7, -w * 0.6}, {-len, -w * 0.9}, {-len * 0.6, 0}, {-len, w * 0.9}, {-len * 0.7, w * 0.6}, {len * 0.2, w}}, e.main);
  f.Poly({{len * 0.8, 0}, {0, -w * 0.5}, {-len * 0.5, 0}, {0, w * 0.5}}, e.hot, false);
}
void Orb(Picture& p, const Element& e, double r) {
  const double m = kCell / 2.0;
  Glow(p, m, m, r * 1.5, e.main, 0.6);
  Disc(p, m, m, r, e.main);
  Disc(p, m - r * 0.25, m - r * 0.25, r * 0.55, e.hot);
}
void Bolt(const Frame& f, const Element& e, double len = 10, double w = 3.5) {
  f.Oval(0, 0, len, w, e.main);
  f.Oval(len * 0.2, 0, len * 0.6, w * 0.45, e.hot, false);
}

// The player's shots are long and lit from the front: a white-hot leading edge and streaks
// behind, where the enemies' balls are round, evenly lit and ringed dark. At the size a battle
// draws them the two kinds read apart whatever colour either shows.
void HotFront(const Frame& f, double x, double h) {
  f.Oval(x - 1.2, 0, 2.2, h, C(255, 255, 255), false);
}
void StreakTrail(const Frame& f, const Element& e, double from, double to, double spread) {
  f.Line(from, 0, to, 0, 2.2, e.main);
  f.Line(from + 2.5, -spread, to, -spread * 0.6, 1.4, e.main);
  f.Line(from + 2.5, spread, to, spread * 0.6, 1.4, e.main);
}

Picture ShotCell(int i) {
  Picture p(kCell, kCell);
  const double m = kCell / 2.0;
  switch (i) {
  // Fire (weapons 1-8).
  case 0: { // a long bolt, white-hot at its front, streaks behind
    Frame f{p, kRight};
    StreakTrail(f, kFire, -11.5, -3, 3.0);
    f.Oval(2.5, 0, 8.5, 3.0, kFire.main);
    f.Oval(4.5, 0, 5.5, 1.5, kFire.hot, false);
    HotFront(f, 9.8, 2.4);
    return Finish(p, kFire.edge);
  }
  case 1: Flame(Frame{p, kUpRight}, kFire, 10, 7); return Finish(p, kFire.edge);
  case 2: { // fireball: long, not round, a white-hot front and three streaks of trail behind
    Frame f{p, kRight};
    StreakTrail(f, kFire, -11.5, -2, 4.2);
    f.Oval(2, 0, 8.5, 4.6, kFire.main);
    f.Oval(4, 0, 6, 2.8, kFire.hot, false);
    HotFront(f, 8.6, 3.8);
    return Finish(p, kFire.edge);
  }
  case 3: {
    Frame f{p, kUpLeft};
    StreakTrail(f, kFire, -11, -5, 2.4);
    Shard(f, kFire.main);
    f.Light(4, 0, 5, kFire.hot, 0.8);
    HotFront(f, 8.8, 2.6);
    return Finish(p, kFire.edge);
  }
  case 4: // ray segment, white: tinted by the game
    Frame{p, kRight}.Oval(0, 0, 11.5, 4, C(230, 230, 235));
    Frame{p, kRight}.Oval(0, 0, 10, 1.8, C(255, 255, 255), false);
    return Finish(p, C(120, 120, 130));
  case 5: case 6: { // sword swings, drawn four times their size and more
    // A thin pale blade and a thin pale arc of its sweep behind it (the forward swing moves
    // towards +y, the back swing towards -y), edged in amber: at that size a broad blade or a
    // solid swoosh becomes a gold mass among the enemies' bullets.
    Frame f{p, -0.698};
    const double side = i == 5 ? -1 : 1;
    // The arc is the path of the blade's tip round the ship, which lies beyond the cell's back.
    constexpr double kShip = -20, kRadius = 30.5, kReach = 0.3;
    for (int k = 0; k < 10; ++k) {
      const double a0 = side * kReach * k / 10, a1 = side * kReach * (k + 1) / 10;
      f.Line(kShip + kRadius * std::cos(a0), kRadius * std::sin(a0), kShip + kRadius * std::cos(a1), kRadius * std::sin(a1),
             1.7 - 0.8 * k / 10, C(250, 248, 240));
    }
    f.Line(-6, 0, 10, 0, 1.7, C(250, 248, 242));
    f.Line(-10, 0, -6, 0, 1.2, C(190, 110, 50));
    HotFront(f, 10.8, 0.9);
    Outline(p, C(150, 60, 20));
    KeyClean(p, 16);
    return p;
  }
  case 7: Ring(p, m, m, 5.5, 3, kFire.main); Ring(p, m - 0.5, m - 0.5, 5.5, 1, kFire.hot); return Finish(p, kFire.edge);
  case 8: { // a blast of the bomb's fans: a thin spark ring, open inside, round a white core,
            // a white spark at its front and short streaks behind
    Frame f{p, kUpLeft};
    f.Line(-11, 0, -7.5, 0, 1.2, kFire.main);
    f.Line(-10, -3, -6.5, -2.2, 1, kFire.main);
    f.Line(-10, 3, -6.5, 2.2, 1, kFire.main);
    const auto c = f.At(1, 0);
    Ring(p, c.first, c.second, 6.4, 1.5, kFire.hot);
    f.Poly({{10.5, 0}, {6.5, -1.8}, {6.5, 1.8}}, C(255, 255, 255), false);
    Disc(p, c.first, c.second, 1.7, C(255, 255, 255));
    return Finish(p, kFire.edge);
  }
  // Ice (weapons 9-16).
  case 9: Shard(Frame{p, kUpLeft}, kIce.main); return Finish(p, kIce.edge);
  case 10: Frame{p, kLeft}.Poly({{9, 0}, {4, -7}, {-6, -6}, {-9, 0}, {-6, 6}, {4, 7}}, kIce.main); Frame{p, kLeft}.Line(-3, -3, 5, 0, 1.2, kIce.hot); return Finish(p, kIce.edge);
  case 11: Ring(p, m, m, 9, 1.6, kIce.main); Disc(p, m - 3.5, m - 3.5, 2.2, kIce.hot); Glow(p, m, m, 8, kIce.main, 0.25); return Finish(p, kIce.edge);
  case 12: Snowflake(p, m, m, 9.5, kIce.hot); return Finish(p, kIce.edge);
  case 13: ShadePolygon(p, {{m, 1}, {m + 5, m}, {m, 23}, {m - 5, m}}, kIce.main); DrawLine(p, m, 3, m, 21, 1, kIce.hot); return Finish(p, kIce.edge);
  case 14: case 15: {
    Frame f{p, kUpRight};
    f.Poly({{11.5, 0}, {4, -3.5}, {-10, -2}, {-10, 2}, {4, 3.5}}, i == 14 ? kIce.main : kIce.hot);
    f.Line(-9, 0, 10, 0, 1, i == 14 ? kIce.hot : C(255, 255, 255));
    return Finish(p, kIce.edge);
  }
  case 16: case 17: {
    Frame f{p, kDownLeft};
    f.Line(-11, 0, 3, 0, 2, C(200, 210, 230));
    f.Poly({{11.5, 0}, {3, -4}, {5, 0}, {3, 4}}, i == 16 ? kIce.main : kIce.hot);
    return Finish(p, kIce.edge);
  }
  case 18: case 19: { // fish
    Frame f{p, kUpRight};
    f.Oval(1, 0, 7.5, 4.2, i == 18 ? kIce.main : C(150, 210, 255));
    f.Poly({{-5, 0}, {-11, -5}, {-10, 0}, {-11, 5}}, kIce.main);
    f.Dot(5, -1.2, 1.2, C(20, 30, 60));
    return Finish(p, kIce.edge);
  }
  // Wind and thunder (weapons 17-24).
  case 20: { // crescent gust
    Frame f{p, kDownLeft};
    Pts v;
    for (int k = 0; k <= 12; ++k) v.push_back({9 * std::cos(-kPi / 2 + k * kPi / 12), 10 * std::sin(-kPi / 2 + k * kPi / 12)});
    for (int k = 12; k >= 0; --k) v.push_back({4 * std::cos(-kPi / 2 + k * kPi / 12), 7 * std::sin(-kPi / 2 + k * kPi / 12)});
    f.Poly(v, kWind.main);
    return Finish(p, kWind.edge);
  }
  case 21: for (int k = 0; k < 6; ++k) Ring(p, m + (k % 2) - 0.5, 3 + k * 3.4, 2 + k * 1.5, 1.6, k % 2 ? kWind.main : kWind.hot); return Finish(p, kWind.edge);
  case 22: {
    const Pts b = {{14, 0}, {8, 8}, {15, 10}, {9, 17}, {14, 16}, {10, 24}};
    for (size_t k = 0; k + 1 < b.size(); ++k) {
      DrawLine(p, b[k].first, b[k].second, b[k + 1].first, b[k + 1].second, 4, C(150, 200, 255));
      DrawLine(p, b[k].first, b[k].second, b[k + 1].first, b[k + 1].second, 1.6, C(255, 255, 255));
    }
    return Finish(p, C(40, 60, 140));
  }
  case 23: Ring(p, m, m, 8, 3, kWind.main); for (int k = 0; k < 4; ++k) Frame{p, k * kPi / 2}.Poly({{11, 0}, {7, -3}, {7, 3}}, kWind.hot); return Finish(p, kWind.edge);
  case 24: Orb(p, kWind, 6.5); Ring(p, m, m, 9, 1.2, kWind.hot); return Finish(p, kWind.edge);
  case 25: { Frame f{p, kUpLeft}; f.Line(-11, 0, 2, 0, 2, C(230, 220, 120)); f.Poly({{11.5, 0}, {2, -4.5}, {4, 0}, {2, 4.5}}, C(200, 230, 255)); f.Light(8, 0, 4, C(255, 255, 200), 0.8); return Finish(p, C(40, 60, 120)); }
  case 26: for (int k = 0; k < 3; ++k) Ring(p, m + k, m - k, 3 + k * 3, 1.6, Lerp(kWind.hot, kWind.main, k / 2.0)); return Finish(p, kWind.edge);
  // Earth (weapons 25-32).
  case 27: Frame{p, kRight}.Poly({{10, 0}, {4, -6}, {-6, -6}, {-10, 0}, {-5, 6}, {5, 5}}, kEarth.main); return Finish(p, kEarth.edge);
  case 28: Blade(Frame{p, kRight}, C(225, 225, 230), C(130, 90, 50), 10.5); return Finish(p, kEarth.edge);
  case 29: Kunai(Frame{p, kUpLeft}, C(200, 200, 210), kEarth.main); return Finish(p, kEarth.edge);
  case 30: Leaf(Frame{p, kUpLeft}, C(120, 190, 80), C(60, 110, 40)); return Finish(p, C(30, 60, 20));
  case 31: Gear(p, m, m, 10, C(160, 150, 140)); Disc(p, m, m, 5, C(190, 180, 170)); return Finish(p, kEarth.edge);
  case 32: Ring(p, m, m, 5, 3, C(160, 150, 140)); return Finish(p, kEarth.edge);
  case 33: { // axe head
    Frame f{p, kUp};
    f.Line(-11, 0, 10, 0, 2.2, C(150, 100, 60));
    f.Poly({{9, 0}, {9, 9}, {2, 10}, {1, 0}}, C(210, 210, 220));
    f.Poly({{9, 0}, {9, -6}, {4, -6}, {3, 0}}, C(180, 180, 195));
    return Finish(p, kEarth.edge);
  }
  case 34: ShadeEllipse(p, m, m, 6, 5, kEarth.main); return Finish(p, kEarth.edge);
  case 35: Frame{p, kRight}.Poly({{11, 1}, {6, -8}, {-4, -10}, {-11, -2}, {-8, 8}, {4, 10}}, kEarth.main); Disc(p, m - 3, m - 3, 2, kEarth.hot); return Finish(p, kEarth.edge);
  // Light (weapons 33-40).
  case 36: for (int k = 0; k < 4; ++k) Frame{p, k * kPi / 2}.Poly({{11, 0}, {3, -4.5}, {0, 0}}, kLight.main); Disc(p, m, m, 3, kLight.hot); return Finish(p, kLight.edge);
  case 37: Feather(Frame{p, kUpLeft}, kLight.hot, kLight.main); return Finish(p, kLight.edge);
  case 38: Gear(p, m, m, 10.5, kLight.main); return Finish(p, kLight.edge);
  case 39: Glow(p, m, m, 11, kLight.main, 0.6); DrawLine(p, m, 2, m, 22, 4, kLight.main); DrawLine(p, 2, m, 22, m, 4, kLight.main); DrawLine(p, m, 4, m, 20, 1.5, kLight.hot); DrawLine(p, 4, m, 20, m, 1.5, kLight.hot); return Finish(p, kLight.edge);
  case 40: { Frame f{p, kUpLeft}; f.Poly({{11, 0}, {4, -2.5}, {4, 2.5}}, kLight.hot); f.Line(2, -5, 2, 5, 2.4, kLight.main); f.Line(2, 0, -10, 0, 3, C(200, 160, 80)); return Finish(p, kLight.edge); }
  case 41: Bolt(Frame{p, kRight}, kLight, 11.5, 3); return Finish(p, kLight.edge);
  case 42: { Frame f{p, kUpLeft}; f.Line(-11, 0, 6, 0, 2, C(200, 160, 80)); f.Poly({{11.5, 0}, {5, -2.5}, {5, 2.5}}, kLight.hot); f.Poly({{6, 0}, {2, 8}, {-2, 7}, {0, 0}}, kLight.main); return Finish(p, kLight.edge); }
  case 43: { Frame f{p, kUp}; Pts v; for (int k = 0; k <= 10; ++k) v.push_back({9 * std::cos(-kPi / 3 + k * kPi / 15), 9 * std::sin(-kPi / 3 + k * kPi / 15) * 1.3}); for (int k = 10; k >= 0; --k) v.push_back({5 * std::cos(-kPi / 3 + k * kPi / 15), 5 * std::sin(-kPi / 3 + k * kPi / 15) * 1.3}); f.Poly(v, kLight.main); return Finish(p, kLight.edge); }
  case 44: Orb(p, kLight, 6); Glow(p, m, m, 4, C(255, 255, 255), 0.9); return Finish(p, kLight.edge);
  // Dark (weapons 41-48), with 47 the light child bolt.
  case 45: { // familiar: a small winged eye
    Frame f{p, kRight};
    f.Poly({{0, -2}, {-6, -11}, {-10, -4}, {-5, -1}}, kDark.main);
    f.Poly({{0, 2}, {-6, 11}, {-10, 4}, {-5, 1}}, kDark.main);
    f.Ball(2, 0, 6, kDark.main);
    f.Dot(4, 0, 2.4, C(255, 230, 120));
    f.Dot(4.6, 0, 1, C(90, 20, 40));
    return Finish(p, kDark.edge);
  }
  case 46: Ring(p, m, m, 8, 3.4, kDark.main); Ring(p, m - 0.5, m - 0.5, 8, 1.2, kDark.hot); return Finish(p, kDark.edge);
  case 47: Arrowhead(Frame{p, kUpLeft}, kLight.hot, 9); Frame{p, kUpLeft}.Line(-10, 0, 0, 0, 2, kLight.main); return Finish(p, kLight.edge);
  case 48: { Frame f{p, kUpLeft}; f.Line(-11, 0, 3, 0, 2, C(120, 90, 140)); f.Poly({{11.5, 0}, {2, -4}, {4, 0}, {2, 4}}, kDark.main); return Finish(p, kDark.edge); }
  case 49: { Frame f{p, kUpLeft}; f.Line(-11, 2, 8, 2, 2, C(120, 90, 140)); Pts v; for (int k = 0; k <= 10; ++k) v.push_back({8 - 9 * std::sin(k * kPi / 20), 2 - 11 * std::cos(k * kPi / 20) + 0.0}); v.push_back({0, -1}); f.Poly(v, C(210, 200, 230)); return Finish(p, kDark.edge); }
  case 50: { Frame f{p, kUpRight}; f.Poly({{11.5, 0}, {6, -3.5}, {-7, -3}, {-7, 3}, {6, 3.5}}, kDark.main); f.Line(-6, 0, 10, 0, 1, kDark.hot); f.Line(-7, -5, -7, 5, 2.2, C(200, 180, 90)); f.Line(-7, 0, -11, 0, 2.5, C(90, 50, 110)); return Finish(p, kDark.edge); }
  case 51: Flame(Frame{p, kUp}, kDark, 10, 7); Frame{p, kUp}.Dot(0, 0, 2.5, kDark.hot); return Finish(p, kDark.edge);
  // Star (weapons 49-56).
  case 52: ShadePolygon(p, StarPoints(m, m + 1, 11, 4.6, 5, -kPi / 2), kStar.main); Disc(p, m - 1.5, m - 1, 2, kStar.hot); return Finish(p, kStar.edge);
  case 53: { Frame f{p, kDownRight}; f.Poly({{11.5, 0}, {0, -4}, {-9, 0}, {0, 4}}, C(190, 215, 255)); f.Line(-7, 0, 10, 0, 1, C(255, 255, 255)); return Finish(p, C(40, 60, 120)); }
  case 54: { Frame f{p, kRight}; for (int k = 0; k < 5; ++k) f.Light(-3 - k * 1.8, 0, 4.5 - k * 0.6, kStar.main, 0.5); f.Poly(StarPoints(3, 0, 7.5, 3, 5, 0), kStar.main); return Finish(p, kStar.edge); }
  case 55: Glow(p, m, m, 12, C(255, 120, 220), 0.9); Glow(p, m, m, 6, C(255, 255, 255), 1.0); return Glowing(p, 28);
  case 56: Blade(Frame{p, kUpLeft}, C(200, 220, 255), kStar.main, 11); return Finish(p, kStar.edge);
  case 57: { Frame f{p, kDownRight}; f.Poly({{11.5, 0}, {4, -5}, {-6, -3}, {-2, 0}, {-6, 3}, {4, 5}}, C(255, 200, 120)); f.Line(-2, 0, 10, 0, 1, kStar.hot); return Finish(p, kStar.edge); }
  case 58: Comet(Frame{p, kDownRight}, C(255, 200, 120), C(255, 110, 60)); return Glowing(p, 28); // additive meteor
  // Pickup items.
  case 59: // pudding
    FillPolygon(p, {{6, 19}, {18, 19}, {16, 8}, {8, 8}}, C(250, 215, 120));
    ShadePolygon(p, {{6, 19}, {18, 19}, {16, 8}, {8, 8}}, C(250, 215, 120));
    FillEllipse(p, 12, 8, 4.5, 2.2, C(150, 80, 30));
    FillRect(p, 4, 19, 16, 2, C(230, 230, 240));
    return Finish(p, C(90, 50, 20));
  case 60: // shortcake slice
    ShadePolygon(p, {{3, 18}, {21, 18}, {21, 10}, {8, 7}}, C(250, 240, 225));
    FillRect(p, 3, 13, 18, 2, C(240, 120, 120));
    FillPolygon(p, {{3, 11}, {21, 10}, {8, 7}}, C(255, 255, 255));
    ShadeEllipse(p, 14, 6, 3, 3, C(235, 40, 50));
    return Finish(p, C(110, 60, 50));
  case 61: // energy drink can, dragon mark
    ShadePolygon(p, {{7, 4}, {17, 4}, {17, 21}, {7, 21}}, C(220, 50, 50));
    FillRect(p, 7, 3, 10, 2, C(200, 200, 210));
    FillPolygon(p, {{9, 15}, {12, 8}, {15, 15}, {12, 13}}, C(255, 220, 80));
    return Finish(p, C(80, 20, 20));
  case 62: // soda bottle
    ShadePolygon(p, {{8, 21}, {16, 21}, {16, 11}, {13.5, 7}, {13.5, 3}, {10.5, 3}, {10.5, 7}, {8, 11}}, C(120, 220, 240));
    FillRect(p, 10, 2, 4, 2, C(230, 80, 80));
    FillRect(p, 8, 13, 8, 4, C(250, 250, 255));
    return Finish(p, C(20, 70, 90));
  case 63: // the 99 box
    ShadePolygon(p, {{3, 7}, {21, 7}, {21, 21}, {3, 21}}, C(230, 180, 90));
    FillRect(p, 3, 7, 18, 3, C(200, 140, 60));
    BlockText(p, "99", 6, 12, 1, 1, C(120, 40, 20));
    return Finish(p, C(90, 50, 20));
  case 64: // apple
    ShadeEllipse(p, m, 14, 8.5, 8, C(230, 40, 40));
    DrawLine(p, 12, 6, 13, 2, 1.5, C(110, 70, 30));
    FillPolygon(p, {{13, 4}, {19, 2}, {16, 6}}, C(80, 180, 60));
    return Finish(p, C(90, 10, 10));
  case 65: // goggles
    DrawLine(p, 2, 12, 22, 12, 2.5, C(120, 90, 160));
    ShadeEllipse(p, 7.5, 12, 5, 4.5, C(150, 210, 255));
    ShadeEllipse(p, 16.5, 12, 5, 4.5, C(150, 210, 255));
    Ring(p, 7.5, 12, 5, 1.4, C(200, 200, 210));
    Ring(p, 16.5, 12, 5, 1.4, C(200, 200, 210));
    return Finish(p, C(40, 30, 60));
  case 66: // crystal
    ShadePolygon(p, {{m, 1}, {19, 9}, {m, 23}, {5, 9}}, C(140, 240, 255));
    FillPolygon(p, {{m, 1}, {19, 9}, {m, 9}}, C(220, 252, 255));
    return Finish(p, C(20, 80, 110));
  case 67: // mystery fruit
    ShadeEllipse(p, m, 13, 8, 9, C(190, 110, 220));
    for (int k = 0; k < 5; ++k) Disc(p, 8 + k * 2, 9 + (k % 2) * 6, 1.3, C(255, 230, 120));
    FillPolygon(p, {{12, 4}, {8, 1}, {11, 5}}, C(80, 170, 70));
    FillPolygon(p, {{12, 4}, {16, 1}, {13, 5}}, C(80, 170, 70));
    return Finish(p, C(60, 20, 80));
  case 68: // tomato
    ShadeEllipse(p, m, 13.5, 9.5, 8.5, C(240, 60, 40));
    FillPolygon(p, StarPoints(m, 6.5, 5, 1.6, 5, -kPi / 2), C(70, 170, 60));
    Disc(p, 8.5, 10.5, 1.8, C(255, 200, 190));
    return Finish(p, C(100, 15, 10));
  case 69: case 70: { // menu arrows, back and forward
    Frame f{p, i == 69 ? kLeft : kRight};
    f.Poly({{10, 0}, {0, -9}, {0, -4}, {-9, -4}, {-9, 4}, {0, 4}, {0, 9}}, C(255, 220, 90));
    return Finish(p, C(110, 70, 10));
  }
  default: // spare cells
    ShadePolygon(p, StarPoints(m, m, 8, 3, 4, i * 0.3), C(200, 220, 255));
    return Finish(p, C(40, 60, 110));
  }
}

bool WriteSheet(const std::string& path, int count, int across, int down, const std::function<Picture(int)>& make) {
  Picture sheet = NewSheet(across, down, kCell, kCell);
  for (int i = 0; i < count; ++i) PutCell(sheet, i, across, make(i));
  return WriteBmp(path, sheet);
}

// Cells 0-58 are the weapons' shots, in the player's colours; cell 4, the ray, stays white for
// the game to tint. The pickup items and the menu arrows keep their own colours.
constexpr int kRayCell = 4, kLastShotCell = 58;

Picture PlayerShotCell(int i) {
  Picture p = ShotCell(i);
  if (i <= kLastShotCell && i != kRayCell) PlayerShotColours(p);
  return p;
}

} // namespace

Picture ShotSprite(int cell) { return PlayerShotCell(cell); }

bool GenerateBattleSheets(const std::string& dataDir) {
  bool ok = WriteSheet(DataPath(dataDir, "エフェクト・Ａ/アイコン２.bmp"), 32, 4, 8, BulletCell);
  ok = WriteSheet(DataPath(dataDir, "エフェクト・Ａ/自武器エフェクト.bmp"), 75, 5, 15, PlayerShotCell) && ok;
  return ok;
}

} // namespace datagen::img
