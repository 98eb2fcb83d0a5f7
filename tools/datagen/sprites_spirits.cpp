// Spirits, charms and haunted things: skulls, winds, flames, oozes, ghosts, gases, eyes,
// living trees, treasure and the eight guardian spirits.
#include <cmath>

#include "sprites_families.h"

namespace datagen {

namespace {

// Draws the spirit, charm and haunted-object sprites onto a Canvas with shape helpers whose
// positions and sizes are fractions of the canvas, with 0.5 as the centre. Each private routine
// paints back to front, so later shapes cover earlier ones, and all but Hand end with Finish(c)
// directly or through DrawBlob. DrawSpiritSprite is the only entry point outside the anonymous
// namespace: it maps a sprite index to one routine and its colours, and returns false for any
// index it does not handle. Slime, ooze, ghost and gas-face sprites are described as a BlobLook
// and drawn by DrawBlob.
const Rgb kBoneW{240, 236, 220};

void Skull(Canvas& c, Rgb bone, Rgb eyes, bool crest) {
  if (crest) {
    Horn(c, 0.3, 0.2, 0.22, 0.0, 0.16, Rgb{230, 60, 50});
    Horn(c, 0.7, 0.2, 0.78, 0.0, 0.16, Rgb{230, 60, 50});
    Horn(c, 0.5, 0.15, 0.5, 0.0, 0.2, Rgb{250, 90, 60});
  }
  Ell(c, 0.5, 0.42, 0.4, 0.36, bone);
  Poly(c, {{0.28, 0.6}, {0.72, 0.6}, {0.68, 0.9}, {0.32, 0.9}}, Scale(bone, 0.92));
  Ell(c, 0.35, 0.45, 0.11, 0.12, Rgb{45, 30, 40});
  Ell(c, 0.65, 0.45, 0.11, 0.12, Rgb{45, 30, 40});
  Dot(c, 0.35, 0.46, 0.04, eyes);
  Dot(c, 0.65, 0.46, 0.04, eyes);
  Poly(c, {{0.5, 0.56}, {0.45, 0.66}, {0.55, 0.66}}, Rgb{60, 45, 50});
  for (int i = 0; i < 4; ++i) Line(c, 0.37 + i * 0.087, 0.74, 0.37 + i * 0.087, 0.88, 0.03, Scale(bone, 0.55));
  Finish(c);
}

// Draws a chest in wood with trim bands and a gold lock plate. teeth chooses between a flung-open
// mimic lid and a plain closed lid. Trim and lock are drawn after either lid, so they always lie
// on top.
void Chest(Canvas& c, Rgb wood, Rgb trim, bool teeth) {
  Poly(c, {{0.08, 0.45}, {0.92, 0.45}, {0.92, 0.92}, {0.08, 0.92}}, wood);
  if (teeth) {
    // Lid flung open with a tongue and teeth.
    Poly(c, {{0.08, 0.45}, {0.2, 0.08}, {0.95, 0.05}, {0.92, 0.42}}, Scale(wood, 1.1));
    Poly(c, {{0.14, 0.42}, {0.22, 0.16}, {0.88, 0.14}, {0.88, 0.42}}, Rgb{110, 30, 50});
    Ell(c, 0.45, 0.4, 0.22, 0.08, Rgb{230, 90, 110});
    Fangs(c, 0.12, 0.9, 0.45, 0.08, 6);
    for (int i = 0; i < 5; ++i) {
      double x = 0.24 + i * 0.13;
      // Five upper teeth start at x 0.24 and step 0.13, so the last one spans 0.76 to 0.86, just
      // inside the mouth edge at 0.88.
      FlatPoly(c, {{x, 0.17}, {x + 0.1, 0.16}, {x + 0.05, 0.26}}, kWhite);
    }
    Eye(c, 0.35, 0.25, 0.06, Rgb{255, 220, 60}, EyeStyle::Glow);
    Eye(c, 0.6, 0.24, 0.06, Rgb{255, 220, 60}, EyeStyle::Glow);
  } else {
    Poly(c, {{0.08, 0.45}, {0.15, 0.2}, {0.85, 0.2}, {0.92, 0.45}}, Scale(wood, 1.1));
  }
  Line(c, 0.08, 0.48, 0.92, 0.48, 0.06, trim);
  Line(c, 0.3, 0.46, 0.3, 0.92, 0.06, trim);
  Line(c, 0.7, 0.46, 0.7, 0.92, 0.06, trim);
  Poly(c, {{0.44, 0.5}, {0.56, 0.5}, {0.56, 0.64}, {0.44, 0.64}}, Rgb{250, 220, 90});
  Finish(c);
}

// A green diamond with a pale top facet, a girdle line at y 0.38 and two dark dots below it.
void Gem(Canvas& c) {
  Poly(c, {{0.5, 0.05}, {0.92, 0.38}, {0.5, 0.95}, {0.08, 0.38}}, Rgb{110, 230, 160});
  FlatPoly(c, {{0.5, 0.05}, {0.7, 0.38}, {0.3, 0.38}}, Rgb{200, 255, 220});
  Line(c, 0.08, 0.38, 0.92, 0.38, 0.06, Rgb{60, 160, 110});
  Dot(c, 0.38, 0.55, 0.08, Rgb{30, 60, 50});
  Dot(c, 0.62, 0.55, 0.08, Rgb{30, 60, 50});
  Finish(c);
}

void Whirlwind(Canvas& c, Rgb air, bool face) {
  // Stacked swirling bands narrowing to the bottom.
  int bands = 7;
  for (int i = 0; i < bands; ++i) {
    // bands - 1 is 6, so t takes 0, 1/6 … 1. At i = 0 the band sits at y 0.1 with half-width 0.46.
    // At i = 6 it sits at y 0.88 with half-width 0.16, and its colour has dimmed to 0.8 of air.
    // sin(t * 5) shifts each centre up to 0.05 sideways, giving the wobble.
    double t = double(i) / (bands - 1);
    double y = 0.1 + t * 0.78, rx = 0.46 - t * 0.3;
    Ell(c, 0.5 + std::sin(t * 5) * 0.05, y, rx, 0.09, Scale(air, 1.0 - t * 0.2));
    Line(c, 0.5 - rx * 0.7, y - 0.02, 0.5 + rx * 0.5, y + 0.03, 0.05, Mix(air, kWhite, 0.6));
  }
  // The angry eyes are drawn over the top bands only when face is set.
  if (face) {
    Eye(c, 0.38, 0.25, 0.12, Rgb{40, 120, 80}, EyeStyle::Angry);
    Eye(c, 0.62, 0.25, 0.12, Rgb{40, 120, 80}, EyeStyle::Angry);
  }
  Finish(c);
}

void Pinwheel(Canvas& c) {
  // One arm of a rotating cross: a leaf-shaped gust with a core.
  for (int i = 0; i < 4; ++i) {
    // Arms are a quarter turn apart. Each one is a triangle from the centre to a point 0.3 out at
    // angle a and a point 0.48 out, 0.6 radians further round, which gives the swept shape.
    double a = i * 1.5708;
    double x = 0.5 + std::cos(a) * 0.3, y = 0.5 + std::sin(a) * 0.3;
    double x2 = 0.5 + std::cos(a + 0.6) * 0.48, y2 = 0.5 + std::sin(a + 0.6) * 0.48;
    Poly(c, {{0.5, 0.5}, {x, y}, {x2, y2}}, Rgb{150, 230, 190});
  }
  // The core ball is drawn after the arms, so it covers the point where they meet.
  Ball(c, 0.5, 0.5, 0.16, Rgb{220, 255, 240});
  Eye(c, 0.5, 0.5, 0.08, Rgb{40, 140, 90}, EyeStyle::Dot);
  Finish(c);
}

void Hand(Canvas& c, Rgb skin, bool print) {
  c.pic = Facing(int(c.w), int(c.h), 'U', [&](Canvas& d) {
    // Palm with four fingers pointing left (turned to point up) and a thumb.
    Ell(d, 0.62, 0.52, 0.26, 0.3, skin);
    for (int i = 0; i < 4; ++i) {
      double y = 0.3 + i * 0.14;
      // Fingers 1 and 2 reach x 0.06, while fingers 0 and 3 stop at 0.14, so the middle two are
      // the longest.
      Limb(d, 0.45, y, 0.1 + (i == 1 || i == 2 ? -0.04 : 0.04), y, 0.13, skin);
    }
    Limb(d, 0.6, 0.78, 0.42, 0.95, 0.14, skin);
    if (print) {
      for (int i = 0; i < 3; ++i) Line(d, 0.5 + i * 0.08, 0.35, 0.55 + i * 0.08, 0.68, 0.03, Scale(skin, 0.7));
    } else {
      Eye(d, 0.66, 0.5, 0.12, Rgb{230, 40, 60}, EyeStyle::Angry);
      Line(d, 0.86, 0.3, 0.86, 0.72, 0.1, Rgb{230, 220, 230}); // cuff
    }
  });
}

// Five flames step 0.16 to the right from x 0.2. Their base y alternates between 0.75 and 0.7, and
// their fourth argument falls by 0.06 each step. The two bright balls at the far left are drawn
// last, so they cover the flames' left ends.
void FlameWave(Canvas& c) {
  // A wide blast of fire rolling to the left.
  for (int i = 0; i < 5; ++i)
    Flame(c, 0.2 + i * 0.16, 0.75 - (i % 2) * 0.05, 0.14, 0.6 - i * 0.06, 0.08, 230 + i, 2);
  Ball(c, 0.14, 0.6, 0.3, Rgb{255, 200, 80});
  Ball(c, 0.12, 0.58, 0.18, Rgb{255, 245, 200});
  Finish(c);
}

void FireGod(Canvas& c) {
  // Four flames stack upward from y 0.95 in 0.22 steps. Each is narrower by 0.05 than the one
  // below, and the sign of the 0.1 argument alternates. The glowing face is drawn over them.
  for (int i = 0; i < 4; ++i) Flame(c, 0.5, 0.95 - i * 0.22, 0.46 - i * 0.05, 0.3, (i % 2 ? 0.1 : -0.1), 240 + i, 3);
  Ell(c, 0.48, 0.3, 0.3, 0.09, Rgb{255, 230, 150});
  Eye(c, 0.36, 0.28, 0.12, Rgb{220, 40, 20}, EyeStyle::Angry);
  Eye(c, 0.62, 0.28, 0.12, Rgb{220, 40, 20}, EyeStyle::Angry);
  Line(c, 0.35, 0.36, 0.62, 0.36, 0.08, Rgb{180, 40, 20});
  Finish(c);
}

// A bright orb with a red core dot and a shine highlight.
void DragonOrb(Canvas& c) {
  Ball(c, 0.5, 0.5, 0.45, Rgb{250, 170, 60});
  Dot(c, 0.5, 0.55, 0.14, Rgb{220, 60, 40});
  Shine(c, 0.35, 0.32, 0.1);
  Finish(c);
}

void NightmareHorse(Canvas& c) {
  Rgb coat{80, 60, 110};
  // The trail goes in first, so the body ellipse and the head polygon cover its left edge.
  Poly(c, {{0.55, 0.4}, {0.98, 0.2}, {0.9, 0.55}, {0.98, 0.9}, {0.6, 0.7}}, Rgb{150, 80, 200}); // ghostly mane/body trail
  Ell(c, 0.55, 0.55, 0.22, 0.3, coat);
  Poly(c, {{0.05, 0.55}, {0.25, 0.3}, {0.5, 0.3}, {0.5, 0.7}, {0.15, 0.75}}, coat);
  Horn(c, 0.4, 0.32, 0.45, 0.05, 0.12, coat);
  // Four flames along x 0.5 to 0.74 at y 0.35 form the burning mane over the neck.
  for (int i = 0; i < 4; ++i) Flame(c, 0.5 + i * 0.08, 0.35, 0.06, 0.25, 0.1, 490 + i, 1);
  Eye(c, 0.3, 0.42, 0.07, Rgb{255, 60, 60}, EyeStyle::Glow);
  Dot(c, 0.08, 0.6, 0.03, Rgb{40, 30, 50});
  Limb(c, 0.5, 0.75, 0.4, 0.97, 0.1, coat);
  Finish(c);
}

// Three eyeballs are stacked at y 0.25, 0.5 and 0.75 on a flesh column. Iris and pupil are offset
// left of each ball's centre, so every eye looks left.
void EyeTower(Canvas& c) {
  Rgb flesh{200, 120, 160};
  Poly(c, {{0.2, 0.98}, {0.28, 0.2}, {0.72, 0.2}, {0.8, 0.98}}, flesh);
  for (int i = 0; i < 3; ++i) {
    double y = 0.25 + i * 0.25;
    Ball(c, 0.5, y, 0.36, kBoneW);
    Dot(c, 0.45, y, 0.2, Rgb{200, 40, 70});
    Dot(c, 0.43, y, 0.1, Rgb{30, 10, 20});
    Shine(c, 0.38, y - 0.02, 0.06);
  }
  Finish(c);
}

void FlyingEye(Canvas& c) {
  // Both wings are drawn before the eyeball, so it covers their roots. The pupil at x 0.27 sits
  // left of the iris at 0.3, so the eye faces left.
  BatWing(c, 0.55, 0.45, 0.98, 0.05, 0.85, 0.55, Rgb{150, 80, 160});
  BatWing(c, 0.55, 0.55, 0.98, 0.95, 0.85, 0.5, Rgb{130, 70, 140});
  Ball(c, 0.42, 0.5, 0.34, kBoneW);
  Dot(c, 0.3, 0.5, 0.18, Rgb{60, 170, 90});
  Dot(c, 0.27, 0.5, 0.09, Rgb{20, 20, 30});
  Shine(c, 0.22, 0.38, 0.06);
  for (int i = 0; i < 3; ++i) Line(c, 0.6, 0.35 + i * 0.15, 0.72, 0.4 + i * 0.12, 0.03, Rgb{220, 60, 60});
  Finish(c);
}

// Draws a living tree: trunk, two branch arms and two roots, then either a leafy crown or bare
// branches, then a face.
void Treant(Canvas& c, Rgb bark, Rgb leaves, double crown) {
  Poly(c, {{0.3, 0.98}, {0.36, 0.3}, {0.64, 0.3}, {0.7, 0.98}}, bark);
  Limb(c, 0.36, 0.55, 0.05, 0.4, 0.14, bark);
  Limb(c, 0.64, 0.6, 0.95, 0.48, 0.14, bark);
  Line(c, 0.34, 0.98, 0.1, 0.96, 0.1, bark);
  Line(c, 0.66, 0.98, 0.9, 0.96, 0.1, bark);
  // A positive crown is the radius of five leaf balls spread across the top, with y alternating
  // 0.18 and 0.24. Zero or a negative value draws four bare branches fanning up from the trunk top
  // instead.
  if (crown > 0)
    for (int i = 0; i < 5; ++i) Ball(c, 0.2 + i * 0.15, 0.18 + (i % 2) * 0.06, crown, leaves);
  else
    for (int i = 0; i < 4; ++i) Line(c, 0.5, 0.3, 0.15 + i * 0.23, 0.04, 0.06, bark);
  // Dark knots with yellow dots form the eyes. A dark ellipse below them forms the mouth, and
  // three darker bark lines are drawn under it.
  Ell(c, 0.42, 0.48, 0.06, 0.04, Rgb{40, 25, 20});
  Ell(c, 0.58, 0.48, 0.06, 0.04, Rgb{40, 25, 20});
  Dot(c, 0.42, 0.48, 0.03, Rgb{255, 220, 80});
  Dot(c, 0.58, 0.48, 0.03, Rgb{255, 220, 80});
  Ell(c, 0.5, 0.62, 0.08, 0.04, Rgb{40, 25, 20});
  for (int i = 0; i < 3; ++i) Line(c, 0.4 + i * 0.1, 0.7, 0.42 + i * 0.1, 0.9, 0.03, Scale(bark, 0.7));
  Finish(c);
}

void GasFigure(Canvas& c, Rgb gas, bool tall) {
  // The seed depends only on the canvas size. For example, 32 by 32 gives 32 * 17 + 32 = 576.
  Rng rng(uint64_t(c.w) * 17 + uint64_t(c.h));
  int puffs = tall ? 9 : 12;
  for (int i = 0; i < puffs; ++i) {
    // puffs - 1 is 8 or 11, so t runs from 0 to 1 down the figure.
    double t = double(i) / (puffs - 1);
    double y = 0.12 + t * 0.8;
    double x = 0.5 + rng.Range(-0.15, 0.15) * (tall ? 0.6 : 1.0);
    // Tall figures use radius 0.38 for every puff and a jitter of ±0.09. Otherwise the jitter is
    // ±0.15, and puffs with t under 0.25 get radius 0.18. With 12 puffs that is i = 0, 1 and 2 (t
    // up to 0.18), which makes a narrow head over 0.26-wide body puffs.
    double r = tall ? 0.38 : (t < 0.25 ? 0.18 : 0.26);
    Ell(c, x, y, r, 0.1, Mix(gas, kWhite, rng.Range(0.0, 0.25)));
  }
  if (!tall) {
    Ell(c, 0.22, 0.5, 0.14, 0.09, gas); // arms of smoke
    Ell(c, 0.78, 0.45, 0.14, 0.09, gas);
  }
  Eye(c, 0.4, 0.15, 0.08, Rgb{250, 250, 120}, EyeStyle::Glow);
  Eye(c, 0.6, 0.15, 0.08, Rgb{250, 250, 120}, EyeStyle::Glow);
  Finish(c);
}

// Kind 3 reaches DrawBlob's default branch, a cluster of puffs, with an angry fanged mouth and red
// eyes.
void GasFace(Canvas& c) {
  BlobLook b{{190, 220, 140}};
  b.kind = 3;
  b.angry = true;
  b.eye = Rgb{250, 80, 60};
  DrawBlob(c, b);
}

// The eight guardian spirits share a round emblem body with their own beast motif.
void Guardian(Canvas& c, int which) {
  // which picks one of eight motifs. The value 7, and any value outside 0 to 6, falls to the
  // default lantern spirit. Every case shares the single Finish after the switch.
  switch (which) {
  case 0: // wind sylph: swirling ribbons around a leaf-green sprite
    // Three ribbons curve from the centre out to the right, fanning 0.3 apart in y at their middle
    // points. The sprite ball covers where they start.
    for (int i = 0; i < 3; ++i) Tail(c, {{0.5, 0.5}, {0.8, 0.2 + i * 0.3}, {0.95, 0.35 + i * 0.25}}, 0.08, 0.03, Rgb{160, 240, 200});
    Ball(c, 0.42, 0.5, 0.3, Rgb{120, 220, 150});
    Eye(c, 0.35, 0.45, 0.08, Rgb{30, 90, 60}, EyeStyle::Round);
    Eye(c, 0.5, 0.45, 0.08, Rgb{30, 90, 60}, EyeStyle::Round);
    break;
  case 1: // paper charm doll in peach
    Poly(c, {{0.5, 0.05}, {0.8, 0.3}, {0.7, 0.95}, {0.3, 0.95}, {0.2, 0.3}}, Rgb{250, 200, 190});
    Line(c, 0.2, 0.45, 0.02, 0.6, 0.1, Rgb{250, 200, 190});
    Line(c, 0.8, 0.45, 0.98, 0.6, 0.1, Rgb{250, 200, 190});
    for (int i = 0; i < 3; ++i) Line(c, 0.36, 0.55 + i * 0.1, 0.64, 0.55 + i * 0.1, 0.04, Rgb{220, 60, 70});
    Dot(c, 0.5, 0.84, 0.05, Rgb{220, 60, 70});
    Dot(c, 0.42, 0.32, 0.04, kInk);
    Dot(c, 0.58, 0.32, 0.04, kInk);
    break;
  case 2: // golden crow in a sun ring
    Ball(c, 0.5, 0.5, 0.46, Rgb{250, 200, 80});
    Ball(c, 0.5, 0.5, 0.34, Rgb{255, 235, 150});
    FeatherWing(c, 0.55, 0.5, 0.9, 0.2, 0.8, 0.6, Rgb{220, 140, 40}, 3);
    Ell(c, 0.45, 0.55, 0.18, 0.15, Rgb{230, 150, 40});
    Ell(c, 0.3, 0.42, 0.1, 0.1, Rgb{230, 150, 40});
    Poly(c, {{0.22, 0.4}, {0.08, 0.45}, {0.22, 0.48}}, Rgb{250, 240, 200});
    Dot(c, 0.29, 0.4, 0.03, kInk);
    for (int i = 0; i < 3; ++i) Line(c, 0.42 + i * 0.06, 0.68, 0.4 + i * 0.06, 0.82, 0.03, Rgb{200, 120, 40});
    break;
  case 3: // one great eye in a stone head
    Ball(c, 0.5, 0.52, 0.44, Rgb{170, 160, 150});
    Horn(c, 0.5, 0.15, 0.5, 0.0, 0.2, Rgb{230, 220, 200});
    Ball(c, 0.5, 0.45, 0.22, kBoneW);
    Dot(c, 0.45, 0.45, 0.13, Rgb{240, 120, 30});
    Dot(c, 0.44, 0.45, 0.06, kInk);
    Fangs(c, 0.3, 0.7, 0.72, 0.08, 4);
    break;
  case 4: // frost orb with an icy crown
    // Six ice spikes sit 1.047 radians (a sixth of a turn) apart, each reaching 0.48 from the
    // centre. The orb is drawn over their roots.
    for (int i = 0; i < 6; ++i) {
      double a = i * 1.047;
      Horn(c, 0.5, 0.5, 0.5 + std::cos(a) * 0.48, 0.5 + std::sin(a) * 0.48, 0.2, Rgb{210, 240, 255});
    }
    Ball(c, 0.5, 0.5, 0.28, Rgb{140, 200, 250});
    Eye(c, 0.42, 0.48, 0.07, Rgb{30, 60, 140}, EyeStyle::Dot);
    Eye(c, 0.58, 0.48, 0.07, Rgb{30, 60, 140}, EyeStyle::Dot);
    break;
  case 5: // squid spirit with a lantern glow
    // Five tentacles hang from y 0.55 and spread toward the bottom. The mantle polygon is drawn
    // after them, so it covers their tops.
    for (int i = 0; i < 5; ++i) Tail(c, {{0.5, 0.55}, {0.3 + i * 0.1, 0.8}, {0.25 + i * 0.12, 0.97}}, 0.08, 0.03, Rgb{240, 170, 200});
    Poly(c, {{0.5, 0.02}, {0.8, 0.4}, {0.7, 0.62}, {0.3, 0.62}, {0.2, 0.4}}, Rgb{240, 170, 200});
    Dot(c, 0.5, 0.25, 0.08, Rgb{255, 255, 190});
    Eye(c, 0.38, 0.48, 0.07, Rgb{60, 30, 50}, EyeStyle::Dot);
    Eye(c, 0.62, 0.48, 0.07, Rgb{60, 30, 50}, EyeStyle::Dot);
    break;
  case 6: // firebird with a long crest
    FeatherWing(c, 0.5, 0.5, 0.98, 0.1, 0.9, 0.6, Rgb{240, 120, 60}, 4);
    Tail(c, {{0.55, 0.6}, {0.8, 0.85}, {0.98, 0.95}}, 0.12, 0.04, Rgb{250, 200, 70});
    Ell(c, 0.45, 0.55, 0.2, 0.16, Rgb{240, 90, 60});
    Ell(c, 0.25, 0.38, 0.12, 0.11, Rgb{250, 110, 70});
    Tail(c, {{0.28, 0.3}, {0.35, 0.1}, {0.5, 0.05}}, 0.05, 0.02, Rgb{255, 220, 90});
    Poly(c, {{0.15, 0.36}, {0.02, 0.42}, {0.15, 0.44}}, Rgb{250, 220, 80});
    Dot(c, 0.23, 0.36, 0.03, kInk);
    break;
  default: // bee-like lantern spirit
    Flat(c, 0.6, 0.22, 0.2, 0.12, Rgb{220, 240, 255});
    Flat(c, 0.75, 0.3, 0.16, 0.1, Rgb{200, 230, 250});
    Ell(c, 0.62, 0.6, 0.3, 0.25, Rgb{250, 210, 60});
    for (int i = 0; i < 3; ++i) Line(c, 0.52 + i * 0.12, 0.38, 0.52 + i * 0.12, 0.82, 0.06, Rgb{90, 70, 40});
    Horn(c, 0.9, 0.6, 0.99, 0.62, 0.08, Rgb{90, 70, 40});
    Ball(c, 0.28, 0.55, 0.17, Rgb{250, 210, 60});
    Eye(c, 0.24, 0.52, 0.08, Rgb{40, 40, 60}, EyeStyle::Round);
    Line(c, 0.25, 0.4, 0.15, 0.2, 0.03, Rgb{90, 70, 40});
    break;
  }
  Finish(c);
}

void FireBomb(Canvas& c) {
  // Drawn under a dark grey tint, so everything stays bright: flat glowing layers.
  for (int i = 0; i < 8; ++i) {
    // Eight spikes sit 0.785 radians (an eighth of a turn) apart. Each triangle's base corners lie
    // 0.3 radians either side of a at radius 0.2, and its tip is at radius 0.48. The three dots
    // then brighten toward the centre.
    double a = i * 0.785;
    double x0 = 0.5 + std::cos(a + 0.3) * 0.2, y0 = 0.5 + std::sin(a + 0.3) * 0.2;
    double x1 = 0.5 + std::cos(a - 0.3) * 0.2, y1 = 0.5 + std::sin(a - 0.3) * 0.2;
    FlatPoly(c, {{x0, y0}, {0.5 + std::cos(a) * 0.48, 0.5 + std::sin(a) * 0.48}, {x1, y1}}, Rgb{255, 215, 150});
  }
  Dot(c, 0.5, 0.5, 0.34, Rgb{255, 228, 175});
  Dot(c, 0.5, 0.5, 0.25, Rgb{255, 242, 210});
  Dot(c, 0.47, 0.47, 0.14, Rgb{255, 254, 245});
  Finish(c);
}

void FirePillar(Canvas& c) {
  // A tall column of white-hot fire with licks at the edges.
  Rng rng(185);
  Flat(c, 0.5, 0.5, 0.38, 0.49, Rgb{255, 210, 140});
  for (int i = 0; i < 24; ++i) {
    double y = 0.02 + i * 0.04;
    // Odd i puts a lick at the left edge (0.12), even i at the right edge (0.88). The 24 licks run
    // from y 0.02 to 0.94 in 0.04 steps.
    double side = (i % 2) ? 0.12 : 0.88;
    Flat(c, side, y, rng.Range(0.08, 0.12), 0.03, Rgb{255, 190, 120});
  }
  // Narrower, brighter columns are drawn over the licks, giving the white-hot core.
  Flat(c, 0.5, 0.5, 0.24, 0.49, Rgb{255, 240, 200});
  Flat(c, 0.5, 0.5, 0.1, 0.48, Rgb{255, 255, 245});
  Finish(c);
}

void DarkMatter(Canvas& c) {
  // Subtracted from the screen: bright shapes make the dark hole.
  for (int i = 0; i < 3; ++i) {
    // Three horns sit 2.094 radians (a third of a turn) apart, each reaching 0.47 out. The two
    // balls are drawn over their roots.
    double a = i * 2.094;
    Horn(c, 0.5, 0.5, 0.5 + std::cos(a) * 0.47, 0.5 + std::sin(a) * 0.47, 0.35, Rgb{230, 220, 250});
  }
  Ball(c, 0.5, 0.5, 0.3, Rgb{245, 240, 255});
  Ball(c, 0.5, 0.5, 0.14, Rgb{200, 190, 240});
  Finish(c);
}

} // namespace

// When index has a sprite here, draws it and returns true. For any other index it returns false
// without touching the canvas. Indices 160 to 167 map to Guardian 0 to 7.
bool DrawSpiritSprite(int index, Canvas& c) {
  switch (index) {
  case 4: Skull(c, Rgb{240, 205, 195}, Rgb{255, 60, 40}, true); return true;
  case 5: Skull(c, kBoneW, Rgb{120, 200, 255}, false); return true;
  case 9: Chest(c, {170, 100, 50}, {240, 200, 70}, true); return true;
  case 10: Chest(c, {150, 110, 70}, {200, 200, 210}, false); return true;
  case 11: Gem(c); return true;
  case 13: Whirlwind(c, {170, 230, 200}, true); return true;
  case 14: Pinwheel(c); return true;
  case 16: Hand(c, {240, 200, 170}, false); return true;
  case 17: Hand(c, {200, 110, 230}, true); return true;
  case 23: FlameWave(c); return true;
  case 24: FireGod(c); return true;
  case 26: DragonOrb(c); return true;
  case 29: {
    // The BlobLook starts from its body colour, and only the fields set below change. Kind 1 makes
    // DrawBlob draw the ooze shape.
    BlobLook b{{110, 210, 90}};
    b.kind = 1;
    DrawBlob(c, b);
    return true;
  }
  case 30: {
    // Same ooze shape as 29, but darker, with red eyes and the angry fanged mouth.
    BlobLook b{{70, 64, 90}};
    b.kind = 1;
    b.angry = true;
    b.eye = Rgb{255, 80, 60};
    DrawBlob(c, b);
    return true;
  }
  case 48: {
    // Kind 2 is DrawBlob's ghost shape.
    BlobLook b{{235, 235, 250}};
    b.kind = 2;
    DrawBlob(c, b);
    return true;
  }
  case 49: NightmareHorse(c); return true;
  case 91: EyeTower(c); return true;
  case 92: FlyingEye(c); return true;
  case 106: Treant(c, {130, 95, 60}, {90, 170, 80}, 0.24); return true;
  case 108: GasFigure(c, {180, 140, 220}, false); return true;
  case 109: GasFigure(c, {140, 200, 180}, true); return true;
  case 136: GasFace(c); return true;
  case 160: case 161: case 162: case 163: case 164: case 165: case 166: case 167:
    // Subtracting 160 turns the index into Guardian's 0-to-7 motif number.
    Guardian(c, index - 160);
    return true;
  case 184: FireBomb(c); return true;
  case 185: FirePillar(c); return true;
  case 186: DarkMatter(c); return true;
  default: return false;
  }
}

} // namespace datagen
