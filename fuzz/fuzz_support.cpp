/*
 * Helpers shared by the fuzz targets: ExitProgram becomes a thrown ProgramEnded, a file can be
 * rebuilt to carry the check value its own numbers give, and bytes can be tested for the writer's
 * exact number-line form.
 */
#include "fuzz_support.h"

#include "persistence/check_value.h"

// Calls of the game's ExitProgram land here (the targets link with -Wl,--wrap of its symbol).
extern "C" [[noreturn]] void __wrap__Z11ExitProgrami(int code) { throw fuzz::ProgramEnded{code}; }

namespace fuzz {

std::string WithCheckValueRecomputed(const uint8_t* data, size_t size, int texts, int numbers) {
  const std::string given(reinterpret_cast<const char*>(data), size);
  const std::vector<Token> tokens = SplitTokens(data, size, static_cast<size_t>(texts + numbers));
  // Too few tokens or an unreadable number: the input comes back untouched, so the reader meets
  // its own check value.
  if (static_cast<int>(tokens.size()) < texts + numbers) return given;
  std::vector<int> values;
  for (int i = texts; i < texts + numbers; ++i) {
    TextCursor cursor;
    StartCursor(&cursor, tokens[i].text.data(), static_cast<int>(tokens[i].text.size()));
    int v = 0;
    if (!ReadNumberToken(&cursor, &v)) return given;
    values.push_back(v);
  }
  const uint32_t check = CheckValueOf(values.data(), numbers);
  // Whatever follows the last counted token is dropped. With no texts and two numbers, "5\n7\n99"
  // becomes "5\n7\n" plus the check value and a newline.
  return given.substr(0, tokens.back().end) + "\n" + std::to_string(check) + "\n";
}

bool CanonicalNumberLines(const std::string& bytes) {
  if (bytes.empty() || bytes.back() != '\n') return false;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find('\n', start);
    const std::string line = bytes.substr(start, end - start);
    char* stop = nullptr;
    const long long v = std::strtoll(line.c_str(), &stop, 10);
    // The to_string comparison refuses "+5", "007" and "-0", which strtoll would read.
    if (line.empty() || *stop != '\0' || v < INT32_LOWEST || v > INT32_HIGHEST ||
        std::to_string(v) != line)
      return false;
    start = end + 1;
  }
  return true;
}

} // namespace fuzz
