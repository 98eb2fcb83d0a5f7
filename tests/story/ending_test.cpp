// The ending's page clock: dialogue and epilogue pages turned by presses, the fade to white and
// the roll run by the frame, the held key that speeds the roll, the skip key in every phase,
// the music stopped at page 17 and the ending track from page 166, the two veils and the roll's
// lines where the clock puts them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit_audio.h"
#include "state/settings_record.h"
#include "story/ending.h"
#include "story_fixture.h"

namespace {

using namespace story_test; // keys, holds and taps

constexpr int kBossTrack = 37;

// Frames of the plain run (taps every other frame, no key held in the roll): the 15 dialogue
// presses from frame 47 turn the last page on frame 76; the fade runs pages 16 to 144 in frames
// 77 to 205; the 21 epilogue presses from frame 205 reach page 166 on frame 246; the roll runs
// from frame 247 and reaches page 2700 in its 2534th frame.
constexpr int kFadeStartFrame = 76;      // page 16 after it
constexpr int kEpilogueFrame = 205;      // page 145 after it
constexpr int kRollStartFrame = 246;     // page 166 after it
constexpr int kRollFrames = 2534;
constexpr int kLastFrame = kRollStartFrame + kRollFrames;

std::vector<Hold> PlainPresses() {
  std::vector<Hold> holds = Taps(kAdvanceKey, 0, 47, ENDING_DIALOGUE_PAGES);
  const std::vector<Hold> epilogue = Taps(kAdvanceKey, 0, kEpilogueFrame, ENDING_EPILOGUE_LINES);
  holds.insert(holds.end(), epilogue.begin(), epilogue.end());
  return holds;
}

std::vector<Hold> With(std::vector<Hold> holds, const std::vector<Hold>& more) {
  holds.insert(holds.end(), more.begin(), more.end());
  return holds;
}

// One silent MIDI track of one beat, loaded into every entry of g_MusicHandles as a handle of
// its own, so that the playing entry can be told apart.
void LoadSilentTracks() {
  static bool loaded = false;
  if (loaded) return;
  static const unsigned char kMidi[] = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,               // format 0, 96 ticks
      'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x60, 0xFF, 0x2F, 0x00};        // end after one beat
  const std::string path = std::string(POKERONE_TEST_BUILD_DIR) + "/ending_test_track_" +
                           std::to_string(getpid()) + ".mid";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(kMidi, 1, sizeof kMidi, f), sizeof kMidi);
  ASSERT_EQ(std::fclose(f), 0);
  for (int& handle : g_MusicHandles) {
    handle = LoadMusicMem(path.c_str());
    ASSERT_GE(handle, 0);
  }
  std::remove(path.c_str());
  loaded = true;
}

// The entry of g_MusicHandles that is playing, or -1.
int PlayingTrack() {
  for (int i = 0; i < MUSIC_TRACK_COUNT; ++i)
    if (kit::g_Music.playingHandle >= 0 && g_MusicHandles[i] == kit::g_Music.playingHandle)
      return i;
  return -1;
}

struct Frame {
  int page;   // after the frame
  int track;  // playing after the frame
};

// Runs the ending with the keys until it ends (or `limit` frames).
std::vector<Frame> RunEnding(const std::vector<Hold>& holds, int limit = 6000) {
  story_test::ScriptKeys(holds);
  g_SceneId = ENDING_SCENE_ID;
  StartStoryScene();
  std::vector<Frame> frames;
  while (static_cast<int>(frames.size()) < limit) {
    const int ended = StepStoryScene();
    frames.push_back({g_WorkIndex, PlayingTrack()});
    if (ended) break;
  }
  kit::ClearActiveInputScript();
  return frames;
}

std::vector<int> Pages(const std::vector<Frame>& frames) {
  std::vector<int> pages;
  for (const Frame& f : frames) pages.push_back(f.page);
  return pages;
}

class Ending : public story_test::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    LoadSilentTracks();
    g_SettingBgmOff = 0;
    std::strcpy(g_PilotName, "Pilot");
    PlayMusicHandle(g_MusicHandles[kBossTrack], 3);
  }
  void TearDown() override {
    if (kit::g_Music.playingHandle >= 0) StopMusicHandle(kit::g_Music.playingHandle);
    StoryTest::TearDown();
  }
};

TEST_F(Ending, PressesTurnTheTalkWhileTheFrameRunsTheFadeAndTheRoll) {
  struct Case {
    const char* name;
    std::vector<Hold> holds;
  };
  // Presses during the fade change nothing (in the roll a held key speeds it, tested below).
  const Case cases[] = {
      {"plain", PlainPresses()},
      {"extra presses in the fade",
       With(PlainPresses(), With(Taps(kAdvanceKey, 0, 90, 20), Taps(0, kAdvancePad, 150, 20)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> pages = Pages(RunEnding(c.holds));
    ASSERT_EQ(static_cast<int>(pages.size()), kLastFrame) << "the 2534th roll frame ends it";
    EXPECT_EQ(pages[47 - 1], 0) << "the bars slide in";
    EXPECT_EQ(pages[48 - 1], 2) << "page 1 drawn on frame 48 and turned by the press of 47";
    EXPECT_EQ(pages[kFadeStartFrame - 1 - 1], 15);
    EXPECT_EQ(pages[kFadeStartFrame - 1], 16);
    for (int f = kFadeStartFrame + 1; f <= kEpilogueFrame; ++f)
      ASSERT_EQ(pages[f - 1], pages[f - 2] + 1) << "fade frame " << f;
    EXPECT_EQ(pages[kEpilogueFrame - 1], ENDING_EPILOGUE_FIRST_PAGE);
    EXPECT_EQ(pages[kRollStartFrame - 1 - 1], 165);
    EXPECT_EQ(pages[kRollStartFrame - 1], ENDING_ROLL_FIRST_PAGE);
    for (int f = kRollStartFrame + 1; f <= kLastFrame; ++f)
      ASSERT_EQ(pages[f - 1], pages[f - 2] + 1) << "roll frame " << f;
    EXPECT_EQ(pages.back(), ENDING_LAST_PAGE);
    EXPECT_EQ(g_SceneId, SCENE_OVER);
    // The bars stay where the slide-in left them; the veils cover them.
    EXPECT_EQ(g_LetterboxTopWidth, 940);
    EXPECT_EQ(g_LetterboxBottomX, -300);
  }
}

TEST_F(Ending, KeyOneHeldSpeedsTheRollByThreePagesAFrameForTheKeyAndForThePad) {
  struct Case {
    const char* name;
    int key, pad, step;
  };
  const Case cases[] = {
      {"nothing held", 0, 0, 1},
      {"the key held", kAdvanceKey, 0, 4},
      {"the pad button held", 0, kAdvancePad, 4},
      {"both held", kAdvanceKey, kAdvancePad, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Held from the 10th roll frame to the end: the roll may pass 2700 and still ends.
    const int from = kRollStartFrame + 10;
    const std::vector<int> pages =
        Pages(RunEnding(With(PlainPresses(), {{c.key, c.pad, from, 9000}})));
    const int atHold = pages[from - 1 - 1];
    const int expectedFrames = (from - 1) + (ENDING_LAST_PAGE - atHold + c.step - 1) / c.step;
    ASSERT_EQ(static_cast<int>(pages.size()), expectedFrames);
    for (size_t f = from; f <= pages.size(); ++f)
      ASSERT_EQ(pages[f - 1], pages[f - 2] + c.step) << "frame " << f;
    EXPECT_GE(pages.back(), ENDING_LAST_PAGE);
    EXPECT_LT(pages.back(), ENDING_LAST_PAGE + c.step);
  }
  // A held key turns no more than one dialogue page, and on the epilogue one line.
  const std::vector<int> pages = Pages(RunEnding({{kAdvanceKey, 0, 50, 3000}}, 300));
  EXPECT_EQ(pages[299], 2);
}

TEST_F(Ending, TheSkipKeyEndsTheSceneOnTheNextFrameFromEveryPhase) {
  struct Case {
    const char* name;
    Hold skip;
    int endFrame;  // 0: the skip comes too early to count and the scene runs its course
  };
  const Case cases[] = {
      {"during the slide-in", {kSkipKey, 0, 10, 46}, 0},
      {"on the first page", {kSkipKey, 0, 48, 48}, 49},
      {"on a dialogue page by the pad", {0, kSkipPad, 60, 60}, 61},
      {"in the fade", {kSkipKey, 0, 150, 150}, 151},
      {"on the epilogue", {kSkipKey, 0, 220, 220}, 221},
      {"in the roll", {kSkipKey, 0, 1000, 1000}, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> pages = Pages(RunEnding(With(PlainPresses(), {c.skip})));
    if (c.endFrame == 0) {
      EXPECT_EQ(static_cast<int>(pages.size()), kLastFrame);
      continue;
    }
    ASSERT_EQ(static_cast<int>(pages.size()), c.endFrame);
    EXPECT_EQ(pages[c.endFrame - 2], ENDING_LAST_PAGE) << "set on the frame of the key";
    EXPECT_EQ(g_SceneId, SCENE_OVER);
  }
}

TEST_F(Ending, MusicStopsOnPageSeventeenAndTheEndingTrackStartsOnPage166WhenMusicIsOn) {
  struct Case {
    const char* name;
    int bgmOff;
    std::vector<Hold> holds;
    int beforeStop, afterStop, roll, atEnd;  // the playing track in each phase and at the end
  };
  const Case cases[] = {
      {"music on", 0, PlainPresses(), kBossTrack, -1, MUSIC_ENDING, MUSIC_ENDING},
      {"music off", 1, PlainPresses(), kBossTrack, -1, -1, -1},
      {"skipped on page 1", 0, With(PlainPresses(), {{kSkipKey, 0, 48, 48}}), kBossTrack,
       kBossTrack, kBossTrack, kBossTrack},
      {"skipped in the roll", 0, With(PlainPresses(), {{kSkipKey, 0, 1000, 1000}}), kBossTrack,
       -1, MUSIC_ENDING, MUSIC_ENDING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayMusicHandle(g_MusicHandles[kBossTrack], 3);
    g_SettingBgmOff = c.bgmOff;
    const std::vector<Frame> frames = RunEnding(c.holds);
    int previousPage = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      // The page the frame started on decides what it did to the music.
      const int page = previousPage;
      previousPage = frames[i].page;
      if (page >= ENDING_LAST_PAGE) continue;
      const int want = page < ENDING_MUSIC_STOP_PAGE    ? c.beforeStop
                       : page < ENDING_ROLL_FIRST_PAGE ? c.afterStop
                                                       : c.roll;
      ASSERT_EQ(frames[i].track, want) << "frame " << i + 1 << " from page " << page;
    }
    EXPECT_EQ(frames.back().track, c.atEnd) << "the scene does not stop the ending track";
  }
  g_SettingBgmOff = 0;
}

// ---- Pictures: one call of the routine on a black screen, read back from the back buffer ----

uint32_t Pixel(int x, int y) { return kit::g_BackBuffer[y * 640 + x] & 0xFFFFFFu; }
uint32_t Grey(int v) { return uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v); }

void DrawPageOnBlack(int page) {
  ClearDrawTarget();
  g_WorkIndex = page;
  g_SceneAdvancePressed = 0;
  UpdateScene30();
}

TEST_F(Ending, TheWhiteVeilIsFullOnPage143AndTheBlackOnPage314) {
  struct Case {
    int page, grey;
  };
  // Additive white 2p - 30 on black, then subtractive white 2p - 372, each clamped to 0..255.
  const Case cases[] = {{15, 0},    {16, 2},    {100, 170}, {142, 254}, {143, 255},
                        {186, 255}, {187, 253}, {250, 127}, {313, 1},   {314, 0},
                        {2000, 0}};
  for (const Case& c : cases) {
    DrawPageOnBlack(c.page);
    // Corners and the letterbox bars: no text is ever drawn there.
    for (int y : {2, 150, 477}) EXPECT_EQ(Pixel(2, y), Grey(c.grey)) << "page " << c.page;
    EXPECT_EQ(Pixel(637, 2), Grey(c.grey)) << "page " << c.page;
  }
  SetBlendMode(0, 0);
}

// The pixels of rows y0..y1 of the back buffer.
std::vector<uint32_t> Rows(int y0, int y1) {
  return std::vector<uint32_t>(kit::g_BackBuffer + y0 * 640, kit::g_BackBuffer + (y1 + 1) * 640);
}

TEST_F(Ending, RollLinesStandWhereThePageClockPutsThem) {
  struct Case {
    const char* name;
    const char* pilot;
    int page;
    const char* text;  // drawn alone for the reference
    int y;             // where the clock puts it on that page
  };
  // The first line stands at y 574 on page 166, so at 340 on page 400; the pilot's line passes
  // the middle of the screen on page 2180. A name with % signs is drawn as it is.
  const Case cases[] = {
      {"first line", "Pilot", 400, "プログラム", 340},
      {"first line on the first black page", "Pilot", 314, "プログラム", 426},
      {"pilot line", "Ｐｉｌｏｔ", 2180, "Ｐｉｌｏｔ　さん", 240},
      {"pilot line with % signs", "%s%n%d", 2180, "%s%n%d　さん", 240},
      {"no pilot name", "", 2180, "　さん", 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::strcpy(g_PilotName, c.pilot);
    // Above the line nothing else stands within 20 pixels, and the next line starts 20 below.
    const int y0 = c.y - 15, y1 = c.y + 15;
    DrawPageOnBlack(c.page);
    const std::vector<uint32_t> roll = Rows(y0, y1);
    ClearDrawTarget();
    DrawTextDefaultFont(ENDING_ROLL_X, c.y, c.text, g_ColorWhite, 0);
    const std::vector<uint32_t> reference = Rows(y0, y1);
    EXPECT_EQ(roll, reference);
    int lit = 0;
    for (uint32_t p : reference) lit += p != 0;
    EXPECT_GT(lit, 50) << "the reference shows the line";
  }
}

} // namespace
