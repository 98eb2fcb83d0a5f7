// The kit's lifetime, window and frame presentation on SDL2. The back buffer is shown scaled by
// the largest whole factor that fits the window (black bars around), and every present waits
// for the next 60 Hz tick: the display's vertical sync where it really paces at 60 Hz, the kit's
// own clock otherwise. Headless there is no window at all and every wait only moves the virtual
// clock.
//
// Where the machine has a GPU the picture goes through a streaming texture of SDL's accelerated
// renderer, with vertical sync. Without one that renderer runs OpenGL in software (some 60 MiB
// of rasterizer and more time per frame than a copy), so the picture is copied, scaled here,
// straight into the window's own surface (a shared-memory image on X11), which measured the
// cheapest in time and memory; SDL's software renderer takes two more passes over the picture.
// SDL_RENDER_DRIVER in the environment names a renderer to use instead.
//
// A screen that waits for a key without presenting (the battle's pause) still gets its picture
// back after a resize or an expose: the last presented frame is shown again, from the texture
// or from the kit's copy of it, once the game has gone a frame and a half without presenting.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit.h"
#include "kit_core_shared.h"
#include "kit_internal.h"
#include "kit_music_file.h"

namespace {

struct WindowState {
  // Set before start.
  bool windowed = false;
  std::string title; // CP932
  // Live.
  bool started = false;
  bool closed = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr; // none: the picture goes into the window's surface
  SDL_Texture* texture = nullptr;
  bool vsync = false;         // presents are paced by a 60 Hz vertical sync
  int shortPresents = 0;      // consecutive presents that returned well before a tick
  long long lastPresent = 0;  // clock at the end of the previous present
  long long frames = 0;
  long long pumpsSincePresent = 0; // ProcessMessage calls since the last present
  bool repaintPending = false; // resized or exposed since the last present
  bool headless = false;
  unsigned quietPumps = 0;    // pumps headless with drawing skipped, counted to space reads
  std::string pendingTyped;   // typed text (UTF-8) not yet asked for
};
WindowState g_Window;

// A vertical sync that returns this much before a 60 Hz period is not pacing at 60 Hz.
constexpr long long kShortPresentMicros = 12000;
constexpr int kShortPresentsToDistrust = 30;

// The last presented frame, for showing it again without a present (the window surface is made
// anew at every resize; a renderer keeps it in its texture instead).
uint32_t g_ShownFrame[kit::kScreenWidth * kit::kScreenHeight];

// A game that has not presented for this long is waiting: a resize or an expose shows the last
// frame again at once. Sooner, the next present shows it anyway and its pacing stays untouched.
constexpr long long kRepaintAfterMicros = kit::kMicrosPerSecond * 3 / (2 * kit::kTicksPerSecond);

void DestroyWindow() {
  if (g_Window.texture != nullptr) SDL_DestroyTexture(g_Window.texture);
  if (g_Window.renderer != nullptr) SDL_DestroyRenderer(g_Window.renderer);
  if (g_Window.window != nullptr) SDL_DestroyWindow(g_Window.window);
  g_Window.texture = nullptr;
  g_Window.renderer = nullptr;
  g_Window.window = nullptr;
}

// SDL writes the caption twice on X11: in UTF-8 as _NET_WM_NAME, and as the legacy WM_NAME in
// the C locale's Latin-1, which turns Japanese into mojibake on window managers that read it.
// WM_NAME (and the icon's name) are written again as compound text, which carries Japanese.
void SetLegacyCaption(const std::string& utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (g_Window.window == nullptr || !SDL_GetWindowWMInfo(g_Window.window, &info) ||
      info.subsystem != SDL_SYSWM_X11)
    return;
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty property;
  if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XCompoundTextStyle, &property) < 0)
    return;
  XSetWMName(info.info.x11.display, info.info.x11.window, &property);
  XSetWMIconName(info.info.x11.display, info.info.x11.window, &property);
  XFree(property.value);
  XFlush(info.info.x11.display);
}

// Shows the caption, in both of X11's title properties.
void ShowCaption() {
  const std::string caption = kit::Cp932ToUtf8(g_Window.title.c_str());
  SDL_SetWindowTitle(g_Window.window, caption.c_str());
  SetLegacyCaption(caption);
}

// A GPU the display can render with: a DRM device, or NVIDIA's own.
bool HasGpuDevice() {
  if (access("/dev/nvidia0", F_OK) == 0) return true;
  DIR* dri = opendir("/dev/dri");
  if (dri == nullptr) return false;
  bool found = false;
  while (dirent* e = readdir(dri))
    if (std::strncmp(e->d_name, "card", 4) == 0 || std::strncmp(e->d_name, "renderD", 7) == 0)
      found = true;
  closedir(dri);
  return found;
}

// The accelerated renderer with vertical sync where there is a GPU or a renderer is named,
// else the window's surface. SDL's window surface tests an OpenGL context first (loading the
// whole stack) unless told not to.
bool CreatePresenter() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  g_Window.vsync = false;
  if ((named == nullptr || named[0] == '\0') && !HasGpuDevice())
    return SDL_GetWindowSurface(g_Window.window) != nullptr;
  g_Window.renderer = SDL_CreateRenderer(g_Window.window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (g_Window.renderer == nullptr)
    g_Window.renderer = SDL_CreateRenderer(g_Window.window, -1, SDL_RENDERER_SOFTWARE);
  if (g_Window.renderer == nullptr) return false;
  g_Window.texture = SDL_CreateTexture(g_Window.renderer, SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, kit::kScreenWidth,
                                       kit::kScreenHeight);
  if (g_Window.texture == nullptr) return false;

  SDL_RendererInfo info;
  SDL_DisplayMode mode;
  bool syncs = SDL_GetRendererInfo(g_Window.renderer, &info) == 0 &&
               (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  bool sixty = SDL_GetWindowDisplayMode(g_Window.window, &mode) == 0 &&
               mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  g_Window.vsync = syncs && sixty;
  return true;
}

bool CreateWindow() {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!g_Window.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_Window.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kit::kScreenWidth, kit::kScreenHeight, flags);
  if (g_Window.window == nullptr) return false;
  if (!CreatePresenter()) return false;
  // After the presenter: SDL may make the window anew for an OpenGL renderer.
  ShowCaption();
  // Text input (and with it the input method) stays off except inside the text prompt, so
  // that game keys reach the game unchanged.
  SDL_StopTextInput();
  return true;
}

// The largest whole factor that fits; a window smaller than the picture shrinks it to fit.
SDL_Rect FitPicture(int outW, int outH) {
  SDL_Rect r;
  int scale = std::min(outW / kit::kScreenWidth, outH / kit::kScreenHeight);
  if (scale >= 1) {
    r.w = kit::kScreenWidth * scale;
    r.h = kit::kScreenHeight * scale;
  } else if (outW * kit::kScreenHeight <= outH * kit::kScreenWidth) {
    r.w = outW;
    r.h = outW * kit::kScreenHeight / kit::kScreenWidth;
  } else {
    r.h = outH;
    r.w = outH * kit::kScreenWidth / kit::kScreenHeight;
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

// A 640 x 480 picture into the window's surface at the fitted size, with black bars around:
// whole factors of a 32-bit surface copied and doubled here, anything else through SDL's blit.
void ShowInSurface(const uint32_t* picture) {
  SDL_Surface* surface = SDL_GetWindowSurface(g_Window.window); // anew after a resize
  if (surface == nullptr) return;
  const SDL_Rect dst = FitPicture(surface->w, surface->h);
  const SDL_Rect bars[4] = {{0, 0, surface->w, dst.y},
                            {0, dst.y + dst.h, surface->w, surface->h - dst.y - dst.h},
                            {0, dst.y, dst.x, dst.h},
                            {dst.x + dst.w, dst.y, surface->w - dst.x - dst.w, dst.h}};
  SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
  const int scale = dst.w / kit::kScreenWidth;
  const Uint32 format = surface->format->format;
  const bool direct = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
                      scale >= 1 && dst.w == kit::kScreenWidth * scale;
  if (!direct) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(picture), kit::kScreenWidth, kit::kScreenHeight, 32,
        kit::kScreenWidth * int(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
    if (source != nullptr) {
      SDL_Rect to = dst;
      SDL_BlitScaled(source, nullptr, surface, &to);
      SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(g_Window.window);
    return;
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < kit::kScreenHeight; ++y) {
    const uint32_t* src = picture + size_t(y) * kit::kScreenWidth;
    char* line = static_cast<char*>(surface->pixels) + size_t(dst.y + y * scale) * size_t(surface->pitch);
    uint32_t* out = reinterpret_cast<uint32_t*>(line) + dst.x;
    if (scale == 1) {
      std::memcpy(out, src, sizeof(uint32_t) * kit::kScreenWidth);
      continue;
    }
    if (scale == 2) {
      for (int x = 0; x < kit::kScreenWidth; ++x) out[2 * x] = out[2 * x + 1] = src[x];
    } else {
      for (int x = 0; x < kit::kScreenWidth; ++x)
        for (int k = 0; k < scale; ++k) out[x * scale + k] = src[x];
    }
    for (int k = 1; k < scale; ++k)
      std::memcpy(line + size_t(k) * size_t(surface->pitch) + sizeof(uint32_t) * size_t(dst.x), out,
                  sizeof(uint32_t) * size_t(dst.w));
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(g_Window.window);
}

// The texture (the last frame given to it) at the fitted size, with black bars around.
void ShowTexture() {
  int outW = kit::kScreenWidth, outH = kit::kScreenHeight;
  SDL_GetRendererOutputSize(g_Window.renderer, &outW, &outH);
  SDL_Rect dst = FitPicture(outW, outH);
  SDL_SetRenderDrawColor(g_Window.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_Window.renderer);
  SDL_RenderCopy(g_Window.renderer, g_Window.texture, nullptr, &dst);
  SDL_RenderPresent(g_Window.renderer);
}

void ShowBackBuffer() {
  g_Window.repaintPending = false;
  if (g_Window.window == nullptr) return;
  if (g_Window.renderer == nullptr) {
    std::memcpy(g_ShownFrame, kit::g_BackBuffer, sizeof g_ShownFrame);
    ShowInSurface(g_ShownFrame);
    return;
  }
  SDL_UpdateTexture(g_Window.texture, nullptr, kit::g_BackBuffer,
                    kit::kScreenWidth * int(sizeof(uint32_t)));
  ShowTexture();
}

// Shows the last presented frame again after a resize or an expose, when the game is waiting
// without presenting; the back buffer may already hold parts of the next frame.
void RepaintIfWaiting() {
  if (!g_Window.repaintPending || g_Window.window == nullptr || g_Window.frames == 0) return;
  if (kit::ClockMicros() - g_Window.lastPresent < kRepaintAfterMicros) return;
  g_Window.repaintPending = false;
  if (g_Window.renderer == nullptr) ShowInSurface(g_ShownFrame);
  else ShowTexture();
}

// Waits for the next tick after a present: the present itself waited when vsync paces it.
void PaceAfterPresent() {
  long long now = kit::ClockMicros();
  if (g_Window.vsync) {
    g_Window.shortPresents = now - g_Window.lastPresent < kShortPresentMicros
                                 ? g_Window.shortPresents + 1
                                 : 0;
    if (g_Window.shortPresents >= kShortPresentsToDistrust) g_Window.vsync = false;
    g_Window.lastPresent = now;
    if (g_Window.vsync) return;
  }
  kit::WaitUntilMicros(kit::NextTickMicros(now));
  g_Window.lastPresent = kit::ClockMicros();
}

// Set by the handler of SIGTERM and SIGINT, read by the pumps and the loaders. SDL's own handler
// would only queue a quit event, which nobody reads while the start loads its files. A lock-free
// atomic may be written by a signal handler and read by any thread; the kit's own threads block
// both signals (kit::StartThreadWithoutStopSignals), so the handler runs on the main thread.
std::atomic<int> g_StopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

void NoteStopSignal(int) { g_StopSignal.store(1, std::memory_order_relaxed); }

void PumpAll(std::string* typed, bool keepText) {
  if (!g_Window.started) return;
  kit::BeginInputPump();
  if (g_StopSignal.load(std::memory_order_relaxed) != 0) g_Window.closed = true;
  // Headless with drawing skipped, as a replay check runs thousands of frames a second, SDL's
  // queue carries nothing the game needs at once (a stop signal is read above): it is read on
  // every 64th pump. Scripted input never passes through it.
  const bool quiet = g_Window.headless && kit::g_SkipDrawing;
  const bool readQueue = !quiet || (g_Window.quietPumps++ & 63u) == 0;
  SDL_Event e;
  while (readQueue && SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT: g_Window.closed = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) g_Window.closed = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED)
        g_Window.repaintPending = true;
      break;
    case SDL_TEXTINPUT: g_Window.pendingTyped += e.text.text; break;
    default: kit::HandleInputEvent(e); break;
    }
  }
  kit::MarkInputFresh();
  RepaintIfWaiting();
  if (typed != nullptr) {
    *typed += g_Window.pendingTyped;
    *typed += kit::TakeScriptedText(); // scripted text waits until someone asks for text
  }
  if (typed != nullptr || !keepText) g_Window.pendingTyped.clear();
}

} // namespace

namespace kit {

bool StopSignalled() { return g_StopSignal.load(std::memory_order_relaxed) != 0; }

namespace {
std::atomic<KitThreadWatcher> g_KitThreadWatcher{nullptr};
}

void WatchKitThreads(KitThreadWatcher watcher) { g_KitThreadWatcher.store(watcher); }

KitThreadWatcher KitThreadsWatcher() { return g_KitThreadWatcher.load(); }

void ForgetStopSignal() { g_StopSignal.store(0, std::memory_order_relaxed); }

void CatchStopSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal : {SIGTERM, SIGINT}) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

bool PumpEvents(std::string* typed) {
  PumpAll(typed, false);
  return !(g_Window.started && g_Window.closed);
}

void PumpPendingEvents() { PumpAll(nullptr, true); }

bool IsKitStarted() { return g_Window.started; }

long long PresentedFrames() { return g_Window.frames; }

long long MessagePumpsSincePresent() { return g_Window.pumpsSincePresent; }

} // namespace kit

int SetRunInBackground(int flag) { return 0; } // the loop never waits for focus anyway

int SetWindowTitle(const char* title) {
  g_Window.title = title != nullptr ? title : "";
  if (g_Window.window != nullptr) ShowCaption();
  return 0;
}

int SetHardwareDrawing(int flag) { return flag == 0 ? 0 : -1; }

int ChangeWindowMode(int windowed) {
  g_Window.windowed = windowed == 1;
  if (g_Window.window != nullptr) {
    SDL_SetWindowFullscreen(g_Window.window, g_Window.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (g_Window.windowed) SDL_SetWindowSize(g_Window.window, kit::kScreenWidth, kit::kScreenHeight);
  }
  return 0;
}

int InitializeKit() {
  if (g_Window.started) return 0;
  const bool headless = kit::IsHeadless();
  std::string error;
  if (!kit::PrepareAutomation(&error)) {
    std::fprintf(stderr, "pokerone: %s\n", error.c_str());
    return -1;
  }
  if (headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  // The kit's own handler of SIGTERM and SIGINT, in place of SDL's: the start reads it between
  // files and inside a decode, where nothing pumps SDL's queue.
  kit::CatchStopSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The game keeps running, and its pad keeps working, while the window is inactive.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pokerone: cannot start SDL: %s\n", SDL_GetError());
    return -1;
  }
  // Without a display SDL falls back to drivers that show nothing; a game nobody can see
  // must not start.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!headless && driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
       std::strcmp(driver, "evdev") == 0)) {
    std::fprintf(stderr, "pokerone: no display to open the window on (video driver %s)\n",
                 driver);
    SDL_Quit();
    return -1;
  }
  // Sound and joypads are optional: the audio part falls back on its own, a missing joystick
  // subsystem just means no pad. Headless runs ignore real pads so that tests repeat exactly.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!headless) SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  if (!headless && !CreateWindow()) {
    std::fprintf(stderr, "pokerone: cannot open the window: %s\n", SDL_GetError());
    DestroyWindow();
    SDL_Quit();
    return -1;
  }
  g_Window.started = true;
  g_Window.headless = headless;
  g_Window.quietPumps = 0;
  g_Window.closed = false;
  g_Window.frames = 0;
  g_Window.pumpsSincePresent = 0;
  g_Window.repaintPending = false;
  g_Window.shortPresents = 0;
  g_Window.lastPresent = kit::ClockMicros();
  if (!kit::StartText()) {
    ShutdownKit();
    return -1;
  }
  kit::StartAudio();
  kit::OpenInputDevices();
  // Seeded from the millisecond clock at start; headless runs stay unseeded so
  // that they repeat exactly.
  if (!headless) SeedRandom(GetMillisecondCount());
  return 0;
}

int ShutdownKit() {
  if (!g_Window.started) return 0;
  kit::StopAudio();
  // What the start loaded goes once nothing plays it: a later start in the process begins with
  // the whole of every budget, and a handle of this start names nothing.
  kit::FreeMusicTracks();
  kit::FreeLoadedSounds();
  kit::FreeLoadedPictures();
  kit::StopText();
  kit::CloseInputDevices();
  DestroyWindow();
  SDL_Quit();
  g_Window.started = false;
  g_Window.closed = false;
  g_Window.pendingTyped.clear();
  return 0;
}

int StopRequested() { return kit::StopSignalled() ? 1 : 0; }

int ProcessMessage() {
  if (!g_Window.started) return 0;
  ++g_Window.pumpsSincePresent;
  return kit::PumpEvents(nullptr) ? 0 : -1;
}

void ExitProgram(int code) {
  kit::NoteExitCode(code);
  if (g_Window.started) ShutdownKit();
  std::exit(code);
}

int ClearDrawTarget() {
  if (kit::g_SkipDrawing) return 0;
  std::fill(std::begin(kit::g_BackBuffer), std::end(kit::g_BackBuffer), 0u);
  return 0;
}

int PresentBackBuffer() {
  ShowBackBuffer();
  PaceAfterPresent();
  kit::NoteInputWait();
  ++g_Window.frames;
  g_Window.pumpsSincePresent = 0;
  kit::ApplyFrameAutomation(g_Window.frames);
  if (g_Window.frames == 1) kit::StartDummyAudio(); // the picture is out: slow switches now
  return 0;
}
