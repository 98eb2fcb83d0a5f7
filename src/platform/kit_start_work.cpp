// The ledger of the start's file work: charges against the allowance, the file in hand and its
// processor time, the machine's measured slowness, and the files left out by kind and reason.
#include "kit_start_work.h"

#include <sys/mman.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "kit.h"
#include "kit_image.h"
#include "kit_internal.h"
#include "kit_start_plan.h"

namespace kit {
namespace {

struct StartWork {
  int64_t allowance = kStartWorkAllowance;
  int64_t fileGraceNs = kFileTimeGraceNs, kindGraceNs = kKindTimeGraceNs;
  bool timing = false; // between a fresh ledger and EndStartWork
  int64_t charged = 0; // of every kind
  int64_t chargedUnplanned = 0; // by files no plan listed
  int64_t chargedKind[kKinds] = {0, 0, 0};
  int64_t reserved[kKinds] = {0, 0, 0}; // by each kind's plan
  int64_t looked[kKinds] = {0, 0, 0};   // the work of the plan's looks at each kind's files
  long long checks = 0;
  // The file in hand: its kind, what its plan told of it (null when no plan listed it), what it
  // charged, the work its time is judged against besides (the plan's look at it), when it began,
  // and whether it ran out of time.
  DataShare inHand = DataShare::kPictures;
  const FileCost* planned = nullptr;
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
  int64_t onceCharged[kKinds] = {0, 0, 0}; // the most charged as work done for one file
  // The files left out by reason, and the first of each, as the game named it (CP932).
  int leftUnread[kKinds] = {0, 0, 0}, leftForTime[kKinds] = {0, 0, 0},
      leftForMemory[kKinds] = {0, 0, 0};
  std::string firstLeftUnread[kKinds], firstLeftForTime[kKinds], firstLeftForMemory[kKinds];
};
StartWork g_StartWork;
int64_t g_AllowanceForTests = 0, g_FileGraceForTests = 0, g_KindGraceForTests = 0;

// The tests' watcher of the interruption checks.
void (*g_CheckWatcher)(long long check) = nullptr;

int KindIndex(DataShare share) { return int(share); }

// For tests: the processor clock read as this many times what it measures (0: as it is).
double g_ClockFactorForTests = 0;

// The processor time of the calling thread, in nanoseconds.
int64_t ThreadProcessorNs() {
  timespec t;
  if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  const int64_t ns = int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
  return g_ClockFactorForTests > 0 ? int64_t(double(ns) * g_ClockFactorForTests) : ns;
}

// The processor time `work` units may take: kFileTimePerUnit nanoseconds each on the machine the
// limits were set on, as many times longer as this one is slower (StartTimeScale), held below what
// any clock could reach.
int64_t TimeOfWork(int64_t work) {
  const double ns = double(std::max<int64_t>(work, 0)) * double(kFileTimePerUnit) * StartTimeScale();
  return ns < double(int64_t(1) << 61) ? int64_t(ns) : int64_t(1) << 61;
}
int64_t ScaledGrace(int64_t ns) {
  const double scaled = double(std::min<int64_t>(ns, int64_t(1) << 58)) * StartTimeScale();
  return scaled < double(int64_t(1) << 61) ? int64_t(scaled) : int64_t(1) << 61;
}

// The work the file in hand may take time for: what it charged (the work done once for its kind
// included, when this file is the one that did it), or what its plan told for its own load, or
// the plan's look at it. The work done once for a kind is in the limit of the file that charges it
// alone: the plan reserved it once.
int64_t FileWorkBasis() {
  const StartWork& w = g_StartWork;
  const int64_t planned = w.planned != nullptr ? w.planned->work : 0;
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

int64_t WorkOf(uint64_t count, int64_t rate) {
  constexpr int64_t kAll = int64_t(1) << 62;
  return count > uint64_t(kAll / std::max<int64_t>(rate, 1)) ? kAll : int64_t(count) * rate;
}

int64_t StartWorkAllowance() { return g_StartWork.allowance; }

int64_t StartWorkShare(DataShare share) {
  const int64_t a = g_StartWork.allowance;
  const bool small = a <= kMusicShare + kSoundShare;
  if (share == DataShare::kMusic) return small ? a / 3 : kMusicShare;
  if (share == DataShare::kSounds) return small ? a / 3 : kSoundShare;
  return 0;
}

void ReserveStartWork(DataShare share, int64_t units) { g_StartWork.reserved[KindIndex(share)] += units; }

int64_t StartWorkReserved(DataShare share) { return g_StartWork.reserved[KindIndex(share)]; }

int64_t StartWorkCommitted() {
  const StartWork& w = g_StartWork;
  return w.reserved[0] + w.reserved[1] + w.reserved[2] + w.chargedUnplanned;
}

void TakeFileInHand(DataShare share, const FileCost* planned) {
  StartWork& w = g_StartWork;
  EndFileInHand();
  const int64_t now = w.timing ? ThreadProcessorNs() : 0;
  w.inHand = share;
  w.fileStartNs = now;
  w.fileCharged = 0;
  w.fileOnce = 0;
  w.fileBasis = 0;
  w.fileOutOfTime = false;
  w.planned = planned;
}

void CountLookInHand(int64_t work) {
  StartWork& w = g_StartWork;
  w.fileBasis = work;
  w.looked[KindIndex(w.inHand)] += work;
}

bool CountFileLeftOut(const char* path, const std::string& reason) {
  StartWork& w = g_StartWork;
  int* counts = nullptr;
  std::string* firsts = nullptr;
  if (reason == kLeftUnreadReason) {
    counts = w.leftUnread;
    firsts = w.firstLeftUnread;
  } else if (reason == kOutOfTimeReason) {
    counts = w.leftForTime;
    firsts = w.firstLeftForTime;
  } else if (reason == kLeftForMemoryReason) {
    counts = w.leftForMemory;
    firsts = w.firstLeftForMemory;
  } else {
    return false;
  }
  const int kind = KindIndex(w.inHand);
  if (counts[kind]++ == 0) firsts[kind] = path;
  return true;
}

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
  if (share != w.inHand) TakeFileInHand(share, nullptr);
  units = std::max<int64_t>(units, 0);
  onceUnits = std::max<int64_t>(onceUnits, 0);
  int64_t& once = w.onceCharged[KindIndex(share)];
  const int64_t above = std::max<int64_t>(onceUnits - once, 0);
  if (units > std::numeric_limits<int64_t>::max() / 4 - above) return false;
  if (w.planned != nullptr) {
    // A planned file spends what its first bytes told; the plan reserved that, and the work done
    // once for the kind's costliest file.
    if (units > w.planned->work - w.fileCharged || onceUnits > w.planned->onceWork) return false;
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
  if (w.planned != nullptr && w.inHand == share)
    return std::max<int64_t>(0, w.planned->work - w.fileCharged);
  return std::max<int64_t>(0, w.allowance - WorkHeldForKindsAfter(share) - StartWorkCommitted());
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

void WatchStartWorkChecks(void (*watcher)(long long check)) { g_CheckWatcher = watcher; }

DataShare StartWorkKindInHand() { return g_StartWork.inHand; }

int64_t StartWorkPlanned(DataShare share) {
  DecideToldKinds();
  return StartWorkReserved(share);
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
  g_StartWork.planned = nullptr;
  g_StartWork.timing = false;
  g_StartWork.fileOutOfTime = false;
}

void SetStartWorkAllowance(int64_t units) { g_AllowanceForTests = std::max<int64_t>(units, 0); }

void SetStartTimeGraces(int64_t fileNs, int64_t kindNs) {
  g_FileGraceForTests = std::max<int64_t>(fileNs, 0);
  g_KindGraceForTests = std::max<int64_t>(kindNs, 0);
}

} // namespace kit

namespace {

// How many files of a kind were left out for one reason, and the first one's path into the
// caller's buffer.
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

void BeginFileAllowance() {
  kit::ResetStartWork();
  kit::ResetStartPlan();
}

void EndFileAllowance() {
  kit::EndStartWork();
  kit::ForgetStartPlans();
}
