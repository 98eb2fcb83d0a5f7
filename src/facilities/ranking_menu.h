// The ranking: per stage its number, colour medals, kill-medal grade, lowest clear level and
// best score with their letter grades, ten stages a page; key 1 turns to stages 11 to 20 once
// one of them has a best score.
#pragma once

constexpr int RANKING_PAGE_STAGES = 10;

// Colour row and letter (0 = S .. 5 = E) of a best score and of a clear level.
int ScoreGrade(int bestScore);
int LevelGrade(int clearLevel);
// 1 when one of stages 11 to 20 has a best score (the second page can be shown).
int RankingSecondPageOpen();
// One frame; returns 1 when key 2 left it. The page (0 or 10) is in g_NewSlot.
int RunRankingMenuFrame();
void RunRankingMenu();
