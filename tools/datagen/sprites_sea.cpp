// Sea creatures: fish, squid, octopus, crabs, turtles and serpents.
#include <cmath>

#include "sprites_families.h"

namespace datagen {

namespace {

void Octopus(Canvas& c) {
  Rgb skin{235, 110, 120};
  // Four curling arms trailing behind a round head.
  for (int i = 0; i < 4; ++i) {
    // Arms spread from y = 0.3 to 0.78 in steps of 0.16 and darken from 0.95 to 0.77 of the skin
    // colour. All of them start at (0.45, 0.55), under the head drawn next.
    double y = 0.3 + i * 0.16;
    Tail(c, {{0.45, 0.55}, {0.65, y + 0.12}, {0.82, y - 0.05}, {0.97, y + 0.06}}, 0.14, 0.06, Scale(skin, 0.95 - i * 0.06));
    // Each arm gets two suckers, at x = 0.66 and 0.81.
    for (int k = 0; k < 2; ++k) Dot(c, 0.66 + k * 0.15, y + 0.1 - k * 0.1, 0.04, Rgb{255, 200, 200});
  }
  Ell(c, 0.3, 0.45, 0.26, 0.44, skin);
  Shine(c, 0.22, 0.22, 0.07);
  Eye(c, 0.22, 0.6, 0.1, Rgb{40, 40, 60}, EyeStyle::Angry);
  Eye(c, 0.36, 0.6, 0.1, Rgb{40, 40, 60}, EyeStyle::Angry);
  Flat(c, 0.08, 0.78, 0.06, 0.1, Scale(skin, 0.7));
  Finish(c);
}

// The one caller in this file passes bigClaw as false. When it is true, only the upper claw grows,
// from 0.1 by 0.12 to 0.14 by 0.18.
void CrabBody(Canvas& c, Rgb shell, bool bigClaw) {
  // Seen from above, front to the left.
  for (int i = 0; i < 3; ++i) {
    // Three leg pairs at x = 0.45, 0.59 and 0.73 reach to both the top and bottom edges. They are
    // drawn before the shell so it covers their roots.
    double x = 0.45 + i * 0.14;
    Line(c, x, 0.5, x + 0.05, 0.05, 0.08, Scale(shell, 0.7));
    Line(c, x, 0.5, x + 0.05, 0.95, 0.08, Scale(shell, 0.7));
  }
  Ell(c, 0.55, 0.5, 0.3, 0.36, shell);
  Limb(c, 0.35, 0.3, 0.15, 0.2, 0.1, shell);
  Limb(c, 0.35, 0.7, 0.15, 0.8, 0.1, shell);
  Ell(c, 0.12, 0.2, bigClaw ? 0.14 : 0.1, bigClaw ? 0.18 : 0.12, Scale(shell, 1.1));
  Ell(c, 0.12, 0.8, 0.1, 0.12, Scale(shell, 1.1));
  // These dark strokes mark the pincer gap in each claw.
  Line(c, 0.02, 0.2, 0.1, 0.2, 0.05, Rgb{60, 20, 20});
  Line(c, 0.02, 0.8, 0.1, 0.8, 0.05, Rgb{60, 20, 20});
  Dot(c, 0.3, 0.42, 0.05, kInk);
  Dot(c, 0.3, 0.58, 0.05, kInk);
  Shine(c, 0.48, 0.36, 0.05);
}

void FiddlerCrab(Canvas& c) {
  Rgb shell{90, 150, 200};
  for (int i = 0; i < 3; ++i) {
    double x = 0.45 + i * 0.12;
    Line(c, x, 0.65, x + 0.06, 0.96, 0.06, Scale(shell, 0.7));
  }
  Ell(c, 0.55, 0.6, 0.3, 0.22, shell);
  Line(c, 0.45, 0.42, 0.43, 0.2, 0.04, shell);
  Line(c, 0.6, 0.42, 0.62, 0.2, 0.04, shell);
  Dot(c, 0.43, 0.18, 0.05, kInk);
  Dot(c, 0.62, 0.18, 0.05, kInk);
  Limb(c, 0.32, 0.62, 0.2, 0.5, 0.1, Rgb{240, 160, 60});
  // The oversized claw on the left spans y = 0.25 to 0.55, and a small pincer tip is drawn below
  // it.
  Poly(c, {{0.02, 0.25}, {0.3, 0.3}, {0.28, 0.55}, {0.05, 0.55}}, Rgb{250, 180, 70}); // the great claw
  Poly(c, {{0.02, 0.6}, {0.22, 0.6}, {0.15, 0.72}}, Rgb{250, 180, 70});
  Finish(c);
}

void Claw(Canvas& c) {
  Rgb shell{225, 80, 60};
  Limb(c, 0.95, 0.9, 0.6, 0.6, 0.2, shell);
  Poly(c, {{0.55, 0.75}, {0.1, 0.45}, {0.05, 0.15}, {0.35, 0.2}, {0.7, 0.5}}, shell);
  Poly(c, {{0.3, 0.6}, {0.0, 0.7}, {0.1, 0.55}, {0.45, 0.5}}, Scale(shell, 0.9));
  Shine(c, 0.3, 0.3, 0.05);
  Finish(c);
}

// Indexes 96 and 97 use this design; spiky adds the rim horns.
void Turtle(Canvas& c, Rgb shell, Rgb skin, bool spiky) {
  Limb(c, 0.3, 0.7, 0.2, 0.95, 0.16, skin);
  Limb(c, 0.7, 0.7, 0.8, 0.95, 0.16, skin);
  Ell(c, 0.9, 0.7, 0.08, 0.06, skin);
  Ell(c, 0.12, 0.55, 0.12, 0.18, skin);
  Eye(c, 0.09, 0.5, 0.07, Rgb{40, 40, 40}, EyeStyle::Dot);
  Ell(c, 0.52, 0.55, 0.38, 0.4, shell);
  // A pale band along the lower part of the shell sets it apart from the belly.
  Line(c, 0.16, 0.72, 0.88, 0.72, 0.08, Mix(shell, kWhite, 0.4));
  for (int i = 0; i < 3; ++i) Ell(c, 0.35 + i * 0.17, 0.45, 0.07, 0.12, Scale(shell, 0.8));
  if (spiky)
    for (int i = 0; i < 5; ++i) {
      // Angles run from 3.6 to 5.8 radians, where the sine is negative, so all five spikes sit on
      // the upper rim. The inner and outer points use separate x and y radii so the spikes follow
      // the shell ellipse.
      double a = 3.6 + i * 0.55;
      Horn(c, 0.52 + std::cos(a) * 0.3, 0.55 + std::sin(a) * 0.35, 0.52 + std::cos(a) * 0.48, 0.55 + std::sin(a) * 0.55,
           0.12, Rgb{240, 230, 200});
    }
  Finish(c);
}

void Kraken(Canvas& c) {
  Rgb skin{170, 90, 200};
  // Six tentacles run from y = 0.2 to 0.8 in steps of 0.12, each slightly lighter than the last
  // (0.85 up to 0.95). All are rooted at (0.5, 0.5), under the mantle drawn after.
  for (int i = 0; i < 6; ++i) {
    double y = 0.2 + i * 0.12;
    Tail(c, {{0.5, 0.5}, {0.7, y}, {0.85, y + 0.08}, {0.98, y - 0.02}}, 0.1, 0.04, Scale(skin, 0.85 + i * 0.02));
  }
  Poly(c, {{0.05, 0.5}, {0.2, 0.25}, {0.55, 0.32}, {0.55, 0.68}, {0.2, 0.75}}, skin);
  Poly(c, {{0.02, 0.5}, {0.12, 0.3}, {0.12, 0.7}}, Scale(skin, 1.15)); // head fin
  Eye(c, 0.4, 0.42, 0.08, Rgb{250, 220, 60}, EyeStyle::Slit);
  Eye(c, 0.4, 0.6, 0.08, Rgb{250, 220, 60}, EyeStyle::Slit);
  Finish(c);
}

void Leviathan(Canvas& c) {
  Rgb scales{60, 130, 170}, belly{200, 230, 220};
  // Coils rising from the water line, head at the top left.
  Tail(c, {{0.95, 0.95}, {0.8, 0.75}, {0.55, 0.85}, {0.45, 0.6}, {0.55, 0.4}, {0.4, 0.25}}, 0.12, 0.3, scales);
  // Five ridge spikes step up and to the right along the lower coil.
  for (int i = 0; i < 5; ++i) Horn(c, 0.6 + i * 0.07, 0.78 - i * 0.03, 0.66 + i * 0.07, 0.62 - i * 0.03, 0.08, Rgb{120, 200, 230});
  Poly(c, {{0.02, 0.3}, {0.2, 0.14}, {0.45, 0.1}, {0.5, 0.3}, {0.3, 0.38}, {0.05, 0.38}}, scales);
  Poly(c, {{0.05, 0.38}, {0.3, 0.38}, {0.28, 0.45}, {0.08, 0.44}}, belly);
  Fangs(c, 0.05, 0.25, 0.36, 0.05, 4);
  Horn(c, 0.38, 0.12, 0.6, 0.02, 0.06, Rgb{240, 230, 200});
  Fin(c, 0.4, 0.1, 0.5, 0.3, 0.7, 0.18, Rgb{120, 200, 230});
  Eye(c, 0.27, 0.2, 0.06, Rgb{255, 230, 60}, EyeStyle::Slit);
  Finish(c);
}

void Seahorse(Canvas& c) {
  Rgb skin{240, 190, 80};
  // The curled tail is drawn first, and the body then covers where it starts.
  Tail(c, {{0.6, 0.5}, {0.85, 0.6}, {0.97, 0.35}, {0.88, 0.2}}, 0.3, 0.1, skin);
  Ell(c, 0.45, 0.5, 0.22, 0.38, skin);
  for (int i = 0; i < 4; ++i) Line(c, 0.33 + i * 0.08, 0.7, 0.33 + i * 0.08, 0.85, 0.04, Scale(skin, 0.7));
  Fin(c, 0.4, 0.15, 0.6, 0.18, 0.55, 0.0, Rgb{250, 150, 90});
  Ell(c, 0.2, 0.4, 0.12, 0.3, skin);
  Line(c, 0.1, 0.45, 0.0, 0.48, 0.2, skin);
  Eye(c, 0.2, 0.35, 0.09, Rgb{40, 40, 60}, EyeStyle::Dot);
  Finish(c);
}

void Squid(Canvas& c, Rgb skin, bool lightning) {
  // Tentacles sit at y = 0.3, 0.44, 0.58 and 0.72, all rooted at (0.6, 0.5) under the body.
  for (int i = 0; i < 4; ++i) {
    double y = 0.3 + i * 0.14;
    Tail(c, {{0.6, 0.5}, {0.8, y}, {0.98, y + 0.05}}, 0.12, 0.05, Scale(skin, 0.9));
  }
  Poly(c, {{0.02, 0.5}, {0.18, 0.15}, {0.28, 0.3}, {0.65, 0.3}, {0.65, 0.7}, {0.28, 0.7}, {0.18, 0.85}}, skin);
  Eye(c, 0.52, 0.42, 0.11, Rgb{40, 40, 60}, lightning ? EyeStyle::Angry : EyeStyle::Dot);
  Line(c, 0.22, 0.5, 0.5, 0.5, 0.04, Scale(skin, 0.8));
  // The three bolt segments join end to end in a zigzag: (0.25,0.05) to (0.35,0.35) to (0.28,0.4)
  // to (0.4,0.7).
  if (lightning) {
    Rgb bolt{255, 250, 120};
    Line(c, 0.25, 0.05, 0.35, 0.35, 0.06, bolt);
    Line(c, 0.35, 0.35, 0.28, 0.4, 0.06, bolt);
    Line(c, 0.28, 0.4, 0.4, 0.7, 0.06, bolt);
  }
  Finish(c);
}

} // namespace

// Maps a sprite index to a sea design and returns true once drawn; unlisted indexes return false
// with nothing drawn. Each fish index starts from three colours and sets any optional FishLook
// fields before calling DrawFish.
bool DrawSeaSprite(int index, Canvas& c) {
  switch (index) {
  case 18: {
    FishLook f{{240, 150, 50}, {255, 230, 170}, {230, 80, 50}};
    f.crown = true;
    f.teeth = true;
    f.pattern = 2;
    f.bodyHeight = 0.3;
    DrawFish(c, f);
    return true;
  }
  case 19: DrawFish(c, FishLook{{250, 120, 90}, {255, 220, 190}, {240, 80, 70}}); return true;
  case 46: Octopus(c); return true;
  case 62: {
    FishLook f{{110, 100, 140}, {170, 160, 190}, {80, 70, 110}};
    f.teeth = true;
    f.lure = true;
    f.bodyHeight = 0.34;
    DrawFish(c, f);
    return true;
  }
  case 64: {
    FishLook f{{250, 245, 240}, {255, 255, 250}, {240, 110, 60}};
    f.pattern = 2;
    DrawFish(c, f);
    return true;
  }
  case 82:
    // Built facing 'U' from the shared crab body, with a back plate and a horn drawn on top.
    c.pic = Facing(int(c.w), int(c.h), 'U', [](Canvas& d) {
      CrabBody(d, Rgb{170, 120, 80}, false);
      Ell(d, 0.62, 0.5, 0.18, 0.3, Rgb{150, 150, 170}); // helmet plate on the back
      Horn(d, 0.55, 0.5, 0.85, 0.5, 0.2, Rgb{200, 200, 215});
    });
    return true;
  case 96: Turtle(c, {90, 160, 90}, {170, 210, 120}, false); return true;
  case 97: Turtle(c, {140, 100, 160}, {200, 190, 140}, true); return true;
  case 98: Kraken(c); return true;
  case 99: Leviathan(c); return true;
  case 122: Seahorse(c); return true;
  case 123: {
    FishLook f{{230, 60, 60}, {255, 200, 180}, {200, 40, 50}};
    f.pattern = 1;
    f.bodyHeight = 0.28;
    DrawFish(c, f);
    return true;
  }
  case 124: {
    FishLook f{{60, 110, 220}, {200, 220, 250}, {40, 80, 180}};
    f.pattern = 1;
    f.teeth = true;
    f.bodyHeight = 0.3;
    DrawFish(c, f);
    return true;
  }
  // Indexes 127 and 128 share the squid; only 128 gets the angry eye and the bolt.
  case 127: Squid(c, {240, 220, 180}, false); return true;
  case 128: Squid(c, {230, 220, 120}, true); return true;
  case 148: FiddlerCrab(c); return true;
  case 149: Claw(c); return true;
  default: return false;
  }
}

} // namespace datagen
