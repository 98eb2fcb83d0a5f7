// Conversions between the game's CP932 bytes and the UTF-8 / UTF-32 the machine uses (file
// names, fonts, the window caption, typed text). Bytes that do not convert become a replacement
// character ('?' towards CP932, U+FFFD towards Unicode) instead of stopping the conversion.
#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "kit_internal.h"

namespace kit {
namespace {

// One converter per direction, opened on first use and kept: opening a converter costs far
// more than a short conversion, and text is converted many times per frame.
iconv_t OpenConverter(const char* to, const char* from) { return iconv_open(to, from); }

iconv_t Cp932ToUtf8Converter() {
  static iconv_t cd = OpenConverter("UTF-8", "CP932");
  return cd;
}

iconv_t Utf8ToCp932Converter() {
  static iconv_t cd = OpenConverter("CP932", "UTF-8");
  return cd;
}

bool IsAscii(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

// Bytes in the UTF-8 sequence starting with this byte (1 for a stray byte).
size_t Utf8SequenceBytes(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// Runs the converter over the whole input. At a byte it cannot convert it appends
// `replacement` and skips `skipOnError(at)` bytes; an incomplete sequence at the end becomes
// one replacement.
template <typename Skip>
std::string Convert(iconv_t cd, const char* text, size_t length, const char* replacement,
                    Skip skipOnError) {
  std::string out;
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter on this machine: keep ASCII, replace the rest.
    for (size_t i = 0; i < length; ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) out.push_back(static_cast<char>(c));
      else out += replacement;
    }
    return out;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.reserve(length * 2 + 8);
  char chunk[512];
  char* in = const_cast<char*>(text);
  size_t inLeft = length;
  while (inLeft > 0) {
    char* dst = chunk;
    size_t dstLeft = sizeof chunk;
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(chunk, static_cast<size_t>(dst - chunk));
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    if (errno == EINVAL) { // truncated sequence at the end
      out += replacement;
      break;
    }
    // EILSEQ or anything else: replace and move on.
    out += replacement;
    size_t skip = skipOnError(static_cast<const char*>(in), inLeft);
    if (skip < 1) skip = 1;
    if (skip > inLeft) skip = inLeft;
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state (none for these encodings, but harmless).
  char* dst = chunk;
  size_t dstLeft = sizeof chunk;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(chunk, static_cast<size_t>(dst - chunk));
  return out;
}

} // namespace

int Cp932CharBytes(unsigned char lead) {
  return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

size_t Cp932FitLength(const char* text, size_t maxBytes) {
  if (!text) return 0;
  size_t i = 0;
  while (text[i] != '\0') {
    size_t n = static_cast<size_t>(Cp932CharBytes(static_cast<unsigned char>(text[i])));
    if (n == 2 && text[i + 1] == '\0') break; // a lead byte with its trail byte missing
    if (i + n > maxBytes) break;
    i += n;
  }
  return i;
}

void CopyAsCp932(const std::string& utf8, char* buffer, int capacity) {
  const std::string cp932 = Utf8ToCp932(utf8);
  const size_t length = Cp932FitLength(cp932.c_str(), size_t(capacity - 1));
  std::memcpy(buffer, cp932.data(), length);
  buffer[length] = '\0';
}

std::string Cp932ToUtf8(const char* text) {
  if (!text) return std::string();
  size_t length = std::strlen(text);
  if (IsAscii(text, length)) return std::string(text, length);
  // A bad pair drops only its lead byte, so an ASCII byte after it survives.
  return Convert(Cp932ToUtf8Converter(), text, length, "\xEF\xBF\xBD",
                 [](const char*, size_t) { return size_t(1); });
}

std::string Utf8ToCp932(const std::string& text) {
  if (IsAscii(text.data(), text.size())) return text;
  // A character CP932 lacks is replaced whole, not byte by byte.
  return Convert(Utf8ToCp932Converter(), text.data(), text.size(), "?",
                 [](const char* at, size_t) {
                   return Utf8SequenceBytes(static_cast<unsigned char>(*at));
                 });
}

std::u32string Cp932ToUtf32(const char* text) {
  std::u32string out;
  if (!text) return out;
  std::string utf8 = Cp932ToUtf8(text);
  out.reserve(utf8.size());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* end = p + utf8.size();
  while (p < end) {
    unsigned char c = *p;
    size_t n = Utf8SequenceBytes(c);
    if (n == 1 || p + n > end) {
      out.push_back(c < 0x80 ? char32_t(c) : char32_t(0xFFFD));
      ++p;
      continue;
    }
    char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      if ((p[k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++p;
      continue;
    }
    out.push_back(cp);
    p += n;
  }
  return out;
}

} // namespace kit
