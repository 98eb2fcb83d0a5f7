// Mixer speed: one second of audio with 32 sound instances playing at assorted rates and
// volumes, with and without a MIDI track on the synth, through the master stage (32 loud
// instances keep its limiter at work); the game's costliest track (by the processor time it
// takes alone, measured at the start of the run) under 32 of its own effects; and the master
// stage alone. The counter "x_realtime" is how many seconds of audio are mixed per second of
// processor time (the goal is at least 200 with 32 voices and the costliest track).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_audio.h"
#include "kit_internal.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Put(Bytes* b, uint32_t v, int bytes, bool bigEndian) {
  for (int i = 0; i < bytes; ++i) {
    const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
    b->push_back(uint8_t((v >> shift) & 255));
  }
}
void PutTag(Bytes* b, const char* tag) { b->insert(b->end(), tag, tag + 4); }

std::string WriteTemp(const std::string& name, const Bytes& bytes) {
  const std::string path = "/tmp/bench_mixer_" + std::to_string(getpid()) + "_" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// A 16-bit PCM WAV of a decaying tone with some noise, like a game's sound effect.
Bytes MakeEffect(int rate, int channels, double seconds, double pitch) {
  const int frames = int(rate * seconds);
  Bytes data;
  uint32_t noise = 12345;
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    const double env = std::exp(-1.5 * t);
    for (int c = 0; c < channels; ++c) {
      noise = noise * 1664525u + 1013904223u;
      const double x = 0.5 * std::sin(2 * M_PI * pitch * (c + 1) * t) +
                       0.2 * (double(noise >> 16) / 32768.0 - 1.0);
      Put(&data, uint32_t(int16_t(std::lround(20000 * env * x))) & 0xFFFF, 2, false);
    }
  }
  Bytes b;
  PutTag(&b, "RIFF");
  Put(&b, uint32_t(36 + data.size()), 4, false);
  PutTag(&b, "WAVE");
  PutTag(&b, "fmt ");
  Put(&b, 16, 4, false);
  Put(&b, 1, 2, false);
  Put(&b, uint32_t(channels), 2, false);
  Put(&b, uint32_t(rate), 4, false);
  Put(&b, uint32_t(rate * channels * 2), 4, false);
  Put(&b, uint32_t(channels * 2), 2, false);
  Put(&b, 16, 2, false);
  PutTag(&b, "data");
  Put(&b, uint32_t(data.size()), 4, false);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

struct MidiEvent {
  uint32_t tick;
  int order; // note-offs before note-ons at the same tick
  uint8_t status, a, b;
};

// Two bars at 140 beats a minute, repeated four times: a square-wave lead, piano chords on
// every beat, a bass line and a drum kit, the kind of arrangement a game track carries; the
// dense form adds a four-note string pad, whose long releases pile up voices.
Bytes MakeTrack(bool dense) {
  std::vector<MidiEvent> ev;
  auto note = [&](int ch, int key, uint32_t at, uint32_t length, int velocity) {
    ev.push_back({at, 1, uint8_t(0x90 | ch), uint8_t(key), uint8_t(velocity)});
    ev.push_back({at + length, 0, uint8_t(0x80 | ch), uint8_t(key), 0});
  };
  const int programs[] = {0, 48, 33, 80};
  for (int ch = 0; ch < 4; ++ch) ev.push_back({0, 0, uint8_t(0xC0 | ch), uint8_t(programs[ch]), 0});
  const int roots[] = {60, 57, 53, 55};
  for (int rep = 0; rep < 4; ++rep) {
    for (int bar = 0; bar < 2; ++bar) {
      const uint32_t barStart = uint32_t((rep * 2 + bar) * 1920);
      for (int half = 0; half < 2; ++half) {
        const int root = roots[bar * 2 + half];
        const uint32_t at = barStart + uint32_t(half * 960);
        if (dense)
          for (int k : {0, 4, 7, 12}) note(1, root + k - 12, at, 960, 70); // pad
        const int melody[] = {12, 16, 19, 16, 14, 12, 7, 9};
        for (int step = 0; step < 4; ++step)
          note(3, root + melody[(half * 4 + step) % 8], at + uint32_t(step * 240), 220, 85);
        for (int beat = 0; beat < 2; ++beat) {
          for (int k : {0, 4, 7}) note(0, root + k, at + uint32_t(beat * 480), 400, 90);
          note(2, root - 24, at + uint32_t(beat * 480), 220, 100);
          note(2, root - 17, at + uint32_t(beat * 480 + 240), 220, 90);
        }
      }
      for (int eighth = 0; eighth < 8; ++eighth) {
        const uint32_t at = barStart + uint32_t(eighth * 240);
        note(9, 42, at, 100, 80);
        if (eighth % 4 == 0) note(9, 36, at, 100, 110);
        if (eighth % 4 == 2) note(9, 38, at, 100, 100);
      }
    }
  }
  std::stable_sort(ev.begin(), ev.end(), [](const MidiEvent& x, const MidiEvent& y) {
    return x.tick != y.tick ? x.tick < y.tick : x.order < y.order;
  });
  Bytes track;
  auto varLen = [&](uint32_t v) {
    uint8_t stack[5];
    int n = 0;
    do {
      stack[n++] = uint8_t(v & 0x7F);
      v >>= 7;
    } while (v != 0);
    while (n-- > 0) track.push_back(uint8_t(stack[n] | (n > 0 ? 0x80 : 0)));
  };
  varLen(0);
  track.insert(track.end(), {0xFF, 0x51, 0x03, 0x06, 0x8A, 0x1B}); // 428,571 us a beat
  uint32_t now = 0;
  for (const MidiEvent& e : ev) {
    varLen(e.tick - now);
    now = e.tick;
    track.push_back(e.status);
    track.push_back(e.a);
    if ((e.status & 0xF0) != 0xC0) track.push_back(e.b);
  }
  varLen(0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  Bytes b;
  PutTag(&b, "MThd");
  Put(&b, 6, 4, true);
  Put(&b, 0, 2, true);
  Put(&b, 1, 2, true);
  Put(&b, 480, 2, true);
  PutTag(&b, "MTrk");
  Put(&b, uint32_t(track.size()), 4, true);
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

// Eleven effects of three copies each at 22,050 and 44,100 Hz, mono and stereo, some with
// their own volume or rate; 32 instances are started per mixed second.
std::vector<int> LoadEffects() {
  static std::vector<int> handles;
  if (!handles.empty()) return handles;
  for (int i = 0; i < 11; ++i) {
    const int rate = i % 2 == 0 ? 22050 : 44100;
    const int channels = i % 3 == 0 ? 2 : 1;
    const std::string path =
        WriteTemp("fx" + std::to_string(i) + ".wav", MakeEffect(rate, channels, 1.5, 220.0 + 60 * i));
    const int h = LoadSoundFile(path.c_str(), 3);
    std::remove(path.c_str());
    if (h < 0) continue;
    if (i % 4 == 1) SetSoundVolume(127, h);
    if (i == 5) SetSoundFrequency(12000, h);
    handles.push_back(h);
  }
  return handles;
}

void StartVoices(const std::vector<int>& handles, int voices) {
  for (int v = 0; v < voices && !handles.empty(); ++v)
    PlaySoundHandle(handles[size_t(v) % handles.size()], 1, 1);
}

enum class Music { kNone, kTypical, kDense };

void StartMusic(Music music) {
  static int tracks[2] = {-1, -1};
  int& track = tracks[music == Music::kDense ? 1 : 0];
  if (track < 0) {
    const std::string path = WriteTemp("track.mid", MakeTrack(music == Music::kDense));
    track = LoadMusicMem(path.c_str());
    std::remove(path.c_str());
  }
  PlayMusicHandle(track, 3);
}

void MixOneSecond(benchmark::State& state, int voices, Music music) {
  const std::vector<int> handles = LoadEffects();
  kit::StopAllSounds();
  if (music != Music::kNone) StartMusic(music);
  else if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
  std::vector<int16_t> out(size_t(kit::kDeviceSamples) * kit::kMixChannels);
  double synthVoices = 0;
  long long blocks = 0;
  for (auto _ : state) {
    StartVoices(handles, voices); // the 1.5 s effects last the whole second
    for (int done = 0; done < kit::kMixRate; done += kit::kDeviceSamples) {
      kit::MixAudio(out.data(), std::min(kit::kDeviceSamples, kit::kMixRate - done));
      benchmark::DoNotOptimize(out.data());
      if (music != Music::kNone)
        synthVoices += kit::GetMusicSynthStatus().voices;
      ++blocks;
    }
  }
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["synth_voices"] = blocks > 0 ? synthVoices / double(blocks) : 0.0;
  if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
  kit::StopAllSounds();
}

// The files of one folder of the generated data folder (next to the build, or in the working
// directory) whose names end in `ending`, loaded by name order through `load` with the CP932 paths
// the game passes.
template <typename Load>
std::vector<int> LoadGameFiles(const char* subfolder, const std::string& ending, Load load) {
  std::vector<int> handles;
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  const std::string folder = std::string(build != nullptr ? build : ".") + "/データ/" + subfolder;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return handles;
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const int h = load(kit::Utf8ToCp932(folder + "/" + name));
    if (h >= 0) handles.push_back(h);
  }
  return handles;
}

std::vector<int> LoadGameTracks() {
  static const std::vector<int> handles = LoadGameFiles(
      "ＢＧＭ", ".mid", [](const std::string& path) { return LoadMusicMem(path.c_str()); });
  return handles;
}

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The game tracks' names in the order LoadGameTracks loads them.
std::vector<std::string> GameTrackNames() {
  std::vector<std::string> names;
  LoadGameFiles("ＢＧＭ", ".mid", [&](const std::string& path) {
    names.push_back(path.substr(path.rfind('/') + 1));
    return 0;
  });
  return names;
}

// The game track that costs the processor the most: each track is mixed alone, looping on as
// in a battle, for its first kCostSeconds, and the one that took the most processor time is
// chosen (the track that keeps the most synth voices sounding is not the costliest: the cost of
// a voice depends on its sample and filter). Measured once per run; its name is the
// benchmark's label.
constexpr int kCostSeconds = 20;
constexpr int kCostRounds = 2;

struct CostliestTrack {
  int handle = -1;
  std::string name;
  double x_realtime = 0;
};

const CostliestTrack& FindCostliestGameTrack() {
  static const CostliestTrack found = [] {
    CostliestTrack best;
    const std::vector<int> tracks = LoadGameTracks();
    const std::vector<std::string> names = GameTrackNames();
    kit::StopAllSounds();
    std::vector<int16_t> out(size_t(kit::kDeviceSamples) * kit::kMixChannels);
    // Each track's cost is the lower of two rounds: other work on a shared processor only ever
    // adds time.
    std::vector<double> costs(tracks.size(), 1e30);
    for (int round = 0; round < kCostRounds; ++round)
      for (size_t t = 0; t < tracks.size(); ++t) {
        PlayMusicHandle(tracks[t], 3);
        const double start = CpuSeconds();
        for (int done = 0; done < kCostSeconds * kit::kMixRate; done += kit::kDeviceSamples)
          kit::MixAudio(out.data(), kit::kDeviceSamples);
        costs[t] = std::min(costs[t], CpuSeconds() - start);
        StopMusicHandle(tracks[t]);
      }
    double most = -1;
    for (size_t t = 0; t < tracks.size(); ++t) {
      const double cost = costs[t];
      if (cost > most) {
        most = cost;
        best.handle = tracks[t];
        best.name = t < names.size() ? names[t] : "";
        best.x_realtime = kCostSeconds / cost;
      }
    }
    return best;
  }();
  return found;
}

// The game's own sound effects, three copies each, as the game loads them.
std::vector<int> LoadGameEffects() {
  static const std::vector<int> handles = LoadGameFiles(
      "効果音", ".wav", [](const std::string& path) { return LoadSoundFile(path.c_str(), 3); });
  return handles;
}

int PlayingVoices() {
  int playing = 0;
  for (const kit::SoundClip& clip : kit::g_Audio.clips)
    for (const kit::SoundVoice& voice : clip.voices) playing += voice.playing ? 1 : 0;
  return playing;
}

// Starts the next effects in turn until `voices` instances sound (a try per effect at most).
void TopUpVoices(const std::vector<int>& handles, int voices, size_t* next) {
  for (size_t tries = 0; tries < handles.size() && PlayingVoices() < voices; ++tries)
    PlaySoundHandle(handles[(*next)++ % handles.size()], 1, 1);
}

// The costliest game track, looping on as in a battle, under the game's own effects, kept at 32
// sounding instances: each 1024-frame device buffer starts new ones in the place of those that
// ended.
void BM_Mix32GameVoicesAndCostliestGameTrack(benchmark::State& state) {
  const std::vector<int> effects = LoadGameEffects();
  const CostliestTrack& costliest = FindCostliestGameTrack();
  const int track = costliest.handle;
  if (effects.empty() || track < 0) {
    state.SkipWithError("no generated data folder (set POKERONE_BUILD_DIR)");
    return;
  }
  kit::StopAllSounds();
  PlayMusicHandle(track, 3);
  std::vector<int16_t> out(size_t(kit::kDeviceSamples) * kit::kMixChannels);
  size_t next = 0;
  double voices = 0, synthVoices = 0;
  long long blocks = 0;
  for (auto _ : state) {
    for (int done = 0; done < kit::kMixRate; done += kit::kDeviceSamples) {
      TopUpVoices(effects, 32, &next);
      voices += PlayingVoices();
      kit::MixAudio(out.data(), std::min(kit::kDeviceSamples, kit::kMixRate - done));
      benchmark::DoNotOptimize(out.data());
      synthVoices += kit::GetMusicSynthStatus().voices;
      ++blocks;
    }
  }
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["voices"] = blocks > 0 ? voices / double(blocks) : 0.0;
  state.counters["synth_voices"] = blocks > 0 ? synthVoices / double(blocks) : 0.0;
  state.counters["track_alone_x_realtime"] = costliest.x_realtime;
  state.SetLabel(costliest.name);
  StopMusicHandle(track);
  kit::StopAllSounds();
}

// Each iteration mixes the first second of the next game track under 32 sound instances.
void BM_Mix32VoicesAndGameTracks(benchmark::State& state) {
  const std::vector<int> handles = LoadEffects();
  const std::vector<int> tracks = LoadGameTracks();
  if (tracks.empty()) {
    state.SkipWithError("no generated data folder (set POKERONE_BUILD_DIR)");
    return;
  }
  kit::StopAllSounds();
  std::vector<int16_t> out(size_t(kit::kDeviceSamples) * kit::kMixChannels);
  size_t next = 0;
  for (auto _ : state) {
    PlayMusicHandle(tracks[next++ % tracks.size()], 3);
    StartVoices(handles, 32);
    for (int done = 0; done < kit::kMixRate; done += kit::kDeviceSamples) {
      kit::MixAudio(out.data(), std::min(kit::kDeviceSamples, kit::kMixRate - done));
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["tracks"] = double(tracks.size());
  StopMusicHandle(kit::g_Music.playingHandle);
  kit::StopAllSounds();
}

// The master stage alone, its limiter at work all the time: a second of a sum that swings far
// past the ceiling.
void BM_MasterStageLimiting(benchmark::State& state) {
  std::vector<int32_t> sum(size_t(kit::kMixRate) * kit::kMixChannels);
  for (int i = 0; i < kit::kMixRate; ++i) {
    const int32_t v = int32_t(std::lround(150000 * std::sin(2 * M_PI * 220 * i / kit::kMixRate)));
    sum[2 * size_t(i)] = v;
    sum[2 * size_t(i) + 1] = -v / 2;
  }
  std::vector<int16_t> out(sum.size());
  kit::MasterLimiter limiter = {};
  for (auto _ : state) {
    kit::LimitMix(limiter, sum.data(), out.data(), kit::kMixRate);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Mix32VoicesAndMusic(benchmark::State& state) { MixOneSecond(state, 32, Music::kTypical); }
void BM_Mix32VoicesAndDenseMusic(benchmark::State& state) {
  MixOneSecond(state, 32, Music::kDense);
}
void BM_Mix32Voices(benchmark::State& state) { MixOneSecond(state, 32, Music::kNone); }
void BM_MixMusicOnly(benchmark::State& state) { MixOneSecond(state, 0, Music::kTypical); }

BENCHMARK(BM_Mix32VoicesAndMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32VoicesAndDenseMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32GameVoicesAndCostliestGameTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32VoicesAndGameTracks)->Unit(benchmark::kMillisecond)->Iterations(145);
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixMusicOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterStageLimiting)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
