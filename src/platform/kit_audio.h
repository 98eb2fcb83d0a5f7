// State shared by the kit's sound effects (kit_sound.cpp), mixer (kit_mixer.cpp) and music
// (kit_music.cpp). Nothing outside src/platform/ includes this, except the kit's own tests and
// benchmarks.
//
// Threading: the SDL audio callback runs MixAudio on the device's thread with the device
// locked. Every change the game thread makes to a record below goes between LockAudio and
// UnlockAudio, so the callback never sees a half-made change. The music is the exception: its
// synth renders on a thread of its own (MusicSynth), and the callback and the game thread only
// exchange blocks and requests with it, never waiting for the synth.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _fluid_hashtable_t; // fluid_settings_t
struct _fluid_synth_t;     // fluid_synth_t
struct _fluid_player_t;    // fluid_player_t

namespace kit {

// The mix: 44,100 frames per second, two interleaved int16 channels (left, right).
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
constexpr int kDeviceSamples = 1024; // frames per device buffer
constexpr int kMixBlock = 1024;      // frames mixed per pass into the 32-bit accumulator
constexpr int kMaxSoundCopies = 32;  // instances of one sound that may overlap

// One playing instance of a sound. The position is in 16.16 fixed point, in frames of the
// sound's own data.
struct SoundVoice {
  bool playing = false;
  uint64_t position = 0;
  uint64_t startSerial = 0; // order of the starts, to find the oldest instance
};

// A decoded sound effect (one handle): samples as int16, interleaved when stereo.
struct SoundClip {
  std::vector<int16_t> samples;
  int channels = 1;
  int frames = 0;
  int fileRate = kMixRate;
  int playRate = kMixRate;  // the rate the sound plays at (SetSoundFrequency)
  int volume = 255;         // 0..255, linear
  std::vector<SoundVoice> voices; // one per copy
};

// The master stage that ends the mix: the sum of the sounds and the music, times the master
// gain, through a look-ahead limiter. The limiter sees each frame kLimiterLookahead frames
// before it leaves, lowers the gain smoothly over that span ahead of a peak that would pass the
// ceiling (the attack) and lets it recover with the release time. Its gain is the same for both
// channels and for the music and the sounds alike, so it keeps the balance that the volumes
// set. No output sample ever passes the ceiling, and a mix that stays under it leaves at the
// master gain, otherwise unchanged, delayed by kLimiterDelay frames.
constexpr int kLimiterLookahead = 64;                  // frames (1.5 ms); a power of two
constexpr int kLimiterDelay = kLimiterLookahead - 1;   // frames the master stage delays the mix
constexpr float kMasterGain = 0.5f;                    // -6 dB: the headroom of the sum
constexpr float kLimiterCeiling = 29204.0f;            // -1 dBFS
constexpr float kLimiterReleaseSeconds = 0.12f;        // time constant of the recovery

// The limiter's state. All zeros is a limiter at rest with silence in its delay line; gains are
// kept as reductions (1 - gain) for that reason.
struct MasterLimiter {
  float delayed[kLimiterLookahead * kMixChannels]; // the frames on their way out
  float need[kLimiterLookahead];      // reduction each of the last frames needs
  uint32_t window[kLimiterLookahead]; // frames whose need may still be the largest, oldest first
  int windowHead, windowCount;
  float held[kLimiterLookahead];      // the envelope of the last frames, averaged for the gain
  double heldSum;
  float envelope;
  uint32_t frame;          // frames processed
  uint64_t reducedFrames;  // frames that left with less than the master gain (a meter)
};

struct AudioState {
  uint32_t device = 0;             // SDL audio device id, 0 when none is open
  bool started = false;            // StartAudio ran (and StopAudio did not)
  bool ownSubsystem = false;       // StartAudio initialised SDL's audio subsystem itself
  std::vector<SoundClip> clips;    // indexed by sound handle
  uint64_t startCounter = 0;       // source of SoundVoice::startSerial
  MasterLimiter limiter = {};
};
extern AudioState g_Audio;

// The synth renders at half the mix rate (the rate of the game's own sound data); the mixer
// doubles it by linear interpolation. This halves the cost of the synth's voices.
constexpr int kMusicRate = kMixRate / 2;
constexpr int kMusicBlock = kMixBlock / 2; // synth frames rendered at a time

// A loaded track: a standard MIDI file in the plain form the synthesizer's player reads without
// fail (see LoadMusicMem), its length in ticks (0 when it never moves time on), and the path it
// was loaded from (UTF-8), to name it should the synth refuse it all the same. A refused track
// stays silent; it is named once.
struct MusicTrack {
  std::vector<unsigned char> midi;
  uint64_t ticks = 0;
  uint64_t micros = 0; // how long one pass lasts at its tempos
  std::string path;
  bool refused = false;
};

// The shortest pass of a track that is played looped: one block of the synth's rendering.
constexpr uint64_t kMinLoopMicroseconds = uint64_t(kMusicBlock) * 1000000 / kMusicRate;

// The most tracks the synthesizer's player reads in one file: it cannot load a file of more,
// and a looped player retries such a file for ever. The loader merges the tracks beyond.
constexpr int kMaxPlayerTracks = 127;

// A block of the synth's output on its way to the mix, and the play request it belongs to.
struct MusicBlock {
  float frames[kMusicBlock * kMixChannels];
  uint64_t serial;
};
constexpr uint32_t kMusicRingBlocks = 8; // blocks rendered ahead of the mix (186 ms)

// What the game asked the music to do last: play a track (its bytes copied, so that the
// renderer never reads the game's records) or, with no bytes, nothing.
struct MusicRequest {
  uint64_t serial = 0;
  int handle = -1;
  std::vector<unsigned char> midi;
  bool loop = false;
  std::string path;
};

// One synth with its SoundFont and the player of its track, and the ring of blocks its renderer
// fills for the mix. Only its renderer touches the synth: the renderer's own thread while an
// audio device is open; without one (tests, tools), the caller of the mix (MixAudio), which
// renders in place; besides, the game thread under `mutex` when it takes a request itself or
// answers a test's look
// (GetMusicSynthStatus, LookAtMusicSynth). A synth whose
// renderer overran its time budget is abandoned whole (its thread may never return) and a fresh
// one takes over; an abandoned record is never freed, so that nothing it points at goes away
// under a render that comes back late.
struct MusicSynth {
  _fluid_hashtable_t* settings = nullptr;
  _fluid_synth_t* synth = nullptr;
  _fluid_player_t* player = nullptr;
  // Every track starts on a synth no other track has played on: a track leaves state on its
  // synth that a system reset does not clear, and a later track can crash on it. `used`: a
  // track has played on `synth`. The spare is a fresh synth made ahead by the renderer thread
  // (its SoundFont takes some 30 ms to load), the retired one the synth it replaced, freed
  // there too.
  bool used = false;
  _fluid_hashtable_t* spareSettings = nullptr;
  _fluid_synth_t* spareSynth = nullptr;
  _fluid_hashtable_t* retiredSettings = nullptr;
  _fluid_synth_t* retiredSynth = nullptr;
  int playingHandle = -1;
  std::string playingPath;
  uint64_t appliedSerial = 0; // the request it plays
  // The synth reported an error while rendering the playing track; its first words.
  bool playerFailed = false;
  char failure[160] = {};
  // The ring: the renderer writes blocks at `written`, the mix reads them at `read`.
  MusicBlock ring[kMusicRingBlocks] = {};
  std::atomic<uint32_t> written{0}, read{0};
  // Steady-clock nanoseconds at which the running render began; 0 between renders.
  std::atomic<int64_t> renderSince{0};
  std::atomic<bool> quit{false}, abandoned{false}, exited{false};
  bool threaded = false;
  // Held by whoever renders with the synth: its thread, or a caller of MixAudio outside the
  // audio callback (tests and tools, with the device locked), which then renders in place.
  std::mutex mutex;
  std::thread thread;
};

// The music: the tracks, the synth that plays them, and the play requests the game sends it.
// Nothing outside kit_music.cpp touches a synth or a player: its renderer thread may retire and
// free either at any time. Tests and tools ask GetMusicSynthStatus or LookAtMusicSynth instead.
struct MusicState {
  // The synth in use: replaced and freed by the game thread alone (SuperviseMusicRenderer,
  // ShutdownMusic), read by the audio callback.
  std::atomic<MusicSynth*> current{nullptr};
  bool synthTried = false;        // creation was attempted (it is not retried)
  // The most voices a track's synth may sound (SetMusicPolyphony); 0 for the game's own bound.
  std::atomic<int> polyphony{0};
  int playingHandle = -1;         // the track last asked for
  std::vector<MusicTrack> tracks; // indexed by music handle; the game thread's alone
  // The last request; the renderer takes it when requestSerial passes the one it plays.
  std::mutex requestMutex;
  MusicRequest request;
  std::atomic<uint64_t> requestSerial{0};
  // Tracks the renderer refused, for the game thread to mark (under refusalMutex).
  std::mutex refusalMutex;
  std::vector<int> refusals;
  // The mix's side: the synth it read last, and its upsampling state: synth frames rendered
  // and not yet used, and the two frames that the output interpolates between (`halfway`: the
  // next output frame lies midway).
  MusicSynth* consumed = nullptr;
  uint64_t consumedSerial = 0;
  float pending[kMusicBlock * kMixChannels] = {};
  int pendingUsed = 0, pendingCount = 0;
  float previous[kMixChannels] = {}, next[kMixChannels] = {};
  bool halfway = false;
};
extern MusicState g_Music;

// Guards changes made from the game thread against the audio callback (a no-op without a
// device).
void LockAudio();
void UnlockAudio();

// Renders `frames` frames of the mix (every playing sound plus the music, through the master
// stage) into `out` (2 * frames int16, interleaved), advancing every voice and the music
// player. The audio callback calls it; tests and benchmarks call it directly to hear the mix
// without a device (with no device open, or between LockAudio and UnlockAudio).
void MixAudio(int16_t* out, int frames);

// Adds `frames` frames of every playing sound and the music to the 32-bit interleaved
// accumulator, advancing them: the mix before the master stage.
void SumVoicesAndMusic(int32_t* accumulator, int frames);

// The master stage: `frames` frames of the summed mix to `out`, through the limiter.
void LimitMix(MasterLimiter& limiter, const int32_t* accumulator, int16_t* out, int frames);

// Stops every playing sound instance (the handles stay loaded).
void StopAllSounds();

// Adds `frames` frames of the playing track to the 32-bit interleaved accumulator; called by
// the mixer with the device locked.
void RenderMusic(int32_t* accumulator, int frames);

// Creates the synth and loads the SoundFont once: POKERONE_SOUNDFONT when set and loadable,
// else TimGM6mb. False when music must stay silent.
bool EnsureSynth();

// Moves the synth's rendering to a thread of its own (StartAudio, with a device open): from
// then on the audio callback only takes the blocks it rendered, and the game thread only
// posts requests; neither ever waits for the synth.
void StartMusicRenderer();

// A render that has run longer than this is taken for one that never returns: its synth is
// abandoned, its track refused by name, and a fresh synth plays the next track.
constexpr int kMusicRenderBudgetMs = 1000;

// The audio callback marks its thread: the music it mixes comes from the ring alone. Called
// anywhere else, MixAudio renders the music itself, as without a renderer thread.
void SetInAudioCallback(bool inside);

// Called by the game thread's music calls: abandons a synth whose render overran its budget.
void SuperviseMusicRenderer();

// The synth whose render is running on the calling thread (nullptr outside a render): errors
// the synth reports then belong to its playing track.
MusicSynth*& RenderingSynth();

// What tests and tools may know of the synth in use, read by the kit under the synth's lock
// (its renderer held off meanwhile). A request its renderer has not taken yet is taken first, so
// that the answer is about the track asked for last.
struct MusicSynthStatus {
  bool synth = false;   // a synth is in use (false without one, or while a fresh one is made)
  bool playing = false; // its player is playing (a track played once ends, a looped one not)
  int voices = 0;       // voices sounding
  int polyphony = 0;    // the most voices it may sound
  int tick = -1;        // the player's position in its track, -1 without a player
};
MusicSynthStatus GetMusicSynthStatus();

// Sets the most voices a track's synth may sound, for the synth in use and every track started
// from now on; 0 restores the game's own bound. Tests and tools lift it to see what a track
// asks for.
void SetMusicPolyphony(int voices);

// Runs `look` on the synth in use and its player (either may be null) with its renderer held off,
// after taking a request not taken yet, as GetMusicSynthStatus does: for tests and tools that need
// more of the synth than the status. Neither pointer may be kept past the call. Waits for a
// render in progress to end.
void LookAtMusicSynth(const std::function<void(_fluid_synth_t*, _fluid_player_t*)>& look);

// Stops the track and frees the synth (StopAudio); the MIDI bytes stay loaded. A renderer
// stuck inside the synth is left behind, never waited for.
void ShutdownMusic();

// ---- What a sound costs the start (see kit_data_files.h) ----
// A WAV file's bytes are charged as they are read, at kWorkPerSoundByte. Its decoding is worked
// out from its chunks before any of it is done and charged whole: SDL decodes the data chunk a
// piece at a time, and each piece is turned into the mixer's int16 (and mixed down to stereo
// when it has more channels). The weights are in units of about a nanosecond of one core, each
// at or a little above the most that step was seen to cost on files made to cost the most of it.
//
// Memory the process uses for the first time costs more than the decoding: the system maps each
// page as it is first written (3 to 5 ns a byte seen on the idle machine, up to 10 while other
// programs used its memory hard). A load takes such memory for the file's bytes and for the clip
// it keeps; a piece's buffers are used again by the next piece and the next load, so only the
// largest piece of a start is charged as fresh, once (EstimateSoundFile's onceWork). Files made
// to cost the most (eight 16-bit channels, five of IMA ADPCM, seven of A-law, six of floats; one
// piece to 1,000,000 frames, a fresh process each) took 0.2 to 0.8 of their charge, idle and with
// six cores busy; the default sounds, loaded in a row, a fifth. Such files of 20 to 60 MB (besides
// those: IMA ADPCM in blocks of 8 bytes and in eight channels, MS ADPCM in blocks of a header
// alone, 8-bit mono at 7 Hz and at 384 kHz, 24-bit samples in blocks of a byte, floats out of
// range and not numbers) took 0.43 to 0.83 of it (the least of three runs) on a shared machine,
// with three other cores busy as without; ordinary stereo sounds of 30 seconds (16 and 24-bit,
// floats, IMA and MS ADPCM) 0.44 to 0.63 there. Most of a large file's time goes to its fresh
// pages (2.8 to 5.6 ns a byte seen on that machine), not to its coding.
//
// Reading a byte of the file into fresh memory (4 to 5.5 ns seen, 8 for the smallest files).
constexpr int64_t kWorkPerSoundByte = 6;
// A chunk header walked (by the loader, by SDL's own walk and by the check of a cut-short file):
// 10,000 in 0.22 ms seen.
constexpr int64_t kWorkPerSoundChunk = 30;
// One piece handed to SDL: its walk of the header, its allocations.
constexpr int64_t kWorkPerSoundPiece = 5000;
// A byte of the data chunk that SDL copies out of the piece.
constexpr int64_t kWorkPerSoundDataByte = 1;
// SDL's decoding, per sample it puts out (a sample: one channel of one frame), by coding: IMA
// ADPCM (7 to 10 ns seen, the smallest blocks and six channels alike), MS ADPCM (5.5 to 7.4),
// A-law (4.7; mu-law 2.1), 24-bit samples widened to 32 (1); plain samples are passed on as
// they stand.
constexpr int64_t kWorkPerImaAdpcmSample = 11;
constexpr int64_t kWorkPerMsAdpcmSample = 8;
constexpr int64_t kWorkPerCompandedSample = 5;
constexpr int64_t kWorkPerWidenedSample = 2;
// Turning a sample of SDL's output into the mixer's int16: copied when it is int16 already
// (0.4 ns seen), converted from 8 or 32-bit integers (1.4) or from 32-bit floats, which are
// rounded (13 ns seen for floats out of range or not numbers, 3.6 for sound ones).
constexpr int64_t kWorkPerCopiedSample = 1;
constexpr int64_t kWorkPerConvertedSample = 2;
constexpr int64_t kWorkPerFloatSample = 14;
// SDL's mix-down of a file of more than two channels to stereo, per sample of the file (0.5 to
// 1 ns seen, three to eight channels).
constexpr int64_t kWorkPerMixedDownSample = 2;

// A byte of memory used for the first time: the clip's samples, and once a start a piece's
// buffers (3 to 4.7 ns seen).
constexpr int64_t kWorkPerFreshSoundByte = 5;
// The bytes of SDL's samples a piece of the data chunk gives: few enough that the allocator hands
// SDL's buffers for one piece back for the next (larger ones it maps afresh each time), and that
// a stop request or the start's time limit is seen within a fraction of a millisecond.
constexpr int64_t kSoundPieceBytes = 64 * 1024;

// What the decoded sounds may take in all: the default data's take 2.2 MB, a fortieth of it. A
// load whose peak (its samples, the piece in hand and its mix-down) would take the sounds past it
// is refused by name before any of it is decoded (the start's plan leaves such a file out before
// it is read).
constexpr int64_t kSoundBudgetBytes = int64_t(96) * 1024 * 1024;
// For tests: the budget in place of kSoundBudgetBytes (0 restores it), and the bytes the loaded
// sounds take.
void SetSoundBudget(int64_t bytes);
int64_t SoundBytesInUse();

// Decodes a RIFF WAVE image, in any encoding SDL reads, into clip's samples (mono or stereo;
// more channels are mixed down to stereo), channels, frames and rates, exactly as one call of
// SDL's decoder on the whole image would give them. The decoding is charged to the start's
// ledger (DataShare::kSounds) and checked against kSoundBudgetBytes before it is done, and it
// stops between pieces when StartWorkInterrupted says so. False, with the reason, on a file
// that holds no usable sound (kLeftUnreadReason, kOutOfTimeReason or kStoppedReason as they
// stand).
bool DecodeWav(const unsigned char* data, size_t size, SoundClip* clip, std::string* reason);

} // namespace kit
