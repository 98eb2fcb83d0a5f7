// A short silent sound clip for the tests that count the sounds a routine starts. The file is
// written into the build folder under a name of this process's own: test programs run in
// parallel, and one that rewrote a shared file could let another load it half written.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/kit.h"

namespace test_support {

// Writes the clip once per process and returns its path.
inline const std::string& SilentWavPath() {
  static const std::string path = [] {
    const std::string p = std::string(POKERONE_TEST_BUILD_DIR) + "/silent_test_sound_" +
                          std::to_string(getpid()) + ".wav";
    FILE* f = std::fopen(p.c_str(), "wb");
    EXPECT_NE(f, nullptr) << p;
    if (f != nullptr) {
      const unsigned char wav[] = {
          'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
          1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0,
          'd', 'a', 't', 'a', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      std::fwrite(wav, 1, sizeof wav, f);
      std::fclose(f);
    }
    std::atexit([] { std::remove(SilentWavPath().c_str()); });
    return p;
  }();
  return path;
}

// The clip loaded as a new sound handle with the given number of copies. The kit must be
// started first.
inline int LoadSilentSound(int copies) { return LoadSoundFile(SilentWavPath().c_str(), copies); }

} // namespace test_support
