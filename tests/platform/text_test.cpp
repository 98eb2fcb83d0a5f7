// Fonts and text drawing into the back buffer, the formatted-text limit, and the editing steps
// of the one-line text entry. Strings handed to the kit are CP932, converted from UTF-8 here.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"
#include "kit_text.h"

namespace {

std::string Sjis(const char* utf8) { return kit::Utf8ToCp932(utf8); }

uint32_t& PixelAt(int x, int y) { return kit::g_BackBuffer[y * kit::kScreenWidth + x]; }

void Fill(uint32_t color) {
  std::fill(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer), color);
}

struct Box {
  int x1, y1, x2, y2; // right and bottom exclusive
  bool Contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

// Pixels that differ from `background`, inside and outside the box.
struct Changed {
  int inside = 0, outside = 0;
};
Changed CountChanged(const Box& box, uint32_t background) {
  Changed c;
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x)
      if (PixelAt(x, y) != background) (box.Contains(x, y) ? c.inside : c.outside)++;
  return c;
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 255); }

class Text : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(kit::StartText());
    SetBlendMode(0, 255);
    SetDrawTint(255, 255, 255);
    Fill(0);
    face_ = Sjis("HGP創英角ﾎﾟｯﾌﾟ体");
    SetDefaultFontSize(20);
    SetDefaultFontThickness(5);
    SetDefaultFontFace(face_.c_str());
    SetDefaultFontType(3);
  }
  void TearDown() override {
    SetBlendMode(0, 255);
    SetDrawTint(255, 255, 255);
  }
  std::string face_;
};

TEST_F(Text, Cp932TextRendersInsideItsBoxOnly) {
  const int x = 100, y = 100;
  for (const char* utf8 : {"ぽけろね", "創英角ポップ体", "ﾎﾟｯﾌﾟ ｼｰﾙﾄﾞ", "Score 12345", "　全角　"}) {
    SCOPED_TRACE(utf8);
    Fill(0);
    std::string text = Sjis(utf8);
    ASSERT_EQ(DrawTextDefaultFont(x, y, text.c_str(), 0xFFFFFF, 0), 0);
    int width = MeasureFormattedText("%s", text.c_str());
    EXPECT_GT(width, 20); // every sample has at least two characters
    // The line box is size pixels high from (x, y); emboldening and the edge may reach two
    // pixels past it.
    Changed c = CountChanged({x - 2, y - 2, x + width + 3, y + 20 + 3}, 0);
    EXPECT_GT(c.inside, 40);
    EXPECT_EQ(c.outside, 0);
  }
}

TEST_F(Text, EveryCharacterOfALineIsDrawnWhereItsAdvanceSaysEvenHalfWidthKana) {
  // Each character occupies its own column range: none is dropped or drawn on top of another.
  const char* chars[] = {"ﾎ", "ﾟ", "ｯ", "あ", "漢", "A", "ｼ"};
  std::string line;
  for (const char* c : chars) line += Sjis(c);
  DrawTextDefaultFont(0, 200, line.c_str(), 0xFFFFFF, 0);
  int pen = 0;
  for (const char* c : chars) {
    SCOPED_TRACE(c);
    std::string one = Sjis(c);
    int advance = MeasureFormattedText("%s", one.c_str());
    EXPECT_GT(advance, 0);
    int lit = 0;
    for (int y = 195; y < 225; ++y)
      for (int x = pen + 1; x < pen + advance - 1; ++x) lit += PixelAt(x, y) != 0;
    EXPECT_GT(lit, 4);
    pen += advance;
  }
  // Half-width katakana takes about half the room of its full-width form.
  std::string half = Sjis("ｱｱｱｱ"), full = Sjis("アアアア");
  int halfWidth = MeasureFormattedText("%s", half.c_str());
  int fullWidth = MeasureFormattedText("%s", full.c_str());
  EXPECT_LT(halfWidth, fullWidth * 3 / 4);
  EXPECT_GT(halfWidth, fullWidth / 4);
}

TEST_F(Text, EdgeColourSurroundsTheBody) {
  // Red edge round white text on black: strongly red pixels exist, and the outermost lit pixel
  // of every row is edge, not body.
  std::string text = Sjis("あ");
  DrawTextDefaultFont(50, 50, text.c_str(), 0xFFFFFF, 0xFF0000);
  int red = 0, white = 0;
  for (int y = 40; y < 80; ++y) {
    int first = -1;
    for (int x = 40; x < 90; ++x) {
      uint32_t p = PixelAt(x, y);
      if (Channel(p, 16) >= 0xC0 && Channel(p, 8) < 0x40) ++red;
      if (p == 0xFFFFFF) ++white;
      if (p != 0 && first < 0) first = x;
    }
    if (first >= 0) {
      uint32_t p = PixelAt(first, y);
      EXPECT_GT(Channel(p, 16), Channel(p, 8)) << "row " << y;
    }
  }
  EXPECT_GT(red, 10);
  EXPECT_GT(white, 10);

  // Edge colour 0 is a black edge: on grey, pixels darker than the grey appear.
  Fill(0x808080);
  DrawTextDefaultFont(50, 50, text.c_str(), 0xFFFFFF, 0);
  int darker = 0;
  for (int y = 40; y < 80; ++y)
    for (int x = 40; x < 90; ++x) darker += Channel(PixelAt(x, y), 0) < 0x40;
  EXPECT_GT(darker, 10);

  // A font type without an edge ignores the edge colour.
  Fill(0);
  int plain = CreateFontToHandle(face_.c_str(), 20, 5, 2);
  ASSERT_GE(plain, 0);
  DrawTextWithFont(50, 50, text.c_str(), 0xFFFFFF, plain, 0xFF0000);
  for (int y = 40; y < 80; ++y)
    for (int x = 40; x < 90; ++x) {
      uint32_t p = PixelAt(x, y);
      ASSERT_TRUE(Channel(p, 16) == Channel(p, 8) && Channel(p, 8) == Channel(p, 0))
          << x << "," << y;
    }
}

TEST_F(Text, BlendModeAndTintApplyToText) {
  std::string text = Sjis("■ぽけ");
  // Additive: nothing gets darker (the black edge adds nothing), and a fully covered pixel
  // holds background + colour.
  Fill(0x404040);
  SetBlendMode(2, 255);
  DrawTextDefaultFont(10, 10, text.c_str(), 0x204080, 0);
  bool full = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x) {
      uint32_t p = PixelAt(x, y);
      ASSERT_GE(Channel(p, 16), 0x40);
      ASSERT_GE(Channel(p, 8), 0x40);
      ASSERT_GE(Channel(p, 0), 0x40);
      full = full || p == 0x6080C0;
    }
  EXPECT_TRUE(full);

  // Subtractive takes away; a tint without red keeps red out of the body.
  Fill(0x808080);
  SetBlendMode(3, 255);
  DrawTextDefaultFont(10, 10, text.c_str(), 0x202020, 0);
  bool darker = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x) {
      ASSERT_LE(Channel(PixelAt(x, y), 0), 0x80);
      darker = darker || PixelAt(x, y) == 0x606060;
    }
  EXPECT_TRUE(darker);

  Fill(0);
  SetBlendMode(0, 255);
  SetDrawTint(0, 255, 255);
  DrawTextDefaultFont(10, 10, text.c_str(), 0xFFFFFF, 0);
  bool cyan = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x) {
      ASSERT_EQ(Channel(PixelAt(x, y), 16), 0);
      cyan = cyan || PixelAt(x, y) == 0x00FFFF;
    }
  EXPECT_TRUE(cyan);
}

TEST_F(Text, TextIsClippedAtTheScreenEdges) {
  std::string text = Sjis("■■■■■■■■");
  // Past every edge at once; the visible parts are drawn and nothing lands elsewhere.
  DrawTextDefaultFont(-30, -10, text.c_str(), 0xFFFFFF, 0);
  DrawTextDefaultFont(600, 470, text.c_str(), 0xFFFFFF, 0);
  DrawTextDefaultFont(-5000, 5000, text.c_str(), 0xFFFFFF, 0);
  EXPECT_NE(PixelAt(2, 2), 0u);
  EXPECT_NE(PixelAt(kit::kScreenWidth - 2, kit::kScreenHeight - 2), 0u);
  Changed c = CountChanged({0, 0, 150, 15}, 0);
  Changed d = CountChanged({590, 465, 640, 480}, 0);
  EXPECT_EQ(c.inside + d.inside, c.inside + c.outside);
}

TEST_F(Text, LinesBreakAtNewlineOneSizeLower) {
  std::string text = Sjis("■\n■");
  DrawTextDefaultFont(100, 100, text.c_str(), 0xFFFFFF, 0);
  int firstLine = CountChanged({95, 95, 125, 120}, 0).inside;
  int secondLine = CountChanged({95, 120, 125, 140}, 0).inside;
  EXPECT_GT(firstLine, 100);
  EXPECT_GT(secondLine, 100);
  EXPECT_EQ(CountChanged({95, 95, 125, 143}, 0).outside, 0);
  // A line break resets the pen: the widest line is the width.
  EXPECT_EQ(MeasureFormattedText("%s\n%s", "AAAA", "A"), MeasureFormattedText("AAAA"));
}

TEST_F(Text, SizeAndThicknessShowInThePixels) {
  std::string text = Sjis("ぽけろね");
  auto litFor = [&](int size, int thickness) {
    Fill(0);
    int font = CreateFontToHandle(face_.c_str(), size, thickness, 2);
    EXPECT_GE(font, 0);
    DrawTextWithFont(10, 10, text.c_str(), 0xFFFFFF, font, 0);
    int lit = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 200; ++x) lit += Channel(PixelAt(x, y), 0);
    return lit;
  };
  EXPECT_LT(litFor(15, 3), litFor(20, 3));
  EXPECT_LT(litFor(20, 0), litFor(20, 3));
  EXPECT_LT(litFor(20, 3), litFor(20, 5));
  EXPECT_LT(litFor(20, 5), litFor(20, 9));
}

TEST_F(Text, MeasureGrowsWithTheText) {
  int previous = MeasureFormattedText("%s", "");
  EXPECT_EQ(previous, 0);
  std::string text;
  for (int i = 0; i < 6; ++i) {
    text += i % 2 ? "A" : Sjis("あ");
    int width = MeasureFormattedText("%s", text.c_str());
    EXPECT_GT(width, previous) << text.size();
    previous = width;
  }
  // A full-width character at size 20 is about 20 pixels wide.
  std::string wide = Sjis("あ");
  int one = MeasureFormattedText("%s", wide.c_str());
  EXPECT_GE(one, 17);
  EXPECT_LE(one, 23);
  // Formatting happens before measuring.
  EXPECT_EQ(MeasureFormattedText("%d", 12345), MeasureFormattedText("12345"));
}

// Horizontal extent [first, last] of lit pixels in rows y0..y1 (first > last: none).
std::pair<int, int> InkColumns(int y0, int y1) {
  int first = kit::kScreenWidth, last = -1;
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x)
      if (PixelAt(x, y) != 0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST_F(Text, GlyphsAdvanceByTheirCellFullSizeOrHalfKanaByTheirInk) {
  // The screens lay texts out for cells: a full-width character advances by the size, a
  // half-width one by half of it, kana by their own width (at most the size). Both fonts the
  // game makes, with the pen carried in fractions so that odd sizes add up.
  const int small = CreateFontToHandle(face_.c_str(), 15, 3, 3);
  const struct {
    int font, size;
  } fonts[] = {{kit::DefaultFontHandle(), 20}, {small, 15}};
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.size);
    auto measure = [&](const char* utf8) {
      std::string text = Sjis(utf8);
      return kit::MeasureCp932Text(text.c_str(), f.font);
    };
    for (const char* full : {"漢", "速", "３", "Ｗ", "　", "、", "■"})
      EXPECT_EQ(measure(full), f.size) << full;
    for (const char* half : {"WW", "ii", "00", "((", "  ", "ｱｱ", "ﾟﾟ", "@@"})
      EXPECT_EQ(measure(half), f.size) << half;
    for (const char* kana : {"あ", "キ", "ー", "ョ", "ッ", "ト", "ぽ"}) {
      EXPECT_GE(measure(kana), f.size / 2) << kana;
      EXPECT_LE(measure(kana), f.size) << kana;
    }
    // A line is the sum of its cells.
    EXPECT_EQ(measure("漢W字ii"), 2 * f.size + (3 * f.size + 1) / 2);
  }
  // Small kana are narrow, as a proportional face sets them; the base map's longest help line
  // ends well before the second column 250 pixels to its right.
  EXPECT_LT(MeasureFormattedText("%s", Sjis("ッ").c_str()), 18);
  EXPECT_LE(MeasureFormattedText("%s", Sjis("４キー　アメショートカット").c_str()), 244);
  // The small font is three quarters of the default, as the screenshot caption assumes.
  std::string caption = Sjis("(C)ぽけろね 2024/04/01");
  EXPECT_NEAR(kit::MeasureCp932Text(caption.c_str(), small),
              MeasureFormattedText("%s", caption.c_str()) * 3 / 4, 1);
}

TEST_F(Text, GlyphsStayInTheirCellsAndKeepTheirShape) {
  // Wide Latin letters are narrowed into the half cell, narrow ones centred in it; full-width
  // glyphs fill most of theirs. The edge and the emboldening may reach two pixels past the cell.
  const struct {
    const char* utf8;
    int cell, minInk;
  } cases[] = {{"W", 10, 7}, {"M", 10, 7}, {"i", 10, 2}, {"8", 10, 6}, {"ｱ", 10, 6},
               {"漢", 20, 15}, {"Ｗ", 20, 15}, {"あ", 20, 14}, {"ー", 20, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    Fill(0);
    std::string text = Sjis(c.utf8);
    const int cell = MeasureFormattedText("%s", text.c_str());
    EXPECT_LE(cell, c.cell);
    DrawTextDefaultFont(100, 100, text.c_str(), 0xFFFFFF, 0);
    auto [first, last] = InkColumns(95, 125);
    EXPECT_GE(first, 100 - 2);
    EXPECT_LE(last, 100 + cell - 1 + 2);
    EXPECT_GE(last - first + 1, c.minInk);
    // Centred: the ink leaves about as much room on the left as on the right.
    EXPECT_LE(std::abs((first - 100) - (100 + cell - 1 - last)), 3);
  }
}

TEST_F(Text, FormattedOutputIsCutToTheBufferOnACharacterBoundary) {
  // 1,024 bytes hold 1,023 characters of text; a double-byte character that would straddle
  // the end is left out whole, whether the text before it is odd or even in length.
  const struct {
    const char* prefix;
    int keptKana;
  } cases[] = {{"", 511}, {"A", 511}, {"AA", 510}};
  std::string kana = Sjis("あ");
  std::string longKana;
  for (int i = 0; i < 1000; ++i) longKana += kana;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    std::string expected = c.prefix;
    for (int i = 0; i < c.keptKana; ++i) expected += kana;
    int cutWidth = MeasureFormattedText("%s%s", c.prefix, longKana.c_str());
    int expectedWidth = MeasureFormattedText("%s", expected.c_str());
    EXPECT_EQ(cutWidth, expectedWidth);
    EXPECT_EQ(DrawFormattedText(0, 0, 0xFFFFFF, "%s%s", c.prefix, longKana.c_str()), 0);
    EXPECT_EQ(DrawFormattedTextWithFont(0, 0, 0xFFFFFF, kit::DefaultFontHandle(), "%s%s",
                                        c.prefix, longKana.c_str()),
              0);
  }
}

TEST_F(Text, MissingFaceFallsBackAndLackingCharactersComeFromTheNextFace) {
  std::string missing = Sjis("存在しない書体");
  int font = CreateFontToHandle(missing.c_str(), 20, 0, 2);
  ASSERT_GE(font, 0);
  std::string file = kit::FontPrimaryFile(font);
  EXPECT_NE(file.find("RocknRoll"), std::string::npos) << file;
  std::string text = Sjis("あ");
  DrawTextWithFont(10, 10, text.c_str(), 0xFFFFFF, font, 0);
  EXPECT_GT(CountChanged({0, 0, 40, 40}, 0).inside, 40);

  // A face the machine has is used first; kana it lacks still draw through the fallbacks.
  int latin = CreateFontToHandle("DejaVu Sans", 20, 0, 2);
  ASSERT_GE(latin, 0);
  std::string latinFile = kit::FontPrimaryFile(latin);
  if (latinFile.find("DejaVuSans") == std::string::npos) GTEST_SKIP() << "no DejaVu Sans here";
  Fill(0);
  DrawTextWithFont(10, 10, text.c_str(), 0xFFFFFF, latin, 0);
  EXPECT_GT(CountChanged({0, 0, 40, 40}, 0).inside, 40);
}

TEST_F(Text, BadHandlesDrawNothing) {
  std::string text = Sjis("あいう");
  for (int handle : {-1, -7, 100000}) {
    EXPECT_EQ(DrawTextWithFont(10, 10, text.c_str(), 0xFFFFFF, handle, 0), -1);
    EXPECT_EQ(DrawFormattedTextWithFont(10, 10, 0xFFFFFF, handle, "%s", text.c_str()), -1);
  }
  EXPECT_EQ(CountChanged({0, 0, 0, 0}, 0).outside, 0);
  // Null or empty texts are harmless.
  EXPECT_EQ(DrawTextDefaultFont(10, 10, nullptr, 0xFFFFFF, 0), 0);
  EXPECT_EQ(DrawTextDefaultFont(10, 10, "", 0xFFFFFF, 0), 0);
  // Invalid CP932 bytes draw something in their place and never crash.
  EXPECT_EQ(DrawTextDefaultFont(10, 10, "A\x81\x20\x80\xFF\x82", 0xFFFFFF, 0), 0);
}

TEST_F(Text, EqualFontRequestsShareOneHandle) {
  int a = CreateFontToHandle(face_.c_str(), 15, 3, 3);
  int b = CreateFontToHandle(face_.c_str(), 15, 3, 3);
  int c = CreateFontToHandle(face_.c_str(), 16, 3, 3);
  EXPECT_GE(a, 0);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(TextEntry, TypedTextIsKeptWithinTheByteLimitOnCharacterBoundaries) {
  const struct {
    const char* before; // CP932
    const char* typed;  // UTF-8 as the window system delivers it
    int maxBytes;
    const char* after;  // CP932
  } cases[] = {
      {"", "abc", 2, "ab"},
      {"", "あい", 3, "\x82\xa0"},                 // い would pass the limit
      {"A", "ｱ", 2, "A\xb1"},                      // half-width kana is one byte
      {"AB", "あ", 3, "AB"},                       // nothing after a character that does not fit
      {"", "\n\tA\x7f" "B", 5, "AB"},              // control characters are not text
      {"", "😀x", 5, "?x"},                        // not in CP932
      {"", "abc", 0, ""},
      {"", "〜", 4, "\x81\x60"},                    // wave dash as an input method types it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string text = c.before;
    kit::AppendTypedText(&text, c.typed, c.maxBytes);
    EXPECT_EQ(text, std::string(c.after));
  }
}

TEST(TextEntry, BackspaceRemovesOneWholeCharacter) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"A\x82\xa0", "A"},
      {"\x82\xa0" "A", "\x82\xa0"},
      {"\x82\x9f\x82\x9f", "\x82\x9f"}, // ぁぁ: the trail byte 0x9F looks like a lead byte
      {"\xb1\xb2", "\xb1"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    kit::EraseLastCharacter(&text);
    EXPECT_EQ(text, std::string(c.after)) << std::string(c.before).size();
  }
}

// The whole entry, headless, driven by an input script (frame numbers count presented frames
// from the kit's start; the entry opens while frame 1 is being prepared).
class TextPrompt : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(kit::IsHeadless()) << "run with POKERONE_HEADLESS=1";
    ASSERT_EQ(InitializeKit(), 0);
    for (int i = 0; i < kit::kScreenWidth * kit::kScreenHeight; ++i)
      kit::g_BackBuffer[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    screen_.assign(kit::g_BackBuffer, kit::g_BackBuffer + kit::kScreenWidth * kit::kScreenHeight);
  }
  void TearDown() override {
    kit::ClearActiveInputScript(); // no script left running for the tests after it
    ShutdownKit();
  }
  void Script(const char* source) {
    kit::InputScript script;
    std::string error;
    ASSERT_TRUE(kit::ParseInputScript(source, &script, &error)) << error;
    kit::SetActiveInputScript(script);
  }
  bool ScreenRestored() const {
    return std::equal(screen_.begin(), screen_.end(), kit::g_BackBuffer);
  }
  std::vector<uint32_t> screen_;
};

TEST_F(TextPrompt, TypingBackspaceAndEnterFillTheBuffer) {
  // Enter is still held from the menu when the entry opens: only a new press accepts.
  Script("frames 1-2 key 28\n"
         "frame 2 text \"ぽけ😀ろね\"\n"
         "frame 4 key 14\n"
         "frame 6 key 28\n");
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(PromptTextInput(40, 400, 7, buffer, 0), 1);
  // ぽけ?ろ fills 7 bytes (ね does not fit); Backspace takes the whole ろ.
  EXPECT_STREQ(buffer, Sjis("ぽけ?").c_str());
  EXPECT_EQ(kit::PresentedFrames(), 5);
  EXPECT_TRUE(ScreenRestored());
}

TEST_F(TextPrompt, EscapeCancelsOnlyWhenAllowed) {
  Script("frame 1 text \"abc\"\nframe 3 key 1\nframe 5 key 28\n");
  char buffer[21];
  EXPECT_EQ(PromptTextInput(40, 420, 20, buffer, 0), 1);
  EXPECT_STREQ(buffer, "abc");

  ShutdownKit();
  ASSERT_EQ(InitializeKit(), 0);
  Script("frame 1 text \"abc\"\nframe 3 key 1\nframe 5 key 28\n");
  EXPECT_EQ(PromptTextInput(40, 420, 20, buffer, 1), 2);
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(ScreenRestored());
}

TEST_F(TextPrompt, EndsWithoutEnterAndOnAClosedWindow) {
  // An unattended headless entry accepts what it has after a bounded number of frames.
  Script("frame 1 text \"ab\"\n");
  char buffer[5];
  EXPECT_EQ(PromptTextInput(0, 0, 4, buffer, 1), 1);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_LT(kit::PresentedFrames(), 10000);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(PromptTextInput(0, 0, 4, buffer, 1), -1);
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(ScreenRestored());
}

} // namespace
