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
// the decoding the loader does with them (a picture's blocks, coefficients and pixels, a track's
// merge of more tracks than the synth's player holds), charged before that work is done, whether
// the file is then taken, refused or taken in part. The work is counted, not timed, so one folder
// gives the same pictures on every machine: a unit is about a nanosecond of one core of the
// machine the weights were measured on, each weight at or a little above the most that kind of
// work was seen to cost there (the pictures' weights are in kit_image.h). The default data
// take about a twentieth of the allowance; no folder, whatever its files hold, can make the start
// decode more than it.
//
// Pictures are read first and may spend the allowance but for a share kept for the sounds and
// music, which come after them; a folder of costly pictures still starts with its sounds. Once a
// file cannot be afforded, its share is spent: that file and every later file of the share are
// left unread and treated as missing, counted together (FilesLeftUnread) instead of named one by
// one.
enum class DataShare { kPictures, kSoundsAndMusic };

constexpr int64_t kStartWorkAllowance = int64_t(7500) * 1000 * 1000;
constexpr int64_t kSoundAndMusicShare = int64_t(500) * 1000 * 1000;

// The work a byte read costs when the loader gives no rate of its own: the read and the copy.
constexpr int64_t kWorkPerByteRead = 2;
// Decoding a sound, a byte of the file: plain samples (integer or float, one or two channels: 9
// to 14 ns seen), and any other coding, which SDL expands or mixes down (mu-law 16, six channels
// 17, ADPCM 35 ns seen).
constexpr int64_t kWorkPerPlainSoundByte = 16;
constexpr int64_t kWorkPerCodedSoundByte = 40;
// Rewriting a track, a byte of the file (7 ns seen), and merging the tracks beyond what the
// synth's player holds into its last, a byte of them as rewritten (up to 120 ns seen), charged
// before the merge.
constexpr int64_t kWorkPerMusicByte = 24;
constexpr int64_t kWorkPerMergedMusicByte = 128;

// Charges `units` of work to the allowance of `share`. False when they would pass what it leaves
// that share: nothing is charged and the share is spent.
bool ChargeStartWork(DataShare share, int64_t units);
// Whether the share was spent: no further file of it is read.
bool StartWorkSpent(DataShare share);
// The work charged so far, of every share.
int64_t StartWorkCharged();
// A fresh ledger: nothing charged, no share spent, no file left unread (BeginFileAllowance).
void ResetStartWork();
// For tests: `units` in place of kStartWorkAllowance from the next fresh ledger on (0 restores
// it; the sounds' and music's share stays kSoundAndMusicShare, or the whole of a smaller
// allowance).
void SetStartWorkAllowance(int64_t units);

// The reason a loader gives a file its share could not afford. Such a file is not named on its
// own: ReportUnusableFile counts it among the files left unread.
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
