// The 191 single sprites: 0 the player's ship, the rest enemies, bosses and their parts.
#include <cstdio>
#include <string>

#include "datagen.h"
#include "sprites_families.h"

namespace datagen {

namespace {

// Pixel width and height of one sprite's canvas, looked up by sprite index.
struct SpriteSize {
  int w, h;
};

// Image size of every sprite, chosen so that the hit box the game gives it fits the art at the
// scale it is drawn with.
constexpr SpriteSize kSpriteSizes[191] = {
    {24, 24},  {32, 32},  {32, 32}, {36, 48}, {34, 34}, {34, 34}, {24, 24}, {32, 34}, {26, 26}, {60, 60},
    {26, 26},  {15, 15},  {52, 54}, {30, 55}, {26, 26}, {116, 96}, {45, 45}, {26, 26}, {100, 80}, {26, 26},
    {45, 35},  {45, 35},  {50, 60}, {100, 50}, {32, 105}, {58, 68}, {14, 14}, {14, 30}, {14, 30}, {40, 44},
    {40, 44},  {40, 40},  {32, 36}, {32, 36}, {14, 34}, {14, 34}, {24, 24}, {32, 34}, {26, 30}, {26, 30},
    {60, 50},  {60, 60},  {60, 28}, {60, 28}, {26, 16}, {30, 20}, {40, 20}, {50, 60}, {26, 30}, {50, 40},
    {30, 50},  {30, 50},  {40, 40}, {50, 60}, {60, 60}, {40, 40}, {50, 50}, {28, 32}, {28, 32}, {20, 14},
    {20, 14},  {36, 48},  {80, 40}, {40, 46}, {52, 46}, {34, 34}, {34, 34}, {30, 30}, {30, 30}, {70, 40},
    {30, 30},  {22, 28},  {34, 54}, {34, 54}, {74, 60}, {50, 60}, {50, 60}, {38, 44}, {38, 44}, {26, 30},
    {26, 30},  {26, 30},  {26, 30}, {32, 36}, {34, 30}, {26, 30}, {40, 20}, {60, 46}, {60, 46}, {30, 60},
    {30, 60},  {26, 60},  {30, 30}, {26, 30}, {26, 30}, {50, 30}, {46, 30}, {46, 38}, {40, 40}, {52, 62},
    {60, 100}, {26, 30},  {26, 30}, {26, 36}, {30, 34}, {34, 40}, {34, 60}, {50, 60}, {54, 60}, {26, 60},
    {26, 30},  {26, 30},  {40, 40}, {50, 40}, {32, 30}, {30, 36}, {30, 36}, {30, 40}, {30, 40}, {34, 60},
    {50, 80},  {26, 30},  {44, 18}, {54, 40}, {50, 60}, {50, 50}, {80, 60}, {44, 26}, {44, 26}, {40, 36},
    {40, 36},  {20, 50},  {26, 30}, {40, 60}, {40, 60}, {30, 50}, {50, 30}, {18, 22}, {52, 30}, {52, 30},
    {40, 46},  {40, 46},  {26, 40}, {26, 40}, {70, 44}, {70, 44}, {30, 54}, {42, 54}, {30, 30}, {30, 30},
    {26, 26},  {26, 30},  {24, 110}, {40, 40}, {52, 30}, {90, 30}, {60, 60}, {26, 26}, {26, 26}, {28, 28},
    {40, 40},  {40, 40},  {40, 40}, {40, 40}, {40, 40}, {40, 40}, {40, 40}, {40, 40}, {64, 40}, {60, 60},
    {26, 26},  {80, 80},  {64, 88}, {50, 50}, {50, 60}, {70, 90}, {120, 70}, {50, 24}, {80, 50}, {70, 70},
    {45, 45},  {28, 28},  {50, 60}, {60, 28}, {45, 45}, {48, 240}, {30, 30}, {45, 50}, {45, 50}, {40, 50},
    {40, 50},
};

// A plain shaded orb, for any index no family claims (never expected in a finished build).
void DrawPlaceholder(Canvas& c) {
  // Ball sizes its radius from the shorter side, so on a 60x28 canvas 0.4 gives a round orb of
  // 11.2 pixels, centred.
  Ball(c, 0.5, 0.5, 0.4, Rgb{170, 170, 190});
  Finish(c);
}

} // namespace

// The index must lie in 0..190, since it indexes kSpriteSizes unchecked. The canvas is sized
// first, then the families are tried in this order. The && chain stops at the first drawer that
// returns true, so only the earliest claimant draws, and the placeholder runs only when all six
// decline.
Picture MakeSprite(int index) {
  Canvas c(kSpriteSizes[index].w, kSpriteSizes[index].h);
  if (!DrawMachineSprite(index, c) && !DrawBeastSprite(index, c) && !DrawSeaSprite(index, c) &&
      !DrawFolkSprite(index, c) && !DrawSpiritSprite(index, c) && !DrawBossSprite(index, c))
    DrawPlaceholder(c);
  return c.pic;
}

// Writes sprites 0 to 190 with zero-padded names into the named subfolder of dataDir; for example,
// index 7 becomes 0007.bmp.
bool GenerateSprites(const std::string& dataDir) {
  bool ok = true;
  for (int i = 0; i < 191; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d.bmp", i);
    // The write comes before && ok, so an earlier failure does not short-circuit later writes:
    // every sprite is still attempted, and the result is false if any write failed.
    ok = WriteBmp(dataDir + "/グラフィックス/" + name, MakeSprite(i)) && ok;
  }
  return ok;
}

} // namespace datagen
