// Reading the data folder's files whole, naming the ones that cannot be used, and the messages
// and paths that tell a player about the folder.
#include "kit_data_files.h"

#include <fcntl.h>
#include <time.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "kit.h"
#include "kit_image.h"
#include "kit_internal.h"

namespace kit {
namespace {

std::string SystemReason(int error) { return error == ENOENT ? "missing" : std::strerror(error); }

// The first bytes of the common formats the loaders may be handed by mistake.
struct Signature {
  size_t offset;
  const char* bytes;
  size_t length;
  const char* name;
};
constexpr Signature kSignatures[] = {
    {0, "BM", 2, "a BMP picture"},
    {0, "\xFF\xD8\xFF", 3, "a JPEG picture"},
    {0, "\x89PNG", 4, "a PNG picture"},
    {0, "GIF8", 4, "a GIF picture"},
    {8, "WEBP", 4, "a WebP picture"},
    {0, "II*\0", 4, "a TIFF picture"},
    {0, "MM\0*", 4, "a TIFF picture"},
    {8, "WAVE", 4, "a WAV sound"},
    {8, "RMID", 4, "a RIFF MIDI file"},
    {0, "MThd", 4, "a MIDI file"},
    {0, "OggS", 4, "an Ogg sound"},
    {0, "fLaC", 4, "a FLAC sound"},
    {0, "ID3", 3, "an MP3 sound"},
    {0, "\xFF\xFB", 2, "an MP3 sound"},
    {8, "AIFF", 4, "an AIFF sound"},
};

// The ledger of the start's file work (see kit_data_files.h).
constexpr int kKinds = 3; // DataShare's kinds, in the order the start reads them

// A file listed by the start's plan: what its first bytes told, and whether it may be read.
struct PlannedFile {
  DataShare share = DataShare::kPictures;
  FileCost cost;
  std::string leftOut; // empty: admitted; else the reason it is not read
};

// A kind's files as the plan's looks told them: each file once, how many slots name it, and what
// it costs. Every kind is told before any is decided, so that a kind decided earlier keeps for the
// later ones what their files ask, no more.
struct ToldKind {
  bool told = false, decided = false;
  std::vector<std::string> names;
  std::vector<int> listings;
  std::vector<FileCost> costs;
  std::vector<size_t> lengths;
  std::vector<char> toldMost; // told the most its length could hold, not looked at whole
  int kept = -1;    // the file kept above all (-1: none)
  int64_t ask = -1; // the work its files ask of the allowance (-1: not yet worked out)
};

// Which of a kind's files are admitted: the reason each of the others is left out, and what the
// admitted ones reserve.
struct Admission {
  std::vector<const char*> leftOut; // by file: null when admitted
  int64_t work = 0, once = 0;
  bool anyLeftForWork = false;
};

// What all of a kind's files would take of the allowance and hold of its memory together: every
// load's work and kept memory, the work done once and the memory held for the costliest, the
// largest peak of a load; and how many loads.
struct KindTotals {
  int64_t work = 0, once = 0, kept = 0, peak = 0, held = 0, loads = 0;
  int64_t Memory() const;
};

struct StartWork {
  int64_t allowance = kStartWorkAllowance;
  int64_t fileGraceNs = kFileTimeGraceNs, kindGraceNs = kKindTimeGraceNs;
  bool timing = false; // between a fresh ledger and EndStartWork
  int64_t charged = 0; // of every kind
  int64_t chargedUnplanned = 0; // by files no plan listed
  int64_t chargedKind[kKinds] = {0, 0, 0};
  int64_t planned[kKinds] = {0, 0, 0}; // reserved by each kind's plan
  int64_t looked[kKinds] = {0, 0, 0};  // the work of the plan's looks at each kind's files
  long long checks = 0, looks = 0;
  // The file in hand: its kind, its plan (null when no plan listed it), what it charged, the work
  // its time is judged against besides (the plan's look at its first bytes), when it began, and
  // whether it ran out of time.
  DataShare inHand = DataShare::kPictures;
  const PlannedFile* plan = nullptr;
  int64_t fileCharged = 0;
  int64_t fileOnce = 0; // the work done once for the kind that this file charged
  int64_t fileBasis = 0;
  int64_t fileStartNs = 0;
  bool fileOutOfTime = false;
  int64_t fileGraceGiven = 0; // the grace the file had when it ran out of time
  // The processor time each kind's files took before the file in hand began, and what is left of
  // the time its files may take beyond their work, together.
  int64_t kindNs[kKinds] = {0, 0, 0};
  int64_t graceLeftNs[kKinds] = {0, 0, 0};
  int leftUnread[kKinds] = {0, 0, 0}, leftForTime[kKinds] = {0, 0, 0},
      leftForMemory[kKinds] = {0, 0, 0};
  int64_t onceCharged[kKinds] = {0, 0, 0}; // the most charged as work done for one file
  // As the game named them, CP932.
  std::string firstLeftUnread[kKinds], firstLeftForTime[kKinds], firstLeftForMemory[kKinds];
  // Whether the files a kind's plan left out for the allowance would have fitted had the kinds
  // planned before it taken none of it.
  bool leftForEarlierKinds[kKinds] = {false, false, false};
  // The memory the files of a kind left out for its budget would have held together with the
  // others, and the memory its budget had left when it was planned.
  int64_t memoryAsked[kKinds] = {0, 0, 0}, memoryHad[kKinds] = {0, 0, 0};
  // The part of their size, in hundredths, at which all of a kind's files would fit both its
  // memory and its part of the allowance (100: they fit as they are).
  int fitPercent[kKinds] = {100, 100, 100};
  // The bytes of the music files the plan looked at whole so far.
  uint64_t lookedWhole = 0;
  ToldKind told[kKinds];
  std::unordered_map<std::string, PlannedFile> plans; // by the path the game gives
};
StartWork g_StartWork;
int64_t g_AllowanceForTests = 0, g_FileGraceForTests = 0, g_KindGraceForTests = 0;
uint64_t g_WholeLooksForTests = 0;
uint64_t WholeLooksBytes() { return g_WholeLooksForTests > 0 ? g_WholeLooksForTests : kWholeLooksBytes; }

// The tests' watchers of a read's steps (WatchReadSteps) and of the interruption checks.
void (*g_ReadStepWatcher)(long long step) = nullptr;
void (*g_CheckWatcher)(long long check) = nullptr;
void (*g_LookWatcher)(long long look) = nullptr;

int KindIndex(DataShare share) { return int(share); }

// The share of the allowance kept for a kind read after the first: kMusicShare, kSoundShare, or
// each a third of an allowance no larger than they are.
int64_t ShareOf(int kind) {
  const int64_t a = g_StartWork.allowance;
  const bool small = a <= kMusicShare + kSoundShare;
  if (kind == KindIndex(DataShare::kMusic)) return small ? a / 3 : kMusicShare;
  if (kind == KindIndex(DataShare::kSounds)) return small ? a / 3 : kSoundShare;
  return 0;
}

int64_t MemoryLeftOf(DataShare share);
Admission Admit(const ToldKind& kind, int64_t pool, int64_t memory);
constexpr int64_t kHuge = int64_t(1) << 61;

// What a kind's files ask of the allowance: the work of those its memory budget holds, when they
// were all planned with no other limit.
int64_t AskOf(int kind) {
  ToldKind& t = g_StartWork.told[kind];
  if (t.ask < 0) {
    const Admission a = Admit(t, kHuge, std::max<int64_t>(MemoryLeftOf(DataShare(kind)), 0));
    t.ask = std::min<int64_t>(a.work + a.once, kHuge);
  }
  return t.ask;
}

// What the kinds after `share` keep of the allowance: each what its files ask, up to its share
// (the whole share for a kind whose files are not told yet; nothing more for one already decided,
// whose plan is committed).
int64_t KeptAfter(DataShare share) {
  int64_t kept = 0;
  for (int k = KindIndex(share) + 1; k < kKinds; ++k) {
    const ToldKind& t = g_StartWork.told[k];
    if (t.decided) continue;
    kept += t.told ? std::min(ShareOf(k), AskOf(k)) : ShareOf(k);
  }
  return kept;
}

// The work the allowance is bound to: every plan's reservation and what unplanned files charged.
int64_t Committed() {
  const StartWork& w = g_StartWork;
  return w.planned[0] + w.planned[1] + w.planned[2] + w.chargedUnplanned;
}

// For tests: the processor clock read as this many times what it measures (0: as it is).
double g_ClockFactorForTests = 0;

// The processor time of the calling thread, in nanoseconds.
int64_t ThreadProcessorNs() {
  timespec t;
  if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  const int64_t ns = int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
  return g_ClockFactorForTests > 0 ? int64_t(double(ns) * g_ClockFactorForTests) : ns;
}

// Units of work at a rate, held below what any ledger could take.
int64_t WorkOf(uint64_t count, int64_t rate) {
  constexpr int64_t kAll = int64_t(1) << 62;
  return count > uint64_t(kAll / std::max<int64_t>(rate, 1)) ? kAll : int64_t(count) * rate;
}

// The processor time `work` units may take: kFileTimePerUnit nanoseconds each on the machine the limits
// were set on, as many times longer as this one is slower (StartTimeScale), held below what any
// clock could reach.
int64_t TimeOfWork(int64_t work) {
  const double ns = double(std::max<int64_t>(work, 0)) * double(kFileTimePerUnit) * StartTimeScale();
  return ns < double(int64_t(1) << 61) ? int64_t(ns) : int64_t(1) << 61;
}
int64_t ScaledGrace(int64_t ns) {
  const double scaled = double(std::min<int64_t>(ns, int64_t(1) << 58)) * StartTimeScale();
  return scaled < double(int64_t(1) << 61) ? int64_t(scaled) : int64_t(1) << 61;
}

// The work the file in hand may take time for: what it charged (the work done once for its kind
// included, when this file is the one that did it), or what its plan reserved for its own load, or
// the plan's look at it. The work done once for a kind is in the limit of the file that charges it
// alone: the plan reserved it once.
int64_t FileWorkBasis() {
  const StartWork& w = g_StartWork;
  const int64_t planned = w.plan != nullptr ? w.plan->cost.work : 0;
  return std::max({w.fileCharged + w.fileOnce, planned, w.fileBasis});
}

// Ends the file in hand: the time it took is counted to its kind, and what it took beyond its
// work is spent from its kind's grace.
void EndFileInHand() {
  StartWork& w = g_StartWork;
  if (!w.timing) return;
  const int kind = KindIndex(w.inHand);
  const int64_t took = ThreadProcessorNs() - w.fileStartNs;
  w.kindNs[kind] += took;
  // A file dropped for its time spends the grace it was given, however far past its limit the
  // loader's next look found it.
  int64_t over = took - TimeOfWork(FileWorkBasis());
  if (w.fileOutOfTime) over = std::min(over, w.fileGraceGiven);
  if (over > 0) w.graceLeftNs[kind] = std::max<int64_t>(w.graceLeftNs[kind] - over, 0);
}

// Ends the file in hand and takes the file of `share` at `path` (null: one no plan names) in
// hand: its time, charges and plan begin.
void NextFileInHand(DataShare share, const char* path) {
  StartWork& w = g_StartWork;
  EndFileInHand();
  const int64_t now = w.timing ? ThreadProcessorNs() : 0;
  w.inHand = share;
  w.fileStartNs = now;
  w.fileCharged = 0;
  w.fileOnce = 0;
  w.fileBasis = 0;
  w.fileOutOfTime = false;
  w.plan = nullptr;
  if (path != nullptr && !w.plans.empty()) {
    const auto found = w.plans.find(path);
    if (found != w.plans.end() && found->second.share == share) w.plan = &found->second;
  }
}

// The memory a kind's budget has left.
int64_t MemoryLeftOf(DataShare share) {
  switch (share) {
  case DataShare::kPictures: return PictureMemoryLeft() - kSheetCellsBytes;
  case DataShare::kMusic: return MusicMemoryLeft();
  default: return SoundMemoryLeft();
  }
}

// Reads up to `want` more bytes onto the end of *bytes, from the file's position or, given `at`,
// from that offset; false with the reason on an error. A file that shrank meanwhile ends where it
// ends (*ended).
bool ReadStep(int fd, std::vector<unsigned char>* bytes, size_t want, bool* ended,
              std::string* reason, off_t at = -1) {
  const size_t start = bytes->size();
  bytes->resize(start + want);
  size_t got = 0;
  while (got < want) {
    unsigned char* to = bytes->data() + start + got;
    const ssize_t n = at < 0 ? ::read(fd, to, want - got) : ::pread(fd, to, want - got, at + off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *reason = SystemReason(errno);
      return false;
    }
    if (n == 0) {
      *ended = true;
      break;
    }
    got += size_t(n);
  }
  bytes->resize(start + got);
  return true;
}

// Before each step of a read after the first: the tests' watcher, then whether the start must
// drop the file (the reason in *reason).
bool MayReadOn(long long* steps, std::string* reason) {
  if (g_ReadStepWatcher != nullptr) g_ReadStepWatcher(++*steps);
  if (const char* why = StartWorkInterrupted()) {
    *reason = why;
    return false;
  }
  return true;
}

// Closes the file of a read and gives its outcome: a read that gave nothing is an empty file, and
// a failed one keeps no bytes.
bool EndRead(int fd, bool ok, std::vector<unsigned char>* bytes, std::string* reason) {
  ::close(fd);
  if (ok && bytes->empty()) {
    *reason = "empty file";
    ok = false;
  }
  if (!ok) {
    bytes->clear();
    bytes->shrink_to_fit();
  }
  return ok;
}

// Opens the regular file at a CP932 path for reading: its descriptor and length, or -1 with the
// reason in a few words. The type is looked at before the open, and the open does not wait: a FIFO
// never blocks.
int OpenDataFile(const char* path, size_t* length, std::string* reason) {
  const std::string disk = Cp932ToUtf8(path);
  struct stat info;
  if (::stat(disk.c_str(), &info) != 0) {
    *reason = SystemReason(errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    return -1;
  }
  const int fd = ::open(disk.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *reason = SystemReason(errno);
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *reason = "not a regular file";
    ::close(fd);
    return -1;
  }
  *length = size_t(info.st_size);
  return fd;
}

} // namespace

bool DataFileLook::MayRead() const { return fd_ >= 0 && steps_ < kMostLayoutSteps; }

size_t DataFileLook::ReadAt(size_t offset, unsigned char* to, size_t n) {
  if (!MayRead()) return 0;
  ++steps_;
  if (offset >= length_) return 0;
  n = std::min(n, length_ - offset);
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd_, to + got, n - got, off_t(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += size_t(r);
  }
  bytes_ += int64_t(got);
  return got;
}

namespace {

// What a file of `share` will cost, told from its first bytes (a music file of at most
// kWholeSurveyBytes from the whole of it; a photo or a sound whose header lies past them from
// what a walk by their lengths finds): nothing for a file the read will refuse before it reads
// any (missing, not a regular file), its opening for one it refuses unread (too large, empty).
// The work of the look itself goes into *lookWork: the bytes it read at kWorkPerSurveyByte and the
// steps of its walk at kWorkPerLayoutStep.
FileCost SurveyFile(const char* path, DataShare share, std::vector<unsigned char>* first,
                    int64_t* lookWork, bool* toldMost) {
  FileCost cost;
  *toldMost = false;
  first->clear();
  *lookWork = 0;
  size_t length = 0;
  std::string unused;
  const int fd = OpenDataFile(path, &length, &unused);
  if (fd < 0) return cost;
  // A song is looked at whole while the kind's whole looks stay within kWholeLooksBytes.
  uint64_t& lookedWhole = g_StartWork.lookedWhole;
  const bool whole = share == DataShare::kMusic && length <= kWholeSurveyBytes &&
                     lookedWhole + length <= WholeLooksBytes();
  if (whole) lookedWhole += length;
  const size_t want = whole ? length : kFirstReadBytes;
  bool ended = false;
  ReadStep(fd, first, std::min(length, want), &ended, &unused);
  const size_t got = first->size();
  *toldMost = share == DataShare::kMusic && got < length;
  DataFileLook look(fd, length);
  // A file the read refuses before it reads any (too large, empty) costs its opening alone.
  const bool unread = length == 0 || length > kMaxDataFileBytes || got == 0;
  if (!unread) {
    switch (share) {
    case DataShare::kPictures: EstimatePictureFile(first->data(), got, length, &cost, &look); break;
    case DataShare::kMusic: EstimateMusicFile(first->data(), got, length, &cost); break;
    default: EstimateSoundFile(first->data(), got, length, &cost, &look); break;
    }
  }
  ::close(fd);
  *lookWork = WorkOf(got + size_t(look.bytesRead()), kWorkPerSurveyByte) +
              WorkOf(uint64_t(look.steps()), kWorkPerLayoutStep);
  if (unread) {
    cost.work = kWorkPerFile;
    return cost;
  }
  cost.work = std::max<int64_t>(cost.work, 0) + kWorkPerFile;
  cost.onceWork = std::max<int64_t>(cost.onceWork, 0);
  cost.keptBytes = std::max<int64_t>(cost.keptBytes, 0);
  cost.peakBytes = std::max<int64_t>(cost.peakBytes, 0);
  cost.onceBytes = std::max<int64_t>(cost.onceBytes, 0);
  return cost;
}

// A fixed piece of work like a loader's (integer arithmetic and table look-ups over a buffer the
// cache holds, and the first writes to memory fresh from the system), timed on the calling thread:
// the least of a few runs, so that an interruption does not count.
int64_t ReferenceWorkNs() {
  static uint32_t table[4096];
  uint32_t x = 2463534242u;
  int64_t least = std::numeric_limits<int64_t>::max();
  for (int run = 0; run < kReferenceRuns; ++run) {
    const int64_t begin = ThreadProcessorNs();
    for (int step = 0; step < kReferenceSteps; ++step) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      uint32_t& cell = table[x & 4095];
      cell = cell * 31u + (x >> 7) + table[(cell ^ x) & 4095];
    }
    void* fresh = ::mmap(nullptr, kReferenceFreshBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (fresh != MAP_FAILED) {
      std::memset(fresh, int(x & 0x7F) + 1, kReferenceFreshBytes);
      table[x & 4095] += static_cast<volatile unsigned char*>(fresh)[x % kReferenceFreshBytes];
      ::munmap(fresh, kReferenceFreshBytes);
    }
    least = std::min(least, ThreadProcessorNs() - begin);
  }
  volatile uint32_t keep = table[x & 4095];
  (void)keep;
  return least;
}

double g_SlownessForTests = 0;

// How many times slower than the machine the limits were set on this one ran the fixed piece of
// work (at least 1, at most kMostSlowness), and when it was last timed (the thread's processor
// time; 0: never).
double g_Slowness = 1;
int64_t g_SlownessTimedNs = 0;

void TimeTheReferenceWork() {
  const double measured = double(ReferenceWorkNs()) / double(kReferenceWorkNs);
  g_Slowness = std::min(kMostSlowness, std::max({1.0, g_Slowness, measured}));
  g_SlownessTimedNs = std::max<int64_t>(ThreadProcessorNs(), 1);
}

// Whether the machine is found slower than the limits took it to be, timed again before a file is
// dropped for its time (other work that began since makes every file slower), at most once every
// kRetimeEveryNs of the thread's processor time.
bool MachineFoundSlower() {
  if (g_SlownessForTests > 0 || ThreadProcessorNs() - g_SlownessTimedNs < kRetimeEveryNs) return false;
  const double before = g_Slowness;
  TimeTheReferenceWork();
  return g_Slowness > before;
}

// The grace the file in hand has: what is left of its kind's, a file's grace at most.
int64_t FileGraceNs() {
  const StartWork& w = g_StartWork;
  return std::min(ScaledGrace(w.fileGraceNs), w.graceLeftNs[KindIndex(w.inHand)]);
}

} // namespace

double StartTimeScale() {
  return double(kBuildTimeScale) * (g_SlownessForTests > 0 ? g_SlownessForTests : g_Slowness);
}

double TimeStartMachine() {
  if (g_SlownessTimedNs == 0) TimeTheReferenceWork();
  return StartTimeScale();
}

void SetStartSlownessForTests(double slowness) { g_SlownessForTests = std::max(slowness, 0.0); }

void SetProcessorClockFactorForTests(double factor) {
  g_ClockFactorForTests = std::max(factor, 0.0);
  g_Slowness = 1;
  g_SlownessTimedNs = 0;
}

bool ChargeStartWork(DataShare share, int64_t units) { return ChargeStartWork(share, units, 0); }

bool ChargeStartWork(DataShare share, int64_t units, int64_t onceUnits) {
  StartWork& w = g_StartWork;
  DecideToldKinds();
  if (share != w.inHand) NextFileInHand(share, nullptr);
  units = std::max<int64_t>(units, 0);
  onceUnits = std::max<int64_t>(onceUnits, 0);
  int64_t& once = w.onceCharged[KindIndex(share)];
  const int64_t above = std::max<int64_t>(onceUnits - once, 0);
  if (units > std::numeric_limits<int64_t>::max() / 4 - above) return false;
  if (w.plan != nullptr) {
    // A planned file spends what its first bytes told; the plan reserved that, and the work done
    // once for the kind's costliest file.
    if (units > w.plan->cost.work - w.fileCharged || onceUnits > w.plan->cost.onceWork) return false;
  } else if (units + above > StartWorkLeft(share)) {
    return false;
  } else {
    w.chargedUnplanned += units + above;
  }
  w.fileCharged += units;
  w.fileOnce += above;
  w.charged += units + above;
  w.chargedKind[KindIndex(share)] += units + above;
  once = std::max(once, onceUnits);
  return true;
}

int64_t StartWorkLeft(DataShare share) {
  DecideToldKinds();
  const StartWork& w = g_StartWork;
  if (w.plan != nullptr && w.plan->share == share)
    return std::max<int64_t>(0, w.plan->cost.work - w.fileCharged);
  return std::max<int64_t>(0, w.allowance - KeptAfter(share) - Committed());
}

int64_t StartWorkCharged() { return g_StartWork.charged; }

const char* StartWorkInterrupted() {
  StartWork& w = g_StartWork;
  if (g_CheckWatcher != nullptr) g_CheckWatcher(++w.checks);
  if (StopSignalled()) return kStoppedReason;
  if (!w.timing) return nullptr;
  if (w.fileOutOfTime) return kOutOfTimeReason;
  // The file's time against what it charged (or, planned, what its first bytes told), with what
  // its kind's grace has left, a file's grace at most.
  const int64_t took = ThreadProcessorNs() - w.fileStartNs;
  auto over = [took] { return took > StartWorkFileLimitNs(); };
  if (over() && (!MachineFoundSlower() || over())) {
    w.fileOutOfTime = true;
    w.fileGraceGiven = FileGraceNs();
    return kOutOfTimeReason;
  }
  return nullptr;
}

int64_t StartWorkFileLimitNs() { return TimeOfWork(FileWorkBasis()) + FileGraceNs(); }

void WatchReadSteps(void (*watcher)(long long step)) { g_ReadStepWatcher = watcher; }

void WatchStartWorkChecks(void (*watcher)(long long check)) { g_CheckWatcher = watcher; }

void WatchPlanLooks(void (*watcher)(long long look)) { g_LookWatcher = watcher; }

DataShare StartWorkKindInHand() { return g_StartWork.inHand; }

int64_t StartWorkPlanned(DataShare share) {
  DecideToldKinds();
  return g_StartWork.planned[KindIndex(share)];
}

int64_t StartWorkLooked(DataShare share) { return g_StartWork.looked[KindIndex(share)]; }

int64_t StartWorkProcessorNs(DataShare share) { return g_StartWork.kindNs[KindIndex(share)]; }

void ResetStartWork() {
  TimeStartMachine();
  g_StartWork = StartWork();
  if (g_AllowanceForTests > 0) g_StartWork.allowance = g_AllowanceForTests;
  if (g_FileGraceForTests > 0) g_StartWork.fileGraceNs = g_FileGraceForTests;
  if (g_KindGraceForTests > 0) g_StartWork.kindGraceNs = g_KindGraceForTests;
  for (int64_t& grace : g_StartWork.graceLeftNs) grace = ScaledGrace(g_StartWork.kindGraceNs);
  g_StartWork.timing = true;
  g_StartWork.fileStartNs = ThreadProcessorNs();
}

void EndStartWork() {
  ReleasePictureScratch();
  EndFileInHand();
  g_StartWork.plan = nullptr;
  g_StartWork.timing = false;
  g_StartWork.fileOutOfTime = false;
  g_StartWork.plans.clear();
}

void SetStartWorkAllowance(int64_t units) { g_AllowanceForTests = std::max<int64_t>(units, 0); }

void SetWholeLooksBytesForTests(uint64_t bytes) { g_WholeLooksForTests = bytes; }

void SetStartTimeGraces(int64_t fileNs, int64_t kindNs) {
  g_FileGraceForTests = std::max<int64_t>(fileNs, 0);
  g_KindGraceForTests = std::max<int64_t>(kindNs, 0);
}

namespace {

// The length of the file at a CP932 path (0 for one that is not there).
size_t LengthOfFile(const std::string& path) {
  struct stat info;
  return ::stat(Cp932ToUtf8(path.c_str()).c_str(), &info) == 0 && S_ISREG(info.st_mode)
             ? size_t(info.st_size)
             : 0;
}

// A file's cost times the slots that name it, held below what any ledger could take.
int64_t TimesListed(int64_t value, int listed) { return std::min<int64_t>(value, kHuge / 256) * listed; }

// Admits a kind's files in `order` (`kept`'s first when it names one) while each fits what is left
// of `pool` and of `memory`; the first that does not, and every file after it, is left out (the
// file kept above all is left out alone when it does not fit). A file's loads (its listings) are
// counted each; the work done once for the kind and the memory held for its costliest file count
// once, at the most of any admitted file.
Admission Select(const ToldKind& kind, const std::vector<int>& order, int64_t pool, int64_t memory) {
  Admission a;
  a.leftOut.assign(kind.names.size(), nullptr);
  int64_t held = 0, peak = 0, heldOnce = 0;
  bool full = false;
  for (const int f : order) {
    const FileCost& c = kind.costs[size_t(f)];
    const int listed = kind.listings[size_t(f)];
    const bool fitsWork = a.work + TimesListed(c.work, listed) + std::max(a.once, c.onceWork) <= pool;
    const bool fitsMemory = held + TimesListed(c.keptBytes, listed) + std::max(peak, c.peakBytes) +
                                std::max(heldOnce, c.onceBytes) <=
                            memory;
    if (!full && fitsWork && fitsMemory) {
      a.work = std::min<int64_t>(a.work + TimesListed(c.work, listed), kHuge);
      a.once = std::max(a.once, c.onceWork);
      held = std::min<int64_t>(held + TimesListed(c.keptBytes, listed), kHuge);
      peak = std::max(peak, c.peakBytes);
      heldOnce = std::max(heldOnce, c.onceBytes);
    } else {
      full = full || f != kind.kept;
      a.leftOut[size_t(f)] = fitsWork ? kLeftForMemoryReason : kLeftUnreadReason;
      if (!fitsWork) a.anyLeftForWork = true;
    }
  }
  return a;
}

// The kind's files in the order they are admitted: the one kept above all first, then by `key`
// (the cheapest first; the earlier slot first between equals).
std::vector<int> OrderOf(const ToldKind& kind, const std::vector<double>& key) {
  std::vector<int> order(kind.names.size());
  for (size_t f = 0; f < order.size(); ++f) order[f] = int(f);
  const int kept = kind.kept;
  std::stable_sort(order.begin(), order.end(), [&key, kept](int a, int b) {
    return a == kept ? b != kept : b == kept ? false : key[size_t(a)] < key[size_t(b)];
  });
  return order;
}

int64_t KindTotals::Memory() const { return std::min<int64_t>(kept + peak + held, kHuge); }

// The totals of a kind's files, each counted as many times as slots name it.
KindTotals TotalsOf(const std::vector<FileCost>& costs, const std::vector<int>& listings) {
  KindTotals t;
  for (size_t f = 0; f < costs.size(); ++f) {
    const FileCost& c = costs[f];
    t.loads += listings[f];
    t.work = std::min<int64_t>(t.work + TimesListed(c.work, listings[f]), kHuge);
    t.once = std::max(t.once, c.onceWork);
    t.kept = std::min<int64_t>(t.kept + TimesListed(c.keptBytes, listings[f]), kHuge);
    t.peak = std::max(t.peak, c.peakBytes);
    t.held = std::max(t.held, c.onceBytes);
  }
  return t;
}

// Decides which of a kind's files are read, with `pool` of the allowance and `memory` of its
// budget: the cheapest first, by the parts a load takes of what the kind's files ask more of than
// there is. The memory is looked at first: the files its budget holds, the cheapest in it first,
// are all admitted when their work fits the pool; otherwise the work is scarce too, and a file's
// cost is its part of both.
Admission Admit(const ToldKind& kind, int64_t pool, int64_t memory) {
  const size_t n = kind.names.size();
  const bool memoryScarce = TotalsOf(kind.costs, kind.listings).Memory() > memory;
  const double memoryUnit = double(std::max<int64_t>(memory, 1)), workUnit = double(std::max<int64_t>(pool, 1));
  std::vector<double> key(n, 0.0);
  for (size_t f = 0; f < n; ++f) {
    const FileCost& c = kind.costs[f];
    if (memoryScarce) key[f] = double(c.keptBytes + c.peakBytes + c.onceBytes) / memoryUnit;
  }
  Admission a = Select(kind, OrderOf(kind, key), kHuge, memory);
  if (a.work + a.once > pool) {
    for (size_t f = 0; f < n; ++f) {
      const FileCost& c = kind.costs[f];
      key[f] += double(c.work + c.onceWork) / workUnit;
    }
    a = Select(kind, OrderOf(kind, key), pool, memory);
  }
  return a;
}

// The kind's costs as the line of files left for its memory counts them: a file told the most its
// length could hold as the densest of the kind's files told exactly, byte for byte (smaller, as
// the line asks, it would be looked at whole).
std::vector<FileCost> AdvisedCosts(const ToldKind& kind) {
  std::vector<FileCost> costs = kind.costs;
  double work = -1, once = 0, kept = 0, peak = 0, held = 0;
  for (size_t f = 0; f < costs.size(); ++f) {
    if (kind.toldMost[f] || kind.lengths[f] == 0) continue;
    const FileCost& c = costs[f];
    const double bytes = double(kind.lengths[f]);
    work = std::max(work, double(c.work - kWorkPerFile) / bytes);
    once = std::max(once, double(c.onceWork) / bytes);
    kept = std::max(kept, double(c.keptBytes) / bytes);
    peak = std::max(peak, double(c.peakBytes) / bytes);
    held = std::max(held, double(c.onceBytes) / bytes);
  }
  if (work < 0) return costs; // none told exactly
  for (size_t f = 0; f < costs.size(); ++f) {
    if (!kind.toldMost[f]) continue;
    const double bytes = double(kind.lengths[f]);
    auto at = [bytes](double rate) { return int64_t(std::ceil(rate * bytes)); };
    costs[f].work = kWorkPerFile + at(work);
    costs[f].onceWork = at(once);
    costs[f].keptBytes = at(kept);
    costs[f].peakBytes = at(peak);
    costs[f].onceBytes = at(held);
  }
  return costs;
}

// Decides a kind told to the plan: it may spend what is left of the allowance but what the kinds
// after it keep, and what its memory budget has left.
void DecideKind(int k) {
  StartWork& w = g_StartWork;
  ToldKind& kind = w.told[k];
  const DataShare share = DataShare(k);
  const int64_t pool = std::max<int64_t>(w.allowance - KeptAfter(share) - Committed(), 0);
  const int64_t memory = std::max<int64_t>(MemoryLeftOf(share), 0);
  const Admission a = Admit(kind, pool, memory);
  for (size_t f = 0; f < kind.names.size(); ++f) {
    PlannedFile file;
    file.share = share;
    file.cost = kind.costs[f];
    if (a.leftOut[f] != nullptr) file.leftOut = a.leftOut[f];
    w.plans[kind.names[f]] = std::move(file);
  }
  w.planned[k] += a.work + a.once;
  // A file's memory and work follow its size (a picture's pixels, a sound's length, a track's
  // events) but for the work every load costs whatever its size and the work done once for the
  // kind (taken whole, which can only tell a smaller part): files that much smaller would all be
  // admitted. A later kind's smaller files may ask for its whole share, which the kinds before it
  // then leave.
  const KindTotals all = TotalsOf(AdvisedCosts(kind), kind.listings);
  const int64_t workAsked = std::min<int64_t>(all.work + all.once, kHuge);
  w.memoryAsked[k] = all.Memory();
  w.memoryHad[k] = memory;
  const int64_t fixed = std::min<int64_t>(WorkOf(uint64_t(all.loads), kWorkPerFile) + all.once, workAsked);
  const int64_t room = std::max(pool, ShareOf(k));
  const double byMemory = all.Memory() > 0 ? double(memory) / double(all.Memory()) : 1.0;
  const double byWork = workAsked > fixed ? double(room - std::min(room, fixed)) / double(workAsked - fixed)
                                          : room >= fixed ? 1.0 : 0.0;
  w.fitPercent[k] = int(std::min(100.0, std::floor(std::min(byMemory, byWork) * kFitMargin * 100)));
  // Whether the kinds decided before this one took what its files left out for the allowance
  // needed: had those kinds taken none of it, every one of them would have been admitted (not
  // left out for the memory budget instead).
  int64_t earlier = 0;
  for (int before = 0; before < k; ++before) earlier += w.planned[before];
  bool earlierTookIt = false;
  if (a.anyLeftForWork && earlier > 0) {
    const Admission without = Admit(kind, pool + earlier, memory);
    earlierTookIt = true;
    for (size_t f = 0; f < kind.names.size(); ++f)
      if (a.leftOut[f] == kLeftUnreadReason && without.leftOut[f] != nullptr) earlierTookIt = false;
  }
  w.leftForEarlierKinds[k] = earlierTookIt;
  kind.decided = true;
  kind.costs.clear();
  kind.costs.shrink_to_fit();
}

} // namespace

// Decides the kinds told to the plan and not yet decided, in the order of DataShare.
void DecideToldKinds() {
  for (int k = 0; k < kKinds; ++k)
    if (g_StartWork.told[k].told && !g_StartWork.told[k].decided) DecideKind(k);
}

// Tells the plan a kind's files: each file once, however many slots name it (each of them loads it
// again, and it is counted so), looked at in turn: `keep`'s first (the file the kind keeps above
// all, when it names one), then, for the music, the shortest first, so that the whole looks'
// bound leaves the largest songs to be told their most whatever their slots. A stop request is
// heard between two looks: the files not looked at are left out. The kind is decided once every
// kind is told, at the first load or question that needs it.
void PlanKind(DataShare share, const char* const* paths, int count, int keep) {
  StartWork& w = g_StartWork;
  const int k = KindIndex(share);
  ToldKind& kind = w.told[k];
  kind = ToldKind(); // told once its looks are done: until then it keeps its whole share
  std::unordered_map<std::string, int> index;
  for (int i = 0; i < count; ++i) {
    if (paths[i] == nullptr) continue;
    const auto found = index.emplace(paths[i], int(kind.names.size()));
    if (found.second) {
      kind.names.emplace_back(paths[i]);
      kind.listings.push_back(0);
    }
    ++kind.listings[size_t(found.first->second)];
    if (i == keep) kind.kept = found.first->second;
  }
  const size_t n = kind.names.size();
  std::vector<int> looks(n);
  for (size_t f = 0; f < n; ++f) looks[f] = int(f);
  kind.lengths.assign(n, 0);
  kind.toldMost.assign(n, 0);
  if (share == DataShare::kMusic) {
    std::vector<size_t>& lengths = kind.lengths;
    for (size_t f = 0; f < n; ++f) lengths[f] = LengthOfFile(kind.names[f]);
    const int kept = kind.kept;
    std::stable_sort(looks.begin(), looks.end(), [&lengths, kept](int a, int b) {
      return a == kept ? b != kept : b == kept ? false : lengths[size_t(a)] < lengths[size_t(b)];
    });
  } else if (kind.kept > 0) {
    std::rotate(looks.begin(), looks.begin() + kind.kept, looks.begin() + kind.kept + 1);
  }
  // The look at each file is counted to its kind's time, judged against the reading of its first
  // bytes and the file's share of the two opens.
  kind.costs.assign(n, FileCost());
  // One buffer for every look, large enough for a song looked at whole, so that the looks at a
  // folder of long songs take fresh memory once.
  std::vector<unsigned char> first;
  first.reserve(share == DataShare::kMusic ? kWholeSurveyBytes : kFirstReadBytes);
  bool stopped = false;
  for (const int f : looks) {
    if (!stopped && g_LookWatcher != nullptr) g_LookWatcher(++w.looks);
    stopped = stopped || StopSignalled();
    if (stopped) {
      kind.costs[size_t(f)].work = kHuge; // the start ends: nothing more is read
      continue;
    }
    NextFileInHand(share, nullptr);
    int64_t lookWork = 0;
    bool most = false;
    kind.costs[size_t(f)] = SurveyFile(kind.names[size_t(f)].c_str(), share, &first, &lookWork, &most);
    kind.toldMost[size_t(f)] = most ? 1 : 0;
    w.fileBasis = kWorkPerFile + lookWork;
    w.looked[k] += w.fileBasis;
  }
  NextFileInHand(share, nullptr);
  kind.told = true;
}

namespace {

// Reads the parts of an open file one after the other into *bytes, which holds the file's first
// bytes, in steps of at most kReadStepBytes, after charging the walk that found them and the bytes
// of them not yet read (PartBytesAlreadyRead) at `rate`; closes the file. A file that shrank
// meanwhile ends where it ends.
bool ReadParts(int fd, DataFileLook* look, const std::vector<FileSpan>& spans, int64_t rate,
               DataShare share, std::vector<unsigned char>* bytes, std::string* reason) {
  uint64_t total = 0;
  for (const FileSpan& span : spans) total += span.length;
  const size_t kept = PartBytesAlreadyRead(spans, bytes->size());
  bool ok = total <= look->length();
  if (!ok) *reason = "its parts run past its end";
  if (ok && !ChargeStartWork(share, WorkOf(uint64_t(look->steps()), kWorkPerLayoutStep) +
                                        WorkOf(total - kept, rate))) {
    *reason = kLeftUnreadReason;
    ok = false;
  }
  bytes->resize(ok ? kept : 0);
  if (ok) bytes->reserve(size_t(total));
  long long steps = 0;
  bool ended = false;
  for (size_t i = 0; ok && !ended && i < spans.size(); ++i) {
    for (size_t done = i == 0 ? kept : 0; ok && !ended && done < spans[i].length;) {
      ok = MayReadOn(&steps, reason);
      const size_t before = bytes->size();
      if (ok) ok = ReadStep(fd, bytes, std::min(spans[i].length - done, kReadStepBytes), &ended,
                            reason, off_t(spans[i].at + done));
      done += bytes->size() - before;
    }
  }
  return EndRead(fd, ok, bytes, reason);
}

} // namespace

size_t PartBytesAlreadyRead(const std::vector<FileSpan>& spans, size_t got) {
  return !spans.empty() && spans[0].at == 0 ? std::min(got, spans[0].length) : 0;
}

bool ReadDataFile(const char* path, std::vector<unsigned char>* bytes, std::string* reason,
                  const DataFileRead& how) {
  bytes->clear();
  DecideToldKinds();
  NextFileInHand(how.share, path);
  if (path == nullptr) {
    *reason = "no path";
    return false;
  }
  if (g_StartWork.plan != nullptr && !g_StartWork.plan->leftOut.empty()) {
    *reason = g_StartWork.plan->leftOut;
    return false;
  }
  if (const char* why = StartWorkInterrupted()) {
    *reason = why;
    return false;
  }
  size_t length = 0;
  const int fd = OpenDataFile(path, &length, reason);
  if (fd < 0) return false;
  bool ok = true;
  if (ok && !ChargeStartWork(how.share, kWorkPerFile)) {
    *reason = kLeftUnreadReason;
    ok = false;
  } else if (ok && length > kMaxDataFileBytes) {
    *reason = "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
    ok = false;
  }
  // The first bytes tell the format, its rate and whether the file can be used at all; the rest
  // of the file is charged at that rate before it is read, and only then is memory taken for it.
  bool ended = false;
  if (ok) ok = ReadStep(fd, bytes, std::min(length, kFirstReadBytes), &ended, reason);
  int64_t walked = 0; // the reads of a walk that found no parts to read alone
  if (ok && !bytes->empty()) {
    const int64_t rate = how.workPerByte != nullptr
                             ? how.workPerByte(bytes->data(), bytes->size())
                             : kWorkPerByteRead;
    const size_t rest = length > bytes->size() ? length - bytes->size() : 0;
    if (!ChargeStartWork(how.share, WorkOf(bytes->size(), rate))) {
      *reason = kLeftUnreadReason;
      ok = false;
    } else if (how.checkFirstBytes != nullptr &&
               !how.checkFirstBytes(bytes->data(), bytes->size(), length, reason)) {
      ok = false;
    } else if (how.parts != nullptr && rest > 0) {
      // The loader uses only some parts of the file: those are read, and charged, alone. A walk
      // that found none (the file is read whole) is charged its reads with the rest of the file.
      DataFileLook look(fd, length);
      std::vector<FileSpan> spans;
      if (how.parts(bytes->data(), bytes->size(), &look, &spans))
        return ReadParts(fd, &look, spans, rate, how.share, bytes, reason);
      walked = look.steps();
    }
    if (ok && !ChargeStartWork(how.share, WorkOf(rest, rate) +
                                              WorkOf(uint64_t(walked), kWorkPerLayoutStep))) {
      *reason = kLeftUnreadReason;
      ok = false;
    } else if (ok && rest > 0) {
      bytes->reserve(length);
    }
  }
  long long steps = 0;
  while (ok && !ended && bytes->size() < length) {
    ok = MayReadOn(&steps, reason);
    if (ok) ok = ReadStep(fd, bytes, std::min(length - bytes->size(), kReadStepBytes), &ended, reason);
  }
  return EndRead(fd, ok, bytes, reason);
}

// Once a stop was asked for, the files the loaders no longer read are not named: the program is
// ending, not refusing them.
void ReportUnusableFile(const char* path, const std::string& reason) {
  if (path == nullptr || StopSignalled()) return;
  const int kind = KindIndex(g_StartWork.inHand);
  if (reason == kLeftUnreadReason) {
    if (g_StartWork.leftUnread[kind]++ == 0) g_StartWork.firstLeftUnread[kind] = path;
    return;
  }
  if (reason == kOutOfTimeReason) {
    if (g_StartWork.leftForTime[kind]++ == 0) g_StartWork.firstLeftForTime[kind] = path;
    return;
  }
  if (reason == kLeftForMemoryReason) {
    if (g_StartWork.leftForMemory[kind]++ == 0) g_StartWork.firstLeftForMemory[kind] = path;
    return;
  }
  std::fprintf(stderr, "pokerone: cannot load %s: %s\n", Cp932ToUtf8(path).c_str(), reason.c_str());
  std::fflush(stderr);
}

void ReportPartlyLoadedFile(const char* path, const std::string& reason) {
  if (path == nullptr || StopSignalled()) return;
  std::fprintf(stderr, "pokerone: loaded only part of %s: %s\n", Cp932ToUtf8(path).c_str(),
               reason.c_str());
  std::fflush(stderr);
}

std::string ForeignFormatReason(const std::vector<unsigned char>& bytes, const char* wanted) {
  for (const Signature& s : kSignatures) {
    if (bytes.size() >= s.offset + s.length &&
        std::memcmp(bytes.data() + s.offset, s.bytes, s.length) == 0)
      return std::string(s.name) + ", not " + wanted;
  }
  return std::string("not ") + wanted;
}

} // namespace kit

void WriteKitMessage(const char* text) {
  std::fprintf(stderr, "pokerone: %s\n", text == nullptr ? "" : kit::Cp932ToUtf8(text).c_str());
  std::fflush(stderr);
}

int GetKitAbsolutePath(const char* path, char* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return -1;
  buffer[0] = '\0';
  std::string absolute = path == nullptr ? std::string() : kit::Cp932ToUtf8(path);
  if (absolute.empty() || absolute[0] != '/') {
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr) return -1;
    absolute = std::string(cwd) + (absolute.empty() ? "" : "/" + absolute);
    std::free(cwd);
  }
  kit::CopyAsCp932(absolute, buffer, capacity);
  return 0;
}

namespace {

// How many files of a kind were counted, and the first one's path into the caller's buffer.
int CountedFiles(int kind, const int* counts, const std::string* firsts, char* firstPath,
                 int capacity) {
  const int k = kind >= 0 && kind < kit::kKinds ? kind : -1;
  if (firstPath != nullptr && capacity > 0) {
    const std::string first = k >= 0 ? firsts[k] : std::string();
    const size_t n = kit::Cp932FitLength(first.c_str(), size_t(capacity) - 1);
    std::memcpy(firstPath, first.data(), n);
    firstPath[n] = '\0';
  }
  return k >= 0 ? counts[k] : 0;
}

} // namespace

int FilesLeftUnread(int kind, char* firstPath, int capacity) {
  kit::DecideToldKinds();
  return CountedFiles(kind, kit::g_StartWork.leftUnread, kit::g_StartWork.firstLeftUnread,
                      firstPath, capacity);
}

int FilesLeftForTime(int kind, char* firstPath, int capacity) {
  kit::DecideToldKinds();
  return CountedFiles(kind, kit::g_StartWork.leftForTime, kit::g_StartWork.firstLeftForTime,
                      firstPath, capacity);
}

int FilesLeftForMemory(int kind, char* firstPath, int capacity) {
  kit::DecideToldKinds();
  return CountedFiles(kind, kit::g_StartWork.leftForMemory, kit::g_StartWork.firstLeftForMemory,
                      firstPath, capacity);
}

int FilesMemoryAsked(int kind, long long* asked, long long* had) {
  kit::DecideToldKinds();
  const bool known = kind >= 0 && kind < kit::kKinds;
  if (asked != nullptr) *asked = known ? kit::g_StartWork.memoryAsked[kind] : 0;
  if (had != nullptr) *had = known ? kit::g_StartWork.memoryHad[kind] : 0;
  return known ? kit::g_StartWork.fitPercent[kind] : -1;
}

int LeftUnreadForEarlierKinds(int kind) {
  kit::DecideToldKinds();
  return kind >= 0 && kind < kit::kKinds && kit::g_StartWork.leftForEarlierKinds[kind] ? 1 : 0;
}

void PlanStartFiles(int kind, const char* const* paths, int count, int keep) {
  if (kind < 0 || kind >= kit::kKinds || paths == nullptr) return;
  kit::PlanKind(kit::DataShare(kind), paths, std::max(count, 0), keep);
}

void BeginFileAllowance() { kit::ResetStartWork(); }

void EndFileAllowance() { kit::EndStartWork(); }

