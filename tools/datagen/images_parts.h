// The families of pictures that GenerateImages writes. Each writes its files below dataDir
// ("データ") and returns false when a file could not be written.
#pragma once

#include <string>

#include "picture.h"

namespace datagen::img {

bool GenerateBackgrounds(const std::string& dataDir);     // 背景/haikei00..25.jpg, system.jpg
bool GenerateExplosionSheets(const std::string& dataDir); // エフェクト・Ｂ/baku01..11.bmp
bool GenerateEffectImages(const std::string& dataDir);    // bomb images, kan01..09, efe01
bool GenerateBattleSheets(const std::string& dataDir);    // bullet and shot sprite sheets
bool GenerateIconSheets(const std::string& dataDir);      // アイコン/*.bmp
bool GenerateGlyphImages(const std::string& dataDir);     // letters, digits, panels, logo

// Single pictures the icon sheets reuse, shrunk, so a weapon's icon shows what it fires.
Picture ShotSprite(int cell);        // a cell of the player's shot sheet (24 x 24)
Picture BombPicture(int element);    // the large bomb picture of element 0..6

} // namespace datagen::img
