// The start's plan: which of the data folder's files are read, decided from what their first bytes
// tell before any of them is decoded. Nothing outside src/platform/ includes this, except the
// kit's own tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit_start_work.h"

namespace kit {

class DataFileLook;

// ---- What a file will cost, told before it is read ----
//
// The start first lists each kind's files (PlanStartFiles) and the kit tells each one's cost from
// its first bytes and length (FileCost; a song from the whole of it) before any of them is decoded.
// A file named by several slots is planned once, for all the loads of it. A kind whose files cost
// more than its part of the allowance or its memory budget leaves out its costliest files, so
// which files a folder loses depends neither on the machine nor on the order of its slots. Every
// kind is told before any is decided; the kinds are then decided in the order of DataShare, each
// with what the ledger (kit_start_work.h) leaves it: the allowance but what it holds back for the
// kinds after it, and what its memory budget has left.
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

// A music file of at most this many bytes is looked at whole by the start's plan, so that its
// estimate is what its load charges and keeps; a larger one is told from its first
// kFirstReadBytes and the most the rest of its length could hold. A genuine song is a few hundred
// kilobytes, a long piece of 14 minutes in 17 tracks about 1.6 MB: 4 MB takes in every genuine
// song with room to spare, and reading and walking one costs a few nanoseconds a byte.
constexpr size_t kWholeSurveyBytes = 4 * 1024 * 1024;
// The bytes of the music files a plan looks at whole, together: the looks of a folder of genuine
// songs stay a fraction of a second. The favoured file (the title's track) is looked at first,
// then the shortest songs; the files past the bound are told as a larger one is.
constexpr uint64_t kWholeLooksBytes = uint64_t(256) * 1024 * 1024;
// For tests: `bytes` in place of kWholeLooksBytes (0 restores it).
void SetWholeLooksBytesForTests(uint64_t bytes);
// For tests: a routine the plan calls before each look at a file, where a stop request is heard,
// with the count of its looks since the fresh plan; null for none.
void WatchPlanLooks(void (*watcher)(long long look));

// Decides every kind told to the plan and not yet decided (each kind is decided once every kind is
// told, at the first load or question that needs the decision).
void DecideToldKinds();
// The part of the size at which a kind's files would all fit, as the line of files left for its
// memory says it, is this much of what their costs tell: a file's work and memory follow its size
// closely, not exactly (a picture's blocks are whole, a progressive photo's scans have costs of
// their own).
constexpr double kFitMargin = 0.95;

// ---- What the ledger and the reads ask of the plan ----

// A file the plan decided on: what its first bytes told, and whether it may be read.
struct PlannedFile {
  DataShare share = DataShare::kPictures;
  FileCost cost;
  std::string leftOut; // empty: admitted; else the reason it is not read
};
// The plan of the file of `share` at the path the game gives (null: none listed it). The answer
// stays valid until the plans are forgotten (ForgetStartPlans, or a fresh plan).
const PlannedFile* FindPlannedFile(DataShare share, const char* path);
// What the allowance holds back for the kinds read after `share`: each what its files ask, up to its
// share (the whole share for a kind whose files are not told yet; nothing more for one already
// decided, whose plan is reserved in the ledger).
int64_t WorkHeldForKindsAfter(DataShare share);
// A fresh plan: no kind told (BeginFileAllowance); and the files' plans forgotten once the start
// has read them (EndFileAllowance).
void ResetStartPlan();
void ForgetStartPlans();

} // namespace kit
