// Sound effects, mixer and music, heard through the mixer's hooks without a device (the sum of
// the voices and the music, and the whole mix through the master stage), plus the start of the
// audio device on SDL's dummy driver.
#include <SDL.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"
#include "kit_internal.h"
#include "kit_music_file.h"
#include "support/file_bytes.h"
#include "support/refusal_lines.h"
#include "support/scratch_folder.h"

namespace {

using test_support::Bytes;
using test_support::PutEvent;
using test_support::PutTag;
using test_support::PutU16;
using test_support::PutU32;
using test_support::PutVarLen;

struct WavFormat {
  int rate = 44100;
  int channels = 1;
  int bits = 16;
  int formatTag = 1;         // 1 PCM, 0xFFFE extensible (with a PCM sub-format)
  bool oddChunkFirst = false; // an odd-length chunk (with its pad byte) before "fmt "
};

// A RIFF WAVE image of the given samples (interleaved; raw unsigned bytes when 8-bit).
Bytes MakeWav(const WavFormat& format, const std::vector<int>& samples) {
  Bytes data;
  for (int s : samples) {
    if (format.bits == 8) data.push_back(uint8_t(s));
    else PutU16(&data, s);
  }
  Bytes b;
  PutTag(&b, "RIFF");
  PutU32(&b, 0); // patched below
  PutTag(&b, "WAVE");
  if (format.oddChunkFirst) {
    PutTag(&b, "LIST");
    PutU32(&b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  const bool extensible = format.formatTag == 0xFFFE;
  PutTag(&b, "fmt ");
  PutU32(&b, extensible ? 40 : 16);
  PutU16(&b, format.formatTag);
  PutU16(&b, format.channels);
  PutU32(&b, uint32_t(format.rate));
  PutU32(&b, uint32_t(format.rate * format.channels * format.bits / 8));
  PutU16(&b, format.channels * format.bits / 8);
  PutU16(&b, format.bits);
  if (extensible) {
    PutU16(&b, 22);
    PutU16(&b, format.bits);
    PutU32(&b, format.channels == 1 ? 4 : 3);
    PutU16(&b, 1); // KSDATAFORMAT_SUBTYPE_PCM: 00000001-0000-0010-8000-00aa00389b71
    b.insert(b.end(), {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
  }
  PutTag(&b, "data");
  PutU32(&b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  const uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t((riff >> (8 * i)) & 255);
  return b;
}

std::string WriteFixture(const std::string& name, const Bytes& bytes) {
  static int serial = 0;
  const std::string path =
      test_support::ScratchFolder("audio") + std::to_string(serial++) + "_" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// Loads the bytes as a file through the kit's loader and removes the file again.
int LoadSoundBytes(const Bytes& bytes, int copies = 3) {
  const std::string path = WriteFixture("fixture.wav", bytes);
  const int handle = LoadSoundFile(path.c_str(), copies);
  std::remove(path.c_str());
  return handle;
}
int LoadMusicBytes(const Bytes& bytes) {
  const std::string path = WriteFixture("fixture.mid", bytes);
  const int handle = LoadMusicMem(path.c_str());
  std::remove(path.c_str());
  return handle;
}

int LoadWav(const WavFormat& format, const std::vector<int>& samples, int copies = 3) {
  return LoadSoundBytes(MakeWav(format, samples), copies);
}

// A constant mono 16-bit sound: easy to follow through volume, rate and overlap.
int LoadConstant(int value, int frames, int rate = 44100, int copies = 3) {
  WavFormat format;
  format.rate = rate;
  return LoadWav(format, std::vector<int>(size_t(frames), value), copies);
}

// The sum of the voices and the music, before the master stage.
std::vector<int32_t> Mix(int frames) {
  std::vector<int32_t> out(size_t(frames) * 2);
  kit::SumVoicesAndMusic(out.data(), frames);
  return out;
}

// The whole mix, as the device gets it.
std::vector<int16_t> MixToDevice(int frames) {
  std::vector<int16_t> out(size_t(frames) * 2);
  kit::MixAudio(out.data(), frames);
  return out;
}

// Frames (from the start) until the left channel falls silent for good.
int SoundingLength(const std::vector<int32_t>& out) {
  int last = -1;
  for (size_t i = 0; i < out.size() / 2; ++i)
    if (out[2 * i] != 0) last = int(i);
  return last + 1;
}

template <typename Sample>
int Peak(const std::vector<Sample>& out, size_t from = 0) {
  int peak = 0;
  for (size_t i = from; i < out.size(); ++i) peak = std::max(peak, std::abs(int(out[i])));
  return peak;
}

// Every test starts from a quiet mixer that only the test drives (a device left open by an
// earlier test in the process is paused meanwhile).
class AudioMix : public testing::Test {
 protected:
  void SetUp() override {
    if (kit::g_Audio.device != 0) SDL_PauseAudioDevice(kit::g_Audio.device, 1);
    kit::StopAllSounds();
    if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
    kit::g_Audio.limiter = {};
  }
  void TearDown() override {
    if (kit::g_Audio.device != 0) SDL_PauseAudioDevice(kit::g_Audio.device, 0);
  }
};

TEST_F(AudioMix, VolumeScalesAmplitudeLinearlyAndClamps) {
  struct Case {
    int volume, expected;
  } cases[] = {{255, 10000}, {127, 4980}, {64, 2509}, {0, 0}, {300, 10000}, {-5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    const int h = LoadConstant(10000, 100);
    ASSERT_GE(h, 0);
    ASSERT_EQ(SetSoundVolume(c.volume, h), 0);
    ASSERT_EQ(PlaySoundHandle(h, 1, 1), 0);
    const std::vector<int32_t> out = Mix(100);
    for (int frame : {0, 50, 99}) {
      EXPECT_NEAR(out[2 * frame], c.expected, 1);
      EXPECT_EQ(out[2 * frame + 1], out[2 * frame]); // mono feeds both channels
    }
  }
}

TEST_F(AudioMix, PlayRateSetsHowFastTheDataIsConsumed) {
  struct Case {
    int fileRate, playRate, expectedFrames; // playRate 0: not set
  } cases[] = {
      {44100, 0, 441},       {22050, 0, 882},       {44100, 22050, 882},
      {44100, 88200, 221},   {22050, 12000, 1621},  {44100, -1, 441},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fileRate << " -> " << c.playRate);
    const int h = LoadConstant(8000, 441, c.fileRate);
    ASSERT_GE(h, 0);
    if (c.playRate != 0) {
      if (c.playRate < 0) SetSoundFrequency(22050, h); // then back to the file's own rate
      ASSERT_EQ(SetSoundFrequency(c.playRate, h), 0);
    }
    PlaySoundHandle(h, 1, 1);
    const std::vector<int32_t> out = Mix(4000);
    EXPECT_NEAR(SoundingLength(out), c.expectedFrames, 1);
    EXPECT_EQ(out[2], 8000);
  }
}

TEST_F(AudioMix, SlowerRateInterpolatesBetweenSamples) {
  WavFormat format;
  format.rate = 22050;
  const int h = LoadWav(format, {0, 1000, 2000, -2000});
  ASSERT_GE(h, 0);
  PlaySoundHandle(h, 1, 1);
  const std::vector<int32_t> out = Mix(8);
  const int expected[] = {0, 500, 1000, 1500, 2000, 0, -2000, -2000};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1) << "frame " << i;
}

// Every rate, channel layout and volume, through the mixer's fast paths and its general one,
// gives the samples of its 16.16 fixed-point linear interpolation exactly: random full-scale
// data, mixed in calls of odd lengths (a half-rate sound then resumes midway between two
// frames), up to the end of the data, with a change of rate while it plays.
TEST_F(AudioMix, EveryRateAndVolumeMixesToItsInterpolatedSamplesExactly) {
  struct Case {
    int fileRate, channels, volume, laterRate; // laterRate: the play rate after the first call
  } cases[] = {
      {44100, 1, 255, 0},   {44100, 2, 200, 0},     {22050, 1, 127, 0},  {22050, 2, 255, 0},
      {22050, 1, 128, 0},   {22050, 2, 1, 0},       {12000, 1, 255, 0},  {30000, 2, 250, 0},
      {22050, 1, 255, 44100}, {44100, 2, 255, 22050}, {22050, 1, 200, 17000},
  };
  // A half-rate sound reaches its last frame in the third call at the end of a group of eight.
  constexpr int kFrames = 1505, kCalls[] = {777, 1001, 1500};
  uint32_t seed = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fileRate << " Hz, " << c.channels << " channels, volume "
                                    << c.volume << ", then " << c.laterRate);
    kit::StopAllSounds(); // a slow case of the table may still be playing
    std::vector<int> samples(size_t(kFrames * c.channels));
    for (int& v : samples) {
      seed = seed * 1664525u + 1013904223u;
      v = int(seed >> 16) - 32768; // every 16-bit value, the extremes included
    }
    samples[0] = -32768;
    samples[1] = 32767;
    WavFormat format;
    format.rate = c.fileRate;
    format.channels = c.channels;
    const int h = LoadWav(format, samples);
    ASSERT_GE(h, 0);
    SetSoundVolume(c.volume, h);
    PlaySoundHandle(h, 1, 1);
    // The expected frames, call by call, as the mixer's fixed-point arithmetic defines them.
    const int32_t gain = (c.volume * 65536 + 127) / 255;
    uint64_t pos = 0;
    int rate = c.fileRate;
    for (int call = 0; call < 3; ++call) {
      if (call == 1 && c.laterRate != 0) {
        SetSoundFrequency(c.laterRate, h);
        rate = c.laterRate;
      }
      const uint64_t step = ((uint64_t(rate) << 16) + 22050) / 44100;
      const std::vector<int32_t> out = Mix(kCalls[call]);
      for (int i = 0; i < kCalls[call]; ++i, pos += step) {
        int32_t expected[2] = {0, 0};
        if (pos < uint64_t(kFrames) << 16) {
          const int index = int(pos >> 16), next = std::min(index + 1, kFrames - 1);
          const int32_t half = int32_t((pos & 0xFFFF) >> 1);
          for (int ch = 0; ch < 2; ++ch) {
            const int32_t a = samples[size_t(index * c.channels + ch % c.channels)];
            const int32_t b = samples[size_t(next * c.channels + ch % c.channels)];
            expected[ch] = ((a + (((b - a) * half) >> 15)) * gain) >> 16;
          }
        }
        ASSERT_EQ(out[2 * size_t(i)], expected[0]) << "call " << call << ", frame " << i;
        ASSERT_EQ(out[2 * size_t(i) + 1], expected[1]) << "call " << call << ", frame " << i;
      }
    }
  }
}

TEST_F(AudioMix, ThreeCopiesOverlapAndAFourthRestartsTheOldest) {
  const int kLength = 1000, kLevel = 1000;
  const int h = LoadConstant(kLevel, kLength);
  ASSERT_GE(h, 0);
  std::vector<int32_t> out;
  for (int i = 0; i < 4; ++i) { // plays at frames 0, 100, 200 and 300
    PlaySoundHandle(h, 1, 1);
    const std::vector<int32_t> part = Mix(i < 3 ? 100 : 1200);
    out.insert(out.end(), part.begin(), part.end());
  }
  // The copy started at 0 is cut at 300 and runs again to 1300; the others end at 1100, 1200.
  const int spans[][2] = {{0, 300}, {300, 1300}, {100, 1100}, {200, 1200}};
  for (int frame = 0; frame < 1500; ++frame) {
    int voices = 0;
    for (const auto& span : spans) voices += frame >= span[0] && frame < span[1];
    ASSERT_EQ(out[2 * frame], voices * kLevel) << "frame " << frame;
  }
}

TEST_F(AudioMix, PlayWithoutRestartLeavesAPlayingSoundAlone) {
  const int h = LoadConstant(1000, 300);
  ASSERT_GE(h, 0);
  PlaySoundHandle(h, 1, 0); // idle: starts
  std::vector<int32_t> out = Mix(100);
  PlaySoundHandle(h, 1, 0); // playing: no second instance, no restart
  const std::vector<int32_t> rest = Mix(400);
  out.insert(out.end(), rest.begin(), rest.end());
  EXPECT_EQ(Peak(out), 1000);
  EXPECT_EQ(SoundingLength(out), 300);
}

TEST_F(AudioMix, DecodesEachPcmLayout) {
  struct Case {
    const char* name;
    WavFormat format;
    std::vector<int> samples;
    std::vector<int> expectedLeftRight; // per frame: left, right
  };
  WavFormat mono16, stereo16, mono8, stereo8, extensible, padded;
  stereo16.channels = 2;
  mono8.bits = 8;
  stereo8.bits = 8;
  stereo8.channels = 2;
  extensible.formatTag = 0xFFFE;
  padded.oddChunkFirst = true;
  const Case cases[] = {
      {"16-bit mono", mono16, {1000, -1000}, {1000, 1000, -1000, -1000}},
      {"16-bit stereo", stereo16, {1000, -2000, 3000, -4000}, {1000, -2000, 3000, -4000}},
      {"8-bit mono", mono8, {255, 0, 128}, {32512, 32512, -32768, -32768, 0, 0}},
      {"8-bit stereo", stereo8, {200, 56}, {18432, -18432}},
      {"extensible", extensible, {-7, 7}, {-7, -7, 7, 7}},
      {"odd chunk before fmt", padded, {1234}, {1234, 1234}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int h = LoadWav(c.format, c.samples);
    ASSERT_GE(h, 0);
    PlaySoundHandle(h, 1, 1);
    const int frames = int(c.expectedLeftRight.size() / 2);
    const std::vector<int32_t> out = Mix(frames + 1);
    for (size_t i = 0; i < c.expectedLeftRight.size(); ++i)
      EXPECT_EQ(out[i], c.expectedLeftRight[i]) << "sample " << i;
    EXPECT_EQ(out[size_t(frames) * 2], 0); // and then it ends
  }
}

// A file the loader must refuse, and the start of the reason it must give.
struct RefusedBytes {
  const char* name;
  Bytes bytes;
  const char* reason;
};

// The bytes with `patch` written over them from `at` on (longer where the patch runs past them).
Bytes Patched(Bytes bytes, size_t at, std::initializer_list<uint8_t> patch) {
  if (bytes.size() < at + patch.size()) bytes.resize(at + patch.size());
  std::copy(patch.begin(), patch.end(), bytes.begin() + long(at));
  return bytes;
}

// A standard MIDI file of the given tracks (their events as they stand: an end event only
// where a track has one), at `division` ticks a beat.
Bytes SmfFile(int format, const std::vector<Bytes>& tracks, int division = 480) {
  Bytes b;
  PutTag(&b, "MThd");
  b.insert(b.end(), {0, 0, 0, 6, 0, uint8_t(format), 0, uint8_t(tracks.size()), uint8_t(division >> 8),
                     uint8_t(division)});
  for (const Bytes& track : tracks) {
    PutTag(&b, "MTrk");
    b.insert(b.end(), {uint8_t(track.size() >> 24), uint8_t(track.size() >> 16),
                       uint8_t(track.size() >> 8), uint8_t(track.size())});
    b.insert(b.end(), track.begin(), track.end());
  }
  return b;
}


// A format-0 MIDI file at 120 beats a minute: a program change, then the notes one after the
// other, each `ticks` long at 480 ticks a beat.
Bytes MakeMidi(int program, const std::vector<int>& notes, int ticks) {
  Bytes track;
  PutEvent(&track, 0, {0xC0, uint8_t(program)});
  for (int note : notes) {
    PutEvent(&track, 0, {0x90, uint8_t(note), 100});
    PutEvent(&track, uint32_t(ticks), {0x80, uint8_t(note), 0});
  }
  PutEvent(&track, 0, {0xFF, 0x2F, 0x00});
  return SmfFile(0, {track});
}

// ---- Sound files as common tools save them ----

bool OnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

const std::vector<int16_t>& ClipSamples(int handle) { return kit::g_Audio.clips[size_t(handle)].samples; }

// Two tones at 22,050 Hz, up to about two thirds of full scale; stereo puts a third tone right.
std::vector<int> Tones(int frames, int channels) {
  std::vector<int> samples;
  for (int i = 0; i < frames; ++i) {
    const double t = i / 22050.0;
    const double left = 14000 * std::sin(2 * M_PI * 440 * t) + 7000 * std::sin(2 * M_PI * 1250 * t);
    samples.push_back(int(std::lround(left)));
    if (channels == 2) samples.push_back(int(std::lround(18000 * std::sin(2 * M_PI * 330 * t))));
  }
  return samples;
}

// sox's encodings of a plain 16-bit file load to its samples, at its rate and in its channels:
// exactly where the encoding keeps every bit, within the encoding's own error otherwise (8 bits:
// one step of 256; mu-law and A-law: a 16th of the sample; ADPCM: 20 dB under the signal).
TEST_F(AudioMix, EveryWavEncodingLoadsToTheSamplesOfItsPlainForm) {
  if (!OnPath("sox")) GTEST_SKIP() << "sox is not installed";
  enum Error { kExact, kEightBit, kLogarithmic, kAdpcm };
  const struct Case {
    const char* name;
    int channels;
    const char* options; // sox's, for the output file
    int formatTag;       // in the file's "fmt " chunk (0xFFFE: extensible)
    Error error;
  } cases[] = {
      {"8-bit", 1, "-b 8 -e unsigned-integer", 1, kEightBit},
      {"24-bit", 1, "-b 24", 0xFFFE, kExact},
      {"32-bit integer", 1, "-b 32 -e signed-integer", 0xFFFE, kExact},
      {"32-bit float", 1, "-b 32 -e floating-point", 3, kExact},
      {"IMA ADPCM", 1, "-e ima-adpcm", 0x11, kAdpcm},
      {"IMA ADPCM stereo", 2, "-e ima-adpcm", 0x11, kAdpcm},
      {"MS ADPCM", 1, "-e ms-adpcm", 2, kAdpcm},
      {"MS ADPCM stereo", 2, "-e ms-adpcm", 2, kAdpcm},
      {"mu-law", 1, "-e mu-law", 7, kLogarithmic},
      {"A-law", 1, "-e a-law", 6, kLogarithmic},
  };
  constexpr int kFrames = 3000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WavFormat format;
    format.rate = 22050;
    format.channels = c.channels;
    const std::vector<int> plain = Tones(kFrames, c.channels);
    const std::string plainPath = WriteFixture("plain.wav", MakeWav(format, plain));
    const std::string path = WriteFixture("encoded.wav", {});
    ASSERT_EQ(std::system(("sox -D '" + plainPath + "' " + c.options + " '" + path + "'").c_str()), 0);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    Bytes bytes(64 * 1024);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    std::remove(plainPath.c_str());
    std::remove(path.c_str());
    ASSERT_GE(bytes.size(), 22u);
    EXPECT_EQ(bytes[20] | (bytes[21] << 8), c.formatTag);

    const int h = LoadSoundBytes(bytes);
    ASSERT_GE(h, 0);
    const kit::SoundClip& clip = kit::g_Audio.clips[size_t(h)];
    EXPECT_EQ(clip.fileRate, 22050);
    EXPECT_EQ(clip.channels, c.channels);
    // ADPCM fills its last block: a few frames more may follow the sound.
    ASSERT_GE(clip.frames, kFrames);
    EXPECT_LE(clip.frames, c.error == kAdpcm ? kFrames + 1024 : kFrames);
    double errorPower = 0, signalPower = 0;
    int worst = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
      const int got = clip.samples[i], want = plain[i], diff = std::abs(got - want);
      errorPower += double(diff) * diff;
      signalPower += double(want) * want;
      if (c.error == kExact) worst = std::max(worst, diff);
      if (c.error == kEightBit) worst = std::max(worst, diff - 255);
      if (c.error == kLogarithmic) worst = std::max(worst, diff - std::abs(want) / 16 - 16);
    }
    EXPECT_LE(worst, 0);
    // The error of ADPCM stays 20 dB under the signal.
    if (c.error == kAdpcm) {
      EXPECT_LT(errorPower, signalPower / 100);
    }
  }
}

// A surround file plays in stereo: SDL mixes its channels down, the left ones to the left.
TEST_F(AudioMix, ASurroundWavIsMixedDownToStereo) {
  if (!OnPath("sox")) GTEST_SKIP() << "sox is not installed";
  WavFormat mono;
  mono.rate = 22050;
  const std::vector<int> plain = Tones(2000, 1);
  const std::string plainPath = WriteFixture("plain.wav", MakeWav(mono, plain));
  const std::string path = WriteFixture("six.wav", {});
  // Six channels (front left, right and centre, bass, back left and right): the tone front and
  // back on the left, the other four silent.
  ASSERT_EQ(std::system(("sox -D '" + plainPath + "' '" + path + "' remix 1 0 0 0 1 0").c_str()), 0);
  const int h = LoadSoundFile(path.c_str(), 3);
  std::remove(plainPath.c_str());
  std::remove(path.c_str());
  ASSERT_GE(h, 0);
  const kit::SoundClip& clip = kit::g_Audio.clips[size_t(h)];
  EXPECT_EQ(clip.channels, 2);
  ASSERT_EQ(clip.frames, 2000);
  double plainPower = 0, leftPower = 0, rightPower = 0;
  for (size_t i = 0; i < 2000; ++i) {
    plainPower += double(plain[i]) * plain[i];
    leftPower += double(clip.samples[2 * i]) * clip.samples[2 * i];
    rightPower += double(clip.samples[2 * i + 1]) * clip.samples[2 * i + 1];
  }
  EXPECT_GT(leftPower, plainPower / 10);
  EXPECT_GT(leftPower, 4 * rightPower);
}

// Loads bytes as a file and returns the handle and what the loader wrote on the standard error
// output.
int LoadSoundBytesSaying(const Bytes& bytes, std::string* said, std::string* path) {
  *path = WriteFixture("said.wav", bytes);
  int handle = -1;
  *said = test_support::StderrOf([&] { handle = LoadSoundFile(path->c_str(), 3); });
  std::remove(path->c_str());
  return handle;
}

// Every sound that cannot be used gives -1 and one line on the standard error output that names
// it and says why.
TEST_F(AudioMix, WavFilesThatCannotBeUsedAreNamedWithTheReason) {
  const Bytes good = MakeWav(WavFormat(), {1, 2, 3, 4});
  auto edited = [&](size_t at, std::initializer_list<uint8_t> patch) { return Patched(good, at, patch); };
  // In the good image: "fmt " at 12, its format tag at 20, rate at 24; "data" at 36, its
  // length at 40, samples from 44.
  const RefusedBytes cases[] = {
      {"empty file", {}, "empty file"},
      {"header only", Bytes(good.begin(), good.begin() + 12), "WAV: "},
      {"not WAVE", edited(8, {'A', 'V', 'I', ' '}), "not WAV"},
      {"a MIDI file", MakeMidi(0, {60}, 240), "a MIDI file, not WAV"},
      {"an MP3 format tag", edited(20, {0x55, 0}), "WAV: "},
      {"16-bit float", edited(20, {3, 0}), "WAV: "},
      {"rate 0", edited(24, {0, 0, 0, 0}), "WAV: "},
      {"fmt too short", edited(16, {8, 0, 0, 0}), "WAV: "},
      {"no data chunk", Bytes(good.begin(), good.begin() + 36), "WAV: "},
      {"no samples", edited(40, {0, 0, 0, 0}), "WAV: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string said, path;
    EXPECT_EQ(LoadSoundBytesSaying(c.bytes, &said, &path), -1);
    EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
  }
  const char* missing = "/nonexistent/folder/missing.wav";
  EXPECT_TRUE(test_support::NamesRefusedFile(
      test_support::StderrOf([&] { EXPECT_EQ(LoadSoundFile(missing, 3), -1); }), missing, "missing"));
  EXPECT_EQ(LoadSoundFile(nullptr, 3), -1);
  EXPECT_GE(LoadSoundBytes(good), 0);
}

// A file cut short keeps the whole frames it holds and says that it was cut; a data chunk of
// unknown length (as streaming writers leave it) is read to the end of the file in silence, and
// so is a file whose RIFF length is wrong.
TEST_F(AudioMix, AWavCutShortOrWithWrongLengthsKeepsItsWholeFrames) {
  WavFormat stereo;
  stereo.channels = 2;
  const std::vector<int> samples = {100, -100, 200, -200, 300, -300, 400, -400};
  const Bytes whole = MakeWav(stereo, samples);
  const struct {
    const char* name;
    Bytes bytes;
    int frames;
    const char* says; // null: nothing
  } cases[] = {
      {"cut inside the third frame", Bytes(whole.begin(), whole.end() - 7), 2,
       "cut short, 7 bytes of its sound missing"},
      {"cut after the first frame", Bytes(whole.begin(), whole.end() - 12), 1,
       "cut short, 12 bytes of its sound missing"},
      {"length unknown", Patched(whole, 40, {0xFF, 0xFF, 0xFF, 0xFF}), 4, nullptr},
      {"RIFF length too small", Patched(whole, 4, {4, 0, 0, 0}), 4, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string said, path;
    const int h = LoadSoundBytesSaying(c.bytes, &said, &path);
    ASSERT_GE(h, 0) << said;
    EXPECT_EQ(kit::g_Audio.clips[size_t(h)].frames, c.frames);
    EXPECT_EQ(ClipSamples(h), std::vector<int16_t>(samples.begin(), samples.begin() + 2 * c.frames));
    if (c.says == nullptr) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_EQ(said, "pokerone: loaded only part of " + path + ": " + c.says + "\n");
    }
  }
}

TEST_F(AudioMix, OperationsOnInvalidHandlesDoNothing) {
  const int unknown = int(kit::g_Audio.clips.size()) + 5;
  for (int h : {-1, unknown}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(PlaySoundHandle(h, 1, 1), -1);
    EXPECT_EQ(SetSoundVolume(100, h), -1);
    EXPECT_EQ(SetSoundFrequency(22050, h), -1);
    EXPECT_EQ(PlayMusicHandle(h, 3), -1);
    EXPECT_EQ(StopMusicHandle(h), -1);
  }
  EXPECT_EQ(Peak(Mix(256)), 0);
}

// ---- Music ----------------------------------------------------------------------------------

// Three eighth notes on a piano: 0.75 s.
int LoadTune(int program = 0) {
  return LoadMusicBytes(MakeMidi(program, {60, 64, 67}, 240));
}

constexpr int kSecond = kit::kMixRate;

TEST_F(AudioMix, MidiTrackRendersThroughTheSynth) {
  const int h = LoadTune();
  ASSERT_GE(h, 0);
  ASSERT_TRUE(kit::GetMusicSynthStatus().synth) << "no SoundFont could be loaded";
  ASSERT_EQ(PlayMusicHandle(h, 1), 0);
  const std::vector<int32_t> out = Mix(kSecond / 2);
  EXPECT_GT(Peak(out), 500);
  // Both channels carry it.
  int left = 0, right = 0;
  for (size_t i = 0; i < out.size(); i += 2) {
    left = std::max(left, std::abs(int(out[i])));
    right = std::max(right, std::abs(int(out[i + 1])));
  }
  EXPECT_GT(left, 100);
  EXPECT_GT(right, 100);
}

// The synth's output reaches the mix at the right speed: an A (440 Hz) held on a flute repeats
// every 100 frames of the 44,100 Hz mix.
TEST_F(AudioMix, MusicKeepsItsPitch) {
  const int h = LoadMusicBytes(MakeMidi(73, {69}, 960));
  ASSERT_GE(h, 0);
  PlayMusicHandle(h, 1);
  Mix(kSecond / 5); // past the attack
  const std::vector<int32_t> out = Mix(4096);
  int bestLag = 0;
  double best = -1e300;
  for (int lag = 50; lag <= 200; ++lag) {
    double sum = 0;
    for (int i = 0; i + lag < 4096; ++i) sum += double(out[2 * i]) * out[2 * (i + lag)];
    if (sum > best) best = sum, bestLag = lag;
  }
  EXPECT_NEAR(bestLag, 100, 2);
}

TEST_F(AudioMix, LoopedTrackGoesOnAndAOnceTrackFallsSilent) {
  const int h = LoadTune();
  ASSERT_GE(h, 0);
  ASSERT_EQ(PlayMusicHandle(h, 3), 0);
  std::vector<int32_t> looped = Mix(4 * kSecond);
  EXPECT_GT(Peak(looped, size_t(7 * kSecond / 2) * 2), 500); // still playing after 3.5 s

  ASSERT_EQ(PlayMusicHandle(h, 1), 0);
  std::vector<int32_t> once = Mix(4 * kSecond);
  EXPECT_GT(Peak(once), 500);
  EXPECT_EQ(Peak(once, size_t(7 * kSecond / 2) * 2), 0);
}

// A file whose tracks never move time on (no notes, every delta 0) asked to loop must not spin
// the synthesizer's player for ever on the audio thread: it plays once, and mixing goes on.
TEST_F(AudioMix, LoopedTrackOfNoLengthPlaysOnceInsteadOfHanging) {
  const int h = LoadMusicBytes(MakeMidi(0, {}, 0));
  ASSERT_GE(h, 0);
  ASSERT_EQ(PlayMusicHandle(h, 3), 0);
  const std::vector<int32_t> out = Mix(kSecond / 10);
  EXPECT_EQ(Peak(out), 0);
  const int tune = LoadTune();
  ASSERT_EQ(PlayMusicHandle(tune, 3), 0); // the next track still starts
  EXPECT_GT(Peak(Mix(kSecond / 2)), 500);
}

TEST_F(AudioMix, ANewTrackReplacesThePlayingOne) {
  const int looping = LoadTune(19); // organ
  const int jingle = LoadTune(0);
  ASSERT_GE(looping, 0);
  ASSERT_GE(jingle, 0);
  PlayMusicHandle(looping, 3);
  Mix(kSecond / 4);
  PlayMusicHandle(jingle, 1);
  // Once the jingle is over nothing is left: the looping track was stopped, not layered.
  const std::vector<int32_t> out = Mix(4 * kSecond);
  EXPECT_GT(Peak(out), 500);
  EXPECT_EQ(Peak(out, size_t(7 * kSecond / 2) * 2), 0);
}

// The note tunings the synth of the last track asked for holds (-1 without a synth), looked at
// through the kit. A tuning a track defines stays on its synth through the reset between
// tracks: state of one track that a later one could meet.
int TuningsOfTheMusic() {
  int count = -1;
  kit::LookAtMusicSynth([&](fluid_synth_t* synth, fluid_player_t*) {
    if (synth == nullptr) return;
    int bank, program;
    count = 0;
    fluid_synth_tuning_iteration_start(synth);
    while (fluid_synth_tuning_iteration_next(synth, &bank, &program) != 0) ++count;
  });
  return count;
}

// A track that retunes middle C (a MIDI Tuning Standard message) before its notes.
Bytes TuningTrack() {
  Bytes track;
  PutEvent(&track, 0, {0xF0, 11, 0x7F, 0x7F, 0x08, 0x02, 0x05, 0x01, 0x3C, 0x3D, 0x00, 0x00, 0xF7});
  PutEvent(&track, 0, {0x90, 60, 100});
  PutEvent(&track, 240, {0x80, 60, 0});
  PutEvent(&track, 0, {0xFF, 0x2F, 0x00});
  return SmfFile(0, {track});
}

// Every track starts on a synth no other track has played on, in whatever order tracks come
// (a track after itself, after a stop, after a track that never played), so nothing a track
// leaves on the synth reaches the next.
TEST_F(AudioMix, EveryTrackStartsOnASynthNoTrackHasPlayedOn) {
  const int tuning = LoadMusicBytes(TuningTrack());
  const int tune = LoadTune();
  ASSERT_GE(tuning, 0);
  ASSERT_GE(tune, 0);
  ASSERT_EQ(PlayMusicHandle(tuning, 3), 0);
  Mix(kSecond / 10);
  ASSERT_EQ(TuningsOfTheMusic(), 1) << "the synth did not take the track's tuning";
  const struct {
    const char* what;
    int handle;
    bool stopFirst;
  } kNext[] = {{"another track", tune, false},
               {"the same track again", tuning, false},
               {"a track after a stop", tune, true}};
  for (const auto& next : kNext) {
    ASSERT_EQ(PlayMusicHandle(tuning, 3), 0);
    Mix(kSecond / 10);
    if (next.stopFirst) StopMusicHandle(tuning);
    ASSERT_EQ(PlayMusicHandle(next.handle, 1), 0);
    EXPECT_EQ(TuningsOfTheMusic(), 0) << next.what;
    EXPECT_GT(Peak(Mix(kSecond / 2)), 500) << next.what << " is heard";
  }
}

TEST_F(AudioMix, StopMusicStopsOnlyThePlayingTrack) {
  const int playing = LoadTune(19);
  const int other = LoadTune(0);
  ASSERT_GE(playing, 0);
  ASSERT_GE(other, 0);
  PlayMusicHandle(playing, 3);
  Mix(kSecond / 10);
  EXPECT_EQ(StopMusicHandle(other), 0);
  EXPECT_GT(Peak(Mix(kSecond / 10)), 100);
  EXPECT_EQ(StopMusicHandle(playing), 0);
  EXPECT_EQ(Peak(Mix(kSecond / 10)), 0); // notes are cut at once
}

TEST_F(AudioMix, UnloadableSoundFontFromTheEnvironmentFallsBackToTheDefault) {
  kit::ShutdownMusic(); // the next synth reads the environment afresh
  const std::string font = WriteFixture("not_a_font.sf2", {'R', 'I', 'F', 'F'});
  setenv("POKERONE_SOUNDFONT", font.c_str(), 1);
  const int h = LoadTune();
  unsetenv("POKERONE_SOUNDFONT");
  std::remove(font.c_str());
  ASSERT_GE(h, 0);
  ASSERT_TRUE(kit::GetMusicSynthStatus().synth);
  PlayMusicHandle(h, 1);
  EXPECT_GT(Peak(Mix(kSecond / 2)), 500);
}

// The game names its files in CP932; on disk they are UTF-8.
TEST_F(AudioMix, JapanesePathsArriveInCp932) {
  const std::string wav = WriteFixture("効果音.wav", MakeWav(WavFormat(), {100, 200}));
  const std::string mid = WriteFixture("ＢＧＭ.mid", MakeMidi(0, {60}, 240));
  EXPECT_GE(LoadSoundFile(kit::Utf8ToCp932(wav).c_str(), 3), 0);
  EXPECT_GE(LoadMusicMem(kit::Utf8ToCp932(mid).c_str()), 0);
  std::remove(wav.c_str());
  std::remove(mid.c_str());
}

// The same three notes written in the ways MIDI files are written: each plays exactly as the
// plain file does, once and looped. Some of these left the synthesizer's own reader retrying the
// file for ever on the audio thread (an escaped event, a file cut short).
TEST_F(AudioMix, EveryMidiLayoutPlaysAndLoopsLikeItsPlainForm) {
  const Bytes plain = MakeMidi(0, {60, 64, 67}, 240);
  Bytes running, tempoMap, notesWithoutEnd, tempoChange, sysex;
  PutEvent(&running, 0, {0xC0, 0});
  for (uint8_t note : {60, 64, 67}) { // one status for every note, note-on at 0 ends a note
    if (note == 60) PutEvent(&running, 0, {0x90, note, 100});
    else PutEvent(&running, 0, {note, 100});
    PutEvent(&running, 240, {note, 0});
  }
  PutEvent(&running, 0, {0xFF, 0x2F, 0});
  PutEvent(&tempoMap, 0, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}); // 500,000 us a beat: 120 a minute
  PutEvent(&notesWithoutEnd, 0, {0xC0, 0});
  for (uint8_t note : {60, 64, 67}) {
    PutEvent(&notesWithoutEnd, 0, {0x90, note, 100});
    PutEvent(&notesWithoutEnd, 240, {0x80, note, 0});
  }
  // Half the speed after the first note, and notes half as long: the same times.
  PutEvent(&tempoChange, 0, {0xC0, 0});
  PutEvent(&tempoChange, 0, {0x90, 60, 100});
  PutEvent(&tempoChange, 240, {0x80, 60, 0});
  PutEvent(&tempoChange, 0, {0xFF, 0x51, 3, 0x0F, 0x42, 0x40});
  for (uint8_t note : {64, 67}) {
    PutEvent(&tempoChange, 0, {0x90, note, 100});
    PutEvent(&tempoChange, 120, {0x80, note, 0});
  }
  PutEvent(&tempoChange, 0, {0xFF, 0x2F, 0});
  PutEvent(&sysex, 0, {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7}); // General MIDI on
  PutEvent(&sysex, 0, {0xF7, 1, 0xF8});                        // an escaped clock
  sysex.insert(sysex.end(), plain.begin() + 22, plain.end());   // the plain track's events
  Bytes rmid;
  PutTag(&rmid, "RIFF");
  PutU32(&rmid, uint32_t(4 + 8 + plain.size() + (plain.size() & 1)));
  PutTag(&rmid, "RMID");
  PutTag(&rmid, "data");
  PutU32(&rmid, uint32_t(plain.size()));
  rmid.insert(rmid.end(), plain.begin(), plain.end());
  if (plain.size() & 1) rmid.push_back(0);
  Bytes longTrack = plain;
  longTrack[21] += 40; // the track's length runs past the end of the file
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"running status", SmfFile(0, {running})},
      {"format 1 without end events", SmfFile(1, {tempoMap, notesWithoutEnd})},
      {"tempo change", SmfFile(0, {tempoChange})},
      {"SysEx and an escaped event", SmfFile(0, {sysex})},
      {"RIFF-wrapped", rmid},
      {"cut inside its end event", Bytes(plain.begin(), plain.end() - 2)},
      {"track longer than the file", longTrack},
  };
  // Loudness in windows of an eighth of a second (half a note): what is played when. The
  // synthesizer starts a track at the next of its blocks, so the notes of two plays may lie a few
  // milliseconds apart.
  auto levels = [](const std::vector<int32_t>& out) {
    constexpr size_t kWindow = 2 * kSecond / 8;
    std::vector<double> level;
    for (size_t at = 0; at + kWindow <= out.size(); at += kWindow) {
      double sum = 0;
      for (size_t i = at; i < at + kWindow; ++i) sum += double(out[i]) * out[i];
      level.push_back(std::sqrt(sum / kWindow));
    }
    return level;
  };
  // Each track is played once first: the looped play that is measured then starts in silence
  // (a track that is stopped leaves the tail of its echo).
  const int reference = LoadMusicBytes(plain);
  ASSERT_GE(reference, 0);
  PlayMusicHandle(reference, 1);
  Mix(4 * kSecond);
  PlayMusicHandle(reference, 3);
  const std::vector<double> expected = levels(Mix(2 * kSecond));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int h = LoadMusicBytes(c.bytes);
    ASSERT_GE(h, 0);
    ASSERT_EQ(PlayMusicHandle(h, 1), 0);
    const std::vector<int32_t> once = Mix(4 * kSecond);
    EXPECT_GT(Peak(once), 500);
    EXPECT_EQ(Peak(once, size_t(7 * kSecond / 2) * 2), 0);
    ASSERT_EQ(PlayMusicHandle(h, 3), 0);
    const std::vector<double> got = levels(Mix(2 * kSecond));
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_NEAR(got[i], expected[i], 0.05 * expected[i] + 20) << "at " << i * 125 << " ms";
  }
}

// Every music file that cannot be played gives -1 and one line on the standard error output
// that names it and says why; a file cut short plays what it holds and says so.
TEST_F(AudioMix, MusicFilesThatCannotBeUsedAreNamedWithTheReason) {
  const Bytes plain = MakeMidi(0, {60, 64, 67}, 240);
  auto edited = [&](size_t at, std::initializer_list<uint8_t> patch) { return Patched(plain, at, patch); };
  Bytes emptyRmid;
  PutTag(&emptyRmid, "RIFF");
  PutU32(&emptyRmid, 4);
  PutTag(&emptyRmid, "RMID");
  const RefusedBytes cases[] = {
      {"empty file", {}, "empty file"},
      {"a WAV file", MakeWav(WavFormat(), {1, 2}), "a WAV sound, not MIDI"},
      {"text", {'M', 'I', 'D', 'I', '\n'}, "not MIDI"},
      {"header cut short", Bytes(plain.begin(), plain.begin() + 12), "MIDI: header cut short"},
      {"format 3", edited(9, {3}), "MIDI: unknown format 3"},
      {"SMPTE time", edited(12, {0xE7, 0x28}), "MIDI: SMPTE time"},
      {"0 ticks a beat", edited(12, {0, 0}), "MIDI: 0 ticks per beat"},
      {"no tracks", Bytes(plain.begin(), plain.begin() + 14), "MIDI: no tracks"},
      {"RIFF MIDI without data", emptyRmid, "RIFF MIDI file without its data chunk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFixture("said.mid", c.bytes);
    const std::string said = test_support::StderrOf([&] { EXPECT_EQ(LoadMusicMem(path.c_str()), -1); });
    std::remove(path.c_str());
    EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
  }
  const char* missing = "/nonexistent/folder/missing.mid";
  EXPECT_TRUE(test_support::NamesRefusedFile(
      test_support::StderrOf([&] { EXPECT_EQ(LoadMusicMem(missing), -1); }), missing, "missing"));

  const std::string path = WriteFixture("cut.mid", Bytes(plain.begin(), plain.end() - 5));
  const std::string said = test_support::StderrOf([&] { EXPECT_GE(LoadMusicMem(path.c_str()), 0); });
  std::remove(path.c_str());
  EXPECT_EQ(said, "pokerone: loaded only part of " + path + ": MIDI: cut short; it plays up to the cut\n");
}

// ---- Master stage ---------------------------------------------------------------------------

constexpr int kCeiling = int(kit::kLimiterCeiling);

TEST_F(AudioMix, AMixUnderTheCeilingLeavesAtTheMasterGainOnlyDelayed) {
  std::vector<int> samples(1000);
  for (int i = 0; i < 1000; ++i) samples[size_t(i)] = 2 * ((i * 37) % 10001) - 10000;
  const int h = LoadWav(WavFormat(), samples);
  ASSERT_GE(h, 0);
  PlaySoundHandle(h, 1, 1);
  const std::vector<int16_t> out = MixToDevice(1200);
  for (int frame = 0; frame < 1200; ++frame) {
    const int source = frame - kit::kLimiterDelay;
    const int expected =
        source >= 0 && source < 1000 ? int(samples[size_t(source)] * kit::kMasterGain) : 0;
    ASSERT_EQ(out[2 * frame], expected) << "frame " << frame;
    ASSERT_EQ(out[2 * frame + 1], expected) << "frame " << frame;
  }
  EXPECT_EQ(kit::g_Audio.limiter.reducedFrames, 0u);
}

// Left: a steady pilot level; right: a single full-scale frame, five copies of it at once, so
// that the peak needs the gain cut to about a third. The pilot shows the gain both channels get.
TEST_F(AudioMix, ALoudPeakIsMetByASmoothRampAndTheGainRecovers) {
  constexpr int kFrames = kSecond, kSpike = 10000, kCopies = 5, kPilot = 2000;
  std::vector<int> samples(2 * kFrames);
  for (int i = 0; i < kFrames; ++i) samples[size_t(2 * i)] = kPilot;
  samples[2 * kSpike + 1] = 32767;
  WavFormat stereo;
  stereo.channels = 2;
  const int h = LoadWav(stereo, samples, kCopies);
  ASSERT_GE(h, 0);
  for (int i = 0; i < kCopies; ++i) PlaySoundHandle(h, 1, 1);
  const std::vector<int16_t> out = MixToDevice(kFrames + kit::kLimiterDelay);
  const double pilot = kCopies * kPilot * kit::kMasterGain;
  auto gainAt = [&](int frame) { return out[2 * size_t(frame + kit::kLimiterDelay)] / pilot; };
  const double needed = kit::kLimiterCeiling / (kCopies * 32767 * kit::kMasterGain);
  const double tolerance = 1.5 / pilot; // the pilot's rounding

  EXPECT_LE(Peak(out), kCeiling);
  EXPECT_GE(out[2 * size_t(kSpike + kit::kLimiterDelay) + 1], kCeiling - 300); // not far under
  for (int f = 0; f <= kSpike - kit::kLimiterLookahead; ++f)
    ASSERT_EQ(gainAt(f), 1.0) << "cut before the look-ahead reached the peak, frame " << f;
  // The attack: a straight ramp over the look-ahead, the last step landing on the peak.
  const double step = (1.0 - needed) / kit::kLimiterLookahead;
  for (int f = kSpike - kit::kLimiterLookahead + 1; f <= kSpike; ++f)
    ASSERT_NEAR(gainAt(f - 1) - gainAt(f), step, tolerance) << "frame " << f;
  EXPECT_LE(gainAt(kSpike), needed + tolerance);
  // The release: the gain only rises, without a jump; 10 ms on it is still well down, half a
  // second on it is whole again.
  for (int f = kSpike + 1; f < kFrames; ++f) {
    ASSERT_GE(gainAt(f) - gainAt(f - 1), -tolerance) << "frame " << f;
    ASSERT_LE(gainAt(f) - gainAt(f - 1), 0.002) << "frame " << f;
  }
  EXPECT_LT(gainAt(kSpike + kSecond / 100), 0.6);
  EXPECT_GT(gainAt(kSpike + kSecond / 2), 0.98);
}

// The master stage's output does not depend on how the mix is cut into calls: a loud sum with
// peaks that pass the ceiling, through a limiter at rest in one call and in calls of lengths
// around its look-ahead and its inner blocks.
TEST_F(AudioMix, TheMasterStageGivesTheSameFramesWhateverTheCallLengths) {
  constexpr int kFrames = 6000;
  std::vector<int32_t> sum(2 * kFrames);
  uint32_t seed = 11;
  for (int i = 0; i < kFrames; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int32_t peak = (i / 700) % 2 == 0 ? 150000 : 20000; // loud stretches and quiet ones
    sum[2 * size_t(i)] = int32_t(seed % uint32_t(2 * peak)) - peak;
    sum[2 * size_t(i) + 1] = -sum[2 * size_t(i)] / 3;
  }
  kit::MasterLimiter whole = {};
  std::vector<int16_t> expected(sum.size());
  kit::LimitMix(whole, sum.data(), expected.data(), kFrames);
  ASSERT_GT(whole.reducedFrames, 0u);
  for (int length : {1, 7, 63, 64, 65, 255, 256, 257, 1000}) {
    SCOPED_TRACE(length);
    kit::MasterLimiter cut = {};
    std::vector<int16_t> out(sum.size());
    for (int done = 0; done < kFrames; done += length) {
      const int n = std::min(length, kFrames - done);
      kit::LimitMix(cut, sum.data() + 2 * done, out.data() + 2 * done, n);
    }
    EXPECT_EQ(cut.reducedFrames, whole.reducedFrames);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], expected[i]) << "sample " << i;
  }
}

TEST_F(AudioMix, DenseLoudMixesStayUnderTheCeilingAndStayLoud) {
  WavFormat stereo;
  stereo.channels = 2;
  std::vector<int> alternating, sine, square;
  for (int i = 0; i < 4000; ++i) {
    alternating.push_back(i % 2 == 0 ? 30000 : -30000);
    alternating.push_back(i % 2 == 0 ? -30000 : 30000);
    sine.push_back(int(std::lround(32767 * std::sin(2 * 3.14159265358979 * 441 * i / kSecond))));
    square.push_back((i / 50) % 2 == 0 ? 32767 : -32767);
  }
  const struct {
    const char* name;
    int handle, copies, apart; // copies started `apart` frames after one another
    bool music;
  } cases[] = {
      {"three stereo copies of a full-scale square", LoadWav(stereo, alternating), 3, 0, false},
      {"32 sines at full scale", LoadWav(WavFormat(), sine, 32), 32, 7, false},
      {"12 square waves over the music", LoadWav(WavFormat(), square, 12), 12, 13, true},
  };
  const int tune = LoadTune();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.handle, 0);
    kit::g_Audio.limiter = {};
    if (c.music) PlayMusicHandle(tune, 3);
    std::vector<int16_t> out;
    for (int i = 0; i < c.copies; ++i) {
      PlaySoundHandle(c.handle, 1, 1);
      const std::vector<int16_t> part = MixToDevice(c.apart);
      out.insert(out.end(), part.begin(), part.end());
    }
    const std::vector<int16_t> rest = MixToDevice(2000);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_LE(Peak(out), kCeiling);
    EXPECT_GE(Peak(out), kCeiling - 1500);
    EXPECT_GT(kit::g_Audio.limiter.reducedFrames, 0u);
    if (c.music) StopMusicHandle(tune);
    kit::StopAllSounds();
  }
}

// ---- Device ------------------------------------------------------------------------------------

// Headless, the kit opens SDL's dummy driver: its callback runs the mixer, so a started sound
// is consumed, and music plays without harm. Stopping closes everything.
// Sounds and music charge the start's allowance by what their coding costs: a WAV its bytes as
// read and then its decoding, worked out from its format chunk (its two chunks, one piece for
// SDL, its data bytes, each sample by its coding, conversion and mix-down, and the memory its
// clip and its piece take), a MIDI file at its own rate, and the tracks beyond the 127 the synth's
// player holds again for their merge into its last.
TEST(StartWork, SoundsAndMusicAreChargedByWhatTheirCodingCosts) {
  auto track = [](int note) {
    Bytes t;
    PutEvent(&t, 0, {0x90, uint8_t(note), 100});
    PutEvent(&t, 240, {0x80, uint8_t(note), 0});
    PutEvent(&t, 0, {0xFF, 0x2F, 0x00});
    return t;
  };
  WavFormat stereo, extensible, surround, bytes, mulaw;
  stereo.channels = 2;
  extensible.formatTag = 0xFFFE;
  surround.channels = 6;
  bytes.bits = 8;
  mulaw.bits = 8;
  mulaw.formatTag = 7;
  const std::vector<int> samples(1200, 64);
  const struct {
    const char* name;
    Bytes file;
    bool music;
    int64_t perByte;  // the rate of the file's bytes
    bool mergeCharged; // more besides, for the tracks merged
    int64_t sampleBytes = 0, perSample = 0; // a WAV's: the bytes of each of its samples, their rate
    // and the memory its clip keeps, and what its one piece takes a sample (the bytes SDL copies,
    // its samples, the mix-down's buffer), all used for the first time
    int64_t keptBytes = 0, pieceBytesPerSample = 0;
  } cases[] = {
      {"16-bit samples in two channels", MakeWav(stereo, samples), false, kit::kWorkPerSoundByte, false,
       2, kit::kWorkPerCopiedSample, 2400, 2 + 2},
      {"16-bit samples, extensible format", MakeWav(extensible, samples), false, kit::kWorkPerSoundByte, false,
       2, kit::kWorkPerCopiedSample, 2400, 2 + 2},
      {"8-bit samples", MakeWav(bytes, samples), false, kit::kWorkPerSoundByte, false,
       1, kit::kWorkPerConvertedSample, 2400, 1 + 1},
      {"six channels, mixed down", MakeWav(surround, samples), false, kit::kWorkPerSoundByte, false,
       2, kit::kWorkPerCopiedSample + kit::kWorkPerMixedDownSample, 800, 2 + 2 + 8},
      {"mu-law", MakeWav(mulaw, samples), false, kit::kWorkPerSoundByte, false,
       1, kit::kWorkPerCompandedSample + kit::kWorkPerCopiedSample, 2400, 1 + 2},
      {"127 tracks", SmfFile(1, std::vector<Bytes>(127, track(60))), true, kit::kWorkPerMusicByte, false},
      {"130 tracks", SmfFile(1, std::vector<Bytes>(130, track(60))), true, kit::kWorkPerMusicByte, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BeginFileAllowance();
    const int handle = c.music ? LoadMusicBytes(c.file) : LoadSoundBytes(c.file);
    EXPECT_GE(handle, 0);
    const int64_t read = int64_t(c.file.size()) * c.perByte;
    if (c.music) {
      // Besides the bytes, each track's three events (its end included) rewritten and parsed
      // by the player; and where tracks are merged, the four from the 127th on, at least their
      // two events but the end each.
      const int64_t events = (c.file.size() > 127 * 20 ? 130 : 127) * 3;
      const int64_t merge = c.mergeCharged ? 4 * 2 * kit::kWorkPerMergedEvent : 0;
      EXPECT_GE(kit::StartWorkCharged(),
                read + events * (kit::kWorkPerRewrittenEvent + kit::kWorkPerPlayerEvent) + merge);
    } else {
      const int64_t n = int64_t(samples.size());
      EXPECT_EQ(kit::StartWorkCharged(), kit::kWorkPerFile + read + 2 * kit::kWorkPerSoundChunk +
                                             kit::kWorkPerSoundPiece + n * c.sampleBytes * kit::kWorkPerSoundDataByte +
                                             n * c.perSample +
                                             (c.keptBytes + n * c.pieceBytesPerSample) * kit::kWorkPerFreshSoundByte);
    }
  }
  BeginFileAllowance();
}

TEST(AudioDevice, HeadlessStartUsesTheDummyDriverAndPlaysHarmlessly) {
  const int sound = LoadConstant(1000, 441);
  const int music = LoadTune();
  ASSERT_GE(sound, 0);
  ASSERT_GE(music, 0);
  ASSERT_TRUE(kit::StartAudio());
  if (kit::IsHeadless()) {
    ASSERT_NE(SDL_GetCurrentAudioDriver(), nullptr);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  }
  ASSERT_NE(kit::g_Audio.device, 0u);
  EXPECT_EQ(PlayMusicHandle(music, 3), 0);
  EXPECT_EQ(PlaySoundHandle(sound, 1, 1), 0);
  // The callback runs on SDL's audio thread: wait for it (a loaded machine may be slow).
  const bool consumed = testproc::PollUntil(
      [&] {
        kit::LockAudio();
        const bool done = !kit::g_Audio.clips[size_t(sound)].voices[0].playing;
        kit::UnlockAudio();
        return done;
      },
      std::chrono::seconds(60), std::chrono::milliseconds(10));
  EXPECT_TRUE(consumed) << "the device callback never ran the mixer within 60 s";
  EXPECT_EQ(StopMusicHandle(music), 0);
  kit::StopAudio();
  EXPECT_EQ(kit::g_Audio.device, 0u);
  EXPECT_EQ(kit::g_Music.current.load(), nullptr);
  EXPECT_FALSE(kit::GetMusicSynthStatus().synth);
  // The loaded handles outlive the device; playing without one is harmless.
  EXPECT_EQ(PlaySoundHandle(sound, 1, 1), 0);
  kit::StopAllSounds();
}

} // namespace
