// The sound effects of "データ/効果音": each file synthesised from a recipe for its family
// (explosion, whoosh, shot, ...). The number in a name picks the family member (its own seed);
// the suffixes _a, _b, _c and r are variants of one member: pitched up, pitched down, with an
// echo tail, and run backwards into the forward sound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "datagen.h"
#include "sounds_synth.h"

namespace datagen {

namespace {

using namespace sfx;

// The enumerator order is the index into FamName's kNames, so a new family must take the same
// position in both.
enum class Fam {
  Bosu, Don, Bom, Crash, Gun, Shoot, Swing, Hit, Fire, Freeze, Buble, Water, Rain, Warp, Eco,
  Unari, Jya, Whip, Mecha, Animal, Voice, Power, Bell, Arrow, Smoke, Pyoro, Biri, Coin, Cursor,
  Weapon, Beep, Alarm, Noise, Sha
};

struct SoundFile {
  const char* name;
  Fam fam;
  int number;
  char variant; // 0 plain, 'a' higher, 'b' lower, 'c' echo tail, 'r' reversed lead-in
};

// Every distinct file of the sound table (several table entries share one file).
constexpr SoundFile kSoundFiles[] = {
    {"alarm01", Fam::Alarm, 1, 0},      {"animal00", Fam::Animal, 0, 0},
    {"animal01", Fam::Animal, 1, 0},    {"arrow00", Fam::Arrow, 0, 0},
    {"arrow02", Fam::Arrow, 2, 0},      {"beep14", Fam::Beep, 14, 0},
    {"bell03", Fam::Bell, 3, 0},        {"biri02", Fam::Biri, 2, 0},
    {"biri03", Fam::Biri, 3, 0},        {"bom11", Fam::Bom, 11, 0},
    {"bom13", Fam::Bom, 13, 0},         {"bom13_c", Fam::Bom, 13, 'c'},
    {"bom14", Fam::Bom, 14, 0},         {"bom15", Fam::Bom, 15, 0},
    {"bom20_a", Fam::Bom, 20, 'a'},     {"bom29", Fam::Bom, 29, 0},
    {"bom34", Fam::Bom, 34, 0},         {"bosu00", Fam::Bosu, 0, 0},
    {"bosu11_c", Fam::Bosu, 11, 'c'},   {"bosu17", Fam::Bosu, 17, 0},
    {"bosu20", Fam::Bosu, 20, 0},       {"bosu30", Fam::Bosu, 30, 0},
    {"buble01", Fam::Buble, 1, 0},      {"buble02", Fam::Buble, 2, 0},
    {"buble03", Fam::Buble, 3, 0},      {"coin06", Fam::Coin, 6, 0},
    {"crash16_c", Fam::Crash, 16, 'c'}, {"cursor00_a", Fam::Cursor, 0, 'a'},
    {"cursor18", Fam::Cursor, 18, 0},   {"don00", Fam::Don, 0, 0},
    {"don15", Fam::Don, 15, 0},         {"don20", Fam::Don, 20, 0},
    {"eco00", Fam::Eco, 0, 0},          {"eco03", Fam::Eco, 3, 0},
    {"fire02", Fam::Fire, 2, 0},        {"freeze00", Fam::Freeze, 0, 0},
    {"freeze02", Fam::Freeze, 2, 0},    {"gun10", Fam::Gun, 10, 0},
    {"gun11", Fam::Gun, 11, 0},         {"gun11_r", Fam::Gun, 11, 'r'},
    {"gun12", Fam::Gun, 12, 0},         {"hit00", Fam::Hit, 0, 0},
    {"hit01", Fam::Hit, 1, 0},          {"hit27", Fam::Hit, 27, 0},
    {"hit81", Fam::Hit, 81, 0},         {"jya01", Fam::Jya, 1, 0},
    {"mecha13_a", Fam::Mecha, 13, 'a'}, {"mecha15", Fam::Mecha, 15, 0},
    {"mecha20", Fam::Mecha, 20, 0},     {"mecha33", Fam::Mecha, 33, 0},
    {"noise15", Fam::Noise, 15, 0},     {"noise20", Fam::Noise, 20, 0},
    {"power21", Fam::Power, 21, 0},     {"power36", Fam::Power, 36, 0},
    {"power39", Fam::Power, 39, 0},     {"pyoro28", Fam::Pyoro, 28, 0},
    {"pyoro30", Fam::Pyoro, 30, 0},     {"rain01", Fam::Rain, 1, 0},
    {"sha00", Fam::Sha, 0, 0},          {"sha_5", Fam::Sha, 5, 0},
    {"shoot09", Fam::Shoot, 9, 0},      {"shoot13", Fam::Shoot, 13, 0},
    {"shoot19", Fam::Shoot, 19, 0},     {"shoot21", Fam::Shoot, 21, 0},
    {"shoot22", Fam::Shoot, 22, 0},     {"smoke00", Fam::Smoke, 0, 0},
    {"swing00", Fam::Swing, 0, 0},      {"swing02", Fam::Swing, 2, 0},
    {"swing03", Fam::Swing, 3, 0},      {"swing04", Fam::Swing, 4, 0},
    {"swing06_r", Fam::Swing, 6, 'r'},  {"swing07", Fam::Swing, 7, 0},
    {"swing10", Fam::Swing, 10, 0},     {"swing10r", Fam::Swing, 10, 'r'},
    {"swing15", Fam::Swing, 15, 0},     {"swing16", Fam::Swing, 16, 0},
    {"swing22", Fam::Swing, 22, 0},     {"swing23_a", Fam::Swing, 23, 'a'},
    {"swing27", Fam::Swing, 27, 0},     {"swing29", Fam::Swing, 29, 0},
    {"swing34", Fam::Swing, 34, 0},     {"swing36_a", Fam::Swing, 36, 'a'},
    {"swing36_b", Fam::Swing, 36, 'b'}, {"swing37_b", Fam::Swing, 37, 'b'},
    {"swing38", Fam::Swing, 38, 0},     {"swing40_a", Fam::Swing, 40, 'a'},
    {"swing41", Fam::Swing, 41, 0},     {"unari00", Fam::Unari, 0, 0},
    {"voice011", Fam::Voice, 11, 0},    {"voice033", Fam::Voice, 33, 0},
    {"warp01", Fam::Warp, 1, 0},        {"warp02", Fam::Warp, 2, 0},
    {"water01_b", Fam::Water, 1, 'b'},  {"water02", Fam::Water, 2, 0},
    {"weapon00", Fam::Weapon, 0, 0},    {"whip00", Fam::Whip, 0, 0},
};

// What a recipe gets: r draws the member's shape (shared by its variants), n draws noise
// (own per file), p scales pitch and len scales duration.
struct Ctx {
  Rng& r;
  Rng& n;
  // Recipes branch on the member number as well as seeding from it: Freeze adds a crack from 2,
  // Mecha switches to a servo from 30, and Warp and Voice test its parity.
  int number;
  double p;
  double len;
};

// A pitched note with a soft attack, exponential decay and a faded end.
Wave Note(double seconds, Shape shape, double f0, double f1, double tau, double attack = 0.004) {
  Wave w = Osc(seconds, shape, f0, f1);
  Perc(w, attack, tau);
  const size_t fade = std::min(w.size(), size_t(Samples(0.006)));
  // Ramps the last fade samples (Samples(0.006), or the whole wave if it is shorter) linearly down
  // to 0. i counts back from the final sample, so that sample ends at 0.
  for (size_t i = 0; i < fade; ++i) w[w.size() - 1 - i] *= double(i) / double(fade);
  return w;
}

// The noise comes from c.n, seeded per file, so filtered noise differs even between variants of
// one member, while the member's c.r draws stay shared.
Wave FilteredNoise(Ctx& c, double seconds, double c0, double c1, double q) {
  Wave w = Noise(seconds, c.n);
  BandPass(w, c0, c1, q);
  Normalize(w, 1.0);
  return w;
}

// A short bright click of noise, for transients.
Wave Click(Ctx& c, double seconds, double cut) {
  // A click draws only from c.n, so adding or removing clicks never shifts the member's c.r draws.
  Wave w = Noise(seconds, c.n);
  HighPass(w, cut, cut);
  Perc(w, 0.0005, seconds * 0.25);
  Normalize(w, 1.0);
  return w;
}

Wave MetalHit(Ctx& c, double base, double tau) {
  std::vector<Partial> parts;
  // Six partials above base, each ratio jittered by ±3%, with a random level and a third value
  // from tau scaled by 0.5 to 1.2. Each call takes eighteen c.r draws in a fixed order.
  const double ratios[] = {1.0, 1.47, 2.09, 2.56, 3.37, 4.21};
  for (double k : ratios) parts.push_back({base * k * c.r.Range(0.97, 1.03), c.r.Range(0.4, 1.0),
                                           tau * c.r.Range(0.5, 1.2)});
  Wave w = Partials(tau * 5.0, parts);
  Perc(w, 0.0008, tau * 2.0);
  Normalize(w, 1.0);
  return w;
}

// Every c.r draw advances the member's shape generator. Inserting, removing or reordering one
// changes every later draw of that member, and so all of its variants, which match only because
// they make the same calls.
Wave Bosu(Ctx& c) {
  const double seconds = c.r.Range(0.28, 0.42) * c.len;
  const double f0 = c.r.Range(150, 220) * c.p, f1 = c.r.Range(40, 60) * c.p;
  Wave thump = Osc(seconds, Shape::Sine, f0, f1, 0.6);
  Perc(thump, 0.003, c.r.Range(0.06, 0.1) * c.len);
  Wave puff = Noise(seconds, c.n);
  const double open = c.r.Range(1400, 2400) * c.p, shut = c.r.Range(200, 400);
  LowPass(puff, open, shut);
  Perc(puff, 0.002, c.r.Range(0.05, 0.09) * c.len);
  Normalize(puff, 1.0);
  MixIn(thump, puff, 0.8);
  return thump;
}

Wave Don(Ctx& c) {
  const double seconds = c.r.Range(0.7, 0.95) * c.len;
  const double f0 = c.r.Range(95, 130) * c.p, f1 = c.r.Range(32, 42) * c.p;
  Wave body = Osc(seconds, Shape::Sine, f0, f1, 0.5);
  Perc(body, 0.004, c.r.Range(0.18, 0.26) * c.len);
  Drive(body, 2.5);
  Wave rumble = Noise(seconds, c.n);
  LowPass(rumble, c.r.Range(700, 1100) * c.p, 120);
  Perc(rumble, 0.002, c.r.Range(0.1, 0.16));
  Normalize(rumble, 1.0);
  MixIn(body, rumble, 0.7);
  MixIn(body, Click(c, 0.012, 2500), 0.35);
  return body;
}

Wave Bom(Ctx& c) {
  const double seconds = c.r.Range(0.85, 1.2) * c.len;
  Wave blast = Noise(seconds, c.n);
  const double open = c.r.Range(2500, 4200) * c.p, shut = c.r.Range(120, 220);
  LowPass(blast, open, shut);
  Perc(blast, 0.005, c.r.Range(0.25, 0.4) * c.len);
  Normalize(blast, 1.0);
  Wave rumble = Osc(seconds, Shape::Sine, c.r.Range(60, 85) * c.p, 32, 0.7);
  Perc(rumble, 0.01, c.r.Range(0.3, 0.45) * c.len);
  MixIn(blast, rumble, 0.6);
  const int crackles = c.r.Int(14, 30);
  for (int k = 0; k < crackles; ++k) {
    // Raising Unit() to the power 1.5 pushes crackles towards the start of the first 55%: a draw
    // of 0.5 lands at 0.354 × 0.55, about 19% of the length.
    const double at = seconds * 0.55 * std::pow(c.r.Unit(), 1.5);
    const double length = c.r.Range(0.004, 0.012), cut = c.r.Range(1500, 4000);
    // Later crackles are quieter: a crackle at 19% of the length has its drawn gain scaled by
    // 0.81.
    const double gain = c.r.Range(0.15, 0.45) * (1.0 - at / seconds);
    MixIn(blast, Click(c, length, cut), gain, at);
  }
  Drive(blast, 1.6);
  return blast;
}

Wave Crash(Ctx& c) {
  const double seconds = c.r.Range(0.8, 1.1) * c.len;
  Wave hiss = Noise(seconds, c.n);
  HighPass(hiss, 2500 * c.p, 4000 * c.p);
  Perc(hiss, 0.002, 0.3 * c.len);
  Normalize(hiss, 1.0);
  MixIn(hiss, MetalHit(c, c.r.Range(380, 520) * c.p, 0.12), 0.7);
  Wave thud = Note(0.3, Shape::Sine, 160 * c.p, 55, 0.07);
  MixIn(hiss, thud, 0.6);
  return hiss;
}

Wave Gun(Ctx& c) {
  const double seconds = c.r.Range(0.2, 0.3) * c.len;
  const double c0 = c.r.Range(1500, 2600) * c.p, c1 = c.r.Range(400, 700) * c.p;
  Wave bang = FilteredNoise(c, seconds, c0, c1, 1.4);
  Perc(bang, 0.001, c.r.Range(0.03, 0.05) * c.len);
  const double f0 = c.r.Range(700, 1100) * c.p, f1 = c.r.Range(90, 140) * c.p;
  Wave snap = Note(0.12, Shape::Square, f0, f1, 0.03);
  MixIn(bang, snap, 0.45);
  MixIn(bang, Note(0.15, Shape::Sine, 170 * c.p, 55, 0.045), 0.6);
  MixIn(bang, Click(c, 0.008, 3000), 0.5);
  return bang;
}

Wave Shoot(Ctx& c) {
  const double seconds = c.r.Range(0.16, 0.32) * c.len;
  const double f0 = c.r.Range(1200, 2300) * c.p, f1 = c.r.Range(180, 480) * c.p;
  // The waveform is chosen by a c.r coin flip, so all variants of a member share it.
  const Shape shape = c.r.Unit() < 0.5 ? Shape::Square : Shape::Saw;
  Wave zap = Osc(seconds, shape, f0, f1, c.r.Range(0.4, 0.8));
  LowPass(zap, 7000, 2500);
  Perc(zap, 0.002, seconds * 0.4);
  const double ratio = c.r.Range(1.4, 2.6), index = c.r.Range(2.0, 4.0);
  Wave ring = Fm(seconds, f0 * 0.5, f1, ratio, index, 0.2);
  Perc(ring, 0.002, seconds * 0.3);
  MixIn(zap, ring, 0.5);
  return zap;
}

Wave Swing(Ctx& c) {
  const double seconds = c.r.Range(0.22, 0.42) * c.len;
  double c0 = c.r.Range(350, 900) * c.p, c1 = c.r.Range(1800, 4200) * c.p;
  // About 30% of members swap the two cut-offs handed to FilteredNoise, reversing the order of the
  // band's two values.
  if (c.r.Unit() < 0.3) std::swap(c0, c1);
  const double peak = c.r.Range(0.3, 0.6);
  Wave air = FilteredNoise(c, seconds, c0, c1, c.r.Range(1.5, 4.0));
  Swell(air, peak, 1.5);
  // Blade slashes ring with a short metallic edge at the fastest point.
  if (c.r.Unit() < 0.45) {
    const double f = c.r.Range(2400, 3600) * c.p;
    Wave edge = Partials(0.25, {{f, 1.0, 0.09}, {f * 1.46, 0.6, 0.07}, {f * 2.1, 0.35, 0.05}});
    Perc(edge, 0.002, 0.06);
    // The edge goes in at seconds × peak, the same fraction that is passed to Swell.
    MixIn(air, edge, 0.5, seconds * peak);
  }
  return air;
}

Wave Hit(Ctx& c) {
  const double seconds = c.r.Range(0.15, 0.25) * c.len;
  Wave body = FilteredNoise(c, seconds, c.r.Range(500, 900) * c.p, 300, 1.2);
  Perc(body, 0.001, c.r.Range(0.02, 0.04));
  MixIn(body, Note(seconds, Shape::Sine, c.r.Range(200, 260) * c.p, 70, 0.05), 0.8);
  MixIn(body, Click(c, 0.01, 1500), 0.6);
  return body;
}

Wave Fire(Ctx& c) {
  const double seconds = c.r.Range(0.75, 0.95) * c.len;
  Wave roar = Noise(seconds, c.n);
  LowPass(roar, 1400 * c.p, 500 * c.p);
  Normalize(roar, 1.0);
  Tremolo(roar, c.r.Range(7, 11), 0.4);
  Swell(roar, 0.25);
  // Eighteen crackles at random times from 20 ms up to 80% of the length, their noise from c.n.
  for (int k = 0; k < 18; ++k) {
    const double cut = c.r.Range(1200, 3000), gain = c.r.Range(0.1, 0.3);
    const double at = c.r.Range(0.02, seconds * 0.8);
    MixIn(roar, Click(c, 0.006, cut), gain, at);
  }
  return roar;
}

Wave Freeze(Ctx& c) {
  const double seconds = c.r.Range(0.8, 1.0) * c.len;
  Wave frost = Noise(seconds, c.n);
  HighPass(frost, 5000, 5000);
  Normalize(frost, 1.0);
  Swell(frost, 0.2);
  Gain(frost, 0.25);
  const int tinkles = c.r.Int(9, 14);
  for (int k = 0; k < tinkles; ++k) {
    const double f = c.r.Range(1800, 4800) * c.p;
    Wave ping = Partials(0.2, {{f, 1.0, 0.05}, {f * 2.76, 0.35, 0.025}});
    Perc(ping, 0.001, 0.06);
    const double gain = c.r.Range(0.3, 0.6), at = c.r.Range(0.0, seconds * 0.6);
    MixIn(frost, ping, gain, at);
  }
  if (c.number >= 2) MixIn(frost, Click(c, 0.03, 2500), 0.8); // the crack of forming ice
  return frost;
}

Wave Bubbles(Ctx& c, int count, double spread) {
  // The buffer is spread + 0.1 s long. The last bloop starts by spread and lasts at most 0.07 s.
  Wave w = Silence(spread + 0.1);
  for (int k = 0; k < count; ++k) {
    const double f0 = c.r.Range(250, 600) * c.p;
    const double seconds = c.r.Range(0.04, 0.07);
    // Each bloop glides from f0 up to two to three times f0.
    Wave bloop = Note(seconds, Shape::Sine, f0, f0 * c.r.Range(2.0, 3.0), 0.025, 0.003);
    const double gain = c.r.Range(0.5, 1.0), at = c.r.Range(0.0, spread);
    MixIn(w, bloop, gain, at);
  }
  return w;
}

Wave Buble(Ctx& c) {
  const int count = c.r.Int(5, 10);
  return Bubbles(c, count, c.r.Range(0.3, 0.5) * c.len);
}

Wave Water(Ctx& c) {
  const double seconds = c.r.Range(0.5, 0.7) * c.len;
  Wave splash = FilteredNoise(c, seconds, c.r.Range(2600, 3600) * c.p, 600 * c.p, 1.2);
  Perc(splash, 0.005, 0.15 * c.len);
  // Four bubbles are spread over 60% of the splash and mixed in 80 ms after its start.
  MixIn(splash, Bubbles(c, 4, seconds * 0.6), 0.5, 0.08);
  return splash;
}

Wave Rain(Ctx& c) {
  const double seconds = c.r.Range(0.9, 1.1) * c.len;
  Wave w = Noise(seconds, c.n);
  HighPass(w, 2000, 2000);
  Normalize(w, 1.0);
  Swell(w, 0.5);
  Gain(w, 0.15);
  for (int k = 0; k < 60; ++k) {
    const double f = c.r.Range(1500, 4000) * c.p;
    Wave drop = Note(0.03, Shape::Sine, f, f * 0.7, 0.008, 0.001);
    // Drops start at least 50 ms before the end, and each lasts 30 ms.
    const double gain = c.r.Range(0.2, 0.7), at = c.r.Range(0.0, seconds - 0.05);
    MixIn(w, drop, gain, at);
  }
  return w;
}

Wave Warp(Ctx& c) {
  const double seconds = c.r.Range(0.65, 0.9) * c.len;
  double f0 = c.r.Range(180, 260) * c.p, f1 = c.r.Range(1300, 1900) * c.p;
  // Even members swap f0 and f1, so warp02 runs the pair in the opposite order to warp01.
  if (c.number % 2 == 0) std::swap(f0, f1);
  Wave w = Fm(seconds, f0, f1, c.r.Range(0.45, 0.6), 4.0, 1.0);
  Tremolo(w, c.r.Range(10, 16), 0.5);
  Wave sine = Osc(seconds, Shape::Sine, f0 * 0.5, f1 * 0.5, 1.0, 0.03, 7);
  MixIn(w, sine, 0.5);
  Swell(w, 0.4);
  return w;
}

Wave Eco(Ctx& c) {
  Wave w;
  if (c.number >= 3) { // a bright two-note chime
    const double a = 1046.5 * c.p, b = 1568.0 * c.p;
    Wave n1 = Partials(0.35, {{a, 1.0, 0.12}, {a * 2, 0.25, 0.06}});
    Wave n2 = Partials(0.5, {{b, 1.0, 0.16}, {b * 2, 0.25, 0.08}});
    Perc(n1, 0.002, 0.12);
    Perc(n2, 0.002, 0.16);
    MixIn(w, n1, 0.8);
    MixIn(w, n2, 1.0, 0.07);
    Echo(w, 0.09, 0.35, 3);
  } else { // a hollow ping trailing away
    const double f = c.r.Range(600, 800) * c.p;
    w = Partials(0.3, {{f, 1.0, 0.08}, {f * 1.5, 0.4, 0.05}, {f * 3, 0.2, 0.03}});
    Perc(w, 0.002, 0.08);
    Echo(w, 0.13, 0.55, 5);
  }
  return w;
}

Wave Unari(Ctx& c) {
  const double seconds = c.r.Range(0.8, 1.0) * c.len;
  const double f0 = c.r.Range(60, 80) * c.p, f1 = c.r.Range(85, 100) * c.p;
  Wave growl = Osc(seconds, Shape::Saw, f0, f1, 1.0, 0.05, 6.0);
  MixIn(growl, Osc(seconds, Shape::Saw, 61 * c.p, 87 * c.p, 1.0, 0.04, 5.3), 0.7);
  LowPass(growl, 500, 1200);
  Drive(growl, 2.0);
  Swell(growl, 0.4);
  return growl;
}

Wave Jya(Ctx& c) {
  const double seconds = c.r.Range(0.3, 0.4) * c.len;
  Wave w = FilteredNoise(c, seconds, 3500 * c.p, 2400 * c.p, 2.0);
  Tremolo(w, c.r.Range(35, 45), 0.8);
  Perc(w, 0.005, seconds * 0.35);
  return w;
}

Wave Whip(Ctx& c) {
  const double swish = c.r.Range(0.15, 0.2) * c.len;
  Wave w = FilteredNoise(c, swish, 600 * c.p, 5000 * c.p, 3.0);
  Rise(w, 0.005);
  Gain(w, 0.6);
  MixIn(w, Click(c, 0.04, 2000), 1.0, swish);
  MixIn(w, Note(0.05, Shape::Sine, 1600 * c.p, 900, 0.01, 0.0005), 0.4, swish);
  return w;
}

Wave Mecha(Ctx& c) {
  Wave w;
  if (c.number >= 30) { // a servo winding up, ending in a clunk
    const double seconds = c.r.Range(0.3, 0.4) * c.len;
    Wave servo = Osc(seconds, Shape::Saw, 180 * c.p, 620 * c.p, 0.8, 0.01, 30);
    LowPass(servo, 1500, 2500);
    Swell(servo, 0.7);
    MixIn(w, servo, 0.6);
    // The clunk goes in at `seconds`, the end of the servo wave.
    MixIn(w, MetalHit(c, c.r.Range(300, 420) * c.p, 0.06), 1.0, seconds);
    return w;
  }
  const int clanks = c.r.Int(2, 3);
  // at grows by 80 to 160 ms (scaled by len) after each clank, so each clank's tail runs under the
  // next. After the loop, at marks where one more clank would start.
  double at = 0.0;
  for (int k = 0; k < clanks; ++k) {
    const double base = c.r.Range(300, 900) * c.p, tau = c.r.Range(0.04, 0.1);
    const Wave clank = MetalHit(c, base, tau);
    MixIn(w, clank, c.r.Range(0.6, 1.0), at);
    at += c.r.Range(0.08, 0.16) * c.len;
  }
  const int clicks = c.r.Int(5, 9);
  // Clicks follow the last clank 22 ms apart: seven clicks span 132 ms after at.
  for (int k = 0; k < clicks; ++k) MixIn(w, Click(c, 0.006, 2500), 0.35, at + 0.022 * k);
  return w;
}

// A voiced sound shaped by two vowel resonances.
Wave Voiced(const std::vector<std::pair<double, double>>& pitch, double f1, double f2,
            double vib) {
  // The same saw sweep is band-passed twice, around f1 and around f2, and each copy is normalised
  // before mixing. A trace of the raw saw is added.
  const Wave src = Sweep(pitch, Shape::Saw, vib, 6.5);
  Wave a = src, b = src;
  BandPass(a, f1, f1, 5.0);
  BandPass(b, f2, f2, 6.0);
  Normalize(a, 1.0);
  Normalize(b, 1.0);
  MixIn(a, b, 0.6);
  MixIn(a, src, 0.08);
  return a;
}

Wave Animal(Ctx& c) {
  // Member 0 is short and high (0.25–0.32 s, base 500–650 Hz). Other members are longer and lower.
  const double seconds = (c.number == 0 ? c.r.Range(0.25, 0.32) : c.r.Range(0.5, 0.6)) * c.len;
  const double base = (c.number == 0 ? c.r.Range(500, 650) : c.r.Range(280, 360)) * c.p;
  // The pitch rises to 1.5 × base at 30% of the length, then falls to 0.8 × base. The resonances
  // sit at 2.2 × and 4.1 × base.
  Wave w = Voiced({{0.0, base}, {seconds * 0.3, base * 1.5}, {seconds, base * 0.8}},
                  base * 2.2, base * 4.1, 0.03);
  Swell(w, 0.3);
  return w;
}

Wave Voice(Ctx& c) {
  const double seconds = c.r.Range(0.3, 0.42) * c.len;
  const double base = c.r.Range(200, 270) * c.p;
  // Odd members use the resonance pair (820, 1250 Hz) and even members use (520, 1850 Hz).
  const bool open = c.number % 2 == 1;
  Wave w = Voiced({{0.0, base * 0.9}, {seconds * 0.2, base * 1.15}, {seconds, base * 0.75}},
                  open ? 820 : 520, open ? 1250 : 1850, 0.015);
  Swell(w, 0.15, 1.3);
  Wave breath = FilteredNoise(c, 0.06, 1600, 1600, 1.5);
  Perc(breath, 0.003, 0.02);
  MixIn(w, breath, 0.5);
  return w;
}

Wave Power(Ctx& c) {
  Wave w;
  if (c.number == 36) { // charging up to a ring
    Wave sweep = Osc(0.6 * c.len, Shape::Square, 300 * c.p, 1200 * c.p, 0.8);
    LowPass(sweep, 4000, 4000);
    Tremolo(sweep, 16, 0.6);
    Rise(sweep, 0.02);
    MixIn(w, sweep, 0.5);
    Wave ding = Partials(0.5, {{1568 * c.p, 1.0, 0.15}, {3136 * c.p, 0.3, 0.08}});
    Perc(ding, 0.002, 0.15);
    MixIn(w, ding, 1.0, 0.6 * c.len);
    return w;
  }
  // A rising arpeggio; the longer member sparkles on top.
  const double steps[] = {1.0, 1.26, 1.5, 2.0, 2.52};
  // Member 21 plays four square notes from 1046.5 Hz, 55 ms apart. Others play five triangle notes
  // from 784 Hz, 70 ms apart. count must not exceed the five entries of steps.
  const int count = c.number == 21 ? 4 : 5;
  const double base = (c.number == 21 ? 1046.5 : 784.0) * c.p;
  const double gap = c.number == 21 ? 0.055 : 0.07;
  for (int k = 0; k < count; ++k) {
    Wave note = Note(0.2, c.number == 21 ? Shape::Square : Shape::Triangle, base * steps[k],
                     base * steps[k], 0.07);
    LowPass(note, 5000, 5000);
    MixIn(w, note, 0.8, gap * k);
  }
  if (c.number != 21) {
    // Eight high pings, 50 ms apart, from 0.15 s to 0.50 s.
    for (int k = 0; k < 8; ++k) {
      const double f = c.r.Range(4000, 7000);
      Wave ping = Partials(0.1, {{f, 1.0, 0.03}});
      Perc(ping, 0.001, 0.03);
      MixIn(w, ping, 0.25, 0.15 + 0.05 * k);
    }
  }
  Echo(w, 0.08, 0.25, 2);
  return w;
}

Wave Bell(Ctx& c) {
  const double f = c.r.Range(620, 700) * c.p;
  const double ratios[][2] = {{0.56, 1.0}, {0.92, 0.67}, {1.19, 1.0}, {1.71, 0.9},
                              {2.0, 0.55}, {2.74, 0.33}, {3.0, 0.28}, {4.07, 0.2}};
  std::vector<Partial> parts;
  // The third value is 0.6 over the square root of the ratio: about 0.80 for 0.56 and about 0.30
  // for 4.07.
  for (const auto& k : ratios) parts.push_back({f * k[0], k[1], 0.6 / std::sqrt(k[0])});
  Wave w = Partials(1.3 * c.len, parts);
  Perc(w, 0.002, 0.45 * c.len);
  return w;
}

Wave Arrow(Ctx& c) {
  Wave w = Pluck(0.35 * c.len, c.r.Range(150, 230) * c.p, 0.995, c.n);
  Perc(w, 0.001, 0.12);
  Wave swish = FilteredNoise(c, 0.25 * c.len, 2000 * c.p, 4200 * c.p, 2.0);
  Swell(swish, 0.2);
  MixIn(w, swish, 0.6, 0.02);
  return w;
}

Wave Smoke(Ctx& c) {
  const double seconds = c.r.Range(0.6, 0.75) * c.len;
  Wave w = Noise(seconds, c.n);
  LowPass(w, 900 * c.p, 280 * c.p);
  Normalize(w, 1.0);
  Swell(w, 0.25, 1.2);
  return w;
}

Wave Pyoro(Ctx& c) {
  const double seconds = c.r.Range(0.3, 0.4) * c.len;
  const double f = c.r.Range(850, 1000) * c.p;
  // Even members rise and wobble upwards, odd ones tumble down.
  using Points = std::vector<std::pair<double, double>>;
  const Points pts = c.number % 2 == 0
                         ? Points{{0, f}, {seconds * 0.3, f * 1.6}, {seconds * 0.6, f * 1.1},
                                  {seconds, f * 1.8}}
                         : Points{{0, f * 1.8}, {seconds * 0.4, f * 1.2}, {seconds * 0.7, f * 1.5},
                                  {seconds, f * 0.9}};
  Wave w = Sweep(pts, Shape::Sine, 0.06, 18);
  MixIn(w, Sweep(pts, Shape::Triangle, 0.06, 18), 0.3);
  Swell(w, 0.2);
  return w;
}

Wave Biri(Ctx& c) {
  const double seconds = c.r.Range(0.45, 0.6) * c.len;
  const double f0 = c.r.Range(85, 110) * c.p, f1 = c.r.Range(85, 110) * c.p;
  Wave buzz = Osc(seconds, Shape::Saw, f0, f1, 1.0, 0.02, 13);
  MixIn(buzz, Osc(seconds, Shape::Square, 181 * c.p, 178 * c.p), 0.5);
  HighPass(buzz, 200, 200);
  // Random gating gives the crackle of an arc.
  Wave gate(buzz.size());
  double level = 1.0;
  for (size_t i = 0; i < gate.size(); ++i) {
    // The gate level is redrawn from c.n every Samples(1.0 / 60.0) samples, sixty steps per
    // second, each between 0.2 and 1.0.
    if (i % size_t(Samples(1.0 / 60.0)) == 0) level = c.n.Range(0.2, 1.0);
    gate[i] = level;
  }
  // Low-passing the stepped gate softens the jumps between levels before it multiplies the buzz.
  LowPass(gate, 400, 400);
  Multiply(buzz, gate);
  for (int k = 0; k < 10; ++k) {
    const double gain = c.r.Range(0.3, 0.8), at = c.r.Range(0.0, seconds - 0.02);
    MixIn(buzz, Click(c, 0.01, 3000), gain, at);
  }
  Swell(buzz, 0.1, 0.7);
  return buzz;
}

Wave Coin(Ctx& c) {
  Wave w = Note(0.08, Shape::Square, 987.8 * c.p, 987.8 * c.p, 0.5, 0.002);
  // The second note enters at 0.075 s, 5 ms before the 0.08 s first note ends.
  MixIn(w, Note(0.35, Shape::Square, 1318.5 * c.p, 1318.5 * c.p, 0.12, 0.002), 1.0, 0.075);
  LowPass(w, 6000, 6000);
  return w;
}

Wave Cursor(Ctx& c) {
  Wave w;
  if (c.number == 0) { // stepping back: a short falling tick
    Wave tick = Note(0.09, Shape::Triangle, 1250 * c.p, 800 * c.p, 0.03, 0.002);
    MixIn(w, tick, 1.0);
    MixIn(w, Note(0.07, Shape::Triangle, 900 * c.p, 650 * c.p, 0.025, 0.002), 0.6, 0.05);
  } else { // going in: two rising ticks
    Wave a = Note(0.07, Shape::Square, 880 * c.p, 880 * c.p, 0.03, 0.002);
    Wave b = Note(0.12, Shape::Square, 1318.5 * c.p, 1318.5 * c.p, 0.04, 0.002);
    LowPass(a, 4000, 4000);
    LowPass(b, 4000, 4000);
    MixIn(w, a, 0.8);
    MixIn(w, b, 1.0, 0.055);
  }
  return w;
}

Wave Weapon(Ctx& c) {
  Wave w;
  MixIn(w, MetalHit(c, 1900 * c.p, 0.025), 0.9);
  // The second hit comes 85 ms after the first, with the low sine starting under it.
  MixIn(w, MetalHit(c, 1500 * c.p, 0.035), 1.0, 0.085);
  MixIn(w, Note(0.08, Shape::Sine, 220, 110, 0.02, 0.001), 0.6, 0.085);
  return w;
}

Wave Beep(Ctx& c) {
  Wave w;
  for (int k = 0; k < 2; ++k) {
    Wave tone = Osc(0.12, Shape::Square, 196 * c.p, 196 * c.p);
    // Tones at 196 and 207.7 Hz are mixed, 11.7 Hz apart. The two bursts start 0.17 s apart.
    MixIn(tone, Osc(0.12, Shape::Square, 207.7 * c.p, 207.7 * c.p), 0.8);
    LowPass(tone, 2500, 2500);
    Swell(tone, 0.1, 0.3);
    MixIn(w, tone, 1.0, 0.17 * k);
  }
  return w;
}

Wave Alarm(Ctx& c) {
  std::vector<std::pair<double, double>> pts;
  const int cycles = 4;
  const double period = 0.45;
  for (int k = 0; k < cycles; ++k) {
    pts.push_back({period * k, 520 * c.p});
    // Each cycle climbs from 520 to 940 × p. Its last point sits 1 ms before the next cycle's
    // start, which makes a jump back rather than a glide. Four cycles of 0.45 s span 1.8 s.
    pts.push_back({period * (k + 1) - 0.001, 940 * c.p});
  }
  Wave w = Sweep(pts, Shape::Square);
  LowPass(w, 3000, 3000);
  MixIn(w, Sweep(pts, Shape::Sine), 0.5);
  Swell(w, 0.05, 0.2);
  return w;
}

Wave NoiseFx(Ctx& c) {
  Wave w;
  if (c.number >= 20) { // a charge building up
    const double seconds = 1.0 * c.len;
    w = FilteredNoise(c, seconds, 300 * c.p, 3000 * c.p, 4.0);
    Wave hum = Osc(seconds, Shape::Saw, 100 * c.p, 400 * c.p);
    LowPass(hum, 1200, 2500);
    MixIn(w, hum, 0.5);
    Rise(w, 0.03);
    return w;
  }
  const double seconds = 0.6 * c.len; // a burst of static
  w = Noise(seconds, c.n);
  const size_t hold = 4;
  // Sample-and-hold in place: each sample copies the start of its block of four. Block starts only
  // copy themselves, so every read sees an unchanged value.
  for (size_t i = 0; i < w.size(); ++i) w[i] = w[i - i % hold];
  BandPass(w, 1500, 1500, 1.0);
  Normalize(w, 1.0);
  Tremolo(w, 25, 0.6);
  Perc(w, 0.01, 0.25);
  return w;
}

Wave Sha(Ctx& c) {
  const double seconds = c.r.Range(0.6, 0.8) * c.len;
  Wave w = Noise(seconds, c.n);
  HighPass(w, 6000, 6000);
  Normalize(w, 1.0);
  Swell(w, 0.3);
  Gain(w, 0.3);
  // Members above 0 fall: pings that start later start lower, down to a factor of 0.65 at the
  // latest start (70% of the length). Each then glides to 0.8 of its starting pitch.
  const bool falling = c.number > 0;
  for (int k = 0; k < 20; ++k) {
    const double at = c.r.Range(0.0, seconds * 0.7);
    const double f = c.r.Range(3000, 7500) * c.p * (falling ? 1.0 - 0.5 * at / seconds : 1.0);
    Wave ping = Note(0.15, Shape::Sine, f, falling ? f * 0.8 : f, 0.04, 0.003);
    MixIn(w, ping, c.r.Range(0.2, 0.5), at);
  }
  return w;
}

Wave Recipe(Fam fam, Ctx& c) {
  switch (fam) {
  case Fam::Bosu: return Bosu(c);
  case Fam::Don: return Don(c);
  case Fam::Bom: return Bom(c);
  case Fam::Crash: return Crash(c);
  case Fam::Gun: return Gun(c);
  case Fam::Shoot: return Shoot(c);
  case Fam::Swing: return Swing(c);
  case Fam::Hit: return Hit(c);
  case Fam::Fire: return Fire(c);
  case Fam::Freeze: return Freeze(c);
  case Fam::Buble: return Buble(c);
  case Fam::Water: return Water(c);
  case Fam::Rain: return Rain(c);
  case Fam::Warp: return Warp(c);
  case Fam::Eco: return Eco(c);
  case Fam::Unari: return Unari(c);
  case Fam::Jya: return Jya(c);
  case Fam::Whip: return Whip(c);
  case Fam::Mecha: return Mecha(c);
  case Fam::Animal: return Animal(c);
  case Fam::Voice: return Voice(c);
  case Fam::Power: return Power(c);
  case Fam::Bell: return Bell(c);
  case Fam::Arrow: return Arrow(c);
  case Fam::Smoke: return Smoke(c);
  case Fam::Pyoro: return Pyoro(c);
  case Fam::Biri: return Biri(c);
  case Fam::Coin: return Coin(c);
  case Fam::Cursor: return Cursor(c);
  case Fam::Weapon: return Weapon(c);
  case Fam::Beep: return Beep(c);
  case Fam::Alarm: return Alarm(c);
  case Fam::Noise: return NoiseFx(c);
  case Fam::Sha: return Sha(c);
  }
  // Reached only for a value outside the enumerators, giving 0.1 s of silence.
  return Silence(0.1);
}

// Takes an FNV-1a hash of the text, then XORs in the number times a constant, so members of one
// family get distinct seeds. Number 0 leaves the hash unchanged.
uint64_t Seed(const char* text, int number) {
  uint64_t h = 1469598103934665603ull; // FNV-1a
  for (const char* s = text; *s; ++s) h = (h ^ uint8_t(*s)) * 1099511628211ull;
  return h ^ (uint64_t(number) * 0x9E3779B97F4A7C15ull);
}

const char* FamName(Fam f) {
  constexpr const char* kNames[] = {"bosu", "don", "bom", "crash", "gun", "shoot", "swing",
                                    "hit", "fire", "freeze", "buble", "water", "rain", "warp",
                                    "eco", "unari", "jya", "whip", "mecha", "animal", "voice",
                                    "power", "bell", "arrow", "smoke", "pyoro", "biri", "coin",
                                    "cursor", "weapon", "beep", "alarm", "noise", "sha"};
  // Indexed by enumerator value, so kNames must list the 34 families in the enum's order.
  return kNames[int(f)];
}

} // namespace

// Searches kSoundFiles linearly for an exact name. An unknown name yields an empty sample vector.
static std::vector<int16_t> SynthesizeSound(const char* name) {
  for (const SoundFile& f : kSoundFiles) {
    if (std::string(f.name) != name) continue;
    // The shape seed uses only family and number, so bom13 and bom13_c draw the same shape. The
    // noise seed uses the file name, so each file gets its own noise.
    const uint64_t seed = Seed(FamName(f.fam), f.number);
    Rng shape(seed);
    Rng noise(Seed(f.name, f.number));
    double p = 1.0, len = 1.0;
    // 'a' raises pitch 15% and shortens to 0.88. 'b' lowers pitch 15% and lengthens 15%. 'c'
    // lowers pitch slightly and lengthens 10% before its echo. 'r' keeps both at 1.0.
    switch (f.variant) {
    case 'a': p = 1.15; len = 0.88; break;
    case 'b': p = 0.85; len = 1.15; break;
    case 'c': p = 0.92; len = 1.1; break;
    default: break;
    }
    Ctx c{shape, noise, f.number, p, len};
    Wave w = Recipe(f.fam, c);
    if (f.variant == 'c') Echo(w, 0.09, 0.4, 2);
    if (f.variant == 'r') { // the sound sucked in backwards, then struck forwards
      Wave back = w;
      Reverse(back);
      Wave lead;
      // The reversed copy, at 0.6, opens the file. The forward sound enters at 85% of its length:
      // for a 0.4 s sound the strike lands at 0.34 s, overlapping the last 60 ms.
      MixIn(lead, back, 0.6);
      MixIn(lead, w, 1.0, double(back.size()) * 0.85 / kRate);
      w = lead;
    }
    return Finish(w);
  }
  return {};
}

bool GenerateSounds(const std::string& dataDir) {
  bool ok = true;
  for (const SoundFile& f : kSoundFiles) {
    // Each table entry is written as one WAV file in the sound subdirectory of dataDir.
    const std::string path = dataDir + "/効果音/" + f.name + ".wav";
    // A failed write is reported on stderr and the loop goes on with the remaining files. The
    // result is false if any write failed.
    if (!WriteWav(path, SynthesizeSound(f.name))) {
      std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}

} // namespace datagen
