// The game's folder as a whole: the lock that keeps a second game out of it while one runs, and
// the removal of the temporary files that interrupted writes of the game's files left there.
#pragma once

// The folder whose lock stands for the whole game folder: the save folder itself, so that no
// file in it (or missing from it) can defeat the lock.
constexpr const char* FOLDER_LOCK_PATH = "セーブデータ保存用";

// Takes the folder's lock for the rest of the program, and the lock of every folder that a
// save, loadout or link page file kept elsewhere through a symbolic link leads into (two game
// folders whose saves lead to one file are one folder). Returns 0 when this game holds them, 1
// when another running game holds one of them (this one must not touch the folder's files), -1
// when the folder's lock cannot be taken (no save folder, a file in its place): the game then
// runs without it after a line on the standard error output, and removes no leftovers.
constexpr int FOLDER_LOCK_HELD = 0;
constexpr int FOLDER_LOCK_TAKEN = 1;
constexpr int FOLDER_LOCK_NONE = -1;
int LockGameFolder();

// The folder LockGameFolder found held by another game: FOLDER_LOCK_PATH, or the folder (absolute)
// that one of the game's files leads into through a link.
const char* GameFolderHeldAt();
// The game's file whose link leads into the folder another game holds, or "" when that is the
// game's own folder.
const char* GameFolderHeldThrough();

// Removes the temporary files of the game's own writes (the save, loadout, replay and link
// page files and screenshots, and beside the files that links among them lead to) that a crash
// or a kill left before their rename. Only names the game's writer marks as its own are removed.
// Removes nothing unless LockGameFolder took the lock: another game may be writing them. Returns
// how many.
int RemoveWriteLeftovers();
