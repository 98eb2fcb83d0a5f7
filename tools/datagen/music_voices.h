// The synth voices a song keeps sounding with the default SoundFont: the damping of the notes'
// tails, an estimate of the voices over the loop, and the thinning that keeps every song
// within the voice budget, so that the synth never runs out of voices and cuts notes.
#pragma once

#include "music_midi.h"
#include "music_styles.h"

namespace datagen::music {

// The budget a song is thinned to, far under the 64 voices the game's synth may sound at once:
// its estimated average over the loop and its estimated peak (the estimate runs a little over
// what the synth sounds).
constexpr double kVoiceBudgetAverage = 17.0;
constexpr int kVoiceBudgetPeak = 40;

SoundCost CostOf(int program);

// The release change (whole semitones of cents) after which notes of `program` keep the synth
// busy for at most `voiceSeconds` (seconds of tail times voices per note) after their end.
int DampTo(int program, double voiceSeconds);

struct VoiceEstimate {
  double average = 0;
  int peak = 0;
};
// Voices over the loop: each note takes its program's voices from its start to the end of its
// (damped) tail; tails that pass the loop's end sound on at its start.
VoiceEstimate EstimateVoices(const Song& song);

// Thins the song, a step at a time, until its estimate is within the budget: the pad becomes a
// single line, the chords keep two notes, the arpeggio moves in half as many notes, the
// harmony line, the pad and the arpeggio leave, the ride gives way to the closed hi-hat, the
// chords become one line.
void FitVoiceBudget(Song& song);

} // namespace datagen::music
