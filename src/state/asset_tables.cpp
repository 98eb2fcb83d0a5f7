#include "state/asset_tables.h"

#include <cstdio>
#include <string>
#include <vector>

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

// Files loaded so far by LoadAssetTables, and of them those that could not be used: refused (the
// kit names each on the standard error output) or left out by the start (the kit counts them by
// kind and reason).
struct LoadTally {
  int files = 0;
  int failed = 0;
};
LoadTally g_Tally;

// Counts one file by the result of its loader: a handle, or 0 for a cell sheet; -1 not used.
int Tally(int result) {
  ++g_Tally.files;
  if (result == -1) ++g_Tally.failed;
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

// The data folder's files by kind, each path with the loader that takes it, in start-up order:
// the start lists them to its plan before it loads any.
enum class Loader { kImage, kCells, kMusic, kSound };
struct DataFile {
  std::string path;
  Loader loader;
  int* handle;             // kImage, kMusic, kSound
  const CellSheet* sheet;  // kCells
};

void AddFile(std::vector<DataFile>* files, Loader loader, int* handle, const char* format,
             const char* name = nullptr, int number = 0) {
  char path[96];
  if (name != nullptr)
    std::snprintf(path, sizeof path, format, name);
  else
    std::snprintf(path, sizeof path, format, number);
  files->push_back(DataFile{path, loader, handle, nullptr});
}

std::vector<DataFile> PictureFiles() {
  std::vector<DataFile> files;
  for (int i = 0; i < SPRITE_IMAGE_COUNT; ++i)
    AddFile(&files, Loader::kImage, &g_SpriteImages[i], "データ/グラフィックス/%04d.bmp", nullptr, i);
  for (const CellSheet& s : kCellSheets) files.push_back(DataFile{s.path, Loader::kCells, nullptr, &s});
  for (int i = 0; i < BACKGROUND_IMAGE_COUNT; ++i)
    AddFile(&files, Loader::kImage, &g_BackgroundImages[i], "データ/背景/haikei%02d.jpg", nullptr, i);
  files.push_back(DataFile{"データ/背景/system.jpg", Loader::kImage, &g_MenuBackground, nullptr});
  for (int e = 0; e < 7; ++e) {
    AddFile(&files, Loader::kImage, &g_EffectImages[2 * e], "データ/グラフィックス/%s必２Ａ.bmp",
            kElementNames[e]);
    AddFile(&files, Loader::kImage, &g_EffectImages[2 * e + 1], "データ/グラフィックス/%s必２Ｂ.bmp",
            kElementNames[e]);
  }
  for (int i = 0; i < 9; ++i)
    AddFile(&files, Loader::kImage, &g_EffectImages[14 + i], "データ/エフェクト・Ｂ/kan%02d.bmp",
            nullptr, i + 1);
  files.push_back(DataFile{"データ/エフェクト・Ｂ/efe01.bmp", Loader::kImage, &g_EffectImages[23], nullptr});
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i)
    AddFile(&files, Loader::kImage, &g_PanelTitleImages[i], "データ/文字数字/but_5_%d.bmp", nullptr,
            i + 1);
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i)
    AddFile(&files, Loader::kImage, &g_PanelBoardImages[i], "データ/文字数字/board_1_%d.bmp", nullptr,
            i + 1);
  for (int i = 0; i < LOGO_GLYPH_COUNT; ++i)
    AddFile(&files, Loader::kImage, &g_LogoGlyphs[i], "データ/ロゴ/%s.bmp", kLogoGlyphFileNames[i]);
  return files;
}

std::vector<DataFile> MusicFiles() {
  std::vector<DataFile> files;
  for (int i = 0; i < MUSIC_TRACK_COUNT; ++i)
    AddFile(&files, Loader::kMusic, &g_MusicHandles[i], "データ/ＢＧＭ/%s.mid", kMusicFileNames[i]);
  return files;
}

std::vector<DataFile> SoundFiles() {
  std::vector<DataFile> files;
  for (int i = 0; i < SOUND_EFFECT_COUNT; ++i)
    AddFile(&files, Loader::kSound, &g_SoundHandles[i], "データ/効果音/%s.wav", kSoundFileNames[i]);
  return files;
}

// Lists a kind's files to the start's plan. The music keeps the title's track above all (looked at
// first, admitted whenever it fits alone): it is the first thing a player hears.
void PlanFiles(int kind, const std::vector<DataFile>& files) {
  std::vector<const char*> paths;
  paths.reserve(files.size());
  int titleTrack = -1;
  for (const DataFile& f : files) {
    if (kind == LEFT_UNREAD_TRACKS && f.handle == &g_MusicHandles[MUSIC_TITLE])
      titleTrack = int(paths.size());
    paths.push_back(f.path.c_str());
  }
  PlanStartFiles(kind, paths.data(), int(paths.size()), titleTrack);
}

void LoadFiles(const std::vector<DataFile>& files) {
  for (const DataFile& f : files) {
    switch (f.loader) {
    case Loader::kImage: *f.handle = Tally(LoadImageFile(f.path.c_str())); break;
    case Loader::kCells: {
      const CellSheet& s = *f.sheet;
      Tally(LoadImageCells(s.path, s.count, s.across, s.down, s.width, s.height, s.table));
      break;
    }
    case Loader::kMusic: *f.handle = Tally(LoadMusicMem(f.path.c_str())); break;
    case Loader::kSound: *f.handle = Tally(LoadSoundFile(f.path.c_str(), 3)); break;
    }
  }
}

// The system sounds played at half volume, and the one played low.
void TuneSounds() {
  for (const int i : kHalfVolumeSounds) SetSoundVolume(127, g_SoundHandles[i]);
  SetSoundFrequency(kLowPitchHertz, g_SoundHandles[kLowPitchSound]);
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


// Why a kind's files were left out, in the order the lines are written.
enum class LeftOut { kAllowance, kMemory, kTime };

int FilesLeftOutFor(LeftOut why, int kind, char* first, int capacity) {
  switch (why) {
  case LeftOut::kAllowance: return FilesLeftUnread(kind, first, capacity);
  case LeftOut::kMemory: return FilesLeftForMemory(kind, first, capacity);
  default: return FilesLeftForTime(kind, first, capacity);
  }
}

constexpr LeftOut kLeftOutReasons[] = {LeftOut::kAllowance, LeftOut::kMemory, LeftOut::kTime};

int CountFilesLeftOut() {
  int left = 0;
  for (const LeftOut why : kLeftOutReasons)
    for (int kind : {LEFT_UNREAD_PICTURES, LEFT_UNREAD_TRACKS, LEFT_UNREAD_SOUNDS})
      left += FilesLeftOutFor(why, kind, nullptr, 0);
  return left;
}

// One line for each kind and reason that lost files (the allowance, the kind's memory budget, the
// processor time): how many, the first by its absolute path, why, and which files would load them.
void ReportFilesLeftOut() {
  static constexpr struct {
    int kind;
    // The kinds planned before it, and those of them to make cheaper; what of a file its memory
    // follows.
    const char *one, *many, *before, *cheaper, *measure;
  } kKinds[] = {{LEFT_UNREAD_PICTURES, "picture", "pictures", "", "", "pixels"},
                {LEFT_UNREAD_TRACKS, "track", "tracks", "the pictures", "pictures", "size"},
                {LEFT_UNREAD_SOUNDS, "sound", "sounds", "the pictures and the tracks",
                 "pictures or tracks", "length"}};
  for (const LeftOut why : kLeftOutReasons) {
    for (const auto& k : kKinds) {
      char firstLeft[256];
      const int left = FilesLeftOutFor(why, k.kind, firstLeft, sizeof firstLeft);
      if (left == 0) continue;
      char first[512], cause[512], line[1280];
      if (GetKitAbsolutePath(firstLeft, first, sizeof first) != 0)
        std::snprintf(first, sizeof first, "%s", firstLeft);
      const bool one = left == 1;
      const char* them = one ? "it" : "them";
      switch (why) {
      case LeftOut::kAllowance:
        if (LeftUnreadForEarlierKinds(k.kind) != 0) {
          std::snprintf(cause, sizeof cause,
                        "loading %s would take the start more work than it allows, as %s took "
                        "the most of it (cheaper %s would leave room for %s)",
                        them, k.before, k.cheaper, them);
        } else {
          std::snprintf(cause, sizeof cause,
                        "loading %s would take the start more work than it allows (cheaper %s "
                        "would leave room for %s)",
                        them, k.many, them);
        }
        break;
      case LeftOut::kMemory: {
        // How much smaller the kind's files would all load: what its budget had left against what
        // they would hold together, and its part of the allowance against their work.
        long long asked = 0, had = 0;
        const int percent = FilesMemoryAsked(k.kind, &asked, &had);
        char most[64];
        if (percent >= 1) {
          std::snprintf(most, sizeof most, "at most %d%%", percent);
        } else {
          std::snprintf(most, sizeof most, "less than 1%%");
        }
        std::snprintf(cause, sizeof cause,
                      "the %s would take %lld MB of memory, and the game has %lld MB for them "
                      "(%s of %s of their %s would all load)",
                      k.many, (asked + (1 << 20) - 1) >> 20, had >> 20, k.many, most, k.measure);
        break;
      }
      case LeftOut::kTime:
        std::snprintf(cause, sizeof cause,
                      "the start ran out of processor time on this machine while loading %s "
                      "(other programs may be using the processor; a faster machine, or cheaper "
                      "files, would load %s)",
                      them, them);
        break;
      }
      std::snprintf(line, sizeof line,
                    "%d %s %s left unread, the first %s: %s; the game goes on without %s", left,
                    one ? k.one : k.many, one ? "was" : "were", first, cause, them);
      WriteKitMessage(line);
    }
  }
}

} // namespace

int LoadAssetTables() {
  g_Tally = LoadTally();
  BeginFileAllowance();
  // Every kind's files are listed before any is loaded, so that what a kind cannot afford are
  // its costliest files, whatever their slots.
  const std::vector<DataFile> pictures = PictureFiles(), music = MusicFiles(), sounds = SoundFiles();
  PlanFiles(LEFT_UNREAD_PICTURES, pictures);
  PlanFiles(LEFT_UNREAD_TRACKS, music);
  PlanFiles(LEFT_UNREAD_SOUNDS, sounds);
  LoadFiles(pictures);
  LoadFiles(music);
  LoadFiles(sounds);
  TuneSounds();
  MakeColors();
  SetUpFonts();
  EndFileAllowance();
  // After a stop request nothing is written: the files after it were left unread, not refused.
  if (g_Tally.failed > 0 && StopRequested() == 0) {
    char folder[512];
    if (GetKitAbsolutePath(DATA_FOLDER, folder, sizeof folder) != 0)
      std::snprintf(folder, sizeof folder, "%s", DATA_FOLDER);
    const int named = g_Tally.failed - CountFilesLeftOut();
    char line[1024];
    if (named > 0) {
      std::snprintf(line, sizeof line,
                    "%d of the %d files of %s could not be used (each is named above); the game "
                    "goes on without them",
                    named, g_Tally.files, folder);
      WriteKitMessage(line);
    }
    ReportFilesLeftOut();
  }
  return g_Tally.failed;
}
