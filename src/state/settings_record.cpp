/*
 * Defaults without a save file: enemy boxes in pattern 1, translucent popups and status row, name
 * and comment prompts off, and the normal title. Every other option is 0.
 */
#include "state/settings_record.h"

int g_SettingFrameColor = 0;
int g_SettingEnemyHitboxView = 1;
int g_SettingShotHitboxView = 0;
int g_SettingPopupView = 1;
int g_SettingScoreView = 1;
int g_SettingSoundEffects = 0;
int g_SettingExpConversion = 0;
int g_SettingAnalogStick = 0;
int g_SettingBgmOff = 0;
int g_SettingOverlayFlags = 0;
int g_SettingBackground = 0;
int g_SettingDrawSkip = 0;
int g_SettingHideHelp = 0;
int g_SettingCommentOff = 1;
int g_SettingTitleMode = 1;
