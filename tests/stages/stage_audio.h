// Stand-in audio for the stage tests: every track entry a distinct silent MIDI handle and the
// alarm a short silent WAV, so that a test tells the tracks apart by handle and counts the
// alarm's plays.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_audio.h"
#include "state/asset_ids.h"
#include "state/asset_tables.h"

namespace stage_audio {

using Bytes = std::vector<unsigned char>;

// Loads the bytes `count` times as music or once as a sound, through a file of this process's
// own (test programs run side by side), removed afterwards.
inline int LoadFixture(const char* name, const Bytes& bytes, bool music, int* handles, int count) {
  const std::string path = std::string(POKERONE_TEST_BUILD_DIR) + "/" + name + "." +
                           std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return -1;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) return -1;
  for (int i = 0; i < count; ++i)
    handles[i] = music ? LoadMusicMem(path.c_str()) : LoadSoundFile(path.c_str(), 3);
  std::remove(path.c_str());
  return 0;
}

inline void Put(Bytes* b, uint32_t v, int n, bool bigEndian) {
  for (int i = 0; i < n; ++i)
    b->push_back(static_cast<unsigned char>(v >> (8 * (bigEndian ? n - 1 - i : i))));
}
inline void Tag(Bytes* b, const char* t) { b->insert(b->end(), t, t + 4); }

// Every track entry a distinct (silent) MIDI handle, the alarm a short silent WAV, every other
// sound none: the test tells the tracks apart by handle and counts the alarm's plays.
inline void LoadTestAudio() {
  static bool loaded = false;
  if (loaded) return;
  Bytes midi;
  Tag(&midi, "MThd");
  Put(&midi, 6, 4, true);
  Put(&midi, 0, 2, true);
  Put(&midi, 1, 2, true);
  Put(&midi, 96, 2, true);
  Tag(&midi, "MTrk");
  Put(&midi, 4, 4, true);
  Put(&midi, 0x60FF2F00u, 4, true); // one beat of silence: a looped track of no length would
                                     // keep the synth looping without end
  LoadFixture("framework_test_track.mid", midi, true, g_MusicHandles, MUSIC_TRACK_COUNT);
  Bytes wav;
  Tag(&wav, "RIFF");
  Put(&wav, 36 + 8, 4, false);
  Tag(&wav, "WAVE");
  Tag(&wav, "fmt ");
  for (uint32_t v : {16u, 1u | (1u << 16), 22050u, 44100u, 2u | (16u << 16)}) Put(&wav, v, 4, false);
  Tag(&wav, "data");
  Put(&wav, 8, 4, false);
  Put(&wav, 0, 4, false);
  Put(&wav, 0, 4, false);
  for (int& h : g_SoundHandles) h = -1;
  LoadFixture("framework_test_alarm.wav", wav, false, &g_SoundHandles[SE_ALARM], 1);
  loaded = true;
}

// The track entry that is playing, or -1.
inline int PlayingTrack() {
  const int handle = kit::g_Music.playingHandle;
  for (int i = 0; i < MUSIC_TRACK_COUNT; ++i)
    if (handle >= 0 && g_MusicHandles[i] == handle) return i;
  return -1;
}

inline uint64_t SoundPlays() { return kit::g_Audio.startCounter; }

} // namespace stage_audio
