#include "persistence/game_folder.h"

#include <cstring>

#include "persistence/link_page.h"
#include "persistence/loadout_files.h"
#include "persistence/replay_files.h"
#include "platform/kit.h"

namespace {

// True when `text` is `prefix`, `digits` decimal digits forming a number in first..last, and
// `suffix`.
bool NumberedName(const char* text, const char* prefix, int digits, int first, int last,
                  const char* suffix) {
  const size_t prefixLength = std::strlen(prefix);
  if (std::strncmp(text, prefix, prefixLength) != 0) return false;
  text += prefixLength;
  int number = 0;
  for (int i = 0; i < digits; ++i, ++text) {
    if (*text < '0' || *text > '9') return false;
    number = number * 10 + (*text - '0');
  }
  return number >= first && number <= last && std::strcmp(text, suffix) == 0;
}

bool IsSaveFolderFile(const char* name) {
  return std::strcmp(name, "qd_save.dat") == 0 ||
         NumberedName(name, "soubi_", 2, 1, LOADOUT_FILE_COUNT, ".eqp");
}

bool IsReplayFile(const char* name) {
  return NumberedName(name, "replay_", 2, 0, REPLAY_SLOT_COUNT - 1, ".txt");
}

// Screenshots are named by the second they were taken in: fourteen digits.
bool IsScreenshot(const char* name) {
  constexpr int kDigits = 14;
  for (int i = 0; i < kDigits; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return std::strcmp(name + kDigits, ".bmp") == 0;
}

bool IsLinkPage(const char* name) { return std::strcmp(name, LINK_PAGE_PATH) == 0; }

} // namespace

int LockGameFolder() {
  const int held = HoldKitFileLock(FOLDER_LOCK_PATH);
  if (held < 0)
    ReportKitFileFailure("cannot lock (a second game in this folder is not kept out)",
                         FOLDER_LOCK_PATH);
  return held;
}

int RemoveWriteLeftovers() {
  return RemoveKitWriteLeftovers("セーブデータ保存用", IsSaveFolderFile) +
         RemoveKitWriteLeftovers("リプレイ保存用", IsReplayFile) +
         RemoveKitWriteLeftovers("shot", IsScreenshot) + RemoveKitWriteLeftovers(".", IsLinkPage);
}
