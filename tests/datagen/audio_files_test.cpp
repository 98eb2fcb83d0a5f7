// The generated sound effects and music: every file the game loads is there, parses, and
// keeps the promises the game relies on (WAVs of one loudness with headroom for the mix; MIDI
// loops that end on a bar line with nothing left sounding; short jingles; no two tracks alike;
// same bytes every run).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "asset_names.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMenuFirst = 38, kTitle = 138, kJingleFirst = 140;

fs::path DataDir() {
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  return fs::path(build ? build : ".") / "データ";
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

struct Wav {
  std::string error;
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks; fmt and data may come in any order, odd chunks are padded.
Wav ParseWav(const std::vector<uint8_t>& b) {
  Wav w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    w.error = "not RIFF/WAVE";
    return w;
  }
  bool fmt = false, data = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    const uint32_t size = Le32(b, at + 4);
    if (at + 8 + size > b.size()) {
      w.error = "chunk " + id + " runs past the end";
      return w;
    }
    if (id == "fmt " && size >= 16) {
      if (Le16(b, at + 8) != 1) w.error = "not PCM";
      w.channels = Le16(b, at + 10);
      w.rate = int(Le32(b, at + 12));
      w.bits = Le16(b, at + 22);
      fmt = true;
    } else if (id == "data") {
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(Le16(b, at + 8 + i)));
      data = true;
    }
    at += 8 + size + (size & 1);
  }
  if (!fmt || !data) w.error = "missing fmt or data chunk";
  return w;
}

// Loudness as the ear weighs it, in dB below full scale: the sound through two one-pole high
// passes at 60 Hz and a +4 dB shelf above 1.5 kHz, then the root mean square of its loudest
// fifth of a second (a shorter sound counts silence after it).
double WeightedLoudnessDb(const Wav& w) {
  const double rate = w.rate, kPi = 3.14159265358979323846;
  const double high = 1.0 - std::exp(-2.0 * kPi * 60.0 / rate);
  const double shelf = 1.0 - std::exp(-2.0 * kPi * 1500.0 / rate);
  std::vector<double> k;
  double low1 = 0, low2 = 0, lowShelf = 0;
  for (size_t i = 0; i < w.samples.size(); i += size_t(w.channels)) {
    double v = w.samples[i] / 32767.0;
    low1 += high * (v - low1);
    v -= low1;
    low2 += high * (v - low2);
    v -= low2;
    lowShelf += shelf * (v - lowShelf);
    k.push_back(v + 0.585 * (v - lowShelf));
  }
  const size_t window = size_t(0.2 * rate);
  double loudest = 0;
  for (size_t start = 0; start == 0 || start + window <= k.size(); start += window / 10) {
    double sum = 0;
    for (size_t i = start; i < std::min(k.size(), start + window); ++i) sum += k[i] * k[i];
    loudest = std::max(loudest, sum);
  }
  return 10.0 * std::log10(std::max(loudest / double(window), 1e-12));
}

// ---- Standard MIDI files ----

struct Smf {
  std::string error;
  int format = -1, division = 0, tracks = 0;
  double seconds = 0.0;
  double startTempo = 120.0;       // quarter notes per minute at the first tick
  int endTick = 0, beatsPerBar = 4;
  bool drums = false;              // any note on channel 10
  bool setupBeforeNotes = true;    // tempo and programs come before the first note
  int notes = 0;
  std::vector<std::string> faults; // hanging or doubled notes, late tempo, uneven track ends
};

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Reads a whole file: header, every track chunk, running status or not, note-on with velocity 0
// as a release, meta and sysex events; then times the song from its tempo map.
Smf ParseSmf(const std::vector<uint8_t>& b) {
  Smf s;
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || Be32(b, 4) != 6) {
    s.error = "no MThd";
    return s;
  }
  s.format = b[8] << 8 | b[9];
  s.tracks = b[10] << 8 | b[11];
  s.division = b[12] << 8 | b[13];
  if (s.division <= 0 || s.division >= 0x8000) {
    s.error = "unsupported division";
    return s;
  }
  std::map<int, uint32_t> tempos = {{0, 500000}};
  std::set<int> trackEnds;
  int firstNoteTick = -1, lastSetupTick = 0;
  size_t at = 14;
  for (int t = 0; t < s.tracks; ++t) {
    if (at + 8 > b.size() ||
        std::string(b.begin() + long(at), b.begin() + long(at + 4)) != "MTrk") {
      s.error = "track " + std::to_string(t) + " missing";
      return s;
    }
    const size_t end = at + 8 + Be32(b, at + 4);
    if (end > b.size()) {
      s.error = "track " + std::to_string(t) + " runs past the end";
      return s;
    }
    size_t p = at + 8;
    auto varLen = [&](uint32_t& v) {
      v = 0;
      for (int k = 0; k < 4; ++k) {
        if (p >= end) return false;
        const uint8_t c = b[p++];
        v = v << 7 | (c & 0x7F);
        if (!(c & 0x80)) return true;
      }
      return false;
    };
    int tick = 0;
    uint8_t status = 0;
    bool ended = false;
    std::map<int, int> sounding; // channel * 128 + key -> start tick
    while (p < end && !ended) {
      uint32_t delta;
      if (!varLen(delta)) {
        s.error = "bad delta time";
        return s;
      }
      tick += int(delta);
      uint8_t c = b[p];
      if (c == 0xFF) {
        if (p + 2 > end) break;
        const uint8_t type = b[p + 1];
        p += 2;
        uint32_t len;
        if (!varLen(len) || p + len > end) {
          s.error = "bad meta event";
          return s;
        }
        if (type == 0x51 && len == 3) {
          tempos[tick] = uint32_t(b[p]) << 16 | uint32_t(b[p + 1]) << 8 | b[p + 2];
          lastSetupTick = std::max(lastSetupTick, tick);
        }
        if (type == 0x58 && len >= 1) s.beatsPerBar = b[p];
        if (type == 0x2F) {
          ended = true;
          trackEnds.insert(tick);
          s.endTick = std::max(s.endTick, tick);
        }
        p += len;
        status = 0;
        continue;
      }
      if (c == 0xF0 || c == 0xF7) {
        ++p;
        uint32_t len;
        if (!varLen(len) || p + len > end) {
          s.error = "bad sysex";
          return s;
        }
        p += len;
        status = 0;
        continue;
      }
      if (c & 0x80) {
        status = c;
        ++p;
      } else if (!status) {
        s.error = "data byte without status";
        return s;
      }
      const int kind = status & 0xF0, ch = status & 0x0F;
      const size_t n = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
      if (p + n > end) {
        s.error = "truncated event";
        return s;
      }
      const int d1 = b[p], d2 = n > 1 ? b[p + 1] : 0;
      p += n;
      if (kind == 0xC0) lastSetupTick = std::max(lastSetupTick, tick);
      const int id = ch * 128 + d1;
      if (kind == 0x90 && d2 > 0) {
        if (sounding.count(id))
          s.faults.push_back("key struck while sounding at " + std::to_string(tick));
        sounding[id] = tick;
        if (ch == 9) s.drums = true;
        ++s.notes;
        if (firstNoteTick < 0 || tick < firstNoteTick) firstNoteTick = tick;
      } else if (kind == 0x80 || kind == 0x90) {
        if (!sounding.erase(id))
          s.faults.push_back("release without a note at " + std::to_string(tick));
      }
    }
    if (!ended) {
      s.error = "track " + std::to_string(t) + " has no end-of-track";
      return s;
    }
    if (p != end) s.faults.push_back("events after end-of-track");
    for (const auto& [id, start] : sounding)
      s.faults.push_back("note " + std::to_string(id % 128) + " from " + std::to_string(start) +
                         " never released");
    at = end;
  }
  if (trackEnds.size() > 1) s.faults.push_back("tracks end at different ticks");
  if (firstNoteTick >= 0 && lastSetupTick > firstNoteTick) s.setupBeforeNotes = false;
  // Seconds from the tempo map up to the last end-of-track.
  int prevTick = 0;
  uint32_t prevTempo = 500000;
  for (const auto& [tick, tempo] : tempos) {
    if (tick >= s.endTick) break;
    s.seconds += double(tick - prevTick) * prevTempo / 1e6 / s.division;
    prevTick = tick;
    prevTempo = tempo;
  }
  s.seconds += double(s.endTick - prevTick) * prevTempo / 1e6 / s.division;
  s.startTempo = 60e6 / tempos.begin()->second;
  return s;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  return std::vector<uint8_t>(v.begin(), v.end());
}

// A one-track file around the given track body.
std::vector<uint8_t> OneTrack(const std::vector<uint8_t>& body) {
  const int size = int(body.size());
  std::vector<uint8_t> f = Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  //
                                  'M', 'T', 'r', 'k', 0, 0, size >> 8, size & 0xFF});
  for (uint8_t v : body) f.push_back(v);
  return f;
}

} // namespace

// The checker itself must see the faults it is meant to catch, in both event spellings.
TEST(AudioFiles, MidiCheckerReadsRunningStatusAndCatchesHangingNotes) {
  // Tempo 120, C4 on, then (running status) its release as velocity 0, E4 on and never off.
  const auto hanging = OneTrack(Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  //
                                       0x00, 0x90, 60, 100, 0x83, 0x60, 60, 0,    //
                                       0x00, 64, 90, 0x83, 0x60, 0xFF, 0x2F, 0x00}));
  const Smf a = ParseSmf(hanging);
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.notes, 2);
  EXPECT_EQ(a.endTick, 960);
  EXPECT_DOUBLE_EQ(a.seconds, 1.0);
  EXPECT_DOUBLE_EQ(a.startTempo, 120.0);
  ASSERT_EQ(a.faults.size(), 1u);
  EXPECT_NE(a.faults[0].find("never released"), std::string::npos);

  // The same key struck twice without a release in between, and a missing end-of-track.
  const Smf b = ParseSmf(OneTrack(Bytes({0x00, 0x90, 60, 100, 0x10, 60, 100, 0x10, 0x80, 60, 0,
                                         0x00, 0xFF, 0x2F, 0x00})));
  EXPECT_FALSE(b.faults.empty());
  EXPECT_NE(ParseSmf(OneTrack(Bytes({0x00, 0x90, 60, 100, 0x10, 0x80, 60, 0}))).error, "");
}

TEST(AudioFiles, EverySoundOfTheTableIsAClipOfOneLoudnessWithHeadroom) {
  std::map<std::string, std::vector<uint8_t>> distinct;
  for (const char* name : kSoundFileNames) {
    SCOPED_TRACE(name);
    const fs::path path = DataDir() / "効果音" / (std::string(name) + ".wav");
    ASSERT_TRUE(fs::exists(path)) << path;
    const std::vector<uint8_t> bytes = ReadAll(path);
    const Wav w = ParseWav(bytes);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.bits, 16);
    EXPECT_TRUE(w.channels == 1 || w.channels == 2);
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
    ASSERT_GT(w.channels, 0);
    const double seconds = double(w.samples.size()) / w.channels / w.rate;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, 3.0);
    // Mastered for the mix: every family as loud as the others, and peaks at -6 dBFS at most,
    // so that a dozen sounds at once, halved by the mixer, stay under full scale.
    int peak = 0;
    for (int16_t v : w.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LE(peak, 16423) << "peaks above -6 dBFS";
    EXPECT_NEAR(WeightedLoudnessDb(w), -21.0, 1.5);
    // Starts and stops at rest: no click when a copy begins or ends.
    EXPECT_LT(std::abs(int(w.samples.front())), 1000);
    EXPECT_LT(std::abs(int(w.samples.back())), 1000);
    distinct[name] = bytes;
  }
  // Different names never share contents (variants are related, not copies).
  std::map<std::vector<uint8_t>, std::string> seen;
  for (const auto& [name, bytes] : distinct) {
    const auto [it, fresh] = seen.emplace(bytes, name);
    EXPECT_TRUE(fresh) << name << " is a copy of " << it->second;
  }
}

TEST(AudioFiles, EveryTrackIsACleanMidiLoopOfItsUse) {
  std::map<std::vector<uint8_t>, std::string> seen;
  for (int i = 0; i < int(std::size(kMusicFileNames)); ++i) {
    const std::string name = kMusicFileNames[i];
    SCOPED_TRACE(name);
    const fs::path path = DataDir() / "ＢＧＭ" / (name + ".mid");
    ASSERT_TRUE(fs::exists(path)) << path;
    const std::vector<uint8_t> bytes = ReadAll(path);
    const Smf s = ParseSmf(bytes);
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.format, 1);
    EXPECT_GE(s.tracks, 3);
    EXPECT_TRUE(s.faults.empty()) << s.faults.front();
    EXPECT_TRUE(s.setupBeforeNotes) << "tempo or program set after the music started";
    EXPECT_GT(s.notes, 20);
    // A loop restarts on the bar line where it began.
    EXPECT_EQ(s.endTick % (s.beatsPerBar * s.division), 0) << "ends off the bar line";
    if (i >= kJingleFirst) {
      EXPECT_GE(s.seconds, 2.0);
      EXPECT_LE(s.seconds, 15.0);
    } else {
      EXPECT_GE(s.seconds, 45.0);
      EXPECT_LE(s.seconds, 120.0);
    }
    // Battles drive; the menu pool stays unhurried.
    if (i < kMenuFirst) {
      EXPECT_TRUE(s.drums) << "battle music without drums";
      EXPECT_GE(s.startTempo, 135.0);
    } else if (i < kTitle) {
      EXPECT_LE(s.startTempo, 135.0);
    }
    const auto [it, fresh] = seen.emplace(bytes, name);
    EXPECT_TRUE(fresh) << name << " is a copy of " << it->second;
  }
}

// A second run of the generator writes the same sound and music bytes.
TEST(AudioFiles, GeneratorRunsAreByteIdentical) {
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  const fs::path tool = fs::path(build ? build : ".") / "datagen";
  if (!fs::exists(tool)) GTEST_SKIP() << "no datagen next to the data";
  const fs::path out = fs::path(test_support::ScratchFolder("datagen")) / "audio";
  fs::remove_all(out);
  const std::string cmd = "\"" + tool.string() + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const char* folder : {"効果音", "ＢＧＭ"}) {
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(DataDir() / folder)) {
      SCOPED_TRACE(entry.path().filename().string());
      const fs::path again = out / "データ" / folder / entry.path().filename();
      ASSERT_TRUE(fs::exists(again));
      EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(again));
      ++files;
    }
    EXPECT_GT(files, 90u);
  }
  fs::remove_all(out);
}
