// A page of a scene as the player sees it: captured with the screenshot key in the middle of a
// scene, it shows the stage picture between the two black bars and white text on the lower one.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "capture_bmp.h"
#include "common/screen_utils.h"
#include "state/battle_state.h"
#include "story_fixture.h"
#include "support/scratch_folder.h"

namespace {

using story_test::Bmp;
using story_test::Rgb;

class SceneCapture : public story_test::StoryTest {};

TEST_F(SceneCapture, APageShowsThePictureBetweenBlackBarsAndWhiteTextOnTheLowerBar) {
  // A plain blue picture stands in for the stage's background.
  const std::string path = test_support::ScratchFolder("scene_capture") + "picture.bmp";
  const char* picture = path.c_str();
  ClearDrawTarget();
  DrawRectangle(0, 0, 640, 480, MakeColor(40, 60, 200), 1);
  ASSERT_EQ(SaveScreenToBmp(0, 0, 640, 480, picture), 0);
  ClearDrawTarget();
  g_BackgroundIndex = 3;
  g_BackgroundImages[3] = LoadImageFile(picture);
  ASSERT_GE(g_BackgroundImages[3], 0);
  mkdir("shot", 0755);

  // Page 1 of scene 1 is on screen from frame 48; F1 on frame 60 saves that frame.
  g_ScreenshotPath[0] = '\0';
  story_test::RunScene(1, {{KEY_F1, 0, 60, 60}}, 61);
  Bmp shot;
  ASSERT_TRUE(shot.Load(g_ScreenshotPath)) << g_ScreenshotPath;
  std::remove(g_ScreenshotPath);
  std::remove(picture);

  auto isBlack = [](Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; };
  for (int x : {0, 320, 639}) {
    EXPECT_TRUE(isBlack(shot.At(x, 0))) << "top bar at x " << x;
    EXPECT_TRUE(isBlack(shot.At(x, 99))) << "top bar at x " << x;
    EXPECT_TRUE(isBlack(shot.At(x, 325))) << "bottom bar at x " << x;
    const Rgb between = shot.At(x, 200);
    EXPECT_EQ(between.b, 200) << "picture at x " << x;
    EXPECT_EQ(shot.At(x, 100).b, 200) << "picture just below the top bar at x " << x;
    EXPECT_EQ(shot.At(x, 319).b, 200) << "picture just above the bottom bar at x " << x;
  }
  // The two caption lines of the first page: white strokes inside the bottom bar.
  int whiteLine1 = 0, whiteLine2 = 0;
  for (int y = 340; y < 400; ++y)
    for (int x = 20; x < 400; ++x) {
      const Rgb c = shot.At(x, y);
      if (c.r > 240 && c.g > 240 && c.b > 240) ++(y < 370 ? whiteLine1 : whiteLine2);
    }
  EXPECT_GT(whiteLine1, 100);
  EXPECT_GT(whiteLine2, 100);
  // Nothing is written outside the text lines.
  for (int y = 100; y < 320; y += 7)
    for (int x = 0; x < 640; x += 7) ASSERT_EQ(shot.At(x, y).b, 200) << x << "," << y;
}

} // namespace
