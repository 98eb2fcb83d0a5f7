// Land creatures, birds, bugs, small dragons and the odd living charm.
#include <cmath>

#include "sprites_families.h"

namespace datagen {

namespace {

// Comb colour passed to Bird for the crested variants.
const Rgb kRed{220, 60, 50};
// Gold shared by the lucky cat coins, the collar bell and the Daruma's lower band.
const Rgb kGoldCoin{245, 200, 70};

// Fills a BeastLook with the given body and belly and an accent at 0.7 brightness, sets the
// options, and leaves all drawing to DrawBeast; sprites 20 and 21 differ only in colours.
void Wolf(Canvas& c, Rgb body, Rgb belly, Rgb eye) {
  BeastLook b{body, belly, Scale(body, 0.7)};
  b.ears = 0;
  b.tail = 1;
  b.snout = 0.9;
  b.legLen = 1.1;
  b.fangs = true;
  b.angry = true;
  b.eye = eye;
  b.headScale = 0.95;
  DrawBeast(c, b);
}

// Drawn back to front so later shapes cover the roots of earlier ones: tail, legs, body, belly,
// head, snout and eye, then the optional spots and flames on top.
void Lizard(Canvas& c, Rgb back, Rgb belly, bool spots, bool flames) {
  // Long low body, sprawled legs and a tail to the right.
  Tail(c, {{0.55, 0.5}, {0.75, 0.6}, {0.9, 0.5}, {0.98, 0.3}}, 0.3, 0.08, back);
  // Two leg pairs, at x 0.28 and 0.56. In each pair the darker far leg angles left, and the near
  // leg, drawn second, angles right.
  for (int i = 0; i < 2; ++i) {
    double x = 0.28 + i * 0.28;
    Limb(c, x, 0.6, x - 0.07, 0.95, 0.14, Scale(back, 0.7));
    Limb(c, x + 0.04, 0.62, x + 0.1, 0.95, 0.14, back);
  }
  Ell(c, 0.4, 0.55, 0.25, 0.3, back);
  Flat(c, 0.4, 0.72, 0.2, 0.12, belly);
  Ell(c, 0.12, 0.48, 0.11, 0.26, back);
  Flat(c, 0.06, 0.58, 0.05, 0.08, belly);
  Eye(c, 0.11, 0.38, 0.11, Rgb{250, 210, 60}, EyeStyle::Slit);
  // The five spots step 0.08 to the right and alternate between y 0.42 and 0.54 through i % 2.
  if (spots)
    for (int i = 0; i < 5; ++i) Dot(c, 0.25 + i * 0.08, 0.42 + (i % 2) * 0.12, 0.06, Mix(back, kWhite, 0.45));
  // Fixed seeds 114, 115 and 116 give each flame its own tongue heights, while the image stays
  // identical from run to run.
  if (flames)
    for (int i = 0; i < 3; ++i) Flame(c, 0.3 + i * 0.15, 0.35, 0.06, 0.2, -0.05, 114 + i, 1);
  Finish(c);
}

// Legs go first so the shell covers their tops. The line down the shell splits the wing cases, and
// the horn runs from the head up to the left edge at y 0.12.
void Beetle(Canvas& c) {
  for (int i = 0; i < 3; ++i) {
    double x = 0.35 + i * 0.17;
    Line(c, x, 0.7, x - 0.05, 0.96, 0.08, Rgb{70, 50, 40});
  }
  Ell(c, 0.55, 0.5, 0.38, 0.38, Rgb{70, 110, 170});
  Line(c, 0.55, 0.14, 0.55, 0.85, 0.05, Rgb{40, 60, 100});
  Ell(c, 0.2, 0.58, 0.13, 0.22, Rgb{60, 70, 90});
  Horn(c, 0.16, 0.5, 0.0, 0.12, 0.22, Rgb{60, 80, 120});
  Dot(c, 0.14, 0.55, 0.06, Rgb{250, 230, 90});
  Shine(c, 0.45, 0.3, 0.08);
  Finish(c);
}

// Bird in flight or standing, head to the left.
void Bird(Canvas& c, Rgb body, Rgb belly, Rgb beak, bool spread, bool crest, Rgb comb) {
  // When spread, the far wing (darker at 0.8) and a fanned tail sit behind the body; otherwise a
  // folded tail and two orange legs do.
  if (spread) {
    FeatherWing(c, 0.55, 0.45, 0.95, 0.02, 0.82, 0.4, Scale(body, 0.8), 4);
    Poly(c, {{0.7, 0.55}, {0.98, 0.48}, {0.98, 0.72}}, body); // tail
  } else {
    Poly(c, {{0.65, 0.5}, {0.96, 0.2}, {0.98, 0.5}, {0.8, 0.68}}, body);
    Limb(c, 0.45, 0.78, 0.42, 0.97, 0.06, Rgb{240, 170, 60});
    Limb(c, 0.58, 0.78, 0.6, 0.97, 0.06, Rgb{240, 170, 60});
  }
  Ell(c, 0.5, 0.58, 0.3, 0.25, body);
  Flat(c, 0.45, 0.67, 0.2, 0.13, belly);
  // The near wing, or the folded wing, comes after the body so it overlaps it.
  if (spread) FeatherWing(c, 0.5, 0.5, 0.82, 0.06, 0.72, 0.45, body, 4);
  else Ell(c, 0.6, 0.56, 0.15, 0.13, Scale(body, 0.9));
  // The crest adds two comb lobes above the head and a wattle under the beak, all in the comb
  // colour.
  if (crest) {
    Ell(c, 0.23, 0.13, 0.07, 0.09, comb);
    Ell(c, 0.3, 0.1, 0.07, 0.09, comb);
    Ell(c, 0.14, 0.46, 0.04, 0.08, comb);
  }
  Ell(c, 0.27, 0.3, 0.17, 0.17, body);
  Poly(c, {{0.14, 0.26}, {0.0, 0.34}, {0.14, 0.4}}, beak);
  Eye(c, 0.24, 0.27, 0.07, Rgb{60, 30, 20}, EyeStyle::Round);
  Finish(c);
}

// A two-wing pose like a spread Bird, with a flatter body, a pale throat, a hooked yellow beak, an
// angry eye and one talon reaching down-left.
void Hawk(Canvas& c) {
  Rgb brown{150, 100, 60};
  FeatherWing(c, 0.55, 0.5, 0.9, 0.02, 0.95, 0.42, Scale(brown, 0.8), 5);
  Poly(c, {{0.7, 0.55}, {0.99, 0.62}, {0.95, 0.78}}, brown);
  Ell(c, 0.45, 0.55, 0.3, 0.16, brown);
  Flat(c, 0.42, 0.62, 0.2, 0.07, Rgb{235, 220, 190});
  FeatherWing(c, 0.48, 0.5, 0.62, 0.05, 0.75, 0.45, brown, 4);
  Ell(c, 0.17, 0.48, 0.12, 0.12, Rgb{235, 230, 215});
  Poly(c, {{0.07, 0.44}, {0.0, 0.52}, {0.06, 0.56}, {0.09, 0.52}}, Rgb{250, 200, 60});
  Eye(c, 0.14, 0.45, 0.05, Rgb{240, 160, 30}, EyeStyle::Angry);
  Limb(c, 0.45, 0.68, 0.35, 0.85, 0.05, Rgb{250, 200, 60});
  Finish(c);
}

void Snail(Canvas& c, Rgb shell, Rgb swirl, Rgb body) {
  // Canvases narrower than 24 pixels (sprites 59 and 60, at 20x14) get shorter eye stalks and a
  // bigger shell placed higher.
  bool small = c.w < 24;
  Poly(c, {{0.02, 0.92}, {0.12, 0.6}, {0.85, 0.72}, {0.98, 0.95}}, body);
  Line(c, 0.14, 0.62, 0.08, small ? 0.35 : 0.3, 0.08, body);
  Line(c, 0.22, 0.64, 0.22, small ? 0.35 : 0.32, 0.08, body);
  Dot(c, 0.08, small ? 0.33 : 0.28, 0.07, Scale(body, 0.7));
  Dot(c, 0.22, small ? 0.33 : 0.3, 0.07, Scale(body, 0.7));
  double cy = small ? 0.45 : 0.5;
  Ball(c, 0.58, cy, small ? 0.42 : 0.36, shell);
  for (int i = 0; i < 40; ++i) {
    // Forty dots trace a spiral. The angle grows 0.28 radians per dot, about 1.8 turns, while the
    // radius falls from 0.32 to 0.0275.
    double a = i * 0.28, r = 0.32 - i * 0.0075;
    // The x offset is multiplied by h / w because X scales by width. In pixels both offsets then
    // come to r * h, so the swirl stays round, narrowed only by the 0.95, on a wide canvas.
    Dot(c, 0.58 + std::cos(a) * r * (c.h / c.w) * 0.95, cy + std::sin(a) * r, 0.035, swirl);
  }
  Finish(c);
}

void Chomper(Canvas& c, Rgb body, bool angel) {
  // Drawn facing up: a round biter with its jaws gaping at the top.
  if (angel) {
    // The angel variant puts one wing on each side, behind the body.
    FeatherWing(c, 0.4, 0.6, 0.0, 0.25, 0.12, 0.8, Rgb{245, 245, 255}, 3);
    FeatherWing(c, 0.6, 0.6, 1.0, 0.25, 0.88, 0.8, Rgb{230, 230, 245}, 3);
  }
  Ball(c, 0.5, 0.58, 0.4, body);
  FlatPoly(c, {{0.14, 0.22}, {0.5, 0.52}, {0.86, 0.22}, {0.7, 0.12}, {0.3, 0.12}}, Rgb{120, 25, 45});
  Flat(c, 0.5, 0.36, 0.14, 0.08, Rgb{220, 80, 100});
  for (int i = 0; i < 3; ++i) {
    double t = 0.2 + i * 0.1;
    // Teeth sit along the mouth's left edge from (0.14, 0.22) to (0.5, 0.52), at 0.32, 0.48 and
    // 0.64 of its length; the first lands near (0.255, 0.316).
    double lx = 0.14 + (0.5 - 0.14) * t * 1.6, ly = 0.22 + (0.52 - 0.22) * t * 1.6;
    FlatPoly(c, {{lx - 0.04, ly - 0.03}, {lx + 0.05, ly - 0.02}, {lx + 0.06, ly - 0.12}}, kWhite);
    // The right teeth mirror the left ones about x 0.5, with their triangle offsets negated.
    double rx = 1.0 - lx;
    FlatPoly(c, {{rx + 0.04, ly - 0.03}, {rx - 0.05, ly - 0.02}, {rx - 0.06, ly - 0.12}}, kWhite);
  }
  Eye(c, 0.32, 0.68, 0.09, Rgb{250, 220, 60}, EyeStyle::Round);
  Eye(c, 0.68, 0.68, 0.09, Rgb{250, 220, 60}, EyeStyle::Round);
  Finish(c);
}

// Red body, cream face, eyes, brows, mouth and a gold band, each layer painted over the previous
// one.
void Daruma(Canvas& c) {
  Ball(c, 0.5, 0.53, 0.44, Rgb{220, 40, 40});
  Ell(c, 0.42, 0.42, 0.24, 0.22, Rgb{250, 235, 215});
  Dot(c, 0.34, 0.4, 0.06, kInk);
  Dot(c, 0.52, 0.4, 0.06, kInk);
  Line(c, 0.26, 0.3, 0.38, 0.33, 0.05, kInk);
  Line(c, 0.48, 0.33, 0.6, 0.3, 0.05, kInk);
  Line(c, 0.36, 0.55, 0.48, 0.55, 0.04, Rgb{200, 40, 40});
  Line(c, 0.3, 0.78, 0.7, 0.78, 0.05, kGoldCoin);
  Finish(c);
}

void Shisa(Canvas& c) {
  BeastLook b{{220, 130, 80}, {240, 190, 140}, {200, 90, 50}};
  b.ears = 3;
  b.tail = 3;
  b.mane = true;
  b.snout = 0.5;
  b.legLen = 0.8;
  b.fangs = true;
  b.angry = true;
  b.headScale = 1.35;
  DrawBeast(c, b);
}

// Drawn back to front. The coin colour is a parameter, while the collar bell always uses
// kGoldCoin.
void LuckyCat(Canvas& c, Rgb fur, Rgb collar, Rgb coin) {
  Ell(c, 0.55, 0.72, 0.4, 0.26, fur);                         // sitting body
  Ell(c, 0.8, 0.9, 0.12, 0.06, Scale(fur, 0.8));              // tail curl
  Ell(c, 0.4, 0.8, 0.16, 0.1, Scale(fur, 0.95));              // front paws
  Ell(c, 0.5, 0.72, 0.18, 0.13, coin);                        // coin held at the chest
  Line(c, 0.42, 0.72, 0.58, 0.72, 0.04, Scale(coin, 0.7));
  // The raised paw is drawn after the body, so it reaches over the body's upper left.
  Limb(c, 0.3, 0.55, 0.14, 0.2, 0.16, fur);                   // raised paw
  Ell(c, 0.14, 0.18, 0.12, 0.07, fur);
  Horn(c, 0.34, 0.22, 0.25, 0.04, 0.2, fur);                  // ears
  Horn(c, 0.68, 0.22, 0.76, 0.04, 0.2, fur);
  Ell(c, 0.5, 0.32, 0.34, 0.17, fur);
  Line(c, 0.25, 0.46, 0.75, 0.46, 0.1, collar);
  Dot(c, 0.5, 0.5, 0.07, kGoldCoin);
  Line(c, 0.32, 0.3, 0.42, 0.28, 0.05, kInk);                 // happy closed eyes
  Line(c, 0.56, 0.28, 0.66, 0.3, 0.05, kInk);
  Line(c, 0.47, 0.38, 0.53, 0.38, 0.04, Rgb{200, 80, 90});
  Line(c, 0.2, 0.36, 0.34, 0.37, 0.02, Scale(fur, 0.5));      // whiskers
  Line(c, 0.66, 0.37, 0.8, 0.36, 0.02, Scale(fur, 0.5));
  Finish(c);
}

// After DrawBeast it adds four slanted grain strokes, a fish at the left edge and the fish's eye,
// then calls Finish over them.
void CarvedBear(Canvas& c) {
  BeastLook b{{165, 115, 70}, {200, 160, 110}, {120, 80, 50}};
  b.ears = 1;
  b.tail = 2;
  b.snout = 0.6;
  b.bulk = 1.25;
  b.legLen = 0.8;
  b.headScale = 1.1;
  b.angry = true;
  DrawBeast(c, b);
  // Wood grain and a fish in the jaws.
  for (int i = 0; i < 4; ++i) Line(c, 0.4 + i * 0.1, 0.45, 0.45 + i * 0.1, 0.7, 0.02, Rgb{130, 85, 50});
  Poly(c, {{0.0, 0.62}, {0.1, 0.52}, {0.26, 0.58}, {0.32, 0.5}, {0.32, 0.72}, {0.26, 0.64}, {0.1, 0.7}},
       Rgb{160, 170, 190});
  Dot(c, 0.06, 0.6, 0.02, kInk);
  Finish(c);
}

void StarBuddy(Canvas& c, Rgb col) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten vertices alternate between an outer radius of 0.48 and an inner one of 0.2, starting
    // straight up at -pi/2 and stepping pi/5.
    double a = -1.5707963 + i * 0.6283185, r = i % 2 ? 0.2 : 0.48;
    // The y offset is multiplied by w / h, so both offsets come to r * w in pixels and the star
    // stays regular. On the 26x30 canvases of sprites 79 and 80, the outer points reach 12.48
    // pixels from the centre on both axes.
    pts.emplace_back(c.X(0.5 + std::cos(a) * r), c.Y(0.52 + std::sin(a) * r * c.w / c.h));
  }
  ShadePolygon(c.pic, pts, col);
  Eye(c, 0.42, 0.5, 0.08, Rgb{40, 40, 60}, EyeStyle::Dot);
  Eye(c, 0.58, 0.5, 0.08, Rgb{40, 40, 60}, EyeStyle::Dot);
  Line(c, 0.45, 0.62, 0.55, 0.62, 0.04, Rgb{160, 60, 60});
  Dot(c, 0.36, 0.58, 0.04, Rgb{255, 150, 150});
  Finish(c);
}

void Boar(Canvas& c) {
  BeastLook b{{130, 70, 60}, {170, 110, 90}, {80, 40, 40}};
  b.ears = 0;
  b.tail = 0;
  b.snout = 0.8;
  b.bulk = 1.2;
  b.legLen = 0.7;
  b.mane = false;
  b.fangs = true;
  b.angry = true;
  b.eye = Rgb{255, 60, 40};
  DrawBeast(c, b);
  // Five short dark horns in a row along the back, outlined by the Finish that follows.
  for (int i = 0; i < 5; ++i) Horn(c, 0.4 + i * 0.09, 0.35, 0.43 + i * 0.09, 0.12, 0.08, Rgb{90, 45, 40});
  Finish(c);
}

void Scorpion(Canvas& c) {
  Rgb shell{190, 120, 50};
  // The tail curls up and back over the body, and the red horn at its end points down-left as the
  // stinger.
  Tail(c, {{0.65, 0.6}, {0.85, 0.55}, {0.93, 0.25}, {0.8, 0.1}, {0.68, 0.2}}, 0.22, 0.12, shell);
  Horn(c, 0.68, 0.22, 0.6, 0.38, 0.2, Rgb{240, 60, 60});
  for (int i = 0; i < 3; ++i) Line(c, 0.35 + i * 0.12, 0.7, 0.3 + i * 0.12, 0.97, 0.09, Scale(shell, 0.6));
  Ell(c, 0.45, 0.68, 0.25, 0.25, shell);
  Line(c, 0.22, 0.7, 0.08, 0.55, 0.12, shell);
  Ell(c, 0.08, 0.45, 0.08, 0.22, Scale(shell, 1.1));
  Dot(c, 0.26, 0.55, 0.06, Rgb{255, 230, 80});
  Finish(c);
}

void GuardDog(Canvas& c, Rgb body, Rgb mane) {
  BeastLook b{body, Mix(body, kWhite, 0.45), mane};
  b.ears = 1;
  b.tail = 1;
  b.mane = true;
  b.snout = 0.6;
  b.fangs = true;
  b.angry = true;
  b.headScale = 1.1;
  DrawBeast(c, b);
  // Four tufts zigzag downward between x 0.22 and 0.28, drawn after DrawBeast and outlined by the
  // Finish that follows.
  for (int i = 0; i < 4; ++i) Dot(c, 0.22 + (i % 2) * 0.06, 0.2 + i * 0.08, 0.05, Mix(mane, kWhite, 0.35));
  Finish(c);
}

void Rabbit(Canvas& c, Rgb fur, Rgb eye) {
  BeastLook b{fur, Mix(fur, kWhite, 0.5), Scale(fur, 0.8)};
  b.ears = 2;
  b.tail = 1;
  b.snout = 0.15;
  b.legLen = 0.6;
  b.headScale = 1.35;
  b.eye = eye;
  DrawBeast(c, b);
}

void Chimera(Canvas& c) {
  BeastLook b{{210, 160, 70}, {240, 210, 140}, {170, 90, 40}};
  b.ears = 3;
  b.horns = 3;
  b.tail = 4;
  b.mane = true;
  b.snout = 0.5;
  b.fangs = true;
  b.angry = true;
  DrawBeast(c, b);
}

// Back to front: a darker hind leg, body, belly and front leg, then two head bulges with the eyes,
// the mouth line and three back spots.
void Frog(Canvas& c, Rgb skin, Rgb belly) {
  Limb(c, 0.7, 0.7, 0.92, 0.92, 0.2, Scale(skin, 0.8));
  Ell(c, 0.78, 0.93, 0.18, 0.06, Scale(skin, 0.8));
  Ell(c, 0.5, 0.65, 0.4, 0.3, skin);
  Flat(c, 0.42, 0.74, 0.26, 0.16, belly);
  Limb(c, 0.3, 0.75, 0.2, 0.95, 0.14, skin);
  Ball(c, 0.3, 0.32, 0.2, skin);
  Ball(c, 0.62, 0.3, 0.18, skin);
  Eye(c, 0.3, 0.3, 0.12, Rgb{60, 40, 20}, EyeStyle::Round);
  Eye(c, 0.62, 0.28, 0.11, Rgb{60, 40, 20}, EyeStyle::Round);
  Line(c, 0.12, 0.56, 0.5, 0.6, 0.04, Scale(skin, 0.45));
  for (int i = 0; i < 3; ++i) Dot(c, 0.55 + i * 0.1, 0.5 + (i % 2) * 0.08, 0.04, Scale(skin, 0.7));
  Finish(c);
}

// The tail tip carries a two-tongue flame (seed 1140), and three single-tongue flames with seeds
// 1150 to 1152 lean right along the back.
void Salamander(Canvas& c) {
  Tail(c, {{0.55, 0.65}, {0.8, 0.75}, {0.95, 0.5}, {0.85, 0.25}}, 0.2, 0.06, Rgb{230, 90, 40});
  Flame(c, 0.86, 0.28, 0.08, 0.2, 0.0, 1140, 2);
  for (int i = 0; i < 2; ++i) {
    double x = 0.3 + i * 0.25;
    Limb(c, x, 0.7, x - 0.07, 0.95, 0.12, Rgb{200, 70, 30});
  }
  Ell(c, 0.42, 0.62, 0.28, 0.2, Rgb{230, 90, 40});
  for (int i = 0; i < 3; ++i) Flame(c, 0.3 + i * 0.14, 0.48, 0.06, 0.2, 0.05, 1150 + i, 1);
  Ell(c, 0.16, 0.55, 0.15, 0.15, Rgb{235, 100, 50});
  Flat(c, 0.12, 0.68, 0.1, 0.05, Rgb{255, 210, 100});
  Eye(c, 0.13, 0.5, 0.07, Rgb{255, 240, 80}, EyeStyle::Slit);
  Finish(c);
}

void Hippo(Canvas& c, Rgb skin) {
  // The belly blends the skin 45 percent towards pink.
  BeastLook b{skin, Mix(skin, Rgb{250, 190, 190}, 0.45), Scale(skin, 0.7)};
  b.ears = 1;
  b.tail = 2;
  b.snout = 1.0;
  b.bulk = 1.35;
  b.legLen = 0.55;
  b.headScale = 1.2;
  b.fangs = true;
  b.eye = Rgb{250, 220, 80};
  DrawBeast(c, b);
}

// The tail and four limbs splay out first, so the body and head are drawn over their roots.
void SpinMonkey(Canvas& c, Rgb fur) {
  Tail(c, {{0.65, 0.55}, {0.85, 0.75}, {0.97, 0.5}, {0.9, 0.3}}, 0.1, 0.06, fur);
  Limb(c, 0.55, 0.5, 0.78, 0.18, 0.14, fur);
  Limb(c, 0.6, 0.6, 0.82, 0.9, 0.14, fur);
  Limb(c, 0.35, 0.45, 0.2, 0.1, 0.14, fur);
  Limb(c, 0.4, 0.62, 0.3, 0.92, 0.14, fur);
  Ell(c, 0.5, 0.52, 0.16, 0.28, fur);
  Flat(c, 0.48, 0.58, 0.08, 0.15, Rgb{240, 200, 160});
  Ball(c, 0.25, 0.5, 0.25, fur);
  Ell(c, 0.22, 0.55, 0.1, 0.18, Rgb{245, 205, 170});
  Eye(c, 0.18, 0.45, 0.07, Rgb{60, 40, 20}, EyeStyle::Round);
  Eye(c, 0.27, 0.45, 0.07, Rgb{60, 40, 20}, EyeStyle::Round);
  Line(c, 0.18, 0.66, 0.26, 0.66, 0.05, Rgb{150, 50, 40});
  Finish(c);
}

void Buffalo(Canvas& c, Rgb hide, bool chaos) {
  BeastLook b{hide, Mix(hide, kWhite, 0.25), Scale(hide, 0.6)};
  b.ears = 3;
  b.horns = 1;
  b.tail = 3;
  b.mane = true;
  b.snout = 0.6;
  b.bulk = 1.2;
  b.legLen = 0.8;
  b.angry = true;
  // In the BeastLook, the plain and chaos buffalo differ only in eye colour.
  b.eye = chaos ? Rgb{255, 60, 200} : Rgb{250, 80, 50};
  DrawBeast(c, b);
  // The chaos variant adds three flames (seeds 1450 to 1452) on the back and calls Finish after
  // them; the plain variant ends with DrawBeast.
  if (chaos) {
    for (int i = 0; i < 3; ++i) Flame(c, 0.5 + i * 0.14, 0.25, 0.06, 0.18, 0.04, 1450 + i, 1);
    Finish(c);
  }
}

void SmallDragon(Canvas& c, Rgb scales, Rgb belly) {
  // Wing and tail go first, behind the body; the head, snout and eye go last, on top.
  BatWing(c, 0.5, 0.4, 0.9, 0.02, 0.85, 0.45, Scale(scales, 0.85));
  Tail(c, {{0.6, 0.7}, {0.85, 0.85}, {0.98, 0.7}}, 0.14, 0.05, scales);
  Ell(c, 0.55, 0.62, 0.25, 0.25, scales);
  Flat(c, 0.5, 0.7, 0.13, 0.16, belly);
  Limb(c, 0.45, 0.8, 0.42, 0.97, 0.12, scales);
  Limb(c, 0.62, 0.82, 0.66, 0.97, 0.12, scales);
  Horn(c, 0.35, 0.2, 0.5, 0.02, 0.1, Rgb{240, 230, 200});
  Ell(c, 0.3, 0.32, 0.24, 0.18, scales);
  Ell(c, 0.15, 0.38, 0.12, 0.1, Scale(scales, 1.1));
  Dot(c, 0.06, 0.35, 0.03, kInk);
  Eye(c, 0.3, 0.28, 0.09, Rgb{250, 220, 60}, EyeStyle::Slit);
  Finish(c);
}

void BoneDragon(Canvas& c) {
  Rgb bone{235, 228, 205};
  // Spine and ribs trailing right.
  Tail(c, {{0.45, 0.5}, {0.65, 0.4}, {0.82, 0.5}, {0.97, 0.35}}, 0.08, 0.04, bone);
  for (int i = 0; i < 4; ++i) {
    double x = 0.55 + i * 0.1;
    Line(c, x, 0.45, x - 0.04, 0.8, 0.04, bone);
  }
  // Skull: cranium, long snout, jaw with teeth, horns.
  Horn(c, 0.4, 0.3, 0.62, 0.05, 0.12, Scale(bone, 0.9));
  Ell(c, 0.36, 0.42, 0.16, 0.2, bone);
  Poly(c, {{0.02, 0.45}, {0.25, 0.3}, {0.4, 0.38}, {0.35, 0.55}, {0.05, 0.55}}, bone);
  Poly(c, {{0.06, 0.62}, {0.34, 0.6}, {0.4, 0.7}, {0.12, 0.74}}, Scale(bone, 0.9));
  Fangs(c, 0.06, 0.3, 0.55, 0.07, 5);
  // A dark eye socket with a small glowing dot inside.
  Ell(c, 0.34, 0.4, 0.06, 0.07, Rgb{50, 30, 40});
  Dot(c, 0.34, 0.4, 0.025, Rgb{120, 255, 200});
  Dot(c, 0.08, 0.43, 0.02, Rgb{60, 40, 50});
  Finish(c);
}

void CoiledDragon(Canvas& c) {
  Rgb scales{90, 170, 120};
  // Sixty balls along a circle of radius 0.34, from 0.6 to 5.91 radians, leave a gap of about one
  // radian. Their radius shrinks from 0.11 to about 0.063, tapering the body. The circle is round
  // because sprite 41's canvas is square, at 60x60.
  for (int i = 0; i < 60; ++i) {
    double a = 0.6 + i * 0.09, r = 0.34;
    Ball(c, 0.5 + std::cos(a) * r, 0.5 + std::sin(a) * r, 0.11 - i * 0.0008, scales);
  }
  // Fourteen pale belly dots sit on radius 0.3, 0.38 radians apart.
  for (int i = 0; i < 14; ++i) {
    double a = 0.9 + i * 0.38;
    Dot(c, 0.5 + std::cos(a) * 0.3, 0.5 + std::sin(a) * 0.3, 0.03, Rgb{240, 230, 160});
  }
  Horn(c, 0.3, 0.15, 0.45, 0.02, 0.08, Rgb{250, 230, 170});
  Ell(c, 0.22, 0.22, 0.16, 0.13, scales);
  Ell(c, 0.1, 0.26, 0.08, 0.07, Scale(scales, 1.1));
  Eye(c, 0.22, 0.2, 0.05, Rgb{255, 80, 60}, EyeStyle::Slit);
  Fangs(c, 0.05, 0.15, 0.3, 0.04, 2);
  Finish(c);
}

void ShieldDragon(Canvas& c) {
  // The lambda draws on the canvas Facing supplies, and the picture Facing returns replaces c.pic,
  // discarding anything drawn on c earlier.
  c.pic = Facing(int(c.w), int(c.h), 'L', [](Canvas& d) {
    Tail(d, {{0.6, 0.7}, {0.85, 0.85}, {0.98, 0.65}}, 0.14, 0.06, Rgb{120, 150, 200});
    Limb(d, 0.5, 0.8, 0.46, 0.97, 0.13, Rgb{120, 150, 200});
    Limb(d, 0.66, 0.8, 0.7, 0.97, 0.13, Rgb{120, 150, 200});
    Ell(d, 0.6, 0.58, 0.28, 0.26, Rgb{120, 150, 200});
    Ell(d, 0.3, 0.35, 0.2, 0.15, Rgb{130, 160, 210});
    Eye(d, 0.28, 0.3, 0.08, Rgb{250, 220, 60}, EyeStyle::Slit);
    Ell(d, 0.3, 0.62, 0.2, 0.3, Rgb{210, 215, 230}); // round shield held in front
    Dot(d, 0.3, 0.62, 0.08, Rgb{230, 190, 70});
  });
}

void Mouse(Canvas& c, Rgb fur) {
  BeastLook b{fur, Mix(fur, kWhite, 0.5), Rgb{240, 160, 170}};
  b.ears = 1;
  b.tail = 0;
  b.snout = 0.7;
  b.legLen = 0.5;
  b.headScale = 1.25;
  DrawBeast(c, b);
}

// The ear is drawn before the head so the head overlaps it, and the arm comes last, across the
// body.
void StandingMouse(Canvas& c) {
  Rgb fur{170, 170, 180};
  Tail(c, {{0.6, 0.8}, {0.9, 0.9}, {0.95, 0.6}}, 0.08, 0.05, Rgb{240, 170, 180});
  Limb(c, 0.45, 0.8, 0.4, 0.97, 0.14, fur);
  Limb(c, 0.6, 0.8, 0.65, 0.97, 0.14, fur);
  Ell(c, 0.52, 0.66, 0.26, 0.22, fur);
  Flat(c, 0.48, 0.7, 0.14, 0.13, Rgb{235, 235, 240});
  Ball(c, 0.6, 0.15, 0.2, fur);
  Dot(c, 0.6, 0.15, 0.1, Rgb{240, 170, 180});
  Ell(c, 0.42, 0.34, 0.26, 0.17, fur);
  Ell(c, 0.18, 0.38, 0.1, 0.06, fur);
  Dot(c, 0.1, 0.37, 0.05, Rgb{240, 120, 140});
  Eye(c, 0.36, 0.3, 0.09, Rgb{40, 30, 40}, EyeStyle::Dot);
  Limb(c, 0.4, 0.58, 0.2, 0.6, 0.12, fur);
  Finish(c);
}

// Back to front: wing, tail, legs, body, belly with three scale lines, arm, horns, head, snout,
// teeth, nostril and eye.
void StandingDragon(Canvas& c) {
  Rgb scales{200, 70, 60}, belly{250, 210, 130};
  BatWing(c, 0.55, 0.35, 0.98, 0.02, 0.9, 0.55, Rgb{170, 60, 70});
  Tail(c, {{0.55, 0.8}, {0.8, 0.95}, {0.97, 0.8}}, 0.14, 0.05, scales);
  Limb(c, 0.5, 0.75, 0.45, 0.97, 0.16, Scale(scales, 0.8));
  Limb(c, 0.62, 0.75, 0.66, 0.97, 0.16, scales);
  Ell(c, 0.55, 0.6, 0.24, 0.24, scales);
  Flat(c, 0.48, 0.63, 0.12, 0.18, belly);
  for (int i = 0; i < 3; ++i) Line(c, 0.4, 0.53 + i * 0.07, 0.56, 0.53 + i * 0.07, 0.02, Scale(belly, 0.7));
  Limb(c, 0.45, 0.5, 0.25, 0.55, 0.13, scales);
  Horn(c, 0.42, 0.12, 0.55, 0.0, 0.08, Rgb{250, 235, 200});
  Horn(c, 0.34, 0.12, 0.42, 0.0, 0.08, Rgb{250, 235, 200});
  Ell(c, 0.35, 0.22, 0.17, 0.11, scales);
  Ell(c, 0.16, 0.27, 0.13, 0.07, scales);
  Fangs(c, 0.06, 0.2, 0.31, 0.06, 2);
  Dot(c, 0.06, 0.24, 0.03, kInk);
  Eye(c, 0.32, 0.2, 0.08, Rgb{250, 230, 60}, EyeStyle::Slit);
  Finish(c);
}

void Bat(Canvas& c) {
  Rgb fur{90, 60, 130};
  // The two wings mirror each other about x 0.5 and share a root at the body centre; the right one
  // is darker, at 0.9.
  BatWing(c, 0.5, 0.45, 0.98, 0.1, 0.78, 0.8, Scale(fur, 0.9));
  BatWing(c, 0.5, 0.45, 0.02, 0.1, 0.22, 0.8, fur);
  Horn(c, 0.42, 0.3, 0.36, 0.08, 0.12, fur);
  Horn(c, 0.58, 0.3, 0.64, 0.08, 0.12, fur);
  Ball(c, 0.5, 0.45, 0.22, fur);
  Eye(c, 0.43, 0.42, 0.07, Rgb{255, 230, 60}, EyeStyle::Glow);
  Eye(c, 0.57, 0.42, 0.07, Rgb{255, 230, 60}, EyeStyle::Glow);
  Fangs(c, 0.44, 0.56, 0.54, 0.06, 2);
  Finish(c);
}

void Radish(Canvas& c) {
  // Pale so that a red tint still reads as a radish.
  for (int i = 0; i < 3; ++i) Ell(c, 0.72 + i * 0.08, 0.18 + i * 0.04, 0.12, 0.2, Rgb{190, 235, 170});
  // The leaves are drawn first, behind the white root, which runs from the top right to a point at
  // the bottom left.
  Poly(c, {{0.68, 0.2}, {0.85, 0.42}, {0.35, 0.9}, {0.1, 0.96}, {0.2, 0.72}}, Rgb{248, 248, 240});
  Line(c, 0.4, 0.55, 0.5, 0.6, 0.03, Rgb{205, 205, 200});
  Line(c, 0.3, 0.7, 0.38, 0.74, 0.03, Rgb{205, 205, 200});
  Eye(c, 0.5, 0.45, 0.07, Rgb{90, 90, 110}, EyeStyle::Dot);
  Eye(c, 0.62, 0.4, 0.07, Rgb{90, 90, 110}, EyeStyle::Dot);
  Finish(c);
}

} // namespace

// Claims the indices this family draws and returns false for all others, so MakeSprite tries the
// next family. Several indices reuse one design in other colours. Sprites 57 and 59 pass identical
// arguments, as do 58 and 60, but 59 and 60 get the small Snail layout from their narrower canvas.
bool DrawBeastSprite(int index, Canvas& c) {
  switch (index) {
  case 20: Wolf(c, {236, 236, 244}, {250, 250, 255}, {90, 170, 250}); return true;
  case 21: Wolf(c, {66, 64, 82}, {110, 106, 128}, {255, 70, 60}); return true;
  case 38: SmallDragon(c, {110, 190, 90}, {240, 230, 150}); return true;
  case 39: SmallDragon(c, {80, 110, 210}, {200, 220, 250}); return true;
  case 40: BoneDragon(c); return true;
  case 41: CoiledDragon(c); return true;
  case 42: Lizard(c, {70, 80, 70}, {240, 100, 50}, false, false); return true;
  case 43: Lizard(c, {180, 170, 140}, {230, 220, 190}, true, false); return true;
  case 44: Mouse(c, {170, 160, 170}); return true;
  case 45: Beetle(c); return true;
  case 52: Hawk(c); return true;
  case 57: Snail(c, {245, 240, 228}, {200, 190, 170}, {210, 215, 225}); return true;
  case 58: Snail(c, {72, 66, 88}, {150, 120, 190}, {120, 120, 140}); return true;
  case 59: Snail(c, {245, 240, 228}, {200, 190, 170}, {210, 215, 225}); return true;
  case 60: Snail(c, {72, 66, 88}, {150, 120, 190}, {120, 120, 140}); return true;
  case 67: Chomper(c, {120, 200, 100}, false); return true;
  case 68: Chomper(c, {240, 200, 120}, true); return true;
  case 70: Daruma(c); return true;
  case 71: Shisa(c); return true;
  case 72: LuckyCat(c, {246, 244, 238}, {220, 40, 50}, kGoldCoin); return true;
  case 73: LuckyCat(c, {70, 66, 84}, {160, 60, 200}, kGoldCoin); return true;
  case 74: CarvedBear(c); return true;
  case 79: StarBuddy(c, {250, 215, 70}); return true;
  case 80: StarBuddy(c, {120, 200, 250}); return true;
  case 84: Boar(c); return true;
  case 85: ShieldDragon(c); return true;
  case 86: Scorpion(c); return true;
  case 87: GuardDog(c, {220, 70, 60}, {250, 150, 60}); return true;
  case 88: GuardDog(c, {70, 110, 220}, {120, 220, 250}); return true;
  case 93: Rabbit(c, {245, 245, 250}, {230, 50, 60}); return true;
  case 94: Rabbit(c, {72, 68, 86}, {255, 200, 50}); return true;
  case 95: Chimera(c); return true;
  case 104: Frog(c, {90, 180, 80}, {220, 240, 170}); return true;
  case 105: Frog(c, {220, 60, 50}, {250, 200, 150}); return true;
  case 110: Bird(c, {250, 225, 80}, {255, 245, 170}, {250, 150, 40}, false, false, kRed); return true;
  case 111: Bird(c, {245, 245, 240}, {255, 255, 250}, {250, 180, 40}, false, true, kRed); return true;
  case 114: Salamander(c); return true;
  case 121: Bat(c); return true;
  case 129: Hippo(c, {80, 78, 100}); return true;
  case 130: Hippo(c, {210, 80, 70}); return true;
  case 137: StandingMouse(c); return true;
  case 138: SpinMonkey(c, {170, 110, 60}); return true;
  // Sprite 139 is SpinMonkey in another fur, drawn through Facing with 'R'; the returned picture
  // replaces c.pic.
  case 139: c.pic = Facing(int(c.w), int(c.h), 'R', [](Canvas& d) { SpinMonkey(d, {200, 150, 80}); }); return true;
  case 144: Buffalo(c, {120, 85, 60}, false); return true;
  case 145: Buffalo(c, {110, 70, 140}, true); return true;
  case 147: StandingDragon(c); return true;
  case 180: Bird(c, {250, 250, 245}, {255, 255, 255}, {250, 170, 40}, false, true, kRed); return true;
  case 181: Radish(c); return true;
  default: return false;
  }
}

} // namespace datagen
