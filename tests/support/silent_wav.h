// A short silent sound file for the tests that count the sounds started: written once per
// name into the build folder; the path is returned.
#pragma once

#include <cstdio>
#include <string>

namespace test_support {

inline std::string WriteSilentWav(const char* name) {
  const std::string path = std::string(POKERONE_TEST_BUILD_DIR) + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return path;
  const unsigned char wav[] = {
      'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
      1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0,
      'd', 'a', 't', 'a', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::fwrite(wav, 1, sizeof wav, f);
  std::fclose(f);
  return path;
}

} // namespace test_support
