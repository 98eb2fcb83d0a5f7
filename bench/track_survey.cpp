// A survey of the game's music as the game plays it: every track of a data folder, played once
// through the kit's synth and mixer (no sound effects), one line each with the synth voices it
// keeps sounding (average and peak over 1024-frame blocks, and the parts that hold them), the
// processor time the music takes (as times real time), and its level at the master stage:
// peak and RMS in dB of full scale, the share of frames the limiter lowers, and the balance
// (left RMS over right RMS in dB). A summary ends the table.
//
// Usage: track_survey [--data DIR] [--polyphony N] [--parts] [--first I] [--count N]
//        track_survey --releases
// DIR is the data folder (default $POKERONE_BUILD_DIR/データ, else ./データ); N raises or
// lowers the synth's voice limit (the game's own by default) to see what a track asks for;
// --parts adds the average voices of each MIDI channel, held and releasing; --first and
// --count survey a part of the tracks in name order. --releases prints instead how many voices
// a note of each program and drum key takes and how long they ring after its release.
#include <dirent.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_audio.h"
#include "kit_internal.h"

namespace {

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

double Db(double ratio) { return ratio > 0 ? 20.0 * std::log10(ratio) : -120.0; }

struct Survey {
  std::string name;
  double seconds = 0, cpu = 0;
  double voices = 0; // average
  int peakVoices = 0;
  double held[16] = {}, releasing[16] = {}; // average voices per channel
  double peakDb = -120, rmsDb = -120, balanceDb = 0, limitedPercent = 0;
};

Survey Play(int handle, const std::string& name) {
  Survey s;
  s.name = name;
  kit::g_Audio.limiter = {};
  PlayMusicHandle(handle, 1);
  std::vector<int32_t> acc(size_t(kit::kMixBlock) * kit::kMixChannels);
  std::vector<int16_t> out(acc.size());
  std::vector<fluid_voice_t*> list(512);
  double sumL = 0, sumR = 0, peak = 0;
  long long frames = 0, blocks = 0;
  const long long cap = 200LL * kit::kMixRate;
  // The synth is the music's own: it is read through the kit, never kept.
  while (kit::GetMusicSynthStatus().playing && frames < cap) {
    std::fill(acc.begin(), acc.end(), 0);
    const double t0 = CpuSeconds();
    kit::SumVoicesAndMusic(acc.data(), kit::kMixBlock);
    s.cpu += CpuSeconds() - t0;
    kit::LimitMix(kit::g_Audio.limiter, acc.data(), out.data(), kit::kMixBlock);
    for (int i = 0; i < kit::kMixBlock; ++i) {
      const double l = acc[size_t(2 * i)] * double(kit::kMasterGain);
      const double r = acc[size_t(2 * i + 1)] * double(kit::kMasterGain);
      sumL += l * l;
      sumR += r * r;
      peak = std::max({peak, std::fabs(l), std::fabs(r)});
    }
    kit::LookAtMusicSynth([&](fluid_synth_t* synth, fluid_player_t*) {
      if (synth == nullptr) return;
      const int count = fluid_synth_get_active_voice_count(synth);
      s.voices += count;
      s.peakVoices = std::max(s.peakVoices, count);
      std::fill(list.begin(), list.end(), nullptr);
      fluid_synth_get_voicelist(synth, list.data(), int(list.size()), -1);
      for (fluid_voice_t* v : list) {
        if (v == nullptr) break;
        const int ch = fluid_voice_get_channel(v) & 15;
        (fluid_voice_is_on(v) ? s.held : s.releasing)[ch] += 1;
      }
    });
    frames += kit::kMixBlock;
    ++blocks;
  }
  StopMusicHandle(handle);
  if (blocks == 0) return s;
  s.seconds = double(frames) / kit::kMixRate;
  s.voices /= double(blocks);
  for (int c = 0; c < 16; ++c) {
    s.held[c] /= double(blocks);
    s.releasing[c] /= double(blocks);
  }
  s.peakDb = Db(peak / 32768.0);
  s.rmsDb = Db(std::sqrt((sumL + sumR) / (2.0 * double(frames))) / 32768.0);
  s.balanceDb = Db(std::sqrt(sumL / std::max(1.0, sumR)));
  s.limitedPercent = 100.0 * double(kit::g_Audio.limiter.reducedFrames) / double(frames);
  return s;
}

// How long a note of each General MIDI program (and each drum key) keeps its voices after its
// release: a note of a quarter second at key 60 (the drum key itself on channel 9), then the
// seconds until the synth frees its voices, and until it has fallen 40 dB below its level at
// the release. The synth in use is played directly, its renderer held off meanwhile.
void SurveyReleases(fluid_synth_t* synth) {
  if (synth == nullptr) return;
  std::vector<float> buf(size_t(kit::kMusicBlock) * 2);
  const double blockSeconds = double(kit::kMusicBlock) / kit::kMusicRate;
  auto level = [&] {
    fluid_synth_write_float(synth, kit::kMusicBlock, buf.data(), 0, 2, buf.data(), 1, 2);
    double sum = 0;
    for (float x : buf) sum += double(x) * x;
    return std::sqrt(sum / double(buf.size()));
  };
  std::printf("%-8s %6s %8s %8s\n", "sound", "voices", "free_s", "-40dB_s");
  for (int n = 0; n < 128 + 47; ++n) {
    const bool drum = n >= 128;
    const int ch = drum ? 9 : 0, key = drum ? 35 + (n - 128) : 60;
    if (!drum) fluid_synth_program_change(synth, 0, n);
    fluid_synth_noteon(synth, ch, key, 100);
    double at = 0, onLevel = 0;
    while (at < 0.25) onLevel = level(), at += blockSeconds;
    const int voices = fluid_synth_get_active_voice_count(synth);
    fluid_synth_noteoff(synth, ch, key);
    double freed = 0, quiet = -1;
    while (fluid_synth_get_active_voice_count(synth) > 0 && freed < 30) {
      const double l = level();
      freed += blockSeconds;
      if (quiet < 0 && l < onLevel * 0.01) quiet = freed;
    }
    std::printf("%s%-5d %6d %8.2f %8.2f\n", drum ? "key " : "prog", drum ? key : n, voices, freed,
                quiet < 0 ? freed : quiet);
    fluid_synth_all_sounds_off(synth, -1);
  }
}

std::vector<std::string> TrackNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string n = entry->d_name;
      if (n.size() > 4 && n.compare(n.size() - 4, 4, ".mid") == 0) names.push_back(n);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  std::string data = std::string(build != nullptr ? build : ".") + "/データ";
  int polyphony = 0, first = 0, count = 1 << 20;
  bool parts = false, releases = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) data = argv[++i];
    else if (a == "--polyphony" && i + 1 < argc) polyphony = std::atoi(argv[++i]);
    else if (a == "--first" && i + 1 < argc) first = std::atoi(argv[++i]);
    else if (a == "--count" && i + 1 < argc) count = std::atoi(argv[++i]);
    else if (a == "--parts") parts = true;
    else if (a == "--releases") releases = true;
    else {
      std::fprintf(stderr, "usage: %s [--data DIR] [--polyphony N] [--parts] [--first I] "
                           "[--count N] | --releases\n", argv[0]);
      return 2;
    }
  }
  const std::string folder = data + "/ＢＧＭ";
  const std::vector<std::string> names = TrackNames(folder);
  if (names.empty() || !kit::EnsureSynth()) {
    std::fprintf(stderr, "no tracks in %s, or no synth\n", folder.c_str());
    return 1;
  }
  // Every track plays on a fresh synth; the kit gives each the bound.
  if (polyphony > 0) kit::SetMusicPolyphony(polyphony);
  if (releases) {
    kit::LookAtMusicSynth([](fluid_synth_t* synth, fluid_player_t*) { SurveyReleases(synth); });
    return 0;
  }
  std::printf("%-28s %6s %6s %5s %7s %7s %7s %6s %6s\n", "track", "sec", "voices", "peak",
              "x_rt", "peakdB", "rmsdB", "lim%", "L/RdB");
  std::vector<Survey> all;
  const int last = std::min(int(names.size()), first + count);
  for (int i = first; i < last; ++i) {
    const int handle = LoadMusicMem(kit::Utf8ToCp932(folder + "/" + names[size_t(i)]).c_str());
    if (handle < 0) continue;
    const Survey s = Play(handle, names[size_t(i)]);
    std::printf("%-28s %6.1f %6.1f %5d %7.0f %7.2f %7.2f %6.2f %6.2f\n", s.name.c_str(),
                s.seconds, s.voices, s.peakVoices, s.seconds / std::max(1e-9, s.cpu), s.peakDb,
                s.rmsDb, s.limitedPercent, s.balanceDb);
    if (parts) {
      std::printf("   held/releasing by channel:");
      for (int c = 0; c < 16; ++c)
        if (s.held[c] + s.releasing[c] >= 0.05)
          std::printf(" ch%d %.1f/%.1f", c, s.held[c], s.releasing[c]);
      std::printf("\n");
    }
    std::fflush(stdout);
    all.push_back(s);
  }
  if (all.empty()) return 1;
  auto column = [&all](double Survey::*field) {
    std::vector<double> v;
    for (const Survey& s : all) v.push_back(s.*field);
    return v;
  };
  double seconds = 0, cpu = 0, maxAvg = 0, sumAvg = 0;
  int maxPeak = 0, over = 0;
  const int bound = kit::GetMusicSynthStatus().polyphony;
  for (const Survey& s : all) {
    seconds += s.seconds;
    cpu += s.cpu;
    maxAvg = std::max(maxAvg, s.voices);
    sumAvg += s.voices;
    maxPeak = std::max(maxPeak, s.peakVoices);
    over += s.peakVoices >= bound;
  }
  const auto range = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return std::make_pair(v.front(), v.back());
  };
  const auto [peakLo, peakHi] = range(column(&Survey::peakDb));
  const auto [rmsLo, rmsHi] = range(column(&Survey::rmsDb));
  const auto [balLo, balHi] = range(column(&Survey::balanceDb));
  const auto [limLo, limHi] = range(column(&Survey::limitedPercent));
  std::printf("\n%zu tracks, %.0f s of music at %.0fx real time (music alone)\n", all.size(),
              seconds, seconds / std::max(1e-9, cpu));
  std::printf("voices: average over tracks %.1f, largest average %.1f, largest peak %d, "
              "tracks at the limit %d\n",
              sumAvg / double(all.size()), maxAvg, maxPeak, over);
  std::printf("peak dBFS %.2f..%.2f (median %.2f); RMS dBFS %.2f..%.2f (median %.2f)\n", peakLo,
              peakHi, Median(column(&Survey::peakDb)), rmsLo, rmsHi,
              Median(column(&Survey::rmsDb)));
  std::printf("limited frames %.2f..%.2f %% (median %.2f); balance L/R %.2f..%.2f dB "
              "(median %.2f)\n",
              limLo, limHi, Median(column(&Survey::limitedPercent)), balLo, balHi,
              Median(column(&Survey::balanceDb)));
  return 0;
}
