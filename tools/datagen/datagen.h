// The generator of the default data folder. Every picture, sound and music file the game loads
// by default is made here, deterministically: the same bytes on every run.
#pragma once

#include <string>

namespace datagen {

// Each writes its files below dataDir (the folder "データ", already created with its
// subfolders) and returns false when a file could not be written.
bool GenerateSprites(const std::string& dataDir); // グラフィックス/0000.bmp .. 0190.bmp
bool GenerateImages(const std::string& dataDir);  // backgrounds, effects, sheets, icons, logo
bool GenerateSounds(const std::string& dataDir);  // 効果音/*.wav
bool GenerateMusic(const std::string& dataDir);   // ＢＧＭ/*.mid

} // namespace datagen
