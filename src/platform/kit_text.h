// What the text files of the kit share with each other and with the kit's own tests: the
// default font's handle, text measurement and drawing on already-decoded text, and the editing
// steps of the one-line text entry.
#pragma once

#include <string>

namespace kit {

// Internal handle of the default font as currently set (built on first use after a change);
// -1 when no font can be made.
int DefaultFontHandle();

// Draws CP932 text with the font `handle` at (x, y), the top-left of the first line box.
// '\n' starts a new line one font size lower. Returns 0, or -1 for a bad handle.
int DrawCp932Text(int x, int y, const char* text, int color, int edgeColor, int handle);
// Width in pixels of the widest line of CP932 text in the font `handle` (0 for a bad handle).
int MeasureCp932Text(const char* text, int handle);
// Font size in pixels of a handle (0 for a bad handle).
int FontPixelSize(int handle);
// File of the face a font draws with first ("" for a bad handle or no face at all).
std::string FontPrimaryFile(int handle);

// Text entry editing on CP932 strings: appends typed UTF-8 text character by character while
// the result stays within maxBytes bytes (a character that does not fit ends the append), and
// removes the last whole character.
void AppendTypedText(std::string* cp932, const std::string& utf8, int maxBytes);
void EraseLastCharacter(std::string* cp932);

} // namespace kit
