/*
 * Reads the header of each listable replay file once and copies the checked fields into per-slot
 * arrays that the replay browser reads. ScanReplayHeaders walks slots 0..63, reads each whole file
 * into g_FileBuffer and checks it with ReadReplayHeader. Only after the check passes does it call
 * StoreHeaderRow and set the slot's flag. SaveReplay and LoadReplay also write a slot's texts or
 * kills, so a later scan replaces them with what the file holds.
 */
#include "persistence/replay_scan.h"

#include "persistence/replay_files.h"
#include "platform/kit.h"

int g_ReplayExists[REPLAY_LIST_COUNT] = {};
char g_ReplayPilotNames[REPLAY_LIST_COUNT][REPLAY_PILOT_SIZE] = {};
char g_ReplayTitles[REPLAY_LIST_COUNT][REPLAY_TEXT_SIZE] = {};
char g_ReplayComment1[REPLAY_LIST_COUNT][REPLAY_TEXT_SIZE] = {};
char g_ReplayComment2[REPLAY_LIST_COUNT][REPLAY_TEXT_SIZE] = {};
char g_ReplayComment3[REPLAY_LIST_COUNT][REPLAY_TEXT_SIZE] = {};
int g_ReplayHdrScore[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrLevel[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrFrames[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrStage[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrKills[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrWeapon1[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrWeapon2[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrWeapon3[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrArmor[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrVernier[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrForce[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrEngine[REPLAY_LIST_COUNT] = {};
// These rows are indexed by ability index or weapon slot first, then by replay slot.
int g_ReplayHdrAbility[ABILITY_LEVEL_COUNT][REPLAY_LIST_COUNT] = {};
int g_ReplayHdrSupply[WEAPON_SLOT_COUNT][REPLAY_LIST_COUNT] = {};
int g_ReplayHdrSpec[WEAPON_SLOT_COUNT][REPLAY_LIST_COUNT] = {};
int g_ReplayHdrMagazine[WEAPON_SLOT_COUNT][REPLAY_LIST_COUNT] = {};
int g_ReplayHdrStarStone[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrCp[REPLAY_LIST_COUNT] = {};
int g_ReplayHdrStick[REPLAY_LIST_COUNT] = {};

namespace {

// A checked header into slot s's row (lines 1..43).
void StoreHeaderRow(int s, const ReplayHeaderImage& image) {
  CopyTextBounded(g_ReplayPilotNames[s], REPLAY_PILOT_SIZE, image.pilot);
  CopyTextBounded(g_ReplayTitles[s], REPLAY_TEXT_SIZE, image.texts[0]);
  CopyTextBounded(g_ReplayComment1[s], REPLAY_TEXT_SIZE, image.texts[1]);
  CopyTextBounded(g_ReplayComment2[s], REPLAY_TEXT_SIZE, image.texts[2]);
  CopyTextBounded(g_ReplayComment3[s], REPLAY_TEXT_SIZE, image.texts[3]);
  const int* n = image.numbers;
  g_ReplayHdrScore[s] = n[REPLAY_AT_SCORE];
  g_ReplayHdrLevel[s] = n[REPLAY_AT_LEVEL];
  g_ReplayHdrFrames[s] = n[REPLAY_AT_FRAMES];
  g_ReplayHdrStage[s] = n[REPLAY_AT_STAGE];
  g_ReplayHdrKills[s] = n[REPLAY_AT_KILLS];
  g_ReplayHdrWeapon1[s] = n[REPLAY_AT_WEAPON];
  g_ReplayHdrWeapon2[s] = n[REPLAY_AT_WEAPON + 1];
  g_ReplayHdrWeapon3[s] = n[REPLAY_AT_WEAPON + 2];
  g_ReplayHdrArmor[s] = n[REPLAY_AT_ARMOR];
  g_ReplayHdrVernier[s] = n[REPLAY_AT_ARMOR + 1];
  g_ReplayHdrForce[s] = n[REPLAY_AT_ARMOR + 2];
  g_ReplayHdrEngine[s] = n[REPLAY_AT_ARMOR + 3];
  for (int a = 0; a < ABILITY_LEVEL_COUNT; ++a) g_ReplayHdrAbility[a][s] = n[REPLAY_AT_ABILITY + a];
  for (int w = 0; w < WEAPON_SLOT_COUNT; ++w) {
    // The upgrades lie in groups of three per weapon slot: slot w = 1 reads positions 29, 30 and
    // 31.
    g_ReplayHdrSupply[w][s] = n[REPLAY_AT_UPGRADE + 3 * w];
    g_ReplayHdrSpec[w][s] = n[REPLAY_AT_UPGRADE + 3 * w + 1];
    g_ReplayHdrMagazine[w][s] = n[REPLAY_AT_UPGRADE + 3 * w + 2];
  }
  g_ReplayHdrStarStone[s] = n[REPLAY_AT_STAR_STONE];
  g_ReplayHdrCp[s] = n[REPLAY_AT_CP];
  // Positions 38..49 (seed, start EXP, slot figures, stone time) are not kept in the row;
  // LoadReplay reads them from the file again.
  g_ReplayHdrStick[s] = n[REPLAY_AT_STICK];
}

} // namespace

int ScanReplayHeaders() {
  static ReplayHeaderImage image;
  for (int s = 0; s < REPLAY_LIST_COUNT; ++s) {
    char path[REPLAY_PATH_SIZE];
    ReplayFilePath(s, path);
    // One whole read per file: nothing stays open, and a file that cannot be read is not listed.
    int size = 0;
    // The flag is cleared before the read, so a file that fails any later step stays unlisted
    // while its other fields keep their old values.
    g_ReplayExists[s] = 0;
    if (ReadWholeFile(path, g_FileBuffer, FILE_BUFFER_SIZE, &size) != 0) continue;
    TextCursor cursor;
    StartCursor(&cursor, g_FileBuffer, size);
    // Only the header is checked here; the input words after it are neither read nor checked.
    if (!ReadReplayHeader(&cursor, &image)) continue;
    StoreHeaderRow(s, image);
    g_ReplayExists[s] = 1;
  }
  return 0;
}
