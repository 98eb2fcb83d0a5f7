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
// whether the file is then taken, refused or taken in part. The work is counted, not timed: a unit
// is about a nanosecond of one core of the machine the weights were measured on, each weight at or
// a little above the most that kind of work was seen to cost there (the pictures' weights are in
// kit_image.h).
//
// The start first lists each kind's files (PlanStartFiles) and the kit tells each one's cost from
// its first bytes and length (FileCost; a song from the whole of it) before any of them is decoded.
// A file named by several slots is planned once, for all the loads of it. A kind whose files cost
// more than its part of the allowance or its memory budget leaves out its costliest files, so
// which files a folder loses depends neither on the machine nor on the order of its slots. Every
// kind is told before any is decided; the kinds are then decided in the order of DataShare: each
// may spend what is left of the allowance but what the kinds after it keep, each what its own
// files ask, up to its share, so a folder of costly pictures still starts with its music and
// sounds, costly tracks never starve the sound effects, and shares the later kinds' files leave
// idle are the earlier kinds'. A file admitted by the plan may charge up to what its first bytes
// told; one that turns out to cost more is left out alone.
// The files left out are counted by kind and by reason (FilesLeftUnread for the allowance,
// FilesLeftForMemory for the kind's memory budget) instead of named one by one.
//
// The processor time of the start's own thread is held to the work charged, a file at a time, so
// that only work the weights miss can reach it: a file that takes more time than its work allows
// (kFileTimePerUnit) is dropped alone, and the files read after it, of its kind or a later one,
// keep their own time. Such files are counted apart from those the allowance leaves out
// (FilesLeftForTime).
enum class DataShare { kPictures, kMusic, kSounds };

constexpr int64_t kStartWorkAllowance = int64_t(8200) * 1000 * 1000;
// The most kept for the music and for the sounds, read after the pictures in that order (each
// keeps what its files ask, up to this): enough for a genuine track of five minutes in every
// music slot as the plan tells it from the whole file (a 17-track song of 420 KB: 2.45 billion
// units for all 145 in running status, 2.19 billion in full status, the player's parse of one of
// them included) with a tenth to spare, and for the sounds many times what the default ones take.
constexpr int64_t kMusicShare = int64_t(2700) * 1000 * 1000;
constexpr int64_t kSoundShare = int64_t(200) * 1000 * 1000;

// The processor time a file may take: this many nanoseconds a unit of the work charged (or
// planned for its own load, whichever is more; the work done once for its kind counts in the
// limit of the file that charges it alone). Genuine photos, songs and sounds took 0.1 to 0.62 ns a
// unit on the machine these limits were set on (one core of an AMD EPYC of 2026, some of its
// other cores busy); a machine slower, or made slower by other work, is what the measured slowness
// below is for. Its kind's files together may take kKindTimeGraceNs beyond their work (the
// loaders' first calls into the libraries, which no weight counts), a file kFileTimeGraceNs of it
// at most; once the kind's grace is spent, each file is held to its work alone. A kind thus takes
// at most a nanosecond a unit of its plan and of the plan's looks at its files, and its grace; the
// whole start the allowance's 8.2 seconds, the looks and three graces, whatever its files: a costly
// file never takes the time of the honest files read after it, nor of a later kind.
//
// The limits grow with the machine: a fixed piece of work timed at the first start of a process
// (kReferenceWorkNs on the machine above; TimeStartMachine) tells how many times slower this one is
// (StartTimeScale, at least 1), and the limits are that many times longer. The sanitizers' builds take several times as long for the
// same work, and their limits are kBuildTimeScale times longer besides.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int64_t kBuildTimeScale = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
constexpr int64_t kBuildTimeScale = 4;
#else
constexpr int64_t kBuildTimeScale = 1;
#endif
#else
constexpr int64_t kBuildTimeScale = 1;
#endif
constexpr int64_t kFileTimePerUnit = 1;
constexpr int64_t kFileTimeGraceNs = int64_t(25) * 1000 * 1000;
constexpr int64_t kKindTimeGraceNs = int64_t(250) * 1000 * 1000;
// The fixed piece of work: kReferenceRuns runs of kReferenceSteps steps and kReferenceFreshBytes of
// fresh memory, the least of them kReferenceWorkNs on the machine the limits were set on. A machine
// measured more than kMostSlowness times slower is taken as that much slower.
constexpr int kReferenceRuns = 3;
constexpr int kReferenceSteps = 100 * 1000;
constexpr size_t kReferenceFreshBytes = 128 * 1024;
constexpr int64_t kReferenceWorkNs = 1100 * 1000;
constexpr double kMostSlowness = 64;
// The machine is timed again before a file is dropped for its time, at most this often (of the
// loading thread's processor time).
constexpr int64_t kRetimeEveryNs = int64_t(100) * 1000 * 1000;
// How many times longer than the figures above this process's limits are: kBuildTimeScale times
// how much slower than the machine they were set on this one ran the fixed piece of work (at least
// 1; 1 until the machine is timed). The machine is timed by TimeStartMachine, which a fresh ledger
// calls and which times it only the first time in a process, and again before a file is dropped
// for its time (the slowest kept). TimeStartMachine answers StartTimeScale.
double StartTimeScale();
double TimeStartMachine();
// For tests: that measurement replaced by `slowness` (0 restores it).
void SetStartSlownessForTests(double slowness);
// The slowness the tests of processor time pin: limits eight times those of the machine they were
// set on, so that on a machine busy with other work their honest files stay far inside them, and
// the files they slow on purpose burn as many times longer.
constexpr double kSlownessForTimeTests = 8;
// For tests: the processor clock the limits read taken as `factor` times what it measures, as on a
// machine that many times slower (0 restores it); the machine is timed afresh at the next start.
void SetProcessorClockFactorForTests(double factor);

// The work every file that is there costs, whatever it holds: looking at it and opening it twice
// (the plan's look at its first bytes, then the load) and the loader's own set-up, which no
// weight of its bytes counts (about 90 us a small file was seen to cost beyond its charge, on a
// busy machine).
constexpr int64_t kWorkPerFile = 200 * 1000;

// The work a byte read costs when the loader gives no rate of its own: the read and the copy.
constexpr int64_t kWorkPerByteRead = 2;
// The work a byte of the plan's look at a file costs: the read, and its kind's estimate from it
// (a song looked at whole is scanned event by event).
constexpr int64_t kWorkPerSurveyByte = 4;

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

// ---- What a file will cost, told before it is read ----
//
// Each kind's loader tells from a file's first bytes (at most kFirstReadBytes, `got` of them) and
// its length what loading it will charge at most and the memory it will take, before any of it is
// decoded. A file its loader will refuse from those bytes costs the reading of them alone.
struct FileCost {
  int64_t work = 0;      // the most the load charges the allowance, reading included (the
                         // kit adds kWorkPerFile to what the kind's estimate says)
  int64_t onceWork = 0;  // work done for one file of the kind a start (the track that starts
                         // playing): the plan charges the most of any admitted file, once
  int64_t keptBytes = 0; // memory the loaded file keeps, against its kind's budget
  int64_t peakBytes = 0; // memory its load takes besides, while it runs
  int64_t onceBytes = 0; // memory the kind holds for its costliest file whichever of its files
                         // is in use (the synth player's copy of the track that plays): the plan
                         // keeps the most of any admitted file
};
// Given `look` (the file open, null for none), an estimator whose file's header lies past the
// first bytes walks on to it (its steps are counted in look->steps(), and the kit charges them).
void EstimatePictureFile(const unsigned char* first, size_t got, size_t length, FileCost* cost,
                         DataFileLook* look = nullptr);
void EstimateMusicFile(const unsigned char* first, size_t got, size_t length, FileCost* cost);
void EstimateSoundFile(const unsigned char* first, size_t got, size_t length, FileCost* cost,
                       DataFileLook* look = nullptr);
// What the pictures' plan keeps free of their memory budget: a sheet cut into cells keeps its
// cells besides what its picture takes while they are cut, a few megabytes for every sheet of the
// game's together, which its first bytes do not tell.
constexpr int64_t kSheetCellsBytes = int64_t(4) * 1024 * 1024;
// What each kind's memory budget has left now.
int64_t PictureMemoryLeft();
int64_t MusicMemoryLeft();
int64_t SoundMemoryLeft();

// Charges `units` of work to the allowance for a file of `share`. False when the file cannot
// afford them: a file the plan admitted past what its first bytes told, any other file past what
// is left but for the later kinds' shares. Nothing is then charged, and the file is to be left
// unread.
bool ChargeStartWork(DataShare share, int64_t units);
// The same, with `onceUnits` of work the start does for one file of the kind, whichever it is
// (the track that starts playing at the title): only the part above the most charged so far for any
// earlier file of the kind is charged, so the costliest file pays for it once.
bool ChargeStartWork(DataShare share, int64_t units, int64_t onceUnits);
// The work charged so far, of every kind.
int64_t StartWorkCharged();
// What a file of `share` may still be charged (a file the plan admitted: what is left of what its
// first bytes told).
int64_t StartWorkLeft(DataShare share);
// A fresh ledger: nothing charged or planned, no file left unread, the processor time counted
// from now (BeginFileAllowance). The time limits hold until EndStartWork (EndFileAllowance).
void ResetStartWork();
void EndStartWork();
// The processor time the file in hand may take by now: its work's time and its grace.
int64_t StartWorkFileLimitNs();
// Null while the start may go on with the file in hand; otherwise why it must drop it:
// kStoppedReason at a stop request, kOutOfTimeReason once the file took more processor time than
// its work allows, with what is left of its kind's grace. Cheap enough for every step of a loop
// that can run long (a system call).
const char* StartWorkInterrupted();
// For tests: `units` in place of kStartWorkAllowance from the next fresh ledger on (0 restores
// it; the later kinds' shares stay, or each takes a third of an allowance no larger than they
// are), and the grace of a file's processor time and the grace its kind's files share in place of
// kFileTimeGraceNs and kKindTimeGraceNs (0 restores either).
void SetStartWorkAllowance(int64_t units);
void SetStartTimeGraces(int64_t fileNs, int64_t kindNs);
// The work each kind's plan reserved (PlanStartFiles), the work of the plan's looks at its files
// (their time is judged against it), and the processor time its files took (until the file in
// hand), for tests and measurements.
int64_t StartWorkPlanned(DataShare share);
int64_t StartWorkLooked(DataShare share);
int64_t StartWorkProcessorNs(DataShare share);
// For tests: the kind of the file in hand.
DataShare StartWorkKindInHand();
// Decides every kind told to the plan and not yet decided (each kind is decided once every kind is
// told, at the first load or question that needs the decision).
void DecideToldKinds();
// The part of the size at which a kind's files would all fit, as the line of files left for its
// memory says it, is this much of what their costs tell: a file's work and memory follow its size
// closely, not exactly (a picture's blocks are whole, a progressive photo's scans have costs of
// their own).
constexpr double kFitMargin = 0.95;
// For tests: `bytes` in place of kWholeLooksBytes (0 restores it).
void SetWholeLooksBytesForTests(uint64_t bytes);
// For tests: a routine StartWorkInterrupted calls each time, with the count of its calls since the
// fresh ledger, before it looks; null for none.
void WatchStartWorkChecks(void (*watcher)(long long check));
// For tests: a routine the plan calls before each look at a file, where a stop request is heard,
// with the count of its looks since the fresh ledger; null for none.
void WatchPlanLooks(void (*watcher)(long long look));

// The reasons a loader gives a file that its kind could not afford (or whose load charged more
// than its first bytes told), and one the processor-time limits left unread. Such a file is not
// named on its own: ReportUnusableFile counts it among the files of its kind left unread.
inline constexpr char kLeftUnreadReason[] = "left unread: the start's allowance of file work is spent";
inline constexpr char kOutOfTimeReason[] = "left unread: the start ran out of processor time";
// The reason the plan gives a file its kind's memory budget cannot hold beside the cheaper ones;
// counted too (FilesLeftForMemory).
inline constexpr char kLeftForMemoryReason[] = "left unread: its kind's memory budget is full";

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
// A music file of at most this many bytes is looked at whole by the start's plan, so that its
// estimate is what its load charges and keeps; a larger one is told from its first
// kFirstReadBytes and the most the rest of its length could hold. A genuine song is a few hundred kilobytes, a long piece of 14 minutes in 17
// tracks about 1.6 MB: 4 MB takes in every genuine song with room to spare, and reading and
// walking one costs a few nanoseconds a byte.
constexpr size_t kWholeSurveyBytes = 4 * 1024 * 1024;
// The bytes of the music files a plan looks at whole, together: the looks of a folder of genuine
// songs stay a fraction of a second. The title's track is looked at first, then the shortest
// songs; the files past the bound are told as a larger one is.
constexpr uint64_t kWholeLooksBytes = uint64_t(256) * 1024 * 1024;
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
