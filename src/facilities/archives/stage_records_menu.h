// The stage records screen: per stage (once its record book is owned) the best score, the
// lowest clear level and nine records of one of two sets (battles started at level 5 or below,
// or every battle; key 4 switches), and the sums over all stages once all 20 books are owned.
#pragma once

constexpr int RECORDS_CELL_TOTALS = 63;
constexpr int RECORD_ROWS = 11;

// Stage s (0..19) on cell 11 + s % 5 + 10 * (s / 5); the stage on a cell, or -1.
int RecordsStageCell(int stageId);
int RecordsStageAtCell(int cell);
// Whether the record book of stage s is owned.
int RecordBookOwned(int stageId);
// A book cell: frame and record-book icon when owned, the locked frame alone otherwise.
void DrawRecordsCell(int cell, int owned);
// The value row `row` (0..10) of the stage panel shows for stage s in set `set` (0: level 5 or
// below, 1: every battle); rows 0 and 1 (score, level) are the same in both sets.
int StageRecordValue(int stageId, int row, int set);
// Row `row` summed over the 20 stages (64 bits: 20 int values cannot overflow it).
long long StageRecordTotal(int row, int set);

// Opened from the archives with set 0 (g_WorkIndex); returns on key 2. Quits with a save.
void RunStageRecordsMenu();
// One frame; 1 when key 2 left the screen.
int RunStageRecordsFrame();
