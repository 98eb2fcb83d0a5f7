// Reading the data folder's files whole, naming the ones that cannot be used, and the messages
// and paths that tell a player about the folder.
#include "kit_data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit.h"
#include "kit_internal.h"

namespace kit {
namespace {

std::string SystemReason(int error) { return error == ENOENT ? "missing" : std::strerror(error); }

// The first bytes of the common formats the loaders may be handed by mistake.
struct Signature {
  size_t offset;
  const char* bytes;
  size_t length;
  const char* name;
};
constexpr Signature kSignatures[] = {
    {0, "BM", 2, "a BMP picture"},
    {0, "\xFF\xD8\xFF", 3, "a JPEG picture"},
    {0, "\x89PNG", 4, "a PNG picture"},
    {0, "GIF8", 4, "a GIF picture"},
    {8, "WEBP", 4, "a WebP picture"},
    {0, "II*\0", 4, "a TIFF picture"},
    {0, "MM\0*", 4, "a TIFF picture"},
    {8, "WAVE", 4, "a WAV sound"},
    {8, "RMID", 4, "a RIFF MIDI file"},
    {0, "MThd", 4, "a MIDI file"},
    {0, "OggS", 4, "an Ogg sound"},
    {0, "fLaC", 4, "a FLAC sound"},
    {0, "ID3", 3, "an MP3 sound"},
    {0, "\xFF\xFB", 2, "an MP3 sound"},
    {8, "AIFF", 4, "an AIFF sound"},
};

// The ledger of the start's file work (see kit_data_files.h).
struct StartWork {
  int64_t allowance = kStartWorkAllowance;
  int64_t charged = 0;
  bool spent[2] = {false, false};
  int leftUnread = 0;
  std::string firstLeftUnread; // as the game named it, CP932
};
StartWork g_StartWork;

// The tests' watcher of a read's steps (WatchReadSteps).
void (*g_ReadStepWatcher)(long long step) = nullptr;

// What a share may charge in all: the pictures leave the sounds' and music's share.
int64_t ShareLimit(DataShare share) {
  const int64_t kept = std::min(kSoundAndMusicShare, g_StartWork.allowance);
  return share == DataShare::kPictures ? g_StartWork.allowance - kept : g_StartWork.allowance;
}

// Units of work at a rate, held below what any ledger could take.
int64_t WorkOf(uint64_t count, int64_t rate) {
  constexpr int64_t kAll = int64_t(1) << 62;
  return count > uint64_t(kAll / std::max<int64_t>(rate, 1)) ? kAll : int64_t(count) * rate;
}

// Reads up to `want` more bytes onto the end of *bytes; false with the reason on an error. A file
// that shrank meanwhile ends where it ends (*ended).
bool ReadStep(int fd, std::vector<unsigned char>* bytes, size_t want, bool* ended,
              std::string* reason) {
  const size_t start = bytes->size();
  bytes->resize(start + want);
  size_t got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd, bytes->data() + start + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *reason = SystemReason(errno);
      return false;
    }
    if (n == 0) {
      *ended = true;
      break;
    }
    got += size_t(n);
  }
  bytes->resize(start + got);
  return true;
}

} // namespace

bool ChargeStartWork(DataShare share, int64_t units) {
  const int s = share == DataShare::kPictures ? 0 : 1;
  if (g_StartWork.spent[s] || units > ShareLimit(share) - g_StartWork.charged) {
    g_StartWork.spent[s] = true;
    return false;
  }
  g_StartWork.charged += std::max<int64_t>(units, 0);
  return true;
}

bool StartWorkSpent(DataShare share) {
  return g_StartWork.spent[share == DataShare::kPictures ? 0 : 1];
}

int64_t StartWorkCharged() { return g_StartWork.charged; }

void WatchReadSteps(void (*watcher)(long long step)) { g_ReadStepWatcher = watcher; }

void ResetStartWork() {
  const int64_t allowance = g_StartWork.allowance;
  g_StartWork = StartWork();
  g_StartWork.allowance = allowance;
}

void SetStartWorkAllowance(int64_t units) {
  g_StartWork.allowance = units > 0 ? units : kStartWorkAllowance;
}

bool ReadDataFile(const char* path, std::vector<unsigned char>* bytes, std::string* reason,
                  const DataFileRead& how) {
  bytes->clear();
  if (path == nullptr) {
    *reason = "no path";
    return false;
  }
  if (StopSignalled()) {
    *reason = kStoppedReason;
    return false;
  }
  if (StartWorkSpent(how.share)) {
    *reason = kLeftUnreadReason;
    return false;
  }
  const std::string disk = Cp932ToUtf8(path);
  // The type is looked at before the open, and the open does not wait: a FIFO never blocks.
  struct stat info;
  if (::stat(disk.c_str(), &info) != 0) {
    *reason = SystemReason(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    return false;
  }
  const int fd = ::open(disk.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *reason = SystemReason(errno);
    return false;
  }
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) *reason = "not a regular file";
  const size_t length = ok ? size_t(info.st_size) : 0;
  if (ok && length > kMaxDataFileBytes) {
    *reason = "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
    ok = false;
  }
  // The first bytes tell the format, its rate and whether the header can be used at all; the rest
  // of the file is charged at that rate before it is read.
  bool ended = false;
  if (ok) {
    bytes->reserve(length);
    ok = ReadStep(fd, bytes, std::min(length, kFirstReadBytes), &ended, reason);
  }
  if (ok && !bytes->empty()) {
    const int64_t rate = how.workPerByte != nullptr
                             ? how.workPerByte(bytes->data(), bytes->size())
                             : kWorkPerByteRead;
    const size_t rest = length > bytes->size() ? length - bytes->size() : 0;
    if (!ChargeStartWork(how.share, WorkOf(bytes->size(), rate))) {
      *reason = kLeftUnreadReason;
      ok = false;
    } else if (how.checkFirstBytes != nullptr &&
               !how.checkFirstBytes(bytes->data(), bytes->size(), length, reason)) {
      ok = false;
    } else if (!ChargeStartWork(how.share, WorkOf(rest, rate))) {
      *reason = kLeftUnreadReason;
      ok = false;
    }
  }
  long long steps = 0;
  while (ok && !ended && bytes->size() < length) {
    if (g_ReadStepWatcher != nullptr) g_ReadStepWatcher(++steps);
    if (StopSignalled()) {
      *reason = kStoppedReason;
      ok = false;
      break;
    }
    ok = ReadStep(fd, bytes, std::min(length - bytes->size(), kReadStepBytes), &ended, reason);
  }
  ::close(fd);
  if (ok && bytes->empty()) {
    *reason = "empty file";
    ok = false;
  }
  if (!ok) {
    bytes->clear();
    bytes->shrink_to_fit();
  }
  return ok;
}

// Once a stop was asked for, the files the loaders no longer read are not named: the program is
// ending, not refusing them.
void ReportUnusableFile(const char* path, const std::string& reason) {
  if (path == nullptr || StopSignalled()) return;
  if (reason == kLeftUnreadReason) {
    if (g_StartWork.leftUnread++ == 0) g_StartWork.firstLeftUnread = path;
    return;
  }
  std::fprintf(stderr, "pokerone: cannot load %s: %s\n", Cp932ToUtf8(path).c_str(), reason.c_str());
  std::fflush(stderr);
}

void ReportPartlyLoadedFile(const char* path, const std::string& reason) {
  if (path == nullptr || StopSignalled()) return;
  std::fprintf(stderr, "pokerone: loaded only part of %s: %s\n", Cp932ToUtf8(path).c_str(),
               reason.c_str());
  std::fflush(stderr);
}

std::string ForeignFormatReason(const std::vector<unsigned char>& bytes, const char* wanted) {
  for (const Signature& s : kSignatures) {
    if (bytes.size() >= s.offset + s.length &&
        std::memcmp(bytes.data() + s.offset, s.bytes, s.length) == 0)
      return std::string(s.name) + ", not " + wanted;
  }
  return std::string("not ") + wanted;
}

} // namespace kit

void WriteKitMessage(const char* text) {
  std::fprintf(stderr, "pokerone: %s\n", text == nullptr ? "" : kit::Cp932ToUtf8(text).c_str());
  std::fflush(stderr);
}

int GetKitAbsolutePath(const char* path, char* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return -1;
  buffer[0] = '\0';
  std::string absolute = path == nullptr ? std::string() : kit::Cp932ToUtf8(path);
  if (absolute.empty() || absolute[0] != '/') {
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr) return -1;
    absolute = std::string(cwd) + (absolute.empty() ? "" : "/" + absolute);
    std::free(cwd);
  }
  kit::CopyAsCp932(absolute, buffer, capacity);
  return 0;
}

int FilesLeftUnread(char* firstPath, int capacity) {
  if (firstPath != nullptr && capacity > 0) {
    const std::string& first = kit::g_StartWork.firstLeftUnread;
    const size_t n = kit::Cp932FitLength(first.c_str(), size_t(capacity) - 1);
    std::memcpy(firstPath, first.data(), n);
    firstPath[n] = '\0';
  }
  return kit::g_StartWork.leftUnread;
}

void BeginFileAllowance() { kit::ResetStartWork(); }
