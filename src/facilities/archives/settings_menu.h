// The settings screen: the sixteen options as rows of value cells (eight rows, a left and a
// right group); pointing at a value explains it in the panel, key 1 makes it current. Some
// values open only with a set-up document owned (items 12..22), the title row only once stage
// 10 is cleared, its third value only with the hidden title unlocked.
#pragma once

enum SettingOptionId {
  SETTING_FRAME_COLOR,
  SETTING_ENEMY_HITBOX,
  SETTING_POPUP,
  SETTING_SCORE,
  SETTING_SOUND_EFFECTS,
  SETTING_EXP_CONVERSION,
  SETTING_BACKGROUND,
  SETTING_HELP,
  SETTING_FPS,
  SETTING_SHOT_HITBOX,
  SETTING_STICK,
  SETTING_MUSIC,
  SETTING_COMMENT,
  SETTING_TITLE,
  SETTING_CAPTION,
  SETTING_DRAW_SKIP,
  SETTING_OPTION_COUNT
};

constexpr int SETTING_MUSIC_STOPPED = 144; // music off stops handles 0..143

// The cell of value v of an option.
int SettingCell(int option, int value);
// How many values an option has.
int SettingValueCount(int option);
// The option and value on a cell; 0 when the cell holds no value.
int SettingAtCell(int cell, int* option, int* value);
// The option's current value (the FPS and caption options read their bit of the packed flags).
int SettingCurrentValue(int option);
// Whether value v of an option may be chosen now.
int SettingValueOpen(int option, int value);
// Whether the row shows at all (its plates, highlight and caption): its first value is open.
int SettingRowShown(int option);
// Key 1 on an open value: the value becomes current (music off also stops the music).
void ChooseSettingValue(int option, int value);

// Opened from the archives; returns on key 2. Quits with a save.
void RunSettingsMenu();
// One frame; 1 when key 2 left the screen.
int RunSettingsFrame();
