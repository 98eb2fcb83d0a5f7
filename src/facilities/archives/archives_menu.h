// The archives hub: seven facility cells (music room, sound room, database, settings, stage
// records, memories, Point return) and the board of the 24 titles the player has earned.
#pragma once

#include "facilities/archives/archive_titles.h"

// The sum of the 190 enemy kill counters (the 10 item counters left out), recomputed on every
// entry into the archives; the database shows it. Not saved.
extern int g_DatabaseKillTotal;
// The titles earned, computed on entry and kept while the hub stays open.
extern int g_ArchiveTitleFlags[TITLE_COUNT];

constexpr int ARCHIVES_CELL_MUSIC = 11;
constexpr int ARCHIVES_CELL_SOUND = 12;
constexpr int ARCHIVES_CELL_DATABASE = 13;
constexpr int ARCHIVES_CELL_SETTINGS = 14;
constexpr int ARCHIVES_CELL_RECORDS = 15;
constexpr int ARCHIVES_CELL_MEMORIES = 16;
constexpr int ARCHIVES_CELL_POINT_RETURN = 18;
constexpr int DATABASE_ENEMY_ENTRIES = 190;

// Opened from the main menu; returns on key 2. Quits with a save.
void RunArchivesMenu();
// Entry: the title flags and the database's kill total.
void EnterArchivesMenu();
// One frame; 1 when key 2 left the hub.
int RunArchivesFrame();
