// Damaged files in a player's data folder (tests/platform/damaged): each loads, or is refused by
// name, within the memory its real size justifies; a damaged track never holds up the mix; and
// a process whose audio thread is stuck still ends when it quits.
#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fluidsynth.h>

#include "e2e/child_process.h"
#include "kit.h"
#include "kit_audio.h"
#include "kit_image.h"
#include "kit_internal.h"
#include "support/refusal_lines.h"
#include "support/scratch_folder.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

std::string Damaged(const char* name) {
  return std::string(POKERONE_TEST_SOURCE_DIR) + "/tests/platform/damaged/" + name;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The process's address space may grow by at most `bytes` while this lives (not under the
// address sanitizer, whose shadow memory needs more than any such limit).
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(size_t bytes) {
    if (kAddressSanitizer) return;
    // The heap's free memory that earlier tests of the process left mapped is given back first,
    // so that the limit holds whatever ran before.
    malloc_trim(0);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    getrlimit(RLIMIT_AS, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + bytes;
    active_ = setrlimit(RLIMIT_AS, &limited) == 0;
  }
  ~AddressSpaceLimit() {
    if (active_) setrlimit(RLIMIT_AS, &saved_);
  }

 private:
  rlimit saved_{};
  bool active_ = false;
};

constexpr size_t kMegabyte = 1024 * 1024;

// A 312-byte progressive JPEG declaring 43584 x 8961 pixels is refused for its size before the
// decoder allocates the picture, a 38-byte BMP declaring 13824 x 10240 pixels for want of its
// rows (at 4096 x 4096 pixels too), a BMP cut inside its header (SDL made 8 GB of the bytes it
// lacked), a 36-byte BMP whose 4-bit run-length coding SDL decoded into 16384 x 16375 pixels of
// 16 bits (at 4096 x 4096 pixels, for its coding), a 120-byte run-length coded BMP and a 1 KB
// progressive JPEG each declaring 16384 x 16384 pixels (a gigabyte, far more than any use the
// game makes of a picture), a 2 KB arithmetic-coded progressive JPEG of 4096 x 4096 pixels of
// 101 scans (26 million blocks of 8 x 8 pixels to decode, more than a second of work; 112 MB
// while they are read), for the refinement it repeats from its 11th scan on, found before the
// first scan is decoded; a 4 KB WAV whose data chunk claims 3.4 GB keeps the
// sound it holds.
// Under a limit of 64 MB more address space, any of them would fail for want of memory if the
// loader asked for what the header claims.
TEST(DamagedDataFiles, HeadersClaimingGigabytesCostNoMoreThanTheFile) {
  const struct {
    const char* name;
    int side; // the BMP's width and height put in its header in place of its own; 0 keeps them
    const char* reason;
  } pictures[] = {
      {"huge_progressive.jpg", 0, "JPEG: picture of 43584 x 8961 pixels"},
      {"huge_picture_38_bytes.bmp", 0, "picture of 13824 x 10240 pixels"},
      {"huge_picture_38_bytes.bmp", 4096, "BMP: cut short"},
      {"header_cut_at_25_bytes.bmp", 0, "BMP: header cut short"},
      {"run_length_16_bit_36_bytes.bmp", 0, "picture of 16384 x 16375 pixels"},
      {"run_length_16_bit_36_bytes.bmp", 4096, "BMP: run-length coding of 16-bit pixels"},
      {"run_length_16384_square_120_bytes.bmp", 0,
       "picture of 16384 x 16384 pixels (1 to 4096 on a side are read)"},
      {"progressive_16384_square.jpg", 0,
       "JPEG: picture of 16384 x 16384 pixels (1 to 4096 on a side are read)"},
      {"progressive_4096_square_101_scans.jpg", 0,
       "JPEG: scan 11 refines coefficient 1 of component 1 from bit 1, coded to bit 0: a "
       "progression that cannot be followed"}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.side));
    std::string path = Damaged(p.name);
    if (p.side > 0) {
      std::vector<unsigned char> bytes = ReadBytes(path);
      for (int i = 0; i < 8; ++i) bytes[size_t(18 + i)] = static_cast<unsigned char>(p.side >> (8 * (i % 4)));
      path = test_support::ScratchFolder("damaged_files") + "resized_" + p.name;
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  std::streamsize(bytes.size()));
    }
    int picture = 0;
    std::string said;
    {
      AddressSpaceLimit limit(64 * kMegabyte);
      said = test_support::StderrOf([&] { picture = LoadImageFile(path.c_str()); });
    }
    EXPECT_EQ(picture, -1);
    EXPECT_TRUE(test_support::NamesRefusedFile(said, path, p.reason));
  }
  int sound = -1;
  std::string soundSaid;
  {
    AddressSpaceLimit limit(64 * kMegabyte);
    soundSaid = test_support::StderrOf([&] { sound = LoadSoundFile(Damaged("huge_data_chunk.wav").c_str(), 1); });
  }
  ASSERT_GE(sound, 0) << soundSaid;
  EXPECT_EQ(kit::g_Audio.clips[size_t(sound)].frames, (4096 - 44) / 2);
  EXPECT_EQ(soundSaid, "pokerone: loaded only part of " + Damaged("huge_data_chunk.wav") +
                           ": cut short, 3399995948 bytes of its sound missing\n");
}

// The file `name` of this folder with its scans cut after the first `scans` (the end marker put
// back).
std::vector<unsigned char> JpegOfScans(const char* name, int scans) {
  std::vector<unsigned char> bytes = ReadBytes(Damaged(name));
  int seen = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != 0xFF || bytes[i + 1] != 0xDA || ++seen <= scans) continue;
    bytes.resize(i);
    break;
  }
  bytes.push_back(0xFF);
  bytes.push_back(0xD9);
  return bytes;
}

// A 55 KB file of 5,000 scans of an 8 x 8 picture (a picture of 1024 x 1024 pixels so made took
// minutes) repeats its DC refinement from the 7th scan on: refused for that at once, however
// many of its scans are kept.
TEST(DamagedDataFiles, AJpegThatRepeatsARefinementScanIsRefused) {
  const std::string path = test_support::ScratchFolder("damaged_files") + "scans.jpg";
  for (int scans : {7, 101, 5000}) {
    SCOPED_TRACE(scans);
    const std::vector<unsigned char> bytes = JpegOfScans("scans_5000.jpg", scans);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
    int picture = 0;
    const std::string said =
        test_support::StderrOf([&] { picture = LoadImageFile(path.c_str()); });
    EXPECT_EQ(picture, -1);
    EXPECT_TRUE(test_support::NamesRefusedFile(
        said, path,
        "JPEG: scan 7 refines coefficient 0 of component 1 from bit 1, coded to bit 0: a "
        "progression that cannot be followed"));
  }
}

// The pictures of the data folder share one budget: loads past it are refused by name, a cell
// sheet whole; what is forgotten frees its share. A load the system has no memory for (a
// 120-byte BMP of 4096 x 4096 pixels under a limit of 64 MB more address space, the budget set
// far above it) is refused by name too, never an abort.
TEST(DamagedDataFiles, PicturesEndInNamedRefusalsAtTheirBudgetOrTheSystemsLimit) {
  const std::string dir = test_support::ScratchFolder("damaged_files");
  // The run-length coded BMP at 256 x 256 pixels of 8 bits: 64 KB as SDL reads it, 258 KB as
  // it is kept. Its own codes run off a picture that size; each row here is a run of 255 pixels
  // and one of 1, then an end of line.
  std::vector<unsigned char> bmp = ReadBytes(Damaged("run_length_16384_square_120_bytes.bmp"));
  bmp.resize(70); // the headers and the palette
  for (int row = 0; row < 256; ++row) bmp.insert(bmp.end(), {255, 1, 1, 2, 0, 0});
  bmp.insert(bmp.end(), {0, 1});
  auto setSize = [&](int w, int h) {
    for (int i = 0; i < 4; ++i) bmp[size_t(18 + i)] = static_cast<unsigned char>(w >> (8 * i));
    for (int i = 0; i < 4; ++i) bmp[size_t(22 + i)] = static_cast<unsigned char>(h >> (8 * i));
  };
  setSize(256, 256);
  const std::string picture = dir + "picture.bmp", large = dir + "large.bmp";
  std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                  std::streamsize(bmp.size()));
  setSize(4096, 4096);
  std::ofstream(large, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                std::streamsize(bmp.size()));

  const int64_t start = kit::PictureBytesInUse();
  kit::SetPictureBudget(start + int64_t(kMegabyte));
  std::vector<int> taken;
  std::string said;
  for (int i = 0; i < 10; ++i) {
    int handle = -1;
    said = test_support::StderrOf([&] { handle = LoadImageFile(picture.c_str()); });
    if (handle < 0) break;
    taken.push_back(handle);
  }
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_LE(kit::PictureBytesInUse(), start + int64_t(kMegabyte));
  EXPECT_TRUE(test_support::NamesRefusedFile(said, picture, "the pictures would take more than the "));
  int cells[4] = {7, 7, 7, 7};
  said = test_support::StderrOf(
      [&] { EXPECT_EQ(LoadImageCells(picture.c_str(), 4, 2, 2, 128, 128, cells), -1); });
  EXPECT_TRUE(test_support::NamesRefusedFile(said, picture, "the pictures would take more than"));
  for (int cell : cells) EXPECT_EQ(cell, -1);
  kit::ForgetImagesFrom(taken.front());
  EXPECT_EQ(kit::PictureBytesInUse(), start);
  EXPECT_EQ(LoadImageCells(picture.c_str(), 4, 2, 2, 128, 128, cells), 0);
  kit::ForgetImagesFrom(cells[0]);

  kit::SetPictureBudget(int64_t(1) << 40);
  int handle = -1;
  {
    AddressSpaceLimit limit(64 * kMegabyte);
    said = test_support::StderrOf([&] { handle = LoadImageFile(large.c_str()); });
  }
  kit::SetPictureBudget(0);
  if (kAddressSanitizer) {
    EXPECT_GE(handle, 0) << said;
  } else {
    EXPECT_EQ(handle, -1);
    EXPECT_TRUE(test_support::NamesRefusedFile(said, large, "BMP: no memory for its pixels"));
  }
  if (handle >= 0) kit::ForgetImagesFrom(handle);
  EXPECT_EQ(kit::PictureBytesInUse(), start);
}

// The mix, as the device's callback asks for it, `seconds` long.
std::vector<int16_t> MixSeconds(double seconds) {
  std::vector<int16_t> out(size_t(seconds * kit::kMixRate) * 2);
  kit::MixAudio(out.data(), int(out.size() / 2));
  return out;
}

int Peak(const std::vector<int16_t>& out, size_t from = 0) {
  int peak = 0;
  for (size_t i = from; i < out.size(); ++i) peak = std::max(peak, std::abs(int(out[i])));
  return peak;
}

// Runs `body` in a child process that must end with code 0 within two minutes: a mix that never
// returns fails the test instead of hanging it.
template <class Body>
void InChildWithDeadline(Body body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(120);
        std::_Exit(body());
      },
      ::testing::ExitedWithCode(0), "");
}

// A tempo event two bytes long, and escaped events whose times add up past what four bytes of
// delta time hold: the synthesizer refuses either as written. Repaired at load, each is played
// looped, and mixing goes on; the tempo track sounds all the while.
TEST(DamagedDataFiles, DamagedTracksPlayLoopedAndTheMixGoesOn) {
  InChildWithDeadline([] {
    int failures = 0;
    for (const char* name : {"short_tempo.mid", "long_gap.mid"}) {
      std::string said;
      int handle = -1;
      said = test_support::StderrOf([&] { handle = LoadMusicMem(Damaged(name).c_str()); });
      if (handle < 0 || !kit::GetMusicSynthStatus().synth || !said.empty()) {
        std::fprintf(stderr, "%s: handle %d, said: %s\n", name, handle, said.c_str());
        ++failures;
        continue;
      }
      PlayMusicHandle(handle, 3);
      std::vector<int16_t> out;
      said = test_support::StderrOf([&] { out = MixSeconds(4); });
      const bool tempo = std::string(name) == "short_tempo.mid";
      if (!said.empty() || kit::g_Music.tracks[size_t(handle)].refused ||
          (tempo && Peak(out, size_t(7 * kit::kMixRate / 2) * 2) < 500)) {
        std::fprintf(stderr, "%s: said: %s, peak after 3.5 s %d\n", name, said.c_str(),
                     Peak(out, size_t(7 * kit::kMixRate / 2) * 2));
        ++failures;
      }
      StopMusicHandle(handle);
    }
    return failures;
  });
}

// A track the synthesizer refuses all the same (here its bytes put in place unrepaired) is named
// once, by its path, and stays silent; the looped play neither retries it nor holds up the mix.
TEST(DamagedDataFiles, ATrackTheSynthRefusesIsNamedOnceAndStaysSilent) {
  InChildWithDeadline([] {
    if (!kit::EnsureSynth()) return 2;
    kit::MusicTrack raw;
    raw.midi = ReadBytes(Damaged("short_tempo.mid"));
    raw.ticks = 480;
    raw.micros = 500000;
    raw.path = "refused.mid";
    kit::g_Music.tracks.push_back(raw);
    const int handle = int(kit::g_Music.tracks.size()) - 1;
    int failures = 0;
    for (int play = 0; play < 2; ++play) {
      PlayMusicHandle(handle, 3);
      std::vector<int16_t> out;
      const std::string said = test_support::StderrOf([&] { out = MixSeconds(1); });
      const bool named = play == 0 ? bool(test_support::NamesRefusedFile(
                                         said, "refused.mid", "MIDI: the synthesizer refuses it"))
                                   : said.empty();
      if (!named || Peak(out) != 0) {
        std::fprintf(stderr, "play %d said: %s (peak %d)\n", play, said.c_str(), Peak(out));
        ++failures;
      }
    }
    return failures;
  });
}

// What the synth says while it renders decides whether the playing track is refused: an error
// of its file reader is, an error about its voices (a busy moment of a good track, as after a
// switch of tracks) is not, and the track plays on.
TEST(DamagedDataFiles, OnlyTheSynthsReaderErrorsRefuseATrack) {
  InChildWithDeadline([] {
    const struct {
      const char* message;
      bool refused;
    } cases[] = {{"Trying to exceed polyphony in fluid_rvoice_mixer_add_voice", false},
                 {"Failed to allocate a synthesis process. (chan=0,key=60)", false},
                 {"Invalid length for SetTempo meta event", true}};
    int failures = 0;
    for (const auto& c : cases) {
      const std::string path = Damaged("short_tempo.mid");
      const int handle = LoadMusicMem(path.c_str());
      if (handle < 0) return 2;
      PlayMusicHandle(handle, 3);
      MixSeconds(0.1);
      std::vector<int16_t> out;
      const std::string said = test_support::StderrOf([&] {
        kit::LockAudio();
        kit::RenderingSynth() = kit::g_Music.current.load(); // as if it said it inside a render
        fluid_log(FLUID_ERR, "%s", c.message);
        kit::RenderingSynth() = nullptr;
        kit::UnlockAudio();
        out = MixSeconds(1);
      });
      // A refused track falls silent after the block of the mix in which it was refused.
      const bool refused = kit::g_Music.tracks[size_t(handle)].refused;
      const int peak = Peak(out, size_t(kit::kMixRate / 10) * 2);
      if (refused != c.refused || (peak > 500) == c.refused ||
          said.empty() != !c.refused) {
        std::fprintf(stderr, "%s: refused %d, peak %d, said: %s\n", c.message, refused, peak,
                     said.c_str());
        ++failures;
      }
      // Outside the mix (as in the silent block after a stop) an error about voices says
      // nothing either.
      if (!c.refused) {
        const std::string outside =
            test_support::StderrOf([&] { fluid_log(FLUID_ERR, "%s", c.message); });
        if (!outside.empty()) {
          std::fprintf(stderr, "%s outside the mix said: %s\n", c.message, outside.c_str());
          ++failures;
        }
      }
    }
    return failures;
  });
}

// A format-1 file of `count` tracks whose only note is in its last track.
std::vector<unsigned char> NoteInLastOf(int count) {
  std::vector<unsigned char> bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1,
                                      uint8_t(count >> 8), uint8_t(count), 0x01, 0xE0};
  for (int t = 0; t < count; ++t) {
    std::vector<unsigned char> events = {0x00, 0xFF, 0x2F, 0x00};
    if (t == count - 1)
      events = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x45, 0x70, 0x83, 0x60, 0x80, 0x45, 0x00,
                0x00, 0xFF, 0x2F, 0x00};
    bytes.insert(bytes.end(), {'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(events.size())});
    bytes.insert(bytes.end(), events.begin(), events.end());
  }
  return bytes;
}

// The synthesizer's player loads at most 127 tracks of a file; a file of more it cannot load,
// and looped it retried the file for ever inside one render (128 tracks of one note each, and
// the 158 tracks of a fuzzed town theme). The tracks beyond are merged into the last: every
// note still sounds, looped play moves on, and only the damaged files say anything. A file
// whose tempos of 0 make a pass take no time (109 tracks of a fuzzed theme) had the player start
// it over and over inside one render: it plays once.
TEST(DamagedDataFiles, TracksThePlayerCouldNotLoopPlayAndTheMixGoesOn) {
  InChildWithDeadline([] {
    const std::string generated = "/tmp/kit_note_in_track_200_" + std::to_string(getpid()) + ".mid";
    {
      const std::vector<unsigned char> bytes = NoteInLastOf(200);
      std::ofstream(generated, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const char* const kCut = "MIDI: cut short; it plays up to the cut";
    const struct {
      std::string path;
      const char* partly; // what the loader says, nullptr for nothing
      uint64_t micros;    // one pass as the player times it (all after a tempo of 0 at once)
    } cases[] = {{Damaged("tracks_128.mid"), nullptr, 100000},
                 {Damaged("tracks_158.mid"), kCut, 0},
                 {Damaged("tempo_0_tracks_109.mid"), kCut, 0},
                 {generated, nullptr, 500000}};
    int failures = 0;
    for (const auto& c : cases) {
      int handle = -1;
      const std::string loadSaid =
          test_support::StderrOf([&] { handle = LoadMusicMem(c.path.c_str()); });
      const std::string expected =
          c.partly == nullptr ? "" : "pokerone: loaded only part of " + c.path + ": " + c.partly + "\n";
      if (handle < 0 || loadSaid != expected) {
        std::fprintf(stderr, "%s: handle %d, said: %s\n", c.path.c_str(), handle, loadSaid.c_str());
        ++failures;
        continue;
      }
      const std::vector<unsigned char>& midi = kit::g_Music.tracks[size_t(handle)].midi;
      const int tracks = midi[10] << 8 | midi[11];
      PlayMusicHandle(handle, 3);
      std::vector<int16_t> out;
      const std::string said = test_support::StderrOf([&] { out = MixSeconds(2); });
      const uint64_t micros = kit::g_Music.tracks[size_t(handle)].micros;
      if (tracks > kit::kMaxPlayerTracks || !said.empty() || micros != c.micros ||
          kit::g_Music.tracks[size_t(handle)].refused || Peak(out) < 500) {
        std::fprintf(stderr, "%s: %d tracks, a pass %llu us, peak %d, said: %s\n",
                     c.path.c_str(), tracks, (unsigned long long)micros, Peak(out), said.c_str());
        ++failures;
      }
      StopMusicHandle(handle);
    }
    std::remove(generated.c_str());
    return failures;
  });
}

// With the device open the synth renders on a thread of its own. A render that never returns
// (here the player retrying a file of 128 tracks put in place unmerged) holds up neither the
// game nor the effects: a sound still plays to its end, the track is named once as the
// synthesizer's fault, a fresh synth plays the next track, and quitting needs no watchdog.
TEST(DamagedDataFiles, ARenderThatNeverReturnsHoldsUpNeitherTheGameNorTheEffects) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  InChildWithDeadline([] {
    const int sound = LoadSoundFile(Damaged("huge_data_chunk.wav").c_str(), 1);
    const int good = LoadMusicMem(Damaged("short_tempo.mid").c_str());
    kit::StartAudio();
    if (kit::g_Audio.device == 0 || kit::g_Music.current.load() == nullptr || sound < 0 ||
        good < 0)
      return 2;
    kit::MusicTrack raw;
    raw.midi = ReadBytes(Damaged("tracks_128.mid"));
    raw.ticks = 96;
    raw.micros = 100000;
    raw.path = "stuck.mid";
    kit::g_Music.tracks.push_back(raw);
    const int stuck = int(kit::g_Music.tracks.size()) - 1;
    kit::MusicSynth* first = kit::g_Music.current.load();
    int failures = 0;
    std::string said = test_support::StderrOf([&] {
      PlayMusicHandle(stuck, 3);
      // The renderer is inside the synth for good; the effects play on meanwhile.
      if (!testproc::PollUntil([&] { return first->renderSince.load() != 0; },
                               std::chrono::seconds(30), std::chrono::milliseconds(5))) {
        std::fprintf(stderr, "the stuck render never began\n");
        ++failures;
      }
      PlaySoundHandle(sound, 1, 1);
      const bool played = testproc::PollUntil(
          [&] {
            kit::LockAudio();
            const bool done = !kit::g_Audio.clips[size_t(sound)].voices[0].playing;
            kit::UnlockAudio();
            return done;
          },
          std::chrono::seconds(30), std::chrono::milliseconds(5));
      if (!played) {
        std::fprintf(stderr, "the sound did not play to its end\n");
        ++failures;
      }
      // Past its budget the render is given up at the game's next music call.
      if (!testproc::PollUntil(
              [&] {
                kit::SuperviseMusicRenderer();
                return kit::g_Music.tracks[size_t(stuck)].refused;
              },
              std::chrono::seconds(30), std::chrono::milliseconds(20))) {
        std::fprintf(stderr, "the stuck track was never refused\n");
        ++failures;
      }
      PlayMusicHandle(good, 3);
      kit::MusicSynth* fresh = kit::g_Music.current.load();
      if (fresh == first ||
          !testproc::PollUntil([&] { return fresh->written.load() > 2; }, std::chrono::seconds(30),
                               std::chrono::milliseconds(5))) {
        std::fprintf(stderr, "no fresh synth plays the next track\n");
        ++failures;
      }
      kit::StopAudio();
    });
    if (!test_support::NamesRefusedFile(said, "stuck.mid",
                                        "MIDI: the synthesizer does not finish it in time") ||
        said.find("the sound thread does not answer") != std::string::npos) {
      std::fprintf(stderr, "said: %s\n", said.c_str());
      ++failures;
    }
    return failures;
  });
}

// Closing the audio device waits for its callback; should that never return, quitting ends the
// process all the same, with the exit code the program chose, and says why.
TEST(DamagedDataFiles, QuittingEndsTheProcessWhenTheAudioThreadIsStuck) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(120);
        kit::StartAudio();
        if (kit::g_Audio.device == 0) std::_Exit(3);
        // A thread that takes the device and never lets go: the callback waits on it for ever.
        std::promise<void> taken;
        std::thread([&taken] {
          kit::LockAudio();
          taken.set_value();
          for (;;) pause();
        }).detach();
        taken.get_future().wait();
        kit::NoteExitCode(7);
        kit::StopAudio();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(7), "the sound thread does not answer");
}

// ---- The game program with damaged files in its data folder ----

// Runs the headless game on a copy of the data folder whose every track is `track` and every
// sound effect a damaged file, through the title, the map and a sortie into stage 1 to Esc on
// the map. Its output is checked by the caller.
testproc::Outcome RunGameWithTracks(const std::string& game, const char* track) {
  char name[] = "/tmp/kit_damaged_XXXXXX";
  if (mkdtemp(name) == nullptr) return {};
  const std::string dir = name;
  std::system(("mkdir -p '" + dir + "/セーブデータ保存用' '" + dir + "/リプレイ保存用' '" + dir +
               "/shot' && cp -r '" + testproc::BuildDir() + "/データ' '" + dir + "/データ'")
                  .c_str());
  for (const auto& [pattern, damaged] :
       {std::pair<const char*, const char*>{"*.mid", track}, {"*.wav", "huge_data_chunk.wav"}})
    std::system(("find '" + dir + "/データ' -name '" + pattern + "' -exec cp '" +
                 Damaged(damaged) + "' {} \\;")
                    .c_str());
  // The title left on frame 131, the pointer on the map to stage 1 and a sortie (every move a
  // menu sound); the ship fires, moves, and destroys itself with F5; back on the map Esc saves
  // and ends the program.
  std::ofstream(dir + "/input.txt") << "frame 131 key 0x02\n"
                                       "frames 140-179 key 0xCB\n"
                                       "frames 180-204 key 0xC8\n"
                                       "frames 210-211 key 0x02\n"
                                       "frames 215-300 key 0x39\n"
                                       "frames 320-1400 key 0x02\n"
                                       "frames 400-450 key 0xC8\n"
                                       "frames 600-700 key 0xD0\n"
                                       "frames 1450-1460 key 0x3F\n"
                                       "frames 1950-5000 key 0x01\n";
  testproc::Child child = testproc::Start({game}, dir,
                                          {{"POKERONE_HEADLESS", "1"},
                                           {"SDL_AUDIODRIVER", "dummy"},
                                           {"POKERONE_INPUT", dir + "/input.txt"},
                                           {"POKERONE_EXIT_AFTER", "5000"},
                                           {"POKERONE_CAPTURE", ""},
                                           {"POKERONE_START_DATE", ""}});
  testproc::Outcome out = testproc::Wait(child, std::chrono::seconds(120));
  std::system(("rm -rf '" + dir + "'").c_str());
  return out;
}

// Every track and every sound effect of a copy of the data folder replaced by a damaged file:
// the headless game starts, keeps presenting frames through a sortie to the player's Esc at
// frame 1950 and ends there, with nothing said but one line for each load of a damaged file. The tracks: a tempo
// event cut short (repaired at load), 128 tracks and the 158 tracks of a fuzzed town theme
// (more than the synthesizer's player loads; looped, they froze the game at its first sound).
TEST(DamagedDataFiles, TheGameWithDamagedTracksAndSoundsQuitsNormally) {
  const std::string game = testproc::BuildDir() + "/pokerone";
  if (access(game.c_str(), X_OK) != 0) GTEST_SKIP() << "no game program at " << game;
  const struct {
    const char* track;
    bool partly; // the loader says the track was loaded only in part
  } cases[] = {{"short_tempo.mid", false}, {"tracks_128.mid", false}, {"tracks_158.mid", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.track);
    const testproc::Outcome out = RunGameWithTracks(game, c.track);
    ASSERT_TRUE(out.exited) << "the game did not end within two minutes; its output began:\n"
                            << out.log.substr(0, 2000);
    EXPECT_EQ(out.exitCode, 1) << out.log.substr(0, 2000); // the player's Esc
    // Each damaged file says once per load that it was cut short; the repaired and merged tracks
    // play without a word, and the audio thread answered at the end.
    std::istringstream lines(out.log);
    for (std::string line; std::getline(lines, line);) {
      if (!c.partly) {
        EXPECT_EQ(line.find(".mid"), std::string::npos) << line;
      }
      EXPECT_EQ(line.rfind("pokerone: loaded only part of ", 0), 0u) << line;
    }
    EXPECT_LT(out.log.size(), 64u * 1024);
  }
}

} // namespace
