// Sound effects: WAV decoding into int16 clips, and the handle operations of kit.h. The
// clips are played by the mixer (kit_mixer.cpp).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit.h"
#include "kit_audio.h"
#include "kit_internal.h"

namespace kit {
namespace {

// Largest sound or music file read: far above any asset, low enough to refuse a wild file.
constexpr long kMaxAudioFileBytes = 256L * 1024 * 1024;
constexpr int kMaxPlayRate = 1000000;

uint32_t ReadU32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

bool IsSoundHandle(int handle) { return handle >= 0 && size_t(handle) < g_Audio.clips.size(); }

} // namespace

bool ReadAudioFile(const char* path, std::vector<unsigned char>* bytes) {
  if (path == nullptr) return false;
  const std::string utf8 = Cp932ToUtf8(path);
  FILE* f = std::fopen(utf8.c_str(), "rb");
  if (f == nullptr) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && size <= kMaxAudioFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(size_t(size));
    ok = size == 0 || std::fread(bytes->data(), 1, size_t(size), f) == size_t(size);
  }
  std::fclose(f);
  return ok;
}

bool DecodeWav(const unsigned char* data, size_t size, SoundClip* clip) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return false;
  // Walk the chunks. The RIFF length is not trusted (writers get it wrong); every chunk must
  // lie inside the file.
  bool haveFormat = false;
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* samples = nullptr;
  size_t sampleBytes = 0;
  size_t offset = 12;
  while (size - offset >= 8) {
    const unsigned char* chunk = data + offset;
    const size_t length = ReadU32(chunk + 4);
    const size_t body = offset + 8;
    if (length > size - body) return false; // truncated
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) return false;
      format = ReadU16(chunk + 8);
      channels = ReadU16(chunk + 10);
      rate = ReadU32(chunk + 12);
      bits = ReadU16(chunk + 22);
      // WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
      if (format == 0xFFFE) format = length >= 40 ? ReadU16(chunk + 32) : 0;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && samples == nullptr) {
      samples = data + body;
      sampleBytes = length;
    }
    offset = body + length + (length & 1); // chunks are padded to even lengths
    if (offset > size) break;
  }
  if (!haveFormat || samples == nullptr) return false;
  if (format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
  if (rate == 0 || rate > uint32_t(kMaxPlayRate)) return false;

  const size_t frameBytes = size_t(channels) * size_t(bits / 8);
  const size_t frames = sampleBytes / frameBytes; // a trailing partial frame is dropped
  clip->channels = channels;
  clip->frames = int(frames);
  clip->fileRate = int(rate);
  clip->playRate = int(rate);
  clip->samples.resize(frames * size_t(channels));
  int16_t* out = clip->samples.data();
  const size_t count = frames * size_t(channels);
  if (bits == 8) {
    for (size_t i = 0; i < count; ++i) out[i] = int16_t((int(samples[i]) - 128) * 256); // unsigned
  } else {
    for (size_t i = 0; i < count; ++i) out[i] = int16_t(ReadU16(samples + 2 * i));
  }
  return true;
}

} // namespace kit

int LoadSoundFile(const char* path, int copies) {
  std::vector<unsigned char> bytes;
  if (!kit::ReadAudioFile(path, &bytes)) return -1;
  kit::SoundClip clip;
  if (!kit::DecodeWav(bytes.data(), bytes.size(), &clip)) return -1;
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
