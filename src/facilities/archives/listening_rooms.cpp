/*
 * Runs the music room and the sound room. Both share the number g_CurrentSlot and the same frame
 * shape: BeginRoomFrame, the selector, cursor and help, a step through StepRoomNumber, playback on
 * key 1, then EndRoomFrame. A ListeningRoom holds a room's count, its selector row and its
 * ascending ranges. A range is open while its document's g_ItemOwned entry is nonzero, and
 * SkipLockedRanges moves a stepped number off closed ranges. The music room also titles each track
 * and picks its composer line from fixed tables and track ranges.
 */
#include "facilities/archives/listening_rooms.h"

#include <cstdio>

#include "common/menu_frame.h"
#include "common/screen_utils.h"
#include "facilities/archives/archives_draw.h"
#include "facilities/archives/number_selector.h"
#include "platform/kit.h"
#include "state/asset_tables.h"
#include "state/campaign_state.h"
#include "state/input_state.h"
#include "state/work_registers.h"

namespace {

constexpr int kPanelX = MENU_PANEL_X;
constexpr int kTextX = kPanelX + 10;
constexpr int kBookIconMusic = 5;
// Play types passed to PlayMusicHandle: every track below FIRST_JINGLE loops, and the rest play
// once.
constexpr int kPlayLoop = 3;
constexpr int kPlayOnce = 1;

// Each row is {first, last, document}. Together the rows cover 1..144 with no gap, and 0 belongs
// to no range, so 0 is always open. The sound rows likewise cover 1..108.
constexpr RoomRange kMusicRanges[] = {{1, 8, 0},    {9, 17, 4},   {18, 27, 1},
                                      {28, 37, 5},  {38, 137, 2}, {138, 144, 3}};
constexpr RoomRange kSoundRanges[] = {{1, 14, 6},  {15, 29, 7},  {30, 44, 8},
                                      {45, 59, 9}, {60, 74, 10}, {75, 108, 11}};

// Titles of the stage tracks 0..17 (3 and 4 both read "１"; no track reads 4, 5 or 10).
constexpr const char* kStageTrackTitles[18] = {
    "ザコ戦　1",  "ザコ戦　2",  "ザコ戦　3",  "ザコ戦　１", "ザコ戦　１", "ザコ戦　6",
    "ザコ戦　7",  "ザコ戦　8",  "ザコ戦　9",  "ザコ戦　11", "ザコ戦　12", "ザコ戦　13",
    "ザコ戦　14", "ザコ戦　15", "ザコ戦　16", "ザコ戦　17", "ザコ戦　18", "ザコ戦　19"};
constexpr const char* kLastTrackTitles[7] = {"タイトル",    "エンディング", "リザルト　2", "リザルト　1",
                                             "リザルト　4", "リザルト　3",  "リザルト　5"};

constexpr const char* kComposerSumine = "雪原 澄音　さん";
constexpr const char* kComposerWyvern = "TinyWyvern　さん";
constexpr const char* kComposerYuzuha = "ユズハ　さん";

// A range is open when the player owns its document.
int RangeOpen(const RoomRange& r) { return g_ItemOwned[r.document] != 0; }

void DrawMusicPanel() {
  const int n = g_CurrentSlot;
  char heading[40]; // room for any int, though the selector keeps 0..144
  std::snprintf(heading, sizeof heading, "NO %d%d%d", n / 100, (n / 10) % 10, n % 10);
  char title[32];
  MusicTrackTitle(n, title, sizeof title);
  DrawSmallWhiteText(kTextX, 55, heading);
  DrawDefaultWhiteText(kTextX, 70, title);
  DrawSmallWhiteText(kTextX, 150, "作曲");
  DrawSmallWhiteText(kTextX, 170, MusicTrackComposer(n));
}

void DrawSoundPanel() {
  static const char* const kLines[6] = {"矢印にカーソルを", "合わせて、１キー", "及び４キーを押して、",
                                        "番号を選ぶ",       "１キーを押すと",   "効果音が流れる"};
  // The sound room's panel is fixed help text; unlike the music room, it shows no effect number or
  // title.
  DrawPanelHeading(kPanelX, "Sound effect", "ＳＥ試聴方法");
  for (int i = 0; i < 6; ++i) DrawPanelLine(kPanelX, i, kLines[i]);
}

// Background, quit test, panel, input; 1 when key 2 leaves.
int BeginRoomFrame() {
  DrawMenuBackground();
  CheckMenuQuit(1);
  DrawMenuPanel(kPanelX);
  ReadMenuInput();
  // Nonzero when key 2 was pressed; the caller then returns before drawing anything else.
  return MenuBackPressed();
}

void StepCurrentNumber(const ListeningRoom& room) {
  // Key 1 counts only when g_Buttons[0] equals 1.
  StepRoomNumber(room, g_CursorCell, g_Buttons[0] == 1, Key4Held(), g_MenuFrameCounter);
}

void EndRoomFrame() {
  DrawMenuPointer();
  EndMenuFrame();
}

} // namespace

const ListeningRoom MUSIC_ROOM = {MUSIC_ROOM_COUNT, kMusicRanges, 6, MUSIC_ROOM_ROW_CELL};
const ListeningRoom SOUND_ROOM = {SOUND_ROOM_COUNT, kSoundRanges, 6, SOUND_ROOM_ROW_CELL};

// The upward pass walks the ranges in ascending order. A number inside a closed range jumps to
// that range's last + 1, or to 0 from the last range. The jump can land in the next range, which
// the same pass then tests. For example, in the music room with 9..17 and 18..27 closed, 9 → 18 →
// 28. The downward pass walks in descending order and drops to first - 1, so 20 → 17 → 8 when
// 9..17 is also closed.
int SkipLockedRanges(const ListeningRoom& room, int number, int upward) {
  if (upward) {
    for (int i = 0; i < room.rangeCount; ++i) {
      const RoomRange& r = room.ranges[i];
      if (number >= r.first && number <= r.last && !RangeOpen(r))
        number = i + 1 < room.rangeCount ? r.last + 1 : 0;
    }
  } else {
    for (int i = room.rangeCount - 1; i >= 0; --i) {
      const RoomRange& r = room.ranges[i];
      if (number >= r.first && number <= r.last && !RangeOpen(r)) number = r.first - 1;
    }
  }
  return number;
}

// The skip direction follows the sign of SelectorArrowStep for the pointer's cell. For example, if
// a downward step wraps 0 to 144 and 138..144 is closed, the skip lands on 137.
void StepRoomNumber(const ListeningRoom& room, int cell, int key1, int key4Held, int frameCounter) {
  const int n = SteppedNumber(g_CurrentSlot, room.count, room.rowCell, cell, key1, key4Held,
                              frameCounter);
  g_CurrentSlot = SkipLockedRanges(room, n, SelectorArrowStep(room.rowCell, cell) > 0);
}

// Tracks 140..144 give 1 (once); every other track gives 3 (loop).
int MusicRoomPlayType(int track) { return track >= FIRST_JINGLE ? kPlayOnce : kPlayLoop; }

// Tracks 0..17 take their titles from the table. Tracks 18..37 are numbered track - 17 (20 → 3),
// tracks 38..137 are numbered track - 37 (40 → 3), and tracks 138..144 come from the last table.
// Tracks 145 and up give an empty string. snprintf cuts every title to size.
void MusicTrackTitle(int track, char* out, int size) {
  if (track >= 0 && track < 18)
    std::snprintf(out, size_t(size), "%s", kStageTrackTitles[track]);
  else if (track < 38)
    std::snprintf(out, size_t(size), "ボス戦　%d", track - 17);
  else if (track < 138)
    std::snprintf(out, size_t(size), "オルミナ　%d", track - 37);
  else if (track < MUSIC_ROOM_COUNT)
    std::snprintf(out, size_t(size), "%s", kLastTrackTitles[track - 138]);
  else
    std::snprintf(out, size_t(size), "%s", "");
}

// The listed cases are tested first, then 60..87 and 28..59; any other track, such as 100, gets
// the default composer line.
const char* MusicTrackComposer(int track) {
  switch (track) {
  case 2: case 7: case 10: case 12: case 19: case 21: case 23: case 27: case 142:
    return kComposerWyvern;
  case 6: case 8: case 18: case 20: case 22: case 24: case 25: case 143: case 144:
    return kComposerYuzuha;
  default: break;
  }
  if (track >= 60 && track <= 87) return kComposerWyvern;
  if (track >= 28 && track <= 59) return kComposerYuzuha;
  return kComposerSumine;
}

int RunMusicRoomFrame() {
  // On key 2 this frame ends at once, skipping the selector, the panel and EndRoomFrame.
  if (BeginRoomFrame()) return 1;
  DrawNumberSelector(MUSIC_ROOM.rowCell, g_CurrentSlot);
  StepMenuCursor();
  // The two play cells show the music icon over their cells.
  for (int cell : MUSIC_PLAY_CELLS) DrawOverCell(cell, g_BookIcons[kBookIconMusic]);
  DrawMenuHelp(MENU_HELP_DECIDE, SELECTOR_HELP_KEY4, MENU_HELP_BACK_TO_ARCHIVES);
  // The number is stepped before the play test, so key 1 plays the number as it stands after this
  // frame's step.
  StepCurrentNumber(MUSIC_ROOM);
  const int onPlay = g_CursorCell == MUSIC_PLAY_CELLS[0] || g_CursorCell == MUSIC_PLAY_CELLS[1];
  // Key 1 plays only with the pointer on one of the two play cells; elsewhere it only steps.
  if (g_Buttons[0] == 1 && onPlay)
    PlayMusicHandle(g_MusicHandles[g_CurrentSlot], MusicRoomPlayType(g_CurrentSlot));
  DrawMusicPanel();
  EndRoomFrame();
  return 0;
}

// Same shape as the music frame, but the panel is the fixed help and there are no play cells.
int RunSoundRoomFrame() {
  if (BeginRoomFrame()) return 1;
  DrawNumberSelector(SOUND_ROOM.rowCell, g_CurrentSlot);
  StepMenuCursor();
  DrawSoundPanel();
  DrawMenuHelp(MENU_HELP_DECIDE, SELECTOR_HELP_KEY4, MENU_HELP_BACK_TO_ARCHIVES);
  StepCurrentNumber(SOUND_ROOM);
  // Any key-1 frame plays, wherever the pointer is, so pressing an arrow both steps and plays the
  // new number.
  if (g_Buttons[0] == 1) PlaySoundHandle(g_SoundHandles[g_CurrentSlot], 1, 1);
  EndRoomFrame();
  return 0;
}

void RunMusicRoom() {
  // Both rooms open on 0, the one number no range can lock.
  g_CurrentSlot = 0;
  while (RunMusicRoomFrame() == 0) {
  }
}

void RunSoundRoom() {
  g_CurrentSlot = 0;
  while (RunSoundRoomFrame() == 0) {
  }
}
