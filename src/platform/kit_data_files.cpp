// Reading the data folder's files whole, naming the ones that cannot be used, and the messages
// and paths that tell a player about the folder.
#include "kit_data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

bool ReadDataFile(const char* path, std::vector<unsigned char>* bytes, std::string* reason) {
  bytes->clear();
  if (path == nullptr) {
    *reason = "no path";
    return false;
  }
  if (StopSignalled()) {
    *reason = kStoppedReason;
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
  if (ok && size_t(info.st_size) > kMaxDataFileBytes) {
    *reason = "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
    ok = false;
  }
  if (ok) {
    bytes->resize(size_t(info.st_size));
    size_t got = 0;
    while (ok && got < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *reason = SystemReason(errno);
        ok = false;
      } else if (n == 0) {
        bytes->resize(got); // shrank meanwhile: what is there is the file
      } else {
        got += size_t(n);
      }
    }
  }
  ::close(fd);
  if (ok && bytes->empty()) {
    *reason = "empty file";
    ok = false;
  }
  if (!ok) bytes->clear();
  return ok;
}

// Once a stop was asked for, the files the loaders no longer read are not named: the program is
// ending, not refusing them.
void ReportUnusableFile(const char* path, const std::string& reason) {
  if (path == nullptr || StopSignalled()) return;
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
