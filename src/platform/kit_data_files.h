// Reading the files of the data folder for the loaders of pictures, sounds and music and for the
// start's plan, charging the ledger of the start's work as they are read, and naming on the
// standard error output every file that cannot be used. Nothing outside src/platform/ includes
// this, except the kit's own tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit_start_plan.h"
#include "kit_start_work.h"

namespace kit {

// Largest picture, sound or music file read: far above any asset, low enough to refuse a wild
// file before it is read.
constexpr size_t kMaxDataFileBytes = 256u * 1024 * 1024;

// The work a byte read costs when the loader gives no rate of its own: the read and the copy.
constexpr int64_t kWorkPerByteRead = 2;

// ---- A file's layout, walked by the lengths it states ----
//
// A photo's or a sound's metadata (an editor's XMP and ICC profile, a recorder's broadcast and
// iXML chunks) may come before the header the loader needs, and run to megabytes. The plan's look
// and a sound's load walk such a file by the lengths its segments or chunks state, reading a few
// bytes of each and seeking past the rest, at most kMostLayoutSteps reads past the first bytes
// (genuine files need a handful: an ICC profile takes a few segments, a megabyte of XMP 16; a
// file that needs more is told its most). Each read costs kWorkPerLayoutStep.
class DataFileLook {
public:
  DataFileLook(int fd, size_t length) : fd_(fd), length_(length) {}
  size_t length() const { return length_; }
  // Reads past the first bytes made so far, and the bytes they gave.
  int64_t steps() const { return steps_; }
  int64_t bytesRead() const { return bytes_; }
  // Whether another read may be made (fewer than kMostLayoutSteps so far).
  bool MayRead() const;
  // Up to `n` bytes at `offset` into `to`: the count read, short at the file's end, 0 on an error
  // or once kMostLayoutSteps reads were made. Each call is one step.
  size_t ReadAt(size_t offset, unsigned char* to, size_t n);

private:
  int fd_;
  size_t length_;
  int64_t steps_ = 0, bytes_ = 0;
};
constexpr int64_t kMostLayoutSteps = 256;
constexpr int64_t kWorkPerLayoutStep = 4000;

// A part of a file, at `at` of `length` bytes: a load that reads only what it uses reads such
// parts one after the other into one buffer.
struct FileSpan {
  size_t at = 0;
  size_t length = 0;
};

// How a data file is read.
struct DataFileRead {
  DataShare share = DataShare::kPictures;
  // The work each byte of the file costs, told from its first bytes (at most kFirstReadBytes,
  // `got` of them; null: kWorkPerByteRead). The first bytes are charged at that rate once read,
  // the rest of the file before it is read: a file that cannot be afforded is read no further.
  int64_t (*workPerByte)(const unsigned char* first, size_t got) = nullptr;
  // Refuses the file from its first bytes and its length, before the rest is read (null: none).
  bool (*checkFirstBytes)(const unsigned char* first, size_t got, size_t length,
                          std::string* reason) = nullptr;
  // The parts of the file the loader uses, when it uses only some (null, or false: the whole
  // file): told from the first bytes (judged usable) and walked on through `look`. The read then
  // charges look->steps() at kWorkPerLayoutStep and the parts' bytes not among the first bytes at
  // the file's rate in place of the rest of the file, and gives the parts one after the other.
  bool (*parts)(const unsigned char* first, size_t got, DataFileLook* look,
                std::vector<FileSpan>* spans) = nullptr;
};

// The bytes of the parts that the file's first `got` bytes already hold, and that a read of the
// parts keeps rather than reads again: the start of a first part that begins the file.
size_t PartBytesAlreadyRead(const std::vector<FileSpan>& spans, size_t got);

// For tests: a routine ReadDataFile calls before each step of a read after the first, with the
// count of those steps so far, before it looks for a stop request; null for none.
void WatchReadSteps(void (*watcher)(long long step));

// The first step of a read: enough for the header of every format the loaders read.
constexpr size_t kFirstReadBytes = 64 * 1024;
// The later steps; a stop request is looked at between them.
constexpr size_t kReadStepBytes = 1024 * 1024;

// Reads the whole regular file at a CP932 path in steps, charging the start's allowance. False
// when it cannot be used, with the reason in a few words in *reason ("missing", "empty file", "a
// folder, not a file", the system's words, kLeftUnreadReason, kStoppedReason). Nothing stands
// and waits on a FIFO in a file's place.
bool ReadDataFile(const char* path, std::vector<unsigned char>* bytes, std::string* reason,
                  const DataFileRead& how = DataFileRead());

// The plan's look at the file of `share` at a CP932 path: what its first bytes tell of its cost
// (for a song of at most `wholeUpTo` bytes, the whole of it; for a photo or a sound whose header
// lies past its first bytes, what a walk by their lengths finds), read into `buffer`. A file the
// read will refuse before it reads any (missing, not a regular file) costs nothing; one it refuses
// unread (too large, empty), its opening. The look's own work is its bytes at kWorkPerSurveyByte
// and its walk's steps at kWorkPerLayoutStep.
struct LookedFile {
  FileCost cost;
  int64_t lookWork = 0;
  uint64_t wholeBytes = 0; // the length of a song looked at whole (0: its first bytes alone)
  bool toldMost = false;   // a song told the most its length could hold, not looked at whole
};
LookedFile LookAtDataFile(const char* path, DataShare share, size_t wholeUpTo,
                          std::vector<unsigned char>* buffer);
// The work a byte of the plan's look at a file costs: the read, and its kind's estimate from it
// (a song looked at whole is scanned event by event).
constexpr int64_t kWorkPerSurveyByte = 4;
// The length of the regular file at a CP932 path (0 for one that is not there).
size_t DataFileLength(const char* path);

// Names a file that the loader refused: "pokerone: cannot load <path>: <reason>", the path as
// the game gave it, in UTF-8. A null path writes nothing; a file left unread for the allowance
// is counted (FilesLeftUnread), not named.
void ReportUnusableFile(const char* path, const std::string& reason);

// Names a damaged file of which the loader kept what it could read: "pokerone: loaded only part
// of <path>: <reason>".
void ReportPartlyLoadedFile(const char* path, const std::string& reason);

// The reason for a file in a format the loader does not read: "a PNG picture, not <wanted>"
// for the common formats, told by their first bytes, otherwise "not <wanted>".
std::string ForeignFormatReason(const std::vector<unsigned char>& bytes, const char* wanted);

} // namespace kit
