// Sound effects as the start loads them: SDL's decoding fed a piece at a time gives the samples
// one call on the whole file gives; the decoding is charged to the start's ledger by what it
// costs before it is done, held to the sounds' memory budget from the header, and stopped
// between pieces by a stop request or the start's processor-time ceiling.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"
#include "kit_internal.h"
#include "support/file_bytes.h"
#include "support/refusal_lines.h"

namespace {

using test_support::Bytes;
using test_support::PutChunk;
using test_support::PutTag;
using test_support::PutU16;
using test_support::PutU32;

// A format chunk's body: the common fields, then `extra` (after its length, for a tag that has
// one).
Bytes FormatBody(int tag, int channels, int rate, int blockAlign, int bits, const Bytes& extra = {},
                 bool withExtraLength = true) {
  Bytes f;
  PutU16(&f, tag);
  PutU16(&f, channels);
  PutU32(&f, uint32_t(rate));
  PutU32(&f, uint32_t(rate) * uint32_t(blockAlign));
  PutU16(&f, blockAlign);
  PutU16(&f, bits);
  if (withExtraLength) {
    PutU16(&f, int(extra.size()));
    f.insert(f.end(), extra.begin(), extra.end());
  }
  return f;
}

// A RIFF WAVE image of these chunks: `before` (raw chunks) ahead of the format, then the format
// and the data.
Bytes Wave(const Bytes& format, const Bytes& data, const Bytes& before = {}) {
  Bytes b;
  PutTag(&b, "RIFF");
  PutU32(&b, 0);
  PutTag(&b, "WAVE");
  b.insert(b.end(), before.begin(), before.end());
  PutChunk(&b, "fmt ", format);
  PutChunk(&b, "data", data);
  const uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
  return b;
}

// Bytes that look like noise, the same on every run.
Bytes Noise(size_t n, uint32_t seed = 1) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    b[i] = uint8_t(seed >> 24);
  }
  return b;
}

// Plain samples: `frames` frames of `channels` channels of `bits` bits (noise).
Bytes Pcm(int channels, int bits, int frames, int rate = 22050, int tag = 1) {
  const int align = channels * bits / 8;
  return Wave(FormatBody(tag, channels, rate, align, bits), Noise(size_t(frames) * size_t(align)));
}

// IMA ADPCM: `blocks` blocks of `align` bytes and `tail` bytes of one more; wSamplesPerBlock as
// given (0: left for the decoder to work out).
Bytes Ima(int channels, int align, int blocks, int tail = 0, int perBlock = -1, bool fact = false) {
  Bytes extra;
  PutU16(&extra, perBlock >= 0 ? perBlock : (align - 4 * channels) * 2 / channels + 1);
  Bytes before;
  if (fact) {
    Bytes f;
    PutU32(&f, 5); // fewer frames than the blocks hold
    PutChunk(&before, "fact", f);
  }
  return Wave(FormatBody(0x11, channels, 22050, align, 4, extra),
              Noise(size_t(align) * size_t(blocks) + size_t(tail), 7), before);
}

// MS ADPCM with the seven standard coefficient pairs; every block's predictors in range.
Bytes MsAdpcm(int channels, int align, int blocks, int tail = 0) {
  Bytes extra;
  PutU16(&extra, (align - 7 * channels) * 2 / channels + 2);
  PutU16(&extra, 7);
  for (int c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232}) PutU16(&extra, c);
  Bytes data = Noise(size_t(align) * size_t(blocks) + size_t(tail), 3);
  for (size_t at = 0; at < data.size(); at += size_t(align))
    for (int c = 0; c < channels && at + size_t(c) < data.size(); ++c) data[at + size_t(c)] %= 7;
  return Wave(FormatBody(2, channels, 22050, align, 4, extra), data);
}

// The same format in the extensible form, its coding named by the sub-format.
Bytes Extensible(int coding, int channels, int align, int bits, int perBlockOrValidBits, const Bytes& data) {
  Bytes extra;
  PutU16(&extra, perBlockOrValidBits);
  PutU32(&extra, 3);
  PutU16(&extra, coding);
  extra.insert(extra.end(), {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
  return Wave(FormatBody(0xFFFE, channels, 22050, align, bits, extra), data);
}

// ---- What one call of SDL's decoder on the whole file gives (the loader's way before) ----

struct Decoded {
  bool ok = false;
  int channels = 0, rate = 0;
  std::vector<int16_t> samples;
};

int16_t SampleToInt16(const unsigned char* p, SDL_AudioFormat format) {
  const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
  uint32_t raw = 0;
  for (int i = 0; i < bytes; ++i) raw = (raw << 8) | p[SDL_AUDIO_ISBIGENDIAN(format) ? i : bytes - 1 - i];
  int64_t value;
  if (SDL_AUDIO_ISFLOAT(format)) {
    float f;
    std::memcpy(&f, &raw, sizeof f);
    value = std::isfinite(f) ? std::llround(double(f) * 32768.0) : 0;
  } else {
    const int64_t half = int64_t(1) << (8 * bytes - 1);
    value = SDL_AUDIO_ISSIGNED(format) ? (int64_t(raw) ^ half) - half : int64_t(raw) - half;
    const int shift = 8 * bytes - 16;
    if (shift < 0) value *= int64_t(1) << -shift;
    if (shift > 0) value = (value + (int64_t(1) << (shift - 1))) >> shift;
  }
  return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

Decoded WholeDecode(Bytes file) {
  Decoded out;
  // A chunk length past the end of the file cut to it.
  for (size_t offset = 12; file.size() >= 8 && offset <= file.size() - 8;) {
    const size_t length = file[offset + 4] | (file[offset + 5] << 8) | (file[offset + 6] << 16) |
                          (size_t(file[offset + 7]) << 24);
    const size_t body = offset + 8;
    if (length > file.size() - body) {
      const size_t held = file.size() - body;
      for (int i = 0; i < 4; ++i) file[offset + 4 + size_t(i)] = uint8_t(held >> (8 * i));
      break;
    }
    offset = body + length + (length & 1);
  }
  SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "maximum");
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1, &spec, &buffer, &length) == nullptr)
    return out;
  const size_t sampleBytes = size_t(SDL_AUDIO_BITSIZE(spec.format) / 8);
  const size_t frames = length / (sampleBytes * spec.channels);
  for (size_t i = 0; i < frames * spec.channels; ++i)
    out.samples.push_back(SampleToInt16(buffer + i * sampleBytes, spec.format));
  SDL_FreeWAV(buffer);
  out.channels = spec.channels;
  out.rate = spec.freq;
  if (spec.channels > 2) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, spec.channels, spec.freq, AUDIO_S16SYS, 2, spec.freq) < 0)
      return out;
    const size_t bytes = out.samples.size() * 2;
    std::vector<int16_t> mixed((bytes * size_t(cvt.len_mult) + 1) / 2);
    if (bytes > 0) std::memcpy(mixed.data(), out.samples.data(), bytes);
    cvt.buf = reinterpret_cast<Uint8*>(mixed.data());
    cvt.len = int(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return out;
    mixed.resize(size_t(cvt.len_cvt) / 2);
    out.samples = mixed;
    out.channels = 2;
  }
  out.ok = frames > 0;
  return out;
}

std::string g_Dir;
const std::string& Dir() {
  if (g_Dir.empty()) {
    std::string pattern = testing::TempDir() + "sound_files_XXXXXX";
    const char* made = mkdtemp(pattern.data());
    g_Dir = made != nullptr ? std::string(made) + "/" : testing::TempDir();
  }
  return g_Dir;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Loads the bytes as a file through the kit's loader; what it said on the standard error output
// in *said.
int LoadSoundBytes(const Bytes& bytes, std::string* said = nullptr, const std::string& name = "sound.wav") {
  const std::string path = Dir() + name;
  WriteBytes(path, bytes);
  int handle = -1;
  const std::string text = test_support::StderrOf([&] { handle = LoadSoundFile(path.c_str(), 1); });
  if (said != nullptr) *said = text;
  return handle;
}

// Forgets the sounds loaded from `handle` on.
void ForgetSoundsFrom(int handle) {
  if (handle >= 0 && size_t(handle) < kit::g_Audio.clips.size())
    kit::g_Audio.clips.resize(size_t(handle));
}

// Every layout loads to exactly the samples one whole-file decode gives: pieces of many blocks
// and of one, cut last blocks, blocks SDL stops at, surround files mixed down a piece at a time.
TEST(SoundFiles, PiecesDecodeToTheSamplesOfOneWholeDecode) {
  Bytes overrun = Pcm(1, 16, 100000);
  overrun[40] = 0xF0, overrun[41] = 0xFF, overrun[42] = 0xFF, overrun[43] = 0x7F; // data length
  Bytes riffWrong = Pcm(2, 16, 70000);
  riffWrong[4] = 4, riffWrong[5] = 0, riffWrong[6] = 0, riffWrong[7] = 0;
  Bytes oddChunkFirst;
  PutChunk(&oddChunkFirst, "LIST", {'a', 'b', 'c'});
  Bytes floats = Pcm(2, 32, 70001, 44100, 3);
  for (size_t i = 44; i + 4 <= floats.size(); i += 4) { // within, past and beyond full scale
    const float f = float(int(i % 1000) - 500) / 400.0f;
    std::memcpy(&floats[i], &f, 4);
  }
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"16-bit mono, many pieces", Pcm(1, 16, 300001)},
      {"8-bit six channels, mixed down", Pcm(6, 8, 140000)},
      {"24-bit eight channels, mixed down", Pcm(8, 24, 70000)},
      {"32-bit stereo", Pcm(2, 32, 65537)},
      {"floats in and beyond full scale", floats},
      {"mu-law with a frame cut", Pcm(1, 8, 200000, 8000, 7)},
      {"A-law stereo", Pcm(2, 8, 100000, 8000, 6)},
      {"four channels", Pcm(4, 16, 66000)},
      {"IMA mono, a cut last block", Ima(1, 1024, 300, 500)},
      {"IMA six channels", Ima(6, 1536, 200, 100)},
      {"IMA blocks of 8 bytes, a fact chunk", Ima(1, 8, 20000, 6, -1, true)},
      {"IMA, wSamplesPerBlock left 0", Ima(2, 512, 300, 0, 0)},
      {"IMA, fewer samples a block than it holds", Ima(1, 256, 700, 0, 100)},
      {"IMA blocks too short for their sub-blocks (SDL stops at the first)", Ima(3, 16, 50000)},
      {"MS ADPCM stereo, a cut last block", MsAdpcm(2, 2048, 200, 1000)},
      {"MS ADPCM mono blocks of 8 bytes", MsAdpcm(1, 8, 30000, 3)},
      {"extensible IMA", Extensible(0x11, 1, 1024, 4, 2041, Noise(1024 * 100 + 7))},
      {"extensible 24-bit", Extensible(1, 2, 6, 24, 24, Noise(6 * 70000))},
      {"a data length past the end", overrun},
      {"a RIFF length too small", riffWrong},
      {"an odd chunk before the format", Wave(FormatBody(1, 1, 22050, 2, 16, {}, false), Noise(200000), oddChunkFirst)},
  };
  BeginFileAllowance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded want = WholeDecode(c.file);
    std::string said;
    const int handle = LoadSoundBytes(c.file, &said);
    ASSERT_EQ(handle >= 0, want.ok) << said;
    if (handle < 0) continue;
    const kit::SoundClip& clip = kit::g_Audio.clips[size_t(handle)];
    EXPECT_EQ(clip.channels, want.channels);
    EXPECT_EQ(clip.fileRate, want.rate);
    EXPECT_EQ(size_t(clip.frames) * size_t(clip.channels), clip.samples.size());
    EXPECT_TRUE(clip.samples == want.samples) << clip.samples.size() << " samples, " << want.samples.size() << " wanted";
    ForgetSoundsFrom(handle);
  }
  EndFileAllowance();
}


// The processor time of this thread, in nanoseconds.
int64_t ThreadNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The work a WAV of plain samples costs the start: its bytes read, then its chunk headers, the
// pieces SDL decodes, the data bytes it copies and every sample at its rate.
int64_t WavWork(const Bytes& file, int64_t chunks, int64_t pieces, int64_t dataBytes, int64_t samples,
                int64_t perSample) {
  return int64_t(file.size()) * kit::kWorkPerByteRead + chunks * kit::kWorkPerSoundChunk +
         pieces * kit::kWorkPerSoundPiece + dataBytes * kit::kWorkPerSoundDataByte + samples * perSample;
}

// A sound is charged before it is decoded by what its decoding, conversion and mix-down cost;
// one its kind cannot afford, or that would take the sounds past their budget, is refused from
// its first bytes when they hold its header (read no further) and after the read otherwise,
// and the next small one still loads; a stop request or the processor-time ceiling between
// pieces drops the sound in hand.
TEST(SoundFiles, TheStartsSoundWorkIsChargedHeldToItsBudgetAndStoppedBetweenPieces) {
  // 70,000 frames of six 16-bit channels: two pieces; 100,000 8-bit frames: two pieces; the six
  // channels again behind a chunk that puts the format past the first 64 KB.
  const Bytes surround = Pcm(6, 16, 70000);
  const Bytes eightBit = Pcm(1, 8, 100000);
  Bytes junk;
  PutChunk(&junk, "junk", Bytes(100000));
  const Bytes late = Wave(FormatBody(1, 6, 22050, 12, 16, {}, false), Noise(70000 * 12), junk);
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.resize(200000);
  const Bytes fast = Pcm(1, 16, 100000, 2000000);
  const int64_t mixedDown = kit::kWorkPerCopiedSample + kit::kWorkPerMixedDownSample;
  const int64_t surroundWork = WavWork(surround, 2, 2, 70000 * 12, 70000 * 6, mixedDown);
  const int64_t lateWork = WavWork(late, 3, 2, 70000 * 12, 70000 * 6, mixedDown);
  const int64_t first = int64_t(kit::kFirstReadBytes) * kit::kWorkPerByteRead;
  enum Event { kNone, kStop, kSlowWork };
  const struct {
    const char* name;
    const Bytes* file;
    int64_t allowance; // 0: the whole
    bool smallBudget;  // a megabyte more than the sounds take already
    Event atLastCheck; // at the decoding's last look at the start's state
    const char* reason; // the refusal named; null: none named
    bool loaded, nextLoaded, readOn; // readOn: read past the first bytes
    int64_t charged;
  } cases[] = {
      {"six channels: charged for the mix-down", &surround, 0, false, kNone, nullptr, true, true, true, surroundWork},
      {"8-bit samples: charged for their conversion", &eightBit, 0, false, kNone, nullptr, true, true, true,
       WavWork(eightBit, 2, 2, 100000, 100000, kit::kWorkPerConvertedSample)},
      {"its decoding unaffordable, from the header: read no further", &surround, surroundWork - 1, false, kNone,
       nullptr, false, true, false, first},
      {"its decoding unaffordable, the header past the first bytes", &late, lateWork - 1, false, kNone, nullptr,
       false, true, true, int64_t(late.size()) * kit::kWorkPerByteRead},
      {"past the budget, from the header: read no further", &surround, 0, true, kNone,
       "the sounds would take more than the ", false, true, false, first},
      {"past the budget, the header past the first bytes", &late, 0, true, kNone,
       "the sounds would take more than the ", false, true, true, int64_t(late.size()) * kit::kWorkPerByteRead},
      {"no RIFF WAVE: read no further", &png, 0, false, kNone, "a PNG picture, not WAV", false, true, false, first},
      {"a rate the mixer cannot play, from the header", &fast, 0, false, kNone, "WAV: sample rate 2000000 Hz",
       false, true, false, first},
      {"a stop request between pieces", &surround, 0, false, kStop, nullptr, false, false, true, surroundWork},
      {"the ceiling met, a weight too low", &surround, 0, false, kSlowWork, nullptr, false, false, true, surroundWork},
  };
  static long long s_checks, s_readSteps, s_eventAt;
  static Event s_event;
  kit::CatchStopSignals();
  kit::WatchReadSteps([](long long step) { s_readSteps = step; });
  kit::WatchStartWorkChecks([](long long check) {
    s_checks = check;
    if (check != s_eventAt) return;
    if (s_event == kStop) std::raise(SIGTERM);
    // Work that costs more than it was charged, until the start's ceiling passes.
    if (s_event == kSlowWork)
      for (const int64_t until = ThreadNs() + 60000000; ThreadNs() < until;) {
      }
  });
  const std::string path = Dir() + "sound.wav";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SetSoundBudget(c.smallBudget ? kit::SoundBytesInUse() + (1 << 20) : 0);
    kit::SetStartWorkAllowance(c.allowance);
    s_event = kNone;
    s_eventAt = 0;
    if (c.atLastCheck != kNone) {
      // The checks of the whole load, counted once: the last is the decoding's before its last
      // piece.
      BeginFileAllowance();
      ForgetSoundsFrom(LoadSoundBytes(*c.file));
      s_eventAt = s_checks;
      s_event = c.atLastCheck;
      kit::SetStartProcessorCeiling(c.atLastCheck == kSlowWork ? 50000000 : 0);
    }
    BeginFileAllowance();
    s_readSteps = 0;
    const int64_t inUse = kit::SoundBytesInUse();
    std::string said, nextSaid;
    const int handle = LoadSoundBytes(*c.file, &said);
    EXPECT_EQ(kit::StartWorkCharged(), c.charged);
    EXPECT_EQ(s_readSteps > 0, c.readOn);
    const long long checks = s_checks;
    const int after = LoadSoundBytes(Pcm(1, 16, 100), &nextSaid, "next.wav");
    EXPECT_EQ(handle >= 0, c.loaded) << said;
    EXPECT_EQ(after >= 0, c.nextLoaded) << nextSaid;
    if (!c.loaded) {
      EXPECT_EQ(kit::SoundBytesInUse(), after >= 0 ? inUse + 200 : inUse);
    }
    if (c.reason != nullptr)
      EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason));
    else
      EXPECT_EQ(said, "");
    char firstLeft[256] = "";
    const int left = FilesLeftUnread(LEFT_UNREAD_SOUNDS, firstLeft, sizeof firstLeft);
    if (c.atLastCheck == kStop) {
      // Heard at the check it came in before, and nothing looked at after it.
      EXPECT_EQ(StopRequested(), 1);
      EXPECT_EQ(checks, s_eventAt);
      EXPECT_EQ(left, 0);
      kit::ForgetStopSignal();
    } else {
      // Left out alone for the allowance (the small one after it still loads), or with every
      // later file once the ceiling passed; each counted, the first named.
      const bool leftOut = !c.loaded && c.reason == nullptr;
      EXPECT_EQ(left, (leftOut ? 1 : 0) + (c.nextLoaded ? 0 : 1));
      if (left > 0) {
        EXPECT_EQ(std::string(firstLeft), path);
      }
    }
    ForgetSoundsFrom(handle >= 0 ? handle : after);
  }
  kit::WatchReadSteps(nullptr);
  kit::WatchStartWorkChecks(nullptr);
  kit::SetSoundBudget(0);
  kit::SetStartWorkAllowance(0);
  kit::SetStartProcessorCeiling(0);
  BeginFileAllowance();
  EndFileAllowance();
}

} // namespace
