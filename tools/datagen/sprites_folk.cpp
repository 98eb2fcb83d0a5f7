// Upright folk: goblins, ogres, long-nosed mountain folk, the undead, angels, fairies, demons,
// merfolk and the people of the elements.
#include <cmath>

#include "sprites_families.h"

namespace datagen {

namespace {

const Rgb kGoblin{130, 185, 90};
const Rgb kSkin{250, 215, 185};
const Rgb kBone{238, 232, 212};
// A default-constructed Rgb, passed as the hair colour in several of the looks below.
const Rgb kNone{};

// Sets only the seven fields most looks vary. The rest keep the FolkLook defaults (wings 0, lower
// 0, tail false, weaponInBackHand false, headScale 1.0), so callers change them on the returned
// copy before drawing.
FolkLook Look(Rgb skin, Rgb cloth, Rgb trim, Rgb hair, int head, int hat, int weapon) {
  FolkLook f;
  f.skin = skin;
  f.cloth = cloth;
  f.trim = trim;
  f.hair = hair;
  f.head = head;
  f.hat = hat;
  f.weapon = weapon;
  return f;
}

// Draws the figure over the whole canvas at the canvas's own size, with nothing added before or
// after.
void Folk(Canvas& c, FolkLook f) { DrawFolk(c, f); }

// Draw folk into a sub-area of the canvas (fractions), leaving room for a vehicle or prop.
void FolkAt(Canvas& c, const FolkLook& f, double x0, double y0, double x1, double y1) {
  // The sub-canvas size comes from the region's width and height as fractions (x1 - x0, y1 - y0)
  // passed through c.X and c.Y and truncated by int(). MonkeyKing's region of 0.1..0.9 by
  // 0.0..0.78, for example, passes 0.8 and 0.78.
  Canvas sub(int(c.X(x1 - x0)), int(c.Y(y1 - y0)));
  // The figure is laid out in sub at sub's size and then copied into c with its top-left corner at
  // the pixel position of x0, y0. Shapes drawn into c afterwards can therefore overlap it.
  DrawFolk(sub, f);
  Blit(c.pic, sub.pic, int(c.X(x0)), int(c.Y(y0)));
}

// The figure takes the upper 78% with its lower part hidden (lower 4). The five cloud balls are
// drawn after it so they cover its bottom edge: x steps 0.2, 0.35, 0.5, 0.65, 0.8, and y
// alternates 0.78, 0.83.
void MonkeyKing(Canvas& c) {
  // Riding a cloud, staff held forward.
  FolkLook f = Look({190, 130, 70}, {230, 60, 50}, {250, 200, 60}, {190, 130, 70}, 6, 4, 9);
  f.tail = true;
  f.lower = 4;
  FolkAt(c, f, 0.1, 0.0, 0.9, 0.78);
  for (int i = 0; i < 5; ++i) Ball(c, 0.2 + i * 0.15, 0.78 + (i % 2) * 0.05, 0.16, Rgb{245, 245, 250});
  Ell(c, 0.95, 0.8, 0.05, 0.04, Rgb{230, 230, 245});
  Finish(c);
}

// The tail argument becomes the look's trim, and the cloth stays one fixed pink. With lower set to
// 2, the figure ends in a fish tail.
void Mermaid(Canvas& c, Rgb tail, Rgb hair, int weapon) {
  FolkLook f = Look(kSkin, {250, 170, 190}, tail, hair, 0, 1, weapon);
  f.lower = 2;
  Folk(c, f);
}

// The plinth is drawn first. The figure's region reaches down to 0.9, overlapping the plinth's top
// at 0.88, so the figure stands on it. The two cracks come last so they lie over the figure. Every
// colour is a Scale of the one stone tone.
void StoneStatue(Canvas& c) {
  Rgb stone{160, 158, 150};
  Poly(c, {{0.1, 0.88}, {0.9, 0.88}, {0.95, 0.99}, {0.05, 0.99}}, Scale(stone, 0.8));
  FolkLook f = Look(stone, Scale(stone, 0.95), Scale(stone, 0.8), Scale(stone, 0.9), 0, 2, 2);
  FolkAt(c, f, 0.0, 0.0, 1.0, 0.9);
  Line(c, 0.55, 0.3, 0.6, 0.5, 0.04, Rgb{110, 108, 100});
  Line(c, 0.3, 0.7, 0.42, 0.78, 0.04, Rgb{110, 108, 100});
  Finish(c);
}

// Built from shapes alone, without DrawFolk. The lighter band (Scale 1.15) across 0.27..0.38 forms
// the brow, and the eye sockets sit just under it.
void StoneIdol(Canvas& c) {
  // A long stone face with a heavy brow, carved as a totem.
  Rgb stone{150, 160, 140};
  Poly(c, {{0.15, 0.1}, {0.85, 0.06}, {0.9, 0.95}, {0.1, 0.97}}, stone);
  Poly(c, {{0.1, 0.3}, {0.9, 0.27}, {0.9, 0.36}, {0.1, 0.38}}, Scale(stone, 1.15));
  Ell(c, 0.32, 0.43, 0.14, 0.05, Rgb{60, 70, 60});
  Ell(c, 0.68, 0.43, 0.14, 0.05, Rgb{60, 70, 60});
  Dot(c, 0.32, 0.43, 0.06, Rgb{120, 255, 160});
  Dot(c, 0.68, 0.43, 0.06, Rgb{120, 255, 160});
  Poly(c, {{0.42, 0.45}, {0.58, 0.45}, {0.62, 0.65}, {0.38, 0.65}}, Scale(stone, 1.1));
  Poly(c, {{0.25, 0.75}, {0.75, 0.75}, {0.7, 0.82}, {0.3, 0.82}}, Rgb{90, 95, 85});
  Poly(c, {{0.3, 0.06}, {0.5, 0.0}, {0.7, 0.06}}, Rgb{200, 170, 80});
  Finish(c);
}

// The drawing order gives depth. The far legs are darker (0.7) and drawn first. Next come the
// tail, the barrel and the belly, then the rider. The near legs go last, over the barrel.
void Centaur(Canvas& c) {
  Rgb coat{170, 120, 70};
  // Horse body behind the rider: far legs, tail, barrel, then the rider joined at the chest.
  Limb(c, 0.38, 0.7, 0.33, 0.96, 0.07, Scale(coat, 0.7));
  Limb(c, 0.8, 0.7, 0.86, 0.96, 0.07, Scale(coat, 0.7));
  Tail(c, {{0.9, 0.55}, {0.97, 0.62}, {0.96, 0.85}}, 0.1, 0.06, Rgb{110, 70, 40});
  Ell(c, 0.6, 0.62, 0.33, 0.15, coat);
  Flat(c, 0.58, 0.71, 0.22, 0.05, Rgb{200, 160, 110});
  FolkLook f = Look(kSkin, {90, 140, 200}, {170, 120, 70}, {120, 80, 40}, 0, 1, 2);
  f.lower = 4;
  // The rider's region ends at 0.62 with lower hidden, overlapping the barrel, whose top is at
  // 0.62 - 0.15 = 0.47, so the torso seems to rise out of it.
  FolkAt(c, f, 0.05, 0.0, 0.6, 0.62);
  Limb(c, 0.32, 0.68, 0.27, 0.96, 0.07, coat);
  Limb(c, 0.72, 0.7, 0.76, 0.96, 0.07, coat);
  // These x positions match the lower ends of the four legs (0.27, 0.33, 0.76, 0.86) to within a
  // hundredth, so each hoof caps one leg.
  for (double x : {0.26, 0.33, 0.76, 0.86}) Flat(c, x, 0.975, 0.035, 0.02, Rgb{70, 55, 50}); // hooves
  Finish(c);
}

void Harpy(Canvas& c) {
  FolkLook f = Look(kSkin, {150, 110, 170}, {240, 170, 60}, {150, 90, 170}, 0, 1, 0);
  f.wings = 1;
  f.lower = 4;
  // Like FolkAt, but sized straight from the canvas: full width and 80% of the height, placed at
  // the top-left corner. The legs below are then drawn in the free bottom part.
  Canvas sub(int(c.w), int(c.h * 0.8));
  DrawFolk(sub, f);
  Blit(c.pic, sub.pic, 0, 0);
  Limb(c, 0.45, 0.75, 0.4, 0.95, 0.1, Rgb{240, 170, 60});
  Limb(c, 0.6, 0.75, 0.62, 0.95, 0.1, Rgb{240, 170, 60});
  Finish(c);
}

void ElementMan(Canvas& c, bool ice) {
  // The ice form finishes and returns early, so none of the fire drawing after this branch runs
  // for it.
  if (ice) {
    Rgb ice1{170, 225, 250};
    Poly(c, {{0.2, 0.98}, {0.3, 0.35}, {0.7, 0.35}, {0.8, 0.98}}, ice1);
    // Three spikes rise from y 0.3. Their bases are at x 0.3, 0.5 and 0.7, and their tips spread
    // outward to 0.25, 0.5 and 0.75.
    for (int i = 0; i < 3; ++i) Horn(c, 0.3 + i * 0.2, 0.3, 0.25 + i * 0.25, 0.02, 0.2, Rgb{220, 245, 255});
    Ell(c, 0.5, 0.3, 0.35, 0.14, ice1);
    Eye(c, 0.35, 0.3, 0.12, Rgb{60, 90, 220}, EyeStyle::Glow);
    Eye(c, 0.65, 0.3, 0.12, Rgb{60, 90, 220}, EyeStyle::Glow);
    Limb(c, 0.25, 0.45, 0.05, 0.6, 0.2, ice1);
    Line(c, 0.45, 0.5, 0.52, 0.8, 0.06, Rgb{240, 250, 255});
    Finish(c);
    return;
  }
  Flame(c, 0.5, 0.72, 0.42, 0.62, -0.05, 135, 4);
  Ell(c, 0.45, 0.35, 0.22, 0.12, Rgb{255, 220, 120});
  Eye(c, 0.35, 0.35, 0.1, Rgb{250, 60, 30}, EyeStyle::Angry);
  Eye(c, 0.58, 0.35, 0.1, Rgb{250, 60, 30}, EyeStyle::Angry);
  Finish(c);
}

// The canopy and both cords are drawn first, and the cords end at y 0.62. The goblin's region
// begins at y 0.42, so the figure hangs between the cords.
void Parachuter(Canvas& c) {
  Ell(c, 0.5, 0.18, 0.48, 0.17, Rgb{240, 90, 80});
  for (int i = 0; i < 3; ++i) Flat(c, 0.2 + i * 0.3, 0.3, 0.1, 0.03, Rgb{250, 240, 230});
  Line(c, 0.05, 0.28, 0.42, 0.62, 0.03, Rgb{220, 220, 220});
  Line(c, 0.95, 0.28, 0.58, 0.62, 0.03, Rgb{220, 220, 220});
  FolkLook f = Look(kGoblin, {160, 120, 80}, {110, 90, 60}, {90, 70, 50}, 1, 6, 0);
  FolkAt(c, f, 0.2, 0.42, 0.8, 1.0);
  Finish(c);
}

// The trolley flag chooses the cloth colour, the hat (2 for the trolley, 3 for the sled) and the
// vehicle. The figure fills the top 62%, and the vehicle, drawn afterwards from y 0.5 or 0.55,
// covers its lower part.
void SledGoblin(Canvas& c, bool trolley) {
  FolkLook f = Look(kGoblin, trolley ? Rgb{190, 120, 70} : Rgb{90, 140, 210}, {110, 90, 60}, {230, 230, 240}, 1,
                    trolley ? 2 : 3, 0);
  FolkAt(c, f, 0.15, 0.0, 0.85, 0.62);
  if (trolley) {
    Poly(c, {{0.05, 0.5}, {0.95, 0.5}, {0.85, 0.85}, {0.15, 0.85}}, Rgb{150, 110, 80});
    Line(c, 0.08, 0.55, 0.92, 0.55, 0.06, Rgb{190, 190, 200});
    Ball(c, 0.28, 0.88, 0.1, Rgb{110, 110, 120});
    Ball(c, 0.72, 0.88, 0.1, Rgb{110, 110, 120});
  } else {
    Poly(c, {{0.1, 0.55}, {0.9, 0.55}, {0.9, 0.78}, {0.1, 0.78}}, Rgb{200, 70, 60});
    Line(c, 0.05, 0.92, 0.95, 0.92, 0.06, Rgb{210, 210, 220});
    Line(c, 0.05, 0.92, 0.0, 0.82, 0.06, Rgb{210, 210, 220});
    Line(c, 0.25, 0.78, 0.25, 0.92, 0.05, Rgb{210, 210, 220});
    Line(c, 0.75, 0.78, 0.75, 0.92, 0.05, Rgb{210, 210, 220});
  }
  Finish(c);
}

// Built from shapes alone, with no figure. The red polygons frame the two dark eye holes, and the
// glowing dots are drawn on top of those holes.
void Mask(Canvas& c) {
  Rgb face{245, 240, 230};
  Ell(c, 0.5, 0.5, 0.42, 0.46, face);
  Poly(c, {{0.12, 0.35}, {0.45, 0.3}, {0.45, 0.42}, {0.18, 0.45}}, Rgb{200, 40, 50});
  Poly(c, {{0.55, 0.3}, {0.88, 0.35}, {0.82, 0.45}, {0.55, 0.42}}, Rgb{200, 40, 50});
  Ell(c, 0.32, 0.4, 0.08, 0.05, Rgb{40, 20, 30});
  Ell(c, 0.68, 0.4, 0.08, 0.05, Rgb{40, 20, 30});
  Dot(c, 0.32, 0.4, 0.03, Rgb{255, 230, 80});
  Dot(c, 0.68, 0.4, 0.03, Rgb{255, 230, 80});
  Ell(c, 0.5, 0.72, 0.16, 0.06, Rgb{150, 30, 40});
  Line(c, 0.5, 0.45, 0.5, 0.6, 0.04, Rgb{200, 190, 180});
  Horn(c, 0.3, 0.15, 0.2, 0.0, 0.1, Rgb{230, 200, 80});
  Horn(c, 0.7, 0.15, 0.8, 0.0, 0.1, Rgb{230, 200, 80});
  Finish(c);
}

} // namespace

// Returns true only for the indices listed here, each drawn in full into c. Any other index
// returns false without touching the canvas, which lets the caller try another family.
bool DrawFolkSprite(int index, Canvas& c) {
  switch (index) {
  case 12: MonkeyKing(c); return true;
  case 27: {
    FolkLook f = Look(kSkin, {245, 245, 250}, {250, 220, 90}, {250, 220, 120}, 0, 5, 0);
    f.wings = 1;
    f.lower = 1;
    Folk(c, f);
    return true;
  }
  case 28: {
    FolkLook f = Look({200, 90, 120}, {90, 50, 110}, {60, 40, 80}, {60, 40, 80}, 3, 7, 2);
    f.wings = 2;
    f.tail = true;
    Folk(c, f);
    return true;
  }
  case 32: {
    FolkLook f = Look({170, 110, 60}, {170, 110, 60}, {150, 95, 50}, {170, 110, 60}, 6, 0, 8);
    f.tail = true;
    Folk(c, f);
    return true;
  }
  case 33: {
    FolkLook f = Look({150, 100, 70}, {90, 90, 150}, {120, 80, 50}, {150, 100, 70}, 6, 0, 1);
    f.tail = true;
    Folk(c, f);
    return true;
  }
  case 34: {
    FolkLook f = Look(kSkin, {150, 230, 150}, {90, 180, 110}, {250, 220, 110}, 11, 1, 0);
    f.wings = 3;
    f.lower = 1;
    Folk(c, f);
    return true;
  }
  case 35: {
    FolkLook f = Look(kSkin, {250, 170, 220}, {210, 110, 180}, {200, 140, 240}, 11, 1, 9);
    f.wings = 3;
    f.lower = 1;
    Folk(c, f);
    return true;
  }
  case 47: Mask(c); return true;
  case 50: {
    // This look is the same as the one for case 27, so indices 27 and 50 draw alike.
    FolkLook f = Look(kSkin, {245, 245, 250}, {250, 220, 90}, {250, 220, 120}, 0, 5, 0);
    f.wings = 1;
    f.lower = 1;
    Folk(c, f);
    return true;
  }
  case 51: {
    FolkLook f = Look(kSkin, {240, 220, 150}, {200, 60, 60}, {250, 200, 100}, 0, 5, 1);
    f.wings = 1;
    f.lower = 1;
    Folk(c, f);
    return true;
  }
  case 53: Folk(c, Look(kGoblin, {150, 110, 70}, {110, 80, 50}, kNone, 1, 2, 2)); return true;
  case 54: Folk(c, Look(kGoblin, {120, 90, 160}, {90, 70, 60}, kNone, 1, 6, 1)); return true;
  case 63: Mermaid(c, {90, 200, 190}, {250, 150, 80}, 0); return true;
  case 75: {
    FolkLook f = Look({230, 70, 60}, {240, 200, 60}, {120, 80, 60}, {60, 40, 40}, 3, 7, 7);
    Folk(c, f);
    return true;
  }
  case 76: {
    FolkLook f = Look({70, 110, 220}, {240, 240, 240}, {120, 80, 60}, {60, 40, 40}, 3, 7, 7);
    Folk(c, f);
    return true;
  }
  case 77: {
    FolkLook f = Look({220, 60, 50}, {240, 240, 235}, {90, 80, 110}, {90, 70, 70}, 4, 6, 9);
    f.weaponInBackHand = true;
    f.wings = 1;
    Folk(c, f);
    return true;
  }
  case 78: {
    FolkLook f = Look({70, 70, 95}, {90, 80, 120}, {60, 60, 80}, {50, 50, 70}, 5, 6, 1);
    f.wings = 2;
    Folk(c, f);
    return true;
  }
  case 81: {
    FolkLook f = Look(kSkin, {200, 230, 250}, {150, 200, 240}, {240, 248, 255}, 0, 8, 0);
    f.lower = 1;
    // Of the looks here, this is the only one that changes headScale from its default of 1.0.
    f.headScale = 1.15;
    Folk(c, f);
    return true;
  }
  case 83: Folk(c, Look({240, 170, 170}, {130, 100, 70}, {100, 80, 60}, kNone, 8, 0, 7)); return true;
  case 89: StoneStatue(c); return true;
  case 90: StoneIdol(c); return true;
  case 101: Folk(c, Look(kSkin, {80, 150, 80}, {120, 90, 60}, {90, 150, 70}, 0, 3, 3)); return true;
  case 102: Folk(c, Look(kSkin, {200, 60, 70}, {250, 220, 100}, {120, 80, 50}, 0, 6, 5)); return true;
  case 103: Harpy(c); return true;
  case 107: Centaur(c); return true;
  case 115: Folk(c, Look({150, 190, 140}, {120, 110, 150}, {90, 80, 100}, {80, 70, 60}, 10, 1, 0)); return true;
  case 116: Folk(c, Look({170, 170, 130}, {150, 90, 80}, {90, 80, 70}, kNone, 10, 0, 7)); return true;
  // Skin and cloth share the bone tone, and the trim is the same tone scaled to 0.8. Case 118 uses
  // the same colours with a different hair colour, hat and weapon.
  case 117: Folk(c, Look(kBone, kBone, Scale(kBone, 0.8), kNone, 2, 2, 1)); return true;
  case 118: Folk(c, Look(kBone, kBone, Scale(kBone, 0.8), {110, 90, 130}, 2, 3, 3)); return true;
  case 119: Folk(c, Look({225, 210, 170}, {220, 205, 165}, {190, 175, 140}, kNone, 9, 0, 0)); return true;
  case 125: Mermaid(c, {70, 130, 210}, {60, 90, 160}, 6); return true;
  case 131: ElementMan(c, true); return true;
  case 132: Parachuter(c); return true;
  case 133: SledGoblin(c, false); return true;
  case 134: SledGoblin(c, true); return true;
  case 135: ElementMan(c, false); return true;
  case 140: {
    FolkLook f = Look({150, 90, 170}, {70, 50, 90}, {200, 60, 80}, {60, 40, 80}, 3, 7, 2);
    f.wings = 2;
    f.tail = true;
    Folk(c, f);
    return true;
  }
  case 141: {
    FolkLook f = Look({240, 220, 230}, {40, 40, 70}, {200, 180, 240}, {230, 230, 245}, 0, 7, 9);
    f.wings = 2;
    f.lower = 1;
    Folk(c, f);
    return true;
  }
  case 142: Folk(c, Look(kGoblin, {170, 175, 190}, {110, 110, 130}, kNone, 1, 2, 10)); return true;
  case 143: Folk(c, Look(kGoblin, {230, 230, 240}, {220, 190, 80}, kNone, 1, 2, 10)); return true;
  case 146: {
    FolkLook f = Look({120, 60, 140}, {170, 30, 60}, {240, 200, 60}, {60, 30, 70}, 3, 4, 9);
    f.wings = 2;
    f.lower = 1;
    Folk(c, f);
    return true;
  }
  default: return false;
  }
}

} // namespace datagen
