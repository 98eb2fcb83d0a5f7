/*
 * Builds the link page in a fixed buffer. The page has one link to the author's page, then one per
 * owned book item, and a final one when the best score recorded at index 9 is at least 1. Each
 * book address joins the book folder, a two-digit page number and that page's five letters.
 * FormatLinkPage only formats the page; WriteLinkPage formats it into a static buffer, writes it,
 * and ends the program on any failure.
 */
#include "persistence/link_page.h"

#include <cstdio>

#include "persistence/file_text.h"
#include "platform/kit.h"
#include "state/campaign_state.h"
#include "state/stage_records.h"

namespace {

constexpr const char* kAuthorPage = "http://pokerone.example.net/";
constexpr const char* kBookFolder = "http://pokerone.example.net/shosai/";

// The five letters after each page number (page n at entry n - 1).
constexpr const char* kPageLetters[BOOK_PAGE_COUNT] = {
    "kzqwe", "mfhty", "plorn", "vbaxu", "sdkeg", "jwmiz", "qytor", "ncvle", "hubsa", "lkfpe",
    "rtxow", "gymqd", "zaeuc", "wvnip", "ebjrk", "tlosh", "ximga", "okdfu", "cwzyq", "apvne",
    "yrhtb", "ugcsl", "dnqmo", "fzkwi", "bjexv", "ioypt", "mcrua", "shlgd", "vwenz", "kqbfo",
    "nutjr", "ezcpy", "gahvm", "rlsik", "tbowq", "hyfdx", "pmune", "cjgza", "wxrlo", "qdtsb",
    "lvekh", "zoiaf"};

// Labels of the book items 23..63 in order.
constexpr const char* kBookLabels[BOOK_ITEM_LAST - BOOK_ITEM_FIRST + 1] = {
    "撃墜王への道～１巻", "撃墜王への道～２巻", "撃墜王への道～３巻", "撃墜王への道～４巻",
    "撃墜王への道～５巻", "撃墜王への道～６巻", "撃墜王への道～７巻", "撃墜王への道～８巻",
    "撃墜王への道～９巻", "撃墜王への道～10巻", "撃墜王への道～11巻", "撃墜王への道～12巻",
    "撃墜王への道～13巻", "撃墜王への道～14巻", "撃墜王への道～15巻", "撃墜王への道～16巻",
    "撃墜王への道～17巻", "撃墜王への道～18巻", "撃墜王への道～19巻", "撃墜王への道～20巻",
    "撃墜王への道～21巻", "撃墜王への道～22巻", "撃墜王への道～23巻", "撃墜王への道～24巻",
    "撃墜王への道～25巻", "武器カタログ～火　", "武器カタログ～水　", "武器カタログ～風　",
    "武器カタログ～土　", "武器カタログ～光　", "武器カタログ～闇　", "武器カタログ～星　",
    "後書～その１",       "後書～その２",       "後書～その３",       "後書～その４",
    "後書～その５",       "後書～その６",       "後書～その７",       "後書～その８",
    "後書～その９"};
constexpr const char* kLastAfterwordLabel = "後書～その10";
constexpr int kLastAfterwordStage = 9; // stage 10

// Each link is a line of its own in the file; the address goes in without quotes.
void AppendLink(TextBuilder* text, const char* label, const char* address) {
  AppendRaw(text, "<br>");
  AppendRaw(text, label);
  AppendRaw(text, "：<a href=");
  AppendRaw(text, address);
  AppendRaw(text, ">リンク</a><br>\n");
}

void AppendBookLink(TextBuilder* text, const char* label, int page) {
  char address[96];
  // Example: page 1 gives the book folder, then "01", then kPageLetters[0], then ".html". The page
  // must lie in 1..BOOK_PAGE_COUNT.
  std::snprintf(address, sizeof address, "%s%02d%s.html", kBookFolder, page,
                kPageLetters[page - 1]);
  AppendLink(text, label, address);
}

} // namespace

int FormatLinkPage(char* buffer, int capacity) {
  TextBuilder text;
  StartBuilder(&text, buffer, capacity);
  AppendLink(&text, "作者ＨＰ", kAuthorPage);
  for (int item = BOOK_ITEM_FIRST; item <= BOOK_ITEM_LAST; ++item)
    if (g_ItemOwned[item] == 1) AppendBookLink(&text, kBookLabels[item - BOOK_ITEM_FIRST], item - 22);
  if (g_StageBestScore[kLastAfterwordStage] >= 1)
    AppendBookLink(&text, kLastAfterwordLabel, BOOK_PAGE_COUNT);
  // After an overflow the partly built text is discarded.
  return text.overflow ? -1 : text.size;
}

int WriteLinkPage() {
  static char buffer[8192];
  const int size = FormatLinkPage(buffer, sizeof buffer);
  // The static buffer keeps the 8 KB off the stack.
  const bool failed = size < 0 || WriteWholeFile(LINK_PAGE_PATH, buffer, size) != 0;
  if (failed) {
    // A page too large for the buffer ends the program without the report line; only a failed
    // write is reported.
    if (size >= 0) ReportKitFileFailure("cannot write", LINK_PAGE_PATH);
    ClearDrawTarget();
    DrawNoticeLine(210, 235, "セーブデータを修復しているのだ");
    PresentBackBuffer();
    // The notice stays on screen for 3 seconds before the shutdown and exit code 1.
    SleepMilliseconds(3000);
    ShutdownKit();
    ExitProgram(1);
  }
  return 0;
}
