#include "music_compose.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "music_voices.h"
#include "picture.h" // Rng

namespace datagen::music {

namespace {

// ---- Small helpers over the style tables ----

template <size_t N>
int Count(const int (&list)[N]) {
  int n = 0;
  while (n < int(N) && list[n] != -1) ++n;
  return n;
}

template <size_t N>
int Pick(const int (&list)[N], Rng& r) {
  return list[r.Int(0, Count(list) - 1)];
}

template <size_t R>
std::vector<int> PickRhythm(const int (&table)[R][kMaxRhythm], Rng& r) {
  const int* row = table[r.Int(0, int(R) - 1)];
  std::vector<int> out;
  for (int k = 0; k < kMaxRhythm && row[k] != 0; ++k) out.push_back(row[k]);
  return out;
}

int Mod7(int v) { return ((v % 7) + 7) % 7; }
int FloorDiv7(int v) { return (v - Mod7(v)) / 7; }

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

int Humanize(Rng& r, int velocity) { return Clamp(velocity + r.Int(-4, 4), 60, 110); }

// ---- The synth's voices: how long notes ring, and how many voices a chord takes ----

// How long a note may keep the synth busy after its release, in voice-seconds (the seconds
// of its tail times the voices the SoundFont sounds it with), by role: a line rings on a
// little, a held chord fades into the next one, short figures stop almost at once. The drum
// kit rings a quarter as long as the SoundFont's own (cymbals still a second above -40 dB).
constexpr double kLineTail = 1.0, kHeldTail = 3.0, kFigureTail = 0.3, kTimpaniTail = 1.0;
constexpr int kDrumReleaseCents = -2400;
constexpr int kPizzicatoStrings = 45;

// Strings of many layers (four or five voices a note) play short chord figures pizzicato:
// bowed, each stab would keep five voices ringing.
int FigureProgram(int program, int compStyle) {
  return compStyle != kCompPad && CostOf(program).voices >= 4 ? kPizzicatoStrings : program;
}

// True for the voicing note that an instrument of many layers leaves out of a chord: the root,
// which the bass carries, so that the chord keeps its third and fifth.
bool LeftOut(int key, int rootKey, int program) {
  return CostOf(program).voices >= 3 && (key - rootKey) % 12 == 0;
}

// A held chord keeps the tones it shares with the next one sounding instead of striking them
// again: each note that starts within `gap` ticks of the end of the same key's note joins it.
void TieCommonTones(Part& part, int gap) {
  std::stable_sort(part.notes.begin(), part.notes.end(),
                   [](const Note& a, const Note& b) { return a.tick < b.tick; });
  std::vector<Note> out;
  for (const Note& n : part.notes) {
    auto held = std::find_if(out.rbegin(), out.rend(), [&](const Note& o) {
      return o.key == n.key && o.tick + o.length + gap >= n.tick;
    });
    if (held != out.rend())
      held->length = std::max(held->length, n.tick + n.length - held->tick);
    else
      out.push_back(n);
  }
  part.notes = std::move(out);
}

// ---- Harmony: scale steps (7 per octave, 0 = the tonic) turned into keys ----

struct Key {
  int mode;
  int tonic; // MIDI key of step 0
};

// Under the dominant of a harmonic minor key the seventh step rises to the leading tone.
int KeyOf(const Key& k, int step, int chord) {
  const int deg = Mod7(step);
  int key = k.tonic + 12 * FloorDiv7(step) + kScales[k.mode][deg];
  if (k.mode == kHarmonicMinor && chord == 4 && deg == 6) ++key;
  return key;
}

bool IsChordTone(int step, int chord) {
  const int d = Mod7(step - chord);
  return d == 0 || d == 2 || d == 4;
}

// Nearest step that belongs to the triad; ties go the preferred way (+1 up, -1 down).
int NearestChordTone(int step, int chord, int prefer = 1) {
  for (int dist = 0; dist < 4; ++dist) {
    if (IsChordTone(step + prefer * dist, chord)) return step + prefer * dist;
    if (IsChordTone(step - prefer * dist, chord)) return step - prefer * dist;
  }
  return step;
}

int NearestRoot(int step, int chord) {
  const int below = step - Mod7(step - chord);
  return step - below <= 3 ? below : below + 7;
}

// ---- Melody ----

struct MelNote {
  int start, length, step; // in sixteenths from the section start
};

std::vector<int> Contour(Rng& r, int notes) {
  constexpr int kMoves[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2, 3, -3, 1, -1, 2};
  std::vector<int> c(size_t(std::max(1, notes)), 0);
  for (size_t k = 1; k < c.size(); ++k) {
    int next = c[k - 1] + kMoves[r.Int(0, int(std::size(kMoves)) - 1)];
    if (next > 5 || next < -5) next = c[k - 1] - (next > 0 ? 1 : -1);
    c[k] = next;
  }
  return c;
}

int NoteCount(const std::vector<int>& rhythm) {
  int n = 0;
  for (int d : rhythm) n += d > 0;
  return n;
}

struct MelodyPlan {
  std::vector<int> rhythm;
  std::vector<int> contour;
};

struct MelodyShape {
  int barUnits; // sixteenths per bar
  bool waltz;
  Density density;
  int centre; // middle step of the part's range
};

MelodyPlan NewPlan(Rng& r, const MelodyShape& s) {
  MelodyPlan p;
  if (s.waltz)
    p.rhythm = PickRhythm(kRhythmsWaltz, r);
  else if (s.density == kCalm)
    p.rhythm = PickRhythm(kRhythmsCalm, r);
  else if (s.density == kMedium)
    p.rhythm = PickRhythm(kRhythmsMedium, r);
  else
    p.rhythm = PickRhythm(kRhythmsDriving, r);
  p.contour = Contour(r, NoteCount(p.rhythm));
  return p;
}

MelodyPlan CadencePlan(Rng& r, const MelodyShape& s) {
  MelodyPlan p;
  p.rhythm = s.waltz ? PickRhythm(kRhythmsWaltzCadence, r) : PickRhythm(kRhythmsCadence, r);
  p.contour = std::vector<int>(size_t(NoteCount(p.rhythm)), 0);
  return p;
}

// Keeps a step inside the range around the centre by octaves.
int InRange(int step, int centre) {
  while (step > centre + 6) step -= 7;
  while (step < centre - 6) step += 7;
  return step;
}

// One bar of melody over one chord. Strong beats and long notes sit on chord tones, the
// others pass through the scale. A cadence bar walks to its target and holds it.
int RealizeBar(const MelodyPlan& plan, int chord, int bar, int previous, int drift,
               const MelodyShape& s, int cadence /*0 none, 1 open, 2 closed*/,
               std::vector<MelNote>& out) {
  int pos = bar * s.barUnits;
  const int beatUnits = s.waltz ? 12 : 8;
  if (cadence > 0) {
    int target = NearestChordTone(previous + drift, chord, previous > s.centre ? -1 : 1);
    if (cadence == 2)
      target = NearestRoot(target, chord);
    else if (Mod7(target - chord) == 0)
      target = target + 2 <= s.centre + 6 ? target + 2 : target - 3;
    target = InRange(target, s.centre);
    const int count = NoteCount(plan.rhythm);
    const int dir = previous >= target ? 1 : -1; // approach from the side the line comes from
    int k = 0;
    for (int d : plan.rhythm) {
      if (d < 0) {
        pos -= d;
        continue;
      }
      int step = target + dir * (count - 1 - k);
      if ((pos % s.barUnits) % beatUnits == 0 && k + 1 < count)
        step = NearestChordTone(step, chord, dir);
      out.push_back({pos, d, step});
      pos += d;
      ++k;
      previous = step;
    }
    return previous;
  }
  int anchor = NearestChordTone(previous + drift, chord, drift >= 0 ? 1 : -1);
  anchor = InRange(anchor, s.centre - 1);
  size_t k = 0;
  const size_t first = out.size();
  for (int d : plan.rhythm) {
    if (d < 0) {
      pos -= d;
      continue;
    }
    int step = anchor + plan.contour[std::min(k, plan.contour.size() - 1)];
    const bool strong = (pos % s.barUnits) % 4 == 0; // every beat
    if (strong || d >= 4) step = NearestChordTone(step, chord, step >= previous ? 1 : -1);
    out.push_back({pos, d, step});
    previous = step;
    pos += d;
    ++k;
  }
  // A bar that wandered out of the range moves by an octave as a whole.
  int hi = -100, lo = 100;
  for (size_t i = first; i < out.size(); ++i) {
    hi = std::max(hi, out[i].step);
    lo = std::min(lo, out[i].step);
  }
  int shift = 0;
  if (hi > s.centre + 8)
    shift = -7;
  else if (lo < s.centre - 8)
    shift = 7;
  for (size_t i = first; i < out.size(); ++i) out[i].step += shift;
  return previous + shift;
}

// An eight-bar section: two four-bar phrases of motif, motif moved, contrast and cadence;
// the second phrase repeats the first with a new third bar and a closing cadence. The same
// letter seed gives the same tune; a later variant changes its seventh bar and ending.
std::vector<MelNote> ComposeMelody(uint64_t letterSeed, int variant, const std::vector<int>& chords,
                                   const MelodyShape& s, bool closeOnRoot) {
  Rng r(letterSeed);
  const MelodyPlan motif = NewPlan(r, s);
  const MelodyPlan contrast = NewPlan(r, s);
  MelodyPlan contrast2 = r.Unit() < 0.5 ? contrast : NewPlan(r, s);
  if (contrast2.rhythm == contrast.rhythm)
    contrast2.contour = Contour(r, NoteCount(contrast.rhythm));
  const MelodyPlan cad1 = CadencePlan(r, s);
  MelodyPlan cad2 = CadencePlan(r, s);
  const int seqDrift = r.Unit() < 0.5 ? 1 : -1;
  const int opening = r.Int(-2, 2);
  if (variant > 0) {
    Rng v(letterSeed ^ (0x51ED27ull * uint64_t(variant)));
    contrast2 = NewPlan(v, s);
    cad2 = CadencePlan(v, s);
  }
  std::vector<MelNote> out;
  const int start = s.centre + opening;
  int prev = start;
  const int bars = int(chords.size());
  for (int bar = 0; bar < bars; ++bar) {
    const int inPhrase = bar % 4;
    const bool secondPhrase = bar >= 4;
    const int chord = chords[size_t(bar)];
    // The answering phrase restates the opening from the same pitch.
    if (inPhrase == 0)
      prev = RealizeBar(motif, chord, bar, start, 0, s, 0, out);
    else if (inPhrase == 1)
      prev = RealizeBar(motif, chord, bar, prev, seqDrift, s, 0, out);
    else if (inPhrase == 2)
      prev = RealizeBar(secondPhrase ? contrast2 : contrast, chord, bar, prev, 1, s, 0, out);
    else
      prev = RealizeBar(secondPhrase ? cad2 : cad1, chord, bar, prev, -1, s,
                        secondPhrase && closeOnRoot ? 2 : 1, out);
  }
  return out;
}

// ---- Accompaniment ----

// A close triad voicing in [lo, hi] near the previous one (smooth voice leading).
std::vector<int> Voicing(const Key& key, int chord, int lo, int hi, double& centre) {
  std::vector<int> best;
  double bestDist = 1e9;
  for (int oct = -3; oct <= 2; ++oct) {
    for (int inv = 0; inv < 3; ++inv) {
      const int base = chord + 7 * oct;
      int steps[3] = {base, base + 2, base + 4};
      for (int k = 0; k < inv; ++k) steps[k] += 7;
      std::vector<int> keys;
      for (int st : steps) keys.push_back(KeyOf(key, st, chord));
      std::sort(keys.begin(), keys.end());
      if (keys.front() < lo || keys.back() > hi) continue;
      const double mean = (keys[0] + keys[1] + keys[2]) / 3.0;
      const double dist = std::fabs(mean - centre);
      if (dist < bestDist) {
        bestDist = dist;
        best = keys;
      }
    }
  }
  if (!best.empty()) centre = 0.7 * centre + 0.3 * ((best[0] + best[1] + best[2]) / 3.0);
  return best;
}

int BassRootStep(const Key& key, int chord) {
  int step = chord - 14;
  if (KeyOf(key, step, chord) > 45) step -= 7;
  if (KeyOf(key, step, chord) < 28) step += 7;
  return step;
}

struct Placed {
  int start, length, key, velocity; // start and length in sixteenths
};

void AddNote(Part& part, int barTick, const Placed& p, int gapTicks) {
  Note n;
  n.tick = barTick + p.start * kSixteenth;
  n.length = std::max(kSixteenth / 2, p.length * kSixteenth - gapTicks);
  n.key = p.key;
  n.velocity = p.velocity;
  part.notes.push_back(n);
}

void BassBar(Part& part, Rng& r, const Key& key, int chord, int nextChord, int style, bool waltz,
             int barTick) {
  const int root = BassRootStep(key, chord);
  const int nextRoot = BassRootStep(key, nextChord);
  auto tone = [&](char which) {
    switch (which) {
    case 'F': return KeyOf(key, root + 4, chord);
    case 'O': return KeyOf(key, root + 7, chord);
    case 'T': return KeyOf(key, root + 2, chord);
    case 'A': { // leads towards the next root, staying on a tone of this chord
      const int target = KeyOf(key, nextRoot, nextChord);
      int best = KeyOf(key, root + 2, chord);
      for (int t : {root + 2, root + 4, root + 7, root - 3, root + 9}) {
        const int k = KeyOf(key, t, chord);
        if (k != target && std::abs(k - target) < std::abs(best - target)) best = k;
      }
      return best;
    }
    default: return KeyOf(key, root, chord);
    }
  };
  struct Hit {
    int start, length;
    char tone;
  };
  std::vector<Hit> hits;
  switch (style) {
  case kBassWhole: hits = {{0, waltz ? 12 : 16, 'R'}}; break;
  case kBassHalf:
    hits = waltz ? std::vector<Hit>{{0, 8, 'R'}, {8, 4, 'F'}}
                 : std::vector<Hit>{{0, 8, 'R'}, {8, 8, 'F'}};
    break;
  case kBassPop:
    hits = waltz ? std::vector<Hit>{{0, 4, 'R'}, {4, 4, 'F'}, {8, 4, 'O'}}
                 : std::vector<Hit>{{0, 6, 'R'}, {6, 2, 'R'}, {8, 4, 'F'}, {12, 4, 'O'}};
    break;
  case kBassEighths: {
    const char* tones = waltz ? "RRORFO" : "RRORRRFO";
    for (int k = 0; tones[k]; ++k) hits.push_back({2 * k, 2, tones[k]});
    break;
  }
  case kBassGallop:
    for (int b = 0; b < (waltz ? 3 : 4); ++b) {
      hits.push_back({4 * b, 2, 'R'});
      hits.push_back({4 * b + 2, 1, 'R'});
      hits.push_back({4 * b + 3, 1, b == 3 ? 'O' : 'R'});
    }
    break;
  case kBassWalk:
    hits = waltz ? std::vector<Hit>{{0, 4, 'R'}, {4, 4, 'T'}, {8, 4, 'A'}}
                 : std::vector<Hit>{{0, 4, 'R'}, {4, 4, 'T'}, {8, 4, 'F'}, {12, 4, 'A'}};
    break;
  default:
    for (int k = 0; k < (waltz ? 6 : 8); ++k) hits.push_back({2 * k, 2, k % 2 ? 'O' : 'R'});
    break;
  }
  for (const Hit& h : hits) {
    const int vel = Humanize(r, h.start == 0 ? 96 : 86);
    AddNote(part, barTick, {h.start, h.length, tone(h.tone), vel}, h.length >= 8 ? 20 : 30);
  }
}

// ---- Drums ----

bool FullKit(int groove) {
  return groove != kGrooveNone && groove != kGrooveLight && groove != kGrooveSoft &&
         groove != kGrooveShaker && groove != kGrooveBossa;
}

int StepVelocity(char c) { return c == 'x' ? 104 : c == 'o' ? 88 : 66; }

// One bar of a groove. A full kit crashes into a section, plays a short snare run halfway
// through it and a tom fill (the last fillSteps sixteenths) into the next one.
void DrumBar(Part& part, Rng& r, int groove, bool waltz, bool sectionStart, int fillSteps,
             int barTick) {
  if (groove == kGrooveNone) return;
  const GrooveDef& g = waltz ? kWaltzGroove : kGrooves[groove];
  const int steps = waltz ? 12 : 16;
  const bool full = FullKit(groove);
  const int fillFrom = steps - fillSteps;
  for (int s = 0; s < steps; ++s) {
    auto hit = [&](int note, char c) {
      AddNote(part, barTick, {s, 1, note, Humanize(r, StepVelocity(c))}, 10);
    };
    if (g.kick[s] != '.') hit(36, g.kick[s]);
    if (fillSteps > 0 && full && s >= fillFrom) {
      constexpr int kToms[] = {50, 50, 48, 48, 47, 47, 45, 43};
      const int k = s - fillFrom;
      const int note = fillSteps >= 8 ? kToms[k] : 38;
      AddNote(part, barTick, {s, 1, note, Clamp(80 + 3 * k, 60, 110)}, 10);
      continue;
    }
    if (g.snare[s] != '.') hit(g.snareNote, g.snare[s]);
    if (s == 0 && sectionStart && full)
      hit(49, 'x');
    else if (g.hat[s] != '.')
      hit(g.hatNote, g.hat[s]);
  }
}

// ---- The song ----

struct Plan {
  const StyleDef* style;
  Key key;
  bool waltz;
  int barUnits;
  int tempo;
  std::string form;
};

std::string FormFor(int sections, Rng& r) {
  switch (sections) {
  case 2: return "AB";
  case 3: return r.Unit() < 0.5 ? "AAB" : "ABC";
  case 4: {
    const char* forms[] = {"AABB", "ABAC", "AABC"};
    return forms[r.Int(0, 2)];
  }
  case 5: return r.Unit() < 0.5 ? "AABAC" : "AABBC";
  case 6: return r.Unit() < 0.5 ? "AABBAC" : "ABABCC";
  case 7: return "AABBACC";
  default: return "AABBAACC";
  }
}

int LeadCentre(int program) {
  for (const LeadRange& l : kLeadRanges)
    if (l.program == program) return l.centre;
  return 72;
}

int CentreStep(const Key& key, int midiCentre) {
  return int(std::lround((midiCentre - key.tonic) * 7.0 / 12.0));
}

Part MakePart(const char* name, int channel, int program, int volume, int pan, int reverb) {
  Part p;
  p.name = name;
  p.channel = channel;
  p.program = program;
  p.volume = volume;
  p.pan = pan;
  p.reverb = reverb;
  return p;
}

Song ComposeLoop(const StyleDef& st, Rng& r, uint64_t seed, const std::string& title) {
  Song song;
  song.title = title;
  song.tempo = r.Int(st.tempoLo, st.tempoHi);
  const bool waltz = r.Int(0, 99) < st.waltzPercent;
  song.beatsPerBar = waltz ? 3 : 4;
  const int barUnits = waltz ? 12 : 16;
  Key key{Pick(st.modes, r), r.Int(55, 66)};

  // Form: eight-bar sections, as many as bring the loop near the style's length.
  const double barSeconds = song.beatsPerBar * 60.0 / song.tempo;
  int sections = std::max(2, int(std::lround(st.targetSeconds / (8 * barSeconds))));
  while (sections * 8 * barSeconds < 50.0) ++sections;
  while (sections > 2 && sections * 8 * barSeconds > 112.0) --sections;
  const std::string form = FormFor(std::min(sections, 8), r);
  song.bars = int(form.size()) * 8;

  // Progressions: the main theme starts on the tonic; the others differ from it.
  int progA = r.Int(0, 5);
  int progB = r.Int(0, kMaxProgressions - 1);
  while (progB == progA) progB = r.Int(0, kMaxProgressions - 1);
  int progC = r.Int(0, kMaxProgressions - 1);
  while (progC == progA || progC == progB) progC = r.Int(0, kMaxProgressions - 1);

  // Instruments.
  const int lead = Pick(st.leads, r);
  const int lead2 = Pick(st.leads, r);
  const int bassProgram = Pick(st.basses, r);
  const int padProgram = Pick(st.pads, r);
  const int compChoice = Pick(st.comps, r);
  const int compStyle = Pick(st.compStyles, r);
  const int compProgram = FigureProgram(compChoice, compStyle);
  const int arpProgram = Pick(st.arps, r);
  const bool hasArp = r.Int(0, 99) < st.arpPercent;
  const bool hasPad = compStyle != kCompPad && r.Int(0, 99) < (st.density == kDriving ? 45 : 70);
  const int bassStyle = Pick(st.bassStyles, r);
  const int grooveA = Pick(st.grooves, r);
  const int grooveB = r.Unit() < 0.5 ? grooveA : Pick(st.grooves, r);
  const int grooveC = grooveA == kGrooveNone   ? kGrooveNone
                      : st.density == kDriving ? kGrooveHalfTime
                                               : kGrooveSoft;
  const bool hasTimpani = r.Int(0, 99) < st.timpaniPercent;
  const bool harmonyLine = r.Unit() < 0.6;

  Part leadPart = MakePart("Melody", 0, lead, 100, 64, st.reverb);
  Part lead2Part = MakePart("Melody 2", 4, lead2, 98, 70, st.reverb);
  Part bassPart = MakePart("Bass", 1, bassProgram, 96, 64, st.reverb / 2);
  Part padPart = MakePart("Pad", 2, padProgram, 66, 40, st.reverb + 10);
  // Plucked, the strings' figures come up 4 dB to stand where the bowed ones stood.
  const int compVolume = compStyle == kCompPower ? 66 : 78;
  Part compPart = MakePart("Chords", 3, compProgram,
                           compProgram != compChoice ? compVolume * 126 / 100 : compVolume, 88,
                           st.reverb);
  Part arpPart = MakePart("Arpeggio", 5, arpProgram, 68, 28, st.reverb + 10);
  Part harmPart = MakePart("Harmony", 6, lead2, 80, 84, st.reverb);
  Part timpPart = MakePart("Timpani", 7, 47, 88, 56, st.reverb);
  Part drumPart = MakePart("Drums", kDrumChannel, 0, 100, 64, st.reverb / 2);

  // Section letters keep their own seeds, so a repeated letter plays the same tune.
  double padCentre = 64.0, compCentre = 60.0;
  int letterCount[3] = {0, 0, 0};
  for (size_t sec = 0; sec < form.size(); ++sec) {
    const int letter = form[sec] - 'A';
    const int variant = letterCount[letter]++;
    const int prog = letter == 0 ? progA : letter == 1 ? progB : progC;
    std::vector<int> chords(8);
    for (int b = 0; b < 8; ++b) chords[size_t(b)] = kProgressions[key.mode][prog][b % 4];
    const bool last = sec + 1 == form.size();
    if (last) chords[7] = kTurnaround[key.mode];
    const int firstBar = int(sec) * 8;

    // Melody: A on the first lead, B and C on the second, a step higher for B.
    const int program = letter == 0 ? lead : lead2;
    Part& mel = letter == 0 ? leadPart : lead2Part;
    MelodyShape shape{barUnits, waltz,
                      letter == 2 && st.density != kCalm ? Density(st.density - 1) : st.density,
                      CentreStep(key, LeadCentre(program)) + (letter == 1 ? 2 : 0)};
    const uint64_t letterSeed = seed * 31 + uint64_t(letter) * 7919 + 17;
    const std::vector<MelNote> tune = ComposeMelody(letterSeed, variant, chords, shape, !last);
    for (const MelNote& m : tune) {
      const int bar = m.start / barUnits;
      const int chord = chords[size_t(std::min(7, bar))];
      const int barTick = (firstBar + bar) * barUnits * kSixteenth;
      const int within = m.start - bar * barUnits;
      // Accents on the bar and the beats; B sings out a little, C holds back.
      const int lift = letter == 1 ? 4 : letter == 2 ? -6 : 0;
      const int vel = Humanize(r, lift + (within == 0 ? 100 : within % 4 == 0 ? 92 : 84));
      AddNote(mel, barTick, {within, m.length, KeyOf(key, m.step, chord), vel},
              m.length >= 8 ? 24 : 36);
      // A second voice a third (or, on the root, a fourth) below in later statements.
      if (harmonyLine && (variant > 0 || letter == 2) && st.density != kDriving) {
        int below = m.step - 2;
        if (IsChordTone(m.step, chord) && Mod7(m.step - chord) == 0) below = m.step - 3;
        AddNote(harmPart, barTick,
                {within, m.length, KeyOf(key, below, chord), Clamp(vel - 14, 60, 110)},
                m.length >= 8 ? 24 : 36);
      }
    }

    for (int b = 0; b < 8; ++b) {
      const int chord = chords[size_t(b)];
      const int next = b < 7 ? chords[size_t(b + 1)] : kProgressions[key.mode][progA][0];
      const int barTick = (firstBar + b) * barUnits * kSixteenth;
      BassBar(bassPart, r, key, chord, next, bassStyle, waltz, barTick);

      const int rootKey = KeyOf(key, chord, chord);
      if (hasPad) {
        for (int k : Voicing(key, chord, 52, 76, padCentre)) {
          const int vel = Humanize(r, 66);
          if (!LeftOut(k, rootKey, padProgram))
            AddNote(padPart, barTick, {0, barUnits, k, vel}, 12);
        }
      }
      const std::vector<int> v = Voicing(key, chord, 48, 72, compCentre);
      switch (compStyle) {
      case kCompPad:
        for (int k : v) {
          const int vel = Humanize(r, 68);
          if (!LeftOut(k, rootKey, compProgram))
            AddNote(compPart, barTick, {0, barUnits, k, vel}, 12);
        }
        break;
      case kCompPower: { // fifths in eighths; guitars add the octave
        const int root = KeyOf(key, BassRootStep(key, chord) + 7, chord);
        const bool guitar = compProgram >= 24 && compProgram <= 31;
        for (int s = 0; s < barUnits; s += 2) {
          const int vel = Humanize(r, s % 8 == 0 ? 92 : 76);
          AddNote(compPart, barTick, {s, 2, root, vel}, 40);
          AddNote(compPart, barTick, {s, 2, root + 7, vel}, 40);
          if (guitar) AddNote(compPart, barTick, {s, 2, root + 12, vel}, 40);
        }
        break;
      }
      case kCompStabs:
      case kCompOffbeat: {
        const char* rhythm = waltz ? "....x...x..."
                             : compStyle == kCompOffbeat
                                 ? "..x...x...x...x."
                                 : (b % 2 ? "x.....x...x....." : "x..x..x...x.x...");
        for (int s = 0; s < barUnits; ++s)
          if (rhythm[s] == 'x')
            for (int k : v) AddNote(compPart, barTick, {s, 2, k, Humanize(r, 80)}, 30);
        break;
      }
      default: { // broken chords: low note on the beat, the others between
        if (v.size() < 3) break;
        if (waltz) {
          AddNote(compPart, barTick, {0, 4, v[0], Humanize(r, 74)}, 20);
          for (int s : {4, 8})
            for (int k : {v[1], v[2]}) AddNote(compPart, barTick, {s, 4, k, Humanize(r, 64)}, 40);
        } else {
          const int order[8] = {0, 2, 1, 2, 0, 2, 1, 2};
          for (int s = 0; s < 8; ++s)
            AddNote(compPart, barTick,
                    {2 * s, 2, v[size_t(order[s])], Humanize(r, s % 2 ? 64 : 72)}, 10);
        }
        break;
      }
      }

      // Arpeggio in every section but the opening one.
      if (hasArp && sec > 0) {
        const int step16 = st.density == kDriving ? 1 : 2;
        const int top = CentreStep(key, 67);
        const int base = top - Mod7(top - chord);
        const int tones[6] = {base, base + 2, base + 4, base + 7, base + 4, base + 2};
        int idx = 0;
        for (int s = 0; s < barUnits; s += step16, ++idx)
          AddNote(arpPart, barTick,
                  {s, step16, KeyOf(key, tones[idx % 6], chord), Humanize(r, s % 4 == 0 ? 72 : 62)},
                  10);
      }

      if (hasTimpani) {
        const int root =
            BassRootStep(key, chord) + (KeyOf(key, BassRootStep(key, chord), chord) < 38 ? 7 : 0);
        const int tk = KeyOf(key, root, chord);
        if (b == 7) {
          for (int s = barUnits - 8; s < barUnits; ++s)
            AddNote(timpPart, barTick, {s, 1, tk, Clamp(68 + 4 * (s - barUnits + 8), 60, 104)}, 0);
        } else if (b % 2 == 0) {
          AddNote(timpPart, barTick, {0, 4, tk, Humanize(r, 92)}, 0);
        }
      }

      const int groove = letter == 0 ? grooveA : letter == 1 ? grooveB : grooveC;
      DrumBar(drumPart, r, groove, waltz, b == 0, b == 7 ? 8 : b == 3 ? 4 : 0, barTick);
    }
  }

  TieCommonTones(padPart, 12);
  if (compStyle == kCompPad) TieCommonTones(compPart, 12);
  leadPart.releaseCents = DampTo(lead, kLineTail);
  lead2Part.releaseCents = harmPart.releaseCents = DampTo(lead2, kLineTail);
  bassPart.releaseCents = DampTo(bassProgram, kFigureTail);
  padPart.releaseCents = DampTo(padProgram, kHeldTail);
  compPart.releaseCents = DampTo(compProgram, compStyle == kCompPad ? kHeldTail : kFigureTail);
  arpPart.releaseCents = DampTo(arpProgram, kFigureTail);
  timpPart.releaseCents = DampTo(timpPart.program, kTimpaniTail);
  drumPart.releaseCents = kDrumReleaseCents;
  for (Part* p : {&leadPart, &lead2Part, &harmPart, &bassPart, &padPart, &compPart, &arpPart,
                  &timpPart, &drumPart})
    if (!p->notes.empty()) song.parts.push_back(std::move(*p));
  return song;
}

// A short fanfare: a rising call, the approach to the dominant, and a held tonic chord.
Song ComposeJingle(const StyleDef& st, Rng& r, const std::string& title) {
  Song song;
  song.title = title;
  song.tempo = r.Int(st.tempoLo, st.tempoHi);
  song.beatsPerBar = 4;
  song.bars = 3;
  Key key{Pick(st.modes, r), r.Int(55, 66)};
  const int lead = Pick(st.leads, r);
  const int centre = CentreStep(key, LeadCentre(lead));
  const int pre = r.Unit() < 0.5 ? 3 : 1; // IV or ii before the dominant
  const int dominant = kTurnaround[key.mode];

  Part mel = MakePart("Melody", 0, lead, 100, 64, st.reverb);
  Part brass = MakePart("Chords", 3, Pick(st.comps, r), 76, 80, st.reverb);
  Part bass = MakePart("Bass", 1, Pick(st.basses, r), 96, 64, st.reverb / 2);
  Part timp = MakePart("Timpani", 7, 47, 90, 56, st.reverb);
  Part drums = MakePart("Drums", kDrumChannel, 0, 96, 64, st.reverb / 2);
  Part harp = MakePart("Arpeggio", 5, 46, 74, 30, st.reverb + 10);

  const int bar = 16 * kSixteenth;
  // Bar 1: the call, up the tonic triad and back a little. Shapes count triad tones upwards.
  constexpr int kCalls[][6] = {
      {2, 2, 2, 2, 8, 0}, {3, 1, 4, 8, 0, 0}, {2, 2, 4, 4, 4, 0}, {4, 2, 2, 8, 0, 0}};
  constexpr int kShapes[][5] = {{0, 1, 2, 3, 2}, {0, 1, 2, 1, 2}, {0, 0, 1, 2, 3}, {2, 1, 2, 3, 2}};
  const int callIndex = r.Int(0, 3);
  const int* call = kCalls[callIndex];
  const int* shape = kShapes[r.Int(0, 3)];
  const int base = NearestRoot(centre - 3, 0);
  auto triadTone = [base](int i) { return base + 7 * (i / 3) + 2 * (i % 3); };
  int step = base;
  int pos = 0;
  for (int k = 0; call[k]; ++k) {
    step = triadTone(shape[k]);
    AddNote(mel, 0, {pos, call[k], KeyOf(key, step, 0), Humanize(r, k == 0 ? 100 : 92)}, 30);
    pos += call[k];
  }
  // Bar 2: two chords, the line turning around the call's last note.
  for (int half = 0; half < 2; ++half) {
    const int chord = half == 0 ? pre : dominant;
    for (int q = 0; q < 2; ++q) {
      step = NearestChordTone(step + (q == 0 ? -1 : 1), chord, q == 0 ? -1 : 1);
      AddNote(mel, bar, {8 * half + 4 * q, 4, KeyOf(key, step, chord), Humanize(r, 96)}, 30);
    }
  }
  // Bar 3: the tonic held.
  const int final = NearestRoot(step + 1, 0);
  AddNote(mel, 2 * bar, {0, 12, KeyOf(key, final, 0), 96}, 0);

  double centreV = 62.0;
  const int chordsAt[4][2] = {{0, 0}, {16, pre}, {24, dominant}, {32, 0}};
  for (int c = 0; c < 4; ++c) {
    const int at = chordsAt[c][0], chord = chordsAt[c][1];
    const int length = c == 0 ? 16 : c == 3 ? 12 : 8;
    for (int k : Voicing(key, chord, 52, 76, centreV))
      if (!LeftOut(k, KeyOf(key, chord, chord), brass.program))
        AddNote(brass, 0, {at, length, k, c == 3 ? 90 : 84}, c == 3 ? 0 : 30);
    const int root = BassRootStep(key, chord);
    AddNote(bass, 0, {at, length, KeyOf(key, root, chord), 96}, c == 3 ? 0 : 30);
    const int tk = KeyOf(key, root + (KeyOf(key, root, chord) < 38 ? 7 : 0), chord);
    AddNote(timp, 0, {at, 2, tk, 96}, 0);
  }
  for (int s = 8; s < 16; ++s) {
    AddNote(drums, bar, {s, 1, 38, Clamp(66 + 5 * (s - 8), 60, 104)}, 10);
  }
  AddNote(drums, 2 * bar, {0, 1, 36, 104}, 0);
  AddNote(drums, 2 * bar, {0, 8, 49, 104}, 0);
  if (r.Unit() < 0.5) { // a harp sweep under the call
    for (int s = 0; s < 8; ++s)
      AddNote(harp, 0,
              {8 + s, 1, KeyOf(key, NearestChordTone(centre - 7 + 2 * s, 0), 0),
               Clamp(64 + 4 * s, 60, 100)},
              0);
  }
  mel.releaseCents = DampTo(lead, kLineTail);
  brass.releaseCents = DampTo(brass.program, kHeldTail);
  bass.releaseCents = DampTo(bass.program, kFigureTail);
  timp.releaseCents = DampTo(timp.program, kTimpaniTail);
  drums.releaseCents = kDrumReleaseCents;
  harp.releaseCents = DampTo(harp.program, kFigureTail);
  for (Part* p : {&mel, &brass, &bass, &timp, &drums, &harp})
    if (!p->notes.empty()) song.parts.push_back(std::move(*p));
  return song;
}

} // namespace

Song Compose(Mood mood, uint64_t seed, const std::string& title) {
  const StyleDef& st = kStyles[int(mood)];
  // SplitMix64 finaliser: neighbouring seeds start far apart.
  seed += 0x9E3779B97F4A7C15ull;
  seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ull;
  seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBull;
  seed ^= seed >> 31;
  Rng r(seed);
  if (mood == Mood::Jingle) return ComposeJingle(st, r, title);
  Song song = ComposeLoop(st, r, seed, title);
  FitVoiceBudget(song);
  return song;
}

} // namespace datagen::music
