// Reading the data folder's files for the loaders and the plan's looks, naming the ones that
// cannot be used, and the messages and paths that tell a player about the folder.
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

// The tests' watcher of a read's steps (WatchReadSteps).
void (*g_ReadStepWatcher)(long long step) = nullptr;

// Reads up to `want` more bytes onto the end of *bytes, from the file's position or, given `at`,
// from that offset; false with the reason on an error. A file that shrank meanwhile ends where it
// ends (*ended).
bool ReadStep(int fd, std::vector<unsigned char>* bytes, size_t want, bool* ended,
              std::string* reason, off_t at = -1) {
  const size_t start = bytes->size();
  bytes->resize(start + want);
  size_t got = 0;
  while (got < want) {
    unsigned char* to = bytes->data() + start + got;
    const ssize_t n = at < 0 ? ::read(fd, to, want - got) : ::pread(fd, to, want - got, at + off_t(got));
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

// Before each step of a read after the first: the tests' watcher, then whether the start must
// drop the file (the reason in *reason).
bool MayReadOn(long long* steps, std::string* reason) {
  if (g_ReadStepWatcher != nullptr) g_ReadStepWatcher(++*steps);
  if (const char* why = StartWorkInterrupted()) {
    *reason = why;
    return false;
  }
  return true;
}

// Closes the file of a read and gives its outcome: a read that gave nothing is an empty file, and
// a failed one keeps no bytes.
bool EndRead(int fd, bool ok, std::vector<unsigned char>* bytes, std::string* reason) {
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

// Opens the regular file at a CP932 path for reading: its descriptor and length, or -1 with the
// reason in a few words. The type is looked at before the open, and the open does not wait: a FIFO
// never blocks.
int OpenDataFile(const char* path, size_t* length, std::string* reason) {
  const std::string disk = Cp932ToUtf8(path);
  struct stat info;
  if (::stat(disk.c_str(), &info) != 0) {
    *reason = SystemReason(errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    return -1;
  }
  const int fd = ::open(disk.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *reason = SystemReason(errno);
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *reason = "not a regular file";
    ::close(fd);
    return -1;
  }
  *length = size_t(info.st_size);
  return fd;
}

} // namespace

void WatchReadSteps(void (*watcher)(long long step)) { g_ReadStepWatcher = watcher; }

bool DataFileLook::MayRead() const { return fd_ >= 0 && steps_ < kMostLayoutSteps; }

size_t DataFileLook::ReadAt(size_t offset, unsigned char* to, size_t n) {
  if (!MayRead()) return 0;
  ++steps_;
  if (offset >= length_) return 0;
  n = std::min(n, length_ - offset);
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd_, to + got, n - got, off_t(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += size_t(r);
  }
  bytes_ += int64_t(got);
  return got;
}

namespace {

// Estimates the cost of a file of `share` from its first `got` bytes, walking on through `look`.
FileCost EstimateFile(DataShare share, const unsigned char* first, size_t got, size_t length,
                      DataFileLook* look) {
  FileCost cost;
  switch (share) {
  case DataShare::kPictures: EstimatePictureFile(first, got, length, &cost, look); break;
  case DataShare::kMusic: EstimateMusicFile(first, got, length, &cost); break;
  default: EstimateSoundFile(first, got, length, &cost, look); break;
  }
  cost.work = std::max<int64_t>(cost.work, 0) + kWorkPerFile;
  cost.onceWork = std::max<int64_t>(cost.onceWork, 0);
  cost.keptBytes = std::max<int64_t>(cost.keptBytes, 0);
  cost.peakBytes = std::max<int64_t>(cost.peakBytes, 0);
  cost.onceBytes = std::max<int64_t>(cost.onceBytes, 0);
  return cost;
}

} // namespace

LookedFile LookAtDataFile(const char* path, DataShare share, size_t wholeUpTo,
                          std::vector<unsigned char>* buffer) {
  LookedFile looked;
  buffer->clear();
  size_t length = 0;
  std::string unused;
  const int fd = OpenDataFile(path, &length, &unused);
  if (fd < 0) return looked;
  const bool whole = share == DataShare::kMusic && length <= wholeUpTo;
  if (whole) looked.wholeBytes = length;
  bool ended = false;
  ReadStep(fd, buffer, std::min(length, whole ? length : kFirstReadBytes), &ended, &unused);
  const size_t got = buffer->size();
  looked.toldMost = share == DataShare::kMusic && got < length;
  DataFileLook look(fd, length);
  // A file the read refuses before it reads any (too large, empty) costs its opening alone.
  const bool unread = length == 0 || length > kMaxDataFileBytes || got == 0;
  if (unread) looked.cost.work = kWorkPerFile;
  else looked.cost = EstimateFile(share, buffer->data(), got, length, &look);
  ::close(fd);
  looked.lookWork = WorkOf(got + size_t(look.bytesRead()), kWorkPerSurveyByte) +
                    WorkOf(uint64_t(look.steps()), kWorkPerLayoutStep);
  return looked;
}

size_t DataFileLength(const char* path) {
  struct stat info;
  return ::stat(Cp932ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode) ? size_t(info.st_size) : 0;
}

namespace {

// Reads the parts of an open file one after the other into *bytes, which holds the file's first
// bytes, in steps of at most kReadStepBytes, after charging the walk that found them and the bytes
// of them not yet read (PartBytesAlreadyRead) at `rate`; closes the file. A file that shrank
// meanwhile ends where it ends.
bool ReadParts(int fd, DataFileLook* look, const std::vector<FileSpan>& spans, int64_t rate,
               DataShare share, std::vector<unsigned char>* bytes, std::string* reason) {
  uint64_t total = 0;
  for (const FileSpan& span : spans) total += span.length;
  const size_t alreadyRead = PartBytesAlreadyRead(spans, bytes->size());
  bool ok = total <= look->length();
  if (!ok) *reason = "its parts run past its end";
  if (ok && !ChargeStartWork(share, WorkOf(uint64_t(look->steps()), kWorkPerLayoutStep) +
                                        WorkOf(total - alreadyRead, rate))) {
    *reason = kLeftUnreadReason;
    ok = false;
  }
  bytes->resize(ok ? alreadyRead : 0);
  if (ok) bytes->reserve(size_t(total));
  long long steps = 0;
  bool ended = false;
  for (size_t i = 0; ok && !ended && i < spans.size(); ++i) {
    for (size_t done = i == 0 ? alreadyRead : 0; ok && !ended && done < spans[i].length;) {
      ok = MayReadOn(&steps, reason);
      const size_t before = bytes->size();
      if (ok) ok = ReadStep(fd, bytes, std::min(spans[i].length - done, kReadStepBytes), &ended,
                            reason, off_t(spans[i].at + done));
      done += bytes->size() - before;
    }
  }
  return EndRead(fd, ok, bytes, reason);
}

} // namespace

size_t PartBytesAlreadyRead(const std::vector<FileSpan>& spans, size_t got) {
  return !spans.empty() && spans[0].at == 0 ? std::min(got, spans[0].length) : 0;
}

bool ReadDataFile(const char* path, std::vector<unsigned char>* bytes, std::string* reason,
                  const DataFileRead& how) {
  bytes->clear();
  DecideToldKinds();
  const PlannedFile* plan = FindPlannedFile(how.share, path);
  TakeFileInHand(how.share, plan != nullptr ? &plan->cost : nullptr);
  if (path == nullptr) {
    *reason = "no path";
    return false;
  }
  if (plan != nullptr && !plan->leftOut.empty()) {
    *reason = plan->leftOut;
    return false;
  }
  if (const char* why = StartWorkInterrupted()) {
    *reason = why;
    return false;
  }
  size_t length = 0;
  const int fd = OpenDataFile(path, &length, reason);
  if (fd < 0) return false;
  bool ok = true;
  if (ok && !ChargeStartWork(how.share, kWorkPerFile)) {
    *reason = kLeftUnreadReason;
    ok = false;
  } else if (ok && length > kMaxDataFileBytes) {
    *reason = "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
    ok = false;
  }
  // The first bytes tell the format, its rate and whether the file can be used at all; the rest
  // of the file is charged at that rate before it is read, and only then is memory taken for it.
  bool ended = false;
  if (ok) ok = ReadStep(fd, bytes, std::min(length, kFirstReadBytes), &ended, reason);
  int64_t walked = 0; // the reads of a walk that found no parts to read alone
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
    } else if (how.parts != nullptr && rest > 0) {
      // The loader uses only some parts of the file: those are read, and charged, alone. A walk
      // that found none (the file is read whole) is charged its reads with the rest of the file.
      DataFileLook look(fd, length);
      std::vector<FileSpan> spans;
      if (how.parts(bytes->data(), bytes->size(), &look, &spans))
        return ReadParts(fd, &look, spans, rate, how.share, bytes, reason);
      walked = look.steps();
    }
    if (ok && !ChargeStartWork(how.share, WorkOf(rest, rate) +
                                              WorkOf(uint64_t(walked), kWorkPerLayoutStep))) {
      *reason = kLeftUnreadReason;
      ok = false;
    } else if (ok && rest > 0) {
      bytes->reserve(length);
    }
  }
  long long steps = 0;
  while (ok && !ended && bytes->size() < length) {
    ok = MayReadOn(&steps, reason);
    if (ok) ok = ReadStep(fd, bytes, std::min(length - bytes->size(), kReadStepBytes), &ended, reason);
  }
  return EndRead(fd, ok, bytes, reason);
}

// Once a stop was asked for, the files the loaders no longer read are not named: the program is
// ending, not refusing them.
void ReportUnusableFile(const char* path, const std::string& reason) {
  if (path == nullptr || StopSignalled()) return;
  if (CountFileLeftOut(path, reason)) return;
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

