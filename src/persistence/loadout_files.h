// The 20 loadout files: a name, three comment lines and the numbers of one complete loadout
// with their check value, saved from and loaded into the live loadout; LoadoutFileSlots holds
// their texts and the preview of the file under the pointer.
#pragma once

#include "persistence/file_fields.h"

constexpr int LOADOUT_FILE_COUNT = 20;
constexpr int LOADOUT_NAME_SIZE = 31;    // 30 bytes of text and the terminator
constexpr int LOADOUT_COMMENT_SIZE = 61; // 60 bytes of text and the terminator
constexpr int LOADOUT_PATH_SIZE = 64;

// ---- LoadoutFileSlots ----
extern char g_EquipSetNames[LOADOUT_FILE_COUNT][LOADOUT_NAME_SIZE];
extern char g_EquipSetComment1[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE];
extern char g_EquipSetComment2[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE];
extern char g_EquipSetComment3[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE];
// The preview of the file last peeked: its stats with parts (engine -1 when nothing was read),
// effective levels, weapon types (0: none), upgrade levels per weapon slot and star stone.
extern int g_PreviewArmor, g_PreviewVernier, g_PreviewForce, g_PreviewEngine;
// 1 when the file last peeked held a loadout, 0 when it held none (new, empty or short). A
// saved loadout may itself have an engine of -1, so the engine cannot tell.
extern int g_PreviewHeld;
extern int g_PreviewAbility[14];
extern int g_PreviewWeapon[3];
extern int g_PreviewSupply[3];
extern int g_PreviewSpec[3];
extern int g_PreviewMagazine[3];
extern int g_PreviewStarStone;

// "セーブデータ保存用/soubi_NN.eqp" of file number n (1..20).
void LoadoutFilePath(int fileNumber, char path[LOADOUT_PATH_SIZE]);

// All three work on file number g_WorkIndex (1..20; any other number does nothing) and
// return 0. Only "no such file" is a missing file: a file that stands there but cannot be read
// ends the program (exit code 1, no message) untouched, as does one that cannot be written or
// created; the path and the system's reason go to the standard error output.
// Asks for the name and comments (unless the comment setting is off), then writes the live
// loadout. A file that cannot be written keeps its old content; a window closed during the
// questions writes nothing.
int SaveLoadoutFile();
// Reads the file into the row texts and the live loadout. A missing file changes nothing; a
// file without a loadout (an empty one) changes nothing and plays the refusal sound; a damaged
// file or one whose check value does not match ends the program (exit code 1, no message)
// with nothing changed.
int LoadLoadoutFile();
// Reads the file's texts into its rows and its figures into the preview; a missing file is
// created empty and shows as empty.
int PeekLoadoutFile();
