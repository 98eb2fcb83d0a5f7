// The bounded tokenizer and the text rules every file reader and writer relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "persistence/file_text.h"

namespace {

struct NumberCase {
  const char* text;
  bool ok;
  int value;
};

TEST(FileText, NumbersFollowTheDecimalRulesWithinInt32) {
  const NumberCase cases[] = {
      {"42", true, 42},
      {"  \r\n\t-17\n", true, -17},
      {"+7", true, 7},
      {"0007", true, 7},
      {"-0", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999999", false, 0},
      {"12x", false, 0},
      {"0x10", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"1.5", false, 0},
      {"", false, 0},
      {"   \n", false, 0},
      {"　5", false, 0}, // a full-width space is part of the token, not a separator
  };
  for (const NumberCase& c : cases) {
    TextCursor cursor;
    StartCursor(&cursor, c.text, static_cast<int>(std::strlen(c.text)));
    int value = 12345;
    EXPECT_EQ(ReadNumberToken(&cursor, &value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;
  }
}

TEST(FileText, AFailedNumberLeavesItsTokenForTheNextRead) {
  const char text[] = "3 name 4";
  TextCursor cursor;
  StartCursor(&cursor, text, sizeof text - 1);
  int value = 0;
  ASSERT_TRUE(ReadNumberToken(&cursor, &value));
  EXPECT_FALSE(ReadNumberToken(&cursor, &value));
  char token[8];
  ASSERT_TRUE(ReadTextToken(&cursor, token, sizeof token));
  EXPECT_STREQ(token, "name");
  ASSERT_TRUE(ReadNumberToken(&cursor, &value));
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(CursorAtEnd(&cursor));
}

TEST(FileText, TextTokensAreCutOnACharacterBoundary) {
  struct Case {
    const char* text;
    int capacity;
    const char* expected;
  };
  const Case cases[] = {
      {"abc　\n", 31, "abc　"},      // the full-width space stays in the token
      {"あいう", 6, "あい"},          // 5 bytes of room: the third character does not fit
      {"aあいう", 5, "aあ"},          // 4 bytes of room: half of い is never kept
      {"abcdef", 4, "abc"},
      {"\x82", 4, ""},                // a lead byte without its second byte
      {"ab\x82 cd", 8, "ab"},         // the same before a separator
  };
  for (const Case& c : cases) {
    TextCursor cursor;
    StartCursor(&cursor, c.text, static_cast<int>(std::strlen(c.text)));
    char token[64];
    std::memset(token, 'x', sizeof token);
    ASSERT_TRUE(ReadTextToken(&cursor, token, c.capacity)) << c.text;
    EXPECT_STREQ(token, c.expected) << c.text;
  }
}

TEST(FileText, TypedAnswersBecomeOneTokenThatFitsTheRow) {
  struct Case {
    const char* answer;
    int capacity;
    const char* expected;
  };
  const Case cases[] = {
      {"a b", 61, "a　b"},
      {" \t", 61, "　　"},
      {"ぽけ ろね", 61, "ぽけ　ろね"},
      {"                ", 31, "　　　　　　　　　　　　　　　"}, // 16 spaces: 15 fit in 30 bytes
      {"abc\x82", 61, "abc"},
  };
  for (const Case& c : cases) {
    char row[64];
    StoreTypedText(row, c.capacity, c.answer);
    EXPECT_STREQ(row, c.expected) << c.answer;
    EXPECT_LT(static_cast<int>(std::strlen(row)), c.capacity);
  }
}

TEST(FileText, TheBuilderRefusesWhatDoesNotFit) {
  char buffer[8];
  TextBuilder text;
  StartBuilder(&text, buffer, sizeof buffer);
  AppendNumberLine(&text, -12);
  AppendTextLine(&text, "a");
  EXPECT_FALSE(text.overflow);
  EXPECT_EQ(std::string(buffer, text.size), "-12\na　\n");
  AppendNumberLine(&text, 1);
  EXPECT_TRUE(text.overflow);
}

} // namespace
