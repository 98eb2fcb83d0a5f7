// A scratch folder of the test process's own, made under the test framework's temporary folder at
// its first use and removed with what it holds when the process ends, whether its tests passed or
// not (CTest runs the test programs side by side, so each process keeps its files apart). Only the
// process that made a folder removes it: a forked child that ends through exit() leaves it to the
// parent.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

// The folder named `name` followed by six random characters, with a slash at its end; the
// temporary folder itself when none can be made (and then nothing is removed).
inline const std::string& ScratchFolder(const std::string& name) {
  struct Folders {
    std::map<std::string, std::string> made;
    pid_t owner = ::getpid();
    ~Folders() {
      if (::getpid() != owner) return;
      std::error_code ignored;
      for (const auto& entry : made)
        if (entry.second != ::testing::TempDir()) std::filesystem::remove_all(entry.second, ignored);
    }
  };
  static Folders folders;
  std::string& folder = folders.made[name];
  if (folder.empty()) {
    std::string pattern = ::testing::TempDir() + name + "_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = ::mkdtemp(buffer.data());
    folder = made != nullptr ? std::string(made) + "/" : ::testing::TempDir();
  }
  return folder;
}

} // namespace test_support
