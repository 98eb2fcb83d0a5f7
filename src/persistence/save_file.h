// The save file: the whole persistent state of the player, 1,193 decimal lines in a fixed order
// and a check value as line 1,194.
#pragma once

#include "persistence/file_fields.h"

constexpr const char* SAVE_FILE_PATH = "セーブデータ保存用/qd_save.dat";
constexpr int SAVE_LINE_COUNT = SAVE_NUMBER_COUNT + 1;

// Writes the save file from the live values, then the link page. Every value is written within
// the range its reader accepts (one outside is stored at the nearest bound and reported on the
// standard error output), so the game never writes a file it would refuse. A file that cannot
// be written shows "セーブデータを作成します" and "一度終了します" and ends the program (exit
// code 1), with the path and the system's reason on the standard error output; the old file
// stays as it was.
int SaveGameData();

// Reads the save file over the live values. Only "no such file" is a missing file: it is created
// empty (when even that fails, the reason goes to the standard error output and the first save
// point ends the program) and every value keeps what it held; a file without a single number
// counts as missing too. A file that stands there but cannot be read (no permission, a folder or
// FIFO in its place, an I/O error) is never taken for a first start: it shows the notice of a
// file that cannot be opened, as SaveGameData does, and ends the program untouched. A short file,
// a malformed or out-of-range number, or a check value that does not match (unless the CP line
// holds the override value) shows the tamper notice and ends the program (exit code 1) with no
// value changed. Returns 0.
int LoadGameData();

// The save file's text of the live values, each within its range (no write). Returns its
// length, -1 when it does not fit `capacity`.
int FormatSaveFile(char* buffer, int capacity);
