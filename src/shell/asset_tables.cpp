/*
 * Loads the shell's images, cell sheets, music, sounds, colors and fonts into global handle
 * tables, once, at start-up. LoadAssetTables runs the loaders in a fixed order. Each loader builds
 * a file path from a pattern or a name table and stores what the kit returns at the matching
 * index, so a name's position in its table is also its handle's position. Later code reads these
 * globals directly by index.
 */
#include "shell/asset_tables.h"

#include <cstdio>

#include "datagen/logo_glyphs.h"
#include "platform/kit.h"

// Index i holds the image loaded from the four-digit file number i.
int g_SpriteImages[SPRITE_IMAGE_COUNT];
int g_BackgroundImages[BACKGROUND_IMAGE_COUNT];
// Stays -1 until LoadBackgrounds stores the handle for the menu background.
int g_MenuBackground = -1;
int g_EffectImages[EFFECT_IMAGE_COUNT];
int g_PanelTitleImages[PANEL_IMAGE_COUNT];
int g_PanelBoardImages[PANEL_IMAGE_COUNT];
int g_LogoGlyphs[LOGO_GLYPH_COUNT];

// Each of these arrays is exactly as long as the count its kCellSheets row passes to
// LoadImageCells with it, for example 16 for baku01 and 156 for the letter glyphs; changing a
// row's count means resizing its array too.
int g_ExplosionFrames1[16];
int g_ExplosionFrames2[8];
int g_ExplosionFrames3[16];
int g_ExplosionFrames4[8];
int g_ExplosionFrames5[10];
int g_ExplosionFrames6[16];
int g_ExplosionFrames7[7];
int g_ExplosionFrames8[6];
int g_ExplosionFrames9[8];
int g_ExplosionFrames10[8];
int g_ExplosionFrames11[8];
int g_BulletSprites[32];
int g_ShotSprites[75];
int g_WeaponIcons[60];
int g_SystemIcons[90];
int g_PartIcons[65];
int g_SkillIcons[20];
int g_FrameIcons[24];
int g_ZodiacIcons[15];
int g_FacilityIcons[25];
int g_BookIcons[25];
int g_LetterGlyphs[156];
int g_DigitGlyphs[70];

// Indexed like kMusicFileNames and kSoundFileNames, so the same number picks both a file name and
// its loaded handle.
int g_MusicHandles[MUSIC_TRACK_COUNT];
int g_SoundHandles[SOUND_EFFECT_COUNT];

// Both g_TextColor and g_ColorWhite are made from pure white, but they are separate variables.
int g_TextColor;
int g_ColorWhite;
int g_ColorBlack;
int g_ColorGrey50;
int g_ColorRed;
int g_ColorBlue;
int g_ColorYellow;
int g_ColorGreen;
int g_ColorOrange;
int g_ColorMagenta;
int g_ColorGrey200;
int g_ColorLightRed;
int g_ColorLightGreen;
int g_ColorLightBlue;

// Stays -1 until SetUpFonts creates the 15-pixel font.
int g_SmallFont = -1;

const char* const kMusicFileNames[MUSIC_TRACK_COUNT] = {
    "boss11", "battle06", "vomel-scene14", "boss03", "boss04", "battle01",
    "p_midi094_battle16", "vomel-battle01", "p_midi042_battle11", "battle10", "vomel-battle04",
    "battle03", "vomel-battle05", "battle05a", "boss05", "boss01", "battle02", "scene16",
    "p_midi115_battle20", "vomel-boss08", "p_midi082_boss04", "vomel-boss01",
    "p_midi062_battle14", "vomel-boss09", "p_midi047_battle12", "p_midi014_battle07", "boss07",
    "vomel-boss04", "p_midi015_boss01", "p_midi007_battle03", "p_midi033_battle10",
    "p_midi025_battle09", "p_midi078_boss03", "p_midi035_boss02", "p_midi087_boss05",
    "p_midi096_battle17", "p_midi109_boss09", "p_midi101_boss07", "p_midi008_bgm03",
    "p_midi010_town01", "p_midi012_town02", "p_midi016_town03", "p_midi017_town04",
    "p_midi019_town05", "p_midi021_town06", "p_midi029_town07", "p_midi030_town08",
    "p_midi036_town09", "p_midi039_town10", "p_midi041_town11", "p_midi051_town12",
    "p_midi053_town13", "p_midi068_town14", "p_midi071_town15", "p_midi073_town16",
    "p_midi076_town16", "p_midi092_town17", "p_midi098_town18", "p_midi099_town19",
    "p_midi106_event23", "vomel-theme01", "vomel-theme02", "vomel-theme03", "vomel-theme04",
    "vomel-town01", "vomel-town02", "vomel-town03", "vomel-town04", "vomel-town05",
    "vomel-town06", "vomel-town07", "vomel-town08", "vomel-town09", "vomel-town10",
    "vomel-town11", "vomel-castle01", "vomel-castle02", "vomel-castle03", "vomel-dungeon05",
    "vomel-dungeon06", "vomel-field01", "vomel-field05", "vomel-field06", "vomel-field08",
    "vomel-field09", "vomel-scene04", "vomel-scene05", "vomel-scene10", "town01", "town02",
    "town03", "town04", "town05", "town06", "town07", "town08", "town09", "town10", "town11",
    "town12", "town13", "town14", "town15", "town16", "town17", "town18", "town19", "town20",
    "valley01", "castle02", "castle04", "ctown01", "ctown02", "ctown03", "field05", "forest03",
    "mount03", "remain01", "scene01", "scene02", "scene03", "scene04", "scene05", "scene06",
    "scene09", "scene11", "scene15", "scene17", "scene23", "theme02", "theme03", "theme04",
    "theme06", "theme07", "theme08", "theme09", "theme10", "theme11", "theme01", "theme05",
    "jingle01", "jingle02", "vomel-fanfare04", "p_midi056_jingle05", "p_midi102_jingle09",
};

// Some names repeat, such as bom11 at entries 11, 42 and 76. Each entry is loaded by its own call,
// so a repeated name still fills its own slot and can take its own volume or frequency setting.
const char* const kSoundFileNames[SOUND_EFFECT_COUNT] = {
    "bosu17", "don00", "don15", "bom14", "gun10", "swing10", "swing10r", "swing04", "hit81",
    "swing34", "fire02", "bom11", "freeze00", "freeze02", "buble03", "swing00", "crash16_c",
    "swing36_a", "swing36_b", "swing41", "water02", "water01_b", "rain01", "buble02", "bosu30",
    "swing29", "bom13_c", "warp01", "swing23_a", "swing15", "swing27", "eco00", "unari00",
    "jya01", "swing03", "swing02", "swing38", "whip00", "hit01", "mecha15", "swing36_b",
    "swing07", "bom11", "bom29", "hit00", "animal01", "animal00", "bosu20", "shoot19",
    "mecha20", "gun11_r", "shoot21", "shoot22", "power36", "swing36_b", "swing06_r",
    "mecha13_a", "gun11", "bell03", "arrow00", "arrow02", "voice033", "smoke00", "don20",
    "pyoro28", "swing37_b", "swing40_a", "swing16", "warp02", "swing07", "voice011", "pyoro30",
    "warp01", "swing22", "shoot09", "swing02", "bom11", "bom15", "biri02", "biri03", "swing38",
    "shoot21", "shoot22", "bom13", "gun12", "gun11", "bosu00", "bom20_a", "hit27", "power36",
    "power21", "coin06", "cursor00_a", "cursor18", "weapon00", "beep14", "eco03", "power39",
    "alarm01", "swing34", "bosu11_c", "buble01", "mecha33", "noise20", "sha00", "noise15",
    "bom34", "sha_5", "shoot13",
};

namespace {

// One sheet image cut into `count` cells of width × height pixels, laid out `across` by `down`.
// The grid can hold more cells than count: baku03 has 9 × 2 = 18 places for 16 frames. Only count
// handles go into `table`.
struct CellSheet {
  const char* path;
  int count, across, down, width, height;
  int* table;
};

// In start-up order.
const CellSheet kCellSheets[] = {
    {"データ/エフェクト・Ｂ/baku01.bmp", 16, 8, 2, 32, 32, g_ExplosionFrames1},
    {"データ/エフェクト・Ｂ/baku02.bmp", 8, 8, 2, 32, 32, g_ExplosionFrames2},
    {"データ/エフェクト・Ｂ/baku03.bmp", 16, 9, 2, 64, 64, g_ExplosionFrames3},
    {"データ/エフェクト・Ｂ/baku04.bmp", 8, 4, 2, 128, 128, g_ExplosionFrames4},
    {"データ/エフェクト・Ｂ/baku05.bmp", 10, 10, 1, 32, 32, g_ExplosionFrames5},
    {"データ/エフェクト・Ｂ/baku06.bmp", 16, 8, 2, 96, 96, g_ExplosionFrames6},
    {"データ/エフェクト・Ｂ/baku07.bmp", 7, 1, 7, 256, 64, g_ExplosionFrames7},
    {"データ/エフェクト・Ｂ/baku08.bmp", 6, 6, 1, 32, 32, g_ExplosionFrames8},
    {"データ/エフェクト・Ｂ/baku09.bmp", 8, 8, 1, 16, 16, g_ExplosionFrames9},
    {"データ/エフェクト・Ｂ/baku10.bmp", 8, 8, 1, 32, 32, g_ExplosionFrames10},
    {"データ/エフェクト・Ｂ/baku11.bmp", 8, 8, 1, 48, 48, g_ExplosionFrames11},
    {"データ/エフェクト・Ａ/アイコン２.bmp", 32, 4, 8, 24, 24, g_BulletSprites},
    {"データ/エフェクト・Ａ/自武器エフェクト.bmp", 75, 5, 15, 24, 24, g_ShotSprites},
    {"データ/アイコン/武器アイコン.bmp", 60, 5, 12, 24, 24, g_WeaponIcons},
    {"データ/アイコン/システムアイコン.bmp", 90, 5, 18, 24, 24, g_SystemIcons},
    {"データ/アイコン/パーツアイコン.bmp", 65, 5, 13, 24, 24, g_PartIcons},
    {"データ/アイコン/スキルアイコン.bmp", 20, 5, 4, 24, 24, g_SkillIcons},
    {"データ/アイコン/フレームアイコン.bmp", 24, 4, 6, 24, 24, g_FrameIcons},
    {"データ/アイコン/１３星座アイコン.bmp", 15, 5, 3, 24, 24, g_ZodiacIcons},
    {"データ/アイコン/施設アイコン.bmp", 25, 5, 5, 24, 24, g_FacilityIcons},
    {"データ/アイコン/アイテム本アイコン.bmp", 25, 5, 5, 24, 24, g_BookIcons},
    {"データ/文字数字/英語.bmp", 156, 26, 6, 18, 13, g_LetterGlyphs},
    {"データ/文字数字/数字.bmp", 70, 10, 7, 12, 8, g_DigitGlyphs},
};

// The bomb images of the seven weapon elements, element e at 2e (A) and 2e + 1 (B).
const char* const kElementNames[7] = {"火", "水", "風", "土", "光", "闇", "星"};

// System sounds played at half volume, by entry.
constexpr int kHalfVolumeSounds[] = {86, 87, 88, 90, 91, 92, 93, 94, 98};
// After loading, entry 89 is set to play at kLowPitchHertz. Entry 89 is not in the half-volume
// list, which skips from 88 to 90.
constexpr int kLowPitchSound = 89;
constexpr int kLowPitchHertz = 12000;

// With i = 7 the path ends in "0007.bmp". snprintf cuts off a path longer than the 64-byte buffer
// instead of writing past it.
void LoadSprites() {
  char path[64];
  for (int i = 0; i < SPRITE_IMAGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/グラフィックス/%04d.bmp", i);
    g_SpriteImages[i] = LoadImageFile(path);
  }
}

// Goes through kCellSheets in table order, so the sheets load in start-up order.
void LoadCellSheets() {
  for (const CellSheet& s : kCellSheets)
    LoadImageCells(s.path, s.count, s.across, s.down, s.width, s.height, s.table);
}

// Backgrounds are numbered from 00, so index i loads haikei{i:02}.jpg. The menu background is
// loaded separately after them.
void LoadBackgrounds() {
  char path[64];
  for (int i = 0; i < BACKGROUND_IMAGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/背景/haikei%02d.jpg", i);
    g_BackgroundImages[i] = LoadImageFile(path);
  }
  g_MenuBackground = LoadImageFile("データ/背景/system.jpg");
}

// Fills g_EffectImages as follows: 0–13 hold the element bombs (for e = 2, 風, the A and B images
// go to 4 and 5), 14–22 hold kan01 to kan09, and 23 holds efe01. The array therefore needs room
// for at least 24 entries.
void LoadEffectsPanelsAndLogo() {
  char path[96];
  for (int e = 0; e < 7; ++e) {
    std::snprintf(path, sizeof path, "データ/グラフィックス/%s必２Ａ.bmp", kElementNames[e]);
    g_EffectImages[2 * e] = LoadImageFile(path);
    std::snprintf(path, sizeof path, "データ/グラフィックス/%s必２Ｂ.bmp", kElementNames[e]);
    g_EffectImages[2 * e + 1] = LoadImageFile(path);
  }
  // The kan files are numbered from 01, so slot 14 + i loads kan{i + 1}.
  for (int i = 0; i < 9; ++i) {
    std::snprintf(path, sizeof path, "データ/エフェクト・Ｂ/kan%02d.bmp", i + 1);
    g_EffectImages[14 + i] = LoadImageFile(path);
  }
  g_EffectImages[23] = LoadImageFile("データ/エフェクト・Ｂ/efe01.bmp");
  // Panel files are numbered from 1, so index 0 loads but_5_1.bmp and board_1_1.bmp.
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/文字数字/but_5_%d.bmp", i + 1);
    g_PanelTitleImages[i] = LoadImageFile(path);
  }
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/文字数字/board_1_%d.bmp", i + 1);
    g_PanelBoardImages[i] = LoadImageFile(path);
  }
  // kLogoGlyphFileNames comes from the generated logo_glyphs.h and must list LOGO_GLYPH_COUNT
  // names in the order g_LogoGlyphs is used.
  for (int i = 0; i < LOGO_GLYPH_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/ロゴ/%s.bmp", kLogoGlyphFileNames[i]);
    g_LogoGlyphs[i] = LoadImageFile(path);
  }
}

void LoadMusicAndSounds() {
  char path[96];
  for (int i = 0; i < MUSIC_TRACK_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/ＢＧＭ/%s.mid", kMusicFileNames[i]);
    g_MusicHandles[i] = LoadMusicMem(path);
  }
  // nextHalf moves through kHalfVolumeSounds in step with i. Because of that, the list must stay
  // in ascending order. An entry placed out of order would never match, and every entry after it
  // would be skipped as well. For example, i = 86 matches list item 0, and the next match can only
  // be 87.
  int nextHalf = 0;
  for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/効果音/%s.wav", kSoundFileNames[i]);
    g_SoundHandles[i] = LoadSoundFile(path, 3);
    if (nextHalf < int(sizeof kHalfVolumeSounds / sizeof *kHalfVolumeSounds) &&
        kHalfVolumeSounds[nextHalf] == i) {
      // Applied right after the sound loads, so this handle starts at the reduced volume before
      // anything plays it.
      SetSoundVolume(127, g_SoundHandles[i]);
      ++nextHalf;
    }
    if (i == kLowPitchSound) SetSoundFrequency(kLowPitchHertz, g_SoundHandles[i]);
  }
}

// Each color is made once here, and drawing code reuses the stored values instead of calling
// MakeColor again.
void MakeColors() {
  g_TextColor = MakeColor(255, 255, 255);
  g_ColorWhite = MakeColor(255, 255, 255);
  g_ColorBlack = MakeColor(0, 0, 0);
  g_ColorGrey50 = MakeColor(50, 50, 50);
  g_ColorRed = MakeColor(255, 0, 0);
  g_ColorBlue = MakeColor(0, 0, 255);
  g_ColorYellow = MakeColor(255, 255, 0);
  g_ColorGreen = MakeColor(0, 255, 0);
  g_ColorOrange = MakeColor(255, 155, 0);
  g_ColorMagenta = MakeColor(255, 0, 255);
  g_ColorGrey200 = MakeColor(200, 200, 200);
  g_ColorLightRed = MakeColor(255, 120, 120);
  g_ColorLightGreen = MakeColor(120, 255, 120);
  g_ColorLightBlue = MakeColor(120, 120, 255);
}

// Sets the default font's size, thickness, face and type one after another. kit_text's note says
// the default font is built on first use after a change, so the later setters come before any
// drawing uses it. A separate 15-pixel handle with the same face is kept in g_SmallFont.
void SetUpFonts() {
  SetDefaultFontSize(20);
  SetDefaultFontThickness(5);
  SetDefaultFontFace("HGP創英角ﾎﾟｯﾌﾟ体");
  SetDefaultFontType(3);
  g_SmallFont = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 15, 3, 3);
}

} // namespace

// Runs each loader once, in this order. Fonts and colors come last, after all file loading.
void LoadAssetTables() {
  LoadSprites();
  LoadCellSheets();
  LoadBackgrounds();
  LoadEffectsPanelsAndLogo();
  LoadMusicAndSounds();
  MakeColors();
  SetUpFonts();
}
