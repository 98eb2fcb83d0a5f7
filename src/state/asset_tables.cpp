#include "state/asset_tables.h"

#include <cstdio>

#include "datagen/asset_names.h"
#include "datagen/logo_glyphs.h"
#include "platform/kit.h"

int g_SpriteImages[SPRITE_IMAGE_COUNT];
int g_BackgroundImages[BACKGROUND_IMAGE_COUNT];
int g_MenuBackground = -1;
int g_EffectImages[EFFECT_IMAGE_COUNT];
int g_PanelTitleImages[PANEL_IMAGE_COUNT];
int g_PanelBoardImages[PANEL_IMAGE_COUNT];
int g_LogoGlyphs[LOGO_GLYPH_COUNT];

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

int g_MusicHandles[MUSIC_TRACK_COUNT];
int g_SoundHandles[SOUND_EFFECT_COUNT];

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

int g_SmallFont = -1;


namespace {

// Files read so far by LoadAssetTables, and of them those that could not be used (the kit names
// each of those on the standard error output).
struct LoadTally {
  int files = 0;
  int refused = 0;
};
LoadTally g_Tally;

// Counts one file by the result of its loader: a handle, or 0 for a cell sheet; -1 refused.
int Tally(int result) {
  ++g_Tally.files;
  if (result == -1) ++g_Tally.refused;
  return result;
}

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
constexpr int kLowPitchSound = 89;
constexpr int kLowPitchHertz = 12000;

void LoadSprites() {
  char path[64];
  for (int i = 0; i < SPRITE_IMAGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/グラフィックス/%04d.bmp", i);
    g_SpriteImages[i] = Tally(LoadImageFile(path));
  }
}

void LoadCellSheets() {
  for (const CellSheet& s : kCellSheets)
    Tally(LoadImageCells(s.path, s.count, s.across, s.down, s.width, s.height, s.table));
}

void LoadBackgrounds() {
  char path[64];
  for (int i = 0; i < BACKGROUND_IMAGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/背景/haikei%02d.jpg", i);
    g_BackgroundImages[i] = Tally(LoadImageFile(path));
  }
  g_MenuBackground = Tally(LoadImageFile("データ/背景/system.jpg"));
}

void LoadEffectsPanelsAndLogo() {
  char path[96];
  for (int e = 0; e < 7; ++e) {
    std::snprintf(path, sizeof path, "データ/グラフィックス/%s必２Ａ.bmp", kElementNames[e]);
    g_EffectImages[2 * e] = Tally(LoadImageFile(path));
    std::snprintf(path, sizeof path, "データ/グラフィックス/%s必２Ｂ.bmp", kElementNames[e]);
    g_EffectImages[2 * e + 1] = Tally(LoadImageFile(path));
  }
  for (int i = 0; i < 9; ++i) {
    std::snprintf(path, sizeof path, "データ/エフェクト・Ｂ/kan%02d.bmp", i + 1);
    g_EffectImages[14 + i] = Tally(LoadImageFile(path));
  }
  g_EffectImages[23] = Tally(LoadImageFile("データ/エフェクト・Ｂ/efe01.bmp"));
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/文字数字/but_5_%d.bmp", i + 1);
    g_PanelTitleImages[i] = Tally(LoadImageFile(path));
  }
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/文字数字/board_1_%d.bmp", i + 1);
    g_PanelBoardImages[i] = Tally(LoadImageFile(path));
  }
  for (int i = 0; i < LOGO_GLYPH_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/ロゴ/%s.bmp", kLogoGlyphFileNames[i]);
    g_LogoGlyphs[i] = Tally(LoadImageFile(path));
  }
}

void LoadMusicAndSounds() {
  char path[96];
  for (int i = 0; i < MUSIC_TRACK_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/ＢＧＭ/%s.mid", kMusicFileNames[i]);
    g_MusicHandles[i] = Tally(LoadMusicMem(path));
  }
  int nextHalf = 0;
  for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) {
    std::snprintf(path, sizeof path, "データ/効果音/%s.wav", kSoundFileNames[i]);
    g_SoundHandles[i] = Tally(LoadSoundFile(path, 3));
    if (nextHalf < int(sizeof kHalfVolumeSounds / sizeof *kHalfVolumeSounds) &&
        kHalfVolumeSounds[nextHalf] == i) {
      SetSoundVolume(127, g_SoundHandles[i]);
      ++nextHalf;
    }
    if (i == kLowPitchSound) SetSoundFrequency(kLowPitchHertz, g_SoundHandles[i]);
  }
}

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

void SetUpFonts() {
  SetDefaultFontSize(20);
  SetDefaultFontThickness(5);
  SetDefaultFontFace(GAME_FONT_FACE);
  SetDefaultFontType(3);
  g_SmallFont = CreateFontToHandle(GAME_FONT_FACE, 15, 3, 3);
}

} // namespace

int LoadAssetTables() {
  g_Tally = LoadTally();
  BeginFileAllowance();
  LoadSprites();
  LoadCellSheets();
  LoadBackgrounds();
  LoadEffectsPanelsAndLogo();
  LoadMusicAndSounds();
  MakeColors();
  SetUpFonts();
  EndFileAllowance();
  // A stop request leaves the files after it unread: they are not counted as refused.
  if (g_Tally.refused > 0 && StopRequested() == 0) {
    char folder[512];
    if (GetKitAbsolutePath(DATA_FOLDER, folder, sizeof folder) != 0)
      std::snprintf(folder, sizeof folder, "%s", DATA_FOLDER);
    // The files the allowance could not afford are named in one line a kind, not one by one.
    static constexpr struct {
      int kind;
      const char *one, *many;
    } kKinds[] = {{LEFT_UNREAD_PICTURES, "picture", "pictures"},
                  {LEFT_UNREAD_TRACKS, "track", "tracks"},
                  {LEFT_UNREAD_SOUNDS, "sound", "sounds"}};
    char firstLeft[3][256];
    int left[3], leftInAll = 0;
    for (int k = 0; k < 3; ++k) {
      left[k] = FilesLeftUnread(kKinds[k].kind, firstLeft[k], sizeof firstLeft[k]);
      leftInAll += left[k];
    }
    const int named = g_Tally.refused - leftInAll;
    char line[1024];
    if (named > 0) {
      std::snprintf(line, sizeof line,
                    "%d of the %d files of %s could not be used (each is named above); the game "
                    "goes on without them",
                    named, g_Tally.files, folder);
      WriteKitMessage(line);
    }
    for (int k = 0; k < 3; ++k) {
      if (left[k] == 0) continue;
      char first[512];
      if (GetKitAbsolutePath(firstLeft[k], first, sizeof first) != 0)
        std::snprintf(first, sizeof first, "%s", firstLeft[k]);
      std::snprintf(line, sizeof line,
                    "%d %s %s left unread, the first %s: loading %s would take the start more "
                    "work than it allows; the game goes on without %s",
                    left[k], left[k] == 1 ? kKinds[k].one : kKinds[k].many,
                    left[k] == 1 ? "was" : "were", first, left[k] == 1 ? "it" : "them",
                    left[k] == 1 ? "it" : "them");
      WriteKitMessage(line);
    }
  }
  return g_Tally.refused;
}
