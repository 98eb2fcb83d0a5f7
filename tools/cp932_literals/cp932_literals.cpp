// A C++ lexer just deep enough to find the literals: comments, preprocessing numbers (digit
// separators), include names, prefixed and raw literals. Everything it does not rewrite it
// copies byte for byte, newlines included, so the copy's lines match the source's.
#include "cp932_literals.h"

#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>

namespace cp932 {

namespace {

// The UTF-8 bytes of a scalar value (valid by construction of the callers).
std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// Decodes the UTF-8 character at text[i]; returns its length, 0 when the bytes are not valid
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
size_t DecodeUtf8(const std::string& text, size_t i, char32_t* c) {
  const unsigned char b = static_cast<unsigned char>(text[i]);
  size_t len;
  char32_t v, min;
  if (b < 0x80) {
    *c = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    len = 2, v = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, v = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4, v = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const unsigned char t = static_cast<unsigned char>(text[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    v = (v << 6) | (t & 0x3F);
  }
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *c = v;
  return len;
}

bool IsIdentStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\ooo" for every byte: an octal escape ends after three digits, so a digit that follows in
// the literal never joins it (a hex escape would swallow it).
std::string OctalEscapes(const std::string& bytes) {
  std::string s;
  for (unsigned char b : bytes) {
    char esc[5];
    std::snprintf(esc, sizeof esc, "\\%03o", b);
    s += esc;
  }
  return s;
}

std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
  return name;
}

class Rewriter {
public:
  Rewriter(const std::string& text, const std::string& path) : in_(text), path_(path) {}

  bool Run(std::string* out, std::string* error) {
    while (i_ < in_.size() && error_.empty()) Step();
    if (!error_.empty()) {
      *error = error_;
      return false;
    }
    *out = out_;
    return true;
  }

private:
  char At(size_t k) const { return k < in_.size() ? in_[k] : '\0'; }

  // Copies text[i_, end) and counts its newlines.
  void CopyTo(size_t end) {
    for (; i_ < end; ++i_) {
      if (in_[i_] == '\n') NewLine(i_ + 1);
      out_ += in_[i_];
    }
  }
  void NewLine(size_t next) {
    ++line_;
    lineStart_ = next;
  }
  // The length of a backslash-newline at k (with an optional carriage return), or 0.
  size_t SpliceAt(size_t k) const {
    if (At(k) != '\\') return 0;
    if (At(k + 1) == '\n') return 2;
    if (At(k + 1) == '\r' && At(k + 2) == '\n') return 3;
    return 0;
  }

  void Fail(size_t at, const std::string& message) {
    // Columns count characters from 1, as the compilers count them.
    size_t column = 1;
    for (size_t k = lineStart_; k < at && k < in_.size(); ++k)
      if ((static_cast<unsigned char>(in_[k]) & 0xC0) != 0x80) ++column;
    error_ = path_ + ":" + std::to_string(line_) + ":" + std::to_string(column) + ": error: " +
             message;
  }

  void Step() {
    const char c = in_[i_];
    if (c == '\n') {
      CopyTo(i_ + 1);
      atLineStart_ = true;
      return;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      CopyTo(i_ + 1);
      return;
    }
    if (const size_t splice = SpliceAt(i_)) {
      CopyTo(i_ + splice);
      return;
    }
    if (c == '/' && At(i_ + 1) == '/') return LineComment();
    if (c == '/' && At(i_ + 1) == '*') return BlockComment();
    if (c == '#' && atLineStart_) {
      atLineStart_ = false;
      return Directive();
    }
    atLineStart_ = false;
    if (IsIdentStart(c)) return Identifier();
    if (IsDigit(c) || (c == '.' && IsDigit(At(i_ + 1)))) return Number();
    if (c == '"' || c == '\'') return Quoted(true);
    CopyTo(i_ + 1);
  }

  void LineComment() {
    while (i_ < in_.size() && in_[i_] != '\n') {
      if (const size_t splice = SpliceAt(i_)) {
        CopyTo(i_ + splice); // the comment goes on in the next line
      } else {
        CopyTo(i_ + 1);
      }
    }
  }

  void BlockComment() {
    const size_t end = in_.find("*/", i_ + 2);
    CopyTo(end == std::string::npos ? in_.size() : end + 2);
  }

  // A directive: the name of an included file is copied as it stands, anything else is lexed
  // as code (a #define may hold literals).
  void Directive() {
    CopyTo(i_ + 1);
    while (At(i_) == ' ' || At(i_) == '\t') CopyTo(i_ + 1);
    size_t end = i_;
    while (end < in_.size() && IsIdentChar(in_[end])) ++end;
    const std::string name = in_.substr(i_, end - i_);
    CopyTo(end);
    if (name != "include" && name != "include_next" && name != "import") return;
    while (At(i_) == ' ' || At(i_) == '\t') CopyTo(i_ + 1);
    const char open = At(i_);
    if (open != '"' && open != '<') return;
    const char close = open == '<' ? '>' : '"';
    size_t k = i_ + 1;
    while (k < in_.size() && in_[k] != close && in_[k] != '\n') ++k;
    CopyTo(k < in_.size() && in_[k] == close ? k + 1 : k);
  }

  // An identifier, or the encoding prefix of a literal: u8, u, U and L literals keep their
  // own encodings and are copied; R starts a raw literal.
  void Identifier() {
    size_t end = i_;
    while (end < in_.size() && IsIdentChar(in_[end])) ++end;
    const std::string name = in_.substr(i_, end - i_);
    CopyTo(end);
    const char next = At(i_);
    if (next != '"' && next != '\'') return;
    if (name == "R" && next == '"') return Raw(true);
    if ((name == "u8R" || name == "uR" || name == "UR" || name == "LR") && next == '"')
      return Raw(false);
    if (name == "u8" || name == "u" || name == "U" || name == "L") return Quoted(false);
  }

  // A preprocessing number: digits, letters, dots, exponent signs and digit separators, so
  // that the ' of 1'000 never opens a character literal.
  void Number() {
    size_t k = i_ + 1;
    while (k < in_.size()) {
      const char c = in_[k];
      if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && (At(k + 1) == '+' || At(k + 1) == '-')) {
        k += 2;
      } else if (IsIdentChar(c) || c == '.') {
        ++k;
      } else if (c == '\'' && IsIdentChar(At(k + 1))) {
        k += 2;
      } else {
        break;
      }
    }
    CopyTo(k);
  }

  // A string or character literal from its opening quote. With `convert`, every non-ASCII
  // character and every universal character name (\u, \U) becomes the escapes of its CP932
  // bytes. A literal that does not close on its line (an apostrophe in an #error text) is
  // copied as it stands, for the compiler to judge.
  void Quoted(bool convert) {
    const char quote = in_[i_];
    // Where it closes, escapes and line splices skipped.
    size_t close = i_ + 1;
    while (close < in_.size() && in_[close] != quote && in_[close] != '\n') {
      const size_t splice = SpliceAt(close);
      close += splice != 0 ? splice : in_[close] == '\\' ? 2 : 1;
    }
    if (close >= in_.size() || in_[close] != quote) {
      CopyTo(std::min(close, in_.size()));
      return;
    }
    std::string body;
    size_t k = i_ + 1;
    while (k < close) {
      const char c = in_[k];
      if (c == '\\') {
        if (const size_t splice = SpliceAt(k)) {
          body.append(in_, k, splice);
          k += splice;
          NewLine(k);
          continue;
        }
        const char e = in_[k + 1];
        if (static_cast<unsigned char>(e) >= 0x80) { // an unknown escape: the compiler's to judge
          body += c;
          ++k;
          continue;
        }
        if (convert && (e == 'u' || e == 'U')) {
          const size_t digits = e == 'u' ? 4 : 8;
          char32_t v = 0;
          bool ok = k + 2 + digits <= close;
          for (size_t d = 0; ok && d < digits; ++d) {
            const int h = HexValue(in_[k + 2 + d]);
            ok = h >= 0;
            v = (v << 4) | char32_t(h < 0 ? 0 : h);
          }
          if (ok && v >= 0x80) {
            if (!AppendCp932(v, quote, k, &body)) return;
            k += 2 + digits;
            continue;
          }
        }
        body.append(in_, k, 2);
        k += 2;
        continue;
      }
      if (convert && static_cast<unsigned char>(c) >= 0x80) {
        char32_t v;
        const size_t len = DecodeUtf8(in_, k, &v);
        if (len == 0 || k + len > close) return Fail(k, "a literal holds bytes that are not UTF-8");
        if (!AppendCp932(v, quote, k, &body)) return;
        k += len;
        continue;
      }
      body += c;
      ++k;
    }
    out_ += quote;
    out_ += body;
    out_ += quote;
    i_ = close + 1;
  }

  bool AppendCp932(char32_t c, char quote, size_t at, std::string* body) {
    std::string bytes;
    if (!EncodeCp932(c, &bytes)) {
      Fail(at, "'" + Utf8(c) + "' (" + CodePointName(c) + ") has no CP932 form");
      return false;
    }
    if (quote == '\'' && bytes.size() > 1) {
      Fail(at, "'" + Utf8(c) + "' takes two bytes in CP932; write it in a string literal");
      return false;
    }
    *body += OctalEscapes(bytes);
    return true;
  }

  // A raw literal from its opening quote. Raw text takes no escapes, so with `convert` a raw
  // literal that holds non-ASCII characters is cut into raw pieces around plain literals of
  // escapes, which the compiler joins again.
  void Raw(bool convert) {
    const size_t open = in_.find('(', i_ + 1);
    if (open == std::string::npos || open - i_ - 1 > 16 || in_.find('\n', i_) < open) {
      CopyTo(i_ + 1); // not a raw literal after all: leave it to the compiler
      return;
    }
    const std::string delimiter = in_.substr(i_ + 1, open - i_ - 1);
    const std::string terminator = ")" + delimiter + "\"";
    const size_t close = in_.find(terminator, open + 1);
    if (close == std::string::npos) {
      CopyTo(in_.size());
      return;
    }
    const size_t end = close + terminator.size();
    bool ascii = true;
    for (size_t k = open + 1; k < close; ++k)
      if (static_cast<unsigned char>(in_[k]) >= 0x80) ascii = false;
    if (!convert || ascii) {
      CopyTo(end);
      return;
    }
    const std::string head = "\"" + delimiter + "(";
    out_ += head;
    size_t k = open + 1;
    while (k < close) {
      const char c = in_[k];
      if (static_cast<unsigned char>(c) < 0x80) {
        if (c == '\n') NewLine(k + 1);
        out_ += c;
        ++k;
        continue;
      }
      char32_t v;
      const size_t len = DecodeUtf8(in_, k, &v);
      if (len == 0) return Fail(k, "a literal holds bytes that are not UTF-8");
      std::string escapes;
      if (!AppendCp932(v, '"', k, &escapes)) return;
      out_ += ")" + delimiter + "\" \"" + escapes + "\" R" + head;
      k += len;
    }
    out_ += terminator;
    i_ = end;
  }

  const std::string& in_;
  const std::string& path_;
  std::string out_;
  std::string error_;
  size_t i_ = 0;
  int line_ = 1;
  size_t lineStart_ = 0;
  bool atLineStart_ = true;
};

} // namespace

bool EncodeCp932(char32_t c, std::string* bytes) {
  // The compilers' -fexec-charset=CP932 converted through the C library; so does this, so the
  // copies hold the bytes that flag gave. One converter for the whole run, results cached.
  static iconv_t cd = iconv_open("CP932", "UTF-8");
  static std::map<char32_t, std::string> cache;
  if (c < 0x80) {
    *bytes = std::string(1, char(c));
    return true;
  }
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  const auto hit = cache.find(c);
  if (hit != cache.end()) {
    *bytes = hit->second;
    return !bytes->empty();
  }
  std::string utf8 = Utf8(c);
  char* inPtr = utf8.data();
  size_t inLeft = utf8.size();
  char buffer[8];
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  std::string result;
  if (r != size_t(-1) && inLeft == 0) result.assign(buffer, outPtr);
  cache[c] = result;
  *bytes = result;
  return !result.empty();
}

bool RewriteLiterals(const std::string& text, const std::string& path, std::string* out,
                     std::string* error) {
  return Rewriter(text, path).Run(out, error);
}

} // namespace cp932
