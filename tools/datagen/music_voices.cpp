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

// Keeps the notes for which keep(note) holds.
template <typename Keep>
void KeepNotes(Part& part, Keep keep) {
  std::vector<Note> kept;
  for (const Note& n : part.notes)
    if (keep(n)) kept.push_back(n);
  part.notes = std::move(kept);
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

// The pad keeps the top note of each chord: one line that moves by the smallest steps.
bool PadToLine(Song& song) {
  Part* pad = FindPart(song, "Pad");
  if (pad == nullptr) return false;
  KeepTopNotes(*pad, 1);
  return true;
}

// The chords keep their top two notes (the bass holds the root).
bool ChordsToTwo(Song& song) {
  Part* chords = FindPart(song, "Chords");
  if (chords == nullptr) return false;
  KeepTopNotes(*chords, 2);
  return true;
}

// The drums keep time on the closed hi-hat in place of the ride, whose every stroke rings on
// for seconds.
bool RideToHat(Song& song) {
  Part* drums = FindPart(song, "Drums");
  if (drums == nullptr) return false;
  for (Note& n : drums->notes)
    if (n.key == kRide) n.key = kClosedHat;
  return true;
}

// The chords become one held line at their top.
bool ChordsToLine(Song& song) {
  Part* chords = FindPart(song, "Chords");
  if (chords == nullptr) return false;
  KeepTopNotes(*chords, 1);
  return true;
}

// The arpeggio plays every other note of its figure, each held twice as long.
bool HalveArpeggio(Song& song) {
  Part* arp = FindPart(song, "Arpeggio");
  if (arp == nullptr || arp->notes.size() < 2) return false;
  int step = 1 << 30;
  for (size_t i = 1; i < arp->notes.size(); ++i)
    if (arp->notes[i].tick > arp->notes[i - 1].tick)
      step = std::min(step, arp->notes[i].tick - arp->notes[i - 1].tick);
  if (step > kSixteenth) return false; // already in eighths or slower
  KeepNotes(*arp, [step](const Note& n) { return (n.tick / step) % 2 == 0; });
  for (Note& n : arp->notes) n.length += step;
  return true;
}

// A part leaves the song (the harmony line that doubles the melody, the pad under the chords).
template <const char* kName>
bool Drop(Song& song) {
  Part* part = FindPart(song, kName);
  if (part == nullptr) return false;
  part->notes.clear();
  return true;
}
constexpr char kPad[] = "Pad", kHarmony[] = "Harmony", kArpeggio[] = "Arpeggio";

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
  for (bool (*thin)(Song&) : {PadToLine, ChordsToTwo, HalveArpeggio, Drop<kHarmony>, Drop<kPad>,
                              Drop<kArpeggio>, RideToHat, ChordsToLine}) {
    const VoiceEstimate e = EstimateVoices(song);
    if (e.average <= kVoiceBudgetAverage && e.peak <= kVoiceBudgetPeak) return;
    thin(song);
  }
}

} // namespace datagen::music
