// MIDI files at the start: charged from their counts before the work, held to the music's memory
// budget, merged and timed as before, and stopped between steps.
#include <gtest/gtest.h>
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
#include "support/file_bytes.h"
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

// Loads the bytes as a file through the kit's loader; what it wrote on the standard error.
int LoadMusicBytes(const Bytes& bytes, std::string* said = nullptr) {
  static int serial = 0;
  const std::string path = testing::TempDir() + "music_" + std::to_string(getpid()) + "_" +
                           std::to_string(serial++) + ".mid";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  int handle = -1;
  const std::string out = test_support::StderrOf([&] { handle = LoadMusicMem(path.c_str()); });
  if (said != nullptr) *said = out;
  std::remove(path.c_str());
  return handle;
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

class MusicFiles : public testing::Test {
 protected:
  void SetUp() override { BeginFileAllowance(); }
  void TearDown() override {
    kit::SetMusicBudget(0);
    kit::SetStartWorkAllowance(0);
    kit::SetStartProcessorCeiling(0);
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

// Each file is charged, beyond its bytes, by its counts: events and bytes rewritten, tempo
// changes ordered, tracks merged, events and SysEx the player parses.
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
    EXPECT_EQ(StartWorkCharged(), int64_t(c.file.size()) * kWorkPerMusicByte + c.work);
  }
  // At most one track starts during the start: a track after a costlier one pays for its load
  // alone, one after a cheaper one for the part of its player's work above the other's.
  const Bytes costlier = SmfFile(1, {tempos, tempos, tempos}), cheaper = SmfFile(0, {note});
  const int64_t costlierLoad = 9 * kWorkPerRewrittenEvent + 54 * kWorkPerRewrittenByte +
                               6 * kWorkPerTempoChange;
  const int64_t cheaperLoad = 3 * kWorkPerRewrittenEvent + 13 * kWorkPerRewrittenByte;
  const int64_t bytes = int64_t(costlier.size() + cheaper.size()) * kWorkPerMusicByte;
  for (const bool costlierFirst : {true, false}) {
    SCOPED_TRACE(costlierFirst ? "the costlier first" : "the cheaper first");
    BeginFileAllowance();
    EXPECT_GE(LoadMusicBytes(costlierFirst ? costlier : cheaper), 0);
    EXPECT_GE(LoadMusicBytes(costlierFirst ? cheaper : costlier), 0);
    EXPECT_EQ(StartWorkCharged(), bytes + costlierLoad + cheaperLoad + 9 * kWorkPerPlayerEvent);
  }
  BeginFileAllowance();
  EndFileAllowance();
}

// What cannot be afforded, what the budget cannot hold, what is no MIDI file and what the
// start's ceiling meets: each dropped for its reason, and the next cheap file still loads.
TEST_F(MusicFiles, ATrackItCannotAffordOrHoldIsLeftOutAndTheNextLoads) {
  Bytes many; // 20,000 notes: well within the budget, a charge of millions
  for (int i = 0; i < 20000; ++i) PutEvent(&many, 1, {0x90, 60, 100});
  PutEvent(&many, 0, {0xFF, 0x2F, 0x00});
  const Bytes costly = SmfFile(0, {many});
  Bytes one;
  PutEvent(&one, 0, {0x90, 60, 100});
  PutEvent(&one, 0, {0xFF, 0x2F, 0x00});
  const Bytes cheap = SmfFile(0, {one});
  const int64_t costlyBytes = int64_t(costly.size()) * kit::kWorkPerMusicByte;
  kit::MidiScan scan;
  std::string unused;
  ASSERT_TRUE(kit::ScanMidiFile(costly, &scan, &unused));
  const int64_t costlyWork = kit::MidiWork(scan);
  Bytes png(200000, 0);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::copy(std::begin(signature), std::end(signature), png.begin());
  const struct {
    const char* name;
    const Bytes* file;
    int64_t leftBeyondBytes; // the allowance left for it past its bytes; -1: all of it
    int64_t budget;          // 0: kMusicBudgetBytes
    const char* said;        // the line naming it; null: none
    bool leftUnread;
    int64_t charged;         // -1: its bytes and its work
  } cases[] = {
      {"its work one unit more than is left", &costly, costlyWork - 1, 0, nullptr, true, costlyBytes},
      {"beyond the music's budget", &costly, -1, 1 << 20, "beyond what is left of the music's 1 MB budget", false, costlyBytes},
      {"a PNG picture", &png, -1, 0, "a PNG picture, not MIDI", false, int64_t(kit::kFirstReadBytes) * kit::kWorkPerMusicByte},
      {"past the start's processor ceiling", &costly, -1, 0, nullptr, true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool ceiling = c.charged == -1;
    kit::SetStartProcessorCeiling(ceiling ? 1 : 0);
    kit::SetMusicBudget(c.budget);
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
    if (!ceiling) {
      EXPECT_EQ(kit::StartWorkCharged() - before, c.charged);
    }
    if (c.said != nullptr) {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    EXPECT_EQ(FilesLeftUnread(LEFT_UNREAD_TRACKS, nullptr, 0), c.leftUnread ? 1 : 0);
    kit::SetMusicBudget(0);
    if (!ceiling) {
      EXPECT_GE(LoadMusicBytes(cheap), 0) << "the next cheap file";
    }
    kit::SetStartProcessorCeiling(0);
    kit::SetStartWorkAllowance(0);
    BeginFileAllowance();
    EndFileAllowance();
  }
}

// A stop request during the merge of 60 tracks beyond the player's ends the load at the merge's
// next look, and no file is named.
TEST_F(MusicFiles, AStopDuringTheMergeEndsTheLoad) {
  std::mt19937 random(5);
  std::vector<Bytes> tracks;
  std::vector<std::pair<uint64_t, uint32_t>> tempos;
  uint64_t endTick = 0;
  for (int t = 0; t < 190; ++t) tracks.push_back(RandomTrack(&random, 1000, false, &endTick, &tempos));
  const Bytes file = SmfFile(1, tracks);
  // The same events with the 64 tracks beyond the 126th in one: nothing to merge.
  std::vector<Bytes> joined(tracks.begin(), tracks.begin() + 127);
  joined.back().resize(joined.back().size() - 4);
  for (size_t t = 127; t < tracks.size(); ++t)
    joined.back().insert(joined.back().end(), tracks[t].begin(), tracks[t].end() - (t + 1 < tracks.size() ? 4 : 0));
  static long long s_checks, s_stopAt;
  kit::WatchStartWorkChecks([](long long check) {
    s_checks = check;
    if (check == s_stopAt) std::raise(SIGTERM);
  });
  s_checks = 0, s_stopAt = -1;
  BeginFileAllowance();
  ASSERT_GE(LoadMusicBytes(SmfFile(1, joined)), 0);
  const long long unmerged = s_checks;
  // Counted without a stop: the merge of 64,000 events is the last of the load's steps, and it
  // looks more than twice.
  s_checks = 0;
  BeginFileAllowance();
  ASSERT_GE(LoadMusicBytes(file), 0);
  const long long all = s_checks;
  ASSERT_GT(all - unmerged, 2);
  kit::CatchStopSignals();
  s_checks = 0, s_stopAt = all - 1;
  BeginFileAllowance();
  const size_t loaded = kit::g_Music.tracks.size();
  std::string said;
  EXPECT_EQ(LoadMusicBytes(file, &said), -1);
  EXPECT_EQ(s_checks, all - 1) << "the load ended at the stop";
  EXPECT_EQ(said, "");
  EXPECT_EQ(kit::g_Music.tracks.size(), loaded);
  kit::ForgetStopSignal();
}

} // namespace
