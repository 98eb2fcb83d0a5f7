#include "persistence/replay_files.h"

#include <cstdio>

#include "platform/kit.h"
#include "state/battle_state.h"
#include "state/campaign_state.h"
#include "state/loadout.h"
#include "state/replay_state.h"
#include "state/settings_record.h"
#include "state/star_stone_table.h"
#include "state/startup_config.h"
#include "state/weapon_table.h"
#include "state/work_registers.h"

int g_ReplaySortieValues[REPLAY_LOADOUT_NUMBERS] = {};
int g_ReplaySortieTaken = 0;

namespace {

constexpr int kStageMax = 19;
constexpr int kLevelLineMin = -1, kLevelLineMax = 98;
constexpr int kEffectiveLevelMax = ABILITY_LEVEL_CAP + 5; // with the set bonuses of parts
constexpr int kPromptX = 40, kPromptY = 420, kPromptBytes = 20;

// Lines 11..55 with their ranges. Loading puts the start EXP into g_Exp; writing takes it from
// g_ReplayStartExp.
void CollectReplayLoadoutFields(FieldList* f, FileField* storage, bool forLoad) {
  StartFieldList(f, storage, REPLAY_LOADOUT_NUMBERS);
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s)
    AddField(f, &g_SlotWeaponType[s], 1, WEAPON_TYPE_COUNT);
  AddField(f, &g_Armor, 1); // divides the HP rate from the first frame
  AddField(f, &g_Vernier);
  AddField(f, &g_Force);
  AddField(f, &g_Engine);
  for (int i = 0; i < ABILITY_LEVEL_COUNT; ++i)
    AddField(f, &g_AbilityLevel[i], 0, kEffectiveLevelMax);
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    AddField(f, &g_SlotSupplyLevel[s], 0, kEffectiveLevelMax);
    AddField(f, &g_SlotSpecLevel[s], 0, kEffectiveLevelMax);
    AddField(f, &g_SlotMagazineLevel[s], 0, kEffectiveLevelMax);
  }
  AddField(f, &g_StarStoneId, 0, STAR_STONE_COUNT - 1);
  AddField(f, &g_CustomPoints);
  AddField(f, &g_SettingAnalogStick, 0, 1);
  AddField(f, &g_RunSeed, 0, RUN_SEED_MAX);
  AddNonNegativeField(f, forLoad ? &g_Exp : &g_ReplayStartExp);
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    AddField(f, &g_SlotRegenClass[s]);
    AddField(f, &g_SlotCost[s]);
    AddField(f, &g_SlotInterval[s]);
  }
  AddField(f, &g_StarStoneTime);
}

// The slot figures are those the weapon slot screen copies from each slot's weapon row, and the
// star stone time the one the star stone screen copies from its stone's row: taken from the same
// tables, so that a replay flown with any weapon and stone the garage fits loads in the replay
// room of the same build.
bool SlotFiguresMatch(const int* numbers) {
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    const WeaponRow& want = WeaponRowOf(numbers[REPLAY_AT_WEAPON + s]);
    const int* have = numbers + REPLAY_AT_SLOT_FIGURES + 3 * s;
    if (have[0] != want.regenClass || have[1] != want.cost || have[2] != want.interval)
      return false;
  }
  return numbers[REPLAY_AT_STONE_TIME] == STAR_STONE_TABLE[numbers[REPLAY_AT_STAR_STONE]].time;
}

// Words staged while a file is checked; copied into g_ReplayInput only when the file passes.
int s_StagedWords[REPLAY_MAX_FRAMES];

} // namespace

void ReplayFilePath(int slot, char path[REPLAY_PATH_SIZE]) {
  std::snprintf(path, REPLAY_PATH_SIZE, "リプレイ保存用/replay_%02d.txt", slot);
}

void CollectReplayHeaderFields(FieldList* fields, FileField* storage) {
  StartFieldList(fields, storage, REPLAY_HEADER_NUMBERS);
  // The summary lines go to the header image only: their fields point at a value nobody reads.
  static int unused = 0;
  AddField(fields, &unused);                                // score
  AddField(fields, &unused, kLevelLineMin, kLevelLineMax);  // level - 1
  AddNonNegativeField(fields, &unused);                     // frames
  AddField(fields, &unused, 0, kStageMax);                  // stage id
  AddNonNegativeField(fields, &unused);                     // kills
  FieldList loadout;
  CollectReplayLoadoutFields(&loadout, storage + fields->count, true);
  fields->count += loadout.count;
}

bool ReadReplayHeader(TextCursor* cursor, ReplayHeaderImage* image) {
  if (!ReadTextToken(cursor, image->pilot, REPLAY_PILOT_SIZE)) return false;
  for (int i = 0; i < 4; ++i)
    if (!ReadTextToken(cursor, image->texts[i], REPLAY_TEXT_SIZE)) return false;

  FileField storage[REPLAY_HEADER_NUMBERS];
  FieldList fields;
  CollectReplayHeaderFields(&fields, storage);
  return ReadFieldValues(cursor, fields, image->numbers) && SlotFiguresMatch(image->numbers);
}

int SnapshotReplayLoadout() {
  FileField storage[REPLAY_LOADOUT_NUMBERS];
  FieldList fields;
  CollectReplayLoadoutFields(&fields, storage, false);
  CollectFieldValues(fields, g_ReplaySortieValues);
  g_ReplaySortieTaken = 1;
  return 0;
}

// The first free name from `slot` on, gaps first; REPLAY_SLOT_COUNT when none is. Only a name
// where nothing stands is free: a file that cannot be read, or a folder in its place, is taken.
int FirstFreeReplaySlot(int slot) {
  char path[REPLAY_PATH_SIZE];
  for (; slot < REPLAY_SLOT_COUNT; ++slot) {
    ReplayFilePath(slot, path);
    if (GetKitFileState(path) == KIT_FILE_MISSING) break;
  }
  return slot;
}

int WriteReplayToFreeName(int slot, const char* data, int size) {
  char path[REPLAY_PATH_SIZE];
  for (slot = FirstFreeReplaySlot(slot); slot < REPLAY_SLOT_COUNT;
       slot = FirstFreeReplaySlot(slot + 1)) {
    ReplayFilePath(slot, path);
    // The name is claimed with the finished file: one taken since the look (another game, a
    // copy by hand) is never replaced, and the replay goes to the next free name.
    const int written = WriteNewWholeFile(path, data, size);
    if (written == 0) return slot;
    if (written < 0) {
      ReportKitFileFailure("cannot write", path);
      return -1;
    }
  }
  return -1;
}

int SaveReplay() {
  int slot = FirstFreeReplaySlot(0);
  if (slot == REPLAY_SLOT_COUNT) {
    PlayRefusalSound();
    return -1;
  }

  char texts[4][REPLAY_TEXT_SIZE];
  char* rows[4] = {texts[0], texts[1], texts[2], texts[3]};
  constexpr int kCapacities[4] = {REPLAY_TEXT_SIZE, REPLAY_TEXT_SIZE, REPLAY_TEXT_SIZE,
                                  REPLAY_TEXT_SIZE};
  if (g_SettingCommentOff != 0) {
    for (char* row : rows) CopyTextBounded(row, REPLAY_TEXT_SIZE, FULL_WIDTH_SPACE);
  } else {
    constexpr int kMaxBytes[4] = {kPromptBytes, kPromptBytes, kPromptBytes, kPromptBytes};
    if (!AskFileTexts(kPromptX, kPromptY, rows, kCapacities, kMaxBytes, 4)) return -1;
  }

  if (g_ReplaySortieTaken != 1) SnapshotReplayLoadout();
  int words = g_BattleFrame;
  if (words < 0) words = 0;
  if (words > REPLAY_MAX_FRAMES) words = REPLAY_MAX_FRAMES;

  TextBuilder text;
  StartBuilder(&text, g_FileBuffer, FILE_BUFFER_SIZE);
  AppendTextLine(&text, g_PilotName);
  for (char* row : rows) AppendTextLine(&text, row);
  AppendNumberLine(&text, g_BattleScore);
  AppendNumberLine(&text, g_DisplayLevel);
  AppendNumberLine(&text, g_BattleFrame);
  AppendNumberLine(&text, g_ReplayStageId);
  AppendNumberLine(&text, g_BattleKills);
  for (int value : g_ReplaySortieValues) AppendNumberLine(&text, value);
  for (int i = 0; i < words; ++i) AppendNumberLine(&text, g_ReplayInput[i]);
  if (!text.overflow) slot = WriteReplayToFreeName(slot, text.data, text.size);
  if (text.overflow || slot < 0) {
    PlayRefusalSound();
    return -1;
  }

  if (slot < REPLAY_LIST_COUNT) {
    CopyTextBounded(g_ReplayTitles[slot], REPLAY_TEXT_SIZE, texts[0]);
    CopyTextBounded(g_ReplayComment1[slot], REPLAY_TEXT_SIZE, texts[1]);
    CopyTextBounded(g_ReplayComment2[slot], REPLAY_TEXT_SIZE, texts[2]);
    CopyTextBounded(g_ReplayComment3[slot], REPLAY_TEXT_SIZE, texts[3]);
  }
  g_ReplaySortieTaken = 0;
  return 0;
}

int LoadReplay() {
  const int slot = g_CurrentSlot;
  if (slot < 0 || slot >= REPLAY_LIST_COUNT) {
    PlayRefusalSound();
    return -1;
  }
  char path[REPLAY_PATH_SIZE];
  ReplayFilePath(slot, path);
  int size = 0;
  const int read = ReadGameFile(path, g_FileBuffer, FILE_BUFFER_SIZE, &size);
  if (read == GAME_FILE_MISSING || read == GAME_FILE_UNREADABLE) {
    ReportKitFileFailure("cannot read", path);
    ShutdownKit();
    ExitProgram(1);
  }
  if (read == GAME_FILE_TOO_LARGE) {
    PlayRefusalSound();
    return -1;
  }

  TextCursor cursor;
  StartCursor(&cursor, g_FileBuffer, size);
  static ReplayHeaderImage image;
  if (!ReadReplayHeader(&cursor, &image)) {
    PlayRefusalSound();
    return -1;
  }
  const int frames = image.numbers[REPLAY_AT_FRAMES];
  const int wanted = frames < REPLAY_MAX_FRAMES ? frames : REPLAY_MAX_FRAMES;
  int loaded = 0;
  while (loaded < wanted && !CursorAtEnd(&cursor)) {
    if (!ReadNumberToken(&cursor, &s_StagedWords[loaded])) {
      PlayRefusalSound();
      return -1;
    }
    ++loaded;
  }

  // Every check passed: the live state changes from here on.
  CopyTextBounded(g_ReplayPilotNames[slot], REPLAY_PILOT_SIZE, image.pilot);
  CopyTextBounded(g_ReplayTitles[slot], REPLAY_TEXT_SIZE, image.texts[0]);
  CopyTextBounded(g_ReplayComment1[slot], REPLAY_TEXT_SIZE, image.texts[1]);
  CopyTextBounded(g_ReplayComment2[slot], REPLAY_TEXT_SIZE, image.texts[2]);
  CopyTextBounded(g_ReplayComment3[slot], REPLAY_TEXT_SIZE, image.texts[3]);
  g_ReplayHdrKills[slot] = image.numbers[REPLAY_AT_KILLS];
  g_ReplayFrameCount = frames;
  g_ReplayStageId = image.numbers[REPLAY_AT_STAGE];
  FileField storage[REPLAY_LOADOUT_NUMBERS];
  FieldList fields;
  CollectReplayLoadoutFields(&fields, storage, true);
  StoreFieldValues(fields, image.numbers + REPLAY_AT_WEAPON);
  for (int i = 0; i < loaded; ++i) g_ReplayInput[i] = s_StagedWords[i];
  for (int i = loaded; i < REPLAY_MAX_FRAMES; ++i) g_ReplayInput[i] = REPLAY_NEUTRAL_WORD;
  return 0;
}
