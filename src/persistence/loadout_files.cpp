#include "persistence/loadout_files.h"

#include <cstdio>

#include "persistence/check_value.h"
#include "platform/kit.h"
#include "state/loadout.h"
#include "state/settings_record.h"
#include "state/work_registers.h"

char g_EquipSetNames[LOADOUT_FILE_COUNT][LOADOUT_NAME_SIZE] = {
    "装備01", "装備02", "装備03", "装備04", "装備05", "装備06", "装備07",
    "装備08", "装備09", "装備10", "装備11", "装備12", "装備13", "装備14",
    "装備15", "装備16", "装備17", "装備18", "装備19", "装備20"};
#define COMMENT_ROWS(text)                                                                   \
  {text, text, text, text, text, text, text, text, text, text,                              \
   text, text, text, text, text, text, text, text, text, text}
char g_EquipSetComment1[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE] = COMMENT_ROWS("コメント１");
char g_EquipSetComment2[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE] = COMMENT_ROWS("コメント２");
char g_EquipSetComment3[LOADOUT_FILE_COUNT][LOADOUT_COMMENT_SIZE] = COMMENT_ROWS("コメント３");
#undef COMMENT_ROWS

int g_PreviewArmor = 0, g_PreviewVernier = 0, g_PreviewForce = 0, g_PreviewEngine = 0;
int g_PreviewAbility[14] = {};
int g_PreviewWeapon[3] = {};
int g_PreviewSupply[3] = {};
int g_PreviewSpec[3] = {};
int g_PreviewMagazine[3] = {};
int g_PreviewStarStone = 0;
int g_PreviewHeld = 0;

namespace {

constexpr int kTextCount = 4;
constexpr int kFileCapacity = 16 * 1024;
constexpr int kPromptX = 40, kPromptY = 400;
// What each prompt asks for, and how it ends: an empty answer leaves the rest blank.
constexpr const char* kPromptLabels[kTextCount] = {
    "装備の名前（全角８字まで）\nEnterで決定　空欄で省略",
    "コメント１行目（全角１０字まで）\nEnterで決定　空欄で省略",
    "コメント２行目（全角１０字まで）\nEnterで決定　空欄で省略",
    "コメント３行目（全角１０字まで）\nEnterで決定　空欄で省略",
};

// Positions in the numbers of lines 5..109 (line L at L - 5) that the preview shows.
constexpr int kArmorAt = 1, kVernierAt = 3, kForceAt = 5, kEngineAt = 7;
constexpr int kAbilityAt = 8;
constexpr int kWeaponSlotAt = 42, kWeaponSlotStride = 7;
constexpr int kStarStoneAt = 63;

bool FileNumberValid(int n) { return n >= 1 && n <= LOADOUT_FILE_COUNT; }

void TextRows(int row, char* rows[kTextCount], int capacities[kTextCount]) {
  rows[0] = g_EquipSetNames[row];
  rows[1] = g_EquipSetComment1[row];
  rows[2] = g_EquipSetComment2[row];
  rows[3] = g_EquipSetComment3[row];
  capacities[0] = LOADOUT_NAME_SIZE;
  capacities[1] = capacities[2] = capacities[3] = LOADOUT_COMMENT_SIZE;
}

// Reads file n (its path into `path`) into g_FileBuffer: one of the GAME_FILE_ results.
int ReadLoadoutFile(int n, char path[LOADOUT_PATH_SIZE], int* size) {
  LoadoutFilePath(n, path);
  return ReadGameFile(path, g_FileBuffer, kFileCapacity, size);
}

// What a loadout file read into g_FileBuffer holds, as the loader and the preview read it.
struct LoadoutText {
  char texts[kTextCount][LOADOUT_COMMENT_SIZE]; // the texts at its head, each cut to its row
  int textCount = 0;                            // how many of the four are there
  bool empty = false;          // nothing after the texts: the empty file a preview leaves
  bool numbersRead = false;    // all four texts, then every number of lines 5..109 in range
  FileField storage[LOADOUT_NUMBER_COUNT];
  FieldList fields;
  int values[LOADOUT_NUMBER_COUNT];
  TextCursor cursor;           // after the numbers: at the check value
};

void ReadLoadoutText(int size, const int capacities[kTextCount], LoadoutText* file) {
  StartCursor(&file->cursor, g_FileBuffer, size);
  while (file->textCount < kTextCount &&
         ReadTextToken(&file->cursor, file->texts[file->textCount], capacities[file->textCount]))
    ++file->textCount;
  file->empty = CursorAtEnd(&file->cursor);
  CollectLoadoutFields(&file->fields, file->storage);
  file->numbersRead = file->textCount == kTextCount &&
                      ReadFieldValues(&file->cursor, file->fields, file->values);
}

[[noreturn]] void EndWithoutMessage() {
  ShutdownKit();
  ExitProgram(1);
}

// A file that cannot be opened: the path and the system's reason on the standard error output,
// then the end without a message.
[[noreturn]] void EndOnFileFailure(const char* what, const char* path) {
  ReportKitFileFailure(what, path);
  EndWithoutMessage();
}

} // namespace

void LoadoutFilePath(int fileNumber, char path[LOADOUT_PATH_SIZE]) {
  std::snprintf(path, LOADOUT_PATH_SIZE, "セーブデータ保存用/soubi_%02d.eqp", fileNumber);
}

int SaveLoadoutFile() {
  const int n = g_WorkIndex;
  if (!FileNumberValid(n)) return 0;
  char path[LOADOUT_PATH_SIZE];
  LoadoutFilePath(n, path);
  // A file that stands there but cannot be read is never replaced.
  if (GetKitFileState(path) == KIT_FILE_UNREADABLE) EndOnFileFailure("cannot read", path);
  char* rows[kTextCount];
  int capacities[kTextCount];
  TextRows(n - 1, rows, capacities);
  if (g_SettingCommentOff == 0) {
    constexpr int kMaxBytes[kTextCount] = {16, 20, 20, 20};
    if (!AskFileTexts(kPromptX, kPromptY, rows, capacities, kMaxBytes, kTextCount,
                      kPromptLabels))
      return 0;
  }

  FileField storage[LOADOUT_NUMBER_COUNT];
  FieldList fields;
  CollectLoadoutFields(&fields, storage);
  int values[LOADOUT_NUMBER_COUNT];
  // Live values as they stand: unlike the save file, nothing here brings them within range.
  CollectLiveNumbers(fields, values);

  TextBuilder text;
  StartBuilder(&text, g_FileBuffer, kFileCapacity);
  for (int i = 0; i < kTextCount; ++i) AppendTextLine(&text, rows[i]);
  for (int i = 0; i < fields.count; ++i) AppendNumberLine(&text, values[i]);
  AppendNumberLine(&text, static_cast<int>(g_ChecksumWork));

  if (text.overflow) EndWithoutMessage();
  if (WriteWholeFile(path, text.data, text.size) != 0) EndOnFileFailure("cannot write", path);
  return 0;
}

int LoadLoadoutFile() {
  const int n = g_WorkIndex;
  if (!FileNumberValid(n)) return 0;
  char path[LOADOUT_PATH_SIZE];
  int size = 0;
  switch (ReadLoadoutFile(n, path, &size)) {
  case GAME_FILE_MISSING: return 0;
  case GAME_FILE_UNREADABLE: EndOnFileFailure("cannot read", path);
  case GAME_FILE_TOO_LARGE: EndWithoutMessage();
  default: break;
  }

  char* rows[kTextCount];
  int capacities[kTextCount];
  TextRows(n - 1, rows, capacities);
  LoadoutText file;
  ReadLoadoutText(size, capacities, &file);
  if (file.empty) {
    // No loadout in it (the empty file a preview leaves): nothing to load.
    PlayRefusalSound();
    return 0;
  }

  int stored = 0;
  if (!file.numbersRead || !ReadNumberToken(&file.cursor, &stored)) EndWithoutMessage();
  const uint32_t computed = CheckValueOf(file.values, file.fields.count);
  if (static_cast<uint32_t>(stored) != computed) EndWithoutMessage();

  for (int i = 0; i < kTextCount; ++i) CopyTextBounded(rows[i], capacities[i], file.texts[i]);
  StoreFieldValues(file.fields, file.values);
  g_StoredChecksum = stored;
  g_ChecksumWork = computed;
  return 0;
}

int PeekLoadoutFile() {
  const int n = g_WorkIndex;
  if (!FileNumberValid(n)) return 0;
  char path[LOADOUT_PATH_SIZE];
  int size = 0;
  const int read = ReadLoadoutFile(n, path, &size);
  if (read == GAME_FILE_UNREADABLE) EndOnFileFailure("cannot read", path);
  if (read == GAME_FILE_MISSING && WriteWholeFile(path, "", 0) != 0)
    EndOnFileFailure("cannot create", path);

  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) g_PreviewWeapon[s] = 0;
  g_PreviewArmor = g_PreviewVernier = g_PreviewForce = 0;
  g_PreviewEngine = -1;
  g_PreviewHeld = 0;
  if (read != GAME_FILE_READ) return 0; // new, or too large to be a loadout: shown as empty

  char* rows[kTextCount];
  int capacities[kTextCount];
  TextRows(n - 1, rows, capacities);
  LoadoutText file;
  ReadLoadoutText(size, capacities, &file);
  // The texts that are there show even when the numbers do not (the preview checks no check
  // value: it changes nothing of the game).
  for (int i = 0; i < file.textCount; ++i) CopyTextBounded(rows[i], capacities[i], file.texts[i]);
  if (!file.numbersRead) return 0;
  const int* values = file.values;

  g_PreviewArmor = values[kArmorAt];
  g_PreviewVernier = values[kVernierAt];
  g_PreviewForce = values[kForceAt];
  g_PreviewEngine = values[kEngineAt];
  for (int i = 0; i < ABILITY_LEVEL_COUNT; ++i) g_PreviewAbility[i] = values[kAbilityAt + i];
  for (int s = 0; s < WEAPON_SLOT_COUNT; ++s) {
    const int* slot = values + kWeaponSlotAt + kWeaponSlotStride * s;
    g_PreviewWeapon[s] = slot[0];
    g_PreviewSupply[s] = slot[4];
    g_PreviewSpec[s] = slot[5];
    g_PreviewMagazine[s] = slot[6];
  }
  g_PreviewStarStone = values[kStarStoneAt];
  g_PreviewHeld = 1;
  return 0;
}
