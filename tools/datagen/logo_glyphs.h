// The glyphs of the title logo, shared by the generator (which writes "データ/ロゴ/<name>.bmp")
// and the game (which loads them into g_LogoGlyphs in this order).
// Logo: "POKERONE" over "BLUE STAR" (entries 0-11), entry 12 the star, entries 13-15 the
// letters of the short title "ポケロケ". Plain literals only: this header is compiled both as
// UTF-8 (generator, data tests) and with the CP932 execution charset (game).
#pragma once

constexpr int kLogoGlyphFileCount = 16;

// File names without folder and extension, by glyph entry.
constexpr const char* kLogoGlyphFileNames[kLogoGlyphFileCount] = {
    "P", "O", "K", "E", "R", "N", "B", "L", "U", "S", "T", "A", // 0-11 logo letters
    "★",                                                       // 12 star
    "ポ", "ケ", "ロ",                                           // 13-15 short title
};

// Glyph entry shown by each logo particle 0-15: the first word, then the second.
constexpr int kLogoParticleGlyphs[16] = {
    0, 1, 2, 3, 4, 1, 5, 3,   // P O K E R O N E
    6, 7, 8, 3, 9, 10, 11, 4, // B L U E  S T A R
};

constexpr int kLogoStarGlyph = 12;

// Glyph entries of the short title's four letters, top to bottom: ポ ケ ロ ケ.
constexpr int kShortTitleGlyphs[4] = {13, 14, 15, 14};
