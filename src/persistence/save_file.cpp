#include "persistence/save_file.h"

#include <cstdio>

#include "persistence/check_value.h"
#include "persistence/link_page.h"
#include "platform/kit.h"

namespace {

constexpr int kSaveFileCapacity = 256 * 1024; // far above any save file the game writes
constexpr int kNoticeMs = 3000;

// The notice of a save file refused as tampered; the file stays as it is, and its path and the
// reason go to the standard error output.
[[noreturn]] void ShowTamperNoticeAndExit(const char* reason) {
  char path[512];
  if (GetKitAbsolutePath(SAVE_FILE_PATH, path, sizeof path) != 0)
    std::snprintf(path, sizeof path, "%s", SAVE_FILE_PATH);
  char line[768];
  std::snprintf(line, sizeof line, "refused %s as altered: %s (the file is left as it is)", path, reason);
  WriteKitMessage(line);
  ClearDrawTarget();
  DrawNoticeLine(210, 235, "データが改造されているようです");
  DrawNoticeLine(230, 255, "このデータは使えません");
  PresentBackBuffer();
  SleepMilliseconds(kNoticeMs);
  ShutdownKit();
  ExitProgram(1);
}

// The notice of a save file that cannot be opened, for writing or for reading; the path and the
// system's reason of the failed operation (`what`, unless null) go to the standard error output.
[[noreturn]] void ShowCannotOpenNoticeAndExit(const char* what) {
  if (what != nullptr) ReportKitFileFailure(what, SAVE_FILE_PATH);
  ClearDrawTarget();
  DrawNoticeLine(210, 235, "セーブデータを作成します");
  PresentBackBuffer();
  SleepMilliseconds(kNoticeMs);
  DrawNoticeLine(210, 255, "一度終了します");
  PresentBackBuffer();
  SleepMilliseconds(kNoticeMs);
  ShutdownKit();
  ExitProgram(1);
}

} // namespace

int FormatSaveFile(char* buffer, int capacity) {
  FileField storage[SAVE_NUMBER_COUNT];
  FieldList fields;
  CollectSaveFields(&fields, storage);
  int values[SAVE_NUMBER_COUNT];
  CollectStoredNumbers(fields, values, "qd_save.dat", 1);

  TextBuilder text;
  StartBuilder(&text, buffer, capacity);
  for (int i = 0; i < fields.count; ++i) AppendNumberLine(&text, values[i]);
  AppendNumberLine(&text, static_cast<int>(g_ChecksumWork));
  return text.overflow ? -1 : text.size;
}

int SaveGameData() {
  static char buffer[kSaveFileCapacity];
  const int size = FormatSaveFile(buffer, kSaveFileCapacity);
  if (size < 0) ShowCannotOpenNoticeAndExit(nullptr);
  if (WriteWholeFile(SAVE_FILE_PATH, buffer, size) != 0) ShowCannotOpenNoticeAndExit("cannot write");
  WriteLinkPage();
  return 0;
}

int LoadGameData() {
  static char buffer[kSaveFileCapacity];
  int size = 0;
  switch (ReadGameFile(SAVE_FILE_PATH, buffer, kSaveFileCapacity, &size)) {
  case GAME_FILE_MISSING:
    // A first start: leave an empty file, as a sign the folder is in use, and keep the values.
    // When even that fails, the first save point says so.
    if (WriteWholeFile(SAVE_FILE_PATH, "", 0) != 0)
      ReportKitFileFailure("cannot create", SAVE_FILE_PATH);
    return 0;
  case GAME_FILE_UNREADABLE:
    // Not a first start: the player's file is there and must not be taken for a new game.
    ShowCannotOpenNoticeAndExit("cannot read");
  case GAME_FILE_TOO_LARGE:
    ShowTamperNoticeAndExit("larger than any save file the game writes");
  default:
    break;
  }

  TextCursor cursor;
  StartCursor(&cursor, buffer, size);
  // The empty file of a first start that ended before any save point.
  if (CursorAtEnd(&cursor)) return 0;

  FileField storage[SAVE_NUMBER_COUNT];
  FieldList fields;
  CollectSaveFields(&fields, storage);
  int values[SAVE_NUMBER_COUNT];
  int stored = 0;
  if (!ReadFieldValues(&cursor, fields, values) || !ReadNumberToken(&cursor, &stored))
    ShowTamperNoticeAndExit("a line is missing, is no number or holds a value outside its range");

  const uint32_t computed = CheckValueOf(values, fields.count);
  constexpr int kCpLine = 16; // line 17
  if (static_cast<uint32_t>(stored) != computed && values[kCpLine] != SAVE_CHECK_OVERRIDE_CP)
    ShowTamperNoticeAndExit("the check value does not match");

  StoreFieldValues(fields, values);
  g_StoredChecksum = stored;
  g_ChecksumWork = computed;
  return 0;
}
