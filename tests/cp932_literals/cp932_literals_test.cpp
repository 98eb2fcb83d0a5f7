// The rewriter behind the game's CP932 texts: which literals it rewrites and how, what it copies
// untouched, and the messages that stop the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cp932_literals/cp932_literals.h"

namespace {

// Runs the rewriter under the file name "f.cpp" and returns the rewritten copy; if the rewriter
// reports failure, the test fails and shows the rewriter's message.
std::string Rewrite(const std::string& text) {
  std::string out, error;
  EXPECT_TRUE(cp932::RewriteLiterals(text, "f.cpp", &out, &error)) << error;
  return out;
}

// Returns the message of a rewrite that must fail; the source text is shown if it unexpectedly
// succeeds, and the message starts with "f.cpp" as given here.
std::string ErrorOf(const std::string& text) {
  std::string out, error;
  EXPECT_FALSE(cp932::RewriteLiterals(text, "f.cpp", &out, &error)) << text;
  return error;
}

// Octal escapes take at most three digits, so a digit right after a character stays a digit: "あ1"
// becomes \202\240 followed by 1.
TEST(Cp932Literals, RewritesPlainLiteralsIntoOctalEscapes) {
  struct Case {
    const char* what;
    std::string source, copy;
  } cases[] = {
      {"a string", "const char* s = \"あ\";", "const char* s = \"\\202\\240\";"},
      {"a digit after a character stays a digit", "\"あ1\"", "\"\\202\\2401\""},
      {"a trail byte that is a backslash", "\"表\"", "\"\\225\\134\""},
      {"escapes already written stay", "\"\\x82\\xa0\\\"い\\\\\"",
       "\"\\x82\\xa0\\\"\\202\\242\\\\\""},
      {"a one-byte character in a character literal", "char c = 'ｱ';", "char c = '\\261';"},
      {"universal character names", "\"\\u3042\\U00003044\\u0041\"",
       "\"\\202\\240\\202\\242\\u0041\""},
      {"a literal in a macro", "#define M \"マ\"", "#define M \"\\203\\175\""},
      {"a user-defined suffix stays", "\"あ\"_x", "\"\\202\\240\"_x"},
      {"a raw literal is cut around its characters", "R\"d(a\nあb)d\"",
       "R\"d(a\n)d\" \"\\202\\240\" R\"d(b)d\""},
      {"a literal after digit separators", "int n = 1'000; const char* s = \"あ\";",
       "int n = 1'000; const char* s = \"\\202\\240\";"},
      {"a literal continued over a line splice", "\"あ\\\nい\"", "\"\\202\\240\\\n\\202\\242\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Rewrite(c.source), c.copy) << c.what;
}

// Prefixed literals, comments, include names, #error text, numbers with digit separators and
// identifiers must come back byte for byte.
TEST(Cp932Literals, CopiesEverythingElseAsItStands) {
  const std::string cases[] = {
      "u8\"あ\" u\"あ\" U\"あ\" L\"あ\" u8'a' u8R\"(あ)\" LR\"x(い)x\"",
      "// \"あ\" in a comment\n/* 'い'\n \"う\" */",
      "// a comment going on \\\n\"あ\" in the next line",
      "#include \"データ/あ.h\"\n#  include <い>",
      "#error can't \"あ\"",                  // an apostrophe in a message
      "int x = 0x1'0e+2'5; int 名前 = 3;", // numbers and a UTF-8 identifier
      "const char* s = \"abc\\n\";",
  };
  for (const std::string& source : cases) EXPECT_EQ(Rewrite(source), source);
}

// Comments, splices, raw literals and macro continuations may span lines, and the copy must keep
// every newline so compiler messages still point at the right source line.
TEST(Cp932Literals, KeepsEveryLineWhereItWas) {
  const std::string source =
      "/* あ\n い */ const char* a = \"う\\\nえ\";\n"
      "const char* b = R\"(お\nか)\"; // き\n"
      "#define C \"く\" \\\n  \"け\"\n"
      "int line8;\n";
  const std::string copy = Rewrite(source);
  // The source holds 8 newlines: one in the comment, two around the splice, two in and after the
  // raw literal, two in the macro, one at the end.
  EXPECT_EQ(std::count(copy.begin(), copy.end(), '\n'), 8);
  EXPECT_EQ(copy.substr(copy.rfind('\n', copy.size() - 2) + 1), "int line8;\n");
}

TEST(Cp932Literals, StopsAtTheFileLineAndColumnOfALiteralItCannotWrite) {
  struct Case {
    const char* what;
    std::string source, error;
  } cases[] = {
      {"a character CP932 lacks", "int a;\nconst char* s = \"xé\";",
       "f.cpp:2:19: error: 'é' (U+00E9) has no CP932 form"},
      {"counted after a comment over lines", "/* あ\nい */ \"😀\"",
       "f.cpp:2:7: error: '😀' (U+1F600) has no CP932 form"},
      {"in a universal character name", "\"\\u00e9\"",
       "f.cpp:1:2: error: 'é' (U+00E9) has no CP932 form"},
      {"in a raw literal", "R\"(\n é)\"", "f.cpp:2:2: error: 'é' (U+00E9) has no CP932 form"},
      {"two bytes in a character literal", "char c = 'あ';",
       "f.cpp:1:11: error: 'あ' takes two bytes in CP932; write it in a string literal"},
      {"bytes that are not UTF-8", "\"a\xff\"",
       "f.cpp:1:3: error: a literal holds bytes that are not UTF-8"},
      {"a surrogate written in UTF-8", "\"\xed\xa0\x80\"",
       "f.cpp:1:2: error: a literal holds bytes that are not UTF-8"},
  };
  // The whole message is compared, so the file, line, column and wording must all match.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.source), c.error) << c.what;
}

} // namespace
