// What the tests of the scene texts check every line with: the indent and the speech brackets,
// whole two-byte characters within the 70-byte limit, and the lines of a page.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/scene_text.h"

namespace story_test {

inline const std::string kIndent = "　";
inline const std::string kOpen = "「";
inline const std::string kClose = "」";

inline bool StartsWith(const std::string& s, const std::string& head) {
  return s.compare(0, head.size(), head) == 0;
}
inline bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Lead bytes of the two-byte characters of code page 932.
inline bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// A line of 1 to 70 bytes whose every two-byte character is whole.
inline void ExpectWholeShortLine(const std::string& line) {
  EXPECT_FALSE(line.empty());
  EXPECT_LE(line.size(), size_t(SCENE_LINE_MAX_BYTES)) << line;
  for (size_t i = 0; i < line.size(); ++i)
    if (IsLeadByte(static_cast<unsigned char>(line[i]))) {
      ASSERT_LT(++i, line.size()) << "a cut character in " << line;
    }
}

// The lines a page holds, in order.
inline std::vector<std::string> Lines(const ScenePage& page) {
  std::vector<std::string> lines;
  for (const char* line : page.lines)
    if (line != nullptr) lines.push_back(line);
  return lines;
}

} // namespace story_test
