// A fresh working folder per test with the game's two file folders, the player's state put
// back to one known start, and small helpers to read and write files on disk.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_input.h"
#include "persistence/check_value.h"
#include "platform/kit.h"
#include "persistence/save_file.h"
#include "support/save_values.h"
#include "state/campaign_state.h"
#include "state/settings_record.h"

namespace persistence_test {

// Folder names as they are on disk (UTF-8); inside the game they are CP932.
inline const char* kSaveFolder = u8"セーブデータ保存用";
inline const char* kReplayFolder = u8"リプレイ保存用";

inline std::string DiskPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

inline bool FileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

inline std::string ReadDisk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteDisk(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// Lines without their LF.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The save-file values as they stood when the first fixture started: the new-game state.
inline const std::vector<int>& StartValues() {
  static std::vector<int> values = [] {
    SetNewGameValues();
    FileField storage[SAVE_NUMBER_COUNT];
    FieldList fields;
    CollectSaveFields(&fields, storage);
    std::vector<int> v(SAVE_NUMBER_COUNT);
    CollectFieldValues(fields, v.data());
    return v;
  }();
  return values;
}

inline void RestoreStartValues() {
  FileField storage[SAVE_NUMBER_COUNT];
  FieldList fields;
  CollectSaveFields(&fields, storage);
  StoreFieldValues(fields, StartValues().data());
}

inline std::vector<int> LiveSaveValues() {
  FileField storage[SAVE_NUMBER_COUNT];
  FieldList fields;
  CollectSaveFields(&fields, storage);
  std::vector<int> v(SAVE_NUMBER_COUNT);
  CollectFieldValues(fields, v.data());
  return v;
}

// What stands at a path, to compare before and after: its type and permissions and, for a
// regular file, its bytes (read whatever the permissions say).
inline std::string DiskSnapshot(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  const std::string shot = std::to_string(info.st_mode);
  if (!S_ISREG(info.st_mode)) return shot;
  ::chmod(path.c_str(), 0600);
  const std::string bytes = ReadDisk(path);
  ::chmod(path.c_str(), info.st_mode & 07777);
  return shot + ":" + bytes;
}

// The ways a game file can stand at its path and not be readable. The superuser reads through
// file permissions, so mode 000 only counts for other users.
struct UnreadableWay {
  const char* what;
  const char* reason; // what the system says, as the game reports it
};
inline std::vector<UnreadableWay> UnreadableWays() {
  std::vector<UnreadableWay> ways = {
      {"a folder in the file's place", "not a regular file \\(a folder\\)"},
      {"a FIFO in the file's place", "not a regular file \\(a FIFO\\)"},
      {"an open refused", "Permission denied"},
      {"an I/O error", "Input/output error"},
  };
  if (::geteuid() != 0) ways.push_back({"a file of mode 000", "Permission denied"});
  return ways;
}
// Puts `way` in place at `diskPath` (the game names it `gamePath`); where a file stays, it holds
// `bytes`. The fixture lifts the kit's refusals and removes the folder afterwards.
inline void MakeUnreadable(const UnreadableWay& way, const std::string& diskPath,
                           const char* gamePath, const std::string& bytes) {
  SetKitFileOpenFailure(gamePath, 0);
  ::chmod(diskPath.c_str(), 0700); // removable whatever was there
  std::system(("rm -rf '" + diskPath + "'").c_str());
  const std::string what = way.what;
  if (what == "a folder in the file's place") {
    ASSERT_EQ(::mkdir(diskPath.c_str(), 0755), 0);
    WriteDisk(diskPath + "/inside", bytes); // a folder with something in it
    return;
  }
  if (what == "a FIFO in the file's place") {
    ASSERT_EQ(::mkfifo(diskPath.c_str(), 0644), 0);
    return;
  }
  WriteDisk(diskPath, bytes);
  if (what == "an open refused") SetKitFileOpenFailure(gamePath, EACCES);
  else if (what == "an I/O error") SetKitFileOpenFailure(gamePath, EIO);
  else ASSERT_EQ(::chmod(diskPath.c_str(), 0), 0);
}

// Makes every later write of this process fail like a full disk (for death-test children).
inline void FailWritesAfter(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

class PersistenceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::testing::FLAGS_gtest_death_test_style = "fast";
    char* cwd = ::getcwd(nullptr, 0);
    oldDir_ = cwd;
    std::free(cwd);
    char pattern[] = "/tmp/persist_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
    ASSERT_EQ(::mkdir(kSaveFolder, 0755), 0);
    ASSERT_EQ(::mkdir(kReplayFolder, 0755), 0);
    RestoreStartValues();
    g_SettingCommentOff = 1;
    g_SettingSoundEffects = 0;
  }
  void TearDown() override {
    SetKitFileOpenFailure(nullptr, 0);
    ASSERT_EQ(::chdir(oldDir_.c_str()), 0);
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string SavePath() const { return DiskPath(kSaveFolder, "qd_save.dat"); }

  std::string oldDir_;
  std::string dir_;
};

} // namespace persistence_test
