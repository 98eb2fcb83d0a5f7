// MIDI files at the start: charged from their counts before the work, held to the music's memory
// budget, merged and timed as before, and stopped between steps.
#include <dirent.h>
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"
#include "kit_internal.h"
#include "kit_music_file.h"
#include "e2e/child_process.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "support/refusal_lines.h"

namespace {

using test_support::Bytes;
using test_support::PutEvent;
using test_support::PutVarLen;

// A standard MIDI file of the given tracks, as they stand, at 480 ticks a beat.
Bytes SmfFile(int format, const std::vector<Bytes>& tracks) {
  Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(format), uint8_t(tracks.size() >> 8),
             uint8_t(tracks.size()), 0x01, 0xE0};
  for (const Bytes& t : tracks) {
    b.insert(b.end(), {'M', 'T', 'r', 'k', uint8_t(t.size() >> 24), uint8_t(t.size() >> 16),
                       uint8_t(t.size() >> 8), uint8_t(t.size())});
    b.insert(b.end(), t.begin(), t.end());
  }
  return b;
}

// The bytes as a file of its own in the process's scratch folder; its path.
std::string WriteMusicFile(const Bytes& bytes) {
  static int serial = 0;
  const std::string path =
      test_support::ScratchFolder("music_files") + "music_" + std::to_string(serial++) + ".mid";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

// Loads the bytes as a file through the kit's loader, after the start's plan when `planned`;
// what it wrote on the standard error.
int LoadMusicBytes(const Bytes& bytes, std::string* said = nullptr, bool planned = false) {
  const std::string path = WriteMusicFile(bytes);
  int handle = -1;
  const std::string out = test_support::StderrOf([&] {
    const char* paths[] = {path.c_str()};
    if (planned) PlanStartFiles(LEFT_UNREAD_TRACKS, paths, 1);
    handle = LoadMusicMem(path.c_str());
  });
  if (said != nullptr) *said = out;
  std::remove(path.c_str());
  return handle;
}

// Burns the calling thread's processor time: `ns` of it.
void BurnProcessorTime(long long ns) {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  const long long until = t.tv_sec * 1000000000LL + t.tv_nsec + ns;
  do {
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  } while (t.tv_sec * 1000000000LL + t.tv_nsec < until);
}

// The track bodies (MTrk chunks) of a file as the loader writes it.
std::vector<Bytes> TracksOf(const Bytes& midi) {
  std::vector<Bytes> tracks;
  for (size_t pos = 14; pos + 8 <= midi.size();) {
    const size_t length = size_t(midi[pos + 4]) << 24 | size_t(midi[pos + 5]) << 16 |
                          size_t(midi[pos + 6]) << 8 | midi[pos + 7];
    tracks.emplace_back(midi.begin() + long(pos + 8), midi.begin() + long(pos + 8 + length));
    pos += 8 + length;
  }
  return tracks;
}

// The merge as it was first written: every event of the plain forms with its time, one stable
// sort by time, and the events written again with their deltas, the longest ones bridged.
Bytes ReferenceMerge(const std::vector<Bytes>& plain, uint64_t endTick) {
  struct Timed {
    uint64_t tick;
    Bytes bytes;
  };
  std::vector<Timed> all;
  for (const Bytes& t : plain) {
    uint64_t tick = 0;
    for (size_t pos = 0; pos < t.size();) {
      uint64_t delta = 0;
      while (t[pos] & 0x80) delta = (delta << 7) | (t[pos++] & 0x7F);
      delta = (delta << 7) | t[pos++];
      tick += delta;
      const size_t start = pos;
      const uint8_t status = t[pos++];
      if (status == 0xFF || status == 0xF0) {
        const bool end = status == 0xFF && t[pos] == 0x2F;
        if (status == 0xFF) ++pos;
        uint64_t length = 0;
        while (t[pos] & 0x80) length = (length << 7) | (t[pos++] & 0x7F);
        length = (length << 7) | t[pos++];
        pos += length;
        if (end) break;
      } else {
        pos += (status >> 4) == 0xC || (status >> 4) == 0xD ? 1 : 2;
      }
      all.push_back({tick, Bytes(t.begin() + long(start), t.begin() + long(pos))});
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const Timed& a, const Timed& b) { return a.tick < b.tick; });
  Bytes out;
  uint64_t written = 0;
  auto delta = [&](uint64_t d) {
    for (; d > 0x0FFFFFFF; d -= 0x0FFFFFFF) {
      PutVarLen(&out, 0x0FFFFFFF);
      out.insert(out.end(), {0xFF, 0x7F, 0x00});
    }
    PutVarLen(&out, d);
  };
  for (const Timed& e : all) {
    delta(e.tick - written);
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    written = e.tick;
  }
  delta(endTick - written);
  out.insert(out.end(), {0xFF, 0x2F, 0x00});
  return out;
}

// One pass at the tempos, the changes of every track in one stable sort by time.
uint64_t ReferencePass(std::vector<std::pair<uint64_t, uint32_t>> tempos, uint64_t ticks) {
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  double micros = 0;
  uint64_t at = 0;
  uint32_t tempo = 500000;
  for (const auto& t : tempos) {
    if (t.first >= ticks) break;
    micros += double(t.first - at) * tempo / 480;
    at = t.first;
    tempo = t.second;
    if (tempo == 0) return uint64_t(std::min(micros, 1e18));
  }
  micros += double(ticks - at) * tempo / 480;
  return uint64_t(std::min(micros, 1e18));
}

// A track of random events: notes and program changes at small random deltas, tempo changes
// (noted in *tempos at their ticks), now and then an escaped event at the longest delta, which
// the loader drops and whose time makes a gap longer than a delta holds.
Bytes RandomTrack(std::mt19937* random, int events, bool longGaps, uint64_t* endTick,
                  std::vector<std::pair<uint64_t, uint32_t>>* tempos) {
  Bytes t;
  uint64_t tick = 0;
  for (int i = 0; i < events; ++i) {
    const uint32_t delta = (*random)() % 4;
    tick += delta;
    switch ((*random)() % 8) {
    case 0: {
      const uint32_t micros = 100000 + (*random)() % 900000;
      PutEvent(&t, delta, {0xFF, 0x51, 0x03, uint8_t(micros >> 16), uint8_t(micros >> 8), uint8_t(micros)});
      tempos->push_back({tick, micros});
      break;
    }
    case 1:
      if (longGaps) {
        PutEvent(&t, 0x0FFFFFFF, {0xF7, 0x00});
        tick += 0x0FFFFFFF - delta;
        break;
      }
      [[fallthrough]];
    case 2: PutEvent(&t, delta, {0xC0, uint8_t((*random)() % 128)}); break;
    default: PutEvent(&t, delta, {0x90, uint8_t((*random)() % 128), 64}); break;
    }
  }
  PutEvent(&t, 0, {0xFF, 0x2F, 0x00});
  *endTick = std::max(*endTick, tick);
  return t;
}

// A song as a player writes one: a conductor track (its tempo, time signature and name) and
// `parts` parts, each with its name, program, volume and pan, then a note every step for `beats`
// beats at 480 ticks a beat (a sixteenth, or a quarter in every third part), each held for one or
// two steps, now and then a pitch bend; every event with its own status.
Bytes Song(int beats, int parts, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes conductor;
  PutEvent(&conductor, 0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
  PutEvent(&conductor, 0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
  PutEvent(&conductor, 0, {0xFF, 0x03, 0x04, 'S', 'o', 'n', 'g'});
  PutEvent(&conductor, 0, {0xFF, 0x2F, 0x00});
  std::vector<Bytes> tracks = {conductor};
  for (int part = 0; part < parts; ++part) {
    const uint8_t ch = uint8_t(part % 16);
    struct Timed {
      uint32_t tick;
      Bytes bytes;
    };
    std::vector<Timed> events = {{0, {0xFF, 0x03, 0x02, 'P', uint8_t('A' + part % 26)}},
                                 {0, {uint8_t(0xC0 | ch), uint8_t(random() % 128)}},
                                 {0, {uint8_t(0xB0 | ch), 7, uint8_t(90 + random() % 30)}},
                                 {0, {uint8_t(0xB0 | ch), 10, uint8_t(random() % 128)}}};
    const uint32_t step = part % 3 == 0 ? 480 : 120;
    for (uint32_t t = 0; t < uint32_t(beats) * 480; t += step) {
      const uint8_t note = uint8_t(36 + 12 * (part % 4) + random() % 19);
      const uint32_t held = step * (random() % 3 == 2 ? 2 : 1) - 10;
      events.push_back({t, {uint8_t(0x90 | ch), note, uint8_t(60 + random() % 60)}});
      events.push_back({t + held, {uint8_t(0x80 | ch), note, 64}});
      if (random() % 20 == 0) events.push_back({t, {uint8_t(0xE0 | ch), 0, uint8_t(48 + random() % 32)}});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Timed& a, const Timed& b) { return a.tick < b.tick; });
    Bytes track;
    uint32_t at = 0;
    for (const Timed& e : events) {
      PutVarLen(&track, e.tick - at);
      track.insert(track.end(), e.bytes.begin(), e.bytes.end());
      at = e.tick;
    }
    PutEvent(&track, 0, {0xFF, 0x2F, 0x00});
    tracks.push_back(track);
  }
  return SmfFile(1, tracks);
}

// A song as a sequencer writes one, in sections: a conductor track with a tempo change, a marker
// and a time signature at each section's start, then `parts` parts, each with its name, bank,
// programme and controllers, a GM System On in the first; each part changes its programme and
// volume at every section, plays a note every `step` ticks (drums on channel 10), swells its
// expression every beat and bends now and then. With `running`, every track uses running status
// and notes end with a note-on of velocity 0.
Bytes SectionSong(int sections, int parts, uint32_t step, bool running, uint32_t seed) {
  std::mt19937 random(seed);
  constexpr uint32_t kSectionTicks = 16 * 4 * 480;
  struct Timed {
    uint32_t tick;
    Bytes bytes;
  };
  const auto write = [running](std::vector<Timed> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Timed& a, const Timed& b) { return a.tick < b.tick; });
    Bytes track;
    uint32_t at = 0;
    uint8_t status = 0;
    for (const Timed& e : events) {
      PutVarLen(&track, e.tick - at);
      const bool same = running && e.bytes[0] < 0xF0 && e.bytes[0] == status;
      track.insert(track.end(), e.bytes.begin() + (same ? 1 : 0), e.bytes.end());
      status = e.bytes[0] < 0xF0 ? e.bytes[0] : 0;
      at = e.tick;
    }
    PutEvent(&track, 0, {0xFF, 0x2F, 0x00});
    return track;
  };
  std::vector<Timed> conductor = {{0, {0xFF, 0x03, 0x04, 'S', 'o', 'n', 'g'}}};
  for (int s = 0; s < sections; ++s) {
    const uint32_t micros = 400000 + random() % 300000;
    const uint32_t at = uint32_t(s) * kSectionTicks;
    conductor.push_back({at, {0xFF, 0x06, 0x01, uint8_t('A' + s % 26)}});
    conductor.push_back({at, {0xFF, 0x58, 0x04, uint8_t(s % 3 == 2 ? 3 : 4), 0x02, 0x18, 0x08}});
    conductor.push_back(
        {at, {0xFF, 0x51, 0x03, uint8_t(micros >> 16), uint8_t(micros >> 8), uint8_t(micros)}});
  }
  std::vector<Bytes> tracks = {write(conductor)};
  for (int part = 0; part < parts; ++part) {
    const uint8_t ch = uint8_t(part % 16);
    std::vector<Timed> events = {{0, {0xFF, 0x03, 0x02, 'P', uint8_t('A' + part % 26)}},
                                 {0, {uint8_t(0xB0 | ch), 0, 0}},
                                 {0, {uint8_t(0xB0 | ch), 101, 0}},
                                 {0, {uint8_t(0xB0 | ch), 100, 0}},
                                 {0, {uint8_t(0xB0 | ch), 6, 12}}};
    if (part == 0) events.insert(events.begin(), {0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
    for (int s = 0; s < sections; ++s) {
      const uint32_t start = uint32_t(s) * kSectionTicks;
      events.push_back({start, {uint8_t(0xC0 | ch), uint8_t(random() % 128)}});
      events.push_back({start, {uint8_t(0xB0 | ch), 7, uint8_t(70 + random() % 50)}});
      for (uint32_t t = start; t < start + kSectionTicks; t += step) {
        const uint8_t note =
            ch == 9 ? uint8_t(35 + random() % 16) : uint8_t(36 + 12 * (part % 4) + random() % 19);
        events.push_back({t, {uint8_t(0x90 | ch), note, uint8_t(60 + random() % 60)}});
        events.push_back({t + step - 10, running ? Bytes{uint8_t(0x90 | ch), note, 0}
                                                 : Bytes{uint8_t(0x80 | ch), note, 64}});
        if (t % 480 == 0) events.push_back({t, {uint8_t(0xB0 | ch), 11, uint8_t(80 + random() % 40)}});
        if (random() % 16 == 0)
          for (uint32_t k = 0; k < 4; ++k)
            events.push_back({t + 20 * k, {uint8_t(0xE0 | ch), 0, uint8_t(48 + 4 * k)}});
      }
    }
    tracks.push_back(write(events));
  }
  return SmfFile(1, tracks);
}

// The file in an RMID wrapper: its name in a LIST chunk, then the file as the "data" chunk.
Bytes Rmid(const Bytes& midi) {
  Bytes info, list, riff;
  test_support::PutTag(&info, "INFO");
  test_support::PutChunk(&info, "INAM", {'T', 'u', 'n', 'e', 0});
  test_support::PutTag(&riff, "RMID");
  test_support::PutChunk(&riff, "LIST", info);
  test_support::PutChunk(&riff, "data", midi);
  Bytes file;
  test_support::PutChunk(&file, "RIFF", riff);
  return file;
}

// The bytes of every file of a folder, by name.
std::vector<std::pair<std::string, Bytes>> FolderFiles(const std::string& folder) {
  std::vector<std::pair<std::string, Bytes>> files;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return files;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    FILE* f = std::fopen((folder + "/" + entry->d_name).c_str(), "rb");
    if (f == nullptr) continue;
    Bytes bytes;
    unsigned char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    files.emplace_back(entry->d_name, bytes);
  }
  closedir(dir);
  std::sort(files.begin(), files.end());
  return files;
}

class MusicFiles : public testing::Test {
 protected:
  // The synth made, as the first track loaded makes it: the charges below are the tracks' own.
  void SetUp() override {
    kit::EnsureSynth();
    BeginFileAllowance();
  }
  void TearDown() override {
    kit::SetMusicBudget(0);
    kit::SetStartWorkAllowance(0);
    kit::SetStartTimeGraces(0, 0);
    kit::WatchStartWorkChecks(nullptr);
    BeginFileAllowance();
    EndFileAllowance();
  }
};

// The merged track and the pass of the tempos come out as the sort of every event by time gave
// them: ties across tracks in the order of the tracks, up to 600 tracks, long gaps in the merged
// tracks and in one the player keeps.
TEST_F(MusicFiles, TheMergeAndTheTempoOrderGiveTheBytesOfOneStableSort) {
  const struct {
    const char* name;
    int tracks, events;
    bool longGaps;
  } cases[] = {
      {"ties across 130 tracks", 130, 40, false},
      {"600 tracks", 600, 25, false},
      {"long gaps", 140, 30, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(uint32_t(c.tracks * 31 + c.events));
    std::vector<Bytes> tracks;
    std::vector<std::pair<uint64_t, uint32_t>> tempos;
    uint64_t endTick = 0;
    for (int t = 0; t < c.tracks; ++t) tracks.push_back(RandomTrack(&random, c.events, c.longGaps, &endTick, &tempos));
    BeginFileAllowance();
    const int handle = LoadMusicBytes(SmfFile(1, tracks));
    ASSERT_GE(handle, 0);
    // A copy: the loads below may move the kit's tracks.
    const kit::MusicTrack loaded = kit::g_Music.tracks[size_t(handle)];
    const std::vector<Bytes> out = TracksOf(loaded.midi);
    ASSERT_EQ(out.size(), size_t(kit::kMaxPlayerTracks));
    // Each track's plain form, as the loader writes a file of that track alone.
    std::vector<Bytes> plain;
    for (size_t t = size_t(kit::kMaxPlayerTracks) - 1; t < tracks.size(); ++t) {
      BeginFileAllowance();
      const int alone = LoadMusicBytes(SmfFile(0, {tracks[t]}));
      ASSERT_GE(alone, 0);
      plain.push_back(TracksOf(kit::g_Music.tracks[size_t(alone)].midi)[0]);
    }
    EXPECT_EQ(loaded.ticks, endTick);
    EXPECT_TRUE(out.back() == ReferenceMerge(plain, endTick)) << "the merged track differs";
    EXPECT_EQ(loaded.micros, ReferencePass(tempos, endTick));
  }
}

// Each file is charged, beyond its opening and its bytes, by its counts: events and bytes
// rewritten, tempo changes ordered, tracks merged, events and SysEx the player parses; the first
// track loaded while no synth is made, by the synth's making too.
TEST_F(MusicFiles, ATrackIsChargedByItsEventsTemposSysExAndMergeBeforeTheWork) {
  using namespace kit;
  Bytes tempos;
  PutEvent(&tempos, 1, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
  PutEvent(&tempos, 1, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
  PutEvent(&tempos, 0, {0xFF, 0x2F, 0x00});
  Bytes sysex;
  PutEvent(&sysex, 0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
  PutEvent(&sysex, 0, {0xFF, 0x2F, 0x00});
  Bytes gap; // two dropped events of the longest delta, then a note: one bridge
  PutEvent(&gap, 0x0FFFFFFF, {0xF7, 0x00});
  PutEvent(&gap, 0x0FFFFFFF, {0xF7, 0x00});
  PutEvent(&gap, 0, {0x90, 60, 100});
  Bytes note; // 4 + 5 + 4 bytes as rewritten
  PutEvent(&note, 0, {0x90, 60, 100});
  PutEvent(&note, 240, {0x80, 60, 0});
  PutEvent(&note, 0, {0xFF, 0x2F, 0x00});
  const struct {
    const char* name;
    Bytes file;
    int64_t work; // beyond the bytes
  } cases[] = {
      {"tempo changes in three tracks", SmfFile(1, {tempos, tempos, tempos}),
       9 * kWorkPerRewrittenEvent + 54 * kWorkPerRewrittenByte + 6 * kWorkPerTempoChange + 9 * kWorkPerPlayerEvent},
      {"a GM System On", SmfFile(0, {sysex}),
       2 * kWorkPerRewrittenEvent + 12 * kWorkPerRewrittenByte + 2 * kWorkPerPlayerEvent + kWorkPerPlayerSysEx +
           5 * kWorkPerPlayerSysExByte},
      {"a gap bridged", SmfFile(0, {gap}),
       3 * kWorkPerRewrittenEvent + 18 * kWorkPerRewrittenByte + 3 * kWorkPerPlayerEvent},
      // Four tracks merged into the 127th: 4 x 2 events and its end; at most 4 x (6 + 8) bytes
      // and the end's 7; the player parses 390 - 12 + 9 events.
      {"130 tracks, four merged", SmfFile(1, std::vector<Bytes>(130, note)),
       390 * kWorkPerRewrittenEvent + 1690 * kWorkPerRewrittenByte + 9 * kWorkPerMergedEvent +
           63 * kWorkPerMergedByte + 4 * kWorkPerMergedTrack + 387 * kWorkPerPlayerEvent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BeginFileAllowance();
    EXPECT_GE(LoadMusicBytes(c.file), 0);
    EXPECT_EQ(StartWorkCharged(), kWorkPerFile + int64_t(c.file.size()) * kWorkPerMusicByte + c.work);
  }
  // At most one track starts during the start: a track after a costlier one pays for its load
  // alone, one after a cheaper one for the part of its player's work above the other's.
  const Bytes costlier = SmfFile(1, {tempos, tempos, tempos}), cheaper = SmfFile(0, {note});
  const int64_t costlierLoad = 9 * kWorkPerRewrittenEvent + 54 * kWorkPerRewrittenByte +
                               6 * kWorkPerTempoChange;
  const int64_t cheaperLoad = 3 * kWorkPerRewrittenEvent + 13 * kWorkPerRewrittenByte;
  const int64_t bytes = 2 * kWorkPerFile + int64_t(costlier.size() + cheaper.size()) * kWorkPerMusicByte;
  for (const bool costlierFirst : {true, false}) {
    SCOPED_TRACE(costlierFirst ? "the costlier first" : "the cheaper first");
    BeginFileAllowance();
    EXPECT_GE(LoadMusicBytes(costlierFirst ? costlier : cheaper), 0);
    EXPECT_GE(LoadMusicBytes(costlierFirst ? cheaper : costlier), 0);
    EXPECT_EQ(StartWorkCharged(), bytes + costlierLoad + cheaperLoad + 9 * kWorkPerPlayerEvent);
  }
  // The first track loaded while no synth is made makes it, with the player's work; the next
  // finds it made.
  ShutdownMusic();
  BeginFileAllowance();
  EXPECT_GE(LoadMusicBytes(cheaper), 0);
  EXPECT_GE(LoadMusicBytes(costlier), 0);
  EXPECT_EQ(StartWorkCharged(),
            bytes + costlierLoad + cheaperLoad + 3 * kWorkPerPlayerEvent + kWorkToMakeSynth);
  BeginFileAllowance();
  EndFileAllowance();
}

// What a track's first bytes tell of its load: the charges themselves (reading, load and the
// player's work) for a file they hold whole; for a longer one, at least them in every term,
// whatever the rest holds (the most its length could), so that a file the plan does not look at
// whole is never admitted below what its load charges and holds; and the file, planned by them,
// loads. The default tracks, a five-minute song of 17 tracks (about 230 KB), the same and a short
// one as RMID, files of 130 and 200 tracks, a song whose first bytes are a long text and whose
// rest is dense, and files refused by their first bytes or header.
TEST_F(MusicFiles, TheFirstBytesTellTheChargesOfTheLoadOrTheMostItsLengthCouldHold) {
  struct Case {
    std::string name;
    Bytes file;
    bool loads;
  };
  std::vector<Case> cases;
  for (auto& [name, bytes] : FolderFiles("データ/ＢＧＭ")) cases.push_back({"default " + name, bytes, true});
  ASSERT_GT(cases.size(), size_t(20)) << "the default tracks in データ/ＢＧＭ";
  const Bytes song = Song(600, 16, 5), shortSong = Song(40, 16, 6);
  ASSERT_GT(song.size(), size_t(200000));
  ASSERT_LT(shortSong.size(), kit::kFirstReadBytes);
  Bytes note;
  PutEvent(&note, 0, {0x90, 60, 100});
  PutEvent(&note, 240, {0x80, 60, 0});
  PutEvent(&note, 0, {0xFF, 0x2F, 0x00});
  std::mt19937 random(9);
  std::vector<Bytes> wide;
  uint64_t endTick = 0;
  std::vector<std::pair<uint64_t, uint32_t>> tempos;
  for (int t = 0; t < 200; ++t) wide.push_back(RandomTrack(&random, 400, false, &endTick, &tempos));
  Bytes smpte = song;
  smpte[12] = 0xE7;
  Bytes cut = shortSong;
  cut.resize(cut.size() - 1000);
  Bytes png(100000, 0);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::copy(std::begin(signature), std::end(signature), png.begin());
  cases.push_back({"a five-minute song", song, true});
  cases.push_back({"the song as RMID", Rmid(song), true});
  cases.push_back({"a song in sections in running status", SectionSong(6, 16, 120, true, 7), true});
  cases.push_back({"a song in sections as RMID", Rmid(SectionSong(6, 16, 120, false, 8)), true});
  cases.push_back({"a short song as RMID", Rmid(shortSong), true});
  cases.push_back({"130 tracks of a note", SmfFile(1, std::vector<Bytes>(130, note)), true});
  cases.push_back({"200 tracks of 400 events", SmfFile(1, wide), true});
  cases.push_back({"a short song cut short", cut, true});
  // The first bytes a text of 60 KB, the rest a dense part: told from the first bytes' density,
  // the rest would hold next to nothing.
  Bytes sparseThenDense = {0x00, 0xFF, 0x01};
  PutVarLen(&sparseThenDense, 60000);
  sparseThenDense.resize(sparseThenDense.size() + 60000, 'a');
  PutEvent(&sparseThenDense, 0, {0x90, 60, 100});
  for (int i = 1; i < 60000; ++i) PutEvent(&sparseThenDense, 1, {uint8_t(48 + i % 24), uint8_t(i % 2 ? 0 : 90)});
  PutEvent(&sparseThenDense, 0, {0xFF, 0x2F, 0x00});
  cases.push_back({"a long text, then a dense part", SmfFile(0, {sparseThenDense}), true});
  cases.push_back({"the song in SMPTE time", smpte, false});
  cases.push_back({"a PNG picture", png, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t got = std::min(c.file.size(), kit::kFirstReadBytes);
    kit::FileCost told;
    kit::EstimateMusicFile(c.file.data(), got, c.file.size(), &told);
    kit::MidiScan scan;
    std::string unused;
    const int64_t once = kit::ScanMidiFile(c.file, &scan, &unused) ? kit::MusicOnceWork(scan) : 0;
    BeginFileAllowance();
    std::string said;
    const int handle = LoadMusicBytes(c.file, &said, true);
    EXPECT_EQ(handle >= 0, c.loads) << said;
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_TRACKS, nullptr, 0), 0);
    // A fresh ledger charges the player's work in full; the kit adds the work of every file that
    // is there to what the estimate tells.
    const int64_t load = kit::StartWorkCharged() - once - kit::kWorkPerFile;
    const int64_t kept = handle >= 0 ? int64_t(kit::g_Music.tracks[size_t(handle)].midi.size()) : 0;
    const int64_t peak = handle >= 0 ? int64_t(scan.LoadPeakBytes() - scan.OutputBytes()) : 0;
    const int64_t held = handle >= 0 ? int64_t(scan.PlayerBytes()) : 0;
    if (c.file.size() <= kit::kFirstReadBytes) {
      EXPECT_EQ(told.work, load);
      EXPECT_EQ(told.onceWork, once);
      if (handle >= 0) {
        // The budget's terms, from the counts: a merged track's bytes at most.
        EXPECT_EQ(told.keptBytes, int64_t(scan.OutputBytes()));
        EXPECT_EQ(told.peakBytes, peak);
        EXPECT_EQ(told.onceBytes, held);
      }
    } else {
      EXPECT_GE(told.work, load);
      EXPECT_GE(told.onceWork, once);
      EXPECT_GE(told.peakBytes, peak);
      EXPECT_GE(told.onceBytes, held);
    }
    EXPECT_GE(told.keptBytes, kept);
  }
  BeginFileAllowance();
  EndFileAllowance();
}

// A file the start's plan looks at whole is told exactly what its load then charges and holds: the
// plan reserves and the load charges its reading, its load's and its player's work as told; it
// keeps the plain form told; and a music budget of exactly the memory told takes it while one a
// byte smaller refuses it, in the plan and in the load's own check alike. Format 0 and 1, full and
// running status, a tempo change at each section, SysEx, meta and escaped events the rewrite drops,
// RMID, a header longer than six bytes with a chunk of another kind before the tracks, a track cut
// short, tracks merged (their plain form kept at most as told), a long piece of well over a
// megabyte, the damaged tracks of earlier faults; and files refused by their first bytes, their
// header or their chunks, which cost their reading alone.
TEST_F(MusicFiles, AFileLookedAtWholeIsToldExactlyWhatItsLoadChargesAndHolds) {
  Bytes note;
  PutEvent(&note, 0, {0x90, 60, 100});
  PutEvent(&note, 240, {0x80, 60, 0});
  PutEvent(&note, 0, {0xFF, 0x2F, 0x00});
  Bytes dropped; // a tempo of a length the synth refuses, an escaped event, then what is kept
  PutEvent(&dropped, 0, {0xFF, 0x51, 0x02, 0x07, 0xA1});
  PutEvent(&dropped, 10, {0xF7, 0x02, 0x01, 0x02});
  PutEvent(&dropped, 0, {0xFF, 0x01, 0x03, 'a', 'b', 'c'});
  PutEvent(&dropped, 0, {0xFF, 0x59, 0x02, 0x00, 0x00});
  PutEvent(&dropped, 5, {0x90, 60, 100});
  PutEvent(&dropped, 5, {62, 100});
  PutEvent(&dropped, 240, {0x80, 60, 0});
  PutEvent(&dropped, 0, {0xFF, 0x2F, 0x00});
  const Bytes plain = SmfFile(1, {note, dropped});
  Bytes longHeader(plain.begin(), plain.begin() + 14);
  longHeader[7] = 10;
  longHeader.insert(longHeader.end(), {0, 0, 0, 0, 'X', 'F', 'I', 'H', 0, 0, 0, 3, 1, 2, 3});
  longHeader.insert(longHeader.end(), plain.begin() + 14, plain.end());
  const Bytes song = SectionSong(6, 16, 120, false, 3);
  const Bytes runningSong = SectionSong(6, 16, 120, true, 4);
  // A long piece (about 15 minutes), past the first megabyte.
  const Bytes longSong = SectionSong(28, 16, 80, true, 12);
  ASSERT_GT(song.size(), size_t(200000));
  ASSERT_LE(runningSong.size(), kit::kWholeSurveyBytes) << "the plan looks at these songs whole";
  ASSERT_GE(longSong.size(), size_t(1200) * 1024);
  ASSERT_LE(longSong.size(), size_t(1600) * 1024);
  Bytes cut = runningSong;
  cut.resize(cut.size() / 2);
  Bytes smpte = song;
  smpte[12] = 0xE7;
  Bytes noData, riff; // RMID with its name and no data chunk
  test_support::PutTag(&riff, "RMID");
  test_support::PutChunk(&riff, "LIST", Bytes(40, 'x'));
  test_support::PutChunk(&noData, "RIFF", riff);
  Bytes png(100000, 0);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::copy(std::begin(signature), std::end(signature), png.begin());
  struct Case {
    std::string name;
    Bytes file;
    bool loads;
  };
  std::vector<Case> cases = {
      {"format 0, a note", SmfFile(0, {note}), true},
      {"format 1, dropped events and running status", plain, true},
      {"a song in sections, full status", song, true},
      {"a song in sections, running status", runningSong, true},
      {"the running song as RMID", Rmid(runningSong), true},
      {"a long piece of 1.2 to 1.6 MB", longSong, true},
      {"a header of ten bytes and another chunk", longHeader, true},
      {"a song cut short", cut, true},
      {"130 tracks, four merged", SmfFile(1, std::vector<Bytes>(130, note)), true},
      {"the song in SMPTE time", smpte, false},
      {"RMID without its data", noData, false},
      {"a PNG picture", png, false},
  };
  // The damaged tracks kept from earlier faults: long gaps, tempos of 0, tracks merged.
  const std::string damaged = std::string(POKERONE_TEST_SOURCE_DIR) + "/tests/platform/damaged";
  for (auto& [name, bytes] : FolderFiles(damaged))
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mid") == 0)
      cases.push_back({"damaged " + name, bytes, true});
  ASSERT_GE(cases.size(), size_t(14)) << "the damaged tracks in tests/platform/damaged";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::FileCost told;
    kit::EstimateMusicFile(c.file.data(), c.file.size(), c.file.size(), &told);
    const int64_t work = kit::kWorkPerFile + told.work + told.onceWork;
    const int64_t need = told.keptBytes + told.peakBytes + told.onceBytes;
    EXPECT_EQ(need > 0, c.loads);
    // Each load against the budget alone: the tracks loaded before are forgotten.
    const auto load = [&](int64_t budget, bool planned, std::string* said) {
      kit::g_Music.tracks.clear();
      kit::SetMusicBudget(budget);
      BeginFileAllowance();
      return LoadMusicBytes(c.file, said, planned);
    };
    std::string said;
    const int handle = load(c.loads ? need : 0, true, &said);
    EXPECT_EQ(handle >= 0, c.loads) << said;
    EXPECT_EQ(kit::StartWorkPlanned(kit::DataShare::kMusic), work);
    EXPECT_EQ(kit::StartWorkCharged(), work);
    if (handle >= 0) {
      // A track merged from those beyond the player's is kept in at most the bytes told.
      kit::MidiScan scan;
      std::string unused;
      ASSERT_TRUE(kit::ScanMidiFile(c.file, &scan, &unused));
      const int64_t kept = int64_t(kit::g_Music.tracks[size_t(handle)].midi.size());
      if (scan.mergedTracks > 0) {
        EXPECT_GE(told.keptBytes, kept);
      } else {
        EXPECT_EQ(told.keptBytes, kept);
      }
    }
    if (!c.loads) continue;
    EXPECT_EQ(load(need - 1, true, &said), -1);
    EXPECT_EQ(FilesLeftForMemory(LEFT_UNREAD_TRACKS, nullptr, 0), 1) << said;
    EXPECT_EQ(load(need - 1, false, &said), -1);
    EXPECT_NE(said.find("beyond what is left of the music's"), std::string::npos) << said;
  }
  kit::g_Music.tracks.clear();
  BeginFileAllowance();
  EndFileAllowance();
}

// A genuine song of five minutes in every music slot: a conductor and 16 parts in running status,
// 420 KB, whose plain form is about a fifth larger than the file. The start's plan of all 145
// loads fits the music's share of the allowance (their reading and loads, and the player's parse
// of one) and the tracks' memory budget (their plain forms, a load's peak and the player's hold of
// one), so that all 145 load and none is left out.
TEST_F(MusicFiles, AGenuineSongInEveryMusicSlotFitsTheTracksShareAndBudget) {
  constexpr int kSlots = 145;
  const Bytes song = SectionSong(9, 16, 80, true, 11);
  ASSERT_GE(song.size(), size_t(400) * 1024);
  ASSERT_LE(song.size(), size_t(440) * 1024);
  // Nothing loaded before counts against the budget; the synth made, as the start finds it.
  kit::FreeMusicTracks();
  kit::EnsureSynth();
  // The allowance but the music's share spent on the pictures; time is not what is measured here.
  kit::SetStartWorkAllowance(kit::kMusicShare + kit::kSoundShare + 1);
  kit::SetStartSlownessForTests(kit::kMostSlowness);
  BeginFileAllowance();
  const std::string path = WriteMusicFile(song);
  const std::vector<const char*> paths(kSlots, path.c_str());
  int loaded = 0;
  const std::string said = test_support::StderrOf([&] {
    PlanStartFiles(LEFT_UNREAD_TRACKS, paths.data(), kSlots);
    for (const char* p : paths) loaded += LoadMusicMem(p) >= 0 ? 1 : 0;
  });
  std::remove(path.c_str());
  EXPECT_EQ(loaded, kSlots) << said;
  EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_TRACKS, nullptr, 0), 0);
  EXPECT_EQ(FilesLeftForMemory(LEFT_UNREAD_TRACKS, nullptr, 0), 0);
  EXPECT_TRUE(said.empty()) << said.substr(0, said.find('\n'));
  EXPECT_LE(kit::StartWorkPlanned(kit::DataShare::kMusic), kit::kMusicShare);
  EXPECT_GE(kit::MusicMemoryLeft(), 0);
  kit::SetStartSlownessForTests(0);
  kit::FreeMusicTracks();
  kit::EnsureSynth();
}

// The plan looks at the title's track first, then at the shortest songs first, and looks at whole
// only as many bytes of songs as its bound allows: the title's track is told exactly whatever its
// slot, and the songs past the bound are read no further than their first bytes. A stop request
// is heard between two looks: no file is looked at after it.
long long g_StopAtLook = 0;
TEST_F(MusicFiles, ThePlanLooksAtTheTitlesTrackFirstAndAtWholeSongsWithinItsBound) {
  // Five songs longer than the first bytes, of five lengths; the title's track the longest, in the
  // middle slot.
  std::vector<Bytes> songs;
  for (int i = 0; i < 5; ++i) songs.push_back(SectionSong(3 + i, 16, 120, true, uint32_t(40 + i)));
  std::swap(songs[2], songs[4]);
  std::vector<std::string> files;
  for (const Bytes& song : songs) {
    ASSERT_GT(song.size(), kit::kFirstReadBytes);
    files.push_back(WriteMusicFile(song));
  }
  std::vector<const char*> paths;
  for (const std::string& f : files) paths.push_back(f.c_str());
  constexpr int kTitle = 2;
  auto look = [](size_t bytes) { return kit::kWorkPerFile + int64_t(bytes) * kit::kWorkPerSurveyByte; };
  const size_t first = kit::kFirstReadBytes;
  // The bound holds the title's track and the shortest song (slot 0), not the next (slot 1).
  kit::SetWholeLooksBytesForTests(songs[kTitle].size() + songs[0].size() + songs[1].size() - 1);
  const struct {
    const char* name;
    long long stopAt; // the look before which a stop is asked for (0: none)
    int64_t looked;
  } cases[] = {
      {"all looked at", 0,
       look(songs[kTitle].size()) + look(songs[0].size()) + look(first) + look(first) + look(first)},
      {"a stop before the third look", 3, look(songs[kTitle].size()) + look(songs[0].size())},
  };
  kit::CatchStopSignals();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_StopAtLook = c.stopAt;
    kit::WatchPlanLooks([](long long n) {
      if (n == g_StopAtLook) std::raise(SIGTERM);
    });
    BeginFileAllowance();
    PlanStartFiles(LEFT_UNREAD_TRACKS, paths.data(), int(paths.size()), kTitle);
    kit::WatchPlanLooks(nullptr);
    EXPECT_EQ(kit::StartWorkLooked(kit::DataShare::kMusic), c.looked);
    if (c.stopAt == 0) {
      // The title's track, told exactly, is planned at what its load charges.
      kit::FileCost exact;
      kit::EstimateMusicFile(songs[kTitle].data(), songs[kTitle].size(), songs[kTitle].size(), &exact);
      const int64_t before = kit::StartWorkCharged();
      ASSERT_GE(LoadMusicMem(paths[kTitle]), 0);
      EXPECT_EQ(kit::StartWorkCharged() - before, exact.work + exact.onceWork + kit::kWorkPerFile);
    }
    kit::ForgetStopSignal();
  }
  kit::SetWholeLooksBytesForTests(0);
  for (const std::string& f : files) std::remove(f.c_str());
}

// The kit's end frees the tracks loaded: a second start in one process has the whole of the
// tracks' memory budget, and the handles of the first name no track; a track played by the
// renderer thread (a device is open) is freed after the thread is gone.
TEST(KitLifetime, ASecondStartHasTheWholeOfTheTracksBudget) {
  if (!kit::IsHeadless()) GTEST_SKIP() << "runs with POKERONE_HEADLESS=1";
  const std::string path = WriteMusicFile(SectionSong(2, 16, 240, true, 13));
  ASSERT_EQ(InitializeKit(), 0);
  BeginFileAllowance();
  const int first = LoadMusicMem(path.c_str()), second = LoadMusicMem(path.c_str());
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_LT(kit::MusicMemoryLeft(), kit::MusicBudgetBytes());
  ASSERT_EQ(PlayMusicHandle(second, 3), 0);
  EXPECT_TRUE(testproc::PollUntil([] { return kit::GetMusicSynthStatus().tick > 0; },
                                  std::chrono::seconds(60), std::chrono::milliseconds(5)))
      << "the track never played";
  EndFileAllowance();
  EXPECT_EQ(ShutdownKit(), 0);

  ASSERT_EQ(InitializeKit(), 0);
  EXPECT_EQ(kit::MusicMemoryLeft(), kit::MusicBudgetBytes());
  EXPECT_EQ(PlayMusicHandle(second, 3), -1) << "a handle of the first start";
  BeginFileAllowance();
  EXPECT_EQ(LoadMusicMem(path.c_str()), 0);
  EndFileAllowance();
  EXPECT_EQ(ShutdownKit(), 0);
  std::remove(path.c_str());
}

// What cannot be afforded, what the budget cannot hold, what is no MIDI file and what takes more
// processor time than its work allows: each dropped for its reason, and the next cheap file still
// loads.
TEST_F(MusicFiles, ATrackItCannotAffordOrHoldIsLeftOutAndTheNextLoads) {
  Bytes many; // 20,000 notes in running status, read in one step: a charge of millions
  PutEvent(&many, 1, {0x90, 60, 100});
  for (int i = 1; i < 20000; ++i) PutEvent(&many, 1, {60, 100});
  PutEvent(&many, 0, {0xFF, 0x2F, 0x00});
  ASSERT_LT(many.size(), kit::kFirstReadBytes);
  const Bytes costly = SmfFile(0, {many});
  Bytes one;
  PutEvent(&one, 0, {0x90, 60, 100});
  PutEvent(&one, 0, {0xFF, 0x2F, 0x00});
  const Bytes cheap = SmfFile(0, {one});
  const int64_t costlyBytes = kit::kWorkPerFile + int64_t(costly.size()) * kit::kWorkPerMusicByte;
  constexpr int64_t kFileGraceNs = 1000 * 1000;
  kit::MidiScan scan;
  std::string unused;
  ASSERT_TRUE(kit::ScanMidiFile(costly, &scan, &unused));
  const int64_t costlyWork = kit::MidiLoadWork(scan) + kit::MidiPlayerWork(scan);
  Bytes png(200000, 0);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::copy(std::begin(signature), std::end(signature), png.begin());
  // The second look at the time is the walk's, after 16,384 of its events (the first is the
  // read's): the file has charged its opening and bytes alone by then, and the watcher burns
  // twice the time they allow.
  static long long s_burnAt, s_burnNs;
  // The limits held where they are, far above what the honest loads take on a busy machine: the
  // machine is not timed again while the file is slowed.
  kit::SetStartSlownessForTests(kit::kSlownessForTimeTests);
  s_burnNs = (long long)(2 * kit::StartTimeScale() *
                         double(kit::kFileTimePerUnit * costlyBytes + kFileGraceNs));
  kit::WatchStartWorkChecks([](long long check) {
    if (check == s_burnAt) BurnProcessorTime(s_burnNs);
  });
  enum Left { kNone, kUnread, kForTime };
  const struct {
    const char* name;
    const Bytes* file;
    int64_t leftBeyondBytes; // the allowance left for it past its bytes; -1: all of it
    int64_t budget;          // 0: kMusicBudgetBytes
    long long burnAt;        // the look at the time before which the watcher burns; 0: none
    const char* said;        // the line naming it; null: none
    Left left;
    int64_t charged;         // -1: not compared
  } cases[] = {
      {"its work one unit more than is left", &costly, costlyWork - 1, 0, 0, nullptr, kUnread, costlyBytes},
      {"beyond the music's budget", &costly, -1, 1 << 20, 0, "beyond what is left of the music's 1 MB budget", kNone, costlyBytes},
      {"a PNG picture", &png, -1, 0, 0, "a PNG picture, not MIDI", kNone, kit::kWorkPerFile + int64_t(kit::kFirstReadBytes) * kit::kWorkPerMusicByte},
      {"past its processor time in the walk", &costly, -1, 0, 2, nullptr, kForTime, costlyBytes},
  };
  kit::SetStartTimeGraces(kFileGraceNs, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::SetMusicBudget(c.budget);
    s_burnAt = c.burnAt;
    BeginFileAllowance();
    if (c.leftBeyondBytes >= 0) {
      ASSERT_TRUE(kit::ChargeStartWork(kit::DataShare::kMusic,
                                       kit::StartWorkLeft(kit::DataShare::kMusic) - costlyBytes - c.leftBeyondBytes));
    }
    const int64_t before = kit::StartWorkCharged();
    const size_t tracks = kit::g_Music.tracks.size();
    std::string said;
    EXPECT_EQ(LoadMusicBytes(*c.file, &said), -1);
    EXPECT_EQ(kit::g_Music.tracks.size(), tracks);
    if (c.charged >= 0) {
      EXPECT_EQ(kit::StartWorkCharged() - before, c.charged);
    }
    if (c.said != nullptr) {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_TRACKS, nullptr, 0), c.left == kUnread ? 1 : 0);
    EXPECT_EQ(FilesLeftForTime(LEFT_UNREAD_TRACKS, nullptr, 0), c.left == kForTime ? 1 : 0);
    kit::SetMusicBudget(0);
    s_burnAt = 0;
    EXPECT_GE(LoadMusicBytes(cheap), 0) << "the next cheap file";
    kit::SetStartWorkAllowance(0);
    BeginFileAllowance();
    EndFileAllowance();
  }
  kit::SetStartSlownessForTests(0);
}

// A stop request during the merge of 64 tracks beyond the player's, or during the order of
// 240,000 tempo changes across 8 tracks, ends the load at that work's next look, and no file is
// named.
TEST_F(MusicFiles, AStopDuringTheMergeOrTheTempoOrderEndsTheLoad) {
  std::mt19937 random(5);
  std::vector<Bytes> tracks;
  std::vector<std::pair<uint64_t, uint32_t>> tempos;
  uint64_t endTick = 0;
  for (int t = 0; t < 190; ++t) tracks.push_back(RandomTrack(&random, 1000, false, &endTick, &tempos));
  // The same events with the 64 tracks beyond the 126th in one: nothing to merge.
  std::vector<Bytes> joined(tracks.begin(), tracks.begin() + 127);
  joined.back().resize(joined.back().size() - 4);
  for (size_t t = 127; t < tracks.size(); ++t)
    joined.back().insert(joined.back().end(), tracks[t].begin(), tracks[t].end() - (t + 1 < tracks.size() ? 4 : 0));
  // A tempo change every tick, and the same with a sequencer-specific event of the same length in
  // each one's place: as many events walked and written, no tempo to order.
  std::vector<Bytes> timed(8), untimed(8);
  for (int t = 0; t < 8; ++t) {
    for (int i = 0; i < 30000; ++i) {
      const uint8_t low = uint8_t(i * 7 + t);
      PutEvent(&timed[size_t(t)], 1, {0xFF, 0x51, 0x03, 0x07, 0xA1, low});
      PutEvent(&untimed[size_t(t)], 1, {0xFF, 0x7F, 0x03, 0x07, 0xA1, low});
    }
    PutEvent(&timed[size_t(t)], 0, {0xFF, 0x2F, 0x00});
    PutEvent(&untimed[size_t(t)], 0, {0xFF, 0x2F, 0x00});
  }
  const struct {
    const char* name;
    Bytes file, without; // the file, and one that takes the same steps but those of the work
  } cases[] = {
      {"the merge", SmfFile(1, tracks), SmfFile(1, joined)},
      {"the tempo order", SmfFile(1, timed), SmfFile(1, untimed)},
  };
  static long long s_checks, s_stopAt;
  kit::WatchStartWorkChecks([](long long check) {
    s_checks = check;
    if (check == s_stopAt) std::raise(SIGTERM);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s_checks = 0, s_stopAt = -1;
    BeginFileAllowance();
    ASSERT_GE(LoadMusicBytes(c.without), 0);
    const long long without = s_checks;
    // Counted without a stop: the work is the last of the load's steps, and it looks more than
    // twice.
    s_checks = 0;
    BeginFileAllowance();
    ASSERT_GE(LoadMusicBytes(c.file), 0);
    const long long all = s_checks;
    ASSERT_GT(all - without, 2);
    kit::CatchStopSignals();
    s_checks = 0, s_stopAt = all - 1;
    BeginFileAllowance();
    const size_t loaded = kit::g_Music.tracks.size();
    std::string said;
    EXPECT_EQ(LoadMusicBytes(c.file, &said), -1);
    EXPECT_EQ(s_checks, all - 1) << "the load ended at the stop";
    EXPECT_EQ(said, "");
    EXPECT_EQ(kit::g_Music.tracks.size(), loaded);
    kit::ForgetStopSignal();
  }
}

} // namespace
