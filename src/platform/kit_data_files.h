// Reading the files of the data folder for the loaders of pictures, sounds and music, and naming
// on the standard error output every file that cannot be used. Nothing outside src/platform/
// includes this, except the kit's own tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Largest picture, sound or music file read: far above any asset, low enough to refuse a wild
// file before it is read.
constexpr size_t kMaxDataFileBytes = 256u * 1024 * 1024;

// ---- The start's allowance of file work ----
//
// Every data file the start reads charges one ledger with the work it costs: the bytes read, and
// the decoding the loader does with them (a picture's blocks, coefficients and pixels; a sound's
// decoding and conversion to the mixer's samples; a track's events, tempo changes and merge, and
// what its events cost the synth's player when it starts), charged before that work is done,
// whether the file is then taken, refused or taken in part. The work is counted, not timed, so
// one folder gives the same pictures, sounds and tracks on every machine: a unit is about a
// nanosecond of one core of the machine the weights were measured on, each weight at or a little
// above the most that kind of work was seen to cost there (the pictures' weights are in
// kit_image.h). The default data take about a twenty-fifth of the allowance.
//
// The kinds are read in the order of DataShare. Each kind may spend what is left of the
// allowance but for the shares kept for the kinds after it, so a folder of costly pictures still
// starts with its music and sounds, and costly tracks never starve the sound effects. A file its
// kind cannot afford is left out alone: it is not read further and is treated as missing, and the
// files after it are still offered. The files left out are counted by kind (FilesLeftUnread)
// instead of named one by one.
//
// Whatever the weights say, the start's own processor time is held to a ceiling: the loaders
// look at it at the same steps where they look for a stop request (StartWorkInterrupted), and
// past it the file in hand is dropped and every later file is left unread as above. It is there
// so that a wrong weight cannot hold the start.
enum class DataShare { kPictures, kMusic, kSounds };

constexpr int64_t kStartWorkAllowance = int64_t(7900) * 1000 * 1000;
// Kept for the music and for the sounds, read after the pictures in that order: enough for a
// genuine track of five minutes in every music slot, and for the sounds many times what the
// default ones take.
constexpr int64_t kMusicShare = int64_t(1200) * 1000 * 1000;
constexpr int64_t kSoundShare = int64_t(200) * 1000 * 1000;
// The processor time the start's loading may take on its own thread, from BeginFileAllowance.
constexpr int64_t kStartProcessorCeilingNs = int64_t(7) * 1000 * 1000 * 1000;

// The work a byte read costs when the loader gives no rate of its own: the read and the copy.
constexpr int64_t kWorkPerByteRead = 2;

// Charges `units` of work to the allowance for a file of `share`. False when that kind cannot
// afford them (what is left but for the later kinds' shares): nothing is charged, and the file
// is to be left unread.
bool ChargeStartWork(DataShare share, int64_t units);
// The same, with `onceUnits` of work the start does for one file of the kind, whichever it is
// (the track that starts playing at the title): only the part above the most charged so far for any
// earlier file of the kind is charged, so the costliest file pays for it once.
bool ChargeStartWork(DataShare share, int64_t units, int64_t onceUnits);
// The work charged so far, of every kind.
int64_t StartWorkCharged();
// What a file of `share` may still be charged.
int64_t StartWorkLeft(DataShare share);
// A fresh ledger: nothing charged, no file left unread, the processor time counted from now
// (BeginFileAllowance). The ceiling holds until EndStartWork (EndFileAllowance).
void ResetStartWork();
void EndStartWork();
// Null while the start may go on with the file in hand; otherwise why it must drop it:
// kStoppedReason at a stop request, kLeftUnreadReason once the start's processor time passed
// its ceiling (every later file is then left unread too). Cheap enough for every step of a
// loop that can run long (a system call).
const char* StartWorkInterrupted();
// For tests: `units` in place of kStartWorkAllowance and `ceilingNs` in place of
// kStartProcessorCeilingNs from the next fresh ledger on (0 restores either; the later kinds'
// shares stay, or each takes a third of an allowance no larger than they are).
void SetStartWorkAllowance(int64_t units);
void SetStartProcessorCeiling(int64_t ceilingNs);
// For tests: a routine StartWorkInterrupted calls each time, with the count of its calls since the
// fresh ledger, before it looks; null for none.
void WatchStartWorkChecks(void (*watcher)(long long check));

// The reason a loader gives a file its kind could not afford, or the processor-time ceiling
// left unread. Such a file is not named on its own: ReportUnusableFile counts it among the files
// of its kind left unread.
inline constexpr char kLeftUnreadReason[] = "left unread: the start's allowance of file work is spent";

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
};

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
