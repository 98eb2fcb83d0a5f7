// The ledger of the start's file work: the allowance every data file the start reads is charged
// against, the file in hand and the processor time it may take, and the files left out, counted by
// kind and reason. The plan (kit_start_plan.h) decides which files may be read and reserves their
// work here; the reads (kit_data_files.h) charge it. Nothing outside src/platform/ includes this,
// except the kit's own tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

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
// The start's plan (kit_start_plan.h) reserves each kind's admitted files' work here, in the order
// of DataShare: each kind may spend what is left of the allowance but what the kinds after it
// keep, each what its own files ask, up to its share, so a folder of costly pictures still starts
// with its music and sounds, costly tracks never starve the sound effects, and shares the later
// kinds' files leave idle are the earlier kinds'. A file admitted by the plan may charge up to what
// its first bytes told; one that turns out to cost more is left out alone. A file no plan listed
// (the tests, the fuzz targets) charges what is left of its kind's part, first come, first served.
// The files left out are counted by kind and by reason (FilesLeftUnread for the allowance,
// FilesLeftForMemory for the kind's memory budget) instead of named one by one.
//
// The processor time of the start's own thread is held to the work charged, a file at a time, so
// that only work the weights miss can reach it: a file that takes more time than its work allows
// (kFileTimePerUnit) is dropped alone, and the files read after it, of its kind or a later one,
// keep their own time. Such files are counted apart from those the allowance leaves out
// (FilesLeftForTime).
enum class DataShare { kPictures, kMusic, kSounds };
constexpr int kKinds = 3; // DataShare's kinds, in the order the start reads them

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
// (StartTimeScale, at least 1), and the limits are that many times longer. The sanitizers' builds
// take several times as long for the same work, and their limits are kBuildTimeScale times longer
// besides.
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
// A fresh ledger: nothing charged or reserved, no file left unread, the processor time counted
// from now (BeginFileAllowance, which also begins a fresh plan). The time limits hold until
// EndStartWork (EndFileAllowance).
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
// For tests: a routine StartWorkInterrupted calls each time, with the count of its calls since the
// fresh ledger, before it looks; null for none.
void WatchStartWorkChecks(void (*watcher)(long long check));

// The reasons a loader gives a file that its kind could not afford (or whose load charged more
// than its first bytes told), and one the processor-time limits left unread. Such a file is not
// named on its own: ReportUnusableFile counts it among the files of its kind left unread.
inline constexpr char kLeftUnreadReason[] = "left unread: the start's allowance of file work is spent";
inline constexpr char kOutOfTimeReason[] = "left unread: the start ran out of processor time";
// The reason the plan gives a file its kind's memory budget cannot hold beside the cheaper ones;
// counted too (FilesLeftForMemory).
inline constexpr char kLeftForMemoryReason[] = "left unread: its kind's memory budget is full";

// ---- What the plan and the reads ask of the ledger ----

// Units of work at a rate, held below what any ledger could take.
int64_t WorkOf(uint64_t count, int64_t rate);
// The allowance of this ledger, and the share of it the kind of `share` keeps at most when it is
// read after the first (kMusicShare, kSoundShare, or each a third of an allowance no larger than
// they are; none for the pictures).
int64_t StartWorkAllowance();
int64_t StartWorkShare(DataShare share);
// Reserves `units` for the files the plan of `share` admitted; what is reserved so far, of one
// kind and of every kind together with what files no plan listed charged (the work the allowance
// is bound to).
void ReserveStartWork(DataShare share, int64_t units);
int64_t StartWorkReserved(DataShare share);
int64_t StartWorkCommitted();
// Ends the file in hand (its time is counted to its kind) and takes the next one of `share` in
// hand, its time counted from now; `planned`, what the plan told of it, holds its charges (null:
// a file no plan listed, or the plan's look at a file).
struct FileCost;
void TakeFileInHand(DataShare share, const FileCost* planned);
// The work of the plan's look at the file in hand: its time is judged against it, and it counts
// to its kind's looks (StartWorkLooked).
void CountLookInHand(int64_t work);
// Counts a file of the kind in hand left out for `reason` when it is one of the reasons counted
// rather than named (kLeftUnreadReason, kOutOfTimeReason, kLeftForMemoryReason); false for any
// other reason. `path` is remembered as the kind's first for that reason.
bool CountFileLeftOut(const char* path, const std::string& reason);

} // namespace kit
