// The mixer: every playing sound instance, resampled to the device rate, plus the music, summed
// into a 32-bit accumulator and brought to int16 by the master stage (master gain and a
// look-ahead limiter). Runs in the SDL audio callback; StartAudio and StopAudio open and close
// the device.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

// Adds one instance into the accumulator for up to `frames` frames; it stops at the end of
// its data.
void MixVoice(const SoundClip& clip, SoundVoice& voice, int32_t* acc, int frames, uint32_t step,
              int32_t gain) {
  const uint64_t end = uint64_t(clip.frames) << 16;
  const uint32_t last = clip.frames > 0 ? uint32_t(clip.frames - 1) : 0;
  const int16_t* s = clip.samples.data();
  uint64_t pos = voice.position;
  const int count = pos >= end ? 0 : int(std::min<uint64_t>(frames, (end - pos + step - 1) / step));
  if (clip.channels == 1) {
    for (int i = 0; i < count; ++i, pos += step) {
      const uint32_t index = uint32_t(pos >> 16);
      const uint32_t next = index < last ? index + 1 : index;
      const int32_t x = (Lerp(s[index], s[next], uint32_t(pos & 0xFFFF)) * gain) >> 16;
      acc[2 * i] += x;
      acc[2 * i + 1] += x;
    }
  } else {
    for (int i = 0; i < count; ++i, pos += step) {
      const uint32_t index = uint32_t(pos >> 16);
      const uint32_t next = index < last ? index + 1 : index;
      const uint32_t fraction = uint32_t(pos & 0xFFFF);
      acc[2 * i] += (Lerp(s[2 * index], s[2 * next], fraction) * gain) >> 16;
      acc[2 * i + 1] += (Lerp(s[2 * index + 1], s[2 * next + 1], fraction) * gain) >> 16;
    }
  }
  voice.position = pos;
  if (pos >= end) voice.playing = false;
}

// Rounds to the nearest sample (halves away from zero) inside the int16 range.
inline int16_t ToInt16(float x) {
  x = std::clamp(x, -32768.0f, 32767.0f);
  return int16_t(int32_t(x >= 0.0f ? x + 0.5f : x - 0.5f));
}

void AudioCallback(void*, Uint8* stream, int bytes) {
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

} // namespace

void LockAudio() {
  if (g_Audio.device != 0) SDL_LockAudioDevice(g_Audio.device);
}

void UnlockAudio() {
  if (g_Audio.device != 0) SDL_UnlockAudioDevice(g_Audio.device);
}

void SumVoicesAndMusic(int32_t* accumulator, int frames) {
  for (SoundClip& clip : g_Audio.clips) {
    const uint32_t step = StepFor(clip.playRate);
    const int32_t gain = GainFor(clip.volume);
    for (SoundVoice& voice : clip.voices)
      if (voice.playing) MixVoice(clip, voice, accumulator, frames, step, gain);
  }
  RenderMusic(accumulator, frames);
}

void LimitMix(MasterLimiter& l, const int32_t* accumulator, int16_t* out, int frames) {
  constexpr uint32_t kMask = kLimiterLookahead - 1;
  // Per-frame weight of the recovery toward no reduction.
  static const float kRelease = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * kMixRate));
  for (int i = 0; i < frames; ++i) {
    const uint32_t n = l.frame++;
    const uint32_t slot = n & kMask;
    const float left = float(accumulator[2 * i]) * kMasterGain;
    const float right = float(accumulator[2 * i + 1]) * kMasterGain;
    const float level = std::max(std::fabs(left), std::fabs(right));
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
    const float gain = 1.0f - float(l.heldSum / kLimiterLookahead);
    if (gain < 1.0f) ++l.reducedFrames;
    // The frame that entered kLimiterDelay frames ago leaves now.
    l.delayed[2 * slot] = left;
    l.delayed[2 * slot + 1] = right;
    const uint32_t leaving = (n + 1) & kMask;
    out[2 * i] = ToInt16(l.delayed[2 * leaving] * gain);
    out[2 * i + 1] = ToInt16(l.delayed[2 * leaving + 1] * gain);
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

// Opens the sound device: the system's own driver, or SDL's dummy driver when that fails or
// the kit runs headless. Without even the dummy driver the kit runs silent; it never fails.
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
  if (device == 0) {
    if (!IsDummyDriver()) SDL_AudioInit("dummy");
    if (IsDummyDriver()) device = OpenDevice();
  }
  if (device != 0) {
    g_Audio.device = device;
    SDL_PauseAudioDevice(device, 0);
  }
  EnsureSynth();
  return true;
}

void StopAudio() {
  if (!g_Audio.started) return;
  if (g_Audio.device != 0) {
    SDL_CloseAudioDevice(g_Audio.device); // waits for a running callback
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
