// Music: MIDI tracks kept as bytes and played, one at a time, by a FluidSynth player on one
// synth whose audio the mixer renders in the audio callback. Without FluidSynth's synth or a
// SoundFont the music is silent; nothing fails for it.
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kit.h"
#include "kit_audio.h"

namespace kit {

MusicState g_Music;

namespace {

constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// The synth's level into the mix, before the master stage halves the sum: the music sits a few
// dB under the effects of a busy battle. The loudest beats of a few tracks reach the limiter.
constexpr double kMusicGain = 1.2;
// Voices the synth may sound at once: enough for a full General MIDI arrangement, and a bound
// on the time the audio callback spends on music however dense a track is (the quietest
// releasing notes give way first).
constexpr int kMusicPolyphony = 64;

bool IsMusicHandle(int handle) { return handle >= 0 && size_t(handle) < g_Music.tracks.size(); }

void ResetUpsampler() {
  g_Music.pendingUsed = g_Music.pendingCount = 0;
  for (int c = 0; c < kMixChannels; ++c) g_Music.previous[c] = g_Music.next[c] = 0.0f;
  g_Music.halfway = false;
}

// Ends the playing track and cuts every sounding note. Call with the audio locked.
void StopPlayerLocked() {
  if (g_Music.player != nullptr) {
    fluid_player_stop(g_Music.player);
    delete_fluid_player(g_Music.player);
    g_Music.player = nullptr;
  }
  if (g_Music.synth != nullptr) {
    fluid_synth_all_sounds_off(g_Music.synth, -1);
    fluid_synth_system_reset(g_Music.synth);
  }
  g_Music.playingHandle = -1;
  ResetUpsampler();
}

// The synth's float output as a sample of the 32-bit accumulator; far past full scale is cut,
// so a runaway synth cannot overflow it.
int32_t ToSample(float x) { return int32_t(std::lround(std::clamp(x, -8.0f, 8.0f) * 32767.0f)); }

} // namespace

bool EnsureSynth() {
  if (g_Music.synth != nullptr) return true;
  if (g_Music.synthTried) return false;
  g_Music.synthTried = true;
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) return false;
  fluid_settings_setnum(settings, "synth.sample-rate", double(kMusicRate));
  fluid_settings_setnum(settings, "synth.gain", kMusicGain);
  fluid_settings_setint(settings, "synth.polyphony", kMusicPolyphony);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    delete_fluid_settings(settings);
    return false;
  }
  int font = FLUID_FAILED;
  const char* chosen = std::getenv("POKERONE_SOUNDFONT");
  if (chosen != nullptr && chosen[0] != '\0') font = fluid_synth_sfload(synth, chosen, 1);
  if (font == FLUID_FAILED) font = fluid_synth_sfload(synth, kDefaultSoundFont, 1);
  if (font == FLUID_FAILED) {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return false;
  }
  LockAudio();
  g_Music.settings = settings;
  g_Music.synth = synth;
  UnlockAudio();
  return true;
}

void RenderMusic(int32_t* accumulator, int frames) {
  fluid_synth_t* synth = g_Music.synth;
  if (synth == nullptr || g_Music.player == nullptr) return;
  // A finished track whose last notes have died away costs nothing.
  if (fluid_player_get_status(g_Music.player) == FLUID_PLAYER_DONE &&
      fluid_synth_get_active_voice_count(synth) == 0) {
    ResetUpsampler();
    return;
  }
  MusicState& m = g_Music;
  for (int i = 0; i < frames; ++i, accumulator += kMixChannels) {
    if (m.halfway) {
      for (int c = 0; c < kMixChannels; ++c)
        accumulator[c] += ToSample(0.5f * (m.previous[c] + m.next[c]));
      m.halfway = false;
      continue;
    }
    if (m.pendingUsed == m.pendingCount) {
      // Float output, rounded here: the int16 path of the synth adds dither noise to silence.
      fluid_synth_write_float(synth, kMusicBlock, m.pending, 0, kMixChannels, m.pending, 1,
                              kMixChannels);
      m.pendingUsed = 0;
      m.pendingCount = kMusicBlock;
    }
    const float* frame = m.pending + m.pendingUsed * kMixChannels;
    ++m.pendingUsed;
    for (int c = 0; c < kMixChannels; ++c) {
      m.previous[c] = m.next[c];
      m.next[c] = frame[c];
      accumulator[c] += ToSample(m.previous[c]);
    }
    m.halfway = true;
  }
}

void ShutdownMusic() {
  LockAudio();
  StopPlayerLocked();
  fluid_synth_t* synth = g_Music.synth;
  fluid_settings_t* settings = g_Music.settings;
  g_Music.synth = nullptr;
  g_Music.settings = nullptr;
  UnlockAudio();
  if (synth != nullptr) delete_fluid_synth(synth);
  if (settings != nullptr) delete_fluid_settings(settings);
  g_Music.synthTried = false;
}

} // namespace kit

namespace {

// Reads a variable-length quantity at *pos (at most four bytes); false past `end`.
bool ReadVarLength(const std::vector<unsigned char>& b, size_t* pos, size_t end, uint32_t* value) {
  *value = 0;
  for (int i = 0; i < 4; ++i) {
    if (*pos >= end) return false;
    const unsigned char byte = b[(*pos)++];
    *value = (*value << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

// The length in ticks of the longest track of a standard MIDI file, or 0 when no track moves
// time on (or the file is malformed). A looped track of no length would make the synthesizer's
// player loop for ever on the audio thread, so such a track is only ever played once.
uint64_t MidiLengthInTicks(const std::vector<unsigned char>& b) {
  if (b.size() < 14) return 0;
  size_t pos = 8 + ((size_t(b[4]) << 24) | (size_t(b[5]) << 16) | (size_t(b[6]) << 8) | b[7]);
  uint64_t longest = 0;
  while (pos + 8 <= b.size()) {
    const size_t length =
        (size_t(b[pos + 4]) << 24) | (size_t(b[pos + 5]) << 16) | (size_t(b[pos + 6]) << 8) | b[pos + 7];
    const bool isTrack = std::memcmp(&b[pos], "MTrk", 4) == 0;
    pos += 8;
    const size_t end = length > b.size() - pos ? b.size() : pos + length;
    if (isTrack) {
      uint64_t ticks = 0;
      unsigned char status = 0;
      size_t p = pos;
      while (p < end) {
        uint32_t delta = 0;
        if (!ReadVarLength(b, &p, end, &delta)) break;
        ticks += delta;
        if (p >= end) break;
        if (b[p] & 0x80) status = b[p++];
        if (status == 0xFF) {
          if (p >= end) break;
          ++p; // meta type
          uint32_t size = 0;
          if (!ReadVarLength(b, &p, end, &size) || size > end - p) break;
          p += size;
        } else if (status == 0xF0 || status == 0xF7) {
          uint32_t size = 0;
          if (!ReadVarLength(b, &p, end, &size) || size > end - p) break;
          p += size;
        } else {
          const int kind = status >> 4;
          p += (kind == 0xC || kind == 0xD) ? 1 : 2;
        }
      }
      if (ticks > longest) longest = ticks;
    }
    pos = end;
  }
  return longest;
}

} // namespace

// Keeps the file's bytes; the track is parsed when it plays. A file that is missing or not a
// standard MIDI file gives -1.
int LoadMusicMem(const char* path) {
  std::vector<unsigned char> bytes;
  if (!kit::ReadAudioFile(path, &bytes)) return -1;
  if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) return -1;
  kit::EnsureSynth();
  kit::g_Music.tracks.push_back(std::move(bytes));
  return int(kit::g_Music.tracks.size()) - 1;
}

// Play type 3 loops the track; any other type plays it once. The track replaces the one that
// is playing (a track that is playing again starts over).
int PlayMusicHandle(int handle, int playType) {
  if (!kit::IsMusicHandle(handle)) return -1;
  kit::EnsureSynth();
  kit::LockAudio();
  kit::StopPlayerLocked();
  kit::g_Music.playingHandle = handle;
  if (kit::g_Music.synth != nullptr) {
    fluid_player_t* player = new_fluid_player(kit::g_Music.synth);
    if (player != nullptr) {
      const std::vector<unsigned char>& track = kit::g_Music.tracks[size_t(handle)];
      fluid_player_add_mem(player, track.data(), track.size());
      const bool loop = playType == 3 && MidiLengthInTicks(track) > 0;
      fluid_player_set_loop(player, loop ? -1 : 1);
      fluid_player_play(player);
      kit::g_Music.player = player;
    }
  }
  kit::UnlockAudio();
  return 0;
}

int StopMusicHandle(int handle) {
  if (!kit::IsMusicHandle(handle)) return -1;
  if (handle != kit::g_Music.playingHandle) return 0;
  kit::LockAudio();
  kit::StopPlayerLocked();
  kit::UnlockAudio();
  return 0;
}
