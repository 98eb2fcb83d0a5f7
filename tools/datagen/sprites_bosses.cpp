// Bosses and their forms: large, distinct designs built from the same parts as the rest.
#include <algorithm>
#include <cmath>

#include "sprites_families.h"

namespace datagen {

namespace {

const Rgb kHornIvory{245, 235, 205};

// A tone along a ramp of colours, t from 0 (first) to 1 (last), blended between neighbours.
Rgb Ramp(const Rgb* tones, int count, double t) {
  t = std::clamp(t, 0.0, 1.0) * (count - 1);
  const int k = std::min(count - 2, int(t));
  return Mix(tones[k], tones[k + 1], t - k);
}

// The stage-1 boss is drawn more than four times its size, so each of its 26 pixels shows as a
// block of four or five: it is made of a few large forms, none a single pixel (no dots, no
// one-pixel lines), and neighbouring blocks of the body differ only a little, so the body reads as one rounded volume and
// not as steps: the light is a smooth ramp over many tones, the edge darkens gradually into a
// rim of the body's own deepest tone (no black line to stair-step), light passing through the
// jelly brightens its lower rim, and the gloss fades out instead of ending in a hard shape.
void SlimeKing(Canvas& c) {
  Picture& p = c.pic;
  const double W = c.w, H = c.h;
  const Rgb body[6] = {{20, 70, 95}, {32, 110, 135}, {50, 150, 170}, {80, 195, 205}, {140, 232, 230}, {215, 252, 248}};
  const Rgb rim{16, 52, 72};
  const double cx = W * 0.5, cy = H * 0.63, rx = W * 0.46, ry = H * 0.36;
  const double glossX = W * 0.3, glossY = H * 0.47;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.04 || y + 0.5 > H * 0.97) continue;
      // Light from the upper left over a dome; the squashed base sits in shadow.
      const double light = 0.42 - 0.3 * dx - 0.4 * dy + 0.2 * (1 - d * d);
      Rgb col = Ramp(body, 6, light);
      // Light through the jelly: a glow along the lower right, inside the rim.
      const double through = std::max(0.0, dx * 0.5 + dy * 0.8) * std::max(0.0, 1 - std::abs(d - 0.8) / 0.2);
      col = Mix(col, body[3], std::min(0.5, through * 0.6));
      // The gloss: a soft spot on the upper left.
      const double gx = (x + 0.5 - glossX) / (W * 0.09), gy = (y + 0.5 - glossY) / (H * 0.065);
      const double gloss = std::max(0.0, 1 - std::sqrt(gx * gx + gy * gy));
      col = Mix(col, body[5], std::min(0.9, gloss * 1.5));
      // The edge: the outer band of the body darkens towards the rim tone.
      col = Mix(col, rim, std::clamp((d - 0.8) / 0.24, 0.0, 1.0) * 0.85);
      p.At(x, y) = col;
    }
  // Face, in forms of two pixels and more (each shows as a large block): white eyes with a dark
  // lower lid, square pupils looking at the ship (left), thick angry brows, a wide grin with one
  // fang.
  const Rgb ink{20, 40, 55}, eyeShade{175, 210, 222};
  for (int k = 0; k < 2; ++k) {
    const double ex = W * (0.35 + 0.27 * k), ey = H * 0.6;
    FillEllipse(p, ex, ey + 0.3, 2.4, 2.1, kWhite);
    FillRect(p, int(ex) - 2, int(ey) + 2, 4, 1, eyeShade);
    FillRect(p, int(ex) - 2, int(ey), 2, 2, ink);
    // Brows: bars two pixels thick, lower towards the middle of the face.
    const double in = k == 0 ? 1.0 : -1.0;
    FillPolygon(p, {{ex - 2.8 * in, ey - 4.2}, {ex + 2.6 * in, ey - 2.6}, {ex + 2.6 * in, ey - 0.9},
                    {ex - 2.8 * in, ey - 2.3}},
                ink);
  }
  FillPolygon(p, {{W * 0.34, H * 0.76}, {W * 0.66, H * 0.74}, {W * 0.62, H * 0.84}, {W * 0.38, H * 0.85}}, ink);
  FillRect(p, int(W * 0.42), int(H * 0.76), 2, 2, kWhite);
  // The crown: three points shaded from a light upper left, a band two pixels high with one
  // jewel of two by two.
  const Rgb gold[4] = {{150, 95, 25}, {215, 150, 35}, {255, 205, 60}, {255, 240, 160}};
  Picture crown(p.width, p.height);
  FillPolygon(crown, {{W * 0.28, H * 0.33}, {W * 0.26, H * 0.06}, {W * 0.38, H * 0.2}, {W * 0.5, H * 0.02},
                      {W * 0.62, H * 0.2}, {W * 0.74, H * 0.06}, {W * 0.72, H * 0.33}},
              gold[2]);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const Rgb cc = crown.At(x, y);
      if (cc.r == 0 && cc.g == 0 && cc.b == 0) continue;
      const double t = 1.0 - ((x + 0.5) - W * 0.26) / (W * 0.48) * 0.55 - ((y + 0.5) - H * 0.02) / (H * 0.31) * 0.55;
      p.At(x, y) = Ramp(gold, 4, t * 0.9 + 0.15);
    }
  FillRect(p, int(W * 0.28), int(H * 0.27), int(W * 0.45), 2, gold[1]);
  FillRect(p, int(W * 0.5) - 1, int(H * 0.27), 2, 2, Rgb{220, 40, 70});
  // One outline round body and crown, in the body's deepest tone rather than black.
  Outline(p, rim);
}

void Minotaur(Canvas& c) {
  Rgb hide{150, 95, 60}, dark{100, 60, 40}, metal{200, 205, 215};
  // The great axe swung forward (left).
  Line(c, 0.55, 0.55, 0.12, 0.2, 0.06, Rgb{120, 80, 45});
  Poly(c, {{0.02, 0.05}, {0.22, 0.12}, {0.2, 0.38}, {0.03, 0.42}, {0.1, 0.24}}, metal);
  Line(c, 0.03, 0.07, 0.03, 0.4, 0.025, Rgb{245, 250, 255});
  // Legs, loincloth, torso.
  Limb(c, 0.6, 0.68, 0.55, 0.97, 0.12, dark);
  Limb(c, 0.76, 0.68, 0.82, 0.97, 0.12, hide);
  Poly(c, {{0.55, 0.62}, {0.85, 0.62}, {0.82, 0.8}, {0.58, 0.8}}, Rgb{180, 50, 50});
  Limb(c, 0.8, 0.35, 0.95, 0.6, 0.1, dark);
  Ell(c, 0.68, 0.45, 0.18, 0.22, hide);
  Ell(c, 0.63, 0.42, 0.07, 0.08, Scale(hide, 1.15));
  Ell(c, 0.73, 0.42, 0.07, 0.08, Scale(hide, 1.15));
  Limb(c, 0.58, 0.35, 0.5, 0.55, 0.11, hide);
  // Bull head with horns and a nose ring.
  Poly(c, {{0.55, 0.15}, {0.44, 0.02}, {0.5, 0.16}}, kHornIvory);
  Poly(c, {{0.68, 0.12}, {0.78, 0.0}, {0.74, 0.15}}, kHornIvory);
  Ell(c, 0.6, 0.2, 0.09, 0.11, hide);
  Ell(c, 0.53, 0.27, 0.06, 0.07, Rgb{200, 150, 120});
  Flat(c, 0.5, 0.31, 0.025, 0.03, Rgb{240, 200, 80});
  Eye(c, 0.57, 0.17, 0.05, Rgb{255, 60, 40}, EyeStyle::Angry);
  Line(c, 0.6, 0.62, 0.8, 0.62, 0.03, Rgb{240, 200, 80});
  Finish(c);
}

void DragonSoul(Canvas& c) {
  Rgb spirit{140, 110, 230}, glow{120, 240, 255};
  // A spectral serpent body coiling under the head, trailing wisps.
  Tail(c, {{0.62, 0.42}, {0.85, 0.6}, {0.75, 0.85}, {0.45, 0.92}, {0.2, 0.85}, {0.08, 0.7}}, 0.2, 0.05,
       Mix(spirit, glow, 0.25));
  for (int i = 0; i < 4; ++i)
    Tail(c, {{0.8, 0.6 + i * 0.06}, {0.92, 0.62 + i * 0.08}, {0.99, 0.55 + i * 0.1}}, 0.06, 0.02, Mix(spirit, glow, 0.5));
  for (int i = 0; i < 5; ++i) Dot(c, 0.82 - i * 0.13, 0.66 + (i % 3) * 0.08, 0.03, glow);
  Horn(c, 0.55, 0.2, 0.95, 0.02, 0.14, Rgb{200, 240, 255});
  Horn(c, 0.45, 0.18, 0.65, 0.0, 0.12, Rgb{200, 240, 255});
  Ell(c, 0.52, 0.33, 0.3, 0.2, spirit);
  Poly(c, {{0.02, 0.36}, {0.3, 0.2}, {0.5, 0.3}, {0.45, 0.46}, {0.04, 0.46}}, spirit);
  Poly(c, {{0.06, 0.5}, {0.42, 0.5}, {0.46, 0.6}, {0.12, 0.6}}, Scale(spirit, 0.85));
  Fangs(c, 0.06, 0.4, 0.46, 0.05, 5);
  Fin(c, 0.55, 0.18, 0.8, 0.3, 0.98, 0.3, Mix(spirit, glow, 0.4));
  Eye(c, 0.36, 0.3, 0.07, glow, EyeStyle::Glow);
  Ball(c, 0.28, 0.72, 0.12, Rgb{190, 250, 255});
  Shine(c, 0.25, 0.69, 0.04);
  Finish(c);
}

void DeadTreeKing(Canvas& c) {
  Rgb bark{120, 105, 95};
  Poly(c, {{0.25, 0.98}, {0.35, 0.3}, {0.65, 0.3}, {0.75, 0.98}}, bark);
  Line(c, 0.3, 0.98, 0.02, 0.97, 0.06, bark);
  Line(c, 0.7, 0.98, 0.98, 0.97, 0.06, bark);
  Limb(c, 0.36, 0.45, 0.05, 0.3, 0.1, bark);
  Line(c, 0.05, 0.3, 0.0, 0.22, 0.05, bark);
  Line(c, 0.1, 0.33, 0.08, 0.24, 0.05, bark);
  Limb(c, 0.64, 0.5, 0.95, 0.38, 0.1, bark);
  for (int i = 0; i < 5; ++i) Line(c, 0.5, 0.3, 0.1 + i * 0.2, 0.1 + (i % 2) * 0.05, 0.05, Scale(bark, 0.9));
  Poly(c, {{0.3, 0.22}, {0.28, 0.08}, {0.4, 0.15}, {0.5, 0.03}, {0.6, 0.15}, {0.72, 0.08}, {0.7, 0.22}},
       Rgb{240, 196, 60});
  Ell(c, 0.42, 0.42, 0.07, 0.03, Rgb{40, 25, 25});
  Ell(c, 0.58, 0.42, 0.07, 0.03, Rgb{40, 25, 25});
  Dot(c, 0.42, 0.42, 0.04, Rgb{150, 255, 120});
  Dot(c, 0.58, 0.42, 0.04, Rgb{150, 255, 120});
  Ell(c, 0.5, 0.55, 0.1, 0.04, Rgb{40, 25, 25});
  Fangs(c, 0.42, 0.58, 0.53, 0.05, 3);
  for (int i = 0; i < 4; ++i) Line(c, 0.38 + i * 0.08, 0.62, 0.4 + i * 0.08, 0.9, 0.03, Scale(bark, 0.7));
  Finish(c);
}

void Sphinx(Canvas& c) {
  Rgb sand{225, 190, 120}, stripe{60, 90, 170};
  // Seated: haunch behind, front legs straight down, head with a striped headdress.
  Ell(c, 0.65, 0.78, 0.3, 0.18, Scale(sand, 0.9));
  Tail(c, {{0.9, 0.85}, {0.98, 0.7}, {0.92, 0.6}}, 0.06, 0.04, sand);
  Ell(c, 0.5, 0.55, 0.25, 0.22, sand);
  Limb(c, 0.38, 0.62, 0.3, 0.96, 0.14, sand);
  Limb(c, 0.5, 0.62, 0.46, 0.96, 0.14, Scale(sand, 0.9));
  // Striped headdress framing a calm face.
  Poly(c, {{0.14, 0.14}, {0.34, 0.04}, {0.6, 0.06}, {0.7, 0.46}, {0.56, 0.5}, {0.5, 0.3}, {0.22, 0.3}, {0.12, 0.44}}, Rgb{240, 210, 90});
  for (int i = 0; i < 4; ++i) Line(c, 0.5 + i * 0.03, 0.1 + i * 0.02, 0.56 + i * 0.035, 0.46, 0.04, stripe);
  Line(c, 0.16, 0.32, 0.13, 0.44, 0.05, stripe);
  Ell(c, 0.34, 0.24, 0.15, 0.09, Rgb{230, 180, 130});
  Eye(c, 0.28, 0.22, 0.06, Rgb{60, 140, 200}, EyeStyle::Round);
  Eye(c, 0.4, 0.22, 0.05, Rgb{60, 140, 200}, EyeStyle::Round);
  Line(c, 0.3, 0.3, 0.38, 0.3, 0.03, Rgb{160, 80, 70});
  Line(c, 0.34, 0.33, 0.34, 0.42, 0.06, stripe);
  Finish(c);
}

void Ifrit(Canvas& c) {
  Rgb skin{230, 90, 50};
  Flame(c, 0.55, 0.92, 0.25, 0.4, 0.15, 1260, 3);
  Ell(c, 0.52, 0.5, 0.26, 0.22, skin);
  Limb(c, 0.32, 0.4, 0.12, 0.62, 0.14, skin);
  Limb(c, 0.72, 0.4, 0.92, 0.6, 0.14, Scale(skin, 0.85));
  Ball(c, 0.1, 0.64, 0.08, Rgb{250, 200, 80});
  Line(c, 0.3, 0.62, 0.74, 0.62, 0.05, Rgb{240, 200, 70});
  Horn(c, 0.38, 0.12, 0.3, 0.0, 0.08, kHornIvory);
  Horn(c, 0.58, 0.12, 0.66, 0.0, 0.08, kHornIvory);
  Flame(c, 0.6, 0.22, 0.12, 0.2, 0.05, 1261, 3);
  Ell(c, 0.48, 0.2, 0.13, 0.14, skin);
  Eye(c, 0.42, 0.18, 0.06, Rgb{255, 240, 80}, EyeStyle::Angry);
  Eye(c, 0.53, 0.18, 0.06, Rgb{255, 240, 80}, EyeStyle::Angry);
  Fangs(c, 0.42, 0.52, 0.27, 0.04, 2);
  Finish(c);
}

void DamGolem(Canvas& c) {
  Rgb stone{150, 150, 160}, moss{110, 150, 90};
  // A hammer raised behind, a block body, stone fists.
  Line(c, 0.7, 0.45, 0.85, 0.1, 0.08, Rgb{120, 85, 50});
  Poly(c, {{0.72, 0.02}, {0.98, 0.08}, {0.95, 0.22}, {0.7, 0.16}}, Rgb{120, 120, 130});
  Limb(c, 0.32, 0.72, 0.28, 0.97, 0.16, Scale(stone, 0.8));
  Limb(c, 0.62, 0.72, 0.68, 0.97, 0.16, stone);
  Poly(c, {{0.15, 0.2}, {0.82, 0.16}, {0.86, 0.78}, {0.12, 0.8}}, stone);
  for (int i = 0; i < 3; ++i) Line(c, 0.14, 0.35 + i * 0.15, 0.85, 0.33 + i * 0.15, 0.02, Rgb{110, 110, 120});
  Poly(c, {{0.15, 0.2}, {0.82, 0.16}, {0.8, 0.26}, {0.2, 0.28}}, moss);
  Ell(c, 0.32, 0.42, 0.08, 0.05, Rgb{40, 40, 50});
  Ell(c, 0.58, 0.42, 0.08, 0.05, Rgb{40, 40, 50});
  Dot(c, 0.32, 0.42, 0.035, Rgb{255, 160, 60});
  Dot(c, 0.58, 0.42, 0.035, Rgb{255, 160, 60});
  Poly(c, {{0.3, 0.58}, {0.62, 0.58}, {0.58, 0.64}, {0.34, 0.64}}, Rgb{60, 60, 70});
  Ball(c, 0.1, 0.62, 0.11, Scale(stone, 1.05));
  Ball(c, 0.86, 0.48, 0.1, Scale(stone, 0.9));
  Finish(c);
}

void ChickenBlood(Canvas& c) {
  Rgb plume{200, 30, 50};
  FeatherWing(c, 0.55, 0.45, 0.98, 0.05, 0.9, 0.55, Rgb{120, 20, 40}, 4);
  Tail(c, {{0.7, 0.6}, {0.9, 0.7}, {0.98, 0.95}}, 0.12, 0.05, Rgb{60, 30, 80});
  Ell(c, 0.5, 0.58, 0.28, 0.25, plume);
  Limb(c, 0.45, 0.8, 0.4, 0.97, 0.05, Rgb{250, 200, 60});
  Limb(c, 0.58, 0.8, 0.62, 0.97, 0.05, Rgb{250, 200, 60});
  Horn(c, 0.3, 0.2, 0.22, 0.02, 0.1, kHornIvory);
  Horn(c, 0.4, 0.2, 0.48, 0.02, 0.1, kHornIvory);
  Ell(c, 0.32, 0.32, 0.16, 0.15, plume);
  Ell(c, 0.22, 0.48, 0.04, 0.08, Rgb{255, 80, 80});
  Poly(c, {{0.18, 0.28}, {0.02, 0.36}, {0.18, 0.42}}, Rgb{250, 200, 60});
  Eye(c, 0.28, 0.3, 0.07, Rgb{255, 240, 80}, EyeStyle::Angry);
  Finish(c);
}

void LavaGolem(Canvas& c, bool erupting) {
  Rgb rock{90, 60, 60}, lava{255, 140, 40};
  if (erupting) Flame(c, 0.5, 0.4, 0.45, 0.42, 0.0, 1820, 5);
  Limb(c, 0.35, 0.7, 0.3, 0.97, 0.16, rock);
  Limb(c, 0.62, 0.7, 0.68, 0.97, 0.16, rock);
  Ell(c, 0.5, 0.55, 0.34, 0.25, rock);
  Limb(c, 0.2, 0.45, 0.06, 0.7, 0.15, rock);
  Limb(c, 0.8, 0.45, 0.94, 0.68, 0.15, rock);
  Line(c, 0.3, 0.45, 0.45, 0.6, 0.04, lava);
  Line(c, 0.45, 0.6, 0.4, 0.75, 0.04, lava);
  Line(c, 0.6, 0.45, 0.7, 0.62, 0.04, lava);
  if (!erupting) Flame(c, 0.5, 0.3, 0.2, 0.2, 0.0, 1740, 3);
  Ell(c, 0.5, 0.3, 0.2, 0.12, rock);
  Eye(c, 0.42, 0.3, 0.07, Rgb{255, 230, 80}, EyeStyle::Glow);
  Eye(c, 0.58, 0.3, 0.07, Rgb{255, 230, 80}, EyeStyle::Glow);
  Flat(c, 0.5, 0.38, 0.08, 0.025, lava);
  Finish(c);
}

void AbyssBeast(Canvas& c) {
  Rgb hide{70, 50, 100}, maw{150, 20, 60};
  for (int i = 0; i < 6; ++i) {
    double x = 0.2 + i * 0.13;
    Tail(c, {{x, 0.7}, {x - 0.08, 0.85}, {x + 0.02, 0.98}}, 0.1, 0.03, Mix(hide, Rgb{120, 90, 170}, i * 0.1));
  }
  Ell(c, 0.52, 0.45, 0.42, 0.38, hide);
  Horn(c, 0.3, 0.15, 0.15, 0.0, 0.12, kHornIvory);
  Horn(c, 0.72, 0.15, 0.88, 0.0, 0.12, kHornIvory);
  Ell(c, 0.4, 0.58, 0.26, 0.14, maw);
  Fangs(c, 0.16, 0.64, 0.46, 0.07, 6);
  Fangs(c, 0.2, 0.6, 0.62, -0.05, 5);
  const double eyes[5][2] = {{0.3, 0.28}, {0.5, 0.24}, {0.7, 0.3}, {0.42, 0.36}, {0.62, 0.38}};
  for (const auto& e : eyes) Eye(c, e[0], e[1], 0.05, Rgb{250, 230, 60}, EyeStyle::Slit);
  Finish(c);
}

void GreatDragon(Canvas& c) {
  Rgb scales{110, 140, 70}, belly{230, 210, 140}, wing{150, 110, 70};
  BatWing(c, 0.55, 0.4, 0.95, 0.0, 0.98, 0.55, Scale(wing, 0.85));
  Tail(c, {{0.65, 0.7}, {0.85, 0.85}, {0.98, 0.7}}, 0.16, 0.05, scales);
  Limb(c, 0.45, 0.72, 0.42, 0.97, 0.12, Scale(scales, 0.8));
  Limb(c, 0.66, 0.72, 0.7, 0.97, 0.12, scales);
  Ell(c, 0.55, 0.6, 0.2, 0.22, scales);
  Flat(c, 0.5, 0.68, 0.1, 0.12, belly);
  Tail(c, {{0.45, 0.5}, {0.35, 0.35}, {0.25, 0.3}}, 0.16, 0.12, scales);
  BatWing(c, 0.5, 0.4, 0.75, 0.0, 0.85, 0.5, wing);
  for (int i = 0; i < 4; ++i) Horn(c, 0.5 + i * 0.08, 0.44 - i * 0.03, 0.53 + i * 0.08, 0.34 - i * 0.03, 0.06, kHornIvory);
  Horn(c, 0.22, 0.2, 0.3, 0.02, 0.08, kHornIvory);
  Ell(c, 0.2, 0.28, 0.1, 0.11, scales);
  Poly(c, {{0.02, 0.32}, {0.14, 0.22}, {0.2, 0.38}, {0.05, 0.4}}, scales);
  Fangs(c, 0.04, 0.14, 0.38, 0.04, 2);
  Eye(c, 0.17, 0.26, 0.05, Rgb{255, 80, 40}, EyeStyle::Slit);
  Ball(c, 0.5, 0.65, 0.05, Rgb{120, 230, 140});
  Finish(c);
}

void Tiamat(Canvas& c) {
  const Rgb heads[3] = {{200, 70, 70}, {80, 120, 210}, {90, 180, 100}};
  Ell(c, 0.65, 0.7, 0.3, 0.26, Rgb{130, 100, 150});
  Tail(c, {{0.9, 0.75}, {0.98, 0.55}, {0.95, 0.4}}, 0.1, 0.05, Rgb{130, 100, 150});
  BatWing(c, 0.7, 0.5, 0.95, 0.0, 0.99, 0.45, Rgb{160, 110, 170});
  for (int i = 0; i < 3; ++i) {
    double hy = 0.2 + i * 0.28, hx = 0.17 + (i == 1 ? -0.07 : 0.04);
    Tail(c, {{0.6, 0.65}, {0.42, hy + 0.12}, {hx + 0.12, hy}}, 0.12, 0.1, heads[i]);
    Horn(c, hx + 0.1, hy - 0.08, hx + 0.2, hy - 0.24, 0.07, kHornIvory);
    Ell(c, hx + 0.06, hy, 0.11, 0.14, heads[i]);
    Poly(c, {{hx - 0.15, hy + 0.02}, {hx, hy - 0.08}, {hx + 0.03, hy + 0.1}, {hx - 0.13, hy + 0.1}}, heads[i]);
    Fangs(c, hx - 0.13, hy - 0.02, hy + 0.1, 0.06, 2);
    Eye(c, hx + 0.04, hy - 0.03, 0.07, Rgb{255, 230, 60}, EyeStyle::Slit);
  }
  Finish(c);
}

void BigSoul(Canvas& c) {
  // Drawn with a brightness fade: pale and glowing.
  Rgb soul{215, 232, 255};
  for (int i = 0; i < 3; ++i)
    Tail(c, {{0.5, 0.5}, {0.7 + i * 0.05, 0.25 - i * 0.05}, {0.8 + i * 0.05, 0.05 + i * 0.05}}, 0.2, 0.04, soul);
  Dot(c, 0.48, 0.55, 0.42, Rgb{190, 215, 250});
  Ball(c, 0.47, 0.54, 0.36, Rgb{240, 248, 255});
  Dot(c, 0.44, 0.5, 0.2, Rgb{250, 252, 255});
  Ell(c, 0.36, 0.5, 0.06, 0.09, Rgb{80, 90, 160});
  Ell(c, 0.56, 0.5, 0.06, 0.09, Rgb{80, 90, 160});
  Ell(c, 0.46, 0.7, 0.1, 0.05, Rgb{120, 130, 190});
  Shine(c, 0.32, 0.32, 0.06);
  Finish(c);
}

void Anubis(Canvas& c) {
  // Drawn faded through grey: pale stone and gold.
  FolkLook f;
  f.skin = Rgb{200, 205, 220};
  f.cloth = Rgb{235, 235, 240};
  f.trim = Rgb{245, 210, 110};
  f.hair = Rgb{120, 150, 220};
  f.head = 7;
  f.hat = 0;
  f.weapon = 9;
  f.weaponInBackHand = true;
  f.lower = 1;
  DrawFolk(c, f);
}

void MermaidForm(Canvas& c, int form) {
  FolkLook f;
  f.skin = Rgb{250, 220, 195};
  f.lower = 2;
  f.hat = 1;
  switch (form) {
  case 0:
    f.cloth = Rgb{240, 120, 160};
    f.trim = Rgb{80, 190, 180};
    f.hair = Rgb{250, 140, 90};
    f.weapon = 6;
    break;
  case 1:
    f.cloth = Rgb{250, 230, 120};
    f.trim = Rgb{90, 160, 230};
    f.hair = Rgb{250, 140, 90};
    f.weapon = 9;
    break;
  case 2:
    f.cloth = Rgb{150, 90, 190};
    f.trim = Rgb{110, 70, 160};
    f.hair = Rgb{90, 200, 200};
    f.weapon = 0;
    f.hat = 4;
    break;
  default:
    f.skin = Rgb{190, 220, 235};
    f.cloth = Rgb{60, 110, 170};
    f.trim = Rgb{40, 90, 150};
    f.hair = Rgb{230, 240, 250};
    f.head = 3;
    f.hat = 7;
    f.weapon = 6;
    break;
  }
  DrawFolk(c, f);
}

} // namespace

bool DrawBossSprite(int index, Canvas& c) {
  switch (index) {
  case 8: SlimeKing(c); return true;
  case 15: Minotaur(c); return true;
  case 25: DragonSoul(c); return true;
  case 100: DeadTreeKing(c); return true;
  case 120: Sphinx(c); return true;
  case 126: Ifrit(c); return true;
  case 171: DamGolem(c); return true;
  case 172: Anubis(c); return true;
  case 173: ChickenBlood(c); return true;
  case 174: LavaGolem(c, false); return true;
  case 175: AbyssBeast(c); return true;
  case 176: GreatDragon(c); return true;
  case 178: Tiamat(c); return true;
  case 179: BigSoul(c); return true;
  case 182: LavaGolem(c, true); return true;
  case 187: case 188: case 189: case 190: MermaidForm(c, index - 187); return true;
  default: return false;
  }
}

} // namespace datagen
