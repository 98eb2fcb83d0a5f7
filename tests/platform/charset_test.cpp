// CP932 <-> Unicode conversions and the character-boundary helpers.
#include <gtest/gtest.h>

#include <string>

#include "kit_internal.h"

namespace {

struct RoundTrip {
  const char* name;
  const char* utf8;
  const char* cp932;
  std::u32string utf32;
};

TEST(Charset, RoundTripsThroughCp932) {
  const RoundTrip cases[] = {
      {"ascii", "Score 123 %d \\", "Score 123 %d \\", U"Score 123 %d \\"},
      {"hiragana", "ぽけろね", "\x82\xdb\x82\xaf\x82\xeb\x82\xcb", U"ぽけろね"},
      {"kanji", "創英角", "\x91\x6e\x89\x70\x8a\x70", U"創英角"},
      {"half-width katakana", "ﾎﾟｯﾌﾟ", "\xce\xdf\xaf\xcc\xdf", U"ﾎﾟｯﾌﾟ"},
      {"full-width space", "　", "\x81\x40", U"　"},
      {"trail byte in lead range", "ぁA", "\x82\x9f" "A", U"ぁA"},
      {"mixed", "Lv.5 ｼｰﾙﾄﾞ　盾", "Lv.5 \xbc\xb0\xd9\xc4\xde\x81\x40\x8f\x82", U"Lv.5 ｼｰﾙﾄﾞ　盾"},
      {"empty", "", "", U""},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kit::Utf8ToCp932(c.utf8), std::string(c.cp932));
    EXPECT_EQ(kit::Cp932ToUtf8(c.cp932), std::string(c.utf8));
    EXPECT_EQ(kit::Cp932ToUtf32(c.cp932), c.utf32);
  }
}

TEST(Charset, BadBytesBecomeReplacementsAndTheRestSurvives) {
  // A lead byte with an ASCII byte after it loses only the lead byte.
  EXPECT_EQ(kit::Cp932ToUtf8("\x81 A"), "\xEF\xBF\xBD A");
  // Bytes that start no character, and a lead byte cut off at the end.
  EXPECT_EQ(kit::Cp932ToUtf8("A\x80" "B\xFD"), "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
  EXPECT_EQ(kit::Cp932ToUtf8("\x82\xa0\x82"), "あ\xEF\xBF\xBD");
  EXPECT_EQ(kit::Cp932ToUtf32("x\x82"), U"x\uFFFD");
  // A character CP932 lacks becomes one '?', however many UTF-8 bytes it takes.
  EXPECT_EQ(kit::Utf8ToCp932("a😀b한c"), "a?b?c");
  // Broken UTF-8.
  EXPECT_EQ(kit::Utf8ToCp932("a\xFF" "b"), "a?b");
  EXPECT_EQ(kit::Utf8ToCp932("a\xE3\x81"), "a?");
  EXPECT_EQ(kit::Cp932ToUtf8(nullptr), "");
}

TEST(Charset, LongTextConvertsWhole) {
  std::string utf8, cp932;
  for (int i = 0; i < 3000; ++i) {
    utf8 += "あA";
    cp932 += "\x82\xa0" "A";
  }
  EXPECT_EQ(kit::Utf8ToCp932(utf8), cp932);
  EXPECT_EQ(kit::Cp932ToUtf8(cp932.c_str()), utf8);
}

TEST(Charset, CharBytesByLeadByte) {
  const struct {
    unsigned char lead;
    int bytes;
  } cases[] = {{0x00, 1}, {'A', 1}, {0x7F, 1}, {0x80, 1}, {0x81, 2}, {0x9F, 2}, {0xA0, 1},
               {0xA1, 1}, {0xDF, 1}, {0xE0, 2}, {0xFC, 2}, {0xFD, 1}, {0xFF, 1}};
  for (const auto& c : cases) EXPECT_EQ(kit::Cp932CharBytes(c.lead), c.bytes) << int(c.lead);
}

TEST(Charset, FitLengthNeverSplitsADoubleByteCharacter) {
  const struct {
    const char* text;
    size_t maxBytes;
    size_t expected;
  } cases[] = {
      {"ABC", 2, 2},
      {"ABC", 10, 3},
      {"\x82\xa0\x82\xa2", 3, 2},       // あい cut inside い
      {"\x82\xa0\x82\xa2", 4, 4},
      {"A\x82\xa0", 2, 1},              // Aあ: あ would straddle the limit
      {"\xb1\x82\xa0", 2, 1},           // ｱあ: half-width kana is one byte
      {"\x82\x9f" "A", 2, 2},           // ぁ's trail byte looks like a lead byte
      {"\x82\x9f\x82\x9f", 3, 2},
      {"A\x82", 5, 1},                  // a lead byte without its trail byte is dropped
      {"\x82\xa0", 0, 0},
      {"", 5, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kit::Cp932FitLength(c.text, c.maxBytes), c.expected)
        << "text bytes " << std::string(c.text).size() << ", limit " << c.maxBytes;
  EXPECT_EQ(kit::Cp932FitLength(nullptr, 5), 0u);
}

} // namespace
