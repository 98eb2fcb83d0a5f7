// The kit's lifetime, headless: window messages before the start, the sticky close, a start
// that leaves the random generator unseeded so that headless runs repeat exactly, and an end that
// frees the pictures and the sounds the start loaded.
#include <gtest/gtest.h>

#include <atomic>

#include <SDL.h>

#include <dirent.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"
#include "kit_image.h"
#include "kit_internal.h"
#include "e2e/child_process.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

TEST(KitLifetime, MessagesBeforeTheStartAreHarmless) {
  ASSERT_FALSE(kit::IsKitStarted());
  EXPECT_EQ(ProcessMessage(), 0);
  std::string typed;
  EXPECT_TRUE(kit::PumpEvents(&typed));
  EXPECT_TRUE(typed.empty());
  EXPECT_EQ(ShutdownKit(), 0);
}

TEST(KitLifetime, CloseIsStickyUntilTheNextStart) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  ASSERT_EQ(InitializeKit(), 0);
  EXPECT_EQ(ProcessMessage(), 0);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(ProcessMessage(), -1) << "a closed window stays closed";
  EXPECT_FALSE(kit::PumpEvents(nullptr));
  EXPECT_EQ(ShutdownKit(), 0);
  EXPECT_FALSE(kit::IsKitStarted());
  EXPECT_EQ(ProcessMessage(), 0);

  ASSERT_EQ(InitializeKit(), 0);
  EXPECT_EQ(ProcessMessage(), 0) << "a new start opens a new window";
  EXPECT_EQ(ShutdownKit(), 0);
}

// A headless run with drawing skipped reads SDL's queue only now and then; a quit request
// must still end it within a few dozen pumps, however the pumps fall against the spacing.
TEST(KitLifetime, AQuitReachesAHeadlessRunWithDrawingSkipped) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  ASSERT_EQ(InitializeKit(), 0);
  kit::g_SkipDrawing = true;
  for (int before : {0, 1, 40, 63}) {
    for (int i = 0; i < before; ++i) ASSERT_EQ(ProcessMessage(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    int pumps = 1;
    while (ProcessMessage() != -1 && pumps < 1000) ++pumps;
    EXPECT_LE(pumps, 64) << "after " << before << " quiet pumps";
    ShutdownKit();
    ASSERT_EQ(InitializeKit(), 0);
  }
  kit::g_SkipDrawing = false;
  EXPECT_EQ(ShutdownKit(), 0);
}

// A stop request (SIGTERM, SIGINT) is handled on the main thread, which loads the files and runs
// the game: every other thread of a started kit (the music's renderer, SDL's audio thread) has
// both signals blocked, so the process cannot pick one of them to run the handler. Read from
// each thread's status in /proc, and for a thread the kit starts, from its first instruction.
TEST(KitLifetime, EveryThreadButTheMainOneBlocksTheStopSignals) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  // The main thread takes them, as a game started from a shell does (a test runner may have
  // started this program with them blocked); its threads are made from it.
  sigset_t signals, before;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &signals, &before), 0);
  // Each thread the kit starts notes, on itself, whether it was born with both blocked: the
  // music's renderer while the kit runs, the mixer's watchdog while it shuts down.
  static std::atomic<int> s_born, s_bornBlocked;
  s_born = s_bornBlocked = 0;
  kit::WatchKitThreads([] {
    sigset_t mine;
    pthread_sigmask(SIG_BLOCK, nullptr, &mine);
    ++s_born;
    if (sigismember(&mine, SIGTERM) == 1 && sigismember(&mine, SIGINT) == 1) ++s_bornBlocked;
  });
  ASSERT_EQ(InitializeKit(), 0);
  const unsigned long long stop = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1));
  int others = 0;
  DIR* tasks = opendir("/proc/self/task");
  ASSERT_NE(tasks, nullptr);
  while (dirent* entry = readdir(tasks)) {
    const std::string tid = entry->d_name;
    if (tid == "." || tid == ".." || tid == std::to_string(getpid())) continue;
    std::ifstream status("/proc/self/task/" + tid + "/status");
    std::string line, name, blocked;
    while (std::getline(status, line)) {
      if (line.rfind("Name:", 0) == 0) name = line.substr(5);
      if (line.rfind("SigBlk:", 0) == 0) blocked = line.substr(7);
    }
    if (blocked.empty()) continue; // ended meanwhile
    ++others;
    EXPECT_EQ(std::stoull(blocked, nullptr, 16) & stop, stop) << "thread " << tid << name;
  }
  closedir(tasks);
  EXPECT_GE(others, 1) << "the music's renderer runs on a thread of its own";
  // The renderer notes itself when it first runs, which a busy machine may put off.
  EXPECT_TRUE(testproc::PollUntil([] { return s_born.load() >= 1; }, std::chrono::seconds(60),
                                  std::chrono::milliseconds(5)))
      << "the music's renderer";
  const int bornRunning = s_born;
  EXPECT_EQ(ShutdownKit(), 0);
  EXPECT_GE(s_born - bornRunning, 1) << "the mixer's watchdog, started as the device closes";
  EXPECT_EQ(s_bornBlocked.load(), s_born.load());
  kit::WatchKitThreads(nullptr);
  // The kit's threads are born with them blocked (the renderer's libraries may block more later).
  bool blockedAtBirth = false;
  kit::StartThreadWithoutStopSignals([&] {
    sigset_t mine;
    pthread_sigmask(SIG_BLOCK, nullptr, &mine);
    blockedAtBirth = sigismember(&mine, SIGTERM) == 1 && sigismember(&mine, SIGINT) == 1;
  }).join();
  EXPECT_TRUE(blockedAtBirth);
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  EXPECT_EQ(sigismember(&now, SIGTERM), 0) << "the main thread keeps taking them";
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// A scratch file of this test process's own (CTest runs test programs side by side), in a folder
// that goes when the process ends, also after a failed assertion.
std::string ScratchPath(const char* name) {
  return test_support::ScratchFolder("kit_lifetime") + name;
}

// A second of a square wave at 441 Hz, mono, 16-bit at 44,100 Hz, as a WAV file.
test_support::Bytes SquareWaveWav() {
  using namespace test_support;
  constexpr int kRate = 44100;
  Bytes format;
  PutU16(&format, 1); // PCM
  PutU16(&format, 1);
  PutU32(&format, kRate);
  PutU32(&format, kRate * 2);
  PutU16(&format, 2);
  PutU16(&format, 16);
  Bytes samples;
  for (int i = 0; i < kRate; ++i) PutU16(&samples, (i / 50) % 2 == 0 ? 8000 : -8000);
  Bytes body;
  PutTag(&body, "WAVE");
  PutChunk(&body, "fmt ", format);
  PutChunk(&body, "data", samples);
  Bytes file;
  PutChunk(&file, "RIFF", body);
  return file;
}

// The kit's end frees the pictures and the sounds loaded: a second start in one process has the
// whole of both budgets, the handles of the first (a picture, the cells of a sheet, a sound) name
// nothing, and the loads of the second are charged from nothing. The sound still plays on the
// device's thread as the kit ends: it is freed after the device is closed.
TEST(KitLifetime, ASecondStartHasTheWholeOfThePicturesAndSoundsBudgets) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  kit::SetPictureBudget(0);
  kit::SetSoundBudget(0);
  const std::string picture = ScratchPath("solid.bmp"), sound = ScratchPath("square.wav");
  ASSERT_TRUE(test_support::WriteBytes(picture, test_support::Bmp24(16, 16, 200, 40, 40)));
  ASSERT_TRUE(test_support::WriteBytes(sound, SquareWaveWav()));
  ASSERT_EQ(InitializeKit(), 0);
  BeginFileAllowance();
  const int64_t picturesBefore = kit::PictureBytesInUse();
  const int whole = LoadImageFile(picture.c_str());
  ASSERT_GE(whole, 0);
  const int64_t onePicture = kit::PictureBytesInUse() - picturesBefore;
  int cells[4];
  ASSERT_EQ(LoadImageCells(picture.c_str(), 4, 2, 2, 8, 8, cells), 0);
  const int64_t soundsBefore = kit::SoundBytesInUse();
  const int effect = LoadSoundFile(sound.c_str(), 2);
  ASSERT_GE(effect, 0);
  const int64_t oneSound = kit::SoundBytesInUse() - soundsBefore;
  EndFileAllowance();
  ASSERT_GT(onePicture, 0);
  ASSERT_GT(oneSound, 0);
  ASSERT_NE(kit::g_Audio.device, 0u) << "the dummy driver's device";
  ASSERT_EQ(PlaySoundHandle(effect, 1, 1), 0);
  EXPECT_TRUE(testproc::PollUntil(
      [&] {
        kit::LockAudio();
        const uint64_t at = kit::g_Audio.clips[size_t(effect)].voices[0].position;
        kit::UnlockAudio();
        return at > 0;
      },
      std::chrono::seconds(60), std::chrono::milliseconds(5)))
      << "the device's callback never mixed the sound";
  EXPECT_EQ(ShutdownKit(), 0);

  ASSERT_EQ(InitializeKit(), 0);
  EXPECT_EQ(kit::PictureBytesInUse(), 0);
  EXPECT_EQ(kit::PictureMemoryLeft(), kit::kPictureBudgetBytes);
  EXPECT_EQ(kit::SoundBytesInUse(), 0);
  EXPECT_EQ(kit::SoundMemoryLeft(), kit::kSoundBudgetBytes);
  for (const int handle : {whole, cells[0], cells[3]}) {
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(handle, &width, &height), -1) << "picture " << handle << " of the first start";
    EXPECT_EQ(DrawImageAt(0, 0, handle, 1), -1) << "picture " << handle << " of the first start";
  }
  EXPECT_EQ(PlaySoundHandle(effect, 1, 1), -1) << "the sound of the first start";
  EXPECT_EQ(SetSoundVolume(100, effect), -1) << "the sound of the first start";
  BeginFileAllowance();
  EXPECT_EQ(LoadImageFile(picture.c_str()), 0);
  EXPECT_EQ(LoadSoundFile(sound.c_str(), 2), 0);
  EndFileAllowance();
  EXPECT_EQ(kit::PictureBytesInUse(), onePicture);
  EXPECT_EQ(kit::SoundBytesInUse(), oneSound);
  EXPECT_EQ(ShutdownKit(), 0);
  std::remove(picture.c_str());
  std::remove(sound.c_str());
}

// A picture of a second start takes the handle a picture of the first had, and every draw of it
// shows its own pixels, none from what the renderer kept of the picture the handle named before:
// a tinted copy, a tinted picture drawn twice as large, the outcome of a draw that recurred.
TEST(KitLifetime, APictureOfASecondStartIsDrawnWithItsOwnPixels) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  const struct Form {
    const char* name;
    int tint;              // of each channel, 255: none
    void (*draw)(int handle);
    int x, y;              // a pixel the draw covers
  } forms[] = {
      {"tinted, leaving out the key colour", 128, [](int h) { DrawImageAt(20, 20, h, 1); }, 28, 28},
      {"opaque and tinted, twice as large", 128,
       [](int h) { DrawImageStretched(80, 20, 112, 52, h, 0); }, 96, 36},
      {"turned", 255, [](int h) { DrawImageRotated(180, 36, 1.0, 0.5, h, 1, 0); }, 180, 36},
      {"turned and tinted", 128, [](int h) { DrawImageRotated(240, 36, 1.0, 0.5, h, 1, 0); }, 240, 36},
      {"stretched, leaving out the key colour", 255,
       [](int h) { DrawImageStretched(300, 20, 348, 68, h, 1); }, 324, 44},
  };
  auto drawAll = [&](int handle) {
    SetBlendMode(0, 255);
    for (const Form& f : forms) {
      SetDrawTint(f.tint, f.tint, f.tint);
      f.draw(handle);
    }
    SetDrawTint(255, 255, 255);
  };
  const std::string path = ScratchPath("picture.bmp");
  auto load = [&](uint8_t r, uint8_t g, uint8_t b) {
    BeginFileAllowance();
    const int handle =
        test_support::WriteBytes(path, test_support::Bmp24(16, 16, r, g, b)) ? LoadImageFile(path.c_str()) : -1;
    EndFileAllowance();
    return handle;
  };
  ASSERT_EQ(InitializeKit(), 0);
  const int before = load(200, 40, 40);
  ASSERT_GE(before, 0);
  ClearDrawTarget();
  drawAll(before);
  drawAll(before); // a draw's second coming keeps its outcome
  EXPECT_EQ(ShutdownKit(), 0);

  ASSERT_EQ(InitializeKit(), 0);
  const int after = load(40, 200, 40);
  ASSERT_EQ(after, before) << "the second start gives the handles again from the first";
  ClearDrawTarget();
  drawAll(after);
  for (const Form& f : forms) {
    const uint32_t want = uint32_t(MakeColor(40 * f.tint / 255, 200 * f.tint / 255, 40 * f.tint / 255));
    EXPECT_EQ(kit::g_BackBuffer[f.y * kit::kScreenWidth + f.x], want) << f.name;
  }
  EXPECT_EQ(ShutdownKit(), 0);
  std::remove(path.c_str());
}

TEST(KitLifetime, HeadlessStartLeavesTheGeneratorUnseeded) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (InitializeKit() != 0) std::exit(2);
        int first = RandomUpTo(99);
        ShutdownKit();
        std::exit(first == 66 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
