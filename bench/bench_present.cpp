// Presentation of the 640 x 480 back buffer in a real window, by the three ways SDL offers on a
// machine without a GPU: its accelerated renderer (OpenGL, which there runs in software),
// its software renderer, and the window's own surface, into which the picture is copied and
// scaled here. Each present shows a changed picture (one row moves) at the largest whole factor
// that fits the window, the rest black, as the kit shows it; in a 640 x 480 window and in a
// 1600 x 1200 one (a factor of 2). Needs a display (DISPLAY, e.g. an Xvfb); skipped without one.
// SDL's software paths test an OpenGL context first unless SDL_HINT_FRAMEBUFFER_ACCELERATION is
// "0", which is set here as the kit sets it. The peak resident memory of the process is reported
// as a counter (run one path per process to compare paths: --benchmark_filter=Surface).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;

std::vector<uint32_t>& Picture() {
  static std::vector<uint32_t> picture = [] {
    std::vector<uint32_t> p(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) p[size_t(y) * kWidth + x] = uint32_t((x * 3) << 16 | (y * 5 & 255) << 8 | ((x ^ y) & 255));
    return p;
  }();
  return picture;
}

void ChangePicture(long long frame) {
  uint32_t* row = &Picture()[size_t(frame % kHeight) * kWidth];
  for (int x = 0; x < kWidth; ++x) row[x] ^= 0x00FFFFFFu;
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

SDL_Window* OpenWindow(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
    state.SkipWithError("no display");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const int w = int(state.range(0)), h = w * kHeight / kWidth;
  SDL_Window* window = SDL_CreateWindow("present", 0, 0, w, h, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) state.SkipWithError(SDL_GetError());
  return window;
}

void CloseWindow(SDL_Window* window) {
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The picture at the largest whole factor that fits, centred.
SDL_Rect Fit(int outW, int outH) {
  const int scale = std::max(1, std::min(outW / kWidth, outH / kHeight));
  return {(outW - kWidth * scale) / 2, (outH - kHeight * scale) / 2, kWidth * scale, kHeight * scale};
}

void RendererPresents(benchmark::State& state, Uint32 flags) {
  SDL_Window* window = OpenWindow(state);
  if (window == nullptr) return;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                      kWidth, kHeight)
                                  : nullptr;
  if (texture == nullptr) {
    state.SkipWithError(SDL_GetError());
    CloseWindow(window);
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  state.SetLabel(info.name);
  long long frame = 0;
  for (auto _ : state) {
    ChangePicture(frame++);
    SDL_UpdateTexture(texture, nullptr, Picture().data(), kWidth * 4);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const SDL_Rect dst = Fit(outW, outH);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
  }
  state.counters["peak_MiB"] = PeakMiB();
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  CloseWindow(window);
}

void BM_AcceleratedRenderer(benchmark::State& state) {
  RendererPresents(state, SDL_RENDERER_ACCELERATED);
}
void BM_SoftwareRenderer(benchmark::State& state) { RendererPresents(state, SDL_RENDERER_SOFTWARE); }

// The window surface: the picture copied in at the factor, the bars cleared with it.
void BM_WindowSurface(benchmark::State& state) {
  SDL_Window* window = OpenWindow(state);
  if (window == nullptr) return;
  long long frame = 0;
  for (auto _ : state) {
    ChangePicture(frame++);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    const SDL_Rect dst = Fit(surface->w, surface->h);
    const int scale = dst.w / kWidth;
    // The bars: above and below the picture, and left and right of it.
    const SDL_Rect bars[4] = {{0, 0, surface->w, dst.y},
                              {0, dst.y + dst.h, surface->w, surface->h - dst.y - dst.h},
                              {0, dst.y, dst.x, dst.h},
                              {dst.x + dst.w, dst.y, surface->w - dst.x - dst.w, dst.h}};
    SDL_FillRects(surface, bars, 4, 0);
    for (int y = 0; y < kHeight; ++y) {
      const uint32_t* src = &Picture()[size_t(y) * kWidth];
      auto* out = reinterpret_cast<uint32_t*>(static_cast<char*>(surface->pixels) + size_t(dst.y + y * scale) * surface->pitch) + dst.x;
      if (scale == 1) {
        std::memcpy(out, src, kWidth * 4);
        continue;
      }
      if (scale == 2) {
        for (int x = 0; x < kWidth; ++x) out[2 * x] = out[2 * x + 1] = src[x];
      } else {
        for (int x = 0; x < kWidth; ++x)
          for (int k = 0; k < scale; ++k) out[x * scale + k] = src[x];
      }
      for (int k = 1; k < scale; ++k)
        std::memcpy(reinterpret_cast<char*>(out) + size_t(k) * surface->pitch, out, size_t(dst.w) * 4);
    }
    SDL_UpdateWindowSurface(window);
  }
  state.counters["peak_MiB"] = PeakMiB();
  CloseWindow(window);
}

} // namespace

BENCHMARK(BM_AcceleratedRenderer)->Arg(640)->Arg(1600)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_SoftwareRenderer)->Arg(640)->Arg(1600)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_WindowSurface)->Arg(640)->Arg(1600)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
