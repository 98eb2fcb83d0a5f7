// Not a benchmark: what one file costs the start against what it is charged. Loads the file named
// on the command line as the start would (planned from its first bytes, then loaded under a fresh
// ledger) and prints the work its plan reserved, the work its load charged, the work of the plan's
// look at it, the thread's processor time for the look and the load, and that time in nanoseconds
// a unit of the look's work and the larger of the other two: the figure the start's time limits
// are held against. One file a process, so that its memory is fresh.
//
//   file_ratio pictures|music|sounds FILE
//
// Prints one line: kind, planned units, charged units, looked units, processor ns, ns a unit,
// loaded or the reason the kit gave on the standard error output.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit.h"
#include "platform/kit_data_files.h"
#include "platform/kit_internal.h"

namespace {

long long ThreadNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: file_ratio pictures|music|sounds FILE\n");
    return 2;
  }
  int kind = -1;
  if (std::strcmp(argv[1], "pictures") == 0) kind = LEFT_UNREAD_PICTURES;
  if (std::strcmp(argv[1], "music") == 0) kind = LEFT_UNREAD_TRACKS;
  if (std::strcmp(argv[1], "sounds") == 0) kind = LEFT_UNREAD_SOUNDS;
  if (kind < 0) return 2;
  setenv("POKERONE_HEADLESS", "1", 0);
  if (InitializeKit() != 0) return 3;
  // The kit takes paths in CP932, as the game names its files.
  const std::string named = kit::Utf8ToCp932(argv[2]);
  const char* path = named.c_str();
  kit::TimeStartMachine(); // the machine timed before the file, as the start does before its first
  const long long begin = ThreadNs();
  BeginFileAllowance();
  PlanStartFiles(kind, &path, 1);
  const long long planned = (long long)kit::StartWorkPlanned(kit::DataShare(kind));
  const long long looked = (long long)kit::StartWorkLooked(kit::DataShare(kind));
  int handle = -1;
  switch (kind) {
  case LEFT_UNREAD_PICTURES: handle = LoadImageFile(path); break;
  case LEFT_UNREAD_TRACKS: handle = LoadMusicMem(path); break;
  default: handle = LoadSoundFile(path, 1); break;
  }
  const long long charged = (long long)kit::StartWorkCharged();
  const int leftUnread = FilesLeftUnread(kind, nullptr, 0), leftForTime = FilesLeftForTime(kind, nullptr, 0),
            leftForMemory = FilesLeftForMemory(kind, nullptr, 0);
  EndFileAllowance();
  const long long took = ThreadNs() - begin;
  const long long units = (planned > charged ? planned : charged) + looked;
  std::printf("%s planned %lld charged %lld looked %lld took_ns %lld ns_per_unit %.3f %s\n",
              argv[1], planned, charged, looked, took, units > 0 ? double(took) / double(units) : 0.0,
              handle >= 0           ? "loaded"
              : leftForTime > 0     ? "left-for-time"
              : leftUnread > 0      ? "left-unread"
              : leftForMemory > 0   ? "left-for-memory"
                                    : "refused");
  return 0;
}
