// Music: MIDI files (plain or RIFF-wrapped) read at load into a plain form and played, one at a
// time, by a FluidSynth player, each track on a synth no track has played on. With an audio device
// a renderer thread fills a ring of blocks that the audio callback mixes; without one the caller
// renders. Without FluidSynth's synth or a SoundFont the music is silent; nothing fails for it.
#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <mutex>

#include "kit.h"
#include "kit_audio.h"
#include "kit_data_files.h"
#include "kit_internal.h"
#include "kit_music_file.h"
#include "kit_riff.h"

namespace kit {

MusicState g_Music;

namespace {

constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// The synth's level into the mix, before the master stage halves the sum: the music sits a few
// dB under the effects of a busy battle. The loudest beats of a few tracks reach the limiter.
constexpr double kMusicGain = 1.2;
// Voices the synth may sound at once: enough for a full General MIDI arrangement, and a bound
// on the time a render spends on music however dense a track is (the quietest releasing notes
// give way first).
constexpr int kMusicPolyphony = 64;
// Lines the synth may add to the standard error output outside playing (a SoundFont it cannot
// read): a handful, whatever it has to say.
constexpr int kMaxSynthLines = 4;
// Words of the synth's errors about its voices (more notes at once than it can sound): a busy
// moment of a good track, never a fault of its file.
constexpr const char* kVoiceErrorWords[] = {"polyphony", "synthesis process", "voice"};
// How long the renderer thread rests when the ring is full or nothing plays: a block lasts
// 23 ms, so that the ring never runs dry meanwhile.
constexpr std::chrono::milliseconds kRendererRest{3};
// How long a play request waits for the synth to be between blocks before it leaves the request
// to the renderer thread.
constexpr std::chrono::milliseconds kRequestHandover{20};
// How long ShutdownMusic waits for a renderer thread to end before it leaves it behind.
constexpr std::chrono::milliseconds kRendererJoinDeadline{2000};

thread_local MusicSynth* t_renderingSynth = nullptr;
thread_local bool t_inAudioCallback = false;

bool IsMusicHandle(int handle) { return handle >= 0 && size_t(handle) < g_Music.tracks.size(); }

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void ResetUpsampler() {
  g_Music.pendingUsed = g_Music.pendingCount = 0;
  for (int c = 0; c < kMixChannels; ++c) g_Music.previous[c] = g_Music.next[c] = 0.0f;
  g_Music.halfway = false;
}

// Deletes the player and cuts every sounding note. Called only by whoever renders the synth or
// with its renderer held off, never from inside the synth.
void Silence(MusicSynth& s) {
  if (s.player != nullptr) {
    fluid_player_stop(s.player);
    delete_fluid_player(s.player);
    s.player = nullptr;
  }
  if (s.synth != nullptr) {
    fluid_synth_all_sounds_off(s.synth, -1);
    fluid_synth_system_reset(s.synth);
    // The synth's renderer frees the voices it was told to end only when it next renders: one
    // silent block lets it, so that the next track finds every voice free.
    float drain[64 * kMixChannels];
    fluid_synth_write_float(s.synth, 64, drain, 0, kMixChannels, drain, 1, kMixChannels);
  }
}

// Every message of the synth comes here: none reaches the terminal in the synth's own words.
// Warnings, notes and the errors about voices are dropped, whenever they come (the silent block
// rendered after a stop frees voices too). Any other error while the synth renders belongs to
// the playing track (its player could not read the file): the player is told to stop looping
// there and then, as a looping player retries a file it cannot read for ever inside one render
// call, and the track is refused once the render returns. Other errors (a SoundFont that cannot
// be read) are named, a few lines at most.
void OnSynthMessage(int level, const char* message, void*) {
  if (level > FLUID_ERR) return;
  if (message == nullptr) message = "";
  for (const char* words : kVoiceErrorWords)
    if (std::strstr(message, words) != nullptr) return;
  if (MusicSynth* s = t_renderingSynth) {
    if (s->player != nullptr) fluid_player_set_loop(s->player, 0);
    if (!s->playerFailed) std::snprintf(s->failure, sizeof s->failure, "%s", message);
    s->playerFailed = true;
    return;
  }
  static std::atomic<int> lines{0};
  if (lines.fetch_add(1) >= kMaxSynthLines) return;
  std::fprintf(stderr, "pokerone: music synth: %s\n", message);
  std::fflush(stderr);
}

// Names a track the synth refused and has the game thread mark it (MarkRefusals), which it does
// before it asks for any track again: a track is named once.
void RefuseTrack(int handle, const std::string& path, const std::string& why) {
  {
    std::lock_guard<std::mutex> lock(g_Music.refusalMutex);
    if (std::find(g_Music.refusals.begin(), g_Music.refusals.end(), handle) !=
        g_Music.refusals.end())
      return;
    g_Music.refusals.push_back(handle);
  }
  ReportUnusableFile(path.c_str(), "MIDI: " + why);
}

// The game thread marks the tracks refused since its last music call; a refused track plays as
// silence from then on, and is named no more.
void MarkRefusals() {
  std::lock_guard<std::mutex> lock(g_Music.refusalMutex);
  for (int handle : g_Music.refusals)
    if (IsMusicHandle(handle)) g_Music.tracks[size_t(handle)].refused = true;
  g_Music.refusals.clear();
}

bool Overran(const MusicSynth& s) {
  const int64_t since = s.renderSince.load();
  return since != 0 && SteadyNanoseconds() - since >= int64_t(kMusicRenderBudgetMs) * 1000000;
}

// A FluidSynth built with OpenMP loads a SoundFont's samples on a team of threads as wide as
// the machine, which spin on when done. TimGM6mb loads faster on one thread (29 ms against 50 ms
// on eight cores, a third of the processor time) and leaves the other cores to the game, which
// matters as a fresh synth is made at every track change. The setting holds for the parallel
// work of the calling thread only; without OpenMP in the process there is nothing to set.
void LoadSoundFontsOnThisThreadAlone() {
  thread_local bool set = false;
  if (set) return;
  set = true;
  using SetThreads = void (*)(int);
  if (auto setThreads = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
    setThreads(1);
}

// Makes a synth with its SoundFont into `settings` and `synth` (both null before). False, with
// nothing made, when there is no synth or no SoundFont it can load.
bool MakeSynth(fluid_settings_t*& settings, fluid_synth_t*& synth) {
  LoadSoundFontsOnThisThreadAlone();
  // Once, before the first synth: a renderer thread may be inside the synth's log meanwhile.
  static std::once_flag logged;
  std::call_once(logged, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, OnSynthMessage, nullptr);
  });
  settings = new_fluid_settings();
  if (settings == nullptr) return false;
  fluid_settings_setnum(settings, "synth.sample-rate", double(kMusicRate));
  fluid_settings_setnum(settings, "synth.gain", kMusicGain);
  fluid_settings_setint(settings, "synth.polyphony", kMusicPolyphony);
  synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    delete_fluid_settings(settings);
    settings = nullptr;
    return false;
  }
  int font = FLUID_FAILED;
  const char* chosen = std::getenv("POKERONE_SOUNDFONT");
  if (chosen != nullptr && chosen[0] != '\0') font = fluid_synth_sfload(synth, chosen, 1);
  if (font == FLUID_FAILED) font = fluid_synth_sfload(synth, kDefaultSoundFont, 1);
  if (font == FLUID_FAILED) {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
    return false;
  }
  return true;
}

// Frees a synth and its settings; either may be null.
void FreeSynth(fluid_settings_t*& settings, fluid_synth_t*& synth) {
  if (synth != nullptr) delete_fluid_synth(synth);
  if (settings != nullptr) delete_fluid_settings(settings);
  synth = nullptr;
  settings = nullptr;
}

void DeleteSynthOf(MusicSynth& s) {
  Silence(s);
  FreeSynth(s.settings, s.synth);
  FreeSynth(s.spareSettings, s.spareSynth);
  FreeSynth(s.retiredSettings, s.retiredSynth);
}

// Makes a fresh synth for the record's spare when it has none. False when none can be made.
bool MakeSpare(MusicSynth& s) {
  return s.spareSynth != nullptr || MakeSynth(s.spareSettings, s.spareSynth);
}

// Gives the next track a synth no track has played on: the spare, made here when there is none
// and `mayMake`. The synth it replaces is freed at once without a renderer thread, else by that
// thread (freeing one takes a few milliseconds, which the game thread does not spend). False
// when the synth stays the one that played (no spare, or none could be made): the track then
// plays on it after its reset.
bool RenewSynth(MusicSynth& s, bool mayMake) {
  if (!s.used) return true;
  if (s.spareSynth == nullptr && !(mayMake && MakeSpare(s))) return false;
  FreeSynth(s.retiredSettings, s.retiredSynth);
  s.retiredSettings = s.settings;
  s.retiredSynth = s.synth;
  s.settings = s.spareSettings;
  s.synth = s.spareSynth;
  s.spareSettings = nullptr;
  s.spareSynth = nullptr;
  s.used = false;
  if (!s.threaded) FreeSynth(s.retiredSettings, s.retiredSynth);
  return true;
}

// Whether the game thread may take the last request itself: a stop, or a track when the synth
// is fresh or a spare waits. Otherwise the renderer thread takes it, which may spend the time a
// fresh synth takes to make.
bool RequestTakesNoNewSynth(const MusicSynth& s) {
  if (!s.used || s.spareSynth != nullptr) return true;
  std::lock_guard<std::mutex> lock(g_Music.requestMutex);
  return g_Music.request.midi.empty();
}

// Takes the game's last request when it is newer than the one playing: the playing track ends,
// and the requested one, if any, starts, on a synth no track has played on. `mayMake`: the
// caller may spend the time to make one when no spare waits (not the game thread while a
// renderer thread runs).
void TakeRequest(MusicSynth& s, bool mayMake = true) {
  // A fresh record whose renderer is still making its first synth takes the request after.
  if (s.synth == nullptr || g_Music.requestSerial.load() == s.appliedSerial) return;
  MusicRequest request;
  {
    std::lock_guard<std::mutex> lock(g_Music.requestMutex);
    request = g_Music.request;
  }
  Silence(s);
  s.appliedSerial = request.serial;
  s.playingHandle = request.handle;
  s.playingPath = request.path;
  s.playerFailed = false;
  if (request.midi.empty()) return;
  RenewSynth(s, mayMake);
  const int polyphony = g_Music.polyphony.load();
  fluid_synth_set_polyphony(s.synth, polyphony > 0 ? polyphony : kMusicPolyphony);
  fluid_player_t* player = new_fluid_player(s.synth);
  if (player == nullptr) return;
  s.used = true;
  fluid_player_add_mem(player, request.midi.data(), request.midi.size());
  fluid_player_set_loop(player, request.loop ? -1 : 1);
  fluid_player_play(player);
  s.player = player;
}

// Renders the next block of the playing track into the ring. False when there is nothing to
// render (no track, or a finished one whose last notes have died away) or no room.
bool RenderBlock(MusicSynth& s) {
  const uint32_t written = s.written.load(std::memory_order_relaxed);
  if (written - s.read.load(std::memory_order_acquire) >= kMusicRingBlocks) return false;
  if (s.synth == nullptr || s.player == nullptr) return false;
  if (fluid_player_get_status(s.player) == FLUID_PLAYER_DONE &&
      fluid_synth_get_active_voice_count(s.synth) == 0)
    return false;
  MusicBlock& block = s.ring[written % kMusicRingBlocks];
  t_renderingSynth = &s;
  s.renderSince.store(SteadyNanoseconds());
  // Float output, rounded by the mix: the int16 path of the synth adds dither noise to silence.
  fluid_synth_write_float(s.synth, kMusicBlock, block.frames, 0, kMixChannels, block.frames, 1,
                          kMixChannels);
  s.renderSince.store(0);
  t_renderingSynth = nullptr;
  if (s.abandoned.load()) return false; // named and replaced meanwhile
  if (s.playerFailed) {
    // The playing track failed in the synth: it is named once, stays silent from now on, and
    // its player goes.
    s.playerFailed = false;
    Silence(s);
    RefuseTrack(s.playingHandle, s.playingPath,
                std::string("the synthesizer refuses it (") + s.failure + ")");
    return false;
  }
  block.serial = s.appliedSerial;
  s.written.store(written + 1, std::memory_order_release);
  return true;
}

// The renderer thread of one synth: it takes the game's requests and keeps the ring full.
void RenderLoop(MusicSynth* s) {
  while (!s->quit.load() && !s->abandoned.load()) {
    bool synthWanted;
    {
      // Read under the lock: the game thread may be renewing the synth (RenewSynth).
      std::lock_guard<std::mutex> lock(s->mutex);
      synthWanted = s->synth == nullptr;
    }
    if (synthWanted) {
      // A record made without a synth (the fresh one that follows an abandoned synth) gets its
      // first here, so that neither the game nor the mix waits for its SoundFont.
      fluid_settings_t* settings = nullptr;
      fluid_synth_t* synth = nullptr;
      if (!MakeSynth(settings, synth)) break;
      std::lock_guard<std::mutex> lock(s->mutex);
      s->settings = settings;
      s->synth = synth;
    }
    fluid_settings_t* retiredSettings = nullptr;
    fluid_synth_t* retiredSynth = nullptr;
    bool spareWanted;
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      TakeRequest(*s);
      while (!s->quit.load() && RenderBlock(*s)) TakeRequest(*s);
      std::swap(retiredSettings, s->retiredSettings);
      std::swap(retiredSynth, s->retiredSynth);
      spareWanted = s->spareSynth == nullptr;
    }
    // The ring is full or nothing plays: time to free the synth the last track change retired
    // and to make the spare the next one takes, outside the lock, so that a play request from
    // the game thread is taken meanwhile when it can be.
    FreeSynth(retiredSettings, retiredSynth);
    if (spareWanted && !s->quit.load()) {
      fluid_settings_t* settings = nullptr;
      fluid_synth_t* synth = nullptr;
      if (MakeSynth(settings, synth)) {
        {
          std::lock_guard<std::mutex> lock(s->mutex);
          if (s->spareSynth == nullptr) {
            std::swap(s->spareSettings, settings);
            std::swap(s->spareSynth, synth);
          }
        }
        FreeSynth(settings, synth); // a spare made in the meantime stays
        continue;
      }
      // None could be made: the next track plays on the reset synth; tried again after a rest.
    }
    std::this_thread::sleep_for(kRendererRest);
  }
  // A synth abandoned while stuck is freed by its own thread, should its render ever return.
  if (s->abandoned.load()) DeleteSynthOf(*s);
  s->exited.store(true);
}

void StartRendererThread(MusicSynth* s) {
  s->threaded = true;
  s->thread = StartThreadWithoutStopSignals([s] { RenderLoop(s); });
}

// Takes the next block of the synth in use for the mix: blocks of a request the game has
// replaced since are skipped. `inPlace`: rendered here when the ring is empty. False when none
// is ready (the mix goes on without music).
bool TakeBlock(MusicSynth& s, bool inPlace) {
  const uint64_t wanted = g_Music.requestSerial.load();
  for (;;) {
    if (inPlace && s.written.load() == s.read.load()) {
      TakeRequest(s);
      RenderBlock(s);
    }
    const uint32_t read = s.read.load(std::memory_order_relaxed);
    if (s.written.load(std::memory_order_acquire) == read) return false;
    const MusicBlock& block = s.ring[read % kMusicRingBlocks];
    if (block.serial < wanted) {
      s.read.store(read + 1, std::memory_order_release);
      continue;
    }
    std::memcpy(g_Music.pending, block.frames, sizeof g_Music.pending);
    s.read.store(read + 1, std::memory_order_release);
    return true;
  }
}

// The synth's float output as a sample of the 32-bit accumulator, rounded to the nearest; far
// past full scale is cut, so a runaway synth cannot overflow it.
inline int32_t ToSample(float x) {
  x = std::clamp(x, -8.0f, 8.0f) * 32767.0f;
  return int32_t(x >= 0.0f ? x + 0.5f : x - 0.5f);
}

// Adds a frame of the synth's output to a frame of the accumulator.
inline void AddFrame(int32_t* accumulator, const float* frame) {
  accumulator[0] += ToSample(frame[0]);
  accumulator[1] += ToSample(frame[1]);
}

void RenderMusicFrames(MusicSynth& s, bool inPlace, int32_t* accumulator, int frames) {
  MusicState& m = g_Music;
  static_assert(kMixChannels == 2, "the upsampler writes stereo frames");
  while (frames > 0) {
    if (m.halfway) {
      const float midway[2] = {0.5f * (m.previous[0] + m.next[0]),
                               0.5f * (m.previous[1] + m.next[1])};
      AddFrame(accumulator, midway);
      accumulator += kMixChannels;
      --frames;
      m.halfway = false;
      continue;
    }
    if (m.pendingUsed == m.pendingCount) {
      if (!TakeBlock(s, inPlace)) {
        // Nothing rendered: a track that ended, or a renderer running late.
        if (inPlace) ResetUpsampler();
        return;
      }
      m.pendingUsed = 0;
      m.pendingCount = kMusicBlock;
    }
    // Each synth frame gives two output frames: the frame before it, then the point midway.
    const int pairs = std::min(m.pendingCount - m.pendingUsed, frames / 2);
    const float* frame = m.pending + m.pendingUsed * kMixChannels;
    for (int k = 0; k < pairs; ++k, frame += kMixChannels, accumulator += 2 * kMixChannels) {
      const float midway[2] = {0.5f * (m.next[0] + frame[0]), 0.5f * (m.next[1] + frame[1])};
      AddFrame(accumulator, m.next);
      AddFrame(accumulator + kMixChannels, midway);
      m.next[0] = frame[0];
      m.next[1] = frame[1];
    }
    m.pendingUsed += pairs;
    frames -= 2 * pairs;
    if (frames == 1 && m.pendingUsed < m.pendingCount) {
      // The first frame of a pair; the midway frame opens the next call.
      m.previous[0] = m.next[0];
      m.previous[1] = m.next[1];
      m.next[0] = frame[0];
      m.next[1] = frame[1];
      ++m.pendingUsed;
      AddFrame(accumulator, m.previous);
      accumulator += kMixChannels;
      --frames;
      m.halfway = true;
    }
  }
}

// Posts a request for the renderer and, when the synth is free (its renderer between blocks,
// which takes a few milliseconds at most), takes it at once, so that the track has started
// when the call returns. A synth that stays busy past kRequestHandover (stuck in a render) is
// left to take it itself: the game never waits on it longer.
void PostRequest(MusicRequest request) {
  MusicState& m = g_Music;
  {
    std::lock_guard<std::mutex> lock(m.requestMutex);
    request.serial = m.requestSerial.load() + 1;
    m.request = std::move(request);
    m.requestSerial.store(m.request.serial);
  }
  MusicSynth* s = m.current.load();
  if (s == nullptr) return;
  if (!s->threaded) {
    LockAudio();
    TakeRequest(*s);
    UnlockAudio();
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + kRequestHandover;
  do {
    if (s->mutex.try_lock()) {
      if (s->synth != nullptr && RequestTakesNoNewSynth(*s)) TakeRequest(*s, false);
      s->mutex.unlock();
      return;
    }
    std::this_thread::yield();
  } while (std::chrono::steady_clock::now() < deadline);
}

// Blocks of the synth's output for the mix: from the ring alone in the audio callback of a
// synth with a renderer thread; anywhere else rendered here too when the ring runs dry, with
// the renderer held off meanwhile.
void MixMusicOf(MusicSynth& s, int32_t* accumulator, int frames) {
  if (s.threaded && t_inAudioCallback) {
    RenderMusicFrames(s, false, accumulator, frames);
    return;
  }
  std::unique_lock<std::mutex> lock(s.mutex, std::defer_lock);
  if (s.threaded) lock.lock();
  TakeRequest(s);
  RenderMusicFrames(s, true, accumulator, frames);
}

} // namespace

MusicSynth*& RenderingSynth() { return t_renderingSynth; }

void SetInAudioCallback(bool inside) { t_inAudioCallback = inside; }

bool EnsureSynth() {
  if (g_Music.current.load() != nullptr) return true;
  if (g_Music.synthTried) return false;
  g_Music.synthTried = true;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  if (!MakeSynth(settings, synth)) return false;
  MusicSynth* s = new MusicSynth;
  s->settings = settings;
  s->synth = synth;
  s->appliedSerial = g_Music.requestSerial.load();
  LockAudio();
  g_Music.current.store(s);
  UnlockAudio();
  return true;
}

void StartMusicRenderer() {
  MusicSynth* s = g_Music.current.load();
  if (s == nullptr || s->threaded) return;
  LockAudio(); // the callback reads the ring from now on
  StartRendererThread(s);
  UnlockAudio();
}

void SuperviseMusicRenderer() {
  MarkRefusals();
  MusicSynth* s = g_Music.current.load();
  if (s == nullptr || !s->threaded) return;
  if (!Overran(*s)) return;
  // The render never came back: its track is named, its synth left to its thread, and a fresh
  // synth (made on its own thread) plays the next request, never this one again.
  s->abandoned.store(true);
  RefuseTrack(s->playingHandle, s->playingPath,
              "the synthesizer does not finish it in time; it stays silent");
  MarkRefusals();
  MusicSynth* fresh = new MusicSynth;
  fresh->appliedSerial = s->appliedSerial;
  // Threaded before the callback can see it: it must take the ring, never render in place.
  StartRendererThread(fresh);
  g_Music.current.store(fresh);
  s->thread.detach();
}

namespace {

// Runs `look` on the synth in use with nothing else touching it: the device locked (the
// callback of a synth without a renderer thread renders in place) and the renderer held off,
// after the last request is taken.
template <class Look>
void WithMusicSynthHeld(Look look) {
  MusicSynth* s = g_Music.current.load();
  LockAudio();
  if (s != nullptr) {
    std::unique_lock<std::mutex> lock(s->mutex, std::defer_lock);
    if (s->threaded) lock.lock();
    TakeRequest(*s);
    look(*s);
  }
  UnlockAudio();
}

} // namespace

MusicSynthStatus GetMusicSynthStatus() {
  MusicSynthStatus status;
  WithMusicSynthHeld([&](MusicSynth& s) {
    if (s.synth == nullptr) return;
    status.synth = true;
    status.voices = fluid_synth_get_active_voice_count(s.synth);
    status.polyphony = fluid_synth_get_polyphony(s.synth);
    if (s.player == nullptr) return;
    status.playing = fluid_player_get_status(s.player) == FLUID_PLAYER_PLAYING;
    status.tick = fluid_player_get_current_tick(s.player);
  });
  return status;
}

void SetMusicPolyphony(int voices) {
  g_Music.polyphony.store(std::max(voices, 0));
  WithMusicSynthHeld([&](MusicSynth& s) {
    if (s.synth != nullptr)
      fluid_synth_set_polyphony(s.synth, voices > 0 ? voices : kMusicPolyphony);
  });
}

void LookAtMusicSynth(const std::function<void(fluid_synth_t*, fluid_player_t*)>& look) {
  bool looked = false;
  WithMusicSynthHeld([&](MusicSynth& s) {
    look(s.synth, s.player);
    looked = true;
  });
  if (!looked) look(nullptr, nullptr);
}

void RenderMusic(int32_t* accumulator, int frames) {
  MusicSynth* s = g_Music.current.load();
  if (s == nullptr) return;
  if (g_Music.consumed != s || g_Music.consumedSerial != g_Music.requestSerial.load()) {
    // Another synth, or another track: nothing of the last one's output goes on.
    g_Music.consumed = s;
    g_Music.consumedSerial = g_Music.requestSerial.load();
    ResetUpsampler();
  }
  MixMusicOf(*s, accumulator, frames);
  if (!s->threaded) MarkRefusals();
}

void ShutdownMusic() {
  MusicSynth* s = g_Music.current.load();
  LockAudio();
  g_Music.current.store(nullptr);
  g_Music.consumed = nullptr;
  g_Music.playingHandle = -1;
  ResetUpsampler();
  UnlockAudio();
  g_Music.synthTried = false;
  if (s == nullptr) return;
  if (s->threaded) {
    s->quit.store(true);
    const auto deadline = std::chrono::steady_clock::now() + kRendererJoinDeadline;
    while (!s->exited.load() && !Overran(*s) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(kRendererRest);
    if (!s->exited.load()) {
      // Stuck inside the synth: left behind with its synth; the process ends without it.
      s->abandoned.store(true);
      s->thread.detach();
      return;
    }
    s->thread.join();
  }
  DeleteSynthOf(*s);
  delete s;
}

} // namespace kit

namespace {

uint32_t ReadBigEndian(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

void PutBigEndian(std::vector<unsigned char>* out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Writes the length of the chunk whose body began at `body` and runs to the end of *out into
// the four bytes before it.
void PutChunkLength(std::vector<unsigned char>* out, size_t body) {
  const uint32_t length = uint32_t(out->size() - body);
  for (int i = 0; i < 4; ++i)
    (*out)[body - 4 + size_t(i)] = static_cast<unsigned char>(length >> (24 - 8 * i));
}

// The budget of the music's events in memory (0: kMusicBudgetBytes), for tests.
int64_t g_MusicBudget = 0;
// What the player holds while each loaded track plays, by track handle.
std::vector<int64_t> g_PlayerHolds;

// The loops of the load look at the start's stop request and processor time every so many
// steps (an event read or written, a bridging event, a tempo change ordered): at most a few
// milliseconds apart at the slowest step.
constexpr uint32_t kStepsPerCheck = 1u << 14;

struct Steps {
  uint32_t left = kStepsPerCheck;
  const char* stop = nullptr; // why the load ends, once it must
  bool checks = true;         // false: the plan's walk of a file, which makes none

  // Counts `n` steps; true once the load must end.
  bool Stopped(uint32_t n = 1) {
    if (stop != nullptr) return true;
    if (!checks) return false;
    if (left > n) {
      left -= n;
      return false;
    }
    left = kStepsPerCheck;
    stop = kit::StartWorkInterrupted();
    return stop != nullptr;
  }
};

// The longest delta time a four-byte variable-length quantity holds, the most the synth reads.
constexpr uint64_t kMaxDelta = 0x0FFFFFFF;
// An empty sequencer-specific event at the longest delta: what bridges a longer gap.
constexpr unsigned char kBridge[] = {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0x00};
constexpr size_t kBridgesPerStep = 4096;

int VarLengthSize(uint64_t value) {
  int n = 1;
  while (value >>= 7) ++n;
  return n;
}

// Writes the plain form into a buffer of bytes reserved ahead, and the tempo changes into their
// list.
struct PlainWriter {
  std::vector<unsigned char>* out;
  std::vector<kit::TempoChange>* tempos;

  void Byte(unsigned char byte) { out->push_back(byte); }
  void Bytes(const unsigned char* p, size_t n) { out->insert(out->end(), p, p + n); }
  void VarLength(uint64_t value) {
    unsigned char groups[10];
    int n = 0;
    do {
      groups[n++] = static_cast<unsigned char>(value & 0x7F);
      value >>= 7;
    } while (value != 0);
    while (n-- > 0) out->push_back(static_cast<unsigned char>(groups[n] | (n > 0 ? 0x80 : 0)));
  }
  bool Bridges(uint64_t count, Steps* steps) {
    while (count > 0) {
      const size_t batch = size_t(std::min<uint64_t>(count, kBridgesPerStep));
      if (steps->Stopped(uint32_t(batch))) return false;
      for (size_t i = 0; i < batch; ++i) Bytes(kBridge, sizeof kBridge);
      count -= batch;
    }
    return true;
  }
  void Event(unsigned char, uint32_t) {}
  void Tempo(uint64_t tick, uint32_t micros) { tempos->push_back({tick, micros}); }
};

// Counts what PlainWriter would write, without writing it: the pre-scan that sizes and charges
// the load before any of it is done.
struct PlainCounter {
  uint64_t bytes = 0, deltaBytes = 0, events = 0, tempos = 0, sysex = 0, sysexBytes = 0;
  uint64_t lastTick = 0; // of the last event written before the track's end, bridges aside

  void Byte(unsigned char) { ++bytes; }
  void Bytes(const unsigned char*, size_t n) { bytes += n; }
  void VarLength(uint64_t value) { bytes += uint64_t(VarLengthSize(value)); }
  bool Bridges(uint64_t count, Steps*) {
    bytes += count * sizeof kBridge;
    deltaBytes += count * 4;
    events += count;
    return true;
  }
  void Event(unsigned char status, uint32_t length) {
    ++events;
    if (status == 0xF0) {
      ++sysex;
      sysexBytes += length;
    }
  }
  void Tempo(uint64_t, uint32_t) { ++tempos; }
};

// Writes the time since the last event written. A gap longer than one delta holds (the time of
// dropped events adds up) is bridged by empty sequencer-specific events, which nothing plays,
// so that every later event keeps its time. False when the load must end.
template <class Out>
bool PutDelta(Out* out, uint64_t delta, Steps* steps) {
  if (delta > kMaxDelta) {
    const uint64_t bridges = (delta - 1) / kMaxDelta;
    if (!out->Bridges(bridges, steps)) return false;
    delta -= bridges * kMaxDelta;
  }
  const int before = VarLengthSize(delta);
  if constexpr (std::is_same_v<Out, PlainCounter>) out->deltaBytes += uint64_t(before);
  out->VarLength(delta);
  return true;
}

// Meta events the synth reads only at their one length (tempo, SMPTE offset, time and key
// signature); it refuses a file holding one of another length.
struct MetaLength {
  unsigned char type;
  uint32_t length;
};
constexpr MetaLength kFixedMetaLengths[] = {{0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};

bool MetaLengthAccepted(unsigned char type, uint32_t length) {
  for (const MetaLength& m : kFixedMetaLengths)
    if (m.type == type) return m.length == length;
  return true;
}

// Reads the bytes of one chunk, never past its end.
struct ChunkReader {
  const unsigned char* data;
  size_t size;
  size_t pos = 0;

  bool Byte(unsigned char* byte) {
    if (pos >= size) return false;
    *byte = data[pos++];
    return true;
  }
  // A variable-length quantity of at most four bytes.
  bool VarLength(uint32_t* value) {
    *value = 0;
    for (int i = 0; i < 4; ++i) {
      unsigned char byte;
      if (!Byte(&byte)) return false;
      *value = (*value << 7) | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Skip(uint32_t count, const unsigned char** start) {
    if (count > size - pos) return false;
    *start = data + pos;
    pos += count;
    return true;
  }
};

// Writes one track's events again in the plain form: every channel message with its status,
// SysEx as F0 with its length, the meta events as they were, and an end-of-track event at the
// track's end (its own, or the last event's time when it has none). Escaped events (F7) and
// meta events of a length the synth refuses are dropped; the time of a dropped event passes to
// the next, and no delta outgrows four bytes. A track that breaks off (cut short, a byte that
// cannot stand where it stands) ends at its last whole event. Returns false for such a track.
// With a PlainCounter it counts what it would write. A load that must end leaves steps->stop set.
template <class Out>
bool RewriteTrack(ChunkReader in, Out* out, uint64_t* endTick, Steps* steps) {
  uint64_t tick = 0, written = 0;
  unsigned char status = 0;
  bool whole = true;
  while (in.pos < in.size) {
    if (steps->Stopped()) return false;
    uint32_t delta;
    unsigned char byte;
    if (!in.VarLength(&delta) || !in.Byte(&byte)) {
      whole = false;
      break;
    }
    const uint64_t at = tick + delta;
    if (byte == 0xFF || byte == 0xF0 || byte == 0xF7) {
      unsigned char type = 0;
      uint32_t length;
      const unsigned char* body;
      if ((byte == 0xFF && !in.Byte(&type)) || !in.VarLength(&length) || !in.Skip(length, &body)) {
        whole = false;
        break;
      }
      tick = at;
      if (byte == 0xFF && type == 0x2F) break; // the track's own end
      if (byte == 0xF7 || (byte == 0xFF && !MetaLengthAccepted(type, length))) continue;
      if (byte == 0xFF && type == 0x51) out->Tempo(at, ReadBigEndian(body, 3));
      if (!PutDelta(out, at - written, steps)) return false;
      out->Byte(byte);
      if (byte == 0xFF) out->Byte(type);
      out->VarLength(length);
      out->Bytes(body, length);
      out->Event(byte, length);
      written = at;
      continue;
    }
    // A channel message, with its own status or the running one.
    unsigned char data[2] = {0, 0};
    int count = 0;
    if (byte & 0x80) {
      status = byte;
    } else {
      data[count++] = byte;
    }
    const int kind = status >> 4;
    const int needed = kind == 0xC || kind == 0xD ? 1 : 2;
    bool ok = status >= 0x80 && status < 0xF0 && (data[0] & 0x80) == 0;
    while (ok && count < needed) ok = in.Byte(&data[count]) && (data[count++] & 0x80) == 0;
    if (!ok) {
      whole = false;
      break;
    }
    tick = at;
    if (!PutDelta(out, at - written, steps)) return false;
    out->Byte(status);
    out->Bytes(data, size_t(needed));
    out->Event(status, 0);
    written = at;
  }
  if constexpr (std::is_same_v<Out, PlainCounter>) out->lastTick = written;
  if (!PutDelta(out, tick - written, steps)) return false;
  static constexpr unsigned char kEnd[] = {0xFF, 0x2F, 0x00};
  out->Bytes(kEnd, sizeof kEnd);
  out->Event(0xFF, 0);
  *endTick = tick;
  return whole;
}

// The next event of a track in the plain form, from `pos`: its time and its bytes (status and
// data, without the delta time). False at the track's end-of-track event or the end of its bytes.
bool NextPlainEvent(const unsigned char* plain, size_t size, size_t* pos, uint64_t* tick,
                    size_t* start) {
  ChunkReader in{plain, size, *pos};
  uint32_t delta;
  unsigned char byte;
  if (in.pos >= in.size || !in.VarLength(&delta) || !in.Byte(&byte)) return false;
  *start = in.pos - 1;
  if (byte == 0xFF || byte == 0xF0) {
    unsigned char type = 0;
    uint32_t length;
    const unsigned char* body;
    if ((byte == 0xFF && !in.Byte(&type)) || !in.VarLength(&length) || !in.Skip(length, &body))
      return false;
    if (byte == 0xFF && type == 0x2F) return false;
  } else {
    in.pos += (byte >> 4) == 0xC || (byte >> 4) == 0xD ? 1 : 2;
  }
  *tick += delta;
  *pos = in.pos;
  return true;
}

// Where one track's events stand in the buffer of the plain forms of the tracks merged.
struct PlainTrack {
  size_t offset, size;
};

// Merges tracks in the plain form into one, written to *out: every event at its own time, those
// of the same time in the order of the tracks, and the end where the longest track ends. A heap
// of each track's next event, by time and then by track, takes the events in that order straight
// from the tracks: the first track's next event takes its place at the top and sinks to where it
// belongs. False when the load must end.
bool MergeTracks(const std::vector<unsigned char>& plain, const std::vector<PlainTrack>& tracks,
                 uint64_t endTick, std::vector<unsigned char>* out, Steps* steps) {
  struct Next {
    uint64_t tick;
    uint32_t track;
    size_t start, end; // the event's bytes
  };
  const auto later = [](const Next& a, const Next& b) {
    return a.tick != b.tick ? a.tick > b.tick : a.track > b.track;
  };
  // The track's event after `next` in its place; false at the track's end.
  const auto advance = [&](Next* next) {
    const PlainTrack& track = tracks[next->track];
    size_t pos = next->end - track.offset, start;
    if (!NextPlainEvent(plain.data() + track.offset, track.size, &pos, &next->tick, &start))
      return false;
    next->start = track.offset + start;
    next->end = track.offset + pos;
    return true;
  };
  std::vector<Next> heap;
  heap.reserve(tracks.size());
  for (uint32_t t = 0; t < tracks.size(); ++t) {
    if (steps->Stopped()) return false;
    Next next{0, t, tracks[t].offset, tracks[t].offset};
    if (advance(&next)) heap.push_back(next);
  }
  std::make_heap(heap.begin(), heap.end(), later);
  PlainWriter writer{out, nullptr};
  uint64_t written = 0;
  while (!heap.empty()) {
    if (steps->Stopped()) return false;
    Next& first = heap.front();
    writer.VarLength(first.tick - written); // within one delta: every track's gaps are bridged
    writer.Bytes(plain.data() + first.start, first.end - first.start);
    written = first.tick;
    if (!advance(&first)) {
      std::pop_heap(heap.begin(), heap.end(), later);
      heap.pop_back();
      continue;
    }
    for (size_t at = 0;;) {
      size_t child = 2 * at + 1;
      if (child >= heap.size()) break;
      if (child + 1 < heap.size() && later(heap[child], heap[child + 1])) ++child;
      if (!later(heap[at], heap[child])) break;
      std::swap(heap[at], heap[child]);
      at = child;
    }
  }
  if (!PutDelta(&writer, endTick - written, steps)) return false;
  out->insert(out->end(), {0xFF, 0x2F, 0x00});
  return true;
}

// How long one pass of the file lasts: its ticks at the tempos of every track (each change
// holds from its tick on, whichever track it is in, those of one tick in the order of the
// tracks; 500,000 microseconds a beat before the first), as the synth's player times them. Each
// track's changes are in order already (`runs`: where each track's begin, then their end), so
// they are merged by a heap of each track's next change. The player plays every event after a
// tempo of 0 at once, whatever tempo follows: the pass ends there. False when the load must end.
bool PassMicroseconds(const std::vector<kit::TempoChange>& tempos, const std::vector<size_t>& runs,
                      uint64_t ticks, uint32_t division, uint64_t* pass, Steps* steps) {
  struct Next {
    size_t at, end, run;
  };
  const auto later = [&](const Next& a, const Next& b) {
    return tempos[a.at].tick != tempos[b.at].tick ? tempos[a.at].tick > tempos[b.at].tick
                                                  : a.run > b.run;
  };
  std::vector<Next> heap;
  for (size_t r = 0; r + 1 < runs.size(); ++r)
    if (runs[r] < runs[r + 1]) heap.push_back({runs[r], runs[r + 1], r});
  std::make_heap(heap.begin(), heap.end(), later);
  double micros = 0;
  uint64_t at = 0;
  uint32_t tempo = 500000;
  while (!heap.empty()) {
    if (steps->Stopped()) return false;
    std::pop_heap(heap.begin(), heap.end(), later);
    Next& next = heap.back();
    const kit::TempoChange& t = tempos[next.at];
    if (t.tick >= ticks) break;
    micros += double(t.tick - at) * tempo / division;
    at = t.tick;
    tempo = t.micros;
    if (tempo == 0) {
      *pass = uint64_t(std::min(micros, 1e18));
      return true;
    }
    if (++next.at < next.end) {
      std::push_heap(heap.begin(), heap.end(), later);
    } else {
      heap.pop_back();
    }
  }
  micros += double(ticks - at) * tempo / division;
  *pass = uint64_t(std::min(micros, 1e18));
  return true;
}

// The "data" chunk of an RMID (RIFF-wrapped) file, among its first `available` bytes of
// `fileSize`: where the standard MIDI file inside begins, and its length (cut to the file's end).
// The RIFF length is not trusted. *walkedTo: where the walk of the chunks stopped without it.
bool FindRmidData(const unsigned char* data, size_t available, size_t fileSize, size_t* body,
                  size_t* length, size_t* walkedTo = nullptr) {
  kit::RiffWalk walk(data, available, fileSize);
  for (kit::RiffChunk chunk; walk.Next(&chunk);) {
    if (kit::IsRiffChunk(chunk, "data")) {
      *body = chunk.body;
      *length = chunk.length;
      return true;
    }
  }
  if (walkedTo != nullptr) *walkedTo = walk.offset;
  return false;
}

// The standard MIDI file inside a whole RMID file: the body of its "data" chunk.
bool UnwrapRmid(const unsigned char** data, size_t* size) {
  size_t body = 0, length = 0;
  if (!FindRmidData(*data, *size, *size, &body, &length)) return false;
  *data += body;
  *size = length;
  return true;
}

bool IsRmid(const unsigned char* data, size_t size) {
  return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "RMID", 4) == 0;
}

// Whether the first bytes of a file are those of a standard MIDI file or an RMID one.
bool IsMidiFile(const unsigned char* first, size_t got) {
  return (got >= 4 && std::memcmp(first, "MThd", 4) == 0) || IsRmid(first, got);
}

// The fields of a MIDI file's header chunk the loader reads.
struct MidiHeader {
  uint32_t length = 0, format = 0, declared = 0, division = 0;
};

// Reads the header of MIDI data of `size` bytes that begin with "MThd"; false, with the reason,
// for one the loader refuses.
bool ReadMidiHeader(const unsigned char* data, size_t size, MidiHeader* header,
                    std::string* reason) {
  header->length = ReadBigEndian(data + 4, 4);
  if (header->length < 6 || header->length > size - 8) {
    *reason = "MIDI: header cut short";
    return false;
  }
  header->format = ReadBigEndian(data + 8, 2);
  header->declared = ReadBigEndian(data + 10, 2);
  header->division = ReadBigEndian(data + 12, 2);
  if (header->format > 2) {
    *reason = "MIDI: unknown format " + std::to_string(header->format);
    return false;
  }
  if (header->division == 0 || (header->division & 0x8000) != 0) {
    *reason = header->division == 0 ? "MIDI: 0 ticks per beat"
                                    : "MIDI: SMPTE time (only ticks per beat are read)";
    return false;
  }
  return true;
}

// Calls `track(body, length)` for each track chunk of the file, in order, as many as a file may
// hold; false when a call returns false. *cut: a chunk ran past the file's end.
template <class Track>
bool ForEachTrack(const unsigned char* data, size_t size, uint32_t headerLength, bool* cut,
                  Track track) {
  uint32_t count = 0;
  for (size_t pos = 8 + headerLength; size >= 8 && pos <= size - 8 && count < 0xFFFF;) {
    size_t length = ReadBigEndian(data + pos + 4, 4);
    const size_t body = pos + 8;
    if (length > size - body) {
      length = size - body;
      *cut = true;
    }
    if (std::memcmp(data + pos, "MTrk", 4) == 0) {
      if (!track(data + body, length)) return false;
      ++count;
    }
    pos = body + length;
  }
  return true;
}

// What a walk of the tracks of MIDI data counted: ScanMidiFile's counts before the merged
// track's end, the tick of the last event of the tracks merged, and whether a chunk ran past the
// end of the bytes walked.
struct TrackWalk {
  kit::MidiScan scan;
  uint64_t mergedLastTick = 0;
  bool cut = false;
};

// Counts what rewriting each track of MIDI data of `size` bytes will write (a track cut by the
// end of the bytes up to its last whole event). False when the load must end (steps->stop).
bool CountMidiTracks(const unsigned char* data, size_t size, uint32_t headerLength,
                     TrackWalk* walk, Steps* steps) {
  kit::MidiScan* scan = &walk->scan;
  const size_t last = size_t(kit::kMaxPlayerTracks) - 1;
  return ForEachTrack(data, size, headerLength, &walk->cut, [&](const unsigned char* body,
                                                                size_t length) {
    PlainCounter c;
    uint64_t ticks = 0;
    RewriteTrack(ChunkReader{body, length}, &c, &ticks, steps);
    if (steps->stop != nullptr) return false;
    scan->endTick = std::max(scan->endTick, ticks);
    scan->plainBytes += c.bytes;
    scan->events += c.events;
    scan->tempos += c.tempos;
    scan->sysex += c.sysex;
    scan->sysexBytes += c.sysexBytes;
    if (scan->tracks >= last) {
      // Its events but the end, each with a delta of at most four bytes: in the merge, no
      // gap between two events outgrows one delta.
      const uint64_t events = c.events - 1;
      scan->mergedFromEvents += c.events;
      scan->mergedFromBytes += c.bytes;
      scan->mergedEvents += events;
      scan->mergedBytes += c.bytes - c.deltaBytes - 3 + 4 * events;
      walk->mergedLastTick = std::max(walk->mergedLastTick, c.lastTick);
    }
    ++scan->tracks;
    return true;
  });
}

// The merge once every track is counted: the merged track's end, bridged from its last event to
// the longest track's end; nothing merged for a file whose tracks the player holds.
void FinishMerge(kit::MidiScan* scan, uint64_t mergedLastTick) {
  if (scan->tracks > size_t(kit::kMaxPlayerTracks)) {
    scan->mergedTracks = scan->tracks - (uint64_t(kit::kMaxPlayerTracks) - 1);
    const uint64_t gap = scan->endTick - std::min(mergedLastTick, scan->endTick);
    const uint64_t bridges = gap > kMaxDelta ? (gap - 1) / kMaxDelta : 0;
    scan->mergedBytes += bridges * sizeof kBridge + 4 + 3;
    scan->mergedEvents += bridges + 1;
  } else {
    scan->mergedTracks = 0;
    scan->mergedFromEvents = scan->mergedFromBytes = 0;
    scan->mergedBytes = scan->mergedEvents = 0;
  }
}

// ---- What a track will cost, told from its first bytes ----
//
// The first bytes show the header and the tracks they hold, the last perhaps cut. The rest of a
// longer file (one the plan does not look at whole) is told the most it could hold, whatever the
// first bytes hold: a song's events are not spread evenly along it, and a guess below its load
// would admit a file the load then refuses. Each count takes the most the unseen bytes allow on
// its own: every two bytes an event (a delta and a data byte in running status, written again with
// its status in three), every seven a tempo change, every three a SysEx event, each byte a SysEx
// byte, every eight a track the header declares, and, in a file of more tracks than the player
// holds, all of them merged with a bridge every two bytes.

// The most bytes a track's end takes as rewritten (its delta and FF 2F 00).
constexpr uint64_t kMostEndBytes = 7;

// Adds to the counts of the tracks walked the most the `unseen` bytes of MIDI data past the first
// bytes could make the load write and do.
void MostPastFirstBytes(uint64_t unseen, uint32_t declared, TrackWalk* walk) {
  kit::MidiScan& s = walk->scan;
  const uint64_t walked = s.tracks;
  const uint64_t events = (unseen + 1) / 2, bytes = 3 * events;
  const uint64_t more = declared > walked ? std::min<uint64_t>(declared - walked, unseen / 8) : 0;
  s.tracks = walked + more;
  s.events += events + more;
  s.plainBytes += bytes + kMostEndBytes * more;
  s.tempos += unseen / 7;
  s.sysex += unseen / 3;
  s.sysexBytes += unseen;
  const uint64_t last = uint64_t(kit::kMaxPlayerTracks) - 1;
  if (s.tracks > last + 1) {
    const uint64_t mergedMore = s.tracks - std::max(walked, last);
    const uint64_t bridges = events;
    s.mergedFromEvents += events + mergedMore;
    s.mergedFromBytes += bytes + kMostEndBytes * mergedMore;
    s.mergedEvents += events + bridges;
    s.mergedBytes += bytes + 4 * events + bridges * sizeof kBridge;
  }
  FinishMerge(&s, walk->mergedLastTick);
}

// The counts of a track's load, told from MIDI data (from its MThd) of `size` bytes of which the
// first `available` are known: exactly ScanMidiFile's when they are all known. False for data the
// loader refuses by its header.
bool EstimateMidiScan(const unsigned char* data, size_t available, size_t size,
                      kit::MidiScan* scan) {
  available = std::min(available, size);
  TrackWalk walk;
  uint32_t declared = 1;
  if (available >= std::min<size_t>(size, 14)) {
    MidiHeader header;
    std::string unused;
    if (size < 8 || std::memcmp(data, "MThd", 4) != 0 ||
        !ReadMidiHeader(data, size, &header, &unused))
      return false;
    declared = header.declared;
    // The loader's own walk, without its checks for a stop request and the processor time: the
    // plan's look at a file is no load of it, and a file looked at whole is short (at most
    // kWholeSurveyBytes, walked in a few milliseconds).
    Steps steps;
    steps.checks = false;
    CountMidiTracks(data, available, header.length, &walk, &steps);
  }
  if (available < size) {
    MostPastFirstBytes(size - available, declared, &walk);
  } else {
    FinishMerge(&walk.scan, walk.mergedLastTick);
  }
  *scan = walk.scan;
  return true;
}

// Counts what loading a whole file of `size` bytes (a standard MIDI file, plain or RMID) will
// write and do, without writing anything: the loader's walk before its load. The plan's estimate
// of a file it looked at whole makes the same walk (EstimateMidiScan with every byte known), so
// that the two tell the same. False for a file the loader refuses, with the reason (left empty
// for one that holds no MIDI data at all), or when the start stops meanwhile (steps->stop).
bool ScanMidiData(const unsigned char* data, size_t size, kit::MidiScan* scan,
                  std::string* reason, Steps* steps) {
  *scan = kit::MidiScan();
  if (IsRmid(data, size) && !UnwrapRmid(&data, &size)) {
    *reason = "RIFF MIDI file without its data chunk";
    return false;
  }
  if (size < 8 || std::memcmp(data, "MThd", 4) != 0) {
    reason->clear();
    return false;
  }
  MidiHeader header;
  if (!ReadMidiHeader(data, size, &header, reason)) return false;
  TrackWalk walk;
  if (!CountMidiTracks(data, size, header.length, &walk, steps)) {
    *reason = steps->stop;
    return false;
  }
  FinishMerge(&walk.scan, walk.mergedLastTick);
  *scan = walk.scan;
  return true;
}

} // namespace

namespace kit {

void SetMusicBudget(int64_t bytes) { g_MusicBudget = bytes; }

int64_t MusicBudgetBytes() { return g_MusicBudget > 0 ? g_MusicBudget : kMusicBudgetBytes; }

bool ScanMidiFile(const std::vector<unsigned char>& bytes, MidiScan* scan, std::string* reason) {
  Steps steps;
  if (ScanMidiData(bytes.data(), bytes.size(), scan, reason, &steps)) return true;
  if (reason->empty()) *reason = ForeignFormatReason(bytes, "MIDI");
  return false;
}

int64_t MidiLoadWork(const MidiScan& scan) {
  return int64_t(scan.events) * kWorkPerRewrittenEvent +
         int64_t(scan.plainBytes) * kWorkPerRewrittenByte +
         int64_t(scan.tempos) * kWorkPerTempoChange +
         int64_t(scan.mergedEvents) * kWorkPerMergedEvent +
         int64_t(scan.mergedBytes) * kWorkPerMergedByte +
         int64_t(scan.mergedTracks) * kWorkPerMergedTrack;
}

int64_t MidiPlayerWork(const MidiScan& scan) {
  return int64_t(scan.PlayedEvents()) * kWorkPerPlayerEvent +
         int64_t(scan.sysex) * kWorkPerPlayerSysEx +
         int64_t(scan.sysexBytes) * kWorkPerPlayerSysExByte;
}

int64_t MusicOnceWork(const MidiScan& scan) {
  const bool synthToMake = g_Music.current.load() == nullptr && !g_Music.synthTried;
  return MidiPlayerWork(scan) + (synthToMake ? kWorkToMakeSynth : 0);
}

// The header, and a chunk header for each track the player loads.
uint64_t MidiScan::OutputBytes() const {
  return 14 + 8 * std::min<uint64_t>(tracks, uint64_t(kMaxPlayerTracks)) + plainBytes -
         mergedFromBytes + mergedBytes;
}

// The file it writes, the plain forms of the tracks merged, the tempo changes and where each
// track's begin, and the merge's list and heap of the tracks merged.
uint64_t MidiScan::LoadPeakBytes() const {
  return OutputBytes() + mergedFromBytes + tempos * sizeof(TempoChange) + tracks * 16 +
         mergedTracks * 64;
}

// The request, the copy the renderer takes of it, the player's own copy, its events and the
// bytes of its SysEx events.
uint64_t MidiScan::PlayerBytes() const {
  return 3 * OutputBytes() + PlayedEvents() * uint64_t(kPlayerBytesPerEvent) + sysexBytes;
}

} // namespace kit

namespace {

// Reads a standard MIDI file (format 0, 1 or 2, plain or RMID-wrapped) into the plain form of
// RewriteTrack, which the synthesizer's player reads without fail: a file it cannot read would
// otherwise leave a looping player retrying it for ever inside one render. `scan` is the file's
// ScanMidiFile, which sizes what is written. False, with the reason, when nothing can be played
// or the start stops meanwhile; *damage names a file of which only a part was kept.
bool ReadMidiFile(const std::vector<unsigned char>& bytes, const kit::MidiScan& scan,
                  kit::MusicTrack* track, std::string* reason, std::string* damage) {
  const unsigned char* data = bytes.data();
  size_t size = bytes.size();
  if (IsRmid(data, size)) UnwrapRmid(&data, &size);
  MidiHeader header;
  ReadMidiHeader(data, size, &header, reason); // ScanMidiFile read it
  // The synth's player cannot load more tracks than it holds: the last of them takes the events
  // of every track from there on, at their own times. The tracks before it are written straight
  // into the file the player is given; those it takes wait in their plain form for the merge.
  const size_t playerTracks = std::min(size_t(scan.tracks), size_t(kit::kMaxPlayerTracks));
  const bool merging = scan.tracks > playerTracks;
  std::vector<unsigned char>& midi = track->midi;
  midi.clear();
  midi.reserve(size_t(scan.OutputBytes()));
  midi.insert(midi.end(), {'M', 'T', 'h', 'd', 0, 0, 0, 6});
  PutBigEndian(&midi, header.format == 0 && playerTracks > 1 ? 1 : header.format, 2);
  PutBigEndian(&midi, uint32_t(playerTracks), 2);
  PutBigEndian(&midi, header.division, 2);
  std::vector<unsigned char> plain;
  plain.reserve(size_t(scan.mergedFromBytes));
  std::vector<PlainTrack> merged;
  merged.reserve(size_t(scan.mergedTracks) + 1);
  std::vector<kit::TempoChange> tempos;
  tempos.reserve(size_t(scan.tempos));
  std::vector<size_t> runs; // where each track's tempo changes begin, and the end
  runs.reserve(size_t(scan.tracks) + 1);
  Steps steps;
  bool cut = false;
  uint32_t count = 0;
  track->ticks = 0;
  ForEachTrack(data, size, header.length, &cut, [&](const unsigned char* body, size_t length) {
    const bool waits = merging && count + 1 >= playerTracks;
    std::vector<unsigned char>* out = waits ? &plain : &midi;
    if (!waits) midi.insert(midi.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
    const size_t offset = out->size();
    runs.push_back(tempos.size());
    PlainWriter writer{out, &tempos};
    uint64_t ticks = 0;
    const bool whole = RewriteTrack(ChunkReader{body, length}, &writer, &ticks, &steps);
    if (steps.stop != nullptr) return false;
    if (!whole && damage->empty())
      *damage = "MIDI: track " + std::to_string(count + 1) + " breaks off; it plays up to there";
    track->ticks = std::max(track->ticks, ticks);
    if (waits) {
      merged.push_back({offset, plain.size() - offset});
    } else {
      PutChunkLength(&midi, offset);
    }
    ++count;
    return true;
  });
  runs.push_back(tempos.size());
  if (steps.stop != nullptr) {
    *reason = steps.stop;
    return false;
  }
  if (cut) *damage = "MIDI: cut short; it plays up to the cut";
  if (count == 0) {
    *reason = "MIDI: no tracks";
    return false;
  }
  if (count < header.declared && damage->empty())
    *damage = "MIDI: " + std::to_string(count) + " of its " + std::to_string(header.declared) + " tracks";
  if (!PassMicroseconds(tempos, runs, track->ticks, header.division, &track->micros, &steps)) {
    *reason = steps.stop;
    return false;
  }
  if (merging) {
    std::vector<kit::TempoChange>().swap(tempos);
    midi.insert(midi.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
    const size_t body = midi.size();
    if (!MergeTracks(plain, merged, track->ticks, &midi, &steps)) {
      *reason = steps.stop;
      return false;
    }
    PutChunkLength(&midi, body);
  }
  return true;
}

// Refuses from its first bytes a file that is neither a standard MIDI file nor an RMID one.
bool CheckMidiFirstBytes(const unsigned char* first, size_t got, size_t, std::string* reason) {
  if (IsMidiFile(first, got)) return true;
  *reason = kit::ForeignFormatReason(std::vector<unsigned char>(first, first + got), "MIDI");
  return false;
}

// ---- The music's memory ----

// What the tracks loaded keep: their plain forms.
uint64_t KeptMusicBytes() {
  uint64_t kept = 0;
  for (const kit::MusicTrack& t : kit::g_Music.tracks) kept += t.midi.size();
  return kept;
}

// The most the player holds while any one track loaded plays.
uint64_t MostHeldByPlayer() {
  uint64_t most = 0;
  const size_t tracks = std::min(g_PlayerHolds.size(), kit::g_Music.tracks.size());
  for (size_t t = 0; t < tracks; ++t) most = std::max(most, uint64_t(g_PlayerHolds[t]));
  return most;
}

// Whether the music's budget holds the load of the file of `scan` besides the tracks loaded:
// their plain forms, the load's own peak and the most any one track's player holds, this one's
// included; the reason when it does not. Nothing is taken (KeepPlayerHold takes it).
bool MusicBudgetHolds(const kit::MidiScan& scan, std::string* reason) {
  const uint64_t kept = KeptMusicBytes();
  const uint64_t need =
      kept + scan.LoadPeakBytes() + std::max(scan.PlayerBytes(), MostHeldByPlayer());
  if (need <= uint64_t(kit::MusicBudgetBytes())) return true;
  *reason = "MIDI: its " + std::to_string(scan.PlayedEvents()) + " events would take " +
            std::to_string((need - kept + (1 << 20) - 1) >> 20) + " MB, beyond what is left of the music's " +
            std::to_string(kit::MusicBudgetBytes() >> 20) + " MB budget";
  return false;
}

// Adds to *cost the work the load of the file of `scan` charges beyond its reading, and tells the
// work done once for the kind (as LoadMusicMem charges them) and the memory the load keeps, takes
// while it runs and has the player hold (as MusicBudgetHolds counts them).
void TellMusicCost(const kit::MidiScan& scan, kit::FileCost* cost) {
  cost->work += kit::MidiLoadWork(scan);
  cost->onceWork = kit::MusicOnceWork(scan);
  cost->keptBytes = int64_t(scan.OutputBytes());
  cost->peakBytes = int64_t(scan.LoadPeakBytes() - scan.OutputBytes());
  cost->onceBytes = int64_t(scan.PlayerBytes());
}

// Takes what the player will hold for the track loaded as `handle` whenever it plays (its plain
// form is counted as the track itself).
void KeepPlayerHold(int handle, const kit::MidiScan& scan) {
  if (g_PlayerHolds.size() <= size_t(handle)) g_PlayerHolds.resize(size_t(handle) + 1, 0);
  g_PlayerHolds[size_t(handle)] = int64_t(scan.PlayerBytes());
}

} // namespace

// Reads the whole file and keeps it in the plain form of ReadMidiFile; the track is played from
// it. The file is counted first (ScanMidiFile), and its load is held to the music's memory
// budget and charged to the start's allowance from those counts before any of it is done. A
// file that cannot be played is named on the standard error output and gives -1.
int LoadMusicMem(const char* path) {
  std::vector<unsigned char> bytes;
  std::string reason, damage;
  kit::MusicTrack track;
  kit::MidiScan scan;
  kit::DataFileRead how;
  how.share = kit::DataShare::kMusic;
  how.workPerByte = [](const unsigned char*, size_t) { return kit::kWorkPerMusicByte; };
  how.checkFirstBytes = CheckMidiFirstBytes;
  bool loaded = kit::ReadDataFile(path, &bytes, &reason, how) &&
                kit::ScanMidiFile(bytes, &scan, &reason) && MusicBudgetHolds(scan, &reason);
  if (loaded && !kit::ChargeStartWork(kit::DataShare::kMusic, kit::MidiLoadWork(scan),
                                      kit::MusicOnceWork(scan))) {
    reason = kit::kLeftUnreadReason;
    loaded = false;
  }
  const bool ok = loaded && ReadMidiFile(bytes, scan, &track, &reason, &damage);
  if (!ok) {
    kit::ReportUnusableFile(path, reason);
    return -1;
  }
  if (!damage.empty()) kit::ReportPartlyLoadedFile(path, damage);
  track.path = path;
  kit::EnsureSynth();
  kit::SuperviseMusicRenderer();
  kit::g_Music.tracks.push_back(std::move(track));
  const int handle = int(kit::g_Music.tracks.size()) - 1;
  KeepPlayerHold(handle, scan);
  return handle;
}

// Play type 3 loops the track; any other type plays it once. The track replaces the one that
// is playing (a track that is playing again starts over). A track the synth refused plays as
// silence. The request goes to the synth's renderer; nothing here waits for the synth.
int PlayMusicHandle(int handle, int playType) {
  if (!kit::IsMusicHandle(handle)) return -1;
  kit::EnsureSynth();
  kit::SuperviseMusicRenderer();
  kit::MusicRequest request;
  request.handle = handle;
  const kit::MusicTrack& track = kit::g_Music.tracks[size_t(handle)];
  if (!track.refused) {
    request.midi = track.midi;
    request.path = track.path;
    // A looped track whose pass takes no time (no ticks, or tempos of 0) would have the player
    // start it over and over inside one render: a track shorter than a block of the synth's
    // rendering is only ever played once.
    request.loop = playType == 3 && track.ticks > 0 && track.micros >= kit::kMinLoopMicroseconds;
  }
  kit::g_Music.playingHandle = handle;
  kit::PostRequest(std::move(request));
  return 0;
}

int StopMusicHandle(int handle) {
  if (!kit::IsMusicHandle(handle)) return -1;
  kit::SuperviseMusicRenderer();
  if (handle != kit::g_Music.playingHandle) return 0;
  kit::g_Music.playingHandle = -1;
  kit::PostRequest(kit::MusicRequest{});
  return 0;
}

// What loading the file will charge, told from its first bytes (see LoadMusicMem): the whole
// file read, then its load's counts (EstimateMidiScan). Given the whole file, they are the load's
// own, from the loader's walk: the work it charges and the memory its budget counts, exactly.
// Given the first bytes of a longer one, the rest is told the most it could hold. A file refused
// from its first bytes costs the reading of the first step alone (ReadDataFile judges them before
// it reads on), one refused by its header or its chunks its reading whole.
void kit::EstimateMusicFile(const unsigned char* first, size_t got, size_t length,
                            kit::FileCost* cost) {
  *cost = kit::FileCost();
  got = std::min(got, length);
  if (!IsMidiFile(first, got)) {
    cost->work = int64_t(std::min(got, kit::kFirstReadBytes)) * kit::kWorkPerMusicByte;
    return;
  }
  cost->work = int64_t(length) * kit::kWorkPerMusicByte;
  const unsigned char* data = first;
  size_t available = got, size = length;
  if (IsRmid(first, got)) {
    size_t body = 0, chunk = 0, walkedTo = 0;
    if (FindRmidData(first, got, length, &body, &chunk, &walkedTo)) {
      data = first + body;
      available = got - body;
      size = chunk;
    } else if (walkedTo + 8 > length) {
      return; // no data chunk (always so for a file walked whole): refused once read
    } else {
      // The chunks go on past the first bytes: the rest of the file is taken for the MIDI data.
      data = nullptr;
      available = 0;
      size = length - walkedTo;
    }
  }
  kit::MidiScan scan;
  if (!EstimateMidiScan(data, available, size, &scan)) return;
  TellMusicCost(scan, cost);
}

int64_t kit::MusicMemoryLeft() {
  return kit::MusicBudgetBytes() - int64_t(KeptMusicBytes() + MostHeldByPlayer());
}

void kit::FreeMusicTracks() {
  kit::ShutdownMusic(); // nothing renders a track past here: done already after StopAudio
  std::vector<kit::MusicTrack>().swap(kit::g_Music.tracks);
  std::vector<int64_t>().swap(g_PlayerHolds);
  kit::g_Music.playingHandle = -1;
  {
    std::lock_guard<std::mutex> lock(kit::g_Music.requestMutex);
    kit::MusicRequest none;
    none.serial = kit::g_Music.request.serial;
    kit::g_Music.request = std::move(none);
  }
  std::lock_guard<std::mutex> lock(kit::g_Music.refusalMutex);
  kit::g_Music.refusals.clear();
}
