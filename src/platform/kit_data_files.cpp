// Reading the data folder's files whole, naming the ones that cannot be used, and the messages
// and paths that tell a player about the folder.
#include "kit_data_files.h"

#include <fcntl.h>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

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
constexpr int kKinds = 3; // DataShare's kinds, in the order the start reads them
struct StartWork {
  int64_t allowance = kStartWorkAllowance;
  int64_t ceilingNs = kStartProcessorCeilingNs;
  int64_t charged = 0;
  int64_t cpuAtStart = -1; // the thread's processor time at the fresh ledger; -1: no ceiling
  bool ceilingPassed = false;
  long long checks = 0;
  DataShare inHand = DataShare::kPictures; // the kind of the file being read
  int leftUnread[kKinds] = {0, 0, 0};
  int64_t onceCharged[kKinds] = {0, 0, 0}; // the most charged as work done for one file
  std::string firstLeftUnread[kKinds]; // as the game named them, CP932
};
StartWork g_StartWork;
int64_t g_AllowanceForTests = 0, g_CeilingForTests = 0;

// The tests' watchers of a read's steps (WatchReadSteps) and of the interruption checks.
void (*g_ReadStepWatcher)(long long step) = nullptr;
void (*g_CheckWatcher)(long long check) = nullptr;

int KindIndex(DataShare share) { return int(share); }

// What the kinds after `share` keep of the allowance: their shares, or each a third of an
// allowance no larger than they are.
int64_t KeptAfter(DataShare share) {
  const int64_t a = g_StartWork.allowance;
  const bool small = a <= kMusicShare + kSoundShare;
  const int64_t music = small ? a / 3 : kMusicShare, sounds = small ? a / 3 : kSoundShare;
  switch (share) {
  case DataShare::kPictures: return music + sounds;
  case DataShare::kMusic: return sounds;
  default: return 0;
  }
}

// The processor time of the calling thread, in nanoseconds.
int64_t ThreadProcessorNs() {
  timespec t;
  if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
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
  g_StartWork.inHand = share;
  if (g_StartWork.ceilingPassed || units > StartWorkLeft(share)) return false;
  g_StartWork.charged += std::max<int64_t>(units, 0);
  return true;
}

bool ChargeStartWork(DataShare share, int64_t units, int64_t onceUnits) {
  int64_t& once = g_StartWork.onceCharged[KindIndex(share)];
  const int64_t above = std::max<int64_t>(onceUnits - once, 0);
  if (units > std::numeric_limits<int64_t>::max() - above || !ChargeStartWork(share, units + above))
    return false;
  once = std::max(once, onceUnits);
  return true;
}

int64_t StartWorkLeft(DataShare share) {
  return std::max<int64_t>(0, g_StartWork.allowance - KeptAfter(share) - g_StartWork.charged);
}

int64_t StartWorkCharged() { return g_StartWork.charged; }

const char* StartWorkInterrupted() {
  if (g_CheckWatcher != nullptr) g_CheckWatcher(++g_StartWork.checks);
  if (StopSignalled()) return kStoppedReason;
  if (g_StartWork.ceilingPassed) return kLeftUnreadReason;
  if (g_StartWork.cpuAtStart >= 0 &&
      ThreadProcessorNs() - g_StartWork.cpuAtStart > g_StartWork.ceilingNs) {
    g_StartWork.ceilingPassed = true;
    return kLeftUnreadReason;
  }
  return nullptr;
}

void WatchReadSteps(void (*watcher)(long long step)) { g_ReadStepWatcher = watcher; }

void WatchStartWorkChecks(void (*watcher)(long long check)) { g_CheckWatcher = watcher; }

void ResetStartWork() {
  g_StartWork = StartWork();
  if (g_AllowanceForTests > 0) g_StartWork.allowance = g_AllowanceForTests;
  if (g_CeilingForTests > 0) g_StartWork.ceilingNs = g_CeilingForTests;
  g_StartWork.cpuAtStart = ThreadProcessorNs();
}

void EndStartWork() {
  g_StartWork.cpuAtStart = -1;
  g_StartWork.ceilingPassed = false;
}

void SetStartWorkAllowance(int64_t units) { g_AllowanceForTests = std::max<int64_t>(units, 0); }

void SetStartProcessorCeiling(int64_t ceilingNs) {
  g_CeilingForTests = std::max<int64_t>(ceilingNs, 0);
}

bool ReadDataFile(const char* path, std::vector<unsigned char>* bytes, std::string* reason,
                  const DataFileRead& how) {
  bytes->clear();
  g_StartWork.inHand = how.share;
  if (path == nullptr) {
    *reason = "no path";
    return false;
  }
  if (const char* why = StartWorkInterrupted()) {
    *reason = why;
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
  // The first bytes tell the format, its rate and whether the file can be used at all; the rest
  // of the file is charged at that rate before it is read, and only then is memory taken for it.
  bool ended = false;
  if (ok) ok = ReadStep(fd, bytes, std::min(length, kFirstReadBytes), &ended, reason);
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
    } else if (rest > 0) {
      bytes->reserve(length);
    }
  }
  long long steps = 0;
  while (ok && !ended && bytes->size() < length) {
    if (g_ReadStepWatcher != nullptr) g_ReadStepWatcher(++steps);
    if (const char* why = StartWorkInterrupted()) {
      *reason = why;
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
    const int kind = KindIndex(g_StartWork.inHand);
    if (g_StartWork.leftUnread[kind]++ == 0) g_StartWork.firstLeftUnread[kind] = path;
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

int FilesLeftUnread(int kind, char* firstPath, int capacity) {
  const int k = kind >= 0 && kind < kit::kKinds ? kind : -1;
  if (firstPath != nullptr && capacity > 0) {
    const std::string first = k >= 0 ? kit::g_StartWork.firstLeftUnread[k] : std::string();
    const size_t n = kit::Cp932FitLength(first.c_str(), size_t(capacity) - 1);
    std::memcpy(firstPath, first.data(), n);
    firstPath[n] = '\0';
  }
  return k >= 0 ? kit::g_StartWork.leftUnread[k] : 0;
}

void BeginFileAllowance() { kit::ResetStartWork(); }

void EndFileAllowance() { kit::EndStartWork(); }
