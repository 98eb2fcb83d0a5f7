// ReplayHeaders: the header of every listable replay file (slots 0..63) as the replay browser
// shows it, filled by ScanReplayHeaders.
#pragma once

#include "state/loadout_state.h"

constexpr int REPLAY_LIST_COUNT = 64;    // slots the browser lists and plays
constexpr int REPLAY_PILOT_SIZE = 31;    // 30 bytes of text and the terminator
constexpr int REPLAY_TEXT_SIZE = 61;     // 60 bytes of text and the terminator

extern int g_ReplayExists[REPLAY_LIST_COUNT]; // 1: listed at the last scan
extern char g_ReplayPilotNames[REPLAY_LIST_COUNT][REPLAY_PILOT_SIZE];
extern char g_ReplayTitles[REPLAY_LIST_COUNT][REPLAY_TEXT_SIZE];
extern char g_ReplayComment1[REPLAY_LIST_COUNT][REPLAY_TEXT_SIZE];
extern char g_ReplayComment2[REPLAY_LIST_COUNT][REPLAY_TEXT_SIZE];
extern char g_ReplayComment3[REPLAY_LIST_COUNT][REPLAY_TEXT_SIZE];
extern int g_ReplayHdrScore[REPLAY_LIST_COUNT];
extern int g_ReplayHdrLevel[REPLAY_LIST_COUNT];  // level - 1 as stored; shown plus one
extern int g_ReplayHdrFrames[REPLAY_LIST_COUNT];
extern int g_ReplayHdrStage[REPLAY_LIST_COUNT];  // stage id; shown plus one
extern int g_ReplayHdrKills[REPLAY_LIST_COUNT];
extern int g_ReplayHdrWeapon1[REPLAY_LIST_COUNT];
extern int g_ReplayHdrWeapon2[REPLAY_LIST_COUNT];
extern int g_ReplayHdrWeapon3[REPLAY_LIST_COUNT];
extern int g_ReplayHdrArmor[REPLAY_LIST_COUNT];
extern int g_ReplayHdrVernier[REPLAY_LIST_COUNT];
extern int g_ReplayHdrForce[REPLAY_LIST_COUNT];
extern int g_ReplayHdrEngine[REPLAY_LIST_COUNT];
extern int g_ReplayHdrAbility[ABILITY_LEVEL_COUNT][REPLAY_LIST_COUNT]; // ability index first
extern int g_ReplayHdrSupply[WEAPON_SLOT_COUNT][REPLAY_LIST_COUNT];    // weapon slot first
extern int g_ReplayHdrSpec[WEAPON_SLOT_COUNT][REPLAY_LIST_COUNT];
extern int g_ReplayHdrMagazine[WEAPON_SLOT_COUNT][REPLAY_LIST_COUNT];
extern int g_ReplayHdrStarStone[REPLAY_LIST_COUNT];
extern int g_ReplayHdrCp[REPLAY_LIST_COUNT];
extern int g_ReplayHdrStick[REPLAY_LIST_COUNT];

// For slots 0..63: reads each file once; a file that is missing, unreadable or damaged is not
// listed (its flag 0, its other fields as they were); an intact file is listed with its header.
// Returns 0.
int ScanReplayHeaders();
