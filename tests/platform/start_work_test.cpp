// The start's ledger of file work: each kind of file spends what is left of the allowance but for
// the shares kept for the kinds read after it, so costly pictures leave the music and the sounds
// their shares, and costly tracks leave the sounds theirs; a charge a kind cannot afford changes
// nothing, and a cheaper one after it still goes through.
#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_data_files.h"
#include "kit_image.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

using kit::DataShare;

TEST(StartWork, EachKindKeepsTheSharesOfTheKindsReadAfterIt) {
  constexpr int64_t kExtra = 1000;
  const int64_t allowance = kit::kMusicShare + kit::kSoundShare + kExtra;
  const struct {
    const char* name;
    DataShare kind;
    int64_t units;
    bool taken;
    int64_t chargedAfter;
  } steps[] = {
      {"pictures past their part", DataShare::kPictures, kExtra + 1, false, 0},
      {"pictures within it", DataShare::kPictures, kExtra - 10, true, kExtra - 10},
      {"a cheaper picture after the costly one", DataShare::kPictures, 10, true, kExtra},
      {"pictures once their part is spent", DataShare::kPictures, 1, false, kExtra},
      {"tracks past the music's share", DataShare::kMusic, kit::kMusicShare + 1, false, kExtra},
      {"tracks within it", DataShare::kMusic, kit::kMusicShare, true, kExtra + kit::kMusicShare},
      {"tracks into the sounds' share", DataShare::kMusic, 1, false, kExtra + kit::kMusicShare},
      {"the sounds' whole share", DataShare::kSounds, kit::kSoundShare, true, allowance},
      {"a sound past the allowance", DataShare::kSounds, 1, false, allowance},
  };
  kit::SetStartWorkAllowance(allowance);
  BeginFileAllowance();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(kit::ChargeStartWork(s.kind, s.units), s.taken);
    EXPECT_EQ(kit::StartWorkCharged(), s.chargedAfter);
  }
  // Left over by the pictures, the music may spend it too: a fresh ledger where the pictures
  // charge nothing.
  BeginFileAllowance();
  EXPECT_TRUE(kit::ChargeStartWork(DataShare::kMusic, kit::kMusicShare + kExtra));
  EXPECT_FALSE(kit::ChargeStartWork(DataShare::kMusic, 1));
  EXPECT_TRUE(kit::ChargeStartWork(DataShare::kSounds, kit::kSoundShare));
  kit::SetStartWorkAllowance(0);
  BeginFileAllowance();
  EndFileAllowance();
}

// ---- The plan: the costliest files are the ones left out ----

// A scratch path of this test process's own (CTest runs test programs side by side), in a folder
// that goes when the process ends, also after a failed assertion.
std::string Scratch(const std::string& name) {
  return test_support::ScratchFolder("start_work") + name;
}

// A grey w x h picture in a 24-bit BMP file.
std::string WriteBmp(const std::string& name, int w, int h) {
  const std::string path = Scratch(name);
  EXPECT_TRUE(test_support::WriteBytes(path, test_support::Bmp24(w, h, 0x40, 0x40, 0x40))) << path;
  return path;
}

kit::FileCost CostOfFile(const std::string& path) {
  std::vector<unsigned char> first(kit::kFirstReadBytes);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  size_t got = 0, length = 0;
  if (f != nullptr) {
    got = std::fread(first.data(), 1, first.size(), f);
    std::fseek(f, 0, SEEK_END);
    length = size_t(std::ftell(f));
    std::fclose(f);
  }
  kit::FileCost cost;
  kit::EstimatePictureFile(first.data(), got, length, &cost);
  return cost;
}

// Pictures of five sizes in five slots, the allowance affording the three cheapest: whatever the
// order of the slots, the two costliest are left out, alone and counted, and the rest load. The
// memory budget likewise leaves out the largest, counted as its budget's.
TEST(StartWork, TheCostliestFilesAreLeftOutWhateverTheirSlots) {
  ASSERT_EQ(InitializeKit(), 0);
  const int sides[5] = {40, 200, 80, 160, 120}; // by cost: 0, 2, 4, 3, 1
  std::vector<std::string> files;
  int64_t costs[5];
  for (int i = 0; i < 5; ++i) {
    files.push_back(WriteBmp("side" + std::to_string(sides[i]) + ".bmp", sides[i], sides[i]));
    costs[i] = CostOfFile(files.back()).work;
  }
  const int64_t affordsThree = costs[0] + costs[2] + costs[4] + costs[3] / 2;
  const int orders[][5] = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {1, 3, 0, 2, 4}, {3, 0, 4, 1, 2}};
  for (const auto& order : orders) {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]) +
                 std::to_string(order[3]) + std::to_string(order[4]));
    kit::SetStartWorkAllowance(affordsThree + kit::kMusicShare + kit::kSoundShare);
    BeginFileAllowance();
    std::vector<const char*> paths;
    for (int slot : order) paths.push_back(files[size_t(slot)].c_str());
    PlanStartFiles(LEFT_UNREAD_PICTURES, paths.data(), 5);
    for (int slot : order) {
      const int handle = LoadImageFile(files[size_t(slot)].c_str());
      const bool costliest = sides[slot] >= 160;
      EXPECT_EQ(handle == -1, costliest) << "side " << sides[slot];
    }
    char first[512];
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_PICTURES, first, sizeof first), 2);
    // The first left out in slot order.
    const int firstSlot = *std::find_if(std::begin(order), std::end(order),
                                        [&sides](int s) { return sides[s] >= 160; });
    EXPECT_EQ(std::string(first), files[size_t(firstSlot)]);
    // What the plan admitted may not charge a unit past what its first bytes told.
    EXPECT_EQ(kit::StartWorkCharged(), costs[0] + costs[2] + costs[4] + 3 * kit::kWorkPerFile);
    EndFileAllowance();
  }
  // Memory: a budget holding all but the largest picture.
  kit::SetStartWorkAllowance(0);
  int64_t othersNeed = 0, othersPeak = 0;
  for (int i = 0; i < 5; ++i) {
    if (i == 1) continue;
    const kit::FileCost cost = CostOfFile(files[size_t(i)]);
    othersNeed += cost.keptBytes;
    othersPeak = std::max(othersPeak, cost.peakBytes);
  }
  kit::SetPictureBudget(kit::PictureBytesInUse() + othersNeed + othersPeak + kit::kSheetCellsBytes);
  BeginFileAllowance();
  std::vector<const char*> paths;
  for (const std::string& f : files) paths.push_back(f.c_str());
  PlanStartFiles(LEFT_UNREAD_PICTURES, paths.data(), 5);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LoadImageFile(files[size_t(i)].c_str()) == -1, i == 1) << i;
  const std::string said = testing::internal::GetCapturedStderr();
  // Counted apart from the files the allowance leaves out, and not named on its own.
  char first[512] = "";
  EXPECT_EQ(FilesLeftForMemory(LEFT_UNREAD_PICTURES, first, sizeof first), 1);
  EXPECT_EQ(std::string(first), files[1]);
  EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_PICTURES, nullptr, 0), 0);
  EXPECT_EQ(said, "");
  EndFileAllowance();
  kit::SetPictureBudget(0);
  for (const std::string& f : files) std::remove(f.c_str());
  ShutdownKit();
}

// A file named by several slots is decided once, at what its loads cost together, and every slot
// gets the same answer; the file the kind keeps above all is admitted first when it fits, and left
// out alone when it does not. Three pictures of equal cost in four slots, the first named twice;
// the allowance affords three loads, or two and a half.
TEST(StartWork, EachFileIsDecidedOnceAndTheKeptOneFirst) {
  ASSERT_EQ(InitializeKit(), 0);
  const std::string a = WriteBmp("shared_a.bmp", 64, 64), b = WriteBmp("shared_b.bmp", 64, 64),
                    c = WriteBmp("shared_c.bmp", 64, 64), big = WriteBmp("kept_big.bmp", 160, 160);
  const int64_t load = CostOfFile(a).work + kit::kWorkPerFile,
                bigLoad = CostOfFile(big).work + kit::kWorkPerFile;
  const struct {
    const char* name;
    std::vector<std::string> slots;
    int keep;
    int64_t affords;
    std::vector<bool> loads; // slot by slot
  } cases[] = {
      {"a shared file fits whole, the next does not", {a, b, a, c}, -1, load * 5 / 2,
       {true, false, true, false}},
      {"both shares and one more", {a, b, a, c}, -1, load * 3, {true, true, true, false}},
      {"the cheapest first", {b, big, c}, -1, load * 2 + bigLoad / 2, {true, false, true}},
      {"the kept file first", {b, big, c}, 1, load + bigLoad, {true, true, false}},
      {"the kept file left out alone", {b, big, c}, 1, load * 2, {true, false, true}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    kit::SetStartWorkAllowance(t.affords + kit::kMusicShare + kit::kSoundShare);
    BeginFileAllowance();
    std::vector<const char*> paths;
    for (const std::string& slot : t.slots) paths.push_back(slot.c_str());
    PlanStartFiles(LEFT_UNREAD_PICTURES, paths.data(), int(paths.size()), t.keep);
    int64_t planned = 0;
    for (size_t i = 0; i < t.slots.size(); ++i) {
      EXPECT_EQ(LoadImageFile(paths[i]) != -1, t.loads[i]) << "slot " << i;
      if (t.loads[i]) planned += t.slots[i] == big ? bigLoad : load;
    }
    // The plan reserved what the loads spent, a shared file's for each of its slots.
    EXPECT_EQ(kit::StartWorkPlanned(DataShare::kPictures), planned);
    EXPECT_EQ(kit::StartWorkCharged(), planned);
    EndFileAllowance();
  }
  kit::SetStartWorkAllowance(0);
  for (const std::string& f : {a, b, c, big}) std::remove(f.c_str());
  ShutdownKit();
}

// Pictures equal in memory but not in work (the same size, each file with more bytes after its
// pixels than the one before): when the memory budget holds only some of them, the costlier in work
// are the ones left out, whichever slots hold them; between files equal in both, the earlier slot
// is kept.
TEST(StartWork, AmongPicturesEqualInMemoryTheCostlierInWorkAreLeftOut) {
  ASSERT_EQ(InitializeKit(), 0);
  std::vector<std::string> files;
  for (int i = 0; i < 4; ++i) {
    std::vector<unsigned char> bytes = test_support::Bmp24(96, 96, 0x40, 0x40, 0x40);
    bytes.resize(bytes.size() + size_t(i) * 16 * 1024, 0);
    files.push_back(Scratch("equal_memory_" + std::to_string(i) + ".bmp"));
    ASSERT_TRUE(test_support::WriteBytes(files.back(), bytes)) << files.back();
  }
  // A twin of the second, equal to it in both.
  std::vector<unsigned char> twin = test_support::Bmp24(96, 96, 0x40, 0x40, 0x40);
  twin.resize(twin.size() + 16 * 1024, 0);
  files.push_back(Scratch("equal_memory_twin.bmp"));
  ASSERT_TRUE(test_support::WriteBytes(files.back(), twin)) << files.back();
  const kit::FileCost cost = CostOfFile(files[0]);
  for (int i = 1; i < 4; ++i) {
    const kit::FileCost other = CostOfFile(files[size_t(i)]);
    ASSERT_EQ(other.keptBytes + other.peakBytes, cost.keptBytes + cost.peakBytes) << i;
    ASSERT_GT(other.work, CostOfFile(files[size_t(i - 1)]).work) << i;
  }
  const struct {
    const char* name;
    std::vector<int> slots; // the file in each slot
    std::vector<bool> loads; // slot by slot
  } cases[] = {
      {"the cheapest first in the slots", {0, 1, 2, 3}, {true, true, false, false}},
      {"the costliest first in the slots", {3, 2, 1, 0}, {false, false, true, true}},
      {"mixed", {2, 0, 3, 1}, {false, true, false, true}},
      {"twins equal in both: the earlier slot", {3, 4, 0, 1}, {false, true, true, false}},
      {"twins the other way", {1, 0, 3, 4}, {true, true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A budget holding two of them beside what is loaded, with the room the plan keeps for the
    // sheets' cells.
    kit::SetPictureBudget(kit::PictureBytesInUse() + 2 * cost.keptBytes + cost.peakBytes +
                          kit::kSheetCellsBytes + cost.keptBytes / 2);
    BeginFileAllowance();
    std::vector<const char*> paths;
    for (const int f : c.slots) paths.push_back(files[size_t(f)].c_str());
    PlanStartFiles(LEFT_UNREAD_PICTURES, paths.data(), int(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
      EXPECT_EQ(LoadImageFile(paths[i]) != -1, c.loads[i]) << "slot " << i;
    EXPECT_EQ(FilesLeftForMemory(LEFT_UNREAD_PICTURES, nullptr, 0), 2);
    EndFileAllowance();
  }
  kit::SetPictureBudget(0);
  for (const std::string& f : files) std::remove(f.c_str());
  ShutdownKit();
}

// A file the plan admitted may charge what its first bytes told and not a unit more; a file no
// plan listed may charge what is left of its kind's part of the allowance.
TEST(StartWork, AnAdmittedFileMayNotChargePastWhatItsFirstBytesTold) {
  ASSERT_EQ(InitializeKit(), 0);
  const std::string planned = WriteBmp("charge_planned.bmp", 64, 64);
  const std::string unplanned = WriteBmp("charge_unplanned.bmp", 64, 64);
  BeginFileAllowance();
  const char* paths[1] = {planned.c_str()};
  PlanStartFiles(LEFT_UNREAD_PICTURES, paths, 1);
  std::vector<unsigned char> bytes;
  std::string reason;
  kit::DataFileRead how;
  how.share = DataShare::kPictures;
  ASSERT_TRUE(kit::ReadDataFile(planned.c_str(), &bytes, &reason, how)) << reason;
  const int64_t left = kit::StartWorkLeft(DataShare::kPictures);
  EXPECT_EQ(left, CostOfFile(planned).work + kit::kWorkPerFile - kit::StartWorkCharged());
  const int64_t before = kit::StartWorkCharged();
  EXPECT_FALSE(kit::ChargeStartWork(DataShare::kPictures, left + 1));
  EXPECT_EQ(kit::StartWorkCharged(), before);
  EXPECT_TRUE(kit::ChargeStartWork(DataShare::kPictures, left));
  EXPECT_FALSE(kit::ChargeStartWork(DataShare::kPictures, 1));
  ASSERT_TRUE(kit::ReadDataFile(unplanned.c_str(), &bytes, &reason, how)) << reason;
  EXPECT_TRUE(kit::ChargeStartWork(DataShare::kPictures, 10 * left));
  EndFileAllowance();
  std::remove(planned.c_str());
  std::remove(unplanned.c_str());
  ShutdownKit();
}

// A 16-bit WAV file of `frames` frames of `channels` channels.
std::string WriteWav(const std::string& name, int frames = 2000, int channels = 1) {
  using namespace test_support;
  Bytes fmt, data, riff, file;
  PutU16(&fmt, 1);
  PutU16(&fmt, uint16_t(channels));
  PutU32(&fmt, 22050);
  PutU32(&fmt, uint32_t(22050 * 2 * channels));
  PutU16(&fmt, uint16_t(2 * channels));
  PutU16(&fmt, 16);
  for (int i = 0; i < frames * channels; ++i) PutU16(&data, (i * 37) % 2000 - 1000);
  PutTag(&riff, "WAVE");
  PutChunk(&riff, "fmt ", fmt);
  PutChunk(&riff, "data", data);
  PutChunk(&file, "RIFF", riff);
  const std::string path = Scratch(name);
  EXPECT_TRUE(WriteBytes(path, file)) << path;
  return path;
}

// ---- The processor time: a file held to its work, with a grace its kind's files share ----

int64_t ThreadNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void Burn(int64_t ns) {
  for (const int64_t until = ThreadNs() + ns; ThreadNs() < until;) {
  }
}

// How the watcher slows the loading: `g_BurnNs` once, at the next check.
int64_t g_BurnNs = 0;
void BurnOnce(long long) {
  const int64_t ns = g_BurnNs;
  g_BurnNs = 0;
  Burn(ns);
}

// A file whose loading takes more than its work allows is dropped alone, counted apart from the
// files the allowance leaves out. Time beyond a file's work is spent from a grace its kind's files
// share: a file within what is left of it loads, and the next one that goes past what is left is
// dropped. The honest files read after costly ones load however much of the grace the costly ones
// spent, and so does a file of the next kind.
TEST(StartWork, ProcessorTimeHoldsEachFileToItsWorkWithAGraceItsKindShares) {
  ASSERT_EQ(InitializeKit(), 0);
  const std::string files[3] = {WriteBmp("time_a.bmp", 32, 32), WriteBmp("time_b.bmp", 48, 48),
                                WriteBmp("time_c.bmp", 40, 40)};
  const std::string sound = WriteWav("time_sound.wav");
  kit::WatchStartWorkChecks(BurnOnce);
  // The limits held where they are, far above what the honest loads take on a busy machine: the
  // machine is not timed again while a file is slowed.
  kit::SetStartSlownessForTests(kit::kSlownessForTimeTests);
  const double scale = kit::StartTimeScale();
  int64_t work = 0;
  for (const std::string& f : files) work = std::max(work, CostOfFile(f).work);
  constexpr int64_t kMs = 1000 * 1000, kGrace = 40 * kMs, kNone = int64_t(1) << 40;
  // Far past any of the files' limits with a grace of a millisecond; and a little more than half
  // of kGrace beyond a file's work, so that one such file fits the grace and two do not.
  const int64_t far = int64_t(scale * double(2 * kit::kFileTimePerUnit * work + 20 * kMs));
  const int64_t half = int64_t(scale * double(kit::kFileTimePerUnit * work + kGrace * 6 / 10));
  const struct {
    const char* name;
    int64_t fileGrace, kindGrace;
    int64_t burn[3];
    bool loads[3];
  } cases[] = {
      {"not slowed", kGrace, kGrace, {0, 0, 0}, {true, true, true}},
      {"a file far past its work", kMs, kNone, {far, 0, 0}, {false, true, true}},
      {"two files far past their work, the kind's grace spent", kNone, kMs, {far, far, 0},
       {false, false, true}},
      {"a file within the kind's grace, then one past what it left", kNone, kGrace,
       {half, half, 0}, {true, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SetStartTimeGraces(c.fileGrace, c.kindGrace);
    BeginFileAllowance();
    const char* paths[3] = {files[0].c_str(), files[1].c_str(), files[2].c_str()};
    PlanStartFiles(LEFT_UNREAD_PICTURES, paths, 3);
    int dropped = 0;
    for (int i = 0; i < 3; ++i) {
      g_BurnNs = c.burn[i];
      EXPECT_EQ(LoadImageFile(paths[i]) != -1, c.loads[i]) << files[i];
      dropped += c.loads[i] ? 0 : 1;
    }
    char first[512] = "";
    EXPECT_EQ(FilesLeftForTime(LEFT_UNREAD_PICTURES, first, sizeof first), dropped);
    if (dropped > 0) {
      EXPECT_EQ(std::string(first), c.loads[0] ? files[1] : files[0]);
    }
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_PICTURES, nullptr, 0), 0);
    // The next kind keeps time of its own.
    EXPECT_NE(LoadSoundFile(sound.c_str(), 1), -1);
    EXPECT_EQ(FilesLeftForTime(LEFT_UNREAD_SOUNDS, nullptr, 0), 0);
    EndFileAllowance();
  }
  kit::WatchStartWorkChecks(nullptr);
  kit::SetStartTimeGraces(0, 0);
  kit::SetStartSlownessForTests(0);
  BeginFileAllowance();
  EndFileAllowance();
  for (const std::string& f : files) std::remove(f.c_str());
  std::remove(sound.c_str());
  ShutdownKit();
}

// The work a kind does once for its costliest file (a sound's fresh memory for its largest piece)
// is reserved once by the plan, and counts in the time limit of the file that charges it alone:
// three sounds, each of whose loads would do that work were it the first, take no more time in
// all than their plan's work and their graces.
int64_t g_LimitNs[3] = {0, 0, 0};
int g_Loading = 0;
void NoteLimit(long long) {
  g_LimitNs[g_Loading] = std::max(g_LimitNs[g_Loading], kit::StartWorkFileLimitNs());
}

TEST(StartWork, TheWorkDoneOnceForAKindIsInOneFilesLimit) {
  ASSERT_EQ(InitializeKit(), 0);
  const std::string sounds[3] = {WriteWav("once_a.wav", 30000, 2), WriteWav("once_b.wav", 60000, 2),
                                 WriteWav("once_c.wav", 90000, 2)};
  int withOnce = 0;
  for (const std::string& f : sounds) {
    std::FILE* in = std::fopen(f.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<unsigned char> bytes(kit::kFirstReadBytes);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fseek(in, 0, SEEK_END);
    const size_t length = size_t(std::ftell(in));
    std::fclose(in);
    kit::FileCost cost;
    kit::EstimateSoundFile(bytes.data(), got, length, &cost);
    withOnce += cost.onceWork > 0 ? 1 : 0;
  }
  ASSERT_EQ(withOnce, 3) << "each sound's load would do the work once";
  kit::SetStartSlownessForTests(kit::kMostSlowness);
  kit::SetStartTimeGraces(1, 1);
  const double scale = kit::StartTimeScale();
  BeginFileAllowance();
  const char* paths[3] = {sounds[0].c_str(), sounds[1].c_str(), sounds[2].c_str()};
  PlanStartFiles(LEFT_UNREAD_SOUNDS, paths, 3);
  kit::WatchStartWorkChecks(NoteLimit);
  for (g_Loading = 0; g_Loading < 3; ++g_Loading)
    EXPECT_NE(LoadSoundFile(paths[g_Loading], 1), -1) << paths[g_Loading];
  kit::WatchStartWorkChecks(nullptr);
  const int64_t planned = kit::StartWorkPlanned(DataShare::kSounds);
  EndFileAllowance();
  kit::SetStartTimeGraces(0, 0);
  kit::SetStartSlownessForTests(0);
  int64_t limits = 0;
  for (const int64_t limit : g_LimitNs) {
    EXPECT_GT(limit, 0);
    limits += limit;
  }
  // Each limit is its file's work and a grace of a nanosecond, on the scale of the pinned slowness.
  EXPECT_LE(limits, int64_t(double(planned) * scale + 3 * scale) + 3);
  for (const std::string& f : sounds) std::remove(f.c_str());
  ShutdownKit();
}

} // namespace
