// The save file: the whole persistent state of the player, 1,193 decimal lines in a fixed order
// and a check value as line 1,194.
#pragma once

#include "persistence/file_fields.h"

constexpr const char* SAVE_FILE_PATH = "セーブデータ保存用/qd_save.dat";
constexpr int SAVE_LINE_COUNT = SAVE_NUMBER_COUNT + 1;

// Writes the save file from the live values, then the link page. A file that cannot be written
// shows "セーブデータを作成します" and "一度終了します" and ends the program (exit code 1); the
// old file stays as it was.
int SaveGameData();

// Reads the save file over the live values. A missing file is created empty; a file without a
// single number counts as missing: every value keeps what it held. A short file, a malformed or
// out-of-range number, or a check value that does not match (unless the CP line holds the
// override value) shows the tamper notice and ends the program (exit code 1) with no value
// changed. Returns 0.
int LoadGameData();

// The save file's text of the live values (no write). Returns its length, -1 when it does not
// fit `capacity`.
int FormatSaveFile(char* buffer, int capacity);
