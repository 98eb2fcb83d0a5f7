// Start-up loading against the generated default data folder (the tests run in the build
// directory, next to it), and the game started with a data folder that is missing or empty.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "support/file_bytes.h"

#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "platform/kit_data_files.h"
#include "platform/kit_image.h"
#include "platform/kit_internal.h"
#include "platform/kit_music_file.h"
#include "state/asset_tables.h"

namespace {

class AssetTablesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(InitializeKit(), 0);
    kit::SetStartSlownessForTests(kit::kMostSlowness); // no file lost to a busy machine's time
    refused_ = LoadAssetTables();
    kit::SetStartSlownessForTests(0);
  }
  static void TearDownTestSuite() { ShutdownKit(); }
  static int refused_;
};
int AssetTablesTest::refused_ = -1;

template <int N> void ExpectAllLoaded(const int (&table)[N], const char* name) {
  for (int i = 0; i < N; ++i) EXPECT_NE(table[i], -1) << name << "[" << i << "]";
}

TEST_F(AssetTablesTest, EveryHandleOfTheDefaultDataLoads) {
  EXPECT_EQ(refused_, 0);
  ExpectAllLoaded(g_SpriteImages, "g_SpriteImages");
  ExpectAllLoaded(g_BackgroundImages, "g_BackgroundImages");
  EXPECT_NE(g_MenuBackground, -1);
  ExpectAllLoaded(g_EffectImages, "g_EffectImages");
  ExpectAllLoaded(g_PanelTitleImages, "g_PanelTitleImages");
  ExpectAllLoaded(g_PanelBoardImages, "g_PanelBoardImages");
  ExpectAllLoaded(g_LogoGlyphs, "g_LogoGlyphs");
  ExpectAllLoaded(g_ExplosionFrames1, "g_ExplosionFrames1");
  ExpectAllLoaded(g_ExplosionFrames2, "g_ExplosionFrames2");
  ExpectAllLoaded(g_ExplosionFrames3, "g_ExplosionFrames3");
  ExpectAllLoaded(g_ExplosionFrames4, "g_ExplosionFrames4");
  ExpectAllLoaded(g_ExplosionFrames5, "g_ExplosionFrames5");
  ExpectAllLoaded(g_ExplosionFrames6, "g_ExplosionFrames6");
  ExpectAllLoaded(g_ExplosionFrames7, "g_ExplosionFrames7");
  ExpectAllLoaded(g_ExplosionFrames8, "g_ExplosionFrames8");
  ExpectAllLoaded(g_ExplosionFrames9, "g_ExplosionFrames9");
  ExpectAllLoaded(g_ExplosionFrames10, "g_ExplosionFrames10");
  ExpectAllLoaded(g_ExplosionFrames11, "g_ExplosionFrames11");
  ExpectAllLoaded(g_BulletSprites, "g_BulletSprites");
  ExpectAllLoaded(g_ShotSprites, "g_ShotSprites");
  ExpectAllLoaded(g_WeaponIcons, "g_WeaponIcons");
  ExpectAllLoaded(g_SystemIcons, "g_SystemIcons");
  ExpectAllLoaded(g_PartIcons, "g_PartIcons");
  ExpectAllLoaded(g_SkillIcons, "g_SkillIcons");
  ExpectAllLoaded(g_FrameIcons, "g_FrameIcons");
  ExpectAllLoaded(g_ZodiacIcons, "g_ZodiacIcons");
  ExpectAllLoaded(g_FacilityIcons, "g_FacilityIcons");
  ExpectAllLoaded(g_BookIcons, "g_BookIcons");
  ExpectAllLoaded(g_LetterGlyphs, "g_LetterGlyphs");
  ExpectAllLoaded(g_DigitGlyphs, "g_DigitGlyphs");
  ExpectAllLoaded(g_MusicHandles, "g_MusicHandles");
  ExpectAllLoaded(g_SoundHandles, "g_SoundHandles");
  EXPECT_NE(g_SmallFont, -1);
}

TEST_F(AssetTablesTest, CellsHaveTheirGridSize) {
  struct Case {
    const int* table;
    int count, width, height;
  } cases[] = {
      {g_ExplosionFrames3, 16, 64, 64}, {g_ExplosionFrames7, 7, 256, 64},
      {g_BulletSprites, 32, 24, 24},    {g_LetterGlyphs, 156, 18, 13},
      {g_DigitGlyphs, 70, 12, 8},       {g_ShotSprites, 75, 24, 24},
  };
  for (const Case& c : cases)
    for (int i = 0; i < c.count; ++i) {
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(c.table[i], &w, &h), 0);
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
    }
}

// The limits of processor time held far above what any file of these tests takes, on a machine
// however busy: the tests that are not about time must not lose a file to it.
class GenerousTimeLimits {
public:
  GenerousTimeLimits() { kit::SetStartSlownessForTests(kit::kMostSlowness); }
  ~GenerousTimeLimits() { kit::SetStartSlownessForTests(0); }
};

// Files the start's allowance of file work cannot afford are left out alone, as if missing:
// the cheaper files after them still load, and the files left out are named in one line a kind
// (how many, the first, by its absolute path, and which files to make cheaper) instead of one by
// one. The music and the sounds each keep a share of their own, so costly pictures or tracks
// never starve the sound effects; where the pictures took what the tracks needed, the tracks'
// line says so. The default data under allowances that afford a tenth of a second of pictures,
// next to nothing of any kind, and a part of the pictures and of the tracks.
TEST(StartAllowance, FilesItCannotAffordAreLeftOutAloneAndNamedInOneLineAKind) {
  GenerousTimeLimits limits;
  ASSERT_EQ(InitializeKit(), 0);
  char folder[512] = "";
  ASSERT_EQ(GetKitAbsolutePath(DATA_FOLDER, folder, sizeof folder), 0);
  ASSERT_EQ(LoadAssetTables(), 0);
  const int64_t tracks = kit::StartWorkPlanned(kit::DataShare::kMusic);
  const int64_t sounds = kit::StartWorkPlanned(kit::DataShare::kSounds);
  ASSERT_GT(tracks, sounds);
  ASSERT_LT(3 * (tracks + tracks / 10) - sounds, kit::StartWorkPlanned(kit::DataShare::kPictures));
  enum { kNone, kOwn, kEarlier };
  const struct {
    const char* name;
    int64_t allowance;
    int left[3]; // pictures, tracks, sounds: none left out, left for their own cost or for the
                 // kinds before them
  } cases[] = {
      // Each later kind keeps a third of so small an allowance at most, and the tracks and the
      // sounds keep what their files ask, no more: the rest is the pictures', less than they cost.
      {"the pictures costing more than the tracks and the sounds leave them", 3 * (tracks + tracks / 10),
       {kOwn, kNone, kNone}},
      {"a unit for each kind", 3, {kOwn, kOwn, kOwn}},
      // Each kind a third: the pictures take their third, the tracks' pool is less than they cost,
      // and the sounds' third holds them.
      {"a third each, the tracks costing more than theirs", 3 * (tracks * 85 / 100),
       {kOwn, kEarlier, kNone}},
  };
  static constexpr const char* kKinds[3] = {"pictures", "tracks", "sounds"};
  static constexpr const char* kCheaper[3][3] = {
      {"", " (cheaper pictures would leave room for them)", ""},
      {"", " (cheaper tracks would leave room for them)",
       ", as the pictures took the most of it (cheaper pictures would leave room for them)"},
      {"", " (cheaper sounds would leave room for them)",
       ", as the pictures and the tracks took the most of it (cheaper pictures or tracks would "
       "leave room for them)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SetStartWorkAllowance(c.allowance);
    testing::internal::CaptureStderr();
    const int refused = LoadAssetTables();
    const std::string said = testing::internal::GetCapturedStderr();
    kit::SetStartWorkAllowance(0);
    bool expected[3];
    int leftInAll = 0;
    for (int k = 0; k < 3; ++k) {
      expected[k] = c.left[k] != kNone;
      char first[256] = "";
      const int left = FilesLeftUnread(k, first, sizeof first);
      leftInAll += left;
      EXPECT_EQ(left > 0, expected[k]) << kKinds[k];
      EXPECT_EQ(LeftUnreadForEarlierKinds(k), c.left[k] == kEarlier ? 1 : 0) << kKinds[k];
      if (left == 0) {
        EXPECT_EQ(said.find(std::string(" ") + kKinds[k] + " were left unread"), std::string::npos) << said;
        continue;
      }
      const std::string line = "pokerone: " + std::to_string(left) + " " + kKinds[k] +
                               " were left unread, the first " + kit::Cp932ToUtf8(folder) +
                               kit::Cp932ToUtf8(first).substr(kit::Cp932ToUtf8(DATA_FOLDER).size()) +
                               ": loading them would take the start more work than it allows" +
                               kCheaper[k][c.left[k]] + "; the game goes on without them\n";
      EXPECT_NE(said.find(line), std::string::npos) << said;
    }
    EXPECT_EQ(refused, leftInAll);
    // Nothing else is said: one line a kind that lost files, no file named on its own.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'),
              std::count(std::begin(expected), std::end(expected), true)) << said;
    if (!expected[1]) ExpectAllLoaded(g_MusicHandles, "g_MusicHandles");
    if (!expected[2]) ExpectAllLoaded(g_SoundHandles, "g_SoundHandles");
    if (expected[0] && !expected[1]) {
      EXPECT_NE(g_SpriteImages[0], -1); // the first fit
    }
  }
  ShutdownKit();
}

// The tracks' line says the kinds before them took their room only when it is so: with the
// pictures' part of the allowance given back, every track left out for the allowance would load,
// not be left out for the tracks' memory budget instead.
TEST(StartAllowance, TheTracksLineBlamesTheEarlierKindsOnlyWhenTheirRoomWouldLoadThem) {
  GenerousTimeLimits limits;
  ASSERT_EQ(InitializeKit(), 0);
  ASSERT_EQ(LoadAssetTables(), 0);
  const int64_t tracks = kit::StartWorkPlanned(kit::DataShare::kMusic);
  long long asked = 0, had = 0;
  ASSERT_GE(FilesMemoryAsked(LEFT_UNREAD_TRACKS, &asked, &had), 0);
  ASSERT_GT(asked, 0);
  ShutdownKit();
  const struct {
    const char* name;
    int64_t allowance, budget; // the tracks' memory budget (0: as it is)
    bool blamed;
  } cases[] = {
      {"the tracks' memory holds them all", 3 * (tracks * 85 / 100), 0, true},
      {"the tracks' memory holds nine tenths of them", 3 * (tracks * 70 / 100), asked * 9 / 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SetStartWorkAllowance(c.allowance);
    kit::SetMusicBudget(c.budget);
    ASSERT_EQ(InitializeKit(), 0);
    testing::internal::CaptureStderr();
    LoadAssetTables();
    const std::string said = testing::internal::GetCapturedStderr();
    kit::SetStartWorkAllowance(0);
    EXPECT_GT(FilesLeftUnread(LEFT_UNREAD_TRACKS, nullptr, 0), 0) << said;
    EXPECT_EQ(LeftUnreadForEarlierKinds(LEFT_UNREAD_TRACKS), c.blamed ? 1 : 0) << said;
    EXPECT_EQ(said.find("as the pictures took the most of it") != std::string::npos, c.blamed) << said;
    ShutdownKit();
    kit::SetMusicBudget(0);
  }
}

// A copy of the default data folder in a scratch folder, where the start runs with some slots
// holding the test's own files; the test's working directory is put back at the end.
class DataFolderCopy {
public:
  DataFolderCopy() {
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr) home_ = here;
    char name[] = "/tmp/pokerone_allowance_XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    dir_ = name;
    ok_ = std::system(("cp -r '" + home_ + u8"/データ' '" + dir_ + "/'").c_str()) == 0 &&
          chdir(dir_.c_str()) == 0;
  }
  ~DataFolderCopy() {
    if (!home_.empty()) (void)chdir(home_.c_str());
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  bool ok() const { return ok_; }
  // A grey w x h 24-bit BMP in the slot (a path inside the data folder, UTF-8).
  bool PutBmp(const std::string& slot, int w, int h) const {
    return test_support::WriteBytes(dir_ + u8"/データ/" + slot,
                                    test_support::Bmp24(w, h, 0x55, 0x55, 0x55));
  }
  // What the kit tells a picture file will cost.
  int64_t PictureWork(const std::string& slot) const {
    std::vector<unsigned char> first(kit::kFirstReadBytes);
    std::FILE* f = std::fopen((dir_ + u8"/データ/" + slot).c_str(), "rb");
    if (f == nullptr) return -1;
    const size_t got = std::fread(first.data(), 1, first.size(), f);
    std::fseek(f, 0, SEEK_END);
    const size_t length = size_t(std::ftell(f));
    std::fclose(f);
    kit::FileCost cost;
    kit::EstimatePictureFile(first.data(), got, length, &cost);
    return cost.work;
  }

private:
  std::string home_, dir_;
  bool ok_ = false;
};

// Pictures of five sizes in five sprite slots, the allowance affording the default pictures and
// the three cheapest of them besides what the default tracks and sounds ask (the shares the later
// kinds would keep idle are the pictures'): the two costliest are left out, whatever slots hold
// them, and every other file loads (the title's logo whole, the music, the sounds); a cheaper
// picture in the slot after a costlier one left out still loads.
TEST(StartAllowance, TheCostliestPicturesAreLeftOutWhateverTheirSlots) {
  GenerousTimeLimits limits;
  ASSERT_EQ(InitializeKit(), 0);
  LoadAssetTables();
  const int64_t defaultPictures = kit::StartWorkPlanned(kit::DataShare::kPictures);
  // What the default tracks and sounds ask: all the pictures may take of the allowance but that.
  const int64_t later = kit::StartWorkPlanned(kit::DataShare::kMusic) +
                        kit::StartWorkPlanned(kit::DataShare::kSounds);
  ShutdownKit();
  ASSERT_GT(defaultPictures, 0);
  ASSERT_LT(later, (kit::kMusicShare + kit::kSoundShare) / 4);
  const int sides[5] = {1000, 600, 900, 700, 800};
  const struct {
    const char* name;
    int slots[5]; // the sprite slot of each side
  } cases[] = {{"in one order", {0, 1, 2, 3, 4}}, {"in another", {24, 23, 20, 22, 21}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolderCopy folder;
    ASSERT_TRUE(folder.ok());
    int64_t work[5];
    for (int i = 0; i < 5; ++i) {
      char slot[64];
      std::snprintf(slot, sizeof slot, u8"グラフィックス/%04d.bmp", c.slots[i]);
      ASSERT_TRUE(folder.PutBmp(slot, sides[i], sides[i]));
      work[i] = folder.PictureWork(slot);
    }
    // The defaults, the 600, 700 and 800 pictures, and half the 900 one, besides what the tracks
    // and the sounds ask: an allowance well below the shares they would keep were they idle.
    kit::SetStartWorkAllowance(defaultPictures + work[1] + work[3] + work[4] + work[2] / 2 + later);
    ASSERT_EQ(InitializeKit(), 0);
    testing::internal::CaptureStderr();
    const int refused = LoadAssetTables();
    const std::string said = testing::internal::GetCapturedStderr();
    kit::SetStartWorkAllowance(0);
    EXPECT_EQ(refused, 2) << said;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(g_SpriteImages[c.slots[i]] == -1, sides[i] >= 900) << "side " << sides[i];
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_PICTURES, nullptr, 0), 2);
    EXPECT_NE(said.find(" 2 pictures were left unread, the first "), std::string::npos) << said;
    ExpectAllLoaded(g_LogoGlyphs, "g_LogoGlyphs");
    ExpectAllLoaded(g_BackgroundImages, "g_BackgroundImages");
    ExpectAllLoaded(g_MusicHandles, "g_MusicHandles");
    ExpectAllLoaded(g_SoundHandles, "g_SoundHandles");
    ShutdownKit();
  }
}

int64_t ThreadNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The watchers that slow the start: the first picture alone, by more than the whole of the
// pictures' work and a file's grace at its first check, or every kind as a machine `g_Slowness` times slower would
// (burning that many times the processor time since the last check, less the time itself).
int64_t g_LastCheckNs = 0;
double g_Slowness = 1;
bool g_PicturesToSlow = false;
void SlowThePictures(long long) {
  if (kit::StartWorkKindInHand() != kit::DataShare::kPictures || !g_PicturesToSlow) return;
  g_PicturesToSlow = false;
  const int64_t burn =
      int64_t(kit::StartTimeScale() *
              double(kit::kFileTimePerUnit * kit::StartWorkPlanned(kit::DataShare::kPictures) +
                     kit::kFileTimeGraceNs)) +
      100 * 1000 * 1000;
  for (const int64_t until = ThreadNs() + burn; ThreadNs() < until;) {
  }
}
void SlowEverything(long long) {
  const int64_t now = ThreadNs();
  for (const int64_t until = now + int64_t(double(now - g_LastCheckNs) * (g_Slowness - 1));
       ThreadNs() < until;) {
  }
  g_LastCheckNs = ThreadNs();
}

// Processor time is judged against the work charged, a file at a time: the default data on a
// machine 2.5 times slower (whose limits are as many times longer) loads whole; a picture
// made to take longer than all the pictures' work is left out alone, counted in a line of its own
// that says the start ran out of processor time, while every other picture, track and sound still
// loads.
TEST(StartAllowance, ProcessorTimeLeavesOutOnlyTheFileThatTookMoreThanItsWork) {
  const struct {
    const char* name;
    void (*watcher)(long long);
    bool picturesLeft;
  } cases[] = {{"every kind 2.5 times slower", SlowEverything, false},
               {"the pictures far slower than their charge", SlowThePictures, true}};
  // Under the sanitizers every step costs several times what the weights describe, and the
  // limits are as many times longer: the kit's own test holds them there, on small files.
  if (kit::kBuildTimeScale > 1) GTEST_SKIP() << "the limits of an optimised build";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(InitializeKit(), 0);
    g_Slowness = 2.5;
    g_PicturesToSlow = true;
    kit::WatchStartWorkChecks(c.watcher);
    // The limits pinned far above what the honest loads take on a busy machine, and as many times
    // longer again where every kind is made slower.
    kit::SetStartSlownessForTests(kit::kSlownessForTimeTests * (c.picturesLeft ? 1 : g_Slowness));
    testing::internal::CaptureStderr();
    g_LastCheckNs = ThreadNs();
    const int refused = LoadAssetTables();
    const std::string said = testing::internal::GetCapturedStderr();
    kit::WatchStartWorkChecks(nullptr);
    kit::SetStartTimeGraces(0, 0);
    kit::SetStartSlownessForTests(0);
    const int left = FilesLeftForTime(LEFT_UNREAD_PICTURES, nullptr, 0);
    EXPECT_EQ(left, c.picturesLeft ? 1 : 0) << said;
    EXPECT_EQ(refused, left) << said;
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_PICTURES, nullptr, 0), 0);
    if (c.picturesLeft) {
      EXPECT_NE(said.find("left unread, the first "), std::string::npos) << said;
    }
    EXPECT_EQ(said.find("ran out of processor time") != std::string::npos, c.picturesLeft) << said;
    EXPECT_EQ(said.find("more work than it allows"), std::string::npos) << said;
    ExpectAllLoaded(g_MusicHandles, "g_MusicHandles");
    ExpectAllLoaded(g_SoundHandles, "g_SoundHandles");
    ShutdownKit();
  }
}

// The limits grow with the machine: on a machine whose processor clock runs ten times what the
// work takes here (as on one ten times slower, for the loaders and the start's fixed piece of work
// alike), the default data loads whole, since the start times the machine before its first file
// and makes its limits as many times longer.
TEST(StartAllowance, TheLimitsGrowWithTheMachineMeasuredSlower) {
  kit::SetProcessorClockFactorForTests(10);
  ASSERT_EQ(InitializeKit(), 0);
  testing::internal::CaptureStderr();
  const int refused = LoadAssetTables();
  const std::string said = testing::internal::GetCapturedStderr();
  const double slowness = kit::StartTimeScale() / double(kit::kBuildTimeScale);
  kit::SetProcessorClockFactorForTests(0);
  EXPECT_GE(slowness, 5) << said;
  EXPECT_EQ(refused, 0) << said;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(FilesLeftForTime(k, nullptr, 0), 0) << k << said;
  ShutdownKit();
}

// A song of one track, `notes` notes long.
test_support::Bytes OneTrackSong(int notes) {
  using namespace test_support;
  Bytes track, header, file;
  PutEvent(&track, 0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
  PutEvent(&track, 0, {0xC0, 0x05});
  for (int i = 0; i < notes; ++i) {
    PutEvent(&track, 0, {0x90, uint8_t(48 + i % 24), 0x60});
    PutEvent(&track, 120, {0x80, uint8_t(48 + i % 24), 0x00});
  }
  PutEvent(&track, 0, {0xFF, 0x2F, 0x00});
  file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 120};
  const uint32_t n = uint32_t(track.size());
  for (const uint8_t b : {uint8_t('M'), uint8_t('T'), uint8_t('r'), uint8_t('k'), uint8_t(n >> 24),
                          uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)})
    file.push_back(b);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

// One song in every music slot of the folder.
void PutSongInEveryMusicSlot(const test_support::Bytes& song) {
  int slots = 0;
  DIR* music = opendir(u8"データ/ＢＧＭ");
  ASSERT_NE(music, nullptr);
  while (const dirent* entry = readdir(music)) {
    const std::string name = entry->d_name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mid") != 0) continue;
    ASSERT_TRUE(test_support::WriteBytes(std::string(u8"データ/ＢＧＭ/") + name, song));
    ++slots;
  }
  closedir(music);
  ASSERT_EQ(slots, MUSIC_TRACK_COUNT);
}

// The tracks loaded by the last start.
int TracksLoaded() {
  int loaded = 0;
  for (const int handle : g_MusicHandles) loaded += handle != -1 ? 1 : 0;
  return loaded;
}

// When the tracks' memory budget cannot hold them all, the title's track is the last to go: one
// song in every music slot, the budget holding about forty of them; and a longer song whose files
// past the plan's whole looks are told their most, the budget holding one song as it is: the
// title's track is looked at first, whatever its slot, so it is told exactly and kept, and the
// others are left out in the plan, none refused at its load. The line that counts them says how
// much smaller the tracks would all load, and tracks that much smaller do.
TEST(StartAllowance, TheTitlesTrackIsKeptWhenTracksAreLeftOut) {
  GenerousTimeLimits limits;
  // A share of the allowance for the tracks that holds the work every load and the start do
  // whatever the songs' size, and a fifth of the rest of a song in every slot (told as the start
  // tells it, the synth made: each start below makes it before its plan, whatever the tests
  // before left).
  const test_support::Bytes fortyOf = OneTrackSong(2000);
  kit::FileCost one;
  ASSERT_EQ(InitializeKit(), 0);
  kit::EnsureSynth();
  kit::EstimateMusicFile(fortyOf.data(), fortyOf.size(), fortyOf.size(), &one);
  ShutdownKit();
  const int64_t fixed = MUSIC_TRACK_COUNT * kit::kWorkPerFile + one.onceWork;
  const int64_t fifthShare = fixed + MUSIC_TRACK_COUNT * (one.work - kit::kWorkPerFile) / 5;
  const struct {
    const char* name;
    int notes, budgetSongs, wholeLooks; // songs the budget holds, songs looked at whole (0: all)
    int leastLoaded, mostLoaded;
    int64_t allowance; // 0: the whole; else a third of it is the tracks' share
    bool byMemory;     // the memory tells how much smaller, not the allowance
  } cases[] = {
      {"the budget holding forty songs", 2000, 40, 0, 31, MUSIC_TRACK_COUNT - 1, 0, true},
      {"songs past the whole looks, the budget holding one", 30000, 1, 10, 1, 1, 0, true},
      {"the budget holding forty songs, the tracks' share a fifth of them", 2000, 40, 0, 1,
       MUSIC_TRACK_COUNT - 1, 3 * fifthShare, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolderCopy folder;
    ASSERT_TRUE(folder.ok());
    const test_support::Bytes song = OneTrackSong(c.notes);
    if (c.wholeLooks > 0) {
      ASSERT_GT(song.size(), kit::kFirstReadBytes);
    }
    PutSongInEveryMusicSlot(song);
    kit::FileCost cost;
    kit::EstimateMusicFile(song.data(), song.size(), song.size(), &cost);
    ASSERT_GT(cost.keptBytes, 0);
    kit::SetMusicBudget(c.budgetSongs * cost.keptBytes + cost.peakBytes + cost.onceBytes);
    kit::SetWholeLooksBytesForTests(uint64_t(c.wholeLooks) * song.size());
    kit::SetStartWorkAllowance(c.allowance);
    // The pictures' whole budget beside whatever pictures the process holds, so that what the
    // pictures spend of a small allowance is the same in any order of tests.
    if (c.allowance != 0) kit::SetPictureBudget(kit::PictureBytesInUse() + kit::kPictureBudgetBytes);
    ASSERT_EQ(InitializeKit(), 0);
    kit::EnsureSynth();
    testing::internal::CaptureStderr();
    LoadAssetTables();
    const std::string said = testing::internal::GetCapturedStderr();
    kit::SetWholeLooksBytesForTests(0);
    const int loaded = TracksLoaded();
    EXPECT_GE(loaded, c.leastLoaded) << said;
    EXPECT_LE(loaded, c.mostLoaded) << said;
    EXPECT_NE(g_MusicHandles[MUSIC_TITLE], -1) << said;
    // Counted in one line that says how much smaller they would all load, not named one by one.
    const int left = MUSIC_TRACK_COUNT - loaded;
    const int leftForMemory = FilesLeftForMemory(LEFT_UNREAD_TRACKS, nullptr, 0);
    EXPECT_EQ(leftForMemory + FilesLeftUnread(LEFT_UNREAD_TRACKS, nullptr, 0), left);
    long long asked = 0, had = 0;
    const int percent = FilesMemoryAsked(LEFT_UNREAD_TRACKS, &asked, &had);
    EXPECT_EQ(had, kit::MusicBudgetBytes());
    // Where the tracks' share of the allowance holds them, their memory alone tells how much
    // smaller; where it holds fewer, the share does.
    const int byMemory = int(std::floor(double(had) / double(asked) * kit::kFitMargin * 100));
    if (c.byMemory) {
      EXPECT_EQ(percent, byMemory);
    } else {
      EXPECT_LT(percent, byMemory);
    }
    EXPECT_NE(said.find("pokerone: " + std::to_string(leftForMemory) + " tracks were left unread, the first "),
              std::string::npos) << said;
    const std::string most = percent >= 1 ? "at most " + std::to_string(percent) + "%" : "less than 1%";
    EXPECT_NE(said.find(": the tracks would take " + std::to_string((asked + (1 << 20) - 1) >> 20) +
                        " MB of memory, and the game has " + std::to_string(had >> 20) +
                        " MB for them (tracks of " + most +
                        " of their size would all load); the game goes on without them\n"),
              std::string::npos) << said;
    EXPECT_EQ(said.find("cannot load"), std::string::npos) << said;
    if (c.allowance == 0) ExpectAllLoaded(g_SoundHandles, "g_SoundHandles");
    ShutdownKit();
    {
      // As the line says: songs of that part of their size all load, and songs a little larger
      // than their costs tell would fit do not (counted, where the plan told songs their most, as
      // the songs it told exactly).
      for (const int part : {int(percent), int(percent / kit::kFitMargin) + 3}) {
        SCOPED_TRACE(std::to_string(part) + "% of the song");
        PutSongInEveryMusicSlot(OneTrackSong(c.notes * part / 100));
        ASSERT_EQ(InitializeKit(), 0);
        kit::EnsureSynth();
        testing::internal::CaptureStderr();
        LoadAssetTables();
        const std::string again = testing::internal::GetCapturedStderr();
        EXPECT_EQ(TracksLoaded() == MUSIC_TRACK_COUNT, part == percent) << again;
        ShutdownKit();
      }
    }
    kit::SetStartWorkAllowance(0);
    kit::SetPictureBudget(0);
    kit::SetMusicBudget(0);
  }
}

// ---- Start-up with a data folder that is wrong ----

class StartUp : public ::testing::Test {
protected:
  void SetUp() override {
    game_ = testproc::BuildDir() + "/pokerone";
    if (access(game_.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game_;
    char name[] = "/tmp/pokerone_startup_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    for (const char* sub : {u8"/セーブデータ保存用", u8"/リプレイ保存用", "/shot"})
      ASSERT_EQ(mkdir((dir_ + sub).c_str(), 0755), 0);
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  testproc::Outcome Run(const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> env = {{"POKERONE_HEADLESS", "1"}, {"POKERONE_INPUT", ""},
                                              {"POKERONE_CAPTURE", ""},   {"POKERONE_EXIT_AFTER", ""},
                                              {"POKERONE_START_DATE", ""}};
    for (const auto& [k, v] : extra) env[k] = v;
    testproc::Child child = testproc::Start({game_}, dir_, env);
    return testproc::Wait(child, std::chrono::seconds(120));
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  std::string game_, dir_;
};

// Started where there is no data folder (from the repository root, say), the game names the
// folder it looked in, on the standard error output and on screen, and ends with code 1 before
// it loads anything.
TEST_F(StartUp, AMissingDataFolderIsNamedAndEndsTheGameWithCodeOne) {
  const std::string shot = dir_ + "/message.bmp";
  testproc::Outcome out = Run({{"POKERONE_CAPTURE", "2:" + shot}});
  ASSERT_TRUE(out.exited) << out.log;
  EXPECT_EQ(out.exitCode, 1) << out.log;
  EXPECT_NE(out.log.find(u8"pokerone: cannot find the data folder " + dir_ + u8"/データ: "), std::string::npos)
      << out.log;
  EXPECT_EQ(out.log.find("cannot load"), std::string::npos) << out.log;
  // The message is on screen: text among the black.
  std::ifstream in(shot, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 54u + 640u * 480u * 3u);
  int lit = 0;
  for (size_t i = 54; i < bytes.size(); i += 3) lit += bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 0;
  EXPECT_GT(lit, 2000);
}

// With an empty data folder the game runs without pictures and sounds, as with any file
// missing, but names every file it could not use, with the reason, and counts them at the end.
TEST_F(StartUp, EveryDataFileThatCannotBeUsedIsNamedAndCounted) {
  ASSERT_EQ(mkdir((dir_ + u8"/データ").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir_ + u8"/データ/背景").c_str(), 0755), 0);
  std::ofstream(dir_ + u8"/データ/背景/system.jpg") << "\x89PNG\r\n\x1A\n";
  testproc::Outcome out = Run({{"POKERONE_EXIT_AFTER", "30"}});
  ASSERT_TRUE(out.exited) << out.log;
  EXPECT_EQ(out.exitCode, 0) << out.log;
  for (const char* line : {u8"cannot load データ/背景/system.jpg: a PNG picture, not BMP or JPEG\n",
                           u8"cannot load データ/背景/haikei00.jpg: missing\n",
                           u8"cannot load データ/グラフィックス/0000.bmp: missing\n",
                           u8"cannot load データ/エフェクト・Ｂ/baku01.bmp: missing\n",
                           u8"cannot load データ/効果音/", u8"cannot load データ/ＢＧＭ/"})
    EXPECT_NE(out.log.find(std::string("pokerone: ") + line), std::string::npos) << line;
  const int refused = Count(out.log, "pokerone: cannot load ");
  const std::string count = std::to_string(refused) + " of the " + std::to_string(refused) + u8" files of " +
                            dir_ + u8"/データ could not be used";
  EXPECT_EQ(Count(out.log, "pokerone: " + count), 1) << out.log;
  EXPECT_GT(refused, 500);
}

} // namespace
