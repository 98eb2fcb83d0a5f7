// The frame every menu screen shares: the menu background, the quit test, the right-hand panel
// with its title plate, board and texts, the 48-pixel item cells, leaving with key 2, the
// cursor animation, the help lines, the pointer sprite, the end-of-frame calls, the menu
// sounds, and numbers and words drawn from the digit and letter glyph sheets.
//
// A menu frame, in this order: DrawMenuBackground, CheckMenuQuit, DrawMenuPanel, the screen's
// cells (DrawMenuCell), ReadMenuInput, MenuBackPressed (return at once when it answers 1),
// StepMenuCursor, DrawMenuHelp, the item under the pointer (DrawPanelHeading, DrawPanelLine and
// its action; RedrawMenuScreen when that action ran another screen), DrawMenuPointer,
// EndMenuFrame. Screens may draw the panel after the cursor.
#pragma once

// Named cells of g_SystemIcons (24 x 24 pixels each).
constexpr int ICON_POINTER = 0;
constexpr int ICON_LOCKED_CELL = 9;     // plain cell: locked, empty, or open but not chosen
constexpr int ICON_EQUIPPED_STONE = 44;
constexpr int ICON_CURSOR_FIRST = 45;   // first of the 20 cursor-animation frames 45..64
constexpr int ICON_CURSOR_FRAMES = 20;
constexpr int ICON_EXP = 65;
constexpr int ICON_COIN = 66;
constexpr int ICON_CAPITAL = 67;
constexpr int ICON_ARROW = 68;
constexpr int ICON_MEDAL_GREEN = 70;
constexpr int ICON_MEDAL_BLUE = 71;
constexpr int ICON_MEDAL_VIOLET = 72;
constexpr int ICON_MEDAL_CRIMSON = 73;
constexpr int ICON_MEDAL_GOLD = 74;
constexpr int ICON_TITLE_EARNED = 75;
constexpr int ICON_SHOP_CAPITAL = 76;
constexpr int ICON_SHOP_POINT = 77;
constexpr int ICON_SHOP_PRICE = 78;
constexpr int ICON_CELL_FRAME = 79;     // frame of an available cell

// The cell grid over the left 480 x 480 pixels: 10 x 10 cells of 48 pixels, cell 0 top left.
constexpr int MENU_CELL_SIZE = 48;
inline int MenuCellLeft(int cell) { return MENU_CELL_SIZE * (cell % 10); }
inline int MenuCellTop(int cell) { return MENU_CELL_SIZE * (cell / 10); }

// Left edge of the right-hand panel: most screens, and the screens that shift it right (the
// main menu, the equipment hub, the custom-made screen). Texts start 10 pixels further right.
constexpr int MENU_PANEL_X = 450;
constexpr int MENU_PANEL_X_SHIFTED = 490;

// Frames of all menu screens together; never reset. Drives the cursor animation.
extern int g_MenuFrameCounter;

// Help texts that many screens share (key 3 always reads the same and is drawn by DrawMenuHelp).
constexpr const char* MENU_HELP_DECIDE = "１キー　決定";
constexpr const char* MENU_HELP_KEY4_UNUSED = "４キー　使用しない";
constexpr const char* MENU_HELP_BACK_TO_MAIN = "２キー　メインメニューへ戻る";
constexpr const char* MENU_HELP_BACK_TO_ARCHIVES = "２キー　資料部トップへ戻る";
constexpr const char* MENU_HELP_BACK_TO_EQUIPMENT = "２キー　整備部メインへ戻る";
constexpr const char* MENU_HELP_CURSOR_SPEED = "３キー　カーソル速度ＵＰ";

// The full-screen menu picture, opaque.
void DrawMenuBackground();
// Saves the game before CheckMenuQuit ends the program. The main road installs SaveGameData at
// start-up (InstallStartupHooks); while none is installed the quit saves nothing.
extern int (*g_MenuQuitSaveHook)();
// A closed window or Esc held: the save hook first when saveFirst is 1, then the kit is shut
// down and the program ends with code 1. Returns only when neither happened.
void CheckMenuQuit(int saveFirst);
// The translucent title plate and board of the frame colour, from panelX to past the right edge.
void DrawMenuPanel(int panelX);
// The panel images' index: the frame colour setting, or 0 (white) for a stored value outside
// 0..3, which is kept as it is.
int MenuPanelColor();
// An item cell: its frame (available or locked), then the item's icon over the same 48 pixels.
void DrawMenuCell(int cell, int iconHandle, int available);
// Key 2 newly pressed: plays the back sound and answers 1 (the screen returns at once).
int MenuBackPressed();
// The cursor-animation icon for a frame count: each of the 20 frames shows for two frames.
int MenuCursorIcon(int frameCounter);
// g_MenuFrameCounter += 1, then the cursor animation over the cell under the pointer.
void StepMenuCursor();
void DrawMenuCursor();
// The four help lines (key 1 and 4 on the left, key 2 and 3 on the right) unless the setting
// hides them.
void DrawMenuHelp(const char* key1Text, const char* key4Text, const char* key2Text);
// A showcase under a small picture centred on (cx, cy): a dark plate with a steel frame, a
// floor line and corner marks, reaching rx and ry from the centre, so that a sprite drawn at its
// own size reads as shown there, not lost in an empty area.
void DrawPictureStage(int cx, int cy, int rx, int ry);
// The panel texts of the item under the pointer: English title (small font) and Japanese
// name (default font) on the plate, body line n (small font) on the board.
void DrawPanelHeading(int panelX, const char* english, const char* japanese);
void DrawPanelLine(int panelX, int line, const char* text);
// The pointer sprite, doubled, its top-left corner 12 pixels above and left of the pointer.
void DrawMenuPointer();
// For a menu frame that ran another screen from its item under the pointer (a battle, a story
// scene, a menu screen of its own): that screen's last picture is still in the back buffer, so
// this draws the calling screen again over a cleared buffer with drawScreen (its background,
// panel, cells, cursor, help and the texts of the item under the pointer) before the frame adds
// the pointer. The pointer is then never shown over the other screen's picture.
void RedrawMenuScreen(void (*drawScreen)());
// Screenshot key, pacing, presentation and a cleared back buffer.
void EndMenuFrame();
// A menu sound (an SE_ entry), from its start in the background, unless sounds are off.
void PlayMenuSound(int sound);

// ---- Pictures and texts ----
// The handle of cell `index` of a sheet of `count` cells, or -1 (which draws nothing) when the
// index lies outside the sheet (an index that may come from a file).
int SheetCell(const int* sheet, int count, int index);
#define SHEET_CELL(sheet, index) SheetCell(sheet, int(sizeof(sheet) / sizeof(sheet[0])), index)
// A picture stretched into (x1, y1)-(x2, y2) with the key colour transparent.
void DrawPicture(int x1, int y1, int x2, int y2, int handle);
// A picture over a whole 48-pixel menu cell.
void DrawOnCell(int cell, int handle);
// White text with a black edge in the small font and in the default font.
void DrawSmallWhite(int x, int y, const char* text);
void DrawDefaultWhite(int x, int y, const char* text);

// ---- Glyph figures ----
constexpr int DIGIT_GLYPH_ROWS = 7;
constexpr int LETTER_GLYPH_ROWS = 6;

// One digit 0..9 of colour row 0..6 stretched into (x1, y1)-(x2, y2), key colour transparent.
// A digit or row outside its range draws nothing.
void DrawDigitGlyph(int digit, int row, int x1, int y1, int x2, int y2);
// How many digits DrawDigitNumber shows: one for 0..9, one more for each power of ten the value
// reaches, at most maxDigits.
int DigitGlyphCount(int value, int maxDigits);
// A number right-aligned: the digit of weight 10^k into (unitsX - pitch * k, y)-(that + width,
// y + height). No leading zeros; higher digits beyond maxDigits are dropped. A negative value
// shows no glyphs.
void DrawDigitNumber(int value, int maxDigits, int row, int unitsX, int y, int width,
                     int height, int pitch);
// A figure on the right-hand panel: DrawDigitNumber in the 12 x 16 digits of the seventh colour
// row, 14 pixels apart, the units digit at unitsX.
void DrawPanelNumber(int value, int maxDigits, int unitsX, int y);
// The same with exactly `digits` digits, leading zeros shown.
void DrawDigitNumberPadded(int value, int digits, int row, int unitsX, int y, int width,
                           int height, int pitch);
// Letter 0..25 (A = 0) of colour row 0..5 stretched into (x1, y1)-(x2, y2). Out of range: nothing.
void DrawLetterGlyph(int letter, int row, int x1, int y1, int x2, int y2);
// A word of capitals from (x, y), one letter every `pitch` pixels; any other character (a
// space) leaves its place empty.
void DrawLetterWord(const char* word, int row, int x, int y, int width, int height, int pitch);
