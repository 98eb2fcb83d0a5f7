// Sound effects: WAV files decoded by SDL and turned once, at load, into the int16 clips the
// mixer (kit_mixer.cpp) plays, and the handle operations of kit.h.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"
#include "kit_internal.h"

namespace kit {
namespace {

constexpr int kMaxPlayRate = 1000000;

uint32_t ReadU32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool IsSoundHandle(int handle) { return handle >= 0 && size_t(handle) < g_Audio.clips.size(); }

// One sample of SDL's decoded data as int16. 8 and 16 bits are exact, wider integers are
// rounded to the nearest step, floats are scaled by 32768 and rounded: a file written from
// 16-bit samples in any of these gives the same samples back.
int16_t SampleToInt16(const unsigned char* p, SDL_AudioFormat format) {
  const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
  uint32_t raw = 0;
  for (int i = 0; i < bytes; ++i) {
    const int at = SDL_AUDIO_ISBIGENDIAN(format) ? i : bytes - 1 - i;
    raw = (raw << 8) | p[at];
  }
  int64_t value;
  if (SDL_AUDIO_ISFLOAT(format)) {
    float f;
    std::memcpy(&f, &raw, sizeof f);
    value = std::isfinite(f) ? std::llround(double(f) * 32768.0) : 0;
  } else {
    const int64_t half = int64_t(1) << (8 * bytes - 1);
    value = SDL_AUDIO_ISSIGNED(format) ? (int64_t(raw) ^ half) - half : int64_t(raw) - half;
    const int shift = 8 * bytes - 16;
    if (shift < 0) value *= int64_t(1) << -shift;
    if (shift > 0) value = (value + (int64_t(1) << (shift - 1))) >> shift;
  }
  return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The bytes of sound a file's data chunk says it holds beyond the end of the file: 0 when it is
// whole, or when the length is left unknown (all ones, as streaming writers leave it).
size_t MissingDataBytes(const unsigned char* data, size_t size) {
  for (size_t offset = 12; size >= 8 && offset <= size - 8;) {
    const size_t length = ReadU32(data + offset + 4);
    const size_t body = offset + 8;
    if (std::memcmp(data + offset, "data", 4) == 0)
      return length > size - body && length != 0xFFFFFFFFu ? length - (size - body) : 0;
    if (length > size - body) return 0;
    offset = body + length + (length & 1); // chunks are padded to even lengths
  }
  return 0;
}

// SDL allocates each chunk it reads at the length the file gives it. A length that runs past the
// end of the file (a 4 KB file whose data chunk claims gigabytes, or the length left unknown)
// is cut here to what the file holds, in a copy of the file that *bounded* then holds; SDL reads
// such a chunk to the end of the file either way. False when every length fits.
bool BoundChunksByFile(const unsigned char* data, size_t size, std::vector<unsigned char>* bounded) {
  for (size_t offset = 12; size >= 8 && offset <= size - 8;) {
    const size_t length = ReadU32(data + offset + 4);
    const size_t body = offset + 8;
    if (length > size - body) {
      bounded->assign(data, data + size);
      const size_t held = size - body;
      for (int i = 0; i < 4; ++i) (*bounded)[offset + 4 + size_t(i)] = uint8_t(held >> (8 * i));
      return true;
    }
    offset = body + length + (length & 1);
  }
  return false;
}

// What a byte of a WAV file costs to decode, by the coding its first format chunk names among the
// file's first bytes: plain samples of one or two channels, or anything else (a format chunk
// not among them included).
int64_t WavWorkPerByte(const unsigned char* data, size_t size) {
  for (size_t offset = 12; size >= 8 && offset <= size - 8;) {
    const size_t length = ReadU32(data + offset + 4);
    const size_t body = offset + 8;
    if (std::memcmp(data + offset, "fmt ", 4) == 0) {
      if (length < 16 || size - body < 16) break;
      unsigned tag = data[body] | (data[body + 1] << 8);
      const unsigned channels = data[body + 2] | (data[body + 3] << 8);
      if (tag == 0xFFFE && length >= 26 && size - body >= 26) // extensible: its subformat
        tag = data[body + 24] | (data[body + 25] << 8);
      const bool plain = tag == 1 || tag == 3; // integer or float samples
      return plain && channels <= 2 ? kWorkPerPlainSoundByte : kWorkPerCodedSoundByte;
    }
    if (length > size - body) break;
    offset = body + length + (length & 1);
  }
  return kWorkPerCodedSoundByte;
}

// Channels beyond two (surround files) are mixed down to stereo by SDL.
bool MixDownToStereo(SoundClip* clip, int channels, std::string* reason) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(channels), clip->fileRate, AUDIO_S16SYS, 2,
                        clip->fileRate) < 0) {
    *reason = std::string("WAV: ") + SDL_GetError();
    return false;
  }
  const size_t bytes = clip->samples.size() * sizeof(int16_t);
  if (bytes * size_t(cvt.len_mult) > size_t(INT_MAX)) {
    *reason = "WAV: too long";
    return false;
  }
  std::vector<int16_t> buffer((bytes * size_t(cvt.len_mult) + 1) / 2);
  std::memcpy(buffer.data(), clip->samples.data(), bytes);
  cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
  cvt.len = int(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) {
    *reason = std::string("WAV: ") + SDL_GetError();
    return false;
  }
  buffer.resize(size_t(cvt.len_cvt) / sizeof(int16_t));
  clip->samples = std::move(buffer);
  clip->channels = 2;
  clip->frames = int(clip->samples.size() / 2);
  return true;
}

} // namespace

bool DecodeWav(const unsigned char* data, size_t size, SoundClip* clip, std::string* reason) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    const std::vector<unsigned char> head(data, data + std::min<size_t>(size, 12));
    *reason = ForeignFormatReason(head, "WAV");
    return false;
  }
  // The RIFF length is not trusted (writers get it wrong): chunks are looked for to the end of
  // the file, which is in memory.
  SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "maximum");
  std::vector<unsigned char> bounded;
  if (BoundChunksByFile(data, size, &bounded)) data = bounded.data();
  SDL_RWops* rw = size <= size_t(INT_MAX) ? SDL_RWFromConstMem(data, int(size)) : nullptr;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
    *reason = std::string("WAV: ") + SDL_GetError();
    return false;
  }
  const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  const size_t frames = frameBytes > 0 ? length / frameBytes : 0;
  bool ok = false;
  if (frames == 0) {
    *reason = "WAV: no sound in it";
  } else if (spec.freq <= 0 || spec.freq > kMaxPlayRate) {
    *reason = "WAV: sample rate " + std::to_string(spec.freq) + " Hz";
  } else if (frames * spec.channels > size_t(INT_MAX)) {
    *reason = "WAV: too long";
  } else {
    clip->channels = spec.channels;
    clip->frames = int(frames);
    clip->fileRate = clip->playRate = spec.freq;
    clip->samples.resize(frames * spec.channels);
    const size_t sampleBytes = size_t(SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (spec.format == AUDIO_S16SYS) {
      std::memcpy(clip->samples.data(), buffer, clip->samples.size() * sizeof(int16_t));
    } else {
      for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = SampleToInt16(buffer + i * sampleBytes, spec.format);
    }
    ok = spec.channels <= 2 || MixDownToStereo(clip, spec.channels, reason);
  }
  SDL_FreeWAV(buffer);
  return ok;
}

} // namespace kit

// Decodes every WAV encoding SDL reads (8 to 32-bit integer and 32-bit float PCM, IMA and MS
// ADPCM, mu-law and A-law) once, at load, into the mixer's int16 at the file's own rate, which
// the mixer resamples as it plays (SetSoundFrequency changes that rate). A file cut short keeps
// the whole frames it holds.
int LoadSoundFile(const char* path, int copies) {
  std::vector<unsigned char> bytes;
  std::string reason;
  kit::SoundClip clip;
  kit::DataFileRead how;
  how.share = kit::DataShare::kSounds;
  how.workPerByte = kit::WavWorkPerByte;
  if (!kit::ReadDataFile(path, &bytes, &reason, how) ||
      !kit::DecodeWav(bytes.data(), bytes.size(), &clip, &reason)) {
    kit::ReportUnusableFile(path, reason);
    return -1;
  }
  if (const size_t missing = kit::MissingDataBytes(bytes.data(), bytes.size()))
    kit::ReportPartlyLoadedFile(path, "cut short, " + std::to_string(missing) +
                                          " bytes of its sound missing");
  clip.voices.resize(size_t(std::clamp(copies, 1, kit::kMaxSoundCopies)));
  kit::LockAudio();
  kit::g_Audio.clips.push_back(std::move(clip));
  const int handle = int(kit::g_Audio.clips.size()) - 1;
  kit::UnlockAudio();
  return handle;
}

int SetSoundVolume(int volume, int handle) {
  if (!kit::IsSoundHandle(handle)) return -1;
  kit::LockAudio();
  kit::g_Audio.clips[size_t(handle)].volume = std::clamp(volume, 0, 255);
  kit::UnlockAudio();
  return 0;
}

// A rate of 0 or below returns the sound to its file's own rate.
int SetSoundFrequency(int hertz, int handle) {
  if (!kit::IsSoundHandle(handle)) return -1;
  kit::LockAudio();
  kit::SoundClip& clip = kit::g_Audio.clips[size_t(handle)];
  clip.playRate = hertz <= 0 ? clip.fileRate : std::min(hertz, kit::kMaxPlayRate);
  kit::UnlockAudio();
  return 0;
}

// Starts one instance of the sound: on an idle copy when there is one, otherwise by restarting
// the copy that started longest ago. Every play type plays in the background. With fromStart
// 0 a sound that is already playing is left as it is.
int PlaySoundHandle(int handle, int playType, int fromStart) {
  if (!kit::IsSoundHandle(handle)) return -1;
  kit::LockAudio();
  kit::SoundClip& clip = kit::g_Audio.clips[size_t(handle)];
  kit::SoundVoice* chosen = nullptr;
  bool anyPlaying = false;
  for (kit::SoundVoice& voice : clip.voices) {
    if (voice.playing) {
      anyPlaying = true;
      if (chosen == nullptr || (chosen->playing && voice.startSerial < chosen->startSerial))
        chosen = &voice;
    } else if (chosen == nullptr || chosen->playing) {
      chosen = &voice;
    }
  }
  if (fromStart != 0 || !anyPlaying) {
    chosen->playing = true;
    chosen->position = 0;
    chosen->startSerial = ++kit::g_Audio.startCounter;
  }
  kit::UnlockAudio();
  return 0;
}
