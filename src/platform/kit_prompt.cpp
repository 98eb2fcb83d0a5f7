// The modal one-line text entry: typed text (through SDL's text input, so an input method
// works) is collected as CP932 within a byte limit and drawn with a caret over a frozen copy
// of the screen until Enter, Esc (when allowed) or the window closing. A label, when given,
// stands on the line above the entry, both on a dark band that keeps them legible over any
// screen.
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

constexpr int kBandMargin = 8;        // the band reaches this far around the label and entry
constexpr int kBandOpacity = 200;     // of 255
constexpr int kLabelColour = 0xFFE080; // a warm yellow, apart from the white of the typed text

// The band from the label's line (or the entry's alone) down to the entry's, over the screen's
// width less x on either side.
void DrawBand(int x, int top, int bottom) {
  const int left = std::max(0, x - kBandMargin);
  const int right = std::min(kScreenWidth, kScreenWidth - x + kBandMargin);
  for (int row = std::max(0, top - kBandMargin); row < std::min(kScreenHeight, bottom + kBandMargin);
       ++row)
    for (int col = left; col < right; ++col)
      BlendPixel(&g_BackBuffer[row * kScreenWidth + col], 0, 0, 0, kBandOpacity);
}

void DrawEntry(int x, int y, const char* label, const std::string& text, bool caretShown) {
  DrawState saved = g_DrawState;
  g_DrawState = DrawState(); // the entry draws opaque and untinted whatever the game set
  int font = DefaultFontHandle();
  const int line = FontPixelSize(font);
  if (label != nullptr && label[0] != '\0') {
    const int labelY = y - line - kBandMargin;
    DrawBand(x, labelY, y + line);
    DrawCp932Text(x, labelY, label, kLabelColour, 0x000000, font);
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
