// The link page written after every save.
#include "persistence_fixture.h"

#include <algorithm>

#include "persistence/link_page.h"
#include "state/stage_records.h"

namespace {

using namespace persistence_test;

// Fixture that starts each test with no item owned and no stage best score, so a page lists only
// what the test itself sets.
class LinkPage : public PersistenceTest {
protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    for (int& owned : g_ItemOwned) owned = 0;
    for (int& score : g_StageBestScore) score = 0;
  }
  // The page is read back under its fixed name and split into lines, one entry per line.
  std::vector<std::string> PageLines() { return SplitLines(ReadDisk(u8"デジタル書籍.html")); }
};

// The label and the page number of a line "<br>label：<a href=...NNxxxxx.html>リンク</a><br>".
struct Entry {
  std::string label;
  int page; // 0: the author's page
};

// Returns {"", -1} as soon as the head, the colon part or the tail does not match, so a malformed
// line never equals an expected entry; otherwise the label is the text between head and colon, and
// the address the text between colon and tail.
Entry ParseLine(const std::string& line) {
  const std::string head = "<br>", colon = "：<a href=", tail = ">リンク</a><br>";
  Entry e{"", -1};
  if (line.compare(0, head.size(), head) != 0) return e;
  const size_t c = line.find(colon);
  if (c == std::string::npos || line.size() < tail.size() ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
    return e;
  e.label = line.substr(head.size(), c - head.size());
  const std::string address = line.substr(c + colon.size(), line.size() - tail.size() - c - colon.size());
  const size_t html = address.rfind(".html");
  // An address without ".html" is taken as the author's page.
  if (html == std::string::npos) {
    e.page = 0;
  } else {
    // NN and five lowercase letters before ".html".
    if (html < 7) return e;
    // For an address ending "12abcde.html", name is "12abcde" and the page is 12.
    const std::string name = address.substr(html - 7, 7);
    for (int i = 2; i < 7; ++i)
      if (name[i] < 'a' || name[i] > 'z') return e;
    e.page = std::stoi(name.substr(0, 2));
  }
  return e;
}

// Each case resets what is owned and stage 10's score, then the page must hold exactly the
// expected entries in that order; in every case here that is the author's page, then the rest by
// rising page number.
TEST_F(LinkPage, EntriesFollowWhatIsOwnedInOrder) {
  struct Case {
    const char* what;
    std::vector<int> items;
    int stage10Score;
    std::vector<Entry> expected;
  };
  const Case cases[] = {
      {"a new game", {}, 0, {{"作者ＨＰ", 0}}},
      {"volume 1 and the 水 catalog",
       {49, 23},
       0,
       {{"作者ＨＰ", 0}, {"撃墜王への道～１巻", 1}, {"武器カタログ～水　", 27}}},
      {"stage 10 cleared", {}, 1, {{"作者ＨＰ", 0}, {"後書～その10", 42}}},
      {"volumes 9 and 10, the last afterword item",
       {31, 32, 63},
       5000,
       {{"作者ＨＰ", 0},
        {"撃墜王への道～９巻", 9},
        {"撃墜王への道～10巻", 10},
        {"後書～その９", 41},
        {"後書～その10", 42}}},
  };
  for (const Case& c : cases) {
    for (int& owned : g_ItemOwned) owned = 0;
    for (int item : c.items) g_ItemOwned[item] = 1;
    // Index 9 is stage 10: any score above zero, 1 as well as 5000, adds the tenth afterword on
    // page 42.
    g_StageBestScore[9] = c.stage10Score;
    WriteLinkPage();
    const std::vector<std::string> lines = PageLines();
    ASSERT_EQ(lines.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < lines.size(); ++i) {
      const Entry e = ParseLine(lines[i]);
      EXPECT_EQ(e.label, c.expected[i].label) << c.what << ", line " << i + 1;
      EXPECT_EQ(e.page, c.expected[i].page) << c.what << ", line " << i + 1;
    }
  }
}

TEST_F(LinkPage, OnlyACountOfOneLinksAndEveryBookHasItsOwnPage) {
  for (int item = 0; item < ITEM_COUNT; ++item) g_ItemOwned[item] = 2; // not a count of one
  WriteLinkPage();
  EXPECT_EQ(PageLines().size(), 1u);

  // With every count at one and stage 10 scored, the page has 43 lines, and line i links page i.
  for (int item = 0; item < ITEM_COUNT; ++item) g_ItemOwned[item] = 1;
  g_StageBestScore[9] = 1;
  WriteLinkPage();
  const std::vector<std::string> lines = PageLines();
  ASSERT_EQ(lines.size(), 43u);
  std::vector<std::string> addresses;
  for (int i = 1; i < 43; ++i) {
    EXPECT_EQ(ParseLine(lines[i]).page, i) << lines[i];
    // Addresses are compared from "href=" on; after sorting, unique returns end only if no two are
    // equal, so no two books share a page.
    addresses.push_back(lines[i].substr(lines[i].find("href=")));
  }
  std::sort(addresses.begin(), addresses.end());
  EXPECT_EQ(std::unique(addresses.begin(), addresses.end()), addresses.end());
}

TEST_F(LinkPage, AHandEditedPageIsReplacedAtTheNextSave) {
  WriteDisk(u8"デジタル書籍.html", "edited\n");
  // SetUp left nothing owned and no score, so the save rewrites the edited page down to the
  // author's line alone.
  SaveGameData();
  const std::vector<std::string> lines = PageLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ParseLine(lines[0]).label, "作者ＨＰ");
}

} // namespace
