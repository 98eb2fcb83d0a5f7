// Replay files: one recorded sortie (pilot, title and comments, a summary of the result, the
// loadout and stick setting it was flown with, the battle seed, the start EXP) and one input
// word per battle frame. SaveReplay writes the pending recording to the first free name;
// LoadReplay puts a stored replay into the live state for a playback.
#pragma once

#include "persistence/file_text.h"
#include "persistence/replay_scan.h"

constexpr int REPLAY_SLOT_COUNT = 100; // replay_00 .. replay_99
constexpr int REPLAY_PATH_SIZE = 64;
constexpr int REPLAY_HEADER_NUMBERS = 50; // lines 6..55
constexpr int REPLAY_LOADOUT_NUMBERS = 45; // lines 11..55
// The word of a frame with no key and the stick centred.
constexpr int REPLAY_NEUTRAL_WORD = (1000 << 8) + (1000 << 19);

// Positions in the header numbers (line L at L - 6).
constexpr int REPLAY_AT_SCORE = 0;
constexpr int REPLAY_AT_LEVEL = 1;
constexpr int REPLAY_AT_FRAMES = 2;
constexpr int REPLAY_AT_STAGE = 3;
constexpr int REPLAY_AT_KILLS = 4;
constexpr int REPLAY_AT_WEAPON = 5;   // three weapon types
constexpr int REPLAY_AT_ARMOR = 8;    // armor, vernier, force, engine
constexpr int REPLAY_AT_ABILITY = 12; // fourteen effective levels
constexpr int REPLAY_AT_UPGRADE = 26; // per weapon slot: Supply+, Spec+, Magazine+
constexpr int REPLAY_AT_STAR_STONE = 35;
constexpr int REPLAY_AT_CP = 36;
constexpr int REPLAY_AT_STICK = 37;
constexpr int REPLAY_AT_SEED = 38;
constexpr int REPLAY_AT_START_EXP = 39;
constexpr int REPLAY_AT_SLOT_FIGURES = 40; // per weapon slot: regeneration class, cost, interval
constexpr int REPLAY_AT_STONE_TIME = 49;

// The five texts and 50 header numbers of a replay file, checked.
struct ReplayHeaderImage {
  char pilot[REPLAY_PILOT_SIZE];
  char texts[4][REPLAY_TEXT_SIZE]; // title, comments 1..3
  int numbers[REPLAY_HEADER_NUMBERS];
};
// The 50 header numbers with their ranges, in file order; `storage` holds REPLAY_HEADER_NUMBERS
// entries. The loadout lines point at the live values a playback loads them into.
void CollectReplayHeaderFields(FieldList* fields, FileField* storage);
// Reads and checks the header: five texts, then 50 numbers each within its range, the weapon
// slots' figures those of their weapon types' rows in WEAPON_TABLE and the star stone time that
// of its stone's row in STAR_STONE_TABLE (the rows the garage copies them from).
bool ReadReplayHeader(TextCursor* cursor, ReplayHeaderImage* image);

// "リプレイ保存用/replay_NN.txt" of slot 0..99.
void ReplayFilePath(int slot, char path[REPLAY_PATH_SIZE]);

// The loadout lines of the sortie being recorded. The sortie calls it right before RunBattle,
// after the seed, the start EXP and the stage are stored, so that a replay saved later holds
// what the battle was flown with even when the garage or the settings changed meanwhile.
extern int g_ReplaySortieValues[REPLAY_LOADOUT_NUMBERS];
extern int g_ReplaySortieTaken; // 1 while g_ReplaySortieValues belong to the pending recording
int SnapshotReplayLoadout();

// Writes the pending recording to the first free name of the 100 (asking for the title and
// comments unless the comment setting is off). A name is free only when nothing stands there: a
// file that cannot be read, or a folder in its place, is taken and never replaced, and so is a
// name that another game takes while this one asks its questions. Returns 0
// when written. Returns -1 with the refusal sound when every name is taken or the file cannot be
// written (the path and the system's reason then go to the standard error output), and -1 when
// the window was closed during the questions; the recording stays pending then and the caller
// keeps g_ReplayRecording at 1.
int SaveReplay();
// Writes a finished replay file to the first free name from `slot` on. Each name is claimed
// with the finished file in one step, so a name that another writer took since it was seen
// free is passed over, never replaced. Returns the slot written, or -1 when no name is left or
// the write failed (the path and the system's reason then go to the standard error output).
int WriteReplayToFreeName(int slot, const char* data, int size);

// Loads slot g_CurrentSlot (0..63) for a playback: its texts and kills into the slot's header
// row, its loadout, stick setting, seed and start EXP (into g_Exp) into the live state, its
// stage id, frame count and words (words beyond those stored read as the neutral word).
// Returns 0. A file that fails its checks changes nothing, plays the refusal sound and returns
// -1: the caller does not start the battle. A file gone since the scan, or one that cannot be
// read any more, ends the program (exit code 1) with the path and the system's reason on the
// standard error output.
int LoadReplay();
