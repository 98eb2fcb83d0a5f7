// The software renderer: images (plain, mirrored, stretched, rotated and scaled), lines and
// rectangles blended into the back buffer with the current blend mode and tint.
//
// Every pixel goes through one span routine that gives exactly the result of BlendPixel with
// full coverage. It works on four (SSE2) or eight (AVX2, where the processor has it) pixels at
// once in 16-bit lanes; per channel the quotient x / 255 (x <= 65,025, truncated) is
// (x * 0x8081) >> 23, and the alpha blend d + (s - d) * p / 255, whose C division truncates
// toward zero, is d + |s - d| * p / 255 when s >= d and d - |s - d| * p / 255 otherwise.
// Draws first collect each screen row's source pixels (straight from the picture, doubled four
// at a time for a picture shown twice as wide, or gathered through a column map or the inverse
// rotation into a row buffer) and then blend the row as one span. An opaque stretched draw
// copies a screen row that shows the same picture row as the row above it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "kit.h"
#include "kit_image.h"
#include "kit_internal.h"

namespace {

using kit::kScreenHeight;
using kit::kScreenWidth;

// AddWhole and SubtractWhole: Add and Subtract at full strength, where s * 255 / 255 is s.
enum class SpanKind { None, Copy, TintedCopy, Alpha, Add, Subtract, AddWhole, SubtractWhole };

// The current blend state reduced to what a span needs, prepared once per draw.
struct Blend {
  SpanKind kind = SpanKind::Copy;
  int param = 255;
  bool tinted = false;
#if defined(__SSE2__)
  __m128i tint; // per 16-bit lane: B, G, R, 0 for two pixels
  __m128i p;
#endif
};

Blend PrepareBlend() {
  const kit::DrawState& st = kit::g_DrawState;
  Blend b;
  b.tinted = st.tintR != 255 || st.tintG != 255 || st.tintB != 255;
  b.param = st.blendParam;
  int mode = st.blendMode;
  if (mode != 0 && b.param == 0) {
    b.kind = SpanKind::None; // zero opacity leaves every pixel as it was
  } else if (mode == 0 || (mode == 1 && b.param == 255)) {
    b.kind = b.tinted ? SpanKind::TintedCopy : SpanKind::Copy; // d + (s - d) * 255 / 255 = s
  } else if (mode == 1) {
    b.kind = SpanKind::Alpha;
  } else if (mode == 2) {
    b.kind = b.param == 255 ? SpanKind::AddWhole : SpanKind::Add;
  } else {
    b.kind = b.param == 255 ? SpanKind::SubtractWhole : SpanKind::Subtract;
  }
#if defined(__SSE2__)
  b.tint = _mm_setr_epi16(short(st.tintB), short(st.tintG), short(st.tintR), 0, short(st.tintB),
                          short(st.tintG), short(st.tintR), 0);
  b.p = _mm_set1_epi16(short(b.param));
#endif
  return b;
}

#if defined(__SSE2__)
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// Two pixels in 16-bit lanes, blended by the span kind (tint already applied to s).
template <SpanKind K>
inline __m128i BlendLanes(__m128i s, __m128i d, __m128i p) {
  if (K == SpanKind::Alpha) {
    const __m128i below = _mm_cmpgt_epi16(d, s); // all ones where the result moves down
    const __m128i q = Div255(_mm_mullo_epi16(_mm_or_si128(_mm_subs_epu16(s, d), _mm_subs_epu16(d, s)), p));
    return _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(q, below), below));
  }
  if (K == SpanKind::Add) return _mm_add_epi16(d, Div255(_mm_mullo_epi16(s, p))); // pack saturates
  if (K == SpanKind::Subtract) return _mm_sub_epi16(d, Div255(_mm_mullo_epi16(s, p)));
  if (K == SpanKind::AddWhole) return _mm_add_epi16(d, s);
  if (K == SpanKind::SubtractWhole) return _mm_sub_epi16(d, s);
  return s;
}

// Four pixels at *dst blended from *src; pixels equal to skip stay as they were.
template <SpanKind K, bool Tinted>
__attribute__((always_inline)) inline void Blend4(uint32_t* dst, const uint32_t* src, __m128i skipv, const Blend& b) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i keep = _mm_cmpeq_epi32(s, skipv);
  const int keepBits = _mm_movemask_epi8(keep);
  if (keepBits == 0xFFFF) return;
  __m128i* out = reinterpret_cast<__m128i*>(dst);
  __m128i result;
  if (K == SpanKind::Copy) {
    result = s;
  } else {
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    if (Tinted) {
      slo = Div255(_mm_mullo_epi16(slo, b.tint));
      shi = Div255(_mm_mullo_epi16(shi, b.tint));
    }
    if (K == SpanKind::TintedCopy) {
      result = _mm_packus_epi16(slo, shi);
    } else {
      const __m128i d = _mm_loadu_si128(out);
      const __m128i rlo = BlendLanes<K>(slo, _mm_unpacklo_epi8(d, zero), b.p);
      const __m128i rhi = BlendLanes<K>(shi, _mm_unpackhi_epi8(d, zero), b.p);
      result = _mm_and_si128(_mm_packus_epi16(rlo, rhi), _mm_set1_epi32(0x00FFFFFF));
    }
  }
  if (keepBits != 0) result = _mm_or_si128(_mm_and_si128(keep, _mm_loadu_si128(out)), _mm_andnot_si128(keep, result));
  _mm_storeu_si128(out, result);
}

// Pixels [i, n) in four-pixel steps; the last one to three go through the same path, padded
// with skipped pixels. Always inlined, so inside the AVX2 routine it is encoded the same way
// (mixing the two encodings without clearing the upper halves is very slow).
template <SpanKind K, bool Tinted>
__attribute__((always_inline)) inline void SpanRest(uint32_t* dst, const uint32_t* src, int i, int n,
                                                    uint32_t skip, const Blend& b) {
  const __m128i skipv = _mm_set1_epi32(int(skip));
  for (; i + 4 <= n; i += 4) Blend4<K, Tinted>(dst + i, src + i, skipv, b);
  if (i == n) return;
  uint32_t tailSrc[4] = {skip, skip, skip, skip}, tailDst[4] = {0, 0, 0, 0};
  const int rest = n - i;
  for (int k = 0; k < rest; ++k) {
    tailSrc[k] = src[i + k];
    tailDst[k] = dst[i + k];
  }
  Blend4<K, Tinted>(tailDst, tailSrc, skipv, b);
  for (int k = 0; k < rest; ++k) dst[i + k] = tailDst[k];
}

template <SpanKind K, bool Tinted>
void SpanSse(uint32_t* dst, const uint32_t* src, int n, uint32_t skip, const Blend& b) {
  SpanRest<K, Tinted>(dst, src, 0, n, skip, b);
}

// The same on eight pixels at a time where the processor has AVX2 (chosen at run time).
__attribute__((target("avx2"))) inline __m256i Div255Wide(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}

template <SpanKind K>
__attribute__((target("avx2"))) inline __m256i BlendLanesWide(__m256i s, __m256i d, __m256i p) {
  if (K == SpanKind::Alpha) {
    const __m256i below = _mm256_cmpgt_epi16(d, s);
    const __m256i q = Div255Wide(_mm256_mullo_epi16(_mm256_or_si256(_mm256_subs_epu16(s, d), _mm256_subs_epu16(d, s)), p));
    return _mm256_add_epi16(d, _mm256_sub_epi16(_mm256_xor_si256(q, below), below));
  }
  if (K == SpanKind::Add) return _mm256_add_epi16(d, Div255Wide(_mm256_mullo_epi16(s, p)));
  if (K == SpanKind::Subtract) return _mm256_sub_epi16(d, Div255Wide(_mm256_mullo_epi16(s, p)));
  if (K == SpanKind::AddWhole) return _mm256_add_epi16(d, s);
  if (K == SpanKind::SubtractWhole) return _mm256_sub_epi16(d, s);
  return s;
}

// What an eight-pixel step needs of the blend, in 256-bit registers.
struct WideBlend {
  __m256i skip, tint, p;
};

__attribute__((target("avx2"))) inline WideBlend PrepareWide(uint32_t skip, const Blend& b) {
  return {_mm256_set1_epi32(int(skip)), _mm256_broadcastsi128_si256(b.tint), _mm256_broadcastsi128_si256(b.p)};
}

template <bool Masked>
__attribute__((target("avx2"), always_inline)) inline __m256i LoadLanes(const uint32_t* at, __m256i on) {
  if (Masked) return _mm256_maskload_epi32(reinterpret_cast<const int*>(at), on);
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Eight pixels at dst blended from s; pixels equal to the skip value stay as they were. Masked:
// only the lanes set in `on` are read from dst or written (the end of a span).
// Unpacking and packing both work within 128-bit halves, so the pixel order comes back.
template <SpanKind K, bool Tinted, bool Masked>
__attribute__((target("avx2"), always_inline)) inline void Blend8(uint32_t* dst, __m256i s, const WideBlend& w,
                                                                  __m256i on) {
  __m256i keep = _mm256_cmpeq_epi32(s, w.skip);
  if (Masked) keep = _mm256_or_si256(keep, _mm256_cmpeq_epi32(on, _mm256_setzero_si256()));
  if (K == SpanKind::Copy) {
    // Branch-free: which lanes the key colour leaves out is data the branch predictor cannot
    // learn, while a blend of the old pixels back in costs a load.
    const __m256i result = _mm256_blendv_epi8(s, LoadLanes<Masked>(dst, on), keep);
    if (Masked) _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), on, result);
    else _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), result);
    return;
  }
  const int keepBits = _mm256_movemask_epi8(keep);
  if (keepBits == -1) return;
  const __m256i zero = _mm256_setzero_si256();
  __m256i result;
  {
    __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    if (Tinted) {
      slo = Div255Wide(_mm256_mullo_epi16(slo, w.tint));
      shi = Div255Wide(_mm256_mullo_epi16(shi, w.tint));
    }
    if (K == SpanKind::TintedCopy) {
      result = _mm256_packus_epi16(slo, shi);
    } else {
      const __m256i d = LoadLanes<Masked>(dst, on);
      const __m256i rlo = BlendLanesWide<K>(slo, _mm256_unpacklo_epi8(d, zero), w.p);
      const __m256i rhi = BlendLanesWide<K>(shi, _mm256_unpackhi_epi8(d, zero), w.p);
      result = _mm256_and_si256(_mm256_packus_epi16(rlo, rhi), _mm256_set1_epi32(0x00FFFFFF));
    }
  }
  if (keepBits != 0) result = _mm256_blendv_epi8(result, LoadLanes<Masked>(dst, on), keep);
  if (Masked) _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), on, result);
  else _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), result);
}

// Eight pixels at dst from s, only in the lanes set in `on`: a pixel equal to the skip value
// stays as it was. Only the pixels that change are read and written.
template <SpanKind K, bool Tinted>
__attribute__((target("avx2"), always_inline)) inline void BlendMasked8(uint32_t* dst, __m256i s, const WideBlend& w,
                                                                        __m256i on) {
  const __m256i write = _mm256_andnot_si256(_mm256_cmpeq_epi32(s, w.skip), on);
  int* out = reinterpret_cast<int*>(dst);
  if (K == SpanKind::Copy) {
    _mm256_maskstore_epi32(out, write, s);
    return;
  }
  const __m256i zero = _mm256_setzero_si256();
  __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
  if (Tinted) {
    slo = Div255Wide(_mm256_mullo_epi16(slo, w.tint));
    shi = Div255Wide(_mm256_mullo_epi16(shi, w.tint));
  }
  __m256i result;
  if (K == SpanKind::TintedCopy) {
    result = _mm256_packus_epi16(slo, shi);
  } else {
    const __m256i d = _mm256_maskload_epi32(out, write);
    const __m256i rlo = BlendLanesWide<K>(slo, _mm256_unpacklo_epi8(d, zero), w.p);
    const __m256i rhi = BlendLanesWide<K>(shi, _mm256_unpackhi_epi8(d, zero), w.p);
    result = _mm256_and_si256(_mm256_packus_epi16(rlo, rhi), _mm256_set1_epi32(0x00FFFFFF));
  }
  _mm256_maskstore_epi32(out, write, result);
}

// All ones in the first `count` (0..8) lanes.
__attribute__((target("avx2"))) inline __m256i FirstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

template <SpanKind K, bool Tinted>
__attribute__((target("avx2"))) void SpanAvx2(uint32_t* dst, const uint32_t* src, int n, uint32_t skip, const Blend& b) {
  const WideBlend w = PrepareWide(skip, b);
  int i = 0;
  for (; i + 8 <= n; i += 8)
    Blend8<K, Tinted, false>(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), w,
                             _mm256_setzero_si256());
  if (i < n) {
    const __m256i on = FirstLanes(n - i);
    Blend8<K, Tinted, true>(dst + i, LoadLanes<true>(src + i, on), w, on);
  }
}

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init(); // may run among the static constructors, before the library's own
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

bool g_WideSpans = HasAvx2();

template <SpanKind K, bool Tinted>
void SpanSimd(uint32_t* dst, const uint32_t* src, int n, uint32_t skip, const Blend& b) {
  if (g_WideSpans) SpanAvx2<K, Tinted>(dst, src, n, skip, b);
  else SpanSse<K, Tinted>(dst, src, n, skip, b);
}

template <SpanKind K>
void SpanKindTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t skip, const Blend& b) {
  if (b.tinted) SpanSimd<K, true>(dst, src, n, skip, b);
  else SpanSimd<K, false>(dst, src, n, skip, b);
}
#endif

void Span(uint32_t* dst, const uint32_t* src, int n, uint32_t skip, const Blend& b) {
  if (n <= 0) return;
#if defined(__SSE2__)
  switch (b.kind) {
  case SpanKind::None: return;
  case SpanKind::Copy:
    if (skip == kit::kNoSkip) std::memcpy(dst, src, size_t(n) * sizeof(uint32_t));
    else SpanSimd<SpanKind::Copy, false>(dst, src, n, skip, b);
    return;
  case SpanKind::TintedCopy: SpanSimd<SpanKind::TintedCopy, true>(dst, src, n, skip, b); return;
  case SpanKind::Alpha: SpanKindTinted<SpanKind::Alpha>(dst, src, n, skip, b); return;
  case SpanKind::Add: SpanKindTinted<SpanKind::Add>(dst, src, n, skip, b); return;
  case SpanKind::Subtract: SpanKindTinted<SpanKind::Subtract>(dst, src, n, skip, b); return;
  case SpanKind::AddWhole: SpanKindTinted<SpanKind::AddWhole>(dst, src, n, skip, b); return;
  case SpanKind::SubtractWhole: SpanKindTinted<SpanKind::SubtractWhole>(dst, src, n, skip, b); return;
  }
#else
  if (b.kind == SpanKind::None) return;
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    if (s == skip) continue;
    if (b.kind == SpanKind::Copy) dst[i] = s;
    else kit::BlendPixel(&dst[i], int((s >> 16) & 255), int((s >> 8) & 255), int(s & 255), 255);
  }
#endif
}

// ---- Coverage spans (text): one colour blended by a coverage per pixel ----

#if defined(__SSE2__)
// Four pixels at dst: the colour s (B, G, R, 0 in the 16-bit lanes of two pixels) blended by the
// coverages in the low four bytes of cov, as BlendPixel does it.
inline void BlendCoverage4(uint32_t* dst, __m128i s, int cov, int mode, __m128i p) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(cov), zero); // c0 c1 c2 c3 in 16 bits
  const __m128i pairs = _mm_unpacklo_epi16(c16, c16);                    // c0 c0 c1 c1 c2 c2 c3 c3
  __m128i alo = _mm_unpacklo_epi32(pairs, pairs), ahi = _mm_unpackhi_epi32(pairs, pairs);
  if (mode != 0) { // the coverage scaled by the blend parameter
    alo = Div255(_mm_mullo_epi16(alo, p));
    ahi = Div255(_mm_mullo_epi16(ahi, p));
  }
  __m128i* out = reinterpret_cast<__m128i*>(dst);
  const __m128i d = _mm_loadu_si128(out);
  const __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
  __m128i rlo, rhi;
  if (mode == 2) {
    rlo = _mm_add_epi16(dlo, Div255(_mm_mullo_epi16(s, alo))); // the pack saturates
    rhi = _mm_add_epi16(dhi, Div255(_mm_mullo_epi16(s, ahi)));
  } else if (mode == 3) {
    rlo = _mm_sub_epi16(dlo, Div255(_mm_mullo_epi16(s, alo)));
    rhi = _mm_sub_epi16(dhi, Div255(_mm_mullo_epi16(s, ahi)));
  } else {
    auto alpha = [&](__m128i dd, __m128i a) {
      const __m128i below = _mm_cmpgt_epi16(dd, s);
      const __m128i q = Div255(_mm_mullo_epi16(_mm_or_si128(_mm_subs_epu16(s, dd), _mm_subs_epu16(dd, s)), a));
      return _mm_add_epi16(dd, _mm_sub_epi16(_mm_xor_si128(q, below), below));
    };
    rlo = alpha(dlo, alo);
    rhi = alpha(dhi, ahi);
  }
  _mm_storeu_si128(out, _mm_and_si128(_mm_packus_epi16(rlo, rhi), _mm_set1_epi32(0x00FFFFFF)));
}
#endif

uint32_t* ScreenRow(int y) { return &kit::g_BackBuffer[size_t(y) * kScreenWidth]; }

// Part of [lo, hi) on the screen along one axis, as ints; false when nothing is left.
bool ClipRange(int64_t lo, int64_t hi, int limit, int* outLo, int* outHi) {
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, limit);
  if (lo >= hi) return false;
  *outLo = int(lo);
  *outHi = int(hi);
  return true;
}

// Tinted copies of small pictures for the draws that leave out the key colour: such a draw then
// reads its pixels already tinted instead of tinting every pixel it shows (the bullets show a few
// cells in a few tints many times a frame). A pixel of the key colour is kept in the copy as
// kTintedKey, which no picture pixel equals (it has a top byte), and the draw leaves out that
// value: exactly the pixels it would have left out, while a colour the tint turns black is still
// drawn. Pictures never change once made, and a handle names another picture only after
// ForgetPictureCopies has dropped every copy, so a copy stays right while its handle and tint are
// the same.
constexpr uint32_t kTintedKey = 0x01000000u;
constexpr size_t kTintedCopyPixelsUpTo = 64 * 64;    // larger pictures are tinted as they are drawn
constexpr size_t kTintedCopiesPixelsUpTo = 1 << 20;  // all copies together; past it they start over

struct TintedCopies {
  std::unordered_map<uint64_t, std::vector<uint32_t>> byHandleAndTint;
  size_t pixels = 0;
};
TintedCopies g_TintedCopies;

// For a draw that leaves out the key colour, tinted, of a small picture: points *img at the
// picture's tinted copy, makes the blend untinted and *skip the copy's key value, and returns
// the tint (with a top byte, never 0). Otherwise leaves all three as they are and returns 0.
uint32_t UseTintedCopy(int handle, kit::ImageView* img, Blend* b, uint32_t* skip) {
#if defined(__SSE2__)
  if (!b->tinted || *skip != kit::kSkipKeyColour) return 0;
  const size_t count = size_t(img->width) * size_t(img->height);
  if (count > kTintedCopyPixelsUpTo) return 0;
  const kit::DrawState& st = kit::g_DrawState;
  const uint64_t key = (uint64_t(uint32_t(handle)) << 32) | (uint64_t(st.tintR) << 16) |
                       (uint64_t(st.tintG) << 8) | uint64_t(st.tintB);
  TintedCopies& copies = g_TintedCopies;
  auto found = copies.byHandleAndTint.find(key);
  if (found == copies.byHandleAndTint.end()) {
    if (copies.pixels + count > kTintedCopiesPixelsUpTo) {
      copies.byHandleAndTint.clear();
      copies.pixels = 0;
    }
    std::vector<uint32_t> tinted(count);
    Blend tint = *b;
    tint.kind = SpanKind::TintedCopy;
    Span(tinted.data(), img->pixels, int(count), kit::kNoSkip, tint);
    for (size_t i = 0; i < count; ++i)
      if (img->pixels[i] == kit::kSkipKeyColour) tinted[i] = kTintedKey;
    found = copies.byHandleAndTint.emplace(key, std::move(tinted)).first;
    copies.pixels += count;
  }
  img->pixels = found->second.data();
  b->tinted = false;
  if (b->kind == SpanKind::TintedCopy) b->kind = SpanKind::Copy;
  *skip = kTintedKey;
  return uint32_t(key) | 0x01000000u;
#else
  return 0;
#endif
}

// Source pixels gathered for one screen row before they are blended.
uint32_t g_RowBuffer[kScreenWidth];
int g_ColumnMap[kScreenWidth];

int DrawImageRows(int x, int y, int handle, int transparent, bool mirror) {
  kit::ImageView img;
  if (!kit::FindImage(handle, &img)) return -1;
  int x0, x1, y0, y1;
  if (!ClipRange(x, int64_t(x) + img.width, kScreenWidth, &x0, &x1) ||
      !ClipRange(y, int64_t(y) + img.height, kScreenHeight, &y0, &y1))
    return 0;
  Blend b = PrepareBlend();
  if (b.kind == SpanKind::None) return 0;
  uint32_t skip = transparent ? kit::kSkipKeyColour : kit::kNoSkip;
  UseTintedCopy(handle, &img, &b, &skip);
  for (int sy = y0; sy < y1; ++sy) {
    const int row = sy - y;
    const uint32_t* srcRow = img.pixels + size_t(row) * size_t(img.width);
    // Screen columns [from, to) of this row; with the key colour transparent, only the part
    // of the row that holds other colours.
    int from = x0, to = x1;
    if (transparent) {
      const int start = img.keyFreeStart[row], end = img.keyFreeEnd[row];
      from = std::max(from, mirror ? x + (img.width - end) : x + start);
      to = std::min(to, mirror ? x + (img.width - start) : x + end);
      if (from >= to) continue;
    }
    if (mirror) {
      const uint32_t* first = srcRow + (img.width - 1 - (from - x));
      for (int i = 0; i < to - from; ++i) g_RowBuffer[i] = first[-i];
      Span(ScreenRow(sy) + from, g_RowBuffer, to - from, skip, b);
    } else {
      Span(ScreenRow(sy) + from, srcRow + (from - x), to - from, skip, b);
    }
  }
  return 0;
}

// Nearest source index for screen positions i, i + 1, ... of a run of `screen` pixels showing
// `source` pixels: the source pixel under the centre of the screen pixel,
// ((2i + 1) * source) / (2 * screen), kept as quotient and remainder so that a step needs no
// division.
struct NearestSource {
  int64_t quotient, remainder, stepQuotient, stepRemainder, divisor;
  NearestSource(int64_t i, int64_t screen, int64_t source) : divisor(2 * screen) {
    const int64_t numerator = (2 * i + 1) * source;
    quotient = numerator / divisor;
    remainder = numerator % divisor;
    stepQuotient = 2 * source / divisor;
    stepRemainder = 2 * source % divisor;
  }
  // The index for the current position; moves on to the next.
  int Next() {
    const int index = int(quotient);
    quotient += stepQuotient;
    remainder += stepRemainder;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++quotient;
    }
    return index;
  }
};

constexpr double kHalfPi = 1.57079632679489661923; // the true value: the kit draws, it keeps no battle

// Quarter turns come out exact, so 90, 180 and 270 degrees move whole pixels.
void RotationCosSin(double angle, double* c, double* s) {
  const double quarter = angle / kHalfPi;
  const double nearest = std::nearbyint(quarter);
  if (std::fabs(quarter - nearest) < 1e-9 && std::fabs(nearest) < 1e15) {
    static constexpr double kCos[4] = {1, 0, -1, 0};
    static constexpr double kSin[4] = {0, 1, 0, -1};
    const int k = int(std::fmod(nearest, 4.0) + 4.0) % 4;
    *c = kCos[k];
    *s = kSin[k];
    return;
  }
  *c = std::cos(angle);
  *s = std::sin(angle);
}

// Fixed-point coordinate along a row: f(i) = start + i * step. The run of i in [0, n) over which
// it stays in [low, high) is estimated in floating point, widened by two, and clipped to [lo, hi).
__attribute__((always_inline)) inline void NarrowToInside(int64_t start, int64_t step, double inverseStep,
                                                          int64_t low, int64_t high, int n, int* lo, int* hi) {
  if (step == 0) {
    if (start < low || start >= high) *hi = *lo;
    return;
  }
  double a = double(low - start) * inverseStep, b = double(high - start) * inverseStep;
  if (a > b) std::swap(a, b);
  a = std::clamp(a - 2, -1.0, double(n) + 1);
  b = std::clamp(b + 2, -1.0, double(n) + 1);
  *lo = std::max(*lo, int(a));
  *hi = std::min(*hi, int(b));
}

constexpr double kFixedOne = 4294967296.0; // 32.32 fixed point for the inverse mapping

// int64_t(std::floor(x)) and std::llround(x) (halves away from zero) without the library calls
// where |x| < 2^62: there x - trunc(x), the fraction, is exact. Larger values and NaN take the
// library's way.
constexpr double kExactFractionsBelow = 4611686018427387904.0; // 2^62

inline int64_t FloorToInt64(double x) {
  if (!(std::fabs(x) < kExactFractionsBelow)) return int64_t(std::floor(x));
  const int64_t t = int64_t(x);
  return double(t) > x ? t - 1 : t;
}

inline int64_t RoundToInt64(double x) {
  if (!(std::fabs(x) < kExactFractionsBelow)) return std::llround(x);
  const int64_t t = int64_t(x);
  const double fraction = x - double(t);
  return fraction >= 0.5 ? t + 1 : fraction <= -0.5 ? t - 1 : t;
}

// The inverse mapping of a turned or scaled draw, walked in 32.32 fixed point: screen pixel
// (bx0 + i, by0 + row) shows the picture pixel at (startU + row * rowStepU + i * stepU,
// startV + row * rowStepV + i * stepV) when that lies inside [lowU, highU) x [lowV, highV): the
// whole picture, or for a draw with the key colour transparent the box around the picture's
// other colours (the pixels outside it would be left out anyway). Only rows [firstRow, endRow)
// can reach that box.
// Row `row` is written to target + (row - firstRow) * targetPitch: the screen at (bx0, by0 + row),
// or a kept sprite (see KeptSprites).
struct RotatedWalk {
  const uint32_t* pixels;
  size_t pitch;
  int64_t startU, startV, stepU, stepV, rowStepU, rowStepV, lowU, highU, lowV, highV;
  double inverseStepU, inverseStepV;
  int bx0, by0, n, firstRow, endRow;
  uint32_t* target;
  size_t targetPitch;
};

inline uint32_t* WalkRow(const RotatedWalk& w, int row) {
  return w.target + size_t(row - w.firstRow) * w.targetPitch;
}

// Positions of a row: where it starts, and the columns [lo, hi) estimated to hold every one that
// lies inside the box (a few more, never fewer); false when none can.
__attribute__((always_inline)) inline bool RowEstimate(const RotatedWalk& w, int row, int64_t* rowU, int64_t* rowV,
                                                       int* lo, int* hi) {
  *rowU = w.startU + row * w.rowStepU;
  *rowV = w.startV + row * w.rowStepV;
  *lo = 0;
  *hi = w.n;
  NarrowToInside(*rowU, w.stepU, w.inverseStepU, w.lowU, w.highU, w.n, lo, hi);
  NarrowToInside(*rowV, w.stepV, w.inverseStepV, w.lowV, w.highV, w.n, lo, hi);
  return *lo < *hi;
}

// Row by row: the picture pixels gathered into the row buffer, then blended as one span. The box
// covers one unbroken run of the row: the estimate is trimmed to it exactly.
void DrawRotatedRows(const RotatedWalk& w, uint32_t skip, const Blend& b) {
  for (int row = w.firstRow; row < w.endRow; ++row) {
    int64_t rowU, rowV;
    int lo, hi;
    if (!RowEstimate(w, row, &rowU, &rowV, &lo, &hi)) continue;
    auto inside = [&](int i) {
      const int64_t fu = rowU + i * w.stepU, fv = rowV + i * w.stepV;
      return fu >= w.lowU && fu < w.highU && fv >= w.lowV && fv < w.highV;
    };
    while (lo < hi && !inside(lo)) ++lo;
    while (hi > lo && !inside(hi - 1)) --hi;
    int64_t fu = rowU + lo * w.stepU, fv = rowV + lo * w.stepV;
    for (int i = 0; i < hi - lo; ++i, fu += w.stepU, fv += w.stepV)
      g_RowBuffer[i] = w.pixels[size_t(fv >> 32) * w.pitch + size_t(fu >> 32)];
    Span(WalkRow(w, row) + lo, g_RowBuffer, hi - lo, skip, b);
  }
}

#if defined(__SSE2__)
// What the eight-pixel walk keeps for a draw.
struct WideWalk {
  WideBlend blend;
  __m256i extentU, extentV, pitch, indexOffset, offsetUA, offsetUB, offsetVA, offsetVB, stepU8, stepV8;
  const int* pixels;
  uint64_t lowU, lowV;
};

// The positions of eight lanes: i, i + 1, i + 4, i + 5 in the A registers, i + 2, i + 3, i + 6,
// i + 7 in the B registers.
struct Lanes {
  __m256i uA, uB, vA, vB;
};

constexpr uint64_t kSignBit = uint64_t(1) << 63;

__attribute__((target("avx2"))) inline WideWalk PrepareWideWalk(const RotatedWalk& w, uint32_t skip,
                                                                 const Blend& b) {
  WideWalk k;
  k.blend = PrepareWide(skip, b);
  // The box's width and height in whole pixels with the sign bit flipped, for 32-bit compares.
  k.extentU = _mm256_set1_epi32(int(uint32_t((w.highU - w.lowU) >> 32) ^ (uint32_t(1) << 31)));
  k.extentV = _mm256_set1_epi32(int(uint32_t((w.highV - w.lowV) >> 32) ^ (uint32_t(1) << 31)));
  k.pitch = _mm256_set1_epi32(int(w.pitch));
  // (dv + 2^31) * pitch + (du + 2^31) + offset is the index of the pixel (lowU + du, lowV + dv)
  // in 32-bit arithmetic.
  const uint32_t half = uint32_t(1) << 31;
  const uint32_t offset = uint32_t((w.lowV >> 32) * int64_t(w.pitch) + (w.lowU >> 32)) -
                          half * (uint32_t(w.pitch) + 1);
  k.indexOffset = _mm256_set1_epi32(int(offset));
  const uint64_t su = uint64_t(w.stepU), sv = uint64_t(w.stepV);
  k.offsetUA = _mm256_setr_epi64x(0, int64_t(su), int64_t(4 * su), int64_t(5 * su));
  k.offsetUB = _mm256_setr_epi64x(int64_t(2 * su), int64_t(3 * su), int64_t(6 * su), int64_t(7 * su));
  k.offsetVA = _mm256_setr_epi64x(0, int64_t(sv), int64_t(4 * sv), int64_t(5 * sv));
  k.offsetVB = _mm256_setr_epi64x(int64_t(2 * sv), int64_t(3 * sv), int64_t(6 * sv), int64_t(7 * sv));
  k.stepU8 = _mm256_set1_epi64x(int64_t(8 * su));
  k.stepV8 = _mm256_set1_epi64x(int64_t(8 * sv));
  k.pixels = reinterpret_cast<const int*>(w.pixels);
  k.lowU = uint64_t(w.lowU);
  k.lowV = uint64_t(w.lowV);
  return k;
}

// The lanes from the position (u, v) on.
__attribute__((target("avx2"), always_inline)) inline Lanes LanesFrom(const WideWalk& k, uint64_t u, uint64_t v) {
  const __m256i du = _mm256_set1_epi64x(int64_t((u - k.lowU) ^ kSignBit));
  const __m256i dv = _mm256_set1_epi64x(int64_t((v - k.lowV) ^ kSignBit));
  return {_mm256_add_epi64(du, k.offsetUA), _mm256_add_epi64(du, k.offsetUB), _mm256_add_epi64(dv, k.offsetVA),
          _mm256_add_epi64(dv, k.offsetVB)};
}

__attribute__((target("avx2"), always_inline)) inline void Advance(Lanes* l, __m256i stepU, __m256i stepV) {
  l->uA = _mm256_add_epi64(l->uA, stepU);
  l->uB = _mm256_add_epi64(l->uB, stepU);
  l->vA = _mm256_add_epi64(l->vA, stepV);
  l->vB = _mm256_add_epi64(l->vB, stepV);
}

// The high halves of the 64-bit lanes of a and b, in the order of the eight positions.
__attribute__((target("avx2"), always_inline)) inline __m256i HighHalves(__m256i a, __m256i b) {
  return _mm256_blend_epi32(_mm256_shuffle_epi32(a, _MM_SHUFFLE(3, 1, 3, 1)),
                            _mm256_shuffle_epi32(b, _MM_SHUFFLE(3, 1, 3, 1)), 0xCC);
}

// One eight-pixel step: the lanes of [i, i + 8) below count whose positions lie inside the box.
template <SpanKind K, bool Tinted>
__attribute__((target("avx2"), always_inline)) inline void RotatedStep(const WideWalk& k, uint32_t* dst, int left,
                                                                       const Lanes& l) {
  const __m256i u = HighHalves(l.uA, l.uB), v = HighHalves(l.vA, l.vB);
  const __m256i inside = _mm256_and_si256(_mm256_cmpgt_epi32(k.extentU, u), _mm256_cmpgt_epi32(k.extentV, v));
  const __m256i on = _mm256_and_si256(inside, _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
  const __m256i index = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(v, k.pitch), u), k.indexOffset);
  const __m256i s = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), k.pixels, index, on, 4);
  BlendMasked8<K, Tinted>(dst, s, k.blend, on);
}

// Draws no wider than this walk every row whole: the same number of steps each row and nothing
// estimated, which keeps the branches predictable; wider ones walk each row's estimate.
constexpr int kWholeRowsUpTo = 48;

// The same eight pixels at a time with AVX2, each step gathering straight into the blend, with
// no trimming: every lane tests its own position against the box, so a row is walked under a
// mask and needs no exact ends. A coordinate is kept as its distance from the low edge with the
// sign bit flipped (adding 2^63 is the same as flipping it, so steps add as they are). The high
// half of the lane is then the whole pixels from the low edge with its sign bit flipped: a
// signed 32-bit compare against the box's size in pixels flipped the same way tells
// 0 <= pixels < size, and the same half, plus 2^31, gives the pixel index.
template <SpanKind K, bool Tinted>
__attribute__((target("avx2"))) void DrawRotatedRowsAvx2(const RotatedWalk& w, uint32_t skip, const Blend& b) {
  const WideWalk k = PrepareWideWalk(w, skip, b);
  if (w.n <= kWholeRowsUpTo) {
    Lanes rowStart = LanesFrom(k, uint64_t(w.startU) + uint64_t(w.firstRow) * uint64_t(w.rowStepU),
                               uint64_t(w.startV) + uint64_t(w.firstRow) * uint64_t(w.rowStepV));
    const __m256i rowStepU = _mm256_set1_epi64x(w.rowStepU), rowStepV = _mm256_set1_epi64x(w.rowStepV);
    for (int row = w.firstRow; row < w.endRow; ++row) {
      uint32_t* dst = WalkRow(w, row);
      Lanes l = rowStart;
      for (int i = 0; i < w.n; i += 8) {
        RotatedStep<K, Tinted>(k, dst + i, w.n - i, l);
        Advance(&l, k.stepU8, k.stepV8);
      }
      Advance(&rowStart, rowStepU, rowStepV);
    }
    return;
  }
  for (int row = w.firstRow; row < w.endRow; ++row) {
    int64_t rowU, rowV;
    int lo, hi;
    if (!RowEstimate(w, row, &rowU, &rowV, &lo, &hi)) continue;
    Lanes l = LanesFrom(k, uint64_t(rowU) + uint64_t(lo) * uint64_t(w.stepU), uint64_t(rowV) + uint64_t(lo) * uint64_t(w.stepV));
    uint32_t* dst = WalkRow(w, row) + lo;
    for (int i = 0; i < hi - lo; i += 8) {
      RotatedStep<K, Tinted>(k, dst + i, hi - lo - i, l);
      Advance(&l, k.stepU8, k.stepV8);
    }
  }
}

template <SpanKind K, typename Work>
void RunTintedOrNot(const Blend& b, const Work& work) {
  if (b.tinted) work.template Run<K, true>();
  else work.template Run<K, false>();
}

// Runs work.Run<K, Tinted>() for the blend's span kind and tint.
template <typename Work>
void WithSpanKind(const Blend& b, const Work& work) {
  switch (b.kind) {
  case SpanKind::None: return;
  case SpanKind::Copy: work.template Run<SpanKind::Copy, false>(); return;
  case SpanKind::TintedCopy: work.template Run<SpanKind::TintedCopy, true>(); return;
  case SpanKind::Alpha: RunTintedOrNot<SpanKind::Alpha>(b, work); return;
  case SpanKind::Add: RunTintedOrNot<SpanKind::Add>(b, work); return;
  case SpanKind::Subtract: RunTintedOrNot<SpanKind::Subtract>(b, work); return;
  case SpanKind::AddWhole: RunTintedOrNot<SpanKind::AddWhole>(b, work); return;
  case SpanKind::SubtractWhole: RunTintedOrNot<SpanKind::SubtractWhole>(b, work); return;
  }
}

struct RotatedRowsWork {
  const RotatedWalk& w;
  uint32_t skip;
  const Blend& b;
  template <SpanKind K, bool Tinted>
  void Run() const {
    DrawRotatedRowsAvx2<K, Tinted>(w, skip, b);
  }
};

void DrawRotatedRowsWide(const RotatedWalk& w, uint32_t skip, const Blend& b) {
  WithSpanKind(b, RotatedRowsWork{w, skip, b});
}

// ---- Sprites kept for reuse ----
// What a small draw that leaves out the key colour shows depends only on the picture (its
// handle, and the tint when it reads the tinted copy), the key value and the geometry of the
// draw relative to its clipped bounds, never on where on the screen it lands: a turned draw's
// fixed-point start, steps, box and rows, a stretched draw's sizes, mirroring and clipped
// offsets. Bullets keep their angle and scale and glyphs their size from frame to frame, so the
// same draws recur: the outcome, the picture pixel each screen pixel of the bounds shows
// (kNotShown where none), is kept the second time a draw comes and blended from there, row by
// row from the first to the last pixel shown. Draws are kept in two generations, each with its
// own arena and table: when the current one is full, it becomes the old one and the old one is
// emptied to take its place. A draw found only in the old generation moves into the current one
// (its kept rows copied), so the draws that keep recurring outlive the turnover while the
// ones that stopped coming fall away. Every kept draw goes before a handle names another
// picture (ForgetPictureCopies).
constexpr uint32_t kNotShown = 0x02000000u; // no picture pixel equals it (it has a top byte)
constexpr size_t kKeptSpritePixelsUpTo = 4096;
constexpr size_t kKeptArenaPixels = size_t(1) << 18;
constexpr size_t kKeptDrawsUpTo = 16384; // draws noted or kept
constexpr int kTurnedForm = 0, kStretchedForm = 1;

struct SpriteKey {
  int handle;
  uint32_t tint; // the tint of the tinted copy read, 0 for the picture itself
  uint32_t skip;
  int form, n, firstRow, endRow, unused;
  int64_t geometry[10];
};
static_assert(sizeof(SpriteKey) == 32 + 10 * 8, "no padding: keys are compared and hashed as bytes");

uint64_t HashSpriteKey(const SpriteKey& k) {
  uint64_t words[sizeof(SpriteKey) / 8];
  std::memcpy(words, &k, sizeof words);
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint64_t word : words) h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  return h | 1; // 0 marks a free slot
}

// The table of draws is open-addressed over twice as many slots as draws it holds. A draw seen
// once is noted by its hash alone: when another draw shares that hash, it is merely kept a
// sighting early, as each kept draw carries its whole key and is compared by it.
constexpr size_t kKeptSlots = 2 * kKeptDrawsUpTo;
constexpr uint32_t kSeenOnlyOnce = ~uint32_t(0);

struct KeptSlot { // all zero bytes when free
  uint64_t hash; // 0 for a free slot
  uint32_t kept; // index in KeptSprites::drawn, kSeenOnlyOnce for a draw noted once
};

struct KeptDraw {
  SpriteKey key;
  size_t offset; // of its rows in the arena
};

// Each kept row: the first and the end column shown, then the n pixels of the row.
struct KeptGeneration {
  std::vector<KeptSlot> slots;
  std::vector<KeptDraw> drawn;
  std::vector<uint32_t> arena;
  size_t noted = 0; // slots taken
  size_t used = 0;  // arena pixels taken
};

struct KeptSprites {
  KeptGeneration generations[2];
  int current = 0;
};
KeptSprites g_KeptSprites;

// The slot that holds key (its kept draw equal to key, or a draw seen once with its hash), or the
// free slot where it is to go.
KeptSlot* FindKeptSlot(KeptGeneration& g, const SpriteKey& key, uint64_t hash) {
  for (size_t at = size_t(hash);; ++at) {
    KeptSlot& slot = g.slots[at & (kKeptSlots - 1)];
    if (slot.hash == 0) return &slot;
    if (slot.hash != hash) continue;
    if (slot.kept == kSeenOnlyOnce || std::memcmp(&g.drawn[slot.kept].key, &key, sizeof key) == 0) return &slot;
  }
}

// Makes the current generation the old one and an emptied one current.
KeptGeneration& TurnKeptSpritesOver(KeptSprites& kept) {
  kept.current ^= 1;
  KeptGeneration& g = kept.generations[kept.current];
  if (g.slots.empty()) g.slots.resize(kKeptSlots);
  if (g.arena.empty()) g.arena.resize(kKeptArenaPixels);
  std::memset(g.slots.data(), 0, g.slots.size() * sizeof(KeptSlot));
  g.drawn.clear();
  g.noted = 0;
  g.used = 0;
  return g;
}

__attribute__((target("avx2"))) void FillNotShown(uint32_t* rows, size_t size) {
  const __m256i none = _mm256_set1_epi32(int(kNotShown));
  size_t i = 0;
  for (; i + 8 <= size; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows + i), none);
  for (; i < size; ++i) rows[i] = kNotShown;
}

bool HasRoomFor(const KeptGeneration& g, size_t size) {
  return g.noted < kKeptDrawsUpTo && g.used + size <= g.arena.size();
}

// Takes size arena pixels for key in its slot of g, which has room for them.
uint32_t* KeepIn(KeptGeneration& g, KeptSlot* slot, uint64_t hash, const SpriteKey& key, size_t size) {
  if (slot->hash == 0) ++g.noted;
  *slot = KeptSlot{hash, uint32_t(g.drawn.size())};
  g.drawn.push_back(KeptDraw{key, g.used});
  uint32_t* rows = g.arena.data() + g.used;
  g.used += size;
  return rows;
}

// The kept rows of a draw of count rows of key.n pixels, or nullptr when the caller is to draw
// it itself (too large, or seen for the first time). *build is set for new rows, all kNotShown:
// the caller fills them and trims them with TrimKeptRows.
uint32_t* FindKeptSprite(const SpriteKey& key, int count, bool* build) {
  const size_t size = size_t(count) * size_t(key.n + 2);
  *build = false;
  if (size > kKeptSpritePixelsUpTo) return nullptr;
  KeptSprites& kept = g_KeptSprites;
  KeptGeneration* now = &kept.generations[kept.current];
  if (now->slots.empty()) now = &TurnKeptSpritesOver(kept);
  const uint64_t hash = HashSpriteKey(key);
  KeptSlot* slot = FindKeptSlot(*now, key, hash);
  if (slot->hash != 0 && slot->kept != kSeenOnlyOnce) return now->arena.data() + now->drawn[slot->kept].offset;
  KeptGeneration& old = kept.generations[kept.current ^ 1];
  KeptSlot* before = nullptr;
  if (slot->hash == 0 && !old.slots.empty()) {
    before = FindKeptSlot(old, key, hash);
    if (before->hash == 0) before = nullptr;
  }
  const bool seenBefore = slot->hash != 0 || before;
  if (!HasRoomFor(*now, size)) {
    now = &TurnKeptSpritesOver(kept);
    slot = FindKeptSlot(*now, key, hash);
    before = nullptr; // the generation it was in is gone
    if (seenBefore) {
      // It was seen in the generation now old: look it up there instead.
      before = FindKeptSlot(kept.generations[kept.current ^ 1], key, hash);
      if (before->hash == 0) before = nullptr;
    }
  }
  if (!seenBefore) {
    *slot = KeptSlot{hash, kSeenOnlyOnce};
    ++now->noted;
    return nullptr;
  }
  uint32_t* rows = KeepIn(*now, slot, hash, key, size);
  if (before && before->kept != kSeenOnlyOnce) {
    const KeptGeneration& from = kept.generations[kept.current ^ 1];
    std::memcpy(rows, from.arena.data() + from.drawn[before->kept].offset, size * sizeof *rows);
  } else {
    FillNotShown(rows, size);
    *build = true;
  }
  return rows;
}

template <SpanKind K, bool Tinted>
__attribute__((target("avx2"))) void BlendKeptRows(const uint32_t* rows, int n, int count, uint32_t* dst,
                                                   const Blend& b) {
  const WideBlend w = PrepareWide(kNotShown, b);
  const __m256i all = _mm256_set1_epi32(-1);
  for (int r = 0; r < count; ++r, rows += n + 2, dst += kScreenWidth) {
    const int from = int(rows[0]), to = int(rows[1]);
    const uint32_t* src = rows + 2;
    int i = from;
    for (; i + 8 <= to; i += 8)
      Blend8<K, Tinted, false>(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), w, all);
    if (i < to) {
      const __m256i on = FirstLanes(to - i);
      Blend8<K, Tinted, true>(dst + i, LoadLanes<true>(src + i, on), w, on);
    }
  }
}

struct KeptRowsWork {
  const uint32_t* rows;
  int n, count;
  uint32_t* dst;
  const Blend& b;
  template <SpanKind K, bool Tinted>
  void Run() const {
    BlendKeptRows<K, Tinted>(rows, n, count, dst, b);
  }
};

// Blends the kept rows with their top-left pixel at dst.
void BlendKeptSprite(const uint32_t* rows, int n, int count, uint32_t* dst, const Blend& b) {
  WithSpanKind(b, KeptRowsWork{rows, n, count, dst, b});
}

// Notes in each of count kept rows of n pixels the first and the end column shown.
__attribute__((target("avx2"))) void TrimKeptRows(uint32_t* rows, int n, int count) {
  const __m256i none = _mm256_set1_epi32(int(kNotShown));
  for (int r = 0; r < count; ++r, rows += n + 2) {
    int from = n, to = 0;
    for (int i = 0; i < n; i += 8) {
      const __m256i on = FirstLanes(n - i);
      const __m256i shown =
          _mm256_andnot_si256(_mm256_cmpeq_epi32(LoadLanes<true>(rows + 2 + i, on), none), on);
      const unsigned bits = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(shown)));
      if (bits == 0) continue;
      if (from == n) from = i + __builtin_ctz(bits);
      to = i + 32 - __builtin_clz(bits);
    }
    rows[0] = uint32_t(from < to ? from : 0);
    rows[1] = uint32_t(from < to ? to : 0);
  }
}

// A turned draw from its kept sprite; false when the caller is to walk it itself.
bool DrawTurnedSprite(const RotatedWalk& w, int handle, uint32_t tint, uint32_t skip, const Blend& b) {
  const int count = w.endRow - w.firstRow;
  if (count <= 0) return true;
  const SpriteKey key = {handle,
                         tint,
                         skip,
                         kTurnedForm,
                         w.n,
                         w.firstRow,
                         w.endRow,
                         0,
                         {w.startU, w.startV, w.stepU, w.stepV, w.rowStepU, w.rowStepV, w.lowU, w.highU, w.lowV, w.highV}};
  bool build = false;
  uint32_t* rows = FindKeptSprite(key, count, &build);
  if (!rows) return false;
  if (build) {
    RotatedWalk into = w;
    into.target = rows + 2;
    into.targetPitch = size_t(w.n + 2);
    Blend copy = b;
    copy.kind = SpanKind::Copy;
    DrawRotatedRowsAvx2<SpanKind::Copy, false>(into, skip, copy);
    TrimKeptRows(rows, w.n, count);
  }
  BlendKeptSprite(rows, w.n, count, w.target, b);
  return true;
}
#endif

// Picture pixels under n screen columns of a picture shown twice as wide: in screen order the
// columns show run[0], run[0], run[1], run[1], ... (run[0], run[-1], ... when descending),
// except that with oddStart the first screen column shows the second half of run[0]. The
// vector steps double four (SSE2) or eight (AVX2) picture pixels in place.
template <bool Descending>
__attribute__((always_inline)) inline void ExpandTwiceTail(const uint32_t* run, int odd, int i, int n,
                                                           uint32_t* out) {
  for (; i < n; ++i) {
    const int j = (i + odd) >> 1;
    out[i] = Descending ? run[-j] : run[j];
  }
}

#if defined(__SSE2__)
template <bool Descending>
void ExpandTwiceSse(const uint32_t* run, int odd, int i, int n, uint32_t* out) {
  for (; i + 8 <= n; i += 8) {
    const int j = (i + odd) >> 1;
    __m128i s;
    if (Descending)
      s = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(run - j - 3)),
                            _MM_SHUFFLE(0, 1, 2, 3));
    else
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + j));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(s, s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi32(s, s));
  }
  ExpandTwiceTail<Descending>(run, odd, i, n, out);
}

template <bool Descending>
__attribute__((target("avx2"))) void ExpandTwiceAvx2(const uint32_t* run, int odd, int i, int n,
                                                     uint32_t* out) {
  const __m256i low = Descending ? _mm256_setr_epi32(7, 7, 6, 6, 5, 5, 4, 4)
                                 : _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  const __m256i high = Descending ? _mm256_setr_epi32(3, 3, 2, 2, 1, 1, 0, 0)
                                  : _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
  for (; i + 16 <= n; i += 16) {
    const int j = (i + odd) >> 1;
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Descending ? run - j - 7 : run + j));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permutevar8x32_epi32(s, low));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8), _mm256_permutevar8x32_epi32(s, high));
  }
  ExpandTwiceTail<Descending>(run, odd, i, n, out);
}
#endif

void ExpandTwice(const uint32_t* run, bool descending, bool oddStart, int n, uint32_t* out) {
  const int odd = oddStart ? 1 : 0;
  int i = 0;
  if (odd && n > 0) {
    out[0] = run[0];
    i = 1;
  }
#if defined(__SSE2__)
  if (g_WideSpans) {
    if (descending) ExpandTwiceAvx2<true>(run, odd, i, n, out);
    else ExpandTwiceAvx2<false>(run, odd, i, n, out);
    return;
  }
  if (descending) ExpandTwiceSse<true>(run, odd, i, n, out);
  else ExpandTwiceSse<false>(run, odd, i, n, out);
#else
  if (descending) ExpandTwiceTail<true>(run, odd, i, n, out);
  else ExpandTwiceTail<false>(run, odd, i, n, out);
#endif
}

// Picture pixels srcRow[map[i]] for i in [0, n).
void GatherColumnsNarrow(const uint32_t* srcRow, const int* map, int n, uint32_t* out) {
  for (int i = 0; i < n; ++i) out[i] = srcRow[map[i]];
}

#if defined(__SSE2__)
__attribute__((target("avx2"))) void GatherColumnsWide(const uint32_t* srcRow, const int* map, int n,
                                                       uint32_t* out) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(map + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(srcRow), index, 4));
  }
  for (; i < n; ++i) out[i] = srcRow[map[i]];
}
#endif

void GatherColumns(const uint32_t* srcRow, const int* map, int n, uint32_t* out) {
#if defined(__SSE2__)
  if (g_WideSpans) {
    GatherColumnsWide(srcRow, map, n, out);
    return;
  }
#endif
  GatherColumnsNarrow(srcRow, map, n, out);
}

// The last picture drawn twice as large with an opaque tinted copy, tinted row by row as the
// draws need its rows: the stage background is drawn four times a frame with a tint that seldom
// changes. Pictures never change once made, and a handle names another picture only after
// ForgetPictureCopies has dropped this one, so a tinted row stays right while the handle and the
// tint stay the same.
struct TintedPicture {
  int handle = -1;
  int r = 0, g = 0, b = 0;
  std::vector<uint32_t> pixels;
  std::vector<char> ready; // per row
};
TintedPicture g_Tinted;

const uint32_t* TintedRow(int handle, const kit::ImageView& img, int v, const Blend& b) {
  const kit::DrawState& st = kit::g_DrawState;
  TintedPicture& t = g_Tinted;
  if (t.handle != handle || t.r != st.tintR || t.g != st.tintG || t.b != st.tintB) {
    t.handle = handle;
    t.r = st.tintR;
    t.g = st.tintG;
    t.b = st.tintB;
    t.pixels.resize(size_t(img.width) * size_t(img.height));
    t.ready.assign(size_t(img.height), 0);
  }
  uint32_t* row = t.pixels.data() + size_t(v) * size_t(img.width);
  if (!t.ready[size_t(v)]) {
    Span(row, img.pixels + size_t(v) * size_t(img.width), img.width, kit::kNoSkip, b);
    t.ready[size_t(v)] = 1;
  }
  return row;
}

// One screen row of a picture shown twice as wide: screen column i of the n shows stretched
// column across + i, which is picture column (across + i) / 2, counted from the right edge when
// mirrored. An opaque draw doubles the picture pixels (tinted ones from the tinted picture)
// straight into the screen row.
void DrawRowTwice(uint32_t* dst, int handle, const kit::ImageView& img, int v, int64_t across, int n,
                  bool mirror, uint32_t skip, const Blend& b) {
  const int first = int(across / 2), last = int((across + n - 1) / 2);
  const int lo = mirror ? img.width - 1 - last : first;
  const int count = last - first + 1;
  const bool opaque = skip == kit::kNoSkip && (b.kind == SpanKind::Copy || b.kind == SpanKind::TintedCopy);
  const uint32_t* row = opaque && b.kind == SpanKind::TintedCopy
                            ? TintedRow(handle, img, v, b)
                            : img.pixels + size_t(v) * size_t(img.width);
  const uint32_t* start = mirror ? row + lo + (count - 1) : row + lo;
  const bool oddStart = (across & 1) != 0;
  if (opaque) {
    ExpandTwice(start, mirror, oddStart, n, dst);
    return;
  }
  ExpandTwice(start, mirror, oddStart, n, g_RowBuffer);
  Span(dst, g_RowBuffer, n, skip, b);
}

#if defined(__SSE2__)
// A stretched draw that leaves out the key colour, of count rows of n pixels from the screen
// pixel (cx0, cy0), from its kept sprite; false when the caller is to draw it itself. across
// and down are the clipped columns and rows left of and above the screen part.
bool DrawStretchedSprite(const kit::ImageView& img, int handle, uint32_t tint, uint32_t skip, const Blend& b,
                         int64_t width, int64_t height, bool mirrorX, bool mirrorY, int64_t across, int64_t down,
                         int cx0, int cy0, int n, int count) {
  const SpriteKey key = {handle, tint, skip, kStretchedForm, n, 0, count, 0,
                         {across, down, width, height, mirrorX, mirrorY, 0, 0, 0, 0}};
  bool build = false;
  uint32_t* rows = FindKeptSprite(key, count, &build);
  if (!rows) return false;
  if (build) {
    NearestSource column(across, width, img.width);
    for (int i = 0; i < n; ++i) {
      const int u = column.Next();
      g_ColumnMap[i] = mirrorX ? img.width - 1 - u : u;
    }
    NearestSource pictureRow(down, height, img.height);
    for (uint32_t* row = rows + 2; row < rows + size_t(count) * size_t(n + 2); row += n + 2) {
      int v = pictureRow.Next();
      if (mirrorY) v = img.height - 1 - v;
      const uint32_t* srcRow = img.pixels + size_t(v) * size_t(img.width);
      for (int i = 0; i < n; ++i) {
        const uint32_t pixel = srcRow[g_ColumnMap[i]];
        if (pixel != skip) row[i] = pixel;
      }
    }
    TrimKeptRows(rows, n, count);
  }
  BlendKeptSprite(rows, n, count, ScreenRow(cy0) + cx0, b);
  return true;
}
#endif

// A level or upright line, from the first point up to, not including, the second: the same
// pixels as the stepped line, blended as one span of the colour. An upright line's column is
// gathered into a row, blended and put back (a plain copy needs no gathering).
void DrawAxisLine(int x1, int y1, int x2, int y2, int color) {
  const bool level = y1 == y2;
  const int64_t from = level ? x1 : y1, to = level ? x2 : y2;
  const int64_t lo = from < to ? from : to + 1, hi = from < to ? to : from + 1;
  const int across = level ? y1 : x1;
  if (across < 0 || across >= (level ? kScreenHeight : kScreenWidth)) return;
  int a, z;
  if (!ClipRange(lo, hi, level ? kScreenWidth : kScreenHeight, &a, &z)) return;
  const Blend b = PrepareBlend();
  if (b.kind == SpanKind::None) return;
  const uint32_t colour = uint32_t(color) & 0x00FFFFFFu;
  uint32_t row[kScreenWidth];
  if (level) {
    std::fill(row, row + (z - a), colour);
    Span(ScreenRow(y1) + a, row, z - a, kit::kNoSkip, b);
    return;
  }
  uint32_t* column = ScreenRow(a) + x1;
  const int n = z - a;
  if (b.kind == SpanKind::Copy) {
    for (int i = 0; i < n; ++i) column[size_t(i) * kScreenWidth] = colour;
    return;
  }
  // ClipRange leaves at least one pixel; said here too, so that the compiler sees the row
  // filled before Span reads it.
  if (n <= 0) return;
  uint32_t gathered[kScreenHeight];
  for (int i = 0; i < n; ++i) gathered[i] = column[size_t(i) * kScreenWidth];
  std::fill(row, row + n, colour);
  Span(gathered, row, n, kit::kNoSkip, b);
  for (int i = 0; i < n; ++i) column[size_t(i) * kScreenWidth] = gathered[i];
}

} // namespace

namespace kit {

bool UseWideSpans(bool wanted) {
#if defined(__SSE2__)
  g_WideSpans = wanted && HasAvx2();
  return g_WideSpans;
#else
  return false;
#endif
}

void BlendSpan(uint32_t* dst, const uint32_t* src, int n, uint32_t skip) {
  Span(dst, src, n, skip, PrepareBlend());
}

#if defined(__SSE2__)
// The same eight pixels at a time where the processor has AVX2: the pixels [0, n8) of the
// span, n8 a multiple of eight.
__attribute__((target("avx2"))) void BlendCoverageAvx2(uint32_t* dst, const uint8_t* coverage, int n8, int tb,
                                                       int tg, int tr, int mode, int param) {
  const __m256i s = _mm256_setr_epi16(short(tb), short(tg), short(tr), 0, short(tb), short(tg), short(tr), 0,
                                      short(tb), short(tg), short(tr), 0, short(tb), short(tg), short(tr), 0);
  const __m256i p = _mm256_set1_epi16(short(param));
  const __m256i zero = _mm256_setzero_si256();
  for (int i = 0; i < n8; i += 8) {
    uint64_t cov;
    std::memcpy(&cov, coverage + i, sizeof cov);
    if (cov == 0) continue;
    // The coverage of each pixel in both 16-bit halves of its lane, then widened to the four
    // channels of the pixels an unpack of the low and of the high half of each 128-bit lane gives.
    const __m256i c32 = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(cov)));
    const __m256i pairs = _mm256_or_si256(c32, _mm256_slli_epi32(c32, 16));
    __m256i alo = _mm256_unpacklo_epi32(pairs, pairs), ahi = _mm256_unpackhi_epi32(pairs, pairs);
    if (mode != 0) { // the coverage scaled by the blend parameter
      alo = Div255Wide(_mm256_mullo_epi16(alo, p));
      ahi = Div255Wide(_mm256_mullo_epi16(ahi, p));
    }
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(out);
    const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    __m256i rlo, rhi;
    if (mode == 2) {
      rlo = BlendLanesWide<SpanKind::Add>(s, dlo, alo);
      rhi = BlendLanesWide<SpanKind::Add>(s, dhi, ahi);
    } else if (mode == 3) {
      rlo = BlendLanesWide<SpanKind::Subtract>(s, dlo, alo);
      rhi = BlendLanesWide<SpanKind::Subtract>(s, dhi, ahi);
    } else {
      rlo = BlendLanesWide<SpanKind::Alpha>(s, dlo, alo);
      rhi = BlendLanesWide<SpanKind::Alpha>(s, dhi, ahi);
    }
    _mm256_storeu_si256(out, _mm256_and_si256(_mm256_packus_epi16(rlo, rhi), _mm256_set1_epi32(0x00FFFFFF)));
  }
}
#endif

void BlendCoverage(uint32_t* dst, const uint8_t* coverage, int n, uint32_t colour) {
  const DrawState& st = g_DrawState;
  const int r = int((colour >> 16) & 255), g = int((colour >> 8) & 255), b = int(colour & 255);
#if defined(__SSE2__)
  const int tr = r * st.tintR / 255, tg = g * st.tintG / 255, tb = b * st.tintB / 255;
  const __m128i s = _mm_setr_epi16(short(tb), short(tg), short(tr), 0, short(tb), short(tg), short(tr), 0);
  const __m128i p = _mm_set1_epi16(short(st.blendParam));
  const int mode = st.blendMode;
  int i = 0;
  if (g_WideSpans) {
    i = n & ~7;
    BlendCoverageAvx2(dst, coverage, i, tb, tg, tr, mode, st.blendParam);
  }
  for (; i + 4 <= n; i += 4) {
    int cov;
    std::memcpy(&cov, coverage + i, sizeof cov);
    if (cov != 0) BlendCoverage4(dst + i, s, cov, mode, p);
  }
  if (i == n) return;
  // The last one to three with coverage 0 after them, which leaves a pixel as it was.
  uint32_t tail[4] = {0, 0, 0, 0};
  uint8_t tailCoverage[4] = {0, 0, 0, 0};
  const int rest = n - i;
  std::memcpy(tail, dst + i, size_t(rest) * sizeof(uint32_t));
  std::memcpy(tailCoverage, coverage + i, size_t(rest));
  int cov;
  std::memcpy(&cov, tailCoverage, sizeof cov);
  BlendCoverage4(tail, s, cov, mode, p);
  std::memcpy(dst + i, tail, size_t(rest) * sizeof(uint32_t));
#else
  for (int i = 0; i < n; ++i)
    if (coverage[i] != 0) BlendPixel(dst + i, r, g, b, coverage[i]);
#endif
}

void BlendFill(uint32_t* dst, uint32_t colour, int n) {
  uint32_t row[kScreenWidth];
  const Blend b = PrepareBlend();
  colour &= 0x00FFFFFFu;
  while (n > 0) {
    const int part = std::min(n, kScreenWidth);
    std::fill(row, row + part, colour);
    Span(dst, row, part, kNoSkip, b);
    dst += part;
    n -= part;
  }
}

} // namespace kit

namespace kit {

int DrawImageRowsNow(int x, int y, int handle, int transparent, bool mirror) {
  return DrawImageRows(x, y, handle, transparent, mirror);
}

int DrawImageStretchedNow(int x1, int y1, int x2, int y2, int handle, int transparent) {
  kit::ImageView img;
  if (!kit::FindImage(handle, &img)) return -1;
  const bool mirrorX = x2 < x1, mirrorY = y2 < y1;
  const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
  const int64_t width = std::max<int64_t>(x1, x2) - left, height = std::max<int64_t>(y1, y2) - top;
  int cx0, cx1, cy0, cy1;
  if (!ClipRange(left, left + width, kScreenWidth, &cx0, &cx1) ||
      !ClipRange(top, top + height, kScreenHeight, &cy0, &cy1))
    return 0;
  Blend b = PrepareBlend();
  if (b.kind == SpanKind::None) return 0;
  uint32_t skip = transparent ? kit::kSkipKeyColour : kit::kNoSkip;
  const uint32_t tintedCopy = UseTintedCopy(handle, &img, &b, &skip);
  const int n = cx1 - cx0;
#if defined(__SSE2__)
  if (transparent && g_WideSpans &&
      DrawStretchedSprite(img, handle, tintedCopy, skip, b, width, height, mirrorX, mirrorY, cx0 - left, cy0 - top,
                          cx0, cy0, n, cy1 - cy0))
    return 0;
#endif
  const bool straight = width == img.width && !mirrorX;
  const bool twice = width == 2 * int64_t(img.width);
  if (!straight && !twice) {
    NearestSource column(cx0 - left, width, img.width);
    for (int i = 0; i < n; ++i) {
      const int u = column.Next();
      g_ColumnMap[i] = mirrorX ? img.width - 1 - u : u;
    }
  }
  // An opaque draw (nothing skipped, nothing read from the screen) gives every screen row that
  // shows the same picture row the same pixels: such a row is a copy of the one above it.
  const bool opaque = skip == kit::kNoSkip && (b.kind == SpanKind::Copy || b.kind == SpanKind::TintedCopy);
  int previousV = -1;
  NearestSource pictureRow(cy0 - top, height, img.height);
  for (int sy = cy0; sy < cy1; ++sy) {
    int v = pictureRow.Next();
    if (mirrorY) v = img.height - 1 - v;
    // A row of the key colour only leaves the screen as it was.
    if (transparent && img.keyFreeStart[v] == img.keyFreeEnd[v]) continue;
    uint32_t* dst = ScreenRow(sy) + cx0;
    if (opaque && v == previousV) {
      std::memcpy(dst, dst - kScreenWidth, size_t(n) * sizeof(uint32_t));
      continue;
    }
    const bool sameRow = v == previousV;
    previousV = v;
    const uint32_t* srcRow = img.pixels + size_t(v) * size_t(img.width);
    if (straight) {
      Span(dst, srcRow + (cx0 - left), n, skip, b);
    } else if (twice) {
      DrawRowTwice(dst, handle, img, v, cx0 - left, n, mirrorX, skip, b);
    } else if (b.kind == SpanKind::Copy && skip == kit::kNoSkip) {
      GatherColumns(srcRow, g_ColumnMap, n, dst);
    } else {
      if (!sameRow) GatherColumns(srcRow, g_ColumnMap, n, g_RowBuffer); // else still there
      Span(dst, g_RowBuffer, n, skip, b);
    }
  }
  return 0;
}

int DrawImageRotatedNow(int x, int y, double scale, double angle, int handle, int transparent, int mirror) {
  kit::ImageView img;
  if (!kit::FindImage(handle, &img)) return -1;
  if (!std::isfinite(scale) || !std::isfinite(angle) || std::fabs(scale) < 1e-6) return 0;
  Blend b = PrepareBlend();
  if (b.kind == SpanKind::None) return 0;
  double c, s;
  RotationCosSin(angle, &c, &s);
  const double w = img.width, h = img.height, cx = w / 2, cy = h / 2;

  // Screen bounds of the turned and scaled rectangle [u0, u1) x [v0, v1) of the picture (columns
  // counted from the left edge before any mirroring).
  struct Bounds {
    double minX, maxX, minY, maxY;
  };
  auto screenBounds = [&](double u0, double v0, double u1, double v1) {
    Bounds out = {1e300, -1e300, 1e300, -1e300};
    for (int corner = 0; corner < 4; ++corner) {
      const double px = (corner & 1 ? u1 : u0) - cx, py = (corner & 2 ? v1 : v0) - cy;
      const double sx = x + scale * (c * px - s * py), sy = y + scale * (s * px + c * py);
      out.minX = std::min(out.minX, sx);
      out.maxX = std::max(out.maxX, sx);
      out.minY = std::min(out.minY, sy);
      out.maxY = std::max(out.maxY, sy);
    }
    return out;
  };
  const Bounds whole = screenBounds(0, 0, w, h);
  double minX = std::max(std::floor(whole.minX), 0.0);
  double minY = std::max(std::floor(whole.minY), 0.0);
  double maxX = std::min(std::ceil(whole.maxX), double(kScreenWidth));
  double maxY = std::min(std::ceil(whole.maxY), double(kScreenHeight));
  if (!(minX < maxX && minY < maxY)) return 0; // also false for NaN
  const int bx0 = int(minX), bx1 = int(maxX), by0 = int(minY), by1 = int(maxY);

  // Inverse map of a screen pixel centre (X + 0.5, Y + 0.5) to picture coordinates:
  //   u = cx + (c * dx + s * dy) / scale,  v = cy + (-s * dx + c * dy) / scale,
  // with u taken from the right edge (w - u) when mirrored. Walked in 32.32 fixed point from
  // the top-left pixel of the bounds: a step right adds (stepU, stepV), a step down
  // (rowStepU, rowStepV).
  const double flip = mirror ? -1.0 : 1.0;
  const double dx = bx0 + 0.5 - x, dy = by0 + 0.5 - y;
  double cornerU = cx + (c * dx + s * dy) / scale;
  if (mirror) cornerU = w - cornerU;
  const double cornerV = cy + (-s * dx + c * dy) / scale;
  const int64_t startU = FloorToInt64(cornerU * kFixedOne);
  const int64_t startV = FloorToInt64(cornerV * kFixedOne);
  const int64_t stepU = RoundToInt64(flip * c / scale * kFixedOne);
  const int64_t stepV = RoundToInt64(-s / scale * kFixedOne);
  const int64_t rowStepU = RoundToInt64(flip * s / scale * kFixedOne);
  const int64_t rowStepV = RoundToInt64(c / scale * kFixedOne);
  // Unturned at scale 1 every screen pixel takes a whole picture pixel: the plain row copy
  // (with its key colour trimming) gives the same pixels faster.
  constexpr int64_t kUnit = int64_t(1) << 32;
  if (rowStepU == 0 && stepV == 0 && rowStepV == kUnit && (stepU == kUnit || stepU == -kUnit)) {
    const int64_t u0 = startU >> 32, v0 = startV >> 32; // picture pixel under (bx0, by0)
    const int64_t left = stepU > 0 ? bx0 - u0 : bx0 + u0 - (img.width - 1);
    return DrawImageRows(int(left), int(by0 - v0), handle, transparent, stepU < 0);
  }
  uint32_t skip = transparent ? kit::kSkipKeyColour : kit::kNoSkip;
  const uint32_t tintedCopy = UseTintedCopy(handle, &img, &b, &skip);
  RotatedWalk walk;
  walk.pixels = img.pixels;
  walk.pitch = size_t(img.width);
  walk.startU = startU;
  walk.startV = startV;
  walk.stepU = stepU;
  walk.stepV = stepV;
  walk.rowStepU = rowStepU;
  walk.rowStepV = rowStepV;
  walk.inverseStepU = stepU ? 1.0 / double(stepU) : 0;
  walk.inverseStepV = stepV ? 1.0 / double(stepV) : 0;
  walk.bx0 = bx0;
  walk.by0 = by0;
  walk.n = bx1 - bx0;
  walk.firstRow = 0;
  walk.endRow = by1 - by0;
  int left = 0, top = 0, right = img.width, bottom = img.height;
  if (transparent) {
    // Only the box around the colours other than the key colour can change the screen; its
    // screen rows, a row wider each way for rounding, are the only rows to walk.
    left = img.keyFreeLeft;
    top = img.keyFreeTop;
    right = img.keyFreeRight;
    bottom = img.keyFreeBottom;
    if (left >= right || top >= bottom) return 0;
    const Bounds box = mirror ? screenBounds(w - right, top, w - left, bottom) : screenBounds(left, top, right, bottom);
    walk.firstRow = int(std::clamp(std::floor(box.minY) - 1 - by0, 0.0, double(walk.endRow)));
    walk.endRow = int(std::clamp(std::ceil(box.maxY) + 1 - by0, 0.0, double(walk.endRow)));
  }
  walk.target = ScreenRow(by0 + walk.firstRow) + bx0;
  walk.targetPitch = kScreenWidth;
  walk.lowU = int64_t(left) << 32;
  walk.highU = int64_t(right) << 32;
  walk.lowV = int64_t(top) << 32;
  walk.highV = int64_t(bottom) << 32;
#if defined(__SSE2__)
  if (g_WideSpans) {
    if (!DrawTurnedSprite(walk, handle, tintedCopy, skip, b)) DrawRotatedRowsWide(walk, skip, b);
    return 0;
  }
#endif
  DrawRotatedRows(walk, skip, b);
  return 0;
}

int DrawLineSegmentNow(int x1, int y1, int x2, int y2, int color) {
  if (kit::g_DrawState.blendMode != 0 && kit::g_DrawState.blendParam == 0) return 0;
  if (x1 == x2 || y1 == y2) {
    DrawAxisLine(x1, y1, x2, y2, color);
    return 0;
  }
  const int r = (color >> 16) & 255, g = (color >> 8) & 255, bl = color & 255;
  // Bresenham from the first point up to, not including, the second.
  int64_t x = x1, y = y1;
  const int64_t dx = std::llabs(int64_t(x2) - x1), dy = -std::llabs(int64_t(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // A segment wholly to one side of the screen touches nothing.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kScreenWidth && x2 >= kScreenWidth) ||
      (y1 >= kScreenHeight && y2 >= kScreenHeight))
    return 0;
  int64_t err = dx + dy;
  while (x != x2 || y != y2) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
      kit::BlendPixel(&kit::g_BackBuffer[size_t(y) * kScreenWidth + size_t(x)], r, g, bl, 255);
    } else if ((sx > 0 ? x >= kScreenWidth : x < 0) || (sy > 0 ? y >= kScreenHeight : y < 0)) {
      break; // moving away past an edge: nothing further is on screen
    }
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return 0;
}

int DrawRectangleNow(int x1, int y1, int x2, int y2, int color, int filled) {
  if (x2 <= x1 || y2 <= y1) return 0;
  const int64_t width = int64_t(x2) - x1, height = int64_t(y2) - y1;
  const uint32_t colour = uint32_t(color) & 0x00FFFFFFu;
  int cx0, cx1, cy0, cy1;
  if (!ClipRange(x1, x2, kScreenWidth, &cx0, &cx1) || !ClipRange(y1, y2, kScreenHeight, &cy0, &cy1))
    return 0;
  // One row of the colour and the blend, prepared once for every row the rectangle covers.
  uint32_t row[kScreenWidth];
  std::fill(row, row + (cx1 - cx0), colour);
  const Blend b = PrepareBlend();
  auto fill = [&](int sy, int from, int count) { Span(ScreenRow(sy) + from, row, count, kNoSkip, b); };
  if (filled || width <= 2 || height <= 2) {
    for (int sy = cy0; sy < cy1; ++sy) fill(sy, cx0, cx1 - cx0);
    return 0;
  }
  // Outline: the top and bottom rows whole, the side columns between them, no pixel twice.
  if (y1 >= 0) fill(y1, cx0, cx1 - cx0);
  if (y2 - 1 < kScreenHeight) fill(y2 - 1, cx0, cx1 - cx0);
  const int sideTop = std::max(y1 + 1, 0), sideBottom = std::min(y2 - 1, kScreenHeight);
  for (int sy = sideTop; sy < sideBottom; ++sy) {
    if (x1 >= 0) fill(sy, x1, 1);
    if (x2 - 1 < kScreenWidth) fill(sy, x2 - 1, 1);
  }
  return 0;
}

void ForgetPictureCopies() {
  g_TintedCopies = TintedCopies();
  g_Tinted = TintedPicture();
#if defined(__SSE2__)
  g_KeptSprites = KeptSprites();
#endif
}

void FreeLoadedPictures() {
  ForgetImagesFrom(0);
  ReleasePictureScratch();
  ForgetPictureCopies();
}

} // namespace kit
