// One battle-like frame drawn by our renderer and, for comparison, the same work through SDL2's
// own software renderer: a full-screen background, 300 sprites of 32 x 32 with alpha blending,
// 100 additive with a tint and 100 rotated and scaled, all with the key colour transparent.
// Goal: ours at most 1 ms median on one core, and at most 0.7 times SDL's time.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kit.h"
#include "kit_image.h"
#include "kit_internal.h"

namespace {

// These sprite counts and the 32-pixel sprite size fix the scene for both renderers. OurSpans and
// OurSmallTurned also use them to compute their items processed.
constexpr int kAlphaSprites = 300, kAddSprites = 100, kTurnedSprites = 100;
constexpr int kSprite = 32;

struct Placement {
  int x, y;
  double angle, scale;
};

struct Scene {
  std::vector<uint32_t> background;
  std::vector<uint32_t> ball;  // a shaded disc on the key colour
  std::vector<uint32_t> arrow; // a wedge on the key colour, for the turned sprites
  std::vector<Placement> alpha, add, turned;
};

const Scene& GetScene() {
  // The scene is built once, on the first call, under C++ static-initialisation rules. Every
  // benchmark then draws exactly the same pixels and placements, so our renderer and SDL's can be
  // compared fairly.
  static const Scene scene = [] {
    Scene s;
    s.background.resize(size_t(kit::kScreenWidth) * kit::kScreenHeight);
    // Worked example: at x = 300, y = 100 the pixel is (100 << 16) | (50 << 8) | ((400 & 127) +
    // 20) = 0x643224. Blue stays within 20..147, so a background pixel can never be zero.
    for (int y = 0; y < kit::kScreenHeight; ++y)
      for (int x = 0; x < kit::kScreenWidth; ++x)
        s.background[size_t(y) * kit::kScreenWidth + x] =
            uint32_t((((x / 3) & 255) << 16) | (((y / 2) & 255) << 8) | (((x + y) & 127) + 20));
    // Zero is the key colour (MakeTexture keys on 0). Every pixel that the disc or wedge does not
    // cover stays transparent.
    s.ball.assign(kSprite * kSprite, 0);
    s.arrow.assign(kSprite * kSprite, 0);
    for (int y = 0; y < kSprite; ++y)
      for (int x = 0; x < kSprite; ++x) {
        // A centre of 15.5 makes the disc symmetric over pixels 0..31. For r < 15, red falls from
        // 255 to about 135 and green rises from 120 to about 180. Blue is 60, so a covered pixel
        // is never the key colour.
        const double dx = x - 15.5, dy = y - 15.5, r = std::sqrt(dx * dx + dy * dy);
        if (r < 15) s.ball[size_t(y * kSprite + x)] = uint32_t(int(255 - r * 8) << 16 | int(120 + r * 4) << 8 | 60);
        // The wedge opens to the right. It covers nothing at x = 0 and every row at x = 31, where
        // |dy| is at most 15.5. Green peaks at 31 * 7 = 217 and blue is 255, so covered pixels are
        // never the key colour.
        if (std::abs(dy) < x / 2.0) s.arrow[size_t(y * kSprite + x)] = uint32_t(200 << 16 | (x * 7) << 8 | 255);
      }
    // A fixed seed gives the same placements on every run, so separate runs and the two renderers
    // can be compared.
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
      // This is unsigned arithmetic that wraps modulo 2^32. Shifting out the low 8 bits drops the
      // weakest bits before the modulo.
      seed = seed * 1103515245u + 12345u;
      return int((seed >> 8) % uint32_t(n));
    };
    auto place = [&](std::vector<Placement>& list, int count) {
      for (int i = 0; i < count; ++i)
        list.push_back({next(kit::kScreenWidth + 32) - 32, next(kit::kScreenHeight + 32) - 32,
                        next(6283) / 1000.0, 1.0 + next(100) / 100.0});
    };
    place(s.alpha, kAlphaSprites);
    place(s.add, kAddSprites);
    place(s.turned, kTurnedSprites);
    return s;
  }();
  return scene;
}

void OurFrame(benchmark::State& state) {
  const Scene& s = GetScene();
  const int background = kit::CreateImageFromPixels(kit::kScreenWidth, kit::kScreenHeight, s.background.data());
  const int ball = kit::CreateImageFromPixels(kSprite, kSprite, s.ball.data());
  const int arrow = kit::CreateImageFromPixels(kSprite, kSprite, s.arrow.data());
  // The label is taken from UseWideSpans' return value. Arg(1) is reported as 8-pixel steps and
  // Arg(0) as 4-pixel steps.
  const bool wide = kit::UseWideSpans(state.range(0) != 0);
  state.SetLabel(wide ? "8-pixel steps" : "4-pixel steps");
  for (auto _ : state) {
    SetDrawTint(255, 255, 255);
    SetBlendMode(0, 255);
    DrawImageStretched(0, 0, kit::kScreenWidth, kit::kScreenHeight, background, 0);
    // The SDL frame pairs these values: 160 with SDL_BLENDMODE_BLEND here, and 200 with
    // SDL_BLENDMODE_ADD below.
    SetBlendMode(1, 160);
    for (const Placement& p : s.alpha) DrawImageAt(p.x, p.y, ball, 1);
    SetBlendMode(2, 200);
    SetDrawTint(255, 200, 120);
    for (const Placement& p : s.add) DrawImageAt(p.x, p.y, ball, 1);
    SetDrawTint(255, 255, 255);
    SetBlendMode(1, 200);
    // Adding 16 turns the top-left placement into the sprite's centre. SdlFrame builds its
    // rectangle around the same point.
    for (const Placement& p : s.turned) DrawImageRotated(p.x + 16, p.y + 16, p.scale, p.angle, arrow, 1, 0);
    // Without these calls the compiler could discard drawing whose result is never read.
    benchmark::DoNotOptimize(kit::g_BackBuffer);
    benchmark::ClobberMemory();
  }
  // This restores the global draw state so that later benchmarks start from mode 0 at 255 with
  // wide spans on.
  SetBlendMode(0, 255);
  kit::UseWideSpans(true);
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const std::vector<uint32_t>& pixels, int w, int h, bool keyed) {
  // The surface points at the scene's own pixels with a pitch of w * 4. RGB888 carries no alpha,
  // so transparency comes only from the colour key.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), w, h, 32,
                                                            w * 4, SDL_PIXELFORMAT_RGB888);
  if (!surface) return nullptr;
  if (keyed) SDL_SetColorKey(surface, SDL_TRUE, 0);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

void SdlFrame(benchmark::State& state) {
  const Scene& s = GetScene();
  // A software renderer drawing into a plain surface needs no window, so this comparison can run
  // headless.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kit::kScreenWidth, kit::kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Texture* background = MakeTexture(renderer, s.background, kit::kScreenWidth, kit::kScreenHeight, false);
  SDL_Texture* ballAlpha = MakeTexture(renderer, s.ball, kSprite, kSprite, true);
  // Alpha, colour modulation and blend mode are set per texture. The additive ball therefore needs
  // its own texture, separate from the alpha-blended one.
  SDL_Texture* ballAdd = MakeTexture(renderer, s.ball, kSprite, kSprite, true);
  SDL_Texture* arrow = MakeTexture(renderer, s.arrow, kSprite, kSprite, true);
  if (!background || !ballAlpha || !ballAdd || !arrow) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(ballAlpha, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(ballAlpha, 160);
  SDL_SetTextureBlendMode(ballAdd, SDL_BLENDMODE_ADD);
  SDL_SetTextureAlphaMod(ballAdd, 200);
  SDL_SetTextureColorMod(ballAdd, 255, 200, 120);
  SDL_SetTextureBlendMode(arrow, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(arrow, 200);
  for (auto _ : state) {
    SDL_RenderCopy(renderer, background, nullptr, nullptr);
    for (const Placement& p : s.alpha) {
      const SDL_Rect r = {p.x, p.y, kSprite, kSprite};
      SDL_RenderCopy(renderer, ballAlpha, nullptr, &r);
    }
    for (const Placement& p : s.add) {
      const SDL_Rect r = {p.x, p.y, kSprite, kSprite};
      SDL_RenderCopy(renderer, ballAdd, nullptr, &r);
    }
    for (const Placement& p : s.turned) {
      const int size = int(kSprite * p.scale);
      // Worked example: at scale 1.5, size = 48, and the rectangle starts at p.x + 16 - 24 = p.x -
      // 8, which centres it where our renderer turns.
      const SDL_Rect r = {p.x + 16 - size / 2, p.y + 16 - size / 2, size, size};
      // The angle is converted from radians to degrees, so 3.1416 becomes 180.
      SDL_RenderCopyEx(renderer, arrow, nullptr, &r, p.angle * 180.0 / M_PI, nullptr, SDL_FLIP_NONE);
    }
    // SDL may batch render calls. Flushing makes all of the frame's drawing happen inside the
    // timed loop.
    SDL_RenderFlush(renderer);
    benchmark::DoNotOptimize(target->pixels);
    benchmark::ClobberMemory();
  }
  SDL_DestroyTexture(background);
  SDL_DestroyTexture(ballAlpha);
  SDL_DestroyTexture(ballAdd);
  SDL_DestroyTexture(arrow);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// Parts of the frame on their own, to see where the time goes.
void OurSpans(benchmark::State& state) {
  const Scene& s = GetScene();
  const int ball = kit::CreateImageFromPixels(kSprite, kSprite, s.ball.data());
  // The mode runs from 0 to 3, per the ArgsProduct at the registration below.
  const int mode = int(state.range(0));
  const bool wide = kit::UseWideSpans(state.range(1) != 0);
  for (auto _ : state) {
    SetBlendMode(mode, 160);
    for (const Placement& p : s.alpha) DrawImageAt(p.x, p.y, ball, 1);
    benchmark::ClobberMemory();
  }
  SetBlendMode(0, 255);
  // Each iteration counts 300 * 32 * 32 = 307,200 source pixels.
  state.SetItemsProcessed(state.iterations() * kAlphaSprites * kSprite * kSprite);
  state.SetLabel(wide ? "8-pixel steps" : "4-pixel steps");
  kit::UseWideSpans(true);
}

void OurRotated(benchmark::State& state) {
  const Scene& s = GetScene();
  const int arrow = kit::CreateImageFromPixels(kSprite, kSprite, s.arrow.data());
  for (auto _ : state) {
    SetBlendMode(1, 200);
    for (const Placement& p : s.turned) DrawImageRotated(p.x + 16, p.y + 16, p.scale, p.angle, arrow, 1, 0);
    benchmark::ClobberMemory();
  }
  SetBlendMode(0, 255);
}

// Small turned pictures as most bullets are drawn: 24 x 24 at scale 0.5 to 2, key colour
// transparent, opaque or additive, untinted or tinted red; per-row work weighs as much as
// per-pixel work here.
void OurSmallTurned(benchmark::State& state) {
  const Scene& s = GetScene();
  std::vector<uint32_t> small(24 * 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) small[size_t(y * 24 + x)] = s.ball[size_t((y + 4) * kSprite + x + 4)];
  const int bullet = kit::CreateImageFromPixels(24, 24, small.data());
  const int mode = int(state.range(0));
  const int tint = int(state.range(1));
  for (auto _ : state) {
    SetBlendMode(mode, 255);
    // A tint of 255 leaves the picture untinted, while 50 keeps red and dims green and blue.
    SetDrawTint(255, tint, tint);
    for (const Placement& p : s.turned)
      DrawImageRotated(p.x + 16, p.y + 16, 0.5 + (p.scale - 1.0) * 1.5, p.angle, bullet, 1, 0);
    benchmark::ClobberMemory();
  }
  SetBlendMode(0, 255);
  SetDrawTint(255, 255, 255);
  state.SetItemsProcessed(state.iterations() * kTurnedSprites);
}

// The stage background as the battle draws it: a 640 x 480 picture shown twice as large in four
// tiles (as it is, mirrored left-right, and both again mirrored top-bottom) at scroll offsets
// that put the seams inside the screen, untinted and tinted; and the screen clear for scale.
void OurStageBackground(benchmark::State& state) {
  const Scene& s = GetScene();
  const int picture = kit::CreateImageFromPixels(kit::kScreenWidth, kit::kScreenHeight, s.background.data());
  const int tint = int(state.range(0));
  const bool wide = kit::UseWideSpans(state.range(1) != 0);
  const int w = 2 * kit::kScreenWidth, h = 2 * kit::kScreenHeight;
  // With a 640 x 480 screen, w = 1280 and the first tile spans -1001..279, where the mirrored tile
  // begins. Likewise h = 960 puts the vertical seam at -737 + 960 = 223.
  const int ax = -1001, bx = 279, top = -737; // scroll offsets 1001, -279 and 737
  for (auto _ : state) {
    SetBlendMode(0, 0);
    SetDrawTint(tint, tint, tint);
    DrawImageStretched(ax, top, ax + w, top + h, picture, 0);
    // Passing the right edge first mirrors the tile left to right.
    DrawImageStretched(bx + w, top, bx, top + h, picture, 0);
    // Passing the bottom edge first mirrors the tile top to bottom.
    DrawImageStretched(ax, top + 2 * h, ax + w, top + h, picture, 0);
    DrawImageStretched(bx + w, top + 2 * h, bx, top + h, picture, 0);
    benchmark::ClobberMemory();
  }
  SetDrawTint(255, 255, 255);
  state.SetLabel(wide ? "8-pixel steps" : "4-pixel steps");
  kit::UseWideSpans(true);
}

void OurClear(benchmark::State& state) {
  for (auto _ : state) {
    ClearDrawTarget();
    benchmark::ClobberMemory();
  }
}

} // namespace

// ArgsProduct runs all four tint and span-width combinations.
BENCHMARK(OurStageBackground)->ArgsProduct({{255, 155}, {1, 0}})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OurSmallTurned)->ArgsProduct({{0, 2}, {255, 50}})->Unit(benchmark::kMicrosecond);
BENCHMARK(OurClear)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Arg(1) runs the 8-pixel path first and then Arg(0) the 4-pixel one. Both are reported as
// aggregates of five repetitions, matching SdlFrame below.
BENCHMARK(OurFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SdlFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OurSpans)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(OurRotated)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
