// Whole-file reads and crash-safe writes, existence tests and CP932 paths, each in a fresh
// temporary folder.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "kit.h"

namespace {

class KitFiles : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/kit_files_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    SetKitFileOpenFailure(nullptr, 0);
    chmod(dir_.c_str(), 0755);
    std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    DIR* d = opendir(dir_.c_str());
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.insert(e->d_name);
    closedir(d);
    return names;
  }
  int Write(const std::string& name, const std::string& data) const {
    return WriteWholeFile(Path(name).c_str(), data.data(), int(data.size()));
  }
  std::string dir_;
};

TEST_F(KitFiles, WriteCreatesThenReplacesWholly) {
  ASSERT_EQ(Write("save.dat", "first version, quite long\n"), 0);
  EXPECT_EQ(Get("save.dat"), "first version, quite long\n");
  ASSERT_EQ(Write("save.dat", "second\n"), 0);
  EXPECT_EQ(Get("save.dat"), "second\n") << "nothing of the longer old file may remain";
  ASSERT_EQ(Write("empty.dat", ""), 0);
  EXPECT_EQ(Get("empty.dat"), "");
  EXPECT_EQ(Names(), (std::set<std::string>{"empty.dat", "save.dat"})) << "no temporary left";
}

TEST_F(KitFiles, WriteKeepsThePermissionsOfTheReplacedFile) {
  Put("keep.txt", "old");
  chmod(Path("keep.txt").c_str(), 0640);
  ASSERT_EQ(Write("keep.txt", "new"), 0);
  struct stat st;
  ASSERT_EQ(stat(Path("keep.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(KitFiles, FailedWriteLeavesTheOldFileAndNoTemporary) {
  Put("save.dat", "precious");

  // A full disk: the file size limit makes the write fail part way.
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string big(100000, 'x');
  int result = Write("save.dat", big);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Get("save.dat"), "precious");
  EXPECT_EQ(Names(), (std::set<std::string>{"save.dat"}));

  // A missing folder, and a folder where the file should be.
  EXPECT_EQ(Write("no_such_folder/save.dat", "x"), -1);
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
  EXPECT_EQ(Write("folder", "x"), -1);
  EXPECT_EQ(WriteWholeFile(Path("save.dat").c_str(), "x", -1), -1);

  // A folder that may not be written (the superuser may write anywhere).
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    EXPECT_EQ(Write("save.dat", "new"), -1);
    chmod(dir_.c_str(), 0755);
    EXPECT_EQ(Get("save.dat"), "precious");
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"folder", "save.dat"}));
}

TEST_F(KitFiles, ReadHonoursTheCapacity) {
  Put("ten.txt", "0123456789");
  Put("none.txt", "");
  char buffer[16];
  const struct {
    const char* name;
    int capacity;
    int result;
    int size;
  } cases[] = {
      {"ten.txt", 16, 0, 10},  {"ten.txt", 10, 0, 10}, // exactly full is fine
      {"ten.txt", 9, -2, 0},   {"ten.txt", 0, -2, 0}, // too large: not a failure to read
      {"none.txt", 0, 0, 0},   {"missing.txt", 16, -1, 0},
      {".", 16, -1, 0}, // a folder is not a file
  };
  for (const auto& c : cases) {
    int size = 99;
    std::string path = c.name[0] == '.' ? dir_ : Path(c.name);
    EXPECT_EQ(ReadWholeFile(path.c_str(), buffer, c.capacity, &size), c.result)
        << c.name << " into " << c.capacity;
    EXPECT_EQ(size, c.size) << c.name << " into " << c.capacity;
  }
  int size = 0;
  ASSERT_EQ(ReadWholeFile(Path("ten.txt").c_str(), buffer, 10, &size), 0);
  EXPECT_EQ(std::string(buffer, size), "0123456789");
}

TEST_F(KitFiles, ExistenceTestsAndJapanesePaths) {
  // "セーブデータ保存用" in CP932, as the game passes it; the folder on disk is UTF-8.
  const std::string folderCp932 = "\x83\x5A\x81\x5B\x83\x75\x83\x66\x81\x5B\x83\x5E\x95\xDB\x91\xB6\x97\x70";
  ASSERT_EQ(mkdir(Path("セーブデータ保存用").c_str(), 0755), 0);
  const std::string file = Path(folderCp932 + "/replay_00.txt");

  EXPECT_EQ(GetKitFileSize(file.c_str()), -1);
  EXPECT_EQ(OpenKitFile(file.c_str()), 0);
  ASSERT_EQ(WriteWholeFile(file.c_str(), "12345", 5), 0);
  EXPECT_EQ(Get("セーブデータ保存用/replay_00.txt"), "12345");
  EXPECT_EQ(GetKitFileSize(file.c_str()), 5);
  EXPECT_EQ(GetKitFileSize(dir_.c_str()), -1) << "a folder is not a file";
  EXPECT_EQ(OpenKitFile(dir_.c_str()), 0);

  // Opening and closing many times leaves nothing open: the handle is reused.
  int first = OpenKitFile(file.c_str());
  ASSERT_NE(first, 0);
  EXPECT_EQ(CloseKitFile(first), 0);
  for (int i = 0; i < 5000; ++i) {
    int h = OpenKitFile(file.c_str());
    ASSERT_EQ(h, first);
    ASSERT_EQ(CloseKitFile(h), 0);
  }
  EXPECT_EQ(CloseKitFile(first), -1) << "closed twice";
  EXPECT_EQ(CloseKitFile(0), -1);
  EXPECT_EQ(CloseKitFile(-1), -1);
  EXPECT_EQ(CloseKitFile(1 << 30), -1);
}

// What stands at a path, as a test compares it before and after: its type, its permissions and,
// for a regular file, its bytes.
std::string Snapshot(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  std::string shot = std::to_string(st.st_mode);
  if (!S_ISREG(st.st_mode)) return shot;
  chmod(path.c_str(), 0600); // readable for the comparison, whoever runs the test
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  chmod(path.c_str(), st.st_mode & 07777);
  return shot + ":" + bytes.str();
}

// Only "no such file" is missing. Whatever else stands at the path and cannot be read as a
// regular file is unreadable: every operation refuses it at once (a FIFO never blocks), and a
// write never replaces it.
TEST_F(KitFiles, OnlyNoSuchFileIsMissingAndNothingUnreadableIsReplaced) {
  Put("plain.txt", "plain");
  Put("file_as_folder", "x");
  EXPECT_EQ(GetKitFileState(Path("plain.txt").c_str()), KIT_FILE_READABLE);
  EXPECT_EQ(GetKitFileState(Path("missing.txt").c_str()), KIT_FILE_MISSING);
  EXPECT_EQ(GetKitFileState(Path("no_folder/missing.txt").c_str()), KIT_FILE_MISSING);
  EXPECT_EQ(GetKitFileState(Path("file_as_folder/x.txt").c_str()), KIT_FILE_UNREADABLE);

  struct Case {
    const char* what;
    std::string name;
    bool rootToo; // root reads through file permissions
  };
  std::vector<Case> cases = {{"a folder in the file's place", "folder", true},
                             {"a FIFO in the file's place", "fifo", true},
                             {"an open refused with EACCES", "refused.txt", true},
                             {"an I/O error", "broken.txt", true},
                             {"a file of mode 000", "mode000.txt", false}};
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  Put("refused.txt", "refused");
  Put("broken.txt", "broken");
  Put("mode000.txt", "secret");
  ASSERT_EQ(chmod(Path("mode000.txt").c_str(), 0), 0);
  SetKitFileOpenFailure(Path("refused.txt").c_str(), EACCES);
  SetKitFileOpenFailure(Path("broken.txt").c_str(), EIO);

  for (const Case& c : cases) {
    if (!c.rootToo && geteuid() == 0) continue;
    const std::string path = Path(c.name);
    const std::string before = Snapshot(path);
    // A child with an alarm: an operation that waits on the FIFO fails the test, not hangs it.
    EXPECT_EXIT(
        {
          alarm(60);
          char buffer[64];
          int size = 0;
          const bool refused = GetKitFileState(path.c_str()) == KIT_FILE_UNREADABLE &&
                               ReadWholeFile(path.c_str(), buffer, 64, &size) == -1 &&
                               GetKitFileSize(path.c_str()) == -1 &&
                               OpenKitFile(path.c_str()) == 0 &&
                               WriteWholeFile(path.c_str(), "new", 3) == -1;
          std::exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << c.what;
    EXPECT_EQ(Snapshot(path), before) << c.what;
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"broken.txt", "fifo", "file_as_folder", "folder",
                                            "mode000.txt", "plain.txt", "refused.txt"}))
      << "no temporary left";

  // A lifted failure reads again; a null path lifts them all.
  SetKitFileOpenFailure(Path("refused.txt").c_str(), 0);
  EXPECT_EQ(GetKitFileState(Path("refused.txt").c_str()), KIT_FILE_READABLE);
  EXPECT_EQ(GetKitFileState(Path("broken.txt").c_str()), KIT_FILE_UNREADABLE);
  SetKitFileOpenFailure(nullptr, 0);
  EXPECT_EQ(GetKitFileState(Path("broken.txt").c_str()), KIT_FILE_READABLE);
}

// The report names the path from the root and the system's reason, the folder's when the folder
// is what failed.
TEST_F(KitFiles, AReportSaysWhereAndWhy) {
  const struct {
    const char* what;
    std::string name;
    int madeToFail; // error of the opens of `failing`, 0 for none
    std::string failing;
    std::string reason;
  } cases[] = {
      {"a missing folder", "none/save.dat", 0, "",
       "No such file or directory (folder " + Path("none") + ")"},
      {"a read-only folder", "ro/save.dat", EROFS, "ro",
       "Read-only file system (folder " + Path("ro") + ")"},
      {"an unreadable file", "ro/save.dat", EACCES, "ro/save.dat", "Permission denied"},
  };
  ASSERT_EQ(mkdir(Path("ro").c_str(), 0755), 0);
  for (const auto& c : cases) {
    SetKitFileOpenFailure(nullptr, 0);
    if (c.madeToFail != 0) SetKitFileOpenFailure(Path(c.failing).c_str(), c.madeToFail);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Write(c.name, "x"), -1) << c.what;
    ReportKitFileFailure("cannot write", Path(c.name).c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "pokerone: cannot write " + Path(c.name) + ": " + c.reason + "\n")
        << c.what;
  }
  // A relative path is shown from the root.
  char* oldDir = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  SetKitFileOpenFailure(nullptr, 0);
  char buffer[8];
  int size = 0;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadWholeFile("gone.txt", buffer, 8, &size), -1);
  ReportKitFileFailure("cannot read", "gone.txt");
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(chdir(oldDir), 0);
  std::free(oldDir);
  EXPECT_EQ(report,
            "pokerone: cannot read " + Path("gone.txt") + ": No such file or directory\n");
  EXPECT_EQ(Names(), (std::set<std::string>{"ro"})) << "no temporary left";
}

} // namespace
