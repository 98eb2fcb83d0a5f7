// Whole-file reads and crash-safe writes, existence tests and CP932 paths, each in a fresh
// temporary folder.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
      {"ten.txt", 9, -1, 0},   {"ten.txt", 0, -1, 0},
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

} // namespace
