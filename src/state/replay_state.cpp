/*
 * Neither recording nor playback at start, with playback speed at normal (4).
 */
#include "state/replay_state.h"

int g_ReplayPlayback = 0;
int g_ReplayRecording = 0;
int g_ReplayInput[REPLAY_MAX_FRAMES] = {};
int g_ReplaySpeed = 4;
int g_RunSeed = 0;
int g_ReplayStartExp = 0;
int g_ReplayStageId = 0;
int g_ReplayFrameCount = 0;
int g_DisplayLevel = 0;
