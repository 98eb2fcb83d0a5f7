// The 24 titles of the archives: their texts and the rules that earn them from the stage records,
// the campaign totals and the developments. A title is only shown; it changes nothing.
#pragma once

constexpr int TITLE_COUNT = 24;

struct TitleRow {
  const char* english;
  const char* name;
  const char* condition[2];
  const char* difficulty;
};

extern const TitleRow TITLE_TABLE[TITLE_COUNT];

// Whether the rule of title `title` (0..22) holds now. Title 23 needs the other 23 earned and is
// decided by ComputeTitleFlags.
int TitleRuleHolds(int title);
// All 24 flags (0 or 1) into `flags`.
void ComputeTitleFlags(int flags[TITLE_COUNT]);
// The cell of title i: titles 0..7 on cells 31..38, 8..15 on 51..58, 16..23 on 71..78.
int TitleCell(int title);
// The title on a cell, or -1.
int TitleAtCell(int cell);
