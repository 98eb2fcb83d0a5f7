// The development department: six shops behind a row of tabs (arms, parts, main, crystal, item,
// book), the current one's goods on the left and the good under the pointer described in the
// right-hand panel. Capital buys goods; Points buy the Main shop's development steps.
#pragma once

constexpr int DEVELOPMENT_TAB_COUNT = 6;
constexpr int TAB_ARMS = 0, TAB_PARTS = 1, TAB_MAIN = 2, TAB_CRYSTAL = 3, TAB_ITEM = 4,
              TAB_BOOK = 5;

// Runs frames until key 2 and returns 0. The current tab is kept in g_NewSlot, which the base
// map leaves at 9: any value outside 0..5 becomes 0, so every entry opens the arms shop. Esc or
// a closed window saves the game and ends the program.
int RunDevelopmentMenu();
// One frame; 1 when key 2 leaves (before anything is drawn).
int RunDevelopmentFrame();
