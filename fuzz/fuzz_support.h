// What every fuzz target of the game's file readers shares: a private working folder per
// process, the end of the program turned into an exception the target catches, snapshots of the
// globals a reader writes, and the checks that end a run with abort() so that libFuzzer keeps
// the input.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp932_text.h"
#include "persistence/file_fields.h"
#include "persistence/file_text.h"
#include "state/campaign_state.h"

namespace kit {
extern bool g_SkipDrawing; // the kit's switch that makes every drawing call return at once
}

namespace fuzz {

// ExitProgram as the fuzz targets link it (-Wl,--wrap): the readers end the program on a file
// they refuse; here that unwinds back to the target with the exit code.
struct ProgramEnded {
  int code;
};


#define FUZZ_CHECK(condition)                                                              \
  do {                                                                                     \
    if (!(condition)) ::fuzz::Fail(#condition, __FILE__, __LINE__);                        \
  } while (0)

// The folder the process was started in, and its own working folder.
inline int& StartFolder() {
  static int fd = -1;
  return fd;
}
inline std::string& WorkFolder() {
  static std::string folder;
  return folder;
}

// The target works in its folder while it runs one input, so that the paths libFuzzer was
// given (corpus, artifacts) keep meaning what they meant.
class InWorkFolder {
public:
  InWorkFolder() {
    if (::chdir(WorkFolder().c_str()) != 0) std::abort();
  }
  ~InWorkFolder() { (void)::fchdir(StartFolder()); }
};

// Where a broken invariant is told: the standard error output, or the descriptor a target that
// captures that output keeps for libFuzzer's own reports.
inline int& ReportFd() {
  static int fd = 2;
  return fd;
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  dprintf(ReportFd(), "fuzz invariant broken at %s:%d: %s\n", file, line, what);
  (void)::fchdir(StartFolder()); // the crash file goes where libFuzzer was told
  std::abort();
}

// The new game: SetNewGameValues, and every number of the save file as it stood at the first
// call (a new game leaves some of them as they are), so that each input starts from one state.
inline void RestoreStartValues() {
  static FileField storage[SAVE_NUMBER_COUNT];
  static FieldList fields;
  static std::vector<int> start;
  SetNewGameValues();
  if (start.empty()) {
    CollectSaveFields(&fields, storage);
    start.resize(static_cast<size_t>(fields.count));
    CollectFieldValues(fields, start.data());
  }
  StoreFieldValues(fields, start.data());
}

// Once per process: the kit runs headless (the notices' waits move a virtual clock) and draws
// nothing, and the
// process works in a fresh folder under $TMPDIR with the game's two file folders, so that
// parallel runs never share a file.
inline void PrepareProcess() {
  setenv("POKERONE_HEADLESS", "1", 1);
  kit::g_SkipDrawing = true; // the notices a refusal shows are never looked at here
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") +
                        "/pokerone_fuzz_XXXXXX";
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  StartFolder() = ::open(".", O_RDONLY | O_DIRECTORY);
  if (StartFolder() < 0 || ::mkdtemp(path.data()) == nullptr) {
    std::perror("fuzz: cannot make the working folder");
    std::abort();
  }
  WorkFolder() = path.data();
  std::atexit([] { std::system(("rm -rf '" + WorkFolder() + "'").c_str()); });
  RestoreStartValues();
  InWorkFolder here;
  ::mkdir(u8"セーブデータ保存用", 0755);
  ::mkdir(u8"リプレイ保存用", 0755);
}

// The file the reader reads, on disk (a UTF-8 path).
inline void WriteDiskFile(const char* path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

inline std::string ReadDiskFile(const char* path) {
  std::string bytes;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return "<missing>";
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

// What the code under test writes on the standard error output while this lives: fd 2 goes to
// a file of the working folder, and Text() gives what was written so far.
class CapturedStderr {
public:
  CapturedStderr() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int fd = ::open("stderr.txt", O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (saved_ < 0 || fd < 0 || ::dup2(fd, 2) < 0) std::abort();
    ::close(fd);
  }
  ~CapturedStderr() { Restore(); }
  std::string Text() {
    Restore();
    return ReadDiskFile("stderr.txt");
  }

private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

// The bytes of a set of globals, to compare before and after a reader ran.
class Snapshot {
public:
  template <typename T> void Add(const T& record) {
    regions_.push_back({&record, sizeof(T)});
  }
  std::vector<std::string> Take() const {
    std::vector<std::string> shot;
    for (const Region& r : regions_)
      shot.emplace_back(static_cast<const char*>(r.data), r.size);
    return shot;
  }

private:
  struct Region {
    const void* data;
    size_t size;
  };
  std::vector<Region> regions_;
};

// A reader run to its end: false when it ended the program instead (always with code 1).
template <typename Reader> bool Returned(Reader reader) {
  try {
    reader();
    return true;
  } catch (const ProgramEnded& ended) {
    FUZZ_CHECK(ended.code == 1);
    return false;
  }
}

// The live values of a field list, in order.
inline std::vector<int> LiveValues(const FieldList& fields) {
  std::vector<int> v(static_cast<size_t>(fields.count));
  CollectFieldValues(fields, v.data());
  return v;
}

// Every field of a list within its range.
inline bool FieldsWithinRanges(const FieldList& list) {
  for (int i = 0; i < list.count; ++i) {
    const int v = *list.fields[i].value;
    if (v < list.fields[i].min || v > list.fields[i].max) return false;
  }
  return true;
}

// A text as a reader must leave it: terminated inside its row, no half character at its end,
// and the longest prefix of `token` (the bytes in the file, up to a zero byte: texts are C
// strings) that fits the row.
inline bool TextCutFromToken(const char* text, int capacity, std::string token) {
  token = token.substr(0, token.find('\0'));
  const void* end = std::memchr(text, '\0', static_cast<size_t>(capacity));
  if (end == nullptr) return false;
  const int length = static_cast<int>(static_cast<const char*>(end) - text);
  for (int i = 0; i < length;) {
    if (IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
      if (i + 1 >= length) return false; // a lead byte without its second byte
      i += 2;
    } else {
      ++i;
    }
  }
  const int expected =
      Cp932FittingPrefix(token.data(), static_cast<int>(token.size()), capacity - 1);
  return length == expected && std::memcmp(text, token.data(), static_cast<size_t>(length)) == 0;
}

// The whitespace-separated tokens of a file, as the game's tokenizer splits them, with the byte
// offset just past each.
struct Token {
  std::string text;
  size_t end;
};
inline std::vector<Token> SplitTokens(const uint8_t* data, size_t size, size_t most) {
  std::vector<Token> tokens;
  auto space = [](uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };
  size_t i = 0;
  while (tokens.size() < most) {
    while (i < size && space(data[i])) ++i;
    if (i >= size) break;
    const size_t start = i;
    while (i < size && !space(data[i])) ++i;
    tokens.push_back({std::string(reinterpret_cast<const char*>(data) + start, i - start), i});
  }
  return tokens;
}

// A file whose numbers (after `texts` text tokens, `numbers` of them) are followed by the check
// value computed over them, as a player who knows the rule would craft it: the input up to the
// last number, then the check value. Inputs that do not hold that many numbers stay as given.
std::string WithCheckValueRecomputed(const uint8_t* data, size_t size, int texts, int numbers);

// True when `bytes` hold only numbers each written as "%d\n" would write it, and nothing else.
bool CanonicalNumberLines(const std::string& bytes);

} // namespace fuzz
