// The pages of scenes 1 to 29: count, kind of every page, speakers in the order they first
// speak, the layout rules of speech and narration, and the 70-byte line limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "story/scene_text.h"
#include "story_fixture.h"
#include "text_checks.h"

namespace {

// Expected shape of one scene: its page count, how many of those pages are speech and how many
// narration, and its speakers in the order they first speak.
struct SceneShape {
  int scene, pages, speech, narration;
  std::vector<std::string> speakers;
};

// Built once, on the first call, as a function-local static and returned by reference. It holds
// one entry for each of scenes 1 to 29, in order.
const std::vector<SceneShape>& Shapes() {
  static const std::vector<SceneShape> shapes = {
      {1, 36, 19, 17, {"ヘイシ・Ａ", "ジョー・カン", "勇者？", "博士？", "超博士？"}},
      {2, 12, 7, 5, {"勇者？", "ジョー・カン"}},
      {3, 21, 4, 17, {"ジョー・カン", "勇者？"}},
      {4, 22, 12, 10, {"ヒース", "ドランドルフ"}},
      {5, 5, 3, 2, {"マオ・ウー", "ヒース"}},
      {6, 18, 8, 10, {"マオ・ウー", "ヒース"}},
      {7, 18, 9, 9, {"ヒース", "？？？", "マオ・ウー", "アナウンス"}},
      {8, 26, 13, 13, {"ヘイシ・Ａ", "ヒース", "アナウンス"}},
      {9, 61, 29, 32, {"ヘイシ・Ａ", "ヒース", "アナウンス", "？？？", "ドランドルフ"}},
      {10, 48, 33, 15, {"ヒース", "ドランドルフ", "ショー・ショウ"}},
      {11, 5, 5, 0, {"ショー・ショウ", "ヒース"}},
      {12, 28, 21, 7, {"ヒース", "ショー・ショウ", "？？？", "ドランドルフ？"}},
      {13, 8, 3, 5, {"ヒース"}},
      {14, 10, 10, 0, {"ドランドルフ？", "ヒース", "ドランドルフロボ"}},
      {15, 22, 13, 9,
       {"ドランドルフロボ", "ヒース", "ドランドルフロボ２号", "ドランドルフロボ３号",
        "ドランドルフロボ４号", "ドランドルフロボ５号"}},
      {16, 29, 21, 8,
       {"ヒース", "ドランドルフ", "テイコク・ヘイ・Ａ", "テイコク・ヘイ・Ｂ", "テイコク・ヘイ・Ｃ",
        "テイコク・ヘイ・Ｅ", "テイコク・ヘイ・Ｆ", "テイコク・ヘイ・Ｇ"}},
      {17, 38, 28, 10,
       {"テイコク・ヘイ・Ｋ", "ヒース", "テイコク・ヘイ・Ｍ", "テイコク・ヘイ・Ｎ",
        "テイコク・ヘイ・Ｌ", "テイコク・ヘイ・Ｏ", "テイコク・ヘイ・Ｐ", "テイコク・ヘイ・Ｑ",
        "テイコク・ヘイ・Ｒ", "テイコク・ヘイ・Ｓ", "テイコク・ヘイ・Ｔ", "テイコク・ヘイ・Ｕ",
        "テイコク・ヘイ・Ｖ", "テイコク・ヘイ・Ｗ", "テイコク・ヘイ・Ｘ", "テイコク・ヘイ・Ｙ",
        "テイコク・ヘイ・Ｚ", "キング・テイコク・ヘイ"}},
      {18, 48, 32, 16, {"キング・テイコク・ヘイ", "ヒース", "アナウンス", "ドランドルフ"}},
      {19, 15, 7, 8, {"ヒース"}},
      {20, 9, 8, 1, {"チュー・ジョー", "ヒース"}},
      {21, 31, 27, 4, {"チュー・ジョー", "ヒース"}},
      {22, 5, 3, 2, {"ヒース"}},
      {23, 7, 5, 2, {"オカミ・シロオ", "オカミ・クロオ", "ヒース"}},
      {24, 23, 17, 6, {"オカミ・シロオ", "オカミ・クロオ", "ヒース"}},
      {25, 4, 2, 2, {"ヒース"}},
      {26, 8, 5, 3, {"ザフ・ジミ", "ヒース"}},
      {27, 7, 5, 2, {"ザフ・ジミ", "ヒース"}},
      {28, 3, 2, 1, {"ヒース"}},
      {29, 28, 24, 4, {"ヒース", "？？？", "ドランドルフ"}},
  };
  return shapes;
}

using namespace story_test; // the text checks

// A one-line page always counts as narration, even if it opens with kOpen. Speech needs the
// indented speaker line first and the opening mark on the second line.
bool IsSpeech(const std::vector<std::string>& lines) {
  return lines.size() >= 2 && StartsWith(lines[0], kIndent) && StartsWith(lines[1], kOpen);
}

TEST(SceneText, EveryScenesPagesSpeakersAndLayout) {
  int speechTotal = 0, narrationTotal = 0;
  for (const SceneShape& shape : Shapes()) {
    SCOPED_TRACE("scene " + std::to_string(shape.scene));
    // count is the number of entries behind pages, and the loop below never reads past it.
    const SceneText text = SceneTextOf(shape.scene);
    ASSERT_EQ(text.count, shape.pages);
    int speech = 0;
    std::vector<std::string> speakers;
    for (int p = 0; p < text.count; ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const std::vector<std::string> lines = Lines(text.pages[p]);
      ASSERT_GE(lines.size(), 1u);
      // Speech and narration alike fill one to four line slots.
      ASSERT_LE(lines.size(), 4u);
      // Lines fill the page from the top with no gap.
      for (size_t i = 0; i < lines.size(); ++i) ASSERT_NE(text.pages[p].lines[i], nullptr);
      for (const std::string& line : lines) ExpectWholeShortLine(line);
      if (IsSpeech(lines)) {
        ++speech;
        // Cutting kIndent.size() bytes is sound here because IsSpeech already checked that prefix.
        // A first line holding only the indent would give an empty name, which the next check
        // rejects.
        const std::string name = lines[0].substr(kIndent.size());
        EXPECT_FALSE(name.empty());
        if (std::find(speakers.begin(), speakers.end(), name) == speakers.end()) {
          speakers.push_back(name);
        }
        // Only the second line may open and only the last may close. For a four-line speech,
        // indices 2 and 3 must not start with kOpen, indices 1 and 2 must not end with kClose, and
        // index 3 must end with it.
        EXPECT_TRUE(EndsWith(lines.back(), kClose)) << lines.back();
        for (size_t i = 2; i < lines.size(); ++i) EXPECT_FALSE(StartsWith(lines[i], kOpen));
        for (size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_FALSE(EndsWith(lines[i], kClose));
      } else {
        // Narration opens a paragraph; only the caption and the dot pages stand apart.
        const bool special = (shape.scene == 1 && p == 0) || (shape.scene == 3 && p >= 8 && p <= 10) ||
                             (shape.scene == 9 && p >= 15 && p <= 18);
        // p is 0-based here, so these are scene 1 page 1, scene 3 pages 9 to 11 and scene 9 pages
        // 16 to 19, the same pages CaptionAndDotPages lists 1-based.
        if (!special) {
          EXPECT_TRUE(StartsWith(lines[0], kIndent)) << lines[0];
        }
      }
    }
    EXPECT_EQ(speech, shape.speech);
    // Narration is whatever is not speech. Scene 11 has 5 pages and 5 speech pages, so its
    // narration count is 0.
    EXPECT_EQ(text.count - speech, shape.narration);
    EXPECT_EQ(speakers, shape.speakers);
    speechTotal += speech;
    narrationTotal += text.count - speech;
  }
  // Across all 29 scenes that is 595 pages, 375 of them speech.
  EXPECT_EQ(speechTotal, 375);
  EXPECT_EQ(narrationTotal, 220);
}

// The caption has exactly two lines, and neither is indented like narration.
TEST(SceneText, CaptionAndDotPages) {
  const ScenePage& caption = SceneTextOf(1).pages[0];
  ASSERT_NE(caption.lines[1], nullptr);
  EXPECT_EQ(caption.lines[2], nullptr);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(StartsWith(caption.lines[i], kIndent));

  struct Dots {
    int scene, page;
    const char* text;
  };
  // Pages are 1-based, hence the d.page - 1 index. Scene 9's dots carry a leading full-width space
  // and scene 3's do not. Each dot page has a single line.
  const Dots dots[] = {{3, 9, "・・・"},   {3, 10, "・・"},  {3, 11, "・"},
                       {9, 16, "　・・・・"}, {9, 17, "　・・・"}, {9, 18, "　・・"},
                       {9, 19, "　・"}};
  for (const Dots& d : dots) {
    const ScenePage& page = SceneTextOf(d.scene).pages[d.page - 1];
    EXPECT_STREQ(page.lines[0], d.text) << "scene " << d.scene << " page " << d.page;
    EXPECT_EQ(page.lines[1], nullptr) << "scene " << d.scene << " page " << d.page;
  }
}

TEST(SceneText, TheFifteenSoldiersOfSceneSeventeenSpeakOnePageEach) {
  // The soldiers' letters in the order their pages run, with L after N. Pages 3 to 17 (indices 2
  // to 16) each open with one indented name.
  const char* const order[] = {"Ｍ", "Ｎ", "Ｌ", "Ｏ", "Ｐ", "Ｑ", "Ｒ", "Ｓ",
                               "Ｔ", "Ｕ", "Ｖ", "Ｗ", "Ｘ", "Ｙ", "Ｚ"};
  const SceneText text = SceneTextOf(17);
  ASSERT_EQ(text.count, 38);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(std::string(text.pages[2 + i].lines[0]), "　テイコク・ヘイ・" + std::string(order[i]))
        << "page " << 3 + i;
}

TEST(SceneText, OtherIdsHaveNoPages) {
  // Ids outside the scene range give no pages at all: count 0 and a null pointer.
  for (int id : {0, -1, 30, 31}) {
    EXPECT_EQ(SceneTextOf(id).count, 0);
    EXPECT_EQ(SceneTextOf(id).pages, nullptr);
  }
}

} // namespace

namespace {

// Every line, drawn at x 20 in the default font the scenes use, ends inside the screen.
TEST(SceneText, EveryLineFitsOnTheScreen) {
  // The kit is started once and the scenes' font face set, so that widths are measured as the
  // scenes draw them.
  story_test::StartKitOnce();
  SetDefaultFontFace("HGP創英角ﾎﾟｯﾌﾟ体");
  for (int scene = 1; scene <= STORY_SCENE_COUNT; ++scene) {
    const SceneText text = SceneTextOf(scene);
    for (int p = 0; p < text.count; ++p)
      for (const char* line : text.pages[p].lines) {
        if (line == nullptr) continue;
        // Passing the line through "%s" measures any % signs in it as plain text rather than as
        // format directives.
        const int width = MeasureFormattedText("%s", line);
        EXPECT_LE(SCENE_TEXT_X + width, 640) << "scene " << scene << " page " << p + 1;
      }
  }
}

} // namespace
