// AssetTables: every handle loaded once at start-up and kept until the process ends. A file that
// failed to load leaves -1 in its slot; every draw or play with -1 does nothing.
#pragma once

constexpr int SPRITE_IMAGE_COUNT = 191;
constexpr int BACKGROUND_IMAGE_COUNT = 26;
constexpr int EFFECT_IMAGE_COUNT = 24;
constexpr int PANEL_IMAGE_COUNT = 4;
constexpr int LOGO_GLYPH_COUNT = 16;
constexpr int MUSIC_TRACK_COUNT = 145;
constexpr int SOUND_EFFECT_COUNT = 109;

extern int g_SpriteImages[SPRITE_IMAGE_COUNT];
extern int g_BackgroundImages[BACKGROUND_IMAGE_COUNT];
extern int g_MenuBackground;
extern int g_EffectImages[EFFECT_IMAGE_COUNT];
extern int g_PanelTitleImages[PANEL_IMAGE_COUNT];
extern int g_PanelBoardImages[PANEL_IMAGE_COUNT];
extern int g_LogoGlyphs[LOGO_GLYPH_COUNT];

// Cell sheets.
extern int g_ExplosionFrames1[16];
extern int g_ExplosionFrames2[8];
extern int g_ExplosionFrames3[16];
extern int g_ExplosionFrames4[8];
extern int g_ExplosionFrames5[10];
extern int g_ExplosionFrames6[16];
extern int g_ExplosionFrames7[7];
extern int g_ExplosionFrames8[6];
extern int g_ExplosionFrames9[8];
extern int g_ExplosionFrames10[8];
extern int g_ExplosionFrames11[8];
extern int g_BulletSprites[32];
extern int g_ShotSprites[75];
extern int g_WeaponIcons[60];
extern int g_SystemIcons[90];
extern int g_PartIcons[65];
extern int g_SkillIcons[20];
extern int g_FrameIcons[24];
extern int g_ZodiacIcons[15];
extern int g_FacilityIcons[25];
extern int g_BookIcons[25];
extern int g_LetterGlyphs[156];
extern int g_DigitGlyphs[70];

extern int g_MusicHandles[MUSIC_TRACK_COUNT];
extern int g_SoundHandles[SOUND_EFFECT_COUNT];

// Music ranges: 0-17 stage tracks, 18-37 boss tracks, 38-137 the menu pool.
constexpr int MUSIC_MENU_FIRST = 38;
constexpr int MUSIC_TITLE = 138;
constexpr int MUSIC_ENDING = 139;
constexpr int MUSIC_JINGLE_FIRST = 140;

// Colours (MakeColor values). g_TextColor is the only one that changes.
extern int g_TextColor;
extern int g_ColorWhite;
extern int g_ColorBlack;
extern int g_ColorGrey50;
extern int g_ColorRed;
extern int g_ColorBlue;
extern int g_ColorYellow;
extern int g_ColorGreen;
extern int g_ColorOrange;
extern int g_ColorMagenta;
extern int g_ColorGrey200;
extern int g_ColorLightRed;
extern int g_ColorLightGreen;
extern int g_ColorLightBlue;

// The face of the default font (size 20) and of the smaller font (size 15) beside it.
constexpr const char* GAME_FONT_FACE = "HGP創英角ﾎﾟｯﾌﾟ体";
extern int g_SmallFont;

// The folder, relative to the working folder, that every picture, sound and music file is read
// from.
constexpr char DATA_FOLDER[] = "データ";

// Loads every picture and cell sheet, music track and sound, in that order, then the colours and
// fonts. Every file refused is named on the standard error output by the kit, and a line counts
// them; the files the start left out (for its allowance of work, a kind's memory budget or the
// processor time) are counted in a line for each kind and reason. The game goes on without them.
// Returns how many files could not be used, refused or left out.
int LoadAssetTables();
