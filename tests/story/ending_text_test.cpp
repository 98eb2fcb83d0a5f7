// The texts of the ending: the kind and speaker of each dialogue page, the epilogue's speech
// lines set roughly in the middle of the screen, and every line, the roll's included, ending
// inside the screen in the font the scenes draw with.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "story/ending.h"
#include "story_fixture.h"
#include "text_checks.h"

namespace {

using namespace story_test; // the text checks

// The width of a line in the default font of the scenes.
int Width(const std::string& line) { return MeasureFormattedText("%s", line.c_str()); }

class EndingText : public ::testing::Test {
 protected:
  void SetUp() override {
    story_test::StartKitOnce();
    SetDefaultFontFace("HGP創英角ﾎﾟｯﾌﾟ体");
  }
};

TEST_F(EndingText, DialoguePagesSpeakOrNarrateInTheirPlacesInTwoLinesAtMost) {
  const std::set<int> speechPages = {1, 3, 6, 8, 9, 10, 11, 12, 13, 15};
  std::vector<std::string> speakers;
  for (int p = 1; p <= ENDING_DIALOGUE_PAGES; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const ScenePage& page = g_EndingDialoguePages[p - 1];
    const std::vector<std::string> lines = Lines(page);
    ASSERT_GE(lines.size(), 1u);
    ASSERT_LE(lines.size(), 2u) << "only y 340 and 370 are drawn";
    for (size_t i = 0; i < lines.size(); ++i) ASSERT_NE(page.lines[i], nullptr) << "a gap";
    for (const std::string& line : lines) {
      ExpectWholeShortLine(line);
      EXPECT_LE(SCENE_TEXT_X + Width(line), 640) << line;
    }
    EXPECT_TRUE(StartsWith(lines[0], kIndent)) << lines[0];
    const bool speech = lines.size() == 2 && StartsWith(lines[1], kOpen);
    EXPECT_EQ(speech, speechPages.count(p) == 1);
    if (speech) {
      EXPECT_TRUE(EndsWith(lines[1], kClose)) << lines[1];
      const std::string name = lines[0].substr(kIndent.size());
      if (std::find(speakers.begin(), speakers.end(), name) == speakers.end())
        speakers.push_back(name);
    }
  }
  EXPECT_EQ(speakers, (std::vector<std::string>{"ヒース", "ドランドルフ"}));
}

TEST_F(EndingText, EpilogueLinesAreSpeechSetRoughlyInTheMiddle) {
  const int xs[ENDING_EPILOGUE_LINES] = {230, 260, 140, 190, 100, 100, 120, 120, 140, 200, 200,
                                         200, 130, 120, 130, 170, 200, 140, 160, 160, 160};
  for (int i = 0; i < ENDING_EPILOGUE_LINES; ++i) {
    const std::string line = g_EndingEpilogue[i].text;
    SCOPED_TRACE("page " + std::to_string(ENDING_EPILOGUE_FIRST_PAGE + i) + ": " + line);
    EXPECT_EQ(g_EndingEpilogue[i].x, xs[i]);
    ExpectWholeShortLine(line);
    EXPECT_TRUE(StartsWith(line, kOpen));
    EXPECT_TRUE(EndsWith(line, kClose));
    const int width = Width(line);
    EXPECT_LE(xs[i] + width, 640);
    // The middle of the line within 40 pixels of the middle of the screen.
    EXPECT_NEAR(xs[i] + width / 2, 320, 40) << "width " << width;
  }
  EXPECT_LE(210 + Width(g_EndingClosingLine), 640);
}

TEST_F(EndingText, RollLinesRunDownwardAndFitWithTheLongestPilotName) {
  int previous = 0;
  int pilotLines = 0;
  for (const EndingRollLine& line : g_EndingRoll) {
    EXPECT_GT(line.baseY, previous);
    previous = line.baseY;
    if (line.text == nullptr) {
      ++pilotLines;
      EXPECT_EQ(line.baseY, 2420);
      continue;
    }
    ExpectWholeShortLine(line.text);
    EXPECT_LE(ENDING_ROLL_X + Width(line.text), 640) << line.text;
  }
  EXPECT_EQ(pilotLines, 1);
  EXPECT_EQ(g_EndingRoll[0].baseY, 740) << "the first line stands at y 574 on page 166";
  EXPECT_EQ(g_EndingRoll[ENDING_ROLL_LINES - 1].baseY, 2580);
  // The widest name the configuration allows: 35 bytes of the widest characters.
  std::string name;
  while (name.size() + 2 <= 35) name += "Ｗ";
  name += "W";
  EXPECT_LE(ENDING_ROLL_X + MeasureFormattedText("%s　さん", name.c_str()), 640);
}

} // namespace
