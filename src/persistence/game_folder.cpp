#include "persistence/game_folder.h"

#include <cstdio>
#include <cstring>

#include "persistence/link_page.h"
#include "persistence/loadout_files.h"
#include "persistence/replay_files.h"
#include "persistence/save_file.h"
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

// The game's files that may be kept elsewhere through a link (those written with
// WriteWholeFile), into `path`; false past the last. Every loadout file, the save, the link page.
bool LinkableFile(int index, char* path, size_t capacity) {
  if (index < LOADOUT_FILE_COUNT) {
    std::snprintf(path, capacity, "%s/soubi_%02d.eqp", FOLDER_LOCK_PATH, index + 1);
    return true;
  }
  if (index == LOADOUT_FILE_COUNT) {
    std::snprintf(path, capacity, "%s", SAVE_FILE_PATH);
    return true;
  }
  if (index == LOADOUT_FILE_COUNT + 1) {
    std::snprintf(path, capacity, "%s", LINK_PAGE_PATH);
    return true;
  }
  return false;
}

bool g_FolderLocked = false;
char g_HeldAt[512] = "";
char g_HeldThrough[64] = "";

} // namespace

int LockGameFolder() {
  g_FolderLocked = false;
  std::snprintf(g_HeldAt, sizeof g_HeldAt, "%s", FOLDER_LOCK_PATH);
  g_HeldThrough[0] = '\0';
  const int held = HoldKitFolderLock(FOLDER_LOCK_PATH);
  if (held < 0)
    ReportKitFileFailure("cannot lock (a second game in this folder is not kept out)",
                         FOLDER_LOCK_PATH);
  if (held != 0) return held;
  char path[64];
  for (int i = 0; LinkableFile(i, path, sizeof path); ++i) {
    // A link whose folder cannot be locked leads nowhere a write could go; it is passed over.
    if (HoldKitLinkTargetLock(path) == FOLDER_LOCK_TAKEN) {
      // The folder in use is the one the link leads into, not this game's own.
      std::snprintf(g_HeldThrough, sizeof g_HeldThrough, "%s", path);
      if (GetKitLinkTargetFolder(path, g_HeldAt, sizeof g_HeldAt) != 0)
        std::snprintf(g_HeldAt, sizeof g_HeldAt, "%s", path);
      return FOLDER_LOCK_TAKEN;
    }
  }
  g_FolderLocked = true;
  return FOLDER_LOCK_HELD;
}

const char* GameFolderHeldAt() { return g_HeldAt; }

const char* GameFolderHeldThrough() { return g_HeldThrough; }

int RemoveWriteLeftovers() {
  if (!g_FolderLocked) return 0;
  return RemoveKitWriteLeftovers(FOLDER_LOCK_PATH, IsSaveFolderFile) +
         RemoveKitWriteLeftovers("リプレイ保存用", IsReplayFile) +
         RemoveKitWriteLeftovers("shot", IsScreenshot) + RemoveKitWriteLeftovers(".", IsLinkPage);
}
