// Templates for the common body plans: upright folk, four-legged beasts, fish, blobs and jets.
// All face left; positions are worked out in pixels from the canvas size.
#include <algorithm>
#include <cmath>

#include "sprites_families.h"

namespace datagen {

namespace {

// Draws the shared body plans (upright folk, four-legged beasts, fish, blobs and jets) onto a
// Canvas from a Look struct whose numeric fields pick variants and whose colour fields tint them.
// Most geometry here is in pixels: each Draw function reads W and H from the canvas and scales
// every offset from a few base sizes, such as the head radius hr or the body radii, so one
// template fits any sprite size. Only the wing and tail helpers take canvas fractions, so pixel
// positions are divided by W or H before those calls. Shapes are painted back to front, every
// figure faces left, and each Draw function ends with Finish(c).
const Rgb kSteel{200, 205, 215};
const Rgb kGold{240, 196, 60};
const Rgb kWood{150, 100, 55};

// Draws a limb or shaft as a line in a 0.7 shade of col, at least 1 px wide. When w is 2.5 px or
// more, a half-width line in full col is laid 0.3 px up and to the left as a highlight.
void Stick(Picture& p, double x0, double y0, double x1, double y1, double w, Rgb col) {
  DrawLine(p, x0, y0, x1, y1, std::max(1.0, w), Scale(col, 0.7));
  if (w >= 2.5) DrawLine(p, x0 - 0.3, y0 - 0.3, x1 - 0.3, y1 - 0.3, std::max(1.0, w * 0.5), col);
}

// Draws an eye of radius r px, raised to at least 1. Dot is a small ink dot, Glow three nested
// ellipses brightening inward, and Slit an iris with a narrow vertical pupil. Every other style is
// a white eyeball whose iris and pupil are shifted left, so the eye looks the way the figure
// faces.
void EyePx(Picture& p, double x, double y, double r, Rgb iris, EyeStyle style) {
  r = std::max(1.0, r);
  switch (style) {
  case EyeStyle::Dot:
    FillEllipse(p, x, y, std::max(0.7, r * 0.7), std::max(0.8, r * 0.85), kInk);
    // The white catch-light pixel appears only from r 1.8 upward, so very small dots stay solid
    // ink.
    if (r >= 1.8) p.Set(int(x - r * 0.3), int(y - r * 0.4), kWhite);
    break;
  case EyeStyle::Glow:
    FillEllipse(p, x, y, r * 1.1, r, Scale(iris, 0.55));
    FillEllipse(p, x, y, r * 0.8, r * 0.7, iris);
    FillEllipse(p, x - r * 0.2, y - r * 0.2, r * 0.35, r * 0.3, Mix(iris, kWhite, 0.8));
    break;
  case EyeStyle::Slit:
    FillEllipse(p, x, y, r, r * 0.9, iris);
    FillEllipse(p, x, y, std::max(0.6, r * 0.25), r * 0.8, kInk);
    break;
  default:
    FillEllipse(p, x, y, r * 0.85, r, kWhite);
    FillEllipse(p, x - r * 0.2, y + r * 0.1, r * 0.55, r * 0.65, iris);
    FillEllipse(p, x - r * 0.25, y + r * 0.1, std::max(0.6, r * 0.3), std::max(0.6, r * 0.38), kInk);
    // The catch-light appears only from r 2.2 upward.
    if (r >= 2.2) p.Set(int(x - r * 0.45), int(y - r * 0.35), kWhite);
    // Angry adds a brow line from above the outer left corner down toward the right, half as thick
    // as r.
    if (style == EyeStyle::Angry)
      DrawLine(p, x - r * 1.1, y - r * 1.05, x + r * 0.9, y - r * 0.4, std::max(1.0, r * 0.5), kInk);
    break;
  }
}

// Draws held item kind at hand point (hx, hy) in pixels. Lengths scale with W and H, and line
// widths scale with u, the smaller of the two. Kind 0, and any value not listed, draws nothing.
// Most items reach up and to the left, ahead of the left-facing figure.
void Weapon(Picture& p, int kind, double hx, double hy, double W, double H) {
  double u = std::min(W, H);
  switch (kind) {
  case 1: // sword raised forward
    Stick(p, hx, hy, hx - 0.22 * W, hy - 0.42 * H, std::max(1.5, u * 0.09), kSteel);
    DrawLine(p, hx - 0.08 * W, hy + 0.02 * H, hx + 0.08 * W, hy - 0.06 * H, std::max(1.0, u * 0.06), kGold);
    break;
  case 2: // spear pointing forward and up
    Stick(p, hx + 0.25 * W, hy + 0.2 * H, hx - 0.32 * W, hy - 0.3 * H, std::max(1.0, u * 0.06), kWood);
    {
      double tx = hx - 0.32 * W, ty = hy - 0.3 * H;
      FillPolygon(p, {{tx - 0.06 * W, ty - 0.08 * H}, {tx + 0.05 * W, ty - 0.01 * H}, {tx - 0.01 * W, ty + 0.05 * H}},
                  kSteel);
    }
    break;
  case 3: // bow held in front
  {
    double r = 0.3 * H;
    // Twenty-one dots lie along an arc with angles from -1.1 to 1.1 radians. Subtracting cos(a)
    // pushes the middle farthest left, at a = 0, and y spans about ±0.89 r around the hand.
    for (int i = -10; i <= 10; ++i) {
      double a = i / 10.0 * 1.1;
      double x = hx + 0.02 * W - std::cos(a) * r * 0.45, y = hy + std::sin(a) * r;
      FillEllipse(p, x, y, std::max(0.8, u * 0.04), std::max(0.8, u * 0.04), kWood);
    }
    // The string is a vertical 1 px line just right of the hand, reaching 0.9 r above and below
    // it.
    DrawLine(p, hx - 0.02 * W + r * 0.05, hy - r * 0.9, hx - 0.02 * W + r * 0.05, hy + r * 0.9, 1.0,
             Rgb{230, 230, 210});
    break;
  }
  case 4: // axe
    Stick(p, hx, hy + 0.08 * H, hx - 0.05 * W, hy - 0.35 * H, std::max(1.0, u * 0.07), kWood);
    ShadeEllipse(p, hx - 0.13 * W, hy - 0.3 * H, 0.12 * W, 0.1 * H, kSteel);
    break;
  case 5: // trumpet to the mouth
    // The mouthpiece is only about 2.5 px tall at the hand. The tube widens to 0.18 H at the bell,
    // 0.3 W to the left.
    FillPolygon(p, {{hx, hy - 1}, {hx - 0.3 * W, hy - 0.1 * H}, {hx - 0.3 * W, hy + 0.08 * H}, {hx, hy + 1.5}}, kGold);
    ShadeEllipse(p, hx - 0.3 * W, hy - 0.01 * H, 0.05 * W, 0.1 * H, Rgb{255, 220, 90});
    break;
  case 6: // trident
    Stick(p, hx, hy + 0.3 * H, hx, hy - 0.42 * H, std::max(1.0, u * 0.06), kGold);
    for (int k = -1; k <= 1; ++k)
      DrawLine(p, hx + k * 0.09 * W, hy - 0.34 * H, hx + k * 0.09 * W, hy - 0.48 * H, std::max(1.0, u * 0.05), kGold);
    DrawLine(p, hx - 0.09 * W, hy - 0.34 * H, hx + 0.09 * W, hy - 0.34 * H, std::max(1.0, u * 0.05), kGold);
    break;
  case 7: // club
    DrawLine(p, hx, hy, hx - 0.12 * W, hy - 0.4 * H, std::max(1.5, u * 0.08), kWood);
    ShadeEllipse(p, hx - 0.14 * W, hy - 0.38 * H, 0.1 * W, 0.14 * H, Rgb{120, 110, 100});
    break;
  case 8: // banana
    for (int i = 0; i <= 8; ++i) {
      // a steps from -0.9 to 0.7 over nine dots, tracing a curve below and around the hand.
      double a = -0.9 + i * 0.2;
      double x = hx - 0.04 * W + std::sin(a) * 0.13 * W, y = hy + 0.12 * H - std::cos(a) * 0.1 * H;
      FillEllipse(p, x, y, std::max(1.0, u * 0.07), std::max(1.0, u * 0.07), Rgb{250, 220, 60});
    }
    break;
  case 9: // staff with an orb
    Stick(p, hx, hy + 0.3 * H, hx - 0.04 * W, hy - 0.38 * H, std::max(1.0, u * 0.06), kWood);
    ShadeEllipse(p, hx - 0.04 * W, hy - 0.42 * H, u * 0.1, u * 0.1, Rgb{120, 220, 255});
    break;
  case 10: // shield on the front arm
    ShadeEllipse(p, hx - 0.02 * W, hy, 0.16 * W, 0.17 * H, Rgb{150, 160, 190});
    FillEllipse(p, hx - 0.04 * W, hy - 0.01 * H, 0.06 * W, 0.06 * H, kGold);
    break;
  default:
    break;
  }
}

} // namespace

// Draws an upright figure. Sizes come from the head radius hr and the torso ellipse, layered as:
// wings and tail, back arm, lower body, torso, head, headgear, then front arm and weapon.
void DrawFolk(Canvas& c, const FolkLook& f) {
  Picture& p = c.pic;
  const double W = c.w, H = c.h;
  const double u = std::min(W, H);
  // Example for 32 by 32 with headScale 1: hr = min(9.6, 6.4) = 6.4.
  double hr = std::min(0.3 * W, 0.2 * H) * f.headScale;
  // Hats 4, 5, 7 and 8, and the jackal head 7, reach well above the head, so they get 0.55 hr of
  // headroom instead of 1.5 px.
  double topRoom = (f.hat == 4 || f.hat == 5 || f.hat == 7 || f.hat == 8 || f.head == 7) ? hr * 0.55 : 1.5;
  double hx = 0.46 * W, hy = hr + topRoom;
  double torsoTop = hy + hr * 0.75;
  double legTop = f.lower == 0 ? H * 0.7 : H * 0.75;
  // Continuing the 32 by 32 example with lower 0: hy = 7.9, torsoTop = 12.7, legTop = 22.4, tcy =
  // 17.55, trx = 7.36, and tryy = 9.7 / 2 + 1 = 5.85.
  double tx = 0.5 * W, tcy = (torsoTop + legTop) / 2, trx = 0.23 * W, tryy = (legTop - torsoTop) / 2 + 1;
  Rgb cloth = f.cloth, skin = f.skin;

  // Wings behind everything.
  if (f.wings == 1) {
    // Pixel positions are divided by W or H because FeatherWing and BatWing take canvas fractions.
    // Both wings start just right of the torso centre and spread toward the right edge.
    FeatherWing(c, (tx + 0.05 * W) / W, (torsoTop + 2) / H, 0.98, torsoTop / H - 0.12, 0.9,
                (tcy + tryy) / H, Rgb{240, 240, 250}, 3);
  } else if (f.wings == 2) {
    BatWing(c, (tx + 0.05 * W) / W, (torsoTop + 2) / H, 0.99, torsoTop / H - 0.1, 0.88, (tcy + tryy * 0.6) / H,
            Scale(f.trim, 0.9));
  } else if (f.wings == 3) {
    Flat(c, 0.78, torsoTop / H, 0.2, 0.16, Rgb{200, 240, 255});
    Flat(c, 0.74, (torsoTop / H) + 0.16, 0.16, 0.1, Rgb{230, 200, 255});
  }
  // The tail starts at the hip on the right and curls up near the right edge, in hair colour.
  if (f.tail)
    Tail(c, {{tx / W + 0.15, (legTop - 2) / H}, {0.92, legTop / H - 0.05}, {0.95, legTop / H - 0.3}}, 0.09, 0.05,
         f.hair);

  // Back arm.
  double shY = torsoTop + tryy * 0.45;
  // The back arm runs from 0.6 trx right of centre down to its hand at 1.25 trx. It is shaded
  // darker than the front arm and drawn before the torso, which covers its shoulder.
  Stick(p, tx + trx * 0.6, shY, tx + trx * 1.25, shY + tryy * 0.9, u * 0.13, Scale(cloth, 0.75));
  FillEllipse(p, tx + trx * 1.25, shY + tryy * 0.9, u * 0.07, u * 0.07, Scale(skin, 0.8));
  // A weapon in the back hand is drawn here, so the torso and front arm overlap it.
  if (f.weaponInBackHand) Weapon(p, f.weapon, tx + trx * 1.25, shY + tryy * 0.9, W, H);

  // Lower body.
  switch (f.lower) {
  case 0: {
    // Legs are at least 2 px wide. The back leg is the darker 0.75 shade, and both feet sit 2.5 px
    // above the bottom.
    double lw = std::max(2.0, 0.13 * W);
    Stick(p, tx + trx * 0.45, legTop - 2, tx + trx * 0.6, H - 3, lw, Scale(f.trim, 0.75));
    Stick(p, tx - trx * 0.35, legTop - 2, tx - trx * 0.6, H - 3, lw, f.trim);
    ShadeEllipse(p, tx + trx * 0.5, H - 2.5, lw * 0.8, std::max(1.0, lw * 0.45), Scale(f.trim, 0.6));
    ShadeEllipse(p, tx - trx * 0.75, H - 2.5, lw * 0.8, std::max(1.0, lw * 0.45), Scale(f.trim, 0.6));
    break;
  }
  case 1:
    // A robe flares from just under the torso top to ±1.3 trx at the bottom, with a hem line in
    // trim colour.
    ShadePolygon(p, {{tx - trx * 0.8, torsoTop + 2}, {tx + trx * 0.8, torsoTop + 2}, {tx + trx * 1.3, H - 2},
                     {tx - trx * 1.3, H - 2}},
                 cloth);
    DrawLine(p, tx - trx * 1.25, H - 3, tx + trx * 1.25, H - 3, std::max(1.0, u * 0.06), f.trim);
    break;
  case 2: {
    // Fish tail curling back to the right with a fin.
    ShadePolygon(p, {{tx - trx, legTop - tryy}, {tx + trx, legTop - tryy}, {tx + trx * 1.4, H * 0.86},
                     {tx + trx * 0.3, H * 0.9}},
                 f.trim);
    ShadePolygon(p, {{tx + trx * 0.8, H * 0.84}, {W - 1.5, H * 0.72}, {W - 2, H - 1.5}, {tx + trx * 1.2, H * 0.93}},
                 Mix(f.trim, kWhite, 0.25));
    for (int i = 0; i < 3; ++i)
      DrawLine(p, tx - trx * 0.6 + i * trx * 0.5, legTop + i * 2, tx + trx * 0.2 + i * trx * 0.5, legTop + 3 + i * 2,
               1, Scale(f.trim, 0.7));
    break;
  }
  case 3:
    // A tapering shape from the torso middle to the lower right, in cloth colour.
    ShadePolygon(p, {{tx - trx, tcy}, {tx + trx, tcy}, {tx + trx * 1.6, H - 1.5}, {tx + trx * 0.2, H * 0.82}}, cloth);
    break;
  default:
    break;
  }

  // Torso.
  ShadeEllipse(p, tx, tcy, trx, tryy, cloth);
  // The belt band sits 0.35 tryy below the torso centre. It is skipped for the robe, whose own hem
  // carries the trim.
  if (f.lower != 1) FillRect(p, int(tx - trx * 0.9), int(tcy + tryy * 0.35), int(trx * 1.8), std::max(1, int(u * 0.05)),
                             f.trim);

  // Head.
  Rgb headCol = skin;
  ShadeEllipse(p, hx, hy, hr, hr * 1.02, headCol);
  // Facial features sit at negative hr offsets, on the left side the figure faces. Ears and
  // similar parts sit at positive offsets. Unlisted head values draw the human default.
  switch (f.head) {
  case 1: // goblin: swept-back ear, hooked nose, fangs
    ShadePolygon(p, {{hx + hr * 0.5, hy - hr * 0.2}, {hx + hr * 1.7, hy - hr * 0.9}, {hx + hr * 0.7, hy + hr * 0.35}},
                 skin);
    ShadeEllipse(p, hx - hr * 0.95, hy + hr * 0.15, hr * 0.35, hr * 0.3, Scale(skin, 1.1));
    EyePx(p, hx - hr * 0.45, hy - hr * 0.15, hr * 0.3, Rgb{250, 210, 40}, EyeStyle::Angry);
    FillPolygon(p, {{hx - hr * 0.7, hy + hr * 0.5}, {hx - hr * 0.5, hy + hr * 0.5}, {hx - hr * 0.6, hy + hr * 0.8}}, kWhite);
    break;
  case 2: // skull
    FillEllipse(p, hx - hr * 0.45, hy - hr * 0.05, hr * 0.3, hr * 0.32, Rgb{40, 25, 35});
    FillEllipse(p, hx + hr * 0.15, hy - hr * 0.05, hr * 0.28, hr * 0.3, Rgb{40, 25, 35});
    FillEllipse(p, hx - hr * 0.45, hy - hr * 0.05, std::max(0.6, hr * 0.1), std::max(0.6, hr * 0.1), Rgb{255, 80, 60});
    FillRect(p, int(hx - hr * 0.7), int(hy + hr * 0.55), int(hr * 1.0), std::max(1, int(hr * 0.3)), Rgb{230, 225, 200});
    for (int i = 0; i < 3; ++i) p.Set(int(hx - hr * 0.6 + i * hr * 0.35), int(hy + hr * 0.65), Rgb{60, 50, 50});
    break;
  case 3: // ogre: fierce eyes and tusks
    EyePx(p, hx - hr * 0.5, hy - hr * 0.05, hr * 0.3, Rgb{255, 230, 60}, EyeStyle::Angry);
    EyePx(p, hx + hr * 0.15, hy - hr * 0.05, hr * 0.28, Rgb{255, 230, 60}, EyeStyle::Angry);
    FillRect(p, int(hx - hr * 0.75), int(hy + hr * 0.45), int(hr * 1.0), std::max(1, int(hr * 0.25)), Rgb{110, 20, 30});
    FillPolygon(p, {{hx - hr * 0.7, hy + hr * 0.5}, {hx - hr * 0.5, hy + hr * 0.5}, {hx - hr * 0.6, hy + hr * 0.1}}, kWhite);
    FillPolygon(p, {{hx + hr * 0.0, hy + hr * 0.5}, {hx + hr * 0.2, hy + hr * 0.5}, {hx + hr * 0.1, hy + hr * 0.1}}, kWhite);
    break;
  case 4: // long nose
    ShadePolygon(p, {{hx - hr * 0.5, hy - hr * 0.05}, {hx - hr * 2.0, hy + hr * 0.05}, {hx - hr * 0.5, hy + hr * 0.4}},
                 Scale(skin, 1.05));
    EyePx(p, hx - hr * 0.3, hy - hr * 0.3, hr * 0.28, Rgb{250, 220, 60}, EyeStyle::Angry);
    FillEllipse(p, hx - hr * 0.2, hy + hr * 0.75, hr * 0.6, hr * 0.35, Rgb{240, 240, 240}); // beard
    break;
  case 5: // crow head with a beak
    ShadePolygon(p, {{hx - hr * 0.6, hy - hr * 0.25}, {hx - hr * 1.9, hy + hr * 0.3}, {hx - hr * 0.5, hy + hr * 0.55}},
                 Rgb{250, 200, 50});
    EyePx(p, hx - hr * 0.2, hy - hr * 0.25, hr * 0.28, Rgb{255, 60, 40}, EyeStyle::Angry);
    break;
  case 6: // monkey: pale face disc and ears
    ShadeEllipse(p, hx + hr * 0.85, hy, hr * 0.35, hr * 0.4, skin);
    ShadeEllipse(p, hx - hr * 0.3, hy + hr * 0.15, hr * 0.7, hr * 0.7, Rgb{245, 205, 170});
    EyePx(p, hx - hr * 0.55, hy - hr * 0.05, hr * 0.22, Rgb{90, 60, 30}, EyeStyle::Round);
    EyePx(p, hx - hr * 0.05, hy - hr * 0.05, hr * 0.22, Rgb{90, 60, 30}, EyeStyle::Round);
    DrawLine(p, hx - hr * 0.6, hy + hr * 0.5, hx - hr * 0.15, hy + hr * 0.55, 1, Rgb{120, 50, 40});
    break;
  case 7: // jackal: tall ears and long muzzle
    ShadePolygon(p, {{hx - hr * 0.1, hy - hr * 0.6}, {hx + hr * 0.1, hy - hr * 1.75}, {hx + hr * 0.6, hy - hr * 0.5}}, skin);
    ShadePolygon(p, {{hx + hr * 0.4, hy - hr * 0.6}, {hx + hr * 0.8, hy - hr * 1.6}, {hx + hr * 0.95, hy - hr * 0.3}},
                 Scale(skin, 0.85));
    ShadePolygon(p, {{hx - hr * 0.4, hy - hr * 0.1}, {hx - hr * 1.8, hy + hr * 0.3}, {hx - hr * 1.7, hy + hr * 0.6},
                     {hx - hr * 0.2, hy + hr * 0.75}},
                 skin);
    FillEllipse(p, hx - hr * 1.75, hy + hr * 0.35, hr * 0.15, hr * 0.15, Rgb{40, 30, 40});
    EyePx(p, hx - hr * 0.2, hy - hr * 0.15, hr * 0.25, Rgb{255, 210, 60}, EyeStyle::Slit);
    break;
  case 8: // pig: snout disc and small ears
    ShadePolygon(p, {{hx + hr * 0.1, hy - hr * 0.7}, {hx + hr * 0.6, hy - hr * 1.3}, {hx + hr * 0.8, hy - hr * 0.4}}, skin);
    ShadeEllipse(p, hx - hr * 0.85, hy + hr * 0.25, hr * 0.35, hr * 0.3, Scale(skin, 1.1));
    FillEllipse(p, hx - hr * 0.95, hy + hr * 0.22, std::max(0.6, hr * 0.08), std::max(0.6, hr * 0.1), Rgb{110, 40, 50});
    FillEllipse(p, hx - hr * 0.75, hy + hr * 0.22, std::max(0.6, hr * 0.08), std::max(0.6, hr * 0.1), Rgb{110, 40, 50});
    EyePx(p, hx - hr * 0.35, hy - hr * 0.3, hr * 0.25, Rgb{200, 40, 40}, EyeStyle::Angry);
    FillPolygon(p, {{hx - hr * 0.6, hy + hr * 0.55}, {hx - hr * 0.4, hy + hr * 0.55}, {hx - hr * 0.6, hy + hr * 0.2}}, kWhite);
    break;
  case 9: // wrapped in bandages, one glowing eye
    // Bandage lines run from 0.8 hr above the head centre to its bottom, at least 2 px apart.
    for (double yy = hy - hr * 0.8; yy < hy + hr; yy += std::max(2.0, hr * 0.35))
      DrawLine(p, hx - hr * 0.9, yy, hx + hr * 0.9, yy + hr * 0.15, 1, Scale(skin, 0.7));
    EyePx(p, hx - hr * 0.4, hy, hr * 0.25, Rgb{255, 200, 60}, EyeStyle::Glow);
    break;
  case 10: // ghoul: mismatched eyes, gaping mouth
    EyePx(p, hx - hr * 0.5, hy - hr * 0.1, hr * 0.3, Rgb{230, 40, 40}, EyeStyle::Round);
    FillEllipse(p, hx + hr * 0.1, hy - hr * 0.1, hr * 0.15, hr * 0.15, kInk);
    FillEllipse(p, hx - hr * 0.35, hy + hr * 0.55, hr * 0.35, hr * 0.2, Rgb{90, 20, 30});
    DrawLine(p, hx + hr * 0.3, hy - hr * 0.7, hx + hr * 0.6, hy - hr * 0.2, 1, Scale(skin, 0.6));
    break;
  case 11: // pixie: pointed ear, big eyes
    ShadePolygon(p, {{hx + hr * 0.5, hy - hr * 0.1}, {hx + hr * 1.4, hy - hr * 0.6}, {hx + hr * 0.6, hy + hr * 0.3}}, skin);
    EyePx(p, hx - hr * 0.45, hy + hr * 0.05, hr * 0.3, Rgb{60, 160, 90}, EyeStyle::Round);
    break;
  default: // human
    EyePx(p, hx - hr * 0.5, hy + hr * 0.05, hr * 0.28, Rgb{70, 90, 160}, EyeStyle::Round);
    EyePx(p, hx + hr * 0.05, hy + hr * 0.05, hr * 0.26, Rgb{70, 90, 160}, EyeStyle::Round);
    // The human mouth is drawn only once hr reaches 5 px.
    if (hr >= 5) DrawLine(p, hx - hr * 0.45, hy + hr * 0.6, hx - hr * 0.15, hy + hr * 0.6, 1, Rgb{170, 70, 70});
    break;
  }

  // Headgear.
  switch (f.hat) {
  case 1:
    ShadeEllipse(p, hx + hr * 0.25, hy - hr * 0.45, hr * 0.95, hr * 0.65, f.hair);
    ShadeEllipse(p, hx + hr * 0.75, hy + hr * 0.1, hr * 0.35, hr * 0.75, f.hair);
    break;
  case 2:
    ShadeEllipse(p, hx + hr * 0.05, hy - hr * 0.3, hr * 1.05, hr * 0.8, kSteel);
    FillRect(p, int(hx - hr * 1.05), int(hy - hr * 0.05), int(hr * 2.1), std::max(1, int(hr * 0.25)), Scale(kSteel, 0.75));
    FillEllipse(p, hx + hr * 0.1, hy - hr * 1.0, hr * 0.2, hr * 0.35, Rgb{220, 50, 50});
    break;
  case 3:
    ShadePolygon(p, {{hx - hr * 0.9, hy - hr * 0.2}, {hx - hr * 0.3, hy - hr * 1.15}, {hx + hr * 0.9, hy - hr * 0.9},
                     {hx + hr * 1.25, hy + hr * 0.9}, {hx + hr * 0.5, hy + hr * 1.0}, {hx + hr * 0.3, hy - hr * 0.3}},
                 f.hair);
    break;
  case 4:
    ShadePolygon(p, {{hx - hr * 0.7, hy - hr * 0.6}, {hx - hr * 0.8, hy - hr * 1.45}, {hx - hr * 0.35, hy - hr * 1.0},
                     {hx, hy - hr * 1.55}, {hx + hr * 0.35, hy - hr * 1.0}, {hx + hr * 0.8, hy - hr * 1.45},
                     {hx + hr * 0.7, hy - hr * 0.6}},
                 kGold);
    FillEllipse(p, hx, hy - hr * 0.85, std::max(0.8, hr * 0.13), std::max(0.8, hr * 0.13), Rgb{230, 40, 60});
    break;
  case 5:
    FillEllipse(p, hx + hr * 0.1, hy - hr * 1.2, hr * 0.8, hr * 0.28, Rgb{255, 230, 90});
    FillEllipse(p, hx + hr * 0.1, hy - hr * 1.2, hr * 0.5, hr * 0.12, Rgb{255, 250, 200});
    // Hair is skipped when all three channels of f.hair are zero.
    if (f.hair.r || f.hair.g || f.hair.b) ShadeEllipse(p, hx + hr * 0.3, hy - hr * 0.5, hr * 0.85, hr * 0.5, f.hair);
    break;
  case 6:
    if (f.hair.r || f.hair.g || f.hair.b) ShadeEllipse(p, hx + hr * 0.4, hy - hr * 0.3, hr * 0.8, hr * 0.5, f.hair);
    FillPolygon(p, {{hx - hr * 0.3, hy - hr * 0.8}, {hx + hr * 0.1, hy - hr * 1.4}, {hx + hr * 0.3, hy - hr * 0.8}},
                Rgb{50, 40, 60});
    break;
  case 7:
    if (f.hair.r || f.hair.g || f.hair.b) ShadeEllipse(p, hx + hr * 0.35, hy - hr * 0.45, hr * 0.85, hr * 0.55, f.hair);
    ShadePolygon(p, {{hx - hr * 0.55, hy - hr * 0.6}, {hx - hr * 0.75, hy - hr * 1.55}, {hx - hr * 0.15, hy - hr * 0.8}},
                 Rgb{250, 240, 200});
    ShadePolygon(p, {{hx + hr * 0.25, hy - hr * 0.8}, {hx + hr * 0.45, hy - hr * 1.6}, {hx + hr * 0.7, hy - hr * 0.55}},
                 Rgb{230, 220, 180});
    break;
  case 8:
    ShadePolygon(p, {{hx - hr * 1.0, hy - hr * 0.25}, {hx + hr * 0.7, hy - hr * 1.5}, {hx + hr * 1.1, hy + hr * 0.3},
                     {hx + hr * 0.6, hy + hr * 0.2}, {hx - hr * 0.5, hy - hr * 0.2}},
                 f.hair);
    break;
  default:
    break;
  }

  // Front arm and weapon.
  double handX = tx - trx * 1.35, handY = shY + tryy * 0.55;
  // The trumpet moves the hand up to the mouth, so the instrument starts at the face.
  if (f.weapon == 5) {
    handX = hx - hr * 0.6;
    handY = hy + hr * 0.6;
  }
  // With the weapon already in the back hand, the front hand holds nothing, because kind 0 draws
  // nothing.
  int frontWeapon = f.weaponInBackHand ? 0 : f.weapon;
  // A bow or shield is drawn before the arm, so the arm and hand cross over it. Other items are
  // drawn after the hand, so they lie in front of it.
  if (frontWeapon == 3 || frontWeapon == 10) Weapon(p, frontWeapon, handX, handY, W, H);
  Stick(p, tx - trx * 0.4, shY, handX, handY, u * 0.13, cloth);
  FillEllipse(p, handX, handY, u * 0.075, u * 0.075, skin);
  if (frontWeapon != 3 && frontWeapon != 10) Weapon(p, frontWeapon, handX, handY, W, H);
  // A shield-bearer also gets a sword at the back-hand point. Drawn last, it lies over everything.
  if (f.weapon == 10) Weapon(p, 1, tx + trx * 1.25, shY + tryy * 0.9, W, H);
  Finish(c);
}

// Draws a four-legged beast. The head radius hr and the body ellipse set every offset, and layers
// run tail, far legs, body, mane, near legs, ears, head, snout, eye, then horns.
void DrawBeast(Canvas& c, const BeastLook& b) {
  Picture& p = c.pic;
  const double W = c.w, H = c.h, u = std::min(W, H);
  // Example for 32 by 32 with all scales at 1 and snout 0: hr = 6.4, legH = 7.68, bodyCy = 32 - 2
  // - 7.68 - 4.48 = 17.84, bry = 7.68, hx = 9.6, and hy = 13.62.
  double hr = std::min(0.2 * W, 0.3 * H) * b.headScale;
  double legH = H * 0.24 * b.legLen;
  double bodyCy = H - 2 - legH - H * 0.14 * b.bulk;
  // bry is capped at bodyCy - 1.5, so a bulky body never reaches the top edge.
  double bodyCx = 0.56 * W, brx = 0.3 * W, bry = std::min(H * 0.24 * b.bulk, bodyCy - 1.5);
  // Longer snouts push the head right by 0.6 hr per unit, leaving room for the muzzle on the left.
  double hx = 0.1 * W + hr + (b.snout * hr * 0.6), hy = bodyCy - bry * 0.55;
  // If the head would rise within 1.5 px of the top, it is moved down to fit.
  if (hy - hr < 1.5) hy = hr + 1.5;
  double lw = std::max(2.0, 0.09 * W);

  // Tail.
  double tx0 = bodyCx + brx * 0.9, ty0 = bodyCy - bry * 0.3;
  // Tail 0 is a thin curl, 1 a round puff with a belly-coloured tip, 3 a curl ending in an accent
  // tuft, and 4 a thick green tail and tip that ignore the body colour. 2 and any other value draw
  // none.
  switch (b.tail) {
  case 0:
    Tail(c, {{tx0 / W, ty0 / H}, {0.95, ty0 / H - 0.1}, {0.97, ty0 / H - 0.3}}, 0.06, 0.03, b.body);
    break;
  case 1:
    ShadeEllipse(p, W * 0.9, ty0 - H * 0.02, W * 0.1, H * 0.14, b.body);
    FillEllipse(p, W * 0.95, ty0 - H * 0.08, W * 0.04, H * 0.06, b.belly);
    break;
  case 3:
    Tail(c, {{tx0 / W, ty0 / H}, {0.93, ty0 / H - 0.05}, {0.95, ty0 / H - 0.25}}, 0.05, 0.03, b.body);
    ShadeEllipse(p, W * 0.95, ty0 - H * 0.25, u * 0.07, u * 0.09, b.accent);
    break;
  case 4:
    Tail(c, {{tx0 / W, ty0 / H}, {0.92, ty0 / H + 0.05}, {0.96, ty0 / H - 0.25}}, 0.08, 0.07, Rgb{90, 160, 70});
    ShadeEllipse(p, W * 0.95, ty0 - H * 0.3, u * 0.08, u * 0.07, Rgb{90, 160, 70});
    break;
  default:
    break;
  }

  // Far legs.
  Stick(p, bodyCx - brx * 0.45, bodyCy, bodyCx - brx * 0.55, H - 2.5, lw, Scale(b.body, 0.65));
  Stick(p, bodyCx + brx * 0.65, bodyCy, bodyCx + brx * 0.75, H - 2.5, lw, Scale(b.body, 0.65));
  // Body.
  ShadeEllipse(p, bodyCx, bodyCy, brx, bry, b.body);
  FillEllipse(p, bodyCx - brx * 0.05, bodyCy + bry * 0.5, brx * 0.7, bry * 0.35, b.belly);
  // The mane is drawn after the body but before the near legs and head, so it frames the head from
  // behind.
  if (b.mane) ShadeEllipse(p, hx + hr * 0.6, hy + hr * 0.2, hr * 1.35, hr * 1.4, b.accent);
  // Near legs with hooves or paws.
  Stick(p, bodyCx - brx * 0.6, bodyCy + bry * 0.3, bodyCx - brx * 0.75, H - 2.5, lw, b.body);
  Stick(p, bodyCx + brx * 0.5, bodyCy + bry * 0.3, bodyCx + brx * 0.55, H - 2.5, lw, b.body);
  // Hooves or paws are flat ellipses in a 0.8 shade of accent at the foot of each near leg.
  FillEllipse(p, bodyCx - brx * 0.8, H - 2.2, lw * 0.7, std::max(1.0, lw * 0.4), Scale(b.accent, 0.8));
  FillEllipse(p, bodyCx + brx * 0.5, H - 2.2, lw * 0.7, std::max(1.0, lw * 0.4), Scale(b.accent, 0.8));

  // Ears behind the head.
  switch (b.ears) {
  case 0:
    ShadePolygon(p, {{hx + hr * 0.05, hy - hr * 0.6}, {hx + hr * 0.35, hy - hr * 1.55}, {hx + hr * 0.75, hy - hr * 0.45}},
                 b.body);
    FillPolygon(p, {{hx + hr * 0.2, hy - hr * 0.65}, {hx + hr * 0.35, hy - hr * 1.2}, {hx + hr * 0.55, hy - hr * 0.6}},
                Mix(b.body, Rgb{255, 150, 170}, 0.5));
    break;
  case 1:
    ShadeEllipse(p, hx + hr * 0.55, hy - hr * 0.75, hr * 0.38, hr * 0.38, b.body);
    FillEllipse(p, hx + hr * 0.55, hy - hr * 0.72, hr * 0.2, hr * 0.2, Mix(b.body, Rgb{255, 150, 170}, 0.5));
    break;
  case 2:
    ShadeEllipse(p, hx + hr * 0.5, hy - hr * 1.3, hr * 0.3, hr * 0.9, b.body);
    FillEllipse(p, hx + hr * 0.5, hy - hr * 1.25, hr * 0.13, hr * 0.65, Mix(b.body, Rgb{255, 150, 170}, 0.6));
    break;
  default:
    break;
  }
  // Head and muzzle.
  ShadeEllipse(p, hx, hy, hr, hr * 0.92, b.body);
  if (b.snout > 0) {
    // Example with snout 1: the muzzle centre is 1.15 hr left of the head centre, with sr = 0.54
    // hr, and the nostril sits one sr further left.
    double sx = hx - hr * (0.55 + b.snout * 0.6), sr = hr * (0.42 + b.snout * 0.12);
    ShadeEllipse(p, sx, hy + hr * 0.3, sr * 1.2, sr * 0.8, b.belly);
    FillEllipse(p, sx - sr * 1.0, hy + hr * 0.15, std::max(0.8, sr * 0.3), std::max(0.8, sr * 0.25), kInk);
    if (b.fangs) {
      FillPolygon(p, {{sx - sr * 0.6, hy + hr * 0.6}, {sx - sr * 0.2, hy + hr * 0.6}, {sx - sr * 0.4, hy + hr * 1.05}}, kWhite);
      FillPolygon(p, {{sx + sr * 0.1, hy + hr * 0.65}, {sx + sr * 0.5, hy + hr * 0.65}, {sx + sr * 0.3, hy + hr * 1.0}}, kWhite);
    }
  }
  EyePx(p, hx - hr * 0.3, hy - hr * 0.2, hr * 0.28, b.eye, b.angry ? EyeStyle::Angry : EyeStyle::Round);
  // Horns in front.
  switch (b.horns) {
  case 1:
    ShadePolygon(p, {{hx - hr * 0.1, hy - hr * 0.6}, {hx - hr * 0.9, hy - hr * 1.5}, {hx - hr * 0.4, hy - hr * 0.4}},
                 Rgb{240, 230, 200});
    ShadePolygon(p, {{hx + hr * 0.3, hy - hr * 0.6}, {hx + hr * 1.1, hy - hr * 1.4}, {hx + hr * 0.6, hy - hr * 0.3}},
                 Rgb{220, 210, 180});
    break;
  case 2:
    ShadePolygon(p, {{hx - hr * 0.5, hy - hr * 0.5}, {hx - hr * 1.0, hy - hr * 1.6}, {hx - hr * 0.05, hy - hr * 0.75}},
                 b.accent);
    break;
  case 3:
    ShadePolygon(p, {{hx - hr * 0.2, hy - hr * 0.7}, {hx - hr * 0.35, hy - hr * 1.3}, {hx + hr * 0.1, hy - hr * 0.8}},
                 b.accent);
    ShadePolygon(p, {{hx + hr * 0.3, hy - hr * 0.75}, {hx + hr * 0.35, hy - hr * 1.3}, {hx + hr * 0.6, hy - hr * 0.65}},
                 b.accent);
    break;
  default:
    break;
  }
  Finish(c);
}

// Draws a left-facing fish: tail and dorsal fins behind the body, then pattern, belly, spots,
// pectoral fin, face and optional extras.
void DrawFish(Canvas& c, const FishLook& f) {
  Picture& p = c.pic;
  const double W = c.w, H = c.h;
  // ry is capped at 0.36 H. For example, bodyHeight 0.25 on a 32 px canvas gives min(9.6, 11.52) =
  // 9.6. The tail notch moves to W - 2.5 when W - 5 would fall inside the body.
  double cx = 0.44 * W, cy = 0.52 * H, rx = 0.34 * W, ry = std::min(f.bodyHeight * H * 1.2, 0.36 * H);
  // Tail fin and dorsal, pectoral fins.
  ShadePolygon(p, {{cx + rx * 0.8, cy}, {W - 1.5, cy - ry * 1.15}, {W - 5 > cx + rx ? W - 5 : W - 2.5, cy},
                   {W - 1.5, cy + ry * 1.15}},
               f.fin);
  // The dorsal fin tip is kept at least 1.5 px below the top edge.
  ShadePolygon(p, {{cx - rx * 0.3, cy - ry * 0.8}, {cx + rx * 0.2, std::max(1.5, cy - ry * 1.6)}, {cx + rx * 0.6, cy - ry * 0.6}},
               f.fin);
  ShadeEllipse(p, cx, cy, rx, ry, f.body);
  if (f.pattern == 1)
    for (int i = 0; i < 3; ++i) {
      double sx = cx - rx * 0.15 + i * rx * 0.3;
      // Each stripe starts 0.8 of the way from the centre to the body's upper edge at x sx. At i =
      // 0, (sx - cx) / rx = -0.15 puts the top at cy - 0.79 ry. The max with 0 keeps the square
      // root real.
      double top = cy - ry * std::sqrt(std::max(0.0, 1 - std::pow((sx - cx) / rx, 2))) * 0.8;
      DrawLine(p, sx, top, sx - rx * 0.05, cy - ry * 0.05, std::max(1.0, rx * 0.09), Scale(f.body, 0.72));
    }
  FillEllipse(p, cx - rx * 0.05, cy + ry * 0.45, rx * 0.75, ry * 0.4, f.belly);
  if (f.pattern == 2) {
    // The seed depends only on the canvas size. For example, 32 by 32 gives 1024.
    Rng rng(uint64_t(W * 31 + H));
    for (int i = 0; i < 5; ++i) { // each spot's y drawn before its x
      // The order of these two Range calls sets which random value becomes which offset, so
      // swapping them would move every spot.
      const double dy = rng.Range(-0.6, 0.2), dx = rng.Range(-0.4, 0.6);
      FillEllipse(p, cx + dx * rx, cy + dy * ry, rx * 0.14, ry * 0.18, f.fin);
    }
  }
  ShadePolygon(p, {{cx - rx * 0.05, cy + ry * 0.05}, {cx + rx * 0.35, cy + ry * 0.1}, {cx + rx * 0.15, cy + ry * 0.5}},
               Mix(f.fin, kWhite, 0.3));
  // Gill line, eye, mouth.
  DrawLine(p, cx - rx * 0.45, cy - ry * 0.5, cx - rx * 0.4, cy + ry * 0.45, 1, Scale(f.body, 0.65));
  // The eye radius follows ry but is never below 1.2 px.
  EyePx(p, cx - rx * 0.68, cy - ry * 0.25, std::max(1.2, ry * 0.28), Rgb{40, 40, 60}, EyeStyle::Round);
  DrawLine(p, cx - rx * 1.0, cy + ry * 0.2, cx - rx * 0.75, cy + ry * 0.3, 1, Rgb{110, 30, 40});
  if (f.teeth)
    for (int i = 0; i < 3; ++i) {
      // Three small teeth step 0.1 rx from just behind the nose tip.
      double x = cx - rx * 0.95 + i * rx * 0.1;
      FillPolygon(p, {{x, cy + ry * 0.15}, {x + rx * 0.07, cy + ry * 0.15}, {x + rx * 0.035, cy + ry * 0.4}}, kWhite);
    }
  if (f.crown)
    ShadePolygon(p, {{cx - rx * 0.5, cy - ry * 0.75}, {cx - rx * 0.55, cy - ry * 1.35}, {cx - rx * 0.3, cy - ry * 1.0},
                     {cx - rx * 0.15, cy - ry * 1.45}, {cx, cy - ry * 1.0}, {cx + rx * 0.2, cy - ry * 1.3}, {cx + rx * 0.1, cy - ry * 0.7}},
                 kGold);
  // The lure is a two-segment stalk bending forward from the head, ending in a pale bulb at least
  // 1.5 px across.
  if (f.lure) {
    DrawLine(p, cx - rx * 0.4, cy - ry * 0.8, cx - rx * 0.9, cy - ry * 1.3, 1, Scale(f.body, 0.8));
    DrawLine(p, cx - rx * 0.9, cy - ry * 1.3, cx - rx * 1.15, cy - ry * 0.9, 1, Scale(f.body, 0.8));
    FillEllipse(p, cx - rx * 1.15, cy - ry * 0.85, std::max(1.5, W * 0.03), std::max(1.5, W * 0.03), Rgb{255, 255, 150});
  }
  Finish(c);
}

// Draws one of four blob shapes, then shared eyes and mouth, then an optional crown. Any kind
// above 2 gives the puff cluster.
void DrawBlob(Canvas& c, const BlobLook& b) {
  Picture& p = c.pic;
  const double W = c.w, H = c.h;
  // r is half the shorter side, so the eye size tracks the smaller dimension.
  double r = std::min(W, H) * 0.5;
  switch (b.kind) {
  case 0: // slime: a dome sitting on the bottom with a droplet tip
    ShadePolygon(p, {{W * 0.5, H * 0.05}, {W * 0.68, H * 0.35}, {W * 0.32, H * 0.35}}, b.body);
    ShadeEllipse(p, W * 0.5, H * 0.62, W * 0.44, H * 0.35, b.body);
    FillEllipse(p, W * 0.36, H * 0.45, W * 0.08, H * 0.06, Mix(b.body, kWhite, 0.7));
    break;
  case 1: // ooze: a puddle with a rising lump and drips
    ShadeEllipse(p, W * 0.5, H * 0.82, W * 0.47, H * 0.15, b.body);
    ShadeEllipse(p, W * 0.48, H * 0.52, W * 0.3, H * 0.36, b.body);
    for (int i = 0; i < 3; ++i) ShadeEllipse(p, W * (0.25 + i * 0.25), H * 0.25 + i % 2 * H * 0.1, W * 0.06, H * 0.08, b.body);
    FillEllipse(p, W * 0.38, H * 0.38, W * 0.06, H * 0.05, Mix(b.body, kWhite, 0.6));
    break;
  case 2: // ghost: round head, wavy tail trailing right
    ShadePolygon(p, {{W * 0.2, H * 0.45}, {W * 0.8, H * 0.45}, {W * 0.95, H * 0.95}, {W * 0.75, H * 0.82},
                     {W * 0.6, H * 0.97}, {W * 0.45, H * 0.82}, {W * 0.25, H * 0.92}},
                 b.body);
    ShadeEllipse(p, W * 0.48, H * 0.4, W * 0.38, H * 0.34, b.body);
    break;
  default: // gas cloud: cluster of puffs
    // Seven puffs sit 0.9 radians apart around the centre, and a larger central puff fills the
    // middle.
    for (int i = 0; i < 7; ++i) {
      double a = i * 0.9;
      ShadeEllipse(p, W * (0.5 + 0.28 * std::cos(a)), H * (0.5 + 0.25 * std::sin(a)), W * 0.22, H * 0.22, b.body);
    }
    ShadeEllipse(p, W * 0.5, H * 0.5, W * 0.3, H * 0.3, b.body);
    break;
  }
  // Eyes sit lower on the slime (0.6 H) and ooze (0.48 H) than on the ghost and gas cloud (0.4 H).
  double ey = b.kind == 0 ? H * 0.6 : b.kind == 1 ? H * 0.48 : H * 0.4;
  // Example for 32 by 32: r = 16, so er = max(1.2, 2.24) = 2.24.
  double er = std::max(1.2, r * 0.14);
  EyePx(p, W * 0.34, ey, er, b.eye, b.angry ? EyeStyle::Angry : EyeStyle::Dot);
  EyePx(p, W * 0.56, ey, er, b.eye, b.angry ? EyeStyle::Angry : EyeStyle::Dot);
  if (b.angry) {
    FillEllipse(p, W * 0.45, ey + er * 2.2, er * 1.3, er * 0.8, Rgb{100, 20, 40});
    FillPolygon(p, {{W * 0.40, ey + er * 1.6}, {W * 0.44, ey + er * 1.6}, {W * 0.42, ey + er * 2.4}}, kWhite);
  } else {
    DrawLine(p, W * 0.4, ey + er * 2.0, W * 0.5, ey + er * 2.0, 1, Rgb{80, 30, 50});
  }
  if (b.crown)
    ShadePolygon(p, {{W * 0.3, H * 0.3}, {W * 0.28, H * 0.08}, {W * 0.4, H * 0.2}, {W * 0.5, H * 0.04}, {W * 0.6, H * 0.2},
                     {W * 0.72, H * 0.08}, {W * 0.7, H * 0.3}},
                 kGold);
  Finish(c);
}

// Draws a left-nosed jet across the canvas: wings, tail fins and engine glow first, then the hull
// over their roots, then the canopy.
void DrawJet(Canvas& c, const JetLook& j) {
  Picture& p = c.pic;
  const double W = c.w, H = c.h;
  // The hull is centred. length 0.75 on a 32 px width gives x0 = 5 and x1 = 27, and length 1 gives
  // 1 and W - 1.
  double x0 = W * (1 - j.length) / 2 + 1, x1 = W - x0;
  double cy = H / 2, half = H * j.span / 2;
  // The hull half-height is at least 2 px.
  double bodyR = std::max(2.0, H * 0.12);
  // Wings swept back from the middle of the hull.
  double wx = x0 + (x1 - x0) * 0.35;
  ShadePolygon(p, {{wx, cy - bodyR}, {wx + (x1 - x0) * j.sweep + W * 0.1, cy - half}, {wx + (x1 - x0) * (j.sweep + 0.12) + W * 0.15, cy - half},
                   {wx + (x1 - x0) * 0.4, cy - bodyR}},
               j.wing);
  ShadePolygon(p, {{wx, cy + bodyR}, {wx + (x1 - x0) * j.sweep + W * 0.1, cy + half}, {wx + (x1 - x0) * (j.sweep + 0.12) + W * 0.15, cy + half},
                   {wx + (x1 - x0) * 0.4, cy + bodyR}},
               Scale(j.wing, 0.85));
  // Tail fins.
  ShadePolygon(p, {{x1 - (x1 - x0) * 0.2, cy}, {x1 - 1, cy - half * 0.45}, {x1, cy}}, j.wing);
  ShadePolygon(p, {{x1 - (x1 - x0) * 0.2, cy}, {x1 - 1, cy + half * 0.45}, {x1, cy}}, Scale(j.wing, 0.85));
  // Engines glow at the back.
  for (int e = 0; e < j.engines; ++e) {
    // A single engine sits on the centre line. Engine 0 sits 0.8 bodyR above it, and every later
    // engine the same distance below.
    double ey = j.engines == 1 ? cy : cy + (e == 0 ? -1 : 1) * bodyR * 0.8;
    FillEllipse(p, x1 - 0.5, ey, std::max(1.5, W * 0.05), std::max(1.0, bodyR * 0.6), j.glow);
  }
  // Hull with a pointed nose, then the canopy.
  ShadePolygon(p, {{x0, cy}, {x0 + (x1 - x0) * 0.3, cy - bodyR}, {x1 - 2, cy - bodyR * 0.8}, {x1 - 2, cy + bodyR * 0.8},
                   {x0 + (x1 - x0) * 0.3, cy + bodyR}},
               j.hull);
  // The canopy sits over the wing roots, with a small white glint toward its front.
  ShadeEllipse(p, x0 + (x1 - x0) * 0.35, cy - bodyR * 0.1, (x1 - x0) * 0.12, bodyR * 0.6, j.canopy);
  FillEllipse(p, x0 + (x1 - x0) * 0.32, cy - bodyR * 0.35, std::max(0.8, (x1 - x0) * 0.04), std::max(0.6, bodyR * 0.2), kWhite);
  Finish(c);
}

} // namespace datagen
