// The game's folder as a whole: the lock that keeps a second game out of it while one runs, and
// the removal of the temporary files that interrupted writes of the game's files left there.
#pragma once

// The lock file in the save folder. Its content means nothing; the lock on it is what counts.
constexpr const char* FOLDER_LOCK_PATH = "セーブデータ保存用/pokerone.lock";

// Takes the folder's lock for the rest of the program. Returns 0 when this game holds it, 1 when
// another running game holds it (this one must not touch the folder's files), -1 when it cannot
// be taken (no save folder, a lock file that cannot be opened): the game then runs without it,
// as it did before, after a line on the standard error output.
constexpr int FOLDER_LOCK_HELD = 0;
constexpr int FOLDER_LOCK_TAKEN = 1;
int LockGameFolder();

// Removes the temporary files of the game's own writes (the save, loadout, replay and link
// page files and screenshots) that a crash or a kill left before their rename. Only files of
// exactly those names are removed. Call it with the folder's lock held. Returns how many.
int RemoveWriteLeftovers();
