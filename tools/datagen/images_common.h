// Helpers shared by the image generators: cell sheets, soft glows with a clean key-colour edge,
// noise for backgrounds, stars, rings and a small stroke font for labels and glyph sheets.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "picture.h"

namespace datagen::img {

constexpr double kPi = 3.14159265358979323846;

// dataDir + "/" + rel (both UTF-8).
std::string DataPath(const std::string& dataDir, const char* rel);

// A sheet of across x down cells of cw x ch pixels, all key colour.
Picture NewSheet(int across, int down, int cw, int ch);
// Copies a cell picture (key colour included) into cell `index`, cells counted row by row.
void PutCell(Picture& sheet, int index, int across, const Picture& cell);

Rgb Add(Rgb a, Rgb b);
Rgb Lerp(Rgb a, Rgb b, double t); // like Mix, but may return pure black (for keyed art cleanup)

// Blends c over the pixel at (x, y) with coverage a (0..1).
void Blend(Picture& p, int x, int y, Rgb c, double a);
// Adds c scaled by k to the pixel (saturating): light on light.
void AddLight(Picture& p, int x, int y, Rgb c, double k);

// A soft radial light: intensity (1 - d/r)^falloff, added to the picture.
void Glow(Picture& p, double cx, double cy, double r, Rgb c, double strength = 1.0, double falloff = 2.0);
// Anti-aliased filled disc blended over the picture.
void Disc(Picture& p, double cx, double cy, double r, Rgb c, double alpha = 1.0);
// Ring of the given radius and width (anti-aliased).
void Ring(Picture& p, double cx, double cy, double r, double width, Rgb c, double alpha = 1.0);
// A star polygon with `points` tips, first tip at `angle` (radians, screen y down).
std::vector<std::pair<double, double>> StarPoints(double cx, double cy, double rOuter, double rInner, int points,
                                                  double angle);
// Polygon rotated by `angle` about (cx, cy), from points given relative to the centre.
std::vector<std::pair<double, double>> Placed(const std::vector<std::pair<double, double>>& rel, double cx, double cy,
                                              double angle, double scale = 1.0);

// Shrinks keyed art to w x h: a target pixel stays key colour unless at least a third of its
// source area is art, and then takes the average of that art.
Picture Shrink(const Picture& src, int w, int h);

// A toothed wheel.
void Gear(Picture& p, double cx, double cy, double r, Rgb c);

// Keyed art: every pixel whose brightest channel is below `threshold` becomes the key colour;
// every other pixel is kept away from pure black.
void KeyClean(Picture& p, int threshold);

// The player's shots share one colour family, set apart from the enemies' bullets (which the
// game tints in plain saturated colours, most often red) and from the blue and green of most
// stage backgrounds: every lit pixel of keyed art is recoloured by its brightness along one
// ramp from deep amber through gold to white, so shape and shading stay and the key colour
// stays transparent.
void PlayerShotColours(Picture& p);

// Smooth value noise in [0, 1], periodic with period (px, py) in lattice units when px, py > 0.
double Noise(double x, double y, uint32_t seed, int px = 0, int py = 0);
// Fractal sum of `octaves` noise layers in [0, 1].
double Fbm(double x, double y, uint32_t seed, int octaves, int px = 0, int py = 0);

// Stroke font: 5 x 7 bitmaps for A-Z, 0-9 and a few signs, drawn as round strokes joining the
// set cells, so the same shapes serve tiny icons, glyph sheets and the logo.
// Returns the 7 rows (5 low bits each, bit 4 = leftmost) of a character, or nullptr.
const uint8_t* GlyphRows(char ch);
// Draws ch with its top-left cell centre at (x, y), cells sx by sy apart, strokes of radius r.
void StrokeChar(Picture& p, char ch, double x, double y, double sx, double sy, double r, Rgb c);
// Plain bitmap text (one block of bw x bh pixels per set cell), 6 cells per character advance.
void BlockText(Picture& p, const char* s, int x, int y, int bw, int bh, Rgb c);

} // namespace datagen::img
