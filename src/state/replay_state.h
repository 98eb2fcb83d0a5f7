// ReplayState: whether this battle is recorded or played back, its input words and the values
// a replay file keeps with them; and the form of one input word.
#pragma once

#include <cstdint>

// ---- ReplayInputWord ----
// One word per battle frame: bits 0-3 game keys 1-4, bits 4-7 up, down, left, right, bits 8-18
// stick x + 1000, bits 19-29 stick y + 1000, bit 31 the self-destruct acted on that frame.
using ReplayInputWord = uint32_t;
constexpr int REPLAY_MAX_FRAMES = 200000;
constexpr ReplayInputWord REPLAY_SELF_DESTRUCT_BIT = 0x80000000u;

// ---- ReplayState ----
constexpr int RUN_SEED_MAX = 99999999; // a new battle draws its seed in 0..this
extern int g_ReplayPlayback;   // 1: input comes from g_ReplayInput
extern int g_ReplayRecording;  // 1: this battle's words are recorded (and not saved yet)
extern int g_ReplayInput[REPLAY_MAX_FRAMES]; // ReplayInputWord bits, index = battle frame
extern int g_ReplaySpeed;      // 4 normal; 5-7 slow; 8, 12, 16, 40 fast
extern int g_RunSeed;          // battle seed, 0..RUN_SEED_MAX
extern int g_ReplayStartExp;   // g_Exp at the start of the recorded battle
extern int g_ReplayStageId;
extern int g_ReplayFrameCount; // words loaded for playback
extern int g_DisplayLevel;     // g_Level - 1 as of the last battle frame
