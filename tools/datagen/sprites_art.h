// The part vocabulary the sprite generator builds its creatures and machines from.
// Every coordinate is a fraction of the canvas (x of its width, y of its height), so one
// design serves any sprite size; sizes named "r" are fractions of the shorter side.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "picture.h"

namespace datagen {

struct Canvas {
  Picture pic;
  double w, h;
  Canvas(int width, int height) : pic(width, height), w(width), h(height) {}
  double X(double f) const { return f * w; }
  double Y(double f) const { return f * h; }
  double R(double f) const { return f * (w < h ? w : h); }
};

using Pts = std::initializer_list<std::pair<double, double>>;

// Palette of one creature: main body colour, lighter belly or face, accent (horns, claws,
// trims) and a dark detail colour (pupils, mouths, inner lines). Never pure black.
struct Palette {
  Rgb body, light, accent, dark;
};

constexpr Rgb kInk{24, 18, 22};     // inner lines, pupils
constexpr Rgb kWhite{244, 244, 236};
constexpr Rgb kOutline{12, 12, 16};

// Shapes in canvas fractions.
void Ell(Canvas& c, double fx, double fy, double frx, double fry, Rgb col);  // shaded
void Flat(Canvas& c, double fx, double fy, double frx, double fry, Rgb col); // flat
void Dot(Canvas& c, double fx, double fy, double fr, Rgb col);                // flat round
void Ball(Canvas& c, double fx, double fy, double fr, Rgb col);               // shaded round
void Poly(Canvas& c, Pts pts, Rgb col);                                       // shaded
void FlatPoly(Canvas& c, Pts pts, Rgb col);
// A stroke; width is a fraction of the shorter side, at least one pixel.
void Line(Canvas& c, double fx0, double fy0, double fx1, double fy1, double fwidth, Rgb col);
// A limb: a thick stroke with a rounded joint colour and a darker lower edge.
void Limb(Canvas& c, double fx0, double fy0, double fx1, double fy1, double fwidth, Rgb col);
// A soft highlight spot.
void Shine(Canvas& c, double fx, double fy, double fr);

// Faces.
enum class EyeStyle { Round, Angry, Glow, Slit, Dot };
void Eye(Canvas& c, double fx, double fy, double fr, Rgb iris, EyeStyle style);
void Fangs(Canvas& c, double fx0, double fx1, double fy, double flen, int count);
void Mouth(Canvas& c, double fx0, double fy0, double fx1, double fy1, double fwidth);

// Appendages. Points are root and tip; "spread" is the width at the root.
void Horn(Canvas& c, double fx, double fy, double tx, double ty, double spread, Rgb col);
void BatWing(Canvas& c, double rootX, double rootY, double tipX, double tipY, double lowX, double lowY,
             Rgb col);
void FeatherWing(Canvas& c, double rootX, double rootY, double tipX, double tipY, double lowX,
                 double lowY, Rgb col, int feathers);
void Fin(Canvas& c, double ax, double ay, double bx, double by, double tipX, double tipY, Rgb col);
void Tail(Canvas& c, Pts path, double fwidthStart, double fwidthEnd, Rgb col);
void Flame(Canvas& c, double fx, double fy, double frx, double fry, double leanX, uint64_t seed,
           int tongues);

// Finishing and orientation.
void Finish(Canvas& c);              // dark outline around every region
Picture RotateCW(const Picture& p);  // quarter turn clockwise (width and height swap)
Picture RotateCCW(const Picture& p); // quarter turn anticlockwise
Picture Rotate180(const Picture& p);

} // namespace datagen
