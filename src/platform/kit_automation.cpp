// Test automation: the switches read from the environment, the input script, frame capture and
// the end after a number of presented frames. None of this is a player feature.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"

namespace kit {

namespace {

Automation ReadAutomation() {
  Automation a;
  // Reads the environment; GetAutomation calls this only once. Headless is on for any non-empty
  // value except exactly "0", so "1", "no" and even "00" all turn it on.
  const char* headless = std::getenv("POKERONE_HEADLESS");
  a.headless = headless != nullptr && headless[0] != '\0' && std::strcmp(headless, "0") != 0;
  if (const char* input = std::getenv("POKERONE_INPUT")) a.inputScript = input;
  if (const char* capture = std::getenv("POKERONE_CAPTURE")) a.captureSpec = capture;
  if (const char* exitAfter = std::getenv("POKERONE_EXIT_AFTER")) {
    char* end = nullptr;
    // strtoll reports overflow only through errno (ERANGE), so a leftover errno from an earlier
    // call must not reject a good value.
    errno = 0;
    long long n = std::strtoll(exitAfter, &end, 10);
    // The whole string must be a positive decimal number: "12abc" fails on *end, "" fails on end
    // == exitAfter, and "0" or "-5" fail on n > 0. A rejected value leaves exitAfter untouched.
    if (errno == 0 && end != exitAfter && *end == '\0' && n > 0) a.exitAfter = n;
  }
  return a;
}

// ---- Small parsing helpers over one line ----
void SkipSpaces(const std::string& s, size_t* pos) {
  while (*pos < s.size() && (s[*pos] == ' ' || s[*pos] == '\t' || s[*pos] == '\r')) ++*pos;
}

std::string NextWord(const std::string& s, size_t* pos) {
  SkipSpaces(s, pos);
  size_t start = *pos;
  while (*pos < s.size() && s[*pos] != ' ' && s[*pos] != '\t' && s[*pos] != '\r') ++*pos;
  return s.substr(start, *pos - start);
}

// A whole word as a number: decimal, or hexadecimal after 0x; optional minus sign.
bool ParseNumber(const std::string& word, long long lo, long long hi, long long* out) {
  // A leading '+' or '-' is taken before an optional 0x prefix. For example "-0x10" gives -16, "+"
  // alone fails, and "0x" alone stays decimal and fails on the 'x'.
  if (word.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (word[0] == '-' || word[0] == '+') {
    negative = word[0] == '-';
    i = 1;
  }
  int base = 10;
  // The size test asks for at least one digit after "0x".
  if (word.size() > i + 2 && word[i] == '0' && (word[i + 1] == 'x' || word[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= word.size()) return false;
  long long value = 0;
  for (; i < word.size(); ++i) {
    char c = word[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    if (digit >= base) return false;
    value = value * base + digit;
    // The value is checked after every digit, so a long word is rejected before it can overflow.
    // 2^40 * 16 + 15 still fits in a long long.
    if (value > (1LL << 40)) return false;
  }
  if (negative) value = -value;
  // The bounds are checked after the sign is applied, so lo may be negative, as for stick values.
  if (value < lo || value > hi) return false;
  *out = value;
  return true;
}

// "N" or "A-B" with 1 <= A <= B.
bool ParseFrameRange(const std::string& word, long long* first, long long* last) {
  constexpr long long kMaxFrame = 1LL << 40;
  // The split is at the first dash. A negative frame like "-5" leaves an empty first half and
  // fails, and "5-3" fails on first <= last.
  size_t dash = word.find('-');
  if (dash == std::string::npos) {
    if (!ParseNumber(word, 1, kMaxFrame, first)) return false;
    *last = *first;
    return true;
  }
  return ParseNumber(word.substr(0, dash), 1, kMaxFrame, first) &&
         ParseNumber(word.substr(dash + 1), 1, kMaxFrame, last) && *first <= *last;
}

// "N" or "A-B" with 0 <= A <= B: a count of message pumps since the last present.
bool ParsePumpRange(const std::string& word, long long* first, long long* last) {
  constexpr long long kMaxPumps = 1LL << 40;
  size_t dash = word.find('-');
  if (dash == std::string::npos) {
    // 0 is allowed: PresentBackBuffer resets the pump count to 0 and ProcessMessage raises it
    // before pumping, so 0 matches reads made before the first pump after a present.
    if (!ParseNumber(word, 0, kMaxPumps, first)) return false;
    *last = *first;
    return true;
  }
  return ParseNumber(word.substr(0, dash), 0, kMaxPumps, first) &&
         ParseNumber(word.substr(dash + 1), 0, kMaxPumps, last) && *first <= *last;
}

// The rest of the line as text: a quoted string with \" \\ \n escapes, or the bare rest.
bool ParseTextArgument(const std::string& s, size_t* pos, std::string* out) {
  SkipSpaces(s, pos);
  if (*pos >= s.size()) return false;
  if (s[*pos] != '"') {
    // A bare value keeps its inner spaces and any '#' as text, and only trailing blanks are
    // trimmed. SkipSpaces left a non-blank at *pos, so the result has at least one character.
    size_t end = s.find_last_not_of(" \t\r");
    *out = s.substr(*pos, end + 1 - *pos);
    *pos = s.size();
    return true;
  }
  // In quoted form "\n" becomes a newline and any other escaped character stands for itself, so \t
  // gives 't'. The position is left just after the closing quote so the caller can check what
  // follows.
  ++*pos;
  out->clear();
  while (*pos < s.size()) {
    char c = s[(*pos)++];
    if (c == '"') return true;
    if (c == '\\' && *pos < s.size()) {
      char e = s[(*pos)++];
      c = e == 'n' ? '\n' : e;
    }
    out->push_back(c);
  }
  return false; // no closing quote
}

bool ParseScriptLine(const std::string& line, InputScriptEntry* entry, bool* empty,
                     std::string* why) {
  // Grammar: frame|frames RANGE [pumps RANGE] then key N, pad BITS, stick X Y or text TEXT, then
  // an optional '#' comment. For example "frames 10-12 pumps 2 key 0x20" gives frames 10..12,
  // pumps 2..2, key 32. On an empty or comment line the entry is left untouched.
  size_t pos = 0;
  std::string first = NextWord(line, &pos);
  *empty = first.empty() || first[0] == '#';
  if (*empty) return true;
  if (first != "frame" && first != "frames") {
    *why = "expected 'frame' or 'frames'";
    return false;
  }
  if (!ParseFrameRange(NextWord(line, &pos), &entry->first, &entry->last)) {
    *why = "bad frame number or range";
    return false;
  }
  std::string kind = NextWord(line, &pos);
  if (kind == "pumps") {
    entry->hasPumps = true;
    if (!ParsePumpRange(NextWord(line, &pos), &entry->pumpFirst, &entry->pumpLast)) {
      *why = "bad pump count or range";
      return false;
    }
    kind = NextWord(line, &pos);
  }
  long long a = 0, b = 0;
  if (kind == "key") {
    entry->kind = InputScriptEntry::Key;
    if (!ParseNumber(NextWord(line, &pos), 0, kKeyCodeCount - 1, &a)) {
      *why = "key code must be 0..255";
      return false;
    }
    entry->value = int(a);
  } else if (kind == "pad") {
    entry->kind = InputScriptEntry::Pad;
    if (!ParseNumber(NextWord(line, &pos), 0, 0xFFFFFFFFLL, &a)) {
      *why = "pad bits must be 0..0xFFFFFFFF";
      return false;
    }
    // Values above INT_MAX keep their 32-bit pattern in the int. ComputeScriptFrame only ORs these
    // bits.
    entry->value = int(uint32_t(a));
  } else if (kind == "stick") {
    entry->kind = InputScriptEntry::Stick;
    if (!ParseNumber(NextWord(line, &pos), -1000, 1000, &a) ||
        !ParseNumber(NextWord(line, &pos), -1000, 1000, &b)) {
      *why = "stick values must be -1000..1000";
      return false;
    }
    entry->stickX = int(a);
    entry->stickY = int(b);
  } else if (kind == "text") {
    entry->kind = InputScriptEntry::Text;
    if (!ParseTextArgument(line, &pos, &entry->text)) {
      *why = "text needs a value (an unterminated quote?)";
      return false;
    }
  } else {
    *why = "expected key, pad, stick or text";
    return false;
  }
  // After a bare text nothing is left. After anything else, an extra word such as the 6 in "key 5
  // 6" is an error unless it starts a comment.
  std::string rest = NextWord(line, &pos);
  if (!rest.empty() && rest[0] != '#') {
    *why = "unexpected '" + rest + "'";
    return false;
  }
  return true;
}

// ---- The active script ----
struct ActiveScript {
  bool active = false;
  InputScript script;
  // Holds one flag per script entry, sized in SetActiveInputScript. Only entries of kind Text use
  // their flag.
  std::vector<bool> delivered; // per entry: scripted text already typed
  // The -1 start values never match a real frame (at least 1) or pump count (at least 0), so the
  // first CurrentScriptFrame call always computes.
  long long frame = -1;        // frame of `state`
  long long pumps = -1;        // message pumps since the present of `state`
  ScriptFrame state;
};
ActiveScript g_Script;

// ---- Capture ----
struct ActiveCapture {
  bool active = false;
  CaptureList list;
};
ActiveCapture g_Capture;

bool ReadTextFile(const std::string& path, std::string* out) {
  // The file is read in binary, so CR bytes stay in the text. SkipSpaces treats CR as a blank, so
  // CRLF scripts parse.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char chunk[4096];
  size_t n;
  out->clear();
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out->append(chunk, n);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

void PutLittleEndian(unsigned char* p, uint32_t v, int bytes) {
  // Writes the low byte first. For example v = 54 with 4 bytes gives 36 00 00 00 in hexadecimal.
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

} // namespace

const Automation& GetAutomation() {
  // A function-local static: the environment is read at the first call only, and later changes to
  // it are not seen.
  static const Automation automation = ReadAutomation();
  return automation;
}

bool IsHeadless() { return GetAutomation().headless; }

bool ParseInputScript(const std::string& source, InputScript* out, std::string* error) {
  out->entries.clear();
  size_t start = 0;
  int lineNumber = 0;
  // "<=" also parses a last line that has no newline. A trailing newline yields one empty final
  // line, which is skipped as empty.
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    ++lineNumber;
    // lineNumber counts blank and comment lines too, so error messages match the file's own line
    // numbers.
    std::string line = source.substr(start, end - start);
    InputScriptEntry entry;
    bool empty = false;
    std::string why;
    if (!ParseScriptLine(line, &entry, &empty, &why)) {
      if (error != nullptr)
        *error = "input script line " + std::to_string(lineNumber) + ": " + why;
      // All or nothing: a single bad line leaves no entries at all.
      out->entries.clear();
      return false;
    }
    if (!empty) out->entries.push_back(entry);
    start = end + 1;
  }
  return true;
}

void ComputeScriptFrame(const InputScript& script, long long frame, long long pumps,
                        ScriptFrame* out) {
  *out = ScriptFrame();
  for (const InputScriptEntry& e : script.entries) {
    if (frame < e.first || frame > e.last) continue;
    if (e.hasPumps && (pumps < e.pumpFirst || pumps > e.pumpLast)) continue;
    switch (e.kind) {
    case InputScriptEntry::Key: out->keys[e.value] = true; break;
    case InputScriptEntry::Pad: out->padBits |= e.value; break;
    case InputScriptEntry::Stick:
      out->hasStick = true;
      out->stickX = e.stickX;
      out->stickY = e.stickY;
      break;
    case InputScriptEntry::Text: break;
    }
  }
}

void ComputeScriptFrame(const InputScript& script, long long frame, ScriptFrame* out) {
  // Uses pump count 0, so entries whose pumps range leaves out 0 never match here.
  ComputeScriptFrame(script, frame, 0, out);
}

void SetActiveInputScript(const InputScript& script) {
  // The whole state is reset, so a cached frame from a previous script is never returned.
  g_Script = ActiveScript();
  g_Script.active = true;
  g_Script.script = script;
  g_Script.delivered.assign(script.entries.size(), false);
}

void ClearActiveInputScript() { g_Script = ActiveScript(); }

bool HasActiveInputScript() { return g_Script.active; }

const ScriptFrame& CurrentScriptFrame() {
  // The frame being built is the next one, so before any present it is frame 1. The state is
  // recomputed only when the frame or the pump count has changed since the last call.
  long long frame = PresentedFrames() + 1;
  long long pumps = MessagePumpsSincePresent();
  if (g_Script.frame != frame || g_Script.pumps != pumps) {
    ComputeScriptFrame(g_Script.script, frame, pumps, &g_Script.state);
    g_Script.frame = frame;
    g_Script.pumps = pumps;
  }
  return g_Script.state;
}

std::string TakeScriptedText() {
  std::string typed;
  if (!g_Script.active) return typed;
  long long frame = PresentedFrames() + 1;
  for (size_t i = 0; i < g_Script.script.entries.size(); ++i) {
    const InputScriptEntry& e = g_Script.script.entries[i];
    // Each text entry is typed once, at the first call on or after its first frame. Its last frame
    // and any pumps range are ignored, so text for frame 5 first asked for at frame 9 is typed
    // then.
    if (e.kind != InputScriptEntry::Text || g_Script.delivered[i] || frame < e.first) continue;
    g_Script.delivered[i] = true;
    typed += e.text;
  }
  return typed;
}

bool ParseCaptureList(const std::string& source, CaptureList* out, std::string* error) {
  *out = CaptureList();
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "capture list: " + why;
    *out = CaptureList();
    return false;
  };
  // The split is at the first colon, so the path may contain colons but the frame list cannot. For
  // example "10-30/10,50:shot%03d.bmp" gives the ranges 10..30 every 10 frames and frame 50 alone.
  size_t colon = source.find(':');
  if (colon == std::string::npos) return fail("expected <frames>:<path>");
  std::string frames = source.substr(0, colon);
  out->pathPattern = source.substr(colon + 1);
  if (out->pathPattern.empty()) return fail("empty path");
  size_t start = 0;
  while (start <= frames.size()) {
    size_t comma = frames.find(',', start);
    if (comma == std::string::npos) comma = frames.size();
    std::string item = frames.substr(start, comma - start);
    CaptureList::Range range;
    size_t slash = item.find('/');
    if (slash != std::string::npos) {
      // The step must be at least 1, since CaptureWantsFrame divides by it.
      if (!ParseNumber(item.substr(slash + 1), 1, 1LL << 40, &range.step))
        return fail("bad step in '" + item + "'");
      item.resize(slash);
    }
    if (!ParseFrameRange(item, &range.first, &range.last))
      return fail("bad frame or range '" + item + "'");
    out->ranges.push_back(range);
    start = comma + 1;
  }
  // Only %%, and at most one frame-number conversion %d / %Nd / %0Nd, are allowed in the path.
  int conversions = 0;
  const std::string& p = out->pathPattern;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '%') continue;
    if (i + 1 < p.size() && p[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < p.size() && j - i <= 2 && p[j] >= '0' && p[j] <= '9') ++j;
    if (j >= p.size() || p[j] != 'd') return fail("only %d, %Nd or %0Nd may appear in the path");
    ++conversions;
    i = j;
  }
  // CapturePathForFrame would put the frame number at every conversion.
  if (conversions > 1) return fail("at most one frame number in the path");
  return true;
}

bool CaptureWantsFrame(const CaptureList& list, long long frame) {
  for (const CaptureList::Range& r : list.ranges)
    if (frame >= r.first && frame <= r.last && (frame - r.first) % r.step == 0) return true;
  return false;
}

std::string CapturePathForFrame(const CaptureList& list, long long frame) {
  std::string out;
  const std::string& p = list.pathPattern;
  // For example, frame 42 turns "shot%04d.bmp" into "shot0042.bmp", "%4d" into "  42" and "%%"
  // into "%". The width loop here relies on the check in ParseCaptureList.
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] != '%') {
      out.push_back(p[i]);
      continue;
    }
    if (i + 1 < p.size() && p[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool zeros = j < p.size() && p[j] == '0';
    int width = 0;
    while (j < p.size() && p[j] >= '0' && p[j] <= '9') width = width * 10 + (p[j++] - '0');
    std::string digits = std::to_string(frame);
    if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), zeros ? '0' : ' ');
    out += digits;
    // The loop's ++i then steps past the 'd'.
    i = j; // the 'd'
  }
  return out;
}

bool WriteBackBufferBmp(const std::string& utf8Path) {
  constexpr int kRowBytes = kScreenWidth * 3; // 1920: already a multiple of 4
  constexpr uint32_t kPixelBytes = uint32_t(kRowBytes) * kScreenHeight;
  // The rest of the header starts as zero, which leaves compression and the colour counts at 0.
  // This makes an uncompressed 24-bit image.
  unsigned char header[54] = {'B', 'M'};
  PutLittleEndian(header + 2, 54 + kPixelBytes, 4);
  PutLittleEndian(header + 10, 54, 4);
  PutLittleEndian(header + 14, 40, 4);
  PutLittleEndian(header + 18, kScreenWidth, 4);
  PutLittleEndian(header + 22, kScreenHeight, 4);
  PutLittleEndian(header + 26, 1, 2);
  PutLittleEndian(header + 28, 24, 2);
  PutLittleEndian(header + 34, kPixelBytes, 4);
  PutLittleEndian(header + 38, 2835, 4); // 72 dpi
  PutLittleEndian(header + 42, 2835, 4);
  std::vector<unsigned char> pixels(kPixelBytes);
  for (int y = 0; y < kScreenHeight; ++y) {
    // BMP stores rows bottom-up, so the file's first row is the screen's last row.
    const uint32_t* src = g_BackBuffer + (kScreenHeight - 1 - y) * kScreenWidth;
    unsigned char* dst = pixels.data() + size_t(y) * kRowBytes;
    for (int x = 0; x < kScreenWidth; ++x) {
      // The low byte goes first, so a back-buffer pixel with red in bits 16-23 is written as blue,
      // green, red, the order BMP expects.
      dst[3 * x] = static_cast<unsigned char>(src[x]);
      dst[3 * x + 1] = static_cast<unsigned char>(src[x] >> 8);
      dst[3 * x + 2] = static_cast<unsigned char>(src[x] >> 16);
    }
  }
  std::FILE* f = std::fopen(utf8Path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header &&
            std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
  // Buffered data may fail only when the file is flushed at fclose, so its result counts as well.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

bool PrepareAutomation(std::string* error) {
  const Automation& a = GetAutomation();
  // The first failure stops the start, and its message goes into *error.
  if (!PrepareStartDate(error)) return false;
  const char* exitAfter = std::getenv("POKERONE_EXIT_AFTER");
  // The variable is read again because exitAfter alone does not tell an unset variable from a
  // rejected one.
  if (exitAfter != nullptr && exitAfter[0] != '\0' && a.exitAfter < 0) {
    *error = "POKERONE_EXIT_AFTER must be a number of frames from 1 up";
    return false;
  }
  if (!a.inputScript.empty()) {
    std::string source;
    if (!ReadTextFile(a.inputScript, &source)) {
      *error = "cannot read the input script " + a.inputScript;
      return false;
    }
    InputScript script;
    if (!ParseInputScript(source, &script, error)) return false;
    SetActiveInputScript(script);
  }
  if (!a.captureSpec.empty()) {
    // On failure ParseCaptureList empties the list and capture stays inactive.
    if (!ParseCaptureList(a.captureSpec, &g_Capture.list, error)) return false;
    g_Capture.active = true;
  }
  return true;
}

void ApplyFrameAutomation(long long presentedFrames) {
  // PresentBackBuffer has already counted this present, so the first present is frame 1 and its
  // back buffer is the one just shown. A failed capture is only reported, and the run goes on.
  if (g_Capture.active && CaptureWantsFrame(g_Capture.list, presentedFrames)) {
    std::string path = CapturePathForFrame(g_Capture.list, presentedFrames);
    if (!WriteBackBufferBmp(path)) std::fprintf(stderr, "pokerone: cannot write %s\n", path.c_str());
  }
  long long exitAfter = GetAutomation().exitAfter;
  // With POKERONE_EXIT_AFTER=100 the program ends with code 0 right after the 100th present and
  // its capture.
  if (exitAfter > 0 && presentedFrames >= exitAfter) ExitProgram(0);
}

} // namespace kit
