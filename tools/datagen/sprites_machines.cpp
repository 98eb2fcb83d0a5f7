// Machines and objects: the player's ship, fighters, turrets, aircraft seen from above,
// missiles, walls, thrown weapons and living gadgets.
#include <cmath>

#include "sprites_families.h"

namespace datagen {

namespace {

const Rgb kMetal{190, 196, 210};
const Rgb kDarkMetal{96, 100, 118};
const Rgb kGlowOrange{255, 180, 80};

// Builds the picture at a fixed 24 by 24 size, while the other designs here take their size from
// the canvas.
void Ship(Canvas& c) {
  c.pic = Facing(24, 24, 'R', [](Canvas& d) {
    DrawJet(d, JetLook{{236, 240, 248}, {176, 206, 244}, {110, 220, 255}, {255, 214, 150}, 0.9, 0.25, 0.92, 2});
    // Accent stripes along the wings and a bright nose tip.
    Line(d, 0.5, 0.36, 0.66, 0.14, 0.06, Rgb{90, 160, 255});
    // The two stripes mirror each other across the centre line y = 0.5 (0.36 against 0.64, and
    // 0.14 against 0.86), so the ship stays symmetric.
    Line(d, 0.5, 0.64, 0.66, 0.86, 0.06, Rgb{90, 160, 255});
    Dot(d, 0.1, 0.5, 0.04, Rgb{255, 255, 255});
  });
}

// Indexes 1 and 2 share this design and differ only in the three colours passed in.
void Blaze(Canvas& c, Rgb hull, Rgb wing, Rgb glow) {
  // The lambda captures hull, wing and glow by reference, so it has to run before Blaze returns.
  c.pic = Facing(int(c.w), int(c.h), 'L', [&](Canvas& d) {
    DrawJet(d, JetLook{hull, wing, {255, 240, 120}, glow, 0.92, 0.35, 0.9, 2});
    // Flame stripes along the wings.
    Line(d, 0.5, 0.3, 0.7, 0.12, 0.05, glow);
    Line(d, 0.5, 0.7, 0.7, 0.88, 0.05, glow);
  });
}

// A round creature with a cowlick and a cannon snout; 'dir' is where the barrel points.
void AhogeCannon(Canvas& c, char dir) {
  c.pic = Facing(int(c.w), int(c.h), dir, [](Canvas& d) {
    Rgb body{250, 170, 190};
    Poly(d, {{0.3, 0.98}, {0.4, 0.8}, {0.8, 0.8}, {0.9, 0.98}}, Rgb{120, 120, 150}); // base
    // The wide dark line goes down first and the narrower light line over it, so a dark rim shows
    // around the barrel. The ellipse and the dark dot then cap its open end at x = 0.05.
    Line(d, 0.03, 0.56, 0.5, 0.58, 0.3, kDarkMetal);                                   // barrel
    Line(d, 0.03, 0.54, 0.5, 0.56, 0.18, kMetal);
    Ell(d, 0.06, 0.56, 0.06, 0.1, kDarkMetal);
    Dot(d, 0.05, 0.56, 0.07, Rgb{40, 30, 40});
    Ell(d, 0.62, 0.55, 0.34, 0.27, body);
    Tail(d, {{0.62, 0.3}, {0.57, 0.14}, {0.69, 0.05}, {0.79, 0.11}, {0.73, 0.18}}, 0.07, 0.04, Rgb{250, 210, 90});
    Eye(d, 0.5, 0.5, 0.08, Rgb{60, 120, 220}, EyeStyle::Round);
    Eye(d, 0.7, 0.5, 0.08, Rgb{60, 120, 220}, EyeStyle::Round);
    Flat(d, 0.44, 0.63, 0.05, 0.03, Rgb{255, 120, 150});
    Flat(d, 0.8, 0.63, 0.05, 0.03, Rgb{255, 120, 150});
  });
}

// Indexes 7 and 37 use this design, with one spike and two spikes.
void Charger(Canvas& c, Rgb hull, int spikes) {
  c.pic = Facing(int(c.w), int(c.h), 'L', [&](Canvas& d) {
    Ell(d, 0.9, 0.3, 0.08, 0.1, kGlowOrange);
    Ell(d, 0.9, 0.7, 0.08, 0.1, kGlowOrange);
    Poly(d, {{0.7, 0.2}, {0.95, 0.25}, {0.95, 0.75}, {0.7, 0.8}}, kDarkMetal);
    Ell(d, 0.55, 0.5, 0.34, 0.36, hull);
    // A single spike sits at y = 0.5. Otherwise spikes start at 0.35 and step by 0.3, so two
    // spikes land at 0.35 and 0.65. A third would reach 0.95, at the canvas edge.
    for (int s = 0; s < spikes; ++s) {
      double y = spikes == 1 ? 0.5 : 0.35 + s * 0.3;
      Horn(d, 0.28, y, 0.02, y, 0.22, kMetal);
    }
    Poly(d, {{0.4, 0.28}, {0.62, 0.22}, {0.62, 0.45}, {0.4, 0.45}}, Rgb{90, 210, 255});
    Shine(d, 0.45, 0.3, 0.04);
    Line(d, 0.35, 0.62, 0.8, 0.62, 0.05, Scale(hull, 0.6));
  });
}

void Danmax(Canvas& c) {
  Rgb body{150, 120, 200};
  // Five barrels are stacked at y = 0.3, 0.42, 0.54, 0.66 and 0.78, each with an orange muzzle dot
  // at its left end. They are drawn before the body so the body covers their inner ends.
  for (int i = 0; i < 5; ++i) {
    double y = 0.3 + i * 0.12;
    Line(c, 0.04, y, 0.4, y, 0.09, kDarkMetal);
    Dot(c, 0.05, y, 0.04, Rgb{255, 120, 60});
  }
  Poly(c, {{0.3, 0.9}, {0.45, 0.75}, {0.75, 0.75}, {0.9, 0.98}, {0.2, 0.98}}, kDarkMetal);
  Ell(c, 0.58, 0.52, 0.36, 0.34, body);
  Poly(c, {{0.35, 0.12}, {0.55, 0.03}, {0.8, 0.12}, {0.75, 0.25}, {0.4, 0.25}}, Scale(body, 0.8));
  Flat(c, 0.5, 0.42, 0.24, 0.08, Rgb{40, 30, 60});
  Flat(c, 0.42, 0.42, 0.1, 0.05, Rgb{255, 60, 90});
  Flat(c, 0.4, 0.41, 0.04, 0.02, Rgb{255, 210, 220});
  for (int i = 0; i < 3; ++i) Dot(c, 0.55 + i * 0.1, 0.68, 0.03, Rgb{250, 220, 80});
  Finish(c);
}

// Shaggy ball with a cannon snout pointing up-left.
void ShaggyTurret(Canvas& c, Rgb fur, Rgb snout) {
  // The seed comes from the fur colour, so each colour gets its own fixed, repeatable strand
  // jitter. For example {110,190,90} seeds 110*7+190 = 960 and {170,110,200} seeds 1300.
  Rng rng(uint64_t(fur.r) * 7 + fur.g);
  Poly(c, {{0.18, 0.98}, {0.28, 0.8}, {0.72, 0.8}, {0.82, 0.98}}, kDarkMetal);
  Line(c, 0.5, 0.5, 0.12, 0.12, 0.3, Scale(snout, 0.7));
  Line(c, 0.5, 0.5, 0.12, 0.12, 0.18, snout);
  Ball(c, 0.12, 0.12, 0.1, Scale(snout, 0.8));
  Dot(c, 0.11, 0.11, 0.05, Rgb{40, 20, 30});
  // 24 strands are spaced 2π/24 apart (15 degrees) around (0.55, 0.56). Each reaches a random 0.33
  // to 0.4 out and gets a random darkening. The ball sized 0.3 drawn after covers their roots,
  // leaving ragged tips at the rim.
  for (int i = 0; i < 24; ++i) {
    double a = i * 6.2831853 / 24;
    double r = rng.Range(0.33, 0.4);
    Line(c, 0.55, 0.56, 0.55 + std::cos(a) * r, 0.56 + std::sin(a) * r, 0.12, Scale(fur, rng.Range(0.7, 1.0)));
  }
  Ball(c, 0.55, 0.56, 0.3, fur);
  Eye(c, 0.46, 0.5, 0.09, Rgb{250, 230, 80}, EyeStyle::Angry);
  Eye(c, 0.66, 0.52, 0.08, Rgb{250, 230, 80}, EyeStyle::Angry);
  Finish(c);
}

void PigShip(Canvas& c) {
  Rgb pink{250, 170, 180};
  Poly(c, {{0.82, 0.45}, {0.99, 0.2}, {0.99, 0.7}}, Rgb{220, 120, 150}); // tail fin
  Flat(c, 0.97, 0.45, 0.02, 0.25, Rgb{220, 220, 230});                   // propeller
  // The mount runs down from the body and then turns left, so the cannon hangs under the belly
  // with its end at x = 0.25.
  Line(c, 0.45, 0.78, 0.45, 0.92, 0.12, kDarkMetal);                     // cannon mount
  Line(c, 0.45, 0.9, 0.25, 0.9, 0.1, kDarkMetal);
  Ell(c, 0.5, 0.47, 0.4, 0.36, pink);
  Poly(c, {{0.45, 0.55}, {0.62, 0.95}, {0.75, 0.6}}, Rgb{200, 210, 240}); // wing
  Poly(c, {{0.22, 0.2}, {0.2, 0.0}, {0.36, 0.14}}, pink); // ears
  Poly(c, {{0.34, 0.16}, {0.4, 0.0}, {0.48, 0.16}}, Scale(pink, 0.85));
  Ell(c, 0.12, 0.5, 0.06, 0.14, Rgb{255, 150, 170});
  Dot(c, 0.1, 0.45, 0.03, Rgb{150, 60, 80});
  Dot(c, 0.1, 0.56, 0.03, Rgb{150, 60, 80});
  Eye(c, 0.25, 0.36, 0.08, Rgb{60, 40, 40}, EyeStyle::Angry);
  // Three portholes sit along y = 0.45 at x = 0.45, 0.55 and 0.65.
  for (int i = 0; i < 3; ++i) Dot(c, 0.45 + i * 0.1, 0.45, 0.045, Rgb{120, 220, 255});
  Finish(c);
}

// Designs drawn nose to the left and turned to face down by Facing().
void Target(Canvas& d) {
  Poly(d, {{0.6, 0.5}, {0.98, 0.1}, {0.98, 0.9}}, Rgb{220, 220, 230});
  // Sizes shrink by 0.09 per ring (0.38, 0.29, 0.2, 0.11). Each later, smaller ball therefore
  // stays visible over the one before, and the bands alternate red and white toward a yellow
  // centre.
  const Rgb rings[4] = {{230, 50, 50}, {245, 245, 240}, {230, 50, 50}, {250, 220, 80}};
  for (int i = 0; i < 4; ++i) Ball(d, 0.45, 0.5, 0.38 - i * 0.09, rings[i]);
}

void Gunboat(Canvas& d) {
  Poly(d, {{0.02, 0.5}, {0.3, 0.12}, {0.95, 0.15}, {0.95, 0.85}, {0.3, 0.88}}, Rgb{150, 160, 175});
  Poly(d, {{0.35, 0.3}, {0.8, 0.3}, {0.8, 0.7}, {0.35, 0.7}}, Rgb{200, 205, 215});
  Ball(d, 0.5, 0.5, 0.16, kDarkMetal);
  Line(d, 0.45, 0.5, 0.12, 0.5, 0.1, kDarkMetal);
  Dot(d, 0.75, 0.5, 0.06, Rgb{255, 90, 60});
}

void Missile(Canvas& d) {
  Poly(d, {{0.78, 0.5}, {0.97, 0.05}, {0.99, 0.05}, {0.93, 0.5}, {0.99, 0.95}, {0.97, 0.95}}, Rgb{200, 60, 60});
  Flat(d, 0.975, 0.5, 0.02, 0.2, kGlowOrange);
  Poly(d, {{0.12, 0.5}, {0.18, 0.22}, {0.95, 0.25}, {0.95, 0.75}, {0.18, 0.78}}, Rgb{225, 228, 236});
  Poly(d, {{0.01, 0.5}, {0.18, 0.22}, {0.18, 0.78}}, Rgb{230, 60, 50});
  Line(d, 0.3, 0.3, 0.3, 0.7, 0.08, Rgb{250, 210, 60});
  Line(d, 0.34, 0.3, 0.34, 0.7, 0.08, Rgb{60, 60, 70});
  Poly(d, {{0.4, 0.25}, {0.55, 0.02}, {0.6, 0.25}}, Rgb{200, 60, 60});
  Poly(d, {{0.4, 0.75}, {0.55, 0.98}, {0.6, 0.75}}, Rgb{200, 60, 60});
}

void Launcher(Canvas& d) {
  Poly(d, {{0.15, 0.1}, {0.9, 0.1}, {0.95, 0.9}, {0.1, 0.9}}, Rgb{110, 130, 90});
  Line(d, 0.15, 0.06, 0.9, 0.06, 0.1, Rgb{70, 70, 80});
  Line(d, 0.15, 0.94, 0.9, 0.94, 0.1, Rgb{70, 70, 80});
  // Three rockets sit at y = 0.28, 0.5 and 0.72. Each is a pointed five-sided body 0.16 tall with
  // a red tip dot.
  for (int i = 0; i < 3; ++i) {
    double y = 0.28 + i * 0.22;
    Poly(d, {{0.08, y}, {0.16, y - 0.08}, {0.6, y - 0.08}, {0.6, y + 0.08}, {0.16, y + 0.08}}, Rgb{220, 220, 225});
    Dot(d, 0.1, y, 0.04, Rgb{230, 50, 50});
  }
  Ball(d, 0.78, 0.5, 0.12, Rgb{150, 170, 120});
}

// span only scales the jet's wing value by 0.4; index 155 passes 0.97, which gives 0.388.
void PropPlane(Canvas& d, Rgb hull, Rgb wing, double span) {
  // Straight broad wings across the middle, then the jet body over them.
  Poly(d, {{0.3, 0.02}, {0.62, 0.02}, {0.66, 0.98}, {0.3, 0.98}}, wing);
  Line(d, 0.34, 0.08, 0.34, 0.92, 0.12, Mix(wing, kWhite, 0.3));
  Dot(d, 0.45, 0.12, 0.12, Rgb{230, 70, 60});
  Dot(d, 0.45, 0.88, 0.12, Rgb{230, 70, 60});
  DrawJet(d, JetLook{hull, wing, {120, 200, 255}, {255, 200, 120}, span * 0.4, 0.05, 0.92, 1});
  Flat(d, 0.05, 0.5, 0.025, 0.2, Rgb{210, 210, 220});
  Dot(d, 0.05, 0.5, 0.02, Rgb{230, 70, 60});
}

void Bomber(Canvas& d) {
  DrawJet(d, JetLook{{120, 140, 120}, {100, 125, 100}, {140, 220, 255}, {255, 170, 90}, 0.95, 0.12, 0.92, 2});
  for (int i = 0; i < 4; ++i) {
    double y = i < 2 ? 0.16 + i * 0.14 : 0.56 + (i - 2) * 0.14 + 0.14;
    Ell(d, 0.38, y, 0.08, 0.04, Rgb{80, 90, 80});
    Flat(d, 0.29, y, 0.015, 0.05, Rgb{210, 210, 220});
  }
  Dot(d, 0.55, 0.5, 0.05, Rgb{250, 220, 80});
}

void Helicopter(Canvas& c) {
  // The boom and tail rotor go first so that the body ellipse drawn next covers the root of the
  // boom.
  Line(c, 0.5, 0.3, 0.95, 0.45, 0.12, Rgb{80, 140, 90});          // tail boom
  Flat(c, 0.93, 0.4, 0.05, 0.14, Rgb{210, 210, 220});              // tail rotor
  Ell(c, 0.42, 0.55, 0.3, 0.26, Rgb{100, 170, 110});
  Ell(c, 0.3, 0.5, 0.13, 0.14, Rgb{140, 220, 255});
  Line(c, 0.25, 0.88, 0.65, 0.88, 0.06, kDarkMetal);               // skids
  Line(c, 0.35, 0.75, 0.33, 0.88, 0.05, kDarkMetal);
  Line(c, 0.55, 0.75, 0.57, 0.88, 0.05, kDarkMetal);
  Line(c, 0.45, 0.28, 0.45, 0.17, 0.08, kDarkMetal);
  Flat(c, 0.45, 0.14, 0.44, 0.04, Rgb{210, 210, 220});            // rotor
  Finish(c);
}

void Barrel(Canvas& c) {
  Ell(c, 0.5, 0.5, 0.4, 0.45, Rgb{170, 110, 60});
  // Four stave seams run at x = 0.25, 0.42, 0.59 and 0.76, and two metal hoops then cross them.
  for (int i = 0; i < 4; ++i) Line(c, 0.25 + i * 0.17, 0.1, 0.25 + i * 0.17, 0.9, 0.03, Rgb{120, 75, 40});
  Line(c, 0.12, 0.28, 0.88, 0.28, 0.08, kMetal);
  Line(c, 0.12, 0.72, 0.88, 0.72, 0.08, kMetal);
  Eye(c, 0.34, 0.48, 0.09, Rgb{230, 40, 40}, EyeStyle::Angry);
  Eye(c, 0.58, 0.48, 0.09, Rgb{230, 40, 40}, EyeStyle::Angry);
  Fangs(c, 0.32, 0.6, 0.6, 0.08, 3);
  Finish(c);
}

void Monolith(Canvas& c) {
  Poly(c, {{0.04, 0.08}, {0.96, 0.04}, {0.97, 0.95}, {0.03, 0.93}}, Rgb{150, 148, 160});
  Poly(c, {{0.08, 0.14}, {0.9, 0.1}, {0.92, 0.35}, {0.08, 0.35}}, Rgb{175, 172, 185});
  Line(c, 0.3, 0.1, 0.35, 0.5, 0.04, Rgb{90, 88, 100});
  Line(c, 0.35, 0.5, 0.28, 0.9, 0.04, Rgb{90, 88, 100});
  Line(c, 0.7, 0.6, 0.85, 0.9, 0.04, Rgb{90, 88, 100});
  // Each character picks the marks for one glyph, at x = 0.45, 0.55, 0.65 and 0.75. '1' adds a
  // short stroke up and right, '2' adds a crossing stroke low on the stem, and '0' leaves the
  // plain stem.
  const char* runes = "1021";
  for (int i = 0; i < 4; ++i) {
    double x = 0.45 + i * 0.1;
    Line(c, x, 0.45, x, 0.75, 0.05, Rgb{120, 230, 255});
    if (runes[i] == '1') Line(c, x, 0.55, x + 0.05, 0.5, 0.05, Rgb{120, 230, 255});
    if (runes[i] == '2') Line(c, x - 0.04, 0.7, x + 0.04, 0.62, 0.05, Rgb{120, 230, 255});
  }
  Finish(c);
}

void Fortress(Canvas& c) {
  Rgb stone{170, 160, 150};
  Poly(c, {{0.12, 0.7}, {0.88, 0.7}, {0.7, 0.98}, {0.3, 0.98}}, Rgb{130, 110, 90}); // floating rock
  Flat(c, 0.5, 0.98, 0.06, 0.02, Rgb{120, 220, 255});
  Poly(c, {{0.15, 0.35}, {0.85, 0.35}, {0.88, 0.72}, {0.12, 0.72}}, stone);
  // Five battlement blocks, each 0.08 wide, start at x = 0.15 and step by 0.15, so the last one
  // ends at 0.83, just inside the wall.
  for (int i = 0; i < 5; ++i) Poly(c, {{0.15 + i * 0.15, 0.28}, {0.23 + i * 0.15, 0.28}, {0.23 + i * 0.15, 0.36}, {0.15 + i * 0.15, 0.36}}, stone);
  Poly(c, {{0.38, 0.12}, {0.62, 0.12}, {0.62, 0.4}, {0.38, 0.4}}, Scale(stone, 1.1));
  Poly(c, {{0.34, 0.14}, {0.5, 0.0}, {0.66, 0.14}}, Rgb{200, 60, 60});
  // Three cannons at y = 0.45, 0.55 and 0.65 point left from the wall out to x = 0.02.
  for (int i = 0; i < 3; ++i) {
    double y = 0.45 + i * 0.1;
    Line(c, 0.2, y, 0.02, y, 0.07, kDarkMetal);
  }
  Poly(c, {{0.45, 0.55}, {0.55, 0.55}, {0.55, 0.72}, {0.45, 0.72}}, Rgb{70, 50, 40});
  Dot(c, 0.5, 0.25, 0.05, Rgb{255, 230, 100});
  Finish(c);
}

void Drone(Canvas& c) {
  // Built facing 'R' like the player's ship, not 'D' like the top-down designs.
  c.pic = Facing(int(c.w), int(c.h), 'R', [](Canvas& d) {
    Poly(d, {{0.05, 0.5}, {0.6, 0.1}, {0.95, 0.2}, {0.8, 0.5}, {0.95, 0.8}, {0.6, 0.9}}, Rgb{170, 180, 200});
    Ball(d, 0.45, 0.5, 0.16, Rgb{90, 220, 160});
    Dot(d, 0.9, 0.5, 0.08, kGlowOrange);
  });
}

void Needle(Canvas& c) {
  Line(c, 0.1, 0.5, 0.8, 0.5, 0.16, kMetal);
  Poly(c, {{0.0, 0.5}, {0.25, 0.38}, {0.25, 0.62}}, Rgb{230, 235, 245});
  Poly(c, {{0.62, 0.05}, {0.72, 0.05}, {0.72, 0.95}, {0.62, 0.95}}, Rgb{200, 60, 80});
  // The wide red line at the tail end forms the grip behind the crossguard bar.
  Line(c, 0.8, 0.5, 0.97, 0.5, 0.3, Rgb{200, 60, 80});
  Shine(c, 0.3, 0.46, 0.05);
  Finish(c);
}

void EarthLance(Canvas& c) {
  Poly(c, {{0.0, 0.5}, {0.35, 0.12}, {0.5, 0.25}, {0.95, 0.2}, {0.98, 0.8}, {0.5, 0.78}, {0.35, 0.9}},
       Rgb{170, 130, 90});
  Poly(c, {{0.05, 0.5}, {0.33, 0.25}, {0.33, 0.55}}, Rgb{215, 180, 130});
  Line(c, 0.5, 0.3, 0.7, 0.6, 0.05, Rgb{110, 80, 55});
  Line(c, 0.7, 0.6, 0.9, 0.4, 0.05, Rgb{110, 80, 55});
  Dot(c, 0.6, 0.5, 0.08, Rgb{120, 220, 120});
  Finish(c);
}

void Axe(Canvas& c) {
  Line(c, 0.2, 0.85, 0.75, 0.2, 0.1, Rgb{150, 100, 55});
  // The head is drawn after the handle so it covers the handle's top. The light line along its
  // outer edge marks the blade.
  Poly(c, {{0.55, 0.15}, {0.75, 0.02}, {0.98, 0.3}, {0.85, 0.5}, {0.68, 0.35}}, kMetal);
  Line(c, 0.78, 0.05, 0.97, 0.3, 0.05, Rgb{240, 245, 255});
  Dot(c, 0.2, 0.85, 0.06, Rgb{120, 80, 40});
  Finish(c);
}

void Hammer(Canvas& c) {
  Line(c, 0.18, 0.88, 0.62, 0.35, 0.1, Rgb{150, 100, 55});
  Poly(c, {{0.45, 0.2}, {0.7, 0.02}, {0.98, 0.35}, {0.75, 0.55}}, Rgb{140, 140, 150});
  Line(c, 0.5, 0.22, 0.76, 0.52, 0.06, Rgb{100, 100, 110});
  Shine(c, 0.66, 0.14, 0.04);
  Finish(c);
}

void ForkSpoon(Canvas& c) {
  Line(c, 0.15, 0.9, 0.7, 0.25, 0.09, kMetal);
  // Three tines at offsets -1, 0 and 1 are each shifted 0.06 across and 0.05 down, so they fan out
  // from the end of the fork handle.
  for (int i = -1; i <= 1; ++i) Line(c, 0.68 + i * 0.06, 0.3 + i * 0.05, 0.85 + i * 0.06, 0.1 + i * 0.05, 0.05, kMetal);
  Line(c, 0.85, 0.9, 0.4, 0.4, 0.09, Rgb{230, 200, 120});
  Ell(c, 0.3, 0.28, 0.17, 0.2, Rgb{240, 210, 130});
  Eye(c, 0.25, 0.25, 0.06, Rgb{60, 100, 200}, EyeStyle::Round);
  Eye(c, 0.36, 0.27, 0.06, Rgb{60, 100, 200}, EyeStyle::Round);
  Finish(c);
}

void BombGuy(Canvas& c) {
  Line(c, 0.62, 0.2, 0.75, 0.06, 0.06, Rgb{200, 170, 120});
  // The flame sits at the top of the fuse line, which ends at (0.75, 0.06).
  Flame(c, 0.78, 0.1, 0.08, 0.1, 0.02, 5, 2);
  Poly(c, {{0.5, 0.2}, {0.68, 0.16}, {0.72, 0.28}, {0.55, 0.32}}, kDarkMetal);
  Ball(c, 0.48, 0.58, 0.38, Rgb{80, 80, 110});
  Shine(c, 0.34, 0.42, 0.07);
  Eye(c, 0.36, 0.56, 0.09, Rgb{255, 60, 40}, EyeStyle::Angry);
  Eye(c, 0.58, 0.56, 0.09, Rgb{255, 60, 40}, EyeStyle::Angry);
  Flat(c, 0.46, 0.76, 0.12, 0.05, Rgb{150, 30, 40});
  Fangs(c, 0.36, 0.56, 0.72, 0.06, 3);
  Finish(c);
}

void BoxBoxer(Canvas& c) {
  Rgb card{210, 165, 105};
  // The lid is lightened by 1.1 and the side face darkened by 0.75 against the front's base
  // colour, which gives the box three shaded faces.
  Poly(c, {{0.3, 0.2}, {0.42, 0.08}, {0.85, 0.08}, {0.75, 0.2}}, Scale(card, 1.1)); // lid
  Poly(c, {{0.75, 0.2}, {0.85, 0.08}, {0.85, 0.78}, {0.75, 0.92}}, Scale(card, 0.75));
  Poly(c, {{0.3, 0.2}, {0.75, 0.2}, {0.75, 0.92}, {0.3, 0.92}}, card);
  Line(c, 0.525, 0.2, 0.525, 0.4, 0.06, Rgb{230, 200, 150});
  Eye(c, 0.42, 0.45, 0.09, Rgb{40, 40, 60}, EyeStyle::Angry);
  Eye(c, 0.62, 0.45, 0.09, Rgb{40, 40, 60}, EyeStyle::Angry);
  Mouth(c, 0.45, 0.7, 0.6, 0.68, 0.05);
  // The arm reaches left from the box to a red glove at (0.1, 0.52); the second glove sits on the
  // right side.
  Line(c, 0.32, 0.6, 0.15, 0.55, 0.1, Rgb{230, 230, 230});
  Ball(c, 0.1, 0.52, 0.17, Rgb{230, 40, 40});
  Shine(c, 0.06, 0.44, 0.04);
  Ball(c, 0.88, 0.62, 0.15, Rgb{200, 30, 30});
  Finish(c);
}

void Zako(Canvas& c) {
  // Steps of π/2, offset by about π/4, put the four horns on the diagonals (45, 135, 225 and 315
  // degrees). Each horn runs from 0.12 to 0.5 out from the centre, and the body then covers their
  // bases.
  for (int i = 0; i < 4; ++i) {
    double a = i * 1.5707963 + 0.785;
    Horn(c, 0.5 + std::cos(a) * 0.12, 0.5 + std::sin(a) * 0.12, 0.5 + std::cos(a) * 0.5, 0.5 + std::sin(a) * 0.5, 0.34,
         Rgb{210, 215, 235});
  }
  Ball(c, 0.5, 0.5, 0.27, Rgb{120, 130, 220});
  Eye(c, 0.5, 0.5, 0.17, Rgb{255, 80, 80}, EyeStyle::Glow);
  Finish(c);
}

void Guzu(Canvas& c) {
  // A fixed seed keeps the lump sizes the same on every run.
  Rng rng(36);
  // Six lumps sit about 60 degrees apart, 0.2 from the centre, each sized at random between 0.16
  // and 0.24. The central ball is drawn over them.
  for (int i = 0; i < 6; ++i) {
    double a = i * 1.047;
    Ball(c, 0.5 + std::cos(a) * 0.2, 0.5 + std::sin(a) * 0.2, rng.Range(0.16, 0.24), Rgb{150, 120, 90});
  }
  Ball(c, 0.5, 0.5, 0.28, Rgb{160, 130, 100});
  Line(c, 0.32, 0.45, 0.44, 0.47, 0.06, kInk);
  Line(c, 0.56, 0.47, 0.68, 0.45, 0.06, kInk);
  Dot(c, 0.5, 0.65, 0.06, Rgb{100, 40, 50});
  Finish(c);
}

} // namespace

// Maps a sprite index to its design and returns true once drawn; any index not listed returns
// false before anything is drawn. The indexes are not contiguous, and some designs serve two
// indexes with different arguments.
bool DrawMachineSprite(int index, Canvas& c) {
  // Width and height are read once here for the Facing calls in the top-down cases.
  int w = int(c.w), h = int(c.h);
  switch (index) {
  case 0: Ship(c); return true;
  case 1: Blaze(c, {225, 60, 50}, {190, 40, 40}, {255, 200, 80}); return true;
  case 2: Blaze(c, {60, 110, 230}, {40, 80, 190}, {130, 230, 255}); return true;
  // Indexes 3 and 61 are the same cannon creature, built with direction 'R' and 'L'.
  case 3: AhogeCannon(c, 'R'); return true;
  case 61: AhogeCannon(c, 'L'); return true;
  case 6: Zako(c); return true;
  case 7: Charger(c, {240, 150, 50}, 1); return true;
  case 37: Charger(c, {90, 200, 110}, 2); return true;
  case 22: Danmax(c); return true;
  case 31: ForkSpoon(c); return true;
  case 36: Guzu(c); return true;
  case 55: Axe(c); return true;
  case 56: Hammer(c); return true;
  case 65: ShaggyTurret(c, {110, 190, 90}, {170, 180, 200}); return true;
  case 66: ShaggyTurret(c, {170, 110, 200}, {220, 190, 120}); return true;
  case 69: PigShip(c); return true;
  case 112: BombGuy(c); return true;
  case 113: BoxBoxer(c); return true;
  // Indexes 150 to 157 are all built facing 'D'. The design functions passed in draw only on the
  // inner canvas and never call Finish themselves.
  case 150: c.pic = Facing(w, h, 'D', Target); return true;
  case 151: c.pic = Facing(w, h, 'D', Gunboat); return true;
  case 152: c.pic = Facing(w, h, 'D', Missile); return true;
  case 153: c.pic = Facing(w, h, 'D', Launcher); return true;
  case 154:
    // This jet and the one at 157 are built inline from JetLook values alone, with no extra
    // shapes.
    c.pic = Facing(w, h, 'D', [](Canvas& d) {
      DrawJet(d, JetLook{{150, 90, 170}, {120, 70, 150}, {255, 200, 90}, {255, 120, 200}, 0.96, 0.45, 0.9, 2});
    });
    return true;
  case 155: c.pic = Facing(w, h, 'D', [](Canvas& d) { PropPlane(d, {220, 200, 120}, {190, 170, 100}, 0.97); }); return true;
  case 156: c.pic = Facing(w, h, 'D', Bomber); return true;
  case 157:
    c.pic = Facing(w, h, 'D', [](Canvas& d) {
      DrawJet(d, JetLook{{230, 230, 225}, {200, 60, 60}, {255, 220, 120}, {255, 160, 60}, 0.8, 0.2, 0.92, 1});
    });
    return true;
  case 158: Helicopter(c); return true;
  case 159: Barrel(c); return true;
  case 168: Monolith(c); return true;
  case 169: Fortress(c); return true;
  case 170: Drone(c); return true;
  case 177: Needle(c); return true;
  case 183: EarthLance(c); return true;
  default: return false;
  }
}

} // namespace datagen
