// GenerateImages: every picture of the data folder except the numbered sprites.
#include "datagen.h"
#include "images_parts.h"

namespace datagen {

bool GenerateImages(const std::string& dataDir) {
  using namespace img;
  bool ok = GenerateBackgrounds(dataDir);
  ok = GenerateExplosionSheets(dataDir) && ok;
  ok = GenerateEffectImages(dataDir) && ok;
  ok = GenerateBattleSheets(dataDir) && ok;
  ok = GenerateIconSheets(dataDir) && ok;
  ok = GenerateGlyphImages(dataDir) && ok;
  return ok;
}

} // namespace datagen
