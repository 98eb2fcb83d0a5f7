// Settings: the player's sixteen options, in fifteen integers (g_SettingOverlayFlags packs two:
// bit 0 hides the screenshot caption, bit 1 shows the frame-rate figure). Only the settings
// screen and the save file write them; every reader reads them at the moment it needs them.
// The initial values are the defaults that stand without a save file.
#pragma once

extern int g_SettingFrameColor;        // 0 white, 1 red, 2 blue, 3 green menu panels
extern int g_SettingEnemyHitboxView;   // 0 none, 1..3 the pattern of the enemy boxes
extern int g_SettingShotHitboxView;    // bit 0 own shots, bit 1 enemy bullets
extern int g_SettingPopupView;         // 0 solid, 1 translucent, 2 hidden
extern int g_SettingScoreView;         // 0 solid, 1 translucent, 2 no status row
extern int g_SettingSoundEffects;      // 0 all, 1 none of the own weapons', 2 none
extern int g_SettingExpConversion;     // 0 half at a clear, 1 all after every battle, 2 never
extern int g_SettingAnalogStick;       // 1: the stick steers the ship (stored in replays)
extern int g_SettingBgmOff;            // 1: no music
extern int g_SettingOverlayFlags;      // bit 0 no screenshot caption, bit 1 frame-rate figure
extern int g_SettingBackground;        // 0 normal, 1 no scrolling, 2 grid lines
extern int g_SettingDrawSkip;          // 1: odd battle frames are not presented outside a skill
extern int g_SettingHideHelp;          // 1: the menus' help lines are hidden
extern int g_SettingCommentOff;        // 1: no name or comment prompts when saving files
extern int g_SettingTitleMode;         // 0 no title, 1 normal title, 2 alternate title

// The two options packed in g_SettingOverlayFlags.
inline int ScreenshotCaptionHidden() { return g_SettingOverlayFlags % 2; }
inline int FrameRateShown() { return g_SettingOverlayFlags > 1; }
