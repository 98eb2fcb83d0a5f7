// Lettering: the letter sheet (A-Z in six colours), the digit sheet (0-9 in seven colours), the
// menu panel plates and boards in the four frame colours, and the title logo glyphs.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "images_common.h"
#include "images_parts.h"
#include "logo_glyphs.h"

namespace datagen::img {
namespace {

constexpr Rgb C(int r, int g, int b) { return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)}; }

// Colours of a glyph row: top, bottom, outline.
struct InkRow {
  Rgb top, bottom, edge;
};

// Replaces every lit pixel by a vertical gradient between the row's two colours.
void GradeVertically(Picture& p, Rgb top, Rgb bottom, int y0, int y1) {
  for (int y = 0; y < p.height; ++y) {
    const double t = std::clamp(double(y - y0) / std::max(1, y1 - y0), 0.0, 1.0);
    const Rgb c = Visible(Lerp(top, bottom, t));
    for (int x = 0; x < p.width; ++x) {
      Rgb& q = p.At(x, y);
      if (q.r || q.g || q.b) q = c;
    }
  }
}

constexpr InkRow kLetterRows[6] = {
    {C(255, 255, 255), C(200, 210, 230), C(30, 40, 70)},  // white
    {C(255, 250, 170), C(250, 190, 40), C(90, 50, 10)},   // yellow
    {C(255, 170, 160), C(230, 50, 50), C(80, 10, 10)},    // red
    {C(190, 240, 255), C(60, 160, 250), C(10, 40, 90)},   // blue
    {C(200, 255, 190), C(60, 200, 80), C(10, 60, 20)},    // green
    {C(255, 220, 170), C(250, 130, 40), C(90, 40, 10)},   // orange
};

constexpr InkRow kDigitRows[7] = {
    {C(255, 255, 255), C(210, 220, 240), C(30, 40, 70)},  // 0 stat figures
    {C(200, 200, 205), C(130, 130, 140), C(30, 30, 40)},  // 1 grey (level 0)
    {C(255, 250, 170), C(250, 190, 40), C(90, 50, 10)},   // 2 yellow
    {C(210, 255, 160), C(120, 230, 60), C(20, 70, 10)},   // 3 bright green (level above 0)
    {C(255, 170, 160), C(230, 50, 50), C(80, 10, 10)},    // 4 red
    {C(190, 240, 255), C(60, 160, 250), C(10, 40, 90)},   // 5 blue
    {C(255, 255, 240), C(255, 215, 120), C(60, 40, 20)},  // 6 warm white (numbers on cells)
};

// Draws a shape k times larger and shrinks it back, keeping pixels at least half covered:
// clean edges at small sizes without soft (dark) fringes that would show around keyed art.
Picture Supersampled(int w, int h, int k, void (*draw)(Picture&, int, char), char ch) {
  Picture big(w * k, h * k);
  draw(big, k, ch);
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int lit = 0;
      for (int yy = 0; yy < k; ++yy)
        for (int xx = 0; xx < k; ++xx) {
          const Rgb& q = big.At(x * k + xx, y * k + yy);
          lit += (q.r || q.g || q.b) ? 1 : 0;
        }
      if (lit * 2 >= k * k) p.At(x, y) = C(255, 255, 255);
    }
  return p;
}

void DrawLetter(Picture& big, int k, char ch) { StrokeChar(big, ch, 3.5 * k, 2.0 * k, 2.75 * k, 1.5 * k, 1.1 * k, C(255, 255, 255)); }

// An outline two pixels wide at the sides and one above and below. The battle's status row
// squeezes the letters to two thirds of their width, which drops every third column: a
// one-pixel edge would vanish there in places and the letters would melt into a bright sky.
void WideOutline(Picture& p, Rgb c) {
  c = Visible(c);
  const Picture src = p;
  auto solid = [&](int x, int y) {
    if (!src.Inside(x, y)) return false;
    const Rgb& q = src.At(x, y);
    return q.r || q.g || q.b;
  };
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (solid(x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -2; dx <= 2 && !near; ++dx)
          near = std::abs(dx) + std::abs(dy) <= 2 && solid(x + dx, y + dy);
      if (near) p.At(x, y) = c;
    }
}

Picture LetterCell(int row, int letter) {
  Picture p = Supersampled(18, 13, 4, DrawLetter, char('A' + letter));
  GradeVertically(p, kLetterRows[row].top, kLetterRows[row].bottom, 1, 11);
  WideOutline(p, kLetterRows[row].edge);
  return p;
}

// Digits six rows tall, so the eight-row cell has room for an edge above and below as well as
// at the sides: the status row draws them over bright skies, and the edge keeps them legible.
constexpr const char* kDigitShapes[10][6] = {
    {".XXX.", "X...X", "X..XX", "XX..X", "X...X", ".XXX."}, {"..X..", ".XX..", "..X..", "..X..", "..X..", ".XXX."},
    {".XXX.", "X...X", "...X.", "..X..", ".X...", "XXXXX"}, {"XXXX.", "....X", ".XXX.", "....X", "....X", "XXXX."},
    {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X."}, {"XXXXX", "X....", "XXXX.", "....X", "X...X", ".XXX."},
    {".XXX.", "X....", "XXXX.", "X...X", "X...X", ".XXX."}, {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X..."},
    {".XXX.", "X...X", ".XXX.", "X...X", "X...X", ".XXX."}, {".XXX.", "X...X", "X...X", ".XXXX", "....X", ".XXX."},
};

Picture DigitCell(int row, int digit) {
  Picture p(12, 8);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x)
      if (kDigitShapes[digit][y][x] == 'X') FillRect(p, 1 + 2 * x, 1 + y, 2, 1, C(255, 255, 255));
  GradeVertically(p, kDigitRows[row].top, kDigitRows[row].bottom, 1, 6);
  Outline(p, kDigitRows[row].edge);
  return p;
}

// ---- Panels ----

struct FrameColour {
  Rgb rim, light, fill;
};
constexpr FrameColour kFrameColours[4] = {
    {C(225, 228, 235), C(255, 255, 255), C(40, 44, 58)}, // white
    {C(215, 60, 60), C(255, 150, 140), C(50, 20, 26)},   // red
    {C(60, 110, 220), C(150, 190, 255), C(18, 28, 60)},  // blue
    {C(60, 175, 90), C(150, 240, 160), C(18, 46, 28)},   // green
};

// A rounded panel: key colour outside the corners, a bevelled rim, a dark fill with a soft
// gradient and a thin inner line.
Picture Panel(int w, int h, const FrameColour& f, int rim) {
  Picture p(w, h);
  const double radius = std::min(12.0, h / 3.0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double cx = std::clamp(x + 0.5, radius, w - radius), cy = std::clamp(y + 0.5, radius, h - radius);
      const double out = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (out > radius) continue;
      const int inner = std::min({x, y, w - 1 - x, h - 1 - y});
      const bool inCorner = (x < radius || x >= w - radius) && (y < radius || y >= h - radius);
      const double d = inCorner ? radius - out : double(inner);
      Rgb c;
      if (d < rim) {
        const double t = d / rim;
        c = Lerp(f.light, f.rim, std::min(1.0, t * 1.6));
        if (t > 0.75) c = Scale(f.rim, 0.7);
      } else {
        const double t = double(y) / h;
        c = Lerp(Scale(f.fill, 1.35), f.fill, t);
        if (std::fabs(d - rim - 3) < 0.5) c = Lerp(c, f.rim, 0.5);
      }
      p.At(x, y) = Visible(c);
    }
  return p;
}

// ---- Logo glyphs ----

const Rgb kLogoTop = C(240, 250, 255), kLogoBottom = C(120, 175, 255), kLogoEdge = C(20, 30, 90);

struct Stroke {
  double x0, y0, x1, y1; // in a unit box
};

void DrawStrokes(Picture& p, const std::vector<Stroke>& strokes, double r, Rgb c) {
  const double s = p.width;
  for (const Stroke& k : strokes) DrawLine(p, k.x0 * s, k.y0 * s, k.x1 * s, k.y1 * s, 2 * r, c);
}

// Katakana shapes of the short title, as strokes in a unit box.
std::vector<Stroke> KanaStrokes(const char* name) {
  if (std::strcmp(name, "ポ") == 0)
    return {{0.14, 0.36, 0.80, 0.36}, {0.47, 0.14, 0.47, 0.88}, {0.32, 0.56, 0.14, 0.80},
            {0.62, 0.56, 0.80, 0.80}};
  if (std::strcmp(name, "ケ") == 0)
    return {{0.36, 0.12, 0.14, 0.48}, {0.26, 0.34, 0.86, 0.34}, {0.62, 0.34, 0.56, 0.62},
            {0.56, 0.62, 0.30, 0.88}};
  if (std::strcmp(name, "ロ") == 0)
    return {{0.20, 0.20, 0.80, 0.20}, {0.80, 0.20, 0.80, 0.80}, {0.80, 0.80, 0.20, 0.80},
            {0.20, 0.20, 0.20, 0.80}};
  return {};
}

Picture LogoGlyph(const char* name) {
  constexpr int S = 72;
  Picture p(S, S);
  auto shade = [&](Picture& q) {
    GradeVertically(q, kLogoTop, kLogoBottom, 8, 64);
  };
  if (std::strcmp(name, "★") == 0) {
    Picture body(S, S);
    FillPolygon(body, StarPoints(S / 2.0, S / 2.0 + 3, 34, 14, 5, -kPi / 2), C(255, 255, 255));
    GradeVertically(body, C(255, 255, 255), C(235, 235, 225), 0, S);
    Blit(p, body, 0, 0);
    Disc(p, S / 2.0 - 6, S / 2.0 - 4, 4, C(255, 255, 255));
    Outline(p, C(150, 150, 140));
    return p;
  }
  Picture body(S, S);
  if (std::strlen(name) == 1) {
    // Latin letter: the stroke font, big and bold, a dark rim drawn under the body.
    Picture rim(S, S);
    StrokeChar(rim, name[0], 12, 8, 12, 9.3, 8.5, kLogoEdge);
    Blit(p, rim, 0, 0);
    StrokeChar(body, name[0], 12, 8, 12, 9.3, 5.5, C(255, 255, 255));
  } else {
    const std::vector<Stroke> strokes = KanaStrokes(name);
    DrawStrokes(p, strokes, 8.5, kLogoEdge);
    DrawStrokes(body, strokes, 5.5, C(255, 255, 255));
    if (std::strcmp(name, "ポ") == 0) { // the small circle mark
      Ring(p, 0.86 * S, 0.14 * S, 6, 6.5, kLogoEdge);
      Ring(body, 0.86 * S, 0.14 * S, 6, 3, C(255, 255, 255));
    }
  }
  shade(body);
  Blit(p, body, 0, 0);
  // A glint along the top of each stroke.
  for (int y = 1; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      const Rgb& up = body.At(x, y - 1);
      const Rgb& here = body.At(x, y);
      if (!(up.r || up.g || up.b) && (here.r || here.g || here.b)) p.At(x, y) = C(255, 255, 255);
    }
  Outline(p, C(10, 14, 40));
  return p;
}

} // namespace

bool GenerateGlyphImages(const std::string& dataDir) {
  bool ok = true;
  Picture letters = NewSheet(26, 6, 18, 13);
  for (int row = 0; row < 6; ++row)
    for (int k = 0; k < 26; ++k) PutCell(letters, row * 26 + k, 26, LetterCell(row, k));
  ok = WriteBmp(DataPath(dataDir, "文字数字/英語.bmp"), letters) && ok;

  Picture digits = NewSheet(10, 7, 12, 8);
  for (int row = 0; row < 7; ++row)
    for (int d = 0; d < 10; ++d) PutCell(digits, row * 10 + d, 10, DigitCell(row, d));
  ok = WriteBmp(DataPath(dataDir, "文字数字/数字.bmp"), digits) && ok;

  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    ok = WriteBmp(DataPath(dataDir, ("文字数字/but_5_" + n + ".bmp").c_str()), Panel(200, 50, kFrameColours[i], 5)) && ok;
    ok = WriteBmp(DataPath(dataDir, ("文字数字/board_1_" + n + ".bmp").c_str()), Panel(200, 300, kFrameColours[i], 6)) && ok;
  }

  for (int i = 0; i < kLogoGlyphFileCount; ++i) {
    const std::string rel = std::string("ロゴ/") + kLogoGlyphFileNames[i] + ".bmp";
    ok = WriteBmp(DataPath(dataDir, rel.c_str()), LogoGlyph(kLogoGlyphFileNames[i])) && ok;
  }
  return ok;
}

} // namespace datagen::img
