// Reading a MIDI file of the data folder into the plain form the synth's player reads, and what
// that costs the start (see kit_data_files.h). Nothing outside src/platform/ includes this,
// except the kit's own tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// ---- What a track costs the start ----
//
// A MIDI file's cost follows its events, not its bytes: each is parsed, rewritten and parsed
// again by the synth's player when the track starts; tempo changes are put in order across the
// tracks; the tracks beyond what the player holds are merged event by event. Before the start
// reads any track, each one's cost is told (EstimateMusicFile): a file of at most
// kWholeSurveyBytes is looked at whole, while the plan's whole looks stay within kWholeLooksBytes,
// and walked as its load walks it, so that the work, the memory kept, the load's peak and the
// player's hold told are exactly what its load then charges and counts against the budget (the
// plain form of a track merged from more tracks than the player holds keeps at most the bytes
// told); one the plan does not look at whole is told from its first bytes and the most the rest
// of its length could hold, so that the plan leaves it out rather than admit it on a guess its
// load would refuse. At its load the file is read and walked once without writing anything
// (ScanMidiFile); the load's work is charged from those counts (MidiLoadWork), with the player's
// and, while no synth is made, the synth's making (MusicOnceWork) as the work done once for the
// start's costliest track, and only then done.
//
// A unit is about a nanosecond of one core. Each weight is at or above what its work was seen to
// cost on a nearly idle machine, on files made to cost the most of it, fresh memory included (the
// load writes each track straight into the file the player is given; only the tracks merged wait
// in a buffer of their own); on a busy machine the same work took up to 2.2 times its charge.
// The load of 700,000 running-status events took 19-35 ms of a 67-84 ms charge idle, 31-50 ms with
// six cores busy.

// Reading a byte of the file, walking it for the counts and reading it again to rewrite it: a
// file read whole and walked, then refused by the memory budget, took up to 12.5 ns a byte idle
// (25 million events in 50 MB; 60,000 tracks in 37 MB), up to 28 ns busy.
constexpr int64_t kWorkPerMusicByte = 16;
// Rewriting: each event written (a bridge over a long gap and each track's end included), and
// each byte of it.
constexpr int64_t kWorkPerRewrittenEvent = 40;
constexpr int64_t kWorkPerRewrittenByte = 8;
// Putting each tempo change in order with those of the other tracks (under 60 ns seen, 127
// tracks of them).
constexpr int64_t kWorkPerTempoChange = 200;
// Merging the tracks beyond the player's into its last: each event merged (a heap of up to
// 65,535 tracks: 200 to 520 ns seen over 59,874 tracks, the heap and the tracks far apart in
// memory), each byte of them, and each track merged.
constexpr int64_t kWorkPerMergedEvent = 600;
constexpr int64_t kWorkPerMergedByte = 2;
constexpr int64_t kWorkPerMergedTrack = 200;
// The synth's player when the track starts: each event of the file it parses, each allocated
// afresh, and each SysEx event with its bytes, which the synth acts on (a GM System On resets
// every channel): 170 to 250 ns an event seen idle, up to 690 busy, and 10.7 us a GM System On,
// in FluidSynth 2.3.
constexpr int64_t kWorkPerPlayerEvent = 320;
constexpr int64_t kWorkPerPlayerSysEx = 12000;
constexpr int64_t kWorkPerPlayerSysExByte = 4;
// The synth the first track loaded makes, its SoundFont read and its samples readied, charged
// with the player's work while no synth is made: 67 to 92 ms seen idle, up to 214 ms busy.
constexpr int64_t kWorkToMakeSynth = int64_t(100) * 1000 * 1000;

// ---- The music's memory ----
//
// Every track's plain form stays loaded, and the one that plays is held again by the synth's
// player: the file three times more (the request, the renderer's copy of it and the player's
// copy) and each event as an allocation of its own. The plain forms kept, the load's own peak and
// the most one track's player holds are checked against one budget from the counts, before
// anything is allocated; a file beyond it is refused by name. It holds a genuine five-minute song
// of 420 KB in every music slot with the player's hold of one: 67.5 MB in full status, 82.5 MB in
// running status (its plain form is about a fifth larger than the file); the default data's
// tracks take about a fortieth.
constexpr int64_t kMusicBudgetBytes = int64_t(84) * 1024 * 1024;
// What the player holds for each event it parses (the event and the allocator's own bytes: 50
// to 53 seen).
constexpr int64_t kPlayerBytesPerEvent = 64;
// For tests: `bytes` in place of kMusicBudgetBytes (0 restores it).
void SetMusicBudget(int64_t bytes);
int64_t MusicBudgetBytes();
// Frees every track loaded, what the player was to hold for each and the last play request
// (ShutdownKit, once the synth and its renderer thread are gone; it ends them first if they are
// not): the next start in the process finds the whole of the music's budget. The handles given
// before name no track from then on.
void FreeMusicTracks();

// A tempo change at a tick: microseconds per beat from there on.
struct TempoChange {
  uint64_t tick;
  uint32_t micros;
};

// What a MIDI file's load will write and do, counted from the file before any of it is done.
struct MidiScan {
  uint64_t tracks = 0;
  uint64_t events = 0;     // events the rewrite writes, in every track
  uint64_t plainBytes = 0; // bytes the rewrite writes, in every track
  uint64_t tempos = 0;
  uint64_t sysex = 0, sysexBytes = 0;
  uint64_t endTick = 0; // where the longest track ends
  // The tracks beyond the player's merged into its last: how many; the events and bytes they
  // hold as rewritten; the events and (at most) bytes of the merged track they make.
  uint64_t mergedTracks = 0, mergedFromEvents = 0, mergedFromBytes = 0;
  uint64_t mergedEvents = 0, mergedBytes = 0;

  // The events the player parses and (at most) the bytes of the file it is given.
  uint64_t PlayedEvents() const { return events - mergedFromEvents + mergedEvents; }
  uint64_t OutputBytes() const;
  // The most the load itself holds at once, and what the player holds while the track plays.
  uint64_t LoadPeakBytes() const;
  uint64_t PlayerBytes() const;
};

// Counts what reading the file will write and do (false, with the reason, for a file that
// cannot be read at all, or when the start stops meanwhile: its reason as it is).
bool ScanMidiFile(const std::vector<unsigned char>& bytes, MidiScan* scan, std::string* reason);
// The work the load and the track's start cost, from the counts, beyond reading the file: the
// load's own, and the player's when the track starts (at most one track starts during the start
// of the game, so the start is charged the player's work of its costliest track once).
int64_t MidiLoadWork(const MidiScan& scan);
int64_t MidiPlayerWork(const MidiScan& scan);
// The work charged as done once for the start's costliest track: the player's, and the synth's
// making while none is made.
int64_t MusicOnceWork(const MidiScan& scan);

} // namespace kit
