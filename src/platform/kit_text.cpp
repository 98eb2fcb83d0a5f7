// Fonts and text drawing on FreeType and fontconfig.
//
// A font is a face chain (the requested face when the machine has it, then RocknRoll One, then
// Motoya L Maruberi for the characters it lacks, then whatever fontconfig offers for Japanese),
// a pixel size, a thickness drawn by emboldening the outlines and a type: odd types carry an
// edge (a stroke about one pixel wide drawn under the body), types from 2 up are anti-aliased.
// Every glyph is rendered once per font and kept as coverage bitmaps of body and edge; drawing
// blends those into the back buffer through BlendPixel, so blend mode and tint apply to text.
//
// The screens place their texts for a Japanese face whose characters sit in cells: a
// full-width character advances by the font size, a half-width one (ASCII, half-width kana) by
// half of it, and kana are set proportionally, as the proportional faces the game asks for
// set them. Our faces are wider, so every glyph is fitted to its cell: a glyph wider than its
// cell is narrowed to it, a narrower one is centred in it, a kana takes its own ink width plus
// a little space on each side. Pens move in 1/64 pixels so that half cells of odd sizes add up.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include "kit.h"
#include "kit_image.h"
#include "kit_internal.h"
#include "kit_text.h"

namespace kit {
namespace {

constexpr int kFormatBufferBytes = 1024;
constexpr int kMaxFontSize = 256;
constexpr int kMaxThickness = 9;
constexpr int kEdgeRadius26_6 = 64; // one pixel

// Families tried after the requested face, in order.
constexpr const char* kFallbackFamilies[] = {"RocknRoll One", "MotoyaLMaru"};

struct CoverageBitmap {
  int left = 0, top = 0; // offset of the top-left pixel from the pen on the baseline
  int width = 0, height = 0;
  std::vector<uint8_t> pixels; // width * height, 0..255
};

struct Glyph {
  FT_Pos advance = 0; // 1/64 pixels
  CoverageBitmap body;
  CoverageBitmap edge;
};

struct LoadedFace {
  std::string path;
  FT_Face face = nullptr;
  int pixelSize = 0; // size last set on the face
};

struct Font {
  std::string faceName; // as requested, UTF-8
  int size = 16;
  int thickness = 0;
  int type = 0;
  bool hasEdge = false;
  bool antiAliased = false;
  FT_Pos strength = 0;            // emboldening, 26.6 pixels
  int ascent = 0;                 // baseline below the top of the line box, pixels
  std::vector<LoadedFace*> chain; // faces in the order they are asked for a character
  std::unordered_map<char32_t, Glyph> glyphs;
};

struct TextState {
  bool started = false;
  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
  std::vector<std::unique_ptr<LoadedFace>> faces;
  std::vector<std::unique_ptr<Font>> fonts;
  // The default font's settings and the font built from them (-1 until first use).
  std::string defaultFace;
  int defaultSize = 16;
  int defaultThickness = 0;
  int defaultType = 0;
  int defaultHandle = -1;
};
TextState g_Text;
// DefaultFontGeneration(): counts the changes of the default font's settings and of the text
// system's start and stop.
int g_DefaultFontGeneration = 0;

// ---- Faces ----

LoadedFace* OpenFaceFile(const std::string& path, int index) {
  for (auto& f : g_Text.faces)
    if (f->path == path) return f.get();
  FT_Face face = nullptr;
  if (FT_New_Face(g_Text.library, path.c_str(), index, &face) != 0) return nullptr;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  auto loaded = std::make_unique<LoadedFace>();
  loaded->path = path;
  loaded->face = face;
  g_Text.faces.push_back(std::move(loaded));
  return g_Text.faces.back().get();
}

bool FamilyMatches(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  return false;
}

// Asks fontconfig for a family (or, with `family` null, for any face suited to Japanese).
// With `exact` the answer counts only when it really is that family: fontconfig always
// answers with something.
LoadedFace* FindFace(const char* family, bool exact) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  else FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return nullptr;
  LoadedFace* loaded = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
      (!exact || FamilyMatches(font, family))) {
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    loaded = OpenFaceFile(reinterpret_cast<const char*>(file), index);
  }
  FcPatternDestroy(font);
  return loaded;
}

void AddToChain(std::vector<LoadedFace*>* chain, LoadedFace* face) {
  if (face && std::find(chain->begin(), chain->end(), face) == chain->end())
    chain->push_back(face);
}

std::vector<LoadedFace*> ResolveChain(const std::string& faceName) {
  std::vector<LoadedFace*> chain;
  if (!faceName.empty()) AddToChain(&chain, FindFace(faceName.c_str(), true));
  for (const char* family : kFallbackFamilies) AddToChain(&chain, FindFace(family, true));
  AddToChain(&chain, FindFace(nullptr, false));
  return chain;
}

void SetFaceSize(LoadedFace* face, int size) {
  if (face->pixelSize == size) return;
  FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(size));
  face->pixelSize = size;
}

// ---- Glyph rendering ----

void CopyBitmap(FT_BitmapGlyph glyph, CoverageBitmap* out) {
  const FT_Bitmap& bm = glyph->bitmap;
  out->left = glyph->left;
  out->top = glyph->top;
  out->width = static_cast<int>(bm.width);
  out->height = static_cast<int>(bm.rows);
  out->pixels.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height), 0);
  for (int row = 0; row < out->height; ++row) {
    // A negative pitch stores the rows bottom-up.
    int memoryRow = bm.pitch >= 0 ? row : out->height - 1 - row;
    const unsigned char* src =
        bm.buffer + static_cast<ptrdiff_t>(memoryRow) * (bm.pitch >= 0 ? bm.pitch : -bm.pitch);
    uint8_t* dst = out->pixels.data() + static_cast<size_t>(row) * out->width;
    for (int col = 0; col < out->width; ++col) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
      else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
        dst[col] = bm.num_grays == 256
                       ? src[col]
                       : static_cast<uint8_t>(src[col] * 255 / std::max(1, bm.num_grays - 1));
      else
        dst[col] = 0; // colour bitmaps are not drawn
    }
  }
}

// ---- Cells ----

bool IsHalfWidth(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }
bool IsKana(char32_t c) { return c >= 0x3041 && c <= 0x30FF; }

// Space a kana keeps on each side of its ink, in 1/64 of the size.
constexpr FT_Pos kKanaSideBearing = 4;

struct CellFit {
  FT_Pos advance = 0; // 1/64 pixels
  FT_Fixed squeeze = 0x10000; // horizontal scale of the outline, 16.16
  FT_Pos shift = 0;   // horizontal move of the outline after the scale, 1/64 pixels
};

// How the loaded outline of `c` goes into its cell at `size` pixels: `natural` is the face's
// own advance and [inkLeft, inkRight] the outline's horizontal extent, all in 1/64 pixels.
CellFit FitToCell(char32_t c, int size, FT_Pos natural, FT_Pos inkLeft, FT_Pos inkRight) {
  const FT_Pos em = FT_Pos(size) * 64;
  CellFit fit;
  if (IsKana(c) && inkRight > inkLeft) {
    const FT_Pos ink = inkRight - inkLeft;
    fit.advance = std::clamp(ink + 2 * em * kKanaSideBearing / 64, em / 2, em);
    if (ink > fit.advance) {
      fit.squeeze = FT_DivFix(fit.advance, ink);
      fit.shift = -FT_MulFix(inkLeft, fit.squeeze);
    } else {
      fit.shift = (fit.advance - ink) / 2 - inkLeft;
    }
    return fit;
  }
  fit.advance = IsHalfWidth(c) ? em / 2 : em;
  if (natural > fit.advance) fit.squeeze = FT_DivFix(fit.advance, natural);
  else fit.shift = (fit.advance - natural) / 2;
  return fit;
}

// Renders a glyph (possibly replaced) into `out`; false when the glyph cannot be rendered.
bool RenderBitmap(FT_Glyph* glyph, FT_Render_Mode mode, CoverageBitmap* out) {
  if (FT_Glyph_To_Bitmap(glyph, mode, nullptr, 1) != 0) return false;
  CopyBitmap(reinterpret_cast<FT_BitmapGlyph>(*glyph), out);
  return true;
}

// A one-pixel anti-aliased stroke is mostly partial coverage and reads as a faint halo;
// doubling its coverage gives the solid outline that keeps text legible on busy backgrounds.
void SharpenEdge(CoverageBitmap* edge) {
  for (uint8_t& c : edge->pixels) c = static_cast<uint8_t>(std::min(255, c * 2));
}

void RenderGlyph(Font& font, char32_t codepoint, Glyph* out) {
  if (font.chain.empty()) return;
  LoadedFace* face = font.chain.front();
  FT_UInt index = 0;
  for (LoadedFace* candidate : font.chain) {
    FT_UInt i = FT_Get_Char_Index(candidate->face, codepoint);
    if (i != 0) {
      face = candidate;
      index = i;
      break;
    }
  }
  SetFaceSize(face, font.size);
  FT_Int32 flags =
      FT_LOAD_NO_BITMAP | (font.antiAliased ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
  if (FT_Load_Glyph(face->face, index, flags) != 0) return;
  FT_GlyphSlot slot = face->face->glyph;
  // The face's unrounded advance (16.16 pixels) in 1/64 pixels.
  const FT_Pos natural = (slot->linearHoriAdvance + 512) >> 10;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
    out->advance = FitToCell(codepoint, font.size, natural, 0, 0).advance;
  } else {
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const CellFit fit = FitToCell(codepoint, font.size, natural, box.xMin, box.xMax);
    if (fit.squeeze != 0x10000) {
      FT_Matrix narrow = {fit.squeeze, 0, 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &narrow);
    }
    FT_Outline_Translate(&slot->outline, fit.shift, 0);
    // Emboldening widens the strokes in place; the cell stays as it is.
    if (font.strength > 0) FT_Outline_Embolden(&slot->outline, font.strength);
    out->advance = fit.advance;
  }

  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(slot, &glyph) != 0) return;
  FT_Render_Mode mode = font.antiAliased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
  if (font.hasEdge && glyph->format == FT_GLYPH_FORMAT_OUTLINE && g_Text.stroker) {
    FT_Glyph edge = nullptr;
    if (FT_Glyph_Copy(glyph, &edge) == 0) {
      // The outside border of the stroke is the body grown by the radius: the body drawn over
      // it leaves a ring of edge colour.
      if (FT_Glyph_StrokeBorder(&edge, g_Text.stroker, 0, 1) == 0 &&
          RenderBitmap(&edge, mode, &out->edge))
        SharpenEdge(&out->edge);
      FT_Done_Glyph(edge);
    }
  }
  RenderBitmap(&glyph, mode, &out->body);
  FT_Done_Glyph(glyph);
}

const Glyph& GlyphOf(Font& font, char32_t codepoint) {
  auto it = font.glyphs.find(codepoint);
  if (it != font.glyphs.end()) return it->second;
  Glyph& glyph = font.glyphs[codepoint];
  RenderGlyph(font, codepoint, &glyph);
  return glyph;
}

// ---- Fonts ----

Font* FontOf(int handle) {
  if (!g_Text.started || handle < 0 || handle >= static_cast<int>(g_Text.fonts.size()))
    return nullptr;
  return g_Text.fonts[static_cast<size_t>(handle)].get();
}

int MakeFont(const std::string& faceName, int size, int thickness, int type) {
  if (!g_Text.started) return -1;
  size = std::clamp(size, 1, kMaxFontSize);
  thickness = std::clamp(thickness, 0, kMaxThickness);
  // Fonts never change once made, so equal requests share one font and its glyph cache.
  for (size_t i = 0; i < g_Text.fonts.size(); ++i) {
    const Font& f = *g_Text.fonts[i];
    if (f.faceName == faceName && f.size == size && f.thickness == thickness && f.type == type)
      return static_cast<int>(i);
  }
  auto font = std::make_unique<Font>();
  font->faceName = faceName;
  font->size = size;
  font->thickness = thickness;
  font->type = type;
  font->hasEdge = (type & 1) != 0;
  font->antiAliased = type >= 2;
  // Thickness 0 and 1 draw the face as it is; from 2 up each step widens the strokes by about
  // a hundredth of the size (thickness 5 at size 20: a little under a pixel, a plain bold).
  font->strength = thickness > 1 ? static_cast<FT_Pos>(size) * 64 * (thickness - 1) / 96 : 0;
  font->chain = ResolveChain(faceName);
  font->ascent = size * 7 / 8;
  if (!font->chain.empty()) {
    FT_Face primary = font->chain.front()->face;
    long ascender = primary->ascender, descender = primary->descender;
    if (ascender > 0 && ascender - descender > 0)
      font->ascent = static_cast<int>((size * ascender * 2 + (ascender - descender)) /
                                      (2 * (ascender - descender)));
  }
  g_Text.fonts.push_back(std::move(font));
  return static_cast<int>(g_Text.fonts.size()) - 1;
}

void InvalidateDefaultFont() {
  g_Text.defaultHandle = -1;
  ++g_DefaultFontGeneration;
}

// ---- Drawing ----

void BlitCoverage(const CoverageBitmap& bm, int penX, int baseline, int color) {
  if (bm.pixels.empty()) return;
  int x0 = penX + bm.left, y0 = baseline - bm.top;
  int rowStart = std::max(0, -y0), rowEnd = std::min(bm.height, kScreenHeight - y0);
  int colStart = std::max(0, -x0), colEnd = std::min(bm.width, kScreenWidth - x0);
  if (colStart >= colEnd) return;
  for (int row = rowStart; row < rowEnd; ++row) {
    const uint8_t* src = bm.pixels.data() + static_cast<size_t>(row) * bm.width;
    uint32_t* dst = g_BackBuffer + static_cast<size_t>(y0 + row) * kScreenWidth + x0;
    BlendCoverage(dst + colStart, src + colStart, colEnd - colStart, static_cast<uint32_t>(color) & 0xFFFFFFu);
  }
}

bool IsLineBreak(char32_t c) { return c == U'\n'; }
bool IsSkipped(char32_t c) { return c < 0x20 && c != U'\n'; } // other controls draw nothing

// Walks the text as laid out: calls visit(glyph, penX, baseline) for each drawn character.
// The pen runs in 1/64 pixels; each glyph is drawn at the pen rounded to a whole pixel.
template <typename Visit>
void LayOut(Font& font, const std::u32string& text, int x, int y, Visit visit) {
  FT_Pos pen = 0;
  int baseline = y + font.ascent;
  for (char32_t c : text) {
    if (IsLineBreak(c)) {
      pen = 0;
      baseline += font.size;
      continue;
    }
    if (IsSkipped(c)) continue;
    const Glyph& glyph = GlyphOf(font, c);
    visit(glyph, x + static_cast<int>((pen + 32) >> 6), baseline);
    pen += glyph.advance;
  }
}

// Formats into the fixed buffer; output that does not fit is cut on a character boundary.
void FormatInto(char (&buffer)[kFormatBufferBytes], const char* format, va_list args) {
  buffer[0] = '\0';
  if (!format) return;
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) {
    buffer[0] = '\0';
    return;
  }
  if (n >= kFormatBufferBytes) buffer[Cp932FitLength(buffer, kFormatBufferBytes - 1)] = '\0';
}

} // namespace

bool StartText() {
  if (g_Text.started) return true;
  if (!FcInit()) return false;
  if (FT_Init_FreeType(&g_Text.library) != 0) {
    g_Text.library = nullptr;
    return false;
  }
  if (FT_Stroker_New(g_Text.library, &g_Text.stroker) == 0)
    FT_Stroker_Set(g_Text.stroker, kEdgeRadius26_6, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
  else
    g_Text.stroker = nullptr;
  g_Text.started = true;
  ++g_DefaultFontGeneration;
  // Open the fallback faces now so the first text drawn does not pay for it. A machine without
  // any font still runs; its text draws nothing.
  for (const char* family : kFallbackFamilies) FindFace(family, true);
  return true;
}

void StopText() {
  if (!g_Text.started) return;
  g_Text.fonts.clear();
  for (auto& f : g_Text.faces) FT_Done_Face(f->face);
  g_Text.faces.clear();
  if (g_Text.stroker) FT_Stroker_Done(g_Text.stroker);
  g_Text.stroker = nullptr;
  FT_Done_FreeType(g_Text.library);
  g_Text.library = nullptr;
  g_Text.defaultHandle = -1;
  g_Text.started = false;
  ++g_DefaultFontGeneration;
}

int DefaultFontHandle() {
  if (g_Text.defaultHandle < 0)
    g_Text.defaultHandle = MakeFont(g_Text.defaultFace, g_Text.defaultSize,
                                    g_Text.defaultThickness, g_Text.defaultType);
  return g_Text.defaultHandle;
}

int DrawCp932Text(int x, int y, const char* text, int color, int edgeColor, int handle) {
  if (kit::g_SkipDrawing) return 0;
  Font* font = FontOf(handle);
  if (!font) return -1;
  if (!text || !*text) return 0;
  std::u32string decoded = Cp932ToUtf32(text);
  // All edges first, then all bodies: a neighbour's edge never covers a body.
  if (font->hasEdge)
    LayOut(*font, decoded, x, y, [&](const Glyph& g, int penX, int baseline) {
      BlitCoverage(g.edge, penX, baseline, edgeColor);
    });
  LayOut(*font, decoded, x, y, [&](const Glyph& g, int penX, int baseline) {
    BlitCoverage(g.body, penX, baseline, color);
  });
  return 0;
}

int MeasureCp932Text(const char* text, int handle) {
  Font* font = FontOf(handle);
  if (!font || !text) return 0;
  // Measured as LayOut places the glyphs: the pen in 1/64 pixels, rounded at the line's end.
  FT_Pos widest = 0, line = 0;
  for (char32_t c : Cp932ToUtf32(text)) {
    if (IsLineBreak(c)) {
      line = 0;
      continue;
    }
    if (IsSkipped(c)) continue;
    line += GlyphOf(*font, c).advance;
    widest = std::max(widest, line);
  }
  return static_cast<int>((widest + 32) >> 6);
}

int FontPixelSize(int handle) {
  Font* font = FontOf(handle);
  return font ? font->size : 0;
}

std::string FontPrimaryFile(int handle) {
  Font* font = FontOf(handle);
  if (!font || font->chain.empty()) return std::string();
  return font->chain.front()->path;
}

} // namespace kit

// ---- The operations of kit.h ----

int SetDefaultFontFace(const char* face) {
  kit::g_Text.defaultFace = face ? kit::Cp932ToUtf8(face) : std::string();
  kit::InvalidateDefaultFont();
  return 0;
}

int SetDefaultFontSize(int size) {
  kit::g_Text.defaultSize = size;
  kit::InvalidateDefaultFont();
  return 0;
}

int SetDefaultFontThickness(int thickness) {
  kit::g_Text.defaultThickness = thickness;
  kit::InvalidateDefaultFont();
  return 0;
}

int SetDefaultFontType(int type) {
  kit::g_Text.defaultType = type;
  kit::InvalidateDefaultFont();
  return 0;
}

int CreateFontToHandle(const char* face, int size, int thickness, int type) {
  return kit::MakeFont(face ? kit::Cp932ToUtf8(face) : std::string(), size, thickness, type);
}

int DrawTextDefaultFont(int x, int y, const char* text, int color, int edgeColor) {
  return kit::DrawCp932Text(x, y, text, color, edgeColor, kit::DefaultFontHandle());
}

int DrawTextWithFont(int x, int y, const char* text, int color, int font, int edgeColor) {
  return kit::DrawCp932Text(x, y, text, color, edgeColor, font);
}

int DrawFormattedText(int x, int y, int color, const char* format, ...) {
  char buffer[kit::kFormatBufferBytes];
  va_list args;
  va_start(args, format);
  kit::FormatInto(buffer, format, args);
  va_end(args);
  return kit::DrawCp932Text(x, y, buffer, color, 0, kit::DefaultFontHandle());
}

int DrawFormattedTextWithFont(int x, int y, int color, int font, const char* format, ...) {
  char buffer[kit::kFormatBufferBytes];
  va_list args;
  va_start(args, format);
  kit::FormatInto(buffer, format, args);
  va_end(args);
  return kit::DrawCp932Text(x, y, buffer, color, 0, font);
}

int DefaultFontGeneration() { return kit::g_DefaultFontGeneration; }

int MeasureFormattedText(const char* format, ...) {
  char buffer[kit::kFormatBufferBytes];
  va_list args;
  va_start(args, format);
  kit::FormatInto(buffer, format, args);
  va_end(args);
  return kit::MeasureCp932Text(buffer, kit::DefaultFontHandle());
}
