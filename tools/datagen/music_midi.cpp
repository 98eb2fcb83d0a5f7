/*
 * Turns a Song into the bytes of a format-1 standard MIDI file and writes them to disk. WriteSmf
 * collects each track as tick-stamped Events, with set-up messages at tick 0 and a note-on and
 * note-off per note. PutTrack then sorts them, adds the end-of-track marker, writes delta times as
 * variable-length numbers and omits repeated status bytes.
 */
#include "music_midi.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace datagen::music {

namespace {

struct Event {
  int tick;
  int order; // set-up first, then releases, then strikes, within one tick
  std::vector<uint8_t> bytes;
};

// Writes 7-bit groups, most significant first, with the top bit set on every byte but the last;
// e.g. 480 gives 0x83 0x60.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t tmp[5];
  int n = 0;
  tmp[n++] = uint8_t(v & 0x7F);
  while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(tmp[--n]);
}

// Big-endian, as the chunk length field needs.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int k = 3; k >= 0; --k) out.push_back(uint8_t(v >> (8 * k)));
}

// Order 0 puts meta events ahead of every note event on the same tick.
Event Meta(int tick, uint8_t type, const std::vector<uint8_t>& data) {
  Event e{tick, 0, {0xFF, type}};
  PutVarLen(e.bytes, uint32_t(data.size()));
  e.bytes.insert(e.bytes.end(), data.begin(), data.end());
  return e;
}

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Serialises one track chunk; channel messages share running status.
void PutTrack(std::vector<uint8_t>& out, std::vector<Event> events, int endTick) {
  // Being stable, the sort keeps set-up messages with equal tick and order in push order, which
  // the NRPN sequence 99, 98, 38, 6 needs.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  // Appended after sorting, so end-of-track is always the last event, at the final bar line.
  events.push_back(Meta(endTick, 0x2F, {}));
  std::vector<uint8_t> body;
  int last = 0;
  uint8_t status = 0;
  for (const Event& e : events) {
    PutVarLen(body, uint32_t(e.tick - last));
    last = e.tick;
    const uint8_t s = e.bytes[0];
    if (s >= 0xF0) {
      status = 0; // meta events cancel running status
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    } else if (s == status) {
      body.insert(body.end(), e.bytes.begin() + 1, e.bytes.end());
    } else {
      status = s;
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
  }
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  Put32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

} // namespace

// E.g. four beats give 4 × 480 = 1920 ticks.
int BarTicks(const Song& song) { return song.beatsPerBar * kPpq; }

// E.g. 8 bars of 4 beats at 120 gives 8 × 4 × 60 / 120 = 16 seconds.
double DurationSeconds(const Song& song) {
  return double(song.bars) * song.beatsPerBar * 60.0 / song.tempo;
}

std::vector<uint8_t> WriteSmf(const Song& song) {
  const int endTick = song.bars * BarTicks(song);
  // Header chunk of length 6, format 1; the track count and the division follow as 16-bit
  // big-endian values.
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  const int tracks = 1 + int(song.parts.size());
  out.push_back(uint8_t(tracks >> 8));
  out.push_back(uint8_t(tracks));
  out.push_back(uint8_t(kPpq >> 8));
  out.push_back(uint8_t(kPpq & 0xFF));

  // At tempo 120 this is 500000 microseconds per quarter, written as the three bytes 0x07 0xA1
  // 0x20.
  const uint32_t usPerQuarter = uint32_t(60000000 / song.tempo);
  std::vector<Event> conductor = {
      Meta(0, 0x03, Text(song.title)),
      Meta(0, 0x58, {uint8_t(song.beatsPerBar), 2, 24, 8}),
      Meta(0, 0x51,
           {uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8), uint8_t(usPerQuarter)}),
  };
  PutTrack(out, conductor, endTick);

  for (const Part& part : song.parts) {
    const uint8_t ch = uint8_t(part.channel & 0x0F);
    std::vector<Event> ev = {Meta(0, 0x03, Text(part.name))};
    auto cc = [&ev, ch](uint8_t c, int v) {
      // Set-up messages use tick 0 and order 0, so they precede the part's notes.
      ev.push_back({0, 0, {uint8_t(0xB0 | ch), c, uint8_t(std::clamp(v, 0, 127))}});
    };
    cc(121, 0); // reset controllers, so a restart of the loop begins from a known state
    if (part.channel != kDrumChannel)
      ev.push_back({0, 0, {uint8_t(0xC0 | ch), uint8_t(part.program & 0x7F)}});
    cc(7, part.volume);
    cc(10, part.pan);
    cc(91, part.reverb);
    cc(93, part.chorus);
    if (part.releaseCents != 0) {
      // NRPN 120/38 (release of the volume envelope), in steps of two cents around 8192.
      const int data = std::clamp(8192 + part.releaseCents / 2, 0, 16383);
      cc(99, 120);
      cc(98, 38);
      cc(38, data & 0x7F);
      cc(6, data >> 7);
    }

    // Clip to the loop, then release a key before it is struck again.
    std::vector<Note> notes;
    for (Note n : part.notes) {
      if (n.tick < 0 || n.tick >= endTick || n.key < 0 || n.key > 127) continue;
      n.length = std::min(n.length, endTick - n.tick);
      if (n.length <= 0) continue;
      notes.push_back(n);
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.tick < b.tick; });
    std::map<int, size_t> sounding; // key -> index of its latest note
    for (size_t i = 0; i < notes.size(); ++i) {
      auto it = sounding.find(notes[i].key);
      if (it != sounding.end()) {
        Note& prev = notes[it->second];
        if (prev.tick + prev.length > notes[i].tick) prev.length = notes[i].tick - prev.tick;
      }
      sounding[notes[i].key] = i;
    }
    for (const Note& n : notes) {
      if (n.length <= 0) continue;
      // The minimum is 1 because a note-on with velocity 0 would act as a note-off.
      const uint8_t vel = uint8_t(std::clamp(n.velocity, 1, 127));
      // Strikes take order 2 and releases order 1, so at a shared tick the release of a key comes
      // before its re-strike.
      ev.push_back({n.tick, 2, {uint8_t(0x90 | ch), uint8_t(n.key), vel}});
      ev.push_back({n.tick + n.length, 1, {uint8_t(0x80 | ch), uint8_t(n.key), 64}});
    }
    PutTrack(out, ev, endTick);
  }
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Returns false if the open, the write or the close fails.
  return std::fclose(f) == 0 && ok;
}

} // namespace datagen::music
