// The 24 x 24 icon sheets of the garage and menus: weapons, system marks, parts, skills, frame
// labels, star stones, facilities and books. Icons share a small kit of emblems (sword, gun,
// bomb, shield, gem, book, coin ...) coloured by what they stand for.
#include <algorithm>
#include <cmath>
#include <functional>

#include "images_common.h"
#include "images_parts.h"

namespace datagen::img {
namespace {

using Pts = std::vector<std::pair<double, double>>;

constexpr Rgb C(int r, int g, int b) { return Rgb{uint8_t(r), uint8_t(g), uint8_t(b)}; }

constexpr int N = 24;
constexpr double M = N / 2.0;
const Rgb kInk = C(20, 20, 28);
const Rgb kWhite = C(250, 250, 250);
const Rgb kGold = C(255, 205, 60);
const Rgb kSteel = C(200, 205, 215);
const Rgb kWood = C(150, 100, 55);

Picture Done(Picture p, Rgb outline = kInk) {
  Outline(p, outline);
  KeyClean(p, 4);
  return p;
}

// Full-cell plates keep their four corner pixels transparent, like rounded cards.
Picture Rounded(Picture p) {
  for (int k = 0; k < 4; ++k) p.At((k % 2) * (N - 1), (k / 2) * (N - 1)) = Rgb{};
  return p;
}

// ---- Emblems ----

void Plate(Picture& p, Rgb c, int inset = 1) { // bevelled square tile
  for (int y = inset; y < N - inset; ++y)
    for (int x = inset; x < N - inset; ++x) {
      const bool cut = (x == inset || x == N - 1 - inset) && (y == inset || y == N - 1 - inset);
      if (cut) continue;
      double k = 1.0;
      if (x == inset || y == inset) k = 1.35;
      else if (x == N - 1 - inset || y == N - 1 - inset) k = 0.6;
      else k = 1.05 - 0.25 * (x + y) / (2.0 * N);
      p.At(x, y) = Scale(c, k);
    }
}
void FrameBox(Picture& p, Rgb c, int width = 2, int inset = 0) {
  for (int y = inset; y < N - inset; ++y)
    for (int x = inset; x < N - inset; ++x)
      if (x < inset + width || y < inset + width || x >= N - inset - width || y >= N - inset - width)
        p.At(x, y) = Visible(c);
}
void Sword(Picture& p, double angle, Rgb blade, Rgb hilt, double scale = 1.0) {
  auto v = Placed({{10, 0}, {7, -2.3}, {-4, -2.3}, {-4, 2.3}, {7, 2.3}}, M, M, angle, scale);
  ShadePolygon(p, v, blade);
  auto g = Placed({{-4, -5.5}, {-2.5, -5.5}, {-2.5, 5.5}, {-4, 5.5}}, M, M, angle, scale);
  FillPolygon(p, g, hilt);
  auto h = Placed({{-4, -1.3}, {-10, -1.3}, {-10, 1.3}, {-4, 1.3}}, M, M, angle, scale);
  FillPolygon(p, h, Scale(hilt, 0.7));
}
void Gem(Picture& p, double cx, double cy, double r, Rgb c) {
  ShadePolygon(p, {{cx - r, cy - r * 0.3}, {cx - r * 0.5, cy - r * 0.9}, {cx + r * 0.5, cy - r * 0.9}, {cx + r, cy - r * 0.3}, {cx, cy + r}}, c);
  FillPolygon(p, {{cx - r * 0.5, cy - r * 0.9}, {cx + r * 0.5, cy - r * 0.9}, {cx + r * 0.2, cy - r * 0.3}, {cx - r * 0.2, cy - r * 0.3}}, Lerp(c, kWhite, 0.6));
}
void Coin(Picture& p, double cx, double cy, double r, Rgb c = kGold) {
  ShadeEllipse(p, cx, cy, r, r, c);
  Ring(p, cx, cy, r * 0.7, 1, Scale(c, 0.7));
  DrawLine(p, cx, cy - r * 0.4, cx, cy + r * 0.4, 1.4, Scale(c, 0.65));
}
void Book(Picture& p, Rgb cover, Rgb mark) {
  ShadePolygon(p, {{5, 3}, {19, 3}, {19, 21}, {5, 21}}, cover);
  FillRect(p, 5, 3, 3, 18, Scale(cover, 0.7));
  FillRect(p, 18, 5, 2, 15, C(240, 235, 220));
  FillRect(p, 10, 8, 6, 2, mark);
  FillRect(p, 10, 12, 6, 1, mark);
}
void Star(Picture& p, double cx, double cy, double r, Rgb c, double angle = -kPi / 2) {
  ShadePolygon(p, StarPoints(cx, cy, r, r * 0.42, 5, angle), c);
}
void Arrow(Picture& p, double angle, Rgb c, double scale = 1.0) {
  ShadePolygon(p, Placed({{10, 0}, {1, -8}, {1, -3.5}, {-9, -3.5}, {-9, 3.5}, {1, 3.5}, {1, 8}}, M, M, angle, scale), c);
}
void Heart(Picture& p, double cx, double cy, double r, Rgb c) {
  ShadeEllipse(p, cx - r * 0.48, cy - r * 0.2, r * 0.55, r * 0.55, c);
  ShadeEllipse(p, cx + r * 0.48, cy - r * 0.2, r * 0.55, r * 0.55, c);
  ShadePolygon(p, {{cx - r * 1.0, cy}, {cx + r * 1.0, cy}, {cx, cy + r * 1.05}}, c);
}
void Flame(Picture& p, double cx, double cy, double s, Rgb c) {
  ShadePolygon(p, {{cx, cy - 9 * s}, {cx + 6 * s, cy}, {cx + 4 * s, cy + 6 * s}, {cx - 4 * s, cy + 6 * s}, {cx - 6 * s, cy}, {cx - 2 * s, cy - 3 * s}}, c);
  FillPolygon(p, {{cx, cy - 2 * s}, {cx + 2.5 * s, cy + 3 * s}, {cx - 2.5 * s, cy + 3 * s}}, Lerp(c, kWhite, 0.6));
}
void Label(Picture& p, const char* s, int y, Rgb c, int bh = 1) {
  const int len = int(std::char_traits<char>::length(s));
  const int w = len * 6 - 1;
  BlockText(p, s, (N - w) / 2, y, 1, bh, c);
}
void SmallBadge(Picture& p, const char* s, Rgb bg) { // a tag in the upper-left corner
  const int len = int(std::char_traits<char>::length(s));
  FillRect(p, 1, 1, len * 6 + 3, 10, bg);
  BlockText(p, s, 3, 2, 1, 1, kWhite);
}

// ---- Weapons: element by tile colour, kind by emblem ----

struct ElementLook {
  Rgb tile, emblem;
};
constexpr int kElements = 7;
const ElementLook kElementLooks[kElements] = {
    {C(150, 45, 25), C(255, 150, 60)},  {C(30, 80, 150), C(150, 215, 255)}, {C(30, 110, 60), C(150, 240, 160)},
    {C(110, 75, 35), C(230, 190, 120)}, {C(150, 125, 30), C(255, 245, 160)}, {C(75, 35, 110), C(210, 150, 255)},
    {C(35, 40, 100), C(255, 225, 110)},
};

// The shot cell each weapon fires (-1: the weapon shows its element's large bomb picture).
constexpr int kWeaponShotCell[56] = {
    0,  1,  2,  4,  5,  7,  8,  -1, // fire
    9,  10, 11, 12, 14, 16, 18, -1, // ice
    20, 21, 22, 23, 24, 25, 26, -1, // wind
    27, 28, 29, 30, 31, 33, 35, -1, // earth
    36, 37, 38, 39, 40, 42, 43, -1, // light
    44, 45, 46, 48, 49, 50, 51, -1, // dark
    52, 53, 54, 55, 56, 57, 58, -1, // star
};

// Weapon icons: the element's tile with the weapon's own shot (or bomb) drawn over it.
Picture WeaponIcon(int i) {
  Picture p(N, N);
  if (i >= 56) { // spare cells: an empty tile
    Plate(p, C(70, 70, 80));
    return Done(p);
  }
  const ElementLook& e = kElementLooks[i / 8];
  Plate(p, Scale(e.tile, 0.6)); // dark enough for shots of the element's own hue to stand out
  const int cell = kWeaponShotCell[i];
  Picture art = cell >= 0 ? ShotSprite(cell) : BombPicture(i / 8);
  if (cell == 4) // the ray is white in the sheet, tinted in battle: take the element's colour
    for (Rgb& c : art.pixels)
      if (c.r || c.g || c.b) c = Visible(Rgb{uint8_t(c.r * e.emblem.r / 255), uint8_t(c.g * e.emblem.g / 255), uint8_t(c.b * e.emblem.b / 255)});
  const int side = 20;
  const int w = art.width >= art.height ? side : std::max(1, side * art.width / art.height);
  const int h = art.width >= art.height ? std::max(1, side * art.height / art.width) : side;
  Blit(p, cell >= 0 ? Shrink(art, side, side) : Shrink(art, w, h), cell >= 0 ? 2 : (N - w) / 2, cell >= 0 ? 2 : (N - h) / 2);
  return Done(p);
}

// ---- System icons ----

Picture CursorFrame(int phase) { // 20-frame animation: corner brackets breathing in and out
  Picture p(N, N);
  const double t = phase / 20.0;
  const int in = int(std::round(1.5 + 1.5 * std::sin(t * 2 * kPi)));
  const Rgb c = Lerp(C(255, 220, 60), C(255, 255, 210), 0.5 + 0.5 * std::cos(t * 2 * kPi));
  const int len = 7;
  for (int k = 0; k < 4; ++k) {
    const int x0 = (k % 2) ? N - 1 - in : in, y0 = (k / 2) ? N - 1 - in : in;
    const int dx = (k % 2) ? -1 : 1, dy = (k / 2) ? -1 : 1;
    for (int s = 0; s < len; ++s)
      for (int w = 0; w < 2; ++w) {
        p.Set(x0 + dx * s, y0 + dy * w, c);
        p.Set(x0 + dx * w, y0 + dy * s, c);
      }
  }
  return Done(p);
}

// Where the game shows these icons decides their shapes. The status row of a battle draws
// the five medals unscaled 13 pixels apart, the result screen doubles them 48 apart and may
// put the new badge over each; the records screen overlaps them 10 apart. So a medal is a
// rosette in the left 13 columns: its disc in rows 0-13, its ribbon tails below, where the
// badge's tag goes (rows 14-22, columns 0-17).
constexpr int kTagTop = 14, kTagBottom = 22, kTagWidth = 18;

Picture Medal(Rgb c) {
  Picture p(N, N);
  const Rgb ribbon = Scale(c, 0.75);
  FillPolygon(p, {{3, 11}, {6, 12}, {5, 22}, {3.5, 20.5}, {2, 22}}, ribbon);
  FillPolygon(p, {{10, 11}, {7, 12}, {8, 22}, {9.5, 20.5}, {11, 22}}, Scale(ribbon, 0.85));
  ShadeEllipse(p, 6.5, 7, 5.6, 5.6, c);
  Ring(p, 6.5, 7, 3.6, 1, Lerp(c, kWhite, 0.55));
  Disc(p, 5, 5.5, 1.3, Lerp(c, kWhite, 0.8));
  return Done(p);
}

// The new badge: a small red tag reading NEW in the lower left, below a medal's disc or a
// grade's shield, and beside the value on the SCORE and LV rows (the rows it meets there are
// the tag's rows at twice the size). Letters from a 5-row pixel font, N 4, E 3 and W 5 wide.
Picture NewBadge() {
  static const char* const kLetters[3][5] = {
      {"X..X", "XX.X", "X.XX", "X..X", "X..X"},
      {"XXX", "X..", "XX.", "X..", "XXX"},
      {"X...X", "X...X", "X.X.X", "X.X.X", ".X.X."}};
  Picture p(N, N);
  const int plateLeft = 1, plateRight = kTagWidth - 2, plateTop = kTagTop + 1, plateBottom = kTagBottom - 1;
  for (int y = plateTop; y <= plateBottom; ++y)
    for (int x = plateLeft; x <= plateRight; ++x)
      p.At(x, y) = Visible(Lerp(C(255, 90, 70), C(200, 30, 30), double(y - plateTop) / (plateBottom - plateTop)));
  int x = plateLeft + 1;
  for (const auto& letter : kLetters) {
    const int width = int(std::char_traits<char>::length(letter[0]));
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < width; ++col)
        if (letter[row][col] == 'X') p.At(x + col, plateTop + 1 + row) = C(255, 245, 150);
    x += width + 1;
  }
  return Done(p, C(70, 10, 10));
}

// Result-screen tallies of the reinforcement kinds: combo, no damage, cut, no move, no fire,
// rush, miss and stock spawns. The screen stretches each cell four times over a 94 x 96 box
// but spaces them only 48 apart, with its value on the cell's rows 10-15: so each tally is a
// wide plate in rows 7-17 (outline included), its emblem drawn across it.
constexpr int kTallyTop = 7, kTallyBottom = 17;

Picture TallyIcon(int k) {
  static const Rgb kTones[8] = {C(200, 120, 40), C(60, 120, 200), C(180, 60, 60), C(90, 150, 90),
                                C(150, 90, 160), C(200, 160, 40), C(110, 110, 120), C(70, 150, 160)};
  Picture p(N, N);
  const int top = kTallyTop + 1, bottom = kTallyBottom - 1; // plate rows inside the outline
  const Rgb plate = Scale(kTones[k], 0.4);
  for (int y = top; y <= bottom; ++y)
    for (int x = 1; x < N - 1; ++x) {
      if ((x == 1 || x == N - 2) && (y == top || y == bottom)) continue; // rounded corners
      double shade = 1.0;
      if (y == top) shade = 1.5;
      else if (y == bottom) shade = 0.7;
      p.At(x, y) = Visible(Scale(plate, shade));
    }
  const Rgb e = Lerp(kTones[k], kWhite, 0.6), red = C(255, 70, 60);
  const double cy = (top + bottom) / 2.0;
  // The player's ship as the tallies show it: an arrowhead pointing right.
  auto ship = [&](double x0, double x1) {
    ShadePolygon(p, {{x0, top + 0.5}, {x1, cy}, {x0, bottom + 0.5}, {x0 + 2.5, cy}}, e);
  };
  switch (k) {
  case 0: // combo: three linked rings
    for (int j = 0; j < 3; ++j) Ring(p, 6.5 + j * 5.5, cy, 3.2, 1.3, e);
    break;
  case 1: // no damage: a shield with a check mark
    ShadePolygon(p, {{8, top + 1.0}, {16, top + 1.0}, {16, cy}, {12, bottom + 0.0}, {8, cy}}, e);
    DrawLine(p, 9.5, cy - 0.5, 11.5, cy + 1.5, 1.2, C(40, 90, 40));
    DrawLine(p, 11.5, cy + 1.5, 14.5, top + 2.0, 1.2, C(40, 90, 40));
    break;
  case 2: // cut: a sword slashing across
    DrawLine(p, 4, bottom - 1.0, 17, top + 1.5, 2.2, e);
    DrawLine(p, 5, bottom - 1.5, 16, top + 2.0, 0.8, kWhite);
    DrawLine(p, 15, bottom - 0.5, 21, top + 0.5, 1.0, Lerp(e, kWhite, 0.5));
    break;
  case 3: // no move: a ship against a bar
    ship(4, 14);
    FillRect(p, 16, top + 1, 3, bottom - top - 1, red);
    break;
  case 4: // no fire: a shot struck through
    ShadePolygon(p, {{4, cy - 1.5}, {14, cy - 1.5}, {17, cy}, {14, cy + 1.5}, {4, cy + 1.5}}, e);
    DrawLine(p, 7, bottom - 0.5, 15, top + 0.5, 1.4, red);
    break;
  case 5: // rush: three chevrons
    for (int j = 0; j < 3; ++j)
      ShadePolygon(p, {{4.0 + j * 6, top + 1.0}, {8.5 + j * 6, cy}, {4.0 + j * 6, bottom + 0.0}, {6.0 + j * 6, cy}}, e);
    break;
  case 6: // miss: a ship crossed out
    ship(3, 12);
    DrawLine(p, 14, top + 1.0, 20, bottom - 1.0, 1.6, red);
    DrawLine(p, 20, top + 1.0, 14, bottom - 1.0, 1.6, red);
    break;
  default: // stock spawns: a row of crates
    for (int j = 0; j < 3; ++j) {
      ShadePolygon(p, {{3.0 + j * 6.5, top + 1.5}, {8.0 + j * 6.5, top + 1.5}, {8.0 + j * 6.5, bottom - 0.5}, {3.0 + j * 6.5, bottom - 0.5}}, e);
      DrawLine(p, 3.5 + j * 6.5, cy, 7.5 + j * 6.5, cy, 0.8, Scale(e, 0.6));
    }
    break;
  }
  return Done(p);
}

Picture SystemIcon(int i) {
  Picture p(N, N);
  switch (i) {
  case 0: // pointer
    ShadePolygon(p, {{3, 2}, {18, 12}, {11, 13}, {15, 21}, {12, 22}, {8, 14}, {3, 18}}, kWhite);
    return Done(p);
  case 2: Plate(p, C(190, 50, 50)); return Done(p);   // over-equipped
  case 3: Plate(p, C(50, 90, 190)); return Done(p);   // fitted
  case 4: Plate(p, C(50, 150, 70)); return Done(p);   // second slot
  case 7: Plate(p, C(95, 95, 105)); return Done(p);   // owned, unused
  case 1: Plate(p, C(60, 60, 70)); return Done(p);
  case 5: Plate(p, C(180, 150, 40)); return Done(p);
  case 6: Plate(p, C(120, 60, 160)); return Done(p);
  case 8: Plate(p, C(200, 110, 40)); return Done(p);
  case 9: // plain cell: an empty, unlit socket (drawn under locked items, empty slots and
          // the values that can be chosen but are not current), so it carries no symbol
    FrameBox(p, C(80, 80, 90), 2);
    FillRect(p, 2, 2, 20, 20, C(30, 30, 38));
    FillRect(p, 2, 2, 20, 1, C(18, 18, 24)); // inner shadow at the top and left: sunk in
    FillRect(p, 2, 2, 1, 20, C(18, 18, 24));
    FillRect(p, 2, 21, 20, 1, C(58, 58, 68)); // inner light at the bottom and right
    FillRect(p, 21, 2, 1, 20, C(58, 58, 68));
    return Rounded(Done(p));
  case 10: SmallBadge(p, "1", C(200, 50, 50)); return Done(p);
  case 20: SmallBadge(p, "2", C(50, 150, 70)); return Done(p);
  case 15: SmallBadge(p, "3", C(50, 90, 200)); return Done(p);
  case 35: Disc(p, 5, 5, 3.5, C(200, 200, 210)); return Done(p);
  case 39: Disc(p, 5, 5, 3.5, C(140, 140, 150)); return Done(p);
  case 14: FrameBox(p, C(220, 70, 70), 2); return Done(p);
  case 24: FrameBox(p, C(70, 190, 90), 2); return Done(p);
  case 19: FrameBox(p, C(80, 130, 230), 2); return Done(p);
  case 44: // equipped star stone
    Disc(p, 18, 6, 5.5, C(60, 60, 140));
    Star(p, 18, 6.5, 4.5, kGold);
    return Done(p);
  case 65: // EXP
    ShadeEllipse(p, M, M, 11, 11, C(60, 170, 90));
    Label(p, "EXP", 9, kWhite);
    return Done(p);
  case 66: Coin(p, M, M, 10); return Done(p);
  case 67: // capital: money bag
    ShadeEllipse(p, M, 15, 9, 8, C(200, 170, 110));
    FillPolygon(p, {{8, 4}, {16, 4}, {13, 8}, {11, 8}}, C(200, 170, 110));
    DrawLine(p, 9, 8, 15, 8, 1.5, C(140, 90, 50));
    BlockText(p, "G", 10, 12, 1, 1, C(120, 80, 30));
    return Done(p);
  case 68: Arrow(p, 0, kGold); return Done(p);
  case 69: // owned badge: a check mark
    DrawLine(p, 4, 13, 9, 19, 3.5, C(90, 230, 110));
    DrawLine(p, 9, 19, 20, 5, 3.5, C(90, 230, 110));
    return Done(p);
  case 70: return Medal(C(80, 200, 90));
  case 71: return Medal(C(80, 140, 240));
  case 72: return Medal(C(170, 90, 230));
  case 73: return Medal(C(210, 40, 70));
  case 74: return Medal(kGold);
  case 75: // earned title: crown
    ShadePolygon(p, {{3, 19}, {3, 7}, {8, 12}, {12, 4}, {16, 12}, {21, 7}, {21, 19}}, kGold);
    Disc(p, 12, 15, 2, C(220, 50, 70));
    return Done(p);
  case 76: Plate(p, C(110, 85, 40)); BlockText(p, "G", 10, 9, 1, 1, kGold); return Done(p); // capital
  case 77: Plate(p, C(40, 90, 140)); BlockText(p, "P", 10, 9, 1, 1, C(150, 220, 255)); return Done(p); // points
  case 78: // price tag
    Plate(p, C(120, 50, 50));
    ShadePolygon(p, {{4, 12}, {9, 6}, {20, 6}, {20, 18}, {9, 18}}, C(250, 235, 200));
    Disc(p, 8.5, 12, 1.5, C(120, 50, 50));
    return Done(p);
  case 80: case 81: case 82: case 83: case 84: case 85: case 86: case 87: return TallyIcon(i - 80);
  case 88: return NewBadge();
  case 79: FrameBox(p, C(120, 230, 255), 2); return Done(p); // available cell
  case 89: // the machine's emblem: the ship seen from above on a steel-blue plate, where the
            // equipment hub heads its abilities and beside a part's figures; nothing in it is
            // a cursor's gold or a cell's frame
    Plate(p, C(52, 70, 96), 1);
    ShadePolygon(p, {{3.5, 8}, {9, 10.5}, {9, 13.5}, {3.5, 16}}, C(90, 110, 140));      // tail fin
    ShadePolygon(p, {{6, 9.5}, {17, 10.5}, {21, 12}, {17, 13.5}, {6, 14.5}}, C(215, 222, 235)); // hull
    ShadePolygon(p, {{9, 12}, {13, 5}, {15.5, 5}, {14.5, 12}}, C(170, 180, 200));      // upper wing
    ShadePolygon(p, {{9, 12}, {14.5, 12}, {15.5, 19}, {13, 19}}, C(150, 160, 182));    // lower wing
    ShadeEllipse(p, 15.5, 12, 2.2, 1.3, C(90, 200, 255));                             // canopy
    ShadeEllipse(p, 4.5, 12, 2.2, 1.3, C(255, 160, 60));                             // exhaust
    return Rounded(Done(p));
  default:
    if (i >= 45 && i <= 64) return CursorFrame(i - 45);
    // Spare cells: small coloured gems.
    Gem(p, M, M, 7, Lerp(C(120, 160, 220), C(220, 140, 200), (i % 7) / 6.0));
    return Done(p);
  }
}

// ---- Parts ----

Picture PartIcon(int i) {
  Picture p(N, N);
  const Rgb steel = kSteel, red = C(220, 70, 60), blue = C(80, 130, 230), green = C(80, 190, 100);
  if (i <= 9) { // armour plates, heavier further down the list
    const Rgb c = i < 4 ? Lerp(steel, C(200, 170, 90), i / 4.0) : i < 7 ? C(150, 160, 200) : C(190, 190, 170);
    ShadePolygon(p, {{4, 4}, {20, 4}, {21, 12}, {17, 20}, {7, 20}, {3, 12}}, c);
    DrawLine(p, 12, 6, 12, 18, 1.5, Scale(c, 0.7));
    if (i >= 7) Ring(p, M, M, 4, 1.2, Scale(c, 0.6)); // pot-lid look
  } else if (i <= 16) { // boosters
    const Rgb c = Lerp(C(170, 180, 200), C(240, 120, 80), (i - 10) / 6.0);
    ShadePolygon(p, {{8, 3}, {16, 3}, {17, 14}, {7, 14}}, c);
    FillRect(p, 7, 14, 10, 3, Scale(c, 0.7));
    Flame(p, M, 20, 0.55, C(255, 170, 60));
  } else if (i <= 19) { // boots
    ShadePolygon(p, {{7, 3}, {14, 3}, {14, 14}, {21, 16}, {21, 21}, {6, 21}}, Lerp(C(120, 90, 60), steel, (i - 17) / 2.0));
  } else if (i <= 29) { // gloves and fists
    const Rgb c = i < 24 ? Lerp(C(230, 220, 200), C(200, 80, 60), (i - 20) / 3.0) : Lerp(C(150, 160, 190), C(220, 180, 90), (i - 24) / 5.0);
    ShadePolygon(p, {{5, 8}, {18, 6}, {20, 10}, {20, 16}, {15, 21}, {7, 21}, {4, 15}}, c);
    for (int k = 0; k < 3; ++k) DrawLine(p, 8 + k * 4, 7.5, 8 + k * 4, 11, 1, Scale(c, 0.65));
    FillRect(p, 5, 18, 12, 3, Scale(c, 0.8));
  } else if (i <= 32) { // tier chips I, II, III
    const Rgb c = i == 30 ? red : i == 31 ? green : blue;
    Plate(p, c, 3);
    Label(p, i == 30 ? "I" : i == 31 ? "II" : "III", 8, kWhite);
  } else if (i <= 34) { // fangs
    const Rgb c = i == 33 ? C(240, 235, 220) : C(230, 230, 250);
    ShadePolygon(p, {{4, 4}, {11, 4}, {8, 21}}, c);
    ShadePolygon(p, {{13, 4}, {20, 4}, {16, 19}}, c);
  } else if (i <= 37) { // rings with stones
    Ring(p, M, 15, 6.5, 2.4, kGold);
    Gem(p, M, 6.5, 5, i == 35 ? red : i == 36 ? green : blue);
  } else if (i == 38) { // bone
    DrawLine(p, 7, 17, 17, 7, 3.5, C(240, 235, 215));
    for (int k = 0; k < 2; ++k) {
      Disc(p, 5 + k * 1.5, 16 - k * 3, 2.8, C(240, 235, 215));
      Disc(p, 17 + k * 3, 5 + k * 1.5, 2.8, C(240, 235, 215));
    }
  } else if (i <= 40) { // bracelets
    Ring(p, M, M, 7.5, 3.5, i == 39 ? C(200, 200, 215) : C(230, 150, 80));
    Disc(p, M, 4.5, 2, C(120, 220, 255));
  } else if (i <= 43) { // horned beetles
    const Rgb c = i == 41 ? C(150, 110, 60) : i == 42 ? C(70, 90, 60) : C(60, 60, 90);
    ShadeEllipse(p, M, 15, 7, 6.5, c);
    DrawLine(p, M, 9, M, 2, 2.5, c);
    DrawLine(p, M, 3, 16, 2, 2, c);
    for (int k = 0; k < 3; ++k) {
      DrawLine(p, 6, 13 + k * 3, 3, 14 + k * 3, 1, c);
      DrawLine(p, 18, 13 + k * 3, 21, 14 + k * 3, 1, c);
    }
  } else if (i == 44) { // dog collar
    Ring(p, M, M, 8, 3, C(220, 60, 60));
    Disc(p, M, 20.5, 2.5, kGold);
  } else if (i == 45) { // hand mirror
    ShadeEllipse(p, M, 9, 7, 7, C(190, 230, 255));
    Ring(p, M, 9, 7, 1.6, kGold);
    DrawLine(p, M, 16, M, 22, 2.5, kGold);
  } else if (i <= 48) { // loose gems
    Gem(p, M, M, 9, i == 46 ? C(180, 100, 230) : i == 47 ? C(80, 140, 240) : C(70, 210, 120));
  } else if (i == 49) { // small medal
    ShadeEllipse(p, M, 14, 7, 7, kGold);
    FillPolygon(p, {{8, 2}, {16, 2}, {12, 8}}, red);
  } else if (i == 50) { // toy hammer
    DrawLine(p, 12, 12, 19, 21, 2.5, C(240, 220, 90));
    ShadePolygon(p, {{2, 8}, {14, 2}, {18, 9}, {6, 15}}, C(240, 80, 80));
  } else if (i == 51) { // whip
    for (int k = 0; k < 16; ++k) {
      const double t = k / 15.0;
      Disc(p, 4 + t * 16, 18 - 12 * std::sin(t * kPi * 0.9), 1.8 - t, C(150, 100, 60));
    }
    DrawLine(p, 2, 21, 5, 17, 3, C(90, 60, 40));
  } else if (i == 52) { // door
    ShadePolygon(p, {{6, 2}, {18, 2}, {18, 22}, {6, 22}}, C(240, 130, 180));
    Disc(p, 15.5, 12, 1.4, kGold);
  } else if (i == 53) { // headband
    FillRect(p, 2, 9, 20, 6, C(240, 240, 240));
    FillRect(p, 9, 8, 6, 8, C(220, 50, 50));
    BlockText(p, "8", 10, 9, 1, 1, kWhite);
  } else if (i == 54) { // cat ears
    ShadePolygon(p, {{3, 18}, {6, 4}, {11, 14}}, C(250, 200, 150));
    ShadePolygon(p, {{13, 14}, {18, 4}, {21, 18}}, C(250, 200, 150));
    FillRect(p, 2, 17, 20, 3, C(120, 90, 70));
  } else if (i == 55) { // cat paw
    ShadeEllipse(p, M, 15, 6.5, 5.5, C(255, 235, 230));
    for (int k = 0; k < 3; ++k) ShadeEllipse(p, 7 + k * 5, 7 - (k == 1), 2.6, 2.8, C(255, 190, 200));
  } else if (i == 56) { // glasses
    Ring(p, 7, 13, 4.5, 1.8, C(60, 60, 70));
    Ring(p, 17, 13, 4.5, 1.8, C(60, 60, 70));
    FillEllipse(p, 7, 13, 3.3, 3.3, C(190, 230, 255));
    FillEllipse(p, 17, 13, 3.3, 3.3, C(190, 230, 255));
    DrawLine(p, 10, 12, 14, 12, 1.2, C(60, 60, 70));
  } else if (i <= 63) { // set-bonus pieces: rainbow stars
    const Rgb c = Lerp(C(255, 120, 160), C(120, 220, 255), (i - 57) / 6.0);
    Glow(p, M, M, 12, c, 0.5);
    Star(p, M, M + 1, 10, c);
    Disc(p, M, M, 2.2, kWhite);
  } else {
    Plate(p, C(70, 70, 80));
  }
  return Done(p);
}

// ---- Skills ----

// Where the screens lay their overlays on a skill cell decides where its art may go. The
// equipment hub covers the lower right with the level plate (cell 14) and draws the level's
// digits on it, the tens in columns 9-14 and the units in 16-21 of rows 16-23; the shops and
// the custom-made screen put a weapon slot's badge (cells 15-17) in the upper left. So every
// ability keeps to rows 0-14, and the three upgrade tags also leave the badge's corner free.
constexpr int kLevelPlateLeft = 8, kLevelPlateTop = 15;
constexpr int kSlotBadgeRight = 8, kSlotBadgeBottom = 8;

// The ability emblems, drawn in the band above the level plate (art in rows 1-13, so the
// outline ends on row 14).
void SkillShield(Picture& p, Rgb c, Rgb mark) {
  ShadePolygon(p, {{6, 1}, {18, 1}, {18, 7}, {12, 13.5}, {6, 7}}, c);
  DrawLine(p, 12, 3, 12, 10, 1.6, mark);
  DrawLine(p, 8.5, 5, 15.5, 5, 1.6, mark);
}
void SkillBolt(Picture& p, double x0, Rgb c) {
  ShadePolygon(p, {{x0 + 8, 1}, {x0, 8}, {x0 + 4.5, 8}, {x0 + 2.5, 13.5}, {x0 + 11, 6}, {x0 + 6.5, 6}}, c);
}
// A weapon upgrade's tag: a tile in the upper right holding its two letters. The replay
// browser draws a level's digits over the lower half of the cell at its own size, from row 12
// on, so the tag and its outline end above that row.
constexpr int kUpgradeTagBottom = 10;
void UpgradeTag(Picture& p, const char* label, Rgb c) {
  for (int y = 1; y <= kUpgradeTagBottom; ++y)
    for (int x = kSlotBadgeRight + 2; x <= N - 2; ++x) {
      if ((x == kSlotBadgeRight + 2 || x == N - 2) && (y == 1 || y == kUpgradeTagBottom)) continue;
      double k = 1.0;
      if (x == kSlotBadgeRight + 2 || y == 1) k = 1.35;
      else if (x == N - 2 || y == kUpgradeTagBottom) k = 0.6;
      p.At(x, y) = Scale(c, k);
    }
  BlockText(p, label, kSlotBadgeRight + 3, 2, 1, 1, kWhite);
}
// A weapon slot's badge: a small tag in the upper-left corner with the slot's Roman numeral
// as bars between two serif rows.
void SlotBadge(Picture& p, int bars, Rgb bg) {
  FillRect(p, 1, 1, kSlotBadgeRight - 1, kSlotBadgeBottom - 1, bg);
  FillRect(p, 1, 1, kSlotBadgeRight - 1, 1, Lerp(bg, kWhite, 0.35));
  const int first = 4 - (bars - 1);
  FillRect(p, bars == 1 ? 3 : 2, 2, bars == 1 ? 3 : 5, 1, kWhite);
  FillRect(p, bars == 1 ? 3 : 2, 6, bars == 1 ? 3 : 5, 1, kWhite);
  for (int b = 0; b < bars; ++b) FillRect(p, first + 2 * b, 2, 1, 5, kWhite);
}

// The ability emblems 0..10 at full size, in rows 1-13.
Picture SkillEmblem(int i) {
  Picture p(N, N);
  switch (i) {
  case 0:
    Heart(p, M, 6.2, 6.4, C(230, 50, 60));
    DrawLine(p, 12.5, 1.5, 10, 6.5, 1.3, C(60, 10, 20));
    DrawLine(p, 10, 6.5, 13.5, 10.5, 1.3, C(60, 10, 20));
    break;
  case 1: Flame(p, M, 8.4, 0.85, C(255, 140, 40)); break;
  case 2: SkillShield(p, C(120, 170, 240), kWhite); break;
  case 3: SkillShield(p, C(230, 80, 60), C(255, 220, 120)); break;
  case 4: // smaller hit box: arrows pointing in
    Disc(p, M, 7, 2, kWhite);
    for (int k = 0; k < 4; ++k) ShadePolygon(p, Placed({{2.8, 0}, {6.3, -2.8}, {6.3, 2.8}}, M, 7, k * kPi / 2), C(120, 230, 255));
    break;
  case 5: // quick dash
    for (int k = 0; k < 3; ++k) DrawLine(p, 1.5, 3 + k * 4, 7 - k * 1.5, 3 + k * 4, 1.4, C(200, 230, 255));
    ShadePolygon(p, Placed({{10, 0}, {1, -8}, {1, -3.5}, {-9, -3.5}, {-9, 3.5}, {1, 3.5}, {1, 8}}, 15, 7, 0, 0.75), C(120, 200, 255));
    break;
  case 6: // energy on damage: a battery with a spark
    ShadePolygon(p, {{3, 3}, {19, 3}, {19, 12}, {3, 12}}, C(90, 200, 110));
    FillRect(p, 19, 5, 2, 5, C(90, 200, 110));
    ShadePolygon(p, {{12, 3.5}, {7, 8}, {10.5, 8}, {9.5, 11.5}, {15, 7}, {11.5, 7}}, C(255, 240, 90));
    break;
  case 7: // supply: a bolt with motion lines
    SkillBolt(p, 8, C(255, 230, 80));
    for (int k = 0; k < 2; ++k) DrawLine(p, 1.5, 8 + k * 4, 6.5, 8 + k * 4, 1.2, C(150, 240, 170));
    break;
  case 8: // gauge charge: hourglass
    ShadePolygon(p, {{6, 1}, {18, 1}, {13.5, 7}, {18, 13}, {6, 13}, {10.5, 7}}, C(240, 210, 120));
    FillPolygon(p, {{8.5, 12}, {15.5, 12}, {12, 8.5}}, C(255, 150, 60));
    break;
  case 9: // duration: infinity
    Ring(p, 7.5, 7, 4.3, 2.4, C(160, 120, 255));
    Ring(p, 16.5, 7, 4.3, 2.4, C(160, 120, 255));
    break;
  case 10: // gauge on damage: turning arrows
    Ring(p, M, 7, 5, 2.4, C(255, 160, 80));
    ShadePolygon(p, {{15.5, 0.5}, {20, 4.5}, {14, 6}}, C(255, 160, 80));
    ShadePolygon(p, {{8.5, 13.5}, {4, 9.5}, {10, 8}}, C(255, 160, 80));
    break;
  default: break;
  }
  return p;
}

// The ability emblems as drawn (rows 1-13) fitted above row 11: the replay browser draws a
// level's two digits over the whole lower half of the icon at its own size, from row 12 on, so
// the emblem and its outline end above that row. Each pixel takes the opaque ones of a 3 x 3
// grid of samples of the emblem when most of the samples are opaque.
constexpr double kEmblemScaleX = 0.96, kEmblemScaleY = 0.76, kEmblemTop = 0.5;
Picture FitAboveDigits(const Picture& art) {
  Picture p(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      int r = 0, g = 0, b = 0, opaque = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          const double fx = M + (x + (sx + 0.5) / 3 - 0.5 - M) / kEmblemScaleX;
          const double fy = kEmblemTop + (y + (sy + 0.5) / 3 - kEmblemTop) / kEmblemScaleY;
          const int ix = int(std::floor(fx + 0.5)), iy = int(std::floor(fy));
          if (!art.Inside(ix, iy)) continue;
          const Rgb c = art.At(ix, iy);
          if (c.r == 0 && c.g == 0 && c.b == 0) continue;
          r += c.r, g += c.g, b += c.b, ++opaque;
        }
      if (opaque >= 5) p.At(x, y) = Visible(C(r / opaque, g / opaque, b / opaque));
    }
  return p;
}

Picture SkillIcon(int i) {
  if (i <= 10) {
    Picture art = SkillEmblem(i);
    return Done(FitAboveDigits(art));
  }
  Picture p(N, N);
  switch (i) {
  case 11: UpgradeTag(p, "S+", C(190, 60, 60)); break;  // Spec+
  case 12: UpgradeTag(p, "E+", C(60, 150, 80)); break;  // Supply+
  case 13: UpgradeTag(p, "M+", C(60, 90, 190)); break;  // Magazine+
  case 14: { // level plate: a dark tab in the lower right, just behind the digits
    const Rgb plate = C(30, 30, 45);
    FillRect(p, kLevelPlateLeft + 1, kLevelPlateTop + 1, N - kLevelPlateLeft - 1, N - kLevelPlateTop - 1, plate);
    FillRect(p, kLevelPlateLeft + 1, kLevelPlateTop + 1, N - kLevelPlateLeft - 1, 1, C(70, 70, 100));
    return Done(p, C(90, 90, 120));
  }
  case 15: SlotBadge(p, 1, C(200, 50, 50)); break;
  case 16: SlotBadge(p, 2, C(50, 150, 70)); break;
  case 17: SlotBadge(p, 3, C(50, 90, 200)); break;
  case 18: // level plate: an "LV" tag in the upper-right corner, the rest open for the digits under it
    FillRect(p, 11, 1, 12, 9, C(60, 60, 90));
    BlockText(p, "LV", 12, 2, 1, 1, kGold);
    break;
  default: Gem(p, M, M, 7, C(200, 200, 220)); break;
  }
  return Done(p);
}

// ---- Frame labels and step buttons ----

struct StatLook {
  const char* tag;
  Rgb c;
};
const StatLook kStats[4] = {{"ARM", C(200, 70, 60)}, {"VER", C(60, 160, 90)}, {"FOR", C(200, 150, 40)}, {"ENG", C(70, 110, 210)}};

Picture FrameIcon(int i) {
  Picture p(N, N);
  if (i < 4) { // stat name plates
    Plate(p, kStats[i].c, 0);
    BlockText(p, kStats[i].tag, 3, 5, 1, 2, kWhite);
    return Rounded(Done(p));
  } else if (i < 8) { // stat emblems
    Plate(p, Scale(kStats[i - 4].c, 0.6), 1);
    Gem(p, M, M, 7, kStats[i - 4].c);
  } else { // step buttons: +, -, ++, -- for each stat
    const int stat = (i - 8) / 4, button = (i - 8) % 4;
    const Rgb c = kStats[stat].c;
    ShadeEllipse(p, M, M, 11, 11, button % 2 ? Scale(c, 0.7) : c);
    const bool twice = button >= 2;
    for (int k = 0; k < (twice ? 2 : 1); ++k) {
      const double x = twice ? 8 + k * 8 : M;
      DrawLine(p, x - 3, M, x + 3, M, 2, kWhite);
      if (button % 2 == 0) DrawLine(p, x, M - 3, x, M + 3, 2, kWhite);
    }
  }
  return Done(p);
}

// ---- Star stones: one gem colour per sign ----

const Rgb kStoneColours[13] = {
    C(255, 120, 100), C(120, 200, 110), C(255, 220, 100), C(170, 200, 255), C(255, 170, 60),
    C(240, 170, 220), C(130, 230, 210), C(220, 60, 80),   C(120, 160, 255), C(160, 140, 120),
    C(90, 200, 255),  C(150, 120, 240), C(100, 220, 140),
};

Picture ZodiacIcon(int i) {
  Picture p(N, N);
  if (i >= 13) {
    Ring(p, M, M, 8, 1.5, C(110, 110, 130));
    return Done(p);
  }
  const Rgb c = kStoneColours[i];
  Glow(p, M, M, 12, c, 0.35);
  ShadePolygon(p, {{12, 1}, {20, 7}, {20, 17}, {12, 23}, {4, 17}, {4, 7}}, c);
  FillPolygon(p, {{12, 4}, {17, 8}, {12, 11}, {7, 8}}, Lerp(c, kWhite, 0.55));
  // A tiny constellation: i + 2 stars on a ring, so every stone reads differently.
  Rng rng(900 + i);
  double px = -1, py = -1;
  for (int k = 0; k < 3 + i % 3; ++k) {
    const double x = rng.Range(7, 17), y = rng.Range(12, 19);
    if (px >= 0) DrawLine(p, px, py, x, y, 0.8, Lerp(c, kWhite, 0.8));
    Disc(p, x, y, 1.1, kWhite);
    px = x;
    py = y;
  }
  return Done(p);
}

// ---- Facilities ----

Picture FacilityIcon(int i) {
  Picture p(N, N);
  switch (i) {
  case 0: // equipment department: wrench
    DrawLine(p, 5, 19, 15, 9, 3.5, kSteel);
    Ring(p, 17, 7, 4.5, 3, kSteel);
    // The jaw's opening.
    for (int y = 0; y < 7; ++y)
      for (int x = 16; x < 19; ++x) p.At(x, y) = Rgb{};
    break;
  case 1: // development: workshop
    ShadePolygon(p, {{2, 10}, {12, 3}, {22, 10}, {22, 21}, {2, 21}}, C(200, 120, 70));
    FillRect(p, 9, 13, 6, 8, C(90, 60, 40));
    break;
  case 2: Gear(p, 18, 6, 5, kSteel); break;
  case 3: // exchange: scales
    DrawLine(p, 12, 3, 12, 20, 2, kGold);
    DrawLine(p, 4, 7, 20, 7, 2, kGold);
    FillPolygon(p, {{2, 14}, {8, 14}, {5, 8}}, C(230, 190, 80));
    FillPolygon(p, {{16, 14}, {22, 14}, {19, 8}}, C(230, 190, 80));
    FillRect(p, 8, 20, 8, 2, kGold);
    break;
  case 4: Coin(p, 18, 18, 5); break;
  case 5: // replay: film
    ShadePolygon(p, {{2, 5}, {22, 5}, {22, 19}, {2, 19}}, C(80, 80, 95));
    for (int k = 0; k < 5; ++k) {
      FillRect(p, 3 + k * 4, 6, 2, 2, C(220, 220, 230));
      FillRect(p, 3 + k * 4, 16, 2, 2, C(220, 220, 230));
    }
    FillRect(p, 5, 9, 14, 6, C(140, 200, 255));
    break;
  case 6: FillPolygon(p, {{15, 15}, {23, 19}, {15, 23}}, C(255, 230, 90)); break;
  case 7: // archives: bookshelf
    for (int k = 0; k < 5; ++k) ShadePolygon(p, {{3.0 + k * 4, 4.0 + (k % 2) * 2}, {6.0 + k * 4, 4.0 + (k % 2) * 2}, {6.0 + k * 4, 20}, {3.0 + k * 4, 20}}, Lerp(C(200, 80, 70), C(70, 120, 200), k / 4.0));
    FillRect(p, 2, 20, 20, 2, kWood);
    break;
  case 8: // drill: target
    for (int k = 0; k < 3; ++k) Disc(p, M, M, 10 - k * 3.2, k % 2 ? kWhite : C(220, 60, 60));
    break;
  case 9: Sword(p, -kPi / 4, kSteel, kGold, 0.55); break;
  case 10: // ranking: trophy
    ShadePolygon(p, {{5, 3}, {19, 3}, {17, 12}, {13, 14}, {13, 18}, {17, 21}, {7, 21}, {11, 18}, {11, 14}, {7, 12}}, kGold);
    Ring(p, 5, 7, 3, 1.3, kGold);
    Ring(p, 19, 7, 3, 1.3, kGold);
    break;
  case 11: ShadePolygon(p, {{14, 9}, {14, 3}, {17, 6}, {19, 1}, {21, 6}, {24, 3}, {24, 9}}, C(255, 240, 150)); break;
  case 13: Book(p, C(170, 70, 60), kGold); break;            // book tab
  case 14: // item tab: potion
    ShadePolygon(p, {{9, 3}, {15, 3}, {15, 8}, {20, 14}, {17, 21}, {7, 21}, {4, 14}, {9, 8}}, C(230, 120, 200));
    FillRect(p, 9, 2, 6, 2, kWood);
    break;
  // The base map draws its coin stacks (three times the size) from 12 pixels and its single
  // coins (twice the size) from 10 pixels above the bottom of the facility row: the stack
  // keeps to rows 5-23 and the coin to rows 6-23, so neither reaches a facility's icon.
  case 18: // a stack of coins
    for (int k = 0; k < 4; ++k) { // each coin: its darker rim, then its face a little above
      ShadeEllipse(p, M, 20 - k * 3.6, 9, 3, Scale(kGold, 0.7));
      ShadeEllipse(p, M, 19.3 - k * 3.6, 8, 2.2, kGold);
    }
    break;
  case 19: Coin(p, M, 15, 8); break;
  case 20: Gear(p, M, M, 10, kSteel); break;                 // parts tab
  case 21: Sword(p, -kPi / 4, kSteel, C(200, 60, 60)); break; // arms tab
  case 22: // main tab: the ship frame
    ShadePolygon(p, {{2, 14}, {10, 8}, {22, 12}, {10, 17}}, C(120, 170, 240));
    ShadePolygon(p, {{8, 9}, {4, 3}, {12, 8}}, C(200, 210, 230));
    Flame(p, 3, 13, 0.3, C(255, 170, 60));
    break;
  case 23: Gem(p, M, M, 10, C(120, 230, 255)); break;       // crystal tab
  case 24: // candy
    ShadeEllipse(p, M, M, 6.5, 6, C(255, 130, 170));
    FillPolygon(p, {{6, M}, {1, 6}, {1, 18}}, C(255, 200, 220));
    FillPolygon(p, {{18, M}, {23, 6}, {23, 18}}, C(255, 200, 220));
    DrawLine(p, 9, 9, 14, 15, 1.2, kWhite);
    break;
  default: Ring(p, M, M, 7, 1.5, C(120, 120, 140)); break;
  }
  return Done(p);
}

// ---- Books and documents ----

// Kill grades 1 to 6: shields from bronze to diamond. The result screen doubles them 19 apart,
// each over the one before, with the new badge's tag under them; the records screen sets a
// letter beside the lower right. So a shield fills only columns 0-9 and rows 0-13.
Picture GradeIcon(int grade) {
  static const Rgb kTones[6] = {C(210, 135, 80), C(205, 210, 225), C(255, 205, 60), C(110, 225, 200), C(215, 130, 255), C(190, 245, 255)};
  const Rgb c = kTones[grade];
  Picture p(N, N);
  ShadePolygon(p, {{1, 1}, {9, 1}, {9, 7.5}, {5, 13}, {1, 7.5}}, c);
  FillRect(p, 4, 3, 2, 6, Lerp(c, kWhite, 0.7)); // a cross on the shield
  FillRect(p, 2, 5, 6, 2, Lerp(c, kWhite, 0.7));
  if (grade >= 3) FillRect(p, 2, 2, 1, 1, kWhite); // a glint on the rarer grades
  return Done(p);
}

Picture BookIcon(int i) {
  Picture p(N, N);
  switch (i) {
  case 0: // map
    ShadePolygon(p, {{2, 5}, {8, 3}, {16, 5}, {22, 3}, {22, 19}, {16, 21}, {8, 19}, {2, 21}}, C(230, 210, 160));
    DrawLine(p, 5, 16, 11, 10, 1, C(180, 60, 50));
    DrawLine(p, 11, 10, 17, 13, 1, C(180, 60, 50));
    DrawLine(p, 16, 6, 20, 10, 1.5, C(220, 40, 40));
    DrawLine(p, 20, 6, 16, 10, 1.5, C(220, 40, 40));
    break;
  case 1: Book(p, C(60, 110, 190), kGold); break;          // record book
  case 2: // database
    Book(p, C(70, 70, 90), C(140, 220, 255));
    Ring(p, 15, 15, 4, 1.5, kSteel);
    DrawLine(p, 18, 18, 22, 22, 2, kSteel);
    break;
  case 3: Book(p, C(120, 80, 150), kGold); break;
  case 4: Book(p, C(170, 70, 60), kGold); break;           // book
  case 5: // music document
    ShadePolygon(p, {{5, 2}, {19, 2}, {19, 22}, {5, 22}}, C(245, 240, 225));
    Disc(p, 10, 16, 2.8, C(60, 60, 140));
    DrawLine(p, 12.3, 16, 12.3, 6, 1.4, C(60, 60, 140));
    DrawLine(p, 12.3, 6, 16, 8, 1.6, C(60, 60, 140));
    break;
  case 6: // sound document: speaker
    ShadePolygon(p, {{5, 2}, {19, 2}, {19, 22}, {5, 22}}, C(245, 240, 225));
    FillPolygon(p, {{7, 10}, {10, 10}, {14, 6}, {14, 18}, {10, 14}, {7, 14}}, C(140, 60, 60));
    Ring(p, 14, 12, 4, 1, C(140, 60, 60));
    break;
  case 13: case 14: // save and load: a disk with an arrow
    ShadePolygon(p, {{3, 3}, {19, 3}, {21, 5}, {21, 21}, {3, 21}}, C(70, 100, 180));
    FillRect(p, 7, 3, 10, 6, kSteel);
    FillRect(p, 6, 13, 12, 8, C(240, 240, 240));
    ShadePolygon(p, Placed({{3.5, 0}, {0, -3}, {0, 3}}, M, 17, i == 13 ? kPi / 2 : -kPi / 2), C(220, 60, 60));
    break;
  case 15: case 16: // upper and lower limit items
    Plate(p, i == 15 ? C(60, 120, 200) : C(200, 100, 60), 1);
    Arrow(p, i == 15 ? -kPi / 2 : kPi / 2, kWhite, 0.75);
    break;
  case 17: // loadout file
    ShadePolygon(p, {{5, 2}, {15, 2}, {19, 6}, {19, 22}, {5, 22}}, C(235, 235, 245));
    ShadePolygon(p, {{7, 14}, {11, 10}, {17, 13}, {11, 16}}, C(90, 140, 230));
    break;
  case 21: // set-up document
    ShadePolygon(p, {{5, 2}, {19, 2}, {19, 22}, {5, 22}}, C(245, 240, 225));
    Gear(p, M, 13, 5.5, C(120, 130, 150));
    break;
  case 22: // Point return
    Coin(p, M, M, 9, C(120, 220, 255));
    BlockText(p, "P", 10, 9, 1, 1, C(20, 70, 120));
    break;
  case 23: // memories: a photograph
    ShadePolygon(p, {{3, 5}, {21, 4}, {22, 19}, {4, 20}}, C(245, 245, 245));
    FillPolygon(p, {{5, 7}, {19, 6}, {20, 15}, {6, 16}}, C(140, 190, 240));
    FillPolygon(p, {{6, 16}, {11, 10}, {15, 15}}, C(90, 160, 90));
    break;
  case 24: // stage map marker
    ShadeEllipse(p, M, 9, 6.5, 6.5, C(230, 60, 60));
    FillPolygon(p, {{6, 11}, {18, 11}, {12, 22}}, C(230, 60, 60));
    Disc(p, M, 9, 2.5, kWhite);
    break;
  default:
    if (i >= 7 && i <= 12) return GradeIcon(i - 7);
    Book(p, Lerp(C(90, 140, 100), C(150, 110, 70), (i % 5) / 4.0), kWhite);
    break;
  }
  return Done(p);
}

struct IconSheet {
  const char* file;
  int count, across, down;
  Picture (*make)(int);
};

constexpr IconSheet kIconSheets[] = {
    {"アイコン/武器アイコン.bmp", 60, 5, 12, WeaponIcon},    {"アイコン/システムアイコン.bmp", 90, 5, 18, SystemIcon},
    {"アイコン/パーツアイコン.bmp", 65, 5, 13, PartIcon},    {"アイコン/スキルアイコン.bmp", 20, 5, 4, SkillIcon},
    {"アイコン/フレームアイコン.bmp", 24, 4, 6, FrameIcon},  {"アイコン/１３星座アイコン.bmp", 15, 5, 3, ZodiacIcon},
    {"アイコン/施設アイコン.bmp", 25, 5, 5, FacilityIcon},   {"アイコン/アイテム本アイコン.bmp", 25, 5, 5, BookIcon},
};

} // namespace

bool GenerateIconSheets(const std::string& dataDir) {
  bool ok = true;
  for (const IconSheet& s : kIconSheets) {
    Picture sheet = NewSheet(s.across, s.down, N, N);
    for (int i = 0; i < s.count; ++i) PutCell(sheet, i, s.across, s.make(i));
    ok = WriteBmp(DataPath(dataDir, s.file), sheet) && ok;
  }
  return ok;
}

} // namespace datagen::img
