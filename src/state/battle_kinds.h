// BattleKinds: every value g_StageId takes in a battle, one row per stage id, with the kind of
// battle that runs under it and a short name for logs. The stage-script dispatch runs the
// numbered stages' scripts for ids 0..18, the boss rush, the tutorial, the weapon trial and
// the boss drills after them. Whatever plays every battle (the mode tests, the soak) walks
// this table, so a battle kind added here is played by all of them.
#pragma once

constexpr int NUMBERED_STAGE_COUNT = 19;  // ids 0..17 stages 1..18, 18 the medley
constexpr int BOSS_RUSH_STAGE_ID = 19;
constexpr int TUTORIAL_STAGE_ID = 20;
constexpr int WEAPON_TRIAL_STAGE_ID = 21;
constexpr int FIRST_DRILL_STAGE_ID = 22;  // boss drill d (1..20) is stage id 21 + d
constexpr int BOSS_DRILL_COUNT = 20;
constexpr int BATTLE_KIND_COUNT = FIRST_DRILL_STAGE_ID + BOSS_DRILL_COUNT; // ids 0..41

enum BattleKindClass {
  BATTLE_STAGE,        // a numbered stage (the medley included): timeline, boss, clear
  BATTLE_BOSS_RUSH,    // the bosses one after another
  BATTLE_TUTORIAL,     // the navigator's pages, no enemy, then the drain
  BATTLE_WEAPON_TRIAL, // a target that never dies; game key 4 ends it
  BATTLE_BOSS_DRILL,   // one boss of the lineup alone
};

struct BattleKind {
  int stageId;
  BattleKindClass kind;
  const char* name;
};

// Row i has stage id i.
constexpr BattleKind BATTLE_KINDS[BATTLE_KIND_COUNT] = {
    {0, BATTLE_STAGE, "stage01"},          {1, BATTLE_STAGE, "stage02"},
    {2, BATTLE_STAGE, "stage03"},          {3, BATTLE_STAGE, "stage04"},
    {4, BATTLE_STAGE, "stage05"},          {5, BATTLE_STAGE, "stage06"},
    {6, BATTLE_STAGE, "stage07"},          {7, BATTLE_STAGE, "stage08"},
    {8, BATTLE_STAGE, "stage09"},          {9, BATTLE_STAGE, "stage10"},
    {10, BATTLE_STAGE, "stage11"},         {11, BATTLE_STAGE, "stage12"},
    {12, BATTLE_STAGE, "stage13"},         {13, BATTLE_STAGE, "stage14"},
    {14, BATTLE_STAGE, "stage15"},         {15, BATTLE_STAGE, "stage16"},
    {16, BATTLE_STAGE, "stage17"},         {17, BATTLE_STAGE, "stage18"},
    {18, BATTLE_STAGE, "medley"},          {19, BATTLE_BOSS_RUSH, "boss-rush"},
    {20, BATTLE_TUTORIAL, "tutorial"},     {21, BATTLE_WEAPON_TRIAL, "weapon-trial"},
    {22, BATTLE_BOSS_DRILL, "drill01"},    {23, BATTLE_BOSS_DRILL, "drill02"},
    {24, BATTLE_BOSS_DRILL, "drill03"},    {25, BATTLE_BOSS_DRILL, "drill04"},
    {26, BATTLE_BOSS_DRILL, "drill05"},    {27, BATTLE_BOSS_DRILL, "drill06"},
    {28, BATTLE_BOSS_DRILL, "drill07"},    {29, BATTLE_BOSS_DRILL, "drill08"},
    {30, BATTLE_BOSS_DRILL, "drill09"},    {31, BATTLE_BOSS_DRILL, "drill10"},
    {32, BATTLE_BOSS_DRILL, "drill11"},    {33, BATTLE_BOSS_DRILL, "drill12"},
    {34, BATTLE_BOSS_DRILL, "drill13"},    {35, BATTLE_BOSS_DRILL, "drill14"},
    {36, BATTLE_BOSS_DRILL, "drill15"},    {37, BATTLE_BOSS_DRILL, "drill16"},
    {38, BATTLE_BOSS_DRILL, "drill17"},    {39, BATTLE_BOSS_DRILL, "drill18"},
    {40, BATTLE_BOSS_DRILL, "drill19"},    {41, BATTLE_BOSS_DRILL, "drill20"},
};

// True for a stage id of the table.
constexpr bool BattleKindIdValid(int stageId) {
  return stageId >= 0 && stageId < BATTLE_KIND_COUNT;
}
// Whether a battle of this stage id is a sortie: recorded as a replay that the replay files
// keep, with the result screen after a clear (the numbered stages and the boss rush).
constexpr bool BattleKindIsSortie(int stageId) {
  return stageId >= 0 && stageId <= BOSS_RUSH_STAGE_ID;
}
