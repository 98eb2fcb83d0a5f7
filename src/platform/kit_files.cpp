// File access through the kit: existence tests, whole-file reads, crash-safe whole-file
// writes, the lock that keeps a second game out of a folder and the removal of what interrupted
// writes left behind. Paths arrive as CP932 bytes and are UTF-8 on disk.
//
// Only "no such file" is a missing file. A path where something stands that cannot be read as a
// regular file (no permission, a folder, a FIFO or a device, an I/O error) is unreadable: it is
// never read from, never taken for free and never replaced. Nothing here may block on a FIFO: the
// type is looked at before any open, and opens never wait.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"

namespace {

// Open handles of OpenKitFile: handle h is slot h - 1; -1 marks a free slot.
std::vector<int> g_OpenFiles;

// Opens that tests made fail: disk path -> error number.
std::map<std::string, int> g_FailingOpens;

// Why the last failing file operation failed, in the system's words.
std::string g_LastFailure = "no failure";

void NoteFailure(int error) {
  g_LastFailure = std::strerror(error);
  errno = error;
}

// Opens that a test made fail: true (and the reason noted) for such a path.
bool OpenMadeToFail(const std::string& path) {
  auto it = g_FailingOpens.find(path);
  if (it == g_FailingOpens.end()) return false;
  NoteFailure(it->second);
  return true;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Opens an existing regular file for reading. -1 when it cannot: errno says why, ENOENT only
// when nothing stands at the path. Something other than a regular file is refused before it is
// opened (EISDIR for a folder, EINVAL for the rest), so a FIFO never blocks the caller.
int OpenRegularFile(const std::string& path, struct stat* info) {
  if (OpenMadeToFail(path)) return -1;
  auto refuse = [](mode_t mode) {
    g_LastFailure = std::string("not a regular file (") + KindOf(mode) + ")";
    errno = S_ISDIR(mode) ? EISDIR : EINVAL;
    return -1;
  };
  if (::stat(path.c_str(), info) != 0) {
    NoteFailure(errno);
    return -1;
  }
  if (!S_ISREG(info->st_mode)) return refuse(info->st_mode);
  // Non-blocking and checked again after the open: the path may have changed in between.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    NoteFailure(errno);
    return -1;
  }
  if (::fstat(fd, info) != 0) {
    const int error = errno;
    ::close(fd);
    NoteFailure(error);
    return -1;
  }
  if (!S_ISREG(info->st_mode)) {
    ::close(fd);
    return refuse(info->st_mode);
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

// The path as a person would look for it: absolute, from the working folder.
std::string ShownPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char* cwd = ::getcwd(nullptr, 0);
  if (cwd == nullptr) return path;
  std::string shown = std::string(cwd) + "/" + path;
  std::free(cwd);
  return shown;
}


// Checks the arguments of a write and turns the path into the one on disk; false (reason
// noted) when they cannot make a file.
bool TakeWriteArguments(const char* path, const char* data, int size, std::string* target) {
  if (path == nullptr || size < 0 || (data == nullptr && size > 0)) {
    NoteFailure(EINVAL);
    return false;
  }
  *target = kit::DiskPath(path);
  if (target->empty()) {
    NoteFailure(ENOENT);
    return false;
  }
  return true;
}

// The permissions of a file made anew: the usual ones under the process's mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a path names once the symbolic links at its end are followed, so that a save kept
// elsewhere through a link is written where it lives. A link that leads nowhere names the file
// it would lead to; a chain longer than the system allows is left for the open to refuse.
std::string FollowLinks(const std::string& path) {
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int step = 0; step < kMaxLinks; ++step) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> link(size_t(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n <= 0 || size_t(n) >= link.size()) return current;
    const std::string next(link.data(), size_t(n));
    current = next[0] == '/' ? next : FolderOf(current) + "/" + next;
  }
  return current;
}

// What a temporary file's name adds to the name it stands for: a mark that no player's file
// carries, then the six characters mkostemp fills in. Only names with the mark are ever removed
// as leftovers, so a player's own copy beside a file (qd_save.dat.backup) is never taken for one.
constexpr char kTemporaryMark[] = ".pokerone-write-";
constexpr size_t kTemporaryMarkLength = sizeof kTemporaryMark - 1;
constexpr size_t kTemporarySuffix = kTemporaryMarkLength + 6;

// Writes `data` to a new temporary file beside `target` (its name, the mark and six more
// characters), with `mode`, flushed and synced. Returns the temporary file's name, or an empty
// string (the file removed, the reason noted) when it could not be written whole. The temporary
// file is the folder's business: a folder that may not be written, or none, fails here.
std::string WriteTemporaryFile(const std::string& target, const char* data, int size, mode_t mode) {
  const std::string folder = FolderOf(target);
  std::string temp = target + kTemporaryMark + "XXXXXX";
  const int fd = OpenMadeToFail(folder) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    g_LastFailure = std::string(std::strerror(errno)) + " (folder " + ShownPath(folder) + ")";
    return std::string();
  }
  bool ok = WriteAll(fd, data, size_t(size));
  ok = ok && ::fchmod(fd, mode) == 0;
  ok = ok && ::fsync(fd) == 0;
  if (!ok) NoteFailure(errno);
  if (::close(fd) != 0 && ok) {
    NoteFailure(errno);
    ok = false;
  }
  if (ok) return temp;
  ::unlink(temp.c_str());
  return std::string();
}

// Makes the renames in a folder durable.
void SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

// Gives the finished temporary file the name `target` only where nothing stands, in one step:
// of two writers that want one name, one gets it and the other learns that it is taken.
// Returns 0 when claimed, 1 when taken, -1 on another failure (noted); the temporary file is
// gone afterwards either way.
int ClaimName(const std::string& temp, const std::string& target) {
  int error = 0;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  error = errno;
  if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
    // A file system without the no-replace rename: an empty file made only where nothing
    // stands claims the name, and the finished file then takes the place of that claim.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      if (::rename(temp.c_str(), target.c_str()) == 0) return 0;
      error = errno;
      ::unlink(target.c_str());
    } else {
      error = errno;
    }
  }
  ::unlink(temp.c_str());
  NoteFailure(error);
  return error == EEXIST ? 1 : -1;
}

// True when `name` is a temporary file's name: at least one character of its own, the mark and
// six letters or digits.
bool IsTemporaryName(const std::string& name) {
  if (name.size() <= kTemporarySuffix ||
      name.compare(name.size() - kTemporarySuffix, kTemporaryMarkLength, kTemporaryMark) != 0)
    return false;
  for (size_t i = name.size() - 6; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// The folders this process holds a lock on, for its whole life: each open (read only) and
// known by its device and inode, so that a folder reached by two paths is locked once.
struct HeldFolder {
  int fd;
  dev_t device;
  ino_t inode;
};
std::vector<HeldFolder> g_HeldFolders;

bool HoldsFolder(const struct stat& info) {
  for (const HeldFolder& held : g_HeldFolders)
    if (held.device == info.st_dev && held.inode == info.st_ino) return true;
  return false;
}

// Locks the folder at a disk path for the rest of the process: 0 held, 1 held by another
// process, -1 when it cannot be taken (reason noted). The folder itself is locked, opened
// only for reading: no file is made for it, so nothing that stands in the folder can defeat
// the lock, a read-only folder locks as well as any, and the file system stays free to be
// remounted read-only.
int LockFolder(const std::string& disk) {
  if (OpenMadeToFail(disk)) return -1;
  const int fd = ::open(disk.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    NoteFailure(errno);
    return -1;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    NoteFailure(error);
    return -1;
  }
  // A second lock of the same folder through another open would wait on this process's own.
  if (HoldsFolder(info)) {
    ::close(fd);
    return 0;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      g_LastFailure = "held by another running game";
      return 1;
    }
    NoteFailure(error);
    return -1;
  }
  // Never closed: the system lets the lock go when the process ends, however it ends.
  g_HeldFolders.push_back({fd, info.st_dev, info.st_ino});
  return 0;
}

// Removes from the folder of `target` the temporary files of writes to `target` (its name, the
// mark, six characters), when this process holds that folder's lock. Returns how many.
int RemoveLeftoversBeside(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = target.substr(target.find_last_of('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  struct stat info;
  if (::fstat(::dirfd(dir), &info) == 0 && HoldsFolder(info)) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (!IsTemporaryName(name) || name.size() != base.size() + kTemporarySuffix ||
          name.compare(0, base.size(), base) != 0)
        continue;
      if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISREG(info.st_mode) && ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0)
        ++removed;
    }
  }
  ::closedir(dir);
  return removed;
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

int GetKitFileState(const char* path) {
  if (path == nullptr) return KIT_FILE_UNREADABLE;
  struct stat info;
  int fd = OpenRegularFile(kit::DiskPath(path), &info);
  if (fd >= 0) {
    ::close(fd);
    return KIT_FILE_READABLE;
  }
  return errno == ENOENT ? KIT_FILE_MISSING : KIT_FILE_UNREADABLE;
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
  const int tooLarge = -2;
  if (info.st_size > capacity) {
    ::close(fd);
    NoteFailure(EFBIG);
    return tooLarge;
  }
  // Read up to the capacity, then probe one byte more: a file that grew meanwhile still fails.
  size_t total = 0;
  int result = 0;
  while (total < size_t(capacity)) {
    ssize_t n = ::read(fd, buffer + total, size_t(capacity) - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      NoteFailure(errno);
      result = -1;
      break;
    }
    if (n == 0) break;
    total += size_t(n);
  }
  if (result == 0 && total == size_t(capacity)) {
    char extra;
    ssize_t n;
    do {
      n = ::read(fd, &extra, 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      NoteFailure(errno);
      result = -1;
    } else if (n > 0) {
      NoteFailure(EFBIG);
      result = tooLarge;
    }
  }
  ::close(fd);
  if (result != 0) return result;
  if (size != nullptr) *size = int(total);
  return 0;
}

int WriteWholeFile(const char* path, const char* data, int size) {
  std::string target;
  if (!TakeWriteArguments(path, data, size, &target)) return -1;
  // A link is written through: the file it leads to is replaced and the link stays.
  target = FollowLinks(target);

  // Only a missing file or a regular file that can be read may be replaced; the new file keeps
  // the permissions of the one it replaces, a new name gets the usual ones.
  mode_t mode;
  struct stat old;
  int fd = OpenRegularFile(target, &old);
  if (fd >= 0) {
    ::close(fd);
    mode = old.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode = NewFileMode();
  } else {
    return -1;
  }

  const std::string temp = WriteTemporaryFile(target, data, size, mode);
  if (temp.empty()) return -1;
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    NoteFailure(errno);
    ::unlink(temp.c_str());
    return -1;
  }
  SyncFolder(FolderOf(target));
  return 0;
}

int WriteNewWholeFile(const char* path, const char* data, int size) {
  std::string target;
  if (!TakeWriteArguments(path, data, size, &target)) return -1;
  const std::string temp = WriteTemporaryFile(target, data, size, NewFileMode());
  if (temp.empty()) return -1;
  const int claimed = ClaimName(temp, target);
  if (claimed == 0) SyncFolder(FolderOf(target));
  return claimed;
}

void ReportKitFileFailure(const char* what, const char* path) {
  const std::string shown = ShownPath(path == nullptr ? std::string() : kit::DiskPath(path));
  const std::string verb = what == nullptr ? std::string("cannot use") : kit::DiskPath(what);
  std::fprintf(stderr, "pokerone: %s %s: %s\n", verb.c_str(), shown.c_str(), g_LastFailure.c_str());
  std::fflush(stderr);
}

int SetKitFileOpenFailure(const char* path, int error) {
  if (path == nullptr) {
    g_FailingOpens.clear();
    return 0;
  }
  const std::string disk = kit::DiskPath(path);
  if (error == 0) g_FailingOpens.erase(disk);
  else g_FailingOpens[disk] = error;
  return 0;
}

int HoldKitFolderLock(const char* folder) {
  if (folder == nullptr) {
    NoteFailure(EINVAL);
    return -1;
  }
  return LockFolder(kit::DiskPath(folder));
}

int HoldKitLinkTargetLock(const char* path) {
  if (path == nullptr) {
    NoteFailure(EINVAL);
    return -1;
  }
  const std::string disk = kit::DiskPath(path);
  struct stat info;
  if (::lstat(disk.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
  return LockFolder(FolderOf(FollowLinks(disk)));
}

int GetKitLinkTargetFolder(const char* path, char* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return -1;
  buffer[0] = '\0';
  if (path == nullptr) return -1;
  const std::string disk = kit::DiskPath(path);
  struct stat info;
  if (::lstat(disk.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return -1;
  // The folder as the system names it (no "..", no link left in it), so that it reads as the
  // same folder the other game was started in.
  const std::string folder = FolderOf(FollowLinks(disk));
  char* real = ::realpath(folder.c_str(), nullptr);
  const std::string shown = real != nullptr ? std::string(real) : ShownPath(folder);
  std::free(real);
  kit::CopyAsCp932(shown, buffer, capacity);
  return 0;
}

const char* GetKitFileFailure() { return g_LastFailure.c_str(); }

int RemoveKitWriteLeftovers(const char* folder, bool (*isOwnName)(const char* name)) {
  if (folder == nullptr || isOwnName == nullptr) return 0;
  const std::string disk = kit::DiskPath(folder);
  DIR* dir = ::opendir(disk.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  std::vector<std::string> linkedTargets;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat info;
    if (!IsTemporaryName(name)) {
      // One of the game's files kept elsewhere through a link: its writes leave their
      // temporary files beside the file the link leads to.
      if (isOwnName(kit::Utf8ToCp932(name).c_str()) &&
          ::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(info.st_mode))
        linkedTargets.push_back(FollowLinks(disk + "/" + name));
      continue;
    }
    const std::string stands = kit::Utf8ToCp932(name.substr(0, name.size() - kTemporarySuffix));
    if (!isOwnName(stands.c_str())) continue;
    // Only a regular file is a write's leftover; a link of that name is not followed.
    if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
      continue;
    if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  for (const std::string& target : linkedTargets) removed += RemoveLeftoversBeside(target);
  return removed;
}
