#include "sounds_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen::sfx {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Mastering. Every sound is brought to the same weighted loudness, measured over its loudest
// fifth of a second, and its peaks are limited (by at most 6 dB) under a ceiling of -6 dBFS:
// the kit's mixer halves the sum of the sounds, so that a dozen of them at their peaks add up
// (by power) to about full scale.
constexpr double kCeiling = 0.5012;        // -6 dBFS
constexpr double kTargetLoudness = 0.0891; // -21 dBFS
constexpr double kMaxLimiting = 2.0;
constexpr double kLoudnessWindow = 0.2;
constexpr double kLimiterSpan = 0.004; // seconds either side of a peak
constexpr double kShelfGain = 1.585;   // +4 dB

double Glide(double a, double b, double u, double curve = 1.0) {
  if (a <= 0.0 || b <= 0.0) return a + (b - a) * u;
  return a * std::pow(b / a, std::pow(u, curve));
}

// Polynomial band-limited step, softens the jumps of square and saw waves.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One sample of a waveform at phase [0, 1) advancing dt per sample.
double ShapeValue(Shape shape, double phase, double dt) {
  switch (shape) {
  case Shape::Sine: return std::sin(2.0 * kPi * phase);
  case Shape::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
  case Shape::Square: {
    double p2 = phase + 0.5;
    if (p2 >= 1.0) p2 -= 1.0;
    return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(p2, dt);
  }
  case Shape::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
  }
  return 0.0;
}

// Weighted loudness: the root mean square of the loudest window of kLoudnessWindow seconds.
double Loudness(const Wave& w) {
  // The weighting: two one-pole high passes at 60 Hz (rumble counts for little) and a +4 dB
  // shelf above 1.5 kHz (the ear's presence region), as broadcast loudness meters weigh.
  Wave k = w;
  HighPass(k, 60.0, 60.0);
  const double shelf = 1.0 - std::exp(-2.0 * kPi * 1500.0 / kRate);
  double lp = 0.0;
  for (double& v : k) {
    lp += shelf * (v - lp);
    v += (kShelfGain - 1.0) * (v - lp);
  }
  // The loudest window, sliding by a tenth of its length; a sound shorter than the window is
  // measured with silence after it, as the ear hears a short sound as quieter.
  const size_t window = size_t(Samples(kLoudnessWindow));
  const size_t hop = window / 10;
  double best = 0.0;
  for (size_t start = 0; start == 0 || start + window <= k.size(); start += hop) {
    double sum = 0.0;
    for (size_t i = start; i < std::min(k.size(), start + window); ++i) sum += k[i] * k[i];
    best = std::max(best, sum);
  }
  return std::sqrt(best / double(window));
}

// Brings every sample's magnitude under the ceiling by a smooth gain reduction.
void LimitPeaks(Wave& w, double ceiling) {
  // The gain each sample needs, then the least of it within a few milliseconds either side,
  // then that averaged over the same span: the gain falls and recovers smoothly and is, at
  // every sample, at most the gain that sample needs.
  const size_t n = w.size();
  const int half = Samples(kLimiterSpan);
  std::vector<double> need(n), held(n);
  for (size_t i = 0; i < n; ++i) {
    const double m = std::fabs(w[i]);
    need[i] = m > ceiling ? ceiling / m : 1.0;
  }
  for (size_t i = 0; i < n; ++i) {
    const long from = std::max(0L, long(i) - half), to = std::min(long(n), long(i) + half + 1);
    held[i] = *std::min_element(need.begin() + from, need.begin() + to);
  }
  for (size_t i = 0; i < n; ++i) {
    double sum = 0.0;
    for (long j = long(i) - half; j <= long(i) + half; ++j)
      sum += j >= 0 && j < long(n) ? held[size_t(j)] : 1.0;
    w[i] *= sum / double(2 * half + 1);
  }
}

} // namespace

int Samples(double seconds) { return std::max(1, int(seconds * kRate + 0.5)); }

Wave Silence(double seconds) { return Wave(size_t(Samples(seconds)), 0.0); }

Wave Osc(double seconds, Shape shape, double f0, double f1, double curve, double vibDepth,
         double vibRate) {
  const int n = Samples(seconds);
  Wave w(static_cast<size_t>(n));
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double f = Glide(f0, f1, double(i) / n, curve);
    if (vibDepth > 0.0) f *= 1.0 + vibDepth * std::sin(2.0 * kPi * vibRate * t);
    const double dt = std::min(0.5, f / kRate);
    w[size_t(i)] = ShapeValue(shape, phase, dt);
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
  return w;
}

Wave Fm(double seconds, double fc0, double fc1, double ratio, double index0, double index1) {
  const int n = Samples(seconds);
  Wave w(static_cast<size_t>(n));
  double pc = 0.0, pm = 0.0;
  for (int i = 0; i < n; ++i) {
    const double u = double(i) / n;
    const double fc = Glide(fc0, fc1, u);
    const double index = index0 + (index1 - index0) * u;
    w[size_t(i)] = std::sin(2.0 * kPi * pc + index * std::sin(2.0 * kPi * pm));
    pc += fc / kRate;
    pm += fc * ratio / kRate;
    pc -= std::floor(pc);
    pm -= std::floor(pm);
  }
  return w;
}

Wave Sweep(const std::vector<std::pair<double, double>>& points, Shape shape, double vibDepth,
           double vibRate) {
  const int n = Samples(points.back().first);
  Wave w(static_cast<size_t>(n));
  double phase = 0.0;
  size_t seg = 0;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    while (seg + 2 < points.size() && t >= points[seg + 1].first) ++seg;
    const auto& a = points[seg];
    const auto& b = points[std::min(seg + 1, points.size() - 1)];
    const double span = b.first - a.first;
    const double u = span > 0.0 ? std::clamp((t - a.first) / span, 0.0, 1.0) : 1.0;
    double f = Glide(a.second, b.second, u);
    if (vibDepth > 0.0) f *= 1.0 + vibDepth * std::sin(2.0 * kPi * vibRate * t);
    const double dt = std::min(0.5, f / kRate);
    w[size_t(i)] = ShapeValue(shape, phase, dt);
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
  return w;
}

Wave Noise(double seconds, Rng& rng) {
  Wave w(size_t(Samples(seconds)));
  for (double& v : w) v = rng.Range(-1.0, 1.0);
  return w;
}

Wave Partials(double seconds, const std::vector<Partial>& partials) {
  Wave w(size_t(Samples(seconds)), 0.0);
  for (const Partial& p : partials) {
    if (p.freq >= kRate * 0.45) continue;
    const double step = 2.0 * kPi * p.freq / kRate;
    const double fall = std::exp(-1.0 / (p.tau * kRate));
    double amp = p.amp;
    for (size_t i = 0; i < w.size(); ++i) {
      w[i] += amp * std::sin(step * double(i));
      amp *= fall;
    }
  }
  return w;
}

Wave Pluck(double seconds, double freq, double damping, Rng& rng) {
  const int period = std::max(2, int(kRate / freq + 0.5));
  std::vector<double> line(static_cast<size_t>(period));
  for (double& v : line) v = rng.Range(-1.0, 1.0);
  Wave w(size_t(Samples(seconds)));
  size_t pos = 0;
  for (double& out : w) {
    const size_t next = (pos + 1) % line.size();
    out = line[pos];
    line[pos] = damping * 0.5 * (line[pos] + line[next]);
    pos = next;
  }
  return w;
}

void LowPass(Wave& w, double c0, double c1) {
  double y1 = 0.0, y2 = 0.0;
  const size_t n = w.size();
  for (size_t i = 0; i < n; ++i) {
    const double fc = std::min(Glide(c0, c1, double(i) / n), kRate * 0.45);
    const double a = 1.0 - std::exp(-2.0 * kPi * fc / kRate);
    y1 += a * (w[i] - y1);
    y2 += a * (y1 - y2);
    w[i] = y2;
  }
}

void HighPass(Wave& w, double c0, double c1) {
  double y1 = 0.0, y2 = 0.0;
  const size_t n = w.size();
  for (size_t i = 0; i < n; ++i) {
    const double fc = std::min(Glide(c0, c1, double(i) / n), kRate * 0.45);
    const double a = 1.0 - std::exp(-2.0 * kPi * fc / kRate);
    y1 += a * (w[i] - y1);
    const double h = w[i] - y1;
    y2 += a * (h - y2);
    w[i] = h - y2;
  }
}

void BandPass(Wave& w, double c0, double c1, double q) {
  double low = 0.0, band = 0.0;
  const double damp = 1.0 / std::max(0.5, q);
  const size_t n = w.size();
  for (size_t i = 0; i < n; ++i) {
    const double fc = std::min(Glide(c0, c1, double(i) / n), kRate / 6.5);
    const double f = 2.0 * std::sin(kPi * fc / kRate);
    low += f * band;
    const double high = w[i] - low - damp * band;
    band += f * high;
    w[i] = band;
  }
}

void Perc(Wave& w, double attack, double tau) {
  const size_t n = w.size();
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double e = t < attack ? t / attack : std::exp(-(t - attack) / tau);
    w[i] *= e;
  }
}

void Swell(Wave& w, double peakAt, double power) {
  const size_t n = w.size();
  peakAt = std::clamp(peakAt, 0.01, 0.99);
  for (size_t i = 0; i < n; ++i) {
    const double u = double(i) / n;
    double e = u < peakAt ? std::sin(0.5 * kPi * u / peakAt)
                          : std::cos(0.5 * kPi * (u - peakAt) / (1.0 - peakAt));
    w[i] *= std::pow(std::max(0.0, e), power);
  }
}

void Rise(Wave& w, double cut) {
  const size_t n = w.size();
  const size_t fade = std::min(n, size_t(Samples(cut)));
  for (size_t i = 0; i < n; ++i) {
    double e = double(i) / n;
    e *= e;
    if (i + fade >= n) e *= double(n - i) / double(fade);
    w[i] *= e;
  }
}

void Tremolo(Wave& w, double rate, double depth) {
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = double(i) / kRate;
    w[i] *= 1.0 - depth * 0.5 * (1.0 - std::cos(2.0 * kPi * rate * t));
  }
}

void Gain(Wave& w, double g) {
  for (double& v : w) v *= g;
}

void Normalize(Wave& w, double peak) {
  double m = 0.0;
  for (double v : w) m = std::max(m, std::fabs(v));
  if (m > 0.0) Gain(w, peak / m);
}

void MixIn(Wave& dst, const Wave& src, double gain, double offset) {
  const size_t start = size_t(std::max(0, int(offset * kRate + 0.5)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void Multiply(Wave& w, const Wave& by) {
  for (size_t i = 0; i < w.size(); ++i) w[i] *= i < by.size() ? by[i] : 0.0;
}

void Echo(Wave& w, double delay, double feedback, int taps) {
  const size_t d = size_t(Samples(delay));
  const Wave dry = w;
  w.resize(w.size() + d * size_t(taps), 0.0);
  double g = 1.0;
  for (int k = 1; k <= taps; ++k) {
    g *= feedback;
    for (size_t i = 0; i < dry.size(); ++i) w[i + d * size_t(k)] += g * dry[i];
  }
}

void Drive(Wave& w, double amount) {
  const double norm = std::tanh(amount);
  for (double& v : w) v = std::tanh(amount * v) / norm;
}

void Reverse(Wave& w) { std::reverse(w.begin(), w.end()); }

std::vector<int16_t> Finish(Wave w) {
  // DC blocker: a one-pole high pass around 20 Hz.
  double px = 0.0, py = 0.0;
  const double r = 1.0 - 2.0 * kPi * 20.0 / kRate;
  for (double& v : w) {
    const double y = v - px + r * py;
    px = v;
    py = y;
    v = y;
  }
  double m = 0.0;
  for (double v : w) m = std::max(m, std::fabs(v));
  // Trim the inaudible tail, then fade both ends so neither starts nor stops with a click.
  if (m > 0.0) {
    size_t last = w.size();
    while (last > 1 && std::fabs(w[last - 1]) < m * 0.0015) --last;
    w.resize(std::min(w.size(), last + size_t(Samples(0.01))));
  }
  const size_t fadeIn = std::min(w.size(), size_t(Samples(0.002)));
  const size_t fadeOut = std::min(w.size(), size_t(Samples(0.012)));
  for (size_t i = 0; i < fadeIn; ++i) w[i] *= double(i) / double(fadeIn);
  for (size_t i = 0; i < fadeOut; ++i) w[w.size() - 1 - i] *= double(i) / double(fadeOut);
  // Master: every sound to the same loudness, its peaks limited under the ceiling. A sound
  // whose peaks stand far above its body is turned down instead of limited hard.
  m = 0.0;
  for (double v : w) m = std::max(m, std::fabs(v));
  const double loudness = Loudness(w);
  std::vector<int16_t> out(w.size());
  if (m <= 0.0 || loudness <= 0.0) return out;
  const double gain = std::min(kTargetLoudness / loudness, kMaxLimiting * kCeiling / m);
  Gain(w, gain);
  LimitPeaks(w, kCeiling);
  for (size_t i = 0; i < w.size(); ++i) {
    const long q = std::lround(w[i] * 32767.0);
    out[i] = int16_t(std::clamp(q, -32767L, 32767L));
  }
  return out;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  auto put = [&b](const char* s) { b.insert(b.end(), s, s + 4); };
  auto u32 = [&b](uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(v >> (8 * k)));
  };
  auto u16 = [&b](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  put("RIFF");
  u32(36 + dataBytes);
  put("WAVE");
  put("fmt ");
  u32(16);
  u16(1); // PCM
  u16(1); // mono
  u32(uint32_t(rate));
  u32(uint32_t(rate) * 2);
  u16(2);
  u16(16);
  put("data");
  u32(dataBytes);
  for (int16_t s : samples) u16(uint16_t(s));
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

} // namespace datagen::sfx
