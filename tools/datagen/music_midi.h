// Songs as note lists per part, and their writing as a standard MIDI file (format 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen::music {

constexpr int kPpq = 480; // ticks per quarter note
constexpr int kSixteenth = kPpq / 4;
constexpr int kDrumChannel = 9; // General MIDI percussion

struct Note {
  int tick = 0, length = 0, key = 60, velocity = 90;
};

struct Part {
  std::string name;
  int channel = 0;
  int program = 0; // General MIDI program, 0-based (ignored on the drum channel)
  int volume = 100, pan = 64, reverb = 40, chorus = 0;
  // Change of the instrument's release time in cents of time (-1200 halves it, 0 leaves the
  // SoundFont's own), sent as the SoundFont NRPN of the volume envelope's release: it damps
  // the ringing after each note, the way a player stops a string or a cymbal.
  int releaseCents = 0;
  std::vector<Note> notes;
};

struct Song {
  std::string title;
  int tempo = 120;     // quarter notes per minute
  int beatsPerBar = 4; // quarter-note beats
  int bars = 0;        // the song (and its loop) ends on the bar line after this many bars
  std::vector<Part> parts;
};

int BarTicks(const Song& song);
double DurationSeconds(const Song& song);

// Standard MIDI file bytes: a conductor track with the name, time signature and tempo, then
// one track per part with its set-up at tick 0. Notes are clipped to the song's end, a key
// struck again while still sounding is released first, and every track ends exactly on the
// final bar line, so a looping player restarts cleanly with nothing left sounding.
std::vector<uint8_t> WriteSmf(const Song& song);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace datagen::music
