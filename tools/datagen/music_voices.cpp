#include "music_voices.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace datagen::music {

namespace {

constexpr int kRide = 51, kClosedHat = 42;

SoundCost DrumCost(int key) {
  for (const DrumTail& d : kDrumTails)
    if (d.key == key) return {1, d.tail};
  return {1, 0.05};
}

Part* FindPart(Song& song, const char* name) {
  for (Part& p : song.parts)
    if (p.name == name) return &p;
  return nullptr;
}

// Keeps at most `count` notes of the part sounding at once, the highest of those that start
// together first (the top of each chord; a note held over from the last chord stays).
void KeepTopNotes(Part& part, int count) {
  std::vector<Note> notes = part.notes;
  std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.key > b.key;
  });
  std::vector<Note> kept;
  for (const Note& n : notes) {
    const int sounding = int(std::count_if(kept.begin(), kept.end(), [&](const Note& k) {
      return k.tick + k.length > n.tick;
    }));
    if (sounding < count) kept.push_back(n);
  }
  part.notes = std::move(kept);
}

constexpr char kPad[] = "Pad", kChords[] = "Chords", kHarmony[] = "Harmony",
               kArpeggio[] = "Arpeggio", kDrums[] = "Drums";

// The part keeps at most kCount notes sounding at once, the top ones: the pad as one line that
// moves by the smallest steps, the chords as two notes (the bass holds the root) or one line.
template <const char* kName, int kCount>
void KeepTop(Song& song) {
  if (Part* part = FindPart(song, kName)) KeepTopNotes(*part, kCount);
}

// The part leaves the song (the harmony line that doubles the melody, the pad under the chords,
// the arpeggio).
template <const char* kName>
void Drop(Song& song) {
  if (Part* part = FindPart(song, kName)) part->notes.clear();
}

// The drums keep time on the closed hi-hat in place of the ride, whose every stroke rings on
// for seconds.
void RideToHat(Song& song) {
  if (Part* drums = FindPart(song, kDrums))
    for (Note& n : drums->notes)
      if (n.key == kRide) n.key = kClosedHat;
}

// The arpeggio plays every other note of its figure, each held twice as long.
void HalveArpeggio(Song& song) {
  Part* arp = FindPart(song, kArpeggio);
  if (arp == nullptr || arp->notes.size() < 2) return;
  int step = 1 << 30;
  for (size_t i = 1; i < arp->notes.size(); ++i)
    if (arp->notes[i].tick > arp->notes[i - 1].tick)
      step = std::min(step, arp->notes[i].tick - arp->notes[i - 1].tick);
  if (step > kSixteenth) return; // already in eighths or slower
  std::vector<Note> kept;
  for (Note n : arp->notes)
    if ((n.tick / step) % 2 == 0) {
      n.length += step;
      kept.push_back(n);
    }
  arp->notes = std::move(kept);
}

} // namespace

SoundCost CostOf(int program) { return kProgramCosts[program & 127]; }

int DampTo(int program, double voiceSeconds) {
  const SoundCost c = CostOf(program);
  const double wanted = voiceSeconds / c.voices;
  if (c.tail <= wanted) return 0;
  return -100 * int(std::lround(12.0 * std::log2(c.tail / wanted)));
}

VoiceEstimate EstimateVoices(const Song& song) {
  const double secondsPerTick = 60.0 / (double(song.tempo) * kPpq);
  const double loop = double(song.bars) * BarTicks(song) * secondsPerTick;
  std::vector<std::pair<double, int>> changes; // (time, voices started or ended)
  double voiceSeconds = 0;
  auto add = [&](double from, double to, int voices) {
    changes.push_back({from, voices});
    changes.push_back({to, -voices});
  };
  for (const Part& part : song.parts) {
    const double damping = std::exp2(part.releaseCents / 1200.0);
    for (const Note& n : part.notes) {
      const SoundCost c = part.channel == kDrumChannel ? DrumCost(n.key) : CostOf(part.program);
      const double start = n.tick * secondsPerTick;
      const double end = std::min(loop, (n.tick + n.length) * secondsPerTick) + c.tail * damping;
      voiceSeconds += c.voices * (end - start);
      add(start, std::min(end, loop), c.voices);
      if (end > loop) add(0, end - loop, c.voices);
    }
  }
  std::sort(changes.begin(), changes.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first
                                                                        : a.second < b.second; });
  VoiceEstimate e;
  int now = 0;
  for (const auto& [at, voices] : changes) e.peak = std::max(e.peak, now += voices);
  e.average = loop > 0 ? voiceSeconds / loop : 0;
  return e;
}

void FitVoiceBudget(Song& song) {
  for (void (*thin)(Song&) : {KeepTop<kPad, 1>, KeepTop<kChords, 2>, HalveArpeggio, Drop<kHarmony>,
                              Drop<kPad>, Drop<kArpeggio>, RideToHat, KeepTop<kChords, 1>}) {
    const VoiceEstimate e = EstimateVoices(song);
    if (e.average <= kVoiceBudgetAverage && e.peak <= kVoiceBudgetPeak) break;
    thin(song);
  }
  song.parts.erase(std::remove_if(song.parts.begin(), song.parts.end(),
                                  [](const Part& p) { return p.notes.empty(); }),
                   song.parts.end());
}

} // namespace datagen::music
