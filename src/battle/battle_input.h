// The battle's input routine: the devices or a played-back word into InputState, the word
// recorded into ReplayState, the idle counters, and the packing of a replay word.
#pragma once

#include "common/device_input.h"
#include "state/battle_state.h" // g_BattleFrame, g_StageId and the idle counters
#include "state/input_state.h"
#include "state/replay_state.h"

// Packs game keys 1-4, directions (up, down, left, right) and the stick (each axis clamped to
// -1000..1000) into a word.
ReplayInputWord PackReplayInputWord(const int keys[4], const int dirs[4], int stickX, int stickY);
// The reverse; the self-destruct bit is not part of any field.
void UnpackReplayInputWord(ReplayInputWord word, int keys[4], int dirs[4], int* stickX,
                           int* stickY);

// One controlled battle frame: devices into InputState, the playback speed keys (from frame 11),
// the stored word in place of the devices during a playback, the word recorded while
// recording (frames below 200,000 only), and the idle counters.
int ReadBattleInput();
// The same from given device readings.
void ApplyBattleInput(const DeviceInput& in);

// Self-destruct in replays. The word index is the battle frame under which that frame's input
// word was recorded or read. While recording, marks that word; during a playback, answers
// whether the word asks for the self-destruct.
void RecordReplaySelfDestruct(int wordIndex);
int ReplaySelfDestructRequested(int wordIndex);
