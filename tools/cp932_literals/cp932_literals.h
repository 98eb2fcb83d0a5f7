// The game keeps every text as CP932 bytes while its sources are written in UTF-8. The build
// compiles copies of the game's sources in which every non-ASCII character of a plain string or
// character literal is written as the octal escapes of its CP932 bytes, so that every compiler
// puts the same bytes into the binary. Comments, identifiers, include names and the prefixed
// literals (u8, u, U, L) are copied unchanged; the copy keeps every line where it was.
#pragma once

#include <string>

namespace cp932 {

// Rewrites the plain literals of `text` (the contents of the file `path`, used in messages).
// Returns true with the rewritten text in *out. Returns false with a message "path:line:column:
// error: ..." in *error when a literal holds a character that CP932 does not have, a character
// literal holds a character of two CP932 bytes, or a literal is not valid UTF-8.
bool RewriteLiterals(const std::string& text, const std::string& path, std::string* out,
                     std::string* error);

// The CP932 bytes of one Unicode character, as the C library converts it; false when CP932
// has no form for it.
bool EncodeCp932(char32_t c, std::string* bytes);

} // namespace cp932
