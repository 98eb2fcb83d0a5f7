// The scene player's frame loop: the slide-in, page turns on the advance key's first frame,
// the skip key, the 53-frame exit, and ids with no scene.
#include <algorithm>
#include <cstdlib>

#include "story/scene_text.h"
#include "story_fixture.h"

namespace {

using story_test::Hold;
using story_test::kAdvanceKey;
using story_test::kAdvancePad;
using story_test::kSkipKey;
using story_test::kSkipPad;
using story_test::RunScene;
using story_test::Taps;

class ScenePlayer : public story_test::StoryTest {};

constexpr int kExitFrames = 53;

// The frame after which the page first was `page`, 1-based; 0 when it never was.
int FirstFrameOnPage(const std::vector<int>& pages, int page) {
  auto it = std::find(pages.begin(), pages.end(), page);
  return it == pages.end() ? 0 : static_cast<int>(it - pages.begin()) + 1;
}

TEST_F(ScenePlayer, BarsSlideInOverFortySevenFramesAndTheFirstPageShowsOnFrame48) {
  g_SceneId = 28;
  StartStoryScene();
  EXPECT_EQ(g_LetterboxTopWidth, 0);
  EXPECT_EQ(g_LetterboxBottomX, 640);
  for (int frame = 1; frame <= 60; ++frame) {
    ASSERT_EQ(StepStoryScene(), 0);
    EXPECT_EQ(g_WorkValue, frame);
    EXPECT_EQ(g_WorkIndex, frame < 48 ? 0 : 1) << "frame " << frame;
    // The bars stop where the last step left them, well beyond the screen.
    const int steps = std::min(frame, 47);
    EXPECT_EQ(g_LetterboxTopWidth, 20 * steps) << "frame " << frame;
    EXPECT_EQ(g_LetterboxBottomX, 640 - 20 * steps) << "frame " << frame;
  }
}

TEST_F(ScenePlayer, PageTurnsFollowTheFirstFrameOfEachPress) {
  // Scene 28 has three pages; page 4 is its exit page.
  struct Case {
    const char* name;
    std::vector<Hold> holds;
    int frame;  // after this frame...
    int page;   // ...the page is this
  };
  const Case cases[] = {
      {"a press during the slide-in is lost", {{kAdvanceKey, 0, 10, 46}}, 70, 1},
      {"a press first down on frame 47 turns page 1 on frame 48", {{kAdvanceKey, 0, 47, 47}},
       48, 2},
      {"a press on frame 48 turns on frame 49", {{kAdvanceKey, 0, 48, 48}}, 48, 1},
      {"a held key turns one page only", {{kAdvanceKey, 0, 50, 300}}, 300, 2},
      {"release and press again turns the next", {{kAdvanceKey, 0, 50, 60}, {kAdvanceKey, 0, 62, 300}},
       300, 3},
      {"the pad button turns pages too", {{0, kAdvancePad, 50, 50}, {0, kAdvancePad, 52, 52}}, 60,
       3},
      {"pad bits outside the binding turn nothing", {{0, kAdvancePad << 1, 50, 50}}, 60, 1},
  };
  for (const Case& c : cases) {
    const std::vector<int> pages = RunScene(28, c.holds, c.frame);
    ASSERT_EQ(static_cast<int>(pages.size()), c.frame) << c.name;
    EXPECT_EQ(pages[c.frame - 1], c.page) << c.name;
  }
}

TEST_F(ScenePlayer, TheExitPageSlidesTheBarsOutInFiftyThreeFramesThenTheSceneEnds) {
  struct Case {
    const char* name;
    std::vector<Hold> holds;
    int exitFrame;  // the frame in which the exit page was set
  };
  const Case cases[] = {
      {"skip held from the start jumps on frame 48, after page 1 was drawn",
       {{kSkipKey, 0, 1, 1000}}, 48},
      {"skip by pad on page 2", {{kAdvanceKey, 0, 50, 50}, {0, kSkipPad, 60, 60}}, 60},
      {"advance past the last page", Taps(kAdvanceKey, 0, 50, 3), 55},
      {"advance keeps being pressed on the exit page", Taps(kAdvanceKey, 0, 50, 40), 55},
  };
  for (const Case& c : cases) {
    const std::vector<int> pages = RunScene(28, c.holds);
    EXPECT_EQ(FirstFrameOnPage(pages, 4), c.exitFrame) << c.name;
    EXPECT_EQ(static_cast<int>(pages.size()), c.exitFrame + kExitFrames) << c.name;
    EXPECT_TRUE(std::all_of(pages.begin() + c.exitFrame, pages.end(), [](int p) { return p == 4; }))
        << c.name;
    EXPECT_EQ(g_SceneId, SCENE_OVER) << c.name;
    EXPECT_LT(g_LetterboxTopWidth, -100) << c.name;
  }
}

TEST_F(ScenePlayer, EveryPageNeedsItsOwnPress) {
  // One press fewer than the scene has pages leaves it on its last page; one more press ends it.
  for (int scene : {1, 9, 28}) {
    const int count = SceneTextOf(scene).count;
    ASSERT_GT(count, 0) << "scene " << scene;
    const int lastTap = 47 + 2 * (count - 1);
    std::vector<int> pages = RunScene(scene, Taps(kAdvanceKey, 0, 47, count - 1), lastTap + 200);
    EXPECT_EQ(static_cast<int>(pages.size()), lastTap + 200) << "scene " << scene;
    EXPECT_EQ(pages.back(), count) << "scene " << scene;
    pages = RunScene(scene, Taps(kAdvanceKey, 0, 47, count));
    EXPECT_EQ(FirstFrameOnPage(pages, count + 1), lastTap + 1) << "scene " << scene;
    EXPECT_EQ(g_SceneId, SCENE_OVER) << "scene " << scene;
  }
  EXPECT_EQ(SceneTextOf(28).count, 3);
  EXPECT_EQ(SceneTextOf(9).count, 61);
}

TEST_F(ScenePlayer, PlayReturnsInTheEndingFrameWithoutPresentingIt) {
  story_test::ScriptKeys({{kSkipKey, 0, 1, 1000}});
  const long long before = kit::PresentedFrames();
  g_SceneId = 2;
  PlayStoryScene();
  EXPECT_EQ(g_SceneId, SCENE_OVER);
  EXPECT_EQ(g_WorkValue, 48 + kExitFrames);
  EXPECT_EQ(kit::PresentedFrames() - before, 48 + kExitFrames - 1);
}

TEST_F(ScenePlayer, EscEndsTheProgramWithCodeOneInAnyPhase) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // Frame 10 is in the slide-in, 60 on a text page, 70 on the exit page after a skip.
  for (int frame : {10, 60, 70}) {
    EXPECT_EXIT(
        {
          story_test::ScriptKeys({{kSkipKey, 0, 65, 65}, {KEY_ESCAPE, 0, frame, frame}});
          g_SceneId = 9;
          PlayStoryScene();
          std::exit(7); // the scene must not return normally
        },
        ::testing::ExitedWithCode(1), "")
        << "Esc on frame " << frame;
  }
}

TEST_F(ScenePlayer, IdsWithoutASceneReturnAtOnce) {
  for (int id : {0, -1, 31, 100, 2147483647}) {
    g_SceneId = id;
    g_WorkValue = 777;
    const long long before = kit::PresentedFrames();
    PlayStoryScene();
    EXPECT_EQ(kit::PresentedFrames(), before) << "id " << id;
    EXPECT_EQ(g_WorkValue, 777) << "id " << id;
    EXPECT_EQ(g_SceneId, id);
  }
}

} // namespace
