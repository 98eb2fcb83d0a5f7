// The sprite families. Each draws the sprites of its family into a canvas that already has the
// sprite's size and returns false for an index it does not own. The result is finished (outlined)
// and oriented as the game draws it: enemies face left unless their draw turns them.
#pragma once

#include "sprites_art.h"

namespace datagen {

// Templates shared by the families.
struct FolkLook {
  Rgb skin, cloth, trim, hair;
  int head = 0;   // 0 human, 1 goblin, 2 skull, 3 ogre, 4 long-nosed, 5 crow, 6 monkey, 7 jackal,
                  // 8 pig, 9 wrapped, 10 ghoul, 11 pixie
  int hat = 0;    // 0 none, 1 hair, 2 helmet, 3 hood, 4 crown, 5 halo, 6 small cap, 7 horns, 8 pointed
  int weapon = 0; // 0 none, 1 sword, 2 spear, 3 bow, 4 axe, 5 horn, 6 trident, 7 club, 8 banana,
                  // 9 staff, 10 sword and shield
  int wings = 0;  // 0 none, 1 feathered, 2 bat, 3 insect
  int lower = 0;  // 0 legs, 1 robe, 2 fish tail, 3 wisp, 4 hidden
  bool tail = false;
  bool weaponInBackHand = false; // keeps a long weapon clear of a large face
  double headScale = 1.0;
};
void DrawFolk(Canvas& c, const FolkLook& f);

struct BeastLook {
  Rgb body, belly, accent;
  int ears = 0;  // 0 pointed, 1 round, 2 long, 3 none
  int horns = 0; // 0 none, 1 bull, 2 single, 3 small pair
  int tail = 0;  // 0 thin, 1 bushy, 2 stub, 3 tufted, 4 serpent
  double legLen = 1.0, snout = 0.5, bulk = 1.0, headScale = 1.0;
  bool mane = false, fangs = false, angry = false;
  Rgb eye{250, 200, 40};
};
void DrawBeast(Canvas& c, const BeastLook& b);

struct FishLook {
  Rgb body, belly, fin;
  int pattern = 0; // 0 plain, 1 stripes, 2 spots
  bool teeth = false, crown = false, lure = false;
  double bodyHeight = 0.32;
};
void DrawFish(Canvas& c, const FishLook& f);

struct BlobLook {
  Rgb body;
  int kind = 0; // 0 slime, 1 ooze, 2 ghost, 3 gas cloud
  bool angry = false, crown = false;
  Rgb eye{40, 30, 40};
};
void DrawBlob(Canvas& c, const BlobLook& b);

// A fighter seen from above, nose to the left, filling the canvas.
struct JetLook {
  Rgb hull, wing, canopy, glow;
  double span = 0.8, sweep = 0.3, length = 0.9;
  int engines = 1;
};
void DrawJet(Canvas& c, const JetLook& j);

// Paint a left-facing design into a fresh canvas of size w x h, finish it and return the
// picture turned to face the given direction ('L', 'R', 'U' or 'D'). For 'U' and 'D' the
// design canvas is h x w so the turned result is w x h.
template <typename F>
Picture Facing(int w, int h, char dir, F draw) {
  bool quarter = dir == 'U' || dir == 'D';
  Canvas d(quarter ? h : w, quarter ? w : h);
  draw(d);
  Finish(d);
  if (dir == 'U') return RotateCW(d.pic);
  if (dir == 'D') return RotateCCW(d.pic);
  if (dir == 'R') return MirrorX(d.pic);
  return d.pic;
}

// The finished sprite of the given index (0..190) at its image size.
Picture MakeSprite(int index);

bool DrawMachineSprite(int index, Canvas& c);
bool DrawBeastSprite(int index, Canvas& c);
bool DrawSeaSprite(int index, Canvas& c);
bool DrawFolkSprite(int index, Canvas& c);
bool DrawSpiritSprite(int index, Canvas& c);
bool DrawBossSprite(int index, Canvas& c);

} // namespace datagen
