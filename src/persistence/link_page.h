// The link page: a small HTML page, rewritten after every save, that links to the author's home
// page and to the web page of every book the player owns.
#pragma once

constexpr const char* LINK_PAGE_PATH = "デジタル書籍.html";
constexpr int BOOK_ITEM_FIRST = 23; // items 23..63 of the Item shop are books
constexpr int BOOK_ITEM_LAST = 63;
constexpr int BOOK_PAGE_COUNT = 42; // pages 01..41 of the items, 42 the tenth afterword

// The page of the live values. Returns its length, -1 when it does not fit `capacity`.
int FormatLinkPage(char* buffer, int capacity);
// Writes the page. When it cannot be written: "セーブデータを修復しているのだ" for 3 seconds,
// then the program ends (exit code 1); the save file is complete by then.
int WriteLinkPage();
