// The music and sound rooms' number selector: stepping, wrapping, skipping locked ranges, key-4
// repeat; the track titles and composers; and what key 1 plays.
#include <gtest/gtest.h>

#include "facilities/archives/listening_rooms.h"
#include "state/campaign_state.h"
#include "state/work_registers.h"

namespace {

void OwnOnly(std::initializer_list<int> documents) {
  for (int& n : g_ItemOwned) n = 0;
  for (int d : documents) g_ItemOwned[d] = 1;
}

// The number after one key-1 press on the arrow of `step` from `from`.
int Step(const ListeningRoom& room, int from, int step) {
  const int cells[] = {2, 3, 6, 7};
  const int steps[] = {-10, -1, 1, 10};
  int cell = -1;
  for (int i = 0; i < 4; ++i)
    if (steps[i] == step) cell = room.rowCell + cells[i];
  g_CurrentSlot = from;
  StepRoomNumber(room, cell, 1, 0, 1);
  return g_CurrentSlot;
}

TEST(ListeningRooms, WithoutDocumentsEveryArrowStaysAtZero) {
  OwnOnly({});
  for (const ListeningRoom* room : {&MUSIC_ROOM, &SOUND_ROOM})
    for (int step : {-10, -1, 1, 10}) EXPECT_EQ(Step(*room, 0, step), 0) << step;
}

TEST(ListeningRooms, LockedRangesAreSkippedInTheStepsDirectionAndTheNumberWraps) {
  struct Case {
    std::initializer_list<int> owned;
    int from, step, want;
  };
  const Case cases[] = {
      {{2}, 0, 1, 38},        // only the menu pool: up from 0 lands on its first track
      {{2}, 0, -1, 137},      // down wraps to 144 and falls to the pool's last
      {{2}, 137, 10, 38},     // 147 wraps to 2, then skips up to 38
      {{0, 1, 2, 3, 4, 5}, 140, 10, 5},
      {{0, 1, 2, 3, 4, 5}, 3, -10, 138},
      {{0, 1, 2, 3, 4, 5}, 144, 1, 0},
  };
  for (const Case& c : cases) {
    OwnOnly(c.owned);
    EXPECT_EQ(Step(MUSIC_ROOM, c.from, c.step), c.want) << c.from << " by " << c.step;
  }
  OwnOnly({11});
  EXPECT_EQ(Step(SOUND_ROOM, 0, -1), 108) << "the sound room wraps at 109";
  EXPECT_EQ(Step(SOUND_ROOM, 108, 1), 0);
  EXPECT_EQ(Step(SOUND_ROOM, 0, 1), 75);
}

TEST(ListeningRooms, KeyFourHeldRepeatsEveryFourthFrameAndOneFrameStepsOnce) {
  OwnOnly({0, 1, 2, 3, 4, 5});
  const int up = MUSIC_ROOM.rowCell + 6;
  g_CurrentSlot = 0;
  for (int frame = 1; frame <= 8; ++frame) StepRoomNumber(MUSIC_ROOM, up, 0, 1, frame);
  EXPECT_EQ(g_CurrentSlot, 2) << "frames 4 and 8";
  StepRoomNumber(MUSIC_ROOM, up, 1, 1, 12);
  EXPECT_EQ(g_CurrentSlot, 3) << "key 1 and key 4 in one frame";
  StepRoomNumber(MUSIC_ROOM, MUSIC_ROOM.rowCell + 4, 1, 1, 12);
  EXPECT_EQ(g_CurrentSlot, 3) << "not on an arrow";
}

TEST(ListeningRooms, TrackTitlesAndComposers) {
  struct Case {
    int track;
    const char* title;
    const char* composer;
  };
  const Case cases[] = {
      {3, "ザコ戦　１", "雪原 澄音　さん"}, {2, "ザコ戦　3", "TinyWyvern　さん"},
      {18, "ボス戦　1", "ユズハ　さん"},    {37, "ボス戦　20", "ユズハ　さん"},
      {38, "オルミナ　1", "ユズハ　さん"},  {87, "オルミナ　50", "TinyWyvern　さん"},
      {137, "オルミナ　100", "雪原 澄音　さん"}, {139, "エンディング", "雪原 澄音　さん"},
      {140, "リザルト　2", "雪原 澄音　さん"}, {144, "リザルト　5", "ユズハ　さん"},
      {26, "ボス戦　9", "雪原 澄音　さん"},
  };
  for (const Case& c : cases) {
    char title[32];
    MusicTrackTitle(c.track, title, sizeof title);
    EXPECT_STREQ(title, c.title) << c.track;
    EXPECT_STREQ(MusicTrackComposer(c.track), c.composer) << c.track;
  }
  EXPECT_EQ(MusicRoomPlayType(0), 3);
  EXPECT_EQ(MusicRoomPlayType(139), 3) << "the ending loops";
  for (int jingle = 140; jingle <= 144; ++jingle) EXPECT_EQ(MusicRoomPlayType(jingle), 1);
}

} // namespace
