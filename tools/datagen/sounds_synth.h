// Small synthesis kit for the sound effects: mono sample buffers in [-1, 1] at one rate,
// oscillators with glides, filtered noise, envelopes and the WAV writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h" // Rng

namespace datagen::sfx {

constexpr int kRate = 22050;
using Wave = std::vector<double>;

enum class Shape { Sine, Square, Saw, Triangle };

int Samples(double seconds);
Wave Silence(double seconds);

// Oscillator whose frequency glides exponentially from f0 to f1 over the wave (curve > 1 makes
// the glide happen late, < 1 early). Vibrato adds a sine wobble of depth (fraction) and rate (Hz).
Wave Osc(double seconds, Shape shape, double f0, double f1, double curve = 1.0,
         double vibDepth = 0.0, double vibRate = 0.0);
// Frequency modulation: carrier glide fc0 -> fc1, modulator at ratio x carrier, index glide.
Wave Fm(double seconds, double fc0, double fc1, double ratio, double index0, double index1);
Wave Noise(double seconds, Rng& rng);
// Oscillator following a pitch contour of (time in seconds, frequency) points, interpolated
// on a log scale; the wave lasts until the last point.
Wave Sweep(const std::vector<std::pair<double, double>>& points, Shape shape, double vibDepth = 0.0,
           double vibRate = 0.0);
// Sum of decaying sine partials (freq, amplitude, decay time constant in seconds).
struct Partial {
  double freq, amp, tau;
};
Wave Partials(double seconds, const std::vector<Partial>& partials);
// Plucked string (Karplus-Strong) at the given pitch.
Wave Pluck(double seconds, double freq, double damping, Rng& rng);

// Filters with a cutoff that glides exponentially from c0 to c1 across the wave.
void LowPass(Wave& w, double c0, double c1);
void HighPass(Wave& w, double c0, double c1);
// State-variable band pass; q around 1 (wide) .. 10 (narrow).
void BandPass(Wave& w, double c0, double c1, double q);

// Envelopes (multiply the wave). Every one starts and ends at zero.
void Perc(Wave& w, double attack, double tau);          // quick rise, exponential decay
void Swell(Wave& w, double peakAt, double power = 1.0); // rise to a peak (0..1 of length), fall
void Rise(Wave& w, double cut);                         // slow rise, quick fade over cut seconds
void Tremolo(Wave& w, double rate, double depth);
void Gain(Wave& w, double g);
void Normalize(Wave& w, double peak); // scales the largest magnitude to peak

// dst += src * gain starting at offset seconds (dst grows when needed).
void MixIn(Wave& dst, const Wave& src, double gain, double offset = 0.0);
void Multiply(Wave& w, const Wave& by);
void Echo(Wave& w, double delay, double feedback, int taps);
void Drive(Wave& w, double amount); // soft saturation
void Reverse(Wave& w);

// Removes DC, fades the ends (no clicks), scales the peak to about -1 dBFS and quantises.
std::vector<int16_t> Finish(Wave w);
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate = kRate);

} // namespace datagen::sfx
