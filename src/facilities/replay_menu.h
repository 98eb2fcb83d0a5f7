// The replay browser: the 64 listed replay files on an 8 x 8 grid, the header of the file under
// the pointer on two pages (key 4 switches), and a playback of the chosen file through the
// battle loop, after which the player's own state is read back from the save file.
#pragma once

constexpr int REPLAY_MENU_PAGES = 2;

// The slot 0..63 on a cell (cells 11..18, 21..28, ..., 81..88), or -1.
int ReplaySlotAtCell(int cell);
// The panel's header of slot 0..63 on the page g_WorkIndex: pilot name, icons and figures.
void DrawReplayHeader(int slot);
// One frame of the browser; returns 1 when key 2 left it.
int RunReplayMenuFrame();
// Saves the game, loads slot `slot` and plays it back (level 0, the file's stage, playback on,
// recording off, the file's seed). A file that fails its checks is refused (the refusal sound,
// nothing started, the level as it was). Returns 0 when the playback ran, -1 when refused.
int StartReplayPlayback(int slot);
// Page 0 on entry, then frames until key 2. ScanReplayHeaders must have filled the headers.
void RunReplayMenu();
