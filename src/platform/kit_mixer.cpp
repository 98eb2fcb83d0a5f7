// The mixer: every playing sound instance, resampled to the device rate, plus the music, summed
// into a 32-bit accumulator and brought to int16 by the master stage (master gain and a
// look-ahead limiter). Runs in the SDL audio callback; StartAudio and StopAudio open and close
// the device.
#include <SDL.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "kit_audio.h"
#include "kit_internal.h"

namespace kit {

AudioState g_Audio;

namespace {

// Frames of source data advanced per output frame, in 16.16 fixed point.
uint32_t StepFor(int playRate) {
  const uint64_t step = ((uint64_t(playRate) << 16) + kMixRate / 2) / kMixRate;
  return step == 0 ? 1 : uint32_t(step);
}

// Linear volume 0..255 as a 16.16 gain (255 gives exactly 1.0).
int32_t GainFor(int volume) { return int32_t((volume * 65536 + 127) / 255); }

// Interpolates between two samples at a 16-bit fraction; the fraction is halved first so the
// product stays inside 32 bits.
inline int32_t Lerp(int32_t a, int32_t b, uint32_t fraction) {
  return a + (((b - a) * int32_t(fraction >> 1)) >> 15);
}

// The scalar form of the mix of one instance: frames [from, count) of its `count` frames from
// position `pos`, into `out` (one int32 a frame for a mono clip, two for a stereo one). Returns
// the position after them. The vector paths below give exactly the same sums.
uint64_t MixVoiceFrames(const SoundClip& clip, int32_t* out, int from, int count, uint64_t pos,
                        uint32_t step, int32_t gain) {
  const uint32_t last = clip.frames > 0 ? uint32_t(clip.frames - 1) : 0;
  const int16_t* s = clip.samples.data();
  if (clip.channels == 1) {
    for (int i = from; i < count; ++i, pos += step) {
      const uint32_t index = uint32_t(pos >> 16);
      const uint32_t next = index < last ? index + 1 : index;
      out[i] += (Lerp(s[index], s[next], uint32_t(pos & 0xFFFF)) * gain) >> 16;
    }
  } else {
    for (int i = from; i < count; ++i, pos += step) {
      const uint32_t index = uint32_t(pos >> 16);
      const uint32_t next = index < last ? index + 1 : index;
      const uint32_t fraction = uint32_t(pos & 0xFFFF);
      out[2 * i] += (Lerp(s[2 * index], s[2 * next], fraction) * gain) >> 16;
      out[2 * i + 1] += (Lerp(s[2 * index + 1], s[2 * next + 1], fraction) * gain) >> 16;
    }
  }
  return pos;
}

#ifdef __SSE2__
// Eight int16 samples times a 16.16 gain of 0..1, shifted down as the scalar form does
// ((x * gain) >> 16, rounding toward minus infinity): the high half of the signed product,
// plus x itself for gains of one half and more, whose 16 bits read as a negative number.
inline __m128i Scale(__m128i x, int32_t gain) {
  if (gain >= 65536) return x;
  const __m128i high = _mm_mulhi_epi16(x, _mm_set1_epi16(int16_t(uint16_t(gain))));
  return gain >= 32768 ? _mm_add_epi16(high, x) : high;
}

// Adds eight int16 samples, widened, to out[0..7].
inline void AddWidened(int32_t* out, __m128i x) {
  const __m128i sign = _mm_srai_epi16(x, 15);
  __m128i* o = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(o, _mm_add_epi32(_mm_loadu_si128(o), _mm_unpacklo_epi16(x, sign)));
  _mm_storeu_si128(o + 1, _mm_add_epi32(_mm_loadu_si128(o + 1), _mm_unpackhi_epi16(x, sign)));
}

inline __m128i Load8(const int16_t* s) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
}

// The sample midway between a and b as the scalar Lerp gives it: (a + b) / 2 rounded toward
// minus infinity, without leaving 16 bits.
inline __m128i Midway(__m128i a, __m128i b) {
  return _mm_add_epi16(_mm_add_epi16(_mm_srai_epi16(a, 1), _mm_srai_epi16(b, 1)),
                       _mm_and_si128(_mm_and_si128(a, b), _mm_set1_epi16(1)));
}

// The two play rates the game's sounds use, eight samples at a time: a clip at the mix rate
// (each output frame is a source frame) and a clip at half of it (each source frame, then the
// point midway to the next). Returns the frames done, all whole source frames inside the data.
int MixVoiceVector(const SoundClip& clip, int32_t* out, int count, uint64_t* position,
                   uint32_t step, int32_t gain) {
  const int16_t* s = clip.samples.data();
  const int channels = clip.channels;
  const uint64_t pos = *position;
  if ((pos & 0xFFFF) != 0) return 0;
  const int64_t first = int64_t(pos >> 16);
  int done = 0;
  if (step == 0x10000) {
    const int per = 8 / channels; // frames per eight samples
    for (; done + per <= count; done += per)
      AddWidened(out + done * channels, Scale(Load8(s + (first + done) * channels), gain));
    *position = pos + uint64_t(done) * step;
  } else if (step == 0x8000) {
    // Eight samples and the eight one frame on; the last source frame must have a next.
    const int per = 8 / channels;
    const int64_t last = clip.frames - 1;
    int64_t index = first;
    for (; done + 2 * per <= count && index + per <= last; done += 2 * per, index += per) {
      const __m128i a = Load8(s + index * channels);
      const __m128i b = Load8(s + (index + 1) * channels);
      const __m128i at = Scale(a, gain), mid = Scale(Midway(a, b), gain);
      int32_t* o = out + done * channels;
      if (channels == 1) {
        AddWidened(o, _mm_unpacklo_epi16(at, mid));
        AddWidened(o + 8, _mm_unpackhi_epi16(at, mid));
      } else {
        AddWidened(o, _mm_unpacklo_epi32(at, mid));
        AddWidened(o + 8, _mm_unpackhi_epi32(at, mid));
      }
    }
    *position = pos + uint64_t(done) * step;
  }
  return done;
}
#endif

// Adds one instance into `out` (mono or stereo as its clip) for up to `frames` frames; it
// stops at the end of its data.
void MixVoice(const SoundClip& clip, SoundVoice& voice, int32_t* out, int frames, uint32_t step,
              int32_t gain) {
  const uint64_t end = uint64_t(clip.frames) << 16;
  uint64_t pos = voice.position;
  const int count = pos >= end ? 0 : int(std::min<uint64_t>(frames, (end - pos + step - 1) / step));
  int done = 0;
#ifdef __SSE2__
  if (clip.channels <= 2) done = MixVoiceVector(clip, out, count, &pos, step, gain);
#endif
  pos = MixVoiceFrames(clip, out, done, count, pos, step, gain);
  voice.position = pos;
  if (pos >= end) voice.playing = false;
}

// Adds the mono sum to both channels of the stereo accumulator.
void SpreadMono(const int32_t* mono, int32_t* acc, int frames) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 4 <= frames; i += 4) {
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mono + i));
    __m128i* o = reinterpret_cast<__m128i*>(acc + 2 * i);
    _mm_storeu_si128(o, _mm_add_epi32(_mm_loadu_si128(o), _mm_unpacklo_epi32(m, m)));
    _mm_storeu_si128(o + 1, _mm_add_epi32(_mm_loadu_si128(o + 1), _mm_unpackhi_epi32(m, m)));
  }
#endif
  for (; i < frames; ++i) {
    acc[2 * i] += mono[i];
    acc[2 * i + 1] += mono[i];
  }
}

// Adds every playing instance to up to kMixBlock frames of the accumulator: the mono ones
// into a mono sum first, which then feeds both channels at once.
void SumVoices(int32_t* accumulator, int frames) {
  int32_t mono[kMixBlock];
  bool anyMono = false;
  for (SoundClip& clip : g_Audio.clips) {
    const uint32_t step = StepFor(clip.playRate);
    const int32_t gain = GainFor(clip.volume);
    for (SoundVoice& voice : clip.voices) {
      if (!voice.playing) continue;
      if (clip.channels == 1 && !anyMono) {
        std::fill(mono, mono + frames, 0);
        anyMono = true;
      }
      MixVoice(clip, voice, clip.channels == 1 ? mono : accumulator, frames, step, gain);
    }
  }
  if (anyMono) SpreadMono(mono, accumulator, frames);
}

// Rounds to the nearest sample (halves away from zero) inside the int16 range.
inline int16_t ToInt16(float x) {
  x = std::clamp(x, -32768.0f, 32767.0f);
  return int16_t(int32_t(x >= 0.0f ? x + 0.5f : x - 0.5f));
}

void AudioCallback(void*, Uint8* stream, int bytes) {
  SetInAudioCallback(true);
  MixAudio(reinterpret_cast<int16_t*>(stream), bytes / int(kMixChannels * sizeof(int16_t)));
}

uint32_t OpenDevice() {
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = kDeviceSamples;
  want.callback = AudioCallback;
  // No changes allowed: SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  return device > 0 ? device : 0;
}

// A program that exits without shutting the kit down must not leave the callback running
// while the clips are destroyed.
void StopAudioAtExit() { StopAudio(); }

bool IsDummyDriver() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

// The system's driver opened no device: the switch to the dummy driver is still to be made.
bool g_DummyPending = false;

// The exit code for a process whose audio thread never comes back (see CloseDeviceOrEnd).
int g_ExitCode = 0;

// How long closing the device may wait for the audio thread: a callback takes milliseconds.
constexpr std::chrono::seconds kCloseDeadline{10};

// Closes the device, which waits for a running callback to return. Should the audio thread
// never come back (stuck inside a library), nothing else could end the process: after
// kCloseDeadline it says so and ends at once with the exit code the program chose (every file
// the game writes is complete before the kit shuts down).
void CloseDeviceOrEnd(uint32_t device) {
  std::mutex mutex;
  std::condition_variable done;
  bool closed = false;
  std::thread watchdog = StartThreadWithoutStopSignals([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (done.wait_for(lock, kCloseDeadline, [&] { return closed; })) return;
    std::fprintf(stderr, "pokerone: the sound thread does not answer; ending without it\n");
    std::fflush(stderr);
    std::_Exit(g_ExitCode);
  });
  SDL_CloseAudioDevice(device); // waits for a running callback
  {
    std::lock_guard<std::mutex> lock(mutex);
    closed = true;
  }
  done.notify_one();
  watchdog.join();
}

void StartDevice(uint32_t device) {
  if (device == 0) return;
  g_Audio.device = device;
  SDL_PauseAudioDevice(device, 0);
}

} // namespace

void NoteExitCode(int code) { g_ExitCode = code; }

void LockAudio() {
  if (g_Audio.device != 0) SDL_LockAudioDevice(g_Audio.device);
}

void UnlockAudio() {
  if (g_Audio.device != 0) SDL_UnlockAudioDevice(g_Audio.device);
}

void SumVoicesAndMusic(int32_t* accumulator, int frames) {
  for (int done = 0; done < frames; done += kMixBlock)
    SumVoices(accumulator + done * kMixChannels, std::min(kMixBlock, frames - done));
  RenderMusic(accumulator, frames);
}

namespace {

constexpr int kLimiterChunk = 256; // frames the master stage works on at a time

// Frames times their gains (one a frame, for both channels) to int16 output, as ToInt16 rounds.
void ApplyGains(const float* frames, const float* gains, int16_t* out, int count) {
  int i = 0;
#ifdef __SSE2__
  const __m128 low = _mm_set1_ps(-32768.0f), high = _mm_set1_ps(32767.0f);
  const __m128 sign = _mm_set1_ps(-0.0f), half = _mm_set1_ps(0.5f);
  auto round = [&](__m128 x) {
    x = _mm_min_ps(_mm_max_ps(x, low), high);
    return _mm_cvttps_epi32(_mm_add_ps(x, _mm_or_ps(_mm_and_ps(x, sign), half)));
  };
  for (; i + 4 <= count; i += 4) {
    const __m128 g = _mm_loadu_ps(gains + i);
    const __m128 first = _mm_mul_ps(_mm_loadu_ps(frames + 2 * i), _mm_unpacklo_ps(g, g));
    const __m128 second = _mm_mul_ps(_mm_loadu_ps(frames + 2 * i + 4), _mm_unpackhi_ps(g, g));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i),
                     _mm_packs_epi32(round(first), round(second)));
  }
#endif
  for (; i < count; ++i) {
    out[2 * i] = ToInt16(frames[2 * i] * gains[i]);
    out[2 * i + 1] = ToInt16(frames[2 * i + 1] * gains[i]);
  }
}

// Up to kLimiterChunk frames through the master stage: the frames at the master gain, then the
// limiter's gain frame by frame, then the frames that leave, times their gains.
void LimitChunk(MasterLimiter& l, const int32_t* accumulator, int16_t* out, int frames) {
  constexpr uint32_t kMask = kLimiterLookahead - 1;
  // Per-frame weight of the recovery toward no reduction.
  static const float kRelease = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * kMixRate));
  float in[kLimiterChunk * kMixChannels], gains[kLimiterChunk] = {};
  for (int i = 0; i < frames * kMixChannels; ++i) in[i] = float(accumulator[i]) * kMasterGain;
  const uint32_t start = l.frame;
  for (int i = 0; i < frames; ++i) {
    const uint32_t n = l.frame++;
    const uint32_t slot = n & kMask;
    const float level = std::max(std::fabs(in[2 * i]), std::fabs(in[2 * i + 1]));
    // The largest reduction the last kLimiterLookahead frames need: a queue of the frames that
    // can still be the one, their needs falling from the oldest on (frames that need none are
    // left out).
    if (l.windowCount > 0 && n - l.window[l.windowHead] >= uint32_t(kLimiterLookahead)) {
      l.windowHead = int((uint32_t(l.windowHead) + 1) & kMask);
      --l.windowCount;
    }
    if (level > kLimiterCeiling) {
      const float need = 1.0f - kLimiterCeiling / level;
      while (l.windowCount > 0 &&
             l.need[l.window[uint32_t(l.windowHead + l.windowCount - 1) & kMask] & kMask] <= need)
        --l.windowCount;
      l.need[slot] = need;
      l.window[uint32_t(l.windowHead + l.windowCount) & kMask] = n;
      ++l.windowCount;
    }
    const float largest = l.windowCount > 0 ? l.need[l.window[l.windowHead] & kMask] : 0.0f;
    // Falls at once to the largest need ahead and recovers with the release; averaged over the
    // look-ahead, the fall becomes a ramp that is complete when the peak leaves.
    l.envelope = std::max(largest, l.envelope - l.envelope * kRelease);
    if (l.envelope < 1e-6f) l.envelope = 0.0f; // inaudible; and no slow denormal arithmetic
    l.heldSum += double(l.envelope) - double(l.held[slot]);
    l.held[slot] = l.envelope;
    gains[i] = 1.0f - float(l.heldSum / kLimiterLookahead);
    if (gains[i] < 1.0f) ++l.reducedFrames;
  }
  // Each frame leaves kLimiterDelay frames after it entered: the first ones of the chunk send
  // out frames of the delay line, the rest frames of the chunk itself.
  const int fromLine = std::min(frames, kLimiterDelay);
  float leaving[kLimiterDelay * kMixChannels] = {};
  for (int i = 0; i < fromLine; ++i) {
    const uint32_t slot = (start + uint32_t(i) + 1) & kMask;
    leaving[2 * i] = l.delayed[2 * slot];
    leaving[2 * i + 1] = l.delayed[2 * slot + 1];
  }
  ApplyGains(leaving, gains, out, fromLine);
  ApplyGains(in, gains + fromLine, out + fromLine * kMixChannels, frames - fromLine);
  for (int i = std::max(0, frames - kLimiterLookahead); i < frames; ++i) {
    const uint32_t slot = (start + uint32_t(i)) & kMask;
    l.delayed[2 * slot] = in[2 * i];
    l.delayed[2 * slot + 1] = in[2 * i + 1];
  }
}

} // namespace

void LimitMix(MasterLimiter& l, const int32_t* accumulator, int16_t* out, int frames) {
  for (int done = 0; done < frames; done += kLimiterChunk) {
    const int n = std::min(kLimiterChunk, frames - done);
    LimitChunk(l, accumulator + done * kMixChannels, out + done * kMixChannels, n);
  }
}

void MixAudio(int16_t* out, int frames) {
  int32_t acc[kMixBlock * kMixChannels];
  while (frames > 0) {
    const int n = std::min(frames, kMixBlock);
    std::fill(acc, acc + n * kMixChannels, 0);
    SumVoicesAndMusic(acc, n);
    LimitMix(g_Audio.limiter, acc, out, n);
    out += n * kMixChannels;
    frames -= n;
  }
}

void StopAllSounds() {
  LockAudio();
  for (SoundClip& clip : g_Audio.clips)
    for (SoundVoice& voice : clip.voices) voice.playing = false;
  UnlockAudio();
}

void FreeLoadedSounds() {
  std::vector<SoundClip> loaded;
  LockAudio();
  loaded.swap(g_Audio.clips);
  UnlockAudio();
} // the clips are freed here, outside the lock

// Opens the sound device: the system's own driver, or SDL's dummy driver when that fails or
// the kit runs headless. Without even the dummy driver the kit runs silent; it never fails.
// Switching from a system driver to the dummy one waits for the driver's device watcher to
// stop (ALSA's wakes every tenth of a second): with a window that switch is left to
// StartDummyAudio, which the kit calls once the first picture is shown. Nothing is heard on
// such a machine either way.
bool StartAudio() {
  if (g_Audio.started) return true;
  g_Audio.started = true;
  static const bool exitHook = std::atexit(StopAudioAtExit) == 0;
  (void)exitHook;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (IsHeadless()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    g_Audio.ownSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  uint32_t device = 0;
  if (!IsHeadless() && SDL_GetCurrentAudioDriver() != nullptr) device = OpenDevice();
  if (device == 0 && IsDummyDriver()) device = OpenDevice();
  StartDevice(device);
  g_DummyPending = device == 0;
  if (IsHeadless() || !IsKitStarted()) StartDummyAudio(); // no window, no first picture to wait for
  EnsureSynth();
  if (g_Audio.device != 0) StartMusicRenderer();
  return true;
}

void StartDummyAudio() {
  if (!g_DummyPending) return;
  g_DummyPending = false;
  if (!IsDummyDriver()) SDL_AudioInit("dummy");
  if (IsDummyDriver()) StartDevice(OpenDevice());
  if (g_Audio.device != 0) StartMusicRenderer();
}

void StopAudio() {
  if (!g_Audio.started) return;
  g_DummyPending = false;
  if (g_Audio.device != 0) {
    CloseDeviceOrEnd(g_Audio.device);
    g_Audio.device = 0;
  }
  StopAllSounds();
  ShutdownMusic();
  g_Audio.limiter = {};
  if (g_Audio.ownSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_Audio.ownSubsystem = false;
  } else if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_GetCurrentAudioDriver() != nullptr) {
    SDL_AudioQuit(); // the dummy driver we started on an uninitialised subsystem
  }
  g_Audio.started = false;
}

} // namespace kit
