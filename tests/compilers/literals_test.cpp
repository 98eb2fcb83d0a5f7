// The game's texts reach the binary as CP932 bytes with any compiler: plain literals written in
// UTF-8 in this file hold the CP932 bytes (the build compiles a copy with the escapes written
// out), while u8 literals stay UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

#define MACRO_TEXT "マクロ"

constexpr char kName[] = "ぽけろね";
constexpr const char* kTable[] = {"表示", "第1面", MACRO_TEXT};

TEST(Literals, PlainLiteralsHoldTheirCp932Bytes) {
  struct Case {
    const char* what;
    std::string text, bytes;
  } cases[] = {
      {"hiragana", kName, "\x82\xdb\x82\xaf\x82\xeb\x82\xcb"},
      {"a trail byte that is a backslash", kTable[0], "\x95\x5c\x8e\xa6"},
      {"a digit right after a character", kTable[1], "\x91\xe6" "1\x96\xca"},
      {"through a macro", kTable[2], "\x83\x7d\x83\x4e\x83\x8d"},
      {"half-width katakana", "ﾎﾟｯﾌﾟ", "\xce\xdf\xaf\xcc\xdf"},
      {"full-width space and ASCII", "Lv.5　盾", "Lv.5\x81\x40\x8f\x82"},
      {"a universal character name", "\u3042", "\x82\xa0"},
      {"a raw literal", R"(あ
b)", "\x82\xa0\nb"},
      {"a wave dash", "〜", "\x81\x60"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.bytes) << c.what;
}

TEST(Literals, SizesAreCp932Sizes) {
  static_assert(sizeof kName == 9, "four characters of two bytes and the terminator");
  static_assert(sizeof("ｱ") == 2, "half-width katakana take one byte");
  static_assert('ｱ' == '\xb1', "and fit a character literal");
  EXPECT_EQ(std::strlen("第1面"), 5u);
}

TEST(Literals, U8LiteralsStayUtf8) {
  EXPECT_EQ(std::string(u8"あ"), "\xe3\x81\x82");
  EXPECT_EQ(std::string(u8R"(あ)"), "\xe3\x81\x82");
}

} // namespace
