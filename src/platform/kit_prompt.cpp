// The modal one-line text entry: typed text (through SDL's text input, so an input method
// works) is collected as CP932 within a byte limit and drawn with a caret over a frozen copy
// of the screen until Enter, Esc (when allowed) or the window closing. A label, when given,
// stands in lines under the entry, both on a black band of their own (nothing under it shows
// through) just as wide as they are, so that the screen above the entry (what the player chose
// the entry for) stays in view.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"
#include "kit_text.h"

namespace kit {

void AppendTypedText(std::string* cp932, const std::string& utf8, int maxBytes) {
  std::string converted = Utf8ToCp932(utf8);
  size_t limit = maxBytes > 0 ? static_cast<size_t>(maxBytes) : 0;
  size_t i = 0;
  while (i < converted.size()) {
    unsigned char c = static_cast<unsigned char>(converted[i]);
    size_t n = static_cast<size_t>(Cp932CharBytes(c));
    if (i + n > converted.size()) break; // half a character: never kept
    if (c < 0x20 || c == 0x7F) { // control characters are not text
      i += n;
      continue;
    }
    if (cp932->size() + n > limit) break;
    cp932->append(converted, i, n);
    i += n;
  }
}

void EraseLastCharacter(std::string* cp932) {
  // Walk from the start: a trail byte can look like a lead byte, so only a forward walk finds
  // where the last character begins.
  size_t last = 0, i = 0;
  while (i < cp932->size()) {
    last = i;
    i += static_cast<size_t>(Cp932CharBytes(static_cast<unsigned char>((*cp932)[i])));
  }
  cp932->resize(cp932->empty() ? 0 : last);
}

namespace {

constexpr int kCaretBlinkFrames = 30;     // caret shown and hidden for this many frames each
constexpr int kRepeatDelayFrames = 30;    // Backspace held this long starts repeating
constexpr int kRepeatIntervalFrames = 4;
constexpr long kHeadlessFrameLimit = 1800; // an unattended entry ends after 30 s of frames

// Keys seen as edges: a key already held when the entry opens does not count until released.
struct KeyEdge {
  int code;
  bool was;
  int heldFrames;
};

bool Pressed(KeyEdge* key) {
  bool now = IsKeyDown(key->code) != 0;
  bool edge = now && !key->was;
  key->heldFrames = now ? key->heldFrames + 1 : 0;
  key->was = now;
  return edge;
}

bool Repeating(const KeyEdge& key) {
  return key.heldFrames > kRepeatDelayFrames &&
         (key.heldFrames - kRepeatDelayFrames) % kRepeatIntervalFrames == 0;
}

void DrawCaret(int x, int y, int height) {
  for (int row = std::max(0, y); row < std::min(kScreenHeight, y + height); ++row)
    for (int col = std::max(0, x); col < std::min(kScreenWidth, x + 2); ++col)
      BlendPixel(&g_BackBuffer[row * kScreenWidth + col], 255, 255, 255, 255);
}

constexpr int kBandMargin = 8;         // the band reaches this far around the entry and label
constexpr int kLabelColour = 0xFFE080; // a warm yellow, apart from the white of the typed text
constexpr int kLabelGap = 4;           // between the entry's line and the label's first line
constexpr int kLabelLines = 4;

// The label's lines: it is cut at line ends ('\n').
int LabelLines(const char* label, std::string lines[kLabelLines]) {
  int count = 0;
  for (const char* p = label; *p != '\0' && count < kLabelLines; ++count) {
    const char* end = std::strchr(p, '\n');
    if (end == nullptr) end = p + std::strlen(p);
    lines[count].assign(p, end);
    p = *end == '\n' ? end + 1 : end;
  }
  return count;
}

// The band over the box [left, right) x [top, bottom), reaching kBandMargin beyond it: opaque
// black, so that no letter of what lies under it shows through between the label's.
void DrawBand(int left, int top, int right, int bottom) {
  const int x0 = std::max(0, left - kBandMargin), x1 = std::min(kScreenWidth, right + kBandMargin);
  const int y0 = std::max(0, top - kBandMargin), y1 = std::min(kScreenHeight, bottom + kBandMargin);
  for (int row = y0; row < y1; ++row)
    std::fill(g_BackBuffer + row * kScreenWidth + x0, g_BackBuffer + row * kScreenWidth + x1, 0u);
}

void DrawEntry(int x, int y, const char* label, const std::string& text, bool caretShown) {
  DrawState saved = g_DrawState;
  g_DrawState = DrawState(); // the entry draws opaque and untinted whatever the game set
  int font = DefaultFontHandle();
  const int line = FontPixelSize(font);
  std::string lines[kLabelLines];
  const int count = label != nullptr ? LabelLines(label, lines) : 0;
  if (count > 0) {
    // The entry's room: what is typed and the caret after it.
    int right = x + MeasureCp932Text(text.c_str(), font) + 2;
    for (int i = 0; i < count; ++i)
      right = std::max(right, x + MeasureCp932Text(lines[i].c_str(), font));
    const int labelTop = y + line + kLabelGap;
    // From the screen's left edge, so that no letter of what lies under it peeks out at the left.
    DrawBand(kBandMargin, y, right, labelTop + count * line);
    for (int i = 0; i < count; ++i)
      DrawCp932Text(x, labelTop + i * line, lines[i].c_str(), kLabelColour, 0x000000, font);
  }
  DrawCp932Text(x, y, text.c_str(), 0xFFFFFF, 0x000000, font);
  if (caretShown) DrawCaret(x + MeasureCp932Text(text.c_str(), font), y, FontPixelSize(font));
  g_DrawState = saved;
}

int Finish(char* buffer, const std::string& text, int result) {
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return result;
}

} // namespace
} // namespace kit

int PromptTextInput(int x, int y, int maxBytes, char* buffer, int cancel, const char* label) {
  if (!buffer) return -1;
  if (maxBytes < 0) maxBytes = 0;
  std::string text;
  // Nothing can type in a headless run without an input script: the entry is left empty.
  if (kit::IsHeadless() && !kit::HasActiveInputScript())
    return kit::Finish(buffer, text, 1);

  std::vector<uint32_t> screen(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer));
  kit::KeyEdge enter{KEY_RETURN, IsKeyDown(KEY_RETURN) != 0, 0};
  kit::KeyEdge escape{KEY_ESCAPE, IsKeyDown(KEY_ESCAPE) != 0, 0};
  kit::KeyEdge back{KEY_BACK, IsKeyDown(KEY_BACK) != 0, 0};

  bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  bool wasActive = video && SDL_IsTextInputActive();
  if (video) {
    SDL_Rect area{x, y, kit::kScreenWidth - x, kit::FontPixelSize(kit::DefaultFontHandle())};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
  }

  int result = 0;
  for (long frame = 0; result == 0; ++frame) {
    std::string typed;
    bool open = kit::PumpEvents(&typed);
    kit::AppendTypedText(&text, typed, maxBytes);
    bool enterEdge = kit::Pressed(&enter);
    bool escapeEdge = kit::Pressed(&escape);
    bool backEdge = kit::Pressed(&back);
    if (backEdge || kit::Repeating(back)) kit::EraseLastCharacter(&text);
    if (!open) {
      text.clear();
      result = -1;
    } else if (enterEdge) {
      result = 1;
    } else if (escapeEdge && cancel == 1) {
      text.clear();
      result = 2;
    } else if (kit::IsHeadless() && frame >= kit::kHeadlessFrameLimit) {
      result = 1;
    }
    std::copy(screen.begin(), screen.end(), kit::g_BackBuffer);
    if (result == 0) {
      kit::DrawEntry(x, y, label, text, (frame / kit::kCaretBlinkFrames) % 2 == 0);
      PresentBackBuffer();
    }
  }

  if (video && !wasActive) SDL_StopTextInput();
  return kit::Finish(buffer, text, result);
}
