// Sound effects as the start loads them: SDL's decoding fed a piece at a time gives the samples
// one call on the whole file gives; what a sound costs is told from its first bytes before it is
// read, and its load charges the start's ledger that much, before the decoding is done; it is
// held to the sounds' memory budget, and stopped between pieces by a stop request or by the
// processor time its work allows.
#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"
#include "kit_internal.h"
#include "kit_riff.h"
#include "support/file_bytes.h"
#include "support/refusal_lines.h"
#include "support/scratch_folder.h"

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

// A chunk, and a RIFF WAVE image of chunks as they stand.
Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes b;
  PutChunk(&b, tag, body);
  return b;
}
Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes b;
  PutTag(&b, "RIFF");
  PutU32(&b, 0);
  PutTag(&b, "WAVE");
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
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

// The file with a chunk length past its end cut to it, as the loader hands it to SDL.
Bytes CutToItsEnd(Bytes file) {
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
  return file;
}

Decoded WholeDecode(Bytes file) {
  Decoded out;
  file = CutToItsEnd(file);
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

const std::string& Dir() { return test_support::ScratchFolder("sound_files"); }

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
      {"six channels in blocks of a sample", Wave(FormatBody(1, 6, 22050, 2, 16, {}, false), Noise(70000 * 12))},
      {"six 8-bit channels in blocks of a sample, cut in a frame", Wave(FormatBody(1, 6, 22050, 1, 8, {}, false), Noise(70001 * 6 + 5))},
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


// The one walk of a RIFF file's chunks, which the sound and music loaders share: lengths padded
// to even, a chunk that runs past the file's end cut to it and flagged (nothing follows it),
// headers read only among the bytes at hand, and no more of them than the limit.
TEST(SoundFiles, TheRiffWalkPadsCutsAndStopsWhereTheBytesOrItsLimitEnd) {
  Bytes file;
  PutTag(&file, "RIFF");
  PutU32(&file, 4); // not trusted
  PutTag(&file, "WAVE");
  PutChunk(&file, "odd ", Bytes(3)); // at 12, its body padded to 4
  PutChunk(&file, "even", Bytes(4)); // at 24
  PutTag(&file, "long");             // at 36: 1000 bytes told, 9 held
  PutU32(&file, 1000);
  file.resize(file.size() + 9);
  Bytes shortLast = file;
  shortLast.resize(36 + 7); // not even a whole header after the second chunk
  const struct {
    const char* name;
    const Bytes* bytes;
    size_t available, fileSize, limit;
    std::vector<size_t> at, length;
    bool lastOverran;
  } cases[] = {
      {"the whole file", &file, file.size(), file.size(), SIZE_MAX, {12, 24, 36}, {3, 4, 9}, true},
      {"a limit of two chunks", &file, file.size(), file.size(), 2, {12, 24}, {3, 4}, false},
      {"the first bytes of a longer file, a header cut off", &file, 43, 5000, SIZE_MAX, {12, 24}, {3, 4}, false},
      {"the first bytes of a longer file that holds the third chunk", &file, 44, 5000, SIZE_MAX,
       {12, 24, 36}, {3, 4, 1000}, false},
      {"a file ending inside a header", &shortLast, shortLast.size(), shortLast.size(), SIZE_MAX, {12, 24},
       {3, 4}, false},
      {"the RIFF header alone", &file, 12, 12, SIZE_MAX, {}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::RiffWalk walk(c.bytes->data(), c.available, c.fileSize, c.limit);
    std::vector<size_t> at, length;
    kit::RiffChunk chunk;
    bool overran = false;
    while (walk.Next(&chunk)) {
      EXPECT_FALSE(overran) << "a chunk after one that ran past the end";
      at.push_back(chunk.at);
      length.push_back(chunk.length);
      EXPECT_EQ(chunk.body, chunk.at + 8);
      EXPECT_EQ(chunk.id, c.bytes->data() + chunk.at);
      EXPECT_EQ(chunk.stated, kit::ReadRiffU32(c.bytes->data() + chunk.at + 4));
      overran = chunk.overran;
    }
    EXPECT_EQ(at, c.at);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(overran, c.lastOverran);
    EXPECT_EQ(walk.walked, c.at.size());
  }
}

// What the plan is told of a sound from its first bytes, as the start reads them.
kit::FileCost EstimateOf(const Bytes& file) {
  kit::FileCost cost;
  kit::EstimateSoundFile(file.data(), std::min(file.size(), kit::kFirstReadBytes), file.size(), &cost);
  return cost;
}

// The default data's sound effects, when the build made them.
std::vector<std::pair<std::string, Bytes>> DefaultSounds() {
  std::vector<std::pair<std::string, Bytes>> sounds;
  const std::string folder = std::string(POKERONE_TEST_BUILD_DIR) + "/データ/効果音/";
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.') continue;
      Bytes bytes;
      if (FILE* f = std::fopen((folder + e->d_name).c_str(), "rb")) {
        unsigned char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
      }
      sounds.emplace_back(e->d_name, bytes);
    }
    closedir(dir);
  }
  return sounds;
}

// Where a sound's format and data chunks lie among its first bytes, what the plan is told of it
// is exactly what its load charges the start (its reading, its chunks, pieces, bytes and samples)
// and the memory it keeps, its peak exactly what the budget is held to; a file refused from its
// header costs the reading of its first bytes. Every layout the loader decodes, the default
// sounds among them, loaded as the start loads them: planned, then read.
TEST(SoundFiles, TheEstimateOfASoundIsWhatItsLoadChargesAndKeeps) {
  struct Case {
    std::string name;
    Bytes file;
  };
  std::vector<Case> cases;
  for (int channels = 1; channels <= 8; ++channels) {
    cases.push_back({std::to_string(channels) + " channels of 16 bits, one piece", Pcm(channels, 16, 3001)});
    cases.push_back({std::to_string(channels) + " channels of 16 bits, several pieces", Pcm(channels, 16, 140001)});
  }
  Bytes oddChunkFirst;
  PutChunk(&oddChunkFirst, "LIST", {'a', 'b', 'c'});
  Bytes overrun = Pcm(2, 16, 100000);
  overrun[40] = 0xF0, overrun[41] = 0xFF, overrun[42] = 0xFF, overrun[43] = 0x7F; // data length
  Bytes unknownCoding = Pcm(1, 16, 1000);
  unknownCoding[20] = 0x55; // MPEG layer 3
  const Case more[] = {
      {"8-bit mono", Pcm(1, 8, 5000)},
      {"8-bit five channels, several pieces", Pcm(5, 8, 70000)},
      {"24-bit stereo", Pcm(2, 24, 70000)},
      {"24-bit seven channels", Pcm(7, 24, 10000)},
      {"32-bit three channels", Pcm(3, 32, 66000)},
      {"float stereo", Pcm(2, 32, 20000, 44100, 3)},
      {"float six channels, several pieces", Pcm(6, 32, 70000, 44100, 3)},
      {"A-law mono", Pcm(1, 8, 30000, 8000, 6)},
      {"A-law seven channels, several pieces", Pcm(7, 8, 70000, 8000, 6)},
      {"mu-law stereo", Pcm(2, 8, 30000, 8000, 7)},
      {"IMA mono, a cut last block", Ima(1, 1024, 300, 500)},
      {"IMA five channels, several pieces", Ima(5, 2020, 200)},
      {"IMA, wSamplesPerBlock left 0", Ima(2, 512, 300, 0, 0)},
      {"MS ADPCM stereo, a cut last block", MsAdpcm(2, 2048, 200, 1000)},
      {"MS ADPCM mono blocks of 8 bytes, several pieces", MsAdpcm(1, 8, 30000, 3)},
      {"extensible IMA", Extensible(0x11, 1, 1024, 4, 2041, Noise(1024 * 100 + 7))},
      {"extensible 24-bit", Extensible(1, 2, 6, 24, 24, Noise(6 * 70000))},
      {"an odd chunk before the format", Wave(FormatBody(1, 1, 22050, 2, 16, {}, false), Noise(2000), oddChunkFirst)},
      {"a data length past the end", overrun},
      {"a coding SDL does not decode: the first bytes alone", unknownCoding},
      {"a rate the mixer cannot play: the first bytes alone", Pcm(1, 16, 100000, 2000000)},
      {"no RIFF WAVE: the first bytes alone", Bytes(100000, 'x')},
  };
  cases.insert(cases.end(), std::begin(more), std::end(more));
  const auto defaults = DefaultSounds();
  for (const auto& [name, bytes] : defaults) cases.push_back({"the default " + name, bytes});
  const std::string path = Dir() + "sound.wav";
  const char* const paths[] = {path.c_str()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::FileCost cost = EstimateOf(c.file);
    WriteBytes(path, c.file);
    const int64_t inUse = kit::SoundBytesInUse();
    // Exactly within the budget with its peak; a byte less, refused by name.
    for (const bool room : {true, false}) {
      kit::SetSoundBudget(inUse + cost.keptBytes + cost.peakBytes - (room ? 0 : 1));
      BeginFileAllowance();
      // Planned, its load may charge what it was told, and charges that; the plan would leave
      // out the one past the budget, so that one is loaded unplanned, for the load's own check.
      if (room) PlanStartFiles(LEFT_UNREAD_SOUNDS, paths, 1);
      std::string said;
      const int handle = LoadSoundBytes(c.file, &said);
      if (room) {
        EXPECT_EQ(kit::StartWorkCharged(), kit::kWorkPerFile + cost.work + cost.onceWork);
      }
      EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_SOUNDS, nullptr, 0), 0);
      EndFileAllowance();
      if (cost.keptBytes == 0) { // refused before any sound is decoded
        EXPECT_EQ(handle, -1);
        EXPECT_NE(said, "");
        break;
      }
      if (!room) {
        EXPECT_EQ(handle, -1);
        EXPECT_TRUE(test_support::NamesRefusedFile(said, path, "the sounds would take more than the "));
        continue;
      }
      ASSERT_GE(handle, 0) << said;
      EXPECT_EQ(kit::SoundBytesInUse() - inUse, cost.keptBytes);
      ForgetSoundsFrom(handle);
    }
  }
  kit::SetSoundBudget(0);
  EXPECT_GT(defaults.size(), 0u) << "no default sounds in " POKERONE_TEST_BUILD_DIR;
}

// The length of a file's first data chunk.
int64_t DataLength(const Bytes& file) {
  kit::RiffWalk walk(file.data(), file.size(), file.size());
  for (kit::RiffChunk chunk; walk.Next(&chunk);)
    if (kit::IsRiffChunk(chunk, "data")) return int64_t(chunk.length);
  return 0;
}

// Each coding SDL decodes is charged, a sample SDL puts out, its decoding, the conversion of
// SDL's output to int16 (copied, widened or rounded from floats) and, from more than two
// channels, the mix-down; the piece it is decoded in holds its data bytes and SDL's samples at
// their width. Files of one piece, loaded unplanned, every block whole.
TEST(SoundFiles, EachCodingIsChargedItsDecodingConversionAndMixDownASample) {
  using namespace kit;
  const struct {
    const char* name;
    Bytes file;
    int64_t channels, sdlBytes, perSample; // sdlBytes: a sample of SDL's output
  } cases[] = {
      {"IMA ADPCM mono", Ima(1, 1024, 3), 1, 2, kWorkPerImaAdpcmSample + kWorkPerCopiedSample},
      {"IMA ADPCM five channels", Ima(5, 2020, 2), 5, 2,
       kWorkPerImaAdpcmSample + kWorkPerCopiedSample + kWorkPerMixedDownSample},
      {"extensible IMA ADPCM", Extensible(0x11, 1, 1024, 4, 2041, Noise(1024 * 3)), 1, 2,
       kWorkPerImaAdpcmSample + kWorkPerCopiedSample},
      {"MS ADPCM stereo", MsAdpcm(2, 2048, 3), 2, 2, kWorkPerMsAdpcmSample + kWorkPerCopiedSample},
      {"MS ADPCM mono, blocks of 8 bytes", MsAdpcm(1, 8, 500), 1, 2, kWorkPerMsAdpcmSample + kWorkPerCopiedSample},
      {"A-law seven channels", Pcm(7, 8, 1000, 8000, 6), 7, 2,
       kWorkPerCompandedSample + kWorkPerCopiedSample + kWorkPerMixedDownSample},
      {"extensible A-law", Extensible(6, 2, 2, 8, 8, Noise(2000)), 2, 2, kWorkPerCompandedSample + kWorkPerCopiedSample},
      {"mu-law mono", Pcm(1, 8, 1000, 8000, 7), 1, 2, kWorkPerCompandedSample + kWorkPerCopiedSample},
      {"floats stereo", Pcm(2, 32, 1000, 44100, 3), 2, 4, kWorkPerFloatSample},
      {"floats six channels", Pcm(6, 32, 1000, 44100, 3), 6, 4, kWorkPerFloatSample + kWorkPerMixedDownSample},
      {"24-bit stereo", Pcm(2, 24, 1000), 2, 4, kWorkPerWidenedSample + kWorkPerConvertedSample},
      {"32-bit mono", Pcm(1, 32, 1000), 1, 4, kWorkPerConvertedSample},
      {"8-bit stereo", Pcm(2, 8, 1000), 2, 1, kWorkPerConvertedSample},
      {"16-bit eight channels", Pcm(8, 16, 1000), 8, 2, kWorkPerCopiedSample + kWorkPerMixedDownSample},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BeginFileAllowance();
    std::string said;
    const int handle = LoadSoundBytes(c.file, &said);
    ASSERT_GE(handle, 0) << said;
    const SoundClip& clip = g_Audio.clips[size_t(handle)];
    const int64_t samples = int64_t(clip.frames) * c.channels, dataBytes = DataLength(c.file);
    const int64_t keptBytes = int64_t(clip.samples.size() * sizeof(int16_t));
    const int64_t pieceBytes = dataBytes + samples * (c.sdlBytes + (c.channels > 2 ? 8 : 0));
    EXPECT_EQ(StartWorkCharged(), kWorkPerFile + int64_t(c.file.size()) * kWorkPerSoundByte +
                                      2 * kWorkPerSoundChunk + kWorkPerSoundPiece + dataBytes * kWorkPerSoundDataByte +
                                      samples * c.perSample + (keptBytes + pieceBytes) * kWorkPerFreshSoundByte);
    ForgetSoundsFrom(handle);
    EndFileAllowance();
  }
}

// A sound whose format or data chunk lies past the first bytes (behind a large chunk the loader
// does not read), told from those bytes alone (no look at the rest of the file), is told at the
// most a file of its length could cost, whichever format the rest holds: never less than its
// load charges, which reads past the first bytes.
TEST(SoundFiles, ASoundWhoseChunksLiePastItsFirstBytesIsToldAtTheMostItCouldCost) {
  const Bytes junk = Chunk("junk", Noise(3 << 20));
  const Bytes format = FormatBody(1, 8, 22050, 16, 16, {}, false);
  Bytes imaPerBlock;
  PutU16(&imaPerBlock, 2041);
  const Bytes imaFormat = FormatBody(0x11, 1, 22050, 1024, 4, imaPerBlock);
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"the junk before the format", Wave(format, Noise(50000 * 16), junk)},
      {"the junk before IMA data", Wave(FormatBody(0x11, 5, 22050, 2048, 4, {}), Noise(2048 * 100), junk)},
      {"8 channels: the format, the junk, the data",
       Riff({Chunk("fmt ", format), junk, Chunk("data", Noise(50000 * 16))})},
      {"IMA: the format, the junk, the data", Riff({Chunk("fmt ", imaFormat), junk, Chunk("data", Noise(1024 * 300))})},
      {"the junk and no data", Wave(format, {}, junk)},
  };
  kit::SetSoundBudget(int64_t(1) << 40);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::FileCost cost = EstimateOf(c.file);
    BeginFileAllowance();
    const int64_t inUse = kit::SoundBytesInUse();
    std::string said;
    const int handle = LoadSoundBytes(c.file, &said);
    EXPECT_GE(kit::kWorkPerFile + cost.work + cost.onceWork, kit::StartWorkCharged());
    EXPECT_GE(cost.keptBytes, kit::SoundBytesInUse() - inUse);
    EXPECT_GE(cost.work, int64_t(c.file.size()) * kit::kWorkPerSoundByte);
    EXPECT_GT(kit::StartWorkCharged(), kit::kWorkPerFile + int64_t(kit::kFirstReadBytes) * kit::kWorkPerSoundByte) << said;
    ForgetSoundsFrom(handle);
    EndFileAllowance();
  }
  kit::SetSoundBudget(0);
}

// The processor time of this thread, in nanoseconds.
int64_t ThreadNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The work a WAV of 8 or 16-bit samples costs the first sound of a start: the file, its bytes
// read, then its chunk headers, the pieces SDL decodes (whole frames that give kSoundPieceBytes of
// its samples, a multiple of four), the data bytes it copies, every sample at its rate, the memory
// the clip keeps, and the first use of the memory of a piece (SDL's copy of its bytes, its
// samples, and the mix-down's buffer).
int64_t WavWork(const Bytes& file, int64_t chunks, int64_t frames, int64_t channels, int64_t sampleBytes,
                int64_t perSample) {
  const int64_t samples = frames * channels, keptBytes = frames * std::min<int64_t>(channels, 2) * 2;
  const int64_t perPiece = std::max<int64_t>(4, (kit::kSoundPieceBytes / (channels * sampleBytes)) & ~int64_t(3));
  const int64_t pieceSamples = std::min(perPiece, frames) * channels;
  const int64_t pieceBytes = pieceSamples * (2 * sampleBytes + (channels > 2 ? 8 : 0));
  return kit::kWorkPerFile + int64_t(file.size()) * kit::kWorkPerSoundByte + chunks * kit::kWorkPerSoundChunk +
         (frames + perPiece - 1) / perPiece * kit::kWorkPerSoundPiece +
         samples * sampleBytes * kit::kWorkPerSoundDataByte + samples * perSample +
         (keptBytes + pieceBytes) * kit::kWorkPerFreshSoundByte;
}

// A sound the start did not plan is charged before it is decoded by what its decoding,
// conversion and mix-down cost; one its kind cannot afford, or that would take the sounds past
// their budget, is refused once it is read (from its first bytes only what they show: another
// format, a rate the mixer cannot play), and the next small one still loads. A stop request
// between pieces drops the sound in hand and ends the start; a sound that takes more processor
// time than its work allows is dropped alone, counted among those left for time, and the next
// one still loads.
TEST(SoundFiles, TheStartsSoundWorkIsChargedHeldToItsBudgetAndStoppedBetweenPieces) {
  // 70,000 frames of six 16-bit channels: 13 pieces; 100,000 8-bit frames: 2 pieces; the six
  // channels again behind a chunk that puts the format past the first 64 KB: read after its
  // first bytes in the parts SDL uses (the RIFF header, the format and the data, as `lateParts`
  // holds them) once two headers past those bytes are walked.
  const Bytes surround = Pcm(6, 16, 70000);
  const Bytes eightBit = Pcm(1, 8, 100000);
  Bytes junk;
  PutChunk(&junk, "junk", Bytes(100000));
  const Bytes late = Wave(FormatBody(1, 6, 22050, 12, 16, {}, false), Noise(70000 * 12), junk);
  const Bytes lateParts = Wave(FormatBody(1, 6, 22050, 12, 16, {}, false), Noise(70000 * 12));
  // Its first bytes and the walk's two reads, less its RIFF header, kept from the first bytes
  // rather than read again with the parts.
  const int64_t lateWalk = int64_t(kit::kFirstReadBytes - 12) * kit::kWorkPerSoundByte + 2 * kit::kWorkPerLayoutStep;
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.resize(200000);
  const Bytes fast = Pcm(1, 16, 100000, 2000000);
  const int64_t mixedDown = kit::kWorkPerCopiedSample + kit::kWorkPerMixedDownSample;
  const int64_t surroundWork = WavWork(surround, 2, 70000, 6, 2, mixedDown);
  const int64_t lateWork = WavWork(lateParts, 2, 70000, 6, 2, mixedDown) + lateWalk;
  const int64_t surroundRead = kit::kWorkPerFile + int64_t(surround.size()) * kit::kWorkPerSoundByte;
  const int64_t lateRead = kit::kWorkPerFile + int64_t(lateParts.size()) * kit::kWorkPerSoundByte + lateWalk;
  const int64_t first = kit::kWorkPerFile + int64_t(kit::kFirstReadBytes) * kit::kWorkPerSoundByte;
  constexpr int64_t kFileGraceNs = 2000000;
  enum Event { kNone, kStop, kSlowWork };
  const struct {
    const char* name;
    const Bytes* file;
    int64_t allowance; // 0: the whole
    bool smallBudget;  // 100 KB more than the sounds take already
    Event atLastCheck; // at the decoding's last look at the start's state
    const char* reason; // the refusal named; null: none named
    bool loaded, nextLoaded, readOn; // readOn: read past the first bytes
    int64_t charged;
    int leftUnread, leftForTime;
  } cases[] = {
      {"six channels: charged for the mix-down", &surround, 0, false, kNone, nullptr, true, true, true, surroundWork,
       0, 0},
      {"8-bit samples: charged for their conversion", &eightBit, 0, false, kNone, nullptr, true, true, true,
       WavWork(eightBit, 2, 100000, 1, 1, kit::kWorkPerConvertedSample), 0, 0},
      {"its decoding unaffordable: left out once read", &surround, surroundWork - 1, false, kNone, nullptr, false,
       true, true, surroundRead, 1, 0},
      {"its decoding unaffordable, the header past the first bytes", &late, lateWork - 1, false, kNone, nullptr,
       false, true, true, lateRead, 1, 0},
      {"past the budget: refused once read", &surround, 0, true, kNone, "the sounds would take more than the ",
       false, true, true, surroundRead, 0, 0},
      {"past the budget, the header past the first bytes", &late, 0, true, kNone,
       "the sounds would take more than the ", false, true, true, lateRead, 0, 0},
      {"no RIFF WAVE: read no further", &png, 0, false, kNone, "a PNG picture, not WAV", false, true, false, first,
       0, 0},
      {"a rate the mixer cannot play, from the header", &fast, 0, false, kNone, "WAV: sample rate 2000000 Hz",
       false, true, false, first, 0, 0},
      {"a stop request between pieces", &surround, 0, false, kStop, nullptr, false, false, true, surroundWork, 0, 0},
      {"more processor time than its work allows", &surround, 0, false, kSlowWork, nullptr, false, true, true,
       surroundWork, 0, 1},
  };
  static long long s_checks, s_readSteps, s_eventAt;
  static int64_t s_burnNs;
  static Event s_event;
  // The limits held where they are, far above what the honest loads take on a busy machine: the
  // machine is not timed again while the file is slowed.
  kit::SetStartSlownessForTests(kit::kSlownessForTimeTests);
  // Twice the time the file's work and its grace allow here: the limits are as many times longer
  // as this machine is slower.
  s_burnNs = int64_t(2 * kit::StartTimeScale() * double(kit::kFileTimePerUnit * surroundWork + kFileGraceNs));
  kit::CatchStopSignals();
  kit::WatchReadSteps([](long long step) { s_readSteps = step; });
  kit::WatchStartWorkChecks([](long long check) {
    s_checks = check;
    if (check != s_eventAt) return;
    if (s_event == kStop) std::raise(SIGTERM);
    // Work that takes more time than the file was charged for, past the time it may take.
    if (s_event == kSlowWork)
      for (const int64_t until = ThreadNs() + s_burnNs; ThreadNs() < until;) {
      }
  });
  // A file's grace small, a kind's the default: the file runs out of time, its kind does not.
  kit::SetStartTimeGraces(kFileGraceNs, 0);
  const std::string path = Dir() + "sound.wav";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SetSoundBudget(c.smallBudget ? kit::SoundBytesInUse() + (100 << 10) : 0);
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
    char firstLeft[256] = "", firstForTime[256] = "";
    const int left = FilesLeftUnread(LEFT_UNREAD_SOUNDS, firstLeft, sizeof firstLeft);
    const int forTime = FilesLeftForTime(LEFT_UNREAD_SOUNDS, firstForTime, sizeof firstForTime);
    if (c.atLastCheck == kStop) {
      // Heard at the check it came in before, and nothing looked at after it.
      EXPECT_EQ(StopRequested(), 1);
      EXPECT_EQ(checks, s_eventAt);
      EXPECT_EQ(left + forTime, 0);
      kit::ForgetStopSignal();
    } else {
      // Left out alone, for the allowance or for time, counted apart and the first named; the
      // small one after it still loads.
      EXPECT_EQ(left, c.leftUnread);
      EXPECT_EQ(forTime, c.leftForTime);
      if (left > 0) {
        EXPECT_EQ(std::string(firstLeft), path);
      }
      if (forTime > 0) {
        EXPECT_EQ(std::string(firstForTime), path);
      }
    }
    ForgetSoundsFrom(handle >= 0 ? handle : after);
    EndFileAllowance();
  }
  kit::WatchReadSteps(nullptr);
  kit::WatchStartWorkChecks(nullptr);
  kit::SetSoundBudget(0);
  kit::SetStartWorkAllowance(0);
  kit::SetStartTimeGraces(0, 0);
  kit::SetStartSlownessForTests(0);
  BeginFileAllowance();
  EndFileAllowance();
}

// ---- Sounds behind chunks of metadata ----

// The hints the loader gives SDL, for a whole file decoded or refused by SDL in one call.
void SetLoaderHints() {
  SDL_SetHintWithPriority(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "maximum", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "dropblock", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_WAVE_FACT_CHUNK, "ignore", SDL_HINT_OVERRIDE);
}

// SDL's reason for refusing the whole file in one call (a chunk past its end cut to it); empty
// when it takes it.
std::string SdlRefusalOf(Bytes file) {
  SetLoaderHints();
  file = CutToItsEnd(file);
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1, &spec, &buffer, &length) != nullptr) {
    SDL_FreeWAV(buffer);
    return "";
  }
  return SDL_GetError();
}

// What the plan is told of the sound file at `path`, the rest of it looked at through the open
// file as the start's survey looks at it; the look's reads in *steps.
kit::FileCost EstimateWithLook(const std::string& path, int64_t* steps = nullptr) {
  kit::FileCost cost;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) {
    ADD_FAILURE() << "cannot open " << path;
    if (fd >= 0) close(fd);
    return cost;
  }
  const size_t size = size_t(info.st_size);
  Bytes first(std::min(size, kit::kFirstReadBytes));
  const ssize_t got = pread(fd, first.data(), first.size(), 0);
  kit::DataFileLook look(fd, size);
  kit::EstimateSoundFile(first.data(), size_t(std::max<ssize_t>(got, 0)), size, &cost, &look);
  if (steps != nullptr) *steps = look.steps();
  close(fd);
  return cost;
}

// `chunks` put after the RIFF header of a WAV image, ahead of its own chunks.
Bytes Behind(const Bytes& wave, std::initializer_list<Bytes> chunks) {
  Bytes b(wave.begin(), wave.begin() + 12);
  for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
  b.insert(b.end(), wave.begin() + 12, wave.end());
  return b;
}

// `n` empty chunks in a row.
Bytes EmptyChunks(int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) PutChunk(&b, "pad ", {});
  return b;
}

long long g_ReadSteps = 0;

// A sound file and what its load is to read of it.
struct ReadCase {
  const char* name;
  Bytes file;
  Bytes parts;            // what SDL judges and decodes, as a file of its own; empty: a file read
                          // whole that SDL refuses
  int64_t walked;         // headers read past the first bytes
  bool readWhole = false; // read whole all the same
  int64_t sdlChunks = 0;  // for a file read whole and refused: the chunks SDL walks
  const char* chunkLimit = nullptr; // SDL_WAVE_CHUNK_LIMIT, when set
};

// Each file loads to exactly what SDL gives the whole file, or is refused in SDL's words for the
// whole file; what the plan is told of it through a look at the file is exactly what its load
// charges and keeps, so the default allowance and budget take it. A file read in parts charges
// what its parts alone charge as a file, its first bytes and the headers walked besides, and says
// what they say: a read of each part, a step of it each megabyte. A file read whole charges its
// bytes and the headers walked, and its decoding (SDL's walk of its chunks and one piece, where
// SDL refuses it).
void ExpectEachReadAsSdlReadsIt(const std::vector<ReadCase>& cases) {
  using kit::kWorkPerSoundByte;
  // Honest files: the limits of their processor time held far from them on a busy machine.
  kit::SetStartSlownessForTests(kit::kMostSlowness);
  kit::WatchReadSteps([](long long step) { g_ReadSteps = step; });
  struct Restore {
    ~Restore() {
      unsetenv("SDL_WAVE_CHUNK_LIMIT");
      kit::WatchReadSteps(nullptr);
      kit::SetStartSlownessForTests(0);
    }
  } restore;
  const std::string path = Dir() + "sound.wav";
  const char* const paths[] = {path.c_str()};
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.chunkLimit != nullptr)
      setenv("SDL_WAVE_CHUNK_LIMIT", c.chunkLimit, 1);
    else
      unsetenv("SDL_WAVE_CHUNK_LIMIT");
    // Its parts alone, loaded as a file of their own; then the whole file decoded by SDL with the
    // hints that load gave it (a "fact" chunk SDL were told to heed would count past the data).
    std::string partsSaid;
    BeginFileAllowance();
    ForgetSoundsFrom(c.parts.empty() ? -1 : LoadSoundBytes(c.parts, &partsSaid));
    const int64_t partsCharged = kit::StartWorkCharged();
    EndFileAllowance();
    const Decoded whole = WholeDecode(c.file);
    const std::string refusal = SdlRefusalOf(c.file);
    ASSERT_EQ(whole.ok, refusal.empty()) << refusal;
    // The file, planned with the default allowance and budget, then loaded.
    WriteBytes(path, c.file);
    const kit::FileCost cost = EstimateWithLook(path);
    const int64_t inUse = kit::SoundBytesInUse();
    BeginFileAllowance();
    PlanStartFiles(LEFT_UNREAD_SOUNDS, paths, 1);
    g_ReadSteps = 0;
    std::string said;
    const int handle = LoadSoundBytes(c.file, &said);
    const int64_t charged = kit::StartWorkCharged();
    EXPECT_EQ(kit::StartWorkPlanned(kit::DataShare::kSounds), charged);
    EXPECT_EQ(kit::kWorkPerFile + cost.work + cost.onceWork, charged);
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_SOUNDS, nullptr, 0), 0);
    EndFileAllowance();
    EXPECT_EQ(kit::SoundBytesInUse() - inUse, cost.keptBytes);
    if (whole.ok) {
      ASSERT_GE(handle, 0) << said;
      const kit::SoundClip& clip = kit::g_Audio.clips[size_t(handle)];
      EXPECT_EQ(clip.channels, whole.channels);
      EXPECT_EQ(clip.fileRate, whole.rate);
      EXPECT_TRUE(clip.samples == whole.samples) << clip.samples.size() << " samples, " << whole.samples.size() << " wanted";
    } else {
      EXPECT_EQ(handle, -1);
      EXPECT_TRUE(test_support::NamesRefusedFile(said, path, "WAV: " + refusal)) << said;
    }
    ForgetSoundsFrom(handle);
    const int64_t walk = c.walked * kit::kWorkPerLayoutStep;
    if (c.parts.empty()) {
      EXPECT_EQ(charged, kit::kWorkPerFile + int64_t(c.file.size()) * kWorkPerSoundByte + walk +
                             c.sdlChunks * kit::kWorkPerSoundChunk + kit::kWorkPerSoundPiece);
      continue;
    }
    EXPECT_EQ(said, partsSaid);
    if (c.readWhole) {
      EXPECT_EQ(charged, partsCharged + int64_t(c.file.size() - c.parts.size()) * kWorkPerSoundByte + walk);
      continue;
    }
    // The first bytes read, less the parts among them, which the read keeps: the start of a file
    // read to where SDL stops, the RIFF header of one read in parts.
    const bool prefix = std::equal(c.parts.begin(), c.parts.end(), c.file.begin());
    const int64_t kept = prefix ? int64_t(std::min(kit::kFirstReadBytes, c.parts.size())) : 12;
    EXPECT_EQ(charged, partsCharged + (int64_t(kit::kFirstReadBytes) - kept) * kWorkPerSoundByte + walk);
    EXPECT_LE(g_ReadSteps, 3 + int64_t(c.parts.size() / kit::kReadStepBytes));
  }
}

// A sound whose format and data chunks lie past its first bytes, behind a recorder's or an
// editor's chunks (or after chunks past the data), is read only in the parts SDL uses: its RIFF
// header, its format and its data, found by a walk of the chunk headers past its first bytes. A
// file that comes to SDL's chunk limit on the walk is read whole and refused as SDL refuses it,
// told exactly all the same, the walk's reads included.
TEST(SoundFiles, ASoundBehindItsMetadataIsReadInThePartsSdlUsesAndToldExactly) {
  const Bytes format = Chunk("fmt ", FormatBody(1, 2, 44100, 4, 16, {}, false));
  const Bytes second = Chunk("fmt ", FormatBody(1, 1, 8000, 1, 8, {}, false));
  const Bytes data = Chunk("data", Noise(44100 * 4));
  const Bytes oneSecond = Riff({format, data});
  const Bytes list100 = Chunk("LIST", Noise(100 * 1024));
  const Bytes bext = Chunk("bext", Noise(602)), ixml = Chunk("iXML", Bytes(100 * 1024, 'x'));
  const Bytes oddMono = Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 1, 8, {}, false)), Chunk("data", Noise(44101))});
  Bytes cutData = oneSecond; // its data chunk tells 20,000 bytes more than the file holds
  const uint32_t told = uint32_t(44100 * 4 + 20000);
  for (int i = 0; i < 4; ++i) cutData[40 + size_t(i)] = uint8_t(told >> (8 * i));
  Bytes longBext = Chunk("bext", Noise(10000));
  longBext.resize(1000); // the file ends inside it
  Bytes cutHeader = Riff({list100, format});
  cutHeader.insert(cutHeader.end(), {'d', 'a', 't', 'a', 0x10});
  // SDL's chunk limit set to 150 for it: 101 chunks among the first bytes, 49 past them.
  const Bytes pastTheLimit = Riff({EmptyChunks(100), Chunk("LIST", Noise(70000)), EmptyChunks(100), format, data});
  ExpectEachReadAsSdlReadsIt({
      {"a bext and a 100 KB iXML before the format", Behind(oneSecond, {bext, ixml}), oneSecond, 2},
      {"a 100 KB LIST before the format", Behind(oneSecond, {list100}), oneSecond, 2},
      {"a 1 MB LIST of odd length", Behind(oneSecond, {Chunk("LIST", Noise((1 << 20) + 1))}), oneSecond, 2},
      {"a 20 MB LIST", Behind(oneSecond, {Chunk("LIST", Noise(20 << 20))}), oneSecond, 2},
      {"a JUNK pad, then a bext and a LIST past the first bytes",
       Behind(oneSecond, {Chunk("JUNK", Bytes(80000)), bext, Chunk("LIST", Noise(333))}), oneSecond, 4},
      {"chunks after the odd data", Riff({list100, Chunk("fmt ", FormatBody(1, 1, 22050, 1, 8, {}, false)),
                                         Chunk("data", Noise(44101)), Chunk("LIST", Noise(5000)), Chunk("cue ", Noise(28))}),
       oddMono, 2},
      {"IMA ADPCM in six channels", Behind(Ima(6, 1536, 200, 100), {list100}), Ima(6, 1536, 200, 100), 2},
      {"a second format, which SDL ignores", Riff({list100, format, second, data}), oneSecond, 3},
      {"a data chunk running past the file's end", Behind(cutData, {list100}), cutData, 2},
      {"a format and no data", Riff({list100, format}), Riff({format}), 1},
      {"cut short inside the walk: a chunk runs past the end", Riff({list100, format, longBext}), Riff({format}), 2},
      {"cut short inside a header", cutHeader, Riff({format}), 1},
      {"SDL's chunk limit met past the first bytes", pastTheLimit, {}, 49, false, 150, "150"},
  });
}

// A sound whose chunks up to its data lie among its first bytes, followed by chunks SDL never
// reads (a LIST, a JUNK pad, a fact chunk, which SDL is told to ignore), is read from its start to
// the end of its data chunk, its pad byte kept, whatever the RIFF length says: a few megabytes
// after it are neither read nor charged. So is one SDL refuses at its chunk limit, met among the
// first bytes; and a short chunk after the sound is left unread as a long one is, the first bytes
// kept rather than read again. A file whose data runs to its end (past it,
// for a damaged one) is read whole.
TEST(SoundFiles, TheChunksAfterASoundAreLeftUnread) {
  const Bytes format = Chunk("fmt ", FormatBody(1, 2, 44100, 4, 16, {}, false));
  const Bytes data = Chunk("data", Noise(44100 * 4)), shortData = Chunk("data", Noise(1001));
  const Bytes oneSecond = Riff({format, data});
  const Bytes junk = Chunk("JUNK", Bytes(4 << 20)), list = Chunk("LIST", Noise(1 << 20));
  const Bytes oddFormat = Chunk("fmt ", FormatBody(1, 1, 22050, 1, 8, {}, false));
  const Bytes oddMono = Riff({oddFormat, Chunk("data", Noise(44101))}); // its pad byte last
  auto join = [](std::initializer_list<Bytes> pieces) {
    Bytes b;
    for (const Bytes& p : pieces) b.insert(b.end(), p.begin(), p.end());
    return b;
  };
  // No pad byte after the odd data: the next chunk's first byte stands in its place.
  const Bytes unpadded = join({Bytes(oddMono.begin(), oddMono.end() - 1), junk});
  const Bytes riffToTheData = Wave(FormatBody(1, 2, 44100, 4, 16, {}, false), Noise(44100 * 4));
  Bytes five;
  PutU32(&five, 5); // fewer frames than the blocks hold
  const Bytes ima = Ima(2, 512, 300);
  Bytes cutData = oneSecond; // its data chunk tells 20,000 bytes more than the file holds
  const uint32_t told = uint32_t(44100 * 4 + 20000);
  for (int i = 0; i < 4; ++i) cutData[40 + size_t(i)] = uint8_t(told >> (8 * i));
  const Bytes shortList = Chunk("LIST", Noise(1000));
  ExpectEachReadAsSdlReadsIt({
      {"a second of sound, then a 4 MB JUNK", Riff({format, data, junk}), oneSecond, 0},
      {"a LIST before the format, a JUNK after the data", Riff({Chunk("LIST", Noise(3000)), format, data, junk}),
       Riff({Chunk("LIST", Noise(3000)), format, data}), 0},
      {"odd data and its pad byte, then a LIST", join({oddMono, list}), oddMono, 0},
      {"odd data without a pad byte, then a JUNK", unpadded, Bytes(unpadded.begin(), unpadded.begin() + oddMono.size()), 0},
      {"a fact chunk after the IMA data, which SDL ignores", join({ima, Chunk("fact", five), junk}), ima, 0},
      {"a RIFF length that ends with the data", join({riffToTheData, junk}), riffToTheData, 0},
      {"SDL's chunk limit met among the first bytes: refused", Riff({format, EmptyChunks(3), junk}),
       Riff({format, EmptyChunks(3)}), 0, false, 0, "4"},
      {"a data chunk running past the file's end: read whole", cutData, cutData, 0, true},
      {"a LIST after the sound shorter than the first bytes", Riff({format, data, shortList}), oneSecond, 0},
      {"a sound within the first bytes, then a 4 MB JUNK", Riff({format, shortData, junk}), Riff({format, shortData}), 0},
  });
}

// A sound whose walk past its first bytes does not end within the reads a look may make (more
// chunk headers than that before its sound), or whose parts' own layout would not lie among their
// first bytes (a format chunk longer than those), is told the most a file of its length could
// cost, as without a look, but for the reads: its walk's, where a file told without a look is
// told the most any walk reads. It is read whole, charged its walk's reads besides, and loads or
// is refused as SDL takes the whole file (a sound before its format, in the loader's own words).
TEST(SoundFiles, ASoundWhoseWalkDoesNotEndWithinItsReadsIsToldItsMost) {
  const Bytes format = Chunk("fmt ", FormatBody(1, 2, 44100, 4, 16, {}, false));
  const Bytes data = Chunk("data", Noise(44100 * 4));
  const Bytes headers = EmptyChunks(int(kit::kMostLayoutSteps) + 10);
  const Bytes list = Chunk("LIST", Noise(70000));
  Bytes longFormat = FormatBody(1, 2, 44100, 4, 16, {}, false);
  longFormat.resize(70000);
  const struct {
    const char* name;
    Bytes file;
    const char* reason; // null: SDL's for the whole file
  } cases[] = {
      {"more headers than a look reads, then the sound", Riff({list, headers, format, data}), nullptr},
      {"more headers than a look reads, then the data before the format", Riff({list, headers, data, format}),
       "WAV: no format before its sound"},
      {"a format chunk longer than the first bytes", Riff({list, Chunk("fmt ", longFormat), data}), nullptr},
  };
  kit::SetStartSlownessForTests(kit::kMostSlowness);
  kit::SetSoundBudget(int64_t(1) << 40);
  const std::string path = Dir() + "sound.wav";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded whole = WholeDecode(c.file);
    WriteBytes(path, c.file);
    int64_t steps = 0;
    const kit::FileCost cost = EstimateWithLook(path, &steps), most = EstimateOf(c.file);
    EXPECT_GT(steps, 0);
    EXPECT_EQ(cost.work, most.work - (kit::kMostLayoutSteps - steps) * kit::kWorkPerLayoutStep);
    EXPECT_EQ(cost.onceWork, most.onceWork);
    EXPECT_EQ(cost.keptBytes, most.keptBytes);
    EXPECT_EQ(cost.peakBytes, most.peakBytes);
    BeginFileAllowance();
    std::string said;
    const int handle = LoadSoundBytes(c.file, &said);
    const int64_t charged = kit::StartWorkCharged();
    EXPECT_GE(kit::kWorkPerFile + cost.work + cost.onceWork, charged);
    EXPECT_GE(charged, kit::kWorkPerFile + int64_t(c.file.size()) * kit::kWorkPerSoundByte +
                           steps * kit::kWorkPerLayoutStep);
    EndFileAllowance();
    ASSERT_EQ(handle >= 0, whole.ok) << said;
    if (handle >= 0) {
      EXPECT_TRUE(kit::g_Audio.clips[size_t(handle)].samples == whole.samples);
    } else {
      EXPECT_FALSE(SdlRefusalOf(c.file).empty());
      EXPECT_TRUE(test_support::NamesRefusedFile(said, path, c.reason != nullptr ? c.reason : "WAV: " + SdlRefusalOf(c.file)))
          << said;
    }
    ForgetSoundsFrom(handle);
  }
  kit::SetSoundBudget(0);
  kit::SetStartSlownessForTests(0);
}

// ---- Sounds their first bytes refuse ----

// A sound whose first bytes show that SDL refuses it whatever the rest of the file holds is
// refused from them in the loader's words, read and charged no further however long the rest,
// and told exactly that as the start's plan looks at it; SDL, given the whole file with the
// loader's hints, refuses it too. Such bytes: a data chunk before any format (SDL refuses a format
// after the sound, and a sound without one), or a first format whose fields SDL refuses (a format
// tag, or an extensible sub-format, of a coding it does not decode; no channels), whatever
// follows it. A sound before its format behind a recorder's 100 KB of metadata is read to its
// data chunk's header alone, one header walked. The controls load as SDL loads the whole file:
// an extensible sub-format that names a coding SDL decodes, a second format of a coding it does
// not decode (SDL ignores it), and a format whose fields run past the first bytes.
TEST(SoundFiles, ASoundItsFirstBytesShowSdlRefusesIsReadNoFurther) {
  using kit::kWorkPerSoundByte;
  const Bytes format = Chunk("fmt ", FormatBody(1, 2, 44100, 4, 16, {}, false));
  const Bytes sound = Chunk("data", Noise(4 << 20)), shortSound = Chunk("data", Noise(44100 * 4));
  const Bytes mp3 = Chunk("fmt ", FormatBody(0x55, 2, 44100, 4, 16, {}, false));
  Bytes foreignGuid = Extensible(1, 2, 4, 16, 16, Noise(4 << 20));
  foreignGuid[12 + 8 + 24 + 4] ^= 1; // a byte of the GUID's common tail
  // The format's header the last of the first bytes, its fields past them.
  const Bytes toTheEdge = Chunk("JUNK", Bytes(kit::kFirstReadBytes - 12 - 8 - 16));
  const char* const mp3Reason = "WAV: format tag 0x0055, a coding SDL does not decode";
  const char* const soundFirst = "WAV: no format before its sound";
  const int64_t firstBytes = int64_t(kit::kFirstReadBytes) * kWorkPerSoundByte;
  const struct {
    const char* name;
    Bytes file;
    const char* reason; // null: it loads
    int64_t beyond;     // for a refused file, its charge beyond its first bytes
  } cases[] = {
      {"an MP3 format tag, then 4 MB of its sound", Riff({mp3, sound}), mp3Reason, 0},
      {"a format tag SDL does not know, its sound past a LIST", Riff({Chunk("fmt ", FormatBody(0x1234, 1, 8000, 2, 16, {}, false)),
                                                                      Chunk("LIST", Noise(100 * 1024)), sound}),
       "WAV: format tag 0x1234, a coding SDL does not decode", 0},
      {"an extensible MP3 sub-format", Extensible(0x55, 2, 4, 16, 16, Noise(4 << 20)), mp3Reason, 0},
      {"an extensible sub-format of a GUID not SDL's", foreignGuid, "WAV: an extensible sub-format SDL does not decode", 0},
      {"no channels", Riff({Chunk("fmt ", FormatBody(1, 0, 44100, 4, 16, {}, false)), sound}), "WAV: 0 channels", 0},
      {"4 MB of sound before its format", Riff({sound, format}), soundFirst, 0},
      {"4 MB of sound and no format", Riff({sound, Chunk("LIST", Noise(1000))}), soundFirst, 0},
      {"a sound before its format, behind 100 KB of metadata", Riff({Chunk("LIST", Noise(100 * 1024)), sound, format}),
       soundFirst, kit::kWorkPerLayoutStep + 8 * kWorkPerSoundByte},
      {"an extensible sub-format of plain samples", Extensible(1, 2, 4, 16, 16, Noise(44100 * 4)), nullptr, 0},
      {"a second format, an MP3 one, which SDL ignores", Riff({format, mp3, shortSound}), nullptr, 0},
      {"a format whose fields run past the first bytes", Riff({toTheEdge, format, shortSound}), nullptr, 0},
  };
  kit::SetStartSlownessForTests(kit::kMostSlowness);
  kit::WatchReadSteps([](long long step) { g_ReadSteps = step; });
  const std::string path = Dir() + "sound.wav";
  const char* const paths[] = {path.c_str()};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sdl = SdlRefusalOf(c.file);
    EXPECT_EQ(sdl.empty(), c.reason == nullptr) << sdl;
    WriteBytes(path, c.file);
    const kit::FileCost cost = EstimateWithLook(path);
    BeginFileAllowance();
    PlanStartFiles(LEFT_UNREAD_SOUNDS, paths, 1);
    g_ReadSteps = 0;
    std::string said;
    const int handle = LoadSoundBytes(c.file, &said);
    const int64_t charged = kit::StartWorkCharged();
    EXPECT_EQ(kit::kWorkPerFile + cost.work + cost.onceWork, charged);
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_SOUNDS, nullptr, 0), 0);
    EndFileAllowance();
    if (c.reason == nullptr) {
      ASSERT_GE(handle, 0) << said;
      EXPECT_TRUE(kit::g_Audio.clips[size_t(handle)].samples == WholeDecode(c.file).samples);
      ForgetSoundsFrom(handle);
      continue;
    }
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(said, "pokerone: cannot load " + path + ": " + c.reason + "\n");
    EXPECT_EQ(charged, kit::kWorkPerFile + firstBytes + c.beyond);
    EXPECT_EQ(cost.keptBytes + cost.peakBytes, 0);
    // No step of the read after the first, but the data chunk's header read as a part.
    EXPECT_EQ(g_ReadSteps, c.beyond > 0 ? 1 : 0);
  }
  kit::WatchReadSteps(nullptr);
  kit::SetStartSlownessForTests(0);
}

} // namespace
