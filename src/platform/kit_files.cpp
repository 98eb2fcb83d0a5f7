// File access through the kit: existence tests, whole-file reads and crash-safe whole-file
// writes. Paths arrive as CP932 bytes and are UTF-8 on disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"

namespace {

// Open handles of OpenKitFile: handle h is slot h - 1; -1 marks a free slot.
std::vector<int> g_OpenFiles;

// Opens an existing regular file for reading; -1 when it cannot be opened or is a folder.
int OpenRegularFile(const std::string& path, struct stat* info) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, info) != 0 || S_ISDIR(info->st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

} // namespace

namespace kit {
std::string DiskPath(const char* cp932Path) { return Cp932ToUtf8(cp932Path); }
} // namespace kit

int GetKitFileSize(const char* path) {
  if (path == nullptr) return -1;
  struct stat info;
  int fd = OpenRegularFile(kit::DiskPath(path), &info);
  if (fd < 0) return -1;
  ::close(fd);
  return info.st_size > INT_MAX ? INT_MAX : int(info.st_size);
}

int OpenKitFile(const char* path) {
  if (path == nullptr) return 0;
  struct stat info;
  int fd = OpenRegularFile(kit::DiskPath(path), &info);
  if (fd < 0) return 0;
  for (size_t i = 0; i < g_OpenFiles.size(); ++i) {
    if (g_OpenFiles[i] < 0) {
      g_OpenFiles[i] = fd;
      return int(i) + 1;
    }
  }
  g_OpenFiles.push_back(fd);
  return int(g_OpenFiles.size());
}

int CloseKitFile(int handle) {
  if (handle < 1 || size_t(handle) > g_OpenFiles.size() || g_OpenFiles[handle - 1] < 0) return -1;
  ::close(g_OpenFiles[handle - 1]);
  g_OpenFiles[handle - 1] = -1;
  return 0;
}

int ReadWholeFile(const char* path, char* buffer, int capacity, int* size) {
  if (size != nullptr) *size = 0;
  if (path == nullptr || buffer == nullptr || capacity < 0) return -1;
  struct stat info;
  int fd = OpenRegularFile(kit::DiskPath(path), &info);
  if (fd < 0) return -1;
  if (S_ISREG(info.st_mode) && info.st_size > capacity) {
    ::close(fd);
    return -1;
  }
  // Read up to the capacity, then probe one byte more: a file that grew meanwhile still fails.
  size_t total = 0;
  bool failed = false;
  while (total < size_t(capacity)) {
    ssize_t n = ::read(fd, buffer + total, size_t(capacity) - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed = true;
      break;
    }
    if (n == 0) break;
    total += size_t(n);
  }
  if (!failed && total == size_t(capacity)) {
    char extra;
    ssize_t n;
    do {
      n = ::read(fd, &extra, 1);
    } while (n < 0 && errno == EINTR);
    failed = n != 0;
  }
  ::close(fd);
  if (failed) return -1;
  if (size != nullptr) *size = int(total);
  return 0;
}

int WriteWholeFile(const char* path, const char* data, int size) {
  if (path == nullptr || size < 0 || (data == nullptr && size > 0)) return -1;
  const std::string target = kit::DiskPath(path);
  if (target.empty()) return -1;

  // The new file keeps the permissions of the one it replaces; a new name gets the usual ones.
  mode_t mode;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return -1;
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  std::string temp = target + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  bool ok = WriteAll(fd, data, size_t(size));
  ok = ok && ::fchmod(fd, mode) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return -1;
  }
  // Make the rename itself durable.
  int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}
