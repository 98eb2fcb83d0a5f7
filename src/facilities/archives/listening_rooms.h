// The music room and the sound room: a number selector with arrows (one and ten steps either
// way, key 4 held repeating every fourth frame) over the 145 music tracks or the 109 sound
// effects. Number 0 is always open; the other numbers come in ranges, each opened by a music or
// sound document. Both rooms play whatever the music and sound-effect settings say.
#pragma once

constexpr int MUSIC_ROOM_COUNT = 145;
constexpr int SOUND_ROOM_COUNT = 109;
constexpr int MUSIC_ROOM_ROW_CELL = 50; // first cell of the selector row
constexpr int SOUND_ROOM_ROW_CELL = 40;
constexpr int MUSIC_PLAY_CELLS[2] = {34, 35};
constexpr int FIRST_JINGLE = 140;       // result jingles 140..144 play once

// A range of numbers opened by one document (item number).
struct RoomRange {
  int first;
  int last;
  int document;
};

// The room a selector works for: its count and its ranges in ascending order.
struct ListeningRoom {
  int count;
  const RoomRange* ranges;
  int rangeCount;
  int rowCell; // cell of the selector row's column 0
};

extern const ListeningRoom MUSIC_ROOM;
extern const ListeningRoom SOUND_ROOM;

// One frame of stepping (key 1 pressed, or key 4 held on every fourth frame), wrapping into
// 0..count-1 and skipping the locked ranges in the direction of the cell under the pointer.
void StepRoomNumber(const ListeningRoom& room, int cell, int key1, int key4Held, int frameCounter);
// The number moved off locked ranges: upward (ascending order, to the first number after a
// range, after the last to 0) or downward (descending order, to the number just below, below
// the first to 0).
int SkipLockedRanges(const ListeningRoom& room, int number, int upward);

// The play type of a track in the music room: 1 (once) for the result jingles, else 3 (loop).
int MusicRoomPlayType(int track);
// Title and composer line of a music track 0..144.
void MusicTrackTitle(int track, char* out, int size);
const char* MusicTrackComposer(int track);

// Each opened from the archives with number 0 (g_CurrentSlot); returns on key 2. Quit saves.
void RunMusicRoom();
void RunSoundRoom();
// One frame; 1 when key 2 left the room.
int RunMusicRoomFrame();
int RunSoundRoomFrame();
