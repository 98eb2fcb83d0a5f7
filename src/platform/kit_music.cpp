// Music: MIDI files (plain or RIFF-wrapped) read at load into a plain form and played, one at a
// time, by a FluidSynth player on one synth whose audio the mixer renders in the audio callback.
// Without FluidSynth's synth or a SoundFont the music is silent; nothing fails for it.
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"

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
// Lines the synth may add to the standard error output outside playing (a SoundFont it cannot
// read): a handful, whatever it has to say.
constexpr int kMaxSynthLines = 4;
// Words of the synth's errors about its voices (more notes at once than it can sound): a busy
// moment of a good track, never a fault of its file.
constexpr const char* kVoiceErrorWords[] = {"polyphony", "synthesis process", "voice"};

bool IsMusicHandle(int handle) { return handle >= 0 && size_t(handle) < g_Music.tracks.size(); }

void ResetUpsampler() {
  g_Music.pendingUsed = g_Music.pendingCount = 0;
  for (int c = 0; c < kMixChannels; ++c) g_Music.previous[c] = g_Music.next[c] = 0.0f;
  g_Music.halfway = false;
}

// Deletes the player and cuts every sounding note; the handle stays. Call with the audio locked,
// never from inside the synth.
void SilenceLocked() {
  if (g_Music.player != nullptr) {
    fluid_player_stop(g_Music.player);
    delete_fluid_player(g_Music.player);
    g_Music.player = nullptr;
  }
  if (g_Music.synth != nullptr) {
    fluid_synth_all_sounds_off(g_Music.synth, -1);
    fluid_synth_system_reset(g_Music.synth);
    // The synth's renderer frees the voices it was told to end only when it next renders: one
    // silent block lets it, so that the next track finds every voice free.
    float drain[64 * kMixChannels];
    fluid_synth_write_float(g_Music.synth, 64, drain, 0, kMixChannels, drain, 1, kMixChannels);
  }
  ResetUpsampler();
}

// Ends the playing track and cuts every sounding note. Call with the audio locked.
void StopPlayerLocked() {
  SilenceLocked();
  g_Music.playingHandle = -1;
}

// Every message of the synth comes here: none reaches the terminal in the synth's own words.
// Warnings, notes and the errors about voices are dropped, whenever they come (the silent block
// rendered after a stop frees voices too). Any other error while the synth renders belongs to the playing track (its player could not read the file): the player is
// told to stop looping there and then, as a looping player retries a file it cannot read for
// ever inside one render call, and the track is refused once the render returns. Other errors
// (a SoundFont that cannot be read) are named, a few lines at most.
void OnSynthMessage(int level, const char* message, void*) {
  if (level > FLUID_ERR) return;
  if (message == nullptr) message = "";
  for (const char* words : kVoiceErrorWords)
    if (std::strstr(message, words) != nullptr) return;
  MusicState& m = g_Music;
  if (m.rendering) {
    if (m.player != nullptr) fluid_player_set_loop(m.player, 0);
    if (!m.playerFailed) std::snprintf(m.failure, sizeof m.failure, "%s", message);
    m.playerFailed = true;
    return;
  }
  static int lines = 0;
  if (lines >= kMaxSynthLines) return;
  ++lines;
  std::fprintf(stderr, "pokerone: music synth: %s\n", message);
  std::fflush(stderr);
}

// The playing track failed in the synth: it is named once, stays silent from now on, and its
// player goes. Called on the audio thread with the device locked, after the synth returned.
void RefusePlayingTrack() {
  MusicState& m = g_Music;
  m.playerFailed = false;
  SilenceLocked();
  if (!IsMusicHandle(m.playingHandle)) return;
  MusicTrack& track = m.tracks[size_t(m.playingHandle)];
  if (track.refused) return;
  track.refused = true;
  ReportUnusableFile(track.path.c_str(), std::string("MIDI: the synthesizer refuses it (") +
                                             m.failure + ")");
}

// The synth's float output as a sample of the 32-bit accumulator, rounded to the nearest; far
// past full scale is cut, so a runaway synth cannot overflow it.
inline int32_t ToSample(float x) {
  x = std::clamp(x, -8.0f, 8.0f) * 32767.0f;
  return int32_t(x >= 0.0f ? x + 0.5f : x - 0.5f);
}

// Adds a frame of the synth's output to a frame of the accumulator.
inline void AddFrame(int32_t* accumulator, const float* frame) {
  accumulator[0] += ToSample(frame[0]);
  accumulator[1] += ToSample(frame[1]);
}

} // namespace

bool EnsureSynth() {
  if (g_Music.synth != nullptr) return true;
  if (g_Music.synthTried) return false;
  g_Music.synthTried = true;
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, OnSynthMessage, nullptr);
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

namespace {

void RenderMusicFrames(int32_t* accumulator, int frames) {
  fluid_synth_t* synth = g_Music.synth;
  if (synth == nullptr || g_Music.player == nullptr) return;
  // A finished track whose last notes have died away costs nothing.
  if (fluid_player_get_status(g_Music.player) == FLUID_PLAYER_DONE &&
      fluid_synth_get_active_voice_count(synth) == 0) {
    ResetUpsampler();
    return;
  }
  MusicState& m = g_Music;
  static_assert(kMixChannels == 2, "the upsampler writes stereo frames");
  while (frames > 0) {
    if (m.halfway) {
      const float midway[2] = {0.5f * (m.previous[0] + m.next[0]),
                               0.5f * (m.previous[1] + m.next[1])};
      AddFrame(accumulator, midway);
      accumulator += kMixChannels;
      --frames;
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
    // Each synth frame gives two output frames: the frame before it, then the point midway.
    const int pairs = std::min(m.pendingCount - m.pendingUsed, frames / 2);
    const float* frame = m.pending + m.pendingUsed * kMixChannels;
    for (int k = 0; k < pairs; ++k, frame += kMixChannels, accumulator += 2 * kMixChannels) {
      const float midway[2] = {0.5f * (m.next[0] + frame[0]), 0.5f * (m.next[1] + frame[1])};
      AddFrame(accumulator, m.next);
      AddFrame(accumulator + kMixChannels, midway);
      m.next[0] = frame[0];
      m.next[1] = frame[1];
    }
    m.pendingUsed += pairs;
    frames -= 2 * pairs;
    if (frames == 1 && m.pendingUsed < m.pendingCount) {
      // The first frame of a pair; the midway frame opens the next call.
      m.previous[0] = m.next[0];
      m.previous[1] = m.next[1];
      m.next[0] = frame[0];
      m.next[1] = frame[1];
      ++m.pendingUsed;
      AddFrame(accumulator, m.previous);
      accumulator += kMixChannels;
      --frames;
      m.halfway = true;
    }
  }
}

} // namespace

void RenderMusic(int32_t* accumulator, int frames) {
  g_Music.rendering = true;
  RenderMusicFrames(accumulator, frames);
  g_Music.rendering = false;
  if (g_Music.playerFailed) RefusePlayingTrack();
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

uint32_t ReadBigEndian(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

void PutBigEndian(std::vector<unsigned char>* out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutVarLength(std::vector<unsigned char>* out, uint64_t value) {
  unsigned char groups[10];
  int n = 0;
  do {
    groups[n++] = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n-- > 0) out->push_back(static_cast<unsigned char>(groups[n] | (n > 0 ? 0x80 : 0)));
}

// The longest delta time a four-byte variable-length quantity holds, the most the synth reads.
constexpr uint64_t kMaxDelta = 0x0FFFFFFF;

// Writes the time since the last event written. A gap longer than one delta holds (the time of
// dropped events adds up) is bridged by empty sequencer-specific events, which nothing plays,
// so that every later event keeps its time.
void PutDelta(std::vector<unsigned char>* out, uint64_t delta) {
  for (; delta > kMaxDelta; delta -= kMaxDelta) {
    PutVarLength(out, kMaxDelta);
    out->insert(out->end(), {0xFF, 0x7F, 0x00});
  }
  PutVarLength(out, delta);
}

// Meta events the synth reads only at their one length (tempo, SMPTE offset, time and key
// signature); it refuses a file holding one of another length.
struct MetaLength {
  unsigned char type;
  uint32_t length;
};
constexpr MetaLength kFixedMetaLengths[] = {{0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};

bool MetaLengthAccepted(unsigned char type, uint32_t length) {
  for (const MetaLength& m : kFixedMetaLengths)
    if (m.type == type) return m.length == length;
  return true;
}

// Reads the bytes of one chunk, never past its end.
struct ChunkReader {
  const unsigned char* data;
  size_t size;
  size_t pos = 0;

  bool Byte(unsigned char* byte) {
    if (pos >= size) return false;
    *byte = data[pos++];
    return true;
  }
  // A variable-length quantity of at most four bytes.
  bool VarLength(uint32_t* value) {
    *value = 0;
    for (int i = 0; i < 4; ++i) {
      unsigned char byte;
      if (!Byte(&byte)) return false;
      *value = (*value << 7) | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Skip(uint32_t count, const unsigned char** start) {
    if (count > size - pos) return false;
    *start = data + pos;
    pos += count;
    return true;
  }
};

// Writes one track's events again in the plain form: every channel message with its status,
// SysEx as F0 with its length, the meta events as they were, and an end-of-track event at the
// track's end (its own, or the last event's time when it has none). Escaped events (F7) and
// meta events of a length the synth refuses are dropped; the time of a dropped event passes to
// the next, and no delta outgrows four bytes. A track that breaks off (cut short, a byte that
// cannot stand where it stands) ends at its last whole event. Returns false for such a track.
bool RewriteTrack(ChunkReader in, std::vector<unsigned char>* out, uint64_t* endTick) {
  uint64_t tick = 0, written = 0;
  unsigned char status = 0;
  bool whole = true;
  while (in.pos < in.size) {
    uint32_t delta;
    unsigned char byte;
    if (!in.VarLength(&delta) || !in.Byte(&byte)) {
      whole = false;
      break;
    }
    const uint64_t at = tick + delta;
    if (byte == 0xFF || byte == 0xF0 || byte == 0xF7) {
      unsigned char type = 0;
      uint32_t length;
      const unsigned char* body;
      if ((byte == 0xFF && !in.Byte(&type)) || !in.VarLength(&length) || !in.Skip(length, &body)) {
        whole = false;
        break;
      }
      tick = at;
      if (byte == 0xFF && type == 0x2F) break; // the track's own end
      if (byte == 0xF7 || (byte == 0xFF && !MetaLengthAccepted(type, length))) continue;
      PutDelta(out, at - written);
      out->push_back(byte);
      if (byte == 0xFF) out->push_back(type);
      PutVarLength(out, length);
      out->insert(out->end(), body, body + length);
      written = at;
      continue;
    }
    // A channel message, with its own status or the running one.
    unsigned char data[2] = {0, 0};
    int count = 0;
    if (byte & 0x80) {
      status = byte;
    } else {
      data[count++] = byte;
    }
    const int kind = status >> 4;
    const int needed = kind == 0xC || kind == 0xD ? 1 : 2;
    bool ok = status >= 0x80 && status < 0xF0 && (data[0] & 0x80) == 0;
    while (ok && count < needed) ok = in.Byte(&data[count]) && (data[count++] & 0x80) == 0;
    if (!ok) {
      whole = false;
      break;
    }
    tick = at;
    PutDelta(out, at - written);
    out->push_back(status);
    out->insert(out->end(), data, data + needed);
    written = at;
  }
  PutDelta(out, tick - written);
  out->insert(out->end(), {0xFF, 0x2F, 0x00});
  *endTick = tick;
  return whole;
}

// The standard MIDI file inside an RMID (RIFF-wrapped) file: the body of its "data" chunk. The
// RIFF length is not trusted; a chunk that runs past the file ends with it.
bool UnwrapRmid(const unsigned char** data, size_t* size) {
  for (size_t offset = 12; *size >= 8 && offset <= *size - 8;) {
    const unsigned char* l = *data + offset + 4; // RIFF lengths are little-endian
    const size_t length = l[0] | (l[1] << 8) | (l[2] << 16) | (size_t(l[3]) << 24);
    const size_t body = offset + 8;
    if (std::memcmp(*data + offset, "data", 4) == 0) {
      *data += body;
      *size = std::min(length, *size - body);
      return true;
    }
    if (length > *size - body) break;
    offset = body + length + (length & 1);
  }
  return false;
}

// Reads a standard MIDI file (format 0, 1 or 2, plain or RMID-wrapped) into the plain form of
// RewriteTrack, which the synthesizer's player reads without fail: a file it cannot read would
// otherwise leave the player retrying it for ever on the audio thread. False, with the reason,
// when nothing can be played; *damage names a file of which only a part was kept.
bool ReadMidiFile(const std::vector<unsigned char>& bytes, kit::MusicTrack* track,
                  std::string* reason, std::string* damage) {
  const unsigned char* data = bytes.data();
  size_t size = bytes.size();
  if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "RMID", 4) == 0 &&
      !UnwrapRmid(&data, &size)) {
    *reason = "RIFF MIDI file without its data chunk";
    return false;
  }
  if (size < 8 || std::memcmp(data, "MThd", 4) != 0) {
    *reason = kit::ForeignFormatReason(bytes, "MIDI");
    return false;
  }
  const uint32_t headerLength = ReadBigEndian(data + 4, 4);
  if (headerLength < 6 || headerLength > size - 8) {
    *reason = "MIDI: header cut short";
    return false;
  }
  const uint32_t format = ReadBigEndian(data + 8, 2), declared = ReadBigEndian(data + 10, 2);
  const uint32_t division = ReadBigEndian(data + 12, 2);
  if (format > 2) {
    *reason = "MIDI: unknown format " + std::to_string(format);
    return false;
  }
  if (division == 0 || (division & 0x8000) != 0) {
    *reason = division == 0 ? "MIDI: 0 ticks per beat"
                            : "MIDI: SMPTE time (only ticks per beat are read)";
    return false;
  }
  std::vector<unsigned char> tracks;
  uint32_t count = 0;
  track->ticks = 0;
  for (size_t pos = 8 + headerLength; size >= 8 && pos <= size - 8 && count < 0xFFFF;) {
    size_t length = ReadBigEndian(data + pos + 4, 4);
    const size_t body = pos + 8;
    if (length > size - body) {
      length = size - body;
      *damage = "MIDI: cut short; it plays up to the cut";
    }
    if (std::memcmp(data + pos, "MTrk", 4) == 0) {
      std::vector<unsigned char> events;
      uint64_t ticks = 0;
      if (!RewriteTrack(ChunkReader{data + body, length}, &events, &ticks) && damage->empty())
        *damage = "MIDI: track " + std::to_string(count + 1) + " breaks off; it plays up to there";
      track->ticks = std::max(track->ticks, ticks);
      tracks.insert(tracks.end(), {'M', 'T', 'r', 'k'});
      PutBigEndian(&tracks, uint32_t(events.size()), 4);
      tracks.insert(tracks.end(), events.begin(), events.end());
      ++count;
    }
    pos = body + length;
  }
  if (count == 0) {
    *reason = "MIDI: no tracks";
    return false;
  }
  if (count < declared && damage->empty())
    *damage = "MIDI: " + std::to_string(count) + " of its " + std::to_string(declared) + " tracks";
  track->midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
  PutBigEndian(&track->midi, format == 0 && count > 1 ? 1 : format, 2);
  PutBigEndian(&track->midi, count, 2);
  PutBigEndian(&track->midi, division, 2);
  track->midi.insert(track->midi.end(), tracks.begin(), tracks.end());
  return true;
}

} // namespace

// Reads the whole file and keeps it in the plain form of ReadMidiFile; the track is played from
// it. A file that cannot be played is named on the standard error output and gives -1.
int LoadMusicMem(const char* path) {
  std::vector<unsigned char> bytes;
  std::string reason, damage;
  kit::MusicTrack track;
  if (!kit::ReadDataFile(path, &bytes, &reason) || !ReadMidiFile(bytes, &track, &reason, &damage)) {
    kit::ReportUnusableFile(path, reason);
    return -1;
  }
  if (!damage.empty()) kit::ReportPartlyLoadedFile(path, damage);
  track.path = path;
  kit::EnsureSynth();
  // The audio thread reads the tracks when the synth refuses one.
  kit::LockAudio();
  kit::g_Music.tracks.push_back(std::move(track));
  const int handle = int(kit::g_Music.tracks.size()) - 1;
  kit::UnlockAudio();
  return handle;
}

// Play type 3 loops the track; any other type plays it once. The track replaces the one that
// is playing (a track that is playing again starts over). A track the synth refused plays as
// silence.
int PlayMusicHandle(int handle, int playType) {
  if (!kit::IsMusicHandle(handle)) return -1;
  kit::EnsureSynth();
  kit::LockAudio();
  kit::StopPlayerLocked();
  kit::g_Music.playingHandle = handle;
  if (kit::g_Music.synth != nullptr && !kit::g_Music.tracks[size_t(handle)].refused) {
    fluid_player_t* player = new_fluid_player(kit::g_Music.synth);
    if (player != nullptr) {
      const kit::MusicTrack& track = kit::g_Music.tracks[size_t(handle)];
      fluid_player_add_mem(player, track.midi.data(), track.midi.size());
      // A looped track of no length would make the player loop for ever on the audio thread:
      // such a track is only ever played once.
      const bool loop = playType == 3 && track.ticks > 0;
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
